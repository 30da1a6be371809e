/*
 * Builds the revenue forecast file by composing SQL, running it and folding the rows into keyed
 * records. Selects are assembled from three choices: where the rows come from (Origem), what is
 * added up (Uso) and the level of the revenue code. Their union is read through the engine's
 * shared CdsGeral table, and processar turns each row into a record of the layout table or adds it
 * to the record already holding its key. The planning load runs two such queries against one set
 * of keys, the monthly load a single one. The table has to be recreated before the key set is
 * built on it, and the file is closed after the last query.
 */
#include "PrevisaoReceita.h"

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

const QString LAYOUT_PREVISAO_RECEITA = QStringLiteral("Previsao_Receita");
// Paired with a number in each log code: 1 and 3 report an empty planning or monthly query, 2 and
// 4 a forecast that differs from its budgeted total.
const QString ASSUNTO = QStringLiteral("Previsão de Receita");

// Where the rows of a select come from.
enum class Origem {
    Previsao,         // R: the forecast of the revenues
    DeducaoOrcamento, // D: the deductions configured per budget line
    PrevisaoDeducao,  // F: the forecast of the deductions
    Alteracao,        // C: the forecast changes of the month
};

// What a select adds up.
enum class Uso {
    Inicial, // kind 1, the forecast (or configured) amount and the budgeted total
    Zero,    // kind 2 with zero amounts: every code and source of the forecast appears in the month
    Mudanca, // kind 2 (increase) or 3 (decrease), the change's amount
};

// A left join, so budget lines whose source has no FONRO row stay in. It refers to RO and must
// therefore follow the join that introduces that alias.
const QString FONTE_FONRO = QStringLiteral("LEFT JOIN FONRO FO ON FO.FONRO = RO.FONRO ");

// The kind must stay the first column here: it becomes the seventh of the select, the last one in
// the GROUP BY of selecoes. The aliases tie each use to its origins, as RA exists only in
// Alteracao, RD only in DeducaoOrcamento and PR only in the two forecast origins.
FragmentoSQL tipoEValor(Origem origem, Uso uso)
{
    switch (uso) {
    case Uso::Zero:
        // With both amounts fixed at zero, rows of different levels or origins that share code and
        // source are identical, and the UNION keeps one of them.
        return {QStringLiteral("'2' AS PVRC_TipoPrevisao, SUM(0) AS VALOR, SUM(0) AS TOTOR "), {}};
    case Uso::Mudanca:
        // The sign is tested per change, before summing, so increases and decreases of one code do
        // not offset each other: +500 and -200 give a kind 2 row of 500 and a kind 3 row of -200,
        // not one row of 300.
        return {QStringLiteral("CASE WHEN RA.VALOR < 0 THEN '3' ELSE '2' END AS PVRC_TipoPrevisao, "
                               "SUM(RA.VALOR) AS VALOR, SUM(RO.TOTOR) AS TOTOR "),
                {}};
    case Uso::Inicial:
        break;
    }
    return {
        QStringLiteral("'1' AS PVRC_TipoPrevisao, SUM(") +
            (origem == Origem::DeducaoOrcamento ? QStringLiteral("RD.VALOR") : QStringLiteral("PR.TOTAL")) +
            QStringLiteral(") AS VALOR, SUM(RO.TOTOR) AS TOTOR "),
        {}};
}

// FROM and WHERE of an origin, without the level condition; linhas: how the budget lines of the code join
// (the forecast origins).
FragmentoSQL origemSQL(Origem origem, const ContextoGeracao &c,
                       const QString &linhas = LINHAS_ORCAMENTO_AGRUPADAS)
{
    const qlonglong entidade = c.parametros().entidade();
    // Appended last by the origins that use it, so that its entity parameter lines up with the
    // last placeholder of their text.
    const FragmentoSQL entidadeValida{QStringLiteral("AND RO.EMPRESA = ? AND RT.VALIDO = 'S' "), {entidade}};
    switch (origem) {
    case Origem::Previsao:
        return juntar({{QStringLiteral("FROM PREREC PR "
                                       "INNER JOIN RECTAB RT ON RT.CODRE = PR.CODRE ") +
                            linhas + FONTE_FONRO + QStringLiteral("WHERE RO.CODRE NOT LIKE ? "),
                        {CodRECDeduz1 + QLatin1Char('%')}},
                       entidadeValida});
    case Origem::DeducaoOrcamento:
        // RECTAB is left joined, which keeps a deduction whose court code is not in that table.
        // The VALIDO condition is not applied here, because it would drop those unmatched rows
        // again.
        return {QStringLiteral("FROM RECORC_DEDUCOES RD "
                               "INNER JOIN RECORC RO ON RO.FICHA = RD.FICHA ") +
                    FONTE_FONRO +
                    QStringLiteral("LEFT JOIN RECTAB RT ON RT.CODRE = RD.COD_TCE "
                                   "WHERE RO.EMPRESA = ? "),
                {entidade}};
    case Origem::PrevisaoDeducao:
        // The forecast code is the RECTAB code with a "9" put in front, so "95..." in RECTAB meets
        // "995..." in PREREC. The WHERE keeps codes starting with "99" except those starting with
        // "9999", which leaves out RECTAB codes starting with "999".
        return juntar({{QStringLiteral("FROM PREREC PR "
                                       "INNER JOIN RECTAB RT ON '9'||RT.CODRE = PR.CODRE ") +
                            linhas + FONTE_FONRO +
                            QStringLiteral("WHERE ((PR.CODRE NOT LIKE '9999%') AND (PR.CODRE LIKE '99%')) "),
                        {}},
                       entidadeValida});
    case Origem::Alteracao:
        // The parameters follow the placeholders: code pattern, month, entity. The year comes from
        // a scalar subquery, so CADCLI may hold no more than one row.
        return juntar(
            {{QStringLiteral("FROM RECALP RA "
                             "INNER JOIN RECORC RO ON RO.FICHA = RA.FICHA "
                             "INNER JOIN RECTAB RT ON RT.CODRE = RO.CODRE ") +
                  FONTE_FONRO + QStringLiteral("WHERE RO.CODRE NOT LIKE ? "),
              {CodRECDeduz1 + QLatin1Char('%')}},
             {QStringLiteral("AND EXTRACT(MONTH FROM RA.DTLAN) = ? "
                             "AND EXTRACT(YEAR FROM RA.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) "),
              {c.parametros().numeroMes()}},
             entidadeValida});
    }
    return {};
}

// The seven level selects of an origin, each a complete select.
QList<FragmentoSQL> selecoes(Origem origem, Uso uso, const ContextoGeracao &c)
{
    const QList<NivelSQL> niveis =
        origem == Origem::DeducaoOrcamento ? niveisPrevisaoDeducao() : niveisPrevisaoCabecalho();
    const FragmentoSQL fonte = origemSQL(origem, c);
    QList<FragmentoSQL> r;
    // Each origin's text ends inside its WHERE, so a level's condition has to bring its own
    // leading AND. The source code is padded to six digits: null becomes "000000" and "100"
    // becomes "000100". Only source "999999" carries a description, "OUTROS" when FONRO has none.
    for (const NivelSQL &n : niveis)
        r.append(
            juntar({{QStringLiteral("SELECT ") + n.codigo +
                         QStringLiteral(
                             " AS ESPRC_Codigo, RO.FONINDUSO AS DRIDS_CODIGO, RO.FONGRUPO AS DRGRP_CODIGO, "
                             "RO.FONCODIGO AS DRESP_CODIGO, "
                             "CAST(LPAD(COALESCE(RO.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO, "
                             "CASE WHEN RO.FONRO = '999999' THEN COALESCE(FO.DESCRICAO, 'OUTROS') "
                             "ELSE '' END AS DESTREC_OUTRO, "),
                     {}},
                    tipoEValor(origem, uso),
                    fonte,
                    {n.condicao + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7 "), {}}}));
    return r;
}

// The forecasts (origin R or F) of the codes the entity budgets in more than one source, which the forecast
// query counts whole under each: one row per level code, source and code, as the query's rows are.
RepartoPrevisao partesDaPrevisao(Origem origem, const ContextoGeracao &c)
{
    // Joins the budget lines per source instead of grouped, which gives one weight (the line's
    // TOTOR) for each source of a forecast code.
    const FragmentoSQL fonte = origemSQL(origem, c, LINHAS_ORCAMENTO_POR_FONTE);
    QList<FragmentoSQL> s;
    // The level and source columns repeat the names and the padding used in selecoes, because
    // processar looks the adjustments up by those columns. Codes with a single source need no
    // split and are filtered out by FONTES.
    for (const NivelSQL &n : niveisPrevisaoCabecalho())
        s.append(
            juntar({{QStringLiteral("SELECT ") + n.codigo +
                         QStringLiteral(
                             " AS ESPRC_Codigo, RO.FONINDUSO AS DRIDS_CODIGO, RO.FONGRUPO AS DRGRP_CODIGO, "
                             "RO.FONCODIGO AS DRESP_CODIGO, "
                             "CAST(LPAD(COALESCE(RO.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO, "
                             "PR.CODRE AS PREVISAO, RO.FONRO, RO.TOTOR AS PESO, PR.TOTAL AS VALOR "),
                     {}},
                    fonte,
                    {QStringLiteral(" AND RO.FONTES > 1 ") + n.condicao, {}}}));
    // UNION ALL, since these rows are weights and amounts to be shared out: two equal rows both
    // count and must not collapse into one.
    const FragmentoSQL sql = unir(s, QStringLiteral(" UNION ALL "), QString());
    return RepartoPrevisao(CodigosContabilReceita::consultar(c.motor().banco(), sql), NIVEL_E_FONTE,
                           QStringLiteral("PREVISAO"),
                           {QStringLiteral("DRIDS_CODIGO"), QStringLiteral("DRGRP_CODIGO"),
                            QStringLiteral("DRESP_CODIGO"), QStringLiteral("FONRO")},
                           QStringLiteral("PESO"), {QStringLiteral("VALOR")});
}

FragmentoSQL uniao(const QList<FragmentoSQL> &partes)
{
    // A plain UNION drops rows that are equal in every column. Rows of one key with different
    // amounts survive it and are merged later, in processar. The order is by code and then source,
    // which sets the order in which records are created.
    return unir(partes, QStringLiteral(" UNION "), QStringLiteral(" ORDER BY 1,2,3,4,5"));
}

// One of the three queries and what its rows do.
struct Consulta {
    FragmentoSQL sql;
    QString mesReferencia;
    bool pulaDeducao1911;        // a deduction's court code "1911.99.00.00" gives no row
    bool confrontaOrcado;        // a new forecast row is compared with its budgeted total
    int codigoDivergencia;       // log code of that warning
    RepartoPrevisao partes = {}; // the forecasts split among sources: what their rows change by
};

// lida: CdsGeral already holds the query's rows, just read by the caller; they are not read again.
void processar(MotorGeracao &m, ContextoGeracao &c, const Consulta &q, RegistrosPorChave &registros,
               TabelaMemoria &t, bool lida = false)
{
    if (!lida)
        m.SQL(q.sql.texto, q.sql.parametros);
    TabelaMemoria &g = m.CdsGeral();
    const QString S = QStringLiteral("S");
    // Each query counts its own merged rows on the duplicate label, from zero.
    const int repetidasAntes = registros.repetidas();
    // The planning load passes the same key set twice, so the label shows the difference: with 3
    // repeats left from the first query and 5 in total now, it shows 2.
    m.contaDuplicada(0, QString());
    while (!g.fim()) {
        const int l = g.atual();
        const QString nivel = g.texto(l, QStringLiteral("ESPRC_Codigo"));
        // Tested on the code as the query returned it, before ProcuraReceitaManual may replace it.
        // Incrementar is the loop's only step to the next row, so the skipped row has to call it
        // too or the loop would never end.
        if (q.pulaDeducao1911 && nivel == QLatin1String("1911.99.00.00")) {
            m.Incrementar();
            continue;
        }
        const QString codigo = ProcuraReceitaManual(c, nivel);
        // The query counts a forecast whole under each of its sources; the adjustment found by
        // level code and source corrects that. Queries without a split leave partes at its
        // default.
        const Decimal valor = valorDe(g.texto(l, QStringLiteral("VALOR"))) +
                              q.partes.ajuste(RepartoPrevisao::chaveDe(g, l, NIVEL_E_FONTE));
        // Amounts are written without a sign, since the kind tells the direction: a change of -200
        // becomes 200 of kind 3.
        const Decimal absoluto = valor.ehNegativo() ? -valor : valor;
        const Fonte f = fonteDe(g, l, m);
        const QString tipo =
            m.Ret(S, STRZERO(g.texto(l, QStringLiteral("PVRC_TipoPrevisao")).trimmed(), 1), 1);

        // The key holds the kind, so an increase and a decrease of the same code and source remain
        // two records. A negative result means the key already existed and the amount went into
        // that record; otherwise it is the index of the new record, whose fields are filled in
        // below.
        const int r = registros.acrescentar(
            {codigo, q.mesReferencia, f.iduso, f.grupo, f.especificacao, f.destinacao, tipo}, absoluto, m);
        if (r < 0) {
            m.contaDuplicada(registros.repetidas() - repetidasAntes, codigo);
        } else {
            // The comparison uses the signed amount after the split, rounded to two places like
            // the budgeted total, so 1000.004 against 1000.00 raises nothing. Codes starting with
            // "9" are not compared. A difference only flags the file and logs; the record is still
            // written.
            if (q.confrontaOrcado && !codigo.startsWith(QLatin1Char('9'))) {
                const Decimal previsto = Arredonda_decimal(2, valor);
                const Decimal orcado = Arredonda_decimal(2, valorDe(g.texto(l, QStringLiteral("TOTOR"))));
                if (previsto != orcado) {
                    c.motor().arquivoAtual().Advertencia = true;
                    m.Log(QStringLiteral(
                              "Receitas orçamentárias lançadas no periodo esta divergentes com a receita."),
                          QStringLiteral("Receita = ") + codigo + QStringLiteral(" - PREV. RECEITA = ") +
                              valorExibido(previsto, 1) + QStringLiteral(" - RECEITA ORÇAM. = ") +
                              valorExibido(orcado, 1),
                          m.registroAtual(), m.codigo(q.codigoDivergencia, ASSUNTO));
                }
            }
            t.definir(r, QStringLiteral("ESPRC_Codigo"), codigo);
            t.definir(r, QStringLiteral("PVRC_MesReferencia"), q.mesReferencia);
            // The column the key set was told to sum, so it must be filled for the first row of a
            // key.
            t.definir(r, QStringLiteral("PVRC_Valor"),
                      m.Ret(QStringLiteral("V"), absoluto.paraTextoCurto(), 2));
            t.definir(r, QStringLiteral("PVRC_TipoPrevisao"), tipo.toInt());
            definirFonte(t, r, f);
            t.definir(r, QStringLiteral("DESTREC_OUTRO"),
                      m.Ret(S, g.texto(l, QStringLiteral("DESTREC_OUTRO")).left(60), 60));
        }
        m.Incrementar();
    }
}

} // namespace

// Keeps the file loop's steps by hand: one or two queries feed the file, the first checked for rows first.
void PREVISAO_RECEITA_NOVO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.motor().arquivoAtual().ArqXML = QStringLiteral("PREVISAO_RECEITA.XML");
    c.motor().arquivoAtual().VarChavePrimaria.clear();
    // Nothing has been opened or recreated at this point, so a refusal leaves without closing the
    // file.
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(LAYOUT_PREVISAO_RECEITA);
    m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);
    FazAnaliseDeducao(c);

    const bool codificado = m.politica().textosCodificados;
    // A load that is neither planning nor monthly adds no rows but still reaches Fecha_arq.
    if (c.tipoCarga() == PecasPlanejamento) {
        const QString mes = QStringLiteral("00");
        // Shared by both planning queries, so a forecast deduction with the key of a row from the
        // first query is added to that record instead of producing a second one.
        RegistrosPorChave registros(t, PoliticaChave::SomaValor, QStringLiteral("PVRC_Valor"));
        const Consulta previsao{uniao(selecoes(Origem::Previsao, Uso::Inicial, c) +
                                      selecoes(Origem::DeducaoOrcamento, Uso::Inicial, c)),
                                mes,
                                true,
                                true,
                                2,
                                partesDaPrevisao(Origem::Previsao, c)};
        // Run here rather than in processar to tell an empty result apart; the final true then
        // keeps processar from running it again.
        m.SQL(previsao.sql.texto, previsao.sql.parametros);
        if (m.CdsGeral().vazia())
            m.Log(codificado ? QStringLiteral("Previsão de Receita está sem lançamento e é necessário.")
                             : QStringLiteral("Previsão de Receita esta sem lançamento e é necessário."),
                  QStringLiteral("Orçamento > Cronograma > Previsão de Arrecadação"), m.registroAtual(),
                  m.codigo(1, ASSUNTO));
        else
            processar(m, c, previsao, registros, t, true);
        // Runs even when the first query was empty. Having no forecast deductions is not logged:
        // the loop just finds no rows.
        processar(m, c,
                  {uniao(selecoes(Origem::PrevisaoDeducao, Uso::Inicial, c)), mes, false, true, 4,
                   partesDaPrevisao(Origem::PrevisaoDeducao, c)},
                  registros, t);
    } else if (c.cargaMensal()) {
        RegistrosPorChave registros(t, PoliticaChave::SomaValor, QStringLiteral("PVRC_Valor"));
        // The zero rows and the changes meet in the key set: a change of +500 shares the key of
        // its kind 2 zero row and gives one record of 500, while -200 gives a kind 3 record beside
        // the zero one. No split is passed, as zero rows have nothing to share out and a change is
        // tied to its own budget line.
        const Consulta mensal{uniao(selecoes(Origem::Previsao, Uso::Zero, c) +
                                    selecoes(Origem::DeducaoOrcamento, Uso::Zero, c) +
                                    selecoes(Origem::Alteracao, Uso::Mudanca, c)),
                              c.parametros().mes(), true, false, 0};
        m.SQL(mensal.sql.texto, mensal.sql.parametros);
        // The zero rows alone would fill this query, so an empty result means there is no forecast
        // and no configured deduction, as well as no change in the month.
        if (m.CdsGeral().vazia()) {
            c.motor().arquivoAtual().Advertencia = true;
            m.Log(QStringLiteral("Previsão de Receita esta sem lançamento."),
                  QStringLiteral("Contas > Receita > Alteração Previsão de Arrecadação"), m.registroAtual(),
                  m.codigo(3, ASSUNTO));
        } else {
            processar(m, c, mensal, registros, t, true);
        }
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresPrevisaoReceita(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Must run before the generator, which recreates its table under this layout name. The widths
    // agree with the values prepared above: six characters for the padded source code and 60 for
    // its description.
    dados.definirCampos(
        LAYOUT_PREVISAO_RECEITA,
        {campoTexto(QStringLiteral("ESPRC_Codigo"), 16), campoTexto(QStringLiteral("PVRC_MesReferencia"), 2),
         campoTexto(QStringLiteral("PVRC_Valor"), 17), campoInteiro(QStringLiteral("PVRC_TipoPrevisao")),
         campoTexto(QStringLiteral("DRIDS_Codigo"), 1), campoTexto(QStringLiteral("DRGRP_Codigo"), 1),
         campoTexto(QStringLiteral("DRESP_Codigo"), 2), campoTexto(QStringLiteral("DESTREC_Codigo"), 6),
         campoTexto(QStringLiteral("DESTREC_OUTRO"), 60)});
    registro.registrarGerador(QStringLiteral("PREVISAO_RECEITA_NOVO"), PREVISAO_RECEITA_NOVO);
}
