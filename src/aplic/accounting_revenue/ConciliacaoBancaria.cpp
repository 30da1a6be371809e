/*
 * Builds the bank reconciliation file from four selects over the procedure CONCILIA, joined into
 * one query, and registers it along with a second generator that has no query of its own. The
 * selects turn the procedure's groups into occurrence types, and the row callback relies on those
 * types to decide which warnings apply and which date a record carries. Load type, month and
 * exercise year come from the run's context and shape both the query and the dates. Registration
 * declares the record layout under the same name the generator passes to the engine, so the two
 * must change together.
 */
#include "ConciliacaoBancaria.h"

#include "CodigosBancarios.h"
#include "CodigosContabilReceita.h"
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

// The four selects: the procedure's groups, the amount and the date of each.
struct Selecao {
    const char *grupos;
    // SQL expression of the amount, with nulls counted as zero. Its sign depends on the groups:
    // for groups 1 and 4 a CREDI of 100 and a DEBIT of 30 give 70, while for groups 2 and 3 the
    // same row would give -70.
    const char *valor;
    // When true, rows whose debit and credit are both null or zero are left out. The balance
    // select has it false, so a zero balance still gives a row.
    bool comMovimento;
    bool saldo; // the date follows the exercise year (balance rows)
};
// Groups 0 and 5 are read twice, once for their movement and once for their balance. UNION ALL
// keeps both, so one row of the procedure with movement gives two rows here.
const Selecao SELECOES[4] = {
    {"A.GRUPO IN (1,4)", "COALESCE(A.CREDI,0) - COALESCE(A.DEBIT,0)", true, false},
    {"A.GRUPO IN (2,3)", "COALESCE(A.DEBIT,0) - COALESCE(A.CREDI,0)", true, false},
    {"A.GRUPO IN (0,5)", "COALESCE(A.DEBIT,0) - COALESCE(A.CREDI,0)", true, false},
    {"A.GRUPO IN (0,5)", "COALESCE(A.SALDO,0)", false, true},
};

// Group to occurrence type is 0 to 1, 1 to 2, 2 to 4, 3 to 5, 4 to 3 and 5 to 6. Types 1 and 6 are
// therefore the groups 0 and 5 of the last two selects, and types 2 to 5 are the movement groups 1
// to 4; the row callback tests these numbers. A null CHEQN reads as '0'.
const QString COLUNAS_OCORRENCIA =
    QStringLiteral("CASE A.GRUPO WHEN '0' THEN '1' WHEN '1' THEN '2' WHEN '2' THEN '4' WHEN '3' THEN '5' "
                   "WHEN '4' THEN '3' WHEN '5' THEN '6' END AS CNBCO_TIPOOCORRENCIA, "
                   "CASE WHEN A.GRUPO IN ('1','2','3','4') THEN '1' ELSE '' END AS CNBCO_TIPODOCUMENTO, "
                   "CASE WHEN A.GRUPO IN ('1','2','3','4') THEN COALESCE(A.CHEQN,'0') ELSE '' END AS "
                   "CNBCO_NUMERODOCUMENTO, ");

} // namespace

void CONCILIACAO_BANCARIA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const bool inicial = c.tipoCarga() == CargaInicial;
    const int ano = c.parametros().numeroAno();
    // The lambda holds the locals by reference, so it can only be run while this function is
    // running.
    const auto consulta = [&] {
        // Dia is the month's last day in the monthly load.
        const QDate referencia = inicial ? QDate(ano, 1, 1) : CodigosContabilReceita::ultimoDiaMes(c);
        // A balance row of an earlier year is dated 31 January of the year before in the monthly load, and 1
        // January of the exercise in the initial load.
        const QDate dataSaldoAnterior = inicial ? QDate(ano, 1, 1) : QDate(ano - 1, 1, 31);
        // The monthly load keeps an account still open in the load's month; the initial load only the
        // accounts never closed.
        const FragmentoSQL aberta =
            inicial
                ? FragmentoSQL{QStringLiteral(" AND (B.DATA_ENCERRA IS NULL) ")}
                : FragmentoSQL{QStringLiteral(" AND ((B.DATA_ENCERRA IS NULL) OR (") +
                                   anoMesSQL(QStringLiteral("B.DATA_ENCERRA")) + QStringLiteral(" >= ?)) "),
                               {anoMes(c)}};
        FragmentoSQL sql;
        for (const Selecao &s : SELECOES) {
            if (!sql.texto.isEmpty())
                sql += QStringLiteral(" UNION ALL ");
            sql += FragmentoSQL{QStringLiteral("SELECT B.EMPRESA, ")};
            // This date affects only the row order: balance rows are of types 1 and 6, whose
            // record date is worked out afresh in the callback.
            if (s.saldo)
                sql += FragmentoSQL{
                    QStringLiteral("CAST(CASE WHEN EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER "
                                   "FROM CADCLI) THEN A.DTLAN ELSE ? END AS DATE) AS CNBCO_DATA, "),
                    {dataSaldoAnterior}};
            else
                sql += QStringLiteral("CAST(A.DTLAN AS DATE) AS CNBCO_DATA, ");
            // The reference date goes in twice, as dd.MM.yyyy text for the procedure and as a date
            // that leaves out accounts with a later DTLAN. Each value travels in the same fragment
            // as its question mark, so a piece of the text must be moved together with its values.
            sql +=
                FragmentoSQL{COLUNAS_OCORRENCIA + QStringLiteral("CAST(") + QLatin1String(s.valor) +
                                 QStringLiteral(" AS NUMERIC(18,2)) AS CNBCO_VALOR, B.BANCO AS BCO_CODIGO, "
                                                "B.AGENCIA AS AGN_CODIGO, B.CONTAC AS CCBCO_NUMERO, ") +
                                 tipoContaSQL(QStringLiteral("B"), QStringLiteral("CCBCO_Tipo")) +
                                 QStringLiteral("A.NOME AS CNBCO_DESCRICAO "
                                                "FROM CONCILIA(?) A "
                                                "INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                                                "WHERE ") +
                                 contaNaoCaixa(QStringLiteral("B")),
                             {referencia.toString(QStringLiteral("dd.MM.yyyy"))}} +
                aberta +
                FragmentoSQL{
                    QStringLiteral(" AND B.DTLAN <= ? AND ") + QLatin1String(s.grupos) +
                        (s.comMovimento
                             ? QStringLiteral(" AND (COALESCE(A.DEBIT,0) <> 0 OR COALESCE(A.CREDI,0) <> 0) ")
                             : QStringLiteral(" ")),
                    {referencia}} +
                c.daEntidade(QStringLiteral("B.EMPRESA"));
        }
        // The positions are account number, occurrence type and date. A column added or removed
        // before the ninth shifts them and silently changes the order.
        return sql + QStringLiteral(" ORDER BY 9,3,2");
    };

    const bool codificado = m.politica().textosCodificados;
    const QString assunto = QStringLiteral("Conciliação Bancária");
    const QString mesAno = QLatin1Char('/') + c.parametros().mes() + QLatin1Char('/') + c.parametros().ano();
    m.gerarArquivo(
        {QStringLiteral("CONCILIACAO_BANCARIA.XML"), QStringLiteral("Conciliacao_Bancaria")}, consulta,
        [&](LinhaArquivo &l) {
            const int linha = l.registro();
            const QString tipo = l.coluna(QStringLiteral("CNBCO_TIPOOCORRENCIA")).trimmed();
            // The union gives the one-letter document type as CHAR(1): "empty" comes back as a blank.
            const QString tipoDocumento = l.coluna(QStringLiteral("CNBCO_TIPODOCUMENTO")).trimmed();
            const QString numeroDocumento = l.coluna(QStringLiteral("CNBCO_NUMERODOCUMENTO"));
            const QString numero = l.coluna(QStringLiteral("CCBCO_NUMERO"));
            // The date is read twice: as a QDate to compare year and month, and as text for the
            // warnings and the record.
            const QDate data = l.consulta().data(l.consulta().atual(), QStringLiteral("CNBCO_DATA"));
            const QString dataItem = m.Ret(QStringLiteral("D"), l.coluna(QStringLiteral("CNBCO_DATA")), 10);
            // The warnings do not stop the row; its record is still written below.
            if (QStringList{"2", "3", "4", "5"}.contains(tipo)) {
                const QString onde = QStringLiteral("referente a Conciliação Bancária de data \"") +
                                     dataItem + QStringLiteral("\" e Conta \"") + numero +
                                     QStringLiteral("\" não foi Informado");
                const QString resolver = QStringLiteral("Contas > Conta Corrente > 4 - Conciliação Bancária");
                if (tipoDocumento.isEmpty())
                    m.Log(QStringLiteral("O Tipo do Documento ") + onde + QLatin1Char('.'), resolver, linha,
                          m.codigo(1, assunto, 4));
                if (numeroDocumento.isEmpty())
                    m.Log((codificado ? QStringLiteral("O Número do Documento ")
                                      : QStringLiteral("O Numero do Documento ")) +
                              onde + QStringLiteral(" e é Necessário para Tipos de Ocorrências 2,3,4,5."),
                          resolver, linha, m.codigo(2, assunto, 4));
            }
            QString dataOcorrencia;
            // In a monthly load for March 2024, a type 2 row of 15/02/2024 is written as
            // 01/03/2024 and one of 10/03/2024 keeps its date. Types 1 and 6 ignore the row's date
            // and take the day PegaDia gives for the month, or 01/01 in the initial load. An
            // invalid QDate has year 0, so in the monthly load it also falls to day 01.
            if (tipo == QLatin1String("1") || tipo == QLatin1String("6"))
                dataOcorrencia = inicial ? QStringLiteral("01/01/") + c.parametros().ano()
                                         : PegaDia(c.parametros().mes(), c.parametros().ano()) + mesAno;
            else if (inicial)
                dataOcorrencia = dataItem;
            else if (data.year() < ano || data.month() != c.parametros().numeroMes())
                dataOcorrencia = QStringLiteral("01") + mesAno;
            else
                dataOcorrencia = dataItem;

            // The record gets the bank, agency and account in the form shared with the revenue
            // files, while the warnings above quote the account number as the query gave it.
            const CodigosReceita::ContaBancaria conta = CodigosReceita::contaBancaria(
                l.coluna(QStringLiteral("BCO_CODIGO")), l.coluna(QStringLiteral("AGN_CODIGO")), numero, c, m);
            l.acrescentar();
            l.definir(QStringLiteral("CNBCO_Data"), dataOcorrencia);
            l.definir(QStringLiteral("CNBCO_Sequencial"),
                      (QString::number(linha) + STRZERO(c.parametros().mes(), 4)).toLongLong());
            l.texto(QStringLiteral("CNBCO_TipoOcorrencia"), l.coluna(QStringLiteral("CNBCO_TIPOOCORRENCIA")),
                    1);
            // The trimmed value is written, so a blank from the query becomes an empty field.
            l.texto(QStringLiteral("CNBCO_TipoDocumento"), tipoDocumento, 1);
            l.texto(QStringLiteral("CNBCO_NumeroDocumento"), numeroDocumento, 20);
            l.valor(QStringLiteral("CNBCO_Valor"), l.coluna(QStringLiteral("CNBCO_VALOR")));
            l.texto(QStringLiteral("CNBCO_Descricao"), l.coluna(QStringLiteral("CNBCO_DESCRICAO")), 50);
            l.definir(QStringLiteral("BCO_Codigo"), conta.banco);
            l.definir(QStringLiteral("AGN_Codigo"), conta.agencia);
            l.definir(QStringLiteral("CCBCO_Numero"), conta.conta);
            l.texto(QStringLiteral("CCBCO_Tipo"),
                    MotorGeracao::AchaTipoContaContabil(l.coluna(QStringLiteral("CCBCO_TIPO"))), 1);
        });
}

void NOTA_EXPLICATIVA(ContextoGeracao &c)
{
    // The file name is set on the current file before ProcedureVazia is called, and no record
    // layout is declared for this generator.
    c.motor().arquivoAtual().ArqXML = QStringLiteral("NOTA_EXPLICATIVA.XML");
    c.motor().ProcedureVazia();
}

void registrarGeradoresConciliacaoBancaria(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The text sizes repeat the cuts made when the record is filled: 1, 20 and 50 in the callback,
    // and 3, 10 and 16 for bank, agency and account. The amount is held as text.
    dados.definirCampos(
        QStringLiteral("Conciliacao_Bancaria"),
        {campoTexto(QStringLiteral("CNBCO_Data"), 10), campoInteiro(QStringLiteral("CNBCO_Sequencial")),
         campoTexto(QStringLiteral("CNBCO_TipoOcorrencia"), 1),
         campoTexto(QStringLiteral("CNBCO_TipoDocumento"), 1),
         campoTexto(QStringLiteral("CNBCO_NumeroDocumento"), 20),
         campoTexto(QStringLiteral("CNBCO_Valor"), 17), campoTexto(QStringLiteral("CNBCO_Descricao"), 50),
         campoTexto(QStringLiteral("BCO_Codigo"), 3), campoTexto(QStringLiteral("AGN_Codigo"), 10),
         campoTexto(QStringLiteral("CCBCO_Numero"), 16), campoTexto(QStringLiteral("CCBCO_Tipo"), 1)});
    registro.registrarGerador(QStringLiteral("CONCILIACAO_BANCARIA"), CONCILIACAO_BANCARIA);
    registro.registrarGerador(QStringLiteral("NOTA_EXPLICATIVA"), NOTA_EXPLICATIVA);
}
