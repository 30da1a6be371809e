#pragma once

#include "TrabalhoEmAndamento.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolButton;

// The import of the court's reference spreadsheets (.xlsx or .xls) into the reference packets of the
// reference folder, and the unified packets of the 2015 and 2017 tables; the work itself is
// converterPlanilha and criarUnificado (ImportaXLS.h).
//
// The path is the user's once they chose a file (browse button) or typed one: from then on the name box
// leaves it as it is, in whichever order the two are filled, and the buttons convert the file it names.
// While a conversion runs, "Cancelar" or closing the dialog stops it, the reference packet stays as it was
// and the dialog says that the import was cancelled (closing asks first). A conversion or merge running is
// the user's work (TrabalhoEmAndamento): the end of the desktop session leaves it to go on; a stop from
// outside stops it, and its end goes to standard error.
class TfrmImportaXLS : public QDialog, public TrabalhoEmAndamento
{
    Q_OBJECT

  public:
    explicit TfrmImportaXLS(QWidget *parent = nullptr);

    QComboBox *CbSelecao;
    QLineEdit *EdCaminho;
    QToolButton *BitLocalizar;
    QLineEdit *EdSalvar;
    QProgressBar *Progresso;
    QLabel *LabStatus;
    QStatusBar *StatusBar;
    QPushButton *BitCriar;
    QPushButton *BitAgis;
    QPushButton *BitSair;
    QPushButton *BitCancelar; // on only while a conversion runs

    // How the browse button asks for a spreadsheet (tests replace it); empty: cancelled.
    void definirEscolhaArquivo(std::function<QString()> escolher) { m_escolherArquivo = std::move(escolher); }

    void FormShow();
    void CbSelecaoExit();
    void BitLocalizarClick();
    void BitAgisClick();
    void BitCriarClick();

    // Closing the window (Esc, its close box) during a conversion asks first, "Não" the default; "Sim" stops
    // it as "Cancelar" does: once it has stopped, the dialog says that the import was cancelled and goes.
    // The merge cannot be stopped: the dialog goes when it ends. A stop from outside asks nothing.
    void reject() override;
    bool trabalhoEmAndamento() const override { return m_executando; }
    QString avisoEmAndamento() const override;
    QString perguntaAoInterromper() const override;

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    struct AcompanhamentoImportacao acompanhamento();
    // Runs a conversion or merge with the buttons off, then tells its result.
    // cancelavel: the work asks whether to stop (a reading); the merge of the unified file does not.
    void executar(const std::function<struct ResultadoImportacao()> &trabalho, bool cancelavel);
    std::function<QString()> m_escolherArquivo;
    bool m_mostrada = false;
    bool m_executando = false;
    bool m_cancelavel = false; // the running work stops when asked (a conversion; not the merge)
    bool m_caminhoEscolhido = false; // the path is a file the user chose or typed
    bool m_pararPedido = false;      // "Cancelar" or closing, during a run
    bool m_fecharAoTerminar = false; // closing, during a run
};
