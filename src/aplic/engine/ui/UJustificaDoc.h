#pragma once

#include "TabelaMemoria.h"

#include <QDialog>
#include <QString>

class GradeDados;
class ModeloTabela;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Editor of JUSTIFICATIVA_NAO_ENVIO_DOC.XML: the documents a load does not carry, each with its reason.
// One file per kind of sending, in a sub-folder of the output folder (CARGA_INICIAL\, ORCAMENTO\,
// MENSAL\, TEMPESTIVO\); every accepted change is written to disk at once.
//
// The opener sets PathXML (output folder) and Tipo (the kind to start with), shows it modally and frees it.
class TFrmJustificaDoc : public QDialog
{
    Q_OBJECT

  public:
    static inline const QString NOME_ARQUIVO = QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML");

    explicit TFrmJustificaDoc(QWidget *parent = nullptr);

    QString PathXML; // output folder, ending in a separator
    QString Tipo;    // item of ComboEnvio to start with ("Carga Inicial", ...)

    // The kinds of sending and their sub-folders.
    static QStringList tiposEnvio();
    static QString subPasta(const QString &tipo);

    // Current folder (PathXML + sub-folder) and the rows of its file.
    QString PathTIPO() const { return m_pathTipo; }
    TabelaMemoria &dados() { return m_dados; }
    bool emEdicao() const { return m_edicao; }

    // The screen's controls, by the names the system gives them.
    QComboBox *ComboEnvio = nullptr;
    QLineEdit *EdtNomeArqPDF = nullptr;
    QComboBox *ComboTipoJust = nullptr;
    QLineEdit *EdtDescJustificativa = nullptr;
    QLineEdit *EdtCPF = nullptr;
    QLineEdit *EdtPagina = nullptr;
    QPushButton *BtnIncluir = nullptr;
    QPushButton *BtnExcluir = nullptr;
    QPushButton *BtnAlterar = nullptr;
    QPushButton *BtnConfirmar = nullptr;
    QPushButton *BtnFechar = nullptr;
    QPushButton *BtnLimpar = nullptr;
    GradeDados *Grade = nullptr;
    QLabel *StatusBar = nullptr;

  public slots:
    void FormShow();
    void ComboEnvioChange();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnConfirmarClick();
    void BtnExcluirClick();
    void BtnLimparClick();
    void BtnFecharClick();

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    void GravaDados();
    void estadoNavegacao();
    void estadoEdicao();
    void mostrarLinhaAtual();
    void novoVazio();

    TabelaMemoria m_dados;
    ModeloTabela *m_modelo = nullptr;
    QString m_pathTipo;
    bool m_edicao = false;
    bool m_incluindo = false;
    int m_linhaEdicao = -1;
    bool m_mostrado = false;
};
