/*
 * Builds the agreement files of the load: agreements with their amendments, the parties and their
 * certificates, rendered accounts, publications and terminations. Each generator with rows hands
 * gerarArquivo the layout name, a function that builds the query and a function that writes one
 * record from the current row. The helpers read that same row through the engine's CdsGeral, so
 * the queries must supply the column aliases they look up. The first three files switch to another
 * selection in the initial load, while the others go by the month. The registration at the end
 * ties layout names, field widths and generator names together.
 */
#include "Convenios.h"

#include "CodigosAplic.h"
#include "CodigosConvenio.h"
#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

#include <functional>

using namespace TiposRet;

namespace
{

// Default place to correct the data in the messages; only the objective and the origin of the
// resource point to a screen of their own.
const QString MENU_CONVENIOS = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 8 - Convênios");
// The message code is made from a number and this subject. The numbers may therefore repeat under
// another subject, as number 1 does for the origin of the resource.
const QString ASSUNTO_CONVENIO = QStringLiteral("Convênio");

// The initial load selects the agreements still in force instead of those of the month.
bool selecaoInicial(MotorGeracao &m)
{
    // Both conditions are needed: with the policy switched off, even an initial load selects by
    // the month.
    return m.ctx().tipoCarga() == CargaInicial && m.politica().selecaoInicialDosConvenios;
}

// Month condition on one date column, with the parameters its text needs. Text and parameters
// travel together in the fragment, so append the whole fragment to a query and not just its text.
FragmentoSQL noMes(MotorGeracao &m, const QString &coluna)
{
    // The column goes into the SQL as written, so it must carry the alias used by the query it is
    // appended to.
    return CodigosDespesa::mesDoExercicio(coluna, m.ctx());
}

// An agreement signed in the month, or one with an amendment signed in it.
FragmentoSQL assinadoOuAditadoNoMes(MotorGeracao &m)
{
    // The query that takes this condition must join CADCONVADITAMENTO as C, besides CADCONV as CV.
    // A left join keeps the agreements without amendments, which can still qualify by their own
    // date.
    const FragmentoSQL assinado = noMes(m, QStringLiteral("CV.DATA"));
    const FragmentoSQL aditado = noMes(m, QStringLiteral("C.DTLAN"));
    // The outer brackets hold the OR together: without them a condition appended later with AND
    // would bind to the amendment half alone. The parameters are joined in the order in which
    // their conditions stand in the text.
    return {QStringLiteral("((") + assinado.texto + QStringLiteral(") OR (") + aditado.texto +
                QStringLiteral("))"),
            assinado.parametros + aditado.parametros};
}

// The initial load's agreements signed up to the exercise year or with an amendment ending in it or later,
// and its amendments signed before the exercise year and ending in it or later.
const QString INICIAL_CONVENIOS =
    QStringLiteral("((EXTRACT(YEAR FROM CV.DATA) <= (SELECT CADCLI.MEXER FROM CADCLI)) "
                   "  OR ((EXTRACT(YEAR FROM C.DATAENCERRAMENTO) >= (SELECT CADCLI.MEXER FROM CADCLI))))");
// For exercise 2017, an amendment signed in 2016 and ending in 2017 passes, while one signed in
// 2017 does not. A null closing date fails the comparison, so an amendment without one is left
// out, as is an agreement with no amendment at all. The subquery on CADCLI stands where one value
// is expected, so that table must not return more than one row.
const QString INICIAL_ADITIVOS =
    QStringLiteral("EXTRACT(YEAR FROM C.DATAENCERRAMENTO) >= (SELECT CADCLI.MEXER FROM CADCLI) "
                   "AND EXTRACT(YEAR FROM C.DTLAN) < (SELECT CADCLI.MEXER FROM CADCLI)");
// The initial load's certificates: the parties of the agreements signed before the exercise and in force
// in it.
const QString INICIAL_CERTIDOES =
    QStringLiteral("EXTRACT(YEAR FROM CV.DTVENC) >= (SELECT CADCLI.MEXER FROM CADCLI) "
                   "AND EXTRACT(YEAR FROM CV.DATA) < (SELECT CADCLI.MEXER FROM CADCLI)");

// The select items every agreement row starts with; the amendment pair follows.
const QString NUMEROS = QStringLiteral("CV.EMPRESA, CV.NUMCONV AS CONV_NUMERO, CV.ANO AS ANOCONVENIO, ");

// The agreement and amendment numbers of the current row of CdsGeral.
NumerosConvenio numerosDoConvenio(MotorGeracao &m)
{
    // The nature comes from the query row, either as a literal or from the amendment pair, so a
    // query that leaves out CONV_NATUREZA cannot use this helper.
    return m.VerificaCONV_NumAditivo(m.CdsGeral().texto(QStringLiteral("CONV_NATUREZA")), true);
}

// A new row of a participant file for the current row of the query: the agreement's number and amendment
// number and the participant's identification, the fields both participant files begin with.
void linhaParticipante(LinhaArquivo &l)
{
    // The record is left open on return: the caller goes on to fill its own fields in the same
    // one, so this must run before any other field is written.
    MotorGeracao &m = l.motor();
    // A CNPJ with its punctuation takes 18 characters, which fits the 20 of the field.
    const QString identificacao = MascaraCnpjCpfCei(l.coluna(QStringLiteral("CG_IDENTIFICACAO")));
    const NumerosConvenio numeros = numerosDoConvenio(m);
    l.acrescentar();
    l.texto(QStringLiteral("CONV_Numero"), numeros.VarConvNumero, 16);
    l.texto(QStringLiteral("CONV_NumAditivo"), numeros.VarConvNumAditivo, 16);
    l.texto(QStringLiteral("CG_Identificacao"), identificacao, 20);
}

// Logs a message against the current record and does nothing else: the callers carry on and still
// write the row, so a row with errors also reaches the file.
void erroConvenio(MotorGeracao &m, int numero, const QString &descricao, const QString &resolver,
                  const QString &assunto = ASSUNTO_CONVENIO)
{
    m.Log(descricao, resolver, m.registroAtual(), m.codigo(numero, assunto));
}

// ---- CONVENIO.XML ------------------------------------------------------------------------------------

// The columns both blocks of CONVENIO.XML share after the amendment pair, up to the dates. The account
// number is the column CONTAC of the bank accounts.
const QString COLUNAS_CONVENIO = QStringLiteral(
    " CASE WHEN SUBSTRING(CV.TIPO FROM 1 FOR 1) IN ('1', '2', '3') THEN '2' ELSE '1' END AS CONV_TIPO, "
    "SUBSTRING(CV.MODALIDADE FROM 1 FOR 1) AS CONV_MODALIDADE, CV.TIPOFAVOREC, CV.TIPOCONC, CV.PARTICFAVOR, "
    "CV.PARTICCONC, '1' AS TMO_CODIGO, "
    "CASE WHEN CV.MODALIDADE <> '2' THEN CV.NUMPARCELA ELSE NULL END AS CONV_NUMPARCELA, "
    "SUBSTRING(CV.TIPOPRES FROM 1 FOR 2) AS CONV_TIPOPRESTACAOCONTAS, B.BANCO AS BCO_CODIGO, "
    "B.AGENCIA AS AGN_CODIGO, B.CONTAC AS CCBCO_NUMERO, "
    "Coalesce(B.classpi, 0)||'-'||SUBSTRING(B.BALCO FROM 1 FOR 4) AS CCBCO_Tipo, "
    "CV.LEGISLACAONUM AS LEI_NUMERO, CASE WHEN CV.NUMOBRA IS NULL THEN 'N' ELSE 'S' END AS CONV_OBRA, "
    "CV.FUNCAO AS CONV_AREAAPLICACAO, ");

// The columns of the agreement rows and of the amendment rows that differ.
const QString DATAS_CONVENIO =
    QStringLiteral("CV.DATA AS CONV_DATAASSINATURA, CV.DTVENC AS CONV_DATAVENCIMENTO, "
                   "SUBSTRING(CV.ESPECIF FROM 1 FOR 255) AS CONV_OBJETIVO, CV.DTPUB AS CONV_DATAPUBLICACAO, "
                   "CAST(NULL AS VARCHAR(1)) AS CONV_TIPOADITIVOVALOR, CV.VALOR AS CONV_VALOR");
// This list must match the agreement's list in number, order and type of columns, since the two
// blocks are joined by UNION ALL; the CAST of NULL above gives the type column a text type there.
// An amendment of -500.00 gets type '2' and keeps its negative value in CONV_VALOR, while one of
// zero or null value gets no type. Without a publication date the signature date is used, so the
// publication check only fires when both are missing.
const QString DATAS_ADITIVO = QStringLiteral(
    "C.DTLAN AS CONV_DATAASSINATURA, C.DATAENCERRAMENTO AS CONV_DATAVENCIMENTO, "
    "SUBSTRING(C.DESCRICAO FROM 1 FOR 255) AS CONV_OBJETIVO, "
    "Coalesce(C.DTPUBL, C.DTLAN) AS CONV_DATAPUBLICACAO, "
    "CASE WHEN C.VALOR > 0 THEN '1' WHEN C.VALOR < 0 THEN '2' ELSE NULL END AS CONV_TIPOADITIVOVALOR, "
    "C.VALOR AS CONV_VALOR");

const QString RESOLVER_OBJETIVO_CONVENIO = QStringLiteral(
    "Módulo Contas > Cadastros Auxiliares > 8 - Convênios, campo Objeto/Descrição do Convênio/Termo");
const QString RESOLVER_OBJETIVO_ADITIVO =
    QStringLiteral("Módulo Contas > Cadastros Auxiliares > 8 - Convênios > Aba Aditamento/Quitação, campo "
                   "Descrição das alterações efetuadas no aditamento");

// The required columns of an agreement row, in the order they are checked: the text before
// "(Convênio n.º <number>)".
struct Obrigatorio {
    // Alias in the query of CONVENIO.XML, not the name of the table column.
    const char16_t *coluna;
    // Goes into the message code, and 5 also selects the place to correct, so renumbering the
    // objective means changing that test too.
    int numero;
    // Start of the message; the agreement's number is added after it.
    const char16_t *texto;
};
// clang-format off
const Obrigatorio OBRIGATORIOS[] = {
    {u"CONV_MODALIDADE", 1, u"Modalidade do Convênio não Informado"},
    {u"CONV_DATAASSINATURA", 2, u"Data de Inicio não Informado"},
    {u"CONV_DATAVENCIMENTO", 3, u"Data de Encerramento não Informado"},
    {u"CONV_DATAPUBLICACAO", 4, u"Data de Publicação do Convênio não Informado"},
    {u"CONV_OBJETIVO", 5, u"Objetivo do Convênio não Informado"},
    {u"CONV_AREAAPLICACAO", 6, u"Área de Aplicação do Convênio não Informado"},
};
// clang-format on

// Checks 3 to 10 of an agreement or amendment row: required columns and the sum of the shares.
void verificarConvenio(MotorGeracao &m, const std::array<Decimal, 4> &participacoes)
{
    // Works on the current row of the query, before the record is appended. Missing columns are
    // logged as 1 to 6 and a wrong sum as 7, and one row can log several of them because no check
    // ends the method.
    TabelaMemoria &g = m.CdsGeral();
    const QString numero = g.texto(QStringLiteral("CONV_NUMERO"));
    // "CONVENIO PRINCIPAL" has exactly 18 characters and the agreement's key follows it in TIPO.
    // Changing that literal in the query means changing the length and the text here and in the
    // row function of CONVENIO.
    const bool principal = g.texto(QStringLiteral("TIPO")).left(18) == QLatin1String("CONVENIO PRINCIPAL");
    for (const Obrigatorio &o : OBRIGATORIOS) {
        if (!Empty(g.texto(QString::fromUtf16(o.coluna))))
            continue;
        // Only the objective is typed in different places for an agreement and for an amendment;
        // the other columns share the general menu path.
        const QString resolver = o.numero != 5 ? MENU_CONVENIOS
                                 : principal   ? RESOLVER_OBJETIVO_CONVENIO
                                               : RESOLVER_OBJETIVO_ADITIVO;
        erroConvenio(m, o.numero,
                     QString::fromUtf16(o.texto) + QStringLiteral(" (Convênio n.º ") + numero +
                         QLatin1Char(')'),
                     resolver);
    }
    // The comparison is between texts, so the sum has to come out as exactly "100", without
    // decimals. Shares of 60 and 30 add up to 90 and log the message with 90 as the calculated
    // value.
    const QString soma = CodigosConvenio::textoSoma(participacoes);
    if (soma != QLatin1String("100"))
        erroConvenio(
            m, 7,
            QStringLiteral("A soma dos percentuais do convênio n.º \"") + numero +
                QStringLiteral("\" deverá ser igual a 100 (calculado = ") + soma +
                QStringLiteral(") para as participações federal, estadual, municipal e não governamental"),
            MENU_CONVENIOS);
}

// LEI_Numero: "00123/2017" for a law "123-2017", empty for a law without number, year or "-".
QString leiDaLinha(MotorGeracao &m)
{
    // Returns an empty text when there is no law to report, and the row is then written with an
    // empty LEI_Numero.
    TabelaMemoria &g = m.CdsGeral();
    const auto lei = CodigosConvenio::leiConvenio(g.texto(QStringLiteral("LEI_NUMERO")));
    // Number and year exist only when the column could be split into both, so the return must come
    // before they are read.
    if (!lei)
        return {};
    // The result has to fit the 10 characters of LEI_Numero: five digits, the slash and four for
    // the year fill them exactly.
    return m.VerificaLEI(QStringLiteral("LEI"), lei->numero, false, QStringLiteral("23"),
                         g.texto(QStringLiteral("EMPRESA")), lei->ano);
}

} // namespace

// Joins two blocks in one query, one for the agreements and one for their amendments, and writes
// both kinds of row with the same function. The nature and the TIPO text tell them apart
// afterwards.
void CONVENIO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("CONVENIO.XML"), QStringLiteral("Convenio")},
        [&] {
            // Read once so both blocks of the query use the same selection; mixing them would pair
            // initial agreements with the amendments of the month.
            const bool inicial = selecaoInicial(m);
            // A left join, so an agreement without a bank account keeps its row, with the bank
            // columns null.
            const QString contaBancaria =
                QStringLiteral(" FROM CADCONV CV LEFT JOIN DESCON B ON B.CONTA = CV.CONTA ");
            FragmentoSQL q;
            // The join to the amendments repeats an agreement once per amendment, and DISTINCT
            // folds the copies since this block selects nothing from C: three amendments still
            // give one row. The fixed term is eleven zeros, a slash and the year, for example
            // 00000000000/2017, which fills the 16 characters of CONV_NumAditivo.
            q += QStringLiteral("SELECT distinct CV.EMPRESA, 'CONVENIO PRINCIPAL '||CV.CONVENIO AS TIPO, "
                                "CV.NUMCONV AS CONV_NUMERO, CV.ANO AS ANOCONVENIO, "
                                "'00000000000/'||CV.ANO AS CONV_NUMADITIVO, '1' AS CONV_NATUREZA,") +
                 COLUNAS_CONVENIO + DATAS_CONVENIO + contaBancaria +
                 QStringLiteral("left JOIN CADCONVADITAMENTO C ON C.CONVENIO = CV.CONVENIO "
                                "WHERE ");
            // The initial condition looks at the amendments as well, which is why this block joins
            // them although it shows none of their columns.
            if (inicial)
                q += INICIAL_CONVENIOS;
            else
                q += noMes(m, QStringLiteral("CV.DATA"));
            // Repeated in both blocks, because a WHERE reaches only its own side of the UNION ALL.
            q += c.daEntidade(QStringLiteral("CV.EMPRESA"));
            // Here the amendments come by inner join, so an agreement without any adds nothing to
            // this block. UNION ALL loses no rows between the blocks, whose TIPO texts differ
            // anyway.
            q += QStringLiteral(" UNION ALL "
                                "SELECT distinct CV.EMPRESA, 'ADITIVOS DO CONVENIO '||CV.CONVENIO AS TIPO, "
                                "CV.NUMCONV AS CONV_NUMERO, CV.ANO AS ANOCONVENIO, ") +
                 // An amendment row stands for that amendment: its own term and nature, whether or not it
                 // is the one in force (two amendments of a month are two keys, one without a closing date
                 // is still an amendment).
                 NumerosAditivos::colunasDoAditivoConvenio(QStringLiteral("C")) + COLUNAS_CONVENIO +
                 DATAS_ADITIVO + contaBancaria +
                 QStringLiteral("INNER JOIN CADCONVADITAMENTO C ON C.CONVENIO = CV.CONVENIO "
                                "WHERE ");
            // In the month's load an amendment is chosen by its own signature date, so it can
            // appear without the agreement's row when the agreement was signed in another month.
            if (inicial)
                q += INICIAL_ADITIVOS;
            else
                q += noMes(m, QStringLiteral("C.DTLAN"));
            // The sort that follows names columns by position: 4 is the year, 3 the number, 2 the
            // TIPO, 23 the signature date, 25 the objective and 5 the term. TIPO is descending
            // because "CONVENIO" sorts after "ADITIVOS". Inserting or removing a column in the
            // shared lists shifts these positions and silently changes the order.
            q += c.daEntidade(QStringLiteral("CV.EMPRESA"));
            // Each agreement's own row before its amendments, these by signature date (and term).
            q += QStringLiteral(" ORDER BY 4, 3, 2 DESC, 23, 25, 5");
            return q;
        },
        [&](LinhaArquivo &l) {
            // The column joins classpi, with 0 for null, and the first four characters of BALCO by
            // a hyphen: 5 and 1111 give "5-1111". A null BALCO makes the whole text null, as
            // happens when the agreement has no account.
            const QString tipoConta =
                MotorGeracao::AchaTipoContaContabil(l.coluna(QStringLiteral("CCBCO_Tipo")));
            // Turns the type and share of each of the two parties into four shares by sphere, used
            // both by the sum check and by the four fields below.
            const auto participacoes = CodigosConvenio::participacoes(
                l.coluna(QStringLiteral("TIPOFAVOREC")), l.coluna(QStringLiteral("PARTICFAVOR")),
                l.coluna(QStringLiteral("TIPOCONC")), l.coluna(QStringLiteral("PARTICCONC")));
            // With the policy on, all checks run. With it off, only the closing date of amendments
            // is tested, under the same number and wording as in the full check, so the message
            // reads the same in both modes.
            if (m.politica().verificaConvenio)
                verificarConvenio(m, participacoes);
            else if (l.coluna(QStringLiteral("TIPO")).left(18) != QLatin1String("CONVENIO PRINCIPAL") &&
                     Empty(l.coluna(QStringLiteral("CONV_DATAVENCIMENTO"))))
                // An amendment without a closing date is never in force: the court refuses its row and the
                // agreement's other files never carry its number. The run without row checks says so too.
                erroConvenio(m, 3,
                             QStringLiteral("Data de Encerramento não Informado (Convênio n.º ") +
                                 l.coluna(QStringLiteral("CONV_NUMERO")) + QLatin1Char(')'),
                             MENU_CONVENIOS);
            // The law, the nature and the numbers are worked out from the query row before the new
            // record is opened.
            const QString lei = leiDaLinha(m);
            const QString natureza = l.coluna(QStringLiteral("CONV_NATUREZA"));
            const NumerosConvenio numeros = numerosDoConvenio(m);
            const QString modalidade = l.coluna(QStringLiteral("CONV_MODALIDADE"));

            l.acrescentar();
            l.texto(QStringLiteral("CONV_Numero"), numeros.VarConvNumero, 16);
            l.texto(QStringLiteral("CONV_NumAditivo"), numeros.VarConvNumAditivo, 16);
            l.texto(QStringLiteral("CONV_Natureza"), natureza, 1);
            l.texto(QStringLiteral("CONV_Tipo"), l.coluna(QStringLiteral("CONV_TIPO")), 1);
            l.texto(QStringLiteral("CONV_Modalidade"), modalidade, 1);
            // The order must be that of the array returned by participacoes: index 0 goes to the
            // federal field, 1 to the state, 2 to the municipal and 3 to the non-governmental one.
            const char16_t *esferas[] = {u"CONV_ParticFederal", u"CONV_ParticEstadual",
                                         u"CONV_ParticMunicipal", u"CONV_ParticNaoGovernamental"};
            for (int k = 0; k < 4; ++k)
                l.definir(QString::fromUtf16(esferas[k]), m.Ret(V, participacoes[k].paraTextoCurto(), 0));
            l.definir(QStringLiteral("TMO_Codigo"), QStringLiteral("1"));
            l.data(QStringLiteral("CONV_DataAssinatura"), l.coluna(QStringLiteral("CONV_DATAASSINATURA")));
            // Rows of another nature leave the due date unset, although the checks above look at
            // the column whatever the nature.
            if (natureza == QLatin1String("1") || natureza == QLatin1String("3") ||
                natureza == QLatin1String("4"))
                l.data(QStringLiteral("CONV_DataVencimento"),
                       l.coluna(QStringLiteral("CONV_DATAVENCIMENTO")));
            l.texto(QStringLiteral("CONV_Objetivo"), l.coluna(QStringLiteral("CONV_OBJETIVO")), 255);
            l.data(QStringLiteral("CONV_DataPublicacao"), l.coluna(QStringLiteral("CONV_DATAPUBLICACAO")));
            l.texto(QStringLiteral("CONV_TipoAditivoValor"),
                    l.coluna(QStringLiteral("CONV_TIPOADITIVOVALOR")), 1);
            l.definir(QStringLiteral("CONV_Valor"), m.Ret(V, l.coluna(QStringLiteral("CONV_VALOR")), 0));
            // Modality 2 has no number of instalments: the query already returns null for it, and
            // the field is left unset instead of receiving a converted null. The conversion to an
            // integer matches the integer type declared in the layout.
            if (modalidade != QLatin1String("2"))
                l.definir(QStringLiteral("CONV_NumParcela"),
                          m.Ret(I, l.coluna(QStringLiteral("CONV_NUMPARCELA")), 0).toLongLong());
            l.texto(QStringLiteral("CONV_TipoPrestacaoContas"),
                    l.coluna(QStringLiteral("CONV_TIPOPRESTACAOCONTAS")), 2);
            l.texto(QStringLiteral("BCO_Codigo"), l.coluna(QStringLiteral("BCO_CODIGO")), 3);
            // Branch and account receive the same option, so the two are formatted under one rule;
            // changing it for one only would make them disagree.
            l.definir(QStringLiteral("AGN_Codigo"),
                      CodigosAplic::agenciaBancaria(l.coluna(QStringLiteral("AGN_CODIGO")),
                                                    c.opcoes().CkZeroAEsquerdaNaContaBancaria));
            l.definir(QStringLiteral("CCBCO_Numero"),
                      CodigosAplic::contaBancaria(l.coluna(QStringLiteral("CCBCO_NUMERO")),
                                                  c.opcoes().CkZeroAEsquerdaNaContaBancaria));
            l.texto(QStringLiteral("CCBCO_Tipo"), tipoConta, 1);
            l.texto(QStringLiteral("LEI_Numero"), lei, 10);
            l.texto(QStringLiteral("CONV_Obra"), l.coluna(QStringLiteral("CONV_OBRA")), 1);
            l.texto(QStringLiteral("CONV_AreaAplicacao"), l.coluna(QStringLiteral("CONV_AREAAPLICACAO")), 2);
        });
}

// Produces the file through the engine's empty procedure, with no query and no layout declared
// below.
void CONVENIO_PLANILHA_ITEM(ContextoGeracao &c)
{
    // The name is set by hand because this generator does not go through gerarArquivo, which the
    // others give the name to.
    c.motor().arquivoAtual().ArqXML = QStringLiteral("CONVENIO_PLANILHA_ITEM.XML");
    c.motor().ProcedureVazia();
}

// Writes the two parties of each selected agreement, one block of the query per party. A party
// whose code is not in DESFOR gives no row, because that join is an inner one.
void PARTICIPANTE_CONVENIO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PARTICIPANTE_CONVENIO.XML"), QStringLiteral("Participante_Convenio")},
        [&] {
            const bool inicial = selecaoInicial(m);
            // One block per party: its code column, its share column, its place in the file and its
            // initial-load selection.
            struct Parte {
                const char16_t *codigo;
                const char16_t *participacao;
                const char16_t *ordem;
                // A reference to one of the constants at the top, which outlive the query builder;
                // a temporary text must not be put here.
                const QString &inicial;
            };
            // The code and share columns of a line belong to the same party, so they have to be
            // changed together. The third text goes into the SQL without quotes and becomes a
            // number used for sorting.
            const Parte partes[] = {{u"CV.CODIF_CONC", u"CV.PARTICCONC", u"1", INICIAL_CONVENIOS},
                                    {u"CV.CODIF", u"CV.PARTICFAVOR", u"2", INICIAL_ADITIVOS}};
            FragmentoSQL q;
            for (const Parte &p : partes) {
                const QString participacao = QString::fromUtf16(p.participacao);
                // The separator goes only between blocks: the query is still empty on the first
                // pass.
                if (!q.texto.isEmpty())
                    q += QStringLiteral(" UNION ALL ");
                // The party's amount is its percentage of the agreement's own value: 40 percent of
                // 50000 is 50000 / 100 * 40 = 20000. A null or zero value gives 0. A null share
                // gives percentage 0, but a null amount when the agreement has a value. DISTINCT
                // folds the equal rows that the join to the amendments creates.
                q += QStringLiteral("SELECT distinct ") + NUMEROS + m.PreparaSQL_CONV_NUMADITIVO() +
                     QStringLiteral(" SUBSTRING(CV.MODALIDADE FROM 1 FOR 1) AS MODALIDADE, "
                                    "DF.INSMF AS CG_IDENTIFICACAO, COALESCE(") +
                     participacao +
                     QStringLiteral(",0) AS PCONV_PERCPARTICIP, "
                                    "CASE WHEN COALESCE(CV.VALOR,0) <> 0 THEN (CV.VALOR/100) * ") +
                     participacao + QStringLiteral(" ELSE 0 END AS PCONV_VALORPARTICIP, ") +
                     QString::fromUtf16(p.ordem) +
                     QStringLiteral(" AS PARTE "
                                    "FROM CADCONV CV "
                                    "LEFT JOIN DESCON B ON B.CONTA = CV.CONTA "
                                    "left JOIN CADCONVADITAMENTO C ON C.CONVENIO = CV.CONVENIO "
                                    "INNER JOIN DESFOR DF ON DF.CODIF = ") +
                     QString::fromUtf16(p.codigo) + QStringLiteral(" WHERE ");
                if (inicial)
                    q += p.inicial;
                else
                    q += assinadoOuAditadoNoMes(m);
                q += c.daEntidade(QStringLiteral("CV.EMPRESA"));
            }
            // Sorted by year, number, party and identification. Positions 7 and 10 count on the
            // amendment pair filling columns 4 and 5, right after the three fixed ones.
            q += QStringLiteral(" ORDER BY 3, 2, 10, 7");
            return q;
        },
        [&](LinhaArquivo &l) {
            linhaParticipante(l);
            // For modality 2 the party is reported without percentage and amount, so both fields
            // stay unset.
            if (l.coluna(QStringLiteral("MODALIDADE")) != QLatin1String("2")) {
                l.definir(QStringLiteral("PCONV_PercParticip"),
                          m.Ret(V, l.coluna(QStringLiteral("PCONV_PERCPARTICIP")), 0));
                l.definir(QStringLiteral("PCONV_ValorParticip"),
                          m.Ret(V, l.coluna(QStringLiteral("PCONV_VALORPARTICIP")), 0));
            }
        });
}

// Writes one row per certificate of each party. Both joins are inner, so a party without
// certificates does not appear here even though it is in the participant file.
void PARTICIPANTE_CONVENIO_CERTIDAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PARTICIPANTE_CONVENIO_CERTIDAO.XML"),
         QStringLiteral("PARTICIPANTE_CONVENIO_CERTIDAO")},
        [&] {
            const bool inicial = selecaoInicial(m);
            FragmentoSQL q;
            // The same two parties as in the participant file, in the same order; the code column
            // is all that changes from one block to the other.
            for (const char16_t *codigo : {u"CV.CODIF_CONC", u"CV.CODIF"}) {
                const QString parte = QString::fromUtf16(codigo);
                if (!q.texto.isEmpty())
                    q += QStringLiteral(" UNION ALL ");
                // C names DESFOR in this query and not the amendments, so conditions written for
                // C.DTLAN or C.DATAENCERRAMENTO cannot be reused here. PARTE is 2 for CV.CODIF and
                // 1 for the other code, the numbering the participant file also uses.
                q += QStringLiteral("SELECT ") + NUMEROS + m.PreparaSQL_CONV_NUMADITIVO() +
                     QStringLiteral(
                         " C.INSMF AS CG_IDENTIFICACAO, D.DOCNUMCRC AS PCONVC_NUMERO, D.TIPOCERT_TCE AS "
                         "TCERT_CODIGO, D.DATAEMICRC AS PCONVC_DATAEMISSAO, D.DATAFIM AS "
                         "PCONVC_DATAVALIDADE, ") +
                     QString::number(parte == QLatin1String("CV.CODIF") ? 2 : 1) +
                     QStringLiteral(" AS PARTE FROM CADCONV CV INNER JOIN DESFOR C ON C.CODIF = ") + parte +
                     QStringLiteral(" INNER JOIN DESFORCRC D ON D.CODIF = ") + parte +
                     QStringLiteral(" WHERE ");
                // In the month's load only the agreement's signature date counts: one that merely
                // had an amendment signed in the month goes to the participant file but not to
                // this one. The dates of the certificates play no part in the selection.
                if (inicial)
                    q += INICIAL_CERTIDOES;
                else
                    q += noMes(m, QStringLiteral("CV.DATA"));
                q += c.daEntidade(QStringLiteral("CV.EMPRESA"));
            }
            // Year, number and party come first, at positions 3, 2 and 11; the identification and
            // the certificate's own columns, 6 to 10, then settle the order within a party.
            q += QStringLiteral(" ORDER BY 3, 2, 11, 6, 7, 8, 9, 10");
            return q;
        },
        [&](LinhaArquivo &l) {
            linhaParticipante(l);
            l.texto(QStringLiteral("PCONVC_Numero"), l.coluna(QStringLiteral("PCONVC_NUMERO")), 25);
            l.texto(QStringLiteral("TCERT_Codigo"), l.coluna(QStringLiteral("TCERT_CODIGO")), 2);
            l.data(QStringLiteral("PCONVC_DataEmissao"), l.coluna(QStringLiteral("PCONVC_DATAEMISSAO")));
            l.data(QStringLiteral("PCONVC_DataValidade"), l.coluna(QStringLiteral("PCONVC_DATAVALIDADE")));
        });
}

// Writes one row per document of the accounts rendered in the month, reached from the agreement
// through its expense, the instalment and the rendering. The kind of load is not consulted, so an
// initial load uses the month too.
void PRESTACAO_CONTAS_CONVENIO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const QString resolverOrigem =
        QStringLiteral("Módulo Contas > Prestação de Contas > AUX/SUBVENÇÃO/CONTRIBUIÇÕES - CONCEDIDOS > "
                       "Prestação de Contas ");
    m.gerarArquivo(
        {QStringLiteral("PRESTACAO_CONTAS_CONVENIO.XML"), QStringLiteral("PRESTACAO_CONTAS_CONVENIO")},
        [&] {
            FragmentoSQL q;
            // The inner joins drop agreements without an expense, instalment, rendering or
            // document. The approval, the reason, the measures, the letter and the yield are
            // literals here, so the row function always receives the same values for them. The
            // sort ends with the document and its amount, which orders several documents of one
            // rendering.
            q += QStringLiteral("SELECT ") + NUMEROS + m.PreparaSQL_CONV_NUMADITIVO() +
                 QStringLiteral(
                     " DS.NUMSUB AS PCCONV_NumParcela, DS.DTPAG AS PCCONV_Data, "
                     "Coalesce(DPPD.ORIGEM, '3') AS PCCONV_OrigemRecurso, DPPD.DOCUM AS PCCONV_NumProtocolo, "
                     "'' AS PCCONV_NumOficioEncamin, '' AS PCCONV_DataOficioEncamin, "
                     "DPPD.TOTAL AS PCCONV_Valor, 'S' AS PCCONV_Aprovada, '' AS PCCONV_MotivoNaoAprovacao, "
                     "'' AS PCCONV_Providencias, '0' AS PCCONV_RendimentoAplicacao "
                     "FROM CADCONV CV "
                     "LEFT JOIN DESCON DC ON DC.CONTA = CV.CONTA "
                     "INNER JOIN DESPES DP ON DP.CONVENIO = CV.CONVENIO "
                     "INNER JOIN DESSUB DS ON DS.PKEMP = DP.PKEMP "
                     "INNER JOIN DESPESPRESTACAO DPP ON DPP.PKEMP = DS.PKEMP AND DPP.NUMSUB = DS.NUMSUB "
                     "INNER JOIN DESPESPRESTACAODOC DPPD ON DPPD.PRESTACAO = DPP.PRESTACAO "
                     "WHERE ") +
                 noMes(m, QStringLiteral("DPP.dtprestacao")) + c.daEntidade(QStringLiteral("CV.EMPRESA")) +
                 QStringLiteral(
                     " ORDER BY CV.ANO, CV.NUMCONV, CV.CONVENIO, DS.PKEMP, DS.NUMSUB, DPP.PRESTACAO, "
                     "DPPD.DOCUM, DPPD.TOTAL");
            return q;
        },
        [&](LinhaArquivo &l) {
            const NumerosConvenio numeros = numerosDoConvenio(m);
            const QString origem = l.coluna(QStringLiteral("PCCONV_OrigemRecurso"));
            // A null origin already arrives as '3' through the Coalesce of the query, so only an
            // origin stored as an empty text logs this message. The row is still written, with the
            // field empty.
            if (origem.isEmpty())
                erroConvenio(m, 1,
                             QStringLiteral(
                                 "Origem do Recurso do da Prestação do Convênio não pode ser vazia (Convênio "
                                 "n.º ") +
                                 l.coluna(QStringLiteral("CONV_NUMERO")) + QLatin1Char(')'),
                             resolverOrigem, QStringLiteral("Origem do Recurso"));
            // Kept as text because it may hold no date at all; it is tested for digits before
            // being written.
            const QString dataOficio = l.coluna(QStringLiteral("PCCONV_DataOficioEncamin"));
            // Reason and measures are written only for a refused rendering. With 'S' fixed in the
            // query, both fields come out empty.
            const bool naoAprovada =
                AllTrim(l.coluna(QStringLiteral("PCCONV_Aprovada"))) == QLatin1String("N");

            l.acrescentar();
            l.texto(QStringLiteral("CONV_Numero"), numeros.VarConvNumero, 16);
            l.texto(QStringLiteral("CONV_NumAditivo"), numeros.VarConvNumAditivo, 16);
            l.definir(QStringLiteral("PCCONV_NumParcela"),
                      m.Ret(I, l.coluna(QStringLiteral("PCCONV_NumParcela")), 0).toLongLong());
            l.data(QStringLiteral("PCCONV_Data"), l.coluna(QStringLiteral("PCCONV_Data")));
            l.texto(QStringLiteral("PCCONV_OrigemRecurso"), origem, 1);
            // The document number and the agreement's year go together into the protocol, so
            // ANOCONVENIO must stay among the selected columns.
            l.texto(QStringLiteral("PCCONV_NumProtocolo"),
                    CodigosConvenio::protocoloPrestacao(l.coluna(QStringLiteral("PCCONV_NumProtocolo")),
                                                        l.coluna(QStringLiteral("ANOCONVENIO"))),
                    16);
            l.texto(QStringLiteral("PCCONV_NumOficioEncamin"),
                    l.coluna(QStringLiteral("PCCONV_NumOficioEncamin")), 16);
            // A text with no digits, such as a date mask with only its slashes, is passed on as
            // empty instead of as a date.
            l.data(QStringLiteral("PCCONV_DataOficioEncamin"),
                   OnlyDigit(dataOficio).isEmpty() ? QString() : dataOficio);
            l.definir(QStringLiteral("PCCONV_Valor"), m.Ret(V, l.coluna(QStringLiteral("PCCONV_Valor")), 0));
            l.texto(QStringLiteral("PCCONV_Aprovada"), l.coluna(QStringLiteral("PCCONV_Aprovada")), 1);
            l.texto(QStringLiteral("PCCONV_MotivoNaoAprovacao"),
                    naoAprovada ? l.coluna(QStringLiteral("PCCONV_MotivoNaoAprovacao")) : QString(), 250);
            l.texto(QStringLiteral("PCCONV_Providencias"),
                    naoAprovada ? l.coluna(QStringLiteral("PCCONV_Providencias")) : QString(), 250);
            l.definir(QStringLiteral("PCCONV_RendimentoAplicacao"),
                      m.Ret(V, l.coluna(QStringLiteral("PCCONV_RendimentoAplicacao")), 0));
        });
}

namespace
{

// PUBLICACAO_CONVENIO.XML and RESCISAO_CONVENIO.XML: the agreements whose date column falls in the month,
// whatever the load kind, each row with its numbers and the file's own columns.
void gerarPorData(ContextoGeracao &c, const QString &arquivo, const QString &layout, const QString &coluna,
                  const QString &colunas, const RegistroDaLinha &preencher)
{
    // The date column must belong to CV, the one table of this query. An agreement whose date is
    // null does not fall in the month and is left out.
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {arquivo, layout},
        [&] {
            // The file's own columns must start with a space and end without a comma, since they
            // stand between the amendment pair, which ends in its own comma, and FROM.
            return QStringLiteral("SELECT ") + NUMEROS + m.PreparaSQL_CONV_NUMADITIVO() + colunas +
                   QStringLiteral(" FROM CADCONV CV WHERE ") + noMes(m, coluna) +
                   c.daEntidade(QStringLiteral("CV.EMPRESA")) +
                   QStringLiteral(" ORDER BY CV.ANO, CV.NUMCONV, CV.CONVENIO");
        },
        [&](LinhaArquivo &l) {
            const NumerosConvenio numeros = numerosDoConvenio(m);
            // Must come before the fields are set, because linhaRegistro then gives the record
            // just appended.
            l.acrescentar();
            // Set by position because the two layouts spell these names differently, CONV_Numero
            // in one and CONV_NUMERO in the other. Number and amendment number must therefore
            // remain the first two fields of both layouts.
            l.registros().definir(l.linhaRegistro(), 0, m.Ret(S, numeros.VarConvNumero, 16));
            l.registros().definir(l.linhaRegistro(), 1, m.Ret(S, numeros.VarConvNumAditivo, 16));
            // The caller's function fills only its own columns; the record is already open and has
            // its numbers.
            preencher(l);
        });
}

} // namespace

// Agreements published in the month. The type and the medium are constants of the query, with 'NÃO
// CONSTA' as the medium in every row.
void PUBLICACAO_CONVENIO(ContextoGeracao &c)
{
    gerarPorData(
        c, QStringLiteral("PUBLICACAO_CONVENIO.XML"), QStringLiteral("Publicacao_Convenio"),
        QStringLiteral("CV.DTPUB"),
        QStringLiteral(" CV.DTPUB AS PCONV_DATA, '1' AS PCONV_TIPO, 'NÃO CONSTA' AS PCONV_VEICCOMUNICACAO"),
        [](LinhaArquivo &l) {
            l.data(QStringLiteral("PCONV_Data"), l.coluna(QStringLiteral("PCONV_DATA")));
            l.texto(QStringLiteral("PCONV_Tipo"), l.coluna(QStringLiteral("PCONV_TIPO")), 1);
            l.texto(QStringLiteral("PCONV_VeicComunicacao"),
                    l.coluna(QStringLiteral("PCONV_VEICCOMUNICACAO")), 255);
        });
}

// Agreements annulled in the month, by the annulment date and not by the signature. The field
// names written here follow the capitals of this file's layout.
void RESCISAO_CONVENIO(ContextoGeracao &c)
{
    gerarPorData(c, QStringLiteral("RESCISAO_CONVENIO.XML"), QStringLiteral("RESCISAO_CONVENIO"),
                 QStringLiteral("CV.DATA_ANU"),
                 QStringLiteral(" CV.DATA_ANU AS RCONV_DATA, CV.MOTIVO_ANU AS RCONV_Motivo, "
                                "CV.DATA_PUBL_ANU AS RCONV_DATAPublicacao"),
                 [](LinhaArquivo &l) {
                     l.data(QStringLiteral("RCONV_DATA"), l.coluna(QStringLiteral("RCONV_DATA")));
                     l.texto(QStringLiteral("RCONV_MOTIVO"), l.coluna(QStringLiteral("RCONV_Motivo")), 120);
                     l.data(QStringLiteral("RCONV_DATAPUBLICACAO"),
                            l.coluna(QStringLiteral("RCONV_DATAPublicacao")));
                 });
}

// Declares one layout for each file written through gerarArquivo, then registers the generators.
// The layout names must equal those passed to gerarArquivo, and the widths those given when the
// fields are written, so a change on either side has to be made on the other.
void registrarGeradoresConvenios(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Both keys take 16 characters, and start the layouts that use this list, as the helpers that
    // write them expect.
    const QList<DefCampo> numeros{campoTexto(QStringLiteral("CONV_Numero"), 16),
                                  campoTexto(QStringLiteral("CONV_NumAditivo"), 16)};
    // The four shares have 6 characters each, enough for 100.00, the amount has 17 and the dates
    // 10. The number of instalments is an integer, which is why its value is converted before it
    // is stored.
    dados.definirCampos(QStringLiteral("Convenio"),
                        numeros +
                            QList<DefCampo>{campoTexto(QStringLiteral("CONV_Natureza"), 1),
                                            campoTexto(QStringLiteral("CONV_Tipo"), 1),
                                            campoTexto(QStringLiteral("CONV_Modalidade"), 1),
                                            campoTexto(QStringLiteral("CONV_ParticFederal"), 6),
                                            campoTexto(QStringLiteral("CONV_ParticEstadual"), 6),
                                            campoTexto(QStringLiteral("CONV_ParticMunicipal"), 6),
                                            campoTexto(QStringLiteral("CONV_ParticNaoGovernamental"), 6),
                                            campoTexto(QStringLiteral("TMO_Codigo"), 1),
                                            campoTexto(QStringLiteral("CONV_DataAssinatura"), 10),
                                            campoTexto(QStringLiteral("CONV_DataVencimento"), 10),
                                            campoTexto(QStringLiteral("CONV_Objetivo"), 255),
                                            campoTexto(QStringLiteral("CONV_DataPublicacao"), 10),
                                            campoTexto(QStringLiteral("CONV_TipoAditivoValor"), 1),
                                            campoTexto(QStringLiteral("CONV_Valor"), 17),
                                            campoInteiro(QStringLiteral("CONV_NumParcela")),
                                            campoTexto(QStringLiteral("CONV_TipoPrestacaoContas"), 2),
                                            campoTexto(QStringLiteral("CONV_NomeArqPDF"), 21),
                                            campoTexto(QStringLiteral("BCO_Codigo"), 3),
                                            campoTexto(QStringLiteral("AGN_Codigo"), 10),
                                            campoTexto(QStringLiteral("CCBCO_Numero"), 16),
                                            campoTexto(QStringLiteral("CCBCO_Tipo"), 1),
                                            campoTexto(QStringLiteral("LEI_Numero"), 10),
                                            campoTexto(QStringLiteral("CONV_Obra"), 1),
                                            campoTexto(QStringLiteral("CONV_AreaAplicacao"), 2)});
    // The three fields that linhaParticipante writes, shared by the two participant layouts so
    // they cannot drift apart.
    const QList<DefCampo> participante =
        numeros + QList<DefCampo>{campoTexto(QStringLiteral("CG_Identificacao"), 20)};
    dados.definirCampos(QStringLiteral("Participante_Convenio"),
                        participante +
                            QList<DefCampo>{campoTexto(QStringLiteral("PCONV_PercParticip"), 6),
                                            campoTexto(QStringLiteral("PCONV_ValorParticip"), 17)});
    dados.definirCampos(QStringLiteral("PARTICIPANTE_CONVENIO_CERTIDAO"),
                        participante +
                            QList<DefCampo>{campoTexto(QStringLiteral("PCONVC_Numero"), 25),
                                            campoTexto(QStringLiteral("TCERT_Codigo"), 2),
                                            campoTexto(QStringLiteral("PCONVC_DataEmissao"), 10),
                                            campoTexto(QStringLiteral("PCONVC_DataValidade"), 10)});
    // The instalment is the one integer of this layout; the amounts are held as text of 17
    // characters.
    dados.definirCampos(QStringLiteral("PRESTACAO_CONTAS_CONVENIO"),
                        numeros +
                            QList<DefCampo>{campoInteiro(QStringLiteral("PCCONV_NumParcela")),
                                            campoTexto(QStringLiteral("PCCONV_Data"), 10),
                                            campoTexto(QStringLiteral("PCCONV_OrigemRecurso"), 1),
                                            campoTexto(QStringLiteral("PCCONV_NumProtocolo"), 16),
                                            campoTexto(QStringLiteral("PCCONV_NumOficioEncamin"), 16),
                                            campoTexto(QStringLiteral("PCCONV_DataOficioEncamin"), 10),
                                            campoTexto(QStringLiteral("PCCONV_Valor"), 17),
                                            campoTexto(QStringLiteral("PCCONV_Aprovada"), 1),
                                            campoTexto(QStringLiteral("PCCONV_MotivoNaoAprovacao"), 250),
                                            campoTexto(QStringLiteral("PCCONV_Providencias"), 250),
                                            campoTexto(QStringLiteral("PCCONV_RendimentoAplicacao"), 17)});
    // Starts with the shared pair, as gerarPorData writes positions 0 and 1.
    dados.definirCampos(QStringLiteral("Publicacao_Convenio"),
                        numeros + QList<DefCampo>{campoTexto(QStringLiteral("PCONV_Data"), 10),
                                                  campoTexto(QStringLiteral("PCONV_Tipo"), 1),
                                                  campoTexto(QStringLiteral("PCONV_VeicComunicacao"), 255)});
    // Spells out the pair instead of using the shared list, because this layout has its names in
    // capitals; the order still has to be number first and amendment number second.
    dados.definirCampos(
        QStringLiteral("RESCISAO_CONVENIO"),
        {campoTexto(QStringLiteral("CONV_NUMERO"), 16), campoTexto(QStringLiteral("CONV_NUMADITIVO"), 16),
         campoTexto(QStringLiteral("RCONV_DATA"), 10), campoTexto(QStringLiteral("RCONV_MOTIVO"), 120),
         campoTexto(QStringLiteral("RCONV_DATAPUBLICACAO"), 10)});
    // Each generator is registered under the name of its XML file without the extension.
    registro.registrarGerador(QStringLiteral("CONVENIO"), CONVENIO);
    // Registered like the others although it has no layout above, since it writes no rows of its
    // own.
    registro.registrarGerador(QStringLiteral("CONVENIO_PLANILHA_ITEM"), CONVENIO_PLANILHA_ITEM);
    registro.registrarGerador(QStringLiteral("PARTICIPANTE_CONVENIO"), PARTICIPANTE_CONVENIO);
    registro.registrarGerador(QStringLiteral("PARTICIPANTE_CONVENIO_CERTIDAO"),
                              PARTICIPANTE_CONVENIO_CERTIDAO);
    registro.registrarGerador(QStringLiteral("PRESTACAO_CONTAS_CONVENIO"), PRESTACAO_CONTAS_CONVENIO);
    registro.registrarGerador(QStringLiteral("PUBLICACAO_CONVENIO"), PUBLICACAO_CONVENIO);
    registro.registrarGerador(QStringLiteral("RESCISAO_CONVENIO"), RESCISAO_CONVENIO);
}
