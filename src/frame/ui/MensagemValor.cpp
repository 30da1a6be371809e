/*
 * Picks the wording by the field's type and inserts the caption and the trimmed value. Both go
 * into one arg call, so a %1 typed in the value is not itself replaced.
 */
#include "MensagemValor.h"

QString mensagemValorInvalido(const QString &legenda, const DefCampo &def, const QString &valor)
{
    switch (def.tipo) {
    case TipoCampo::Data:
    case TipoCampo::DataHora:
        return QStringLiteral("Data inválida no campo \"%1\": %2").arg(legenda, valor.trimmed());
    case TipoCampo::Hora:
        return QStringLiteral("Hora inválida no campo \"%1\": %2").arg(legenda, valor.trimmed());
    case TipoCampo::Inteiro:
    case TipoCampo::Real:
    case TipoCampo::Decimal:
        return QStringLiteral("Número inválido no campo \"%1\": %2").arg(legenda, valor.trimmed());
    default:
        return QStringLiteral("Valor inválido no campo \"%1\": %2").arg(legenda, valor.trimmed());
    }
}
