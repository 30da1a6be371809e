/*
 * Offers a selection dialog for one fixed query on RECEIT, with the grid, the confirmation and the
 * current row coming from DialogoSelecao. The constructor only hands over the configuration and
 * declares the columns; the list gets its rows when the opener calls abrir().
 */
#include "UPesqArrecadacao.h"

#include "GradeDados.h"

#include <QHeaderView>

namespace
{

DialogoSelecao::Configuracao configuracaoPesqArrecadacao()
{
    DialogoSelecao::Configuracao c;
    c.nomeObjeto = QStringLiteral("FrmPesqArrecadacao");
    c.nomeTabela = QStringLiteral("CdsArrecadacao");
    c.titulo = QStringLiteral("Pesquisar Receitas Realizadas");
    c.enterConfirma = true;
    return c;
}

} // namespace

// Positive collections of the exercise in budget revenue accounts.
const QString TFrmPesqArrecadacao::SQL = QStringLiteral(
    "SELECT A.NLANC, A.CONTA, A.VAREC, A.DTLAN AS DTREC, A.HISTO FROM RECEIT A "
    "INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN DESCON C ON C.CONTA = A.CONTA "
    "WHERE A.VAREC > 0 AND B.EXTRA = 'N' AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) "
    "ORDER BY 3,4");

TFrmPesqArrecadacao::TFrmPesqArrecadacao(QWidget *parent)
    : DialogoSelecao(configuracaoPesqArrecadacao(), parent)
{
    // The names must match the column names the query returns: DTREC exists only as the alias of
    // A.DTLAN.
    definirColunas({{QStringLiteral("NLANC"), QStringLiteral("N.Lanc")},
                    {QStringLiteral("CONTA"), QStringLiteral("CONTA")},
                    {QStringLiteral("VAREC"), QStringLiteral("VAREC")},
                    {QStringLiteral("DTREC"), QStringLiteral("DTREC")},
                    {QStringLiteral("HISTO"), QStringLiteral("HISTO")}});
    definirFormato(QStringLiteral("VAREC"), QStringLiteral("###,###,##0.00"));
    resize(760, 440);
}

void TFrmPesqArrecadacao::abrir()
{
    // ORDER BY 3,4 in the query counts positions, now VAREC and DTREC, so a column inserted before
    // them changes the sort.
    abrirConsulta(SQL);
}
