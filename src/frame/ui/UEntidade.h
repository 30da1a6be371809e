#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class CadeiaDados;
class FormEdicao;
class GradeDados;
class ModeloTabela;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Configurações da Entidade": the entities of TABEMPRESA (chain CdsEntidade of the data module) with their
// address, court code and the identification of five officials. A work area of the main window; the grid
// picks the entity, the six pages edit it. "Alterar" opens the fields, "Confirmar" saves the row in one
// transaction, "Cancelar" drops what was typed.
class TFrmEntidade : public QWidget
{
    Q_OBJECT

  public:
    explicit TFrmEntidade(QWidget *parent = nullptr);
    ~TFrmEntidade() override;

    // The CPF fields and the warning each gives for wrong check digits.
    static const QList<QPair<QString, QString>> &camposCPF();
    // The 27 state abbreviations of the accountant's CRC.
    static const QStringList &estados();

    QLabel *LblTitulo;
    QTabWidget *PageControl1;
    GradeDados *DBGrid1;
    QPushButton *BtnAlterar;
    QPushButton *BtnConfirmar;
    QPushButton *BtnFechar;
    QComboBox *CbUF_CRC_CONT;

    // The edit of a column of TABEMPRESA ("CGC", "CPF_AUTORID", ...); nullptr when the screen has none.
    QLineEdit *campo(const QString &nome) const;
    FormEdicao *edicao() const { return m_edicao; }
    CadeiaDados &cadeia() const { return *m_cadeia; }

    void FormShow();
    void BtnAlterarClick();
    void BtnConfirmarClick();
    void BtnFecharClick();

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    QLineEdit *criarCampo(QWidget *pagina, const QString &nome, bool somenteLeitura = false,
                          const QString &mascara = {});
    void verificarCPF(QLineEdit *edit, const QString &mensagem);

    CadeiaDados *m_cadeia;
    FormEdicao *m_edicao;
    ModeloTabela *m_modelo;
    QHash<QString, QLineEdit *> m_campos;
    bool m_mostrada = false;
};
