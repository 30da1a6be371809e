/*
 * Builds the printed form of the error log. lerLogErros reads the log table from the program's
 * folder and lerDadosCliente reads the client's row and logo from the database; the constructor
 * passes both to montar, which turns them into a description that the Relatorio member then lays
 * out. montar makes one pass over the entries and opens a new group whenever a value differs from
 * the entry before, without sorting.
 */
#include "RelLog.h"

#include "BaseDados.h"
#include "ErroAplicacao.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

RelLog::RelLog(const TabelaMemoria &log, const DadosCliente &cliente, const QDateTime &impressao)
    : m_vazio(log.quantidade() == 0), m_relatorio(montar(log, cliente, impressao))
{
}

DadosCliente lerDadosCliente(TDM &dm)
{
    dm.CdsLogo.reabrir();
    dm.CdsCliente.reabrir();
    DadosCliente cliente;
    const TabelaMemoria &cadcli = dm.CdsCliente.tabela();
    // With no client row the fields stay empty and the report is still built.
    if (!cadcli.vazia()) {
        cliente.nome = cadcli.texto(0, QStringLiteral("CLNT1"));
        cliente.endereco = cadcli.texto(0, QStringLiteral("ENDERE"));
        cliente.cgc = cadcli.texto(0, QStringLiteral("CGC"));
    }
    const TabelaMemoria &logo = dm.CdsLogo.tabela();
    // Bytes that do not decode give a null image, and the page header then leaves out the logo
    // cell.
    if (!logo.vazia())
        cliente.logo = QImage::fromData(logo.valor(0, QStringLiteral("LOGO")).toByteArray());
    return cliente;
}

QString RelLog::caminhoLogErros()
{
    return SistemaArquivos::pastaPrograma() + QStringLiteral("LOG_ERROS.XML");
}

TabelaMemoria RelLog::lerLogErros()
{
    const QString arquivo = SistemaArquivos::caminhoReal(caminhoLogErros());
    if (!SistemaArquivos::existeArquivo(arquivo))
        throw ErroAplicacao(QStringLiteral("Não há registros para Imprimir!!!"));
    return lerPacote(arquivo);
}

DescricaoRelatorio RelLog::montar(const TabelaMemoria &log, const DadosCliente &cliente,
                                  const QDateTime &impressao)
{
    DescricaoRelatorio d;
    d.titulo = TITULO;
    d.logo = cliente.logo;
    d.cabecalho = {cliente.nome, cliente.endereco, QStringLiteral("CNPJ: ") + cliente.cgc};
    d.rodape = {QStringLiteral("Data: ") + impressao.date().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral("        Hora: ") + impressao.time().toString(QStringLiteral("HH:mm:ss"))};

    const int cArquivo = log.indiceCampo(QStringLiteral("ARQUIVO"));
    const int cRegistro = log.indiceCampo(QStringLiteral("REGISTRO"));
    const int cDescricao = log.indiceCampo(QStringLiteral("DESCRICAO"));
    const int cResolver = log.indiceCampo(QStringLiteral("RESOLVER"));
    const int cData = log.indiceCampo(QStringLiteral("DATA"));
    const int cHora = log.indiceCampo(QStringLiteral("HORA"));
    // A column the log does not have comes as a negative index and reads as empty text, so a log
    // with fewer fields still prints.
    auto texto = [&](int linha, int campo) {
        return campo < 0 ? QString() : log.texto(linha, campo).trimmed();
    };

    // The generation date and time come from the first entry alone. Either part may be absent; the
    // trim then removes the space left by a missing date.
    if (log.quantidade() > 0) {
        QString dataHora;
        if (cData >= 0 && !log.nulo(0, cData))
            dataHora = log.valor(0, cData).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (cHora >= 0 && !log.nulo(0, cHora))
            dataHora += QLatin1Char(' ') + log.valor(0, cHora).toTime().toString(QStringLiteral("HH:mm:ss"));
        d.subtitulo = {QStringLiteral("DATA/HORA DA GERAÇÃO: ") + dataHora.trimmed()};
    }

    // Group bands break where the value changes from one entry to the next.
    GrupoRelatorio *arquivo = nullptr;
    GrupoRelatorio *registro = nullptr;
    QString ultimoArquivo, ultimoRegistro, ultimaDescricao;
    for (int i = 0; i < log.quantidade(); ++i) {
        const QString a = texto(i, cArquivo);
        const QString r = texto(i, cRegistro);
        const QString desc = texto(i, cDescricao);
        // Only neighbours are compared: files X, X, Y, X give three groups, the last one titled X
        // again.
        if (!arquivo || a != ultimoArquivo) {
            d.grupos.append(GrupoRelatorio());
            d.grupos.last().titulo = QStringLiteral("Arquivo: ") + a;
            arquivo = &d.grupos.last();
            // The next entry must open a row group inside the new file group, even when its row
            // value equals the last one of the previous file.
            registro = nullptr;
            ultimoArquivo = a;
        }
        if (!registro || r != ultimoRegistro) {
            arquivo->subgrupos.append(GrupoRelatorio());
            arquivo->subgrupos.last().titulo = QStringLiteral("Registro:") + r;
            arquivo->subgrupos.last().manterJunto = true;
            registro = &arquivo->subgrupos.last();
            ultimoRegistro = r;
            ultimaDescricao.clear();
        } else if (desc == ultimaDescricao) {
            // A description repeated right after itself in the same row is dropped together with
            // its solution: A, A, B, A prints A, B, A.
            continue;
        }
        registro->detalhes.append(
            DetalheRelatorio{{MemoRelatorio{QStringLiteral("Problema:"), desc},
                              MemoRelatorio{QStringLiteral("Solução:"), texto(i, cResolver)}}});
        ultimaDescricao = desc;
    }
    return d;
}
