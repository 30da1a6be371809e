#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// General configuration ("Configurações"): the folder of the court's reference tables (LOCAL_APLIC of
// PARAM_TCEMT_PCASP.XML beside the program), the budget detail level, the bank-account form and the
// procurement-number form kept in CADCLI, the date of the journal's opening movement (DATAMOVDIARIO of
// TCEMTPARAM.INI in the database folder) and the counters of the contract files and of the procurement
// documents in PR_SEQGERENCIA.
//
// Modal, created and freed by its opener; every showing reads everything again. "Confirmar" writes each
// setting on its own, in order (file, CADCLI, INI, contract counters); "Atualizar" writes the
// procurement-document counter alone, in a transaction of its own.
class TFrmGeral : public QDialog
{
    Q_OBJECT

  public:
    explicit TFrmGeral(QWidget *parent = nullptr);

    // Counter rows of the procurement documents: IDPESSOA holds the day of the row's date.
    static inline const QString TABELA_DOCUMENTOS = QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO.XML");
    // The contract files whose counters the screen keeps, in the order they are written.
    static const QStringList &arquivosContrato();

    QLabel *LblTitulo;
    QLineEdit *EdtAplic;
    QToolButton *sb;
    QGroupBox *RadioGroup1;
    QGroupBox *RadioGroup2;
    QGroupBox *RadioGroup3;
    QRadioButton *RbModalidade;
    QRadioButton *RbElemento;
    QRadioButton *RbContaReduzida;
    QRadioButton *RbContaCompleta;
    QRadioButton *RbSequencial;
    QRadioButton *RbPorModalidade;
    QComboBox *ComboDataMov;
    QCheckBox *CkContrato;
    QCheckBox *CkPublicacao_Contrato;
    QCheckBox *CkContrato_Fiscal;
    QCheckBox *CkContrato_Acompanhamento;
    QLineEdit *EdContrato;
    QLineEdit *EdPublicacao_Contrato;
    QLineEdit *EdContrato_Fiscal;
    QLineEdit *EdContrato_Acompanhamento;
    QLineEdit *EdDtTemp;
    QLineEdit *edSeq;
    QPushButton *BtnAtualizar;
    QPushButton *BtnConfirma;
    QPushButton *BtnFechar;

    // How the folder button asks for a folder (title, folder shown first); an empty answer keeps the text.
    std::function<QString(QWidget *pai, const QString &titulo, const QString &inicial)> escolherPasta;

    // Chosen item of a radio group: 0, 1, or -1 when none.
    int indiceGrupo(const QGroupBox *grupo) const;
    void definirIndiceGrupo(QGroupBox *grupo, int indice);

    // The date typed in EdDtTemp; invalid when the text is not a date.
    QDate dataReferencia() const;

    void FormShow();
    void EdDtTempExit();
    void BtnConfirmaClick();
    void BtnAtualizarClick();
    void sbClick();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    struct Contador {
        QString arquivo;
        QCheckBox *caixa;
        QLineEdit *campo;
    };
    QButtonGroup *grupoDe(const QGroupBox *grupo) const;
    void confirmarContadores();

    QList<Contador> m_contadores;
    QList<QPair<const QGroupBox *, QButtonGroup *>> m_grupos;
    QString m_ano;                  // CADCLI.MEXER read at the last showing
    bool m_contadoresLidos = false; // the boxes show what the database holds
};
