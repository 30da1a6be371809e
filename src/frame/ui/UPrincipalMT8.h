#pragma once

#include "InicioSistema.h"

#include <QHash>
#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <QUrl>

#include <functional>

class BarraGrupos;
class FormEdicao;
class GrupoBarra;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QSessionManager;
class QTimer;
class QToolButton;
class TrabalhoEmAndamento;

// The main window: a multiple-document frame whose group bar opens every work area of the program. When
// it is first shown it runs the start-up checks (InicioSistema); a failed check closes it.
//
// Work areas open as maximised children of the work area, one at a time; configuration screens open as
// modal dialogs that the window creates and frees.
//
// While the user's work runs (TrabalhoEmAndamento: a load, the LRF files, a spreadsheet import), a button of
// the bar that would open a screen or another program, or print the log that the load is writing, is refused
// with the work's notice (clicarBotao, the one place for every button): a modal screen would run inside the
// work and hold it still until closed, and what it saved would land between two files of one load. The
// buttons that open a work area in its place ask the work's question when they close it, below; the web page
// goes to the browser and touches nothing.
//
// A work area is closed only when its close was accepted (its close box, its own "Fechar", the end of the
// program; not a close it refused, and never because it was hidden or minimised: a minimised work area
// stays open, with its edit and its running load, and "Sair" or another work area close it with its usual
// question, shown again first; the desktop session's save request asks that question without closing it,
// atenderPedidoDaSessao). A close that would stop the user's work running in
// the work area (TrabalhoEmAndamento: a load, the LRF files) asks first, in one place for every such close
// (the filter below, which the close of the work area's frame and form passes through): the work area shown
// again, "Não" the default, which refuses the close; "Sim" hands it on and the work stops as its own
// "Cancelar" stops it. A stop from outside (a stop signal, the session's end) asks nothing. A closed work
// area is only hidden, and freed once none of its code is on the stack: not while a modal window, a message
// box or any other event loop runs above it (the code that opened that window goes on when the window's loop
// returns), nor while a screen's code runs events itself (Aplicacao::processarEventos: a load, the LRF files,
// a spreadsheet import). A work area that must close while something runs above it (the window's close box,
// another work area opened) has the modal windows above it closed as
// cancelled first, and is closed, with its usual question, once their loops have returned. The screens
// themselves live in the libraries above this one, so the program registers a factory for each (by the form's
// class name) before showing the window; a button whose screen is not registered stays in place, disabled.
class TFrmPrincipalMT8 : public QMainWindow, public JanelaInicio
{
    Q_OBJECT

  public:
    // Address of the court's portal page ("Site Aplic PUG").
    static const QString ENDERECO_PORTAL_TCE;
    // Key of [VORN] in the suite INI with the address of the supplier's site (logo and labels under the
    // group bar), and the neutral address used when it is not set.
    static const QString CHAVE_SITE_FORNECEDOR;
    static const QString SITE_FORNECEDOR_PADRAO;
    // The smallest screen the main window and its work areas are laid out for.
    static constexpr QSize TAMANHO_MINIMO_TELA{1024, 600};

    // The data module (DM) must exist.
    explicit TFrmPrincipalMT8(QWidget *parent = nullptr);
    ~TFrmPrincipalMT8() override;

    // The reference folder; see VerSeTemProgAplic in PastaReferencia.h.
    static QString VerSeTemProgAplic();

    using FabricaFilho = std::function<QWidget *()>;
    using FabricaModal = std::function<QDialog *(QWidget *pai)>;
    // Registers the screen of a form class: a work area (child) or a dialog (modal).
    void registrarFilho(const QString &classe, FabricaFilho fabrica);
    void registrarModal(const QString &classe, FabricaModal fabrica);
    // The print of the last generation log (it receives DM->CdsLog loaded from LOG_ERROS.XML).
    void registrarImpressaoLog(std::function<void()> imprimir);

    // How sibling programs are started and web pages opened (tests replace them). The launcher returns
    // false when the program could not be started; by default it starts the program detached, in the
    // program's folder, with the stop signals unblocked (iniciarProgramaDesligado).
    using Lancador = std::function<bool(const QString &programa, const QStringList &parametros)>;
    void definirLancador(Lancador lancador) { m_lancador = std::move(lancador); }
    void definirAbridorEndereco(std::function<bool(const QUrl &)> abrir)
    {
        m_abrirEndereco = std::move(abrir);
    }

    // The open work area, minimised or not (nullptr when none). A work area closed and not yet freed is not
    // open.
    QMdiSubWindow *filhoAtivo() const;
    // No modal window, message box or event loop runs above the open work area: it may be asked to close
    // now (and is freed once livreParaLiberar).
    bool livreParaFecharFilho() const;

    // The desktop session's request to save, as the session manager makes it (the program passes Qt's
    // session manager; tests their own). It comes alike for a plain save (a checkpoint) and before the end
    // of the session; only the end is followed by the request to quit (Aplicacao::event).
    class SessaoDesktop
    {
      public:
        virtual ~SessaoDesktop() = default;
        // Whether the program may show a window now (waits for the session manager's leave).
        virtual bool permiteInteracao() = 0;
        // Gives the leave to show windows back.
        virtual void liberar() = 0;
        // Asks the session manager not to end the session (a plain save is reported as failed).
        virtual void cancelar() = 0;
    };
    // The session's request closes nothing and cancels nothing: the work area, its edit and a modal window
    // above it stay as they are. With the session manager's leave to interact, each edit not saved on screen
    // (in the work area, shown again first when minimised, or in a dialog) is asked about with the question
    // its close asks; "Não" keeps the edit and asks the session manager not to end the session, "Sim" leaves
    // it for the end of the session, which then closes everything without asking again. The user's work
    // running (TrabalhoEmAndamento: a load or the LRF files in the work area, a spreadsheet import in its
    // dialog) is left to go on, and the end of the session is refused, when the session manager lets the
    // program interact: without it (xsm's style "None") nothing can be refused, and the session's end then
    // stops the work as a stop signal does.
    void atenderPedidoDaSessao(SessaoDesktop &sessao);
    QMdiArea *areaTrabalho() const { return m_mdi; }
    BarraGrupos *barraGrupos() const { return m_barra; }
    const InicioSistema &inicio() const { return m_inicio; }
    // True once the start-up asked for the window to close.
    bool fechamentoSolicitado() const { return m_fechamentoSolicitado; }

    // JanelaInicio
    void definirTitulo(const QString &titulo) override;
    void definirExercicio(const QString &texto) override;
    void definirNomeCliente(const QString &texto) override;
    void fecharGrupos() override;
    void fecharJanelaPrincipal() override;
    void abrirConfiguracaoGeral() override;

  public slots:
    void BtnGerarClick();
    void BtnVisualizaErrosClick();
    void AdvSmoothButton2Click();
    void BtnLRFCidadaoClick();
    void BtnDiarioClick();
    void BtnEntidadeClick();
    void BtnTipoOrgaoClick();
    void BtnVisualizaClick();
    void BtnLancManualClick();
    void BtnReceitasClick();
    void BtnGeraisClick();
    void BtnDotacaoClick();
    void AdvSmoothButton1Click();
    void BtnCadastroGeralClick();
    void BtnCadMaterialClick();
    void BtnCatecRestosClick();
    void btnTipoDespesaRPPSClick();
    void BtnAnexosClick();
    void AdvSmoothButton4Click();
    void SpeedButton1Click();

  protected:
    void showEvent(QShowEvent *event) override;
    // Closing the window (its close box, Alt+F4) ends the program as "Sair" does: the open work area is
    // closed first, with its own question about an edit not saved or the question about its work running;
    // when it stays open, so does the program.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    // What a button of the bar may do while the user's work runs (a load, the LRF files, an import).
    enum class DuranteTrabalho {
        // Reaches nothing the work reads and holds nothing still (a web page in the browser).
        Livre,
        // Opens a work area in place of the work's: the close of the work's area asks first.
        TrocaArea,
        // Refused with the work's notice: a screen (modal, it would hold the work still until closed, and
        // what it saves would land between two files of one load), a program of the suite over the same
        // database, the print of the log that the running load is writing.
        Recusado,
    };
    struct BotaoGrupo {
        QPushButton *botao;
        // Form classes the button needs (any of them enables it); empty: always enabled.
        QStringList classes;
        DuranteTrabalho duranteTrabalho;
    };

    void FormCreate();
    void montarTopo();
    void montarLateral();
    void montarBarraStatus();
    void adicionarBotao(GrupoBarra *grupo, const QString &nome, const QString &legenda,
                        void (TFrmPrincipalMT8::*slot)(), const QStringList &classes,
                        DuranteTrabalho duranteTrabalho);
    // A click of a button of the bar: refused while the user's work runs when the button may not reach into
    // it (the one place where the bar meets the work), otherwise its handler.
    void clicarBotao(const QPushButton *botao, void (TFrmPrincipalMT8::*slot)());
    void atualizarBotoes();
    void atualizarRelogio();

    // A work area: the open one is closed and freed first; with comAguarde the wait notice is shown while
    // the form is built.
    void abrirFilho(const QString &classe, bool comAguarde = false);
    void abrirModal(const QString &classe);
    // Closes the open work area (shown again first when minimised) and frees it; false when it stays open
    // (the user keeps an edit or the work running, a load stopping after its file). Called when
    // livreParaFecharFilho(): what closed is freed at once when livreParaLiberar(), otherwise later.
    bool fecharFilhoAtivo();
    // Runs acao once nothing runs above the work area: at once when nothing does; otherwise the modal
    // windows above it are closed as cancelled, and acao runs when their loops have returned.
    void quandoLivre(std::function<void()> acao);
    void verificarLivre();
    // A work area closed (the close of its frame or of its form accepted) and not yet freed.
    static bool fechado(const QMdiSubWindow *filho);
    // The work area whose frame or form objeto is (nullptr when none).
    QMdiSubWindow *filhoDe(const QObject *objeto) const;
    // No code of a work area is on the stack: nothing runs above it (livreParaFecharFilho) and no screen's
    // code is running events itself (Aplicacao::processarEventos).
    bool livreParaLiberar() const;
    // Frees the closed work areas, now if livreParaLiberar(), otherwise as soon as it is.
    void liberarFechados();
    // Hides the frame of a work area whose form closed itself and frees what closed, from the window's queue.
    void agendarLiberacao();
    // The desktop's log-out (see atenderPedidoDaSessao).
    void salvarSessao(QSessionManager &sessao);
    // The edit screens on screen holding a row being edited (FormEdicao in its edit state): those of the
    // dialogs on screen, then the open work area's, minimised or not.
    QList<FormEdicao *> edicoesNaoSalvas() const;
    // The user's work running in the open work area or in a dialog on screen; nullptr when none runs.
    const TrabalhoEmAndamento *trabalhoEmCurso() const;
    // Whether a close of the work area may stop the work running in it: true when none runs, for a stop
    // from outside, for the form's close that its frame's close hands on, and when the user answers "Sim"
    // to the work's question (the work area shown again first).
    bool interrupcaoConfirmada(QMdiSubWindow *filho);
    // A sibling program of the program's folder, found without regard to case.
    void executarModulo(const QString &arquivo, const QStringList &parametros);
    void abrirEndereco(const QUrl &endereco);

    InicioSistema m_inicio;
    bool m_mostrada = false;
    bool m_emInicio = false;
    bool m_fechamentoSolicitado = false;

    QMdiArea *m_mdi = nullptr;
    BarraGrupos *m_barra = nullptr;
    QLabel *m_exerc = nullptr;
    QLabel *m_data = nullptr;
    QLabel *m_hora = nullptr;
    QLabel *m_vrs = nullptr;
    QLabel *m_nomeCliente = nullptr;
    QList<BotaoGrupo> m_botoes;

    // The event loop level at which the work area's own events run (that of the main loop when it opened).
    int m_nivelFilho = 0;
    // What waits for nothing to run above the work area, and the timer that checks it.
    QList<std::function<void()>> m_aoFicarLivre;
    QTimer *m_esperaLivre = nullptr;
    bool m_liberacaoPendente = false;
    bool m_fechamentoAgendado = false;
    // The forms and frames whose close event the filter is handing on to them.
    QList<const QObject *> m_reenviandoFechamento;

    QHash<QString, FabricaFilho> m_filhos;
    QHash<QString, FabricaModal> m_modais;
    std::function<void()> m_imprimirLog;
    Lancador m_lancador;
    std::function<bool(const QUrl &)> m_abrirEndereco;
};

// The main window while it exists.
extern TFrmPrincipalMT8 *FrmPrincipalMT8;
