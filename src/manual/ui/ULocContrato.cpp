/*
 * Offers a pick list of contracts or of one contract's amendments, narrowed as the user types.
 * TipoPesqContrato selects the query and the searched fields, so it and CodPesqContrato must be
 * set before the dialog is first shown. Typing filters the rows already read and does not query
 * again.
 */
#include "ULocContrato.h"

#include "AppException.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

DialogoSelecao::Configuracao configuracaoLocContrato()
{
    DialogoSelecao::Configuracao c;
    c.nomeObjeto = QStringLiteral("FrmLocContrato");
    c.nomeTabela = QStringLiteral("CdsContratos");
    return c;
}

} // namespace

TFrmLocContrato::TFrmLocContrato(QWidget *parent) : DialogoSelecao(configuracaoLocContrato(), parent)
{
    setWindowTitle(QStringLiteral("TCE - MT"));
    auto *dica = new QLabel(QStringLiteral("Persquise por Código ou Objeto"), this);
    EdtFiltro = new QLineEdit(this);
    EdtFiltro->setObjectName(QStringLiteral("EdtFiltro"));
    areaSuperior()->addWidget(dica);
    areaSuperior()->addWidget(EdtFiltro);
    // Upper case as typed.
    connect(EdtFiltro, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            // setText moves the cursor to the end. Restoring it lets the user type inside the
            // text: after an x typed between A and B the cursor stays at 2.
            const int posicao = EdtFiltro->cursorPosition();
            // A text set by code raises textChanged but not textEdited, so this handler does not
            // call itself while the filter still follows.
            EdtFiltro->setText(t.toUpper());
            EdtFiltro->setCursorPosition(posicao);
        }
    });
    connect(EdtFiltro, &QLineEdit::textChanged, this, &TFrmLocContrato::EdtFiltroChange);
}

void TFrmLocContrato::showEvent(QShowEvent *event)
{
    DialogoSelecao::showEvent(event);
    // Read at the first showing only; hiding and showing the dialog again keeps the rows and the
    // filter.
    if (!m_lido) {
        m_lido = true;
        FormShow();
    }
}

void TFrmLocContrato::FormShow()
{
    try {
        // 1 lists all contracts, highest code first; any other value lists the amendments of
        // CodPesqContrato by term.
        if (TipoPesqContrato == 1)
            abrirConsulta(QStringLiteral("SELECT * FROM CONTRATOS ORDER BY CODIGO DESC"));
        else
            abrirConsulta(
                QStringLiteral("SELECT * FROM CONTRATOSADITAMENTO WHERE CONTRATO = ? ORDER BY termo"),
                {CodPesqContrato});
    } catch (...) {
        AppException(std::current_exception());
    }
}

void TFrmLocContrato::EdtFiltroChange(const QString &texto)
{
    // The old filter goes first, so a blank text simply leaves all rows visible.
    tabela().limparFiltro();
    if (!texto.trimmed().isEmpty()) {
        // Contracts keep their object in OBJETI (OBJETO where a base names it so).
        const QStringList campos =
            TipoPesqContrato == 1
                ? QStringList{QStringLiteral("CODIGO"), QStringLiteral("OBJETO"), QStringLiteral("OBJETI")}
                : QStringList{QStringLiteral("TERMO"), QStringLiteral("DESCRICAO")};
        // Text and field names are captured by copy, as the filter is kept after this method
        // returns.
        tabela().definirFiltro([texto, campos](const TabelaMemoria &t, int linha) {
            const auto &valores = t.linhaFisica(linha).valores;
            for (const QString &campo : campos) {
                // A negative index means the result has no such field. It is skipped, which allows
                // both spellings of the object column to be listed.
                const int i = t.indiceCampo(campo);
                if (i >= 0 && valores[size_t(i)].toString().contains(texto, Qt::CaseInsensitive))
                    return true;
            }
            return false;
        });
    }
    // Needed on both paths, so that the grid also follows a filter that was only removed.
    recarregar();
}
