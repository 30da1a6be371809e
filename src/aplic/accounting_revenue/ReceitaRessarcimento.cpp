#include "ReceitaRessarcimento.h"

#include "CodigosAplic.h"
#include "CodigosContabilReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

namespace
{

const QString LAYOUT_RECEITA_RESSARCIMENTO = QStringLiteral("RECEITA_RESSARCIMENTO");

} // namespace

void RECEITA_RESSARCIMENTO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("RECEITA_RESSARCIMENTO.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(LAYOUT_RECEITA_RESSARCIMENTO);

    // "Gerar Datas do Lançto. do Diario p/ o Final do Periodo" dates every row on the month's last day:
    // the query then groups the month as one date and leaves the date to the rows.
    const bool fimDoPeriodo = m.politica().diarioSegueOpcoesDeData && c.CheckData31;
    const QString dataUnica =
        fimDoPeriodo ? TabelaMemoria::textoData(CodigosContabilReceita::ultimoDiaMes(c)) : QString();
    const int mes = CodigosContabilReceita::primeiroDiaMes(c).month();
    // The month's lines through the journal's date index, and only the run's entity when it has one (the
    // engine's entity filter keeps the same rows).
    FragmentoSQL noMes = CodigosAplic::mesDoExercicioEmDatas(QStringLiteral("A.DATAE"), mes);
    if (const qlonglong entidade = c.entidadeNumerica(); entidade != 0) {
        noMes.texto += QStringLiteral("  AND A.UG = ? ");
        noMes.parametros << entidade;
    }
    m.SQL(
        QStringLiteral("select   A.UG AS EMPRESA,   CAST(A.BALCO AS VARCHAR(11)) AS ECTCE_CODIGO, ") +
            (fimDoPeriodo ? QStringLiteral("  CAST(NULL AS DATE) AS MCC_DATA, ")
                          : QStringLiteral("  A.DATAE AS MCC_DATA, ")) +
            QStringLiteral(
                "  CASE     WHEN A.IE IN (34) THEN '3'     WHEN A.ESTORNO = 'S' THEN '6'     ELSE '2'   "
                "END as TMC_CODIGO,   '0' as RR_NumSequencial,  '3' as RR_TipoRessarcimento,  '' as "
                "CG_IDENTIFICACAO,  '' as RR_NumProcesso,   COALESCE(SUM(CAST(A.CREDI AS NUMERIC(18,2))),0) "
                "AS RR_Valor,   '' as RR_NomeArqPDF FROM   CONDIA_TCE A WHERE   A.IE in (33,32,10,4,34)   "
                "and ((balco like '4192106%') or (balco like '419329951%'))   AND EXTRACT(MONTH FROM "
                "A.DATAE) = ?   AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI) ") +
            noMes.texto + QStringLiteral("Group by 1,2,3,4,5,6,7,8 "),
        true, QVariantList{mes} + noMes.parametros);

    TabelaMemoria &g = m.CdsGeral();
    const QString S = QStringLiteral("S");
    const QString I = QStringLiteral("I");
    while (!g.fim()) {
        const int linha = g.atual();
        const QString identificacao = MascaraCnpjCpfCei(g.texto(linha, QStringLiteral("CG_IDENTIFICACAO")));
        const QString data =
            fimDoPeriodo
                ? dataUnica
                : g.texto(linha, QStringLiteral("MCC_DATA")).replace(QLatin1Char('.'), QLatin1Char('/'));
        const QString sequencial = g.texto(linha, QStringLiteral("RR_NumSequencial"));
        const QString pdf = CodigosAplic::nomeArquivoPDF(QStringLiteral("RR_"), c.Ano, c.Mes,
                                                         OnlyDigit(sequencial).toLongLong());
        m.IncluiDocumento_Diversos(STRZERO(OnlyDigit(sequencial), 5), pdf);
        CodigosAplic::avisarPDFAusente(m, pdf,
                                       QStringLiteral("Indicativo: Crie ou altere Arquivo ") + pdf +
                                           QStringLiteral(" confome solicitado pelo Aplic"),
                                       QStringLiteral("Lançto n.º ") + sequencial,
                                       m.codigo(1, QStringLiteral("Documento")));

        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("ECTCE_Codigo"),
                  m.Ret(S, g.texto(linha, QStringLiteral("ECTCE_CODIGO")), 11));
        t.definir(r, QStringLiteral("MCC_Data"), data);
        t.definir(r, QStringLiteral("TMC_Codigo"), m.Ret(S, g.texto(linha, QStringLiteral("TMC_CODIGO")), 1));
        t.definir(r, QStringLiteral("RR_NumSequencial"), m.Ret(I, sequencial, 0));
        t.definir(r, QStringLiteral("RR_TipoRessarcimento"),
                  m.Ret(I, g.texto(linha, QStringLiteral("RR_TipoRessarcimento")), 0));
        t.definir(r, QStringLiteral("CG_IDENTIFICACAO"), m.Ret(S, identificacao, 20));
        t.definir(r, QStringLiteral("RR_NumProcesso"), QString());
        t.definir(r, QStringLiteral("RR_Valor"),
                  m.Ret(QStringLiteral("V"), g.texto(linha, QStringLiteral("RR_Valor")), 2));
        t.definir(r, QStringLiteral("RR_NomeArqPDF"), m.Ret(S, pdf, 19));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void RENUNCIA_RECEITA(ContextoGeracao &c)
{
    c.ArqXML = QStringLiteral("RENUNCIA_RECEITA.XML");
    c.motor().ProcedureVazia();
}

void registrarGeradoresReceitaRessarcimento(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(
        LAYOUT_RECEITA_RESSARCIMENTO,
        {campoTexto(QStringLiteral("ECTCE_Codigo"), 11), campoTexto(QStringLiteral("MCC_Data"), 10),
         campoTexto(QStringLiteral("TMC_Codigo"), 1), campoInteiro(QStringLiteral("RR_NumSequencial")),
         campoInteiro(QStringLiteral("RR_TipoRessarcimento")),
         campoTexto(QStringLiteral("CG_IDENTIFICACAO"), 20), campoTexto(QStringLiteral("RR_NumProcesso"), 14),
         campoTexto(QStringLiteral("RR_Valor"), 17), campoTexto(QStringLiteral("RR_NomeArqPDF"), 19)});
    registro.registrarGerador(LAYOUT_RECEITA_RESSARCIMENTO, RECEITA_RESSARCIMENTO);
    registro.registrarGerador(QStringLiteral("RENUNCIA_RECEITA"), RENUNCIA_RECEITA);
}
