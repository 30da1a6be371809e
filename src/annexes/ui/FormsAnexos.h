#pragma once

class TFrmPrincipalMT8;

// The screens of the annex reports that the main window opens: the launcher ("Anexos").
void registrarFormsAnexos(TFrmPrincipalMT8 &janela);
