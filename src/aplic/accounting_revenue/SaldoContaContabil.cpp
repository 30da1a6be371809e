/*
 * Recomputes the trial balance of each period before the load month, then sums the rows of
 * CONPLA_TCE_MES per account and writes the debit and credit totals as one layout row each. The
 * periods run in ascending order, because each call is told whether the one before it succeeded.
 * The sums are queried after the loop, so they see what the recalculation left in the table. The
 * registration function declares the layout that the generator looks up by field name.
 */
#include "SaldoContaContabil.h"

#include "CodigosContabilReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "UCalculaBalanco.h"

namespace
{

const QString LAYOUT_SALDO_CONTA = QStringLiteral("SALDO_CONTA_CONTABIL_TCEMT");

} // namespace

// Keeps the file loop's steps by hand: January lists the file without writing it.
void SALDO_CONTA_CONTABIL_TCEMT(ContextoGeracao &c)
{
    // CRIAR_ARQ stands first in the test below, so it runs in January too; the month only decides
    // whether the work goes on.
    MotorGeracao &m = c.motor();
    c.motor().arquivoAtual().ArqXML = QStringLiteral("SALDO_CONTA_CONTABIL_TCEMT.XML");
    c.motor().arquivoAtual().VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ() || c.parametros().mes() == QLatin1String("01"))
        return;

    TabelaMemoria &t = m.dados().recriar(LAYOUT_SALDO_CONTA);
    const int mes = CodigosContabilReceita::primeiroDiaMes(c).month();
    const int ano = CodigosContabilReceita::primeiroDiaMes(c).year();
    const qlonglong entidade = c.parametros().entidade();
    // Each month carries the closing balances of the one computed just before it; after a period the
    // database refused, the next one sums the journal again. The journal is read once for the movement of
    // every period; should that fail, each period reads its own lines.
    const bool movimentoSomado = SOMA_MOVIMENTO_BALANCETE(m.banco(), mes - 1, entidade, ano);
    // Period 0 has no earlier period to carry balances from, so the flag starts false.
    bool anteriorCalculado = false;
    // For a March load mes is 3: periods 0, 1 and 2 are computed, the same upper limit as the mes
    // - 1 given to the movement sum.
    for (int periodo = 0; periodo < mes; ++periodo) {
        const ResultadoBalancete r =
            CALCULA_BALANCETE(m.banco(), periodo, entidade, ano, anteriorCalculado, movimentoSomado);
        anteriorCalculado = r.situacao == ResultadoBalancete::Calculado;
        if (r.situacao == ResultadoBalancete::PlanoDesatualizado) {
            // The chart is the same for every period: one entry, and nothing computed.
            m.Log(r.mensagem, TITULO_PLANO_DESATUALIZADO, 0, m.codigo(1, QStringLiteral("Plano de Contas")));
            break;
        }
        if (r.situacao == ResultadoBalancete::Falhou)
            m.Log(QStringLiteral("Não foi possível calcular o balancete do período %1: %2")
                      .arg(periodo)
                      .arg(r.mensagem),
                  QString(), 0, m.codigo(2, QStringLiteral("Balancete")));
    }
    // Reached after the early break as well, so the summed movement is cleared however the loop
    // ends.
    if (movimentoSomado)
        LIMPA_MOVIMENTO_BALANCETE(m.banco());

    // MES < mes selects the same periods as the loop: for March, months 0 to 2, added into one row
    // per account.
    m.SQL(QStringLiteral("SELECT UG AS EMPRESA, BALCO AS ECTCE_Codigo, "
                         "SUM(DEBIT) AS SCC_ValorDebito, SUM(CREDI) AS SCC_ValorCredito "
                         "FROM CONPLA_TCE_MES "
                         "WHERE UG = ? AND MES < ? "
                         "GROUP BY 1,2 "),
          {entidade, mes});
    TabelaMemoria &g = m.CdsGeral();
    const int colConta = g.campoObrigatorio(QStringLiteral("ECTCE_Codigo"));
    const int colDebito = g.campoObrigatorio(QStringLiteral("SCC_ValorDebito"));
    const int colCredito = g.campoObrigatorio(QStringLiteral("SCC_ValorCredito"));
    const int fConta = t.campoObrigatorio(QStringLiteral("ECTCE_CODIGO"));
    const int fMes = t.campoObrigatorio(QStringLiteral("SCC_MESCOMPETENCIA"));
    const int fDebito = t.campoObrigatorio(QStringLiteral("SCC_VALORDEBITO"));
    const int fCredito = t.campoObrigatorio(QStringLiteral("SCC_VALORCREDITO"));
    const QString V = QStringLiteral("V");
    // Nothing else in the body moves the cursor, so each pass must reach Incrementar or the loop
    // would not end.
    while (!g.fim()) {
        const int linha = g.atual();
        const int r = t.acrescentar();
        t.definir(r, fConta, m.Ret(QStringLiteral("S"), g.texto(linha, colConta), 11));
        // The row carries the load month, though its sums stop one month earlier: a March load
        // writes "03" over periods 0 to 2.
        t.definir(r, fMes, m.Ret(QStringLiteral("S"), c.parametros().mes(), 2));
        t.definir(r, fDebito, m.Ret(V, g.texto(linha, colDebito), 2));
        t.definir(r, fCredito, m.Ret(V, g.texto(linha, colCredito), 2));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresSaldoContaContabil(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(LAYOUT_SALDO_CONTA, {campoTexto(QStringLiteral("ECTCE_CODIGO"), 11),
                                             campoTexto(QStringLiteral("SCC_MESCOMPETENCIA"), 2),
                                             campoTexto(QStringLiteral("SCC_VALORDEBITO"), 17),
                                             campoTexto(QStringLiteral("SCC_VALORCREDITO"), 17)});
    registro.registrarGerador(LAYOUT_SALDO_CONTA, SALDO_CONTA_CONTABIL_TCEMT);
}
