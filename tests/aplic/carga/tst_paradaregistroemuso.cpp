// O remessa-lote parado (SIGTERM, SIGHUP) enquanto uma gravação sua aguarda um registro que outra estação
// mantém alterado sem confirmar. O motor roda aqui em modo Classic (um processo por conexão, como duas
// estações sem servidor): este teste é a outra estação, que segura o registro numa transação aberta, e o
// programa, ao chegar a ele, fica esperando enquanto ela durar. Sem parada ele continua esperando, como
// sempre; com a parada, a gravação é cancelada (dentro do prazo da carga, ou um segundo depois do sinal nos
// ajustes, que não têm prazo), desfeita, o banco fechado em ordem, e a mensagem diz que o programa parou
// esperando um registro em uso por outra estação e que nada daquela gravação ficou. A parada ficava
// esperando o registro sem limite (30 s no relato, até a outra estação soltá-lo).
//
// Dois casos: os ajustes do banco que antecedem a carga (a estação segura as linhas de RECTAB) e a carga
// (segura o contador dos documentos do contrato em PR_SEQGERENCIA).
#include "ApoioBanco.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "PastasTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

namespace
{

const QString ESTACAO = QStringLiteral("outra_estacao");
const QString OBSERVADOR = QStringLiteral("observador");

class TstParadaRegistroEmUso : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;

    // O programa numa pasta própria, com o VORN.INI do banco copiado e a pasta das tabelas do TCE de
    // demonstração; devolve o caminho do programa (vazio numa falha).
    QString instalar(const QString &nome, QString &banco)
    {
        const QString pasta = m_pasta.path() + QLatin1Char('/') + nome + QLatin1Char('/');
        const QString dados = pasta + QStringLiteral("dados/");
        banco = copiarBancoModelo(dados + QStringLiteral("ARQ2017"), QStringLiteral("VORN2017.FDB"));
        const QString programa = pasta + QStringLiteral("remessa-lote");
        if (banco.isEmpty() || !QFile::copy(aplicBinaria("/bin/remessa-lote"), programa) ||
            !QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return {};
        QFile ini(pasta + QStringLiteral("VORN.INI"));
        const QByteArray texto =
            QStringLiteral("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=%1\r\nTERMINAL_SERVICES=N\r\n")
                .arg(dados)
                .toUtf8();
        if (!ini.open(QIODevice::WriteOnly) || ini.write(texto) != texto.size())
            return {};
        TabelaMemoria parametros({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
        parametros.acrescentar({aplicFonte("/db/referencia/")});
        parametros.mesclarAlteracoes();
        salvarPacote(parametros, pasta + ARQUIVO_PARAMETROS_APLIC, FormaPacote::XmlUtf8);
        return programa;
    }

    static QString valor(const QString &banco, const QString &sql)
    {
        QString r;
        {
            QSqlDatabase db = abrirBancoEmbutido(banco, QStringLiteral("leitura"));
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                r = q.value(0).toString();
        }
        fecharConexao(QStringLiteral("leitura"));
        return r;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        QVERIFY(usarMotorClassico(m_pasta.filePath(QStringLiteral("motor"))));
    }

    void cleanup()
    {
        fecharConexao(ESTACAO);
        fecharConexao(OBSERVADOR);
    }

    void paradaComRegistroEmUso_data()
    {
        QTest::addColumn<QString>("bloqueio");     // o que a outra estação altera sem confirmar
        QTest::addColumn<QString>("espera");       // trecho da instrução do programa que fica esperando
        QTest::addColumn<QStringList>("arquivos"); // --arquivos da carga
        QTest::addColumn<int>("sinal");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("prazo"); // ms entre o sinal e o fim do programa, com folga
        QTest::addColumn<QString>("mensagem");
        const QString ajustes = QStringLiteral(
            "Execução interrompida (sinal de término recebido) durante os ajustes do banco de dados que a "
            "abertura do programa faz: a gravação dos ajustes aguardava um registro que outra estação mantém "
            "em uso no banco de dados e foi cancelada. Nada dos ajustes foi gravado, a carga não foi "
            "executada e nenhum arquivo foi gravado.\n");
        const QString carga = QStringLiteral(
            "Execução interrompida (sinal de término recebido) no meio de um arquivo: uma gravação no banco "
            "de dados aguardava um registro que outra estação mantém em uso no banco de dados e foi "
            "cancelada, nada dela foi gravado, e o arquivo não foi gravado. Os arquivos gravados antes dele "
            "ficaram na pasta, inteiros, mas a lista HASH_ARQUIVOS_XMLS.TXT não foi gravada: execute a carga "
            "novamente antes de enviá-la.\n");
        const QString rectab = QStringLiteral("UPDATE RECTAB SET CODRE = CODRE");
        const QString contador =
            QStringLiteral("UPDATE PR_SEQGERENCIA SET ULTSEQ = ULTSEQ WHERE TABELA = 'Contrato.xml'");
        // Os ajustes esperam a linha de RECTAB sem prazo: cancelados um segundo depois do sinal.
        QTest::newRow("ajustes, SIGTERM")
            << rectab << QStringLiteral("RECTAB") << QStringList() << int(SIGTERM) << 143 << 5000 << ajustes;
        QTest::newRow("ajustes, SIGHUP")
            << rectab << QStringLiteral("RECTAB") << QStringList() << int(SIGHUP) << 129 << 5000 << ajustes;
        // A carga espera o contador até o seu prazo de 2 s.
        QTest::newRow("carga, SIGTERM")
            << contador << QStringLiteral("PR_SEQGERENCIA")
            << QStringList{QStringLiteral("--arquivos"), QStringLiteral("CONTRATO")} << int(SIGTERM) << 143
            << 6000 << carga;
    }

    void paradaComRegistroEmUso()
    {
        QFETCH(QString, bloqueio);
        QFETCH(QString, espera);
        QFETCH(QStringList, arquivos);
        QFETCH(int, sinal);
        QFETCH(int, codigo);
        QFETCH(int, prazo);
        QFETCH(QString, mensagem);
        const QString nome = QString::fromUtf8(QTest::currentDataTag())
                                 .replace(QLatin1String(", "), QLatin1String("_"))
                                 .replace(QLatin1Char(' '), QLatin1Char('_'));
        QString banco;
        const QString programa = instalar(nome, banco);
        QVERIFY(!programa.isEmpty());
        const int semNiveis = receitasSemNiveis(banco);
        QVERIFY(semNiveis > 0);
        const QString ultimo =
            QStringLiteral("SELECT ULTSEQ FROM PR_SEQGERENCIA WHERE TABELA = 'Contrato.xml'");
        const QString contadorAntes = valor(banco, ultimo);
        const QString saida = m_pasta.path() + QStringLiteral("/saida_") + nome + QLatin1Char('/');

        // A outra estação: a alteração feita e não confirmada.
        QVERIFY(segurarRegistros(banco, ESTACAO, bloqueio));
        QVERIFY(abrirBancoEmbutido(banco, OBSERVADOR).isOpen());

        QProcess p;
        p.setChildProcessModifier([] {
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGHUP, SIG_DFL);
        });
        p.start(programa,
                QStringList{QStringLiteral("--carga"), QStringLiteral("2"), QStringLiteral("--entidade"),
                            QStringLiteral("1"), QStringLiteral("--mes"), QStringLiteral("1"),
                            QStringLiteral("--saida"), saida} +
                    arquivos);
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            instrucoesEmExecucao(OBSERVADOR, espera) > 0 || p.state() != QProcess::Running, 120000);
        QCOMPARE(p.state(), QProcess::Running);
        // Sem parada o programa continua esperando o registro.
        QThread::msleep(1500);
        QCOMPARE(p.state(), QProcess::Running);
        QCOMPARE(instrucoesEmExecucao(OBSERVADOR, espera), 1);

        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(::kill(pid_t(p.processId()), sinal), 0);
        const bool terminou = p.waitForFinished(30000);
        const qint64 decorrido = relogio.elapsed();
        if (!terminou) {
            p.kill();
            p.waitForFinished(5000);
        }
        qInfo("encerrado %lld ms depois do sinal", static_cast<long long>(decorrido));
        const QString erro = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(terminou, "o programa continuou esperando depois do sinal");
        QVERIFY2(decorrido < prazo, qPrintable(QString::number(decorrido)));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == codigo, qPrintable(QString::number(p.exitCode()) + u' ' + erro));
        QCOMPARE(erro, mensagem);

        // A outra estação desiste da alteração; nada da gravação do programa ficou.
        QVERIFY(QSqlDatabase::database(ESTACAO).rollback());
        fecharConexao(ESTACAO);
        fecharConexao(OBSERVADOR);
        QCOMPARE(valor(banco, ultimo), contadorAntes);
        if (arquivos.isEmpty()) {
            QCOMPARE(receitasSemNiveis(banco), semNiveis);
            QVERIFY(!QFileInfo::exists(saida));
        } else {
            // Os ajustes vieram antes e ficaram; o arquivo do contrato e a lista não foram gravados.
            QVERIFY(receitasSemNiveis(banco) < semNiveis);
            QVERIFY(!QFileInfo::exists(saida + QStringLiteral("CONTRATO.XML")));
            QVERIFY(!QFileInfo::exists(saida + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")));
            // Nem temporário: o único arquivo pedido ficou por gravar.
            QCOMPARE(QDir(saida).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
        int orfas = 0;
        QCOMPARE(validarBancoSalvoVersoesOrfas(banco, orfas), QString());
        qInfo("versões órfãs: %d", orfas);
        QVERIFY2(orfas <= 1, qPrintable(QString::number(orfas)));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstParadaRegistroEmUso)
#include "tst_paradaregistroemuso.moc"
