#pragma once

#include "FormCadastro.h"
#include "TabelaMemoria.h"

class QComboBox;
class QLabel;
class QLineEdit;

// "Lançamento de Conselhos Municipais" (menu item 05.01): the councils of every entity. A new council gets
// the highest code plus 1 when it is saved; a council that members or meetings point to is not deleted.
// The type's description follows the current row, from the court table read once per showing.
class TFrmConselho : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmConselho(QWidget *parent = nullptr);

    QLineEdit *TipoConselho;
    QLabel *LabTipoConselho;

    // The type's description of the current row (empty when the table lacks the code).
    void PreencheTipo();

  protected:
    bool verificarRegistro() override;
    void aoIncluir() override;
    void aoAlterar() override;
    void aoMostrar() override;
    void aoMudarRegistro() override;
    bool podeExcluir() override;

  private:
    TabelaMemoria m_tipos; // TIPO_CONSELHO_MUNICIPAL of this showing
    bool m_incluindo = false;
};

// What the member and meeting registers share: the council code (two characters), checked against
// TCEMT_CONSMUNIC when it is left (the picker opens when it is not there) and shown in LabTipoConselho,
// which follows the current row while browsing.
class TFrmConselhoDependente : public TFrmCadastro
{
    Q_OBJECT

  public:
    TFrmConselhoDependente(const DescricaoCadastro &descricao, QWidget *parent);

    QLineEdit *TipoConselho;
    QLabel *LabTipoConselho;

    // The label of the current row's council; empty when it is not found (no picker here).
    void mostrarConselho();

  protected:
    void aoMudarRegistro() override;
    void pesquisarPropria(const QString &coluna) override;
    bool verificarSaidaPropria(const QString &coluna) override;
};

// "Lançamento de Membros do Conselho Municipal" (menu item 05.02). SERVIDOR "1" identifies the member by
// registration number (label "Matricula", no mask); any other value by CPF (label "CPF", CPF mask), which
// is checked when the field is left and at Confirmar. A registration number is not a CPF and is not
// checked as one.
class TFrmConselhomembro : public TFrmConselhoDependente
{
    Q_OBJECT

  public:
    explicit TFrmConselhomembro(QWidget *parent = nullptr);

    QLineEdit *DBEdit2;
    QLabel *lblservidor;
    QComboBox *RzDBComboBox1;

    bool servidor() const;
    // Label and mask of the identification for a SERVIDOR value.
    void definirIdentificacao(const QString &servidor);

  protected:
    void aoIncluir() override;
    void aoAlterar() override;
    void aoMudarRegistro() override;
};

// "Lançamento de Reunião de Conselho" (menu item 05.03).
class TFrmConselhoReuniao : public TFrmConselhoDependente
{
    Q_OBJECT

  public:
    explicit TFrmConselhoReuniao(QWidget *parent = nullptr);
};
