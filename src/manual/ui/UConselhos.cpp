/*
 * Runs the council register and the two registers that hang from a council, members and meetings,
 * as specialisations of TFrmCadastro through its overridden hooks. A change of row goes through
 * aoMudarRegistro to a lookup that fills a label; picked or computed values are written with
 * edicao()->definirCampo. The two dependent forms share the council check: leaving the field looks
 * the code up, and an unknown one opens the picker and brings the focus back. The member form adds
 * an identification mode, which has to be set before the row is shown because it decides the input
 * mask.
 */
#include "UConselhos.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadastrosConselhos.h"
#include "CadeiaDados.h"
#include "CaminhoDB.h"
#include "DialogoLocal.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "GradeDados.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "ResultadoModal.h"
#include "SistemaArquivos.h"
#include "ULocConselho.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace
{

const QString CONSELHO = QStringLiteral("COD_CONSELHO");

} // namespace

// ---- councils -------------------------------------------------------------------------------------------

TFrmConselho::TFrmConselho(QWidget *parent) : TFrmCadastro(descricaoConselho(), parent)
{
    TipoConselho = qobject_cast<QLineEdit *>(controle(QStringLiteral("TIPO_CONSELHO")));
    LabTipoConselho = rotuloPesquisa(QStringLiteral("TIPO_CONSELHO"));
}

void TFrmConselho::aoMudarRegistro()
{
    PreencheTipo();
}

void TFrmConselho::aoMostrar()
{
    // The court's table is read once per showing: the label follows every row without reading it again,
    // and a missing file is told once.
    m_tipos = TabelaMemoria();
    try {
        m_tipos = lerTabelaReferencia(pastaReferencia(), QStringLiteral("TIPO_CONSELHO_MUNICIPAL.XML"));
    } catch (...) {
        // m_tipos was emptied before the read, so after a failure PreencheTipo works on an empty
        // table and clears the label instead of using the codes of the last showing.
        AppException(std::current_exception());
    }
    PreencheTipo();
}

// A hit counts only when the code found equals the row's code exactly, so a row with "1" does not
// get the description of "01". With no current row, an empty code or no TCMUNIC_CODIGO column, the
// label is set to empty, which also removes the previous row's text.
void TFrmConselho::PreencheTipo()
{
    const TabelaMemoria &t = cadeia().tabela();
    QString descricao;
    if (t.atual() >= 0 && t.atual() < t.quantidade() && m_tipos.temCampo(QStringLiteral("TCMUNIC_CODIGO"))) {
        const QString codigo = t.texto(t.atual(), QStringLiteral("TIPO_CONSELHO"));
        const int linha = codigo.isEmpty() ? -1 : m_tipos.localizar(QStringLiteral("TCMUNIC_CODIGO"), codigo);
        if (linha >= 0 && m_tipos.texto(linha, QStringLiteral("TCMUNIC_CODIGO")) == codigo)
            descricao = m_tipos.texto(linha, QStringLiteral("TCMUNIC_DESCRICAO"));
    }
    LabTipoConselho->setText(descricao);
}

// The flag set here makes verificarRegistro assign a code. Within this class only aoAlterar clears
// it, so both hooks are needed to tell a new row from an altered one.
void TFrmConselho::aoIncluir()
{
    m_incluindo = true;
}

void TFrmConselho::aoAlterar()
{
    m_incluindo = false;
}

bool TFrmConselho::verificarRegistro()
{
    // A new council takes the highest code of every entity plus 1; an altered one keeps its code.
    if (m_incluindo)
        edicao()->definirCampo(&cadeia(), QStringLiteral("CODIGO"), proximoCodigoConselho(*DM));
    return true;
}

// True only when the query finds no dependents. If the query throws, the error is shown and the
// deletion refused, since it is then unknown whether members or meetings exist.
bool TFrmConselho::podeExcluir()
{
    const TabelaMemoria &t = cadeia().tabela();
    const int linha = std::clamp(t.atual(), 0, t.quantidade() - 1);
    try {
        if (!conselhoTemDependentes(*DM, t.valor(linha, QStringLiteral("CODIGO")).toInt()))
            return true;
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    // Members and meetings would be left pointing to no council, and a new council could take the code.
    mensagem(QStringLiteral("Conselho com Membros ou Reuniões cadastrados não pode ser Excluído!!!"),
             TipoMensagem::Aviso, QStringLiteral("Atenção"));
    return false;
}

// ---- members and meetings -------------------------------------------------------------------------------

TFrmConselhoDependente::TFrmConselhoDependente(const DescricaoCadastro &descricao, QWidget *parent)
    : TFrmCadastro(descricao, parent)
{
    TipoConselho = qobject_cast<QLineEdit *>(controle(CONSELHO));
    TipoConselho->setMaxLength(2);
    LabTipoConselho = rotuloPesquisa(CONSELHO);
}

void TFrmConselhoDependente::aoMudarRegistro()
{
    mostrarConselho();
}

// A council that is not found gives an empty optional, and a query that throws leaves resumo
// empty; both end in an empty label, never the summary of the row shown before.
void TFrmConselhoDependente::mostrarConselho()
{
    const TabelaMemoria &t = cadeia().tabela();
    QString resumo;
    if (t.atual() >= 0 && t.atual() < t.quantidade()) {
        try {
            resumo = resumoConselho(*DM, t.texto(t.atual(), CONSELHO)).value_or(QString());
        } catch (...) {
            AppException(std::current_exception());
        }
    }
    LabTipoConselho->setText(resumo);
}

// The label is cleared first, so no summary of an earlier code stays beside a new one. A blank
// entity or code is let through here. An unknown code returns false even when the picker supplied
// a good one: the focus is back on the field, and leaving it again checks the new code and fills
// the label.
bool TFrmConselhoDependente::verificarSaidaPropria(const QString &coluna)
{
    Q_UNUSED(coluna);
    LabTipoConselho->clear();
    if (textoControle(QStringLiteral("EMPRESA")).trimmed().isEmpty() ||
        TipoConselho->text().trimmed().isEmpty())
        return true;
    std::optional<QString> resumo;
    try {
        resumo = resumoConselho(*DM, TipoConselho->text());
    } catch (...) {
        // A failed query holds the field but does not open the picker, because the code was not
        // shown to be wrong.
        AppException(std::current_exception());
        return false;
    }
    if (resumo) {
        LabTipoConselho->setText(*resumo);
        return true;
    }
    pesquisarPropria(CONSELHO);
    return false;
}

void TFrmConselhoDependente::pesquisarPropria(const QString &coluna)
{
    Q_UNUSED(coluna);
    DialogoLocal<TFrmLocConselho> dlg(this);
    dlg->abrir();
    if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
        edicao()->definirCampo(&cadeia(), CONSELHO, dlg->campo(QStringLiteral("CODIGO")));
    // The dialog runs its own event loop, in which this window may be destroyed; no member may be
    // touched after that, so this test comes before focarCampo.
    if (!dlg.vivo())
        return; // gone with this window
    focarCampo(CONSELHO);
}

// ---- members --------------------------------------------------------------------------------------------

namespace
{

// The member's description with the CPF check, which needs the form's identification mode.
DescricaoCadastro membro(const TFrmConselhomembro *f)
{
    // Only the CPF field gets the rule. While servidor() is true the rule accepts the text without
    // calling CheckCPF.
    DescricaoCadastro d = descricaoConselhoMembro();
    for (CampoCadastro &c : d.campos)
        if (c.campo == u"CPF")
            c.regra = [f](QString &texto) { return f->servidor() || DM->CheckCPF(texto); };
    return d;
}

} // namespace

// membro(this) runs before the base class is built, so it may only store the pointer. The rule
// reads RzDBComboBox1 and must not run until the body below has set it.
TFrmConselhomembro::TFrmConselhomembro(QWidget *parent) : TFrmConselhoDependente(membro(this), parent)
{
    DBEdit2 = qobject_cast<QLineEdit *>(controle(QStringLiteral("CPF")));
    RzDBComboBox1 = qobject_cast<QComboBox *>(controle(QStringLiteral("SERVIDOR")));
    lblservidor = nullptr;
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == DBEdit2)
            lblservidor = l;
    lblservidor->setObjectName(QStringLiteral("lblservidor"));
    // Qt emits activated only for a choice made by the user. Values set by code do not reach this
    // handler, which is why the hooks below call definirIdentificacao themselves.
    connect(RzDBComboBox1, &QComboBox::activated, this,
            [this] { definirIdentificacao(RzDBComboBox1->currentData().toString()); });
}

void TFrmConselhomembro::aoMudarRegistro()
{
    TFrmConselhoDependente::aoMudarRegistro();
    const TabelaMemoria &t = cadeia().tabela();
    if (t.atual() < 0 || t.atual() >= t.quantidade())
        return;
    // The row is shown again in its own mode, so no mask of the previous row shapes it.
    definirIdentificacao(t.texto(t.atual(), QStringLiteral("SERVIDOR")));
    edicao()->mostrarRegistro();
}

// Reads the combo and not the stored row, so the CPF rule follows a choice that is not saved yet.
bool TFrmConselhomembro::servidor() const
{
    return RzDBComboBox1->currentData().toString() == u"1";
}

// The mask is touched only when it changes, so setting the same mode twice leaves the text alone.
// An empty CPF mask reads as "..-", which has no digits, so switching to the registration number
// starts with an empty field.
void TFrmConselhomembro::definirIdentificacao(const QString &servidor)
{
    const bool matricula = servidor == u"1";
    lblservidor->setText(matricula ? QStringLiteral("Matricula") : QStringLiteral("CPF"));
    const QString mascara = matricula ? QString() : QStringLiteral("999.999.999-99;_");
    if (DBEdit2->inputMask() != mascara) {
        // What was typed goes along; the mask's separators alone are nothing typed.
        const QString texto = OnlyDigit(DBEdit2->text()).isEmpty() ? QString() : DBEdit2->text();
        DBEdit2->setInputMask(mascara);
        DBEdit2->setText(texto);
    }
}

void TFrmConselhomembro::aoIncluir()
{
    edicao()->definirCampo(&cadeia(), QStringLiteral("SERVIDOR"), QStringLiteral("1"));
    definirIdentificacao(QStringLiteral("1"));
}

// The stored SERVIDOR sets the mask first; mostrarRegistro then fills the field again from the
// row, so text already shaped by another mask is replaced.
void TFrmConselhomembro::aoAlterar()
{
    const TabelaMemoria &t = cadeia().tabela();
    definirIdentificacao(t.texto(t.atual(), QStringLiteral("SERVIDOR")));
    edicao()->mostrarRegistro();
}

// ---- meetings -------------------------------------------------------------------------------------------

TFrmConselhoReuniao::TFrmConselhoReuniao(QWidget *parent)
    : TFrmConselhoDependente(descricaoConselhoReuniao(), parent)
{
}
