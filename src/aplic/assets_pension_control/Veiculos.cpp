/*
 * Generates the vehicle register, the monthly use of vehicles and their compulsory insurance. Each
 * generator gives the engine a query, or a function that builds one, and a callback that turns
 * each record into an output row. The files find the entity by different routes: the register
 * through the asset's department, insurance and trips through one chosen cost centre, and fuel
 * issues through the requisition. Where the cost centre decides, plates shared between entities
 * are warned about before the file's query is returned. The insurance file also shares a set of
 * plates between its two steps, filled while the query is built and read while rows are written.
 */
#include "Veiculos.h"

#include "CodigosAlmoxarifadoFrota.h"
#include "CodigosPatrimonio.h"
#include "ConsultaAvulsa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"
#include "TabelaMemoria.h"

#include <QSet>
#include <QSqlQuery>

namespace
{

// The first number of each check below goes into its log code together with the subject, and it is
// distinct within one file: the insurance file uses 1, 2 and 3, and the other two files each use
// 1. The two cost-centre checks share subject and guidance but are numbered for their own file.
const char16_t *const CADASTRO_VEICULOS = u"Módulo Compras > 06.Frota > 06.01 Cadastro de Veículos";
const Verificacao TIPO_VEICULO{1, u"Tipo do Veículo", u"Módulo Compras > Menu Frota > Cadastro de Veículos "};
const Verificacao VEICULO_SEM_PATRIMONIO{1, u"Veículo sem Patrimônio", CADASTRO_VEICULOS, nullptr, true};
const Verificacao VALOR_SEGURO{2, u"Valor do Seguro Obrigatório", CADASTRO_VEICULOS};
const char16_t *const CENTROS_DO_VEICULO =
    u"Módulo Compras > Centro de Custo: informe a placa do veículo somente "
    u"nos centros de custo da entidade a que ele pertence.";
const Verificacao CENTROS_SEGURO{3, u"Centro de Custo do Veículo", CENTROS_DO_VEICULO, nullptr, true};
const Verificacao CENTROS_USO{1, u"Centro de Custo do Veículo", CENTROS_DO_VEICULO, nullptr, true};

// The cost centre a vehicle is read by, and with it its entity: the lowest code among the cost centres that
// carry its plate. A plate can sit in several cost centres (CENTROCUSTO's key is CODCCUSTO), and a join on
// the plate would send the vehicle's insurance, or its month of use, once per cost centre, and in the load
// of each of their entities.
QString centroCustoDoVeiculo(const QString &placa)
{
    // The argument is an SQL expression of the outer query, such as P.PLACA, and is pasted in as
    // text, not bound as a value. A plate in centres 12 and 40 gives 12; a plate in no centre
    // gives null, so a left join on it finds no entity.
    return QStringLiteral(
               "(SELECT FIRST 1 CX.CODCCUSTO FROM CENTROCUSTO CX WHERE CX.PLACA = %1 ORDER BY CX.CODCCUSTO)")
        .arg(placa);
}

// The plates the file reads (placas: a query of plates, with its values) whose cost centres belong to more
// than one entity: the court gets the vehicle from one entity's load only, that of its cost centre
// (centroCustoDoVeiculo). The load of each of those entities, and the load of every entity, says so, naming
// the cost centres and the one the vehicle goes by.
void avisarVeiculoEmDuasEntidades(MotorGeracao &m, const ContextoGeracao &c, const Verificacao &v,
                                  const FragmentoSQL &placas)
{
    // Counts distinct entities rather than cost centres, so a plate in two centres of the same
    // entity is not reported.
    FragmentoSQL consulta{QStringLiteral("SELECT C.PLACA, C.CODCCUSTO, C.EMPRESA FROM CENTROCUSTO C "
                                         "WHERE C.PLACA IN (") +
                              placas.texto +
                              QStringLiteral(") AND (SELECT COUNT(DISTINCT CY.EMPRESA) FROM CENTROCUSTO CY "
                                             "  WHERE CY.PLACA = C.PLACA) > 1"),
                          placas.parametros};
    // Entity 0 stands for the load of every entity and adds no filter. Otherwise EXISTS asks that
    // the entity own one of the plate's centres; filtering C.EMPRESA directly would hide the other
    // entities' centres, which the message has to name.
    if (c.parametros().entidade() != 0)
        consulta += FragmentoSQL{QStringLiteral(" AND EXISTS (SELECT 1 FROM CENTROCUSTO CZ "
                                                "  WHERE CZ.PLACA = C.PLACA AND CZ.EMPRESA = ?)"),
                                 {c.parametros().entidade()}};
    // The loop below depends on this order: rows of one plate must be adjacent to form a group,
    // and the lowest cost centre must come first, since the message presents the first row as the
    // centre that centroCustoDoVeiculo chooses.
    consulta += QStringLiteral(" ORDER BY C.PLACA, C.CODCCUSTO");
    const TabelaMemoria t = ProvedorDados::consultar(m.banco(), consulta.texto, consulta.parametros);
    // The outer loop has no increment because the inner one advances i past the whole group. The
    // inner loop takes at least the row it starts on, so the outer one ends. With two rows of one
    // plate followed by another plate, primeiro is 0 and i stops at 2.
    for (int i = 0; i < t.quantidade();) {
        const QString placa = t.texto(i, 0);
        const int primeiro = i;
        QStringList centros;
        for (; i < t.quantidade() && t.texto(i, 0) == placa; ++i)
            centros << QStringLiteral("centro de custo ") + t.texto(i, 1) + QStringLiteral(" da entidade ") +
                           t.texto(i, 2);
        m.arquivoAtual().Advertencia = true;
        // Names the entity and centre of the group's first row as the ones that send the vehicle.
        // The record number is that row's position counted from 1.
        m.Log(QStringLiteral("Veículo de Placa ") + placa +
                  QStringLiteral(" em centros de custo de mais de uma entidade (") +
                  centros.join(QStringLiteral("; ")) +
                  QStringLiteral("): enviado somente na carga da entidade ") + t.texto(primeiro, 2) +
                  QStringLiteral(", pelo centro de custo ") + t.texto(primeiro, 1),
              QString::fromUtf16(v.resolver), primeiro + 1,
              m.codigo(v.numero, QString::fromUtf16(v.assunto)));
    }
}

// The vehicles linked to an asset of the register, with the asset's section and department.
const QString VEICULO_DO_PATRIMONIO =
    QStringLiteral(" FROM VEICULO V "
                   "INNER JOIN PT_CADPAT A ON A.CODIGO_PAT = V.CODIGO_BEM_PAR "
                   "INNER JOIN PT_CADPATS S ON S.CODIGO_SET = A.CODIGO_SET_PAT "
                   "INNER JOIN PT_CADPATD D ON D.CODIGO_DES = S.CODIGO_DES_SET ");

// Takes the vehicle alias and the plate expression separately because the trip query may have no
// vehicle row: there the plate comes from P.PLACA, which is present even when the left-joined V is
// null.
QString identificacao(const QString &alias, const QString &placa)
{
    return CodigosAlmoxarifadoFrota::identificacaoVeiculoSQL(alias, placa);
}

// Whether the gatehouse trip log holds any trip at all (any entity, any date).
bool haViagens(MotorGeracao &m)
{
    // FIRST 1 stops at the first row, and next() is true only if there was one, so the log is not
    // counted.
    return consultaAvulsa(m.banco(), QStringLiteral("SELECT FIRST 1 1 FROM PORTARIA")).next();
}

// The month's use per vehicle of the entity, from the trip log or from the fuel issues; a vehicle with
// readings above zero and at zero gives one row of each.
FragmentoSQL consultaUso(const ContextoGeracao &c, bool viagens)
{
    if (viagens) {
        // The entity test falls on the single cost centre joined for the plate, so a trip is
        // counted once even when several centres carry the plate.
        const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("P.SAIDA"), c) +
                                 c.daEntidade(QStringLiteral("C.EMPRESA"));
        // Takes the lowest starting and highest ending reading of the month: trips from 100 to 150
        // and from 150 to 210 give 100 and 210. A trip whose KMFIM is zero or null falls under
        // 'N', which is part of the grouping, so its readings do not pull down the minimum of the
        // 'S' row. The left join to VEICULO keeps trips of plates that are not registered.
        return {QStringLiteral("SELECT X.EMPRESA, X.IDENTIFICACAO, X.MES, X.ODOMETRO, "
                               "MIN(X.KMINI) AS INICIAL, MAX(X.KMFIM) AS FINAL "
                               "FROM (SELECT DISTINCT C.EMPRESA, ") +
                    identificacao(QStringLiteral("V"), QStringLiteral("P.PLACA")) +
                    QStringLiteral(" AS IDENTIFICACAO, EXTRACT(MONTH FROM P.SAIDA) AS MES, "
                                   "CASE WHEN P.KMFIM > 0 THEN 'S' ELSE 'N' END AS ODOMETRO, "
                                   "CAST(P.KMINI AS INTEGER) AS KMINI, CAST(P.KMFIM AS INTEGER) AS KMFIM, "
                                   "P.SAIDA "
                                   "FROM PORTARIA P "
                                   "LEFT JOIN VEICULO V ON V.PLACA = P.PLACA "
                                   "LEFT JOIN CENTROCUSTO C ON C.CODCCUSTO = ") +
                    centroCustoDoVeiculo(QStringLiteral("P.PLACA")) + QStringLiteral(" WHERE") + mes.texto +
                    QStringLiteral(") X GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"),
                mes.parametros};
    }
    // The entity is the requisition's own, so shared cost centres do not matter on this path and
    // no warning about them is needed.
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("R.DTLAN"), c) +
                             c.daEntidade(QStringLiteral("R.EMPRESA"));
    // Each issue has a single reading, so both ends come from I.KM: issues at 500 and 820 give 500
    // and 820, and one issue alone gives the same number twice. REQUI and ITEM are in the inner
    // SELECT so that DISTINCT keeps each issue apart.
    return {QStringLiteral("SELECT X.EMPRESA, X.IDENTIFICACAO, X.MES, X.ODOMETRO, MIN(X.KM) AS INICIAL, "
                           "MAX(X.KM) AS FINAL "
                           "FROM (SELECT DISTINCT R.EMPRESA, ") +
                identificacao(QStringLiteral("V"), QStringLiteral("V.PLACA")) +
                QStringLiteral(" AS IDENTIFICACAO, EXTRACT(MONTH FROM R.DTLAN) AS MES, "
                               "CASE WHEN I.KM > 0 THEN 'S' ELSE 'N' END AS ODOMETRO, I.KM, I.REQUI, I.ITEM "
                               "FROM VEICULO V "
                               "INNER JOIN ICADREQ I ON I.PLACA = V.PLACA "
                               "INNER JOIN REQUI R ON R.REQUI = I.REQUI "
                               "INNER JOIN CADEST E ON E.CADPRO = I.CADPRO "
                               "WHERE R.SAID = 'S' AND E.TIPOPRO = 'C' AND") +
                mes.texto + QStringLiteral(") X GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"),
            mes.parametros};
}

} // namespace

// The entity's vehicles (the department's); vehicles of one identification and asset follow the rest of
// their columns.
void VEICULO(ContextoGeracao &c)
{
    // The month is tested on the asset's DATAE_PAT, so a vehicle goes in the load of that month
    // and not in every load.
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("A.DATAE_PAT"), c) +
                             c.daEntidade(QStringLiteral("D.EMPRESA_DES"));
    // The inner joins leave out vehicles with no asset, or whose asset has no section or
    // department. ORDER BY lists all fourteen columns by position, identification and asset first,
    // which makes the order of the rows repeatable; a new column would shift these numbers.
    const FragmentoSQL consulta{
        QStringLiteral("SELECT D.EMPRESA_DES AS EMPRESA, ") +
            identificacao(QStringLiteral("V"), QStringLiteral("V.PLACA")) +
            QStringLiteral(" AS IDENTIFICACAO, D.ORGAO_DES AS ORG_CODIGO, D.UNIDADE_DES AS UNOR_CODIGO, ") +
            CodigosAlmoxarifadoFrota::combustivelSQL(QStringLiteral("V.COMBUSTIVEL")) +
            QStringLiteral(" AS COMBUSTIVEL, V.MODELO, V.ANO, V.RENAVAM, "
                           "CASE WHEN V.HORIMETRO = 'S' THEN 'S' ELSE 'N' END AS ODOMETRO, V.CONSMAX, "
                           "A.CODIGO_GRU_PAT || A.CHAPA_PAT AS GRUPOCHAPA, A.CODIGO_TIP_PAT, "
                           "'1' AS PROPRIEDADE, ") +
            CodigosAlmoxarifadoFrota::tipoVeiculoSQL(QStringLiteral("V.CODIGO_TIPO_VEI")) +
            QStringLiteral(" AS TIPO_VEICULO") + VEICULO_DO_PATRIMONIO + QStringLiteral(" WHERE") +
            mes.texto + QStringLiteral(" ORDER BY 2, 11, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 1"),
        mes.parametros};

    c.motor().gerarArquivo(
        {QStringLiteral("VEICULO.XML"), QStringLiteral("Veiculo")}, consulta, [&c](LinhaArquivo &l) {
            const QString id = l.coluna(QStringLiteral("IDENTIFICACAO"));
            const QString tipo = l.coluna(QStringLiteral("TIPO_VEICULO")).trimmed();
            // A vehicle without a type is reported but still written; only its type field stays
            // null.
            if (tipo.isEmpty())
                l.verificar(TIPO_VEICULO, QStringLiteral("Tipo do Veículo não Informado (Veiculo:") + id +
                                              QLatin1Char(')'));

            l.acrescentar();
            l.texto(QStringLiteral("VEIC_Identificacao"), id, 30);
            l.texto(QStringLiteral("ORG_Codigo"), l.coluna(QStringLiteral("ORG_CODIGO")), 2);
            // The option is applied to the unit code here, outside the SQL, so the sort uses the
            // code as stored.
            l.definir(QStringLiteral("UNOR_Codigo"),
                      CodigosPatrimonio::codigoUnidade(l.coluna(QStringLiteral("UNOR_CODIGO")),
                                                       c.opcoes().CkZeroADireitaNaUnidade));
            l.definir(QStringLiteral("VEIC_TipoCombustivel"), l.coluna(QStringLiteral("COMBUSTIVEL")));
            l.texto(QStringLiteral("VEIC_Caracteristica"), l.coluna(QStringLiteral("MODELO")), 120);
            l.texto(QStringLiteral("VEIC_AnoFabricacao"), l.coluna(QStringLiteral("ANO")), 4);
            // The plate is derived from the identification already read; the query has no separate
            // plate column.
            l.definir(QStringLiteral("VEIC_Placa"), CodigosAlmoxarifadoFrota::placaVeiculo(id));
            l.texto(QStringLiteral("VEIC_Renavam"), l.coluna(QStringLiteral("RENAVAM")), 10);
            l.definir(QStringLiteral("VEIC_PossuiOdometro"), l.coluna(QStringLiteral("ODOMETRO")));
            l.valor(QStringLiteral("VEIC_ConsumoMedio"), l.coluna(QStringLiteral("CONSMAX")));
            l.definir(QStringLiteral("MOV_NumRP"),
                      CodigosPatrimonio::numeroBemMovel(l.coluna(QStringLiteral("GRUPOCHAPA")),
                                                        l.coluna(QStringLiteral("CODIGO_TIP_PAT")),
                                                        c.opcoes().CkNumeroBemMovelDiferenciado));
            l.definir(QStringLiteral("LEI_Numero"), QString());
            l.definir(QStringLiteral("VEIC_Propriedade"), l.coluna(QStringLiteral("PROPRIEDADE")));
            l.definir(QStringLiteral("CG_Identificacao"), QString());
            // toLongLong on an empty text returns 0, so the empty case is turned into a null
            // explicitly to keep a false type 0 out of the file.
            l.definir(QStringLiteral("TVEIC_Codigo"),
                      tipo.isEmpty() ? QVariant() : QVariant(tipo.toLongLong()));
        });
}

// The query is passed as a function so that neither the look at the trip log nor the shared-plate
// warnings happen unless the engine asks for it.
void USO_MENSAL_VEICULO(ContextoGeracao &c)
{
    // As soon as one trip is logged, the trip log is the only source (looked at only when the file is
    // wanted).
    c.motor().gerarArquivo(
        {QStringLiteral("USO_MENSAL_VEICULO.XML"), QStringLiteral("Uso_Mensal_Veiculo")},
        [&c] {
            // The test ignores entity and date, so one trip logged anywhere moves every entity to
            // the trip log. An entity with fuel issues but no trips in the month then gets no
            // rows.
            const bool viagens = haViagens(c.motor());
            // The trip log finds the vehicle's entity by its cost centre.
            if (viagens)
                avisarVeiculoEmDuasEntidades(
                    c.motor(), c, CENTROS_USO,
                    FragmentoSQL{QStringLiteral("SELECT P.PLACA FROM PORTARIA P WHERE"), {}} +
                        CodigosPatrimonio::mesDoExercicio(QStringLiteral("P.SAIDA"), c));
            return consultaUso(c, viagens);
        },
        [](LinhaArquivo &l) {
            l.acrescentar();
            l.texto(QStringLiteral("VEIC_Identificacao"), l.coluna(QStringLiteral("IDENTIFICACAO")), 30);
            l.definir(QStringLiteral("UMVEIC_MesReferencia"), STRZERO(l.coluna(QStringLiteral("MES")), 2));
            // The row has already been added at this point, so a vehicle without readings goes out
            // with its identification and month alone. Returning before acrescentar would drop it
            // from the file.
            if (l.coluna(QStringLiteral("ODOMETRO")) != QLatin1String("S"))
                return;
            const QString inicial = l.coluna(QStringLiteral("INICIAL"));
            const QString final = l.coluna(QStringLiteral("FINAL"));
            // Distance and both readings are derived from the same two columns, so they describe
            // the same interval. The variable name final is legal, since C++ treats the word as
            // special only in certain class and function declarations.
            l.definir(QStringLiteral("UMVEIC_KmRodado"), CodigosAlmoxarifadoFrota::kmRodado(inicial, final));
            l.definir(QStringLiteral("UMVEIC_OdomInicial"),
                      l.motor().Ret(QStringLiteral("I"), inicial, 0).toLongLong());
            l.definir(QStringLiteral("UMVEIC_OdomFinal"),
                      l.motor().Ret(QStringLiteral("I"), final, 0).toLongLong());
            l.valor(QStringLiteral("UMVEIC_HoraMaquina"), QStringLiteral("0"));
        });
}

// Works through two callbacks joined by ignorados: the first warns, fills the set and returns the
// query, and the second skips the plates found in it. Both hold the local set by reference, so it
// must be declared before them and outlive the gerarArquivo call.
void SEGURO_OBRIGATORIO_VEICULO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    QSet<QString> ignorados;
    // Two passes: the entity's requisitioned vehicles insured in the month but missing from the asset
    // register are warned about first, and left out of the file's own query.
    const auto consulta = [&] {
        const FragmentoSQL pago = CodigosPatrimonio::mesDoExercicio(QStringLiteral("W.DTPAGODPVAT"), c);
        // Finds plates that the entity has requisitions for, whatever their date, whose insurance
        // was paid in the month and that VEICULO_DO_PATRIMONIO does not reach. The entity's
        // placeholder stands inside the derived table, ahead of the month's, so its value has to
        // come first in the list.
        m.SQL(QStringLiteral("SELECT DISTINCT W.PLACA "
                             "FROM (SELECT DISTINCT I.EMPRESA, I.PLACA FROM ICADREQ I "
                             "  WHERE I.PLACA IS NOT NULL AND I.EMPRESA = ?) X "
                             "INNER JOIN VEICULO W ON W.PLACA = X.PLACA "
                             "WHERE") +
                  pago.texto + QStringLiteral(" AND W.PLACA NOT IN (SELECT V.PLACA") + VEICULO_DO_PATRIMONIO +
                  QStringLiteral(") ORDER BY 1"),
              QVariantList{c.parametros().entidade()} + pago.parametros);
        // Each plate is reported once, because the query is DISTINCT. Incrementar moves to the
        // next record and has to run on every pass, or the loop would not end.
        while (!m.CdsGeral().fim()) {
            const QString placa = m.CdsGeral().texto(QStringLiteral("PLACA"));
            ignorados.insert(placa);
            m.registrar(
                VEICULO_SEM_PATRIMONIO,
                QStringLiteral("Veículo pago o Seguro Obrigatório porém não cadastrado no patrimônio. "
                               "Ignorado para geração! (Veiculo Placa: ") +
                    placa + QLatin1Char(')'));
            m.Incrementar();
        }
        // Uses the same payment-date test as the file's query, so the warnings concern vehicles
        // insured in the month being loaded.
        avisarVeiculoEmDuasEntidades(
            m, c, CENTROS_SEGURO,
            FragmentoSQL{QStringLiteral("SELECT V.PLACA FROM VEICULO V WHERE"), {}} +
                CodigosPatrimonio::mesDoExercicio(QStringLiteral("V.DTPAGODPVAT"), c));
        // The entity's insured vehicles (the entity of the vehicle's cost centre); one plate's rows follow
        // the date and value paid.
        const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("V.DTPAGODPVAT"), c) +
                                 c.daEntidade(QStringLiteral("C.EMPRESA"));
        // The subquery yields one cost centre at most, so the left join does not multiply a
        // vehicle's payment. V.PLACA has no field in the layout; it is selected for the comparison
        // with ignorados and for the message text.
        return FragmentoSQL{QStringLiteral("SELECT C.EMPRESA, ") +
                                identificacao(QStringLiteral("V"), QStringLiteral("V.PLACA")) +
                                QStringLiteral(" AS IDENTIFICACAO, V.PLACA, V.DTPAGODPVAT, V.VRPAGODPVAT "
                                               "FROM VEICULO V "
                                               "LEFT JOIN CENTROCUSTO C ON C.CODCCUSTO = ") +
                                centroCustoDoVeiculo(QStringLiteral("V.PLACA")) + QStringLiteral(" WHERE") +
                                mes.texto + QStringLiteral(" ORDER BY 2, 3, 1, 4, 5"),
                            mes.parametros};
    };
    m.gerarArquivo(
        {QStringLiteral("SEGURO_OBRIGATORIO_VEICULO.XML"), QStringLiteral("SEGURO_OBRIGATORIO_VEICULO")},
        consulta, [&c, &ignorados](LinhaArquivo &l) {
            const QString placa = l.coluna(QStringLiteral("PLACA"));
            // Returns before acrescentar, so a plate already warned about leaves no row and gets
            // no second message about its amount.
            if (ignorados.contains(placa))
                return;
            const QString valor = l.coluna(QStringLiteral("VRPAGODPVAT"));
            // A missing amount is reported, yet the row is still written with whatever valor makes
            // of the blank text.
            if (valor.trimmed().isEmpty())
                l.verificar(VALOR_SEGURO, QStringLiteral("Valor de pagamento do Seguro Obrigatório não "
                                                         "foi Informado (Veiculo Placa: ") +
                                              placa + QLatin1Char(')'));
            l.acrescentar();
            l.texto(QStringLiteral("VEIC_Identificacao"), l.coluna(QStringLiteral("IDENTIFICACAO")), 30);
            // The exercise comes from the load's parameters, not from the payment date; the two
            // agree because the query takes only dates of that exercise.
            l.texto(QStringLiteral("SGVEIC_Exercicio"), c.parametros().ano(), 4);
            l.data(QStringLiteral("SGVEIC_Data"), l.coluna(QStringLiteral("DTPAGODPVAT")));
            l.valor(QStringLiteral("SGVEIC_Valor"), valor);
        });
}

// Layout names have to match those given to gerarArquivo: the insurance layout is in capitals,
// unlike Veiculo and Uso_Mensal_Veiculo. VEIC_Identificacao has the same width of 30 in the three
// layouts, so a vehicle's identification is not cut differently from one file to another.
void registrarGeradoresVeiculos(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(
        QStringLiteral("Veiculo"),
        {campoTexto(QStringLiteral("VEIC_Identificacao"), 30), campoTexto(QStringLiteral("ORG_Codigo"), 2),
         campoTexto(QStringLiteral("UNOR_Codigo"), 3), campoTexto(QStringLiteral("VEIC_TipoCombustivel"), 1),
         campoTexto(QStringLiteral("VEIC_Caracteristica"), 120),
         campoTexto(QStringLiteral("VEIC_AnoFabricacao"), 4), campoTexto(QStringLiteral("VEIC_Placa"), 8),
         campoTexto(QStringLiteral("VEIC_Renavam"), 10), campoTexto(QStringLiteral("VEIC_PossuiOdometro"), 1),
         campoTexto(QStringLiteral("VEIC_ConsumoMedio"), 9), campoTexto(QStringLiteral("MOV_NumRP"), 20),
         campoTexto(QStringLiteral("LEI_Numero"), 10), campoTexto(QStringLiteral("VEIC_Propriedade"), 1),
         campoTexto(QStringLiteral("CG_Identificacao"), 20), campoInteiro(QStringLiteral("TVEIC_Codigo"))});
    // The distance and the two readings are integers, matching the conversions in the generator;
    // the machine hours are text because they are written through valor.
    dados.definirCampos(QStringLiteral("Uso_Mensal_Veiculo"),
                        {campoTexto(QStringLiteral("VEIC_Identificacao"), 30),
                         campoTexto(QStringLiteral("UMVEIC_MesReferencia"), 2),
                         campoInteiro(QStringLiteral("UMVEIC_KmRodado")),
                         campoInteiro(QStringLiteral("UMVEIC_OdomInicial")),
                         campoInteiro(QStringLiteral("UMVEIC_OdomFinal")),
                         campoTexto(QStringLiteral("UMVEIC_HoraMaquina"), 11)});
    dados.definirCampos(QStringLiteral("SEGURO_OBRIGATORIO_VEICULO"),
                        {campoTexto(QStringLiteral("VEIC_Identificacao"), 30),
                         campoTexto(QStringLiteral("SGVEIC_Exercicio"), 4),
                         campoTexto(QStringLiteral("SGVEIC_Data"), 10),
                         campoTexto(QStringLiteral("SGVEIC_Valor"), 17)});
    registro.registrarGerador(QStringLiteral("VEICULO"), VEICULO);
    registro.registrarGerador(QStringLiteral("USO_MENSAL_VEICULO"), USO_MENSAL_VEICULO);
    registro.registrarGerador(QStringLiteral("SEGURO_OBRIGATORIO_VEICULO"), SEGURO_OBRIGATORIO_VEICULO);
}
