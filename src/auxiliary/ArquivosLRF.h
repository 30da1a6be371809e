#pragma once

#include "Bimestre.h"
#include "Decimal.h"
#include "TabelaMemoria.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The text files of the citizens' fiscal-responsibility portal (LRF Cidadão): for one bimester of the
// exercise, the budgeted and realised revenue, the revenue deductions, the expenditure by economic
// classification and by function and subfunction, and the health expenditure, one semicolon-separated
// line per row of each file's query. Text in Windows-1252, lines ended by CR LF, every field followed by
// ";", amounts with two decimals and the program's decimal comma.

// A query built from fixed text and the values bound to its "?", in the order they appear.
struct ConsultaLRF {
    QString sql;
    QVariantList parametros;

    ConsultaLRF &operator+=(const QString &texto)
    {
        sql += texto;
        return *this;
    }
    ConsultaLRF &operator+=(const ConsultaLRF &outra)
    {
        sql += outra.sql;
        parametros += outra.parametros;
        return *this;
    }
};

// The entity filter on a column ("F.EMPRESA"): " and (" + one condition per entity joined by " or " +
// ")", each entity a bound value; no entity gives an empty filter (the files then cover every entity).
ConsultaLRF Retorna_Filtro(const QString &coluna, const QList<int> &entidades);

// A stored revenue code as the portal reads it: characters 1, 2, 3 and 4, then 6-7 and 9-10, joined by
// "." ("1112.02.00..." gives "1.1.1.2.02.00").
QString codigoReceitaLRF(const QString &codre);
// An amount with two decimals and the decimal comma, "-" first when negative.
QString valorLRF(const Decimal &valor);
// Every field followed by ";".
QString linhaLRF(const QStringList &campos);

// What one run needs: the bimester's period and the ticked entities.
struct ParametrosLRF {
    PeriodoBimestre periodo;
    QList<int> entidades;
};

// One of the portal's files. A file without a query writes nothing (the portal takes it from elsewhere).
struct ArquivoLRF {
    QString nome; // as the form's box shows it, and as the file is named
    std::function<ConsultaLRF(const ParametrosLRF &)> consulta;
    std::function<QStringList(const TabelaMemoria &, int linha)> campos;
    bool semConteudo() const { return !consulta; }
};
// The thirteen files in the order they are generated.
const QList<ArquivoLRF> &arquivosLRF();
const ArquivoLRF *arquivoLRF(const QString &nome); // nullptr for an unknown name (any letter case)

// The sink of a run's progress and messages (the form's bars and memo; tests record them).
struct AcompanhamentoLRF {
    std::function<void(const QString &)> mensagem;                       // a line of the message memo
    std::function<void(const QString &arquivo, const ConsultaLRF &c)> sql; // the query memo
    std::function<void(int)> totalLinhas;                                // per-file bar: maximum
    std::function<void(int)> linhaAtual;                                 // per-file bar: position
    std::function<void()> arquivoConcluido;                              // overall bar: one step
    // Asked before each file (the form lets its window's events run here): true stops the run there.
    std::function<bool()> parar;
};

struct ResultadoLRF {
    int QtdReg = 0;            // files written
    int QtdErro = 0;           // chosen files that failed: not created, each with its reason
    QStringList naoProduzidos; // chosen files without contents, which this system never writes
    bool cancelado = false;    // stopped before its last file (AcompanhamentoLRF::parar)
};

// Writes the chosen files (names of arquivosLRF(), any letter case) into the folder, in the order of
// arquivosLRF(). Each file is built in memory and replaces the old one whole; a query the database
// refuses, like a file that cannot be written, is reported for its file with its reason, counted as not
// created, and the run goes on with the next. A chosen file without contents is no failure: it is not
// written, not counted, and one information line before the summary names every such file of the run.
// Ends with the summary lines in the memo. Asked to stop (AcompanhamentoLRF::parar, before each file), the
// run ends there: the files written stay (each whole), the later ones are not written, and the summary
// says "Geração Cancelada!" instead of ".: Finalizei :.".
ResultadoLRF gerarArquivosLRF(const QSqlDatabase &banco, const QString &pasta, const QStringList &marcados,
                              const ParametrosLRF &p, const AcompanhamentoLRF &a = {});
