/*
 * Builds the five revaluation files: each public function composes one SQL query and hands it,
 * with a row callback, to the engine's gerarArquivo. The ordinance ties the files together, since
 * every query brings the PORTARIA columns and every callback passes them through definirPortaria,
 * so commissions, members, acts and items name it in the same form. The two item files share
 * gerarItensReavaliacao and differ by a flag. The registration function declares the layouts under
 * the names the generators give to gerarArquivo, so the two sides have to change together.
 */
#include "Reavaliacao.h"

#include "CodigosAplic.h"
#include "CodigosPatrimonio.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

using CodigosPatrimonio::PORTARIA;
using CodigosPatrimonio::TIPO_MEMBRO;

namespace
{

// Kind of asset of a revaluation: "2" movable (account 1231), "1" any other.
const QString TIPO_BEM = QStringLiteral("CASE WHEN %1 LIKE '1231%' THEN '2' ELSE '1' END");

// Joins the row's ordinance number and year into the one text the layouts hold. The query behind
// the row has to include the PORTARIA fragment, because the columns PORTARIA and ANOPORTARIA are
// read by name. The target field is a parameter because the item files call it RVBENS_NumPortaria
// and the others CMRVBENS_NumPortaria.
void definirPortaria(LinhaArquivo &l, const QString &campo)
{
    l.definir(campo, CodigosPatrimonio::numeroPortaria(l.coluna(QStringLiteral("PORTARIA")),
                                                       l.coluna(QStringLiteral("ANOPORTARIA"))));
}

// The items of one kind of asset: one per revaluation movement of the month, never summed.
void gerarItensReavaliacao(ContextoGeracao &c, bool movel)
{
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("A.DATA_MOV"), c);
    // A movement of -500 goes out as 500 with result "2", one of 500 as 500 with "1"; zero gives
    // "3", and so does a null amount, which itself stays null. The inner joins drop a movement
    // that has no commission or whose asset's entity is not in TABEMPRESA. ORDER BY counts column
    // positions, including those PORTARIA contributes, so a column added before RESULTADO can
    // shift the sort, which runs by entity, ordinance, date and asset.
    const FragmentoSQL consulta{
        QStringLiteral("SELECT B.EMPRESA_PAT AS EMPRESA,") + PORTARIA.arg(QLatin1Char('C')) +
            QStringLiteral(", B.CODIGO_GRU_PAT || B.CHAPA_PAT AS GRUPOCHAPA, B.CODIGO_TIP_PAT, A.DATA_MOV AS "
                           "DATAMOV, ") +
            TIPO_BEM.arg(QStringLiteral("B.CODIGO_CPL_PAT")) +
            QStringLiteral(" AS TIPO, "
                           "CASE WHEN A.VALOR_MOV < 0 THEN A.VALOR_MOV * -1 ELSE A.VALOR_MOV END AS VALOR, "
                           "CASE WHEN A.VALOR_MOV > 0 THEN '1' WHEN A.VALOR_MOV < 0 THEN '2' ELSE '3' "
                           "END AS RESULTADO "
                           "FROM PT_MOVBEM A "
                           "INNER JOIN PT_CADPAT B ON B.CODIGO_PAT = A.CODIGO_PAT_MOV "
                           "INNER JOIN PT_COMISSAO_REAV C ON C.CODIGO_COM = A.CODIGO_COM_MOV "
                           "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA_PAT "
                           "WHERE A.TIPO_MOV = 'R' AND B.CODIGO_CPL_PAT LIKE '") +
            (movel ? QStringLiteral("1231") : QStringLiteral("1232")) + QStringLiteral("%' AND ") +
            mes.texto + QStringLiteral(" ORDER BY 1, 2, 3, 6, 4"),
        mes.parametros};

    // Begins the names of the amount and result fields, and must give the names declared at
    // registration, such as IRVMOV_Valor. The row callback holds it by reference, so it has to
    // stay alive until gerarArquivo returns.
    const QString prefixo = movel ? QStringLiteral("IRVMOV") : QStringLiteral("IRVIMOV");
    // Movements of one asset and day tie: the entity's keep the every-entity order.
    c.motor().gerarArquivo(
        movel ? ArquivoXML{QStringLiteral("ITEM_REAVALIACAO_BENS_MOVEIS.XML"),
                           QStringLiteral("Item_Reavaliacao_Bens_Moveis")}
              : ArquivoXML{QStringLiteral("ITEM_REAVALIACAO_BENS_IMOVEIS.XML"),
                           QStringLiteral("Item_Reavaliacao_Bens_Imoveis")},
        CodigosPatrimonio::daEntidadeNaOrdemDeTodas(consulta, c), [&c, movel, &prefixo](LinhaArquivo &l) {
            const QString grupoChapa = l.coluna(QStringLiteral("GRUPOCHAPA"));
            l.acrescentar();
            definirPortaria(l, QStringLiteral("RVBENS_NumPortaria"));
            // The same group and plate text identifies both kinds, but a movable asset goes by its
            // asset number, which also depends on the asset type and on a load option, and an
            // immovable one by its registration. Only the matching field exists in each layout.
            if (movel)
                l.definir(QStringLiteral("MOV_NumRP"),
                          CodigosPatrimonio::numeroBemMovel(grupoChapa,
                                                            l.coluna(QStringLiteral("CODIGO_TIP_PAT")),
                                                            c.opcoes().CkNumeroBemMovelDiferenciado));
            else
                l.definir(QStringLiteral("IMOV_Matricula"), CodigosPatrimonio::matriculaImovel(grupoChapa));
            l.data(QStringLiteral("RVBENS_Data"), l.coluna(QStringLiteral("DATAMOV")));
            // The account filter of the query fixes this value: "2" on every row of the movable
            // file and "1" on every row of the immovable one.
            l.texto(QStringLiteral("RVBENS_Tipo"), l.coluna(QStringLiteral("TIPO")), 1);
            l.valor(prefixo + QStringLiteral("_Valor"), l.coluna(QStringLiteral("VALOR")));
            l.texto(prefixo + QStringLiteral("_ResultadoAvaliacao"), l.coluna(QStringLiteral("RESULTADO")),
                    1);
        });
}

} // namespace

// Lists the commissions by the date of their ordinance, not by the date of any revaluation, so a
// commission named in March goes in the March load even if its movements come later.
void COMISSAO_REAVALIACAO_BENS(ContextoGeracao &c)
{
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("A.DTPORTARIA_COM"), c);
    // "SELECT" has no space after it, so the PORTARIA fragment has to bring its own. The month
    // filter is the sole source of parameters here.
    const FragmentoSQL consulta{QStringLiteral("SELECT") + PORTARIA.arg(QLatin1Char('A')) +
                                    QStringLiteral(", A.DTPORTARIA_COM AS DATAPORTARIA "
                                                   "FROM PT_COMISSAO_REAV A "
                                                   "WHERE ") +
                                    mes.texto + QStringLiteral(" ORDER BY A.DTPORTARIA_COM, A.PORTARIA_COM"),
                                mes.parametros};
    // The commission has no entity: every entity's commissions are listed.
    c.motor().gerarArquivo(
        {QStringLiteral("COMISSAO_REAVALIACAO_BENS.XML"), QStringLiteral("Comissao_Reavaliacao_Bens")},
        consulta, [](LinhaArquivo &l) {
            l.acrescentar();
            definirPortaria(l, QStringLiteral("CMRVBENS_NumPortaria"));
            l.data(QStringLiteral("CMRVBENS_DataPortaria"), l.coluna(QStringLiteral("DATAPORTARIA")));
            l.texto(QStringLiteral("CMRVBENS_NomeArqPDF"), QString(), 25);
        });
}

// Takes the month from the commission's ordinance, the same test COMISSAO_REAVALIACAO_BENS uses,
// so a member goes out in the same load as the commission.
void MEMBRO_COMISSAO_REAVALIAC_BENS(ContextoGeracao &c)
{
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("B.DTPORTARIA_COM"), c);
    // The first character of TIPO_MEM decides the identifier: "1" with MATRIC_MEM 123 gives
    // MAT123, and anything else, a null type included, gives CPF and the CPF_MEM. A missing number
    // becomes "0", as in MAT0, because concatenating a null would make the whole identifier null.
    // DISTINCT folds a person entered twice under one ordinance into one row.
    const FragmentoSQL consulta{
        QStringLiteral("SELECT DISTINCT") + PORTARIA.arg(QLatin1Char('B')) +
            QStringLiteral(", "
                           "CASE WHEN SUBSTRING(A.TIPO_MEM FROM 1 FOR 1) = '1' THEN 'MAT' || "
                           "COALESCE(A.MATRIC_MEM, "
                           "    '0') "
                           "ELSE 'CPF' || COALESCE(A.CPF_MEM, '0') END AS RESP_IDENTIFICRESPONSAVEL, "
                           "SUBSTRING(A.TIPO_MEM FROM 1 FOR 1) AS RESP_IDENTIFICTIPO "
                           "FROM PT_MEMBRO_COM_REAV A "
                           "INNER JOIN PT_COMISSAO_REAV B ON B.CODIGO_COM = A.CODIGO_COM_MEM "
                           "WHERE ") +
            mes.texto + QStringLiteral(" ORDER BY 1, 2, 3"),
        mes.parametros};
    // Members of every entity's commissions, as their commissions.
    c.motor().gerarArquivo(
        {QStringLiteral("MEMBRO_COMISSAO_REAVALIAC_BENS.XML"),
         QStringLiteral("Membro_Comissao_Reavaliac_Bens")},
        consulta, [](LinhaArquivo &l) {
            // The validator gets the prefixed identifier and the number of the current record.
            // What it returns goes into the file, while the raw identifier is kept for the message
            // below.
            MotorGeracao &m = l.motor();
            const QString identificador = l.coluna(QStringLiteral("RESP_IDENTIFICRESPONSAVEL"));
            const QString identificacao = CodigosAplic::ValidarRESP_IdentificResponsavel(
                m, identificador, QStringLiteral("PATRIMONIO"), m.registroAtual());
            // A blank type is reported but does not stop the row: the member is still written,
            // with a null type.
            const QString tipo = l.coluna(QStringLiteral("RESP_IDENTIFICTIPO"));
            if (tipo.trimmed().isEmpty())
                l.verificar(
                    TIPO_MEMBRO,
                    QStringLiteral("Identificação do Membro da Comissão não Informado. CPF/Matricula: ") +
                        identificador);

            l.acrescentar();
            definirPortaria(l, QStringLiteral("CMRVBENS_NumPortaria"));
            l.texto(QStringLiteral("CMRVBENS_IdentificBeneficiado"), identificacao, 20);
            // The layout declares an integer, so the text is converted: "1" becomes 1. When the
            // conversion fails, on a blank or a letter, the field is set to null, since toLongLong
            // would otherwise supply a 0 that looks like a real type.
            bool ok = false;
            const qlonglong n = tipo.trimmed().toLongLong(&ok);
            l.definir(QStringLiteral("CMRVBENS_IdentificTipo"), ok ? QVariant(n) : QVariant());
        });
}

// Produces the acts that group the items: DISTINCT over entity, ordinance, date and kind turns
// thirty movable and two immovable assets revalued on one day under one ordinance into two rows.
// No asset column may be added to the SELECT, or the act would split into one row per asset.
void REAVALIACAO_BENS(ContextoGeracao &c)
{
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("B.DATA_MOV"), c);
    const FragmentoSQL entidade = c.daEntidade(QStringLiteral("C.EMPRESA_PAT"));
    // The month's values come before the entity's because the placeholders are positional and the
    // two texts are joined in that order. TABEMPRESA gives no column; its inner join leaves out
    // assets whose entity is not registered there. No account is filtered here, so any account
    // outside 1231 counts as kind "1".
    const FragmentoSQL consulta{
        QStringLiteral("SELECT DISTINCT C.EMPRESA_PAT AS EMPRESA,") + PORTARIA.arg(QLatin1Char('A')) +
            QStringLiteral(", B.DATA_MOV AS DATAMOV, ") + TIPO_BEM.arg(QStringLiteral("C.CODIGO_CPL_PAT")) +
            QStringLiteral(" AS TIPO "
                           "FROM PT_COMISSAO_REAV A "
                           "INNER JOIN PT_MOVBEM B ON B.CODIGO_COM_MOV = A.CODIGO_COM "
                           "INNER JOIN PT_CADPAT C ON C.CODIGO_PAT = B.CODIGO_PAT_MOV "
                           "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA_PAT "
                           "WHERE B.TIPO_MOV = 'R' AND ") +
            mes.texto + entidade.texto + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5"),
        mes.parametros + entidade.parametros};
    c.motor().gerarArquivo({QStringLiteral("REAVALIACAO_BENS.XML"), QStringLiteral("Reavaliacao_Bens")},
                           consulta, [](LinhaArquivo &l) {
                               l.acrescentar();
                               definirPortaria(l, QStringLiteral("CMRVBENS_NumPortaria"));
                               l.data(QStringLiteral("RVBENS_Data"), l.coluna(QStringLiteral("DATAMOV")));
                               l.texto(QStringLiteral("RVBENS_Tipo"), l.coluna(QStringLiteral("TIPO")), 1);
                               l.texto(QStringLiteral("RVBENS_NomeArqPDF"), QString(), 23);
                           });
}

// Passes false, which selects the accounts starting with 1232 and the IRVIMOV fields.
void ITEM_REAVALIACAO_BENS_IMOVEIS(ContextoGeracao &c)
{
    gerarItensReavaliacao(c, false);
}

// Passes true, which selects the accounts starting with 1231 and the IRVMOV fields.
void ITEM_REAVALIACAO_BENS_MOVEIS(ContextoGeracao &c)
{
    gerarItensReavaliacao(c, true);
}

// Every field a callback sets must appear in the layout of its file, and the lengths given to
// texto in the callbacks repeat the ones declared here, so a changed width needs both edits.
void registrarGeradoresReavaliacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("Comissao_Reavaliacao_Bens"),
                        {campoTexto(QStringLiteral("CMRVBENS_NumPortaria"), 16),
                         campoTexto(QStringLiteral("CMRVBENS_DataPortaria"), 10),
                         campoTexto(QStringLiteral("CMRVBENS_NomeArqPDF"), 25)});
    dados.definirCampos(QStringLiteral("Membro_Comissao_Reavaliac_Bens"),
                        {campoTexto(QStringLiteral("CMRVBENS_NumPortaria"), 16),
                         campoTexto(QStringLiteral("CMRVBENS_IdentificBeneficiado"), 20),
                         campoInteiro(QStringLiteral("CMRVBENS_IdentificTipo"))});
    dados.definirCampos(QStringLiteral("Reavaliacao_Bens"),
                        {campoTexto(QStringLiteral("CMRVBENS_NumPortaria"), 16),
                         campoTexto(QStringLiteral("RVBENS_Data"), 10),
                         campoTexto(QStringLiteral("RVBENS_Tipo"), 1),
                         campoTexto(QStringLiteral("RVBENS_NomeArqPDF"), 23)});
    // The two item layouts have the same six positions and differ in the asset field and the
    // prefix: the first pass declares IMOV_Matricula and IRVIMOV_Valor, the second MOV_NumRP and
    // IRVMOV_Valor. The prefixes repeat the choice made in gerarItensReavaliacao.
    for (const bool movel : {false, true}) {
        const QString prefixo = movel ? QStringLiteral("IRVMOV") : QStringLiteral("IRVIMOV");
        dados.definirCampos(
            movel ? QStringLiteral("Item_Reavaliacao_Bens_Moveis")
                  : QStringLiteral("Item_Reavaliacao_Bens_Imoveis"),
            {campoTexto(QStringLiteral("RVBENS_NumPortaria"), 16),
             campoTexto(movel ? QStringLiteral("MOV_NumRP") : QStringLiteral("IMOV_Matricula"), 20),
             campoTexto(QStringLiteral("RVBENS_Data"), 10), campoTexto(QStringLiteral("RVBENS_Tipo"), 1),
             campoTexto(prefixo + QStringLiteral("_Valor"), 17),
             campoTexto(prefixo + QStringLiteral("_ResultadoAvaliacao"), 1)});
    }
    // Each key is the file name without its .XML extension.
    registro.registrarGerador(QStringLiteral("COMISSAO_REAVALIACAO_BENS"), COMISSAO_REAVALIACAO_BENS);
    registro.registrarGerador(QStringLiteral("MEMBRO_COMISSAO_REAVALIAC_BENS"),
                              MEMBRO_COMISSAO_REAVALIAC_BENS);
    registro.registrarGerador(QStringLiteral("REAVALIACAO_BENS"), REAVALIACAO_BENS);
    registro.registrarGerador(QStringLiteral("ITEM_REAVALIACAO_BENS_IMOVEIS"), ITEM_REAVALIACAO_BENS_IMOVEIS);
    registro.registrarGerador(QStringLiteral("ITEM_REAVALIACAO_BENS_MOVEIS"), ITEM_REAVALIACAO_BENS_MOVEIS);
}
