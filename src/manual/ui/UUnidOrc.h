#pragma once

#include <QDialog>

#include <memory>

class CadeiaDados;
class FormEdicao;
class GradeDados;
class ModeloTabela;
class QLabel;
class QPushButton;

// "Lei de Inclusão das Unidades Orçamentárias" (menu item 07.00): the number and date of the law that
// created each budget unit, typed straight into the grid, in TABUNIDADE.LEI_NUMERO and DT_LEI. Only the
// units with appropriations outside the extra-budgetary ones are listed, in unit-code order. Alterar opens
// the two law cells of every row; one Confirmar writes all the rows changed in one transaction; Cancelar
// drops them by reading the list again. A refused save keeps the changes for another try or Cancelar.
class TFrmUnidOrc : public QDialog
{
    Q_OBJECT

  public:
    explicit TFrmUnidOrc(QWidget *parent = nullptr);
    ~TFrmUnidOrc() override;

    QLabel *LblTitulo;
    QPushButton *BtnAltera;
    GradeDados *DBGrid1;
    QPushButton *BtnConfirma;
    QPushButton *BtnFechar;

    CadeiaDados &cadeia() const { return *m_cadeia; }
    bool alterando() const;

    void FormShow();
    void BtnAlteraClick();
    void BtnConfirmaClick();
    void BtnFecharClick();

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void lerLista();
    void voltarConsulta();

    std::unique_ptr<CadeiaDados> m_cadeia;
    FormEdicao *m_edicao;
    ModeloTabela *m_modelo;
    bool m_mostrada = false;
};
