#include "Retencoes.h"

#include "CodigosAplic.h"
#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

using namespace TiposRet;

namespace
{

const QString SEM_TIPO = QStringLiteral("98");

const QString RESOLVER_TIPO =
    QStringLiteral("Módulo Contas > Receita > Fichas de Receita > Tipo de Desconto do Tribunal");

// Organ and unit of a withholding's commitment (despes) on its allocation line (desdis): a payable of an
// earlier year (BALCO 3211...) keeps the organ and unit it had then, characters 3-4 and 5-6 of CODLO_ANT.
QString orgaoUnidadeSQL(const QString &despes, const QString &desdis)
{
    return QStringLiteral("CASE WHEN %2.BALCO LIKE '3211%' THEN SUBSTRING(%1.CODLO_ANT FROM 3 FOR 2) "
                          "ELSE SUBSTRING(%2.ORGAO FROM 1 FOR 2) END AS ORGAO, "
                          "CASE WHEN %2.BALCO LIKE '3211%' THEN SUBSTRING(%1.CODLO_ANT FROM 5 FOR 2) "
                          "ELSE %2.UNIDADE END AS UNIDADE")
        .arg(despes, desdis);
}

// DLIQ_OrigemDesconto ("1" for element 11, personnel pay, else "5") and the court's deduction type of the
// revenue allocation ("98" when it has none).
QString origemTipoSQL(const QString &despes, const QString &recdis)
{
    return QStringLiteral("CASE WHEN %1.ELEMENTO = '11' THEN '1' ELSE '5' END AS ORIGEM, "
                          "COALESCE(%2.TIPO_DESC_MT, '98') AS TIPO_DESCONTO")
        .arg(despes, recdis);
}

// The columns a withholding's select starts with: the entity of the allocation line `desdis`, the organ and
// unit, the number and year of the commitment `despes`, the liquidation's `numeros` and the year of the
// liquidation `liquidacao`, then the origin and deduction type of the revenue allocation `recdis`.
QString colunasDesconto(const QString &despes, const QString &desdis, const QString &liquidacao,
                        const QString &numeros, const QString &recdis)
{
    return QStringLiteral("SELECT %1.EMPRESA, ").arg(desdis) + orgaoUnidadeSQL(despes, desdis) +
           QStringLiteral(", %1.NEMPG, EXTRACT(YEAR FROM %1.DATAE) AS ANOEMPENHO, %2, "
                          "EXTRACT(YEAR FROM %3.DATAE) AS ANOLIQUIDACAO, ")
               .arg(despes, numeros, liquidacao) +
           origemTipoSQL(despes, recdis);
}

// The withholding lines (A) of the payment orders (B, C), with their revenue allocation (D) and the
// commitment (E) and allocation line (F) they were withheld from.
const QString DESCONTOS_PAGOS =
    QStringLiteral("FROM DESCSUB A "
                   "INNER JOIN SUBORD B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB "
                   "INNER JOIN ORDPAG C ON C.ORDPG = B.ORDPG "
                   "INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
                   "INNER JOIN DESPES E ON E.PKEMP = B.PKEMP "
                   "INNER JOIN DESDIS F ON F.FICHA = E.FICHA ");

// The condition that joins RECEIT (alias `receita`) to the one revenue entry of a withholding line (DESCSUB
// `desconto`). RECEIT names only the sub-commitment and the revenue allocation, so two withholdings on one
// allocation find both entries, and each line was written once per entry: a line takes the entry of lowest
// sequence (NLANC) whose account is registered. `subRegistros` picks, as a condition on DESSUB under the
// alias S, the sub-commitments whose entries count: the withholding's own, or those that annul it. The
// allocation is compared as "+ 0" so that the entries are read by sub-commitment only: its index would read
// every entry of the allocation (a tax withheld from every payment of the year) for each line.
QString lancamentoDaRetencao(const QString &receita, const QString &desconto, const QString &subRegistros)
{
    return QStringLiteral(
               "%1.NLANC = (SELECT MIN(R.NLANC) FROM DESSUB S "
               "INNER JOIN RECEIT R ON R.PKEMP = S.PKEMP AND R.NUMSUB = S.NUMSUB AND R.FICHA + 0 = %2.FICHA "
               "INNER JOIN DESCON RC ON RC.CONTA = R.CONTA "
               "WHERE %3) ")
        .arg(receita, desconto, subRegistros);
}

// TDBG_Codigo of the current row: the type zero-padded to 2, "98" when blank. A type that is not a number
// is the row's error, not the run's: the record goes without it.
struct TipoDesconto {
    QString texto;
    QVariant valor;
};
TipoDesconto tipoDesconto(MotorGeracao &m)
{
    const QString lido = m.CdsGeral().texto(QStringLiteral("TIPO_DESCONTO")).trimmed();
    TipoDesconto t{lido.isEmpty() ? SEM_TIPO : STRZERO(lido, 2), {}};
    if (const std::optional<qlonglong> n =
            m.inteiroOuErro(t.texto, QStringLiteral("TDBG_Codigo"), RESOLVER_TIPO))
        t.valor = *n;
    return t;
}

// ORG_Codigo, UNOR_Codigo, EMP_Numero, LIQ_Numero, DLIQ_OrigemDesconto and TDBG_Codigo, common to the four
// files; the liquidation's number comes from the column given. Returns the deduction type as text.
QString definirComuns(MotorGeracao &m, TabelaMemoria &t, int r, const QString &liquidacao)
{
    const TabelaMemoria &g = m.CdsGeral();
    CodigosDespesa::definirEmpenho(t, r, m.ctx(), g.texto(QStringLiteral("ORGAO")),
                                   g.texto(QStringLiteral("UNIDADE")),
                                   CodigosDespesa::numeroEmpenho(g.texto(QStringLiteral("NEMPG")),
                                                                 g.texto(QStringLiteral("ANOEMPENHO"))));
    t.definir(r, QStringLiteral("LIQ_Numero"),
              CodigosDespesa::numeroSequencia(g.texto(liquidacao), g.texto(QStringLiteral("ANOLIQUIDACAO"))));
    t.definir(r, QStringLiteral("DLIQ_OrigemDesconto"), g.texto(QStringLiteral("ORIGEM")));
    const TipoDesconto tipo = tipoDesconto(m);
    t.definir(r, QStringLiteral("TDBG_Codigo"), tipo.valor);
    return tipo.texto;
}

QVariant sequencial(const TabelaMemoria &g)
{
    const QString n = g.texto(QStringLiteral("NLANC")).trimmed();
    return n.isEmpty() ? 0 : n.toLongLong();
}

} // namespace

void DESCONTO_LIQUIDADO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("DESCONTO_LIQUIDADO.XML"), QStringLiteral("Desconto_Liquidado")},
        [&] {
            // The month is the payment order's: a withholding liquidated in one month and paid in the next is
            // reported in the month of payment.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("Y.DTPAG"), QStringLiteral("D.EMPRESA"), c);
            return FragmentoSQL{
                colunasDesconto(QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("A"),
                                QStringLiteral("A.NUMSUB"), QStringLiteral("E")) +
                    QStringLiteral(", 'DESCONTO DE EMPENHO' AS TDBG_OUTRO, COALESCE(SUM(C.VALOR),0) AS VALOR "
                                   "FROM DESCSUB C "
                                   "INNER JOIN SUBORD W ON W.PKEMP = C.PKEMP AND W.NUMSUB = C.NUMSUB "
                                   "INNER JOIN DESSUB H ON H.PKEMP = C.PKEMP AND H.NUMSUB = C.NUMSUB "
                                   "INNER JOIN ORDPAG Y ON Y.ORDPG = W.ORDPG "
                                   "INNER JOIN VIEWLIQ A ON A.PKEMP = C.PKEMP AND A.NUMSUB = H.NUMLIQ "
                                   "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                   "LEFT JOIN DESDIS D ON D.FICHA = B.FICHA "
                                   "LEFT JOIN RECDIS E ON E.FICHA = C.FICHA "
                                   "LEFT JOIN RECTAB F ON F.CODRE = E.CODRE "
                                   "WHERE (D.EXTRA = 'N') AND Y.COMP = 'S' AND ") +
                    mes.texto +
                    QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9 "
                                   "ORDER BY 1,2,3,4,5,6,7,8,9"),
                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const int r = l.acrescentar();
            const QString tipo = definirComuns(m, t, r, QStringLiteral("NUMSUB"));
            l.valor(QStringLiteral("DLIQ_Valor"), l.coluna(QStringLiteral("VALOR")));
            l.definir(QStringLiteral("TDBG_Outro"),
                      tipo == SEM_TIPO ? l.coluna(QStringLiteral("TDBG_OUTRO")) : QString());
        });
}

void DESCONTO_LIQUIDADO_PAGO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("DESCONTO_LIQUIDADO_PAGO.XML"), QStringLiteral("Desconto_Liquidado_Pago")},
        [&] {
            // A withholding is listed with the revenue entry it produced at payment and that entry's account
            // (a withholding without its entry is not listed), one entry per withholding
            // (lancamentoDaRetencao). The account number is the run's account-number column, CONTAC.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("C.DTPAG"), QStringLiteral("F.EMPRESA"), c);
            return FragmentoSQL{
                colunasDesconto(QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("I"),
                                QStringLiteral("I.NUMSUB"), QStringLiteral("D")) +
                    QStringLiteral(", G.NLANC, C.DTPAG, EXTRACT(YEAR FROM C.DTPAG) AS ANOPAGAMENTO, "
                                   "EXTRACT(MONTH FROM C.DTPAG) AS MESPAGAMENTO, CASE WHEN") +
                    CodigosAplic::contaCaixa(QStringLiteral("J")) +
                    QStringLiteral(
                        "THEN '3' ELSE '5' END AS TIPODOCUMENTO, J.BANCO, J.AGENCIA, J.CONTAC AS CONTA, "
                        "Coalesce(J.classpi, 0)||'-'||SUBSTRING(J.BALCO FROM 1 FOR 4) AS CLASSE, "
                        "SUM(A.VALOR) AS VALOR ") +
                    DESCONTOS_PAGOS +
                    QStringLiteral("INNER JOIN DESSUB H ON H.PKEMP = A.PKEMP AND H.NUMSUB = A.NUMSUB "
                                   "INNER JOIN VIEWLIQ I ON I.PKEMP = H.PKEMP AND I.NUMSUB = H.NUMLIQ "
                                   "LEFT JOIN RECEIT G ON ") +
                    lancamentoDaRetencao(QStringLiteral("G"), QStringLiteral("A"),
                                         QStringLiteral("S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB")) +
                    QStringLiteral("INNER JOIN DESCON J ON J.CONTA = G.CONTA "
                                   "WHERE C.COMP = 'S' AND A.VALOR >= 0 AND (F.EXTRA = 'N') AND ") +
                    mes.texto +
                    QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18 "
                                   "ORDER BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18"),
                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            TabelaMemoria &t = l.registros();
            const QString tipoDocumento = l.coluna(QStringLiteral("TIPODOCUMENTO"));
            const int r = l.acrescentar();
            definirComuns(m, t, r, QStringLiteral("NUMSUB"));
            l.definir(QStringLiteral("DLP_NumSequencial"), sequencial(g));
            l.data(QStringLiteral("DLP_Data"), l.coluna(QStringLiteral("DTPAG")));
            l.definir(QStringLiteral("DLP_ExercicioReferencia"), l.coluna(QStringLiteral("ANOPAGAMENTO")));
            l.definir(QStringLiteral("DLP_MesReferencia"),
                      STRZERO(l.coluna(QStringLiteral("MESPAGAMENTO")), 2));
            l.definir(QStringLiteral("DLP_TipoDocumento"), tipoDocumento);
            l.valor(QStringLiteral("DLP_Valor"), l.coluna(QStringLiteral("VALOR")));
            // A bank document names its account; cash (type 3) has none.
            if (QStringLiteral("1,2,4,5").contains(tipoDocumento)) {
                const QString agencia = l.coluna(QStringLiteral("AGENCIA"));
                l.texto(QStringLiteral("AGN_Codigo"),
                        CodigosAplic::agenciaBancaria(agencia, c.opcoes().CkZeroAEsquerdaNaContaBancaria),
                        10);
                l.texto(QStringLiteral("BCO_Codigo"), l.coluna(QStringLiteral("BANCO")), 3);
                l.definir(QStringLiteral("CCBCO_Numero"),
                          CodigosAplic::contaBancaria(l.coluna(QStringLiteral("CONTA")),
                                                      c.opcoes().CkZeroAEsquerdaNaContaBancaria));
                l.definir(QStringLiteral("CCBCO_Tipo"),
                          MotorGeracao::AchaTipoContaContabil(l.coluna(QStringLiteral("CLASSE"))));
            }
        });
}

void ANULACAO_ESTORNO_DESC_LIQUIDAD(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("ANULACAO_ESTORNO_DESC_LIQUIDAD.XML"),
         QStringLiteral("Anulacao_Estorno_Desc_Liquidad")},
        [&] {
            // A is the liquidation annulment, G the sub-commitment that names it; the organ and unit are
            // always the allocation line's. The motive is the same text on every row, so the order of the
            // other grouped columns is the order of the groups. More than one sub-commitment may name the
            // annulment (NUMSUBA), and each wrote the annulment's withholdings again: G is the first of them,
            // the lowest NUMSUB.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DATAE"), QStringLiteral("D.EMPRESA"), c);
            return FragmentoSQL{
                QStringLiteral("SELECT D.EMPRESA, D.ORGAO, D.UNIDADE, B.NEMPG, "
                               "EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, G.NUMSUB, "
                               "EXTRACT(YEAR FROM G.DATAE) AS ANOLIQUIDACAO, ") +
                    origemTipoSQL(QStringLiteral("B"), QStringLiteral("E")) +
                    QStringLiteral(", 'ESTORNO DE DESCONTO LIQUIDADO' AS MOTIVO, "
                                   "(COALESCE(SUM(C.VALOR),0) * -1) AS VALOR "
                                   "FROM VIEWLIQ A "
                                   "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                   "INNER JOIN DESCSUB C ON C.PKEMP = A.PKEMP AND C.NUMSUB = A.NUMSUB "
                                   "INNER JOIN DESDIS D ON D.FICHA = B.FICHA "
                                   "INNER JOIN RECDIS E ON E.FICHA = C.FICHA "
                                   "INNER JOIN DESSUB G ON G.PKEMP = A.PKEMP AND G.NUMSUBA = A.NUMSUB "
                                   "AND G.NUMSUB = (SELECT MIN(S.NUMSUB) FROM DESSUB S "
                                   "  WHERE S.PKEMP = A.PKEMP AND S.NUMSUBA = A.NUMSUB) "
                                   "LEFT JOIN RECTAB F ON F.CODRE = E.CODRE "
                                   "WHERE A.VADEM < 0 AND (D.EXTRA = 'N' OR D.BALCO LIKE '3211%') AND ") +
                    mes.texto +
                    QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10 "
                                   "ORDER BY 1,2,3,4,5,6,7,8,9"),
                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const int r = l.acrescentar();
            definirComuns(m, t, r, QStringLiteral("NUMSUB"));
            l.definir(QStringLiteral("AEDLIQ_Motivo"), l.coluna(QStringLiteral("MOTIVO")));
            l.valor(QStringLiteral("AEDLIQ_Valor"), l.coluna(QStringLiteral("VALOR")));
        });
}

void ANULACAO_ESTORNO_DESC_LIQ_PAGO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const QString liquidacao =
        m.politica().estornoDescontoPelaLiquidacao ? QStringLiteral("NUMLIQ") : QStringLiteral("NUMSUB");
    m.gerarArquivo(
        {QStringLiteral("ANULACAO_ESTORNO_DESC_LIQ_PAGO.XML"),
         QStringLiteral("Anulacao_Estorno_Desc_Liq_Pago")},
        [&] {
            // One record per withholding line of an annulling payment order (C.VALOR < 0); I is the
            // sub-commitment that annuls the withholding's, G the revenue entry it reversed. More than one
            // sub-commitment may annul it and each may hold more than one entry of the line's allocation:
            // the line takes one entry, the lowest NLANC among them (lancamentoDaRetencao), and I is its
            // sub-commitment. The entry names the commitment, the sub-commitment and the withheld allocation
            // line, so rows that tie on the order write the same record.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("C.DTPAG"), QStringLiteral("F.EMPRESA"), c);
            return FragmentoSQL{
                colunasDesconto(QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("I"),
                                QStringLiteral("I.NUMLIQ, I.NUMSUB"), QStringLiteral("D")) +
                    QStringLiteral(", G.NLANC, 'ANULAÇÃO DE PAGAMENTO' AS MOTIVO, (A.VALOR * -1) AS VALOR ") +
                    DESCONTOS_PAGOS + QStringLiteral("INNER JOIN RECEIT G ON ") +
                    lancamentoDaRetencao(QStringLiteral("G"), QStringLiteral("A"),
                                         QStringLiteral("S.PKEMP = A.PKEMP AND S.NUMSUBA = A.NUMSUB")) +
                    QStringLiteral("INNER JOIN DESSUB I ON I.PKEMP = G.PKEMP AND I.NUMSUB = G.NUMSUB "
                                   "AND I.NUMSUBA = A.NUMSUB "
                                   "INNER JOIN DESCON J ON J.CONTA = G.CONTA "
                                   "WHERE C.COMP = 'S' AND C.VALOR < 0 "
                                   "AND (F.EXTRA = 'N' OR F.BALCO LIKE '3211%') AND ") +
                    mes.texto + QStringLiteral(" ORDER BY E.NEMPG, I.NUMLIQ, G.NLANC, A.VALOR"),
                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            TabelaMemoria &t = l.registros();
            const int r = l.acrescentar();
            definirComuns(m, t, r, liquidacao);
            l.definir(QStringLiteral("DLP_NumSequencial"), sequencial(g));
            l.definir(QStringLiteral("AEDLP_Motivo"), l.coluna(QStringLiteral("MOTIVO")));
            l.valor(QStringLiteral("AEDLP_Valor"), l.coluna(QStringLiteral("VALOR")));
        });
}

void registrarGeradoresRetencoes(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(
        QStringLiteral("Desconto_Liquidado"),
        {campoTexto(QStringLiteral("EMP_Numero"), 11), campoTexto(QStringLiteral("LIQ_Numero"), 11),
         campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoInteiro(QStringLiteral("TDBG_Codigo")), campoTexto(QStringLiteral("DLIQ_OrigemDesconto"), 1),
         campoTexto(QStringLiteral("DLIQ_Valor"), 17), campoTexto(QStringLiteral("TDBG_Outro"), 255)});
    dados.definirCampos(
        QStringLiteral("Desconto_Liquidado_Pago"),
        {campoTexto(QStringLiteral("DLIQ_OrigemDesconto"), 1), campoTexto(QStringLiteral("EMP_Numero"), 11),
         campoTexto(QStringLiteral("LIQ_Numero"), 11), campoTexto(QStringLiteral("ORG_Codigo"), 2),
         campoInteiro(QStringLiteral("TDBG_Codigo")), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoInteiro(QStringLiteral("DLP_NumSequencial")), campoTexto(QStringLiteral("DLP_Data"), 10),
         campoTexto(QStringLiteral("DLP_ExercicioReferencia"), 4),
         campoTexto(QStringLiteral("DLP_MesReferencia"), 2),
         campoTexto(QStringLiteral("DLP_TipoDocumento"), 1), campoTexto(QStringLiteral("DLP_Valor"), 17),
         campoTexto(QStringLiteral("AGN_Codigo"), 10), campoTexto(QStringLiteral("BCO_Codigo"), 3),
         campoTexto(QStringLiteral("CCBCO_Numero"), 16), campoTexto(QStringLiteral("CCBCO_Tipo"), 1)});
    dados.definirCampos(
        QStringLiteral("Anulacao_Estorno_Desc_Liquidad"),
        {campoTexto(QStringLiteral("DLIQ_OrigemDesconto"), 1), campoTexto(QStringLiteral("EMP_Numero"), 11),
         campoTexto(QStringLiteral("LIQ_Numero"), 11), campoTexto(QStringLiteral("ORG_Codigo"), 2),
         campoInteiro(QStringLiteral("TDBG_Codigo")), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("AEDLIQ_Motivo"), 255), campoTexto(QStringLiteral("AEDLIQ_Valor"), 17)});
    dados.definirCampos(
        QStringLiteral("Anulacao_Estorno_Desc_Liq_Pago"),
        {campoTexto(QStringLiteral("DLIQ_OrigemDesconto"), 1),
         campoInteiro(QStringLiteral("DLP_NumSequencial")), campoTexto(QStringLiteral("EMP_Numero"), 11),
         campoTexto(QStringLiteral("LIQ_Numero"), 11), campoTexto(QStringLiteral("ORG_Codigo"), 2),
         campoInteiro(QStringLiteral("TDBG_Codigo")), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("AEDLP_Motivo"), 255), campoTexto(QStringLiteral("AEDLP_Valor"), 17)});
    registro.registrarGerador(QStringLiteral("DESCONTO_LIQUIDADO"), DESCONTO_LIQUIDADO);
    registro.registrarGerador(QStringLiteral("DESCONTO_LIQUIDADO_PAGO"), DESCONTO_LIQUIDADO_PAGO);
    registro.registrarGerador(QStringLiteral("ANULACAO_ESTORNO_DESC_LIQUIDAD"),
                              ANULACAO_ESTORNO_DESC_LIQUIDAD);
    registro.registrarGerador(QStringLiteral("ANULACAO_ESTORNO_DESC_LIQ_PAGO"),
                              ANULACAO_ESTORNO_DESC_LIQ_PAGO);
}
