/*
 * Checks ArquivoIni, an INI reader and writer, against real files in a temporary directory. Read
 * tests write raw bytes, open them through ArquivoIni and compare the value with the expected
 * text, number or bool. Write tests change values in memory, call salvar() to put them on disk,
 * then inspect the raw bytes or reopen the file with a fresh ArquivoIni. The remaining tests cover
 * refused text, failed saves and a file name given in another case.
 */
#include "ArquivoIni.h"
#include "ErroAplicacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Qt Test runs a slot once per row of the slot with the same name plus _data, so the column names
// there must match the QFETCH names.
class TstArquivoIni : public QObject
{
    Q_OBJECT

  private:
    // Shared by all the tests, so each test uses its own file name; rows of one test reuse a name,
    // and opening for write truncates the previous content.
    QTemporaryDir m_dir;

    // Opens without text translation, so line breaks and windows-1252 bytes reach the disk exactly
    // as given. A failed setup aborts the whole run through qFatal, because QVERIFY returns
    // without a value and cannot be used in a function that returns one.
    QString gravarArquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
            qFatal("não foi possível preparar %s", qPrintable(caminho));
        return caminho;
    }

    // Gives an empty array when the file cannot be opened, which cannot pass for the non-empty
    // content the callers expect.
    static QByteArray ler(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

  private slots:
    void leitura_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("secao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("esperado");

        // Expected where the key or section must not be found. It has to equal the default passed
        // in leitura(), and no row stores it, so an absent key stays distinct from an empty value.
        const QString P = QStringLiteral("<padrão>");
        QTest::newRow("seção e chave sem caixa") << QByteArray("[Vorn]\r\nano=2017\r\n") << "VORN"
                                                 << "ANO"
                                                 << "2017";
        // The trailing backslash belongs to the value: it neither escapes the line break nor joins
        // the next line.
        QTest::newRow("barras mantidas")
            << QByteArray("[VORN]\r\nDiretorio_Servidor=\\\\srv\\VORN_8\\\r\n") << "vorn"
            << "diretorio_servidor"
            << "\\\\srv\\VORN_8\\";
        QTest::newRow("brancos em volta") << QByteArray("[A]\n  k  =  \t a b \t \n") << "A"
                                          << "k"
                                          << "a b";
        // Outer blanks go first, then the pair of quotes, so the blanks inside the quotes survive.
        QTest::newRow("aspas duplas") << QByteArray("[A]\nk= \" S \" \n") << "A"
                                      << "k"
                                      << " S ";
        QTest::newRow("aspas simples") << QByteArray("[A]\nk='x'\n") << "A"
                                       << "k"
                                       << "x";
        // A quote without its partner is ordinary text and stays in the value.
        QTest::newRow("aspas sem par") << QByteArray("[A]\nk=\"abc\n") << "A"
                                       << "k"
                                       << "\"abc";
        QTest::newRow("aspas vazias") << QByteArray("[A]\nk=\"\"\n") << "A"
                                      << "k"
                                      << "";
        QTest::newRow("valor vazio não é padrão") << QByteArray("[A]\nk=\n") << "A"
                                                  << "k"
                                                  << "";
        QTest::newRow("chave ausente") << QByteArray("[A]\nk=1\n") << "A"
                                       << "j" << P;
        QTest::newRow("seção ausente") << QByteArray("[A]\nk=1\n") << "B"
                                       << "k" << P;
        // k and K are the same key, and the earlier line wins.
        QTest::newRow("chave repetida: a primeira") << QByteArray("[A]\nk=1\nK=2\n") << "A"
                                                    << "k"
                                                    << "1";
        // Byte 0x80 is the euro sign in windows-1252 but a control character in Latin-1, so this
        // row tells the two apart. The literal is split after \xC7 because the hex escape would
        // otherwise swallow the A that follows.
        QTest::newRow("windows-1252") << QByteArray("[A]\nk=OR\xC7"
                                                    "AMENTO \x80\n")
                                      << "A"
                                      << "k" << QString::fromUtf8("ORÇAMENTO €");
        QTest::newRow("ponto e vírgula no valor") << QByteArray("[A]\nk=a ; b\n") << "A"
                                                  << "k"
                                                  << "a ; b";
        // The line is skipped as a comment even when the caller asks for a key spelled with the
        // semicolon.
        QTest::newRow("comentário não é chave") << QByteArray("[A]\n;k=1\n") << "A"
                                                << ";k" << P;
    }

    void leitura()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, secao);
        QFETCH(QString, chave);
        QFETCH(QString, esperado);
        const ArquivoIni ini(gravarArquivo(QStringLiteral("leitura.ini"), conteudo));
        QCOMPARE(ini.lerTexto(secao, chave, QStringLiteral("<padrão>")), esperado);
    }

    // The defaults passed are 7 and true. No row stores 7, so an expected 7 means that the text
    // was empty, missing or not a number.
    void inteiroEBool_data()
    {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<int>("inteiro");
        QTest::addColumn<bool>("booleano");
        QTest::newRow("número") << QByteArray("k=12") << 12 << true;
        QTest::newRow("zero") << QByteArray("k=0") << 0 << false;
        QTest::newRow("negativo") << QByteArray("k= -3 ") << -3 << true;
        // 0x1F is 1 * 16 + 15 = 31, and any non-zero number here reads as true.
        QTest::newRow("hexadecimal") << QByteArray("k=0x1F") << 31 << true;
        QTest::newRow("texto") << QByteArray("k=True") << 7 << true;
        QTest::newRow("vazio") << QByteArray("k=") << 7 << true;
        QTest::newRow("ausente") << QByteArray("j=0") << 7 << true;
    }

    void inteiroEBool()
    {
        QFETCH(QByteArray, linha);
        QFETCH(int, inteiro);
        QFETCH(bool, booleano);
        const ArquivoIni ini(gravarArquivo(QStringLiteral("numeros.ini"), "[A]\n" + linha + "\n"));
        QCOMPARE(ini.lerInteiro(QStringLiteral("a"), QStringLiteral("K"), 7), inteiro);
        QCOMPARE(ini.lerBool(QStringLiteral("a"), QStringLiteral("K"), true), booleano);
    }

    void gravacaoMantemORestoDoArquivo()
    {
        const QByteArray original = "; Configuração do VORN\r\n"
                                    "\r\n"
                                    "[VORN]\r\n"
                                    "Ano=2016\r\n"
                                    "; pasta vista deste computador\r\n"
                                    "Diretorio_Servidor=\\\\srv\\VORN_8\\\r\n"
                                    "Servidor=srv\r\n"
                                    "\r\n"
                                    "; seção da receita\r\n"
                                    "[ORV]\r\n"
                                    "Usa=1\r\n"
                                    "; fim do arquivo\r\n";
        const QString caminho = gravarArquivo(QStringLiteral("preserva.ini"), original);
        {
            ArquivoIni ini(caminho);
            // Matches the existing section and key despite the case, and the file keeps its own
            // spelling: Ano=2016 becomes Ano=2017.
            ini.gravarTexto(QStringLiteral("vorn"), QStringLiteral("ANO"), QStringLiteral("2017"));
            // A new key goes after the last key of its section, ahead of the comment that
            // introduces [ORV].
            ini.gravarTexto(QStringLiteral("VORN"), QStringLiteral("Novo"), QString::fromUtf8("ORÇAMENTO"));
            // A missing section is appended after the existing ones, and true is stored as 1.
            ini.gravarBool(QStringLiteral("TCEMT"), QStringLiteral("Marcado"), true);
            ini.salvar();
        }
        const QByteArray gravado = ler(caminho);
        const QList<QByteArray> linhasEmOrdem = {"; Configuração do VORN",
                                                 "[VORN]",
                                                 "Ano=2017",
                                                 "; pasta vista deste computador",
                                                 "Diretorio_Servidor=\\\\srv\\VORN_8\\",
                                                 "Servidor=srv",
                                                 "Novo=OR\xC7"
                                                 "AMENTO",
                                                 "; seção da receita",
                                                 "[ORV]",
                                                 "Usa=1",
                                                 "[TCEMT]",
                                                 "Marcado=1"};
        qsizetype pos = 0;
        for (const QByteArray &linha : linhasEmOrdem) {
            // Searching from the end of the previous match makes the order count: a line that
            // moved above its predecessor is not found and gives -1.
            const qsizetype achado = gravado.indexOf(linha + "\r\n", pos);
            QVERIFY2(achado >= 0, linha.constData());
            pos = achado + linha.size();
        }
        // Checked without a position, so the closing comment may stand before or after the new
        // [TCEMT] section.
        QVERIFY(gravado.contains("; fim do arquivo\r\n"));
        QVERIFY(!gravado.contains("2016"));
        QCOMPARE(gravado.count("\n"), gravado.count("\r\n")); // the file's line breaks are kept

        const ArquivoIni relido(caminho);
        QCOMPARE(relido.secoes(), QStringList({"VORN", "ORV", "TCEMT"}));
        QCOMPARE(relido.chaves(QStringLiteral("vorn")),
                 QStringList({"Ano", "Diretorio_Servidor", "Servidor", "Novo"}));
        QCOMPARE(relido.lerTexto(QStringLiteral("VORN"), QStringLiteral("NOVO")),
                 QString::fromUtf8("ORÇAMENTO"));
    }

    // Each row holds text that could not be read back as written. The first value would open a
    // section [B], and the key k=1 with value x would come back as key k with value 1=x.
    void textoQueCorromperiaOArquivo_data()
    {
        QTest::addColumn<QString>("secao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("valor");
        QTest::newRow("quebra de linha no valor") << "A"
                                                  << "k"
                                                  << "a\r\n[B]";
        QTest::newRow("fora do windows-1252") << "A"
                                              << "k" << QString::fromUtf8("日本");
        QTest::newRow("igual na chave") << "A"
                                        << "k=1"
                                        << "x";
        QTest::newRow("colchete na seção") << "A]"
                                           << "k"
                                           << "x";
        QTest::newRow("chave vazia") << "A"
                                     << ""
                                     << "x";
    }

    void textoQueCorromperiaOArquivo()
    {
        QFETCH(QString, secao);
        QFETCH(QString, chave);
        QFETCH(QString, valor);
        const QByteArray original = "[A]\nk=1\n";
        const QString caminho = gravarArquivo(QStringLiteral("invalido.ini"), original);
        ArquivoIni ini(caminho);
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, ini.gravarTexto(secao, chave, valor));
        // The refusal must come before any change in memory, so the old value is still there and
        // the salvar() below writes no trace of the rejected text.
        QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
        ini.salvar();
        const ArquivoIni relido(caminho);
        QCOMPARE(relido.secoes(), QStringList({"A"}));
        QCOMPARE(relido.chaves(QStringLiteral("A")), QStringList({"k"}));
    }

    void falhaAoSalvarMantemArquivoAntigo()
    {
        const QByteArray original = "[A]\r\nk=1\r\n";
        const QString caminho = gravarArquivo(QStringLiteral("cheio.ini"), original);
        ArquivoIni ini(caminho);
        // At one byte per character the value alone takes 4096 bytes, well over the 512-byte limit
        // set below.
        ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QString(4096, u'x'));

        // A file-size limit makes the write fail the way a full disk does.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit antes{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &antes), 0);
        rlimit limite = antes;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again without privileges.
        limite.rlim_cur = 512;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        // The exception is caught by hand because a failing check returns from the test at once,
        // and that must not happen while the limit is in force.
        bool falhou = false;
        QString mensagem;
        try {
            ini.salvar();
        } catch (const ErroAplicacao &e) {
            falhou = true;
            mensagem = e.mensagem();
        }
        // The limit applies to the whole process, so it is restored before the checks; otherwise
        // later tests could not write files beyond 512 bytes.
        setrlimit(RLIMIT_FSIZE, &antes);

        QVERIFY(falhou);
        QVERIFY2(mensagem.contains(caminho), qPrintable(mensagem));
        QCOMPARE(ler(caminho), original);
        // The wildcard would also list a leftover temporary file whose name starts with cheio.ini.
        QCOMPARE(QDir(m_dir.path()).entryList({"cheio.ini*"}, QDir::Files), QStringList({"cheio.ini"}));
    }

    // Opening and changing a file in a missing folder raises nothing; the error comes from
    // salvar(), which does not create the folder.
    void pastaInexistenteAoSalvar()
    {
        ArquivoIni ini(m_dir.filePath(QStringLiteral("nao_existe/x.ini")));
        ini.gravarTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, ini.salvar());
    }

    // A missing file reads as one with no sections, so lookups return the caller's default, and
    // the first salvar() creates it.
    void arquivoAusenteEhVazioECriadoAoSalvar()
    {
        const QString caminho = m_dir.filePath(QStringLiteral("novo.ini"));
        {
            ArquivoIni ini(caminho);
            QVERIFY(ini.secoes().isEmpty());
            QVERIFY(!ini.existeSecao(QStringLiteral("A")));
            QCOMPARE(ini.lerTexto(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("p")),
                     QStringLiteral("p"));
            ini.gravarInteiro(QStringLiteral("A"), QStringLiteral("k"), 5);
            ini.salvar();
        }
        QCOMPARE(ArquivoIni(caminho).lerInteiro(QStringLiteral("a"), QStringLiteral("K")), 5);
    }

    // A backslash separator and an upper-case name must resolve to the existing lower-case file,
    // and saving must update that file instead of creating a second one beside it.
    void nomeDoArquivoSemCaixa()
    {
        const QString caminho = gravarArquivo(QStringLiteral("tcemtparam.ini"), "[TCEMT]\nX=1\n");
        {
            ArquivoIni ini(m_dir.path() + QStringLiteral("\\TCEMTPARAM.INI"));
            QCOMPARE(ini.arquivo(), caminho);
            QCOMPARE(ini.lerTexto(QStringLiteral("TCEMT"), QStringLiteral("X")), QStringLiteral("1"));
            ini.gravarTexto(QStringLiteral("TCEMT"), QStringLiteral("X"), QStringLiteral("2"));
            ini.salvar();
        }
        // QDir name filters ignore case unless told otherwise, so a separate TCEMTPARAM.INI would
        // show up as a second entry.
        QCOMPARE(QDir(m_dir.path()).entryList({"tcemtparam.ini"}, QDir::Files, QDir::Name | QDir::IgnoreCase),
                 QStringList({"tcemtparam.ini"}));
        QCOMPARE(ArquivoIni(caminho).lerTexto(QStringLiteral("TCEMT"), QStringLiteral("X")),
                 QStringLiteral("2"));
    }
};

} // namespace

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TstArquivoIni)
#include "tst_arquivoini.moc"
