#pragma once

#include "FormCadastro.h"

class QComboBox;
class QLineEdit;

// "15.03 - Documentos Diversos": the documents sent with a load without being one of its data files, in
// TCEMT_DOCDIVERSOS. The document types and the kinds of place of publication are the court tables
// TIPO_DOCUMENTO_DIVERSO and LOCAL_PUBLICACAO (each entry beginning with its code, the code stored);
// Incluir warns that the generator makes these rows and gives CODIGO the highest one plus 1; the load kind
// of a stored document cannot be changed; the sending date opens only for the immediate-delivery load and
// the gazette number and page only for the publication types 1 to 4. Confirmar checks the fields in a
// fixed order, the publication date as a date and the report period by the document type.
class TFrmDocumentosDiversos : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmDocumentosDiversos(QWidget *parent = nullptr);

    QComboBox *ComboTipo;
    QComboBox *ComboTipoDoc;
    QComboBox *ComboTipoLocalPub;
    QComboBox *ComboTipoPublic;
    QLineEdit *DBDataTemp;

    // The reference folder the lists were read from.
    const QString &PathAplic() const { return m_pathAplic; }

  protected:
    void aoMostrar() override;
    void aoIncluir() override;
    void aoAlterar() override;
    bool verificarRegistro() override;

  private:
    // The gazette number and page editors open for the publication types 1 to 4 while a row is edited.
    void EstadoCampo();
    // The sending date opens for "CARGA DE ENVIO IMEDIATO" while a row is edited.
    void ComboTipoChange();
    bool recusar(const QString &texto, const QString &coluna);

    QString m_pathAplic;
};
