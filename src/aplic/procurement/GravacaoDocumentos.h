#pragma once

#include "FragmentoSQL.h"
#include "TrataErros.h"

#include <QList>
#include <QString>
#include <QVariantList>

class MotorGeracao;

// What the group's two document exports share when they write to the accounting database: the procurement
// documents of the immediate-delivery load (PROCESSO_LICITATORIO_DOCUMENTO) and the contract documents of
// the month (DocumentosContrato::exportar) each store a number or a file name in the documents they
// export, and the last number they gave in a counter row of PR_SEQGERENCIA.
namespace GravacaoDocumentos
{

// Runs the statement; a refusal gives false and, in recusa, its cause.
bool gravar(MotorGeracao &m, const QString &texto, const QVariantList &valores, RecusaGravacao &recusa);

// The log's account of a refused write: the description, then the cause when there is one.
QString comCausa(const QString &descricao, const RecusaGravacao &recusa);

// The largest last number a counter row holds: PR_SEQGERENCIA.ULTSEQ is an INTEGER.
inline constexpr qlonglong MAIOR_ULTIMO = 2147483647;

// Why a counter's last number was not stored: the database refused a statement (recusa), or the number is
// above MAIOR_ULTIMO (estouro, with the cause in recusa.causa and no statement run).
struct RecusaContador {
    RecusaGravacao recusa;
    bool estouro = false;
};

// Stores a counter's last number through the statements, in one transaction. A number above MAIOR_ULTIMO
// is refused before any of them runs: the driver would bind it wrapped round to a negative number without
// a word, and the runs after would number from that. A refusal leaves the counter rows as they were.
bool gravarContador(MotorGeracao &m, qlonglong ultimo, const QList<FragmentoSQL> &comandos,
                    RecusaContador &recusa);

} // namespace GravacaoDocumentos
