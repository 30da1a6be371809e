/*
 * Checks that a named document exists; if not, it sets Advertencia on the current file, logs the
 * fault against the current row and returns false.
 */
#include "CodigosControle.h"

#include "CodigosAplic.h"
#include "ContextoGeracao.h"
#include "MotorGeracao.h"

namespace CodigosControle
{

bool avisarDocumentoAusente(MotorGeracao &m, const QString &nome, const QString &descricao,
                            const QString &resolver, const CodigoLog &codigo)
{
    if (CodigosAplic::existePDF(m.ctx(), nome))
        return true;
    m.arquivoAtual().Advertencia = true;
    m.Log(descricao, resolver, m.registroAtual(), codigo);
    return false;
}

} // namespace CodigosControle
