/*
 * Records balances of a public debt by reference date and refuses a second balance for the same
 * debt and date. The debt code is checked when its field is left, and an unknown one opens a
 * search that writes the choice back. On entering the editing state the form remembers the row's
 * debt and date and marks the operation "A"; aoIncluir then turns the mark into "I".
 * verificarRegistro relies on that order to tell a row saved over itself from a duplicate.
 */
#include "UDividaSaldo.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadastrosDivida.h"
#include "CadeiaDados.h"
#include "DialogoLocal.h"
#include "FormEdicao.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "Notificador.h"
#include "Pesquisar.h"
#include "RegrasDivida.h"
#include "ResultadoModal.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace
{

// A text that is not a real date, such as "31/02/2024" or an unfilled field, gives an invalid
// QDate and no error.
QDate dataDigitada(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFrmDividaSaldo::TFrmDividaSaldo(QWidget *parent) : TFrmCadastro(descricaoDividaSaldo(), parent)
{
    BtnAlterar->setObjectName(QStringLiteral("BTNALTERA"));
    DBEdit4 = qobject_cast<QLineEdit *>(controle(QStringLiteral("CODDIVIDA")));
    DataRef = qobject_cast<QLineEdit *>(controle(QStringLiteral("DATAREF")));
    DBEdit2 = qobject_cast<QLineEdit *>(controle(QStringLiteral("VALOR")));
    DBEdit3 = qobject_cast<QLineEdit *>(controle(QStringLiteral("QTDPARCELA")));

    // The debt search sits beside the debt field, as the lookup buttons of the description do.
    Locempresa = new QToolButton(DBEdit4->parentWidget());
    Locempresa->setObjectName(QStringLiteral("Locempresa"));
    Locempresa->setText(QStringLiteral("..."));
    Locempresa->setCursor(Qt::PointingHandCursor);
    colocarAoLado(QStringLiteral("CODDIVIDA"), Locempresa);
    connect(Locempresa, &QToolButton::clicked, this, &TFrmDividaSaldo::LocempresaClick);
    FormEdicao::aoSairDoCampo(DBEdit4, [this] { DBEdit4Exit(); });

    // Entering the editing look from Alterar (or a double click): the row's debt and date are remembered;
    // Incluir marks its new row afterwards (aoIncluir).
    connect(edicao(), &FormEdicao::estadoMudou, this, [this](FormEdicao::Estado e) {
        // Incluir passes through this state as well, so a new row is first marked "A". If
        // aoIncluir ran before this handler, the "I" would be lost and the new row compared as an
        // altered one.
        if (e != FormEdicao::Estado::Edicao)
            return;
        m_operacao = QStringLiteral("A");
        const TabelaMemoria &t = cadeia().tabela();
        const int linha = t.atual();
        const bool temLinha = linha >= 0 && linha < t.quantidade();
        m_dividaAnterior = temLinha ? t.texto(linha, QStringLiteral("CODDIVIDA")) : QString();
        m_dataAnterior = temLinha ? t.data(linha, QStringLiteral("DATAREF")) : QDate();
    });
}

// The titles are set once: after the first showing column 0 has a title and the test fails.
void TFrmDividaSaldo::showEvent(QShowEvent *event)
{
    TFrmCadastro::showEvent(event);
    if (ModeloTabela *m = DBGrid1->modelo(); m && m->colunas().value(0).titulo.isEmpty())
        m->definirColunas(
            {{QStringLiteral("CODDIVIDA"), QStringLiteral("Cod. Dívida")},
             {QStringLiteral("DATAREF"), QStringLiteral("Data Ref.")},
             {QStringLiteral("VALOR"), QStringLiteral("Valor"), QStringLiteral("###,###,##0.00")},
             {QStringLiteral("QTDPARCELA"), QStringLiteral("Qtde.Parcela")}});
}

void TFrmDividaSaldo::aoIncluir()
{
    m_operacao = QStringLiteral("I");
}

// A blank code passes. A failed query gives false without opening the search; an unknown code
// opens it and gives false even if a debt was chosen, because the new code is checked when the
// field is left again.
bool TFrmDividaSaldo::DBEdit4Exit()
{
    if (!editando() || DBEdit4->text().trimmed().isEmpty())
        return true;
    bool existe = true;
    try {
        existe = dividaExiste(*DM, DBEdit4->text());
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    if (!existe)
        LocempresaClick();
    return existe;
}

void TFrmDividaSaldo::LocempresaClick()
{
    try {
        DialogoLocal<TFrmPesquisar> dlg(this);
        dlg->definirTitulo(QStringLiteral("Pesquisar Divida"));
        dlg->VarPesqSQL = QStringLiteral("SELECT * FROM TCEMT_DIVIDAPUBLICA ORDER BY CODIGO");
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
            edicao()->definirCampo(&cadeia(), QStringLiteral("CODDIVIDA"),
                                   dlg->campo(QStringLiteral("CODIGO")));
        // After exec this window may no longer exist, so DBEdit4 is touched only when the dialog
        // is still alive.
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    if (DBEdit4->isEnabled())
        DBEdit4->setFocus(Qt::OtherFocusReason);
}

// An altered row that keeps its debt and date skips the query, which would otherwise find the row
// itself. With debt 7 at 31/12/2023, changing only VALOR passes at once; moving it to a date on
// which debt 7 already has a balance is refused. A new row is always looked up, whatever the
// remembered values hold.
bool TFrmDividaSaldo::verificarRegistro()
{
    const QString codigo = DBEdit4->text().trimmed();
    const QString textoData = DataRef->text().trimmed();
    const QDate data = dataDigitada(textoData);
    const bool mesmaLinha =
        m_operacao == u"A" && codigo == m_dividaAnterior.trimmed() && data == m_dataAnterior;
    if (mesmaLinha || !saldoExiste(*DM, codigo, data))
        return true;
    notificador().mensagem(QStringLiteral("Dívida já Cadatrada na data de ") + textoData +
                               QStringLiteral("!!!"),
                           TipoMensagem::Aviso, QStringLiteral("Atenção"));
    DBEdit4->setFocus(Qt::OtherFocusReason);
    return false;
}
