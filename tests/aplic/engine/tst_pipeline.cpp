// Caminho de um arquivo pela geração: CRIAR_ARQ, VerificaSeFazXML, SQL com o filtro de entidade,
// Incrementar, Fecha_arq (regra de gravação, linha MD5, linha da lista de arquivos e sua imagem),
// FazHashArquivos, cópia anterior apagada ou mantida, arquivo desmarcado e parada pedida.
#include "ErroAplicacao.h"
#include "ExecutorGerador.h"
#include "Funcoes.h"
#include "MotorGeracao.h"

#include "PacoteDados.h"
#include "SistemaArquivos.h"
#include "TextosGerador.h"

#include <QCryptographicHash>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <csignal>
#include <sys/resource.h>

namespace {

// SITUACAO steers the test: its single letter decides what verificarAgencia logs for the row.
// CODIGO and NOME have the widths 10 and 30 that preparar gives to AGN_Codigo and AGN_Nome, so a
// value that fits the table also fits the file.
const QString TABELA_TESTE = QStringLiteral("CREATE TABLE TESTE_PIPELINE (EMPRESA INTEGER, EMPRESA_TXT "
                                            "VARCHAR(6), CODIGO VARCHAR(10), NOME VARCHAR(30), "
                                            "SITUACAO VARCHAR(1))");

// Um gerador de teste no padrão dos geradores: lê TESTE_PIPELINE, registra erro na linha com SITUACAO "E",
// advertência com "A", e grava em AGENCIA.XML (colunas próprias), com a chave primária dada.
// Com porPartes, lê a consulta e grava o arquivo em partes de duas linhas, como o diário faz com as suas.
void verificarAgencia(MotorGeracao &m, const TabelaMemoria &g)
{
    // Reads the row on which g stands. A letter outside A, E and R, such as "-", or a SITUACAO
    // left out of the INSERT, matches no branch and the row counts as clean.
    const QString situacao = g.texto(QStringLiteral("SITUACAO"));
    if (situacao == QLatin1String("A")) {
        // The flag must be raised before Log, because the entry is logged with the same call as an
        // error and only the flag tells them apart. It must also cover just that entry: for rows
        // "AE" fechaArquivo expects one error, so the warning of the first row may not soften the
        // error of the second.
        m.arquivoAtual().Advertencia = true;
        m.Log(QStringLiteral("Agência sem nome: ") + g.texto(QStringLiteral("CODIGO")), QStringLiteral("Cadastro"),
              m.registroAtual());
    } else if (situacao == QLatin1String("E")) {
        m.Log(QStringLiteral("Código inválido: ") + g.texto(QStringLiteral("CODIGO")), QStringLiteral("Cadastro"),
              m.registroAtual());
    } else if (situacao == QLatin1String("R")) {
        // The text carries no code, so rows with R give identical entries. The form's run counts
        // them once ("RRR" gives 1 error), while the headless run keeps each of them; fechaArquivo
        // and semTela rely on this difference.
        m.Log(QStringLiteral("Erro repetido"), QStringLiteral("Cadastro"), m.registroAtual());
    }
}

// Writes the rows of TESTE_PIPELINE by one of two routes that must give the same result: the
// engine's own loop, or the same steps taken by hand with reading and writing in parts. The key is
// a list of field names separated by semicolons; empty means that no key is checked.
void geradorAgencia(ContextoGeracao &c, const QString &arquivo = QStringLiteral("AGENCIA.XML"),
                    const QString &layout = QStringLiteral("Agencia"), bool porPartes = false,
                    const QString &chave = {})
{
    MotorGeracao &m = c.motor();
    if (!porPartes) {
        m.gerarArquivo({arquivo, layout, chave},
                       QStringLiteral("SELECT EMPRESA, CODIGO, NOME, SITUACAO FROM TESTE_PIPELINE") +
                           c.daEntidade(QStringLiteral("EMPRESA"), QStringLiteral("WHERE")) +
                           QStringLiteral(" ORDER BY CODIGO"),
                       [](LinhaArquivo &l) {
                           // The check runs on the query's row, and its entry carries
                           // registroAtual(), which counts from 1. For "E-E" the log must
                           // therefore point at records 1 and 3, as fechaArquivo compares.
                           verificarAgencia(l.motor(), l.consulta());
                           l.acrescentar();
                           l.definir(QStringLiteral("AGN_Codigo"), l.coluna(QStringLiteral("CODIGO")));
                           l.definir(QStringLiteral("AGN_Nome"), l.coluna(QStringLiteral("NOME")));
                       });
        return;
    }
    // The file written in parts takes the loop's steps itself, as the journal does.
    c.motor().arquivoAtual().ArqXML = arquivo;
    // Name and key have to be in the file state before CRIAR_ARQ, which decides by the name
    // whether the file is wanted. When it is not, the engine clears the key again and advances the
    // total progress, so the early return below leaves nothing to undo.
    c.motor().arquivoAtual().VarChavePrimaria = chave;
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(layout);
    // Counted by hand because the table does not hold the whole file at the end: parts already
    // written have left it. With five rows in parts of two, Fecha_arq finds only the fifth in t,
    // yet must report 5 records.
    int registros = 0;
    // Switches the table to writing in parts before its first row exists, so that descarregarParte
    // in the loop has an open file to continue.
    m.gravarEmPartes(t);
    m.SQLPorPartes(
        QStringLiteral("SELECT EMPRESA, CODIGO, NOME, SITUACAO FROM TESTE_PIPELINE WHERE EMPRESA = "
                       "? ORDER BY CODIGO"),
        {c.parametros().entidade()}, 2);
    TabelaMemoria &g = m.CdsGeral();
    // Nothing in the loop moves g except Incrementar at its end. A "continue" placed before that
    // call would leave the loop on the same row without end.
    while (!g.fim()) {
        verificarAgencia(m, g);
        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("AGN_Codigo"), g.texto(QStringLiteral("CODIGO")));
        t.definir(r, QStringLiteral("AGN_Nome"), g.texto(QStringLiteral("NOME")));
        ++registros;
        // Comes after the row is complete, since a row handed over to the file can no longer
        // receive fields. The limit of 2 is the size of the query's parts, so reading and writing
        // both cross a boundary even with few rows.
        m.descarregarParte(t, 2);
        m.Incrementar();
    }
    m.Fecha_arq(registros, t);
}

// An engine without a database, started, for the services that need none.
struct MotorSemBanco {
    // The default constructed QSqlDatabase is an invalid connection, so tests built on this struct
    // may call formatting, logging, conversion and key checks, but no query. The policy chooses
    // between the form's behaviour and the headless one; the form's is the default.
    explicit MotorSemBanco(const PoliticaGeracao &politica = PoliticaGeracao::formulario())
        : m(ctx, dados, QSqlDatabase(), log, hash, n, politica)
    {
        m.iniciarExecucao();
    }
    // The order of the members matters: m comes last because its constructor receives the ones
    // above it. C++ builds members in declaration order and destroys them in reverse, so context,
    // tables and notifier exist before the engine and outlive it.
    ContextoGeracao ctx;
    TDMAplic2017 dados;
    TabelaMemoria log, hash;
    NotificadorGeracaoGravador n;
    MotorGeracao m;
};

// Gives the digest as 32 upper-case hexadecimal digits, the form in which the engine writes it to
// the MD5 lines. A lower-case digest would fail the plain string comparisons of the tests.
QString md5Hex(const QByteArray &b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex().toUpper());
}

// Qt Test runs each private slot as a test and calls the slot with the same name plus _data first
// to fill its table of rows. A test with a table runs once per row and builds its own
// ExecutorGerador or MotorSemBanco, so options, log and progress do not pass from one row to the
// next through the object.
class TstPipeline : public QObject
{
    Q_OBJECT

  private slots:
    void fechaArquivo_data();
    void fechaArquivo();
    void lacoDoArquivo_data();
    void lacoDoArquivo();
    void arquivoVazioComCkRegTemSoOsMetadados();
    void verificaSeFazXML_data();
    void verificaSeFazXML();
    void desmarcadoSoAvancaOProgresso();
    void criarArqComecaOEstadoDoArquivo_data();
    void criarArqComecaOEstadoDoArquivo();
    void progressoSoPeloNotificador_data();
    void progressoSoPeloNotificador();
    void pararFazOsSeguintesPassaremComoDesmarcados();
    void justificativaNuncaEApagada();
    void listaDeHashOrdenada();
    void listaDeHashNaoGravadaMantemAAnterior();
    void listaETemporariosPorExecucao();
    void ecoDoSQL();
    void tamanhoKb_data();
    void tamanhoKb();
    void corDaLinha_data();
    void corDaLinha();
    void erroDeBancoEncerra();
    void semTela();
    void conversoes_data();
    void conversoes();
    void chavePrimariaPorPartes_data();
    void chavePrimariaPorPartes();
    void formatoValor_data();
    void formatoValor();
    void codigoDaEntrada_data();
    void codigoDaEntrada();
    void arquivoLateralAusente();
    void bimestre_data();
    void bimestre();
    void caracteresProibidos_data();
    void caracteresProibidos();
    void chavesIguaisNoArquivo();

  private:
    // Kept outside the slots section, otherwise Qt Test would take it for a test. Callers wrap it
    // in QVERIFY, since a failure inside a helper cannot leave the calling test by itself.
    bool preparar(ExecutorGerador &e);
};

bool TstPipeline::preparar(ExecutorGerador &e)
{
    if (!e.pronto()) {
        // qFail records the failure with the executor's own message but does not stop anything;
        // the false returned next makes the caller's QVERIFY end the test.
        QTest::qFail(qPrintable(e.erro()), __FILE__, __LINE__);
        return false;
    }
    if (!e.criarTabelaSeFaltar(QStringLiteral("TESTE_PIPELINE"), TABELA_TESTE)) {
        QTest::qFail(qPrintable(e.erro()), __FILE__, __LINE__);
        return false;
    }
    // The three layouts have the same two columns on purpose: geradorAgencia can then write
    // AGENCIA, ALMOXARIFADO or JUSTIFICATIVA_NAO_ENVIO_DOC with the same code, and the tests vary
    // only the name of the file and of the layout.
    e.dados().definirCampos(QStringLiteral("Agencia"), {campoTexto(QStringLiteral("AGN_Codigo"), 10),
                                                        campoTexto(QStringLiteral("AGN_Nome"), 30)});
    e.dados().definirCampos(
        QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"),
        {campoTexto(QStringLiteral("AGN_Codigo"), 10), campoTexto(QStringLiteral("AGN_Nome"), 30)});
    e.dados().definirCampos(QStringLiteral("Almoxarifado"), {campoTexto(QStringLiteral("AGN_Codigo"), 10),
                                                             campoTexto(QStringLiteral("AGN_Nome"), 30)});
    return true;
}

void TstPipeline::fechaArquivo_data()
{
    // Each letter becomes one row, numbered from 1 by its position: "-A" gives a clean row 001 and
    // a row 002 with a warning. An empty string gives a query without rows.
    QTest::addColumn<QString>(
        "situacoes"); // uma letra por linha: "-" limpa, "A" advertência, "E" erro, "R" erro repetido
    QTest::addColumn<bool>("ckReg");
    QTest::addColumn<bool>("fazComErros");
    QTest::addColumn<bool>(
        "chaveDuplicada"); // as linhas repetem o mesmo código e a chave primária é conferida
    QTest::addColumn<bool>("gravado");
    QTest::addColumn<QString>("status");
    // The image follows what was found, not whether a file came out: 2 without rows, 1 for a clean
    // file, 4 with warnings only and 0 with errors. A file written despite its errors still shows
    // 0.
    QTest::addColumn<int>("imagem");
    QTest::addColumn<bool>("porPartes"); // a consulta lida e o arquivo gravado em partes de duas linhas

    QTest::newRow("sem linhas") << "" << false << false << false << false << "" << 2 << false;
    QTest::newRow("sem linhas, gerar sem registros") << "" << true << false << false << true << "" << 2 << false;
    QTest::newRow("limpo") << "--" << false << false << false << true << "" << 1 << false;
    QTest::newRow("só advertências") << "-A" << false << false << false << true << "COM ADVERTÊNCIA!" << 4 << false;
    QTest::newRow("duas linhas com erro")
        << "E-E" << false << false << false << false << "2 REGISTROS COM ERROS!" << 0 << false;
    // The option lets the file through but does not hide the result: status and image stay those
    // of a file with errors.
    QTest::newRow("erros e fazer mesmo com erros")
        << "E-E" << false << true << false << true << "2 REGISTROS COM ERROS!" << 0 << false;
    QTest::newRow("o mesmo erro em várias linhas")
        << "RRR" << false << false << false << false << "1 REGISTROS COM ERROS!" << 0 << false;
    // Both rows get the code 001 and the same name, so the two-field key repeats. The row below
    // repeats the case with the option to write despite errors, and still expects no file: a
    // repeated key is stronger than that option.
    QTest::newRow("chave duplicada") << "--" << false << false << true << false << "1 REGISTROS COM ERROS!"
                                     << 0 << false;
    QTest::newRow("chave duplicada mesmo fazendo com erros")
        << "--" << false << true << true << false << "1 REGISTROS COM ERROS!" << 0 << false;
    QTest::newRow("erro e advertência")
        << "AE" << false << false << false << false << "1 REGISTROS COM ERROS!" << 0 << false;
    // clang-format off
    QTest::newRow("em partes: sem linhas") << "" << false << false << false << false << "" << 2 << true;
    QTest::newRow("em partes: sem linhas, gerar sem registros") << "" << true << false << false << true << "" << 2 << true;
    // In parts of two the five rows split into "-A", "--" and "A", so warnings fall in the first
    // and in the last part. The closing must still see both, and the log must number them 2 and 5.
    QTest::newRow("em partes: limpo, cinco linhas") << "-A--A" << false << false << false << true << "COM ADVERTÊNCIA!" << 4 << true;
    // The errors are in rows 1 and 4, that is in the first and second parts, and the last row is
    // clean. The decision has to remember the errors of earlier parts; judging by the last part
    // alone would write the file.
    QTest::newRow("em partes: erros") << "E--E-" << false << false << false << false << "2 REGISTROS COM ERROS!" << 0 << true;
    QTest::newRow("em partes: erros e fazer mesmo com erros") << "E--E-" << false << true << false << true << "2 REGISTROS COM ERROS!" << 0 << true;
    // clang-format on
}

void TstPipeline::fechaArquivo()
{
    QFETCH(QString, situacoes);
    QFETCH(bool, ckReg);
    QFETCH(bool, fazComErros);
    QFETCH(bool, chaveDuplicada);
    QFETCH(bool, gravado);
    QFETCH(QString, status);
    QFETCH(int, imagem);
    QFETCH(bool, porPartes);

    ExecutorGerador e;
    QVERIFY(preparar(e));
    // Codes are padded to three digits, so ORDER BY CODIGO follows the order of the letters: index
    // 0 becomes "001", index 1 "002". With the repeated key, code and name are both held constant,
    // because the key covers the two fields and one differing field would make the keys distinct.
    for (int i = 0; i < situacoes.size(); ++i)
        QVERIFY2(
            e.executar(
                QStringLiteral(
                    "INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO, NOME, SITUACAO) VALUES (?, ?, ?, ?)"),
                {1,
                 chaveDuplicada ? QStringLiteral("001")
                                : QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                 QStringLiteral("Agência %1").arg(chaveDuplicada ? 1 : i + 1), QString(situacoes.at(i))}),
            qPrintable(e.erro()));
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) {
        o.CkReg = ckReg;
        o.CheckFazComErros = fazComErros;
    });
    const QString chave = chaveDuplicada ? QStringLiteral("AGN_Codigo;AGN_Nome") : QString();

    // Uma cópia antiga na pasta da carga: some quando o arquivo não é gravado.
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    {
        // The name is in lower case while the engine writes AGENCIA.XML. On a file system that
        // tells case apart these are two files, so the engine must look for the old copy without
        // regard to case. The check after the run asks for its absence in every row, written or
        // not, or two versions could lie side by side.
        QFile antigo(e.pastaCarga() + QStringLiteral("agencia.xml"));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }

    e.motor().iniciarProgresso(5);
    const ResultadoGerador r =
        e.rodar(QStringLiteral("AGENCIA.XML"), [porPartes, chave](ContextoGeracao &c) {
            geradorAgencia(c, QStringLiteral("AGENCIA.XML"), QStringLiteral("Agencia"), porPartes, chave);
        });

    QCOMPARE(r.gravado, gravado);
    QVERIFY(!QFile::exists(e.pastaCarga() + QStringLiteral("agencia.xml")));
    QVERIFY(r.linha.has_value());
    QCOMPARE(r.linha->arquivo, QStringLiteral("AGENCIA.XML"));
    QCOMPARE(r.linha->tipoArquivo, QStringLiteral("CARGA MENSAL"));
    // The list shows the number of rows read even when the file is refused, so the user sees how
    // much was processed.
    QCOMPARE(r.linha->registros, QString::number(situacoes.size()));
    QCOMPARE(r.linha->data, e.contexto().agora().date().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(r.linha->status, status);
    QCOMPARE(int(r.linha->imagem), imagem);
    QVERIFY(r.linha->completa);
    // The notifier keeps its own copy of the list by index. Its row at the engine's current index
    // must have the final status, which shows that the row was sent again after it was completed.
    QCOMPARE(e.notificador().linhas.value(e.motor().Ilst()).status, status);
    QCOMPARE(e.motor().ProgTotal().posicao, 1);
    // The error count of the file is back to zero once the closing has put it into the status
    // text, so the next file does not start with the errors of this one.
    QCOMPARE(e.motor().arquivoAtual().QtdErros, 0);
    if (gravado) {
        // The digest is taken here from the bytes found on disk, so the engine's line must
        // describe the finished file and not an earlier state of it.
        QCOMPARE(r.hash, QStringList{QStringLiteral("AGENCIA.XML;") + md5Hex(r.bytes)});
        QCOMPARE(r.linha->tamanho, MotorGeracao::textoTamanhoKb(r.bytes.size()));
        QCOMPARE(r.gravados.quantidade(), chaveDuplicada ? 0 : situacoes.size());
        QVERIFY(!r.bytes.contains("RowState")); // gravado sem o log de alterações
        for (int i = 0; i < r.gravados.quantidade(); ++i)
            QCOMPARE(r.gravados.texto(i, 0), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
    } else {
        QVERIFY(r.hash.isEmpty());
        // Without a file there are no bytes to measure: the list shows 0,000 Kb when the query had
        // no rows and 1,000 Kb when rows existed but the file was refused.
        QCOMPARE(r.linha->tamanho,
                 situacoes.isEmpty() ? QStringLiteral("0,000 Kb") : QStringLiteral("1,000 Kb"));
    }
    if (!chaveDuplicada) {
        // Each entry points at its own row of the query, in whichever part it came.
        QStringList marcadas, registradas;
        // For "E--E-" this collects "1" and "4". Cases with R are left out of the comparison
        // because the log keeps only the first of the equal entries, so its record numbers cannot
        // match the letters one by one.
        for (int i = 0; i < situacoes.size(); ++i)
            if (situacoes.at(i) != QLatin1Char('-'))
                marcadas.append(QString::number(i + 1));
        for (const EntradaLog &l : r.log)
            registradas.append(QString::number(l.registro));
        if (!situacoes.contains(QLatin1Char('R')))
            QCOMPARE(registradas, marcadas);
    }
    if (chaveDuplicada) {
        // One entry is expected although two rows share the key. The text names the key and its
        // values and so is the same for both rows; the log keeps it once, with the number of the
        // first row, 1.
        QCOMPARE(r.log.size(), 1);
        QCOMPARE(r.log.first().descricao,
                 QStringLiteral(
                     "Registro Duplicado. Resultado => \"AGN_Codigo = '001' and AGN_Nome = 'Agência 1'\")"));
        QCOMPARE(r.log.first().resolver, QStringLiteral("Contate o Suporte para Orientações."));
        QCOMPARE(r.log.first().registro, 1);
        // The key must be empty after the check, or the next file would be checked against fields
        // of another layout.
        QVERIFY(e.motor().arquivoAtual().VarChavePrimaria.isEmpty());
    }
    // The folder is kept in the engine's state with a backslash at its end. Tests that touch the
    // disk use the executor's pastaCarga() instead of joining this text by hand.
    const QString pasta = QStringLiteral("CARGA MENSAL (01 - JANEIRO)\\");
    QCOMPARE(e.motor().arquivoAtual().Pasta, pasta);
}

void TstPipeline::lacoDoArquivo_data()
{
    // The steps are written down by the callbacks themselves, joined by "|". An unmarked file must
    // leave the text empty, which proves that not even the query was asked for.
    QTest::addColumn<bool>("marcado");
    QTest::addColumn<bool>("comConsulta"); // false: a consulta vazia, o arquivo sai sem linhas
    QTest::addColumn<QString>("passos");   // o que o gerador viu, na ordem
    QTest::addColumn<QStringList>("companheiro");

    // clang-format off
    QTest::newRow("desmarcado: nem consulta nem linhas") << false << true << "" << QStringList{};
    QTest::newRow("marcado") << true << true << "consulta|linha 001|linha 002|fim 2" << QStringList{"001", "002"};
    // An empty query fragment is no error: the row callback is skipped, the end callback runs with
    // 0 rows and, with CkReg on, the file is written empty. The companion has its own query and
    // still gets both rows.
    QTest::newRow("sem consulta") << true << false << "consulta|fim 0" << QStringList{"001", "002"};
    // clang-format on
}

// The engine's loop of one file: the query asked for only when the file is wanted, each row, the end of
// the file, the key of the description checked and forgotten; the companion file written after it,
// completing its row of the file list.
void TstPipeline::lacoDoArquivo()
{
    QFETCH(bool, marcado);
    QFETCH(bool, comConsulta);
    QFETCH(QString, passos);
    QFETCH(QStringList, companheiro);

    ExecutorGerador e;
    QVERIFY(preparar(e));
    // The codes go in out of order, so the expected sequence 001, 002 can only come from the ORDER
    // BY of the query.
    for (const char *codigo : {"002", "001"})
        QVERIFY2(e.executar(QStringLiteral("INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO) VALUES (1, ?)"),
                            {QString::fromLatin1(codigo)}),
                 qPrintable(e.erro()));
    // Without this option a file with no rows is not written, and the case without a query could
    // not expect a file.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = true; });
    e.marcar(QStringLiteral("AGENCIA"), marcado);
    const FragmentoSQL consulta{QStringLiteral("SELECT CODIGO FROM TESTE_PIPELINE ORDER BY CODIGO"), {}};
    QStringList vistos;
    QString chaveNoFim;
    const ResultadoGerador r = e.rodar(QStringLiteral("AGENCIA.XML"), [&](ContextoGeracao &c) {
        MotorGeracao &m = c.motor();
        // The return value tells whether the file was wanted, not whether it has rows: the case
        // without a query returns true as well.
        const bool quis = m.gerarArquivo(
            {QStringLiteral("AGENCIA.XML"), QStringLiteral("Agencia"), QStringLiteral("AGN_Codigo")},
            [&] {
                vistos << QStringLiteral("consulta");
                return comConsulta ? consulta : FragmentoSQL{};
            },
            [&](LinhaArquivo &l) {
                vistos << QStringLiteral("linha ") + l.coluna(QStringLiteral("CODIGO"));
                l.acrescentar();
                l.texto(QStringLiteral("AGN_Codigo"), l.coluna(QStringLiteral("CODIGO")), 10);
            },
            [&](LinhaArquivo &l) {
                vistos << QStringLiteral("fim %1").arg(l.registros().quantidade());
                // Read inside the end callback to show that the key is still set there. After the
                // loop the test finds it empty, so a generator that needs the key has to use it in
                // this callback at the latest.
                chaveNoFim = c.motor().arquivoAtual().VarChavePrimaria;
            });
        QCOMPARE(quis, marcado);
        // The companion has no decision of its own here and completes the list row opened by the
        // main file. Writing it after an unmarked main file would leave it without a row to
        // complete.
        if (quis)
            m.gerarArquivoCompanheiro({QStringLiteral("ALMOXARIFADO.XML"), QStringLiteral("Almoxarifado")},
                                      [&] { return consulta; }, [](LinhaArquivo &l) {
                                          l.acrescentar();
                                          l.texto(QStringLiteral("AGN_Codigo"), l.coluna(QStringLiteral("CODIGO")), 10);
                                      });
    });

    QCOMPARE(vistos.join(QLatin1Char('|')), passos);
    QCOMPARE(r.gravado, marcado);
    QCOMPARE(r.linha.has_value(), marcado);
    QCOMPARE(chaveNoFim, marcado ? QStringLiteral("AGN_Codigo") : QString());
    QVERIFY(e.motor().arquivoAtual().VarChavePrimaria.isEmpty());
    if (!marcado)
        return;
    QCOMPARE(TextosGerador::projetar(r.gravados, {"AGN_Codigo"}),
             comConsulta ? (QStringList{"001", "002"}) : QStringList{});
    const QString outro = e.pastaCarga() + QStringLiteral("ALMOXARIFADO.XML");
    QVERIFY(QFile::exists(outro));
    QCOMPARE(TextosGerador::projetar(lerPacote(outro), {"AGN_Codigo"}), companheiro);
    // One row in the file list, completed by the companion.
    QCOMPARE(e.motor().LstArqs().size(), 1);
    // The list row ends with the companion's count, not the main file's. In the case without a
    // query the main file has 0 rows and the companion 2, and the row must show 2.
    QCOMPARE(e.motor().LstArqs().first().registros, QString::number(companheiro.size()));
}

void TstPipeline::arquivoVazioComCkRegTemSoOsMetadados()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = true; });
    const ResultadoGerador r =
        e.rodar(QStringLiteral("AGENCIA.XML"), [](ContextoGeracao &c) { geradorAgencia(c); });
    QVERIFY(r.gravado);
    // The field's name, type and width of 10 come from the layout set in preparar, as there are no
    // rows from which they could be derived. The empty ROWDATA element must still be there, and
    // the file still gets its MD5 line.
    QVERIFY(r.bytes.contains(
        "<METADATA><FIELDS><FIELD attrname=\"AGN_Codigo\" fieldtype=\"string\" WIDTH=\"10\"/>"));
    QVERIFY(r.bytes.contains("<ROWDATA></ROWDATA>"));
    QCOMPARE(r.hash.size(), 1);
}

void TstPipeline::verificaSeFazXML_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("itens"); // "texto" marcado, "!texto" desmarcado
    QTest::addColumn<bool>("resposta");

    QTest::newRow("nome exato") << "EMPENHO.XML" << QStringList{"EMPENHO"} << true;
    QTest::newRow("nome desmarcado") << "EMPENHO.XML" << QStringList{"!EMPENHO"} << false;
    QTest::newRow("caixa diferente") << "empenho.xml" << QStringList{"EMPENHO"} << true;
    // The name in the list may carry a note in brackets after it. The rows here show the accepted
    // notes, and a file is found through them whether the item is marked or not.
    QTest::newRow("Novo 2015") << "CONTRATO_FISCAL.XML" << QStringList{"CONTRATO_FISCAL (Novo 2015)"} << true;
    QTest::newRow("Novo 2017") << "RPPS_CONTRIB_PREVID_PAGO.XML"
                               << QStringList{"RPPS_CONTRIB_PREVID_PAGO (Novo 2017)"} << true;
    QTest::newRow("Folha Pagto.") << "CONCURSO.XML" << QStringList{"!CONCURSO (Folha Pagto.)"} << false;
    QTest::newRow("Vetado") << "OBRA.XML" << QStringList{"!OBRA (Vetado)"} << false;
    QTest::newRow("fora da lista") << "LEI.XML" << QStringList{"EMPENHO"} << false;
    // Only the full name or the name plus an accepted note counts. EMPENHO must not be found
    // through EMPENHO_OBRA, and a note outside the accepted ones makes the item count as absent,
    // which means the file is not made.
    QTest::newRow("prefixo não basta") << "EMPENHO.XML" << QStringList{"EMPENHO_OBRA"} << false;
    QTest::newRow("observação desconhecida") << "LEI.XML" << QStringList{"LEI (Outro)"} << false;
    // The item with a note is marked and stands first, yet the answer is false: the exact name
    // decides regardless of its position in the list.
    QTest::newRow("o nome exato vem antes da observação")
        << "LEI.XML" << QStringList{"LEI (Vetado)", "!LEI"} << false;
}

void TstPipeline::verificaSeFazXML()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, itens);
    QFETCH(bool, resposta);

    MotorSemBanco b;
    ContextoGeracao &ctx = b.ctx;
    MotorGeracao &m = b.m;
    for (const QString &i : itens)
        ctx.CheckXML.append(
            {i.startsWith(QLatin1Char('!')) ? i.mid(1) : i, !i.startsWith(QLatin1Char('!')), true});
    ctx.motor().arquivoAtual().ArqXML = arquivo;
    // Any text would do; it only has to be non-empty, so that the check below can tell a cleared
    // key from one that was never set.
    ctx.motor().arquivoAtual().VarChavePrimaria = QStringLiteral("A;B");
    QCOMPARE(m.VerificaSeFazXML(), resposta);
    // Quando não faz, o passo vazio já correu: a chave foi limpa e o progresso andou.
    QCOMPARE(ctx.motor().arquivoAtual().VarChavePrimaria.isEmpty(), !resposta);
    QCOMPARE(m.ProgTotal().posicao, resposta ? 0 : 1);
}

void TstPipeline::criarArqComecaOEstadoDoArquivo_data()
{
    QTest::addColumn<bool>("comTela");
    QTest::addColumn<QString>("pasta");   // Pasta after CRIAR_ARQ
    QTest::addColumn<bool>("limpaErros"); // the error state of the file before is cleared
    QTest::newRow("formulário") << true << "CARGA MENSAL (01 - JANEIRO)\\" << true;
    QTest::newRow("sem tela") << false << "" << false;
}

void TstPipeline::criarArqComecaOEstadoDoArquivo()
{
    // The state of the file is the engine's: CRIAR_ARQ names its folder, forgets the folder's names and,
    // in the form's run, the error state the file before left; the run's counters in the context stay.
    QFETCH(bool, comTela);
    QFETCH(QString, pasta);
    QFETCH(bool, limpaErros);
    ExecutorGerador e(comTela ? PoliticaGeracao::formulario() : PoliticaGeracao::semTela());
    QVERIFY(preparar(e));
    MotorGeracao &m = e.motor();
    EstadoArquivo &a = m.arquivoAtual();
    // Dirties the state as a previous file could have left it. Each field gets a value different
    // from a fresh start, otherwise CRIAR_ARQ could skip it without the test noticing.
    a.Pasta = QStringLiteral("OUTRA\\");
    a.Advertencia = true;
    a.ComErros = true;
    a.QtdErros = 3;
    a.TipoERRO = QStringLiteral("ERRO");
    a.NomesPastaCarga.lidos = true;
    e.contexto().ErrosGeral = 3;
    a.ArqXML = QStringLiteral("AGENCIA.XML");
    e.marcar(QStringLiteral("AGENCIA"));
    QVERIFY(m.CRIAR_ARQ());
    QCOMPARE(a.ArqXML, QStringLiteral("AGENCIA.XML"));
    QCOMPARE(a.Pasta, pasta);
    QVERIFY(!a.NomesPastaCarga.lidos);
    // In the headless run these fields keep the values set above, while the form's run resets
    // them. Folder and name cache are handled in both runs.
    QCOMPARE(a.Advertencia, !limpaErros);
    QCOMPARE(a.ComErros, !limpaErros);
    QCOMPARE(a.QtdErros, limpaErros ? 0 : 3);
    QCOMPARE(a.TipoERRO.isEmpty(), limpaErros);
    QCOMPARE(e.contexto().ErrosGeral, 3);
    QCOMPARE(m.pastaCarga(), e.contexto().parametros().pastaSaida() + pasta);
    QCOMPARE(m.caminhoArquivo(), m.pastaCarga() + QStringLiteral("AGENCIA.XML"));
    // Compares resolved paths because the engine's path contains a backslash as separator and the
    // executor's may be spelled differently; what counts is that both lead to the same place on
    // disk.
    QCOMPARE(SistemaArquivos::caminhoReal(m.caminhoArquivo()),
             SistemaArquivos::caminhoReal(e.pastaCarga() + QStringLiteral("AGENCIA.XML")));
}

void TstPipeline::progressoSoPeloNotificador_data()
{
    QTest::addColumn<bool>("comTela");
    QTest::newRow("formulário") << true;
    QTest::newRow("sem tela") << false;
}

void TstPipeline::progressoSoPeloNotificador()
{
    // The bars are the engine's: the form's run hears every change through the notifier and ends on the
    // engine's values; the headless run hears nothing, while the engine still counts.
    QFETCH(bool, comTela);
    ExecutorGerador e(comTela ? PoliticaGeracao::formulario() : PoliticaGeracao::semTela());
    QVERIFY(preparar(e));
    for (const char *codigo : {"001", "002", "003"})
        QVERIFY(e.executar(QStringLiteral("INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO) VALUES (1, ?)"),
                           {QString::fromLatin1(codigo)}));
    MotorGeracao &m = e.motor();
    // Four is the total for the whole run, so one finished file takes it to 1. The partial bar
    // also ends at 4, but by another count: the rows of the file plus one step.
    m.iniciarProgresso(4);
    e.rodar(QStringLiteral("AGENCIA.XML"), [](ContextoGeracao &c) { geradorAgencia(c); });
    QCOMPARE(m.ProgTotal().maximo, 4);
    QCOMPARE(m.ProgTotal().posicao, 1);
    QCOMPARE(m.ProgParcial().maximo, 4); // three rows and the closing step
    QCOMPARE(m.ProgParcial().posicao, 4);
    const NotificadorGeracaoGravador &n = e.notificador();
    if (!comTela) {
        QVERIFY(n.progressosTotais.isEmpty());
        QVERIFY(n.progressosParciais.isEmpty());
        return;
    }
    QVERIFY(!n.progressosTotais.isEmpty());
    QVERIFY(!n.progressosParciais.isEmpty());
    // The first message must be the start of the bar, 0 of 4. A form that only heard later changes
    // would draw them against an old maximum.
    QCOMPARE(n.progressosTotais.first().maximo, 4);
    QCOMPARE(n.progressosTotais.first().posicao, 0);
    QCOMPARE(n.progressosTotais.last().maximo, m.ProgTotal().maximo);
    QCOMPARE(n.progressosTotais.last().posicao, m.ProgTotal().posicao);
    QCOMPARE(n.progressosParciais.last().maximo, m.ProgParcial().maximo);
    QCOMPARE(n.progressosParciais.last().posicao, m.ProgParcial().posicao);
}

void TstPipeline::desmarcadoSoAvancaOProgresso()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    e.marcar(QStringLiteral("AGENCIA"), false);
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    {
        // The old copy is left empty on purpose: after the run, a file that exists and has no
        // bytes can only be this one, as a generated file would contain at least its metadata.
        QFile antigo(e.pastaCarga() + QStringLiteral("AGENCIA.XML"));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
    }
    e.motor().iniciarProgresso(3);
    const ResultadoGerador r =
        e.rodar(QStringLiteral("AGENCIA.XML"), [](ContextoGeracao &c) { geradorAgencia(c); });
    QVERIFY(!r.linha.has_value());
    QVERIFY(e.notificador().linhas.isEmpty());
    QCOMPARE(e.motor().ProgTotal().posicao, 1);
    QVERIFY(r.hash.isEmpty());
    QVERIFY(r.gravado); // a cópia antiga fica: o gerador voltou antes de tocar na pasta
    QVERIFY(r.bytes.isEmpty());
}

void TstPipeline::pararFazOsSeguintesPassaremComoDesmarcados()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    QVERIFY(e.executar(QStringLiteral("INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO) VALUES (1, '001')")));
    bool fechar = false;
    // The callback captures the flag by reference, so the test can press and release the button
    // between two files without installing it again.
    e.notificador().pedirParada = [&] { return fechar; };
    ResultadoGerador r =
        e.rodar(QStringLiteral("AGENCIA.XML"), [](ContextoGeracao &c) { geradorAgencia(c); });
    QVERIFY(r.gravado);
    QVERIFY(!e.contexto().Parar);

    fechar = true; // o botão "Cancelar" foi pressionado entre os arquivos
    r = e.rodar(QStringLiteral("ALMOXARIFADO.XML"), [](ContextoGeracao &c) {
        geradorAgencia(c, QStringLiteral("ALMOXARIFADO.XML"), QStringLiteral("Almoxarifado"));
    });
    // The stop is noticed while the next file is being prepared, not during the one before. That
    // file then passes as unmarked: no file and no list row.
    QVERIFY(e.contexto().Parar);
    QVERIFY(!r.gravado);
    QVERIFY(!r.linha.has_value());

    fechar = false; // a parada fica valendo até o fim da execução
    r = e.rodar(QStringLiteral("ALMOXARIFADO.XML"), [](ContextoGeracao &c) {
        geradorAgencia(c, QStringLiteral("ALMOXARIFADO.XML"), QStringLiteral("Almoxarifado"));
    });
    QVERIFY(!r.gravado);
    // Only the file written counts: the files a stopped run passes do not fill the bar.
    QCOMPARE(e.motor().ProgTotal().posicao, 1);
    // Only a new run clears the stop. Releasing the button was not enough, as the third call above
    // showed.
    e.novaExecucao();
    QVERIFY(!e.contexto().Parar);
}

void TstPipeline::justificativaNuncaEApagada()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    // The row with E makes the engine refuse the file. For other files this also removes the old
    // copy, as fechaArquivo checks; here the copy belongs to the user and must survive byte for
    // byte.
    QVERIFY(e.executar(
        QStringLiteral("INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO, SITUACAO) VALUES (1, '001', 'E')")));
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    {
        QFile antigo(e.pastaCarga() + QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML"));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("justificativa do usuário");
    }
    const ResultadoGerador r =
        e.rodar(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML"), [](ContextoGeracao &c) {
            geradorAgencia(c, QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML"),
                           QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"));
        });
    QCOMPARE(r.linha->status, QStringLiteral("1 REGISTROS COM ERROS!"));
    // "gravado" is true although the engine refused the file, because the copy of the user is
    // still in the folder. The comparison of the bytes is what proves that nothing was written
    // over it.
    QVERIFY(r.gravado);
    QCOMPARE(r.bytes, QByteArray("justificativa do usuário"));
}

void TstPipeline::listaDeHashOrdenada()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    QVERIFY(e.executar(QStringLiteral("INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO) VALUES (1, '001')")));
    // Um arquivo antigo da lista que deve ser substituído.
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    {
        QFile antiga(e.pastaCarga() + QStringLiteral("hash_arquivos_xmls.txt"));
        QVERIFY(antiga.open(QIODevice::WriteOnly));
        antiga.write("velha");
    }
    // ALMOXARIFADO is generated before AGENCIA, the reverse of the expected list, so the order in
    // the list can only come from sorting.
    const ResultadoGerador a = e.rodar(QStringLiteral("ALMOXARIFADO.XML"), [](ContextoGeracao &c) {
        geradorAgencia(c, QStringLiteral("ALMOXARIFADO.XML"), QStringLiteral("Almoxarifado"));
    });
    const ResultadoGerador b =
        e.rodar(QStringLiteral("AGENCIA.XML"), [](ContextoGeracao &c) { geradorAgencia(c); });
    e.motor().FazHashArquivos();

    const QStringList nomes = QDir(e.pastaCarga()).entryList(QDir::Files);
    // The old list has a lower-case name. It has to go before or with the new one, or a file
    // system that tells case apart would keep both.
    QVERIFY(!nomes.contains(QStringLiteral("hash_arquivos_xmls.txt")));
    QFile f(e.pastaCarga() + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Every line ends with CR and LF, the last one included. The bytes are compared as a whole, so
    // a missing line end at the end of the list would fail.
    const QByteArray esperado = "AGENCIA.XML;" + md5Hex(b.bytes).toLatin1() + "\r\nALMOXARIFADO.XML;" +
                                md5Hex(a.bytes).toLatin1() + "\r\n";
    QCOMPARE(f.readAll(), esperado);
    QCOMPARE(MtdMD5File(b.caminho), md5Hex(b.bytes));

    // Sem a opção de assinatura: nenhuma lista.
    f.close();
    QVERIFY(f.remove());
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CheckAssinatura = false; });
    e.motor().FazHashArquivos();
    QVERIFY(!f.exists());
}

// A list that cannot be written (the disk is made "full" by the file-size limit, which holds for root
// too) fails with its message and leaves the previous list as it was.
void TstPipeline::listaDeHashNaoGravadaMantemAAnterior()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    QVERIFY(e.executar(
        QStringLiteral("INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO, NOME) VALUES (1, '001', 'Agência 1')")));
    const ResultadoGerador r =
        e.rodar(QStringLiteral("AGENCIA.XML"), [](ContextoGeracao &c) { geradorAgencia(c); });
    QVERIFY(r.gravado);
    const QString lista = e.pastaCarga() + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT");
    {
        // Created after the generator has run, because preparing a file deletes an existing list.
        // Placed earlier, it would be gone before the failing write was even tried.
        QFile antiga(lista);
        QVERIFY(antiga.open(QIODevice::WriteOnly));
        antiga.write("velha");
    }

    // A write beyond the limit raises SIGXFSZ, whose default action ends the process. Ignored, the
    // signal lets the write fail with an ordinary error that the engine can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit antigo{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &antigo), 0);
    rlimit curto = antigo;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // without privileges. One list line takes 12 characters of name and separator, 32 of digest
    // and 2 of line end, 46 bytes in all, well over the 10 allowed.
    curto.rlim_cur = 10;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &curto), 0);
    QString mensagem;
    try {
        e.motor().FazHashArquivos();
    } catch (const ErroAplicacao &erro) {
        mensagem = erro.mensagem();
    }
    // Restored before any check: a failing QVERIFY leaves the function at once and would keep the
    // limit of 10 bytes for all tests that follow. If no exception came, the message is empty and
    // the next check fails.
    setrlimit(RLIMIT_FSIZE, &antigo);
    QVERIFY2(mensagem.contains(QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")), qPrintable(mensagem));
    // The real cause, not the cancelled write's own text.
    QVERIFY2(mensagem.contains(QStringLiteral("tamanho máximo")) &&
                 !mensagem.contains(QStringLiteral("canceled")),
             qPrintable(mensagem));
    QFile f(lista);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("velha"));
}

// The run looks for the previous MD5 list and for abandoned temporaries once, not for every file: a list
// written in the middle of a run still goes when the next file is prepared, and a new run looks again.
void TstPipeline::listaETemporariosPorExecucao()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    QVERIFY(e.executar(
        QStringLiteral("INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO, NOME) VALUES (1, '001', 'Agência 1')")));
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    const auto criar = [&e](const QString &nome) {
        QFile f(e.pastaCarga() + nome);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    };
    const auto existe = [&e](const QString &nome) { return QFileInfo::exists(e.pastaCarga() + nome); };
    const QString lista = QStringLiteral("HASH_ARQUIVOS_XMLS.TXT");
    const auto agencia = [](ContextoGeracao &c) { geradorAgencia(c); };
    const auto almoxarifado = [](ContextoGeracao &c) {
        geradorAgencia(c, QStringLiteral("ALMOXARIFADO.XML"), QStringLiteral("Almoxarifado"));
    };

    // A file name followed by a dot and six letters is the form of the temporary files Qt creates
    // beside their target. Such a file remains when a write is cut short.
    QVERIFY(criar(QStringLiteral("AGENCIA.XML.AbCdEf")));
    QVERIFY(criar(lista));
    QVERIFY(e.rodar(QStringLiteral("AGENCIA.XML"), agencia).gravado);
    QVERIFY(!existe(QStringLiteral("AGENCIA.XML.AbCdEf")));
    QVERIFY(!existe(lista));
    e.motor().FazHashArquivos();
    QVERIFY(existe(lista));
    // The list was written after the first search of this run. Writing it must therefore make the
    // engine look again, or ALMOXARIFADO.XML would be added beside a list that does not name it.
    QVERIFY(e.rodar(QStringLiteral("ALMOXARIFADO.XML"), almoxarifado).gravado);
    QVERIFY(!existe(lista)); // written above, so looked for again

    e.motor().FazHashArquivos();
    e.novaExecucao();
    // The leftover belongs to a file other than the one generated next. It must still go, which
    // shows that the search covers the whole folder; the finished ALMOXARIFADO.XML has to stay.
    QVERIFY(criar(QStringLiteral("ALMOXARIFADO.XML.QwErTy")));
    QVERIFY(e.rodar(QStringLiteral("AGENCIA.XML"), agencia).gravado);
    QVERIFY(!existe(QStringLiteral("ALMOXARIFADO.XML.QwErTy")));
    QVERIFY(!existe(lista));
    QVERIFY(existe(QStringLiteral("ALMOXARIFADO.XML")));
}

void TstPipeline::ecoDoSQL()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    e.motor().arquivoAtual().ArqXML = QStringLiteral("agencia.xml");
    e.motor().SQL(QStringLiteral("SELECT CODIGO FROM TESTE_PIPELINE"));
    // The echo puts the name in upper case between two lines with a single blank, then the query's
    // text. The label of the progress bar keeps the name as it was set.
    QCOMPARE(e.notificador().eco,
             (QStringList{QStringLiteral(" "), QStringLiteral("--############ AGENCIA.XML ############"),
                          QStringLiteral(" "), QStringLiteral("SELECT CODIGO FROM TESTE_PIPELINE")}));
    QCOMPARE(e.notificador().rotulosParcial.last(), QStringLiteral("Gravando o Arquivo => agencia.xml"));
}

void TstPipeline::tamanhoKb_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("texto");
    QTest::newRow("zero") << qint64(0) << "0,000 Kb";
    // Shows that the size is rounded and not cut: 1 / 1024 is 0.00098, which cutting to three
    // places would show as 0,000. In the case of 1535 bytes, 1.49902 becomes 1,499.
    QTest::newRow("um byte") << qint64(1) << "0,001 Kb";
    QTest::newRow("1 Kb") << qint64(1024) << "1,000 Kb";
    QTest::newRow("1,5 Kb") << qint64(1536) << "1,500 Kb";
    QTest::newRow("arredonda") << qint64(1535) << "1,499 Kb";
    QTest::newRow("grande, sem milhar") << qint64(5 * 1024 * 1024) << "5120,000 Kb";
}

void TstPipeline::tamanhoKb()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, texto);
    QCOMPARE(MotorGeracao::textoTamanhoKb(bytes), texto);
}

void TstPipeline::corDaLinha_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("completa");
    QTest::addColumn<int>("cor");
    QTest::newRow("erros") << "2 REGISTROS COM ERROS!" << true << int(CorLinhaArquivo::VermelhoClaro);
    QTest::newRow("advertência") << "COM ADVERTÊNCIA!" << true << int(CorLinhaArquivo::FaceBotao);
    QTest::newRow("limpo") << "" << true << int(CorLinhaArquivo::Padrao);
    // A row still being filled keeps the default colour even if its status already reports errors;
    // the colour depends on both fields.
    QTest::newRow("ainda preenchendo") << "2 REGISTROS COM ERROS!" << false << int(CorLinhaArquivo::Padrao);
}

void TstPipeline::corDaLinha()
{
    QFETCH(QString, status);
    QFETCH(bool, completa);
    QFETCH(int, cor);
    LinhaListaArquivos l;
    l.status = status;
    l.completa = completa;
    QCOMPARE(int(l.cor()), cor);
}

void TstPipeline::erroDeBancoEncerra()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    e.motor().arquivoAtual().ArqXML = QStringLiteral("AGENCIA.XML");
    // A failing query leaves SQL as an exception instead of becoming a log entry, so a generator
    // does not go on with an empty result as if there were no data.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             e.motor().SQL(QStringLiteral("SELECT NADA FROM TABELA_QUE_NAO_EXISTE")));
}

void TstPipeline::semTela()
{
    // A execução sem tela: arquivos direto na pasta de saída, erros não impedem a gravação, nada vazio é
    // gravado, a justificativa é apagada como qualquer arquivo e o log guarda tudo, com os campos
    // codificados.
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY(preparar(e));
    QVERIFY(e.executar(
        QStringLiteral("INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO, SITUACAO) VALUES (1, '001', 'R')")));
    QVERIFY(e.executar(
        QStringLiteral("INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO, SITUACAO) VALUES (1, '002', 'R')")));
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = true; });
    // The key names a column that both rows leave empty. The log checked below must still hold
    // only the two R entries, so no duplicate may be reported.
    ResultadoGerador r = e.rodar(QStringLiteral("AGENCIA.XML"), [](ContextoGeracao &c) {
        // sem conferência de chave nesta execução
        geradorAgencia(c, QStringLiteral("AGENCIA.XML"), QStringLiteral("Agencia"), false, QStringLiteral("AGN_Nome"));
    });
    QVERIFY(r.gravado);
    // absolutePath() drops the last part of a path, so the added "x" merely serves to obtain the
    // output folder in the same form. The file must lie directly in it, without a folder for the
    // month.
    QCOMPARE(QFileInfo(r.caminho).absolutePath(),
             QFileInfo(e.pastaSaida() + QStringLiteral("x")).absolutePath());
    QVERIFY(e.motor().arquivoAtual().Pasta.isEmpty());
    QVERIFY(!r.linha.has_value());
    QVERIFY(e.notificador().linhas.isEmpty());
    QCOMPARE(r.log.size(), 2); // duplicados ficam
    QCOMPARE(r.log.first().status, QStringLiteral("ERRO"));
    QCOMPARE(r.log.first().descricao, QStringLiteral("Erro repetido"));
    QCOMPARE(r.hash.size(), 1);
    QVERIFY(!QDir(e.pastaSaida() + QStringLiteral("CARGA MENSAL (01 - JANEIRO)")).exists());

    // Consulta vazia: nada gravado, nem com "Gerar Arquivos sem Registros", e a cópia antiga some.
    QVERIFY(e.executar(QStringLiteral("DELETE FROM TESTE_PIPELINE")));
    {
        // In the form's run this file is never deleted. The headless run gives it no special
        // treatment, so the empty query must remove it; that is why "gravado" is expected to be
        // false.
        QFile antigo(e.pastaSaida() + QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML"));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
    }
    r = e.rodar(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML"), [](ContextoGeracao &c) {
        geradorAgencia(c, QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML"),
                       QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"));
    });
    QVERIFY(!r.gravado);
    QVERIFY(r.hash.isEmpty());
}

void TstPipeline::conversoes_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("convertido");
    QTest::addColumn<QString>("erro"); // descrição registrada, vazia quando nada é registrado

    QTest::newRow("inteiro") << "inteiro"
                             << " 42 " << true << "";
    // An empty value is not converted but is no error either: nothing is logged, and the caller
    // decides what an absent number means.
    QTest::newRow("inteiro vazio") << "inteiro"
                                   << "" << false << "";
    QTest::newRow("inteiro com letra")
        << "inteiro"
        << "4X" << false << "Número do Empenho: o valor \"4X\" não é um número inteiro válido.";
    QTest::newRow("decimal com vírgula") << "decimal"
                                         << "1234,56" << true << "";
    // A comma as decimal mark is accepted, but a dot for thousands together with it is refused and
    // logged. Guessing which mark is meant could change the value by a factor of a thousand.
    QTest::newRow("decimal inválido")
        << "decimal"
        << "1.234,56" << false << "Número do Empenho: o valor \"1.234,56\" não é um valor numérico válido.";
    QTest::newRow("data") << "data"
                          << "31/01/2017" << true << "";
    QTest::newRow("data do banco") << "data"
                                   << "31.01.2017" << true << "";
    QTest::newRow("data impossível") << "data"
                                     << "31/02/2017" << false
                                     << "Número do Empenho: o valor \"31/02/2017\" não é uma data válida.";
}

void TstPipeline::conversoes()
{
    QFETCH(QString, tipo);
    QFETCH(QString, valor);
    QFETCH(bool, convertido);
    QFETCH(QString, erro);

    MotorSemBanco b;
    ContextoGeracao &ctx = b.ctx;
    TabelaMemoria &log = b.log;
    MotorGeracao &m = b.m;
    ctx.motor().arquivoAtual().ArqXML = QStringLiteral("EMPENHO.XML");
    const QString dica = QStringLiteral("Módulo Contas > Empenhos");
    bool ok = false;
    // The tests need only know whether a value came back, so the three optional results are
    // reduced to a bool. The log is then checked separately, because an empty value and an invalid
    // one both give no result.
    if (tipo == QLatin1String("inteiro"))
        ok = m.inteiroOuErro(valor, QStringLiteral("Número do Empenho"), dica).has_value();
    else if (tipo == QLatin1String("decimal"))
        ok = m.decimalOuErro(valor, QStringLiteral("Número do Empenho"), dica).has_value();
    else
        ok = m.dataOuErro(valor, QStringLiteral("Número do Empenho"), dica).has_value();
    QCOMPARE(ok, convertido);
    QCOMPARE(log.quantidade(), erro.isEmpty() ? 0 : 1);
    if (!erro.isEmpty()) {
        QCOMPARE(log.texto(0, QStringLiteral("DESCRICAO")), erro);
        QCOMPARE(log.texto(0, QStringLiteral("RESOLVER")), dica);
        QCOMPARE(log.texto(0, QStringLiteral("STATUS")), QStringLiteral("ERRO"));
        QVERIFY(ctx.motor().arquivoAtual().ComErros); // o arquivo fica bloqueado, a geração segue
    }
}

void TstPipeline::chavePrimariaPorPartes_data()
{
    QTest::addColumn<QStringList>("linhas"); // "A|B" por linha
    QTest::addColumn<QList<int>>("duplicadas");

    // clang-format off
    QTest::newRow("partes que se juntam iguais") << QStringList{"1|23", "12|3"} << QList<int>{};
    QTest::newRow("vazio de um lado") << QStringList{"|123", "123|"} << QList<int>{};
    // The second entry of a repeated key has the same text: the form's log keeps it once.
    QTest::newRow("repetida") << QStringList{"1|23", "12|3", "1|23"} << QList<int>{1};
    // clang-format on
}

// Keys of several fields are compared field by field: two rows whose parts only join to the same text
// are two keys.
void TstPipeline::chavePrimariaPorPartes()
{
    QFETCH(QStringList, linhas);
    QFETCH(QList<int>, duplicadas);

    MotorSemBanco b;
    ContextoGeracao &ctx = b.ctx;
    TabelaMemoria &log = b.log;
    MotorGeracao &m = b.m;
    ctx.motor().arquivoAtual().ArqXML = QStringLiteral("AGENCIA.XML");
    TabelaMemoria t({DefCampo::texto(QStringLiteral("A"), 10), DefCampo::texto(QStringLiteral("B"), 10)});
    // Splits at the bar, so "|123" gives an empty A and "123" in B. Joined without a separator,
    // this row and "123|" would be the same key; field by field they are not.
    for (const QString &l : linhas)
        t.acrescentar({l.section(QLatin1Char('|'), 0, 0), l.section(QLatin1Char('|'), 1, 1)});
    ctx.motor().arquivoAtual().VarChavePrimaria = QStringLiteral("A;B");
    // True is expected in the case with a repeated key as well, so the return value does not say
    // that the keys are distinct. Repetitions have to be read from the log.
    QVERIFY(m.ValidaChavePrimaria(t));
    QList<int> registros;
    for (int i = 0; i < log.quantidade(); ++i)
        registros << log.valor(i, QStringLiteral("REGISTRO")).toInt();
    QCOMPARE(registros, duplicadas);
}

void TstPipeline::formatoValor_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("semTela");

    // clang-format off
    QTest::newRow("VNA dez casas") << "VNA" << "1,23456789019" << 10 << "1.2345678901" << "1.2345678901";
    QTest::newRow("VNA meia casa") << "VNA" << "12,5" << 10 << "12.5" << "12.5";
    QTest::newRow("VNA cota de quatro casas") << "VNA" << "98765.4321" << 10 << "98765.4321" << "98765.4321";
    QTest::newRow("VNA três casas") << "VNA" << "2.53125" << 3 << "2.531" << "2.531";
    // The only row in which the two runs differ: a whole number stays "7" in the form's run and
    // gets its two places in the headless run.
    QTest::newRow("VNA inteiro") << "VNA" << "7" << 2 << "7" << "7.00";
    QTest::newRow("VNA corta") << "VNA" << "-12,349" << 2 << "-12.34" << "-12.34";
    QTest::newRow("S igual") << "S" << "ABCDEF" << 3 << "ABC" << "ABC";
    // Unlike VNA, V rounds: 1234,567 with 2 places gives 1234.57, where cutting would give
    // 1234.56.
    QTest::newRow("V igual") << "V" << "1234,567" << 2 << "1234.57" << "1234.57";
    // clang-format on
}

// The one formatter every generator calls: Ret in the form's run, Ret_MT in the headless run.
void TstPipeline::formatoValor()
{
    QFETCH(QString, tipo);
    QFETCH(QString, valor);
    QFETCH(int, tamanho);
    QFETCH(QString, formulario);
    QFETCH(QString, semTela);

    for (const bool lote : {false, true}) {
        MotorSemBanco b(lote ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
        MotorGeracao &m = b.m;
        QCOMPARE(m.Ret(tipo, valor, tamanho), lote ? semTela : formulario);
    }
}

void TstPipeline::codigoDaEntrada_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("codigo");

    // clang-format off
    QTest::newRow("LEI") << "LEI.XML" << 3 << "LEI.00003";
    QTest::newRow("minúsculas") << "orgao.xml" << 12 << "orgao.00012";
    // Only the last extension is removed. Replacing every ".XML" would turn this name into "A" and
    // could give two files the same code.
    QTest::newRow("nome com .XML no meio") << "A.XML.XML" << 1 << "A.XML.00001";
    QTest::newRow("brancos") << " ORGAO_TIPO.XML " << 99999 << "ORGAO_TIPO.99999";
    QTest::newRow("sem extensão") << "RECEITA" << 7 << "RECEITA.00007";
    // clang-format on
}

// The code of a log entry is built from the current file; with the coded log it is stored with its
// subject, and the form's log, which has no place for it, takes the same call.
void TstPipeline::codigoDaEntrada()
{
    QFETCH(QString, arquivo);
    QFETCH(int, numero);
    QFETCH(QString, codigo);

    for (const bool lote : {false, true}) {
        MotorSemBanco b(lote ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
        ContextoGeracao &ctx = b.ctx;
        TabelaMemoria &log = b.log;
        MotorGeracao &m = b.m;
        ctx.motor().arquivoAtual().ArqXML = arquivo;
        // The code is the file name without blanks around it and without its extension, a dot, and
        // the number padded to five digits: LEI.XML with 3 gives LEI.00003. The case of the
        // letters is kept.
        const CodigoLog c = m.codigo(numero, QStringLiteral("Assunto"));
        QCOMPARE(c.codigo, codigo);
        QCOMPARE(c.assunto, QStringLiteral("Assunto"));
        m.Log(QStringLiteral("Texto"), QStringLiteral("Dica"), 4, c);
        QCOMPARE(log.quantidade(), 1);
        // The same call fills different columns. In the coded log "descricao" holds the subject
        // and the message goes to "problema"; in the form's log the message itself is in
        // DESCRICAO.
        if (lote) {
            QCOMPARE(log.texto(0, QStringLiteral("erro")), codigo);
            QCOMPARE(log.texto(0, QStringLiteral("descricao")), QStringLiteral("Assunto"));
            QCOMPARE(log.texto(0, QStringLiteral("problema")), QStringLiteral("Texto"));
        } else {
            QCOMPARE(log.texto(0, QStringLiteral("DESCRICAO")), QStringLiteral("Texto"));
        }
    }
}

void TstPipeline::arquivoLateralAusente()
{
    QTemporaryDir pasta;
    MotorSemBanco b;
    ContextoGeracao &ctx = b.ctx;
    TabelaMemoria &log = b.log;
    MotorGeracao &m = b.m;
    ctx.motor().arquivoAtual().ArqXML = QStringLiteral("PPA_EXECUCAO.XML");
    TabelaMemoria lateral;
    // An absent side file is reported by the return value and by a log entry, not by an exception.
    // The entry names the file without its folder.
    QVERIFY(!m.abrirArquivoLateral(pasta.filePath(QStringLiteral("PPAExecucao.XML")), lateral,
                                   QStringLiteral("LANÇTO MANUAL")));
    QCOMPARE(log.texto(0, QStringLiteral("DESCRICAO")),
             QStringLiteral("Arquivo PPAExecucao.XML não encontrado."));

    TabelaMemoria t({DefCampo::texto(QStringLiteral("A"), 5)});
    t.acrescentar({QStringLiteral("x")});
    // Saved in lower case and opened below as PPAExecucao.XML, so on a file system that tells case
    // apart the engine has to find the real name itself.
    salvarPacote(t, pasta.filePath(QStringLiteral("ppaexecucao.xml")), FormaPacote::XmlUtf8);
    QVERIFY(m.abrirArquivoLateral(pasta.filePath(QStringLiteral("PPAExecucao.XML")), lateral,
                                  QStringLiteral("LANÇTO MANUAL")));
    QCOMPARE(lateral.quantidade(), 1);
}

void TstPipeline::bimestre_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("bimestre");
    QTest::newRow("01") << "01"
                        << "01";
    QTest::newRow("02") << "02"
                        << "01";
    QTest::newRow("03") << "03"
                        << "02";
    QTest::newRow("10") << "10"
                        << "05";
    QTest::newRow("12") << "12"
                        << "06";
    // The number of the two-month period is (month + 1) / 2 in whole numbers: 03 gives 02 and 12
    // gives 06. Values outside 01 to 12, and a month without its leading zero, give an empty text
    // instead of a wrong period.
    QTest::newRow("13") << "13"
                        << "";
    QTest::newRow("00") << "00"
                        << "";
    QTest::newRow("1") << "1"
                       << "";
}

void TstPipeline::bimestre()
{
    QFETCH(QString, mes);
    QFETCH(QString, bimestre);
    QCOMPARE(ContextoGeracao::bimestreDoMes(mes), bimestre);
}

void TstPipeline::caracteresProibidos_data()
{
    QTest::addColumn<bool>("porPartes"); // a consulta lida e o arquivo gravado em partes de duas linhas
    QTest::addColumn<QString>("chave");  // a chave primária do arquivo
    QTest::addColumn<bool>("semTela");
    // Como o log nomeia as linhas 1, 2, 4 e 5. Em partes de duas, as cinco linhas deixam a 5 sozinha na
    // última parte, a que Fecha_arq grava: o número dela conta as linhas das partes já gravadas.
    QTest::addColumn<QStringList>("registros");

    // clang-format off
    QTest::newRow("com chave primária") << false << "AGN_Codigo" << false << QStringList{"AGN_Codigo = '001'", "AGN_Codigo = '002 '", "AGN_Codigo = '004'", "AGN_Codigo = '005'"};
    QTest::newRow("sem chave") << false << "" << false << QStringList{"1", "2", "4", "5"};
    QTest::newRow("em partes") << true << "" << false << QStringList{"1", "2", "4", "5"};
    QTest::newRow("sem tela") << false << "AGN_Codigo" << true << QStringList{"AGN_Codigo = '001'", "AGN_Codigo = '002 '", "AGN_Codigo = '004'", "AGN_Codigo = '005'"};
    // clang-format on
}

// Textos com caracteres que o XML não admite (NUL, SOH, BEL, VT, FF, ESC, US...) em vários campos: o
// arquivo sai com um espaço no lugar de cada um, lido pelo leitor do programa e por um leitor XML estrito,
// e cada valor trocado vira uma advertência com o campo e o registro; tab, LF e CR seguem escapados.
void TstPipeline::caracteresProibidos()
{
    QFETCH(bool, porPartes);
    QFETCH(QString, chave);
    QFETCH(bool, semTela);
    QFETCH(QStringList, registros);

    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY(preparar(e));
    // NUL is joined as a separate piece. This also keeps the escape \x07 apart from the "fim" that
    // follows: written together, the compiler would read the "f" as a further hexadecimal digit.
    const QString nul(QChar(0));
    const QList<QStringList> linhas{
        {QStringLiteral("001"), QStringLiteral("Ag\x01ência\x1B[0m Centro")},
        {QStringLiteral("002\x1F"), QStringLiteral("Sino\x07") + nul + QStringLiteral("fim\x0B\x0C")},
        {QStringLiteral("003"), QStringLiteral("Tab\tLF\nCR\r fim")},
        {QStringLiteral("004"), nul + QStringLiteral("Zero")},
        {QStringLiteral("005"), QStringLiteral("Último\x02")},
    };
    // SITUACAO is "-" in all rows, so verificarAgencia logs nothing and every entry found later
    // comes from the check of the characters.
    for (const QStringList &l : linhas)
        QVERIFY2(e.executar(QStringLiteral("INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO, NOME, SITUACAO) "
                                           "VALUES (1, ?, ?, '-')"),
                            {l[0], l[1]}),
                 qPrintable(e.erro()));
    // What the database gives back is what the generator gets: the characters are really in the rows.
    QCOMPARE(
        TextosGerador::linhasDoBanco(e, QStringLiteral("SELECT NOME FROM TESTE_PIPELINE ORDER BY CODIGO"))
            .value(1),
        linhas[1][1]);

    const ResultadoGerador r = e.rodar(QStringLiteral("AGENCIA.XML"), [porPartes, chave](ContextoGeracao &c) {
        geradorAgencia(c, QStringLiteral("AGENCIA.XML"), QStringLiteral("Agencia"), porPartes, chave);
    });

    QVERIFY(r.gravado);
    // A strict XML parser reads the whole file.
    QXmlStreamReader xml(r.bytes);
    QStringList nomesXml;
    // The loop also ends at the first syntax error, because atEnd() is then true. The check of
    // hasError() after it is needed to tell a complete reading from one that broke off.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("ROW"))
            nomesXml << xml.attributes().value(QLatin1String("AGN_Nome")).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // So does the program's reader; widths kept, one blank for each character, tab, LF and CR as they were.
    const QStringList esperados{QStringLiteral("001|Ag ência [0m Centro"), QStringLiteral("002 |Sino  fim  "),
                                QStringLiteral("003|Tab\tLF\nCR\r fim"), QStringLiteral("004| Zero"),
                                QStringLiteral("005|Último ")};
    QCOMPARE(TextosGerador::projetar(r.gravados, {"AGN_Codigo", "AGN_Nome"}), esperados);
    QCOMPARE(nomesXml, TextosGerador::projetar(r.gravados, {"AGN_Nome"}));
    // The three characters must be written as numeric references. Left as they are inside an
    // attribute, an XML parser would turn them into blanks when reading.
    QVERIFY(r.bytes.contains("Tab&#009;LF&#010;CR&#013; fim"));

    const QString resolver =
        QStringLiteral("Corrija o texto no cadastro de onde vem o campo: ele traz um caractere "
                       "invisível, comum em textos colados de outros programas.");
    // Uses the form of arg() that takes all texts at once, so a "%" inside a value is not taken
    // for a placeholder. That form accepts only strings, hence the conversion of both numbers.
    auto aviso = [&](int registro, const QString &linha, const QString &campo, int codigo) {
        return QStringLiteral(
                   "ADVERTENCIA|%1|O campo %2 do registro %3 contém caractere de controle não permitido "
                   "em XML (código %4), substituído por espaço.|%5")
            .arg(QString::number(registro), campo, linha, QString::number(codigo), resolver);
    };
    // One warning per changed value, not per character, with the decimal code of the first one:
    // row 1 has \x01 and \x1B and reports 1, while \x1F in row 2 reports 31. Row 2 has two changed
    // fields and gets two entries; row 3 has only characters XML admits and gets none.
    QCOMPARE(TextosGerador::textoLog(r.log),
             (QStringList{aviso(1, registros[0], "AGN_Nome", 1), aviso(2, registros[1], "AGN_Codigo", 31),
                          aviso(2, registros[1], "AGN_Nome", 7), aviso(4, registros[2], "AGN_Nome", 0),
                          aviso(5, registros[3], "AGN_Nome", 2)}));
    for (const EntradaLog &l : r.log)
        QCOMPARE(l.arquivo, QStringLiteral("AGENCIA.XML"));
    // The headless run ends here because it has no file list: r.linha is empty there and must not
    // be read. Its log stores the code of the entry instead, built from a name of its own and not
    // from AGENCIA.
    if (semTela) {
        QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("erro")), QStringLiteral("VALIDA_XML.00001"));
        return;
    }
    // Warnings only: the file is written and listed with them; the MD5 list names it.
    QCOMPARE(r.linha->status, QStringLiteral("COM ADVERTÊNCIA!"));
    QCOMPARE(int(r.linha->imagem), int(ImagemEstado::ComAdvertencias));
    QCOMPARE(r.hash, QStringList{QStringLiteral("AGENCIA.XML;") + md5Hex(r.bytes)});
}

// Duas chaves que diferem só num caractere que o XML não admite seriam a mesma no arquivo (um espaço no
// lugar de cada um): a verificação da chave primária as vê como o arquivo as teria.
void TstPipeline::chavesIguaisNoArquivo()
{
    ExecutorGerador e;
    QVERIFY(preparar(e));
    // The codes differ in the database, so comparing the raw values would find two keys. With each
    // control character replaced both become "005 ", and the file would contain the same key
    // twice.
    for (const QString &codigo : {QStringLiteral("005\x01"), QStringLiteral("005\x02")})
        QVERIFY2(e.executar(QStringLiteral("INSERT INTO TESTE_PIPELINE (EMPRESA, CODIGO, NOME, SITUACAO) "
                                           "VALUES (1, ?, 'X', '-')"),
                            {codigo}),
                 qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("AGENCIA.XML"), [](ContextoGeracao &c) {
        geradorAgencia(c, QStringLiteral("AGENCIA.XML"), QStringLiteral("Agencia"), false,
                       QStringLiteral("AGN_Codigo"));
    });
    QVERIFY(!r.gravado);
    // The duplicate is the only entry expected: the refused file brings no warnings about its
    // characters.
    QCOMPARE(TextosGerador::descricoes(r.log),
             QStringList{QStringLiteral("Registro Duplicado. Resultado => \"AGN_Codigo = '005 '\")")});
    QCOMPARE(r.linha->status, QStringLiteral("1 REGISTROS COM ERROS!"));
}

} // namespace

// Starts the tests with a QCoreApplication, so they run without a display. The .moc file included
// after it is needed because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TstPipeline)
#include "tst_pipeline.moc"
