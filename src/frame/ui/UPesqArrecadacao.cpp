#include "UPesqArrecadacao.h"

#include "GradeDados.h"

#include <QHeaderView>

namespace
{

ColunaGrade coluna(const QString &campo, const QString &titulo)
{
    ColunaGrade c;
    c.campo = campo;
    c.titulo = titulo;
    return c;
}

DialogoSelecao::Configuracao configuracao()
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

TFrmPesqArrecadacao::TFrmPesqArrecadacao(QWidget *parent) : DialogoSelecao(configuracao(), parent)
{
    definirColunas({coluna(QStringLiteral("NLANC"), QStringLiteral("N.Lanc")),
                    coluna(QStringLiteral("CONTA"), QStringLiteral("CONTA")),
                    coluna(QStringLiteral("VAREC"), QStringLiteral("VAREC")),
                    coluna(QStringLiteral("DTREC"), QStringLiteral("DTREC")),
                    coluna(QStringLiteral("HISTO"), QStringLiteral("HISTO"))});
    definirFormato(QStringLiteral("VAREC"), QStringLiteral("###,###,##0.00"));
    resize(760, 440);
}

void TFrmPesqArrecadacao::abrir()
{
    abrirConsulta(SQL);
}
