/*
 * Adds the checks of the responsible persons' register to the generic form. Two members carry
 * state between steps: m_incluindo tells an insertion from an alteration, and m_matricula keeps
 * the number the row had when its editing began. The estadoMudou handler resets both, aoIncluir
 * then marks an insertion, and verificarRegistro uses them to decide whether the typed number must
 * be looked up. Deletion has its own check, for activity rows that depend on the person.
 */
#include "UCadResp.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadastrosResponsaveis.h"
#include "CadeiaDados.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "Notificador.h"
#include "RegrasCadastro.h"

#include <QLineEdit>
#include <QPushButton>

namespace
{

using TitulosMensagem::ATENCAO;

// The personal data required after the uniqueness check, in the order checked: column, message, and
// whether only a married person needs it.
struct Exigido {
    const char *coluna;
    const char *mensagem;
    bool soCasado;
};

// clang-format off
const Exigido EXIGIDOS[] = {
    {"NOME",        "Campo \"Nome\" Obrigatório!!!",            false},
    {"RG",          "Campo \"RG\" Obrigatório!!!",              false},
    {"CONJUGUE",    "Campo \"Nome do Conjugue\" Obrigatório!!!", true},
    {"CPFCONJUGUE", "Campo \"CPF do Conjugue\" Obrigatório!!!",  true},
    {"NOMEMAE",     "Campo \"Nãe\" Obrigatório!!!",             false},
    {"ENDERECO",    "Campo \"Endereço\" Obrigatório!!!",        false},
    {"BAIRRO",      "Campo \"Bairro\" Obrigatório!!!",          false},
    {"CEP",         "Campo \"CEP\" Obrigatório!!!",             false},
    {"FONE",        "Campo \"TELEFONE\" é Obrigatório!!!",      false},
    {"CELULAR",     "Campo \"CELULAR\" é Obrigatório!!!",       false},
    {"EMAIL",       "Campo \"E-MAIL\" é Obrigatório!!!",        false},
};
// clang-format on

} // namespace

TFrmCadResp::TFrmCadResp(QWidget *parent) : TFrmCadastro(descricaoCadResp(), parent)
{
    // Cuts the button's existing connections to this form, so one click runs only the handler
    // below; a base handler left connected would start the deletion without waiting for the
    // dependency check.
    disconnect(BtnExcluir, nullptr, this, nullptr);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCadResp::BtnExcluirClick);
    // Entering the editing look, the row shown is the one altered (Incluir appends after this).
    connect(edicao(), &FormEdicao::estadoMudou, this, [this](FormEdicao::Estado e) {
        if (e != FormEdicao::Estado::Edicao)
            return;
        // An alteration is assumed until aoIncluir says otherwise. A flag left true by an earlier
        // insertion would make an altered row collide with its own number.
        m_incluindo = false;
        const TabelaMemoria &t = cadeia().tabela();
        // The current position can lie outside the rows, as in an empty table; the number is then
        // empty and whatever is typed gets looked up.
        m_matricula = t.atual() >= 0 && t.atual() < t.quantidade() ? t.texto(QStringLiteral("PESS_MATRICULA"))
                                                                   : QString();
    });
    // The e-mail is kept in lower case, as typed.
    auto *email = qobject_cast<QLineEdit *>(controle(QStringLiteral("EMAIL")));
    // textEdited comes only from the user's typing, not from setText, so the handler does not call
    // itself.
    connect(email, &QLineEdit::textEdited, email, [email](const QString &texto) {
        if (texto != texto.toLower()) {
            // setText moves the cursor to the end. Typing "B" inside "ac" gives "aBc" with the
            // cursor at 2, and it must be back at 2 after the change to "abc".
            const int cursor = email->cursorPosition();
            email->setText(texto.toLower());
            email->setCursorPosition(cursor);
        }
    });
}

void TFrmCadResp::aoIncluir()
{
    m_incluindo = true;
    // A new record starts as married, so the spouse's name and CPF are required unless the user
    // changes this.
    edicao()->definirCampo(&cadeia(), QStringLiteral("CASADO"), QStringLiteral("SIM"));
}

bool TFrmCadResp::emBranco(const QString &coluna) const
{
    // A masked field showing only its literals is blank too.
    auto *e = qobject_cast<QLineEdit *>(controle(coluna));
    const QString texto = textoControle(coluna);
    // A control that is not a line edit, or has no mask, gets the plain blank test.
    return e && !e->inputMask().isEmpty() ? mascaraEmBranco(texto) : textoEmBranco(texto);
}

// Shows the message and returns false, so that each check can refuse and leave in one statement. A
// disabled control does not get the focus.
bool TFrmCadResp::recusar(const QString &mensagem, const QString &coluna)
{
    notificador().mensagem(mensagem, TipoMensagem::Aviso, ATENCAO);
    if (QWidget *w = controle(coluna); w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TFrmCadResp::verificarRegistro()
{
    const QString matricula = textoControle(QStringLiteral("PESS_MATRICULA")).trimmed();
    if (matricula.isEmpty())
        return recusar(QStringLiteral("Campo \"Matricula\" Obrigatório!!!"),
                       QStringLiteral("PESS_MATRICULA"));
    const QString cpf = textoControle(QStringLiteral("CPF"));
    // Only digits count, because the punctuation of a mask would make an empty CPF look filled.
    if (OnlyDigit(cpf).isEmpty())
        return recusar(QStringLiteral("Campo \"CPF\" Obrigatório!!!"), QStringLiteral("CPF"));
    // The function returns the message to show; empty text means the number is accepted.
    if (const QString invalido = identificacaoResponsavelInvalida(cpf); !invalido.isEmpty())
        return recusar(invalido, QStringLiteral("CPF"));
    if (textoControle(QStringLiteral("TIPO")).isEmpty())
        return recusar(QStringLiteral("Campo \"TIPO\" é Obrigatório!!!"), QStringLiteral("TIPO"));
    // Altering row "120" without touching its number skips the query, which would find the row
    // itself. Changing it to "121", or inserting, looks the number up.
    if ((m_incluindo || matricula != m_matricula.trimmed()) &&
        codigoExiste(*DM, QStringLiteral("SELECT * FROM TCEMT_RESP WHERE PESS_MATRICULA = ?"), matricula,
                     false))
        return recusar(QStringLiteral("Matrícula já Cadastrada!!!"), QStringLiteral("PESS_MATRICULA"));
    // Any value other than "SIM" leaves the two spouse fields optional.
    const bool casado = textoControle(QStringLiteral("CASADO")).trimmed() == u"SIM";
    // Stops at the first blank field, so the user sees one message at a time, in the order of the
    // table.
    for (const Exigido &e : EXIGIDOS) {
        const QString coluna = QLatin1String(e.coluna);
        if ((!e.soCasado || casado) && emBranco(coluna))
            return recusar(QString::fromUtf8(e.mensagem), coluna);
    }
    return true;
}

void TFrmCadResp::BtnExcluirClick()
{
    if (editando())
        return;
    const TabelaMemoria &t = cadeia().tabela();
    // With no rows there is no number to check, and the click goes straight on to the base
    // handler.
    if (!t.vazia()) {
        try {
            if (codigoExiste(*DM, QStringLiteral("SELECT * FROM TCEMT_RESPATIV where pess_matricula = ?"),
                             t.texto(QStringLiteral("PESS_MATRICULA")), false)) {
                notificador().mensagem(
                    QStringLiteral(
                        "Existem registros para excluir no Menu Periodo Atividade.\rAntes de Excluir "
                        "remova os registros ligados a este lançamento.\r\rProcesso Cancelado!!!"),
                    TipoMensagem::Aviso, QStringLiteral("Dependência"));
                return;
            }
        } catch (...) {
            // A failed query leaves it unknown whether dependent rows exist, so the error is shown
            // and nothing is deleted. Catching it here also keeps the exception from leaving a
            // slot called by Qt.
            AppException(std::current_exception());
            return;
        }
    }
    // Reached only when no dependent row was found or the table is empty; the deletion itself is
    // left to the base form.
    TFrmCadastro::BtnExcluirClick();
}
