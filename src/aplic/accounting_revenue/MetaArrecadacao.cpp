/*
 * Builds the bimonthly collection targets from three blocks of revenue forecasts, each read at
 * every level of its revenue code. For each block, one query sums the forecasts per code, bimester
 * and source, and a second one collects the forecasts that the first counts more than once. The
 * walk over the first result adds the correction drawn from the second, turns the amount positive
 * and adds it to a table that holds each key once. That table is shared by the three blocks, so
 * the file is closed only after the last of them. The correction is found by level code and
 * source, so both queries must keep the same levels, joins and filters.
 */
#include "MetaArrecadacao.h"

#include "CodigosContabilReceita.h"
#include "CodigosReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ReceitasAplic.h"
#include "RegistroGeradores.h"

using CodigosContabilReceita::juntar;
using namespace CodigosReceita;

namespace
{

// Used both to declare the fields and to recreate the table, so the two must go on sharing this
// name.
const QString LAYOUT_META_ARRECADACAO = QStringLiteral("LRF_Meta_Arrecadacao");

// The two months of each bimester in the monthly forecast (PREREC, alias A).
const char *const BIMESTRES[6][2] = {{"VJANEIRO", "VFEVEREIRO"}, {"VMARCO", "VABRIL"},
                                     {"VMAIO", "VJUNHO"},        {"VJULHO", "VAGOSTO"},
                                     {"VSETEMBRO", "VOUTUBRO"},  {"VNOVEMBRO", "VDEZEMBRO"}};

// The number of a block goes into the code of its negative-value warning, so renumbering the
// blocks changes those codes.
enum class Bloco { Receitas = 1, PrevisaoDeducoes = 2, DeducoesOrcamento = 3 };

// FROM and WHERE of a block up to the level condition, and what follows it.
struct OrigemBloco {
    // Ends inside an open WHERE, because the level condition is appended straight after it. It
    // carries all the bound values of the select.
    FragmentoSQL antes;
    // Plain text without bound values: an optional last filter, then the GROUP BY.
    QString depois;
};

// Gives the part of the select that is the same for all levels and bimesters of a block. The GROUP
// BY numbers refer to the select list in consulta: 1 to 4 are the source, 5 the level code, 6 the
// bimester. The bimester is a constant within one select, so grouping by it or leaving it out
// gives the same rows. With a GROUP BY, a select that matches nothing returns no row instead of
// one null total.
OrigemBloco origem(Bloco bloco, const ContextoGeracao &c)
{
    const qlonglong entidade = c.parametros().entidade();
    // Outside January only the configured deductions are written: the forecast blocks take no row.
    const QString filtro =
        c.parametros().mes() == QLatin1String("01") ? QString() : QStringLiteral(" AND A.CODRE = '-1' ");
    switch (bloco) {
    case Bloco::Receitas:
    case Bloco::PrevisaoDeducoes:
        // The two forecast blocks differ in how they reach RECTAB and in the codes they take.
        // Revenues join on the same code and leave out those starting with 95 or 99. Forecast
        // deductions carry an extra leading 9: a forecast code 9911 joins the RECTAB code 911.
        // Codes starting with 9999 belong to neither block.
        return {{QStringLiteral("FROM PREREC A ") +
                     (bloco == Bloco::Receitas
                          ? QStringLiteral("INNER JOIN RECTAB RT ON RT.CODRE = A.CODRE ")
                          : QStringLiteral("INNER JOIN RECTAB RT ON '9'||RT.CODRE = A.CODRE ")) +
                     LINHAS_ORCAMENTO_AGRUPADAS +
                     QStringLiteral("LEFT JOIN FONRO FO ON FO.FONRO = RO.FONRO "
                                    "WHERE ") +
                     (bloco == Bloco::Receitas
                          ? QStringLiteral("((A.CODRE NOT LIKE '99%') AND (A.CODRE NOT LIKE '95%')) ")
                          : QStringLiteral("((A.CODRE NOT LIKE '9999%') AND (A.CODRE LIKE '99%')) ")) +
                     QStringLiteral("AND RO.EMPRESA = ? "),
                 {entidade}},
                filtro + QStringLiteral(" GROUP BY 1,2,3,4,5 ")};
    case Bloco::DeducoesOrcamento: {
        // The LEFT JOIN to PREREC keeps a configured deduction that has no forecast; its sum is
        // then null. The forecast is looked up under the deducted code with a 9 in front, so 1112
        // finds 91112. The month filter is not applied to this block.
        const FragmentoSQL antes{QStringLiteral("FROM RECORC_DEDUCOES RD "
                                                "INNER JOIN RECORC RO ON RO.FICHA = RD.FICHA "
                                                "LEFT JOIN FONRO FO ON FO.FONRO = RO.FONRO "
                                                "LEFT JOIN PREREC A ON A.CODRE = 9 || RD.CODRE "
                                                "WHERE RD.CODRE_REF LIKE ? "),
                                 {CodRECDeduz1 + QLatin1Char('%')}};
        // Bound values follow the order of their question marks: the deduction prefix first, then
        // the entity.
        return {juntar({antes, {QStringLiteral("AND RO.EMPRESA = ? "), {entidade}}}),
                QStringLiteral(" GROUP BY 1,2,3,4,5,6 ")};
    }
    }
    return {};
}

// 42 selects: level by level, within a level bimester 1 to 6.
FragmentoSQL consulta(Bloco bloco, const ContextoGeracao &c)
{
    const OrigemBloco o = origem(bloco, c);
    // Revenues take the code from codre_origem when RECTAB has one, and otherwise the forecast's
    // own code. partesDoBloco must cut its levels from the same expressions, or its keys would not
    // meet these rows.
    const QList<NivelSQL> niveis = niveisBimestrais(
        bloco == Bloco::DeducoesOrcamento ? QStringLiteral("RD.COD_TCE")
                                          : QStringLiteral("Coalesce(rt.codre_origem, A.CODRE)"));
    // Each select writes its bimester as a two-digit constant: b = 1 gives '02' with the sums of
    // VMARCO and VABRIL.
    QList<FragmentoSQL> s;
    for (const NivelSQL &n : niveis)
        for (int b = 0; b < 6; ++b)
            s.append(juntar(
                {{QStringLiteral(
                      "SELECT RO.FONINDUSO AS DRIDS_CODIGO, RO.FONGRUPO AS DRGRP_CODIGO, "
                      "RO.FONCODIGO AS DRESP_CODIGO, "
                      "CAST(LPAD(COALESCE(RO.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO, ") +
                      n.codigo +
                      QStringLiteral(" AS ESPRC_CODIGO, '%1' AS BIMESTRE, ")
                          .arg(b + 1, 2, 10, QLatin1Char('0')) +
                      QStringLiteral("SUM(A.%1) + SUM(A.%2) AS VALOR ")
                          .arg(QLatin1String(BIMESTRES[b][0]), QLatin1String(BIMESTRES[b][1])),
                  {}},
                 o.antes,
                 {n.condicao + o.depois, {}}}));
    // UNION ALL keeps equal rows of different selects, which a plain UNION would merge, losing an
    // amount. The order is by level code, bimester and then source, given by position because the
    // rows come from a union.
    return unir(s, QStringLiteral(" UNION ALL "), QStringLiteral(" ORDER BY 5,6,1,2,3,4"));
}

// The block's forecasts that are split among parts: of the revenues and forecast deductions, the codes the
// entity budgets in more than one source (the query counts the code's forecast under each); of the
// configured deductions, the deducted codes the entity configures on more than one budget line (the query
// counts the deduction's forecast on each line). One row per level code, part and forecast, with the
// bimesters' amounts, as the block's rows are.
RepartoPrevisao partesDoBloco(Bloco bloco, const ContextoGeracao &c)
{
    const qlonglong entidade = c.parametros().entidade();
    const bool deducoes = bloco == Bloco::DeducoesOrcamento;
    // The FROM and WHERE here repeat the filters of origem without summing, so that each forecast
    // stays visible next to the part that receives it.
    FragmentoSQL de;
    QString previsao, parte;
    if (deducoes) {
        // The entity's configured deductions (RO, one row per deduction and budget line); LINHAS counts the
        // lines that carry the same deducted code.
        de = {QStringLiteral("FROM (SELECT D.FICHA, D.CODRE, D.COD_TCE, P.EMPRESA, P.TOTOR, "
                             "P.FONINDUSO, P.FONGRUPO, P.FONCODIGO, P.FONRO, "
                             "COUNT(*) OVER (PARTITION BY D.CODRE) AS LINHAS "
                             "FROM RECORC_DEDUCOES D "
                             "INNER JOIN RECORC P ON P.FICHA = D.FICHA "
                             "WHERE D.CODRE_REF LIKE ? AND P.EMPRESA = ?) RO "
                             "LEFT JOIN PREREC A ON A.CODRE = 9 || RO.CODRE "
                             "WHERE RO.LINHAS > 1 "),
              {CodRECDeduz1 + QLatin1Char('%'), entidade}};
        // The forecast is identified by the deducted code without its leading 9, and each budget
        // line that carries it is one part. A code on a single line has LINHAS = 1 and is left
        // out, as there is nothing to split.
        previsao = QStringLiteral("RO.CODRE");
        parte = QStringLiteral("RO.FICHA");
    } else {
        // Only codes with more than one source (FONTES > 1) are read. Outside January the filter
        // on '-1' leaves the result empty, just as it does for the block's own rows.
        de = {QStringLiteral("FROM PREREC A ") +
                  (bloco == Bloco::Receitas
                       ? QStringLiteral("INNER JOIN RECTAB RT ON RT.CODRE = A.CODRE ")
                       : QStringLiteral("INNER JOIN RECTAB RT ON '9'||RT.CODRE = A.CODRE ")) +
                  LINHAS_ORCAMENTO_POR_FONTE + QStringLiteral("WHERE ") +
                  (bloco == Bloco::Receitas
                       ? QStringLiteral("((A.CODRE NOT LIKE '99%') AND (A.CODRE NOT LIKE '95%')) ")
                       : QStringLiteral("((A.CODRE NOT LIKE '9999%') AND (A.CODRE LIKE '99%')) ")) +
                  QStringLiteral("AND RO.EMPRESA = ? AND RO.FONTES > 1 ") +
                  (c.parametros().mes() == QLatin1String("01") ? QString()
                                                               : QStringLiteral(" AND A.CODRE = '-1' ")),
              {entidade}};
        previsao = QStringLiteral("A.CODRE");
        // The source number alone is the part here; the other three source columns join it in the
        // list of part columns given to RepartoPrevisao below.
        parte = QStringLiteral("RO.FONRO");
    }
    QString bimestres;
    // Holds the names VALOR_1 to VALOR_6 in the order of the bimesters. The caller picks an amount
    // by position, the bimester less one: bimester '03' becomes index 2, which is VALOR_3.
    QStringList colunasValor;
    for (int b = 0; b < 6; ++b) {
        bimestres += QStringLiteral(", A.%1 + A.%2 AS VALOR_%3")
                         .arg(QLatin1String(BIMESTRES[b][0]), QLatin1String(BIMESTRES[b][1]))
                         .arg(b + 1);
        colunasValor << QStringLiteral("VALOR_%1").arg(b + 1);
    }
    // One select per level is enough, since a row carries all six bimesters side by side, where
    // consulta needs a select for each.
    QList<FragmentoSQL> s;
    for (const NivelSQL &n : niveisBimestrais(
             deducoes ? QStringLiteral("RO.COD_TCE") : QStringLiteral("Coalesce(rt.codre_origem, A.CODRE)")))
        s.append(
            juntar({{QStringLiteral(
                         "SELECT RO.FONINDUSO AS DRIDS_CODIGO, RO.FONGRUPO AS DRGRP_CODIGO, "
                         "RO.FONCODIGO AS DRESP_CODIGO, "
                         "CAST(LPAD(COALESCE(RO.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO, ") +
                         n.codigo + QStringLiteral(" AS ESPRC_CODIGO, ") + previsao +
                         QStringLiteral(" AS PREVISAO, ") + parte +
                         QStringLiteral(" AS PARTE, RO.TOTOR AS PESO") + bimestres + QLatin1Char(' '),
                     {}},
                    de,
                    {n.condicao, {}}}));
    // The key columns are the level code and source that the caller builds again from each row of
    // the main query. PESO, the TOTOR of the budget line, goes along as the weight of each part.
    return RepartoPrevisao(CodigosContabilReceita::consultar(
                               c.motor().banco(), unir(s, QStringLiteral(" UNION ALL "), QString())),
                           NIVEL_E_FONTE, QStringLiteral("PREVISAO"),
                           deducoes
                               ? QStringList{QStringLiteral("PARTE")}
                               : QStringList{QStringLiteral("DRIDS_CODIGO"), QStringLiteral("DRGRP_CODIGO"),
                                             QStringLiteral("DRESP_CODIGO"), QStringLiteral("PARTE")},
                           QStringLiteral("PESO"), colunasValor);
}

} // namespace

// Keeps the file loop's steps by hand: three queries, one per block, feed the one file.
void LRF_META_ARRECADACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.motor().arquivoAtual().ArqXML = QStringLiteral("LRF_META_ARRECADACAO.XML");
    c.motor().arquivoAtual().VarChavePrimaria.clear();
    // On false nothing is queried and the file is not closed either.
    if (!m.CRIAR_ARQ())
        return;
    m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);
    TabelaMemoria &t = m.dados().recriar(LAYOUT_META_ARRECADACAO);
    // Rows of one key (code, month, bimester, source) from any block add up: the file holds each key once.
    RegistrosPorChave registros(t, PoliticaChave::SomaValor, QStringLiteral("LRFMA_Valor"));

    // Changes only the wording of the warning below, not the amounts.
    const bool codificado = m.politica().textosCodificados;
    const QString S = QStringLiteral("S");
    // The same month goes into every record, so it never separates two keys.
    const QString mes = m.Ret(S, QStringLiteral("00"), 2);
    for (Bloco bloco : {Bloco::Receitas, Bloco::PrevisaoDeducoes, Bloco::DeducoesOrcamento}) {
        const FragmentoSQL q = consulta(bloco, c);
        // Must come from the same block as the query above, as its keys are matched against that
        // query's rows.
        const RepartoPrevisao partes = partesDoBloco(bloco, c);
        m.SQL(q.texto, q.parametros);
        TabelaMemoria &g = m.CdsGeral();
        while (!g.fim()) {
            const int l = g.atual();
            // The level text still has its dots here: "1911.99" has 7 characters and is skipped
            // among the revenues, while "1911.99.01" has 10 and goes on.
            const QString nivel = g.texto(l, QStringLiteral("ESPRC_CODIGO"));
            // The level "1911.99" of the revenues is not sent; its longer levels are.
            if (bloco == Bloco::Receitas && nivel.left(7) == QLatin1String("1911.99") && nivel.size() < 9) {
                // The skipped row must advance the cursor too, or the loop would stay on it for
                // ever.
                m.Incrementar();
                continue;
            }
            // From here on the code is the one this lookup returns. The sign test and the key both
            // use it, so levels that end up with the same code are added together.
            const QString codigo = ProcuraReceitaManual(c, nivel);
            // A null sum (a configured deduction without forecast) is written as zero, without warning.
            const Decimal valor = valorDe(g.texto(l, QStringLiteral("VALOR"))) +
                                  partes.ajuste(RepartoPrevisao::chaveDe(g, l, NIVEL_E_FONTE),
                                                g.texto(l, QStringLiteral("BIMESTRE")).trimmed().toInt() - 1);
            // A negative amount is expected for codes starting with 9 and passes in silence; for
            // the others it is logged, and the row is still written.
            if (valor.ehNegativo() && !codigo.startsWith(QLatin1Char('9'))) {
                c.motor().arquivoAtual().Advertencia = true;
                m.Log(
                    (codificado ? QString() : QStringLiteral("ADVERTÊNCIA: ")) +
                        QStringLiteral("Cód. Prev. Receita \"") + codigo + QStringLiteral("\" - Valor: \"") +
                        valorExibido(valor, 2) + QStringLiteral("\" com valor Negativo."),
                    QStringLiteral("Este valor sera incluido como positivo no xml. Caso não seja, revise os "
                                   "lançamentos no Modulo Orçamento > ") +
                        (codificado ? QStringLiteral("Cronograma") : QStringLiteral("COronograma")) +
                        QStringLiteral(" > Previsão Arrecadação "),
                    m.registroAtual(), m.codigo(int(bloco), QStringLiteral("Previsão de Receita")));
            }
            // The sign is dropped row by row, before the rows of a key are added: 100.00 and
            // -30.00 under one key give 130.00, not 70.00.
            const Decimal absoluto = valor.ehNegativo() ? -valor : valor;
            const QString bimestre = m.Ret(QStringLiteral("I"), g.texto(l, QStringLiteral("BIMESTRE")), 0);
            const Fonte f = fonteDe(g, l, m);
            // The key is built from the values as they are written to the record, so uniqueness
            // holds for what the file contains.
            const QString esprc = m.Ret(S, codigo, 16);
            const int r = registros.acrescentar({esprc, mes, QString::number(bimestre.toInt()), f.iduso,
                                                 f.grupo, f.especificacao, f.destinacao},
                                                absoluto, m);
            // Fields are filled only when a row index comes back. Filling them for a key already
            // present would replace its running total with the last amount.
            if (r >= 0) {
                t.definir(r, QStringLiteral("ESPRC_Codigo"), esprc);
                t.definir(r, QStringLiteral("PVRC_MesReferencia"), mes);
                t.definir(r, QStringLiteral("LRFMA_BimestreReferencia"), bimestre.toInt());
                t.definir(r, QStringLiteral("LRFMA_Valor"),
                          m.Ret(QStringLiteral("V"), absoluto.paraTextoCurto(), 2));
                definirFonte(t, r, f);
            }
            m.Incrementar();
        }
    }
    // Reached once, after the three blocks, even when they gave no record.
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresMetaArrecadacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The field names must match those set in the loop and by definirFonte. The widths of the code
    // and the month, 16 and 2, are the ones passed to Ret there.
    dados.definirCampos(
        LAYOUT_META_ARRECADACAO,
        {campoTexto(QStringLiteral("ESPRC_Codigo"), 16), campoTexto(QStringLiteral("PVRC_MesReferencia"), 2),
         campoInteiro(QStringLiteral("LRFMA_BimestreReferencia")),
         campoTexto(QStringLiteral("LRFMA_Valor"), 17), campoTexto(QStringLiteral("DRIDS_Codigo"), 1),
         campoTexto(QStringLiteral("DRGRP_Codigo"), 1), campoTexto(QStringLiteral("DRESP_Codigo"), 2),
         campoTexto(QStringLiteral("DESTREC_CODIGO"), 6)});
    registro.registrarGerador(QStringLiteral("LRF_META_ARRECADACAO"), LRF_META_ARRECADACAO);
}
