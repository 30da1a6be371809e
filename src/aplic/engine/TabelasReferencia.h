#pragma once

#include "ContextoGeracao.h"
#include "IndiceChaves.h"
#include "TabelaMemoria.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

// The court's reference tables of the reference folder (PathAplic), each read from disk once per run and
// kept: a run asks for the same table over and over (every generator of a group, sometimes every row).
// Names compare without regard to letter case, so "banco" and "BANCO" are one table, and the file is
// found whatever the case of its name on disk ("banco.xml" or "BANCO.XML").
class TabelasReferencia
{
  public:
    explicit TabelasReferencia(const ContextoGeracao &ctx) : m_ctx(ctx) {}

    // The table nome + ".xml" of the folder PathAplic into `tabela` (its filter and rows replaced). Throws
    // ErroAplicacao when the reference folder or the file is missing, or the file cannot be read.
    void ArqAplic(const QString &nome, TabelaMemoria &tabela);
    // The kept copy of the table, loaded when needed (same failures as ArqAplic).
    const TabelaMemoria &tabela(const QString &nome);
    // Whether the table has a row with these values in these columns (an index built once per table and
    // set of columns).
    bool contem(const QString &nome, const QStringList &campos, const QStringList &valores);

    // Throws ErroAplicacao, saying where to set it, when the reference folder is empty or not a folder.
    static void verificarPasta(const QString &pasta);
    // verificarPasta before a run writes anything: the folder must also hold the court's tables, which the
    // installer leaves with VERSAO.XML, the file the program's start-up reads first and refuses the folder
    // without. A folder that does not (the program's own folder, named as "." in the parameter file) would
    // let the run write files and stop at its first table.
    static void verificarPastaDaCarga(const QString &pasta);

    // Forgets every table (start of a run).
    void limpar() { m_cache.clear(); }
    // Files read from disk since the start (tests).
    int leituras() const { return m_leituras; }

  private:
    struct Entrada {
        std::shared_ptr<TabelaMemoria> tabela;
        QHash<QString, std::shared_ptr<IndiceChaves>> indices;
    };
    Entrada &entrada(const QString &nome);

    const ContextoGeracao &m_ctx;
    QHash<QString, Entrada> m_cache;
    int m_leituras = 0;
};
