// Os participantes e lances das licitações da carga de envio imediato de 31/01/2017 da entidade 1: os
// participantes da última sessão e as suas certidões (número completado com zeros, número e tipo
// obrigatórios), os lances por item (vencedor, habilitado, percentual ou valor, chamada pública, itens
// recusados) e por lote (critério global, valores finais), as subcontratações dos itens vencidos (valor
// mínimo, percentual por lote, situação do documento); as verificações contra os arquivos pais; os códigos
// da carga sem tela; os layouts.
#include "CadastroGeral.h"
#include "ExecutorGerador.h"
#include "FixturaLicitacao.h"
#include "LoteItemLicitacao.h"
#include "ParticipacaoLicitacao.h"
#include "ProcessoLicitatorio.h"
#include "RegistrosPlanejamento.h"
#include "TextosGerador.h"

#include <QTest>

#include <functional>

namespace
{

using namespace fixturaLicitacao;
using Gerador = std::function<void(ContextoGeracao &)>;

// A distribuidora da demonstração (fornecedor 300), no cadastro geral da carga quando participa (PROLIC).
const QString DISTRIBUIDORA = QStringLiteral("33.444.555/0001-81");

// Registers the supplier in PROLIC with no PROLICS row, so the load knows the supplier but no
// session lists it as a participant. The cases for a bidder outside the participants file and for
// a participant without status depend on that difference.
inline Linha prolicParticipacao(int numlic, int codif)
{
    return sql(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (?, ?)"), {numlic, codif});
}

// Um participante de uma sessão, também no cadastro geral da carga.
inline Linhas participante(int numlic, int sessao, int codif, const QVariant &status = QStringLiteral("A"),
                           const QVariant &habilitado = QStringLiteral("S"))
{
    // PROLICS takes one row per session, while PROLIC holds the supplier once per licitação.
    // MATCHING on NUMLIC and CODIF lets a test enter supplier 300 in sessions 1 and 2 without
    // inserting the same PROLIC pair twice.
    return {sql(QStringLiteral("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (?, ?, ?, "
                               "?, ?)"),
                {numlic, sessao, codif, status, habilitado}),
            sql(QStringLiteral("UPDATE OR INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (?, ?) MATCHING (NUMLIC, "
                               "CODIF)"),
                {numlic, codif})};
}

// A certidão codcrc do fornecedor, apresentada na sessão da licitação.
inline Linhas certidaoParticipacao(int codcrc, const QVariant &numero,
                                   const QVariant &tipo = QStringLiteral("01"), int sessao = 1,
                                   int codif = 300)
{
    // Writes the certificate and then its link to a session of licitação 1. The issue and expiry
    // dates are fixed here, and the expected records show them as 05/01/2017 and 04/07/2017, so
    // changing them means changing the datas text in certidoes_data.
    return {sql(QStringLiteral("INSERT INTO DESFORCRC (CODIF, CODCRC, DOCNUMCRC, TIPOCERT_TCE, DATAEMICRC, "
                               "DATAFIM) VALUES (?, ?, ?, ?, '2017-01-05', '2017-07-04')"),
                {codif, codcrc, numero, tipo}),
            sql(QStringLiteral("INSERT INTO DESFORCRC_LIC (NUMLIC, SESSAO, CODIF, CODCRC) VALUES (1, ?, ?, ?)"),
                {sessao, codif, codcrc})};
}

// O resultado final de um item da proposta, com a sua proposta (item da licitação, lote, quantidade,
// percentual) e o total da proposta original.
struct Lance {
    // Session in which the result was reached. The item file drops a result whose session is not
    // the last one, while the subcontracting file keeps it.
    int sessao = 1;
    int codif = 300;
    // Number of the item within the proposal; it links the three rows that lance writes. The
    // number of the licitação's item is kept apart in item, so a test that moves to another item
    // changes both.
    int itemp = 1;
    int item = 1;
    // Null stands for an item outside any lot, which the records show as lot 0.
    QVariant lote = nulo();
    // 1 marks the winner and 0 a bidder who did not win. The records turn this into S or N, except
    // in an accepted public call, where 0 also comes out as S.
    QVariant subem = 1;
    // C is an accepted result. The public call case with X produces no record, while the lot file
    // keeps a result with X.
    QVariant status = QStringLiteral("C");
    // Final percentage. It is reported when the bid type is %, and also as the subcontracting
    // percentage of an item in a lot.
    QVariant percf = nulo();
    // Final value. Lots and subcontracting report it, whereas the item file shows 25.00 in the
    // ordinary cases and falls back to this 24.00 when the item total is zero.
    QVariant vatof = QStringLiteral("24");
    QVariant quantidade = QStringLiteral("100");
    QVariant perc = nulo();
    // Total of the original proposal, shown as 30.00 in the item file. Zero for a bidder who did
    // not win makes that bidder not qualified.
    QVariant original = QStringLiteral("30");
};

// Takes one Lance so that a test names just the fields it changes, as in lance({.subem = 0}). All
// the rows belong to licitação 1.
inline Linhas lance(const Lance &l)
{
    // The casts give the bound parameters a numeric type with four decimals, so texts such as
    // 0.004 keep their digits and nulls stay null. The third statement binds supplier before
    // session, the reverse of the first two; keep each value list in step with its own column
    // list.
    return {sql(QStringLiteral("INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, STATUS, PERCF, "
                               "VATOF) VALUES (1, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,4)), CAST(? AS "
                               "NUMERIC(15,4)))"),
                {l.sessao, l.codif, l.itemp, l.subem, l.status, l.percf, l.vatof}),
            sql(QStringLiteral("INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC, QUAN1, "
                               "PERC) VALUES (1, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,4)), CAST(? AS "
                               "NUMERIC(15,4)))"),
                {l.sessao, l.codif, l.itemp, l.item, l.lote, l.quantidade, l.perc}),
            sql(QStringLiteral("INSERT INTO CADPRO (CADPRO, NUMLIC, CODIF, ULT_SESSAO, ITEMP, VATO1) VALUES "
                               "('001.001.001', 1, ?, ?, ?, CAST(? AS NUMERIC(15,4)))"),
                {l.codif, l.sessao, l.itemp, l.original})};
}

// Chamada pública, modalidade interna, tipo de lance e homologação da licitação 1.
inline Linha detalhes(const QVariant &chamada, const QVariant &modlic, const QVariant &tlance,
                      const QVariant &homologacao = nulo())
{
    // Sets the four columns together, so an argument passed as null clears that column. It is an
    // UPDATE and changes nothing unless the licitação row already exists, which is why the tests
    // place it after licitacao().
    return sql(QStringLiteral("UPDATE CADLIC SET CHAMADAPUB = ?, MODLIC = ?, TLANCE = ?, DTHOM = ? WHERE NUMLIC = 1"),
               {chamada, modlic, tlance, homologacao});
}

// Acceptance of an item in session 1: F takes the item out of the file even when it has a winner,
// and T leaves the record as it would be without this row.
inline Linha aceito(int itemp, const QString &aceito)
{
    return sql(QStringLiteral("INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ACEITO) VALUES (1, 1, ?, ?)"),
               {itemp, aceito});
}

// Changes the product register, not the item. With the product marked S, the participation type in
// the record becomes 1 instead of 2.
inline Linha servico(const QString &cadpro)
{
    return sql(QStringLiteral("UPDATE CADEST SET TIPOPRO = 'S' WHERE CADPRO = ?"), {cadpro});
}

// The lot number is text, as in the lote field of the items and bids, and must be the same in the
// three places for the lot to match its parent file.
inline Linha loteParticipacao(const QString &numero)
{
    return sql(QStringLiteral("INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR, MICROEMPRESA) VALUES (1, ?, "
                              "'LOTE DE PAPELARIA', 'N')"),
               {numero});
}

// O aviso de abertura (situação 1) da licitação, publicado.
inline Linhas aberturaParticipacao()
{
    // These rows give the key its situation 1. Without them the subcontracting record carries
    // situation 0 and the log gets an ERRO, so a case that builds its own licitação must add them
    // unless that is what it tests.
    return Linhas{modelo(101, 2, QStringLiteral("1")), documento({})} +
           publicacao(5, 1, QStringLiteral("2017-01-10"), 1);
}

// Uma licitação por item com uma sessão, o item 1, a distribuidora ativa e habilitada e o aviso publicado.
Linhas porItem(const Licitacao &l = {})
{
    // Bids are left out so that each case adds its own with lance(). Cases that need an inactive
    // or unqualified participant build the list by hand, because this one already enters supplier
    // 300 with A and S.
    return Linhas{licitacao(l), item({}), sessao(1, 1, QStringLiteral("2017-01-20"))} +
           participante(1, 1, 300) + aberturaParticipacao();
}

// Uma licitação global com o lote 1 dos itens 1 e 2.
Linhas porLote(const Licitacao &l = {.discr7 = QStringLiteral("Menor Preco Global")})
{
    // The criterion in discr7 is what sends the licitação to the lot file and keeps it out of the
    // item file. A caller who passes another Licitacao replaces this default and must give a
    // global criterion again.
    return Linhas{licitacao(l), loteParticipacao(QStringLiteral("1")), item({.lote = QStringLiteral("1")}),
                  item({.item = 2, .itemAg = 2, .lote = QStringLiteral("1")}),
                  sessao(1, 1, QStringLiteral("2017-01-20"))} +
           participante(1, 1, 300) + aberturaParticipacao();
}

// Tables first, then rows. The result is false as soon as one step fails, and the caller reads the
// reason from e.erro().
bool prepararLances(ExecutorGerador &e, const Linhas &linhas)
{
    // The list covers the tables that the helpers above insert into, apart from PROLIC. The link
    // table DESFORCRC_LIC comes before DESFORCRC, the certificate it refers to.
    return linhasTeste::gravar(e,
                               {"PROLICS", "DESFORCRC_LIC", "DESFORCRC", "CADPRO_FINAL", "CADPRO_PROPOSTA",
                                "CADPRO_STATUS", "CADPRO", "CADLOTELIC"},
                               {}) &&
           preparar(e, linhas);
}

// Each pair joins a file name to its generator so that a parent can be run by looping over a list.
// PARTICIPANTES serves both as a parent and, through its first member, as the name of a file under
// test.
const std::pair<QString, Gerador> CADASTRO{QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL};
const std::pair<QString, Gerador> PROCESSO{QStringLiteral("PROCESSO_LICITATORIO.XML"), PROCESSO_LICITATORIO};
const std::pair<QString, Gerador> PARTICIPANTES{QStringLiteral("PARTICIPANTE_PROC_LICIT.XML"),
                                                PARTICIPANTE_PROC_LICIT};

// Roda os pais (sem olhar o seu log) e o gerador; compara registros, log e gravação.
void conferirParticipacao(const Linhas &linhas, const QList<std::pair<QString, Gerador>> &pais,
                          const QString &arquivo, const Gerador &gerador, const QStringList &registros,
                          const QStringList &log)
{
    // A new executor for each data row keeps the parents and log of one case out of the next. The
    // checks below return from this helper alone when they fail, so the test slots call it as
    // their last statement.
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    QVERIFY2(prepararLances(e, linhas), qPrintable(e.erro()));
    // The parents run on the same executor as the file under test, since its keys are checked
    // against what they produced. Leaving one out of the list would change the expected log.
    for (const auto &[pai, g] : pais)
        e.rodar(pai, g);
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    // Records are compared as text and in order, so the order in which the generator emits them is
    // part of the expectation.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Looks for lines that begin with ERRO. An ADVERTENCIA line does not match, so a file with
    // warnings is still expected to be saved.
    const bool erro = !log.filter(QRegularExpression(QStringLiteral("^ERRO"))).isEmpty();
    // Saving needs at least one record and no error. The subcontracting case without a situation
    // document has one record and one ERRO, so gravado must be false there; a case with no records
    // also expects false, even with an empty log.
    QCOMPARE(r.gravado, !registros.isEmpty() && !erro);
}

// Names of the files under test. Apart from CERTIDOES they also appear inside the expected parent
// notices, so the name that is run and the name in the message stay equal.
const QString CERTIDOES = QStringLiteral("PARTICIPANTE_PROC_LICIT_CERTID.XML");
const QString LANCES_ITEM = QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM.XML");
const QString LANCES_LOTE = QStringLiteral("PARTICIPACAO_PROC_LICIT_LOTE.XML");
const QString SUBCONTRATACOES = QStringLiteral("SUBCONTRATACAO_PROC_LICIT.XML");

// Qt Test runs the private slots in turn and feeds each test from the slot of the same name ending
// in _data, once per row. The five data-driven tests share one pattern: the rows to store, the
// expected records and the expected log.
class TstParticipacaoLicitacao : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void participantes_data();
    void participantes();
    void certidoes_data();
    void certidoes();
    void lancesPorItem_data();
    void lancesPorItem();
    void lancesPorLote_data();
    void lancesPorLote();
    void subcontratacoes_data();
    void subcontratacoes();
    void codificadoSemTela();
};

void TstParticipacaoLicitacao::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    // Each entry reads name:type:size, with size 0 for the integer fields. The order matters as
    // much as the names, because the records in the other tests are the same fields joined by a
    // bar in this order.
    const QList<std::pair<const char *, QStringList>> layouts{
        {"PARTICIPANTE_PROC_LICIT.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "CG_Identificacao:S:20", "PTPLIC_Tipo:S:1",
          "PPLIC_NumDAMCustoCopiaEdital:S:16"}},
        {"PARTICIPANTE_PROC_LICIT_CERTID.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "CG_Identificacao:S:20", "CERTP_Numero:S:25", "TCERT_Codigo:S:2",
          "CERTP_DataEmissao:S:10", "CERTP_DataValidade:S:10", "CERTP_NomeArqPDF:S:22"}},
        {"PARTICIPACAO_PROC_LICIT_ITEM.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "PLIC_Data:S:10", "PLIC_Situacao:I:0", "PLICLOTE_NumeroLote:I:0",
          "IPLIC_NumeroItem:I:0", "CG_Identificacao:S:20", "PCPLIC_Vencedor:S:1", "PLIC_DataSituacaoPLS:S:10",
          "PLIC_SituacaoPLS:I:0", "PCPLIC_DataProposta:S:10", "PCPLIC_QuantidadeCotada:S:13",
          "PCPLIC_ValorCotado:S:17", "PCPLIC_TipoParticipacao:S:1", "PCPLIC_Habilitado:S:1",
          "PCPLIC_TipoValor:S:1", "PCPLIC_Percentual:S:6", "PCPLIC_ValorPropostaOriginal:S:17",
          "PCPLIC_PercentualPropostaOrig:S:6", "PCPLIC_SaneamMicroempresa:S:1", "PCPLIC_PrefereMicroempresa:S:1"}},
        {"PARTICIPACAO_PROC_LICIT_LOTE.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "PLIC_Data:S:10", "PLIC_Situacao:I:0", "CG_Identificacao:S:20",
          "PLICLOTE_NumeroLote:I:0", "PCPLICLOTE_Vencedor:S:1", "PLIC_DataSituacaoPLS:S:10",
          "PLIC_SituacaoPLS:I:0", "PCPLICLOTE_DataProposta:S:10", "PCPLICLOTE_TipoValor:S:1",
          "PCPLICLOTE_Percentual:S:6", "PCPLICLOTE_ValorCotado:S:17", "PCPLICLOTE_TipoParticipacao:S:1",
          "PCPLICLOTE_Habilitado:S:1", "PCPLICLOTE_SaneamMicroEmpresa:S:1", "PCPLICLOTE_PrefereMicroEmpresa:S:1",
          "PCPLICLOTE_ValorPropostaOrig:S:17", "PCPLICLOTE_PercPropostaOrig:S:6"}},
        {"SUBCONTRATACAO_PROC_LICIT.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "PLIC_Data:S:10", "PLIC_Situacao:I:0", "PLICLOTE_NumeroLote:I:0",
          "CG_Identificacao:S:20", "IPLIC_NumeroItem:I:0", "SPLI_IdentifSubcontratado:S:20",
          "SPLI_ValorSubcontratacao:S:17", "SPLI_PercentualSubcontratacao:S:6"}},
    };
    // Compares the whole layout at once, so an added, removed or moved field fails here before the
    // expected records need to be examined.
    for (const auto &[arquivo, campos] : layouts) {
        QCOMPARE(descreverLayout(e.dados(), QString::fromLatin1(arquivo)), campos);
        QCOMPARE(colunasSemCorte(e.dados(), QString::fromLatin1(arquivo)), QStringList());
    }
    // The registry knows the generators by name without the .XML ending. The name is also the
    // failure message, which shows which one is not bound.
    for (const char *metodo : {"PARTICIPANTE_PROC_LICIT", "PARTICIPANTE_PROC_LICIT_CERTID",
                               "PARTICIPACAO_PROC_LICIT_ITEM", "PARTICIPACAO_PROC_LICIT_LOTE",
                               "SUBCONTRATACAO_PROC_LICIT"})
        QVERIFY2(registro.vinculado(QString::fromLatin1(metodo)), metodo);
}

void TstParticipacaoLicitacao::participantes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The 2 is the participant type, and the supplier identified by a CPF gets it too, so it does
    // not tell companies from people. The last field, the notice copy number, is empty in all the
    // records here.
    const QString distribuidora = QStringLiteral("00000000012/2017|12|33.444.555/0001-81|2|");
    const Linhas base{licitacao({}), sessao(1, 1, "2017-01-20")};
    // clang-format off
    QTest::newRow("participante da sessão") << (base + participante(1, 1, 300)) << QStringList{distribuidora} << QStringList{};
    // Supplier 300 is stored first, yet the CPF record comes first: the order follows the
    // identification as text, where 123 sorts before 33.
    QTest::newRow("dois participantes, um por CPF") << (base + participante(1, 1, 300) + participante(1, 1, 301)) << QStringList{"00000000012/2017|12|123.456.789-09|2|", distribuidora} << QStringList{};
    QTest::newRow("participante inativo também") << (base + participante(1, 1, 300, "I", "N")) << QStringList{distribuidora} << QStringList{};
    // Supplier 301 took part in session 1 alone and drops out once session 2 exists.
    QTest::newRow("só a última sessão") << (base + Linhas{sessao(1, 2, "2017-01-22")} + participante(1, 1, 301) + participante(1, 2, 300)) << QStringList{distribuidora} << QStringList{};
    // The PROLICS row names session 1, but with no session stored there is no last session to
    // match it.
    QTest::newRow("licitação sem sessões: ninguém") << (Linhas{licitacao({})} + participante(1, 1, 300)) << QStringList{} << QStringList{};
    // The record is written even though its supplier is not found in the parent; the notice is an
    // addition and does not replace the record.
    QTest::newRow("fornecedor fora do cadastro geral: aviso do pai") << (base + participante(1, 1, 1)) << QStringList{"00000000012/2017|12|12.345.678/0001-95|2|"} << QStringList{semPai(1, "PARTICIPANTE_PROC_LICIT.XML", "CADASTRO_GERAL", "CG_Identificacao", "12.345.678/0001-95")};
    // The load is for entity 1, so a licitação of entity 2 gives neither records nor messages.
    QTest::newRow("outra entidade: fora") << (Linhas{licitacao({.empresa = 2}), sessao(1, 1, "2017-01-20")} + participante(1, 1, 300)) << QStringList{} << QStringList{};
    // clang-format on
}

void TstParticipacaoLicitacao::participantes()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // The general register must run before this file, because the identification of each
    // participant is looked up in it.
    conferirParticipacao(linhas, {CADASTRO, PROCESSO}, PARTICIPANTES.first, PARTICIPANTE_PROC_LICIT,
                         registros, log);
}

void TstParticipacaoLicitacao::certidoes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    const Linhas base = Linhas{licitacao({}), sessao(1, 1, "2017-01-20")} + participante(1, 1, 300);
    const QString chave = QStringLiteral("00000000012/2017|12|33.444.555/0001-81|");
    // The bar at the end leaves the last field, the PDF file name, empty.
    const QString datas = QStringLiteral("|05/01/2017|04/07/2017|");
    // The %1 takes the identification, since this message is tested with a CNPJ and with a CPF.
    // The type message below is tested with one supplier and has it written in.
    const QString semNumero = QStringLiteral(
        "ADVERTENCIA|1|Numero da Certidão do Participante com CNPJ \"%1\" da Licitação Nº.: 00000000012/2017 não "
        "Informado e é obrigatório conforme Layout do APLIC.|Compras > 04 - Licitações > 04.04 - Fases da Licitação "
        "> 04.04.06 - Documento dos Proponentes");
    const QString semTipo = QStringLiteral(
        "ADVERTENCIA|1|Tipo CRC da Certidão do Participante com CNPJ \"33.444.555/0001-81\" da Licitação Nº.: "
        "00000000012/2017 não Informado e é obrigatório conforme Layout do APLIC.|Compras > 05 - Cadastros "
        "Auxiliares > 05.02 - Fases da Licitação > 05.02.02 - Certidão de Registro Cadastral dos Fornecedores");
    // clang-format off
    QTest::newRow("número completado com zeros") << (base + certidaoParticipacao(1, "123")) << QStringList{chave + "0000000000000000000000123|01" + datas} << QStringList{};
    // The field is 25 wide: 123 gets 22 zeros in front, while a number that already has 25 digits
    // needs none.
    QTest::newRow("número de 25: como está") << (base + certidaoParticipacao(1, "1234567890123456789012345")) << QStringList{chave + "1234567890123456789012345|01" + datas} << QStringList{};
    QTest::newRow("duas certidões: uma linha cada") << (base + certidaoParticipacao(1, "123") + certidaoParticipacao(2, "77", "02")) << QStringList{chave + "0000000000000000000000123|01" + datas, chave + "0000000000000000000000077|02" + datas} << QStringList{};
    // A missing number stays empty and is not turned into 25 zeros. The warning does not stop the
    // record or the saving of the file.
    QTest::newRow("sem número: advertência, linha escrita") << (base + certidaoParticipacao(1, nulo())) << QStringList{chave + "|01" + datas} << QStringList{semNumero.arg(DISTRIBUIDORA)};
    // The type is checked apart from the number, so the number is still completed with zeros and
    // just one warning appears.
    QTest::newRow("sem tipo: advertência") << (base + certidaoParticipacao(1, "123", nulo())) << QStringList{chave + "0000000000000000000000123|" + datas} << QStringList{semTipo};
    // Supplier 300 also takes part but has no certificate, so it yields no record and no warning.
    QTest::newRow("CPF: a mensagem diz CNPJ") << (base + participante(1, 1, 301) + certidaoParticipacao(1, nulo(), "01", 1, 301)) << QStringList{"00000000012/2017|12|123.456.789-09||01" + datas} << QStringList{semNumero.arg("123.456.789-09")};
    // The supplier is in both sessions, but the certificate is linked to session 1 and the last
    // one is 2. Taking part again does not carry the certificate over.
    QTest::newRow("certidão de outra sessão: fora") << (base + Linhas{sessao(1, 2, "2017-01-22")} + participante(1, 2, 300) + certidaoParticipacao(1, "123")) << QStringList{} << QStringList{};
    // clang-format on
}

void TstParticipacaoLicitacao::certidoes()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // The participants file joins the parents here, since a certificate belongs to a participant
    // already reported.
    conferirParticipacao(linhas, {CADASTRO, PROCESSO, PARTICIPANTES}, CERTIDOES,
                         PARTICIPANTE_PROC_LICIT_CERTID, registros, log);
}

void TstParticipacaoLicitacao::lancesPorItem_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Chave, item 1 sem lote, a distribuidora; depois vencedor|homologação|proposta|quantidade|valor|tipo de
    // participação|habilitado|tipo de valor|percentual|valor original|percentual original|saneamento|preferência.
    const QString chave = QStringLiteral("00000000012/2017|12|10/01/2017|1|0|1|33.444.555/0001-81|");
    // The ordinary winner, which the other cases vary. With no homologation the date is 00/00/0000
    // and the situation 5; both percentages stay empty because the bid is by value.
    const QString vencedor = chave + QStringLiteral("S|00/00/0000|5|25/01/2017|100.00|25.00|2|S|1||30.00||N|N");
    const Linhas base = porItem() + lance({});
    // clang-format off
    QTest::newRow("vencedor de valor") << base << QStringList{vencedor} << QStringList{};
    // The record of the bidder who did not win ends with an empty preference field, while the
    // winner has N there. The bidder with the CPF comes first although stored second.
    QTest::newRow("dois participantes: pela identificação") << (porItem() + participante(1, 1, 301) + lance({}) + lance({.codif = 301, .subem = 0})) << QStringList{"00000000012/2017|12|10/01/2017|1|0|1|123.456.789-09|N|00/00/0000|5|25/01/2017|100.00|25.00|2|S|1||30.00||N|", vencedor} << QStringList{};
    QTest::newRow("habilitado que não venceu") << (porItem() + lance({.subem = 0})) << QStringList{chave + "N|00/00/0000|5|25/01/2017|100.00|25.00|2|S|1||30.00||N|"} << QStringList{};
    // An inactive bidder loses quantity, value and original value together and is reported as not
    // qualified. The next case reaches the same record through HABILITADO equal to N.
    QTest::newRow("inativo que não venceu: sem valores nem quantidade") << (Linhas{licitacao({}), item({}), sessao(1, 1, "2017-01-20")} + participante(1, 1, 300, "I") + aberturaParticipacao() + lance({.subem = 0})) << QStringList{chave + "N|00/00/0000|5|25/01/2017|||2|N|1||||N|"} << QStringList{};
    QTest::newRow("não habilitado que não venceu") << (Linhas{licitacao({}), item({}), sessao(1, 1, "2017-01-20")} + participante(1, 1, 300, "A", "N") + aberturaParticipacao() + lance({.subem = 0})) << QStringList{chave + "N|00/00/0000|5|25/01/2017|||2|N|1||||N|"} << QStringList{};
    // With no PROLICS row there is no status to disqualify the bidder, so it counts as qualified
    // and keeps its values. The missing participant shows up just as a parent notice.
    QTest::newRow("fora dos participantes: habilitado, aviso do pai") << (Linhas{licitacao({}), item({}), sessao(1, 1, "2017-01-20"), prolicParticipacao(1, 300)} + aberturaParticipacao() + lance({.subem = 0})) << QStringList{chave + "N|00/00/0000|5|25/01/2017|100.00|25.00|2|S|1||30.00||N|"} << QStringList{semPai(1, LANCES_ITEM, "PARTICIPANTE_PROC_LICIT", "CG_Identificacao", DISTRIBUIDORA)};
    // Differs from the inactive bidder in that the quantity 100.00 stays; the two values are
    // emptied and the qualification becomes N.
    QTest::newRow("valor original zero de quem não venceu: inabilitado") << (porItem() + lance({.subem = 0, .original = "0"})) << QStringList{chave + "N|00/00/0000|5|25/01/2017|100.00||2|N|1||||N|"} << QStringList{};
    // With % the value type becomes 2 and the percentages take the place of the values: 12.5 gives
    // 12.50 and 15 gives 15.00. The quantity is still reported.
    QTest::newRow("percentual: sem valores") << (porItem() + Linhas{detalhes(nulo(), nulo(), "%")} + lance({.percf = "12.5", .perc = "15"})) << QStringList{chave + "S|00/00/0000|5|25/01/2017|100.00||2|S|2|12.50||15.00|N|N"} << QStringList{};
    QTest::newRow("homologação e resultado fracassado: 6") << (porItem({.comp = 6}) + Linhas{detalhes(nulo(), nulo(), nulo(), "2017-02-01")} + lance({})) << QStringList{chave + "S|01/02/2017|6|25/01/2017|100.00|25.00|2|S|1||30.00||N|N"} << QStringList{};
    QTest::newRow("microempresa 0: A; nula: S") << (porItem({.microempresa = 0}) + lance({})) << QStringList{chave + "S|00/00/0000|5|25/01/2017|100.00|25.00|2|S|1||30.00||A|N"} << QStringList{};
    QTest::newRow("serviço: participação 1") << (porItem() + Linhas{servico("001.001.001")} + lance({})) << QStringList{chave + "S|00/00/0000|5|25/01/2017|100.00|25.00|1|S|1||30.00||N|N"} << QStringList{};
    // The bid is a winning one, so it is the refusal of the item that removes the record.
    QTest::newRow("item recusado na sessão: fora") << (porItem() + lance({}) + Linhas{aceito(1, "F")}) << QStringList{} << QStringList{};
    QTest::newRow("item aceito na sessão") << (porItem() + lance({}) + Linhas{aceito(1, "T")}) << QStringList{vencedor} << QStringList{};
    // The bid belongs to session 1 and session 2 is now the last, so nothing is reported, not even
    // the earlier winner.
    QTest::newRow("resultado de sessão anterior: fora") << (porItem() + Linhas{sessao(1, 2, "2017-01-22")} + lance({})) << QStringList{} << QStringList{};
    QTest::newRow("critério global: fora") << (Linhas{licitacao({.discr7 = GLOBAL}), item({}), sessao(1, 1, "2017-01-20")} + participante(1, 1, 300) + lance({})) << QStringList{} << QStringList{};
    // A null criterion is not read as a per-item one; the licitação stays out just as with the
    // global criterion.
    QTest::newRow("critério nulo: fora") << (Linhas{licitacao({.discr7 = nulo()}), item({}), sessao(1, 1, "2017-01-20")} + participante(1, 1, 300) + lance({})) << QStringList{} << QStringList{};
    // The bid has subem 0 and still comes out as a winner. As the item total is zero, the value is
    // the final 24.00 and not the usual 25.00.
    QTest::newRow("chamada pública de dispensa: todos vencedores, valor zero pelo final") << (Linhas{licitacao({}), item({.total = "0"}), sessao(1, 1, "2017-01-20")} + participante(1, 1, 300) + aberturaParticipacao() + Linhas{detalhes("S", "DIS1", nulo())} + lance({.subem = 0})) << QStringList{chave + "S|00/00/0000|5|25/01/2017|100.00|24.00|2|S|1||30.00||N|N"} << QStringList{};
    QTest::newRow("chamada pública: só os aceitos") << (porItem() + Linhas{detalhes("S", "INE9", nulo())} + lance({.status = "X"})) << QStringList{} << QStringList{};
    // The flag for a public call is not enough: with this modality even a winning bid is left out.
    QTest::newRow("chamada pública de outra modalidade: fora") << (porItem() + Linhas{detalhes("S", "PP", nulo())} + lance({})) << QStringList{} << QStringList{};
    // The record survives without a matching item, with value 0.00. The notice lists the six key
    // columns, ending in lot 0 and item 2.
    QTest::newRow("item fora do arquivo de itens: aviso do pai") << (porItem() + lance({.itemp = 2, .item = 2})) << QStringList{"00000000012/2017|12|10/01/2017|1|0|2|33.444.555/0001-81|S|00/00/0000|5|25/01/2017|100.00|0.00|2|S|1||30.00||N|N"} << QStringList{semPai(1, LANCES_ITEM, "ITEM_PROC_LICIT", "PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao;PLICLOTE_NumeroLote;IPLIC_NumeroItem", "00000000012/2017;12;10/01/2017;1;0;2")};
    // With the parameter set to 1 the record carries the grouped number 7 in place of item 1, and
    // no notice appears, so the parent file uses the same number.
    QTest::newRow("agrupado: pelo item agrupado") << (Linhas{parametroCompras("1"), licitacao({}), item({.itemAg = 7}), sessao(1, 1, "2017-01-20")} + participante(1, 1, 300) + aberturaParticipacao() + lance({})) << QStringList{"00000000012/2017|12|10/01/2017|1|0|7|33.444.555/0001-81|S|00/00/0000|5|25/01/2017|100.00|25.00|2|S|1||30.00||N|N"} << QStringList{};
    // clang-format on
}

void TstParticipacaoLicitacao::lancesPorItem()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // The items file must run before this one, because the key of each bid, including lot and
    // item, is looked up there.
    conferirParticipacao(linhas, {CADASTRO, PROCESSO, ITENS, PARTICIPANTES}, LANCES_ITEM,
                         PARTICIPACAO_PROC_LICIT_ITEM, registros, log);
}

void TstParticipacaoLicitacao::lancesPorLote_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Chave, a distribuidora, lote 1; depois vencedor|homologação|proposta|tipo de valor|percentual|valor|tipo
    // de participação|habilitado|saneamento|preferência|valor original|percentual original.
    const QString chave = QStringLiteral("00000000012/2017|12|10/01/2017|1|33.444.555/0001-81|1|");
    // Repeats the bid for item 2 with the same supplier, lot and values. Two bids of 24 make the
    // 48.00 expected for the lot.
    const auto dois = [](const Lance &l) {
        Lance segundo = l;
        segundo.itemp = 2;
        segundo.item = 2;
        return lance(l) + lance(segundo);
    };
    // clang-format off
    QTest::newRow("vencedor do lote: soma dos finais") << (porLote() + dois({.lote = "1"})) << QStringList{chave + "S|00/00/0000|5|25/01/2017|1||48.00|2|S|N|N|48.00|"} << QStringList{};
    // The original value is 48.00 as well, the sum of the final values, and not 60 from the two
    // original totals of 30. As in the item file, the preference is empty for a bidder who did not
    // win.
    QTest::newRow("habilitado que não venceu") << (porLote() + dois({.lote = "1", .subem = 0})) << QStringList{chave + "N|00/00/0000|5|25/01/2017|1||48.00|2|S|N||48.00|"} << QStringList{};
    // A zero total takes away the qualification but not the win, and the zeros are written as 0.00
    // instead of being left empty.
    QTest::newRow("soma zero: inabilitado, também o vencedor") << (porLote() + dois({.lote = "1", .vatof = "0"})) << QStringList{chave + "S|00/00/0000|5|25/01/2017|1||0.00|2|N|N|N|0.00|"} << QStringList{};
    // Here the PROLICS row exists but its status is null, which disqualifies the bidder and
    // empties the values. In the item file a bidder with no PROLICS row at all counts as
    // qualified.
    QTest::newRow("participante sem status: inabilitado, sem valores") << (Linhas{licitacao({.discr7 = GLOBAL}), loteParticipacao("1"), item({.lote = "1"}), sessao(1, 1, "2017-01-20"), prolicParticipacao(1, 300), sql("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (1, 1, 300)")} + aberturaParticipacao() + lance({.lote = "1", .subem = 0})) << QStringList{chave + "N|00/00/0000|5|25/01/2017|1|||2|N|N|||"} << QStringList{};
    // The original percentage is also 12.50: it comes from the final percentage, as perc is null
    // in this bid.
    QTest::newRow("percentual") << (porLote() + Linhas{detalhes(nulo(), nulo(), "%")} + lance({.lote = "1", .percf = "12.5"})) << QStringList{chave + "S|00/00/0000|5|25/01/2017|2|12.50||2|S|N|N||12.50"} << QStringList{};
    // The same flag and modality remove the record from the item file, but here the lot is
    // reported with its value.
    QTest::newRow("chamada pública não conta no lote") << (porLote() + Linhas{detalhes("S", "PP", nulo())} + lance({.lote = "1", .status = "X"})) << QStringList{chave + "S|00/00/0000|5|25/01/2017|1||24.00|2|S|N|N|24.00|"} << QStringList{};
    // The lot number comes from the proposal. Item 1 is in lot 1, yet the record says 2, and the
    // notice lists the five key columns of the lot.
    QTest::newRow("lote fora do arquivo de lotes: aviso do pai") << (porLote() + lance({.lote = "2"})) << QStringList{"00000000012/2017|12|10/01/2017|1|33.444.555/0001-81|2|S|00/00/0000|5|25/01/2017|1||24.00|2|S|N|N|24.00|"} << QStringList{semPai(1, LANCES_LOTE, "PROC_LICIT_LOTE", "PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao;PLICLOTE_NumeroLote", "00000000012/2017;12;10/01/2017;1;2")};
    QTest::newRow("critério por item: fora") << (porItem() + lance({})) << QStringList{} << QStringList{};
    // clang-format on
}

void TstParticipacaoLicitacao::lancesPorLote()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // Same sequence as for the items, with the lots file in place of the items file as the parent
    // of the key.
    conferirParticipacao(linhas, {CADASTRO, PROCESSO, LOTES, PARTICIPANTES}, LANCES_LOTE,
                         PARTICIPACAO_PROC_LICIT_LOTE, registros, log);
}

void TstParticipacaoLicitacao::subcontratacoes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The prefix stops before the lot because the cases differ in it. The supplier then appears
    // twice in each record, as winner and as subcontracted party.
    const QString chave = QStringLiteral("00000000012/2017|12|10/01/2017|1|");
    // clang-format off
    QTest::newRow("item vencido: valor final, percentual 0.00 fora de lote") << (porItem() + lance({.percf = "10"})) << QStringList{chave + "0|33.444.555/0001-81|1|33.444.555/0001-81|24.00|0.00"} << QStringList{};
    // The same 10 per cent gives 0.00 in the case before, where the item has no lot.
    QTest::newRow("por lote: o percentual") << (porLote() + lance({.lote = "1", .percf = "10"})) << QStringList{chave + "1|33.444.555/0001-81|1|33.444.555/0001-81|24.00|10.00"} << QStringList{};
    // Two decimals would turn 0.004 into 0.00, so a positive value below one cent is raised to the
    // minimum of 0.01.
    QTest::newRow("valor abaixo de um centavo: 0.01") << (porItem() + lance({.vatof = "0.004"})) << QStringList{chave + "0|33.444.555/0001-81|1|33.444.555/0001-81|0.01|0.00"} << QStringList{};
    QTest::newRow("valor nulo: 0.01") << (porItem() + lance({.vatof = nulo()})) << QStringList{chave + "0|33.444.555/0001-81|1|33.444.555/0001-81|0.01|0.00"} << QStringList{};
    // An exact zero gives no record, unlike a null value, which is reported as 0.01. The two must
    // not be treated alike.
    QTest::newRow("valor zero: nada") << (porItem() + lance({.vatof = "0"})) << QStringList{} << QStringList{};
    QTest::newRow("não vencido: nada") << (porItem() + lance({.subem = 0})) << QStringList{} << QStringList{};
    // Neither the last session nor the criterion filters this file, in contrast to the item file.
    // The percentage is 0.00 despite the lot because percf is null.
    QTest::newRow("sessão anterior e critério global também") << (porLote({.discr7 = GLOBAL}) + Linhas{sessao(1, 2, "2017-01-22")} + lance({.lote = "1"})) << QStringList{chave + "1|33.444.555/0001-81|1|33.444.555/0001-81|24.00|0.00"} << QStringList{};
    // The record is produced with situation 0, but the ERRO line means the file must not be saved.
    QTest::newRow("sem documento de situação: erro") << (Linhas{licitacao({}), item({}), sessao(1, 1, "2017-01-20")} + participante(1, 1, 300) + lance({})) << QStringList{"00000000012/2017|12|10/01/2017|0|0|33.444.555/0001-81|1|33.444.555/0001-81|24.00|0.00"} << QStringList{"ERRO|1|Situação da Licitação Nº.: \"000012\" não Informado e é necessário.|Complete informação em Lcto Manual > Documentos > Parametrização"};
    // No participant is entered, so supplier 300 is missing from PROLIC and therefore from the
    // general register of this load.
    QTest::newRow("fornecedor fora do cadastro geral: aviso do pai") << (Linhas{licitacao({}), item({}), sessao(1, 1, "2017-01-20")} + aberturaParticipacao() + lance({})) << QStringList{chave + "0|33.444.555/0001-81|1|33.444.555/0001-81|24.00|0.00"} << QStringList{semPai(1, SUBCONTRATACOES, "CADASTRO_GERAL", "CG_Identificacao", DISTRIBUIDORA)};
    // clang-format on
}

void TstParticipacaoLicitacao::subcontratacoes()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // The general register is the one parent run here, so the expected notices concern the
    // supplier and not the licitação or its items.
    conferirParticipacao(linhas, {CADASTRO}, SUBCONTRATACOES, SUBCONTRATACAO_PROC_LICIT, registros, log);
}

// Sem tela as advertências das certidões levam o código do arquivo e a linha 0; "Número" acentuado.
void TstParticipacaoLicitacao::codificadoSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // Number and type are both null, so a single certificate raises the two warnings.
    QVERIFY2(prepararLances(e, Linhas{licitacao({}), sessao(1, 1, "2017-01-20")} + participante(1, 1, 300) +
                                   certidaoParticipacao(1, nulo(), nulo())),
             qPrintable(e.erro()));
    // No parent is run first, so the log may also hold key check entries; the file must be saved
    // all the same.
    QVERIFY(e.rodar(CERTIDOES, PARTICIPANTE_PROC_LICIT_CERTID).gravado);
    QStringList codigos;
    // Skips the VALIDA_CHAVE entries and joins code, description, line and the first two words of
    // the problem text. From the type message, for example, just Tipo CRC remains.
    for (int i = 0; i < e.tabelaLog().quantidade(); ++i)
        if (!e.tabelaLog().texto(i, QStringLiteral("erro")).startsWith(QStringLiteral("VALIDA_CHAVE")))
            codigos << QStringList{e.tabelaLog().texto(i, QStringLiteral("erro")),
                                   e.tabelaLog().texto(i, QStringLiteral("descricao")),
                                   e.tabelaLog().texto(i, QStringLiteral("linha")),
                                   e.tabelaLog().texto(i, QStringLiteral("problema")).section(QLatin1Char(' '), 0, 1)}
                           .join(QLatin1Char('|'));
    // The code is the file name without .XML plus a five-digit number, 00001 for the certificate
    // number and 00002 for its type. The comparison also fixes their order.
    QCOMPARE(codigos, (QStringList{"PARTICIPANTE_PROC_LICIT_CERTID.00001|Número da Certidão|0|Número da",
                                   "PARTICIPANTE_PROC_LICIT_CERTID.00002|Tipo CRC da Certidão|0|Tipo CRC"}));
}

} // namespace

// Starts the tests with a core application and no graphical interface. The .moc include that
// follows is needed because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TstParticipacaoLicitacao)
#include "tst_participacaolicitacao.moc"
