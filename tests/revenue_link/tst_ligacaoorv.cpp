// A ligação com o servidor ORV na abertura do programa: as chaves de [ORV] do INI da suíte, a conferência
// do CNPJ (dígito a dígito) contra o servidor de teste, a conexão que fica aberta, a caixa de CNPJ
// divergente e um servidor fora do ar ou mudo, que não seguram a abertura.
#include "AmbienteTelas.h"
#include "ArquivoIni.h"
#include "BaseDadosORV_Aplic.h"
#include "ServidorORVTeste.h"

#include <QTcpServer>
#include <QTest>

namespace
{

// How the test's server behaves: the stand-in server, a closed port, or a port that accepts and never
// answers.
enum class Servidor { Teste, Fechado, Mudo };

// Cuts at the first CR and then at the first LF, because the expected boxes separate their lines
// with a bare "\r": "Integração CANCELADA!\rO sistema..." gives "Integração CANCELADA!". A text
// with neither comes back whole.
QString primeiraLinha(const QString &texto)
{
    return texto.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0);
}

// Qt Test runs init before and cleanup after each data row, not just around each test function.
// The rows depend on that, because escreverOrv appends to VORN.INI and a second [ORV] section
// would otherwise land beside the first.
class TstLigacaoORV : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    // A failure here makes Qt Test skip the row's body, so the tests can use m_amb without
    // checking it again.
    void init() { QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo)); }
    void cleanup() { m_amb.liberar(); }

    void configuracao_data()
    {
        // The values of each row are streamed in the order of these columns and must have exactly
        // their types; configuracao() then fetches them by name.
        QTest::addColumn<QString>("secao");
        QTest::addColumn<bool>("integrado");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("host");

        // clang-format off
        QTest::newRow("S") << "INTEGRADO=S\r\nServidor=orv.local\r\nPORTACON=4000" << true << "orv.local" << "4000" << "orv.local";
        // Only the capital "S" turns the integration on. The other keys are read all the same, so
        // the server name is still expected with the integration off.
        QTest::newRow("s minúsculo") << "INTEGRADO=s\r\nServidor=orv.local" << false << "orv.local" << "3063" << "orv.local";
        // A longer word that begins with "S" does not count either. Without a Servidor key the
        // field stays empty, and only hostOuPadrao() supplies "localhost".
        QTest::newRow("SIM") << "INTEGRADO=SIM" << false << "" << "3063" << "localhost";
        QTest::newRow("vazio") << "INTEGRADO=" << false << "" << "3063" << "localhost";
        QTest::newRow("sem seção") << "" << false << "" << "3063" << "localhost";
        QTest::newRow("porta ausente") << "INTEGRADO=S\r\nServidor=10.0.0.5" << true << "10.0.0.5" << "3063" << "10.0.0.5";
        // The port is kept as the text found in the INI: "abc" is neither rejected nor replaced by
        // 3063, which stands in only for a missing key.
        QTest::newRow("porta não numérica") << "INTEGRADO=S\r\nPORTACON=abc" << true << "" << "abc" << "localhost";
        // clang-format on
    }

    void configuracao()
    {
        QFETCH(QString, secao);
        QFETCH(bool, integrado);
        QFETCH(QString, servidor);
        QFETCH(QString, porta);
        QFETCH(QString, host);
        QVERIFY(escreverOrv(secao));
        const ConfiguracaoORV c = lerConfiguracaoORV(m_amb.pasta() + QStringLiteral("VORN.INI"));
        QCOMPARE(c.integrado, integrado);
        QCOMPARE(c.servidor, servidor);
        QCOMPARE(c.porta, porta);
        QCOMPARE(c.hostOuPadrao(), host);
        // No row names a wait, so each must get the default; modulo() shortens it through its own
        // factory instead.
        QCOMPARE(c.esperaMs, ConfiguracaoORV::ESPERA_PADRAO_MS);
        // The authentication has its installation value unless the INI names another.
        QCOMPARE(c.autenticacao.size(), 16);
        // The server object must be created for each row, including those with the integration off
        // and the one whose port is not a number.
        QVERIFY(criarServidorORV(c) != nullptr);
    }

    void modulo_data()
    {
        QTest::addColumn<QString>("integrado");
        // The enum travels as an int, so the column needs no metatype of its own; modulo() casts
        // it back to Servidor.
        QTest::addColumn<int>("servidor");
        QTest::addColumn<QString>("cnpjOrv");       // empty: the demo packet's ("11222333000181")
        QTest::addColumn<QStringList>("mensagens"); // first line of each
        QTest::addColumn<bool>("integra");
        QTest::addColumn<bool>("conectado");
        QTest::addColumn<QStringList>("chamadas");

        const QStringList empresa{QStringLiteral("_CarregaEmpresa|1")};
        const QString cancelada = QStringLiteral("Integração CANCELADA!");
        const QString conexao = QStringLiteral("Erro ao Efetuar a Conexão com Servidor ORV!!! ");
        const int teste = int(Servidor::Teste), fechado = int(Servidor::Fechado), mudo = int(Servidor::Mudo);
        // clang-format off
        QTest::newRow("desativado") << "N" << teste << "" << QStringList{} << false << false << QStringList{};
        QTest::newRow("s minúsculo") << "s" << teste << "" << QStringList{} << false << false << QStringList{};
        QTest::newRow("mesmo CNPJ") << "S" << teste << "" << QStringList{} << true << true << empresa;
        // Punctuation does not count in the comparison: "11.222.333/0001-81" and "11222333000181"
        // have the same fourteen digits, so the integration stays on.
        QTest::newRow("mesmo CNPJ pontuado") << "S" << teste << "11.222.333/0001-81" << QStringList{} << true << true << empresa;
        // The company has to be fetched before it can be compared, so the call is recorded even
        // though the row ends with the integration off and the connection closed.
        QTest::newRow("CNPJ diferente") << "S" << teste << "99.888.777/0001-66" << QStringList{cancelada} << false << false << empresa;
        // A failed connection leaves INTEGRA_ORV true and only conectado false, unlike a different
        // CNPJ, which turns both off. The "*" entry counts as a message, but its text is not
        // compared.
        QTest::newRow("servidor fora do ar") << "S" << fechado << "" << QStringList{conexao, "*"} << true << false << QStringList{};
        QTest::newRow("servidor mudo") << "S" << mudo << "" << QStringList{"*"} << true << false << QStringList{};
        // clang-format on
    }

    void modulo()
    {
        QFETCH(QString, integrado);
        QFETCH(int, servidor);
        QFETCH(QString, cnpjOrv);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, integra);
        QFETCH(bool, conectado);
        QFETCH(QStringList, chamadas);

        // Started in every row, even when the INI points to another port: an empty chamadas() then
        // shows that nothing reached it.
        ServidorORVTeste orv;
        QVERIFY2(orv.iniciar(), qPrintable(orv.erro()));
        if (!cnpjOrv.isEmpty())
            QVERIFY(orv.definirEmpresa(cnpjOrv, QStringLiteral("OUTRO MUNICÍPIO")));
        QTcpServer mudoServidor;
        int porta = orv.porta();
        if (Servidor(servidor) != Servidor::Teste) {
            // Port 0 lets the system pick a free one. While this socket listens, the system
            // completes incoming connections by itself, and as nothing here reads or writes, the
            // client waits for an answer that does not come.
            QVERIFY(mudoServidor.listen(QHostAddress::LocalHost, 0));
            porta = mudoServidor.serverPort();
            // The number is read before closing, which leaves a port that was free a moment ago
            // and now refuses connections.
            if (Servidor(servidor) == Servidor::Fechado)
                mudoServidor.close();
        }
        QVERIFY(
            escreverOrv(QStringLiteral("INTEGRADO=%1\r\nServidor=127.0.0.1\r\nPORTACON=%2\r\nDSAutentica=%3")
                            .arg(integrado)
                            .arg(porta)
                            .arg(ServidorORVTeste::autenticacao())));
        // A short bound for the silent server: the call gives up instead of holding the start-up.
        TDmORV modulo(m_amb.dm(), QString(), [](ConfiguracaoORV c) {
            // The configuration arrives by value, so the shorter wait applies only to the server
            // created here.
            c.esperaMs = 500;
            return criarServidorORV(c);
        });
        iniciarModuloORV(modulo);

        QStringList recebidas;
        for (const QString &m : m_amb.mensagens())
            recebidas << primeiraLinha(m);
        // The sizes are compared first because a failed QCOMPARE leaves the function, which keeps
        // recebidas[i] within range in the loop below.
        QCOMPARE(recebidas.size(), mensagens.size());
        for (int i = 0; i < mensagens.size(); ++i)
            if (mensagens[i] != u"*") // the program-wide handler's text
                QCOMPARE(recebidas[i], mensagens[i]);
        QCOMPARE(modulo.INTEGRA_ORV(), integra);
        QCOMPARE(modulo.conectado(), conectado);
        QCOMPARE(orv.chamadas(), chamadas);
        // The server name is exposed only for an exact "S". It remains after a CNPJ mismatch or a
        // failed connection, so it does not tell whether the integration is active.
        QCOMPARE(modulo.ORV_SERVIDOR(), integrado == u"S" ? QStringLiteral("127.0.0.1") : QString());
    }

    void caixaDeCnpjDiferente()
    {
        ServidorORVTeste orv;
        QVERIFY2(orv.iniciar(), qPrintable(orv.erro()));
        // Stored without punctuation on purpose for the text below: the box repeats the ORV's CNPJ
        // as it was received, while the VORN one appears punctuated.
        QVERIFY(orv.definirEmpresa(QStringLiteral("99888777000166"), QStringLiteral("OUTRO MUNICÍPIO")));
        QVERIFY(
            escreverOrv(QStringLiteral("INTEGRADO=S\r\nServidor=127.0.0.1\r\nPORTACON=%1\r\nDSAutentica=%2")
                            .arg(orv.porta())
                            .arg(ServidorORVTeste::autenticacao())));
        TDmORV modulo(m_amb.dm());
        iniciarModuloORV(modulo);
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        const auto &r = m_amb.notificador.registros.first();
        QCOMPARE(r.tipo, TipoMensagem::Erro);
        QCOMPARE(r.titulo, QStringLiteral("Atenção"));
        QCOMPARE(r.texto,
                 QStringLiteral("Integração CANCELADA!\rO sistema está configurado para trabalhar integrado "
                                "com o ORV (Sistema de Arrecadação), no entanto o CNPJ da base da "
                                "contabilidade não corresponde ao mesmo CNPJ da base do ORV. \r"
                                "Base VORN - CNPJ:11.222.333/0001-81-MUNICÍPIO DE DEMONSTRAÇÃO - MT\r"
                                "Base ORV  - CNPJ:99888777000166-OUTRO MUNICÍPIO"));
    }

    void caixaDeConexaoNomeiaAPorta()
    {
        QTcpServer s;
        QVERIFY(s.listen(QHostAddress::LocalHost, 0));
        const int porta = s.serverPort();
        s.close();
        QVERIFY(escreverOrv(QStringLiteral("INTEGRADO=S\r\nServidor=127.0.0.1\r\nPORTACON=%1").arg(porta)));
        TDmORV modulo(m_amb.dm());
        iniciarModuloORV(modulo);
        // Guards first(). The count is not fixed at one because a refused connection yields a
        // second message, as in the "servidor fora do ar" row.
        QVERIFY(!m_amb.notificador.registros.isEmpty());
        const auto &r = m_amb.notificador.registros.first();
        QCOMPARE(r.tipo, TipoMensagem::Aviso);
        // Only the end of the text is compared, since that last line is the one that carries the
        // configured port.
        QVERIFY2(r.texto.endsWith(QStringLiteral("\r4 - Porta %1 bloqueada no Firewall. ").arg(porta)),
                 qPrintable(r.texto));
    }

    void autenticacaoRecusada()
    {
        ServidorORVTeste orv;
        QVERIFY2(orv.iniciar(), qPrintable(orv.erro()));
        // The wrong credential has sixteen characters, the size configuracao() expects, so the
        // refusal comes from its content and not from its length.
        QVERIFY(escreverOrv(
            QStringLiteral("INTEGRADO=S\r\nServidor=127.0.0.1\r\nPORTACON=%1\r\nDSAutentica=00000000ERRADAXX")
                .arg(orv.porta())));
        TDmORV modulo(m_amb.dm());
        iniciarModuloORV(modulo);
        const QStringList m = m_amb.mensagens();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().contains(QStringLiteral("Autenticação recusada.")), qPrintable(m.first()));
        // The credential is never shown.
        QVERIFY(!m.first().contains(QStringLiteral("00000000ERRADAXX")));
        QVERIFY(!modulo.conectado());
    }

  private:
    bool escreverOrv(const QString &secao)
    {
        QFile ini(m_amb.pasta() + QStringLiteral("VORN.INI"));
        // Append keeps what the environment already wrote to the INI. Without the Text flag, the
        // "\r\n" endings go out as written.
        if (!ini.open(QIODevice::Append))
            return false;
        // An empty text writes no header at all, which is how the "sem seção" row gets an INI
        // without [ORV]. The file is closed when ini goes out of scope, before the caller reads
        // it.
        if (!secao.isEmpty())
            ini.write("[ORV]\r\n" + secao.toUtf8() + "\r\n");
        return true;
    }
};

} // namespace

QTEST_MAIN(TstLigacaoORV)
#include "tst_ligacaoorv.moc"
