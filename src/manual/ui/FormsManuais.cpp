/*
 * Hands the main window a factory, so the menu form is built only when asked for.
 */
#include "FormsManuais.h"

#include "UListaManual.h"
#include "UPrincipalMT8.h"

void registrarFormsManuais(TFrmPrincipalMT8 &janela)
{
    janela.registrarFilho(QStringLiteral("TFrmListaManual"), [] { return new TFrmListaManual(formsManuais()); });
}
