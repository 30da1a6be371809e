/*
 * Turns the month's budget alteration entries into the records of ALTERACAO_LOA.XML. A union of
 * three selects yields the entries, tipoAlteracaoLOA gives each row its type from sign, entry kind
 * and credit, and the type then decides which law the row cites. Rows whose 21 identifying fields
 * agree are added into one record, found again through a hash from key text to row number.
 * Problems in the data are logged while the row is still written. The registering function
 * declares the table layout that the generator fills by field name, so both must use the same
 * names.
 */
#include "AlteracoesOrcamento.h"

#include "CodigosOrcamento.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

#include <QHash>

using CodigosOrcamento::temDigito;
using namespace TiposRet;

namespace
{

// Passed to m.codigo together with a number from 1 to 4, one for each check in ALTERACAO_LOA; a
// new check needs a number of its own.
const QString ASSUNTO_ALTERACAO_LOA = QStringLiteral("Alteração da LOA");
const QString RESOLVER_TIPOS = QStringLiteral("Configurações > Dotação");

// The fields that tell two records apart: rows equal in all of them are one record with the summed
// amount (two fichas of one classification altered by one decree on one day).
const QStringList CHAVE{QStringLiteral("LOA_AnoExercicio"),   QStringLiteral("ORG_Codigo"),
                        QStringLiteral("UNOR_Codigo"),        QStringLiteral("FN_Codigo"),
                        QStringLiteral("SFN_Codigo"),         QStringLiteral("PRG_Codigo"),
                        QStringLiteral("PRAT_Numero"),        QStringLiteral("CTEC_Codigo"),
                        QStringLiteral("NDESP_Codigo"),       QStringLiteral("MDAP_Codigo"),
                        QStringLiteral("ELDE_Codigo"),        QStringLiteral("SELDE_Codigo"),
                        QStringLiteral("DRIDS_CODIGO"),       QStringLiteral("DRGRP_CODIGO"),
                        QStringLiteral("DRESP_CODIGO"),       QStringLiteral("DESTREC_CODIGO"),
                        QStringLiteral("AORC_Data"),          QStringLiteral("LEI_Numero"),
                        QStringLiteral("DECR_Numero"),        QStringLiteral("ALTLOA_TipoAlteracao"),
                        QStringLiteral("ALTLOA_TipoRecursos")};

// One of the three selects of the month's entries of the run's entity: the 25 grouping columns (entity,
// classification, source, date, law, decree, kind, resource type, approved amount, credit kind) and the
// amount.
FragmentoSQL selecaoDoMes(const QString &ie, const QString &valor, const QString &condicao,
                          const ContextoGeracao &c)
{
    // The month travels as a bound value beside the text holding its "?", so each of the three
    // selects brings its own value and the order of values follows the order of the marks. The
    // column order is a contract: consultaDoMes groups and sorts by position, and the amount must
    // stay last, as column 26. The source code is padded to six characters, so '12' becomes
    // '000012' and a null becomes '000000'.
    return QStringLiteral(
               "SELECT C.EMPRESA, C.ORGAO AS ORG_CODIGO, C.UNIDADE AS UNOR_CODIGO, "
               "C.PROJATIV AS PRAT_NUMERO, C.CATEGORIA AS CTEC_CODIGO, C.GRUPO AS NDESP_CODIGO, "
               "C.MODALIDADE AS MDAP_CODIGO, C.ELEMENTO AS ELDE_CODIGO, C.DESDOBRO AS SELDE_CODIGO, "
               "C.FUNCAO AS FN_CODIGO, C.SUBFUNCAO AS SFN_CODIGO, C.PROGRAMA AS PRG_CODIGO, "
               "C.FONINDUSO AS DRIDS_CODIGO, C.FONGRUPO AS DRGRP_CODIGO, C.FONCODIGO AS DRESP_CODIGO, "
               "Cast(Lpad(COALESCE(C.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO, "
               "A.DTLAN AS AORC_DATA, B.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM B.DTLEI) AS ANOLEI, "
               "A.DECRETO AS DECR_NUMERO, EXTRACT(YEAR FROM B.DTLAN) AS ANODECRETO, ") +
           ie +
           QStringLiteral(
               " Cast(Substring(A.tipo_recurso from 1 for 1) as varchar(1)) AS ALTLOA_TIPORECURSOS, "
               "C.DOTAC AS DOTAC, C.CREDITO AS CREDITO, ") +
           valor +
           QStringLiteral(" FROM DESALD A "
                          "INNER JOIN CADDECRETO B ON B.DECRETO = A.DECRETO "
                          "INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                          "WHERE EXTRACT(MONTH FROM A.DTLAN) = ? "
                          "AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) ") +
           FragmentoSQL{{}, {CodigosOrcamento::mesCarga(c)}} + c.daEntidade(QStringLiteral("C.EMPRESA")) +
           condicao;
}

// The entries of the month: the single entries of every kind but 8, and the kind-8 entries (changes of
// the expenditure detail) summed apart for the increases and the decreases. UNION ALL: two equal entries
// are two alterations and both count.
FragmentoSQL consultaDoMes(const ContextoGeracao &c)
{
    // Positions 1 to 25 are all the columns before the amount; a column added to selecaoDoMes must
    // be added here too. HAVING drops groups whose sum is zero at two decimals.
    const QString grupo =
        QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25 "
                       "HAVING CAST(SUM(A.VALOR) AS NUMERIC(14,2)) <> 0 ");
    // The labels '8+' and '8-' exist only in this query and are what tipoAlteracaoLOA compares
    // against. Splitting by sign before summing keeps +100 and -100 on one ficha as two rows
    // instead of cancelling them out. The final ORDER BY covers the whole union; its column 18 is
    // the law number.
    return selecaoDoMes(QStringLiteral("   COALESCE(A.IE,'0') AS IE, "),
                        QStringLiteral("  A.VALOR AS ALTLOA_VALOR "), QStringLiteral("  and A.IE <> '8' "),
                        c) +
           QStringLiteral(" UNION ALL ") +
           selecaoDoMes(QStringLiteral("  '8+' AS IE, "), QStringLiteral("  SUM(A.VALOR) AS ALTLOA_VALOR "),
                        QStringLiteral("  and A.IE = '8' and A.Valor > 0 ") + grupo, c) +
           QStringLiteral(" UNION ALL ") +
           selecaoDoMes(QStringLiteral("  '8-' AS IE, "), QStringLiteral("  SUM(A.VALOR) AS ALTLOA_VALOR "),
                        QStringLiteral("  and A.IE = '8' and A.Valor < 0 ") + grupo, c) +
           QStringLiteral("ORDER BY 1,2,3,4,5,6,7,8,9,10,11,18 ");
}

QString entreAspas(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

int tipoAlteracaoLOA(const QString &ie, const Decimal &valor, const Decimal &dotac, const QString &credito)
{
    // An amount of zero sets neither flag, and since every test below needs one of them, the
    // result stays 0.
    const bool positivo = valor > Decimal(0);
    const bool negativo = valor < Decimal(0);
    int tipo = 0;
    if (ie == QLatin1String("1") && negativo)
        tipo = 1;
    // With nothing approved for the ficha, an empty credit kind counts as a special credit just as
    // "ES" does.
    if (dotac.ehZero() && positivo && (credito == QLatin1String("ES") || credito.isEmpty()))
        tipo = 2;
    // This type lasts past the next test only when dotac is zero: "EX" with an approved amount of
    // 500 becomes 3 here and 4 right after.
    if (credito == QLatin1String("EX") && positivo)
        tipo = 3;
    // "OR" gives 4 even when nothing was approved.
    if (positivo && (!dotac.ehZero() || credito == QLatin1String("OR")))
        tipo = 4;
    if (ie == QLatin1String("8+") && positivo)
        tipo = 5;
    if (ie == QLatin1String("8-") && negativo)
        tipo = 6;
    // Kind 9 comes after the credit tests so that it wins over them: ie "9", amount 100, dotac 0
    // and no credit kind is first 2 and ends as 9.
    if (ie == QLatin1String("9") && positivo)
        tipo = 9;
    if (ie == QLatin1String("9") && negativo)
        tipo = 10;
    // After this no negative amount is left without a type. A positive one can be: dotac 0 with a
    // credit kind other than "ES", "EX", "OR" or empty, unless ie is "8+" or "9".
    if (tipo == 0 && negativo)
        tipo = 1;
    return tipo;
}

void ALTERACAO_LOA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    QHash<QString, int> registros; // merge key → row of the record
    // Filled by the query callback and read by the row callback, so it is declared outside both.
    QString referenciaLeiOrcamento;
    m.gerarArquivo(
        {QStringLiteral("ALTERACAO_LOA.XML"), QStringLiteral("Alteracao_Loa")},
        [&] {
            // Changes of the expenditure detail carry the budget law itself.
            const CodigosOrcamento::LeiOrcamento leiOrcamento = CodigosOrcamento::leiOrcamento(m);
            referenciaLeiOrcamento = STRZERO(leiOrcamento.numero, 5) + QLatin1Char('/') + leiOrcamento.ano;
            return consultaDoMes(c);
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const int registro = l.registro();
            const QString ie = l.coluna(QStringLiteral("IE"));
            const Decimal valor = Decimal::deTexto(l.coluna(QStringLiteral("ALTLOA_VALOR")));
            const Decimal dotac = Decimal::deTexto(l.coluna(QStringLiteral("DOTAC")));
            // Trimmed because the type tests compare the whole text: a padded "ES " would match
            // nothing, and a blank value would not count as empty.
            const QString credito = l.coluna(QStringLiteral("CREDITO")).trimmed();
            const QString data = l.coluna(QStringLiteral("AORC_DATA"));
            const QString decreto = l.coluna(QStringLiteral("DECR_NUMERO"));
            const QString tipoRecurso = l.coluna(QStringLiteral("ALTLOA_TIPORECURSOS")).trimmed();
            // The file carries the amount without its sign; the direction is told by the
            // alteration type.
            const Decimal absoluto = valor.ehNegativo() ? -valor : valor;

            const int tipo = tipoAlteracaoLOA(ie, valor, dotac, credito);
            // Logging does not end the row: it goes on and is written with whatever it has.
            if (tipoRecurso.isEmpty())
                m.Log(QStringLiteral("Tipo de Recurso do Registro de Dotação com data ") + entreAspas(data) +
                          QStringLiteral(" e IE: ") + ie +
                          QStringLiteral(" não foi informado e é necessário."),
                      RESOLVER_TIPOS, registro, m.codigo(1, ASSUNTO_ALTERACAO_LOA));

            QString lei;
            QString referenciaDecreto;
            // Without a type there is no rule for choosing the law, so law and decree stay empty
            // in the record.
            if (tipo == 0) {
                m.Log(QStringLiteral("Tipo de Alteração do Registro de Dotação com data ") +
                          entreAspas(data) + QStringLiteral(" não foi informado e é necessário."),
                      RESOLVER_TIPOS, registro, m.codigo(2, ASSUNTO_ALTERACAO_LOA));
            } else {
                referenciaDecreto =
                    STRZERO(decreto, 5) + QLatin1Char('/') + l.coluna(QStringLiteral("ANODECRETO"));
                if (tipo == 5 || tipo == 6) {
                    // Types 5 and 6 cite the budget law and skip the two checks below, which
                    // concern the entry's own law and decree.
                    lei = referenciaLeiOrcamento;
                } else {
                    // Types 9 and 10 take this path as well as 1 to 4. The year comes from the
                    // law's own date, not from the entry's.
                    lei = m.VerificaLEI(QStringLiteral("CONTAS DOTACAO"),
                                        l.coluna(QStringLiteral("LEI_NUMERO")), true, QStringLiteral("12"),
                                        l.coluna(QStringLiteral("EMPRESA")),
                                        l.coluna(QStringLiteral("ANOLEI")));
                    if (!temDigito(lei))
                        m.Log(
                            QStringLiteral(
                                "Numero da Lei não pode ser vazio quando ALTLOA_TipoAlteracao = 1,2,3 ou 4"),
                            QStringLiteral("Contas > Despesa > Manut. Dotação > Lançamento do Decreto: ") +
                                entreAspas(decreto) + QStringLiteral(" com data ") + entreAspas(data),
                            registro, m.codigo(3, ASSUNTO_ALTERACAO_LOA));
                    if (!temDigito(referenciaDecreto))
                        m.Log(QStringLiteral(
                                  "Decreto não pode ser vazio quando ALTLOA_TipoAlteracao = 1,2,3 ou 4"),
                              QStringLiteral("Contas > Despesa > Manut. Dotação > Lançamento com data ") +
                                  entreAspas(data),
                              registro, m.codigo(4, ASSUNTO_ALTERACAO_LOA));
                }
            }

            // The record's fields, formed as written; the first 21 make the merge key.
            QList<std::pair<QString, QVariant>> campos{
                {QStringLiteral("LOA_AnoExercicio"), c.parametros().ano()}};
            campos += CodigosOrcamento::classificacao(m, CodigosOrcamento::Preenchimento::ComZeros);
            // A row without type stores a null, not 0. Type 1 always gets resource type "1", so
            // annulments that differ only in that column fall into one record.
            campos += {
                {QStringLiteral("AORC_Data"), m.Ret(QStringLiteral("D"), data, 10)},
                {QStringLiteral("LEI_Numero"), m.Ret(S, lei, 10)},
                {QStringLiteral("DECR_Numero"), m.Ret(S, referenciaDecreto, 10)},
                {QStringLiteral("ALTLOA_TipoAlteracao"), tipo == 0 ? QVariant() : QVariant(qlonglong(tipo))},
                {QStringLiteral("ALTLOA_TipoRecursos"),
                 tipo == 1 ? QStringLiteral("1") : m.Ret(S, tipoRecurso, 1)},
            };
            // Upper-casing both sides lets the key find a field however its name is written. A
            // name in CHAVE with no field here gives an empty part and no error, so rows differing
            // only in that field would merge unnoticed.
            QHash<QString, QVariant> porCampo;
            for (const auto &[campo, v] : campos)
                porCampo.insert(campo.toUpper(), v);
            QStringList chave;
            for (const QString &campo : CHAVE)
                chave << porCampo.value(campo.toUpper()).toString();
            // The separator keeps neighbouring parts apart: "1","23" and "12","3" would otherwise
            // give the same key.
            const QString textoChave = chave.join(QChar(0x1F));

            // Adding unsigned amounts is right because the type is in the key and positive and
            // negative amounts never share one: negatives get 1, 6 or 10, positives 0, 2, 3, 4, 5
            // or 9. Two annulments of -100 and -50 thus become one record of 150. The total is
            // read back from the table's text, so Decimal::deTexto must understand what m.Ret
            // writes.
            if (const auto it = registros.constFind(textoChave); it != registros.constEnd()) {
                const Decimal soma =
                    Decimal::deTexto(t.texto(it.value(), QStringLiteral("ALTLOA_Valor"))) + absoluto;
                t.definir(it.value(), QStringLiteral("ALTLOA_Valor"), m.Ret(V, soma.paraTextoCurto(), 2));
            } else {
                // The hash keeps this row number for later rows, so records may only be appended
                // while the file is built, never removed or reordered. l.valor takes no row number
                // and relies on the record just appended.
                const int r = l.acrescentar();
                CodigosOrcamento::definir(t, r, campos);
                l.valor(QStringLiteral("ALTLOA_Valor"), absoluto.paraTextoCurto());
                registros.insert(textoChave, r);
            }
        });
}

void registrarGeradoresAlteracoesOrcamento(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Holds the 21 key fields and ALTLOA_Valor. The order differs from CHAVE without harm, since
    // values are set by name. The width of 10 for law and decree fits five digits, a slash and a
    // four-digit year.
    dados.definirCampos(QStringLiteral("Alteracao_Loa"),
                        {campoTexto(QStringLiteral("LOA_AnoExercicio"), 4),
                         campoTexto(QStringLiteral("ORG_Codigo"), 2),
                         campoTexto(QStringLiteral("UNOR_Codigo"), 3),
                         campoTexto(QStringLiteral("PRAT_Numero"), 5),
                         campoTexto(QStringLiteral("CTEC_Codigo"), 1),
                         campoTexto(QStringLiteral("NDESP_Codigo"), 1),
                         campoTexto(QStringLiteral("MDAP_Codigo"), 2),
                         campoTexto(QStringLiteral("ELDE_Codigo"), 2),
                         campoTexto(QStringLiteral("SELDE_Codigo"), 2),
                         campoTexto(QStringLiteral("FN_Codigo"), 2),
                         campoTexto(QStringLiteral("SFN_Codigo"), 3),
                         campoTexto(QStringLiteral("PRG_Codigo"), 4),
                         campoTexto(QStringLiteral("AORC_Data"), 10),
                         campoTexto(QStringLiteral("LEI_Numero"), 10),
                         campoTexto(QStringLiteral("DECR_Numero"), 10),
                         campoInteiro(QStringLiteral("ALTLOA_TipoAlteracao")),
                         campoTexto(QStringLiteral("ALTLOA_TipoRecursos"), 1),
                         campoTexto(QStringLiteral("ALTLOA_Valor"), 17),
                         campoTexto(QStringLiteral("DRIDS_CODIGO"), 1),
                         campoTexto(QStringLiteral("DRGRP_CODIGO"), 1),
                         campoTexto(QStringLiteral("DRESP_CODIGO"), 2),
                         campoTexto(QStringLiteral("DESTREC_CODIGO"), 6)});
    registro.registrarGerador(QStringLiteral("ALTERACAO_LOA"), ALTERACAO_LOA);
}
