/*
 * Hides the Alterar button and refuses a record whose entity is blank: the message is shown, focus
 * goes to the entity field and verificarRegistro returns false.
 */
#include "UBcoNOficial.h"

#include "CadastrosLRFBancos.h"
#include "Notificador.h"
#include "RegrasCadastro.h"

#include <QPushButton>

TFrmBcoNOficial::TFrmBcoNOficial(QWidget *parent) : TFrmCadastro(descricaoBcoNOficial(), parent)
{
    BtnAlterar->hide();
}

bool TFrmBcoNOficial::verificarRegistro()
{
    if (!textoEmBranco(textoControle(QStringLiteral("EMPRESA"))))
        return true;
    notificador().mensagem(QStringLiteral("Informe a Entidade!!!"), TipoMensagem::Aviso,
                           QStringLiteral("Atenção"));
    controle(QStringLiteral("EMPRESA"))->setFocus(Qt::OtherFocusReason);
    return false;
}
