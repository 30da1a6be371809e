#include "ExecucaoContrato.h"

#include "CodigosAplic.h"
#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "DocumentosContrato.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

using namespace TiposRet;

namespace
{

using CodigosDespesa::Mensagem;


// The stoppage checks, both pointing at the annulment of the contract register. The headless run words
// the missing term differently (registrar picks that text).
constexpr char16_t MENU_ANULA[] = u"Módulo Contas > Cadastros Auxiliares > 12 - Contratos > Botão Anula";
const Mensagem PRAZO_VAZIO{2, u"Prazo do Contrato", MENU_ANULA};
const Mensagem MOTIVO_VAZIO{3, u"Motivo de Rescisão/Paralisação do Contrato", MENU_ANULA};
// The annotation's PDF, which the user places in the load folder: a warning while it is missing, in both
// runs (the where-to-fix names the contract, so it is given per row).
const Mensagem PDF_APOSTILAMENTO{1, u"Arquivo PDF", u"", nullptr, true};


// The select items of the contract every row names (CT the contract): entity, code, year, the amendment
// in force with its nature, and the type.
FragmentoSQL colunasContrato(MotorGeracao &m)
{
    const FragmentoSQL cont = m.PreparaSQL_CONT_NUMADITIVO();
    return {QStringLiteral("CT.EMPRESA, CT.CODIGO AS CONT_NUMERO, CT.ANO AS CONT_ANO, ") + cont.texto +
                QStringLiteral(" CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO"),
            cont.parametros};
}

// The contract and amendment numbers of the current query row (checked and logged as every contract file
// does), written with the type as the first three fields of a new row of the file; the row's index.
int linhaDoContrato(MotorGeracao &m, TabelaMemoria &t)
{
    ContextoGeracao &c = m.ctx();
    TabelaMemoria &g = m.CdsGeral();
    m.VerificaCONT_NumAditivo(g.texto(QStringLiteral("CONT_NATUREZA")), true);
    const int r = t.acrescentar();
    t.definir(r, QStringLiteral("CONT_Numero"), m.Ret(S, c.VarContNumero, 16));
    t.definir(r, QStringLiteral("CONT_NumAditivo"), m.Ret(S, c.VarContNumAdit, 16));
    t.definir(r, QStringLiteral("CONT_Tipo"), m.Ret(I, g.texto(QStringLiteral("CONT_TIPO")), 0).toLongLong());
    return r;
}

// The budget codes of an allocation (A), sliced from its accounting codes: organ and unit from CODLO,
// function, subfunction, program and project or activity from CFPRO, and the five parts of the economic
// category from CATEC.
const QString CODIGOS_DOTACAO = QStringLiteral(
    "SUBSTRING(A.CODLO FROM 3 FOR 2) AS ORG_CODIGO, SUBSTRING(A.CODLO FROM 5 FOR 2) AS UNOR_CODIGO, "
    "SUBSTRING(A.CFPRO FROM 1 FOR 2) AS FN_CODIGO, SUBSTRING(A.CFPRO FROM 4 FOR 3) AS SFN_CODIGO, "
    "SUBSTRING(A.CFPRO FROM 8 FOR 4) AS PRG_CODIGO, SUBSTRING(A.CFPRO FROM 13 FOR 4) AS PRAT_NUMERO, "
    "SUBSTRING(A.CATEC FROM 1 FOR 1) AS CTEC_CODIGO, SUBSTRING(A.CATEC FROM 3 FOR 1) AS NDESP_CODIGO, "
    "SUBSTRING(A.CATEC FROM 5 FOR 2) AS MDAP_CODIGO, SUBSTRING(A.CATEC FROM 8 FOR 2) AS ELDE_CODIGO, "
    "SUBSTRING(A.CATEC FROM 11 FOR 2) AS SELDE_CODIGO, C.FONINDUSO AS DRIDS_CODIGO, C.FONGRUPO AS "
    "DRGRP_CODIGO, C.FONCODIGO AS DRESP_CODIGO, LPAD(COALESCE(C.FONRO, '0'), 6, '0') AS DESTREC_CODIGO, "
    "'1' AS CONTD_NATUREZAVALOR, COALESCE(A.VALOR, 0) AS CONTD_VALOR ");

} // namespace

void CONTRATO_APOSTILAMENTO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("CONTRATO_APOSTILAMENTO.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Contrato_Apostilamento"));
    const bool inicial = DocumentosContrato::selecaoInicial(m);
    const FragmentoSQL contrato = colunasContrato(m);
    const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(QStringLiteral("A.DTLAN"), c);
    m.SQL(
        QStringLiteral("SELECT ") + contrato.texto +
            QStringLiteral(
                ", SUBSTRING(A.TERMO FROM 1 FOR 5) AS TERMO, '000000' || SUBSTRING(A.TERMO FROM 1 FOR 5) || "
                "'/' || EXTRACT(YEAR FROM A.DTLAN) AS CONTA_NUMERO, A.DTLAN AS CONTA_DATA, A.VALOR AS "
                "CONTA_VALOR FROM CONTRATOSAPOSTILAMENTO A INNER JOIN CONTRATOS CT ON CT.CODIGO = "
                "A.CONTRATO WHERE") +
            (inicial ? DocumentosContrato::contratosAnterioresVigentes() : mes.texto) +
            QStringLiteral("ORDER BY CT.CODIGO, A.DTLAN, A.TERMO"),
        true, contrato.parametros + (inicial ? QVariantList{} : mes.parametros));

    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const int r = linhaDoContrato(m, t);
        // The name is reported whether the file is there or not: the user places it, the system never
        // makes it.
        const QString pdf = QStringLiteral("CONTA_") + c.Ano + c.Mes + QLatin1Char('_') +
                            STRZERO(g.texto(QStringLiteral("TERMO")), 5) + QStringLiteral(".PDF");
        if (!CodigosAplic::existePDF(c, pdf))
            CodigosDespesa::registrar(m, PDF_APOSTILAMENTO, DocumentosContrato::textoArquivoAusente(pdf), {},
                                      QStringLiteral("Contrato n.º ") +
                                          g.texto(QStringLiteral("CONT_NUMERO")));
        t.definir(r, QStringLiteral("CONTA_Numero"), m.Ret(S, g.texto(QStringLiteral("CONTA_NUMERO")), 16));
        t.definir(r, QStringLiteral("CONTA_Data"), m.Ret(D, g.texto(QStringLiteral("CONTA_DATA")), 10));
        t.definir(r, QStringLiteral("CONTA_NomeArqPDF"), m.Ret(S, pdf, 22));
        t.definir(r, QStringLiteral("CONTA_Valor"), m.Ret(V, g.texto(QStringLiteral("CONTA_VALOR")), 2));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void CONTRATO_DOTACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("CONTRATO_DOTACAO.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Contrato_Dotacao"));
    const bool inicial = DocumentosContrato::selecaoInicial(m);
    const FragmentoSQL assinados = CodigosDespesa::mesDoExercicio(QStringLiteral("CT.DTASSI"), c);
    const FragmentoSQL aditados = CodigosDespesa::mesDoExercicio(QStringLiteral("CAD.DTLAN"), c);
    // The contract's own allocations with the contract's numbers, then the same allocations under each
    // amendment launched in the month with the amendment's term and the first character of its history
    // type as nature. Rows equal in every column are one row.
    m.SQL(
        QStringLiteral("WITH TABCONTRATO AS (SELECT DISTINCT CT.EMPRESA, CT.CODIGO AS CONT_NUMERO, CT.ANO AS "
                       "CONT_ANO, CAST('' AS VARCHAR(20)) AS CONT_NUMADITIVO, CAST('1' AS VARCHAR(10)) AS "
                       "CONT_NATUREZA, CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO, ") +
            CODIGOS_DOTACAO +
            QStringLiteral("FROM CONTRATOS_DOTACAO A INNER JOIN CONTRATOS CT ON CT.CODIGO = A.CONTRATO INNER "
                           "JOIN DESDIS C ON C.FICHA = A.FICHA WHERE") +
            (inicial ? DocumentosContrato::contratosAnterioresVigentes() : assinados.texto) +
            QStringLiteral(
                "UNION SELECT DISTINCT CT.EMPRESA, CT.CODIGO AS CONT_NUMERO, CT.ANO AS CONT_ANO, "
                "COALESCE(CAD.TERMO, '') AS CONT_NUMADITIVO, SUBSTRING(CAD.TIPOHIST FROM 1 FOR 1) AS "
                "CONT_NATUREZA, CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO, ") +
            CODIGOS_DOTACAO +
            QStringLiteral(
                "FROM CONTRATOSADITAMENTO CAD INNER JOIN CONTRATOS_DOTACAO A ON A.CONTRATO = CAD.CONTRATO "
                "INNER JOIN CONTRATOS CT ON CT.CODIGO = CAD.CONTRATO INNER JOIN DESDIS C ON C.FICHA = "
                "A.FICHA WHERE") +
            aditados.texto +
            QStringLiteral(
                "AND A.ANO_FICHA = (SELECT CADCLI.MEXER FROM CADCLI)) SELECT * FROM TABCONTRATO ORDER BY "
                "CONT_NUMERO, CONT_NUMADITIVO, CONT_NATUREZA, ORG_CODIGO, UNOR_CODIGO, FN_CODIGO, "
                "SFN_CODIGO, PRG_CODIGO, PRAT_NUMERO, CTEC_CODIGO, NDESP_CODIGO, MDAP_CODIGO, ELDE_CODIGO, "
                "SELDE_CODIGO, DRIDS_CODIGO, DRGRP_CODIGO, DRESP_CODIGO, DESTREC_CODIGO, CONTD_VALOR"),
        true, (inicial ? QVariantList{} : assinados.parametros) + aditados.parametros);

    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const int r = linhaDoContrato(m, t);
        const auto texto = [&g](const char *coluna) { return g.texto(QString::fromLatin1(coluna)); };
        const CodigosAplic::FonteRecurso fonte = CodigosAplic::fonteRecurso(
            texto("DRIDS_CODIGO"), texto("DRGRP_CODIGO"), texto("DRESP_CODIGO"), texto("DESTREC_CODIGO"));
        t.definir(r, QStringLiteral("ORG_Codigo"), m.Ret(S, texto("ORG_CODIGO"), 2));
        t.definir(r, QStringLiteral("UNOR_Codigo"),
                  m.Ret(S, CodigosAplic::codigoUnidade(texto("UNOR_CODIGO"), c.CkZeroADireitaNaUnidade), 3));
        t.definir(r, QStringLiteral("FN_Codigo"), m.Ret(S, texto("FN_CODIGO"), 2));
        t.definir(r, QStringLiteral("SFN_Codigo"), m.Ret(S, texto("SFN_CODIGO"), 3));
        t.definir(r, QStringLiteral("PRG_Codigo"), m.Ret(S, texto("PRG_CODIGO"), 4));
        t.definir(r, QStringLiteral("PRAT_Numero"),
                  m.Ret(S,
                        CodigosAplic::numeroProjetoAtividade(texto("PRAT_NUMERO"),
                                                             c.CkZeroADireitaNoProjetoAtividade),
                        5));
        t.definir(r, QStringLiteral("CTEC_Codigo"), m.Ret(S, texto("CTEC_CODIGO"), 1));
        t.definir(r, QStringLiteral("NDESP_Codigo"), m.Ret(S, texto("NDESP_CODIGO"), 1));
        t.definir(r, QStringLiteral("MDAP_Codigo"), m.Ret(S, texto("MDAP_CODIGO"), 2));
        t.definir(r, QStringLiteral("ELDE_Codigo"), m.Ret(S, texto("ELDE_CODIGO"), 2));
        t.definir(r, QStringLiteral("SELDE_Codigo"), m.Ret(S, texto("SELDE_CODIGO"), 2));
        t.definir(r, QStringLiteral("CONTD_NaturezaValor"), QStringLiteral("1"));
        t.definir(r, QStringLiteral("CONTD_Valor"), m.Ret(V, texto("CONTD_VALOR"), 2));
        t.definir(r, QStringLiteral("DRIDS_Codigo"), m.Ret(S, fonte.DRIDS_Codigo, 1));
        t.definir(r, QStringLiteral("DRGRP_Codigo"), m.Ret(S, fonte.DRGRP_Codigo, 1));
        t.definir(r, QStringLiteral("DRESP_Codigo"), m.Ret(S, fonte.DRESP_Codigo, 2));
        t.definir(r, QStringLiteral("DESTREC_CODIGO"), m.Ret(S, fonte.DESTREC_Codigo, 6));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void PARALISACAO_RESCISAO_CONTRATO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("PARALISACAO_RESCISAO_CONTRATO.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("PARALISACAO_RESCISAO_CONTRATO"));
    const FragmentoSQL contrato = colunasContrato(m);
    const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(QStringLiteral("CT.DTANULA"), c);
    // Annulment kinds 1 and 2 are terminations ("2"); any other kind, or none, a stoppage ("1").
    m.SQL(QStringLiteral("SELECT DISTINCT ") + contrato.texto +
              QStringLiteral(", CT.DTANULA AS PRCONT_DATA, SUBSTRING(CT.MOTIANU FROM 1 FOR 120) AS "
                             "PRCONT_MOTIVO, CASE WHEN CT.TIPOANU = '1' THEN '2' WHEN CT.TIPOANU = '2' THEN "
                             "'2' ELSE '1' END AS PRCONT_TIPO, CT.DTPUBANU AS PRCONT_PRAZO FROM CONTRATOS CT "
                             "WHERE") +
              mes.texto + QStringLiteral("ORDER BY CONT_NUMERO"),
          true, contrato.parametros + mes.parametros);

    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const int r = linhaDoContrato(m, t);
        const QString doContrato = QStringLiteral(" (Contrato: ") + c.VarContNumero + QLatin1Char(')');
        const QString tipo = g.texto(QStringLiteral("PRCONT_TIPO"));
        // Only a stoppage has a term.
        QString prazo;
        if (STRZERO(tipo, 2) == QLatin1String("01")) {
            prazo = g.texto(QStringLiteral("PRCONT_PRAZO"));
            if (prazo.isEmpty())
                CodigosDespesa::registrar(
                    m, PRAZO_VAZIO,
                    QStringLiteral("Data de Prazo do Contrato não pode ser vazia") + doContrato,
                    QStringLiteral("Prazo do Contrato não pode ser vazia") + doContrato);
            prazo = m.Ret(D, prazo, 10);
        }
        const QString motivo = g.texto(QStringLiteral("PRCONT_MOTIVO"));
        if (motivo.isEmpty())
            CodigosDespesa::registrar(
                m, MOTIVO_VAZIO,
                QStringLiteral("Motivo de Rescisão/Paralisação do Contrato não pode ser vazio") + doContrato);
        t.definir(r, QStringLiteral("PRCONT_Data"), m.Ret(D, g.texto(QStringLiteral("PRCONT_DATA")), 10));
        t.definir(r, QStringLiteral("PRCONT_Tipo"), m.Ret(S, tipo, 1));
        t.definir(r, QStringLiteral("PRCONT_Motivo"), m.Ret(S, motivo, 120));
        t.definir(r, QStringLiteral("PRCONT_Prazo"), prazo);
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void CONTRATO_EMPENHO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("CONTRATO_EMPENHO.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("CONTRATO_EMPENHO"));
    const FragmentoSQL contrato = colunasContrato(m);
    const FragmentoSQL convenio = m.PreparaSQL_CONV_NUMADITIVO();
    const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(QStringLiteral("DP.DATAE"), c);
    // A contract needs an allocation to be listed; its allocations are joined for that alone, so each
    // commitment is one row however many there are. The initial load's month 99 finds nothing.
    m.SQL(QStringLiteral("SELECT DISTINCT ") + contrato.texto +
              QStringLiteral(", CV.NUMCONV AS CONV_NUMERO, CV.ANO AS ANOCONVENIO, ") + convenio.texto +
              QStringLiteral(
                  " DD.ORGAO AS ORG_CODIGO, DD.UNIDADE AS UNOR_CODIGO, DP.NEMPG AS EMP_NUMERO, EXTRACT(YEAR "
                  "FROM DP.DATAE) AS ANOEMPENHO FROM CONTRATOS CT INNER JOIN CONTRATOS_DOTACAO CD ON "
                  "CT.CODIGO = CD.CONTRATO INNER JOIN DESPES DP ON DP.CONTRATO = CT.CODIGO INNER JOIN DESDIS "
                  "DD ON DD.FICHA = DP.FICHA LEFT JOIN CADCONV CV ON CV.NUMERO = CT.CODIGO WHERE") +
              mes.texto +
              QStringLiteral("AND DP.TPEM IN ('OR', 'GL') ORDER BY CONT_NUMERO, ANOEMPENHO, EMP_NUMERO, "
                             "ORG_CODIGO, UNOR_CODIGO"),
          true, contrato.parametros + convenio.parametros + mes.parametros);

    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const int r = linhaDoContrato(m, t);
        t.definir(r, QStringLiteral("ORG_Codigo"), m.Ret(S, g.texto(QStringLiteral("ORG_CODIGO")), 2));
        t.definir(r, QStringLiteral("UNOR_Codigo"),
                  m.Ret(S,
                        CodigosAplic::codigoUnidade(g.texto(QStringLiteral("UNOR_CODIGO")),
                                                    c.CkZeroADireitaNaUnidade),
                        3));
        t.definir(r, QStringLiteral("EMP_Numero"),
                  m.Ret(S,
                        STRZERO(g.texto(QStringLiteral("EMP_NUMERO")), 6) + QLatin1Char('/') +
                            g.texto(QStringLiteral("ANOEMPENHO")),
                        11));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void CAUCAO_CONTRATO(ContextoGeracao &c)
{
    c.ArqXML = QStringLiteral("CAUCAO_CONTRATO.XML");
    c.motor().ProcedureVazia();
}

void BAIXA_CAUCAO_CONTRATO(ContextoGeracao &c)
{
    c.ArqXML = QStringLiteral("BAIXA_CAUCAO_CONTRATO.XML");
    c.motor().ProcedureVazia();
}

void registrarGeradoresExecucaoContrato(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    const auto contrato = [](QList<DefCampo> proprios) {
        return QList<DefCampo>{campoTexto(QStringLiteral("CONT_Numero"), 16),
                               campoTexto(QStringLiteral("CONT_NumAditivo"), 16),
                               campoInteiro(QStringLiteral("CONT_Tipo"))} +
               proprios;
    };
    dados.definirCampos(QStringLiteral("Contrato_Apostilamento"),
                        contrato({campoTexto(QStringLiteral("CONTA_Numero"), 16),
                                  campoTexto(QStringLiteral("CONTA_Data"), 10),
                                  campoTexto(QStringLiteral("CONTA_NomeArqPDF"), 22),
                                  campoTexto(QStringLiteral("CONTA_Valor"), 17)}));
    dados.definirCampos(
        QStringLiteral("Contrato_Dotacao"),
        contrato(
            {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
             campoTexto(QStringLiteral("FN_Codigo"), 2), campoTexto(QStringLiteral("SFN_Codigo"), 3),
             campoTexto(QStringLiteral("PRG_Codigo"), 4), campoTexto(QStringLiteral("PRAT_Numero"), 5),
             campoTexto(QStringLiteral("CTEC_Codigo"), 1), campoTexto(QStringLiteral("NDESP_Codigo"), 1),
             campoTexto(QStringLiteral("MDAP_Codigo"), 2), campoTexto(QStringLiteral("ELDE_Codigo"), 2),
             campoTexto(QStringLiteral("SELDE_Codigo"), 2),
             campoTexto(QStringLiteral("CONTD_NaturezaValor"), 1),
             campoTexto(QStringLiteral("CONTD_Valor"), 17), campoTexto(QStringLiteral("DRIDS_Codigo"), 1),
             campoTexto(QStringLiteral("DRGRP_Codigo"), 1), campoTexto(QStringLiteral("DRESP_Codigo"), 2),
             campoTexto(QStringLiteral("DESTREC_CODIGO"), 6)}));
    dados.definirCampos(
        QStringLiteral("PARALISACAO_RESCISAO_CONTRATO"),
        contrato({campoTexto(QStringLiteral("PRCONT_Data"), 10), campoTexto(QStringLiteral("PRCONT_Tipo"), 1),
                  campoTexto(QStringLiteral("PRCONT_Motivo"), 120),
                  campoTexto(QStringLiteral("PRCONT_Prazo"), 10)}));
    dados.definirCampos(
        QStringLiteral("CONTRATO_EMPENHO"),
        contrato({campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
                  campoTexto(QStringLiteral("EMP_Numero"), 11)}));
    registro.registrarGerador(QStringLiteral("CONTRATO_APOSTILAMENTO"), CONTRATO_APOSTILAMENTO);
    registro.registrarGerador(QStringLiteral("CONTRATO_DOTACAO"), CONTRATO_DOTACAO);
    registro.registrarGerador(QStringLiteral("PARALISACAO_RESCISAO_CONTRATO"), PARALISACAO_RESCISAO_CONTRATO);
    registro.registrarGerador(QStringLiteral("CONTRATO_EMPENHO"), CONTRATO_EMPENHO);
    registro.registrarGerador(QStringLiteral("CAUCAO_CONTRATO"), CAUCAO_CONTRATO);
    registro.registrarGerador(QStringLiteral("BAIXA_CAUCAO_CONTRATO"), BAIXA_CAUCAO_CONTRATO);
}
