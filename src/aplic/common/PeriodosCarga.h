#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The period under which a register of the manual entries keeps a row says which load sends it: the month
// "00" is the planning load's, "99" the initial load's, "01" to "12" the monthly load of that month, all of
// the exercise of the database the row is in (each exercise has a database of its own). A load sends the row
// only when the court's file list of its kind holds the register's file (RegistroGeradores' TABELA, which a
// test holds this table against). The registers offer only the periods some load sends and refuse the
// others with these reasons; the loads warn about rows kept under a period of theirs that they do not send.

// The month a load kind keeps its rows under: "00" planning, "99" initial; empty for the other kinds (the
// monthly load's is the month chosen).
QString mesDaCarga(int tipoCarga);

// Every file of the table, in its order.
QStringList arquivosCadastrados();

// The kinds whose file list holds the file of a register ("RPPS_REL_AVALIACAO_INVEST.XML"), in kind order;
// empty for a file that no register of the table keeps.
QList<int> cargasDoArquivoCadastrado(const QString &arquivo);

// The months under which a register keeps rows of the file that some load sends, in the order the registers
// list them: "00" (planning), "99" (initial), then "01" to "12" (monthly).
QStringList mesesEnviados(const QString &arquivo);

// Why a row of the file kept under the month is sent by no load, in the user's words; empty when a load
// sends it.
QString motivoMesSemCarga(const QString &arquivo, const QString &mes);

// Why a row of the year is sent by none of the loads of the exercise's database; empty when the year is
// the exercise.
QString motivoAnoForaDoExercicio(const QString &ano, int exercicio);
