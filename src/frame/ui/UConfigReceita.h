#pragma once

#include "TabelaMemoria.h"

#include <QDialog>
#include <QString>

#include <memory>

class CadeiaDados;
class FormEdicao;
class GradeDados;
class ModeloTabela;
class QLabel;
class QPushButton;
class QTabWidget;

// "Configurar Rúbricas de Receita do Sistema": what the revenue generators need of the accounting database
// and the suite does not ask for, in four lists of their own, saved together by "Confirmar":
//   0 "Deduções"                         the court code (COD_TCE) of each budgeted deduction (F3, Delete);
//   1 "Todas as Receitas"                validity, type, levels and origin code of each revenue (grid, F3,
//                                        Delete);
//   2 "Receitas de Anulação e Desconto"  the collection each annulment or discount annuls (grid, F4);
//   3 "Configurar Tipo Desconto"         the court's discount type of each revenue account (pick list).
class TFrmConfigReceita : public QDialog
{
    Q_OBJECT

  public:
    explicit TFrmConfigReceita(QWidget *parent = nullptr);
    ~TFrmConfigReceita() override;

    enum Aba { AbaDeducoes = 0, AbaReceitas = 1, AbaAnulacao = 2, AbaTipoDesconto = 3 };

    // The discount types of the pick list ("05-Desconto INSS", ...); the first two characters are the code.
    static const QStringList &tiposDesconto();
    // The command that finds the prefix of the deduction revenues, and the one used when the server refuses
    // it (both give the prefix of the deduction with the lowest code).
    static const QString SQL_PREFIXO_DEDUCAO;
    static const QString SQL_PREFIXO_DEDUCAO_ALTERNATIVO;

    QTabWidget *PageControl1;
    QLabel *LblDeducoes;
    QLabel *LblAjuda;
    GradeDados *GridDeducoes;
    GradeDados *GridReceitas;
    GradeDados *GridAnulacao;
    GradeDados *GridTipoDesconto;
    QPushButton *BtnConfirmar;
    QPushButton *BtnFechar;

    CadeiaDados &CdsConfigRec() const { return *m_configRec; }
    CadeiaDados &CdsRecTodas() const { return *m_recTodas; }
    CadeiaDados &CdsRecAnu() const { return *m_recAnu; }
    CadeiaDados &CdsTip() const { return *m_tip; }
    FormEdicao *edicao() const { return m_edicao; }

    // The two-digit prefix of the deduction revenues (RECEITAS); empty before the screen is shown or when the
    // budget has no deduction.
    const QString &RECEITAS() const { return m_receitas; }
    const QString &pastaReferencia() const { return m_pastaReferencia; }

    void FormShow();
    void BtnConfirmarClick();
    // The keys of the grids of tabs 0 to 2, on the tab shown.
    void teclaF3();
    void teclaF4();
    void teclaDelete();

  public slots:
    // Escape, the close box and "Fechar".
    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    GradeDados *criarAba(const QString &titulo, const QString &cabecalho, QLabel **rotulo,
                         const QString &rodape = {});
    void lerNomes();
    void abrirDeducoes();
    void abrirReceitas();
    void abrirAnulacoes();
    void abrirTiposDesconto();
    void aoMudarAba(int aba);

    std::unique_ptr<CadeiaDados> m_configRec;
    std::unique_ptr<CadeiaDados> m_recTodas;
    std::unique_ptr<CadeiaDados> m_recAnu;
    std::unique_ptr<CadeiaDados> m_tip;
    TabelaMemoria m_nomes; // select nomre, codre from rectab: the names of the look-ups
    FormEdicao *m_edicao;
    ModeloTabela *m_modeloDeducoes;
    ModeloTabela *m_modeloReceitas;
    ModeloTabela *m_modeloAnulacao;
    ModeloTabela *m_modeloTipo;
    QString m_receitas;
    QString m_pastaReferencia;
    bool m_mostrada = false;
};
