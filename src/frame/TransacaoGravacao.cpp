#include "TransacaoGravacao.h"

#include "BaseDados.h"

TransacaoGravacao::TransacaoGravacao(TDM &dm) : m_dm(dm)
{
    if (m_dm.emTransacao()) {
        m_ativa = true;
        return;
    }
    m_iniciada = m_dm.iniciarTransacao();
    m_ativa = m_iniciada;
}

TransacaoGravacao::~TransacaoGravacao()
{
    desfazer();
}

bool TransacaoGravacao::confirmar()
{
    if (!m_ativa || !m_dm.emTransacao()) {
        m_ativa = false;
        return false;
    }
    m_ativa = false;
    return m_dm.confirmarTransacao();
}

void TransacaoGravacao::desfazer()
{
    if (!m_ativa)
        return;
    m_ativa = false;
    if (m_dm.emTransacao())
        m_dm.desfazerTransacao();
}
