#pragma once

#include "FormCadastro.h"

#include <QDate>

class QLineEdit;
class QToolButton;

// "Lançamento de Saldo da Dívida Pública" (menu item 12.02): the balance of each public debt of
// TCEMT_DIVIDAPUBLICA at given dates, in TCEMT_DIVIDASALDO. The table has no key column: a debt has one
// balance per date, which Confirmar checks (both values bound) before saving, unless an altered row keeps
// its debt and date. Leaving the debt field with a code TCEMT_DIVIDAPUBLICA lacks opens the debt search.
class TFrmDividaSaldo : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmDividaSaldo(QWidget *parent = nullptr);

    QLineEdit *DBEdit4;      // CODDIVIDA
    QLineEdit *DataRef;      // DATAREF
    QLineEdit *DBEdit2;      // VALOR
    QLineEdit *DBEdit3;      // QTDPARCELA
    QToolButton *Locempresa; // the debt search

    // The debt check of the exit of CODDIVIDA; false when it opened the search.
    bool DBEdit4Exit();
    void LocempresaClick();
    // "I" while a new row is edited, "A" while a stored one is.
    const QString &operacao() const { return m_operacao; }

  protected:
    bool verificarRegistro() override;
    void aoIncluir() override;
    void showEvent(QShowEvent *event) override;

  private:
    QString m_operacao;
    QString m_dividaAnterior; // the debt and date the altered row had when Alterar was pressed
    QDate m_dataAnterior;
};
