#pragma once

#include "CodigosAplic.h"
#include "NumerosAditivos.h"

#include <QDate>
#include <QString>

class ContextoGeracao;
class MotorGeracao;

// What the bank and treasury files (agencies, bank accounts, bank and cash movements, transfers, bank
// reconciliation) share: the distinction between cash and bank accounts, the pieces of SQL that read an
// account of DESCON, and the checks of its bank and agency. The cash-account test and the bank-account
// number rule of the entity's option "zero on the left of the bank account" are the engine's
// (CodigosAplic), which the revenue, payment and journal files use too.
namespace CodigosBancarios
{

// The cash-account test (DESCON.BALCO beginning "3111"), in C++ and as pieces of SQL.
using CodigosAplic::contaCaixa;
using CodigosAplic::contaNaoCaixa;
using CodigosAplic::ehContaCaixa;
// The court's cash accounts (CONDIA_TCE.BALCO and DESCON.BALCO_TCE) begin "1111101".
extern const QString CAIXA_TRIBUNAL;

// "  Coalesce(<alias>.classpi, 0)||'-'||SUBSTRING(<alias>.BALCO FROM 1 FOR 4) AS <coluna>, ": the text
// AchaTipoContaContabil turns into the account type.
QString tipoContaSQL(const QString &alias, const QString &coluna);
// The nature of the funds of a bank account (1 to 8) from its court account A.BALCO_TCE, as the select-list
// column CCBCO_NATUREZARECURSO followed by ", ".
extern const QString NATUREZA_RECURSO;

// The bank date the court's files leave out of the accounts opened in a month: the suite's placeholder
// opening date of accounts carried over from before it was installed.
extern const QDate DATA_ABERTURA_EXCLUIDA;

// The year and month of the load as one number (201703), and of a date column in SQL (NULL when null).
int anoMes(const ContextoGeracao &c);
QString anoMesSQL(const QString &coluna);

// The differences between the files in the texts of the bank and agency checks.
struct TextosConta {
    QString sufixoBancoVazio;      // after "... do Banco não pode ser vazio"
    QString sufixoBancoAusente;    // after "... não encontrado nas Tabela de Bancos do Aplic"
    QString sufixoResolverAusente; // after the where-to-fix text of that error
    QString sufixoAgenciaVazia;    // after "... do Agência não pode ser vazio"
    QString sufixoResolverAgencia; // after the where-to-fix text of that error
    bool agenciaSoDigitos = false; // an agency without digits counts as empty
};
// " (Conta: <numero>)".
QString naConta(const QString &numero);
// Checks a row's bank and agency, each failure an error of the current row: an empty bank, else a bank not
// in the court's table banco; then an empty agency. The entries carry the codes primeiroCodigo,
// primeiroCodigo + 1 and primeiroCodigo + 2 (digitos wide).
void verificarBancoAgencia(MotorGeracao &m, const QString &banco, const QString &agencia,
                           const TextosConta &t, int primeiroCodigo, const QString &assunto, int digitos = 5);
// "Codigo", or "Código" in the texts of the coded messages.
QString palavraCodigo(const MotorGeracao &m);
// Where an account's bank data are corrected.
extern const QString RESOLVER_CONTA;

} // namespace CodigosBancarios
