/*
 * Compares budgeted with collected revenue, code by code, for a bimester and for the year up to
 * its end. lerComparativoReceita takes the codes and names from RECTAB, runs the query of
 * porCodigo once per period, gathers the amounts in a map and turns it into table rows;
 * montarComparativo then adjusts the page and works out the totals. anexoXXXI joins the two as the
 * ler and montar steps of one definition. Index 0 stands for the bimester and 1 for the exercise,
 * which become the suffixes 1 and 2 of the column names.
 */
#include "ComparativoReceita.h"

#include "Bimestre.h"
#include "ProvedorDados.h"

#include <map>

namespace
{

// The order must match the one in which lerComparativoReceita appends the values, since a row is
// filled by position.
const char *const VALORES[] = {"ORC1", "ARR1", "DIFMAIS1", "DIFMENOS1",
                               "ORC2", "ARR2", "DIFMAIS2", "DIFMENOS2"};

struct Receita {
    QString nome;
    Decimal orcado[2]; // bimester, exercise
    Decimal arrecadado[2];
};

// The amounts of RECEITA_NIVEL between the two dates summed by revenue code, whatever the level the code
// is at.
ConsultaAnexo porCodigo(const QDate &inicio, const QDate &fim)
{
    ConsultaAnexo q;
    const QString ini = inicio.toString(QStringLiteral("dd.MM.yyyy"));
    const QString f = fim.toString(QStringLiteral("dd.MM.yyyy"));
    // One SELECT per level column, N1 to N6, each with its own two date marks, so the parameters
    // are appended once per pass: 12 values in all. UNION drops rows equal in code and both
    // amounts; rows of one code with different amounts stay apart and the caller adds them.
    for (int k = 1; k <= 6; ++k) {
        if (k > 1)
            q.texto += QStringLiteral(" UNION ");
        q.texto += QStringLiteral("SELECT N%1 AS CODRE, SUM(ORCADA_ATUAL) AS ORCADA_ATUAL, SUM(MES) AS MES "
                                  "FROM RECEITA_NIVEL(?, ?) WHERE N%1 IS NOT NULL GROUP BY N%1")
                       .arg(k);
        q.parametros << ini << f;
    }
    q.texto += QStringLiteral(" ORDER BY 1");
    return q;
}

Decimal decimal(const QVariant &v)
{
    // Null and text that cannot be read as a number both count as zero.
    return v.isNull() ? Decimal() : Decimal::lerTexto(v.toString()).value_or(Decimal());
}

// "Diferença para Mais" and "para Menos" of a budget and its collection: one of them, the other 0.
std::pair<Decimal, Decimal> diferencas(const Decimal &orcado, const Decimal &arrecadado)
{
    // With a budget of 100, a collection of 80 gives (0, 20) and one of 130 gives (30, 0); equal
    // amounts give 0 in both.
    return orcado >= arrecadado ? std::pair{Decimal(), orcado - arrecadado}
                                : std::pair{arrecadado - orcado, Decimal()};
}

QString bimestreCaption(const PeriodoAnexo &p)
{
    return QString::number(bimestreDoMes(p.mes.toInt())) + QStringLiteral("º. Bimestre - CONSOLIDADO");
}

DescricaoRelatorio montarComparativo(const DefinicaoAnexo &base, const TabelaMemoria &linhas,
                                     const ContextoAnexo &c)
{
    DescricaoRelatorio d = ModeloAnexo::montar(base, linhas, c);
    d.margensMm = QMarginsF(11.35, 6.35, 6.35, 6.35);
    d.logo = c.logo;
    d.cabecalho = {c.nomeEntidade, c.enderecoEntidade, c.cnpjEntidade};
    d.titulo = QStringLiteral("A N E X O   XXXI\nCOMPARATIVO DA RECEITA ORCADA COM A ARRECADADA");
    d.subtitulo = {bimestreCaption(c.periodo)};
    d.cabecalhoDireita = {{QStringLiteral("Exercício:"), c.periodo.ano}};
    d.rotuloPagina = QStringLiteral("Página:");
    d.formatoPaginaRodape.clear();
    d.rodape.clear();
    d.fechamento.clear();
    d.previaLarguraPagina = true;
    d.posicaoAssinaturas.larguraMm = 57; // at the annexes' places, narrower

    // Only the top-level codes add up; the differences of the totals come from the totals.
    Decimal soma[4];
    for (int i = 0; i < linhas.quantidade(); ++i) {
        // mid(1, 2) takes the second and third characters: a code starting with "1000" counts, one
        // starting with "1100" does not.
        if (linhas.texto(i, QStringLiteral("CODRE")).mid(1, 2) != QLatin1String("00"))
            continue;
        int k = 0;
        for (const char *campo : {"ORC1", "ARR1", "ORC2", "ARR2"})
            soma[k++] += decimal(linhas.valor(i, linhas.indiceCampo(QLatin1String(campo))));
    }
    d.totalGeral = {QStringLiteral("T O T A L  G E R A L")};
    d.regraAntesTotalGeral = true;
    d.regraDepoisTotalGeral = true;
    for (int periodo = 0; periodo < 2; ++periodo) {
        const Decimal &orcado = soma[2 * periodo];
        const Decimal &arrecadado = soma[2 * periodo + 1];
        // Top-level rows of 100/80 and 50/70 total 150/150, so both differences are 0, where
        // adding the rows' own would print 20 and 20.
        const auto [mais, menos] = diferencas(orcado, arrecadado);
        for (const Decimal &v : {orcado, arrecadado, mais, menos})
            d.totalGeral << ModeloAnexo::formatarValor(v);
    }
    return d;
}

} // namespace

TabelaMemoria lerComparativoReceita(const QSqlDatabase &banco, const PeriodoAnexo &p)
{
    const PeriodoBimestre b = periodoBimestre(bimestreDoMes(p.mes.toInt()), p.ano.toInt());
    std::map<QString, Receita> receitas;
    const TabelaMemoria rectab = ProvedorDados::consultar(
        banco, QStringLiteral("SELECT CODRE, CAST(SUBSTRING(NOMRE FROM 1 FOR 100) AS VARCHAR(100)) AS NOME "
                              "FROM RECTAB WHERE (CodRe not like '9999%') ORDER BY CODRE DESC"));
    // The map sorts by code, so the rows come out ascending although the query is descending.
    // Codes are trimmed here and at the lookup below, or padded ones would not match.
    for (int i = 0; i < rectab.quantidade(); ++i)
        receitas[rectab.texto(i, QStringLiteral("CODRE")).trimmed()].nome =
            rectab.texto(i, QStringLiteral("NOME"));

    // The exercise up to the bimester's end, then the bimester; amounts of codes not in RECTAB are dropped.
    const std::pair<int, QDate> periodos[] = {{1, QDate(b.D1.year(), 1, 1)}, {0, b.D1}};
    for (const auto &[indice, inicio] : periodos) {
        const ConsultaAnexo q = porCodigo(inicio, b.E2);
        const TabelaMemoria t = ProvedorDados::consultar(banco, q.texto, q.parametros);
        for (int i = 0; i < t.quantidade(); ++i) {
            const auto it = receitas.find(t.texto(i, QStringLiteral("CODRE")).trimmed());
            if (it == receitas.end())
                continue;
            it->second.orcado[indice] += decimal(t.valor(i, t.indiceCampo(QStringLiteral("ORCADA_ATUAL"))));
            it->second.arrecadado[indice] += decimal(t.valor(i, t.indiceCampo(QStringLiteral("MES"))));
        }
    }

    QList<DefCampo> campos{DefCampo::texto(QStringLiteral("CODRE"), 16),
                           DefCampo::texto(QStringLiteral("NOME"), 100)};
    for (const char *v : VALORES)
        campos << DefCampo::decimal(QLatin1String(v), 18, 2);
    TabelaMemoria r(campos);
    for (const auto &[codigo, x] : receitas) {
        // A code is left out only when all four amounts are zero; one with nothing in the bimester
        // but something in the exercise keeps its row.
        if (x.orcado[0].ehZero() && x.arrecadado[0].ehZero() && x.orcado[1].ehZero() &&
            x.arrecadado[1].ehZero())
            continue;
        QVariantList valores{codigo, x.nome};
        for (int periodo = 0; periodo < 2; ++periodo) {
            const auto [mais, menos] = diferencas(x.orcado[periodo], x.arrecadado[periodo]);
            for (const Decimal &v : {x.orcado[periodo], x.arrecadado[periodo], mais, menos})
                valores << v.paraTexto(2);
        }
        r.acrescentar(valores);
    }
    return r;
}

DefinicaoAnexo anexoXXXI()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexo10", "XXXI", "COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA");
    const auto valor = [](const char *titulo, const char *campo) {
        return colunaAnexo(titulo, campo, 9, FormatoColuna::Valor);
    };
    // The widths add up to 100: 28 for the title column, then eight columns of 9. The value
    // columns stand in the order in which montarComparativo fills totalGeral after its label.
    a.colunas = {{QStringLiteral("T I T U L O S"), QStringLiteral("CODRE"), FormatoColuna::Texto, 28, false,
                  QStringLiteral("NOME"), QStringLiteral(" ")},
                 valor("Orçada\nno Bim", "ORC1"),
                 valor("Arrecadada\nno Bim", "ARR1"),
                 valor("Diferença\npara Mais", "DIFMAIS1"),
                 valor("Diferença\npara Menos", "DIFMENOS1"),
                 valor("Orçada\nno Exerc", "ORC2"),
                 valor("Arrecadada\nno Exerc", "ARR2"),
                 valor("Diferença\npara Mais", "DIFMAIS2"),
                 valor("Diferença\npara Menos", "DIFMENOS2")};
    a.ler = lerComparativoReceita;
    a.somenteConsolidado = QStringLiteral("Emissão desse Anexo somente CONSOLIDADO !");
    a.logo = true;
    // Copied before montar is set, so the copy does not hold the lambda; the lambda needs a copy
    // of its own because the local a is gone by the time the annex is laid out.
    DefinicaoAnexo base = a;
    a.montar = [base](const TabelaMemoria &linhas, const ContextoAnexo &c) {
        return montarComparativo(base, linhas, c);
    };
    return a;
}

void registrarComparativoReceita(RegistroAnexos &registro)
{
    registro.registrar(anexoXXXI());
}
