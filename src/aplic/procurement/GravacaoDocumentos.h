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

// What gravarDocumento came to when the database refused a statement or the commit.
struct RecusaDocumento {
    RecusaGravacao recusa;
    int comando = 0; // the statement refused (its index), or the number of statements for the commit
};

// One exported document, whole or not at all: the statements that store what it was given (the counter's
// last number, the document's number or file name) in one transaction, its file written whole into the load
// folder (`arquivo`, as the system writes it; `exibido` names it in a message), then the commit. A statement
// or the commit refused gives false, with the rows as they were and the file as it was (the former one put
// back, or none); a file that cannot be written (or a former one that cannot be read, which a refusal would
// have to put back) throws ErroAplicacao, with the rows as they were. The whole is one database write for a
// stop from outside (VigiaSinaisTermino::GravacaoEmCurso): a stop that cancels one of its statements ends
// the process only once the file is as it was.
bool gravarDocumento(MotorGeracao &m, const QList<FragmentoSQL> &comandos, const QString &arquivo,
                     const QString &exibido, const QByteArray &conteudo, RecusaDocumento &recusa);

// A counter's last number that its row cannot hold (above MAIOR_ULTIMO): the driver would bind it wrapped
// round to a negative number without a word, and the runs after would number from that. False, with the
// cause in recusa, for such a number.
bool cabeNoContador(qlonglong ultimo, RecusaContador &recusa);

// Stores a counter's last number through the statements, in one transaction. A number above MAIOR_ULTIMO
// is refused before any of them runs (cabeNoContador). A refusal leaves the counter rows as they were.
bool gravarContador(MotorGeracao &m, qlonglong ultimo, const QList<FragmentoSQL> &comandos,
                    RecusaContador &recusa);

} // namespace GravacaoDocumentos
