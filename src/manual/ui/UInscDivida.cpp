/*
 * Edits active debt inscriptions, tax or non-tax, in one dialog, with their write-offs and
 * executions on two tabs. One FormEdicao serves the three chains, so a single panel is edited at a
 * time: incluir or alterar opens it through entrarEdicao, its Gravar checks the fields and calls
 * gravar, and voltarConsulta drops what is pending and reads the tables again. Write-offs and
 * executions are filtered in memory by m_codigoAtual, which mostrarDetalhes takes from the current
 * inscription. The tax flag decides tables, control names, fields, checks and totals.
 */
#include "UInscDivida.h"

#include "AjusteTela.h"
#include "AppException.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "DialogoLocal.h"
#include "ErroAplicacao.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "LocEmpresa.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "PastaReferencia.h"
#include "Pesquisar.h"
#include "RegrasCadastro.h"
#include "ResultadoModal.h"
#include "RotuloDescricao.h"
#include "ULocReceita.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

using TitulosMensagem::ATENCAO;
using TitulosMensagem::INFORMACAO;
// Shared by the value columns of the grids and the totals below them, so the same amount reads
// alike in both places.
const QString FORMATO_VALOR = QStringLiteral("###,###,##0.00");
const QString GRAVADO = QStringLiteral("Registro Gravado com Sucesso!!!");
const QString SEM_INSCRICAO = QStringLiteral("Dados da Inscrição da Divida são Obrigatórios!!!");
const QString CODIGO = QStringLiteral("CODIGO");
const QString CODINSC = QStringLiteral("CODINSC");

QPushButton *botaoInscricao(const QString &nome, const QString &legenda, QWidget *pai, int tag = 0)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in an editor could
    // then press one of them, Excluir included.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    definirTag(b, tag);
    return b;
}

// A chain of the form: the table's rows in the statement's order, written back to that table only, found
// by CODIGO; the database gives a new row its CODIGO.
DescricaoCadeia cadeiaDe(const QString &nome, const QString &tabela, const QString &ordem)
{
    DescricaoCadeia d;
    d.nome = nome;
    // Table and order go into the statement as text because identifiers cannot be bound as
    // parameters. They come from TabelasDividaAtiva and from constants in the constructor, and
    // must not come from typed text.
    d.comando = QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" ORDER BY ") + ordem;
    d.tabelaAtualizacao = tabela;
    d.camposChave = {CODIGO};
    d.codigoZeroNoNovo = true;
    return d;
}

// Sets neither an update table nor key fields: the chains made here serve totals and lookups, and
// the constructor does not hand them to FormEdicao for saving.
DescricaoCadeia leitura(const QString &nome, const QString &comando)
{
    DescricaoCadeia d;
    d.nome = nome;
    d.comando = comando;
    return d;
}

// The item texts of a coded list; the leading code is stored.
void preencherLista(QComboBox *c, const QStringList &itens)
{
    // "2 - Extrajudicial" is shown whole and carries "2" as its data. A new item must therefore
    // begin with the code the column is to hold.
    for (const QString &i : itens)
        c->addItem(i, codigoInicial(i));
    // Adding the first item selects it; going back to -1 keeps "nothing chosen" recognisable,
    // which the execution's Gravar tests in the tax register.
    c->setCurrentIndex(-1);
}

// The row of the view whose CODIGO is codigo; -1 when none.
int linhaDoCodigo(const TabelaMemoria &t, const QVariant &codigo)
{
    // Null stands for "no row was current", so it is answered before the search and cannot match a
    // row whose code is null.
    if (codigo.isNull())
        return -1;
    return t.localizar(CODIGO, codigo);
}

} // namespace

// Only builds: the tables are first read by FormShow, once the window appears. The order matters,
// since the chains must exist before FormEdicao takes their pointers, and both must exist before
// the panels bind their editors.
TFrmInscDivida::TFrmInscDivida(bool tributaria, QWidget *parent)
    : QDialog(parent), m_tributaria(tributaria),
      m_tabelas(tributaria ? TabelasDividaAtiva::tributaria() : TabelasDividaAtiva::naoTributaria())
{
    const QString sufixo = tributaria ? QStringLiteral("DivTrib") : QStringLiteral("DivNTrib");
    setObjectName(tributaria ? QStringLiteral("FrmInscDivTrib") : QStringLiteral("FrmInscDivNTrib"));
    setWindowTitle(QStringLiteral("TCE - MT"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    m_insc = std::make_unique<CadeiaDados>(*DM, cadeiaDe(QStringLiteral("CdsInsc") + sufixo,
                                                         m_tabelas.inscricao, QStringLiteral("CODIGO DESC")));
    m_baixa = std::make_unique<CadeiaDados>(
        *DM, cadeiaDe(QStringLiteral("CdsBx") + sufixo, m_tabelas.baixa, CODIGO));
    m_exec = std::make_unique<CadeiaDados>(
        *DM, cadeiaDe(QStringLiteral("CdsExec") + sufixo, m_tabelas.execucao, CODIGO));
    // One row per inscription that has write-offs: principals of 100.00 and 50.00 with charges of
    // 10.00 and 5.00 give 150.00, 15.00 and 165.00. An inscription without write-offs has no row
    // here, which atualizarTotais shows as blank. The tax register alone opens this chain and the
    // next one.
    m_totais = std::make_unique<CadeiaDados>(
        *DM, leitura(QStringLiteral("CdsBxTotais"),
                     QStringLiteral("SELECT CODINSC,SUM(VLRPRINCIPAL) AS TOTPRINCIPAL,SUM(VLRENCARGOS) AS "
                                    "TOTENCARGOS,SUM(VLRPRINCIPAL+VLRENCARGOS) AS TOTGERAL FROM ") +
                         m_tabelas.baixa + QStringLiteral(" GROUP by CODINSC")));
    m_totExec = std::make_unique<CadeiaDados>(
        *DM, leitura(QStringLiteral("CdsExecTotais"),
                     QStringLiteral("SELECT CODINSC,SUM(VALOREXEC) AS TOTEXECUCAO FROM ") +
                         m_tabelas.execucao + QStringLiteral(" GROUP BY CODINSC")));
    // Source of the revenue descriptions shown beside the inscriptions;
    // acrescentarDescricaoReceita matches its CODRE with theirs.
    m_rec = std::make_unique<CadeiaDados>(
        *DM, leitura(QStringLiteral("CdsRec"), QStringLiteral("SELECT B.* FROM RECTAB B Order by b.codre")));

    // A single editing state covers the three chains. That is what lets editando() in one panel
    // keep the other two from starting an operation of their own.
    m_edicao = new FormEdicao(this);
    m_edicao->adicionarCadeia(m_insc.get());
    m_edicao->adicionarCadeia(m_baixa.get());
    m_edicao->adicionarCadeia(m_exec.get());

    LblTitulo =
        criarTitulo(tributaria ? QStringLiteral("Lançamento de Inscrição de Dívida Ativa Tributária")
                               : QStringLiteral("Lançamento de Inscrição de Dívida Ativa não Tributária"),
                    this, DegradeTitulo{QColor(0x53, 0xA6, 0xA7), Qt::black});

    // The three panels are built before the form can be used, because DesativaJanela joins the
    // control lists that each of them fills.
    QWidget *inscricao = montarInscricao();
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(montarBaixa(), QStringLiteral("Lançamento de Baixa"));
    PageControl->addTab(montarExecucao(), QStringLiteral("Lançamento de Execução"));

    BtnFechar = botaoInscricao(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"), this);
    m_edicao->definirBotaoFechar(BtnFechar, QStringLiteral("Fecha&r"), QStringLiteral("Cancela&r"));
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BtnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    layout->addWidget(inscricao, 1);
    layout->addWidget(PageControl, 1);
    layout->addLayout(rodape);
    resize(1000, 690);
    BtnFechar->setText(QStringLiteral("Fechar"));

    connect(BtnFechar, &QPushButton::clicked, this, &TFrmInscDivida::BtnFecharClick);
    // A save that inserted rows reads the chain again; the looked-up description comes back with it.
    connect(m_edicao, &FormEdicao::cadeiaReaberta, this, [this](CadeiaDados *c) {
        if (c == m_insc.get())
            acrescentarDescricaoReceita();
    });
    connect(GridInscricao, &GradeDados::atualMudou, this, [this] {
        if (!editando())
            mostrarDetalhes();
    });
}

// A QObject deletes its children after the members of the derived class are gone. Left to that,
// the grids would outlive the chains held by m_insc, m_baixa and m_exec.
TFrmInscDivida::~TFrmInscDivida()
{
    // The grids go before their models and chains.
    delete GridInscricao;
    delete GridBaixa;
    delete GridExec;
}

QLineEdit *TFrmInscDivida::editor(QWidget *pai, CadeiaDados *cadeia, const char *campo, const char *nome,
                                  const char *nomeNaoTributaria, const QString &mascara)
{
    auto *e = new QLineEdit(pai);
    // The two registers share the member but not always the object name: the entity editor is
    // "DBEdit4" in the tax register and "CodEmp" in the non-tax one. Without a second name, both
    // use the first.
    e->setObjectName(QLatin1String(!m_tributaria && nomeNaoTributaria ? nomeNaoTributaria : nome));
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    // The database assigns CODIGO, so its editor shows the value and takes no typing in any of the
    // panels.
    const bool somenteLeitura = QLatin1String(campo) == CODIGO;
    m_edicao->ligar(e, cadeia, QLatin1String(campo), somenteLeitura);
    return e;
}

QToolButton *TFrmInscDivida::botaoPesquisa(QWidget *pai, const char *nome)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("..."));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

namespace
{

// Characters of width the grid of a panel keeps beside its fields.
constexpr int LARGURA_MINIMA_GRADE = 48;

// A caption and its control (and lookup button) on a row of a grid layout.
void linha(QGridLayout *g, int &l, const QString &rotulo, QWidget *w, QWidget *extra = nullptr,
           QWidget *rotuloExtra = nullptr)
{
    auto *r = new QLabel(rotulo, w->parentWidget());
    r->setBuddy(w);
    g->addWidget(r, l, 0);
    g->addWidget(w, l, 1);
    if (extra)
        g->addWidget(extra, l, 2);
    if (rotuloExtra)
        g->addWidget(rotuloExtra, l, 3);
    // The counter belongs to the caller, so consecutive calls fill consecutive rows, and a field
    // left out for one register leaves no gap.
    ++l;
}

QHBoxLayout *barra(std::initializer_list<QWidget *> botoes)
{
    auto *b = new QHBoxLayout;
    for (QWidget *w : botoes)
        b->addWidget(w);
    b->addStretch(1);
    return b;
}

GradeDados *grade(const QString &nome, QWidget *pai)
{
    auto *g = new GradeDados(pai);
    g->setObjectName(nome);
    g->definirSelecaoPorLinha(true);
    return g;
}

} // namespace

// Builds what the three panels have in common and returns the pieces, which the caller copies into
// its own members before filling the empty field grid. Incluir, Alterar and Excluir are connected
// here because they differ only by p; Gravar is left to the caller, since each panel has its own
// checks.
TFrmInscDivida::PainelMontado TFrmInscDivida::montarPainel(Painel p, const QString &titulo,
                                                           const QString &sufixo, const QString &nomeGravar,
                                                           const QString &nomeGrade)
{
    PainelMontado m;
    m.painel = new QWidget(this);
    m.incluir = botaoInscricao(QStringLiteral("BtnIncluir") + sufixo, QStringLiteral("Incluir"), m.painel);
    m.alterar = botaoInscricao(QStringLiteral("BtnAlterar") + sufixo, QStringLiteral("Alterar"), m.painel);
    m.excluir = botaoInscricao(QStringLiteral("BtnExcluir") + sufixo, QStringLiteral("Excluir"), m.painel);
    m.gravar = botaoInscricao(nomeGravar, QStringLiteral("Gravar"), m.painel, 2);
    m.areaCampos = new QWidget(m.painel);
    m.campos = new QGridLayout(m.areaCampos);
    m.campos->setContentsMargins(0, 0, 0, 0);
    m.grade = grade(nomeGrade, m.painel);
    m.direita = new QVBoxLayout;
    m.direita->addWidget(m.grade, 1);
    // The grid keeps room for its first columns whatever the fields beside it show.
    m.grade->setMinimumWidth(m.grade->fontMetrics().averageCharWidth() * LARGURA_MINIMA_GRADE);

    auto *esquerda = new QVBoxLayout;
    if (!titulo.isEmpty())
        esquerda->addWidget(new QLabel(titulo, m.painel));
    // "Gravar" on the buttons' row: the register, with its two panels one above the other, fits a 1024×768
    // screen under its title bar.
    esquerda->addLayout(barra({m.incluir, m.alterar, m.excluir, m.gravar}));
    esquerda->addWidget(m.areaCampos);
    esquerda->addStretch(1);
    auto *h = new QHBoxLayout(m.painel);
    // The inscription's panel lies in the window's own margins; a tab's panel keeps a narrow one.
    const int margem = p == Painel::Inscricao ? 0 : 6;
    h->setContentsMargins(margem, margem, margem, margem);
    h->addLayout(esquerda);
    h->addLayout(m.direita, 1);

    m_edicao->acompanharGrade(m.grade);
    // p is captured by value because the handlers run long after this call has ended; m, a local,
    // must not be captured by reference.
    connect(m.incluir, &QPushButton::clicked, this, [this, p] { incluir(p); });
    connect(m.alterar, &QPushButton::clicked, this, [this, p] { alterar(p); });
    connect(m.excluir, &QPushButton::clicked, this, [this, p] { excluir(p); });
    // A double click alters the row: in every grid of the tax register, in the inscriptions' of both.
    if (m_tributaria || p == Painel::Inscricao)
        connect(m.grade, &GradeDados::confirmado, this, [this, p] {
            if (!editando())
                alterar(p);
        });
    return m;
}

// The label starts empty and gets its text from atualizarTotais. It is returned so that the caller
// can keep it in the member that method writes to.
QLabel *TFrmInscDivida::total(QHBoxLayout *linha, const QString &legenda, const char *nome)
{
    auto *rotulo = new QLabel(this);
    rotulo->setObjectName(QLatin1String(nome));
    linha->addWidget(new QLabel(legenda, this));
    linha->addWidget(rotulo);
    return rotulo;
}

// Type belongs to the tax register; process number, description and debtor to the non-tax one.
// Code that touches these controls must first know which register is open.
QWidget *TFrmInscDivida::montarInscricao()
{
    const PainelMontado m =
        montarPainel(Painel::Inscricao, QString(), QString(),
                     m_tributaria ? QStringLiteral("BtnGrava") : QStringLiteral("BtnGravar"),
                     m_tributaria ? QStringLiteral("GridInscricao") : QStringLiteral("DBGrid1"));
    BtnIncluir = m.incluir;
    BtnAlterar = m.alterar;
    BtnExcluir = m.excluir;
    BtnGrava = m.gravar;
    GridInscricao = m.grade;
    m_modeloInsc = new ModeloTabela(this);

    QWidget *campos = m.areaCampos;
    CadeiaDados *c = m_insc.get();
    CodInscr = editor(campos, c, "CODIGO", "CodInscr");
    DBEdit4 = editor(campos, c, "EMPRESA", "DBEdit4", "CodEmp");
    DataInsc = editor(campos, c, "DATAINSCRICAO", "DataInsc", nullptr, MASCARA_DATA);
    AnoRef = editor(campos, c, "ANOREF", "AnoRef", "AnoREF");
    // Four digits and four pairs, each digit one that may be left out; the points are stored with them.
    CodRec = editor(campos, c, "CODRE", "CodRec", nullptr, QStringLiteral("0000.00.00.00.00;_"));
    // The revenue's name takes what the row leaves: a long name neither widens the fields nor squeezes
    // the grid beside them.
    LabelReceita = new RotuloDescricao(campos);
    LabelReceita->setObjectName(QStringLiteral("LabelReceita"));
    PesquisaEnt = botaoPesquisa(campos, "PesquisaEnt");
    PesquisaRec = botaoPesquisa(campos, "PesquisaRec");
    QGridLayout *g = m.campos;
    int l = 0;
    linha(g, l, QStringLiteral("Código"), CodInscr);
    linha(g, l, QStringLiteral("Entidade"), DBEdit4, PesquisaEnt);
    linha(g, l, QStringLiteral("Data Inscrição"), DataInsc);
    linha(g, l, QStringLiteral("Ano Referência"), AnoRef);
    linha(g, l, QStringLiteral("Receita"), CodRec, PesquisaRec, m_tributaria ? LabelReceita : nullptr);
    if (m_tributaria) {
        ComboTipo = new QComboBox(campos);
        ComboTipo->setObjectName(QStringLiteral("ComboTipo"));
        preencherLista(ComboTipo,
                       {QStringLiteral("1 - Tributária de Contribuição de Melhoria"),
                        QStringLiteral("2 - Tributária de Impostos"),
                        QStringLiteral("3 - Tributária de Taxas"),
                        QStringLiteral("4 - Inscrição de dívida atualizada e parcelada(renegociação)")});
        m_edicao->ligar(ComboTipo, c, QStringLiteral("TIPO"));
        AjusteTela::larguraLista(ComboTipo);
        linha(g, l, QStringLiteral("Tipo"), ComboTipo);
    } else {
        // Null marks the non-tax register for the test that completes the control list further
        // down.
        ComboTipo = nullptr;
        // Hidden but still needed: incluir clears this label in both registers, so the object has
        // to exist in both.
        LabelReceita->hide();
    }
    DBEdit3 = editor(campos, c, "VALOR", "DBEdit3", "Valor");
    linha(g, l, QStringLiteral("Valor"), DBEdit3);
    if (!m_tributaria) {
        Processo = editor(campos, c, "PROCESSOTCE", "Processo");
        Descricao = editor(campos, c, "DESCRICAO", "Descricao");
        Devedor = editor(campos, c, "CODIF", "Devedor");
        PesquisaDev = botaoPesquisa(campos, "PesquisaDev");
        linha(g, l, QStringLiteral("Num.Processo TCE"), Processo);
        linha(g, l, QStringLiteral("Descrição"), Descricao);
        linha(g, l, QStringLiteral("Devedor"), Devedor, PesquisaDev);
    }
    g->setColumnStretch(3, 1);

    // These are the controls DesativaJanela locks while another panel is edited. The code field is
    // missing because it is read-only anyway, and Incluir, Alterar and Excluir because their
    // handlers leave at once during an edit. A new field must be added here too, or it stays open
    // while another panel is edited.
    m_controlesInsc = {DBEdit4, DataInsc, AnoRef, CodRec, DBEdit3, BtnGrava, PesquisaEnt, PesquisaRec};
    if (ComboTipo)
        m_controlesInsc << ComboTipo;
    else
        m_controlesInsc << Processo << Descricao << Devedor << PesquisaDev;

    connect(BtnGrava, &QPushButton::clicked, this, &TFrmInscDivida::BtnGravaClick);
    connect(PesquisaEnt, &QToolButton::clicked, this, &TFrmInscDivida::PesquisaEntClick);
    connect(PesquisaRec, &QToolButton::clicked, this, &TFrmInscDivida::PesquisaRecClick);
    // The result of the check is dropped here: an unknown code acts through the search it opens,
    // which afterwards puts the focus back on the field.
    FormEdicao::aoSairDoCampo(DBEdit4, [this] { DBEdit4Exit(); });
    FormEdicao::aoSairDoCampo(CodRec, [this] { CodRecExit(); });
    // The debtor exists in the non-tax register only, so the pointer itself tells which
    // connections to make.
    if (Devedor) {
        connect(PesquisaDev, &QToolButton::clicked, this, &TFrmInscDivida::pesquisarPessoa);
        FormEdicao::aoSairDoCampo(Devedor, [this] { pessoaExit(); });
    }
    return m.painel;
}

QWidget *TFrmInscDivida::montarBaixa()
{
    const PainelMontado m =
        montarPainel(Painel::Baixa,
                     m_tributaria ? QStringLiteral("Lançamento de Baixa de Dívida Ativa Tributária")
                                  : QStringLiteral("Lançamento de Baixa de Dívida Ativa Não Tributária"),
                     QStringLiteral("Baixa"), QStringLiteral("BtnGravaBaixa"), QStringLiteral("GridBaixa"));
    BtnIncluirBaixa = m.incluir;
    BtnAlterarBaixa = m.alterar;
    BtnExcluirBaixa = m.excluir;
    BtnGravaBaixa = m.gravar;
    GridBaixa = m.grade;
    m_modeloBaixa = new ModeloTabela(this);

    QWidget *campos = m.areaCampos;
    CadeiaDados *c = m_baixa.get();
    CodBaixa = editor(campos, c, "CODIGO", "CodBaixa");
    DBEdit5 = editor(campos, c, "MODALIDADE", "DBEdit5", "Modalidade");
    DBEdit6 = editor(campos, c, "VLRPRINCIPAL", "DBEdit6", "ValorPrincipal");
    DBEdit7 = editor(campos, c, "VLRENCARGOS", "DBEdit7", "ValorEncargo");
    DataBaixa = editor(campos, c, "DTBAIXA", "DataBaixa", nullptr, MASCARA_DATA);
    DBEdit9 = editor(campos, c, "MOTIVO", "DBEdit9", "Motivo");
    DBEdit8 = editor(campos, c, "LEI_NUMERO", "DBEdit8", "Lei");
    DBEdit10 = editor(campos, c, "ANOLEI", "DBEdit10", "AnoLei");
    PesquisaMod = botaoPesquisa(campos, "PesquisaMod");
    PesquisaLei = botaoPesquisa(campos, "PesquisaLei");
    QGridLayout *g = m.campos;
    int l = 0;
    linha(g, l, QStringLiteral("Código"), CodBaixa);
    linha(g, l, QStringLiteral("Modalidade"), DBEdit5, PesquisaMod);
    linha(g, l, QStringLiteral("Vlr.Principal"), DBEdit6);
    linha(g, l, QStringLiteral("Vlr.Encargos"), DBEdit7);
    linha(g, l, QStringLiteral("Data da Baixa"), DataBaixa);
    linha(g, l, QStringLiteral("Motivo"), DBEdit9);
    linha(g, l, QStringLiteral("Lei"), DBEdit8, PesquisaLei);
    linha(g, l, QStringLiteral("Ano Lei"), DBEdit10);
    // The total labels exist in the tax register only, which is why atualizarTotais leaves before
    // touching them in the other.
    if (m_tributaria) {
        auto *totais = new QHBoxLayout;
        LblTotalPrincipal = total(totais, QStringLiteral("Total Principal: "), "LblTotalPrincipal");
        LblTotalEncargos = total(totais, QStringLiteral("Total Encargos: "), "LblTotalEncargos");
        LblTotalGeral = total(totais, QStringLiteral("Total Geral: "), "LblTotalGeral");
        totais->addStretch(1);
        m.direita->addLayout(totais);
    }

    // Locked by DesativaJanela while an inscription or an execution is edited; the lookup buttons
    // belong here as much as the editors do.
    m_controlesBaixa = {DBEdit5, DBEdit6,  DBEdit7,       DataBaixa,   DBEdit9,
                        DBEdit8, DBEdit10, BtnGravaBaixa, PesquisaMod, PesquisaLei};
    connect(BtnGravaBaixa, &QPushButton::clicked, this, &TFrmInscDivida::BtnGravaBaixaClick);
    connect(PesquisaMod, &QToolButton::clicked, this, &TFrmInscDivida::PesquisaModClick);
    // The non-tax register gets the same law lookup as the tax one.
    connect(PesquisaLei, &QToolButton::clicked, this, &TFrmInscDivida::PesquisaLeiClick);
    // Modality is the one field of this tab checked on leaving; law and year are checked as a pair
    // when the write-off is saved.
    FormEdicao::aoSairDoCampo(DBEdit5, [this] { DBEdit5Exit(); });
    return m.painel;
}

QWidget *TFrmInscDivida::montarExecucao()
{
    const PainelMontado m =
        montarPainel(Painel::Execucao,
                     m_tributaria ? QStringLiteral("Lançamento de Execução de Dívida Ativa Tributária")
                                  : QStringLiteral("Lançamento de Execução de Dívida Ativa Não Tributária"),
                     QStringLiteral("Exec"), QStringLiteral("BtnGravaExec"), QStringLiteral("GridExec"));
    BtnIncluirExec = m.incluir;
    BtnAlterarExec = m.alterar;
    BtnExcluirExec = m.excluir;
    BtnGravaExec = m.gravar;
    GridExec = m.grade;
    m_modeloExec = new ModeloTabela(this);

    QWidget *campos = m.areaCampos;
    CadeiaDados *c = m_exec.get();
    CodExec = editor(campos, c, "CODIGO", "CodExec");
    QGridLayout *g = m.campos;
    int l = 0;
    linha(g, l, QStringLiteral("Código"), CodExec);
    // The person sits in different places: here, in the execution, as taxpayer of the tax
    // register, and in the inscription as debtor of the non-tax one. Both are a CODIF column, so
    // pesquisarPessoa and pessoaExit serve both by choosing the editor and the chain.
    if (m_tributaria) {
        DBEdit11 = editor(campos, c, "CODIF", "DBEdit11");
        PesquisaCont = botaoPesquisa(campos, "PesquisaCont");
        linha(g, l, QStringLiteral("Contribuinte"), DBEdit11, PesquisaCont);
    }
    DBEdit13 = editor(campos, c, "NUMPROTOC", "DBEdit13", "NumProt");
    ComboSit = new QComboBox(campos);
    ComboSit->setObjectName(QStringLiteral("ComboSit"));
    preencherLista(ComboSit, {QStringLiteral("1 - Judicial"), QStringLiteral("2 - Extrajudicial")});
    m_edicao->ligar(ComboSit, c, QStringLiteral("SITUACAO"));
    DataExec = editor(campos, c, "DATAEXEC", "DataExec", nullptr, MASCARA_DATA);
    DBEdit12 = editor(campos, c, "VALOREXEC", "DBEdit12", "ValorExec");
    linha(g, l, QStringLiteral("Nº Protocolo"), DBEdit13);
    linha(g, l, QStringLiteral("Situação"), ComboSit);
    linha(g, l, QStringLiteral("Data Execução"), DataExec);
    linha(g, l, QStringLiteral("Valor da Execução"), DBEdit12);
    if (m_tributaria) {
        auto *linhaTotal = new QHBoxLayout;
        LblTotalExecucao = total(linhaTotal, QStringLiteral("Total Execução: "), "LblTotalExecucao");
        linhaTotal->addStretch(1);
        m.direita->addLayout(linhaTotal);
    }

    m_controlesExec = {DBEdit13, ComboSit, DataExec, DBEdit12, BtnGravaExec};
    // Joined separately, since the taxpayer's editor and its search button are made in the tax
    // register only.
    if (DBEdit11)
        m_controlesExec << DBEdit11 << PesquisaCont;
    connect(BtnGravaExec, &QPushButton::clicked, this, &TFrmInscDivida::BtnGravaExecClick);
    if (m_tributaria) {
        connect(PesquisaCont, &QToolButton::clicked, this, &TFrmInscDivida::pesquisarPessoa);
        FormEdicao::aoSairDoCampo(DBEdit11, [this] { pessoaExit(); });
    }
    return m.painel;
}

// ---- parts ----------------------------------------------------------------------------------------------

bool TFrmInscDivida::editando() const
{
    // True whichever panel is being edited; m_painel tells which one it is.
    return m_edicao->estado() == FormEdicao::Estado::Edicao;
}

CadeiaDados &TFrmInscDivida::cadeiaDo(Painel p) const
{
    // The execution case leaves the switch for the final return, so the function ends in a valid
    // reference whatever value comes in.
    switch (p) {
    case Painel::Inscricao:
        return *m_insc;
    case Painel::Baixa:
        return *m_baixa;
    case Painel::Execucao:
        break;
    }
    return *m_exec;
}

GradeDados *TFrmInscDivida::gradeDo(Painel p) const
{
    switch (p) {
    case Painel::Inscricao:
        return GridInscricao;
    case Painel::Baixa:
        return GridBaixa;
    case Painel::Execucao:
        break;
    }
    return GridExec;
}

// Answers null, not 0, when there is no current inscription. The filter, the totals, incluir and
// linhaDoCodigo all test for null and take it as "no inscription".
QVariant TFrmInscDivida::codigoInscricao() const
{
    const TabelaMemoria &t = m_insc->tabela();
    const int linha = t.atual();
    if (linha < 0 || linha >= t.quantidade())
        return QVariant();
    return t.valor(linha, CODIGO);
}

// The title follows the kind of message, attention being the default for the rest. Without foco
// the focus stays where it was, and a disabled control is skipped because it could not take it.
void TFrmInscDivida::avisar(const QString &texto, QWidget *foco, TipoMensagem tipo)
{
    notificador().mensagem(texto, tipo,
                           tipo == TipoMensagem::Erro         ? QStringLiteral("Erro")
                           : tipo == TipoMensagem::Informacao ? INFORMACAO
                                                              : ATENCAO);
    if (foco && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
}

// True means missing, with the warning already shown and the focus on the field. Callers join the
// calls with ||, so the first missing field stops the chain and the user sees one message at a
// time. data is set for the masked date fields.
bool TFrmInscDivida::falta(QLineEdit *e, const QString &mensagem, bool data)
{
    // The revenue code's mask keeps its points in an empty field.
    if (!textoEmBranco(e == CodRec ? codigoReceita() : e->text(), data))
        return false;
    avisar(mensagem, e);
    return true;
}

QString TFrmInscDivida::codigoReceita() const
{
    // The mask gives its points back also after the pairs left empty: they are no part of the code.
    QString t = CodRec->text().trimmed();
    // With 19311100 typed, the masked text is "1931.11.00.." and the result "1931.11.00". An
    // untouched field gives "....", which ends up empty, so the result also serves as the test for
    // a blank code.
    while (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

// ---- reading --------------------------------------------------------------------------------------------

void TFrmInscDivida::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once. The flag keeps a later showing from reading the tables
    // again and from going back to the first tab and to the consulting state.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// Relies on RECTAB being read already, which is why lerTabelas reopens m_rec before calling it.
// The test for the column lets it be called after any reread without adding the column twice.
void TFrmInscDivida::acrescentarDescricaoReceita()
{
    // The revenue's description beside each inscription, looked up in RECTAB; never written.
    if (!m_insc->tabela().temCampo(QStringLiteral("DESCRICAOREC")))
        FormEdicao::acrescentarConsulta(
            m_insc->tabela(), DefCampo::texto(QStringLiteral("DESCRICAOREC"), 200), {QStringLiteral("CODRE")},
            m_rec->tabela(), {QStringLiteral("CODRE")}, QStringLiteral("NOMRE"));
}

// Reads the chains again and puts the three grids back where they were. Used for the first showing
// and, through voltarConsulta, after a save, a deletion or a cancelled edit.
void TFrmInscDivida::lerTabelas()
{
    // Codes are remembered instead of line numbers because a row inserted or deleted shifts the
    // lines. Each is null when its table has no current row, as on the first reading.
    const QVariant inscricao = codigoInscricao();
    const QVariant baixa =
        m_baixa->tabela().atual() >= 0 && m_baixa->tabela().atual() < m_baixa->tabela().quantidade()
            ? m_baixa->tabela().valor(m_baixa->tabela().atual(), CODIGO)
            : QVariant();
    const QVariant execucao =
        m_exec->tabela().atual() >= 0 && m_exec->tabela().atual() < m_exec->tabela().quantidade()
            ? m_exec->tabela().valor(m_exec->tabela().atual(), CODIGO)
            : QVariant();
    // The revenues come first, since the description added to the inscriptions below is looked up
    // in them.
    m_rec->reabrir();
    m_insc->reabrir();
    m_baixa->reabrir();
    m_exec->reabrir();
    acrescentarDescricaoReceita();
    // Done on the first reading only: columns and models then stay in place, and later readings
    // just reload them. It follows the opening of the chains because one of the columns is the
    // description added a line above.
    if (!m_modeloInsc->tabela()) {
        QList<ColunaGrade> colunas{{CODIGO, QStringLiteral("Código")},
                                   {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                                   {QStringLiteral("DATAINSCRICAO"), QStringLiteral("Inscrição")},
                                   {QStringLiteral("ANOREF"), QStringLiteral("Ano Ref.")},
                                   {QStringLiteral("CODRE"), QStringLiteral("Receita")},
                                   {QStringLiteral("DESCRICAOREC"), QStringLiteral("Descrição da Receita")}};
        if (m_tributaria)
            colunas << ColunaGrade{QStringLiteral("TIPO"), QStringLiteral("Tipo")}
                    << ColunaGrade{QStringLiteral("VALOR"), QStringLiteral("Valor"), FORMATO_VALOR};
        else
            colunas << ColunaGrade{QStringLiteral("VALOR"), QStringLiteral("Valor"), FORMATO_VALOR}
                    << ColunaGrade{QStringLiteral("PROCESSOTCE"), QStringLiteral("Num.Processo TCE")}
                    << ColunaGrade{QStringLiteral("CODIF"), QStringLiteral("Cód. Devedor")}
                    << ColunaGrade{QStringLiteral("DESCRICAOREC"), QStringLiteral("Descrição da Receita")}
                    << ColunaGrade{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")};
        m_modeloInsc->definirCadeia(m_insc.get(), colunas);
        GridInscricao->definirModelo(m_modeloInsc);
        m_modeloBaixa->definirCadeia(
            m_baixa.get(), {{CODINSC, QStringLiteral("Cód. Inscrição")},
                            {CODIGO, QStringLiteral("Cód. Baixa")},
                            {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade")},
                            {QStringLiteral("DTBAIXA"), QStringLiteral("Dt.Baixa")},
                            {QStringLiteral("VLRPRINCIPAL"), QStringLiteral("Vlr.Principal"), FORMATO_VALOR},
                            {QStringLiteral("VLRENCARGOS"), QStringLiteral("Vlr.Encargos"), FORMATO_VALOR},
                            {QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei")},
                            {QStringLiteral("MOTIVO"), QStringLiteral("Motivo")}});
        GridBaixa->definirModelo(m_modeloBaixa);
        QList<ColunaGrade> execucoes{{CODINSC, QStringLiteral("Cód. Inscrição")},
                                     {CODIGO, QStringLiteral("Código")}};
        if (m_tributaria)
            execucoes << ColunaGrade{QStringLiteral("CODIF"), QStringLiteral("Fornec.")};
        execucoes << ColunaGrade{QStringLiteral("NUMPROTOC"), QStringLiteral("Nº Protocolo")}
                  << ColunaGrade{QStringLiteral("DATAEXEC"), QStringLiteral("Data Execução")}
                  << ColunaGrade{QStringLiteral("SITUACAO"), QStringLiteral("Situação")}
                  << ColunaGrade{QStringLiteral("VALOREXEC"), QStringLiteral("Valor da Execução"),
                                 FORMATO_VALOR};
        m_modeloExec->definirCadeia(m_exec.get(), execucoes);
        GridExec->definirModelo(m_modeloExec);
        m_edicao->ajustarLarguras();
    }
    // Back on the inscription that was current (the newest one when it is gone).
    const int linha = std::max(0, linhaDoCodigo(m_insc->tabela(), inscricao));
    m_modeloInsc->recarregar();
    // The table has to stand on the inscription before mostrarDetalhes runs, since that method
    // takes the code for the filter from the table's current row.
    m_insc->tabela().irPara(linha);
    if (m_insc->tabela().quantidade() > 0)
        GridInscricao->irParaLinha(linha);
    mostrarDetalhes();
    // Comes after mostrarDetalhes, which puts both detail grids on their first line. The tables
    // are filtered by now, so a remembered row that was deleted or belongs to another inscription
    // gives -1 and the first line stays.
    if (const int b = linhaDoCodigo(m_baixa->tabela(), baixa); b >= 0)
        GridBaixa->irParaLinha(b);
    if (const int e = linhaDoCodigo(m_exec->tabela(), execucao); e >= 0)
        GridExec->irParaLinha(e);
    // Shown once more because the detail grids may have moved since mostrarDetalhes did the same.
    m_edicao->mostrarRegistro();
}

// Decides, for the filter of both detail tables, whether a physical row belongs to the inscription
// in m_codigoAtual.
bool TFrmInscDivida::daInscricaoAtual(const TabelaMemoria &t, int fisica) const
{
    const TabelaMemoria::Linha &l = t.linhaFisica(fisica);
    // A row just inserted passes whatever its CODINSC: incluir adds it first and fills that column
    // afterwards, and it must not vanish from the view in between.
    if (l.estado == EstadoLinha::Inserida)
        return true;
    const int i = t.indiceCampo(CODINSC);
    // Both sides are compared as integers, so the type each column is read with does not matter.
    // The null tests are needed because toLongLong turns null into 0, and a row without
    // inscription would then match a code 0.
    return i >= 0 && !m_codigoAtual.isNull() && !l.valores[size_t(i)].isNull() &&
           l.valores[size_t(i)].toLongLong() == m_codigoAtual.toLongLong();
}

void TFrmInscDivida::filtrarDetalhes(const QVariant &codigo)
{
    // Set before the filter, because the predicate reads this member while the views are built.
    // Changing the member alone would leave the views as they were.
    m_codigoAtual = codigo;
    // Setting the filter again builds the views anew for this inscription.
    for (CadeiaDados *c : {m_baixa.get(), m_exec.get()})
        c->tabela().definirFiltro(
            [this](const TabelaMemoria &t, int fisica) { return daInscricaoAtual(t, fisica); });
}

// Brings the lower half of the form in line with the current inscription. The order counts: the
// filter first, then the position in the tables, then the models, then the grids, and the totals
// last, since they use the code the filter has just stored.
void TFrmInscDivida::mostrarDetalhes()
{
    filtrarDetalhes(codigoInscricao());
    for (CadeiaDados *c : {m_baixa.get(), m_exec.get()})
        c->tabela().irPara(0);
    m_modeloBaixa->recarregar();
    m_modeloExec->recarregar();
    if (m_baixa->tabela().quantidade() > 0)
        GridBaixa->irParaLinha(0);
    if (m_exec->tabela().quantidade() > 0)
        GridExec->irParaLinha(0);
    atualizarTotais();
    if (m_tributaria) {
        const TabelaMemoria &t = m_insc->tabela();
        const int linha = t.atual();
        // The text is cleared when there is no current inscription or the chain lacks the
        // looked-up column, so the name of another revenue does not stay on screen.
        const bool temLinha =
            linha >= 0 && linha < t.quantidade() && t.temCampo(QStringLiteral("DESCRICAOREC"));
        LabelReceita->setText(temLinha ? t.texto(linha, QStringLiteral("DESCRICAOREC")) : QString());
    }
    m_edicao->mostrarRegistro();
}

// The amounts come from the grouped queries, not from the rows in the grids, so a write-off being
// typed counts only once it is saved and the queries are reopened.
void TFrmInscDivida::atualizarTotais()
{
    if (!m_tributaria)
        return;
    auto mostrar = [this](const CadeiaDados &c, const QString &campo, QLabel *rotulo) {
        const TabelaMemoria &t = c.tabela();
        const int i = t.indiceCampo(campo);
        // Without a current inscription, without the column, or for an inscription with no row in
        // the grouped query, the line is -1 and the label goes blank instead of showing 0.00.
        const int linha = m_codigoAtual.isNull() || i < 0 || !t.temCampo(CODINSC)
                              ? -1
                              : t.localizar(CODINSC, m_codigoAtual);
        rotulo->setText(linha >= 0 && i >= 0
                            ? ModeloTabela::textoExibido(t.campos()[i], t.valor(linha, i), FORMATO_VALOR)
                            : QString());
    };
    mostrar(*m_totais, QStringLiteral("TOTPRINCIPAL"), LblTotalPrincipal);
    mostrar(*m_totais, QStringLiteral("TOTENCARGOS"), LblTotalEncargos);
    mostrar(*m_totais, QStringLiteral("TOTGERAL"), LblTotalGeral);
    mostrar(*m_totExec, QStringLiteral("TOTEXECUCAO"), LblTotalExecucao);
}

void TFrmInscDivida::FormShow()
{
    m_edicao->consultar();
    try {
        // Has a try of its own: without the reference folder the modality lookup suffers, but the
        // registers can still be read. The folder is kept for DBEdit5Exit and PesquisaModClick.
        m_pastaReferencia = VerSeTemProgAplic();
    } catch (...) {
        AppException(std::current_exception());
    }
    try {
        if (m_tributaria) {
            // The totals are reopened before lerTabelas, which ends by showing them through
            // mostrarDetalhes. The other way round, the labels would be filled from totals not
            // read yet.
            m_totais->reabrir();
            m_totExec->reabrir();
        }
        lerTabelas();
    } catch (...) {
        AppException(std::current_exception());
    }
    PageControl->setCurrentIndex(0);
    BtnFechar->setText(QStringLiteral("Fechar"));
}

// The one way back from an edit that keeps the form open: after a save, after a deletion that
// worked or not, on Cancelar, and when a new row could not be added.
void TFrmInscDivida::voltarConsulta()
{
    // The state changes before the tables are read, so grid moves during the reading find
    // editando() false and refresh the details as usual.
    m_edicao->consultar();
    // Whatever is pending (a refused change included) is dropped: the tables are read again.
    m_edicao->cancelar();
    try {
        // The totals follow what was saved or deleted.
        if (m_tributaria) {
            m_totais->reabrir();
            m_totExec->reabrir();
        }
        lerTabelas();
    } catch (...) {
        AppException(std::current_exception());
    }
}

// ---- states ---------------------------------------------------------------------------------------------

void TFrmInscDivida::DesativaJanela(const QString &JanelaAtiva)
{
    // The name is that of the panel being edited, and the other two are locked: "BAIXA" locks
    // inscription and execution. Any text other than the first two counts as the execution, so a
    // misspelt name would lock the wrong panels.
    QList<QWidget *> travados;
    if (JanelaAtiva == u"INSCRICAO")
        travados = m_controlesBaixa + m_controlesExec;
    else if (JanelaAtiva == u"BAIXA")
        travados = m_controlesInsc + m_controlesExec;
    else
        travados = m_controlesInsc + m_controlesBaixa;
    for (QWidget *w : std::as_const(travados)) {
        w->setEnabled(false);
        // Editors and lists also get a grey background, as their Base colour is what lies behind
        // the text. Buttons are just disabled.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, QColor(232, 232, 232));
            w->setPalette(p);
        }
    }
}

void TFrmInscDivida::entrarEdicao(Painel p)
{
    // Kept for the three Gravar handlers, each of which refuses to run unless its own panel is the
    // one being edited.
    m_painel = p;
    m_edicao->editar();
    // Runs after editar(), so the locks on the other two panels hold whatever the editing state
    // has enabled.
    DesativaJanela(p == Painel::Inscricao ? QStringLiteral("INSCRICAO")
                   : p == Painel::Baixa   ? QStringLiteral("BAIXA")
                                          : QStringLiteral("EXECUCAO"));
}

// The field must be enabled by now, since a disabled widget does not take the focus; both callers
// enter the editing state first.
void TFrmInscDivida::focarPrimeiro(Painel p)
{
    // Inscription: the entity; write-off: the modality; execution: the taxpayer (tax) or the protocol.
    QWidget *primeiro = p == Painel::Inscricao ? static_cast<QWidget *>(DBEdit4)
                        : p == Painel::Baixa   ? static_cast<QWidget *>(DBEdit5)
                        : m_tributaria         ? static_cast<QWidget *>(DBEdit11)
                                               : static_cast<QWidget *>(DBEdit13);
    primeiro->setFocus(Qt::OtherFocusReason);
}

void TFrmInscDivida::incluir(Painel p)
{
    if (editando())
        return;
    const QVariant inscricao = codigoInscricao();
    entrarEdicao(p);
    CadeiaDados &c = cadeiaDo(p);
    const int linha = c.acrescentar();
    // No row was added: the editing state entered just above is undone, so the form is not left
    // editing nothing.
    if (linha < 0) {
        voltarConsulta();
        return;
    }
    c.tabela().irPara(linha);
    if (p == Painel::Inscricao) {
        // A new tax inscription starts with the first type, "1", already chosen, so the type is
        // not left null when the user passes over it.
        if (m_tributaria)
            c.tabela().definir(linha, QStringLiteral("TIPO"), QStringLiteral("1"));
        // The new inscription has no code yet. A null code hides the stored write-offs and
        // executions, so those of the inscription shown before do not seem to belong to it.
        filtrarDetalhes(QVariant());
        m_modeloBaixa->recarregar();
        m_modeloExec->recarregar();
    } else if (!inscricao.isNull()) {
        // The new write-off or execution is tied to the current inscription at once. With no
        // inscription the column stays unset, and inscricaoPresente stands in the way when the row
        // is to be saved.
        c.tabela().definir(linha, CODINSC, inscricao);
    }
    ModeloTabela *m = gradeDo(p)->modelo();
    // The model has to learn of the added row before the grid can go to its line.
    m->recarregar();
    gradeDo(p)->irParaLinha(linha);
    m_edicao->mostrarRegistro();
    // Otherwise the name of the previously shown inscription's revenue would stand beside the
    // empty code.
    if (p == Painel::Inscricao)
        LabelReceita->clear();
    focarPrimeiro(p);
}

void TFrmInscDivida::alterar(Painel p)
{
    if (editando())
        return;
    // Tested before entrarEdicao, so with nothing to alter the message appears and the form stays
    // in its consulting state.
    if (cadeiaDo(p).tabela().vazia()) {
        avisar(p == Painel::Inscricao ? QStringLiteral("Não existem registros de Inscrição para alterar!!!")
               : p == Painel::Baixa   ? QStringLiteral("Não existem registros de Baixas para alterar!!!")
                                    : QStringLiteral("Não existem registros de Execução para alterar!!!"),
               nullptr, TipoMensagem::Informacao);
        return;
    }
    entrarEdicao(p);
    focarPrimeiro(p);
}

// Goes from the cheapest refusal to the deletion itself: an edit in progress, an empty table, an
// inscription with children, the user's answer. Past the question, the tables are read again
// whatever the outcome.
void TFrmInscDivida::excluir(Painel p)
{
    if (editando())
        return;
    struct Textos {
        QString vazio, pergunta, erro, sucesso;
    };
    const QString padraoVazio = QStringLiteral("Não existem registros para excluir!!!");
    const QString padraoPergunta = QStringLiteral("Deseja realmente Excluir o Registro?");
    const QString padraoErro = QStringLiteral("Erro ao Excluir o Regitro!!!");
    const QString padraoSucesso = QStringLiteral("Registro Excluído com Sucesso!!!");
    // The general texts serve the inscriptions of both registers and the write-offs of the non-tax
    // one. Write-offs of the tax register and executions bring their own.
    Textos t{padraoVazio, padraoPergunta, padraoErro, padraoSucesso};
    if (p == Painel::Baixa && m_tributaria)
        t = {QStringLiteral("Não existem registros de Baixa para excluir!!!"),
             QStringLiteral("Deseja realmente Excluir este Registro de Baixa?"),
             QStringLiteral("Erro ao Excluir o Regitro de Baixa!!!"),
             QStringLiteral("Registro de Baixa Excluído com Sucesso!!!")};
    else if (p == Painel::Execucao)
        t = {QStringLiteral("Não existem registros de Execução para excluir!!!"),
             m_tributaria ? QStringLiteral("Deseja realmente Excluir este Registro de Execução?")
                          : QStringLiteral("Deseja realmente Excluir o Registro de Execução?"),
             QStringLiteral("Erro ao Excluir o Regitro de Execução!!!"),
             QStringLiteral("Registro de Execução Excluído com Sucesso!!!")};

    TabelaMemoria &tabela = cadeiaDo(p).tabela();
    if (tabela.vazia()) {
        avisar(t.vazio, nullptr, TipoMensagem::Informacao);
        return;
    }
    // With three rows, a position of -1 becomes 0 and one of 5 becomes 2. The return for an empty
    // table must stay above this, because clamp needs a lower limit that does not exceed the upper
    // one.
    const int linha = std::clamp(tabela.atual(), 0, tabela.quantidade() - 1);
    try {
        // Write-offs and executions point at their inscription: deleting it would leave them orphaned
        // in the files the court receives.
        if (p == Painel::Inscricao && filhosDaInscricao(*DM, m_tabelas, tabela.inteiro(linha, CODIGO)) > 0) {
            avisar(QStringLiteral("Esta Inscrição possui Baixas ou Execuções lançadas e não pode ser "
                                  "excluída!!!"));
            return;
        }
    } catch (...) {
        // When the children cannot be counted the deletion is given up, as it is not known whether
        // something would be orphaned.
        AppException(std::current_exception());
        return;
    }
    // Any answer other than Sim leaves the row alone; nothing has been changed up to here.
    if (notificador().pergunta(t.pergunta, TipoMensagem::Personalizada, {Botao::Sim, Botao::Nao}, ATENCAO, {},
                               Botao::Nao) != Botao::Sim)
        return;
    bool excluido = false;
    try {
        tabela.irPara(linha);
        // The row leaves the table in memory first, and salvar then carries the deletion to the
        // database. An exception on the way leaves excluido false, so no success is announced.
        tabela.excluir(linha);
        excluido = m_edicao->salvar(t.erro, TipoMensagem::Erro, QStringLiteral("Erro")) !=
                   FormEdicao::Gravacao::Falhou;
    } catch (...) {
        AppException(std::current_exception());
    }
    // Read again either way: a refused delete brings the row back as the database still has it.
    voltarConsulta();
    // Told after the reread, when the grids behind the message no longer show the row.
    if (excluido)
        notificador().mensagem(t.sucesso, TipoMensagem::Informacao, QString());
}

// Last step of the three Gravar handlers, reached once their checks have passed. Returns false on
// any failure with the editing state kept, so the user can correct the fields and try again. On
// success it announces the save and goes back to consulting, which reads tables and totals anew.
bool TFrmInscDivida::gravar(const QString &erro)
{
    try {
        if (m_edicao->salvar(erro, TipoMensagem::Erro, QStringLiteral("Erro")) ==
            FormEdicao::Gravacao::Falhou)
            return false; // the editing look stays; Cancelar drops the refused change
    } catch (const ErroAplicacao &e) {
        // This handler must stay ahead of the general one, which would otherwise catch the
        // application's own errors too; here they appear as a plain warning with their own text.
        avisar(e.mensagem());
        return false;
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    notificador().mensagem(GRAVADO, TipoMensagem::Informacao, QString());
    voltarConsulta();
    return true;
}

// ---- Gravar of each panel -------------------------------------------------------------------------------

bool TFrmInscDivida::inscricaoPresente()
{
    // Used before saving a write-off or an execution. The tax register asks only for the code of
    // the inscription shown, and an empty one sends the focus to Incluir, where an inscription is
    // made.
    if (m_tributaria) {
        if (CodInscr->text().trimmed().isEmpty()) {
            avisar(SEM_INSCRICAO, BtnIncluir);
            return false;
        }
        return true;
    }
    // The non-tax register tests the inscription's fields without moving the focus.
    QString falha;
    // The chain keeps the first failure only. The date is tested by its digits because a masked
    // field keeps its separators when empty, and the revenue through codigoReceita because of the
    // mask's points.
    if (DBEdit4->text().trimmed().isEmpty())
        falha = SEM_INSCRICAO;
    else if (OnlyDigit(DataInsc->text()).isEmpty())
        falha = QStringLiteral("Campo Data de Inscrição Obrigatório!!!");
    else if (AnoRef->text().trimmed().isEmpty())
        falha = QStringLiteral("Campo Ano de Referência Obrigatório!!!");
    else if (codigoReceita().isEmpty())
        falha = QStringLiteral("Campo Receita Obrigatório!!!");
    if (falha.isEmpty())
        return true;
    avisar(falha);
    return false;
}

void TFrmInscDivida::BtnGravaClick()
{
    // Ignores the click unless an inscription is the row being edited; without this, another
    // panel's pending row could be saved without its own checks.
    if (!editando() || m_painel != Painel::Inscricao)
        return;
    // The order of the calls is the order in which the user is told of missing fields, and ||
    // stops at the first one.
    if (falta(DBEdit4, QStringLiteral("Campo Entidade Obrigatório!!!")) ||
        falta(DataInsc, QStringLiteral("Campo Data de Inscrição Obrigatório!!!"), true) ||
        falta(AnoRef, QStringLiteral("Campo Ano de Referência Obrigatório!!!")) ||
        falta(CodRec, QStringLiteral("Campo Receita Obrigatório!!!")) ||
        falta(DBEdit3, QStringLiteral("Campo Valor Obrigatório!!!")))
        return;
    if (!m_tributaria) {
        // Whether the process number is required depends on the revenue, so this comes after the
        // revenue code is known to be filled.
        if (receitaExigeProcesso(codigoReceita()) && Processo->text().trimmed().isEmpty()) {
            avisar(QStringLiteral("Número do Processo TCE Obrigatório para esta receita!!!"), Processo);
            return;
        }
        if (falta(Devedor, QStringLiteral("Campo Devedor Obrigatório!!!")))
            return;
    }
    // The code as typed, without the points of the pairs left out.
    m_edicao->definirCampo(m_insc.get(), QStringLiteral("CODRE"), codigoReceita());
    gravar(QStringLiteral("Erro ao Gravar o Regitro!!!"));
}

// Checks the inscription first, then the fields that are required for any modality, then those
// that depend on it. The row is saved only when each stage has passed.
void TFrmInscDivida::BtnGravaBaixaClick()
{
    if (!editando() || m_painel != Painel::Baixa)
        return;
    if (!inscricaoPresente())
        return;
    if (falta(DBEdit5, QStringLiteral("Campo Modalidade Obrigatório!!!")) ||
        falta(DBEdit6, QStringLiteral("Campo Vlr.Principal Obrigatório!!!")) ||
        falta(DBEdit7, QStringLiteral("Campo Vlr.Encargos Obrigatório!!!")) ||
        falta(DataBaixa, QStringLiteral("Campo Data da Baixa Obrigatório!!!"), true))
        return;
    const QString modalidade = DBEdit5->text();
    // Law and year go together: a modality that requires a law needs both, any other must have
    // neither. Reading the rules as the messages state them, modality 2 needs law, year and
    // reason, 7 needs a reason but no law, and 5 takes none of the three.
    if (modalidadeExigeLei(modalidade)) {
        if (falta(DBEdit8, QStringLiteral("Campo Lei Obrigatório!!!")) ||
            falta(DBEdit10, QStringLiteral("Campo Ano Lei Obrigatório!!!")))
            return;
        try {
            // Number and year are looked up as a pair, so a number that exists under another year
            // is refused. If the query fails, nothing is saved.
            if (!leiExiste(*DM, DBEdit8->text(), DBEdit10->text())) {
                avisar(QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!"),
                       DBEdit8, TipoMensagem::Erro);
                return;
            }
        } catch (...) {
            AppException(std::current_exception());
            return;
        }
    } else if (!DBEdit8->text().trimmed().isEmpty()) {
        avisar(QStringLiteral(
                   "Campo Lei não deve ser preenchido quando as Modalidade da Baixa for diferente de 1, "
                   "2 e 3!!!"),
               DBEdit8);
        return;
    } else if (!DBEdit10->text().trimmed().isEmpty()) {
        avisar(QStringLiteral(
                   "Campo Ano Lei não deve ser preenchido quando as Modalidade da Baixa for diferente "
                   "de 1, 2 e 3!!!"),
               DBEdit10);
        return;
    }
    // Tested apart from the law because the two rules cover different modalities. Here too a value
    // that does not apply is refused instead of being silently dropped, and the user has to clear
    // it.
    if (modalidadeExigeMotivo(modalidade)) {
        if (falta(DBEdit9, QStringLiteral("Campo Motivo Obrigatório!!!")))
            return;
    } else if (!DBEdit9->text().trimmed().isEmpty()) {
        avisar(QStringLiteral(
                   "Campo Motivo não deve ser preenchido quando a Modalidade da Baixar for diferente de "
                   "1, 2, 3 e 7!!!"),
               DBEdit9);
        return;
    }
    // The write-off belongs to the inscription shown (the tax register sets it again before posting).
    if (m_tributaria && !m_codigoAtual.isNull())
        m_edicao->definirCampo(m_baixa.get(), CODINSC, m_codigoAtual);
    gravar(m_tributaria ? QStringLiteral("Erro ao Gravar o Registro!!!")
                        : QStringLiteral("Erro ao Gravar o Regitro!!!"));
}

// The registers ask for different fields. The tax one wants taxpayer, value, situation and date,
// and does not ask for the protocol; the non-tax one wants protocol, value and date, and does not
// ask for the situation.
void TFrmInscDivida::BtnGravaExecClick()
{
    if (!editando() || m_painel != Painel::Execucao)
        return;
    if (!inscricaoPresente())
        return;
    if (m_tributaria) {
        if (falta(DBEdit11, QStringLiteral("Campo Contribuinte Obrigatório!!!")) ||
            falta(DBEdit12, QStringLiteral("Campo Valor da Execução Obrigatório!!!")))
            return;
        // A list has no text for falta to test, so an index of -1 is what tells that nothing was
        // chosen.
        if (ComboSit->currentIndex() < 0) {
            avisar(QStringLiteral("Campo Situação da Execução Obrigatório!!!"), ComboSit);
            return;
        }
        if (falta(DataExec, QStringLiteral("Campo Data da Execução Obrigatório!!!"), true))
            return;
        // Ties the row to the inscription the details are filtered by, repeating what incluir did.
        // A null code is skipped so that it does not erase a value already there.
        if (!m_codigoAtual.isNull())
            m_edicao->definirCampo(m_exec.get(), CODINSC, m_codigoAtual);
    } else if (falta(DBEdit13, QStringLiteral("Campo Numero do Protocolo Obrigatório!!!")) ||
               falta(DBEdit12, QStringLiteral("Campo Vlr.Execução Obrigatório!!!")) ||
               falta(DataExec, QStringLiteral("Campo Data da Execução Obrigatório!!!"), true)) {
        return;
    }
    gravar(QStringLiteral("Erro ao Gravar o Regitro!!!"));
}

void TFrmInscDivida::BtnFecharClick()
{
    // One button with two roles: it closes the form while consulting and cancels during an edit,
    // leaving the form open with the tables read again.
    if (!editando()) {
        QDialog::reject();
        return;
    }
    voltarConsulta();
}

void TFrmInscDivida::reject()
{
    // Escape and the close box close the form without saving; nothing typed stays pending.
    if (editando()) {
        // The state and the pending changes are dropped as in voltarConsulta, but without its
        // reread, since the form is closing.
        m_edicao->consultar();
        m_edicao->cancelar();
    }
    QDialog::reject();
}

// ---- exit checks and lookups ----------------------------------------------------------------------------

bool TFrmInscDivida::DBEdit4Exit()
{
    // The four exit checks follow this pattern. True means nothing to object to: not editing,
    // field empty, or code found; an empty field is left for Gravar to refuse. False means the
    // code was unknown and the search was opened, or the query failed, in which case the error is
    // shown and no search opens.
    if (!editando() || Empty(DBEdit4->text()))
        return true;
    bool existe = true;
    try {
        existe = entidadeExiste(*DM, DBEdit4->text());
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    if (!existe)
        PesquisaEntClick();
    return existe;
}

bool TFrmInscDivida::CodRecExit()
{
    // Tests codigoReceita() and not the raw text, because the mask's points would make an empty
    // field look filled.
    if (!editando() || codigoReceita().isEmpty())
        return true;
    bool existe = true;
    QString nome;
    try {
        existe = receitaExiste(*DM, codigoReceita(), &nome);
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    // An unknown code clears the name before the search opens. Choosing a revenue there writes the
    // new name, and cancelling leaves the label blank.
    if (m_tributaria)
        LabelReceita->setText(existe ? nome : QString());
    if (!existe)
        PesquisaRecClick();
    return existe;
}

bool TFrmInscDivida::DBEdit5Exit()
{
    if (!editando() || Empty(DBEdit5->text()))
        return true;
    bool existe = true;
    try {
        // Looks in the same reference table and folder that PesquisaModClick lists, so a code
        // picked there is found here. The two have to change together.
        existe = codigoNaReferencia(*DM, m_pastaReferencia, QStringLiteral("MODALIDADE_BAIXA_DIVIDA_ATIVA"),
                                    QStringLiteral("MBDA_CODIGO"), DBEdit5->text());
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    if (!existe)
        PesquisaModClick();
    return existe;
}

bool TFrmInscDivida::pessoaExit()
{
    // The same choice is made in pesquisarPessoa; the two must agree, or a failed check would open
    // a search that fills another field.
    QLineEdit *e = m_tributaria ? DBEdit11 : Devedor;
    if (!editando() || Empty(e->text()))
        return true;
    bool existe = true;
    try {
        // The null pointer says that the name is not wanted: no label of this form shows it.
        existe = fornecedorExiste(*DM, e->text(), nullptr);
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    if (!existe)
        pesquisarPessoa();
    return existe;
}

void TFrmInscDivida::PesquisaEntClick()
{
    try {
        DialogoLocal<TFrmLocEmpresa> dlg(this);
        dlg->abrir();
        // The choice goes through definirCampo into the chain's field, so what is saved is the
        // same value the bound editor shows.
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
            m_edicao->definirCampo(m_insc.get(), QStringLiteral("EMPRESA"),
                                   dlg->campo(QStringLiteral("EMPRESA")));
        // exec() runs its own event loop, in which this window may be destroyed and take the
        // dialog, its child, along. No member may be touched after that, so the method leaves
        // before the focus step.
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    if (DBEdit4->isEnabled())
        DBEdit4->setFocus(Qt::OtherFocusReason);
}

void TFrmInscDivida::PesquisaRecClick()
{
    try {
        DialogoLocal<TFrmLocReceita> dlg(this);
        // The tax register lists revenues whose number begins with 1931, the non-tax one those
        // beginning with 1932, both limited to tipo 'A'.
        dlg->abrir(
            m_tributaria
                ? QStringLiteral("SELECT A.* FROM RECTAB A WHERE A.codrenumero like '1931%' and tipo = 'A' ")
                : QStringLiteral(
                      "SELECT A.* FROM RECTAB A WHERE A.codrenumero like '1932%' and tipo = 'A' "));
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual()) {
            m_edicao->definirCampo(m_insc.get(), QStringLiteral("CODRE"),
                                   dlg->texto(QStringLiteral("CODRE")));
            // definirCampo changes the code alone; the name beside it is a plain label and has to
            // be set here.
            if (m_tributaria)
                LabelReceita->setText(dlg->texto(QStringLiteral("NOMRE")));
        }
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    if (CodRec->isEnabled())
        CodRec->setFocus(Qt::OtherFocusReason);
}

void TFrmInscDivida::PesquisaModClick()
{
    try {
        DialogoLocal<TFrmLocInterno> dlg(this);
        dlg->definirTitulo(QStringLiteral("T.I. MODALIDADE BAIXA"));
        dlg->carregarTabelaReferencia(m_pastaReferencia, QStringLiteral("MODALIDADE_BAIXA_DIVIDA_ATIVA"));
        // Nothing of the form is touched once the choice is stored, so this lookup ends without
        // the vivo() test and the focus step that the others have.
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
            m_edicao->definirCampo(m_baixa.get(), QStringLiteral("MODALIDADE"),
                                   dlg->texto(QStringLiteral("MBDA_CODIGO")));
    } catch (...) {
        AppException(std::current_exception());
    }
}

void TFrmInscDivida::PesquisaLeiClick()
{
    try {
        DialogoLocal<TFrmPesquisar> dlg(this);
        dlg->definirTitulo(QStringLiteral("Pesquisar Leis"));
        dlg->VarPesqSQL = QStringLiteral("SELECT * FROM TCEMT_LEI ORDER BY EMPRESA,lei_ano, LEI_NUMERO");
        // Number and year are taken from the same row, which gives BtnGravaBaixaClick a matching
        // pair to look up when the write-off is saved.
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual()) {
            m_edicao->definirCampo(m_baixa.get(), QStringLiteral("LEI_NUMERO"),
                                   dlg->campo(QStringLiteral("LEI_NUMERO")));
            m_edicao->definirCampo(m_baixa.get(), QStringLiteral("ANOLEI"),
                                   dlg->texto(QStringLiteral("LEI_ANO")));
        }
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    if (DBEdit7->isEnabled())
        DBEdit7->setFocus(Qt::OtherFocusReason);
}

void TFrmInscDivida::pesquisarPessoa()
{
    // Taxpayers and debtors come from the same table, DESFOR. What changes with the register is
    // the title, the editor that gets the focus back and the chain that receives CODIF: the
    // execution in the tax register, the inscription in the other.
    QLineEdit *e = m_tributaria ? DBEdit11 : Devedor;
    try {
        DialogoLocal<TFrmPesquisar> dlg(this);
        dlg->definirTitulo(m_tributaria ? QStringLiteral("Pesquisar Contribuintes")
                                        : QStringLiteral("Pesquisar Fornecedores"));
        dlg->VarPesqSQL = QStringLiteral("SELECT * FROM DESFOR ORDER BY CODIF");
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
            m_edicao->definirCampo(m_tributaria ? m_exec.get() : m_insc.get(), QStringLiteral("CODIF"),
                                   dlg->campo(QStringLiteral("CODIF")));
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    // The focus returns to the field after a choice and after a cancelled search alike, provided
    // the field is still open for editing.
    if (e->isEnabled())
        e->setFocus(Qt::OtherFocusReason);
}
