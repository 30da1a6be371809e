#pragma once

#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "NotificadorGeracao.h"
#include "TabelaMemoria.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

// One entry of the generation log, as a test compares it.
struct EntradaLog {
    QString status;
    QString tipoArquivo;
    QString arquivo;
    int registro = 0;
    QString descricao;
    QString resolver;

    bool operator==(const EntradaLog &o) const = default;
};

// What one generator did.
struct ResultadoGerador {
    QString arquivo;         // ArqXML
    bool gravado = false;    // the file is in the load folder after the generator
    QString caminho;         // its path on disk
    QByteArray bytes;        // its bytes
    TabelaMemoria gravados;  // the file read back (no columns when not written or not a packet)
    TabelaMemoria registros; // the layout dataset as the generator left it (empty when it has none)
    QList<EntradaLog> log;   // entries stored for this file during the call
    std::optional<LinhaListaArquivos> linha; // its row of the file list, when it got one
    QStringList hash;                        // rows of the MD5 table for this file ("NAME;MD5")
};

// Runs generators as the generator form does, on a copy of the template database of the test run
// (embedded engine), in a folder of its own that is removed afterwards:
//
//     ExecutorGerador e;
//     QVERIFY2(e.pronto(), qPrintable(e.erro()));
//     QVERIFY2(e.executar("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO) VALUES (?, ?, ?)", {1, 123,
//     2017}),
//              qPrintable(e.erro()));
//     alterarOpcoes(e.contexto(), [](OpcoesCarga &o) { o.CkReg = true; }); // options of the run
//     const ResultadoGerador r = e.rodar("LEI.XML", geradorLei);
//
// The context starts as a monthly load of January 2017 for entity 1 (definirCarga changes it), with every
// option at the form's default, output folder and reference folder in the temporary folder, and LOG_ERROS.XML
// going there too. rodar ticks the file in the visible list when the list does not name it yet. Calls of one
// executor form one run: the log, the MD5 table and the file list accumulate until novaExecucao().
class ExecutorGerador
{
  public:
    // The form's run by default; PoliticaGeracao::semTela() for the headless run.
    explicit ExecutorGerador(const PoliticaGeracao &politica = PoliticaGeracao::formulario());
    ~ExecutorGerador();
    ExecutorGerador(const ExecutorGerador &) = delete;
    ExecutorGerador &operator=(const ExecutorGerador &) = delete;

    bool pronto() const { return m_pronto; }
    const QString &erro() const { return m_erro; }

    // A statement on the copy with bound values, committed at once. False with erro() set on failure.
    bool executar(const QString &sql, const QVariantList &valores = {});
    // Creates a table only when the database does not have it yet (tables of the accounting suite that
    // the template database may lack).
    bool criarTabelaSeFaltar(const QString &tabela, const QString &ddl);

    ContextoGeracao &contexto() { return m_ctx; }
    TDMAplic2017 &dados() { return *m_dados; }
    NotificadorGeracaoGravador &notificador() { return m_notificador; }
    MotorGeracao &motor() { return *m_motor; }
    QSqlDatabase banco() const;
    TabelaMemoria &tabelaLog() { return m_log; }
    TabelaMemoria &tabelaHash() { return m_hash; }

    // Output folder (Caminho) and reference folder (PathAplic), both ending in "/".
    QString pastaSaida() const;
    QString pastaReferencia() const;
    // The load folder of the current load kind (output folder + the kind's folder; the output folder alone in
    // the headless run), without creating it.
    QString pastaCarga() const;

    // Ticks (or unticks) an item of the visible file list, adding it when missing.
    void marcar(const QString &texto, bool marcado = true);

    // Runs the generator for the file (with ".XML") and gathers what it did.
    ResultadoGerador rodar(const QString &arquivo, const std::function<void(ContextoGeracao &)> &gerador);

    // Every entry of the log so far (the headless run's coded entries read as the form's: status from
    // tipo, descricao from problema, resolver from solucao, registro from linha).
    QList<EntradaLog> entradasLog() const;

    // Starts a new run (log, MD5 table, file list and caches emptied).
    void novaExecucao();

  private:
    PoliticaGeracao m_politica;
    QString m_conexao;
    std::unique_ptr<QTemporaryDir> m_pasta;
    bool m_pronto = false;
    QString m_erro;
    ContextoGeracao m_ctx;
    std::unique_ptr<TDMAplic2017> m_dados;
    TabelaMemoria m_log;
    TabelaMemoria m_hash;
    NotificadorGeracaoGravador m_notificador;
    std::unique_ptr<MotorGeracao> m_motor;
};

// What a test changes in the load of a context; what it leaves out stays as it was.
struct MudancaCarga {
    int tipo = -1;    // another kind, with its own period (the monthly load keeps its month)
    QString mes;      // another month of the monthly load, "01" to "12"
    QString textoMes; // the month box's text, which names the monthly load's folder
    QDate dataEnvio;  // the immediate-delivery load's sending date
    int ano = 0;      // another exercise
};

// The context's load changed as a driver would ask for it: the request its parameters were made from
// (ParametrosCarga::pedido) with the changes, checked and made into parameters again (ErroAplicacao for a
// load no driver could ask for); the rest of the context stays. A context with no load starts from the
// monthly load of January 2017 for every entity, into "./".
void definirCarga(ContextoGeracao &c, const MudancaCarga &mudanca);
// The run's entity changed in the context's parameters; the rest of them stay.
void definirEntidade(ContextoGeracao &c, int entidade);
// The context's options changed as a driver would set them: a copy of them, changed by alterar, goes in
// whole.
void alterarOpcoes(ContextoGeracao &c, const std::function<void(OpcoesCarga &)> &alterar);

// A file's layout as "name:kind:width" per column: S for text with its width, I for integer with 0.
QStringList descreverLayout(const TDMAplic2017 &dados, const QString &arquivo);
// The text columns of a file's layout that keep more than their width of a longer value; empty when
// every one cuts it. A file without a layout answers its own name.
QStringList colunasSemCorte(const TDMAplic2017 &dados, const QString &arquivo);
