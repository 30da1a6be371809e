#pragma once

class TFrmPrincipalMT8;

// The manual-entry menu as the work area of the main window's " Lançto. Manual", with the forms it opens.
void registrarFormsManuais(TFrmPrincipalMT8 &janela);
