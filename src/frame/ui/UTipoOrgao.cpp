/*
 * Lets the user give each power and organ pair its organ type code, in a modal dialog that
 * switches between browsing and editing. FormEdicao holds that state, and its estadoMudou signal
 * makes the grid editable or not. The rows live in a chain owned by the data module DM, which the
 * dialog only borrows, so its destructor has to undo what it attached or left pending there. The
 * first show loads the list and then finds the reference folder, from which the F3 search offers
 * the codes. Edits stay in the chain's table until they are confirmed; cancelling drops them and
 * reads the list again.
 */
#include "UTipoOrgao.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "DialogoLocal.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "FormEdicao.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "Notificador.h"
#include "PastaReferencia.h"
#include "ProvedorDados.h"
#include "ResultadoModal.h"
#include "TrataErros.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const QString INFORMACAO = QStringLiteral("Informação");

} // namespace

// DM must exist before the dialog is created, since the chain is taken from it in the initialiser
// list.
TFrmTipoOrgao::TFrmTipoOrgao(QWidget *parent)
    : QDialog(parent), m_cadeia(&DM->cadeia(QStringLiteral("CdsTipoOrgao")))
{
    setObjectName(QStringLiteral("FrmTipoOrgao"));
    setWindowTitle(QStringLiteral("TCE - MT"));
    setModal(true);
    m_edicao = new FormEdicao(this);
    m_edicao->adicionarCadeia(m_cadeia);
    // Each row the database refuses is explained to the user.
    m_cadeia->aoErroAplicacao = [](const ErroLinha &e) { Tratar_Erro(ErroBanco::mensagemDe(e.erro)); };

    LblTitulo = criarTitulo(QStringLiteral("Tipo de Orgão"), this);

    m_modelo = new ModeloTabela(this);
    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The grid stays usable in both states: the browse state picks the row, the edit state edits it.
    definirTag(DBGrid1, 77);
    DBGrid1->installEventFilter(this);

    LblDica = new QLabel(QStringLiteral("Tecle F3 para Pesquisa"), this);
    LblDica->setObjectName(QStringLiteral("LblDica"));
    LblDica->setVisible(false);
    LblRodape = new QLabel(QStringLiteral("Recurso utilizado no XML ORGAO_TIPO"), this);
    LblRodape->setObjectName(QStringLiteral("LblRodape"));

    BtnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    BtnAlterar->setObjectName(QStringLiteral("BtnAlterar"));
    BtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    definirTag(BtnConfirmar, 2); // works in the edit state only
    BtnFechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    for (QPushButton *b : {BtnAlterar, BtnConfirmar, BtnFechar})
        b->setAutoDefault(false);
    // One button serves both states, so it gets two captions; BtnFecharClick makes the matching
    // choice by state.
    m_edicao->definirBotaoFechar(BtnFechar, QStringLiteral("Fecha&r"), QStringLiteral("Cancela&r"));

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(LblDica);
    botoes->addStretch(1);
    botoes->addWidget(BtnAlterar);
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(LblRodape);
    layout->addLayout(botoes);
    resize(640, 460);

    m_edicao->acompanharGrade(DBGrid1);
    connect(m_edicao, &FormEdicao::estadoMudou, this, &TFrmTipoOrgao::aoMudarEstado);
    // Confirming a row in the grid starts the edit while browsing; during an edit it is ignored
    // here, so it cannot start a second one.
    connect(DBGrid1, &GradeDados::confirmado, this, [this] {
        if (m_edicao->estado() == FormEdicao::Estado::Consulta)
            BtnAlterarClick();
    });
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmTipoOrgao::BtnAlterarClick);
    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmTipoOrgao::BtnConfirmarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmTipoOrgao::BtnFecharClick);
}

TFrmTipoOrgao::~TFrmTipoOrgao()
{
    // The grid goes first, while the model and the rows it shows still exist; left to the parent,
    // it would be destroyed only after this body had run.
    delete DBGrid1;
    // The chain outlives the dialog, so without this later users of it would still get this
    // screen's error handler.
    m_cadeia->aoErroAplicacao = nullptr;
    // Reached when the dialog is destroyed in mid-edit without passing through reject: unsaved
    // changes must not remain in the shared table.
    if (m_edicao->estado() == FormEdicao::Estado::Edicao)
        m_cadeia->tabela().cancelarAlteracoes();
}

void TFrmTipoOrgao::showEvent(QShowEvent *event)
{
    // Qt can send further show events to the same window, for example after it was hidden, so the
    // flag keeps the loading to the first one.
    QDialog::showEvent(event);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// Used for the first load and again after a cancel. The steps depend on their order: the chain is
// reopened, then NOME_ORGAO is added to its table by matching PODER and ORGAO, and only then can
// the model list that column.
void TFrmTipoOrgao::lerLista()
{
    m_cadeia->reabrir();
    // The organ's name beside its code (the first entity's name when the entities differ).
    const TabelaMemoria nomes = ProvedorDados::consultar(
        DM->Conexao(), QStringLiteral("SELECT PODER, ORGAO, NOME FROM TABORGAO ORDER BY EMPRESA"));
    TabelaMemoria &t = m_cadeia->tabela();
    FormEdicao::acrescentarConsulta(t, DefCampo::texto(QStringLiteral("NOME_ORGAO"), 255),
                                    {QStringLiteral("PODER"), QStringLiteral("ORGAO")}, nomes,
                                    {QStringLiteral("PODER"), QStringLiteral("ORGAO")},
                                    QStringLiteral("NOME"));
    // Only the code is edited here: the power and organ identify the TABORGAO rows the code goes to.
    FormEdicao::definirSomenteLeitura(t, {QStringLiteral("PODER"), QStringLiteral("ORGAO")});
    m_modelo->definirCadeia(m_cadeia, {{QStringLiteral("PODER"), QStringLiteral("Poder")},
                                       {QStringLiteral("ORGAO"), QStringLiteral("Órgão")},
                                       {QStringLiteral("CODAUDESP"), QStringLiteral("Tipo de Órgão")},
                                       {QStringLiteral("NOME_ORGAO"), QStringLiteral("Nome do Órgão")}});
    DBGrid1->definirModelo(m_modelo);
}

// A failed load is reported and the dialog still enters the browse state, so it stays open and can
// be closed normally.
void TFrmTipoOrgao::FormShow()
{
    notificador().aguarde(QStringLiteral("Aguarde..."));
    try {
        lerLista();
    } catch (...) {
        // The wait notice is taken down before the error is shown, and again below for the normal
        // path.
        notificador().aguarde(QString());
        AppException(std::current_exception());
    }
    notificador().aguarde(QString());
    m_edicao->consultar();
    // Caught apart from the list: only the F3 search uses this folder, so a failure here leaves
    // browsing and typing available.
    try {
        m_pastaReferencia = VerSeTemProgAplic();
    } catch (...) {
        AppException(std::current_exception());
    }
}

void TFrmTipoOrgao::aoMudarEstado()
{
    const bool edicao = m_edicao->estado() == FormEdicao::Estado::Edicao;
    LblDica->setVisible(edicao);
    // The grid follows the model: cells open for typing only while it is editable.
    m_modelo->definirEditavel(edicao);
}

void TFrmTipoOrgao::BtnAlterarClick()
{
    // With no rows there is nothing to edit, so the state does not change.
    if (m_cadeia->tabela().vazia()) {
        notificador().mensagem(QStringLiteral("Não existem registros para alterar!!!"),
                               TipoMensagem::Informacao, INFORMACAO);
        return;
    }
    m_edicao->editar();
    DBGrid1->setFocus();
}

// Returns to browsing only after a save that did not fail. On each failure path the edit state is
// kept, so the user can correct the values and confirm again or cancel.
void TFrmTipoOrgao::BtnConfirmarClick()
{
    if (m_edicao->estado() != FormEdicao::Estado::Edicao)
        return;
    try {
        if (m_edicao->salvar(QStringLiteral("Erro ao Efetuar a Alteração!!!"), TipoMensagem::Informacao,
                             INFORMACAO) == FormEdicao::Gravacao::Falhou)
            return;
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Aviso, QStringLiteral("Atenção"));
        return;
    } catch (...) {
        AppException(std::current_exception());
        return;
    }
    m_edicao->consultar();
    notificador().mensagem(QStringLiteral("Alteração efetuada com Sucesso!!!"), TipoMensagem::Informacao,
                           INFORMACAO);
}

// Closes the dialog while browsing; while editing it only cancels, and the dialog stays open with
// the list read again.
void TFrmTipoOrgao::BtnFecharClick()
{
    if (m_edicao->estado() == FormEdicao::Estado::Consulta) {
        QDialog::reject();
        return;
    }
    m_edicao->cancelar();
    try {
        lerLista();
    } catch (...) {
        // A failed reload is reported, and the dialog still goes back to browsing.
        AppException(std::current_exception());
    }
    m_edicao->consultar();
}

// Unlike the button's cancel, this does not read the list again, because the dialog closes right
// after.
void TFrmTipoOrgao::reject()
{
    // Escape and the close box leave the edit state the way "Cancelar" does, then close.
    if (m_edicao->estado() == FormEdicao::Estado::Edicao) {
        m_edicao->cancelar();
        m_edicao->consultar();
    }
    QDialog::reject();
}

bool TFrmTipoOrgao::eventFilter(QObject *objeto, QEvent *evento)
{
    // F3 is taken only when no cell editor is open, so a value being typed is not replaced under
    // the user. Returning true keeps the key from the grid.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3 && !FormEdicao::editandoCelula(DBGrid1)) {
        pesquisarTipo();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmTipoOrgao::pesquisarTipo()
{
    // The grid has focus in the browse state too, so F3 can arrive there; the search does nothing
    // then, or when there is no row to receive the code.
    if (m_edicao->estado() != FormEdicao::Estado::Edicao || m_cadeia->tabela().vazia())
        return;
    try {
        DialogoLocal<TFrmLocInterno> loc(this);
        loc->definirTitulo(QStringLiteral("T.I. TIPO DE ORGÃO"));
        loc->carregarTabelaReferencia(m_pastaReferencia, QStringLiteral("TIPO_ORGAO"));
        // The code is copied only when the search was accepted with a row selected. It goes into
        // the edit in progress, and BtnConfirmarClick is what saves it.
        if (loc.exec() == ResultadoModal::Ok && loc->temLinhaAtual())
            m_edicao->definirCampo(m_cadeia, QStringLiteral("CODAUDESP"),
                                   loc->campo(QStringLiteral("TORG_CODIGO")));
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Aviso, QStringLiteral("Atenção"));
    } catch (...) {
        AppException(std::current_exception());
    }
}
