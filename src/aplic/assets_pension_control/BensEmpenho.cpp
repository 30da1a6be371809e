/*
 * Builds the two monthly files that tie acquired assets to their commitments. Each generator
 * assembles one query from the shared month and entity fragments and passes the engine a lambda
 * that turns a row into a record. Both lambdas finish in definirEmpenho, so both queries have to
 * return ORG_CODIGO, UNOR_CODIGO, EMP_NUMERO and ANOEMP under exactly those aliases. The layouts
 * declared at the end must carry the same table and field names that the lambdas use.
 */
#include "BensEmpenho.h"

#include "CodigosPatrimonio.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

namespace
{

// The where-to-fix text names the asset; the descriptions do not, so the log keeps each fault once per
// file.
const char16_t *const ALTERE_PATRIMONIO_GRUPO_CHAPA =
    u"Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e altere o patrimônio Grupo/Chapa: ";
// These three checks serve the movable file alone; the immovable generator runs none of them.
const Verificacao NUMERO_EMPENHO{1, u"Número do Empenho", ALTERE_PATRIMONIO_GRUPO_CHAPA};
const Verificacao CODIGO_ORGAO{2, u"Código do Orgão", ALTERE_PATRIMONIO_GRUPO_CHAPA};
const Verificacao CODIGO_UNIDADE{3, u"Código da Unidade", ALTERE_PATRIMONIO_GRUPO_CHAPA};

// The record both files share after the asset's name.
void definirEmpenho(LinhaArquivo &l, const ContextoGeracao &c)
{
    l.texto(QStringLiteral("ORG_Codigo"), l.coluna(QStringLiteral("ORG_CODIGO")), 2);
    // The shared rule widens the unit to the three characters of the layout: "05" becomes "050"
    // when the option is "S" and "005" otherwise.
    l.definir(QStringLiteral("UNOR_Codigo"),
              CodigosPatrimonio::codigoUnidade(l.coluna(QStringLiteral("UNOR_CODIGO")),
                                               c.opcoes().CkZeroADireitaNaUnidade));
    // Six digits, the slash and a four-digit year fill the layout's 11 characters exactly. An
    // asset with no commitment still gets text here, because the empty number is padded to zeros.
    l.definir(QStringLiteral("Emp_Numero"),
              CodigosPatrimonio::numeroEmpenhoBem(l.coluna(QStringLiteral("EMP_NUMERO")),
                                                  l.coluna(QStringLiteral("ANOEMP"))));
}

} // namespace

void BENS_MOVEIS_EMPENHO(ContextoGeracao &c)
{
    // A commitment of an extra-budgetary line takes its organ and unit from the earlier location code; the
    // others prefer the asset's destination.
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("A.DATAE_PAT"), c);
    // The left joins keep an asset that has no commitment, while the inner joins require a
    // movement, a sector and a destination. DISTINCT folds the repeats that several movements on
    // 1231 accounts would produce. With no allocation line E.EXTRA is null, so the ELSE branch
    // applies and the destination supplies organ and unit. For an extra-budgetary line, a
    // CODLO_ANT of "990102" gives organ "01" and unit "02". ORDER BY goes by column position (4 is
    // MOV_NUMRP, 6 is EMP_NUMERO), so a change to the select list must renumber it. The month's
    // parameter precedes the entity's, as their markers do in the text.
    const FragmentoSQL consulta{
        QStringLiteral(
            "SELECT DISTINCT A.EMPRESA_PAT AS EMPRESA, A.CODIGO_GRU_PAT, A.CHAPA_PAT, "
            "A.CODIGO_GRU_PAT || A.CHAPA_PAT AS MOV_NUMRP, A.CODIGO_TIP_PAT, D.NEMPG_PTE AS EMP_NUMERO, "
            "D.ANOEMP_PTE AS ANOEMP, "
            "CASE WHEN E.EXTRA = 'S' THEN COALESCE(SUBSTRING(F.CODLO_ANT FROM 3 FOR 2), E.ORGAO, "
            "    C.ORGAO_DES) "
            "ELSE COALESCE(C.ORGAO_DES, E.ORGAO) END AS ORG_CODIGO, "
            "CASE WHEN E.EXTRA = 'S' THEN COALESCE(SUBSTRING(F.CODLO_ANT FROM 5 FOR 2), E.UNIDADE, "
            "    C.UNIDADE_DES) "
            "ELSE COALESCE(C.UNIDADE_DES, E.UNIDADE) END AS UNOR_CODIGO "
            "FROM PT_CADPAT A "
            "INNER JOIN PT_MOVBEM M ON M.CODIGO_PAT_MOV = A.CODIGO_PAT "
            "INNER JOIN PT_CADPATS S ON S.CODIGO_SET = A.CODIGO_SET_PAT "
            "INNER JOIN PT_CADPATD C ON C.CODIGO_DES = S.CODIGO_DES_SET "
            "LEFT JOIN PT_CADPAT_EMPEN D ON D.CODIGO_PAT_PTE = A.CODIGO_PAT "
            "LEFT JOIN DESPES F ON COALESCE(F.PKEMP, F.NEMPG) = COALESCE(D.PKEMP_PTE, D.NEMPG_PTE) "
            "LEFT JOIN DESDIS E ON E.FICHA = F.FICHA "
            "WHERE ") +
            mes.texto + QStringLiteral(" AND A.ORIG_PAT = 'C' AND M.CODIGO_CPL_MOV LIKE '1231%' ") +
            c.daEntidade(QStringLiteral("A.EMPRESA_PAT")).texto +
            QStringLiteral("ORDER BY 4, 6, 2, 3, 5, 7, 8, 9, 1"),
        mes.parametros + c.daEntidade(QStringLiteral("A.EMPRESA_PAT")).parametros};

    c.motor().gerarArquivo(
        {QStringLiteral("BENS_MOVEIS_EMPENHO.XML"), QStringLiteral("Bens_Moveis_Empenho")}, consulta,
        [&c](LinhaArquivo &l) {
            // Built for each row so that the log points to one asset: group 12 and plate 000345
            // end the text with "12/000345".
            const QString resolver = QString::fromUtf16(ALTERE_PATRIMONIO_GRUPO_CHAPA) +
                                     l.coluna(QStringLiteral("CODIGO_GRU_PAT")) + QLatin1Char('/') +
                                     l.coluna(QStringLiteral("CHAPA_PAT"));
            // The checks read the raw query columns, not the record: once formatted, an empty
            // number would be "000000/" and no longer look empty. No check returns early, so the
            // code goes on to add the record.
            if (l.coluna(QStringLiteral("EMP_NUMERO")).trimmed().isEmpty())
                l.verificar(NUMERO_EMPENHO, QStringLiteral("Número do Empenho não pode ser vazio"), {},
                            resolver);
            if (l.coluna(QStringLiteral("ORG_CODIGO")).trimmed().isEmpty())
                l.verificar(CODIGO_ORGAO, QStringLiteral("Código do Orgão não pode ser vazio"), {}, resolver);
            if (l.coluna(QStringLiteral("UNOR_CODIGO")).trimmed().isEmpty())
                l.verificar(CODIGO_UNIDADE, QStringLiteral("Código da Unidade não pode ser vazio"), {},
                            resolver);

            l.acrescentar();
            // The number depends on the asset type only under the option "S"; a type without a
            // prefix then leaves this field empty.
            l.definir(QStringLiteral("MOV_NumRP"),
                      CodigosPatrimonio::numeroBemMovel(l.coluna(QStringLiteral("MOV_NUMRP")),
                                                        l.coluna(QStringLiteral("CODIGO_TIP_PAT")),
                                                        c.opcoes().CkNumeroBemMovelDiferenciado));
            definirEmpenho(l, c);
        });
}

void BENS_IMOVEIS_EMPENHO(ContextoGeracao &c)
{
    // The link names the commitment by its number and year, which are not DESPES's key: the entities number
    // their commitments apart, and a commitment has rows of its own reinforcements. Joining every row of the
    // number would send the asset's link once per row (one of another entity with an empty organ): the link
    // goes by the commitment's first row (by date, then key) on a line of the asset's entity.
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("A.DATAE_PAT"), c);
    // The inner join leaves out assets without a link, while the left joins keep a link whose
    // commitment is not found, with null organ and unit. Suppose commitment 1234 of 2017 has key
    // 50 dated January and key 80 dated March: the subquery picks key 50, so the link comes out
    // once. A row whose TPEM is null fails the <> 'EX' test and is passed over. The entity is
    // tested again on DESDIS so that organ and unit come from the asset's own entity.
    const FragmentoSQL consulta{
        QStringLiteral(
            "SELECT DISTINCT A.EMPRESA_PAT AS EMPRESA, A.CODIGO_GRU_PAT || A.CHAPA_PAT AS IMOV_MATRICULA, "
            "B.NEMPG_PTE AS EMP_NUMERO, B.ANOEMP_PTE AS ANOEMP, E.ORGAO AS ORG_CODIGO, "
            "E.UNIDADE AS UNOR_CODIGO "
            "FROM PT_CADPAT A "
            "INNER JOIN PT_CADPAT_EMPEN B ON B.CODIGO_PAT_PTE = A.CODIGO_PAT "
            "LEFT JOIN DESPES D ON D.PKEMP = (SELECT FIRST 1 X.PKEMP FROM DESPES X "
            "  INNER JOIN DESDIS Y ON Y.FICHA = X.FICHA "
            "  WHERE X.NEMPG = B.NEMPG_PTE AND EXTRACT(YEAR FROM X.DATAE) = B.ANOEMP_PTE "
            "  AND X.VADEM > 0 AND X.TPEM <> 'EX' AND Y.EMPRESA = A.EMPRESA_PAT "
            "  ORDER BY X.DATAE, X.PKEMP) "
            "LEFT JOIN DESDIS E ON E.FICHA = D.FICHA AND E.EMPRESA = A.EMPRESA_PAT "
            "WHERE ") +
            mes.texto + QStringLiteral(" AND A.CODIGO_CPL_PAT LIKE '1232%' ") +
            c.daEntidade(QStringLiteral("A.EMPRESA_PAT")).texto + QStringLiteral("ORDER BY 2, 3, 4, 5, 6, 1"),
        mes.parametros + c.daEntidade(QStringLiteral("A.EMPRESA_PAT")).parametros};

    c.motor().gerarArquivo(
        {QStringLiteral("BENS_IMOVEIS_EMPENHO.XML"), QStringLiteral("Bens_Imoveis_Empenho")}, consulta,
        [&c](LinhaArquivo &l) {
            // The record is added first; the calls after it fill its fields.
            l.acrescentar();
            // The registration as stored, unlike the zero-padded one of the asset register.
            l.texto(QStringLiteral("IMOV_Matricula"), l.coluna(QStringLiteral("IMOV_MATRICULA")), 20);
            definirEmpenho(l, c);
        });
}

void registrarGeradoresBensEmpenho(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The table name must equal the second name given to gerarArquivo. These widths agree with the
    // cuts made while filling: 2 for the organ, 3 for the unit.
    dados.definirCampos(
        QStringLiteral("Bens_Moveis_Empenho"),
        {campoTexto(QStringLiteral("MOV_NumRP"), 20), campoTexto(QStringLiteral("ORG_Codigo"), 2),
         campoTexto(QStringLiteral("UNOR_Codigo"), 3), campoTexto(QStringLiteral("Emp_Numero"), 11)});
    dados.definirCampos(
        QStringLiteral("Bens_Imoveis_Empenho"),
        {campoTexto(QStringLiteral("IMOV_Matricula"), 20), campoTexto(QStringLiteral("ORG_Codigo"), 2),
         campoTexto(QStringLiteral("UNOR_Codigo"), 3), campoTexto(QStringLiteral("Emp_Numero"), 11)});
    // Generators are bound under the file name without ".XML".
    registro.registrarGerador(QStringLiteral("BENS_MOVEIS_EMPENHO"), BENS_MOVEIS_EMPENHO);
    registro.registrarGerador(QStringLiteral("BENS_IMOVEIS_EMPENHO"), BENS_IMOVEIS_EMPENHO);
}
