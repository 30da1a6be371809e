#include "FormsAjustes.h"

#include "BaseDados.h"
#include "Notificador.h"
#include "UCadastroGeral.h"
#include "UCadastroMaterial.h"
#include "UCatecRestos.h"
#include "UDotacao.h"
#include "UPrincipalMT8.h"
#include "UTipoDespesaRPPS.h"

namespace
{

// The screens edit the database: they need the data module.
bool temModulo()
{
    if (DM)
        return true;
    notificador().mensagem(QStringLiteral("O módulo de dados não foi criado; a tela não pode ser aberta."),
                           TipoMensagem::Erro, QStringLiteral("Erro"));
    return false;
}

template <typename T> QDialog *criar(QWidget *pai)
{
    return temModulo() ? new T(pai) : nullptr;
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
