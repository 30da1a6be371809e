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

// Registers the four screens with the main window under their form class names (TFrmGeral, TFrmEntidade,
// TFrmTipoOrgao, TFrmConfigReceita).
void registrarFormsConfiguracao(TFrmPrincipalMT8 &janela);
