#pragma once

#include "ContextoGeracao.h"
#include "EstadoArquivo.h"
#include "NotificadorGeracao.h"
#include "PoliticaGeracao.h"
#include "TabelaMemoria.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The text without its trailing blanks (spaces only): the log's fixed-width texts keep none, and the
// duplicate check of the load compares the values without them.
inline QString semBrancosFinais(const QString &s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Code and subject of an entry in the headless run's log ("LEI.00001", "Lei"); the form's log has no
// place for them.
struct CodigoLog {
    QString codigo;
    QString assunto;
};

// The generation log: every problem a run finds in the data, what is wrong and where it is corrected.
// An error keeps its file from being written, a warning does not; an entry equal to an earlier one (same
// status, load kind, file and description) is counted as an ignored duplicate and not stored again.
// The entries live in the log table of the data module (TDM::CdsLog); this class is its only writer.
class LogGeracao
{
  public:
    static constexpr int MAX_ARQUIVOS = 500; // names kept in ErrosTabelas()

    // arquivo is the engine's state of the current file, whose name and error state the entries read
    // and set.
    LogGeracao(ContextoGeracao &ctx, EstadoArquivo &arquivo, TabelaMemoria &tabela,
               NotificadorGeracao &notificador, const PoliticaGeracao &politica);

    // The columns of the form's log (STATUS, TIPOARQUIVO, ARQUIVO, REGISTRO, DESCRICAO, RESOLVER, DATA,
    // HORA) and of the headless run's coded log (erro, descricao, tipo, Arquivo, linha, problema, solucao).
    static QList<DefCampo> campos();
    static QList<DefCampo> camposCodificados();

    // Start of a run: the table recreated empty, counters and labels reset, ErrosTabelas and the XML
    // filter box emptied.
    void reiniciar();

    // One entry for the current file (ArqXML) and load kind (its text). An error unless Advertencia was
    // set just before the call; Advertencia is cleared afterwards.
    void Log(const QString &descricao, const QString &resolver, int registro, const CodigoLog &codigo = {});

    // LOG_ERROS.XML in the program's folder.
    static QString caminhoArquivo();
    // Writes the table as a UTF-8 packet with its change log (RowState on the rows). Throws ErroAplicacao
    // when the file cannot be written.
    void salvar(const QString &arquivo = caminhoArquivo()) const;
    // Deletes LOG_ERROS.XML when it exists (the form does it when shown and at every run start).
    static void apagarArquivo();

    // The filters of the log tab: the status box ("Erros", "Advertências", "Erros e Advertências" or
    // empty) and the XML box ("TODOS" or a file name). An empty filter shows every entry.
    static const QStringList &itensFiltroStatus();
    static TabelaMemoria::Filtro filtro(const QString &filtroStatus, const QString &filtroXML);

    // Called once per entry to let window events run (the engine's throttled pump).
    void definirBombeamento(std::function<void()> bombear) { m_bombear = std::move(bombear); }

    TabelaMemoria &tabela() { return m_tabela; }
    // The files that have an entry (at most MAX_ARQUIVOS), in the order of their first entry: the XML
    // filter box lists them after "TODOS" (NotificadorGeracao::arquivoNoFiltro).
    const QStringList &ErrosTabelas() const { return m_errosTabelas; }

    static QString textoErrosEncontrados(int n);
    static QString textoErrosIgnorados(int n);

  private:
    void lembrarArquivo();
    bool repetida(const QString &status, const QString &descricao);

    ContextoGeracao &m_ctx;
    EstadoArquivo &m_arquivo;
    TabelaMemoria &m_tabela;
    NotificadorGeracao &m_notificador;
    const PoliticaGeracao &m_politica;
    std::function<void()> m_bombear;
    QSet<QString> m_vistas; // status, load kind, file and description of every stored entry
    int m_linhasVistas = 0; // rows of the table when m_vistas was last brought up to date
    QStringList m_errosTabelas;
};
