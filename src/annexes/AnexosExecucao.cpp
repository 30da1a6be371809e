/*
 * Builds the definitions of annexes IV, V, VI, IX and X, each made of a title, the printed columns
 * and a function that writes the SQL for a period. A query function starts from a fixed SELECT,
 * appends the entity condition and, where needed, the period's, and adds any GROUP BY last.
 * Columns find their data by field name, so a column's field and the SELECT alias have to stay
 * equal. Placeholders are positional: values must enter the query in the order in which their
 * question marks appear in the text. The last function hands the finished definitions to the
 * registry.
 */
#include "AnexosExecucao.h"

namespace
{

// The transfer annexes list the same five columns.
QList<ColunaAnexo> colunasRepasses(const QString &data)
{
    // The date is the one field that differs: annex IV passes DATAE and annex V DTLAN. The other
    // four names are fixed here, so both queries must return ENTIDADE, VALOR, FINALIDADE and
    // FUNDAMENTO under exactly these aliases. The widths add up to 100 (8 + 24 + 11 + 25 + 32), as
    // in the other tables of these annexes, so a change to one width needs a matching change to
    // another.
    return {{QStringLiteral("Data"), data, FormatoColuna::Data, 8},
            {QStringLiteral("Entidade Beneficiária"), QStringLiteral("ENTIDADE"), FormatoColuna::Texto, 24},
            {QStringLiteral("Valor"), QStringLiteral("VALOR"), FormatoColuna::Valor, 11},
            {QStringLiteral("Finalidade"), QStringLiteral("FINALIDADE"), FormatoColuna::Texto, 25},
            {QStringLiteral("Fundamento Legal"), QStringLiteral("FUNDAMENTO"), FormatoColuna::Texto, 32}};
}

ConsultaAnexo consultaIV(const PeriodoAnexo &p)
{
    // One line per commitment (its key is grouped too), so that equal commitments of a day stay apart.
    ConsultaAnexo q{
        QStringLiteral(
            "SELECT a.DATAE, e.NOME AS ENTIDADE, d.TITCO AS FINALIDADE, "
            "(SELECT CAST(SUBSTRING(x.PRODU FROM 1 FOR 255) AS VARCHAR(255)) FROM DESPES x "
            "WHERE x.PKEMP = a.PKEMP) AS FUNDAMENTO, SUM(a.VADEM) AS VALOR "
            "FROM DESPES a INNER JOIN DESDIS b ON b.FICHA = a.FICHA "
            "INNER JOIN TABEMPRESA c ON c.EMPRESA = b.EMPRESA INNER JOIN CONPLA d ON d.BALCO = b.BALCO "
            "INNER JOIN DESFOR e ON e.CODIF = a.CODIF "
            "WHERE SUBSTRING(b.BALCO FROM 1 FOR 4) = '3237' AND b.EXTRA = 'S' "),
        {}};
    // The conditions are appended while the text still ends in its WHERE clause; after the GROUP
    // BY they would be invalid SQL.
    q += p.doMesEExercicio(QStringLiteral("a.DATAE"));
    q += p.filtroEntidade(QStringLiteral("B.EMPRESA"));
    // Grouping by PKEMP is also what lets the subselect on x refer to a.PKEMP, so the commitment's
    // text itself needs no place in the GROUP BY.
    q.texto += QStringLiteral(" GROUP BY a.DATAE, e.NOME, d.TITCO, a.PKEMP");
    return q;
}

ConsultaAnexo consultaV(const PeriodoAnexo &p)
{
    // The inner join on TRANSFENTIDADE drops revenue entries that point to no transfer. The
    // printed entity is the transfer's destination, while the entity filter below looks at the
    // EMPRESA of the ficha.
    ConsultaAnexo q{
        QStringLiteral("SELECT a.DTLAN, c.NOME AS ENTIDADE, SUM(a.VAREC) AS VALOR, d.TITCO AS FINALIDADE, "
                       "a.HISTO AS FUNDAMENTO FROM RECEIT a INNER JOIN RECDIS b ON b.FICHA = a.FICHA "
                       "INNER JOIN TRANSFENTIDADE tr ON tr.TRANSFENTIDADE = a.TRANSFENTIDADE "
                       "INNER JOIN TABEMPRESA c ON c.EMPRESA = tr.ENTIDADEDESTINO "
                       "INNER JOIN CONPLA d ON d.BALCO = b.BALCO "
                       "WHERE SUBSTRING(b.BALCO FROM 1 FOR 4) = '3237' AND b.EXTRA = 'S' "),
        {}};
    q += p.doMesEExercicio(QStringLiteral("a.DTLAN"));
    q += p.filtroEntidade(QStringLiteral("B.EMPRESA"));
    // No key of the entry is grouped here, unlike annex IV: entries equal in date, destination,
    // account title and history merge into one line. Two such entries of 100.00 and 50.00 print as
    // a single 150.00.
    q.texto += QStringLiteral(" GROUP BY a.DTLAN, c.NOME, d.TITCO, a.HISTO");
    return q;
}

ConsultaAnexo consultaVI(const PeriodoAnexo &p)
{
    // One row per account and entity, in the database's order: the consolidated report lists an account
    // once per entity.
    ConsultaAnexo q{QStringLiteral("SELECT a.BALCO || ' - ' || b.TITCO AS IDENTIFICACAO, a.SALDO_INICIAL, "
                                   "a.CREDI AS RETENCOES, a.DEBIT AS RECOLHIMENTOS, a.SALDO_FINAL "
                                   "FROM CONPLA_TCE_MES a INNER JOIN CONPLA_TCE b ON b.BALCO = a.BALCO "
                                   "WHERE a.MES = ? "),
                    {p.mes.toInt()}};
    q += p.filtroEntidade(QStringLiteral("a.UG"));
    // EXISTS only tests for a row, so an account that several EXTRA rows point to is not repeated,
    // as it would be with a join.
    q.texto += QStringLiteral(" AND EXISTS (SELECT 1 FROM EXTRA x WHERE x.BALCO_TCE = a.BALCO)");
    return q;
}

// The placeholder of PRAZO stands in the select list, ahead of those of the WHERE clause, so the
// month's end date has to be the first bound value. The CAST gives that placeholder a type, which
// it cannot take from a comparison there. DATAE fills both the commitment date and the receipt
// date.
ConsultaAnexo consultaIX(const PeriodoAnexo &p)
{
    // An advance is listed once its accountability is recorded; one line per advance, however many
    // accountability rows it has.
    ConsultaAnexo q{
        QStringLiteral("SELECT A.NEMPG, A.DATAE AS DATA_EMPENHO, B.NOME AS BENEFICIARIO, "
                       "A.CATEC AS ELEMENTO_DESPESA, A.VADEM AS VALOR, A.DATAE AS DATA_RECEBIMENTO, "
                       "CAST(? AS VARCHAR(10)) AS PRAZO "
                       "FROM DESPES A INNER JOIN DESFOR B ON B.CODIF = A.CODIF "
                       "INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                       "WHERE A.TPEM = 'AD' AND EXISTS (SELECT 1 FROM DESPESAD D WHERE D.PKEMP = A.PKEMP) "),
        {p.dataFimMes()}};
    q += p.filtroEntidade(QStringLiteral("C.EMPRESA"));
    // The month of the exercise: the database keeps the commitments of earlier years it carries over, and
    // an advance of that month of another year is no occurrence of this one.
    q += p.doMesEExercicio(QStringLiteral("A.DATAE"));
    return q;
}

ConsultaAnexo consultaX(const PeriodoAnexo &p)
{
    // One row per trip record, with the trip's own total; a commitment without a trip is left out
    // by the inner join. COALESCE keeps the destination when one half is null, since concatenating
    // a null would empty it all: a null UF leaves the city followed by " - ".
    ConsultaAnexo q{
        QStringLiteral("SELECT B.EMPRESA, A.NEMPG, A.DATAE AS DATA_EMPENHO, T.NOME AS BENEFICIARIO, "
                       "T.VLR_TOTAL AS VALOR, COALESCE(T.CIDADE, '') || ' - ' || COALESCE(T.UF, '') "
                       "AS DESTINO, T.MOTIVO, T.QTD AS DIARIAS, T.DT_SAIDA AS DATASAIDA, "
                       "T.DT_CHEGADA AS DATARETORNO FROM DESPES A "
                       "INNER JOIN TCMCE_DIARIA T ON T.PKEMP = A.PKEMP "
                       "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                       "WHERE A.CATEC LIKE '%3.3.90.14%' "),
        {}};
    q += p.doMesEExercicio(QStringLiteral("A.DATAE"));
    q += p.filtroEntidade(QStringLiteral("B.EMPRESA"));
    return q;
}

} // namespace

DefinicaoAnexo anexoIV()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoIV", "IV",
                       "Demonstrativo Analítico das Ocorrências Mensais Relativas aos Repasses Concedidos");
    a.colunas = colunasRepasses(QStringLiteral("DATAE"));
    a.consulta = consultaIV;
    return a;
}

DefinicaoAnexo anexoV()
{
    DefinicaoAnexo a = definicaoAnexo("TFrmAnexoV", "V", "Demonstrativo Analítico dos Repasses Recebidos");
    a.colunas = colunasRepasses(QStringLiteral("DTLAN"));
    a.consulta = consultaV;
    return a;
}

DefinicaoAnexo anexoVI()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoVI", "VI",
                       "Demonstrativo Analítico das Ocorrências Mensais Relativas a Receitas e Despesas "
                       "Extra-Orçamentárias");
    // Titles carry accents and are read as UTF-8; the field names are plain ASCII, for which
    // Latin-1 is enough. With the fixed width of 15, the four amounts and the identification fill
    // 100 (40 + 4 x 15).
    const auto valor = [](const char *titulo, const char *campo) {
        return ColunaAnexo{QString::fromUtf8(titulo), QLatin1String(campo), FormatoColuna::Valor, 15};
    };
    // The final balance is read from its own field, not worked out from the three amounts before
    // it.
    a.colunas = {{QStringLiteral("Identificação Individualizada"), QStringLiteral("IDENTIFICACAO"),
                  FormatoColuna::Texto, 40},
                 valor("Saldo Mês Anterior (R$)", "SALDO_INICIAL"),
                 valor("Retenções no Mês (R$)", "RETENCOES"),
                 valor("Recolhimento no Mês (R$)", "RECOLHIMENTOS"),
                 valor("Saldo até o Mês (R$)", "SALDO_FINAL")};
    a.consulta = consultaVI;
    return a;
}

DefinicaoAnexo anexoIX()
{
    DefinicaoAnexo a = definicaoAnexo(
        "TFrmAnexoIX", "IX",
        "Demonstrativo Analítico das Ocorrências Mensais Relativas a Adiantamentos Concedidos");
    a.colunas = {
        {QStringLiteral("Nº Empenho"), QStringLiteral("NEMPG"), FormatoColuna::Numero6, 9},
        {QStringLiteral("Data"), QStringLiteral("DATA_EMPENHO"), FormatoColuna::Data, 9},
        {QStringLiteral("Beneficiário"), QStringLiteral("BENEFICIARIO"), FormatoColuna::Texto, 30},
        {QStringLiteral("Elemento Despesa"), QStringLiteral("ELEMENTO_DESPESA"), FormatoColuna::Texto, 12},
        {QStringLiteral("Valor R$"), QStringLiteral("VALOR"), FormatoColuna::Valor, 12},
        {QStringLiteral("Data Recebimento"), QStringLiteral("DATA_RECEBIMENTO"), FormatoColuna::Data, 12},
        {QStringLiteral("Prazo Prestação de Contas"), QStringLiteral("PRAZO"), FormatoColuna::Texto, 16}};
    a.consulta = consultaIX;
    return a;
}

DefinicaoAnexo anexoX()
{
    DefinicaoAnexo a = definicaoAnexo(
        "TFrmAnexoX", "X", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Diárias Concedidas");
    // The trip's period takes two fields in one cell: DATASAIDA, the separator, then DATARETORNO,
    // for example "05/03/2017 à 08/03/2017".
    a.colunas = {{QStringLiteral("Nº Empenho"), QStringLiteral("NEMPG"), FormatoColuna::Numero6, 8},
                 {QStringLiteral("Data"), QStringLiteral("DATA_EMPENHO"), FormatoColuna::Data, 8},
                 {QStringLiteral("Valor R$"), QStringLiteral("VALOR"), FormatoColuna::Valor, 9},
                 {QStringLiteral("Beneficiário"), QStringLiteral("BENEFICIARIO"), FormatoColuna::Texto, 19},
                 {QStringLiteral("Localidade/Destino"), QStringLiteral("DESTINO"), FormatoColuna::Texto, 14},
                 {QStringLiteral("Motivo Viagem"), QStringLiteral("MOTIVO"), FormatoColuna::Texto, 18},
                 {QStringLiteral("Período Viagem"), QStringLiteral("DATASAIDA"), FormatoColuna::Data, 17,
                  false, QStringLiteral("DATARETORNO"), QStringLiteral(" à ")},
                 {QStringLiteral("Qtde. Diárias"), QStringLiteral("DIARIAS"), FormatoColuna::Quantidade, 7}};
    a.consulta = consultaX;
    return a;
}

void registrarAnexosExecucao(RegistroAnexos &registro)
{
    // A new annex of this group has to be added to this list to reach the registry. VII and VIII
    // are absent because they belong to the typed annexes.
    for (const DefinicaoAnexo &a : {anexoIV(), anexoV(), anexoVI(), anexoIX(), anexoX()})
        registro.registrar(a);
}
