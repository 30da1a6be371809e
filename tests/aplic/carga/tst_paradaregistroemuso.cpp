// O remessa-lote parado (SIGTERM, SIGHUP) enquanto uma gravação sua dura mais que o limite da parada. O motor
// roda aqui em modo Classic (um processo por conexão, como duas estações sem servidor), para que este teste
// veja pelas tabelas de monitoramento a instrução do programa em curso.
//
// Quando a gravação aguarda um registro que outra estação mantém alterado sem confirmar (este teste é a outra
// estação, que segura o registro numa transação aberta), o programa fica esperando enquanto ela durar. Sem
// parada ele continua esperando, como sempre; com a parada, a gravação é cancelada (dentro do prazo da carga,
// ou um segundo depois do sinal nos ajustes, que não têm prazo), desfeita, o banco fechado em ordem, e a
// mensagem diz que o programa parou esperando um registro em uso por outra estação e que nada daquela
// gravação ficou. Casos: os ajustes do banco que antecedem a carga (a estação segura as linhas de RECTAB) e a
// carga (segura o contador dos documentos do contrato em PR_SEQGERENCIA, ou os documentos do contrato: o
// contador, o nome e o arquivo de cada documento ficam como estavam, nenhum número pulado e nenhum arquivo
// na pasta).
//
// Sem outra estação (um só processo no banco), uma gravação longa (um gatilho que a faz durar), ou um
// desfazer longo (um gatilho de desfazer), passa do limite da parada: a mensagem não fala de outra estação,
// diz o que houve (o ajuste desfeito); ela falava em outra estação que não existia. E a parada durante o
// alargamento de TCEMT_DOCDiversos.TIPO, depois de gravados os níveis de RECTAB, diz o que ficou: os níveis,
// mas não a coluna alargada (dizia que os ajustes "ficaram gravados").
#include "ApoioBanco.h"
#include "InstalacaoLote.h"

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
        const QString programa =
            InstalacaoLote::instalarEmbutido(pasta, pasta + QStringLiteral("dados/"), &banco);
        if (!programa.isEmpty())
            InstalacaoLote::nomearReferencia(programa);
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
        QTest::addColumn<QStringList>("preparo"); // comandos feitos no banco antes da execução
        QTest::addColumn<QString>("bloqueio"); // o que a outra estação altera sem confirmar (vazio: nada)
        // Trecho da instrução do programa em curso na parada; vazio: a marca que um gatilho deixa (a
        // instrução de ALTER TABLE não aparece nas tabelas de monitoramento).
        QTest::addColumn<QString>("espera");
        QTest::addColumn<QStringList>("arquivos"); // --arquivos da carga
        QTest::addColumn<int>("sinal");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("prazo"); // ms entre o sinal e o fim do programa, com folga
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("niveisGravados"); // os níveis de RECTAB ficaram
        QTest::addColumn<int>("tipo");            // largura de TCEMT_DOCDiversos.TIPO depois
        const QString interrompida = QStringLiteral("Execução interrompida (sinal de término recebido) ");
        const QString ajustes =
            interrompida +
            QStringLiteral(
                "durante os ajustes do banco de dados que a abertura do programa faz: a gravação dos "
                "ajustes aguardava um registro que outra estação mantém em uso no banco de dados e foi "
                "cancelada. Nada dos ajustes foi gravado, a carga não foi executada e nenhum arquivo "
                "foi gravado.\n");
        const QString ajusteDesfeito =
            interrompida +
            QStringLiteral("durante os ajustes do banco de dados que a abertura do programa faz: o "
                           "ajuste em andamento foi desfeito, a carga não foi executada e nenhum "
                           "arquivo foi gravado.\n");
        const QString carga =
            interrompida +
            QStringLiteral(
                "no meio de um arquivo: uma gravação no banco de dados aguardava um registro que outra "
                "estação mantém em uso no banco de dados e foi cancelada, nada dela foi gravado, e o "
                "arquivo não foi gravado. Os arquivos gravados antes dele ficaram na pasta, inteiros, "
                "mas a lista HASH_ARQUIVOS_XMLS.TXT não foi gravada: execute a carga novamente antes "
                "de enviá-la.\n");
        const QString tipoNaoAlargado =
            interrompida +
            QStringLiteral(
                "depois dos ajustes do banco de dados, antes da carga: os ajustes da tabela de receitas "
                "(RECTAB) ficaram gravados, mas a coluna TIPO da tabela TCEMT_DOCDiversos não foi "
                "alargada para 50 caracteres (a próxima execução o faz); nenhum arquivo foi "
                "gravado.\n");
        const QString rectab = QStringLiteral("UPDATE RECTAB SET CODRE = CODRE");
        const QString contador =
            QStringLiteral("UPDATE PR_SEQGERENCIA SET ULTSEQ = ULTSEQ WHERE TABELA = 'Contrato.xml'");
        const QString documentos = QStringLiteral(
            "UPDATE DOCUMENTOS_RTF SET NOME_ARQDIGITAL_TCE = NOME_ARQDIGITAL_TCE WHERE CHAVE = '0001/17'");
        const QStringList contrato{QStringLiteral("--arquivos"), QStringLiteral("CONTRATO")};
        // Uma gravação de RECTAB que dura dez segundos, rodando (não espera registro algum); e cada linha
        // gravada em 0,3 s, abaixo do limite, com o desfazer da transação em cinco segundos: a parada chega na
        // gravação das linhas, e o desfazer passa do limite.
        const QStringList gravacaoLonga = gatilhosGravacaoLongaRECTAB();
        const QStringList desfazerLongo = gatilhosDesfazerLongoRECTAB();
        // O alargamento da coluna dura dez segundos (um gatilho de ALTER TABLE, que marca o seu início),
        // depois da gravação de RECTAB.
        const QStringList alargamentoLongo{
            QStringLiteral("CREATE TABLE MARCA_TESTE (X INTEGER)"),
            QStringLiteral("CREATE TRIGGER ALARGAR_DEMORADO BEFORE ALTER TABLE ") +
                corpoGatilhoDemorado(
                    10000, {},
                    QStringLiteral("IN AUTONOMOUS TRANSACTION DO INSERT INTO MARCA_TESTE VALUES (1);"))};
        // clang-format off
        // Os ajustes esperam a linha de RECTAB sem prazo: cancelados um segundo depois do sinal.
        QTest::newRow("ajustes, SIGTERM") << QStringList() << rectab << QStringLiteral("RECTAB") << QStringList() << int(SIGTERM) << 143 << 5000 << ajustes << false << 30;
        QTest::newRow("ajustes, SIGHUP") << QStringList() << rectab << QStringLiteral("RECTAB") << QStringList() << int(SIGHUP) << 129 << 5000 << ajustes << false << 30;
        // A carga espera o contador, ou o documento do contrato, até o seu prazo de 2 s.
        QTest::newRow("carga, SIGTERM") << QStringList() << contador << QStringLiteral("PR_SEQGERENCIA") << contrato << int(SIGTERM) << 143 << 6000 << carga << true << 50;
        QTest::newRow("carga, documento do contrato em uso, SIGTERM") << QStringList() << documentos << QStringLiteral("DOCUMENTOS_RTF") << contrato << int(SIGTERM) << 143 << 6000 << carga << true << 50;
        // Sem outra estação.
        QTest::newRow("ajustes, gravação longa, SIGTERM") << gravacaoLonga << QString() << QStringLiteral("RECTAB") << QStringList() << int(SIGTERM) << 143 << 5000 << ajusteDesfeito << false << 30;
        QTest::newRow("ajustes, desfazer longo, SIGTERM") << desfazerLongo << QString() << QStringLiteral("RECTAB") << QStringList() << int(SIGTERM) << 143 << 5000 << ajusteDesfeito << false << 30;
        QTest::newRow("alargamento longo, SIGTERM") << alargamentoLongo << QString() << QString() << QStringList() << int(SIGTERM) << 143 << 5000 << tipoNaoAlargado << true << 30;
        // clang-format on
    }

    void paradaComRegistroEmUso()
    {
        QFETCH(QStringList, preparo);
        QFETCH(QString, bloqueio);
        QFETCH(QString, espera);
        QFETCH(QStringList, arquivos);
        QFETCH(int, sinal);
        QFETCH(int, codigo);
        QFETCH(int, prazo);
        QFETCH(QString, mensagem);
        QFETCH(bool, niveisGravados);
        QFETCH(int, tipo);
        // The folder's name in ASCII: the INI names the database folder in the system's code page.
        QString nome = QString::fromUtf8(QTest::currentDataTag());
        for (QChar &c : nome)
            if (c.unicode() > 127 || !c.isLetterOrNumber())
                c = QLatin1Char('_');
        QString banco;
        const QString programa = instalar(nome, banco);
        QVERIFY(!programa.isEmpty());
        const int semNiveis = receitasSemNiveis(banco);
        QVERIFY(semNiveis > 0);
        const QString ultimo =
            QStringLiteral("SELECT ULTSEQ FROM PR_SEQGERENCIA WHERE TABELA = 'Contrato.xml'");
        const QString contadorAntes = valor(banco, ultimo);
        const QString saida = m_pasta.path() + QStringLiteral("/saida_") + nome + QLatin1Char('/');

        if (!preparo.isEmpty())
            QVERIFY(executarNoBanco(banco, preparo));
        // A outra estação: a alteração feita e não confirmada.
        if (!bloqueio.isEmpty())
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
        // With another station, until the program's statement waits for its record.
        const auto emCurso = [&] {
            if (espera.isEmpty())
                return valor(banco, QStringLiteral("SELECT COUNT(*) FROM MARCA_TESTE")).toInt() > 0;
            return (bloqueio.isEmpty() ? instrucoesEmExecucao(OBSERVADOR, espera)
                                       : instrucoesAguardandoRegistro(OBSERVADOR, espera)) > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(emCurso() || p.state() != QProcess::Running, 120000);
        QVERIFY2(p.state() == QProcess::Running,
                 (p.readAllStandardOutput() + p.readAllStandardError()).constData());
        if (!bloqueio.isEmpty()) {
            // Sem parada o programa continua esperando o registro.
            QThread::msleep(1500);
            QCOMPARE(p.state(), QProcess::Running);
            QCOMPARE(instrucoesAguardandoRegistro(OBSERVADOR, espera), 1);
        }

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
        if (!bloqueio.isEmpty())
            QVERIFY(QSqlDatabase::database(ESTACAO).rollback());
        fecharConexao(ESTACAO);
        fecharConexao(OBSERVADOR);
        QCOMPARE(valor(banco, ultimo), contadorAntes);
        if (niveisGravados)
            QVERIFY(receitasSemNiveis(banco) < semNiveis);
        else
            QCOMPARE(receitasSemNiveis(banco), semNiveis);
        QCOMPARE(
            valor(banco, QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN "
                                        "RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                                        "RF.RDB$RELATION_NAME = 'TCEMT_DOCDIVERSOS' AND RF.RDB$FIELD_NAME = "
                                        "'TIPO'")),
            QString::number(tipo));
        if (arquivos.isEmpty()) {
            QVERIFY(!QFileInfo::exists(saida));
        } else {
            // Os ajustes vieram antes e ficaram; o arquivo do contrato e a lista não foram gravados, e nenhum
            // documento do contrato ficou na pasta.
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
