/*
 * Registers the annexes' dialogs and entry screens in the catalogue, then the launcher with the
 * main window.
 */
#include "FormsAnexos.h"

#include "UAnexoXXVI.h"
#include "UAnexos.h"
#include "UDigAnexos.h"
#include "UPrincipalMT8.h"

void registrarFormsAnexos(TFrmPrincipalMT8 &janela)
{
    registrarDialogosAnexos(catalogoAnexos());
    registrarDigitacaoAnexos(catalogoAnexos());
    janela.registrarFilho(QStringLiteral("TFrmAnexos"), [] { return new TFrmAnexos; });
}
