#pragma once

#include <QDialog>
#include <QString>

class CadeiaDados;
class FormEdicao;
class GradeDados;
class ModeloTabela;
class QLabel;
class QPushButton;

// "Tipo de Orgão": the court's organ-type code (TABORGAO.CODAUDESP) of each organ, edited in the grid over
// the chain CdsTipoOrgao of the data module, one row per organ and code. F3 in the edit state picks the
// code from the court's TIPO_ORGAO table. A row stands for the organ in every entity: its code goes to all
// the TABORGAO rows of that power and organ that carried the old code.
class TFrmTipoOrgao : public QDialog
{
    Q_OBJECT

  public:
    explicit TFrmTipoOrgao(QWidget *parent = nullptr);
    ~TFrmTipoOrgao() override;

    QLabel *LblTitulo;
    QLabel *LblDica;
    QLabel *LblRodape;
    GradeDados *DBGrid1;
    QPushButton *BtnAlterar;
    QPushButton *BtnConfirmar;
    QPushButton *BtnFechar;

    FormEdicao *edicao() const { return m_edicao; }
    CadeiaDados &cadeia() const { return *m_cadeia; }
    // The reference folder found when the screen was shown (empty when none).
    const QString &pastaReferencia() const { return m_pastaReferencia; }

    void FormShow();
    void BtnAlterarClick();
    void BtnConfirmarClick();
    void BtnFecharClick();
    // F3 in the grid: the organ-type code from the court's table (edit state only).
    void pesquisarTipo();

  public slots:
    // Escape, the close box and "Fechar".
    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    void lerLista();
    void aoMudarEstado();

    CadeiaDados *m_cadeia;
    FormEdicao *m_edicao;
    ModeloTabela *m_modelo;
    QString m_pastaReferencia;
    bool m_mostrada = false;
};
