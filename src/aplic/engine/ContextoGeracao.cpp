/*
 * Derives row colours, bimesters and the entity condition from the run's state, and gives access
 * to the bound engine, throwing when none is bound.
 */
#include "ContextoGeracao.h"

#include "ErroAplicacao.h"

CorLinhaArquivo LinhaListaArquivos::cor() const
{
    if (!completa)
        return CorLinhaArquivo::Padrao;
    if (status.endsWith(QStringLiteral("COM ERROS!")))
        return CorLinhaArquivo::VermelhoClaro;
    if (status.endsWith(QStringLiteral("COM ADVERTÊNCIA!")))
        return CorLinhaArquivo::FaceBotao;
    return CorLinhaArquivo::Padrao;
}

ContextoGeracao::~ContextoGeracao() = default;

QString ContextoGeracao::bimestreDoMes(const QString &mes)
{
    bool ok = false;
    const int m = mes.toInt(&ok);
    // The range test also rejects the load periods "00" and "99", which have no bimester.
    if (!ok || mes.size() != 2 || m < 1 || m > 12)
        return {};
    // Integer division pairs the months: 3 and 4 give 2, 11 and 12 give 6.
    return QStringLiteral("0%1").arg((m + 1) / 2);
}

// The entity is bound as a value, while coluna and conector enter the SQL text as they are.
FragmentoSQL ContextoGeracao::daEntidade(const QString &coluna, const QString &conector) const
{
    const int entidade = m_parametros.entidade();
    if (entidade == 0)
        return {};
    return {QLatin1Char(' ') + conector + QLatin1Char(' ') + coluna + QStringLiteral(" = ? "), {entidade}};
}

MotorGeracao &ContextoGeracao::motor() const
{
    if (!m_motor)
        throw ErroAplicacao(
            QStringLiteral("Nenhuma geração em andamento: o motor de geração não foi preparado."));
    return *m_motor;
}
