/*
 * Builds the definitions of annexes XVI to XXII: columns, a query function for the period and, for
 * XIX, a function that reworks the finished groups. The queries grow by appending, so every fixed
 * SELECT ends in a WHERE clause, if need be the neutral "1 = 1", that the AND conditions can
 * follow; GROUP BY and ORDER BY come last. Two helpers write SQL shared by XVIII and XIX: the text
 * comparison of contract codes and the commitment's number with its year. Annex XIX depends most
 * on order, because its second pass matches report lines to query rows by position.
 */
#include "AnexosLicitacoesContratos.h"

#include "LicitacaoPorNumero.h"

namespace
{

// A contract code and a column that points to one, both as trimmed text.
QString mesmoContrato(const QString &coluna, const QString &codigo)
{
    // The cast lets a numeric column meet a text one, and the trim removes padding: the number 15
    // matches '15  ', but '015' does not match it. A null on either side never matches, so in a
    // left join such a row simply finds no partner.
    return QStringLiteral("TRIM(CAST(%1 AS VARCHAR(20))) = TRIM(CAST(%2 AS VARCHAR(20)))")
        .arg(coluna, codigo);
}

// "123/2017": a commitment's number and its year.
QString empenhoAno(const QString &tabela)
{
    // In a left join that found no commitment both parts are null, and so is the whole text, with
    // no stray "/" left behind.
    return QStringLiteral("%1.NEMPG || '/' || EXTRACT(YEAR FROM %1.DATAE)").arg(tabela);
}

ConsultaAnexo consultaXVI(const PeriodoAnexo &p)
{
    // The first publication in the order of its date text and hour; no entity: the annex covers them all.
    const QString primeira = QStringLiteral("(SELECT FIRST 1 P.%1 FROM PUBLICLIC P WHERE P.NUMLIC = A.NUMLIC "
                                            "ORDER BY P.DTPUB || COALESCE(P.HORPUB, ''))");
    // When TCEMT_NUMLIC is 'M' the modality also carries a number, ESPECIETCE_NRO or, if that is
    // null, NUMPRO: LICIT 'A', PROCLIC '12' and NUMPRO '5' give "A - 12 NRO:5", otherwise just "A
    // - 12". The date and the vehicle come from two subselects that share the same ordering, so
    // they describe the same publication as long as one comes first. A procurement without a
    // publication is still listed, with both null.
    ConsultaAnexo q{
        QStringLiteral("SELECT CAST(CASE WHEN (SELECT FIRST 1 CADCLI.TCEMT_NUMLIC FROM CADCLI) = 'M' "
                       "THEN A.LICIT || ' - ' || A.PROCLIC || ' NRO:' || "
                       "COALESCE(A.ESPECIETCE_NRO, A.NUMPRO) ELSE A.LICIT || ' - ' || A.PROCLIC END "
                       "AS VARCHAR(300)) AS MODALIDADE, ") +
            primeira.arg(QStringLiteral("DTPUB")) + QStringLiteral(" AS DTPUB, ") +
            primeira.arg(QStringLiteral("TIPOPUBL")) +
            QStringLiteral(" AS TIPOPUBL, A.DISCR FROM CADLIC A WHERE 1 = 1 "),
        {}};
    q += p.doMesEExercicio(QStringLiteral("A.DATAE"));
    return q;
}

ConsultaAnexo consultaXVII(const PeriodoAnexo &p)
{
    // One row per procurement and winning bidder, with the sum of the items won: 10 x 2.50 and 4 x
    // 5.00 give 45.00, and an item with a null quantity or price counts as zero. The WHERE clause
    // admits only SUBEM 1, so VENCEDOR is 'X' on every row. DESDIS is joined from the left so that
    // an item without a budget record survives to the entity condition below.
    ConsultaAnexo q{
        QStringLiteral(
            "SELECT DISTINCT CAST(CADLIC.LICIT || '-' || CADLIC.PROCLIC || ' NRO:' || CADLIC.NUMPRO AS "
            "VARCHAR(100)) AS MODALIDADE, CADLIC.DTHOM, CADLIC.DISCR AS OBJETO, DESFOR.INSMF, DESFOR.NOME, "
            "CAST(CASE WHEN CADPRO.SUBEM = 1 THEN 'X' END AS VARCHAR(1)) AS VENCEDOR, "
            "CAST(SUM(COALESCE(CADPRO.QUAN1 * CADPRO.VAUN1, 0)) AS NUMERIC(18,2)) AS VALOR_VENCEDOR "
            "FROM CADPRO INNER JOIN CADEST ON CADPRO.CADPRO = CADEST.CADPRO "
            "INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF "
            "INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC "
            "LEFT JOIN DESDIS ON DESDIS.FICHA = CADPRO.FICHA "
            "WHERE CADLIC.DTADJ IS NOT NULL AND CADPRO.SUBEM = 1 "),
        {}};
    // The month is that of the homologation; DTADJ only has to be filled. The entity condition
    // that follows keeps its OR in parentheses, because AND binds tighter and a bare OR would let
    // in items of other months.
    q += p.doMesEExercicio(QStringLiteral("CADLIC.DTHOM"));
    // Items without a budget record stay in the entity's annex.
    if (p.empresa != 0)
        q += {QStringLiteral(" AND (DESDIS.EMPRESA = ? OR DESDIS.EMPRESA IS NULL) "), {p.empresa}};
    // The numbers are positions in the select list: the six descriptive columns are grouped and
    // the seventh is the sum. Inserting or moving a column means renumbering them. The order is by
    // modality text, then by the bidder's INSMF.
    q.texto += QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 4");
    return q;
}

ConsultaAnexo consultaXVIII(const PeriodoAnexo &p)
{
    // The left joins keep a contract that has no commitment, creditor or procurement. A contract
    // with three different commitments gives three rows that repeat the contract's own data, its
    // value included. The procurement join is spliced in without blanks on either side, so its
    // text must bring its own at both ends.
    ConsultaAnexo q{
        QStringLiteral("SELECT DISTINCT A.CODIGO AS CONTRATO, A.DTASSI AS DATA_CONTRATO, C.NOME AS CREDOR, "
                       "A.OBJETO, A.VALCON AS VALOR, A.VIGENI AS VIGENCIA, ") +
            empenhoAno(QStringLiteral("B")) +
            QStringLiteral(" AS EMPENHO, B.VADEM AS VALOR_EMPENHO, D.PROCLIC AS NUMERO_LICITACAO, "
                           "B.CONVENIO FROM CONTRATOS A LEFT JOIN DESPES B ON ") +
            mesmoContrato(QStringLiteral("B.CONTRATO"), QStringLiteral("A.CODIGO")) +
            QStringLiteral(" LEFT JOIN DESFOR C ON C.CODIF = A.CODIF") +
            // The contract's procurement as the contract file reads it: one process of its number.
            CodigosAplic::juncaoLicitacaoPorNumero(QStringLiteral("D"), QStringLiteral("A.NUMLIC"),
                                                   QStringLiteral("A.DTASSI")) +
            QStringLiteral("WHERE 1 = 1 "),
        {}};
    q += p.doMesEExercicio(QStringLiteral("A.DTASSI"));
    q += p.filtroEntidade(QStringLiteral("A.EMPRESA"));
    // Position 1 is the contract code, which keeps the commitment lines of a contract next to each
    // other.
    q.texto += QStringLiteral(" ORDER BY 1");
    return q;
}

ConsultaAnexo consultaXIX(const PeriodoAnexo &p)
{
    // CHAVE is the group: the 31 blanks put the contract under its own heading on the group's line.
    ConsultaAnexo q{
        QStringLiteral("SELECT DISTINCT F.INSMF, F.NOME, CAST('ADITAMENTO Nº' || A.TERMO || '") +
            QString(31, QLatin1Char(' ')) +
            QStringLiteral("' || A.CONTRATO AS VARCHAR(100)) AS CHAVE, "
                           "CAST('ADITAMENTO Nº' || A.TERMO AS VARCHAR(40)) AS TIPO, A.CONTRATO, "
                           "CAST(SUBSTRING(A.DESCRICAO FROM 1 FOR 255) AS VARCHAR(255)) AS MOTIVO, "
                           "CON.VIGENI, CON.VIGENF, A.DTLAN, A.VALOR, ") +
            empenhoAno(QStringLiteral("B")) +
            QStringLiteral(" AS EMPENHO FROM CONTRATOSADITAMENTO A INNER JOIN CONTRATOS CON ON ") +
            mesmoContrato(QStringLiteral("A.CONTRATO"), QStringLiteral("CON.CODIGO")) +
            QStringLiteral(" LEFT JOIN DESPES B ON ") +
            mesmoContrato(QStringLiteral("B.CONTRATO"), QStringLiteral("A.CONTRATO")) +
            QStringLiteral(" LEFT JOIN DESFOR F ON F.CODIF = CON.CODIF WHERE 1 = 1 "),
        {}};
    // The month is taken from the amendment's entry date, while the entity is that of the
    // contract, since the inner join makes sure there is one.
    q += p.doMesEExercicio(QStringLiteral("A.DTLAN"));
    q += p.filtroEntidade(QStringLiteral("CON.EMPRESA"));
    // Rows of one amendment must be consecutive for the grouping by CHAVE, and completarXIX counts
    // on the same order. The fixed part of CHAVE takes 44 characters (13 for the label and 31
    // blanks), which leaves 56 of its 100 for the term and the contract.
    q.texto += QStringLiteral(" ORDER BY CHAVE, EMPENHO");
    return q;
}

// Each amendment is a block kept on one page: its first line carries the amendment, the contract, the
// reason, the validity and the amount, the heading the contractor and the entry date; the other lines of
// the block carry only a further commitment.
void completarXIX(DescricaoRelatorio &d, const TabelaMemoria &linhas, const PeriodoAnexo &)
{
    // Index of the query row behind the first line of the current group. It advances by each
    // group's size, so groups of 3 and 2 lines start at rows 0 and 3. This holds only while the
    // groups follow the query's order and have one report line per row.
    int linha = 0;
    for (GrupoRelatorio &g : d.grupos) {
        // Stops before reading past the last row, for instance when the query returned none but
        // the report still has a group.
        if (linha >= linhas.quantidade())
            break;
        // Captures linha by reference, so it reads the first row of whichever group is being
        // handled; it has to be called before linha moves on.
        const auto texto = [&](const char *campo, FormatoColuna f = FormatoColuna::Texto) {
            return ModeloAnexo::formatar(linhas.valor(linha, linhas.indiceCampo(QLatin1String(campo))), f);
        };
        // Replaces the title the group had. The amendment and the contract stay visible in the
        // first line's own columns.
        g.titulo = QStringLiteral("Fornecedor: ") + texto("INSMF") + QStringLiteral(" - ") + texto("NOME") +
                   QStringLiteral("    Data de Lcto: ") + texto("DTLAN", FormatoColuna::Data);
        g.manterJunto = true;
        for (int i = 0; i < g.linhas.size(); ++i) {
            // A reference, so that the cells are changed in the report itself and not in a copy.
            QStringList &l = g.linhas[i];
            // Cell 3 is the "Vigências" column of anexoXIX, which by itself holds only the start
            // date; it becomes two lines, "Inicial: 01/03/2017" above "Final: 31/12/2017". On
            // later lines the loop stops one short of the end: of six cells it clears 0 to 4 and
            // keeps 5, the commitment. Moving either column in anexoXIX means changing this code
            // too.
            if (i == 0)
                l[3] = QStringLiteral("Inicial: ") + texto("VIGENI", FormatoColuna::Data) +
                       QStringLiteral("\nFinal: ") + texto("VIGENF", FormatoColuna::Data);
            else
                for (int c = 0; c + 1 < l.size(); ++c)
                    l[c].clear();
        }
        // Moves to the next group's first row; skipping this would give every heading the first
        // amendment's data.
        linha += int(g.linhas.size());
    }
}

ConsultaAnexo consultaXX(const PeriodoAnexo &p)
{
    // DESFOR is joined twice, as c for the grantee (CODIF) and as b for the grantor (CODIF_CONC);
    // an agreement that lacks either is not listed. DATA serves as both the agreement's date and
    // its validity. PRAZO drops the first four characters of TIPOPRES and keeps up to 20 more, so
    // 'ABCDEFG' gives 'EFG'.
    ConsultaAnexo q{QStringLiteral("SELECT a.NUMCONV, a.DATA, c.NOME AS CONVENENTE, b.NOME AS CONCEDENTE, "
                                   "a.ESPECIF AS OBJETO, a.NOME AS AREA, a.VALOR, a.DATA AS VIGENCIA, "
                                   "CAST(SUBSTRING(a.TIPOPRES FROM 5 FOR 20) AS VARCHAR(20)) AS PRAZO "
                                   "FROM CADCONV a INNER JOIN DESFOR b ON b.CODIF = a.CODIF_CONC "
                                   "INNER JOIN DESFOR c ON c.CODIF = a.CODIF WHERE 1 = 1 "),
                    {}};
    q += p.doMesEExercicio(QStringLiteral("a.DATA"));
    q += p.filtroEntidade(QStringLiteral("A.EMPRESA"));
    return q;
}

ConsultaAnexo consultaXXI(const PeriodoAnexo &p)
{
    // The subselect takes a single commitment of the agreement, so an amendment stays on one line
    // however many commitments there are; with none the number is null. VIGENCIA is the
    // amendment's entry date, the same one that decides the month.
    ConsultaAnexo q{
        QStringLiteral("SELECT CAST('Aditamento n.º ' || a.TERMO AS VARCHAR(40)) AS TIPO, b.NUMCONV, "
                       "b.NOME AS IDENT, CAST(SUBSTRING(a.DESCRICAO FROM 1 FOR 255) AS VARCHAR(255)) "
                       "AS MOTIVO, a.DTLAN AS VIGENCIA, a.VALOR, (SELECT FIRST 1 d.NEMPG FROM DESPES d "
                       "WHERE d.CONVENIO = a.CONVENIO) AS NEMPG FROM CADCONVADITAMENTO a "
                       "INNER JOIN CADCONV b ON b.CONVENIO = a.CONVENIO WHERE 1 = 1 "),
        {}};
    q += p.doMesEExercicio(QStringLiteral("a.DTLAN"));
    q += p.filtroEntidade(QStringLiteral("B.EMPRESA"));
    return q;
}

ConsultaAnexo consultaXXII(const PeriodoAnexo &p)
{
    // The two halves share one row shape, each with a zero in the amount it does not supply.
    // Commitments of 100.00 and 50.00 and revenue of 80.00 on the same day give two rows, one with
    // 150.00 granted and one with 80.00 received, not one combined row.
    ConsultaAnexo q{
        QStringLiteral("SELECT a.NUMCONV, a.NOME, b.DATAE, CAST(0 AS NUMERIC(18,2)) AS VALOR_RECEBIDO, "
                       "CAST(SUM(b.VADEM) AS NUMERIC(18,2)) AS VALOR_CONCEDIDO FROM CADCONV a "
                       "INNER JOIN DESPES b ON b.CONVENIO = a.CONVENIO WHERE 1 = 1 "),
        {}};
    q += p.doMesEExercicio(QStringLiteral("b.DATAE"));
    q += p.filtroEntidade(QStringLiteral("A.EMPRESA"));
    // The result takes its field names from the first half, so this half must keep the same column
    // order: received fourth, granted fifth. Swapping them would raise no error, as both are
    // NUMERIC(18,2).
    q.texto += QStringLiteral(
        " GROUP BY a.NUMCONV, a.NOME, b.DATAE UNION "
        "SELECT a.NUMCONV, a.NOME, c.DTLAN, CAST(SUM(c.VAREC) AS NUMERIC(18,2)), "
        "CAST(0 AS NUMERIC(18,2)) FROM CADCONV a INNER JOIN RECEIT c ON c.CONVENIO = a.CONVENIO "
        "WHERE c.CONVENIO IS NOT NULL ");
    // Each half needs its own conditions, placed before its own GROUP BY. Their values are
    // therefore bound twice, first for the commitments and then for the revenue.
    q += p.doMesEExercicio(QStringLiteral("c.DTLAN"));
    q += p.filtroEntidade(QStringLiteral("A.EMPRESA"));
    q.texto += QStringLiteral(" GROUP BY a.NUMCONV, a.NOME, c.DTLAN");
    return q;
}

} // namespace

DefinicaoAnexo anexoXVI()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoXVI", "XVI",
                       "Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos "
                       "Licitatórios Abertos");
    a.zoom = 0.99;
    // DTPUB keeps the default format because the database holds this date as text.
    a.colunas = {colunaAnexo("Modalidade e Nº Procedimento", "MODALIDADE", 30),
                 colunaAnexo("Data Publ.Conv/Edital", "DTPUB", 12),
                 colunaAnexo("Veículo Comunicação", "TIPOPUBL", 18), colunaAnexo("Objeto", "DISCR", 40)};
    a.consulta = consultaXVI;
    return a;
}

DefinicaoAnexo anexoXVII()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoXVII", "XVII",
                       "Demonstrativo Analítico das Ocorrências Mensais Relativas aos Procedimentos "
                       "Licitatórios Homologados");
    a.zoom = 0.99;
    // The participant's cell stacks two fields, INSMF above NOME, with a line break as the
    // separator.
    a.colunas = {colunaAnexo("Modalidade e N.º Procedimento", "MODALIDADE", 20),
                 colunaAnexo("Data Homologação", "DTHOM", 10, FormatoColuna::Data),
                 colunaAnexo("Objeto", "OBJETO", 28),
                 {QStringLiteral("CNPJ/Identificação Participantes"), QStringLiteral("INSMF"),
                  FormatoColuna::Texto, 22, false, QStringLiteral("NOME"), QStringLiteral("\n")},
                 colunaAnexo("Vencedor", "VENCEDOR", 7),
                 colunaAnexo("Valor Proposta Vencedora (R$)", "VALOR_VENCEDOR", 13, FormatoColuna::Valor)};
    a.consulta = consultaXVII;
    return a;
}

DefinicaoAnexo anexoXVIII()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoXVIII", "XVIII",
                       "Demonstrativo Analítico das Ocorrências Mensais Relativas a Contratos e Instrumentos "
                       "Congêneres");
    a.colunas = {colunaAnexo("Nº Contrato", "CONTRATO", 8),
                 colunaAnexo("Data", "DATA_CONTRATO", 8, FormatoColuna::Data),
                 colunaAnexo("Credor", "CREDOR", 15),
                 colunaAnexo("Objeto", "OBJETO", 20),
                 colunaAnexo("Valor Contrato R$", "VALOR", 10, FormatoColuna::Valor),
                 colunaAnexo("Data Vig.", "VIGENCIA", 8, FormatoColuna::Data),
                 colunaAnexo("N.º NE/ANO", "EMPENHO", 8),
                 colunaAnexo("Valor NE (R$)", "VALOR_EMPENHO", 9, FormatoColuna::Valor),
                 colunaAnexo("Proc. Licit.", "NUMERO_LICITACAO", 8),
                 colunaAnexo("Nº Convênio", "CONVENIO", 6)};
    a.consulta = consultaXVIII;
    return a;
}

DefinicaoAnexo anexoXIX()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoXIX", "XIX",
                       "Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações Contratuais");
    a.zoom = 0.99;
    // completarXIX addresses these columns by position: the validity must stay at index 3 and the
    // commitment must stay last.
    a.colunas = {colunaAnexo("Tipo Alteração/N.º", "TIPO", 16),
                 colunaAnexo("N.º Contrato Original", "CONTRATO", 14),
                 colunaAnexo("Motivo Alteração", "MOTIVO", 32),
                 colunaAnexo("Vigências", "VIGENI", 14, FormatoColuna::Data),
                 colunaAnexo("Valor R$", "VALOR", 12, FormatoColuna::Valor),
                 colunaAnexo("N.º NE", "EMPENHO", 12)};
    // Rows with an equal CHAVE form one block, so two amendments with the same term and contract
    // would share it.
    a.grupo = {QStringLiteral("CHAVE"), QString()};
    a.consulta = consultaXIX;
    a.completar = completarXIX;
    return a;
}

DefinicaoAnexo anexoXX()
{
    DefinicaoAnexo a = definicaoAnexo(
        "TFrmAnexoXX", "XX", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Convênios");
    a.colunas = {colunaAnexo("Nº Convênio", "NUMCONV", 9),
                 colunaAnexo("Data", "DATA", 8, FormatoColuna::Data),
                 colunaAnexo("Convenente", "CONVENENTE", 13),
                 colunaAnexo("Concedente", "CONCEDENTE", 13),
                 colunaAnexo("Objeto", "OBJETO", 17),
                 colunaAnexo("Área de Aplicação", "AREA", 12),
                 colunaAnexo("Valor Total R$", "VALOR", 10, FormatoColuna::Valor),
                 colunaAnexo("Dt. Vigência", "VIGENCIA", 8, FormatoColuna::Data),
                 colunaAnexo("Prazo Prestação\nContas", "PRAZO", 10)};
    a.consulta = consultaXX;
    return a;
}

DefinicaoAnexo anexoXXI()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoXXI", "XXI",
                       "Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações de Convênios");
    // NEMPG is the bare commitment number here and takes the number format; XVIII and XIX print a
    // text with the year instead.
    a.colunas = {colunaAnexo("Tipo Alteração/N.º", "TIPO", 14),
                 colunaAnexo("Nº Convênio", "NUMCONV", 10),
                 colunaAnexo("Identificação do Convênio", "IDENT", 20),
                 colunaAnexo("Motivo", "MOTIVO", 26),
                 colunaAnexo("Vigência", "VIGENCIA", 9, FormatoColuna::Data),
                 colunaAnexo("Valor R$", "VALOR", 11, FormatoColuna::Valor),
                 colunaAnexo("N.º NE", "NEMPG", 10, FormatoColuna::Numero6)};
    a.consulta = consultaXXI;
    return a;
}

DefinicaoAnexo anexoXXII()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoXXII", "XXII",
                       "Demonstrativo Analítico das Ocorrências Mensais Relativas a Transfêrencias de "
                       "Convênios - Recebidas e Concedidas");
    // Granted comes before received here although the query returns them the other way round; this
    // is harmless, since fields are found by name.
    a.colunas = {colunaAnexo("N.º Convênio", "NUMCONV", 14),
                 colunaAnexo("Identificação do Convênio", "NOME", 38),
                 colunaAnexo("Valor Transfência Concedida R$", "VALOR_CONCEDIDO", 18, FormatoColuna::Valor),
                 colunaAnexo("Valor Transfêrencia Recebito R$", "VALOR_RECEBIDO", 18, FormatoColuna::Valor),
                 colunaAnexo("Data", "DATAE", 12, FormatoColuna::Data)};
    a.consulta = consultaXXII;
    return a;
}

void registrarAnexosLicitacoesContratos(RegistroAnexos &registro)
{
    // An annex left out of this list is never registered, even if its function exists.
    for (const DefinicaoAnexo &a :
         {anexoXVI(), anexoXVII(), anexoXVIII(), anexoXIX(), anexoXX(), anexoXXI(), anexoXXII()})
        registro.registrar(a);
}
