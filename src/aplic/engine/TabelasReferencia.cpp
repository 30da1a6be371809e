/*
 * Loads the XML tables of the folder PathAplic on demand and answers later requests from memory.
 * ArqAplic, tabela and contem all go through entrada, which checks the folder, reads the file and
 * stores the result in m_cache. contem also keeps its column indexes inside that same cache entry,
 * so limpar drops tables and indexes together.
 */
#include "TabelasReferencia.h"

#include "ErroAplicacao.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

// The returned reference points into m_cache, and loading another table may move the entries of a
// QHash, so use it before the next call of entrada. The table itself hangs from a shared_ptr and
// does not move.
TabelasReferencia::Entrada &TabelasReferencia::entrada(const QString &nome)
{
    // The folder is part of the key, so changing PathAplic leads to a fresh load instead of a
    // table of the previous folder.
    const QString chave = m_ctx.opcoes().PathAplic.toUpper() + QChar(0x1F) + nome.toUpper();
    auto it = m_cache.find(chave);
    if (it != m_cache.end())
        return it.value();

    verificarPasta(m_ctx.opcoes().PathAplic);
    // A folder typed without its final separator names the same tables.
    const QString arquivo = SistemaArquivos::caminhoReal(
        SistemaArquivos::juntar(m_ctx.opcoes().PathAplic, nome + QStringLiteral(".xml")));
    if (!SistemaArquivos::existeArquivo(arquivo))
        throw ErroAplicacao(QStringLiteral("A tabela do TCE \"%1\" não foi encontrada na pasta \"%2\".")
                                .arg(nome + QStringLiteral(".xml"), m_ctx.opcoes().PathAplic));
    Entrada e;
    e.tabela = std::make_shared<TabelaMemoria>(lerPacote(arquivo));
    // Reached only after a successful read; a failure throws earlier and caches nothing, so the
    // next request tries the disk again.
    ++m_leituras;
    return m_cache.insert(chave, std::move(e)).value();
}

namespace
{

ErroAplicacao erroPastaAusente(const QString &pasta)
{
    return ErroAplicacao(QStringLiteral("A pasta das tabelas do TCE (Aplic) não foi encontrada: \"%1\".\r"
                                        "Informe o local das tabelas em Configurações > Gerais.")
                             .arg(pasta));
}

} // namespace

void TabelasReferencia::verificarPasta(const QString &pasta)
{
    if (pasta.trimmed().isEmpty() || !SistemaArquivos::existePasta(pasta))
        throw erroPastaAusente(pasta);
}

void TabelasReferencia::verificarPastaDaCarga(const QString &pasta)
{
    verificarPasta(pasta);
    if (!SistemaArquivos::existeArquivo(SistemaArquivos::juntar(pasta, QStringLiteral("VERSAO.XML"))))
        throw erroPastaAusente(pasta);
}

void TabelasReferencia::ArqAplic(const QString &nome, TabelaMemoria &tabela)
{
    tabela = *entrada(nome).tabela;
    tabela.limparFiltro();
    tabela.primeiro();
}

const TabelaMemoria &TabelasReferencia::tabela(const QString &nome)
{
    return *entrada(nome).tabela;
}

bool TabelasReferencia::contem(const QString &nome, const QStringList &campos, const QStringList &valores)
{
    Entrada &e = entrada(nome);
    // Column order counts: "A","B" and "B","A" build two indexes, and the values must follow the
    // order of the columns.
    const QString chave = campos.join(QChar(0x1F)).toUpper();
    auto it = e.indices.find(chave);
    if (it == e.indices.end())
        it = e.indices.insert(chave, std::make_shared<IndiceChaves>(*e.tabela, campos));
    return it.value()->contem(valores);
}
