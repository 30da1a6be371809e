/*
 * Builds the layout of the percentages file from the header's name constants and resolves its path
 * under the database folder, without opening the file.
 */
#include "ArquivoPPAExecucao.h"

#include "CaminhoDB.h"
#include "SistemaArquivos.h"

namespace ArquivoPPAExecucao
{

// Codes are text because an integer field would lose their leading zeros.
QList<DefCampo> campos()
{
    return {DefCampo::inteiro(EMPRESA),         DefCampo::textoFixo(FUNCAO, 2),
            DefCampo::textoFixo(SUBFUNCAO, 3),  DefCampo::textoFixo(PROGRAMA, 4),
            DefCampo::textoFixo(PROJATIV, 5),   DefCampo::textoFixo(EXERCICIO, 4),
            DefCampo::textoFixo(COMPETENCIA, 2), DefCampo::real(VALOR),
            DefCampo::real(META),               DefCampo::real(PERC_FINANCEIRA),
            DefCampo::real(PERC_FISICA)};
}

QString caminho()
{
    return SistemaArquivos::caminhoReal(CaminhoDB(QStringLiteral("D")) + NOME);
}

} // namespace ArquivoPPAExecucao
