/*
 * Creates the configuration screens behind one shared test for the data module and registers them
 * as factories, so the test runs again at each opening.
 */
#include "FormsConfiguracao.h"

#include "BaseDados.h"
#include "Notificador.h"
#include "UConfigReceita.h"
#include "UEntidade.h"
#include "UGeral.h"
#include "UPrincipalMT8.h"
#include "UTipoOrgao.h"

bool temModuloDados()
{
    if (DM)
        return true;
    // The message is shown here, so a caller that gets false just returns nullptr and adds none of
    // its own.
    notificador().mensagem(QStringLiteral("O módulo de dados não foi criado; a tela não pode ser aberta."),
                           TipoMensagem::Erro, QStringLiteral("Erro"));
    return false;
}

QDialog *criarTFrmGeral(QWidget *pai)
{
    return temModuloDados() ? new TFrmGeral(pai) : nullptr;
}

QWidget *criarTFrmEntidade(QWidget *pai)
{
    return temModuloDados() ? new TFrmEntidade(pai) : nullptr;
}

QDialog *criarTFrmTipoOrgao(QWidget *pai)
{
    return temModuloDados() ? new TFrmTipoOrgao(pai) : nullptr;
}

QDialog *criarTFrmConfigReceita(QWidget *pai)
{
    return temModuloDados() ? new TFrmConfigReceita(pai) : nullptr;
}

void registrarFormsConfiguracao(TFrmPrincipalMT8 &janela)
{
    janela.registrarModal(QStringLiteral("TFrmGeral"), criarTFrmGeral);
    // The lambda supplies the default null parent, which a plain pointer to the function would not
    // carry.
    janela.registrarFilho(QStringLiteral("TFrmEntidade"), [] { return criarTFrmEntidade(); });
    janela.registrarModal(QStringLiteral("TFrmTipoOrgao"), criarTFrmTipoOrgao);
    janela.registrarModal(QStringLiteral("TFrmConfigReceita"), criarTFrmConfigReceita);
}
