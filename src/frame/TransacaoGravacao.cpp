/*
 * Carries one transaction from start to commit or roll-back, through the data module when m_dm is
 * set and on m_banco otherwise. confirmar() and desfazer() both clear m_ativa before they act, so
 * the transaction is ended at most once and the destructor's roll-back does nothing after either.
 */
#include "TransacaoGravacao.h"

#include "BaseDados.h"
#include "Excecoes.h"

#include <QScopeGuard>

TransacaoGravacao::TransacaoGravacao(TDM &dm, Aberta aberta) : m_dm(&dm)
{
    if (m_dm->emTransacao()) {
        m_ativa = true;
        m_manter = aberta == Aberta::Manter;
        if (!m_manter)
            m_gravacao.emplace(m_dm->conexaoAtual()); // ended here
        return;
    }
    // Marked before the start, so the transaction is never open without the mark; a refused start
    // removes it below.
    m_gravacao.emplace(m_dm->Conexao());
    m_iniciada = m_dm->iniciarTransacao();
    m_ativa = m_iniciada;
    if (!m_ativa) {
        m_erro = m_dm->ultimoErroTransacao();
        VigiaSinaisTermino::gravacaoFalhou(m_dm->conexaoAtual(), m_erro);
        m_gravacao.reset();
    }
}

TransacaoGravacao::TransacaoGravacao(const QSqlDatabase &banco) : m_banco(banco)
{
    m_gravacao.emplace(m_banco);
    if (!m_banco.transaction()) {
        m_erro = m_banco.lastError();
        VigiaSinaisTermino::gravacaoFalhou(m_banco, m_erro);
        // A throwing constructor skips the destructor, but m_gravacao, already built, is still
        // destroyed.
        throw ErroBanco(m_erro);
    }
    m_ativa = true;
    m_iniciada = true;
}

TransacaoGravacao::~TransacaoGravacao()
{
    desfazer();
}

bool TransacaoGravacao::confirmar()
{
    if (!m_ativa)
        return false;
    m_ativa = false;
    // Runs on every way out, after the commit or roll-back, so the write counts as under way until
    // then.
    const auto fim = qScopeGuard([this] { m_gravacao.reset(); });
    if (m_manter)
        return true;
    if (m_dm) {
        if (!m_dm->emTransacao())
            return false;
        if (m_dm->confirmarTransacao())
            return true;
        m_erro = m_dm->ultimoErroTransacao();
        VigiaSinaisTermino::gravacaoFalhou(m_dm->conexaoAtual(), m_erro);
        m_dm->desfazerTransacao();
        return false;
    }
    if (m_banco.commit())
        return true;
    // Read before rollback(), which can replace the connection's last error.
    m_erro = m_banco.lastError();
    VigiaSinaisTermino::gravacaoFalhou(m_banco, m_erro);
    m_banco.rollback();
    return false;
}

void TransacaoGravacao::confirmarOuFalhar()
{
    if (!confirmar())
        throw ErroBanco(m_erro);
}

void TransacaoGravacao::desfazer()
{
    if (!m_ativa)
        return;
    m_ativa = false;
    const auto fim = qScopeGuard([this] { m_gravacao.reset(); });
    if (m_manter)
        return;
    if (m_dm) {
        if (m_dm->emTransacao())
            m_dm->desfazerTransacao();
    } else {
        m_banco.rollback();
    }
}

QSqlError TransacaoGravacao::erro() const
{
    return m_erro;
}
