/*
 * Builds the import form and runs it: a search fills m_receitas, the user ticks receipts, and the
 * import writes a write-off for the current inscription. The first show reads the inscriptions
 * into m_insc; moving between them re-reads the two detail tables. The grids show member tables
 * through models that are given the tables' addresses, so a change to a table must be followed by
 * a reload of its model, and a change to the receipts or their ticks also by mostrarTotais.
 * Database and server errors are caught in the handlers and handed to AppException, while user
 * mistakes go through the notifier, usually with the focus set on the field to correct.
 */
#include "UImportarORV.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CaminhoDB.h"
#include "ClienteORV.h"
#include "CursorMascara.h"
#include "DialogoLocal.h"
#include "ErroAplicacao.h"
#include "FormEdicao.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "PastaReferencia.h"
#include "ProvedorDados.h"
#include "ResultadoModal.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Shared by the value columns and the two total labels, so that a sum reads like the figures it is
// made of.
const QString FORMATO_VALOR = QStringLiteral("###,###,##0.00");
const QString CODIGO = QStringLiteral("CODIGO");

// The tick column: a check box drawn ticked for "S", unticked otherwise.
class DelegadoMarca : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class is not called, so neither the "S" text nor the selection highlight is drawn
    // in this column.
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        p->fillRect(opcao.rect, opcao.palette.base());
        QStyleOptionButton marca;
        // The box is inset 5 pixels from the left and 1 from the top, 14 wide and at most 14 high:
        // a row 20 high gives min(14, 18) = 14, a row 12 high gives 10, which keeps it inside the
        // cell.
        marca.rect =
            QRect(opcao.rect.left() + 5, opcao.rect.top() + 1, 14, qMin(14, opcao.rect.height() - 2));
        marca.state = QStyle::State_Enabled |
                      (indice.data().toString() == QLatin1String("S") ? QStyle::State_On : QStyle::State_Off);
        // Only a picture of the state is drawn, with no editor behind it; the tick itself is
        // changed by GradeCellClick.
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &marca, p);
    }
};

QLabel *rotulo(const QString &texto, QWidget *pai)
{
    return new QLabel(texto, pai);
}

// With data set, the field gets the date mask and the cursor helper that goes with it; otherwise
// it is a plain text field.
QLineEdit *editor(const char *nome, QWidget *pai, bool data = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (data) {
        e->setInputMask(MASCARA_DATA);
        CursorMascara::instalar(e);
    }
    return e;
}

QPushButton *botao(const QString &texto, const char *nome, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Qt makes push buttons in a dialog auto-default, so Enter in a text field could press one of
    // them; this keeps Enter from starting a search or an import.
    b->setAutoDefault(false);
    return b;
}

// The window's size: within a 1024×768 screen with its title bar and the task bar; the program still
// limits it to a smaller screen.
const QSize TAMANHO(1000, 680);

// Rows the result grid always shows.
constexpr int LINHAS_RESULTADO = 6;

GradeDados *grade(const char *nome, ModeloTabela *modelo, QWidget *pai)
{
    auto *g = new GradeDados(pai);
    g->setObjectName(QLatin1String(nome));
    g->definirModelo(modelo);
    return g;
}

} // namespace

// Formats through the same function the grids use, with a stand-alone decimal field and the value
// as text with two decimals, so labels and cells cannot drift apart.
QString TFrmImportarORV::textoTotal(const Decimal &valor)
{
    return ModeloTabela::textoExibido(DefCampo::decimal(QStringLiteral("TOTAL"), 20, 2), valor.paraTexto(2),
                                      FORMATO_VALOR);
}

// Only builds widgets, models and connections; the inscriptions are read later, by FormShow.
// m_desc is kept as a reference, so the description passed in must outlive the form.
TFrmImportarORV::TFrmImportarORV(const DescricaoImportacaoORV &desc, QWidget *parent)
    : QDialog(parent), m_desc(desc), m_modeloInsc(new ModeloTabela(this)),
      m_modeloBaixa(new ModeloTabela(this)), m_modeloExec(new ModeloTabela(this)),
      m_modeloGrade(new ModeloTabela(this))
{
    setObjectName(desc.tributaria ? QStringLiteral("FrmImportarORVTrib")
                                  : QStringLiteral("FrmImportarORVNaoTrib"));
    setWindowTitle(QStringLiteral("TCE - MT"));
    // Only stored here and run at the first cancelled search, so the INI is read then and not when
    // the form opens. A replacement factory has to be set before that search, because the
    // connection is then kept.
    m_fabrica = [] {
        // The form's own connection: the configured server, localhost:3063 where the INI is silent.
        const ConfiguracaoORV c = lerConfiguracaoORV(arquivoIniSuite());
        return std::unique_ptr<ServidorORV>(
            std::make_unique<ClienteORV>(c.hostOuPadrao(), c.portaOuPadrao(), c.autenticacao, c.esperaMs));
    };

    auto *raiz = new QVBoxLayout(this);
    LblTitulo = criarTitulo(desc.titulo, this);
    raiz->addWidget(LblTitulo);

    raiz->addWidget(rotulo(
        QStringLiteral("Indique a referência da Inscrição da Dívida Ativa que deseja importar os dados:"),
        this));
    auto *inscricoes = new QHBoxLayout;
    GridInscricao = grade("GridInscricao", m_modeloInsc, this);
    GridBaixa = grade("GridBaixa", m_modeloBaixa, this);
    GridExec = grade("GridExec", m_modeloExec, this);
    // The stretch factors 3 and 2 give the inscriptions about three fifths of the width and the
    // two detail grids the rest.
    inscricoes->addWidget(GridInscricao, 3);
    auto *detalhes = new QVBoxLayout;
    detalhes->addWidget(rotulo(QStringLiteral("Baixas da Inscrição"), this));
    detalhes->addWidget(GridBaixa);
    detalhes->addWidget(rotulo(QStringLiteral("Execuções da Inscrição"), this));
    detalhes->addWidget(GridExec);
    inscricoes->addLayout(detalhes, 2);
    raiz->addLayout(inscricoes, 1);

    // The search options on one line, the import options on two with their buttons beside them, the totals
    // beside the note: the window, with its title bar, fits a 1024×768 screen above the task bar.
    auto *opcoes = new QGroupBox(QStringLiteral(" Opções para Pesquisar "), this);
    auto *lo = new QHBoxLayout(opcoes);
    mkMovimento1 = editor("mkMovimento1", opcoes, true);
    mkMovimento2 = editor("mkMovimento2", opcoes, true);
    comboSituacao = new QComboBox(opcoes);
    comboSituacao->setObjectName(QStringLiteral("comboSituacao"));
    // The search tests the item data, "B" or "C", and not the caption, so the visible text can
    // change without touching the query logic.
    comboSituacao->addItem(QStringLiteral("Baixada"), QStringLiteral("B"));
    comboSituacao->addItem(QStringLiteral("Cancelada"), QStringLiteral("C"));
    btnPesquisar = botao(QStringLiteral("Pesquisar"), "btnPesquisar", opcoes);
    lo->addWidget(rotulo(QStringLiteral("Data de Movimento"), opcoes));
    lo->addWidget(mkMovimento1);
    lo->addWidget(rotulo(QStringLiteral("Até"), opcoes));
    lo->addWidget(mkMovimento2);
    lo->addSpacing(16);
    lo->addWidget(rotulo(QStringLiteral("Tipo de Situação"), opcoes));
    lo->addWidget(comboSituacao);
    lo->addSpacing(16);
    lo->addWidget(btnPesquisar);
    lo->addStretch();
    raiz->addWidget(opcoes);

    raiz->addWidget(rotulo(QStringLiteral("Resultado da Pesquisa"), this));
    Grade = grade("Grade", m_modeloGrade, this);
    Grade->definirOrdenarPeloTitulo(true);
    // Column 0 must stay the IMPORTAR column in the definirTabela call below. The view does not
    // take ownership of a delegate, so Grade is made its parent to have it freed.
    Grade->setItemDelegateForColumn(0, new DelegadoMarca(Grade));
    // The result of the search is what the user works on: it shows at least a few rows and takes most of
    // the height the window gets.
    Grade->setMinimumHeight(Grade->verticalHeader()->defaultSectionSize() * LINHAS_RESULTADO +
                            Grade->horizontalHeader()->sizeHint().height() + 2 * Grade->frameWidth());
    raiz->addWidget(Grade, 3);
    LblObs1 = rotulo(desc.notaLinha1, this);
    LblObs2 =
        rotulo(QStringLiteral("ORV > Tabelas Gerais > Empresas, Aba Cadastro/Bancos/Campo Contabilização das "
                              "Receitas  )"),
               this);
    // Left empty here; mostrarTotais writes both texts at the end of the constructor and after
    // each change of the receipts.
    LbTotalBruto = rotulo(QString(), this);
    LbTotalBruto->setObjectName(QStringLiteral("LbTotalBruto"));
    LbTotalEncargos = rotulo(QString(), this);
    LbTotalEncargos->setObjectName(QStringLiteral("LbTotalEncargos"));
    auto *notaTotais = new QGridLayout;
    notaTotais->addWidget(LblObs1, 0, 0);
    notaTotais->addWidget(LblObs2, 1, 0);
    notaTotais->addWidget(LbTotalBruto, 0, 1);
    notaTotais->addWidget(LbTotalEncargos, 1, 1);
    notaTotais->setColumnStretch(0, 1);
    for (QLabel *l : {LblObs1, LblObs2})
        l->setStyleSheet(QStringLiteral("color: red;"));
    raiz->addLayout(notaTotais);

    auto *importar = new QGroupBox(QStringLiteral(" Opções para Importar"), this);
    auto *li = new QGridLayout(importar);
    EdModalidade = editor("EdModalidade", importar);
    EdModalidade->setMaxLength(2);
    PesquisaMod = new QToolButton(importar);
    PesquisaMod->setObjectName(QStringLiteral("PesquisaMod"));
    PesquisaMod->setText(QStringLiteral("..."));
    EdMotivo = editor("EdMotivo", importar);
    EdMotivo->setMaxLength(120);
    EdMotivo->setToolTip(
        QStringLiteral("Quando Modalidade= '1' ou '2' ou '3' ou '7', Motivo é obrigatório."));
    EdLei = editor("EdLei", importar);
    EdAnoLei = editor("EdAnoLei", importar);
    EdAnoLei->setMaxLength(4);
    EdFicha = editor("EdFicha", importar);
    EdDataMovim = editor("EdDataMovim", importar, true);
    EdCodRec = editor("EdCodRec", importar);
    li->addWidget(rotulo(QStringLiteral("Modalidade"), importar), 0, 0);
    auto *mod = new QHBoxLayout;
    mod->addWidget(EdModalidade);
    mod->addWidget(PesquisaMod);
    li->addLayout(mod, 1, 0);
    li->addWidget(rotulo(QStringLiteral("Motivo"), importar), 0, 1);
    li->addWidget(EdMotivo, 1, 1);
    li->addWidget(rotulo(QStringLiteral("Lei"), importar), 0, 2);
    li->addWidget(EdLei, 1, 2);
    li->addWidget(rotulo(QStringLiteral("Ano Lei"), importar), 0, 3);
    li->addWidget(EdAnoLei, 1, 3);
    li->addWidget(rotulo(QStringLiteral("Somente Ficha:"), importar), 2, 0);
    li->addWidget(EdFicha, 3, 0);
    li->addWidget(rotulo(QStringLiteral("Somente Dt.Mov:"), importar), 2, 1);
    li->addWidget(EdDataMovim, 3, 1);
    li->addWidget(rotulo(QStringLiteral("Somente Receita:"), importar), 2, 2);
    li->addWidget(EdCodRec, 3, 2);
    btMarcar = botao(QStringLiteral("Marcar Opções"), "btMarcar", importar);
    btDesmarcar = botao(QStringLiteral("Desmarcar Opções"), "btDesmarcar", importar);
    btnImportar = botao(QStringLiteral("Importar"), "btnImportar", importar);
    li->addWidget(btnImportar, 1, 4);
    li->addWidget(btMarcar, 3, 3);
    li->addWidget(btDesmarcar, 3, 4);
    raiz->addWidget(importar);

    BtnFechar = botao(QStringLiteral("Fechar"), "BtnFechar", this);
    raiz->addWidget(BtnFechar, 0, Qt::AlignRight);

    // The model gets the address of the table inside m_receitas. Searches refill that table in
    // place, which is why they call recarregar and do not define the columns again.
    m_modeloGrade->definirTabela(&m_receitas.grade(), {{ReceitasORV::IMPORTAR, QStringLiteral("IMPORTAR ?")},
                                                       {QStringLiteral("DATAMOVIM")},
                                                       {QStringLiteral("INSCRICAO_DIV")},
                                                       {QStringLiteral("ANODIVIDA")},
                                                       {QStringLiteral("FICHA")},
                                                       {QStringLiteral("CODREC")},
                                                       {QStringLiteral("NOMEREC")},
                                                       {QStringLiteral("CONTA")},
                                                       {QStringLiteral("TOTALBRUTO"), {}, FORMATO_VALOR}});
    mostrarTotais();

    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmImportarORV::btnPesquisarClick);
    connect(Grade, &QTableView::clicked, this,
            [this](const QModelIndex &i) { GradeCellClick(i.row(), i.column()); });
    connect(Grade, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { GradeDblClick(i.row()); });
    connect(btMarcar, &QPushButton::clicked, this, &TFrmImportarORV::btMarcarClick);
    connect(btDesmarcar, &QPushButton::clicked, this, &TFrmImportarORV::btDesmarcarClick);
    connect(PesquisaMod, &QToolButton::clicked, this, &TFrmImportarORV::PesquisaModClick);
    connect(btnImportar, &QPushButton::clicked, this, &TFrmImportarORV::btnImportarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmImportarORV::BtnFecharClick);
    // Each change of the current inscription runs the two detail queries again.
    connect(GridInscricao, &GradeDados::atualMudou, this, [this] { mostrarDetalhes(); });
    resize(TAMANHO);
}

QSize TFrmImportarORV::sizeHint() const
{
    // The order matters: the cap comes first and the minimum last, so the minimum wins. A hint of
    // 1400×900 becomes 1000×680, but with a minimum height of 700 the result is 1000×700, and no
    // control is squeezed below its minimum.
    return QDialog::sizeHint().boundedTo(TAMANHO).expandedTo(minimumSizeHint());
}

// Left to Qt, child widgets are deleted in the base destructor, after the member tables are
// already gone, while the models still point to those tables. Deleting the grids here happens with
// tables and models alive, and it also takes them off the dialog's child list, so they are not
// deleted twice.
TFrmImportarORV::~TFrmImportarORV()
{
    // The grids go before their models.
    delete GridInscricao;
    delete GridBaixa;
    delete GridExec;
    delete Grade;
}

// A dialog gets a show event each time it is shown again, but the data is read only at the first.
// The flag is set before FormShow runs, so a show event arriving during the reading does not start
// it a second time.
void TFrmImportarORV::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// The two steps have their own try blocks: a failure to find the reference folder is reported and
// the inscriptions are still read. The folder is needed only by PesquisaModClick.
void TFrmImportarORV::FormShow()
{
    try {
        m_pastaReferencia = VerSeTemProgAplic();
    } catch (...) {
        AppException(std::current_exception());
    }
    try {
        lerInscricoes();
    } catch (...) {
        AppException(std::current_exception());
    }
}

// Does not catch its own query errors; FormShow does.
void TFrmImportarORV::lerInscricoes()
{
    const QSqlDatabase banco = DM->Conexao();
    m_rec = ProvedorDados::consultar(banco, QStringLiteral("SELECT B.* FROM RECTAB B Order by b.codre"));
    m_insc = ProvedorDados::consultar(banco, m_desc.sqlInscricoes);
    // Adds a DESCRICAOREC text to the inscriptions by matching their CODRE with the CODRE of the
    // revenue rows and taking NOMRE. It has to come before definirTabela, since both column lists
    // show that field.
    FormEdicao::acrescentarConsulta(m_insc, DefCampo::texto(QStringLiteral("DESCRICAOREC"), 200),
                                    {QStringLiteral("CODRE")}, m_rec, {QStringLiteral("CODRE")},
                                    QStringLiteral("NOMRE"));
    QList<ColunaGrade> colunas{{CODIGO, QStringLiteral("Código")},
                               {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                               {QStringLiteral("DATAINSCRICAO"), QStringLiteral("Inscrição")},
                               {QStringLiteral("ANOREF"), QStringLiteral("Ano Ref.")},
                               {QStringLiteral("CODRE"), QStringLiteral("Receita")}};
    // The two kinds of debt have different fields: the first five columns are shared, then TIPO
    // appears only for the tax kind and PROCESSOTCE, CODIF and DESCRICAO only for the other.
    if (m_desc.tributaria)
        colunas << ColunaGrade{QStringLiteral("DESCRICAOREC"), QStringLiteral("Descrição da Receita")}
                << ColunaGrade{QStringLiteral("TIPO"), QStringLiteral("Tipo")}
                << ColunaGrade{QStringLiteral("VALOR"), QStringLiteral("Valor"), FORMATO_VALOR};
    else
        colunas << ColunaGrade{QStringLiteral("VALOR"), QStringLiteral("Valor"), FORMATO_VALOR}
                << ColunaGrade{QStringLiteral("PROCESSOTCE"), QStringLiteral("Num.Processo TCE")}
                << ColunaGrade{QStringLiteral("CODIF"), QStringLiteral("Cód. Devedor")}
                << ColunaGrade{QStringLiteral("DESCRICAOREC"), QStringLiteral("Descrição da Receita")}
                << ColunaGrade{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")};
    m_modeloInsc->definirTabela(&m_insc, colunas);
    // The first row is made current before the details are read, and mostrarDetalhes is called
    // outright, so the first display does not depend on a signal from the grid.
    m_insc.primeiro();
    mostrarDetalhes();
}

// Gives an invalid QVariant when the table has no fields yet, when it has no rows, or when the
// current row is out of range; callers test for null and need not check the table themselves.
QVariant TFrmImportarORV::inscricaoAtual(const QString &campo) const
{
    const int l = m_insc.atual();
    if (m_insc.quantidadeCampos() == 0 || l < 0 || l >= m_insc.quantidade())
        return {};
    return m_insc.valor(l, campo);
}

void TFrmImportarORV::mostrarDetalhes()
{
    // May be null when there is no inscription. In SQL, CODINSC = NULL is true for no row, so a
    // null code selects no details.
    const QVariant codigo = inscricaoAtual(CODIGO);
    try {
        const QSqlDatabase banco = DM->Conexao();
        // The table names are the description's fixed texts; the inscription is bound.
        m_baixas = ProvedorDados::consultar(
            banco,
            QStringLiteral("SELECT * FROM %1 WHERE CODINSC = ? ORDER BY CODIGO").arg(m_desc.tabelaBaixas),
            {codigo});
        m_execucoes = ProvedorDados::consultar(
            banco,
            QStringLiteral("SELECT * FROM %1 WHERE CODINSC = ? ORDER BY CODIGO").arg(m_desc.tabelaExecucoes),
            {codigo});
    } catch (...) {
        AppException(std::current_exception());
    }
    // Runs after a failed query too, so both models are always defined again from what the member
    // tables hold at that point.
    m_modeloBaixa->definirTabela(&m_baixas);
    m_modeloExec->definirTabela(&m_execucoes);
}

// Nothing calls this on its own when a tick changes: whatever alters m_receitas has to call it
// afterwards.
void TFrmImportarORV::mostrarTotais()
{
    LbTotalBruto->setText(QStringLiteral("Total Bruto para Importar: ") +
                          textoTotal(m_receitas.totalBruto()));
    LbTotalEncargos->setText(QStringLiteral("Total Encargos para Importar: ") +
                             textoTotal(m_receitas.totalEncargos()));
}

// The focus is moved after the message, so the user lands on the field to correct. foco may be
// null, and then only the message is shown.
void TFrmImportarORV::avisar(const QString &texto, QWidget *foco, TipoMensagem tipo)
{
    notificador().mensagem(texto, tipo);
    if (foco)
        foco->setFocus();
}

void TFrmImportarORV::btnPesquisarClick()
{
    // Each search replaces the receipts: one that fails leaves none of the earlier search on the screen, to
    // be taken for its result.
    m_receitas.limpar();
    m_modeloGrade->recarregar();
    mostrarTotais();
    // An inscription with an entity is required for both kinds of search, although only the
    // cancelled one passes the entity on.
    const QVariant empresa = inscricaoAtual(QStringLiteral("EMPRESA"));
    if (empresa.isNull() || empresa.toString().isEmpty()) {
        notificador().mensagem(
            QStringLiteral("Entidade não definida ou referência da Dívida Ativa não indicada!"),
            TipoMensagem::Personalizada);
        btnPesquisar->setFocus();
        return;
    }
    QString erro;
    // An empty optional means the dates were not accepted, and erro then holds the text to show.
    // The focus goes to the first date, whichever of the two was refused.
    const std::optional<PeriodoMovimento> periodo =
        lerPeriodo(mkMovimento1->text(), mkMovimento2->text(), &erro);
    if (!periodo) {
        avisar(erro, mkMovimento1);
        return;
    }
    // Each way out from here on has to clear this notice with an empty text, including the one
    // through the catch.
    notificador().aguarde(QStringLiteral("Aguarde, pesquisando..."));
    try {
        // The searches may return no table without throwing; the grid then stays empty, as cleared
        // above.
        std::optional<TabelaMemoria> resultado;
        if (comboSituacao->currentData().toString() == QLatin1String("B")) {
            resultado = pesquisarPagas(*DM, m_desc, *periodo);
        } else {
            // Made once and reused by later searches. If the factory throws, m_servidor remains
            // null and the next cancelled search tries again.
            if (!m_servidor)
                m_servidor = m_fabrica();
            resultado = pesquisarCanceladas(*DM, *m_servidor, m_desc, empresa.toString(), *periodo);
        }
        if (resultado) {
            m_receitas.carregar(*resultado);
            m_modeloGrade->recarregar();
        }
    } catch (...) {
        // The waiting notice is removed before the error is reported, so the two are not on screen
        // together.
        notificador().aguarde(QString());
        AppException(std::current_exception());
        return;
    }
    mostrarTotais();
    notificador().aguarde(QString());
}

void TFrmImportarORV::GradeCellClick(int linha, int coluna)
{
    // The column is identified by its field and not by its number; clicks on other columns change
    // nothing.
    if (m_modeloGrade->campoDaColuna(coluna) != ReceitasORV::IMPORTAR)
        return;
    // A tick changes a cell but neither adds nor removes rows, so the change is made inside
    // mudarMantendoLinhas and not followed by a full reload.
    m_modeloGrade->mudarMantendoLinhas([&] { m_receitas.alternar(linha); });
    mostrarTotais();
}

void TFrmImportarORV::GradeDblClick(int linha)
{
    const TabelaMemoria &g = m_receitas.grade();
    // The row may come from a caller other than the grid, so it is checked against the table
    // before being read.
    if (linha < 0 || linha >= g.quantidade())
        return;
    EdFicha->setText(g.texto(linha, QStringLiteral("FICHA")));
    // Written as day, month and year: 9 March 2017 becomes "09/03/2017". An invalid date gives an
    // empty text.
    EdDataMovim->setText(g.data(linha, QStringLiteral("DATAMOVIM")).toString(QStringLiteral("dd/MM/yyyy")));
    EdCodRec->setText(g.texto(linha, QStringLiteral("CODREC")));
}

// Ticks or unticks by the ficha typed in EdFicha. Only ErroAplicacao is caught, and it becomes a
// warning on that field; other exceptions pass to the caller.
void TFrmImportarORV::marcarFicha(bool marcar)
{
    try {
        m_modeloGrade->mudarMantendoLinhas([&] { m_receitas.marcarFicha(EdFicha->text(), marcar); });
    } catch (const ErroAplicacao &e) {
        avisar(e.mensagem(), EdFicha);
    }
    mostrarTotais();
    // Both the table's current row and the view go back to the top, so they stay in step, also
    // after a refused ficha.
    m_receitas.grade().primeiro();
    Grade->irParaLinha(0);
}

void TFrmImportarORV::btMarcarClick()
{
    marcarFicha(true);
}

void TFrmImportarORV::btDesmarcarClick()
{
    marcarFicha(false);
}

void TFrmImportarORV::PesquisaModClick()
{
    try {
        DialogoLocal<TFrmLocInterno> dlg(this);
        dlg->definirTitulo(QStringLiteral("T.I. MODALIDADE BAIXA"));
        dlg->carregarTabelaReferencia(m_pastaReferencia, QStringLiteral("MODALIDADE_BAIXA_DIVIDA_ATIVA"));
        // The code is copied only if the dialog was accepted and has a current row; otherwise
        // EdModalidade keeps what it had.
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
            EdModalidade->setText(dlg->texto(QStringLiteral("MBDA_CODIGO")));
    } catch (...) {
        AppException(std::current_exception());
    }
}

void TFrmImportarORV::btnImportarClick()
{
    DadosImportacao d;
    d.codigoInscricao = inscricaoAtual(CODIGO);
    d.empresa = inscricaoAtual(QStringLiteral("EMPRESA"));
    d.modalidade = EdModalidade->text();
    d.motivo = EdMotivo->text();
    d.lei = EdLei->text();
    d.anoLei = EdAnoLei->text();
    try {
        // The law lookup is passed as a function, so the check itself decides whether and when the
        // database is asked.
        const auto falha = verificarImportacao(
            d, [](const QString &lei, const QString &ano) { return leiCadastrada(*DM, lei, ano); });
        if (falha) {
            // The order must match the values of falha->foco, which is used as the index: 0 is the
            // inscription grid, 2 is EdMotivo, 4 is EdAnoLei. A new focus value needs a new entry
            // here.
            QWidget *foco[] = {GridInscricao, EdModalidade, EdMotivo, EdLei, EdAnoLei};
            avisar(falha->mensagem, foco[int(falha->foco)], falha->tipo);
            return;
        }
        // Only a recorded import refreshes the details, so the new write-off shows, and the ticks.
        // With another result the grids are left as they were.
        if (importarBaixa(*DM, m_desc, d, m_receitas) == ResultadoImportacao::Gravada) {
            mostrarDetalhes();
            m_modeloGrade->recarregar(); // the ticks were cleared
        }
    } catch (...) {
        AppException(std::current_exception());
    }
    mostrarTotais();
}
