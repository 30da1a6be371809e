// A tela de importação das planilhas de referência: pastas iniciais, o caminho que acompanha o nome
// escolhido, a planilha ausente, a conversão do .xls de teste na pasta de referência e o unificado sem o
// arquivo de 2015.
#include "AmbienteTelas.h"
#include "CaminhoDB.h"
#include "PastasTeste.h"
#include "UImportaXLS.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class TstImportaXLSTela : public QObject
{
    Q_OBJECT

  private:
    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia());
    }
    void cleanup() { m_amb.liberar(); }

    void importacao()
    {
        const QString planilhas = m_amb.pasta() + QStringLiteral("planilhas/");
        QVERIFY(QDir().mkpath(planilhas));
        const QString xls = planilhas + QStringLiteral("tabela.xls");
        QVERIFY(QFile::copy(aplicTeste("/../planilhas/DESTINACAO_RECURSO_2017.xls"), xls));

        TfrmImportaXLS d;
        d.show();
        QCOMPARE(d.EdSalvar->text(), m_amb.pastaReferencia());
        QCOMPARE(d.EdCaminho->text(),
                 CaminhoDB(QStringLiteral("TD")) + QStringLiteral("Plano_de_Contas_PCASP_MT.xls"));

        // The chosen name is looked for in the folder of the path.
        d.EdCaminho->setText(xls);
        d.CbSelecao->setCurrentIndex(0);
        d.CbSelecaoExit();
        QCOMPARE(d.EdCaminho->text(), planilhas + QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"));
        d.BitAgis->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!")});

        d.definirEscolhaArquivo([&] { return xls; });
        d.BitLocalizar->click();
        QCOMPARE(d.EdCaminho->text(), SistemaArquivos::caminhoExibido(xls));
        d.BitAgis->click();
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        QCOMPARE(
            lerPacote(m_amb.pastaReferencia() + QStringLiteral("DESTINACAO_RECURSO_2017.XML")).quantidade(),
            3);
        QVERIFY(d.LabStatus->text().isEmpty());

        d.BitCriar->click();
        const QStringList m = m_amb.mensagens();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().startsWith(
                     QStringLiteral("Nenhum arquivo foi gerado: o arquivo \"DESTINACAO_RECURSO_2015.XML\"")),
                 qPrintable(m.first()));
        QVERIFY(!QFile::exists(m_amb.pastaReferencia() + QStringLiteral("DESTINACAO_RECURSO.XML")));
    }
};

} // namespace

QTEST_MAIN(TstImportaXLSTela)
#include "tst_importaxlsui.moc"
