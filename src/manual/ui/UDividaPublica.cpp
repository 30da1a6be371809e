/*
 * Edits public debts in a form whose open editors depend on two choices, the debt type and the
 * contract-or-title combo. Leaving the type, creditor or contract checks the code; a code that is
 * not found opens a lookup, which writes the chosen value through edicao()->definirCampo and
 * returns the focus to the field. aplicarTipo and aplicarContrato then open or close editors, and
 * act only while editando() is true. Their limpar argument separates a choice by the user, which
 * empties closed fields, from the opening of a row, which must keep its values. verificarRegistro
 * applies the same rules once more before the record is accepted.
 */
#include "UDividaPublica.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadastrosDivida.h"
#include "DialogoLocal.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "Notificador.h"
#include "Pesquisar.h"
#include "RegrasCadastro.h"
#include "RegrasDivida.h"
#include "ResultadoModal.h"
#include "ULocContrato.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace
{

// Gives null when the control of that column is not a QLineEdit, so the combo of CONTRATOTITULO is
// fetched with a cast of its own.
QLineEdit *edit(TFrmCadastro *f, const char *coluna)
{
    return qobject_cast<QLineEdit *>(f->controle(QLatin1String(coluna)));
}

} // namespace

TFrmDividaPublica::TFrmDividaPublica(QWidget *parent) : TFrmCadastro(descricaoDividaPublica(), parent)
{
    BtnAlterar->setObjectName(QStringLiteral("BTNALTERA"));
    DBEdit1 = edit(this, "TIPO");
    DBEdit4 = edit(this, "EMPRESA");
    DBEdit2 = edit(this, "LEI");
    DataInsc = edit(this, "DTLEI");
    DBEdit3 = edit(this, "OUTRO_TIPO");
    DBEdit5 = edit(this, "NUMDOCUMENTO");
    DBEdit6 = edit(this, "TIPOMOEDA");
    DBEdit7 = edit(this, "VALORAUTORIZADO");
    DBEdit8 = edit(this, "VALORCONTRATADO");
    DBEdit9 = edit(this, "QTDPARCELA");
    DBEdit10 = edit(this, "VALORPARCELA");
    EvDBDateEdit1 = edit(this, "DTPRIMEIRAPARCELA");
    DBEdit11 = edit(this, "CODIF");
    DBEdit12 = edit(this, "BANCO");
    rztipo = qobject_cast<QComboBox *>(controle(QStringLiteral("CONTRATOTITULO")));
    DBEdit13 = edit(this, "CONTRATO");
    DBEdit14 = edit(this, "NUMINICIAL");
    EvDBDateEdit2 = edit(this, "DATAINSC");
    DBEdit15 = edit(this, "SEQPRECATORIO");
    Locempresa = botaoPesquisa(QStringLiteral("EMPRESA"));
    RzRapidFireButton2 = botaoPesquisa(QStringLiteral("TIPOMOEDA"));
    BtnBanco = botaoPesquisa(QStringLiteral("BANCO"));
    // The type and the contract have lookups of their own: what follows them depends on the code chosen.
    RzRapidFireButton1 = botao(DBEdit1, "RzRapidFireButton1");
    BtnContrato = botao(DBEdit13, "BtnContrato");
    BtnFornec = botao(DBEdit11, "BtnFornec");
    connect(BtnFornec, &QToolButton::clicked, this, &TFrmDividaPublica::BtnFornecClick);
    // The lambdas for leaving a field drop the bool result. What brings the user back to a wrong
    // code is the lookup, which sets the focus on the editor when it closes.
    FormEdicao::aoSairDoCampo(DBEdit11, [this] { DBEdit11Exit(); });
    connect(RzRapidFireButton1, &QToolButton::clicked, this, &TFrmDividaPublica::RzRapidFireButton1Click);
    connect(BtnContrato, &QToolButton::clicked, this, &TFrmDividaPublica::BtnContratoClick);
    FormEdicao::aoSairDoCampo(DBEdit1, [this] { DBEdit1Exit(); });
    FormEdicao::aoSairDoCampo(DBEdit13, [this] { DBEdit13Exit(); });
    // activated comes only from the user, so loading a row into the combo does not run RztipoClick
    // and cannot empty the stored contract.
    connect(rztipo, &QComboBox::activated, this, [this] { RztipoClick(); });

    // Alterar (and a double click on the grid): the contract or the initial number opens as the stored
    // choice says. Incluir then closes both until a choice is made (aoIncluir).
    connect(edicao(), &FormEdicao::estadoMudou, this, [this](FormEdicao::Estado e) {
        // limpar is false because this only opens a row: emptying here would change a record that
        // the user has not touched.
        if (e == FormEdicao::Estado::Edicao)
            aplicarContrato(escolhaContrato(), false);
    });
}

// The columns are defined after the base class has handled the event, and only while the first one
// has no title. value(0) gives a default column when the list is empty, so that case is covered
// too; a later showing finds "Código" and leaves the grid alone.
void TFrmDividaPublica::showEvent(QShowEvent *event)
{
    TFrmCadastro::showEvent(event);
    ModeloTabela *m = DBGrid1->modelo();
    if (!m || !m->colunas().value(0).titulo.isEmpty())
        return;
    const QString valor = QStringLiteral("###,###,##0.00");
    m->definirColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                       {QStringLiteral("LEI"), QStringLiteral("Lei")},
                       {QStringLiteral("DTLEI"), QStringLiteral("Data Lei")},
                       {QStringLiteral("TIPO"), QStringLiteral("Tipo Dívida")},
                       {QStringLiteral("OUTRO_TIPO"), QStringLiteral("Descrição de Outro Tipo")},
                       {QStringLiteral("NUMDOCUMENTO"), QStringLiteral("Num. Documento")},
                       {QStringLiteral("TIPOMOEDA"), QStringLiteral("Tipo Moeda")},
                       {QStringLiteral("VALORAUTORIZADO"), QStringLiteral("Vlr.Autorizado Lei"), valor},
                       {QStringLiteral("VALORCONTRATADO"), QStringLiteral("Vlr. Contratado"), valor},
                       {QStringLiteral("QTDPARCELA"), QStringLiteral("Qtd.Parcela")},
                       {QStringLiteral("VALORPARCELA"), QStringLiteral("Vlr.Parcela"), valor},
                       {QStringLiteral("DTPRIMEIRAPARCELA"), QStringLiteral("1ª Parcela")},
                       {QStringLiteral("BANCO"), QStringLiteral("Banco")},
                       {QStringLiteral("CODIF"), QStringLiteral("Credor")},
                       {QStringLiteral("CONTRATOTITULO"), QStringLiteral("Contrato/Titulo")},
                       {QStringLiteral("CONTRATO"), QStringLiteral("Contrato")},
                       {QStringLiteral("NUMINICIAL"), QStringLiteral("Num.Inicial")},
                       {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")}});
}

// The button shares the editor's parent, which owns it. Its place comes from the column name kept
// in the editor's PROPRIEDADE_CAMPO property, so the editor must already carry that property.
QToolButton *TFrmDividaPublica::botao(QLineEdit *ao, const char *nome)
{
    auto *b = new QToolButton(ao->parentWidget());
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("..."));
    b->setCursor(Qt::PointingHandCursor);
    colocarAoLado(ao->property(PROPRIEDADE_CAMPO).toString(), b);
    return b;
}

// A closed line edit takes the button colour as its background, so it looks closed as well as
// being disabled. Other widgets, such as the lookup buttons, are only enabled or disabled.
void TFrmDividaPublica::abrir(QWidget *w, bool aberto)
{
    w->setEnabled(aberto);
    if (qobject_cast<QLineEdit *>(w)) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, aberto ? QColor(Qt::white) : p.color(QPalette::Button));
        w->setPalette(p);
    }
}

// Passes an invalid QVariant, so the column is given no value rather than an empty text or a zero.
void TFrmDividaPublica::esvaziar(const char *coluna)
{
    edicao()->definirCampo(&cadeia(), QLatin1String(coluna), QVariant());
}

// Each group is one flag of the type's rules, the widgets it opens and the columns it empties. If
// r.lei is false, for example, DBEdit2, DataInsc and DBEdit7 are closed and, with limpar, LEI,
// DTLEI and VALORAUTORIZADO are emptied. Lookup buttons are listed with their editor, so a closed
// field cannot be filled through its button. A new dependent field belongs in this table and, if
// required, in verificarRegistro.
void TFrmDividaPublica::aplicarTipo(const QString &tipo, bool limpar)
{
    if (!editando())
        return;
    const RegrasTipoDivida r = regrasTipoDivida(tipo);
    struct Grupo {
        bool aberto;
        QList<QWidget *> editores;
        QList<const char *> colunas; // emptied when closed (the precatório sequence keeps its value)
    };
    const Grupo grupos[] = {
        {r.outroTipo, {DBEdit3}, {"OUTRO_TIPO"}},
        {r.lei, {DBEdit2, DataInsc, DBEdit7}, {"LEI", "DTLEI", "VALORAUTORIZADO"}},
        {r.precatorio, {DBEdit15}, {}},
        {r.documento, {DBEdit5}, {"NUMDOCUMENTO"}},
        {r.credor, {DBEdit11, BtnFornec}, {"CODIF"}},
        {r.banco, {DBEdit12, BtnBanco}, {"BANCO"}},
    };
    for (const Grupo &g : grupos) {
        for (QWidget *w : g.editores)
            abrir(w, g.aberto);
        if (!g.aberto && limpar)
            for (const char *c : g.colunas)
                esvaziar(c);
    }
}

// No selection gives an empty string, which aplicarContrato treats as neither choice and
// verificarRegistro reports as missing.
QString TFrmDividaPublica::escolhaContrato() const
{
    return rztipo->currentIndex() < 0 ? QString() : rztipo->currentData().toString();
}

// "1" opens the contract and its button, "2" opens the initial number, and any other value closes
// both. Going from "1" to "2" with limpar closes DBEdit13, empties CONTRATO and opens DBEdit14.
void TFrmDividaPublica::aplicarContrato(const QString &escolha, bool limpar)
{
    if (!editando())
        return;
    const bool contrato = escolha == u"1";
    abrir(DBEdit13, contrato);
    abrir(BtnContrato, contrato);
    abrir(DBEdit14, escolha == u"2");
    if (!contrato && limpar)
        esvaziar("CONTRATO");
}

void TFrmDividaPublica::aoIncluir()
{
    // The new row has no choice yet (the editors still show the previous row).
    aplicarContrato(QString(), false);
}

void TFrmDividaPublica::RztipoClick()
{
    aplicarContrato(escolhaContrato(), true);
}

// A blank type counts as existing, so no lookup opens for it. When the table cannot be read, the
// error is shown and existe stays true: the code was not proved wrong, and the editors still
// follow it. The text is read again after the lookup because the choice may have replaced it. If
// an unknown code is replaced by "11", the rules of "11" are applied, yet the result is false.
bool TFrmDividaPublica::DBEdit1Exit()
{
    if (!editando())
        return true;
    bool existe = true;
    if (!Empty(DBEdit1->text())) {
        try {
            existe = codigoNaReferencia(*DM, pastaReferencia(), QStringLiteral("TIPO_DIVIDA_PUBLICA"),
                                        QStringLiteral("TDVPB_CODIGO"), DBEdit1->text());
        } catch (...) {
            AppException(std::current_exception());
        }
        if (!existe)
            RzRapidFireButton1Click();
    }
    // Whatever the text, the editors follow the type it ends with.
    aplicarTipo(DBEdit1->text(), true);
    return existe;
}

// The try covers the reading of the reference table too, so a failure there is shown and the focus
// still returns to the type. That return matters when the button was clicked directly: the editors
// are adjusted by DBEdit1Exit, when the field is next left.
void TFrmDividaPublica::RzRapidFireButton1Click()
{
    try {
        DialogoLocal<TFrmLocInterno> dlg(this);
        dlg->definirTitulo(QStringLiteral("T.I. TIPO DA DÍVIDA PÚBLICA"));
        dlg->carregarTabelaReferencia(pastaReferencia(), QStringLiteral("TIPO_DIVIDA_PUBLICA"));
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
            edicao()->definirCampo(&cadeia(), QStringLiteral("TIPO"),
                                   dlg->texto(QStringLiteral("TDVPB_CODIGO")));
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    if (DBEdit1->isEnabled())
        DBEdit1->setFocus(Qt::OtherFocusReason);
}

// Unlike the type, a query that fails here gives false and opens no lookup. A blank creditor
// passes; whether one is required is decided in verificarRegistro.
bool TFrmDividaPublica::DBEdit11Exit()
{
    if (!editando() || Empty(DBEdit11->text()))
        return true;
    bool existe = true;
    try {
        existe = fornecedorExiste(*DM, DBEdit11->text(), nullptr);
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    if (!existe)
        BtnFornecClick();
    return existe;
}

void TFrmDividaPublica::BtnFornecClick()
{
    try {
        DialogoLocal<TFrmPesquisar> dlg(this);
        dlg->definirTitulo(QStringLiteral("Pesquisar Fornecedor "));
        dlg->VarPesqSQL = QStringLiteral("SELECT * FROM DESFOR ORDER BY CODIF");
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
            edicao()->definirCampo(&cadeia(), QStringLiteral("CODIF"), dlg->campo(QStringLiteral("CODIF")));
        // The window may be destroyed while the dialog runs, and DBEdit11 with it, so nothing
        // below may run in that case.
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    if (DBEdit11->isEnabled())
        DBEdit11->setFocus(Qt::OtherFocusReason);
}

// Blank means having no digit at all, so a text made only of separators does not start a search.
// verificarRegistro uses the same test for this field.
bool TFrmDividaPublica::DBEdit13Exit()
{
    if (!editando() || OnlyDigit(DBEdit13->text()).isEmpty())
        return true;
    bool existe = true;
    try {
        existe = contratoExiste(*DM, DBEdit13->text());
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    if (!existe)
        BtnContratoClick();
    return existe;
}

// The picker's CODIGO becomes the CONTRATO of the debt. Cancelling leaves the field as it was and
// only returns the focus.
void TFrmDividaPublica::BtnContratoClick()
{
    try {
        DialogoLocal<TFrmLocContrato> dlg(this);
        dlg->definirTitulo(QStringLiteral("Pesquisa Contratos"));
        dlg->TipoPesqContrato = 1;
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
            edicao()->definirCampo(&cadeia(), QStringLiteral("CONTRATO"),
                                   dlg->texto(QStringLiteral("CODIGO")));
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    if (DBEdit13->isEnabled())
        DBEdit13->setFocus(Qt::OtherFocusReason);
}

// All the conditions are worked out first, then the loop reports the first one that fails, so the
// order of the rows is the order in which the user meets the messages. For type "11" the law, its
// date and the authorised value are not asked for, but SEQPRECATORIO is; every other type is the
// reverse. The type is trimmed, so spaces around "11" do not change the outcome.
bool TFrmDividaPublica::verificarRegistro()
{
    const QString tipo = DBEdit1->text().trimmed();
    const RegrasTipoDivida r = regrasTipoDivida(tipo);
    const QString escolha = escolhaContrato();
    // An editor with a mask is never literally empty, since its separators stay in the text;
    // textoEmBranco is therefore told whether there is a mask.
    auto branco = [](QWidget *w) {
        const auto *e = qobject_cast<const QLineEdit *>(w);
        return !e || textoEmBranco(e->text(), !e->inputMask().isEmpty());
    };
    struct Passo {
        bool falha;
        QWidget *campo;
        const char *mensagem;
    };
    // clang-format off
    const Passo passos[] = {
        {branco(DBEdit4), DBEdit4, "Campo Entidade Obrigatório!!!"},
        {branco(DBEdit1), DBEdit1, "Campo Tipo da Dívida Obrigatório!!!"},
        {tipo != u"11" && branco(DBEdit2), DBEdit2, "Campo \"Lei\" Obrigatório!!!"},
        {tipo != u"11" && branco(DataInsc), DataInsc, "Campo \"Data da Lei\" Obrigatório!!!"},
        {r.outroTipo && branco(DBEdit3), DBEdit3, "Campo \"Outro Tipo da Dívida\" Obrigatório!!!"},
        {r.documento && branco(DBEdit5), DBEdit5, "Campo \"Num.Documento\" Obrigatório!!!"},
        {branco(DBEdit6), DBEdit6, "Campo \"Tipo Moeda\" Obrigatório!!!"},
        {tipo != u"11" && branco(DBEdit7), DBEdit7, "Campo \"Valor Autorizado Lei\" Obrigatório!!!"},
        {tipo == u"11" && branco(DBEdit15), DBEdit15, "Campo \"Sequência de Inscrição do Precatório\" Obrigatório!!!"},
        {branco(DBEdit8), DBEdit8, "Campo \"Valor Contratado\" Obrigatório!!!"},
        {branco(DBEdit9), DBEdit9, "Campo \"Qtd.Parcela\" Obrigatório!!!"},
        {branco(DBEdit10), DBEdit10, "Campo \"Valor Parcela\" Obrigatório!!!"},
        {branco(EvDBDateEdit1), EvDBDateEdit1, "Campo \"Data da 1ª Parcela\" Obrigatório!!!"},
        {r.credor && branco(DBEdit11), DBEdit11, "Campo \"Credor\" Obrigatório!!!"},
        {r.banco && branco(DBEdit12), DBEdit12, "Campo \"Banco\" Obrigatório!!!"},
        {escolha.isEmpty(), rztipo, "Campo \"Tipo Contrato/Titulo\" Obrigatório!!!"},
        {escolha == u"1" && OnlyDigit(DBEdit13->text()).isEmpty(), DBEdit13, "Campo \"Contrato\" Obrigatório!!!"},
        {escolha == u"2" && branco(DBEdit14), DBEdit14, "Campo \"Num.Inicial\" Obrigatório!!!"},
        {branco(EvDBDateEdit2), EvDBDateEdit2, "Campo \"Data da Inscrição\" Obrigatório!!!"},
    };
    // clang-format on
    for (const Passo &p : passos) {
        if (!p.falha)
            continue;
        // The messages hold accented letters in plain char strings, so they have to be converted
        // from UTF-8.
        notificador().mensagem(QString::fromUtf8(p.mensagem), TipoMensagem::Aviso, QStringLiteral("Atenção"));
        // Only an enabled widget can take the focus. For a closed one the message is still shown
        // and the record still refused.
        if (p.campo->isEnabled())
            p.campo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}
