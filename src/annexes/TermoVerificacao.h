#pragma once

#include "ModeloAnexo.h"

#include <QHash>

// "Anexo XXXX - Termo de Verificação de Saldo": a one-page portrait statement in which the signatories
// declare the cash balance (accounts "3111..."), the bank balance (every other account) and their total at
// the end of the month, each in figures and in words. The balances are the treasury entries (ORDCAI) up to
// the month's last day of the entity's accounts (all accounts when consolidated). A balance without
// entries is zero, and the total is always cash plus bank.
DefinicaoAnexo termoVerificacaoSaldo();

// The text with every "<name>" replaced by its value; a name that has no value is dropped and the text
// around it stays. A "<" without a closing ">" drops the rest of the text.
QString substituirMarcadores(const QString &texto, const QHash<QString, QString> &valores);

// "R$1.234,56 (mil, duzentos e trinta e quatro reais e cinquenta e seis centavos)".
QString valorComExtenso(const Decimal &valor);

void registrarTermoVerificacao(RegistroAnexos &registro);
