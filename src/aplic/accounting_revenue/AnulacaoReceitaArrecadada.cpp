/*
 * Builds two files of reversed revenue collections, one for movements on bank accounts and one for
 * cash accounts. Each generator hands the engine a lambda that loads the revenue table, runs the
 * checks and returns the SQL, and a second lambda that turns each query row into a record. The
 * bank query joins revenue annulments and deduction reversals, while the cash query has annulments
 * only. The column aliases and their positions tie the SQL to the row lambdas. The registration
 * function at the end declares the fields of both layouts under the keys the generators use to
 * fetch their tables.
 */
#include "AnulacaoReceitaArrecadada.h"

#include "CodigosBancarios.h"
#include "CodigosContabilReceita.h"
#include "CodigosReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ReceitasAplic.h"
#include "RegistroGeradores.h"

using CodigosContabilReceita::juntar;
using namespace CodigosReceita;

namespace
{

// These keys must be the same in definirCampos, in tabela() and in gerarArquivo, because the
// fields declared under a key are the ones the generator fills.
const QString LAYOUT_ANULACAO_BANCO = QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_BCO");
const QString LAYOUT_ANULACAO_OUTROS = QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR");

// Builds one branch of the bank UNION. The caller supplies what differs: the date column, the code
// expression, the amount and the joins. The aliases A (entry), B (revenue line) and C (bank
// account) must exist in the FROM text passed in, since the fixed columns read from them.
FragmentoSQL selecaoAnulacaoBanco(const QString &data, const QString &codigo, const QString &valor,
                                  const QString &de, const FragmentoSQL &onde, const QString &condicaoNivel,
                                  const ContextoGeracao &c)
{
    // GROUP BY goes by position: 15 columns end at ESPRC_Codigo, FONTE_EXECUCAO has to supply 16
    // to 19, and the amount is the 20th, left out as the aggregate. Adding or removing a column
    // shifts these numbers and those of the ORDER BY in consultaAnulacaoBanco. A.NLanc is column
    // 13, so entries with different numbers are not summed together. An account with null classpi
    // and a BALCO starting 1111 gives the type text "0-1111".
    return juntar(
        {{QStringLiteral("SELECT distinct   B.EMPRESA, ") + data +
              QStringLiteral(
                  "  C.BANCO AS BCO_CODIGO,   C.AGENCIA AS AGN_CODIGO, "
                  "  Coalesce(C.classpi, 0)||'-'||SUBSTRING(C.BALCO FROM 1 FOR 4) AS CCBCO_TIPO, "
                  "  '1' AS AERAB_Tipo,   C.BANCO AS BCO_CodigoCredora,   C.AGENCIA AS AGN_CodigoCredora, "
                  "  C.CONTAC AS CCBCO_NUMERO,   C.CONTAC AS CCBCO_NumeroCredora, "
                  "  Coalesce(C.classpi, 0)||'-'||SUBSTRING(C.BALCO FROM 1 FOR 4) AS CCBCO_TipoCredora, "
                  "  A.DTLAN AS AERAB_DATA,   A.NLanc AS AERAB_NumSequencial,   A.HISTO AS AERAB_Motivo, "
                  "  CAST(") +
              codigo + QStringLiteral(" AS VARCHAR(16)) AS ESPRC_Codigo, ") + FONTE_EXECUCAO + valor + de +
              QStringLiteral("WHERE "),
          {}},
         onde,
         mesDoLancamento(c),
         {condicaoNivel +
              QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,14,15,16,17,18,19 "),
          {}}});
}

// Entries posted to a deduction line (RD, one per entry) of a revenue line (B).
QString deEstorno()
{
    // The RD alias comes from deducaoDoLancamento(), so that text has to precede the joins that
    // use RD.FICHA. RO and FO are left joins, so a deduction line without a source still yields
    // its row. The text ends before WHERE because the query and the deduction warning both append
    // their own.
    return QStringLiteral("FROM RECEIT A ") + deducaoDoLancamento() +
           QStringLiteral("INNER JOIN RECDIS B ON B.FICHA = RD.FICHA "
                          "LEFT JOIN RECORC RO ON RO.FICHA = RD.FICHA "
                          "LEFT JOIN FONRO FO ON FO.FONRO = RO.FONRO "
                          "INNER JOIN DESCON C ON C.CONTA = A.CONTA ");
}

// The reversals of the entity's deductions on bank accounts (WHERE part, without the month).
FragmentoSQL estornos(const ContextoGeracao &c)
{
    // The single placeholder is filled by the entity, so text and value must stay in the same
    // fragment to keep the parameter order right when fragments are joined. Only amounts above
    // zero count as reversals here.
    return {QStringLiteral("  B.EMPRESA = ?   AND") + CodigosBancarios::contaNaoCaixa(QStringLiteral("C")) +
                QStringLiteral("  AND A.VAREC > 0 "),
            {c.parametros().entidade()}};
}

FragmentoSQL consultaAnulacaoBanco(const ContextoGeracao &c)
{
    QList<FragmentoSQL> s;
    // Revenue annulments: on the annulled entry (D), its account and date.
    const QList<NivelSQL> receita = niveisArrecadacao(CODIGO_ARRECADADO);
    // One branch per code level. An annulment is stored as a negative amount, so SUM * -1 turns
    // -150.00 into 150.00. D is a left join, but the inner join on D.CONTA drops entries whose
    // annulled entry is not found. The fourth level (i == 3) also requires n3 and n4 to differ, so
    // this depends on the order in which niveisArrecadacao returns the levels.
    for (int i = 0; i < receita.size(); ++i)
        s.append(selecaoAnulacaoBanco(
            QStringLiteral("  D.DTLAN AS RCARB_DATA, "), receita[i].codigo,
            QStringLiteral("  SUM(A.VAREC) * -1 AS RCARB_VALBANCO "),
            QStringLiteral("FROM RECEIT A "
                           "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                           "INNER JOIN RECTAB RT ON RT.CODRE = B.CODRE "
                           "LEFT JOIN RECEIT D ON D.NLANC = A.NLANC_ANULA "
                           "INNER JOIN DESCON C ON C.CONTA = D.CONTA "),
            FragmentoSQL{QStringLiteral("  B.EXTRA = 'N'   AND") +
                         CodigosBancarios::contaNaoCaixa(QStringLiteral("C")) +
                         QStringLiteral(
                             " AND A.VAREC < 0 "
                             "AND A.NLANC_ANULA IS NOT NULL AND (B.CODRE NOT LIKE '95%') "
                             "AND NOT ((B.CODRE LIKE '1328%') AND (CAST(A.VAREC AS NUMERIC(14,2)) < 0)) ")} +
                c.daEntidade(QStringLiteral("B.EMPRESA")),
            receita[i].condicao + (i == 3 ? QStringLiteral(" AND (RT.n3 <> RT.n4) ") : QString()), c));
    // Deduction reversals: positive entries on a deduction line, on their own account and date.
    const QList<NivelSQL> deducao = niveisArrecadacao(QStringLiteral(" RD.COD_TCE "));
    // Here the amount is already positive and keeps its sign, and the code levels are derived from
    // RD.COD_TCE instead of the collected revenue code. With no annulled entry involved,
    // RCARB_DATA and AERAB_DATA both carry the entry's own date.
    for (const NivelSQL &n : deducao)
        s.append(selecaoAnulacaoBanco(QStringLiteral("  A.DTLAN AS RCARB_DATA, "), n.codigo,
                                      QStringLiteral("  SUM(A.VAREC) AS RCARB_VALBANCO "), deEstorno(),
                                      estornos(c), n.condicao, c));
    // The order is entity, revenue code, bank, branch, account and date. It matters beyond
    // presentation: the generator uses a keep-first policy, so the order influences which of
    // several rows with an equal key comes first.
    return unir(s, QStringLiteral(" UNION ALL "), QStringLiteral(" ORDER BY 1,15,3,4,9,2"));
}

// Cash counterpart, reduced to dates, code and source: it selects neither the entry number nor the
// reason. Two annulments of -30.00 and -20.00 with the same entity, code, dates and source
// therefore become one row of 50.00.
FragmentoSQL consultaAnulacaoOutros(const ContextoGeracao &c)
{
    QList<FragmentoSQL> s;
    // The account tested is that of the annulled entry (D), not of the annulment itself. The
    // positions 1 to 8 cover four plain columns plus the four of FONTE_EXECUCAO, leaving the sum
    // as the ninth.
    for (const NivelSQL &n : niveisArrecadacao(CODIGO_ARRECADADO))
        s.append(juntar(
            {{QStringLiteral("SELECT distinct   B.EMPRESA,   D.DTLAN AS RCARB_DATA,   A.DTLAN AS AERAO_DATA, "
                             "  CAST(") +
                  n.codigo + QStringLiteral(" AS VARCHAR(16)) AS CODRE, ") + FONTE_EXECUCAO +
                  QStringLiteral("SUM(A.VAREC) * -1 AS RCARB_VALBANCO "
                                 "FROM RECEIT A "
                                 "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                                 "LEFT JOIN RECTAB RT ON RT.CODRE = B.CODRE "
                                 "LEFT JOIN RECEIT D ON D.NLANC = A.NLANC_ANULA "
                                 "INNER JOIN DESCON C ON C.CONTA = D.CONTA "
                                 "WHERE B.EXTRA = 'N' AND") +
                  CodigosBancarios::contaCaixa(QStringLiteral("C")) +
                  QStringLiteral("  AND A.NLANC_ANULA IS NOT NULL "),
              {}},
             mesDoLancamento(c),
             c.daEntidade(QStringLiteral("B.EMPRESA")),
             {n.condicao + QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 "), {}}}));
    return unir(s, QStringLiteral(" UNION ALL "), QStringLiteral(" ORDER BY 1,2,3"));
}

} // namespace

using namespace TiposRet;

// Writes the bank file. Both lambdas capture locals by reference, registros among them, so they
// may be used only while gerarArquivo is running.
void ANULACAO_ESTORNO_REC_ARREC_BCO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The row numbers given by registros are used on l.registros() below, so both must refer to
    // the table of this layout.
    RegistrosPorChave registros(m.dados().tabela(LAYOUT_ANULACAO_BANCO), PoliticaChave::MantemPrimeiro,
                                QStringLiteral("AERAB_Valor"));
    const auto consulta = [&] {
        m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);
        const FragmentoSQL sql = consultaAnulacaoBanco(c);
        VerificaReceitaAnulacaoDesconto(c, QStringLiteral("BANCO"));
        // The warning is given the same joins, filter and month as the deduction branches but no
        // level condition, so it covers the deduction entries whatever level their code falls in.
        avisarDeducoesDaFicha(
            m, juntar({{deEstorno() + QStringLiteral("WHERE "), {}}, estornos(c), mesDoLancamento(c)}), 1,
            QStringLiteral("Dedução"));
        return sql;
    };
    m.gerarArquivo(
        {QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_BCO.XML"), LAYOUT_ANULACAO_BANCO}, consulta,
        [&](LinhaArquivo &l) {
            const QString nivel = l.coluna(QStringLiteral("ESPRC_Codigo"));
            // The comparison uses the code as the query gives it, before ProcuraReceitaManual can
            // replace it.
            if (nivel == RECEITA_EXCLUIDA)
                return;
            const QString codigo = ProcuraReceitaManual(c, nivel);
            // Reduces the combined text of the query, such as "0-1111", to the one-character type
            // that the field holds.
            const QString tipo =
                m.Ret(S, MotorGeracao::AchaTipoContaContabil(l.coluna(QStringLiteral("CCBCO_TIPO"))), 1);
            const QString data = m.Ret(D, l.coluna(QStringLiteral("RCARB_DATA")), 0);
            const ContaBancaria conta =
                contaBancaria(l.coluna(QStringLiteral("BCO_CODIGO")), l.coluna(QStringLiteral("AGN_CODIGO")),
                              l.coluna(QStringLiteral("CCBCO_NUMERO")), c, m);
            const QString tipoAnulacao = m.Ret(S, l.coluna(QStringLiteral("AERAB_Tipo")), 1);
            const QString dataAnulacao = m.Ret(D, l.coluna(QStringLiteral("AERAB_DATA")), 0);
            const QString numero = m.Ret(I, l.coluna(QStringLiteral("AERAB_NumSequencial")), 0);
            const QString valor = l.coluna(QStringLiteral("RCARB_VALBANCO"));

            // The key uses the converted values, exactly as they are written to the record. Source
            // and reason are not in it, so two rows that differ only there have the same key.
            const int r = registros.acrescentar({codigo, data, conta.banco, conta.agencia, conta.conta, tipo,
                                                 tipoAnulacao, dataAnulacao, numero},
                                                valorDe(valor), m);
            // A negative number means there is no new row to fill, so the definir calls below must
            // not be reached.
            if (r < 0)
                return;
            TabelaMemoria &t = l.registros();
            t.definir(r, QStringLiteral("ESPRC_Codigo"), codigo);
            t.definir(r, QStringLiteral("RCARB_Data"), data);
            t.definir(r, QStringLiteral("BCO_Codigo"), conta.banco);
            t.definir(r, QStringLiteral("AGN_Codigo"), conta.agencia);
            t.definir(r, QStringLiteral("CCBCO_Numero"), conta.conta);
            t.definir(r, QStringLiteral("CCBCO_Tipo"), tipo);
            t.definir(r, QStringLiteral("AERAB_Tipo"), tipoAnulacao);
            t.definir(r, QStringLiteral("AERAB_Data"), dataAnulacao);
            t.definir(r, QStringLiteral("AERAB_NumSequencial"), numero);
            t.definir(r, QStringLiteral("AERAB_Valor"), m.Ret(V, valor, 2));
            // The 120 matches the width declared for AERAB_Motivo in the registration; change both
            // together.
            t.definir(r, QStringLiteral("AERAB_Motivo"),
                      m.Ret(S, l.coluna(QStringLiteral("AERAB_Motivo")), 120));
            // The query does return the creditor account, equal to the debited one, but the record
            // leaves these four fields blank.
            for (const char *credora :
                 {"BCO_CodigoCredora", "AGN_CodigoCredora", "CCBCO_NumeroCredora", "CCBCO_TipoCredora"})
                t.definir(r, QLatin1String(credora), QString());
            // Reads the source from the query's current record, so it has to run while the query
            // still stands on this row.
            definirFonte(t, r, fonteDe(l.consulta(), l.consulta().atual(), m));
        });
}

// Writes the cash file with the same steps as the bank one, but without a deduction warning, since
// its query has no deduction branch.
void ANULACAO_ESTORNO_REC_ARREC_OTR(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // With no key policy, acrescentar gets an empty key and its result is used untested. Moving to
    // a keyed policy would also need a key and the negative check of the bank generator.
    RegistrosPorChave registros(m.dados().tabela(LAYOUT_ANULACAO_OUTROS), PoliticaChave::Nenhuma,
                                QStringLiteral("AERAO_Valor"));
    const auto consulta = [&] {
        m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);
        VerificaReceitaAnulacaoDesconto(c, QStringLiteral("CAIXA"));
        return consultaAnulacaoOutros(c);
    };
    m.gerarArquivo(
        {QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR.XML"), LAYOUT_ANULACAO_OUTROS}, consulta,
        [&](LinhaArquivo &l) {
            const QString nivel = l.coluna(QStringLiteral("CODRE"));
            // As in the cash collection file, the court has no annulment of this heading either.
            if (nivel == RECEITA_EXCLUIDA)
                return;
            const QString codigo = ProcuraReceitaManual(c, nivel);
            const QString valor = l.coluna(QStringLiteral("RCARB_VALBANCO"));
            const int r = registros.acrescentar({}, valorDe(valor), m);
            TabelaMemoria &t = l.registros();
            t.definir(r, QStringLiteral("ESPRC_Codigo"), codigo);
            // Despite the alias shared with the bank query, this is the date of the annulled
            // entry; AERAO_Data below is the date of the annulment.
            t.definir(r, QStringLiteral("RCARO_Data"), m.Ret(D, l.coluna(QStringLiteral("RCARB_DATA")), 0));
            t.definir(r, QStringLiteral("RCARO_Tipo"), 1);
            t.definir(r, QStringLiteral("AERAO_Tipo"), QStringLiteral("1"));
            t.definir(r, QStringLiteral("AERAO_Data"), m.Ret(D, l.coluna(QStringLiteral("AERAO_DATA")), 0));
            definirFonte(t, r, fonteDe(l.consulta(), l.consulta().atual(), m));
            t.definir(r, QStringLiteral("AERAO_Valor"), m.Ret(V, valor, 2));
            // A fixed text, because a row can sum several entries and the query brings no reason
            // from them.
            t.definir(r, QStringLiteral("AERAO_Motivo"), QStringLiteral("ANULAÇÃO DE RECEITA NO CAIXA "));
        });
}

// Has to run before either generator, which looks up its table by the layout key. The field names
// must match those passed to definir, and the widths bound what the row lambdas may write.
void registrarGeradoresAnulacaoReceitaArrecadada(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(
        LAYOUT_ANULACAO_BANCO,
        {campoTexto(QStringLiteral("ESPRC_Codigo"), 16), campoTexto(QStringLiteral("RCARB_Data"), 10),
         campoTexto(QStringLiteral("BCO_Codigo"), 3), campoTexto(QStringLiteral("AGN_Codigo"), 10),
         campoTexto(QStringLiteral("CCBCO_Numero"), 16), campoTexto(QStringLiteral("CCBCO_Tipo"), 1),
         campoTexto(QStringLiteral("AERAB_Tipo"), 1), campoTexto(QStringLiteral("AERAB_Data"), 10),
         campoInteiro(QStringLiteral("AERAB_NumSequencial")), campoTexto(QStringLiteral("AERAB_Valor"), 17),
         campoTexto(QStringLiteral("AERAB_Motivo"), 120), campoTexto(QStringLiteral("BCO_CodigoCredora"), 3),
         campoTexto(QStringLiteral("AGN_CodigoCredora"), 10),
         campoTexto(QStringLiteral("CCBCO_NumeroCredora"), 16),
         campoTexto(QStringLiteral("CCBCO_TipoCredora"), 1), campoTexto(QStringLiteral("DRIDS_CODIGO"), 1),
         campoTexto(QStringLiteral("DRGRP_Codigo"), 1), campoTexto(QStringLiteral("DRESP_Codigo"), 2),
         campoTexto(QStringLiteral("DESTREC_Codigo"), 6)});
    dados.definirCampos(
        LAYOUT_ANULACAO_OUTROS,
        {campoTexto(QStringLiteral("ESPRC_Codigo"), 16), campoTexto(QStringLiteral("RCARO_Data"), 10),
         campoInteiro(QStringLiteral("RCARO_Tipo")), campoTexto(QStringLiteral("AERAO_Tipo"), 1),
         campoTexto(QStringLiteral("AERAO_Data"), 10), campoTexto(QStringLiteral("AERAO_Valor"), 17),
         campoTexto(QStringLiteral("AERAO_Motivo"), 120), campoTexto(QStringLiteral("DRIDS_Codigo"), 1),
         campoTexto(QStringLiteral("DRGRP_Codigo"), 1), campoTexto(QStringLiteral("DRESP_Codigo"), 2),
         campoTexto(QStringLiteral("DESTREC_Codigo"), 6)});
    // The name given here is the one under which the registry holds the generator; it is written
    // out separately from the layout constant, though the text is the same.
    registro.registrarGerador(QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_BCO"),
                              ANULACAO_ESTORNO_REC_ARREC_BCO);
    registro.registrarGerador(QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR"),
                              ANULACAO_ESTORNO_REC_ARREC_OTR);
}
