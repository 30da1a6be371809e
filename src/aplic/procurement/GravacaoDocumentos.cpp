/*
 * Carries out the database writes of an export and turns a database refusal into a false result
 * with its cause, so the caller can log it and go on. A plain write runs alone, while a counter's
 * statements share one transaction behind a range check. A document joins its rows and its file:
 * the former file is kept in memory, the statements run, the new file is written, and the commit
 * comes last. File failures leave as ErroAplicacao instead of a false result.
 */
#include "GravacaoDocumentos.h"

#include "CodigosContabilReceita.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "MotorGeracao.h"
#include "SistemaArquivos.h"
#include "TransacaoGravacao.h"
#include "VigiaSinaisTermino.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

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

bool gravarDocumento(MotorGeracao &m, const QList<FragmentoSQL> &comandos, const QString &arquivo,
                     const QString &exibido, const QByteArray &conteudo, RecusaDocumento &recusa)
{
    // Outlives the transaction: a stop that cancels a statement waits for the file to be put back too.
    const VigiaSinaisTermino::GravacaoEmCurso unidade(m.banco());
    const QString caminho = SistemaArquivos::caminhoReal(arquivo);
    auto falhaArquivo = [&exibido](const QString &motivo) {
        return ErroAplicacao(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(exibido, motivo));
    };
    // What a refused commit puts back: the file of that name an earlier run left, or none.
    std::optional<QByteArray> anterior;
    // Reading the former file before the transaction opens means an unreadable one stops the
    // export with no statement run.
    if (QFileInfo(caminho).isFile()) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw falhaArquivo(SistemaArquivos::motivoFalha(f.errorString()));
        anterior = f.readAll();
    }
    // Held outside the try block so that the transaction stays open while the file is written.
    std::optional<TransacaoGravacao> transacao;
    // Declared outside the try block for the handler to report; it is still 0 if opening the
    // transaction is what failed.
    int i = 0;
    try {
        transacao.emplace(m.banco());
        for (; i < comandos.size(); ++i)
            CodigosContabilReceita::executar(m.banco(), comandos.at(i));
    } catch (const ErroBanco &e) {
        recusa = {recusaGravacao(e), i};
        return false;
    }
    QString motivo;
    // The file goes before the commit because a file can be put back, while a committed
    // transaction cannot be undone.
    if (!SistemaArquivos::gravarArquivoInteiro(caminho, conteudo, &motivo)) {
        transacao.reset();
        throw falhaArquivo(motivo);
    }
    try {
        transacao->confirmarOuFalhar();
    } catch (const ErroBanco &e) {
        // An empty former file still counts as present, so it is restored as empty and not
        // removed.
        if (anterior)
            SistemaArquivos::gravarArquivoInteiro(caminho, *anterior);
        else
            QFile::remove(caminho);
        // One past the last index marks the commit: with 3 statements, 0 to 2 name a statement and
        // 3 the commit.
        recusa = {recusaGravacao(e), int(comandos.size())};
        return false;
    }
    return true;
}

bool cabeNoContador(qlonglong ultimo, RecusaContador &recusa)
{
    // The limit itself still fits: 2147483647 passes and 2147483648 is refused.
    if (ultimo <= MAIOR_ULTIMO)
        return true;
    recusa.estouro = true;
    recusa.recusa.causa = QStringLiteral("o contador chegou ao maior número que o campo ULTSEQ da tabela "
                                         "PR_SEQGERENCIA guarda (%1).")
                              .arg(MAIOR_ULTIMO);
    return false;
}

bool gravarContador(MotorGeracao &m, qlonglong ultimo, const QList<FragmentoSQL> &comandos,
                    RecusaContador &recusa)
{
    if (!cabeNoContador(ultimo, recusa))
        return false;
    try {
        // Local to the try block, so a refused statement destroys the transaction uncommitted
        // before the handler runs.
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
