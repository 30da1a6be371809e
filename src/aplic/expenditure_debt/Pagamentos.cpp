/*
 * Builds five payment files of the monthly load from the database: payments, their bank or cash
 * documents, their links to liquidations, their annulments and the receipts of occasional
 * payments. Each generator hands the engine a pair of lambdas, one that composes the SQL with its
 * bound values and one that turns a row read into a record of an in-memory table. The anonymous
 * namespace holds the SQL pieces that the payment and document queries share. The registration
 * function at the end must run before generation, because it declares the tables and fields that
 * the row lambdas fill by name and binds the generators to their file names.
 */
#include "Pagamentos.h"

#include "CodigosAplic.h"
#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Decimal.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

#include <QHash>
#include <QList>

using namespace TiposRet;

namespace
{

// The payments of the budget (not the extra-budgetary lines) on commitments that are not reinforcements,
// annulments or annulment returns: the split A, its commitment and its allocation line under the aliases
// given.
QString pagamentoOrcamentario(const QString &empenho, const QString &ficha)
{
    // The two-argument arg fills both aliases in one pass. The condition carries its own blanks at
    // both ends, so callers can join it between other pieces. A commitment whose TPEM is null is
    // dropped as well, since NOT IN gives unknown for null.
    return QStringLiteral(" %1.TPEM NOT IN ('RD','AN','DA') AND %2.EXTRA = 'N' ").arg(empenho, ficha);
}

// One select of the payments of PAGAMENTO_EMPENHO.XML: the splits of the month (and entity) `mes` kept by
// `condicao`, with `valor` as their value, per entity, order, date and agreement.
QString selecaoPagamento(const QString &convenio, const QString &valor, const QString &condicao,
                         const QString &mes)
{
    // The convenio fragment is placed directly before the value, so it has to end with a comma and
    // supply CONV_NUMADITIVO and CONV_NATUREZA, which the outer select of PAGAMENTO_EMPENHO reads
    // by name. Its placeholders precede those of the month condition, and the values must be bound
    // in that order. The LEFT JOIN keeps payments whose commitment has no agreement, with null
    // agreement columns. Splits with a negative value stay out here; ANULACAO_PAGAMENTO_EMPENHO
    // reads them.
    return QStringLiteral("SELECT D.EMPRESA, A.ORDPG, EXTRACT(YEAR FROM A.DTLAN) AS ANOPAGAMENTO, A.DTLAN, "
                          "CV.NUMCONV AS CONV_NUMERO, CV.ANO AS ANOCONVENIO, ") +
           convenio + QStringLiteral("  ") + valor +
           QStringLiteral(" AS VALOR "
                          "FROM RATEIO_PAGAMENTO A "
                          "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
                          "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                          "LEFT JOIN CADCONV CV ON CV.CONVENIO = C.CONVENIO "
                          "WHERE ") +
           mes + QStringLiteral(" AND ") + pagamentoOrcamentario(QStringLiteral("C"), QStringLiteral("D")) +
           QStringLiteral(" AND A.VALOR >= 0 AND ") + condicao +
           QStringLiteral(" GROUP BY D.EMPRESA, A.ORDPG, EXTRACT(YEAR FROM A.DTLAN), A.DTLAN, CV.NUMCONV, "
                          "CV.ANO, CV.CONVENIO, CV.DTVENC");
}

// One select of the documents of PAGAMENTO_EMPENHO_DOCUMENTO.XML: the splits of the month (and entity)
// `mes` kept by `condicao`, documented by `documento` of `tipo` through the bank columns given, grouped by
// the first nine columns with the value summed, and the number of the part of the file it is (PARTE). The
// account number is the CONTAC column of the account.
QString selecaoDocumento(int parte, const QString &documento, const QString &tipo, const QString &banco,
                         const QString &valor, const QString &condicao, const QString &mes)
{
    // The positions matter: banco must yield exactly three columns, so that CLASSE is the ninth,
    // VALOR the tenth and PARTE the eleventh. GROUP BY 1 to 9 and the caller's ORDER BY 11 depend
    // on this. The arg call binds to its own literal before the concatenation, so a percent sign
    // in the other pieces is not touched. The month condition is the piece whose values the caller
    // binds, once per select.
    return QStringLiteral("SELECT F.EMPRESA, ") + documento + QStringLiteral(" AS NUMDOCUMENTO,   ") + tipo +
           QStringLiteral(" AS TIPODOCUMENTO, A.ORDPG, EXTRACT(YEAR FROM A.DTLAN) AS ANOPAGAMENTO, ") +
           banco +
           QStringLiteral(", Coalesce(C.classpi, 0)||'-'||SUBSTRING(C.BALCO FROM 1 FOR 4) AS CLASSE, ") +
           valor + QStringLiteral(" AS VALOR, %1 AS PARTE ").arg(parte) +
           QStringLiteral("FROM RATEIO_PAGAMENTO A "
                          "INNER JOIN DESCON C ON C.CONTA = A.CONTA "
                          "INNER JOIN DESPES E ON E.PKEMP = A.PKEMP "
                          "INNER JOIN DESDIS F ON F.FICHA = E.FICHA "
                          "WHERE ") +
           pagamentoOrcamentario(QStringLiteral("E"), QStringLiteral("F")) +
           QStringLiteral(" AND A.VALOR > 0 AND ") + mes + QStringLiteral(" AND ") + condicao +
           QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9");
}

// The null test is needed because a null CHEQN compared with 'DESCONTO' gives unknown and the
// split would be lost. The outer brackets keep the OR from escaping into the ANDs around it.
const QString SEM_DESCONTO = QStringLiteral("( A.CHEQN <> 'DESCONTO' OR A.CHEQN IS NULL )");
// The withholding equals the whole split: VALOR 500 with DESCO 500 qualifies, VALOR 500 with DESCO
// 80 does not.
const QString DESCONTO_TOTAL = QStringLiteral("( A.desco = A.valor )");
// Three typed nulls stand where part 1 has the bank, agency and account, so the selects joined by
// UNION ALL agree in number of columns and the grouped positions stay the same.
const QString SEM_BANCO = QStringLiteral(
    "CAST(NULL AS VARCHAR(10)) AS BANCO,   CAST(NULL AS VARCHAR(20)) AS AGENCIA,   CAST(NULL AS "
    "VARCHAR(20)) AS CONTA");

// The elements with sub-element whose receipts are occasional payments.
const QString ELEMENTOS_RECIBO =
    QStringLiteral("(despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.30%' "
                   "  OR despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.32%' "
                   "  OR despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.35%' "
                   "  OR despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.36%' "
                   "  OR despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.37%' "
                   "  OR despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.38%' "
                   "  OR despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.39%' "
                   "  OR despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.51%' "
                   "  OR despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.52%' "
                   "  OR despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.62%')");

} // namespace

// Writes one record per row of the outer select, which groups by entity, order, date and
// agreement. It adds up two selects of the same shape: the real values and the zero rows of the
// splits withheld whole. For an order with a split of 100 paid and another of 50 withheld whole
// under CHEQN 'DESCONTO', the first select gives 100, the second 0 and the record 100. With the
// withheld split alone, the order still appears, with 0.
void PAGAMENTO_EMPENHO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PAGAMENTO_EMPENHO.XML"), QStringLiteral("Pagamento_Empenho")},
        [&] {
            // The splits that are no withholding with their value, and the splits withheld whole with value 0
            // so that a payment consumed entirely by withholdings is still listed.
            const FragmentoSQL convenio = m.PreparaSQL_CONV_NUMADITIVO();
            // The same month condition goes into both selects, so they cover the same period and
            // entity.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DTLAN"), QStringLiteral("D.EMPRESA"), c);
            // The values are bound by position, and so follow the text: agreement then month for
            // the first select, and the same pair again for the second. Adding a select or moving
            // a fragment means changing the parameter list at the end in step. A split that meets
            // both conditions adds its value once, because its second row is worth 0.
            return FragmentoSQL{
                QStringLiteral("WITH RECURSIVE TABPAGAMENTO AS (") +
                    selecaoPagamento(convenio.texto, QStringLiteral("SUM(A.VALOR)"), SEM_DESCONTO,
                                     mes.texto) +
                    QStringLiteral(" UNION ") +
                    selecaoPagamento(convenio.texto, QStringLiteral("CAST(0 AS NUMERIC(15,2))"),
                                     DESCONTO_TOTAL, mes.texto) +
                    QStringLiteral(") "
                                   "SELECT EMPRESA, ORDPG, ANOPAGAMENTO, DTLAN, CONV_NUMERO, ANOCONVENIO, "
                                   "CONV_NUMADITIVO, CONV_NATUREZA, SUM(VALOR) AS PGTO_VALOR "
                                   "FROM TABPAGAMENTO "
                                   "GROUP BY 1,2,3,4,5,6,7,8 "
                                   "ORDER BY 1,2,3,4,5,6,7,8"),
                convenio.parametros + mes.parametros + convenio.parametros + mes.parametros};
        },
        [&](LinhaArquivo &l) {
            // The row's CONV_NATUREZA is passed to the engine, and the two agreement numbers
            // written below are the ones it returns. This lambda does not take them from the
            // CONV_NUMERO and CONV_NUMADITIVO columns itself.
            const NumerosConvenio convenio =
                m.VerificaCONV_NumAditivo(l.coluna(QStringLiteral("CONV_NATUREZA")), false);
            // Opens the record that the calls below fill, so it has to come before them.
            l.acrescentar();
            l.definir(QStringLiteral("PGTO_Numero"),
                      CodigosDespesa::numeroPagamento(l.coluna(QStringLiteral("ORDPG")),
                                                      l.coluna(QStringLiteral("ANOPAGAMENTO"))));
            l.data(QStringLiteral("PGTO_Data"), l.coluna(QStringLiteral("DTLAN")));
            l.valor(QStringLiteral("PGTO_Valor"), l.coluna(QStringLiteral("PGTO_VALOR")));
            l.texto(QStringLiteral("CONV_Numero"), convenio.VarConvNumero, 16);
            l.texto(QStringLiteral("CONV_NumAditivo"), convenio.VarConvNumAditivo, 16);
        });
}

// Writes one record per document number, document type and payment number, adding up the rows that
// share these three. The SQL groups more finely, by entity, bank account and class too, and the
// document number is cut after reading, so several rows can reach the same record. For instance, a
// cash row of 80 from part 2 and a zero row from part 3 for the same order both have the key
// DINHEIRO, 3 and that payment number, and end as one record of 80. The sums, the key definitions
// and the hash live for one run.
void PAGAMENTO_EMPENHO_DOCUMENTO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The exact sum of each record, formatted once per change.
    QList<Decimal> somas;
    // The record of each document, type and payment, found as localizar would find it (each value
    // converted to its column, then compared exactly) but through a hash: searching the table row by row
    // for each payment made a month of a large entity quadratic (70 s for 16,668 payments).
    const QStringList camposChave{QStringLiteral("PGTODOC_NumDocumento"),
                                  QStringLiteral("PGTODOC_TipoDocumento"), QStringLiteral("PGTO_Numero")};
    // Definitions of the key fields, in the order of camposChave. They stay empty until the first
    // row, when the table can be reached through it.
    QList<DefCampo> definicoesChave;
    // Joins the converted values into one text, each preceded by its length, so that different
    // values cannot run together: "12" and "3" give "2:121:3", while "1" and "23" give "1:12:23".
    // A null becomes "-", which differs from the "0:" of an empty text. The values must come in
    // the order of camposChave, and definicoesChave must already be filled, since both are read by
    // the same index.
    auto chaveRegistro = [&definicoesChave](const QStringList &valores) {
        QString chave;
        for (int i = 0; i < valores.size(); ++i) {
            const QVariant v = TabelaMemoria::converter(definicoesChave.at(i), valores.at(i));
            if (v.isNull()) {
                chave += QLatin1Char('-');
            } else {
                // Comparing texts is exact here because the three key fields are declared as text
                // fields in registrarGeradoresPagamentos. A key field of another type would need
                // its text form to be unique per value.
                const QString texto = v.toString();
                chave += QString::number(texto.size()) + QLatin1Char(':') + texto;
            }
        }
        return chave;
    };
    // Maps the key to the record's row in the table. The same number indexes somas, so the table
    // must start empty, grow only through the row lambda below and keep its order while rows are
    // read.
    QHash<QString, int> registros;
    m.gerarArquivo(
        {QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO.XML"), QStringLiteral("Pagamento_Empenho_Documento")},
        [&] {
            // 1. bank payments by cheque (or by the payment order when the cheque number is missing),
            // 2. cash payments, 3. the payments withheld whole whose order has value 0; each part in the
            // order of its grouped columns.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DTLAN"), QStringLiteral("F.EMPRESA"), c);
            // Used in both CASE expressions of part 1, so that number and type agree: without a
            // cheque number the document is the payment order with type 5, otherwise the cheque
            // with type 1.
            const QString semCheque =
                QStringLiteral("(A.CHEQN IS NULL OR SUBSTRING(A.CHEQN FROM 1 FOR 1) = '')");
            // The account conditions are followed directly by "AND ", so they must end with a
            // blank or a bracket. Part 3 does not test the account and carries the constant 0, so
            // it can add a missing payment without changing a sum. PARTE leads the ordering, so a
            // record shared by several parts is created by the lowest one. The month's values are
            // bound three times, once per part; a new part needs its own copy.
            return FragmentoSQL{
                selecaoDocumento(
                    1,
                    QStringLiteral("CASE WHEN ") + semCheque +
                        QStringLiteral(" THEN CAST(A.ORDPG AS VARCHAR(20)) ELSE A.CHEQN END"),
                    QStringLiteral("CASE WHEN ") + semCheque + QStringLiteral(" THEN '5' ELSE '1' END"),
                    QStringLiteral("C.BANCO AS BANCO,   C.AGENCIA AS AGENCIA,   C.CONTAC AS CONTA"),
                    QStringLiteral("SUM(A.VALOR)"),
                    CodigosAplic::contaNaoCaixa(QStringLiteral("C")) + QStringLiteral("AND ") + SEM_DESCONTO,
                    mes.texto) +
                    QStringLiteral(" UNION ALL ") +
                    selecaoDocumento(2, QStringLiteral("CAST('DINHEIRO' AS VARCHAR(20))"),
                                     QStringLiteral("'3'"), SEM_BANCO, QStringLiteral("SUM(A.VALOR)"),
                                     CodigosAplic::contaCaixa(QStringLiteral("C")) + QStringLiteral("AND ") +
                                         SEM_DESCONTO,
                                     mes.texto) +
                    QStringLiteral(" UNION ALL ") +
                    selecaoDocumento(
                        3, QStringLiteral("CAST('DINHEIRO' AS VARCHAR(20))"), QStringLiteral("'3'"),
                        SEM_BANCO, QStringLiteral("CAST(0 AS NUMERIC(15,2))"),
                        DESCONTO_TOTAL + QStringLiteral(" AND EXISTS ( SELECT ORDPG FROM ORDPAG OP "
                                                        "  WHERE OP.ORDPG = A.ORDPG and OP.VALOR = 0 )"),
                        mes.texto) +
                    QStringLiteral(" ORDER BY 11, 1, 2, 3, 4, 5, 6, 7, 8, 9"),
                mes.parametros + mes.parametros + mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            // Done once, on the first row, and before chaveRegistro is called, because the key
            // cannot be built without the definitions.
            if (definicoesChave.isEmpty())
                for (const QString &campo : camposChave)
                    definicoesChave << t.campos().at(t.campoObrigatorio(campo));
            // CLASSE is classpi, or 0 when null, then a hyphen and the first four characters of
            // BALCO: a null classpi with BALCO 11113 gives "0-1111".
            const QString tipoConta = MotorGeracao::AchaTipoContaContabil(l.coluna(QStringLiteral("CLASSE")));
            QString documento = l.coluna(QStringLiteral("NUMDOCUMENTO"));
            QString tipo;
            // Trimming serves the test alone; the number is stored with the blanks it came with.
            // The cuts to 20 and 1 are the widths of the two fields, and are made before the key
            // is built, so that the key matches what the record holds.
            if (!documento.trimmed().isEmpty()) {
                documento = documento.left(20);
                tipo = l.coluna(QStringLiteral("TIPODOCUMENTO")).left(1);
            } else {
                // A blank document falls back to the payment order with type 5, the same choice
                // the SQL makes for a missing cheque number. The rows of parts 2 and 3 do not come
                // here, since their document is the constant DINHEIRO.
                documento = l.coluna(QStringLiteral("ORDPG")).left(20);
                tipo = QStringLiteral("5");
            }
            const QString pagamento = CodigosDespesa::numeroPagamento(
                l.coluna(QStringLiteral("ORDPG")), l.coluna(QStringLiteral("ANOPAGAMENTO")));
            // Decimal keeps the sum exact; adding the already formatted texts or binary
            // floating-point numbers could shift cents over many rows.
            const Decimal valor = Decimal::deTexto(l.coluna(QStringLiteral("VALOR")));

            const QString chave = chaveRegistro({documento, tipo, pagamento});
            // Minus one marks a key not seen yet, because 0 is the index of the first record.
            int r = registros.value(chave, -1);
            if (r >= 0) {
                // A repeated key adds its value and nothing else; the bank fields remain those of
                // the row that created the record.
                somas[r] += valor;
            } else {
                // The new row, its entry in the hash and its starting sum are added together.
                // Skipping one of them would leave somas out of step with the table, and later
                // values would go to the wrong record.
                r = t.acrescentar();
                registros.insert(chave, r);
                somas << valor;
                t.definir(r, QStringLiteral("PGTODOC_NumDocumento"), documento);
                t.definir(r, QStringLiteral("PGTODOC_TipoDocumento"), tipo);
                t.definir(r, QStringLiteral("PGTO_Numero"), pagamento);
                // Cash leaves the bank fields unset.
                if (tipo != QLatin1String("3")) {
                    // The type decides this block, not the account: documents of types 1 and 5 get
                    // the payer's bank data.
                    t.definir(r, QStringLiteral("BCO_Codigo"), l.coluna(QStringLiteral("BANCO")).left(3));
                    t.definir(r, QStringLiteral("AGN_Codigo"),
                              CodigosAplic::agenciaBancaria(l.coluna(QStringLiteral("AGENCIA")),
                                                            c.opcoes().CkZeroAEsquerdaNaContaBancaria));
                    t.definir(r, QStringLiteral("CCBCO_Numero"),
                              CodigosAplic::contaBancaria(l.coluna(QStringLiteral("CONTA")),
                                                          c.opcoes().CkZeroAEsquerdaNaContaBancaria));
                    t.definir(r, QStringLiteral("CCBCO_Tipo"), tipoConta);
                    // The creditor's bank fields are set explicitly to an empty text, since the
                    // query reads no bank data of the creditor.
                    for (const char *credor :
                         {"BCO_CodigoCredor", "AGN_CodigoCredor", "CCBCO_NumeroCredor", "CCBCO_TipoCredor"})
                        t.definir(r, QString::fromLatin1(credor), QString());
                }
            }
            // Runs for new and repeated keys alike, so the record holds the running total after
            // each row. Two rows of 100.10 and 50.25 with the same key leave first 100.10 and then
            // 150.35. Moving it into one of the branches would leave a stale or missing value.
            t.definir(r, QStringLiteral("PGTODOC_Valor"), m.Ret(V, somas.at(r).paraTextoCurto(), 2));
        });
}

// Links payments to the liquidations they settle. The split leads to its sub-commitment F, whose
// NUMLIQ gives the liquidation E, so the NUMSUB read here is the liquidation's number and not the
// split's. These are inner joins: a split without a liquidation gives no link. Splits of value 0
// or less are left out too.
void PAGAMENTO_EMPENHO_LIQUIDACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PAGAMENTO_EMPENHO_LIQUIDACAO.XML"), QStringLiteral("Pagamento_Empenho_Liquidacao")},
        [&] {
            // In the order of its groups.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DTLAN"), QStringLiteral("D.EMPRESA"), c);
            // The grouping has no sum; it serves to remove repetitions. Two splits of the same
            // order on the same liquidation give a single link.
            return FragmentoSQL{
                QStringLiteral("SELECT D.EMPRESA, D.ORGAO, D.UNIDADE, C.NEMPG, "
                               "EXTRACT(YEAR FROM C.DATAE) AS ANOEMPENHO, E.NUMSUB, "
                               "EXTRACT(YEAR FROM E.DATAE) AS ANOLIQUIDACAO, A.ORDPG, "
                               "EXTRACT(YEAR FROM A.DTLAN) AS ANOPAGAMENTO "
                               "FROM RATEIO_PAGAMENTO A "
                               "INNER JOIN DESSUB F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB "
                               "INNER JOIN VIEWLIQ E ON E.PKEMP = F.PKEMP AND E.NUMSUB = F.NUMLIQ "
                               "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
                               "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                               "WHERE ") +
                    mes.texto + QStringLiteral(" AND ") +
                    pagamentoOrcamentario(QStringLiteral("C"), QStringLiteral("D")) +
                    QStringLiteral(" AND A.VALOR > 0 "
                                   "GROUP BY 1,2,3,4,5,6,7,8,9 "
                                   "ORDER BY 1,2,3,4,5,6,7,8,9"),
                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            // The row index is kept because definirEmpenho writes to the table directly, while the
            // l calls work on the row being handled.
            const int r = l.acrescentar();
            CodigosDespesa::definirEmpenho(
                t, r, c, l.coluna(QStringLiteral("ORGAO")), l.coluna(QStringLiteral("UNIDADE")),
                CodigosDespesa::numeroEmpenho(l.coluna(QStringLiteral("NEMPG")),
                                              l.coluna(QStringLiteral("ANOEMPENHO"))));
            // The year joined to the number is that of the liquidation's own date, which can
            // differ from the years of the commitment and of the payment.
            l.definir(QStringLiteral("LIQ_Numero"),
                      CodigosDespesa::numeroSequencia(l.coluna(QStringLiteral("NUMSUB")),
                                                      l.coluna(QStringLiteral("ANOLIQUIDACAO"))));
            l.definir(QStringLiteral("PGTO_Numero"),
                      CodigosDespesa::numeroPagamento(l.coluna(QStringLiteral("ORDPG")),
                                                      l.coluna(QStringLiteral("ANOPAGAMENTO"))));
            // The field is written empty in every link, as the query reads no justification.
            l.definir(QStringLiteral("PGTO_JustificativaForaOrdem"), QString());
        });
}

// Lists the month's negative splits as annulments with a positive value: a split of -150 is
// written as 150. The record names the annulled order, not the annulling one. The route through
// the sub-commitment has preference, where a null NUMSUBA stands for sub-commitment '1' and the
// order must have COMP = 'S'; the order of the annulled commitment is the alternative. If neither
// route finds an order number above 0, the split is left out.
void ANULACAO_PAGAMENTO_EMPENHO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("ANULACAO_PAGAMENTO_EMPENHO.XML"), QStringLiteral("Anulacao_Pagamento_Empenho")},
        [&] {
            // The annulled order is reached through the sub-commitment (E) or through the annulled commitment
            // (L); the motive of the annulling order B (or of L) only separates groups, in whose order the
            // rows come. The entity is the one the rows name. The annulled commitment names no order of its
            // own, and joining every order of its payments repeated the annulment once per order (and
            // multiplied its value): L is one of them, the one paid last on or before the annulment (the
            // higher number on the same day), else the first paid after it.
            const FragmentoSQL mes = CodigosDespesa::mesEEntidade(
                QStringLiteral("A.DTLAN"), QStringLiteral("COALESCE(G.EMPRESA, I.EMPRESA)"), c);
            // How L is picked, with orders paid on the 3rd, 10th and 20th: an annulment on the
            // 12th takes the one of the 10th, and an annulment on the 2nd, with nothing paid
            // before it, takes the one of the 3rd. FIRST 1 is what keeps the join to a single
            // order. In the second subquery NULLS LAST puts orders without a payment date behind
            // the dated ones.
            return FragmentoSQL{
                QStringLiteral(
                    "SELECT Coalesce(G.EMPRESA, i.empresa) AS EMPRESA, Coalesce(E.ORDPG, L.ordpg) AS ORDPG, "
                    "Coalesce(EXTRACT(YEAR FROM E.DTPAG), EXTRACT(YEAR FROM L.DTPAG)) AS ANOPAGAMENTO, "
                    "EXTRACT(YEAR FROM A.DTLAN) AS ANOANULACAO, A.DTLAN AS ANUL_DATA, "
                    "CAST(SUBSTRING(Coalesce(B.PRODU, L.PRODU) FROM 1 FOR 120) AS VARCHAR(120)) AS MOTIVO, "
                    "Sum((A.VALOR *-1)) AS ANUL_VALOR "
                    "FROM RATEIO_PAGAMENTO A "
                    "LEFT JOIN DESSUB C ON C.PKEMP = A.PKEMP AND C.NUMSUB = A.NUMSUB "
                    "LEFT JOIN SUBORD D ON D.PKEMP = C.PKEMP AND D.NUMSUB = Coalesce(C.NUMSUBA, '1') "
                    "LEFT JOIN ORDPAG E ON E.ORDPG = D.ORDPG AND E.COMP = 'S' "
                    "LEFT JOIN DESPES F ON F.PKEMP = D.PKEMP "
                    "LEFT JOIN DESDIS G ON G.FICHA = F.FICHA "
                    "LEFT JOIN DESPES h ON h.pkemp = a.PKEMP "
                    "LEFT JOIN DESDIS i ON i.FICHA = h.FICHA "
                    "LEFT JOIN ORDPAG l ON l.ORDPG = COALESCE("
                    "(SELECT FIRST 1 k.ORDPG FROM SUBORD k INNER JOIN ORDPAG kl ON kl.ORDPG = k.ORDPG "
                    "  WHERE k.PKEMP = h.pkempa AND kl.DTPAG <= A.DTLAN ORDER BY kl.DTPAG DESC, kl.ORDPG "
                    "DESC), "
                    "(SELECT FIRST 1 k.ORDPG FROM SUBORD k INNER JOIN ORDPAG kl ON kl.ORDPG = k.ORDPG "
                    "  WHERE k.PKEMP = h.pkempa ORDER BY kl.DTPAG NULLS LAST, kl.ORDPG)) "
                    "LEFT JOIN ORDPAG B ON B.ORDPG = A.ORDPG "
                    "WHERE A.VALOR < 0 AND ") +
                    mes.texto +
                    QStringLiteral(
                        " AND ((E.ORDPG > 0) or (L.ordpg > 0)) AND ((I.EXTRA = 'N') OR (G.EXTRA = 'N')) "
                        "GROUP BY 1,2,3,4,5,6 "
                        "ORDER BY 1,2,3,4,5,6"),
                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            // The annulled order's number serves twice, with different years. Order 57 paid in
            // 2016 and annulled in 2017 has the payment number built with 2016, while its
            // annulment note is "000057/2017", which fills the field's 11 characters exactly.
            const QString ordem = l.coluna(QStringLiteral("ORDPG"));
            l.acrescentar();
            l.definir(QStringLiteral("PGTO_Numero"),
                      CodigosDespesa::numeroPagamento(ordem, l.coluna(QStringLiteral("ANOPAGAMENTO"))));
            // A payment order of more than six digits overflows the six places and the text is cut.
            l.definir(
                QStringLiteral("ANUL_NumNotaAnulacao"),
                (STRZERO(ordem, 6) + QLatin1Char('/') + l.coluna(QStringLiteral("ANOANULACAO"))).left(11));
            l.data(QStringLiteral("ANUL_Data"), l.coluna(QStringLiteral("ANUL_DATA")));
            l.valor(QStringLiteral("ANUL_Valor"), l.coluna(QStringLiteral("ANUL_VALOR")));
            // The motive written is this fixed text; the MOTIVO column of the query is not copied
            // to the record.
            l.definir(QStringLiteral("ANUL_Motivo"), QStringLiteral("ANULAÇÃO DE PAGAMENTO"));
        });
}

// Lists the payments of liquidations documented by receipt, for the elements in ELEMENTOS_RECIBO.
// The month is tested on the liquidation's date, while the issue date written is the payment's, so
// the two can fall in different months. DESDIS is joined by LEFT JOIN, but the conditions on its
// EMPRESA and EXTRA drop commitments without an allocation line.
void RECIBO_PAGTO_EVENTUAL(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("RECIBO_PAGTO_EVENTUAL.XML"), QStringLiteral("Recibo_Pagto_Eventual")},
        [&] {
            // The chosen entity is bound: with every entity chosen (0) no row comes. The element's name is
            // the one of the commitment's classification, else of its earlier year's: joined by either, a
            // commitment whose two classifications are both in TABCATEC was written twice.
            const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(QStringLiteral("VIEWLIQ.DATAE"), c);
            // The entity's placeholder comes before the month condition in the text, so its value
            // leads the parameter list. DISTINCT removes rows that the joins repeat with the same
            // value in every column. The orders are joined by LEFT JOIN, so a payment without one
            // is kept, with a null RPGPS_NUMERO.
            return FragmentoSQL{
                QStringLiteral(
                    "SELECT distinct DESDIS.EMPRESA, "
                    "despes.catec||Coalesce(despes.subdesdobro, '00') AS ELEMENTO, "
                    "ORDPAG.ORDPGSEQ AS RPGPS_NUMERO, DESFOR.INSMF, DESDIS.ORGAO, DESDIS.UNIDADE, "
                    "DESPES.NEMPG, VIEWLIQ.NUMSUB, EXTRACT(YEAR FROM DESPES.DATAE) AS ANOEMPENHO, "
                    "EXTRACT(YEAR FROM VIEWLIQ.DATAE) AS ANOLIQUIDACAO, VIEWVAPAG.DTPAG, TABCATEC.NOME, "
                    "VIEWVAPAG.VAPAG "
                    "FROM VIEWVAPAG "
                    "INNER JOIN DESPES ON DESPES.PKEMP = VIEWVAPAG.PKEMP "
                    "INNER JOIN DESSUB ON DESSUB.pkemp = VIEWVAPAG.pkemp "
                    "AND DESSUB.numsub = VIEWVAPAG.numsub "
                    "INNER JOIN VIEWLIQ ON VIEWLIQ.pkemp = DESSUB.pkemp AND VIEWLIQ.numsub = DESSUB.numliq "
                    "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
                    "LEFT JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                    "LEFT JOIN SUBORD ON SUBORD.pkemp = DESSUB.pkemp AND SUBORD.numsub = DESSUB.numsub "
                    "LEFT JOIN ORDPAG ON ORDPAG.ordpg = SUBORD.ordpg "
                    "LEFT JOIN TABCATEC ON TABCATEC.catec = COALESCE((SELECT FIRST 1 T.CATEC FROM TABCATEC T "
                    "WHERE T.CATEC = DESPES.CATEC), DESPES.CATEC_ant) "
                    "WHERE DESDIS.EMPRESA = ? AND ") +
                    mes.texto +
                    QStringLiteral("   AND DESDIS.EXTRA = 'N'   AND VIEWLIQ.DOC LIKE '%RECIBO%'   AND ") +
                    ELEMENTOS_RECIBO + QStringLiteral(" ORDER BY 1,2,3,4,5,6,7,8,9"),
                QVariantList{c.parametros().entidade()} + mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const int r = l.acrescentar();
            l.texto(QStringLiteral("RPGPS_Numero"), l.coluna(QStringLiteral("RPGPS_NUMERO")), 10);
            l.texto(QStringLiteral("CG_Identificacao"), MascaraCnpjCpfCei(l.coluna(QStringLiteral("INSMF"))),
                    20);
            // Fills the record opened above through its index, so it must follow acrescentar.
            CodigosDespesa::definirEmpenho(
                t, r, c, l.coluna(QStringLiteral("ORGAO")), l.coluna(QStringLiteral("UNIDADE")),
                CodigosDespesa::numeroEmpenho(l.coluna(QStringLiteral("NEMPG")),
                                              l.coluna(QStringLiteral("ANOEMPENHO"))));
            l.definir(QStringLiteral("LIQ_Numero"),
                      CodigosDespesa::numeroSequencia(l.coluna(QStringLiteral("NUMSUB")),
                                                      l.coluna(QStringLiteral("ANOLIQUIDACAO"))));
            l.data(QStringLiteral("RCPGTOEV_DataEmissao"), l.coluna(QStringLiteral("DTPAG")));
            l.texto(QStringLiteral("RCPGTOEV_Descricao"), l.coluna(QStringLiteral("NOME")), 120);
            // Formatted once and written as both gross and net value; the query reads no deduction
            // that would separate them.
            const QString valor = m.Ret(V, l.coluna(QStringLiteral("VAPAG")), 2);
            l.definir(QStringLiteral("RCPGTOEV_ValorBruto"), valor);
            l.definir(QStringLiteral("RCPGTOEV_ValorLiquido"), valor);
        });
}

// The table names must equal the second name given to gerarArquivo, and the field names those used
// in the row lambdas, which are plain texts the compiler cannot check against each other.
void registrarGeradoresPagamentos(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(
        QStringLiteral("Pagamento_Empenho"),
        {campoTexto(QStringLiteral("PGTO_Numero"), 16), campoTexto(QStringLiteral("PGTO_Data"), 10),
         campoTexto(QStringLiteral("PGTO_Valor"), 17), campoTexto(QStringLiteral("CONV_Numero"), 16),
         campoTexto(QStringLiteral("CONV_NumAditivo"), 16)});
    // The first three fields form the key of PAGAMENTO_EMPENHO_DOCUMENTO. Changing the width of
    // the document number or type means changing the cuts made there as well.
    dados.definirCampos(
        QStringLiteral("Pagamento_Empenho_Documento"),
        {campoTexto(QStringLiteral("PGTODOC_NumDocumento"), 20),
         campoTexto(QStringLiteral("PGTODOC_TipoDocumento"), 1),
         campoTexto(QStringLiteral("PGTO_Numero"), 16), campoTexto(QStringLiteral("PGTODOC_Valor"), 17),
         campoTexto(QStringLiteral("BCO_Codigo"), 3), campoTexto(QStringLiteral("AGN_Codigo"), 10),
         campoTexto(QStringLiteral("CCBCO_Numero"), 16), campoTexto(QStringLiteral("CCBCO_Tipo"), 1),
         campoTexto(QStringLiteral("BCO_CodigoCredor"), 3),
         campoTexto(QStringLiteral("AGN_CodigoCredor"), 10),
         campoTexto(QStringLiteral("CCBCO_NumeroCredor"), 16),
         campoTexto(QStringLiteral("CCBCO_TipoCredor"), 1)});
    dados.definirCampos(
        QStringLiteral("Pagamento_Empenho_Liquidacao"),
        {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("EMP_Numero"), 11), campoTexto(QStringLiteral("LIQ_Numero"), 11),
         campoTexto(QStringLiteral("PGTO_Numero"), 16),
         campoTexto(QStringLiteral("PGTO_JustificativaForaOrdem"), 255)});
    // The note's 11 characters are six digits, the slash and a four-digit year, matching the cut
    // in ANULACAO_PAGAMENTO_EMPENHO.
    dados.definirCampos(
        QStringLiteral("Anulacao_Pagamento_Empenho"),
        {campoTexto(QStringLiteral("PGTO_Numero"), 16),
         campoTexto(QStringLiteral("ANUL_NumNotaAnulacao"), 11), campoTexto(QStringLiteral("ANUL_Data"), 10),
         campoTexto(QStringLiteral("ANUL_Valor"), 17), campoTexto(QStringLiteral("ANUL_Motivo"), 120)});
    // The two value fields are text, like the amounts of the other layouts here, because the
    // generator stores them already formatted.
    dados.definirCampos(
        QStringLiteral("Recibo_Pagto_Eventual"),
        {campoTexto(QStringLiteral("RPGPS_Numero"), 10), campoTexto(QStringLiteral("CG_Identificacao"), 20),
         campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("EMP_Numero"), 11), campoTexto(QStringLiteral("LIQ_Numero"), 11),
         campoTexto(QStringLiteral("RCPGTOEV_DataEmissao"), 10),
         campoTexto(QStringLiteral("RCPGTOEV_Descricao"), 120),
         campoTexto(QStringLiteral("RCPGTOEV_ValorBruto"), 17),
         campoTexto(QStringLiteral("RCPGTOEV_ValorLiquido"), 17)});
    // The registered names are the file names without their extension; the layouts above use
    // separate names in mixed case.
    registro.registrarGerador(QStringLiteral("PAGAMENTO_EMPENHO"), PAGAMENTO_EMPENHO);
    registro.registrarGerador(QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO"), PAGAMENTO_EMPENHO_DOCUMENTO);
    registro.registrarGerador(QStringLiteral("PAGAMENTO_EMPENHO_LIQUIDACAO"), PAGAMENTO_EMPENHO_LIQUIDACAO);
    registro.registrarGerador(QStringLiteral("ANULACAO_PAGAMENTO_EMPENHO"), ANULACAO_PAGAMENTO_EMPENHO);
    registro.registrarGerador(QStringLiteral("RECIBO_PAGTO_EVENTUAL"), RECIBO_PAGTO_EVENTUAL);
}
