#pragma once

#include "FragmentoSQL.h"
#include "OpcoesCarga.h"
#include "ParametrosCarga.h"
#include "TiposCarga.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class MotorGeracao;

// One item of the visible file list ("Escolha os XMLs"): the file name without ".XML", maybe followed by
// a remark (" (Novo 2015)", " (Vetado)", ...), and its tick.
struct ItemListaXML {
    QString texto;
    bool marcado = false;
    bool habilitado = true;
};

// State images of the file list, with the legend the screen shows for each.
enum class ImagemEstado : int {
    CriadoComErros = 0,   // "Criado com Erros"
    GeradoComSucesso = 1, // "Gerado com Sucesso"
    SemRegistros = 2,     // "Sem Registros"
    SendoPreenchido = 3,  // "Sendo Preenchido"
    ComAdvertencias = 4,  // "Com Advertências"
};

// Colour of a row of the file list.
enum class CorLinhaArquivo { Padrao, VermelhoClaro, FaceBotao };

// One row of the file list (MotorGeracao::LstArqs): caption, then the sub-items "Tipo de Arquivo",
// "Registros", "Data", "Tamanho", "Status".
struct LinhaListaArquivos {
    QString arquivo;
    QString tipoArquivo;
    QString registros;
    QString data;
    QString tamanho;
    QString status;
    ImagemEstado imagem = ImagemEstado::SendoPreenchido;
    bool completa = false; // the five sub-items are there (Fecha_arq ran)

    // Light red (255, 230, 230) for a status ending in "COM ERROS!", the button face for one ending in
    // "COM ADVERTÊNCIA!", the default otherwise; only rows with their five sub-items are painted.
    CorLinhaArquivo cor() const;
};

// A progress bar as parts done of a total.
struct BarraProgresso {
    int maximo = 0;
    int posicao = 0;
};

// The state of one generation that the generator form holds and every generator and engine service
// reads: the load's parameters (parametros(), checked once and read-only) and options (opcoes(), likewise),
// the files ticked in the form, the stop request and the run's log counters. The state of the file being
// generated (its name, folder, key and error state) is the engine's (MotorGeracao::arquivoAtual), and so
// are the file list and the progress bars the screen shows (MotorGeracao::LstArqs, ProgParcial, ProgTotal),
// told to the screen through its notifier; the files of the log's filter box are the log's. The services
// themselves are reached through motor(), the engine bound to this context for the run.
class ContextoGeracao
{
  public:
    ContextoGeracao() = default;
    explicit ContextoGeracao(const ParametrosCarga &parametros) { definirParametros(parametros); }
    ContextoGeracao(const ContextoGeracao &) = delete;
    ContextoGeracao &operator=(const ContextoGeracao &) = delete;
    ~ContextoGeracao();

    // ---- the load's parameters ---------------------------------------------------------------------------
    const ParametrosCarga &parametros() const { return m_parametros; }
    // The driver's, once per run (the form keeps one context for all its runs): replaces the parameters
    // whole.
    void definirParametros(const ParametrosCarga &parametros) { m_parametros = parametros; }
    // The options of the load (the form's ticks, the per-entity layout options, the reference folder),
    // read-only as the parameters are; the driver's, whole, once they are known.
    const OpcoesCarga &opcoes() const { return m_opcoes; }
    void definirOpcoes(const OpcoesCarga &opcoes) { m_opcoes = opcoes; }

    QString vsCGC; // the client's registration number (CADCLI.CGC)

    // Items of the visible file list of the load kind, with their ticks.
    QList<ItemListaXML> CheckXML;

    // ---- globals of the generator unit ---------------------------------------------------------------
    QString Codtce;            // the entity's court code (TABEMPRESA.COD_TCE, "0" when empty)
    QString TIpoENT;           // the entity's type (TABEMPRESA.TIPO)
    QString LicitacaoTIPO; // appended to the SQL echo heading; empty during a run
    QString TipoDataMov;   // journal-date option (DATAMOVDIARIO)
    bool FazDEBUG = false;

    // ---- the run's state ------------------------------------------------------------------------------
    bool Parar = false; // stop asked: every later file passes as unticked

    // ---- log counters of the run ---------------------------------------------------------------------
    int ErrosGeral = 0;   // error entries stored in the run
    int ErroIgnorado = 0; // repeated entries dropped in the run

    // ---- derived values --------------------------------------------------------------------------------
    // The load kind of the run, -1 with no load. Generators test the kind through this, never by
    // comparing texts.
    int tipoCarga() const { return m_parametros.tipoCarga(); }
    bool cargaMensal() const { return m_parametros.cargaMensal(); }
    // Bimester of a two-digit month ("01" for 01-02 ... "06" for 11-12); empty for another text.
    static QString bimestreDoMes(const QString &mes);
    // The rows of the run's entity in a query: " AND <coluna> = ? " (or another connector: "WHERE") with
    // the entity bound, nothing when the run is for every entity (0). coluna is the integer column (or
    // expression) the rows' EMPRESA comes from; a null one is no entity's.
    FragmentoSQL daEntidade(const QString &coluna, const QString &conector = QStringLiteral("AND")) const;

    // Date and time of log entries and of the file list; tests fix it.
    std::function<QDateTime()> relogio;
    QDateTime agora() const { return relogio ? relogio() : QDateTime::currentDateTime(); }

    // The engine services of the run. Throws ErroAplicacao when no engine is bound to the context.
    MotorGeracao &motor() const;
    bool temMotor() const { return m_motor != nullptr; }

  private:
    friend class MotorGeracao;
    MotorGeracao *m_motor = nullptr;
    ParametrosCarga m_parametros;
    OpcoesCarga m_opcoes;
};
