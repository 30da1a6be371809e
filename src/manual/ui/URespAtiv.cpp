/*
 * Builds the activity period form from its description, shows TIPO_ATIV as a group of three
 * options and fills in two fields of a new row.
 */
#include "URespAtiv.h"

#include "CadastrosResponsaveis.h"
#include "CadeiaDados.h"
#include "EspelhoLista.h"
#include "FormEdicao.h"

#include <QGroupBox>

TFrmRespAtiv::TFrmRespAtiv(QWidget *parent) : TFrmCadastro(descricaoRespAtiv(), parent)
{
    rztipo = espelharOpcoes(*this, QStringLiteral("TIPO_ATIV"), QStringLiteral("rztipo"),
                            QStringLiteral("Tipo de Atividade"),
                            {{QStringLiteral("Início"), QStringLiteral("1")},
                             {QStringLiteral("Fim"), QStringLiteral("2")},
                             {QStringLiteral("Permanece"), QStringLiteral("3")}},
                            3);
}

void TFrmRespAtiv::aoIncluir()
{
    // "1" is the stored code paired with "Início" in the constructor's list; change both together.
    edicao()->definirCampo(&cadeia(), QStringLiteral("TIPO_ATIV"), QStringLiteral("1"));
    edicao()->definirCampo(&cadeia(), QStringLiteral("ORDENADOR"), QStringLiteral("NÃO"));
}
