#pragma once

#include "ContextoGeracao.h"
#include "ExecucaoCarga.h"
#include "NotificadorGeracao.h"
#include "TrabalhoEmAndamento.h"

#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>

class AvisosDoTrabalho;
class GradeDados;
class ModeloTabela;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class RegistroGeradores;
class TDMAplic2017;
class TFrmLicitTemp;

// The generator form ("Gerador XML (Aplic)"): the user chooses the load kind, the entity, the month or
// the sending date, the output folder, the files and the options, and starts the run. The form keeps the
// run's state (ContextoGeracao) and shows what the run reports: the file list with its state images, the
// progress, the SQL echo of developer mode and the log tab.
//
// The run itself is ExecucaoCarga; the form is its notifier and its screen.
// The print of the last generation log (DM->CdsLog) in a maximised preview at 80 %, from which it goes to the
// printer or to a PDF file. Used by the generator form and by the main window's log button.
void imprimirLogGeracao(QWidget *pai);

class TFrmAplic2017 : public QWidget,
                      public NotificadorGeracao,
                      public TelaExecucao,
                      public TrabalhoEmAndamento
{
    Q_OBJECT

  public:
    static inline const QString ARQUIVO_INI = QStringLiteral("TCEMTPARAM.INI");
    static inline const QString SECAO_INI = QStringLiteral("TCEMT");

    // The data module DM must exist; the record layouts and the registry outlive the form.
    TFrmAplic2017(TDMAplic2017 &dados, RegistroGeradores &registro, QWidget *parent = nullptr);
    ~TFrmAplic2017() override;

    ContextoGeracao &contexto() { return m_ctx; }
    ExecucaoCarga &execucao() { return *m_execucao; }
    bool executando() const { return m_executando; }
    // A run in progress: closing the form would stop it.
    bool trabalhoEmAndamento() const override { return m_executando; }
    QString avisoEmAndamento() const override;
    QString perguntaAoInterromper() const override;
    // The months of CbMes ("01 - JANEIRO" ... "12 - DEZEMBRO").
    static QStringList meses();
    // The load folder name of a kind ("CARGA MENSAL (01 - JANEIRO)\"); empty for no kind.
    static QString pastaDoTipo(int tipo, const QString &textoMes);
    // The picture of a state image of the file list and of the log grid.
    static QIcon iconeEstado(ImagemEstado estado);

    // The print of the log (RelLog in a print preview); tests replace it.
    std::function<void()> imprimirLog;
    // The folder dialog of the folder button (starts at the folder given; empty when cancelled); tests
    // replace it.
    std::function<QString(const QString &atual)> escolherPastaSaida;
    // The procurement picker shown by "Licitações"; tests replace it (returns the dialog's result).
    std::function<int(TFrmLicitTemp &)> mostrarLicitacoes;

    // ---- controls, by the names the system gives them -----------------------------------------------
    QTabWidget *PageControl = nullptr;
    QWidget *TabGeracao = nullptr;
    QWidget *TabErros = nullptr;
    QWidget *TabXML = nullptr;
    QWidget *TabSQL = nullptr;
    // The choices of the run (kind, entity, month or date, folder), the options and the file list: off while a
    // run goes, which read them at its start.
    QWidget *PainelEscolhas = nullptr;
    QWidget *GrupoOpcoes = nullptr;
    QComboBox *ComboTIPO = nullptr;
    QComboBox *Cbent = nullptr;
    QComboBox *CbMes = nullptr;
    QLabel *LabMes = nullptr;
    QLineEdit *EdDtTemp = nullptr;
    QLineEdit *EdtLocal = nullptr;
    QToolButton *btnAbre = nullptr;
    QPushButton *BtnLicitacao = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnConfirmaDM = nullptr;
    QPushButton *BtnFechar = nullptr;
    QCheckBox *CkReg = nullptr;
    QCheckBox *CheckAssinatura = nullptr;
    QCheckBox *CheckData31 = nullptr;
    QCheckBox *CheckFazComErros = nullptr;
    QCheckBox *CheckFonteRecurso = nullptr;
    QCheckBox *CheckIgnoraRecDes = nullptr;
    QCheckBox *CheckDemonstraTotais = nullptr;
    QListWidget *CheckXML = nullptr;
    QCheckBox *CheckBoxXML = nullptr;
    QCheckBox *CheckIgnorados = nullptr;
    QTreeWidget *LstArqs = nullptr;
    QProgressBar *ProgTotal = nullptr;
    QProgressBar *ProgParcial = nullptr;
    QLabel *LabTotal = nullptr;
    QLabel *LabParcial = nullptr;
    QLabel *LabContaErros = nullptr;
    QLabel *LabErroIgnorado = nullptr;
    QLabel *LabContaMov = nullptr;
    QLabel *LabContaDuplicada = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    // Log tab
    GradeDados *DBGrid1 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    QComboBox *ComboFiltroErro = nullptr;
    QComboBox *ComboXML = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QLabel *LabAviso = nullptr;
    ModeloTabela *modeloLog() const { return m_modeloLog; }

    // ---- handlers ------------------------------------------------------------------------------------
    void FormShow();
    void ComboTIPOChange();
    void preencherLista();
    void CheckBoxXMLClick();
    void CheckIgnoradosClick();
    void btnAbreClick();
    void BtnLicitacaoClick();
    void BtnFecharClick();
    ResultadoExecucao BtnConfirmaClick();
    void GravaINI();
    void abrirDesenvolvedor(); // Ctrl+F11
    void filtrarLog();
    void BtnImprimirClick();

    // ---- NotificadorGeracao ----------------------------------------------------------------------------
    void linhaAdicionada(int indice, const LinhaListaArquivos &linha) override;
    void linhaAtualizada(int indice, const LinhaListaArquivos &linha) override;
    void listaLimpa() override;
    void rotuloTotal(const QString &texto) override;
    void rotuloParcial(const QString &texto) override;
    void progressoParcial(const BarraProgresso &barra) override;
    void progressoTotal(const BarraProgresso &barra) override;
    void ecoSQL(const QStringList &linhas) override;
    void rotuloErrosEncontrados(const QString &texto) override;
    void rotuloErrosIgnorados(const QString &texto) override;
    void arquivoNoFiltro(const QString &arquivo) override;
    void rotuloContaMovimento(const QString &texto) override;
    void rotuloContaDuplicada(const QString &texto) override;
    void mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo) override;
    bool pararSolicitado() override;
    void editarJustificativas(const QString &pastaSaida, const QString &tipoEnvio) override;
    void processarEventos() override;

    // ---- TelaExecucao ------------------------------------------------------------------------------------
    void inicioExecucao() override;
    void aguarde(bool aberto) override;
    void cursorEspera(bool espera) override;
    void botaoFechar(const QString &legenda, bool habilitado) override;
    void gravaINI() override { GravaINI(); }
    void escolherPasta() override { btnAbreClick(); }
    void focarDataTempestivo() override;
    void mostrarLog(bool irParaLog) override;
    void fimExecucao() override;
    void execucaoParada() override;

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    // What "Cancelar" does during a run, and a close during it.
    void pararGeracao();
    // The choices, the options, the file list, the buttons that start or change a run and the log's print, as
    // the run's state allows: on between runs (each as the load kind allows), off during one.
    void habilitarEscolhas();
    void montarTela();
    QWidget *montarAbaGeracao();
    QWidget *montarAbaErros();
    QWidget *montarAbaXML();
    void preencherEntidades();
    void lerINI();
    void pintarLinha(int indice);
    void levarEscolhasAoContexto();
    QString arquivoIni() const;
    // The output folder as the settings and the run take it: the folder as read from the settings (or
    // built in developer mode) while the box shows it unchanged, else the text of the box.
    QString pastaSaida() const;
    void mostrarPastaSaida(const QString &pasta);

    TDMAplic2017 &m_dados;
    RegistroGeradores &m_registro;
    ContextoGeracao m_ctx;
    std::unique_ptr<ExecucaoCarga> m_execucao;
    ModeloTabela *m_modeloLog = nullptr;
    // The output folder as stored and as the box shows it (the host's separators).
    QString m_pastaGuardada;
    QString m_pastaMostrada;
    // The load folder name of the kind (and month) last saved in the settings (GravaINI), ending in "\";
    // empty before a kind is chosen.
    QString m_pastaCarga;
    bool m_mostrado = false;
    bool m_executando = false;
    // The notices opened beside the run that is going on (BtnConfirmaClick holds it); nullptr between runs.
    AvisosDoTrabalho *m_avisos = nullptr;
    bool m_fechando = false;
    // The sending date was refused during a run: it takes the focus when the choices are on again.
    bool m_focarDataAoTerminar = false;
};
