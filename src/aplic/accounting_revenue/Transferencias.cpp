#include "Transferencias.h"

#include "CodigosBancarios.h"
#include "CodigosReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Decimal.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"

using namespace CodigosBancarios;
using namespace TiposRet;

namespace
{

const QString MOVIMENTO = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT");

// One side of a transfer: the query's columns and the differences of its check texts.
struct Lado {
    const char *banco;
    const char *agencia;
    const char *numero;
    const char *tipo;
    const char *campoBanco;
    const char *campoAgencia;
    const char *campoNumero;
    const char *campoTipo;
    int primeiroCodigo;
    bool agenciaComConta; // the empty-agency error names the account in its text, not in its where-to-fix
};
const Lado LADOS[2] = {
    {"BCO_CODIGOORIGEM", "AGN_CODIGOORIGEM", "CCBCO_NUMEROORIGEM", "CCBCO_TIPOORIGEM", "BCO_CodigoOrigem",
     "AGN_CodigoOrigem", "CCBCO_NumeroOrigem", "CCBCO_TipoOrigem", 1, false},
    {"BCO_CODIGODESTINO", "AGN_CODIGODESTINO", "CCBCO_NUMERODESTINO", "CCBCO_TIPODESTINO",
     "BCO_CodigoDestino", "AGN_CodigoDestino", "CCBCO_NumeroDestino", "CCBCO_TipoDestino", 4, true},
};

// An amount of the movement file or of a row, held as the court's totals are: to the ten-thousandth.
Decimal parcela(const QString &texto)
{
    return CodigosReceita::valorDe(texto).arredondado(4, Decimal::Arredondamento::MetadeParaPar);
}

} // namespace

void TRANSFERENCIA_BANCARIA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("TRANSFERENCIA_BANCARIA.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Transferencia_Bancaria"));
    m.ArqAplic(QStringLiteral("banco"), m.dados().CdsVer);
    // The account numbers are the CONTAC column, fixed text as the driver always names it.
    m.SQL(
        QStringLiteral(
            "SELECT   A.NTRANSF,   ORIG.EMPRESA,    ORIG.BANCO AS BCO_CODIGOORIGEM,   ORIG.AGENCIA AS "
            "AGN_CODIGOORIGEM, ORIG.CONTAC AS CCBCO_NUMEROORIGEM, ") +
            tipoContaSQL(QStringLiteral("ORIG"), QStringLiteral("CCBCO_TipoORIGEM")) +
            QStringLiteral(
                "  DEST.BANCO AS BCO_CODIGODESTINO,   DEST.AGENCIA AS AGN_CODIGODESTINO, DEST.CONTAC AS "
                "CCBCO_NumeroDestino, ") +
            tipoContaSQL(QStringLiteral("DEST"), QStringLiteral("CCBCO_TIPODESTINO")) +
            QStringLiteral(
                "  A.DTLAN AS TBANC_DATA,   'TRANSFERENCIA ENTRE CONTAS ' AS TBANC_MOTIVO,   "
                "SUM(A.VALOR) AS TBANC_VALOR FROM   TRANSFERENCIA A   INNER JOIN DESCON DEST ON "
                "DEST.CONTA = A.CONTADESTINO   INNER JOIN DESCON ORIG ON ORIG.CONTA = A.CONTAORIGEM "
                "WHERE ") +
            contaNaoCaixa(QStringLiteral("DEST")) + QStringLiteral(" AND") +
            contaNaoCaixa(QStringLiteral("ORIG")) +
            QStringLiteral("  AND EXTRACT(MONTH FROM A.DTLAN) = ?   AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT "
                           "CADCLI.MEXER FROM CADCLI) GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12 ORDER BY "
                           "1,2,3,4,5,6,7,8,9,10,11,12 "),
        true, {c.Mes.trimmed().toInt()});
    TabelaMemoria &g = m.CdsGeral();
    const QString assunto = QStringLiteral("Transferência Bancária");
    while (!g.fim()) {
        const int l = g.atual();
        const int r = t.acrescentar();
        for (const Lado &lado : LADOS) {
            const QString banco = g.texto(l, QLatin1String(lado.banco));
            const QString agencia = g.texto(l, QLatin1String(lado.agencia));
            const QString numero = g.texto(l, QLatin1String(lado.numero));
            const QString conta = naConta(numero);
            verificarBancoAgencia(m, banco, agencia,
                                  {conta,
                                   conta,
                                   {},
                                   lado.agenciaComConta ? QStringLiteral(" ") + conta : QString(),
                                   lado.agenciaComConta ? QString() : conta,
                                   true},
                                  lado.primeiroCodigo, assunto);
            const CodigosReceita::ContaBancaria cb =
                CodigosReceita::contaBancaria(banco, agencia, numero, c, m);
            t.definir(r, QLatin1String(lado.campoBanco), cb.banco);
            t.definir(r, QLatin1String(lado.campoAgencia), cb.agencia);
            t.definir(r, QLatin1String(lado.campoNumero), cb.conta);
            t.definir(r, QLatin1String(lado.campoTipo),
                      m.Ret(S, MotorGeracao::AchaTipoContaContabil(g.texto(l, QLatin1String(lado.tipo))), 1));
        }
        const QDate data = g.data(l, QStringLiteral("TBANC_DATA"));
        t.definir(r, QStringLiteral("TBANC_Data"),
                  m.Ret(S, data.isValid() ? TabelaMemoria::textoData(data) : QString(), 10));
        t.definir(r, QStringLiteral("TBANC_NumSequencial"), g.inteiro(l, QStringLiteral("NTRANSF")));
        t.definir(r, QStringLiteral("TBANC_Valor"), m.Ret(V, g.texto(l, QStringLiteral("TBANC_VALOR")), 2));
        t.definir(r, QStringLiteral("TBANC_Motivo"),
                  m.Ret(S, g.texto(l, QStringLiteral("TBANC_MOTIVO")), 255));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void TRANSFERENCIA_FINANCEIRA_RLZD(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Transferencia_Financeira_Rlzd"));
    const bool codificado = m.politica().textosCodificados;
    const QString assunto = QStringLiteral("Transferência Financeira");

    QString competencia = QStringLiteral("  CAST(CASE ");
    for (int mes = 1; mes <= 12; ++mes) {
        const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        competencia += QStringLiteral("    WHEN CAST(EXTRACT(MONTH FROM A.DTLAN) AS INTEGER) = ") + mm +
                       QStringLiteral(" THEN EXTRACT(YEAR FROM A.DTLAN)||'/") + mm + QStringLiteral("' ");
    }
    competencia += QStringLiteral("  END AS VARCHAR(7)) AS TRFREAL_COMPETENCIA ");
    // Part 1: granted (the counterpart is the destination C); part 2: received (the counterpart is the
    // origin B).
    const auto parte = [&](int numero, const char *contraparte, const char *colunaEntidade) {
        return QStringLiteral("SELECT   A.ENTIDADEORIGEM,   A.ENTIDADEDESTINO,   CAST(") +
               QString::number(numero) +
               QStringLiteral(" AS INTEGER) AS TTRF_TIPO,   A.DTLAN AS TRFREAL_DATA, ") +
               QLatin1String(contraparte) +
               QStringLiteral(
                   ".COD_TCE AS TRFREAL_COD_ENTIDADE,   A.TRANSFENTIDADE AS TRFREAL_NUMSEQUENCIAL,   "
                   "A.VALOR AS TRFREAL_VALOR,   A.HISTO AS TRFREAL_Finalidade, ") +
               competencia +
               QStringLiteral(
                   "FROM   TRANSFENTIDADE A   INNER JOIN TABEMPRESA B ON B.EMPRESA = A.ENTIDADEORIGEM   "
                   "INNER JOIN TABEMPRESA C ON C.EMPRESA = A.ENTIDADEDESTINO WHERE ") +
               QLatin1String(colunaEntidade) +
               QStringLiteral(
                   " = ?   AND EXTRACT(MONTH FROM A.DTLAN) = ?   AND EXTRACT(YEAR FROM A.DTLAN) = "
                   "(SELECT CADCLI.MEXER FROM CADCLI)   AND ((C.tipo <> '8') or (c.tipo is null)) ");
    };
    const int entidade = c.Entidade.trimmed().toInt();
    const int mes = c.Mes.trimmed().toInt();
    m.SQL(parte(1, " C", "A.ENTIDADEORIGEM") + QStringLiteral(" UNION ALL ") +
              parte(2, " B", "A.ENTIDADEDESTINO"),
          false, {entidade, mes, entidade, mes});

    // December: the ordinary movement of the transfer accounts in the movement file of the load folder.
    const bool dezembro = c.Mes == QLatin1String("12");
    Decimal concedidoMovimento, recebidoMovimento, concedidoRealizado, recebidoRealizado;
    if (dezembro) {
        if (SistemaArquivos::existeArquivo(c.pastaCarga() + MOVIMENTO + QStringLiteral(".XML"))) {
            m.AbreXML(MOVIMENTO);
            const TabelaMemoria &mov = m.dados().CdsVer2;
            for (int i = 0; i < mov.quantidade(); ++i) {
                if (mov.texto(i, QStringLiteral("TMC_Codigo")) != QLatin1String("2"))
                    continue;
                const QString conta = mov.texto(i, QStringLiteral("ECTCE_Codigo"));
                if (conta == QLatin1String("35112000000"))
                    concedidoMovimento += parcela(mov.texto(i, QStringLiteral("MCC_ValorDebito")));
                else if (conta == QLatin1String("45112000000"))
                    recebidoMovimento += parcela(mov.texto(i, QStringLiteral("MCC_ValorCredito")));
            }
        } else {
            m.Log(QStringLiteral(
                      "Para Dezembro é necessário ter o xml \"MOVIMENTO_CONTA_CONTABIL_TCEMT\" gerado para "
                      "comparar o movimento devedor das Transferencias Financerias Concedidas e credor "
                      "das Transferencias Financeiras Recebidas."),
                  QStringLiteral("Gere o Movimento_conta_contabil_TCEMT"), 0, m.codigo(1, assunto));
        }
    }

    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const int l = g.atual();
        const int tipoConsulta = int(g.inteiro(l, QStringLiteral("TTRF_TIPO")));
        const QString entidadeTce = g.texto(l, QStringLiteral("TRFREAL_COD_ENTIDADE"));
        if (entidadeTce.trimmed().isEmpty())
            m.Log((codificado ? QStringLiteral("Código") : QStringLiteral("Codigo")) +
                      QStringLiteral(" da Entidade(TCE MT) não foi encontrado (Entidade VORN: ") +
                      g.texto(l, tipoConsulta == 1 ? QStringLiteral("ENTIDADEDESTINO")
                                                   : QStringLiteral("ENTIDADEORIGEM")) +
                      QLatin1Char(')'),
                  QStringLiteral("Módulo TCE-MT > Configurações > Entidade"), m.registroAtual(),
                  m.codigo(2, assunto));
        const Decimal valor = CodigosReceita::valorDe(g.texto(l, QStringLiteral("TRFREAL_VALOR")));
        QString tipo = QString::number(tipoConsulta);
        QString texto = g.texto(l, QStringLiteral("TRFREAL_VALOR"));
        if (valor.ehNegativo()) {
            texto = (-valor).paraTextoCurto();
            tipo = tipo == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
        }
        if (dezembro) {
            // By the query's type, before the swap: a negative value counts on the other side.
            const Decimal absoluto = parcela((valor.ehNegativo() ? -valor : valor).paraTextoCurto());
            if ((tipoConsulta == 1) != valor.ehNegativo())
                concedidoRealizado += absoluto;
            else
                recebidoRealizado += absoluto;
        }
        const int r = t.acrescentar();
        t.definir(r, QStringLiteral("TTRF_Tipo"), m.Ret(S, tipo, 1));
        t.definir(r, QStringLiteral("TRFREAL_Data"),
                  m.Ret(QStringLiteral("D"), g.texto(l, QStringLiteral("TRFREAL_DATA")), 10));
        t.definir(r, QStringLiteral("TRFREAL_Cod_Entidade"), m.Ret(S, entidadeTce, 7));
        t.definir(
            r, QStringLiteral("TRFREAL_NumSequencial"),
            m.Ret(QStringLiteral("I"), g.texto(l, QStringLiteral("TRFREAL_NUMSEQUENCIAL")), 0).toLongLong());
        t.definir(r, QStringLiteral("TRFREAL_Finalidade"),
                  m.Ret(S, g.texto(l, QStringLiteral("TRFREAL_Finalidade")), 255));
        t.definir(r, QStringLiteral("TRFREAL_Valor"), m.Ret(V, texto, 2));
        t.definir(r, QStringLiteral("TRFREAL_Competencia"),
                  m.Ret(S, g.texto(l, QStringLiteral("TRFREAL_COMPETENCIA")), 7));
        m.Incrementar();
    }

    if (dezembro) {
        const QString modulo = codificado ? QStringLiteral("Módulo") : QStringLiteral("Modulo");
        if (concedidoMovimento != concedidoRealizado)
            m.Log(QStringLiteral(
                      "O movimento contábil devedor de transferências financeiras concedidas (tabela "
                      "MOVIMENTO_CONTA_CONTABIL, contas 35112000000) deverá ser igual à soma das "
                      "transferências financeiras realizadas deste XML."),
                  QStringLiteral("Verifique no ") + modulo +
                      QStringLiteral(
                          " Contas se foi concedidas transferencias de valores para outra entidade."),
                  0, m.codigo(3, assunto));
        if (recebidoMovimento != recebidoRealizado)
            m.Log(
                QStringLiteral("O movimento contábil devedor de transferências financeiras recebida (tabela "
                               "MOVIMENTO_CONTA_CONTABIL, contas 45112000000) deverá ser igual à soma das "
                               "transferências financeiras recebidas deste XML."),
                QStringLiteral("Verifique no ") + modulo +
                    QStringLiteral(" Contas se foi recebida transferencias de valores de outras entidades."),
                0, m.codigo(3, assunto));
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresTransferencias(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(
        QStringLiteral("Transferencia_Bancaria"),
        {campoTexto(QStringLiteral("BCO_CodigoOrigem"), 3),
         campoTexto(QStringLiteral("AGN_CodigoOrigem"), 10),
         campoTexto(QStringLiteral("CCBCO_NumeroOrigem"), 16),
         campoTexto(QStringLiteral("CCBCO_TipoOrigem"), 1),
         campoTexto(QStringLiteral("BCO_CodigoDestino"), 3),
         campoTexto(QStringLiteral("AGN_CodigoDestino"), 10),
         campoTexto(QStringLiteral("CCBCO_NumeroDestino"), 16),
         campoTexto(QStringLiteral("CCBCO_TipoDestino"), 1), campoTexto(QStringLiteral("TBANC_Data"), 10),
         campoInteiro(QStringLiteral("TBANC_NumSequencial")), campoTexto(QStringLiteral("TBANC_Valor"), 17),
         campoTexto(QStringLiteral("TBANC_Motivo"), 255)});
    dados.definirCampos(QStringLiteral("Transferencia_Financeira_Rlzd"),
                        {campoTexto(QStringLiteral("TTRF_Tipo"), 1),
                         campoTexto(QStringLiteral("TRFREAL_Data"), 10),
                         campoTexto(QStringLiteral("TRFREAL_Cod_Entidade"), 7),
                         campoInteiro(QStringLiteral("TRFREAL_NumSequencial")),
                         campoTexto(QStringLiteral("TRFREAL_Finalidade"), 255),
                         campoTexto(QStringLiteral("TRFREAL_Valor"), 17),
                         campoTexto(QStringLiteral("TRFREAL_Competencia"), 7)});
    registro.registrarGerador(QStringLiteral("TRANSFERENCIA_BANCARIA"), TRANSFERENCIA_BANCARIA);
    registro.registrarGerador(QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD"), TRANSFERENCIA_FINANCEIRA_RLZD);
}
