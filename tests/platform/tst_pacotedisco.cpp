// A packet that does not fit on the disk: the write fails with a message and the old file stays whole. The
// disk is made "full" by the limit on file size, which also holds for root. And the packet written a block
// of rows at a time.
#include "ErroAplicacao.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"
#include "TemporariosPacote.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Qt Test runs the private slots in turn; a slot with a "_data" twin runs once per row of that
// twin. Each test works in its own QTemporaryDir, so files never carry over between tests. Two
// things are shared by the whole process: the file-size limit, which a test must put back, and the
// action for SIGXFSZ, which stays ignored once a test has set it.
class TstPacoteDisco : public QObject
{
    Q_OBJECT

  private slots:
    void discoCheioNaoTrocaOArquivo_data()
    {
        // The format travels as an int and is cast back to FormaPacote in the test. The limit is
        // in bytes and must stay below the size of the packet built there.
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("limite");
        QTest::newRow("UTF-8, cabe só o começo") << int(FormaPacote::XmlUtf8) << 16;
        QTest::newRow("UTF-8, falta o fim") << int(FormaPacote::XmlUtf8) << 200;
        QTest::newRow("ANSI") << int(FormaPacote::XmlAnsi) << 100;
        QTest::newRow("binário") << int(FormaPacote::Binario) << 20;
    }
    // Puts a known old file in place, lowers the limit, tries to save over it, restores the limit
    // and only then checks the outcome: an exception naming the file, the old bytes intact and no
    // extra file in the folder.
    void discoCheioNaoTrocaOArquivo()
    {
        QFETCH(int, forma);
        QFETCH(int, limite);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("TABELA.XML"));
        TabelaMemoria t(
            {DefCampo::texto(QStringLiteral("NOME"), 40), DefCampo::inteiro(QStringLiteral("N"))});
        for (int i = 0; i < 20; ++i)
            t.acrescentar({QStringLiteral("LINHA NÚMERO %1").arg(i), i});
        t.mesclarAlteracoes();
        {
            // The inner block closes the file, so "antes" is flushed to disk before the writer
            // starts and the limit drops.
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antes");
        }
        // Guards the test itself: a packet that fitted within the limit would be saved normally
        // and no failure would be exercised.
        QVERIFY(gerarPacote(t, FormaPacote(forma)).size() > limite);

        // By default SIGXFSZ ends the process when a write starts at the limit. Ignored, the write
        // returns an error that the code under test can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit antigo{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &antigo), 0);
        // Only the soft limit is lowered. The hard limit stays as it was, so that even an ordinary
        // user may raise the soft one again afterwards.
        rlimit curto = antigo;
        curto.rlim_cur = rlim_t(limite);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &curto), 0);
        bool falhou = false;
        QString mensagem;
        try {
            salvarPacote(t, arquivo, FormaPacote(forma));
        } catch (const ErroAplicacao &e) {
            falhou = true;
            mensagem = e.mensagem();
        }
        // Must come before the checks: a failed QVERIFY returns from the function at once, and the
        // low limit would then stay in force for the later tests and for a test log written to a
        // file.
        setrlimit(RLIMIT_FSIZE, &antigo);
        QVERIFY(falhou);
        QVERIFY2(mensagem.contains(QStringLiteral("TABELA.XML")), qPrintable(mensagem));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("antes"));
        // The exact list also shows that the failed save left no temporary beside the old file.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("TABELA.XML")});
    }

    // A packet written a block at a time gives the bytes and the MD5 of the whole table written at once,
    // and nothing reaches the file before it is concluded.
    void gravacaoEmPartes_data()
    {
        // "linhas" is the total number of rows and "bloco" how many gather before they are handed
        // over. The rows cover a short last block, no rows at all, a block never filled and blocks
        // that leave nothing over.
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("bloco");
        // clang-format off
        QTest::newRow("UTF-8, blocos de 3") << int(FormaPacote::XmlUtf8) << 10 << 3;
        QTest::newRow("UTF-8, sem linhas") << int(FormaPacote::XmlUtf8) << 0 << 3;
        QTest::newRow("UTF-8, um bloco só") << int(FormaPacote::XmlUtf8) << 4 << 100;
        QTest::newRow("ANSI, blocos de 1") << int(FormaPacote::XmlAnsi) << 5 << 1;
        // clang-format on
    }
    void gravacaoEmPartes()
    {
        QFETCH(int, forma);
        QFETCH(int, linhas);
        QFETCH(int, bloco);
        const QList<DefCampo> campos{DefCampo::texto(QStringLiteral("NOME"), 12), DefCampo::inteiro(QStringLiteral("N")),
                                     DefCampo::texto(QStringLiteral("VALOR"), 17)};
        TabelaMemoria inteira(campos);
        // The text mixes accents with characters that XML must escape, and the last column
        // alternates: row 0 holds "1,5", row 1 is null, row 2 holds "1,5" again.
        for (int i = 0; i < linhas; ++i)
            inteira.acrescentar({QStringLiteral("AÇÃO <%1> & \"x\"").arg(i), i, i % 2 ? QVariant() : QVariant(QStringLiteral("1,5"))});
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString esperado = pasta.filePath(QStringLiteral("INTEIRA.XML"));
        QByteArray md5Esperado;
        // Only the whole table is merged before saving; the block table below never is, yet both
        // files must come out equal.
        inteira.mesclarAlteracoes();
        salvarPacote(inteira, esperado, FormaPacote(forma), &md5Esperado);

        const QString arquivo = pasta.filePath(QStringLiteral("PARTES.XML"));
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antes");
        }
        TabelaMemoria t(campos);
        // The writer is created while the table is still empty, so at this point it can learn the
        // fields but no rows.
        GravacaoEmPartes g(t, arquivo, FormaPacote(forma));
        for (int i = 0; i < linhas; ++i) {
            t.acrescentar({inteira.valor(i, 0), inteira.valor(i, 1), inteira.valor(i, 2)});
            // With 10 rows in blocks of 3, blocks go out after rows 3, 6 and 9, and one row is
            // left. Emptying the table after each handover keeps rows from being written twice.
            if (t.quantidade() == bloco) {
                g.acrescentar(t);
                t.esvaziar();
            }
        }
        // Runs in every case, so it may receive an empty table: with 5 rows in blocks of 1 the
        // loop has already sent them all, and this call must add nothing to the bytes.
        g.acrescentar(t);
        QFile antes(arquivo);
        QVERIFY(antes.open(QIODevice::ReadOnly));
        QCOMPARE(antes.readAll(), QByteArray("antes"));
        antes.close();
        // Concluding replaces the old file and returns the MD5, which must equal the one
        // salvarPacote gave through its pointer.
        QCOMPARE(g.concluir(), md5Esperado);

        QFile a(esperado), b(arquivo);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());
        // The writer is still in scope here, so the temporary must already be gone through
        // concluding, not through the destructor.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files).size(), 2); // no temporary left behind
    }

    // Three ways for a block-wise write to end without a new file: cancelled, destroyed before
    // concluding, and stopped by the limit. After each one the old content must still be there.
    void gravacaoEmPartesCanceladaOuSemEspaco()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("TABELA.XML"));
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antes");
        }
        TabelaMemoria t({DefCampo::texto(QStringLiteral("NOME"), 40)});
        for (int i = 0; i < 50; ++i)
            t.acrescentar({QStringLiteral("LINHA NÚMERO %1").arg(i)});
        // Opens the file by name on each call, so it sees whatever stands under that name at that
        // moment. If the file cannot be opened it returns an empty array, which differs from
        // "antes" and fails the comparison.
        auto conteudo = [&] {
            QFile f(arquivo);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        {
            GravacaoEmPartes g(t, arquivo, FormaPacote::XmlUtf8);
            g.acrescentar(t);
            // The destructor still runs after this, at the end of the block, so it must cope with
            // a write already cancelled.
            g.cancelar();
        }
        QCOMPARE(conteudo(), QByteArray("antes"));
        { // dropped without concluding
            GravacaoEmPartes g(t, arquivo, FormaPacote::XmlUtf8);
            g.acrescentar(t);
        }
        QCOMPARE(conteudo(), QByteArray("antes"));

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit antigo{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &antigo), 0);
        rlimit curto = antigo;
        // The names alone exceed 300 bytes: in UTF-8 ten of them take 15 bytes and forty take 16,
        // 790 in total.
        curto.rlim_cur = rlim_t(300);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &curto), 0);
        QString mensagem;
        // The failure may surface while adding rows or while concluding, so both calls are inside.
        // The writer is destroyed before the catch block runs. If nothing is thrown, the message
        // stays empty and the check below fails.
        try {
            GravacaoEmPartes g(t, arquivo, FormaPacote::XmlUtf8);
            g.acrescentar(t);
            g.concluir();
        } catch (const ErroAplicacao &e) {
            mensagem = e.mensagem();
        }
        setrlimit(RLIMIT_FSIZE, &antigo);
        QVERIFY2(mensagem.contains(QStringLiteral("TABELA.XML")), qPrintable(mensagem));
        QCOMPARE(conteudo(), QByteArray("antes"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("TABELA.XML")});
    }

    // A write beyond the file-size limit fails with the real cause in the message, whichever writer met
    // it and wherever (a small file fails only when its buffer is flushed, a large one while writing): the
    // cause is never replaced by the cancelled write's own text.
    void motivoRealDaFalha_data()
    {
        QTest::addColumn<QString>("escritor");
        // Used only by the "inteiro" rows, as the size of the content; the packet rows build their
        // content from the table and leave it at 0.
        QTest::addColumn<int>("bytes");
        // clang-format off
        QTest::newRow("arquivo inteiro pequeno") << "inteiro" << 100;
        QTest::newRow("arquivo inteiro grande") << "inteiro" << 200000;
        QTest::newRow("pacote") << "pacote" << 0;
        QTest::newRow("pacote em partes") << "partes" << 0;
        // clang-format on
    }
    void motivoRealDaFalha()
    {
        QFETCH(QString, escritor);
        QFETCH(int, bytes);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("LISTA.TXT"));
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antes");
        }
        TabelaMemoria t({DefCampo::texto(QStringLiteral("NOME"), 40)});
        for (int i = 0; i < 50; ++i)
            t.acrescentar({QStringLiteral("LINHA NÚMERO %1").arg(i)});
        t.mesclarAlteracoes();

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit antigo{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &antigo), 0);
        rlimit curto = antigo;
        // Below the 100 bytes of the smallest case, so each writer runs into it.
        curto.rlim_cur = rlim_t(20);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &curto), 0);
        QString mensagem;
        try {
            if (escritor == u"inteiro") {
                // This writer reports failure by its return value and fills the message through
                // the pointer, while the packet writers throw. A write that succeeds sets
                // "gravou", which the check on the cause then rejects.
                if (SistemaArquivos::gravarArquivoInteiro(arquivo, QByteArray(bytes, 'x'), &mensagem))
                    mensagem = QStringLiteral("gravou");
            } else if (escritor == u"pacote") {
                salvarPacote(t, arquivo, FormaPacote::XmlUtf8);
            } else {
                GravacaoEmPartes g(t, arquivo, FormaPacote::XmlUtf8);
                g.acrescentar(t);
                g.concluir();
            }
        } catch (const ErroAplicacao &e) {
            mensagem = e.mensagem();
        }
        setrlimit(RLIMIT_FSIZE, &antigo);
        QVERIFY2(
            mensagem.contains(QStringLiteral("o arquivo passou do tamanho máximo que o sistema permite ao "
                                             "programa (File too large)")),
            qPrintable(mensagem));
        QVERIFY2(!mensagem.contains(QStringLiteral("canceled")), qPrintable(mensagem));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("antes"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("LISTA.TXT")});
    }

    // What each program calls first: afterwards a write past the limit returns an error (EFBIG) instead
    // of the signal ending the process. Run in a child process, whose death would not take the test's.
    void sinalDoLimiteIgnorado()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QByteArray arquivo = QFile::encodeName(pasta.filePath(QStringLiteral("grande.bin")));
        // The run without the call comes first as a control: it proves that the limit really kills
        // a process, so surviving in the second run is due to ignorarSinalLimiteArquivo.
        for (const bool ignorar : {false, true}) {
            const pid_t filho = fork();
            QVERIFY(filho >= 0);
            if (filho == 0) {
                // The child inherits the signal action of the parent, where earlier tests have set
                // it to ignored; without this reset the control run would not die.
                std::signal(SIGXFSZ, SIG_DFL);
                if (ignorar)
                    SistemaArquivos::ignorarSinalLimiteArquivo();
                // The default action of SIGXFSZ also dumps core; a zero limit avoids the core
                // file.
                rlimit semCore{0, 0};
                setrlimit(RLIMIT_CORE, &semCore);
                // The hard limit drops too and cannot be raised again without privilege, which
                // matters to nobody but this short-lived child.
                rlimit curto{16, 16};
                setrlimit(RLIMIT_FSIZE, &curto);
                // Truncating matters in the second run, because the first child leaves its 16
                // bytes in the same file.
                const int fd = ::open(arquivo.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                char dados[64] = {};
                const ssize_t n = ::write(fd, dados, sizeof dados); // 16 bytes fit
                const ssize_t m = ::write(fd, dados, sizeof dados); // none
                // Leaves at once, so that no destructor deletes the folder the parent still uses
                // and no test output buffered before the fork is printed twice. QVERIFY would not
                // do here: it would return and let the child carry on with the tests. Code 3
                // stands for any mismatch, a failed open included.
                _exit(n == 16 && m < 0 && errno == EFBIG ? 0 : 3);
            }
            int estado = 0;
            QCOMPARE(waitpid(filho, &estado, 0), filho);
            if (ignorar) {
                // The exit status has a meaning only if the child ended by itself, hence WIFEXITED
                // first.
                QVERIFY2(WIFEXITED(estado) && WEXITSTATUS(estado) == 0, qPrintable(QString::number(estado)));
            } else {
                QVERIFY(WIFSIGNALED(estado));
                QCOMPARE(WTERMSIG(estado), SIGXFSZ);
            }
        }
    }

    // The temporaries a killed writer leaves ("<name>.XML.<6 letters>") go; packets, other files, folders
    // and links stay. Entries: "d:" a folder, "l:" a link to the first entry, otherwise a file.
    void temporariosAbandonados_data()
    {
        QTest::addColumn<QString>("entradas");
        // The expected names must be in the order the function returns them, since whole lists are
        // compared: "X.XML.zzzzzz" precedes "diario.xml.QwErTy", capitals before small letters,
        // although the entries are created the other way round. That row also shows that the
        // extension matches in either case.
        QTest::addColumn<QString>("removidos");
        // clang-format off
        QTest::newRow("pacote, temporário e outro arquivo") << "EMPENHO.XML,EMPENHO.XML.AbCdEf,NOTAS.TXT" << "EMPENHO.XML.AbCdEf";
        QTest::newRow("temporário sem o pacote")            << "NOTAS.TXT,diario.xml.QwErTy,X.XML.zzzzzz"   << "X.XML.zzzzzz,diario.xml.QwErTy";
        QTest::newRow("sufixo de 5 e de 7 letras")          << "EMPENHO.XML.AbCdE,EMPENHO.XML.AbCdEfG"      << "";
        QTest::newRow("sufixo com algarismo")               << "EMPENHO.XML.AbC1Ef,EMPENHO.XML.bak"         << "";
        QTest::newRow("outra extensão")                     << "HASH_ARQUIVOS_XMLS.TXT.AbCdEf,EMPENHO.XMLX.AbCdEf" << "";
        QTest::newRow("pasta e ligação com o nome")         << "NOTAS.TXT,d:A.XML.AbCdEf,l:B.XML.AbCdEf"    << "";
        // clang-format on
    }
    void temporariosAbandonados()
    {
        QFETCH(QString, entradas);
        QFETCH(QString, removidos);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        QDir dir(pasta.path());
        QStringList antes;
        const QStringList lista = entradas.split(u',');
        for (const QString &e : lista) {
            // Takes what follows the last colon: "d:A.XML.AbCdEf" gives "A.XML.AbCdEf", and an
            // entry without a prefix comes back whole.
            const QString nome = e.section(u':', -1);
            antes << nome;
            if (e.startsWith(QLatin1String("d:"))) {
                QVERIFY(dir.mkdir(nome));
            } else if (e.startsWith(QLatin1String("l:"))) {
                // The first entry must be a plain file without a prefix, already created by an
                // earlier turn of the loop, or the link would point to nothing.
                QVERIFY(QFile::link(dir.filePath(lista.first()), dir.filePath(nome)));
            } else {
                QFile f(dir.filePath(nome));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("x");
            }
        }
        // Splitting an empty string would give a list with one empty name, not an empty list.
        const QStringList esperados = removidos.isEmpty() ? QStringList() : removidos.split(u',');
        QCOMPARE(removerTemporariosAbandonados(pasta.path()), esperados);
        for (const QString &r : esperados)
            antes.removeOne(r);
        // The names still expected, the created ones less the removed ones, are sorted to match
        // the listing by name.
        antes.sort();
        // Folders and links are listed as well, and QDir::System keeps even a link whose target
        // has vanished in view.
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name), antes);
        QCOMPARE(removerTemporariosAbandonados(QString()), QStringList()); // never the working folder
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstPacoteDisco)
#include "tst_pacotedisco.moc"
