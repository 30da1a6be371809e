#include "MovimentoCaixaBanco.h"

#include "CodigosBancarios.h"
#include "CodigosContabilReceita.h"
#include "CodigosReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

using namespace CodigosBancarios;
using namespace TiposRet;

namespace
{

// A sum over the treasury entries of the row's account (B), null taken as zero.
QString somaDaConta(const QString &expressao, const QString &condicao, const QString &coluna)
{
    return QStringLiteral("  CAST(COALESCE((SELECT ") + expressao +
           QStringLiteral(
               "     FROM     ORDCAI AA     INNER JOIN DESCON BB ON BB.CONTA = AA.CONTA     WHERE     "
               "BB.conta = B.conta     AND COALESCE(BB.CLASSPI, 0)||'-'|| SUBSTRING(BB.BALCO FROM 1 "
               "FOR 4) = COALESCE(B.CLASSPI, 0)||'-'||SUBSTRING(B.BALCO FROM 1 FOR 4) ") +
           condicao + QStringLiteral("), 0) AS NUMERIC(14,2)) AS ") + coluna;
}

const QString CREDITOS_MENOS_DEBITOS =
    QStringLiteral("COALESCE(SUM(AA.CREDI), 0) - COALESCE(SUM(AA.DEBIT), 0)");

} // namespace

void MOVIMENTO_BANCO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("MOVIMENTO_BANCO.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Movimento_Banco"));
    m.ArqAplic(QStringLiteral("banco"), m.dados().CdsVer);

    const bool inicial = c.tipoCarga() == CargaInicial;
    const int ano = c.Ano.trimmed().toInt();
    const QDate abertura(ano, 1, 1);
    // P, the period the account must be open in: YYYYMM of the month, of January in the initial load.
    const int periodo = inicial ? ano * 100 + 1 : anoMes(c);
    FragmentoSQL consulta{QStringLiteral("SELECT DISTINCT   B.EMPRESA AS EMPRESA,  B.BANCO as BCO_CODIGO,    "
                                         "B.AGENCIA AS AGN_CODIGO,    B.CONTAC AS CCBCO_NUMERO, ") +
                              tipoContaSQL(QStringLiteral("B"), QStringLiteral("CCBCO_Tipo")),
                          {}};
    if (inicial) {
        const QString dia = QStringLiteral("     AND AA.DTLAN = ? ");
        consulta.texto += somaDaConta(CREDITOS_MENOS_DEBITOS, dia, QStringLiteral("MOVBC_VALDEBITO, ")) +
                          QStringLiteral("  CAST(0 AS NUMERIC(14,2)) AS MOVBC_VALCREDITO, ") +
                          somaDaConta(CREDITOS_MENOS_DEBITOS, dia, QStringLiteral("MOVBC_SALDO "));
        consulta.parametros << abertura << abertura;
    } else {
        const int mes = c.Mes.trimmed().toInt();
        const QString noMes = QStringLiteral("     AND EXTRACT(MONTH FROM AA.DTLAN) = ? ");
        consulta.texto +=
            somaDaConta(QStringLiteral("SUM(AA.debit)"), noMes, QStringLiteral("MOVBC_VALDEBITO, ")) +
            somaDaConta(QStringLiteral("SUM(AA.CREDI)"), noMes, QStringLiteral("MOVBC_VALCREDITO, ")) +
            somaDaConta(CREDITOS_MENOS_DEBITOS, QStringLiteral("     AND EXTRACT(MONTH FROM AA.DTLAN) <= ? "),
                        QStringLiteral("MOVBC_SALDO "));
        consulta.parametros << mes << mes << mes;
    }
    consulta.texto += QStringLiteral("FROM   ORDCAI A   INNER JOIN DESCON B ON B.CONTA = A.CONTA  WHERE ") +
                      contaNaoCaixa(QStringLiteral("B")) + QStringLiteral(" AND COALESCE(") +
                      anoMesSQL(QStringLiteral("B.DATA_ENCERRA")) +
                      QStringLiteral(", ?) >= ? AND COALESCE(") + anoMesSQL(QStringLiteral("B.DTLAN")) +
                      QStringLiteral(", ?) <= ? ");
    consulta.parametros << periodo << periodo << periodo << periodo;
    if (inicial) {
        consulta.texto += QStringLiteral("  AND B.DTLAN <= ? ");
        consulta.parametros << abertura;
    }
    consulta.texto +=
        QStringLiteral("GROUP BY B.EMPRESA, B.BANCO, B.AGENCIA, B.conta, B.CONTAC, B.classpi, B.BALCO");
    m.SQL(consulta.texto, true, consulta.parametros);

    TabelaMemoria &g = m.CdsGeral();
    const QString mesReferencia = inicial ? QStringLiteral("99") : c.Mes;
    while (!g.fim()) {
        const int l = g.atual();
        verificarBancoAgencia(m, g.texto(l, QStringLiteral("BCO_CODIGO")),
                              g.texto(l, QStringLiteral("AGN_CODIGO")), {}, 1,
                              QStringLiteral("Movimento Banco"));
        const CodigosReceita::ContaBancaria conta = CodigosReceita::contaBancaria(
            g.texto(l, QStringLiteral("BCO_CODIGO")), g.texto(l, QStringLiteral("AGN_CODIGO")),
            g.texto(l, QStringLiteral("CCBCO_NUMERO")), c, m);
        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("BCO_Codigo"), conta.banco);
        t.definir(r, QStringLiteral("AGN_Codigo"), conta.agencia);
        t.definir(r, QStringLiteral("CCBCO_Numero"), conta.conta);
        t.definir(r, QStringLiteral("CCBCO_Tipo"),
                  m.Ret(S, MotorGeracao::AchaTipoContaContabil(g.texto(l, QStringLiteral("CCBCO_TIPO"))), 1));
        t.definir(r, QStringLiteral("MOVBC_MesReferencia"), mesReferencia);
        for (const char *campo : {"MOVBC_ValDebito", "MOVBC_ValCredito", "MOVBC_Saldo"})
            t.definir(r, QLatin1String(campo), m.Ret(V, g.texto(l, QLatin1String(campo)), 2));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void MOVIMENTO_CAIXA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("MOVIMENTO_CAIXA.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Movimento_Caixa"));
    m.ArqAplic(QStringLiteral("banco"), m.dados().CdsVer);

    const bool inicial = c.tipoCarga() == CargaInicial;
    const QDate janeiro(c.Ano.trimmed().toInt(), 1, 1);
    if (inicial) {
        m.SQL(QStringLiteral(
                  "SELECT   B.EMPRESA,   0 AS MOVBC_VALDEBITO,   0 AS MOVBC_VALCREDITO,   "
                  "COALESCE(SUM(A.CREDI), 0) - COALESCE(SUM(A.DEBIT), 0) AS MOVBC_SALDO FROM   ORDCAI A   "
                  "INNER JOIN DESCON B ON B.CONTA = A.CONTA WHERE   A.DTLAN = ?   AND B.BALCO_TCE LIKE '") +
                  CAIXA_TRIBUNAL + QStringLiteral("%' GROUP BY B.EMPRESA "),
              true, {janeiro});
    } else {
        // The month's debits and credits of the entity's cash lines, and their balance from 1 January of the
        // exercise to the month's last day: one row per entity.
        const QDate inicioMes = CodigosContabilReceita::primeiroDiaMes(c);
        QVariantList parametros{inicioMes, inicioMes, janeiro, CodigosContabilReceita::ultimoDiaMes(c)};
        // Only the run's entity when it has one (the engine's entity filter keeps the same row).
        QString daEntidade;
        if (const qlonglong entidade = c.entidadeNumerica(); entidade != 0) {
            daEntidade = QStringLiteral("  AND A.UG = ? ");
            parametros << entidade;
        }
        m.SQL(QStringLiteral(
                  "SELECT   A.UG AS EMPRESA,   COALESCE(SUM(CASE WHEN A.DATAE >= ? THEN A.DEBIT END), 0) "
                  "AS MOVBC_VALDEBITO,   COALESCE(SUM(CASE WHEN A.DATAE >= ? THEN A.CREDI END), 0) AS "
                  "MOVBC_VALCREDITO,   COALESCE(SUM(COALESCE(A.DEBIT, 0) - COALESCE(A.CREDI, 0)), 0) AS "
                  "MOVBC_SALDO FROM   CONDIA_TCE A WHERE   A.BALCO LIKE '") +
                  CAIXA_TRIBUNAL + QStringLiteral("%'   AND A.DATAE BETWEEN ? AND ? ") + daEntidade +
                  QStringLiteral("GROUP BY A.UG "),
              true, parametros);
    }

    TabelaMemoria &g = m.CdsGeral();
    const QString mesReferencia = inicial ? QStringLiteral("99") : c.Mes;
    const auto acrescentar = [&](const QString &debito, const QString &credito, const QString &saldo) {
        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("MOVCX_MesReferencia"), mesReferencia);
        t.definir(r, QStringLiteral("MOVCX_ValDebito"), m.Ret(V, debito, 2));
        t.definir(r, QStringLiteral("MOVCX_ValCredito"), m.Ret(V, credito, 2));
        t.definir(r, QStringLiteral("MOVCX_Saldo"), m.Ret(V, saldo, 2));
    };
    if (g.vazia())
        acrescentar({}, {}, {});
    while (!g.fim()) {
        const int l = g.atual();
        acrescentar(g.texto(l, QStringLiteral("MOVBC_VALDEBITO")),
                    g.texto(l, QStringLiteral("MOVBC_VALCREDITO")),
                    g.texto(l, QStringLiteral("MOVBC_SALDO")));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresMovimentoCaixaBanco(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(
        QStringLiteral("Movimento_Banco"),
        {campoTexto(QStringLiteral("BCO_Codigo"), 3), campoTexto(QStringLiteral("AGN_Codigo"), 10),
         campoTexto(QStringLiteral("CCBCO_Numero"), 16), campoTexto(QStringLiteral("CCBCO_Tipo"), 1),
         campoTexto(QStringLiteral("MOVBC_MesReferencia"), 2),
         campoTexto(QStringLiteral("MOVBC_ValDebito"), 17),
         campoTexto(QStringLiteral("MOVBC_ValCredito"), 17), campoTexto(QStringLiteral("MOVBC_Saldo"), 17)});
    dados.definirCampos(QStringLiteral("Movimento_Caixa"),
                        {campoTexto(QStringLiteral("MOVCX_MesReferencia"), 2),
                         campoTexto(QStringLiteral("MOVCX_ValDebito"), 17),
                         campoTexto(QStringLiteral("MOVCX_ValCredito"), 17),
                         campoTexto(QStringLiteral("MOVCX_Saldo"), 17)});
    registro.registrarGerador(QStringLiteral("MOVIMENTO_BANCO"), MOVIMENTO_BANCO);
    registro.registrarGerador(QStringLiteral("MOVIMENTO_CAIXA"), MOVIMENTO_CAIXA);
}
