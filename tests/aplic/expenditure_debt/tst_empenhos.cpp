// EMPENHO.XML, EMPENHO_SUBFUNCAO.XML, EMPENHO_OBRA_PROJETO.XML e ANULACAO_EMPENHO.XML da carga mensal de
// janeiro de 2017 da entidade 1: as regras de cada campo, as verificações com os textos do log e se o
// arquivo é gravado; o log codificado da remessa sem tela.
#include "Empenhos.h"
#include "ExecutorGerador.h"
#include "FixturaDespesa.h"
#include "Liquidacoes.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

using namespace fixturaDespesa;

// The where-to-fix text that closes the expected log lines of EMPENHO.XML and
// ANULACAO_EMPENHO.XML. avisoLicitacao spells the same text out again, so a change to the menu
// path has to be made in both places.
const QString MENU_EMPENHO = QStringLiteral("Módulo Contas > Despesa > 1 - Empenho");

// Os campos das regras do EMPENHO.XML.
const QStringList CAMPOS_EMPENHO{"UNOR_Codigo",
                                 "EMP_Numero",
                                 "PRAT_Numero",
                                 "EMP_Valor",
                                 "EMP_CompraDiretaProcesso",
                                 "PLIC_Numero",
                                 "MLIC_Codigo",
                                 "EMP_InstrumentoContrato",
                                 "CONV_Numero",
                                 "CONV_NumAditivo",
                                 "EMP_TipoServicoEngenharia",
                                 "EMP_FundamentoCompraDireta"};

// O log do formulário não guarda os brancos finais do texto e do onde-corrigir.
QString avisoLicitacao(const QString &empenho)
{
    // Parts are joined by "|": kind, line, message with the empenho number, and where to fix it.
    // An ADVERTENCIA leaves the file saved, while the cases that expect an ERRO also expect it not
    // to be saved.
    return QStringLiteral(
               "ADVERTENCIA|1|Número da Licitação do Empenho é Obrigatório informar quando "
               "EMP_FundamentoCompraDireta = \"1\" ou EMP_CompraDiretaProcesso = \"S\" (Empenho: ") +
           empenho + QStringLiteral(")|Módulo Contas > Despesa > 1 - Empenho");
}

// A licitação nlicitacao do empenho e o seu processo numlic (CADLIC) com a modalidade e o número do Tribunal.
Linha licitacao(int nlicitacao, int numlic)
{
    // The parameters come in the opposite order of the columns: licitacao(3, 30) stores NLICITACAO
    // 3 and NUMLIC 30. An empenho built with numlic = 3 matches NLICITACAO, and NUMLIC then leads
    // to the CADLIC row.
    return sql(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (?, ?)"),
               {numlic, nlicitacao});
}

Linha cadlic(int numlic, const QString &especie, const QString &numero)
{
    // EMPRESA is fixed at 1, the entity of this load. DATAE is left out, and the cases that use
    // this row still expect its modality to be taken; licitacaoDoNumero_data inserts its own rows
    // because there the date decides.
    return sql(QStringLiteral(
                   "INSERT INTO CADLIC (NUMLIC, EMPRESA, ESPECIETCE, ESPECIETCE_NRO) VALUES (?, 1, ?, ?)"),
               {numlic, especie, numero});
}

// Qt Test runs the private slots as tests and calls the slot with the same name plus _data first
// to fill the table, so both names must stay in step. Each test that runs a generator builds its
// own ExecutorGerador, so no rows or options pass from one test to another.
class TstEmpenhos : public QObject
{
    Q_OBJECT

  private slots:
    void regrasEmpenho_data();
    void regrasEmpenho();
    void empenhoRegistroCompleto();
    void licitacaoDoNumero_data();
    void licitacaoDoNumero();
    void empenhoSemTela();
    void subfuncao_data();
    void subfuncao();
    void obraProjeto_data();
    void obraProjeto();
    void obraDoAno_data();
    void obraDoAno();
    void anulacao_data();
    void anulacao();
    void empenhoObraVetado();
    void layouts_data();
    void layouts();
};

// Each row loads a small set of rows and gives the expected records, log and save result. A record
// shows the fields of CAMPOS_EMPENHO in that order; a null field prints as <nulo>, which differs
// from an empty one.
void TstEmpenhos::regrasEmpenho_data()
{
    // QFETCH looks the columns up by these names, and each row must supply its values in this
    // order and with these exact types, which is why empty lists are written as QStringList{}.
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    const Linha f = ficha({});
    const QString erroFundamento0 =
        QStringLiteral(
            "ERRO|1|Tipo do Fundamento de Compra Direta \"0\" do Empenho não Informado ou esta inválida. "
            "(Empenho: 1)|") +
        MENU_EMPENHO;
    // clang-format off
    QTest::newRow("dispensa: fundamento 2, sem licitação") << "" << Linhas{f, empenho({})} << QStringList{"001|000001/2017|01003|100.00||||3|||<nulo>|2"} << QStringList{} << true;
    // A null LICIT counts as a direct purchase: EMP_CompraDiretaProcesso becomes S, and S requires
    // a number. With no process the number comes out as 00000000000/0000 with modality 08, plus a
    // warning that does not stop the save.
    QTest::newRow("LICIT nulo: fundamento 3, compra direta S, número exigido") << "" << Linhas{f, empenho({.licit = nulo()})} << QStringList{"001|000001/2017|01003|100.00|S|00000000000/0000|08|3|||<nulo>|3"} << QStringList{avisoLicitacao("1")} << true;
    // The same fundamento 3, but reached through the text: EMP_CompraDiretaProcesso is N, so the
    // process 000003/17 is not written, number and modality stay empty and no warning appears.
    QTest::newRow("LICIT com 24: fundamento 3") << "" << Linhas{f, empenho({.licit = "ART. 24", .proclic = "000003/17"})} << QStringList{"001|000001/2017|01003|100.00|N|||3|||<nulo>|3"} << QStringList{} << true;
    // The 3.1 category wins over the text: CONVITE would point to a licitação, yet the result is
    // fundamento 2 with number and modality empty.
    QTest::newRow("pessoal 3.1: fundamento 2, sem licitação") << "" << Linhas{f, empenho({.catec = "3.1.90.11", .elemento = "11", .licit = "MAT / SERV - CONVITE"})} << QStringList{"001|000001/2017|01003|100.00||||3|||<nulo>|2"} << QStringList{} << true;
    // Modality 03 comes from TOMADA together with MAT / SERV; in empenhoRegistroCompleto, OBRA
    // TOMADA gives 04. The missing process yields a zeroed number and the warning, and the file is
    // still saved.
    QTest::newRow("fundamento 1 sem processo: aviso, número zerado com a modalidade") << "" << Linhas{f, empenho({.licit = "MAT / SERV - TOMADA", .tipoFundmt = "1"})} << QStringList{"001|000001/2017|01003|100.00||00000000000/0000|03|3|||<nulo>|1"} << QStringList{avisoLicitacao("1")} << true;
    // Fundamento 0 still fills the number as fundamento 1 does: 000012/17 is padded to eleven
    // digits and a four-digit year, 00000000012/2017. The record is produced even though the error
    // keeps the file from being saved.
    QTest::newRow("fundamento 0: erro, gravado 0, número como o 1") << "" << Linhas{f, empenho({.licit = "MAT / SERV - TOMADA", .tipoFundmt = "0", .proclic = "000012/17"})} << QStringList{"001|000001/2017|01003|100.00||00000000012/2017|03|3|||<nulo>|0"} << QStringList{erroFundamento0} << false;
    // PREGAO is written without the accent here and with it in the next case; both spellings must
    // be recognised, and the second word decides between 13 and 12.
    QTest::newRow("pregão eletrônico sem modalidade do Tribunal: 13") << "" << Linhas{f, empenho({.licit = "PREGAO ELETRONICO", .proclic = "000005/17"})} << QStringList{"001|000001/2017|01003|100.00||00000000005/2017|13|3|||<nulo>|1"} << QStringList{} << true;
    QTest::newRow("pregão presencial com acento: 12") << "" << Linhas{f, empenho({.licit = "PREGÃO PRESENCIAL", .proclic = "000005/17"})} << QStringList{"001|000001/2017|01003|100.00||00000000005/2017|12|3|||<nulo>|1"} << QStringList{} << true;
    // The process 000005/17 is filled in on purpose: with fundamento 2 neither the number nor a
    // modality may appear.
    QTest::newRow("outro não aplicável: fundamento 2") << "" << Linhas{f, empenho({.licit = "OUTRO NÃO APLICAVEL", .proclic = "000005/17"})} << QStringList{"001|000001/2017|01003|100.00||||3|||<nulo>|2"} << QStringList{} << true;
    QTest::newRow("outro texto: modalidade 08") << "" << Linhas{f, empenho({.licit = "CHAMADA PUBLICA", .proclic = "000007/17"})} << QStringList{"001|000001/2017|01003|100.00||00000000007/2017|08|3|||<nulo>|1"} << QStringList{} << true;
    // The path is NLICITACAO 3, NUMLIC 30, ESPECIETCE 10. That modality replaces the 04 that the
    // text OBRA TOMADA gives by itself, but the number still comes from the process, 7/2017, and
    // not from the 77 in CADLIC.
    QTest::newRow("modalidade do Tribunal pela licitação") << "" << Linhas{f, licitacao(3, 30), cadlic(30, "10", "77"), empenho({.licit = "OBRA TOMADA", .proclic = "000007/17", .numlic = 3})} << QStringList{"001|000001/2017|01003|100.00||00000000007/2017|10|3|||<nulo>|1"} << QStringList{} << true;
    // With TCEMT_NUMLIC at M the number is the 77 of CADLIC and the year is the 18 of numlicmod,
    // giving 00000000077/2018. Neither the 0004 nor the process 000007/17 is used.
    QTest::newRow("número pela modalidade (TCEMT_NUMLIC M)") << "" << Linhas{f, sql("UPDATE CADCLI SET TCEMT_NUMLIC = 'M'"), licitacao(3, 30), cadlic(30, "10", "77"), empenho({.licit = "OBRA TOMADA", .proclic = "000007/17", .numlic = 3, .numlicmod = "0004/18"})} << QStringList{"001|000001/2017|01003|100.00||00000000077/2018|10|3|||<nulo>|1"} << QStringList{} << true;
    // Two blanks count as an empty history. The record is still in the result; only the save is
    // refused.
    QTest::newRow("histórico vazio: erro") << "" << Linhas{f, empenho({.produ = "  "})} << QStringList{"001|000001/2017|01003|100.00||||3|||<nulo>|2"} << QStringList{"ERRO|1|Histórico do Empenho não Informado (Empenho: 1)|" + MENU_EMPENHO} << false;
    // Only the GL rows of the same number are summed, 100 + 50 = 150.00. The OR row shares number
    // and date with the second GL row and must remain a record of its own with 7.00.
    QTest::newRow("global: um registro com a soma do mês") << "global" << Linhas{f, empenho({.pkemp = 1, .tpem = "GL"}), empenho({.pkemp = 2, .data = "2017-01-12", .tpem = "GL", .valor = "50"}), empenho({.pkemp = 3, .data = "2017-01-12", .tpem = "OR", .valor = "7"})} << QStringList{"001|000001/2017|01003|150.00||||3|||<nulo>|2", "001|000001/2017|01003|7.00||||3|||<nulo>|2"} << QStringList{} << true;
    QTest::newRow("sem global: cada linha com o seu valor") << "" << Linhas{f, empenho({.pkemp = 1, .tpem = "GL"}), empenho({.pkemp = 2, .data = "2017-01-12", .tpem = "GL", .valor = "50"})} << QStringList{"001|000001/2017|01003|100.00||||3|||<nulo>|2", "001|000001/2017|01003|50.00||||3|||<nulo>|2"} << QStringList{} << true;
    // With these options the zero goes in after the significant part: the unit becomes 010, and
    // project 12345 becomes 10234, with a zero after the first digit and the last digit cut to
    // keep five. The next case has the same rows without the options and expects 001 and 12345.
    QTest::newRow("zero à direita na unidade e no projeto") << "unidade,projeto" << Linhas{ficha({.projativ = "12345"}), empenho({})} << QStringList{"010|000001/2017|10234|100.00||||3|||<nulo>|2"} << QStringList{} << true;
    QTest::newRow("zero à esquerda na unidade e no projeto") << "" << Linhas{ficha({.projativ = "12345"}), empenho({})} << QStringList{"001|000001/2017|12345|100.00||||3|||<nulo>|2"} << QStringList{} << true;
    // Three conditions are told apart: 39.05 on a work of type 03 gives 2, element 33 gives null
    // even with a work, and 51.91 gives null because it has no work.
    QTest::newRow("engenharia: 39.05 com obra 03, 33 com obra, 51 sem obra") << "" << Linhas{f, obra("1", "03"), empenho({.pkemp = 1, .nempg = 1, .elemento = "39", .desdobro = "05", .codobra = "1"}), empenho({.pkemp = 2, .nempg = 2, .elemento = "33", .codobra = "1"}), empenho({.pkemp = 3, .nempg = 3, .elemento = "51", .desdobro = "91"})} << QStringList{"001|000001/2017|01003|100.00||||3|||2|2", "001|000002/2017|01003|100.00||||3|||<nulo>|2", "001|000003/2017|01003|100.00||||3|||<nulo>|2"} << QStringList{} << true;
    // A contract changes EMP_InstrumentoContrato from 3 to 1. The convênio number takes the year
    // of CADCONV, 7/2016, and the aditivo comes out as zero with that same year.
    QTest::newRow("contrato e convênio") << "" << Linhas{f, sql("INSERT INTO CONTRATOS (CODIGO, ANO) VALUES (12, 2016)"), sql("INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO) VALUES (7, '7', 2016)"), empenho({.contrato = 12, .convenio = 7})} << QStringList{"001|000001/2017|01003|100.00||||1|00000000007/2016|00000000000/2016|<nulo>|2"} << QStringList{} << true;
    // Each empenho breaks one rule, so a filter that stops working shows up as an extra record.
    // With no records, no file is saved and the log stays empty.
    QTest::newRow("fora: extra, anulação, RD, valor zero, outro mês, outro ano, outra entidade") << "" << Linhas{f, ficha({.ficha = 2, .extra = "S"}), ficha({.ficha = 3, .empresa = 2}), empenho({.pkemp = 1, .ficha = 2}), empenho({.pkemp = 2, .tpem = "AN"}), empenho({.pkemp = 3, .tpem = "RD"}), empenho({.pkemp = 4, .valor = "0"}), empenho({.pkemp = 5, .data = "2017-02-01"}), empenho({.pkemp = 6, .data = "2016-01-10"}), empenho({.pkemp = 7, .ficha = 3})} << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstEmpenhos::regrasEmpenho()
{
    QFETCH(QString, opcoes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    // The executor must be ready before anything else is built on it, and its own error text is
    // shown when it is not. The Geradores object stays in scope until the run is over.
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    aplicarOpcoes(e.contexto(), opcoes);

    const ResultadoGerador r = e.rodar(QStringLiteral("EMPENHO.XML"), EMPENHO);
    // The lists are compared without sorting, so the order of the records in EMPENHO.XML is part
    // of what is checked.
    QCOMPARE(projetar(r.registros, CAMPOS_EMPENHO), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Checked apart from the records because the two can differ: an error leaves the records in
    // the result but gravado false.
    QCOMPARE(r.gravado, gravado);
}

// Todos os campos de um empenho de obra por tomada de preços, com fonte, assistência social, concurso e
// tipo de despesa do RPPS.
void TstEmpenhos::empenhoRegistroCompleto()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, {ficha({}), obra("1", "01"),
                          empenho({.tpem = "ES",
                                   .valor = "1234.565",
                                   .codif = 2,
                                   .catec = "3.3.90.39",
                                   .elemento = "39",
                                   .desdobro = "16",
                                   .produ = "REFORMA",
                                   .licit = "OBRA TOMADA",
                                   .proclic = "000012/17",
                                   .codobra = "1",
                                   .assistTipo = "2",
                                   .concTipo = "3X",
                                   .rpps = 45})}),
             qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("EMPENHO.XML"), EMPENHO);
    // The values follow the field order given in layouts_data. The value 1234.565 is rounded to
    // 1234.57, concTipo 3X keeps only the 3, and a work of type 01 under 39.16 gives engineering
    // type 1. The two string pieces are one literal, split in the middle of the CG_Identificacao
    // value.
    QCOMPARE(TextosGerador::linhas(r.registros),
             QStringList{
                 "03|001|000001/2017|10|301|0010|01003|3|3|90|39|16|2|10/01/2017|1|1234.57|REFORMA||111.444."
                 "777-35|00000000012/2017|04|3||3|||45|1|1|1|0|01|000001"});
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
}

// Um empenho é um registro, por mais processos que o número da sua licitação tenha (um de cada ano): a
// modalidade e o número do Tribunal do processo aberto por último até a data do empenho.
void TstEmpenhos::licitacaoDoNumero_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros"); // EMP_Numero|PLIC_Numero|MLIC_Codigo
    QTest::addColumn<QString>("total");         // a soma de EMP_Valor

    // O processo numlic do número 3 aberto em abertura, com a modalidade do Tribunal.
    const auto processo = [](int numlic, const QString &abertura, const QString &especie) {
        // Calling this twice with different numlic values puts two NUMLIC under the same
        // NLICITACAO 3, which is what could make one empenho come out twice.
        return Linhas{
            licitacao(3, numlic),
            sql(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE, ESPECIETCE) VALUES (?, 1, ?, ?)"),
                {numlic, abertura, especie})};
    };
    const Linha doNumero3 = empenho({.licit = "OBRA TOMADA", .proclic = "000007/17", .numlic = 3});
    // clang-format off
    QTest::newRow("um processo do número") << (Linhas{ficha({}), doNumero3} + processo(30, "2016-05-02", "10")) << QStringList{"000001/2017|00000000007/2017|10"} << "100.00";
    // The empenho is dated 2017-01-10, so both processes were open by then and the later one, of
    // 2017-01-05, gives modality 05. The total of 100.00 would be 200.00 if the empenho were
    // repeated for each process.
    QTest::newRow("um processo de 2016 e um de 2017: uma vez, o de 2017") << (Linhas{ficha({}), doNumero3} + processo(30, "2016-05-02", "10") + processo(31, "2017-01-05", "05")) << QStringList{"000001/2017|00000000007/2017|05"} << "100.00";
    // The 2017 process opens on 2017-01-11, one day after the empenho, so it does not count and
    // the 2016 one gives modality 10.
    QTest::newRow("o de 2017 aberto depois do empenho: o de 2016") << (Linhas{ficha({}), doNumero3} + processo(30, "2016-05-02", "10") + processo(31, "2017-01-11", "05")) << QStringList{"000001/2017|00000000007/2017|10"} << "100.00";
    // clang-format on
}

void TstEmpenhos::licitacaoDoNumero()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QString, total);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("EMPENHO.XML"), EMPENHO);
    QCOMPARE(projetar(r.registros, {"EMP_Numero", "PLIC_Numero", "MLIC_Codigo"}), registros);
    // No line may occur twice; together with the total below, this catches an empenho multiplied
    // by its processes whether or not the copies are identical.
    QCOMPARE(TextosGerador::repetidas(TextosGerador::linhas(r.registros)), QStringList());
    QCOMPARE(TextosGerador::total(r.registros, QStringLiteral("EMP_Valor")), total);
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
}

// Sem tela: os avisos e erros saem com o código e o assunto; o onde-corrigir do número da licitação sem o
// espaço final.
void TstEmpenhos::empenhoSemTela()
{
    // The policy without a screen changes the effect of errors: the same kinds of error that block
    // the file in regrasEmpenho are only recorded here, and the file is saved.
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // Three conditions at once: empty history, null LICIT and fundamento 0. Only two errors are
    // expected, because an explicit 0 keeps the null LICIT from being treated as a direct purchase
    // that requires a number.
    QVERIFY2(preparar(e, {ficha({}), empenho({.produ = "", .licit = nulo(), .tipoFundmt = "0"})}),
             qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("EMPENHO.XML"), EMPENHO);
    QVERIFY(r.gravado);
    QCOMPARE(projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha", "problema", "solucao"}),
             (QStringList{
                 "EMPENHO.00001|Histórico do Empenho|E|1|Histórico do Empenho não Informado (Empenho: 1)|" +
                     MENU_EMPENHO,
                 "EMPENHO.00002|Tipo do Fundamento|E|1|Tipo do Fundamento de Compra Direta \"0\" do Empenho "
                 "não Informado ou esta inválida. (Empenho: 1)|" +
                     MENU_EMPENHO}));
    // Starts a second run on the same executor and generators. The rows are prepared again, and
    // the check that follows expects one log row only, so nothing of the first run may remain in
    // the table.
    e.novaExecucao();
    QVERIFY2(preparar(e, {ficha({}), empenho({.licit = nulo()})}), qPrintable(e.erro()));
    e.rodar(QStringLiteral("EMPENHO.XML"), EMPENHO);
    // The type is A for a warning and E for an error. The where-to-fix text is compared exactly,
    // so a trailing blank would fail here.
    QCOMPARE(projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "solucao"}),
             QStringList{"EMPENHO.00003|Número da Licitação|A|" + MENU_EMPENHO});
}

void TstEmpenhos::subfuncao_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // The five fichas cover the choice of EMPS_Tipo: 366 with EF gives 1, 366 with EI gives 2, 367
    // with EI gives 3, and 367 with the default type gives 2. Ficha 4 is extra and still goes out,
    // unlike in EMPENHO.XML; ficha 5 keeps another subfunção and must be left out.
    const Linhas fichas{ficha({.ficha = 1, .subfuncao = "366", .tipo = "EF"}),
                        ficha({.ficha = 2, .subfuncao = "367", .tipo = "EI"}),
                        ficha({.ficha = 3, .subfuncao = "366", .tipo = "EI"}),
                        ficha({.ficha = 4, .subfuncao = "367", .extra = "S"}), ficha({.ficha = 5})};
    // clang-format off
    QTest::newRow("tipos por subfunção e tipo da ficha") << (fichas + Linhas{empenho({.pkemp = 1, .ficha = 1}), empenho({.pkemp = 2, .nempg = 2, .ficha = 2}), empenho({.pkemp = 3, .nempg = 3, .ficha = 3}), empenho({.pkemp = 4, .nempg = 4, .ficha = 4})}) << QStringList{"03|001|000001/2017|1|100.00", "03|001|000002/2017|3|100.00", "03|001|000003/2017|2|100.00", "03|001|000004/2017|2|100.00"};
    // The first two rows share empenho number 1. Only the RD of -20 is kept, with its sign; if the
    // AN of -10 were let in, it would appear as a further record or in the value. EMPENHO.XML, by
    // contrast, leaves RD out.
    QTest::newRow("anulação fora; valor negativo e RD dentro; outra subfunção fora") << (fichas + Linhas{empenho({.pkemp = 1, .ficha = 1, .tpem = "AN", .valor = "-10"}), empenho({.pkemp = 2, .ficha = 1, .tpem = "RD", .valor = "-20"}), empenho({.pkemp = 3, .ficha = 5})}) << QStringList{"03|001|000001/2017|1|-20.00"};
    QTest::newRow("outro mês: nada") << (fichas + Linhas{empenho({.ficha = 1, .data = "2017-02-10"})}) << QStringList{};
    // clang-format on
}

void TstEmpenhos::subfuncao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("EMPENHO_SUBFUNCAO.XML"), EMPENHO_SUBFUNCAO);
    QStringList obtidos = TextosGerador::linhas(r.registros);
    // The order of the records is not part of this test, so they are sorted before the comparison;
    // the expected lists must therefore be written in sorted order.
    obtidos.sort();
    QCOMPARE(obtidos, registros);
    QVERIFY(r.log.isEmpty());
    // The file is saved exactly when the case expects at least one record.
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstEmpenhos::obraProjeto_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // Work 1 has type 03 and gives EMPOP_Tipo 2, work 2 has type 01 and gives 1, and work 3 has no
    // type, so its empenho is left out, as is one without a work. The annulment on work 2 remains
    // in this file.
    const Linhas obras{ficha({}), obra("1", "03"), obra("2", "01"), obra("3", nulo())};
    // clang-format off
    QTest::newRow("tipo 03 é 2, os outros 1; anulação dentro; obra sem tipo fora") << (obras + Linhas{empenho({.pkemp = 1, .codobra = "1"}), empenho({.pkemp = 2, .nempg = 2, .tpem = "AN", .valor = "-5", .codobra = "2"}), empenho({.pkemp = 3, .nempg = 3, .codobra = "3"}), empenho({.pkemp = 4, .nempg = 4})}) << QStringList{"1|03|001|000002/2017|GEO-2", "2|03|001|000001/2017|GEO-1"};
    QTest::newRow("outro mês: nada") << (obras + Linhas{empenho({.data = "2017-03-01", .codobra = "1"})}) << QStringList{};
    // clang-format on
}

void TstEmpenhos::obraProjeto()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("EMPENHO_OBRA_PROJETO.XML"), EMPENHO_OBRA_PROJETO);
    QStringList obtidos = TextosGerador::linhas(r.registros);
    // The type is the first field, so after sorting empenho 2, of type 1, comes before empenho 1,
    // of type 2. Expected lists must follow that order.
    obtidos.sort();
    QCOMPARE(obtidos, registros);
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

// As obras são numeradas por ano (CADOBRA: NUMERO e ANO) e o empenho só guarda o número: cada empenho leva
// uma obra, a do ano do empenho, senão a do último ano anterior, senão a do primeiro ano seguinte, e sai uma
// vez em EMPENHO.XML, em ITEM_LIQUIDACAO_EMPENHO.XML e em EMPENHO_OBRA_PROJETO.XML.
void TstEmpenhos::obraDoAno_data()
{
    QTest::addColumn<Linhas>("linhas");
    // The two files code the same work type differently, hence two columns: 01 gives 1 and 1, 03
    // gives 2 and 3, and 05 gives 1 and 5 for empenho and item.
    QTest::addColumn<QString>("tipoEmpenho");
    QTest::addColumn<QString>("tipoItem");
    QTest::addColumn<QStringList>("obras");

    // O empenho 1 de 2017, de serviço de engenharia (39.05) na obra 1, liquidado por inteiro.
    const Linhas empenhoDaObra{ficha({}), empenho({.elemento = "39", .desdobro = "05", .codobra = "1"}),
                               liquidacao({})};
    // clang-format off
    QTest::newRow("obra 1 de 2016 e de 2017: a do ano do empenho") << (empenhoDaObra + Linhas{obra("1", "03", "2016"), obra("1", "01")}) << "1" << "1" << QStringList{"1|03|001|000001/2017|GEO-1"};
    // No work exists for 2017, so the closest earlier year wins: 2016, with type 03. The 2015 work
    // has type 01, so a wrong choice would change all three expected results.
    QTest::newRow("obra 1 de 2015 e de 2016: a do último ano anterior") << (empenhoDaObra + Linhas{obra("1", "01", "2015"), obra("1", "03", "2016")}) << "2" << "3" << QStringList{"2|03|001|000001/2017|GEO-1-2016"};
    // The 2019 work is inserted before the 2018 one, so taking the first row found would fail. The
    // nearest following year, 2018, must win, with its type 05.
    QTest::newRow("obra 1 de 2018 e de 2019: a do primeiro ano seguinte") << (empenhoDaObra + Linhas{obra("1", "03", "2019"), obra("1", "05", "2018")}) << "1" << "5" << QStringList{"1|03|001|000001/2017|GEO-1-2018"};
    // Years on both sides have type 01 and only 2017 has 03, so the exact year must win over its
    // neighbours. Work 2 checks that the number is matched as well as the year.
    QTest::newRow("obra 1 de 2016, 2017 e 2018 e a obra 2 de 2017: a 1 de 2017") << (empenhoDaObra + Linhas{obra("1", "01", "2016"), obra("1", "03"), obra("1", "01", "2018"), obra("2", "01")}) << "2" << "3" << QStringList{"2|03|001|000001/2017|GEO-1"};
    // clang-format on
}

void TstEmpenhos::obraDoAno()
{
    QFETCH(Linhas, linhas);
    QFETCH(QString, tipoEmpenho);
    QFETCH(QString, tipoItem);
    QFETCH(QStringList, obras);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));

    const ResultadoGerador empenhos = e.rodar(QStringLiteral("EMPENHO.XML"), EMPENHO);
    QCOMPARE(projetar(empenhos.registros, {"EMP_Numero", "EMP_TipoServicoEngenharia"}),
             QStringList{"000001/2017|" + tipoEmpenho});
    // The empenho is worth 100.00. If it were joined to two works of the same number it would add
    // up to 200.00, even when the projected fields look right.
    QCOMPARE(total(empenhos.registros, QStringLiteral("EMP_Valor")), QStringLiteral("100.00"));
    QCOMPARE(repetidos(empenhos.registros), QStringList{});
    QVERIFY(empenhos.log.isEmpty());

    // The three generators run one after another on the same executor and the same rows, which
    // shows that they all choose the same work.
    const ResultadoGerador itens =
        e.rodar(QStringLiteral("ITEM_LIQUIDACAO_EMPENHO.XML"), ITEM_LIQUIDACAO_EMPENHO);
    QCOMPARE(projetar(itens.registros, {"EMP_Numero", "ILIQ_TipoServicoEngenharia"}),
             QStringList{"000001/2017|" + tipoItem});
    QCOMPARE(total(itens.registros, QStringLiteral("ILIQ_Valor")), QStringLiteral("100.00"));
    QCOMPARE(repetidos(itens.registros), QStringList{});
    QVERIFY(itens.log.isEmpty());

    const ResultadoGerador projetos =
        e.rodar(QStringLiteral("EMPENHO_OBRA_PROJETO.XML"), EMPENHO_OBRA_PROJETO);
    QCOMPARE(TextosGerador::linhas(projetos.registros), obras);
    QCOMPARE(repetidos(projetos.registros), QStringList{});
    QVERIFY(projetos.gravado);
}

void TstEmpenhos::anulacao_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // Empenho 5 is from 2016, because an annulment in January may refer to an earlier year, and
    // empenho 6 is an RD, whose annulments must not go out. The first case expects 000009/2016 as
    // the note number: the 9 is the pkemp of the annulment and the year is that of the annulled
    // empenho, although the date is 15/01/2017. The value -30.5 goes out positive, as 30.50.
    const Linhas base{ficha({}), ficha({.ficha = 2, .extra = "S"}),
                      empenho({.pkemp = 1, .nempg = 5, .data = "2016-12-20"}),
                      empenho({.pkemp = 2, .nempg = 6, .tpem = "RD"})};
    // clang-format off
    QTest::newRow("anulação do empenho do ano anterior") << (base + Linhas{empenho({.pkemp = 9, .nempg = 5, .data = "2017-01-15", .tpem = "AN", .valor = "-30.5", .produ = "DEVOLUÇÃO", .pkempa = 1})}) << QStringList{"03|001|000005/2016|000009/2016|15/01/2017|30.50|DEVOLUÇÃO|5|"} << QStringList{} << true;
    // DA is accepted as an annulment just like AN. The message names the annulled empenho by its
    // full number, 000005/2016, where the messages of EMPENHO.XML use the bare number.
    QTest::newRow("histórico vazio: erro, registro feito") << (base + Linhas{empenho({.pkemp = 9, .nempg = 5, .data = "2017-01-15", .tpem = "DA", .valor = "-1", .produ = nulo(), .pkempa = 1})}) << QStringList{"03|001|000005/2016|000009/2016|15/01/2017|1.00||5|"} << QStringList{"ERRO|1|Histórico do Empenho de Anulação não pode ser vazio (Empenho: 000005/2016)|" + MENU_EMPENHO} << false;
    // One reason for exclusion per row: 9 points to the RD, 10 is on the extra ficha, 11 falls in
    // February and 12 has no pkempa to lead to an annulled empenho.
    QTest::newRow("fora: de RD, extra, outro mês, sem empenho anulado") << (base + Linhas{empenho({.pkemp = 9, .tpem = "AN", .valor = "-1", .pkempa = 2}), empenho({.pkemp = 10, .ficha = 2, .tpem = "AN", .valor = "-1", .pkempa = 1}), empenho({.pkemp = 11, .data = "2017-02-01", .tpem = "AN", .valor = "-1", .pkempa = 1}), empenho({.pkemp = 12, .tpem = "AN", .valor = "-1"})}) << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstEmpenhos::anulacao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("ANULACAO_EMPENHO.XML"), ANULACAO_EMPENHO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

void TstEmpenhos::empenhoObraVetado()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // CkReg is switched on before the run, and the generator must still end without saving a file
    // and without writing to the log.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = true; });
    const ResultadoGerador r = e.rodar(QStringLiteral("EMPENHO_OBRA.XML"), EMPENHO_OBRA);
    QVERIFY(!r.gravado);
    QVERIFY(r.log.isEmpty());
}

void TstEmpenhos::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Empenho") << "Empenho" << QStringList{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "FN_Codigo:S:2", "SFN_Codigo:S:3", "PRG_Codigo:S:4", "PRAT_Numero:S:5", "CTEC_Codigo:S:1", "NDESP_Codigo:S:1", "MDAP_Codigo:S:2", "ELDE_Codigo:S:2", "SELDE_Codigo:S:2", "EMP_BenefAssistenciaSocial:S:1", "EMP_Data:S:10", "EMP_Tipo:S:1", "EMP_Valor:S:17", "EMP_Descricao:S:255", "EMP_CompraDiretaProcesso:S:1", "CG_Identificacao:S:20", "PLIC_Numero:S:16", "MLIC_Codigo:S:2", "EMP_InstrumentoContrato:I:0", "CONC_Numero:S:16", "CONC_Tipo:I:0", "CONV_Numero:S:16", "CONV_NumAditivo:S:16", "EMP_TipoDespesaRPPS:I:0", "EMP_TipoServicoEngenharia:I:0", "EMP_FundamentoCompraDireta:I:0", "DRIDS_Codigo:S:1", "DRGRP_Codigo:S:1", "DRESP_Codigo:S:2", "DESTREC_CODIGO:S:6"};
    QTest::newRow("Empenho_SubFuncao") << "Empenho_SubFuncao" << QStringList{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "EMPS_Tipo:S:1", "EMPS_Valor:S:17"};
    // EMPOP_Tipo comes before the organ code here, unlike in the other three layouts.
    QTest::newRow("Empenho_Obra_projeto") << "Empenho_Obra_projeto" << QStringList{"EMPOP_Tipo:I:0", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "EMPOP_Codigo:S:20"};
    QTest::newRow("Anulacao_Empenho") << "Anulacao_Empenho" << QStringList{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "ANUL_NumNotaAnulacao:S:11", "ANUL_Data:S:10", "ANUL_Valor:S:17", "ANUL_Motivo:S:120", "ANUL_CodigoMotivo:I:0", "ANUL_NumProcessoTCE:S:14"};
    // clang-format on
}

void TstEmpenhos::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    // The layouts are checked without an executor or any loaded rows; registering the generators
    // on a data module is enough. The module is declared before the registry and is therefore
    // destroyed after it.
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresDespesaDivida(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
}

} // namespace

// Generates a main with a QCoreApplication, so the tests run without a graphical environment. The
// moc include below is needed because the class with Q_OBJECT is defined in this source and not in
// a header.
QTEST_GUILESS_MAIN(TstEmpenhos)
#include "tst_empenhos.moc"
