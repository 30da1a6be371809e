#pragma once

#include "ParametrosCarga.h"

#include <QHash>
#include <QSet>
#include <QString>

// The state of the file being generated, the engine's (MotorGeracao::arquivoAtual): its name and folder,
// the fields of its primary key and its error state. The file loop names the file and CRIAR_ARQ sets its
// folder and clears the rest; the log, the checks and the generators read and set it through the engine.
struct EstadoArquivo {
    QString Pasta;            // load folder name, ending in "\" (CRIAR_ARQ)
    QString ArqXML;           // the file being generated ("EMPENHO.XML")
    QString VarChavePrimaria; // primary-key fields of the current file, separated by ";"
    QString TipoERRO;         // status of the last log entry: "ERRO", "ADVERTENCIA" or empty
    bool ComErros = false;    // the current file has an error entry
    bool Advertencia = false; // the next log entry is a warning
    int QtdErros = 0;         // error entries stored for the current file

    // The names in the load folder, read once per file by the look-ups of the documents that lie beside
    // the packets (CodigosAplic::existePDF) instead of once per row; CRIAR_ARQ forgets them.
    struct NomesPasta {
        bool lidos = false;
        QString pasta;                    // the folder as asked (pastaCarga())
        QString real;                     // and as found on disk
        QSet<QString> nomes;              // every entry, as on disk
        QHash<QString, QString> semCaixa; // case-folded name: the first of its spellings in sort order
    };
    mutable NomesPasta NomesPastaCarga;

    // The run's output folder + Pasta: the folder the current file goes to.
    QString pastaCarga(const ParametrosCarga &parametros) const { return parametros.pastaSaida() + Pasta; }
};
