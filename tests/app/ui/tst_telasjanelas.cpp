// Every dialog the program opens (the pickers, the generator's windows, the folder and file choosers, the
// annex launcher's data-entry forms and dialogs, the signatories, the dialogs of the main window's buttons
// and every form of the manual-entry menu, the debt imports among them) opened as the program opens them,
// on a 1024×768 monitor whose task bar takes the 30 pixels at its foot: the window with its title bar and
// borders stays within the 1024×738 left, the buttons that confirm and close it are in sight (not scrolled
// away), and no edit field is squeezed below what it shows. Each window opened is named in the output
// ("janela aberta: ..."); one that does not open as a modal dialog fails its case within seconds, named with
// the windows on screen. The work areas of the main window are checked by tst_telaslancador.
#include "AjusteTela.h"
#include "AmbienteTelas.h"
#include "ConferenciaTela.h"
#include "DialogoArquivo.h"
#include "ErroAplicacao.h"
#include "FormsAjustes.h"
#include "FormsConfiguracao.h"
#include "FormsVisualizador.h"
#include "GradeDados.h"
#include "ListaContas.h"
#include "LocEmpresa.h"
#include "LocInterno.h"
#include "LocLimite.h"
#include "ModeloTabela.h"
#include "PastasTeste.h"
#include "Pesquisar.h"
#include "UAnexoXXVI.h"
#include "UAnexos.h"
#include "UAplic2017.h"
#include "UDefineAssina.h"
#include "UDigAnexos.h"
#include "UJustificaDoc.h"
#include "ULicittemp.h"
#include "UListaManual.h"
#include "ULocConselho.h"
#include "ULocContrato.h"
#include "ULocReceita.h"
#include "UPesqArrecadacao.h"
#include "UPesqReceitasTCE.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{

using namespace conferencia_tela;

// The free area of a 1024×768 monitor with a 30-pixel task bar, and the title bar and borders a common
// desktop puts around a window (what AjusteTela allows for when the platform does not tell).
const QRect AREA_LIVRE(0, 0, 1024, 738);
const QMargins MOLDURA(8, 32, 8, 8);

// How the program opens a window: builds it, prepares it and shows it modally, returning when it closes.
using Abridor = std::function<void(QWidget *pai)>;

template <typename T> void executar(T &d)
{
    d.exec();
}

class TstTelasJanelas : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;
    QMap<QString, Abridor> m_janelas;
    std::unique_ptr<QWidget> m_pai;

    QStringList m_faltas;
    QString m_aberta;

    // While a window is being opened, a look every INTERVALO_MS for the modal dialog it shows. A window that
    // opens some other way (not modal, not a dialog) or not at all, or a call that does not return once its
    // window is closed, fails the case after ESPERA_MS instead of running until ctest's time limit: the open
    // windows are named and closed, and if the call still does not return the test stops.
    static constexpr int INTERVALO_MS = 20;
    static constexpr int ESPERA_MS = 5000;
    // Looks the wait takes at least, so that a machine too busy to run the timer does not cut it short.
    static constexpr int OLHADAS_MINIMAS = 50;
    enum class Fase { Abrindo, Fechando, Forcada };
    QTimer m_relogio;
    QElapsedTimer m_desde;
    Fase m_fase = Fase::Abrindo;
    int m_olhadas = 0;
    int m_visivel = 0;

    void olhar()
    {
        if (m_olhadas++ == 0)
            m_desde.start();
        if (m_fase == Fase::Abrindo) {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // The program fits a dialog to its screen once it is shown: the check waits for that.
            if (d && d->isVisible() && ++m_visivel >= 3) {
                conferir(d);
                recomecar(Fase::Fechando);
                return;
            }
        }
        if (m_olhadas < OLHADAS_MINIMAS || m_desde.elapsed() < ESPERA_MS)
            return;
        const QString abertas = janelasAbertas().join(QStringLiteral(", "));
        const QString segundos = QString::number(ESPERA_MS / 1000);
        switch (m_fase) {
        case Fase::Abrindo:
            m_faltas << QStringLiteral("nenhuma janela modal abriu em %1 s (abertas: %2)")
                            .arg(segundos, abertas.isEmpty() ? QStringLiteral("nenhuma") : abertas);
            break;
        case Fase::Fechando:
            m_faltas
                << QStringLiteral(
                       "a chamada que abre a janela não voltou %1 s depois de ela ser fechada (abertas: %2)")
                       .arg(segundos, abertas.isEmpty() ? QStringLiteral("nenhuma") : abertas);
            break;
        case Fase::Forcada:
            // Closing every window did not end the call either: nothing else in this process can.
            qFatal("%s",
                   qPrintable(QStringLiteral(
                                  "%1: %2; a chamada que abre a janela não voltou com as janelas fechadas")
                                  .arg(QString::fromUtf8(QTest::currentDataTag()),
                                       m_faltas.join(QStringLiteral("; ")))));
        }
        const QList<QWidget *> visiveis = janelasVisiveis();
        for (const QPointer<QWidget> w : visiveis)
            if (auto *d = qobject_cast<QDialog *>(w.data()))
                d->reject();
            else if (w)
                w->close();
        recomecar(Fase::Forcada);
    }

    void recomecar(Fase fase)
    {
        m_fase = fase;
        m_olhadas = 0;
    }

    // The windows on screen besides the parent every window opens over.
    QList<QWidget *> janelasVisiveis() const
    {
        QList<QWidget *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != m_pai.get() && w->isWindow() && w->isVisible())
                r << w;
        return r;
    }
    QStringList janelasAbertas() const
    {
        QStringList r;
        for (QWidget *w : janelasVisiveis())
            r << QStringLiteral("%1 \"%2\"%3")
                     .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle(),
                          w->isModal() ? QString() : QStringLiteral(" sem ser modal"));
        return r;
    }

    // Checks the modal dialog now on top and closes it.
    void conferir(QDialog *d)
    {
        m_aberta = QString::fromLatin1(d->metaObject()->className());
        // A maximised window (a print preview) is the desktop's to fit; it closes from its title bar.
        const bool maximizada = d->isMaximized();
        const QRect moldura(d->pos(), d->size().grownBy(MOLDURA));
        qInfo().noquote() << QStringLiteral("janela aberta: %1 (%2), %3x%4 com moldura %5x%6 em %7,%8%9")
                                 .arg(QString::fromUtf8(QTest::currentDataTag()), m_aberta)
                                 .arg(d->width())
                                 .arg(d->height())
                                 .arg(moldura.width())
                                 .arg(moldura.height())
                                 .arg(moldura.x())
                                 .arg(moldura.y())
                                 .arg(maximizada ? QStringLiteral(", maximizada") : QString());
        if (!maximizada && !AREA_LIVRE.contains(moldura))
            m_faltas << QStringLiteral("%1x%2 com moldura, fora de %3x%4")
                            .arg(moldura.width())
                            .arg(moldura.height())
                            .arg(AREA_LIVRE.width())
                            .arg(AREA_LIVRE.height());
        QList<QPushButton *> botoes = botoesSaida(d);
        // An annex printed from a dialog of its own is confirmed by "Imprimir".
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->isVisible() && b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Imprimir"))
                botoes << b;
        if (botoes.isEmpty() && !maximizada)
            m_faltas << QStringLiteral("sem botão de confirmar ou fechar");
        for (QPushButton *b : botoes)
            if (!visivel(b) || !d->rect().contains(QRect(b->mapTo(d, QPoint(0, 0)), b->size())))
                m_faltas << QStringLiteral("\"%1\" fora de vista").arg(b->text());
        m_faltas << camposEstreitos(d);
        d->reject();
    }

    void registrar(const QString &nome, Abridor a) { m_janelas.insert(nome, std::move(a)); }

  private slots:
    void initTestCase()
    {
        prepararTravasFirebird();
        // As the program's application does.
        AjusteTela::instalar();
        QVERIFY2(m_amb.preparar() && m_amb.criarReferencia(), qPrintable(m_amb.motivo));
        for (const QFileInfo &f : QDir(aplicFonte("/db/referencia")).entryInfoList(QDir::Files))
            QFile::copy(f.absoluteFilePath(), m_amb.pastaReferencia() + f.fileName());
        m_relogio.setInterval(INTERVALO_MS);
        connect(&m_relogio, &QTimer::timeout, this, &TstTelasJanelas::olhar);
        m_pai = std::make_unique<QWidget>();
        m_pai->resize(1024, 738);
        m_pai->show();
        const QString referencia = m_amb.pastaReferencia();

        // Pickers.
        registrar(QStringLiteral("Pesquisar (entidades)"), [](QWidget *pai) {
            TFrmPesquisar d(pai);
            d.definirTitulo(QStringLiteral("Entidades"));
            d.VarPesqSQL = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
            executar(d);
        });
        registrar(QStringLiteral("LocInterno (modalidade de baixa)"), [referencia](QWidget *pai) {
            TFrmLocInterno d(pai);
            d.definirTitulo(QStringLiteral("T.I. MODALIDADE BAIXA"));
            d.carregarTabelaReferencia(referencia, QStringLiteral("MODALIDADE_BAIXA_DIVIDA_ATIVA"));
            executar(d);
        });
        registrar(QStringLiteral("LocEmpresa"), [](QWidget *pai) {
            TFrmLocEmpresa d(pai);
            d.abrir();
            executar(d);
        });
        registrar(QStringLiteral("ListaContas"), [referencia](QWidget *pai) {
            TFrmListaContas d(pai);
            d.PastaReferencia = referencia;
            executar(d);
        });
        registrar(QStringLiteral("LocLimite"), [](QWidget *pai) {
            TFrmLocLimite d(pai);
            d.abrir();
            executar(d);
        });
        registrar(QStringLiteral("PesqArrecadacao"), [](QWidget *pai) {
            TFrmPesqArrecadacao d(pai);
            d.abrir();
            executar(d);
        });
        registrar(QStringLiteral("PesqReceitasTCE"), [referencia](QWidget *pai) {
            TFrmPesqReceitasTCE d(pai);
            d.PastaReferencia = referencia;
            d.carregar();
            executar(d);
        });
        registrar(QStringLiteral("LocConselho"), [](QWidget *pai) {
            TFrmLocConselho d(pai);
            d.abrir();
            executar(d);
        });
        registrar(QStringLiteral("LocContrato"), [](QWidget *pai) {
            TFrmLocContrato d(pai);
            d.definirTitulo(QStringLiteral("Pesquisa Contratos"));
            d.TipoPesqContrato = 1;
            executar(d);
        });
        registrar(QStringLiteral("LocReceita"), [](QWidget *pai) {
            TFrmLocReceita d(pai);
            d.abrir(
                QStringLiteral("SELECT A.* FROM RECTAB A WHERE A.codrenumero like '1931%' and tipo = 'A' "));
            executar(d);
        });

        // The generator's windows.
        registrar(QStringLiteral("LicitTemp (licitações dos tempestivos)"), [](QWidget *pai) {
            TFrmLicitTemp d(QStringLiteral("0001 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"), pai);
            executar(d);
        });
        registrar(QStringLiteral("JustificaDoc (justificativas)"), [this](QWidget *pai) {
            TFrmJustificaDoc d(pai);
            d.PathXML = m_amb.pasta();
            d.Tipo = QStringLiteral("Carga Inicial");
            executar(d);
        });
        registrar(QStringLiteral("Prévia do log da geração"), [](QWidget *pai) { imprimirLogGeracao(pai); });

        // The annex launcher's dialogs: its data-entry forms and the annexes printed from a dialog, and
        // the signatories.
        registrarDialogosAnexos(catalogoAnexos());
        registrarDigitacaoAnexos(catalogoAnexos());
        for (auto it = catalogoAnexos().dialogos.cbegin(); it != catalogoAnexos().dialogos.cend(); ++it) {
            const auto fabrica = it.value();
            registrar(it.key(), [fabrica](QWidget *pai) {
                EscolhaAnexo escolha;
                escolha.CodEMP = QStringLiteral("1");
                escolha.MesATU = QStringLiteral("01");
                std::unique_ptr<QDialog> d(fabrica(pai, escolha));
                d->exec();
            });
        }
        registrar(QStringLiteral("DefineAssina (assinaturas)"), [](QWidget *pai) {
            TFDefineAssina d(pai);
            d.VarCodEMP = QStringLiteral("1");
            d.VarPERI = QStringLiteral("01");
            executar(d);
        });

        // The folder and file choosers (the generator's output folder, the documents attached to rows).
        registrar(QStringLiteral("Escolha de pasta"), [this](QWidget *pai) {
            escolherPasta(pai, QStringLiteral("Selecione onde o Arquivo será Gerado"), m_amb.pasta());
        });
        registrar(QStringLiteral("Escolha de arquivo"), [this](QWidget *pai) {
            escolherArquivo(pai, QStringLiteral("Selecione o Documento"), m_amb.pasta(),
                            QStringLiteral("Arquivos PDF (*.PDF *.pdf)"));
        });

        // The dialogs of the main window's buttons, here on the same bound as the rest.
        const QList<QPair<QString, std::function<QDialog *(QWidget *)>>> principais{
            {QStringLiteral("TFrmGeral"), criarTFrmGeral},
            {QStringLiteral("TFrmTipoOrgao"), criarTFrmTipoOrgao},
            {QStringLiteral("TFrmConfigReceita"), criarTFrmConfigReceita},
            {QStringLiteral("TFrmVisualiza"), criarTFrmVisualiza},
            {QStringLiteral("TFrmDotacao"), criarTFrmDotacao},
            {QStringLiteral("TFrmCadastroGeral"), criarTFrmCadastroGeral},
            {QStringLiteral("TFrmCadastroMaterial"), criarTFrmCadastroMaterial},
            {QStringLiteral("TFrmCatecRestos"), criarTFrmCatecRestos},
            {QStringLiteral("TFrmTipoDespesaRPPS"), criarTFrmTipoDespesaRPPS}};
        for (const auto &[nome, fabrica] : principais)
            registrar(QStringLiteral("janela principal ") + nome, [fabrica](QWidget *pai) {
                std::unique_ptr<QDialog> d(fabrica(pai));
                d->exec();
            });

        // Every form of the manual-entry menu, the debt imports (09.03, 09.04) among them.
        const auto forms = formsManuais();
        for (auto it = forms.cbegin(); it != forms.cend(); ++it) {
            const auto fabrica = it.value();
            registrar(QStringLiteral("menu ") + it.key(), [fabrica](QWidget *pai) {
                std::unique_ptr<QDialog> d(fabrica(pai));
                d->exec();
            });
        }
    }

    // The procurements' picker at that size shows its one editable column, "Data Geração", without scrolling.
    void licitacoesMostramDataGeracao()
    {
        TFrmLicitTemp d(QStringLiteral("0001 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"), m_pai.get());
        d.show();
        QTest::qWait(100);
        GradeDados *g = d.DBGrid1;
        const int coluna = g->modelo()->colunaDoCampo(QStringLiteral("DTENVIO_TCE"));
        QVERIFY(coluna >= 0);
        QCOMPARE(g->modelo()->headerData(coluna, Qt::Horizontal).toString(), QStringLiteral("Data Geração"));
        QVERIFY2(g->horizontalScrollBar()->maximum() == 0 ||
                     g->viewport()->rect().contains(g->visualRect(g->modelo()->index(0, coluna))),
                 qPrintable(QStringLiteral("coluna em %1 de %2 numa grade de %3")
                                .arg(g->columnViewportPosition(coluna))
                                .arg(g->columnWidth(coluna))
                                .arg(g->viewport()->width())));
        const QRect celula = g->visualRect(g->modelo()->index(0, coluna));
        QVERIFY2(celula.left() >= 0 && celula.right() < g->viewport()->width(),
                 qPrintable(QStringLiteral("coluna em %1 de %2 numa grade de %3")
                                .arg(celula.left())
                                .arg(celula.width())
                                .arg(g->viewport()->width())));
        d.close();
    }

    void cleanupTestCase()
    {
        m_pai.reset();
        m_amb.liberar();
    }

    void janelaCabe_data()
    {
        QTest::addColumn<QString>("janela");
        for (auto it = m_janelas.cbegin(); it != m_janelas.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void janelaCabe()
    {
        QFETCH(QString, janela);
        m_faltas.clear();
        m_aberta.clear();
        m_visivel = 0;
        recomecar(Fase::Abrindo);
        m_amb.mensagens();
        m_relogio.start();
        try {
            m_janelas.value(janela)(m_pai.get());
        } catch (const ErroAplicacao &e) {
            m_relogio.stop();
            QFAIL(qPrintable(janela + QStringLiteral(": erro ao abrir: ") + e.mensagem()));
        }
        m_relogio.stop();
        const QString nome =
            m_aberta.isEmpty() ? janela : janela + QStringLiteral(" (") + m_aberta + QLatin1Char(')');
        QVERIFY2(m_faltas.isEmpty(),
                 qPrintable(nome + QStringLiteral(": ") + m_faltas.join(QStringLiteral("; "))));
        QVERIFY2(!m_aberta.isEmpty(), qPrintable(janela + QStringLiteral(": nenhuma janela abriu")));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // Without frame margins the offscreen platform tells nothing of the window's frame, as a desktop that
    // has not drawn it yet: AjusteTela then allows for the common title bar and borders.
    QTemporaryFile config;
    if (!config.open())
        return 1;
    config.write(R"({"windowFrameMargins": false,
                     "screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024, "height": 768,
                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    QApplication app(argc, argv);
    TstTelasJanelas t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_telasjanelas.moc"
