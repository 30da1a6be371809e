#pragma once

class TFrmPrincipalMT8;

// The screens of the annex reports that the main window opens: the launcher ("Anexos"); the annexes that
// print from a dialog of their own join the launcher's catalogue.
void registrarFormsAnexos(TFrmPrincipalMT8 &janela);
