/*
 * Offers the list of annexes, gathers month, entity and print options for the chosen one, and
 * opens its report preview, its own dialog or its data-entry form. The selected row of CheckAnexos
 * drives everything: CheckAnexosClickCheck keeps the ticks and the visible controls in step with
 * it, and its row number indexes itensAnexos(). Printing fills the public member escolha, passes
 * the signature check and only then asks the catalogue for the annex. What the catalogue can
 * deliver is read once, in the constructor, so registration has to come before the window is
 * built.
 */
#include "UAnexos.h"

#include "AppException.h"
#include "BaseDados.h"
#include "DialogoLocal.h"
#include "ErroAplicacao.h"
#include "FormEdicao.h"
#include "LocEmpresa.h"
#include "Notificador.h"
#include "ProvedorDados.h"
#include "ResultadoModal.h"
#include "UDefineAssina.h"
#include "VisualizarRelatorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Manter leaves the control as the previously chosen annex left it, so what is visible can depend
// on the order in which annexes were chosen. The other values show or hide it outright.
void aplicar(QWidget *w, Visibilidade v)
{
    if (v != Visibilidade::Manter)
        w->setVisible(v == Visibilidade::Mostrar);
}

// The annex titles wrap at the list's width, so every title is read whole without scrolling sideways.
class DelegadoTituloQuebrado : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height of a wrapped title depends on the width it gets, so the base class has to measure
    // against the viewport's present width instead of the rectangle the view passes in.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        if (const auto *lista = qobject_cast<const QAbstractItemView *>(parent()))
            o.rect.setWidth(lista->viewport()->width());
        // Without the wrap feature the base would measure the title as one long line, and the row
        // would be too low for the lines painted in it.
        o.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(o, index);
    }

  protected:
    // Painting takes its options from here, so the text breaks in the same way as sizeHint
    // measured it.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::WrapText;
    }
};

// The wait notice, taken down also when an exception passes.
struct Aguarde {
    Aguarde() { notificador().aguarde(QStringLiteral("Aguarde...")); }
    ~Aguarde() { notificador().aguarde(QString()); }
};

} // namespace

// The form of the item decides which of the two registers is asked: dialogs are keyed by class in
// dialogos, the other forms are looked up in relatorios. A class registered on the wrong side
// counts as absent, and its row is disabled.
bool CatalogoAnexos::disponivel(const ItemAnexo &item) const
{
    return item.forma == FormaImpressao::Dialogo ? dialogos.contains(item.classe)
                                                 : relatorios.contem(item.classe);
}

CatalogoAnexos &catalogoAnexos()
{
    // Built on the first call and kept until the program ends, so registering does not depend on
    // the order in which static objects are initialised, and the reference a window holds stays
    // valid.
    static CatalogoAnexos catalogo;
    return catalogo;
}

// The catalogue is held by reference and must outlive the window. Row flags are computed here
// once, so an annex registered later stays disabled until another window is built. Signals are
// connected at the end, after the initial values are set, so none of the handlers runs on a
// half-built form.
TFrmAnexos::TFrmAnexos(CatalogoAnexos &catalogo, QWidget *parent)
    : QWidget(parent),
      visualizar([](const DescricaoRelatorio &d, QWidget *pai) { visualizarRelatorio(d, pai); }),
      m_catalogo(catalogo)
{
    setObjectName(QStringLiteral("FrmAnexos"));
    setWindowTitle(QStringLiteral("Anexos do TCE - MT"));
    // Closing only hides the launcher: whoever opened it frees it (the main window, once the close is
    // accepted and none of the launcher's code runs any more).
    auto *raiz = new QHBoxLayout(this);
    // The choices stand in a panel of fixed width, so that neither the entity's name nor the options
    // shown for an annex take width from the list of annexes.
    PainelEscolhas = new QWidget(this);
    PainelEscolhas->setObjectName(QStringLiteral("PainelEscolhas"));
    auto *esquerda = new QVBoxLayout(PainelEscolhas);
    esquerda->setContentsMargins(0, 0, 0, 0);

    GroupMES = new QGroupBox(QStringLiteral("  Mês de Referência  "), this);
    GroupMES->setObjectName(QStringLiteral("GroupMES"));
    EdtMes = new QComboBox(GroupMES);
    EdtMes->setObjectName(QStringLiteral("EdtMes"));
    // The first two characters of each entry serve as the month code: imprimir and
    // btnAssinaturasClick both cut them out with left(2), so the entries must keep that prefix.
    EdtMes->addItems(mesesAnexos());
    EdtMes->setCurrentIndex(0);
    (new QVBoxLayout(GroupMES))->addWidget(EdtMes);
    esquerda->addWidget(GroupMES);

    RgEntidade = new QGroupBox(QStringLiteral("  Entidade  "), this);
    RgEntidade->setObjectName(QStringLiteral("RgEntidade"));
    auto *entidade = new QVBoxLayout(RgEntidade);
    RbConsolidado = new QRadioButton(QStringLiteral("Consolidado"), RgEntidade);
    RbConsolidado->setObjectName(QStringLiteral("RbConsolidado"));
    RbConsolidado->setChecked(true);
    RbEntidade = new QRadioButton(QStringLiteral("Entidade"), RgEntidade);
    RbEntidade->setObjectName(QStringLiteral("RbEntidade"));
    auto *codigo = new QHBoxLayout;
    EdtEmpresa = new QLineEdit(RgEntidade);
    EdtEmpresa->setObjectName(QStringLiteral("EdtEmpresa"));
    // Only digits (and the editing keys) reach the code.
    EdtEmpresa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdtEmpresa));
    // Matches RbConsolidado being ticked above. That tick was set before the signal was connected,
    // so RgEntidadeClick has not run and the disabled state must be given by hand here and for
    // LocEmpresa.
    EdtEmpresa->setEnabled(false);
    EdtEmpresa->installEventFilter(this);
    // The code is looked up when the user leaves the field, and only then: another window taking the focus
    // (a message, the lookup, another program) or the field's own context menu is no leave, and would open
    // the lookup inside the loop of whatever took the focus, and again for the same code.
    FormEdicao::aoSairDoCampo(EdtEmpresa, [this] { EdtEmpresaExit(); });
    LocEmpresa = new QToolButton(RgEntidade);
    LocEmpresa->setObjectName(QStringLiteral("LocEmpresa"));
    LocEmpresa->setText(QStringLiteral("..."));
    LocEmpresa->setEnabled(false);
    NomeEmpresa = new QLabel(RgEntidade);
    NomeEmpresa->setObjectName(QStringLiteral("NomeEmpresa"));
    NomeEmpresa->setStyleSheet(QStringLiteral("color: blue"));
    // A long name wraps under the code instead of widening the panel.
    NomeEmpresa->setWordWrap(true);
    // With Ignored, the label's own width is no part of the panel's size hint. It takes the width
    // that is there and wraps inside it.
    NomeEmpresa->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    codigo->addWidget(EdtEmpresa);
    codigo->addWidget(LocEmpresa);
    codigo->addStretch();
    entidade->addWidget(RbConsolidado);
    entidade->addWidget(RbEntidade);
    entidade->addLayout(codigo);
    entidade->addWidget(NomeEmpresa);
    esquerda->addWidget(RgEntidade);

    CheckSubTotal = new QCheckBox(QStringLiteral("Imprimir SubTotais nas Páginas."), this);
    CheckSubTotal->setObjectName(QStringLiteral("CheckSubTotal"));
    CheckSubTotal->setChecked(true);
    CheckSoAnalitica = new QCheckBox(QStringLiteral("Imprimir Somente Contas Analiticas"), this);
    CheckSoAnalitica->setObjectName(QStringLiteral("CheckSoAnalitica"));
    esquerda->addWidget(CheckSubTotal);
    esquerda->addWidget(CheckSoAnalitica);

    auto *botoes = new QHBoxLayout;
    btnAssinaturas = new QPushButton(QStringLiteral("Assinaturas"), this);
    btnAssinaturas->setObjectName(QStringLiteral("btnAssinaturas"));
    BtnDigita = new QPushButton(QStringLiteral("Digitação"), this);
    BtnDigita->setObjectName(QStringLiteral("BtnDigita"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    RzBitBtn3 = new QPushButton(QStringLiteral("Fechar"), this);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    for (QPushButton *b : {btnAssinaturas, BtnDigita, btnImprimir, RzBitBtn3})
        botoes->addWidget(b);
    esquerda->addLayout(botoes);
    esquerda->addStretch();

    auto *direita = new QVBoxLayout;
    CheckAnexos = new QListWidget(this);
    CheckAnexos->setObjectName(QStringLiteral("CheckAnexos"));
    CheckAnexos->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list must be the delegate's parent: sizeHint finds the viewport through parent(), and
    // the view itself does not take ownership of a delegate.
    CheckAnexos->setItemDelegate(new DelegadoTituloQuebrado(CheckAnexos));
    CheckAnexos->setWordWrap(true);
    CheckAnexos->setTextElideMode(Qt::ElideNone);
    // Lays the rows out again when the list is resized, so their heights are measured anew for the
    // new width.
    CheckAnexos->setResizeMode(QListView::Adjust);
    CheckAnexos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows are added in the order of itensAnexos() and none is left out, since the row number is
    // later used as the index into that list. Sorting, filtering or skipping a row here would make
    // the window print another annex than the one shown.
    for (const ItemAnexo &item : itensAnexos()) {
        auto *i = new QListWidgetItem(item.titulo, CheckAnexos);
        // An annex not built yet stays in its place, disabled.
        i->setFlags(m_catalogo.disponivel(item)
                        ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                        : Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the unticked state is set
        // explicitly. The itemChanged signal this raises has no receiver yet.
        i->setCheckState(Qt::Unchecked);
    }
    direita->addWidget(CheckAnexos, 1);
    LabAnexoIX = new QLabel(
        QStringLiteral(
            "Observação: um adiantamento só é listado no Anexo IX depois que sua prestação de contas for "
            "registrada no módulo de Contabilidade (Lançamentos > Prestação de Contas de Adiantamentos); "
            "o anexo lista os adiantamentos pela data do empenho."),
        this);
    LabAnexoIX->setObjectName(QStringLiteral("LabAnexoIX"));
    LabAnexoIX->setWordWrap(true);
    direita->addWidget(LabAnexoIX);
    // The panel is as wide as its widest choice, all of them shown (before the hidden ones are hidden).
    PainelEscolhas->setFixedWidth(PainelEscolhas->sizeHint().width());
    raiz->addWidget(PainelEscolhas);
    raiz->addLayout(direita, 1);

    // Hidden until an annex asks for them. GroupMES is not in this group, so the month is on view
    // before anything is chosen.
    RgEntidade->setVisible(false);
    CheckSubTotal->setVisible(false);
    CheckSoAnalitica->setVisible(false);
    BtnDigita->setVisible(false);
    LabAnexoIX->setVisible(false);

    // Whatever moves the choice (a click, the check box, the arrow, Home, End and page keys) runs the
    // choice: the tick, the controls shown and the annex printed always follow the selected item.
    connect(CheckAnexos, &QListWidget::itemSelectionChanged, this, &TFrmAnexos::CheckAnexosClickCheck);
    // Clicking the box of the row already selected changes its tick but not the selection. This
    // connection then runs the choice again and puts the tick back.
    connect(CheckAnexos, &QListWidget::itemChanged, this, &TFrmAnexos::CheckAnexosClickCheck);
    // One signal serves both directions, because the two buttons share a parent and exclude each
    // other: choosing either one toggles RbConsolidado. By the time it is emitted RbEntidade has
    // its new state, which is what the slot reads.
    connect(RbConsolidado, &QRadioButton::toggled, this, &TFrmAnexos::RgEntidadeClick);
    connect(LocEmpresa, &QToolButton::clicked, this, &TFrmAnexos::LocEmpresaClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmAnexos::BtnImprimirClick);
    connect(BtnDigita, &QPushButton::clicked, this, &TFrmAnexos::BtnDigitaClick);
    connect(btnAssinaturas, &QPushButton::clicked, this, &TFrmAnexos::btnAssinaturasClick);
    connect(RzBitBtn3, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmAnexos::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing runs the choice. Hiding and reopening the window keeps the annex, the
    // month and the code as they were.
    if (!m_mostrado) {
        m_mostrado = true;
        CheckAnexosClickCheck();
    }
}

// Returns the row, which is also the index into itensAnexos(), or -1 with nothing selected.
// Selection is single, so the first entry is the whole selection.
int TFrmAnexos::indiceEscolhido() const
{
    const QList<QListWidgetItem *> selecionados = CheckAnexos->selectedItems();
    return selecionados.isEmpty() ? -1 : CheckAnexos->row(selecionados.first());
}

// Runs for a changed selection as well as for a changed tick, and always works from the selection:
// whatever tick the user touched, the boxes are rewritten to match the selected row.
void TFrmAnexos::CheckAnexosClickCheck()
{
    int escolhido = indiceEscolhido();
    // Once an annex is chosen one stays chosen: a control-click that takes the selection away leaves
    // the choice where it was.
    if (escolhido < 0 && m_escolhido >= 0) {
        // Selecting the row again would emit itemSelectionChanged and call this method from within
        // itself. The blocker silences only the list widget; its selection model still tells the
        // view to repaint.
        const QSignalBlocker bloqueio(CheckAnexos);
        CheckAnexos->setCurrentRow(m_escolhido, QItemSelectionModel::ClearAndSelect);
        escolhido = m_escolhido;
    }
    m_escolhido = escolhido;
    {
        // Each setCheckState can emit itemChanged, which is connected to this same method, so
        // without the blocker the loop would re-enter itself while the ticks are half rewritten.
        const QSignalBlocker bloqueio(CheckAnexos);
        for (int i = 0; i < CheckAnexos->count(); ++i)
            CheckAnexos->item(i)->setCheckState(i == escolhido ? Qt::Checked : Qt::Unchecked);
    }
    // Nothing has been chosen yet, as on the first showing, so the controls keep the visibility
    // the constructor gave them.
    if (escolhido < 0)
        return;
    const VisibilidadeAnexo &v = itensAnexos()[escolhido].visibilidade;
    aplicar(GroupMES, v.mes);
    aplicar(RgEntidade, v.entidade);
    aplicar(CheckSubTotal, v.subTotal);
    aplicar(CheckSoAnalitica, v.soAnalitica);
    aplicar(BtnDigita, v.digitacao);
    aplicar(LabAnexoIX, v.notaIX);
}

void TFrmAnexos::RgEntidadeClick()
{
    const bool entidade = RbEntidade->isChecked();
    // Going back to the consolidated report drops code and name, so no entity lingers in the
    // disabled field for imprimir to read.
    if (!entidade) {
        EdtEmpresa->clear();
        NomeEmpresa->clear();
    }
    EdtEmpresa->setEnabled(entidade);
    LocEmpresa->setEnabled(entidade);
}

// Enter and Down move to the next control, Up to the previous one. Returning true consumes the
// key, so neither the field nor the window acts on it as well; other keys and objects go on to the
// base.
bool TFrmAnexos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EdtEmpresa) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (tecla == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Three outcomes: a blank code does nothing, a known code shows its name, and an unknown one
// clears the old name and opens the lookup.
void TFrmAnexos::EdtEmpresaExit()
{
    if (EdtEmpresa->text().trimmed().isEmpty())
        return;
    try {
        // The typed code is bound, never written into the statement.
        const TabelaMemoria t = ProvedorDados::consultar(
            DM->Conexao(), QStringLiteral("select empresa,nome from TABEMPRESA where empresa = ?"),
            {AssinaturasRelatorio::normalizarCodigo(EdtEmpresa->text()).toInt()});
        if (!t.vazia()) {
            NomeEmpresa->setText(t.texto(0, QStringLiteral("NOME")));
            return;
        }
        NomeEmpresa->clear();
    } catch (...) {
        // A failed query is reported and ends here. Falling through would open the lookup as if
        // the code were merely unknown.
        AppException(std::current_exception());
        return;
    }
    // Stands outside the try because LocEmpresaClick reports its own exceptions.
    LocEmpresaClick();
}

void TFrmAnexos::LocEmpresaClick()
{
    try {
        DialogoLocal<TFrmLocEmpresa> dlg(this);
        dlg->abrir();
        // Code and name are replaced only when the lookup is confirmed on a row; closing it
        // otherwise leaves the typed code in the field.
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual()) {
            EdtEmpresa->setText(dlg->campo(QStringLiteral("EMPRESA")).toString());
            NomeEmpresa->setText(dlg->campo(QStringLiteral("NOME")).toString());
        }
        // The dialog runs its own event loop, in which this window can be destroyed and take its
        // child dialog along. From here on members may be touched only if the dialog still lives.
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    // Puts the user back on the code after the lookup. A disabled field cannot take the focus,
    // hence the test.
    if (EdtEmpresa->isEnabled())
        EdtEmpresa->setFocus();
}

// Exceptions from imprimir are stopped here, since they must not pass through Qt's event loop.
// Unwinding has already destroyed Aguarde when the handler runs, so the error is not shown under
// the wait notice.
void TFrmAnexos::BtnImprimirClick()
{
    try {
        imprimir();
    } catch (...) {
        AppException(std::current_exception());
    }
}

// The order matters: the entity is checked first, then escolha is filled, because the signature
// check needs CodEMP and the annexes read the rest. Only after that is the annex itself looked up.
void TFrmAnexos::imprimir()
{
    // isHidden tells whether the group itself was hidden for this annex. isVisible would also be
    // false whenever the window is not on screen, and the entity would then be ignored.
    const bool entidadeVisivel = !RgEntidade->isHidden();
    if (entidadeVisivel && RbEntidade->isChecked() && EdtEmpresa->text().trimmed().isEmpty()) {
        notificador().mensagem(QStringLiteral("Informe a Entidade!"), TipoMensagem::Aviso,
                               QStringLiteral("Atenção"));
        EdtEmpresa->setFocus();
        return;
    }
    // The visibility goes along because a code typed for an earlier annex can still stand in the
    // field while the group is hidden for the present one.
    escolha.CodEMP = codigoEmpresaAnexo(EdtEmpresa->text(), entidadeVisivel);
    escolha.MesATU = EdtMes->currentText().left(2);
    escolha.subTotais = CheckSubTotal->isChecked();
    escolha.somenteAnaliticas = CheckSoAnalitica->isChecked();

    std::optional<RegistroAssinatura> assinaturas;
    // When the check fails, the signatories dialog opens and this attempt ends. Printing does not
    // resume by itself; the user presses the button again after defining them.
    if (!VerificaAssinatura(m_assinaturas, escolha.CodEMP, assinaturas)) {
        btnAssinaturasClick();
        return;
    }
    // The check can pass without a record, and then all three regions stay off. Blocks 0, 1 and 2
    // are left, centre and right, the same order in which TFDefineAssina stores them.
    escolha.RegiaoESQ = assinaturas && assinaturas->blocos[0].bloco.mostrar;
    escolha.RegiaoCEN = assinaturas && assinaturas->blocos[1].bloco.mostrar;
    escolha.RegiaoDIR = assinaturas && assinaturas->blocos[2].bloco.mostrar;

    // Lives to the end of the method, so each return below takes the notice down. It is created
    // after the checks so that their messages appear without it.
    const Aguarde aguarde;
    const int indice = indiceEscolhido();
    if (indice < 0)
        return;
    const ItemAnexo &item = itensAnexos()[indice];
    if (item.forma == FormaImpressao::Dialogo) {
        // For an unregistered class value() gives an empty function, and calling that would throw;
        // hence the test before it is used.
        const auto fabrica = m_catalogo.dialogos.value(item.classe);
        if (fabrica) {
            auto dlg = DialogoLocal<QDialog>::adotar(fabrica(this, escolha));
            dlg.exec();
        }
        return;
    }
    // A class without a definition gives a null pointer and nothing is shown. Otherwise the annex
    // is prepared from escolha and the signatures, and the result goes to the replaceable
    // visualizar.
    if (const DefinicaoAnexo *anexo = m_catalogo.relatorios.definicao(item.classe))
        visualizar(ModeloAnexo::preparar(*anexo, escolha, *DM, assinaturas), this);
}

void TFrmAnexos::BtnDigitaClick()
{
    const int indice = indiceEscolhido();
    if (indice < 0)
        return;
    const QString &digitacao = itensAnexos()[indice].digitacao;
    // This value stands for no form: the annex only tells the user something, so it is handled
    // before the dialog register is consulted.
    if (digitacao == DIGITACAO_DIARIAS) {
        notificador().mensagem(MENSAGEM_DIARIAS, TipoMensagem::Informacao, QString());
        return;
    }
    const auto fabrica = m_catalogo.dialogos.value(digitacao);
    if (digitacao.isEmpty() || !fabrica)
        return;
    try {
        // The form receives escolha as the last print left it, not the month and entity now on
        // screen, because only imprimir fills it.
        auto dlg = DialogoLocal<QDialog>::adotar(fabrica(this, escolha));
        dlg.exec();
    } catch (...) {
        AppException(std::current_exception());
    }
}

void TFrmAnexos::btnAssinaturasClick()
{
    DialogoLocal<TFDefineAssina> dlg(this);
    // The code goes over as typed and is normalised by the dialog itself. Both fields must be set
    // before exec, since the dialog reads its code while being shown.
    dlg->VarCodEMP = RbEntidade->isChecked() ? EdtEmpresa->text() : QString();
    dlg->VarPERI = EdtMes->currentText().left(2);
    dlg.exec();
}
