// The data module on an installation without Qt's Firebird driver: the user is told which file is
// missing, the program is asked to end, and the connect fails with an error instead of a crash.

#include "BaseDados.h"
#include "Encerramento.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "Notificador.h"
#include "SistemaArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

class TstBaseDadosSemDriver : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // No SQL plugin has been looked for yet in this process: an empty plugin folder hides the driver.
        QCoreApplication::setLibraryPaths(
            {QDir::temp().absoluteFilePath(QStringLiteral("sem-plugins-de-sql"))});
        QVERIFY(!QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE")));
    }

    void avisaEPedeEncerramento()
    {
        QTemporaryDir pasta;
        SistemaArquivos::definirPastaPrograma(pasta.path() + QLatin1Char('/'));
        QVERIFY(QDir(pasta.path()).mkpath(QStringLiteral("ARQ2017")));
        {
            QFile banco(pasta.path() + QStringLiteral("/ARQ2017/VORN2017.FDB"));
            QVERIFY(banco.open(QIODevice::WriteOnly));
            QFile ini(pasta.path() + QStringLiteral("/VORN.INI"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + QFile::encodeName(pasta.path()) +
                      "/\r\n");
        }
        NotificadorGravador notificador;
        NotificadorNoEscopo escopo(&notificador);
        int pedidos = 0;
        AcaoEncerramentoNoEscopo acao([&] { ++pedidos; });

        TDM dm;
        QVERIFY_THROWS_EXCEPTION(ErroBanco, dm.conectar());
        QVERIFY(!dm.conectado());
        QCOMPARE(pedidos, 1);
        QCOMPARE(notificador.registros.size(), 1);
        QCOMPARE(notificador.registros[0].titulo, QStringLiteral("Erro na Base de Dados"));
        QCOMPARE(notificador.registros[0].tipo, TipoMensagem::Erro);
        QVERIFY(notificador.registros[0].texto.startsWith(QStringLiteral(
            "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
            "(dbxfb.dll) !!! \r\rSOLUÇÃO:\r")));
        SistemaArquivos::definirPastaPrograma(QString());
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstBaseDadosSemDriver)
#include "tst_basedadossemdriver.moc"
