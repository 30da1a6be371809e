#pragma once

#include <QString>
#include <QVariantList>

// An observer of the SELECTs the generators run, for the load benchmark, which replays them as plain fetches:
// those of the data provider, the trial balance's sum of the journal, the look-ups run for many rows (the
// expenditure group's prepared look-ups, the law look-up) and the single ones (consultaAvulsa, the
// generators' look-ups of a value or a row). None is installed unless a program installs one: each of those
// pays one pointer test per statement. Each statement is handed over with its bound values before it runs;
// the generation engine adds a mark with the name of each file it starts, and one when the files are over.
class GravadorConsultas
{
  public:
    virtual ~GravadorConsultas() = default;
    virtual void consulta(const QString &sql, const QVariantList &parametros) = 0;
    virtual void arquivo(const QString &nome) { (void)nome; }
    // The run has started its end (the MD5 list, the log): the last file is done.
    virtual void fimArquivos() {}

    static GravadorConsultas *instalado() { return s_instalado; }
    // Installs g (nullptr removes it); the caller keeps it alive while installed.
    static void instalar(GravadorConsultas *g) { s_instalado = g; }

  private:
    static inline GravadorConsultas *s_instalado = nullptr;
};
