#pragma once

#include "TabelaMemoria.h"

#include <QDialog>

class GradeDados;
class ModeloTabela;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Lançamento de PPA Execução (Quadrimestral)" (menu item 17.01). The user picks an entity and a
// four-month period; the first time, the period's rows are computed from the plan tables of the
// accounting database and kept in PPAExecucao.XML of the database folder, afterwards they are read from
// it. Alterar lets the user type the two percentages of a row (and its other values); every change
// rewrites the file whole. Ticking "Refazer os Calculos do Periodo Selecionado" before choosing a period
// computes that entity's period again, dropping only its rows.
class TFrmPPAExecucao : public QDialog
{
    Q_OBJECT

  public:
    explicit TFrmPPAExecucao(QWidget *parent = nullptr);
    ~TFrmPPAExecucao() override;

    QLabel *LblTitulo;
    QLineEdit *Entidade;
    QToolButton *Locempresa;
    QComboBox *ComboPERI;
    QCheckBox *CkRefazer;
    QPushButton *BtnAltera;
    QPushButton *BtnExcluir;
    QLineEdit *EdtFuncao;
    QLineEdit *EdtSubFuncao;
    QLineEdit *EdtPrograma;
    QLineEdit *EdtProjAtiv;
    QLineEdit *EdtValor;
    QLineEdit *EdtMeta;
    QLineEdit *EdtPercFinanceira;
    QLineEdit *EdtPercFisica;
    QPushButton *BtnConfirma;
    QPushButton *BtnFechar;
    GradeDados *DBGrid1;

    // The rows of the chosen entity and period as the grid shows them (the whole file behind a filter).
    const TabelaMemoria &CdsPPAExec() const { return m_tabela; }
    bool editando() const { return m_editando; }

    void FormShow();
    void ComboPERIChange();
    void BtnAlteraClick();
    void BtnConfirmaClick();
    void BtnExcluirClick();
    void BtnFecharClick();
    void EntidadeExit();
    void LocempresaClick();

    // A typed amount or percentage ("1.234,5", "12,5", "12.5", blank for 0); false when it is not a number.
    static bool lerNumero(const QString &texto, double &valor);

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void FazBloqueio();
    void mostrarLinha();
    void habilitarDados(bool habilitar);
    void recarregarGrade();
    QList<QLineEdit *> editoresDados() const;

    TabelaMemoria m_tabela;
    ModeloTabela *m_modelo;
    bool m_editando = false;
    bool m_mostrada = false;
    bool m_bloqueando = false;
};
