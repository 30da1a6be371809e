// A packet that does not fit on the disk: the write fails with a message and the old file stays whole. The
// disk is made "full" by the limit on file size, which also holds for root.
#include "ErroAplicacao.h"
#include "PacoteDados.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

class TstPacoteDisco : public QObject
{
    Q_OBJECT

  private slots:
    void discoCheioNaoTrocaOArquivo_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("limite");
        QTest::newRow("UTF-8, cabe só o começo") << int(FormaPacote::XmlUtf8) << 16;
        QTest::newRow("UTF-8, falta o fim") << int(FormaPacote::XmlUtf8) << 200;
        QTest::newRow("ANSI") << int(FormaPacote::XmlAnsi) << 100;
        QTest::newRow("binário") << int(FormaPacote::Binario) << 20;
    }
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
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antes");
        }
        QVERIFY(gerarPacote(t, FormaPacote(forma)).size() > limite);

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit antigo{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &antigo), 0);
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
        setrlimit(RLIMIT_FSIZE, &antigo);
        QVERIFY(falhou);
        QVERIFY2(mensagem.contains(QStringLiteral("TABELA.XML")), qPrintable(mensagem));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("antes"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("TABELA.XML")});
    }
};

QTEST_GUILESS_MAIN(TstPacoteDisco)
#include "tst_pacotedisco.moc"
