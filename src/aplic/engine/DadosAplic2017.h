#pragma once

#include "TabelaMemoria.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>

// The court's layout of one APLIC file: the dataset name the generators use, the file it writes and its
// columns in the court's order (texts with a width, 20 when the layout declares none, or integers).
struct LayoutArquivo {
    QString dataset;
    QString arquivo;
    QList<DefCampo> campos;
};

// Column helpers for the layouts declared beside each generator.
inline DefCampo campoTexto(const QString &nome, int largura = 20) { return DefCampo::texto(nome, largura); }
inline DefCampo campoInteiro(const QString &nome) { return DefCampo::inteiro(nome); }

// The record-layout module: one table per APLIC file plus the work tables the generators read through.
// The list of layouts is fixed here; each generator group declares the columns of its own files with
// definirCampos when the module is set up, so a layout whose generator is not built yet has no columns.
class TDMAplic2017
{
public:
    TDMAplic2017();
    TDMAplic2017(const TDMAplic2017 &) = delete;
    TDMAplic2017 &operator=(const TDMAplic2017 &) = delete;

    // Every layout, in the module's order.
    const QList<LayoutArquivo> &layouts() const { return m_layouts; }
    // By dataset name or by file name (with or without ".XML"), without regard to case; nullptr if none.
    const LayoutArquivo *layout(const QString &nome) const;
    // Declares the columns of a registered layout (throws ErroAplicacao for an unknown name).
    void definirCampos(const QString &dataset, QList<DefCampo> campos);

    // The module's table of a layout, as the last generation left it.
    TabelaMemoria &tabela(const QString &dataset);
    // Closes the table, creates it afresh from the layout's columns and empties it: rows of an earlier
    // run are gone and the columns are exactly the layout's. The memory of the rows dropped serves the
    // file's new rows (TabelaMemoria::recomecar).
    TabelaMemoria &recriar(const QString &dataset);

    // Work tables.
    TabelaMemoria CdsGeral;   // the current generator's query
    TabelaMemoria CdsTemp;    // a generator's second query
    TabelaMemoria CdsVer;     // one court reference table at a time
    TabelaMemoria CdsVer2;    // the parent file of a foreign-key check
    TabelaMemoria CdsVer3;    // another reference table, kept apart from CdsVer
    TabelaMemoria CdsXMLProg; // programs of the multi-year plan, always filtered on LDO = 'S'
    TabelaMemoria CdsXmlAcao; // actions of the multi-year plan with their yearly amounts and goals
    // Tables that nothing fills; part of the module all the same.
    TabelaMemoria cdsItens;
    TabelaMemoria Participacao_Proc_Licit_Item_TEMP;
    TabelaMemoria CdsVersao;

    static QList<DefCampo> camposXMLProg();
    static QList<DefCampo> camposXmlAcao();
    // Re-applies the permanent filter of CdsXMLProg after its rows are replaced.
    void filtrarXMLProg();

private:
    int indice(const QString &nome) const;

    QList<LayoutArquivo> m_layouts;
    QHash<QString, int> m_porNome; // upper-case dataset name and file name → layout
    std::map<int, TabelaMemoria> m_tabelas;
};
