/*
 * Turns the suite's vehicle, loan, committee and inventory data into the forms the court's files
 * expect. Some functions return SQL text to be placed inside a caller's query, and the others
 * format values already read. The two code tables feed casoSQL, which writes them out as CASE
 * expressions.
 */
#include "CodigosAlmoxarifadoFrota.h"

#include "Funcoes.h"

namespace CodigosAlmoxarifadoFrota
{

namespace
{

// A code of the suite and the court's code for it.
struct Mapa {
    const char *suite;
    const char *tribunal;
};
const Mapa COMBUSTIVEIS[] = {{"A", "1"}, {"D", "2"}, {"G", "3"}, {"F", "4"}};
const Mapa TIPOS_VEICULO[] = {{"1", "1"}, {"2", "3"}, {"3", "7"}, {"4", "6"},
                              {"5", "2"}, {"6", "8"}, {"7", "4"}, {"8", "9"}};

// No ELSE is written, so an unlisted code yields null. With inteiro the result is unquoted:
// vehicle type "2" becomes WHEN '2' THEN 3, whereas fuel "D" becomes WHEN 'D' THEN '2'.
template <size_t N> QString casoSQL(const QString &coluna, const Mapa (&mapa)[N], bool inteiro)
{
    QString casos;
    for (const Mapa &m : mapa)
        casos +=
            inteiro
                ? QStringLiteral(" WHEN '%1' THEN %2").arg(QLatin1String(m.suite), QLatin1String(m.tribunal))
                : QStringLiteral(" WHEN '%1' THEN '%2'")
                      .arg(QLatin1String(m.suite), QLatin1String(m.tribunal));
    return QStringLiteral("CASE TRIM(%1)%2 END").arg(coluna, casos);
}

qlonglong leitura(const QString &km)
{
    // Padding turns a blank reading into fifteen zeros, which convert to 0; text that is not a
    // whole number also converts to 0.
    return STRZERO(km.trimmed(), 15).toLongLong();
}

} // namespace

QString identificacaoVeiculoSQL(const QString &alias, const QString &placa)
{
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1.IDENTIFIC_TCE, '')) <> '' THEN %1.IDENTIFIC_TCE "
                          "ELSE %2 END")
        .arg(alias, placa);
}

QString placaVeiculo(const QString &identificacao)
{
    if (identificacao.size() != 7)
        return {};
    // "ABC1234" becomes "ABC-1234".
    return identificacao.left(3) + QLatin1Char('-') + identificacao.mid(3, 4);
}

QString combustivelSQL(const QString &coluna)
{
    return casoSQL(coluna, COMBUSTIVEIS, false);
}

QString tipoVeiculoSQL(const QString &coluna)
{
    return casoSQL(coluna, TIPOS_VEICULO, true);
}

qlonglong kmRodado(const QString &inicial, const QString &final)
{
    return leitura(final) - leitura(inicial);
}

QString numeroTermoComodato(const QString &numeroDocumento, const QString &ano)
{
    // Digits are extracted before the cut to five: "NF-1234567" of 2017 gives 12345 and then
    // "00000012345/2017".
    const qlonglong numero = STRZERO(OnlyDigit(numeroDocumento).trimmed().left(5), 5).toLongLong();
    if (numero == 0)
        return {};
    return STRZERO(QString::number(numero), 11) + QLatin1Char('/') + ano.trimmed();
}

QString tipoComodatoSQL(const QString &coluna)
{
    return QStringLiteral("CASE UPPER(SUBSTRING(%1 FROM 1 FOR 1)) WHEN 'C' THEN '1' WHEN 'R' THEN '2' END")
        .arg(coluna);
}

QString membroComissaoSQL(const QString &alias)
{
    // The text holds two complete select columns with their aliases, so it belongs in a select
    // list.
    return QStringLiteral("CASE WHEN SUBSTRING(%1.TIPO_MEM FROM 1 FOR 1) = '1' THEN 'MAT' || "
                          "COALESCE(%1.MATRIC_MEM, "
                          "    '0') "
                          "ELSE 'CPF' || COALESCE(%1.CPF_MEM, '0') END AS IDENTIFICACAO, "
                          "SUBSTRING(%1.TIPO_MEM FROM 1 FOR 1) AS TIPO")
        .arg(alias);
}

QString nomeArquivoInventario(const QString &ano, const QString &mes, const QString &portaria)
{
    // Ordinance 12 of March 2017, with the month given as "03", is "INV_201703_00012.PDF".
    return QStringLiteral("INV_") + ano + mes + QLatin1Char('_') + STRZERO(portaria.trimmed(), 5) +
           QStringLiteral(".PDF");
}

} // namespace CodigosAlmoxarifadoFrota
