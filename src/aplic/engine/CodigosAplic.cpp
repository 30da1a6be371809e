#include "CodigosAplic.h"

#include "Funcoes.h"
#include "MotorGeracao.h"
#include "SistemaArquivos.h"
#include "VerificacaoLei.h"

namespace CodigosAplic
{

namespace
{
bool opcaoLigada(const QString &opcao)
{
    return opcao == QLatin1String("S");
}
} // namespace

QString codigoUnidade(const QString &unidade, const QString &CkZeroADireitaNaUnidade)
{
    return opcaoLigada(CkZeroADireitaNaUnidade) ? unidade + QLatin1Char('0') : QLatin1Char('0') + unidade;
}

QString codigoUnidadeSQL(const QString &coluna, const QString &CkZeroADireitaNaUnidade)
{
    return opcaoLigada(CkZeroADireitaNaUnidade) ? coluna + QStringLiteral("||'0'")
                                                : QStringLiteral("'0'||") + coluna;
}

QString numeroProjetoAtividade(const QString &projativ, const QString &CkZeroADireitaNoProjetoAtividade)
{
    if (opcaoLigada(CkZeroADireitaNoProjetoAtividade))
        return projativ.left(1) + QLatin1Char('0') + projativ.mid(1, 3);
    return Ret(QStringLiteral("S"), STRZERO(projativ, 5), 5);
}

QString numeroProjetoAtividadeSQL(const QString &coluna, const QString &CkZeroADireitaNoProjetoAtividade)
{
    if (opcaoLigada(CkZeroADireitaNoProjetoAtividade))
        return QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1)||'0'||SUBSTRING(%1 FROM 2 FOR 3)").arg(coluna);
    return QStringLiteral("'0'||") + coluna;
}

FonteRecurso fonteRecurso(const QString &foninduso, const QString &fongrupo, const QString &foncodigo,
                          const QString &fonro)
{
    return {STRZERO(foninduso.trimmed(), 1), STRZERO(fongrupo.trimmed(), 1), STRZERO(foncodigo.trimmed(), 2),
            destinacaoRecurso(fonro)};
}

QString destinacaoRecurso(const QString &fonro)
{
    const QString f = fonro.trimmed();
    return f.isEmpty() ? QStringLiteral("000000") : STRZERO(f, 6);
}

QString referenciaLei(const QString &numero, const QString &ano)
{
    const QString n = STRZERO(numero.trimmed(), 5);
    const QString a = ano.trimmed();
    if (n == QLatin1String("00000") || STRZERO(a, 4) == QLatin1String("0000"))
        return {};
    return n + QLatin1Char('/') + VerificacaoLei::anoComSeculo(a);
}

QString nomeArquivoPDF(const QString &prefixo, const QString &ano, const QString &mes, qint64 sequencia)
{
    return prefixo + ano + mes + QLatin1Char('_') + IntZero(5, sequencia) + QStringLiteral(".PDF");
}

bool existePDF(const ContextoGeracao &ctx, const QString &nome)
{
    return SistemaArquivos::existeArquivo(ctx.pastaCarga() + nome);
}

bool avisarPDFAusente(MotorGeracao &motor, const QString &nome, const QString &descricao,
                      const QString &resolver, const CodigoLog &codigo)
{
    if (existePDF(motor.ctx(), nome))
        return true;
    motor.ctx().Advertencia = true;
    motor.Log(descricao, resolver, motor.registroAtual(), codigo);
    return false;
}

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
    switch (tipoIdentificacao(mascarada)) {
    case TipoIdentificacao::CPF:
        return cpfValido(mascarada);
    case TipoIdentificacao::CNPJ:
        return cnpjValido(mascarada);
    default:
        return false;
    }
}

} // namespace CodigosAplic
