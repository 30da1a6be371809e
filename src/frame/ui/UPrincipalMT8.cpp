#include "UPrincipalMT8.h"

#include "AberturaDesktop.h"
#include "AguardeVista.h"
#include "Aplicacao.h"
#include "AppException.h"
#include "BarraGrupos.h"
#include "BaseDados.h"
#include "CaminhoDB.h"
#include "Encerramento.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "LetreiroRolante.h"
#include "Noticias.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PainelStatus.h"
#include "PastaReferencia.h"
#include "ProgramaDesligado.h"
#include "SistemaArquivos.h"
#include "TituloSombra.h"
#include "TrabalhoEmAndamento.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

TFrmPrincipalMT8 *FrmPrincipalMT8 = nullptr;

const QString TFrmPrincipalMT8::ENDERECO_PORTAL_TCE = QStringLiteral("https://www.tce.mt.gov.br/");
const QString TFrmPrincipalMT8::CHAVE_SITE_FORNECEDOR = QStringLiteral("SITE_FORNECEDOR");
const QString TFrmPrincipalMT8::SITE_FORNECEDOR_PADRAO = QStringLiteral("https://www.example.org/");

namespace
{

using TitulosMensagem::ATENCAO;
// Buttons that need something other than a form: the log print and the exercise's LRF choice.
const QString REQUER_IMPRESSAO_LOG = QStringLiteral("#ImpressaoLog");
const QString REQUER_LRF = QStringLiteral("#LRF");
constexpr int ULTIMO_ANO_LRF_ANTIGO = 2012;
constexpr int ESPERA_LIVRE_MS = 20;
// The property of a work area's frame whose close (its own or its form's) was accepted.
const char *const FECHAMENTO_ACEITO = "fechamentoAceito";

// The level of event loops running in the calling thread (the main loop is 1).
int nivelLaco()
{
    return QThread::currentThread()->loopLevel();
}

// Qt's session manager behind the program's own view of the request.
class SessaoQt : public TFrmPrincipalMT8::SessaoDesktop
{
  public:
    explicit SessaoQt(QSessionManager &sessao) : m_sessao(sessao) {}
    bool permiteInteracao() override { return m_sessao.allowsInteraction(); }
    void liberar() override { m_sessao.release(); }
    void cancelar() override { m_sessao.cancel(); }

  private:
    QSessionManager &m_sessao;
};

// A plain message with the program's title, as the short message routine shows it.
void mensagemSimples(const QString &texto)
{
    notificador().mensagem(texto, TipoMensagem::Personalizada);
}

void aviso(const QString &texto)
{
    notificador().mensagem(texto, TipoMensagem::Aviso, ATENCAO);
}

} // namespace

TFrmPrincipalMT8::TFrmPrincipalMT8(QWidget *parent) : QMainWindow(parent), m_inicio(*DM, *this)
{
    FrmPrincipalMT8 = this;
    setObjectName(QStringLiteral("FrmPrincipalMT8"));
    setWindowTitle(QStringLiteral("TCE/MT (2017)"));
    setWindowIcon(Aplicacao::iconePrograma());
    // Restored from maximised, the window keeps a size a person can work in (the smallest screen the
    // program is laid out for, or the screen when it is smaller).
    QSize normal(TAMANHO_MINIMO_TELA);
    if (const QScreen *tela = screen())
        normal = normal.boundedTo(tela->availableGeometry().size());
    resize(normal);
    setWindowState(windowState() | Qt::WindowMaximized);

    // Detached, in the program's folder, with the stop signals this program blocks unblocked for it.
    m_lancador = [](const QString &programa, const QStringList &parametros) {
        return iniciarProgramaDesligado(programa, parametros, QFileInfo(programa).absolutePath());
    };
    m_abrirEndereco = [](const QUrl &endereco) { return abrirNoDesktop(endereco); };

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    montarTopo();
    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(0, 0, 0, 0);
    meio->setSpacing(0);
    layout->addLayout(meio, 1);

    auto *lateral = new QWidget(central);
    lateral->setObjectName(QStringLiteral("PainelLateral"));
    lateral->setFixedWidth(230);
    meio->addWidget(lateral);

    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("AreaTrabalho"));
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    // A work area larger than the room left for it scrolls instead of being cut.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    meio->addWidget(m_mdi, 1);

    // While something runs above the work area, what waits for it is checked again a little later.
    m_esperaLivre = new QTimer(this);
    m_esperaLivre->setInterval(ESPERA_LIVRE_MS);
    connect(m_esperaLivre, &QTimer::timeout, this, &TFrmPrincipalMT8::verificarLivre);

    montarLateral();
    montarBarraStatus();
    registrarFilho(QStringLiteral("TFrmNoticias"), [] { return new TFrmNoticias; });
    FormCreate();
    atualizarBotoes();
#if QT_CONFIG(sessionmanager)
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &TFrmPrincipalMT8::salvarSessao,
            Qt::DirectConnection);
#endif
}

TFrmPrincipalMT8::~TFrmPrincipalMT8()
{
    // Work areas go first: they may still use the data module.
    for (QMdiSubWindow *s : m_mdi->subWindowList())
        delete s;
    if (FrmPrincipalMT8 == this)
        FrmPrincipalMT8 = nullptr;
}

QString TFrmPrincipalMT8::VerSeTemProgAplic()
{
    return ::VerSeTemProgAplic();
}

void TFrmPrincipalMT8::FormCreate()
{
    // The short date format "dd/mm/yyyy" is the one the helper routines always use; nothing to set here.
    m_vrs->setText(QStringLiteral("Vrs: ") + GetBuildInfo());
    DM->AbreDesenv = modoDesenvolvedor(QCoreApplication::arguments());
}

void TFrmPrincipalMT8::montarTopo()
{
    auto *topo = new QWidget(centralWidget());
    topo->setObjectName(QStringLiteral("PainelTopo"));
    topo->setAutoFillBackground(true);
    QPalette paleta = topo->palette();
    paleta.setColor(QPalette::Window, QColor(0, 51, 102));
    topo->setPalette(paleta);
    auto *layout = new QHBoxLayout(topo);
    layout->setContentsMargins(12, 4, 12, 4);

    auto *titulo = new TituloSombra(QStringLiteral("- 2017"), topo);
    titulo->setObjectName(QStringLiteral("TituloTopo"));
    layout->addWidget(titulo);
    layout->addStretch(1);

    auto *sair = new QToolButton(topo);
    sair->setObjectName(QStringLiteral("SpeedButton1"));
    sair->setText(QStringLiteral("Sair"));
    sair->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sair->setMinimumSize(80, 40);
    connect(sair, &QToolButton::clicked, this, &TFrmPrincipalMT8::SpeedButton1Click);
    layout->addWidget(sair);

    static_cast<QVBoxLayout *>(centralWidget()->layout())->addWidget(topo);
}

void TFrmPrincipalMT8::montarLateral()
{
    auto *lateral = centralWidget()->findChild<QWidget *>(QStringLiteral("PainelLateral"));
    auto *layout = new QVBoxLayout(lateral);
    layout->setContentsMargins(4, 4, 4, 4);

    // An open group taller than the window scrolls; it never makes the window grow.
    auto *rolagem = new QScrollArea(lateral);
    rolagem->setObjectName(QStringLiteral("RolagemGrupos"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_barra = new BarraGrupos(rolagem);
    m_barra->setObjectName(QStringLiteral("RzGroupBar1"));
    rolagem->setWidget(m_barra);
    layout->addWidget(rolagem, 1);

    using J = TFrmPrincipalMT8;
    using D = DuranteTrabalho;
    GrupoBarra *geracao = m_barra->adicionarGrupo(QStringLiteral("RzGroup1"), QStringLiteral("Geração"));
    adicionarBotao(geracao, "BtnGerar", " Gera XML", &J::BtnGerarClick, {"TFrmAplic2017"}, D::TrocaArea);
    adicionarBotao(geracao, "BtnVisualizaErros", " Visualizar Erros e Advertências",
                   &J::BtnVisualizaErrosClick, {REQUER_IMPRESSAO_LOG}, D::Recusado);
    adicionarBotao(geracao, "AdvSmoothButton2", "Site Aplic PUG", &J::AdvSmoothButton2Click, {}, D::Livre);
    // A work area from 2013 on, the sibling program before (atualizarBotoes).
    adicionarBotao(geracao, "BtnLRFCidadao", " LRF Cidadão", &J::BtnLRFCidadaoClick, {REQUER_LRF},
                   D::TrocaArea);
    adicionarBotao(geracao, "BtnDiario", " Diario Razão", &J::BtnDiarioClick, {}, D::Recusado);

    GrupoBarra *config = m_barra->adicionarGrupo(QStringLiteral("RzGroup2"), QStringLiteral("Configurações"));
    adicionarBotao(config, "BtnEntidade", " Entidades", &J::BtnEntidadeClick, {"TFrmEntidade"}, D::TrocaArea);
    // Both read the reference folder first, which may rewrite PARAM_TCEMT_PCASP.XML and clear the folder.
    adicionarBotao(config, "BtnTipoOrgao", " Tipo de Orgão", &J::BtnTipoOrgaoClick, {"TFrmTipoOrgao"},
                   D::Recusado);
    adicionarBotao(config, "BtnVisualiza", "Arquivos Padrão APLIC", &J::BtnVisualizaClick, {"TFrmVisualiza"},
                   D::Recusado);
    adicionarBotao(config, "BtnLancManual", " Lançto. Manual", &J::BtnLancManualClick, {"TFrmListaManual"},
                   D::TrocaArea);
    adicionarBotao(config, "BtnReceitas", " Receitas", &J::BtnReceitasClick, {"TFrmConfigReceita"},
                   D::Recusado);
    adicionarBotao(config, "BtnGerais", " Config. Gerais", &J::BtnGeraisClick, {"TFrmGeral"}, D::Recusado);
    adicionarBotao(config, "BtnDotacao", "Dotações", &J::BtnDotacaoClick, {"TFrmDotacao"}, D::Recusado);
    adicionarBotao(config, "AdvSmoothButton1", "Importar XLS", &J::AdvSmoothButton1Click, {"TfrmImportaXLS"},
                   D::Recusado);
    adicionarBotao(config, "BtnCadastroGeral", "Cad. Geral", &J::BtnCadastroGeralClick, {"TFrmCadastroGeral"},
                   D::Recusado);
    adicionarBotao(config, "BtnCadMaterial", "Materiais", &J::BtnCadMaterialClick, {"TFrmCadastroMaterial"},
                   D::Recusado);
    adicionarBotao(config, "BtnCatecRestos", "Categ. Restos a Pagar", &J::BtnCatecRestosClick,
                   {"TFrmCatecRestos"}, D::Recusado);
    adicionarBotao(config, "btnTipoDespesaRPPS", "Tipo RPPS", &J::btnTipoDespesaRPPSClick,
                   {"TFrmTipoDespesaRPPS"}, D::Recusado);

    GrupoBarra *anexos = m_barra->adicionarGrupo(QStringLiteral("RzGroup3"), QStringLiteral("Anexos"));
    adicionarBotao(anexos, "BtnAnexos", " Anexos", &J::BtnAnexosClick, {"TFrmAnexos"}, D::TrocaArea);
    adicionarBotao(anexos, "AdvSmoothButton4", " Ultimas Alterações", &J::AdvSmoothButton4Click,
                   {"TFrmNoticias"}, D::TrocaArea);
    // The release notes are not offered in this version.
    QPushButton *noticias = m_botoes.last().botao;
    noticias->setToolTip(QStringLiteral("Não disponivel nesta versão. Aguarde!"));
    noticias->setVisible(false);

    // The supplier's logo and two labels: a click opens the supplier's site.
    auto *logo = new QLabel(QStringLiteral("VORN 8"), lateral);
    logo->setObjectName(QStringLiteral("ImgLogo"));
    logo->setAlignment(Qt::AlignCenter);
    QFont fonte = logo->font();
    fonte.setPointSize(20);
    fonte.setBold(true);
    logo->setFont(fonte);
    auto *rotulo1 = new QLabel(QStringLiteral("Sistema de Contabilidade Pública"), lateral);
    rotulo1->setObjectName(QStringLiteral("LblFornecedor1"));
    auto *rotulo2 = new QLabel(QStringLiteral("Visite o site do fornecedor"), lateral);
    rotulo2->setObjectName(QStringLiteral("LblFornecedor2"));
    for (QLabel *l : {logo, rotulo1, rotulo2}) {
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        layout->addWidget(l);
    }
}

void TFrmPrincipalMT8::adicionarBotao(GrupoBarra *grupo, const QString &nome, const QString &legenda,
                                      void (TFrmPrincipalMT8::*slot)(), const QStringList &classes,
                                      DuranteTrabalho duranteTrabalho)
{
    QPushButton *botao = grupo->adicionarBotao(nome, legenda);
    connect(botao, &QPushButton::clicked, this, [this, botao, slot] { clicarBotao(botao, slot); });
    m_botoes.append({botao, classes, duranteTrabalho});
}

void TFrmPrincipalMT8::clicarBotao(const QPushButton *botao, void (TFrmPrincipalMT8::*slot)())
{
    // The work runs on the window's thread, and the click reaches here from inside it (the work lets the
    // window's events run between its steps): what the button opens would run inside the work.
    if (const TrabalhoEmAndamento *trabalho = trabalhoEmCurso()) {
        const auto b = std::find_if(m_botoes.cbegin(), m_botoes.cend(),
                                    [botao](const BotaoGrupo &g) { return g.botao == botao; });
        if (b != m_botoes.cend() && b->duranteTrabalho == DuranteTrabalho::Recusado) {
            recusarDuranteTrabalho(*trabalho);
            return;
        }
    }
    (this->*slot)();
}

void TFrmPrincipalMT8::montarBarraStatus()
{
    QStatusBar *barra = statusBar();
    barra->setObjectName(QStringLiteral("StsMain"));
    barra->setSizeGripEnabled(false);

    // Each pane keeps a few characters when the window is narrow and cuts the rest of its text.
    const auto painel = [barra](const QString &nome, int esticar = 0, int minimo = 6) {
        auto *l = new PainelStatus(minimo, barra);
        l->setObjectName(nome);
        l->setFrameShape(QFrame::StyledPanel);
        l->setContentsMargins(4, 0, 4, 0);
        barra->addWidget(l, esticar);
        return l;
    };

    auto *letreiro =
        new LetreiroRolante(QStringLiteral("Tribunal de Contas do Estado do Mato Grosso"), barra);
    letreiro->setObjectName(QStringLiteral("Letreiro"));
    letreiro->setFrameShape(QFrame::StyledPanel);
    barra->addWidget(letreiro);
    m_exerc = painel(QStringLiteral("Exerc"));
    m_exerc->setText(QStringLiteral("Ex: "));
    m_data = painel(QStringLiteral("Data"));
    m_hora = painel(QStringLiteral("Hora"));
    m_vrs = painel(QStringLiteral("Vrs"));
    m_nomeCliente = painel(QStringLiteral("NomeCliente"), 1, 10);
    QLabel *fixo = painel(QStringLiteral("TextoFixo"));
    fixo->setText(QStringLiteral("VORN 8.0"));

    auto *relogio = new QTimer(this);
    relogio->setObjectName(QStringLiteral("Relogio"));
    connect(relogio, &QTimer::timeout, this, &TFrmPrincipalMT8::atualizarRelogio);
    relogio->start(1000);
    atualizarRelogio();
}

void TFrmPrincipalMT8::atualizarRelogio()
{
    const QDateTime agora = QDateTime::currentDateTime();
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    m_data->setText(brasil.toString(agora.date(), QLocale::LongFormat));
    m_hora->setText(agora.time().toString(QStringLiteral("H:mm:ss")));
}

void TFrmPrincipalMT8::registrarFilho(const QString &classe, FabricaFilho fabrica)
{
    m_filhos.insert(classe, std::move(fabrica));
    atualizarBotoes();
}

void TFrmPrincipalMT8::registrarModal(const QString &classe, FabricaModal fabrica)
{
    m_modais.insert(classe, std::move(fabrica));
    atualizarBotoes();
}

void TFrmPrincipalMT8::registrarImpressaoLog(std::function<void()> imprimir)
{
    m_imprimirLog = std::move(imprimir);
    atualizarBotoes();
}

void TFrmPrincipalMT8::atualizarBotoes()
{
    for (BotaoGrupo &b : m_botoes) {
        bool habilitado = b.classes.isEmpty();
        for (const QString &classe : b.classes) {
            if (classe == REQUER_IMPRESSAO_LOG) {
                habilitado = habilitado || bool(m_imprimirLog);
            } else if (classe == REQUER_LRF) {
                // Up to 2012 the LRF button starts the sibling program; later exercises need the form.
                bool ok = false;
                const int ano = AnoAtu.trimmed().toInt(&ok);
                habilitado = habilitado || (ok && ano <= ULTIMO_ANO_LRF_ANTIGO) ||
                             (ok && m_filhos.contains(QStringLiteral("TFrmLRF2017")));
                b.duranteTrabalho = ok && ano <= ULTIMO_ANO_LRF_ANTIGO ? DuranteTrabalho::Recusado
                                                                       : DuranteTrabalho::TrocaArea;
            } else {
                habilitado = habilitado || m_filhos.contains(classe) || m_modais.contains(classe);
            }
        }
        b.botao->setEnabled(habilitado);
    }
    // The release notes stay hidden and disabled.
    if (auto *noticias = findChild<QPushButton *>(QStringLiteral("AdvSmoothButton4")))
        noticias->setEnabled(false);
}

// ---- start-up -------------------------------------------------------------------------------------------

void TFrmPrincipalMT8::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    m_emInicio = true;
    try {
        m_inicio.FormShow();
    } catch (...) {
        tratarExcecaoNaoTratada(std::current_exception());
    }
    m_emInicio = false;
    atualizarBotoes();
    if (m_fechamentoSolicitado)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TFrmPrincipalMT8::definirTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
}

void TFrmPrincipalMT8::definirExercicio(const QString &texto)
{
    m_exerc->setText(texto);
}

void TFrmPrincipalMT8::definirNomeCliente(const QString &texto)
{
    m_nomeCliente->setText(texto);
}

void TFrmPrincipalMT8::fecharGrupos()
{
    m_barra->fecharTodos();
}

void TFrmPrincipalMT8::fecharJanelaPrincipal()
{
    // The start-up goes on after a failed check (its later messages included); the window closes once it
    // has returned.
    m_fechamentoSolicitado = true;
    if (!m_emInicio)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TFrmPrincipalMT8::abrirConfiguracaoGeral()
{
    if (m_modais.contains(QStringLiteral("TFrmGeral")))
        abrirModal(QStringLiteral("TFrmGeral"));
    else
        aviso(QStringLiteral("Não disponivel nesta versão. Aguarde!"));
}

// ---- work areas and dialogs ------------------------------------------------------------------------------

QMdiSubWindow *TFrmPrincipalMT8::filhoAtivo() const
{
    for (QMdiSubWindow *filho : m_mdi->subWindowList())
        if (!fechado(filho))
            return filho;
    return nullptr;
}

bool TFrmPrincipalMT8::fechado(const QMdiSubWindow *filho)
{
    // Only an accepted close (or a form gone): a minimised work area hides its form and stays open.
    return filho->property(FECHAMENTO_ACEITO).toBool() || !filho->widget();
}

QMdiSubWindow *TFrmPrincipalMT8::filhoDe(const QObject *objeto) const
{
    for (QMdiSubWindow *filho : m_mdi->subWindowList())
        if (filho == objeto || filho->widget() == objeto)
            return filho;
    return nullptr;
}

bool TFrmPrincipalMT8::livreParaFecharFilho() const
{
    return nivelLaco() <= m_nivelFilho && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget();
}

void TFrmPrincipalMT8::quandoLivre(std::function<void()> acao)
{
    if (livreParaFecharFilho()) {
        acao();
        return;
    }
    Aplicacao::fecharJanelasModais();
    m_aoFicarLivre.append(std::move(acao));
    m_esperaLivre->start();
}

void TFrmPrincipalMT8::verificarLivre()
{
    if (!m_aoFicarLivre.isEmpty()) {
        if (!livreParaFecharFilho()) {
            // What the work area opened after the window cancelled (a message once it returned) goes the
            // same way.
            Aplicacao::fecharJanelasModais();
            return;
        }
        const QList<std::function<void()>> acoes = std::exchange(m_aoFicarLivre, {});
        for (const std::function<void()> &acao : acoes)
            acao();
    }
    if (m_liberacaoPendente)
        liberarFechados(); // keeps the timer going while it must wait
    if (m_aoFicarLivre.isEmpty() && !m_liberacaoPendente)
        m_esperaLivre->stop();
}

bool TFrmPrincipalMT8::livreParaLiberar() const
{
    return livreParaFecharFilho() && Aplicacao::processamentosEmCurso() == 0;
}

void TFrmPrincipalMT8::liberarFechados()
{
    if (!livreParaLiberar()) {
        m_liberacaoPendente = true;
        m_esperaLivre->start();
        return;
    }
    m_liberacaoPendente = false;
    for (QMdiSubWindow *filho : m_mdi->subWindowList())
        if (fechado(filho))
            delete filho;
}

bool TFrmPrincipalMT8::fecharFilhoAtivo()
{
    if (QMdiSubWindow *filho = filhoAtivo()) {
        // A minimised work area is shown again first: its question is about what it shows, and one that
        // stays open (an edit kept, a generation running) stays in sight.
        if (filho->isMinimized() || filho->isShaded())
            filho->showMaximized();
        filho->close();
        // A work area may refuse to close (its work kept or stopping, an edit kept): it stays, and nothing
        // replaces it.
        if (!fechado(filho))
            return false;
    }
    liberarFechados();
    return true;
}

void TFrmPrincipalMT8::closeEvent(QCloseEvent *event)
{
    // Without this the window would go at once and take the open work area along without its question:
    // a row being edited (an entity's new district) would be lost. A work area that stays open (the user
    // keeps the edit or the load, a load stopping after its file) keeps the program open too. While something
    // runs above the work area, that is closed first and the window closes once it has returned.
    if (filhoAtivo() && !livreParaFecharFilho()) {
        event->ignore();
        quandoLivre([this] { close(); });
        return;
    }
    if (!fecharFilhoAtivo()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

const TrabalhoEmAndamento *TFrmPrincipalMT8::trabalhoEmCurso() const
{
    const auto ocupado = [](const QWidget *tela) -> const TrabalhoEmAndamento * {
        const auto *trabalho = dynamic_cast<const TrabalhoEmAndamento *>(tela);
        return trabalho && trabalho->trabalhoEmAndamento() ? trabalho : nullptr;
    };
    if (const QMdiSubWindow *filho = filhoAtivo())
        if (const TrabalhoEmAndamento *t = ocupado(filho->widget()))
            return t;
    // A dialog on screen (the spreadsheet import is modal, not a work area).
    for (const QWidget *janela : QApplication::topLevelWidgets())
        if (const TrabalhoEmAndamento *t = ocupado(janela))
            return t;
    return nullptr;
}

QList<FormEdicao *> TFrmPrincipalMT8::edicoesNaoSalvas() const
{
    QList<FormEdicao *> edicoes;
    // The edit screens whose window is tela's: a dialog that a screen opened is its own window, found on
    // its own when it is on screen.
    const auto juntar = [&edicoes](const QWidget *tela) {
        for (FormEdicao *e : tela->findChildren<FormEdicao *>()) {
            const QWidget *form = e->formulario();
            if (form && form->window() == tela->window() && e->estado() == FormEdicao::Estado::Edicao &&
                !edicoes.contains(e))
                edicoes.append(e);
        }
    };
    // The dialogs first: they are in front of the work area.
    for (const QWidget *janela : QApplication::topLevelWidgets())
        if (janela != this && janela->isVisible())
            juntar(janela);
    if (const QMdiSubWindow *filho = filhoAtivo())
        juntar(filho->widget());
    return edicoes;
}

void TFrmPrincipalMT8::atenderPedidoDaSessao(SessaoDesktop &sessao)
{
    // The user's work running, in the work area or in a dialog, goes on: the program cannot end now, and
    // says so (with the leave to interact, without which the session manager takes no refusal). Asked
    // before anything else. The user ends the session again once it is done.
    if (trabalhoEmCurso()) {
        if (sessao.permiteInteracao())
            sessao.cancelar();
        return;
    }
    // The same request comes for a plain save of the session (a checkpoint) and for its end, and only the end
    // is followed by the request to quit (Aplicacao::event), which closes the windows then. So nothing is
    // closed or cancelled here, a modal window above the work area included: an edit not saved is only asked
    // about, with the question its close asks, while the session manager lets the program ask. "Não" keeps
    // it and asks the session manager not to end the session; "Sim" leaves it as it is, to be discarded
    // without a second question if the session ends. Without the leave nothing can be asked, and the end of
    // the session discards the edit.
    QList<QPointer<FormEdicao>> edicoes;
    for (FormEdicao *e : edicoesNaoSalvas())
        edicoes.append(e);
    if (edicoes.isEmpty() || encerramentoSolicitado() || !sessao.permiteInteracao())
        return;
    bool manter = false;
    for (const QPointer<FormEdicao> &edicao : std::as_const(edicoes)) {
        // The questions run event loops: an edit may have ended meanwhile, and the program may have been
        // asked to end (a stop signal cancels the question), after which nothing is asked.
        if (!edicao || edicao->estado() != FormEdicao::Estado::Edicao || encerramentoSolicitado())
            continue;
        // The question is about what the work area shows: a minimised one comes back first.
        if (QMdiSubWindow *filho = filhoAtivo();
            filho && filho->isAncestorOf(edicao->formulario()) && (filho->isMinimized() || filho->isShaded()))
            filho->showMaximized();
        if (!edicao->confirmarDescarte()) {
            manter = !encerramentoSolicitado();
            break;
        }
    }
    sessao.liberar();
    if (manter)
        sessao.cancelar();
}

void TFrmPrincipalMT8::salvarSessao(QSessionManager &sessao)
{
#if QT_CONFIG(sessionmanager)
    SessaoQt s(sessao);
    atenderPedidoDaSessao(s);
#else
    Q_UNUSED(sessao);
#endif
}

void TFrmPrincipalMT8::abrirFilho(const QString &classe, bool comAguarde)
{
    const FabricaFilho fabrica = m_filhos.value(classe);
    if (!fabrica)
        return;
    if (filhoAtivo() && !livreParaFecharFilho()) {
        quandoLivre([this, classe, comAguarde] { abrirFilho(classe, comAguarde); });
        return;
    }
    if (!fecharFilhoAtivo())
        return;

    std::unique_ptr<TfrmAguardeVista> aguarde;
    if (comAguarde) {
        aguarde = std::make_unique<TfrmAguardeVista>();
        frmAguardeVista = aguarde.get();
        aguarde->show();
        aguarde->Img->repaint();
    }

    setUpdatesEnabled(false);
    const auto restaurar = qScopeGuard([this] { setUpdatesEnabled(true); });
    QWidget *form = fabrica();
    if (!form)
        return;
    // The window frees its work areas itself (liberarFechados), never while code of theirs runs.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    QMdiSubWindow *janela = m_mdi->addSubWindow(form);
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->setWindowIcon(windowIcon());
    m_nivelFilho = nivelLaco();
    // The close of the form (its own "Fechar") and of its frame (the close box, the window's own closes)
    // pass through the filter, which marks the work area closed when the close is accepted.
    form->installEventFilter(this);
    janela->installEventFilter(this);
    janela->showMaximized();
}

void TFrmPrincipalMT8::abrirModal(const QString &classe)
{
    const FabricaModal fabrica = m_modais.value(classe);
    if (!fabrica)
        return;
    const std::unique_ptr<QDialog> dialogo(fabrica(this));
    if (dialogo) {
        dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
        dialogo->exec();
    }
}

bool TFrmPrincipalMT8::eventFilter(QObject *objeto, QEvent *evento)
{
    // The close of a work area's form or frame. A filter sees the event before its target, so the event is
    // handed on here, through the other filters to the work area, and its answer read afterwards: a work
    // area is closed only when it accepted (hidden or minimised it stays open). What closed is freed later,
    // from the window's own queue: never inside the close itself.
    if (evento->type() == QEvent::Close && !m_reenviandoFechamento.contains(objeto)) {
        if (QMdiSubWindow *filho = filhoDe(objeto)) {
            const QPointer<QMdiSubWindow> vivo(filho);
            // A close that would stop the user's work asks first; refused, the work area stays as it is.
            if (!interrupcaoConfirmada(filho)) {
                evento->ignore();
                return true;
            }
            if (!vivo)
                return true;
            m_reenviandoFechamento.append(objeto);
            {
                const auto fim = qScopeGuard([this, objeto] { m_reenviandoFechamento.removeOne(objeto); });
                QCoreApplication::sendEvent(objeto, evento);
            }
            if (vivo && evento->isAccepted()) {
                vivo->setProperty(FECHAMENTO_ACEITO, true);
                agendarLiberacao();
            }
            return true;
        }
    }
    if (evento->type() == QEvent::MouseButtonRelease) {
        const QString nome = objeto->objectName();
        if (nome == QLatin1String("ImgLogo") || nome == QLatin1String("LblFornecedor1") ||
            nome == QLatin1String("LblFornecedor2")) {
            QString site = SITE_FORNECEDOR_PADRAO;
            try {
                site = lerIniVorn(CHAVE_SITE_FORNECEDOR, SITE_FORNECEDOR_PADRAO).trimmed();
                if (site.isEmpty())
                    site = SITE_FORNECEDOR_PADRAO;
            } catch (...) {
                site = SITE_FORNECEDOR_PADRAO;
            }
            abrirEndereco(QUrl(site));
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

bool TFrmPrincipalMT8::interrupcaoConfirmada(QMdiSubWindow *filho)
{
    const auto *trabalho = dynamic_cast<const TrabalhoEmAndamento *>(filho->widget());
    if (!trabalho || !trabalho->trabalhoEmAndamento())
        return true;
    // The form's close that its frame's close hands on was asked about once already.
    if (m_reenviandoFechamento.contains(filho) || m_reenviandoFechamento.contains(filho->widget()))
        return true;
    // The question is about what the work area shows: a minimised one comes back first.
    if (!encerramentoExterno() && !trabalho->perguntaAoInterromper().isEmpty() &&
        (filho->isMinimized() || filho->isShaded()))
        filho->showMaximized();
    return confirmarInterrupcao(*trabalho);
}

void TFrmPrincipalMT8::agendarLiberacao()
{
    if (m_fechamentoAgendado)
        return;
    m_fechamentoAgendado = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fechamentoAgendado = false;
            for (QMdiSubWindow *filho : m_mdi->subWindowList())
                if (fechado(filho) && !filho->isHidden())
                    filho->hide(); // the form closed itself: its frame goes from the screen with it
            liberarFechados();
        },
        Qt::QueuedConnection);
}

void TFrmPrincipalMT8::executarModulo(const QString &arquivo, const QStringList &parametros)
{
    using namespace SistemaArquivos;
    const QString pasta = pastaPrograma();
    const QString caminho = juntar(pasta, arquivo);
    if (!existeArquivo(caminho)) {
        aviso(QStringLiteral("Arquivo \"") + arquivo + QStringLiteral("\" não encontrado na pasta \"") +
              pasta + QStringLiteral("\" !!!"));
        return;
    }
    const QString real = caminhoReal(caminho);
    if (!m_lancador(real, parametros))
        notificador().mensagem(QStringLiteral("Não foi possível executar o arquivo \"") + real +
                                   QStringLiteral("\"."),
                               TipoMensagem::Erro, ATENCAO);
}

void TFrmPrincipalMT8::abrirEndereco(const QUrl &endereco)
{
    if (!m_abrirEndereco(endereco))
        notificador().mensagem(
            QStringLiteral("Não foi possível abrir o endereço \"") + endereco.toString() +
                QStringLiteral("\" no navegador.\rVerifique se há um navegador instalado."),
            TipoMensagem::Aviso, ATENCAO);
}

// ---- buttons ----------------------------------------------------------------------------------------------

void TFrmPrincipalMT8::BtnGerarClick()
{
    abrirFilho(QStringLiteral("TFrmAplic2017"));
}

void TFrmPrincipalMT8::BtnVisualizaErrosClick()
{
    const QString arquivo =
        SistemaArquivos::juntar(SistemaArquivos::pastaPrograma(), QStringLiteral("LOG_ERROS.XML"));
    if (!SistemaArquivos::existeArquivo(arquivo)) {
        mensagemSimples(QStringLiteral("Não há registros para Imprimir!!!"));
        return;
    }
    DM->CdsLog = lerPacote(SistemaArquivos::caminhoReal(arquivo));
    DM->CdsLog.nome = QStringLiteral("CdsLog");
    if (!DM->CdsLog.vazia() && m_imprimirLog)
        m_imprimirLog();
    else
        mensagemSimples(QStringLiteral("Não há registros para Imprimir!!!"));
}

void TFrmPrincipalMT8::AdvSmoothButton2Click()
{
    abrirEndereco(QUrl(ENDERECO_PORTAL_TCE));
}

void TFrmPrincipalMT8::BtnLRFCidadaoClick()
{
    if (anoExercicio() > ULTIMO_ANO_LRF_ANTIGO)
        abrirFilho(QStringLiteral("TFrmLRF2017"));
    else
        executarModulo(QStringLiteral("CIVICO_LRF_MT.EXE"), {}); // started without parameters
}

void TFrmPrincipalMT8::BtnDiarioClick()
{
    executarModulo(QStringLiteral("JORNAL_PCASP.EXE"), {QStringLiteral("ok"), QStringLiteral("design")});
}

void TFrmPrincipalMT8::BtnEntidadeClick()
{
    abrirFilho(QStringLiteral("TFrmEntidade"), true);
}

void TFrmPrincipalMT8::BtnTipoOrgaoClick()
{
    const QString pasta = VerSeTemProgAplic();
    if (Empty(pasta))
        return;
    if (SistemaArquivos::existeArquivo(SistemaArquivos::juntar(pasta, QStringLiteral("TIPO_ORGAO.XML"))))
        abrirModal(QStringLiteral("TFrmTipoOrgao"));
    else
        aviso(QStringLiteral("Tabela Interna \"TIPO_ORGAO\" pertencente ao Aplic não Econtrada!!!"));
}

void TFrmPrincipalMT8::BtnVisualizaClick()
{
    abrirModal(QStringLiteral("TFrmVisualiza"));
}

void TFrmPrincipalMT8::BtnLancManualClick()
{
    abrirFilho(QStringLiteral("TFrmListaManual"));
}

void TFrmPrincipalMT8::BtnReceitasClick()
{
    if (!Empty(VerSeTemProgAplic()))
        abrirModal(QStringLiteral("TFrmConfigReceita"));
}

void TFrmPrincipalMT8::BtnGeraisClick()
{
    abrirModal(QStringLiteral("TFrmGeral"));
}

void TFrmPrincipalMT8::BtnDotacaoClick()
{
    abrirModal(QStringLiteral("TFrmDotacao"));
}

void TFrmPrincipalMT8::AdvSmoothButton1Click()
{
    abrirModal(QStringLiteral("TfrmImportaXLS"));
}

void TFrmPrincipalMT8::BtnCadastroGeralClick()
{
    abrirModal(QStringLiteral("TFrmCadastroGeral"));
}

void TFrmPrincipalMT8::BtnCadMaterialClick()
{
    abrirModal(QStringLiteral("TFrmCadastroMaterial"));
}

void TFrmPrincipalMT8::BtnCatecRestosClick()
{
    abrirModal(QStringLiteral("TFrmCatecRestos"));
}

void TFrmPrincipalMT8::btnTipoDespesaRPPSClick()
{
    abrirModal(QStringLiteral("TFrmTipoDespesaRPPS"));
}

void TFrmPrincipalMT8::BtnAnexosClick()
{
    abrirFilho(QStringLiteral("TFrmAnexos"), true);
}

void TFrmPrincipalMT8::AdvSmoothButton4Click()
{
    abrirFilho(QStringLiteral("TFrmNoticias"));
}

void TFrmPrincipalMT8::SpeedButton1Click()
{
    if (filhoAtivo()) {
        quandoLivre([this] { fecharFilhoAtivo(); });
        return;
    }
    const Botao resposta =
        notificador().pergunta(QStringLiteral("Deseja Finalizar o Módulo TCE/MT?"), TipoMensagem::Confirmacao,
                               {Botao::Sim, Botao::Nao}, ATENCAO, {}, Botao::Nao);
    if (resposta == Botao::Sim)
        solicitarEncerramento();
}
