/*
 * Produces three budget execution files: liquidated expenditure by managing unit, the monthly
 * disbursement schedule and the expected financial transfers. Each generator hands the engine a
 * query builder and a row callback, and the transfers add a closing check. A row becomes one
 * record in the first file, twelve in the schedule, and one or none in the transfers. The layouts
 * declared at the end must be in place before a generator runs, and the first file also relies on
 * their field order because it appends by position.
 */
#include "ExecucaoOrcamentaria.h"

#include "CodigosOrcamento.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

using namespace TiposRet;

namespace
{

} // namespace

void UG_DESPESA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Source columns with their widths, in the order of the first seven layout fields, which is
    // also the order of the dotted summary code. The widths add up to 18 and the six dots bring
    // the summary to 24, the width of its field.
    static const QList<std::pair<const char *, int>> codigos{
        {"UG_CODIGO", 7},    {"FN_CODIGO", 2},   {"SFN_CODIGO", 3}, {"CTEC_CODIGO", 1},
        {"NDESP_CODIGO", 1}, {"MDAP_CODIGO", 2}, {"ELDE_CODIGO", 2}};
    // The query has no condition for the chosen entity. Amounts are summed per entity, codes and
    // month, so liquidations on different fichas with the same codes end in one record.
    // Extra-budgetary fichas are left out by EXTRA = 'N'.
    m.gerarArquivo(
        {QStringLiteral("UG_DESPESA.XML"), QStringLiteral("UG_Despesa")},
        [&] {
            // The budgetary liquidations of the month of every entity of type 7 or 9 of the municipality.
            return FragmentoSQL{
                QStringLiteral(
                    "SELECT C.EMPRESA, C.COD_TCE AS UG_CODIGO, B.FUNCAO AS FN_CODIGO, "
                    "B.SUBFUNCAO AS SFN_CODIGO, A.CATEGORIA AS CTEC_CODIGO, A.GRUPO AS NDESP_CODIGO, "
                    "A.MODALIDADE AS MDAP_CODIGO, A.ELEMENTO AS ELDE_CODIGO, "
                    "EXTRACT(MONTH FROM V.DATAE) AS UGDESP_MESREFERENCIA, SUM(V.VADEM) AS UGDESP_VALOR "
                    "FROM VIEWLIQ V "
                    "INNER JOIN DESPES A ON A.PKEMP = V.PKEMP "
                    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                    "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                    "WHERE B.EXTRA = 'N' AND C.TIPO IN (7,9) AND EXTRACT(MONTH FROM V.DATAE) = ? "
                    "AND EXTRACT(YEAR FROM V.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI) "
                    "GROUP BY 1,2,3,4,5,6,7,8,9"),
                {CodigosOrcamento::mesCarga(c)}};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            QVariantList valores;
            QStringList resumido;
            for (const auto &[coluna, largura] : codigos) {
                // The same cut value goes to the field and to the summary, so the two cannot
                // disagree. Codes 1234567, 10, 301, 3, 3, 90 and 30 give
                // "1234567.10.301.3.3.90.30".
                const QString v = m.Ret(S, l.coluna(QString::fromLatin1(coluna)), largura);
                valores << v;
                resumido << v;
            }
            // The month as the database gives it, without zero-padding (March is 3).
            valores << m.Ret(S, l.coluna(QStringLiteral("UGDESP_MESREFERENCIA")), 2)
                    << m.Ret(V, l.coluna(QStringLiteral("UGDESP_VALOR")), 2)
                    << m.Ret(S, resumido.join(QLatin1Char('.')), 24);
            // The list must hold ten values in layout order: the seven codes, the month, the
            // amount and the summary.
            t.acrescentar(valores);
        });
}

// Spreads the approved amount of each classification and source over twelve monthly records. For
// 1000.00 the instalment is 83.33; twelve of them make 999.96, so December gets 83.33 + 0.04 =
// 83.37, and 11 * 83.33 + 83.37 is 1000.00 again.
void LRF_CRONOGRAMA_DESEMBOLSO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("LRF_CRONOGRAMA_DESEMBOLSO.XML"), QStringLiteral("LRF_Cronograma_Desembolso")},
        [&] {
            // The schedule goes with the January load only; every other month selects nothing.
            const QString filtro = c.parametros().mes() == QLatin1String("01")
                                       ? QString()
                                       : QStringLiteral(" WHERE A.FICHA = -1 ");
            // Eleven equal instalments cut to the cent; December takes the remainder, so the twelve add up to
            // the approved amount. The rows come in the order of their grouped columns.
            const QString dotacoes =
                QStringLiteral("SELECT A.EMPRESA, ") +
                CodigosOrcamento::colunasClassificacao(QStringLiteral("A")) +
                QStringLiteral(
                    "C.FONINDUSO AS DRIDS_CODIGO, C.FONGRUPO AS DRGRP_CODIGO, "
                    "C.FONCODIGO AS DRESP_CODIGO, "
                    "Cast(Lpad(COALESCE(C.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO, "
                    "SUM(CAST(A.DOTAC AS NUMERIC(14,2))) AS DOT_VALORORCADO, "
                    "CAST(SUM(CAST(A.DOTAC AS NUMERIC(14,2))) / 12 AS NUMERIC(14,2)) AS VALOR_MENSAL, "
                    "((SUM(CAST(A.DOTAC AS NUMERIC(14,2))) - ((CAST(SUM(CAST(A.DOTAC AS NUMERIC(14,2))) "
                    "/ 12 AS NUMERIC(14,2))) * 12)) + CAST(SUM(CAST(A.DOTAC AS NUMERIC(14,2))) / 12 AS "
                    "NUMERIC(14,2)) ) AS VALOR_DEZEMBRO "
                    "FROM DESORC A "
                    "LEFT JOIN DESDIS C ON C.FICHA = A.FICHA ") +
                filtro;
            // In January the text has no WHERE yet, so the entity condition must open it; in other
            // months it continues the existing one with AND. The sixteen positions are the entity,
            // the eleven classification columns and the four source columns. A column added to
            // either set shifts the sums, so both lists of numbers must change with it.
            return dotacoes +
                   c.daEntidade(QStringLiteral("A.EMPRESA"),
                                filtro.isEmpty() ? QStringLiteral("WHERE") : QStringLiteral("AND")) +
                   QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16 "
                                  "ORDER BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            // Read once per query row, before the loop, because the classification and the two
            // amounts are the same for all twelve records. Cortado keeps the codes as the database
            // gives them, without zero-padding the classification.
            const auto classificacao =
                CodigosOrcamento::classificacao(m, CodigosOrcamento::Preenchimento::Cortado);
            const QString mensal = m.Ret(V, l.coluna(QStringLiteral("VALOR_MENSAL")), 2);
            const QString dezembro = m.Ret(V, l.coluna(QStringLiteral("VALOR_DEZEMBRO")), 2);
            for (int mes = 1; mes <= 12; ++mes) {
                // The returned index tells definir which record receives the classification. The
                // two calls after it work on the row just added, so they must follow this one
                // within the same pass.
                const int r = l.acrescentar();
                CodigosOrcamento::definir(t, r, classificacao);
                // The month is formatted to width 2 here, unlike in UG_DESPESA, where it goes out
                // as the database gives it.
                l.definir(QStringLiteral("LRFCD_MesReferencia"), IntZero(2, mes));
                l.definir(QStringLiteral("LRFCD_Valor"), mes == 12 ? dezembro : mensal);
            }
        });
}

// Builds the three callbacks first and passes them to the engine at the end. They share
// codigoEntidade and the log subject by reference, which holds because the engine call is made
// while these locals still exist.
void TRANSFERENCIA_FINANCEIRA_PRVST(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const QString assunto = QStringLiteral("Transferência Financeira Prevista");
    // The chosen entity sends only what it receives (type 2); what it has to pass on (type 1) is sent by
    // the entities that receive it.
    QString codigoEntidade;
    // The entity's code is fetched when the query is built, so it is ready before the first row is
    // compared with it. The query does not filter by entity; the choice is made row by row.
    const auto consulta = [&] {
        codigoEntidade = CodigosOrcamento::codigoTceEntidade(m);
        // Every scheduled transfer of every entity with a positive total.
        return FragmentoSQL{
            QStringLiteral("SELECT CASE WHEN A.STATUS = 'À REPASSAR' THEN 1 ELSE 2 END AS TTRF_TIPO, "
                           "B.COD_TCE AS TRFPREV_COD_ENTIDADE, B.TIPO, "
                           "Coalesce(A.TOTAL, 0) AS TRFPREV_VALOR "
                           "FROM CROTRAN A "
                           "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                           "where A.TOTAL > 0 ")};
    };
    const auto linha = [&](LinhaArquivo &l) {
        const QString codigo = l.coluna(QStringLiteral("TRFPREV_COD_ENTIDADE")).trimmed();
        const QString tipo = l.coluna(QStringLiteral("TTRF_TIPO"));
        // A missing code is logged and the record is still written with an empty entity. It cannot
        // match the chosen entity below, because codigoTceEntidade gives "0" rather than an empty
        // text.
        if (codigo.isEmpty())
            m.Log(QStringLiteral("Necessário parametrizar o Código de Entidade de Acordo com o APLIC."),
                  QStringLiteral("Menu Configurações > Entidade > Aba Dados Entidade > Campo Código TCE/MT "
                                 "(Verifique se todas as entidades tem o código informado neste campo)."),
                  0, m.codigo(2, assunto));
        // Just one combination is dropped: the chosen entity's own row of type 1. If its code is
        // 1111111, its type 2 row is written, and so are the rows of both types that belong to
        // other codes.
        if (codigo == codigoEntidade && tipo == QLatin1String("1"))
            return;
        l.acrescentar();
        l.texto(QStringLiteral("TTRF_Tipo"), tipo, 1);
        l.texto(QStringLiteral("TRFPREV_Cod_Entidade"), codigo, 7);
        l.valor(QStringLiteral("TRFPREV_Valor"), l.coluna(QStringLiteral("TRFPREV_VALOR")));
    };
    const auto fim = [&](LinhaArquivo &l) {
        // The test looks at the query result, not at the records written. A result whose rows were
        // all skipped above therefore raises no message; an empty one does.
        if (l.consulta().vazia())
            m.Log(QStringLiteral("Transferencia Financeira Prevista esta sem lançamento e é necessário."),
                  QStringLiteral("Orçamento > Cronograma > Cronograma de Transferencia Financeiras"), 0,
                  m.codigo(1, assunto));
    };
    m.gerarArquivo({QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST.XML"),
                    QStringLiteral("Transferencia_Financeira_Prvst")},
                   consulta, linha, fim);
}

void registrarGeradoresExecucaoOrcamentaria(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // UG_DESPESA appends by position, so this order must match its column list followed by month,
    // amount and summary. A changed code width also changes the length the summary needs.
    dados.definirCampos(
        QStringLiteral("UG_Despesa"),
        {campoTexto(QStringLiteral("UG_Codigo"), 7), campoTexto(QStringLiteral("FN_Codigo"), 2),
         campoTexto(QStringLiteral("SFN_Codigo"), 3), campoTexto(QStringLiteral("CTEC_Codigo"), 1),
         campoTexto(QStringLiteral("NDESP_Codigo"), 1), campoTexto(QStringLiteral("MDAP_Codigo"), 2),
         campoTexto(QStringLiteral("ELDE_Codigo"), 2), campoTexto(QStringLiteral("UGDESP_MesReferencia"), 2),
         campoTexto(QStringLiteral("UGDESP_Valor"), 17),
         campoTexto(QStringLiteral("UGDESP_CodigoResumido"), 24)});
    // The month and the amount stand between the classification and the source fields. The
    // generator can still set the classification and source together, since it fills this layout
    // by field name.
    dados.definirCampos(
        QStringLiteral("LRF_Cronograma_Desembolso"),
        {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("FN_Codigo"), 2), campoTexto(QStringLiteral("SFN_Codigo"), 3),
         campoTexto(QStringLiteral("PRG_Codigo"), 4), campoTexto(QStringLiteral("PRAT_Numero"), 5),
         campoTexto(QStringLiteral("CTEC_Codigo"), 1), campoTexto(QStringLiteral("NDESP_Codigo"), 1),
         campoTexto(QStringLiteral("MDAP_Codigo"), 2), campoTexto(QStringLiteral("ELDE_Codigo"), 2),
         campoTexto(QStringLiteral("SELDE_Codigo"), 2), campoTexto(QStringLiteral("LRFCD_MesReferencia"), 2),
         campoTexto(QStringLiteral("LRFCD_Valor"), 17), campoTexto(QStringLiteral("DRIDS_Codigo"), 1),
         campoTexto(QStringLiteral("DRGRP_Codigo"), 1), campoTexto(QStringLiteral("DRESP_Codigo"), 2),
         campoTexto(QStringLiteral("DESTREC_CODIGO"), 6)});
    dados.definirCampos(QStringLiteral("Transferencia_Financeira_Prvst"),
                        {campoTexto(QStringLiteral("TTRF_Tipo"), 1),
                         campoTexto(QStringLiteral("TRFPREV_Cod_Entidade"), 7),
                         campoTexto(QStringLiteral("TRFPREV_Valor"), 17)});
    // The names bound here are the keys under which the registry holds the generators; each one
    // equals its function's name.
    registro.registrarGerador(QStringLiteral("UG_DESPESA"), UG_DESPESA);
    registro.registrarGerador(QStringLiteral("LRF_CRONOGRAMA_DESEMBOLSO"), LRF_CRONOGRAMA_DESEMBOLSO);
    registro.registrarGerador(QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST"),
                              TRANSFERENCIA_FINANCEIRA_PRVST);
}
