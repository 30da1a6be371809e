#pragma once

#include "Notificador.h"
#include "RegrasDivida.h"

#include <QDialog>
#include <QVariant>

#include <memory>

class CadeiaDados;
class FormEdicao;
class GradeDados;
class ModeloTabela;
class TabelaMemoria;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The active-debt registers (menu items 09.01 and 09.02): in one window the inscriptions of the debt and,
// for the inscription chosen in their grid, its write-offs and its executions, each panel with its own
// Incluir/Alterar/Excluir and Gravar. The tax register keeps TCEMT_INSCDIVTRIB, TCEMT_BXDIVTRIB and
// TCEMT_EXECDIVTRIB; the non-tax one their non-tax twins (with the court's process, a description and the
// debtor on the inscription, no taxpayer on the execution).
//
// The form owns its chains, one per table, each writing only to the table it reads. The write-off and
// execution grids show the rows whose CODINSC is the current inscription's CODIGO (and the new row being
// edited). While one panel is edited the others are locked, so the current inscription cannot change
// under a write-off or execution. Every save and delete runs in one guarded transaction; a successful
// save, a delete and Cancelar read the three tables (and the totals) again, so a change the database
// refused is never applied twice. An inscription that still has write-offs or executions is not deleted.
// Exit checks and lookups bind what was typed.
class TFrmInscDivida : public QDialog
{
    Q_OBJECT

  public:
    enum class Painel { Inscricao, Baixa, Execucao };

    ~TFrmInscDivida() override;

    bool tributaria() const { return m_tributaria; }
    bool editando() const;
    Painel painelAtivo() const { return m_painel; }
    CadeiaDados &inscricoes() const { return *m_insc; }
    CadeiaDados &baixas() const { return *m_baixa; }
    CadeiaDados &execucoes() const { return *m_exec; }
    const QString &pastaReferencia() const { return m_pastaReferencia; }

    QLabel *LblTitulo;
    QPushButton *BtnFechar;
    QTabWidget *PageControl;

    // Inscription panel (the non-tax object names in brackets).
    GradeDados *GridInscricao; // [DBGrid1]
    QPushButton *BtnIncluir, *BtnAlterar, *BtnExcluir;
    QPushButton *BtnGrava;          // [BtnGravar]
    QLineEdit *CodInscr;            // CODIGO, display only
    QLineEdit *DBEdit4;             // EMPRESA [CodEmp]
    QLineEdit *DataInsc;            // DATAINSCRICAO
    QLineEdit *AnoRef;              // ANOREF [AnoREF]
    QLineEdit *CodRec;              // CODRE
    QLabel *LabelReceita;           // the revenue's name (tax only)
    QComboBox *ComboTipo;           // TIPO (tax only; nullptr otherwise)
    QLineEdit *DBEdit3;             // VALOR [Valor]
    QLineEdit *Processo = nullptr;  // PROCESSOTCE (non-tax)
    QLineEdit *Descricao = nullptr; // DESCRICAO (non-tax)
    QLineEdit *Devedor = nullptr;   // CODIF (non-tax)
    QToolButton *PesquisaEnt, *PesquisaRec;
    QToolButton *PesquisaDev = nullptr; // non-tax

    // Write-off panel.
    GradeDados *GridBaixa;
    QPushButton *BtnIncluirBaixa, *BtnAlterarBaixa, *BtnExcluirBaixa, *BtnGravaBaixa;
    QLineEdit *CodBaixa;  // CODIGO, display only
    QLineEdit *DBEdit5;   // MODALIDADE [Modalidade]
    QLineEdit *DBEdit6;   // VLRPRINCIPAL [ValorPrincipal]
    QLineEdit *DBEdit7;   // VLRENCARGOS [ValorEncargo]
    QLineEdit *DataBaixa; // DTBAIXA
    QLineEdit *DBEdit9;   // MOTIVO [Motivo]
    QLineEdit *DBEdit8;   // LEI_NUMERO [Lei]
    QLineEdit *DBEdit10;  // ANOLEI [AnoLei]
    QToolButton *PesquisaMod, *PesquisaLei;
    // Totals of the current inscription's write-offs (tax only; nullptr otherwise).
    QLabel *LblTotalPrincipal = nullptr, *LblTotalEncargos = nullptr, *LblTotalGeral = nullptr;

    // Execution panel.
    GradeDados *GridExec;
    QPushButton *BtnIncluirExec, *BtnAlterarExec, *BtnExcluirExec, *BtnGravaExec;
    QLineEdit *CodExec;                  // CODIGO, display only
    QLineEdit *DBEdit11 = nullptr;       // CODIF, the taxpayer (tax only)
    QLineEdit *DBEdit13;                 // NUMPROTOC [NumProt]
    QComboBox *ComboSit;                 // SITUACAO
    QLineEdit *DataExec;                 // DATAEXEC
    QLineEdit *DBEdit12;                 // VALOREXEC [ValorExec]
    QToolButton *PesquisaCont = nullptr; // tax
    QLabel *LblTotalExecucao = nullptr;  // tax

    void FormShow();
    void incluir(Painel p);
    void alterar(Painel p);
    void excluir(Painel p);
    void BtnGravaClick();
    void BtnGravaBaixaClick();
    void BtnGravaExecClick();
    void BtnFecharClick();
    // The locks of the panels not being edited.
    void DesativaJanela(const QString &JanelaAtiva);

    // Exit checks; false when the typed code was not found (the lookup then ran).
    bool DBEdit4Exit();
    bool CodRecExit();
    bool DBEdit5Exit();
    bool pessoaExit(); // the tax taxpayer or the non-tax debtor

    void PesquisaEntClick();
    void PesquisaRecClick();
    void PesquisaModClick();
    void PesquisaLeiClick();
    void pesquisarPessoa(); // PesquisaCont (tax) or PesquisaDev (non-tax)

  public slots:
    void reject() override;

  protected:
    TFrmInscDivida(bool tributaria, QWidget *parent);
    void showEvent(QShowEvent *event) override;

  private:
    // The parts every panel has: toolbar, fields, Gravar on the left, the grid on the right.
    struct PainelMontado {
        QWidget *painel, *areaCampos;
        QGridLayout *campos;
        QVBoxLayout *direita;
        QPushButton *incluir, *alterar, *excluir, *gravar;
        GradeDados *grade;
    };
    PainelMontado montarPainel(Painel p, const QString &titulo, const QString &sufixo,
                               const QString &nomeGravar, const QString &nomeGrade);
    QLabel *total(QHBoxLayout *linha, const QString &legenda, const char *nome);
    QWidget *montarInscricao();
    QWidget *montarBaixa();
    QWidget *montarExecucao();
    QLineEdit *editor(QWidget *pai, CadeiaDados *cadeia, const char *campo, const char *nome,
                      const char *nomeNaoTributaria = nullptr, const QString &mascara = {});
    QToolButton *botaoPesquisa(QWidget *pai, const char *nome);
    void entrarEdicao(Painel p);
    void focarPrimeiro(Painel p);
    void lerTabelas();
    void acrescentarDescricaoReceita();
    void voltarConsulta();
    void mostrarDetalhes();
    void filtrarDetalhes(const QVariant &codigo);
    bool daInscricaoAtual(const TabelaMemoria &t, int fisica) const;
    void atualizarTotais();
    CadeiaDados &cadeiaDo(Painel p) const;
    GradeDados *gradeDo(Painel p) const;
    QVariant codigoInscricao() const;
    void avisar(const QString &texto, QWidget *foco = nullptr, TipoMensagem tipo = TipoMensagem::Aviso);
    bool falta(QLineEdit *e, const QString &mensagem, bool data = false);
    // The revenue code typed, without the points that the mask shows after the pairs left empty.
    QString codigoReceita() const;
    bool inscricaoPresente();
    bool gravar(const QString &erro);

    bool m_tributaria;
    const TabelasDividaAtiva &m_tabelas;
    std::unique_ptr<CadeiaDados> m_insc, m_baixa, m_exec, m_totais, m_totExec, m_rec;
    FormEdicao *m_edicao;
    ModeloTabela *m_modeloInsc, *m_modeloBaixa, *m_modeloExec;
    QList<QWidget *> m_controlesInsc, m_controlesBaixa, m_controlesExec;
    Painel m_painel = Painel::Inscricao;
    QVariant m_codigoAtual; // CODIGO of the inscription whose details are shown
    QString m_pastaReferencia;
    bool m_mostrada = false;
};

// "Lançamento de Inscrição de Dívida Ativa Tributária" (09.01).
class TFrmInscDivTrib : public TFrmInscDivida
{
    Q_OBJECT
  public:
    explicit TFrmInscDivTrib(QWidget *parent = nullptr) : TFrmInscDivida(true, parent) {}
};

// "Lançamento de Inscrição de Dívida Ativa não Tributária" (09.02).
class TFrmInscDivNTrib : public TFrmInscDivida
{
    Q_OBJECT
  public:
    explicit TFrmInscDivNTrib(QWidget *parent = nullptr) : TFrmInscDivida(false, parent) {}
};
