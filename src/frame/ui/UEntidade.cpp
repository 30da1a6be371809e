/*
 * Edits the rows of the shared CdsEntidade chain in six tabbed pages under a grid. The constructor
 * builds the fields from lists of column names, and criarCampo binds each one to the chain through
 * FormEdicao, which holds the query or edit state that the buttons, the close event and the CPF
 * check consult. The first show reads the chain and attaches it to the grid. From there "Alterar"
 * enters the edit state, and confirming or cancelling returns to the query state. The chain
 * belongs to the data module, so an unfinished edit must be dropped before this window goes.
 */
#include "UEntidade.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "ErroAplicacao.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "Notificador.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// The CPF as the entity register stores it: digits in place, the dots and the dash stored with them.
const QString MASCARA_CPF = QStringLiteral("000.000.000-00;_");

// The fields of an official's page: column suffix and caption.
struct CampoPagina {
    // Joined with the page's suffix to give the column: "NOME_" on the accountant's page becomes
    // "NOME_CONT".
    QString prefixo;
    QString legenda;
    // True gives the field the CPF input mask.
    bool cpf = false;
};

const QList<CampoPagina> &camposPessoa()
{
    static const QList<CampoPagina> campos = {
        {QStringLiteral("NOME_"), QStringLiteral("Nome")},
        {QStringLiteral("CPF_"), QStringLiteral("CPF"), true},
        {QStringLiteral("RG_"), QStringLiteral("RG")},
        {QStringLiteral("END_"), QStringLiteral("Endereço")},
        {QStringLiteral("FONE_"), QStringLiteral("Fone")},
        {QStringLiteral("FILIACAO_"), QStringLiteral("Filiação")},
        {QStringLiteral("EMAIL_"), QStringLiteral("E-mail")},
    };
    return campos;
}

} // namespace

const QList<QPair<QString, QString>> &TFrmEntidade::camposCPF()
{
    // Each name must be one the constructor passes to criarCampo, because the constructor looks
    // the field up by it and hooks the check to the result.
    static const QList<QPair<QString, QString>> campos = {
        {QStringLiteral("CPF_AUTORID"), QStringLiteral("Campo CPF DA AUTORIDADE Inválido!")},
        {QStringLiteral("CPF_CONT"), QStringLiteral("Campo CPF DO CONTADOR Inválido!")},
        {QStringLiteral("CPF_TESOU"), QStringLiteral("Campo CPF DO TESOUREIRO Inválido!")},
        {QStringLiteral("CPF_ORDENA"), QStringLiteral("Campo CPF DO AUTORIZADOR DE DESPESA Inválido!")},
        {QStringLiteral("CPF_FINAN"), QStringLiteral("Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!")},
    };
    return campos;
}

const QStringList &TFrmEntidade::estados()
{
    static const QStringList ufs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                    "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                    "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return ufs;
}

TFrmEntidade::TFrmEntidade(QWidget *parent)
    : QWidget(parent), m_cadeia(&DM->cadeia(QStringLiteral("CdsEntidade")))
{
    setObjectName(QStringLiteral("FrmEntidade"));
    setWindowTitle(QStringLiteral("Configurações da Entidade"));
    // Created before any field, since criarCampo and the combo bind through it.
    m_edicao = new FormEdicao(this);
    m_edicao->adicionarCadeia(m_cadeia);

    LblTitulo = criarTitulo(QStringLiteral("Configurações da Entidade"), this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // The grid first, so the field widths come from the columns the chain reads.
    m_modelo = new ModeloTabela(this);
    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->definirSelecaoPorLinha(true);

    // "Dados Entidade".
    {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("TabEntidade"));
        auto *g = new QGridLayout(p);
        const QList<QPair<QString, QString>> campos = {
            {QStringLiteral("EMPRESA"), QStringLiteral("Cód.")},
            {QStringLiteral("NOME"), QStringLiteral("Nome da Entidade")},
            {QStringLiteral("CGC"), QStringLiteral("CNPJ")},
            {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
            {QStringLiteral("BAIRRO"), QStringLiteral("Bairro")},
            {QStringLiteral("CEP"), QStringLiteral("CEP")},
            {QStringLiteral("FONE"), QStringLiteral("Fone")},
            {QStringLiteral("FAX"), QStringLiteral("Fax")},
            {QStringLiteral("COD_TCE"), QStringLiteral("Código TCE/MT")},
            {QStringLiteral("RESP_LIQUIDA"), QStringLiteral("Matric.Resp. Liquidação")},
        };
        int linha = 0;
        for (const auto &[nome, legenda] : campos) {
            g->addWidget(new QLabel(legenda, p), linha, 0);
            // The code and the name are bound as read-only, so "Alterar" does not open them for
            // typing.
            g->addWidget(criarCampo(p, nome, nome == u"EMPRESA" || nome == u"NOME"), linha, 1);
            ++linha;
        }
        g->setRowStretch(linha, 1);
        PageControl1->addTab(p, QStringLiteral("Dados Entidade"));
    }

    // The five officials: the same fields with the page's suffix, plus what each has of its own.
    struct Pagina {
        QString titulo;
        QString sufixo;
        bool cargo;
    };
    const QList<Pagina> paginas = {{QStringLiteral("Dados Autoridade"), QStringLiteral("AUTORID"), true},
                                   {QStringLiteral("Dados Contador"), QStringLiteral("CONT"), false},
                                   {QStringLiteral("Dados Tesoureiro"), QStringLiteral("TESOU"), true},
                                   {QStringLiteral("Autorizador de Despesa"), QStringLiteral("ORDENA"), true},
                                   {QStringLiteral("Secretário de Finanças"), QStringLiteral("FINAN"), true}};
    for (const Pagina &pg : paginas) {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QStringLiteral("Tab") + pg.sufixo);
        auto *g = new QGridLayout(p);
        int linha = 0;
        // Captures the row counter by reference, so each call takes the next row of this page's
        // grid and the stretch after the last field lands below them all.
        auto adicionar = [&](const QString &legenda, QWidget *w) {
            g->addWidget(new QLabel(legenda, p), linha, 0);
            g->addWidget(w, linha, 1);
            ++linha;
        };
        for (const CampoPagina &c : camposPessoa())
            adicionar(c.legenda,
                      criarCampo(p, c.prefixo + pg.sufixo, false, c.cpf ? MASCARA_CPF : QString()));
        // Only the accountant's page goes without this field; it gets the CRC number and its state
        // instead.
        if (pg.cargo)
            adicionar(QStringLiteral("Cargo"), criarCampo(p, QStringLiteral("CARGO_") + pg.sufixo));
        adicionar(QStringLiteral("Início do Mandato"),
                  criarCampo(p, QStringLiteral("INIMANDATO_") + pg.sufixo));
        adicionar(QStringLiteral("Fim do Mandato"), criarCampo(p, QStringLiteral("FIMMANDATO_") + pg.sufixo));
        if (pg.sufixo == u"CONT") {
            adicionar(QStringLiteral("CRC"), criarCampo(p, QStringLiteral("CRC_CONT")));
            CbUF_CRC_CONT = new QComboBox(p);
            CbUF_CRC_CONT->setObjectName(QStringLiteral("CbUF_CRC_CONT"));
            CbUF_CRC_CONT->addItems(estados());
            // Undoes the automatic choice of the first state, so the combo is blank until a row
            // supplies one.
            CbUF_CRC_CONT->setCurrentIndex(-1);
            // The combo is bound directly and does not enter m_campos, so campo("UF_CRC_CONT")
            // returns nullptr.
            m_edicao->ligar(CbUF_CRC_CONT, m_cadeia, QStringLiteral("UF_CRC_CONT"));
            adicionar(QStringLiteral("UF CRC"), CbUF_CRC_CONT);
        }
        if (pg.sufixo == u"ORDENA")
            adicionar(QStringLiteral("Matricula"), criarCampo(p, QStringLiteral("MATR_ORDENA")));
        g->setRowStretch(linha, 1);
        PageControl1->addTab(p, pg.titulo);
    }

    BtnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    BtnAlterar->setObjectName(QStringLiteral("BtnAlterar"));
    BtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    definirTag(BtnConfirmar, 2); // works in the edit state only
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    // The two captions match the two branches of BtnFecharClick: close the window in the query
    // state, cancel in any other.
    m_edicao->definirBotaoFechar(BtnFechar, QStringLiteral("Fechar"), QStringLiteral("Cancelar"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnAlterar);
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    layout->addWidget(PageControl1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);

    m_edicao->acompanharGrade(DBGrid1);
    for (const auto &[nome, mensagem] : camposCPF()) {
        QLineEdit *e = campo(nome);
        // The lambda needs a plain variable, as a structured binding cannot be captured before
        // C++20. It holds its own copy of the text, because it runs long after this loop.
        const QString m = mensagem;
        FormEdicao::aoSairDoCampo(e, [this, e, m] { verificarCPF(e, m); });
    }

    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmEntidade::BtnAlterarClick);
    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmEntidade::BtnConfirmarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmEntidade::BtnFecharClick);
}

TFrmEntidade::~TFrmEntidade()
{
    // The grid goes before the model, and nothing typed and not confirmed stays in the shared chain.
    delete DBGrid1;
    // m_edicao is a child widget's helper that still exists here, as Qt deletes the children after
    // this body. The chain is not deleted, since the data module owns it and other users may hold
    // it.
    if (m_edicao->estado() == FormEdicao::Estado::Edicao)
        m_cadeia->tabela().cancelarAlteracoes();
}

// Creates the edit, names it "Edt" plus the column, records it for campo() and binds it to the
// chain. The name is stored as given while campo() searches in upper case, so it must be passed in
// upper case or it will not be found.
QLineEdit *TFrmEntidade::criarCampo(QWidget *pagina, const QString &nome, bool somenteLeitura,
                                    const QString &mascara)
{
    auto *e = new QLineEdit(pagina);
    e->setObjectName(QStringLiteral("Edt") + nome);
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    m_campos.insert(nome, e);
    m_edicao->ligar(e, m_cadeia, nome, somenteLeitura);
    return e;
}

QLineEdit *TFrmEntidade::campo(const QString &nome) const
{
    return m_campos.value(nome.toUpper());
}

void TFrmEntidade::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show reads the data. Hiding and showing the window again keeps the chain, the
    // row and the page as they were.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmEntidade::closeEvent(QCloseEvent *event)
{
    // Closing the window while editing drops what was typed, as "Cancelar" does.
    if (m_edicao->estado() == FormEdicao::Estado::Edicao) {
        m_edicao->cancelar();
        m_edicao->consultar();
    }
    QWidget::closeEvent(event);
}

// Runs in a fixed order: read the chain, attach it to the model, give the model to the grid, enter
// the query state, then size the fields. A failed read is reported and the remaining steps still
// run, so the window opens in the query state either way.
void TFrmEntidade::FormShow()
{
    try {
        m_cadeia->reabrir();
    } catch (...) {
        AppException(std::current_exception());
    }
    m_modelo->definirCadeia(m_cadeia);
    DBGrid1->definirModelo(m_modelo);
    PageControl1->setCurrentIndex(0);
    m_edicao->consultar();
    // The field widths follow the columns just read.
    m_edicao->ajustarLarguras();
}

void TFrmEntidade::BtnAlterarClick()
{
    // With no entity there is no row to edit, so the screen stays in the query state.
    if (m_cadeia->tabela().vazia())
        return;
    m_edicao->editar();
    // CGC is on the first page, which must be in front before its field takes the focus. It is the
    // first field there that accepts typing, as the code and the name are read-only.
    PageControl1->setCurrentIndex(0);
    campo(QStringLiteral("CGC"))->setFocus();
}

void TFrmEntidade::BtnConfirmarClick()
{
    try {
        // Any result but Falhou returns to the query state. After a failure, or an exception from
        // the save, consultar is skipped, so the user can correct the values and confirm again.
        if (m_edicao->salvar(QStringLiteral("Erro ao Gravar o Registro!"), TipoMensagem::Erro,
                             QStringLiteral("Erro")) != FormEdicao::Gravacao::Falhou)
            m_edicao->consultar();
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Aviso, QStringLiteral("Atenção"));
    } catch (...) {
        AppException(std::current_exception());
    }
}

void TFrmEntidade::BtnFecharClick()
{
    // In the query state nothing is pending and the window closes. Otherwise the button acts as
    // "Cancelar": the typed values are dropped first, then the state changes, and the window stays
    // open.
    if (m_edicao->estado() == FormEdicao::Estado::Consulta) {
        close();
        return;
    }
    m_edicao->cancelar();
    m_edicao->consultar();
}

// Warns about a wrong CPF when the user leaves the field, and sends the focus back to it. It only
// runs its check in the edit state. BtnConfirmarClick does not call it.
void TFrmEntidade::verificarCPF(QLineEdit *edit, const QString &mensagem)
{
    // A masked field with nothing typed still returns its separators ("..-"), so emptiness is
    // judged by the digits. A blank CPF is accepted without a warning.
    if (m_edicao->estado() != FormEdicao::Estado::Edicao || OnlyDigit(edit->text()).isEmpty())
        return;
    // Leaving the field for "Cancelar" drops what was typed: there is nothing left to warn about.
    if (QApplication::focusWidget() == BtnFechar)
        return;
    if (DM->CheckCPF(edit->text()))
        return;
    // The warning runs its own event loop, in which the work area may go (closed by the main window at the
    // end of the session).
    const QPointer<QLineEdit> campo(edit);
    notificador().mensagem(mensagem, TipoMensagem::Aviso, QStringLiteral("Atenção"));
    // After the message only the guarded pointer is tested, and voltarAoCampo is static. Members
    // must not be used from here on, because this window may have been destroyed together with the
    // field.
    if (campo)
        FormEdicao::voltarAoCampo(edit);
}
