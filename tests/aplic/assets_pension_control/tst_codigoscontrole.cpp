// O documento de um registro dos arquivos de conselhos, controle interno e publicidade da LRF: procurado na
// pasta da carga sem distinguir maiúsculas, pela tela e sem tela; ausente, uma advertência com o código.
#include "CodigosControle.h"
#include "ExecutorGerador.h"
#include "MotorGeracao.h"
#include "TextosGerador.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace
{

class TstCodigosControle : public QObject
{
    Q_OBJECT

  private slots:
    void documento_data();
    void documento();
};

void TstCodigosControle::documento_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::addColumn<QString>("naPasta");
    QTest::addColumn<bool>("encontrado");
    QTest::addColumn<QStringList>("log");

    // clang-format off
    QTest::newRow("na pasta") << false << "ATA_201703_00001.PDF" << true << QStringList{};
    QTest::newRow("na pasta em minúsculas") << false << "ata_201703_00001.pdf" << true << QStringList{};
    QTest::newRow("ausente: advertência") << false << "" << false << QStringList{"ADVERTENCIA|1|Sem ATA|Onde"};
    QTest::newRow("sem tela também procura") << true << "" << false << QStringList{"ADVERTENCIA|1|Sem ATA|Onde"};
    QTest::newRow("sem tela, na pasta") << true << "ATA_201703_00001.PDF" << true << QStringList{};
    // clang-format on
}

void TstCodigosControle::documento()
{
    QFETCH(bool, semTela);
    QFETCH(QString, naPasta);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    ContextoGeracao &c = e.contexto();
    c.motor().arquivoAtual().ArqXML = QStringLiteral("ATA.XML");
    c.motor().arquivoAtual().Pasta =
        e.pastaCarga().mid(c.parametros().pastaSaida().size()); // the folder the pipeline gives the load
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    if (!naPasta.isEmpty()) {
        QFile f(e.pastaCarga() + naPasta);
        QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(f.errorString()));
    }
    QTEST(CodigosControle::avisarDocumentoAusente(e.motor(), QStringLiteral("ATA_201703_00001.PDF"),
                                                  QStringLiteral("Sem ATA"), QStringLiteral("Onde"),
                                                  e.motor().codigo(1, QStringLiteral("Ata"))),
          "encontrado");
    QTEST(TextosGerador::textoLog(e.entradasLog()), "log");
}

} // namespace

QTEST_GUILESS_MAIN(TstCodigosControle)
#include "tst_codigoscontrole.moc"
