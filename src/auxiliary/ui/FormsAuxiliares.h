#pragma once

class TFrmPrincipalMT8;

// The LRF portal generator (work area of " LRF Cidadão") and the spreadsheet import ("Importar XLS").
void registrarFormsAuxiliares(TFrmPrincipalMT8 &janela);
