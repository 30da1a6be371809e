// The data module against a copy of the template database, embedded, reached through the suite INI as the
// program reaches it: connection settings and bad input, the save pattern of the chains, the chain
// registry, Retorna_Entidade, VerificaNivelCODRE and the SQL helper routines.

#include "ApoioBanco.h"
#include "AvisoAplicacao.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "FuncoesSQL.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The chains whose new record gets CODIGO 0.
const QStringList CADEIAS_CODIGO_ZERO = {"CdsVII",
                                         "CdsVIII",
                                         "CdsXXIII",
                                         "CdsXXIV",
                                         "CdsXXV",
                                         "CdsXXIX",
                                         "CdsXXX",
                                         "CdsXXXII",
                                         "CdsXXXIII",
                                         "CdsXXXIV",
                                         "CdsXLI",
                                         "CdsConselho",
                                         "CdsDiaria",
                                         "CdsInscDivTrib",
                                         "CdsInscDivNTrib",
                                         "CdsBxDivTrib",
                                         "CdsBxDivNTrib",
                                         "CdsExecDivTrib",
                                         "CdsExecDivNTrib",
                                         "CdsCiNormas",
                                         "CdsCiPlano",
                                         "CdsSci",
                                         "CdsRem",
                                         "CdsDividaPublica",
                                         "CdsRespAtiv",
                                         "CdsRespBem",
                                         "CdsRespDiv",
                                         "CdsRespContrato",
                                         "CdsEstimativa",
                                         "CdsRisco",
                                         "CdsPartic",
                                         "CdsModelo",
                                         "CdsDocDiv",
                                         "CDSInvest",
                                         "CDSInvestDoc",
                                         "CDSInvestMov",
                                         "CDSRPPSPol",
                                         "CDSRPPSAval",
                                         "CDSRPPSResp",
                                         "cdsrppsReserva",
                                         "cdsRPPSTitulo",
                                         "CdsRPPSTitulo_Custodiante",
                                         "cdsRPPSTitulo_Doc",
                                         "cdsRPPSTitulo_Mov"};

// Each test row gets its own temporary folder with a fresh database copy and INI, made in init and
// dropped in cleanup, so a test may damage its data freely. The tests act through m_dm or the
// global SQL helpers, then check three things: the state of the module, the messages gathered in
// m_notificador, and what another connection sees, read by outroUsuario. That last view proves a
// commit or a rollback, which the module's own connection could not show.
class TstBaseDados : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pasta;
    // Path of this test's database copy, as copiarBancoModelo returned it. It is compared with the
    // file the module attached to and with the path quoted in the read-only refusal.
    QString m_banco;
    // Built last in init, once the INI, the database and the message recorder are in place, and
    // destroyed first in cleanup while the folder still exists.
    std::unique_ptr<TDM> m_dm;
    // Gathers the messages the program would show. It is a plain member, so it outlives a single
    // test and has to be emptied in init.
    NotificadorGravador m_notificador;
    // Keeps m_notificador installed as the receiver of messages for as long as it lives, which is
    // from init to cleanup.
    std::unique_ptr<NotificadorNoEscopo> m_escopo;

    // Ends in a slash, so callers append a file or folder name directly. It needs m_pasta, so it
    // can be called only between init and cleanup.
    QString pasta() const { return m_pasta->path() + QLatin1Char('/'); }

    // The parameter file naming a reference folder that holds a revenue specification of a few codes, 1918.21
    // with the parent given.
    void prepararEspecificacao(const QString &paiDe1918)
    {
        // The same text, with its closing slash, goes into LOCAL_APLIC below and is the folder
        // quoted in the refusals that verificaNivelCODRERecusada expects.
        const QString referencia = pasta() + QStringLiteral("Ref/MT/");
        QVERIFY(QDir().mkpath(referencia));
        {
            // The parameter file is a table of one row whose LOCAL_APLIC field holds the reference
            // folder.
            TabelaMemoria param({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
            param.acrescentar({referencia});
            param.mesclarAlteracoes();
            salvarPacote(param, pasta() + QStringLiteral("PARAM_TCEMT_PCASP.XML"), FormaPacote::XmlUtf8);
            // The repair needs both fields: the code and its parent. The case sem_campo later
            // writes this table without the second one to get a refusal.
            TabelaMemoria espec({DefCampo::texto(QStringLiteral("ESPRC_CODIGO"), 20),
                                 DefCampo::texto(QStringLiteral("ESPRC_CONTA_PAI"), 20)});
            const QList<QPair<QString, QString>> linhas{
                {"1.1.1.2.02.00.00", "1.1.1.2.00.00.00"},
                {"1.1.1.2.00.00.00", "1.1.1.0.00.00.00"},
                {"1.1.1.0.00.00.00", "1.1.0.0.00.00.00"},
                {"1.1.0.0.00.00.00", "1.0.0.0.00.00.00"},
                {"1.0.0.0.00.00.00", ""},
                {"1.9.1.8.21.00.00", paiDe1918},
                // A parent two levels up: the steps never go above the level of the code stepped from.
                {"1.9.3.1.11.00.00", "1.9.3.0.00.00.00"},
                {"1.9.3.0.00.00.00", "1.9.0.0.00.00.00"}};
            for (const auto &[codigo, pai] : linhas)
                espec.acrescentar({codigo, pai});
            espec.mesclarAlteracoes();
            // Written under another letter case than the program asks for.
            salvarPacote(espec, referencia + QStringLiteral("especificacao_receita.XML"),
                         FormaPacote::XmlUtf8);
        }
    }

    // Writes VORN.INI from nothing on each call, so keys of an earlier call do not survive. Keys
    // and values go out as Latin-1, which limits them to that character set.
    void escreverIni(const QList<QPair<QString, QString>> &chaves)
    {
        QFile f(pasta() + QStringLiteral("VORN.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray texto = "[VORN]\r\n";
        for (const auto &[chave, valor] : chaves)
            texto += chave.toLatin1() + '=' + valor.toLatin1() + "\r\n";
        f.write(texto);
    }

    // The usual local installation: the database at <pasta>/ARQ2017/VORN2017.FDB.
    void iniLocal(const QList<QPair<QString, QString>> &extra = {})
    {
        // Ano and Caminho_Base_Dados are enough to find the database: 2017 gives both the folder
        // ARQ2017 and the file VORN2017.FDB, the names under which init places the copy.
        QList<QPair<QString, QString>> chaves{{"Ano", "2017"}, {"Caminho_Base_Dados", pasta()}};
        chaves += extra;
        escreverIni(chaves);
    }

    // A statement on a connection of its own, committed at once (another user of the database).
    static QVariant outroUsuario(const QString &sql, const QVariantList &valores = {})
    {
        // A failure is returned as a text starting with "<" instead of being thrown, so it turns
        // up in the failed comparison of the caller. The connection lasts for this call alone and
        // therefore sees just what others have committed.
        ConexaoPrivada c = abrirConexaoPrivada();
        if (!c.aberta())
            return QStringLiteral("<sem conexão: %1>").arg(c.erro());
        // Declared after c, so it is destroyed before the connection it runs on.
        QSqlQuery q(c.banco());
        q.prepare(sql);
        for (const auto &v : valores)
            q.addBindValue(v);
        if (!q.exec())
            return QStringLiteral("<falhou: %1>").arg(q.lastError().text());
        // A statement that is not a SELECT gives a null QVariant when it succeeds, as does a
        // SELECT without rows. Callers use isNull() to check that an UPDATE went through.
        return q.isSelect() && q.next() ? q.value(0) : QVariant();
    }

  private slots:
    // Qt Test runs this once, ahead of the first init, so the preparation is done before a
    // database is opened.
    void initTestCase() { prepararTravasFirebird(); }

    // Runs before each test and each data row. The order matters: the folder comes first, then the
    // database and the INI in it, then the recorder, and the module last.
    void init()
    {
        m_pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pasta->isValid());
        // The module looks for VORN.INI in the program's folder, so pointing that to the temporary
        // folder makes it read the file escreverIni writes.
        SistemaArquivos::definirPastaPrograma(pasta());
        m_banco = copiarBancoModelo(pasta() + QStringLiteral("ARQ2017"), QStringLiteral("VORN2017.FDB"));
        QVERIFY(!m_banco.isEmpty());
        iniLocal();
        // Tests check the exact number of messages, so those of the previous test must not be left
        // here.
        m_notificador.registros.clear();
        m_escopo = std::make_unique<NotificadorNoEscopo>(&m_notificador);
        m_dm = std::make_unique<TDM>();
        // Erros is a global counter, not part of the module, so a new TDM does not clear it.
        // salvarEReler expects 0 after its save and gravacaoRecusadaDesfazTudo expects 1.
        Erros = 0;
    }

    // Undoes init backwards, also after a failed test: the module goes first, so its connection is
    // closed before the folder with the database file is deleted.
    void cleanup()
    {
        m_dm.reset();
        m_escopo.reset();
        SistemaArquivos::definirPastaPrograma(QString());
        m_pasta.reset();
    }

    // ---- connection --------------------------------------------------------------------------------

    void conectaPeloIni_data()
    {
        // In the two INI columns a null text means the key is left out of the file, while blanks
        // mean the key is there with a blank value. The last two columns are what the module must
        // report.
        QTest::addColumn<QString>("dll");
        QTest::addColumn<QString>("usuarioIni");
        QTest::addColumn<QString>("biblioteca");
        QTest::addColumn<QString>("usuario");
        QTest::newRow("padrões") << QString() << QString() << "libfbclient.so.2"
                                 << "JAXSFKD5";
        // Three blanks are not null, so the line DLL= is written. The module must still fall back
        // to the default library, as if the key were missing.
        QTest::newRow("DLL em branco") << "   " << QString() << "libfbclient.so.2"
                                       << "JAXSFKD5";
        // With both keys given, the module reports them as written in place of the defaults.
        QTest::newRow("DLL informada") << "fbclient.dll"
                                       << "SYSDBA"
                                       << "fbclient.dll"
                                       << "SYSDBA";
    }

    // Rewrites the INI after the module was built. The new settings still count, because the
    // module takes them when it connects and not when it is constructed.
    void conectaPeloIni()
    {
        QFETCH(QString, dll);
        QFETCH(QString, usuarioIni);
        QFETCH(QString, biblioteca);
        QFETCH(QString, usuario);
        QList<QPair<QString, QString>> extra;
        // isNull and not isEmpty: a key that is present but blank is a case of its own.
        if (!dll.isNull())
            extra.append({"DLL", dll});
        if (!usuarioIni.isNull())
            extra.append({"USUARIO_BD", usuarioIni});
        iniLocal(extra);

        // Building the module in init must not have opened a connection, or the rewritten INI
        // would come too late.
        QVERIFY(!m_dm->conectado());
        m_dm->CdsCliente.abrir(); // connects on first use
        QVERIFY(m_dm->conectado());
        // The accented name also shows that the text of the database arrives with the right
        // character set.
        QCOMPARE(m_dm->CdsCliente->texto(0, QStringLiteral("CLNT1")),
                 QStringLiteral("MUNICÍPIO DE DEMONSTRAÇÃO - MT"));
        QCOMPARE(m_dm->bibliotecaCliente(), biblioteca);
        const QSqlDatabase db = m_dm->conexaoAtual();
        QCOMPARE(db.userName(), usuario);
        // Canonical paths are compared because the same file may be spelled in two ways, for
        // example when the temporary folder is reached through a symbolic link.
        QCOMPARE(QFileInfo(db.databaseName()).canonicalFilePath(), QFileInfo(m_banco).canonicalFilePath());
        QVERIFY(db.password().isEmpty()); // not kept after the attach
        // A normal connection shows the user nothing.
        QVERIFY(m_notificador.registros.isEmpty());
    }

    void nomesSemDiferencaDeCaixa()
    {
        // The suite's names are Windows names: ARQ2017\VORN2017.FDB may be arq2017/vorn2017.fdb on disk.
        QVERIFY(QDir(pasta()).rename(QStringLiteral("ARQ2017"), QStringLiteral("arq2017")));
        // The folder has already been renamed, so both paths use its new name. The INI is
        // unchanged: from Ano = 2017 the module still derives the upper-case names and has to
        // match them on disk without regard to case.
        QVERIFY(QFile::rename(pasta() + QStringLiteral("arq2017/VORN2017.FDB"),
                              pasta() + QStringLiteral("arq2017/vorn2017.fdb")));
        m_dm->conectar();
        QVERIFY(m_dm->conectado());
    }

    void configuracaoInvalida_data()
    {
        // trecho is a piece of the refusal. For a bad year it quotes the key with the value read,
        // so the user can see which setting to correct.
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("trecho");
        QTest::newRow("ano não numérico") << "20x7" << QString() << "Ano = \"20x7\"";
        QTest::newRow("ano vazio") << "" << QString() << "Ano = \"\"";
        // caminho is appended to the temporary folder, so this names a base folder that was not
        // created, while the empty ones keep the right folder.
        QTest::newRow("banco inexistente") << "2017"
                                           << "nao_existe/"
                                           << "Banco de dados não encontrado";
        // The year is a valid number, but init makes a copy for 2017 only, so the search for the
        // file is what fails.
        QTest::newRow("ano sem banco") << "2016" << QString() << "Banco de dados não encontrado";
    }

    // Checks that a bad setting raises ErroAplicacao, leaves the module closed, reaches the SQL
    // helpers as an ordinary failure, and does not prevent a later connection of the same module.
    void configuracaoInvalida()
    {
        QFETCH(QString, ano);
        QFETCH(QString, caminho);
        QFETCH(QString, trecho);
        // Replaces the good INI from init before the first connection attempt.
        escreverIni({{"Ano", ano}, {"Caminho_Base_Dados", pasta() + caminho}});
        try {
            m_dm->conectar();
            // Reached only if conectar returned without an exception. QFAIL returns from the test
            // function, so nothing after it runs.
            QFAIL("conectou com uma configuração inválida");
        } catch (const ErroAplicacao &e) {
            QVERIFY2(e.mensagem().contains(trecho), qPrintable(e.mensagem()));
        }
        QVERIFY(!m_dm->conectado());
        // The helper routines report the failure as theirs, without breaking.
        QVERIFY(!ExecutaSQL(QStringLiteral("DELETE FROM VERSAO")));
        // ExecutaSQL reports through its return value alone. The INI is still bad, so it failed at
        // connecting and the DELETE did not reach a database.
        QVERIFY(m_notificador.registros.isEmpty());
        // ExecSQL returns nothing to check here. It turns the same failure into a message for the
        // user, which is why the count goes from 0 to 1.
        ExecSQL(QStringLiteral("DELETE FROM VERSAO"));
        QCOMPARE(m_notificador.registros.size(), 1);
        // A fixed INI afterwards connects.
        iniLocal();
        // The same TDM object is used again: an attempt that failed must leave nothing behind that
        // blocks the next one.
        m_dm->conectar();
        QVERIFY(m_dm->conectado());
    }

    void conexaoPrivadaEStatus()
    {
        // Called without a path, it finds the database through the INI, as the module does, but
        // with a connection of its own: m_dm stays closed.
        ConexaoPrivada c = abrirConexaoPrivada();
        QVERIFY2(c.aberta(), qPrintable(c.erro()));
        QCOMPARE(c.banco().userName(), USUARIO_BD_PADRAO);
        QVERIFY(c.banco().password().isEmpty());

        // Unlike TDM::conectar, a private connection does not throw on a missing file. The object
        // comes back closed with the reason in erro(), so callers must ask aberta() first.
        ConexaoPrivada ruim = abrirConexaoPrivada(pasta() + QStringLiteral("NAO_EXISTE.FDB"));
        QVERIFY(!ruim.aberta());
        QVERIFY(ruim.erro().contains(QStringLiteral("não encontrado")));

        // True for the database the INI settings lead to, false for one that init does not place
        // in the folder.
        QVERIFY(StatusConexao(QStringLiteral("VORN2017.FDB"), QStringLiteral("D")));
        QVERIFY(!StatusConexao(QStringLiteral("TCE_PCASP.FDB"), QStringLiteral("D")));

        // A database in the engine's read-only mode: a private connection only reads, and opens and reads
        // it as before; the data module's connection, which writes, refuses it and stays closed.
        c = ConexaoPrivada();
        // The private connection had to be dropped before this, because Firebird changes the
        // read-only mode of a database only when nobody else is attached to it. The module has not
        // connected yet either.
        QVERIFY(colocarEmModoSomenteLeitura(m_banco));
        ConexaoPrivada leitura = abrirConexaoPrivada();
        QVERIFY2(leitura.aberta(), qPrintable(leitura.erro()));
        QSqlQuery q(leitura.banco());
        QVERIFY2(q.exec(QStringLiteral("SELECT CLNT1 FROM CADCLI")) && q.next(),
                 qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toString(), QStringLiteral("MUNICÍPIO DE DEMONSTRAÇÃO - MT"));
        // The status check needs no writing, so the read-only mode does not change its answer.
        QVERIFY(StatusConexao(QStringLiteral("VORN2017.FDB"), QStringLiteral("D")));
        // The refusal has to come at connection time, as an exception naming the file, and not
        // later at the first save.
        try {
            m_dm->conectar();
            QFAIL("conectou a um banco em modo somente leitura");
        } catch (const ErroAplicacao &e) {
            QVERIFY2(e.mensagem().startsWith(
                         QStringLiteral("O banco de dados \"%1\" foi colocado em modo somente leitura")
                             .arg(m_banco)),
                     qPrintable(e.mensagem()));
        }
        QVERIFY(!m_dm->conectado());
    }

    // Checks that a reconnection is announced before and after, that the connection generation
    // grows, and that the helper query works on the new attachment.
    void reconectar()
    {
        // Both spies are connected before the call. They count emissions, so each signal must come
        // exactly once for one reconnection.
        QSignalSpy antes(m_dm.get(), &TDM::antesDeReconectar);
        QSignalSpy depois(m_dm.get(), &TDM::reconectado);
        // The reference belongs to the current attachment. It must not be used after reconectar,
        // so the test asks for SQLAux again as q2.
        QSqlQuery &q1 = m_dm->SQLAux();
        QVERIFY(q1.exec(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")));
        QVERIFY(q1.next());
        const int entidades = q1.value(0).toInt();
        // With no rows at all, the equal counts before and after would prove little.
        QVERIFY(entidades > 0);
        const int geracao = m_dm->geracaoConexao();
        m_dm->reconectar();
        QCOMPARE(antes.count(), 1);
        QCOMPARE(depois.count(), 1);
        // Code that keeps something tied to the connection can compare generations. Only growth is
        // required here, not a step of exactly 1.
        QVERIFY(m_dm->geracaoConexao() > geracao);
        QSqlQuery &q2 = m_dm->SQLAux(); // made again on the new attachment
        QVERIFY2(q2.exec(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")),
                 qPrintable(q2.lastError().text()));
        QVERIFY(q2.next());
        QCOMPARE(q2.value(0).toInt(), entidades);
    }

    void consultaAuxiliarValoresExatos()
    {
        // The amount travels as text and becomes NUMERIC(18,2) inside the database, so no
        // floating-point number is involved on the way in. 1234567890123.29 is held there as the
        // integer 123456789012329 with two decimals. The inner cast gives the parameter a text
        // type.
        QVERIFY(ExecutaSQL(
            QStringLiteral("INSERT INTO TCEMT_DIVIDASALDO (CODDIVIDA, DATAREF, VALOR) VALUES (?, ?, "
                           "CAST(CAST(? AS VARCHAR(30)) AS NUMERIC(18,2)))"),
            {1, QDate(2017, 1, 31), QStringLiteral("1234567890123.29")}));
        QSqlQuery &q = m_dm->QrAtualiza();
        QVERIFY(q.prepare(QStringLiteral("SELECT VALOR FROM TCEMT_DIVIDASALDO WHERE CODDIVIDA = ?")));
        q.addBindValue(1);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        // Compared as text: a value rounded on the way out would show in its last digits.
        QCOMPARE(q.value(0).toString(), QStringLiteral("1234567890123.29"));
    }

    // ---- save pattern ------------------------------------------------------------------------------

    void salvarEReler()
    {
        // Takes one row through the whole life of a record, insert, change and delete, each with a
        // save of its own. The result is checked from another connection where the commit matters.
        CadeiaDados &lei = m_dm->cadeia(QStringLiteral("CdsLei"));
        lei.abrir();
        const int antes = lei->quantidade();
        // acrescentar returns the index of the new row, which the definir calls need. Columns not
        // set here stay NULL, and the later update has to cope with that.
        const int l = lei.acrescentar();
        lei->definir(l, QStringLiteral("EMPRESA"), 1);
        lei->definir(l, QStringLiteral("LEI_NUMERO"), 321);
        lei->definir(l, QStringLiteral("LEI_ANO"), 2017);
        lei->definir(l, QStringLiteral("ESFERA"), QStringLiteral("Municipal"));
        QVERIFY(lei.salvar());
        QCOMPARE(Erros, 0);
        // Once saved, the rows count as unchanged. If they stayed pending, the next save would
        // insert them a second time.
        QCOMPARE(lei->alteracoesPendentes(), 0);
        QVERIFY(!m_dm->emTransacao());

        // Re-read: edit the row (it has NULL columns: found with IS NULL), then delete it.
        lei.reabrir();
        QCOMPARE(lei->quantidade(), antes + 1);
        // Row numbers from before reabrir no longer hold, so the row is searched by value. A
        // negative result means it was not found.
        const int r = lei->localizar(QStringLiteral("LEI_NUMERO"), 321);
        QVERIFY(r >= 0);
        lei->definir(r, QStringLiteral("ESFERA"), QStringLiteral("Estadual"));
        QVERIFY(lei.salvar());
        // Read by another connection: the new value appears there only if salvar committed it.
        QCOMPARE(
            outroUsuario(QStringLiteral("SELECT ESFERA FROM TCEMT_LEI WHERE LEI_NUMERO = 321")).toString(),
            QStringLiteral("Estadual"));
        // Searched once more, because the save in between may have changed the row positions.
        lei->excluir(lei->localizar(QStringLiteral("LEI_NUMERO"), 321));
        QVERIFY(lei.salvar());
        QCOMPARE(
            outroUsuario(QStringLiteral("SELECT COUNT(*) FROM TCEMT_LEI WHERE LEI_NUMERO = 321")).toInt(), 0);
        QVERIFY(m_notificador.registros.isEmpty());
    }

    void salvarSemAlteracoes()
    {
        CadeiaDados &ent = m_dm->cadeia(QStringLiteral("CdsEntidade"));
        ent.abrir();
        // A save with nothing to write counts as a success. It must not leave a transaction open
        // or show a message.
        QVERIFY(ent.salvar());
        QCOMPARE(ent.erros(), 0);
        QVERIFY(!m_dm->emTransacao());
        QVERIFY(m_notificador.registros.isEmpty());
    }

    void gravacaoRecusadaDesfazTudo_data()
    {
        // Both cases make the database refuse one row of a save: with true by a key that already
        // exists, with false by a row whose stored content has changed since it was read.
        QTest::addColumn<bool>("violacaoDeChave");
        QTest::newRow("chave duplicada") << true;
        QTest::newRow("linha alterada por outro usuário") << false;
    }

    // A save is all or nothing. On a refusal the database keeps its previous state, while the rows
    // in memory keep what the user typed, so that it can be corrected and saved again.
    void gravacaoRecusadaDesfazTudo()
    {
        QFETCH(bool, violacaoDeChave);
        CadeiaDados &uni = m_dm->cadeia(QStringLiteral("CdsUnidOrc"));
        uni.abrir();
        const int gabinete = uni->localizar(QStringLiteral("CODLO"), QStringLiteral("02001"));
        QVERIFY(gabinete >= 0);
        // In the duplicate-key case this change is valid by itself and must be undone along with
        // the refused row. In the other case it is the refused change.
        uni->definir(gabinete, QStringLiteral("NOME"), QStringLiteral("GABINETE ALTERADO"));
        if (violacaoDeChave) {
            // CODLO 01001 is already taken in the table, so the insert breaks the key.
            uni->acrescentar(QVariantList{QStringLiteral("01001"), 2, QStringLiteral("01"),
                                          QStringLiteral("001"), QStringLiteral("REPETIDA")});
        } else {
            // Commits a new NOME behind the module's back. The chain still looks for the row with
            // the value it read, finds none, and must refuse instead of overwriting the other
            // user's text. A null result means the UPDATE succeeded.
            QVERIFY(outroUsuario(QStringLiteral("UPDATE TABUNIDADE SET NOME = ? WHERE CODLO = '02001'"),
                                 {QStringLiteral("MUDADO POR OUTRO")})
                        .isNull());
        }
        // Taken before the save and compared after it, so that a refusal which quietly dropped a
        // pending row is noticed.
        const int pendentes = uni->alteracoesPendentes();

        QVERIFY(!uni.salvar());
        // One message for the whole save, with the fixed text, title and type checked below.
        QCOMPARE(m_notificador.registros.size(), 1);
        QCOMPARE(m_notificador.registros[0].texto, QStringLiteral("Erro ao Gravar o Registro!"));
        QCOMPARE(m_notificador.registros[0].titulo, QStringLiteral("Erro"));
        QCOMPARE(m_notificador.registros[0].tipo, TipoMensagem::Erro);
        // The refused save is also counted in the global Erros, which init had set to 0.
        QCOMPARE(Erros, 1);
        QVERIFY(!m_dm->emTransacao());
        QCOMPARE(uni->alteracoesPendentes(), pendentes); // nothing typed is lost
        QCOMPARE(uni->texto(gabinete, QStringLiteral("NOME")), QStringLiteral("GABINETE ALTERADO"));
        // The valid change of the same save was rolled back with the refused one.
        QCOMPARE(outroUsuario(QStringLiteral("SELECT NOME FROM TABUNIDADE WHERE CODLO = '02001'")).toString(),
                 violacaoDeChave ? QStringLiteral("GABINETE DO PREFEITO")
                                 : QStringLiteral("MUDADO POR OUTRO"));

        // The user corrects and saves again.
        if (violacaoDeChave) {
            // Taking out the repeated row leaves just the valid change pending, so the second save
            // goes through and commits it. The other case has no such simple correction and ends
            // above.
            uni->excluir(uni->localizar(QStringLiteral("NOME"), QStringLiteral("REPETIDA")));
            QVERIFY(uni.salvar());
            QCOMPARE(
                outroUsuario(QStringLiteral("SELECT NOME FROM TABUNIDADE WHERE CODLO = '02001'")).toString(),
                QStringLiteral("GABINETE ALTERADO"));
        }
    }

    // The chain's handler receives the error of a refused row even when the save shows no message,
    // so a caller can report it in its own way.
    void erroDeCadaLinhaChegaAoTratador()
    {
        CadeiaDados &uni = m_dm->cadeia(QStringLiteral("CdsUnidOrc"));
        uni.abrir();
        QList<ErroLinha> vistos;
        // The handler captures vistos by reference, so it is of use only while this test runs.
        uni.aoErroAplicacao = [&](const ErroLinha &e) { vistos.append(e); };
        // Four values are given and NOME is left out. The key 01001 repeats an existing one, which
        // is the single error expected.
        uni->acrescentar(
            QVariantList{QStringLiteral("01001"), 2, QStringLiteral("01"), QStringLiteral("001")});
        QVERIFY(!uni.salvar(QString())); // no message asked for
        QVERIFY(m_notificador.registros.isEmpty());
        QCOMPARE(vistos.size(), 1);
        // The error kept with the row still carries the engine's code, so a handler can tell a
        // repeated key from other failures without reading the text.
        QCOMPARE(ErroBanco(vistos[0].erro).codigoIsc(), 335544665L); // PRIMARY or UNIQUE KEY violation
    }

    void salvarDentroDeTransacaoAberta()
    {
        // A caller that opened the transaction: the save commits it (its own statements included).
        QVERIFY(m_dm->iniciarTransacao());
        // Runs inside the open transaction and is not committed by itself. Its fate depends on the
        // save below.
        QVERIFY(ExecutaSQL(QStringLiteral("UPDATE TABEMPRESA SET FONE = '(65)1111-1111' WHERE EMPRESA = 1")));
        CadeiaDados &ent = m_dm->cadeia(QStringLiteral("CdsEntidade"));
        ent.abrir();
        ent->definir(ent->localizar(QStringLiteral("EMPRESA"), 2), QStringLiteral("BAIRRO"),
                     QStringLiteral("NOVO"));
        QVERIFY(ent.salvar());
        // The save ends the caller's transaction as well, so a caller must not count on undoing
        // its own statements after a successful salvar.
        QVERIFY(!m_dm->emTransacao());
        // FONE came from the caller's statement and BAIRRO from the chain. Both are visible
        // outside, so they went in with the same commit.
        QCOMPARE(outroUsuario(QStringLiteral("SELECT FONE FROM TABEMPRESA WHERE EMPRESA = 1")).toString(),
                 QStringLiteral("(65)1111-1111"));
        QCOMPARE(outroUsuario(QStringLiteral("SELECT BAIRRO FROM TABEMPRESA WHERE EMPRESA = 2")).toString(),
                 QStringLiteral("NOVO"));
    }

    void codigoZeroNoNovoRegistro()
    {
        // CdsConselho is one of the chains with codigoZeroNoNovo: its new record starts with 0 in
        // CODIGO, a stand-by value the database replaces when the row is written.
        CadeiaDados &conselho = m_dm->cadeia(QStringLiteral("CdsConselho"));
        conselho.abrir();
        const int l = conselho.acrescentar();
        // Compared as a QVariant, so a null does not pass for a zero, as it would after toInt.
        QCOMPARE(conselho->valor(l, QStringLiteral("CODIGO")), QVariant(qlonglong(0)));
        conselho->definir(l, QStringLiteral("EMPRESA"), 1);
        conselho->definir(l, QStringLiteral("TIPO_CONSELHO"), QStringLiteral("SAÚDE"));
        conselho->definir(l, QStringLiteral("NATUREZA"), QStringLiteral("DELIBERATIVO"));
        conselho->definir(l, QStringLiteral("DATAINICIO"), QDate(2017, 1, 2));
        QVERIFY(conselho.salvar());
        // Read back with the key the database gave it.
        const int r = conselho->localizar(QStringLiteral("TIPO_CONSELHO"), QStringLiteral("SAÚDE"));
        QVERIFY(r >= 0);
        const qlonglong codigo = conselho->inteiro(r, QStringLiteral("CODIGO"));
        // Without the re-reading after the save, the row would still hold 0. The next UPDATE would
        // then look for CODIGO = 0 and miss the stored row.
        QVERIFY(codigo > 0);
        // So a later change of the new row finds it.
        conselho->definir(r, QStringLiteral("NATUREZA"), QStringLiteral("CONSULTIVO"));
        QVERIFY(conselho.salvar());
        // The key read back from the chain is used to search on another connection, which proves
        // that it is the one really stored.
        QCOMPARE(
            outroUsuario(QStringLiteral("SELECT NATUREZA FROM TCEMT_CONSMUNIC WHERE CODIGO = ?"), {codigo})
                .toString(),
            QStringLiteral("CONSULTIVO"));

        // A chain without the rule leaves the new record as it is.
        CadeiaDados &audiencia = m_dm->cadeia(QStringLiteral("CdsAudiencia"));
        // CdsAudiencia also has a CODIGO column, but codigoZeroNoNovo is not set for it, so its
        // new record leaves the column null.
        audiencia.abrir();
        QVERIFY(audiencia->valor(audiencia.acrescentar(), QStringLiteral("CODIGO")).isNull());
        // And one chain refuses new records.
        QCOMPARE(m_dm->cadeia(QStringLiteral("CdsDesp")).acrescentar(), -1);
    }

    // A column the chain's dataset requires, left empty by a row being written, stops the save before
    // anything reaches the database, with the dataset's error, whatever the column allows: null, a text of
    // blanks, a changed row as well as a new one. The first required column in the chain's order is named.
    void obrigatorioEmBrancoNaoGrava()
    {
        // Counts the rows through another connection, so rows the module had written without
        // committing would not be included.
        const auto contar = [](const char *tabela) {
            return outroUsuario(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
        };
        // Expects the save to throw ErroConjuntoDados with exactly this message. If salvar returns
        // normally, erro stays empty and the comparison fails. No transaction may be open, no
        // message shown and no pending row lost, so the caller can go on filling in the same row.
        const auto salvarRecusado = [this](CadeiaDados &c, const QString &mensagem) {
            const int pendentes = c->alteracoesPendentes();
            QString erro;
            try {
                c.salvar();
            } catch (const ErroConjuntoDados &e) {
                erro = e.mensagem();
            }
            QCOMPARE(erro, mensagem);
            QVERIFY(!m_dm->emTransacao());
            QCOMPARE(c->alteracoesPendentes(), pendentes); // nothing typed is lost
            QVERIFY(m_notificador.registros.isEmpty());
        };
        // The database's column allows NULL: only the chain stops the row.
        const QVariant livre =
            outroUsuario(QStringLiteral("ALTER TABLE TCEMT_INVEST_DOC ALTER TIPODOC DROP NOT NULL"));
        // outroUsuario gives failures as a text starting with "<" and success as null, so this
        // confirms that the column really lost its NOT NULL. It is done before the module
        // connects, while nothing else uses the table.
        QVERIFY2(!livre.toString().startsWith(QLatin1Char('<')), qPrintable(livre.toString()));

        CadeiaDados &doc = m_dm->cadeia(QStringLiteral("CDSInvestDoc"));
        doc.abrir();
        const int antes = contar("TCEMT_INVEST_DOC");
        const int l = doc.acrescentar();
        doc->definir(l, QStringLiteral("CODIGOINVEST"), 1);
        // The required columns are CODIGO, CODIGOINVEST, TIPODOC and DATADOC, in that order.
        // CODIGO already holds the initial 0, which counts as a value, and CODIGOINVEST was just
        // set, so TIPODOC is the first one empty.
        QCOMPARE(doc.requisitoEmBranco().value_or(QString()), QStringLiteral("TIPODOC"));
        salvarRecusado(doc, QStringLiteral("Field 'TIPODOC' must have a value"));
        doc->definir(l, QStringLiteral("TIPODOC"), 2);
        // With TIPODOC filled, the check moves on to the next column in the order. One column is
        // named at a time.
        salvarRecusado(doc, QStringLiteral("Field 'DATADOC' must have a value"));
        // Neither refused save may have added a row.
        QCOMPARE(contar("TCEMT_INVEST_DOC"), antes);
        doc->definir(l, QStringLiteral("DATADOC"), QDate(2017, 3, 15));
        // No column is missing any more, so the optional comes back empty.
        QVERIFY(!doc.requisitoEmBranco());

        // A text of blanks is no value.
        CadeiaDados &mov = m_dm->cadeia(QStringLiteral("CDSInvestMov"));
        mov.abrir();
        const int m = mov.acrescentar();
        mov->definir(m, QStringLiteral("CODIGOINVEST"), 1);
        mov->definir(m, QStringLiteral("TIPOOPERACAO"), 1);
        mov->definir(m, QStringLiteral("DATAMOV"), QDate(2017, 1, 31));
        // The required columns before it are filled, so the blanks in this one, the last of the
        // list, are the sole reason for the refusal.
        mov->definir(m, QStringLiteral("NUMAUTORIZACAO"), QStringLiteral("   "));
        salvarRecusado(mov, QStringLiteral("Field 'NUMAUTORIZACAO' must have a value"));

        // A stored row changed so that it lacks one.
        CadeiaDados &lei = m_dm->cadeia(QStringLiteral("CdsLei"));
        lei.abrir();
        QVERIFY(lei->quantidade() > 0);
        // Row 0 came from the database, so this makes it a changed row and not a new one.
        lei->definir(0, QStringLiteral("LEI_NUMERO"), QVariant());
        salvarRecusado(lei, QStringLiteral("Field 'LEI_NUMERO' must have a value"));
        // A deleted row is not posted: nothing is required of it.
        lei->cancelarAlteracoes();
        CadeiaDados &sci = m_dm->cadeia(QStringLiteral("CdsSci"));
        sci.abrir();
        QVERIFY(sci->quantidade() > 0);
        // The required column is emptied first and the row deleted afterwards. The check must skip
        // the row because it is deleted, although its CODIGO is null.
        sci->definir(0, QStringLiteral("CODIGO"), QVariant());
        sci->excluir(0);
        QVERIFY(!sci.requisitoEmBranco());
    }

    // The columns each register's dataset requires, in the dataset's order, and
    // that each is a column of the chain's table.
    void obrigatoriosDasCadeias_data()
    {
        // The expected columns are written as one text separated by bars, so the comparison covers
        // their order too. The order matters because the first empty column is the one named to
        // the user.
        QTest::addColumn<QString>("cadeia");
        QTest::addColumn<QString>("obrigatorios");
        // clang-format off
        QTest::newRow("7.222 documentos")   << "CdsDocDiv"        << "CODIGO|DD_NUMERO|DD_EXERCICIO|DD_MESCOMPETENCIA|TIPO";
        QTest::newRow("9.121 anexo VII")    << "CdsVII"           << "CODIGO|ENTIDADE";
        QTest::newRow("9.120 anexo XXIII")  << "CdsXXIII"         << "CODIGO|ENTIDADE";
        QTest::newRow("9.120 anexo XLI")    << "CdsXLI"           << "CODIGO|ENTIDADE";
        QTest::newRow("9.120 anexo XLII")   << "CdsXLII"          << "MES|ANO|N_ITEM|ENTIDADE";
        QTest::newRow("7.102 lei")          << "CdsLei"           << "EMPRESA|LEI_NUMERO";
        QTest::newRow("7.105 banco")        << "CdsBco"           << "MESANO|CODIGO_BANCO|EMPRESA";
        QTest::newRow("7.122 consórcio")    << "CdsConsorcio"     << "EMPRESA|CODIGOMUNICIPIO|DATAINICIO";
        QTest::newRow("7.103 conselho")     << "CdsConselho"      << "CODIGO|EMPRESA|TIPO_CONSELHO|NATUREZA|DATAINICIO";
        QTest::newRow("7.103 membro")       << "CdsMembro"        << "EMPRESA|COD_CONSELHO|NUMDOCUMENTO|CPF";
        QTest::newRow("7.103 reunião")      << "CdsReuniao"       << "EMPRESA|COD_CONSELHO|DATAREUNIAO";
        QTest::newRow("7.104 benefício")    << "CdsPBeneficio"    << "EMPRESA|TIPOBENEFICIO|LEI_NUMERO";
        QTest::newRow("7.104 contribuição") << "CdsPContribuicao" << "EMPRESA|TIPOCONTRIBUICAO|LEI_NUMERO";
        QTest::newRow("7.104 despesa")      << "CdsPDespesa"      << "EMPRESA|TIPODESPESA|MES";
        QTest::newRow("7.104 folha")        << "CdsPFolha"        << "EMPRESA|TIPOENTIDADE|TIPORFOLHA|MES|UGCODIGO";
        QTest::newRow("7.104 recurso")      << "CdsPRecurso"      << "EMPRESA|TIPOENTIDADE|TIPORECURSO|MES|DATA|UGCODIGO";
        // A chain may require nothing: the empty text stands for an empty list.
        QTest::newRow("7.105 unidades")     << "CdsUnidOrc"       << "";
        QTest::newRow("7.121 normas")       << "CdsCiNormas"      << "CODIGO";
        QTest::newRow("7.121 plano")        << "CdsCiPlano"       << "CODIGO|EMPRESA";
        QTest::newRow("7.121 sci")          << "CdsSci"           << "CODIGO";
        QTest::newRow("7.120 remuneração")  << "CdsRem"           << "CODIGO";
        QTest::newRow("7.131 dívida")       << "CdsDividaPublica" << "CODIGO";
        QTest::newRow("7.225 saldo")        << "CdsSaldoDivida"   << "CODDIVIDA|DATAREF";
        QTest::newRow("7.120 responsável")  << "CdsCadResp"       << "PESS_MATRICULA";
        QTest::newRow("7.120 período")      << "CdsRespAtiv"      << "CODIGO|PESS_MATRICULA|TIPO_RESP|TIPO_ATIV|DATA_REF|ORG_CODIGO|ORDENADOR";
        QTest::newRow("7.120 saldo dívida") << "CdsRespDiv"       << "CODIGO";
        QTest::newRow("7.105 estimativa")   << "CdsEstimativa"    << "CODIGO";
        QTest::newRow("7.226 riscos")       << "CdsRisco"         << "CODIGO";
        QTest::newRow("7.223 modelos")      << "CdsModelo"        << "CODIGO";
        QTest::newRow("7.227 decreto")      << "CdsDecLeg"        << "ENTIDADE|DATA";
        QTest::newRow("7.201 investimento") << "CDSInvest"        << "CODIGO|ENTIDADE";
        QTest::newRow("7.203 documento")    << "CDSInvestDoc"     << "CODIGO|CODIGOINVEST|TIPODOC|DATADOC";
        QTest::newRow("7.203 movimento")    << "CDSInvestMov"     << "CODIGO|CODIGOINVEST|TIPOOPERACAO|DATAMOV|NUMAUTORIZACAO";
        QTest::newRow("7.204 política")     << "CDSRPPSPol"       << "CODIGO|ENTIDADE|ANO|MES|TIPODOC|DATADOC";
        QTest::newRow("7.204 avaliação")    << "CDSRPPSAval"      << "CODIGO|ENTIDADE|ANO|MES|TIPOPER|PERREF";
        QTest::newRow("7.204 gestor")       << "CDSRPPSResp"      << "CODIGO|PESS_MATRICULA|ENTIDADE|ANO|MES";
        QTest::newRow("7.205 reserva")      << "cdsrppsReserva"   << "CODIGO|ENTIDADE|ANO|MES|ANORESERVA|NUMATA";
        QTest::newRow("7.205 despesas adm") << "CDSRPPSAdm"       << "EMPRESA|EXERCICIO|BASE_CALCULO";
        QTest::newRow("7.205 rentabilidade") << "CDSRPPSRentab"   << "EMPRESA|EXERCICIO";
        QTest::newRow("7.206 devido")       << "CDSRPPSDevido"    << "EMPRESA|EXERCICIO|MES|TIPO_CONTRIBUICAO";
        QTest::newRow("7.206 pago")         << "CDSRPPSPago"      << "EMPRESA|EXERCICIO|MES|TIPO_CONTRIBUICAO";
        QTest::newRow("7.207 atuarial")     << "CDSRPPSAtuarial"  << "EMPRESA|EXERCICIO";
        QTest::newRow("7.207 amortização")  << "CDSRPPSAmort"     << "EMPRESA|LEI|DTLEI|FORMA";
        QTest::newRow("7.207 detalhe")      << "CDSRPPSAmortDet"  << "LEI|EXERCICIO";
        QTest::newRow("7.220 título")       << "cdsRPPSTitulo"    << "CODIGO|ENTIDADE|ANO|MES|NUMTITULO|TIPOTITULO";
        QTest::newRow("7.220 custodiante")  << "CdsRPPSTitulo_Custodiante" << "CODIGO|CODIGOTITULO|ANO|MES";
        QTest::newRow("7.221 documento")    << "cdsRPPSTitulo_Doc" << "CODIGO|CODIGOTITULO|TIPODOC|DATADOC|MES";
        QTest::newRow("7.221 movimento")    << "cdsRPPSTitulo_Mov" << "ANO|MES|CODIGO|CODIGOTITULO|TIPOOPE|DATAOPE|NUMAUT";
        // clang-format on
    }
    void obrigatoriosDasCadeias()
    {
        QFETCH(QString, cadeia);
        QFETCH(QString, obrigatorios);
        const DescricaoCadeia *d = descricaoCadeia(cadeia);
        // Stops here if the chain is not registered, before the pointer is used.
        QVERIFY(d);
        QCOMPARE(d->camposObrigatorios.join(QLatin1Char('|')), obrigatorios);
        CadeiaDados &c = m_dm->cadeia(cadeia);
        // The fields of the chain are known once it is open. A required column missing from them
        // could never be filled, so each name is looked up below.
        c.abrir();
        for (const QString &campo : d->camposObrigatorios)
            QVERIFY2(c->temCampo(campo), qPrintable(cadeia + QLatin1Char('.') + campo));
    }

    // ---- chain registry ------------------------------------------------------------------------------

    void registroDasCadeias()
    {
        QStringList comZero, nomes;
        for (const auto &d : cadeiasDoModulo()) {
            // Names must differ in more than letter case, because cadeia() finds them without
            // regard to it: cdsaux gives CdsAux. Two names differing only in case could not be
            // told apart.
            QVERIFY2(!nomes.contains(d.nome, Qt::CaseInsensitive), qPrintable(d.nome));
            nomes << d.nome;
            if (d.codigoZeroNoNovo)
                comZero << d.nome;
        }
        // The size is checked apart from the names, since the sets below ignore order and
        // repetition.
        QCOMPARE(comZero.size(), 44);
        QCOMPARE(QSet<QString>(comZero.begin(), comZero.end()),
                 QSet<QString>(CADEIAS_CODIGO_ZERO.begin(), CADEIAS_CODIGO_ZERO.end()));
        QCOMPARE(descricaoCadeia(QStringLiteral("CdsResto"))->camposChave,
                 QStringList({QStringLiteral("NEMPG"), QStringLiteral("DATAE")}));
        // The table a chain writes to is registered with the chain. CdsCliente has none.
        QCOMPARE(descricaoCadeia(QStringLiteral("CdsRecTAB"))->tabelaAtualizacao, QStringLiteral("RECTAB"));
        QVERIFY(descricaoCadeia(QStringLiteral("CdsCliente"))->tabelaAtualizacao.isEmpty());
        // An unknown name is an error and does not create an empty chain.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, m_dm->cadeia(QStringLiteral("CdsNaoExiste")));
        // Addresses are compared: looking a chain up by name must give the module's own member,
        // not a second copy with separate rows.
        QCOMPARE(&m_dm->cadeia(QStringLiteral("cdsaux")), &m_dm->CdsAux);
    }

    void cadeiasAbremQuandoATabelaExiste()
    {
        // Every chain over a table of the database reads it with its own command (the others wait for their
        // tables).
        QSqlQuery q(m_dm->Conexao());
        // System tables are included in the set, which does no harm here as it is only searched
        // for the chains' tables. The names are trimmed because Firebird pads them with blanks.
        QSet<QString> tabelas;
        QVERIFY(q.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS")));
        while (q.next())
            tabelas.insert(q.value(0).toString());
        // Closes the cursor before the chains are opened on the same connection.
        q.finish();
        for (const auto &d : cadeiasDoModulo()) {
            // Chains without a command have nothing to open, and those with conexaoPlano set are
            // left out of this test.
            if (d.comando.isEmpty() || d.conexaoPlano)
                continue;
            // Without an update table, the name is taken from the command as its fourth word: in
            // SELECT * FROM TABELA, split at the blanks and counted from 0, part 3 is TABELA.
            // Upper case matches the names in the catalogue.
            const QString tabela = d.tabelaAtualizacao.isEmpty()
                                       ? d.comando.section(QLatin1Char(' '), 3, 3).toUpper()
                                       : d.tabelaAtualizacao.toUpper();
            if (!tabelas.contains(tabela))
                continue;
            try {
                m_dm->cadeia(d.nome).abrir();
            } catch (const ErroBanco &e) {
                // Names the chain in the failure, because the loop covers many of them and the
                // database's error alone may not tell which one it was.
                QFAIL(qPrintable(d.nome + QStringLiteral(": ") + e.mensagem()));
            }
        }
    }

    // ---- Retorna_Entidade ----------------------------------------------------------------------------

    void retornaEntidade_data()
    {
        // The header shows the entity's own data when its MNOME is exactly T, and otherwise the
        // data of the installation. The rows after the first check the ways of falling back to the
        // installation.
        QTest::addColumn<int>("entidade");
        QTest::addColumn<QString>("mnome"); // null: as in the database
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("cnpj");
        // The heading joins the name and the TCE code, with two blanks before the bracket. Four of
        // the five rows expect this same text.
        const QString instalacao = QStringLiteral("MUNICÍPIO DE DEMONSTRAÇÃO - MT  (Cód. TCE - 1111111)");
        QTest::newRow("MNOME T") << 2 << QString()
                                 << "CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO  (Cód. TCE - 2222222)"
                                 << "AVENIDA DOS IPÊS, 250"
                                 << "11.444.777/0001-61";
        QTest::newRow("entidade principal") << 1 << QString() << instalacao << "RUA DAS PALMEIRAS, 100"
                                            << "11.222.333/0001-81";
        // An empty text is not null, so the test writes it over the stored T of entity 2, and the
        // header goes back to the installation.
        QTest::newRow("MNOME em branco") << 2 << "" << instalacao << "RUA DAS PALMEIRAS, 100"
                                         << "11.222.333/0001-81";
        // The comparison with T minds letter case, so a small t does not count.
        QTest::newRow("MNOME t minúsculo") << 2 << "t" << instalacao << "RUA DAS PALMEIRAS, 100"
                                           << "11.222.333/0001-81";
        // No row has this number. The header is still filled, with the installation's data, and no
        // error is raised.
        QTest::newRow("entidade inexistente") << 99 << QString() << instalacao << "RUA DAS PALMEIRAS, 100"
                                              << "11.222.333/0001-81";
    }

    void retornaEntidade()
    {
        QFETCH(int, entidade);
        QFETCH(QString, mnome);
        QFETCH(QString, nome);
        QFETCH(QString, endereco);
        QFETCH(QString, cnpj);
        // A null mnome leaves the database as the template has it. This is why the data rows tell
        // null from empty.
        if (!mnome.isNull())
            QVERIFY(ExecutaSQL(QStringLiteral("UPDATE TABEMPRESA SET MNOME = ? WHERE EMPRESA = ?"),
                               {mnome, entidade}));
        m_dm->Retorna_Entidade(entidade);
        m_dm->Retorna_Entidade(entidade); // called again: still one row
        const TabelaMemoria &c = m_dm->Cabecalho;
        // The header is replaced on each call and not added to, so a report reading row 0 gets the
        // entity asked for last.
        QCOMPARE(c.quantidade(), 1);
        QCOMPARE(c.texto(0, QStringLiteral("NOME_ENTIDADE")), nome);
        QCOMPARE(c.texto(0, QStringLiteral("ENDERECO_ENTIDADE")), endereco);
        QCOMPARE(c.texto(0, QStringLiteral("CNPJ_ENTIDADE")), cnpj);
    }

    // ---- VerificaNivelCODRE --------------------------------------------------------------------------

    void verificaNivelCODRE_data()
    {
        // Only the parent of 1918.21 changes between the rows. niveis1918 holds the expected N1 to
        // N8 of that code, in order.
        QTest::addColumn<QString>("paiDe1918");
        QTest::addColumn<QStringList>("niveis1918");
        // The parent chain of the court's table: the level step fills N4 with the parent, no fixed levels.
        QTest::newRow("pai normal") << "1.9.1.8.00.00.00"
                                    << QStringList{"1.9.1.8.00.00.00", "1.9.1.8.00.00.00",
                                                   "1.9.1.8.00.00.00", "1.9.1.8.00.00.00",
                                                   "1.9.1.8.21.00.00", "1.9.1.8.21.00.00",
                                                   "1.9.1.8.21.00.00", ""};
        // A code that is its own parent leaves N4 = the code, which the fixed correction then replaces.
        QTest::newRow("correção fixa")
            << "1.9.1.8.21.00.00"
            << QStringList{"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00", "1.9.1.8.00.00.00",
                           "1.9.1.8.21.00.00", "1.9.1.8.21.00.00", "1.9.1.8.21.00.00", "1.9.1.8.21.00.00"};
    }

    void verificaNivelCODRE()
    {
        QFETCH(QString, paiDe1918);
        QFETCH(QStringList, niveis1918);
        // Writes the parameter file and the specification, from which the repair takes the
        // parents, before it is called.
        prepararEspecificacao(paiDe1918);
        // A level-1 code and a row the count skips (not valid) but the walk still takes (the demo has the
        // code without an origin: it takes one here).
        QVERIFY(ExecutaSQL(QStringLiteral("UPDATE OR INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, VALIDO) "
                                          "VALUES (?, ?, 'N') MATCHING (CODRE)"),
                           {QStringLiteral("1000.00.00.00"), QStringLiteral("1000.00.00.00.00")}));

        // The whole repair must report that it was done. The rows are then checked one by one
        // through another connection.
        QVERIFY(m_dm->VerificaNivelCODRE().fim == AjusteBanco::Fim::Feito);

        // Reads N1 to N8 of one row as texts, with NULL turned into an empty text. If the row is
        // missing the list stays empty, and comparing it with eight items fails.
        auto niveis = [](const QString &origem) {
            ConexaoPrivada c = abrirConexaoPrivada();
            QSqlQuery q(c.banco());
            q.prepare(
                QStringLiteral("SELECT N1, N2, N3, N4, N5, N6, N7, N8 FROM RECTAB WHERE CODRE_ORIGEM = ?"));
            q.addBindValue(origem);
            QStringList r;
            if (q.exec() && q.next())
                for (int i = 0; i < 8; ++i)
                    r << q.value(i).toString();
            return r;
        };
        QCOMPARE(niveis(QStringLiteral("1112.02.00.00.00")),
                 QStringList({"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.2.00.00.00",
                              "1.1.1.2.02.00.00", "1.1.1.2.02.00.00", "1.1.1.2.02.00.00", ""}));
        QCOMPARE(niveis(QStringLiteral("1918.21.00.00.00")), niveis1918);
        QCOMPARE(niveis(QStringLiteral("1931.11.00.00.00")),
                 QStringList({"1.9.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.3.0.00.00.00", "1.9.3.0.00.00.00",
                              "1.9.3.1.11.00.00", "1.9.3.1.11.00.00", "1.9.3.1.11.00.00", ""}));
        // The code is at the top and its parent is blank, so there is nowhere to climb: N1 to N7
        // repeat the code itself.
        QCOMPARE(niveis(QStringLiteral("1000.00.00.00.00")),
                 QStringList({"1.0.0.0.00.00.00", "1.0.0.0.00.00.00", "1.0.0.0.00.00.00", "1.0.0.0.00.00.00",
                              "1.0.0.0.00.00.00", "1.0.0.0.00.00.00", "1.0.0.0.00.00.00", ""}));
        // Not in the court's table: left as it was.
        QCOMPARE(niveis(QStringLiteral("1113.05.00.00.00")), QStringList({"", "", "", "", "", "", "", ""}));
        // Fixed corrections.
        QCOMPARE(
            niveis(QStringLiteral("9510.00.00.00.00")),
            QStringList({"9.0.0.0.00.00.00", "9.5.0.0.00.00.00", "9.5.1.0.00.00.00", "9.5.1.0.00.00.00",
                         "9.5.1.0.00.00.00", "9.5.1.0.00.00.00", "9.5.1.0.00.00.00", "9.5.1.0.00.00.00"}));
        // This code is not in the specification prepared above. Its eight levels, N8 included,
        // come from the fixed corrections.
        QCOMPARE(
            niveis(QStringLiteral("7210.99.01.00.00")),
            QStringList({"7.0.0.0.00.00.00", "7.2.0.0.00.00.00", "7.2.1.0.00.00.00", "7.2.1.0.00.00.00",
                         "7.2.1.0.00.00.00", "7.2.1.0.99.01.00", "7.2.1.0.99.01.00", "7.2.1.0.99.01.00"}));
        // The repair reports through its return value and shows no message of its own.
        QVERIFY(m_notificador.registros.isEmpty());
    }

    void verificaNivelCODRESemPendencias()
    {
        // Nothing to fill: the reference files are not read (none exists here) and the last fix still runs.
        QVERIFY(ExecutaSQL(QStringLiteral("UPDATE RECTAB SET N1 = 'x' WHERE VALIDO = 'S'")));
        // The folder holds no parameter file in this test, so an attempt to read the reference
        // files would end in a refusal instead of Feito.
        QVERIFY(m_dm->VerificaNivelCODRE().fim == AjusteBanco::Fim::Feito);
        // N6 of this code comes from the fixed corrections, so finding it filled shows that they
        // ran although there were no levels to fill.
        QCOMPARE(outroUsuario(QStringLiteral("SELECT N6 FROM RECTAB WHERE CODRE_ORIGEM = '7210.99.01.00.00'"))
                     .toString(),
                 QStringLiteral("7.2.1.0.99.01.00"));
    }

    // The reference files of the repair missing or unreadable: refused with what is wrong and what to do, in
    // the words the program shows (AvisoAplicacao: shown as it is), before anything is written. A folder left
    // empty in the parameter file is refused as such: a revenue specification in the current folder is never
    // read (it used to be, and its parents went to the database).
    void verificaNivelCODRERecusada_data()
    {
        // caso selects the damage done to the files. mensagem has to match from its first
        // character, with <PASTA> replaced when the test runs, because the temporary folder is not
        // known here.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem"); // the start of the refusal; <PASTA> is the program's folder
        QTest::addColumn<QString>("leitor");   // how it ends: the packet reader's words ("" not looked at)
        // A damaged file (not a packet, cut short by a copy that stopped) is named, with what to do first: the
        // configuration writes the parameter file again, the installer the reference tables.
        // clang-format off
        const QString parametrosDanificados = QStringLiteral("O arquivo de configurações do Aplic \"<PASTA>PARAM_TCEMT_PCASP.XML\" está danificado ou incompleto e não pôde ser lido.\rEntre em Configurações > Gerais e informe o local da pasta dos arquivos padrões do Aplic (a pasta \"MT\" dentro da pasta do TOLVEX). Ao confirmar, o arquivo de configurações é gravado de novo.\r\rNão foi possível ler o arquivo \"<PASTA>PARAM_TCEMT_PCASP.XML\": ");
        QTest::newRow("sem o arquivo de parâmetros") << QStringLiteral("sem_parametros") << QStringLiteral("O arquivo de configurações do Aplic \"<PASTA>PARAM_TCEMT_PCASP.XML\" não foi encontrado.\rEntre em Configurações > Gerais e informe o local da pasta dos arquivos padrões do Aplic") << QString();
        QTest::newRow("arquivo de parâmetros ilegível") << QStringLiteral("parametros_ilegiveis") << parametrosDanificados << QStringLiteral("o conteúdo não é um pacote de dados (XML ou binário).");
        // The file is cut to 100 bytes, so the reader misses the one after them: position 101.
        QTest::newRow("arquivo de parâmetros cortado") << QStringLiteral("parametros_cortados") << parametrosDanificados << QStringLiteral("o arquivo termina antes do fim do pacote (posição 101).");
        // An empty folder gets its own explanation, that the folder is not defined, in place of a
        // quoted path.
        QTest::newRow("pasta das tabelas vazia") << QStringLiteral("local_vazio") << QStringLiteral("A tabela de referência \"ESPECIFICACAO_RECEITA\" (arquivo ESPECIFICACAO_RECEITA.xml) não foi encontrada.\rA pasta das tabelas de referência do TCE-MT não está definida (Configuração Geral).") << QString();
        QTest::newRow("sem a especificação") << QStringLiteral("sem_especificacao") << QStringLiteral("A tabela de referência \"ESPECIFICACAO_RECEITA\" (arquivo ESPECIFICACAO_RECEITA.xml) não foi encontrada.\rPasta: \"<PASTA>Ref/MT/\".\r\rInstale os arquivos auxiliares do TCE-MT nessa pasta") << QString();
        // The refusal names the table as the program asks for it, and then the file as it is
        // really spelled on disk, especificacao_receita.XML.
        QTest::newRow("especificação cortada") << QStringLiteral("especificacao_cortada") << QStringLiteral("A tabela de referência \"ESPECIFICACAO_RECEITA\" (arquivo ESPECIFICACAO_RECEITA.xml) está danificada ou incompleta e não pôde ser lida.\rPasta: \"<PASTA>Ref/MT/\".\r\rExecute o Instalador de Auxiliares do Sistema para instalar de novo os arquivos auxiliares do TCE-MT nessa pasta.\r\rNão foi possível ler o arquivo \"<PASTA>Ref/MT/especificacao_receita.XML\": ") << QStringLiteral("o arquivo termina antes do fim do pacote (posição 101).");
        // The file reads well as a packet but lacks the parent's field, so it is refused by its
        // content and not by the reader.
        QTest::newRow("especificação sem o campo do pai") << QStringLiteral("sem_campo") << QStringLiteral("O arquivo ESPECIFICACAO_RECEITA.xml da pasta das tabelas do TCE não tem o campo ESPRC_CONTA_PAI: não é a tabela de especificação da receita do TCE-MT, ou está danificado.\rExecute o Instalador de Auxiliares do Sistema para instalá-lo de novo.") << QString();
        // clang-format on
    }

    void verificaNivelCODRERecusada()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QFETCH(QString, leitor);
        // Starts from files that would work, so that the one thing each case spoils below is the
        // sole cause of its refusal.
        prepararEspecificacao(QStringLiteral("1.9.1.8.00.00.00"));
        const QString parametros = pasta() + QStringLiteral("PARAM_TCEMT_PCASP.XML");
        const QString especificacao = pasta() + QStringLiteral("Ref/MT/especificacao_receita.XML");
        const QString atual = QDir::currentPath();
        // The current folder belongs to the whole process. It is restored even when a check
        // returns early, before cleanup deletes the temporary folder that local_vazio moves into.
        const auto voltar = qScopeGuard([&atual] { QDir::setCurrent(atual); });
        // The first 100 bytes of the file, as a copy that stopped leaves it.
        const auto cortar = [](const QString &arquivo) {
            QFile f(arquivo);
            // Refuses files of 100 bytes or less, since resizing those would not cut anything and
            // the case would test nothing.
            return f.open(QIODevice::ReadWrite) && f.size() > 100 && f.resize(100);
        };
        if (caso == QLatin1String("sem_parametros")) {
            QVERIFY(QFile::remove(parametros));
        } else if (caso == QLatin1String("parametros_ilegiveis")) {
            QFile f(parametros);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write("não é um pacote") > 0);
        } else if (caso == QLatin1String("parametros_cortados")) {
            QVERIFY(cortar(parametros));
        } else if (caso == QLatin1String("especificacao_cortada")) {
            QVERIFY(cortar(especificacao));
        } else if (caso == QLatin1String("local_vazio")) {
            TabelaMemoria param({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
            // One row with an empty folder: the parameter file itself is good, and only its
            // content is missing.
            param.acrescentar({QString()});
            param.mesclarAlteracoes();
            salvarPacote(param, parametros, FormaPacote::XmlUtf8);
            // The revenue table of codes where the program runs.
            QVERIFY(QFile::rename(especificacao, pasta() + QStringLiteral("ESPECIFICACAO_RECEITA.xml")));
            // Puts a complete specification, under the exact name the program asks for, in the
            // current folder. If the empty folder were simply joined to the file name, the repair
            // would find it and go on, and the test would fail for lack of a refusal.
            QVERIFY(QDir::setCurrent(pasta()));
        } else if (caso == QLatin1String("sem_especificacao")) {
            QVERIFY(QFile::remove(especificacao));
        } else if (caso == QLatin1String("sem_campo")) {
            // The table has a code but no ESPRC_CONTA_PAI field.
            TabelaMemoria espec({DefCampo::texto(QStringLiteral("ESPRC_CODIGO"), 20)});
            espec.acrescentar({QStringLiteral("1.1.1.2.02.00.00")});
            espec.mesclarAlteracoes();
            salvarPacote(espec, especificacao, FormaPacote::XmlUtf8);
        }
        // Joins the levels of the whole table into one text, so that a single comparison notices a
        // change in any row. COALESCE is needed because in SQL one NULL would make the joined text
        // of the row NULL. The inner ORDER BY keeps the order the same on both readings.
        const QString niveis =
            QStringLiteral("SELECT LIST(CODRE || ':' || COALESCE(N1, '') || COALESCE(N4, '') || "
                           "COALESCE(N8, ''), ',') FROM (SELECT * FROM RECTAB ORDER BY CODRE)");
        const QString antes = outroUsuario(niveis).toString();
        QString recusa;
        // Catches AvisoAplicacao only: another kind of exception would escape and fail the test.
        // If nothing is thrown, recusa stays empty and the check of its start fails.
        try {
            m_dm->VerificaNivelCODRE();
        } catch (const AvisoAplicacao &e) {
            recusa = e.mensagem();
        }
        QVERIFY2(recusa.startsWith(QString(mensagem).replace(QStringLiteral("<PASTA>"), pasta())),
                 qPrintable(recusa));
        QVERIFY2(recusa.endsWith(leitor), qPrintable(recusa));
        // The refusal must come before the first write, so the levels read the same as before the
        // call.
        QCOMPARE(outroUsuario(niveis).toString(), antes);
    }

    // A stop asked while the level codes are saved (the interruption asked before the save, before each row
    // and before the commit), at each point: the levels and their fixed corrections stand or fall together,
    // so RECTAB is left as it was, no transaction stays open, and the answer says so. The code 1918.21 is its
    // own parent here, so that its levels need the fixed correction: a stop between the levels' commit and
    // the corrections' used to leave it with N4 = 1.9.1.8.21.00.00 for good. Without a stop the same save
    // fills and corrects them, asking once before the save, once per row and once before the commit.
    void verificaNivelCODREInterrompida_data()
    {
        // Positive values count the questions from the first, negative ones from the last, because
        // the number of rows to save depends on the template database and is known only when the
        // test runs.
        QTest::addColumn<int>("parada"); // the call that first answers true; from the last when negative
        QTest::newRow("antes da gravação") << 1;
        QTest::newRow("primeira linha") << 2;
        QTest::newRow("segunda linha") << 3;
        // With 5 rows to save there are 7 questions. The stop falls on 7 + 1 - 2 = 6, the question
        // asked before the fifth row, and with -1 on 7, the one before the commit.
        QTest::newRow("última linha") << -2;
        QTest::newRow("antes da confirmação") << -1;
    }

    void verificaNivelCODREInterrompida()
    {
        QFETCH(int, parada);
        // 1918.21 is its own parent, so the climb gives it wrong levels which the fixed correction
        // must then repair. That makes a separation of the two steps visible.
        prepararEspecificacao(QStringLiteral("1.9.1.8.21.00.00"));
        // Unlike the query of the refusals, this one takes in all eight levels, so that one left
        // half filled is noticed too.
        const QString niveis = QStringLiteral(
            "SELECT LIST(CODRE || ':' || COALESCE(N1, '') || COALESCE(N2, '') || COALESCE(N3, '') || "
            "COALESCE(N4, '') || COALESCE(N5, '') || COALESCE(N6, '') || COALESCE(N7, '') || COALESCE(N8, "
            "''), "
            "',') FROM (SELECT * FROM RECTAB ORDER BY CODRE)");
        const QString antes = outroUsuario(niveis).toString();
        // The calls a whole save makes: before it, one per row (the levels are read by the first call) and
        // before the commit.
        int perguntas = 0;
        // Set inside the callback, on the first question. Before that, the rows to be saved have
        // not been worked out.
        int total = 0;
        const AjusteBanco r = m_dm->VerificaNivelCODRE([&] {
            // By the first question the levels are already in CdsRecTAB but not yet saved, so its
            // pending changes give the number of rows. The 2 stands for the questions before the
            // save and before the commit.
            if (++perguntas == 1)
                total = m_dm->CdsRecTAB.tabela().alteracoesPendentes() + 2;
            // Keeps answering true from the chosen question on, so the count below can show
            // whether the repair asked again after being told to stop.
            return perguntas >= (parada > 0 ? parada : total + 1 + parada);
        });
        // More than 4 questions means at least 3 rows, so the first, second and last rows are
        // really three different stopping points.
        QVERIFY2(total > 4, qPrintable(QString::number(total)));
        QCOMPARE(int(r.fim), int(AjusteBanco::Fim::Interrompido));
        // The repair stopped at the first true and asked nothing more.
        QCOMPARE(perguntas, parada > 0 ? parada : total + 1 + parada);
        const QString interrompido = outroUsuario(niveis).toString();
        QVERIFY(!m_dm->emTransacao());
        QVERIFY(m_notificador.registros.isEmpty());

        // Runs the repair again to the end, with a callback that only counts. The interrupted run
        // must have left nothing that prevents this.
        int inteiras = 0;
        const AjusteBanco inteiro = m_dm->VerificaNivelCODRE([&inteiras] {
            ++inteiras;
            return false;
        });
        QCOMPARE(int(inteiro.fim), int(AjusteBanco::Fim::Feito));
        // The same total as announced in the first run: since that one was undone, just as many
        // rows are still waiting to be filled.
        QCOMPARE(inteiras, total);
        const QString depois = outroUsuario(niveis).toString();
        // Shows that there was something to change, without which an unchanged table after the
        // stop would mean nothing.
        QVERIFY(depois != antes);
        QCOMPARE(outroUsuario(QStringLiteral("SELECT N4 FROM RECTAB WHERE CODRE_ORIGEM = '1918.21.00.00.00'"))
                     .toString(),
                 QStringLiteral("1.9.1.8.00.00.00"));
        // As it was (every stop point comes before the one commit).
        QCOMPARE(interrompido, antes);
    }

    // ---- SQL helper routines ---------------------------------------------------------------------------

    void executaSQL()
    {
        // The module starts closed here, so that the next call has to open the connection by
        // itself.
        QVERIFY(!m_dm->conectado());
        QVERIFY(ExecutaSQL(QStringLiteral("UPDATE TABEMPRESA SET BAIRRO = 'CENTRO NOVO' WHERE EMPRESA = 1")));
        QVERIFY(m_dm->conectado()); // connected first
        // Outside a transaction the statement is committed at once.
        QCOMPARE(outroUsuario(QStringLiteral("SELECT BAIRRO FROM TABEMPRESA WHERE EMPRESA = 1")).toString(),
                 QStringLiteral("CENTRO NOVO"));
        // Values go in bound, apostrophes and all.
        QVERIFY(ExecutaSQL(QStringLiteral("UPDATE TABEMPRESA SET BAIRRO = ? WHERE EMPRESA = ?"),
                           {QStringLiteral("D'ÁVILA"), 1}));
        QCOMPARE(outroUsuario(QStringLiteral("SELECT BAIRRO FROM TABEMPRESA WHERE EMPRESA = 1")).toString(),
                 QStringLiteral("D'ÁVILA"));
        // A statement the database rejects gives false and no message. The caller decides what to
        // tell the user.
        QVERIFY(!ExecutaSQL(QStringLiteral("UPDATE TABELA_INEXISTENTE SET X = 1")));
        QVERIFY(m_notificador.registros.isEmpty());

        // Inside the module's transaction it joins it.
        QVERIFY(m_dm->iniciarTransacao());
        // Returns true although nothing is final yet: inside a transaction, success means that the
        // statement ran, not that it was committed.
        QVERIFY(ExecutaSQL(QStringLiteral("UPDATE TABEMPRESA SET BAIRRO = 'DESFEITO' WHERE EMPRESA = 1")));
        QVERIFY(m_dm->desfazerTransacao());
        // The rollback took the change away, so the value committed earlier is still there.
        QCOMPARE(outroUsuario(QStringLiteral("SELECT BAIRRO FROM TABEMPRESA WHERE EMPRESA = 1")).toString(),
                 QStringLiteral("D'ÁVILA"));
    }

    void execSQLMostraMensagem()
    {
        // On success ExecSQL stays silent. The next statement, with an unknown column, has to give
        // exactly one message.
        ExecSQL(QStringLiteral("UPDATE TABEMPRESA SET FONE = '1' WHERE EMPRESA = 1"));
        QVERIFY(m_notificador.registros.isEmpty());
        ExecSQL(QStringLiteral("UPDATE TABEMPRESA SET COLUNA_INEXISTENTE = 1"));
        QCOMPARE(m_notificador.registros.size(), 1);
        // The user sees a fixed text. The database's own error is not part of it.
        QCOMPARE(m_notificador.registros[0].texto,
                 QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"));
        QCOMPARE(m_notificador.registros[0].titulo, QStringLiteral("Atenção"));
        QCOMPARE(m_notificador.registros[0].tipo, TipoMensagem::Erro);
    }

    // ---- datasets and validators -------------------------------------------------------------------

    void camposDoLog()
    {
        const QList<DefCampo> c = TDM::camposLog();
        // Name, type and width of each field, in order. Numbers, dates and times carry width 0,
        // because only the text fields have one.
        const QList<std::tuple<QString, TipoCampo, int>> esperado{{"STATUS", TipoCampo::TextoFixo, 11},
                                                                  {"TIPOARQUIVO", TipoCampo::TextoFixo, 50},
                                                                  {"ARQUIVO", TipoCampo::TextoFixo, 50},
                                                                  {"REGISTRO", TipoCampo::Inteiro, 0},
                                                                  {"DESCRICAO", TipoCampo::TextoFixo, 5000},
                                                                  {"RESOLVER", TipoCampo::TextoFixo, 5000},
                                                                  {"DATA", TipoCampo::Data, 0},
                                                                  {"HORA", TipoCampo::Hora, 0}};
        // Checked before the loop, which uses the same index on both lists.
        QCOMPARE(c.size(), esperado.size());
        for (int i = 0; i < c.size(); ++i) {
            QCOMPARE(c[i].nome, std::get<0>(esperado[i]));
            QCOMPARE(c[i].tipo, std::get<1>(esperado[i]));
            QCOMPARE(c[i].largura, std::get<2>(esperado[i]));
        }
        // The module's log table has to be built with the same eight fields that camposLog
        // describes.
        QCOMPARE(m_dm->CdsLog.quantidadeCampos(), 8);
        // value(0) gives a default field if the list is empty, so a missing field fails the
        // comparison instead of reading out of range.
        QCOMPARE(m_dm->CdsHash.campos().value(0).largura, 5000);
    }

    void validadores()
    {
        // The sum of 111444777 with weights 10 to 2 is 162, which leaves 8 when divided by 11, and
        // 11 - 8 = 3. With that 3 added and weights 11 to 2 the sum is 204, the remainder 6 and
        // the digit 5. So 35 is right and 36 is not.
        QVERIFY(m_dm->CheckCPF(QStringLiteral("111.444.777-35")));
        QVERIFY(!m_dm->CheckCPF(QStringLiteral("111.444.777-36")));
        // The first sum is 102, with remainder 3, so the digit is 8. The second is 120, with
        // remainder 10, so the digit is 1. That makes 81, and the next line changes the last digit
        // alone.
        QVERIFY(m_dm->CheckCNPJ(QStringLiteral("11.222.333/0001-81")));
        QVERIFY(!m_dm->CheckCNPJ(QStringLiteral("11.222.333/0001-82")));
        // Both check digits from a remainder of 1: each digit is 0.
        QVERIFY(m_dm->CheckCNPJ(QStringLiteral("11.222.333/0028-00")));
        // For 11.222.333/0028 the sums are 122 and 133, both with remainder 1. 11 - 1 = 10 does
        // not fit in one digit, so 0 is used. Here the second digit is wrong.
        QVERIFY(!m_dm->CheckCNPJ(QStringLiteral("11.222.333/0028-01")));
        // Here the first digit is wrong, a 1 in place of the 0.
        QVERIFY(!m_dm->CheckCNPJ(QStringLiteral("11.222.333/0028-10")));
    }
};

} // namespace

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstBaseDados)
#include "tst_basedados.moc"
