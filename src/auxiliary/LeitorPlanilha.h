#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The first worksheet of a workbook, every cell as text: .xlsx (a zip archive of XML parts) and .xls
// (the older binary workbook). Numbers come as their plain text (10101, 2.5), shared strings as their text.
class Planilha
{
  public:
    // Reads the workbook by its extension (any letter case). Raises ErroAplicacao with a message naming the
    // file when it cannot be opened or is not a workbook of that kind.
    static Planilha ler(const QString &arquivo);
    static Planilha lerXlsx(const QString &arquivo);
    static Planilha lerXls(const QString &arquivo);

    // Rows of the used range: up to the last row that holds a cell.
    int linhas() const { return int(m_linhas.size()); }
    // The text of a cell; rows and columns count from 1; empty outside the used range.
    QString celula(int linha, int coluna) const;

  private:
    void definir(int linha, int coluna, const QString &texto);
    QList<QStringList> m_linhas;
};
