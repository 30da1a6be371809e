#pragma once

#include "TabelaMemoria.h"

#include <QDialog>
#include <QString>

#include <functional>

class GradeDados;
class ModeloTabela;
class QComboBox;
class QLineEdit;
class QPushButton;

// The procurements of one entity, on which the user types the date each one goes to the court in an
// immediate-delivery load ("Data Geração", CADLIC.DTENVIO_TCE). Each typed date is written at once; on
// "Selecionar" the generator form takes the current row's date as the load's sending date.
class TFrmLicitTemp : public QDialog
{
    Q_OBJECT

  public:
    // textoEntidade: the text of the generator form's entity box ("0001 - PREFEITURA ...").
    explicit TFrmLicitTemp(const QString &textoEntidade, QWidget *parent = nullptr);

    // The filter columns of ComboColuna, in its order, with the field each one filters on.
    static QStringList colunasFiltro();
    static QString campoFiltro(int item);

    // Labels of CADLIC.COMP and of the latest publication's court situation.
    static QString rotuloSituacao(qlonglong comp);
    static QString rotuloPublicacao(const QVariant &situacao);

    QString VarENT; // entity number without leading zeros
    TabelaMemoria &CdsLicit() { return m_licit; }
    // The sending date of the current row (null when none or no row).
    QDate dataAtual() const;

    // Reads the list again, keeping the filter and the position.
    void abrir();
    // Writes the date of a view row into CADLIC (null date: the column becomes NULL), then reads again
    // and returns to the same row (once the grid's open cell is closed, when the date comes from it).
    void gravarData(int linha);

    GradeDados *DBGrid1 = nullptr;
    QComboBox *ComboColuna = nullptr;
    QLineEdit *CampoPesq = nullptr;
    QPushButton *RzBitBtn3 = nullptr; // "Selecionar"
    QPushButton *RzBitBtn1 = nullptr; // "Fechar"

  public slots:
    void FazSQLFiltro();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void aplicarFiltro();
    // Runs the reading of the list that gravarData left for after the grid's open cell is closed.
    void relerPendente();

    TabelaMemoria m_licit;
    std::function<void()> m_releitura; // empty when none is pending
    ModeloTabela *m_modelo = nullptr;
    QString m_textoFiltro;
    int m_colunaFiltro = 0;
    bool m_mostrado = false;
};
