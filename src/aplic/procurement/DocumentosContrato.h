#pragma once

#include <QString>

class MotorGeracao;

// The contract family's shared steps: the export of the contract documents of the month into the load
// folder (CONTRATO, PUBLICACAO_CONTRATO, CONTRATO_ACOMPANHAMENTO and CONTRATO_FISCAL run it before their
// own query), and the small rules those files share.
namespace DocumentosContrato
{

// The number a document gets when its file has no counter row: by the contract's year (the contract
// number zero-padded to five digits when the contract is of the exercise, else its two-digit year and the
// last three digits of its number: 0012/16 in 2017 gives 16012) or by its number alone (always the number
// zero-padded to five).
enum class Numeracao { PeloAno, PeloNumero };

// What one file exports: its court document types (a fixed list for the query text), counter name,
// file-name prefix, fallback numbering, and its layout with the fields that carry the exported name
// (separated by ";"). The name is checked against the width those fields have in the layout as declared,
// the narrowest when there are two.
struct Exportacao {
    const char *tiposTribunal;
    const char *contador;
    const char *prefixo;
    Numeracao numeracao;
    const char *layout;
    const char *camposNome;
};

extern const Exportacao CONTRATO;
extern const Exportacao PUBLICACAO;
extern const Exportacao ACOMPANHAMENTO;
extern const Exportacao FISCAL;

// The five-digit (or longer) number of a document without a counter row, from the contract code's number
// (characters 1 to 4) and two-digit year (characters 6 and 7) and the exercise year.
QString numeroSemContador(Numeracao numeracao, const QString &numeroContrato, const QString &anoContrato,
                          const QString &ano);

// The number after the counter's last one (ULTSEQ as read): "00001" for an empty counter, else the next
// number zero-padded to five digits (more digits are kept). Nothing when the counter is not a whole number
// of at most eighteen digits.
bool proximoNumero(const QString &ultimo, qlonglong *numero);

// An extension a document file may be exported with: one to four ASCII letters or digits (a stored value
// could otherwise reach outside the load folder or make an unusable name).
bool extensaoValida(const QString &extensao);

// Exports the file's documents of the month (documents of the entity's contracts, of the file's court
// types, dated in the month of the exercise): each with stored content gets the next number of the file's
// counter row (written at once) or, without a counter row, the fallback number; is written to the load
// folder as prefix + year + month + "_" + number + "." + extension, replacing a file of that name; and
// keeps that name in NOME_ARQDIGITAL_TCE. Throws ErroAplicacao when the layout has none of the name fields. A
// counter that is not a number or that the database refuses to advance is an error of the file that stops the
// export; a refused name, an invalid extension, or a name longer than the file's name field (which would cut
// it) is an error of the file for that document. A document file that cannot be written throws ErroAplicacao.
void exportar(MotorGeracao &m, const Exportacao &e);

// The nature of a document's amendment term (the matched amendment's TERMO): "1" when it is empty or
// begins with "00000", else "2".
QString naturezaDoTermo(const QString &termo);

// The warning text of a file the court asks for that is not in the load folder.
QString textoArquivoAusente(const QString &nome);

// Which contracts the initial load's contract files come from: in the form's run, those signed before the
// exercise and valid into it (`contratosAnterioresVigentes`); the headless run always takes the month's.
bool selecaoInicial(MotorGeracao &m);
// The condition of that selection over the contract CT, with a blank on either side.
QString contratosAnterioresVigentes();

} // namespace DocumentosContrato
