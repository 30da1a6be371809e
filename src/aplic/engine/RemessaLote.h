#pragma once

#include "Notificador.h"
#include "UdmArqs.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

class TDM;
struct AjusteBanco;
class TDMAplic2017;
class RegistroGeradores;

// The command line of the headless load (remessa-lote):
//   --carga N            load kind: 0 planning, 1 initial, 2 monthly, 8 immediate delivery
//   --entidade E         entity number (0: every entity)
//   --mes MM             month of the monthly load
//   --data DD/MM/YYYY    sending date of the immediate-delivery load
//   --ano YYYY           exercise year (default: the suite INI's)
//   --saida PASTA        output folder; the files go directly into it
//   --arquivos A,B,...   file names without ".XML" (default: every file of the kind)
struct ArgumentosRemessaLote {
    ParametrosLote parametros;
    bool ajuda = false;
    QString erro; // not empty when the command line is refused
};

// Reads the arguments (without the program's name). anoPadrao is the exercise year when --ano is absent.
ArgumentosRemessaLote lerArgumentosRemessaLote(const QStringList &argumentos, const QString &anoPadrao);
// The usage text.
QString usoRemessaLote();

// Throws ErroAplicacao, naming what is wrong, when the entity (other than 0) is not registered in
// TABEMPRESA or the year is not the exercise of the open database (CADCLI.MEXER): the headless run
// honours neither, and a load under another year's label would be wrong.
void verificarEntidadeEAno(const ParametrosCarga &parametros, TDM &dm);
// What executarRemessaLote returns when the run stopped on request before its end.
constexpr int REMESSA_LOTE_INTERROMPIDA = 3;
// What ajustarBancoAntesDaCarga returns when a stop from outside interrupted the adjustments.
constexpr int REMESSA_LOTE_AJUSTES_INTERROMPIDOS = 4;

// The adjustments the program's start-up makes to the database (ajustarBancoNaAbertura), which the load
// reads: without them the revenue codes whose levels are still empty would leave their rows out of the
// revenue files. For a headless load, once every check of the run has passed, with the reference folder
// those checks found (the folder the load reads). 0 when they were made; 1 when they could not be made, with
// the reason and what to do on `erro` (the load is not to run); REMESSA_LOTE_AJUSTES_INTERROMPIDOS when a
// stop asked from outside (VigiaSinaisTermino::paradaSolicitada) interrupted them: the write under way was
// rolled back and nothing further written, and the caller says why it ends. What they came to goes to
// `feito` when given (whether TCEMT_DOCDiversos.TIPO is as wide as the start-up makes it, for one).
int ajustarBancoAntesDaCarga(TDM &dm, QTextStream &erro, const QString &pastaReferencia,
                             AjusteBanco *feito = nullptr);

// Runs the load of the parameters on the data module's database (TdmArqs) and writes to `saida` the files
// written, the MD5 list and the log. Every check that can refuse the run comes first, before anything is
// written to the database or the disk: an entity that is not registered, a year that is not the database's
// exercise, the kind and files asked for, the reference folder, the output folder (verificarEntidadeEAno,
// TdmArqs::verificar). The reference folder is found once, by those checks: once the run is accepted the
// parameter file beside the program is made to name it as the program's start-up does (TdmArqs::arrumar),
// and the adjustments and the load read it. Then antesDaCarga, when given, with that folder: what must be
// done once the run is accepted and before its first file (the database adjustments); a code other than 0
// ends the run there and is returned as it is (antesDaCarga said why). Returns 0 when the load ran (whatever
// its log holds), 1 when it could not run (the message is written too). pararSolicitado, when given, is asked
// as the run goes: once it answers true the run ends the file it is writing and stops; the files written
// until then are listed, no MD5 list is written and the answer is REMESSA_LOTE_INTERROMPIDA (the caller says
// why it stopped).
int executarRemessaLote(const ParametrosLote &parametros, TDM &dm, TDMAplic2017 &dados,
                        RegistroGeradores &registro, QTextStream &saida,
                        const std::function<bool()> &pararSolicitado = {},
                        const std::function<int(const QString &pastaReferencia)> &antesDaCarga = {});
