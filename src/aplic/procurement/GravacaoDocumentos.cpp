#include "GravacaoDocumentos.h"

#include "CodigosContabilReceita.h"
#include "Excecoes.h"
#include "MotorGeracao.h"
#include "TransacaoGravacao.h"

namespace GravacaoDocumentos
{

bool gravar(MotorGeracao &m, const QString &texto, const QVariantList &valores, RecusaGravacao &recusa)
{
    try {
        CodigosContabilReceita::executar(m.banco(), {texto, valores});
        return true;
    } catch (const ErroBanco &e) {
        recusa = recusaGravacao(e);
        return false;
    }
}

QString comCausa(const QString &descricao, const RecusaGravacao &recusa)
{
    return recusa.causa.isEmpty() ? descricao : descricao + QStringLiteral(" Causa: ") + recusa.causa;
}

bool gravarContador(MotorGeracao &m, qlonglong ultimo, const QList<FragmentoSQL> &comandos,
                    RecusaContador &recusa)
{
    if (ultimo > MAIOR_ULTIMO) {
        recusa.estouro = true;
        recusa.recusa.causa = QStringLiteral("o contador chegou ao maior número que o campo ULTSEQ da tabela "
                                             "PR_SEQGERENCIA guarda (%1).")
                                  .arg(MAIOR_ULTIMO);
        return false;
    }
    try {
        TransacaoGravacao transacao(m.banco());
        for (const FragmentoSQL &comando : comandos)
            CodigosContabilReceita::executar(m.banco(), comando);
        transacao.confirmarOuFalhar();
        return true;
    } catch (const ErroBanco &e) {
        recusa.recusa = recusaGravacao(e);
        return false;
    }
}

} // namespace GravacaoDocumentos
