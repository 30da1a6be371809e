/*
 * Adds to the shared register form TFrmCadastro the rules that the pension fund's registers need.
 * Each constructor hands a description to the base, then finds the resulting controls by column
 * name and attaches validators, exit checks and buttons. Lists and folders that depend on the
 * installation are read when a form is shown. The verificarRegistro overrides check or complete
 * the row, and values reach it through edicao()->definirCampo on the form's cadeia(). Lookup
 * columns are tested in verificarSaidaPropria, which opens a search dialog when the typed value
 * does not settle the matter; the dialog writes the chosen key back and the field gets the focus
 * again.
 */
#include "URPPSGestao.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadastrosRPPSGestao.h"
#include "CadeiaDados.h"
#include "CaminhoDB.h"
#include "DialogoArquivo.h"
#include "DialogoLocal.h"
#include "ErroAplicacao.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "FuncoesTela.h"
#include "NavegacaoTeclado.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "Pesquisar.h"
#include "RegrasCadastro.h"
#include "ResultadoModal.h"
#include "SistemaArquivos.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace
{

using TitulosMensagem::ATENCAO;

// A field that takes only digits (and backspace).
void somenteDigitos(QWidget *campo)
{
    // A null pointer or a control of another class is passed over. The pattern also accepts empty
    // text, so a field can be cleared; whether it may stay blank is decided elsewhere. The line
    // edit is the validator's parent and deletes it.
    if (auto *e = qobject_cast<QLineEdit *>(campo))
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

} // namespace

// ---- investment documents ---------------------------------------------------------------------------------

TFrmRPPSInvestDoc::TFrmRPPSInvestDoc(QWidget *parent) : TFrmCadastro(descricaoRPPSInvestDoc(), parent)
{
    // The description must give TIPODOC a combo box, because aoMostrar uses this pointer without
    // testing it.
    ComboTipoDoc = qobject_cast<QComboBox *>(controle(QStringLiteral("TIPODOC")));
}

// Refills the list on every showing, clearing it first so that types are not listed twice. When
// the reference file cannot be read the error is reported and the form still opens, with whatever
// was added so far.
void TFrmRPPSInvestDoc::aoMostrar()
{
    ComboTipoDoc->clear();
    try {
        const TabelaMemoria tipos =
            lerTabelaReferencia(pastaReferencia(), QStringLiteral("TIPO_DOCUMENTO_DIVERSO.XML"));
        for (int i = 0; i < tipos.quantidade(); ++i) {
            const int codigo = tipos.valor(i, QStringLiteral("TDD_CODIGO")).toInt();
            // Code 7 is listed as "007 - " and its description, while the item data is the plain
            // "7" without leading zeros.
            ComboTipoDoc->addItem(STRZERO(QString::number(codigo), 3) + QStringLiteral(" - ") +
                                      tipos.texto(i, QStringLiteral("TDD_DESCRICAO")),
                                  QString::number(codigo));
        }
    } catch (...) {
        AppException(std::current_exception());
    }
    // The popup shows all types without scrolling; the lower limit of 1 covers a list left empty
    // by a failed read.
    ComboTipoDoc->setMaxVisibleItems(std::max(1, ComboTipoDoc->count()));
    // Qt selects the first item added to an empty combo box, so the selection is taken away again
    // and no type looks chosen.
    ComboTipoDoc->setCurrentIndex(-1);
}

// ---- evaluation reports -----------------------------------------------------------------------------------

TFrmRPPSAval::TFrmRPPSAval(QWidget *parent) : TFrmCadastro(descricaoRPPSAval(), parent)
{
    ComboTipoPer = qobject_cast<QComboBox *>(controle(QStringLiteral("TIPOPER")));
    ComboPerRef = qobject_cast<QComboBox *>(controle(QStringLiteral("PERREF")));
    // Also when a row is shown: its kind fills the references before its reference is chosen.
    connect(ComboTipoPer, &QComboBox::currentIndexChanged, this, &TFrmRPPSAval::ComboTipoPerChange);
    // A reference chosen is PERREF at once, so that a kind changed afterwards keeps it.
    connect(ComboPerRef, &QComboBox::activated, this, [this] {
        // The activated signal comes only from a choice by the user, so refilling the list in
        // ComboTipoPerChange does not write PERREF through here.
        if (editando() && ComboPerRef->currentIndex() >= 0)
            edicao()->definirCampo(&cadeia(), QStringLiteral("PERREF"), ComboPerRef->currentData());
    });
}

// Rebuilds the reference list from the code at the start of the kind's text. Only ComboPerRef is
// changed, so the signal that leads here is not raised again.
void TFrmRPPSAval::ComboTipoPerChange()
{
    const QString tipo = codigoInicial(ComboTipoPer->currentText());
    if (tipo.isEmpty())
        return; // no kind (or the empty item): the references stay as they are
    ComboPerRef->clear();
    for (const QString &item : periodosReferencia(tipo))
        ComboPerRef->addItem(item, codigoInicial(item));
    // Adding the first item to the emptied list selected it; without this reset a reference nobody
    // chose would be displayed.
    ComboPerRef->setCurrentIndex(-1);
    // PERREF keeps its value: the empty list is not a reference the user took away.
    edicao()->manterValor(ComboPerRef);
}

// ---- fund manager ---------------------------------------------------------------------------------------

TFrmRPPSResp::TFrmRPPSResp(QWidget *parent) : TFrmCadastro(descricaoRPPSResp(), parent)
{
    DBresponsavel = qobject_cast<QLineEdit *>(controle(QStringLiteral("PESS_MATRICULA")));
    DBano = qobject_cast<QLineEdit *>(controle(QStringLiteral("ANO")));
    LabForFun = rotuloPesquisa(QStringLiteral("PESS_MATRICULA"));
    LabForFin = rotuloPesquisa(QStringLiteral("CODIF"));
    somenteDigitos(DBano);
    FormEdicao::aoSairDoCampo(DBano, [this] { verificarSaida(QStringLiteral("ENTIDADE")); });
    // This form moves on Enter only; the arrows are left to the fields.
    NavegacaoTeclado::instalar(this)->semSetas();
    // This signal comes with changes made by the program as well as by the user, so the
    // certificate's fields also follow the value of a row being displayed.
    connect(qobject_cast<QComboBox *>(controle(QStringLiteral("POSSUICERT"))),
            &QComboBox::currentIndexChanged, this, &TFrmRPPSResp::dbrg_certificadoChange);
}

void TFrmRPPSResp::dbrg_certificadoChange()
{
    // The comparison is with the text on display, "Sim", and not with a stored code such as the
    // "N" that aoIncluir writes. Outside editing the result is false whatever the text.
    const bool aberto = editando() && textoControle(QStringLiteral("POSSUICERT")) == u"Sim";
    for (const char *coluna : {"CODIF", "DATAVALCERT", "NUMDOC", "NOMEARQ"})
        if (QWidget *w = controle(QLatin1String(coluna)))
            w->setEnabled(aberto);
    // The lookup button is a control apart from the CODIF field, so disabling the field alone
    // would leave the search open.
    if (QToolButton *b = botaoPesquisa(QStringLiteral("CODIF")))
        b->setEnabled(aberto);
    if (BtnArq)
        BtnArq->setEnabled(aberto);
}

void TFrmRPPSResp::aoIncluir()
{
    // A new row starts without a certificate.
    edicao()->definirCampo(&cadeia(), QStringLiteral("POSSUICERT"), QStringLiteral("N"));
    // The explicit call is needed because the signal stays silent when the combo box already stood
    // on that item, and the state would then be that of the previous row.
    dbrg_certificadoChange();
}

void TFrmRPPSResp::aoAlterar()
{
    // Starting to edit leaves the combo box index as it was, so no signal comes; yet editando()
    // has changed and the fields must be opened or closed anew.
    dbrg_certificadoChange();
}

// Checks the certificate first and the year last, stopping at the first failure with a message and
// the focus on the field concerned, so the user is told one thing at a time.
bool TFrmRPPSResp::verificarRegistro()
{
    if (textoControle(QStringLiteral("POSSUICERT")) == u"Sim") {
        // The order of this table is the order in which blanks are reported. CODIF is neither
        // demanded here nor emptied in the other branch.
        const std::pair<const char *, const char *> exigidos[] = {
            {"DATAVALCERT", "Validade do Certificado Obrigatório!"},
            {"NUMDOC", "Nº do Documento Obrigatório!"},
            {"NOMEARQ", "Nome do Documento Obrigatório!"}};
        for (const auto &[coluna, texto] : exigidos) {
            if (textoEmBranco(textoControle(QLatin1String(coluna)),
                              QLatin1String(coluna) == u"DATAVALCERT")) {
                mensagem(QString::fromUtf8(texto), TipoMensagem::Aviso, ATENCAO);
                focarCampo(QLatin1String(coluna));
                return false;
            }
        }
    } else {
        // Without a certificate its date, number and file name are not kept, whatever was typed.
        for (const char *coluna : {"DATAVALCERT", "NUMDOC", "NOMEARQ"})
            edicao()->definirCampo(&cadeia(), QLatin1String(coluna), QVariant());
    }
    // The year is demanded with or without a certificate.
    if (Empty(textoControle(QStringLiteral("ANO")))) {
        mensagem(QStringLiteral("Ano Obrigatório!"), TipoMensagem::Aviso, ATENCAO);
        focarCampo(QStringLiteral("ANO"));
        return false;
    }
    return true;
}

// Tells whether the typed code exists: the manager in TCEMT_RESP, any other column as a supplier
// of type "01" in DESFOR. An unknown code opens the search.
bool TFrmRPPSResp::verificarSaidaPropria(const QString &coluna)
{
    const QString texto = textoControle(coluna);
    bool existe = false;
    try {
        if (coluna == u"PESS_MATRICULA") {
            // A blank manager is not one of the responsible persons either.
            existe =
                codigoExiste(*DM,
                             QStringLiteral("select PESS_MATRICULA from TCEMT_RESP where PESS_MATRICULA = ?"),
                             texto, false) &&
                !Empty(texto);
        } else {
            // The certifying institution is optional on leaving the field, so a blank one passes
            // without a query.
            if (Empty(texto))
                return true;
            existe = codigoExiste(
                *DM, QStringLiteral("select codif from DESFOR where codif = ? and codtip = '01'"), texto,
                true);
        }
    } catch (...) {
        AppException(std::current_exception());
        // After a failed query nothing is known about the code, so the field is not accepted, but
        // the search is not opened either.
        return false;
    }
    // The result stays false even if the user picks a row in the search, since existe speaks of
    // the code that was typed. The search itself has already stored the pick and set the focus.
    if (!existe)
        pesquisarPropria(coluna);
    return existe;
}

void TFrmRPPSResp::pesquisarPropria(const QString &coluna)
{
    // One method serves both lookups; this flag selects the label, the query and the key column
    // together, and they must stay matched.
    const bool gestor = coluna == u"PESS_MATRICULA";
    QLabel *rotulo = gestor ? LabForFun : LabForFin;
    // The old name goes before the search opens, so after a cancel the label is blank while the
    // field keeps its value.
    rotulo->clear();
    try {
        DialogoLocal<TFrmPesquisar> dlg(this);
        if (gestor) {
            dlg->definirTitulo(QStringLiteral("Pesquisar Responsável "));
            dlg->VarPesqSQL =
                QStringLiteral("SELECT PESS_MATRICULA ,NOME FROM TCEMT_RESP ORDER BY PESS_MATRICULA");
        } else {
            dlg->definirTitulo(QStringLiteral("Pesquisar Fornecedor "));
            dlg->VarPesqSQL = QStringLiteral(
                "select d.codif as codigo, d.nome, d.insmf as CNPJ, d.ender as endereco, d.cep, d.cepci as "
                "cidade, d.uf  from desfor d where codtip = '01' ORDER BY 1");
        }
        // An Ok on an empty result has no current row to read, hence the second condition.
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual()) {
            // The supplier query returns codif under the alias "codigo", so its key is read as
            // CODIGO although the target column is CODIF.
            edicao()->definirCampo(
                &cadeia(), coluna,
                dlg->campo(gestor ? QStringLiteral("PESS_MATRICULA") : QStringLiteral("CODIGO")));
            rotulo->setText(dlg->texto(QStringLiteral("NOME")));
        }
        // When the dialog did not survive, this form is gone as well, and focarCampo below must
        // not run on it.
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    focarCampo(coluna);
}

// ---- reserves ---------------------------------------------------------------------------------------------

TFrmRPPSReserva::TFrmRPPSReserva(QWidget *parent) : TFrmCadastro(descricaoRPPSReserva(), parent)
{
    somenteDigitos(controle(QStringLiteral("ANO")));
    somenteDigitos(controle(QStringLiteral("ANORESERVA")));
    FormEdicao::aoSairDoCampo(controle(QStringLiteral("ANO")),
                              [this] { verificarSaida(QStringLiteral("ENTIDADE")); });
    // The entity field moves on Enter only (the month list already does); the other fields also take the
    // arrows.
    NavegacaoTeclado::instalar(this)->semSetas(controle(QStringLiteral("ENTIDADE")));
}

// ---- registers of the open exercise ---------------------------------------------------------------------

TFrmCadastroExercicio::TFrmCadastroExercicio(const DescricaoCadastro &descricao, QWidget *parent)
    : TFrmCadastro(descricao, parent)
{
}

// Writes the open exercise into the row and refuses nothing by return value; the one failure
// leaves as an exception.
bool TFrmCadastroExercicio::verificarRegistro()
{
    const int exercicio = exercicioAberto(*DM);
    // Zero or a negative number counts as not found. Throwing before definirCampo keeps such a
    // value out of the row, and the exception is left to the caller.
    if (exercicio <= 0)
        throw ErroAplicacao(QStringLiteral("O exercício do banco de dados (CADCLI) não foi encontrado."));
    edicao()->definirCampo(&cadeia(), QStringLiteral("EXERCICIO"), exercicio);
    return true;
}

// This form and the three after it differ only in their description; the exercise is stamped by
// the shared base.
TFrmRPPSAdm::TFrmRPPSAdm(QWidget *parent) : TFrmCadastroExercicio(descricaoRPPSAdm(), parent) {}

TFrmRPPSRentab::TFrmRPPSRentab(QWidget *parent) : TFrmCadastroExercicio(descricaoRPPSRentab(), parent) {}

TFrmRPPSDevido::TFrmRPPSDevido(QWidget *parent) : TFrmCadastroExercicio(descricaoRPPSDevido(), parent) {}

TFrmRPPSPago::TFrmRPPSPago(QWidget *parent) : TFrmCadastroExercicio(descricaoRPPSPago(), parent) {}

// ---- actuarial result -----------------------------------------------------------------------------------

TFrmRPPSAtuarial::TFrmRPPSAtuarial(QWidget *parent) : TFrmCadastro(descricaoRPPSAtuarial(), parent)
{
    BtnArq = botaoArquivo(QStringLiteral("BtnArq"), QStringLiteral("NOMEARQPDFAVALIACAO"));
    BtnArq1 = botaoArquivo(QStringLiteral("BtnArq1"), QStringLiteral("NOMEARQPDFNOTATECNICA"));
}

// Creates the "..." button beside a column's field, as a child of the same container, which then
// owns it. The column must exist in the description, because its control is used untested.
QPushButton *TFrmRPPSAtuarial::botaoArquivo(const QString &nome, const QString &coluna)
{
    QWidget *campo = controle(coluna);
    auto *b = new QPushButton(QStringLiteral("..."), campo->parentWidget());
    b->setObjectName(nome);
    // In a dialog an auto-default button can be triggered by Enter, which would open the file
    // choice while the user is only moving through the fields.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    definirTag(b, 2); // works while a row is edited, so every file copied is one the row stores
    b->setEnabled(false);
    colocarAoLado(coluna, b);
    // The column is captured by value, so each of the two buttons keeps attaching to its own
    // column after this method has returned.
    connect(b, &QPushButton::clicked, this, [this, coluna] { anexarPdf(coluna); });
    return b;
}

void TFrmRPPSAtuarial::aoMostrar()
{
    try {
        // The folder is worked out here once per showing and kept for anexarPdf; if this fails,
        // m_notas keeps its earlier value.
        m_notas = SistemaArquivos::juntar(CaminhoDB(QStringLiteral("D")), QStringLiteral("NOTAS"));
    } catch (...) {
        AppException(std::current_exception());
    }
}

// Chooses the file, checks its name, copies it and only then names it in the row. Each early
// return leaves the column as it was.
void TFrmRPPSAtuarial::anexarPdf(const QString &coluna, const QString &arquivo)
{
    if (!editando())
        return;
    QString origem = arquivo;
    // The member escolherArquivo, when set, replaces the file dialog. The leading :: is needed
    // because the member hides the free function of the same name.
    if (origem.isEmpty())
        origem = escolherArquivo ? escolherArquivo()
                                 : ::escolherArquivo(this, QString(), QString(),
                                                     QStringLiteral("Arquivos PDF (*.PDF *.pdf)"));
    if (origem.isEmpty())
        return;
    const QString nome = QFileInfo(origem).fileName();
    const TabelaMemoria &t = cadeia().tabela();
    const int indice = t.indiceCampo(coluna);
    // The limit is the column's own width; 22 stands in when the column is not found or has no
    // width.
    const int largura = indice >= 0 && t.campos()[indice].largura > 0 ? t.campos()[indice].largura : 22;
    // The suggested pattern RATUA_AAAAMM_99999.PDF has 6 + 6 + 1 + 5 + 4 = 22 characters and just
    // fits a width of 22; a name of 23 is refused before anything is copied.
    if (nome.size() > largura) {
        mensagem(QStringLiteral("O nome do arquivo \"%1\" tem %2 caracteres; o máximo é %3. "
                                "Renomeie o arquivo (RATUA_AAAAMM_99999.PDF) e escolha-o novamente.")
                     .arg(nome)
                     .arg(nome.size())
                     .arg(largura),
                 TipoMensagem::Aviso, ATENCAO);
        return;
    }
    QString erro;
    // Copying comes before the column is set, so a failed copy does not leave the row naming a
    // file that was not stored.
    if (!copiarAnexo(origem, m_notas, nome, largura, &erro)) {
        mensagem(erro, TipoMensagem::Erro, QStringLiteral("Erro"));
        return;
    }
    edicao()->definirCampo(&cadeia(), coluna, nome);
}

// ---- amortisation plan details --------------------------------------------------------------------------

TFrmRPPSAmortDetalhe::TFrmRPPSAmortDetalhe(QWidget *parent)
    : TFrmCadastro(descricaoRPPSAmortDetalhe(), parent)
{
}

// Looks the law up among the plans and acts on the count: one plan fills EMPRESA and accepts the
// field, none opens the search over all plans, and three, say, open it limited to that law. After
// a search the result is false even when a plan was picked.
bool TFrmRPPSAmortDetalhe::verificarSaidaPropria(const QString &coluna)
{
    const QString lei = textoControle(coluna);
    // A law with nothing typed into its mask is accepted and leaves EMPRESA untouched.
    if (mascaraEmBranco(lei))
        return true;
    int planos = 0;
    QVariant empresa;
    try {
        // CdsAux belongs to the shared data module and may still hold another lookup's result, so
        // it is closed before the new command. The count and the entity are taken into locals, so
        // nothing later depends on it.
        CadeiaDados &aux = DM->CdsAux;
        aux.fechar();
        aux.definirComando(QStringLiteral("select EMPRESA,LEI from TCEMT_RPPS_PLANO_AMORT where LEI = ? "),
                           {lei});
        aux.abrir();
        planos = aux.tabela().quantidade();
        if (planos > 0)
            empresa = aux.tabela().valor(0, QStringLiteral("EMPRESA"));
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    if (planos == 1) {
        edicao()->definirCampo(&cadeia(), QStringLiteral("EMPRESA"), empresa);
        return true;
    }
    // No plan: every plan is offered; several entities with a plan under this law: the user picks one.
    pesquisarPlano(planos > 1 ? lei : QString());
    return false;
}

// The search button offers every plan, ignoring whatever law is already typed.
void TFrmRPPSAmortDetalhe::pesquisarPropria(const QString &coluna)
{
    Q_UNUSED(coluna);
    pesquisarPlano(QString());
}

// An empty law lists all plans; otherwise the law is bound to the query's single parameter.
void TFrmRPPSAmortDetalhe::pesquisarPlano(const QString &lei)
{
    try {
        DialogoLocal<TFrmPesquisar> dlg(this);
        dlg->definirTitulo(QStringLiteral("Pesquisar Plano Amortização"));
        if (lei.isEmpty()) {
            dlg->VarPesqSQL = QStringLiteral("SELECT * FROM TCEMT_RPPS_PLANO_AMORT ORDER BY LEI");
        } else {
            dlg->VarPesqSQL =
                QStringLiteral("SELECT * FROM TCEMT_RPPS_PLANO_AMORT WHERE LEI = ? ORDER BY EMPRESA");
            dlg->VarPesqParametros = {lei};
        }
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual()) {
            // Entity and law are stored together, because plans of several entities may share one
            // law and the law alone would not tell which was picked.
            edicao()->definirCampo(&cadeia(), QStringLiteral("EMPRESA"),
                                   dlg->campo(QStringLiteral("EMPRESA")));
            edicao()->definirCampo(&cadeia(), QStringLiteral("LEI"), dlg->campo(QStringLiteral("LEI")));
        }
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    focarCampo(QStringLiteral("LEI"));
}
