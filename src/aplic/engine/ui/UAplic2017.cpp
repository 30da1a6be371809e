/*
 * Drives the screen where a load of XML files is chosen, generated and followed. The constructor
 * builds the widgets, and the first show fills the entities, reads the INI file and lists the
 * files of the chosen load kind. BtnConfirmaClick copies the choices into m_ctx and an
 * EscolhasCarga and calls m_execucao, which calls back into this form to fill rows, bars, captions
 * and the log tab. That call stays on the stack until the run ends, and m_executando marks the
 * span: the choices are off, and closing becomes a request to stop through m_ctx.Parar.
 */
#include "UAplic2017.h"

#include "Aplicacao.h"
#include "ArquivoIni.h"
#include "AvisosSemEspera.h"
#include "BaseDados.h"
#include "CaminhoDB.h"
#include "DadosAplic2017.h"
#include "DialogoArquivo.h"
#include "DialogoLocal.h"
#include "ErroAplicacao.h"
#include "GradeDados.h"
#include "LogGeracao.h"
#include "ModeloTabela.h"
#include "Notificador.h"
#include "PainelStatus.h"
#include "RegistroGeradores.h"
#include "RelLog.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"
#include "UJustificaDoc.h"
#include "ULicittemp.h"
#include "VisualizarRelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

using SistemaArquivos::caminhoExibido;
using SistemaArquivos::caminhoReal;
using SistemaArquivos::juntar;

namespace
{

// The log grid: the STATUS column is drawn as the error or warning picture, without its text.
class ModeloLog : public ModeloTabela
{
  public:
    using ModeloTabela::ModeloTabela;
    // Takes over three roles of the STATUS column: a picture, an empty text so that the word is
    // not drawn beside it, and the word as tool tip. Whatever else the view asks goes to the base
    // class.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.isValid() && campoDaColuna(index.column()) == QLatin1String("STATUS")) {
            // Asked of the base class, because this override answers DisplayRole with an empty
            // text. Any status other than ERRO gets the warning picture.
            const bool erro =
                ModeloTabela::data(index, Qt::DisplayRole).toString().trimmed() == QLatin1String("ERRO");
            if (role == Qt::DecorationRole)
                return TFrmAplic2017::iconeEstado(erro ? ImagemEstado::CriadoComErros
                                                       : ImagemEstado::ComAdvertencias);
            if (role == Qt::DisplayRole)
                return QString();
            if (role == Qt::ToolTipRole)
                return ModeloTabela::data(index, Qt::DisplayRole);
        }
        return ModeloTabela::data(index, role);
    }
};

const char *const PROPRIEDADE_ESTADO = "imagemEstado";

} // namespace

TFrmAplic2017::TFrmAplic2017(TDMAplic2017 &dados, RegistroGeradores &registro, QWidget *parent)
    : QWidget(parent), m_dados(dados), m_registro(registro)
{
    setObjectName(QStringLiteral("FrmAplic2017"));
    setWindowTitle(QStringLiteral("Gerador XML (Aplic)"));
    // DM is dereferenced here, so the data module has to exist before the form is created. The run
    // receives this form twice: here as its notifier and on the next line as its screen.
    m_execucao = std::make_unique<ExecucaoCarga>(m_ctx, *DM, m_dados, m_registro, *this);
    m_execucao->definirTela(this);
    // The print and the two dialogs are held as assignable functions, so a caller can replace
    // them. BtnImprimirClick accepts an empty imprimirLog, but the other two are called without a
    // test and must stay set.
    imprimirLog = [this] { imprimirLogGeracao(this); };
    mostrarLicitacoes = [](TFrmLicitTemp &d) { return d.exec(); };
    escolherPastaSaida = [this](const QString &atual) {
        return ::escolherPasta(this, QStringLiteral("Selecione onde o Arquivo será Gerado"), atual);
    };
    montarTela();
}

TFrmAplic2017::~TFrmAplic2017() = default;

QStringList TFrmAplic2017::meses()
{
    // The position is what GravaINI stores as REFERENCIA (March is 2), and the text becomes part
    // of the monthly folder's name. Changing a caption therefore changes where the files of that
    // month go.
    return {
        QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"),   QStringLiteral("05 - MAIO"),      QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"),   QStringLiteral("08 - AGOSTO"),    QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"),  QStringLiteral("12 - DEZEMBRO")};
}

// Gives the subfolder of a load kind, with its final backslash: the monthly load with "03 - MARÇO"
// gives "CARGA MENSAL (03 - MARÇO)\".
QString TFrmAplic2017::pastaDoTipo(int tipo, const QString &textoMes)
{
    // Indexed by load kind. The empty third entry holds a place, so that the names after it keep
    // their positions.
    static const QStringList pastas{QStringLiteral("PEÇAS DE PLANEJAMENTO\\"),
                                    QStringLiteral("CARGA INICIAL\\"),
                                    QString(),
                                    QStringLiteral("CARGA ESPECIAL DE JULGAMENTO DAS CONTAS\\"),
                                    QStringLiteral("CARGA ESPECIAL DE CONTAS DE GOVERNO\\"),
                                    QStringLiteral("CARGA ESPECIAL DO PPA\\"),
                                    QStringLiteral("CARGA ESPECIAL DA LDO\\"),
                                    QStringLiteral("CARGA ESPECIAL DA LOA\\"),
                                    QStringLiteral("CARGA DE ENVIO IMEDIATO\\")};
    if (tipo == CargaMensal)
        return QStringLiteral("CARGA MENSAL (") + textoMes + QStringLiteral(")\\");
    // The range test covers the -1 of a combo without a selection, which gives an empty name.
    return tipo >= 0 && tipo < pastas.size() ? pastas[tipo] : QString();
}

QIcon TFrmAplic2017::iconeEstado(ImagemEstado estado)
{
    // The pictures come from the application's current style, so the list, its legend and the log
    // grid share one set of icons.
    QStyle *s = QApplication::style();
    switch (estado) {
    case ImagemEstado::CriadoComErros:
        return s->standardIcon(QStyle::SP_MessageBoxCritical);
    case ImagemEstado::GeradoComSucesso:
        return s->standardIcon(QStyle::SP_DialogApplyButton);
    case ImagemEstado::SemRegistros:
        return s->standardIcon(QStyle::SP_FileIcon);
    case ImagemEstado::SendoPreenchido:
        return s->standardIcon(QStyle::SP_BrowserReload);
    case ImagemEstado::ComAdvertencias:
        return s->standardIcon(QStyle::SP_MessageBoxWarning);
    }
    // Reached just by a value outside the enumeration, which gets an empty icon.
    return {};
}

// ---- building the screen -------------------------------------------------------------------------------

void TFrmAplic2017::montarTela()
{
    auto *raiz = new QVBoxLayout(this);
    auto *cabecalho = new QLabel(QStringLiteral("Gerador de Arquivos XML (Aplic 2017)"), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The tab builders create the controls that the connections further down refer to, so they
    // have to run before them.
    TabGeracao = montarAbaGeracao();
    TabErros = montarAbaErros();
    TabXML = montarAbaXML();
    TabSQL = new QWidget(this);
    TabSQL->setObjectName(QStringLiteral("TabSQL"));
    auto *lsql = new QVBoxLayout(TabSQL);
    Memo1 = new QPlainTextEdit(TabSQL);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    lsql->addWidget(Memo1);
    PageControl->addTab(TabGeracao, QStringLiteral("Geração de Arquivos"));
    PageControl->addTab(TabErros, QStringLiteral("Log de Erros"));
    PageControl->addTab(TabXML, QStringLiteral("Escolha os XMLs"));
    PageControl->addTab(TabSQL, QStringLiteral("SQL dos Arquivos"));
    raiz->addWidget(PageControl, 1);

    auto *botoes = new QHBoxLayout;
    BtnLicitacao = new QPushButton(QStringLiteral("Licitações"), this);
    BtnLicitacao->setObjectName(QStringLiteral("BtnLicitacao"));
    BtnConfirma = new QPushButton(QStringLiteral("Iniciar Geração"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    BtnConfirmaDM = new QPushButton(QStringLiteral("Iniciar Geração DM"), this);
    BtnConfirmaDM->setObjectName(QStringLiteral("BtnConfirmaDM"));
    BtnConfirmaDM->setVisible(false);
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    botoes->addWidget(BtnLicitacao);
    botoes->addStretch();
    botoes->addWidget(BtnConfirma);
    botoes->addWidget(BtnConfirmaDM);
    botoes->addWidget(BtnFechar);
    raiz->addLayout(botoes);

    // QComboBox::activated answers to the user and not to setCurrentIndex, so lerINI can set the
    // kind without refilling the list; FormShow then calls ComboTIPOChange itself.
    connect(ComboTIPO, &QComboBox::activated, this, &TFrmAplic2017::ComboTIPOChange);
    // As clicked does not fire for setChecked, code that changes this box has to call
    // CheckBoxXMLClick to bring the list into line.
    connect(CheckBoxXML, &QCheckBox::clicked, this, &TFrmAplic2017::CheckBoxXMLClick);
    connect(CheckIgnorados, &QCheckBox::clicked, this, &TFrmAplic2017::CheckIgnoradosClick);
    connect(btnAbre, &QToolButton::clicked, this, &TFrmAplic2017::btnAbreClick);
    connect(BtnLicitacao, &QPushButton::clicked, this, &TFrmAplic2017::BtnLicitacaoClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmAplic2017::BtnFecharClick);
    connect(BtnConfirma, &QPushButton::clicked, this, [this] { BtnConfirmaClick(); });
    // Uses toggled, which also fires when abrirDesenvolvedor ticks the box from code. The notice
    // that rows with errors produce no XML hides as soon as the option makes it untrue.
    connect(CheckFazComErros, &QCheckBox::toggled, this,
            [this](bool marcado) { LabAviso->setVisible(!marcado); });

    auto *f10 = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10), this);
    // Active while the focus is in this form or one of its children, so the same keys stay free
    // elsewhere in the program.
    f10->setContext(Qt::WidgetWithChildrenShortcut);
    // Shows or hides an option of the run: none changes while a run goes, which read them at its start.
    connect(f10, &QShortcut::activated, this, [this] {
        if (!m_executando)
            CheckData31->setVisible(!CheckData31->isVisible());
    });
    auto *f11 = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F11), this);
    f11->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f11, &QShortcut::activated, this, &TFrmAplic2017::abrirDesenvolvedor);
    // Ctrl+A selects the whole SQL echo.
    auto *ctrlA = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), Memo1);
    // Limited to the memo's own focus: Ctrl+A in the other edits keeps its usual meaning.
    ctrlA->setContext(Qt::WidgetShortcut);
    connect(ctrlA, &QShortcut::activated, Memo1, &QPlainTextEdit::selectAll);
}

QWidget *TFrmAplic2017::montarAbaGeracao()
{
    auto *aba = new QWidget(this);
    aba->setObjectName(QStringLiteral("TabGeracao"));
    auto *l = new QVBoxLayout(aba);

    PainelEscolhas = new QWidget(aba);
    PainelEscolhas->setObjectName(QStringLiteral("PainelEscolhas"));
    auto *escolhas = new QGridLayout(PainelEscolhas);
    escolhas->setContentsMargins(0, 0, 0, 0);
    ComboTIPO = new QComboBox(aba);
    ComboTIPO->setObjectName(QStringLiteral("ComboTIPO"));
    // The order of the texts is the numbering of the load kinds: currentIndex goes as it stands to
    // the run, to pastaDoTipo and to the INI file.
    ComboTIPO->addItems(textosTiposCarga());
    Cbent = new QComboBox(aba);
    Cbent->setObjectName(QStringLiteral("Cbent"));
    CbMes = new QComboBox(aba);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    CbMes->addItems(meses());
    // No month yet: lerINI restores the saved one, and ComboTIPOChange picks January for a monthly
    // load that has none.
    CbMes->setCurrentIndex(-1);
    LabMes = new QLabel(QStringLiteral("Mês de Referência"), aba);
    LabMes->setObjectName(QStringLiteral("LabMes"));
    EdDtTemp = new QLineEdit(aba);
    EdDtTemp->setObjectName(QStringLiteral("EdDtTemp"));
    EdDtTemp->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    EdDtTemp->setMaxLength(10);
    // Shown by ComboTIPOChange for the immediate load, the one kind that displays this date.
    EdDtTemp->setVisible(false);
    EdtLocal = new QLineEdit(aba);
    EdtLocal->setObjectName(QStringLiteral("EdtLocal"));
    btnAbre = new QToolButton(aba);
    btnAbre->setObjectName(QStringLiteral("btnAbre"));
    btnAbre->setText(QStringLiteral("..."));
    // Adding the controls to this layout makes them children of PainelEscolhas, though they were
    // created on the tab. That is what lets habilitarEscolhas turn them off together through the
    // panel.
    escolhas->addWidget(new QLabel(QStringLiteral("Tipo de Geração"), aba), 0, 0);
    escolhas->addWidget(ComboTIPO, 0, 1, 1, 2);
    escolhas->addWidget(new QLabel(QStringLiteral("Entidade"), aba), 1, 0);
    escolhas->addWidget(Cbent, 1, 1, 1, 2);
    escolhas->addWidget(LabMes, 2, 0);
    escolhas->addWidget(CbMes, 2, 1);
    escolhas->addWidget(EdDtTemp, 2, 2);
    escolhas->addWidget(new QLabel(QStringLiteral("Local onde o arquivo será gerado"), aba), 3, 0);
    escolhas->addWidget(EdtLocal, 3, 1);
    escolhas->addWidget(btnAbre, 3, 2);
    l->addWidget(PainelEscolhas);

    auto *opcoes = new QGroupBox(aba);
    opcoes->setObjectName(QStringLiteral("GrupoOpcoes"));
    GrupoOpcoes = opcoes;
    auto *lo = new QGridLayout(opcoes);
    // Creates a box, stores it in the member passed by reference and places it in the grid. The
    // member is valid as soon as the call returns, which the setVisible and setToolTip calls
    // between the boxes rely on.
    auto caixa = [&](QCheckBox *&c, const char *nome, const QString &legenda, bool marcada, int lin,
                     int col) {
        c = new QCheckBox(legenda, opcoes);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        lo->addWidget(c, lin, col);
    };
    // Two columns, so that the file list keeps its room on a small screen; the developer's options come
    // below.
    caixa(CkReg, "CkReg", QStringLiteral("Gerar Arquivos sem Registros"), false, 0, 0);
    caixa(CheckAssinatura, "CheckAssinatura", QStringLiteral("Gerar Assinatura Digital no Final da Geração"),
          true, 1, 0);
    caixa(CheckData31, "CheckData31",
          QStringLiteral("Gerar Datas do Lançto. do Diario p/ o Final do Periodo"), true, 1, 1);
    CheckData31->setToolTip(QStringLiteral(
        "Se checado, troca a data original do lançamento para a data final do Periodo gerado.\n"
        "Afeta os arquivos LANCAMENTO_CONTABIL_DIARIO_TCE e MOVIMENTO_CONTA_CONTABIL_TCEMT."));
    caixa(CheckFazComErros, "CheckFazComErros", QStringLiteral("Fazer XMLs mesmo com Erros ? "), false, 2, 0);
    // Hidden is not inactive: levarEscolhasAoContexto reads the hidden boxes too. Until developer
    // mode shows them, the defaults given here decide: no XML with errors, the resource source
    // validated, the revenue and expense check ignored.
    CheckFazComErros->setVisible(false);
    caixa(CheckFonteRecurso, "CheckFonteRecurso", QStringLiteral("Validar Fonte de Recurso? "), true, 2, 1);
    CheckFonteRecurso->setVisible(false);
    caixa(CheckIgnoraRecDes, "CheckIgnoraRecDes", QStringLiteral("Ignorar Verificação Receita x Despesa"),
          true, 3, 0);
    CheckIgnoraRecDes->setVisible(false);
    caixa(CheckDemonstraTotais, "CheckDemonstraTotais",
          QStringLiteral("Visualizar totalizações durante a geração"), false, 0, 1);
    l->addWidget(opcoes);

    LstArqs = new QTreeWidget(aba);
    LstArqs->setObjectName(QStringLiteral("LstArqs"));
    // A flat list: the rows have no children, so the space for expanders is dropped.
    LstArqs->setRootIsDecorated(false);
    // The seventh column has no title. linhaAtualizada writes no text to it but colours it with
    // the rest of the row.
    LstArqs->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tipo de Arquivo"),
                              QStringLiteral("Registros"), QStringLiteral("Data"), QStringLiteral("Tamanho"),
                              QStringLiteral("Status"), QString()});
    // Sized as the grids are: by title and content, widening as the run fills the rows.
    GradeDados::dicasDeTextoCortado(LstArqs);
    GradeDados::ajustarColunas(LstArqs, LstArqs->header());
    l->addWidget(LstArqs, 1);

    auto *legenda = new QHBoxLayout;
    const QList<QPair<ImagemEstado, QString>> legendas{
        {ImagemEstado::CriadoComErros, QStringLiteral("Criado com Erros")},
        {ImagemEstado::GeradoComSucesso, QStringLiteral("Gerado com Sucesso")},
        {ImagemEstado::SemRegistros, QStringLiteral("Sem Registros")},
        {ImagemEstado::SendoPreenchido, QStringLiteral("Sendo Preenchido")},
        {ImagemEstado::ComAdvertencias, QStringLiteral("Com Advertências")}};
    for (const auto &[estado, texto] : legendas) {
        auto *img = new QLabel(aba);
        // Takes the picture from the same function as the rows, so the legend cannot drift from
        // what the list shows.
        img->setPixmap(iconeEstado(estado).pixmap(16, 16));
        legenda->addWidget(img);
        legenda->addWidget(new QLabel(texto, aba));
    }
    legenda->addStretch();
    l->addLayout(legenda);

    // The account files name the account they are writing and, in developer mode, count the rows whose
    // key they already held. The legend leaves no room for an account on a 1024-pixel screen, so they have
    // a line of their own, and an account longer than the line is cut with "…" (whole in its tool tip):
    // the text a run leaves there never makes the form wider than the work space.
    auto *contas = new QHBoxLayout;
    LabContaMov = new PainelStatus(10, aba);
    LabContaMov->setObjectName(QStringLiteral("LabContaMov"));
    contas->addWidget(LabContaMov);
    LabContaDuplicada = new PainelStatus(10, aba);
    LabContaDuplicada->setObjectName(QStringLiteral("LabContaDuplicada"));
    LabContaDuplicada->setVisible(false);
    contas->addWidget(LabContaDuplicada);
    contas->addStretch();
    l->addLayout(contas);

    // Captions that cut a long text rather than push the bars.
    LabTotal = new PainelStatus(10, aba);
    LabTotal->setObjectName(QStringLiteral("LabTotal"));
    ProgTotal = new QProgressBar(aba);
    ProgTotal->setObjectName(QStringLiteral("ProgTotal"));
    LabParcial = new PainelStatus(10, aba);
    LabParcial->setObjectName(QStringLiteral("LabParcial"));
    ProgParcial = new QProgressBar(aba);
    ProgParcial->setObjectName(QStringLiteral("ProgParcial"));
    for (QProgressBar *p : {ProgTotal, ProgParcial}) {
        // With a range of 0 to 0 Qt would draw a moving busy bar; 0 to 1 with value 0 gives an
        // empty one at rest.
        p->setRange(0, 1);
        p->setValue(0);
    }
    // Each caption beside its bar, wide enough for the longest file name so that the bars stay still.
    auto *progresso = new QGridLayout;
    const int larguraRotulo = LabParcial->fontMetrics().horizontalAdvance(
        QStringLiteral("Finalizado o Arquivo => ") + QString(30, u'0'));
    LabTotal->setFixedWidth(larguraRotulo);
    LabParcial->setFixedWidth(larguraRotulo);
    progresso->addWidget(LabTotal, 0, 0);
    progresso->addWidget(ProgTotal, 0, 1);
    progresso->addWidget(LabParcial, 1, 0);
    progresso->addWidget(ProgParcial, 1, 1);
    progresso->setColumnStretch(1, 1);
    l->addLayout(progresso);
    return aba;
}

QWidget *TFrmAplic2017::montarAbaErros()
{
    auto *aba = new QWidget(this);
    aba->setObjectName(QStringLiteral("TabErros"));
    auto *l = new QVBoxLayout(aba);
    auto *filtros = new QHBoxLayout;
    ComboFiltroErro = new QComboBox(aba);
    ComboFiltroErro->setObjectName(QStringLiteral("ComboFiltroErro"));
    // filtrarLog recognises the first two options by their text, so a caption changed here must be
    // changed there. The other two, the blank one included, leave the status unfiltered.
    ComboFiltroErro->addItems({QStringLiteral("Erros"), QStringLiteral("Advertências"),
                               QStringLiteral("Erros e Advertências"), QString()});
    ComboFiltroErro->setCurrentIndex(2);
    ComboXML = new QComboBox(aba);
    ComboXML->setObjectName(QStringLiteral("ComboXML"));
    // The word filtrarLog reads as "no file filter"; inicioExecucao puts it back after emptying
    // the combo.
    ComboXML->addItem(QStringLiteral("TODOS"));
    // The counts a run leaves beside the filters give way to them where the row is short (developer mode
    // shows both), rather than widen the form.
    LabContaErros = new PainelStatus(10, aba);
    LabContaErros->setText(QStringLiteral("..."));
    LabContaErros->setObjectName(QStringLiteral("LabContaErros"));
    LabErroIgnorado = new PainelStatus(10, aba);
    LabErroIgnorado->setText(QStringLiteral("..."));
    LabErroIgnorado->setObjectName(QStringLiteral("LabErroIgnorado"));
    LabErroIgnorado->setVisible(false);
    BtnImprimir = new QPushButton(QStringLiteral("Imprimir"), aba);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    filtros->addWidget(new QLabel(QStringLiteral("Filtrar por:"), aba));
    filtros->addWidget(ComboFiltroErro);
    filtros->addWidget(new QLabel(QStringLiteral("XML:"), aba));
    filtros->addWidget(ComboXML, 1);
    filtros->addWidget(LabContaErros);
    filtros->addWidget(LabErroIgnorado);
    filtros->addWidget(BtnImprimir);
    l->addLayout(filtros);

    LabAviso = new QLabel(
        QStringLiteral(
            "Os Registros cujo status contiver (X) não serão gerados os XMLs. Faça a correção destes "
            "registros através dos nossos Sistemas e volte a executar a rotina de geração."),
        aba);
    LabAviso->setObjectName(QStringLiteral("LabAviso"));
    LabAviso->setWordWrap(true);
    l->addWidget(LabAviso);

    m_modeloLog = new ModeloLog(this);
    // The model is bound to the data module's own log table. Code that changes the rows or the
    // filter calls recarregar afterwards, so that the grid follows.
    m_modeloLog->definirTabela(
        &DM->CdsLog, {{QStringLiteral("STATUS"), QStringLiteral("MSG"), {}},
                      {QStringLiteral("ARQUIVO"), QStringLiteral("Arquivo XML"), {}},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Erro / Advertência"), {}},
                      {QStringLiteral("RESOLVER"), QStringLiteral("Como Resolver"), {}},
                      {QStringLiteral("REGISTRO"), QStringLiteral("N.º da Linha"), {}},
                      {QStringLiteral("TIPOARQUIVO"), QStringLiteral("Tipo de Arquivo"), {}},
                      {QStringLiteral("DATA"), QStringLiteral("Data de Geração"), {}},
                      {QStringLiteral("HORA"), QStringLiteral("Hora"), {}}});
    DBGrid1 = new GradeDados(aba);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->definirModelo(m_modeloLog);
    DBGrid1->definirOrdenarPeloTitulo(true);
    l->addWidget(DBGrid1, 3);
    Memo3 = new QPlainTextEdit(aba);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    l->addWidget(Memo3, 1);

    // The memo shows the whole text of the current cell, which the grid may cut. Without a current
    // cell, the row or column is negative and the memo is emptied.
    connect(DBGrid1, &GradeDados::atualMudou, this, [this](int linha, int coluna) {
        Memo3->setPlainText(linha >= 0 && coluna >= 0 ? m_modeloLog->textoCelula(linha, coluna).trimmed()
                                                      : QString());
    });
    // A click writes the text again even on the cell that is already current, for example after
    // the memo was cleared.
    connect(DBGrid1, &GradeDados::clicked, this, [this](const QModelIndex &i) {
        Memo3->setPlainText(m_modeloLog->textoCelula(i.row(), i.column()).trimmed());
    });
    // currentIndexChanged fires for changes made by code as well, which is why inicioExecucao
    // blocks the combos' signals while it refills one of them.
    connect(ComboFiltroErro, &QComboBox::currentIndexChanged, this, &TFrmAplic2017::filtrarLog);
    connect(ComboXML, &QComboBox::currentIndexChanged, this, &TFrmAplic2017::filtrarLog);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmAplic2017::BtnImprimirClick);
    return aba;
}

QWidget *TFrmAplic2017::montarAbaXML()
{
    auto *aba = new QWidget(this);
    aba->setObjectName(QStringLiteral("TabXML"));
    auto *l = new QVBoxLayout(aba);
    l->addWidget(new QLabel(QStringLiteral("Escolha de Arquivos XML (Aplic) a serem gerados."), aba));
    CheckXML = new QListWidget(aba);
    CheckXML->setObjectName(QStringLiteral("CheckXML"));
    // Four columns: the items flow top to bottom and wrap into the next column.
    CheckXML->setFlow(QListView::TopToBottom);
    CheckXML->setWrapping(true);
    CheckXML->setResizeMode(QListView::Adjust);
    l->addWidget(CheckXML, 1);
    auto *caixas = new QHBoxLayout;
    CheckBoxXML = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), aba);
    CheckBoxXML->setObjectName(QStringLiteral("CheckBoxXML"));
    CheckBoxXML->setChecked(true);
    CheckIgnorados = new QCheckBox(QStringLiteral("Mostrar Ignorados"), aba);
    CheckIgnorados->setObjectName(QStringLiteral("CheckIgnorados"));
    CheckIgnorados->setChecked(true);
    caixas->addWidget(CheckBoxXML);
    caixas->addWidget(CheckIgnorados);
    caixas->addStretch();
    l->addLayout(caixas);
    l->addWidget(
        new QLabel(QStringLiteral("  Mesmo marcando todos os XMLs o sistema só irá gerar os que forem "
                                  "referentes ao Tipo de Arquivo escolhido."),
                   aba));
    return aba;
}

// ---- showing and choices ---------------------------------------------------------------------------------

void TFrmAplic2017::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget is shown again after being hidden. Without this flag the second show would read the
    // INI file once more and overwrite what the user had chosen.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

QString TFrmAplic2017::arquivoIni() const
{
    // The one place that builds the path, so lerINI and GravaINI work on the same file.
    return juntar(CaminhoDB(QStringLiteral("D")), ARQUIVO_INI);
}

void TFrmAplic2017::FormShow()
{
    // Both tabs start hidden: the SQL echo appears with developer mode, the log when the run calls
    // mostrarLog.
    PageControl->setTabVisible(PageControl->indexOf(TabSQL), false);
    PageControl->setTabVisible(PageControl->indexOf(TabErros), false);
    PageControl->setCurrentIndex(0);
    // Has to come before lerINI, which restores the entity by its position and checks that
    // position against the number of items in Cbent.
    preencherEntidades();
    LogGeracao::apagarArquivo();
    lerINI();
    m_ctx.FazDEBUG = false;
    CheckBoxXMLClick();
    // Brings the month, the date, the buttons and the file list into line with the kind lerINI has
    // just set, since setting it there triggers nothing.
    ComboTIPOChange();
    ComboTIPO->setFocus();
}

void TFrmAplic2017::preencherEntidades()
{
    Cbent->clear();
    QSqlQuery q(DM->Conexao());
    // When the query fails the list stays empty, no entity is selected and the screen opens
    // without a message from here.
    if (q.exec(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA ASC"))) {
        const QSqlRecord colunas = q.record();
        const int empresa = colunas.indexOf(QStringLiteral("EMPRESA"));
        const int nome = colunas.indexOf(QStringLiteral("NOME"));
        // The number is padded to four digits: entity 1 becomes "0001 - " and its name. The run
        // receives this whole text, not the number alone.
        while (q.next())
            Cbent->addItem(QStringLiteral("%1").arg(q.value(empresa).toInt(), 4, 10, QLatin1Char('0')) +
                           QStringLiteral(" - ") + q.value(nome).toString());
    }
    Cbent->setCurrentIndex(Cbent->count() > 0 ? 0 : -1);
}

// Shows a folder and remembers both spellings, the stored one and the one displayed, so that
// pastaSaida can tell whether the user has edited the box.
void TFrmAplic2017::mostrarPastaSaida(const QString &pasta)
{
    m_pastaGuardada = pasta;
    m_pastaMostrada = caminhoExibido(pasta);
    EdtLocal->setText(m_pastaMostrada);
}

QString TFrmAplic2017::pastaSaida() const
{
    // An untouched box gives back the stored spelling, so showing a folder and saving it again
    // does not rewrite it. Any edit makes the two texts differ, and then the typed one counts.
    return EdtLocal->text() == m_pastaMostrada ? m_pastaGuardada : EdtLocal->text();
}

void TFrmAplic2017::lerINI()
{
    // A failure ends the reading where it happens: the message appears, and the settings not yet
    // reached keep the values they had.
    try {
        ArquivoIni ini(arquivoIni());
        mostrarPastaSaida(ini.lerTexto(SECAO_INI, QStringLiteral("CAMINHO")));
        const int tipo = ini.lerInteiro(SECAO_INI, QStringLiteral("TIPOARQUIVO"), 2);
        // A number that is not a valid load kind selects nothing rather than some other kind.
        ComboTIPO->setCurrentIndex(tipoCargaValido(tipo) ? tipo : -1);
        CheckData31->setChecked(ini.lerBool(SECAO_INI, QStringLiteral("CHECKDATA_31"), true));
        EdDtTemp->setText(ini.lerTexto(SECAO_INI, QStringLiteral("DATATEMPESTIVO")));
        const int mes = ini.lerInteiro(SECAO_INI, QStringLiteral("REFERENCIA"), -1);
        // The index starts at zero, so 0 to 11 are accepted; the -1 saved for a load without a
        // month passes through as "none".
        CbMes->setCurrentIndex(mes >= 0 && mes < CbMes->count() ? mes : -1);
        const int ent = ini.lerInteiro(SECAO_INI, QStringLiteral("ENTIDADE"), 0);
        // A position beyond the current list, as when entities have been removed, keeps the first
        // one chosen by preencherEntidades.
        if (ent >= 0 && ent < Cbent->count())
            Cbent->setCurrentIndex(ent);
        // Goes straight into the context, because no control of this form shows it; GravaINI does
        // not write it either.
        m_ctx.TipoDataMov =
            ini.lerTexto(SECAO_INI, QStringLiteral("DATAMOVDIARIO"), QStringLiteral("INICIAL"));
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
    }
}

void TFrmAplic2017::ComboTIPOChange()
{
    const int tipo = ComboTIPO->currentIndex();
    // The month belongs to the monthly load alone. For the other kinds the selection is dropped,
    // so CbMes gives the run an empty text and the INI file -1.
    if (tipo == CargaMensal) {
        CbMes->setEnabled(true);
        if (CbMes->currentIndex() < 0)
            CbMes->setCurrentIndex(0);
    } else {
        CbMes->setCurrentIndex(-1);
        CbMes->setEnabled(false);
    }
    const bool imediato = tipo == CargaEnvioImediato;
    EdDtTemp->setVisible(imediato);
    LabMes->setText(imediato ? QStringLiteral("Data de Referência") : QStringLiteral("Mês de Referência"));
    // The procurement button depends on the load kind, and this is where its state is worked out.
    habilitarEscolhas();
    // Fills the list with the ignored files included; the next call takes them out again when
    // "Mostrar Ignorados" is off.
    preencherLista();
    CheckIgnoradosClick();
}

void TFrmAplic2017::preencherLista()
{
    CheckXML->clear();
    for (const ItemListaArquivos &item : m_registro.listaArquivos(ComboTIPO->currentIndex(), true)) {
        // Constructed with the list as parent, the item adds itself and belongs to the list, whose
        // clear deletes it.
        auto *i = new QListWidgetItem(item.texto, CheckXML);
        i->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // An item gets its check box once it has a check state; the flag above merely lets the
        // user change it.
        i->setCheckState(Qt::Unchecked);
    }
    // Applies the "tick all" box to the new items, so single ticks made before do not survive a
    // refill.
    CheckBoxXMLClick();
}

void TFrmAplic2017::CheckBoxXMLClick()
{
    const bool marcar = CheckBoxXML->isChecked();
    for (int i = 0; i < CheckXML->count(); ++i) {
        QListWidgetItem *item = CheckXML->item(i);
        // An ignored file is listed but cannot be chosen: it is disabled and unticked whatever the
        // "tick all" box says. levarEscolhasAoContexto passes on both the tick and the enabled
        // state.
        if (RegistroGeradores::itemIgnorado(item->text())) {
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void TFrmAplic2017::CheckIgnoradosClick()
{
    // Ignored items that were taken out can be brought back only by rebuilding the list, which
    // also resets the single ticks.
    if (CheckIgnorados->isChecked()) {
        preencherLista();
        return;
    }
    // Runs backwards because removing a row moves the later ones up: going forwards, taking out
    // row 3 would skip the old row 4.
    for (int i = CheckXML->count() - 1; i >= 0; --i)
        if (RegistroGeradores::itemIgnorado(CheckXML->item(i)->text()))
            delete CheckXML->takeItem(i);
}

void TFrmAplic2017::btnAbreClick()
{
    const QString atual = EdtLocal->text();
    // The box holds a path in its displayed form, which is converted to the real one for the
    // dialog to start from. An empty box stays empty instead of being converted.
    const QString escolhida = escolherPastaSaida(atual.isEmpty() ? QString() : caminhoReal(atual));
    // An empty answer means no folder was chosen, and the box keeps its text.
    if (escolhida.isEmpty())
        return;
    // The folder as the system writes it here, with its separator at the end.
    EdtLocal->setText(SistemaArquivos::pastaExibida(escolhida));
}

void TFrmAplic2017::BtnLicitacaoClick()
{
    // The button is already off for the other kinds; this also covers a call made from code.
    if (ComboTIPO->currentIndex() != CargaEnvioImediato)
        return;
    DialogoLocal<TFrmLicitTemp> licit(Cbent->currentText(), this);
    const int resultado = mostrarLicitacoes(*licit);
    // The dialog runs its own event loop, in which this window may be destroyed. Past this point
    // members are touched, so a dead dialog has to end the method.
    if (!licit.vivo())
        return; // gone with this window
    if (resultado == QDialog::Accepted) {
        const QDate data = licit->dataAtual();
        // Without a valid date the edit keeps what it had, even when the dialog was accepted.
        if (data.isValid())
            EdDtTemp->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    }
    EdDtTemp->setFocus();
}

void TFrmAplic2017::BtnFecharClick()
{
    // During a run the button is "Cancelar": it stops the run, without a question.
    const bool cancelar = BtnFechar->text() != QLatin1String("Fechar");
    pararGeracao();
    // A second click, when the caption already says "Fechar" but the run has not returned, does
    // not close the form either.
    if (!cancelar && !m_executando)
        close();
}

void TFrmAplic2017::pararGeracao()
{
    // The run stops after the file it is writing; the button says "Fechar" at once.
    m_ctx.Parar = true;
    BtnFechar->setEnabled(true);
    if (BtnFechar->text() != QLatin1String("Fechar"))
        BtnFechar->setText(QStringLiteral("Fechar"));
}

void TFrmAplic2017::habilitarEscolhas()
{
    // The run took them at its start; changed during it they would not be what it writes, and the dialogs
    // of the folder and procurement buttons, and the preview of the log's print, would hold it still. The
    // panels keep each control's own state (the month only for the monthly load) for when they are on again.
    // The log's filters stay on: they only choose what the grid shows of the log the run is writing.
    const bool livre = !m_executando;
    PainelEscolhas->setEnabled(livre);
    GrupoOpcoes->setEnabled(livre);
    TabXML->setEnabled(livre);
    BtnConfirma->setEnabled(livre);
    BtnImprimir->setEnabled(livre);
    BtnLicitacao->setEnabled(livre && ComboTIPO->currentIndex() == CargaEnvioImediato);
    // std::exchange reads and clears the wish in one step, so the focus moves once. While a run
    // goes, the left side of the condition is false and the wish stays pending.
    if (livre && std::exchange(m_focarDataAoTerminar, false))
        EdDtTemp->setFocus();
}

QString TFrmAplic2017::avisoEmAndamento() const
{
    return QStringLiteral("A geração dos arquivos XML está em andamento.");
}

QString TFrmAplic2017::perguntaAoInterromper() const
{
    return avisoEmAndamento() + QStringLiteral("\rDeseja cancelar a geração?");
}

void TFrmAplic2017::closeEvent(QCloseEvent *event)
{
    // The run holds this form on its stack: a close asked during it (the main window asked the user
    // first) stops the run as "Cancelar" does, and the form stays, showing how the run ended.
    if (m_executando) {
        pararGeracao();
        event->ignore();
        return;
    }
    try {
        // Failing to save the settings does not keep the form open: the message is shown and the
        // close is accepted.
        GravaINI();
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
    }
    event->accept();
}

void TFrmAplic2017::GravaINI()
{
    const int tipo = ComboTIPO->currentIndex();
    // Without a valid kind m_pastaCarga keeps the folder of the last valid one, and the paths
    // below are built with that.
    if (tipoCargaValido(tipo))
        m_pastaCarga = pastaDoTipo(tipo, CbMes->currentText());
    ArquivoIni ini(arquivoIni());
    ini.gravarTexto(SECAO_INI, QStringLiteral("CAMINHO"), pastaSaida());
    // The output folder and the load folder are simply joined: "/saida/" and "CARGA INICIAL\" give
    // "/saida/CARGA INICIAL\". The first part needs its final separator, which BtnConfirmaClick
    // adds to a typed folder.
    ini.gravarTexto(SECAO_INI, QStringLiteral("CAMINHOVISUAL"), pastaSaida() + m_pastaCarga);
    ini.gravarInteiro(SECAO_INI, QStringLiteral("TIPOARQUIVO"), tipo);
    ini.gravarTexto(SECAO_INI, QStringLiteral("DATATEMPESTIVO"), EdDtTemp->text());
    ini.gravarInteiro(SECAO_INI, QStringLiteral("REFERENCIA"), CbMes->currentIndex());
    // Stores the position in the list, not the entity's number: entities added or removed in
    // between can shift what it points at.
    ini.gravarInteiro(SECAO_INI, QStringLiteral("ENTIDADE"), Cbent->currentIndex());
    // The output folder here is the run's own, not the box's: it stays empty until m_execucao has
    // one, however often the settings are saved.
    ini.gravarTexto(SECAO_INI, QStringLiteral("ULTIMOCAMINHOGERADO"),
                    m_execucao->pastaSaida().isEmpty() ? QString() : m_execucao->pastaSaida() + m_pastaCarga);
    ini.gravarBool(SECAO_INI, QStringLiteral("CHECKDATA_31"), CheckData31->isChecked());
    ini.salvar();
}

void TFrmAplic2017::abrirDesenvolvedor()
{
    // During a run it would change the run's own settings (the SQL echo, the folder, the options).
    if (!DM || !DM->AbreDesenv || m_executando)
        return;
    // The developer's folder mirrors the database folder: the fourth part from its sixth character and
    // the fifth part's characters four to seven, under the system's temporary folder.
    const QStringList partes =
        CaminhoDB(QStringLiteral("D")).split(QRegularExpression(QStringLiteral("[\\\\/]")));
    QString pasta = QDir::tempPath() + QStringLiteral("/MT - APLIC\\");
    // With "/srv/dados/BASE_MT01/ANO2017" the fourth part is "BASE_MT01", since the text before
    // the first slash counts as an empty part, and this gives "MT01". Too few parts, or a part too
    // short, give an empty string and no subfolder.
    const QString primeira = partes.size() > 3 ? partes[3].mid(5) : QString();
    if (!primeira.isEmpty())
        pasta += primeira + QLatin1Char('\\');
    // The text keeps its backslashes for the box and the settings; caminhoReal turns it into the
    // path used on the disk. mkpath also creates the missing parents.
    QDir().mkpath(caminhoReal(pasta));
    // In the same example "ANO2017" gives "2017", and the folder ends in "MT01\2017\".
    const QString segunda = partes.size() > 4 ? partes[4].mid(3, 4) : QString();
    if (!segunda.isEmpty()) {
        pasta += segunda + QLatin1Char('\\');
        QDir().mkpath(caminhoReal(pasta));
    }
    // Replaces the user's output folder, and from here on GravaINI saves this one as CAMINHO.
    mostrarPastaSaida(pasta);

    CheckIgnoraRecDes->setVisible(true);
    CheckFonteRecurso->setVisible(true);
    // Developer mode starts with this validation off, the opposite of the normal default; the box
    // is now visible and can be ticked again.
    CheckFonteRecurso->setChecked(false);
    LabErroIgnorado->setVisible(true);
    LabContaDuplicada->setVisible(true);
    // Nothing else in the form but its first show sets this back, so developer mode lasts as long
    // as the form.
    m_ctx.FazDEBUG = true;
    CheckFazComErros->setVisible(true);
    // Fires toggled, which hides LabAviso.
    CheckFazComErros->setChecked(true);
    PageControl->setTabVisible(PageControl->indexOf(TabSQL), true);
}

// ---- the run
// -----------------------------------------------------------------------------------------------

void TFrmAplic2017::levarEscolhasAoContexto()
{
    // Emptied first because the loop appends: otherwise a second run would also carry the items of
    // the one before.
    m_ctx.CheckXML.clear();
    for (int i = 0; i < CheckXML->count(); ++i) {
        const QListWidgetItem *item = CheckXML->item(i);
        m_ctx.CheckXML.append(
            {item->text(), item->checkState() == Qt::Checked, bool(item->flags() & Qt::ItemIsEnabled)});
    }
    // The ticks of the form; the run adds the installation's layout options and the reference folder.
    OpcoesCarga opcoes = m_ctx.opcoes();
    // The ticks are written over a copy of the current options, so options without a control here
    // keep their values when the whole set is put back.
    opcoes.CkReg = CkReg->isChecked();
    opcoes.CheckAssinatura = CheckAssinatura->isChecked();
    opcoes.CheckData31 = CheckData31->isChecked();
    opcoes.CheckFazComErros = CheckFazComErros->isChecked();
    opcoes.CheckFonteRecurso = CheckFonteRecurso->isChecked();
    opcoes.CheckIgnoraRecDes = CheckIgnoraRecDes->isChecked();
    opcoes.CheckDemonstraTotais = CheckDemonstraTotais->isChecked();
    opcoes.CheckBoxXML = CheckBoxXML->isChecked();
    m_ctx.definirOpcoes(opcoes);
}

// Runs one generation from start to end and returns its result. The call is synchronous: the
// screen stays alive because the run processes events through this form, so everything that could
// interfere is guarded by m_executando.
ResultadoExecucao TFrmAplic2017::BtnConfirmaClick()
{
    // Events handled during a run could lead here again; a second call gets an empty result and
    // starts nothing.
    if (m_executando)
        return {};
    levarEscolhasAoContexto();
    EscolhasCarga escolhas;
    // The values are copied now, so what the run works with does not depend on the controls any
    // more.
    escolhas.tipoCarga = ComboTIPO->currentIndex();
    escolhas.entidade = Cbent->currentText();
    escolhas.textoMes = CbMes->currentText();
    escolhas.dataTempestivo = EdDtTemp->text();
    // A folder typed without its final separator gets one, in the box and in the settings too, so that
    // the load folder goes inside it.
    if (!pastaSaida().trimmed().isEmpty()) {
        const QString local = SistemaArquivos::comSeparadorFinal(pastaSaida());
        if (local != pastaSaida())
            mostrarPastaSaida(local);
    }
    // Read after the separator has been added, so the run and the INI file use the same text.
    escolhas.local = pastaSaida();
    // The notices opened beside the run go once it has stopped (execucaoParada), before its closing message,
    // and at the latest when this returns or an exception leaves it.
    AvisosDoTrabalho avisos;
    // Restores m_avisos on any way out, exceptions included. Declared after avisos, it is
    // destroyed before it, so m_avisos is not left pointing at a dead object.
    const QScopedValueRollback<AvisosDoTrabalho *> avisosDaCarga(m_avisos, &avisos);
    // Set before habilitarEscolhas, which reads it to decide whether the controls are on.
    m_executando = true;
    habilitarEscolhas();
    ResultadoExecucao r;
    try {
        r = m_execucao->BtnConfirmaClick(escolhas);
    } catch (...) {
        // Gone on to the program's handler; the run restored its own screen (cursor, "Fechar").
        m_executando = false;
        // The choices must come back on this path too; otherwise the form would stay locked after
        // a failed run.
        habilitarEscolhas();
        throw;
    }
    m_executando = false;
    // Besides turning the choices on, this carries out the focus request that focarDataTempestivo
    // left during the run.
    habilitarEscolhas();
    BtnFechar->setEnabled(true);
    m_modeloLog->recarregar();
    return r;
}

// ---- NotificadorGeracao ----------------------------------------------------------------------------------

void TFrmAplic2017::linhaAdicionada(int indice, const LinhaListaArquivos &linha)
{
    // Adds blank rows until the index exists: with two rows present, index 3 adds two. The new
    // items belong to the tree they are created in.
    while (LstArqs->topLevelItemCount() <= indice)
        new QTreeWidgetItem(LstArqs);
    linhaAtualizada(indice, linha);
    LstArqs->scrollToItem(LstArqs->topLevelItem(indice));
}

void TFrmAplic2017::linhaAtualizada(int indice, const LinhaListaArquivos &linha)
{
    // The same growth as in linhaAdicionada, so an update for a row not announced yet has
    // somewhere to go.
    while (LstArqs->topLevelItemCount() <= indice)
        new QTreeWidgetItem(LstArqs);
    QTreeWidgetItem *item = LstArqs->topLevelItem(indice);
    item->setText(0, linha.arquivo);
    item->setText(1, linha.tipoArquivo);
    item->setText(2, linha.registros);
    item->setText(3, linha.data);
    item->setText(4, linha.tamanho);
    item->setText(5, linha.status);
    item->setIcon(0, iconeEstado(linha.imagem));
    // An icon cannot be compared, so the state is also kept as a number for code that needs to
    // read it back.
    item->setData(0, Qt::UserRole, int(linha.imagem));
    // Left as it is for the default colour: an empty brush also removes the colour an earlier
    // state gave the row.
    QBrush fundo;
    switch (linha.cor()) {
    case CorLinhaArquivo::VermelhoClaro:
        fundo = QBrush(QColor(255, 230, 230));
        break;
    case CorLinhaArquivo::FaceBotao:
        // Taken from the palette, so it follows the theme, unlike the fixed light red above.
        fundo = palette().button();
        break;
    case CorLinhaArquivo::Padrao:
        break;
    }
    for (int c = 0; c < LstArqs->columnCount(); ++c)
        item->setBackground(c, fundo);
    GradeDados::ajustarColunas(LstArqs, LstArqs->header(), indice, indice, true);
}

void TFrmAplic2017::listaLimpa()
{
    LstArqs->clear();
    GradeDados::ajustarColunas(LstArqs, LstArqs->header());
}

void TFrmAplic2017::rotuloTotal(const QString &texto)
{
    LabTotal->setText(texto);
}

void TFrmAplic2017::rotuloParcial(const QString &texto)
{
    LabParcial->setText(texto);
}

void TFrmAplic2017::progressoParcial(const BarraProgresso &barra)
{
    // A maximum of 0 becomes 1, as a range of 0 to 0 would show the moving busy bar.
    ProgParcial->setRange(0, qMax(barra.maximo, 1));
    // QProgressBar ignores a value outside its range, which would leave the bar where it was.
    // Position 7 of 5 is therefore cut to 5 and shows a full bar.
    ProgParcial->setValue(qMin(barra.posicao, qMax(barra.maximo, 1)));
}

void TFrmAplic2017::progressoTotal(const BarraProgresso &barra)
{
    // Follows the same two limits as the partial bar.
    ProgTotal->setRange(0, qMax(barra.maximo, 1));
    ProgTotal->setValue(qMin(barra.posicao, qMax(barra.maximo, 1)));
}

void TFrmAplic2017::ecoSQL(const QStringList &linhas)
{
    for (const QString &l : linhas)
        Memo1->appendPlainText(l);
}

void TFrmAplic2017::rotuloErrosEncontrados(const QString &texto)
{
    LabContaErros->setText(texto);
}

void TFrmAplic2017::rotuloErrosIgnorados(const QString &texto)
{
    LabErroIgnorado->setText(texto);
}

void TFrmAplic2017::arquivoNoFiltro(const QString &arquivo)
{
    // Adding an item leaves the current choice alone, so the filter does not change during the
    // run. Repeated names are not looked for: the same file sent twice is listed twice.
    ComboXML->addItem(arquivo);
}

void TFrmAplic2017::rotuloContaMovimento(const QString &texto)
{
    LabContaMov->setText(texto);
}

void TFrmAplic2017::rotuloContaDuplicada(const QString &texto)
{
    LabContaDuplicada->setText(texto);
}

void TFrmAplic2017::mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo)
{
    notificador().mensagem(texto, tipo, titulo);
}

bool TFrmAplic2017::pararSolicitado()
{
    // The run asks this to learn of a cancel; pararGeracao sets the flag from the button or from a
    // refused close.
    return m_ctx.Parar;
}

void TFrmAplic2017::editarJustificativas(const QString &pastaSaida, const QString &tipoEnvio)
{
    DialogoLocal<TFrmJustificaDoc> editor(this);
    // The editor gets its folder and kind of load before exec, as afterwards it has already been
    // closed. Nothing of the form is used after exec, so no vivo test is needed here.
    editor->PathXML = pastaSaida;
    editor->Tipo = tipoEnvio;
    editor.exec();
}

void TFrmAplic2017::processarEventos()
{
    // Lets painting and the "Cancelar" click through while the run occupies the thread. Whatever
    // an event handler does here happens in the middle of the run.
    Aplicacao::processarEventos();
}

// ---- TelaExecucao
// ------------------------------------------------------------------------------------------

void TFrmAplic2017::inicioExecucao()
{
    // The log tab of the previous run disappears until mostrarLog shows it for this one.
    PageControl->setTabVisible(PageControl->indexOf(TabErros), false);
    PageControl->setCurrentIndex(0);
    LabErroIgnorado->setText(QStringLiteral("..."));
    LabContaErros->setText(QStringLiteral("..."));
    LabContaDuplicada->clear();
    LabContaMov->clear();
    Memo1->clear();
    Memo3->clear();
    {
        // Clearing and refilling the combo would call filtrarLog at each change, on a log that is
        // being prepared for the new run.
        const QSignalBlocker b1(ComboXML);
        const QSignalBlocker b2(ComboFiltroErro);
        ComboXML->clear();
        ComboXML->addItem(QStringLiteral("TODOS"));
        ComboXML->setCurrentIndex(0);
    }
    // The previous run's filter goes, though ComboFiltroErro keeps its choice; mostrarLog applies
    // that choice again.
    DM->CdsLog.limparFiltro();
    m_modeloLog->recarregar();
}

void TFrmAplic2017::aguarde(bool aberto)
{
    notificador().aguarde(aberto ? QStringLiteral("Aguarde...") : QString());
}

void TFrmAplic2017::cursorEspera(bool espera)
{
    // Qt stacks override cursors, so each true needs its own false to bring the normal cursor
    // back. The test below lets a false without a cursor set do nothing.
    if (espera)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TFrmAplic2017::botaoFechar(const QString &legenda, bool habilitado)
{
    // The caption is also state: BtnFecharClick and pararGeracao compare it with "Fechar", and any
    // other text counts as a running job to cancel.
    BtnFechar->setText(legenda);
    BtnFechar->setEnabled(habilitado);
}

void TFrmAplic2017::focarDataTempestivo()
{
    // Called by the run that refused the date: the edit is off until the run has returned.
    if (m_executando)
        m_focarDataAoTerminar = true;
    else
        EdDtTemp->setFocus();
}

void TFrmAplic2017::mostrarLog(bool irParaLog)
{
    PageControl->setTabVisible(PageControl->indexOf(TabErros), true);
    // Applied before moving to the first row, so that row 0 is the first entry the filter lets
    // through.
    filtrarLog();
    if (irParaLog) {
        PageControl->setCurrentWidget(TabErros);
        DBGrid1->irParaLinha(0);
    }
}

void TFrmAplic2017::fimExecucao()
{
    DBGrid1->setEnabled(true);
    m_modeloLog->recarregar();
}

void TFrmAplic2017::execucaoParada()
{
    // A notice that says the load is running would contradict the closing message.
    if (m_avisos)
        m_avisos->fecharAvisos();
}

// ---- the log tab
// ---------------------------------------------------------------------------------------------

void TFrmAplic2017::filtrarLog()
{
    TabelaMemoria &log = DM->CdsLog;
    QString status;
    if (ComboFiltroErro->currentText() == QLatin1String("Erros"))
        status = QStringLiteral("ERRO");
    else if (ComboFiltroErro->currentText() == QStringLiteral("Advertências"))
        status = QStringLiteral("ADVERTENCIA");
    const QString arquivo =
        ComboXML->currentText() == QLatin1String("TODOS") ? QString() : ComboXML->currentText();
    // With nothing to filter by, the filter is removed instead of being replaced by one that
    // accepts all rows.
    if (status.isEmpty() && arquivo.isEmpty()) {
        log.limparFiltro();
    } else {
        // The positions are looked up once here, not again for each row tested.
        const int cStatus = log.indiceCampo(QStringLiteral("STATUS"));
        const int cArquivo = log.indiceCampo(QStringLiteral("ARQUIVO"));
        // Captures by value because the table keeps the function after this method has returned;
        // references to the local texts would dangle by then.
        log.definirFiltro([=](const TabelaMemoria &t, int fisica) {
            const auto &v = t.linhaFisica(fisica).valores;
            // The fixed-width texts may come back padded with blanks.
            if (!status.isEmpty() && v[size_t(cStatus)].toString().trimmed() != status)
                return false;
            return arquivo.isEmpty() || v[size_t(cArquivo)].toString().trimmed() == arquivo;
        });
    }
    m_modeloLog->recarregar();
}

void TFrmAplic2017::BtnImprimirClick()
{
    // Before a log has been set up the table may have no fields at all, so that is tested first;
    // both cases give the same message.
    if (DM->CdsLog.quantidadeCampos() == 0 || DM->CdsLog.vazia()) {
        notificador().mensagem(QStringLiteral("Não há registros para Imprimir!!!"), TipoMensagem::Aviso);
        return;
    }
    if (imprimirLog)
        imprimirLog();
}

// Depends on the data module and a parent for the preview, not on this form; the constructor ties
// it to the form through imprimirLog.
void imprimirLogGeracao(QWidget *pai)
{
    // The print takes the entries the log's table shows, in its order.
    const RelLog relatorio(DM->CdsLog, lerDadosCliente(*DM));
    visualizarRelatorio(relatorio.descricao(), pai);
}
