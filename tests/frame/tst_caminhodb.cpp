/*
 * Checks how CaminhoDB turns a short code and the keys of the INI into a folder or database path.
 * For each table row, montarIni() builds the INI text, the test writes it into a temporary program
 * folder, and the returned path, the error message and, where given, the created folder are
 * compared. The remaining tests cover rereading the INI on each call and choosing between the
 * program's INI and a copy in the user's folder. They all rely on init() to build a fresh folder
 * tree first and on cleanup() to undo it, since the program folder and APPDATA are shared by the
 * whole process.
 */
#include "CaminhoDB.h"
#include "ErroAplicacao.h"
#include "SistemaArquivos.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// "$R" in the table stands for the temporary folder of the row (written with "/").
class TstCaminhoDB : public QObject
{
    Q_OBJECT

  private:
    // Held by pointer so that init() can replace it for each row; resetting it deletes the folder
    // with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Has no separator at the end, unlike m_prog, so paths built on it must begin with one.
    QString m_raiz;
    QString m_prog;

    // Takes a copy because replace() changes the string in place. The result can mix separators:
    // with a root of /tmp/abc, "$R\VORN_8\" becomes "/tmp/abc\VORN_8\".
    QString comRaiz(QString texto) const { return texto.replace(QStringLiteral("$R"), m_raiz); }

    // Creates the missing parent folders and overwrites an existing file. A failure ends the
    // process, since no row means anything without its files.
    static void gravar(const QString &caminho, const QByteArray &dados)
    {
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
            qFatal("não foi possível gravar %s", qPrintable(caminho));
    }

    // A file that cannot be opened reads as empty, so comparing it with a non-empty text fails the
    // test instead of needing a separate check.
    static QByteArray ler(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // [VORN] of the base installation of the mode, with the row's changes ("Chave=valor" replaces or adds,
    // "Chave" alone removes).
    QByteArray montarIni(const QString &modo, const QStringList &ajustes) const
    {
        QList<QPair<QString, QString>> chaves;
        // The modes "vazio" and "ausente" match neither branch and keep the list empty. Local mode
        // is an INI without a Servidor key, not a key of its own.
        if (modo == u"servidor") {
            chaves = {{"Ano", "2017"},
                      {"Servidor", "srv"},
                      {"ServidorFOTOS", "srvfotos"},
                      {"SO_Servidor", "LINUX"},
                      {"Caminho_Base_Dados", "C:/VORN_8/"},
                      {"Caminho_Base_Fotos", "C:/VORN_8/"},
                      {"Diretorio_Servidor", "$R\\VORN_8\\"}};
        } else if (modo == u"local") {
            chaves = {{"Ano", "2017"}, {"Caminho_Base_Dados", "$R\\sistemas\\vorn_8\\dados\\"}};
        }
        for (const QString &ajuste : ajustes) {
            const QString chave = ajuste.section(u'=', 0, 0);
            // The old entry goes first so that a key never appears twice, which would leave the
            // outcome to the reader's choice of duplicate. The comparison is case-sensitive, so a
            // row must spell the key as the base list does. With "Ano=xx" the pair Ano/2017 is
            // removed and Ano/xx is added at the end.
            chaves.removeIf([&](const auto &p) { return p.first == chave; });
            if (ajuste.contains(u'='))
                chaves.append({chave, ajuste.section(u'=', 1)});
        }
        // An empty INI lacks even the section header, so the file has zero bytes.
        QByteArray ini = modo == u"vazio" ? QByteArray() : QByteArray("[VORN]\r\n");
        for (const auto &[chave, valor] : chaves)
            ini += (chave + u'=' + comRaiz(valor)).toLatin1() + "\r\n";
        return ini;
    }

  private slots:
    // Qt Test runs this before each test function and again before each data row, so folders
    // created by one row cannot make the next one pass.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_raiz = m_dir->path();
        m_prog = m_raiz + QStringLiteral("/prog/");
        QDir().mkpath(m_prog);
        SistemaArquivos::definirPastaPrograma(m_prog);
        // The user INI tests set this variable and do not restore it; clearing it here keeps it
        // from leaking into the next row.
        qunsetenv("APPDATA");
        // Folders of the exercise as the installer left them, in a letter case of their own.
        QDir().mkpath(m_raiz + QStringLiteral("/VORN_8/arq2017"));
        QDir().mkpath(m_raiz + QStringLiteral("/sistemas/Vorn_8/Dados/Arq2017"));
        // A plain file where a folder would be needed, used by the rows in which creating a folder
        // must fail.
        gravar(m_raiz + QStringLiteral("/arquivo"), "não é pasta");
    }

    // Runs after failed rows too. The program folder is reset first so that it does not point into
    // a deleted tree.
    void cleanup()
    {
        SistemaArquivos::definirPastaPrograma(QString());
        m_dir.reset();
    }

    void caminhos_data()
    {
        QTest::addColumn<QString>("modo"); // servidor, local, vazio (empty INI), ausente (no INI)
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("criada"); // folder that must exist afterwards, exactly as on disk
        QTest::addColumn<QString>("erro");   // message of the ErroAplicacao expected instead of a result

        // An empty "criada" means that no folder is checked, not that none may be created; an
        // empty "erro" means that no exception is expected.
        const auto row = [](const char *nome, const char *modo, const QStringList &ajustes,
                            const char *codigo, const char *esperado, const char *criada = "",
                            const char *erro = "") {
            QTest::newRow(nome) << modo << ajustes << codigo << QString::fromUtf8(esperado) << criada
                                << QString::fromUtf8(erro);
        };
        const QStringList nada;

        // Server mode.
        row("B linux", "servidor", nada, "B", "srv:C:/VORN_8/ARQ2017/");
        // Just the exact text LINUX gives a final "/"; lower case or a missing key gives "\". The
        // path taken from the INI keeps its own separators either way.
        row("B windows", "servidor", {"SO_Servidor=WINDOWS"}, "B", "srv:C:/VORN_8/ARQ2017\\");
        row("B linux minúsculo é windows", "servidor", {"SO_Servidor=linux"}, "B", "srv:C:/VORN_8/ARQ2017\\");
        row("B sem SO_Servidor", "servidor", {"SO_Servidor"}, "B", "srv:C:/VORN_8/ARQ2017\\");
        row("b minúsculo", "servidor", nada, "b", "srv:C:/VORN_8/ARQ2017/");
        row("D", "servidor", nada, "D", "$R\\VORN_8\\ARQ2017\\");
        // The year is pasted in as text here, so a value that is not a number passes; the codes
        // that add or subtract years reject it, as further rows show.
        row("D ano não numérico", "servidor", {"Ano=xx"}, "D", "$R\\VORN_8\\ARQxx\\");
        row("DF", "servidor", nada, "DF", "$R\\VORN_8\\FOTOS\\");
        row("DF pasta própria", "servidor", {"Diretorio_Servidor_FOTOS=$R\\fotos\\"}, "DF",
            "$R\\fotos\\FOTOS\\");
        // A value of blanks counts as missing, so the folder comes from Diretorio_Servidor, even
        // when quotes protect the blanks.
        row("DF brancos", "servidor", {"Diretorio_Servidor_FOTOS=\"   \""}, "DF", "$R\\VORN_8\\FOTOS\\");
        row("BF pasta", "servidor", nada, "BF", "srvfotos:C:/VORN_8/FOTOS/VORNFOTOS.FDB");
        // A value ending in .fdb, in either case, is taken as the database file itself; otherwise
        // FOTOS/VORNFOTOS.FDB is appended to it as a folder.
        row("BF arquivo", "servidor", {"Caminho_Base_Fotos=D:\\F\\Minhas.fdb"}, "BF",
            "srvfotos:D:\\F\\Minhas.fdb");
        row("DA", "servidor", nada, "DA", "$R\\VORN_8\\ARQ2016\\");
        // The number is how many years to go back, one when absent: 2017 - 3 = 2014. With S in
        // place of A the years are added, so DS2 gives 2019.
        row("DA3", "servidor", nada, "DA3", "$R\\VORN_8\\ARQ2014\\");
        row("da3", "servidor", nada, "da3", "$R\\VORN_8\\ARQ2014\\");
        row("DS", "servidor", nada, "DS", "$R\\VORN_8\\ARQ2018\\");
        row("DS2", "servidor", nada, "DS2", "$R\\VORN_8\\ARQ2019\\");
        row("BA", "servidor", nada, "BA", "srv:C:/VORN_8/ARQ2016/");
        row("BS5", "servidor", nada, "BS5", "srv:C:/VORN_8/ARQ2022/");
        // The count may also stand before the A: 2017 - 2 = 2015. In this form whatever follows
        // the A is ignored, as the next row shows.
        row("B2A", "servidor", nada, "B2A", "srv:C:/VORN_8/ARQ2015/");
        row("B3A com sobra", "servidor", nada, "B3AXYZ", "srv:C:/VORN_8/ARQ2014/");
        row("B4A", "servidor", {"SO_Servidor=WINDOWS"}, "B4A", "srv:C:/VORN_8/ARQ2013\\");
        row("TD", "servidor", nada, "TD", "$R\\VORN_8\\TOLVEX\\", "$R/VORN_8/TOLVEX");
        row("TD brancos entre aspas", "servidor", {"Diretorio_Servidor_TOLVEX=\"   \""}, "TD",
            "$R\\VORN_8\\TOLVEX\\", "$R/VORN_8/TOLVEX");
        row("TD brancos", "servidor", {"Diretorio_Servidor_TOLVEX=    "}, "TD", "$R\\VORN_8\\TOLVEX\\",
            "$R/VORN_8/TOLVEX");
        // The path is cut after its VORN_8 part, which is rewritten in capitals, so "dados\"
        // disappears before TOLVEX is added. On disk the existing Vorn_8 is still the folder used.
        row("TD prefixo VORN_8 em maiúsculas", "servidor",
            {"Diretorio_Servidor_TOLVEX=$R\\sistemas\\vorn_8\\dados\\"}, "TD",
            "$R\\sistemas\\VORN_8\\TOLVEX\\", "$R/sistemas/Vorn_8/TOLVEX");
        // With no VORN_8 in the path nothing is cut, the missing separator is added, and the
        // parent folder is created as well.
        row("TD sem VORN_8", "servidor", {"Diretorio_Servidor_TOLVEX=$R\\tv"}, "TD", "$R\\tv\\TOLVEX\\",
            "$R/tv/TOLVEX");
        row("TB", "servidor", nada, "TB", "srv:C:/VORN_8/TOLVEX/");
        row("TB próprio windows", "servidor",
            {"ServidorTOLVEX=tv", "Caminho_Base_Dados_TOLVEX=E:\\TOL\\", "SO_Servidor=WINDOWS"}, "TB",
            "tv:E:\\TOL\\TOLVEX\\");
        row("TB sem separador final", "servidor", {"Caminho_Base_Dados_TOLVEX=/srv/tol"}, "TB",
            "srv:/srv/tol/TOLVEX/");
        // The BK codes give the path as the server sees it, but without the "srv:" prefix.
        row("BK", "servidor", nada, "BK", "C:/VORN_8/ARQ2017/");
        row("BKF", "servidor", nada, "BKF", "C:/VORN_8/FOTOS/VORNFOTOS.FDB");
        row("BKF arquivo", "servidor", {"Caminho_Base_Fotos=D:\\F\\X.FDB"}, "BKF", "D:\\F\\X.FDB");
        row("BKA", "servidor", nada, "BKA", "C:/VORN_8/ARQ2016/");
        row("BKT", "servidor", nada, "BKT", "C:/VORN_8/ARQ2017/TEMP/");
        // The returned text says ARQ2017 while the folder is made inside the existing arq2017:
        // folders are matched whatever their letter case, instead of creating a twin.
        row("BKAD", "servidor", nada, "BKAD", "$R\\VORN_8\\ARQ2017\\BCK\\", "$R/VORN_8/arq2017/BCK");
        // The text is the server's view of the path, but the folder is created through
        // Diretorio_Servidor, the route by which this machine reaches it. TPB follows the same
        // rule.
        row("BKAB", "servidor", nada, "BKAB", "C:/VORN_8/ARQ2017/BCK/", "$R/VORN_8/arq2017/BCK");
        row("AP", "servidor", nada, "AP", "$R\\VORN_8\\");
        row("TPD", "servidor", nada, "TPD", "$R\\VORN_8\\ARQ2017\\TEMP\\", "$R/VORN_8/arq2017/TEMP");
        row("TPB", "servidor", nada, "TPB", "C:/VORN_8/ARQ2017/TEMP/", "$R/VORN_8/arq2017/TEMP");
        row("DE", "servidor", nada, "DE", "$R\\VORN_8\\ARQ2017\\EXPORTA\\", "$R/VORN_8/arq2017/EXPORTA");
        // DE creates every missing level, whereas TPD requires the year's folder to exist and
        // fails without it.
        row("DE cria os pais", "servidor", {"Diretorio_Servidor=$R\\novo\\"}, "DE",
            "$R\\novo\\ARQ2017\\EXPORTA\\", "$R/novo/ARQ2017/EXPORTA");
        row("DI", "servidor", nada, "DI", "$R\\VORN_8\\ARQ2017\\IMPORTA\\", "$R/VORN_8/arq2017/IMPORTA");
        row("RTM", "servidor", nada, "RTM", "$R\\VORN_8\\RTM\\", "$R/VORN_8/RTM");
        row("EXE", "servidor", nada, "EXE", "$R\\VORN_8\\");
        row("EXE sem VORN_8", "servidor", {"Diretorio_Servidor=$R\\inst"}, "EXE", "$R\\inst\\");
        // In server mode an unknown code gives an empty path and no error; in local mode it gives
        // the TOLVEX folder instead.
        row("desconhecido", "servidor", nada, "XYZ", "");
        row("código vazio", "servidor", nada, "", "");
        row("DA ano não numérico", "servidor", {"Ano=xx"}, "DA", "", "",
            "Ano inválido no arquivo VORN.INI: 'xx'.");
        row("BKA sem ano", "servidor", {"Ano"}, "BKA", "", "", "Ano inválido no arquivo VORN.INI: ''.");
        // After DA the suffix must be a number, so X is refused even though the year itself is
        // valid.
        row("DA sufixo não numérico", "servidor", nada, "DAX", "", "", "Código de caminho inválido: 'DAX'.");
        row("TPD sem a pasta do ano", "servidor", {"Diretorio_Servidor=$R\\novo\\"}, "TPD", "", "",
            "Não é possível criar o diretório: $R\\novo\\ARQ2017\\TEMP\\\ra pasta \"$R/novo/ARQ2017\" não existe");
        row("DE sob um arquivo", "servidor", {"Diretorio_Servidor=$R\\arquivo\\"}, "DE", "", "",
            "Não é possível criar o diretório: $R\\arquivo\\ARQ2017\\EXPORTA\\\rjá existe um arquivo com o nome "
            "\"$R/arquivo\" no lugar da pasta");

        // Local mode.
        row("local B", "local", nada, "B", "$R\\sistemas\\vorn_8\\dados\\ARQ2017\\");
        row("local D", "local", nada, "D", "$R\\sistemas\\vorn_8\\dados\\ARQ2017\\");
        row("local BK", "local", nada, "BK", "$R\\sistemas\\vorn_8\\dados\\ARQ2017\\");
        // Without a Servidor key the final separator is "\" whatever SO_Servidor says.
        row("local SO_Servidor ignorado", "local", {"SO_Servidor=LINUX"}, "B",
            "$R\\sistemas\\vorn_8\\dados\\ARQ2017\\");
        row("local BA", "local", nada, "BA", "$R\\sistemas\\vorn_8\\dados\\ARQ2016\\");
        row("local DA2", "local", nada, "DA2", "$R\\sistemas\\vorn_8\\dados\\ARQ2015\\");
        row("local b3a", "local", nada, "b3a", "$R\\sistemas\\vorn_8\\dados\\ARQ2014\\");
        row("local AP", "local", nada, "AP", "$R\\sistemas\\vorn_8\\dados\\");
        row("local BKAD", "local", nada, "BKAD", "$R\\sistemas\\vorn_8\\dados\\ARQ2017\\BCK\\",
            "$R/sistemas/Vorn_8/Dados/Arq2017/BCK");
        // Server and client are the same machine here, so the B and D variants return the same
        // text.
        row("local BKAB", "local", nada, "BKAB", "$R\\sistemas\\vorn_8\\dados\\ARQ2017\\BCK\\",
            "$R/sistemas/Vorn_8/Dados/Arq2017/BCK");
        row("local TPD", "local", nada, "TPD", "$R\\sistemas\\vorn_8\\dados\\ARQ2017\\TEMP\\",
            "$R/sistemas/Vorn_8/Dados/Arq2017/TEMP");
        row("local TPB", "local", nada, "TPB", "$R\\sistemas\\vorn_8\\dados\\ARQ2017\\TEMP\\",
            "$R/sistemas/Vorn_8/Dados/Arq2017/TEMP");
        row("local DE", "local", nada, "DE", "$R\\sistemas\\vorn_8\\dados\\ARQ2017\\EXPORTA\\",
            "$R/sistemas/Vorn_8/Dados/Arq2017/EXPORTA");
        row("local DI", "local", nada, "DI", "$R\\sistemas\\vorn_8\\dados\\ARQ2017\\IMPORTA\\",
            "$R/sistemas/Vorn_8/Dados/Arq2017/IMPORTA");
        row("local RTM", "local", nada, "RTM", "$R\\sistemas\\vorn_8\\dados\\RTM\\",
            "$R/sistemas/Vorn_8/Dados/RTM");
        row("local EXE", "local", nada, "EXE", "$R\\sistemas\\VORN_8\\");
        row("local TD", "local", nada, "TD", "$R\\sistemas\\VORN_8\\TOLVEX\\");
        row("local TB", "local", nada, "TB", "$R\\sistemas\\VORN_8\\TOLVEX\\");
        // DS and BKT have no local meaning of their own: they give the same path as TD and as an
        // unknown code.
        row("local DS", "local", nada, "DS", "$R\\sistemas\\VORN_8\\TOLVEX\\");
        row("local BKT", "local", nada, "BKT", "$R\\sistemas\\VORN_8\\TOLVEX\\");
        row("local desconhecido", "local", nada, "XYZ", "$R\\sistemas\\VORN_8\\TOLVEX\\");
        row("local EXE sem VORN_8", "local", {"Caminho_Base_Dados=$R\\dados"}, "EXE", "$R\\dados\\");
        row("local TD sem VORN_8", "local", {"Caminho_Base_Dados=$R\\dados\\"}, "TD", "$R\\dados\\TOLVEX\\");
        // The whole value must be a number; the leading 20 is not accepted by itself.
        row("local DA ano não numérico", "local", {"Ano=20x7"}, "DA", "", "",
            "Ano inválido no arquivo VORN.INI: '20x7'.");
        // The message names the first missing folder: the levels that exist appear as spelled on
        // disk, Vorn_8/Dados, and the missing one as requested.
        row("local TPD sem a pasta do ano", "local", {"Ano=2020"}, "TPD", "", "",
            "Não é possível criar o diretório: $R\\sistemas\\vorn_8\\dados\\ARQ2020\\TEMP\\\ra pasta "
            "\"$R/sistemas/Vorn_8/Dados/ARQ2020\" não existe");

        // No INI, or an INI with nothing in it: every key reads empty.
        row("sem INI D", "ausente", nada, "D", "ARQ\\");
        // Nothing precedes the separator because the base path is empty; no error is raised, since
        // this code does no arithmetic on the year.
        row("sem INI TD", "ausente", nada, "TD", "\\TOLVEX\\");
        row("sem INI DA", "ausente", nada, "DA", "", "", "Ano inválido no arquivo VORN.INI: ''.");
        row("INI vazio B", "vazio", nada, "B", "ARQ\\");
    }

    void caminhos()
    {
        QFETCH(QString, modo);
        QFETCH(QStringList, ajustes);
        QFETCH(QString, codigo);
        QFETCH(QString, esperado);
        QFETCH(QString, criada);
        QFETCH(QString, erro);

        // The file is written as Vorn.Ini, while other tests use VORN.INI or vorn.ini, so the
        // lookup must ignore letter case even on a case-sensitive disk.
        if (modo != u"ausente")
            gravar(m_prog + QStringLiteral("Vorn.Ini"), montarIni(modo, ajustes));

        QString resultado;
        QString mensagem;
        try {
            resultado = CaminhoDB(codigo);
        } catch (const ErroAplicacao &e) {
            mensagem = e.mensagem();
        }
        // The message is compared before the path, so an unexpected error shows its text and an
        // expected one that never came is noticed too.
        QCOMPARE(mensagem, comRaiz(erro));
        if (!erro.isEmpty())
            return;
        QCOMPARE(resultado, comRaiz(esperado));
        if (!criada.isEmpty())
            QVERIFY2(QFileInfo(comRaiz(criada)).isDir(), qPrintable(comRaiz(criada)));
    }

    // Both the year and the server change between the calls, so a value remembered from the first
    // one would show up in the second path.
    void cadaChamadaReleOIni()
    {
        const QString ini = m_prog + QStringLiteral("VORN.INI");
        gravar(ini, montarIni(QStringLiteral("servidor"), {}));
        QCOMPARE(CaminhoDB(QStringLiteral("B")), QStringLiteral("srv:C:/VORN_8/ARQ2017/"));
        gravar(ini, montarIni(QStringLiteral("servidor"), {"Ano=2018", "Servidor=outro"}));
        QCOMPARE(CaminhoDB(QStringLiteral("B")), QStringLiteral("outro:C:/VORN_8/ARQ2018/"));
    }

    void iniDoUsuario_data()
    {
        QTest::addColumn<QByteArray>("terminal"); // the TERMINAL_SERVICES line of the program's INI
        QTest::addColumn<QString>("appdata");     // "" unset
        QTest::addColumn<bool>("copiaExistente");
        QTest::addColumn<bool>("substituir");
        QTest::addColumn<bool>("usaCopia");

        QTest::newRow("sem a chave") << QByteArray() << "$R/appdata" << false << false << false;
        QTest::newRow("N") << QByteArray("TERMINAL_SERVICES=N") << "$R/appdata" << false << false << false;
        QTest::newRow("S faz a cópia")
            << QByteArray("TERMINAL_SERVICES=S") << "$R/appdata" << false << false << true;
        QTest::newRow("' S ' entre aspas")
            << QByteArray("TERMINAL_SERVICES=\" S \"") << "$R/appdata" << false << false << true;
        QTest::newRow("S com brancos")
            << QByteArray("TERMINAL_SERVICES=   S  ") << "$R/appdata" << false << false << true;
        // The flag must be a capital S once blanks are trimmed; a small one leaves the program's
        // INI in use.
        QTest::newRow("s minúsculo") << QByteArray("TERMINAL_SERVICES=s") << "$R/appdata" << false << false
                                     << false;
        QTest::newRow("cópia existente usada sem mudança")
            << QByteArray("TERMINAL_SERVICES=S") << "$R/appdata" << true << false << true;
        QTest::newRow("sem APPDATA") << QByteArray("TERMINAL_SERVICES=S") << "" << false << false << false;
        // APPDATA points at a plain file, so the user's folder cannot be created and the program's
        // folder is returned without an error.
        QTest::newRow("pasta do usuário impossível")
            << QByteArray("TERMINAL_SERVICES=S") << "$R/arquivo" << false << false << false;
        // With "substituir" set and a copy already there, the copy stays untouched and the
        // program's folder is returned.
        QTest::newRow("substituir nunca sobrescreve")
            << QByteArray("TERMINAL_SERVICES=S") << "$R/appdata" << true << true << false;
    }

    void iniDoUsuario()
    {
        QFETCH(QByteArray, terminal);
        QFETCH(QString, appdata);
        QFETCH(bool, copiaExistente);
        QFETCH(bool, substituir);
        QFETCH(bool, usaCopia);

        const QByteArray iniPrograma = "[VORN]\r\nAno=2017\r\n" + terminal + "\r\n";
        gravar(m_prog + QStringLiteral("vorn.ini"), iniPrograma);
        // When APPDATA is to stay unset this becomes a path at the disk root, but that row neither
        // writes to it nor expects it.
        const QString pastaUsuario = comRaiz(appdata) + QStringLiteral("/Vantrel/VORN_8/");
        // Its year differs from the program's 2017, so overwriting the copy would change its
        // bytes.
        const QByteArray copiaAntiga = "[VORN]\r\nAno=2016\r\n";
        if (copiaExistente)
            gravar(pastaUsuario + QStringLiteral("vorn.ini"), copiaAntiga);
        if (!appdata.isEmpty())
            qputenv("APPDATA", comRaiz(appdata).toLocal8Bit());

        // The function returns the folder with its final separator, not the file.
        QCOMPARE(camIniUsuario(QStringLiteral("VORN.INI"), substituir), usaCopia ? pastaUsuario : m_prog);
        if (copiaExistente) {
            QCOMPARE(ler(pastaUsuario + QStringLiteral("vorn.ini")), copiaAntiga);
        } else if (usaCopia) {
            // The copy takes the requested name, VORN.INI, not the vorn.ini of its source, and
            // keeps the contents byte for byte.
            QCOMPARE(ler(pastaUsuario + QStringLiteral("VORN.INI")), iniPrograma);
            // Later calls use the copy as it now stands, even when the program's INI changes.
            gravar(m_prog + QStringLiteral("vorn.ini"), "[VORN]\r\nAno=2030\r\n" + terminal + "\r\n");
            QCOMPARE(camIniUsuario(QStringLiteral("VORN.INI"), false), pastaUsuario);
            // The program's INI now says 2030, so reading 2017 proves that the copy is neither
            // refreshed nor bypassed.
            QCOMPARE(lerIniVorn(QStringLiteral("Ano")), QStringLiteral("2017"));
        }
    }

    void copiaDoUsuarioValeParaOsCaminhos()
    {
        gravar(m_prog + QStringLiteral("VORN.INI"), "[VORN]\r\nTERMINAL_SERVICES=S\r\nAno=2017\r\n");
        const QString copia = m_raiz + QStringLiteral("/appdata/Vantrel/VORN_8/vorn.ini");
        // Section and keys are in small letters on purpose: they must still be found when asked
        // for as "Ano" or "Caminho_Base_Dados".
        gravar(copia, "[vorn]\r\nano=2016\r\ncaminho_base_dados=/dados/\r\n");
        qputenv("APPDATA", (m_raiz + QStringLiteral("/appdata")).toLocal8Bit());

        QCOMPARE(arquivoIniSuite(), copia);
        QCOMPARE(lerIniVorn(QStringLiteral("Ano")), QStringLiteral("2016"));
        // Year and base path both come from the copy. It has no Servidor, so local rules apply and
        // the last separator is "\" even after a path written with "/".
        QCOMPARE(CaminhoDB(QStringLiteral("D")), QStringLiteral("/dados/ARQ2016\\"));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstCaminhoDB)
#include "tst_caminhodb.moc"
