#pragma once

#include "TabelaMemoria.h"

#include <QDialog>

#include <memory>

class CadeiaDados;
class FormEdicao;
class GradeDados;
class ModeloTabela;
class QLabel;
class QPushButton;

// "Relação de Tipo de Baixas" (menu item 20.00): every asset write-off type that some asset movement
// uses, by type code, with the court's modality in CODIGO_TCE_BAI, edited in the grid (typed, or chosen
// with F2 in the modality list). Changes wait in the form's own chain until "&Salvar" applies them in one
// transaction: a refused row or an error rolls everything back and says so, and the success message comes
// only after the commit. "&Voltar" (and Escape, and the close box) drops them. The status line shows the
// court's description of the current row's modality, from TCEPR_TIPO_BAIXA_BENS.XML of the auxiliary
// tables folder; without that file it stays empty.
class TFrmRelacionarBaixa : public QDialog
{
    Q_OBJECT

  public:
    explicit TFrmRelacionarBaixa(QWidget *parent = nullptr);
    ~TFrmRelacionarBaixa() override;

    static inline const QString ARQUIVO_DESCRICOES = QStringLiteral("TCEPR_TIPO_BAIXA_BENS.XML");

    QLabel *LblTitulo;
    GradeDados *DBGrid1;
    QLabel *LblStatus;
    QPushButton *btnOK;       // "&Salvar"
    QPushButton *btncancelar; // "&Voltar"

    CadeiaDados &cdsBAI() const { return *m_cadeia; }
    const TabelaMemoria &cdsXML() const { return m_descricoes; }

    void FormShow();
    void btnOKClick();
    void btncancelarClick();
    // F2 in the grid: the modality list for the current row.
    void localizarVinculo();
    // The status line for the current row.
    void mostrarDescricao();

    // The court's description of a modality code, compared by value ("3" finds "03"); empty when absent.
    static QString descricaoDoCodigo(const TabelaMemoria &descricoes, const QString &codigo);

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    std::unique_ptr<CadeiaDados> m_cadeia;
    FormEdicao *m_edicao;
    ModeloTabela *m_modelo;
    TabelaMemoria m_descricoes;
    bool m_mostrada = false;
};
