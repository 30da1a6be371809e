/*
 * Creates the XML folder viewer with no data module check and registers its factory with the main
 * window.
 */
#include "FormsVisualizador.h"

#include "UPrincipalMT8.h"
#include "UVisualiza.h"

QDialog *criarTFrmVisualiza(QWidget *pai)
{
    return new TFrmVisualiza(pai);
}

void registrarFormsVisualizador(TFrmPrincipalMT8 &janela)
{
    janela.registrarModal(QStringLiteral("TFrmVisualiza"), criarTFrmVisualiza);
}
