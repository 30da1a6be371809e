/*
 * Shows and edits the rows of one entity and one four-month period of a file that is held whole in
 * m_tabela. Choosing a period reads the file, filters it and computes the rows when the filter
 * finds none. The window is then either browsing or editing: m_editando tells which, and
 * habilitarDados switches the controls to match. Confirming or deleting changes m_tabela first and
 * then writes the file, and a failed write takes the change in memory back. The grid's model
 * points at m_tabela, so it must be reloaded after the table is replaced or filtered.
 */
#include "UPPAExecucao.h"

#include "AppException.h"
#include "ArquivoPPAExecucao.h"
#include "BaseDados.h"
#include "DialogoLocal.h"
#include "FormEdicao.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "LocEmpresa.h"
#include "ModeloTabela.h"
#include "NavegacaoTeclado.h"
#include "Notificador.h"
#include "PPAExecucao.h"
#include "RegrasCadastro.h"
#include "ResultadoModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace A = ArquivoPPAExecucao;

namespace
{

using TitulosMensagem::ATENCAO;
const QString FORMATO = QStringLiteral("###,###,##0.00");

// The plan's columns on money green, the typed percentages on the tool-tip colour.
class ModeloPPAExecucao : public ModeloTabela
{
  public:
    using ModeloTabela::ModeloTabela;

    // Colours go by column position: 0 to 5 are the plan's, 6 and above the percentages. The order
    // of the columns given to definirTabela in the constructor must keep to this.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role == Qt::BackgroundRole && index.isValid())
            return index.column() < 6 ? QColor(0xC0, 0xDC, 0xC0)
                                      : QToolTip::palette().color(QPalette::ToolTipBase);
        return ModeloTabela::data(index, role);
    }
};

QPushButton *botaoPPA(const QString &nome, const QString &legenda, QWidget *pai)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    // In a QDialog a push button is auto-default and would be clicked by Enter, which here moves
    // to the next control.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *editor(const QString &nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    return e;
}

// Gives two decimals, a comma and no thousands separator: 1234.5 becomes "1234,50". lerNumero
// reads this form back when the row is confirmed.
QString textoNumero(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TFrmPPAExecucao::TFrmPPAExecucao(QWidget *parent) : QDialog(parent), m_tabela(PPAExecucao::tabelaVazia())
{
    setObjectName(QStringLiteral("FrmPPAExecucao"));
    setWindowTitle(QStringLiteral("TCE - MT"));
    setModal(true);

    LblTitulo = criarTitulo(QStringLiteral("Lançamento de PPA Execução (Quadrimestral)"), this);

    Entidade = editor(QStringLiteral("Entidade"), this);
    Entidade->setMaxLength(10);
    Locempresa = new QToolButton(this);
    Locempresa->setObjectName(QStringLiteral("Locempresa"));
    Locempresa->setText(QStringLiteral("..."));
    ComboPERI = new QComboBox(this);
    ComboPERI->setObjectName(QStringLiteral("ComboPERI"));
    // The first two characters of each entry are the period's key: ComboPERIChange cuts them off
    // to filter and compute, so a new entry must start with a two-digit month.
    ComboPERI->addItems(
        {QStringLiteral("04 - ABRIL"), QStringLiteral("08 - AGOSTO"), QStringLiteral("12 - DEZEMBRO")});
    // No period is chosen at the start, so nothing is read or computed until the user picks one.
    ComboPERI->setCurrentIndex(-1);
    CkRefazer = new QCheckBox(QStringLiteral("Refazer os Calculos do Periodo Selecionado"), this);
    CkRefazer->setObjectName(QStringLiteral("CkRefazer"));
    BtnAltera = botaoPPA(QStringLiteral("BtnAltera"), QStringLiteral("Alterar"), this);
    BtnExcluir = botaoPPA(QStringLiteral("BtnExcluir"), QStringLiteral("Excluir"), this);
    auto *selecao = new QHBoxLayout;
    selecao->addWidget(new QLabel(QStringLiteral("Entidade"), this));
    selecao->addWidget(Entidade);
    selecao->addWidget(Locempresa);
    selecao->addWidget(new QLabel(QStringLiteral("Periodo"), this));
    selecao->addWidget(ComboPERI);
    selecao->addWidget(CkRefazer);
    selecao->addStretch(1);
    selecao->addWidget(BtnAltera);
    selecao->addWidget(BtnExcluir);

    EdtFuncao = editor(QStringLiteral("EdtFuncao"), this);
    EdtSubFuncao = editor(QStringLiteral("EdtSubFuncao"), this);
    EdtPrograma = editor(QStringLiteral("EdtPrograma"), this);
    EdtProjAtiv = editor(QStringLiteral("EdtProjAtiv"), this);
    EdtValor = editor(QStringLiteral("EdtValor"), this);
    EdtMeta = editor(QStringLiteral("EdtMeta"), this);
    EdtPercFinanceira = editor(QStringLiteral("EdtPercFinanceira"), this);
    EdtPercFisica = editor(QStringLiteral("EdtPercFisica"), this);
    EdtFuncao->setMaxLength(2);
    EdtSubFuncao->setMaxLength(3);
    EdtPrograma->setMaxLength(4);
    EdtProjAtiv->setMaxLength(5);
    auto *dados = new QGridLayout;
    const QList<QPair<QString, QLineEdit *>> rotulos = {
        {QStringLiteral("Função"), EdtFuncao},
        {QStringLiteral("Sub-Função"), EdtSubFuncao},
        {QStringLiteral("Programa"), EdtPrograma},
        {QStringLiteral("Proj. Ativ."), EdtProjAtiv},
        {QStringLiteral("Valor do PPA"), EdtValor},
        {QStringLiteral("Metas"), EdtMeta},
        {QStringLiteral("Perc. Meta Financeira"), EdtPercFinanceira},
        {QStringLiteral("Perc. Meta Fisica"), EdtPercFisica}};
    // Four label and editor pairs go on each grid row. For i = 5 the row is 5 / 4 = 1 and the
    // columns are 2 for the label and 3 for the editor.
    for (int i = 0; i < rotulos.size(); ++i) {
        dados->addWidget(new QLabel(rotulos[i].first, this), i / 4, (i % 4) * 2);
        dados->addWidget(rotulos[i].second, i / 4, (i % 4) * 2 + 1);
    }

    BtnConfirma = botaoPPA(QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar"), this);
    BtnFechar = botaoPPA(QStringLiteral("BtnFechar"), QStringLiteral("Fecha&r"), this);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BtnConfirma);
    rodape->addWidget(BtnFechar);

    m_modelo = new ModeloPPAExecucao(this);
    // The model keeps the address of m_tabela. Assigning a new table to the member leaves that
    // address valid, but the model has to be told through recarregar.
    m_modelo->definirTabela(&m_tabela,
                            {{A::FUNCAO, QStringLiteral("Função")},
                             {A::SUBFUNCAO, QStringLiteral("Sub-Função")},
                             {A::PROGRAMA, QStringLiteral("Programa")},
                             {A::PROJATIV, QStringLiteral("Proj. Atividade")},
                             {A::VALOR, QStringLiteral("Valor do PPA"), FORMATO},
                             {A::META, QStringLiteral("Meta"), FORMATO},
                             {A::PERC_FINANCEIRA, QStringLiteral("Perc. Meta Financeira"), FORMATO},
                             {A::PERC_FISICA, QStringLiteral("Perc. Meta Fisica"), FORMATO}});
    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->definirSelecaoPorLinha(true);
    DBGrid1->definirModelo(m_modelo);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    layout->addLayout(selecao);
    layout->addLayout(dados);
    layout->addLayout(rodape);
    layout->addWidget(DBGrid1, 1);
    resize(900, 600);

    // Enter or the down arrow go to the next control, the up arrow to the previous one.
    NavegacaoTeclado::instalar(this);
    FormEdicao::aoSairDoCampo(Entidade, [this] { EntidadeExit(); });
    connect(Locempresa, &QToolButton::clicked, this, &TFrmPPAExecucao::LocempresaClick);
    // The signal activated comes only from the user's choice, and also when the same entry is
    // picked again. That lets the user tick CkRefazer and choose the current period once more.
    connect(ComboPERI, &QComboBox::activated, this, [this] { ComboPERIChange(); });
    connect(BtnAltera, &QPushButton::clicked, this, &TFrmPPAExecucao::BtnAlteraClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmPPAExecucao::BtnExcluirClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmPPAExecucao::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmPPAExecucao::BtnFecharClick);
    connect(DBGrid1, &GradeDados::confirmado, this, [this] {
        if (!m_editando)
            BtnAlteraClick();
    });
    // While a row is being edited the editors hold typed text, which a change of the current row
    // would overwrite.
    connect(DBGrid1, &GradeDados::atualMudou, this, [this] {
        if (!m_editando)
            mostrarLinha();
    });
}

// Members are destroyed before the QWidget base deletes the child widgets, so without this delete
// the grid would outlive m_tabela, which its model points at.
TFrmPPAExecucao::~TFrmPPAExecucao()
{
    // The grid goes before its model and table.
    delete DBGrid1;
}

QList<QLineEdit *> TFrmPPAExecucao::editoresDados() const
{
    return {EdtFuncao, EdtSubFuncao, EdtPrograma,       EdtProjAtiv,
            EdtValor,  EdtMeta,      EdtPercFinanceira, EdtPercFisica};
}

// A window can receive several show events, so the flag lets FormShow run at the first one only.
void TFrmPPAExecucao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// The editors and BtnConfirma are enabled exactly when the grid, the selection controls, BtnAltera
// and BtnExcluir are not. This keeps the entity, the period and the current row fixed during an
// edit. BtnFechar changes its caption because its click then cancels the edit instead of closing
// the window.
void TFrmPPAExecucao::habilitarDados(bool habilitar)
{
    for (QLineEdit *e : editoresDados())
        e->setEnabled(habilitar);
    BtnConfirma->setEnabled(habilitar);
    BtnAltera->setEnabled(!habilitar);
    BtnExcluir->setEnabled(!habilitar);
    DBGrid1->setEnabled(!habilitar);
    Entidade->setEnabled(!habilitar);
    Locempresa->setEnabled(!habilitar);
    ComboPERI->setEnabled(!habilitar);
    BtnFechar->setText(habilitar ? QStringLiteral("Cancela&r") : QStringLiteral("Fecha&r"));
}

// A failure to create the file is reported and the window still opens, with the empty table from
// the constructor.
void TFrmPPAExecucao::FormShow()
{
    habilitarDados(false);
    CkRefazer->setEnabled(true);
    try {
        PPAExecucao::criarArquivo();
    } catch (...) {
        AppException(std::current_exception());
    }
    mostrarLinha();
}

// The explicit mostrarLinha matters for an empty table: there is no row to go to, and the editors
// must still be cleared.
void TFrmPPAExecucao::recarregarGrade()
{
    m_modelo->recarregar();
    if (!m_tabela.vazia())
        DBGrid1->irParaLinha(0);
    mostrarLinha();
}

// Copies the current row into the editors, or blanks them when there is no current row. A null
// number is shown blank and not as "0,00".
void TFrmPPAExecucao::mostrarLinha()
{
    const int linha = m_tabela.atual();
    const bool tem = linha >= 0 && linha < m_tabela.quantidade();
    const auto texto = [&](const QString &campo) {
        return tem ? m_tabela.texto(linha, campo).trimmed() : QString();
    };
    const auto numero = [&](const QString &campo) {
        return tem && !m_tabela.nulo(linha, m_tabela.indiceCampo(campo))
                   ? textoNumero(m_tabela.real(linha, campo))
                   : QString();
    };
    EdtFuncao->setText(texto(A::FUNCAO));
    EdtSubFuncao->setText(texto(A::SUBFUNCAO));
    EdtPrograma->setText(texto(A::PROGRAMA));
    EdtProjAtiv->setText(texto(A::PROJATIV));
    EdtValor->setText(numero(A::VALOR));
    EdtMeta->setText(numero(A::META));
    EdtPercFinanceira->setText(numero(A::PERC_FINANCEIRA));
    EdtPercFisica->setText(numero(A::PERC_FISICA));
}

// Leaving a blank entity is accepted here, since ComboPERIChange asks for it later. A code that is
// not found opens the entity list. The m_bloqueando and isEnabled tests ignore focus changes
// caused by the window switching its own controls.
void TFrmPPAExecucao::EntidadeExit()
{
    if (m_bloqueando || !Entidade->isEnabled() || Entidade->text().trimmed().isEmpty())
        return;
    bool existe = false;
    try {
        existe = entidadeExiste(*DM, Entidade->text());
    } catch (...) {
        AppException(std::current_exception());
        return;
    }
    if (!existe)
        LocempresaClick();
}

void TFrmPPAExecucao::LocempresaClick()
{
    try {
        DialogoLocal<TFrmLocEmpresa> dlg(this);
        dlg->abrir();
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
            Entidade->setText(dlg->campo(QStringLiteral("EMPRESA")).toString());
        // exec runs a nested event loop in which this window may be destroyed, so after that no
        // member may be touched, not even to set the focus.
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    if (Entidade->isEnabled())
        Entidade->setFocus(Qt::OtherFocusReason);
}

// Loads the chosen period in this order: check the entity, read the file, drop the rows if a new
// computation was confirmed, filter, and compute when nothing is left. The entity must be a whole
// number, so "12a" is refused before the file is read.
void TFrmPPAExecucao::ComboPERIChange()
{
    if (Entidade->text().trimmed().isEmpty()) {
        notificador().mensagem(QStringLiteral("Escolha a Entidade!"), TipoMensagem::Aviso, QString());
        Entidade->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool ok = false;
    const qlonglong entidade = Entidade->text().trimmed().toLongLong(&ok);
    if (!ok) {
        notificador().mensagem(QStringLiteral("Entidade inválida: \"%1\".").arg(Entidade->text().trimmed()),
                               TipoMensagem::Aviso, ATENCAO);
        Entidade->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ComboPERI->currentIndex() < 0)
        return;
    // "04 - ABRIL" gives "04".
    const QString mes = ComboPERI->currentText().left(2);
    try {
        // The question is asked only when the box is ticked, and its default answer is No, because
        // the rows to be dropped may hold percentages typed by hand.
        const bool refazer = CkRefazer->isChecked() &&
                             notificador().pergunta(
                                 PPAExecucao::perguntaRefazer(entidade, ComboPERI->currentText()),
                                 TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, ATENCAO,
                                 {QStringLiteral("&Sim"), QStringLiteral("&Não")}, Botao::Nao) == Botao::Sim;
        PPAExecucao::todas(m_tabela);
        // The file is read again at each choice, so the rows shown come from what is stored and
        // not from an earlier state of memory.
        m_tabela = PPAExecucao::ler();
        if (refazer) {
            // Only this entity's rows of this period are computed again; the rest of the file stays.
            PPAExecucao::removerPeriodo(m_tabela, entidade, mes);
            PPAExecucao::gravar(m_tabela);
        }
        PPAExecucao::filtrar(m_tabela, entidade, mes);
        // Both the first use and a confirmed new computation arrive here, the latter because its
        // rows were just removed. A period whose rows were all deleted is also computed again when
        // it is next chosen. The filter is lifted so that the new rows join the whole table, then
        // set again to show only them.
        if (m_tabela.vazia()) {
            const QString ano = QString::number(exercicioAberto(*DM));
            PPAExecucao::todas(m_tabela);
            PPAExecucao::calcular(*DM, m_tabela, entidade, mes, ano);
            PPAExecucao::gravar(m_tabela);
            PPAExecucao::filtrar(m_tabela, entidade, mes);
        }
    } catch (...) {
        // After a failure the grid is emptied, so partly read or partly computed rows are not
        // offered for editing.
        m_tabela = PPAExecucao::tabelaVazia();
        AppException(std::current_exception());
    }
    recarregarGrade();
}

// The grid's confirmado signal also leads here, hence the test of m_editando. The controls are
// enabled before setFocus, as a disabled widget does not take the focus.
void TFrmPPAExecucao::BtnAlteraClick()
{
    if (m_editando)
        return;
    if (m_tabela.vazia()) {
        notificador().mensagem(QStringLiteral("Não existem registros para alterar!!!"),
                               TipoMensagem::Informacao, QStringLiteral("Informação"));
        return;
    }
    m_editando = true;
    habilitarDados(true);
    mostrarLinha();
    EdtPercFinanceira->setFocus(Qt::OtherFocusReason);
}

// With a comma present, points are thousands separators: "1.234,5" becomes "1234.5". Without one,
// a point is the decimal mark, so "1.234" is read as 1.234 and not as 1234. Two commas, as in
// "1,2,3", leave two points and the text is refused.
bool TFrmPPAExecucao::lerNumero(const QString &texto, double &valor)
{
    QString t = texto.trimmed();
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

// Checks the numbers, writes the row into the whole table, saves the file and returns to browsing
// on the same row. On a failed save the window stays in editing with the typed text still in the
// editors, so the user can try again.
void TFrmPPAExecucao::BtnConfirmaClick()
{
    if (!m_editando)
        return;
    const int linha = m_tabela.atual();
    if (linha < 0 || linha >= m_tabela.quantidade())
        return;
    const QList<QPair<QString, QLineEdit *>> numeros = {{A::VALOR, EdtValor},
                                                        {A::META, EdtMeta},
                                                        {A::PERC_FINANCEIRA, EdtPercFinanceira},
                                                        {A::PERC_FISICA, EdtPercFisica}};
    // The four numbers are all parsed before the first definir, so a bad fourth value does not
    // leave the first three in the row.
    QList<double> valores;
    for (const auto &[campo, e] : numeros) {
        double v = 0;
        if (!lerNumero(e->text(), v)) {
            // Nothing is written while a typed value is not a number.
            notificador().mensagem(QStringLiteral("\"%1\" não é um valor válido.").arg(e->text().trimmed()),
                                   TipoMensagem::Aviso, ATENCAO);
            e->setFocus(Qt::OtherFocusReason);
            return;
        }
        valores << v;
    }
    // The rows stay filtered: the row written is the one edited, even if its codes change.
    const int fisica = m_tabela.linhaFisicaDaVisao(linha);
    PPAExecucao::todas(m_tabela);
    // Lifting the filter changes the positions in the view, so the row is found again by its
    // physical number. A row shown at position 2 may be physical row 7, and the loop looks for the
    // position that now maps to 7.
    int alvo = -1;
    for (int i = 0; i < m_tabela.quantidade(); ++i)
        if (m_tabela.linhaFisicaDaVisao(i) == fisica)
            alvo = i;
    // Entity and period come from the row and not from the controls, because the entity's text can
    // be changed without a new read. They are taken before the write, as both the success and the
    // failure path need them to restore the filter.
    const qlonglong entidade = m_tabela.inteiro(alvo, A::EMPRESA);
    const QString mes = m_tabela.texto(alvo, A::COMPETENCIA).trimmed();
    try {
        m_tabela.definir(alvo, A::FUNCAO, EdtFuncao->text().trimmed());
        m_tabela.definir(alvo, A::SUBFUNCAO, EdtSubFuncao->text().trimmed());
        m_tabela.definir(alvo, A::PROGRAMA, EdtPrograma->text().trimmed());
        m_tabela.definir(alvo, A::PROJATIV, EdtProjAtiv->text().trimmed());
        for (int i = 0; i < numeros.size(); ++i)
            m_tabela.definir(alvo, numeros[i].first, valores[i]);
        PPAExecucao::gravar(m_tabela);
    } catch (...) {
        // The file was not replaced: the row keeps what the file has.
        m_tabela.cancelarAlteracoes();
        PPAExecucao::filtrar(m_tabela, entidade, mes);
        AppException(std::current_exception());
        return;
    }
    PPAExecucao::filtrar(m_tabela, entidade, mes);
    // The rows are shown in key order: a row whose codes changed may have moved, and stays current.
    int nova = std::min(linha, m_tabela.quantidade() - 1);
    // If the new codes move the row from position 0 to 3, the loop gives 3. The earlier position,
    // limited to the last row, serves only when the row is not found.
    for (int i = 0; i < m_tabela.quantidade(); ++i)
        if (m_tabela.linhaFisicaDaVisao(i) == fisica)
            nova = i;
    // FazBloqueio takes the current row from the table, so it has to be set before that call.
    m_tabela.irPara(nova);
    notificador().mensagem(QStringLiteral("Gravação efetuada com Sucesso!"), TipoMensagem::Informacao,
                           QString());
    FazBloqueio();
}

// Deletes the row from memory and then saves. The grid is reloaded whether the save worked or not,
// and goes back to the first row.
void TFrmPPAExecucao::BtnExcluirClick()
{
    if (m_editando)
        return;
    if (m_tabela.vazia()) {
        notificador().mensagem(QStringLiteral("Não existem registros para excluir!!!"),
                               TipoMensagem::Informacao, QStringLiteral("Informação"));
        return;
    }
    if (notificador().pergunta(QStringLiteral("Confirma Excluir registro indicado ?"),
                               TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, ATENCAO,
                               {QStringLiteral("&Sim"), QStringLiteral("&Não")}, Botao::Sim) != Botao::Sim)
        return;
    // The table is not empty here, so the upper limit is at least 0, and a current row of -1
    // becomes 0.
    const int linha = std::clamp(m_tabela.atual(), 0, m_tabela.quantidade() - 1);
    try {
        m_tabela.excluir(linha);
        PPAExecucao::gravar(m_tabela);
    } catch (...) {
        m_tabela.cancelarAlteracoes();
        AppException(std::current_exception());
    }
    recarregarGrade();
}

// Ends an edit, both after a successful save and on cancel. m_editando is cleared first, so the
// grid's signals fill the editors again.
void TFrmPPAExecucao::FazBloqueio()
{
    // Back to browsing with the entity and the period kept (the period is not read again).
    m_bloqueando = true;
    m_editando = false;
    // Switching the controls can move the focus and so run EntidadeExit, which might open the
    // entity list. m_bloqueando holds it off until the switch is done.
    habilitarDados(false);
    m_bloqueando = false;
    CkRefazer->setEnabled(false);
    // The grid starts again at the first row as its model is reset: the current row is taken before.
    const int atual = m_tabela.atual();
    m_modelo->recarregar();
    DBGrid1->irParaLinha(std::max(0, atual));
    mostrarLinha();
}

// On cancel nothing needs undoing in the table: the typed text lived only in the editors, and
// FazBloqueio fills them again from the current row.
void TFrmPPAExecucao::BtnFecharClick()
{
    if (!m_editando) {
        accept();
        return;
    }
    FazBloqueio();
}
