#pragma once

#include <QSqlDatabase>
#include <QString>

// Apoio dos testes de banco: cada caso copia o banco modelo (montado de db/ pelo teste banco_modelo do
// ctest, com os dados de demonstração) para uma pasta sua e trabalha sobre a cópia, em modo embutido.

// Caminho do banco modelo desta árvore de build.
QString caminhoBancoModelo();

// Copia o banco modelo para pasta/nome (substituindo um arquivo de mesmo nome) e devolve o caminho da cópia.
// Sem o modelo, ou se a cópia falhar, registra a falha do teste com o motivo e devolve texto vazio; o
// chamador termina o caso com QVERIFY(!arquivo.isEmpty()).
QString copiarBancoModelo(const QString &pasta, const QString &nome = QStringLiteral("VORN2017.FDB"));

// Põe o banco no modo somente leitura do motor (gfix -mode read_only, do pacote firebird3.0-utils, em modo
// embutido), como um administrador deixa um exercício encerrado: o arquivo continua gravável e o banco abre
// como qualquer outro, mas o motor recusa toda gravação. Sem o gfix, ou se ele falhar, registra a falha do
// teste com o motivo e devolve false.
bool colocarEmModoSomenteLeitura(const QString &arquivo);

// Desliga o banco como um administrador (gfix -shut <modo> -force 0, em modo embutido; modo "full", "single"
// ou "multi"): o motor passa a recusar a conexão de todos ("full") ou de todos menos o dono do banco e o
// SYSDBA ("single", "multi"), até o gfix -online. Sem o gfix, ou se ele falhar, registra a falha do teste
// com o motivo e devolve false.
bool desligarBanco(const QString &arquivo, const QString &modo);

// Sets the engine's page cache of the database to this many pages (gfix -buffers, embedded). A small cache
// makes the engine write the pages a long write changes as it goes, instead of at its commit: a fault that
// leaves a write half done then shows on disk. Without gfix, or when it fails, records the test's failure and
// returns false.
bool definirCacheDoBanco(const QString &arquivo, int paginas);

// Adds `quantos` revenue codes ("Z0000000"...) whose level codes are empty and whose origin is a code of the
// revenue specification (1112.02), so that the start-up's adjustments save that many rows and take seconds
// doing it; sets a small page cache (definirCacheDoBanco, 50 pages), so that the save writes its pages as it
// goes. False, with the test's failure recorded, when the database refuses.
bool acrescentarReceitasSemNiveis(const QString &arquivo, int quantos);
// How many revenue codes of the database still have no level codes; -1 when it cannot be read.
int receitasSemNiveis(const QString &arquivo);

// Validates the database page by page (gfix -v -full, embedded) and returns what gfix reported: empty when
// the database is sound (gfix says nothing), the summary of errors and warnings when it is not. Without gfix,
// or when it fails, records the test's failure and returns the reason.
QString validarBanco(const QString &arquivo);

// The engine's validation of a database that a cancelled write touched: gfix -v -full (as validarBanco), with
// the record-level warnings it reports told apart by the online validation (fbsvcmgr action_validate), which
// names them. A lock wait that is cancelled (fb_cancel_operation) leaves the copy of the old record that the
// engine stored before it began to wait, which nothing points to: an "orphan back version", a warning that
// takes a few bytes and nothing else (Firebird 3.0.11 leaves it whether the wait is cancelled or the
// connection aborted; a lock time-out does not, but the driver cannot ask for one). Returns what was
// reported besides those (empty when nothing else: the database is sound) and sets orfas to their count.
QString validarBancoSalvoVersoesOrfas(const QString &arquivo, int &orfas);

// Makes this process's embedded engine, and that of the programs it starts, run in Classic mode (as two
// stations sharing one database file without a server): a copy of the engine's folder with a firebird.conf
// of its own under pasta, named by FIREBIRD, and a lock folder of its own (FIREBIRD_LOCK). Before this
// process first uses the engine. False, with the test's failure recorded, when the copy fails.
bool usarMotorClassico(const QString &pasta);

// Another station's uncommitted change: opens the connection named conexao on the file (embedded),
// starts a transaction and runs comando in it, leaving it open (roll it back with QSqlDatabase::database(
// conexao).rollback(), then fecharConexao). False, with the test's failure recorded, when it fails.
bool segurarRegistros(const QString &arquivo, const QString &conexao, const QString &comando);
// Statements run on the database (embedded), each committing on its own, before a program under test opens
// it; false, with the test's failure recorded, at the first one refused.
bool executarNoBanco(const QString &arquivo, const QStringList &comandos);
// The body of a trigger ("AS DECLARE ... BEGIN ... END") that keeps its statement running for `ms`
// milliseconds by the clock, never waiting for a lock (a write that lasts past the bound of a stop without
// another station in it), when `condicao` (a PSQL condition; empty: always) holds, after the PSQL statements
// of `antes`. The engine stops it at a cancel, as any statement.
QString corpoGatilhoDemorado(int ms, const QString &condicao = {}, const QString &antes = {});
// The triggers that make the start-up's repair of RECTAB outlast the bound of a stop without another station
// in it: each row saved in ten seconds (gatilhosGravacaoLongaRECTAB), or each row in 0.3 s, below the bound,
// and the roll-back of the transaction that saved them in five seconds (gatilhosDesfazerLongoRECTAB).
QStringList gatilhosGravacaoLongaRECTAB();
QStringList gatilhosDesfazerLongoRECTAB();
// How many statements of other connections run now (or wait for a lock) with trecho in their text, read by
// the open connection named conexao from the engine's monitoring tables; -1 when they cannot be read.
int instrucoesEmExecucao(const QString &conexao, const QString &trecho);
// Of those, how many have waited for a record that another transaction holds (the engine counts the wait
// before it begins, MON$RECORD_WAITS). A statement can run a while before it gets to the record it waits for
// (in Classic mode it may first wait for a page that the other station's process keeps): a test of a stop
// during that wait asks this, not instrucoesEmExecucao.
int instrucoesAguardandoRegistro(const QString &conexao, const QString &trecho);

// Abre o arquivo em modo embutido (driver QIBASE, usuário SYSDBA, conjunto de caracteres WIN1252) numa
// conexão com o nome dado. Devolve a conexão mesmo quando a abertura falha: o chamador confere isOpen() e
// lastError().
QSqlDatabase abrirBancoEmbutido(const QString &arquivo, const QString &nomeConexao);

// Fecha e remove a conexão; chamar depois que as consultas sobre ela saíram de escopo.
void fecharConexao(const QString &nomeConexao);

// O motor embutido grava suas travas em /tmp/firebird; um usuário que não pode escrever lá recebe uma pasta
// própria (FIREBIRD_LOCK). Chamado antes de qualquer uso do motor neste processo.
void prepararTravasFirebird();
