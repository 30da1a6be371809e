/*
 * Defines twelve annexes whose content comes from TCEMT_ANX_ tables, selected by month, exercise
 * and entity. Where a table's rows can be printed as they are, the definition sets consulta and
 * only supplies the query. Where they must be reshaped first, it sets ler, which runs the query
 * and returns a new or extended table: sums spread over lines, one line per item, or a joined law
 * and date. Building a definition touches no database, as the connection and the period arrive
 * only when those functions are called. Column field names must match the table's own names or
 * those given during reshaping.
 */
#include "AnexosDigitados.h"

#include "ProvedorDados.h"

namespace
{

// The rows of a table with month and year: those of the month in the exercise of CADCLI.
ConsultaAnexo doMes(const QString &tabela, const PeriodoAnexo &p)
{
    // The table name is joined into the text because SQL cannot bind an identifier; the month is
    // bound. The subquery is used as a single value, so CADCLI may hold one row at most, and with
    // none the comparison is null and no row is selected.
    ConsultaAnexo q{QStringLiteral("SELECT * FROM ") + tabela +
                        QStringLiteral(" WHERE MES = ? AND ANO = (SELECT CADCLI.MEXER FROM CADCLI) "),
                    {p.mes}};
    q += p.filtroEntidade(QStringLiteral("ENTIDADE"));
    return q;
}

// The rows of a table with a date: those dated in the month of the exercise.
ConsultaAnexo daData(const QString &tabela, const PeriodoAnexo &p)
{
    // The condition 1 = 1 is true for every row and is there so that the month and entity
    // conditions, which are written to continue a WHERE, have something to follow.
    ConsultaAnexo q{QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE 1 = 1 "), {}};
    q += p.doMesEExercicio(QStringLiteral("DATA"));
    q += p.filtroEntidade(QStringLiteral("ENTIDADE"));
    return q;
}

// Serves the annexes that reshape their rows: they need the data in hand, where the others hand
// over just the query.
TabelaMemoria ler(const QSqlDatabase &db, const ConsultaAnexo &q)
{
    return ProvedorDados::consultar(db, q.texto, q.parametros);
}

// One printed line per item of each row: its caption and the fields of the row that go beside it.
struct ItemLinha {
    // A bare pointer, not a copy. The item lists are captured by functions that run later, so it
    // must point to a string literal, which lives as long as the program.
    const char *rotulo;
    // Names source fields in the order of the printed columns after the caption, one for each.
    QStringList campos;
};

// Turns wide rows into lines: the items are repeated for every row, in their given order, so two
// rows and four items make eight lines, and no rows make an empty table. The first name in colunas
// is the caption's column; an item's fields fill the rest by position, not by name.
TabelaMemoria desdobrar(const TabelaMemoria &linhas, const QStringList &colunas, const QList<ItemLinha> &itens)
{
    QList<DefCampo> defs{DefCampo::texto(colunas.first(), 200)};
    // Starts at 1 because the caption's field is already defined. The rest are declared as text
    // whatever the source type; how an amount is printed is set by the annex's column, not here.
    for (int i = 1; i < colunas.size(); ++i)
        defs << DefCampo::texto(colunas[i], 255);
    TabelaMemoria t(defs);
    for (int l = 0; l < linhas.quantidade(); ++l)
        for (const ItemLinha &item : itens) {
            // The captions hold accented letters, so their bytes have to be read as UTF-8.
            QVariantList v{QString::fromUtf8(item.rotulo)};
            for (const QString &c : item.campos)
                v << linhas.valor(l, c);
            t.acrescentar(v);
        }
    t.mesclarAlteracoes();
    return t;
}

// Annexes VII and VIII: the sums of the 32 amounts of the month's rows, printed as one line per area.
ConsultaAnexo somasPrevidencia(const QString &tabela, const PeriodoAnexo &p)
{
    // Makes one sum per area and amount, each named like the column it adds up, because
    // previdencia looks the results up by that same pattern. A sum without GROUP BY returns one
    // row even if the month has none, and Coalesce then turns its nulls into 0.
    QStringList somas;
    for (const QString &area : AREAS_PREVIDENCIA)
        for (int v = 1; v <= 8; ++v)
            somas << QStringLiteral("Coalesce(Sum(%1_VALOR%2), 0) AS %1_VALOR%2").arg(area).arg(v);
    ConsultaAnexo q{QStringLiteral("SELECT ") + somas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                        tabela + QStringLiteral(" WHERE MES = ? AND ANO = (SELECT CADCLI.MEXER FROM CADCLI) "),
                    {p.mes}};
    q += p.filtroEntidade(QStringLiteral("ENTIDADE"));
    return q;
}

// Builds VII when rpps is true and VIII when false. The layout is shared; the flag picks the form
// name, number, table, regime line and the third area's caption.
DefinicaoAnexo previdencia(bool rpps)
{
    DefinicaoAnexo a = rpps ? definicaoAnexo("TFrmAnexoVII", "VII",
                                             "Demonstrativo Analítico das Ocorrências Mensais Relativas às "
                                             "Contribuições Previdenciárias")
                            : definicaoAnexo("TFrmAnexoVIII", "VIII",
                                             "Demonstrativo Analítico das Ocorrências Mensais Relativas às "
                                             "Contribuições Previdenciárias");
    // Names the regime, the only heading text that tells the two annexes apart besides the number;
    // completar inserts it into the subtitle below.
    const QString segunda = rpps ? QStringLiteral("ao Regime Próprio de Previdência Social (RPPS)")
                                 : QStringLiteral("ao Regime Geral de Previdência Social (RGPS - INSS)");
    const QString tabela = rpps ? QStringLiteral("TCEMT_ANX_VII") : QStringLiteral("TCEMT_ANX_VIII");
    a.colunas = {colunaAnexo("SEGURADOS", "SEGURADO", 16)};
    // The order is that of VALOR1 to VALOR8: the first four titles belong to the employer's band
    // and the last four to the employees', which is why one title appears twice.
    const char *titulos[8] = {"Saldo Anterior\nnão Transferido", "Liquidado no\nMês R$",
                              "Transferido no\nMês R$",          "Saldo Devedor\npara o Mês\nSeguinte",
                              "Saldo Anterior\nnão recolhido",   "Retido no Mês R$",
                              "Recolhido\nno Mês R$",            "Saldo Devedor\npara o Mês\nSeguinte"};
    for (int v = 0; v < 8; ++v)
        a.colunas << colunaAnexo(titulos[v], QStringLiteral("VALOR%1").arg(v + 1).toLatin1().constData(), 10,
                                 FormatoColuna::Valor);
    // 1 + 4 + 4 covers the nine columns: the caption, then the two groups of four.
    a.faixas = {{QString(), 1}, {QStringLiteral("PATRONAL"), 4}, {QStringLiteral("SERVIDORES"), 4}};
    // Captures the table name and the flag by copy, since both are locals of a function that has
    // returned by the time this runs.
    a.ler = [tabela, rpps](const QSqlDatabase &db, const PeriodoAnexo &p) {
        // One wide row comes back and is turned into a line per area: amount n of an area goes to
        // VALORn of its line.
        const TabelaMemoria somas = ler(db, somasPrevidencia(tabela, p));
        QList<DefCampo> defs{DefCampo::texto(QStringLiteral("SEGURADO"), 30)};
        for (int v = 1; v <= 8; ++v)
            defs << DefCampo::decimal(QStringLiteral("VALOR%1").arg(v), 18, 2);
        TabelaMemoria t(defs);
        // Matched to AREAS_PREVIDENCIA by position, so the two lists must keep the same order and
        // length; a further area without a name here would index past the end.
        const QStringList nomes = {QStringLiteral("Educação"), QStringLiteral("Saúde"),
                                   rpps ? QStringLiteral("Fundeb 60%") : QStringLiteral("Fundef 60%"),
                                   QStringLiteral("Demais Segurados")};
        for (int i = 0; i < AREAS_PREVIDENCIA.size(); ++i) {
            QVariantList v{nomes[i]};
            // Amounts are added in the order the fields were defined, right after the caption.
            // Should the table of sums have no row, the line is filled with zeros and row 0 is not
            // read.
            for (int n = 1; n <= 8; ++n)
                v << (somas.vazia() ? QVariant(QStringLiteral("0"))
                                    : somas.valor(0, QStringLiteral("%1_VALOR%2").arg(AREAS_PREVIDENCIA[i]).arg(n)));
            t.acrescentar(v);
        }
        t.mesclarAlteracoes();
        return t;
    };
    // Position 1 puts the regime right after the first subtitle entry, which therefore has to
    // exist already.
    a.completar = [segunda](DescricaoRelatorio &d, const TabelaMemoria &, const PeriodoAnexo &) {
        d.subtitulo.insert(1, segunda);
    };
    return a;
}

// A law printed as its number zero-padded to six digits beside its date ("000123 10/01/2017").
TabelaMemoria comLeiData(TabelaMemoria t)
{
    // The field must exist before the loop can set it. Six digits, a space and a ten-character
    // date take 17 of its 40 characters. LEI and DATA have to be among the fields of the table
    // passed in.
    t.adicionarCampo(DefCampo::texto(QStringLiteral("LEIDATA"), 40));
    for (int l = 0; l < t.quantidade(); ++l)
        t.definir(l, QStringLiteral("LEIDATA"),
                  ModeloAnexo::formatar(t.valor(l, QStringLiteral("LEI")), FormatoColuna::Numero6) +
                      QLatin1Char(' ') +
                      ModeloAnexo::formatar(t.valor(l, QStringLiteral("DATA")), FormatoColuna::Data));
    t.mesclarAlteracoes();
    return t;
}

// "REMUNERAÇÃO" / "VALOR R$" blocks: one line per item of each row, the amount right-aligned.
DefinicaoAnexo remuneracao(DefinicaoAnexo a, const QString &tabela, const QList<ItemLinha> &itens)
{
    // Replaces whatever columns the definition came with. There is a single amount column, so each
    // item passed must name exactly one field.
    a.colunas = {colunaAnexo("REMUNERAÇÃO", "REMUNERACAO", 75), colunaAnexo("VALOR R$", "VALOR", 25, FormatoColuna::Valor)};
    // The table name and the items are copied into the function, as the caller's lists are
    // temporaries.
    a.ler = [tabela, itens](const QSqlDatabase &db, const PeriodoAnexo &p) {
        return desdobrar(ler(db, doMes(tabela, p)), {QStringLiteral("REMUNERACAO"), QStringLiteral("VALOR")}, itens);
    };
    return a;
}

} // namespace

DefinicaoAnexo anexoVII()
{
    return previdencia(true);
}

DefinicaoAnexo anexoVIII()
{
    return previdencia(false);
}

DefinicaoAnexo anexoXXIII()
{
    DefinicaoAnexo a = definicaoAnexo("TFrmAnexoXXIII", "XXIII",
                                      "Demonstrativo Analítico das Execuções Fiscais Iniciadas no Exercício");
    // The query is a SELECT *, so these names are looked up as the table spells them, EXCECUTADO
    // included; changing one here alone would lose its column.
    a.colunas = {colunaAnexo("Número Processo", "PROCESSO", 15), colunaAnexo("Nome do Executado", "EXCECUTADO", 40),
                 colunaAnexo("Valor R$", "VALOR", 15, FormatoColuna::Valor),
                 colunaAnexo("Situação (Judicial ou ExtraJudicial)", "SITUACAO", 30)};
    a.consulta = [](const PeriodoAnexo &p) { return doMes(QStringLiteral("TCEMT_ANX_XXIII"), p); };
    return a;
}

DefinicaoAnexo anexoXXIV()
{
    DefinicaoAnexo a = definicaoAnexo(
        "TFrmAnexoXXIV", "XXIV",
        "Demonstrativo Analítico das Ocorrências Mensais Relativas a Benefícios Fiscais Concedidos");
    a.colunas = {colunaAnexo("Nº Lei/Data", "LEIDATA", 14),
                 colunaAnexo("Segmento", "SEGMENTO", 20),
                 colunaAnexo("Vigência", "VIGENCIA", 9, FormatoColuna::Data),
                 colunaAnexo("Valor", "VALOR", 11, FormatoColuna::Valor),
                 colunaAnexo("Tipo Benefício", "TIPOBENEFICIO", 16),
                 colunaAnexo("Finalidade", "FINALIDADE", 30)};
    // Uses ler and not consulta because LEIDATA is no column of the table: it is put together
    // after the rows are read. The DATA printed in it is also the date that selects the month.
    a.ler = [](const QSqlDatabase &db, const PeriodoAnexo &p) {
        return comLeiData(ler(db, daData(QStringLiteral("TCEMT_ANX_XXIV"), p)));
    };
    return a;
}

DefinicaoAnexo anexoXXV()
{
    DefinicaoAnexo a = definicaoAnexo("TFrmAnexoXXV", "XXV",
                                      "Demonstrativo Analítico do Cadastro de Beneficiários de Benefícios Fiscais");
    a.colunas = {colunaAnexo("N.º Lei/Data", "LEIDATA", 20), colunaAnexo("Empresa Cadastrada", "EMPRESA", 60),
                 colunaAnexo("Vigência", "VIGENCIA", 20, FormatoColuna::Data)};
    // Same path as XXIV: rows chosen by DATA, then LEIDATA added for the first column.
    a.ler = [](const QSqlDatabase &db, const PeriodoAnexo &p) {
        return comLeiData(ler(db, daData(QStringLiteral("TCEMT_ANX_XXV"), p)));
    };
    return a;
}

DefinicaoAnexo anexoXXIX()
{
    DefinicaoAnexo a = definicaoAnexo("TFrmAnexoXXIX", "XXIX",
                                      "Demonstrativo dos Processos de Tomadas de Contas Especiais Iniciados no Mês");
    a.colunas = {colunaAnexo("Data de Abertura do Processo", "DATA", 15, FormatoColuna::Data),
                 colunaAnexo("N.º Processo na UG", "PROCESSO", 15), colunaAnexo("Motivo", "MOTIVO", 40),
                 colunaAnexo("Responsável pelas contas Tomadas", "RESPONSAVEL", 30)};
    // The month is taken from DATA, the opening date that is also printed, not from month and year
    // fields.
    a.consulta = [](const PeriodoAnexo &p) { return daData(QStringLiteral("TCEMT_ANX_XXIX"), p); };
    return a;
}

DefinicaoAnexo anexoXXX()
{
    DefinicaoAnexo a = definicaoAnexo("TFrmAnexoXXX", "XXX",
                                      "Demonstrativo dos Processos de Tomadas de Contas Especiais Concluídos no Mês");
    a.fichas = true;
    a.colunas = {colunaAnexo("N.º PROCESSO NA UNIDADE GESTORA", "PROCESSO", 10),
                 colunaAnexo("PERÍODO DAS CONTAS TOMADAS", "PERIODO", 10),
                 colunaAnexo("MOTIVO DA TOMADA DE CONTAS", "MOTIVO", 10),
                 colunaAnexo("RESPONSÁVEL PELAS CONTAS TOMADAS", "RESPONSAVEL", 10),
                 colunaAnexo("CPF DO RESPONSÁVEL PELAS CONTAS TOMADAS", "CPF", 10),
                 colunaAnexo("ENDEREÇO DO RESPONSÁVEL PELAS CONTAS TOMADAS", "ENDRESP", 10),
                 colunaAnexo("CONCLUSÃO", "CONCLUSAO", 10),
                 colunaAnexo("VALOR R$ DO DANO AO ERÁRIO", "VALOR", 10, FormatoColuna::Valor),
                 colunaAnexo("N.º PROCESSO DO TCE", "PROCESSO_TCE", 10)};
    // Selected by the MES and ANO of the row, unlike XXIX, which goes by a date.
    a.consulta = [](const PeriodoAnexo &p) { return doMes(QStringLiteral("TCEMT_ANX_XXX"), p); };
    return a;
}

DefinicaoAnexo anexoXXXII()
{
    // One row of the table becomes four lines, one for each VL_ field. The line breaks inside the
    // longer captions are part of the text and are kept in the cell.
    return remuneracao(
        definicaoAnexo("TFrmAnexoXXXII", "XXXII", "Demonstrativo Analítico da Utilização dos Recursos"),
        QStringLiteral("TCEMT_ANX_XXXII"),
        {{"PROVENTOS E PENSÕES", {QStringLiteral("VL_PROV")}},
         {"OUTROS BENEFÍCIOS PREVIDENCIÁRIOS", {QStringLiteral("VL_OUTR")}},
         {"DESPESAS ADMINISTRATIVAS (art.17, § 3º, Portaria n.º 4.992/99 MAPS e\nAcórdão n.º 21/2005 - TCE/MT);",
          {QStringLiteral("VL_DADM")}},
         {"DESPESAS COM APLICAÇÕES FINANCEIRAS (art. 17, § 4º, Portaria n.º\n4.992/99 MAPS e Acórdão n.º 21/2005 - "
          "TCE/MT)",
          {QStringLiteral("VL_DAPL")}}});
}

DefinicaoAnexo anexoXXXIII()
{
    // A row with VL_PREF 1000 and VL_CAMA 200 gives a first line with 1000 and a second with 200,
    // followed by the lines of VL_ADMI and VL_INAT.
    return remuneracao(
        definicaoAnexo("TFrmAnexoXXXIII", "XXXIII",
                       "Demonstrativo do Valor Total da Remuneração Utilizada como Base de Cálculo da Contribuição "
                       "Previdenciária"),
        QStringLiteral("TCEMT_ANX_XXXIII"),
        {{"SERVIDORES DA PREFEITURA", {QStringLiteral("VL_PREF")}},
         {"SERVIDORES DA CÂMARA", {QStringLiteral("VL_CAMA")}},
         {"SERVIDORES DA ADMINISTRAÇÃO INDIRETA", {QStringLiteral("VL_ADMI")}},
         {"INATIVOS E PENSIONISTAS ACIMA DO LIMENTE DO RGPS (arts. 22 e 25\nda ON n.º 03/2004 do MAPS)",
          {QStringLiteral("VL_INAT")}}});
}

DefinicaoAnexo anexoXXXIV()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoXXXIV", "XXXIV", "Demonstratívo das Alíquotas de Contribuição ao RPPS");
    a.colunas = {colunaAnexo("IDENTIFICAÇÃO", "IDENTIFICACAO", 30),
                 colunaAnexo("ALÍQUOTA", "ALIQUOTA", 15, FormatoColuna::Valor),
                 colunaAnexo("FUNDAMENTO LEGAL", "FUNDAMENTO", 55)};
    // Each item names two fields here, the AL_ one for ALIQUOTA and then the FU_ one for
    // FUNDAMENTO. Reversing a pair would print the legal basis in the rate column, since desdobrar
    // goes by position.
    a.ler = [](const QSqlDatabase &db, const PeriodoAnexo &p) {
        return desdobrar(
            ler(db, doMes(QStringLiteral("TCEMT_ANX_XXXIV"), p)),
            {QStringLiteral("IDENTIFICACAO"), QStringLiteral("ALIQUOTA"), QStringLiteral("FUNDAMENTO")},
            {{"Contribuição  Patronal", {QStringLiteral("AL_PATRONAL"), QStringLiteral("FU_PATRONAL")}},
             {"Contribuição Servidores", {QStringLiteral("AL_SERVIDOR"), QStringLiteral("FU_SERVIDOR")}},
             {"Contribuição Inativos", {QStringLiteral("AL_INATIVOS"), QStringLiteral("FU_INATIVOS")}},
             {"Contribuição Pensionistas", {QStringLiteral("AL_PENSIONI"), QStringLiteral("FU_PENSIONI")}}});
    };
    return a;
}

DefinicaoAnexo anexoXLI()
{
    DefinicaoAnexo a = definicaoAnexo("TFrmAnexoXLI", "XLI",
                                      "Demonstrativo das Despesas com Manutenção do RPPS no Exercício");
    a.colunas = {colunaAnexo("Identificação da Despesas", "DESCRICAO", 75),
                 colunaAnexo("Valor R$", "VALOR", 25, FormatoColuna::Valor)};
    a.consulta = [](const PeriodoAnexo &p) { return doMes(QStringLiteral("TCEMT_ANX_XLI"), p); };
    // The legal reference is fixed text and does not depend on the rows, so it is inserted even
    // when the month has none.
    a.completar = [](DescricaoRelatorio &d, const TabelaMemoria &, const PeriodoAnexo &) {
        d.subtitulo.insert(1, QStringLiteral("(nos termos do art. 17, caput e parágrafos, da Portaria n.º 4.992/99"));
    };
    return a;
}

DefinicaoAnexo anexoXLII()
{
    DefinicaoAnexo a = definicaoAnexo("TFrmAnexoXLII", "XLII",
                                      "Justificativas para o não-envio dos Documentos/Informações");
    // Numero6 pads the item number with zeros to six digits, so item 7 prints as 000007.
    a.colunas = {colunaAnexo("N.º do Item", "N_ITEM", 10, FormatoColuna::Numero6),
                 colunaAnexo("Documento/Informação Ausente", "DOCUMENTO", 40),
                 colunaAnexo("Motivo da Ausência", "MOTIVO", 50)};
    a.consulta = [](const PeriodoAnexo &p) { return doMes(QStringLiteral("TCEMT_ANX_XLII"), p); };
    return a;
}

void registrarAnexosDigitados(RegistroAnexos &registro)
{
    // All twelve definitions are built before the first is registered, and they are registered in
    // the order written. A new annex of this group has to be added to this list to be reached.
    for (const DefinicaoAnexo &a : {anexoVII(), anexoVIII(), anexoXXIII(), anexoXXIV(), anexoXXV(), anexoXXIX(),
                                    anexoXXX(), anexoXXXII(), anexoXXXIII(), anexoXXXIV(), anexoXLI(), anexoXLII()})
        registro.registrar(a);
}
