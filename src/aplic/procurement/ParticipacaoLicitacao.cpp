/*
 * Builds five XML files on the bidders of procurements sent on one date: participants, their
 * certificates, bids per item, bids per lot, and won shares. Each generator hands
 * MotorGeracao::gerarArquivo a function that builds the SQL and one that turns each row into a
 * record, checking parent keys along the way. The three bid and share files read the same
 * RESULTADOS query as a derived table and differ in filter, sums and grouping, while the two
 * participant files start from PROLICS. Parent checks point from bids and certificates to the
 * participants, so those files rely on the participant keys. The last function declares the record
 * layouts and binds each generator to its name.
 */
#include "ParticipacaoLicitacao.h"

#include "CodigosAplic.h"
#include "CodigosLicitacao.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Decimal.h"
#include "Funcoes.h"
#include "LancesLicitacao.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

using CodigosDespesa::registrar;
using CodigosLicitacao::ChaveLicitacao;
using CodigosLicitacao::loteInvalido;
using CodigosLicitacao::Mensagem;
using CodigosLicitacao::situacaoAusente;

using namespace TiposRet;

namespace
{

// The certificate checks: warnings, the coded ones pointing at row 0.
const Mensagem NUMERO_CERTIDAO{
    1,
    u"Número da Certidão",
    u"Compras > 04 - Licitações > 04.04 - Fases da Licitação > 04.04.06 - Documento dos "
    u"Proponentes",
    nullptr,
    true,
    true};
// Raised when a certificate row has no TCERT_CODIGO. Like the number warning above, it does not
// stop the row: the record is still written with the field empty.
const Mensagem TIPO_CERTIDAO{2,
                             u"Tipo CRC da Certidão",
                             u"Compras > 05 - Cadastros Auxiliares > 05.02 - Fases da Licitação > 05.02.02 - "
                             u"Certidão de Registro Cadastral dos Fornecedores",
                             nullptr,
                             true,
                             true};

// The bidders of each procurement's last session (a procurement without sessions has none).
const QString PARTICIPANTES_DA_ULTIMA_SESSAO =
    QStringLiteral(" FROM PROLICS "
                   "INNER JOIN CADLIC ON CADLIC.NUMLIC = PROLICS.NUMLIC "
                   "INNER JOIN DESFOR ON DESFOR.CODIF = PROLICS.CODIF ");
// Kept apart from the joins because it opens the WHERE clause: the certificate query puts two more
// joins between the two pieces, and the entity filter is appended after this one. Its single
// placeholder is the sending date. For a procurement with sessions 1 and 2 only the PROLICS rows
// of session 2 pass; without sessions MAX gives null and the comparison drops the row.
const QString ULTIMA_SESSAO_PARTICIPANTE =
    QStringLiteral("WHERE CADLIC.DTENVIO_TCE = ? "
                   "AND PROLICS.SESSAO = (SELECT MAX(CADLIC_SESSAO.SESSAO) FROM CADLIC_SESSAO "
                   "  WHERE CADLIC_SESSAO.NUMLIC = PROLICS.NUMLIC) ");

// One row per final result of a proposal item with the procurement, the proposal, the procurement item and
// its product, the supplier and the bidder of that session. The first parameter chooses the item number:
// 1 the grouped item (CADPROLIC.ITEM_AG), else the proposal item (CADPRO_FINAL.ITEMP); the second is the
// sending date. TIPOPRO_LOTE is the product kind of the first item (by ITEM) of the procurement and lot (a
// null lot compared as empty); VATOF_PROPOSTA and VATO1 the final and the original totals of the proposal
// item.
const QString RESULTADOS =
    QStringLiteral("SELECT CADLIC.NUMLIC, CADLIC.PROCLIC, CADLIC.EMPRESA,") +
    CodigosLicitacao::colunasLicitacao(QStringLiteral("CADLIC")) +
    QStringLiteral(
        ", CADLIC.DATAE AS PLIC_DATA, CADLIC.COMP, CADLIC.MICROEMPRESA, CADLIC.TLANCE, CADLIC.CHAMADAPUB, "
        "CADLIC.MODLIC, CADLIC.DTHOM, CADLIC.DTENV, CADLIC.DISCR7, "
        "CADPRO_PROPOSTA.LOTELIC AS PLICLOTE_NUMEROLOTE, CADEST.DISC1, CADEST.TIPOPRO, "
        "(SELECT FIRST 1 E.TIPOPRO FROM CADPROLIC I INNER JOIN CADEST E ON E.CADPRO = I.CADPRO "
        "  WHERE I.NUMLIC = CADPRO_FINAL.NUMLIC "
        "  AND COALESCE(I.LOTELIC, '') = COALESCE(CADPRO_PROPOSTA.LOTELIC, '') "
        "  ORDER BY I.ITEM) AS TIPOPRO_LOTE, "
        "DESFOR.CODIF, DESFOR.INSMF AS CG_IDENTIFICACAO, CADPRO_FINAL.SUBEM, "
        "PROLICS.STATUS AS STATUS_PARTICIPANTE, PROLICS.HABILITADO, "
        "CASE WHEN CAST(? AS INTEGER) = 1 THEN CADPROLIC.ITEM_AG ELSE CADPRO_FINAL.ITEMP "
        "END AS IPLIC_NUMEROITEM, "
        "CADPRO_PROPOSTA.QUAN1, CADPRO_FINAL.PERCF, CADPRO_PROPOSTA.PERC, CADPRO_FINAL.VATOF, "
        "CADPROLIC.VATOMED1, "
        "(SELECT SUM(F.VATOF) FROM CADPRO_FINAL F "
        "  WHERE F.NUMLIC = CADPRO_PROPOSTA.NUMLIC AND F.ULT_SESSAO = CADPRO_PROPOSTA.SESSAO "
        "  AND F.CODIF = CADPRO_PROPOSTA.CODIF AND F.ITEMP = CADPRO_PROPOSTA.ITEMP) AS VATOF_PROPOSTA, "
        "(SELECT SUM(O.VATO1) FROM CADPRO O "
        "  WHERE O.NUMLIC = CADPRO_FINAL.NUMLIC AND O.ULT_SESSAO = CADPRO_FINAL.ULT_SESSAO "
        "  AND O.CODIF = CADPRO_FINAL.CODIF AND O.ITEMP = CADPRO_FINAL.ITEMP) AS VATO1 "
        "FROM CADPRO_FINAL "
        "LEFT JOIN CADPRO_PROPOSTA ON CADPRO_PROPOSTA.NUMLIC = CADPRO_FINAL.NUMLIC "
        "AND CADPRO_PROPOSTA.SESSAO = CADPRO_FINAL.ULT_SESSAO AND CADPRO_PROPOSTA.CODIF = CADPRO_FINAL.CODIF "
        "AND CADPRO_PROPOSTA.ITEMP = CADPRO_FINAL.ITEMP "
        "LEFT JOIN CADPROLIC ON CADPROLIC.NUMLIC = CADPRO_FINAL.NUMLIC "
        "AND CADPROLIC.ITEM = CADPRO_PROPOSTA.ITEM "
        "INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO_FINAL.NUMLIC "
        "LEFT JOIN DESFOR ON DESFOR.CODIF = CADPRO_FINAL.CODIF "
        "LEFT JOIN CADEST ON CADEST.CADPRO = CADPROLIC.CADPRO "
        "LEFT JOIN PROLICS ON PROLICS.NUMLIC = CADPRO_FINAL.NUMLIC "
        "AND PROLICS.SESSAO = CADPRO_FINAL.ULT_SESSAO AND PROLICS.CODIF = CADPRO_FINAL.CODIF "
        "LEFT JOIN CADPRO_STATUS ON CADPRO_STATUS.NUMLIC = CADPRO_PROPOSTA.NUMLIC "
        "AND CADPRO_STATUS.SESSAO = CADPRO_PROPOSTA.SESSAO AND CADPRO_STATUS.ITEMP = CADPRO_PROPOSTA.ITEMP "
        "WHERE CADLIC.DTENVIO_TCE = ? ");
// Starts with AND because RESULTADOS already ends inside its WHERE clause. The bid statements
// append it, while SUBCONTRATACOES leaves it out and so also reads results of earlier sessions.
const QString ULTIMA_SESSAO_RESULTADO =
    QStringLiteral("AND CADPRO_FINAL.ULT_SESSAO = (SELECT MAX(CADLIC_SESSAO.SESSAO) FROM CADLIC_SESSAO "
                   "  WHERE CADLIC_SESSAO.NUMLIC = CADPRO_FINAL.NUMLIC) ");

// The columns every bid row computes alike: the procurement situation 1 and its homologation (code 5 for
// the outcomes 0 to 3, else 6), the winner flag, the proposal date, the participation type (1 for a
// service, the product's own kind or that of the first item of its lot), the micro-enterprise treatment
// and the value type (2 for percentage bids).
const QString COLUNAS_DO_LANCE = QStringLiteral(
    "'1' AS PLIC_SITUACAO, DTHOM AS PLIC_DATASITUACAOPLS, "
    "CASE WHEN COMP IN (0, 1, 2, 3) THEN '5' ELSE '6' END AS PLIC_SITUACAOPLS, "
    "CASE WHEN SUBEM = 1 THEN 'S' ELSE 'N' END AS %1_VENCEDOR, DTENV AS %1_DATAPROPOSTA, "
    "CASE WHEN TIPOPRO = 'S' OR TIPOPRO_LOTE = 'S' THEN '1' ELSE '2' END AS %1_TIPOPARTICIPACAO, "
    "CASE WHEN MICROEMPRESA = 0 THEN 'A' WHEN MICROEMPRESA = 1 THEN 'N' ELSE 'S' "
    "END AS %1_SANEAMMICROEMPRESA, "
    "CASE WHEN TLANCE = '%' THEN '2' ELSE '1' END AS %1_TIPOVALOR, ");
// Holds each source column that COLUNAS_DO_LANCE reads outside a sum: DTHOM, COMP, SUBEM, DTENV,
// TIPOPRO, TIPOPRO_LOTE, MICROEMPRESA and TLANCE. A new expression there that reads another column
// needs that column here too, or the database rejects the grouped statement.
const QString AGRUPAMENTO_DO_LANCE = QStringLiteral(
    "NUMLIC, PROCLIC, EMPRESA, PLIC_NUMERO, ANOLICITACAO, ESPECIETCE, LICIT, PLIC_DATA, COMP, MICROEMPRESA, "
    "TLANCE, DTHOM, DTENV, PLICLOTE_NUMEROLOTE, TIPOPRO, TIPOPRO_LOTE, CODIF, CG_IDENTIFICACAO, SUBEM, "
    "STATUS_PARTICIPANTE");

// The bid per item: one row per procurement, lot, product, bidder, winner flag, bidder state and item
// number, for the procurements not judged globally; rows of a proposal item refused in the session are
// left out, and of a public call only the accepted rows of an exempt or unenforceable purchase count (every
// bidder of those is a winner). The quoted value is the item's estimated total, the original value the
// original proposal's total.
const QString LANCES_POR_ITEM =
    QStringLiteral("SELECT NUMLIC, PROCLIC, EMPRESA, PLIC_NUMERO, ANOLICITACAO, ESPECIETCE, LICIT, "
                   "PLIC_DATA, DISC1, IPLIC_NUMEROITEM, PLICLOTE_NUMEROLOTE, CODIF, CG_IDENTIFICACAO, ") +
    COLUNAS_DO_LANCE.arg(QStringLiteral("PCPLIC")) +
    QStringLiteral(
        "CASE WHEN CHAMADAPUB = 'S' AND MODLIC IN ('DIS1', 'INE9') THEN 'S' ELSE 'N' END AS CHAMADAPUBLICA, "
        "CASE WHEN COALESCE(STATUS_PARTICIPANTE, 'A') = 'A' AND COALESCE(HABILITADO, 'S') = 'S' THEN 'S' "
        "ELSE 'N' END AS PCPLIC_HABILITADO, "
        "SUM(COALESCE(QUAN1, 0)) AS PCPLIC_QUANTIDADECOTADA, SUM(PERCF) AS PCPLIC_PERCENTUAL, "
        "SUM(PERC) AS PCPLIC_PERCENTUALPROPOSTAORIG, SUM(VATOMED1) AS PCPLIC_VALORCOTADO, "
        "SUM(VATOF_PROPOSTA) AS PCPLIC_VALORCOTADO_CHAM_PUBL, SUM(VATO1) AS PCPLIC_VALORPROPOSTAORIGINAL "
        "FROM (") +
    RESULTADOS + ULTIMA_SESSAO_RESULTADO +
    QStringLiteral("AND TRIM(UPPER(CADLIC.DISCR7)) NOT LIKE '%GLOBAL%' "
                   "AND (CADPRO_STATUS.ACEITO IS NULL OR CADPRO_STATUS.ACEITO <> 'F') "
                   "AND (CADLIC.CHAMADAPUB IS NULL OR CADLIC.CHAMADAPUB <> 'S' "
                   "  OR (CADPRO_FINAL.STATUS = 'C' AND CADLIC.MODLIC IN ('DIS1', 'INE9')))) LANCES ");
// Adds the columns that only the item statement reads unsummed. As DISC1 is among them, a grouped
// number can come out more than once: if item 3 groups two products with different descriptions,
// the same bidder gets two rows numbered 3, each with its own sums. The ORDER BY names are aliases
// of the select list, so renaming one there means renaming it here.
const QString GRUPOS_POR_ITEM =
    QStringLiteral(" GROUP BY ") + AGRUPAMENTO_DO_LANCE +
    QStringLiteral(", CHAMADAPUB, MODLIC, DISC1, HABILITADO, IPLIC_NUMEROITEM "
                   "ORDER BY PROCLIC, NUMLIC, IPLIC_NUMEROITEM, CODIF, PLICLOTE_NUMEROLOTE, PCPLIC_VENCEDOR, "
                   "PCPLIC_HABILITADO, PCPLIC_TIPOPARTICIPACAO, DISC1");

// The bid per lot: one row per procurement, lot, bidder, winner flag, bidder state and product kind, for
// the procurements judged globally; the final values stand for both the quoted and the original ones.
const QString LANCES_POR_LOTE =
    QStringLiteral("SELECT NUMLIC, PROCLIC, EMPRESA, PLIC_NUMERO, ANOLICITACAO, ESPECIETCE, LICIT, "
                   "PLIC_DATA, PLICLOTE_NUMEROLOTE, CODIF, CG_IDENTIFICACAO, ") +
    COLUNAS_DO_LANCE.arg(QStringLiteral("PCPLICLOTE")) +
    QStringLiteral("CASE WHEN STATUS_PARTICIPANTE = 'A' THEN 'S' ELSE 'N' END AS PCPLICLOTE_HABILITADO, "
                   "SUM(COALESCE(PERCF, 0)) AS PCPLICLOTE_PERCENTUAL, "
                   "SUM(COALESCE(PERCF, 0)) AS PCPLICLOTE_PERCPROPOSTAORIG, "
                   "SUM(COALESCE(VATOF, 0)) AS PCPLICLOTE_VALORCOTADO, "
                   "SUM(COALESCE(VATOF, 0)) AS PCPLICLOTE_VALORPROPOSTAORIG "
                   "FROM (") +
    RESULTADOS + ULTIMA_SESSAO_RESULTADO +
    QStringLiteral("AND TRIM(UPPER(CADLIC.DISCR7)) LIKE '%GLOBAL%') LANCES ");
// HABILITADO is not grouped, since the lot statement takes the qualification from
// STATUS_PARTICIPANTE alone; a null state gives 'N' here, while the item statement counts it as
// 'A'. TIPOPRO is grouped, so a mixed lot splits: if its first item is not a service, the service
// rows form a group with participation type 1 and the others one with type 2.
const QString GRUPOS_POR_LOTE =
    QStringLiteral(" GROUP BY ") + AGRUPAMENTO_DO_LANCE +
    QStringLiteral(" ORDER BY PROCLIC, NUMLIC, PLICLOTE_NUMEROLOTE, CODIF, PCPLICLOTE_VENCEDOR, "
                   "PCPLICLOTE_HABILITADO, PCPLICLOTE_TIPOPARTICIPACAO");

// The won shares: one row per procurement, lot, supplier and item number of the winning final rows, of any
// session and criterion.
const QString SUBCONTRATACOES =
    QStringLiteral("SELECT NUMLIC, PROCLIC, EMPRESA, PLIC_NUMERO, ANOLICITACAO, ESPECIETCE, LICIT, "
                   "PLIC_DATA, PLICLOTE_NUMEROLOTE, CG_IDENTIFICACAO, IPLIC_NUMEROITEM, "
                   "CG_IDENTIFICACAO AS SPLI_IDENTIFSUBCONTRATADO, SUM(VATOF) AS SPLI_VALORSUBCONTRATACAO, "
                   "SUM(PERCF) AS SPLI_PERCENTUALSUBCONTRATACAO "
                   "FROM (") +
    RESULTADOS + QStringLiteral("AND CADPRO_FINAL.SUBEM > 0) LANCES ");
const QString GRUPOS_SUBCONTRATACOES =
    QStringLiteral(" GROUP BY NUMLIC, PROCLIC, EMPRESA, PLIC_NUMERO, ANOLICITACAO, ESPECIETCE, LICIT, "
                   "PLIC_DATA, PLICLOTE_NUMEROLOTE, CG_IDENTIFICACAO, DISCR7, IPLIC_NUMEROITEM "
                   "ORDER BY PROCLIC, NUMLIC, PLICLOTE_NUMEROLOTE, CG_IDENTIFICACAO, IPLIC_NUMEROITEM");

// Value of the first placeholder of RESULTADOS, which compares it with 1: 1 numbers the row by
// ITEM_AG, and 0 by ITEMP.
QVariant agrupamento(bool agrupado)
{
    return agrupado ? 1 : 0;
}

// A bid statement (RESULTADOS in a derived table LANCES, then its grouping) for the rows of the run's entity.
FragmentoSQL doLance(const ContextoGeracao &c, const QString &lances, const QString &grupos, bool agrupado)
{
    // The parameters follow the order of the placeholders in the text: the grouping flag stands in
    // the select list, before the sending date in the WHERE clause. The entity filter goes outside
    // the derived table, where no condition exists yet, so it is told to open with WHERE; the
    // grouping has to come after it.
    return FragmentoSQL{lances, {agrupamento(agrupado), CodigosLicitacao::dataEnvio(c)}} +
           c.daEntidade(QStringLiteral("LANCES.EMPRESA"), QStringLiteral("WHERE")) + grupos;
}

// Gives an empty number a value for an integer field: "" becomes "0" and "12" stays "12".
QString ouZero(const QString &valor)
{
    return valor.isEmpty() ? QStringLiteral("0") : valor;
}

// The bidder's identification as the register of persons keys it.
QString identificacaoDaLinha(const TabelaMemoria &g)
{
    return MascaraCnpjCpfCei(g.texto(QStringLiteral("CG_IDENTIFICACAO")));
}

// Looks the identification up in the CG_Identificacao key of the given parent file. An empty
// identification is skipped, as there is no key to search for.
void verificarCadastro(MotorGeracao &m, const QString &identificacao, const QString &pai)
{
    if (!identificacao.isEmpty())
        m.ValidaChaveEstrangeira(pai, QStringLiteral("CG_Identificacao"), identificacao);
}

// What every bid row starts with: the lot of the row, the bidder, the procurement key and date, and the
// homologation (date and code).
struct LinhaLance {
    // Result of the lot lookup. Its LOTE_NumeroLote goes both into the parent key and into the
    // record, so the two cannot differ.
    CodigosLicitacao::LoteLicitacao lote;
    QString identificacao;
    ChaveLicitacao chave;
    // Already formatted as a date of ten characters. The same text is used for the parent key and
    // for the record.
    QString PLIC_Data;
    // Taken from DTHOM and formatted like PLIC_Data; it is written to the record but takes no part
    // in the parent key.
    QString dataHomologacao;
    // The code '5' or '6' that the SQL derives from COMP; a COMP of 2 gives 5, and a COMP of 4 or
    // null gives 6.
    QString situacaoHomologacao;
};

// Reads the current row of the engine's general data set, so it has to be called from the row
// function, before verificarLance and acrescentarLance use its result. It writes no field itself.
// The columns it asks for are in the select lists of both bid statements under the same names,
// which lets the item and lot files share it.
LinhaLance lerLance(MotorGeracao &m, CodigosLicitacao::BuscaLoteLicitacao &lotes)
{
    const TabelaMemoria &g = m.CdsGeral();
    LinhaLance l;
    l.lote = lotes.buscar(g.valor(QStringLiteral("NUMLIC")), g.texto(QStringLiteral("PROCLIC")),
                          g.texto(QStringLiteral("PLICLOTE_NUMEROLOTE")), loteInvalido(1));
    l.identificacao = identificacaoDaLinha(g);
    l.dataHomologacao = m.Ret(D, g.texto(QStringLiteral("PLIC_DATASITUACAOPLS")), 10);
    l.situacaoHomologacao = g.texto(QStringLiteral("PLIC_SITUACAOPLS"));
    l.chave = CodigosLicitacao::chaveDaLinha(g);
    l.PLIC_Data = m.Ret(D, g.texto(QStringLiteral("PLIC_DATA")), 10);
    return l;
}

// The parent checks of a bid row: its item or lot in the parent file (situation 1), and the bidder among
// the load's participants, by identification alone.
void verificarLance(MotorGeracao &m, const LinhaLance &l, const QString &pai, const QString &campos,
                    const QStringList &demais)
{
    // Checked only when both the procurement number and MLIC_Codigo are filled. The values are
    // joined in the order of the names in campos, with demais at the end, so campos must name five
    // fields plus one for each extra value. Number 12, code 05, lot 2 and item 3 give
    // "12|05|date|1|2|3", where the 1 is the fixed situation.
    if (!l.chave.PLIC_Numero.isEmpty() && !l.chave.MLIC_Codigo.isEmpty())
        m.ValidaChaveEstrangeira(pai, campos,
                                 (QStringList{l.chave.PLIC_Numero, l.chave.MLIC_Codigo, l.PLIC_Data,
                                              QStringLiteral("1"), l.lote.LOTE_NumeroLote} +
                                  demais)
                                     .join(QLatin1Char('|')));
    // Runs even when the procurement key above is incomplete, because it needs nothing but the
    // identification.
    verificarCadastro(m, l.identificacao, QStringLiteral("PARTICIPANTE_PROC_LICIT"));
}

// The first fields of a bid record.
void acrescentarLance(LinhaArquivo &linha, const LinhaLance &l)
{
    // Opens the record that the setters below, and those of the calling generator, then fill. It
    // must therefore come before them.
    linha.acrescentar();
    // The widths 16 and 20 used here are those declared for the same fields in both bid layouts; a
    // change to one has to be made in the other.
    linha.texto(QStringLiteral("PLIC_Numero"), l.chave.PLIC_Numero, 16);
    linha.definir(QStringLiteral("MLIC_Codigo"), l.chave.MLIC_Codigo);
    linha.definir(QStringLiteral("PLIC_Data"), l.PLIC_Data);
    // The same situation 1 that verificarLance puts into the parent key.
    linha.definir(QStringLiteral("PLIC_Situacao"), 1);
    linha.inteiro(QStringLiteral("PLICLOTE_NumeroLote"), l.lote.LOTE_NumeroLote);
    linha.texto(QStringLiteral("CG_Identificacao"), l.identificacao, 20);
    linha.definir(QStringLiteral("PLIC_DataSituacaoPLS"), l.dataHomologacao);
    linha.inteiro(QStringLiteral("PLIC_SituacaoPLS"), l.situacaoHomologacao);
}

// Formats a numeric column of the current row with the engine's V rule at the width of its target
// field: 6 for percentages, 13 for quantities and 17 for amounts. The result is text, because the
// layouts declare these fields as text.
QString valor(MotorGeracao &m, const char *coluna, int tamanho)
{
    return m.Ret(V, m.CdsGeral().texto(QString::fromLatin1(coluna)), tamanho);
}

} // namespace

// Writes one record per distinct bidder of the last session. DISTINCT works on the registration,
// since CODIF is not selected: two supplier codes with the same INSMF in one procurement give a
// single record, which matches the key that bids and certificates search for.
void PARTICIPANTE_PROC_LICIT(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PARTICIPANTE_PROC_LICIT.XML"), QStringLiteral("Participante_Proc_Licit")},
        [&] {
            // The pieces must keep this order: joins, WHERE with its one date parameter, the
            // entity filter as a further condition, and ORDER BY last.
            return FragmentoSQL{QStringLiteral("SELECT DISTINCT CADLIC.EMPRESA, CADLIC.NUMPRO, "
                                               "CADLIC.NUMLIC,") +
                                    CodigosLicitacao::colunasLicitacao(QStringLiteral("CADLIC")) +
                                    QStringLiteral(", DESFOR.INSMF AS CG_IDENTIFICACAO, '2' AS PTPLIC_TIPO") +
                                    PARTICIPANTES_DA_ULTIMA_SESSAO + ULTIMA_SESSAO_PARTICIPANTE,
                                {CodigosLicitacao::dataEnvio(c)}} +
                   c.daEntidade(QStringLiteral("CADLIC.EMPRESA")) +
                   QStringLiteral(" ORDER BY CADLIC.NUMPRO, CADLIC.NUMLIC, CG_IDENTIFICACAO");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            const QString identificacao = identificacaoDaLinha(g);
            const ChaveLicitacao k = CodigosLicitacao::chaveDaLinha(g);
            // The bidder must be in the general register and the procurement in its own file.
            // Neither call's result is looked at here, so the record below does not depend on the
            // outcome.
            verificarCadastro(m, identificacao, QStringLiteral("CADASTRO_GERAL"));
            CodigosLicitacao::verificarPai(m, QStringLiteral("PROCESSO_LICITATORIO"), k);

            l.acrescentar();
            l.texto(QStringLiteral("PLIC_Numero"), k.PLIC_Numero, 16);
            l.definir(QStringLiteral("MLIC_Codigo"), k.MLIC_Codigo);
            l.texto(QStringLiteral("CG_Identificacao"), identificacao, 20);
            // Fixed to the same constant that the query selects as PTPLIC_TIPO; the column itself
            // is not read, so changing the SQL alone would not change the file.
            l.definir(QStringLiteral("PTPLIC_Tipo"), QStringLiteral("2"));
            // The layout has this field but the query supplies nothing for it, so it is set to
            // empty explicitly.
            l.definir(QStringLiteral("PPLIC_NumDAMCustoCopiaEdital"), QString());
        });
}

// The certificate tables are inner joined on procurement, session and bidder, so a bidder who
// presented no certificate in the last session gives no record and no warning. A certificate with
// a missing number or type gives both a warning and a record.
void PARTICIPANTE_PROC_LICIT_CERTID(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PARTICIPANTE_PROC_LICIT_CERTID.XML"),
         QStringLiteral("Participante_Proc_Licit_Certid")},
        [&] {
            // One row per procurement, bidder and distinct certificate presented in the last session.
            return FragmentoSQL{
                       QStringLiteral("SELECT DISTINCT CADLIC.EMPRESA, CADLIC.NUMPRO, CADLIC.NUMLIC,") +
                           CodigosLicitacao::colunasLicitacao(QStringLiteral("CADLIC")) +
                           QStringLiteral(", DESFOR.INSMF AS CG_IDENTIFICACAO, M.DOCNUMCRC AS CERTP_NUMERO, "
                                          "M.TIPOCERT_TCE AS "
                                          "TCERT_CODIGO, M.DATAEMICRC AS CERTP_DATAEMISSAO, M.DATAFIM AS "
                                          "CERTP_DATAVALIDADE") +
                           PARTICIPANTES_DA_ULTIMA_SESSAO +
                           QStringLiteral("INNER JOIN DESFORCRC_LIC N ON N.NUMLIC = PROLICS.NUMLIC "
                                          "AND N.SESSAO = PROLICS.SESSAO AND N.CODIF = PROLICS.CODIF "
                                          "INNER JOIN DESFORCRC M ON M.CODCRC = N.CODCRC ") +
                           ULTIMA_SESSAO_PARTICIPANTE,
                       {CodigosLicitacao::dataEnvio(c)}} +
                   c.daEntidade(QStringLiteral("CADLIC.EMPRESA")) +
                   QStringLiteral(" ORDER BY CADLIC.NUMPRO, CADLIC.NUMLIC, CG_IDENTIFICACAO, CERTP_NUMERO, "
                                  "TCERT_CODIGO, CERTP_DATAEMISSAO, CERTP_DATAVALIDADE");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            const QString identificacao = identificacaoDaLinha(g);
            const ChaveLicitacao k = CodigosLicitacao::chaveDaLinha(g);
            // Common tail of the messages; each call puts its own first words, "Número" or "Tipo
            // CRC", in front of it.
            const QString participante =
                QStringLiteral("da Certidão do Participante com CNPJ \"") + identificacao +
                QStringLiteral("\" da Licitação Nº.: ") + k.PLIC_Numero +
                QStringLiteral(" não Informado e é obrigatório conforme Layout do APLIC.");
            // Not const, as it is replaced by its STRZERO form at 25 places, the width of
            // CERTP_Numero. Only a number that is present goes through that step, so a missing one
            // stays empty in the file and matches its warning.
            QString numero = l.coluna(QStringLiteral("CERTP_NUMERO"));
            if (numero.isEmpty())
                registrar(m, NUMERO_CERTIDAO, QStringLiteral("Numero ") + participante,
                          QStringLiteral("Número ") + participante);
            else
                numero = STRZERO(numero, 25);
            // The code is used as stored, without the padding given to the number.
            const QString tipo = l.coluna(QStringLiteral("TCERT_CODIGO"));
            if (tipo.isEmpty())
                registrar(m, TIPO_CERTIDAO, QStringLiteral("Tipo CRC ") + participante);
            // The key has three parts and is searched only when all of them are filled. The values
            // stand in the order of the field names, and unlike the bid key it carries neither
            // date nor situation, since the participant layout has none.
            if (!k.PLIC_Numero.isEmpty() && !k.MLIC_Codigo.isEmpty() && !identificacao.isEmpty())
                m.ValidaChaveEstrangeira(QStringLiteral("PARTICIPANTE_PROC_LICIT"),
                                         QStringLiteral("PLIC_Numero;MLIC_Codigo;CG_Identificacao"),
                                         k.PLIC_Numero + QLatin1Char('|') + k.MLIC_Codigo + QLatin1Char('|') +
                                             identificacao);

            // Reached for each row, including those that raised a warning above.
            l.acrescentar();
            l.texto(QStringLiteral("PLIC_Numero"), k.PLIC_Numero, 16);
            l.definir(QStringLiteral("MLIC_Codigo"), k.MLIC_Codigo);
            l.texto(QStringLiteral("CG_Identificacao"), identificacao, 20);
            l.texto(QStringLiteral("CERTP_Numero"), numero, 25);
            l.texto(QStringLiteral("TCERT_Codigo"), tipo, 2);
            l.data(QStringLiteral("CERTP_DataEmissao"), l.coluna(QStringLiteral("CERTP_DATAEMISSAO")));
            l.data(QStringLiteral("CERTP_DataValidade"), l.coluna(QStringLiteral("CERTP_DATAVALIDADE")));
            // Left empty for each record, as no column of the query feeds it.
            l.definir(QStringLiteral("CERTP_NomeArqPDF"), QString());
        });
}

// Writes the bids of procurements not judged globally. The LIKE '%GLOBAL%' test on DISCR7 here is
// the opposite of the one in the lot statement, so no procurement has bids in both files; one
// whose DISCR7 is null satisfies neither test and has bids in neither.
void PARTICIPACAO_PROC_LICIT_ITEM(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Read once, before generation, so that all rows of the file are numbered by the same rule.
    // The subcontracting generator asks the same question, which keeps the item numbers of the two
    // files comparable.
    const bool agrupado = CodigosLicitacao::FazAgrupamentoItens(m);
    // Created outside the row function and captured by reference, so one lookup object serves the
    // whole file and must live until gerarArquivo returns.
    CodigosLicitacao::BuscaLoteLicitacao lotes(m);
    m.gerarArquivo(
        {QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM.XML"), QStringLiteral("Participacao_Proc_Licit_Item")},
        [&] { return doLance(c, LANCES_POR_ITEM, GRUPOS_POR_ITEM, agrupado); },
        [&](LinhaArquivo &linha) {
            const LinhaLance l = lerLance(m, lotes);
            // The final flags, amounts and percentages are decided by lanceItem, not here. Its ten
            // inputs are all text and are matched by position, so swapping two of them would still
            // compile. The total for public calls travels beside the ordinary quoted amount, with
            // CHAMADAPUBLICA as the first input.
            const LancesLicitacao::ResultadoLance lance = LancesLicitacao::lanceItem(
                {linha.coluna(QStringLiteral("CHAMADAPUBLICA")),
                 linha.coluna(QStringLiteral("PCPLIC_VENCEDOR")),
                 linha.coluna(QStringLiteral("PCPLIC_HABILITADO")),
                 linha.coluna(QStringLiteral("PCPLIC_TIPOVALOR")), valor(m, "PCPLIC_PERCENTUAL", 6),
                 valor(m, "PCPLIC_PERCENTUALPROPOSTAORIG", 6), valor(m, "PCPLIC_VALORCOTADO", 17),
                 valor(m, "PCPLIC_VALORPROPOSTAORIGINAL", 17), valor(m, "PCPLIC_QUANTIDADECOTADA", 13),
                 valor(m, "PCPLIC_VALORCOTADO_CHAM_PUBL", 17)});
            // The same text is used as the last part of the parent key and as the record's item
            // number.
            const QString item = linha.coluna(QStringLiteral("IPLIC_NUMEROITEM"));
            // Six names for six values: the five that verificarLance builds and the item number
            // passed as the extra one. The bid is therefore checked against the item and not only
            // against its lot.
            verificarLance(
                m, l, QStringLiteral("ITEM_PROC_LICIT"),
                QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao;PLICLOTE_NumeroLote;"
                               "IPLIC_NumeroItem"),
                {item});

            acrescentarLance(linha, l);
            // The zero comes first so that the field holds a value before the column is applied,
            // whose number can be null when the left joins find no procurement item. In the
            // reverse order the zero would overwrite the real number.
            linha.definir(QStringLiteral("IPLIC_NumeroItem"), 0);
            linha.inteiro(QStringLiteral("IPLIC_NumeroItem"), item);
            // The winner flag is the one returned by lanceItem, not the column PCPLIC_VENCEDOR,
            // which was only an input. The same holds for the qualification, quantity, amounts and
            // percentages below.
            linha.definir(QStringLiteral("PCPLIC_Vencedor"), lance.vencedor);
            linha.data(QStringLiteral("PCPLIC_DataProposta"),
                       linha.coluna(QStringLiteral("PCPLIC_DATAPROPOSTA")));
            linha.definir(QStringLiteral("PCPLIC_QuantidadeCotada"), lance.quantidade);
            linha.definir(QStringLiteral("PCPLIC_ValorCotado"), lance.valorCotado);
            // The layout allows one character, so only the first is kept. The value type and the
            // micro-enterprise treatment below are cut in the same way.
            linha.definir(QStringLiteral("PCPLIC_TipoParticipacao"),
                          linha.coluna(QStringLiteral("PCPLIC_TIPOPARTICIPACAO")).left(1));
            linha.definir(QStringLiteral("PCPLIC_Habilitado"), lance.habilitado);
            linha.definir(QStringLiteral("PCPLIC_TipoValor"),
                          linha.coluna(QStringLiteral("PCPLIC_TIPOVALOR")).left(1));
            linha.definir(QStringLiteral("PCPLIC_Percentual"), lance.percentual);
            linha.definir(QStringLiteral("PCPLIC_ValorPropostaOriginal"), lance.valorOriginal);
            linha.definir(QStringLiteral("PCPLIC_PercentualPropostaOrig"), lance.percentualOriginal);
            linha.definir(QStringLiteral("PCPLIC_SaneamMicroempresa"),
                          linha.coluna(QStringLiteral("PCPLIC_SANEAMMICROEMPRESA")).left(1));
            linha.definir(QStringLiteral("PCPLIC_PrefereMicroempresa"), lance.prefereMicroempresa);
        },
        [&](LinhaArquivo &linha) {
            // The file lists its records by procurement, lot, item and bidder.
            linha.registros().ordenar(
                {QStringLiteral("PLIC_Numero"), QStringLiteral("MLIC_Codigo"), QStringLiteral("PLIC_Data"),
                 QStringLiteral("PLIC_Situacao"), QStringLiteral("PLICLOTE_NumeroLote"),
                 QStringLiteral("IPLIC_NumeroItem"), QStringLiteral("CG_Identificacao")});
        });
}

// Writes the bids of procurements judged by a global criterion, one level above the item file:
// quantities and item numbers do not appear. VATOF and PERCF are summed twice under different
// names, so the quoted and the original inputs of lanceLote start out equal.
void PARTICIPACAO_PROC_LICIT_LOTE(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    CodigosLicitacao::BuscaLoteLicitacao lotes(m);
    // Turns a decimal comma into a point, so "12,50" becomes "12.50"; text that already has a
    // point is unchanged. Both percentages handed to lanceLote go through it.
    const auto percentual = [&m](const char *coluna) {
        return valor(m, coluna, 6).replace(QLatin1Char(','), QLatin1Char('.'));
    };
    // The grouping flag is passed as false because the lot statement never uses IPLIC_NUMEROITEM,
    // but the placeholder inside RESULTADOS still needs a value.
    m.gerarArquivo(
        {QStringLiteral("PARTICIPACAO_PROC_LICIT_LOTE.XML"), QStringLiteral("PARTICIPACAO_PROC_LICIT_LOTE")},
        [&] { return doLance(c, LANCES_POR_LOTE, GRUPOS_POR_LOTE, false); },
        [&](LinhaArquivo &linha) {
            const LinhaLance l = lerLance(m, lotes);
            // The column as read, kept for the zero test in the call below. Testing it rather than
            // the text made by valor keeps formatting out of the decision: a sum of 0.004 is not
            // zero. Text that cannot be read as a number counts as zero.
            const QString cotado = linha.coluna(QStringLiteral("PCPLICLOTE_VALORCOTADO"));
            const LancesLicitacao::ResultadoLance lance = LancesLicitacao::lanceLote(
                {linha.coluna(QStringLiteral("PCPLICLOTE_VENCEDOR")),
                 linha.coluna(QStringLiteral("PCPLICLOTE_HABILITADO")),
                 linha.coluna(QStringLiteral("PCPLICLOTE_TIPOVALOR")), percentual("PCPLICLOTE_PERCENTUAL"),
                 percentual("PCPLICLOTE_PERCPROPOSTAORIG"), valor(m, "PCPLICLOTE_VALORCOTADO", 17),
                 valor(m, "PCPLICLOTE_VALORPROPOSTAORIG", 17),
                 Decimal::lerTexto(cotado).value_or(Decimal()) == Decimal()});
            // No extra value is passed, so the key ends with the lot number and is searched in the
            // lot file.
            verificarLance(
                m, l, QStringLiteral("PROC_LICIT_LOTE"),
                QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao;PLICLOTE_NumeroLote"), {});

            acrescentarLance(linha, l);
            linha.definir(QStringLiteral("PCPLICLOTE_Vencedor"), lance.vencedor);
            linha.data(QStringLiteral("PCPLICLOTE_DataProposta"),
                       linha.coluna(QStringLiteral("PCPLICLOTE_DATAPROPOSTA")));
            linha.definir(QStringLiteral("PCPLICLOTE_TipoValor"),
                          linha.coluna(QStringLiteral("PCPLICLOTE_TIPOVALOR")).left(1));
            linha.definir(QStringLiteral("PCPLICLOTE_Percentual"), lance.percentual);
            linha.definir(QStringLiteral("PCPLICLOTE_ValorCotado"), lance.valorCotado);
            linha.definir(QStringLiteral("PCPLICLOTE_TipoParticipacao"),
                          linha.coluna(QStringLiteral("PCPLICLOTE_TIPOPARTICIPACAO")).left(1));
            linha.definir(QStringLiteral("PCPLICLOTE_Habilitado"), lance.habilitado);
            linha.definir(QStringLiteral("PCPLICLOTE_SaneamMicroEmpresa"),
                          linha.coluna(QStringLiteral("PCPLICLOTE_SANEAMMICROEMPRESA")).left(1));
            linha.definir(QStringLiteral("PCPLICLOTE_PrefereMicroEmpresa"), lance.prefereMicroempresa);
            linha.definir(QStringLiteral("PCPLICLOTE_ValorPropostaOrig"), lance.valorOriginal);
            linha.definir(QStringLiteral("PCPLICLOTE_PercPropostaOrig"), lance.percentualOriginal);
        });
}

// Writes the share each winning supplier took, from final rows with SUBEM above 0. This is wider
// than the winner flag of the bid files, which needs SUBEM equal to 1: a row with SUBEM 2 is 'N'
// there and still counts here.
void SUBCONTRATACAO_PROC_LICIT(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const bool agrupado = CodigosLicitacao::FazAgrupamentoItens(m);
    CodigosLicitacao::BuscaLoteLicitacao lotes(m);
    // Smallest amount a written share may have. It is built from text, so it is exactly one cent,
    // and it is made once for the whole file.
    const Decimal minimo = Decimal::deTexto(QStringLiteral("0.01"));
    m.gerarArquivo(
        {QStringLiteral("SUBCONTRATACAO_PROC_LICIT.XML"), QStringLiteral("SUBCONTRATACAO_PROC_LICIT")},
        [&] { return doLance(c, SUBCONTRATACOES, GRUPOS_SUBCONTRATACOES, agrupado); },
        [&](LinhaArquivo &linha) {
            const TabelaMemoria &g = linha.consulta();
            // The lot is looked up with the same three columns as in lerLance. That function is
            // not used here, because this statement selects no homologation columns.
            const CodigosLicitacao::LoteLicitacao lote = lotes.buscar(
                linha.valorColuna(QStringLiteral("NUMLIC")), linha.coluna(QStringLiteral("PROCLIC")),
                linha.coluna(QStringLiteral("PLICLOTE_NUMEROLOTE")), loteInvalido(2));
            const QString identificacao = identificacaoDaLinha(g);
            // The bid files fix the situation at 1, whereas here it is searched for each row,
            // under the criterion Qualquer.
            const QString situacao = CodigosLicitacao::AchaSituacaoPublic(
                m, linha.valorColuna(QStringLiteral("NUMLIC")), linha.coluna(QStringLiteral("PLIC_NUMERO")),
                CodigosLicitacao::CriterioSituacao::Qualquer, situacaoAusente(1));
            const ChaveLicitacao k = CodigosLicitacao::chaveDaLinha(g);
            // Done before the amount is examined, so a supplier whose share turns out to be zero
            // and is left out is still checked against the register.
            verificarCadastro(m, identificacao, QStringLiteral("CADASTRO_GERAL"));

            // A share whose sum is zero is no share; any other below a cent (none included) is written as
            // one.
            const QString soma = linha.coluna(QStringLiteral("SPLI_VALORSUBCONTRATACAO"));
            // Empty when the text holds no readable number. Keeping that apart from a real zero
            // matters: "0" ends the row without a record, while a missing sum goes on and becomes
            // 0.01.
            const std::optional<Decimal> valorSoma = Decimal::lerTexto(soma);
            // Leaves before acrescentar, so no record is opened for this row.
            if (valorSoma && *valorSoma == Decimal())
                return;
            Decimal valorParte = valorSoma.value_or(Decimal());
            // A sum of 0.004 becomes 0.01, as does a negative one, while 150.00 is kept.
            if (valorParte < minimo)
                valorParte = minimo;

            linha.acrescentar();
            linha.texto(QStringLiteral("PLIC_Numero"), k.PLIC_Numero, 16);
            linha.definir(QStringLiteral("MLIC_Codigo"), k.MLIC_Codigo);
            linha.data(QStringLiteral("PLIC_Data"), linha.coluna(QStringLiteral("PLIC_DATA")));
            // A default set before the looked-up situation, which can be missing; the order must
            // stay, or the zero would replace the value found.
            linha.definir(QStringLiteral("PLIC_Situacao"), 0);
            linha.inteiro(QStringLiteral("PLIC_Situacao"), situacao);
            linha.inteiro(QStringLiteral("PLICLOTE_NumeroLote"), lote.LOTE_NumeroLote);
            linha.texto(QStringLiteral("CG_Identificacao"), identificacao, 20);
            // An item number can be null, for instance an ITEM_AG that was never filled, and is
            // then written as 0.
            linha.inteiro(QStringLiteral("IPLIC_NumeroItem"),
                          ouZero(linha.coluna(QStringLiteral("IPLIC_NUMEROITEM"))));
            // Comes from the same INSMF column as CG_Identificacao above, but as stored, without
            // passing through MascaraCnpjCpfCei.
            linha.texto(QStringLiteral("SPLI_IdentifSubcontratado"),
                        linha.coluna(QStringLiteral("SPLI_IDENTIFSUBCONTRATADO")), 20);
            linha.definir(QStringLiteral("SPLI_ValorSubcontratacao"), m.Ret(V, valorParte.paraTexto(4), 17));
            // With lot number 0 the percentage is fixed at 0.00, whatever PERCF adds up to; for
            // another lot, such as 2, the summed percentage is formatted to six characters.
            linha.definir(QStringLiteral("SPLI_PercentualSubcontratacao"),
                          lote.LOTE_NumeroLote == QLatin1String("0")
                              ? QStringLiteral("0.00")
                              : m.Ret(V, linha.coluna(QStringLiteral("SPLI_PERCENTUALSUBCONTRATACAO")), 6));
        });
}

// Has to run before any of these generators is asked for, since each one names its layout by the
// text given to definirCampos here. Those names must match the second name passed to gerarArquivo,
// and the field names must match those used by the setters.
void registrarGeradoresParticipacaoLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Lets the tables below be written with plain literals; the names are ASCII, so reading them
    // as Latin-1 loses nothing.
    const auto texto = [](const char *nome, int largura) {
        return campoTexto(QString::fromLatin1(nome), largura);
    };
    const auto inteiro = [](const char *nome) { return campoInteiro(QString::fromLatin1(nome)); };
    // The three key fields here are the ones the certificate generator searches for, and
    // CG_Identificacao alone is what each bid row searches for. Renaming one breaks those checks.
    dados.definirCampos(QStringLiteral("Participante_Proc_Licit"),
                        {texto("PLIC_Numero", 16), texto("MLIC_Codigo", 2), texto("CG_Identificacao", 20),
                         texto("PTPLIC_Tipo", 1), texto("PPLIC_NumDAMCustoCopiaEdital", 16)});
    // Repeats the participant key and adds the certificate. The 25 of CERTP_Numero is also the
    // length given to STRZERO.
    dados.definirCampos(QStringLiteral("Participante_Proc_Licit_Certid"),
                        {texto("PLIC_Numero", 16), texto("MLIC_Codigo", 2), texto("CG_Identificacao", 20),
                         texto("CERTP_Numero", 25), texto("TCERT_Codigo", 2), texto("CERTP_DataEmissao", 10),
                         texto("CERTP_DataValidade", 10), texto("CERTP_NomeArqPDF", 22)});
    // Dates, amounts and percentages are declared as text because the generator stores them
    // already formatted. The widths 13, 17 and 6 are those it passes to valor, so the two have to
    // be changed together.
    dados.definirCampos(QStringLiteral("Participacao_Proc_Licit_Item"),
                        {texto("PLIC_Numero", 16),
                         texto("MLIC_Codigo", 2),
                         texto("PLIC_Data", 10),
                         inteiro("PLIC_Situacao"),
                         inteiro("PLICLOTE_NumeroLote"),
                         inteiro("IPLIC_NumeroItem"),
                         texto("CG_Identificacao", 20),
                         texto("PCPLIC_Vencedor", 1),
                         texto("PLIC_DataSituacaoPLS", 10),
                         inteiro("PLIC_SituacaoPLS"),
                         texto("PCPLIC_DataProposta", 10),
                         texto("PCPLIC_QuantidadeCotada", 13),
                         texto("PCPLIC_ValorCotado", 17),
                         texto("PCPLIC_TipoParticipacao", 1),
                         texto("PCPLIC_Habilitado", 1),
                         texto("PCPLIC_TipoValor", 1),
                         texto("PCPLIC_Percentual", 6),
                         texto("PCPLIC_ValorPropostaOriginal", 17),
                         texto("PCPLIC_PercentualPropostaOrig", 6),
                         texto("PCPLIC_SaneamMicroempresa", 1),
                         texto("PCPLIC_PrefereMicroempresa", 1)});
    // The bidder stands before the lot number here and after the item number in the item layout.
    // The shared acrescentarLance can still fill both, because it sets fields by name and not by
    // position.
    dados.definirCampos(
        QStringLiteral("PARTICIPACAO_PROC_LICIT_LOTE"),
        {texto("PLIC_Numero", 16), texto("MLIC_Codigo", 2), texto("PLIC_Data", 10), inteiro("PLIC_Situacao"),
         texto("CG_Identificacao", 20), inteiro("PLICLOTE_NumeroLote"), texto("PCPLICLOTE_Vencedor", 1),
         texto("PLIC_DataSituacaoPLS", 10), inteiro("PLIC_SituacaoPLS"), texto("PCPLICLOTE_DataProposta", 10),
         texto("PCPLICLOTE_TipoValor", 1), texto("PCPLICLOTE_Percentual", 6),
         texto("PCPLICLOTE_ValorCotado", 17), texto("PCPLICLOTE_TipoParticipacao", 1),
         texto("PCPLICLOTE_Habilitado", 1), texto("PCPLICLOTE_SaneamMicroEmpresa", 1),
         texto("PCPLICLOTE_PrefereMicroEmpresa", 1), texto("PCPLICLOTE_ValorPropostaOrig", 17),
         texto("PCPLICLOTE_PercPropostaOrig", 6)});
    // The situation, lot and item are integers, which is why the generator gives the situation and
    // item a zero when they are missing.
    dados.definirCampos(QStringLiteral("SUBCONTRATACAO_PROC_LICIT"),
                        {texto("PLIC_Numero", 16), texto("MLIC_Codigo", 2), texto("PLIC_Data", 10),
                         inteiro("PLIC_Situacao"), inteiro("PLICLOTE_NumeroLote"),
                         texto("CG_Identificacao", 20), inteiro("IPLIC_NumeroItem"),
                         texto("SPLI_IdentifSubcontratado", 20), texto("SPLI_ValorSubcontratacao", 17),
                         texto("SPLI_PercentualSubcontratacao", 6)});
    // Each generator is bound to its file name without the extension. These are also the names by
    // which the parent checks refer to a file, such as PARTICIPANTE_PROC_LICIT in verificarLance.
    registro.registrarGerador(QStringLiteral("PARTICIPANTE_PROC_LICIT"), PARTICIPANTE_PROC_LICIT);
    registro.registrarGerador(QStringLiteral("PARTICIPANTE_PROC_LICIT_CERTID"),
                              PARTICIPANTE_PROC_LICIT_CERTID);
    registro.registrarGerador(QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM"), PARTICIPACAO_PROC_LICIT_ITEM);
    registro.registrarGerador(QStringLiteral("PARTICIPACAO_PROC_LICIT_LOTE"), PARTICIPACAO_PROC_LICIT_LOTE);
    registro.registrarGerador(QStringLiteral("SUBCONTRATACAO_PROC_LICIT"), SUBCONTRATACAO_PROC_LICIT);
}
