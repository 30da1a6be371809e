#include "CodigosDespesa.h"

#include "ContextoGeracao.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "TabelaMemoria.h"

#include <QSqlError>
#include <QSqlRecord>

namespace CodigosDespesa
{

QString numeroEmpenho(const QString &nempg, const QString &ano)
{
    return numeroSequencia(nempg, ano);
}

QString numeroSequencia(const QString &sequencia, const QString &ano)
{
    return STRZERO(sequencia.trimmed(), 6) + QLatin1Char('/') + STRZERO(ano.trimmed(), 4);
}

QString numeroPagamento(const QString &ordem, const QString &ano)
{
    return STRZERO(ordem.trimmed(), 11) + QLatin1Char('/') + STRZERO(ano.trimmed(), 4);
}

QString agenciaBancaria(const QString &agencia, const QString &CkZeroAEsquerdaNaContaBancaria)
{
    return CkZeroAEsquerdaNaContaBancaria == QLatin1String("S") ? StrZeroA(agencia, 10) : agencia;
}

QString contaBancaria(const QString &conta, const QString &CkZeroAEsquerdaNaContaBancaria)
{
    if (CkZeroAEsquerdaNaContaBancaria != QLatin1String("S"))
        return conta;
    const QString zeros = StrZeroA(conta, 16);
    return zeros.mid(1, 14) + QLatin1Char('-') + zeros.mid(15, 1);
}

bool nomeArquivoSimples(const QString &nome)
{
    return !nome.trimmed().isEmpty() && !nome.contains(QLatin1Char('/')) &&
           !nome.contains(QLatin1Char('\\')) && !nome.contains(QLatin1Char(':')) &&
           !nome.contains(QLatin1String(".."));
}

QString codigoUnidade(const QString &unidade, const QString &CkZeroADireitaNaUnidade)
{
    return CodigosAplic::codigoUnidade(unidade, CkZeroADireitaNaUnidade).left(3);
}

void definirEmpenho(TabelaMemoria &t, int linha, const ContextoGeracao &c, const QString &orgao,
                    const QString &unidade, const QString &empenho)
{
    t.definir(linha, QStringLiteral("ORG_Codigo"), c.motor().Ret(QStringLiteral("S"), orgao, 2));
    t.definir(linha, QStringLiteral("UNOR_Codigo"), codigoUnidade(unidade, c.CkZeroADireitaNaUnidade));
    t.definir(linha, QStringLiteral("EMP_Numero"), empenho);
}

bool exigeTipoServicoEngenharia(const QString &elemento, const QString &subelemento)
{
    // The pair is looked for in the list as a piece of text (four digits never straddle a comma); an empty
    // pair is found nowhere.
    const QString par = elemento + subelemento;
    return elemento == QLatin1String("51") ||
           (!par.isEmpty() && QStringLiteral("3606,3622,3905,3916,3921").contains(par));
}

FragmentoSQL mesDoExercicio(const QString &colunaData, const ContextoGeracao &c)
{
    return {QStringLiteral(" EXTRACT(MONTH FROM %1) = ? AND EXTRACT(YEAR FROM %1) = (SELECT CADCLI.MEXER "
                           "FROM CADCLI) ")
                .arg(colunaData),
            {c.Mes.toInt()}};
}

void registrar(MotorGeracao &m, const Mensagem &msg, const QString &descricao,
               const QString &descricaoCodificada, const QString &resolverLinha)
{
    const bool codificada = m.politica().mensagensComCodigo;
    const bool textoCodificado = m.politica().textosCodificados;
    CodigoLog codigo = m.codigo(msg.numero, QString::fromUtf16(msg.assunto));
    if (msg.codigoArquivo)
        codigo.codigo = QString::fromUtf16(msg.codigoArquivo) + QLatin1Char('.') + IntZero(5, msg.numero);
    const QString resolver =
        !resolverLinha.isEmpty()
            ? resolverLinha
            : QString::fromUtf16(textoCodificado && msg.resolverCodificado ? msg.resolverCodificado
                                                                           : msg.resolver);
    const QString texto = textoCodificado && !descricaoCodificada.isEmpty() ? descricaoCodificada : descricao;
    m.ctx().Advertencia = msg.advertencia || (codificada && msg.advertenciaCodificada);
    m.Log(texto, resolver, codificada && msg.linhaZeroCodificada ? 0 : m.registroAtual(), codigo);
}

ConsultaPreparada::ConsultaPreparada(const QSqlDatabase &banco, const QString &texto)
    : m_banco(banco), m_texto(texto)
{
}

std::optional<QVariantList> ConsultaPreparada::primeiraLinha(const QVariantList &valores)
{
    if (!m_consulta) {
        QSqlQuery q(m_banco);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(m_texto))
            throw ErroBanco(q.lastError());
        m_consulta.emplace(std::move(q));
    }
    QSqlQuery &q = *m_consulta;
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        throw ErroBanco(q.lastError());
    std::optional<QVariantList> linha;
    if (q.next()) {
        QVariantList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << q.value(i);
        linha = v;
    }
    q.finish();
    return linha;
}

QString numeroProcesso(const QString &nempg, const QString &ano)
{
    return STRZERO(nempg.trimmed(), 11) + QLatin1Char('/') + ano.trimmed();
}

QString matriculaServidor(const QString &matricula)
{
    const QString m = matricula.left(10).trimmed();
    return m.isEmpty() ? QString() : STRZERO(m, 10);
}

Beneficiado beneficiadoDiaria(const QString &tipo, const QString &matricula, const QString &cpf,
                              FormaBeneficiado forma)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("1")) {
        const QString digitos = OnlyDigit(matricula);
        if (!digitos.isEmpty())
            return {t, STRZERO(digitos, 10)};
        if (forma == FormaBeneficiado::Diaria)
            return {QStringLiteral("2"), MascaraCnpjCpfCei(digitos)};
        return {t, QString()};
    }
    if (t == QLatin1String("2"))
        return {t, forma == FormaBeneficiado::Diaria ? MascaraCnpjCpfCei(cpf) : OnlyDigit(cpf)};
    return {t, QString()};
}

QString codigoCargo(const QString &cargo)
{
    const QString d = OnlyDigit(cargo);
    return d.size() == 6 ? d.left(4) + QLatin1Char('.') + d.mid(4) : d;
}

} // namespace CodigosDespesa
