/*
 * Generates the public-debt register, its earlier balances and the month's debt movements as
 * tables that go out as XML files. Each generator hands the engine a file and table name, a step
 * that builds the query with its parameters, and a step that turns a query row into an output row.
 * A failed check only logs a message: the row is still added, with the doubtful field empty, null
 * or unset. The registration function at the end declares the table layouts and binds the
 * generators by name, so table and field names must agree between the two places.
 */
#include "DividaPublica.h"

#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

#include <QDate>

using CodigosDespesa::Mensagem;
using CodigosDespesa::registrar;

using namespace TiposRet;

namespace
{

// Besides the debt checks, the integer conversion shared by all three generators gives this menu
// as the place to look when a text is no number.
const char16_t *const MENU_INSCRICAO = u"Menu Aplic > Lançamento Manual > 12-Divida Pública > Inscrição";

// The checks of a debt, in the order they run; the coded log numbers them in four digits and writes
// "Dívida" and "Número" with their accents in the texts that have them.
struct CheckDivida {
    // The leading number of each message is the check's own and must stay distinct within the
    // file; the closing 4 is the width it is written with, so check 1 is logged as 0001.
    Mensagem mensagem;
    // Must end with an opening quote, because falhar appends the debt's code and the closing quote
    // straight after it.
    const char16_t *texto;
};
// Raised only for debts marked "1" (contract) whose contract number comes out empty; a debt marked
// otherwise never reaches it.
const CheckDivida CONTRATO{
    {1, u"Número do Contrato", MENU_INSCRICAO, nullptr, false, false, nullptr, false, 4},
    u"O Numero do Contrato da Divida Pública não pode ser vazio quando "
    u"DVPB_ContratoTitulo for igual a 1. Código: \""};
const CheckDivida LEI{{2, u"Lei da Dívida Pública", MENU_INSCRICAO, nullptr, false, false, nullptr, false, 4},
                      u"A Lei da Divida Pública não pode ser vazio. Código: \""};
const CheckDivida OUTRO_TIPO{
    {3, u"Tipo de Dívida Pública", MENU_INSCRICAO, nullptr, false, false, nullptr, false, 4},
    u"A Identificação do Tipo de Divida Pública não pode ser vazio. Código: \""};
const CheckDivida DOCUMENTO{
    {4, u"Termo de Confissão", MENU_INSCRICAO, nullptr, false, false, nullptr, false, 4},
    u"O Numero do Termo de Confissão da Divida Fiscal ou Documento do Precatório/ARO/Oper. Credito da "
    u"Divida Pública não pode ser vazio. Código: \""};
const CheckDivida VALOR_AUTORIZADO{
    {5, u"Valor Autorizado", MENU_INSCRICAO, nullptr, false, false, nullptr, false, 4},
    u"O Valor Autorizado por Lei não foi Informado. Código: \""};
const CheckDivida BANCO{{6, u"Código do Banco", MENU_INSCRICAO, nullptr, false, false, nullptr, false, 4},
                        u"O Código do Banco não foi Informado. Código: \""};
const CheckDivida CREDOR{
    {7, u"Identificação da Empresa", MENU_INSCRICAO, nullptr, false, false, nullptr, false, 4},
    u"A Identificação da Empresa (CNPJ/CPF) não foi Informado. Código: \""};
// The value quoted in the text is fixed as empty: the check fires only once the type has been
// found empty or zero, so there is no other value to show.
const CheckDivida TIPO_CONTRATO{
    {8, u"Conteúdo do campo", MENU_INSCRICAO, nullptr, false, false, nullptr, false, 4},
    u"O conteúdo do campo \"CONT_Tipo\" (\"\") não pertence ao intervalo de valores válidos (\"1...21\"). "
    u"Código: \""};

// Logs a failed check of one debt in two spellings and returns, leaving the caller to carry on
// with the row. For LEI and debt 15 the plain text reads "A Lei da Divida Pública ... Código:
// "15"", and the coded one has "Dívida" in the same place.
void falhar(MotorGeracao &m, const CheckDivida &check, const QString &codigo)
{
    const QString texto = QString::fromUtf16(check.texto) + codigo + QLatin1Char('"');
    // The accents go into a copy, so the plain log keeps the unaccented words.
    QString codificado = texto;
    // The replacement is case-sensitive and simply finds nothing in texts without these words, so
    // for BANCO or CREDOR both logs get the same sentence.
    codificado.replace(QStringLiteral("Divida"), QStringLiteral("Dívida"))
        .replace(QStringLiteral("Numero"), QStringLiteral("Número"));
    registrar(m, check.mensagem, texto, codificado);
}

// What a debt of a type must report: types are compared as the code zero-padded to two digits, type 11
// (court-ordered payment) as the code itself.
bool tipoEm(const QString &tipo, const char *lista)
{
    // Splitting the list makes the comparison one of whole codes: "1" becomes "01" and matches
    // "01,08,09", but does not match inside "11". Codes in a list therefore need two digits and no
    // blanks around the commas.
    return QString::fromLatin1(lista).split(QLatin1Char(',')).contains(STRZERO(tipo.trimmed(), 2));
}

// An integer field of Ret kind "I": the number as read, 0 when empty; a text that is not a whole number
// is logged as an error of the row and left null.
QVariant inteiro(MotorGeracao &m, const QString &valor, const QString &campo)
{
    // The empty case is settled before parsing, so it gives 0 and no error. A caller that wants an
    // empty field left out must test for it first, as the movements do for the debt and the
    // instalment.
    if (Empty(valor))
        return 0;
    const std::optional<qlonglong> n =
        m.inteiroOuErro(valor.trimmed(), campo, QString::fromUtf16(MENU_INSCRICAO));
    // A null value keeps an unreadable number apart from a genuine 0.
    return n ? QVariant(*n) : QVariant();
}

} // namespace

// Writes one row per selected debt. The debt's type decides which fields are required and also
// which are filled: a field that does not belong to the type stays empty even when the register
// holds a value for it.
void DIVIDA_PUBLICA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("DIVIDA_PUBLICA.XML"), QStringLiteral("Divida_Publica")},
        [&] {
            // The initial load takes every debt inscribed up to 1 January of the exercise, any other load the
            // debts of its month: a debt of 1 January goes in both.
            FragmentoSQL selecao;
            // For exercise 2017 the initial load compares with 1 January 2017, while a load of
            // March takes inscriptions from 1 to 31 March 2017. A debt with no inscription date
            // satisfies neither condition and is in no load.
            if (c.tipoCarga() == CargaInicial)
                selecao = {QStringLiteral(" A.DATAINSC <= ? "), {QDate(c.parametros().numeroAno(), 1, 1)}};
            else
                selecao = {QStringLiteral(
                               " EXTRACT(MONTH FROM A.DATAINSC) = ? AND EXTRACT(YEAR FROM A.DATAINSC) = ? "),
                           {c.parametros().numeroMes(), c.parametros().numeroAno()}};
            // This fragment supplies columns in the middle of the SELECT list, so its text has to
            // bring its own closing comma. CONT_NATUREZA, read in the row step, is not among the
            // columns written out here and comes from it.
            const FragmentoSQL aditivo = m.PreparaSQL_CONT_NUMADITIVO();
            // The placeholders are filled by position: the fragment's parameters stand in the
            // SELECT list and so precede those of the WHERE clause, and the entity condition goes
            // last. The LEFT JOINs keep debts without a creditor or contract, so that the row
            // checks can report them instead of the debts vanishing.
            return FragmentoSQL{
                       QStringLiteral(
                           "SELECT A.EMPRESA, A.CODIGO AS DVPB_NUMSEQUENCIAL, A.LEI AS LEI_NUMERO, "
                           "EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI, A.DATAINSC AS DVPB_DATA, A.TIPO AS "
                           "TDVPB_CODIGO, "
                           "A.OUTRO_TIPO AS TDVPB_OUTRO, A.NUMDOCUMENTO AS DVPB_NUMDOCUMENTO, "
                           "A.TIPOMOEDA AS TMO_CODIGO, A.VALORAUTORIZADO AS DVPB_VALORAUTORIZADOLEI, "
                           "A.VALORCONTRATADO AS DVPB_VALORCONTRATADO, A.QTDPARCELA AS DVPB_QTDEPARCELA, "
                           "A.VALORPARCELA AS DVPB_VALORPARCELA, A.DTPRIMEIRAPARCELA AS "
                           "DVPB_DATAPRIMEIRAPARCELA, "
                           "A.BANCO AS BCO_CODIGO, B.INSMF AS CG_IDENTIFICACAO, "
                           "A.CONTRATOTITULO AS DVPB_CONTRATOTITULO, CT.CODIGO AS CONT_NUMERO, CT.ANO AS "
                           "CONT_ANO, ") +
                           aditivo.texto +
                           QStringLiteral(
                               " CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO, A.NUMINICIAL AS TIT_NUMINICIAL, "
                               "A.SEQPRECATORIO AS DVPB_SEQINSCRICAO "
                               "FROM TCEMT_DIVIDAPUBLICA A "
                               "LEFT JOIN DESFOR B ON B.CODIF = A.CODIF "
                               "LEFT JOIN CONTRATOS CT ON CT.CODIGO = A.CONTRATO "
                               "WHERE ") +
                           selecao.texto,
                       aditivo.parametros + selecao.parametros} +
                   c.daEntidade(QStringLiteral("A.EMPRESA"));
        },
        [&](LinhaArquivo &l) {
            // The code identifies the debt in every message of this row.
            const QString codigo = l.coluna(QStringLiteral("DVPB_NUMSEQUENCIAL"));
            const QString tipo = l.coluna(QStringLiteral("TDVPB_CODIGO"));
            // Type 11 is excused from the law and the authorised value, and is the one type that
            // reports an inscription sequence.
            const bool precatorio = tipo.trimmed() == QLatin1String("11");

            // Contract or title ("0" is neither), and the contract's numbers.
            QString contratoTitulo = l.coluna(QStringLiteral("DVPB_CONTRATOTITULO"));
            // Clearing "0" makes it equal to an unfilled field, both for the tests for "1" and "2"
            // below and for the value written out.
            if (contratoTitulo == QLatin1String("0"))
                contratoTitulo.clear();
            NumerosContrato contrato; // none unless the debt comes from a contract
            if (contratoTitulo == QLatin1String("1")) {
                // Resolved only for "1": a debt marked as a title keeps both contract numbers
                // empty even if its register row points to a contract.
                contrato = m.VerificaCONT_NumAditivo(l.coluna(QStringLiteral("CONT_NATUREZA")), true);
                if (contrato.VarContNumero.isEmpty())
                    falhar(m, CONTRATO, codigo);
            }

            // The law, for every type but the court-ordered payment.
            QString lei;
            if (!precatorio) {
                // The law is looked up with the debt's entity and the year of the law besides its
                // number. An empty result means no usable law and is reported below.
                lei = m.VerificaLEI(QStringLiteral("DIVIDAPUBLICA"), l.coluna(QStringLiteral("LEI_NUMERO")),
                                    true, QString(), l.coluna(QStringLiteral("EMPRESA")),
                                    l.coluna(QStringLiteral("ANOLEI")));
                if (lei.isEmpty())
                    falhar(m, LEI, codigo);
            }

            // The description of an other type.
            QString outro;
            // Type 99 alone carries a free description; for the others the register's text is
            // ignored.
            if (tipoEm(tipo, "99")) {
                outro = l.coluna(QStringLiteral("TDVPB_OUTRO"));
                if (Empty(outro))
                    falhar(m, OUTRO_TIPO, codigo);
            }

            // The document: confession term, court order or loan document.
            QString documento;
            // Type 11 is in this list, so a court-ordered payment still needs its document
            // although it needs no law.
            if (tipoEm(tipo, "01,06,07,08,09,10,11,12")) {
                documento = l.coluna(QStringLiteral("DVPB_NUMDOCUMENTO"));
                if (Empty(documento))
                    falhar(m, DOCUMENTO, codigo);
            }

            // The value the law authorises.
            QString autorizado;
            if (!precatorio) {
                const QString valor = l.coluna(QStringLiteral("DVPB_VALORAUTORIZADOLEI"));
                // Formatted here with two decimals, which is why it is later stored with definir
                // and not passed through the value formatter again.
                autorizado = m.Ret(V, valor, 2);
                // Parsing the text catches zero in whatever form it was read, such as "0" or
                // "0.00". A text that cannot be parsed gives no decimal, so the second half of the
                // test below must look at d before using it.
                const std::optional<Decimal> d = Decimal::lerTexto(valor.trimmed());
                if (Empty(valor) || (d && d->ehZero()))
                    falhar(m, VALOR_AUTORIZADO, codigo);
            }

            // The bank of a loan.
            QString banco;
            // For a type outside this list the bank stays empty and is not checked. Within it, a
            // bank of "0" counts as not filled in.
            if (tipoEm(tipo, "01,08,09")) {
                banco = l.coluna(QStringLiteral("BCO_CODIGO"));
                if (Empty(banco) || banco.trimmed() == QLatin1String("0"))
                    falhar(m, BANCO, codigo);
            }

            // The creditor.
            QString credor;
            if (tipoEm(tipo, "02,11,16,17")) {
                credor = MascaraCnpjCpfCei(l.coluna(QStringLiteral("CG_IDENTIFICACAO")));
                // The test is on the digits, not on the masked text, so an identification made of
                // punctuation alone counts as missing.
                if (OnlyDigit(credor).isEmpty())
                    falhar(m, CREDOR, codigo);
            }

            // The contract's type.
            QVariant tipoContrato;
            // The type stays null unless the debt comes from a contract and the contract has a
            // type other than zero.
            if (contratoTitulo == QLatin1String("1")) {
                // An empty type and a type of 0 are handled alike: "0" is cleared, logs check 8
                // and leaves the field null, while "3" goes on as the number 3. Since only a
                // filled text reaches inteiro here, its rule of turning empty into 0 does not come
                // into play.
                QString tipoCt = m.Ret(I, l.coluna(QStringLiteral("CONT_TIPO")), 0);
                if (tipoCt == QLatin1String("0"))
                    tipoCt.clear();
                if (tipoCt.isEmpty())
                    falhar(m, TIPO_CONTRATO, codigo);
                else
                    tipoContrato = inteiro(m, tipoCt, QStringLiteral("CONT_Tipo"));
            }

            // Adds the output row that the calls below fill in, so it has to come before them.
            l.acrescentar();
            l.definir(QStringLiteral("DVPB_NumSequencial"),
                      inteiro(m, codigo, QStringLiteral("DVPB_NumSequencial")));
            // The widths given to texto repeat those of the layout declared at the end of this
            // code; change both together.
            l.texto(QStringLiteral("BCO_Codigo"), banco, 3);
            l.texto(QStringLiteral("CG_Identificacao"), credor, 20);
            l.texto(QStringLiteral("CONT_NumAditivo"), contrato.VarContNumAdit, 16);
            l.texto(QStringLiteral("CONT_Numero"), contrato.VarContNumero, 16);
            l.definir(QStringLiteral("CONT_Tipo"), tipoContrato);
            l.texto(QStringLiteral("DVPB_ContratoTitulo"), contratoTitulo, 1);
            l.data(QStringLiteral("DVPB_Data"), l.coluna(QStringLiteral("DVPB_DATA")));
            l.data(QStringLiteral("DVPB_DataPrimeiraParcela"),
                   l.coluna(QStringLiteral("DVPB_DATAPRIMEIRAPARCELA")));
            l.texto(QStringLiteral("DVPB_NumDocumento"), documento, 20);
            l.definir(
                QStringLiteral("DVPB_QtdeParcela"),
                inteiro(m, l.coluna(QStringLiteral("DVPB_QTDEPARCELA")), QStringLiteral("DVPB_QtdeParcela")));
            // Left unset for the other types, so that they do not report a sequence of 0, which is
            // what inteiro makes of an empty column.
            if (precatorio)
                l.definir(QStringLiteral("DVPB_SeqInscricao"),
                          inteiro(m, l.coluna(QStringLiteral("DVPB_SEQINSCRICAO")),
                                  QStringLiteral("DVPB_SeqInscricao")));
            l.definir(QStringLiteral("DVPB_ValorAutorizadoLei"), autorizado);
            l.valor(QStringLiteral("DVPB_ValorContratado"), l.coluna(QStringLiteral("DVPB_VALORCONTRATADO")));
            l.valor(QStringLiteral("DVPB_ValorParcela"), l.coluna(QStringLiteral("DVPB_VALORPARCELA")));
            l.texto(QStringLiteral("LEI_Numero"), lei, 10);
            // An empty type is written as 0. It has by then been treated as an ordinary debt, with
            // law and authorised value required.
            l.definir(QStringLiteral("TDVPB_Codigo"), inteiro(m, tipo, QStringLiteral("TDVPB_Codigo")));
            l.texto(QStringLiteral("TDVPB_Outro"), outro, 50);
            // The counterpart of the contract fields: the title's initial number is set only for a
            // debt marked "2".
            if (contratoTitulo == QLatin1String("2"))
                l.definir(
                    QStringLiteral("TIT_NumInicial"),
                    inteiro(m, l.coluna(QStringLiteral("TIT_NUMINICIAL")), QStringLiteral("TIT_NumInicial")));
            l.texto(QStringLiteral("TMO_Codigo"), l.coluna(QStringLiteral("TMO_CODIGO")), 1);
        });
}

// Writes a row for each balance the query returns, so a debt with three earlier balances gives
// three rows, newest first. For exercise 2017 a balance of 31 December 2016 is taken and one of 1
// January 2017 is not.
void DIVIDA_PUBLICA_SALDO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The join to the register is what gives a balance its entity, which the entity condition
    // needs; a balance whose debt is not in the register is dropped by it.
    m.gerarArquivo(
        {QStringLiteral("DIVIDA_PUBLICA_SALDO.XML"), QStringLiteral("Divida_Publica_Saldo")},
        [&] {
            // Each debt's balances, the latest first.
            return FragmentoSQL{QStringLiteral("SELECT B.EMPRESA, A.CODDIVIDA, A.VALOR, A.QTDPARCELA "
                                               "FROM TCEMT_DIVIDASALDO A "
                                               "INNER JOIN TCEMT_DIVIDAPUBLICA B ON B.CODIGO = A.CODDIVIDA "
                                               "WHERE A.DATAREF < ? "),
                                {QDate(c.parametros().numeroAno(), 1, 1)}} +
                   c.daEntidade(QStringLiteral("B.EMPRESA")) +
                   QStringLiteral(" ORDER BY A.CODDIVIDA, A.DATAREF DESC");
        },
        [&](LinhaArquivo &l) {
            l.acrescentar();
            // The join guarantees a debt code here, so the 0 for an empty field can only arise for
            // the remaining instalments below.
            l.definir(QStringLiteral("DVPB_NumSequencial"), inteiro(m, l.coluna(QStringLiteral("CODDIVIDA")),
                                                                    QStringLiteral("DVPB_NumSequencial")));
            l.valor(QStringLiteral("DVPBS_Saldo"), l.coluna(QStringLiteral("VALOR")));
            l.definir(QStringLiteral("DVPBS_QtdeParcelasRestantes"),
                      inteiro(m, l.coluna(QStringLiteral("QTDPARCELA")),
                              QStringLiteral("DVPBS_QtdeParcelasRestantes")));
        });
}

namespace
{

// The place to correct is not part of these two messages: it names the commitment, so it is built
// and passed with each call.
const Mensagem SEM_PARCELA{1, u"Número da Parcela", u""};
const Mensagem SEM_DIVIDA{2, u"Número da Dívida", u""};

// One movement of the commitments on the debt elements: its type, its source (joined to the commitment
// B and its allocation line C), the value, the payment's instalment, due date, organ and unit, and the
// sign of the rows it takes; of the load's month of the exercise (the commitments carried over from
// earlier years keep their liquidations and payments of those years) and, when the load names one, of its
// entity.
FragmentoSQL movimento(int tipo, const QString &de, const QString &data, const QString &valor,
                       const QString &pagamento, const QString &condicao, const QString &grupo,
                       const ContextoGeracao &c)
{
    // The same date expression is both the movement's date column and the one that picks the
    // month, so a row is always reported under the date that selected it.
    const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(data, c);
    const FragmentoSQL entidade =
        c.daEntidade(CodigosDespesa::empresaDaFicha(QStringLiteral("C"), QStringLiteral("B")));
    // The first two arg calls fill %1 and %2, and the last fills %3 to %9 in one go, in the order
    // of its arguments. The month condition follows AND without a blank, so its text must begin
    // with one. Its parameters go before the entity's, as %7 stands before %8.
    return FragmentoSQL{
        QStringLiteral(
            "SELECT C.EMPRESA, B.TCEMT_DIVIDA AS DVPB_NUMSEQUENCIAL, %1 AS MDVPB_DATA, %2 AS MDVPB_TIPO, "
            "%3 AS MDVPB_VALOR, %4, CAST(B.NEMPG AS INTEGER) AS EMP_NUMERO, "
            "CAST(EXTRACT(YEAR FROM B.DATAE) AS VARCHAR(4)) AS ANOEMP "
            "FROM DESPES B "
            "INNER JOIN DESDIS C ON C.FICHA = B.FICHA %5 "
            "WHERE b.elemento in (71,72,73,74,77) AND %6 AND%7%8 %9")
            .arg(data)
            .arg(tipo)
            .arg(valor, pagamento, de, condicao, mes.texto, entidade.texto, grupo),
        mes.parametros + entidade.parametros};
}

} // namespace

// Merges four selections into one dated list: liquidations (6) and their annulments (8), payments
// (4) and their annulments (10). The source rows carry annulments as negative values; the sign
// picks the type and the value is turned positive, so a liquidation of -200 becomes type 8 with
// 200.
void MOVIMENTO_DIVIDA_PUBLICA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Payments are summed per group, liquidations are not. Two shares of 100 and 50 for the same
    // commitment, date and instalment give one payment of 150. Positive and negative shares are
    // summed apart: 100 and -30 give a type 4 of 100 and a type 10 of 30, not a net 70.
    m.gerarArquivo(
        {QStringLiteral("MOVIMENTO_DIVIDA_PUBLICA.XML"), QStringLiteral("Movimento_Divida_Publica")},
        [&] {
            // Liquidations have none of these four values, yet a UNION needs the same columns in
            // every part. The casts give the nulls the types of the payment columns.
            const QString semPagamento = QStringLiteral(
                "CAST(NULL AS INTEGER) AS PARCELA_DIVIDA, CAST(NULL AS DATE) AS VENCI, CAST(NULL AS "
                "VARCHAR(3)) AS ORGAO, CAST(NULL AS VARCHAR(3)) AS UNIDADE");
            // Must keep the order of the null columns above, because the grouping and the final
            // ordering refer to columns by position.
            const QString comPagamento = QStringLiteral("D.PARCELA_DIVIDA, E.VENCI, C.ORGAO, C.UNIDADE");
            const QString liquidacao = QStringLiteral("INNER JOIN VIEWLIQ A ON B.PKEMP = A.PKEMP");
            // A payment's share leads to the sub-commitment it pays, and that to its liquidation,
            // which holds the due date. These are inner joins: a share lacking either link yields
            // no movement.
            const QString pagamento =
                QStringLiteral("INNER JOIN RATEIO_PAGAMENTO A ON B.PKEMP = A.PKEMP "
                               "INNER JOIN DESSUB D ON D.PKEMP = A.PKEMP AND D.NUMSUB = A.NUMSUB "
                               "INNER JOIN VIEWLIQ E ON E.PKEMP = D.PKEMP AND E.NUMSUB = D.NUMLIQ");
            // Entity, debt, date, instalment, due date, organ, unit, commitment and its year.
            const QString grupo = QStringLiteral("GROUP BY 1, 2, 3, 6, 7, 8, 9, 10, 11");
            // Liquidations are placed in the month by this date, payments by the posting date
            // below.
            const QString data = QStringLiteral("A.DATAE");
            const QString dataPagamento = QStringLiteral("A.DTLAN");
            // Ties of one date go by type, debt and commitment, then by the commitment's year, the
            // instalment, its due date, organ, unit and value, so the sequence numbers come out the same on
            // every run.
            return movimento(6, liquidacao, data, QStringLiteral("A.VADEM"), semPagamento,
                             QStringLiteral("A.VADEM > 0"), {}, c) +
                   QStringLiteral(" UNION ALL ") +
                   movimento(8, liquidacao, data, QStringLiteral("A.VADEM * -1"), semPagamento,
                             QStringLiteral("A.VADEM < 0"), {}, c) +
                   QStringLiteral(" UNION ALL ") +
                   movimento(4, pagamento, dataPagamento, QStringLiteral("SUM(A.VALOR)"), comPagamento,
                             QStringLiteral("A.VALOR > 0"), grupo, c) +
                   QStringLiteral(" UNION ALL ") +
                   movimento(10, pagamento, dataPagamento, QStringLiteral("SUM(A.VALOR) * -1"), comPagamento,
                             QStringLiteral("A.VALOR < 0"), grupo, c) +
                   QStringLiteral(" ORDER BY 3, 4, 2, 10, 11, 6, 7, 8, 9, 5");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const QString empenho = l.coluna(QStringLiteral("EMP_NUMERO"));
            // Type 4 only. An annulled payment, type 10, is not asked for an instalment and goes
            // out without instalment, due date or commitment.
            const bool pago = l.coluna(QStringLiteral("MDVPB_TIPO")) == QLatin1String("4");
            const QString parcela = l.coluna(QStringLiteral("PARCELA_DIVIDA"));
            const QString divida = l.coluna(QStringLiteral("DVPB_NUMSEQUENCIAL"));
            // The message names the commitment, as there is no instalment to name; the row is
            // still written.
            if (pago && Empty(parcela))
                registrar(
                    m, SEM_PARCELA, QStringLiteral("Número da Parcela da Divida não pode ser vazio"), {},
                    QStringLiteral("Entre no Módulo Contas > Parcela > e altere a Parcela do Empenho: ") +
                        empenho);
            if (Empty(divida))
                registrar(
                    m, SEM_DIVIDA, QStringLiteral("Número da Divida não pode ser vazio. Empenho: ") + empenho,
                    QStringLiteral("Número da Dívida não pode ser vazio. Empenho: ") + empenho,
                    QStringLiteral("Entre no Módulo Contas > Empenho > e altere o Empenho: ") + empenho);

            // The index is kept because the commitment's fields are written straight into the
            // table, not through the row object.
            const int r = l.acrescentar();
            // Without this test a missing debt would be written as number 0.
            if (!Empty(divida))
                l.definir(QStringLiteral("DVPB_NumSequencial"),
                          inteiro(m, divida, QStringLiteral("DVPB_NumSequencial")));
            l.data(QStringLiteral("MDVPB_Data"), l.coluna(QStringLiteral("MDVPB_DATA")));
            l.definir(QStringLiteral("MDVPB_Tipo"), l.valorColuna(QStringLiteral("MDVPB_TIPO")));
            // The record number serves as the movement's sequence, so the query's ordering decides
            // which movement gets which number.
            l.definir(QStringLiteral("MDVPB_NumSequencial"), l.registro());
            l.valor(QStringLiteral("MDVPB_Valor"), l.coluna(QStringLiteral("MDVPB_VALOR")));
            if (pago) {
                if (!Empty(parcela))
                    l.definir(QStringLiteral("MDVPB_NumParcela"),
                              inteiro(m, parcela, QStringLiteral("MDVPB_NumParcela")));
                l.data(QStringLiteral("MDVPB_DataVencimento"), l.coluna(QStringLiteral("VENCI")));
                // The number is composed with the commitment's own year, not the load's, because a
                // payment may settle a commitment carried over from an earlier year.
                CodigosDespesa::definirEmpenho(
                    t, r, c, l.coluna(QStringLiteral("ORGAO")), l.coluna(QStringLiteral("UNIDADE")),
                    CodigosDespesa::numeroEmpenho(empenho, l.coluna(QStringLiteral("ANOEMP"))));
            }
        });
}

// Ties the generators above to their tables: every field they set has to be declared here under
// the same name.
void registrarGeradoresDividaPublica(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Dates and amounts are declared as texts, 10 and 17 long, since the generators store them
    // already formatted.
    dados.definirCampos(QStringLiteral("Divida_Publica"),
                        {campoInteiro(QStringLiteral("DVPB_NumSequencial")),
                         campoTexto(QStringLiteral("BCO_Codigo"), 3),
                         campoTexto(QStringLiteral("CG_Identificacao"), 20),
                         campoTexto(QStringLiteral("CONT_NumAditivo"), 16),
                         campoTexto(QStringLiteral("CONT_Numero"), 16),
                         campoInteiro(QStringLiteral("CONT_Tipo")),
                         campoTexto(QStringLiteral("DVPB_ContratoTitulo"), 1),
                         campoTexto(QStringLiteral("DVPB_Data"), 10),
                         campoTexto(QStringLiteral("DVPB_DataPrimeiraParcela"), 10),
                         campoTexto(QStringLiteral("DVPB_NumDocumento"), 20),
                         campoInteiro(QStringLiteral("DVPB_QtdeParcela")),
                         campoInteiro(QStringLiteral("DVPB_SeqInscricao")),
                         campoTexto(QStringLiteral("DVPB_ValorAutorizadoLei"), 17),
                         campoTexto(QStringLiteral("DVPB_ValorContratado"), 17),
                         campoTexto(QStringLiteral("DVPB_ValorParcela"), 17),
                         campoTexto(QStringLiteral("LEI_Numero"), 10),
                         campoInteiro(QStringLiteral("TDVPB_Codigo")),
                         campoTexto(QStringLiteral("TDVPB_Outro"), 50),
                         campoInteiro(QStringLiteral("TIT_NumInicial")),
                         campoTexto(QStringLiteral("TMO_Codigo"), 1)});
    dados.definirCampos(QStringLiteral("Divida_Publica_Saldo"),
                        {campoInteiro(QStringLiteral("DVPB_NumSequencial")),
                         campoTexto(QStringLiteral("DVPBS_Saldo"), 17),
                         campoInteiro(QStringLiteral("DVPBS_QtdeParcelasRestantes"))});
    // The organ, unit and commitment number are not set by name in the movement generator;
    // definirEmpenho fills them, and only for payments.
    dados.definirCampos(
        QStringLiteral("Movimento_Divida_Publica"),
        {campoInteiro(QStringLiteral("DVPB_NumSequencial")), campoTexto(QStringLiteral("MDVPB_Data"), 10),
         campoInteiro(QStringLiteral("MDVPB_Tipo")), campoInteiro(QStringLiteral("MDVPB_NumSequencial")),
         campoTexto(QStringLiteral("MDVPB_Valor"), 17), campoInteiro(QStringLiteral("MDVPB_NumParcela")),
         campoTexto(QStringLiteral("MDVPB_DataVencimento"), 10), campoTexto(QStringLiteral("ORG_Codigo"), 2),
         campoTexto(QStringLiteral("UNOR_Codigo"), 3), campoTexto(QStringLiteral("EMP_Numero"), 11)});
    // The names given here are the ones the registry knows the generators by; they carry no .XML
    // ending, unlike the file names.
    registro.registrarGerador(QStringLiteral("DIVIDA_PUBLICA"), DIVIDA_PUBLICA);
    registro.registrarGerador(QStringLiteral("DIVIDA_PUBLICA_SALDO"), DIVIDA_PUBLICA_SALDO);
    registro.registrarGerador(QStringLiteral("MOVIMENTO_DIVIDA_PUBLICA"), MOVIMENTO_DIVIDA_PUBLICA);
}
