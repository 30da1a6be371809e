/*
 * Writes two files of transfers for the load month: those between bank accounts and those between
 * entities. Both generators hand gerarArquivo a function that builds the query and one that fills
 * a row from each result line; the second also passes a closing function. The bank file treats
 * origin and destination with the same code, driven by a two-entry table. The entity file reads
 * each transfer from the side of the run's entity, as granted or received, and in December
 * compares its totals with the accounting movement file. Those totals are local variables shared
 * by the three functions, so the movement must be read before the rows and compared after them.
 */
#include "Transferencias.h"

#include "CodigosBancarios.h"
#include "CodigosReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Decimal.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"

using namespace CodigosBancarios;
using namespace TiposRet;

namespace
{

// Used with the ".XML" ending to test that the file exists and without it to open the file, so the
// constant holds the bare name.
const QString MOVIMENTO = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT");

// One side of a transfer: the query's columns and the differences of its check texts.
struct Lado {
    // The first four names are result columns of the bank query, read with coluna.
    const char *banco;
    const char *agencia;
    const char *numero;
    const char *tipo;
    // These four name the layout fields that receive the converted values; they must match the
    // fields declared at registration.
    const char *campoBanco;
    const char *campoAgencia;
    const char *campoNumero;
    const char *campoTipo;
    // Start of the side's own range of check codes: 1 for the origin and 4 for the destination,
    // which keeps the errors of the two sides apart.
    int primeiroCodigo;
    bool agenciaComConta; // the empty-agency error names the account in its text, not in its where-to-fix
};
// The origin comes first, so its checks are logged before those of the destination.
const Lado LADOS[2] = {
    {"BCO_CODIGOORIGEM", "AGN_CODIGOORIGEM", "CCBCO_NUMEROORIGEM", "CCBCO_TIPOORIGEM", "BCO_CodigoOrigem",
     "AGN_CodigoOrigem", "CCBCO_NumeroOrigem", "CCBCO_TipoOrigem", 1, false},
    {"BCO_CODIGODESTINO", "AGN_CODIGODESTINO", "CCBCO_NUMERODESTINO", "CCBCO_TIPODESTINO",
     "BCO_CodigoDestino", "AGN_CodigoDestino", "CCBCO_NumeroDestino", "CCBCO_TipoDestino", 4, true},
};

// An amount of the movement file or of a row, held as the court's totals are: to the ten-thousandth.
Decimal parcela(const QString &texto)
{
    // A tie goes to the even digit: 0.00005 becomes 0.0000 and 0.00015 becomes 0.0002. Both sides
    // of the December comparison pass through here, so they are held to the same precision.
    return CodigosReceita::valorDe(texto).arredondado(4, Decimal::Arredondamento::MetadeParaPar);
}

} // namespace

// Each result line is one transfer number with its two accounts, date and summed value. Both
// accounts need a row in DESCON, since the joins are inner, and both must meet the contaNaoCaixa
// condition; the entity is tested on the origin account only.
void TRANSFERENCIA_BANCARIA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The twelve columns before the sum are grouped and sorted by position, so a column added
    // there must also extend both number lists. Two lines of one transfer with the same accounts
    // and date, say 100.00 and 50.00, come out as a single 150.00. The month is bound before the
    // entity because the entity condition is appended after it.
    const auto consulta = [&] {
        m.ArqAplic(QStringLiteral("banco"), m.dados().CdsVer);
        // The account numbers are the CONTAC column, fixed text as the driver always names it.
        return FragmentoSQL{
                   QStringLiteral("SELECT A.NTRANSF, ORIG.EMPRESA, ORIG.BANCO AS BCO_CODIGOORIGEM, "
                                  "ORIG.AGENCIA AS AGN_CODIGOORIGEM, ORIG.CONTAC AS CCBCO_NUMEROORIGEM, ") +
                       tipoContaSQL(QStringLiteral("ORIG"), QStringLiteral("CCBCO_TipoORIGEM")) +
                       QStringLiteral("DEST.BANCO AS BCO_CODIGODESTINO, DEST.AGENCIA AS AGN_CODIGODESTINO, "
                                      "DEST.CONTAC AS CCBCO_NumeroDestino, ") +
                       tipoContaSQL(QStringLiteral("DEST"), QStringLiteral("CCBCO_TIPODESTINO")) +
                       QStringLiteral("A.DTLAN AS TBANC_DATA, 'TRANSFERENCIA ENTRE CONTAS ' AS TBANC_MOTIVO, "
                                      "SUM(A.VALOR) AS TBANC_VALOR "
                                      "FROM TRANSFERENCIA A "
                                      "INNER JOIN DESCON DEST ON DEST.CONTA = A.CONTADESTINO "
                                      "INNER JOIN DESCON ORIG ON ORIG.CONTA = A.CONTAORIGEM "
                                      "WHERE ") +
                       contaNaoCaixa(QStringLiteral("DEST")) + QStringLiteral(" AND") +
                       contaNaoCaixa(QStringLiteral("ORIG")) +
                       QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) = ? "
                                      "AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI)"),
                   {c.parametros().numeroMes()}} +
               c.daEntidade(QStringLiteral("ORIG.EMPRESA")) +
               QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12 "
                              "ORDER BY 1,2,3,4,5,6,7,8,9,10,11,12 ");
    };
    m.gerarArquivo(
        {QStringLiteral("TRANSFERENCIA_BANCARIA.XML"), QStringLiteral("Transferencia_Bancaria")}, consulta,
        [&](LinhaArquivo &l) {
            // The row is added first, so that the fields set below have a row to go into.
            l.acrescentar();
            // Both sides fill the same row: the first pass sets the origin fields and the second
            // the destination fields.
            for (const Lado &lado : LADOS) {
                const QString banco = l.coluna(QLatin1String(lado.banco));
                const QString agencia = l.coluna(QLatin1String(lado.agencia));
                const QString numero = l.coluna(QLatin1String(lado.numero));
                const QString conta = naConta(numero);
                // The check gets the values as the query returned them, before contaBancaria
                // converts them. The account text goes into one of two places: for the
                // destination, with a leading space, into the fourth item, and for the origin into
                // the fifth; the other item stays empty.
                verificarBancoAgencia(m, banco, agencia,
                                      {conta,
                                       conta,
                                       {},
                                       lado.agenciaComConta ? QStringLiteral(" ") + conta : QString(),
                                       lado.agenciaComConta ? QString() : conta,
                                       true},
                                      lado.primeiroCodigo, QStringLiteral("Transferência Bancária"));
                // The file takes bank, agency and account from this result and not from the raw
                // columns, so the three written values come from one conversion.
                const CodigosReceita::ContaBancaria cb =
                    CodigosReceita::contaBancaria(banco, agencia, numero, c, m);
                l.definir(QLatin1String(lado.campoBanco), cb.banco);
                l.definir(QLatin1String(lado.campoAgencia), cb.agencia);
                l.definir(QLatin1String(lado.campoNumero), cb.conta);
                l.texto(QLatin1String(lado.campoTipo),
                        MotorGeracao::AchaTipoContaContabil(l.coluna(QLatin1String(lado.tipo))), 1);
            }
            // A date that is not valid is written as empty text instead of being formatted.
            const QDate data = l.consulta().data(l.consulta().atual(), QStringLiteral("TBANC_DATA"));
            l.texto(QStringLiteral("TBANC_Data"), data.isValid() ? TabelaMemoria::textoData(data) : QString(),
                    10);
            // The transfer number itself serves as the sequence number; no counter is kept here.
            l.definir(QStringLiteral("TBANC_NumSequencial"),
                      l.consulta().inteiro(l.consulta().atual(), QStringLiteral("NTRANSF")));
            l.valor(QStringLiteral("TBANC_Valor"), l.coluna(QStringLiteral("TBANC_VALOR")));
            l.texto(QStringLiteral("TBANC_Motivo"), l.coluna(QStringLiteral("TBANC_MOTIVO")), 255);
        });
}

// Amounts are written without a sign: a negative transfer is turned into a positive one of the
// opposite type. December adds a check of the granted and received totals against the accounting
// movement.
void TRANSFERENCIA_FINANCEIRA_RLZD(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const bool codificado = m.politica().textosCodificados;
    const QString assunto = QStringLiteral("Transferência Financeira");
    // December: the ordinary movement of the transfer accounts in the movement file of the load folder,
    // compared at the end with the transfers of the file.
    const bool dezembro = c.parametros().mes() == QLatin1String("12");
    // Two pairs of totals, filled by different functions: the movement pair while the query is
    // built, the realized pair row by row. The functions capture them by reference, so they must
    // outlive the call to gerarArquivo.
    Decimal concedidoMovimento, recebidoMovimento, concedidoRealizado, recebidoRealizado;

    const auto consulta = [&] {
        if (dezembro) {
            // Without the movement file the first pair stays at zero and the run goes on, so the
            // closing comparison also logs each side whose transfers do not add up to zero.
            if (SistemaArquivos::existeArquivo(c.motor().pastaCarga() + MOVIMENTO + QStringLiteral(".XML"))) {
                m.AbreXML(MOVIMENTO);
                const TabelaMemoria &mov = m.dados().CdsVer2;
                for (int i = 0; i < mov.quantidade(); ++i) {
                    // Lines with another TMC_Codigo are left out of both totals.
                    if (mov.texto(i, QStringLiteral("TMC_Codigo")) != QLatin1String("2"))
                        continue;
                    const QString conta = mov.texto(i, QStringLiteral("ECTCE_Codigo"));
                    // The granted account contributes its debits and the received account its
                    // credits; the opposite column of each, and the lines of other accounts, are
                    // ignored.
                    if (conta == QLatin1String("35112000000"))
                        concedidoMovimento += parcela(mov.texto(i, QStringLiteral("MCC_ValorDebito")));
                    else if (conta == QLatin1String("45112000000"))
                        recebidoMovimento += parcela(mov.texto(i, QStringLiteral("MCC_ValorCredito")));
                }
            } else {
                m.Log(QStringLiteral(
                          "Para Dezembro é necessário ter o xml \"MOVIMENTO_CONTA_CONTABIL_TCEMT\" gerado "
                          "para comparar o movimento devedor das Transferencias Financerias Concedidas e "
                          "credor das Transferencias Financeiras Recebidas."),
                      QStringLiteral("Gere o Movimento_conta_contabil_TCEMT"), 0, m.codigo(1, assunto));
            }
        }
        // One CASE branch per month writes the month as fixed two-digit text, which keeps the
        // leading zero: a transfer of March 2024 gives "2024/03". That is seven characters, the
        // length of both the cast and the layout field.
        QString competencia = QStringLiteral("CAST(CASE ");
        for (int mes = 1; mes <= 12; ++mes) {
            const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
            competencia += QStringLiteral("WHEN CAST(EXTRACT(MONTH FROM A.DTLAN) AS INTEGER) = ") + mm +
                           QStringLiteral(" THEN EXTRACT(YEAR FROM A.DTLAN)||'/") + mm + QStringLiteral("' ");
        }
        competencia += QStringLiteral("END AS VARCHAR(7)) AS TRFREAL_COMPETENCIA ");
        // The order follows the question marks inside each part: entity, then month. Both parts
        // take the same list, so the joined query binds entity, month, entity, month.
        const QVariantList parametros{c.parametros().entidade(), c.parametros().numeroMes()};
        // Part 1: granted (the counterpart is the destination C); part 2: received (the counterpart is the
        // origin B). The run's entity is the side the part is seen from.
        const auto parte = [&](int numero, const QString &contraparte, const QString &colunaEntidade) {
            // The type test looks at the destination entity in both parts, whichever side the
            // run's entity is on. The separate NULL test is needed because in SQL NULL <> '8' is
            // not true, and an entity without a type would otherwise be dropped.
            return FragmentoSQL{
                QStringLiteral("SELECT A.ENTIDADEORIGEM, A.ENTIDADEDESTINO, CAST(%1 AS INTEGER) AS "
                               "TTRF_TIPO, A.DTLAN AS TRFREAL_DATA, ")
                        .arg(numero) +
                    contraparte +
                    QStringLiteral(".COD_TCE AS TRFREAL_COD_ENTIDADE, "
                                   "A.TRANSFENTIDADE AS TRFREAL_NUMSEQUENCIAL, A.VALOR AS TRFREAL_VALOR, "
                                   "A.HISTO AS TRFREAL_Finalidade, ") +
                    competencia +
                    QStringLiteral("FROM TRANSFENTIDADE A "
                                   "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.ENTIDADEORIGEM "
                                   "INNER JOIN TABEMPRESA C ON C.EMPRESA = A.ENTIDADEDESTINO "
                                   "WHERE ") +
                    colunaEntidade +
                    QStringLiteral(" = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? "
                                   "AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) "
                                   "AND ((C.TIPO <> '8') OR (C.TIPO IS NULL)) "),
                parametros};
        };
        // The parts differ in TTRF_TIPO, 1 or 2, which tells the row function the side. A transfer
        // whose origin and destination are both the run's entity meets both conditions and yields
        // a row in each part.
        return parte(1, QStringLiteral("C"), QStringLiteral("A.ENTIDADEORIGEM")) +
               QStringLiteral(" UNION ALL ") +
               parte(2, QStringLiteral("B"), QStringLiteral("A.ENTIDADEDESTINO"));
    };
    m.gerarArquivo(
        {QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD.XML"),
         QStringLiteral("Transferencia_Financeira_Rlzd")},
        consulta,
        [&](LinhaArquivo &l) {
            // Kept unchanged for the whole row as the side the query saw; the type that is written
            // may be swapped further down.
            const int tipoConsulta =
                int(l.consulta().inteiro(l.consulta().atual(), QStringLiteral("TTRF_TIPO")));
            const QString entidadeTce = l.coluna(QStringLiteral("TRFREAL_COD_ENTIDADE"));
            // The missing code is logged but the row is still written, with an empty entity code.
            // The message names the counterpart: the destination for a granted transfer, the
            // origin for a received one.
            if (entidadeTce.trimmed().isEmpty())
                m.Log((codificado ? QStringLiteral("Código") : QStringLiteral("Codigo")) +
                          QStringLiteral(" da Entidade(TCE MT) não foi encontrado (Entidade VORN: ") +
                          l.coluna(tipoConsulta == 1 ? QStringLiteral("ENTIDADEDESTINO")
                                                     : QStringLiteral("ENTIDADEORIGEM")) +
                          QLatin1Char(')'),
                      QStringLiteral("Módulo TCE-MT > Configurações > Entidade"), l.registro(),
                      m.codigo(2, assunto));
            // The decimal serves the sign test and the totals; a value that is not negative
            // reaches the file from the column's own text.
            const Decimal valor = CodigosReceita::valorDe(l.coluna(QStringLiteral("TRFREAL_VALOR")));
            QString tipo = QString::number(tipoConsulta);
            QString texto = l.coluna(QStringLiteral("TRFREAL_VALOR"));
            // A granted transfer of -150.00 is written as a received one of 150.00, and the
            // reverse, so the layout type carries the direction and the value stays without a
            // sign.
            if (valor.ehNegativo()) {
                texto = (-valor).paraTextoCurto();
                tipo = tipo == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
            }
            if (dezembro) {
                // By the query's type, before the swap: a negative value counts on the other side.
                const Decimal absoluto = parcela((valor.ehNegativo() ? -valor : valor).paraTextoCurto());
                // True for a positive type 1 or a negative type 2, the rows written as type 1. For
                // -150.00 of type 1 both sides are true, the test fails and 150.00 goes to the
                // received total. Testing the swapped type together with the sign would undo the
                // swap.
                if ((tipoConsulta == 1) != valor.ehNegativo())
                    concedidoRealizado += absoluto;
                else
                    recebidoRealizado += absoluto;
            }
            l.acrescentar();
            l.texto(QStringLiteral("TTRF_Tipo"), tipo, 1);
            l.data(QStringLiteral("TRFREAL_Data"), l.coluna(QStringLiteral("TRFREAL_DATA")));
            l.texto(QStringLiteral("TRFREAL_Cod_Entidade"), entidadeTce, 7);
            // Goes through Ret as text and back to a number, because the layout field is an
            // integer; text that toLongLong cannot read becomes 0.
            l.definir(QStringLiteral("TRFREAL_NumSequencial"),
                      m.Ret(I, l.coluna(QStringLiteral("TRFREAL_NUMSEQUENCIAL")), 0).toLongLong());
            l.texto(QStringLiteral("TRFREAL_Finalidade"), l.coluna(QStringLiteral("TRFREAL_Finalidade")),
                    255);
            l.valor(QStringLiteral("TRFREAL_Valor"), texto);
            l.texto(QStringLiteral("TRFREAL_Competencia"), l.coluna(QStringLiteral("TRFREAL_COMPETENCIA")),
                    7);
        },
        [&](LinhaArquivo &) {
            // The realized totals are complete only once the rows have been handled, so the
            // comparison belongs in this closing function. In other months no totals were gathered
            // and there is nothing to compare.
            if (!dezembro)
                return;
            const QString modulo = codificado ? QStringLiteral("Módulo") : QStringLiteral("Modulo");
            // The comparison is exact and has no tolerance: with both totals held to four places,
            // a difference of 0.0001 is enough to log the error.
            if (concedidoMovimento != concedidoRealizado)
                m.Log(QStringLiteral(
                          "O movimento contábil devedor de transferências financeiras concedidas (tabela "
                          "MOVIMENTO_CONTA_CONTABIL, contas 35112000000) deverá ser igual à soma das "
                          "transferências financeiras realizadas deste XML."),
                      QStringLiteral("Verifique no ") + modulo +
                          QStringLiteral(
                              " Contas se foi concedidas transferencias de valores para outra entidade."),
                      0, m.codigo(3, assunto));
            // Tested apart from the granted side, so one run can log both differences.
            if (recebidoMovimento != recebidoRealizado)
                m.Log(QStringLiteral(
                          "O movimento contábil devedor de transferências financeiras recebida (tabela "
                          "MOVIMENTO_CONTA_CONTABIL, contas 45112000000) deverá ser igual à soma das "
                          "transferências financeiras recebidas deste XML."),
                      QStringLiteral("Verifique no ") + modulo +
                          QStringLiteral(
                              " Contas se foi recebida transferencias de valores de outras entidades."),
                      0, m.codigo(3, assunto));
        });
}

// Declares both layouts and binds both generators. The field names must agree with those the row
// functions set, and each layout name with the one its generator passes to gerarArquivo.
void registrarGeradoresTransferencias(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The lengths match those given in the row function where it states one: 10 for the date, 255
    // for the reason and 1 for each account type.
    dados.definirCampos(
        QStringLiteral("Transferencia_Bancaria"),
        {campoTexto(QStringLiteral("BCO_CodigoOrigem"), 3),
         campoTexto(QStringLiteral("AGN_CodigoOrigem"), 10),
         campoTexto(QStringLiteral("CCBCO_NumeroOrigem"), 16),
         campoTexto(QStringLiteral("CCBCO_TipoOrigem"), 1),
         campoTexto(QStringLiteral("BCO_CodigoDestino"), 3),
         campoTexto(QStringLiteral("AGN_CodigoDestino"), 10),
         campoTexto(QStringLiteral("CCBCO_NumeroDestino"), 16),
         campoTexto(QStringLiteral("CCBCO_TipoDestino"), 1), campoTexto(QStringLiteral("TBANC_Data"), 10),
         campoInteiro(QStringLiteral("TBANC_NumSequencial")), campoTexto(QStringLiteral("TBANC_Valor"), 17),
         campoTexto(QStringLiteral("TBANC_Motivo"), 255)});
    // The value is declared as text, like in the bank layout, while the sequence number is a true
    // integer, which is why its row function converts it.
    dados.definirCampos(QStringLiteral("Transferencia_Financeira_Rlzd"),
                        {campoTexto(QStringLiteral("TTRF_Tipo"), 1),
                         campoTexto(QStringLiteral("TRFREAL_Data"), 10),
                         campoTexto(QStringLiteral("TRFREAL_Cod_Entidade"), 7),
                         campoInteiro(QStringLiteral("TRFREAL_NumSequencial")),
                         campoTexto(QStringLiteral("TRFREAL_Finalidade"), 255),
                         campoTexto(QStringLiteral("TRFREAL_Valor"), 17),
                         campoTexto(QStringLiteral("TRFREAL_Competencia"), 7)});
    // The generators are registered under upper-case names, while the layouts above use mixed
    // case; the two names are separate strings and must be changed separately.
    registro.registrarGerador(QStringLiteral("TRANSFERENCIA_BANCARIA"), TRANSFERENCIA_BANCARIA);
    registro.registrarGerador(QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD"), TRANSFERENCIA_FINANCEIRA_RLZD);
}
