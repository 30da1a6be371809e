#pragma once

#include "FormCadastro.h"

class QComboBox;
class TabelaMemoria;
class QLineEdit;
class QPushButton;

// The forms of the own pension fund's public bonds (menu branch "19.00 - RPPS (Titulos Públicos)"), over
// their descriptions (CadastrosTitulos) with the rules the descriptions cannot say.

// What the bond forms share: the broker or custodian institution (a supplier of type "01") checked when
// its field is left, also when blank, with "Pesquisar Fornecedor " when it is not one; the bond of a child
// row checked when its field is left (when not blank), with "Pesquisar Título Público " when it does not
// exist; and the PDF of a row copied into NOTAS under a name of the register's prefix.
class TFrmCadastroTitulo : public TFrmCadastro
{
    Q_OBJECT

  public:
    // colunaNome: the column of the supplier search holding the name shown ("NOME" or
    // "Instituicao_Custodiante"); prefixoAnexo: empty when the register has no attachment.
    TFrmCadastroTitulo(const DescricaoCadastro &descricao, const QString &colunaNome,
                       const QString &prefixoAnexo, QWidget *parent = nullptr);

    // Attaches a PDF to the row; with an empty arquivo the file dialog (or escolherArquivo) asks for it.
    void anexarPdf(const QString &arquivo = QString());

  protected:
    void aoMostrar() override;
    void pesquisarPropria(const QString &coluna) override;
    bool verificarSaidaPropria(const QString &coluna) override;
    // Only digits in a line edit (the keys others are dropped).
    void somenteDigitos(const QString &coluna);

  private:
    void pesquisarFornecedor();
    void pesquisarTitulo();

    QString m_colunaNome;
    QString m_prefixoAnexo;
    QString m_notas;
};

// "19.01 - Titulos Públicos": the bond types are the court table TIPO_TITULO_PUBLICO (its description
// shown, its code stored) and the chosen type's description is kept with the bond; the entity is checked
// again when the year is left; blank interest rates become "0,00" when left.
class TFrmRPPSTitulo : public TFrmCadastroTitulo
{
    Q_OBJECT

  public:
    explicit TFrmRPPSTitulo(QWidget *parent = nullptr);

    QComboBox *ComboTipoTitulo;

  protected:
    void aoMostrar() override;
    bool verificarRegistro() override;

  private:
    // The description of each bond type written into the first stored bond of that type.
    void completarNomesDosTipos(const TabelaMemoria &tipos);
};

// "19.02 - Custodiante": the custody document's PDF is named "TPUBSCUST_" + year + month + number.
class TFrmRPPSTitulo_Custodiante : public TFrmCadastroTitulo
{
    Q_OBJECT

  public:
    explicit TFrmRPPSTitulo_Custodiante(QWidget *parent = nullptr);
};

// "19.03 - Documento": the document types 120 to 122 of the court table TIPO_DOCUMENTO_DIVERSO; the PDF
// is named "TPUBSDOC_" + year + month + number.
class TFrmRPPSTitulo_Doc : public TFrmCadastroTitulo
{
    Q_OBJECT

  public:
    explicit TFrmRPPSTitulo_Doc(QWidget *parent = nullptr);

    QComboBox *ComboTipoDoc;

  protected:
    void aoMostrar() override;
};

// "19.04 - Movimentação".
class TFrmRPPSTitulo_Mov : public TFrmCadastroTitulo
{
    Q_OBJECT

  public:
    explicit TFrmRPPSTitulo_Mov(QWidget *parent = nullptr);
};
