#pragma once

#include "DescricaoCadastro.h"

#include <QString>

#include <functional>
#include <optional>

class TDM;

// The rules of the data-entry registers that need no screen: number checks, the blank test, list codes,
// attachment names and copies, and the existence checks of the exit lookups (always with bound values).

// A period of a row that no load sends (DescricaoCadastro::periodo): the field to focus and the message,
// "Campo <caption> Inválido" with the generation's ending, then why. texto gives a column's text as its
// control shows it; exercicio is the open exercise (0: unknown, the year is not checked).
struct PeriodoRecusado {
    QString campo;
    QString mensagem;
};
std::optional<PeriodoRecusado> periodoRecusado(const DescricaoCadastro &d,
                                               const std::function<QString(const QString &coluna)> &texto,
                                               int exercicio);

// The investment (or authorisation) number "99999/AAAA": with every blank removed the text must be 10
// characters; split at "/", the number is the digits of the first part zero-padded to 5 and the year
// those of the second zero-padded to 4. Number or year empty, or number "00000": invalid. A valid text
// is rewritten as number + "/" + year.
bool ValidaNumeroInvest(QString &texto);

// The reserve number "99999999999/9999": on a text that holds "/", the part before it and the part after
// it, each trimmed and without blanks, are zero-padded on the left to 11 and 4 characters and joined by
// "/". A text without "/" is left as it is. Always accepted.
bool NormalizaNumeroReserva(QString &texto);

// The blank test of a required field: empty or only blanks; a date control holding no date (its empty
// mask, only blanks, "/" and "_") is blank too.
bool textoEmBranco(const QString &texto, bool data = false);
// The blank test of a field with an input mask: no letter and no digit among its literals.
bool mascaraEmBranco(const QString &texto);

// The code an item of a coded list begins with ("1" of "1 - Saldo", "101" of "101 - Outros"): its
// leading digits; empty when it begins with none.
QString codigoInicial(const QString &item);

// The name of an attached document: prefix, four-digit year, two-digit month, "_", the digits of the
// document number zero-padded to 5, ".PDF".
QString nomeAnexo(const QString &prefixo, const QString &ano, const QString &mes, const QString &numero);
// Year and month ("2017", "03") of a date typed as "dd/mm/yyyy".
QString anoDaData(const QString &data);
QString mesDaData(const QString &data);

// Copies the chosen file into the NOTAS folder (created when missing) under nome, replacing a file of that
// name in any letter case whole. Refused, with erro set and nothing copied, when nome is not a plain file
// name, is longer than larguraMaxima (the column that keeps it; 0: no limit), the source cannot be read
// or the copy fails.
bool copiarAnexo(const QString &origem, const QString &pastaNotas, const QString &nome, int larguraMaxima,
                 QString *erro);

// The exit checks, each one query with the typed text bound (never written into the SQL):
// the entity code exists in TABEMPRESA (a text that is not a whole number exists nowhere);
bool entidadeExiste(TDM &dm, const QString &texto);
// the supplier code exists in DESFOR; its NOME goes into nome;
bool fornecedorExiste(TDM &dm, const QString &texto, QString *nome);
// the law number and year exist in TCEMT_LEI (of any entity);
bool leiExiste(TDM &dm, const QString &numero, const QString &ano);
// the law number exists in TCEMT_LEI with that approval date ("dd/mm/yyyy"; a text that is no date
// finds nothing);
bool leiComDataExiste(TDM &dm, const QString &numero, const QString &data);
// the exercise year of the open database (CADCLI.MEXER); 0 when CADCLI has no row;
int exercicioAberto(TDM &dm);
// a fixed SELECT with one "?" finds a row for the typed code (as a whole number when inteiro: a text
// that is not one exists nowhere).
bool codigoExiste(TDM &dm, const QString &sql, const QString &texto, bool inteiro);
