#include "Almoxarifado.h"

#include "CodigosPatrimonio.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TabelaMemoria.h"
#include "TiposCarga.h"

#include <QDate>

namespace
{

const Verificacao ORGAO_UNIDADE{1, u"Órgão e Unidade",
                                u"Módulo Compras > Movimento > Requisição de Entrada ou Saida > Centro de "
                                u"Custo ou Verifique se a foi Ficha "
                                u"vinculada ao pedido.",
                                nullptr, true};

// The requisitions of the load's month in the exercise year.
FragmentoSQL mesDaRequisicao(const ContextoGeracao &c)
{
    return CodigosPatrimonio::mesDoExercicio(QStringLiteral("R.DATAE"), c);
}

// The unit of measure of a material line: "99" without sub-item, "09" with one.
const QString UNIDADE_MEDIDA =
    QStringLiteral("CASE WHEN COALESCE(F.SUBDESDOBRO, '00') = '00' THEN '99' ELSE '09' "
                   "END AS MVMAT_UNIDADEMEDIDA");

// The nine grouped columns of the movements (a derived table X), with the sums of quantity and value.
const QString SOMA_MOVIMENTOS = QStringLiteral(
    "SELECT X.EMPRESA, X.ORG_CODIGO, X.UNOR_CODIGO, X.ELDE_CODIGO, X.SELDE_CODIGO, X.DELDE_CODIGO, "
    "X.MVMAT_DATA, X.MVMAT_TIPO, X.MVMAT_UNIDADEMEDIDA, SUM(X.QUANTIDADE) AS MVMAT_QUANTIDADE, "
    "SUM(X.VALOR) AS MVMAT_VALORTOTAL "
    "FROM (%1) X "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");

// Ordered by sub-item, element, day, organ, kind, item, unit; entity and unit of measure last, so that the
// rows keep one order.
const QString ORDEM_MOVIMENTOS = QStringLiteral(" ORDER BY 6, 4, 7, 2, 8, 5, 3, 1, 9");

// The one allotment (ICADPED_FIC row) an order item is read by, among the rows the condition gives (FX the
// allotment). An order item can be split over several budget lines, and the table keeps no share of the
// item per line: joining every line would count the item's whole quantity and value once per line. The
// item goes by its first line, the lowest FICHA (a row without one last), the rest of the row breaking
// ties so that the same data always gives the same line. RDB$DB_KEY names the row chosen, as the table has
// no key of its own.
QString fichaDoItem(const QString &condicao, const QString &de = QStringLiteral("ICADPED_FIC FX"),
                    const QString &primeiro = QString())
{
    return QStringLiteral("(SELECT FIRST 1 FX.RDB$DB_KEY FROM ") + de + QStringLiteral(" WHERE ") + condicao +
           QStringLiteral(" ORDER BY ") + primeiro +
           QStringLiteral("FX.FICHA NULLS LAST, FX.ELEMENTO NULLS LAST, FX.DESDOBRO NULLS LAST, "
                          "FX.SUBDESDOBRO NULLS LAST)");
}

// The joins every movement query shares: the requisition of the item, the allotment of its order item (one,
// fichaDoItem) and the allotment's budget line, the product and its unit.
const QString JUNCOES_MOVIMENTO =
    QStringLiteral(" FROM ICADREQ I "
                   "INNER JOIN REQUI R ON R.REQUI = I.REQUI "
                   "LEFT JOIN ICADPED_FIC F ON F.NUMPED = R.NUMPED AND F.ITEM = I.ITEM AND F.RDB$DB_KEY = ") +
    fichaDoItem(QStringLiteral("FX.NUMPED = R.NUMPED AND FX.ITEM = I.ITEM")) +
    QStringLiteral(" LEFT JOIN DESDIS D ON D.FICHA = F.FICHA "
                   "LEFT JOIN CADEST E ON E.CADPRO = I.CADPRO "
                   "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = E.UNID1 ");

FragmentoSQL consultaInicial()
{
    // The opening requisitions of every entity: the budget body is the entity's first budget line.
    const QString linhas =
        QStringLiteral("SELECT I.EMPRESA, "
                       "(SELECT FIRST 1 O.ORGAO FROM DESORC O WHERE O.EMPRESA = I.EMPRESA "
                       "  ORDER BY O.FICHA) AS ORG_CODIGO, "
                       "(SELECT FIRST 1 O.UNIDADE FROM DESORC O WHERE O.EMPRESA = I.EMPRESA "
                       "  ORDER BY O.FICHA) AS UNOR_CODIGO, "
                       "COALESCE(F.ELEMENTO, '99') AS ELDE_CODIGO, "
                       "COALESCE(F.DESDOBRO, '00') AS SELDE_CODIGO, "
                       "COALESCE(F.SUBDESDOBRO, '00') AS DELDE_CODIGO, R.DATAE AS MVMAT_DATA, "
                       "'05' AS MVMAT_TIPO, ") +
        UNIDADE_MEDIDA +
        QStringLiteral(", COALESCE(I.QUAN1, 0) - COALESCE(I.QUAN2, 0) AS QUANTIDADE, "
                       "COALESCE(I.VATO1, 0) - COALESCE(I.VATO2, 0) AS VALOR") +
        JUNCOES_MOVIMENTO + QStringLiteral(" WHERE R.NUM = '000000'");
    return {SOMA_MOVIMENTOS.arg(linhas) + ORDEM_MOVIMENTOS, {}};
}

FragmentoSQL consultaMensal(const ContextoGeracao &c)
{
    const FragmentoSQL mes = mesDaRequisicao(c);
    // Entries belong to the requisition's entity, issues to the entity of the allotment's budget line; each
    // part takes the run's entity by its own.
    const auto parte = [&](const QString &empresa, const QString &tipo, const QString &quantidade,
                           const QString &valor) {
        return QStringLiteral("SELECT ") + empresa +
               QStringLiteral(" AS EMPRESA, D.ORGAO AS ORG_CODIGO, D.UNIDADE AS UNOR_CODIGO, "
                              "F.ELEMENTO AS ELDE_CODIGO, F.DESDOBRO AS SELDE_CODIGO, "
                              "COALESCE(F.SUBDESDOBRO, '00') AS DELDE_CODIGO, R.DATAE AS MVMAT_DATA, '") +
               tipo + QStringLiteral("' AS MVMAT_TIPO, ") + UNIDADE_MEDIDA + QStringLiteral(", I.") +
               quantidade + QStringLiteral(" AS QUANTIDADE, I.") + valor + QStringLiteral(" AS VALOR") +
               JUNCOES_MOVIMENTO + QStringLiteral(" WHERE R.NUM > 0 AND I.") + valor +
               QStringLiteral(" > 0 AND") + mes.texto + c.daEntidade(empresa).texto;
    };
    const QVariantList parametros = mes.parametros + c.daEntidade(QStringLiteral("EMPRESA")).parametros;
    const QString entradas = SOMA_MOVIMENTOS.arg(parte(QStringLiteral("R.EMPRESA"), QStringLiteral("03"),
                                                       QStringLiteral("QUAN1"), QStringLiteral("VATO1")));
    const QString saidas = SOMA_MOVIMENTOS.arg(parte(QStringLiteral("D.EMPRESA"), QStringLiteral("06"),
                                                     QStringLiteral("QUAN2"), QStringLiteral("VATO2")));
    return {entradas + QStringLiteral(" UNION ") + saidas + ORDEM_MOVIMENTOS, parametros + parametros};
}

// The budget classification both movement files write.
void definirClassificacao(LinhaArquivo &l)
{
    l.texto(QStringLiteral("ORG_Codigo"), l.coluna(QStringLiteral("ORG_CODIGO")), 2);
    l.definir(QStringLiteral("UNOR_Codigo"),
              CodigosPatrimonio::codigoUnidade(l.coluna(QStringLiteral("UNOR_CODIGO")),
                                               l.ctx().opcoes().CkZeroADireitaNaUnidade));
    l.texto(QStringLiteral("ELDE_Codigo"), l.coluna(QStringLiteral("ELDE_CODIGO")), 2);
    l.texto(QStringLiteral("SELDE_Codigo"), l.coluna(QStringLiteral("SELDE_CODIGO")), 2);
    l.texto(QStringLiteral("DELDE_Codigo"), l.coluna(QStringLiteral("DELDE_CODIGO")), 2);
    l.data(QStringLiteral("MVMAT_Data"), l.coluna(QStringLiteral("MVMAT_DATA")));
    l.texto(QStringLiteral("MVMAT_Tipo"), l.coluna(QStringLiteral("MVMAT_TIPO")), 2);
}

const QString CHAVE_REQUISICAO = QStringLiteral(
    "ORG_Codigo;UNOR_Codigo;ELDE_Codigo;SELDE_Codigo;DELDE_Codigo;MVMAT_Data;MVMAT_Tipo;MVMAT_NumRequisicao");

} // namespace

void ALMOXARIFADO(ContextoGeracao &c)
{
    const bool inicial = c.tipoCarga() == CargaInicial;
    // The fragment carries the entity, so the rows are not filtered again.
    FragmentoSQL consulta{QStringLiteral("SELECT ABS(COALESCE(SUM(DEBIT), 0) - COALESCE(SUM(CREDI), "
                                         "    0)) AS SALDO "
                                         "FROM CONDIA_TCE "
                                         "WHERE BALCO LIKE '1156%'"),
                          {}};
    if (c.parametros().entidade() != 0) {
        consulta.texto += QStringLiteral(" AND UG = ?");
        consulta.parametros << c.parametros().entidade();
    }
    if (inicial) {
        consulta.texto += QStringLiteral(" AND DATAE = ?");
        consulta.parametros << QDate(c.parametros().numeroAno(), 1, 1);
    } else {
        consulta.texto += QStringLiteral(" AND EXTRACT(MONTH FROM DATAE) <= ? "
                                         "AND EXTRACT(YEAR FROM DATAE) = (SELECT CADCLI.MEXER FROM CADCLI)");
        consulta.parametros << c.parametros().numeroMes();
    }
    // One row whatever the journal holds: the query always answers one.
    c.motor().gerarArquivo({QStringLiteral("ALMOXARIFADO.XML"), QStringLiteral("Almoxarifado")}, consulta,
                           [&c, inicial](LinhaArquivo &l) {
                               l.acrescentar();
                               l.definir(QStringLiteral("ALMO_Exercicio"), c.parametros().ano());
                               l.definir(QStringLiteral("ALMO_MesReferencia"),
                                         inicial ? QStringLiteral("99") : c.parametros().mes());
                               l.valor(QStringLiteral("ALMO_Saldo"), l.coluna(QStringLiteral("SALDO")));
                           });
}

void MOVIMENTO_MATERIAL(ContextoGeracao &c)
{
    // The initial load takes the opening requisitions of every entity, whatever entity was chosen.
    const bool inicial = c.tipoCarga() == CargaInicial;
    c.motor().gerarArquivo(
        {QStringLiteral("MOVIMENTO_MATERIAL.XML"), QStringLiteral("Movimento_Material")},
        inicial ? consultaInicial() : consultaMensal(c), [](LinhaArquivo &l) {
            if (l.coluna(QStringLiteral("ORG_CODIGO")).trimmed().isEmpty()) {
                l.verificar(ORGAO_UNIDADE,
                            QStringLiteral("Orgão e Unidade não foi informada e é obrigatória. Entidade: ") +
                                l.coluna(QStringLiteral("EMPRESA")));
                return;
            }
            const QString subitem = l.coluna(QStringLiteral("DELDE_CODIGO"));
            l.acrescentar();
            definirClassificacao(l);
            // Only a material line with a sub-item has a quantity.
            if (subitem.left(2) != QLatin1String("00"))
                l.valor(QStringLiteral("MVMAT_Quantidade"), l.coluna(QStringLiteral("MVMAT_QUANTIDADE")));
            l.texto(QStringLiteral("MVMAT_UnidadeMedida"), l.coluna(QStringLiteral("MVMAT_UNIDADEMEDIDA")),
                    2);
            l.valor(QStringLiteral("MVMAT_ValorTotal"), l.coluna(QStringLiteral("MVMAT_VALORTOTAL")));
        });
}

void MOVIMENTO_MATERIAL_REQUISICAO(ContextoGeracao &c)
{
    // Each code of the allotment comes from the order item of the same item and product or, without it, from
    // the order item of the same product and cost centre; by either route one allotment (fichaDoItem), and on
    // the second the first such order item (lowest ITEM), so that the issue is counted once.
    const FragmentoSQL mes = mesDaRequisicao(c);
    const QString linhas =
        QStringLiteral(
            "SELECT DISTINCT R.EMPRESA, COALESCE(D1.ORGAO, D2.ORGAO) AS ORG_CODIGO, "
            "COALESCE(D1.UNIDADE, D2.UNIDADE) AS UNOR_CODIGO, "
            "COALESCE(F1.ELEMENTO, F2.ELEMENTO) AS ELDE_CODIGO, "
            "COALESCE(F1.DESDOBRO, F2.DESDOBRO) AS SELDE_CODIGO, "
            "COALESCE(F1.SUBDESDOBRO, F2.SUBDESDOBRO, '00') AS DELDE_CODIGO, R.DATAE AS MVMAT_DATA, "
            "'06' AS MVMAT_TIPO, R.REQUI AS MVMAT_NUMREQUISICAO, C.PLACA AS VEIC_IDENTIFICACAO, I.ITEM, "
            "I.QUAN2, I.VATO2 "
            "FROM ICADREQ I "
            "INNER JOIN REQUI R ON R.ID_REQUI = I.ID_REQUI "
            "LEFT JOIN CENTROCUSTO C ON C.CODCCUSTO = I.CODCCUSTO "
            "LEFT JOIN ICADPED P1 ON P1.ID_CADPED = R.ID_CADPED AND P1.ITEM = I.ITEM "
            "AND P1.CADPRO = I.CADPRO "
            "LEFT JOIN ICADPED_FIC F1 ON F1.ID_CADPED = P1.ID_CADPED AND F1.ITEM = P1.ITEM "
            "AND F1.RDB$DB_KEY = ") +
        fichaDoItem(QStringLiteral("FX.ID_CADPED = P1.ID_CADPED AND FX.ITEM = P1.ITEM")) +
        QStringLiteral(" LEFT JOIN DESDIS D1 ON D1.FICHA = F1.FICHA "
                       "LEFT JOIN ICADPED_FIC F2 ON F2.ID_CADPED = R.ID_CADPED AND F2.RDB$DB_KEY = ") +
        fichaDoItem(QStringLiteral("PX.ID_CADPED = R.ID_CADPED AND PX.CADPRO = I.CADPRO "
                                   "AND PX.CODCCUSTO = I.CODCCUSTO"),
                    QStringLiteral("ICADPED PX INNER JOIN ICADPED_FIC FX ON FX.ID_CADPED = PX.ID_CADPED "
                                   "AND FX.ITEM = PX.ITEM"),
                    QStringLiteral("PX.ITEM, ")) +
        QStringLiteral(" LEFT JOIN DESDIS D2 ON D2.FICHA = F2.FICHA "
                       "WHERE I.QUAN2 > 0 AND COALESCE(F1.FICHA, F2.FICHA) IS NOT NULL AND") +
        mes.texto + c.daEntidade(QStringLiteral("R.EMPRESA")).texto;
    const FragmentoSQL consulta{
        QStringLiteral("SELECT X.EMPRESA, X.ORG_CODIGO, X.UNOR_CODIGO, X.ELDE_CODIGO, X.SELDE_CODIGO, "
                       "X.DELDE_CODIGO, X.MVMAT_DATA, X.MVMAT_TIPO, X.MVMAT_NUMREQUISICAO, "
                       "X.VEIC_IDENTIFICACAO, SUM(X.QUAN2) AS MVMAT_QUANTIDADE, SUM(X.VATO2) AS MVMAT_VALOR "
                       "FROM (") +
            linhas +
            QStringLiteral(") X GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY 9, 7, 2, 3, 4, 5, 6, 10, 1"),
        mes.parametros + c.daEntidade(QStringLiteral("R.EMPRESA")).parametros};

    c.motor().gerarArquivo(
        {QStringLiteral("MOVIMENTO_MATERIAL_REQUISICAO.XML"), QStringLiteral("Movimento_Material_Requisicao"),
         CHAVE_REQUISICAO},
        consulta, [](LinhaArquivo &l) {
            l.acrescentar();
            definirClassificacao(l);
            l.texto(QStringLiteral("MVMAT_NumRequisicao"), l.coluna(QStringLiteral("MVMAT_NUMREQUISICAO")),
                    10);
            l.valor(QStringLiteral("MVMAT_Valor"), l.coluna(QStringLiteral("MVMAT_VALOR")));
            l.texto(QStringLiteral("VEIC_Identificacao"), l.coluna(QStringLiteral("VEIC_IDENTIFICACAO")), 30);
        });
}

void registrarGeradoresAlmoxarifado(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    const QList<DefCampo> classificacao{
        campoTexto(QStringLiteral("ORG_Codigo"), 2),   campoTexto(QStringLiteral("UNOR_Codigo"), 3),
        campoTexto(QStringLiteral("ELDE_Codigo"), 2),  campoTexto(QStringLiteral("SELDE_Codigo"), 2),
        campoTexto(QStringLiteral("DELDE_Codigo"), 2), campoTexto(QStringLiteral("MVMAT_Data"), 10),
        campoTexto(QStringLiteral("MVMAT_Tipo"), 2)};
    dados.definirCampos(QStringLiteral("Almoxarifado"), {campoTexto(QStringLiteral("ALMO_Exercicio"), 4),
                                                         campoTexto(QStringLiteral("ALMO_MesReferencia"), 2),
                                                         campoTexto(QStringLiteral("ALMO_Saldo"), 17)});
    dados.definirCampos(QStringLiteral("Movimento_Material"),
                        classificacao + QList<DefCampo>{campoTexto(QStringLiteral("MVMAT_Quantidade"), 13),
                                                        campoTexto(QStringLiteral("MVMAT_UnidadeMedida"), 2),
                                                        campoTexto(QStringLiteral("MVMAT_ValorTotal"), 17)});
    dados.definirCampos(QStringLiteral("Movimento_Material_Requisicao"),
                        classificacao +
                            QList<DefCampo>{campoTexto(QStringLiteral("MVMAT_NumRequisicao"), 10),
                                            campoTexto(QStringLiteral("MVMAT_Valor"), 17),
                                            campoTexto(QStringLiteral("VEIC_Identificacao"), 30)});
    registro.registrarGerador(QStringLiteral("ALMOXARIFADO"), ALMOXARIFADO);
    registro.registrarGerador(QStringLiteral("MOVIMENTO_MATERIAL"), MOVIMENTO_MATERIAL);
    registro.registrarGerador(QStringLiteral("MOVIMENTO_MATERIAL_REQUISICAO"), MOVIMENTO_MATERIAL_REQUISICAO);
}
