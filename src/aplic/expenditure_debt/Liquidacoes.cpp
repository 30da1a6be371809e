/*
 * Builds the month's liquidation records, their item lines and their annulments from the budget
 * database. registrarGeradoresLiquidacoes declares the record layouts and binds the generators;
 * each generator that writes a file hands the engine a statement builder and a row step. The row
 * step checks one result row, logs what it finds through registrar, then appends a record field by
 * field. In VIEWLIQ a positive VADEM is treated as a liquidation and a negative one as an
 * annulment, which decides the file or the half of a statement a row belongs to. Fields are
 * matched by name, so a layout and its row step must change together.
 */
#include "Liquidacoes.h"

#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"

#include <QDate>
#include <QSet>

using CodigosDespesa::ConsultaPreparada;
using CodigosDespesa::Mensagem;
using CodigosDespesa::registrar;
using CodigosDespesa::vazio;

using namespace TiposRet;

namespace
{

const char16_t *const MENU_TIPO_DOCUMENTO =
    u"Módulo Contas > Despesas > Liquidação > Campo Tipo de Documento.";

// The checks of the liquidation files.
const Mensagem RECIBO_SEM_PAGAMENTO{1, u"Tipo da Liquidação", MENU_TIPO_DOCUMENTO};
// Spells out its own menu path instead of reusing MENU_TIPO_DOCUMENTO, because it offers a second
// remedy: entering an invoice beside the field.
const Mensagem NOTA_FISCAL_AUSENTE{
    2, u"Tipo da Liquidação",
    u"Módulo Contas > Despesas > Liquidação > Campo Tipo de Documento ou insira uma Nota no botão ao lado "
    u"deste campo."};
// Logged when the row ends up with no registration, whether it was looked up by authorisation
// period or by unit.
const Mensagem MATRICULA_AUTORIZADOR{
    3, u"Matrícula do Responsável",
    u"Módulo Contas > Cadastro Auxiliares > 10 - Autorizador de Despesa da Unidade Orçamentária"};
// Logged only when the registration comes from the unit's authorisers, at most once per power,
// organ and unit in a run of LIQUIDACAO_EMPENHO.
const Mensagem AUTORIZADORES_DA_UNIDADE{
    4, u"Autorizador de Despesa",
    u"Módulo Contas > Cadastro Auxiliares > 10 - Autorizador de Despesa da Unidade Orçamentária", nullptr,
    true};
// Coded under the helper's own name, whatever file calls it; the where-to-fix text is built per row.
const Mensagem DATA_PAGAMENTO_RECIBO{1,     u"Tipo da Liquidação",   u"", nullptr, true,
                                     false, u"VERIFICADATAPAGAMENTO"};
// Numbers 1 and 2 are also used by the messages of LIQUIDACAO_EMPENHO, so a number alone does not
// identify a check. The where-to-fix text is empty here because ITEM_LIQUIDACAO_EMPENHO passes one
// that names the commitment, element, sub-element and type of work.
const Mensagem TIPO_ENGENHARIA_AUSENTE{1, u"ILIQ_TipoServicoEngenharia", u""};
// Logged when the work has type 4 but the element and sub-element are neither 36/22 nor 39/16; the
// field is then left null.
const Mensagem TIPO_ENGENHARIA_OUTROS{2, u"Elemento e SubElemento", u""};
// The coded entry points at row 0.
const Mensagem HISTORICO_ANULACAO_LIQUIDACAO{
    1, u"Histórico da Anulação", u"Módulo Contas > Despesa > 2 - Liquidação", nullptr, false, true};

// The elements whose liquidations carry a supporting-document type, as the statement and the receipt
// look-up test them.
const QString ELEMENTOS_DOCUMENTO = QStringLiteral("('30','32','35','36','37','38','39','51','52','62')");

// LIQ_TipoDocumentoHabil over a liquidation's document text: "1" invoice, "2" receipt, "4" another
// document, for the elements above; null for every other element.
QString tipoDocumentoSQL(const QString &elemento, const QString &documento)
{
    // The branches are tried in order, so a text holding both NOTA FISCAL and RECIBO counts as an
    // invoice. Element '39' with 'RECIBO 12' gives '2'; with a null document both LIKE tests fail
    // and it gives '4'; an element outside the list gives null. The three-argument arg() fills all
    // markers in one pass, and the LIKE wildcards survive because no digit follows their percent
    // sign.
    return QStringLiteral("CASE WHEN %1 IN %3 THEN CASE WHEN %2 LIKE '%NOTA FISCAL%' THEN '1' "
                          "  WHEN %2 LIKE '%RECIBO%' THEN '2' ELSE '4' END "
                          "ELSE NULL END")
        .arg(elemento, documento, ELEMENTOS_DOCUMENTO);
}

// A payment of the liquidation (VIEWVAPAG through DESSUB) of the entity, month, organ, unit, commitment
// number and liquidation sequence, for a liquidation documented by a receipt. The commitment's element is
// one of the elements that carry a document type.
const QString PAGAMENTO_RECIBO =
    QStringLiteral(
        "SELECT distinct VIEWVAPAG.PKEMP "
        "FROM VIEWVAPAG "
        "INNER JOIN DESPES ON DESPES.PKEMP = VIEWVAPAG.PKEMP "
        "INNER JOIN DESSUB ON DESSUB.pkemp = VIEWVAPAG.pkemp AND DESSUB.numsub = VIEWVAPAG.numsub "
        "INNER JOIN VIEWLIQ ON VIEWLIQ.pkemp = DESSUB.pkemp AND VIEWLIQ.numsub = DESSUB.numliq "
        "LEFT JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
        "WHERE DESDIS.EMPRESA = ? AND EXTRACT(MONTH FROM VIEWLIQ.DATAE) = ? "
        "AND EXTRACT(YEAR FROM VIEWLIQ.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI) AND DESDIS.EXTRA = 'N' "
        "and VIEWLIQ.DOC LIKE '%RECIBO%' AND DESPES.ELEMENTO IN ") +
    ELEMENTOS_DOCUMENTO +
    QStringLiteral("   AND DESDIS.ORGAO = ?   AND DESDIS.UNIDADE = ?   AND DESPES.NEMPG = ?   AND "
                   "VIEWLIQ.NUMSUB = ?");

// An invoice of the liquidation other than the blank number "000000000000".
const QString CONSULTA_NOTA_FISCAL = QStringLiteral(
    "SELECT FIRST 1 A.NOTA "
    "FROM NOTA A "
    "INNER JOIN VIEWLIQ B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB "
    "INNER JOIN DESPES C ON C.PKEMP = B.PKEMP "
    "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
    "WHERE A.NOTA <> '000000000000' AND D.EXTRA = 'N' AND B.VADEM > 0 and B.DOC LIKE '%NOTA FISCAL%' "
    "AND EXTRACT(MONTH FROM B.DATAE) = ? AND EXTRACT(YEAR FROM B.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI) "
    "AND D.ORGAO = ? AND D.UNIDADE = ? AND C.NEMPG = ? AND B.NUMSUB = ?");

// An authoriser's registration as the file writes it, zero-padded to 10.
const QString MATRICULA_ESCRITA = QStringLiteral("LPAD(TRIM(I.MATRICULA_TCE), 10, '0')");

// An aggregate (%1) over the expenditure authorisers that have a registration, of the power, organ and unit
// of the allocation line C. TABAUTORIZADOR has no key and no entity, so a unit may hold more than one row:
// a liquidation takes one registration, the lowest as the file writes it, and a row without one never
// stands in for a row that has one.
const QString AUTORIZADOR_DA_UNIDADE =
    QStringLiteral("(SELECT %1 FROM TABAUTORIZADOR I "
                   "WHERE I.PODER = C.PODER AND I.ORGAO = C.ORGAO AND I.UNIDADE = C.UNIDADE "
                   "AND TRIM(I.MATRICULA_TCE) <> '')");

// The registrations of one unit's authorisers, as the file writes them, in order.
const QString AUTORIZADORES = QStringLiteral("SELECT DISTINCT ") + MATRICULA_ESCRITA +
                              QStringLiteral(" FROM TABAUTORIZADOR I "
                                             "WHERE I.PODER = ? AND I.ORGAO = ? AND I.UNIDADE = ? "
                                             "AND TRIM(I.MATRICULA_TCE) <> '' ORDER BY 1");

// The authoriser registration of the liquidation's authorisation period.
const QString AUTORIZADOR_PERIODO = QStringLiteral("SELECT FIRST 1 B.PORT "
                                                   "FROM VIEWLIQ A "
                                                   "INNER JOIN ORDENPER B ON B.CODPER = A.CODPER "
                                                   "WHERE A.PKEMP = ? AND A.NUMSUB = ?");

// The payments of a liquidation on 3.3.90.35, 3.3.90.36 or 3.3.90.39 with the date of their payment order
// and the document type of the liquidation, the earliest payment order first.
QString pagamentoLiquidacao()
{
    return QStringLiteral(
               "SELECT distinct ordpag.DATAE AS DataLiq, ordpag.DATAE AS DataPag, %1 AS TipoDOC "
               "FROM VIEWVAPAG "
               "INNER JOIN DESPES ON DESPES.PKEMP = VIEWVAPAG.PKEMP "
               "INNER JOIN DESSUB ON DESSUB.pkemp = VIEWVAPAG.pkemp AND DESSUB.numsub = VIEWVAPAG.numsub "
               "INNER JOIN VIEWLIQ ON VIEWLIQ.pkemp = DESSUB.pkemp AND VIEWLIQ.numsub = DESSUB.numliq "
               "LEFT JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
               "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
               "LEFT JOIN subord ON SUBORD.pkemp = DESSUB.pkemp AND SUBORD.numsub = DESSUB.numsub "
               "LEFT JOIN ordpag ON ordpag.ordpg = subord.ordpg "
               "WHERE DESDIS.EMPRESA = ? AND despes.NEMPG = ? AND viewliq.numSUB = ? AND DESDIS.EXTRA = 'N' "
               "AND (despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.35%' "
               "  OR despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.36%' "
               "  OR despes.catec||Coalesce(despes.subdesdobro, '00') LIKE '%3.3.90.39%') "
               "ORDER BY 2")
        .arg(tipoDocumentoSQL(QStringLiteral("DESPES.ELEMENTO"), QStringLiteral("viewliq.DOC")));
}

// A null date becomes an empty text. In VerificaDataPagamento that differs from any written
// liquidation date, so a first payment without a payment order is treated like one of another
// date.
QString textoData(const QVariant &v)
{
    return v.isNull() ? QString() : TabelaMemoria::textoData(v.toDate());
}

// A receipt paid by a payment order of another date than its liquidation is warned about: only the first
// payment found (the earliest order) decides.
void VerificaDataPagamento(MotorGeracao &m, ConsultaPreparada &pagamentos, const QVariant &empresa,
                           const QString &empenho, const QString &sequencia, const QString &dataLiquidacao)
{
    // The values follow the order of the statement's placeholders: entity, commitment number,
    // liquidation sequence. When no payment exists nothing is logged here; for receipts that case
    // belongs to RECIBO_SEM_PAGAMENTO.
    const std::optional<QVariantList> linha = pagamentos.primeiraLinha({empresa, empenho, sequencia});
    // The computed type comes back as a fixed-width text.
    if (!linha || linha->at(2).toString().trimmed() != QLatin1String("2"))
        return;
    // The dates are compared as texts, so textoData must produce the same form as the date text
    // that LIQUIDACAO_EMPENHO passes in.
    if (textoData(linha->at(1)) == dataLiquidacao)
        return;
    // The sentence is kept apart because it is passed twice, once with the warning prefix and once
    // without it.
    const QString texto =
        QStringLiteral("Para Liquidação de RECIBOS a Data precisa ser a mesma data da Liquidação.");
    // The last argument supplies the where-to-fix text that the message leaves empty, naming the
    // commitment whose payment order should be looked at.
    registrar(m, DATA_PAGAMENTO_RECIBO, QStringLiteral("ADVERTÊNCIA: ") + texto, texto,
              QStringLiteral("Módulo Contas > Ordem de Pagamento > Empenho: '") + empenho +
                  QLatin1Char('\''));
}

} // namespace

// Writes one record per liquidation of the month. Each row goes through the payment-date, receipt,
// invoice and authoriser checks before its record is added; these checks log and let the row
// continue, so a logged problem never removes a liquidation from the file. The prepared look-ups,
// the authoriser option and the set of warned units are locals that the row step captures by
// reference, so they must be declared before gerarArquivo is called and outlive it.
void LIQUIDACAO_EMPENHO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The look-ups are prepared once and run with each row's values. The entity bound is the row's own,
    // which is the chosen one whenever an entity is chosen.
    ConsultaPreparada pagamentos(m.banco(), pagamentoLiquidacao());
    // Takes six values per row: entity, month, organ, unit, commitment number and liquidation
    // sequence.
    ConsultaPreparada pagamentoRecibo(m.banco(), PAGAMENTO_RECIBO);
    // Takes five values per row, beginning with the month, since this statement has no entity
    // placeholder.
    ConsultaPreparada notaFiscal(m.banco(), CONSULTA_NOTA_FISCAL);
    // Used only when the registration is taken by authorisation period; otherwise the main
    // statement already brings it.
    ConsultaPreparada autorizadorPeriodo(m.banco(), AUTORIZADOR_PERIODO);
    // Read once for the whole file, so all rows take their registration from the same source: the
    // liquidation's period, or the lowest one of the unit.
    const bool autorizacaoPorPeriodo = c.opcoes().CkAutorizacaoDaLiquidacaoPorPeriodo == S;
    // The units already warned of holding more than one authoriser.
    QSet<QString> unidadesAvisadas;
    // The first name is the file to write; the second must be the one under which
    // registrarGeradoresLiquidacoes declares the layout.
    m.gerarArquivo(
        {QStringLiteral("LIQUIDACAO_EMPENHO.XML"), QStringLiteral("Liquidacao_Empenho")},
        [&] {
            // This fragment goes into the select list between the agreement year and the document
            // type. Nothing but spaces is put after it, so it has to end with its own comma.
            const FragmentoSQL convenio = m.PreparaSQL_CONV_NUMADITIVO();
            // The month filter tests the liquidation's date, not the commitment's, so a commitment
            // of an earlier month or year appears when it is liquidated in this one.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DATAE"), QStringLiteral("C.EMPRESA"), c);
            // The authoriser's registration and count come from scalar subqueries rather than a
            // join, since a unit with two authorisers would otherwise return each liquidation
            // twice. VADEM > 0 leaves the annulments to their own file, and a commitment whose
            // TPEM is null is dropped as well, because NOT IN is then not true. The parameters
            // must be joined in the order their fragments stand in the text: the agreement's in
            // the select list first, the month's in the WHERE clause after.
            return FragmentoSQL{
                QStringLiteral("SELECT C.EMPRESA, C.ORGAO, C.UNIDADE, B.NEMPG, "
                               "EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, A.NUMSUB, "
                               "EXTRACT(YEAR FROM A.DATAE) AS ANOLIQUIDACAO, A.DATAE AS LIQ_DATA, A.VADEM AS "
                               "LIQ_VALOR, ") +
                    AUTORIZADOR_DA_UNIDADE.arg(QStringLiteral("MIN(%1)").arg(MATRICULA_ESCRITA)) +
                    QStringLiteral(" AS PESS_MATRICULA, ") +
                    AUTORIZADOR_DA_UNIDADE.arg(QStringLiteral("COUNT(DISTINCT %1)").arg(MATRICULA_ESCRITA)) +
                    QStringLiteral(" AS AUTORIZADORES, C.PODER, "
                                   "CV.NUMCONV AS CONV_NUMERO, CV.ANO AS ANOCONVENIO, ") +
                    convenio.texto + QStringLiteral("  ") +
                    tipoDocumentoSQL(QStringLiteral("B.ELEMENTO"), QStringLiteral("A.DOC")) +
                    QStringLiteral(
                        " AS LIQ_TIPODOCUMENTOHABIL, A.PKEMP, B.CATEC, "
                        "SUBSTRING(F.matricula from 1 for 10) AS PESS_MATRICULARESPATESTO, "
                        "A.DTATESTO AS LIQ_DATAATESTO "
                        "FROM VIEWLIQ A "
                        "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                        "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                        "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                        "LEFT JOIN CADCONV CV ON CV.CONVENIO = B.CONVENIO "
                        "LEFT JOIN DESFOR F ON F.codif = A.CODIF_RESPATESTO "
                        "WHERE C.EXTRA = 'N' AND B.TPEM not in ('RD', 'AN', 'DA') AND A.VADEM > 0 AND ") +
                    mes.texto + QStringLiteral(" ORDER BY A.DATAE,B.NEMPG,A.NUMSUB ASCENDING"),
                convenio.parametros + mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            // Kept as the database's own value, not as text, because it is bound again in the
            // payment look-ups.
            const QVariant empresa = l.valorColuna(QStringLiteral("EMPRESA"));
            const QString orgao = l.coluna(QStringLiteral("ORGAO"));
            const QString unidade = l.coluna(QStringLiteral("UNIDADE"));
            const QString nempg = l.coluna(QStringLiteral("NEMPG"));
            const QString sequencia = l.coluna(QStringLiteral("NUMSUB"));
            // The same text is compared with the payment order's date and later written as
            // LIQ_Data, so the check judges exactly what the file shows.
            const QString data = m.Ret(D, l.coluna(QStringLiteral("LIQ_DATA")), 10);
            const QString tipoDocumento = l.coluna(QStringLiteral("LIQ_TIPODOCUMENTOHABIL"));
            // Identifies the row in the receipt and invoice messages: commitment 123 with sequence
            // 2 is shown as "123/2", quotes included.
            const QString numeroLiquidacao =
                QStringLiteral("\"") + nempg + QLatin1Char('/') + sequencia + QStringLiteral("\"");

            // Agreement numbers.
            const NumerosConvenio convenio =
                m.VerificaCONV_NumAditivo(l.coluna(QStringLiteral("CONV_NATUREZA")), false);
            // These names refer to members of the local result above, which lives until the row
            // step ends; they are used only when the record is filled.
            const QString &convNumAditivo = convenio.VarConvNumAditivo;
            const QString &convNumero = convenio.VarConvNumero;

            // Payment date of the receipts of some services.
            const QString classificacao = l.coluna(QStringLiteral("CATEC")).left(9);
            if (classificacao == QLatin1String("3.3.90.35") || classificacao == QLatin1String("3.3.90.36") ||
                classificacao == QLatin1String("3.3.90.39"))
                VerificaDataPagamento(m, pagamentos, empresa, nempg, sequencia, data);

            // The receipt needs a payment, the invoice a registered invoice.
            if (tipoDocumento == QLatin1String("2") &&
                !pagamentoRecibo.primeiraLinha(
                    {empresa, c.parametros().numeroMes(), orgao, unidade, nempg, sequencia}))
                registrar(m, RECIBO_SEM_PAGAMENTO,
                          QStringLiteral(
                              "Para Liquidação do Tipo \"Recibo\" será necessário ter um Lançamento de "
                              "Pagamento Efetuado. Caso o lançamento não tenha Pagamento, altere o tipo de "
                              "documento para outro. Empenho/Liquidação: ") +
                              numeroLiquidacao);
            // FIRST 1 in the statement is enough, as only the existence of an invoice matters, not
            // its number. Documents of type 4 and elements without a type pass neither this check
            // nor the receipt's.
            if (tipoDocumento == QLatin1String("1") &&
                !notaFiscal.primeiraLinha({c.parametros().numeroMes(), orgao, unidade, nempg, sequencia}))
                registrar(m, NOTA_FISCAL_AUSENTE,
                          QStringLiteral(
                              "Para Liquidação do Tipo \"Nota Fiscal\" será necessário ter uma Nota Fiscal "
                              "Cadastrada. Caso o lançamento não tenha Nota Fiscal, altere o tipo de "
                              "documento para outro. Empenho/Liquidação: ") +
                              numeroLiquidacao);

            // The authoriser's registration.
            QString matricula;
            // With the period option on, a liquidation whose period has no registration leaves
            // matricula empty; there is no fall-back to the unit's authorisers.
            if (autorizacaoPorPeriodo) {
                if (const auto linha =
                        autorizadorPeriodo.primeiraLinha({l.valorColuna(QStringLiteral("PKEMP")), sequencia}))
                    matricula = linha->at(0).toString();
            } else {
                // The lowest registration is taken over the zero-padded form, so digits compare by
                // size: '9' and '123' become '0000000009' and '0000000123', and the first wins,
                // whereas unpadded text would put '123' first. If the unit has no registered
                // authoriser, MIN yields null and the value is empty.
                matricula = l.coluna(QStringLiteral("PESS_MATRICULA"));
                // The choice changes what the court reads: the unit's first liquidation says so once.
                const QString poder = l.coluna(QStringLiteral("PODER"));
                // All three parts are needed because the authoriser subqueries match on power,
                // organ and unit together.
                const QString chaveUnidade = poder + QLatin1Char('/') + orgao + QLatin1Char('/') + unidade;
                // The count is of distinct padded registrations, so '123' and '0000000123' in two
                // rows are one authoriser and cause no warning.
                if (l.coluna(QStringLiteral("AUTORIZADORES")).toInt() > 1 &&
                    !unidadesAvisadas.contains(chaveUnidade)) {
                    // Marks the unit so that its later liquidations skip both the query below and
                    // the message.
                    unidadesAvisadas.insert(chaveUnidade);
                    // The full list is fetched only for a unit about to be warned of, so the main
                    // statement needs to carry no more than the count.
                    const TabelaMemoria todas =
                        ProvedorDados::consultar(m.banco(), AUTORIZADORES, {poder, orgao, unidade});
                    // The list arrives sorted in the padded form, so its first entry is the
                    // registration that MIN chose.
                    QStringList matriculas;
                    for (int i = 0; i < todas.quantidade(); ++i)
                        matriculas << todas.texto(i, 0);
                    // Names all the candidates and then the one written, padded as in
                    // PESS_Matricula, so that the reader can find it in the file.
                    registrar(m, AUTORIZADORES_DA_UNIDADE,
                              QStringLiteral("Mais de um Autorizador de Despesa cadastrado para "
                                             "Poder/Orgao/Unidade: ") +
                                  chaveUnidade + QStringLiteral(" (matrículas ") +
                                  matriculas.join(QStringLiteral(", ")) +
                                  QStringLiteral("). As liquidações desta unidade levam a matrícula ") +
                                  STRZERO(matricula.trimmed(), 10) + QLatin1Char('.'));
                }
            }
            // Covers both sources of the registration. The record is still written, with
            // PESS_Matricula built from the empty text.
            if (vazio(matricula)) {
                // The shared tail keeps the two versions of the message alike; they differ only in
                // the accent of the first word.
                const QString resto = QStringLiteral(" do Responsável pela Liquidação não Informado. "
                                                     "Empresa/Orgao/Unidade: ") +
                                      l.coluna(QStringLiteral("EMPRESA")) + QLatin1Char('/') + orgao +
                                      QLatin1Char('/') + unidade + QStringLiteral(" EMP: ") + nempg;
                registrar(m, MATRICULA_AUTORIZADOR, QStringLiteral("Matricula") + resto,
                          QStringLiteral("Matrícula") + resto);
            }

            // The record, whatever was logged.
            const int r = l.acrescentar();
            // Works directly on the table and the index of the record just added, so acrescentar
            // must run before it.
            CodigosDespesa::definirEmpenho(
                t, r, c, orgao, unidade,
                CodigosDespesa::numeroEmpenho(nempg, l.coluna(QStringLiteral("ANOEMPENHO"))));
            // The sequence is joined with the year of the liquidation, while the commitment number
            // above uses the year of the commitment; the two differ when a commitment of an
            // earlier year is liquidated.
            l.definir(QStringLiteral("LIQ_Numero"),
                      CodigosDespesa::numeroSequencia(sequencia, l.coluna(QStringLiteral("ANOLIQUIDACAO"))));
            // Trimmed before padding, so that blanks around the stored registration do not take
            // the place of zeros.
            l.definir(QStringLiteral("PESS_Matricula"), STRZERO(matricula.trimmed(), 10));
            l.definir(QStringLiteral("LIQ_Data"), data);
            l.data(QStringLiteral("LIQ_DataAtesto"), l.coluna(QStringLiteral("LIQ_DATAATESTO")));
            l.valor(QStringLiteral("LIQ_Valor"), l.coluna(QStringLiteral("LIQ_VALOR")));
            // Comes from the DESFOR row of whoever attested the liquidation. That join is a LEFT
            // JOIN, so a liquidation without an attester is still written, starting here from an
            // empty text.
            l.definir(QStringLiteral("PESS_MatriculaRespAtesto"),
                      STRZERO(l.coluna(QStringLiteral("PESS_MATRICULARESPATESTO")).trimmed(), 10));
            l.texto(QStringLiteral("CONV_NumAditivo"), convNumAditivo, 16);
            l.texto(QStringLiteral("CONV_Numero"), convNumero, 16);
            // Written empty on each record; the statement selects no such date.
            l.definir(QStringLiteral("LIQ_DataExigibilidade"), QString());
            // A null, not a zero, marks an element that carries no document type; otherwise the
            // text '1', '2' or '4' becomes an integer.
            l.definir(QStringLiteral("LIQ_TipoDocumentoHabil"),
                      tipoDocumento.isEmpty() ? QVariant() : QVariant(tipoDocumento.toLongLong()));
        });
}

// Writes one item line for each liquidation row and each annulment row of the month, since a
// single statement returns both kinds. The row step derives the quantity, the unit of measure and
// the engineering type from the classification codes; a failed engineering check is logged and
// leaves only that field null.
void ITEM_LIQUIDACAO_EMPENHO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("ITEM_LIQUIDACAO_EMPENHO.XML"), QStringLiteral("Item_Liquidacao_Empenho")},
        [&] {
            // The court's sub-element table must be present for this file (a missing one ends the run),
            // though the rows do not consult it.
            m.ArqAplic(QStringLiteral("SUBELEMENTO_DESPESA"), m.dados().CdsVer3);
            // Liquidations, then annulments (negative rows, reported against the liquidation they annul).
            const QString colunas =
                QStringLiteral(
                    "SELECT D.EMPRESA, D.ORGAO AS ORG_CODIGO, D.UNIDADE AS UNOR_CODIGO, B.NEMPG, "
                    "EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, %1 AS LIQ_NUMERO, "
                    "EXTRACT(YEAR FROM C.DATAE) AS ANOLIQUIDACAO, B.ELEMENTO AS ELDE_CODIGO, "
                    "B.DESDOBRO AS SELDE_CODIGO, Coalesce(B.SUBDESDOBRO, '00') AS DELDE_CODIGO, "
                    "'%2' AS ILIQ_TIPOLANCAMENTO, C.DATAE AS ILIQ_DATA, '1' AS ILIQ_QUANTIDADE, "
                    "'09' AS ILIQ_UNIDADEMEDIDA, %3 AS ILIQ_VALOR, O.TCEMT_TIPOENG AS EMP_OBRATIPO "
                    "FROM VIEWLIQ C "
                    "INNER JOIN DESPES B ON B.PKEMP = C.PKEMP "
                    "INNER JOIN DESDIS D ON D.FICHA = B.FICHA "
                    "LEFT JOIN CADOBRA O ON") +
                CodigosDespesa::obraDoEmpenho(QStringLiteral("O"), QStringLiteral("B")) +
                QStringLiteral("WHERE D.EXTRA = 'N' AND ");
            // No ORDER BY: the rows come in the order of the table the database reads first (the liquidations
            // on a small database, the allocation lines on a large one), which no key of the rows gives in
            // both; the entity's filter leaves that plan as it is.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("C.DATAE"), QStringLiteral("D.EMPRESA"), c);
            // One column template serves both halves, so they cannot drift apart as UNION ALL
            // requires. A liquidation gets type 2, its own sequence and its value; an annulment
            // gets type 1, the sequence it annuls (1 when null) and the value with its sign
            // turned, so -150.00 becomes 150.00. UNION ALL keeps equal rows that UNION would
            // merge. The month filter stands in both halves, which is why its parameters are
            // passed twice.
            return FragmentoSQL{
                colunas.arg(QStringLiteral("C.NUMSUB"), QStringLiteral("2"), QStringLiteral("C.VADEM")) +
                    mes.texto +
                    QStringLiteral(" AND B.TPEM not in ('RD', 'AN', 'DA') AND C.VADEM > 0 "
                                   "UNION ALL ") +
                    colunas.arg(QStringLiteral("Coalesce(C.NUMSUBA, 1)"), QStringLiteral("1"),
                                QStringLiteral("(C.VADEM * -1)")) +
                    mes.texto + QStringLiteral("  AND C.VADEM < 0"),
                mes.parametros + mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const QString empenho = CodigosDespesa::numeroEmpenho(l.coluna(QStringLiteral("NEMPG")),
                                                                  l.coluna(QStringLiteral("ANOEMPENHO")));
            // The codes are reduced to two characters before any test, so the checks below and the
            // written fields use the same values.
            const QString elemento = m.Ret(S, l.coluna(QStringLiteral("ELDE_CODIGO")), 2);
            const QString subelemento = m.Ret(S, l.coluna(QStringLiteral("SELDE_CODIGO")), 2);
            const QString subdetalhe = m.Ret(S, l.coluna(QStringLiteral("DELDE_CODIGO")), 2);
            // A null SUBDESDOBRO arrives as '00' through the Coalesce of the statement, so a
            // missing detail and an explicit '00' are handled alike.
            const bool semSubdetalhe = subdetalhe == QLatin1String("00");

            // The engineering-service type of the work, where the element asks for one.
            QVariant engenharia;
            // engenharia starts null and gets a value only if the pair asks for a type, the work
            // has one, it reads as an integer and it is allowed for the pair. For pairs that ask
            // for none, a type present on the work is ignored.
            if (CodigosDespesa::exigeTipoServicoEngenharia(elemento, subelemento)) {
                const QString obra = l.coluna(QStringLiteral("EMP_OBRATIPO"));
                // Built before the branches because the missing, non-integer and disallowed cases
                // all report with it.
                const QString resolver = QStringLiteral(" => Empenho: ") + empenho +
                                         QStringLiteral(" - Elemento: ") + elemento +
                                         QStringLiteral(" - SubElemento: ") + subelemento +
                                         QStringLiteral(" - Tipo de Obra: ") + obra;
                // Element 36 with sub-element 22 gives "3622", the form in which the allowed pairs
                // are listed below.
                const QString par = elemento + subelemento;
                // Tested before the conversion, so that a commitment with no typed work gets the
                // message about a required field and not one about a bad number.
                if (vazio(obra)) {
                    registrar(m, TIPO_ENGENHARIA_AUSENTE,
                              QStringLiteral("O Campo ILIQ_TipoServicoEngenharia é Obrigatório informar "
                                             "quando o Elemento for 51, "
                                             "independentemente do SubElemento ou  o Elemento for 36 e "
                                             "SubElementos for 06 ou 22 "
                                             "ou o Elemento for 39 e SubElementos for 05 ou 16 ou 21."),
                              {}, resolver);
                } else if (const std::optional<qlonglong> tipo = m.inteiroOuErro(
                               obra, QStringLiteral("ILIQ_TipoServicoEngenharia"), resolver)) {
                    // Type 4 passes only for 3622 and 3916: work type 4 on 3622 is written as 4,
                    // on 3905 it is logged and left null, while type 3 on 3905 is written as 3.
                    // The comma in the list keeps four digits from matching across the two pairs.
                    if (*tipo == 4 && !QStringLiteral("3622,3916").contains(par))
                        registrar(m, TIPO_ENGENHARIA_OUTROS,
                                  QStringLiteral(
                                      "Para o Elemento e SubElemento Escolhido o Campo "
                                      "ILIQ_TipoServicoEngenharia (Tipo de Serviço Engenharia) não pode ser "
                                      "04. OBSERVAÇÃO IMPORTANTE: Somente preencher este campo com o tipo 04 "
                                      "(Outros Serviços) quando o Elemento for 36 e o SubElemento for 22 ou  "
                                      "o Elemento for 39 e o SubElemento for 16. (vide layout Aplic)"),
                                  {}, resolver);
                    else
                        engenharia = *tipo;
                }
            }

            // The record is added after the checks whatever they logged, so an item is never lost
            // to a bad engineering type.
            const int r = l.acrescentar();
            CodigosDespesa::definirEmpenho(t, r, c, l.coluna(QStringLiteral("ORG_CODIGO")),
                                           l.coluna(QStringLiteral("UNOR_CODIGO")), empenho);
            // For an annulment row this is the sequence of the liquidation being annulled, not the
            // annulment's own.
            l.definir(QStringLiteral("LIQ_Numero"),
                      CodigosDespesa::numeroSequencia(l.coluna(QStringLiteral("LIQ_NUMERO")),
                                                      l.coluna(QStringLiteral("ANOLIQUIDACAO"))));
            l.definir(QStringLiteral("ELDE_Codigo"), elemento);
            l.definir(QStringLiteral("SELDE_Codigo"), subelemento);
            l.definir(QStringLiteral("DELDE_Codigo"), subdetalhe);
            l.texto(QStringLiteral("ILIQ_TipoLancamento"), l.coluna(QStringLiteral("ILIQ_TIPOLANCAMENTO")),
                    1);
            l.data(QStringLiteral("ILIQ_Data"), l.coluna(QStringLiteral("ILIQ_DATA")));
            // Quantity and unit go together: without a detail code the quantity is empty and the
            // unit is 99; with one, such as '05', the quantity is 1 and the unit 09. Both are
            // decided here from the detail code, not read from the row.
            l.definir(QStringLiteral("ILIQ_Quantidade"),
                      semSubdetalhe ? QString() : m.Ret(V, QStringLiteral("1"), 2));
            l.definir(QStringLiteral("ILIQ_UnidadeMedida"),
                      semSubdetalhe ? QStringLiteral("99") : QStringLiteral("09"));
            // Positive for both kinds of row, as the statement has already turned the sign of
            // annulments; ILIQ_TipoLancamento tells them apart.
            l.valor(QStringLiteral("ILIQ_Valor"), l.coluna(QStringLiteral("ILIQ_VALOR")));
            l.definir(QStringLiteral("ILIQ_TipoServicoEngenharia"), engenharia);
        });
}

// Writes the month's annulments, each pointing to the liquidation it annuls. The statement joins
// VIEWLIQ to itself to reach that liquidation's year and does the summing, so the row step only
// checks the reason, builds the numbers and fills the record.
void ANULACAO_LIQUIDACAO_EMPENHO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("ANULACAO_LIQUIDACAO_EMPENHO.XML"), QStringLiteral("Anulacao_Liquidacao_Empenho")},
        [&] {
            // A is the annulment row, E the liquidation it annuls; rows of one annulment are summed. The
            // groups come in the order of their columns (an ORDER BY of the same columns would sort them
            // again).
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DATAE"), QStringLiteral("D.EMPRESA"), c);
            // GROUP BY goes by position and leaves out 10, the sum; inserting or moving a column
            // means renumbering it. Two rows equal in all other columns with VADEM -100 and -50
            // give one record of 150, but different reasons give separate records, because the
            // reason is part of the group. The LEFT JOIN keeps an annulment whose liquidation is
            // not found; its year is then null. The reason is cut to 120 characters, the width of
            // ANUL_Motivo.
            return FragmentoSQL{
                QStringLiteral(
                    "SELECT D.EMPRESA, D.ORGAO AS ORG_CODIGO, D.UNIDADE AS UNOR_CODIGO, B.NEMPG, "
                    "EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, COALESCE(A.NUMSUBA, 1) AS LIQ_NUMERO, "
                    "EXTRACT(YEAR FROM E.DATAE) AS ANOLIQUIDACAO, A.NUMSUB, A.DATAE AS ANUL_DATA, "
                    "Sum((A.VADEM * -1)) AS ANUL_VALOR, "
                    "CAST(SUBSTRING(A.PRODU FROM 1 FOR 120) AS VARCHAR(120)) AS ANUL_MOTIVO "
                    "FROM VIEWLIQ A "
                    "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                    "INNER JOIN DESDIS D ON D.FICHA = B.FICHA "
                    "LEFT JOIN VIEWLIQ E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUBA "
                    "WHERE A.VADEM < 0 AND ") +
                    mes.texto +
                    QStringLiteral(" AND (D.EXTRA = 'N') "
                                   "GROUP BY 1,2,3,4,5,6,7,8,9,11"),
                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const QString motivo = l.coluna(QStringLiteral("ANUL_MOTIVO"));
            // The annulment's own number is its sequence joined with the exercise year of the run,
            // not with a year read from the row.
            const QString notaAnulacao =
                CodigosDespesa::numeroSequencia(l.coluna(QStringLiteral("NUMSUB")), c.parametros().ano());
            const QString empenho = CodigosDespesa::numeroEmpenho(l.coluna(QStringLiteral("NEMPG")),
                                                                  l.coluna(QStringLiteral("ANOEMPENHO")));
            // An empty reason is logged with both numbers so the entry can be found; the record is
            // still written.
            if (vazio(motivo))
                registrar(
                    m, HISTORICO_ANULACAO_LIQUIDACAO,
                    QStringLiteral(
                        "Histórico da Anulação de Liquidação do Empenho não pode ser vazio (Empenho: ") +
                        empenho + QStringLiteral(", Liquidação de Anulação: ") + notaAnulacao +
                        QLatin1Char(')'));
            // An annulled liquidation that is not found takes the exercise year.
            const QString anoLiquidacao = l.coluna(QStringLiteral("ANOLIQUIDACAO"));

            // The index returned here is what definirEmpenho writes to, so the record must exist
            // before any field is set.
            const int r = l.acrescentar();
            CodigosDespesa::definirEmpenho(t, r, c, l.coluna(QStringLiteral("ORG_CODIGO")),
                                           l.coluna(QStringLiteral("UNOR_CODIGO")), empenho);
            // When NUMSUBA is null the statement gives sequence 1, and the self-join finds
            // nothing, so the number is built from 1 and the exercise year.
            l.definir(QStringLiteral("LIQ_Numero"),
                      CodigosDespesa::numeroSequencia(l.coluna(QStringLiteral("LIQ_NUMERO")),
                                                      anoLiquidacao.isEmpty() ? c.parametros().ano()
                                                                              : anoLiquidacao));
            l.definir(QStringLiteral("ANUL_NumNotaAnulacao"), notaAnulacao);
            l.data(QStringLiteral("ANUL_Data"), l.coluna(QStringLiteral("ANUL_DATA")));
            l.valor(QStringLiteral("ANUL_Valor"), l.coluna(QStringLiteral("ANUL_VALOR")));
            l.texto(QStringLiteral("ANUL_Motivo"), motivo, 120);
        });
}

// Runs no statement and logs no check: it only tells the engine to skip the file. For that reason
// it is bound as a generator below but has no layout.
void LIQUIDACAO_EMPENHO_FONTE_REC(ContextoGeracao &c)
{
    c.motor().pularArquivo(QStringLiteral("LIQUIDACAO_EMPENHO_FONTE_REC.XML"));
}

// Ties the three parts of each written file together: the layout name matches the one passed to
// gerarArquivo, the field names match those set in the row step, and the generator is bound under
// its function's name. A new field needs an entry here as well as in the row step.
void registrarGeradoresLiquidacoes(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The widths agree with the limits used when the record is filled: 10 for dates and
    // registrations, 16 for the agreement numbers. Unlike the other two layouts, this one puts the
    // commitment number before the organ and unit.
    dados.definirCampos(
        QStringLiteral("Liquidacao_Empenho"),
        {campoTexto(QStringLiteral("EMP_Numero"), 11), campoTexto(QStringLiteral("ORG_Codigo"), 2),
         campoTexto(QStringLiteral("UNOR_Codigo"), 3), campoTexto(QStringLiteral("LIQ_Numero"), 11),
         campoTexto(QStringLiteral("PESS_Matricula"), 10), campoTexto(QStringLiteral("LIQ_Data"), 10),
         campoTexto(QStringLiteral("LIQ_DataAtesto"), 10), campoTexto(QStringLiteral("LIQ_Valor"), 17),
         campoTexto(QStringLiteral("PESS_MatriculaRespAtesto"), 10),
         campoTexto(QStringLiteral("CONV_NumAditivo"), 16), campoTexto(QStringLiteral("CONV_Numero"), 16),
         campoTexto(QStringLiteral("LIQ_DataExigibilidade"), 10),
         campoInteiro(QStringLiteral("LIQ_TipoDocumentoHabil"))});
    // The engineering type is declared as an integer, matching the converted value or null that
    // the row step sets; the remaining fields, quantity and value included, are texts.
    dados.definirCampos(
        QStringLiteral("Item_Liquidacao_Empenho"),
        {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("EMP_Numero"), 11), campoTexto(QStringLiteral("LIQ_Numero"), 11),
         campoTexto(QStringLiteral("ELDE_Codigo"), 2), campoTexto(QStringLiteral("SELDE_Codigo"), 2),
         campoTexto(QStringLiteral("DELDE_Codigo"), 2), campoTexto(QStringLiteral("ILIQ_TipoLancamento"), 1),
         campoTexto(QStringLiteral("ILIQ_Data"), 10), campoTexto(QStringLiteral("ILIQ_Quantidade"), 13),
         campoTexto(QStringLiteral("ILIQ_UnidadeMedida"), 2), campoTexto(QStringLiteral("ILIQ_Valor"), 17),
         campoInteiro(QStringLiteral("ILIQ_TipoServicoEngenharia"))});
    // ANUL_Motivo has the same 120 characters as the cut in the statement and in the row step;
    // changing the width means changing all three.
    dados.definirCampos(
        QStringLiteral("Anulacao_Liquidacao_Empenho"),
        {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("EMP_Numero"), 11), campoTexto(QStringLiteral("LIQ_Numero"), 11),
         campoTexto(QStringLiteral("ANUL_NumNotaAnulacao"), 11), campoTexto(QStringLiteral("ANUL_Data"), 10),
         campoTexto(QStringLiteral("ANUL_Valor"), 17), campoTexto(QStringLiteral("ANUL_Motivo"), 120)});
    // The names given here are the keys of the generators and carry no .XML suffix, unlike the
    // file names passed to the engine.
    registro.registrarGerador(QStringLiteral("LIQUIDACAO_EMPENHO"), LIQUIDACAO_EMPENHO);
    registro.registrarGerador(QStringLiteral("ITEM_LIQUIDACAO_EMPENHO"), ITEM_LIQUIDACAO_EMPENHO);
    registro.registrarGerador(QStringLiteral("ANULACAO_LIQUIDACAO_EMPENHO"), ANULACAO_LIQUIDACAO_EMPENHO);
    registro.registrarGerador(QStringLiteral("LIQUIDACAO_EMPENHO_FONTE_REC"), LIQUIDACAO_EMPENHO_FONTE_REC);
}
