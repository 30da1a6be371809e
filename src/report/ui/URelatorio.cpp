/*
 * Modal screen that lists the stored variants of one report, previews a design and runs the
 * store's actions on the selected row. Rows carry the variant's key, which selecionado looks up in
 * m_variantes, the copy of the list that preencherLista last read. The design on show lives in
 * m_relatorio.descricao: selecionou writes the selected variant into it, the preview paints it,
 * and the caller finds it there after closing. m_original is only read, as the source for new
 * variants and for going back. Actions that change the store run inside tentar and then reload the
 * list, usually by the key of the row to select.
 */
#include "URelatorio.h"

#include "AberturaDesktop.h"
#include "AppException.h"
#include "DialogoLocal.h"
#include "ErroAplicacao.h"
#include "Notificador.h"
#include "Relatorio.h"
#include "SistemaArquivos.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace
{

const QString VALIDACAO = QStringLiteral("Validação");
const QString NOME_INVALIDO = QStringLiteral("Nome de Relatório Inválido");
const QString SELECIONE = QStringLiteral("Selecione um Relatório");
const QString COPIAR = QStringLiteral("Se Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\"");
const QString ARQUIVO_AJUDA = QStringLiteral("VORN8_2007.chm");

// The store's refusals are told; anything else goes to the program's handler.
template <typename F> void tentar(F &&acao)
{
    // Qt does not support exceptions that leave a slot, so they all end here. The steps of acao
    // after the failing one are skipped; a refused save, for instance, does not reload the list.
    try {
        acao();
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Aviso, TitulosMensagem::ATENCAO);
    } catch (...) {
        AppException(std::current_exception());
    }
}

} // namespace

// The store and both reports are kept by reference, so they must outlive the dialog, and a design
// chosen here reaches the caller through relatorio without being handed back.
TFRelatorio::TFRelatorio(TdmRelatorios &dm, const QString &formulario, const QString &arquivo,
                         RelatorioComponente &original, RelatorioComponente &relatorio, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_formulario(formulario.toUpper()), m_arquivo(arquivo), m_original(original),
      m_relatorio(relatorio), m_impressora(std::make_unique<QPrinter>())
{
    setObjectName(QStringLiteral("FRelatorio"));
    setWindowTitle(QStringLiteral("Gerênciador de Relatórios - VORN 8.0"));

    // Keeps cancelling apart from a blank answer: nullopt means the prompt was cancelled, while an
    // empty string means Ok was pressed with nothing typed. pedirNome and Renomear rely on the
    // difference.
    perguntarNome = [this](const QString &pergunta, const QString &inicial) -> std::optional<QString> {
        bool ok = false;
        const QString nome = QInputDialog::getText(this, QStringLiteral("Gerador de Relatórios"), pergunta,
                                                   QLineEdit::Normal, inicial, &ok);
        return ok ? std::optional<QString>(nome) : std::nullopt;
    };
    // A cancelled file dialog gives an empty string, which SalvarEmArquivo and CarregarDeArquivo
    // take as "do nothing".
    arquivoParaSalvar = [this](const QString &sugerido) {
        return QFileDialog::getSaveFileName(this, QString(), sugerido,
                                            QStringLiteral("Vantrel Relatorio (*.RTM)"));
    };
    arquivoParaCarregar = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("Vantrel Relatórios (RTM) (*.RTM);;Todos (*.*)"));
    };
    abrirAjuda = [](const QString &caminho) { abrirNoDesktop(QUrl::fromLocalFile(caminho)); };

    auto *raiz = new QHBoxLayout(this);
    auto *esquerda = new QVBoxLayout;
    auto *grupo = new QGroupBox(QStringLiteral("Selecione o Relatório Abaixo"), this);
    ListaRelatorios = new QTreeWidget(grupo);
    ListaRelatorios->setObjectName(QStringLiteral("ListaRelatorios"));
    ListaRelatorios->setRootIsDecorated(false);
    ListaRelatorios->setHeaderLabels(
        {QStringLiteral("Nome do Relatório"), QStringLiteral("Data/Hora"), QStringLiteral("Padrão")});
    ListaRelatorios->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // With the last column not stretched, the name column alone takes the spare width.
    ListaRelatorios->header()->setStretchLastSection(false);
    (new QVBoxLayout(grupo))->addWidget(ListaRelatorios);
    esquerda->addWidget(grupo, 1);

    auto *botoes = new QHBoxLayout;
    // Creates the button straight into the member passed by reference. Push buttons in a QDialog
    // are auto-default unless told otherwise, and Enter would then press one of them, Excluir
    // perhaps.
    const auto botao = [this, botoes](QPushButton *&b, const char *nome, const QString &legenda) {
        b = new QPushButton(legenda, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(BtnIncluir, "BtnIncluir", QStringLiteral("Incluir"));
    botao(BtnExcluir, "BtnExcluir", QStringLiteral("Excluir"));
    botao(BtnOpcoes, "BtnOpcoes", QStringLiteral("Opções"));
    botao(BtnPadrao, "BtnPadrao", QStringLiteral("Padrão"));
    botao(BtnOriginal, "BtnOriginal", QStringLiteral("Original"));
    botao(BtnOk, "BtnOk", QStringLiteral("Ok"));
    botao(BtnSair, "BtnSair", QStringLiteral("Sair"));
    botao(BtnAjuda, "BtnAjuda", QStringLiteral("?"));
    BtnAjuda->setToolTip(QStringLiteral("Ajuda"));
    auto *opcoes = new QMenu(BtnOpcoes);
    ActRenomear = opcoes->addAction(QStringLiteral("Renomear"), this, &TFRelatorio::Renomear);
    ActCopiar = opcoes->addAction(QStringLiteral("Copiar"), this, &TFRelatorio::Copiar);
    ActSalvarArquivo =
        opcoes->addAction(QStringLiteral("Salvar em Arquivo"), this, &TFRelatorio::SalvarEmArquivo);
    ActCarregarArquivo =
        opcoes->addAction(QStringLiteral("Carregar de Arquivo"), this, &TFRelatorio::CarregarDeArquivo);
    BtnOpcoes->setMenu(opcoes);
    esquerda->addLayout(botoes);
    raiz->addLayout(esquerda, 1);

    // The preview of the selected variant, zoomed in steps of 5 %.
    auto *direita = new QVBoxLayout;
    auto *zoom = new QHBoxLayout;
    BtnZoomMenos = new QToolButton(this);
    BtnZoomMenos->setObjectName(QStringLiteral("BtnZoomMenos"));
    BtnZoomMenos->setText(QStringLiteral("-"));
    BtnZoomMais = new QToolButton(this);
    BtnZoomMais->setObjectName(QStringLiteral("BtnZoomMais"));
    BtnZoomMais->setText(QStringLiteral("+"));
    zoom->addWidget(BtnZoomMenos);
    zoom->addWidget(BtnZoomMais);
    zoom->addStretch();
    direita->addLayout(zoom);
    // The preview does not take ownership of the printer; m_impressora keeps it for as long as the
    // dialog needs it.
    Previa = new QPrintPreviewWidget(m_impressora.get(), this);
    Previa->setObjectName(QStringLiteral("Previa"));
    direita->addWidget(Previa, 1);
    raiz->addLayout(direita, 2);

    // Each repaint builds a new Relatorio from a copy of the current description, so a changed
    // design shows after updatePreview alone and painting cannot alter the caller's report.
    connect(Previa, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *p) { Relatorio(m_relatorio.descricao).imprimir(p); });
    // The step is added to the factor, not multiplied: 1.00 goes to 1.05 or 0.95. The floor keeps
    // the factor above zero: from 0.08 a step down would give 0.03 and is raised to 0.05.
    const auto passo = [this](qreal delta) {
        Previa->setZoomMode(QPrintPreviewWidget::CustomZoom);
        Previa->setZoomFactor(std::max<qreal>(0.05, Previa->zoomFactor() + delta));
    };
    connect(BtnZoomMais, &QToolButton::clicked, this, [passo] { passo(0.05); });
    connect(BtnZoomMenos, &QToolButton::clicked, this, [passo] { passo(-0.05); });
    connect(ListaRelatorios, &QTreeWidget::currentItemChanged, this, &TFRelatorio::selecionou);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFRelatorio::Incluir);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFRelatorio::Excluir);
    connect(BtnOpcoes, &QPushButton::clicked, BtnOpcoes, &QPushButton::showMenu);
    connect(BtnPadrao, &QPushButton::clicked, this, &TFRelatorio::Padrao);
    connect(BtnOriginal, &QPushButton::clicked, this, &TFRelatorio::Original);
    connect(BtnOk, &QPushButton::clicked, this, &TFRelatorio::Ok);
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(BtnAjuda, &QPushButton::clicked, this, &TFRelatorio::Ajuda);

    // Comes last because filling the list ends in selecionou, which needs the list, the preview
    // and the connections in place. If the store refuses, the dialog still opens, with an empty
    // list.
    Desabilita();
    tentar([this] { preencherLista(); });
}

TFRelatorio::~TFRelatorio() = default;

// Suggests a file name by dropping punctuation from the variant's name: "Anexo 1/2 (novo)" gives
// "Anexo 12 novo.RTM". Dots are dropped too, so the extension has to be added afterwards.
QString TFRelatorio::nomeDeArquivo(const QString &nome)
{
    QString s = nome;
    for (const QChar c : QStringLiteral(",.:/*-\u00B4\"()[]{}|"))
        s.remove(c);
    return s + QStringLiteral(".RTM");
}

// Qt keeps the current item apart from the selection, so a row can have the focus without being
// selected. That counts as no choice and gives 0, the value the callers read as "none".
int TFRelatorio::codigoSelecionado() const
{
    const QTreeWidgetItem *i = ListaRelatorios->currentItem();
    return i && i->isSelected() ? i->data(0, Qt::UserRole).toInt() : 0;
}

// Returns a copy, so an action can go on using the variant after preencherLista has replaced
// m_variantes. selecionou passes false because it also runs when nothing is selected, where a
// warning would be out of place.
std::optional<LayoutGravado> TFRelatorio::selecionado(bool avisar) const
{
    const int codigo = codigoSelecionado();
    for (const LayoutGravado &l : m_variantes)
        if (codigo != 0 && l.codigo == codigo)
            return l;
    if (avisar)
        notificador().mensagem(SELECIONE, TipoMensagem::Aviso, VALIDACAO);
    return std::nullopt;
}

// listar runs first: if it throws, the rows on screen and m_variantes stay as they were and still
// match each other. A key of 0, or one no longer stored, leaves no row selected.
void TFRelatorio::preencherLista(int selecionar)
{
    m_variantes = m_dm.listar(m_formulario, m_relatorio.nome);
    {
        // Without the blocker, clear() could fire currentItemChanged and run selecionou while the
        // rows are being rebuilt. The inner block ends it before a row is selected below, where
        // that signal is wanted.
        const QSignalBlocker bloqueio(ListaRelatorios);
        ListaRelatorios->clear();
        for (const LayoutGravado &l : std::as_const(m_variantes)) {
            auto *i = new QTreeWidgetItem(ListaRelatorios,
                                          {l.nome, l.modificado.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                           l.padrao ? QStringLiteral("S") : QStringLiteral("N")});
            i->setData(0, Qt::UserRole, l.codigo);
        }
    }
    QTreeWidgetItem *alvo = nullptr;
    for (int i = 0; i < ListaRelatorios->topLevelItemCount(); ++i)
        if (selecionar != 0 && ListaRelatorios->topLevelItem(i)->data(0, Qt::UserRole).toInt() == selecionar)
            alvo = ListaRelatorios->topLevelItem(i);
    // Either way selecionou runs once: through currentItemChanged when a row becomes current, or
    // by a direct call when there is none, so the preview is refreshed too.
    if (alvo)
        ListaRelatorios->setCurrentItem(alvo);
    else
        selecionou();
}

void TFRelatorio::selecionou()
{
    // The selected entry has its own icon.
    const QTreeWidgetItem *atual = ListaRelatorios->currentItem();
    for (int i = 0; i < ListaRelatorios->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ListaRelatorios->topLevelItem(i);
        item->setIcon(0, item == atual ? style()->standardIcon(QStyle::SP_ArrowRight) : QIcon());
    }
    // With no row selected, or with bytes that are not a layout, the report keeps the design it
    // had and the preview paints that one again.
    if (const auto l = selecionado(false))
        if (const auto layout = LayoutRelatorio::ler(l->layout))
            mostrarNoRelatorio(*layout);
    atualizarPrevia();
}

// Changes the caller's report in memory only; nothing is written to the store.
void TFRelatorio::mostrarNoRelatorio(const LayoutRelatorio &layout)
{
    layout.aplicar(m_relatorio.descricao);
}

void TFRelatorio::atualizarPrevia()
{
    Previa->updatePreview();
}

// Ok starts disabled and only Incluir enables it; Padrao and Ok itself disable it again.
void TFRelatorio::Abilita()
{
    BtnOk->setEnabled(true);
}

void TFRelatorio::Desabilita()
{
    BtnOk->setEnabled(false);
}

// Asks until the name is not blank or the user cancels, so callers need to handle only nullopt.
// Trimming serves the test alone: " Anexo " comes back with its spaces, while "  " brings the
// warning and a new, empty prompt.
std::optional<QString> TFRelatorio::pedirNome()
{
    for (;;) {
        const std::optional<QString> nome = perguntarNome(QStringLiteral("Nome do Relatório"), QString());
        if (!nome) {
            notificador().mensagem(QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo"),
                                   TipoMensagem::Aviso, TitulosMensagem::ATENCAO);
            return std::nullopt;
        }
        if (!nome->trimmed().isEmpty())
            return nome;
        notificador().mensagem(NOME_INVALIDO, TipoMensagem::Aviso, VALIDACAO);
    }
}

// True means refused and already told, so the caller just returns. The store refuses such rows as
// well, but its false does not say why; this check gives the reason and points to the copy.
bool TFRelatorio::recusarEntregue(const LayoutGravado &l, const QString &primeiraLinha) const
{
    if (!l.entregue)
        return false;
    notificador().mensagem(primeiraLinha + QLatin1Char('\r') + COPIAR, TipoMensagem::Informacao);
    return true;
}

// The new variant starts from the original design, not from the one on show. Selecting its row by
// the returned key then loads that design into the report.
void TFRelatorio::Incluir()
{
    Abilita();
    const std::optional<QString> nome = pedirNome();
    if (!nome)
        return;
    tentar([&] {
        const int codigo = m_dm.incluir(m_formulario, m_relatorio.nome, *nome,
                                        LayoutRelatorio::daDescricao(m_original.descricao));
        preencherLista(codigo);
    });
}

// The checks run from cheap to final: a row must be selected, it must not be a delivered one, and
// the user must confirm. An answer other than Sim leaves the store untouched.
void TFRelatorio::Excluir()
{
    const auto l = selecionado();
    if (!l || recusarEntregue(*l, QStringLiteral("Esse Relatório não Pode ser Excluído")))
        return;
    if (notificador().pergunta(QStringLiteral("Confirma Exclusão do Relatório Selecionado?"),
                               TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao},
                               QStringLiteral("Excluir Relatório"), {}, Botao::Nao) != Botao::Sim)
        return;
    // excluir gives false when the row is already gone, for example deleted elsewhere since the
    // list was read. The list is reloaded after that too, which drops the stale row.
    tentar([&] {
        // The selected row by its key: two variants may share a name.
        if (!m_dm.excluir(l->codigo))
            notificador().mensagem(QStringLiteral("Falha ao Tentar Excluir Relatório"), TipoMensagem::Erro);
        preencherLista();
    });
}

// Delivered variants are accepted here, unlike in Excluir and Renomear, because only the default
// mark changes. Ok is disabled only after the store has accepted the change, as an exception skips
// the rest.
void TFRelatorio::Padrao()
{
    const auto l = selecionado();
    if (!l)
        return;
    tentar([&] {
        m_dm.definirPadrao(m_formulario, m_relatorio.nome, l->codigo);
        Desabilita();
        preencherLista(l->codigo);
    });
}

// The store is changed first, so if it refuses, the report keeps the design on show and no success
// message appears.
void TFRelatorio::Original()
{
    if (notificador().pergunta(QStringLiteral("Tem certeza que deseja voltar o Layout Original ?"),
                               TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, TitulosMensagem::ATENCAO,
                               {}, Botao::Nao) != Botao::Sim)
        return;
    tentar([&] {
        m_dm.definirPadrao(m_formulario, m_relatorio.nome, 0);
        // No variant is the default: the report falls back to its own design.
        mostrarNoRelatorio(LayoutRelatorio::daDescricao(m_original.descricao));
        // Runs after the original design is back in the report: no row is asked for, so selecionou
        // applies no variant and just repaints what the report holds.
        preencherLista();
        notificador().mensagem(
            QStringLiteral("Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."),
            TipoMensagem::Informacao);
    });
}

// Does not use pedirNome: the prompt starts from the current name, cancelling is silent, and a
// blank answer ends the action instead of asking again.
void TFRelatorio::Renomear()
{
    const auto l = selecionado();
    if (!l || recusarEntregue(*l, QStringLiteral("Esse Relatório não Pode Sofre Alteração")))
        return;
    const std::optional<QString> nome = perguntarNome(QStringLiteral("Novo nome do Relatório"), l->nome);
    if (!nome)
        return;
    if (nome->trimmed().isEmpty()) {
        notificador().mensagem(NOME_INVALIDO, TipoMensagem::Aviso, VALIDACAO);
        return;
    }
    tentar([&] {
        m_dm.renomear(l->codigo, *nome);
        preencherLista(l->codigo);
    });
}

// Open to delivered variants, for which it is the way to get an editable version: the new row is
// inserted without CHAVE_VANTREL, so renaming and deleting it are not refused.
void TFRelatorio::Copiar()
{
    const auto l = selecionado();
    if (!l)
        return;
    const std::optional<QString> nome = pedirNome();
    if (!nome)
        return;
    tentar([&] { preencherLista(m_dm.copiar(m_formulario, m_relatorio.nome, l->codigo, *nome)); });
}

// The file gets the design stored under the selected key, read again by exportar, and not the
// description held in memory.
void TFRelatorio::SalvarEmArquivo()
{
    const auto l = selecionado();
    if (!l)
        return;
    const QString arquivo = arquivoParaSalvar(nomeDeArquivo(l->nome));
    if (arquivo.isEmpty())
        return;
    tentar([&] { m_dm.exportar(l->codigo, arquivo); });
}

// The name is asked for once a file has been picked, but the content is checked only in importar.
// A file that is not a layout is therefore reported after the name was given, and nothing is
// stored.
void TFRelatorio::CarregarDeArquivo()
{
    const QString arquivo = arquivoParaCarregar();
    if (arquivo.isEmpty())
        return;
    const std::optional<QString> nome = pedirNome();
    if (!nome)
        return;
    tentar([&] {
        const int codigo = m_dm.importar(m_formulario, m_relatorio.nome, *nome, arquivo);
        preencherLista(codigo);
    });
}

// Does not close the dialog; BtnSair does.
void TFRelatorio::Ok()
{
    // Every action was saved as it was done: nothing is pending.
    Desabilita();
}

// The help file is expected in the folder of the executable. It is looked for first so that the
// message can show the full path that was tried.
void TFRelatorio::Ajuda()
{
    const QString caminho = SistemaArquivos::caminhoReal(
        SistemaArquivos::juntar(QCoreApplication::applicationDirPath(), ARQUIVO_AJUDA));
    if (!SistemaArquivos::existeArquivo(caminho)) {
        notificador().mensagem(QStringLiteral("Arquivo de ajuda não encontrado: ") + caminho,
                               TipoMensagem::Aviso, TitulosMensagem::ATENCAO);
        return;
    }
    abrirAjuda(caminho);
}

// Has the signature of TdmRelatorios::mostrarGerenciador, so it can be assigned to it. exec
// returns only when the dialog closes, which keeps the references valid meanwhile; its result is
// not used, since the outcome is already in the store and in relatorio.
void mostrarGerenciadorLayout(TdmRelatorios &dm, const QString &formulario, const QString &arquivo,
                              RelatorioComponente &original, RelatorioComponente &relatorio)
{
    DialogoLocal<TFRelatorio> f(dm, formulario, arquivo, original, relatorio, QApplication::activeWindow());
    f.exec();
}
