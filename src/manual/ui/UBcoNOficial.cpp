#include "UBcoNOficial.h"

#include "CadastrosLRFBancos.h"
#include "GradeDados.h"
#include "Notificador.h"
#include "RegrasCadastro.h"

#include <QPushButton>

TFrmBcoNOficial::TFrmBcoNOficial(QWidget *parent) : TFrmCadastro(descricaoBcoNOficial(), parent)
{
    BtnAlterar->hide();
    disconnect(DBGrid1, &GradeDados::confirmado, this, nullptr);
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
