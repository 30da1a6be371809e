/*
 * Runs a modal dialog that lists database rows under filters, lets them be edited in the grid and
 * saves them together. The constructor only builds the widgets; the first show fills the filters
 * and reads the list, because the command, the columns and the filters come from virtual methods a
 * derived screen supplies. Filter changes and a successful save go through lerListaComTratamento
 * to lerLista, which reopens the chain with the command of montarConsulta. The chain's table is
 * shared by the grid's model, by m_edicao, which saves it, and by percorrerLinhas, which runs an
 * action over its rows.
 */
#include "FormAjuste.h"

#include "AppException.h"
#include "AvisosSemEspera.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "FormEdicao.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "Notificador.h"
#include "TrataErros.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

#include <algorithm>

// Starts with a blank so that it can follow a column name. The cast has room for the longest
// pattern: 1022 typed characters plus the two "%" make 1024.
const QString TFrmAjuste::CONTEM = QStringLiteral(" like CAST(? AS VARCHAR(1024))");

TFrmAjuste::TFrmAjuste(QWidget *parent, const QString &nomeObjeto, const QString &titulo,
                       const DescricaoCadeia &descricao)
    : QDialog(parent), m_cadeia(std::make_unique<CadeiaDados>(*DM, descricao))
{
    setObjectName(nomeObjeto);
    setWindowTitle(titulo.trimmed());
    setModal(true);
    m_edicao = new FormEdicao(this);
    // salvar covers just the chains registered here, and encerrarEdicaoGrades and atualizarGrades
    // reach just the grids passed to acompanharGrade, so the chain and the grid both have to be
    // handed over.
    m_edicao->adicionarCadeia(m_cadeia.get());
    // Each row the database refuses is explained to the user.
    m_cadeia->aoErroAplicacao = [](const ErroLinha &e) { Tratar_Erro(ErroBanco::mensagemDe(e.erro)); };

    LblTitulo = criarTitulo(titulo, this);

    m_modelo = new ModeloTabela(this);
    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->definirOrdenarPeloTitulo(true);
    m_edicao->acompanharGrade(DBGrid1);

    LblRodape = new QLabel(this);
    LblRodape->setObjectName(QStringLiteral("LblRodape"));
    LblRodape->setWordWrap(true);
    LblRodape->setVisible(false);

    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setVisible(false);

    BtnConfirma = new QPushButton(QStringLiteral("Gravar"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Return typed in a filter
    // would then click one of them.
    for (QPushButton *b : {BtnConfirma, BtnFechar})
        b->setAutoDefault(false);

    m_filtros = new QHBoxLayout;
    m_botoes = new QHBoxLayout;
    m_botoes->addWidget(Progresso, 1);
    m_botoes->addStretch(1);
    m_botoes->addWidget(BtnConfirma);
    m_botoes->addWidget(BtnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    layout->addLayout(m_filtros);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(LblRodape);
    layout->addLayout(m_botoes);
    resize(900, 560);

    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmAjuste::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmAjuste::reject);
}

TFrmAjuste::~TFrmAjuste()
{
    // The grid goes before the model and the chain it shows.
    delete DBGrid1;
    m_cadeia->aoErroAplicacao = nullptr;
}

void TFrmAjuste::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog hidden and shown again gets another show event; the flag keeps the filters and the
    // list as the user left them.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmAjuste::FormShow()
{
    // Filling a drop-down can fire its change signal, and each one would read the list with half
    // the filters ready. The flag makes lerListaComTratamento return at once until the single read
    // below. A failure while filling is shown, and the list is still read.
    m_preenchendo = true;
    try {
        prepararFiltros();
    } catch (...) {
        AppException(std::current_exception());
    }
    m_preenchendo = false;
    lerListaComTratamento();
}

void TFrmAjuste::lerLista()
{
    const ConsultaAjuste c = montarConsulta();
    m_cadeia->definirComando(c.sql, c.parametros);
    m_cadeia->reabrir();
    const QStringList fixos = camposSomenteLeitura();
    // The read-only mark is part of the table's column definitions, and setting it reloads the
    // rows, so it is done before the model is given the chain.
    if (!fixos.isEmpty())
        FormEdicao::definirSomenteLeitura(m_cadeia->tabela(), fixos);
    m_modelo->definirCadeia(m_cadeia.get(), colunas());
    DBGrid1->definirModelo(m_modelo);
}

TFrmAjuste::FiltroTexto TFrmAjuste::criarFiltroTexto(const QStringList &itens)
{
    FiltroTexto f;
    f.coluna = new QComboBox(this);
    f.coluna->setObjectName(QStringLiteral("CbFiltro"));
    f.coluna->addItems(itens);
    // addItems on an empty combo selects the first item; -1 leaves the column unchosen until the
    // user picks one.
    f.coluna->setCurrentIndex(-1);
    f.texto = new QLineEdit(this);
    f.texto->setObjectName(QStringLiteral("EdtFiltro"));
    f.texto->setMaxLength(TAMANHO_FILTRO);
    f.botao = new QPushButton(QStringLiteral("Filtrar"), this);
    f.botao->setObjectName(QStringLiteral("BtnFiltrar"));
    f.botao->setAutoDefault(false);
    linhaFiltros()->addWidget(new QLabel(QStringLiteral("Filtrar por: "), this));
    linhaFiltros()->addWidget(f.coluna);
    linhaFiltros()->addWidget(new QLabel(QStringLiteral("Filtro: "), this));
    linhaFiltros()->addWidget(f.texto, 1);
    linhaFiltros()->addWidget(f.botao);
    connect(f.botao, &QPushButton::clicked, this, [this] { lerListaComTratamento(); });
    return f;
}

void TFrmAjuste::lerListaComTratamento()
{
    if (m_preenchendo)
        return;
    try {
        // This runs from signal handlers, and an exception must not escape into Qt's event loop.
        lerLista();
    } catch (...) {
        AppException(std::current_exception());
    }
}

bool TFrmAjuste::gravar()
{
    if (!m_edicao->encerrarEdicaoGrades())
        return false;
    // A required field left empty stops the save before anything is written, as posting the row did.
    const TabelaMemoria &t = m_cadeia->tabela();
    for (const auto &[campo, legenda] : camposObrigatorios()) {
        const int c = t.indiceCampo(campo);
        // A field the table does not have gives a negative index and is skipped. Text made only of
        // blanks counts as empty, and the first such row becomes the current one.
        for (int i = 0; c >= 0 && i < t.quantidade(); ++i) {
            if (t.valor(i, c).isNull() || t.texto(i, c).trimmed().isEmpty()) {
                DBGrid1->irParaLinha(i);
                AppException(ErroConjuntoDados(erroValorObrigatorio(legenda)));
                return false;
            }
        }
    }
    try {
        // Falhou is the one result that stops here; SemAlteracoes goes on to the success message
        // and the new read.
        if (m_edicao->salvar(QStringLiteral("Erro ao Gravar o Registro!"), TipoMensagem::Erro,
                             QStringLiteral("Erro")) == FormEdicao::Gravacao::Falhou)
            return false;
    } catch (const ErroAplicacao &e) {
        // Values that salvar refuses before opening its transaction arrive here, for instance a
        // text too long for its column.
        notificador().mensagem(e.mensagem(), TipoMensagem::Aviso, QStringLiteral("Atenção"));
        return false;
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    notificador().mensagem(QStringLiteral("Salvo com sucesso!"), TipoMensagem::Informacao, QString());
    lerListaComTratamento();
    return true;
}

void TFrmAjuste::percorrerLinhas(const std::function<void(TabelaMemoria &, int)> &acao)
{
    if (!m_edicao->encerrarEdicaoGrades())
        return;
    TabelaMemoria &t = m_cadeia->tabela();
    const QStringList ordem = t.camposOrdem();
    const bool descendente = t.ordemDescendente();
    t.ordenar({});
    // Counted once, so acao must not add or remove rows.
    const int n = t.quantidade();
    // With an empty list the range would be 0 to 0, which QProgressBar draws as a busy indicator.
    Progresso->setRange(0, std::max(1, n));
    Progresso->setValue(0);
    Progresso->setVisible(true);
    // The window's events run between the rows (the bar moves): a click meanwhile ("Gravar", a filter, a
    // title that sorts) would save half the rows or move them under the loop's row numbers.
    setEnabled(false);
    // Runs on an exception from acao too, so the dialog never stays disabled. The sort returns
    // before the grids are refreshed, so they show the rows in their final order.
    const auto fim = qScopeGuard([&] {
        if (!ordem.isEmpty())
            t.ordenar(ordem, descendente);
        Progresso->setVisible(false);
        setEnabled(true);
        m_edicao->atualizarGrades();
    });
    // A notice opened beside the loop goes with it.
    const AvisosDoTrabalho avisos;
    for (int i = 0; i < n; ++i) {
        acao(t, i);
        Progresso->setValue(i + 1);
        notificador().processarEventos();
    }
}

void TFrmAjuste::BtnConfirmaClick()
{
    // The method is public, so a direct call has to respect a disabled button just as a click
    // does.
    if (BtnConfirma->isEnabled())
        gravar();
}

QStringList TFrmAjuste::itensEntidade()
{
    QSqlQuery q(DM->Conexao());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA ")))
        throw ErroBanco(q.lastError());
    // The columns looked up once: QSqlQuery::value by name builds the driver's record again at each call.
    const QSqlRecord colunas = q.record();
    const int empresa = colunas.indexOf(QStringLiteral("EMPRESA"));
    const int nome = colunas.indexOf(QStringLiteral("NOME"));
    QStringList itens;
    // Company 7 becomes "0007 - " and its name; entidadeEscolhida reads the number back from those
    // four digits.
    while (q.next())
        itens << QStringLiteral("%1 - %2")
                     .arg(q.value(empresa).toInt(), 4, 10, QLatin1Char('0'))
                     .arg(q.value(nome).toString());
    return itens;
}

int TFrmAjuste::entidadeEscolhida(const QComboBox *combo)
{
    if (!combo || combo->currentIndex() < 0)
        return -1;
    bool ok = false;
    // "0007 - X" gives 7; an item that does not start with a number gives -1, as no choice does.
    const int n = combo->currentText().left(4).trimmed().toInt(&ok);
    return ok ? n : -1;
}

QComboBox *TFrmAjuste::criarComboEntidade()
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("CbTipoEntidade"));
    combo->setEnabled(false);
    m_filtros->addWidget(new QLabel(QStringLiteral("Tipo de Entidade"), this));
    m_filtros->addWidget(combo, 1);
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { lerListaComTratamento(); });
    return combo;
}

void TFrmAjuste::prepararEntidades(QComboBox *combo)
{
    // Clearing, adding and resetting the index would each signal a change and read the list. With
    // the signals blocked nothing is read here, so the caller has to do it. If the query throws,
    // the combo is left empty and is not enabled.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    combo->addItems(itensEntidade());
    combo->setCurrentIndex(-1);
    combo->setEnabled(true);
}
