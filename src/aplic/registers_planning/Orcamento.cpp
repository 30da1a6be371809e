#include "Orcamento.h"

#include "CodigosAplic.h"
#include "CodigosOrcamento.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

using namespace TiposRet;

namespace
{

// DOT_CodigoResumido: every code of the classification, the source and the destination, joined by ".",
// with the unit and the project/activity number under the entity's options.
QString codigoResumidoSQL(const ContextoGeracao &c)
{
    const QString unidade = c.CkZeroADireitaNaUnidade == QLatin1String("S")
                                ? QStringLiteral("A.ORGAO||'.'||A.UNIDADE||'0.'||")
                                : QStringLiteral("A.ORGAO||'.0'||A.UNIDADE||'.'||");
    return unidade + QStringLiteral("A.FUNCAO||'.'||A.SUBFUNCAO||'.'||A.PROGRAMA||'.'||") +
           CodigosAplic::numeroProjetoAtividadeSQL(QStringLiteral("A.PROJATIV"),
                                                   c.CkZeroADireitaNoProjetoAtividade) +
           QStringLiteral("||'.'||A.CATEGORIA||'.'||A.GRUPO||'.'||A.MODALIDADE||'.'||A.ELEMENTO||'.'||"
                          "A.DESDOBRO||'.'||A.FONINDUSO||'.'||A.FONGRUPO||'.'||A.FONCODIGO||'.'||"
                          "Lpad(COALESCE(A.FONRO, '0'), 6, '0') AS DOT_CODIGORESUMIDO, ");
}

} // namespace

void LOA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("LOA.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("LOA"));

    // Sent in every planning and monthly load; the totals are those of the whole municipality.
    m.SQL(QStringLiteral(
              "SELECT   (SELECT CADCLI.MEXER FROM CADCLI) AS LOA_ANOEXERCICIO,   0 AS LOA_PERCARO,   "
              "A.PERCE AS LOA_PERCCREDSUP,   A.LEI AS LEI_NUMERO,   EXTRACT(YEAR FROM A.DTLEI) AS "
              "ANOLEI,   (select coalesce( sum(dotac), 0) from desorc) as LOA_TOTALDESPESA,   "
              "(select coalesce( sum(totor), 0) from recorc) as LOA_TOTALRECEITA  FROM   PARAMORC A"),
          false);

    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const QString lei =
            m.VerificaLEI(QStringLiteral("ORCAMENTO"), g.texto(QStringLiteral("LEI_NUMERO")), true,
                          QStringLiteral("05"), QString(), g.texto(QStringLiteral("ANOLEI")));
        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("LOA_AnoExercicio"),
                  m.Ret(S, g.texto(QStringLiteral("LOA_ANOEXERCICIO")), 4));
        t.definir(r, QStringLiteral("LEI_Numero"), m.Ret(S, lei, 10));
        t.definir(r, QStringLiteral("LOA_PercARO"), m.Ret(V, g.texto(QStringLiteral("LOA_PERCARO")), 2));
        t.definir(r, QStringLiteral("LOA_PercCredSup"),
                  m.Ret(V, g.texto(QStringLiteral("LOA_PERCCREDSUP")), 2));
        t.definir(r, QStringLiteral("LOA_TOTALDESPESA"),
                  m.Ret(V, g.texto(QStringLiteral("LOA_TOTALDESPESA")), 2));
        t.definir(r, QStringLiteral("LOA_TOTALRECEITA"),
                  m.Ret(V, g.texto(QStringLiteral("LOA_TOTALRECEITA")), 2));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void LOA_UG_DETALHE(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("LOA_UG_DETALHE.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("LOA_UG_DETALHE"));

    // Every entity of the municipality, whatever entity was chosen, also those without budget.
    m.SQL(QStringLiteral(
              "select (select mexer from CadCli) as Ano,        e.Cod_Tce,                             "
              "   (select coalesce(sum(dotac),0) from desorc where Empresa = e.Empresa) as Despesa,  "
              "      (select coalesce(sum(totor),0) from recorc where Empresa = e.Empresa) as Receita "
              "  from tabEmpresa e "),
          false);

    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        t.acrescentar({m.Ret(S, g.texto(QStringLiteral("ANO")), 4),
                       m.Ret(S, g.texto(QStringLiteral("COD_TCE")), 7),
                       m.Ret(V, g.texto(QStringLiteral("DESPESA")), 2),
                       m.Ret(V, g.texto(QStringLiteral("RECEITA")), 2)});
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void DOTACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("DOTACAO.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Dotacao"));

    const bool planejamento = c.tipoCarga() == PecasPlanejamento;
    QString sql =
        QStringLiteral("SELECT A.EMPRESA, ") + CodigosOrcamento::colunasClassificacao(QStringLiteral("A"));
    if (planejamento)
        sql += QStringLiteral("'00' AS DOT_MESCRIACAO, ");
    sql += QStringLiteral(
               "A.FONINDUSO AS DRIDS_CODIGO, A.FONGRUPO AS DRGRP_CODIGO, A.FONCODIGO AS DRESP_CODIGO, "
               "Cast(Lpad(COALESCE(A.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO, "
               "CASE WHEN A.FONRO = '999999' THEN COALESCE(FO.DESCRICAO, 'OUTROS') ELSE '' END AS "
               "DESTREC_OUTRO, ") +
           codigoResumidoSQL(c);
    // The level of detail: M = approved at the application modality, otherwise at the element. In the
    // monthly load a ficha detailed to the sub-element is level 3 unless the approved level is M, and
    // an approved level other than M or E leaves it without level.
    if (planejamento)
        sql += QStringLiteral(
            "(SELECT CASE WHEN cc.TCEMT_NIVELDETALHA = 'M' THEN '1' else '2' END FROM CADCLI cc) "
            "AS DOT_NIVELDETALHAMENTO, ");
    else
        sql +=
            QStringLiteral("(SELECT CASE WHEN (A.DESDOBRO <> '00' AND (cc.TCEMT_NIVELDETALHA <> 'M' or "
                           "cc.TCEMT_NIVELDETALHA IS NULL)) THEN '3' WHEN cc.TCEMT_NIVELDETALHA = 'M' THEN "
                           "'1' WHEN cc.TCEMT_NIVELDETALHA = 'E' THEN '2' END FROM CADCLI cc) AS "
                           "DOT_NIVELDETALHAMENTO, ");
    sql += QStringLiteral("SUM(A.DOTAC) AS DOT_VALORORCADO ");
    QVariantList parametros;
    if (planejamento) {
        sql += QStringLiteral("FROM DESORC A LEFT JOIN DESDIS C ON C.FICHA = A.FICHA LEFT JOIN FONRO FO ON "
                              "FO.FONRO = A.FONRO ");
    } else {
        // The fichas without approved amount opened by a credit entry in the month of the load.
        sql += QStringLiteral(
            "FROM DESDIS A LEFT JOIN FONRO FO ON FO.FONRO = A.FONRO INNER JOIN TABPROJATIV B ON "
            "B.PROJATIV = A.PROJATIV WHERE A.EXTRA = 'N' AND A.DOTAC = 0 AND A.FICHA NOT IN "
            "(SELECT C.FICHA FROM DESORC C) AND (SELECT FIRST 1 EXTRACT(MONTH FROM Z.DTLAN) FROM "
            "DESALD Z WHERE Z.FICHA = A.FICHA ORDER BY 1 ) = ? ");
        parametros << CodigosOrcamento::mesCarga(c);
    }
    sql += QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19 ");
    m.SQL(sql, true, parametros);

    const QString mesCriacao = planejamento ? QStringLiteral("00") : c.Mes;
    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const int r = t.acrescentar();
        CodigosOrcamento::definir(
            t, r, CodigosOrcamento::classificacao(m, CodigosOrcamento::Preenchimento::Cortado));
        t.definir(r, QStringLiteral("DOT_MesCriacao"), mesCriacao);
        t.definir(r, QStringLiteral("DOT_ValorOrcado"),
                  m.Ret(V, g.texto(QStringLiteral("DOT_VALORORCADO")), 2));
        t.definir(r, QStringLiteral("DOT_CodigoResumido"),
                  m.Ret(S, g.texto(QStringLiteral("DOT_CODIGORESUMIDO")), 51));
        t.definir(
            r, QStringLiteral("DOT_NivelDetalhamento"),
            m.Ret(QStringLiteral("I"), g.texto(QStringLiteral("DOT_NIVELDETALHAMENTO")), 0).toLongLong());
        t.definir(r, QStringLiteral("DESTREC_OUTRO"), g.texto(QStringLiteral("DESTREC_OUTRO")).left(60));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresOrcamento(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("LOA"), {campoTexto(QStringLiteral("LOA_AnoExercicio"), 4),
                                                campoTexto(QStringLiteral("LEI_Numero"), 10),
                                                campoTexto(QStringLiteral("LOA_PercARO"), 6),
                                                campoTexto(QStringLiteral("LOA_PercCredSup"), 6),
                                                campoTexto(QStringLiteral("LOA_TOTALDESPESA"), 17),
                                                campoTexto(QStringLiteral("LOA_TOTALRECEITA"), 17)});
    dados.definirCampos(QStringLiteral("LOA_UG_DETALHE"),
                        {campoTexto(QStringLiteral("LOA_AnoExercicio"), 4),
                         campoTexto(QStringLiteral("UG_CODIGO"), 7),
                         campoTexto(QStringLiteral("ORCINI_VALORDESPESA"), 17),
                         campoTexto(QStringLiteral("ORCINI_VALORRECEITA"), 17)});
    dados.definirCampos(QStringLiteral("Dotacao"), {campoTexto(QStringLiteral("ORG_Codigo"), 2),
                                                    campoTexto(QStringLiteral("UNOR_Codigo"), 3),
                                                    campoTexto(QStringLiteral("FN_Codigo"), 2),
                                                    campoTexto(QStringLiteral("SFN_Codigo"), 3),
                                                    campoTexto(QStringLiteral("PRG_Codigo"), 4),
                                                    campoTexto(QStringLiteral("PRAT_Numero"), 5),
                                                    campoTexto(QStringLiteral("CTEC_Codigo"), 1),
                                                    campoTexto(QStringLiteral("NDESP_Codigo"), 1),
                                                    campoTexto(QStringLiteral("MDAP_Codigo"), 2),
                                                    campoTexto(QStringLiteral("ELDE_Codigo"), 2),
                                                    campoTexto(QStringLiteral("SELDE_Codigo"), 2),
                                                    campoTexto(QStringLiteral("DOT_MesCriacao"), 2),
                                                    campoTexto(QStringLiteral("DOT_ValorOrcado"), 17),
                                                    campoTexto(QStringLiteral("DOT_CodigoResumido"), 51),
                                                    campoInteiro(QStringLiteral("DOT_NivelDetalhamento")),
                                                    campoTexto(QStringLiteral("DRIDS_Codigo"), 1),
                                                    campoTexto(QStringLiteral("DRGRP_Codigo"), 1),
                                                    campoTexto(QStringLiteral("DRESP_Codigo"), 2),
                                                    campoTexto(QStringLiteral("DESTREC_CODIGO"), 6),
                                                    campoTexto(QStringLiteral("DESTREC_OUTRO"), 60)});
    registro.registrarGerador(QStringLiteral("LOA"), LOA);
    registro.registrarGerador(QStringLiteral("LOA_UG_DETALHE"), LOA_UG_DETALHE);
    registro.registrarGerador(QStringLiteral("DOTACAO"), DOTACAO);
}
