// Conferências: chave estrangeira contra o arquivo pai gravado na mesma pasta (também com o nome em
// outra caixa), tabelas de referência lidas uma vez por execução e a verificação de leis.
#include "ErroAplicacao.h"
#include "ExecutorGerador.h"
#include "MotorGeracao.h"
#include "PacoteDados.h"
#include "VerificacaoLei.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Expected text of the hint field for a value missing from the parent. It is compared character by
// character, so a change to the message the engine produces must be repeated here.
const QString INTEGRIDADE_DICA = QStringLiteral(
    "Esta é uma ocorrencia de verificação da existencia do registro em outras tabelas. Se houver problemas "
    "de envio "
    "referente a este registro, verificar tais registros nos arquivos sendo enviado ou ja enviado.");

// Builds the expected description of a missing key. The child goes in with its extension and the
// parent without it, and the sought values arrive joined by ";" although the input separates them
// with "|". The single arg() call fills all four places at once, so a "%" sequence inside a value
// is not expanded again.
QString integridade(const QString &filho, const QString &pai, const QString &campos, const QString &procurado)
{
    return QStringLiteral(
               "Advertência de Integridade Referencial - Lançamento feito no XML \"%1\" não encontrado no "
               "XML Pai \"%2\". Campos: \"%3\" - Resultado Procurado: \"%4\"")
        .arg(filho, pai, campos, procurado);
}

// Grava o pai AGENCIA.XML pelo caminho normal (CRIAR_ARQ, Fecha_arq) com as linhas dadas: código, banco.
void gravarPai(ExecutorGerador &e, const QList<QPair<QString, int>> &linhas,
               const QString &nome = QStringLiteral("AGENCIA.XML"))
{
    ContextoGeracao &c = e.contexto();
    MotorGeracao &m = e.motor();
    c.motor().arquivoAtual().ArqXML = nome;
    // Drops the last four characters, so "AGENCIA.XML" marks "AGENCIA" and "agencia.xml" marks
    // "agencia". A name passed here must therefore end in a dot and three letters.
    e.marcar(nome.left(nome.size() - 4));
    // A failed QVERIFY inside a helper returns from the helper only. The calling test carries on
    // and fails later as well, so the first failure reported is the one to read.
    QVERIFY(m.CRIAR_ARQ());
    // The table is rebuilt for each write, so a second parent holds only its own rows. The column
    // definitions come from preparar, which has to run first, and the values below follow its
    // order: AGN_Codigo, then BCO_Numero.
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Agencia"));
    for (const auto &l : linhas)
        t.acrescentar({l.first, l.second});
    m.Fecha_arq(t.quantidade(), t);
}

// Um filho que confere cada conjunto de valores contra o pai.
void conferirFilho(ExecutorGerador &e, const QString &pai, const QString &campos, const QStringList &valores)
{
    ContextoGeracao &c = e.contexto();
    MotorGeracao &m = e.motor();
    // This name, extension included, is what the log entries carry as the file and what the
    // messages quote as the child.
    c.motor().arquivoAtual().ArqXML = QStringLiteral("CONTA_BANCARIA.XML");
    e.marcar(QStringLiteral("CONTA_BANCARIA"));
    QVERIFY(m.CRIAR_ARQ());
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Conta_Bancaria"));
    // CdsGeral com uma linha por conferência, para que REGISTRO aponte a linha.
    m.CdsGeral().definirCampos({DefCampo::texto(QStringLiteral("V"), 100)});
    for (const QString &v : valores)
        m.CdsGeral().acrescentar({v});
    // Appending may leave the cursor on the last row, so the walk goes back to the first one
    // before it starts.
    m.CdsGeral().primeiro();
    while (!m.CdsGeral().fim()) {
        // The check runs while the cursor stands on the row that supplied the value, which is what
        // ties a log entry to its row number. The pieces of the value, split at "|", pair up with
        // the field names, split at ";".
        m.ValidaChaveEstrangeira(pai, campos, m.CdsGeral().texto(QStringLiteral("V")));
        // The child row is added whatever the check found, since a missing key is only a warning
        // and the child file must still be written.
        t.acrescentar({m.CdsGeral().texto(QStringLiteral("V"))});
        // Nothing else in the loop moves the cursor of CdsGeral, so without this call fim() would
        // not become true.
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

// Each slot with a "_data" partner runs once per row of that table, and each test that needs the
// engine builds its own ExecutorGerador, so files, log and caches do not leak from one row to the
// next. The foreign key tests write a parent with gravarPai, run conferirFilho over a list of
// values and then read the log. The law and reference tests call the engine directly.
class TstVerificacoes : public QObject
{
    Q_OBJECT

  private slots:
    void chaveEstrangeira_data();
    void chaveEstrangeira();
    void paiReescritoNaMesmaExecucao();
    void tabelasDeReferencia();
    void referenciaAusente();
    void verificaLEI_data();
    void verificaLEI();
    void leiCadastradaAntesDaExecucaoSeguinte();
    void anoComSeculo_data();
    void anoComSeculo();

  private:
    // Gives the two tables their columns. Call it inside QVERIFY before gravarPai or
    // conferirFilho, because the false result is what stops the test.
    bool preparar(ExecutorGerador &e);
};

bool TstVerificacoes::preparar(ExecutorGerador &e)
{
    if (!e.pronto()) {
        // qFail records the failure with the executor's own error text but does not leave the
        // function, hence the explicit return false for the caller's QVERIFY.
        QTest::qFail(qPrintable(e.erro()), __FILE__, __LINE__);
        return false;
    }
    // The types matter to the checks: BCO_Numero is an integer, which lets "007" match 7, while
    // AGN_Codigo is text and keeps its leading zeros.
    e.dados().definirCampos(QStringLiteral("Agencia"), {campoTexto(QStringLiteral("AGN_Codigo"), 10),
                                                        campoInteiro(QStringLiteral("BCO_Numero"))});
    e.dados().definirCampos(QStringLiteral("Conta_Bancaria"),
                            {campoTexto(QStringLiteral("CTB_Valores"), 100)});
    return true;
}

// A row gives the parent's file name, the CheckBoxXML option, one value per row of CdsGeral and
// the descriptions expected in the log, in order. An empty description list means that nothing may
// be logged. When there is a parent, it holds 0001 with bank 1 and 0002 with bank 7.
void TstVerificacoes::chaveEstrangeira_data()
{
    QTest::addColumn<QString>(
        "pai"); // "AGENCIA.XML", "agencia.xml" (nome em outra caixa no disco) ou "" (sem pai)
    QTest::addColumn<bool>("marcarTodos");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QStringList>("descricoes");

    const QString campos = QStringLiteral("AGN_Codigo;BCO_Numero");
    QTest::newRow("encontrado") << "AGENCIA.XML" << true << QStringList{"0001|1", "0002|7"} << QStringList{};
    // The parent stores bank 7 as an integer, so "007" has to be compared as a number to be found.
    QTest::newRow("número com zeros acha o inteiro")
        << "AGENCIA.XML" << true << QStringList{"0002|007"} << QStringList{};
    // The file on disk is "agencia.xml" while the child asks for "AGENCIA", so the lookup must
    // ignore case even where the file system does not.
    QTest::newRow("pai com o nome em outra caixa")
        << "agencia.xml" << true << QStringList{"0001|1"} << QStringList{};
    // Four values give two entries: the second repeats the text of the first and is not logged
    // again, the third exists in the parent, and the fourth is a new missing key.
    QTest::newRow("valor ausente, uma advertência por texto")
        << "AGENCIA.XML" << true << QStringList{"0009|1", "0009|1", "0001|1", "0008|2"}
        << QStringList{integridade("CONTA_BANCARIA.XML", "AGENCIA", campos, "0009;1"),
                       integridade("CONTA_BANCARIA.XML", "AGENCIA", campos, "0008;2")};
    QTest::newRow("caixa do valor conta")
        << "AGENCIA.XML" << true << QStringList{"000a|1"}
        << QStringList{integridade("CONTA_BANCARIA.XML", "AGENCIA", campos, "000a;1")};
    // The value splits into three pieces for two fields. The pieces are not glued back into
    // "0001", so nothing is found, and the message shows all three joined by ";".
    QTest::newRow("barra dentro do valor")
        << "AGENCIA.XML" << true << QStringList{"00|01|1"}
        << QStringList{integridade("CONTA_BANCARIA.XML", "AGENCIA", campos, "00;01;1")};
    // Eleven pieces for two fields must neither be cut off nor confuse the numbering of the
    // placeholders: the message lists all of them in order.
    QTest::newRow("mais de dez valores")
        << "AGENCIA.XML" << true << QStringList{"1|2|3|4|5|6|7|8|9|10|11"}
        << QStringList{integridade("CONTA_BANCARIA.XML", "AGENCIA", campos, "1;2;3;4;5;6;7;8;9;10;11")};
    // With everything marked, a missing parent file is reported like a missing key, with the value
    // that was sought.
    QTest::newRow("sem pai, todos marcados")
        << "" << true << QStringList{"0001|1"}
        << QStringList{integridade("CONTA_BANCARIA.XML", "AGENCIA", campos, "0001;1")};
    // With some files unmarked, the message concerns the missing file and not the value. Both
    // values therefore produce the same text, and only one entry remains.
    QTest::newRow("sem pai, alguns desmarcados")
        << "" << false << QStringList{"0001|1", "0002|7"}
        << QStringList{QStringLiteral(
               "Arquivo XML \"AGENCIA\" não encontrado e é necessário para validar a integridade "
               "dos dados deste XML Filho \"CONTA_BANCARIA.XML\"")};
}

void TstVerificacoes::chaveEstrangeira()
{
    QFETCH(QString, pai);
    QFETCH(bool, marcarTodos);
    QFETCH(QStringList, valores);
    QFETCH(QStringList, descricoes);

    ExecutorGerador e;
    QVERIFY(preparar(e));
    // The option decides which message a missing parent produces, so it is set before any file is
    // checked.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CheckBoxXML = marcarTodos; });
    if (!pai.isEmpty())
        gravarPai(e, {{QStringLiteral("0001"), 1}, {QStringLiteral("0002"), 7}}, pai);
    QCOMPARE(QFile::exists(e.pastaCarga() + pai), !pai.isEmpty());

    conferirFilho(e, QStringLiteral("AGENCIA"), QStringLiteral("AGN_Codigo;BCO_Numero"), valores);

    QStringList lidas;
    // Status, file and hint are checked entry by entry, while the descriptions are collected and
    // compared as a whole afterwards. The hint asks for a complete run only when the parent is
    // missing and not everything was marked.
    for (const EntradaLog &l : e.entradasLog()) {
        QCOMPARE(l.status, QStringLiteral("ADVERTENCIA"));
        QCOMPARE(l.arquivo, QStringLiteral("CONTA_BANCARIA.XML"));
        QCOMPARE(l.resolver,
                 pai.isEmpty() && !marcarTodos
                     ? QStringLiteral(
                           "Execute a rotina por completo para gerar os xmls necessários para validação.")
                     : INTEGRIDADE_DICA);
        lidas.append(l.descricao);
    }
    // Comparing the whole lists checks count, order and text together, so an extra repeated
    // warning fails here too.
    QCOMPARE(lidas, descricoes);
    // Only the row with four values and two descriptions meets this condition. Entry 1, counted
    // from zero, comes from "0008|2", the fourth row of CdsGeral, and registro counts from one.
    if (descricoes.size() == 2 && valores.size() == 4)
        QCOMPARE(e.entradasLog().at(1).registro, 4); // a linha de CdsGeral que causou a entrada
    // Advertências nunca impedem o filho.
    QVERIFY(QFile::exists(e.pastaCarga() + QStringLiteral("CONTA_BANCARIA.XML")));
    // The flag reads false once the child is closed, even after warnings. The lasting trace is the
    // status in LstArqs, whose last item is the child because the parent was closed before it.
    QVERIFY(!e.motor().arquivoAtual().Advertencia);
    QCOMPARE(e.motor().LstArqs().last().status,
             descricoes.isEmpty() ? QString() : QStringLiteral("COM ADVERTÊNCIA!"));
}

// Guards against a stale index of the parent's keys. The file is rewritten twice, once followed by
// a new run and once within the same run, and each time the child must see the new content.
void TstVerificacoes::paiReescritoNaMesmaExecucao()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    gravarPai(e, {{QStringLiteral("0001"), 1}});
    // The parent holds only 0001, so looking for 0002 logs one entry and also makes the engine
    // read the file before it is replaced.
    conferirFilho(e, QStringLiteral("AGENCIA"), QStringLiteral("AGN_Codigo"), {QStringLiteral("0002")});
    QCOMPARE(e.entradasLog().size(), 1);
    gravarPai(e, {{QStringLiteral("0002"), 1}});
    e.novaExecucao();
    conferirFilho(e, QStringLiteral("AGENCIA"), QStringLiteral("AGN_Codigo"), {QStringLiteral("0002")});
    // Zero entries here shows two things: 0002 is found in the rewritten parent, and the entry
    // left by the first check no longer counts in the new run.
    QCOMPARE(e.entradasLog().size(), 0);

    // Sem nova execução: o pipeline reescreve o pai e o índice antigo é esquecido.
    gravarPai(e, {{QStringLiteral("0003"), 1}});
    conferirFilho(e, QStringLiteral("AGENCIA"), QStringLiteral("AGN_Codigo"), {QStringLiteral("0003")});
    QCOMPARE(e.entradasLog().size(), 0);
    QCOMPARE(e.dados().CdsVer2.texto(0, QStringLiteral("AGN_Codigo")),
             QStringLiteral("0003")); // AbreXML o trouxe
}

// Follows one reference file from disk to tables in memory, using leituras() to tell a real read
// from an answer taken from the cache.
void TstVerificacoes::tabelasDeReferencia()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    TabelaMemoria banco(
        {DefCampo::texto(QStringLiteral("BCO_CODIGO"), 3), DefCampo::texto(QStringLiteral("BCO_NOME"), 40)});
    banco.acrescentar({QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL")});
    banco.acrescentar({QStringLiteral("104"), QStringLiteral("CAIXA")});
    // The file is saved in upper case in the reference folder, while the first request below asks
    // for "banco" without an extension.
    salvarPacote(banco, e.pastaReferencia() + QStringLiteral("BANCO.XML"), FormaPacote::XmlAnsi);

    MotorGeracao &m = e.motor();
    TabelaMemoria &ver = m.dados().CdsVer;
    // The target is deliberately left dirty: a foreign column, a leftover row and a filter that
    // hides everything. Loading must replace all three, or the count would be wrong and BCO_NOME
    // could not be read.
    ver.definirCampos({DefCampo::texto(QStringLiteral("X"))});
    ver.acrescentar({QStringLiteral("resto")});
    ver.definirFiltro([](const TabelaMemoria &, int) { return false; });
    m.ArqAplic(QStringLiteral("banco"), ver);
    QCOMPARE(ver.quantidade(), 2);
    QVERIFY(!ver.filtrada());
    QCOMPARE(ver.texto(1, QStringLiteral("BCO_NOME")), QStringLiteral("CAIXA"));

    m.ArqAplic(QStringLiteral("BANCO"), m.dados().CdsVer3);
    QCOMPARE(m.dados().CdsVer3.quantidade(), 2);
    QCOMPARE(m.referencias().leituras(), 1); // "banco" e "BANCO" são um arquivo, lido uma vez
    // Fields and values are paired by position. The search uses the table already loaded, so
    // neither the hit on 104 nor the miss on 237 raises the read count checked below.
    QVERIFY(m.referencias().contem(QStringLiteral("Banco"), {QStringLiteral("BCO_CODIGO")},
                                   {QStringLiteral("104")}));
    QVERIFY(!m.referencias().contem(QStringLiteral("Banco"), {QStringLiteral("BCO_CODIGO")},
                                    {QStringLiteral("237")}));
    QCOMPARE(m.referencias().leituras(), 1);

    e.novaExecucao(); // cada execução lê de novo
    m.ArqAplic(QStringLiteral("banco"), ver);
    // The counter runs on across executions: one read from the first run plus one from the second
    // gives 2.
    QCOMPARE(m.referencias().leituras(), 2);

    // A pasta escrita sem a barra final tem as mesmas tabelas.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.PathAplic = e.pastaReferencia().chopped(1); });
    m.ArqAplic(QStringLiteral("banco"), ver);
    QCOMPARE(ver.quantidade(), 2);
}

// Covers three ways of lacking a reference table: no file in an existing folder, no folder, and an
// empty path. Each must raise ErroAplicacao instead of handing back an empty table, which would
// make every later lookup look like a missing record.
void TstVerificacoes::referenciaAusente()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    MotorGeracao &m = e.motor();
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, m.ArqAplic(QStringLiteral("MUNICIPIO"), m.dados().CdsVer3));
    alterarOpcoes(e.contexto(),
                  [&](OpcoesCarga &o) { o.PathAplic = e.pastaReferencia() + QStringLiteral("nao_existe/"); });
    // A plain try block is used because the message itself is examined: it must name the folder
    // that could not be found.
    try {
        m.ArqAplic(QStringLiteral("MUNICIPIO"), m.dados().CdsVer3);
        QFAIL("sem a pasta das tabelas a geração não segue");
    } catch (const ErroAplicacao &erro) {
        QVERIFY(erro.mensagem().contains(QStringLiteral("nao_existe")));
    }
    alterarOpcoes(e.contexto(), [](OpcoesCarga &o) { o.PathAplic.clear(); });
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, m.ArqAplic(QStringLiteral("MUNICIPIO"), m.dados().CdsVer3));
}

// The first six columns are the arguments of VerificaLEI, in order, and the rest are the returned
// text and the log entry. The rows rely on three laws inserted by the test: 123/2017 of entity 1
// with nature "05 - LOA", 45/1995 of entity 1 with nature "6", and 900/2016 of entity 2 with
// nature "07".
void TstVerificacoes::verificaLEI_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("lei");
    QTest::addColumn<bool>("mostra");
    QTest::addColumn<QString>("natureza");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<QString>("status"); // "" quando nada é registrado
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("resolver");

    const QString dicaCadastro = QStringLiteral("Configurações > Lançamento Manual > Lei (Verifique tambem a "
                                                "natureza da lei. Exemplo: 05 = LOA, 06 = LDO, 07 = PPA)");
    // The number is padded to five characters and the year gains its century, so 123 and 17 become
    // "00123/2017". The empty nature and entity do not narrow the search.
    QTest::newRow("lei com ano de dois dígitos") << "LEI"
                                                 << "123" << true << ""
                                                 << ""
                                                 << "17"
                                                 << "00123/2017"
                                                 << ""
                                                 << ""
                                                 << "";
    // The requested "05" matches the stored "05 - LOA", so the stored text is not compared as a
    // whole.
    QTest::newRow("lei com natureza") << "ORCAMENTO"
                                      << "123" << true << "05"
                                      << "1"
                                      << "2017"
                                      << "00123/2017"
                                      << ""
                                      << ""
                                      << "";
    // The leading space in " 6" must not prevent a match with the stored "6".
    QTest::newRow("natureza de um dígito") << "LDO"
                                           << "45" << true << " 6"
                                           << ""
                                           << "95"
                                           << "00045/1995"
                                           << ""
                                           << ""
                                           << "";
    QTest::newRow("número zero sem mostrar") << "LEI"
                                             << "0" << false << ""
                                             << ""
                                             << "2017"
                                             << ""
                                             << ""
                                             << ""
                                             << "";
    QTest::newRow("número vazio, orçamento") << "ORCAMENTO"
                                             << "" << true << ""
                                             << ""
                                             << "2017"
                                             << ""
                                             << "ERRO"
                                             << "Lei/Ano não pode ser vazio"
                                             << "Orçamento > Parâmetros > Orçamentário";
    // A year of "0" counts as empty, even with a usable number. The hint differs from the one for
    // ORCAMENTO above because it is chosen by type.
    QTest::newRow("ano zero, lei") << "LEI"
                                   << "12" << true << ""
                                   << ""
                                   << "0"
                                   << ""
                                   << "ERRO"
                                   << "Lei/Ano não pode ser vazio"
                                   << "LANÇTO MANUAL > 01.00 - Lei > Cadastre a Lei por completo";
    // For this type the nature is free text, joined to the description after a full stop, so
    // "vazio" plus "Compra" ends as "vazio.Compra".
    QTest::newRow("patrimônio vazio leva a natureza")
        << "PATRIMONIO"
        << "0" << true << "Compra"
        << ""
        << "2017"
        << ""
        << "ERRO"
        << "Lei/Ano não pode ser vazio.Compra"
        << "PATRIMONIO > Cadastro > Aba Origem > Numero e data do Docto.";
    QTest::newRow("contas da dotação não registram") << "CONTAS DOTACAO"
                                                     << "0" << true << ""
                                                     << ""
                                                     << "2017"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "";
    // An unknown type returns empty text and logs nothing, although number and year are both empty
    // and showing is on.
    QTest::newRow("tipo desconhecido") << "OUTRO"
                                       << "" << true << ""
                                       << ""
                                       << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "";
    // A law that is not registered still returns its formatted number. The message quotes the
    // number as given, "999", and not the padded "00999".
    QTest::newRow("lei não cadastrada")
        << "LEI"
        << "999" << true << ""
        << ""
        << "2017"
        << "00999/2017"
        << "ADVERTENCIA"
        << "Lei não esta cadastrada na tabela de Leis (Lei: '999')" << dicaCadastro;
    QTest::newRow("não cadastrada sem mostrar") << "LEI"
                                                << "999" << false << ""
                                                << ""
                                                << "2017"
                                                << "00999/2017"
                                                << ""
                                                << ""
                                                << "";
    // Law 123/2017 exists with nature 05, so asking for 06 fails on the nature alone, and the
    // message then adds the type that was sought.
    QTest::newRow("natureza diferente")
        << "LOA"
        << "123" << true << "06"
        << ""
        << "2017"
        << "00123/2017"
        << "ADVERTENCIA"
        << "Lei não esta cadastrada na tabela de Leis (Lei: '123' - Tipo: '06')" << dicaCadastro;
    // Nature 99 does not match the stored 05, yet no warning comes, because this type leaves the
    // nature out of the search.
    QTest::newRow("patrimônio ignora a natureza") << "PATRIMONIO"
                                                  << "123" << true << "99"
                                                  << ""
                                                  << "2017"
                                                  << "00123/2017"
                                                  << ""
                                                  << ""
                                                  << "";
    // The law is registered under entity 2 only, so the same number and year must not be found for
    // entity 1. The next row repeats the search with the right entity.
    QTest::newRow("outra entidade") << "LEI"
                                    << "900" << true << ""
                                    << "1"
                                    << "2016"
                                    << "00900/2016"
                                    << "ADVERTENCIA"
                                    << "Lei não esta cadastrada na tabela de Leis (Lei: '900')"
                                    << dicaCadastro;
    QTest::newRow("entidade certa") << "LEI"
                                    << "900" << true << ""
                                    << "2"
                                    << "2016"
                                    << "00900/2016"
                                    << ""
                                    << ""
                                    << "";
    // The apostrophe counts as a character in the padding, so "12'3" gains one zero. In the
    // message it is doubled within the quotes, while the returned text keeps it single.
    QTest::newRow("apóstrofo no número")
        << "LEI"
        << "12'3" << true << ""
        << ""
        << "2017"
        << "012'3/2017"
        << "ADVERTENCIA"
        << "Lei não esta cadastrada na tabela de Leis (Lei: '12''3')" << dicaCadastro;
    QTest::newRow("apóstrofo na natureza")
        << "LEI"
        << "123" << true << "0'"
        << ""
        << "2017"
        << "00123/2017"
        << "ADVERTENCIA"
        << "Lei não esta cadastrada na tabela de Leis (Lei: '123' - Tipo: '0''')" << dicaCadastro;
    // The entity text is treated as one value and not as part of a condition. It equals no entity,
    // so law 123/2017 is not found although it exists for entity 1.
    QTest::newRow("entidade que não é número")
        << "LEI"
        << "123" << true << ""
        << "1 OR 1=1"
        << "2017"
        << "00123/2017"
        << "ADVERTENCIA"
        << "Lei não esta cadastrada na tabela de Leis (Lei: '123')" << dicaCadastro;
}

void TstVerificacoes::verificaLEI()
{
    QFETCH(QString, tipo);
    QFETCH(QString, lei);
    QFETCH(bool, mostra);
    QFETCH(QString, natureza);
    QFETCH(QString, empresa);
    QFETCH(QString, ano);
    QFETCH(QString, resultado);
    QFETCH(QString, status);
    QFETCH(QString, descricao);
    QFETCH(QString, resolver);

    ExecutorGerador e;
    QVERIFY(preparar(e));
    // Values are bound to the placeholders by position: entity, number, year, nature.
    const QString insert =
        QStringLiteral("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, NATUREZA) VALUES (?, ?, ?, ?)");
    QVERIFY2(e.executar(insert, {1, 123, 2017, QStringLiteral("05 - LOA")}), qPrintable(e.erro()));
    QVERIFY2(e.executar(insert, {1, 45, 1995, QStringLiteral("6")}), qPrintable(e.erro()));
    QVERIFY2(e.executar(insert, {2, 900, 2016, QStringLiteral("07")}), qPrintable(e.erro()));

    e.motor().arquivoAtual().ArqXML = QStringLiteral("LEI.XML");
    MotorGeracao &m = e.motor();
    m.CdsGeral().definirCampos({DefCampo::inteiro(QStringLiteral("N"))});
    m.CdsGeral().acrescentar({1});
    m.CdsGeral().acrescentar({2});
    // Rows are addressed from zero, so irPara(1) stands on the second row, and a log entry made
    // now must carry registro 2.
    m.CdsGeral().irPara(1);
    QCOMPARE(m.VerificaLEI(tipo, lei, mostra, natureza, empresa, ano), resultado);
    const QList<EntradaLog> log = e.entradasLog();
    if (status.isEmpty()) {
        QVERIFY(log.isEmpty());
    } else {
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().status, status);
        QCOMPARE(log.first().descricao, descricao);
        QCOMPARE(log.first().resolver, resolver);
        QCOMPARE(log.first().registro, 2);
    }
    QVERIFY(!e.motor().arquivoAtual().Advertencia);
}

// The answers of the law table are kept during a run only: a law registered between two runs is found
// by the second.
void TstVerificacoes::leiCadastradaAntesDaExecucaoSeguinte()
{
    // The law is missing in the first run, registered between the runs and then sought again with
    // the same arguments. Both calls return "00077/2017", so only the log shows whether the kept
    // answer was dropped.
    ExecutorGerador e;
    QVERIFY(preparar(e));
    e.motor().arquivoAtual().ArqXML = QStringLiteral("LEI.XML");
    MotorGeracao &m = e.motor();
    QCOMPARE(m.VerificaLEI(QStringLiteral("LEI"), QStringLiteral("77"), true, QString(), QStringLiteral("1"),
                           QStringLiteral("2017")),
             QStringLiteral("00077/2017"));
    QCOMPARE(e.entradasLog().size(), 1);
    QCOMPARE(e.entradasLog().first().status, QStringLiteral("ADVERTENCIA"));

    QVERIFY2(
        e.executar(QStringLiteral("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO) VALUES (?, ?, ?)"),
                   {1, 77, 2017}),
        qPrintable(e.erro()));
    // Starts the second run, which has to discard both the kept "not found" answer and the warning
    // already logged, or the final check for an empty log would fail.
    e.novaExecucao();
    e.motor().arquivoAtual().ArqXML = QStringLiteral("LEI.XML");
    QCOMPARE(m.VerificaLEI(QStringLiteral("LEI"), QStringLiteral("77"), true, QString(), QStringLiteral("1"),
                           QStringLiteral("2017")),
             QStringLiteral("00077/2017"));
    QVERIFY(e.entradasLog().isEmpty());
}

// The rows pin down the border between centuries: 29 gives 2029 and 30 gives 1930. The prefix goes
// in front of the text as given, without padding, so "2" becomes "202" and "7" becomes "197". In
// text order "7" falls between "30" and "99", while "A1" comes after "99" and gets "20". A
// four-digit year is returned unchanged.
void TstVerificacoes::anoComSeculo_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("17") << "17"
                        << "2017";
    QTest::newRow("95") << "95"
                        << "1995";
    QTest::newRow("29") << "29"
                        << "2029";
    QTest::newRow("30") << "30"
                        << "1930";
    QTest::newRow("99") << "99"
                        << "1999";
    QTest::newRow("um dígito abaixo de 3") << "2"
                                           << "202";
    QTest::newRow("um dígito acima de 3") << "7"
                                          << "197";
    QTest::newRow("quatro dígitos") << "2017"
                                    << "2017";
    QTest::newRow("letra depois de 9") << "A1"
                                       << "20A1";
}

void TstVerificacoes::anoComSeculo()
{
    QFETCH(QString, ano);
    QFETCH(QString, esperado);
    // The function is called on the class itself, so this test needs neither an executor nor a
    // database.
    QCOMPARE(VerificacaoLei::anoComSeculo(ano), esperado);
}

} // namespace

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstVerificacoes)
#include "tst_verificacoes.moc"
