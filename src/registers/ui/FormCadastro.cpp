/*
 * Builds a modal register window from a description: a grid of rows, the fields of the current row
 * and the buttons that insert, change, delete and save it. The constructor makes the controls and
 * binds them to a shared data chain through m_edicao; the first show reads the table. Incluir and
 * Alterar start an edit, Confirmar checks the fields, saves and reads the table again, and Fechar
 * or Escape drops the change. Fields with a lookup are also checked when left, and an unknown code
 * opens the lookup. Hooks such as aoMostrar, aoIncluir and verificarRegistro run at fixed points
 * of this cycle.
 */
#include "FormCadastro.h"

#include "AjusteTela.h"
#include "AppException.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "CaminhoDB.h"
#include "CoresTela.h"
#include "DialogoArquivo.h"
#include "DialogoLocal.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "GrupoRadioCadastro.h"
#include "LocEmpresa.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "NavegacaoTeclado.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "Pesquisar.h"
#include "RegrasCadastro.h"
#include "ResultadoModal.h"
#include "RotuloDescricao.h"
#include "SistemaArquivos.h"
#include "TrataErros.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

using TitulosMensagem::ATENCAO;
const QString ERRO = QStringLiteral("Erro");

// Room the dialog's margins and a scroll bar take beside the panel of fields.
constexpr int FOLGA_JANELA = 60;

QPushButton *botao(const QString &nome, const QString &legenda, QWidget *pai)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    // In a dialog a push button is an auto-default one unless told otherwise, and Enter in a field
    // would then press it.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// The texts come from the description when it brings its own and otherwise from its generation.
// That initialiser reads m_descricao, so m_descricao has to stay declared before m_textos in the
// class. m_cadeia points into the shared DM and is not owned by the form: what is set on it here
// has to be taken back in the destructor.
TFrmCadastro::TFrmCadastro(const DescricaoCadastro &descricao, QWidget *parent)
    : QDialog(parent), m_descricao(descricao),
      m_textos(m_descricao.textos ? *m_descricao.textos : TextosGeracao::de(descricao.geracao)),
      m_cadeia(&DM->cadeia(descricao.cadeia))
{
    setObjectName(m_descricao.objeto);
    setWindowTitle(QStringLiteral("TCE - MT"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    m_edicao = new FormEdicao(this);
    m_edicao->adicionarCadeia(m_cadeia);
    if (m_descricao.explicarErros)
        m_cadeia->aoErroAplicacao = [](const ErroLinha &e) { Tratar_Erro(ErroBanco::mensagemDe(e.erro)); };
    // Without a key a row is found by all its values: a second row equal to another could afterwards be
    // neither changed nor deleted, so the register refuses to write one.
    m_cadeia->recusarRepetidos = m_descricao.chave == PoliticaChave::SemChave;

    LblTitulo = criarTitulo(m_descricao.titulo, this, DegradeTitulo{QColor(0x53, 0xA6, 0xA7), Qt::black});
    QFont fonte = LblTitulo->font();
    fonte.setFamily(QStringLiteral("Tahoma"));
    LblTitulo->setFont(fonte);

    BtnIncluir = botao(m_textos.nomeIncluir, QStringLiteral("Incluir"), this);
    BtnAlterar = botao(m_textos.nomeAlterar, QStringLiteral("Alterar"), this);
    BtnExcluir = botao(m_textos.nomeExcluir, QStringLiteral("Excluir"), this);
    auto *barra = new QHBoxLayout;
    barra->addWidget(BtnIncluir);
    barra->addWidget(BtnAlterar);
    barra->addWidget(BtnExcluir);
    barra->addStretch(1);
    m_barra = barra;

    auto *painel = new QWidget;
    painel->setObjectName(QStringLiteral("PnlCampos"));
    m_painel = painel;
    // m_edicao and m_painel have to be set by now: the fields are bound through the first and may
    // take the second as their parent.
    montarCampos(painel);
    // The fields scroll when the screen is too small for them; the buttons stay in sight.
    auto *rolagem = new AreaRolagem(this);
    rolagem->setObjectName(QStringLiteral("ScrCampos"));
    rolagem->setWidget(painel);

    BtnConfirma = botao(QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar"), this);
    definirTag(BtnConfirma, 2); // works in the editing look only
    BtnConfirma->setEnabled(false);
    BtnFechar = botao(QStringLiteral("BtnFechar"), m_textos.fecharConsulta, this);
    // The newer forms mark the close button as an editing control; FormEdicao enables it again after
    // every switch of look, so it works in both.
    definirTag(BtnFechar, m_descricao.geracao == GeracaoCadastro::Nova ? 2 : 0);
    m_edicao->definirBotaoFechar(BtnFechar, m_textos.fecharConsulta, m_textos.fecharEdicao);
    auto *rodape = new QHBoxLayout;
    for (const QString &nota : m_descricao.notas)
        rodape->addWidget(new QLabel(nota, this));
    rodape->addStretch(1);
    rodape->addWidget(BtnConfirma);
    rodape->addWidget(BtnFechar);

    m_modelo = new ModeloTabela(this);
    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->definirSelecaoPorLinha(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    layout->addLayout(barra);
    layout->addWidget(rolagem);
    layout->addLayout(rodape);
    layout->addWidget(DBGrid1, 1);
    resize(900, 640);

    m_edicao->acompanharGrade(DBGrid1);
    // Moving to another row leaves the description labels of the previous one empty; while browsing, the
    // register may show what belongs to the new one.
    connect(DBGrid1, &GradeDados::atualMudou, this, [this] {
        limparRotulos();
        if (!editando())
            aoMudarRegistro();
    });
    connect(DBGrid1, &GradeDados::confirmado, this, [this] {
        if (!editando() && m_descricao.alterarNoDuploClique)
            BtnAlterarClick();
    });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFrmCadastro::DBGrid1TitleClick);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmCadastro::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmCadastro::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCadastro::BtnExcluirClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmCadastro::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmCadastro::BtnFecharClick);
}

TFrmCadastro::~TFrmCadastro()
{
    // The grid goes before its model, and nothing typed and not saved stays in the shared chain.
    delete DBGrid1;
    if (m_descricao.explicarErros)
        m_cadeia->aoErroAplicacao = nullptr;
    // Set by the constructor for this register's key policy; left on, it would carry the refusal
    // of equal rows to the next user of the chain.
    m_cadeia->recusarRepetidos = false;
    if (editando())
        m_cadeia->tabela().cancelarAlteracoes();
    // The chain outlives the form: its next reader sees the rows in the order they were read.
    if (!m_ordem.isEmpty())
        m_cadeia->tabela().ordenar({});
}

// Fields with neither page nor group go into the main grid and are remembered in m_camposProprios,
// so that posicionarCampos can arrange them again. The others stay in the grid of their page and
// group. On the screen the main grid comes first, then the groups outside pages side by side, then
// the pages, whatever the order in the description.
void TFrmCadastro::montarCampos(QWidget *painel)
{
    auto *pilha = new QVBoxLayout(painel);
    pilha->setContentsMargins(0, 0, 0, 0);
    auto *grade = new QGridLayout;
    grade->setContentsMargins(0, 0, 0, 0);
    pilha->addLayout(grade);
    m_gradeCampos = grade;

    // The fields of a page or a group go into a grid of their own, one under the other. Each is made when
    // its first field comes, so that the tab order stays the order of the fields.
    QTabWidget *paginas = nullptr;
    QHBoxLayout *gruposDoPainel = nullptr;
    QHash<QString, QHBoxLayout *> colunasDaPagina;
    QHash<QString, QGridLayout *> recipientes;
    QHash<QGridLayout *, int> linhas;
    auto recipiente = [&](const CampoCadastro &c) -> QGridLayout * {
        // The separator keeps the pairs apart: page "A" with group "BC" and page "AB" with group
        // "C" would otherwise share one grid.
        const QString chave = c.pagina + QChar(0x1F) + c.grupo;
        if (QGridLayout *g = recipientes.value(chave))
            return g;
        QWidget *pai = painel;
        QHBoxLayout *colunas = nullptr;
        if (!c.pagina.isEmpty()) {
            if (!paginas) {
                paginas = new QTabWidget(painel);
                paginas->setObjectName(QStringLiteral("PageControl1"));
            }
            colunas = colunasDaPagina.value(c.pagina);
            if (!colunas) {
                auto *pagina = new QWidget(paginas);
                pagina->setObjectName(QStringLiteral("TabSheet%1").arg(paginas->count() + 1));
                paginas->addTab(pagina, c.pagina);
                colunas = new QHBoxLayout(pagina);
                colunasDaPagina.insert(c.pagina, colunas);
            }
            pai = colunas->parentWidget();
        } else {
            if (!gruposDoPainel)
                gruposDoPainel = new QHBoxLayout;
            colunas = gruposDoPainel;
        }
        QWidget *caixa = c.grupo.isEmpty() ? new QWidget(pai) : new QGroupBox(c.grupo, pai);
        auto *g = new QGridLayout(caixa);
        colunas->addWidget(caixa, 0, Qt::AlignTop);
        recipientes.insert(chave, g);
        return g;
    };

    for (const CampoCadastro &c : m_descricao.campos) {
        if (c.pagina.isEmpty() && c.grupo.isEmpty()) {
            m_camposProprios.append(colocarCampo(c, grade, int(m_camposProprios.size()), 0));
        } else {
            QGridLayout *g = recipiente(c);
            colocarCampo(c, g, linhas[g]++, 0);
        }
    }
    if (gruposDoPainel) {
        gruposDoPainel->addStretch(1);
        pilha->addLayout(gruposDoPainel);
    }
    if (paginas) {
        for (QHBoxLayout *colunas : std::as_const(colunasDaPagina))
            colunas->addStretch(1);
        pilha->addWidget(paginas);
    }

    if (m_descricao.temAnexo) {
        BtnArq = botao(m_descricao.anexo.nomeBotao, QStringLiteral("..."), painel);
        definirTag(BtnArq, 2); // works while a row is edited
        if (controle(m_descricao.anexo.campoArquivo))
            colocarAoLado(m_descricao.anexo.campoArquivo, BtnArq);
        else
            pilha->addWidget(BtnArq, 0, Qt::AlignLeft);
        connect(BtnArq, &QPushButton::clicked, this, [this] { anexarArquivo(); });
    }

    // Two columns of fields where the screen has room for them, one under the other where it has not.
    posicionarCampos(2);
    // The width is measured with the two columns in place, so the order matters: the panel's
    // minimum is compared with the free width less FOLGA_JANELA. On a free width of 1024 a panel
    // needing more than 964 goes to one column.
    const int livre = AjusteTela::areaLivre(this).width() - FOLGA_JANELA;
    if (painel->minimumSizeHint().width() > livre)
        posicionarCampos(1);
}

// Arranges the fields of the main grid in the given number of columns, each filled from top to
// bottom. A column of fields takes four grid columns: caption, control, button and description. It
// runs again when a field is added or one of its parts is replaced, and first takes the widgets
// out, so that a replaced control no longer holds a cell.
void TFrmCadastro::posicionarCampos(int colunas)
{
    QGridLayout *grade = m_gradeCampos;
    for (const CampoNoPainel &p : std::as_const(m_camposProprios))
        for (QWidget *w : {p.rotulo, p.controle, p.botao, p.descricao, p.substituto})
            if (w)
                grade->removeWidget(w);
    // A grid never loses columns it once had. Going from two columns of fields to one would leave
    // the stretch on grid column 7 and give that empty column a share of the width.
    for (int c = 0; c < grade->columnCount(); ++c)
        grade->setColumnStretch(c, 0);
    const int total = int(m_camposProprios.size());
    // Rounded up, so the first column is the longer one when they differ: 7 fields in 2 columns
    // give (7 + 2 - 1) / 2 = 4 rows, and the field of index 5 lands on row 1 of the second column,
    // which starts at grid column 4.
    const int porColuna = std::max(1, (total + colunas - 1) / colunas);
    for (int i = 0; i < total; ++i) {
        const CampoNoPainel &p = m_camposProprios[i];
        const int linha = i % porColuna;
        const int coluna = (i / porColuna) * 4;
        if (p.substituto) {
            grade->addWidget(p.substituto, linha, coluna, 1, 3);
        } else if (p.largo) {
            if (p.rotulo)
                grade->addWidget(p.rotulo, linha, coluna);
            grade->addWidget(p.controle, linha, coluna + 1, 1, 3);
            continue;
        } else {
            if (p.rotulo)
                grade->addWidget(p.rotulo, linha, coluna);
            grade->addWidget(p.controle, linha, coluna + 1);
            if (p.botao)
                grade->addWidget(p.botao, linha, coluna + 2);
        }
        if (p.descricao)
            grade->addWidget(p.descricao, linha, coluna + 3);
    }
    // The descriptions take what the row leaves.
    for (int c = 0; c < colunas; ++c)
        grade->setColumnStretch(c * 4 + 3, 1);
    m_colunasCampos = colunas;
}

// Makes the caption, the control and, for a field with a lookup, its button and description label.
// The control is bound to the column, and control, button and label are registered under the
// column's name in capitals. Lists and radio fields both keep their value in a combo box. The main
// grid needs the returned parts to be arranged again.
TFrmCadastro::CampoNoPainel TFrmCadastro::colocarCampo(const CampoCadastro &c, QGridLayout *grade, int linha,
                                                       int coluna)
{
    QWidget *painel = grade->parentWidget() ? grade->parentWidget() : m_painel;
    CampoNoPainel colocado;
    auto *rotulo = new QLabel(c.rotulo, painel);
    AjusteTela::quebrarLegenda(rotulo);
    grade->addWidget(rotulo, linha, coluna);
    colocado.rotulo = rotulo;

    QWidget *w = nullptr;
    const bool radio = c.controle == TipoControleCadastro::Radio;
    if (c.controle == TipoControleCadastro::Lista || c.controle == TipoControleCadastro::ListaCodigo ||
        radio) {
        auto *combo = new QComboBox(painel);
        for (const ItemLista &item : c.itens) {
            // An item of a coded list without a value of its own takes the number its text begins
            // with: "2 - Parcial" stores "2". An item still without a value is added with its text
            // alone.
            QString valor = item.valor;
            if (valor.isEmpty() && c.controle == TipoControleCadastro::ListaCodigo)
                valor = codigoInicial(item.texto);
            if (valor.isEmpty())
                combo->addItem(item.texto);
            else
                combo->addItem(item.texto, valor);
        }
        combo->setMaxVisibleItems(std::max(1, int(c.itens.size())));
        AjusteTela::larguraLista(combo);
        // Qt selects the first item as soon as a list gets one; without this a field with no value
        // would show that item as if it had been chosen.
        combo->setCurrentIndex(-1);
        m_edicao->ligar(combo, m_cadeia, c.campo);
        w = combo;
    } else if (c.controle == TipoControleCadastro::Memo) {
        auto *memo = new QPlainTextEdit(painel);
        m_edicao->ligar(memo, m_cadeia, c.campo, c.somenteLeitura);
        memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 4 + 2 * memo->frameWidth() + 8);
        NavegacaoTeclado::instalar(this)->comoCampo(memo);
        w = memo;
    } else {
        auto *edit = new QLineEdit(painel);
        if (c.controle == TipoControleCadastro::Mascara)
            edit->setInputMask(c.mascara);
        else if (c.controle == TipoControleCadastro::Data)
            edit->setInputMask(MASCARA_DATA);
        m_edicao->ligar(edit, m_cadeia, c.campo, c.somenteLeitura);
        // The description's width wins over the column's (a year kept in an integer column).
        if (c.largura > 0)
            AjusteTela::larguraCampo(edit, c.largura);
        w = edit;
    }
    w->setObjectName(c.nomeControle);
    if (!c.dica.isEmpty())
        w->setToolTip(c.dica);
    if (c.foraDaNavegacao)
        NavegacaoTeclado::instalar(this)->foraDaNavegacao(w);
    // colocarNoLugar finds the caption to hide through this link.
    rotulo->setBuddy(w);
    if (radio) {
        // The box carries the field's name and caption; the bound list inside it keeps the value.
        // The options side by side, or one under the other when they would be wider than a row of fields.
        int texto = 0;
        for (const ItemLista &item : c.itens)
            texto += int(item.texto.size()) + 4;
        // Each option counts its characters plus 4 of room: three options of 10 characters make 3
        // * 14 = 42, and they stand in one row unless that is more than twice CARACTERES_CAMPO.
        const int colunas = texto > 2 * AjusteTela::CARACTERES_CAMPO ? 1 : std::max(1, int(c.itens.size()));
        auto *grupo = new GrupoRadioCadastro(c.rotulo, qobject_cast<QComboBox *>(w), colunas, painel);
        grupo->setObjectName(c.nomeControle);
        w->setObjectName(c.nomeControle + QStringLiteral("Valor"));
        definirCampoDeDados(grupo, c.campo);
        rotulo->setText(QString());
        grade->addWidget(grupo, linha, coluna + 1);
        colocado.controle = grupo;
    } else {
        grade->addWidget(w, linha, coluna + 1);
        colocado.controle = w;
    }
    // For a radio field this is the list inside the group, not the group. textoControle can so
    // read the value as for any list, while focarCampo and colocarAoLado step up to the parent to
    // reach the group.
    m_controles.insert(c.campo.toUpper(), w);

    if ((c.regra && c.regraAoSair) || pesquisaDe(c.campo))
        FormEdicao::aoSairDoCampo(w, [this, coluna = c.campo] { verificarSaida(coluna); });

    if (const PesquisaCadastro *p = pesquisaDe(c.campo)) {
        auto *b = new QToolButton(painel);
        b->setObjectName(p->nomeBotao);
        b->setText(QStringLiteral("..."));
        b->setCursor(Qt::PointingHandCursor);
        grade->addWidget(b, linha, coluna + 2);
        m_botoes.insert(c.campo.toUpper(), b);
        colocado.botao = b;
        connect(b, &QToolButton::clicked, this, [this, coluna = c.campo] { pesquisar(coluna); });
        if (!p->nomeRotulo.isEmpty()) {
            auto *l = new RotuloDescricao(painel);
            l->setObjectName(p->nomeRotulo);
            grade->addWidget(l, linha, coluna + 3);
            m_rotulos.insert(c.campo.toUpper(), l);
            colocado.descricao = l;
        }
    }
    return colocado;
}

// ---- parts ----------------------------------------------------------------------------------------------

void TFrmCadastro::colocarNoLugar(const QString &coluna, QWidget *w)
{
    // Shows w where the column's control stands. The control is hidden but stays bound and
    // registered, so reading, saving and checking still go through it. Nothing happens for a
    // column without a control.
    QWidget *c = controle(coluna);
    if (!c || !w)
        return;
    QWidget *painel = c->parentWidget();
    for (QLabel *rotulo : painel->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (rotulo->buddy() == c)
            rotulo->hide();
    c->hide();
    w->setParent(painel);
    for (CampoNoPainel &p : m_camposProprios) {
        if (p.controle != c)
            continue;
        p.substituto = w;
        posicionarCampos(m_colunasCampos);
        w->show();
        return;
    }
    // A field of a group or a page: its own grid.
    auto *grade = qobject_cast<QGridLayout *>(painel->layout());
    if (!grade || grade->indexOf(c) < 0)
        return;
    // The control sits one grid column to the right of its caption, so starting at col - 1 with a
    // span of 3 covers caption, control and button: a control in column 1 gives columns 0 to 2.
    int linha = 0, col = 0, rs = 0, cs = 0;
    grade->getItemPosition(grade->indexOf(c), &linha, &col, &rs, &cs);
    grade->addWidget(w, linha, std::max(0, col - 1), 1, 3);
    w->show();
}

void TFrmCadastro::colocarAoLado(const QString &coluna, QWidget *w)
{
    QWidget *c = controle(coluna);
    if (!c || !w)
        return;
    // The grid holds the group box of a radio field, not the list registered for it, so w is
    // placed beside the group.
    if (auto *grupo = qobject_cast<GrupoRadioCadastro *>(c->parentWidget()))
        c = grupo;
    w->setParent(c->parentWidget());
    for (CampoNoPainel &p : m_camposProprios) {
        if (p.controle != c)
            continue;
        p.botao = w;
        posicionarCampos(m_colunasCampos);
        return;
    }
    auto *grade = qobject_cast<QGridLayout *>(c->parentWidget()->layout());
    if (!grade || grade->indexOf(c) < 0)
        return;
    int linha = 0, col = 0, rs = 0, cs = 0;
    grade->getItemPosition(grade->indexOf(c), &linha, &col, &rs, &cs);
    grade->addWidget(w, linha, col + 1);
}

// Adds a control made outside the description after the last field of the main grid. It is not
// bound here and not entered in m_controles, so controle, textoControle and the field checks of
// BtnConfirmaClick do not know it; whoever adds it has to read and check it.
void TFrmCadastro::acrescentarCampo(QLabel *rotulo, QWidget *controle)
{
    rotulo->setParent(m_painel);
    controle->setParent(m_painel);
    rotulo->setBuddy(controle);
    AjusteTela::quebrarLegenda(rotulo);
    CampoNoPainel p;
    p.rotulo = rotulo;
    p.controle = controle;
    p.largo = true;
    m_camposProprios.append(p);
    posicionarCampos(m_colunasCampos);
}

void TFrmCadastro::adicionarBotaoBarra(QPushButton *botao)
{
    botao->setParent(this);
    // The bar ends in a stretch, at index count() - 1; inserting there puts the button after the
    // others and before the stretch.
    m_barra->insertWidget(m_barra->count() - 1, botao);
}

QWidget *TFrmCadastro::controle(const QString &coluna) const
{
    return m_controles.value(coluna.toUpper());
}

// Gives the text as shown: a coded list gives its whole item, not the stored code, and an unknown
// column or a list without a choice gives an empty text. A masked field keeps the separators of
// its mask even when nothing is typed, so callers have to test for digits or use the blank tests,
// not isEmpty.
QString TFrmCadastro::textoControle(const QString &coluna) const
{
    QWidget *w = controle(coluna);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentIndex() < 0 ? QString() : c->currentText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    return QString();
}

QToolButton *TFrmCadastro::botaoPesquisa(const QString &coluna) const
{
    return m_botoes.value(coluna.toUpper());
}

QLabel *TFrmCadastro::rotuloPesquisa(const QString &coluna) const
{
    return m_rotulos.value(coluna.toUpper());
}

const PesquisaCadastro *TFrmCadastro::pesquisaDe(const QString &coluna) const
{
    for (const PesquisaCadastro &p : m_descricao.pesquisas)
        if (p.campo.compare(coluna, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

bool TFrmCadastro::editando() const
{
    return m_edicao->estado() == FormEdicao::Estado::Edicao;
}

void TFrmCadastro::mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo)
{
    notificador().mensagem(texto, tipo, titulo);
}

void TFrmCadastro::focarCampo(const QString &coluna)
{
    QWidget *w = controle(coluna);
    if (auto *grupo = w ? qobject_cast<GrupoRadioCadastro *>(w->parentWidget()) : nullptr) {
        if (grupo->isEnabled())
            grupo->focar();
        return;
    }
    if (w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

void TFrmCadastro::limparRotulos()
{
    for (QLabel *l : std::as_const(m_rotulos))
        l->clear();
}

void TFrmCadastro::definirTexto(const QString &coluna, const QString &texto)
{
    if (auto *e = qobject_cast<QLineEdit *>(controle(coluna))) {
        e->setText(texto);
        e->setCursorPosition(0);
    }
}

// ---- looks and reading ----------------------------------------------------------------------------------

void TFrmCadastro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window gets a show event each time it is shown again; the flag keeps FormShow, which reads
    // the table, to the first one.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// Reads the table again and settles the current row. With gravada it returns to the saved row when
// that is found; when the model does not show this table yet, it sets up the columns and goes to
// row 0; otherwise it goes back to the earlier position. Each way ends by refreshing the grid,
// emptying the labels and calling aoMudarRegistro. Errors are left to the caller.
void TFrmCadastro::lerTabela(const CadeiaDados::LinhaMarcada *gravada)
{
    const int linha = std::max(0, m_cadeia->tabela().atual());
    m_cadeia->reabrir();
    // Reading the table again keeps the order the user chose by the titles.
    if (!m_ordem.isEmpty() && m_cadeia->tabela().temCampo(m_ordem.first()))
        m_cadeia->tabela().ordenar(m_ordem, m_ordemDescendente);
    // After a save the row saved stays the current one, wherever the table's order puts it.
    if (gravada && m_modelo->tabela() == &m_cadeia->tabela() && m_cadeia->voltarALinha(*gravada)) {
        m_edicao->atualizarGrades();
        limparRotulos();
        aoMudarRegistro();
        return;
    }
    if (m_modelo->tabela() != &m_cadeia->tabela()) {
        QList<ColunaGrade> colunas;
        for (const ColunaCadastro &c : m_descricao.grade) {
            ColunaGrade g{c.campo, c.titulo};
            g.tituloDestacado = m_descricao.titulosDestacados;
            if (c.verde)
                g.fundo = CoresTela::verdeDinheiro();
            colunas.append(g);
        }
        m_modelo->definirCadeia(m_cadeia, colunas);
        DBGrid1->definirModelo(m_modelo);
        m_edicao->ajustarLarguras();
        m_cadeia->tabela().irPara(0);
    } else {
        // The table may have become shorter: position 9 of a table that now has 9 rows becomes 8,
        // and an empty table gives 0.
        m_cadeia->tabela().irPara(std::min(linha, std::max(0, m_cadeia->tabela().quantidade() - 1)));
    }
    m_edicao->atualizarGrades();
    limparRotulos();
    aoMudarRegistro();
}

// The reading of the table and the search for the folders are guarded apart, so a table that
// cannot be read does not keep the lookups and the attachment from getting their folders. The
// record is shown last, after aoMostrar has had its chance to change the form.
void TFrmCadastro::FormShow()
{
    m_edicao->consultar();
    try {
        lerTabela();
    } catch (...) {
        AppException(std::current_exception());
    }
    try {
        m_pastaReferencia = VerSeTemProgAplic();
        if (m_descricao.temAnexo)
            m_pastaNotas = SistemaArquivos::juntar(CaminhoDB(QStringLiteral("D")), QStringLiteral("NOTAS"));
    } catch (...) {
        AppException(std::current_exception());
    }
    aoMostrar();
    m_edicao->mostrarRegistro();
}

// Leaves editing without saving: for Fechar during an edit, a row that could not be appended and a
// refused delete. A failure to read the table again is reported, and the window stays open in
// browsing.
void TFrmCadastro::voltarConsulta()
{
    m_edicao->consultar();
    // Whatever the database refused goes with the pending changes: read the table again so that no later
    // save applies it a second time.
    m_edicao->cancelar();
    try {
        lerTabela();
    } catch (...) {
        AppException(std::current_exception());
    }
}

// ---- buttons --------------------------------------------------------------------------------------------

void TFrmCadastro::BtnIncluirClick()
{
    if (editando())
        return;
    m_edicao->editar();
    // The form is already in the editing look here, so a negative result, no row appended, has to
    // be undone through voltarConsulta.
    if (m_cadeia->acrescentar() < 0) {
        voltarConsulta();
        return;
    }
    // Opened before the register's defaults, which may close it again (a certificate not held).
    if (BtnArq)
        BtnArq->setEnabled(true);
    aoIncluir();
    m_edicao->atualizarGrades();
    limparRotulos();
    if (!m_descricao.campos.isEmpty())
        focarCampo(m_descricao.campos.first().campo);
}

void TFrmCadastro::BtnAlterarClick()
{
    if (editando())
        return;
    if (m_cadeia->tabela().vazia()) {
        mensagem(m_textos.semRegistroAlterar,
                 m_textos.semRegistroInformacao ? TipoMensagem::Informacao : TipoMensagem::Aviso,
                 m_textos.tituloSemRegistro);
        return;
    }
    // Taken before the switch of look, which may disable the widget that has the focus. The
    // QPointer turns null should that widget be destroyed meanwhile.
    const QPointer<QWidget> comFoco = QApplication::focusWidget();
    m_edicao->editar();
    if (BtnArq)
        BtnArq->setEnabled(true);
    if (!m_descricao.focarAoAlterar) {
        // A control the edit state disables hands the focus on to the next one in the tab order, a field:
        // the form takes it instead.
        if (comFoco && comFoco->isEnabled() && comFoco->isVisible())
            comFoco->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    } else if (!m_descricao.campos.isEmpty()) {
        focarCampo(m_descricao.campos.first().campo);
    }
    aoAlterar();
}

void TFrmCadastro::BtnExcluirClick()
{
    if (editando())
        return;
    TabelaMemoria &t = m_cadeia->tabela();
    if (t.vazia()) {
        mensagem(m_textos.semRegistroExcluir,
                 m_textos.semRegistroInformacao ? TipoMensagem::Informacao : TipoMensagem::Aviso,
                 m_textos.tituloSemRegistro);
        return;
    }
    // The register may refuse before the user is asked; nothing is told here, so podeExcluir has
    // to give the reason itself.
    if (!podeExcluir())
        return;
    if (notificador().pergunta(QStringLiteral("Deseja realmente Excluir o Registro?"),
                               TipoMensagem::Personalizada, {Botao::Sim, Botao::Nao}, ATENCAO, {},
                               Botao::Nao) != Botao::Sim)
        return;
    // vazia was tested above, so the range 0 to quantidade() - 1 is not reversed, which std::clamp
    // requires. A position of -1 becomes 0.
    const int linha = std::clamp(t.atual(), 0, t.quantidade() - 1);
    // Stays false both when salvar refuses and when an exception ends the attempt, so the two go
    // the same way below.
    bool excluido = false;
    try {
        t.excluir(linha);
        excluido = m_cadeia->salvar(m_textos.erroExcluir, ERRO);
    } catch (...) {
        AppException(std::current_exception());
    }
    if (!excluido) {
        // The refused delete is not kept pending: the row comes back as the database still has it.
        voltarConsulta();
        return;
    }
    m_edicao->atualizarGrades();
    limparRotulos();
    if (!m_textos.sucessoExcluir.isEmpty())
        mensagem(m_textos.sucessoExcluir, TipoMensagem::Informacao, QString());
}

// Tests the field's rule, which the caller has to make sure exists. aoSair tells whether the field
// is being left or Confirmar was pressed, and decides how the focus returns. At Confirmar a text
// without digits would give false with no message, so BtnConfirmaClick calls this just for texts
// that are not blank.
bool TFrmCadastro::verificarRegra(const CampoCadastro &c, bool aoSair)
{
    QString texto = textoControle(c.campo);
    if (OnlyDigit(texto).isEmpty())
        return aoSair; // the required test tells the user at Confirmar
    // The rule works on a copy and may rewrite it, as NormalizaNumeroReserva turns "12/3" into
    // "00000000012/0003". The control is written to when the text really changed.
    if (c.regra(texto)) {
        if (texto != textoControle(c.campo))
            definirTexto(c.campo, texto);
        return true;
    }
    mensagem(c.invalido, TipoMensagem::Aviso, ATENCAO);
    if (aoSair) {
        FormEdicao::voltarAoCampo(controle(c.campo));
    } else {
        focarCampo(c.campo);
    }
    return false;
}

// Checks and saves the row being edited. The fields are tested in the order of the description and
// the first refusal ends the attempt; then come the period, the law and verificarRegistro, and
// after these the fields are written to the row. An exit before the save has succeeded leaves the
// form in editing.
void TFrmCadastro::BtnConfirmaClick()
{
    if (!editando())
        return;
    for (const CampoCadastro &c : m_descricao.campos) {
        const QString obrigatorio = m_descricao.mensagemObrigatorio(c);
        const QString texto = textoControle(c.campo);
        // What counts as blank depends on the field. With a rule, a text without digits is blank,
        // so "/" alone is; with a mask, letters count as content too; otherwise textoEmBranco
        // decides, which for a date also ignores the separators.
        const bool branco = c.regra ? OnlyDigit(AllTrim(texto)).isEmpty()
                            : c.controle == TipoControleCadastro::Mascara
                                ? mascaraEmBranco(texto)
                                : textoEmBranco(texto, c.controle == TipoControleCadastro::Data);
        if (!obrigatorio.isEmpty() && branco) {
            mensagem(obrigatorio, TipoMensagem::Aviso, ATENCAO);
            focarCampo(c.campo);
            return;
        }
        // A mask refuses a value typed in part ("02/20__"): a position it requires is still empty. Told as a
        // date typed in part is told, by the caption beside the field, with the focus on it and the row still
        // being edited.
        const auto *edit = qobject_cast<const QLineEdit *>(controle(c.campo));
        if (c.controle == TipoControleCadastro::Mascara && !branco && edit && !edit->hasAcceptableInput()) {
            const TabelaMemoria &t = m_cadeia->tabela();
            const int indice = t.indiceCampo(c.campo);
            // A column the table does not have is described as a text column, so the message can
            // still be made.
            const DefCampo def = indice >= 0 ? t.campos()[indice] : DefCampo::texto(c.campo);
            mensagem(mensagemValorInvalido(edit, def, edit->text()), TipoMensagem::Aviso, ATENCAO);
            focarCampo(c.campo);
            return;
        }
        if (c.regra && !branco && !verificarRegra(c, false))
            return;
    }
    CadeiaDados::LinhaMarcada gravada;
    try {
        // A period no load sends would keep the row from every file: refused, saying which load sends it.
        if (!m_descricao.periodo.vazio()) {
            const PeriodoCadastro &p = m_descricao.periodo;
            // The open exercise costs a query, so it is read when the period has a year to
            // compare; 0 tells periodoRecusado not to check the year.
            const bool comAno = !p.campoAno.isEmpty() || !p.campoData.isEmpty() || !p.campoMesAno.isEmpty();
            if (const auto recusa = periodoRecusado(
                    m_descricao, [this](const QString &coluna) { return textoControle(coluna); },
                    comAno ? exercicioAberto(*DM) : 0)) {
                mensagem(recusa->mensagem, TipoMensagem::Aviso, ATENCAO);
                focarCampo(recusa->campo);
                return;
            }
        }
        // Number and year are checked together here because verificarSaida lets law fields pass.
        // An empty campoLeiNumero means the register has no law to check.
        if (!m_descricao.campoLeiNumero.isEmpty() &&
            !leiExiste(*DM, textoControle(m_descricao.campoLeiNumero),
                       textoControle(m_descricao.campoLeiAno))) {
            mensagem(QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!"),
                     TipoMensagem::Erro, QString());
            focarCampo(m_descricao.campoLeiNumero);
            return;
        }
        // No message is given here, so verificarRegistro has to tell the user why it refuses.
        if (!verificarRegistro())
            return;
        m_edicao->gravarCampos();
        // Marked after gravarCampos and before the save; once the table has been read again,
        // voltarALinha looks for this row by the mark.
        gravada = m_cadeia->marcarLinhaAtual();
        if (m_edicao->salvar(m_textos.erroGravar, TipoMensagem::Erro, ERRO) == FormEdicao::Gravacao::Falhou)
            return; // the editing look stays; Cancelar drops the refused change
    } catch (const ErroAplicacao &e) {
        // An application error carries its own text for the user and is shown as a warning,
        // without going through AppException.
        mensagem(e.mensagem(), TipoMensagem::Aviso, ATENCAO);
        return;
    } catch (const ErroConjuntoDados &e) {
        // A column the register's dataset requires, left empty (a radio group's too): its field gets the
        // focus, then the program's handler tells the dataset's error.
        if (const auto branco = m_cadeia->requisitoEmBranco(true))
            focarCampo(*branco);
        AppException(e);
        return;
    } catch (...) {
        AppException(std::current_exception());
        return;
    }
    if (!m_textos.sucessoGravar.isEmpty())
        mensagem(m_textos.sucessoGravar, TipoMensagem::Informacao, QString());
    // Back to browsing with the table read again, so the new row shows the key the database gave it.
    m_edicao->consultar();
    try {
        // The row is saved already, so a failure here is reported and not treated as a failed
        // save.
        lerTabela(&gravada);
    } catch (...) {
        AppException(std::current_exception());
    }
}

void TFrmCadastro::BtnFecharClick()
{
    // The same button closes the window while browsing and cancels the edit otherwise, leaving the
    // window open.
    if (!editando()) {
        QDialog::reject();
        return;
    }
    voltarConsulta();
}

void TFrmCadastro::DBGrid1TitleClick(int coluna)
{
    // The grid is locked while a row is edited; the sort waits for the browse look.
    if (!m_descricao.ordenarPeloTitulo || editando())
        return;
    ORDENA_GRID(DBGrid1, coluna);
    const TabelaMemoria &t = m_cadeia->tabela();
    // The order is read back from the table as ORDENA_GRID left it. lerTabela applies it after
    // each reading, and the destructor uses it to know that the shared chain has to be put back.
    m_ordem = t.camposOrdem();
    m_ordemDescendente = t.ordemDescendente();
}

void TFrmCadastro::reject()
{
    // Escape and the close box close the form without saving; nothing typed stays pending in the chain.
    if (editando()) {
        m_edicao->consultar();
        m_edicao->cancelar();
    }
    QDialog::reject();
}

// ---- exit checks and lookups ----------------------------------------------------------------------------

bool TFrmCadastro::verificarReferencia(const PesquisaCadastro &p)
{
    QLabel *rotulo = rotuloPesquisa(p.campo);
    const QString texto = textoControle(p.campo).trimmed();
    // The table is read from its file on each check and replaces what DM->CDSXML held, so callers
    // cannot count on its earlier content after this.
    DM->CDSXML = lerTabelaReferencia(m_pastaReferencia, p.arquivo + QStringLiteral(".XML"));
    DM->CDSXML.nome = QStringLiteral("CDSXML");
    const int linha = DM->CDSXML.localizar(p.campoCodigo, texto);
    // The row found has to hold exactly the typed text: had localizar stopped at "010" for "10",
    // the code would still count as missing. An empty text exists nowhere.
    const bool existe = !texto.isEmpty() && linha >= 0 && DM->CDSXML.texto(linha, p.campoCodigo) == texto;
    if (rotulo)
        rotulo->setText(existe ? DM->CDSXML.texto(linha, p.campoDescricao) : QString());
    return existe;
}

// Runs when a field is left; true means the code exists or there is nothing to check. The checks
// exclude one another in this order: an exit rule, the register's own check, then the lookup's. A
// field with an exit rule therefore does not have its lookup checked.
bool TFrmCadastro::verificarSaida(const QString &coluna)
{
    // A field closed by the return to browsing (its focus moving on as it is disabled) is not left by the
    // user: no check, and no lookup after a save.
    const QWidget *w = controle(coluna);
    if (!editando() || !w || !w->isEnabled())
        return true;
    const CampoCadastro *c = m_descricao.campo(coluna);
    if (c && c->regra && c->regraAoSair)
        return verificarRegra(*c, true);
    const PesquisaCadastro *p = pesquisaDe(coluna);
    if (p && p->tipo == TipoPesquisa::Propria)
        return verificarSaidaPropria(coluna);
    if (!p || p->tipo == TipoPesquisa::Lei || Empty(textoControle(coluna)))
        return true;
    bool existe = true;
    try {
        switch (p->tipo) {
        case TipoPesquisa::Entidade:
            existe = entidadeExiste(*DM, textoControle(coluna));
            break;
        case TipoPesquisa::Fornecedor: {
            QString nome;
            existe = fornecedorExiste(*DM, textoControle(coluna), &nome);
            if (QLabel *l = rotuloPesquisa(coluna))
                l->setText(existe ? nome : QString());
            break;
        }
        case TipoPesquisa::TabelaReferencia:
            existe = verificarReferencia(*p);
            break;
        case TipoPesquisa::Consulta:
            // A lookup without sqlExiste takes any code as existing.
            existe = p->sqlExiste.isEmpty() ||
                     codigoExiste(*DM, p->sqlExiste, textoControle(coluna), p->codigoInteiro);
            break;
        case TipoPesquisa::Lei:
        case TipoPesquisa::Propria:
            break;
        }
    } catch (...) {
        AppException(std::current_exception());
        // An error in the check gives false but opens no lookup, since nothing is known about the
        // code.
        return false;
    }
    // The result tells about the typed code: it stays false even if the user picks a valid one in
    // the lookup.
    if (!existe)
        pesquisar(coluna);
    return existe;
}

void TFrmCadastro::pesquisar(const QString &coluna)
{
    // Opens the lookup of the column's kind and copies the chosen values into the fields and, for
    // suppliers and reference tables, into the description label. The window can be destroyed
    // while the lookup runs its own loop, hence the test of dlg.vivo() after each one. Otherwise
    // the focus goes to focoDepois or the field itself, also after a cancelled lookup or an error.
    const PesquisaCadastro *p = pesquisaDe(coluna);
    if (!p)
        return;
    QLabel *rotulo = rotuloPesquisa(coluna);
    QString foco = p->focoDepois.isEmpty() ? p->campo : p->focoDepois;
    // A lookup that is gone after its loop went with this window: nothing of the window is touched then.
    try {
        switch (p->tipo) {
        case TipoPesquisa::Entidade:
            // The newer forms use the general search with a fixed query; the others use the entity
            // lookup, which is opened with abrir before exec.
            if (m_descricao.geracao == GeracaoCadastro::Nova) {
                DialogoLocal<TFrmPesquisar> dlg(this);
                dlg->definirTitulo(p->titulo);
                dlg->VarPesqSQL = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
                if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
                    m_edicao->definirCampo(m_cadeia, p->campo, dlg->texto(QStringLiteral("EMPRESA")));
                if (!dlg.vivo())
                    return;
            } else {
                DialogoLocal<TFrmLocEmpresa> dlg(this);
                dlg->abrir();
                if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
                    m_edicao->definirCampo(m_cadeia, p->campo, dlg->campo(QStringLiteral("EMPRESA")));
                if (!dlg.vivo())
                    return;
            }
            break;
        case TipoPesquisa::Fornecedor: {
            // Emptied before the lookup opens, so a cancelled search leaves no name.
            if (rotulo)
                rotulo->clear();
            DialogoLocal<TFrmPesquisar> dlg(this);
            dlg->definirTitulo(p->titulo);
            dlg->VarPesqSQL = QStringLiteral("SELECT * FROM DESFOR WHERE CODTIP = '01' ORDER BY CODIF");
            if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual()) {
                m_edicao->definirCampo(m_cadeia, p->campo, dlg->campo(QStringLiteral("CODIF")));
                if (rotulo)
                    rotulo->setText(dlg->texto(QStringLiteral("NOME")));
            }
            if (!dlg.vivo())
                return;
            break;
        }
        case TipoPesquisa::TabelaReferencia: {
            DialogoLocal<TFrmLocInterno> dlg(this);
            dlg->definirTitulo(p->titulo);
            dlg->carregarTabelaReferencia(m_pastaReferencia, p->arquivo);
            if (rotulo)
                rotulo->clear();
            if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual()) {
                m_edicao->definirCampo(m_cadeia, p->campo, dlg->campo(p->campoCodigo));
                if (rotulo)
                    rotulo->setText(dlg->texto(p->campoDescricao));
            }
            if (!dlg.vivo())
                return;
            break;
        }
        case TipoPesquisa::Consulta: {
            DialogoLocal<TFrmPesquisar> dlg(this);
            dlg->definirTitulo(p->titulo);
            dlg->VarPesqSQL = p->sqlLista;
            // copiar pairs a column of the list with a column of the chain, in that order, so one
            // choice can fill several fields.
            if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
                for (const auto &[daLista, daCadeia] : p->copiar)
                    m_edicao->definirCampo(m_cadeia, daCadeia, dlg->campo(daLista));
            if (!dlg.vivo())
                return;
            break;
        }
        case TipoPesquisa::Lei: {
            DialogoLocal<TFrmPesquisar> dlg(this);
            dlg->definirTitulo(p->titulo);
            dlg->VarPesqSQL = QStringLiteral("SELECT * FROM TCEMT_LEI ORDER BY EMPRESA,lei_ano, LEI_NUMERO");
            if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual()) {
                m_edicao->definirCampo(m_cadeia, p->campo, dlg->campo(QStringLiteral("LEI_NUMERO")));
                // The year comes from the same row as the number, so the two form a pair that
                // leiExiste can find at Confirmar.
                if (!m_descricao.campoLeiAno.isEmpty())
                    m_edicao->definirCampo(m_cadeia, m_descricao.campoLeiAno,
                                           dlg->campo(QStringLiteral("LEI_ANO")));
            }
            if (!dlg.vivo())
                return;
            break;
        }
        case TipoPesquisa::Propria:
            // This return skips the focus step below, so pesquisarPropria has to see to the focus
            // itself.
            pesquisarPropria(coluna);
            return;
        }
    } catch (const ErroAplicacao &e) {
        mensagem(e.mensagem(), TipoMensagem::Aviso, ATENCAO);
    } catch (...) {
        AppException(std::current_exception());
    }
    focarCampo(foco);
}

// ---- attachment -----------------------------------------------------------------------------------------

void TFrmCadastro::anexarArquivo(const QString &arquivo)
{
    // Works during an edit alone, since it ends by writing a column of the row. The number and the
    // date are required before the copy because its name is made from them.
    if (!m_descricao.temAnexo || !editando())
        return;
    const RegraAnexo &r = m_descricao.anexo;
    QString origem = arquivo;
    // A file passed in skips the choice. Otherwise the escolherArquivo function, when one is set,
    // stands in for the file dialog; an empty answer from either ends the call.
    if (origem.isEmpty())
        origem = escolherArquivo ? escolherArquivo()
                                 : ::escolherArquivo(this, QString(), QString(),
                                                     QStringLiteral("Arquivos PDF (*.PDF *.pdf)"));
    if (origem.isEmpty())
        return;
    const QString numero = textoControle(r.campoNumero);
    if (Empty(numero)) {
        mensagem(QStringLiteral("Necessário informar o Numero do Documento primeiramente."),
                 TipoMensagem::Personalizada, QString());
        focarCampo(r.campoNumero);
        return;
    }
    QString ano, mes;
    // Year and month come from one of two sources: a date column, or columns of their own. In the
    // second case campoDataConferida is a date that just has to be filled in; it does not enter
    // the name.
    if (!r.campoData.isEmpty()) {
        const QString data = textoControle(r.campoData);
        if (OnlyDigit(data).isEmpty()) {
            mensagem(QStringLiteral("Necessário informar a Data do Documento primeiramente."),
                     TipoMensagem::Personalizada, QString());
            focarCampo(r.campoData);
            return;
        }
        ano = anoDaData(data);
        mes = mesDaData(data);
    } else {
        if (!r.campoDataConferida.isEmpty() && OnlyDigit(textoControle(r.campoDataConferida)).isEmpty()) {
            mensagem(QStringLiteral("Necessário informar a Data do Documento primeiramente."),
                     TipoMensagem::Personalizada, QString());
            focarCampo(r.campoDataConferida);
            return;
        }
        ano = textoControle(r.campoAno);
        if (r.conferirAno && OnlyDigit(ano).isEmpty()) {
            mensagem(QStringLiteral("Necessário informar o Ano primeiramente."), TipoMensagem::Personalizada,
                     QString());
            focarCampo(r.campoAno);
            return;
        }
        mes = STRZERO(OnlyDigit(textoControle(r.campoMes)), 2);
    }
    // With prefix "DOC", year 2017, month 03 and number "12" the name is "DOC201703_00012.PDF".
    const QString nome = nomeAnexo(r.prefixo, ano, mes, numero);
    const TabelaMemoria &t = m_cadeia->tabela();
    const int indice = t.indiceCampo(r.campoArquivo);
    // The column's width limits the length of the name; a column the table does not have gives 0,
    // no limit.
    const int largura = indice >= 0 ? t.campos()[indice].largura : 0;
    QString erro;
    if (!copiarAnexo(origem, m_pastaNotas, nome, largura, &erro)) {
        mensagem(erro, TipoMensagem::Erro, ERRO);
        return;
    }
    // The column gets the name after the copy succeeded, so a refused copy leaves the row as it
    // was. The copy itself is made at once and does not wait for Confirmar.
    m_edicao->definirCampo(m_cadeia, r.campoArquivo, nome);
}
