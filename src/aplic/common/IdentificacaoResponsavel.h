#pragma once

#include <QString>

// The identification of persons that the court's files and the register of responsible persons share:
// CPF and CNPJ, and the identifier of a responsible person. Rules only, with no run and no log, so that
// the manual-entry registers use them without the generation engine; CodigosAplic.h includes them.
namespace CodigosAplic
{

// ---- CPF and CNPJ --------------------------------------------------------------------------------------
enum class TipoIdentificacao { Vazia, CPF, CNPJ, Outra };
// The punctuated identification (MascaraCnpjCpfCei): 14 characters for a CPF, 18 for a CNPJ, 15 for a
// CEI; the digits alone for any other count; empty when there are no digits.
QString mascaraIdentificacao(const QString &identificacao);
// The kind of a punctuated identification by its length (14 CPF, 18 CNPJ).
TipoIdentificacao tipoIdentificacao(const QString &mascarada);
// Check digits of a CPF or CNPJ (punctuation ignored).
bool cpfValido(const QString &cpf);
bool cnpjValido(const QString &cnpj);
// The punctuated identification is a CPF or a CNPJ with valid check digits.
bool identificacaoValida(const QString &mascarada);

// ---- responsible persons -------------------------------------------------------------------------------
// The raw identifier of a responsible person as the queries build it: "MAT" + registration number for a
// servant, "CPF" + the punctuated CPF or CNPJ otherwise. Split into its kind (the first three characters)
// and its code (characters 4 to 43, trimmed).
struct IdentificadorResponsavel {
    QString tipo;
    QString codigo;
};
IdentificadorResponsavel partesIdentificador(const QString &identificador);
// RESP_IdentificResponsavel: the registration number zero-padded to 10 for "MAT", the code re-punctuated
// as CPF, CNPJ or CEI otherwise; empty when the code is empty or "0".
QString formatarIdentificador(const QString &identificador);
// The judgement of the identifier check, without a log, shared with the register of responsible persons
// (the generators log it through ValidarRESP_IdentificResponsavel of CodigosAplic.h): the formatted value
// and what is wrong with the raw identifier. A code of neither 14 nor 18 characters is TamanhoInvalido
// (the file logs it as an invalid CPF).
struct ValidacaoResponsavel {
    enum class Falha { Nenhuma, MatriculaVazia, CpfVazio, CpfInvalido, CnpjInvalido, TamanhoInvalido };
    QString formatado;
    Falha falha = Falha::Nenhuma;
};
ValidacaoResponsavel ValidarRESP_IdentificResponsavel(const QString &identificador);

} // namespace CodigosAplic
