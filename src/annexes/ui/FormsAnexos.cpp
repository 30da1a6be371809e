#include "FormsAnexos.h"

#include "UAnexos.h"
#include "UPrincipalMT8.h"

void registrarFormsAnexos(TFrmPrincipalMT8 &janela)
{
    janela.registrarFilho(QStringLiteral("TFrmAnexos"), [] { return new TFrmAnexos; });
}
