#pragma once

#include "IdentificacaoResponsavel.h"
#include "LicitacaoPorNumero.h"
#include "LogGeracao.h"
#include "NumerosAditivos.h"

#include <QString>

class ContextoGeracao;
class MotorGeracao;

// The code rules that many APLIC files share, written once: budget unit and project/activity number
// under the per-entity options, sources of funds, law and decree references, the names of the PDF
// documents the court wants beside some records, and CPF/CNPJ identifications (the rules themselves in
// IdentificacaoResponsavel.h, which the register of responsible persons shares), and the procurement process
// a row names by its number (LicitacaoPorNumero.h, which the annexes share).
namespace CodigosAplic
{

// ---- the load's month in a query -----------------------------------------------------------------------
// The month `mes` of the exercise (the year of CADCLI.MEXER) as a range of dates on `coluna`, for a query
// that also tests EXTRACT(MONTH ...) = mes and EXTRACT(YEAR ...) = that year on the same column: the range
// holds exactly the dates those tests accept (from the month's first day up to the next month's), so the
// rows are the same, and the database reads them through the column's index instead of the whole table.
FragmentoSQL mesDoExercicioEmDatas(const QString &coluna, int mes);

// ---- budget unit and project/activity ------------------------------------------------------------------
// UNOR_Codigo: the unit with a "0" behind it when CkZeroADireitaNaUnidade is "S", in front of it
// otherwise (unit "02" gives "020" or "002", "5" gives "50" or "05"). Nothing is cut: the layout's
// field width does that when the value is assigned.
QString codigoUnidade(const QString &unidade, const QString &CkZeroADireitaNaUnidade);
// The same rule as a SQL expression over a column ("A.UNIDADE" → "'0'||A.UNIDADE" or "A.UNIDADE||'0'").
QString codigoUnidadeSQL(const QString &coluna, const QString &CkZeroADireitaNaUnidade);
// PRAT_Numero: with CkZeroADireitaNoProjetoAtividade "S" the first character, "0" and characters 2 to 4
// (1001 gives 10001); otherwise zero-padded on the left to 5 and cut to 5 (1001 gives 01001).
QString numeroProjetoAtividade(const QString &projativ, const QString &CkZeroADireitaNoProjetoAtividade);
// The same rule as a SQL expression over a column.
QString numeroProjetoAtividadeSQL(const QString &coluna, const QString &CkZeroADireitaNoProjetoAtividade);

// ---- sources of funds ----------------------------------------------------------------------------------
// The four codes of a source of funds as the court writes them.
struct FonteRecurso {
    QString DRIDS_Codigo;   // use indicator, 1 digit
    QString DRGRP_Codigo;   // group, 1 digit
    QString DRESP_Codigo;   // specification, 2 digits
    QString DESTREC_Codigo; // destination, 6 digits ("000000" when the line has none)
};
// From the suite's columns FONINDUSO, FONGRUPO, FONCODIGO and FONRO.
FonteRecurso fonteRecurso(const QString &foninduso, const QString &fongrupo, const QString &foncodigo,
                          const QString &fonro);
// DESTREC_Codigo alone: FONRO left-padded with "0" to six characters; "000000" when empty.
QString destinacaoRecurso(const QString &fonro);

// ---- bank accounts -------------------------------------------------------------------------------------
// A cash account: its suite ledger account (DESCON.BALCO) begins "3111". Cash accounts are never bank
// accounts of the court's files; the collection, payment and treasury files tell them apart by this test
// alone, in C++ or in their statements.
bool ehContaCaixa(const QString &balco);
// "  <alias>.BALCO LIKE '3111%' ": the account of alias is a cash account.
QString contaCaixa(const QString &alias);
// "  NOT <alias>.BALCO LIKE '3111%' ": the account of alias is a bank account.
QString contaNaoCaixa(const QString &alias);
// AGN_Codigo and CCBCO_Numero of a bank account under the entity's option "zero on the left of the bank
// account" (CkZeroAEsquerdaNaContaBancaria "S"): the agency's letters and digits zero-padded to 10; the
// account's letters and digits zero-padded to 16, whose first character gives way to a hyphen before the
// check digit (12345-6 gives "00000000012345-6"). With any other option both stand as given.
QString agenciaBancaria(const QString &agencia, const QString &CkZeroAEsquerdaNaContaBancaria);
QString contaBancaria(const QString &conta, const QString &CkZeroAEsquerdaNaContaBancaria);

// ---- law and decree references -------------------------------------------------------------------------
// LEI_Numero / DECR_Numero: the number zero-padded to five digits, "/", the four-digit year (a two-digit
// year gets its century: "17" → "2017", "95" → "1995"). Empty when the number or the year is missing
// (all zeros).
QString referenciaLei(const QString &numero, const QString &ano);

// ---- PDF documents beside records ----------------------------------------------------------------------
// prefixo + ano + mes + "_" + the sequence zero-padded to five digits + ".PDF" ("LEI_", "2017", "03", 2 →
// "LEI_201703_00002.PDF").
QString nomeArquivoPDF(const QString &prefixo, const QString &ano, const QString &mes, qint64 sequencia);
// Whether the document lies in the load folder (the engine's pastaCarga()), found without regard to case.
bool existePDF(const ContextoGeracao &ctx, const QString &nome);
// When the document is missing, logs descricao as a warning (never an error: the record is sent all the
// same) for the current row, with the hint and the entry's code. True when the document is there.
bool avisarPDFAusente(MotorGeracao &motor, const QString &nome, const QString &descricao,
                      const QString &resolver, const CodigoLog &codigo = {});
// A document's name built with a number zero-padded to five digits, whose field in the court's layout has
// room for just that, grows past the field when the number has more digits (or the extension more letters):
// the field would cut it and the record name a file that is not in the load folder. Empty when the name fits
// a field of largura characters; otherwise the log's account of it, for the generator's error ("o nome do
// arquivo SANC_201701_1234567.PDF tem 23 caracteres, e o campo do TCE para o nome do arquivo aceita 21").
QString nomeArquivoExcedente(const QString &nome, int largura);

// ---- responsible persons -------------------------------------------------------------------------------
// Checks and formats the raw identifier of the query row numbered registro, logging as errors of the
// current file: a missing registration number or CPF, and a CPF or CNPJ whose check digits or length do
// not hold (the formatted value is returned all the same). tipoMensagem "PATRIMONIO" points the fixes at
// the asset module's committee register, any other value at the register of responsible persons.
QString ValidarRESP_IdentificResponsavel(MotorGeracao &motor, const QString &identificador,
                                         const QString &tipoMensagem, int registro);

} // namespace CodigosAplic
