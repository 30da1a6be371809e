#pragma once

#include "ImportarORV.h"
#include "ServidorORV.h"

#include <QDialog>

#include <functional>
#include <memory>

class GradeDados;
class ModeloTabela;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The import of written-off active debt (menu items 09.03 and 09.04), one form for both kinds of debt,
// told apart by its DescricaoImportacaoORV: the inscriptions with the write-offs and executions of the
// current one; the search options; the receipts found, ticked one by one (a click on "IMPORTAR ?") or by
// ficha, sortable by a click on a title; the principal and charges of the ticked receipts; the modality
// (picked from the court's list), motive and law; and the import, which appends one write-off row to the
// current inscription in one transaction.
//
// A cancelled search asks the revenue server through a connection of the form's own, made at the first
// such search from [ORV] Servidor/PORTACON of the suite INI ("localhost" and 3063 when missing) and kept
// until the form closes; the server must serve the accounting database's municipality before its
// receipts are listed.
class TFrmImportarORV : public QDialog
{
    Q_OBJECT

  public:
    using FabricaServidor = std::function<std::unique_ptr<ServidorORV>()>;

    ~TFrmImportarORV() override;

    const DescricaoImportacaoORV &descricao() const { return m_desc; }
    ReceitasORV &receitas() { return m_receitas; }
    TabelaMemoria &inscricoes() { return m_insc; }
    const QString &pastaReferencia() const { return m_pastaReferencia; }
    // The connection of cancelled searches (nullptr before the first); replaceable by tests.
    ServidorORV *servidor() const { return m_servidor.get(); }
    void definirFabricaServidor(FabricaServidor f) { m_fabrica = std::move(f); }

    QLabel *LblTitulo;
    GradeDados *GridInscricao;
    GradeDados *GridBaixa, *GridExec; // the current inscription's write-offs and executions
    QLineEdit *mkMovimento1, *mkMovimento2;
    QComboBox *comboSituacao;
    QPushButton *btnPesquisar;
    GradeDados *Grade;
    QLabel *LblObs1, *LblObs2;
    QLabel *LbTotalBruto, *LbTotalEncargos;
    QLineEdit *EdModalidade, *EdMotivo, *EdLei, *EdAnoLei, *EdFicha, *EdDataMovim, *EdCodRec;
    QToolButton *PesquisaMod;
    QPushButton *btMarcar, *btDesmarcar, *btnImportar, *BtnFechar;

    void FormShow();
    void btnPesquisarClick();
    void GradeCellClick(int linha, int coluna);
    void GradeDblClick(int linha);
    void btMarcarClick();
    void btDesmarcarClick();
    void PesquisaModClick();
    void btnImportarClick();
    void BtnFecharClick() { close(); }

    // The totals as the labels show them ("###,###,##0.00").
    static QString textoTotal(const Decimal &valor);

    // No more than a 1024×768 screen leaves a dialog under its title bar and above the task bar: the grids
    // would ask for more, and take what the window gets.
    QSize sizeHint() const override;

  protected:
    TFrmImportarORV(const DescricaoImportacaoORV &desc, QWidget *parent);
    void showEvent(QShowEvent *event) override;

  private:
    void mostrarTotais();
    void mostrarDetalhes();
    void marcarFicha(bool marcar);
    void lerInscricoes();
    QVariant inscricaoAtual(const QString &campo) const;
    void avisar(const QString &texto, QWidget *foco, TipoMensagem tipo = TipoMensagem::Aviso);

    const DescricaoImportacaoORV &m_desc;
    ReceitasORV m_receitas;
    TabelaMemoria m_insc, m_rec, m_baixas, m_execucoes;
    ModeloTabela *m_modeloInsc, *m_modeloBaixa, *m_modeloExec, *m_modeloGrade;
    std::unique_ptr<ServidorORV> m_servidor;
    FabricaServidor m_fabrica;
    QString m_pastaReferencia;
    bool m_mostrada = false;
};

// "Integração ORV - Tributária" (09.03).
class TFrmImportarORVTrib : public TFrmImportarORV
{
    Q_OBJECT
  public:
    explicit TFrmImportarORVTrib(QWidget *parent = nullptr) : TFrmImportarORV(importacaoTributaria(), parent)
    {
    }
};

// "Integração ORV - Não Tributária" (09.04).
class TFrmImportarORVNaoTrib : public TFrmImportarORV
{
    Q_OBJECT
  public:
    explicit TFrmImportarORVNaoTrib(QWidget *parent = nullptr)
        : TFrmImportarORV(importacaoNaoTributaria(), parent)
    {
    }
};
