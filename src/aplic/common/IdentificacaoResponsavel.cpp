/*
 * Punctuates and judges the identification of persons, keeping no state between calls. For a
 * responsible person, partesIdentificador splits the raw text first, and its kind decides whether
 * the code is padded as a registration number or punctuated. tipoIdentificacao goes by length
 * alone, so a caller must punctuate a value before asking for its kind or validity.
 */
#include "IdentificacaoResponsavel.h"

#include "Funcoes.h"

namespace CodigosAplic
{

QString mascaraIdentificacao(const QString &identificacao)
{
    if (OnlyDigit(identificacao).isEmpty())
        return {};
    return MascaraCnpjCpfCei(identificacao);
}

TipoIdentificacao tipoIdentificacao(const QString &mascarada)
{
    if (mascarada.isEmpty())
        return TipoIdentificacao::Vazia;
    if (mascarada.size() == 14)
        return TipoIdentificacao::CPF;
    if (mascarada.size() == 18)
        return TipoIdentificacao::CNPJ;
    return TipoIdentificacao::Outra;
}

bool cpfValido(const QString &cpf)
{
    return ValidaCPF(cpf);
}
bool cnpjValido(const QString &cnpj)
{
    return ValidaCNPJ(cnpj);
}

bool identificacaoValida(const QString &mascarada)
{
    // A CEI or bare digits come out as Outra and an empty text as Vazia, so both are refused
    // without a check-digit test.
    switch (tipoIdentificacao(mascarada)) {
    case TipoIdentificacao::CPF:
        return cpfValido(mascarada);
    case TipoIdentificacao::CNPJ:
        return cnpjValido(mascarada);
    default:
        return false;
    }
}

namespace
{
// Only a lone "0" counts as no code; "00" goes on to be formatted or judged.
bool codigoVazio(const QString &codigo)
{
    return codigo.isEmpty() || codigo == QLatin1String("0");
}
} // namespace

IdentificadorResponsavel partesIdentificador(const QString &identificador)
{
    // Both calls accept a short text: "MAT123" gives "MAT" and "123", while "MAT" alone gives an
    // empty code.
    return {identificador.left(3), identificador.mid(3, 40).trimmed()};
}

QString formatarIdentificador(const QString &identificador)
{
    const IdentificadorResponsavel p = partesIdentificador(identificador);
    if (codigoVazio(p.codigo))
        return {};
    // "MAT123" becomes "0000000123".
    if (p.tipo == QLatin1String("MAT"))
        return STRZERO(p.codigo, 10);
    return MascaraCnpjCpfCei(p.codigo);
}

ValidacaoResponsavel ValidarRESP_IdentificResponsavel(const QString &identificador)
{
    using F = ValidacaoResponsavel::Falha;
    const IdentificadorResponsavel p = partesIdentificador(identificador);
    const bool matricula = p.tipo == QLatin1String("MAT");
    if (codigoVazio(p.codigo))
        return {{}, matricula ? F::MatriculaVazia : F::CpfVazio};
    if (matricula)
        return {STRZERO(p.codigo, 10), F::Nenhuma};

    // The code is judged as it is stored: punctuated CPF (14) or CNPJ (18); the digits alone are
    // invalid even when the file gets them punctuated.
    ValidacaoResponsavel v{MascaraCnpjCpfCei(p.codigo), F::Nenhuma};
    if (p.codigo.size() == 14) {
        if (!cpfValido(p.codigo))
            v.falha = F::CpfInvalido;
    } else if (p.codigo.size() == 18) {
        if (!cnpjValido(p.codigo))
            v.falha = F::CnpjInvalido;
    } else {
        v.falha = F::TamanhoInvalido;
    }
    return v;
}

} // namespace CodigosAplic
