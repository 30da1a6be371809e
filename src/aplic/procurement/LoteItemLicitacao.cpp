/*
 * Generates four record files for the procurements whose DTENVIO_TCE is the load's sending date:
 * lots, cancelled lots, items and cancelled items. Each generator passes the engine a statement
 * and a row function; lerLinha turns the current row into key, date and lot, the document
 * situation is obtained, the parent key is checked, and only then is the record opened and filled.
 * Opening records are the parents of lots and items, which in turn are the parents of their
 * cancellations, so the key parts must be derived alike in each pair. A file and its cancellation
 * share their SQL source fragment, which helps keep their rows alike.
 */
#include "LoteItemLicitacao.h"

#include "CodigosLicitacao.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "NotificadorGeracao.h"
#include "RegistroGeradores.h"

using CodigosDespesa::registrar;
using CodigosLicitacao::ChaveLicitacao;
using CodigosLicitacao::loteInvalido;
using CodigosLicitacao::Mensagem;
using CodigosLicitacao::naLista;
using CodigosLicitacao::situacaoAusente;

using namespace TiposRet;

namespace
{

// The checks of the four files. The lot lookup and the document situation log under each file's own code.
const Mensagem SEM_LOTES{
    1,
    u"Licitações por Lote",
    u"Este XML não precisará ser gerado. Caso tenha Licitação por Lote, verifique no "
    u"Compras > Licitações > Itens por Lote. Verifique se o lote foi informado nos Itens.",
    nullptr,
    true,
    true};
// Codes are numbered per file. PROC_LICIT_LOTE uses 1 for no lots, 2 for a missing description, 3
// for the document situation and 4 for the lot. ITEM_PROC_LICIT uses 1 for the unit and 2 for the
// lot. Both cancellations use 1 for the situation and 2 for the lot.
const Mensagem DESCRICAO_LOTE{2,
                              u"Descrição do Lote",
                              u"Inclua o Lote nos itens em Compras > 04-Licitações > 04.03-Itens do Lote > "
                              u"Coluna Lote (Caso não tenha lote cadastrado, será necessário cadastrar um "
                              u"antes)",
                              nullptr,
                              false,
                              true};
const Mensagem UNIDADE_TCE{1,
                           u"Unidade de Medida do TCE",
                           u"Para colocar a Unidade certa entre no Módulo Conta > Cadastro Auxiliares > 12 - "
                           u"Produtos > Unidade de Medida de Produtos > Campo Unidade de Medida TCE e "
                           u"verifique!!!",
                           nullptr,
                           true,
                           true};

// The lots of the load's procurements judged by a global criterion, one row per lot and item of the lot:
// the entity is that of the procurement's cost centre, else the main entity.
const QString ORIGEM_LOTES = QStringLiteral(
    " FROM CADLIC A "
    "LEFT JOIN CADLOTELIC C ON C.NUMLIC = A.NUMLIC "
    "LEFT JOIN CENTROCUSTO D ON D.CODCCUSTO = A.CODCCUSTO "
    "LEFT JOIN CADLICITACAO E ON E.NUMLIC = A.NUMLIC "
    "LEFT JOIN CADPROLIC F ON F.NUMLIC = A.NUMLIC AND C.LOTELIC = F.LOTELIC "
    "WHERE A.DTENVIO_TCE = ? AND TRIM(UPPER(A.DISCR7)) LIKE '%GLOBAL%' AND C.LOTELIC IS NOT NULL ");
// Serves both as the selected entity and as the expression given to daEntidade, so a row is
// filtered by the same entity it reports. The cost centre comes from a left join: a procurement
// without one yields null there, and COALESCE falls back to the first entity of CADCLI.
const QString ENTIDADE_LOTES = QStringLiteral("COALESCE(D.EMPRESA, "
                                              "  (SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI))");
// Has to stay below ENTIDADE_LOTES: constants of one source file are initialised in the order
// written, and this one reads the other while being built.
const QString EMPRESA_LOTES = ENTIDADE_LOTES + QStringLiteral(" AS EMPRESA");

// The items of the load's procurements with their product and its unit.
const QString ORIGEM_ITENS = QStringLiteral(" FROM CADPROLIC "
                                            "INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPROLIC.NUMLIC "
                                            "INNER JOIN CADEST ON CADEST.CADPRO = CADPROLIC.CADPRO "
                                            "LEFT JOIN CADUNIMEDIDA ON CADUNIMEDIDA.SIGLA = CADEST.UNID1 "
                                            "WHERE CADLIC.DTENVIO_TCE = ? ");

// The reason of an ending without award, by the outcome code.
QString motivoCancelamento(const QString &coluna)
{
    // Trimmed: the CASE of texts of several lengths pads them all to the longest.
    return QStringLiteral("TRIM(CASE %1 WHEN 4 THEN 'ANULADA' WHEN 5 THEN 'DESERTA' WHEN 6 THEN 'FRACASSADA' "
                          "WHEN 7 THEN 'REVOGADA' ELSE '' END)")
        .arg(coluna);
}

// Both item files take the number from here, so a cancelled item is looked up under the same
// numbering its parent record was written with.
QString numeroItem(bool agrupado)
{
    return agrupado ? QStringLiteral("CADPROLIC.ITEM_AG") : QStringLiteral("CADPROLIC.ITEM");
}

// What every lot and item row starts with: the procurement key, its date, the lot of the row.
struct LinhaLicitacao {
    ChaveLicitacao chave;
    QString PLIC_Data;
    CodigosLicitacao::LoteLicitacao lote;
};

// Reads the engine's current row from CdsGeral, so it belongs inside a row function. It relies on
// the aliases NUMLIC, PROCLIC, PLICLOTE_NUMEROLOTE and PLIC_DATA and on the key columns from
// colunasLicitacao, which each of the four statements has to select. erroLote carries the message
// code that the lot lookup uses in the calling file.
LinhaLicitacao lerLinha(MotorGeracao &m, CodigosLicitacao::BuscaLoteLicitacao &lotes,
                        const Mensagem &erroLote)
{
    const TabelaMemoria &g = m.CdsGeral();
    LinhaLicitacao l;
    l.lote = lotes.buscar(g.valor(QStringLiteral("NUMLIC")), g.texto(QStringLiteral("PROCLIC")),
                          g.texto(QStringLiteral("PLICLOTE_NUMEROLOTE")), erroLote);
    l.chave = CodigosLicitacao::chaveDaLinha(g);
    l.PLIC_Data = m.Ret(D, g.texto(QStringLiteral("PLIC_DATA")), 10);
    return l;
}

// The procurement key the lot, lot-cancellation and item-cancellation records begin with: number, modality,
// date and the situation of the published document.
void acrescentarChave(LinhaArquivo &linha, const LinhaLicitacao &l, const QString &situacao)
{
    // Opens the record, so the callers make their checks beforehand and set the fields particular
    // to their file afterwards.
    linha.acrescentar();
    linha.texto(QStringLiteral("PLIC_Numero"), l.chave.PLIC_Numero, 16);
    linha.definir(QStringLiteral("MLIC_Codigo"), l.chave.MLIC_Codigo);
    linha.definir(QStringLiteral("PLIC_Data"), l.PLIC_Data);
    // The 0 goes in first and the situation over it; in the reverse order the 0 would wipe the
    // situation out.
    linha.definir(QStringLiteral("PLIC_Situacao"), 0);
    linha.inteiro(QStringLiteral("PLIC_Situacao"), situacao);
}

// The document situation of the row's procurement (any document whose model has a situation).
QString situacaoDocumento(MotorGeracao &m, const Mensagem &mensagem)
{
    // Used by three of the files; ITEM_PROC_LICIT takes the situation from a subquery in its own
    // statement instead.
    const TabelaMemoria &g = m.CdsGeral();
    return CodigosLicitacao::AchaSituacaoPublic(m, g.valor(QStringLiteral("NUMLIC")),
                                                g.texto(QStringLiteral("PLIC_NUMERO")),
                                                CodigosLicitacao::CriterioSituacao::Qualquer, mensagem);
}

// The parent check of a lot or item row, made only when the key and the situation are known.
void verificarPai(MotorGeracao &m, const QString &pai, const QString &campos, const LinhaLicitacao &l,
                  const QString &situacao, const QStringList &demais = {})
{
    // A key lacking one of these parts could not identify a parent, so no check is made. The date
    // and the extra values are not tested here: the cancellations turn an empty lot or item into 0
    // before calling.
    if (l.chave.PLIC_Numero.isEmpty() || l.chave.MLIC_Codigo.isEmpty() || situacao.isEmpty())
        return;
    // The values must follow the order of the names in campos. For modality 05, date 15/05/2017,
    // situation 1 and lot 3, the key is the procurement number followed by |05|15/05/2017|1|3.
    QStringList valores{l.chave.PLIC_Numero, l.chave.MLIC_Codigo, l.PLIC_Data, situacao};
    m.ValidaChaveEstrangeira(pai, campos, (valores + demais).join(QLatin1Char('|')));
}

// The first columns of a lot or item statement: the procurement, its number, year and modality.
QString colunasIniciais(const QString &alias, const QString &empresa)
{
    // The empresa expression must yield a column named EMPRESA, which is why EMPRESA_LOTES carries
    // an alias while CADLIC.EMPRESA needs none. The cancellations sort by column position, so a
    // column added or removed here shifts the numbers in their ORDER BY.
    return QStringLiteral("%1.NUMLIC, %1.PROCLIC, %2,").arg(alias, empresa) +
           CodigosLicitacao::colunasLicitacao(alias) + QStringLiteral(", %1.DATAE AS PLIC_DATA").arg(alias);
}

// The totals message of the form run, when the user asks for totals.
void mostrarTotal(MotorGeracao &m, const QString &arquivo, const Decimal &total)
{
    // Needs both the user's option and a policy that shows screens; otherwise the total is
    // gathered but not shown.
    if (m.ctx().opcoes().CheckDemonstraTotais && m.politica().mostraTela)
        m.notificador().mensagem(QStringLiteral("Soma Total dos Itens do XML \"") + arquivo +
                                 QStringLiteral("\": ") +
                                 Formatar(QStringLiteral("###.###.###.##0,000"), total));
}

Decimal valorDaLinha(const QString &texto)
{
    // Text that cannot be read as a number counts as zero, so one empty value does not spoil the
    // total.
    return Decimal::lerTexto(texto).value_or(Decimal());
}

} // namespace

// A procurement reaches this file only if DISCR7 contains GLOBAL, in upper or lower case, and it
// has at least one lot. The item join is a left join, so a lot without items still gets its
// record.
void PROC_LICIT_LOTE(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // lotes and total last for the whole run and are captured by reference: each row adds to
    // total, and the closing function shows it.
    CodigosLicitacao::BuscaLoteLicitacao lotes(m);
    Decimal total;
    // One row per lot: the number of its item rows (1 for a lot without items) and the sum of quantity
    // times unit price.
    const auto consulta = [&] {
        // The entity filter and the date parameter sit inside TABAUX, the only place where the
        // alias D used by the entity expression exists. An item lacking quantity or price counts
        // as 0 through COALESCE. A lot with 10 units at 2.50 and 4 units at 5.00 gives two inner
        // rows, hence an item count of 2 and a value of 25 + 20 = 45.
        return QStringLiteral("WITH TABAUX AS (SELECT ") +
               colunasIniciais(QStringLiteral("A"), EMPRESA_LOTES) +
               QStringLiteral(", C.LOTELIC AS PLICLOTE_NUMEROLOTE, C.DESCR AS PLICLOTE_DESCRICAOLOTE, "
                              "C.MICROEMPRESA AS PLICLOTE_LOTEMICROEMPRESA, 1 AS QUANTIDADE, "
                              "COALESCE(F.QUAN1 * F.VAMED1, 0) AS VALOR") +
               FragmentoSQL{ORIGEM_LOTES, {CodigosLicitacao::dataEnvio(c)}} + c.daEntidade(ENTIDADE_LOTES) +
               QStringLiteral(") "
                              "SELECT NUMLIC, PROCLIC, EMPRESA, PLIC_NUMERO, ANOLICITACAO, ESPECIETCE, "
                              "LICIT, PLIC_DATA, PLICLOTE_NUMEROLOTE, PLICLOTE_DESCRICAOLOTE, "
                              "PLICLOTE_LOTEMICROEMPRESA, SUM(QUANTIDADE) AS PLICLOTE_QUANTIDADEITEM, "
                              "SUM(VALOR) AS PLICLOTE_VALESTIMADO "
                              "FROM TABAUX "
                              "GROUP BY NUMLIC, PROCLIC, EMPRESA, PLIC_NUMERO, ANOLICITACAO, ESPECIETCE, "
                              "LICIT, PLIC_DATA, PLICLOTE_NUMEROLOTE, PLICLOTE_DESCRICAOLOTE, "
                              "PLICLOTE_LOTEMICROEMPRESA "
                              "ORDER BY NUMLIC, PLICLOTE_NUMEROLOTE");
    };
    // Lookup and checks come first, then the record. There is no early return, so a lot without a
    // description is logged and still written.
    const auto porLinha = [&](LinhaArquivo &linha) {
        const LinhaLicitacao l = lerLinha(m, lotes, loteInvalido(4));
        const QString situacao = situacaoDocumento(m, situacaoAusente(3));
        const QString descricao = linha.coluna(QStringLiteral("PLICLOTE_DESCRICAOLOTE"));
        if (descricao.isEmpty())
            registrar(m, DESCRICAO_LOTE,
                      QStringLiteral("Descrição do Lote da Licitação Nº.: ") +
                          linha.coluna(QStringLiteral("PROCLIC")) +
                          QStringLiteral(" não Informado e é necessário."));
        // The lot number plays no part in this key, because the parent is the procurement's
        // opening record and not a lot.
        verificarPai(m, QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"),
                     QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao"), l, situacao);

        acrescentarChave(linha, l, situacao);
        linha.inteiro(QStringLiteral("PLICLOTE_NumeroLote"), l.lote.LOTE_NumeroLote);
        linha.texto(QStringLiteral("PLICLOTE_DescricaoLote"), descricao, 255);
        linha.definir(QStringLiteral("PLICLOTE_QuantidadeItem"),
                      m.Ret(V, linha.coluna(QStringLiteral("PLICLOTE_QUANTIDADEITEM")), 13));
        linha.definir(QStringLiteral("PLICLOTE_ValEstimado"),
                      m.Ret(V, linha.coluna(QStringLiteral("PLICLOTE_VALESTIMADO")), 17));
        linha.definir(QStringLiteral("PLICLOTE_LoteMicroEmpresa"),
                      linha.coluna(QStringLiteral("PLICLOTE_LOTEMICROEMPRESA")).left(1));
        // Summed from the query's column rather than from the formatted field, so the formatting
        // for the record does not affect the total.
        total += valorDaLinha(linha.coluna(QStringLiteral("PLICLOTE_VALESTIMADO")));
    };
    const auto fim = [&](LinhaArquivo &linha) {
        // A load without lots says so (nothing else is logged for the file then).
        if (linha.consulta().quantidade() == 0)
            registrar(m, SEM_LOTES, QStringLiteral("ADVERTÊNCIA: Não há Licitações por Lote."),
                      QStringLiteral("Não há Licitações por Lote."));
        mostrarTotal(m, QStringLiteral("PROC_LICIT_LOTE"), total);
    };
    m.gerarArquivo({QStringLiteral("PROC_LICIT_LOTE.XML"), QStringLiteral("PROC_LICIT_LOTE")}, consulta,
                   porLinha, fim);
}

void CANCELAMENTO_PROC_LICIT_LOTE(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    CodigosLicitacao::BuscaLoteLicitacao lotes(m);
    // ORIGEM_LOTES gives one row per item, and DISTINCT folds them back into one per lot. A null
    // COMP fails NOT IN and is left out; COMP 5 gives DESERTA, while a value above 7 passes with
    // an empty reason. The AND relies on the blank that ends ORIGEM_LOTES. In ORDER BY, 1 is
    // NUMLIC and 9 is the lot, the column right after the common ones.
    const auto consulta = [&] {
        return QStringLiteral("SELECT DISTINCT ") + colunasIniciais(QStringLiteral("A"), EMPRESA_LOTES) +
               QStringLiteral(", C.LOTELIC AS PLICLOTE_NUMEROLOTE, ") +
               motivoCancelamento(QStringLiteral("A.COMP")) + QStringLiteral(" AS CLLIC_MOTIVO") +
               FragmentoSQL{ORIGEM_LOTES, {CodigosLicitacao::dataEnvio(c)}} +
               QStringLiteral("AND A.COMP NOT IN (0,1,2,3)") + c.daEntidade(ENTIDADE_LOTES) +
               QStringLiteral(" ORDER BY 1, 9");
    };
    m.gerarArquivo(
        {QStringLiteral("CANCELAMENTO_PROC_LICIT_LOTE.XML"), QStringLiteral("CANCELAMENTO_PROC_LICIT_LOTE")},
        consulta, [&](LinhaArquivo &linha) {
            const LinhaLicitacao l = lerLinha(m, lotes, loteInvalido(2));
            const QString situacao = situacaoDocumento(m, situacaoAusente(1));
            // The same text goes into the parent key and into the record, so an empty lot appears
            // as 0 in both.
            const QString lote =
                l.lote.LOTE_NumeroLote.isEmpty() ? QStringLiteral("0") : l.lote.LOTE_NumeroLote;
            verificarPai(
                m, QStringLiteral("PROC_LICIT_LOTE"),
                QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao;PLICLOTE_NumeroLote"), l,
                situacao, {lote});

            acrescentarChave(linha, l, situacao);
            linha.inteiro(QStringLiteral("PLICLOTE_NumeroLote"), lote);
            // Repeats the procurement's own date, which is the date the parent key uses as well.
            linha.definir(QStringLiteral("CLLIC_Data"), l.PLIC_Data);
            linha.texto(QStringLiteral("CLLIC_Motivo"), linha.coluna(QStringLiteral("CLLIC_MOTIVO")), 255);
        });
}

void ITEM_PROC_LICIT(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The setting picks two things that have to agree: the item number (ITEM_AG or ITEM) and the
    // source of the value (the sum of VATOMED1, or of quantity times price).
    const bool agrupado = CodigosLicitacao::FazAgrupamentoItens(m);
    CodigosLicitacao::BuscaLoteLicitacao lotes(m);
    Decimal total;
    const auto consulta = [&] {
        // The situation of the latest published opening or rectification document (by date, then by id), read
        // through its first publication link.
        const QString situacaoPublicada =
            QStringLiteral("(SELECT FIRST 1 C.SITUACAOTCE FROM DOCUMENTOS_RTF B "
                           "  INNER JOIN DOCUMENTOS_RTF_PUBLICLIC E ON E.ID_DOC = B.ID_DOC "
                           "  AND E.CODIGO = (SELECT MIN(X.CODIGO) FROM DOCUMENTOS_RTF_PUBLICLIC X "
                           "    WHERE X.ID_DOC = B.ID_DOC) "
                           "  INNER JOIN MODELO_RTF C ON C.CODIGO = B.TIPO "
                           "  INNER JOIN PUBLICLIC P ON P.NUMLIC = B.NUMLIC AND P.CODPUBL = E.CODPUBL "
                           "  WHERE B.NUMLIC = CADLIC.NUMLIC AND C.SITUACAOTCE IN ('1','2') "
                           "  ORDER BY B.DATADOC DESC, B.ID_DOC DESC)");
        // One row per procurement, item number and distinct lot, description, element codes, unit,
        // micro-enterprise flag and court codes. By single item the estimated value is the sum of quantity
        // times unit price of the item's rows.
        const QString valor = agrupado ? QStringLiteral("COALESCE(SUM(VATOMED1), 0)")
                                       : QStringLiteral("COALESCE(SUM(QUAN1 * VAMED1), 0)");
        // One list serves as both the outer select and the GROUP BY, since a grouped query may
        // select plain columns only if it groups by them. A column added here must also be
        // produced by the inner query, and it can split an item into more records.
        const QString agrupadas =
            QStringLiteral("NUMLIC, PROCLIC, EMPRESA, PLIC_NUMERO, ANOLICITACAO, ESPECIETCE, LICIT, "
                           "PLIC_DATA, PLIC_SITUACAO, "
                           "PLICLOTE_NUMEROLOTE, IPLIC_NUMEROITEM, IPLIC_DESCRICAOITEM, ELDE_CODIGO, "
                           "SELDE_CODIGO, DELDE_CODIGO, "
                           "IPLIC_UNIDADEMEDIDA, PLIC_ITEMMICROEMPRESA, TIPL_CODIGO, UNDFRN_CODIGO");
        // The inner query gives names to the computed columns, among them the situation subquery,
        // so that the outer one can group by them. By single item, two rows of 10 and 5 units at
        // 2.50 whose grouped columns agree become one record with quantity 15 and value 37.50.
        return QStringLiteral("SELECT ") + agrupadas + QStringLiteral(", SUM(QUAN1) AS IPLIC_QUANTIDADE, ") +
               valor + QStringLiteral(" AS IPLIC_VALORESTIMADO FROM (SELECT ") +
               colunasIniciais(QStringLiteral("CADLIC"), QStringLiteral("CADLIC.EMPRESA")) +
               QStringLiteral(", ") + situacaoPublicada +
               QStringLiteral(" AS PLIC_SITUACAO, CADPROLIC.LOTELIC AS PLICLOTE_NUMEROLOTE, ") +
               numeroItem(agrupado) +
               QStringLiteral(" AS IPLIC_NUMEROITEM, CADEST.DISC1 AS IPLIC_DESCRICAOITEM, "
                              "CADPROLIC.ELEMENTO AS ELDE_CODIGO, CADPROLIC.DESDOBRO AS SELDE_CODIGO, "
                              "COALESCE(CADPROLIC.SUBDESDOBRO, '00') AS DELDE_CODIGO, "
                              "CASE WHEN COALESCE(CADPROLIC.SUBDESDOBRO, '00') = '00' THEN '99' "
                              "ELSE CADUNIMEDIDA.TCEMT_COD END AS IPLIC_UNIDADEMEDIDA, "
                              "CADPROLIC.MICROEMPRESA AS PLIC_ITEMMICROEMPRESA, "
                              "CADEST.CADPROTCE AS TIPL_CODIGO, CADEST.UNIDTCEFORNEC AS UNDFRN_CODIGO, "
                              "CADPROLIC.QUAN1, CADPROLIC.VAMED1, CADPROLIC.VATOMED1") +
               FragmentoSQL{ORIGEM_ITENS, {CodigosLicitacao::dataEnvio(c)}} +
               c.daEntidade(QStringLiteral("CADLIC.EMPRESA")) +
               QStringLiteral(") ITENS "
                              "GROUP BY ") +
               agrupadas + QStringLiteral(" ORDER BY PROCLIC, NUMLIC, IPLIC_NUMEROITEM, PLICLOTE_NUMEROLOTE");
    };
    const auto porLinha = [&](LinhaArquivo &linha) {
        const LinhaLicitacao l = lerLinha(m, lotes, loteInvalido(2));
        // Empty when the procurement has no published document of situation 1 or 2; verificarPai
        // then makes no check.
        const QString situacao = linha.coluna(QStringLiteral("PLIC_SITUACAO"));
        QString descricao = linha.coluna(QStringLiteral("IPLIC_DESCRICAOITEM"));
        QString unidade = linha.coluna(QStringLiteral("IPLIC_UNIDADEMEDIDA"));
        // Comes up when SUBDESDOBRO is neither null nor 00 and the product's unit has no
        // TCEMT_COD; for 00 the statement already supplies 99.
        if (unidade.isEmpty()) {
            const QString texto = QStringLiteral("Unidade de Medida do TCE não informado para o item ") +
                                  descricao +
                                  QStringLiteral(" (Será colocado a Unidade 09-Unidade no campo)");
            registrar(m, UNIDADE_TCE, QStringLiteral("ADVERTÊNCIA: ") + texto, texto);
            unidade = QStringLiteral("09");
        } else {
            // A code of 9 becomes 09, and a longer one is cut to the two characters of the layout.
            unidade = STRZERO(unidade, 2).left(2);
        }
        // Cut only after the warning above, which quotes the full description.
        descricao = descricao.left(255);
        // By lot the lot carries the micro-enterprise flag.
        const QString micro =
            l.lote.LOTE_NumeroLote == QLatin1String("0")
                ? IifStr(linha.coluna(QStringLiteral("PLIC_ITEMMICROEMPRESA")).isEmpty(), QStringLiteral("N"),
                         linha.coluna(QStringLiteral("PLIC_ITEMMICROEMPRESA")).left(1))
                : QString();
        verificarPai(m, QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"),
                     QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao"), l, situacao);
        // An empty lot, lot 0 and one that is not a number all come out as 0 and skip this second
        // check, which compares the lot number alone, without the procurement key.
        if (CodigosLicitacao::numeroLote(l.lote.LOTE_NumeroLote).value_or(0) != 0)
            m.ValidaChaveEstrangeira(QStringLiteral("PROC_LICIT_LOTE"), QStringLiteral("PLICLOTE_NumeroLote"),
                                     l.lote.LOTE_NumeroLote);

        const QString &modalidade = l.chave.MLIC_Codigo;
        QString tipoProduto;
        QString unidadeFornecimento;
        // This modality list and the next share no code. Modality 05 gets the product type and
        // supply unit; 06 gets the element codes and keeps its unit and description; one in
        // neither list, such as 10, ends with all of them empty. A code put in both lists would
        // fill both groups.
        if (naLista(modalidade, QStringLiteral("01,03,05,08,09,12,13,15,17,23,25"))) {
            tipoProduto = linha.coluna(QStringLiteral("TIPL_CODIGO"));
            unidadeFornecimento = linha.coluna(QStringLiteral("UNDFRN_CODIGO"));
        }
        QString elemento, subelemento, desdobramento;
        if (naLista(modalidade, QStringLiteral("02,04,06,07,14,19,20,21,22,24,26,27,30,31,32"))) {
            elemento = linha.coluna(QStringLiteral("ELDE_CODIGO")).left(2);
            subelemento = linha.coluna(QStringLiteral("SELDE_CODIGO")).left(2);
            desdobramento = linha.coluna(QStringLiteral("DELDE_CODIGO")).left(2);
        } else {
            // Unit and description go with the element codes, so they are emptied for the other
            // modalities, whatever was worked out for them above.
            unidade.clear();
            descricao.clear();
        }

        linha.acrescentar();
        linha.definir(QStringLiteral("MLIC_Codigo"), modalidade);
        linha.definir(QStringLiteral("PLIC_Data"), l.PLIC_Data);
        linha.texto(QStringLiteral("PLIC_Numero"), l.chave.PLIC_Numero, 16);
        linha.definir(QStringLiteral("PLIC_Situacao"), 0);
        linha.inteiro(QStringLiteral("PLIC_Situacao"), situacao);
        linha.inteiro(QStringLiteral("PLICLOTE_NumeroLote"), l.lote.LOTE_NumeroLote);
        // As with the situation, the 0 has to be set before the item number so as not to overwrite
        // it.
        linha.definir(QStringLiteral("IPLIC_NumeroItem"), 0);
        linha.inteiro(QStringLiteral("IPLIC_NumeroItem"), linha.coluna(QStringLiteral("IPLIC_NUMEROITEM")));
        linha.definir(QStringLiteral("IPLIC_Quantidade"),
                      m.Ret(V, linha.coluna(QStringLiteral("IPLIC_QUANTIDADE")), 13));
        linha.definir(QStringLiteral("IPLIC_ValEstimado"),
                      m.Ret(V, linha.coluna(QStringLiteral("IPLIC_VALORESTIMADO")), 17));
        linha.definir(QStringLiteral("DELDE_Codigo"), desdobramento);
        linha.definir(QStringLiteral("ELDE_Codigo"), elemento);
        linha.definir(QStringLiteral("SELDE_Codigo"), subelemento);
        linha.definir(QStringLiteral("IPLIC_UnidadeMedida"), unidade);
        linha.texto(QStringLiteral("TIPL_CODIGO"), tipoProduto, 12);
        linha.texto(QStringLiteral("IPLIC_DescricaoItem"), descricao, 255);
        linha.definir(QStringLiteral("IPLIC_ItemMicroEmpresa"), micro);
        linha.inteiro(QStringLiteral("UNDFRN_CODIGO"), unidadeFornecimento.left(12));
        total += valorDaLinha(linha.coluna(QStringLiteral("IPLIC_VALORESTIMADO")));
    };
    m.gerarArquivo({QStringLiteral("ITEM_PROC_LICIT.XML"), QStringLiteral("Item_Proc_Licit")}, consulta,
                   porLinha,
                   [&](LinhaArquivo &) { mostrarTotal(m, QStringLiteral("ITEM_PROC_LICIT"), total); });
}

void CANCELAMENTO_ITEM_PROC_LICIT(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Must be the same choice as in ITEM_PROC_LICIT, because the item number is part of the parent
    // key checked below.
    const bool agrupado = CodigosLicitacao::FazAgrupamentoItens(m);
    CodigosLicitacao::BuscaLoteLicitacao lotes(m);
    // One row per procurement, item number, lot and reason.
    const auto consulta = [&] {
        // No product column is selected, so products that share an item number, lot and reason
        // fold into one row through DISTINCT. Positions 2, 1, 9 and 10 are PROCLIC, NUMLIC, item
        // and lot: here the item comes right after the common columns and the lot follows it.
        return QStringLiteral("SELECT DISTINCT ") +
               colunasIniciais(QStringLiteral("CADLIC"), QStringLiteral("CADLIC.EMPRESA")) +
               QStringLiteral(", ") + numeroItem(agrupado) +
               QStringLiteral(" AS IPLIC_NUMEROITEM, CADPROLIC.LOTELIC AS PLICLOTE_NUMEROLOTE, ") +
               motivoCancelamento(QStringLiteral("CADLIC.COMP")) + QStringLiteral(" AS CILIC_MOTIVO") +
               FragmentoSQL{ORIGEM_ITENS, {CodigosLicitacao::dataEnvio(c)}} +
               QStringLiteral("AND CADLIC.COMP NOT IN (0,1,2,3)") +
               c.daEntidade(QStringLiteral("CADLIC.EMPRESA")) + QStringLiteral(" ORDER BY 2, 1, 9, 10");
    };
    m.gerarArquivo(
        {QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT.XML"), QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT")},
        consulta, [&](LinhaArquivo &linha) {
            const LinhaLicitacao l = lerLinha(m, lotes, loteInvalido(2));
            const QString situacao = situacaoDocumento(m, situacaoAusente(1));
            const QString itemDaLinha = linha.coluna(QStringLiteral("IPLIC_NUMEROITEM"));
            // An empty item becomes 0, as does an empty lot, so the parent key keeps its six parts
            // and the record holds the same values.
            const QString item = itemDaLinha.isEmpty() ? QStringLiteral("0") : itemDaLinha;
            const QString lote =
                l.lote.LOTE_NumeroLote.isEmpty() ? QStringLiteral("0") : l.lote.LOTE_NumeroLote;
            // Item precedes lot both in the names and in the values; swapping only one pair would
            // compare items with lots.
            verificarPai(m, QStringLiteral("ITEM_PROC_LICIT"),
                         QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao;IPLIC_NumeroItem;"
                                        "PLICLOTE_NumeroLote"),
                         l, situacao, {item, lote});

            acrescentarChave(linha, l, situacao);
            linha.inteiro(QStringLiteral("IPLIC_NumeroItem"), item);
            linha.inteiro(QStringLiteral("PLICLOTE_NumeroLote"), lote);
            linha.definir(QStringLiteral("CILIC_Data"), l.PLIC_Data);
            linha.texto(QStringLiteral("CILIC_Motivo"), linha.coluna(QStringLiteral("CILIC_MOTIVO")), 255);
        });
}

void registrarGeradoresLoteItemLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Layout names must match the ones the generators pass to gerarArquivo, and text widths those
    // used when the fields are filled, so both sides change together.
    dados.definirCampos(
        QStringLiteral("PROC_LICIT_LOTE"),
        {campoTexto(QStringLiteral("PLIC_Numero"), 16), campoTexto(QStringLiteral("MLIC_Codigo"), 2),
         campoTexto(QStringLiteral("PLIC_Data"), 10), campoInteiro(QStringLiteral("PLIC_Situacao")),
         campoInteiro(QStringLiteral("PLICLOTE_NumeroLote")),
         campoTexto(QStringLiteral("PLICLOTE_DescricaoLote"), 255),
         campoTexto(QStringLiteral("PLICLOTE_QuantidadeItem"), 13),
         campoTexto(QStringLiteral("PLICLOTE_ValEstimado"), 17),
         campoTexto(QStringLiteral("PLICLOTE_LoteMicroEmpresa"), 1)});
    dados.definirCampos(
        QStringLiteral("CANCELAMENTO_PROC_LICIT_LOTE"),
        {campoTexto(QStringLiteral("PLIC_Numero"), 16), campoTexto(QStringLiteral("MLIC_Codigo"), 2),
         campoTexto(QStringLiteral("PLIC_Data"), 10), campoInteiro(QStringLiteral("PLIC_Situacao")),
         campoInteiro(QStringLiteral("PLICLOTE_NumeroLote")), campoTexto(QStringLiteral("CLLIC_Data"), 10),
         campoTexto(QStringLiteral("CLLIC_Motivo"), 255)});
    // The mixed-case name is the layout name that ITEM_PROC_LICIT passes to gerarArquivo; the XML
    // file and the bound generator use capitals.
    dados.definirCampos(
        QStringLiteral("Item_Proc_Licit"),
        {campoTexto(QStringLiteral("MLIC_Codigo"), 2), campoTexto(QStringLiteral("PLIC_Data"), 10),
         campoTexto(QStringLiteral("PLIC_Numero"), 16), campoInteiro(QStringLiteral("PLIC_Situacao")),
         campoInteiro(QStringLiteral("PLICLOTE_NumeroLote")),
         campoInteiro(QStringLiteral("IPLIC_NumeroItem")), campoTexto(QStringLiteral("IPLIC_Quantidade"), 13),
         campoTexto(QStringLiteral("IPLIC_ValEstimado"), 17), campoTexto(QStringLiteral("DELDE_Codigo"), 2),
         campoTexto(QStringLiteral("ELDE_Codigo"), 2), campoTexto(QStringLiteral("SELDE_Codigo"), 2),
         campoTexto(QStringLiteral("IPLIC_UnidadeMedida"), 2), campoTexto(QStringLiteral("TIPL_CODIGO"), 12),
         campoTexto(QStringLiteral("IPLIC_DescricaoItem"), 255),
         campoTexto(QStringLiteral("IPLIC_ItemMicroEmpresa"), 1),
         campoInteiro(QStringLiteral("UNDFRN_CODIGO"))});
    dados.definirCampos(
        QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT"),
        {campoTexto(QStringLiteral("PLIC_Numero"), 16), campoTexto(QStringLiteral("MLIC_Codigo"), 2),
         campoTexto(QStringLiteral("PLIC_Data"), 10), campoInteiro(QStringLiteral("PLIC_Situacao")),
         campoInteiro(QStringLiteral("IPLIC_NumeroItem")),
         campoInteiro(QStringLiteral("PLICLOTE_NumeroLote")), campoTexto(QStringLiteral("CILIC_Data"), 10),
         campoTexto(QStringLiteral("CILIC_Motivo"), 255)});
    // Each generator is bound under the name of its XML file without the extension.
    registro.registrarGerador(QStringLiteral("PROC_LICIT_LOTE"), PROC_LICIT_LOTE);
    registro.registrarGerador(QStringLiteral("CANCELAMENTO_PROC_LICIT_LOTE"), CANCELAMENTO_PROC_LICIT_LOTE);
    registro.registrarGerador(QStringLiteral("ITEM_PROC_LICIT"), ITEM_PROC_LICIT);
    registro.registrarGerador(QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT"), CANCELAMENTO_ITEM_PROC_LICIT);
}
