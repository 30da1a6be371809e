#pragma once

#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Decimal.h"
#include "EstadoArquivo.h"
#include "LimitadorEventos.h"
#include "LinhaArquivo.h"
#include "LogGeracao.h"
#include "NotificadorGeracao.h"
#include "NumerosAditivos.h"
#include "PacoteDados.h"
#include "PoliticaGeracao.h"
#include "ProvedorDados.h"
#include "TabelaMemoria.h"
#include "TabelasReferencia.h"
#include "VerificacaoChaves.h"
#include "VerificacaoLei.h"

#include <QDate>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

// The kinds of value Ret formats, as the generators name them: texts, amounts, dates and integers. A
// generator file brings them in with `using namespace TiposRet;`.
namespace TiposRet
{
inline const QString S = QStringLiteral("S");
inline const QString V = QStringLiteral("V");
inline const QString D = QStringLiteral("D");
inline const QString I = QStringLiteral("I");
} // namespace TiposRet

class TDM;

// The file loop is the engine's (gerarArquivo): it names the file (ArqXML, VarChavePrimaria), asks
// CRIAR_ARQ, recreates the layout dataset, runs the generator's query through SQL, hands every row of
// CdsGeral to the generator (its checks through Log, key and law checks, and its record) and closes the
// file with Fecha_arq. A generator gives only its file, its query and what a row becomes. The few that
// need another shape (several queries, a file written in parts) call the same steps themselves, in that
// order. At the end of the run FazHashArquivos writes the MD5 list.
//
// The engine is bound to one ContextoGeracao (ctx.motor() reaches it) and works on the work tables of
// TDMAplic2017, the connection to the exercise database, and the log and MD5 tables of the data module.
// It talks to the screen only through NotificadorGeracao, and lets window events run through a throttle,
// a few times a second. What the headless run does differently is in its PoliticaGeracao.
//
// Failures: a folder, delete or save that fails, a database error, a missing reference folder or table,
// or an unreadable parent file throws (ErroAplicacao, ErroBanco); the driver ends the run with "Erro na
// Geração dos Arquivos!". Bad data inside a generator is not such a failure: it is logged as an error of
// the file and row (inteiroOuErro and its kin, abrirArquivoLateral), and the run goes on.
class MotorGeracao
{
  public:
    MotorGeracao(ContextoGeracao &ctx, TDMAplic2017 &dados, const QSqlDatabase &banco,
                 TabelaMemoria &tabelaLog, TabelaMemoria &tabelaHash, NotificadorGeracao &notificador,
                 const PoliticaGeracao &politica = PoliticaGeracao::formulario());
    // On the data module: its connection, CdsLog and CdsHash.
    MotorGeracao(ContextoGeracao &ctx, TDMAplic2017 &dados, TDM &dm, NotificadorGeracao &notificador,
                 const PoliticaGeracao &politica = PoliticaGeracao::formulario());
    ~MotorGeracao();
    MotorGeracao(const MotorGeracao &) = delete;
    MotorGeracao &operator=(const MotorGeracao &) = delete;

    ContextoGeracao &ctx() { return m_ctx; }
    TDMAplic2017 &dados() { return m_dados; }
    TabelaMemoria &CdsGeral() { return m_dados.CdsGeral; }
    QSqlDatabase banco() const { return m_banco; }
    const PoliticaGeracao &politica() const { return m_politica; }
    NotificadorGeracao &notificador() { return m_notificador; }
    TabelaMemoria &tabelaHash() { return m_hash; }

    // ---- run -----------------------------------------------------------------------------------------
    // Start of a run: the log recreated empty with its counters, the MD5 table recreated when
    // CheckAssinatura is ticked, the file list emptied, the stop flag and the error state cleared, the
    // cached reference tables, parent files and law answers forgotten.
    void iniciarExecucao();

    // ---- the file loop ------------------------------------------------------------------------------------
    // One file: ArqXML and VarChavePrimaria from the description, CRIAR_ARQ (nothing more when the file is
    // not wanted), the layout dataset recreated, the query asked for and run, porLinha for every row,
    // fim (when given) after the last row, Fecha_arq. False when the file is not wanted.
    bool gerarArquivo(const ArquivoXML &arquivo, const ConsultaArquivo &consulta,
                      const RegistroDaLinha &porLinha, const FimDoArquivo &fim = {});
    bool gerarArquivo(const ArquivoXML &arquivo, const FragmentoSQL &consulta,
                      const RegistroDaLinha &porLinha, const FimDoArquivo &fim = {});
    // The same, over rows the generator works out from what its queries read (sums it adds up, say) instead
    // of one query's: linhas is asked for once the file is wanted and its rows take CdsGeral's place
    // (trocarLinhas).
    bool gerarArquivoDeLinhas(const ArquivoXML &arquivo, const LinhasArquivo &linhas,
                              const RegistroDaLinha &porLinha, const FimDoArquivo &fim = {});
    // The companion file a generator writes right after its own (RegistroGeradores' arquivoCompanheiro): no
    // item and no CRIAR_ARQ of its own; the rest as gerarArquivo. Its Fecha_arq completes the same row of
    // the file list.
    void gerarArquivoCompanheiro(const ArquivoXML &arquivo, const ConsultaArquivo &consulta,
                                 const RegistroDaLinha &porLinha, const FimDoArquivo &fim = {});

    // ---- the current file -------------------------------------------------------------------------------
    // Its name, folder, key fields and error state: named by the file loop (or by a generator that takes
    // the steps itself), its folder set and the rest cleared by CRIAR_ARQ, read and set by the log, the
    // checks and the generators.
    EstadoArquivo &arquivoAtual() { return m_arquivo; }
    const EstadoArquivo &arquivoAtual() const { return m_arquivo; }
    // The output folder + Pasta: the folder the current file goes to.
    QString pastaCarga() const { return m_arquivo.pastaCarga(m_ctx.parametros()); }
    // pastaCarga() + ArqXML.
    QString caminhoArquivo() const { return pastaCarga() + m_arquivo.ArqXML; }
    // A file of the load folder as messages and log entries name it: pastaCarga() + nome written with the
    // host's separators.
    QString caminhoExibido(const QString &nome) const;

    // ---- per-file pipeline -----------------------------------------------------------------------------
    // Prepares the load folder, decides whether the current file (ArqXML) is wanted, deletes its old
    // copy and adds its row to the file list. False when the file is not wanted.
    bool CRIAR_ARQ();
    // Whether the current file is ticked in the visible file list (also as "NAME (Novo 2015)", " (Novo
    // 2017)", " (Folha Pagto.)" or " (Vetado)"); false once Parar is set. Runs ProcedureVazia when false.
    bool VerificaSeFazXML();
    // The step of a file that is not generated: only the progress moves.
    void ProcedureVazia();
    // A file the load lists but the program never writes: named (ArqXML) and passed by ProcedureVazia.
    void pularArquivo(const QString &nome)
    {
        m_arquivo.ArqXML = nome;
        ProcedureVazia();
    }
    // Runs the query (fixed text, values bound in order) into CdsGeral. The query chooses the entity's rows
    // itself (ContextoGeracao::daEntidade). Throws ErroBanco when the database refuses the query.
    void SQL(const QString &texto, const QVariantList &parametros = {});
    // The same query read forward only, in parts of at most `parte` rows: CdsGeral holds one part at a
    // time, and Incrementar brings in the following rows when the walk passes the end of a part, so fim()
    // is true only after the last row of the query. For the large files whose generator walks its rows once
    // from first to last (the journal): memory stays that of one part however large the month. Only filters
    // written in the query itself; registroAtual() still counts from the query's first row.
    // Throws ErroBanco when the database refuses the query, at its start or when it reads the rows of a
    // further part.
    void SQLPorPartes(const QString &texto, const QVariantList &parametros, int parte = 1000);
    // Rows the generator worked out from what SQL read (sums it added up, say) take the place of the
    // query's rows in CdsGeral: no filter, the cursor on the first, the progress sized to them.
    void trocarLinhas(TabelaMemoria linhas);
    // CdsGeral to its next row.
    void Incrementar();
    // A large file written as it is built, so its rows are never all in memory: after the layout dataset
    // is recreated, gravarEmPartes(dataset) opens a temporary copy of the file beside it; descarregarParte
    // writes the rows the dataset holds once they make a block, and empties it; Fecha_arq (given the
    // file's total count) writes the rest and renames the copy over the file, or drops the copy when the
    // file is not to be written. The bytes are those of the whole dataset written at once. Only for files
    // without a primary-key check (VarChavePrimaria empty).
    void gravarEmPartes(TabelaMemoria &dataset);
    void descarregarParte(TabelaMemoria &dataset, int bloco = 1000);
    // Closes the current file: primary-key check, writes the dataset when no error stops it (texts that
    // held characters XML cannot carry warned about, caracteresProibidos), records its MD5, completes its
    // row of the file list. tamanho is the dataset's record count.
    void Fecha_arq(int tamanho, TabelaMemoria &dataset);
    // HASH_ARQUIVOS_XMLS.TXT in the load folder: one line "NAME;MD5" per file written, in name order,
    // ended by CR LF, in the ANSI code page. Nothing unless CheckAssinatura is ticked.
    void FazHashArquivos();

    // ---- log ---------------------------------------------------------------------------------------------
    void Log(const QString &descricao, const QString &resolver, int registro, const CodigoLog &codigo = {})
    {
        m_log.Log(descricao, resolver, registro, codigo);
    }
    // Logs a check for the current row of CdsGeral: descricao in the form's log, descricaoCodificada (when
    // given) in the coded one; resolver (when given) in place of the check's fixed where-to-fix text, for
    // the checks that name the row in it.
    void registrar(const Verificacao &v, const QString &descricao, const QString &descricaoCodificada = {},
                   const QString &resolver = {});
    LogGeracao &log() { return m_log; }

    // The file list of the run, as the screen was told it (linhaAdicionada, linhaAtualizada), and its
    // current row (CRIAR_ARQ); -1 before the run's first file.
    const QList<LinhaListaArquivos> &LstArqs() const { return m_lstArqs; }
    int Ilst() const { return m_ilst; }
    // The current row takes the state image and is shown again (the file a generator failed on).
    void marcarLinhaAtual(ImagemEstado imagem);
    // Code and subject of an entry of the current file: "<file without .XML>.<numero in five digits>"
    // ("LEI.00003"). Every generator passes one with every entry; the form's log simply has no place
    // for it.
    // A few files number their codes with four digits ("AGENCIA.0001"): digitos says how many.
    CodigoLog codigo(int numero, const QString &assunto, int digitos = 5) const;

    // The entity's type (TABEMPRESA.TIPO): TIpoENT as the driver read it, or, when the run's policy
    // lets the generator read it and TIpoENT is empty, read now for the run's entity. Throws ErroBanco
    // when the database refuses the query.
    QString tipoEntidade();

    // ---- formatting ------------------------------------------------------------------------------------
    // The one formatter of record values: Ret, or Ret_MT when the run's policy formats amounts the
    // headless way.
    QString Ret(const QString &tipo, const QString &valor, int tamanho) const;
    // LOG_ERROS.XML in the program's folder.
    void salvarLogErros() const { m_log.salvar(); }

    // ---- checks --------------------------------------------------------------------------------------
    bool ValidaChavePrimaria(const TabelaMemoria &dataset) { return m_chaves.ValidaChavePrimaria(dataset); }
    void ValidaChaveEstrangeira(const QString &TabelaXML, const QString &ChaveTab, const QString &Valores)
    {
        m_chaves.ValidaChaveEstrangeira(TabelaXML, ChaveTab, Valores);
    }
    void AbreXML(const QString &nome) { m_chaves.AbreXML(nome); }
    void ArqAplic(const QString &nome, TabelaMemoria &tabela) { m_referencias.ArqAplic(nome, tabela); }
    TabelasReferencia &referencias() { return m_referencias; }
    QString VerificaLEI(const QString &tipo, const QString &VarLei, bool MostraErro, const QString &VarTipo,
                        const QString &VarEmp, const QString &VarAno)
    {
        return m_lei.VerificaLEI(tipo, VarLei, MostraErro, VarTipo, VarEmp, VarAno);
    }

    // ---- contract and agreement numbers, account types ------------------------------------------------
    FragmentoSQL PreparaSQL_CONT_NUMADITIVO() const { return m_aditivos.PreparaSQL_CONT_NUMADITIVO(); }
    FragmentoSQL PreparaSQL_CONV_NUMADITIVO() const { return m_aditivos.PreparaSQL_CONV_NUMADITIVO(); }
    NumerosContrato VerificaCONT_NumAditivo(const QString &natureza, bool reportar)
    {
        return m_aditivos.VerificaCONT_NumAditivo(natureza, reportar);
    }
    NumerosConvenio VerificaCONV_NumAditivo(const QString &natureza, bool reportar)
    {
        return m_aditivos.VerificaCONV_NumAditivo(natureza, reportar);
    }
    static QString AchaTipoContaContabil(const QString &codigo)
    {
        return NumerosAditivos::AchaTipoContaContabil(codigo);
    }

    // ---- bad data ------------------------------------------------------------------------------------
    // The row of CdsGeral that log entries point at (1 for the first).
    int registroAtual() const { return m_inicioParte + m_dados.CdsGeral.atual() + 1; }
    // A value a generator must convert. When it does not convert, the error "<campo>: o valor "<valor>"
    // não é <um número inteiro válido | um valor numérico válido | uma data válida>." is logged for the
    // current row with the hint, and nothing is returned: the file is blocked and the run goes on. An
    // empty text converts to nothing without an entry.
    std::optional<qlonglong> inteiroOuErro(const QString &valor, const QString &campo,
                                           const QString &resolver);
    std::optional<Decimal> decimalOuErro(const QString &valor, const QString &campo, const QString &resolver);
    std::optional<QDate> dataOuErro(const QString &valor, const QString &campo, const QString &resolver);
    // A side file a generator reads (a data packet written by a data-entry form). When it is missing, the
    // error "Arquivo <nome> não encontrado." is logged for the current row with the hint and false is
    // returned. A file that exists but cannot be read throws.
    bool abrirArquivoLateral(const QString &caminho, TabelaMemoria &tabela, const QString &resolver);

    // ---- status labels of the account files -------------------------------------------------------------
    // LabContaMov: " Inserindo Conta: " and the account; an empty account clears it.
    void contaInserida(const QString &conta);
    // LabContaDuplicada: the count of rows whose key the file already held, " Conta Ignorada duplicada -
    // Conta: " and the account of the last one; a count of 0 clears it. Only the form's run shows them.
    void contaDuplicada(int quantidade, const QString &conta);

    // ---- progress ------------------------------------------------------------------------------------
    // The file's bar and the run's bar. The engine keeps their values and tells the screen through the
    // notifier (progressoParcial, progressoTotal) when the run has one; nothing else reads them but tests.
    const BarraProgresso &ProgParcial() const { return m_progParcial; }
    const BarraProgresso &ProgTotal() const { return m_progTotal; }
    // Start of the run's bar: `maximo` steps, none done; the file's bar empty. Both shown.
    void iniciarProgresso(int maximo);
    // The file's bar sized to `maximo` steps, none done, and shown.
    void iniciarProgressoParcial(int maximo);
    // One more step of the file's bar; shown when window events run next.
    void avancarParcial() { ++m_progParcial.posicao; }
    // One more step of the run's bar, shown.
    void avancarTotal();

    // ---- window events ---------------------------------------------------------------------------------
    // Lets window events run (and shows the progress) when the throttle allows it; notes a stop request.
    void processarEventos();
    LimitadorEventos &limitador() { return m_limitador; }

    // Text of a file size in the file list: bytes / 1024 with three decimals, decimal comma, " Kb".
    static QString textoTamanhoKb(qint64 bytes);

  private:
    // Every text of the dataset's rows that holds a character XML cannot carry (a control character other
    // than tab, line feed and carriage return, U+FFFE, U+FFFF, half a surrogate pair: text pasted from
    // other programs, or the bytes Windows-1252 leaves undefined, which the database hands over as NUL)
    // gets a blank in its place, as the packet writer wrote it, and each such value is logged as a warning
    // of the current file naming the field and the row: its values of the fields of chavePrimaria (the
    // file's VarChavePrimaria) when it has them, else its row in the file. primeiraLinha is the file's row
    // count before the dataset's first row (a file written in parts). Fecha_arq and descarregarParte run it
    // on what they wrote when the writer says it replaced any character, so every generator's file passes
    // through it.
    void caracteresProibidos(TabelaMemoria &dataset, int primeiraLinha, const QString &chavePrimaria);
    // gerarArquivo once the file is wanted: the layout dataset, the query, the rows, Fecha_arq.
    void escreverArquivo(const ArquivoXML &arquivo, const ConsultaArquivo &consulta,
                         const RegistroDaLinha &porLinha, const FimDoArquivo &fim);
    // The same steps, CdsGeral filled by preencher (false: no rows to visit).
    void escreverArquivoCom(const ArquivoXML &arquivo, const std::function<bool()> &preencher,
                            const RegistroDaLinha &porLinha, const FimDoArquivo &fim);
    // The path on disk caminho names once any file there is deleted.
    QString apagarArquivo(const QString &caminho);
    void apagarListaAnterior();
    void ecoarSQL(const QString &texto);
    void encerrarPartes();
    void mostrarParcial();
    void mostrarTotal();

    ContextoGeracao &m_ctx;
    TDMAplic2017 &m_dados;
    QSqlDatabase m_banco;
    TabelaMemoria &m_hash;
    NotificadorGeracao &m_notificador;
    PoliticaGeracao m_politica;
    LimitadorEventos m_limitador;
    EstadoArquivo m_arquivo;
    LogGeracao m_log;
    QList<LinhaListaArquivos> m_lstArqs;
    int m_ilst = -1;
    BarraProgresso m_progParcial;
    BarraProgresso m_progTotal;
    TabelasReferencia m_referencias;
    VerificacaoChaves m_chaves;
    VerificacaoLei m_lei;
    NumerosAditivos m_aditivos;
    // The query of SQLPorPartes while parts of it remain, the size of its parts and the query row of
    // CdsGeral's first row.
    std::unique_ptr<ProvedorDados> m_partes;
    // The file of gravarEmPartes while it is being written.
    std::unique_ptr<GravacaoEmPartes> m_gravacao;
    int m_linhasDescarregadas = 0; // rows of that file already written
    // The last file's query rows, from CRIAR_ARQ until this file's query overwrites them (SQL) or they
    // are freed (liberarLinhasLivres: a file read in parts, rows handed over, the file closed).
    std::vector<TabelaMemoria::Linha> m_linhasLivres;
    void liberarLinhasLivres();
    int m_tamanhoParte = 0;
    int m_inicioParte = 0;
    // Within a run: the folders already cleared of abandoned temporaries, and the MD5 lists already
    // deleted (nothing writes either again before the run ends). Forgotten when a run starts.
    QSet<QString> m_pastasSemTemporarios;
    QSet<QString> m_listasApagadas;
};
