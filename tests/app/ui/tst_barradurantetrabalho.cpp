// The main window's bar while the user's work runs, on the demo installation with every screen the program
// registers: a load (a few files of the monthly load of January of entity 0001, each taking a moment) or the
// LRF files of entity 0001. A button that would open a screen (each a modal dialog, which would hold the work
// still and save between two of its files), another program of the suite, or the print of the log that the
// load is writing, is clicked once the work is under way (for the load, once it logged a warning): the click
// is refused with the work's notice in the program's own box, nothing opens, and the work goes on to its end
// (the load with its MD5 list and every warning of its files, as the form's run of the whole load logs them).
// The portal's page opens in the browser and the work goes on as well.
#include "Aplicacao.h"
#include "BarraGrupos.h"
#include "BaseDados.h"
#include "CaixasModais.h"
#include "PacoteDados.h"
#include "ProgramaDeTeste.h"
#include "TrabalhoNaTela.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{

using namespace trabalho_na_tela;

// The files of the load: three with warnings in January (missing PDFs the court asks for, laws and decrees),
// the first of them the first file of the run, and two without.
const QStringList ARQUIVOS_DA_CARGA{QStringLiteral("LEI.XML"), QStringLiteral("DECRETO.XML"),
                                    QStringLiteral("ORGAO.XML"), QStringLiteral("UNIDADE_ORCAMENTARIA.XML"),
                                    QStringLiteral("CONTRATO_APOSTILAMENTO.XML")};

// The entries of a generation log as STATUS|ARQUIVO|DESCRICAO, of the files given, with the output folder
// (pasta, when given) written as the expected files write theirs.
QStringList entradas(const TabelaMemoria &log, const QStringList &arquivos, const QString &pasta = {})
{
    QStringList r;
    for (int l = 0; l < log.quantidade(); ++l) {
        const QString arquivo = log.texto(l, QStringLiteral("ARQUIVO")).trimmed();
        QString descricao = log.texto(l, QStringLiteral("DESCRICAO")).trimmed();
        if (!pasta.isEmpty())
            descricao.replace(pasta + QLatin1Char('/'), QStringLiteral("<RAIZ>/formulario/"));
        if (arquivos.contains(arquivo))
            r << log.texto(l, QStringLiteral("STATUS")).trimmed() + QLatin1Char('|') + arquivo +
                     QLatin1Char('|') + descricao;
    }
    r.sort();
    return r;
}

// The entries of the files of the load in the log of the form's run of the whole load (whose expected file
// writes its output folder as "<RAIZ>/formulario/", unescaped); empty when it cannot be read.
QStringList entradasDoFormulario()
{
    QFile arquivo(aplicFonte("/tests/esperados/formulario-e1-mensal-01/LOG_ERROS.XML"));
    QTemporaryDir pasta;
    if (!arquivo.open(QIODevice::ReadOnly) || !pasta.isValid())
        return {};
    QFile legivel(pasta.filePath(QStringLiteral("LOG_ERROS.XML")));
    if (!legivel.open(QIODevice::WriteOnly) ||
        legivel.write(arquivo.readAll().replace("<RAIZ>", "&lt;RAIZ&gt;")) < 0)
        return {};
    legivel.close();
    return entradas(lerPacote(legivel.fileName()), ARQUIVOS_DA_CARGA);
}

// The windows that open modally above the work (other than the program's message boxes): each is recorded
// and closed a moment later, as a user would close a screen opened by mistake, so that the work can go on.
class JanelasAbertas
{
  public:
    QStringList classes;

    JanelasAbertas()
    {
        m_vigia.setInterval(20);
        QObject::connect(&m_vigia, &QTimer::timeout, &m_vigia, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || qobject_cast<QMessageBox *>(w) || m_vistas.contains(w))
                return;
            m_vistas.insert(w);
            classes << QString::fromLatin1(w->metaObject()->className());
            const QPointer<QWidget> janela(w);
            QTimer::singleShot(300, &m_vigia, [janela] {
                if (auto *d = qobject_cast<QDialog *>(janela.data()))
                    d->reject();
                else if (janela)
                    janela->close();
            });
        });
        m_vigia.start();
    }

  private:
    QTimer m_vigia;
    QSet<QWidget *> m_vistas;
};

class TstBarraDuranteTrabalho : public QObject
{
    Q_OBJECT

    ProgramaDeTeste m_programa;
    NotificadorGravador &m_notificador = m_programa.notificador;
    TFrmPrincipalMT8 *m_janela = nullptr;
    // What the bar asked of the desktop: sibling programs started, pages opened.
    QStringList m_programas;
    QStringList m_enderecos;

    // The button's group opened, as the user opens it before the work starts. False when the button is not
    // on the bar or cannot be clicked.
    bool abrirGrupoDo(const QString &nome)
    {
        QPushButton *b = botaoDaBarra(*m_janela, nome);
        if (!b)
            return false;
        for (GrupoBarra *g : m_janela->barraGrupos()->grupos())
            if (g->botoes().contains(b) && !g->aberto())
                g->abrir();
        QTest::qWait(50);
        return b->isVisible() && b->isEnabled();
    }

    // The button clicked with the mouse, in its group opened.
    void clicar(const QString &nome) { QTest::mouseClick(botaoDaBarra(*m_janela, nome), Qt::LeftButton); }

    // The refusal of the click in the work's own words.
    static QString recusa(const QString &aviso)
    {
        return aviso + QStringLiteral("\rAguarde o seu término ou cancele-a antes de usar esta opção.");
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(m_programa.montar(), qPrintable(m_programa.erro));
        QString erro;
        QVERIFY2(configurarCargaDemo(erro), qPrintable(erro));
        m_janela = &m_programa.janela();
        m_janela->definirLancador([this](const QString &programa, const QStringList &) {
            m_programas << programa;
            return true;
        });
        m_janela->definirAbridorEndereco([this](const QUrl &endereco) {
            m_enderecos << endereco.toString();
            return true;
        });
        // The journal program in the program's folder, so that its button would start it.
        QFile jornal(
            SistemaArquivos::juntar(SistemaArquivos::pastaPrograma(), QStringLiteral("JORNAL_PCASP.EXE")));
        QVERIFY(jornal.open(QIODevice::WriteOnly));
        jornal.close();
        m_janela->show();
        QApplication::setActiveWindow(m_janela);
        QVERIFY(QTest::qWaitForWindowActive(m_janela));
        QVERIFY(!m_janela->fechamentoSolicitado());
    }

    void cleanupTestCase() { m_programa.desmontar(); }

    // A case that failed half-way leaves nothing open for the next.
    void cleanup()
    {
        fecharOQueFicouAberto(*m_janela, m_notificador);
        m_programas.clear();
        m_enderecos.clear();
    }

    void botoesDuranteACarga_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("recusado");
        // The work area minimised before the click: it still runs its work.
        QTest::addColumn<bool>("minimizada");
        // clang-format off
        QTest::newRow("Visualizar Erros e Advertências")   << "BtnVisualizaErros"  << true  << false;
        QTest::newRow("Diario Razão")                      << "BtnDiario"          << true  << false;
        QTest::newRow("Tipo de Orgão")                     << "BtnTipoOrgao"       << true  << false;
        QTest::newRow("Arquivos Padrão APLIC")             << "BtnVisualiza"       << true  << false;
        QTest::newRow("Receitas")                          << "BtnReceitas"        << true  << false;
        QTest::newRow("Config. Gerais")                    << "BtnGerais"          << true  << false;
        QTest::newRow("Dotações")                          << "BtnDotacao"         << true  << false;
        QTest::newRow("Importar XLS")                      << "AdvSmoothButton1"   << true  << false;
        QTest::newRow("Cad. Geral")                        << "BtnCadastroGeral"   << true  << false;
        QTest::newRow("Materiais")                         << "BtnCadMaterial"     << true  << false;
        QTest::newRow("Categ. Restos a Pagar")             << "BtnCatecRestos"     << true  << false;
        QTest::newRow("Tipo RPPS")                         << "btnTipoDespesaRPPS" << true  << false;
        QTest::newRow("Site Aplic PUG")                    << "AdvSmoothButton2"   << false << false;
        QTest::newRow("Visualizar Erros, área minimizada") << "BtnVisualizaErros"  << true  << true;
        QTest::newRow("Importar XLS, área minimizada")     << "AdvSmoothButton1"   << true  << true;
        // clang-format on
    }

    void botoesDuranteACarga()
    {
        QFETCH(QString, botao);
        QFETCH(bool, recusado);
        QFETCH(bool, minimizada);
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        const QPointer<TFrmAplic2017> gerador = abrirGerador(*m_janela, saida.path());
        QVERIFY(gerador);
        QVERIFY(abrirGrupoDo(botao));
        const QStringList itens = itensDosArquivos(m_programa.geradores(), ARQUIVOS_DA_CARGA);
        QCOMPARE(itens.size(), ARQUIVOS_DA_CARGA.size());
        QVERIFY(marcarSomente(*gerador, itens));
        const GeradoresLentos lentos(m_programa.geradores(), metodosDe(m_programa.geradores(), itens), 150);
        m_notificador.registros.clear();

        // Clicked between two files, as the user's click reaches the window while the load lets its events
        // run, once a file has ended with a warning logged.
        const TabelaMemoria &log = m_programa.dm().CdsLog;
        bool clicado = false;
        int entradasNoClique = -1;
        QTimer vigia;
        vigia.setInterval(5);
        connect(&vigia, &QTimer::timeout, this, [&] {
            if (clicado || !gerador || !gerador->executando() || log.quantidade() == 0 ||
                !gerador->LabParcial->text().startsWith(QStringLiteral("Finalizado o Arquivo => ")))
                return;
            clicado = true;
            entradasNoClique = log.quantidade();
            if (minimizada)
                m_janela->filhoAtivo()->showMinimized();
            clicar(botao);
        });
        vigia.start();
        const JanelasAbertas janelas;
        // The load runs inside the click, to its end.
        QTest::mouseClick(gerador->BtnConfirma, Qt::LeftButton);
        vigia.stop();
        QVERIFY(gerador);
        QVERIFY(!gerador->executando());
        QVERIFY2(clicado, qPrintable(m_notificador.textos().join(QStringLiteral(" | "))));
        QVERIFY(entradasNoClique > 0);
        // The load whole: every warning of its files, on screen and in LOG_ERROS.XML, as the form's run of
        // the whole load logs them, and its MD5 list.
        const QStringList doFormulario = entradasDoFormulario();
        QVERIFY(!doFormulario.isEmpty());
        QVERIFY(doFormulario.size() > entradasNoClique);
        QCOMPARE(entradas(log, ARQUIVOS_DA_CARGA, saida.path()), doFormulario);
        QCOMPARE(entradas(lerPacote(SistemaArquivos::juntar(SistemaArquivos::pastaPrograma(),
                                                            QStringLiteral("LOG_ERROS.XML"))),
                          ARQUIVOS_DA_CARGA, saida.path()),
                 doFormulario);
        QCOMPARE(listasMD5Sob(saida.path()).size(), 1);
        QCOMPARE(janelas.classes, QStringList());
        QCOMPARE(m_programas, QStringList());
        QStringList esperadas;
        if (recusado)
            esperadas << recusa(QStringLiteral("A geração dos arquivos XML está em andamento."));
        esperadas << QStringLiteral(
            "Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!");
        QCOMPARE(m_notificador.textos(), esperadas);
        QCOMPARE(m_enderecos.size(), recusado ? 0 : 1);
        QCOMPARE(caixas.comFoco, caixas.mostradas);
    }

    // The running form's own choices are off while its work runs, which read them at its start (a folder
    // button, or the generator's print of its log, clicked meanwhile opens no dialog to hold the work still),
    // and on again, as they were, at its end.
    void escolhasDuranteOTrabalho_data()
    {
        QTest::addColumn<bool>("lrf");
        QTest::newRow("carga") << false;
        QTest::newRow("LRF") << true;
    }

    void escolhasDuranteOTrabalho()
    {
        QFETCH(bool, lrf);
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        QPointer<QWidget> form;
        QList<QWidget *> escolhas;
        QList<QAbstractButton *> dialogos;
        QAbstractButton *iniciar = nullptr;
        std::unique_ptr<GeradoresLentos> lentos;
        if (lrf) {
            TFrmLRF2017 *f = abrirLRF(*m_janela, saida.path());
            QVERIFY(f);
            form = f;
            escolhas = {f->cbBimestre,  f->Lista, f->caixas.first(), f->CheckTodos,
                        f->EdDiretorio, f->SB,    f->BtnConfirma,    f->BtnFechar};
            dialogos = {f->SB};
            iniciar = f->BtnConfirma;
        } else {
            TFrmAplic2017 *g = abrirGerador(*m_janela, saida.path());
            QVERIFY(g);
            const QStringList itens = itensDosArquivos(m_programa.geradores(), ARQUIVOS_DA_CARGA);
            QVERIFY(marcarSomente(*g, itens));
            lentos = std::make_unique<GeradoresLentos>(m_programa.geradores(),
                                                       metodosDe(m_programa.geradores(), itens), 150);
            form = g;
            escolhas = {g->ComboTIPO,   g->Cbent,    g->CbMes,       g->EdtLocal,    g->btnAbre,    g->CkReg,
                        g->CheckData31, g->CheckXML, g->CheckBoxXML, g->BtnConfirma, g->BtnImprimir};
            dialogos = {g->btnAbre, g->BtnImprimir};
            iniciar = g->BtnConfirma;
        }
        const auto ligadas = [&] {
            QStringList r;
            for (const QWidget *w : std::as_const(escolhas))
                if (w->isEnabled())
                    r << w->objectName() + QLatin1Char('/') + w->property("text").toString();
            return r;
        };
        const QStringList antes = ligadas();
        QCOMPARE(antes.size(), escolhas.size());
        m_notificador.registros.clear();

        // At the first moment the work lets the window answer: what the user could change, and a click on
        // the folder button.
        bool visto = false;
        QStringList durante;
        QTimer vigia;
        vigia.setInterval(5);
        connect(&vigia, &QTimer::timeout, this, [&] {
            const auto *t = dynamic_cast<const TrabalhoEmAndamento *>(form.data());
            if (visto || !t || !t->trabalhoEmAndamento())
                return;
            visto = true;
            durante = ligadas();
            for (QAbstractButton *b : std::as_const(dialogos))
                QTest::mouseClick(b, Qt::LeftButton);
        });
        vigia.start();
        const JanelasAbertas janelas;
        QTest::mouseClick(iniciar, Qt::LeftButton);
        vigia.stop();
        QVERIFY(form);
        QVERIFY(visto);
        QCOMPARE(durante, QStringList());
        QCOMPARE(janelas.classes, QStringList());
        QCOMPARE(ligadas(), antes);
        QCOMPARE(caixas.comFoco, caixas.mostradas);
    }

    void botoesDuranteOLRF_data() { botoesDuranteACarga_data(); }

    void botoesDuranteOLRF()
    {
        QFETCH(QString, botao);
        QFETCH(bool, recusado);
        QFETCH(bool, minimizada);
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        const QPointer<TFrmLRF2017> lrf = abrirLRF(*m_janela, saida.path());
        QVERIFY(lrf);
        QVERIFY(abrirGrupoDo(botao));
        m_notificador.registros.clear();

        // Clicked once the first file is written, from the window's queue, which the run runs between files.
        bool clicado = false;
        connect(lrf->PBAR2, &QProgressBar::valueChanged, this, [&](int feitos) {
            if (clicado || feitos != 1)
                return;
            clicado = true;
            QMetaObject::invokeMethod(
                this,
                [&] {
                    if (minimizada)
                        m_janela->filhoAtivo()->showMinimized();
                    clicar(botao);
                },
                Qt::QueuedConnection);
        });
        const JanelasAbertas janelas;
        // The run goes inside the click, to its end.
        QTest::mouseClick(lrf->BtnConfirma, Qt::LeftButton);
        QVERIFY(lrf);
        QVERIFY(!lrf->trabalhoEmAndamento());
        QVERIFY2(clicado, qPrintable(m_notificador.textos().join(QStringLiteral(" | "))));
        QCOMPARE(janelas.classes, QStringList());
        QCOMPARE(m_programas, QStringList());
        QCOMPARE(m_notificador.textos(),
                 recusado ? QStringList{recusa(
                                QStringLiteral("A geração dos arquivos da LRF Cidadão está em andamento."))}
                          : QStringList());
        QCOMPARE(m_enderecos.size(), recusado ? 0 : 1);
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        // The run whole: every file, none cancelled.
        QCOMPARE(lrf->PBAR2->value(), lrf->PBAR2->maximum());
        const QString memo = lrf->Memo1->toPlainText();
        QVERIFY2(!memo.contains(QStringLiteral("Geração Cancelada!")), qPrintable(memo));
        QVERIFY2(memo.contains(QStringLiteral("0 arquivo(s) NÃO CRIADO(S) por algum ERRO!")),
                 qPrintable(memo));
    }
};

} // namespace

QTEST_MAIN(TstBarraDuranteTrabalho)
#include "tst_barradurantetrabalho.moc"
