#include "UgReceita.h"

#include "CodigosAplic.h"
#include "CodigosContabilReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Decimal.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ReceitasAplic.h"
#include "RegistroGeradores.h"

#include <QHash>

namespace
{

const QString LAYOUT_UG_RECEITA = QStringLiteral("UG_Receita");

} // namespace

void UG_RECEITA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("UG_RECEITA.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(LAYOUT_UG_RECEITA);
    m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);

    const int mes = CodigosContabilReceita::primeiroDiaMes(c).month();
    // The month's entries through the index of their date.
    const FragmentoSQL noMes = CodigosAplic::mesDoExercicioEmDatas(QStringLiteral("A.DTLAN"), mes);
    m.SQL(
        QStringLiteral(
            "SELECT   C.EMPRESA,   C.COD_TCE AS UG_CODIGO,   Coalesce(RT.CODRE_ORIGEM , B.CODRE) AS "
            "ESPRC_CODIGO,   EXTRACT(MONTH FROM A.DTLAN) AS UGREC_MESREFERENCIA,   SUM(A.VAREC) AS "
            "UGREC_VALOR FROM   RECEIT A   INNER JOIN RECDIS B ON B.FICHA = A.FICHA   LEFT JOIN RECTAB RT ON "
            "RT.CODRE = B.CODRE   INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA WHERE   B.EXTRA = 'N'   "
            "AND C.TIPO IN (7,9)   AND EXTRACT(MONTH FROM A.DTLAN) = ?   AND EXTRACT(YEAR FROM A.DTLAN) = "
            "(SELECT CADCLI.MEXER FROM CADCLI) ") +
            noMes.texto + QStringLiteral("GROUP BY 1,2,3,4 "),
        false, QVariantList{mes} + noMes.parametros);

    TabelaMemoria &g = m.CdsGeral();
    const int fValor = t.campoObrigatorio(QStringLiteral("UGREC_Valor"));
    const QString S = QStringLiteral("S");
    // Two headings whose codes turn into the same court code would give the court two rows of one key:
    // their amounts go into the first row instead.
    QHash<QString, int> linhaDaChave;
    QList<Decimal> somas;
    while (!g.fim()) {
        const int linha = g.atual();
        const QString ug = m.Ret(S, g.texto(linha, QStringLiteral("UG_CODIGO")), 7);
        const QString codigo =
            m.Ret(S, ProcuraReceitaManual(c, g.texto(linha, QStringLiteral("ESPRC_CODIGO"))), 16);
        const QString mes = m.Ret(S, STRZERO(g.texto(linha, QStringLiteral("UGREC_MESREFERENCIA")), 2), 2);
        const Decimal valor = Decimal::deTexto(g.texto(linha, QStringLiteral("UGREC_VALOR")));
        const QString chave = ug + QLatin1Char('|') + codigo + QLatin1Char('|') + mes;
        const auto existente = linhaDaChave.constFind(chave);
        if (existente != linhaDaChave.constEnd()) {
            somas[*existente] += valor;
        } else {
            const int r = t.acrescentar();
            linhaDaChave.insert(chave, r);
            somas.append(valor);
            t.definir(r, QStringLiteral("UG_Codigo"), ug);
            t.definir(r, QStringLiteral("ESPRC_Codigo"), codigo);
            t.definir(r, QStringLiteral("UGREC_MesReferencia"), mes);
        }
        m.Incrementar();
    }
    for (int r = 0; r < t.quantidade(); ++r)
        t.definir(r, fValor, m.Ret(QStringLiteral("V"), somas[r].paraTexto(2), 2));
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresUgReceita(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(LAYOUT_UG_RECEITA, {campoTexto(QStringLiteral("UG_Codigo"), 7),
                                            campoTexto(QStringLiteral("ESPRC_Codigo"), 16),
                                            campoTexto(QStringLiteral("UGREC_MesReferencia"), 2),
                                            campoTexto(QStringLiteral("UGREC_Valor"), 17)});
    registro.registrarGerador(QStringLiteral("UG_RECEITA"), UG_RECEITA);
}
