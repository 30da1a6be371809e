#pragma once

class QDialog;
class QWidget;
class TFrmPrincipalMT8;

// The viewer and editor of XML folders as the main window opens it ("Arquivos Padrão APLIC"): a modal
// dialog that the window creates, shows and frees. It needs no data module: it works on files.
QDialog *criarTFrmVisualiza(QWidget *pai);

// Registers the viewer with the main window under its form class name (TFrmVisualiza).
void registrarFormsVisualizador(TFrmPrincipalMT8 &janela);
