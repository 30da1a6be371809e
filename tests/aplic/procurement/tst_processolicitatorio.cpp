// Os arquivos do processo licitatório da carga de envio imediato de 31/01/2017 da entidade 1: o processo
// (um por número e modalidade, com o órgão gerenciador da ata), a dotação, a situação, a abertura ou
// retificação (valor estimado, comissão, parecer, lote) e o órgão demandante; os layouts.
#include "ComissaoLicitacao.h"
#include "ExecutorGerador.h"
#include "FixturaLicitacao.h"
#include "ProcessoLicitatorio.h"
#include "TextosGerador.h"

#include <QTest>

#include <functional>

using namespace fixturaLicitacao;

namespace
{

using Gerador = std::function<void(ContextoGeracao &)>;

// Number and year fill the 16 characters that the layouts give PLIC_Numero: eleven digits, a slash
// and four for the year. Being a QString, it also lets the situation rows append plain literals
// with +.
const QString CHAVE = QStringLiteral("00000000012/2017");
const QString ARQUIVO_ABERTURA = QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC.XML");

// O registro de abertura padrão, com os campos trocados pelos pares dados (campo → valor).
QString registroAbertura(const QList<std::pair<int, QString>> &trocas = {})
{
    // Seventeen fields in the order of the PROC_LICIT_ABERTURA_RETIFIC.XML layout, so index 3 is
    // the situation, 5 the proposal deadline, 9 the estimated value, 13 the commission and 16 the
    // session date. The mark <nulo> stands for a null field and differs from an empty one; the
    // deadline rows below rely on that difference.
    QStringList c =
        QStringLiteral("00000000012/2017|12|10/01/2017|1|1|25/01/2017|N|CARLOS ALBERTO|0000012345|25.00|"
                       "0.00|MATERIAL DE EXPEDIENTE|<nulo>|00000000007/2017|2|1|26/01/2017")
            .split(QLatin1Char('|'));
    // An index must lie between 0 and 16, since QList does not grow on access. If an index is
    // repeated, the last pair wins.
    for (const auto &[i, v] : trocas)
        c[i] = v;
    return c.join(QLatin1Char('|'));
}

// Roda os pais (sem olhar o seu log) e o gerador; compara registros, log e gravação.
void conferirProcesso(const Linhas &linhas, const QList<std::pair<QString, Gerador>> &pais,
                      const QString &arquivo, const Gerador &gerador, const QStringList &registros,
                      const QStringList &log, const std::function<void(ContextoGeracao &)> &opcoes = {})
{
    // A new executor per call keeps data, options and log of one row out of the next.
    ExecutorGerador e;
    // On failure the QVERIFY2 and QCOMPARE macros return from this helper alone, not from the test
    // slot. The slots call it as their last statement, so nothing runs on after a failed check.
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // A named local, so that it lives until the generators have run; a temporary would be
    // destroyed at the end of this statement.
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // An empty std::function is false here, and calling it would throw. The options go in before
    // the parents run, so parents and child see the same settings.
    if (opcoes)
        opcoes(e.contexto());
    // The parents run in list order on the same executor and their results are dropped. Only what
    // the last run returns is compared.
    for (const auto &[pai, g] : pais)
        e.rodar(pai, g);
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Taken from the expected log, which the comparison above has already shown to equal the real
    // one. The anchor makes only entries that begin with ERRO count, so another kind of entry does
    // not block the file.
    const bool erro = !log.filter(QRegularExpression(QStringLiteral("^ERRO"))).isEmpty();
    // The file must be written exactly when there is a record and no error. A row that expects one
    // record and one ERRO therefore also demands that nothing was written.
    QCOMPARE(r.gravado, !registros.isEmpty() && !erro);
}

// Shared by the dotação and situação tests, whose records carry the process number and modality.
// The abertura test needs the commission as well and builds its own list.
const QList<std::pair<QString, Gerador>> PAIS_PROCESSO{
    {QStringLiteral("PROCESSO_LICITATORIO.XML"), PROCESSO_LICITATORIO}};

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row,
// reading the columns by name through QFETCH. The slots without such a partner run once. A new
// column must be added in the _data slot and fetched under the same name and type.
class TstProcessoLicitatorio : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void processo_data();
    void processo();
    void dotacao_data();
    void dotacao();
    void situacao_data();
    void situacao();
    void abertura_data();
    void abertura();
    void orgaoDemandante_data();
    void orgaoDemandante();
    void codificadoSemTela();
};

void TstProcessoLicitatorio::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Held directly instead of through Geradores, because the last loop has to ask it which
    // methods are bound.
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    const QList<std::pair<const char *, QStringList>> layouts{
        {"PROCESSO_LICITATORIO.XML",
         {"MLIC_Codigo:S:2", "PLIC_Numero:S:16", "CG_Identificacao:S:20", "PLIC_MODALIDADE:S:2",
          "PLIC_NUMATA:S:16", "PLIC_NUMLICITACAO:S:16", "PLIC_NUMPMIMPI:S:16"}},
        {"PROCESSO_LICITATORIO_DOTACAO.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "DOT_CodigoResumido:S:51"}},
        {"PROCESSO_LICITATORIO_SITUACAO.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "PLIC_Situacao:I:0", "PLIC_DataSituacao:S:10",
          "PLIC_DataAdjudicacao:S:10", "PLIC_DataJulgamentoProposta:S:10"}},
        {"PROC_LICIT_ABERTURA_RETIFIC.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "PLIC_Data:S:10", "PLIC_Situacao:I:0", "PLIC_Tipo:S:1",
          "PLIC_DataLimEntrProposta:S:10", "PLIC_RegistroPreco:S:1", "PLIC_NomeRespJuridico:S:50",
          "PLIC_NumOAB:S:10", "PLIC_ValorEstimado:S:17", "PLIC_ValorCustoCopia:S:17", "PLIC_Objeto:S:255",
          "PLIC_Motivo:S:120", "CMPLIC_NumPortaria:S:16", "PLIC_LoteItem:S:1", "PLIC_ParaMicroEmpresa:I:0",
          "PLIC_DataAberturaSessaoPublica:S:10"}},
        {"PROC_LICIT_ORGAO_DEMANDANTE.XML", {"ORG_CODIGO:S:2", "MLIC_Codigo:S:2", "PLIC_Numero:S:16"}},
        {"PROCESSO_LICITATORIO_DOCUMENTO.XML",
         {"MLIC_Codigo:S:2", "PLIC_DataSituacao:S:10", "PLIC_Numero:S:16", "PLIC_Situacao:I:0",
          "PLICDOC_TipoDocumento:I:0", "PLICDOC_NumeroDocumento:S:20", "PLICDOC_NomeArqPDF:S:24",
          "PLICDOC_NOMEARQRTF:S:24", "PLICDOC_VeicComunicacao:S:255"}},
        {"COMISSAO_PROC_LICIT.XML",
         {"CMPLIC_NumPortaria:S:16", "CMPLIC_DataPortaria:S:10", "CMPLIC_NomeArqPDF:S:23"}},
        {"MEMBRO_COMISSAO_PROC_LICIT.XML",
         {"CMPLIC_NumPortaria:S:16", "MCMPLIC_Tipo:S:1", "MCMPLIC_NumSequencial:I:0", "MCMPLIC_Funcao:S:1",
          "CG_Identificacao:S:20"}},
        {"CONVIDADO_PROC_LICIT.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "CG_Identificacao:S:20", "CVLIC_DataRecConvite:S:10",
          "CVLIC_NomeArqPDF:S:22"}},
        {"PUBLICACAO_PROC_LICIT.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "PPLIC_Data:S:10", "PPLIC_Tipo:I:0",
          "PPLIC_VeicComunicacao:S:255", "PPLIC_NomeArqPDF:S:20"}},
    };
    // The first mismatch ends the slot, so the layouts after it and the method check below are not
    // reached in that run.
    for (const auto &[arquivo, campos] : layouts) {
        QCOMPARE(descreverLayout(e.dados(), QString::fromLatin1(arquivo)), campos);
        QCOMPARE(colunasSemCorte(e.dados(), QString::fromLatin1(arquivo)), QStringList());
    }
    // The ten file names above without .XML. The name is also the failure message, which tells
    // which method was left unbound.
    for (const char *metodo :
         {"PROCESSO_LICITATORIO", "PROCESSO_LICITATORIO_DOTACAO", "PROCESSO_LICITATORIO_SITUACAO",
          "PROC_LICIT_ABERTURA_RETIFIC", "PROC_LICIT_ORGAO_DEMANDANTE", "PROCESSO_LICITATORIO_DOCUMENTO",
          "COMISSAO_PROC_LICIT", "MEMBRO_COMISSAO_PROC_LICIT", "CONVIDADO_PROC_LICIT",
          "PUBLICACAO_PROC_LICIT"})
        QVERIFY2(registro.vinculado(QString::fromLatin1(metodo)), metodo);
}

// There is no log column: processo() passes an empty list, so each row also demands that nothing
// is logged.
void TstProcessoLicitatorio::processo_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // Modality, number, an empty managing body and four nulls. The third field is empty text and
    // not null even when no ata is involved.
    const QString padrao = QStringLiteral("12|00000000012/2017||<nulo>|<nulo>|<nulo>|<nulo>");
    // Puts the numbering in manual mode. The three manual rows below fix the precedence:
    // especietceNro 7 beats numpro 45, numpro 45 is used when it stands alone, and with neither
    // the number is eleven zeros.
    const Linha manual = sql(QStringLiteral("UPDATE CADCLI SET TCEMT_NUMLIC = 'M'"));
    // clang-format off
    QTest::newRow("pregão presencial") << Linhas{licitacao({})} << QStringList{padrao};
    // The second bid has another numlic but the same process number, so modality alone separates
    // the two records.
    QTest::newRow("mesmo número em duas modalidades: dois processos") << Linhas{licitacao({}), licitacao({.numlic = 2, .especietce = "13"})} << QStringList{padrao, "13|00000000012/2017||<nulo>|<nulo>|<nulo>|<nulo>"};
    // Number and modality together form the key; a second bid with the same pair adds no record
    // and no log entry.
    QTest::newRow("mesmo número e modalidade: o primeiro") << Linhas{licitacao({}), licitacao({.numlic = 2})} << QStringList{padrao};
    // With no modality code, the words of the bid type decide: OBRA TOMADA gives 04.
    QTest::newRow("modalidade pelo texto") << Linhas{licitacao({.licit = "OBRA TOMADA", .especietce = nulo()})} << QStringList{"04|00000000012/2017||<nulo>|<nulo>|<nulo>|<nulo>"};
    // The values are padded with zeros to their column: 5 becomes 05, 12/2017 becomes
    // 00000000012/2017, and PP 3/17 gets nine zeros before its seven characters to reach 16. The
    // nroCarona given here must not appear, so the last field stays null.
    QTest::newRow("adesão a ata (17): órgão gerenciador") << Linhas{licitacao({.especietce = "17", .carona = 300, .especieCarona = "5", .ataCarona = "12/2017", .proclicCarona = "PP 3/17", .nroCarona = "9"})} << QStringList{"17|00000000012/2017|33.444.555/0001-81|05|00000000012/2017|000000000PP 3/17|<nulo>"};
    // The reverse of the adhesion row: especieCarona is ignored and nroCarona 45 is padded to
    // sixteen digits.
    QTest::newRow("modalidade 31: só o número PMI/MPI") << Linhas{licitacao({.especietce = "31", .especieCarona = "5", .nroCarona = "45"})} << QStringList{"31|00000000012/2017||<nulo>|<nulo>|<nulo>|0000000000000045"};
    QTest::newRow("número manual vazio: onze zeros") << Linhas{manual, licitacao({})} << QStringList{"12|00000000000/2017||<nulo>|<nulo>|<nulo>|<nulo>"};
    QTest::newRow("número manual pelo NUMPRO") << Linhas{manual, licitacao({.numpro = 45})} << QStringList{"12|00000000045/2017||<nulo>|<nulo>|<nulo>|<nulo>"};
    QTest::newRow("número manual pela espécie") << Linhas{manual, licitacao({.especietceNro = "7", .numpro = 45})} << QStringList{"12|00000000007/2017||<nulo>|<nulo>|<nulo>|<nulo>"};
    // Each bid misses one condition, the first the entity and the second the sending date, so
    // neither filter can hide a failure of the other. With no records, the file must not be
    // written either.
    QTest::newRow("outra entidade e outra data: fora") << Linhas{licitacao({.empresa = 2}), licitacao({.numlic = 2, .envio = "2017-01-30"})} << QStringList{};
    // clang-format on
}

void TstProcessoLicitatorio::processo()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    // This file is itself the parent of others here, so it runs with no parents.
    conferirProcesso(linhas, {}, QStringLiteral("PROCESSO_LICITATORIO.XML"), PROCESSO_LICITATORIO, registros,
                     {});
}

void TstProcessoLicitatorio::dotacao_data()
{
    QTest::addColumn<Linhas>("linhas");
    // Words that dotacao() looks for to switch on options; an empty text changes none.
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    const Linhas base = Linhas{licitacao({}), item({})};
    // The text varies only with number and modality, so both incomplete rows share it although
    // different parts of their code are missing.
    const QString incompleta = QStringLiteral(
        "ERRO|1|Dotação do processo licitatório precisa ser preenchido por completo.|Licitação: "
        "'00000000012/2017' - Modalidade: '12'. Verifique a Ficha (Compras > Processo de Compra > "
        "Classif. Fichas) em que o item da licitação esta vinculado e analise as dotações que é "
        "composta por ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
        "MODALIDADE, ELEMENTO, DESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO e FONRO");
    // clang-format off
    QTest::newRow("dotação completa") << (base + orcamento(1)) << "" << QStringList{"00000000012/2017|12|03.001.12.366.0010.01003.3.3.90.39.01.0.1.02.000100"} << QStringList{};
    // Against the row above, unit 001 becomes 010, project 01003 becomes 10003 and the desdobro 01
    // becomes 00. Both codes have 51 characters, the full width of DOT_CodigoResumido.
    QTest::newRow("zeros à direita e orçamento por modalidade") << (base + orcamento(1)) << "unidade projeto modalidade" << QStringList{"00000000012/2017|12|03.010.12.366.0010.10003.3.3.90.39.00.0.1.02.000100"} << QStringList{};
    // Missing parts stay empty between their dots, while a few positions still show fixed text
    // such as 00000 and 01. The record is generated, but the ERRO makes conferirProcesso expect
    // that the file is not written.
    QTest::newRow("item sem ficha: erro, registro gravado") << (base + orcamento(1, nulo())) << "" << QStringList{"00000000012/2017|12|.0....00000.....01....000000"} << QStringList{incompleta};
    // Here the ficha exists with only its organ and unit, so 03.001 is filled in and the rest
    // looks as it does without a ficha. A partly filled code raises the same error as an empty
    // one.
    QTest::newRow("ficha sem funcional nem fonte: incompleta") << (base + Linhas{sql("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE) VALUES (900, 1, '03', '01')")} + orcamento(1, 900)) << "" << QStringList{"00000000012/2017|12|03.001....00000.....01....000000"} << QStringList{incompleta};
    QTest::newRow("leilão (07): sem registro") << (Linhas{licitacao({.especietce = "07"}), item({})} + orcamento(1)) << "" << QStringList{} << QStringList{};
    // The item has no ficha, which is an error under modality 12. Under 20 it must pass in
    // silence, so the completeness error must not be raised for this modality.
    QTest::newRow("credenciamento (20): sem registro nem erro") << (Linhas{licitacao({.especietce = "20"}), item({})} + orcamento(1, nulo())) << "" << QStringList{} << QStringList{};
    // clang-format on
}

void TstProcessoLicitatorio::dotacao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QString, opcoes);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    conferirProcesso(linhas, PAIS_PROCESSO, QStringLiteral("PROCESSO_LICITATORIO_DOTACAO.XML"),
                     PROCESSO_LICITATORIO_DOTACAO, registros, log, [opcoes](ContextoGeracao &c) {
                         // A plain substring test is enough because none of the three words occurs
                         // inside another; a new word must keep to that.
                         if (opcoes.contains(QStringLiteral("unidade")))
                             alterarOpcoes(
                                 c, [&](OpcoesCarga &o) { o.CkZeroADireitaNaUnidade = QStringLiteral("S"); });
                         if (opcoes.contains(QStringLiteral("projeto")))
                             alterarOpcoes(c, [&](OpcoesCarga &o) {
                                 o.CkZeroADireitaNoProjetoAtividade = QStringLiteral("S");
                             });
                         if (opcoes.contains(QStringLiteral("modalidade")))
                             alterarOpcoes(c, [&](OpcoesCarga &o) {
                                 o.CkOrcamentoPorModalidadeDeAplicacao = QStringLiteral("S");
                             });
                     });
}

void TstProcessoLicitatorio::situacao_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The third argument is the situation a document takes from its model. Model 104 has none,
    // which the rows use for documents that must be passed over.
    const Linhas modelos{modelo(101, 2, "1"), modelo(102, 5, "5"), modelo(103, 4, "3"),
                         modelo(104, 1, nulo())};
    // The opening document, published on 10/01. That date shows up as the situation date whenever
    // a later document has no publication of its own.
    const Linhas aviso = Linhas{documento({})} + publicacao(1, 1, QStringLiteral("2017-01-10"), 1);
    // The adjudication document, both dated and published on 30/01, so base ends in situation 5
    // with that date.
    const Linhas adjudicacao = Linhas{documento({.codigo = 2, .modelo = 102, .data = "2017-01-30"})} +
                               publicacao(2, 1, QStringLiteral("2017-01-30"), 2);
    const Linhas base = modelos + aviso + adjudicacao;
    const QString julgamento =
        QStringLiteral("ERRO|1|Data do Julgamento da Proposta não pode ser vazio|Entre no "
                       "Módulo Compras > Menu Licitações > Fases da Licitações e altere a "
                       "licitação: 000012");
    // clang-format off
    QTest::newRow("adjudicada (5): data da adjudicação") << (Linhas{licitacao({})} + base) << QStringList{CHAVE + "|12|5|30/01/2017|27/01/2017|26/01/2017"} << QStringList{};
    // In situation 5 a missing adjudication date becomes 00/00/0000 and logs nothing. In situation
    // 3 the field is left empty instead.
    QTest::newRow("adjudicada sem data: 00/00/0000") << (Linhas{licitacao({.dtadj = nulo()})} + base) << QStringList{CHAVE + "|12|5|30/01/2017|00/00/0000|26/01/2017"} << QStringList{};
    // Document 5 has no publication, so the situation comes from it and the date from the notice
    // of 10/01.
    QTest::newRow("retificação da adjudicação (6): data da adjudicação") << (Linhas{licitacao({}), modelo(105, 6, "6"), documento({.codigo = 5, .modelo = 105, .data = "2017-01-30"})} + modelos + aviso) << QStringList{CHAVE + "|12|6|10/01/2017|27/01/2017|26/01/2017"} << QStringList{};
    QTest::newRow("retificação da adjudicação (6) sem data: 00/00/0000") << (Linhas{licitacao({.dtadj = nulo()}), modelo(105, 6, "6"), documento({.codigo = 5, .modelo = 105, .data = "2017-01-30"})} + modelos + aviso) << QStringList{CHAVE + "|12|6|10/01/2017|00/00/0000|26/01/2017"} << QStringList{};
    QTest::newRow("situação 3 sem data de adjudicação: vazia") << (Linhas{licitacao({.dtadj = nulo()}), documento({.codigo = 3, .modelo = 103, .data = "2017-01-29"})} + modelos + aviso) << QStringList{CHAVE + "|12|3|10/01/2017||26/01/2017"} << QStringList{};
    // The bid does have an adjudication date, 27/01, yet situation 3 must not show it.
    QTest::newRow("situação 3: sem data de adjudicação") << (Linhas{licitacao({}), documento({.codigo = 3, .modelo = 103, .data = "2017-01-29"})} + modelos + aviso) << QStringList{CHAVE + "|12|3|10/01/2017||26/01/2017"} << QStringList{};
    // Situation 1 belongs to the opening file, so a process that has gone no further gives no
    // record here.
    QTest::newRow("última situação é a abertura: fora") << (Linhas{licitacao({})} + modelos + aviso) << QStringList{} << QStringList{};
    QTest::newRow("sem documento com situação: fora") << Linhas{licitacao({}), modelo(104, 1, nulo()), documento({.modelo = 104})} << QStringList{} << QStringList{};
    // Document 4 is the newest, of 31/01, but its model has no situation. The choice falls back to
    // the adjudication of 30/01 instead of dropping the process.
    QTest::newRow("documento mais novo sem situação não conta") << (Linhas{licitacao({}), documento({.codigo = 4, .modelo = 104, .data = "2017-01-31"})} + base) << QStringList{CHAVE + "|12|5|30/01/2017|27/01/2017|26/01/2017"} << QStringList{};
    // Situation and date can come from different documents: 5 from the newest one, 10/01 from the
    // earlier one that was published. The newer document's own date, 30/01, is not used.
    QTest::newRow("mais novo sem publicação: data do anterior publicado") << (Linhas{licitacao({}), documento({.codigo = 2, .modelo = 102, .data = "2017-01-30"})} + modelos + aviso) << QStringList{CHAVE + "|12|5|10/01/2017|27/01/2017|26/01/2017"} << QStringList{};
    // dtenc supplies the judgment date, 26/01 by default; dtreal takes its place when dtenc is
    // null.
    QTest::newRow("julgamento pela realização") << (Linhas{licitacao({.dtenc = nulo(), .dtreal = "2017-01-24"})} + base) << QStringList{CHAVE + "|12|5|30/01/2017|27/01/2017|24/01/2017"} << QStringList{};
    QTest::newRow("sem data de julgamento: erro, 00/00/0000") << (Linhas{licitacao({.dtenc = nulo()})} + base) << QStringList{CHAVE + "|12|5|30/01/2017|27/01/2017|00/00/0000"} << QStringList{julgamento};
    QTest::newRow("convite (01) sem data de julgamento: 00/00/0000") << (Linhas{licitacao({.especietce = "01", .dtenc = nulo()})} + base) << QStringList{"00000000012/2017|01|5|30/01/2017|27/01/2017|00/00/0000"} << QStringList{julgamento};
    // No judgment date is required for 08, so the same null dtenc gives an empty field and no
    // error.
    QTest::newRow("dispensa (08): sem julgamento") << (Linhas{licitacao({.especietce = "08", .dtenc = nulo()})} + base) << QStringList{"00000000012/2017|08|5|30/01/2017|27/01/2017|"} << QStringList{};
    // Modality 17 turns situation 5 into 12 and leaves the judgment date empty, even though the
    // bid has one.
    QTest::newRow("adesão (17): situação 12") << (Linhas{licitacao({.especietce = "17"})} + base) << QStringList{"00000000012/2017|17|12|30/01/2017|27/01/2017|"} << QStringList{};
    // clang-format on
}

void TstProcessoLicitatorio::situacao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    conferirProcesso(linhas, PAIS_PROCESSO, QStringLiteral("PROCESSO_LICITATORIO_SITUACAO.XML"),
                     PROCESSO_LICITATORIO_SITUACAO, registros, log);
}

void TstProcessoLicitatorio::abertura_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Commission 1 linked to bid 1. Its number 007 is padded to eleven digits and followed by the
    // year, giving 00000000007/2017.
    const Linhas comissao7{comissao(1, QStringLiteral("007"), QStringLiteral("2017-01-02")),
                           licitComiss(1, 1)};
    // Model 103 stands for situation 5 here, not for 3 as in situacao_data. It serves as a
    // situation that this file does not accept.
    const Linhas documentos{modelo(101, 2, "1"), modelo(102, 2, "2"), modelo(103, 5, "5"), documento({})};
    // The opinion belongs to session 1 and passes both tests that later rows break one at a time:
    // F in the fourth argument and O in the fifth. The registration MT-12345 loses its prefix and
    // is padded to 0000012345.
    const Linhas sessoes{
        sessao(1, 1, QStringLiteral("2017-01-26")),
        parecer(1, 1, 1, QStringLiteral("F"), QStringLiteral("O"), QStringLiteral("MT-12345"))};
    // The rows add their UPDATE and DELETE after base because they change lines that base inserts;
    // placed before it, they would find nothing to change.
    const Linhas base =
        Linhas{parametroCompras("1"), licitacao({}), item({})} + comissao7 + documentos + sessoes;
    const QString limite =
        QStringLiteral("ERRO|1|Data de Limite das Propostas não pode ser vazio|Entre no Módulo "
                       "Compras > Menu Licitação > Abrir licitação por Solicitação. Licitação: "
                       "00000000012/2017");
    // The log entry for a commission that the parent file does not have. The value is what a bid
    // without a commission produces: eleven zeros and a slash, with no year.
    const QString semComissao = semPai(1, ARQUIVO_ABERTURA, QStringLiteral("COMISSAO_PROC_LICIT"),
                                       QStringLiteral("CMPLIC_NumPortaria"), QStringLiteral("00000000000/"));
    // Lets one item number be inserted twice, so it must come before the duplicate item. That row
    // adds 2 × 10, 3 × 20 and 1 × 0.3336 to get 80.3336, written as 80.33; multiplying summed
    // quantities by summed prices would give 150.33.
    const Linha semPK = sql(QStringLiteral("ALTER TABLE CADPROLIC DROP CONSTRAINT PK_CADPROLIC"));
    // clang-format off
    QTest::newRow("aberta, agrupada por itens") << base << QStringList{registroAbertura()} << QStringList{};
    // Document 1 is deleted after document 2 is added, so the retification stands alone.
    QTest::newRow("retificação (2)") << (base + Linhas{documento({.codigo = 2, .modelo = 102}), sql("DELETE FROM DOCUMENTOS_RTF WHERE CODIGO = 1")}) << QStringList{registroAbertura({{3, "2"}})} << QStringList{};
    // Document 1 is turned into the retification and document 2 is the opening. The result is 2,
    // so the lower document wins and not the lower situation.
    QTest::newRow("abertura e retificação: a do primeiro documento (ID_DOC)") << (base + Linhas{sql("UPDATE DOCUMENTOS_RTF SET TIPO = 102"), documento({.codigo = 2})}) << QStringList{registroAbertura({{3, "2"}})} << QStringList{};
    // Situation 5 is not taken over: the field becomes 0, the second message shows an empty
    // current situation, and the record is still generated.
    QTest::newRow("sem abertura nem retificação: dois erros") << (base + Linhas{sql("UPDATE DOCUMENTOS_RTF SET TIPO = 103")}) << QStringList{registroAbertura({{3, "0"}})} << QStringList{"ERRO|1|Situação da Licitação Nº.: \"000012\" não Informado e é necessário.|Complete informação em Lcto Manual > Documentos > Parametrização", "ERRO|1|Tipo de Situação inválida para este XML. (Valido somente Situações: 1-Abertura e 2-Retificação) Situação Atual: \"\"|Entre no Módulo Compras > Menu Licitação > Abrir licitação > Botão Fases > Publicações > Verifique as datas das publicações. Licitação: 00000000012/2017"};
    QTest::newRow("dispensa (08): tipo 0, motivo, sem prazo nem registro de preço") << (base + Linhas{sql("UPDATE CADLIC SET ESPECIETCE = '08'")}) << QStringList{registroAbertura({{1, "08"}, {4, "0"}, {5, "<nulo>"}, {6, "<nulo>"}, {12, "MATERIAL DE EXPEDIENTE"}})} << QStringList{};
    QTest::newRow("sem prazo das propostas: erro, vazio") << (base + Linhas{sql("UPDATE CADLIC SET DTENV = NULL")}) << QStringList{registroAbertura({{5, ""}})} << QStringList{limite};
    // The deadline is null for this modality in any case, yet a missing DTENV still logs the
    // error. Compare the row for 08, where the date exists and the log stays empty.
    QTest::newRow("dispensa sem prazo: erro também") << (base + Linhas{sql("UPDATE CADLIC SET DTENV = NULL, ESPECIETCE = '09'")}) << QStringList{registroAbertura({{1, "09"}, {4, "0"}, {5, "<nulo>"}, {6, "<nulo>"}, {12, "MATERIAL DE EXPEDIENTE"}})} << QStringList{limite};
    QTest::newRow("técnica e preço") << (base + Linhas{sql("UPDATE CADLIC SET DISCR7 = 'Tecnica e Preco'")}) << QStringList{registroAbertura({{4, "3"}})} << QStringList{};
    // One record per linked commission, alike except for field 13.
    QTest::newRow("duas comissões: dois registros") << (base + Linhas{comissao(2, "12", "2017-01-03"), licitComiss(1, 2)}) << QStringList{registroAbertura(), registroAbertura({{13, "00000000012/2017"}})} << QStringList{};
    QTest::newRow("sem comissão: onze zeros e aviso") << (Linhas{parametroCompras("1"), licitacao({}), item({})} + documentos + sessoes) << QStringList{registroAbertura({{13, "00000000000/"}})} << QStringList{semComissao};
    QTest::newRow("parecer T não conta") << (Linhas{parametroCompras("1"), licitacao({}), item({})} + comissao7 + documentos + Linhas{sessao(1, 1, "2017-01-26"), parecer(1, 1, 1, "T", "O", "MT-1")}) << QStringList{registroAbertura({{7, "<nulo>"}, {8, "<nulo>"}})} << QStringList{};
    QTest::newRow("responsável que não é advogado") << (Linhas{parametroCompras("1"), licitacao({}), item({})} + comissao7 + documentos + Linhas{sessao(1, 1, "2017-01-26"), parecer(1, 1, 1, "F", "C", "123")}) << QStringList{registroAbertura({{7, "<nulo>"}, {8, "<nulo>"}})} << QStringList{};
    // The opinion hangs on session 1, so once session 2 is the last one, name and registration
    // become null while the opening date moves to 28/01.
    QTest::newRow("parecer de sessão anterior não conta; abertura pela última sessão") << (base + Linhas{sessao(1, 2, "2017-01-28")}) << QStringList{registroAbertura({{7, "<nulo>"}, {8, "<nulo>"}, {16, "28/01/2017"}})} << QStringList{};
    QTest::newRow("sem sessão: abertura pela data do edital") << (Linhas{parametroCompras("1"), licitacao({}), item({})} + comissao7 + documentos) << QStringList{registroAbertura({{7, "<nulo>"}, {8, "<nulo>"}, {16, "10/01/2017"}})} << QStringList{};
    // The default item total of 25.00 plus 10.5 and 100 gives 135.50, across two different values
    // of itemAg.
    QTest::newRow("agrupada: soma do total do item agrupado") << (base + Linhas{item({.item = 2, .itemAg = 1, .total = "10.5"}), item({.item = 3, .itemAg = 2, .total = "100"})}) << QStringList{registroAbertura({{9, "135.50"}})} << QStringList{};
    // Por item: a soma de quantidade × preço de cada linha do item, não a soma das quantidades vezes a dos preços.
    QTest::newRow("por item: item com duas linhas") << (Linhas{semPK} + base + Linhas{sql("UPDATE PARAMCOPRAS SET AGRUPACAO = '2'"), sql("DELETE FROM CADPROLIC"), item({.quantidade = "2", .unitario = "10"}), item({.quantidade = "3", .unitario = "20"}), item({.item = 2, .quantidade = "1", .unitario = "0.3336"})}) << QStringList{registroAbertura({{9, "80.33"}})} << QStringList{};
    QTest::newRow("por lote") << (base + Linhas{sql("UPDATE CADPROLIC SET LOTELIC = '1'")}) << QStringList{registroAbertura({{14, "1"}})} << QStringList{};
    QTest::newRow("licitação encerrada (8): fora") << (base + Linhas{sql("UPDATE CADLIC SET COMP = 8")}) << QStringList{} << QStringList{};
    // clang-format on
}

void TstProcessoLicitatorio::abertura()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // The commission file is run as well because each record names a commission; without it, the
    // commission of the ordinary rows would have no parent to match.
    conferirProcesso(linhas,
                     {{QStringLiteral("COMISSAO_PROC_LICIT.XML"), COMISSAO_PROC_LICIT},
                      {QStringLiteral("PROCESSO_LICITATORIO.XML"), PROCESSO_LICITATORIO}},
                     ARQUIVO_ABERTURA, PROC_LICIT_ABERTURA_RETIFIC, registros, log);
}

void TstProcessoLicitatorio::orgaoDemandante_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    // clang-format off
    QTest::newRow("órgão da ficha do item") << (Linhas{licitacao({}), item({})} + orcamento(1)) << QStringList{"03|12|00000000012/2017"};
    // The same data that logs an error in the dotação file must log nothing here; the record goes
    // out with an empty organ.
    QTest::newRow("item sem ficha: órgão vazio") << (Linhas{licitacao({}), item({})} + orcamento(1, nulo())) << QStringList{"|12|00000000012/2017"};
    QTest::newRow("outra entidade: fora") << (Linhas{licitacao({.empresa = 2}), item({})} + orcamento(1)) << QStringList{};
    // clang-format on
}

void TstProcessoLicitatorio::orgaoDemandante()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    // Runs without the process file and still expects an empty log.
    conferirProcesso(linhas, {}, QStringLiteral("PROC_LICIT_ORGAO_DEMANDANTE.XML"),
                     PROC_LICIT_ORGAO_DEMANDANTE, registros, {});
}

// Sem tela: os erros levam o código do arquivo e o título, e o arquivo sai mesmo com eles.
void TstProcessoLicitatorio::codificadoSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // Set up to fail in exactly three ways: no document gives the two situation errors, and the
    // null dtenv gives the deadline error. The commission is present so that no missing-parent
    // entry joins them.
    QVERIFY2(preparar(e, Linhas{parametroCompras("1"), licitacao({.dtenv = nulo()}), item({}),
                                comissao(1, QStringLiteral("7"), QStringLiteral("2017-01-02")),
                                licitComiss(1, 1)}),
             qPrintable(e.erro()));
    e.rodar(QStringLiteral("COMISSAO_PROC_LICIT.XML"), COMISSAO_PROC_LICIT);
    e.rodar(QStringLiteral("PROCESSO_LICITATORIO.XML"), PROCESSO_LICITATORIO);
    const ResultadoGerador r = e.rodar(ARQUIVO_ABERTURA, PROC_LICIT_ABERTURA_RETIFIC);
    // The opposite of the rule in conferirProcesso, where an ERRO means no file; the policy passed
    // to the executor makes the difference.
    QVERIFY(r.gravado);
    QStringList codigos;
    // Code and title are read from the executor's log table, column by column, instead of from the
    // text form that the other tests compare.
    for (int i = 0; i < e.tabelaLog().quantidade(); ++i)
        codigos << e.tabelaLog().texto(i, QStringLiteral("erro")) + QLatin1Char('|') +
                       e.tabelaLog().texto(i, QStringLiteral("descricao"));
    // The order is that of logging, not of the codes: 00003 and 00001 for the situation, then
    // 00002 for the deadline. The outer parentheses are needed because the macro would split its
    // arguments at the commas inside the braces.
    QCOMPARE(codigos, (QStringList{"PROC_LICIT_ABERTURA_RETIFIC.00003|Situação da Licitação",
                                   "PROC_LICIT_ABERTURA_RETIFIC.00001|Tipo de Situação",
                                   "PROC_LICIT_ABERTURA_RETIFIC.00002|Data de Limite"}));
}

} // namespace

// Needs no graphical session. The .moc include after it is required because a class with Q_OBJECT
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstProcessoLicitatorio)
#include "tst_processolicitatorio.moc"
