// A tela de importação das planilhas de referência: pastas iniciais, o caminho que acompanha o nome
// escolhido, a planilha ausente, a conversão do .xls de teste na pasta de referência, o unificado sem o
// arquivo de 2015 e a janela viva durante uma leitura lenta.
#include "AmbienteTelas.h"
#include "CaminhoDB.h"
#include "LeitorPlanilha.h"
#include "PastasTeste.h"
#include "UImportaXLS.h"

#include <QComboBox>
#include <QProgressBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class TstImportaXLSTela : public QObject
{
    Q_OBJECT

  private:
    AmbienteTelas m_amb;

  private slots:
    void initTestCase()
    {
        prepararTravasFirebird();
        Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls"));
    }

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
        // The default path is written with the host's separators.
        QCOMPARE(d.EdCaminho->text(), SistemaArquivos::caminhoExibido(CaminhoDB(QStringLiteral("TD")) +
                                                                      QStringLiteral("Plano_de_Contas_PCASP_MT.xls")));
        QVERIFY(!d.EdCaminho->text().contains(QLatin1Char('\\')));
        QVERIFY(!d.EdSalvar->isReadOnly());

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

        // A folder typed in "Salvar Arquivo em" is where the table goes.
        const QString outra = m_amb.pasta() + QStringLiteral("outra/");
        QVERIFY(QDir().mkpath(outra));
        d.EdSalvar->clear();
        QTest::keyClicks(d.EdSalvar, outra);
        d.BitAgis->click();
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        QVERIFY(QFile::exists(outra + QStringLiteral("DESTINACAO_RECURSO_2017.XML")));
        d.EdSalvar->setText(m_amb.pastaReferencia());

        d.BitCriar->click();
        const QStringList m = m_amb.mensagens();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().startsWith(
                     QStringLiteral("Nenhum arquivo foi gerado: o arquivo \"DESTINACAO_RECURSO_2015.XML\"")),
                 qPrintable(m.first()));
        QVERIFY(!QFile::exists(m_amb.pastaReferencia() + QStringLiteral("DESTINACAO_RECURSO.XML")));
    }

    // A slow reading keeps the window alive: its timers run and it paints, the progress shows as busy, the
    // buttons are off and closing waits for the end; then the message, and all is as before.
    void leituraLentaMantemJanela()
    {
        const QString xls = m_amb.pasta() + QStringLiteral("lenta.xls");
        QFile f(xls);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
        f.close();
        const QString leitor = m_amb.pasta() + QStringLiteral("leitor-lento");
        QFile script(leitor);
        QVERIFY(script.open(QIODevice::WriteOnly) && script.write("#!/bin/sh\nsleep 0.8\nexit 2\n") > 0);
        script.close();
        QVERIFY(QFile::setPermissions(leitor, QFile::ReadOwner | QFile::ExeOwner));
        Planilha::definirLeitorXls(leitor);

        TfrmImportaXLS d;
        d.show();
        d.CbSelecao->setCurrentIndex(0);
        d.EdCaminho->setText(xls);
        bool viu = false, ativo = true, fechou = true;
        int maximo = -1;
        QString status;
        QTimer::singleShot(300, &d, [&] {
            viu = true;
            ativo = d.BitAgis->isEnabled() || d.BitSair->isEnabled() || d.BitCriar->isEnabled();
            maximo = d.Progresso->maximum();
            status = d.LabStatus->text();
            d.reject();
            fechou = !d.isVisible();
        });
        d.BitAgis->click();
        Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls"));
        QVERIFY(viu);
        QVERIFY(!ativo);
        QCOMPARE(maximo, 0);
        QCOMPARE(status, QStringLiteral("Inicio da DESTINACAO_RECURSO_2017"));
        QVERIFY(!fechou);
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral(
                                        "Nenhum arquivo foi gerado: Não foi possível ler a planilha \"lenta.xls\": "
                                        "o arquivo não é uma pasta de trabalho .xls.")});
        QVERIFY(d.BitAgis->isEnabled() && d.BitSair->isEnabled());
        QVERIFY(d.isVisible());
    }
};

} // namespace

QTEST_MAIN(TstImportaXLSTela)
#include "tst_importaxlsui.moc"
