#pragma once

#include "CadeiaDados.h"
#include "TabelaMemoria.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <optional>

// Keys of section [VORN] of the suite INI that hold the database login, and their defaults: the suite's
// user and a password of four lower-case letters, which an installation with a server replaces in the INI
// (the embedded engine does not check the password). The password is never written to a log or shown.
inline const QString CHAVE_USUARIO_BD = QStringLiteral("USUARIO_BD");
inline const QString CHAVE_SENHA_BD = QStringLiteral("SENHA_BD");
inline const QString USUARIO_BD_PADRAO = QStringLiteral("JAXSFKD5");
inline const QString SENHA_BD_PADRAO = QStringLiteral("vorn");

// Client library when [VORN] DLL is blank.
inline const QString BIBLIOTECA_CLIENTE_PADRAO = QStringLiteral("libfbclient.so.2");

// How to reach an exercise database.
struct ConfiguracaoConexao {
    // The database as the client library takes it: a local .FDB path (embedded engine, no server) or
    // "host:path" / "host/port:path" (a server).
    QString banco;
    bool servidor = false;
    QString usuario = USUARIO_BD_PADRAO;
    QString senha = SENHA_BD_PADRAO;
    // The client library named by [VORN] DLL, or the platform's. Kept for the record only: Qt's QIBASE
    // driver is linked to libfbclient when it is built and cannot load another library at run time.
    QString bibliotecaCliente = BIBLIOTECA_CLIENTE_PADRAO;
};

// The settings of the suite INI for the exercise database: CaminhoDB("B") + "VORN" + Ano + ".FDB", a
// server when [VORN] Servidor is not blank, otherwise the local file found without regard to case.
// Throws ErroAplicacao when Ano is not a year.
ConfiguracaoConexao lerConfiguracaoConexao();
// The same login and library for another database (a location in the form CaminhoDB gives).
ConfiguracaoConexao configuracaoPara(const QString &banco);

// What a connection is for. The data module's connection writes (every run of both programs saves or
// logs), so a database the engine keeps read-only is refused at its attach; a private connection only reads
// (error translation, status checks) and opens such a database all the same.
enum class UsoConexao { Gravacao, Leitura };

// Opens db with the settings (connect options, login, dialect 3). Throws ErroAplicacao when a local
// database file does not exist, and for Gravacao when the database is in the engine's read-only mode (db
// closed again); ErroBanco when the engine refuses the connection.
void abrirBanco(QSqlDatabase &db, const ConfiguracaoConexao &c, UsoConexao uso = UsoConexao::Gravacao);

// A connection of its own, closed and removed when the object goes away (error translation, status
// checks). banco() is not open when opening failed; erro() then tells why.
class ConexaoPrivada
{
  public:
    ConexaoPrivada() = default;
    explicit ConexaoPrivada(const ConfiguracaoConexao &c);
    ~ConexaoPrivada();
    ConexaoPrivada(ConexaoPrivada &&outra) noexcept;
    ConexaoPrivada &operator=(ConexaoPrivada &&outra) noexcept;
    ConexaoPrivada(const ConexaoPrivada &) = delete;
    ConexaoPrivada &operator=(const ConexaoPrivada &) = delete;

    QSqlDatabase banco() const;
    bool aberta() const { return banco().isOpen(); }
    const QString &erro() const { return m_erro; }

  private:
    void liberar();
    QString m_nome;
    QString m_erro;
};

// A private connection with the settings of Conexao to the exercise database, or to another database.
// Failures (no INI, bad Ano, database refused) give a connection that is not open.
ConexaoPrivada abrirConexaoPrivada();
ConexaoPrivada abrirConexaoPrivada(const QString &banco);

// Closes and reopens the data module's connection (after a connection failure); nothing without DM.
void reconectarConexaoCompartilhada();

// Whether the database CaminhoDB(Tipo with its first "D" turned into "B") + Caminho opens with the
// settings of Conexao; any failure gives false.
bool StatusConexao(const QString &Caminho, const QString &Tipo);

// The data module: the one live connection to the exercise database and everything the rest of the
// system reads and writes through it.
//
// The connection goes through Qt's QIBASE driver, which on this platform links the Firebird client
// itself; [VORN] DLL is resolved and recorded but cannot change the library. Of the connection
// settings of the INI file the driver honours the login, the character set of the texts (it always attaches
// with UTF8, and the server converts the WIN1252 columns both ways) and dialect 3 (fixed in the driver). It
// has no way to choose a transaction's isolation: QSqlDatabase::transaction() starts Firebird's default, a
// snapshot transaction that waits on locks, so a row another user changed after the save began is
// reported as an update conflict and the save rolls back. Outside a transaction the driver runs each
// statement in a transaction of its own and commits it at once.
// What a repair of the database that the program's start-up makes came to.
struct AjusteBanco {
    enum class Fim {
        Feito,       // made
        NaoGravado,  // the database refused the rows (erro): nothing of them was saved
        Interrompido // stopped on request: the write under way rolled back, the rest not begun
    };
    Fim fim = Fim::Feito;
    QSqlError erro; // NaoGravado: the database's first refusal
    // TCEMT_DOCDiversos.TIPO holds its 50 characters once the adjustments are over, widened by them or
    // before (ajustarBancoNaAbertura; false when the widening did not run or failed).
    bool tipoAlargado = false;
};

class TDM : public QObject
{
    Q_OBJECT

  public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    static inline const QString NOME_CONEXAO = QStringLiteral("FBConnection");

    // ---- connection (Conexao) --------------------------------------------------------------------
    // Connects when not connected: checks the driver, reads the suite INI (or the fixed settings), opens.
    // Throws ErroAplicacao (bad INI, missing local database) or ErroBanco (refused by the engine).
    void conectar();
    void desconectar();
    bool conectado() const;
    // Closes and reopens the connection; emits antesDeReconectar() first so that forms close what they
    // hold, and reconectado() once open again. Pending transactions are lost.
    void reconectar();
    // The connection, connecting first when needed.
    QSqlDatabase Conexao();
    // The connection as it is (maybe closed), without connecting.
    QSqlDatabase conexaoAtual() const;
    // Uses these settings instead of the suite INI (headless runs, tests); nullopt goes back to the INI.
    void definirConfiguracao(std::optional<ConfiguracaoConexao> c);
    // The client library resolved at the last connect.
    const QString &bibliotecaCliente() const { return m_bibliotecaCliente; }
    // Grows at every connect: a scratch query made on an older connection is made again.
    int geracaoConexao() const { return m_geracao; }

    // ---- the transaction (TD) ----------------------------------------------------------------------
    // Every StartTransaction/Commit/Rollback of the system on Conexao goes through these.
    bool emTransacao() const { return m_emTransacao; }
    bool iniciarTransacao();   // false when one is already open or the database refused
    bool confirmarTransacao(); // commit
    bool desfazerTransacao();  // rollback
    QSqlError ultimoErroTransacao() const { return m_erroTransacao; }

    // ---- chains ------------------------------------------------------------------------------------
    CadeiaDados CdsCliente;                          // SELECT * FROM CADCLI, read only
    CadeiaDados CdsLogo;                             // SELECT * FROM LOGO, read only
    CadeiaDados CdsAux, CdsAux2, CdsAux3, cdsAnoLdo; // scratch: callers set command text and values
    CadeiaDados CdsRecTAB;                           // RECTAB, for VerificaNivelCODRE
    // Any chain of the module by name (created at its first use). Throws ErroAplicacao for an unknown name.
    CadeiaDados &cadeia(const QString &nome);

    // ---- scratch queries ---------------------------------------------------------------------------
    // Each is made on the open connection (connecting first) and made again after a reconnect; amounts
    // come back exact (QSql::HighPrecision). Prepare a statement again after a commit or rollback: the
    // driver ties a prepared statement to the transaction it was prepared in.
    QSqlQuery &SQLAux();
    QSqlQuery &QryAux();
    QSqlQuery &QrAtualiza();

    // ---- in-memory and file datasets ---------------------------------------------------------------
    TabelaMemoria CdsLog;        // the generation log
    TabelaMemoria CdsHash;       // the MD5 list of a generation
    TabelaMemoria Cabecalho;     // report header of Retorna_Entidade
    TabelaMemoria CdsVersao;     // VERSAO.XML of the reference folder
    TabelaMemoria CdsVer;        // a court reference table (the revenue specification)
    TabelaMemoria CDSXML;        // a court reference table for pick lists
    TabelaMemoria CdsAssinatura; // report signatories

    static QList<DefCampo> camposLog();
    static QList<DefCampo> camposHash();
    static QList<DefCampo> camposCabecalho();
    static QList<DefCampo> camposVersao();
    static QList<DefCampo> camposAssinatura();
    void recriarLog();  // CdsLog with its fields, empty
    void recriarHash(); // CdsHash with its field HASH, empty

    // ---- validators --------------------------------------------------------------------------------
    bool CheckCPF(const QString &cpf) const;
    bool CheckCNPJ(const QString &cnpj) const;

    // Developer mode: the program was started with "design" as its first argument (set by the main window).
    bool AbreDesenv = false;

    // ---- services ----------------------------------------------------------------------------------
    // Fills Cabecalho with the one header row of the annex reports for the entity.
    void Retorna_Entidade(int Entidade);
    // Start-up repair of the level codes N1..N8 of RECTAB from the court's revenue specification, then its
    // fixed corrections, all in one transaction. ESPECIFICACAO_RECEITA.xml is read, when some code lacks its
    // levels, in pastaReferencia: the folder a headless run's checks found (and accepted); without it, in the
    // folder as PARAM_TCEMT_PCASP.XML stores it (the program's start-up, which has just read and corrected
    // that file). Throws AvisoAplicacao, naming the file and what to do, when the parameter file or
    // ESPECIFICACAO_RECEITA.xml is missing or cannot be read (an empty folder included: nothing is read from
    // the current folder), and ErroBanco on a database error. NaoGravado when the level columns could not be
    // saved (rolled back; the fixed corrections still ran). interromper is asked before each row saved and
    // before the commit: once it answers true (also when a row failed meanwhile: a write cancelled by the
    // stop) the whole repair rolls back and the result is Interrompido; RECTAB is as it was or whole.
    AjusteBanco VerificaNivelCODRE(const std::function<bool()> &interromper = {},
                                   const std::optional<QString> &pastaReferencia = std::nullopt);

  signals:
    void antesDeReconectar();
    void reconectado();

  private:
    struct ConsultaAuxiliar {
        std::unique_ptr<QSqlQuery> consulta;
        int geracao = -1;
    };
    QSqlQuery &consultaAuxiliar(ConsultaAuxiliar &c);

    std::optional<ConfiguracaoConexao> m_configuracaoFixa;
    QString m_bibliotecaCliente;
    int m_geracao = 0;
    bool m_emTransacao = false;
    QSqlError m_erroTransacao;
    ConsultaAuxiliar m_sqlAux, m_qryAux, m_qrAtualiza;
    QHash<QString, std::shared_ptr<CadeiaDados>> m_cadeias;
};

// The data module, created first at start-up (nullptr before and after).
extern TDM *DM;
// Error count of the last save (CadeiaDados::salvar).
extern int Erros;
