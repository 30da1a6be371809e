#pragma once

#include "ErroAplicacao.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class QIODevice;
class QuaZip;

// How a workbook is read.
struct OpcoesPlanilha {
    // Columns kept (1 to colunas); 0 keeps every column. The cells of the other columns still count for
    // telling a blank row from a filled one, but take no memory.
    int colunas = 0;
    // Called as the reading advances (what is done and its total: for an .xlsx, the entries of the archive's
    // list as they are checked and then the bytes of its parts; for an .xls, steps, total 0 as it is not
    // known), so that a screen can show the progress and keep painting.
    std::function<void(qint64 feito, qint64 total)> progresso;
    // Asked as the reading advances (every 1024 entries of the archive's list, or sooner once 1 MB of the
    // list and the entries' headers has been read, with every piece of the archive, and at every step of the
    // .xls reader); true stops it with LeituraCancelada. Asked again once the .xls reader ended: a stop asked
    // by then is the answer, whatever the reader answered (after a moment's wait for it when the reader was
    // ended by SIGTERM, SIGINT or SIGHUP).
    std::function<bool()> parar;
};

// The reading stopped because it was asked to (OpcoesPlanilha::parar).
class LeituraCancelada : public ErroAplicacao
{
  public:
    LeituraCancelada() : ErroAplicacao(QStringLiteral("a leitura da planilha foi cancelada")) {}
};

// The first worksheet of a workbook, every cell as text: .xlsx (a zip archive of XML parts) and .xls
// (the older binary workbook). Numbers come as their plain text (10101, 2.5), shared strings as their text.
//
// Only filled cells are kept, so memory follows the data and not the highest row or column a file names;
// the archive's parts are read a piece at a time (LeitorXml), so that no text, comment or run of blanks is
// ever held whole and the time follows the bytes read. A workbook beyond what any table could be (more
// cells, larger parts, a longer text or more shared text than the limits below) is refused as soon as the
// reading passes the limit, before what passes it is kept.
//
// An .xls workbook is read by a separate small program (leitor-xls, beside this one) under memory and
// time limits: the binary format's library is not trusted with a damaged file inside this process. Its
// answer comes back as data (paraDados/deDados). It runs in a process group of its own, so that Ctrl+C in the
// terminal reaches only this program, which stops it through OpcoesPlanilha::parar; it is killed on every way
// out of the reading, and with this program.
class Planilha
{
  public:
    static constexpr int LINHAS_MAXIMAS = 1'048'576;
    static constexpr int COLUNAS_MAXIMAS = 16'384;
    static constexpr qint64 CELULAS_MAXIMAS = 5'000'000;        // filled cells of the sheet
    static constexpr qint64 TAMANHO_MAXIMO_PARTE = 256LL << 20; // bytes of one part, once inflated
    static constexpr qint64 TEXTOS_MAXIMOS = 1'000'000;         // shared strings
    static constexpr qint64 CARACTERES_MAXIMOS = 32LL << 20;    // characters of all shared strings together
    static constexpr int TEXTO_MAXIMO_CELULA = 32'767;          // characters of one cell

    // Reads the workbook by its extension (any letter case). Raises ErroAplicacao with a message naming the
    // file when it cannot be opened, is not a workbook of that kind, is damaged or is beyond the limits.
    static Planilha ler(const QString &arquivo, const OpcoesPlanilha &opcoes = {});
    static Planilha lerXlsx(const QString &arquivo, const OpcoesPlanilha &opcoes = {});
    // The same from an open device (arquivo only names it in messages).
    static Planilha lerXlsx(QIODevice *dispositivo, const QString &arquivo,
                            const OpcoesPlanilha &opcoes = {});
    static Planilha lerXls(const QString &arquivo, const OpcoesPlanilha &opcoes = {});

    // The program that reads .xls workbooks; by default leitor-xls in the program's folder.
    static QString leitorXls();
    static void definirLeitorXls(const QString &programa);

    // The worksheet's name, as the workbook gives it.
    const QString &nome() const { return m_nome; }
    // Rows of the used range: up to the last row that holds a filled cell.
    int linhas() const { return m_linhas.isEmpty() ? 0 : m_linhas.lastKey(); }
    // The text of a cell; rows and columns count from 1; empty for a blank cell, outside the used range and
    // for a cell that has no usable value (problema).
    QString celula(int linha, int coluna) const;
    // Why a cell has no usable value ("a célula contém o erro #N/A"); empty for a cell with a value or none.
    QString problema(int linha, int coluna) const;
    // A row without any filled cell, in any column (kept or not).
    bool linhaEmBranco(int linha) const { return !m_linhas.contains(linha); }

    // The data form in which the .xls reader hands a sheet over, and its strict reading back: anything
    // malformed or beyond the limits raises ErroAplicacao naming arquivo.
    QByteArray paraDados() const;
    static Planilha deDados(const QByteArray &dados, const QString &arquivo, int colunas = 0);

    // Building, for the readers: a cell (blank text and no problem: nothing kept), the sheet's name.
    // Raises ErroAplicacao naming arquivo past the limits.
    explicit Planilha(int colunas = 0) : m_colunas(colunas) {}
    void definir(const QString &arquivo, int linha, int coluna, const QString &texto,
                 const QString &problema = {});
    void definirNome(const QString &nome) { m_nome = nome; }

  private:
    struct Celula {
        int coluna = 0;
        QString texto;
        QString problema;
    };
    static Planilha lerZip(QuaZip &zip, const QString &arquivo, const OpcoesPlanilha &opcoes);
    const Celula *achar(int linha, int coluna) const;
    void marcarLinha(const QString &arquivo, int linha);

    QString m_nome;
    int m_colunas = 0;
    qint64 m_celulas = 0;
    // Only the rows with a filled cell; their kept cells in column order.
    QMap<int, QList<Celula>> m_linhas;
};

// "B" for column 2, "XFD" for 16384.
QString letraColuna(int coluna);

// A text that comes from outside (a workbook's part or sheet names, a cell's value, a file's name) as a
// message shows it: its control and format characters (a NUL, a line break, a right-to-left override) and
// line and paragraph separators (U+2028, U+2029) as "?", so that the message reads as it was written
// around them; past maximo characters (when given) it is cut short with "...".
QString textoMostrado(const QString &texto, qsizetype maximo = -1);
