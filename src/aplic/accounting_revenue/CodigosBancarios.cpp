/*
 * Builds the SQL fragments and message texts the bank files share, and runs the bank and agency
 * checks on a row. The fragments are plain text to be placed in a select list or a condition, so
 * their aliases and trailing commas have to fit the query around them. The checks only log; they
 * neither change the row nor stop it.
 */
#include "CodigosBancarios.h"

#include "ContextoGeracao.h"
#include "Funcoes.h"
#include "MotorGeracao.h"

#include <QDate>

namespace CodigosBancarios
{

const QString CAIXA_TRIBUNAL = QStringLiteral("1111101");
const QDate DATA_ABERTURA_EXCLUIDA(2009, 1, 1);
const QString RESOLVER_CONTA = QStringLiteral("Módulo Contas > Conta Corrente > Manutenção");

// A null or unlisted BALCO_TCE matches no WHEN and gets 5, so the column is never null. For
// example '11112010102' gives 7.
const QString NATUREZA_RECURSO = QStringLiteral(
    "  CASE     WHEN A.BALCO_TCE IN ('11112030301', '11113030301') THEN 1 "
    "    WHEN A.BALCO_TCE IN ('11112030302', '11112030303', '11112030304', '11112030399') THEN 2 "
    "    WHEN A.BALCO_TCE IN ('11113030302', '11113030303', '11113030304', '11113030399') THEN 2 "
    "    WHEN A.BALCO_TCE LIKE '111120302%' THEN 3 "
    "    WHEN A.BALCO_TCE LIKE '1111302%' THEN 3 "
    "    WHEN A.BALCO_TCE LIKE '111120301%' THEN 4 "
    "    WHEN A.BALCO_TCE = '11112010101' THEN 6 "
    "    WHEN A.BALCO_TCE = '11112010102' THEN 7 "
    "    WHEN A.BALCO_TCE = '11112010103' THEN 8 "
    "    ELSE 5   END AS CCBCO_NATUREZARECURSO, ");

QString tipoContaSQL(const QString &alias, const QString &coluna)
{
    // A null classpi reads as 0, so a BALCO of "1112" and more digits gives "0-1112"; a null BALCO
    // makes the whole text null.
    return QStringLiteral("  Coalesce(") + alias + QStringLiteral(".classpi, 0)||'-'||SUBSTRING(") + alias +
           QStringLiteral(".BALCO FROM 1 FOR 4) AS ") + coluna + QStringLiteral(", ");
}

int anoMes(const ContextoGeracao &c)
{
    return c.parametros().numeroAno() * 100 + c.parametros().numeroMes();
}

QString anoMesSQL(const QString &coluna)
{
    return QStringLiteral("(EXTRACT(YEAR FROM ") + coluna + QStringLiteral(") * 100 + EXTRACT(MONTH FROM ") +
           coluna + QStringLiteral("))");
}

QString naConta(const QString &numero)
{
    return QStringLiteral(" (Conta: ") + numero + QLatin1Char(')');
}

QString palavraCodigo(const MotorGeracao &m)
{
    return m.politica().textosCodificados ? QStringLiteral("Código") : QStringLiteral("Codigo");
}

void verificarBancoAgencia(MotorGeracao &m, const QString &banco, const QString &agencia,
                           const TextosConta &t, int primeiroCodigo, const QString &assunto, int digitos)
{
    const QString codigo = palavraCodigo(m);
    // An empty bank is not looked up as well, so the bank logs at most one entry.
    if (banco.trimmed().isEmpty())
        m.Log(codigo + QStringLiteral(" do Banco não pode ser vazio") + t.sufixoBancoVazio, RESOLVER_CONTA,
              m.registroAtual(), m.codigo(primeiroCodigo, assunto, digitos));
    else if (!m.referencias().contem(QStringLiteral("banco"), {QStringLiteral("BCO_CODIGO")}, {banco}))
        m.Log(codigo + QStringLiteral(" do Banco não encontrado nas Tabela de Bancos do Aplic") +
                  t.sufixoBancoAusente,
              RESOLVER_CONTA + t.sufixoResolverAusente, m.registroAtual(),
              m.codigo(primeiroCodigo + 1, assunto, digitos));
    // Checked whatever the bank's result, so one row can log two entries. With agenciaSoDigitos an
    // agency of "-" counts as empty; without it, only blanks do.
    const QString a = t.agenciaSoDigitos ? OnlyDigit(agencia) : agencia.trimmed();
    if (a.isEmpty())
        m.Log(codigo + QStringLiteral(" do Agência não pode ser vazio") + t.sufixoAgenciaVazia,
              RESOLVER_CONTA + t.sufixoResolverAgencia, m.registroAtual(),
              m.codigo(primeiroCodigo + 2, assunto, digitos));
}

} // namespace CodigosBancarios
