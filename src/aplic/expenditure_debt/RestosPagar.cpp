/*
 * Writes three files about commitments carried over from one year to the next: their inscription
 * as payables, the month's movements on them, and the liquidations by sub-element. The three
 * generators follow one path: a first function builds the SQL with its parameters, MotorGeracao
 * runs it, and a second function turns a result row into a record of an in-memory table. Queries
 * and row functions are tied by column aliases, and row functions and layouts by field names, so a
 * rename has to be made on both sides. The registration function at the end declares the layouts
 * and binds the generators to their names.
 */
#include "RestosPagar.h"

#include "CodigosAplic.h"
#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

using CodigosDespesa::ConsultaPreparada;
using CodigosDespesa::Mensagem;
using CodigosDespesa::registrar;

using namespace TiposRet;

namespace
{

// The missing exigibility date is an error of the form's run and a warning of the coded log.
const Mensagem DATA_EXIGIBILIDADE{1,
                                  u"Data da Exigibilidade",
                                  u"Módulo Contas > Despesa > Empenho > Liquidação do Empenho",
                                  nullptr,
                                  false,
                                  false,
                                  nullptr,
                                  true};
// The two messages share field and screen path, and verificarUnidade passes the same text for
// both, so only the number, 1 or 2, tells a missing organ from a missing unit.
const Mensagem ORGAO_INVALIDO{1, u"Unidade Orçamentária", u"Módulo Contas > Despesa > Empenho"};
const Mensagem UNIDADE_INVALIDA{2, u"Unidade Orçamentária", u"Módulo Contas > Despesa > Empenho"};

// The carried-over allocation lines: extra lines on a ledger account of 3211.
QString linhaRestos(const QString &ficha)
{
    // The alias replaces both %1 markers. The percent sign in '3211%' stays because no digit
    // follows it, so arg does not take it for a marker. The spaces at both ends let callers put
    // AND directly before or after the condition.
    return QStringLiteral(" %1.EXTRA = 'S' AND %1.BALCO LIKE '3211%' ").arg(ficha);
}

// The organ and unit of a carried-over commitment come from its CODLO_ANT; an empty one is logged, once
// for the organ and once for the unit (equal messages are kept once by the log).
void verificarUnidade(MotorGeracao &m, const QString &orgao, const QString &unidade, const QString &nempg,
                      const QString &ano)
{
    // The number is trimmed before the padding, so blanks from the database do not count towards
    // its five digits. Number 123 of 2016 gives "00123/2016", 10 characters; the cut at 11 leaves
    // room for a six-digit number with a four-digit year.
    const QString texto = QStringLiteral("Unidade Orçamentária Inválido (Empenho n.º ") +
                          (STRZERO(nempg.trimmed(), 5) + QLatin1Char('/') + ano).left(11) + QLatin1Char(')');
    // The two tests are independent, so a commitment with neither code yields two messages.
    // Nothing is returned to the caller, which goes on to write the record even when a code is
    // empty.
    if (Empty(orgao))
        registrar(m, ORGAO_INVALIDO, texto);
    if (Empty(unidade))
        registrar(m, UNIDADE_INVALIDA, texto);
}

// Characters [inicio, inicio + n) (1-based) of a code, as the layouts pick the parts of the classification,
// the functional code and the organ/unit code.
QString parte(const QString &codigo, int inicio, int n)
{
    // QString::mid counts from 0, hence the minus 1: parte("0203040", 3, 2) takes "03". A code
    // that ends early gives fewer characters or an empty string, not an error, so a short
    // classification leads to empty fields in the record.
    return codigo.mid(inicio - 1, n);
}

// One half of the inscription statement of the initial load: the entity's commitments of earlier years on
// carried-over lines, processed (type "2") or not (type "1").
FragmentoSQL inscricaoAnterior(const QString &tipo, const QString &processado, const FragmentoSQL &convenio,
                               const ContextoGeracao &c)
{
    // tipo and processado go into the text as they are and must be fixed SQL, not data. DESDIS is
    // left-joined, yet the conditions on its columns drop a commitment without an allocation line.
    // VADEM > 0 keeps negative rows out. FONRO is padded on the left to six characters: '123'
    // becomes '000123' and a null becomes '000000'. daEntidade is added with no AND before it, so
    // it has to bring its own. CADCLI is read as a single value and must not return several rows.
    return QStringLiteral("SELECT distinct C.EMPRESA, A.PKEMP, A.NEMPG, A.DATAE, '") + tipo +
           QStringLiteral("' AS IRP_TIPO, A.CODLO_ANT, A.CFPRO_ANT, A.CATEC_ANT, B.INSMF, "
                          "CV.NUMCONV AS CONV_NUMERO, CV.ANO AS ANOCONVENIO, ") +
           convenio +
           QStringLiteral(
               " A.FRI, A.FRG, A.FRC, Cast(Lpad(COALESCE(A.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS FONRO, "
               "CASE WHEN A.FONRO = '999999' THEN COALESCE(FO.DESCRICAO, 'OUTROS') ELSE '' "
               "END AS DESTREC_OUTRO, "
               "A.VADEM AS IRP_VALOR "
               "FROM DESPES A "
               "INNER JOIN DESFOR B ON B.CODIF = A.CODIF "
               "LEFT JOIN DESDIS C ON C.FICHA = A.FICHA "
               "LEFT JOIN CADCONV CV ON CV.CONVENIO = A.CONVENIO "
               "LEFT JOIN FONRO FO ON FO.FONRO = C.FONRO "
               "WHERE EXTRACT(YEAR FROM A.DATAE) < (SELECT CADCLI.MEXER FROM CADCLI) AND ") +
           linhaRestos(QStringLiteral("C")) + QStringLiteral("  AND A.VADEM > 0   AND ") + processado +
           c.daEntidade(QStringLiteral("C.EMPRESA"));
}

// One half of the year-end inscription statement (December): the entity's rows of FRESPA of the exercise
// year with a positive processed or unprocessed amount.
FragmentoSQL inscricaoFimExercicio(const QString &tipo, const QString &valor, const FragmentoSQL &convenio,
                                   const ContextoGeracao &c)
{
    // valor is a column name used twice, as the amount written and as the filter above zero. A
    // commitment with 300 in PROCESSADO and 200 in NPROCESSADO therefore gives two records, type 2
    // with 300 and type 1 with 200. The source codes come from the commitment first and from its
    // allocation line only when null there. The aliases must stay equal to those of
    // inscricaoAnterior, because one row function reads both statements.
    return QStringLiteral("SELECT distinct A.EMPRESA, A.PKEMP, A.NEMPG, A.DATAE, '") + tipo +
           QStringLiteral("' AS IRP_TIPO, A.CODLO_ANT, COALESCE(A.CFPRO_ANT, A.CFPRO) AS CFPRO_ANT, "
                          "A.CATEC_ANT, B.INSMF, CV.NUMCONV AS CONV_NUMERO, CV.ANO AS ANOCONVENIO, ") +
           convenio +
           QStringLiteral(
               " COALESCE(C.FRI, DD.FONINDUSO) AS FRI, COALESCE(C.FRG, DD.fongrupo) AS FRG, "
               "COALESCE(C.FRC, DD.foncodigo) AS FRC, "
               "Cast(Lpad(COALESCE(C.FONRO, dd.Fonro, '0'), 6, '0') AS VARCHAR(6)) AS FONRO, "
               "CASE WHEN COALESCE(C.FONRO, dd.Fonro) = '999999' THEN COALESCE(FO.DESCRICAO, 'OUTROS') "
               "ELSE '' END AS DESTREC_OUTRO, "
               "A.") +
           valor +
           QStringLiteral(" AS IRP_VALOR "
                          "FROM FRESPA A "
                          "INNER JOIN DESFOR B ON B.CODIF = A.CODIF "
                          "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
                          "LEFT JOIN DESDIS DD ON DD.FICHA = C.FICHA "
                          "LEFT JOIN CADCONV CV ON CV.CONVENIO = C.CONVENIO "
                          "LEFT JOIN FONRO FO ON FO.FONRO = DD.FONRO "
                          "WHERE EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI) AND A.") +
           valor + QStringLiteral(" > 0") + c.daEntidade(QStringLiteral("A.EMPRESA"));
}

} // namespace

// The load type decides which statement runs, while the row function is the same for both. A
// processed payable also needs the date of its last liquidation, which is fetched by a separate
// query per row and not joined into the statement.
void INSCRICAO_RESTO_PAGAR(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The initial load inscribes the commitments of earlier years; the monthly load only in December, from
    // the year-end inscription. Any other load has no rows.
    const auto consulta = [&]() -> FragmentoSQL {
        // The fragment is placed between two column lists with no comma after it, so it must end
        // with its own. The row function reads CONV_NATUREZA, which neither statement names
        // itself, so that alias has to come from here.
        const FragmentoSQL convenio = m.PreparaSQL_CONV_NUMADITIVO();
        // The two halves exclude each other: RPROC 'S' gives type 2, and 'N' or null gives type 1.
        // The null has to be tested by itself, since a comparison with 'N' is not true for a null
        // and the commitment would drop out of both halves.
        if (c.tipoCarga() == CargaInicial)
            return inscricaoAnterior(QStringLiteral("2"), QStringLiteral("C.RPROC = 'S'"), convenio, c) +
                   QStringLiteral(" UNION ALL ") +
                   inscricaoAnterior(QStringLiteral("1"),
                                     QStringLiteral("(C.RPROC = 'N' or C.RPROC IS NULL)"), convenio, c);
        // The month is compared as text, so "12" matches and "11" falls through to the empty
        // fragment below. Here both halves read the same rows and differ only in the amount
        // column, so one commitment may appear in both.
        if (c.cargaMensal() && c.parametros().mes() == QLatin1String("12"))
            return inscricaoFimExercicio(QStringLiteral("2"), QStringLiteral("PROCESSADO"), convenio, c) +
                   QStringLiteral(" UNION ALL ") +
                   inscricaoFimExercicio(QStringLiteral("1"), QStringLiteral("NPROCESSADO"), convenio, c);
        return {};
    };

    // The date of the commitment's last liquidation, for the processed payables.
    ConsultaPreparada ultimaLiquidacao(
        m.banco(), QStringLiteral("Select Max(V.DataE) as datae from VIEWLIQ V where V.pkemp = ?"));
    // The prepared query above is created once and run again with another PKEMP for each processed
    // row. Both functions capture locals by reference, which holds as long as they are used only
    // while gerarArquivo runs.
    m.gerarArquivo(
        {QStringLiteral("INSCRICAO_RESTO_PAGAR.XML"), QStringLiteral("Inscricao_Resto_Pagar")}, consulta,
        [&](LinhaArquivo &l) {
            const QString nempg = l.coluna(QStringLiteral("NEMPG"));
            // The year is taken from the date value and not cut from its text, so the text format
            // of the column plays no part: 15 March 2015 gives "2015". A null date would give year
            // 0.
            const QString ano = QString::number(l.valorColuna(QStringLiteral("DATAE")).toDate().year());
            const QString tipo = l.coluna(QStringLiteral("IRP_TIPO"));
            const NumerosConvenio convenio =
                m.VerificaCONV_NumAditivo(l.coluna(QStringLiteral("CONV_NATUREZA")), false);
            const QString &convNumAditivo = convenio.VarConvNumAditivo;
            const QString &convNumero = convenio.VarConvNumero;

            QString exigibilidade;
            // Type 1 skips the lookup and keeps exigibilidade empty, and the field is then written
            // empty without a message.
            if (tipo == QLatin1String("2")) {
                const std::optional<QVariantList> linha =
                    ultimaLiquidacao.primeiraLinha({l.valorColuna(QStringLiteral("PKEMP"))});
                // Max without GROUP BY returns one row even when the commitment has no
                // liquidation, with a null in it. The null test is therefore what finds the
                // missing date; testing the row alone would let it pass. After the message the
                // record is still written, with an empty date.
                if (linha && !linha->at(0).isNull())
                    exigibilidade = TabelaMemoria::textoData(linha->at(0).toDate());
                else
                    registrar(m, DATA_EXIGIBILIDADE,
                              QStringLiteral("Informe da Data da Exigibilidade quando o Tipo for = 2 "
                                             "(Processado).  Empenho: ") +
                                  STRZERO(nempg.trimmed(), 6) + QLatin1Char('/') + ano);
            }

            const QString codlo = l.coluna(QStringLiteral("CODLO_ANT"));
            const QString cfpro = l.coluna(QStringLiteral("CFPRO_ANT"));
            const QString catec = l.coluna(QStringLiteral("CATEC_ANT"));
            const CodigosAplic::FonteRecurso fonte = CodigosDespesa::fonteRecurso(
                l.coluna(QStringLiteral("FRI")), l.coluna(QStringLiteral("FRG")),
                l.coluna(QStringLiteral("FRC")), l.coluna(QStringLiteral("FONRO")));

            // The record must exist before any field is set, because linhaRegistro and the calls
            // below refer to the row added here. Reading the columns and logging come earlier and
            // do not depend on it.
            l.acrescentar();
            CodigosDespesa::definirEmpenho(l.registros(), l.linhaRegistro(), c, parte(codlo, 3, 2),
                                           parte(codlo, 5, 2), CodigosDespesa::numeroEmpenho(nempg, ano));
            l.definir(QStringLiteral("IRP_Tipo"), tipo);
            l.texto(QStringLiteral("CG_Identificacao"), MascaraCnpjCpfCei(l.coluna(QStringLiteral("INSMF"))),
                    20);
            l.texto(QStringLiteral("CONV_NumAditivo"), convNumAditivo, 16);
            l.texto(QStringLiteral("CONV_Numero"), convNumero, 16);
            l.definir(QStringLiteral("CTEC_CODIGO"), parte(catec, 1, 1));
            l.definir(QStringLiteral("DESTREC_Codigo"), fonte.DESTREC_Codigo);
            l.texto(QStringLiteral("DESTREC_OUTRO"), l.coluna(QStringLiteral("DESTREC_OUTRO")), 60);
            l.definir(QStringLiteral("DRESP_Codigo"), fonte.DRESP_Codigo);
            l.definir(QStringLiteral("DRGRP_Codigo"), fonte.DRGRP_Codigo);
            l.definir(QStringLiteral("DRIDS_Codigo"), fonte.DRIDS_Codigo);
            l.definir(QStringLiteral("ELDE_CODIGO"), STRZERO(parte(catec, 8, 2), 2));
            l.definir(QStringLiteral("FN_Codigo"), parte(cfpro, 1, 2));
            l.data(QStringLiteral("IRP_Data"), l.coluna(QStringLiteral("DATAE")));
            l.definir(QStringLiteral("IRP_DataExigibilidade"), exigibilidade);
            // The description is written empty for all rows; neither statement selects a text for
            // it.
            l.definir(QStringLiteral("IRP_DescricaoEmpenho"), QString());
            l.valor(QStringLiteral("IRP_Valor"), l.coluna(QStringLiteral("IRP_VALOR")));
            l.definir(QStringLiteral("MDAP_CODIGO"), STRZERO(parte(catec, 5, 2), 2));
            l.definir(QStringLiteral("NDESP_CODIGO"), STRZERO(parte(catec, 3, 1), 1));
            l.definir(QStringLiteral("SFN_Codigo"), parte(cfpro, 4, 3));
        });
}

// Seven SELECT parts joined by UNION ALL bring cancellations, liquidations, payments and the
// annulments of the last two into one column order. Negative amounts are turned positive, and the
// modality tells the direction instead of the sign. A cancellation appears only if some commitment
// row points at it through PKEMPA, as the join to those rows is an inner one.
void MOVIMENTO_RESTO_PAGAR(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Both the user's option and the policy must be on. With only one of them, movements keep
    // their own dates and are grouped by day.
    const bool fimDoPeriodo = c.opcoes().CheckData31 && m.politica().restosSeguemDataDoPeriodo;
    // The day comes from the load's parameters and is not worked out from the calendar here; with
    // 31, 01 and 2017 the text is "31/01/2017". It is used only when fimDoPeriodo is set.
    const QString ultimoDia = c.parametros().dia() + QLatin1Char('/') + c.parametros().mes() +
                              QLatin1Char('/') + c.parametros().ano();
    m.gerarArquivo(
        {QStringLiteral("MOVIMENTO_RESTO_PAGAR.XML"), QStringLiteral("Movimento_Resto_Pagar")},
        [&] {
            // Dated on the month's last day, every movement of one kind on one commitment in the month forms
            // one record: the parts then select no date and do not group by it.
            const auto data = [&](const QString &coluna) {
                // The typed null keeps column 7 in place, so the positions in GROUP BY and ORDER
                // BY stay valid and the type agrees across the UNION. Liquidations of 100 on the
                // 5th and 50 on the 12th then form one record of 150; with real dates they form
                // two.
                return fimDoPeriodo ? QStringLiteral("CAST(NULL AS DATE)") : coluna;
            };
            // This is added to a GROUP BY list that ends at column 6. It has to change together
            // with data(): a real date selected without being grouped would be rejected by the
            // database.
            const QString porData = fimDoPeriodo ? QString() : QStringLiteral(",7");
            // The marker here stands for the alias of the allocation line and is filled before the
            // text is passed to colunas. A null or any other value than 'S' in RPROC counts as
            // type 1.
            const QString tipo = QStringLiteral("CASE WHEN %1.RPROC = 'S' THEN '2' ELSE '1' END");
            // entity, organ, unit, number, commitment year, type, date, modality, motive, justification,
            // value, and the part the row comes from, which orders the rows with the columns its part groups
            // by.
            const QString colunas =
                QStringLiteral("SELECT %1 AS EMPRESA, SUBSTRING(%2.CODLO_ANT FROM 3 FOR 2) AS ORGAO, "
                               "SUBSTRING(%2.CODLO_ANT FROM 5 FOR 2) AS UNIDADE, %2.NEMPG, "
                               "EXTRACT(YEAR FROM %3.DATAE) AS ANOEMPENHO, %4 AS IRP_TIPO, %5 AS MOVRP_DATA, "
                               "%6 AS TMOVRP_MODALIDADEMOVIMENTO, %7 AS MOTIVO, %8 AS JUSTIFICATIVA, "
                               "%9 AS VALOR, %10 AS PARTE ");
            // The cast gives the null the same type and length as the real texts of the other
            // parts, so that the columns of the UNION agree.
            const QString semTexto = QStringLiteral("CAST(NULL AS VARCHAR(255))");
            // Alias C is the commitment only inside the payment parts; in the other parts the
            // alias does not exist and this text cannot be used.
            const QString historico =
                QStringLiteral("CAST(SUBSTRING(C.PRODU FROM 1 FOR 255) AS VARCHAR(255))");
            // The month and the entity: the allocation line's for cancellations and liquidations, the
            // payment split's for payments. The split's entity is tested against the commitment too: on the
            // split alone the condition makes the optimizer read every split first instead of the
            // carried-over allocation lines.
            const FragmentoSQL mesDespesa =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DATAE"), QStringLiteral("L.EMPRESA"), c);
            // The liquidation's own date selects the month, so a commitment of an earlier year is
            // found by what happened to it in this month.
            const FragmentoSQL mesLiquidacao =
                CodigosDespesa::mesEEntidade(QStringLiteral("V.DATAE"), QStringLiteral("L.EMPRESA"), c);
            const FragmentoSQL mesPagamento = CodigosDespesa::mesEEntidade(
                QStringLiteral("A.DTLAN"),
                CodigosDespesa::empresaComEmpenho(QStringLiteral("A.EMPRESA"), QStringLiteral("C")), c);

            // 1. cancellations; 2. and 3. liquidations and their annulments. A cancellation takes its
            // commitment's year from the rows that point at it (PKEMPA): joined to each of them, it was
            // written once per row, so they are first brought to one, the earliest.
            const QString cancelamento =
                colunas.arg(QStringLiteral("L.EMPRESA"), QStringLiteral("A"), QStringLiteral("D"),
                            tipo.arg(QStringLiteral("L")), data(QStringLiteral("A.DATAE")),
                            QStringLiteral("1"),
                            QStringLiteral("CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255))"),
                            semTexto, QStringLiteral("SUM(A.VADEM) * -1"), QStringLiteral("1")) +
                QStringLiteral("FROM DESPES A "
                               "INNER JOIN DESDIS L ON L.FICHA = A.FICHA "
                               "INNER JOIN (SELECT PKEMPA, MIN(DATAE) AS DATAE FROM DESPES "
                               "  WHERE PKEMPA IS NOT NULL GROUP BY PKEMPA) D ON D.PKEMPA = A.PKEMP "
                               "WHERE ") +
                linhaRestos(QStringLiteral("L")) + QStringLiteral(" AND A.VADEM < 0 AND ") +
                mesDespesa.texto + QStringLiteral(" GROUP BY 1,2,3,4,5,6") + porData + QStringLiteral(",9");
            // sinal is the comparison operator against zero, and valor already carries the
            // matching sign change. A liquidation of 500 and an annulment of -80 on one day give
            // two records, 500 with modality 4 and 80 with modality 9; they are not netted as in
            // the items file. The parameter parte hides the function of that name inside this
            // lambda.
            const auto liquidacao = [&](const QString &parte, const QString &modalidade, const QString &valor,
                                        const QString &sinal) {
                return colunas.arg(QStringLiteral("L.EMPRESA"), QStringLiteral("A"), QStringLiteral("A"),
                                   tipo.arg(QStringLiteral("L")), data(QStringLiteral("V.DATAE")), modalidade,
                                   semTexto, semTexto, valor, parte) +
                       QStringLiteral("FROM VIEWLIQ V "
                                      "INNER JOIN DESPES A ON A.PKEMP = V.PKEMP "
                                      "INNER JOIN DESDIS L ON L.FICHA = A.FICHA "
                                      "WHERE ") +
                       linhaRestos(QStringLiteral("L")) + QStringLiteral(" AND V.VADEM ") + sinal +
                       QStringLiteral(" 0 AND ") + mesLiquidacao.texto +
                       QStringLiteral(" GROUP BY 1,2,3,4,5,6") + porData;
            };
            // 4. to 7. payments and payment annulments, by cash or by any other account.
            const auto pagamento = [&](const QString &parte, const QString &modalidade, const QString &caixa,
                                       const QString &valor, const QString &sinal) {
                // Type and ledger account come from the allocation line D, while entity and amount
                // come from the payment split A. No column of DESSUB is selected, but its inner
                // join drops splits whose payment order is not there. DESCON is joined so that the
                // caixa condition can test the account. Column 10, the commitment's text, is
                // selected as it stands and so must be grouped.
                return colunas.arg(QStringLiteral("A.EMPRESA"), QStringLiteral("C"), QStringLiteral("C"),
                                   tipo.arg(QStringLiteral("D")), data(QStringLiteral("A.DTLAN")), modalidade,
                                   semTexto, historico, valor, parte) +
                       QStringLiteral("FROM RATEIO_PAGAMENTO A "
                                      "INNER JOIN DESSUB B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB "
                                      "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
                                      "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                                      "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
                                      "WHERE ") +
                       linhaRestos(QStringLiteral("D")) + caixa + QStringLiteral(" AND A.VALOR ") + sinal +
                       QStringLiteral(" 0 AND ") + mesPagamento.texto +
                       QStringLiteral(" GROUP BY 1,2,3,4,5,6") + porData + QStringLiteral(",10");
            };
            // AND is joined to the condition without a space, so contaCaixa and contaNaoCaixa must
            // return text that begins with a space or a parenthesis. The two conditions have to
            // exclude each other, otherwise one payment would be written under both modalities.
            const QString caixa =
                QStringLiteral("AND") + CodigosAplic::contaCaixa(QStringLiteral("E")) + QLatin1Char(' ');
            const QString outraConta =
                QStringLiteral("AND") + CodigosAplic::contaNaoCaixa(QStringLiteral("E")) + QLatin1Char(' ');
            // Parameters are bound by position, so their list repeats the order of the parts: one
            // set for the cancellations, two for the liquidations, four for the payments. A part
            // added, removed or moved needs the same change in the list. Column 12 is the part
            // number and sorts first, which keeps the kinds of movement together; column 8, the
            // modality, is left out of the sorting because it is fixed within a part.
            return FragmentoSQL{cancelamento + QStringLiteral(" UNION ALL ") +
                                    liquidacao(QStringLiteral("2"), QStringLiteral("4"),
                                               QStringLiteral("SUM(V.VADEM)"), QStringLiteral(">")) +
                                    QStringLiteral(" UNION ALL ") +
                                    liquidacao(QStringLiteral("3"), QStringLiteral("9"),
                                               QStringLiteral("SUM(V.VADEM) * -1"), QStringLiteral("<")) +
                                    QStringLiteral(" UNION ALL ") +
                                    pagamento(QStringLiteral("4"), QStringLiteral("3"), caixa,
                                              QStringLiteral("SUM(A.VALOR)"), QStringLiteral(">")) +
                                    QStringLiteral(" UNION ALL ") +
                                    pagamento(QStringLiteral("5"), QStringLiteral("7"), caixa,
                                              QStringLiteral("SUM(A.VALOR) * -1"), QStringLiteral("<")) +
                                    QStringLiteral(" UNION ALL ") +
                                    pagamento(QStringLiteral("6"), QStringLiteral("2"), outraConta,
                                              QStringLiteral("SUM(A.VALOR)"), QStringLiteral(">")) +
                                    QStringLiteral(" UNION ALL ") +
                                    pagamento(QStringLiteral("7"), QStringLiteral("5"), outraConta,
                                              QStringLiteral("SUM(A.VALOR) * -1"), QStringLiteral("<")) +
                                    QStringLiteral(" ORDER BY 12, 1, 2, 3, 4, 5, 6, 7, 9, 10"),
                                mesDespesa.parametros + mesLiquidacao.parametros + mesLiquidacao.parametros +
                                    mesPagamento.parametros + mesPagamento.parametros +
                                    mesPagamento.parametros + mesPagamento.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const QString orgao = l.coluna(QStringLiteral("ORGAO"));
            const QString unidade = l.coluna(QStringLiteral("UNIDADE"));
            const QString nempg = l.coluna(QStringLiteral("NEMPG"));
            const QString ano = l.coluna(QStringLiteral("ANOEMPENHO"));
            // An empty organ or unit is only logged; the record is added below all the same.
            verificarUnidade(m, orgao, unidade, nempg, ano);

            // The modality is turned into a number because the layout declares an integer field
            // and because it is compared below. Text that is not a number would become 0.
            const int modalidade = l.coluna(QStringLiteral("TMOVRP_MODALIDADEMOVIMENTO")).trimmed().toInt();
            const int r = l.acrescentar();
            CodigosDespesa::definirEmpenho(t, r, c, orgao, unidade,
                                           CodigosDespesa::numeroEmpenho(nempg, ano));
            l.definir(QStringLiteral("IRP_Tipo"), l.coluna(QStringLiteral("IRP_TIPO")).trimmed());
            // When movements are dated at the end of the period, MOVRP_DATA is null in all rows,
            // so the date must come from ultimoDia and not from the column.
            l.definir(QStringLiteral("MOVRP_Data"),
                      fimDoPeriodo ? ultimoDia : m.Ret(D, l.coluna(QStringLiteral("MOVRP_DATA")), 10));
            l.definir(QStringLiteral("TMOVRP_ModalidadeMovimento"), modalidade);
            l.valor(QStringLiteral("MOVRP_Valor"), l.coluna(QStringLiteral("VALOR")));
            // Only the cancellation part selects a motive; the other parts bring a null here.
            l.texto(QStringLiteral("MOVRP_MotivoCancelamento"), l.coluna(QStringLiteral("MOTIVO")), 120);
            // The query brings the commitment's text for all payment parts, but only modalities 2
            // and 3, the payments themselves, write it. Payment annulments, 5 and 7, leave the
            // field empty although the column is filled.
            l.definir(QStringLiteral("MOVRP_JustificativaForaOrdem"),
                      modalidade == 2 || modalidade == 3
                          ? m.Ret(S, l.coluna(QStringLiteral("JUSTIFICATIVA")), 255)
                          : QString());
            l.definir(QStringLiteral("LEI_Numero"), QString());
            l.definir(QStringLiteral("DECR_Numero"), QString());
        });
}

// One statement groups the month's liquidations by commitment, element, sub-element and day, and
// the row function writes one record per group. Unlike the other files, it selects allocation
// lines by ledger account alone, without asking for EXTRA = 'S', so it does not use linhaRestos.
// Processed lines are not filtered out either and come as type 2.
void ITEM_RESTO_PAGAR_NAO_PROCESSAD(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("ITEM_RESTO_PAGAR_NAO_PROCESSAD.XML"),
         QStringLiteral("Item_Resto_Pagar_Nao_Processad")},
        [&] {
            // A day's liquidations and annulments of one commitment and sub-element are netted; only a
            // positive net is a liquidation the court can take, so a net of zero or less is not written. The
            // nets come in the order of their grouped columns.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DATAE"), QStringLiteral("C.EMPRESA"), c);
            // With 500 and -200 on one day the record holds 300; with 500 and -500 the sum is 0
            // and HAVING drops the group. The net must be tested in HAVING, since a WHERE on VADEM
            // would discard the annulments before they are summed. Element and sub-element are cut
            // at 8 and 11, so "3.3.90.30.01" gives '30' and '01'. Columns 10 and 11 are constants
            // and need no grouping.
            return FragmentoSQL{
                QStringLiteral("SELECT C.EMPRESA, SUBSTRING(B.CODLO_ANT FROM 3 FOR 2) AS ORGAO, "
                               "SUBSTRING(B.CODLO_ANT FROM 5 FOR 2) AS UNIDADE, B.NEMPG, "
                               "SUBSTRING(B.CATEC_ANT FROM 8 FOR 2) AS ELDE_CODIGO, "
                               "SUBSTRING(B.CATEC_ANT FROM 11 FOR 2) AS SELDE_CODIGO, A.DATAE, "
                               "EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, "
                               "CASE WHEN C.RPROC = 'S' THEN '2' ELSE '1' END AS IRP_TIPO, "
                               "'4' AS TMOVRP_MODALIDADEMOVIMENTO, '00' AS DELDE_CODIGO, "
                               "SUM(A.VADEM) AS IRP_VALOR "
                               "FROM VIEWLIQ A "
                               "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                               "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                               "WHERE C.BALCO LIKE '3211%' AND ") +
                    mes.texto +
                    QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9 "
                                   "HAVING SUM(A.VADEM) > 0 "
                                   "ORDER BY 1,2,3,4,5,6,7,8,9"),
                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const QString orgao = l.coluna(QStringLiteral("ORGAO"));
            const QString unidade = l.coluna(QStringLiteral("UNIDADE"));
            const QString nempg = l.coluna(QStringLiteral("NEMPG"));
            const QString ano = l.coluna(QStringLiteral("ANOEMPENHO"));
            verificarUnidade(m, orgao, unidade, nempg, ano);

            const int r = l.acrescentar();
            CodigosDespesa::definirEmpenho(t, r, c, orgao, unidade,
                                           CodigosDespesa::numeroEmpenho(nempg, ano));
            l.definir(QStringLiteral("IRP_Tipo"), l.coluna(QStringLiteral("IRP_TIPO")).trimmed());
            l.data(QStringLiteral("MOVRP_Data"), l.coluna(QStringLiteral("DATAE")));
            // The modality and the sub-detail "00" below are set here as constants; the columns of
            // the same meaning in the query are not read, so changing them there alone has no
            // effect on the file.
            l.definir(QStringLiteral("TMOVRP_ModalidadeMovimento"), 4);
            l.texto(QStringLiteral("ELDE_Codigo"), l.coluna(QStringLiteral("ELDE_CODIGO")), 2);
            l.texto(QStringLiteral("SELDE_Codigo"), l.coluna(QStringLiteral("SELDE_CODIGO")), 2);
            l.definir(QStringLiteral("DELDE_Codigo"), QStringLiteral("00"));
            // The sub-detail "00" has no quantity and the unit of measure 99.
            l.definir(QStringLiteral("IRP_Quantidade"), QString());
            l.definir(QStringLiteral("IRP_UnidadeMedida"), QStringLiteral("99"));
            l.valor(QStringLiteral("IRP_Valor"), l.coluna(QStringLiteral("IRP_VALOR")));
        });
}

// The layouts declared here are the ones the generators fill, so they must be in place before a
// generator runs. ORG_Codigo, UNOR_Codigo and EMP_Numero stand in all three, but no row function
// sets them by name; definirEmpenho receives the organ, unit and number.
void registrarGeradoresRestosPagar(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The table name must equal the second name given to gerarArquivo. The widths agree with the
    // cuts made in the row function, such as 20 for CG_Identificacao and 60 for DESTREC_OUTRO, so
    // a wider field needs both changed. Field names are spelled as the row function uses them:
    // ELDE_CODIGO here, but ELDE_Codigo in the items layout.
    dados.definirCampos(QStringLiteral("Inscricao_Resto_Pagar"),
                        {campoTexto(QStringLiteral("EMP_Numero"), 11),
                         campoTexto(QStringLiteral("IRP_Tipo"), 1),
                         campoTexto(QStringLiteral("ORG_Codigo"), 2),
                         campoTexto(QStringLiteral("UNOR_Codigo"), 3),
                         campoTexto(QStringLiteral("CG_Identificacao"), 20),
                         campoTexto(QStringLiteral("CONV_NumAditivo"), 16),
                         campoTexto(QStringLiteral("CONV_Numero"), 16),
                         campoTexto(QStringLiteral("CTEC_CODIGO"), 1),
                         campoTexto(QStringLiteral("DESTREC_Codigo"), 6),
                         campoTexto(QStringLiteral("DESTREC_OUTRO"), 60),
                         campoTexto(QStringLiteral("DRESP_Codigo"), 2),
                         campoTexto(QStringLiteral("DRGRP_Codigo"), 1),
                         campoTexto(QStringLiteral("DRIDS_Codigo"), 1),
                         campoTexto(QStringLiteral("ELDE_CODIGO"), 2),
                         campoTexto(QStringLiteral("FN_Codigo"), 2),
                         campoTexto(QStringLiteral("IRP_Data"), 10),
                         campoTexto(QStringLiteral("IRP_DataExigibilidade"), 10),
                         campoTexto(QStringLiteral("IRP_DescricaoEmpenho"), 255),
                         campoTexto(QStringLiteral("IRP_Valor"), 17),
                         campoTexto(QStringLiteral("MDAP_CODIGO"), 2),
                         campoTexto(QStringLiteral("NDESP_CODIGO"), 1),
                         campoTexto(QStringLiteral("SFN_Codigo"), 3)});
    // TMOVRP_ModalidadeMovimento is an integer field, matching the int set by the row function,
    // whereas amounts and dates are held as text. Ten characters fit a date such as "31/01/2017".
    dados.definirCampos(
        QStringLiteral("Movimento_Resto_Pagar"),
        {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("EMP_Numero"), 11), campoTexto(QStringLiteral("IRP_Tipo"), 1),
         campoTexto(QStringLiteral("MOVRP_Data"), 10),
         campoInteiro(QStringLiteral("TMOVRP_ModalidadeMovimento")),
         campoTexto(QStringLiteral("MOVRP_Valor"), 17),
         campoTexto(QStringLiteral("MOVRP_MotivoCancelamento"), 120),
         campoTexto(QStringLiteral("MOVRP_JustificativaForaOrdem"), 255),
         campoTexto(QStringLiteral("LEI_Numero"), 10), campoTexto(QStringLiteral("DECR_Numero"), 10)});
    dados.definirCampos(
        QStringLiteral("Item_Resto_Pagar_Nao_Processad"),
        {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("EMP_Numero"), 11), campoTexto(QStringLiteral("IRP_Tipo"), 1),
         campoTexto(QStringLiteral("MOVRP_Data"), 10),
         campoInteiro(QStringLiteral("TMOVRP_ModalidadeMovimento")),
         campoTexto(QStringLiteral("ELDE_Codigo"), 2), campoTexto(QStringLiteral("SELDE_Codigo"), 2),
         campoTexto(QStringLiteral("DELDE_Codigo"), 2), campoTexto(QStringLiteral("IRP_Quantidade"), 13),
         campoTexto(QStringLiteral("IRP_UnidadeMedida"), 2), campoTexto(QStringLiteral("IRP_Valor"), 17)});
    // The generators are registered under their own names without the .XML ending that
    // gerarArquivo uses for the file.
    registro.registrarGerador(QStringLiteral("INSCRICAO_RESTO_PAGAR"), INSCRICAO_RESTO_PAGAR);
    registro.registrarGerador(QStringLiteral("MOVIMENTO_RESTO_PAGAR"), MOVIMENTO_RESTO_PAGAR);
    registro.registrarGerador(QStringLiteral("ITEM_RESTO_PAGAR_NAO_PROCESSAD"),
                              ITEM_RESTO_PAGAR_NAO_PROCESSAD);
}
