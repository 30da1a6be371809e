/*
 * Forwards a generator's calls for one row to the engine: columns are read from the engine's
 * query, checks go to its log, and values are written to the layout table, the text, date and
 * value setters passing them through Ret() first. acrescentar() must come before the setters,
 * because they write to the row whose index it leaves in m_registro.
 */
#include "LinhaArquivo.h"

#include "MotorGeracao.h"

using namespace TiposRet;

ContextoGeracao &LinhaArquivo::ctx() const
{
    return m_motor.ctx();
}

QString LinhaArquivo::coluna(const QString &nome) const
{
    return m_motor.CdsGeral().texto(nome);
}

QVariant LinhaArquivo::valorColuna(const QString &nome) const
{
    return m_motor.CdsGeral().valor(nome);
}

bool LinhaArquivo::nula(const QString &nome) const
{
    // Asks for the raw value, since coluna() gives "" for a null and for an empty text alike.
    return m_motor.CdsGeral().valor(nome).isNull();
}

int LinhaArquivo::registro() const
{
    return m_motor.registroAtual();
}

TabelaMemoria &LinhaArquivo::consulta() const
{
    return m_motor.CdsGeral();
}

void LinhaArquivo::verificar(const Verificacao &v, const QString &descricao,
                             const QString &descricaoCodificada, const QString &resolver) const
{
    m_motor.registrar(v, descricao, descricaoCodificada, resolver);
}

int LinhaArquivo::acrescentar()
{
    // From here on the setters fill the new record and no longer reach the one before.
    m_registro = m_registros.acrescentar();
    return m_registro;
}

void LinhaArquivo::texto(const QString &campo, const QString &valor, int tamanho)
{
    m_registros.definir(m_registro, campo, m_motor.Ret(S, valor, tamanho));
}

void LinhaArquivo::data(const QString &campo, const QString &valor)
{
    m_registros.definir(m_registro, campo, m_motor.Ret(D, valor, 10));
}

void LinhaArquivo::valor(const QString &campo, const QString &valor)
{
    m_registros.definir(m_registro, campo, m_motor.Ret(V, valor, 2));
}

void LinhaArquivo::definir(const QString &campo, const QVariant &valor)
{
    m_registros.definir(m_registro, campo, valor);
}

void LinhaArquivo::inteiro(const QString &campo, const QString &valor, const QString &resolver)
{
    // The test is on the optional, not on the number, so a 0 is written like any other value.
    if (const std::optional<qlonglong> n = m_motor.inteiroOuErro(valor, campo, resolver))
        m_registros.definir(m_registro, campo, *n);
}
