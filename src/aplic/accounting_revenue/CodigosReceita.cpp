/*
 * Supplies the revenue files with SQL for the levels of a revenue code, with grouping and ordering
 * in memory that follow the database's rules, and with exact sharing of amounts. The niveis
 * functions return, for each level, a code expression and the condition that admits a row.
 * uniaoDeNiveis groups rows already read, once per selection, and sorts the union. RepartoPrevisao
 * uses repartir to correct forecast values that a query repeats on several rows. Amounts are added
 * as Decimal and split in whole hundredths, so no cents are lost.
 */
#include "CodigosReceita.h"

#include "CodigosAplic.h"
#include "ContextoGeracao.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "TabelaMemoria.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace CodigosReceita
{

namespace
{

QString substring(const QString &x, int inicio, int tamanho)
{
    return QStringLiteral("SUBSTRING(") + x + QStringLiteral(" FROM %1 FOR %2)").arg(inicio).arg(tamanho);
}

// " AND SUBSTRING(x FROM inicio FOR tamanho) <> '<zeros>' "
QString naoZero(const QString &x, int inicio, int tamanho, const QString &zeros)
{
    return QStringLiteral("  AND ") + substring(x, inicio, tamanho) + QStringLiteral(" <> '") + zeros +
           QStringLiteral("' ");
}

// The levels cut a code to its first 1, 2, 3, 4, 7, 10 and 13 characters; the digits each adds start at
// these positions, one digit for the first four levels and a group of two for the others.
struct Corte {
    int tamanho;
    int inicio;
    // Zero marks the first level, which has no test and takes every row.
    int digitos;
};
// Positions count the points of a code such as 1112.04.31.00. The cut of 7 gives 1112.04 and is
// taken because characters 6 and 7 are "04"; the cut of 13 is refused because characters 12 and 13
// are "00". That code therefore appears at the first six levels.
const Corte CORTES[] = {{1, 1, 0}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}, {7, 6, 2}, {10, 9, 2}, {13, 12, 2}};

QList<NivelSQL> niveisPorCorte(const QString &x)
{
    QList<NivelSQL> r;
    // The condition looks only at the digits the level itself adds, so a code that ends in zeros
    // is not repeated at deeper levels it does not reach.
    for (const Corte &c : CORTES)
        r.append({QStringLiteral("  ") + substring(x, 1, c.tamanho) + QLatin1Char(' '),
                  c.digitos == 0 ? QString()
                                 : naoZero(x, c.inicio, c.digitos, QString(c.digitos, QLatin1Char('0')))});
    return r;
}

} // namespace

QList<NivelSQL> niveisPrevisaoCabecalho()
{
    // Position of the digit or group each level adds in the court code (1.2.3.4.56.78.90).
    struct Grupo {
        int inicio;
        int digitos;
    };
    // Here the code has a point after each of its first digits, so the positions differ from those
    // of CORTES: level 5 tests characters 9 and 10, the "56" of 1.2.3.4.56.78.90.
    static const Grupo GRUPOS[] = {{0, 0}, {3, 1}, {5, 1}, {7, 1}, {9, 2}, {12, 2}, {15, 2}};
    QList<NivelSQL> r;
    for (int n = 1; n <= 7; ++n) {
        const QString coluna = QStringLiteral("RT.N%1").arg(n);
        const Grupo &g = GRUPOS[n - 1];
        // Each level has its own column, RT.N1 to RT.N7, so nothing is cut. From level 2 on, a
        // null column fails the comparison and drops the row.
        r.append({QLatin1Char(' ') + coluna + QLatin1Char(' '),
                  g.digitos == 0 ? QString()
                                 : naoZero(QLatin1Char(' ') + coluna, g.inicio, g.digitos,
                                           QString(g.digitos, QLatin1Char('0')))});
    }
    return r;
}

QList<NivelSQL> niveisPrevisaoDeducao()
{
    return niveisPorCorte(QStringLiteral(" RD.COD_TCE"));
}

QList<NivelSQL> niveisBimestrais(const QString &x)
{
    return niveisPorCorte(x);
}

QList<NivelSQL> niveisArrecadacao(const QString &x)
{
    // Level n keeps the first `prefixo` characters and completes the thirteen with `zeros`; it is taken
    // when the characters from `inicio` on are not all zero, and (levels 4 to 6) when its own digit is not.
    struct Nivel {
        int prefixo;
        const char *zeros;
        int inicio;
        int tamanho;
        const char *vazio;
        // Zero means no test of a single digit beyond the one on the characters from inicio on.
        int digito;
    };
    // Runs from the full code to the first digit, and prefix plus zeros always make thirteen
    // characters. 1112.04.31.00 fails the first row, passes the second as itself, the third as
    // 1112.04.00.00, the fourth as 1112.00.00.00, and so on to 1000.00.00.00.
    static const Nivel NIVEIS[] = {
        {0, "", 12, 2, "00", 0},
        {11, "00", 9, 2, "00", 0},
        {8, "00.00", 6, 2, "00", 0},
        {5, "00.00.00", 4, 10, "0.00.00.00", 4},
        {3, "0.00.00.00", 3, 11, "00.00.00.00", 3},
        {2, "00.00.00.00", 2, 12, "000.00.00.00", 2},
        {1, "000.00.00.00", 1, 13, "0000.00.00.00", 0},
    };
    QList<NivelSQL> r;
    for (const Nivel &n : NIVEIS) {
        const QString codigo = n.prefixo == 0
                                   ? x
                                   : QLatin1Char(' ') + substring(x, 1, n.prefixo) + QStringLiteral("||'") +
                                         QLatin1String(n.zeros) + QStringLiteral("' ");
        QString condicao = naoZero(x, n.inicio, n.tamanho, QLatin1String(n.vazio));
        if (n.digito > 0)
            condicao += naoZero(x, n.digito, 1, QStringLiteral("0"));
        r.append({codigo, condicao});
    }
    return r;
}

// The position of the value field is resolved once here, since acrescentar may need it for each
// repeated key.
RegistrosPorChave::RegistrosPorChave(TabelaMemoria &tabela, PoliticaChave politica, const QString &campoValor)
    : m_tabela(tabela), m_politica(politica), m_campoValor(tabela.campoObrigatorio(campoValor))
{
}

// Returns the new row, or -1 when the key already has one, and the caller must fill fields only in
// the first case. The amount is not stored for a new row: the caller writes it, and later sums
// start from what it wrote.
int RegistrosPorChave::acrescentar(const QStringList &chave, const Decimal &valor, const MotorGeracao &m)
{
    // Without a key policy every call adds a row, and neither keys nor repetitions are recorded.
    if (m_politica == PoliticaChave::Nenhuma)
        return m_tabela.acrescentar();
    // The separator keeps keys such as ("1", "23") and ("12", "3") apart, which plain joining
    // would merge.
    const QString texto = chave.join(QChar(0x1f));
    const auto it = m_linhas.constFind(texto);
    if (it == m_linhas.constEnd()) {
        const int linha = m_tabela.acrescentar();
        m_linhas.insert(texto, linha);
        return linha;
    }
    ++m_repetidas;
    // Under any other policy the first row stays as it was and the repeated amount is only
    // counted, not added.
    if (m_politica == PoliticaChave::SomaValor) {
        const Decimal soma = valorDe(m_tabela.texto(it.value(), m_campoValor)) + valor;
        m_tabela.definir(it.value(), m_campoValor, m.Ret(QStringLiteral("V"), soma.paraTextoCurto(), 2));
    }
    return -1;
}

Decimal valorDe(const QString &texto)
{
    // An empty amount counts as zero instead of reaching the parser.
    return texto.trimmed().isEmpty() ? Decimal() : Decimal::deTexto(texto);
}

QString valorExibido(const Decimal &valor, int digitosInteiros)
{
    const QString t = valor.paraTexto(2, QLatin1Char(','));
    // The sign is set aside first so that the padding zeros come after it and the points are
    // counted on digits alone.
    const bool negativo = t.startsWith(QLatin1Char('-'));
    const QString corpo = negativo ? t.mid(1) : t;
    const int virgula = int(corpo.indexOf(QLatin1Char(',')));
    QString inteiro = STRZERO(corpo.left(virgula), digitosInteiros);
    // Points go in from the right, and stopping above 0 avoids one at the start: "1234567" becomes
    // "1.234.567", and 12.50 with six whole digits becomes "000.012,50".
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + corpo.mid(virgula);
}

Fonte fonteDe(const TabelaMemoria &consulta, int l, const MotorGeracao &m)
{
    const QString S = QStringLiteral("S");
    // Padding precedes the cut to width, so a DRESP_CODIGO of "5" becomes "05". Files that group
    // or match by source depend on all of them using these same widths.
    const auto campo = [&](const char *nome, int tamanho) {
        return m.Ret(S, STRZERO(consulta.texto(l, QLatin1String(nome)).trimmed(), tamanho), tamanho);
    };
    return {campo("DRIDS_CODIGO", 1), campo("DRGRP_CODIGO", 1), campo("DRESP_CODIGO", 2),
            campo("DESTREC_CODIGO", 6)};
}

void definirFonte(TabelaMemoria &t, int r, const Fonte &f)
{
    t.definir(r, QStringLiteral("DRIDS_Codigo"), f.iduso);
    t.definir(r, QStringLiteral("DRGRP_Codigo"), f.grupo);
    t.definir(r, QStringLiteral("DRESP_Codigo"), f.especificacao);
    t.definir(r, QStringLiteral("DESTREC_Codigo"), f.destinacao);
}

const QString RECEITA_EXCLUIDA = QStringLiteral("1911.99.00.00");

ContaBancaria contaBancaria(const QString &banco, const QString &agencia, const QString &conta,
                            const ContextoGeracao &c, const MotorGeracao &m)
{
    const QString S = QStringLiteral("S");
    // The width is applied before the option for zeros on the left, and the bank code is not
    // subject to that option.
    return {m.Ret(S, banco, 3),
            CodigosAplic::agenciaBancaria(m.Ret(S, agencia, 10), c.opcoes().CkZeroAEsquerdaNaContaBancaria),
            CodigosAplic::contaBancaria(m.Ret(S, conta, 16), c.opcoes().CkZeroAEsquerdaNaContaBancaria)};
}

const QString CODIGO_ARRECADADO = QStringLiteral(" Coalesce(RT.CODRE_ORIGEM, B.CODRE) ");
// A null FONRO becomes "000000" and "12" becomes "000012". The query must give the alias B to the
// table with the source columns.
const QString FONTE_EXECUCAO = QStringLiteral(
    "  B.FONINDUSO AS DRIDS_CODIGO,   B.FONGRUPO AS DRGRP_CODIGO,   B.FONCODIGO AS DRESP_CODIGO, "
    "  Cast(Lpad(COALESCE(B.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO, ");
// Only the destination 999999 carries a description, "OUTROS" when FO has none; the others get an
// empty text. The query must join FO.
const QString OUTRA_DESTINACAO =
    QStringLiteral("  CASE     WHEN B.FONRO = '999999' THEN COALESCE(FO.DESCRICAO, 'OUTROS')     ELSE '' "
                   "  END AS DESTREC_OUTRO, ");
// The lines are summed per code, entity and source before the join, so several budget lines of one
// source do not multiply the rows of RT; two sources still give two rows. Being a left join, it
// keeps codes without a budget line.
const QString LINHAS_ORCAMENTO_AGRUPADAS = QStringLiteral(
    "  LEFT JOIN (SELECT CODRE, EMPRESA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, SUM(TOTOR) AS TOTOR "
    "FROM RECORC GROUP BY CODRE, EMPRESA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO) RO ON RO.CODRE = RT.CODRE ");
// The window runs over the grouped rows, so FONTES is the number of sources of the code in the
// entity, not of its RECORC lines. The inner join leaves out codes without a budget line.
const QString LINHAS_ORCAMENTO_POR_FONTE = QStringLiteral(
    "  INNER JOIN (SELECT CODRE, EMPRESA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, SUM(TOTOR) AS TOTOR, "
    "COUNT(*) OVER (PARTITION BY CODRE, EMPRESA) AS FONTES "
    "FROM RECORC GROUP BY CODRE, EMPRESA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO) RO ON RO.CODRE = RT.CODRE ");

FragmentoSQL mesDoLancamento(const ContextoGeracao &c)
{
    const int mes = c.parametros().numeroMes();
    FragmentoSQL r{QStringLiteral("  AND EXTRACT(MONTH FROM A.DTLAN) = ? "
                                  "  AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) "),
                   {mes}};
    // The month's entries through the index of their date.
    const FragmentoSQL datas = CodigosAplic::mesDoExercicioEmDatas(QStringLiteral("A.DTLAN"), mes);
    // The date condition is added to the EXTRACT tests and does not replace them; its values go
    // after the month, as its text does.
    r.texto += datas.texto;
    r.parametros += datas.parametros;
    return r;
}

FragmentoSQL unir(const QList<FragmentoSQL> &selecoes, const QString &separador, const QString &fim)
{
    FragmentoSQL r;
    for (const FragmentoSQL &s : selecoes) {
        // The separator goes only between selections that have text before them. Separator and
        // ending bring no values, so they must hold no placeholders.
        if (!r.texto.isEmpty())
            r.texto += separador;
        r.texto += s.texto;
        r.parametros += s.parametros;
    }
    r.texto += fim;
    return r;
}

// Two values as the database orders them: nulls first, texts without their trailing blanks (the database
// compares texts padded with blanks).
int compararComoBanco(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal here, unlike in an SQL comparison, so that null keys fall into one group
    // and sort together.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString &x = *static_cast<const QString *>(a.constData());
        const QString &y = *static_cast<const QString *>(b.constData());
        // The lengths shrink past the trailing blanks without copying the texts: "AB  " and "AB"
        // compare as equal, while leading blanks still count.
        qsizetype nx = x.size(), ny = y.size();
        while (nx > 0 && x[nx - 1] == QLatin1Char(' '))
            --nx;
        while (ny > 0 && y[ny - 1] == QLatin1Char(' '))
            --ny;
        return QStringView(x).first(nx).compare(QStringView(y).first(ny), Qt::CaseSensitive);
    }
    return TabelaMemoria::comparar(a, b);
}

namespace
{

struct AntesNoBanco {
    bool operator()(const std::vector<QVariant> &a, const std::vector<QVariant> &b) const
    {
        // The first column that differs decides. The second key is read by the positions of the
        // first, so both must have the same number of values.
        for (size_t i = 0; i < a.size(); ++i)
            if (const int r = compararComoBanco(a[i], b[i]); r != 0)
                return r < 0;
        return false;
    }
};

} // namespace

TabelaMemoria uniaoDeNiveis(const QList<DefCampo> &colunas, const std::vector<SelecaoNivel> &selecoes,
                            const std::vector<int> &ordem)
{
    // The last column of the layout is the sum and those before it form the key, so the list must
    // hold at least one column.
    const size_t agrupadas = size_t(colunas.size()) - 1;
    const int casas = colunas.last().decimais;
    std::vector<TabelaMemoria::Linha> linhas;
    for (const SelecaoNivel &s : selecoes) {
        // Groups are kept per selection: the same key coming from two selections stays as two
        // rows, as in a UNION ALL. Using the database's comparison here puts keys that differ only
        // in trailing blanks into one group.
        std::map<std::vector<QVariant>, std::optional<Decimal>, AntesNoBanco> grupos;
        const TabelaMemoria &t = *s.linhas;
        for (int l = 0; l < t.quantidade(); ++l) {
            if (!s.participa(t, l))
                continue;
            std::vector<QVariant> chave(agrupadas);
            // A negative position means the selection has no such column and uses its fixed value,
            // as a literal in a select list would.
            for (size_t k = 0; k < agrupadas; ++k)
                chave[k] = s.colunas[k] >= 0 ? t.valor(l, s.colunas[k]) : s.fixos[k];
            // The sum stays empty until a value that is not null arrives, as SUM does: null, 5 and
            // null give 5, while only nulls give null and not zero. The group is created in both
            // cases.
            std::optional<Decimal> &soma = grupos[std::move(chave)];
            if (!t.nulo(l, s.soma)) {
                const Decimal d = Decimal::deTexto(t.texto(l, s.soma));
                soma = soma ? *soma + d : d;
            }
        }
        for (auto &[chave, soma] : grupos) {
            TabelaMemoria::Linha linha;
            linha.valores = chave;
            linha.valores.push_back(soma ? QVariant(soma->paraTexto(casas)) : QVariant());
            linhas.push_back(std::move(linha));
        }
    }
    // ordem holds positions counted from zero in the output row. Being stable, the sort leaves
    // rows that tie in the order of the selections and, inside each, of their keys.
    std::stable_sort(
        linhas.begin(), linhas.end(), [&ordem](const TabelaMemoria::Linha &a, const TabelaMemoria::Linha &b) {
            for (const int k : ordem)
                if (const int r = compararComoBanco(a.valores[size_t(k)], b.valores[size_t(k)]); r != 0)
                    return r < 0;
            return false;
        });
    TabelaMemoria r(colunas);
    r.carregarLinhas(std::move(linhas));
    return r;
}

namespace
{

// The value in hundredths, its mantissa at scale 2; throws when it has more decimals.
Decimal::Mantissa centesimos(const Decimal &d)
{
    // 12.5 has mantissa 125 at scale 1 and becomes 1250.
    Decimal::Mantissa m = d.mantissa();
    int escala = d.escala();
    for (; escala < 2; ++escala)
        m *= 10;
    // Extra decimals are accepted when they are only zeros: 12.500 is reduced to 12.5 and gives
    // 1250, while 12.345 throws, since cutting it would lose value.
    if (escala > 2) {
        const Decimal reduzido = d.normalizado();
        if (reduzido.escala() > 2)
            throw ErroAplicacao(QStringLiteral("Valor com mais de duas casas decimais para repartir: ") +
                                d.paraTextoCurto());
        return centesimos(reduzido);
    }
    return m;
}

// a / b rounded to the nearest integer, halves away from zero; b is not zero.
Decimal::Mantissa divisaoArredondada(Decimal::Mantissa a, Decimal::Mantissa b)
{
    // The division truncates towards zero, so the remainder is compared by twice its size with the
    // divisor. For 7 / 2 the quotient 3 leaves 1, and 2 >= 2 moves it to 4; -7 / 2 goes from -3 to
    // -4.
    Decimal::Mantissa q = a / b;
    const Decimal::Mantissa resto = a % b;
    const Decimal::Mantissa r2 = resto < 0 ? -resto * 2 : resto * 2;
    const Decimal::Mantissa bAbs = b < 0 ? -b : b;
    if (r2 >= bAbs)
        q += ((a < 0) == (b < 0)) ? 1 : -1;
    return q;
}

} // namespace

// Returns one share per weight, in the order of the weights, and the shares add up exactly to the
// amount. 100.00 over three equal weights gives 33.33, 33.33 and 33.34. No weights give an empty
// list, so the amount is then placed nowhere.
QList<Decimal> repartir(const Decimal &valor, const QList<Decimal> &pesos)
{
    QList<Decimal> r;
    if (pesos.isEmpty())
        return r;
    const Decimal::Mantissa total = centesimos(valor);
    QList<Decimal::Mantissa> p;
    Decimal::Mantissa soma = 0;
    for (const Decimal &peso : pesos) {
        p << centesimos(peso);
        soma += p.last();
    }
    // Avoids a division by zero by sharing equally. This also happens when weights cancel out:
    // 10.00 over 5 and -5 gives 5.00 and 5.00.
    if (soma == 0) {
        for (Decimal::Mantissa &x : p)
            x = 1;
        soma = p.size();
    }
    Decimal::Mantissa dados = 0;
    for (qsizetype i = 0; i + 1 < p.size(); ++i) {
        // The multiplication comes before the division so that rounding happens only once per
        // share; the product of both values in hundredths has to fit the mantissa.
        const Decimal::Mantissa parte = divisaoArredondada(total * p[i], soma);
        r << Decimal::deMantissa(parte, 2);
        dados += parte;
    }
    // The last share is what is left and not a rounded quotient, so it absorbs the rounding
    // differences of the others.
    r << Decimal::deMantissa(total - dados, 2);
    return r;
}

QStringList RepartoPrevisao::chaveDe(const TabelaMemoria &t, int l, const QStringList &colunas)
{
    QStringList r;
    // The values are trimmed, so ajuste has to receive trimmed values in this same column order to
    // find its key.
    for (const QString &c : colunas)
        r << t.texto(l, c).trimmed();
    return r;
}

// Works in three passes: collect the distinct uses and parts, split each group's values over its
// parts by weight, then store per key the share minus the full value. With a value of 100.00 and
// parts weighing 3 and 1, the shares are 75.00 and 25.00. Separate keys get -25.00 and -75.00; a
// single key holding both rows sums 200.00 and gets -100.00, which leaves 100.00.
RepartoPrevisao::RepartoPrevisao(const TabelaMemoria &linhas, const QStringList &colunasChave,
                                 const QString &colunaGrupo, const QStringList &colunasParte,
                                 const QString &colunaPeso, const QStringList &colunasValor)
{
    struct Parte {
        std::vector<QVariant> chave;
        Decimal peso;
    };
    struct Previsao {
        QList<Decimal> valores;
        std::vector<Parte> partes;
        QList<QList<Decimal>> partilha; // per part, one amount per value column
    };
    const AntesNoBanco antes;
    QHash<QString, Previsao> previsoes;
    // One distinct combination of output key, group and part, which is one place where the query
    // repeats the group's values.
    struct Uso {
        QString chave;
        QString grupo;
        std::vector<QVariant> parte;
    };
    std::vector<Uso> usos;
    QSet<QString> vistos;
    for (int l = 0; l < linhas.quantidade(); ++l) {
        const QString grupo = linhas.texto(l, colunaGrupo);
        std::vector<QVariant> parte;
        QStringList textoParte;
        for (const QString &c : colunasParte) {
            parte.push_back(linhas.valor(l, linhas.campoObrigatorio(c)));
            // A null is written as a control character so that it does not pass for an empty text
            // in the set of combinations seen.
            textoParte << (linhas.nulo(l, linhas.campoObrigatorio(c)) ? QString(QChar(0x01))
                                                                      : linhas.texto(l, c));
        }
        const QString chave = chaveDe(linhas, l, colunasChave).join(QChar(0x1f));
        const QString uso = chave + QChar(0x1e) + grupo + QChar(0x1e) + textoParte.join(QChar(0x1f));
        // A combination that comes again adds nothing, or the full value would be subtracted once
        // for each repeated row.
        if (vistos.contains(uso))
            continue;
        vistos.insert(uso);
        usos.push_back({chave, grupo, parte});

        Previsao &p = previsoes[grupo];
        // The values come from the first row of the group; later rows are taken to carry the same
        // ones.
        if (p.valores.isEmpty())
            for (const QString &c : colunasValor)
                p.valores << valorDe(linhas.texto(l, c));
        // Two parts are the same when neither sorts before the other. One part used under several
        // keys enters the split, and its weight, only once.
        const bool nova = std::none_of(p.partes.begin(), p.partes.end(), [&](const Parte &x) {
            return !antes(x.chave, parte) && !antes(parte, x.chave);
        });
        if (nova)
            p.partes.push_back({parte, valorDe(linhas.texto(l, colunaPeso))});
    }
    for (Previsao &p : previsoes) {
        // A fixed order makes the split independent of the order of the rows, since the last part
        // takes the rounding difference. The shares are stored by these positions, so the parts
        // must not move afterwards.
        std::stable_sort(p.partes.begin(), p.partes.end(),
                         [&](const Parte &a, const Parte &b) { return antes(a.chave, b.chave); });
        QList<Decimal> pesos;
        for (const Parte &x : p.partes)
            pesos << x.peso;
        p.partilha = QList<QList<Decimal>>(qsizetype(p.partes.size()));
        for (const Decimal &v : p.valores) {
            const QList<Decimal> partes = repartir(v, pesos);
            for (qsizetype i = 0; i < partes.size(); ++i)
                p.partilha[i] << partes[i];
        }
    }
    for (const Uso &u : usos) {
        const Previsao &p = previsoes[u.grupo];
        qsizetype i = 0;
        // The search has no end test because the first pass put the part of every use into its
        // group.
        while (antes(p.partes[size_t(i)].chave, u.parte) || antes(u.parte, p.partes[size_t(i)].chave))
            ++i;
        // A key can gather several parts and several groups, so the differences add up in one list
        // with a position per value column.
        QList<Decimal> &soma = m_ajustes[u.chave];
        if (soma.isEmpty())
            soma = QList<Decimal>(p.valores.size());
        for (qsizetype k = 0; k < p.valores.size(); ++k)
            soma[k] += p.partilha[i][k] - p.valores[k];
    }
}

const QStringList NIVEL_E_FONTE{QStringLiteral("ESPRC_CODIGO"), QStringLiteral("DRIDS_CODIGO"),
                                QStringLiteral("DRGRP_CODIGO"), QStringLiteral("DRESP_CODIGO"),
                                QStringLiteral("DESTREC_CODIGO")};

Decimal RepartoPrevisao::ajuste(const QStringList &chave, int valor) const
{
    const auto it = m_ajustes.constFind(chave.join(QChar(0x1f)));
    // An unknown key or a position out of range gives zero, so the caller can add the result
    // without testing it.
    if (it == m_ajustes.constEnd() || valor < 0 || valor >= it->size())
        return {};
    return it->at(valor);
}

// The entry's deduction: the one its own revenue line names (CODRE_REF), else the one that deducts the
// deduction line's own code, else the first by code.
QString deducaoDoLancamento()
{
    // Taking a single CODRE per ficha keeps an entry from being repeated once for each deduction
    // configured. The entry table must have the alias A, and the inner join leaves out entries
    // whose FICHADEDUZ has no deduction.
    return QStringLiteral(
        "INNER JOIN RECORC_DEDUCOES RD ON RD.FICHA = A.FICHADEDUZ "
        "  AND RD.CODRE = (SELECT FIRST 1 D.CODRE FROM RECORC_DEDUCOES D WHERE D.FICHA = A.FICHADEDUZ "
        "    ORDER BY IIF(D.CODRE_REF = (SELECT L.CODRE FROM RECDIS L WHERE L.FICHA = A.FICHA), 0, 1), "
        "      IIF(D.CODRE = (SELECT L.CODRE FROM RECDIS L WHERE L.FICHA = D.FICHA), 0, 1), D.CODRE) ");
}

void avisarDeducoesDaFicha(MotorGeracao &m, const FragmentoSQL &lancamentos, int numero,
                           const QString &assunto)
{
    // The fragment received must run from FROM to a WHERE, with the aliases A and RD, because
    // further conditions are appended with AND. A ficha is reported only when no deduction names
    // the entry's own line and another has a different court code; if all share one court code,
    // the choice changes nothing in it. DISTINCT folds the entries of a ficha together.
    FragmentoSQL sql{
        QStringLiteral("SELECT DISTINCT A.FICHADEDUZ, RD.CODRE, RD.COD_TCE ") + lancamentos.texto +
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM RECORC_DEDUCOES D WHERE D.FICHA = A.FICHADEDUZ "
                           "   AND D.CODRE_REF = (SELECT L.CODRE FROM RECDIS L WHERE L.FICHA = A.FICHA)) "
                           " AND EXISTS (SELECT 1 FROM RECORC_DEDUCOES D WHERE D.FICHA = A.FICHADEDUZ "
                           "   AND D.COD_TCE IS DISTINCT FROM RD.COD_TCE) "
                           "ORDER BY 1"),
        lancamentos.parametros};
    const TabelaMemoria fichas = ProvedorDados::consultar(m.banco(), sql.texto, sql.parametros);
    for (int i = 0; i < fichas.quantidade(); ++i) {
        const QString ficha = fichas.texto(i, QStringLiteral("FICHADEDUZ")).trimmed();
        // A second query lists every deduction of the ficha, so the message shows the alternatives
        // beside the one chosen.
        const TabelaMemoria deducoes = ProvedorDados::consultar(
            m.banco(),
            QStringLiteral("SELECT CODRE, COD_TCE FROM RECORC_DEDUCOES WHERE FICHA = ? ORDER BY CODRE"),
            {ficha.toLongLong()});
        QStringList lista;
        for (int d = 0; d < deducoes.quantidade(); ++d)
            lista << deducoes.texto(d, QStringLiteral("CODRE")).trimmed() + QStringLiteral(": ") +
                         deducoes.texto(d, QStringLiteral("COD_TCE")).trimmed();
        m.arquivoAtual().Advertencia = true;
        // The entry carries 0 as its record because it concerns the ficha and not a row of the
        // file.
        m.Log(QStringLiteral("A ficha de receita ") + ficha +
                  QStringLiteral(" tem mais de uma dedução configurada (") +
                  lista.join(QStringLiteral("; ")) +
                  QStringLiteral(") e a receita dos lançamentos não diz qual: vão com a dedução ") +
                  fichas.texto(i, QStringLiteral("CODRE")).trimmed() + QStringLiteral(" (") +
                  fichas.texto(i, QStringLiteral("COD_TCE")).trimmed() + QStringLiteral(")"),
              QStringLiteral("Configurações > Receitas > Aba Deduções"), 0, m.codigo(numero, assunto));
    }
}

} // namespace CodigosReceita
