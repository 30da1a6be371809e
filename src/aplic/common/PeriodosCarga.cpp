/*
 * Answers from one constant table which loads send a file and under which months, and words the
 * objection to a month or exercise that they would not send. cargasDoArquivoCadastrado finds the
 * kinds of load, mesesEnviados turns them into months, and motivoMesSemCarga checks a month
 * against those. In both motivo functions an empty text means no objection.
 */
#include "PeriodosCarga.h"

#include "TiposCarga.h"

#include <initializer_list>

namespace
{

struct ArquivoCadastrado {
    const char *arquivo;
    // This order carries through to the months listed and to the wording of the messages.
    std::initializer_list<int> cargas; // in kind order
};

// The files whose rows a register keeps under a month, and the kinds whose file list holds them.
// clang-format off
const ArquivoCadastrado ARQUIVOS[] = {
    {"BANCO_NAO_OFICIAL.XML", {PecasPlanejamento, CargaMensal}},
    {"REMUNERACAO_RESPONSAVEL.XML", {CargaMensal}},
    {"RPPS_INVESTIMENTO.XML", {CargaInicial, CargaMensal}},
    {"RPPS_PLANO_AMORTIZACAO.XML", {CargaMensal}},
    {"RPPS_POLITICA_ANUAL_INVEST.XML", {CargaInicial, CargaMensal}},
    {"RPPS_REL_AVALIACAO_INVEST.XML", {CargaMensal}},
    {"RPPS_RESPONSAVEL_INVESTIMENTO.XML", {CargaMensal}},
    {"RPPS_RESERVAS_CONSTITUIDAS.XML", {CargaMensal}},
    {"RPPS_RESULTADO_ATUARIAL.XML", {CargaMensal}},
    {"RPPS_TITULOS_PUBLICOS.XML", {CargaInicial, CargaMensal}},
    {"RPPS_TITULOS_PUBL_CUSTODIANTE.XML", {CargaMensal}},
    {"CONTROLE_INTERNO_NORMAS.XML", {CargaMensal}},
    {"CONTROLE_INTERNO_PLANO.XML", {CargaMensal}},
    {"CONTROLE_INTERNO_SCI.XML", {CargaMensal}},
};
// clang-format on

QString nomeSemExtensao(const QString &arquivo)
{
    return arquivo.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive) ? arquivo.chopped(4) : arquivo;
}

// "na CARGA INICIAL (mês 99) e na CARGA MENSAL (meses 01 a 12)"; "só na ..." for one kind.
QString ondeVai(const QList<int> &cargas)
{
    // Needs at least one kind, since takeLast below has nothing to take from an empty list;
    // motivoMesSemCarga returns before calling it in that case.
    QStringList partes;
    for (int t : cargas) {
        const QString periodo =
            t == CargaMensal ? QStringLiteral("meses 01 a 12") : QStringLiteral("mês ") + mesDaCarga(t);
        partes << (t == PecasPlanejamento ? QStringLiteral("nas ") : QStringLiteral("na ")) +
                      textoTipoCarga(t) + QStringLiteral(" (") + periodo + QLatin1Char(')');
    }
    if (partes.size() == 1)
        return QStringLiteral("só ") + partes.first();
    const QString ultima = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

} // namespace

QString mesDaCarga(int tipoCarga)
{
    switch (tipoCarga) {
    case PecasPlanejamento:
        return QStringLiteral("00");
    case CargaInicial:
        return QStringLiteral("99");
    // The monthly load covers twelve months, so no single one can be given; mesesEnviados expands
    // it itself.
    default:
        return {};
    }
}

QStringList arquivosCadastrados()
{
    QStringList l;
    for (const ArquivoCadastrado &a : ARQUIVOS)
        l << QLatin1String(a.arquivo);
    return l;
}

// The name must carry its extension, in either case; a file outside the table gets an empty list.
QList<int> cargasDoArquivoCadastrado(const QString &arquivo)
{
    for (const ArquivoCadastrado &a : ARQUIVOS)
        if (arquivo.compare(QLatin1String(a.arquivo), Qt::CaseInsensitive) == 0)
            return QList<int>(a.cargas);
    return {};
}

QStringList mesesEnviados(const QString &arquivo)
{
    // RPPS_INVESTIMENTO.XML gives "99" and then "01" to "12", following the table's order and not
    // the numeric one.
    QStringList meses;
    for (int t : cargasDoArquivoCadastrado(arquivo)) {
        if (t == CargaMensal) {
            for (int m = 1; m <= 12; ++m)
                meses << QString::number(m).rightJustified(2, QLatin1Char('0'));
        } else if (!mesDaCarga(t).isEmpty()) {
            meses << mesDaCarga(t);
        }
    }
    return meses;
}

QString motivoMesSemCarga(const QString &arquivo, const QString &mes)
{
    const QList<int> cargas = cargasDoArquivoCadastrado(arquivo);
    // A file outside the table has no month rule, so it raises no objection. The month is compared
    // as two-digit text: "1" is not found and ends in the last message, as "13" does.
    if (cargas.isEmpty() || mesesEnviados(arquivo).contains(mes))
        return {};
    const QString nome = nomeSemExtensao(arquivo);
    if (mes == mesDaCarga(PecasPlanejamento))
        return QStringLiteral("O mês %1 é o das %2, que não enviam o arquivo %3: ele vai %4.")
            .arg(mes, textoTipoCarga(PecasPlanejamento), nome, ondeVai(cargas));
    if (mes == mesDaCarga(CargaInicial))
        return QStringLiteral("O mês %1 é o da %2, que não envia o arquivo %3: ele vai %4.")
            .arg(mes, textoTipoCarga(CargaInicial), nome, ondeVai(cargas));
    return QStringLiteral("O mês %1 não é o de nenhuma carga: o arquivo %2 vai %3.")
        .arg(mes, nome, ondeVai(cargas));
}

QString motivoAnoForaDoExercicio(const QString &ano, int exercicio)
{
    const QString exercicioTexto = QString::number(exercicio);
    // Compared as text after trimming, so " 2024 " matches 2024 but "02024" does not.
    if (ano.trimmed() == exercicioTexto)
        return {};
    QString motivo =
        QStringLiteral("As cargas deste banco enviam só os registros do exercício %1").arg(exercicioTexto);
    bool numero = false;
    const int outro = ano.trimmed().toInt(&numero);
    // The hint about another database needs a plausible year: with exercise 2024, "2023" gets it,
    // while "23", "abcd" and "0000" get the first sentence alone.
    if (numero && ano.trimmed().size() == 4 && outro > 0)
        motivo += QStringLiteral(": um registro do exercício %1 vai nas cargas do banco do exercício %1")
                      .arg(outro);
    return motivo + QLatin1Char('.');
}
