/*
 * Turns the month's reimbursement credits in the journal into the rows of one XML file, and keeps
 * a second list entry that yields no rows. Registration declares the record layout and ties both
 * generators to their names. The main generator hands the engine a query builder and a row
 * callback: the query groups and sums, the callback formats the columns and fills one record. The
 * end-of-period date option shapes both, so the two must be changed together.
 */
#include "ReceitaRessarcimento.h"

#include "CodigosAplic.h"
#include "CodigosContabilReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

namespace
{

// The declared layout, the registered generator and the file request meet through this name, so
// the three uses must stay the same.
const QString LAYOUT_RECEITA_RESSARCIMENTO = QStringLiteral("RECEITA_RESSARCIMENTO");

} // namespace

using namespace TiposRet;

void RECEITA_RESSARCIMENTO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // "Gerar Datas do Lançto. do Diario p/ o Final do Periodo" dates every row on the month's last day:
    // the query then groups the month as one date and leaves the date to the rows.
    const bool fimDoPeriodo = m.politica().diarioSegueOpcoesDeData && c.opcoes().CheckData31;
    // Worked out once, because the date is the same for the whole file. It is empty when the rows
    // bring their own dates, and the callback then does not read it.
    const QString dataUnica =
        fimDoPeriodo ? TabelaMemoria::textoData(CodigosContabilReceita::ultimoDiaMes(c)) : QString();
    // GROUP BY counts positions: the first eight columns are the key, the ninth is the sum and the
    // tenth a constant. The null date keeps position 3 filled, so credits of 100.00 on day 5 and
    // 50.00 on day 9 to one account and movement make one row of 150.00 with the end-of-period
    // option, and two rows without it. A column added or moved must be matched in that list.
    const auto consulta = [&] {
        const int mes = CodigosContabilReceita::primeiroDiaMes(c).month();
        // The CASE tests IE 34 first, so such a line gives '3' even when its ESTORNO is 'S'; other
        // lines marked 'S' give '6' and the rest '2'.
        return FragmentoSQL{
                   QStringLiteral("SELECT A.UG AS EMPRESA, CAST(A.BALCO AS VARCHAR(11)) AS ECTCE_CODIGO, ") +
                       (fimDoPeriodo ? QStringLiteral("CAST(NULL AS DATE) AS MCC_DATA, ")
                                     : QStringLiteral("A.DATAE AS MCC_DATA, ")) +
                       QStringLiteral("CASE WHEN A.IE IN (34) THEN '3' WHEN A.ESTORNO = 'S' THEN '6' "
                                      "ELSE '2' END AS TMC_CODIGO, "
                                      "'0' AS RR_NumSequencial, '3' AS RR_TipoRessarcimento, "
                                      "'' AS CG_IDENTIFICACAO, '' AS RR_NumProcesso, "
                                      "COALESCE(SUM(CAST(A.CREDI AS NUMERIC(18,2))),0) AS RR_Valor, "
                                      "'' AS RR_NomeArqPDF "
                                      "FROM CONDIA_TCE A "
                                      "WHERE A.IE IN (33,32,10,4,34) "
                                      "AND ((BALCO LIKE '4192106%') OR (BALCO LIKE '419329951%')) "
                                      "AND EXTRACT(MONTH FROM A.DATAE) = ? "
                                      "AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI) "),
                   {mes}} +
               // The month's lines through the journal's date index.
               CodigosAplic::mesDoExercicioEmDatas(QStringLiteral("A.DATAE"), mes) +
               c.daEntidade(QStringLiteral("A.UG")) + QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8 ");
    };
    m.gerarArquivo(
        {QStringLiteral("RECEITA_RESSARCIMENTO.XML"), LAYOUT_RECEITA_RESSARCIMENTO}, consulta,
        [&](LinhaArquivo &l) {
            const QString identificacao = MascaraCnpjCpfCei(l.coluna(QStringLiteral("CG_IDENTIFICACAO")));
            const QString data =
                fimDoPeriodo
                    ? dataUnica
                    : l.coluna(QStringLiteral("MCC_DATA")).replace(QLatin1Char('.'), QLatin1Char('/'));
            const QString sequencial = l.coluna(QStringLiteral("RR_NumSequencial"));
            // The name fills its field exactly: for March 2024 it is RR_202403_00000.PDF, 19
            // characters, the width given to RR_NomeArqPDF.
            const QString pdf =
                CodigosAplic::nomeArquivoPDF(QStringLiteral("RR_"), c.parametros().ano(),
                                             c.parametros().mes(), OnlyDigit(sequencial).toLongLong());
            // The result is not looked at: the row is written whether or not the document exists.
            CodigosAplic::avisarPDFAusente(m, pdf,
                                           QStringLiteral("Indicativo: Crie ou altere Arquivo ") + pdf +
                                               QStringLiteral(" confome solicitado pelo Aplic"),
                                           QStringLiteral("Lançto n.º ") + sequencial,
                                           m.codigo(1, QStringLiteral("Documento")));

            // Comes before the field writes below, which fill the record it adds.
            l.acrescentar();
            l.texto(QStringLiteral("ECTCE_Codigo"), l.coluna(QStringLiteral("ECTCE_CODIGO")), 11);
            l.definir(QStringLiteral("MCC_Data"), data);
            l.texto(QStringLiteral("TMC_Codigo"), l.coluna(QStringLiteral("TMC_CODIGO")), 1);
            l.definir(QStringLiteral("RR_NumSequencial"), m.Ret(I, sequencial, 0));
            l.definir(QStringLiteral("RR_TipoRessarcimento"),
                      m.Ret(I, l.coluna(QStringLiteral("RR_TipoRessarcimento")), 0));
            l.texto(QStringLiteral("CG_IDENTIFICACAO"), identificacao, 20);
            l.definir(QStringLiteral("RR_NumProcesso"), QString());
            l.valor(QStringLiteral("RR_Valor"), l.coluna(QStringLiteral("RR_Valor")));
            l.texto(QStringLiteral("RR_NomeArqPDF"), pdf, 19);
        });
}

void RENUNCIA_RECEITA(ContextoGeracao &c)
{
    // The name is set before the call, so that the empty procedure runs with this file as the
    // current one.
    c.motor().arquivoAtual().ArqXML = QStringLiteral("RENUNCIA_RECEITA.XML");
    c.motor().ProcedureVazia();
}

void registrarGeradoresReceitaRessarcimento(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Field names and widths must agree with what the row callback writes, for example 11 for the
    // account and 20 for the identification.
    dados.definirCampos(
        LAYOUT_RECEITA_RESSARCIMENTO,
        {campoTexto(QStringLiteral("ECTCE_Codigo"), 11), campoTexto(QStringLiteral("MCC_Data"), 10),
         campoTexto(QStringLiteral("TMC_Codigo"), 1), campoInteiro(QStringLiteral("RR_NumSequencial")),
         campoInteiro(QStringLiteral("RR_TipoRessarcimento")),
         campoTexto(QStringLiteral("CG_IDENTIFICACAO"), 20), campoTexto(QStringLiteral("RR_NumProcesso"), 14),
         campoTexto(QStringLiteral("RR_Valor"), 17), campoTexto(QStringLiteral("RR_NomeArqPDF"), 19)});
    registro.registrarGerador(LAYOUT_RECEITA_RESSARCIMENTO, RECEITA_RESSARCIMENTO);
    registro.registrarGerador(QStringLiteral("RENUNCIA_RECEITA"), RENUNCIA_RECEITA);
}
