#include "FormEdicao.h"

#include "AjusteTela.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "CursorMascara.h"
#include "Encerramento.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "NavegacaoTeclado.h"
#include "TransacaoGravacao.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTimer>

#include <QHash>

#include <algorithm>
#include <memory>

namespace
{

// The window in which the program itself moves the focus: a leave action runs there (its message, its
// lookup, the focus it sends back to its field or on to the next one), or the focus goes back to a refused
// field. The controls the focus leaves there meanwhile were not left by the user; their own actions would
// take the focus away again and fight over it. Only compared, never used.
const QWidget *g_janelaDoPrograma = nullptr;

// Runs an action when its widget loses the focus to another control.
class FiltroSaida : public QObject
{
  public:
    FiltroSaida(QWidget *campo, std::function<void()> acao) : QObject(campo), m_acao(std::move(acao)) {}

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::FocusOut || !m_acao || !objeto->isWidgetType())
            return false;
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // The window losing the focus (a message box, another program) is not leaving the field.
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason ||
            motivo == Qt::MenuBarFocusReason)
            return false;
        const QWidget *janela = static_cast<QWidget *>(objeto)->window();
        if (janela == g_janelaDoPrograma)
            return false;
        // The action may show a message or a lookup, whose event loop may close the window and take the
        // field along, and this filter, its child, with it: the action runs from a copy, and once the field
        // is gone nothing of it is touched and the focus-out is not delivered to it any further.
        const QPointer<FiltroSaida> vivo(this);
        const std::function<void()> acao = m_acao;
        {
            const QScopedValueRollback<const QWidget *> programa(g_janelaDoPrograma, janela);
            acao();
        }
        return !vivo;
    }

  private:
    std::function<void()> m_acao;
};

// The table again with other column definitions and, optionally, one more value per row; the rows keep
// their change-log state, the sort and the current row (a filter is dropped).
void reconstruir(TabelaMemoria &t, QList<DefCampo> defs, const std::function<QVariant(int)> &extra)
{
    std::vector<TabelaMemoria::Linha> linhas;
    linhas.reserve(size_t(t.quantidadeFisica()));
    for (int i = 0; i < t.quantidadeFisica(); ++i) {
        TabelaMemoria::Linha l = t.linhaFisica(i);
        if (extra) {
            const QVariant v = extra(i);
            l.valores.push_back(v);
            if (l.originais) {
                auto originais = std::make_shared<std::vector<QVariant>>(*l.originais);
                originais->push_back(v);
                l.originais = std::move(originais);
            }
        }
        linhas.push_back(std::move(l));
    }
    const QStringList ordem = t.camposOrdem();
    const bool descendente = t.ordemDescendente();
    const int atual = t.atual();
    t.definirCampos(std::move(defs));
    t.carregarLinhas(std::move(linhas));
    if (!ordem.isEmpty())
        t.ordenar(ordem, descendente);
    t.irPara(atual);
}

// What a bound field shows for a column of a row: text as stored, numbers and dates as the grid writes them
// (with the grid column's picture, when a grid shows the column with one).
QString textoDoCampo(const TabelaMemoria &t, int linha, int campo, const QString &formato)
{
    const DefCampo &def = t.campos()[campo];
    return def.ehTexto() ? t.texto(linha, campo)
                         : ModeloTabela::textoExibido(def, t.valor(linha, campo), formato);
}

// The caption of a field: the text of the label that names it (its buddy), without the mnemonic and a
// final colon; the field's column when no label names it.
QString legendaDoCampo(const QWidget *campo, const QString &coluna)
{
    const QWidget *janela = campo ? campo->window() : nullptr;
    if (janela) {
        const auto rotulos = janela->findChildren<QLabel *>();
        for (const QLabel *r : rotulos) {
            if (r->buddy() != campo || r->text().trimmed().isEmpty())
                continue;
            QString texto = r->text().trimmed();
            texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            if (texto.endsWith(QLatin1Char(':')))
                texto.chop(1);
            return texto.trimmed();
        }
    }
    return coluna;
}

} // namespace

QString mensagemValorInvalido(const QWidget *campo, const DefCampo &def, const QString &valor)
{
    return mensagemValorInvalido(legendaDoCampo(campo, def.nome), def, valor);
}

FormEdicao::FormEdicao(QWidget *formulario) : QObject(formulario), m_formulario(formulario)
{
    NavegacaoTeclado::instalar(formulario);
    if (formulario)
        formulario->installEventFilter(this);
}

// ---- chains ---------------------------------------------------------------------------------------------

void FormEdicao::adicionarCadeia(CadeiaDados *cadeia)
{
    if (cadeia && !m_cadeias.contains(cadeia))
        m_cadeias.append(cadeia);
}

bool FormEdicao::temAlteracoes() const
{
    for (const CadeiaDados *c : m_cadeias)
        if (c->tabela().alteracoesPendentes() > 0)
            return true;
    return false;
}

// ---- grids ----------------------------------------------------------------------------------------------

void FormEdicao::acompanharGrade(GradeDados *grade)
{
    if (!grade)
        return;
    m_grades.append(grade);
    connect(grade, &GradeDados::atualMudou, this, [this] { mostrarRegistro(); });
}

void FormEdicao::repintarLinha(const CadeiaDados *cadeia, int linha)
{
    for (const auto &g : m_grades) {
        ModeloTabela *m = g ? g->modelo() : nullptr;
        if (m && m->tabela() == &cadeia->tabela() && m->columnCount() > 0)
            emit m->dataChanged(m->index(linha, 0), m->index(linha, m->columnCount() - 1));
    }
}

bool FormEdicao::editandoCelula(const QAbstractItemView *grade)
{
    if (!grade)
        return false;
    // The open cell editors of a view are the children of its viewport; a closed one is hidden until it
    // is deleted.
    const auto filhos = grade->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(filhos.cbegin(), filhos.cend(), [](const QWidget *w) { return !w->isHidden(); });
}

bool FormEdicao::encerrarEdicaoGrades()
{
    bool encerradas = true;
    for (const auto &g : m_grades)
        if (g && !g->encerrarEdicao(true))
            encerradas = false;
    return encerradas;
}

void FormEdicao::atualizarGrades()
{
    for (const auto &g : m_grades) {
        if (!g || !g->modelo())
            continue;
        TabelaMemoria *t = g->modelo()->tabela();
        const int linha = t ? t->atual() : 0;
        g->modelo()->recarregar();
        if (t && t->quantidade() > 0)
            g->irParaLinha(std::clamp(linha, 0, t->quantidade() - 1));
    }
    mostrarRegistro();
}

// ---- bound fields ---------------------------------------------------------------------------------------

FormEdicao::Ligacao FormEdicao::novaLigacao(QWidget *widget, CadeiaDados *cadeia, const QString &campo)
{
    definirCampoDeDados(widget, campo);
    Ligacao l;
    l.widget = widget;
    l.cadeia = cadeia;
    l.campo = campo;
    return l;
}

void FormEdicao::ligar(QLineEdit *edit, CadeiaDados *cadeia, const QString &campo, bool somenteLeitura)
{
    Ligacao l = novaLigacao(edit, cadeia, campo);
    if (somenteLeitura) {
        definirTag(edit, 99);
        edit->setReadOnly(true);
    }
    if (!edit->inputMask().isEmpty()) {
        edit->clear();
        l.vazio = edit->text();
    }
    CursorMascara::instalar(edit);
    ajustarLargura(l);
    m_ligacoes.append(l);
}

void FormEdicao::ajustarLargura(const Ligacao &l)
{
    auto *edit = qobject_cast<QLineEdit *>(l.widget.data());
    if (!edit)
        return;
    // A field given a width by its screen keeps it; the others are as wide as what their column shows.
    const bool temLargura = edit->minimumWidth() > 0;
    if (!edit->inputMask().isEmpty()) {
        if (!temLargura)
            AjusteTela::larguraCampo(edit, int(edit->displayText().size()));
        return;
    }
    const TabelaMemoria &t = l.cadeia->tabela();
    const int i = t.indiceCampo(l.campo);
    if (i < 0)
        return;
    const DefCampo &def = t.campos()[i];
    if (def.ehTexto() && def.largura > 0)
        edit->setMaxLength(def.largura);
    if (!temLargura && def.tipo != TipoCampo::Memo)
        AjusteTela::larguraCampo(edit, ModeloTabela::larguraDeclarada(def, formatoDe(l)));
}

void FormEdicao::ajustarLarguras()
{
    for (const Ligacao &l : std::as_const(m_ligacoes))
        ajustarLargura(l);
}

void FormEdicao::ligar(QComboBox *combo, CadeiaDados *cadeia, const QString &campo)
{
    m_ligacoes.append(novaLigacao(combo, cadeia, campo));
}

void FormEdicao::ligar(QPlainTextEdit *memo, CadeiaDados *cadeia, const QString &campo, bool somenteLeitura)
{
    Ligacao l = novaLigacao(memo, cadeia, campo);
    memo->setTabChangesFocus(true);
    if (somenteLeitura) {
        definirTag(memo, 99);
        memo->setReadOnly(true);
    }
    m_ligacoes.append(l);
}

QString FormEdicao::valorDoWidget(const Ligacao &l) const
{
    if (auto *e = qobject_cast<QLineEdit *>(l.widget.data())) {
        const QString t = e->text();
        return !e->inputMask().isEmpty() && t == l.vazio ? QString() : t;
    }
    if (auto *c = qobject_cast<QComboBox *>(l.widget.data())) {
        if (c->currentIndex() < 0)
            return QString();
        // An item that carries a value stores it ("1" for "1 - Sim em %"); otherwise its text is the value.
        const QVariant dado = c->currentData();
        return dado.isValid() ? dado.toString() : c->currentText();
    }
    if (auto *m = qobject_cast<QPlainTextEdit *>(l.widget.data()))
        return m->toPlainText(); // a line broken inside a paragraph comes back as a line break too
    return QString();
}

void FormEdicao::mostrarNoWidget(Ligacao &l, const QString &valor)
{
    if (auto *e = qobject_cast<QLineEdit *>(l.widget.data())) {
        if (valor.isEmpty())
            e->clear();
        else
            e->setText(valor);
        e->setCursorPosition(0);
    } else if (auto *c = qobject_cast<QComboBox *>(l.widget.data())) {
        retirarValorForaDaLista(c);
        int indice = valor.isEmpty() ? -1 : c->findData(valor);
        if (indice < 0 && !valor.isEmpty())
            indice = c->findText(valor, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (indice < 0 && !valor.isEmpty())
            mostrarValorForaDaLista(c, valor);
        else
            c->setCurrentIndex(indice);
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(l.widget.data())) {
        // A text written elsewhere may end its lines with CR LF: one break, not an empty line more.
        QString texto = valor;
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        m->setPlainText(texto);
    }
    l.mostrado = valorDoWidget(l);
}

void FormEdicao::retirarValorForaDaLista(QComboBox *combo)
{
    // The item shown for an earlier row's value goes with that row.
    for (int i = combo->count() - 1; i >= 0; --i)
        if (combo->itemData(i, PAPEL_VALOR_FORA_DA_LISTA).toBool())
            combo->removeItem(i);
}

void FormEdicao::mostrarValorForaDaLista(QComboBox *combo, const QString &valor)
{
    // A value none of the items stands for (written by another program, or before the list had its
    // present items) is shown as it is stored, in an item of its own at the end of the list: the user sees
    // what the row holds, and a save that leaves the field alone keeps it.
    retirarValorForaDaLista(combo);
    combo->addItem(valor, valor);
    const int indice = combo->count() - 1;
    combo->setItemData(indice, true, PAPEL_VALOR_FORA_DA_LISTA);
    combo->setCurrentIndex(indice);
}

bool FormEdicao::valorForaDaListaEscolhido(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 && combo->currentData(PAPEL_VALOR_FORA_DA_LISTA).toBool();
}

QString FormEdicao::formatoDe(const Ligacao &l) const
{
    for (const auto &g : m_grades) {
        const ModeloTabela *m = g ? g->modelo() : nullptr;
        if (!m || m->tabela() != &l.cadeia->tabela())
            continue;
        const int coluna = m->colunaDoCampo(l.campo);
        if (coluna >= 0)
            return m->formatoDaColuna(coluna);
    }
    return QString();
}

void FormEdicao::mostrarRegistro()
{
    for (Ligacao &l : m_ligacoes) {
        if (!l.widget)
            continue;
        const TabelaMemoria &t = l.cadeia->tabela();
        const int linha = t.atual();
        const int campo = t.indiceCampo(l.campo);
        const bool temValor = campo >= 0 && linha >= 0 && linha < t.quantidade();
        mostrarNoWidget(l, temValor ? textoDoCampo(t, linha, campo, formatoDe(l)) : QString());
    }
}

bool FormEdicao::definirCampo(CadeiaDados *cadeia, const QString &campo, const QVariant &valor)
{
    TabelaMemoria &t = cadeia->tabela();
    const int linha = t.atual();
    if (linha < 0 || linha >= t.quantidade())
        return false;
    t.definir(linha, campo, valor);
    repintarLinha(cadeia, linha);
    // Only the fields of that column show the new value: what was typed in the others stays.
    const int indice = t.indiceCampo(campo);
    for (Ligacao &l : m_ligacoes) {
        if (l.widget && l.cadeia == cadeia && t.indiceCampo(l.campo) == indice)
            mostrarNoWidget(l, textoDoCampo(t, linha, indice, formatoDe(l)));
    }
    return true;
}

const FormEdicao::Ligacao *FormEdicao::ligacaoDe(const CadeiaDados *cadeia, const QString &campo) const
{
    for (const Ligacao &l : m_ligacoes)
        if (l.widget && l.cadeia == cadeia && l.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

QString FormEdicao::legenda(const CadeiaDados *cadeia, const QString &campo) const
{
    const Ligacao *l = ligacaoDe(cadeia, campo);
    if (l && m_formulario) {
        const auto rotulos = m_formulario->findChildren<QLabel *>();
        for (const QLabel *r : rotulos) {
            if (r->buddy() != l->widget)
                continue;
            QString texto = r->text();
            texto.remove(QLatin1Char('&'));
            texto = texto.trimmed();
            while (texto.endsWith(QLatin1Char(':')))
                texto.chop(1);
            if (!texto.trimmed().isEmpty())
                return texto.trimmed();
        }
    }
    return campo;
}

void FormEdicao::recusar(const Ligacao *l, const QString &mensagem) const
{
    if (l && l->widget && l->widget->isEnabled() && l->widget->isVisible())
        l->widget->setFocus(Qt::OtherFocusReason);
    throw ErroAplicacao(mensagem);
}

void FormEdicao::manterValor(QWidget *widget)
{
    for (Ligacao &l : m_ligacoes)
        if (l.widget == widget)
            l.mostrado = valorDoWidget(l);
}

void FormEdicao::gravarCampos()
{
    encerrarEdicaoGrades();
    QList<CadeiaDados *> alteradas;
    for (Ligacao &l : m_ligacoes) {
        if (!l.widget || tagDe(l.widget) == 99)
            continue;
        const QString valor = valorDoWidget(l);
        if (valor == l.mostrado)
            continue; // left as shown: a null stays null and a value the list lacks stays as it was
        TabelaMemoria &t = l.cadeia->tabela();
        const int linha = t.atual();
        const int campo = t.indiceCampo(l.campo);
        if (campo < 0 || linha < 0 || linha >= t.quantidade())
            continue;
        const DefCampo &def = t.campos()[campo];
        // A text typed longer than its column would be cut on the way in: refused instead. (An item of a
        // list is the list's own, and is taken as the column holds it.)
        const bool digitado =
            qobject_cast<QLineEdit *>(l.widget.data()) || qobject_cast<QPlainTextEdit *>(l.widget.data());
        if (digitado && def.tipo != TipoCampo::Memo && def.ehTexto() && def.largura > 0 &&
            valor.size() > def.largura) {
            AlteracaoRecusada r;
            r.motivo = AlteracaoRecusada::Motivo::TextoLongo;
            r.campo = l.campo;
            r.limite = def.largura;
            r.informado = int(valor.size());
            recusar(&l, r.mensagem(legenda(l.cadeia, l.campo)));
        }
        // A text emptied by the user is stored as empty text; a number or date emptied, as null; a number
        // is read as the field shows it ("1.500,50").
        try {
            if (def.ehTexto())
                t.definir(linha, campo, valor.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(valor));
            else
                t.definir(linha, campo,
                          valor.trimmed().isEmpty() ? QVariant() : ModeloTabela::valorDigitado(def, valor));
        } catch (const ErroAplicacao &) {
            // Told by the caption the user sees beside the field, not by the column's name.
            recusar(&l, mensagemValorInvalido(l.widget, def, valor));
        }
        l.mostrado = valor;
        if (!alteradas.contains(l.cadeia))
            alteradas.append(l.cadeia);
    }
    for (CadeiaDados *c : std::as_const(alteradas))
        repintarLinha(c, c->tabela().atual());
}

// ---- states ---------------------------------------------------------------------------------------------

void FormEdicao::consultar()
{
    Desabilita(m_formulario);
    m_estado = Estado::Consulta;
    aplicarLegendaFechar();
    mostrarRegistro();
    emit estadoMudou(m_estado);
}

void FormEdicao::editar()
{
    Abilita(m_formulario);
    m_estado = Estado::Edicao;
    aplicarLegendaFechar();
    emit estadoMudou(m_estado);
}

void FormEdicao::definirBotaoFechar(QPushButton *botao, const QString &legendaConsulta,
                                    const QString &legendaEdicao)
{
    m_botaoFechar = botao;
    m_legendaFecharConsulta = legendaConsulta;
    m_legendaFecharEdicao = legendaEdicao;
    aplicarLegendaFechar();
}

void FormEdicao::aplicarLegendaFechar()
{
    if (!m_botaoFechar)
        return;
    m_botaoFechar->setEnabled(true);
    m_botaoFechar->setText(m_estado == Estado::Edicao ? m_legendaFecharEdicao : m_legendaFecharConsulta);
}

// ---- saving ---------------------------------------------------------------------------------------------

FormEdicao::Gravacao FormEdicao::salvar(const QString &mensagemErro, TipoMensagem tipo, const QString &titulo)
{
    // A grid cell left with a date or number its column refuses: nothing is saved, the cell stays open and
    // the grid tells why.
    if (!encerrarEdicaoGrades())
        return Gravacao::Falhou;
    gravarCampos();
    Erros = 0;
    // Posting finds a column the chain's dataset requires left empty (in the row being edited too, changed
    // or not): its field gets the focus and the dataset's error goes up ("O Campo 'X' deve ser
    // preenchido!!" once the program's handler tells it), before anything is written, whatever the
    // database's column allows.
    for (CadeiaDados *c : std::as_const(m_cadeias)) {
        if (const auto branco = c->requisitoEmBranco(m_estado == Estado::Edicao)) {
            const Ligacao *l = ligacaoDe(c, *branco);
            if (l && l->widget && l->widget->isEnabled() && l->widget->isVisible())
                l->widget->setFocus(Qt::OtherFocusReason);
            throw ErroConjuntoDados(erroValorObrigatorio(*branco));
        }
    }
    if (!DM)
        return Gravacao::Falhou;
    // What the columns cannot hold is told before anything is sent: the driver would cut an integer to its
    // storage and the server round extra decimals, and the save would look successful.
    for (CadeiaDados *c : std::as_const(m_cadeias)) {
        if (const auto recusada = c->verificarAlteracoes()) {
            const Ligacao *l = recusada->campo.isEmpty() ? nullptr : ligacaoDe(c, recusada->campo);
            recusar(l,
                    recusada->mensagem(recusada->campo.isEmpty() ? QString() : legenda(c, recusada->campo)));
        }
    }

    // Rolled back whenever the save does not reach its commit, an exception included.
    TransacaoGravacao transacao(*DM);
    auto falhou = [&](int erros) {
        transacao.desfazer();
        Erros = std::max(1, erros);
        if (!mensagemErro.isEmpty())
            notificador().mensagem(mensagemErro, tipo, titulo);
        return Gravacao::Falhou;
    };

    if (!transacao.ativa())
        return falhou(1);
    QList<CadeiaDados *> releitura;
    QList<CadeiaDados::LinhaMarcada> marcas;
    bool havia = false;
    int erros = 0;
    for (CadeiaDados *c : std::as_const(m_cadeias)) {
        const TabelaMemoria &t = c->tabela();
        if (t.alteracoesPendentes() == 0)
            continue;
        havia = true;
        bool inseriu = false;
        for (int i = 0; i < t.quantidadeFisica() && !inseriu; ++i)
            inseriu = t.linhaFisica(i).estado == EstadoLinha::Inserida;
        if (inseriu && c->descricao().codigoZeroNoNovo && c->aberta()) {
            releitura.append(c);
            marcas.append(c->marcarLinhaAtual());
        }
        erros += c->aplicarAlteracoes();
    }
    if (erros > 0)
        return falhou(erros);
    if (!transacao.confirmar())
        return falhou(1);

    for (CadeiaDados *c : std::as_const(m_cadeias))
        c->tabela().mesclarAlteracoes();
    // The database gave the new rows their keys: read them back so that a later change finds them. The
    // save is already committed, so a failure here only leaves the keys unseen until the next read.
    for (int i = 0; i < releitura.size(); ++i) {
        CadeiaDados *c = releitura[i];
        const int linha = c->tabela().atual();
        try {
            c->abrir();
            // The row saved stays the current one, wherever the table's order puts it.
            if (!c->voltarALinha(marcas[i]))
                c->tabela().irPara(std::min(linha, std::max(0, c->tabela().quantidade() - 1)));
            emit cadeiaReaberta(c);
        } catch (const std::exception &) {
        }
    }
    atualizarGrades();
    return havia ? Gravacao::Gravado : Gravacao::SemAlteracoes;
}

void FormEdicao::cancelar()
{
    for (const auto &g : m_grades)
        if (g)
            g->encerrarEdicao(false);
    for (CadeiaDados *c : std::as_const(m_cadeias))
        c->tabela().cancelarAlteracoes();
    if (DM && DM->emTransacao())
        DM->desfazerTransacao();
    atualizarGrades();
}

bool FormEdicao::confirmarDescarte()
{
    if (m_estado != Estado::Edicao)
        return true;
    bool nova = false;
    for (const CadeiaDados *c : std::as_const(m_cadeias)) {
        const TabelaMemoria &t = c->tabela();
        const int linha = t.atual();
        if (linha >= 0 && linha < t.quantidade() &&
            t.linhaFisica(t.linhaFisicaDaVisao(linha)).estado == EstadoLinha::Inserida)
            nova = true;
    }
    const QString texto = nova ? QStringLiteral("Descartar o registro que está sendo incluído?")
                               : QStringLiteral("Descartar as alterações do registro?");
    return notificador().pergunta(texto, TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao},
                                  QStringLiteral("Atenção"), {}, Botao::Nao) == Botao::Sim;
}

bool FormEdicao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_formulario || m_estado != Estado::Edicao)
        return false;
    // The question runs its own event loop, in which the form may go (its work area taken along by the end
    // of the session): then the key or the close ends there, and reaches the form no further.
    const QPointer<FormEdicao> vivo(this);
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() != Qt::Key_Escape || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Escape is the close button, which reads "Cancelar" while a row is edited.
        if (confirmarDescarte() && vivo && m_estado == Estado::Edicao && m_botaoFechar &&
            m_botaoFechar->isEnabled())
            m_botaoFechar->click();
        return true;
    }
    // Once the program was asked to end (a termination signal, a fatal database error) it ends whatever the
    // answer: closing the window discards the edit without a question that would hold the end.
    if (evento->type() == QEvent::Close && !encerramentoSolicitado()) {
        const bool descartar = confirmarDescarte();
        if (!vivo)
            return true;
        if (!descartar) {
            evento->ignore();
            return true;
        }
    }
    return false;
}

// ---- helpers --------------------------------------------------------------------------------------------

void FormEdicao::aoSairDoCampo(QWidget *campo, std::function<void()> acao)
{
    if (campo)
        campo->installEventFilter(new FiltroSaida(campo, std::move(acao)));
}

void FormEdicao::voltarAoCampo(QWidget *campo)
{
    if (!campo)
        return;
    // Queued: the focus change that left the field is still going on, and the message that refused it may
    // have left the window inactive for a while. When the window is active again by then, the control the
    // user went to loses the focus now: that is not the user leaving it, and a check of its own (its code
    // looked up, a message) would send the focus away again and start a fight over it.
    QTimer::singleShot(0, campo, [campo] {
        if (!campo->isEnabled())
            return;
        const QScopedValueRollback<const QWidget *> programa(g_janelaDoPrograma, campo->window());
        campo->setFocus(Qt::OtherFocusReason);
    });
}

void FormEdicao::definirSomenteLeitura(TabelaMemoria &tabela, const QStringList &campos, bool somenteLeitura)
{
    QList<DefCampo> defs = tabela.campos();
    for (DefCampo &d : defs)
        if (campos.contains(d.nome, Qt::CaseInsensitive))
            d.somenteLeitura = somenteLeitura;
    reconstruir(tabela, std::move(defs), {});
}

void FormEdicao::acrescentarConsulta(TabelaMemoria &tabela, const DefCampo &campo, const QStringList &chaves,
                                     const TabelaMemoria &fonte, const QStringList &chavesFonte,
                                     const QString &campoFonte)
{
    QList<int> colunas, colunasFonte;
    for (const QString &c : chaves)
        colunas.append(tabela.campoObrigatorio(c));
    for (const QString &c : chavesFonte)
        colunasFonte.append(fonte.campoObrigatorio(c));
    const int origem = fonte.campoObrigatorio(campoFonte);

    // One pass over the source: the first row of each key.
    QHash<QString, QVariant> indice;
    auto chaveDe = [](const QList<QVariant> &valores) {
        QStringList partes;
        for (const QVariant &v : valores)
            partes.append(v.isNull() ? QStringLiteral("\x01") : v.toString());
        return partes.join(QChar(0x1F));
    };
    for (int i = 0; i < fonte.quantidadeFisica(); ++i) {
        const auto &l = fonte.linhaFisica(i);
        if (l.estado == EstadoLinha::Excluida)
            continue;
        QList<QVariant> k;
        for (int c : std::as_const(colunasFonte))
            k.append(l.valores[size_t(c)]);
        const QString chave = chaveDe(k);
        if (!indice.contains(chave))
            indice.insert(chave, l.valores[size_t(origem)]);
    }

    QList<DefCampo> defs = tabela.campos();
    DefCampo novo = campo;
    novo.somenteLeitura = true;
    defs.append(novo);
    reconstruir(tabela, std::move(defs), [&](int fisica) {
        const auto &l = tabela.linhaFisica(fisica);
        QList<QVariant> k;
        for (int c : std::as_const(colunas))
            k.append(l.valores[size_t(c)]);
        const QVariant v = indice.value(chaveDe(k));
        return v.isNull() ? QVariant() : TabelaMemoria::converter(novo, v);
    });
}
