#pragma once

#include "FormCadastro.h"

class QComboBox;
class QLineEdit;
class QToolButton;

// "Lançamento de Inscrição da Dívida Pública" (menu item 12.01): the public debts of TCEMT_DIVIDAPUBLICA,
// one row per debt. The debt type (a code of the court's TIPO_DIVIDA_PUBLICA) decides which editors are
// open and required (RegrasTipoDivida): leaving the type opens them and closes and empties the others;
// the contract-or-title choice opens the contract (with its picker) or the bond's initial number.
// Confirmar checks the fields in the order the register gives, each with its own message.
class TFrmDividaPublica : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmDividaPublica(QWidget *parent = nullptr);

    QLineEdit *DBEdit1;       // TIPO
    QLineEdit *DBEdit4;       // EMPRESA
    QLineEdit *DBEdit2;       // LEI
    QLineEdit *DataInsc;      // DTLEI
    QLineEdit *DBEdit3;       // OUTRO_TIPO
    QLineEdit *DBEdit5;       // NUMDOCUMENTO
    QLineEdit *DBEdit6;       // TIPOMOEDA
    QLineEdit *DBEdit7;       // VALORAUTORIZADO
    QLineEdit *DBEdit8;       // VALORCONTRATADO
    QLineEdit *DBEdit9;       // QTDPARCELA
    QLineEdit *DBEdit10;      // VALORPARCELA
    QLineEdit *EvDBDateEdit1; // DTPRIMEIRAPARCELA
    QLineEdit *DBEdit11;      // CODIF
    QLineEdit *DBEdit12;      // BANCO
    QComboBox *rztipo;        // CONTRATOTITULO
    QLineEdit *DBEdit13;      // CONTRATO
    QLineEdit *DBEdit14;      // NUMINICIAL
    QLineEdit *EvDBDateEdit2; // DATAINSC
    QLineEdit *DBEdit15;      // SEQPRECATORIO
    QToolButton *Locempresa, *RzRapidFireButton1, *RzRapidFireButton2, *BtnFornec, *BtnBanco, *BtnContrato;

    // Leaving the type: its check against the court's table (the lookup when it is not there), then the
    // editors the type opens. False when the lookup ran.
    bool DBEdit1Exit();
    void RzRapidFireButton1Click();
    // The contract-or-title choice.
    void RztipoClick();
    // The creditor: a supplier of DESFOR (the search lists every one).
    bool DBEdit11Exit();
    void BtnFornecClick();
    bool DBEdit13Exit();
    void BtnContratoClick();

  protected:
    bool verificarRegistro() override;
    void aoIncluir() override;
    void showEvent(QShowEvent *event) override;

  private:
    // Opens or closes the editors by the type; esvaziar empties the ones it closes.
    void aplicarTipo(const QString &tipo, bool esvaziar);
    void aplicarContrato(const QString &escolha, bool esvaziar);
    QString escolhaContrato() const;
    void abrir(QWidget *w, bool aberto);
    void esvaziar(const char *coluna);
    QToolButton *botao(QLineEdit *ao, const char *nome);
};
