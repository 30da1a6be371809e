/*
 * Runs a modal dialog with four tabs that edit revenue settings: deductions, all revenue codes,
 * annulments and discount types. Each tab pairs a data chain with a model and a grid, and one
 * FormEdicao collects the chains so that Confirmar saves them together. The first show loads the
 * names and lists, and stops early when no deduction prefix exists. On the first three tabs an
 * event filter turns F3, F4 and Delete into searches and clearings that write to the current row
 * through FormEdicao. Closing rolls back a transaction still open.
 */
#include "UConfigReceita.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "DelegadoGrade.h"
#include "DialogoLocal.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "Notificador.h"
#include "PastaReferencia.h"
#include "ProvedorDados.h"
#include "ResultadoModal.h"
#include "UPesqArrecadacao.h"
#include "UPesqReceitasTCE.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

using TitulosMensagem::ATENCAO;
// Name of the column that acrescentarConsulta adds to the deductions and revenues tables. It is
// looked up by CODRE in m_nomes and is not part of either chain's SELECT.
const QString NOME_CONSULTA = QStringLiteral("nomre");

// aoMudarAba shows these texts; the keys they describe are handled in eventFilter, so both must
// change together.
const QString AJUDA_CODIGO = QStringLiteral(
    "F3 - Pesquisa uma Conta de Receita do TCE.\nDELETE - Apaga o Código da Receita do TCE selecionada.");
const QString AJUDA_ARRECADACAO = QStringLiteral("F4 - Pesquisa uma Receita Realizada.");

// chaves names the key fields of the table to update. It stays empty when the caller leaves it
// out, as the deductions chain does.
DescricaoCadeia descricao(const char *nome, const QString &comando, const char *tabela,
                          QStringList chaves = {})
{
    DescricaoCadeia d;
    d.nome = QLatin1String(nome);
    d.comando = comando;
    d.tabelaAtualizacao = QLatin1String(tabela);
    d.camposChave = std::move(chaves);
    return d;
}

// Gives N1 to N10 for 1 to 10. The SELECT of the revenue codes and the grid columns both use it,
// so the field names agree.
QString nivelN(int i)
{
    return QStringLiteral("N%1").arg(i);
}

// The discount type of a revenue account picked from the court's list; the code (the item's first two
// characters) is what is stored.
class DelegadoTipoDesconto : public DelegadoGrade
{
  public:
    using DelegadoGrade::DelegadoGrade;

    // The list comes from tiposDesconto, the same texts whose first two characters setEditorData
    // and setModelData compare and store.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(pai);
        combo->setObjectName(QStringLiteral("CbTipoDesconto"));
        combo->addItems(TFrmConfigReceita::tiposDesconto());
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // Trimming removes padding around the stored code, which would otherwise fail the
        // comparison with two characters. A stored "05 " becomes "05" and selects "05-Desconto
        // INSS", at index 4.
        const QString codigo = index.data(Qt::EditRole).toString().trimmed();
        // Stays -1 for an empty code or one that is not in the list, and the combo then opens with
        // nothing selected.
        int escolhido = -1;
        for (int i = 0; i < combo->count() && !codigo.isEmpty(); ++i)
            if (combo->itemText(i).left(2) == codigo)
                escolhido = i;
        combo->setCurrentIndex(escolhido);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // With nothing selected the model is left alone, so opening and leaving the editor on an
        // unlisted code such as "33" does not erase it.
        if (combo->currentIndex() >= 0)
            modelo->setData(index, combo->currentText().left(2), Qt::EditRole);
    }
};

} // namespace

// Reads the first two characters of the deduction codes. FormShow tries this statement first and
// takes the prefix from its first row.
const QString TFrmConfigReceita::SQL_PREFIXO_DEDUCAO = QStringLiteral(
    "select distinct SUBSTRING(A.codre_ref FROM 1 FOR 2) AS \"REC\" from recorc_deducoes a order by codre");
// Run by FormShow when the first statement fails. It returns at most one row, with the prefix in
// the same first column.
const QString TFrmConfigReceita::SQL_PREFIXO_DEDUCAO_ALTERNATIVO = QStringLiteral(
    "SELECT FIRST 1 SUBSTRING(CODRE_REF FROM 1 FOR 2) AS REC FROM RECORC_DEDUCOES ORDER BY CODRE");

// The list is built on the first call and then shared by reference. Every item must start with its
// two-digit code, because those characters are what gets stored. The position is not the code:
// numbers 33 to 35 are skipped, so "36-Auxílio Natalidade" sits at index 32.
const QStringList &TFrmConfigReceita::tiposDesconto()
{
    static const QStringList tipos = {
        QStringLiteral("01-Salário Família"),
        QStringLiteral("02-Salário Maternidade"),
        QStringLiteral("03-Auxílio Funeral"),
        QStringLiteral("04-Auxílio Doença"),
        QStringLiteral("05-Desconto INSS"),
        QStringLiteral("06-Desconto IRRF"),
        QStringLiteral("07-ISSQN"),
        QStringLiteral("08-Pensão Alimentícia"),
        QStringLiteral("09-Contribuição Sindical"),
        QStringLiteral("10-Previdência Municipal"),
        QStringLiteral("11-Pecúlio/Contingenciamento"),
        QStringLiteral("12-Previdência Privada"),
        QStringLiteral("13-Auxílio Alimentação"),
        QStringLiteral("14-Devolução de Valores Diversos"),
        QStringLiteral("15-Previdência Complementar"),
        QStringLiteral("16-Partido Político"),
        QStringLiteral("17-Vale Transporte"),
        QStringLiteral("18-Comissão"),
        QStringLiteral("19-Hora Extra"),
        QStringLiteral("20-Insalubridade"),
        QStringLiteral("21-Adicional por Tempo de Serviço"),
        QStringLiteral("22-Adicional Noturno"),
        QStringLiteral("23-Férias"),
        QStringLiteral("24-Décimo Terceiro"),
        QStringLiteral("25-Periculosidade"),
        QStringLiteral("26-Ajuda de Custo"),
        QStringLiteral("27-Substituições"),
        QStringLiteral("28-Serviços Extraordinários"),
        QStringLiteral("29-Plantão"),
        QStringLiteral("30-Hora-aula"),
        QStringLiteral("31-Auxílio Moradia"),
        QStringLiteral("32-Devolução Auxílio Moradia"),
        QStringLiteral("36-Auxílio Natalidade"),
        QStringLiteral("37-Auxílio Reclusão"),
        QStringLiteral("38-Auxílio Creche"),
        QStringLiteral("39-Auxílio Invalidez"),
        QStringLiteral("40-Auxílio Acidente"),
        QStringLiteral("41-Assitência Pré-escolar"),
        QStringLiteral("42-Aposentadoria por Invalidez Permanente"),
        QStringLiteral("43-Aposentadoria Compulsória"),
        QStringLiteral("44-Aposentadoria Voluntária por Tempo de Contribuição"),
        QStringLiteral("45-Pensão por Morte"),
        QStringLiteral("46-Auxílio Alimentação"),
        QStringLiteral("47-Complemento Constitucional"),
        QStringLiteral("48-Funções Gratificadas"),
        QStringLiteral("49-Cargos Comissionados Incorporados"),
        QStringLiteral("50-Gratificação de Final de Carreira"),
        QStringLiteral("51-Decisão Judicial"),
        QStringLiteral("52-Sexta parte"),
        QStringLiteral("53-Incentivo adicional"),
        QStringLiteral("54-Representação"),
        QStringLiteral("55-Auxílio Transporte"),
        QStringLiteral("56-Abono Permanência"),
        QStringLiteral("57-13º Salário (Diferença)"),
        QStringLiteral("58-Férias (Diferença)"),
        QStringLiteral("59-Teto Remuneratório (Diferença)"),
        QStringLiteral("60-Licença Prêmio"),
        QStringLiteral("61-Férias Indenizadas"),
        QStringLiteral("62-Auxílio-doença"),
        QStringLiteral("63-Verba Indenizatória"),
        QStringLiteral("64-Diferença URV Remuneratório"),
        QStringLiteral("65-Diferença URV Indenizatório"),
        QStringLiteral("66-Diferença URV Juros"),
        QStringLiteral("67-Teto Remuneratório (Desconto)"),
        QStringLiteral("68-Previdência Estadual"),
        QStringLiteral("69-VPNI"),
        QStringLiteral("70-Cumprimento de Mandados"),
        QStringLiteral("71-Falta (devolução)"),
        QStringLiteral("98-Outros Descontos"),
        QStringLiteral("99-Outras Gratificações"),
    };
    return tipos;
}

// Builds the chains first, then the edit object that refers to them, then the tabs, models and
// buttons. No list is opened here; that waits for FormShow, on the first show.
TFrmConfigReceita::TFrmConfigReceita(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConfigReceita"));
    setWindowTitle(QStringLiteral("Configurar Rúbricas de Receita do Sistema"));
    setModal(true);

    // Joined with commas, this becomes "N1, N2, ..., N10" and takes the place of %1 in the SELECT
    // below.
    QStringList niveis;
    for (int i = 1; i <= 10; ++i)
        niveis << nivelN(i);
    m_configRec = std::make_unique<CadeiaDados>(
        *DM, descricao("CdsConfigRec",
                       QStringLiteral("SELECT FICHA, CODRE, COD_TCE FROM RECORC_DEDUCOES ORDER BY CODRE"),
                       "RECORC_DEDUCOES"));
    m_recTodas = std::make_unique<CadeiaDados>(
        *DM,
        descricao("CdsRecTodas",
                  QStringLiteral("SELECT CODRE, CODRE_ORIGEM, VALIDO, TIPO, %1 FROM RECTAB ORDER BY CODRE")
                      .arg(niveis.join(QStringLiteral(", "))),
                  "RECTAB", {QStringLiteral("CODRE")}));
    // The annulments and discounts of budget revenue (deductions left out) with the collection each annuls.
    m_recAnu = std::make_unique<CadeiaDados>(
        *DM, descricao("CdsRecAnu",
                       QStringLiteral(
                           "SELECT A.NLANC, A.FICHA, A.DTLAN AS DTREC, A.CONTA, A.HISTO, A.VAREC, "
                           "A.NLANC_ANULA FROM RECEIT A WHERE A.NLANC IN (SELECT AA.NLANC FROM RECEIT AA "
                           "INNER JOIN RECDIS B ON B.FICHA = AA.FICHA INNER JOIN DESCON C ON C.CONTA = "
                           "AA.CONTA WHERE B.CODRE NOT LIKE '9%' AND AA.VAREC < 0 AND B.EXTRA = 'N') "
                           "ORDER BY A.NLANC"),
                       "RECEIT", {QStringLiteral("NLANC")}));
    // NOMRE is joined in from RECTAB for display, while updates go to RECDIS by its key FICHA. For
    // that reason abrirTiposDesconto locks it.
    m_tip = std::make_unique<CadeiaDados>(
        *DM, descricao("CdsTip",
                       QStringLiteral("SELECT A.FICHA, A.CODRE, B.NOMRE, A.TIPO_DESC_MT FROM RECDIS A "
                                      "INNER JOIN RECTAB B ON B.CODRE = A.CODRE ORDER BY A.FICHA"),
                       "RECDIS", {QStringLiteral("FICHA")}));

    m_edicao = new FormEdicao(this);
    // Saved in this order: revenue codes, deductions, annulments, discount types.
    m_edicao->adicionarCadeia(m_recTodas.get());
    m_edicao->adicionarCadeia(m_configRec.get());
    m_edicao->adicionarCadeia(m_recAnu.get());
    m_edicao->adicionarCadeia(m_tip.get());

    // Must exist before the first criarAba call, which uses it as the parent of the page. The
    // order of those calls fixes the tab indexes that are compared with AbaDeducoes, AbaReceitas
    // and AbaAnulacao.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    GridDeducoes = criarAba(QStringLiteral("Deduções"),
                            QStringLiteral("  Configurar Rúbricas de Receitas de Dedução ("), &LblDeducoes);
    // Receives the labels of the other three tabs, which are not needed again. The deductions
    // label is kept in LblDeducoes because FormShow rewrites it with the prefix.
    QLabel *rotulo = nullptr;
    GridReceitas = criarAba(
        QStringLiteral("Todas as Receitas"),
        QStringLiteral("Configurar Rúbricas de Receitas Inválidas para o Aplic"), &rotulo,
        QStringLiteral("Utilizada somente para conferencia dos Niveis das Receitas e sua validade."));
    GridAnulacao = criarAba(
        QStringLiteral("Receitas de Anulação e Desconto"),
        QStringLiteral("Configurar Lançamentos de Receitas sem Referencia na Anulação e Desconto"), &rotulo);
    GridTipoDesconto = criarAba(QStringLiteral("Configurar Tipo Desconto"),
                                QStringLiteral("Configurar Tipo de Desconto "), &rotulo);
    GridDeducoes->setObjectName(QStringLiteral("GridDeducoes"));
    GridReceitas->setObjectName(QStringLiteral("GridReceitas"));
    GridAnulacao->setObjectName(QStringLiteral("GridAnulacao"));
    GridTipoDesconto->setObjectName(QStringLiteral("GridTipoDesconto"));

    m_modeloDeducoes = new ModeloTabela(this);
    m_modeloReceitas = new ModeloTabela(this);
    m_modeloAnulacao = new ModeloTabela(this);
    m_modeloTipo = new ModeloTabela(this);
    // The deductions model is not in this group: its COD_TCE is filled with F3 and cleared with
    // Delete, not typed.
    m_modeloReceitas->definirEditavel(true);
    m_modeloAnulacao->definirEditavel(true);
    m_modeloTipo->definirEditavel(true);
    m_modeloAnulacao->definirFormato(QStringLiteral("VAREC"), QStringLiteral("###,###,##0.00"));
    GridTipoDesconto->setItemDelegate(new DelegadoTipoDesconto(GridTipoDesconto));

    // Titles: a click sorts the deductions by that column, ascending; the next two lists toggle.
    connect(GridDeducoes->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        const QString campo = m_modeloDeducoes->campoDaColuna(coluna);
        // Sorting needs an open list and a real field behind the clicked column; otherwise the
        // click is ignored. After sorting, the current row moves to the first one.
        if (m_modeloDeducoes->aberta() && !campo.isEmpty() && m_configRec->tabela().temCampo(campo)) {
            m_modeloDeducoes->ordenar({campo}, false);
            m_configRec->tabela().primeiro();
        }
    });
    GridReceitas->definirOrdenarPeloTitulo(true);
    GridAnulacao->definirOrdenarPeloTitulo(true);
    // The discount type grid is left out of the event filter, so F3, F4 and Delete reach it as
    // ordinary keys. It is still followed by m_edicao, just below.
    for (GradeDados *g : {GridDeducoes, GridReceitas, GridAnulacao}) {
        g->installEventFilter(this);
        m_edicao->acompanharGrade(g);
    }
    m_edicao->acompanharGrade(GridTipoDesconto);

    LblAjuda = new QLabel(this);
    LblAjuda->setObjectName(QStringLiteral("LblAjuda"));
    BtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in the
    // dialog could then trigger Confirmar or Fechar.
    for (QPushButton *b : {BtnConfirmar, BtnFechar})
        b->setAutoDefault(false);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(LblAjuda, 1);
    rodape->addWidget(BtnConfirmar);
    rodape->addWidget(BtnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);
    resize(900, 560);

    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrmConfigReceita::aoMudarAba);
    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmConfigReceita::BtnConfirmarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmConfigReceita::reject);
    // The tabs were added before currentChanged was connected, so the first help text has to be
    // set by hand.
    aoMudarAba(0);
}

TFrmConfigReceita::~TFrmConfigReceita()
{
    // The grids and models go before the chains they show.
    delete PageControl1;
    // The models are children of the dialog and would otherwise be destroyed by the base class,
    // after the chains held as members are gone. Deleting a child here also detaches it from its
    // parent, so it is not deleted twice.
    delete m_modeloDeducoes;
    delete m_modeloReceitas;
    delete m_modeloAnulacao;
    delete m_modeloTipo;
}

// Adds one page with a bold heading, a grid and an optional footer line. The grid is returned and
// the heading comes back through rotulo, which must not be null. All widgets belong to the page,
// so deleting PageControl1 removes them too.
GradeDados *TFrmConfigReceita::criarAba(const QString &titulo, const QString &cabecalho, QLabel **rotulo,
                                        const QString &rodape)
{
    auto *pagina = new QWidget(PageControl1);
    auto *l = new QVBoxLayout(pagina);
    *rotulo = new QLabel(cabecalho, pagina);
    QFont fonte = (*rotulo)->font();
    fonte.setBold(true);
    (*rotulo)->setFont(fonte);
    l->addWidget(*rotulo);
    auto *grade = new GradeDados(pagina);
    // The stretch factor gives the spare height to the grid, and the heading and footer keep their
    // own size.
    l->addWidget(grade, 1);
    if (!rodape.isEmpty())
        l->addWidget(new QLabel(rodape, pagina));
    PageControl1->addTab(pagina, titulo);
    return grade;
}

void TFrmConfigReceita::aoMudarAba(int aba)
{
    // The discount type tab has no special keys, so its help text is empty.
    LblAjuda->setText(aba == AbaDeducoes || aba == AbaReceitas ? AJUDA_CODIGO
                      : aba == AbaAnulacao                     ? AJUDA_ARRECADACAO
                                                               : QString());
}

void TFrmConfigReceita::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come more than once, for instance after the window is hidden and shown
    // again. The flag keeps the lists from being reloaded over edits in progress.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// ---- lists ----------------------------------------------------------------------------------------------

void TFrmConfigReceita::lerNomes()
{
    // Fills m_nomes, where abrirReceitas and abrirDeducoes look up the name of each CODRE. It
    // therefore has to run before both.
    ProvedorDados(DM->Conexao())
        .preencherOuFalhar(m_nomes, QStringLiteral("select nomre, codre from rectab"));
}

void TFrmConfigReceita::abrirDeducoes()
{
    // The order matters: the table is reopened, then gains the name column, and after that the
    // model receives a column list that mentions it.
    m_configRec->reabrir();
    FormEdicao::acrescentarConsulta(m_configRec->tabela(), DefCampo::texto(NOME_CONSULTA, 100),
                                    {QStringLiteral("CODRE")}, m_nomes, {QStringLiteral("CODRE")},
                                    QStringLiteral("NOMRE"));
    m_modeloDeducoes->definirCadeia(m_configRec.get(),
                                    {{QStringLiteral("COD_TCE"), QStringLiteral("COD_TCE")},
                                     {QStringLiteral("CODRE"), QStringLiteral("CODRE")},
                                     {QStringLiteral("FICHA"), QStringLiteral("FICHA")},
                                     {NOME_CONSULTA, QStringLiteral("NOMRE")}});
    GridDeducoes->definirModelo(m_modeloDeducoes);
}

void TFrmConfigReceita::abrirReceitas()
{
    m_recTodas->reabrir();
    TabelaMemoria &t = m_recTodas->tabela();
    FormEdicao::acrescentarConsulta(t, DefCampo::texto(NOME_CONSULTA, 100), {QStringLiteral("CODRE")},
                                    m_nomes, {QStringLiteral("CODRE")}, QStringLiteral("NOMRE"));
    // CODRE is the key by which RECTAB rows are updated and by which the names are looked up, so
    // the user may not change it.
    FormEdicao::definirSomenteLeitura(t, {QStringLiteral("CODRE")});
    QList<ColunaGrade> colunas = {{QStringLiteral("CODRE"), QStringLiteral("CODRE")},
                                  {NOME_CONSULTA, QStringLiteral("NOMRE")},
                                  {QStringLiteral("VALIDO"), QStringLiteral("VALIDO")},
                                  {QStringLiteral("TIPO"), QStringLiteral("TIPO")}};
    for (int i = 1; i <= 10; ++i)
        colunas.append({nivelN(i), nivelN(i)});
    // Placed after the ten level columns. This is the field that F3 fills and Delete clears on
    // this tab.
    colunas.append({QStringLiteral("CODRE_ORIGEM"), QStringLiteral("CODRE_ORIGEM")});
    m_modeloReceitas->definirCadeia(m_recTodas.get(), colunas);
    GridReceitas->definirModelo(m_modeloReceitas);
}

void TFrmConfigReceita::abrirAnulacoes()
{
    m_recAnu->reabrir();
    // Every selected column except NLANC_ANULA is locked. That one holds the collection being
    // annulled, and F4 can fill it from a search.
    FormEdicao::definirSomenteLeitura(m_recAnu->tabela(), {QStringLiteral("NLANC"), QStringLiteral("FICHA"),
                                                           QStringLiteral("DTREC"), QStringLiteral("CONTA"),
                                                           QStringLiteral("HISTO"), QStringLiteral("VAREC")});
    m_modeloAnulacao->definirCadeia(m_recAnu.get());
    GridAnulacao->definirModelo(m_modeloAnulacao);
}

void TFrmConfigReceita::abrirTiposDesconto()
{
    m_tip->reabrir();
    // This leaves TIPO_DESC_MT as the one column to edit, through the combo of
    // DelegadoTipoDesconto.
    FormEdicao::definirSomenteLeitura(
        m_tip->tabela(), {QStringLiteral("FICHA"), QStringLiteral("CODRE"), QStringLiteral("NOMRE")});
    m_modeloTipo->definirCadeia(m_tip.get());
    GridTipoDesconto->definirModelo(m_modeloTipo);
}

void TFrmConfigReceita::FormShow()
{
    try {
        // Kept for teclaF3, which hands it to the search dialog.
        m_pastaReferencia = VerSeTemProgAplic();
        PageControl1->setCurrentIndex(AbaDeducoes);
        // The names of the revenues and deductions lists, read once for both.
        lerNomes();
        abrirAnulacoes();
        abrirReceitas();

        // The prefix of the deduction revenues, from the deduction with the lowest code.
        QString prefixo;
        {
            // The inner block ends the query's life before the deductions and discount types are
            // opened.
            QSqlQuery q(DM->Conexao());
            q.setForwardOnly(true);
            // The second statement runs just when the first one fails. An error is thrown if both
            // fail, and it carries the message of the second.
            if (!q.exec(SQL_PREFIXO_DEDUCAO) && !q.exec(SQL_PREFIXO_DEDUCAO_ALTERNATIVO))
                throw ErroBanco(q.lastError());
            if (q.next())
                prefixo = q.value(0).toString();
        }
        m_receitas = prefixo;
        // No rows, or a null or empty value, leave the prefix empty. The deductions and discount
        // type lists then stay unopened.
        if (m_receitas.isEmpty()) {
            notificador().mensagem(QStringLiteral("Receitas de Dedução não configurada no Orçamento."),
                                   TipoMensagem::Aviso, ATENCAO);
            // This code runs inside showEvent, so the closing is queued and happens once control
            // is back in the event loop.
            QTimer::singleShot(0, this, &TFrmConfigReceita::reject);
            return;
        }
        // With the prefix "91" the heading ends in "(91xx)".
        LblDeducoes->setText(QStringLiteral("  Configurar Rúbricas de Receitas de Dedução (") + m_receitas +
                             QStringLiteral("xx)"));
        abrirDeducoes();
        abrirTiposDesconto();
    } catch (...) {
        // Exceptions are dealt with here because Qt does not support letting them escape from an
        // event handler.
        AppException(std::current_exception());
    }
}

// ---- keys -----------------------------------------------------------------------------------------------

bool TFrmConfigReceita::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress &&
        (objeto == GridDeducoes || objeto == GridReceitas || objeto == GridAnulacao)) {
        auto *grade = static_cast<GradeDados *>(objeto);
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // While a cell is being edited the keys belong to its editor, where Delete must erase
        // characters and not the whole code.
        if (!FormEdicao::editandoCelula(grade) &&
            (tecla == Qt::Key_F3 || tecla == Qt::Key_F4 || tecla == Qt::Key_Delete)) {
            if (tecla == Qt::Key_F3)
                teclaF3();
            else if (tecla == Qt::Key_F4)
                teclaF4();
            else
                teclaDelete();
            // The key counts as handled even when the current tab has no use for it, such as F4 on
            // the deductions, so the grid does not see it.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmConfigReceita::teclaF3()
{
    // Only the deductions and the revenue codes have a court code to pick; elsewhere the key would change
    // a row of a list that is not shown.
    const int aba = PageControl1->currentIndex();
    if (aba != AbaDeducoes && aba != AbaReceitas)
        return;
    CadeiaDados *cadeia = aba == AbaDeducoes ? m_configRec.get() : m_recTodas.get();
    TabelaMemoria &t = cadeia->tabela();
    // Without a current row, as in an empty list, there is nothing to search for or to fill in.
    if (t.atual() < 0 || t.atual() >= t.quantidade())
        return;
    try {
        DialogoLocal<TFrmPesqReceitasTCE> pesquisa(this);
        pesquisa->PastaReferencia = m_pastaReferencia;
        // On the deductions tab the search is restricted by RESTRICAO_DEDUCAO; on the revenues tab
        // the empty text sets no such restriction.
        pesquisa->FiltroRecDeduz = aba == AbaReceitas ? QString() : TFrmPesqReceitasTCE::RESTRICAO_DEDUCAO;
        const QString codigo = AchaCODRE(t.texto(t.atual(), QStringLiteral("CODRE")));
        // A deduction is searched with its first digit replaced by 9: "11120101" gives "91120101".
        // For a revenue the first seven characters are used, so the same code gives "1112010".
        pesquisa->CodigoPesquisa =
            aba == AbaDeducoes ? QStringLiteral("9") + codigo.mid(1, 7) : codigo.left(7);
        // Cancelling, an empty result or no current row leaves the record unchanged. The checks
        // come before texto, which reads the chosen row.
        if (pesquisa.exec() != ResultadoModal::Ok || pesquisa->CdsReceitas().vazia() ||
            !pesquisa->temLinhaAtual())
            return;
        // The picked code goes to COD_TCE for a deduction and to CODRE_ORIGEM for a revenue, after
        // passing through FormataCODRE. Writing through m_edicao, as the other keys do, keeps the
        // edits in one place.
        m_edicao->definirCampo(
            cadeia, aba == AbaDeducoes ? QStringLiteral("COD_TCE") : QStringLiteral("CODRE_ORIGEM"),
            FormataCODRE(pesquisa->texto(QStringLiteral("ESPRC_CODIGO"))));
    } catch (...) {
        AppException(std::current_exception());
    }
}

void TFrmConfigReceita::teclaF4()
{
    // The collection goes to the annulment shown, so the key works on the annulment tab only.
    if (PageControl1->currentIndex() != AbaAnulacao)
        return;
    TabelaMemoria &t = m_recAnu->tabela();
    if (t.atual() < 0 || t.atual() >= t.quantidade())
        return;
    try {
        DialogoLocal<TFrmPesqArrecadacao> pesquisa(this);
        // The list is opened before the dialog is shown, inside the try block, so a failure goes
        // to AppException.
        pesquisa->abrir();
        // NLANC of the chosen collection becomes NLANC_ANULA of the current annulment, linking the
        // two entries.
        if (pesquisa.exec() == ResultadoModal::Ok && pesquisa->temLinhaAtual())
            m_edicao->definirCampo(m_recAnu.get(), QStringLiteral("NLANC_ANULA"),
                                   pesquisa->campo(QStringLiteral("NLANC")));
    } catch (...) {
        AppException(std::current_exception());
    }
}

void TFrmConfigReceita::teclaDelete()
{
    const int aba = PageControl1->currentIndex();
    try {
        if (aba == AbaDeducoes) {
            const TabelaMemoria &t = m_configRec->tabela();
            // A code that is already blank is skipped, so pressing Delete on it writes nothing to
            // the row.
            if (t.atual() >= 0 && t.atual() < t.quantidade() &&
                !t.texto(t.atual(), QStringLiteral("COD_TCE")).trimmed().isEmpty())
                m_edicao->definirCampo(m_configRec.get(), QStringLiteral("COD_TCE"), QStringLiteral(""));
        } else if (aba == AbaReceitas) {
            const TabelaMemoria &t = m_recTodas->tabela();
            // The same test as for the deductions, but here the field is cleared with a null value
            // instead of an empty text.
            if (t.atual() >= 0 && t.atual() < t.quantidade() &&
                !t.texto(t.atual(), QStringLiteral("CODRE_ORIGEM")).trimmed().isEmpty())
                m_edicao->definirCampo(m_recTodas.get(), QStringLiteral("CODRE_ORIGEM"), QVariant());
        }
        // On the annulment tab the key does nothing: it would clear a row of a list that is not shown.
    } catch (...) {
        AppException(std::current_exception());
    }
}

// ---- saving and closing ---------------------------------------------------------------------------------

void TFrmConfigReceita::BtnConfirmarClick()
{
    FormEdicao::Gravacao r;
    try {
        // The text passed in is for a failed save; its "\r" marks are line breaks.
        r = m_edicao->salvar(
            QStringLiteral("Erro ao Gravar o Registro!\r\rObs.: Verifique a trava do Diário. Pode "
                           "ser ela o bloqueio da gravação!"),
            TipoMensagem::Erro, QStringLiteral("Erro"));
    } catch (const ErroAplicacao &e) {
        // An ErroAplicacao carries a message meant for the user and is shown as a warning, while
        // other exceptions go to AppException. Both handlers must return, because r has no value
        // when salvar throws.
        notificador().mensagem(e.mensagem(), TipoMensagem::Aviso, ATENCAO);
        return;
    } catch (...) {
        AppException(std::current_exception());
        return;
    }
    // Results other than these two show no message here, and the dialog stays open in every case.
    if (r == FormEdicao::Gravacao::SemAlteracoes)
        notificador().mensagem(QStringLiteral("Nenhum registro a ser salvo!"), TipoMensagem::Aviso, ATENCAO);
    else if (r == FormEdicao::Gravacao::Gravado)
        notificador().mensagem(QStringLiteral("Salvo com sucesso!"), TipoMensagem::Informacao, ATENCAO);
}

void TFrmConfigReceita::reject()
{
    // Fechar, the Esc key and the early exit of FormShow all come through here. An open
    // transaction is undone before the dialog closes, so it does not stay pending on the shared
    // connection. The test on DM covers the case where the data module does not exist.
    if (DM && DM->emTransacao())
        DM->desfazerTransacao();
    QDialog::reject();
}
