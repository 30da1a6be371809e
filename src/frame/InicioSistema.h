#pragma once

#include "BaseDados.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The exercise year, CADCLI.MEXER as read when the main window is first shown; empty before that.
extern QString AnoAtu;
// AnoAtu as a number; raises ErroConversao when it is not one (before start-up read it, say).
int anoExercicio();

// The start-up's adjustments of the exercise database (FazAjuste): the level codes of the revenue table
// RECTAB that are still empty are filled from the court's revenue specification (the revenue files group the
// collected revenue by them: a code without its levels leaves its rows out), with the fixed corrections of
// VerificaNivelCODRE, and TCEMT_DOCDiversos.TIPO is widened to 50 (a statement that changes nothing once it
// is; its failure does not stop the start-up, and tipoAlargado tells whether the column is that wide).
// Whatever reads the database as the program does after its start-up runs this first, once connected and once
// every check that can refuse its work has passed: the program's start-up, remessa-lote, bench_carga and the
// test programs that run a load, so that one database gives the same packets whichever of them opened it
// first. The revenue specification is read in pastaReferencia, the reference folder of a headless run found
// once by its checks, or without it in the folder PARAM_TCEMT_PCASP.XML stores (the program's start-up, which
// has just found and corrected that file). Throws what VerificaNivelCODRE throws (PARAM_TCEMT_PCASP.XML or
// the revenue specification missing or unreadable, a database error). NaoGravado when the level codes read
// could not be saved (nothing of them was). A stop asked from outside (VigiaSinaisTermino::paradaSolicitada:
// a termination signal) is looked at before each row saved and before the repair's commit: the repair rolls
// back whole, nothing further is written and the result is Interrompido, so that the process can detach and
// end in order. A stop that comes after that commit leaves the repair made (Feito; the caller looks at the
// stop itself).
AjusteBanco ajustarBancoNaAbertura(TDM &dm, const std::optional<QString> &pastaReferencia = std::nullopt);
// The same, with the stop asked of interromper instead.
AjusteBanco ajustarBancoNaAbertura(TDM &dm, const std::function<bool()> &interromper,
                                   const std::optional<QString> &pastaReferencia = std::nullopt);

// Developer mode (TDM::AbreDesenv): the second word of the command line (the first after the program) is
// exactly "design", in that case.
bool modoDesenvolvedor(const QStringList &argumentos);

// What the start-up needs of the main window. The window implements it; the tests record it.
class JanelaInicio
{
  public:
    virtual ~JanelaInicio() = default;

    virtual void definirTitulo(const QString &titulo) = 0;
    // Status-bar panes: the exercise ("Ex: 2017") and the client's name.
    virtual void definirExercicio(const QString &texto) = 0;
    virtual void definirNomeCliente(const QString &texto) = 0;
    // Closes every group of the group bar.
    virtual void fecharGrupos() = 0;
    // Closes the main window, which ends the program once the start-up has returned; the start-up goes
    // on with its next step after asking.
    virtual void fecharJanelaPrincipal() = 0;
    // The general configuration screen, modal, freed when it closes.
    virtual void abrirConfiguracaoGeral() = 0;
};

// The checks the program makes when its main window is first shown (FormShow): it connects to the exercise
// database, reads the exercise, sets the caption, finds the reference folder and refuses to go on unless
// the auxiliary-files installer PRELUDA8, the reference tables and the database structure are recent
// enough; then it applies two small database adjustments (FazAjuste).
//
// A failed version gate shows its message and closes the main window, but the later gates and FazAjuste
// still run in the same start-up; only a missing or unreadable VERSAO.XML stops it at once (after offering
// the general configuration screen) and tells the program to end. An exception outside the gates (the
// CADCLI read after a failed connection, a damaged parameter file, FazAjuste's reading of the court's
// revenue table) leaves FormShow: the caller passes it to the program-wide handler and the remaining steps
// are skipped.
class InicioSistema
{
  public:
    // Minimum version of PRELUDA8 and of the reference tables (the four version numbers written one after
    // the other), and of the database structure (the last structure script applied).
    static constexpr int VERSAO_MINIMA_PRELUDA = 800192;
    static constexpr int VERSAO_MINIMA_TOLVEX = 10681;

    InicioSistema(TDM &dm, JanelaInicio &janela);

    void FormShow();
    // ajustarBancoNaAbertura on the start-up's database; a failed save of the level codes is not told here.
    void FazAjuste();

    // The reference folder found by the last FormShow (empty when none).
    const QString &pastaReferencia() const { return m_pastaReferencia; }
    // The executable whose date the caption shows; by default the running program.
    void definirExecutavel(const QString &arquivo) { m_executavel = arquivo; }

    // The caption for an executable changed at that moment (an invalid moment when its date cannot be read).
    static QString tituloJanela(const QDateTime &atualizacao, const QString &versao);

  private:
    bool portoesDeVersao(); // false when FormShow must end at once
    void verificarTolvex();
    void perguntarConfiguracao(const QString &inicio);

    TDM &m_dm;
    JanelaInicio &m_janela;
    QString m_pastaReferencia;
    QString m_executavel;
};
