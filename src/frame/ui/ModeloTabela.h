#pragma once

#include "CoresTela.h"
#include "TabelaMemoria.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CadeiaDados;

// A column of a grid: the field it shows, its title and how numbers are written. Written as
// {campo, titulo} or {campo, titulo, formato}; what is left out takes its default.
struct ColunaGrade {
    QString campo;
    QString titulo = {};          // empty: the field name
    QString formato = {};         // number picture such as "###,###,##0.00"; empty: the value as it comes
    int largura = 0;              // pixels; 0: the view decides
    bool tituloDestacado = false; // the title centred and bold
    QColor fundo = {};            // background of every cell of the column; invalid: the rows' colours
};

// The grid's view of an in-memory table (the data source between a client dataset and its grid).
//
// Rows are the table's view rows (filter and sort applied); record number = row + 1. Columns are the
// table's fields (hidden ones left out) unless a column list is given. Text is black; the background
// follows the record number's parity (CoresGrade); the selected or focused cell is painted by
// DelegadoGrade in the third colour.
//
// The table has no signals: code that changes it behind the model (fills it, filters it, appends rows)
// calls recarregar() afterwards, or runs the change through mudarMantendoLinhas() to keep the selection.
// Edits made through the model (setData, acrescentarLinha, removeRows) notify the view themselves; setData
// takes only what recusa() lets a cell hold.
//
// The model keeps a pointer to its table, which a form's destructor may free before the grid goes (its
// members die first): once the table's life has ended (TabelaMemoria::vigia) the model has no rows and no
// columns and never reads the table again.
class ModeloTabela : public QAbstractTableModel
{
    Q_OBJECT

  public:
    explicit ModeloTabela(QObject *parent = nullptr);
    explicit ModeloTabela(TabelaMemoria *tabela, QObject *parent = nullptr);

    // The table shown (not owned); nullptr: no table, nothing shown. colunas empty: every visible field.
    void definirTabela(TabelaMemoria *tabela, const QList<ColunaGrade> &colunas = {});
    // The table of a dataset chain; the model counts as open only while the chain is open.
    void definirCadeia(CadeiaDados *cadeia, const QList<ColunaGrade> &colunas = {});
    // nullptr also once the table is gone (the form that owned it is being destroyed).
    TabelaMemoria *tabela() const { return viva(); }
    // A table is set and, for a chain, the chain is open.
    bool aberta() const;

    void definirColunas(const QList<ColunaGrade> &colunas);
    QList<ColunaGrade> colunas() const { return m_colunas; }
    QString campoDaColuna(int coluna) const;
    int colunaDoCampo(const QString &campo) const; // -1 when not shown
    // Number picture for a field, also for the columns taken from the table's fields.
    void definirFormato(const QString &campo, const QString &formato);
    // The picture a grid column is written with (its own, else its field's); empty when none.
    QString formatoDaColuna(int coluna) const;

    void definirEditavel(bool editavel);
    bool editavel() const { return m_editavel; }

    void definirCores(const CoresGrade &cores);
    const CoresGrade &cores() const { return m_cores; }

    // The table changed behind the model: the view starts again from it.
    void recarregar();
    // Runs a change that keeps the set of rows (a new sort, an edit of a sorted column) and moves the
    // view's selection with the rows; when the number of rows changes the view starts again instead.
    void mudarMantendoLinhas(const std::function<void()> &mudanca);
    // Sorts the table by the fields (empty: insertion order); the view starts again.
    void ordenar(const QStringList &campos, bool descendente);

    // A new row at the end of the table, through the model; returns its view row (-1 without a table).
    int acrescentarLinha();

    // The text a grid or an edit field shows for a value of the field: dates as dd/mm/yyyy, numbers the
    // Brazilian way, with the picture when one is given ("###,###,##0.00" gives "1.234,50") and otherwise
    // with the field's own picture (formatoPadrao).
    static QString textoExibido(const DefCampo &campo, const QVariant &valor, const QString &formato = {});
    // The picture of a number field that no grid column gives one: thousands separators and the decimals
    // the field declares for an exact amount ("1.234,50" for two), the decimals the value has, up to ten,
    // for a float or an amount that declares none; none for integers, which are codes, years and counts
    // written as they are.
    static QString formatoPadrao(const DefCampo &campo);
    // What a user typed in a number field as the value the field takes: "1.500,50", "1500,5" and
    // "1500.50" are all one thousand five hundred and a half ("." groups thousands where a comma or groups
    // of three digits say so, and is the decimal point otherwise); blanks are dropped and an empty text is
    // null. A text that is no number, and the values of other fields, come back as typed, for the table's
    // conversion to accept or refuse.
    static QVariant valorDigitado(const DefCampo &campo, const QString &texto);
    // The display text of a cell of the view.
    QString textoCelula(int linha, int coluna) const;

    // What a cell may hold: the one rule of every grid, for every kind of field a grid edits (date, time,
    // date and time, integer, exact amount, float, text with a width). dado is what the cell is given: a
    // text as the user types it (numbers the Brazilian way, dates as dd/mm/yyyy, times as hh:mm:ss, a date
    // and time as both, or as the date alone for midnight; a blank text empties a cell that is no text) or
    // a value of the field's kind. The answer is why the field cannot hold it, naming the column by its
    // title: a text that is no value of the kind (the edit screens' "Data inválida no campo ..."), an
    // integer beyond its field's range, more decimals or integer digits than an amount declares, a text
    // longer than its width (the database screens' refusals, ColunaBanco::doCampo), an emptied cell whose
    // field must be filled. Empty when the field holds it; *valor then gets the value as the field keeps
    // it (null for an emptied cell). Nothing is shown: setData refuses such a value quietly, and the grid
    // tells the user.
    QString recusa(const QModelIndex &index, const QVariant &dado, QVariant *valor = nullptr) const;

    // Header role with the declared display width of a column, in characters (0: none declared): what
    // the grid sizes a column by before it has rows.
    static constexpr int PapelLarguraDeclarada = Qt::UserRole + 1;
    // The display width of a field in characters: a text's declared width, the length of a number
    // picture, the written length of dates and times, a fixed width for numbers and memos.
    static int larguraDeclarada(const DefCampo &campo, const QString &formato = {});

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

  signals:
    void editavelMudou(bool editavel);

  private:
    // The table while it exists; nullptr without one or once it is gone.
    TabelaMemoria *viva() const { return m_tabela && *m_vida ? m_tabela : nullptr; }
    void montarColunas();
    int indiceCampo(int coluna) const; // column of the table, -1 when absent

    TabelaMemoria *m_tabela = nullptr;
    std::shared_ptr<const bool> m_vida = std::make_shared<const bool>(false);
    CadeiaDados *m_cadeia = nullptr;
    QList<ColunaGrade> m_colunasDadas;
    QList<ColunaGrade> m_colunas;
    QList<int> m_indices;               // table column of each grid column
    QHash<QString, QString> m_formatos; // upper-case field name → picture
    bool m_editavel = false;
    CoresGrade m_cores = CoresGrade::padrao();
};
