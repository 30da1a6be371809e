/*
 * Converts revenue codes to the court's form and reports revenue set-up that would leave the load
 * incomplete. ProcuraReceitaManual looks a converted code up in the shared table CdsVer, which its
 * caller must have loaded with the court's codes. The two checks on deductions and annulments
 * query the database instead, through consultar. Findings go only to the engine's log, at row 0,
 * and processing continues, so callers get no failure result from them.
 */
#include "ReceitasAplic.h"

#include "CodigosAplic.h"
#include "ContextoGeracao.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "TabelaMemoria.h"

namespace
{

// One name for both the column check and the search, so the column verified is the one searched.
const QString CAMPO_CODIGO = QStringLiteral("ESPRC_CODIGO");

// The values fill the "?" marks by position, so each caller must append them in the order the
// marks appear in its text.
TabelaMemoria consultar(MotorGeracao &motor, const QString &sql, const QVariantList &parametros)
{
    return ProvedorDados::consultar(motor.banco(), sql, parametros);
}

} // namespace

QString codigoReceitaTribunal(const QString &Codigo)
{
    // "4" in front keeps TAM from padding a code that is already ten characters long; it is dropped
    // right after. A blank code counts as empty.
    const QString comPrefixo = TAM(QStringLiteral("4") + Codigo.trimmed());
    // Position 1 skips the added "4", and at most sixteen characters after it reach AchaCODRE.
    return AchaCODRE(comPrefixo.mid(1, 16));
}

// Returns the converted code whether or not the court's table has it; a miss shows only in the
// log, so a caller cannot tell the two cases apart by the result.
QString ProcuraReceitaManual(ContextoGeracao &ctx, const QString &Codigo)
{
    MotorGeracao &motor = ctx.motor();
    const QString codigo = codigoReceitaTribunal(Codigo);
    TabelaMemoria &especificacao = motor.dados().CdsVer;
    // Throws when CdsVer holds another table: every caller loads the court's table first.
    especificacao.campoObrigatorio(CAMPO_CODIGO);
    // localizar gives a row index, and row 0 is a valid hit, hence the comparison with >= 0.
    if (especificacao.localizar(CAMPO_CODIGO, codigo) >= 0)
        return codigo;

    // The message shows the code as the caller passed it, not the converted one, so the user can
    // find it in the set-up screens. An empty code, or one starting with "0", is shown as "VAZIO".
    const QString nome =
        (Codigo.startsWith(QLatin1Char('0')) || Empty(Codigo)) ? QStringLiteral("VAZIO") : Codigo;
    motor.Log(
        QStringLiteral("Cód. Receita \"") + nome +
            QStringLiteral("\"  não foi parametrizado ou não é valido de acordo com os padrões do APLIC."),
        QStringLiteral("Tente parametriza-la em Configurações > Receitas > Aba Deduções. Verifique as "
                       "contas de dedução desta tela, ou verifique o código de receita no contas."),
        0, {QStringLiteral("RECEITA"), QStringLiteral("Localizar Receita")});
    return codigo;
}

// Looks for deduction revenues of the entity that have no court code (cod_tce null) and whose
// reference code starts with CodRECDeduz1.
void FazAnaliseDeducao(ContextoGeracao &ctx)
{
    MotorGeracao &motor = ctx.motor();
    const QString sql =
        QStringLiteral("SELECT   RD.CODRE  FROM   RECORC_DEDUCOES RD   INNER JOIN RECORC RO ON "
                       "RO.FICHA = RD.FICHA WHERE   ro.EMPRESA = ?  and RD.codre_ref LIKE ? "
                       "  and rd.cod_tce is null ");
    const QVariantList parametros{ctx.parametros().entidade(), CodRECDeduz1 + QLatin1Char('%')};

    const TabelaMemoria deducoes = consultar(motor, sql, parametros);
    if (deducoes.vazia())
        return;
    // Only the first row is named, however many the query returns; the others surface in later
    // runs, once this one has been given its code.
    const QString codre = deducoes.texto(0, QStringLiteral("CODRE"));
    const bool acentuada = motor.politica().textosCodificados;
    motor.Log(QStringLiteral("A Receita de Deduções \"") + codre +
                  (acentuada ? QStringLiteral("\" está sem parametrização e é necessário.")
                             : QStringLiteral("\" esta sem parametrização e é necessário.")),
              QStringLiteral("Configurações > Receitas > Aba Receitas de Dedução"), 0,
              {QStringLiteral("ANÁLISE.00001"), QStringLiteral("Análise Dedução")});
}

// Looks in the load's month for negative receipts of non-extra revenue, outside the codes starting
// with 9, that do not say which entry they annul. Tipo chooses between bank and cash accounts, so
// covering both takes two calls.
void VerificaReceitaAnulacaoDesconto(ContextoGeracao &ctx, const QString &Tipo)
{
    MotorGeracao &motor = ctx.motor();
    const qlonglong empresa = ctx.parametros().entidade();
    QString sql =
        QStringLiteral("SELECT   A.Nlanc FROM   RECEIT A   INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                       "  INNER JOIN DESCON C ON C.CONTA = A.CONTA WHERE   B.CODRE not LIKE '9%'   "
                       "AND A.VAREC < 0   AND");
    // Only the exact text "BANCO" selects the accounts that are not cash; any other value,
    // including an empty one, falls to the cash accounts.
    sql += Tipo == QLatin1String("BANCO") ? CodigosAplic::contaNaoCaixa(QStringLiteral("C"))
                                          : CodigosAplic::contaCaixa(QStringLiteral("C"));
    // The last condition leaves out codes starting with 1328. Since A.VAREC < 0 is already
    // required, an entry of -10.00 under such a code is dropped, while the same amount under
    // another code stays.
    sql += QStringLiteral("  AND B.EXTRA = 'N' "
                          "  AND A.NLANC_ANULA IS NULL "
                          "  AND EXTRACT(MONTH FROM A.dtlan) = ? "
                          "  AND EXTRACT(YEAR FROM A.dtlan) = (SELECT CADCLI.MEXER FROM CADCLI)"
                          "  AND NOT ( (B.CODRE LIKE '1328%') AND (CAST(A.VAREC AS NUMERIC(14,2)) < 0))  ");
    const int mes = ctx.parametros().numeroMes();
    // The month answers the EXTRACT(MONTH) mark, the first in the text; the values of the date
    // fragment and then the entity follow, in the same order as their pieces of SQL are appended.
    QVariantList parametros{mes};
    // The month's entries through the index of their date.
    const FragmentoSQL noMes = CodigosAplic::mesDoExercicioEmDatas(QStringLiteral("A.dtlan"), mes);
    sql += noMes.texto;
    parametros += noMes.parametros;
    // Only the chosen entity's entries: another entity's unreferenced annulment must not block this
    // entity's files.
    if (empresa != 0) {
        // With entity 0 this filter is not added, and the entries of all entities are examined.
        sql += QStringLiteral("  AND B.EMPRESA = ? ");
        parametros << empresa;
    }

    // Only the existence of rows matters: one or a hundred pending entries give the same single
    // message, without their numbers.
    if (consultar(motor, sql, parametros).vazia())
        return;
    const bool acentuada = motor.politica().textosCodificados;
    motor.Log(acentuada ? QStringLiteral("Existem Lançamentos sem referência de Anulação. Necessário "
                                         "referênciá-los para que o gerador entenda para qual lançamento "
                                         "esta anulação pertence. ")
                        : QStringLiteral("Existem Lançamentos sem referencia de Anulação. Necessário "
                                         "referencia-los para que o gerador entenda para qual lançamento "
                                         "esta anulação pertence. "),
              QStringLiteral("Configurações > Receitas > Aba Receitas de Anulação e Desconto."), 0,
              {QStringLiteral("VERIFICARECEITAANULACAODESCONTO.00001"), QStringLiteral("Lançamentos")});
}
