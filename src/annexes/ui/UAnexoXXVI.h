#pragma once

#include "ModeloAnexo.h"

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
struct CatalogoAnexos;

// "Anexo XXVI": the acquisition kinds to list, one check box per kind ("C- Compras" ticked when it opens);
// "Imprimir" previews the annex of the launcher's month and entity with the kinds ticked (every kind when
// none is) and closes the dialog. Closing it otherwise prints nothing.
class TFrmAnexoXXVI : public QDialog
{
    Q_OBJECT

  public:
    explicit TFrmAnexoXXVI(const EscolhaAnexo &escolha, QWidget *parent = nullptr);

    // The codes of the ticked kinds, in the dialog's order ("CDI").
    QString codigos() const;

    // How the report is shown (the preview dialog; tests replace it).
    std::function<void(const DescricaoRelatorio &, QWidget *)> visualizar;

    QGroupBox *GroupBox1;
    QList<QCheckBox *>
        checks; // CheckC, CheckD, CheckF, CheckP, CheckO, CheckS, CheckU, CheckL, CheckE, CheckM, CheckI
    QPushButton *btnImprimir;

  public slots:
    void btnImprimirClick();

  private:
    EscolhaAnexo m_escolha;
};

// The annexes that print from a dialog of their own, in the launcher's catalogue.
void registrarDialogosAnexos(CatalogoAnexos &catalogo);
