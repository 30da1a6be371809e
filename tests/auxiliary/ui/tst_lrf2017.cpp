// A tela do gerador da LRF Cidadão sobre uma pasta de programa própria: lista de entidades, caixas dos
// arquivos, mensagens de bimestre e pasta, a geração de um arquivo, a geração com as caixas de início (os
// três arquivos que o sistema não produz não são erro) e as escolhas guardadas no TCEMTPARAM.INI.
#include "AmbienteTelas.h"
#include "Aplicacao.h"
#include "ArquivoIni.h"
#include "CaminhoDB.h"
#include "ULRF2017.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class TstLRF2017 : public QObject
{
    Q_OBJECT

  private:
    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (12, 'CONSÓRCIO')")),
                 QVariant(true));
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) "
                                                "VALUES (9901, 12, '1112.02.00.00', 'N', 10.5)")),
            QVariant(true));
    }
    void cleanup() { m_amb.liberar(); }

    void abertura()
    {
        TFrmLRF2017 f;
        f.show();
        QCOMPARE(f.AnoATU, QStringLiteral("2017"));
        QCOMPARE(f.Formato, QStringLiteral("00"));
        QVERIFY(f.Lista->count() >= 2);
        QVERIFY2(f.Lista->item(0)->text().startsWith(QStringLiteral("01 - ")),
                 qPrintable(f.Lista->item(0)->text()));
        QCOMPARE(f.Lista->item(f.Lista->count() - 1)->text(), QStringLiteral("12 - CONSÓRCIO"));
        QVERIFY(f.entidadesMarcadas().isEmpty());
        QCOMPARE(f.cbBimestre->currentText(), QStringLiteral("1º Bim"));
        QCOMPARE(f.caixas.size(), 13);
        for (QCheckBox *c : std::as_const(f.caixas))
            QVERIFY(c->isChecked());
        f.CheckTodos->click();
        for (QCheckBox *c : std::as_const(f.caixas))
            QVERIFY(!c->isChecked());
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    void semBimestre()
    {
        TFrmLRF2017 f;
        f.show();
        f.cbBimestre->setCurrentIndex(-1);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Escolha o Bimestre de Referência!")});
    }

    void pastaInexistenteAbreEscolha()
    {
        QTemporaryDir escolhida;
        TFrmLRF2017 f;
        f.show();
        f.EdDiretorio->setText(m_amb.pasta() + QStringLiteral("nao_existe"));
        int escolhas = 0;
        f.definirEscolhaPasta([&] {
            ++escolhas;
            return escolhida.path();
        });
        f.BtnConfirma->click();
        QCOMPARE(
            m_amb.mensagens(),
            QStringList{QStringLiteral("Local onde o Arquivo será gerado não informado ou não encontrado!")});
        QCOMPARE(escolhas, 1);
        QCOMPARE(f.EdDiretorio->text(), SistemaArquivos::pastaExibida(escolhida.path()));
        QVERIFY(f.Memo1->toPlainText().isEmpty());
    }

    void geracaoDeUmArquivo()
    {
        QTemporaryDir saida;
        TFrmLRF2017 f;
        f.show();
        f.EdDiretorio->setText(saida.path());
        f.Lista->item(f.Lista->count() - 1)->setCheckState(Qt::Checked);
        f.CheckTodos->click();
        f.caixas.value(QStringLiteral("Rec_orcd.txt"))->setChecked(true);
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QFile arquivo(saida.filePath(QStringLiteral("Rec_orcd.txt")));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(arquivo.readAll(), QByteArray("1.1.1.2.02.00;10,50;\r\n"));
        QCOMPARE(f.Memo1->toPlainText().split(QLatin1Char('\n')),
                 QStringList({"Arquivo Rec_orcd.txt criado com sucesso!", ".: Finalizei :.",
                              "1 arquivo(s) criado(s) com sucesso!",
                              "0 arquivo(s) NÃO CRIADO(S) por algum ERRO!"}));
        QCOMPARE(f.PBAR2->value(), f.PBAR2->maximum());
        QVERIFY(
            f.Memo2->toPlainText().contains(QStringLiteral("-- ############ REC_ORCD.TXT) ############")));
        QVERIFY(f.Memo2->toPlainText().endsWith(QStringLiteral("-- ? = 12")));
    }

    // As a user runs it: the boxes as the form opens them (all thirteen), or only the three files this
    // system never writes. Those three are one information line, never an error, and nothing is created
    // for them; the overall bar still reaches its end.
    void geracaoPelasCaixas_data()
    {
        QTest::addColumn<QStringList>("somente"); // empty: the boxes as the form opens them
        QTest::addColumn<QStringList>("criados");

        const QStringList escritos = {"Ded_orcd.txt", "Ded_rzda.txt", "Des_orcd.txt", "Des_rzda.txt",
                                      "Dfs_orcd.txt", "Dfs_rzda.txt", "Dso_orcd.txt", "Dsa_orcd.txt",
                                      "Rec_orcd.txt", "Rec_rzda.txt"};
        QTest::newRow("caixas de início") << QStringList() << escritos;
        QTest::newRow("só os três que o sistema não produz")
            << QStringList({"Div_rzda.txt", "Dpr_orcd.txt", "Dpr_rzda.txt"}) << QStringList();
    }

    void geracaoPelasCaixas()
    {
        QFETCH(QStringList, somente);
        QFETCH(QStringList, criados);
        QTemporaryDir saida;
        TFrmLRF2017 f;
        f.show();
        f.EdDiretorio->setText(saida.path());
        if (!somente.isEmpty()) {
            f.CheckTodos->click();
            for (const QString &nome : somente)
                f.caixas.value(nome)->click();
        }
        f.BtnConfirma->click();

        QVERIFY(m_amb.mensagens().isEmpty());
        QStringList esperadas;
        for (const QString &nome : criados)
            esperadas << QStringLiteral("Arquivo ") + nome + QStringLiteral(" criado com sucesso!");
        esperadas << QStringLiteral("Arquivos que este sistema não produz (não contam como erro): "
                                    "Div_rzda.txt, Dpr_orcd.txt, Dpr_rzda.txt")
                  << QStringLiteral(".: Finalizei :.")
                  << QString::number(criados.size()) + QStringLiteral(" arquivo(s) criado(s) com sucesso!")
                  << QStringLiteral("0 arquivo(s) NÃO CRIADO(S) por algum ERRO!");
        QCOMPARE(f.Memo1->toPlainText().split(QLatin1Char('\n')), esperadas);
        QStringList gravados = QDir(saida.path()).entryList(QDir::Files);
        QStringList ordenados = criados;
        gravados.sort(Qt::CaseInsensitive);
        ordenados.sort(Qt::CaseInsensitive);
        QCOMPARE(gravados, ordenados);
        QCOMPARE(f.PBAR2->maximum(), somente.isEmpty() ? 13 : 3);
        QCOMPARE(f.PBAR2->value(), f.PBAR2->maximum());
    }

    // While the files are written the window's events run between two files (the memo shows each file):
    // "Confirmar" pressed again starts no second run inside the first, and a close (the main window's, once
    // the user said "Sim"; a stop from outside) is refused while the run holds the form and stops the run
    // before its next file. Closed once the first file is written: that file stays, whole (the bytes of a
    // run of it alone), no other file is written, nothing half-written is left, and the end says so.
    void geracaoNaoFechaNemRecomeca()
    {
        QTemporaryDir saida;
        TFrmLRF2017 f;
        f.show();
        f.EdDiretorio->setText(saida.path());
        bool durante = false;
        bool fechou = true;
        int processamentos = 0;
        QTimer vigia;
        vigia.setInterval(0);
        connect(&vigia, &QTimer::timeout, &f, [&] {
            if (!f.Memo1->toPlainText().contains(QStringLiteral("criado com sucesso")))
                return;
            vigia.stop();
            durante = f.trabalhoEmAndamento();
            // The run's own code runs these events (Aplicacao::processarEventos): meanwhile the main window
            // frees no work area.
            processamentos = Aplicacao::processamentosEmCurso();
            fechou = f.close();
            f.BtnConfirma->click();
            f.BtnFechar->click();
        });
        vigia.start();
        f.BtnConfirma->click();
        QVERIFY(durante);
        QCOMPARE(processamentos, 1);
        QVERIFY(!fechou);
        QVERIFY(f.isVisible());
        QVERIFY(!f.trabalhoEmAndamento());
        QCOMPARE(f.Memo1->toPlainText().split(QLatin1Char('\n')),
                 QStringList({"Arquivo Ded_orcd.txt criado com sucesso!", "Geração Cancelada!",
                              "1 arquivo(s) criado(s) com sucesso!",
                              "0 arquivo(s) NÃO CRIADO(S) por algum ERRO!"}));
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral(
                                        "Geração Cancelada!\r\rOs arquivos criados até o cancelamento "
                                        "ficaram na pasta; os demais não foram gerados.")});
        QCOMPARE(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Ded_orcd.txt")});
        QVERIFY(f.BtnConfirma->isEnabled() && f.BtnFechar->isEnabled());

        // The same file, written by a run of it alone to its end.
        QTemporaryDir inteira;
        f.EdDiretorio->setText(inteira.path());
        f.CheckTodos->click();
        f.caixas.value(QStringLiteral("Ded_orcd.txt"))->setChecked(true);
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QFile cancelada(saida.filePath(QStringLiteral("Ded_orcd.txt")));
        QFile completa(inteira.filePath(QStringLiteral("Ded_orcd.txt")));
        QVERIFY(cancelada.open(QIODevice::ReadOnly) && completa.open(QIODevice::ReadOnly));
        const QByteArray bytes = cancelada.readAll();
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(bytes, completa.readAll());
        QVERIFY(f.close());
    }

    void escolhasGuardadas()
    {
        {
            TFrmLRF2017 f;
            f.show();
            f.cbBimestre->setCurrentIndex(2);
            f.EdDiretorio->setText(QStringLiteral("X:\\LRF\\"));
            // Closing only hides the form: whoever opened it frees it (here the scope, in the program the
            // main window).
            QVERIFY(f.close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(f.isHidden());
        }
        const ArquivoIni ini(CaminhoDB(QStringLiteral("D")) + TFrmLRF2017::ARQUIVO_INI);
        QCOMPARE(ini.lerTexto(TFrmLRF2017::SECAO_INI, TFrmLRF2017::CHAVE_CAMINHO),
                 QStringLiteral("X:\\LRF\\"));
        QCOMPARE(ini.lerInteiro(TFrmLRF2017::SECAO_INI, TFrmLRF2017::CHAVE_BIMESTRE), 2);
        TFrmLRF2017 f;
        f.show();
        QCOMPARE(f.cbBimestre->currentIndex(), 2);
        QCOMPARE(f.EdDiretorio->text(), QStringLiteral("X:\\LRF\\"));
    }
};

} // namespace

QTEST_MAIN(TstLRF2017)
#include "tst_lrf2017.moc"
