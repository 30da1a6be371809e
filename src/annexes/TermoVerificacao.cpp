/*
 * Defines the cash verification statement: a query that returns the two balances in one row, and a
 * builder that turns that row into the report description. The builder adds the balances, writes
 * each amount in figures and words and puts them into the fixed texts through their "<name>"
 * markers. The query's column aliases and the marker names are plain strings repeated on both
 * sides, so a change to one must be made to the other as well.
 */
#include "TermoVerificacao.h"

#include "Funcoes.h"
#include "ValorExtenso.h"

namespace
{

// The marker names must match the keys in montarTermo, since a name without a value disappears
// from the printed sentence without any error.
const QString TEXTO_SALDOS = QStringLiteral(
    "\tNesta data, em comprimento as exigências contidas na Resolução 02 de 21 de maio de 2002 do Egrégio "
    "Tribunal de Contas do Estado do Mato Grosso, o abaixo assinado, que o presente sobscreve designado para "
    "fim que especifica, procedeu a verificacao do saldo de Caixa da presente instituição, tendo encontrado "
    "em "
    "moeda corrente a importância de <saldocaixa>, da mesma, conferindo as conciliações bancárias e "
    "balancete "
    "financeiro encontramos um saldo bancário na importância de <saldocorrente>, totalizando um saldo "
    "financeiro disponível no valor de <saldototal>.");
const QString TEXTO_CONTAGEM = QStringLiteral(
    "\tO Valor constante em Caixa foi contado por mim Tesoureiro, conferido pelo servidor responsável pela "
    "apuração dos saldos e visado pelo Chefe deste poder.");

// The balance of the entries of the accounts that the condition picks, up to the month's last day; zero
// when there are none, so that the total never goes blank.
ConsultaAnexo saldo(const QString &contas, const PeriodoAnexo &p)
{
    // The balance is credits minus debits. Each sum has its own COALESCE, because a null on one
    // side would make the whole subtraction null. The date is the first parameter and the entity
    // filter comes after it, in the order of the text.
    ConsultaAnexo q{
        QStringLiteral("(SELECT CAST(COALESCE(SUM(ORDCAI.CREDI), 0) - COALESCE(SUM(ORDCAI.DEBIT), 0) "
                       "AS NUMERIC(18,2)) FROM ORDCAI INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA "
                       "WHERE ") +
            contas + QStringLiteral(" AND ORDCAI.DTLAN <= ? "),
        {p.fimMes()}};
    q += p.filtroEntidade(QStringLiteral("DESCON.EMPRESA"));
    // Closes the sub-select only after the entity filter, which must be part of its WHERE.
    q.texto += QLatin1Char(')');
    return q;
}

ConsultaAnexo consultaTermo(const PeriodoAnexo &p)
{
    // RDB$DATABASE is Firebird's one-row system table, so the two sub-selects come back as a
    // single row. Their conditions exclude each other, so no account is counted in both balances.
    ConsultaAnexo q{QStringLiteral("SELECT "), {}};
    q += saldo(QStringLiteral("DESCON.BALCO LIKE '3111%'"), p);
    q.texto += QStringLiteral(" AS SALDOCAIXA, ");
    q += saldo(QStringLiteral("DESCON.BALCO NOT LIKE '3111%'"), p);
    q.texto += QStringLiteral(" AS SALDOCORRENTE FROM RDB$DATABASE");
    return q;
}

Decimal decimalPrimeiraLinha(const TabelaMemoria &t, const char *campo)
{
    const int i = t.indiceCampo(QLatin1String(campo));
    // An empty table, an absent column and text that is not a number all give a default Decimal
    // instead of an error.
    if (t.vazia() || i < 0)
        return {};
    return Decimal::lerTexto(t.valor(0, i).toString()).value_or(Decimal());
}

DescricaoRelatorio montarTermo(const TabelaMemoria &linhas, const ContextoAnexo &c)
{
    const Decimal caixa = decimalPrimeiraLinha(linhas, "SALDOCAIXA");
    const Decimal corrente = decimalPrimeiraLinha(linhas, "SALDOCORRENTE");
    const QHash<QString, QString> marcadores{
        {QStringLiteral("ano"), c.periodo.ano},
        {QStringLiteral("mes"), MesExtenso(c.periodo.mes.toInt())},
        {QStringLiteral("saldocaixa"), valorComExtenso(caixa)},
        {QStringLiteral("saldocorrente"), valorComExtenso(corrente)},
        {QStringLiteral("saldototal"), valorComExtenso(caixa + corrente)},
    };
    DescricaoRelatorio d;
    d.margensMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    d.titulo = c.nomeEntidade + QStringLiteral("\nTermo de Verificação de Saldo");
    d.pontosTitulo = 10;
    d.subtitulo = {c.periodo.mesAno()};
    d.subtituloNegrito = true;
    d.pontosFonte = 10;
    d.rotuloPagina.clear();
    d.zoomPrevia = 1.0;
    GrupoRelatorio g;
    // Each text becomes a detail with a single memo and no label.
    for (const QString &texto : {TEXTO_SALDOS, TEXTO_CONTAGEM})
        g.detalhes.append({{{QString(), substituirMarcadores(texto, marcadores)}}, false, true});
    d.grupos = {g};
    // The municipality and the date side by side on one line.
    d.fechamento = {c.cidade + QLatin1Char(' ') + ModeloAnexo::dataPorExtenso(c.impressao.date()),
                    QStringLiteral("Por ser verdade, firmamos o presente.")};
    d.assinaturas = c.assinaturas;
    // Blocks 56 mm wide side by side on the portrait page (197.3 mm between the margins), with equal spaces
    // between them and at both ends.
    const qreal espaco = (210 - 2 * 6.35 - 3 * 56) / 4;
    // The space is (210 - 12.7 - 168) / 4 = 7.325 mm, so the blocks start at 7.325, 70.65 and
    // 133.975 mm; the last ends at 189.975, one space before the 197.3 mm edge.
    d.posicaoAssinaturas = {{espaco, 56 + 2 * espaco, 2 * 56 + 3 * espaco}, 56};
    return d;
}

} // namespace

// Copies the text in one pass from left to right. Inserted values are not scanned again, so a "<"
// inside a value is kept. With mes = "maio" and no ano, "em <mes>/<ano>" gives "em maio/".
QString substituirMarcadores(const QString &texto, const QHash<QString, QString> &valores)
{
    QString r;
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype abre = texto.indexOf(QLatin1Char('<'), i);
        if (abre < 0) {
            r += texto.mid(i);
            break;
        }
        r += texto.mid(i, abre - i);
        const qsizetype fecha = texto.indexOf(QLatin1Char('>'), abre + 1);
        // The text before the open "<" has already been copied at this point.
        if (fecha < 0)
            break;
        r += valores.value(texto.mid(abre + 1, fecha - abre - 1));
        i = fecha + 1;
    }
    return r;
}

QString valorComExtenso(const Decimal &valor)
{
    return QStringLiteral("R$") + ModeloAnexo::formatarValor(valor) + QStringLiteral(" (") +
           valorPorExtenso(valor) + QLatin1Char(')');
}

// The two functions are stored, not called: consulta gives the query for a period and montar
// receives the rows it returned.
DefinicaoAnexo termoVerificacaoSaldo()
{
    DefinicaoAnexo a = definicaoAnexo("TFrmTermo", "XXXX", "Termo de Verificação de Saldo");
    a.consulta = consultaTermo;
    a.montar = montarTermo;
    return a;
}

void registrarTermoVerificacao(RegistroAnexos &registro)
{
    registro.registrar(termoVerificacaoSaldo());
}
