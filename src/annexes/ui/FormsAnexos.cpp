#include "FormsAnexos.h"

#include "UAnexoXXVI.h"
#include "UAnexos.h"
#include "UPrincipalMT8.h"

void registrarFormsAnexos(TFrmPrincipalMT8 &janela)
{
    registrarDialogosAnexos(catalogoAnexos());
    janela.registrarFilho(QStringLiteral("TFrmAnexos"), [] { return new TFrmAnexos; });
}
