// O período dos registros digitados (mês da carga e exercício) contra as cargas que os enviam: por cadastro,
// período e tipo de carga, a recusa do cadastro (a mensagem da tela) e, para a linha gravada antes da recusa,
// o arquivo que a leva naquela carga ou a advertência que a carga dá por não enviá-la. Só as cargas cuja
// lista de arquivos tem o arquivo do cadastro o geram (a tabela de geradores).
#include "CadastrosControleInterno.h"
#include "CadastrosLRFBancos.h"
#include "CadastrosRPPS.h"
#include "CadastrosRPPSGestao.h"
#include "CadastrosResponsaveis.h"
#include "CadastrosTitulos.h"
#include "ExecutorGerador.h"
#include "GruposGeradores.h"
#include "LinhasTeste.h"
#include "PastasTeste.h"
#include "PeriodosCarga.h"
#include "RegistroGeradores.h"
#include "RegistrosForaDaCarga.h"
#include "RegrasCadastro.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QDate>
#include <QFile>
#include <QTest>

namespace
{

using linhasTeste::Linhas;
using linhasTeste::sql;

// Um cadastro: a descrição da tela, o arquivo, as linhas do caso (o registro 7 da entidade 1, com o ano e o
// mês, ou a data, do período) e a coluna do período.
struct CadastroComPeriodo {
    // A function pointer, so the descriptor is fetched only when a case calls it, not while the
    // table of records is being built.
    const DescricaoCadastro &(*descricao)();
    QString arquivo;
    // The statements run in order and only the last one gets the case's values, so any earlier one
    // must be complete in itself. Where the last one takes both year and month, the year's mark
    // comes first.
    QStringList sql; // os "?" recebem o ano e o mês, ou a data, ou só o exercício
    // The menu path does double duty: the whole of it is the notice's remedy, and the part after
    // the last " > " is the title the notice quotes, as in "18.05 - Relatório de Avaliação". A
    // path whose last part is not that title breaks the expected text.
    QString resolver;
    // The default suits rows inserted with CODIGO 7. The bank, the actuarial result and the
    // amortization plan are inserted without that column and give their own wording; the actuarial
    // one has 2018 fixed in it, which fits because 2018 is the only year for which a case expects
    // that notice.
    QString registro = QStringLiteral("n.º 7"); // como a advertência nomeia a linha
};

// clang-format off
const QHash<QString, CadastroComPeriodo> &cadastros()
{
    // The keys are the names used in the first column of the cases, accents included. The
    // custodian is the entry with two statements: its parent title, number 8, is fixed in January
    // 2017, so that only the custodian's own period varies from case to case.
    static const QHash<QString, CadastroComPeriodo> c{
        {"investimento",
         {descricaoRPPSInvest, "RPPS_INVESTIMENTO.XML",
          {"INSERT INTO TCEMT_INVEST (CODIGO, ENTIDADE, MES, NUM_INVEST, TIPO, CODIF_FUNDO, CODIF_FINAN) "
           "VALUES (7, 1, ?, '00007/2017', 1, 901, 902)"},
          "LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.01 - Investimento"}},
        {"política",
         {descricaoRPPSPol, "RPPS_POLITICA_ANUAL_INVEST.XML",
          {"INSERT INTO TCEMT_RPPS_POL (CODIGO, ENTIDADE, ANO, MES, TIPODOC, DATADOC, NOMEARQ) "
           "VALUES (7, 1, ?, ?, '1', '2017-12-05', 'PAINV_201712_00007.PDF')"},
          "LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.04 - Politica Anual"}},
        {"avaliação",
         {descricaoRPPSAval, "RPPS_REL_AVALIACAO_INVEST.XML",
          {"INSERT INTO TCEMT_RPPS_AVAL (CODIGO, ENTIDADE, ANO, MES, TIPOPER, PERREF, NOMEARQ) "
           "VALUES (7, 1, ?, ?, '2', '1', 'RAINV_201706_00007.PDF')"},
          "LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.05 - Relatório de Avaliação"}},
        {"gestor",
         {descricaoRPPSResp, "RPPS_RESPONSAVEL_INVESTIMENTO.XML",
          {"INSERT INTO TCEMT_RPPS_RESP (CODIGO, PESS_MATRICULA, ENTIDADE, ANO, MES, POSSUICERT, CODIF, "
           "DATAVALCERT, NOMEARQ) VALUES (7, '2002', 1, ?, ?, 'S', 902, '2018-12-31', 'RESPINV_201701_00007.PDF')"},
          "LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.06 - Responsável pela Gestão"}},
        {"reserva",
         {descricaoRPPSReserva, "RPPS_RESERVAS_CONSTITUIDAS.XML",
          {"INSERT INTO TCEMT_RPPS_RESERVA (CODIGO, ENTIDADE, ANO, MES, ANORESERVA, NUMATA, VALORRESERVA, NOMEARQ) "
           "VALUES (7, 1, ?, ?, '2016', '00000000012/2016', 100, 'RESC_201612_00012.PDF')"},
          "LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.07 - Reservas Constituidas"}},
        {"título",
         {descricaoRPPSTitulo, "RPPS_TITULOS_PUBLICOS.XML",
          {"INSERT INTO TCEMT_RPPS_TITULO (CODIGO, ENTIDADE, ANO, MES, NUMTITULO, TIPOTITULO, CODIF) "
           "VALUES (7, 1, ?, ?, '00007/2017', 1, 902)"},
          "LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.01 - Titulos Públicos"}},
        {"custodiante",
         {descricaoRPPSTituloCustodiante, "RPPS_TITULOS_PUBL_CUSTODIANTE.XML",
          {"INSERT INTO TCEMT_RPPS_TITULO (CODIGO, ENTIDADE, ANO, MES, NUMTITULO, TIPOTITULO, CODIF) "
           "VALUES (8, 1, '2017', '01', '00008/2017', 1, 902)",
           "INSERT INTO TCEMT_RPPS_TITULO_CUSTO (CODIGO, CODIGOTITULO, ANO, MES, CODIF, DATAINICIO, NOMEARQ) "
           "VALUES (7, 8, ?, ?, 902, '2017-01-02', 'CUSTO_201701_00007.PDF')"},
          "LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.02 - Custodiante"}},
        {"banco",
         {descricaoBcoNOficial, "BANCO_NAO_OFICIAL.XML",
          {"INSERT INTO TCEMT_BCONOF (MESANO, CODIGO_BANCO, LEI_NUMERO, ANOLEI, EMPRESA) VALUES (?, '756', 812, "
           "'2016', 1)"},
          "LANÇTO MANUAL > 03.00 - Banco não Oficial", "do banco 756"}},
        {"remuneração",
         {descricaoRemResp, "REMUNERACAO_RESPONSAVEL.XML",
          {"INSERT INTO TCEMT_REMRESP (CODIGO, ANO, MES, LEI, DTLEI, EMPRESA, TIPO, DTVIG, VALOR) "
           "VALUES (7, ?, ?, '812', '2016-11-30', 1, '01', '2017-01-01', 15000)"},
          "LANÇTO MANUAL > 11.00 - Responsáveis > 11.02 - Remuneração"}},
        {"sci",
         {descricaoSci, "CONTROLE_INTERNO_SCI.XML",
          {"INSERT INTO TCEMT_SCI (CODIGO, IMPLANTADO, ANO, MES, EMPRESA) VALUES (7, 'NÃO', ?, ?, 1)"},
          "LANÇTO MANUAL > 10.00 - Controle Interno > 10.01 SCI"}},
        {"normas",
         {descricaoCiNormas, "CONTROLE_INTERNO_NORMAS.XML",
          {"INSERT INTO TCEMT_CINORMAS (CODIGO, SADM, ASSUNTO, DATA_CADASTRO, EMPRESA) "
           "VALUES (7, 1, 'ROTINAS', ?, 1)"},
          "LANÇTO MANUAL > 10.00 - Controle Interno > 10.02 Normas"}},
        {"atuarial",
         {descricaoRPPSAtuarial, "RPPS_RESULTADO_ATUARIAL.XML",
          {"INSERT INTO TCEMT_RPPS_RESULTADO_ATUARIAL (EMPRESA, EXERCICIO, VALOREXERCICIO) VALUES (1, ?, -1500)"},
          "LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.12 - Resultado Atuarial", "do exercício 2018"}},
        {"amortização",
         {descricaoRPPSAmort, "RPPS_PLANO_AMORTIZACAO.XML",
          {"INSERT INTO TCEMT_RPPS_PLANO_AMORT (EMPRESA, LEI, DTLEI, FORMA, NOMEARQPDF) "
           "VALUES (1, '00007/2017', ?, 2, 'PLA_201703_00007.PDF')"},
          "LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.13 - Amortização", "da lei 00007/2017"}},
        {"plano",
         {descricaoCiPlano, "CONTROLE_INTERNO_PLANO.XML",
          {"INSERT INTO TCEMT_CIPLANO (CODIGO, SADM, ANO, MES, PERC, EMPRESA) VALUES (7, 1, ?, ?, 10, 1)"},
          "LANÇTO MANUAL > 10.00 - Controle Interno > 10.03 Plano"}},
    };
    return c;
}
// clang-format on

// A carga do caso: "planejamento", "inicial" ou "mensal MM".
void definirCargaDoCaso(ContextoGeracao &c, const QString &carga)
{
    // Whatever is not one of the two names is taken as monthly, and the month is the text after
    // the space: "mensal 03" gives "03", with its zero kept.
    if (carga == u"planejamento")
        definirCarga(c, {.tipo = PecasPlanejamento});
    else if (carga == u"inicial")
        definirCarga(c, {.tipo = CargaInicial});
    else
        definirCarga(c, {.tipo = CargaMensal, .mes = carga.section(QLatin1Char(' '), 1)});
}

// The %1 takes the file's name without ".XML". The same sentence serves as the reason in the
// form's refusal and in the load's notice, so a change of wording has to reach both.
const QString MES_INICIAL_SO_MENSAL = QStringLiteral(
    "O mês 99 é o da CARGA INICIAL, que não envia o arquivo %1: ele vai só na CARGA MENSAL (meses "
    "01 a 12).");
// For files that go in both the initial and the monthly loads; the sentence names the two places
// where the record would be sent, unlike the one for files that go only in the monthly load.
const QString MES_PLANEJAMENTO_INICIAL_E_MENSAL = QStringLiteral(
    "O mês 00 é o das PEÇAS DE PLANEJAMENTO, que não enviam o arquivo %1: ele vai na CARGA INICIAL "
    "(mês 99) e na CARGA MENSAL (meses 01 a 12).");
// A later year is refused by the form and also announced by the load. The 2017 in the text is the
// year the test hands to the form's check.
const QString ANO_2018 =
    QStringLiteral("As cargas deste banco enviam só os registros do exercício 2017: um registro "
                   "do exercício 2018 vai nas cargas do banco do exercício 2018.");
// An earlier year is refused by the form just as a later one is, but the cases that use this text
// expect no notice from the load.
const QString ANO_2016 =
    QStringLiteral("As cargas deste banco enviam só os registros do exercício 2017: um registro "
                   "do exercício 2016 vai nas cargas do banco do exercício 2016.");

class TstPeriodosRegistros : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test pairs this slot with periodos() by the _data suffix and runs the test once for each
    // row it adds; renaming one of them means renaming the other.
    void periodos_data();
    void periodos();
};

void TstPeriodosRegistros::periodos_data()
{
    // The values of each row follow the order of these columns, and the names and types must match
    // what the test fetches.
    QTest::addColumn<QString>("cadastro");
    // A value with no slash, such as "2018", is a bare year, for the actuarial result, whose row
    // has no month.
    QTest::addColumn<QString>("periodo"); // "MM/AAAA", ou a data "DD/MM/AAAA" da norma
    // Only the notice and the file depend on the load. The form's check is given the record and
    // the year but no load, so a period can be accepted and still be absent from the load of the
    // case.
    QTest::addColumn<QString>("carga");
    // The comparison takes the whole message, so the value holds the field's sentence and its
    // carriage return as well as the reason.
    QTest::addColumn<QString>("recusa");  // o motivo da mensagem do cadastro; vazio: aceito
    QTest::addColumn<QString>("destino"); // "arquivo": a linha vai no arquivo; "aviso:" e o motivo da
                                          // advertência; vazio: nem arquivo, nem advertência
    const QString mesInvalido = QStringLiteral("Campo Mês Inválido!\r");
    // The wording with three exclamation marks is the one expected of the internal control records
    // and of the remuneration; the RPPS records use a single mark. The texts are compared exactly,
    // so the two cannot be swapped.
    const QString mesInvalidoAntigo = QStringLiteral("Campo Mês Inválido!!!\r");
    const QString anoInvalido = QStringLiteral("Campo Ano Inválido!\r");
    // clang-format off
    QTest::newRow("investimento 00: planejamento não envia") << "investimento" << "00/2017" << "planejamento" << mesInvalido + MES_PLANEJAMENTO_INICIAL_E_MENSAL.arg("RPPS_INVESTIMENTO") << "aviso:" + MES_PLANEJAMENTO_INICIAL_E_MENSAL.arg("RPPS_INVESTIMENTO");
    QTest::newRow("investimento 99: inicial") << "investimento" << "99/2017" << "inicial" << "" << "arquivo";
    QTest::newRow("investimento 03: março") << "investimento" << "03/2017" << "mensal 03" << "" << "arquivo";
    QTest::newRow("política 00: planejamento não envia") << "política" << "00/2017" << "planejamento" << mesInvalido + MES_PLANEJAMENTO_INICIAL_E_MENSAL.arg("RPPS_POLITICA_ANUAL_INVEST") << "aviso:" + MES_PLANEJAMENTO_INICIAL_E_MENSAL.arg("RPPS_POLITICA_ANUAL_INVEST");
    QTest::newRow("política 99: inicial") << "política" << "99/2017" << "inicial" << "" << "arquivo";
    QTest::newRow("política 12: dezembro") << "política" << "12/2017" << "mensal 12" << "" << "arquivo";
    // Month 12 is valid and is the load's own month, so the year alone causes the refusal and the
    // notice.
    QTest::newRow("política de 2018 em dezembro: só o banco de 2018") << "política" << "12/2018" << "mensal 12" << anoInvalido + ANO_2018 << "aviso:" + ANO_2018;
    QTest::newRow("política de 2018 na inicial") << "política" << "99/2018" << "inicial" << anoInvalido + ANO_2018 << "aviso:" + ANO_2018;
    // Differs from the 2018 case only in the year, and the load must stay silent: the refusal is
    // there, the notice is not.
    QTest::newRow("política de 2016: a carga de 2016 a enviou") << "política" << "12/2016" << "mensal 12" << anoInvalido + ANO_2016 << "";
    QTest::newRow("avaliação 99: inicial não envia") << "avaliação" << "99/2017" << "inicial" << mesInvalido + MES_INICIAL_SO_MENSAL.arg("RPPS_REL_AVALIACAO_INVEST") << "aviso:" + MES_INICIAL_SO_MENSAL.arg("RPPS_REL_AVALIACAO_INVEST");
    // The reason is written out because this is the one case that joins the planning month with a
    // file that goes only in the monthly load; neither shared sentence says that.
    QTest::newRow("avaliação 00: planejamento não envia") << "avaliação" << "00/2017" << "planejamento" << mesInvalido + "O mês 00 é o das PEÇAS DE PLANEJAMENTO, que não enviam o arquivo RPPS_REL_AVALIACAO_INVEST: ele vai só na CARGA MENSAL (meses 01 a 12)." << "aviso:O mês 00 é o das PEÇAS DE PLANEJAMENTO, que não enviam o arquivo RPPS_REL_AVALIACAO_INVEST: ele vai só na CARGA MENSAL (meses 01 a 12).";
    QTest::newRow("avaliação 06: junho") << "avaliação" << "06/2017" << "mensal 06" << "" << "arquivo";
    // A June record is valid and simply belongs to another load, so July must neither carry it nor
    // warn about it. This guards against notices for rows that have their own month.
    QTest::newRow("avaliação 06: não em julho") << "avaliação" << "06/2017" << "mensal 07" << "" << "";
    QTest::newRow("gestor 99: inicial não envia") << "gestor" << "99/2017" << "inicial" << mesInvalido + MES_INICIAL_SO_MENSAL.arg("RPPS_RESPONSAVEL_INVESTIMENTO") << "aviso:" + MES_INICIAL_SO_MENSAL.arg("RPPS_RESPONSAVEL_INVESTIMENTO");
    QTest::newRow("gestor 01: janeiro") << "gestor" << "01/2017" << "mensal 01" << "" << "arquivo";
    QTest::newRow("reserva 99: inicial não envia") << "reserva" << "99/2017" << "inicial" << mesInvalido + MES_INICIAL_SO_MENSAL.arg("RPPS_RESERVAS_CONSTITUIDAS") << "aviso:" + MES_INICIAL_SO_MENSAL.arg("RPPS_RESERVAS_CONSTITUIDAS");
    QTest::newRow("reserva 12: dezembro") << "reserva" << "12/2017" << "mensal 12" << "" << "arquivo";
    QTest::newRow("título 00: planejamento não envia") << "título" << "00/2017" << "planejamento" << mesInvalido + MES_PLANEJAMENTO_INICIAL_E_MENSAL.arg("RPPS_TITULOS_PUBLICOS") << "aviso:" + MES_PLANEJAMENTO_INICIAL_E_MENSAL.arg("RPPS_TITULOS_PUBLICOS");
    QTest::newRow("título 99: inicial") << "título" << "99/2017" << "inicial" << "" << "arquivo";
    QTest::newRow("custodiante 99: inicial não envia") << "custodiante" << "99/2017" << "inicial" << mesInvalido + MES_INICIAL_SO_MENSAL.arg("RPPS_TITULOS_PUBL_CUSTODIANTE") << "aviso:" + MES_INICIAL_SO_MENSAL.arg("RPPS_TITULOS_PUBL_CUSTODIANTE");
    QTest::newRow("custodiante 02: fevereiro") << "custodiante" << "02/2017" << "mensal 02" << "" << "arquivo";
    QTest::newRow("sci 99: inicial não envia") << "sci" << "99/2017" << "inicial" << mesInvalidoAntigo + MES_INICIAL_SO_MENSAL.arg("CONTROLE_INTERNO_SCI") << "aviso:" + MES_INICIAL_SO_MENSAL.arg("CONTROLE_INTERNO_SCI");
    QTest::newRow("sci 04: abril") << "sci" << "04/2017" << "mensal 04" << "" << "arquivo";
    // Month 13 belongs to no load, so the form is the only one to report it: the December load
    // gives no notice and its file must leave the row out.
    QTest::newRow("sci 13: mês de nenhuma carga") << "sci" << "13/2017" << "mensal 12" << mesInvalidoAntigo + "O mês 13 não é o de nenhuma carga: o arquivo CONTROLE_INTERNO_SCI vai só na CARGA MENSAL (meses 01 a 12)." << "";
    // The month is handled as text: "4" is not "04", so the April load does not pick the row up
    // and the form has to refuse it.
    QTest::newRow("sci 4 sem o zero: nenhuma carga") << "sci" << "4/2017" << "mensal 04" << mesInvalidoAntigo + "O mês 4 não é o de nenhuma carga: o arquivo CONTROLE_INTERNO_SCI vai só na CARGA MENSAL (meses 01 a 12)." << "";
    QTest::newRow("sci de 2018 em abril") << "sci" << "04/2018" << "mensal 04" << "Campo Ano Inválido!!!\r" + ANO_2018 << "aviso:" + ANO_2018;
    QTest::newRow("plano 99: inicial não envia") << "plano" << "99/2017" << "inicial" << mesInvalidoAntigo + MES_INICIAL_SO_MENSAL.arg("CONTROLE_INTERNO_PLANO") << "aviso:" + MES_INICIAL_SO_MENSAL.arg("CONTROLE_INTERNO_PLANO");
    QTest::newRow("plano 05: maio") << "plano" << "05/2017" << "mensal 05" << "" << "arquivo";
    // The bank file is the reverse of the investment file: the planning load takes month 00 and
    // the initial load does not take month 99.
    QTest::newRow("banco 00: planejamento") << "banco" << "00/2017" << "planejamento" << "" << "arquivo";
    QTest::newRow("banco 99: inicial não envia") << "banco" << "99/2017" << "inicial" << "Campo Mês/Ano Inválido!!!\rO mês 99 é o da CARGA INICIAL, que não envia o arquivo BANCO_NAO_OFICIAL: ele vai nas PEÇAS DE PLANEJAMENTO (mês 00) e na CARGA MENSAL (meses 01 a 12)." << "aviso:O mês 99 é o da CARGA INICIAL, que não envia o arquivo BANCO_NAO_OFICIAL: ele vai nas PEÇAS DE PLANEJAMENTO (mês 00) e na CARGA MENSAL (meses 01 a 12).";
    QTest::newRow("banco 02: fevereiro") << "banco" << "02/2017" << "mensal 02" << "" << "arquivo";
    // Month and year share one column here, so the year has to be told from the text "02/2018",
    // and the refusal names the joint field.
    QTest::newRow("banco de 2018 em fevereiro") << "banco" << "02/2018" << "mensal 02" << "Campo Mês/Ano Inválido!!!\r" + ANO_2018 << "aviso:" + ANO_2018;
    QTest::newRow("remuneração 99: inicial não envia") << "remuneração" << "99/2017" << "inicial" << mesInvalidoAntigo + MES_INICIAL_SO_MENSAL.arg("REMUNERACAO_RESPONSAVEL") << "aviso:" + MES_INICIAL_SO_MENSAL.arg("REMUNERACAO_RESPONSAVEL");
    QTest::newRow("remuneração 03: março") << "remuneração" << "03/2017" << "mensal 03" << "" << "arquivo";
    QTest::newRow("norma de 01/01: janeiro") << "normas" << "01/01/2017" << "mensal 01" << "" << "arquivo";
    // A norm is placed by its date, with no special month for the initial load: 1 January belongs
    // to January's monthly load, and the initial load passes over it in silence.
    QTest::newRow("norma de 01/01: não na inicial") << "normas" << "01/01/2017" << "inicial" << "" << "";
    // With only a year to go by, the row goes in the monthly load whatever the month; May stands
    // for any of them.
    QTest::newRow("atuarial de 2017: em todo mês") << "atuarial" << "2017" << "mensal 05" << "" << "arquivo";
    QTest::newRow("atuarial de 2018: só o banco de 2018") << "atuarial" << "2018" << "mensal 01" << "Campo Exercício da carga Inválido!\r" + ANO_2018 << "aviso:" + ANO_2018;
    QTest::newRow("atuarial de 2016: a carga de 2016 o enviou") << "atuarial" << "2016" << "mensal 01" << "Campo Exercício da carga Inválido!\r" + ANO_2016 << "";
    QTest::newRow("amortização de março: março") << "amortização" << "15/03/2017" << "mensal 03" << "" << "arquivo";
    // The date places the law in March, so April has nothing to send and nothing to warn about, as
    // with the June evaluation in July.
    QTest::newRow("amortização de março: não em abril") << "amortização" << "15/03/2017" << "mensal 04" << "" << "";
    QTest::newRow("amortização de 2018 em março") << "amortização" << "15/03/2018" << "mensal 03" << "Campo Data da Lei Inválido!\r" + ANO_2018 << "aviso:" + ANO_2018;
    QTest::newRow("amortização de 2016: a carga de 2016 a enviou") << "amortização" << "15/03/2016" << "mensal 03" << "Campo Data da Lei Inválido!\r" + ANO_2016 << "";
    QTest::newRow("norma de 2018 em março") << "normas" << "10/03/2018" << "mensal 03" << "Campo Data Referência Inválido!!!\r" + ANO_2018 << "aviso:" + ANO_2018;
    // clang-format on
}

// Each case goes through the form's check, the stored row, the load's notice and the file, in that
// order. A failed check leaves the function at once, so the later stages of that case do not run,
// while the other cases still do.
void TstPeriodosRegistros::periodos()
{
    QFETCH(QString, cadastro);
    QFETCH(QString, periodo);
    QFETCH(QString, carga);
    QFETCH(QString, recusa);
    QFETCH(QString, destino);
    // The case's name must be a key of the table: a missing one yields an empty entry, whose
    // descriptor pointer is null when it is called just below.
    const CadastroComPeriodo &c = cadastros()[cadastro];
    const DescricaoCadastro &d = c.descricao();
    // The descriptor, not the shape of the text, decides whether the period is a date; the bare
    // year is then recognized by the missing slash.
    const bool porData = !d.periodo.campoData.isEmpty();

    // O cadastro: o período como a tela o mostra, no exercício 2017.
    const bool soAno = !porData && !periodo.contains(QLatin1Char('/')); // só o exercício
    // "12/2018" gives "2018" from its second part; a bare "2018" has no second part and is taken
    // whole.
    const QString ano = soAno ? periodo : periodo.section(QLatin1Char('/'), 1);
    // The keys are the column names the descriptor itself declares, so one table answers for a
    // month, a year, a date or a joint month and year. Names left empty would fall on the same
    // key, the last one winning.
    const QHash<QString, QString> textos{{d.periodo.campoMes, periodo.section(QLatin1Char('/'), 0, 0)},
                                         {d.periodo.campoAno, ano},
                                         {d.periodo.campoData, periodo},
                                         {d.periodo.campoMesAno, periodo}};
    // Stands in for the screen: the check asks for a column by name and gets the text the user
    // would see, or an empty text for a column not listed. The 2017 is the year the record is
    // judged against.
    const auto recusado = periodoRecusado(
        d, [&](const QString &coluna) { return textos.value(coluna); }, 2017);
    // An accepted period compares as an empty text, so an unexpected refusal shows its message in
    // the failure and a missing refusal shows the message that was expected.
    QCOMPARE(recusado ? recusado->mensagem : QString(), recusa.isEmpty() ? QString() : recusa);

    // A linha gravada antes (por outro programa, ou antes de o cadastro recusar o período), sozinha na sua
    // tabela; as pessoas 901 (fundo) e 902 (instituição) em DESFOR.
    ExecutorGerador e;
    // The values must match the marks of the last statement in number and order: a date, a year as
    // a number, a month alone for the investment, the whole "02/2017" for the bank, or else year
    // and then month. The investment row stores no year, which is why its cases are all of 2017.
    QVariantList valores;
    if (porData)
        valores << QDate::fromString(periodo, QStringLiteral("dd/MM/yyyy"));
    else if (soAno)
        valores << ano.toInt();
    else if (cadastro == u"investimento" || cadastro == u"banco")
        valores << (cadastro == u"banco" ? periodo : periodo.section(QLatin1Char('/'), 0, 0));
    else
        valores << periodo.section(QLatin1Char('/'), 1) << periodo.section(QLatin1Char('/'), 0, 0);
    // The two people go in ahead of the record's own rows, which refer to them by these codes.
    Linhas linhas{
        sql(QStringLiteral(
            "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (901, 'FUNDO', '11.111.111/0001-11')")),
        sql(QStringLiteral(
            "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (902, 'BANCO', '22.222.222/0001-22')"))};
    // For the custodian, the first pass inserts title 8 with no values and the second binds, say,
    // '2017' and '99' to the custodian's row.
    for (int i = 0; i < c.sql.size(); ++i)
        linhas << sql(c.sql[i], i + 1 == c.sql.size() ? valores : QVariantList());
    // The list covers the tables of every record in the test, not just the case's own, because the
    // whole log is compared below and a row of another kind could add a notice. Detail tables come
    // before their masters, an order to keep when adding one.
    QVERIFY2(e.pronto() && linhasTeste::gravar(
                               e,
                               {"TCEMT_INVEST_DOC", "TCEMT_INVEST_MOV", "TCEMT_INVEST", "TCEMT_RPPS_POL",
                                "TCEMT_RPPS_AVAL", "TCEMT_RPPS_RESP", "TCEMT_RPPS_RESERVA",
                                "TCEMT_RPPS_TITULO_CUSTO", "TCEMT_RPPS_TITULO_DOC", "TCEMT_RPPS_TITULO_MOV",
                                "TCEMT_RPPS_TITULO", "TCEMT_SCI", "TCEMT_CINORMAS", "TCEMT_CIPLANO",
                                "TCEMT_REMRESP", "TCEMT_BCONOF", "TCEMT_RPPS_RESULTADO_ATUARIAL",
                                "TCEMT_RPPS_PLANO_AMORT_DET", "TCEMT_RPPS_PLANO_AMORT"},
                               linhas),
             qPrintable(e.erro()));
    // QFile::copy does not overwrite, so this also fails if the reference folder already has a
    // file of that name.
    QVERIFY(QFile::copy(aplicFonte("/db/referencia/banco.xml"),
                        e.pastaReferencia() + QStringLiteral("banco.xml")));
    RegistroGeradores registro;
    registrarTodosGeradores(e.dados(), registro);
    // The load must be set before either run: both work on this context, and its load kind also
    // decides below which generator is looked up.
    definirCargaDoCaso(e.contexto(), carga);

    // A advertência da carga, dada antes dos arquivos, qualquer que seja a lista marcada.
    const ResultadoGerador aviso = e.rodar(c.arquivo, avisarRegistrosForaDaCarga);
    // Each log entry is flattened into one text, status, file, row number, description and remedy,
    // so that a single comparison covers all five and a failure shows them together.
    QStringList avisos;
    for (const EntradaLog &l : aviso.log)
        avisos << l.status + QLatin1Char('|') + l.arquivo + QLatin1Char('|') + QString::number(l.registro) +
                      QLatin1Char('|') + l.descricao + QLatin1Char('|') + l.resolver;
    // For the evaluation of month 99 this builds "ADVERTENCIA|RPPS_REL_AVALIACAO_INVEST.XML|1|O
    // registro n.º 7 de "18.05 - Relatório de Avaliação" não é enviado." followed by the reason,
    // which is the destination without the six characters of "aviso:", and by the menu path.
    QStringList esperados;
    if (destino.startsWith(u"aviso:"))
        esperados << QStringLiteral("ADVERTENCIA|") + c.arquivo + QStringLiteral("|1|O registro ") +
                         c.registro + QStringLiteral(" de \"") +
                         c.resolver.section(QStringLiteral(" > "), -1) +
                         QStringLiteral("\" não é enviado. ") + destino.mid(6) + QLatin1Char('|') +
                         c.resolver;
    // The lists are compared whole: a case that goes in the file, or that expects silence, fails
    // on any notice at all.
    QCOMPARE(avisos, esperados);
    // The notice step only logs; it must not leave a file behind.
    QVERIFY(!aviso.gravado);

    // O arquivo, quando a lista de arquivos do tipo de carga o tem.
    const GeradorRegistrado *g = registro.porArquivo(c.arquivo, e.contexto().tipoCarga());
    // Being found is not enough: the generator may be registered for the load and yet have no
    // place in its list of files, which is an item number of zero.
    const bool naLista = g && g->participacao(e.contexto().tipoCarga())->item > 0;
    // The form's rule and the generators' table each know which loads send a file. This ties them
    // together: moving a file to another load in only one of them fails here, even if the messages
    // still match.
    QCOMPARE(naLista, cargasDoArquivoCadastrado(c.arquivo).contains(e.contexto().tipoCarga()));
    // Stays at zero when the load does not list the file, so those cases need no run to show that
    // the row is not sent.
    int linhasNoArquivo = 0;
    if (naLista) {
        // The inserted rows fill only a few columns, and errors about the rest must not keep the
        // file from being written: what is tested is the period.
        alterarOpcoes(e.contexto(), [](OpcoesCarga &o) { o.CheckFazComErros = true; });
        const ResultadoGerador r = e.rodar(c.arquivo, *registro.funcao(g->metodo));
        linhasNoArquivo = r.gravados.quantidade();
    }
    // Exactly one row, since the record is alone in its table. For refused periods in a load that
    // does list the file, such as month 13 in December, the generator has really run and must have
    // left the row out.
    QCOMPARE(linhasNoArquivo, destino == u"arquivo" ? 1 : 0);
}

} // namespace

// Starts the test with a core application, without a graphical one. The moc file is included after
// it because the test class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TstPeriodosRegistros)
#include "tst_periodosregistros.moc"
