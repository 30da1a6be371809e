#pragma once

#include "DialogoSelecao.h"

class QLineEdit;

// Pick of a contract (TipoPesqContrato 1: CONTRATOS, newest first) or of an amendment of the contract
// CodPesqContrato (any other value: CONTRATOSADITAMENTO, by term). What is typed in EdtFiltro (upper case)
// keeps the rows whose code or object (amendments: term or description) contains it; the filter works on
// the rows read, so nothing typed reaches the SQL. After Ok the caller reads CODIGO of the current row.
class TFrmLocContrato : public DialogoSelecao
{
    Q_OBJECT

  public:
    explicit TFrmLocContrato(QWidget *parent = nullptr);

    QLabel *LabTitulo() const { return rotuloTitulo(); }
    QLineEdit *EdtFiltro;
    int TipoPesqContrato = 1;
    QString CodPesqContrato;

    TabelaMemoria &CdsContratos() { return tabela(); }
    void FormShow();
    void EdtFiltroChange(const QString &texto);

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    bool m_lido = false;
};
