#pragma once

class QDialog;
class QWidget;
class TFrmPrincipalMT8;

// The configuration screens as the main window opens them. Each function creates the screen, or shows why
// it cannot (no data module) and returns nullptr. The dialogs are modal and freed by their opener; the
// entity screen is a work area whose frame frees it when closed.
QDialog *criarTFrmGeral(QWidget *pai);
QWidget *criarTFrmEntidade(QWidget *pai = nullptr);
QDialog *criarTFrmTipoOrgao(QWidget *pai);
QDialog *criarTFrmConfigReceita(QWidget *pai);

// The screens that edit the database need the data module: true when it exists; otherwise the user is
// told the screen cannot be opened (the fix-up screens share this check).
bool temModuloDados();

// Registers the four screens with the main window under their form class names (TFrmGeral, TFrmEntidade,
// TFrmTipoOrgao, TFrmConfigReceita).
void registrarFormsConfiguracao(TFrmPrincipalMT8 &janela);
