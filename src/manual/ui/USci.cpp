/*
 * Edits the internal control record and keeps the central organ in step with IMPLANTADO. Leaving
 * that field and choosing from its list run the same handler, which empties and disables the organ
 * on "NÃO" and enables it on other values. The record check asks for a law only when the field
 * says "SIM".
 */
#include "USci.h"

#include "BaseDados.h"
#include "CadastrosControleInterno.h"
#include "CadeiaDados.h"
#include "EspelhoLista.h"
#include "FormEdicao.h"
#include "Notificador.h"
#include "RegrasCadastro.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVariant>

namespace
{
using TitulosMensagem::ATENCAO;
}

TFrmSci::TFrmSci(QWidget *parent) : TFrmCadastro(descricaoSci(), parent)
{
    rztipo = espelharOpcoes(
        *this, QStringLiteral("ORGAO"), QStringLiteral("rztipo"), QStringLiteral("Orgão Central"),
        {{QStringLiteral("1 - Poder Executivo"), QStringLiteral("1")},
         {QStringLiteral("2 - Poder Legislativo (sem subordinação às normas)"), QStringLiteral("2")},
         {QStringLiteral("3 - Poder Legislativo (com subordinação às normas)"), QStringLiteral("3")}},
        1);
    FormEdicao::aoSairDoCampo(controle(QStringLiteral("IMPLANTADO")), [this] { DBComboBox1Exit(); });
    // Choosing "NÃO" in the list is leaving it as far as the organ is concerned.
    connect(qobject_cast<QComboBox *>(controle(QStringLiteral("IMPLANTADO"))), &QComboBox::activated, this,
            [this] { DBComboBox1Exit(); });
}

void TFrmSci::DBComboBox1Exit()
{
    // Without this guard, passing through the field while only browsing would change the row and
    // enable the group.
    if (!editando())
        return;
    if (textoControle(QStringLiteral("IMPLANTADO")).trimmed() == u"NÃO") {
        // A null QVariant is passed, not an empty text, so the organ is left without a value.
        edicao()->definirCampo(&cadeia(), QStringLiteral("ORGAO"), QVariant());
        rztipo->setEnabled(false);
    } else {
        rztipo->setEnabled(true);
    }
}

void TFrmSci::aoIncluir()
{
    edicao()->definirCampo(&cadeia(), QStringLiteral("ORGAO"), QStringLiteral("1"));
}

bool TFrmSci::verificarRegistro()
{
    // A blank IMPLANTADO passes here just as "NÃO" does.
    if (textoControle(QStringLiteral("IMPLANTADO")).trimmed() != u"SIM")
        return true;
    // Returns false so that each refusal is a single return; the focus goes to LEI, which is why
    // the missing date below has its own steps.
    auto recusar = [this](const QString &texto, TipoMensagem tipo, const QString &titulo) {
        notificador().mensagem(texto, tipo, titulo);
        controle(QStringLiteral("LEI"))->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (textoEmBranco(textoControle(QStringLiteral("LEI"))))
        return recusar(QStringLiteral("Campo Lei Obrigatório!!!"), TipoMensagem::Aviso, ATENCAO);
    if (textoEmBranco(textoControle(QStringLiteral("DTLEI")), true)) {
        notificador().mensagem(QStringLiteral("Campo Data da Lei Obrigatório!!!"), TipoMensagem::Aviso,
                               ATENCAO);
        controle(QStringLiteral("DTLEI"))->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Reached only with both fields filled, so the search in the laws gets no blank value.
    if (!leiComDataExiste(*DM, textoControle(QStringLiteral("LEI")), textoControle(QStringLiteral("DTLEI"))))
        return recusar(QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!"),
                       TipoMensagem::Erro, QString());
    return true;
}
