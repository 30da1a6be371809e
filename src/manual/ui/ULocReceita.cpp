/*
 * Fills a pick list from the database and narrows it in memory as the user types. The caller first
 * opens the list with a statement of its own through abrir. Each later change of Edit1 reads the
 * analytic revenues instead and, when the text is not blank, lays a filter over the rows read.
 * Closing the window clears the two filter fields.
 */
#include "ULocReceita.h"

#include "AppException.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

DialogoSelecao::Configuracao configuracaoLocReceita()
{
    DialogoSelecao::Configuracao c;
    c.nomeObjeto = QStringLiteral("FrmLocReceita");
    c.nomeTabela = QStringLiteral("CdsLoc");
    c.titulo = QStringLiteral("Pesquisa Código da Receita");
    return c;
}

} // namespace

// SUBSTRING skips the leading 4 and takes the next ten characters: BALCO 41112020000 is matched
// against CODRENUMERO 1112020000.
const QString TFrmLocReceita::SQL_RECEITAS_ANALITICAS = QStringLiteral(
    "SELECT   A.* FROM   RECTAB A WHERE   A.CODRENUMERO IN (SELECT SUBSTRING(B.BALCO FROM 2 FOR 10) FROM "
    "CONPLA_TCE B WHERE B.BALCO LIKE '4%' AND B.TIPO = 'A') Order by a.codre ");

TFrmLocReceita::TFrmLocReceita(QWidget *parent) : DialogoSelecao(configuracaoLocReceita(), parent)
{
    setWindowTitle(QStringLiteral("TCE -MT"));
    auto *dica = new QLabel(QStringLiteral("Digite para Pesquisar"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    areaSuperior()->addWidget(dica);
    areaSuperior()->addWidget(Edit1);
    definirColunas({{QStringLiteral("CODRE"), QStringLiteral("Receita")},
                    {QStringLiteral("NOMRE"), QStringLiteral("Descrição")}});
    connect(Edit1, &QLineEdit::textChanged, this, &TFrmLocReceita::Edit1Change);
}

void TFrmLocReceita::abrir(const QString &sql)
{
    abrirConsulta(sql);
}

// A blank text ends here with the whole analytic list, not the caller's first one. A failed read
// is reported and no filter is set.
void TFrmLocReceita::Edit1Change(const QString &texto)
{
    const QString procurado = texto.trimmed();
    try {
        abrirConsulta(SQL_RECEITAS_ANALITICAS);
    } catch (...) {
        AppException(std::current_exception());
        return;
    }
    if (!procurado.isEmpty()) {
        tabela().definirFiltro([procurado](const TabelaMemoria &t, int linha) {
            const auto &valores = t.linhaFisica(linha).valores;
            for (const char *campo : {"CODRE", "NOMRE"}) {
                const int i = t.indiceCampo(QLatin1String(campo));
                // A field the table lacks gives a negative index and counts as no match.
                if (i >= 0 && valores[size_t(i)].toString().contains(procurado, Qt::CaseInsensitive))
                    return true;
            }
            return false;
        });
        recarregar();
    }
}

// QDialog's accept and reject both end in done, so the fields are reset whether the user confirms
// or cancels.
void TFrmLocReceita::done(int resultado)
{
    TipoFiltro = 0;
    VarFiltro.clear();
    DialogoSelecao::done(resultado);
}
