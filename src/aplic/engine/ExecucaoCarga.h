#pragma once

#include "ContextoGeracao.h"
#include "NotificadorGeracao.h"
#include "PoliticaGeracao.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TDM;
class TDMAplic2017;
class RegistroGeradores;
class MotorGeracao;
class QSqlDatabase;
class TabelaMemoria;

// What the generator form chose for a run, as its controls hold it. The options and the ticks of the
// visible file list go in the ContextoGeracao (CheckXML; the options whole, ContextoGeracao::opcoes).
struct EscolhasCarga {
    int tipoCarga = -1;     // index of the load-kind box (TiposCarga.h); -1 when none is selected
    QString entidade;       // text of the entity box ("0001 - PREFEITURA MUNICIPAL ..."); empty: none
    QString textoMes;       // text of the month box ("01 - JANEIRO"), monthly load
    QString dataTempestivo; // text of the sending-date edit, "dd/mm/yyyy", immediate-delivery load
    QString local;          // text of the output-folder box (EdtLocal); a separator is added when it has
                            // none at its end, so that the load folder goes inside it
};

// The client registration numbers (CADCLI.CGC) of the installations whose files follow the per-entity
// layout variants. They are configuration: TCEMTPARAM.INI, section [TCEMT], keys CGC_OPCOES_ENTIDADE
// (every option "S") and CGC_LIQUIDACAO_PERIODO (CkAutorizacaoDaLiquidacaoPorPeriodo "S"), each a list
// separated by ";". With none listed every option is "N". CGC_LEI_CARGO_COM_ZEROS lists the installations
// whose daily allowances write the law of the servant's position zero-padded (CkZeroAEsquerdaNaLeiDoCargo).
struct InstalacoesOpcoes {
    QStringList todasAsOpcoes;
    QStringList liquidacaoPorPeriodo;
    QStringList leiDoCargoComZeros;

    // Reads the keys of TCEMTPARAM.INI in the database folder; empty lists when the file or the keys
    // are missing.
    static InstalacoesOpcoes lerConfiguracao();
    // Sets the eight options, and CkZeroAEsquerdaNaLeiDoCargo, from the client's registration number.
    void aplicar(OpcoesCarga &opcoes, const QString &cgc) const;
};

// The screen around a run, beyond what NotificadorGeracao reports: the generator form implements it on
// its widgets; the defaults do nothing (headless runs, tests).
class TelaExecucao
{
  public:
    virtual ~TelaExecucao() = default;
    // Start of the run: log tab hidden and first page shown, labels of ignored and found errors "...",
    // the duplicated-account label empty, the SQL memo cleared, the XML filter box reduced to "TODOS".
    virtual void inicioExecucao() {}
    // The wait notice opened (true) or closed (false).
    virtual void aguarde(bool aberto) { (void)aberto; }
    // Hourglass cursor (true) or normal cursor (false).
    virtual void cursorEspera(bool espera) { (void)espera; }
    // Caption and state of the close button ("Cancelar" during the generation, "Fechar" after it).
    virtual void botaoFechar(const QString &legenda, bool habilitado)
    {
        (void)legenda;
        (void)habilitado;
    }
    // The form saves its choices (GravaINI); called at every run start.
    virtual void gravaINI() {}
    // The output folder does not exist: the folder dialog of the form is offered.
    virtual void escolherPasta() {}
    // The sending date was refused: the focus goes to the date edit.
    virtual void focarDataTempestivo() {}
    // At the end with errors or warnings: the log tab is shown; irParaLog switches to it and goes to its
    // first entry (errors).
    virtual void mostrarLog(bool irParaLog) { (void)irParaLog; }
    // End of the run: the log grid enabled, window updates released.
    virtual void fimExecucao() {}
    // The run no longer works (its files written, "Cancelar", an error that stopped it), just before its
    // closing message says how it ended; after a refused check, once its message is read. What the screen
    // says of a run in progress goes.
    virtual void execucaoParada() {}
};

// How a run ended.
enum class FimExecucao {
    Interrompida,    // a pre-check refused the run: its message was shown, nothing was generated
    Cancelada,       // "Cancelar" stopped the run before its next file: the files written so far stay,
                     // no MD5 list is written, the progress is left where the run stopped
    ErroGeracao,     // an exception inside a generator: "Erro na Geração dos Arquivos!"
    ComErros,        // "Existem Arquivos Gerados com Erro!"
    ComAdvertencias, // "Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!"
    Sucesso,         // "Arquivos Gerados com Sucesso!"
};

struct ResultadoExecucao {
    FimExecucao fim = FimExecucao::Interrompida;
    QString mensagem;    // the last message of the run (the refusal, the error or the closing message)
    QString pastaCarga;  // output folder + Pasta of the generation; empty when nothing was generated
    bool falhou = false; // the resource-source or organ checks marked the run as failed
};

// The run of the generator form ("Iniciar Geração", BtnConfirmaClick): pre-checks, the adjustments of
// the accounting database, the period of the load kind, the registry's checks of the whole load
// (RegistroGeradores::avisos), the generators of the kind in the registry's call order (a generator with
// no body bound only advances the progress), the MD5 list, LOG_ERROS.XML and the closing message. Any
// pre-check that fails shows its message and ends the run; an exception inside a generator ends it with
// "Erro na Geração dos Arquivos!".
//
// The form fills the context (options, ticks of the file list) and the choices, calls BtnConfirmaClick
// and shows what the notifier and the screen hooks report. One run at a time; the object can be reused
// for the next run.
class ExecucaoCarga
{
  public:
    ExecucaoCarga(ContextoGeracao &ctx, TDM &dm, TDMAplic2017 &dados, RegistroGeradores &registro,
                  NotificadorGeracao &notificador,
                  const PoliticaGeracao &politica = PoliticaGeracao::formulario());
    ~ExecucaoCarga();
    ExecucaoCarga(const ExecucaoCarga &) = delete;
    ExecucaoCarga &operator=(const ExecucaoCarga &) = delete;

    // The screen hooks (not owned; nullptr: none).
    void definirTela(TelaExecucao *tela) { m_tela = tela; }
    // The reference folder of the run; by default VerSeTemProgAplic (which shows its own messages). An
    // empty answer ends the run without a message of its own.
    void definirPastaReferencia(std::function<QString()> f) { m_pastaReferencia = std::move(f); }
    // The installations of the per-entity options; by default InstalacoesOpcoes::lerConfiguracao() at
    // each run.
    void definirInstalacoes(const InstalacoesOpcoes &i)
    {
        m_instalacoes = i;
        m_instalacoesFixas = true;
    }

    // The whole run with the form's choices.
    ResultadoExecucao BtnConfirmaClick(const EscolhasCarga &escolhas);

    // ---- the steps the run is made of, for the form's developer mode and the tests ------------------
    // The three fixed updates of CADCLI, TABORGAO and TABUNIDADE, committed together. Throws ErroBanco.
    void FazAjustes();
    // Deletes the duplicate rows of a table of the system (TCEMT_DOCDIVERSOS): rows equal in every key
    // field (list separated by ";") keep only the one with the highest CODIGO. Deletes and commits in
    // one transaction, CODIGO bound. Returns true. Throws ErroBanco (nothing deleted) on failure.
    bool VerificaDuplicidade(const QString &tabela, const QString &chaves);
    // Revenue and expenditure of the period in the accounts module against the journal in the court's
    // chart; dates "dd.mm.yyyy". True when they agree or CheckIgnoraRecDes is ticked; otherwise the
    // message with both totals and false.
    bool CONFRONTA_RECEITA_CONTAS_CONDIA_TCE(const QString &primeiro, const QString &ultimo);
    bool CONFRONTA_DESPESA_CONTAS_CONDIA_TCE(const QString &primeiro, const QString &ultimo);

    // The output folder of the run being prepared or of the last one, with its final separator; empty
    // before any run got that far. The form remembers it as the last generated folder.
    const QString &pastaSaida() const { return m_pastaSaida; }

    // The engine of the last run (valid until the next run or the destruction); nullptr before any.
    MotorGeracao *motor() { return m_motor.get(); }

  private:
    struct Abortar;
    void abortar(const QString &mensagem, TipoMensagem tipo = TipoMensagem::Aviso,
                 const QString &titulo = QString());
    // The checks and preparations before the first file; a refusal shows its message and throws Abortar.
    void preChecagens(const EscolhasCarga &escolhas);
    // The entity of the entity box: its number (none when the box holds no number), type and court code.
    struct EntidadeEscolhida {
        std::optional<int> numero;
        QString tipo;
        QString codigoTce;
    };
    void verificarEventosContabeis(const QSqlDatabase &banco);
    // The run's engine, the counters and the screen at the start of a run (the wait notice opened).
    void iniciarMotor(TelaExecucao &tela);
    EntidadeEscolhida lerEntidade(const QSqlDatabase &banco, const EscolhasCarga &escolhas);
    // The installation row (CADCLI): the exercise, the client's registration number and the layout options
    // that follow from it, set in opcoes.
    TabelaMemoria lerInstalacao(const QSqlDatabase &banco, OpcoesCarga &opcoes);
    void verificarReceitasDeducao(const QSqlDatabase &banco);
    // The output folder and the reference folder; the options are whole after it.
    void definirPastas(const EscolhasCarga &escolhas, OpcoesCarga &opcoes);
    // An entity, an existing output folder and a load kind chosen.
    void verificarEscolhas(const EscolhasCarga &escolhas, TelaExecucao &tela);
    void iniciarLogEProgresso();
    void verificarRestosAPagar(const QSqlDatabase &banco);
    // The total of the period in the accounts module against the journal's (both queries bind the first
    // day, the last day and the entity); the message is the heading and both totals.
    bool confrontar(const QString &primeiro, const QString &ultimo, const QString &sqlContas,
                    const QString &sqlDiario, const QString &cabecalho);
    void verificaFontesRecurso();
    void verificaOrgaos();
    void gerar(const EscolhasCarga &escolhas);
    void chamarGeradores(int tipoCarga);
    ResultadoExecucao encerrar();

    ContextoGeracao &m_ctx;
    TDM &m_dm;
    TDMAplic2017 &m_dados;
    RegistroGeradores &m_registro;
    NotificadorGeracao &m_notificador;
    PoliticaGeracao m_politica;
    TelaExecucao *m_tela = nullptr;
    TelaExecucao m_telaVazia;
    std::function<QString()> m_pastaReferencia;
    InstalacoesOpcoes m_instalacoes;
    bool m_instalacoesFixas = false;
    std::unique_ptr<MotorGeracao> m_motor;
    bool m_falhou = false;
    QString m_ultimaMensagem;
    // The entity, the exercise and the output folder of the run, read by its first checks (the load's
    // parameters are whole only once the period is known).
    int m_entidade = 0;
    QString m_ano;
    QString m_pastaSaida;
};
