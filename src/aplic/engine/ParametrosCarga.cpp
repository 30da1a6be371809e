/*
 * Turns a driver's request into the checked parameters of one load. criar rejects a bad kind,
 * entity, year or folder before it fills anything, then derives the period from the month, from
 * the sending date or from the kind's own table entry. Failures leave as ErroAplicacao, so a
 * caller never receives a half-filled object. comEntidade starts from an object already built and
 * repeats only the entity check.
 */
#include "ParametrosCarga.h"

#include "ContextoGeracao.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "TiposCarga.h"

namespace
{

// Shared by criar and comEntidade so both accept the same range; 0 passes because it stands for
// every entity.
void verificarEntidade(int entidade)
{
    if (entidade < 0)
        throw ErroAplicacao(QStringLiteral("Entidade inválida: %1.").arg(entidade));
}

} // namespace

ParametrosCarga ParametrosCarga::criar(const Pedido &pedido)
{
    // Must come before dadosTipoCarga, which is then asked only about a valid kind.
    if (!tipoCargaValido(pedido.tipoCarga))
        throw ErroAplicacao(QStringLiteral("Tipo de carga inválido: %1.").arg(pedido.tipoCarga));
    verificarEntidade(pedido.entidade);
    if (pedido.ano < 1900 || pedido.ano > 9999)
        throw ErroAplicacao(QStringLiteral("Exercício inválido: %1.").arg(pedido.ano));
    if (pedido.pastaSaida.trimmed().isEmpty())
        throw ErroAplicacao(QStringLiteral("Informe a pasta onde os arquivos serão gerados."));

    ParametrosCarga p;
    const DadosTipoCarga &dados = dadosTipoCarga(pedido.tipoCarga);
    // Kept exactly as asked, so its folder may lack the separator that m_pastaSaida gains below;
    // running criar on it again adds the separator again.
    p.m_pedido = pedido;
    p.m_tipoCarga = pedido.tipoCarga;
    p.m_textoTipo = dados.texto;
    p.m_entidade = pedido.entidade;
    p.m_ano = QString::number(pedido.ano);
    p.m_numeroAno = pedido.ano;
    // A folder without its final separator would have the file names glued to its own name: "\x\saida"
    // would write "\x\saidaORGAO.XML" beside it. The separator added is the system's "\", as the parameter
    // packet writes it.
    p.m_pastaSaida = pedido.pastaSaida;
    if (!p.m_pastaSaida.endsWith(QLatin1Char('\\')) && !p.m_pastaSaida.endsWith(QLatin1Char('/')))
        p.m_pastaSaida += QLatin1Char('\\');
    switch (pedido.tipoCarga) {
    case CargaMensal:
        if (pedido.mes < 1 || pedido.mes > 12)
            throw ErroAplicacao(
                QStringLiteral("Mês inválido para a carga mensal: %1 (informe de 01 a 12).").arg(pedido.mes));
        p.m_mes = STRZERO(QString::number(pedido.mes), 2);
        // The year goes along with the month because February's last day depends on it.
        p.m_dia = PegaDia(p.m_mes, p.m_ano);
        p.m_bimestre = ContextoGeracao::bimestreDoMes(p.m_mes);
        break;
    case CargaEnvioImediato:
        // The procurement queries bind the sending date as a date: only a real one goes on.
        if (!pedido.dataTempestivo.isValid())
            throw ErroAplicacao(QStringLiteral("Informe a Data de Referência dos Tempestivos!!!"));
        // Date, text and month all come from this one value: 5 March 2017 gives "05.03.2017" and
        // "03". m_dia stays empty for this kind.
        p.m_dataEnvio = pedido.dataTempestivo;
        p.m_dataTempestivo = pedido.dataTempestivo.toString(QStringLiteral("dd.MM.yyyy"));
        p.m_mes = pedido.dataTempestivo.toString(QStringLiteral("MM"));
        p.m_bimestre = ContextoGeracao::bimestreDoMes(p.m_mes);
        break;
    default:
        p.m_mes = dados.mes;
        p.m_dia = dados.dia;
        p.m_bimestre = dados.bimestre;
    }
    // Read back from the text, so number and text agree in every branch: "03" gives 3.
    p.m_numeroMes = p.m_mes.toInt();
    return p;
}

bool ParametrosCarga::cargaMensal() const
{
    return m_tipoCarga == CargaMensal;
}

ParametrosCarga ParametrosCarga::comEntidade(int entidade) const
{
    verificarEntidade(entidade);
    ParametrosCarga p = *this;
    p.m_entidade = entidade;
    // The stored request changes too; otherwise criar(pedido()) would go back to the previous
    // entity.
    p.m_pedido.entidade = entidade;
    return p;
}
