#pragma once

#include "FormCadastro.h"

class QComboBox;

// "15.01 - Parametrização para Licitação" and "15.02 - Parametrização para Contrato": the court's document
// type (and, for procurement, the publication situation) of each document model of the accounting suite.
// Models are neither created nor deleted here; only Alterar works. The court type list shows the entry of
// the stored code and stores the chosen entry's code ("00 - Nenhum (Deixar vazio)" empties it).
class TFrmParamDocumentoBase : public TFrmCadastro
{
    Q_OBJECT

  public:
    TFrmParamDocumentoBase(const DescricaoCadastro &descricao, const QString &filtro,
                           const QString &rotuloLista, QWidget *parent = nullptr);
    ~TFrmParamDocumentoBase() override;

    QComboBox *ComboCodigoTCE;

  protected:
    // Fills the court type list.
    virtual QStringList tiposDocumento() = 0;
    void aoMostrar() override;
    void aoAlterar() override;
    void aoMudarRegistro() override;
    bool podeExcluir() override { return false; }
    bool verificarRegistro() override;

  private:
    // Positions the court type list at the current row's code (an empty code: "00").
    void mostrarCodigoTce();
};

class TFrmParamDocumento : public TFrmParamDocumentoBase
{
    Q_OBJECT

  public:
    explicit TFrmParamDocumento(QWidget *parent = nullptr);

  protected:
    // "00 - Nenhum (Deixar vazio)", then the court table PROC_LICIT_TIPO_DOCUMENTO: code in two digits,
    // " - ", description.
    QStringList tiposDocumento() override;
};

class TFrmParamDocumentoContrato : public TFrmParamDocumentoBase
{
    Q_OBJECT

  public:
    explicit TFrmParamDocumentoContrato(QWidget *parent = nullptr);

  protected:
    QStringList tiposDocumento() override;
};
