/*
 * Produces four files of the entity's banking relations. Each generator gives the engine two
 * callbacks: one loads the court's bank table and returns the SQL with its bound values, the other
 * handles a row of the result. The row callback runs its checks first, logging failures without
 * leaving the row, then appends a record and fills its fields. The account files share their
 * leading columns and the code that writes them. The layouts declared in registrarGeradoresBancos
 * carry the table and field names the callbacks write to.
 */
#include "Bancos.h"

#include "CodigosBancarios.h"
#include "CodigosReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

using namespace CodigosBancarios;
using namespace TiposRet;

namespace
{

// The files of this unit check banks against the court's bank table, loaded once the file is wanted.
void carregarBancos(MotorGeracao &m)
{
    // Called at the top of each query callback, so the table "banco" is loaded before a row
    // callback looks a code up in it.
    m.ArqAplic(QStringLiteral("banco"), m.dados().CdsVer);
}

// The accounts opened in the load's month of the exercise year (bound month), the placeholder date left out.
FragmentoSQL abertasNoMes(const ContextoGeracao &c, const QString &alias)
{
    // Begins with AND, so it must follow an existing condition. The two placeholders take the
    // month and then the excluded date, in the order of the text, while the year is read from
    // CADCLI. With month 3 and alias A it keeps the accounts whose A.DTLAN falls in March of the
    // exercise; an account with a null DTLAN fails the comparisons and stays out.
    return {QStringLiteral(" AND EXTRACT(MONTH FROM ") + alias +
                QStringLiteral(".DTLAN) = ? AND EXTRACT(YEAR FROM ") + alias +
                QStringLiteral(".DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) AND ") + alias +
                QStringLiteral(".DTLAN <> ? "),
            {c.parametros().numeroMes(), DATA_ABERTURA_EXCLUIDA}};
}

// Accounts in bank, agency and number order, so the files repeat from run to run.
const QString ORDEM_CONTAS = QStringLiteral(" ORDER BY A.BANCO, A.AGENCIA, A.CONTAC");

// The columns of an account of DESCON (alias A) both account files begin with. The driver always names
// CONTAC as the account-number column, so the column is written here as fixed text.
QString colunasConta()
{
    // The text ends with the comma tipoContaSQL leaves, so the caller must add at least one more
    // column before FROM, and the table must have the alias A.
    return QStringLiteral("SELECT A.EMPRESA, A.BANCO AS BCO_CODIGO, A.AGENCIA AS AGN_CODIGO, "
                          "A.CONTAC AS CCBCO_NUMERO, ") +
           tipoContaSQL(QStringLiteral("A"), QStringLiteral("CCBCO_Tipo"));
}

// Bank, agency, number and type of the row into its record.
void definirConta(LinhaArquivo &l)
{
    // contaBancaria cuts the three codes to 3, 10 and 16 characters, the widths of the layouts,
    // and applies the entity's option for zeros on the left to the agency and the account.
    const CodigosReceita::ContaBancaria conta = CodigosReceita::contaBancaria(
        l.coluna(QStringLiteral("BCO_CODIGO")), l.coluna(QStringLiteral("AGN_CODIGO")),
        l.coluna(QStringLiteral("CCBCO_NUMERO")), l.ctx(), l.motor());
    // The values are already in their final form, so they are set as they are. Both callers append
    // the record before coming here.
    l.definir(QStringLiteral("BCO_Codigo"), conta.banco);
    l.definir(QStringLiteral("AGN_Codigo"), conta.agencia);
    l.definir(QStringLiteral("CCBCO_Numero"), conta.conta);
    // The column holds the pair built by tipoContaSQL, such as "0-1111" for a null classpi, and
    // AchaTipoContaContabil turns it into the one-character type.
    l.texto(QStringLiteral("CCBCO_Tipo"),
            MotorGeracao::AchaTipoContaContabil(l.coluna(QStringLiteral("CCBCO_TIPO"))), 1);
}

} // namespace

// The query joins the agency register to the accounts and DISTINCT folds the accounts of one bank
// and agency into one row. An agency number used by accounts of two banks gives two rows, with the
// same name.
void AGENCIA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        carregarBancos(m);
        FragmentoSQL periodo;
        // The monthly load keeps the accounts opened in the month. The planning load for 2017
        // keeps those with DTLAN up to 2017-01-01, and there the placeholder date is not left out.
        // Any other load kind leaves the fragment empty and reads the accounts of every date.
        if (c.cargaMensal())
            periodo = abertasNoMes(c, QStringLiteral("B"));
        else if (c.tipoCarga() == PecasPlanejamento)
            periodo = {QStringLiteral(" AND B.DTLAN <= ? "), {QDate(c.parametros().numeroAno(), 1, 1)}};
        // The agency register has no key: an agency number may be there twice (two names, or two banks'
        // agencies of one number). The accounts' agency is one of its rows, the first by name.
        return FragmentoSQL{QStringLiteral(
                   "SELECT DISTINCT B.EMPRESA, B.BANCO AS BCO_CODIGO, A.AGENCIA AS AGN_CODIGO, "
                   "SUBSTRING(A.NOMEAGENCIA FROM 1 FOR 50) AS AGN_NOME "
                   "FROM AGENCIA A "
                   "INNER JOIN DESCON B ON B.AGENCIA = A.AGENCIA "
                   "  AND A.RDB$DB_KEY = (SELECT FIRST 1 X.RDB$DB_KEY FROM AGENCIA X "
                   "    WHERE X.AGENCIA = A.AGENCIA ORDER BY X.NOMEAGENCIA NULLS LAST, X.RDB$DB_KEY) "
                   "WHERE B.BANCO <> '000' ")} +
               periodo + c.daEntidade(QStringLiteral("B.EMPRESA"));
    };
    // Lives outside the row callback so that it lasts for the whole file: the names of an agency
    // are read once, even when several banks bring the same number.
    QHash<QString, QStringList> nomes;
    m.gerarArquivo({QStringLiteral("AGENCIA.XML"), QStringLiteral("Agencia")}, consulta,
                   [&](LinhaArquivo &l) {
                       const QString agencia = l.coluna(QStringLiteral("AGN_CODIGO"));
                       // Must be taken before the insert below, after which the agency would look
                       // already seen and its warning would never be logged.
                       const bool primeira = !nomes.contains(agencia);
                       if (primeira) {
                           // Names are cut to 50 characters before DISTINCT, as in the main query,
                           // so two names that differ only after the 50th character count as one
                           // and raise no warning.
                           const TabelaMemoria t = ProvedorDados::consultar(
                               m.banco(),
                               QStringLiteral("SELECT DISTINCT SUBSTRING(NOMEAGENCIA FROM 1 FOR 50) AS NOME "
                                              "FROM AGENCIA WHERE AGENCIA = ? ORDER BY 1 NULLS LAST"),
                               {agencia});
                           QStringList lista;
                           for (int i = 0; i < t.quantidade(); ++i)
                               lista << t.texto(i, QStringLiteral("NOME")).trimmed();
                           // The list is stored even when it has a single name, since the presence
                           // of the key is what marks the agency as seen.
                           nomes.insert(agencia, lista);
                       }
                       // The court reads one name: when the register has more, the warning says which,
                       // once per agency.
                       if (const QStringList &lista = nomes[agencia]; primeira && lista.size() > 1) {
                           m.arquivoAtual().Advertencia = true;
                           m.Log(QStringLiteral("Agência ") + agencia.trimmed() +
                                     QStringLiteral(" cadastrada com mais de um nome (") +
                                     lista.join(QStringLiteral("; ")) + QStringLiteral("): vai no arquivo ") +
                                     l.coluna(QStringLiteral("AGN_NOME")).trimmed(),
                                 RESOLVER_CONTA, l.registro(), m.codigo(4, QStringLiteral("Agência"), 4));
                       }
                       // The bank and agency checks take the codes 1, 2 and 3, which leaves 4 for
                       // the warning about names. The texts are given by position in TextosConta:
                       // only the second, after a bank missing from the court's table, names the
                       // agency.
                       verificarBancoAgencia(m, l.coluna(QStringLiteral("BCO_CODIGO")), agencia,
                                             {{}, QStringLiteral(" - Agência:") + agencia, {}, {}, {}}, 1,
                                             QStringLiteral("Agência"), 4);
                       // Only bank and agency matter here, so the account is passed empty and its
                       // result is not used.
                       const CodigosReceita::ContaBancaria conta = CodigosReceita::contaBancaria(
                           l.coluna(QStringLiteral("BCO_CODIGO")), agencia, QString(), c, m);
                       l.acrescentar();
                       l.definir(QStringLiteral("BCO_Codigo"), conta.banco);
                       l.definir(QStringLiteral("AGN_Codigo"), conta.agencia);
                       l.texto(QStringLiteral("AGN_Nome"), l.coluna(QStringLiteral("AGN_NOME")), 50);
                   });
}

// Reads the manual register for one period and checks each bank against the court's list; a bank
// that fails is logged and still written.
void BANCO_NAO_OFICIAL(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        carregarBancos(m);
        // The period is a text of month and year. Outside the monthly load the month is "00", so
        // the exercise 2017 reads the rows whose MESANO is "00/2017".
        const QString periodo = (c.cargaMensal() ? c.parametros().mes() : QStringLiteral("00")) +
                                QLatin1Char('/') + c.parametros().ano();
        return FragmentoSQL{
                   QStringLiteral("SELECT A.EMPRESA, A.CODIGO_BANCO AS BCONOF_CODIGO, A.LEI_NUMERO, A.ANOLEI "
                                  "FROM TCEMT_BCONOF A "
                                  "WHERE MESANO = ?"),
                   {periodo}} +
               c.daEntidade(QStringLiteral("A.EMPRESA")) + QStringLiteral(" ORDER BY A.CODIGO_BANCO");
    };
    m.gerarArquivo(
        {QStringLiteral("BANCO_NAO_OFICIAL.XML"), QStringLiteral("Banco_nao_Oficial")}, consulta,
        [&](LinhaArquivo &l) {
            // The lookup below tests code and flag together, so a bank that is in the court's
            // table but not marked "N" fails just like an unknown one.
            const QString banco = l.coluna(QStringLiteral("BCONOF_CODIGO"));
            // Only the banks the court lists as non-official count.
            if (!m.referencias().contem(QStringLiteral("banco"),
                                        {QStringLiteral("BCO_CODIGO"), QStringLiteral("BCO_OFICIAL")},
                                        {banco, QStringLiteral("N")}))
                m.Log(palavraCodigo(m) + QStringLiteral(" do Banco (") + banco +
                          QStringLiteral(") não encontrado nas Tabela de Bancos não Oficial do Aplic"),
                      QStringLiteral("Módulo TCE/MT > Lançamento Manual > 1 Bancos não Oficiais"),
                      l.registro(), m.codigo(1, QStringLiteral("Banco não Oficial"), 4));
            l.acrescentar();
            l.texto(QStringLiteral("BCONOF_Codigo"), banco, 3);
            // Number and year make one text that fills the ten characters of the field: law 123 of
            // 2005 becomes "00123/2005".
            l.texto(QStringLiteral("LEI_Numero"),
                    STRZERO(l.coluna(QStringLiteral("LEI_NUMERO")), 5) + QLatin1Char('/') +
                        l.coluna(QStringLiteral("ANOLEI")),
                    10);
        });
}

// Unlike AGENCIA, the month filter applies whatever the load kind is. The entity's CNPJ comes
// through the inner join with TABEMPRESA, so an account whose EMPRESA has no row there is left
// out.
void CONTA_BANCARIA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        carregarBancos(m);
        // The order of the pieces matters. colunasConta and NATUREZA_RECURSO both end with a comma
        // and need a column after them, and NATUREZA_RECURSO is written for the alias A. The bound
        // values follow the text: those of abertasNoMes come before those of the entity filter.
        return FragmentoSQL{colunasConta() +
                            QStringLiteral("CAST(A.DTLAN AS DATE) AS CCBCO_DATAABERTURA, "
                                           "B.CGC AS CG_IDENTIFICACAO, 'S' AS CB_CONTAUG, ") +
                            NATUREZA_RECURSO +
                            QStringLiteral("A.BALCO_TCE AS ECTCE_CODIGO "
                                           "FROM DESCON A "
                                           "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                                           "WHERE ") +
                            contaNaoCaixa(QStringLiteral("A"))} +
               abertasNoMes(c, QStringLiteral("A")) + c.daEntidade(QStringLiteral("A.EMPRESA")) +
               ORDEM_CONTAS;
    };
    m.gerarArquivo(
        {QStringLiteral("CONTA_BANCARIA.XML"), QStringLiteral("Conta_Bancaria")}, consulta,
        [&](LinhaArquivo &l) {
            const QString assunto = QStringLiteral("Conta Bancária");
            const QString numero = l.coluna(QStringLiteral("CCBCO_NUMERO"));
            // The masked text is both what is tested for emptiness and what goes into the record,
            // so the check sees the value that is written.
            const QString cnpj = MascaraCnpjCpfCei(l.coluna(QStringLiteral("CG_IDENTIFICACAO")));
            // The CNPJ takes code 1, which is why the bank and agency checks below start at 2 and
            // use 2, 3 and 4.
            if (cnpj.trimmed().isEmpty())
                m.Log(QStringLiteral("CNPJ da Entidade não pode ser vazio") + naConta(numero), RESOLVER_CONTA,
                      l.registro(), m.codigo(1, assunto));
            // The account number goes after the text of an empty bank, after the where-to-fix text
            // of an unknown bank and after the text of an empty agency. The message of the unknown
            // bank itself gets no suffix.
            verificarBancoAgencia(m, l.coluna(QStringLiteral("BCO_CODIGO")),
                                  l.coluna(QStringLiteral("AGN_CODIGO")),
                                  {naConta(numero), {}, naConta(numero), naConta(numero), {}}, 2, assunto);
            l.acrescentar();
            definirConta(l);
            l.data(QStringLiteral("CCBCO_DataAbertura"), l.coluna(QStringLiteral("CCBCO_DATAABERTURA")));
            l.texto(QStringLiteral("CG_Identificacao"), cnpj, 20);
            l.texto(QStringLiteral("CB_ContaUG"), l.coluna(QStringLiteral("CB_CONTAUG")), 1);
            // The SQL gives a number from 1 to 8, read here as one-character text; the layout
            // declares the field as an integer, hence the conversion.
            l.definir(QStringLiteral("CCBCO_NaturezaRecurso"),
                      m.Ret(S, l.coluna(QStringLiteral("CCBCO_NATUREZARECURSO")), 1).toInt());
            l.texto(QStringLiteral("ECTCE_Codigo"), l.coluna(QStringLiteral("ECTCE_CODIGO")), 11);
        });
}

// Selects by closing date alone. An account with a null DATA_ENCERRA never matches, and one opened
// and closed in the same month can be in both account files.
void CONTA_BANCARIA_INATIVA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        carregarBancos(m);
        // The month is bound first because its placeholder comes before the entity filter in the
        // text. The reason for closing is a fixed text, the same for every account.
        return FragmentoSQL{
                   colunasConta() +
                       QStringLiteral("CAST(A.DATA_ENCERRA AS DATE) AS CCBCOI_DATAINATIVACAO, "
                                      "CAST('CONTA DESATIVADA' AS VARCHAR(30)) AS CCBCOI_MOTIVOINATIVACAO "
                                      "FROM DESCON A "
                                      "WHERE ") +
                       contaNaoCaixa(QStringLiteral("A")) +
                       QStringLiteral(
                           " AND EXTRACT(MONTH FROM A.DATA_ENCERRA) = ? "
                           "AND EXTRACT(YEAR FROM A.DATA_ENCERRA) = (SELECT CADCLI.MEXER FROM CADCLI)"),
                   {c.parametros().numeroMes()}} +
               c.daEntidade(QStringLiteral("A.EMPRESA")) + ORDEM_CONTAS;
    };
    m.gerarArquivo({QStringLiteral("CONTA_BANCARIA_INATIVA.XML"), QStringLiteral("Conta_Bancaria_Inativa")},
                   consulta, [&](LinhaArquivo &l) {
                       const QString numero = l.coluna(QStringLiteral("CCBCO_NUMERO"));
                       // With no check of the CNPJ in this file, the bank and agency checks start
                       // at code 1.
                       verificarBancoAgencia(m, l.coluna(QStringLiteral("BCO_CODIGO")),
                                             l.coluna(QStringLiteral("AGN_CODIGO")),
                                             {naConta(numero), {}, {}, naConta(numero), {}}, 1,
                                             QStringLiteral("Conta Bancária Inativa"));
                       l.acrescentar();
                       definirConta(l);
                       l.data(QStringLiteral("CCBCOI_DataInativacao"),
                              l.coluna(QStringLiteral("CCBCOI_DATAINATIVACAO")));
                       l.texto(QStringLiteral("CCBCOI_MotivoInativacao"),
                               l.coluna(QStringLiteral("CCBCOI_MOTIVOINATIVACAO")), 120);
                   });
}

// Must run before the generators do, since they write to these tables by name.
void registrarGeradoresBancos(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The table name has to equal the second name given to gerarArquivo, and the field names those
    // used in the row callbacks; a rename must be made in both places.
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
    // The first four fields repeat those of Conta_Bancaria because definirConta fills both tables;
    // a change of name or width in one belongs in the other too.
    dados.definirCampos(
        QStringLiteral("Conta_Bancaria_Inativa"),
        {campoTexto(QStringLiteral("BCO_Codigo"), 3), campoTexto(QStringLiteral("AGN_Codigo"), 10),
         campoTexto(QStringLiteral("CCBCO_Numero"), 16), campoTexto(QStringLiteral("CCBCO_Tipo"), 1),
         campoTexto(QStringLiteral("CCBCOI_DataInativacao"), 10),
         campoTexto(QStringLiteral("CCBCOI_MotivoInativacao"), 120)});
    // The name registered here is the key of the generator in the registry, separate from the XML
    // file name that the generator itself passes to the engine.
    registro.registrarGerador(QStringLiteral("AGENCIA"), AGENCIA);
    registro.registrarGerador(QStringLiteral("BANCO_NAO_OFICIAL"), BANCO_NAO_OFICIAL);
    registro.registrarGerador(QStringLiteral("CONTA_BANCARIA"), CONTA_BANCARIA);
    registro.registrarGerador(QStringLiteral("CONTA_BANCARIA_INATIVA"), CONTA_BANCARIA_INATIVA);
}
