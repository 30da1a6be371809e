#pragma once

#include "TabelaMemoria.h"

#include <QDialog>
#include <QString>

#include <functional>

class GradeDados;
class ModeloTabela;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

// "Edição dos Arquivos Padrões do APLIC": lists the XML data packets of a folder (the court's reference
// tables, or the last load folder the generator wrote) and shows one in a grid, where the user filters,
// sorts, sums a column and, where allowed, inserts, deletes and edits rows and saves the packet back.
//
// A reference folder (it holds VERSAO.XML) is editable throughout. In a load folder only
// MOVIMENTO_MATERIAL.XML is: the other files carry the digital signature of the load, and for that one
// file the screen writes the one-line MD5 list HASH_ARQUIVOS_XMLS_MANUAL.TXT on request.
//
// A packet is saved in the form it was read in (UTF-8 XML, ANSI XML or binary), with the change log
// merged first, and the file is replaced whole or not at all. A file that is not a readable packet gives
// a message and leaves the grid closed; nothing on disk is touched.
class TFrmVisualiza : public QDialog
{
    Q_OBJECT

  public:
    static inline const QString ARQUIVOS_PADROES = QStringLiteral("ARQUIVOS PADRÕES");
    static inline const QString GERACAO_ARQUIVOS = QStringLiteral("GERAÇÃO DOS ARQUIVOS");
    static inline const QString ARQUIVO_EDITAVEL_GERACAO = QStringLiteral("MOVIMENTO_MATERIAL.XML");
    static inline const QString ARQUIVO_HASH_MANUAL = QStringLiteral("HASH_ARQUIVOS_XMLS_MANUAL.TXT");
    // TCEMTPARAM.INI in the database folder, section [TCEMT].
    static inline const QString ARQUIVO_INI = QStringLiteral("TCEMTPARAM.INI");
    static inline const QString SECAO_INI = QStringLiteral("TCEMT");
    static inline const QString CHAVE_CAMINHO_VISUAL = QStringLiteral("CAMINHOVISUAL");
    static inline const QString CHAVE_ULTIMO_GERADO = QStringLiteral("ULTIMOCAMINHOGERADO");

    explicit TFrmVisualiza(QWidget *parent = nullptr);
    ~TFrmVisualiza() override;

    QLabel *LblTitulo;
    QLineEdit *edtLocal;
    QToolButton *sb;
    QComboBox *ComboTIPO;
    QListWidget *Lista;
    GradeDados *DBGrid1;
    QPlainTextEdit *memoFiltro;
    QPushButton *BtnFiltrar;
    QPushButton *BtnSalvar;
    QPushButton *BtnInserir;
    QPushButton *BtnExcluir;
    QPushButton *BtnGerarAssinatura;
    QPushButton *BtnFechar;
    QAction *SomarColuna;
    QLabel *LabAviso;
    QStatusBar *StatusBar;
    QLabel *Painel[3];

    // The folder is a reference folder (it holds VERSAO.XML).
    bool FazEdicao = false;
    // Ctrl was pressed since the last click on a column title.
    bool ChaveContrl = false;

    // The packet shown (Cds) and whether one is loaded.
    TabelaMemoria &Cds() { return m_cds; }
    bool cdsAberto() const { return m_cdsAberto; }
    ModeloTabela *modelo() const { return m_modelo; }
    // The file shown, as listed (empty when none) and the form it was read in.
    const QString &arquivoAtual() const { return m_arquivo; }
    FormaPacote formaAtual() const { return m_forma; }

    // How the folder button asks for a folder (tests replace it); empty: cancelled.
    void definirEscolhaPasta(std::function<QString()> escolher) { m_escolherPasta = std::move(escolher); }

    void FormShow();
    void ComboTIPOChange();
    void sbClick();
    void edtLocalExit();
    void listarPasta();
    // A file of the list, by its name as listed.
    void abrirArquivo(const QString &nome);
    void BtnFiltrarClick();
    void tituloClicado(int coluna);
    void BtnInserirClick();
    void BtnExcluirClick();
    void BtnSalvarClick();
    void BtnGerarAssinaturaClick();
    void SomarColunaClick();

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    QString pastaReferencia() const;
    QString arquivoIni() const;
    QString caminhoDoArquivo(const QString &nome) const;
    void fecharCds();
    void habilitarEdicao(bool salvarExcluirInserir);
    void mostrarQuantidadeArquivos();
    void mostrarQuantidadeRegistros();
    void mostrarLinhaAtual();

    TabelaMemoria m_cds;
    bool m_cdsAberto = false;
    ModeloTabela *m_modelo;
    QString m_arquivo;
    FormaPacote m_forma = FormaPacote::XmlUtf8;
    std::function<QString()> m_escolherPasta;
    bool m_mostrada = false;
};
