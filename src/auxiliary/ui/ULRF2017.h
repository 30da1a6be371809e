#pragma once

#include "TrabalhoEmAndamento.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// The generator of the LRF Cidadão portal files: the bimester, the entities and the files to write, the
// folder they go to; the work itself is gerarArquivosLRF (ArquivosLRF.h) over the shared connection. The
// folder and the bimester are kept in TCEMTPARAM.INI of the database folder, section [TCEMT]. A close during
// a run (the main window asked the user first; a stop from outside asks nothing) stops the run before its
// next file and is refused until the run has stopped; the end says that the run was cancelled.
class TFrmLRF2017 : public QWidget, public TrabalhoEmAndamento
{
    Q_OBJECT

  public:
    static inline const QString ARQUIVO_INI = QStringLiteral("TCEMTPARAM.INI");
    static inline const QString SECAO_INI = QStringLiteral("TCEMT");
    static inline const QString CHAVE_CAMINHO = QStringLiteral("CAMINHOLRF");
    static inline const QString CHAVE_BIMESTRE = QStringLiteral("BIMESTRELRF");

    explicit TFrmLRF2017(QWidget *parent = nullptr);
    ~TFrmLRF2017() override;

    QComboBox *cbBimestre;
    QListWidget *Lista;
    QMap<QString, QCheckBox *> caixas; // the file boxes by file name
    QCheckBox *CheckTodos;
    QLineEdit *EdDiretorio;
    QToolButton *SB;
    QProgressBar *PrBar;
    QProgressBar *PBAR2;
    QPlainTextEdit *Memo1;
    QPlainTextEdit *Memo2;
    QPushButton *BtnConfirma;
    QPushButton *BtnFechar;

    QString AnoATU;
    QString Formato;

    // How the "..." button asks for a folder (tests replace it); empty: cancelled.
    void definirEscolhaPasta(std::function<QString()> escolher) { m_escolherPasta = std::move(escolher); }

    void FormShow();
    void CheckTodosClick();
    void SBClick();
    void BtnConfirmaClick();
    void GravaINI();
    // The codes of the ticked entities.
    QList<int> entidadesMarcadas() const;

    bool trabalhoEmAndamento() const override { return m_gerando; }
    QString avisoEmAndamento() const override;
    QString perguntaAoInterromper() const override;

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    QString arquivoIni() const;
    // The run's state on screen: its choices (bimester, entities, files, folder) and buttons off while it
    // writes, which read them at its start.
    void definirGerando(bool gerando);
    std::function<QString()> m_escolherPasta;
    QList<QWidget *> m_escolhas;
    bool m_mostrada = false;
    bool m_iniGravado = false;
    bool m_gerando = false;     // a run is writing the files
    bool m_pararPedido = false; // a close during the run: it stops before its next file
};
