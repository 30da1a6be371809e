#pragma once

#include "AssinaturasRelatorio.h"
#include "ItensAnexos.h"
#include "ModeloAnexo.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

// The annexes the program has so far: the reports built from their descriptions, and the dialogs by form
// class (the data-entry forms of the annex tables, and the annexes whose own dialog asks more before it
// prints). The groups of annexes register here before the launcher opens; the launcher disables the rest.
struct CatalogoAnexos {
    using FabricaDialogo = std::function<QDialog *(QWidget *pai, const EscolhaAnexo &escolha)>;
    RegistroAnexos relatorios;
    QHash<QString, FabricaDialogo> dialogos;

    bool disponivel(const ItemAnexo &item) const;
};

// The program's catalogue.
CatalogoAnexos &catalogoAnexos();

// "Anexos do TCE - MT": month, entity or consolidation, and one annex of the list; "Imprimir" checks the
// signatories and previews the annex, "Digitação" opens the data-entry form of the chosen annex's table,
// "Assinaturas" the signatories dialog.
class TFrmAnexos : public QWidget
{
    Q_OBJECT

  public:
    explicit TFrmAnexos(CatalogoAnexos &catalogo = catalogoAnexos(), QWidget *parent = nullptr);

    // The choices of the last "Imprimir", which the annexes read.
    EscolhaAnexo escolha;
    const QString &CodEMP() const { return escolha.CodEMP; }
    const QString &MesATU() const { return escolha.MesATU; }

    // How a report is shown (the preview dialog; tests replace it).
    std::function<void(const DescricaoRelatorio &, QWidget *)> visualizar;

    QWidget *PainelEscolhas; // month, entity, options and buttons, at the left of the list
    QGroupBox *GroupMES;
    QComboBox *EdtMes;
    QGroupBox *RgEntidade;
    QRadioButton *RbConsolidado;
    QRadioButton *RbEntidade;
    QLineEdit *EdtEmpresa;
    QToolButton *LocEmpresa;
    QLabel *NomeEmpresa;
    QCheckBox *CheckSubTotal;
    QCheckBox *CheckSoAnalitica;
    QLabel *LabAnexoIX;
    QListWidget *CheckAnexos;
    QPushButton *btnAssinaturas;
    QPushButton *BtnDigita;
    QPushButton *btnImprimir;
    QPushButton *RzBitBtn3;

  public slots:
    void CheckAnexosClickCheck();
    void RgEntidadeClick();
    void EdtEmpresaExit();
    void LocEmpresaClick();
    void BtnImprimirClick();
    void BtnDigitaClick();
    void btnAssinaturasClick();

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    void imprimir();
    int indiceEscolhido() const;

    CatalogoAnexos &m_catalogo;
    AssinaturasRelatorio m_assinaturas;
    bool m_mostrado = false;
    int m_escolhido = -1; // the annex chosen last (-1: none yet)
};
