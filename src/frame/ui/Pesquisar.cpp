/*
 * Searches the rows of an in-memory table by the column focused in the grid. The first showEvent
 * that finds a query loads the table, moving in the grid changes m_coluna through
 * definirColunaPesquisa, and a change in EdtFiltro goes through aoMudarFiltro to aplicarFiltro,
 * which replaces the table's filter and reloads the grid. tipoPesquisa picks equality for integer
 * fields and a "contains" test for the others. VarPesqSQL and VarPesqParametros must be set before
 * the dialog is shown.
 */
#include "Pesquisar.h"

#include "AppException.h"
#include "GradeDados.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

DialogoSelecao::Configuracao configuracaoPesquisar()
{
    DialogoSelecao::Configuracao c;
    c.nomeObjeto = QStringLiteral("FrmPesquisar");
    c.nomeTabela = QStringLiteral("CdsPesquisa");
    c.titulo = QStringLiteral("Pesquisar ");
    c.selecaoPorLinha = false;
    return c;
}

} // namespace

TFrmPesquisar::TFrmPesquisar(QWidget *parent) : DialogoSelecao(configuracaoPesquisar(), parent)
{
    LabCampo = new QLabel(this);
    LabCampo->setObjectName(QStringLiteral("LabCampo"));
    LabDica = new QLabel(QStringLiteral("Digite abaixo para Filtrar... (Para pesquisar outras colunas basta "
                                        "clicar na coluna desejada e digitar)"),
                         this);
    LabDica->setObjectName(QStringLiteral("LabDica"));
    LabDica->setWordWrap(true);
    EdtFiltro = new QLineEdit(this);
    EdtFiltro->setObjectName(QStringLiteral("EdtFiltro"));
    areaInferior()->addWidget(LabCampo);
    areaInferior()->addWidget(LabDica);
    areaInferior()->addWidget(EdtFiltro);

    connect(EdtFiltro, &QLineEdit::textChanged, this, &TFrmPesquisar::aoMudarFiltro);
    // Enter after the filter takes the row it leaves current, as Enter in the grid does.
    connect(EdtFiltro, &QLineEdit::returnPressed, this, [this] {
        if (temLinhaAtual())
            confirmar();
    });
    connect(grade(), &GradeDados::atualMudou, this, [this](int, int coluna) {
        // A negative column means no cell is current; the last search column is kept.
        if (coluna >= 0)
            definirColunaPesquisa(coluna);
    });
    definirColunaPesquisa(0);
}

QString TFrmPesquisar::tipoPesquisa() const
{
    const QString campo = modelo()->campoDaColuna(m_coluna);
    const int i = tabela().indiceCampo(campo);
    if (i >= 0 && tabela().campos()[i].tipo == TipoCampo::Inteiro)
        return QStringLiteral("I");
    return QStringLiteral("S");
}

void TFrmPesquisar::definirColunaPesquisa(int coluna)
{
    m_coluna = coluna;
    LabCampo->setText(QStringLiteral("Pesquisando por ") + modelo()->campoDaColuna(coluna));
}

void TFrmPesquisar::showEvent(QShowEvent *event)
{
    DialogoSelecao::showEvent(event);
    if (m_consultaFeita || VarPesqSQL.isEmpty())
        return;
    // Set before the query runs, so a query that fails is not tried again when the dialog is shown
    // once more.
    m_consultaFeita = true;
    try {
        abrirConsulta(VarPesqSQL, VarPesqParametros);
    } catch (...) {
        // The grid stays empty; the program's handler tells the user what the database said.
        AppException(std::current_exception());
    }
    // Keeps the search column within the columns the query brought and refreshes LabCampo: column
    // 5 of a 3-column result becomes 2, and with no columns it is 0.
    definirColunaPesquisa(qMin(m_coluna, qMax(0, modelo()->columnCount() - 1)));
}

void TFrmPesquisar::aoMudarFiltro(const QString &texto)
{
    const QString maiusculo = texto.toUpper();
    if (maiusculo != texto) {
        // Typed text is shown in capitals; setting it comes back here with the final text.
        const int cursor = EdtFiltro->cursorPosition();
        EdtFiltro->setText(maiusculo);
        // setText leaves the cursor at the end; putting it back lets the user go on typing in the
        // middle of the text.
        EdtFiltro->setCursorPosition(cursor);
        return;
    }
    aplicarFiltro(texto);
}

void TFrmPesquisar::aplicarFiltro(const QString &texto)
{
    TabelaMemoria &t = CdsPesquisa();
    t.limparFiltro();
    const int campo = t.indiceCampo(modelo()->campoDaColuna(m_coluna));
    // With no text, or a column that maps to no field, the filter just cleared stays cleared.
    if (texto.isEmpty() || campo < 0) {
        recarregar();
        return;
    }
    if (tipoPesquisa() == QLatin1String("I")) {
        bool ok = false;
        const qlonglong numero = texto.trimmed().toLongLong(&ok);
        if (!ok) {
            // Text such as "12A", or a number too large for 64 bits, matches no row.
            t.definirFiltro([](const TabelaMemoria &, int) { return false; });
        } else {
            t.definirFiltro([campo, numero](const TabelaMemoria &tab, int fisica) {
                const QVariant &v = tab.linhaFisica(fisica).valores[size_t(campo)];
                // A null converts to 0, so without the null test a search for 0 would also bring
                // the empty fields.
                return !v.isNull() && v.toLongLong() == numero;
            });
        }
    } else {
        // The column's format is captured so that the search runs on the text textoExibido gives,
        // not on the raw value.
        const QString formato = modelo()->formatoDaColuna(m_coluna);
        t.definirFiltro([campo, texto, formato](const TabelaMemoria &tab, int fisica) {
            const QVariant &v = tab.linhaFisica(fisica).valores[size_t(campo)];
            return ModeloTabela::textoExibido(tab.campos()[campo], v, formato)
                .contains(texto, Qt::CaseInsensitive);
        });
    }
    recarregar();
}
