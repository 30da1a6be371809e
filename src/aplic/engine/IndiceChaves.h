#pragma once

#include "TabelaMemoria.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The set of key tuples of a table on some of its columns, built once, for look-ups by value that a
// generator repeats for every row (a parent file, a court reference table). Values compare exactly and
// case-sensitively, as a locate on the table would: texts as they are, numbers by value (a child's "007"
// finds the parent's integer 7), and a null only equals a null.
class IndiceChaves
{
  public:
    IndiceChaves() = default;
    // Throws ErroAplicacao when a column is missing from the table.
    IndiceChaves(const TabelaMemoria &tabela, const QStringList &campos);

    // Whether a row of the view had these values (in the order of the columns). A count of values other
    // than the count of columns finds nothing.
    bool contem(const QStringList &valores) const;
    bool contem(const QVariantList &valores) const;

    const QStringList &campos() const { return m_campos; }
    int tamanho() const { return int(m_chaves.size()); }

  private:
    QString chaveDosValores(const QVariantList &valores, bool *valida) const;

    QStringList m_campos;
    QList<TipoCampo> m_tipos;
    QSet<QString> m_chaves;
};
