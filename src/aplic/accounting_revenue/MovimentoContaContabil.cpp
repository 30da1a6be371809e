#include "MovimentoContaContabil.h"

#include "CodigosContabilReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QSet>
#include <QStringEncoder>

using CodigosContabilReceita::juntar;

namespace
{

const QString LAYOUT_MOVIMENTO_CONTA = QStringLiteral("Movimento_Conta_Contabil_TCEMT");
const QString ARQUIVO_DUPLICADAS = QStringLiteral("CONTA_DUPLICADA.TXT");

// The ancestor column of each level and the significant prefix of its code (1, 2, 3, 5, 7, 9 and 11
// digits for levels 1 to 7; level 8 is the account itself).
struct Nivel {
    const char *coluna;
    const char *prefixo;
};
const Nivel NIVEIS[8] = {
    {"b.n1", "Substring(b.n1 from 1 for 1)"},  {"b.n2", "Substring(b.n2 from 1 for 2)"},
    {"b.n3", "Substring(b.n3 from 1 for 3)"},  {"b.n4", "Substring(b.n4 from 1 for 5)"},
    {"b.n5", "Substring(b.n5 from 1 for 7)"},  {"b.n6", "Substring(b.n6 from 1 for 9)"},
    {"b.n7", "Substring(b.n7 from 1 for 11)"}, {"b.n8", "b.n8"},
};

// The monthly selects read the account groups apart: every group but 3 and 4, then 3, then 4.
const char *const GRUPOS_MENSAIS[3] = {"  AND SUBSTRING(A.BALCO FROM 1 FOR 1) NOT IN (3,4) ",
                                       "  AND SUBSTRING(A.BALCO FROM 1 FOR 1) IN (3) ",
                                       "  AND SUBSTRING(A.BALCO FROM 1 FOR 1) IN (4) "};

// The same month of the exercise as a range of dates, beside the month and year tests it repeats: the
// journal is then read through its date index instead of whole for each of the selects. The range holds
// exactly the dates the tests accept (from the month's first day to the next month's, the exercise year
// from CADCLI), so the rows are the same.
const QString MES_EM_DATAS = QStringLiteral(
    "  AND A.DATAE >= DATEADD(? MONTH TO CAST((SELECT CADCLI.MEXER FROM CADCLI) || '-01-01' AS DATE)) "
    "  AND A.DATAE < DATEADD(? MONTH TO CAST((SELECT CADCLI.MEXER FROM CADCLI) || '-01-01' AS DATE)) ");

// A date every row of the load takes is given to the rows here, not in the query, so that the query
// holds no value but its bound ones: the date column is then null and each level's lines are grouped
// over the whole period.
const QString DATA_UNICA = QStringLiteral("  CAST(NULL AS DATE) AS MCC_DATA, ");

QString inicioSelect(const Nivel &n, const QString &colunaData)
{
    return QStringLiteral("SELECT   A.UG AS EMPRESA,   CAST(") + QLatin1String(n.coluna) +
           QStringLiteral(" AS VARCHAR(11)) AS ECTCE_CODIGO,   CAST(") + QLatin1String(n.prefixo) +
           QStringLiteral(" AS VARCHAR(11)) AS BALCO, ") + colunaData;
}

// Planning and initial load: the opening lines, each counted once per level, as opening movement.
FragmentoSQL selectsAbertura(const ContextoGeracao &c)
{
    const QString onde = c.tipoCarga() == CargaInicial
                             ? QStringLiteral("  A.IE IN ('0','1') ")
                             : QStringLiteral("  A.IE IN ('2')   AND A.evento IN ('0.I.0001','0.I.0002',"
                                              "'0.I.0004', '0.I.0005') ");
    QStringList selects;
    for (const Nivel &n : NIVEIS)
        selects << inicioSelect(n, DATA_UNICA) +
                       QStringLiteral("  '1' as TMC_CODIGO,   COALESCE(SUM(A.DEBIT),0) AS MCC_VALORDEBITO,   "
                                      "COALESCE(SUM(A.CREDI),0) AS MCC_VALORCREDITO FROM   CONDIA_TCE A   "
                                      "INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO WHERE ") +
                       onde + QStringLiteral("GROUP BY 1,2,3,4,5 ");
    return {selects.join(QStringLiteral(" UNION ALL ")), {}};
}

// Monthly load: the month's lines of kinds 3 to 29 (every kind above 2 in December), per level and
// account group. Lines of event "8.13-24A" in groups 3 and 4 count as ordinary movement even when they
// close the exercise.
FragmentoSQL selectsMes(const ContextoGeracao &c, bool dataDaLinha, bool excluiEvento91403)
{
    const int mes = CodigosContabilReceita::primeiroDiaMes(c).month();
    const QString tipos =
        mes < 12 ? QStringLiteral("( A.IE > 2 AND A.IE < 30 ) ") : QStringLiteral(" A.IE > 2 ");
    const QString evento = excluiEvento91403
                               ? QStringLiteral("  AND ((A.EVENTO IS NULL) OR (A.EVENTO <> '9.14-03')) ")
                               : QString();
    FragmentoSQL r;
    for (const char *grupo : GRUPOS_MENSAIS) {
        for (const Nivel &n : NIVEIS) {
            if (!r.texto.isEmpty())
                r.texto += QStringLiteral(" UNION ALL ");
            r = juntar(
                {r,
                 {inicioSelect(n, dataDaLinha ? QStringLiteral("  A.DATAE AS MCC_DATA, ") : DATA_UNICA) +
                      QStringLiteral(
                          "  CASE     WHEN A.EVENTO = '8.13-24A' AND A.GRUPO IN (3,4) THEN '2'     WHEN "
                          "A.IE IN(32,33,34) THEN '3'     WHEN (A.ESTORNO = 'S') THEN '6'     ELSE '2'   "
                          "END as TMC_CODIGO,   COALESCE(SUM(CAST(A.DEBIT AS NUMERIC(18,2))),0) AS "
                          "MCC_VALORDEBITO,   COALESCE(SUM(CAST(A.CREDI AS NUMERIC(18,2))),0) AS "
                          "MCC_VALORCREDITO FROM   CONDIA_TCE A   INNER JOIN CONPLA_TCE B ON B.BALCO = "
                          "A.BALCO WHERE ") +
                      tipos +
                      QStringLiteral(
                          "  AND EXTRACT(MONTH FROM A.DATAE) = ?   AND EXTRACT(YEAR FROM A.DATAE) = "
                          "(SELECT CADCLI.MEXER FROM CADCLI) ") +
                      MES_EM_DATAS + evento + QLatin1String(grupo) + QStringLiteral("GROUP BY 1,2,3,4,5 "),
                  {mes, mes - 1, mes}}});
        }
    }
    return r;
}

// The account as x.x.x.xx.xx.xx.xx.
QString contaFormatada(const QString &cc)
{
    return QStringList{cc.mid(0, 1), cc.mid(1, 1), cc.mid(2, 1), cc.mid(3, 2),
                       cc.mid(5, 2), cc.mid(7, 2), cc.mid(9, 2)}
        .join(QLatin1Char('.'));
}

} // namespace

void MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const PoliticaGeracao &politica = m.politica();
    c.ArqXML = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;

    // Developer mode lists the ignored duplicates in the output folder.
    const bool listaDuplicadas = c.FazDEBUG;
    QStringList duplicadas;

    TabelaMemoria &t = m.dados().recriar(LAYOUT_MOVIMENTO_CONTA);
    const int tipo = c.tipoCarga();
    const bool abertura = tipo == CargaInicial || tipo == PecasPlanejamento;
    // The date every row takes, DD/MM/YYYY, when the query leaves it out: the opening date, or the
    // month's last day under "Gerar Datas do Lançto. do Diario p/ o Final do Periodo".
    QString dataUnica;
    if (abertura)
        dataUnica = CodigosContabilReceita::dataMovimento(c, politica.diarioSegueOpcoesDeData)
                        .replace(QLatin1Char('.'), QLatin1Char('/'));
    else if (politica.diarioSegueOpcoesDeData && c.CheckData31)
        dataUnica = TabelaMemoria::textoData(CodigosContabilReceita::ultimoDiaMes(c));

    // The chart's accounts, read once: a row whose code is not one of them is left out.
    const TabelaMemoria plano =
        CodigosContabilReceita::consultar(m.banco(), {QStringLiteral("SELECT BALCO FROM CONPLA_TCE"), {}});
    QSet<QString> contas;
    for (int i = 0; i < plano.quantidade(); ++i)
        contas.insert(plano.texto(i, 0));

    const FragmentoSQL consulta = juntar(
        {abertura ? selectsAbertura(c) : selectsMes(c, dataUnica.isEmpty(), politica.diarioExcluiEvento91403),
         {QStringLiteral(" ORDER BY 1,4,2,3,5 ASC"), {}}});
    m.SQL(consulta.texto, true, consulta.parametros);

    TabelaMemoria &g = m.CdsGeral();
    const int colConta = g.campoObrigatorio(QStringLiteral("ECTCE_CODIGO"));
    const int colData = g.campoObrigatorio(QStringLiteral("MCC_DATA"));
    const int colTipo = g.campoObrigatorio(QStringLiteral("TMC_CODIGO"));
    const int colDebito = g.campoObrigatorio(QStringLiteral("MCC_VALORDEBITO"));
    const int colCredito = g.campoObrigatorio(QStringLiteral("MCC_VALORCREDITO"));
    const int fConta = t.campoObrigatorio(QStringLiteral("ECTCE_Codigo"));
    const int fData = t.campoObrigatorio(QStringLiteral("MCC_Data"));
    const int fTipo = t.campoObrigatorio(QStringLiteral("TMC_Codigo"));
    const int fDebito = t.campoObrigatorio(QStringLiteral("MCC_ValorDebito"));
    const int fCredito = t.campoObrigatorio(QStringLiteral("MCC_ValorCredito"));
    const QString S = QStringLiteral("S");
    const QString V = QStringLiteral("V");

    QSet<QString> chaves;
    bool temEncerra3 = false;
    int duplicadasIgnoradas = 0;
    m.contaInserida(QString());
    while (!g.fim()) {
        const int linha = g.atual();
        const QString cc = g.texto(linha, colConta);
        if (!g.nulo(linha, colConta) && contas.contains(cc)) {
            const QString formatada = contaFormatada(cc);
            m.contaInserida(formatada);
            const QString conta = m.Ret(S, cc, 11);
            const QString tipoMov = m.Ret(S, g.texto(linha, colTipo), 1);
            const QString data = dataUnica.isEmpty()
                                     ? g.texto(linha, colData).replace(QLatin1Char('.'), QLatin1Char('/'))
                                     : dataUnica;
            const QString chave = conta + QLatin1Char('|') + tipoMov + QLatin1Char('|') + data;
            if (chaves.contains(chave)) {
                m.contaDuplicada(++duplicadasIgnoradas, formatada);
                if (listaDuplicadas)
                    duplicadas << formatada + QStringLiteral(" - Debito: ") +
                                      Formatar(QStringLiteral("###.###.##0,00"),
                                               Decimal::deTexto(g.texto(linha, colDebito))) +
                                      QStringLiteral(" - Credito: ") +
                                      Formatar(QStringLiteral("###.###.##0,00"),
                                               Decimal::deTexto(g.texto(linha, colCredito)));
            } else {
                chaves.insert(chave);
                if (c.Mes == QLatin1String("12") && tipoMov == QLatin1String("3"))
                    temEncerra3 = true;
                const int r = t.acrescentar();
                t.definir(r, fConta, conta);
                t.definir(r, fData, data);
                t.definir(r, fTipo, tipoMov);
                t.definir(r, fDebito, m.Ret(V, g.texto(linha, colDebito), 2));
                t.definir(r, fCredito, m.Ret(V, g.texto(linha, colCredito), 2));
            }
        }
        m.Incrementar();
    }
    // The entry points at the row the query ends on, its last.
    if (c.Mes == QLatin1String("12") && !temEncerra3)
        m.Log(QStringLiteral("É obrigatório enviar o tipo \"2-Movimento Mensal\" e \"3-Encerramento do "
                             "Exercício\" para esta carga"),
              QStringLiteral("Módulo Diário > Lançto Final > Encerramento"), g.quantidade(),
              m.codigo(1, QStringLiteral("Encerramento")));

    if (listaDuplicadas) {
        QByteArray texto;
        QStringEncoder ansi("windows-1252");
        for (const QString &l : duplicadas)
            texto += ansi.encode(l + QStringLiteral("\r\n"));
        QString motivo;
        const QString caminho = SistemaArquivos::caminhoReal(c.Caminho + ARQUIVO_DUPLICADAS);
        if (!SistemaArquivos::gravarArquivoInteiro(caminho, texto, &motivo))
            throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo ") +
                                SistemaArquivos::caminhoExibido(caminho) + QStringLiteral(": ") + motivo);
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresMovimentoContaContabil(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(LAYOUT_MOVIMENTO_CONTA, {campoTexto(QStringLiteral("ECTCE_Codigo"), 11),
                                                 campoTexto(QStringLiteral("MCC_Data"), 10),
                                                 campoTexto(QStringLiteral("TMC_Codigo"), 1),
                                                 campoTexto(QStringLiteral("MCC_ValorDebito"), 17),
                                                 campoTexto(QStringLiteral("MCC_ValorCredito"), 17)});
    registro.registrarGerador(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO"),
                              MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO);
}
