/*
 * Builds five pension registration windows on TFrmCadastro, each from its own description; only
 * the contribution window adds a check of its own.
 */
#include "UPrevidencia.h"

#include "CadastrosPrevidencia.h"
#include "RegrasCadastro.h"

TFrmPrevBeneficio::TFrmPrevBeneficio(QWidget *parent) : TFrmCadastro(descricaoPrevBeneficio(), parent) {}

TFrmPrevContribuicao::TFrmPrevContribuicao(QWidget *parent)
    : TFrmCadastro(descricaoPrevContribuicao(), parent)
{
}

// Returning false refuses the record: a blank ALIQUOTA is reported and gets the focus. Only
// blankness is tested, not the value.
bool TFrmPrevContribuicao::verificarRegistro()
{
    if (!textoEmBranco(textoControle(QStringLiteral("ALIQUOTA"))))
        return true;
    mensagem(QStringLiteral("Campo Aliquota Obrigatório!!!"), TipoMensagem::Aviso, QStringLiteral("Atenção"));
    focarCampo(QStringLiteral("ALIQUOTA"));
    return false;
}

TFrmPrevDespesa::TFrmPrevDespesa(QWidget *parent) : TFrmCadastro(descricaoPrevDespesa(), parent) {}

TFrmPrevFolha::TFrmPrevFolha(QWidget *parent) : TFrmCadastro(descricaoPrevFolha(), parent) {}

TFrmPrevRecurso::TFrmPrevRecurso(QWidget *parent) : TFrmCadastro(descricaoPrevRecurso(), parent) {}
