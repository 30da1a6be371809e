#pragma once

class QDialog;
class QWidget;
class TFrmPrincipalMT8;

// The fix-up screens over accounting data as the main window opens them: modal dialogs freed by their
// opener. Each function creates the screen, or shows why it cannot (no data module) and returns nullptr.
QDialog *criarTFrmDotacao(QWidget *pai);
QDialog *criarTFrmCadastroGeral(QWidget *pai);
QDialog *criarTFrmCadastroMaterial(QWidget *pai);
QDialog *criarTFrmCatecRestos(QWidget *pai);
QDialog *criarTFrmTipoDespesaRPPS(QWidget *pai);

// Registers the five screens with the main window under their form class names (TFrmDotacao,
// TFrmCadastroGeral, TFrmCadastroMaterial, TFrmCatecRestos, TFrmTipoDespesaRPPS).
void registrarFormsAjustes(TFrmPrincipalMT8 &janela);
