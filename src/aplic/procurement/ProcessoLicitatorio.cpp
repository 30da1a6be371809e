/*
 * Generates five XML files on procurements: the process itself, its allocations, its situation,
 * its opening or rectification, and its demanding organs. Each generator hands the engine from the
 * context a file and layout name, a function that builds the query, and a function that turns each
 * query row into a record. Every query is bound to the load's sending date through DTENVIO_TCE and
 * narrowed to the entity. The rows share one key, number plus modality, derived by chaveDaLinha,
 * and three of the generators check that key against PROCESSO_LICITATORIO before adding their
 * record. The registration function at the end must declare the layouts under the same names the
 * generators pass.
 */
#include "ProcessoLicitatorio.h"

#include "CodigosAplic.h"
#include "CodigosLicitacao.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

using CodigosDespesa::registrar;
using CodigosLicitacao::ChaveLicitacao;
using CodigosLicitacao::Mensagem;
using CodigosLicitacao::naLista;

using namespace TiposRet;

namespace
{

// The checks of the five files; the descriptions without a procurement number are logged once per file
// (the log drops repeated entries), as the where-to-fix names the procurement.
const Mensagem DOTACAO_INCOMPLETA{1, u"Dotação", u""};
const Mensagem JULGAMENTO_VAZIO{1, u"Data do Julgamento", u""};
const Mensagem SITUACAO_INVALIDA{1, u"Tipo de Situação", u""};
const Mensagem LIMITE_VAZIO{2, u"Data de Limite", u""};
// Never registered in this code directly: the opening generator passes it to the publication
// lookup along with the search criterion.
const Mensagem SITUACAO_AUSENTE{3, u"Situação da Licitação",
                                u"Complete informação em Lcto Manual > Documentos > "
                                u"Parametrização"};
// Goes to the lot lookup of the opening generator, which receives it on each row beside the
// procurement and its process number.
const Mensagem LOTE_INVALIDO{
    4, u"Lote da Licitação",
    u"Informar somente Números no Lote nos itens em Compras > 04-Licitações > 04.03-Itens "
    u"do Lote > Coluna Lote (Caso não tenha lote cadastrado, será necessário cadastrar um "
    u"antes)"};

// The allocations of the load's procurements: each item's ficha through the budget of the item.
const QString ORIGEM_DOTACAO =
    QStringLiteral(" FROM CADPROLIC_DETALHE I "
                   "INNER JOIN CADEST E ON E.CADPRO = I.CADPRO "
                   "INNER JOIN CADLIC A ON A.NUMLIC = I.NUMLIC "
                   "LEFT JOIN CADORC O ON O.NUMORC = I.NUMORC AND O.EMPRESA = A.EMPRESA "
                   "LEFT JOIN ICADORC_FIC F ON F.ID_CADORC = O.ID_CADORC AND F.ITEM = I.ITEMORC "
                   "LEFT JOIN DESDIS ON DESDIS.FICHA = F.FICHA "
                   "WHERE A.DTENVIO_TCE = ? ");

// A date column of the current row as DD/MM/YYYY, empty when it is null (never "00/00/0000").
QString dataOuVazia(const TabelaMemoria &g, const QString &campo)
{
    // The judgement check relies on this plain text: it tests for an empty string, which is only
    // possible before the date goes through the engine's own date formatting.
    return g.texto(campo);
}

// The situation code as the integer the layouts write; 0 when empty, an error of the row when it is no
// number.
qlonglong situacaoInteira(MotorGeracao &m, const QString &situacao)
{
    // The fallback of 0 lets the caller go on and write its record even when no number could be
    // read from the code.
    return m
        .inteiroOuErro(situacao, QStringLiteral("PLIC_Situacao"),
                       QStringLiteral("Complete informação em Lcto Manual > Documentos > Parametrização"))
        .value_or(0);
}

} // namespace

// Writes the parent records that the allocation, situation and opening files are checked against
// by number and modality. The left join to DESFOR keeps procurements that have no organ to join,
// so their identification column simply comes back null. Rows arrive by NUMLIC, which decides
// which one survives when two share a key.
void PROCESSO_LICITATORIO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PROCESSO_LICITATORIO.XML"), QStringLiteral("Processo_Licitatorio")},
        [&] {
            return FragmentoSQL{
                       QStringLiteral("SELECT A.EMPRESA, A.NUMLIC,") +
                           CodigosLicitacao::colunasLicitacao(QStringLiteral("A")) +
                           QStringLiteral(
                               ", F.INSMF AS CG_IDENTIFICACAO, A.ESPECIETCE_ORGAO_CARONA AS PLIC_MODALIDADE, "
                               "A.CONTROLE_ATA_ORGAO_CARONA AS PLIC_NUMATA, "
                               "A.PROCLIC_ORGAO_CARONA AS PLIC_NUMLICITACAO, "
                               "A.ESPECIETCE_NRO_ORGAO_CARONA AS PLIC_NUMPMIMPI "
                               "FROM CADLIC A "
                               "LEFT JOIN DESFOR F ON F.CODIF = A.CODIF_ORGAO_CARONA "
                               "WHERE A.DTENVIO_TCE = ?"),
                       {CodigosLicitacao::dataEnvio(c)}} +
                   c.daEntidade(QStringLiteral("A.EMPRESA")) + QStringLiteral(" ORDER BY A.NUMLIC");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            // These are the records already produced for this file, not the query rows, so the
            // search below sees what earlier rows added. For example, if NUMLIC 10 and NUMLIC 12
            // both give number 5 under modality 05, row 10 is written and row 12 finds it and
            // leaves.
            TabelaMemoria &t = l.registros();
            const ChaveLicitacao k = CodigosLicitacao::chaveDaLinha(g);
            // One record per key and modality: a second procurement of the same number and modality adds
            // nothing, while the same number under another modality is another process.
            if (t.localizar(QStringList{QStringLiteral("PLIC_Numero"), QStringLiteral("MLIC_Codigo")},
                            QVariantList{m.Ret(S, k.PLIC_Numero, 16), k.MLIC_Codigo}) >= 0)
                return;
            // The record is opened only after the duplicate test; opening it earlier would leave
            // an empty record behind whenever the row is dropped.
            l.acrescentar();
            l.definir(QStringLiteral("MLIC_Codigo"), k.MLIC_Codigo);
            // The duplicate search above formats the number with this same width of 16. If the
            // width changes here, it has to change there and in the layout too, or a long number
            // would no longer match its stored form.
            l.texto(QStringLiteral("PLIC_Numero"), k.PLIC_Numero, 16);
            l.texto(QStringLiteral("CG_Identificacao"),
                    MascaraCnpjCpfCei(l.coluna(QStringLiteral("CG_IDENTIFICACAO"))), 20);
            // The organ whose price registration the procurement joins, by the joining modalities.
            if (naLista(k.MLIC_Codigo, QStringLiteral("17,23,25"))) {
                // The query aliases carry the same names as the record fields, yet coluna reads
                // the query row while definir writes the record. The modality is zero-filled to
                // two digits, so 5 becomes 05, the form in which modality codes are compared
                // throughout this code.
                l.definir(QStringLiteral("PLIC_MODALIDADE"),
                          STRZERO(l.coluna(QStringLiteral("PLIC_MODALIDADE")), 2));
                l.definir(QStringLiteral("PLIC_NUMATA"),
                          StrZeroB(l.coluna(QStringLiteral("PLIC_NUMATA")), 16));
                l.definir(QStringLiteral("PLIC_NUMLICITACAO"),
                          StrZeroB(l.coluna(QStringLiteral("PLIC_NUMLICITACAO")), 16));
            }
            // 31 is not among the joining modalities above, so a record gets either their three
            // fields or this one, and for other modalities all four stay unset.
            if (k.MLIC_Codigo == QLatin1String("31"))
                l.definir(QStringLiteral("PLIC_NUMPMIMPI"),
                          StrZeroB(l.coluna(QStringLiteral("PLIC_NUMPMIMPI")), 16));
        });
}

// Produces the allocation codes of each procurement. DISTINCT folds items that share the same
// allocation into one row, so ten items on one ficha give one record. The outer joins keep an item
// with no budget or ficha, which is how a missing allocation can be reported rather than vanish
// from the result.
void PROCESSO_LICITATORIO_DOTACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PROCESSO_LICITATORIO_DOTACAO.XML"), QStringLiteral("Processo_Licitatorio_Dotacao")},
        [&] {
            // DOT_CODIGORESUMIDO is null without a ficha and whenever a part of the allocation is missing.
            return FragmentoSQL{
                       QStringLiteral("SELECT DISTINCT A.EMPRESA,") +
                           CodigosLicitacao::colunasLicitacao(QStringLiteral("A")) +
                           QStringLiteral(
                               ", DESDIS.ORGAO, DESDIS.UNIDADE, DESDIS.FUNCAO, DESDIS.SUBFUNCAO, "
                               "DESDIS.PROGRAMA, DESDIS.PROJATIV, DESDIS.CATEGORIA, DESDIS.GRUPO, "
                               "DESDIS.MODALIDADE, DESDIS.ELEMENTO, F.DESDOBRO, DESDIS.FONINDUSO, "
                               "DESDIS.FONGRUPO, DESDIS.FONCODIGO, "
                               "CAST(LPAD(COALESCE(DESDIS.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS FONRO, "
                               "CASE WHEN F.FICHA IS NULL THEN NULL "
                               "ELSE DESDIS.ORGAO || '.' || DESDIS.UNIDADE || '.' || DESDIS.FUNCAO || '.' || "
                               "DESDIS.SUBFUNCAO || '.' || DESDIS.PROGRAMA || '.' || DESDIS.PROJATIV || '.' "
                               "|| DESDIS.CATEGORIA || '.' || DESDIS.GRUPO || '.' || DESDIS.MODALIDADE || "
                               "'.' || DESDIS.ELEMENTO || '.' || F.DESDOBRO || '.' || DESDIS.FONINDUSO || "
                               "'.' || DESDIS.FONGRUPO || '.' || DESDIS.FONCODIGO || '.' || DESDIS.FONRO "
                               "END AS DOT_CODIGORESUMIDO") +
                           ORIGEM_DOTACAO,
                       {CodigosLicitacao::dataEnvio(c)}} +
                   c.daEntidade(QStringLiteral("A.EMPRESA"));
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            // The key is derived first because both the modality filter and the parent check
            // depend on it.
            const ChaveLicitacao k = CodigosLicitacao::chaveDaLinha(g);
            // Auctions, accreditations and the like have no allocation in the court's file.
            if (naLista(k.MLIC_Codigo, QStringLiteral("07,14,20,21")))
                return;
            // Comes after the modality filter, so the procurements skipped above are not checked
            // against the parent file either.
            CodigosLicitacao::verificarPai(m, QStringLiteral("PROCESSO_LICITATORIO"), k);
            // SQL concatenation yields null as soon as one operand is null, so this single column
            // tests all fifteen parts at once. It uses the raw FONRO: a missing one empties this
            // column although the separate FONRO column shows 000000. The entry only reports the
            // gap; the row goes on and its code is still written from the parts available.
            if (l.coluna(QStringLiteral("DOT_CODIGORESUMIDO")).isEmpty())
                registrar(
                    m, DOTACAO_INCOMPLETA,
                    QStringLiteral("Dotação do processo licitatório precisa ser preenchido por completo."),
                    {},
                    QStringLiteral("Licitação: '") + k.PLIC_Numero + QStringLiteral("' - Modalidade: '") +
                        k.MLIC_Codigo +
                        QStringLiteral(
                            "'. Verifique a Ficha (Compras > Processo de Compra > Classif. Fichas) em "
                            "que o item da licitação esta vinculado e analise as dotações que é "
                            "composta por ") +
                        QStringLiteral(
                            "ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
                            "MODALIDADE, ELEMENTO, DESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO e FONRO"));

            // The code is rebuilt from its parts under the entity's options.
            const QString subelemento = c.opcoes().CkOrcamentoPorModalidadeDeAplicacao == S
                                            ? QStringLiteral("00")
                                            : l.coluna(QStringLiteral("DESDOBRO"));
            // The order of the parts is the order of the code and must stay as it is, since only
            // their position tells them apart: fifteen parts joined by fourteen dots. Unit and
            // project/activity pass through conversions that depend on the entity's options, the
            // subelement becomes 00 when the budget is kept by application modality, and FONRO
            // arrives padded by the query, so 12 is written as 000012.
            const QStringList partes{
                l.coluna(QStringLiteral("ORGAO")),
                CodigosAplic::codigoUnidade(l.coluna(QStringLiteral("UNIDADE")),
                                            c.opcoes().CkZeroADireitaNaUnidade),
                l.coluna(QStringLiteral("FUNCAO")),
                l.coluna(QStringLiteral("SUBFUNCAO")),
                l.coluna(QStringLiteral("PROGRAMA")),
                CodigosAplic::numeroProjetoAtividade(l.coluna(QStringLiteral("PROJATIV")),
                                                     c.opcoes().CkZeroADireitaNoProjetoAtividade),
                l.coluna(QStringLiteral("CATEGORIA")),
                l.coluna(QStringLiteral("GRUPO")),
                l.coluna(QStringLiteral("MODALIDADE")),
                l.coluna(QStringLiteral("ELEMENTO")),
                subelemento,
                l.coluna(QStringLiteral("FONINDUSO")),
                l.coluna(QStringLiteral("FONGRUPO")),
                l.coluna(QStringLiteral("FONCODIGO")),
                l.coluna(QStringLiteral("FONRO"))};

            l.acrescentar();
            l.texto(QStringLiteral("PLIC_Numero"), k.PLIC_Numero, 16);
            l.definir(QStringLiteral("MLIC_Codigo"), k.MLIC_Codigo);
            // The rebuilt code is written, not the DOT_CODIGORESUMIDO column of the query, which
            // serves only as the completeness test and ignores the entity's options.
            l.texto(QStringLiteral("DOT_CodigoResumido"), partes.join(QLatin1Char('.')), 51);
        });
}

// Writes the current situation of each procurement past its opening stage. The outer condition
// leaves out situations 1 and 2, the two that the opening and rectification file accepts. A
// procurement with no qualifying document has a null situation, and as NOT IN is not true for
// null, it gets no row here.
void PROCESSO_LICITATORIO_SITUACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PROCESSO_LICITATORIO_SITUACAO.XML"),
         QStringLiteral("Processo_Licitatorio_Situacao")},
        [&] {
            // The situation of the latest document whose model has one, and the publication date of the
            // latest such document that was published (its first publication link).
            const QString documentos =
                QStringLiteral(" FROM DOCUMENTOS_RTF B INNER JOIN MODELO_RTF M ON M.CODIGO = B.TIPO ");
            // Shared by both subqueries, so situation and date are sought among the same
            // documents; COALESCE makes a null situation of the model count as an empty one. They
            // may still come from different documents: if the newest gives 5 but is unpublished,
            // and an older one giving 4 was published, the row has situation 5 with the older
            // document's publication date.
            const QString situacao =
                QStringLiteral(" B.NUMLIC = L.NUMLIC AND COALESCE(M.SITUACAOTCE, '') <> '' ");
            // The document id breaks ties between documents of the same date, so the higher id
            // wins and both subqueries choose alike. The closing parenthesis ends the subquery
            // that each use of this text completes.
            const QString ordem = QStringLiteral(" ORDER BY B.DATADOC DESC, B.ID_DOC DESC) ");
            return FragmentoSQL{
                       QStringLiteral("SELECT A.EMPRESA,") +
                           CodigosLicitacao::colunasLicitacao(QStringLiteral("A")) +
                           QStringLiteral(", TABSIT.PLIC_SITUACAO, TABSIT.PLIC_DATASITUACAO, "
                                          "A.DTADJ AS PLIC_DATAADJUDICACAO, "
                                          "COALESCE(A.DTENC, A.DTREAL) AS PLIC_DATAJULGAMENTOPROPOSTA "
                                          "FROM (SELECT L.NUMLIC, (SELECT FIRST 1 M.SITUACAOTCE") +
                           documentos + QStringLiteral(" WHERE ") + situacao + ordem +
                           QStringLiteral("AS PLIC_SITUACAO, (SELECT FIRST 1 CAST(P.DTPUB AS DATE)") +
                           documentos +
                           QStringLiteral(
                               " INNER JOIN DOCUMENTOS_RTF_PUBLICLIC DP ON DP.ID_DOC = B.ID_DOC "
                               "AND DP.CODIGO = (SELECT MIN(X.CODIGO) FROM DOCUMENTOS_RTF_PUBLICLIC X "
                               "  WHERE X.ID_DOC = B.ID_DOC) "
                               "INNER JOIN PUBLICLIC P ON P.NUMLIC = B.NUMLIC AND P.CODPUBL = DP.CODPUBL "
                               "WHERE ") +
                           situacao + ordem +
                           QStringLiteral("AS PLIC_DATASITUACAO "
                                          "FROM CADLIC L "
                                          "WHERE L.DTENVIO_TCE = ?) TABSIT "
                                          "INNER JOIN CADLIC A ON A.NUMLIC = TABSIT.NUMLIC "
                                          "WHERE TABSIT.PLIC_SITUACAO NOT IN ('1','2')"),
                       {CodigosLicitacao::dataEnvio(c)}} +
                   c.daEntidade(QStringLiteral("A.EMPRESA")) + QStringLiteral(" ORDER BY A.NUMLIC");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            const ChaveLicitacao k = CodigosLicitacao::chaveDaLinha(g);
            // Kept as the query gives it: the adjudication test pads a copy to two digits, so 5
            // matches 05, while the conversion to an integer further down works on the original
            // text.
            const QString situacaoLinha = l.coluna(QStringLiteral("PLIC_SITUACAO"));

            // Only an adjudication (5) or its rectification (6) carries an adjudication date, and only the
            // listed modalities a judgement date: there an empty date is written "00/00/0000", as every
            // date of the files; elsewhere the field stays empty.
            const QString adjudicacao =
                naLista(STRZERO(situacaoLinha, 2), QStringLiteral("05,06"))
                    ? m.Ret(D, dataOuVazia(g, QStringLiteral("PLIC_DATAADJUDICACAO")), 10)
                    : QString();
            // Stays empty for modalities outside the list, which is how the file tells a date that
            // does not apply from one that is missing.
            QString julgamento;
            if (naLista(k.MLIC_Codigo, QStringLiteral("01,02,03,04,05,06,07,10,12,13,14"))) {
                // The query takes DTENC and falls back to DTREAL, so this is empty only when both
                // are null. The raw text is kept beside the formatted one because the formatted
                // value of an empty date is 00/00/0000, which would no longer test as empty.
                const QString data = dataOuVazia(g, QStringLiteral("PLIC_DATAJULGAMENTOPROPOSTA"));
                julgamento = m.Ret(D, data, 10);
                // Only logs the omission; the record is still added below with the zero date.
                if (data.isEmpty())
                    registrar(m, JULGAMENTO_VAZIO,
                              QStringLiteral("Data do Julgamento da Proposta não pode ser vazio"), {},
                              QStringLiteral(
                                  "Entre no Módulo Compras > Menu Licitações > Fases da Licitações e altere "
                                  "a licitação: ") +
                                  l.coluna(QStringLiteral("PLIC_NUMERO")));
            }
            // Procurements of every modality reach this check here, unlike in the allocation file,
            // where some are skipped first.
            CodigosLicitacao::verificarPai(m, QStringLiteral("PROCESSO_LICITATORIO"), k);

            l.acrescentar();
            l.texto(QStringLiteral("PLIC_Numero"), k.PLIC_Numero, 16);
            l.definir(QStringLiteral("MLIC_Codigo"), k.MLIC_Codigo);
            // Modality 17 gets the fixed code 12 whatever its documents say. The conversion is not
            // even called for it, so an unreadable situation raises no error on such a row.
            l.definir(QStringLiteral("PLIC_Situacao"),
                      k.MLIC_Codigo == QLatin1String("17") ? 12 : situacaoInteira(m, situacaoLinha));
            l.data(QStringLiteral("PLIC_DataSituacao"), l.coluna(QStringLiteral("PLIC_DATASITUACAO")));
            // Both dates were formatted above or left empty on purpose, so they are stored as they
            // stand instead of passing through the date writer used for the situation date.
            l.definir(QStringLiteral("PLIC_DataAdjudicacao"), adjudicacao);
            l.definir(QStringLiteral("PLIC_DataJulgamentoProposta"), julgamento);
        });
}

// Writes the opening or rectification notice. A procurement with several committees yields one
// row, and so one record, for each distinct ordinance; without a committee or legal opinion the
// outer joins still keep it, with those columns null. An entity missing from the procurement is
// replaced by the first one in CADCLI, and the entity filter repeats that same expression so that
// selection and filter agree.
void PROC_LICIT_ABERTURA_RETIFIC(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The grouping is asked before the file, so that its text stands in the banner of the query; it is
    // the load's, the same for every row.
    const bool agrupado = CodigosLicitacao::FazAgrupamentoItens(m);
    // Built once, outside the row function, and captured by reference, so all rows of the file use
    // the same lookup object; it has to outlive the generation call below.
    CodigosLicitacao::BuscaLoteLicitacao lotes(m);
    m.gerarArquivo(
        {QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC.XML"), QStringLiteral("Proc_Licit_Abertura_Retific")},
        [&] {
            // One row per procurement and committee; the legal opinion is the first (by CODPARECER) of the
            // procurement's latest session that is not marked "T".
            return FragmentoSQL{
                       QStringLiteral("SELECT DISTINCT COALESCE(A.EMPRESA, "
                                      "  (SELECT FIRST 1 K.EMPRESA FROM CADCLI K)) AS EMPRESA, "
                                      "A.NUMLIC, A.PROCLIC,") +
                           CodigosLicitacao::colunasLicitacao(QStringLiteral("A")) +
                           QStringLiteral(
                               ", A.DATAE AS PLIC_DATA, "
                               "CASE WHEN UPPER(A.DISCR7) = 'MELHOR TECNICA' THEN '2' "
                               "WHEN UPPER(A.DISCR7) = 'TECNICA E PRECO' THEN '3' ELSE '1' END AS PLIC_TIPO, "
                               "A.DTENV AS PLIC_DATALIMENTRPROPOSTA, A.REGISTROPRECO, "
                               "PL.PARECERRESP AS PLIC_NOMERESPJURIDICO, PL.PARECERRESPTPDOC AS TIPOOAB, "
                               "PL.PARECERRESPDOC AS PLIC_NUMOAB, A.DISCR AS PLIC_OBJETO, "
                               "A.MICROEMPRESA AS PLIC_PARAMICROEMPRESA, C.PORTARIA AS CMPLIC_NUMPORTARIA, "
                               "EXTRACT(YEAR FROM C.DATA) AS ANOPORTARIA, "
                               "COALESCE((SELECT FIRST 1 S.DTREAL FROM CADLIC_SESSAO S "
                               "    WHERE S.NUMLIC = A.NUMLIC ORDER BY S.SESSAO DESC), "
                               "  CAST(A.DATAE AS DATE)) AS PLIC_DATAABERTURASESSAOPUBLICA "
                               "FROM CADLIC A "
                               "LEFT JOIN LICITCOMISS B ON B.NUMLIC = A.NUMLIC "
                               "LEFT JOIN COMISSAO C ON C.CODCOMISS = B.CODCOMISS "
                               "LEFT JOIN PARECERLIC PL ON PL.NUMLIC = A.NUMLIC "
                               "AND PL.CODPARECER = (SELECT FIRST 1 X.CODPARECER FROM PARECERLIC X "
                               "  WHERE X.NUMLIC = A.NUMLIC "
                               "  AND X.SESSAO = (SELECT MAX(S2.SESSAO) FROM CADLIC_SESSAO S2 "
                               "    WHERE S2.NUMLIC = A.NUMLIC) "
                               "  AND COALESCE(X.PARECER, '') <> 'T' "
                               "  ORDER BY X.CODPARECER) "
                               "WHERE A.DTENVIO_TCE = ? AND A.COMP IN (0,1,2,3,4,5,6,7)"),
                       {CodigosLicitacao::dataEnvio(c)}} +
                   c.daEntidade(QStringLiteral("COALESCE(A.EMPRESA, "
                                               "  (SELECT FIRST 1 K.EMPRESA FROM CADCLI K))")) +
                   QStringLiteral(" ORDER BY A.NUMLIC, CMPLIC_NUMPORTARIA");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            // NUMLIC identifies the procurement in the database and drives the lookups below,
            // while the number and year read next are only the parts shown to people in the
            // messages.
            const QVariant numlic = l.valorColuna(QStringLiteral("NUMLIC"));
            const QString numero = l.coluna(QStringLiteral("PLIC_NUMERO"));
            const QString ano = l.coluna(QStringLiteral("ANOLICITACAO"));
            // Uses the grouping choice read before the file began, so every estimate in the file
            // is computed on the same basis.
            const Decimal estimado = CodigosLicitacao::valorEstimado(m, numlic, agrupado);
            // The situation comes from the publications rather than from the query, restricted by
            // the criterion to what this file is about; the result is tested again below because
            // another situation may still come back.
            const QString situacao = CodigosLicitacao::AchaSituacaoPublic(
                m, numlic, numero, CodigosLicitacao::CriterioSituacao::AberturaOuRetificacao,
                SITUACAO_AUSENTE);
            const CodigosLicitacao::LoteLicitacao lote =
                lotes.buscar(numlic, l.coluna(QStringLiteral("PROCLIC")), QStringLiteral("1"), LOTE_INVALIDO);

            // Reference used only in the log entries: number 15 of 2017 reads 00000000015/2017.
            const QString licitacao = STRZERO(numero, 11) + QLatin1Char('/') + ano;
            // Padding lets both 1 and 01 pass. A situation such as 5 is logged with its current
            // value, and the row carries on.
            if (!naLista(STRZERO(situacao, 2), QStringLiteral("01,02")))
                registrar(
                    m, SITUACAO_INVALIDA,
                    QStringLiteral("Tipo de Situação inválida para este XML. (Valido somente Situações: "
                                   "1-Abertura e 2-Retificação) Situação Atual: \"") +
                        situacao + QLatin1Char('"'),
                    {},
                    QStringLiteral(
                        "Entre no Módulo Compras > Menu Licitação > Abrir licitação > Botão Fases > "
                        "Publicações > Verifique as datas das publicações. Licitação: ") +
                        licitacao);
            // Only the digits are looked at, so a date made of nothing but separators counts as
            // empty just like a null one.
            if (OnlyDigit(l.coluna(QStringLiteral("PLIC_DATALIMENTRPROPOSTA"))).isEmpty())
                registrar(m, LIMITE_VAZIO, QStringLiteral("Data de Limite das Propostas não pode ser vazio"),
                          {},
                          QStringLiteral(
                              "Entre no Módulo Compras > Menu Licitação > Abrir licitação por Solicitação. "
                              "Licitação: ") +
                              licitacao);

            const ChaveLicitacao k = CodigosLicitacao::chaveDaLinha(g);
            // Derived once from ordinance and year, then used for both the foreign key check and
            // the record, so the value that was checked is the value that is written.
            const QString comissao = CodigosLicitacao::chaveComissao(
                l.coluna(QStringLiteral("CMPLIC_NUMPORTARIA")), l.coluna(QStringLiteral("ANOPORTARIA")));
            // Both checks, against the process and against the committee file, run before the
            // record is opened, using the keys derived just above.
            CodigosLicitacao::verificarPai(m, QStringLiteral("PROCESSO_LICITATORIO"), k);
            m.ValidaChaveEstrangeira(QStringLiteral("COMISSAO_PROC_LICIT"),
                                     QStringLiteral("CMPLIC_NumPortaria"), comissao);

            // Modalities 08 and 09 follow their own layout rules: type 0, no proposal limit or
            // price registration, and a reason taken from the object's text.
            const bool direta = k.MLIC_Codigo == QLatin1String("08") || k.MLIC_Codigo == QLatin1String("09");
            l.acrescentar();
            l.texto(QStringLiteral("PLIC_Numero"), k.PLIC_Numero, 16);
            l.definir(QStringLiteral("MLIC_Codigo"), k.MLIC_Codigo);
            l.data(QStringLiteral("PLIC_Data"), l.coluna(QStringLiteral("PLIC_DATA")));
            // The code is written as found, even when it was logged above as not valid for this
            // file.
            l.definir(QStringLiteral("PLIC_Situacao"), situacaoInteira(m, situacao));
            // For the rest, the query compares DISCR7 in upper case: MELHOR TECNICA gives 2,
            // TECNICA E PRECO gives 3, and any other text, or none, gives 1.
            l.definir(QStringLiteral("PLIC_Tipo"),
                      direta ? QStringLiteral("0") : l.coluna(QStringLiteral("PLIC_TIPO")));
            if (!direta) {
                // Stored through dataOuVazia so that a missing limit stays blank; the log entry
                // above has already reported it.
                l.definir(QStringLiteral("PLIC_DataLimEntrProposta"),
                          dataOuVazia(g, QStringLiteral("PLIC_DATALIMENTRPROPOSTA")));
                // The field holds a single character, so a longer flag such as SIM is reduced to
                // S.
                l.definir(QStringLiteral("PLIC_RegistroPreco"),
                          l.coluna(QStringLiteral("REGISTROPRECO")).left(1));
            }
            // The lawyer's name and number are written only when the opinion's document type is O,
            // ignoring case and surrounding blanks. With no opinion the type is empty and both
            // fields stay unset.
            if (AllTrim(Upper(l.coluna(QStringLiteral("TIPOOAB")))) == QLatin1String("O")) {
                l.texto(QStringLiteral("PLIC_NomeRespJuridico"),
                        l.coluna(QStringLiteral("PLIC_NOMERESPJURIDICO")), 50);
                // Letters and punctuation are dropped before padding: a registration typed as
                // 1234/O becomes 0000001234. The final cut keeps a longer digit string within the
                // ten characters of the field.
                l.definir(QStringLiteral("PLIC_NumOAB"),
                          STRZERO(OnlyDigit(l.coluna(QStringLiteral("PLIC_NUMOAB"))), 10).left(10));
            }
            l.definir(QStringLiteral("PLIC_ValorEstimado"), m.Ret(V, estimado.paraTextoCurto(), 17));
            // No copy cost is read from the database; every record carries this constant.
            l.definir(QStringLiteral("PLIC_ValorCustoCopia"), QStringLiteral("0.00"));
            l.texto(QStringLiteral("PLIC_Objeto"), l.coluna(QStringLiteral("PLIC_OBJETO")), 255);
            // The reason repeats the object in a narrower field, 120 characters against 255.
            if (direta)
                l.texto(QStringLiteral("PLIC_Motivo"), l.coluna(QStringLiteral("PLIC_OBJETO")), 120);
            l.texto(QStringLiteral("CMPLIC_NumPortaria"), comissao, 16);
            l.definir(QStringLiteral("PLIC_LoteItem"), lote.PLIC_LoteItem);
            // An empty or non-numeric flag converts to 0, so the integer field always receives a
            // number.
            l.definir(QStringLiteral("PLIC_ParaMicroEmpresa"),
                      l.coluna(QStringLiteral("PLIC_PARAMICROEMPRESA")).toLongLong());
            // The query takes the date of the highest-numbered session and falls back to the
            // procurement's own DATAE when there is no session or that session has no date.
            l.definir(QStringLiteral("PLIC_DataAberturaSessaoPublica"),
                      dataOuVazia(g, QStringLiteral("PLIC_DATAABERTURASESSAOPUBLICA")));
        });
}

// Lists the organs whose allocations a procurement uses. It shares its joins with the allocation
// file, but DISTINCT works here on the organ alone: three items of organ 02 and one of organ 05
// give two records. No modality is skipped and no parent check is made, and an item without a
// ficha still yields a row with an empty organ.
void PROC_LICIT_ORGAO_DEMANDANTE(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PROC_LICIT_ORGAO_DEMANDANTE.XML"), QStringLiteral("PROC_LICIT_ORGAO_DEMANDANTE")},
        [&] {
            return FragmentoSQL{QStringLiteral("SELECT DISTINCT A.EMPRESA,") +
                                    CodigosLicitacao::colunasLicitacao(QStringLiteral("A")) +
                                    QStringLiteral(", DESDIS.ORGAO AS ORG_CODIGO") + ORIGEM_DOTACAO,
                                {CodigosLicitacao::dataEnvio(c)}} +
                   c.daEntidade(QStringLiteral("A.EMPRESA"));
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            const ChaveLicitacao k = CodigosLicitacao::chaveDaLinha(g);
            l.acrescentar();
            l.texto(QStringLiteral("ORG_CODIGO"), l.coluna(QStringLiteral("ORG_CODIGO")), 2);
            l.definir(QStringLiteral("MLIC_Codigo"), k.MLIC_Codigo);
            l.texto(QStringLiteral("PLIC_Numero"), k.PLIC_Numero, 16);
        });
}

// Has to declare each layout under the name its generator passes to gerarArquivo as second value,
// with every field that generator sets. A field added to a row function needs its entry here as
// well.
void registrarGeradoresProcessoLicitatorio(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The text widths repeat those given when the rows are written, 16 for the number and 20 for
    // the identification, so both places must change together.
    dados.definirCampos(
        QStringLiteral("Processo_Licitatorio"),
        {campoTexto(QStringLiteral("MLIC_Codigo"), 2), campoTexto(QStringLiteral("PLIC_Numero"), 16),
         campoTexto(QStringLiteral("CG_Identificacao"), 20), campoTexto(QStringLiteral("PLIC_MODALIDADE"), 2),
         campoTexto(QStringLiteral("PLIC_NUMATA"), 16), campoTexto(QStringLiteral("PLIC_NUMLICITACAO"), 16),
         campoTexto(QStringLiteral("PLIC_NUMPMIMPI"), 16)});
    dados.definirCampos(QStringLiteral("Processo_Licitatorio_Dotacao"),
                        {campoTexto(QStringLiteral("PLIC_Numero"), 16),
                         campoTexto(QStringLiteral("MLIC_Codigo"), 2),
                         campoTexto(QStringLiteral("DOT_CodigoResumido"), 51)});
    // Dates are declared as text of ten characters, the length of DD/MM/YYYY, which also allows
    // them to be left empty; a date type could not hold the 00/00/0000 form.
    dados.definirCampos(
        QStringLiteral("Processo_Licitatorio_Situacao"),
        {campoTexto(QStringLiteral("PLIC_Numero"), 16), campoTexto(QStringLiteral("MLIC_Codigo"), 2),
         campoInteiro(QStringLiteral("PLIC_Situacao")), campoTexto(QStringLiteral("PLIC_DataSituacao"), 10),
         campoTexto(QStringLiteral("PLIC_DataAdjudicacao"), 10),
         campoTexto(QStringLiteral("PLIC_DataJulgamentoProposta"), 10)});
    // Amounts are text as well, because the generator stores them already formatted to 17
    // characters; only the situation and the small-company flag are integers.
    dados.definirCampos(
        QStringLiteral("Proc_Licit_Abertura_Retific"),
        {campoTexto(QStringLiteral("PLIC_Numero"), 16), campoTexto(QStringLiteral("MLIC_Codigo"), 2),
         campoTexto(QStringLiteral("PLIC_Data"), 10), campoInteiro(QStringLiteral("PLIC_Situacao")),
         campoTexto(QStringLiteral("PLIC_Tipo"), 1),
         campoTexto(QStringLiteral("PLIC_DataLimEntrProposta"), 10),
         campoTexto(QStringLiteral("PLIC_RegistroPreco"), 1),
         campoTexto(QStringLiteral("PLIC_NomeRespJuridico"), 50),
         campoTexto(QStringLiteral("PLIC_NumOAB"), 10), campoTexto(QStringLiteral("PLIC_ValorEstimado"), 17),
         campoTexto(QStringLiteral("PLIC_ValorCustoCopia"), 17),
         campoTexto(QStringLiteral("PLIC_Objeto"), 255), campoTexto(QStringLiteral("PLIC_Motivo"), 120),
         campoTexto(QStringLiteral("CMPLIC_NumPortaria"), 16), campoTexto(QStringLiteral("PLIC_LoteItem"), 1),
         campoInteiro(QStringLiteral("PLIC_ParaMicroEmpresa")),
         campoTexto(QStringLiteral("PLIC_DataAberturaSessaoPublica"), 10)});
    dados.definirCampos(QStringLiteral("PROC_LICIT_ORGAO_DEMANDANTE"),
                        {campoTexto(QStringLiteral("ORG_CODIGO"), 2),
                         campoTexto(QStringLiteral("MLIC_Codigo"), 2),
                         campoTexto(QStringLiteral("PLIC_Numero"), 16)});
    // The registered name is the file name without its extension, and this first one is also the
    // name the parent checks refer to, so renaming it means changing those calls too.
    registro.registrarGerador(QStringLiteral("PROCESSO_LICITATORIO"), PROCESSO_LICITATORIO);
    registro.registrarGerador(QStringLiteral("PROCESSO_LICITATORIO_DOTACAO"), PROCESSO_LICITATORIO_DOTACAO);
    registro.registrarGerador(QStringLiteral("PROCESSO_LICITATORIO_SITUACAO"), PROCESSO_LICITATORIO_SITUACAO);
    registro.registrarGerador(QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"), PROC_LICIT_ABERTURA_RETIFIC);
    registro.registrarGerador(QStringLiteral("PROC_LICIT_ORGAO_DEMANDANTE"), PROC_LICIT_ORGAO_DEMANDANTE);
}
