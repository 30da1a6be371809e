#pragma once

#include "FormCadastro.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The forms of the own pension fund's registers that have rules of their own (menu branch "18.00 - RPPS
// (Investimento)"); the others are their descriptions on the register form (CadastrosRPPSGestao).

// "18.02 - Documento": the document types are the court table TIPO_DOCUMENTO_DIVERSO, listed as the
// three-digit code, " - " and the description when the form is shown.
class TFrmRPPSInvestDoc : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmRPPSInvestDoc(QWidget *parent = nullptr);

    QComboBox *ComboTipoDoc;

  protected:
    void aoMostrar() override;
};

// "18.05 - Relatório de Avaliação": the reference periods follow the kind of period (four quarters or two
// half-years); choosing another kind leaves no reference chosen.
class TFrmRPPSAval : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmRPPSAval(QWidget *parent = nullptr);

    QComboBox *ComboTipoPer;
    QComboBox *ComboPerRef;

  private:
    void ComboTipoPerChange();
};

// "18.06 - Responsável pela Gestão": the manager must be a responsible person (TCEMT_RESP; a blank one
// opens the lookup too) and the certifying institution a supplier of type "01". The certificate's fields
// open only when "Sim" is chosen; with "Não" they are emptied on saving. The entity is checked again when
// the year is left, and the year takes only digits.
class TFrmRPPSResp : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmRPPSResp(QWidget *parent = nullptr);

    QLineEdit *DBresponsavel;
    QLineEdit *DBano;
    QLabel *LabForFun;
    QLabel *LabForFin;

  protected:
    bool verificarRegistro() override;
    void aoIncluir() override;
    void aoAlterar() override;
    void pesquisarPropria(const QString &coluna) override;
    bool verificarSaidaPropria(const QString &coluna) override;

  private:
    // The certificate's fields, their lookup and the attach button work only with "Sim" while editing.
    void dbrg_certificadoChange();
};

// "18.07 - Reservas Constituidas": year, reserve year and reserve number take only digits; the entity is
// checked again when the year is left.
class TFrmRPPSReserva : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmRPPSReserva(QWidget *parent = nullptr);
};

// The registers of 2017 whose exercise is the open one: EXERCICIO := CADCLI.MEXER on every save, also of a
// row altered.
class TFrmCadastroExercicio : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmCadastroExercicio(const DescricaoCadastro &descricao, QWidget *parent = nullptr);

  protected:
    bool verificarRegistro() override;
};

// "18.08 - Despesas Administrativas ( Novo 2017 )".
class TFrmRPPSAdm : public TFrmCadastroExercicio
{
    Q_OBJECT

  public:
    explicit TFrmRPPSAdm(QWidget *parent = nullptr);
};

// "18.09 - Investimento e Rentabilidade ( Novo 2017 )".
class TFrmRPPSRentab : public TFrmCadastroExercicio
{
    Q_OBJECT

  public:
    explicit TFrmRPPSRentab(QWidget *parent = nullptr);
};

// "18.10 - Valor Devido ao RPPS".
class TFrmRPPSDevido : public TFrmCadastroExercicio
{
    Q_OBJECT

  public:
    explicit TFrmRPPSDevido(QWidget *parent = nullptr);
};

// "18.11 - Valor Pago".
class TFrmRPPSPago : public TFrmCadastroExercicio
{
    Q_OBJECT

  public:
    explicit TFrmRPPSPago(QWidget *parent = nullptr);
};

// "18.12 - Resultado Atuarial": the two "..." buttons (evaluation, technical note), working only while a
// row is edited, copy the chosen PDF into NOTAS under its own name and store that name (no folder; at most
// the column's 22 characters).
class TFrmRPPSAtuarial : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmRPPSAtuarial(QWidget *parent = nullptr);

    QPushButton *BtnArq1; // the technical note (BtnArq: the evaluation)

    // Attaches a PDF into the column; with an empty arquivo the file dialog (or escolherArquivo) asks.
    void anexarPdf(const QString &coluna, const QString &arquivo = QString());

  protected:
    void aoMostrar() override;

  private:
    QPushButton *botaoArquivo(const QString &nome, const QString &coluna);

    QString m_notas;
};

// "18.14 - Amortização Detalhe": the plan is found by its law; one plan gives the row its entity, none
// or several open "Pesquisar Plano Amortização" (several: the plans of that law) to choose it.
class TFrmRPPSAmortDetalhe : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmRPPSAmortDetalhe(QWidget *parent = nullptr);

  protected:
    void pesquisarPropria(const QString &coluna) override;
    bool verificarSaidaPropria(const QString &coluna) override;

  private:
    void pesquisarPlano(const QString &lei);
};
