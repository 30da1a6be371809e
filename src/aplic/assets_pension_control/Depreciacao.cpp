/*
 * Produces four depreciation files from two generators, one for the acts and one for their items,
 * each run once with the immovable and once with the movable description. Both queries start from
 * the same negative movements of type R, cut by month, entity and account, so an item can be
 * traced to its act by ordinance and movement date. Every row passes through a callback that
 * writes fields whose names are built from the asset type's prefix. The layouts are built with the
 * same prefix and must be declared under the names the generators use.
 */
#include "Depreciacao.h"

#include "CodigosPatrimonio.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

namespace
{

// What tells the immovable and the movable files apart: names, account, field prefix, the width of the
// PDF name and the words of the missing-authoriser check.
struct TipoBem {
    // File and layout names come in pairs, first for the act and then for the item. The layout
    // name is also the one definirLayouts declares, so both uses read it from here.
    const char16_t *arquivoAto;
    const char16_t *layoutAto;
    const char16_t *arquivoItem;
    const char16_t *layoutItem;
    // Start of CODIGO_CPL_PAT, matched with LIKE: 1232 takes every code beginning with those
    // digits. It is joined to the SQL text and not bound as a parameter, so it must stay a
    // constant of plain digits.
    const char16_t *conta;
    const char16_t *prefixo;    // DPIMOV, DPMOV
    const char16_t *campoBem;   // IMOV_Matricula, MOV_NumRP
    const char16_t *campoValor; // IDPIMOV_Valor, IDPMOV_Valor
    // Serves both the layout and the record. The immovable width is one more than the movable one,
    // just as DPIMOV is one letter longer than DPMOV.
    int larguraPDF;
    // Raised when the entity has no authoriser registration; textoOrdenador is its description.
    Verificacao ordenador;
    bool ordenadorComEmpresa; // the description ends with the entity code
    const char16_t *textoOrdenador;
    // Adds the asset type to the item query and chooses how the asset's number is formed.
    bool movel;
};

// The values are positional and follow the order of TipoBem. Several neighbours are plain text
// pointers, so two swapped ones would still compile and send data under the wrong name.
const TipoBem IMOVEIS{u"DEPRECIACAO_BENS_IMOVEIS.XML",
                      u"Depreciacao_Bens_Imoveis",
                      u"ITEM_DEPRECIACAO_BENS_IMOVEIS.XML",
                      u"Item_Depreciacao_Bens_Imoveis",
                      u"1232",
                      u"DPIMOV",
                      u"IMOV_Matricula",
                      u"IDPIMOV_Valor",
                      23,
                      {1, u"Matrícula do Ordenador", u"Módulo TCE-MT > Configurações > Entidade"},
                      true,
                      u"Matricula do Ordenador de Despesa não Informado. Empresa: ",
                      false};
const TipoBem MOVEIS{u"DEPRECIACAO_BENS_MOVEIS.XML",
                     u"Depreciacao_Bens_Moveis",
                     u"ITEM_DEPRECIACAO_BENS_MOVEIS.XML",
                     u"Item_Depreciacao_Bens_Moveis",
                     u"1231",
                     u"DPMOV",
                     u"MOV_NumRP",
                     u"IDPMOV_Valor",
                     22,
                     {1, u"Matrícula do Ordenador",
                      u"Configurações > Entidades > Aba Autorizador de Despesa > Campo Matricula."},
                     false,
                     u"Ordenador de Despesa que autorizou o lançamento contábil não encontrado.",
                     true};

// Joins prefix and suffix: DPIMOV and "_Data" give DPIMOV_Data. Layouts and records both go
// through here, which keeps their field names equal.
QString campo(const TipoBem &t, const char *sufixo)
{
    return QString::fromUtf16(t.prefixo) + QLatin1String(sufixo);
}

// The joins of a depreciation: the movement, its asset, the asset's entity and the commission; the
// entity's depreciations, acts of one ordinance and day by their ordinance's date and the authoriser.
void gerarAto(ContextoGeracao &c, const TipoBem &t)
{
    // Each fragment carries its text and its parameters. They are joined below in the same order,
    // month then entity, or the values would land on the wrong placeholders.
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("B.DATA_MOV"), c);
    const FragmentoSQL entidade =
        CodigosPatrimonio::movimentoDaEntidade(QStringLiteral("B.CODIGO_PAT_MOV"), c);
    // DISTINCT folds the movements into acts: three assets depreciated on one day under one
    // ordinance give a single row. The inner join drops movements without a commission. ORDER BY
    // counts columns, with the movement date (5) ahead of the ordinance date (4), so adding or
    // moving a column means renumbering it.
    const FragmentoSQL consulta{
        QStringLiteral("SELECT DISTINCT C.EMPRESA_PAT AS EMPRESA, A.PORTARIA_COM AS PORTARIA, "
                       "EXTRACT(YEAR FROM A.DTPORTARIA_COM) AS ANOPORTARIA, "
                       "A.DTPORTARIA_COM AS DATAPORTARIA, B.DATA_MOV AS DATAMOV, "
                       "D.MATR_ORDENA AS PESS_MATRICULA "
                       "FROM PT_COMISSAO_REAV A "
                       "INNER JOIN PT_MOVBEM B ON B.CODIGO_COM_MOV = A.CODIGO_COM "
                       "INNER JOIN PT_CADPAT C ON C.CODIGO_PAT = B.CODIGO_PAT_MOV "
                       "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA_PAT "
                       "WHERE B.VALOR_MOV < 0 AND B.TIPO_MOV = 'R' AND C.CODIGO_CPL_PAT LIKE '") +
            QString::fromUtf16(t.conta) + QStringLiteral("%' AND ") + mes.texto + entidade.texto +
            QStringLiteral(" ORDER BY 1, 2, 3, 5, 4, 6"),
        mes.parametros + entidade.parametros};

    c.motor().gerarArquivo(
        {QString::fromUtf16(t.arquivoAto), QString::fromUtf16(t.layoutAto)}, consulta, [&t](LinhaArquivo &l) {
            const QString matricula = l.coluna(QStringLiteral("PESS_MATRICULA"));
            // A registration made only of spaces counts as missing. The description gains the
            // entity code only where its text was written to end with it.
            if (matricula.trimmed().isEmpty())
                l.verificar(t.ordenador,
                            QString::fromUtf16(t.textoOrdenador) +
                                (t.ordenadorComEmpresa ? l.coluna(QStringLiteral("EMPRESA")) : QString()));

            l.acrescentar();
            l.definir(campo(t, "_NumPortaria"),
                      CodigosPatrimonio::numeroPortaria(l.coluna(QStringLiteral("PORTARIA")),
                                                        l.coluna(QStringLiteral("ANOPORTARIA"))));
            l.data(campo(t, "_DataPortaria"), l.coluna(QStringLiteral("DATAPORTARIA")));
            l.data(campo(t, "_Data"), l.coluna(QStringLiteral("DATAMOV")));
            // Padding an empty registration would produce ten zeros, so it stays empty. Otherwise
            // 123 becomes 0000000123, and left(10) cuts a longer value to the width of the field.
            l.definir(QStringLiteral("PESS_Matricula"),
                      matricula.trimmed().isEmpty() ? QString() : STRZERO(matricula, 10).left(10));
            // The ordinance's date is used a second time here, as the date of authorisation.
            l.data(campo(t, "_DataAutorizacao"), l.coluna(QStringLiteral("DATAPORTARIA")));
            // The act's document name goes out empty; the field is still written because the
            // layout has it.
            l.texto(campo(t, "_NomeArqPDF"), QString(), t.larguraPDF);
        });
}

// The entity's items, in the order of their groups.
void gerarItens(ContextoGeracao &c, const TipoBem &t)
{
    // Empty for immovables. For movables the same text goes into both SELECT and GROUP BY, since a
    // column that is not aggregated must also be grouped; its leading comma lets it follow either
    // list.
    const QString tipo = t.movel ? QStringLiteral(", B.CODIGO_TIP_PAT") : QString();
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("A.DATA_MOV"), c);
    const FragmentoSQL entidade =
        CodigosPatrimonio::movimentoDaEntidade(QStringLiteral("A.CODIGO_PAT_MOV"), c);
    // One item per asset, ordinance and movement date. The filter leaves only negative values, so
    // the CASE turns the sum around: -100 and -50 give 150. The asset type, when present, comes
    // after VALOR, which is why the order for movables ends in 7.
    const FragmentoSQL consulta{
        QStringLiteral("SELECT B.EMPRESA_PAT AS EMPRESA, D.PORTARIA_COM AS PORTARIA, "
                       "EXTRACT(YEAR FROM D.DTPORTARIA_COM) AS ANOPORTARIA, A.DATA_MOV AS DATAMOV, "
                       "B.CODIGO_GRU_PAT || B.CHAPA_PAT AS GRUPOCHAPA, "
                       "CASE WHEN SUM(A.VALOR_MOV) > 0 THEN SUM(A.VALOR_MOV) ELSE SUM(A.VALOR_MOV) * -1 "
                       "END AS VALOR") +
            tipo +
            QStringLiteral(" FROM PT_MOVBEM A "
                           "INNER JOIN PT_CADPAT B ON B.CODIGO_PAT = A.CODIGO_PAT_MOV "
                           "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA_PAT "
                           "INNER JOIN PT_COMISSAO_REAV D ON D.CODIGO_COM = A.CODIGO_COM_MOV "
                           "WHERE B.CODIGO_CPL_PAT LIKE '") +
            QString::fromUtf16(t.conta) + QStringLiteral("%' AND A.TIPO_MOV = 'R' AND A.VALOR_MOV < 0 AND ") +
            mes.texto + entidade.texto +
            QStringLiteral(" GROUP BY B.EMPRESA_PAT, D.PORTARIA_COM, EXTRACT(YEAR FROM D.DTPORTARIA_COM), "
                           "A.DATA_MOV, B.CODIGO_GRU_PAT || B.CHAPA_PAT") +
            tipo + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5") + (t.movel ? QStringLiteral(", 7") : QString()),
        mes.parametros + entidade.parametros};

    c.motor().gerarArquivo(
        {QString::fromUtf16(t.arquivoItem), QString::fromUtf16(t.layoutItem)}, consulta,
        [&t, &c](LinhaArquivo &l) {
            const QString grupoChapa = l.coluna(QStringLiteral("GRUPOCHAPA"));
            l.acrescentar();
            l.definir(campo(t, "_NumPortaria"),
                      CodigosPatrimonio::numeroPortaria(l.coluna(QStringLiteral("PORTARIA")),
                                                        l.coluna(QStringLiteral("ANOPORTARIA"))));
            // GRUPOCHAPA is the raw key for both kinds. Only the movable number also depends on
            // the asset type and on the option chosen for the run.
            l.definir(QString::fromUtf16(t.campoBem),
                      t.movel ? CodigosPatrimonio::numeroBemMovel(grupoChapa,
                                                                  l.coluna(QStringLiteral("CODIGO_TIP_PAT")),
                                                                  c.opcoes().CkNumeroBemMovelDiferenciado)
                              : CodigosPatrimonio::matriculaImovel(grupoChapa));
            l.valor(QString::fromUtf16(t.campoValor), l.coluna(QStringLiteral("VALOR")));
            l.data(campo(t, "_Data"), l.coluna(QStringLiteral("DATAMOV")));
        });
}

// Declares the act and the item of one asset type. The ordinance number has the same name and
// width, 16, in both, as it links them.
void definirLayouts(TDMAplic2017 &dados, const TipoBem &t)
{
    dados.definirCampos(QString::fromUtf16(t.layoutAto),
                        {campoTexto(campo(t, "_NumPortaria"), 16), campoTexto(campo(t, "_DataPortaria"), 10),
                         campoTexto(campo(t, "_Data"), 10), campoTexto(QStringLiteral("PESS_Matricula"), 10),
                         campoTexto(campo(t, "_DataAutorizacao"), 10),
                         campoTexto(campo(t, "_NomeArqPDF"), t.larguraPDF)});
    dados.definirCampos(QString::fromUtf16(t.layoutItem), {campoTexto(campo(t, "_NumPortaria"), 16),
                                                           campoTexto(QString::fromUtf16(t.campoBem), 20),
                                                           campoTexto(QString::fromUtf16(t.campoValor), 17),
                                                           campoTexto(campo(t, "_Data"), 10)});
}

} // namespace

// The four public functions only fix the asset type, giving the registry functions that take
// nothing but the context.
void DEPRECIACAO_BENS_IMOVEIS(ContextoGeracao &c)
{
    gerarAto(c, IMOVEIS);
}

void DEPRECIACAO_BENS_MOVEIS(ContextoGeracao &c)
{
    gerarAto(c, MOVEIS);
}

void ITEM_DEPRECIACAO_BENS_IMOVEIS(ContextoGeracao &c)
{
    gerarItens(c, IMOVEIS);
}

void ITEM_DEPRECIACAO_BENS_MOVEIS(ContextoGeracao &c)
{
    gerarItens(c, MOVEIS);
}

// Each definirLayouts call declares two layouts, so the two calls cover the four generators bound
// after them.
void registrarGeradoresDepreciacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    definirLayouts(dados, IMOVEIS);
    definirLayouts(dados, MOVEIS);
    registro.registrarGerador(QStringLiteral("DEPRECIACAO_BENS_IMOVEIS"), DEPRECIACAO_BENS_IMOVEIS);
    registro.registrarGerador(QStringLiteral("DEPRECIACAO_BENS_MOVEIS"), DEPRECIACAO_BENS_MOVEIS);
    registro.registrarGerador(QStringLiteral("ITEM_DEPRECIACAO_BENS_IMOVEIS"), ITEM_DEPRECIACAO_BENS_IMOVEIS);
    registro.registrarGerador(QStringLiteral("ITEM_DEPRECIACAO_BENS_MOVEIS"), ITEM_DEPRECIACAO_BENS_MOVEIS);
}
