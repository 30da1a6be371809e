/*
 * Registers two forms with the main window by name, each with a function that builds it when
 * called; only the modal one receives a parent.
 */
#include "FormsAuxiliares.h"

#include "UImportaXLS.h"
#include "ULRF2017.h"
#include "UPrincipalMT8.h"

void registrarFormsAuxiliares(TFrmPrincipalMT8 &janela)
{
    janela.registrarFilho(QStringLiteral("TFrmLRF2017"), [] { return new TFrmLRF2017; });
    janela.registrarModal(QStringLiteral("TfrmImportaXLS"),
                          [](QWidget *pai) { return new TfrmImportaXLS(pai); });
}
