// The data module in server mode for real: a private Firebird server, a VORN.INI that names it, the
// connection through CaminhoDB("B"), a wrong password, and the server going away under an open connection.

#include "ApoioBanco.h"
#include "AppException.h"
#include "BaseDados.h"
#include "Excecoes.h"
#include "FuncoesSQL.h"
#include "Notificador.h"
#include "ServidorFirebirdTeste.h"
#include "SistemaArquivos.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One slot walks through the whole story in order, because each stage starts from the state the
// previous one left: the saved row, the rewritten INI, the recorded messages and the open
// connection.
class TstBaseDadosServidor : public QObject
{
    Q_OBJECT

    static void escreverIni(const QString &pasta, const QList<QPair<QString, QString>> &chaves)
    {
        // Each call replaces the whole file, so a key left out of the list is gone from the INI.
        // The file closes when the function returns, which puts the text on disk before the next
        // connect reads it.
        QFile f(pasta + QStringLiteral("/VORN.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray texto = "[VORN]\r\n";
        for (const auto &[chave, valor] : chaves)
            texto += chave.toLatin1() + '=' + valor.toLatin1() + "\r\n";
        f.write(texto);
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void modoServidor()
    {
        ServidorFirebirdTeste servidor;
        QVERIFY2(servidor.ativo(), qPrintable(servidor.erro()));
        const QString dados = servidor.pasta() + QStringLiteral("/dados/");
        const QString banco =
            copiarBancoModelo(dados + QStringLiteral("ARQ2017"), QStringLiteral("VORN2017.FDB"));
        QVERIFY(!banco.isEmpty());

        QTemporaryDir programa;
        SistemaArquivos::definirPastaPrograma(programa.path() + QLatin1Char('/'));
        const QString endereco = QStringLiteral("127.0.0.1/%1").arg(servidor.porta());
        // The password is left out on purpose and appended at each write, so the three versions of
        // the INI differ in that single key.
        const QList<QPair<QString, QString>> ini{{"Ano", "2017"},
                                                 {"Servidor", endereco},
                                                 {"SO_Servidor", "LINUX"},
                                                 {"Caminho_Base_Dados", dados},
                                                 {"USUARIO_BD", servidor.usuario()}};
        escreverIni(programa.path(), ini + QList<QPair<QString, QString>>{{"SENHA_BD", servidor.senha()}});

        NotificadorGravador notificador;
        NotificadorNoEscopo escopo(&notificador);
        // The handler may ask the module to reconnect after a connection failure; here that would only
        // fail again, so it is watched instead of run.
        definirAcaoReconectar([] {});
        {
            // The inner block destroys the data module before the reconnect action and the program
            // folder are reset, and before the server object declared earlier goes away.
            TDM dm;
            dm.CdsCliente.abrir();
            // The expected name is the server with its port, a colon, and the path as the server
            // sees it. The final "/" after ARQ2017 comes from SO_Servidor=LINUX.
            QCOMPARE(dm.conexaoAtual().databaseName(),
                     endereco + QLatin1Char(':') + dados + QStringLiteral("ARQ2017/VORN2017.FDB"));
            QCOMPARE(dm.CdsCliente->texto(0, QStringLiteral("CLNT1")),
                     QStringLiteral("MUNICÍPIO DE DEMONSTRAÇÃO - MT"));

            // A save through the server.
            CadeiaDados &ent = dm.cadeia(QStringLiteral("CdsEntidade"));
            ent.abrir();
            ent->definir(0, QStringLiteral("BAIRRO"), QStringLiteral("PELO SERVIDOR"));
            QVERIFY(ent.salvar());

            // A wrong password: the engine's refusal, shown in Portuguese, without the password.
            const QString senhaErrada = QStringLiteral("senhaErradaXYZ");
            escreverIni(programa.path(), ini + QList<QPair<QString, QString>>{{"SENHA_BD", senhaErrada}});
            // The open connection has already been authenticated, so it must be closed for the new
            // password to be used at all.
            dm.desconectar();
            try {
                dm.conectar();
                QFAIL("conectou com a senha errada");
            } catch (const ErroBanco &e) {
                // Checking the code ties the failure to this refusal, so another connection error
                // cannot pass for it.
                QCOMPARE(e.codigoIsc(), 335544472L);
                QVERIFY(!e.mensagem().contains(senhaErrada));
                // The handler is called by hand because the exception is caught here; its message
                // lands in the recording notifier, where it is checked below.
                AppException(e);
            }
            QVERIFY(!dm.conectado());
            QCOMPARE(notificador.registros.size(), 1);
            QVERIFY2(notificador.registros[0].texto.contains(QStringLiteral("Acesso ao Banco de Dados")),
                     qPrintable(notificador.registros[0].texto));
            QVERIFY(!notificador.registros[0].texto.contains(senhaErrada));
            // Emptying the list lets the later counts start from zero: 1 after the failed read, 2
            // after ExecSQL, 3 after the failed save.
            notificador.registros.clear();

            // Right password again; then the server goes away under the open connection.
            escreverIni(programa.path(),
                        ini + QList<QPair<QString, QString>>{{"SENHA_BD", servidor.senha()}});
            // There is no conectar() before this: the module was just checked to be disconnected,
            // so opening the dataset has to connect with the rewritten INI. The value read back
            // also proves that the earlier save reached the database.
            ent.abrir();
            QCOMPARE(ent->texto(0, QStringLiteral("BAIRRO")), QStringLiteral("PELO SERVIDOR"));
            // The edit is made while the server still answers, so that it is already pending when
            // the server stops and the save below has something to lose.
            ent->definir(0, QStringLiteral("BAIRRO"), QStringLiteral("NÃO CHEGA"));
            servidor.parar();

            dm.CdsAux.definirComando(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"), {1});
            try {
                dm.CdsAux.abrir();
                QFAIL("leu com o servidor parado");
            } catch (const ErroBanco &e) {
                AppException(e);
            }
            QCOMPARE(notificador.registros.size(), 1);
            QVERIFY(!notificador.registros[0].texto.isEmpty());

            // No try block is needed: unlike the dataset's abrir(), ExecSQL reports this failure
            // through the notifier itself instead of letting ErroBanco out.
            ExecSQL(QStringLiteral("UPDATE TABEMPRESA SET FONE = '1' WHERE EMPRESA = 1"));
            QCOMPARE(notificador.registros.size(), 2);
            QCOMPARE(notificador.registros[1].texto,
                     QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"));

            // A failed save returns false and adds its own message; it must neither drop the
            // pending edit nor leave a transaction open.
            QVERIFY(!ent.salvar());
            QCOMPARE(notificador.registros.size(), 3);
            QCOMPARE(ent->alteracoesPendentes(), 1); // kept for when the server is back
            QVERIFY(!dm.emTransacao());
        }
        definirAcaoReconectar({});
        SistemaArquivos::definirPastaPrograma(QString());
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstBaseDadosServidor)
#include "tst_basedadosservidor.moc"
