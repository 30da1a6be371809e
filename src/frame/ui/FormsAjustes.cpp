/*
 * Hands the main window one factory function for each fix-up screen, stored under the form's class
 * name, so that a screen is built only when its function is called.
 */
#include "FormsAjustes.h"

#include "FormsConfiguracao.h"
#include "UCadastroGeral.h"
#include "UCadastroMaterial.h"
#include "UCatecRestos.h"
#include "UDotacao.h"
#include "UPrincipalMT8.h"
#include "UTipoDespesaRPPS.h"

namespace
{

// Shared body of the five factories: the check runs before the constructor, so without a data
// module T is not built, and the user has already been told why when nullptr comes back.
template <typename T> QDialog *criar(QWidget *pai)
{
    return temModuloDados() ? new T(pai) : nullptr;
}

} // namespace

QDialog *criarTFrmDotacao(QWidget *pai)
{
    return criar<TFrmDotacao>(pai);
}

QDialog *criarTFrmCadastroGeral(QWidget *pai)
{
    return criar<TFrmCadastroGeral>(pai);
}

QDialog *criarTFrmCadastroMaterial(QWidget *pai)
{
    return criar<TFrmCadastroMaterial>(pai);
}

QDialog *criarTFrmCatecRestos(QWidget *pai)
{
    return criar<TFrmCatecRestos>(pai);
}

QDialog *criarTFrmTipoDespesaRPPS(QWidget *pai)
{
    return criar<TFrmTipoDespesaRPPS>(pai);
}

void registrarFormsAjustes(TFrmPrincipalMT8 &janela)
{
    janela.registrarModal(QStringLiteral("TFrmDotacao"), criarTFrmDotacao);
    janela.registrarModal(QStringLiteral("TFrmCadastroGeral"), criarTFrmCadastroGeral);
    janela.registrarModal(QStringLiteral("TFrmCadastroMaterial"), criarTFrmCadastroMaterial);
    janela.registrarModal(QStringLiteral("TFrmCatecRestos"), criarTFrmCatecRestos);
    janela.registrarModal(QStringLiteral("TFrmTipoDespesaRPPS"), criarTFrmTipoDespesaRPPS);
}
