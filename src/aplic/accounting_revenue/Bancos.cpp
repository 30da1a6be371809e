#include "Bancos.h"

#include "CodigosBancarios.h"
#include "CodigosReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

using namespace CodigosBancarios;
using namespace TiposRet;

namespace
{

// The start every file of this unit shares: the file, no primary-key check, its layout emptied and the
// court's bank table loaded. False when the file is not wanted.
bool iniciar(ContextoGeracao &c, const QString &arquivo)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = arquivo;
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return false;
    m.ArqAplic(QStringLiteral("banco"), m.dados().CdsVer);
    return true;
}

// The accounts opened in the load's month of the exercise year (bound month), the placeholder date left out.
FragmentoSQL abertasNoMes(const ContextoGeracao &c, const QString &alias)
{
    return {QStringLiteral(" AND EXTRACT(MONTH FROM ") + alias +
                QStringLiteral(".DTLAN) = ? AND EXTRACT(YEAR FROM ") + alias +
                QStringLiteral(".DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) AND ") + alias +
                QStringLiteral(".DTLAN <> ? "),
            {c.Mes.trimmed().toInt(), DATA_ABERTURA_EXCLUIDA}};
}

// Accounts in bank, agency and number order, so the files repeat from run to run.
const QString ORDEM_CONTAS = QStringLiteral(" ORDER BY A.BANCO, A.AGENCIA, A.CONTAC");

// The columns of an account of DESCON (alias A) both account files begin with. The driver always names
// CONTAC as the account-number column, so the column is written here as fixed text.
QString colunasConta()
{
    return QStringLiteral("SELECT   A.EMPRESA,   A.BANCO AS BCO_CODIGO,   A.AGENCIA AS AGN_CODIGO,   "
                          "A.CONTAC AS CCBCO_NUMERO, ") +
           tipoContaSQL(QStringLiteral("A"), QStringLiteral("CCBCO_Tipo"));
}

// Bank, agency, number and type of the current row into record r.
void definirConta(MotorGeracao &m, ContextoGeracao &c, TabelaMemoria &t, int r)
{
    const TabelaMemoria &g = m.CdsGeral();
    const int l = g.atual();
    const CodigosReceita::ContaBancaria conta = CodigosReceita::contaBancaria(
        g.texto(l, QStringLiteral("BCO_CODIGO")), g.texto(l, QStringLiteral("AGN_CODIGO")),
        g.texto(l, QStringLiteral("CCBCO_NUMERO")), c, m);
    t.definir(r, QStringLiteral("BCO_Codigo"), conta.banco);
    t.definir(r, QStringLiteral("AGN_Codigo"), conta.agencia);
    t.definir(r, QStringLiteral("CCBCO_Numero"), conta.conta);
    t.definir(r, QStringLiteral("CCBCO_Tipo"),
              m.Ret(S, MotorGeracao::AchaTipoContaContabil(g.texto(l, QStringLiteral("CCBCO_TIPO"))), 1));
}

} // namespace

void AGENCIA(ContextoGeracao &c)
{
    if (!iniciar(c, QStringLiteral("AGENCIA.XML")))
        return;
    MotorGeracao &m = c.motor();
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Agencia"));
    FragmentoSQL filtro;
    if (c.cargaMensal())
        filtro = abertasNoMes(c, QStringLiteral("B"));
    else if (c.tipoCarga() == PecasPlanejamento)
        filtro = {QStringLiteral(" AND B.DTLAN <= ? "), {QDate(c.Ano.trimmed().toInt(), 1, 1)}};
    m.SQL(QStringLiteral("SELECT DISTINCT   b.empresa,   b.banco AS BCO_CODIGO,   A.agencia as agn_codigo,   "
                         "SUBSTRING(A.nomeagencia from 1 for 50) as agn_nome FROM   AGENCIA A   INNER JOIN "
                         "descon b on b.agencia = a.agencia WHERE b.banco <> '000' ") +
              filtro.texto,
          true, filtro.parametros);
    TabelaMemoria &g = m.CdsGeral();
    const QString assunto = QStringLiteral("Agência");
    while (!g.fim()) {
        const int l = g.atual();
        const QString agencia = g.texto(l, QStringLiteral("AGN_CODIGO"));
        verificarBancoAgencia(m, g.texto(l, QStringLiteral("BCO_CODIGO")), agencia,
                              {{}, QStringLiteral(" - Agência:") + agencia, {}, {}, {}}, 1, assunto, 4);
        const CodigosReceita::ContaBancaria conta =
            CodigosReceita::contaBancaria(g.texto(l, QStringLiteral("BCO_CODIGO")), agencia, QString(), c, m);
        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("BCO_Codigo"), conta.banco);
        t.definir(r, QStringLiteral("AGN_Codigo"), conta.agencia);
        t.definir(r, QStringLiteral("AGN_Nome"), m.Ret(S, g.texto(l, QStringLiteral("AGN_NOME")), 50));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void BANCO_NAO_OFICIAL(ContextoGeracao &c)
{
    if (!iniciar(c, QStringLiteral("BANCO_NAO_OFICIAL.XML")))
        return;
    MotorGeracao &m = c.motor();
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Banco_nao_Oficial"));
    const QString periodo = (c.cargaMensal() ? c.Mes : QStringLiteral("00")) + QLatin1Char('/') + c.Ano;
    m.SQL(QStringLiteral(
              "SELECT   A.EMPRESA,   A.CODIGO_BANCO AS BCONOF_CODIGO,   A.LEI_NUMERO,   A.ANOLEI FROM "
              "  TCEMT_BCONOF A WHERE   MESANO = ? ORDER BY A.CODIGO_BANCO"),
          true, {periodo});
    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const int l = g.atual();
        const QString banco = g.texto(l, QStringLiteral("BCONOF_CODIGO"));
        // Only the banks the court lists as non-official count.
        if (!m.referencias().contem(QStringLiteral("banco"),
                                    {QStringLiteral("BCO_CODIGO"), QStringLiteral("BCO_OFICIAL")},
                                    {banco, QStringLiteral("N")}))
            m.Log(palavraCodigo(m) + QStringLiteral(" do Banco (") + banco +
                      QStringLiteral(") não encontrado nas Tabela de Bancos não Oficial do Aplic"),
                  QStringLiteral("Módulo TCE/MT > Lançamento Manual > 1 Bancos não Oficiais"),
                  m.registroAtual(), m.codigo(1, QStringLiteral("Banco não Oficial"), 4));
        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("BCONOF_Codigo"), m.Ret(S, banco, 3));
        t.definir(r, QStringLiteral("LEI_Numero"),
                  m.Ret(S,
                        STRZERO(g.texto(l, QStringLiteral("LEI_NUMERO")), 5) + QLatin1Char('/') +
                            g.texto(l, QStringLiteral("ANOLEI")),
                        10));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void CONTA_BANCARIA(ContextoGeracao &c)
{
    if (!iniciar(c, QStringLiteral("CONTA_BANCARIA.XML")))
        return;
    MotorGeracao &m = c.motor();
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Conta_Bancaria"));
    const FragmentoSQL filtro = abertasNoMes(c, QStringLiteral("A"));
    m.SQL(colunasConta() +
              QStringLiteral(
                  "  CAST(A.DTLAN AS DATE) AS CCBCO_DATAABERTURA,   B.CGC AS CG_IDENTIFICACAO,   'S' AS "
                  "CB_CONTAUG, ") +
              NATUREZA_RECURSO +
              QStringLiteral(
                  "  A.BALCO_TCE AS ECTCE_CODIGO FROM   DESCON A   INNER JOIN TABEMPRESA B ON B.EMPRESA "
                  "= A.EMPRESA WHERE ") +
              contaNaoCaixa(QStringLiteral("A")) + filtro.texto + ORDEM_CONTAS,
          true, filtro.parametros);
    TabelaMemoria &g = m.CdsGeral();
    const QString assunto = QStringLiteral("Conta Bancária");
    while (!g.fim()) {
        const int l = g.atual();
        const QString numero = g.texto(l, QStringLiteral("CCBCO_NUMERO"));
        const QString cnpj = MascaraCnpjCpfCei(g.texto(l, QStringLiteral("CG_IDENTIFICACAO")));
        if (cnpj.trimmed().isEmpty())
            m.Log(QStringLiteral("CNPJ da Entidade não pode ser vazio") + naConta(numero), RESOLVER_CONTA,
                  m.registroAtual(), m.codigo(1, assunto));
        verificarBancoAgencia(m, g.texto(l, QStringLiteral("BCO_CODIGO")),
                              g.texto(l, QStringLiteral("AGN_CODIGO")),
                              {naConta(numero), {}, naConta(numero), naConta(numero), {}}, 2, assunto);
        const int r = t.acrescentar();
        definirConta(m, c, t, r);
        t.definir(r, QStringLiteral("CCBCO_DataAbertura"),
                  m.Ret(QStringLiteral("D"), g.texto(l, QStringLiteral("CCBCO_DATAABERTURA")), 10));
        t.definir(r, QStringLiteral("CG_Identificacao"), m.Ret(S, cnpj, 20));
        t.definir(r, QStringLiteral("CB_ContaUG"), m.Ret(S, g.texto(l, QStringLiteral("CB_CONTAUG")), 1));
        t.definir(r, QStringLiteral("CCBCO_NaturezaRecurso"),
                  m.Ret(S, g.texto(l, QStringLiteral("CCBCO_NATUREZARECURSO")), 1).toInt());
        t.definir(r, QStringLiteral("ECTCE_Codigo"),
                  m.Ret(S, g.texto(l, QStringLiteral("ECTCE_CODIGO")), 11));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void CONTA_BANCARIA_INATIVA(ContextoGeracao &c)
{
    if (!iniciar(c, QStringLiteral("CONTA_BANCARIA_INATIVA.XML")))
        return;
    MotorGeracao &m = c.motor();
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Conta_Bancaria_Inativa"));
    m.SQL(colunasConta() +
              QStringLiteral(
                  "  CAST(A.DATA_ENCERRA AS DATE) AS CCBCOI_DATAINATIVACAO,   CAST('CONTA DESATIVADA' AS "
                  "VARCHAR(30)) AS CCBCOI_MOTIVOINATIVACAO FROM   DESCON A WHERE ") +
              contaNaoCaixa(QStringLiteral("A")) +
              QStringLiteral(
                  "  AND EXTRACT(MONTH FROM A.DATA_ENCERRA) = ?   AND EXTRACT(YEAR FROM A.DATA_ENCERRA) "
                  "= (SELECT CADCLI.MEXER FROM CADCLI)") + ORDEM_CONTAS,
          true, {c.Mes.trimmed().toInt()});
    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const int l = g.atual();
        const QString numero = g.texto(l, QStringLiteral("CCBCO_NUMERO"));
        verificarBancoAgencia(
            m, g.texto(l, QStringLiteral("BCO_CODIGO")), g.texto(l, QStringLiteral("AGN_CODIGO")),
            {naConta(numero), {}, {}, naConta(numero), {}}, 1, QStringLiteral("Conta Bancária Inativa"));
        const int r = t.acrescentar();
        definirConta(m, c, t, r);
        t.definir(r, QStringLiteral("CCBCOI_DataInativacao"),
                  m.Ret(QStringLiteral("D"), g.texto(l, QStringLiteral("CCBCOI_DATAINATIVACAO")), 10));
        t.definir(r, QStringLiteral("CCBCOI_MotivoInativacao"),
                  m.Ret(S, g.texto(l, QStringLiteral("CCBCOI_MOTIVOINATIVACAO")), 120));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresBancos(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("Agencia"), {campoTexto(QStringLiteral("BCO_Codigo"), 3),
                                                    campoTexto(QStringLiteral("AGN_Codigo"), 10),
                                                    campoTexto(QStringLiteral("AGN_Nome"), 50)});
    dados.definirCampos(QStringLiteral("Banco_nao_Oficial"), {campoTexto(QStringLiteral("BCONOF_Codigo"), 3),
                                                              campoTexto(QStringLiteral("LEI_Numero"), 10)});
    dados.definirCampos(
        QStringLiteral("Conta_Bancaria"),
        {campoTexto(QStringLiteral("BCO_Codigo"), 3), campoTexto(QStringLiteral("AGN_Codigo"), 10),
         campoTexto(QStringLiteral("CCBCO_Numero"), 16), campoTexto(QStringLiteral("CCBCO_Tipo"), 1),
         campoTexto(QStringLiteral("CCBCO_DataAbertura"), 10),
         campoTexto(QStringLiteral("CG_Identificacao"), 20), campoTexto(QStringLiteral("CB_ContaUG"), 1),
         campoInteiro(QStringLiteral("CCBCO_NaturezaRecurso")),
         campoTexto(QStringLiteral("ECTCE_Codigo"), 11)});
    dados.definirCampos(
        QStringLiteral("Conta_Bancaria_Inativa"),
        {campoTexto(QStringLiteral("BCO_Codigo"), 3), campoTexto(QStringLiteral("AGN_Codigo"), 10),
         campoTexto(QStringLiteral("CCBCO_Numero"), 16), campoTexto(QStringLiteral("CCBCO_Tipo"), 1),
         campoTexto(QStringLiteral("CCBCOI_DataInativacao"), 10),
         campoTexto(QStringLiteral("CCBCOI_MotivoInativacao"), 120)});
    registro.registrarGerador(QStringLiteral("AGENCIA"), AGENCIA);
    registro.registrarGerador(QStringLiteral("BANCO_NAO_OFICIAL"), BANCO_NAO_OFICIAL);
    registro.registrarGerador(QStringLiteral("CONTA_BANCARIA"), CONTA_BANCARIA);
    registro.registrarGerador(QStringLiteral("CONTA_BANCARIA_INATIVA"), CONTA_BANCARIA_INATIVA);
}
