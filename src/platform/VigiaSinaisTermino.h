#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlError;

// SIGTERM, SIGINT and SIGHUP blocked in every thread of the process and taken by one thread of their own:
// the headless load acts on them here; the program with windows has them handed on to its event loop
// (SinalTermino, encaminharAoSinal). SIGHUP (a closed terminal, a dropped remote session) is taken as the
// other two are, with its own exit code; SIGQUIT keeps its default, the end at once.
//
// iniciar() runs first in main, before any other thread exists: it blocks the signals in the calling
// thread, so that every thread started later inherits the block, the database client library's included.
// That library installs handlers of its own for SIGTERM and SIGINT at its first attach, which shut its
// attachments down from another thread while the program goes on with them (a run ended with the engine's
// "connection shutdown", now and then a crash inside the library); blocked everywhere, they never run. One
// thread, started by iniciar and living to the end of the process, waits for the signals (sigwait) and
// does what the program's phase at that moment says:
//  - encerrarAoSinal (the phase iniciar starts): the process ends at once. Standard output is flushed, the
//    phase's message goes to standard error and the process leaves through _exit with codigoSaida(sinal),
//    without the exit handlers: the client library's waits for an attach still in progress and may hold
//    the engine's lock of the whole computer while it does.
//  - pedirParadaAoSinal: the request is recorded (paradaSolicitada) for the program to stop on its own; a
//    program that has not called concluir within the deadline is ended as above, with the phase's message.
//  - pedirParadaSemPrazo: the request is recorded and the program is never ended from here: for a phase whose
//    work writes to the database, which must roll back or finish and detach before the process ends.
//  - encaminharAoSinal: each signal is handed to a function, which passes it on to the program's event loop.
// Whatever the phase, the process is never ended while a database write is under way (GravacaoEmCurso): the
// end waits for the write to commit or roll back, so that the engine never stops in the middle of changing
// the database's pages (a database left that way fails its validation, gfix -v -full).
// That wait has a bound. A write waits without end for a record that another station holds (a server, or the
// engine in Classic mode) and has not committed; once a stop was asked, a write of a known attachment that
// is still under way a second after the stop (or after its own start, when later) has what its attachment
// runs cancelled (fb_cancel_operation): the statement fails with the engine's "operation was cancelled", the
// write's own code rolls its transaction back, and the stop goes on. Past the deadline of pedirParadaAoSinal
// it is cancelled at once. In every phase: the immediate one, one without a deadline (whose program then
// sees its write fail and stops) and the one that hands the signals on (whose event loop the write holds
// still). A write past its bound is not always waiting for a record: a long statement, or a roll-back that
// takes its time, holds the stop too, and the engine takes the cancel of a call it is running whatever the
// call. So the watcher tells the cases apart: a write counts as cancelled (gravacaoCancelada) only when the
// engine took the cancel and the write then failed by it (its code says so, gravacaoFalhou); and such a write
// waited for a record another station holds (canceladaAguardandoRegistro) only when, as it was cancelled,
// the engine's monitoring tables, read by the watcher on an attachment of its own, counted a record wait
// for the statement its attachment was running. A phase says its other message only then. A cancel that the
// write outlived (a roll-back, a commit, which do not stop for it) is taken back when the write ends, so
// that it does not fail the next statement.
// A process started from here inherits the block: the signal mask passes through fork and exec, and Qt keeps
// it for what QProcess starts (start and startDetached alike). A child that must stop at these signals calls
// desbloquearNoFilho between its fork and its exec: the .xls reader from QProcess::setChildProcessModifier,
// a sibling program through iniciarProgramaDesligado (ProgramaDesligado.h), as Qt's startDetached (6.4)
// runs no child modifier.
// A signal ignored when iniciar ran (SIGINT of a program started in the background) stays ignored.
namespace VigiaSinaisTermino
{

// Blocks the signals and starts the watcher with the immediate phase and this message. Once per process;
// false when the watcher could not start (the signals then keep what handled them).
bool iniciar(const QString &mensagem);

// From now on a signal ends the process at once with this message (none when empty); mensagemRegistroEmUso,
// when not empty, instead when a write under way had to be cancelled first while it waited for a record
// another station holds (canceladaAguardandoRegistro).
void encerrarAoSinal(const QString &mensagem, const QString &mensagemRegistroEmUso = {});
// From now on a signal asks the program to stop; past the deadline it ends the process with this message
// (mensagemRegistroEmUso, when not empty, when a write under way was cancelled while it waited for a record
// another station holds). The deadline runs from the signal, or from this call when the signal came before
// it.
void pedirParadaAoSinal(std::chrono::milliseconds prazo, const QString &mensagem,
                        const QString &mensagemRegistroEmUso = {});
// From now on a signal only asks the program to stop: the program ends on its own, however long that takes.
void pedirParadaSemPrazo();

// From now on each signal (not one ignored from the start) is handed to destino, in the watcher's thread,
// which must only pass it on; an empty function goes back to encerrarAoSinal with the message of the phase
// before.
void encaminharAoSinal(std::function<void(int sinal)> destino);

// The watcher runs (iniciar succeeded).
bool ativo();

// A signal was taken (not one ignored from the start).
bool paradaSolicitada();
// A write under way was cancelled because it held a stop past its bound: the engine took the cancel and the
// write failed by it, so nothing of it was kept.
bool gravacaoCancelada();
// The write cancelled (gravacaoCancelada) was waiting, as it was cancelled, for a record that another
// station holds.
bool canceladaAguardandoRegistro();
// What a write's code tells when a statement, a commit or the start of a transaction of the write failed on
// the connection: a failure by the engine's "operation was cancelled", of a write whose cancel the engine
// took, is the stop's (gravacaoCancelada). Any other failure is the write's own. Any thread.
void gravacaoFalhou(const QSqlDatabase &banco, const QSqlError &erro);
// The password of a connection just opened, which the connection does not keep (abrirBanco): the watcher
// attaches with it, to read the monitoring tables, when it cancels a write of that connection.
void lembrarConexao(const QSqlDatabase &banco, const QString &senha);
// The program is ending on its own: a request taken before this no longer ends the process (the program
// ends with codigoSaida), and a later signal ends it at once with this message. When a signal was taken
// before and mensagemDaParada is not empty, it is said here on standard error (after what the program
// printed, which it must have flushed), and a later signal ends the process without a word, so that the
// stop's message is said once and never replaced. Returns the signal taken before (0 when none).
int concluir(const QString &mensagem, const QString &mensagemDaParada = {});

// A database write under way for as long as the object lives (a transaction from its start to its commit or
// roll-back, a statement that commits on its own): a signal that would end the process waits for its end.
// Given the connection it writes on (an open Firebird one), what that attachment runs can be cancelled when
// the write holds a stop past its bound. Any thread; several may live at once. The write's code tells its
// failures (gravacaoFalhou) before the object goes.
class GravacaoEmCurso
{
  public:
    GravacaoEmCurso();
    explicit GravacaoEmCurso(const QSqlDatabase &banco);
    ~GravacaoEmCurso();
    GravacaoEmCurso(const GravacaoEmCurso &) = delete;
    GravacaoEmCurso &operator=(const GravacaoEmCurso &) = delete;

    struct Registro; // what the watcher keeps of a write it may cancel

  private:
    std::unique_ptr<Registro> m_registro; // none when it cannot be cancelled
};

// In a child process, between its fork and its exec: SIGTERM, SIGINT and SIGHUP unblocked, so that the
// program it runs stops at them. Only async-signal-safe calls: it may run in the child of a process with
// other threads.
void desbloquearNoFilho();

// The exit code of a program ended by the signal: 128 + its number, as a shell reports a program the
// signal killed (143 for SIGTERM, 130 for SIGINT, 129 for SIGHUP).
int codigoSaida(int sinal);

} // namespace VigiaSinaisTermino
