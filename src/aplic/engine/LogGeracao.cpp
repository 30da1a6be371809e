/*
 * Collects the problems of a run in the log table and keeps the error counters, the state of the
 * current file and the screen labels in step with it. reiniciar() gives the table the columns
 * whose order Log() relies on; Log() then reads the warning flag from the shared file state,
 * stores the entry or counts it as a duplicate, and clears the flag. The policy picks one of two
 * layouts: the coded one, which stores every entry, and the form's, which can leave out
 * duplicates.
 */
#include "LogGeracao.h"

#include "BaseDados.h"
#include "ErroAplicacao.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

#include <QFile>

namespace
{

const QString ERRO = QStringLiteral("ERRO");
const QString ADVERTENCIA = QStringLiteral("ADVERTENCIA");

QString chave(const QString &status, const QString &tipo, const QString &arquivo, const QString &descricao)
{
    // The separator keeps the parts from running together, so that "AB" + "C" and "A" + "BC" stay
    // different keys.
    return status + QChar(0x1F) + tipo + QChar(0x1F) + arquivo + QChar(0x1F) + descricao;
}

} // namespace

LogGeracao::LogGeracao(ContextoGeracao &ctx, EstadoArquivo &arquivo, TabelaMemoria &tabela,
                       NotificadorGeracao &notificador, const PoliticaGeracao &politica)
    : m_ctx(ctx), m_arquivo(arquivo), m_tabela(tabela), m_notificador(notificador), m_politica(politica)
{
}

QList<DefCampo> LogGeracao::campos()
{
    return TDM::camposLog();
}

QList<DefCampo> LogGeracao::camposCodificados()
{
    // Log() appends its values by position, so a column added or moved here needs the same change
    // in its list.
    return {DefCampo::texto(QStringLiteral("erro"), 40), DefCampo::texto(QStringLiteral("descricao"), 200),
            DefCampo::texto(QStringLiteral("tipo"), 1),  DefCampo::texto(QStringLiteral("Arquivo"), 30),
            DefCampo::inteiro(QStringLiteral("linha")),  DefCampo::memo(QStringLiteral("problema")),
            DefCampo::memo(QStringLiteral("solucao"))};
}

void LogGeracao::reiniciar()
{
    // Log() tests the same policy flag for each entry. It must not change between this call and
    // the last entry of the run, or values would go into the columns of the other layout.
    m_tabela.definirCampos(m_politica.mensagensComCodigo ? camposCodificados() : campos());
    // The set and its row count describe the rows of the old table, so both start over together
    // with it.
    m_vistas.clear();
    m_linhasVistas = 0;
    m_ctx.ErrosGeral = 0;
    m_arquivo.QtdErros = 0;
    m_ctx.ErroIgnorado = 0;
    m_arquivo.ComErros = false;
    m_arquivo.Advertencia = false;
    m_arquivo.TipoERRO.clear();
    m_errosTabelas.clear();
    if (m_politica.mostraTela) {
        m_notificador.rotuloErrosEncontrados(QStringLiteral("..."));
        m_notificador.rotuloErrosIgnorados(QStringLiteral("..."));
    }
}

QString LogGeracao::textoErrosEncontrados(int n)
{
    return QString::number(n) +
           (n > 1 ? QStringLiteral(" Erros Encontrados.") : QStringLiteral(" Erro Encontrado."));
}

QString LogGeracao::textoErrosIgnorados(int n)
{
    return QString::number(n) + (n > 1 ? QStringLiteral(" Erros Ignorados Duplicados.")
                                       : QStringLiteral(" Erro Ignorados Duplicados."));
}

void LogGeracao::lembrarArquivo()
{
    // Past the limit the entries themselves are still stored; only the file's name is missing from
    // the list and the filter box. The contains() test makes each name reach the box once per run.
    if (m_errosTabelas.contains(m_arquivo.ArqXML) || m_errosTabelas.size() >= MAX_ARQUIVOS)
        return;
    m_errosTabelas.append(m_arquivo.ArqXML);
    if (m_politica.mostraTela)
        m_notificador.arquivoNoFiltro(m_arquivo.ArqXML);
}

// Whether an equal entry is stored already. The set follows the table: rows appended by someone else
// are taken in, and a table emptied behind the log's back empties the set.
bool LogGeracao::repetida(const QString &status, const QString &descricao)
{
    const int fisicas = m_tabela.quantidadeFisica();
    const int cStatus = m_tabela.indiceCampo(QStringLiteral("STATUS"));
    const int cTipo = m_tabela.indiceCampo(QStringLiteral("TIPOARQUIVO"));
    const int cArquivo = m_tabela.indiceCampo(QStringLiteral("ARQUIVO"));
    const int cDescricao = m_tabela.indiceCampo(QStringLiteral("DESCRICAO"));
    // The coded layout has no STATUS or TIPOARQUIVO column, so this check works on the form's
    // layout only, and Log() calls it only there.
    if (cStatus < 0 || cTipo < 0 || cArquivo < 0 || cDescricao < 0)
        throw ErroAplicacao(QStringLiteral("A tabela do log de erros não tem os campos do log da geração."));
    if (fisicas < m_linhasVistas) {
        m_vistas.clear();
        m_linhasVistas = 0;
    }
    // Reads just the rows added since the last call, those appended by Log() included, as Log()
    // does not touch the set itself. With 40 rows seen and 41 in the table, one row is read, so
    // the cost does not grow with the length of the log.
    for (int i = m_linhasVistas; i < fisicas; ++i) {
        const auto &l = m_tabela.linhaFisica(i);
        // Deleted rows still take up a physical position but are no stored entries, so they must
        // not turn a new entry into a duplicate.
        if (l.estado == EstadoLinha::Excluida)
            continue;
        m_vistas.insert(chave(l.valores[size_t(cStatus)].toString(), l.valores[size_t(cTipo)].toString(),
                              l.valores[size_t(cArquivo)].toString(),
                              l.valores[size_t(cDescricao)].toString()));
    }
    m_linhasVistas = fisicas;

    // Compared as the table keeps the values: cut to the widths of the columns.
    auto cortado = [&](int campo, const QString &v) {
        // Without the cut, a description longer than its column would never equal its stored form
        // and every repeat would be stored again. A width of 0 means no limit. Blanks go after the
        // cut, which can bring them to the end: "AB CD" cut to 3 is "AB ", then "AB".
        const int largura = m_tabela.campos().at(campo).largura;
        return semBrancosFinais(largura > 0 ? v.left(largura) : v);
    };
    return m_vistas.contains(chave(cortado(cStatus, status), cortado(cTipo, m_ctx.parametros().textoTipo()),
                                   cortado(cArquivo, m_arquivo.ArqXML), cortado(cDescricao, descricao)));
}

void LogGeracao::Log(const QString &descricao, const QString &resolver, int registro, const CodigoLog &codigo)
{
    // Held in a local because the flag belongs to the shared file state and is cleared at the end
    // of the call.
    const bool aviso = m_arquivo.Advertencia;
    m_arquivo.TipoERRO = aviso ? ADVERTENCIA : ERRO;
    lembrarArquivo();

    if (m_politica.mensagensComCodigo) {
        if (!aviso) {
            ++m_ctx.ErrosGeral;
            ++m_arquivo.QtdErros;
            m_arquivo.ComErros = true;
            if (m_politica.mostraTela)
                m_notificador.rotuloErrosEncontrados(textoErrosEncontrados(m_ctx.ErrosGeral));
        }
        // The order is that of camposCodificados(). Repeats are stored and counted here like first
        // entries.
        m_tabela.acrescentar({codigo.codigo, codigo.assunto,
                              aviso ? QStringLiteral("A") : QStringLiteral("E"), m_arquivo.ArqXML, registro,
                              descricao, resolver});
    } else if (m_politica.removeDuplicadosDoLog && repetida(m_arquivo.TipoERRO, descricao)) {
        // A duplicate raises this counter alone: three equal errors in a fresh run give ErrosGeral
        // 1 and ErroIgnorado 2.
        ++m_ctx.ErroIgnorado;
        if (m_politica.mostraTela)
            m_notificador.rotuloErrosIgnorados(textoErrosIgnorados(m_ctx.ErroIgnorado));
    } else {
        if (!aviso) {
            ++m_ctx.ErrosGeral;
            ++m_arquivo.QtdErros;
            m_arquivo.ComErros = true;
            if (m_politica.mostraTela)
                m_notificador.rotuloErrosEncontrados(textoErrosEncontrados(m_ctx.ErrosGeral));
        }
        // One reading serves both columns; with two, an entry at midnight could pair the date of
        // one day with the time of the next.
        const QDateTime agora = m_ctx.agora();
        m_tabela.acrescentar({m_arquivo.TipoERRO, semBrancosFinais(m_ctx.parametros().textoTipo()),
                              semBrancosFinais(m_arquivo.ArqXML), registro, semBrancosFinais(descricao),
                              semBrancosFinais(resolver), agora.date(), agora.time()});
    }

    // Runs once the entry and counters are in place, for duplicates too. The test is needed
    // because calling an empty std::function throws.
    if (m_bombear)
        m_bombear();
    // Without this the next error would be logged as a warning and would not set ComErros on its
    // file.
    m_arquivo.Advertencia = false;
}

QString LogGeracao::caminhoArquivo()
{
    return SistemaArquivos::pastaPrograma() + QStringLiteral("LOG_ERROS.XML");
}

void LogGeracao::salvar(const QString &arquivo) const
{
    salvarPacote(m_tabela, arquivo, FormaPacote::XmlUtf8);
}

void LogGeracao::apagarArquivo()
{
    const QString real = SistemaArquivos::caminhoReal(caminhoArquivo());
    // A file that is not there counts as success; only one that exists and cannot be removed
    // throws.
    if (QFile::exists(real) && !QFile::remove(real))
        throw ErroAplicacao(QStringLiteral("Não foi possível apagar o arquivo %1.").arg(real));
}

const QStringList &LogGeracao::itensFiltroStatus()
{
    // The empty last item is the blank choice, which filtro() treats like "Erros e Advertências".
    static const QStringList itens{QStringLiteral("Erros"), QStringLiteral("Advertências"),
                                   QStringLiteral("Erros e Advertências"), QString()};
    return itens;
}

TabelaMemoria::Filtro LogGeracao::filtro(const QString &filtroStatus, const QString &filtroXML)
{
    QString status;
    if (filtroStatus == QLatin1String("Erros"))
        status = ERRO;
    else if (filtroStatus == QStringLiteral("Advertências"))
        status = ADVERTENCIA;
    const QString arquivo = filtroXML == QLatin1String("TODOS") ? QString() : filtroXML;
    // With nothing to restrict, an empty filter is returned rather than one that tests each row
    // and accepts it.
    if (status.isEmpty() && arquivo.isEmpty())
        return {};
    // The texts are captured by value because the filter is used after this call has returned.
    return [status, arquivo](const TabelaMemoria &t, int linhaFisica) {
        const auto &valores = t.linhaFisica(linhaFisica).valores;
        if (!status.isEmpty()) {
            const int c = t.indiceCampo(QStringLiteral("STATUS"));
            // A table without the column shows no row under a status filter, as happens with the
            // coded layout.
            if (c < 0 || valores[size_t(c)].toString() != status)
                return false;
        }
        if (!arquivo.isEmpty()) {
            const int c = t.indiceCampo(QStringLiteral("ARQUIVO"));
            if (c < 0 || valores[size_t(c)].toString() != arquivo)
                return false;
        }
        return true;
    };
}
