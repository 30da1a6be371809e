/*
 * Shows the manual-entry menu as a tree and opens the chosen item. The item list gives the texts,
 * the branches and the action of each entry, while a table of factories by class name says which
 * forms can be made. Double click and Enter both end in ListaManualDblClick, which looks the
 * current text up in the item list and then shows a message or runs a modal form. Dialogs and
 * messages run their own event loops, in which this window may be destroyed, so the code checks
 * for that before touching its members again.
 */
#include "UListaManual.h"

#include "AppException.h"
#include "CadastrosConsorcio.h"
#include "CadastrosControleInterno.h"
#include "CadastrosLDODecreto.h"
#include "CadastrosRPPSGestao.h"
#include "CadastrosResponsaveis.h"
#include "DialogoLocal.h"
#include "FormCadastro.h"
#include "FuncoesTela.h"
#include "ItensListaManual.h"
#include "Notificador.h"
#include "PastaReferencia.h"
#include "UBcoNOficial.h"
#include "UCadResp.h"
#include "UConselhos.h"
#include "UDividaPublica.h"
#include "UDividaSaldo.h"
#include "UDocumentosDiversos.h"
#include "UEstimativa.h"
#include "UImportarORV.h"
#include "UInscDivida.h"
#include "ULDORisco.h"
#include "ULeiManual.h"
#include "UPPAExecucao.h"
#include "UParamDocumento.h"
#include "UPrevidencia.h"
#include "URPPSGestao.h"
#include "URPPSInvest.h"
#include "URPPSTitulo.h"
#include "URelacionarBaixa.h"
#include "URespAtiv.h"
#include "USci.h"
#include "UUnidOrc.h"
#include "UValidaChaveNFe.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

using TitulosMensagem::ATENCAO;

// Gives a factory for a form class of its own. The form is built only when the factory is called,
// so filling the table creates no windows; T needs a constructor that takes the parent widget.
template <typename T> FabricaFormManual fabrica()
{
    return [](QWidget *pai) -> QDialog * { return new T(pai); };
}

// A register with nothing of its own: the framework's form over its description.
FabricaFormManual fabrica(const DescricaoCadastro &(*descricao)())
{
    // The function pointer is captured, not its result, so the description is asked for when the
    // form is opened.
    return [descricao](QWidget *pai) -> QDialog * { return new TFrmCadastro(descricao(), pai); };
}

} // namespace

// Ties the class names used by the item list to factories. A key must equal the item's classe
// exactly: one that differs leaves its item disabled in the tree. Keys must also be unique, as a
// later entry in the list replaces an earlier one. A form with behaviour of its own takes the
// template version, a plain register the one that takes a description.
QHash<QString, FabricaFormManual> formsManuais()
{
    return {{QStringLiteral("TFrmRPPSInvest"), fabrica<TFrmRPPSInvest>()},
            {QStringLiteral("TFrmRPPSInvestDoc"), fabrica<TFrmRPPSInvestDoc>()},
            {QStringLiteral("TFrmRPPSInvestMov"), fabrica(descricaoRPPSInvestMov)},
            {QStringLiteral("TFrmRPPSPol"), fabrica(descricaoRPPSPol)},
            {QStringLiteral("TFrmRPPSAval"), fabrica<TFrmRPPSAval>()},
            {QStringLiteral("TFrmRPPSResp"), fabrica<TFrmRPPSResp>()},
            {QStringLiteral("TFrmRPPSReserva"), fabrica<TFrmRPPSReserva>()},
            {QStringLiteral("TFrmRPPSAdm"), fabrica<TFrmRPPSAdm>()},
            {QStringLiteral("TFrmRPPSRentab"), fabrica<TFrmRPPSRentab>()},
            {QStringLiteral("TFrmRPPSDevido"), fabrica<TFrmRPPSDevido>()},
            {QStringLiteral("TFrmRPPSPago"), fabrica<TFrmRPPSPago>()},
            {QStringLiteral("TFrmRPPSAtuarial"), fabrica<TFrmRPPSAtuarial>()},
            {QStringLiteral("TFrmRPPSAmort"), fabrica(descricaoRPPSAmort)},
            {QStringLiteral("TFrmRPPSAmortDetalhe"), fabrica<TFrmRPPSAmortDetalhe>()},
            {QStringLiteral("TFrmValidaChaveNFe"), fabrica<TFrmValidaChaveNFe>()},
            {QStringLiteral("TFrmRPPSTitulo"), fabrica<TFrmRPPSTitulo>()},
            {QStringLiteral("TFrmRPPSTitulo_Custodiante"), fabrica<TFrmRPPSTitulo_Custodiante>()},
            {QStringLiteral("TFrmRPPSTitulo_Doc"), fabrica<TFrmRPPSTitulo_Doc>()},
            {QStringLiteral("TFrmRPPSTitulo_Mov"), fabrica<TFrmRPPSTitulo_Mov>()},
            {QStringLiteral("TFrmParamDocumento"), fabrica<TFrmParamDocumento>()},
            {QStringLiteral("TFrmParamDocumentoContrato"), fabrica<TFrmParamDocumentoContrato>()},
            {QStringLiteral("TFrmDocumentosDiversos"), fabrica<TFrmDocumentosDiversos>()},
            {QStringLiteral("TFrmEstimativa"), fabrica<TFrmEstimativa>()},
            {QStringLiteral("TFrmBcoNOficial"), fabrica<TFrmBcoNOficial>()},
            {QStringLiteral("TFrmSci"), fabrica<TFrmSci>()},
            {QStringLiteral("TFrmUnidOrc"), fabrica<TFrmUnidOrc>()},
            {QStringLiteral("TFrmCiNormas"), fabrica(descricaoCiNormas)},
            {QStringLiteral("TFrmCiPlano"), fabrica(descricaoCiPlano)},
            {QStringLiteral("TFrmCadResp"), fabrica<TFrmCadResp>()},
            {QStringLiteral("TFrmRemResp"), fabrica(descricaoRemResp)},
            {QStringLiteral("TFrmRespAtiv"), fabrica<TFrmRespAtiv>()},
            {QStringLiteral("TFrmRespDiv"), fabrica(descricaoRespDiv)},
            {QStringLiteral("TFrmDividaPublica"), fabrica<TFrmDividaPublica>()},
            {QStringLiteral("TFrmDividaSaldo"), fabrica<TFrmDividaSaldo>()},
            {QStringLiteral("TFrmInscDivTrib"), fabrica<TFrmInscDivTrib>()},
            {QStringLiteral("TFrmInscDivNTrib"), fabrica<TFrmInscDivNTrib>()},
            {QStringLiteral("TFrmImportarORVTrib"), fabrica<TFrmImportarORVTrib>()},
            {QStringLiteral("TFrmImportarORVNaoTrib"), fabrica<TFrmImportarORVNaoTrib>()},
            {QStringLiteral("TFrmLeiManual"), fabrica<TFrmLeiManual>()},
            {QStringLiteral("TFrmConselho"), fabrica<TFrmConselho>()},
            {QStringLiteral("TFrmConselhomembro"), fabrica<TFrmConselhomembro>()},
            {QStringLiteral("TFrmConselhoReuniao"), fabrica<TFrmConselhoReuniao>()},
            {QStringLiteral("TFrmPrevBeneficio"), fabrica<TFrmPrevBeneficio>()},
            {QStringLiteral("TFrmPrevContribuicao"), fabrica<TFrmPrevContribuicao>()},
            {QStringLiteral("TFrmPrevDespesa"), fabrica<TFrmPrevDespesa>()},
            {QStringLiteral("TFrmPrevFolha"), fabrica<TFrmPrevFolha>()},
            {QStringLiteral("TFrmPrevRecurso"), fabrica<TFrmPrevRecurso>()},
            {QStringLiteral("TFrmLdoRisco"), fabrica<TFrmLdoRisco>()},
            {QStringLiteral("TFrmDecretoLegislativo"), fabrica(descricaoDecretoLegislativo)},
            {QStringLiteral("TFrmRelacionarBaixa"), fabrica<TFrmRelacionarBaixa>()},
            {QStringLiteral("TFrmPPAExecucao"), fabrica<TFrmPPAExecucao>()},
            // No item of the menu opens it (its code 04.00 is not in the tree); kept with the registers.
            {QStringLiteral("TFrmConsorcio"), fabrica(descricaoConsorcio)}};
}

TFrmListaManual::TFrmListaManual(QHash<QString, FabricaFormManual> forms, QWidget *parent)
    : QWidget(parent), m_forms(std::move(forms))
{
    setObjectName(QStringLiteral("FrmListaManual"));
    setWindowTitle(QStringLiteral("FrmListaManual"));

    LblTitulo = criarTitulo(
        QStringLiteral("Lista de Itens para Lançamentos de Registros Manuais Referente ao APLIC"), this);

    ListaManual = new QTreeWidget(this);
    ListaManual->setObjectName(QStringLiteral("ListaManual"));
    ListaManual->setHeaderHidden(true);
    ListaManual->setColumnCount(1);
    ListaManual->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaManual->setExpandsOnDoubleClick(true);
    // The last root seen. Items hang under it, so the item list must give each root before its
    // children; 18.01 lands under whichever root came last.
    QTreeWidgetItem *raiz = nullptr;
    for (const ItemListaManual &i : itensListaManual()) {
        // An item that comes before any root is placed at the top level, as there is no parent for
        // it yet.
        auto *no = i.raiz() || !raiz ? new QTreeWidgetItem(ListaManual) : new QTreeWidgetItem(raiz);
        if (i.raiz())
            raiz = no;
        // The full text is also the key with which ListaManualDblClick finds the item again, so it
        // must be shown unchanged.
        no->setText(0, i.texto());
        // A form this program does not have yet stays in the tree, disabled, so the numbering is whole.
        if (i.acao == ItemListaManual::Acao::Formulario && !m_forms.contains(i.classe))
            no->setDisabled(true);
    }

    LblDica = new QLabel(QStringLiteral("Itens marcados com uma seta abrem com duplo clique; itens com duas "
                                        "setas abrem mais opções com um clique."),
                         this);
    LblDica->setObjectName(QStringLiteral("LblDica"));
    LblDica->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    // The stretch factor gives the tree all spare height; title and hint keep their own.
    layout->addWidget(ListaManual, 1);
    layout->addWidget(LblDica);

    // A branch opens when it is selected.
    connect(ListaManual, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem *atual) {
        // Runs only when the current item changes, so a branch the user has closed stays closed
        // while it remains current.
        if (atual && atual->childCount() > 0)
            atual->setExpanded(true);
    });
    // The clicked item is not passed on: the handler works on the current item, which lets the
    // Enter key share it.
    connect(ListaManual, &QTreeWidget::itemDoubleClicked, this, [this] { ListaManualDblClick(); });
    // A user who moves through the tree with the keyboard opens the item with Enter. (The view's own
    // "activated" is not used: where a single click activates, it would open an item on every click.)
    ListaManual->installEventFilter(this);
}

bool TFrmListaManual::eventFilter(QObject *objeto, QEvent *evento)
{
    // Everything but a key press on the tree goes the normal way.
    if (objeto != ListaManual || evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    // Enter on the numeric pad arrives with the keypad modifier, so that one is masked out. With
    // Ctrl, Shift or Alt the key is left to the tree, as false lets the event go on.
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) ||
        (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // A branch opens or closes, as the double click does it.
    if (QTreeWidgetItem *atual = ListaManual->currentItem(); atual && atual->childCount() > 0) {
        // Done here because ListaManualDblClick ignores branches: on a double click the tree
        // itself expands them.
        atual->setExpanded(!atual->isExpanded());
        // True consumes the key, so the tree does not handle the same press a second time.
        return true;
    }
    ListaManualDblClick();
    return true;
}

// Walks the whole tree and compares the first five characters of each text, so the code must be
// given in full: 18.01 matches, while 18 alone does not match a text that starts with 18.01.
QTreeWidgetItem *TFrmListaManual::item(const QString &codigo) const
{
    for (QTreeWidgetItemIterator it(ListaManual); *it; ++it)
        if ((*it)->text(0).left(5) == codigo)
            return *it;
    return nullptr;
}

void TFrmListaManual::ListaManualDblClick()
{
    QTreeWidgetItem *atual = ListaManual->currentItem();
    // Shows a warning and gives the focus back to the tree. Since this window may be gone
    // afterwards, a caller must return at once and use no member after it.
    auto avisar = [this](const QString &texto) {
        // The message runs its own event loop, in which the work area may go (closed by the main window at
        // the end of the session).
        const QPointer<QTreeWidget> lista(ListaManual);
        notificador().mensagem(texto, TipoMensagem::Personalizada, ATENCAO);
        if (lista)
            lista->setFocus();
    };
    if (!atual) {
        avisar(QStringLiteral("Clique duas vezes para abrir o item escolhido!"));
        return;
    }
    // A disabled item can still be reached through Enter, so its state is tested here too.
    if (atual->childCount() > 0 || atual->isDisabled())
        return;
    try {
        // An empty result stops the opening without a message from here; an exception is reported
        // and stops it as well.
        if (VerSeTemProgAplic().isEmpty())
            return;
    } catch (...) {
        AppException(std::current_exception());
        return;
    }
    // Null when no entry has exactly this text. The test must come before the switch, which reads
    // through the pointer.
    const ItemListaManual *i = itemListaManual(atual->text(0));
    if (!i) {
        avisar(QStringLiteral("Item de Menu não Encontrado. Contate o Suporte!"));
        return;
    }
    switch (i->acao) {
    case ItemListaManual::Acao::Ramo:
        return;
    // The message text comes from the item itself, and the tree gets the focus back afterwards.
    case ItemListaManual::Acao::Mensagem:
        avisar(i->mensagem);
        return;
    case ItemListaManual::Acao::MensagemSimples:
        // Unlike the case above, no title is passed and the focus is not set.
        notificador().mensagem(i->mensagem, TipoMensagem::Personalizada);
        return;
    case ItemListaManual::Acao::Formulario:
        // The one action that goes on to the code below; the others have returned by now.
        break;
    }
    // An unknown class gives an empty function, and calling that would throw, hence the test that
    // follows.
    const FabricaFormManual f = m_forms.value(i->classe);
    if (!f)
        return;
    try {
        // This window becomes the parent, so destroying it during exec destroys the form too; the
        // local holder is there to notice that.
        auto form = DialogoLocal<QDialog>::adotar(f(this));
        // Closing must not delete the form by itself: a form missing after exec is taken to mean
        // that this window is gone, and the method would return without restoring the focus.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form.exec();
        if (!form.vivo())
            return; // gone with this window
    } catch (...) {
        // After a reported failure the method still goes on to give the focus back to the tree.
        AppException(std::current_exception());
    }
    ListaManual->setFocus();
}
