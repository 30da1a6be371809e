/*
 * Writes the revenue file from one grouped query and merges, in memory, result rows that end up
 * under the same output key. The generator hands the engine three callbacks: one builds the query,
 * one takes each result row, and one goes over the finished table. The last two share a map from
 * key to row number and a list of sums indexed by that number, so the amounts stay out of the
 * table until the final pass.
 */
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

using namespace TiposRet;

void UG_RECEITA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const int mes = CodigosContabilReceita::primeiroDiaMes(c).month();
    // Two headings whose codes turn into the same court code would give the court two rows of one key:
    // their amounts go into the first row instead, and every row's total is written at the end.
    QHash<QString, int> linhaDaChave;
    // Position r holds the total of output row r, so a row and its sum must be added together and
    // in the same order.
    QList<Decimal> somas;
    m.gerarArquivo(
        {QStringLiteral("UG_RECEITA.XML"), LAYOUT_UG_RECEITA},
        [&] {
            m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);
            // A heading with no RECTAB row, or with a null origin there, keeps the budget line's
            // own code. EMPRESA is part of the grouping, so two entities sharing one COD_TCE
            // arrive as separate rows and meet only through the key below.
            return FragmentoSQL{
                       QStringLiteral("SELECT C.EMPRESA, C.COD_TCE AS UG_CODIGO, "
                                      "COALESCE(RT.CODRE_ORIGEM, B.CODRE) AS ESPRC_CODIGO, "
                                      "EXTRACT(MONTH FROM A.DTLAN) AS UGREC_MESREFERENCIA, "
                                      "SUM(A.VAREC) AS UGREC_VALOR "
                                      "FROM RECEIT A "
                                      "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                                      "LEFT JOIN RECTAB RT ON RT.CODRE = B.CODRE "
                                      "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                                      "WHERE B.EXTRA = 'N' AND C.TIPO IN (7,9) "
                                      "AND EXTRACT(MONTH FROM A.DTLAN) = ? "
                                      "AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) "),
                       {mes}} +
                   // The month's entries through the index of their date.
                   CodigosAplic::mesDoExercicioEmDatas(QStringLiteral("A.DTLAN"), mes) +
                   QStringLiteral("GROUP BY 1,2,3,4 ");
        },
        [&](LinhaArquivo &l) {
            const QString ug = m.Ret(S, l.coluna(QStringLiteral("UG_CODIGO")), 7);
            const QString codigo =
                m.Ret(S, ProcuraReceitaManual(c, l.coluna(QStringLiteral("ESPRC_CODIGO"))), 16);
            const QString mesReferencia =
                m.Ret(S, STRZERO(l.coluna(QStringLiteral("UGREC_MESREFERENCIA")), 2), 2);
            const Decimal valor = Decimal::deTexto(l.coluna(QStringLiteral("UGREC_VALOR")));
            // The key joins the values as they are written, after conversion and fitting to width,
            // because codes that differ in the database can become equal only then.
            const QString chave = ug + QLatin1Char('|') + codigo + QLatin1Char('|') + mesReferencia;
            const auto existente = linhaDaChave.constFind(chave);
            if (existente != linhaDaChave.constEnd()) {
                // With 100.00 and then -30.00 under one key, the first makes row 0 and the second
                // only turns somas[0] into 70.00.
                somas[*existente] += valor;
                return;
            }
            linhaDaChave.insert(chave, l.acrescentar());
            somas.append(valor);
            l.definir(QStringLiteral("UG_Codigo"), ug);
            l.definir(QStringLiteral("ESPRC_Codigo"), codigo);
            l.definir(QStringLiteral("UGREC_MesReferencia"), mesReferencia);
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            // Sums are rounded to two decimals only here, once complete.
            for (int r = 0; r < t.quantidade(); ++r)
                t.definir(r, QStringLiteral("UGREC_Valor"), m.Ret(V, somas[r].paraTexto(2), 2));
        });
}

void registrarGeradoresUgReceita(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The first three widths match those given to Ret in the generator; change them together.
    dados.definirCampos(LAYOUT_UG_RECEITA, {campoTexto(QStringLiteral("UG_Codigo"), 7),
                                            campoTexto(QStringLiteral("ESPRC_Codigo"), 16),
                                            campoTexto(QStringLiteral("UGREC_MesReferencia"), 2),
                                            campoTexto(QStringLiteral("UGREC_Valor"), 17)});
    registro.registrarGerador(QStringLiteral("UG_RECEITA"), UG_RECEITA);
}
