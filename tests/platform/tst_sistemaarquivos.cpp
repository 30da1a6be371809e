/*
 * Exercises path lookup, folder creation, file copying, path joining and failure messages of
 * SistemaArquivos. The disk tests use real files, since the answers depend on which spellings
 * exist there. One temporary tree is built before the first test and shared by the slots that need
 * it, and some of them add folders and files to it; the permission test makes a tree of its own
 * for each row. Qt Test runs the slots in the order they are declared and calls a slot once per
 * row of the _data function with its name. The requested paths mix cases and both separators,
 * while the expected ones give the spelling on disk.
 */
#include "SistemaArquivos.h"
#include "UsuarioComum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

using namespace SistemaArquivos;

class TstSistemaArquivos : public QObject
{
    Q_OBJECT

  private:
    // Owns the shared tree: QTemporaryDir deletes the folder with its contents when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    QString m_raiz; // temporary folder, ending in "/"

    // Makes an empty file, with its parent folders, exactly in the spelling given. It goes through
    // Qt directly and not through the functions under test, so the starting tree does not depend
    // on them. A failure ends the whole run with qFatal, because a failed QVERIFY here would just
    // return to the caller, which would go on without the file.
    void criarArquivo(const QString &relativo)
    {
        const QString caminho = m_raiz + relativo;
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("não foi possível criar %s", qPrintable(caminho));
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // QTemporaryDir::path() has no separator at the end; adding it once lets the tests append
        // relative paths directly.
        m_raiz = m_dir.path() + u'/';
        criarArquivo(QStringLiteral("ARQ2017/TOLVEX/MT/versao.xml"));
        criarArquivo(QStringLiteral("Pasta/Sub/LEIA.TXT"));
        // Two files whose names differ in case alone, for the rows that choose between candidates.
        // This needs a case-sensitive file system: elsewhere the second call would open the first
        // file again.
        criarArquivo(QStringLiteral("dup/Nome.txt"));
        criarArquivo(QStringLiteral("dup/nome.txt"));
    }

    // Expected results follow one pattern: a part found on disk takes the spelling it has there, a
    // part not found keeps the one requested, and separators come out as single "/".
    void caminhoReal_data()
    {
        QTest::addColumn<QString>("pedido"); // relative to the temporary folder
        QTest::addColumn<QString>("esperado");
        QTest::newRow("barras e caixa") << "ARQ2017\\TOLVEX\\MT\\VERSAO.XML"
                                        << "ARQ2017/TOLVEX/MT/versao.xml";
        QTest::newRow("tudo minúsculo") << "arq2017/tolvex/mt/VeRsAo.XmL"
                                        << "ARQ2017/TOLVEX/MT/versao.xml";
        QTest::newRow("arquivo maiúsculo pedido minúsculo") << "pasta\\sub\\leia.txt"
                                                            << "Pasta/Sub/LEIA.TXT";
        // The separator at the end survives the conversion, so a path written as a folder still
        // reads as one.
        QTest::newRow("pasta com barra final") << "PASTA\\SUB\\"
                                               << "Pasta/Sub/";
        QTest::newRow("separadores repetidos") << "pasta\\\\sub//leia.txt"
                                               << "Pasta/Sub/LEIA.TXT";
        // Lookup succeeds for "pasta" and "Sub" and stops at "Novo". From there on the names stay
        // as typed, so a file about to be created gets the requested name inside the existing
        // folder.
        QTest::newRow("resto inexistente mantido") << "pasta\\Sub\\Novo\\ARQ.txt"
                                                   << "Pasta/Sub/Novo/ARQ.txt";
        // The folder matches only without regard to case (DUP to dup), yet the file must still be
        // matched exactly first. Rows (a) and (b) ask for one file each, so an implementation that
        // took the first match without regard to case would fail one of them.
        QTest::newRow("nome exato primeiro (a)") << "DUP\\nome.txt"
                                                 << "dup/nome.txt";
        QTest::newRow("nome exato primeiro (b)") << "DUP\\Nome.txt"
                                                 << "dup/Nome.txt";
        // Neither file is spelled NOME.TXT, so both are equally good matches. The expected one is
        // the first by character code ("N" is 78, "n" is 110), which keeps the answer independent
        // of the order in which the system lists the folder.
        QTest::newRow("sem exato: ordem fixa") << "dup\\NOME.TXT"
                                               << "dup/Nome.txt";
        // The spelling asked for exists (whole, or up to its folder): written the same way.
        QTest::newRow("exato, separadores repetidos") << "Pasta\\\\Sub//LEIA.TXT"
                                                      << "Pasta/Sub/LEIA.TXT";
        // "." and ".." are kept as written, not collapsed.
        QTest::newRow("exato, com . e ..") << "Pasta/./Sub/../Sub/LEIA.TXT"
                                           << "Pasta/./Sub/../Sub/LEIA.TXT";
        QTest::newRow("exato, pasta com barra final") << "Pasta\\Sub\\"
                                                      << "Pasta/Sub/";
        QTest::newRow("pasta exata, arquivo em outra caixa") << "Pasta/Sub/leia.txt"
                                                             << "Pasta/Sub/LEIA.TXT";
        QTest::newRow("pasta exata, arquivo novo") << "Pasta/Sub/Novo.txt"
                                                   << "Pasta/Sub/Novo.txt";
        // Lookup goes on after "..": "sub" is searched for in Pasta and becomes "Sub", then the
        // file is matched inside it.
        QTest::newRow("pasta exata, .. e outra caixa") << "Pasta/Sub/../sub/leia.txt"
                                                       << "Pasta/Sub/../Sub/LEIA.TXT";
        // LEIA.TXT is a file, so nothing can exist below it; the remainder is returned as
        // requested instead of causing an error.
        QTest::newRow("através de um arquivo") << "Pasta/Sub/LEIA.TXT/x"
                                               << "Pasta/Sub/LEIA.TXT/x";
    }

    void caminhoReal()
    {
        QFETCH(QString, pedido);
        QFETCH(QString, esperado);
        // Inside the class the slot hides the function of the same name, so the call has to be
        // qualified. The second comparison also passes the root through mapearSeparadores: the
        // result must be the same whichever form the leading part has.
        QCOMPARE(SistemaArquivos::caminhoReal(m_raiz + pedido), m_raiz + esperado);
        QCOMPARE(SistemaArquivos::caminhoReal(mapearSeparadores(m_raiz) + pedido), m_raiz + esperado);
    }

    void existencia_data()
    {
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<bool>("arquivo");
        QTest::addColumn<bool>("pasta");
        QTest::newRow("arquivo em outra caixa") << "Arq2017\\Tolvex\\Mt\\VERSAO.XML" << true << false;
        QTest::newRow("pasta em outra caixa") << "arq2017\\TOLVEX\\mt\\" << false << true;
        // A folder is recognised by what is on disk, not by a separator at the end of the request.
        QTest::newRow("pasta sem barra final") << "ARQ2017/tolvex" << false << true;
        QTest::newRow("inexistente") << "ARQ2017\\TOLVEX\\MT\\OUTRO.XML" << false << false;
        QTest::newRow("através de um arquivo") << "pasta\\sub\\leia.txt\\x" << false << false;
    }

    void existencia()
    {
        QFETCH(QString, pedido);
        QFETCH(bool, arquivo);
        QFETCH(bool, pasta);
        QCOMPARE(existeArquivo(m_raiz + pedido), arquivo);
        QCOMPARE(existePasta(m_raiz + pedido), pasta);
        // The general check is derived from the two columns: true when either specific check is,
        // false when neither is.
        QCOMPARE(existe(m_raiz + pedido), arquivo || pasta);
    }

    // Creation must reuse folders that exist in another case. Otherwise PASTA would appear beside
    // Pasta and the files would be split between the two.
    void criacaoDePastasUsaAsExistentes()
    {
        QVERIFY(criarPastas(m_raiz + QStringLiteral("PASTA\\SUB\\Nova\\Funda\\")));
        QVERIFY(QFileInfo(m_raiz + QStringLiteral("Pasta/Sub/Nova/Funda")).isDir());
        // QDir name filters ignore case unless told otherwise, so "pasta" would also list a second
        // folder named PASTA.
        QCOMPARE(QDir(m_raiz).entryList({"pasta"}, QDir::Dirs), QStringList({"Pasta"})); // no second "PASTA"
        QVERIFY(criarPastas(m_raiz + QStringLiteral("pasta\\sub\\nova")));               // already there

        QVERIFY(criarPasta(m_raiz + QStringLiteral("pasta\\SUB\\Uma")));
        QVERIFY(QFileInfo(m_raiz + QStringLiteral("Pasta/Sub/Uma")).isDir());
        // criarPasta makes a single level. With SemPai missing it must fail, and the next line
        // checks that the missing parent was not made on the way.
        QVERIFY(!criarPasta(m_raiz + QStringLiteral("pasta\\SemPai\\Uma")));
        QVERIFY(!QFileInfo::exists(m_raiz + QStringLiteral("pasta/SemPai")));
        QVERIFY(!criarPastas(m_raiz + QStringLiteral("Pasta\\Sub\\LEIA.TXT\\dentro")));
    }

    // A folder that cannot be made says why, as a file that cannot be written does.
    void motivoDaPastaNaoCriada_data()
    {
        QTest::addColumn<QString>("pedido"); // relative to the temporary folder
        QTest::addColumn<bool>("umNivel");   // criarPasta instead of criarPastas
        QTest::addColumn<QString>("motivo"); // %R: the temporary folder
        // Linux file systems commonly limit a name to 255 bytes, so 300 letters make the system
        // itself refuse the folder.
        const QString longo(300, QLatin1Char('n'));
        // clang-format off
        QTest::newRow("arquivo no lugar da pasta") << "Pasta\\Sub\\LEIA.TXT" << false << "já existe um arquivo com o nome \"%RPasta/Sub/LEIA.TXT\" no lugar da pasta";
        // The message names the file that blocks the path, in its spelling on disk, and not the
        // last folder requested.
        QTest::newRow("arquivo no caminho") << "pasta\\sub\\leia.txt\\dentro\\mais" << false << "já existe um arquivo com o nome \"%RPasta/Sub/LEIA.TXT\" no lugar da pasta";
        QTest::newRow("arquivo no lugar de um nível") << "Pasta\\Sub\\LEIA.TXT\\" << true << "já existe um arquivo com o nome \"%RPasta/Sub/LEIA.TXT\" no lugar da pasta";
        QTest::newRow("nome longo demais") << "Pasta\\" + longo + "\\dentro" << false << "nome de arquivo longo demais (File name too long)";
        // The reported folder mixes both spellings: "pasta" is found and becomes "Pasta", while
        // "SemPai" does not exist and stays as typed.
        QTest::newRow("nível sem a pasta de cima") << "pasta\\SemPai\\Uma" << true << "a pasta \"%RPasta/SemPai\" não existe";
        // clang-format on
    }

    void motivoDaPastaNaoCriada()
    {
        QFETCH(QString, pedido);
        QFETCH(bool, umNivel);
        QFETCH(QString, motivo);
        QString dado;
        QVERIFY(!(umNivel ? criarPasta(m_raiz + pedido, &dado) : criarPastas(m_raiz + pedido, &dado)));
        // "%R" stands in the rows because the temporary folder is known only at run time; replace
        // changes its string in place, hence the copy.
        QCOMPARE(dado, QString(motivo).replace(QStringLiteral("%R"), m_raiz));
    }

    // The check of an output folder refuses one this user cannot write in, naming it, and makes nothing: the
    // folder itself when it exists, or the folder above the first level to be made. A folder made read-only
    // (chmod 0555) beside one open to all; as root the check runs as an ordinary user (UsuarioComum).
    void pastaSemGravacao_data()
    {
        QTest::addColumn<QString>("pedido"); // relative to the folder that holds both
        QTest::addColumn<QString>("motivo"); // empty: the folder can be written in; %S: the read-only folder
        const QString recusada =
            QStringLiteral("a pasta \"%S\" não aceita gravação: sem permissão de acesso (Permission denied)");
        // clang-format off
        QTest::newRow("pasta somente leitura") << "SoLeitura" << recusada;
        QTest::newRow("pasta somente leitura, barra final") << "soleitura\\" << recusada;
        QTest::newRow("pastas a criar na somente leitura") << "SoLeitura\\Nova\\Sub\\" << recusada;
        QTest::newRow("pasta gravável") << "Gravavel" << QString();
        QTest::newRow("pastas a criar na gravável") << "Gravavel\\Nova\\Sub" << QString();
        // clang-format on
    }

    void pastaSemGravacao()
    {
        QFETCH(QString, pedido);
        QFETCH(QString, motivo);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString raiz = tmp.path() + u'/';
        const QString soLeitura = raiz + QStringLiteral("SoLeitura");
        QVERIFY(QDir().mkpath(soLeitura) && QDir().mkpath(raiz + QStringLiteral("Gravavel")));
        // QTemporaryDir makes its folder accessible to its owner alone. Opening it for reading and
        // passage lets the ordinary user reach the two folders inside, and the owner's write
        // permission is kept so the tree can be removed at the end.
        QVERIFY(QFile::setPermissions(tmp.path(), UsuarioComum::paraTodos(false) | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(raiz + QStringLiteral("Gravavel"), UsuarioComum::paraTodos(true)));
        QVERIFY(QFile::setPermissions(soLeitura, UsuarioComum::paraTodos(false)));

        QString dado;
        bool pode = false;
        {
            // The inner block limits the life of this object to the call under test; the
            // comparisons come after it has been destroyed.
            UsuarioComum usuario;
            if (!usuario.ativo())
                QSKIP("como root, sem poder trocar de usuário, os bits de permissão não impedem a gravação");
            pode = podeCriarPastas(raiz + pedido, &dado);
        }
        QCOMPARE(pode, motivo.isEmpty());
        QCOMPARE(dado, pode ? QString() : QString(motivo).replace(QStringLiteral("%S"), soLeitura));
        // The check must leave the disk as it was, even when it answers yes. This has to be
        // verified before the real creation below, which makes Gravavel/Nova in one of the rows.
        QVERIFY(!QFileInfo::exists(soLeitura + QStringLiteral("/Nova")));
        QVERIFY(!QFileInfo::exists(raiz + QStringLiteral("Gravavel/Nova")));

        // Made for real, the folders to be made are refused for the same reason, or made.
        if (pedido.contains(QStringLiteral("Nova"))) {
            // Rows without "Nova" name folders that already exist, so there is nothing to make.
            // For the others, the real creation must agree with the check both in its result and
            // in the text of the reason.
            QString criado;
            bool feito = false;
            {
                UsuarioComum usuario;
                feito = criarPastas(raiz + pedido, &criado);
            }
            QCOMPARE(feito, pode);
            QCOMPARE(criado, dado);
        }
    }

    void copiaNuncaSobrescreve()
    {
        const QString origem = m_raiz + QStringLiteral("origem.ini");
        QFile f(origem);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("novo");
        // Closing writes the buffered text to disk; copied earlier, the file could still be empty.
        f.close();
        QVERIFY(copiarArquivo(m_raiz + QStringLiteral("ORIGEM.INI"),
                              m_raiz + QStringLiteral("Pasta\\copia.ini")));
        QFile c(m_raiz + QStringLiteral("Pasta/copia.ini"));
        QVERIFY(c.open(QIODevice::ReadWrite));
        // The copy gets a content different from its source, so the final read can tell a refused
        // copy from an overwrite: "antigo" remains, whereas "novo" would mean the file was
        // replaced.
        c.resize(0);
        c.write("antigo");
        c.close();
        // The destination exists as Pasta/copia.ini and is requested in capitals. The refusal must
        // come from the lookup without regard to case, since the system alone would see a free
        // name.
        QVERIFY(!copiarArquivo(origem, m_raiz + QStringLiteral("PASTA\\COPIA.INI")));
        QVERIFY(c.open(QIODevice::ReadOnly));
        QCOMPARE(c.readAll(), QByteArray("antigo"));
    }

    void pastaDoPrograma()
    {
        QCOMPARE(pastaPrograma(), QCoreApplication::applicationDirPath() + u'/');
        definirPastaPrograma(QStringLiteral("/opt/vorn"));
        QCOMPARE(pastaPrograma(), QStringLiteral("/opt/vorn/"));
        // An empty folder brings back the default, the application's own folder. The setting
        // outlives the call, so this also restores it for what runs later.
        definirPastaPrograma(QString());
        QCOMPARE(pastaPrograma(), QCoreApplication::applicationDirPath() + u'/');
    }

    // The separator added follows the path: "/x/saida2" gets "/", while a path with a backslash,
    // even a mixed one, gets a backslash, as does a bare name. An empty path stays empty, because
    // a lone separator would turn it into the root.
    void comSeparadorFinal_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("Linux sem barra") << "/x/saida2"
                                         << "/x/saida2/";
        QTest::newRow("Linux com barra") << "/x/saida2/"
                                         << "/x/saida2/";
        QTest::newRow("Windows sem barra") << "C:\\APLIC\\SAIDA"
                                           << "C:\\APLIC\\SAIDA\\";
        QTest::newRow("Windows com barra") << "C:\\APLIC\\"
                                           << "C:\\APLIC\\";
        QTest::newRow("misturada") << "C:/APLIC\\SAIDA"
                                   << "C:/APLIC\\SAIDA\\";
        QTest::newRow("nome só") << "SAIDA"
                                 << "SAIDA\\";
        QTest::newRow("vazia") << ""
                               << "";
    }
    void comSeparadorFinal()
    {
        QFETCH(QString, pasta);
        QFETCH(QString, esperada);
        QCOMPARE(SistemaArquivos::comSeparadorFinal(pasta), esperada);
    }

    // The common causes of a failed write in Portuguese, the system's text kept after them.
    void motivoFalha_data()
    {
        // The input texts come from the system through qt_error_string, and the expected ones
        // quote them in English, so these rows depend on the system messages being in that
        // language. A text that is not recognised comes back unchanged, with no parentheses added.
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("motivo");
        // clang-format off
        QTest::newRow("disco cheio") << qt_error_string(ENOSPC) << "não há espaço livre no disco (No space left on device)";
        QTest::newRow("limite de tamanho") << qt_error_string(EFBIG) << "o arquivo passou do tamanho máximo que o sistema permite ao programa (File too large)";
        QTest::newRow("cota") << qt_error_string(EDQUOT) << "a cota de disco do usuário acabou (Disk quota exceeded)";
        QTest::newRow("somente leitura") << qt_error_string(EROFS) << "o disco é somente leitura (Read-only file system)";
        QTest::newRow("outro texto fica") << "Writing canceled by application" << "Writing canceled by application";
        QTest::newRow("vazio") << "" << "";
        // clang-format on
    }
    void motivoFalha()
    {
        QFETCH(QString, sistema);
        QFETCH(QString, motivo);
        QCOMPARE(SistemaArquivos::motivoFalha(sistema), motivo);
    }

    // A separator is inserted only when the folder does not end in one of either kind. An empty
    // folder gives the bare name, which stays relative instead of pointing at the root.
    void juntar_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem separador") << "/a/b"
                                       << "X.INI"
                                       << "/a/b/X.INI";
        QTest::newRow("com barra") << "/a/b/"
                                   << "X.INI"
                                   << "/a/b/X.INI";
        QTest::newRow("com contrabarra") << "C:\\VORN_8\\"
                                         << "X.INI"
                                         << "C:\\VORN_8\\X.INI";
        QTest::newRow("pasta vazia") << ""
                                     << "X.INI"
                                     << "X.INI";
    }

    void juntar()
    {
        QFETCH(QString, pasta);
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        QCOMPARE(SistemaArquivos::juntar(pasta, nome), esperado);
    }
};

} // namespace

// Creates a QCoreApplication without a graphical interface, which applicationDirPath needs. The
// .moc is included below because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstSistemaArquivos)
#include "tst_sistemaarquivos.moc"
