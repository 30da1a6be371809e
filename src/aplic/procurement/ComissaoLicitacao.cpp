#include "ComissaoLicitacao.h"

#include "CodigosAplic.h"
#include "CodigosLicitacao.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

#include <QDate>

using namespace TiposRet;

namespace
{

const CodigosLicitacao::Mensagem CONVITE_AUSENTE{1, u"Convite da Licitação", u"", nullptr, true};

// MCMPLIC_Funcao: "2" for the auctioneer and the president, "3" for the secretary, "1" for any other.
const QString FUNCAO_MEMBRO = QStringLiteral("CASE WHEN A.CARGO LIKE 'PREG%' THEN '2' WHEN A.CARGO LIKE "
                                             "'SECRET%' THEN '3' WHEN A.CARGO LIKE 'PRESID%' "
                                             "THEN '2' ELSE '1' END AS MCMPLIC_FUNCAO");

} // namespace

void COMISSAO_PROC_LICIT(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("COMISSAO_PROC_LICIT.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Comissao_Proc_Licit"));

    // Every entity's committees of the date: the statement has no entity column.
    m.SQL(QStringLiteral(
              "SELECT DISTINCT A.PORTARIA AS CMPLIC_NUMPORTARIA, EXTRACT(YEAR FROM A.DATA) AS "
              "ANOPORTARIA, A.DATA AS CMPLIC_DATAPORTARIA FROM COMISSAO A INNER JOIN LICITCOMISS B ON "
              "B.CODCOMISS = A.CODCOMISS INNER JOIN CADLIC C ON C.NUMLIC = B.NUMLIC WHERE "
              "C.DTENVIO_TCE = ? ORDER BY 1, 3"),
          false, {CodigosLicitacao::dataEnvio(c)});

    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("CMPLIC_NumPortaria"),
                  m.Ret(S,
                        CodigosLicitacao::chaveComissao(g.texto(QStringLiteral("CMPLIC_NUMPORTARIA")),
                                                        g.texto(QStringLiteral("ANOPORTARIA"))),
                        16));
        t.definir(r, QStringLiteral("CMPLIC_DataPortaria"),
                  m.Ret(D, g.texto(QStringLiteral("CMPLIC_DATAPORTARIA")), 10));
        t.definir(r, QStringLiteral("CMPLIC_NomeArqPDF"), QString());
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void MEMBRO_COMISSAO_PROC_LICIT(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("MEMBRO_COMISSAO_PROC_LICIT.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Membro_Comissao_Proc_Licit"));

    // Only the committees dated in the exercise year, of every entity.
    m.SQL(QStringLiteral("SELECT DISTINCT B.PORTARIA AS CMPLIC_NUMPORTARIA, EXTRACT(YEAR FROM B.DATA) AS "
                         "ANOPORTARIA, '1' AS MCMPLIC_TIPO, A.CODIGO AS MCMPLIC_NUMSEQUENCIAL, ") +
              FUNCAO_MEMBRO +
              QStringLiteral(
                  ", A.CPF AS CG_IDENTIFICACAO, A.NOME FROM MEMBROS A INNER JOIN COMISSAO B ON "
                  "B.CODCOMISS = A.CODCOMISS INNER JOIN LICITCOMISS C ON C.CODCOMISS = B.CODCOMISS "
                  "INNER JOIN CADLIC D ON D.NUMLIC = C.NUMLIC WHERE D.DTENVIO_TCE = ? AND EXTRACT(YEAR "
                  "FROM B.DATA) = (SELECT CADCLI.MEXER FROM CADCLI) ORDER BY A.CODIGO ASCENDING, 1"),
          false, {CodigosLicitacao::dataEnvio(c)});

    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const QString cpf = MascaraCnpjCpfCei(OnlyDigit(g.texto(QStringLiteral("CG_IDENTIFICACAO"))));
        const QString comissao = CodigosLicitacao::chaveComissao(
            g.texto(QStringLiteral("CMPLIC_NUMPORTARIA")), g.texto(QStringLiteral("ANOPORTARIA")));
        m.ValidaChaveEstrangeira(QStringLiteral("COMISSAO_PROC_LICIT"), QStringLiteral("CMPLIC_NumPortaria"),
                                 comissao);
        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("CMPLIC_NumPortaria"), m.Ret(S, comissao, 16));
        t.definir(r, QStringLiteral("MCMPLIC_Tipo"), QStringLiteral("1"));
        t.definir(r, QStringLiteral("MCMPLIC_NumSequencial"),
                  g.valor(QStringLiteral("MCMPLIC_NUMSEQUENCIAL")));
        t.definir(r, QStringLiteral("MCMPLIC_Funcao"), g.texto(QStringLiteral("MCMPLIC_FUNCAO")));
        t.definir(r, QStringLiteral("CG_Identificacao"), m.Ret(S, cpf, 20));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void CONVIDADO_PROC_LICIT(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("CONVIDADO_PROC_LICIT.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Convidado_Proc_Licit"));

    // The invitations (court document types 6 and 7) of the date; the entity is the one of the
    // procurement's cost centre, the main entity without one.
    m.SQL(QStringLiteral("SELECT DISTINCT COALESCE(D.EMPRESA, (SELECT FIRST 1 K.EMPRESA FROM CADCLI K)) AS "
                         "EMPRESA, B.NUMLIC, C.CODIF,") +
              CodigosLicitacao::colunasLicitacao(QStringLiteral("B")) +
              QStringLiteral(
                  ", C.INSMF AS CG_IDENTIFICACAO, A.DATADOC AS CVLIC_DATARECCONVITE FROM DOCUMENTOS_RTF "
                  "A INNER JOIN MODELO_RTF M ON M.CODIGO = A.TIPO INNER JOIN CADLIC B ON B.NUMLIC = "
                  "A.NUMLIC INNER JOIN DESFOR C ON C.CODIF = A.CODIF LEFT JOIN CENTROCUSTO D ON "
                  "D.CODCCUSTO = B.CODCCUSTO WHERE B.DTENVIO_TCE = ? AND M.CODIGO_TCE IN (6,7) ORDER "
                  "BY B.NUMLIC, C.CODIF, A.DATADOC"),
          true, {CodigosLicitacao::dataEnvio(c)});

    const QString prefixo =
        QStringLiteral("CVLIC_") + c.Ano +
        QDate::fromString(c.DTemp, QStringLiteral("dd.MM.yyyy")).toString(QStringLiteral("MM")) +
        QLatin1Char('_');
    const bool procuraPDF = m.politica().procuraPDF;
    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const QString identificacao = MascaraCnpjCpfCei(g.texto(QStringLiteral("CG_IDENTIFICACAO")));
        const CodigosLicitacao::ChaveLicitacao k = CodigosLicitacao::chaveDaLinha(g);
        // Numbered by the row's place in the filtered result.
        const QString pdf = prefixo + IntZero(5, g.atual() + 1) + QStringLiteral(".PDF");
        if (procuraPDF && !CodigosAplic::existePDF(c, pdf))
            CodigosDespesa::registrar(m, CONVITE_AUSENTE,
                                      QStringLiteral("Arquivo ") + c.caminhoExibido(pdf) +
                                          QStringLiteral(" referente ao Convite da Licitação n.º \"") +
                                          k.PLIC_Numero + QStringLiteral("\" não encontrado"));
        CodigosLicitacao::verificarPai(m, QStringLiteral("PROCESSO_LICITATORIO"), k);
        if (!identificacao.isEmpty())
            m.ValidaChaveEstrangeira(QStringLiteral("CADASTRO_GERAL"), QStringLiteral("CG_Identificacao"),
                                     identificacao);

        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("PLIC_Numero"), m.Ret(S, k.PLIC_Numero, 16));
        t.definir(r, QStringLiteral("MLIC_Codigo"), k.MLIC_Codigo);
        t.definir(r, QStringLiteral("CG_Identificacao"), m.Ret(S, identificacao, 20));
        t.definir(r, QStringLiteral("CVLIC_DataRecConvite"),
                  m.Ret(D, g.texto(QStringLiteral("CVLIC_DATARECCONVITE")), 10));
        t.definir(r, QStringLiteral("CVLIC_NomeArqPDF"), m.Ret(S, pdf, 22));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void PUBLICACAO_PROC_LICIT(ContextoGeracao &c)
{
    c.ArqXML = QStringLiteral("PUBLICACAO_PROC_LICIT.XML");
    c.motor().ProcedureVazia();
}

void registrarGeradoresComissaoLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("Comissao_Proc_Licit"),
                        {campoTexto(QStringLiteral("CMPLIC_NumPortaria"), 16),
                         campoTexto(QStringLiteral("CMPLIC_DataPortaria"), 10),
                         campoTexto(QStringLiteral("CMPLIC_NomeArqPDF"), 23)});
    dados.definirCampos(QStringLiteral("Membro_Comissao_Proc_Licit"),
                        {campoTexto(QStringLiteral("CMPLIC_NumPortaria"), 16),
                         campoTexto(QStringLiteral("MCMPLIC_Tipo"), 1),
                         campoInteiro(QStringLiteral("MCMPLIC_NumSequencial")),
                         campoTexto(QStringLiteral("MCMPLIC_Funcao"), 1),
                         campoTexto(QStringLiteral("CG_Identificacao"), 20)});
    dados.definirCampos(QStringLiteral("Convidado_Proc_Licit"),
                        {campoTexto(QStringLiteral("PLIC_Numero"), 16),
                         campoTexto(QStringLiteral("MLIC_Codigo"), 2),
                         campoTexto(QStringLiteral("CG_Identificacao"), 20),
                         campoTexto(QStringLiteral("CVLIC_DataRecConvite"), 10),
                         campoTexto(QStringLiteral("CVLIC_NomeArqPDF"), 22)});
    // Declared for the court's layout; never filled.
    dados.definirCampos(
        QStringLiteral("Publicacao_Proc_Licit"),
        {campoTexto(QStringLiteral("PLIC_Numero"), 16), campoTexto(QStringLiteral("MLIC_Codigo"), 2),
         campoTexto(QStringLiteral("PPLIC_Data"), 10), campoInteiro(QStringLiteral("PPLIC_Tipo")),
         campoTexto(QStringLiteral("PPLIC_VeicComunicacao"), 255),
         campoTexto(QStringLiteral("PPLIC_NomeArqPDF"))});
    registro.registrarGerador(QStringLiteral("COMISSAO_PROC_LICIT"), COMISSAO_PROC_LICIT);
    registro.registrarGerador(QStringLiteral("MEMBRO_COMISSAO_PROC_LICIT"), MEMBRO_COMISSAO_PROC_LICIT);
    registro.registrarGerador(QStringLiteral("CONVIDADO_PROC_LICIT"), CONVIDADO_PROC_LICIT);
    registro.registrarGerador(QStringLiteral("PUBLICACAO_PROC_LICIT"), PUBLICACAO_PROC_LICIT);
}
