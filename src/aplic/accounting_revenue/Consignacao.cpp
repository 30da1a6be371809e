#include "Consignacao.h"

#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

namespace
{

const QString LAYOUT_CONSIGNACAO = QStringLiteral("CONSIGNACAO");

// The four amounts, written from the query's columns of the same names.
const char *const VALORES[] = {"CONS_SaldoExercAnterior", "CONS_InscricaoExercicio",
                               "CONS_PagamentoExercicio", "CONS_CancelamentoExercicio"};

} // namespace

void CONSIGNACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("CONSIGNACAO.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(LAYOUT_CONSIGNACAO);
    m.SQL(
        QStringLiteral(
            "select   a.ug as empresa,   '0' AS CONS_NumSequencial,   b.titco AS CONS_Descricao,   "
            "a.saldo_inicial AS CONS_SaldoExercAnterior,   a.credi AS CONS_InscricaoExercicio,   a.debit AS "
            "CONS_PagamentoExercicio,   a.saldo_final AS CONS_CancelamentoExercicio from   conpla_tce_mes a  "
            " "
            "inner join conpla_tce b on b.balco = a.balco where   A.mes = '12'   and b.balco like '2188%'   "
            "and (exists(select extra.balco_tce from extra where extra.balco_tce = a.balco)) "),
        true);
    TabelaMemoria &g = m.CdsGeral();
    const int colDescricao = g.campoObrigatorio(QStringLiteral("CONS_Descricao"));
    const int fNumero = t.campoObrigatorio(QStringLiteral("CONS_NumSequencial"));
    const int fDescricao = t.campoObrigatorio(QStringLiteral("CONS_Descricao"));
    int contador = 0;
    while (!g.fim()) {
        const int linha = g.atual();
        const int r = t.acrescentar();
        // The rows are numbered here; the query's constant is not used.
        t.definir(r, fNumero, m.Ret(QStringLiteral("I"), QString::number(++contador), 0));
        t.definir(r, fDescricao, m.Ret(QStringLiteral("S"), g.texto(linha, colDescricao), 255));
        for (const char *campo : VALORES)
            t.definir(r, QLatin1String(campo),
                      m.Ret(QStringLiteral("V"), g.texto(linha, QLatin1String(campo)), 17));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresConsignacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(LAYOUT_CONSIGNACAO, {campoInteiro(QStringLiteral("CONS_NumSequencial")),
                                             campoTexto(QStringLiteral("CONS_Descricao"), 255),
                                             campoTexto(QStringLiteral("CONS_SaldoExercAnterior"), 17),
                                             campoTexto(QStringLiteral("CONS_InscricaoExercicio"), 17),
                                             campoTexto(QStringLiteral("CONS_PagamentoExercicio"), 17),
                                             campoTexto(QStringLiteral("CONS_CancelamentoExercicio"), 17)});
    registro.registrarGerador(LAYOUT_CONSIGNACAO, CONSIGNACAO);
}
