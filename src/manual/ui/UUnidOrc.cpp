/*
 * Lets the user type the law number and date of each budget unit, in a grid that is either browsed
 * or edited. The edit form's state, asked through alterando(), decides what each button does,
 * while the model's editable flag opens the cells; BtnAlteraClick and voltarConsulta switch the
 * two together. lerLista reads the rows both on the first show and after a cancel. Confirming
 * closes the open cell, saves, and goes back to browsing only when the save did not fail.
 */
#include "UUnidOrc.h"

#include "AguardeVista.h"
#include "AppException.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "ErroAplicacao.h"
#include "FormEdicao.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "Notificador.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

using TitulosMensagem::INFORMACAO;
const QString LEI = QStringLiteral("LEI_NUMERO");
const QString DATA = QStringLiteral("DT_LEI");

// The register's chain: the accounting table's budget units, with its own statement, so the chain of
// the data module that reads the whole table stays as it is.
DescricaoCadeia cadeiaUnidades()
{
    // Works on a copy of the registered description and replaces only its statement; the other
    // settings follow that description if it changes.
    DescricaoCadeia d = *descricaoCadeia(QStringLiteral("CdsUnidOrc"));
    // IN gives each unit once: a CODLO with three matching DESDIS rows still makes one row, where
    // a join would make three.
    d.comando = QStringLiteral("SELECT CODLO,NOME, LEI_NUMERO, DT_LEI FROM TABUNIDADE\n"
                               "WHERE CODLO IN (SELECT DESDIS.CODLO FROM DESDIS WHERE EXTRA = 'N')\n"
                               "ORDER BY CODLO");
    return d;
}

QPushButton *botaoUnidOrc(const char *nome, const QString &legenda, QWidget *pai)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    // Keeps Enter, pressed while typing in the grid, from clicking a button of the dialog.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmUnidOrc::TFrmUnidOrc(QWidget *parent)
    : QDialog(parent), m_cadeia(std::make_unique<CadeiaDados>(*DM, cadeiaUnidades()))
{
    setObjectName(QStringLiteral("FrmUnidOrc"));
    setWindowTitle(QStringLiteral("TCE - MT"));
    setModal(true);
    m_edicao = new FormEdicao(this);
    m_edicao->adicionarCadeia(m_cadeia.get());

    LblTitulo = criarTitulo(QStringLiteral("Lei de Inclusão das Unidades Orçamentárias"), this,
                            DegradeTitulo{QColor(0x53, 0xA6, 0xA7), Qt::black});
    BtnAltera = botaoUnidOrc("BtnAltera", QStringLiteral("Alterar"), this);
    auto *barra = new QHBoxLayout;
    barra->addWidget(BtnAltera);
    barra->addStretch(1);

    m_modelo = new ModeloTabela(this);
    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Whole rows are not selected: the law cells are typed one by one.
    DBGrid1->definirSelecaoPorLinha(false);
    m_edicao->acompanharGrade(DBGrid1);

    BtnConfirma = botaoUnidOrc("BtnConfirma", QStringLiteral("Confirmar"), this);
    definirTag(BtnConfirma, 2);
    BtnConfirma->setEnabled(false);
    BtnFechar = botaoUnidOrc("BtnFechar", QStringLiteral("Fecha&r"), this);
    // One button has two roles and two captions; BtnFecharClick tells them apart by alterando().
    m_edicao->definirBotaoFechar(BtnFechar, QStringLiteral("Fecha&r"), QStringLiteral("Cancela&r"));
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BtnConfirma);
    rodape->addWidget(BtnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    layout->addLayout(barra);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    resize(760, 560);

    connect(BtnAltera, &QPushButton::clicked, this, &TFrmUnidOrc::BtnAlteraClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmUnidOrc::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmUnidOrc::BtnFecharClick);
}

TFrmUnidOrc::~TFrmUnidOrc()
{
    // The grid goes before the model and the chain it shows.
    delete DBGrid1;
}

bool TFrmUnidOrc::alterando() const
{
    return m_edicao->estado() == FormEdicao::Estado::Edicao;
}

void TFrmUnidOrc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// Lets errors through, so each caller must catch them: FormShow has a wait window to remove first,
// and BtnFecharClick must still return to browsing.
void TFrmUnidOrc::lerLista()
{
    m_cadeia->reabrir();
    // Only the law's number and date are typed; the unit's code and name stay as read.
    FormEdicao::definirSomenteLeitura(m_cadeia->tabela(), {QStringLiteral("CODLO"), QStringLiteral("NOME")});
    m_modelo->definirCadeia(m_cadeia.get(), {{QStringLiteral("CODLO"), QStringLiteral("Unid.Orçam.")},
                                             {QStringLiteral("NOME"), QStringLiteral("Nome")},
                                             {LEI, QStringLiteral("Lei")},
                                             {DATA, QStringLiteral("Data da Lei")}});
    // The grid takes the model on the first read only; later reads reload the model it already
    // has.
    if (DBGrid1->modelo() != m_modelo)
        DBGrid1->definirModelo(m_modelo);
    m_modelo->recarregar();
    m_edicao->atualizarGrades();
}

void TFrmUnidOrc::FormShow()
{
    auto aguarde = std::make_unique<TfrmAguardeVista>();
    aguarde->show();
    // The read below blocks the event loop, so the wait window is painted at once instead of
    // waiting for its turn.
    aguarde->repaint();
    try {
        lerLista();
    } catch (...) {
        // The wait window goes before the error is shown, so it cannot cover the message. On
        // success it goes when the method ends.
        aguarde.reset();
        AppException(std::current_exception());
    }
}

void TFrmUnidOrc::voltarConsulta()
{
    m_edicao->consultar();
    // The grid stays enabled while browsing so that the list can be scrolled; the model's flag
    // alone closes the cells.
    DBGrid1->setEnabled(true);
    m_modelo->definirEditavel(false);
}

void TFrmUnidOrc::BtnAlteraClick()
{
    if (alterando())
        return;
    // An empty list does not enter the edit state, as there would be no cell to type in.
    if (m_cadeia->tabela().vazia()) {
        notificador().mensagem(QStringLiteral("Não existem registros para alterar!!!"),
                               TipoMensagem::Informacao, INFORMACAO);
        return;
    }
    m_edicao->editar();
    DBGrid1->setEnabled(true);
    m_modelo->definirEditavel(true);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFrmUnidOrc::BtnConfirmaClick()
{
    if (!alterando())
        return;
    // A law cell left with a number its column refuses stays open, and the grid tells why.
    if (!m_edicao->encerrarEdicaoGrades())
        return;
    try {
        // Only Falhou stops here; any other result goes on to the success message. Each failure
        // path returns before voltarConsulta, so the form stays in edit with its cells open for
        // another try.
        if (m_edicao->salvar(QString()) == FormEdicao::Gravacao::Falhou) {
            notificador().mensagem(QStringLiteral("Erro ao Efetuar a Alteração!!!"), TipoMensagem::Informacao,
                                   INFORMACAO);
            return;
        }
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Aviso, QStringLiteral("Atenção"));
        return;
    } catch (...) {
        AppException(std::current_exception());
        return;
    }
    voltarConsulta();
    notificador().mensagem(QStringLiteral("Alteração efetuada com Sucesso!!!"), TipoMensagem::Informacao,
                           INFORMACAO);
}

void TFrmUnidOrc::BtnFecharClick()
{
    // While editing, the first click only cancels and the form stays open; a second click, now
    // browsing, closes it.
    if (!alterando()) {
        QDialog::reject();
        return;
    }
    // Every change not yet written goes: the list is read again as stored.
    m_edicao->encerrarEdicaoGrades();
    m_edicao->cancelar();
    try {
        // A failed read is reported and the form still goes back to browsing, so it cannot be left
        // half in edit.
        lerLista();
    } catch (...) {
        AppException(std::current_exception());
    }
    voltarConsulta();
}

void TFrmUnidOrc::reject()
{
    // The close box and Escape close the form; nothing typed and not written is kept.
    if (alterando())
        m_edicao->cancelar();
    QDialog::reject();
}
