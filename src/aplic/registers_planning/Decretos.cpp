/*
 * Writes the decree file and the credit authorisation file, the latter through two alternative
 * generators that share one file name and one layout. Each generator gives the engine a query
 * builder and a row callback; the callback turns a result row into a record, formatting the law as
 * number/year. DECRETO fills its record by field name and logs what is missing, while the two
 * authorisation generators append their values by position and so depend on the field order
 * declared at registration. The registration function must run before any of them, since it
 * declares the layouts they fill and binds their names.
 */
#include "Decretos.h"

#include "CodigosAplic.h"
#include "CodigosOrcamento.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

using namespace TiposRet;

namespace
{

// Subject shared by both log codes of DECRETO: 1 for a missing PDF, 2 for a missing publication
// place. Changing the text changes what both codes are built from.
const QString ASSUNTO_DECRETO = QStringLiteral("Decreto");

} // namespace

void DECRETO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The form's run looks for the decree's PDF in the load folder; the headless run leaves that to
    // whoever assembles the packet.
    const bool procuraPDF = m.politica().procuraPDF;
    // The two texts differ just in the accent of their first word, so an edit to one must be
    // repeated in the other.
    const QString resolverVeiculo =
        m.politica().textosCodificados
            ? QStringLiteral("Módulo Orçamento > Parâmetros > Orçamentário > Campo Local "
                             "da Publicação")
            : QStringLiteral("Modulo Orçamento > Parâmetros > Orçamentário > Campo Local "
                             "da Publicação");
    // The law number and the law year fall back to the budget parameters separately, each when its
    // own column is null. The publication place comes from those parameters for every decree, and
    // the publication date is the decree's own date selected a second time. DISTINCT folds the
    // several credit entries of a decree into one row per entity.
    m.gerarArquivo(
        {QStringLiteral("DECRETO.XML"), QStringLiteral("Decreto")},
        [&] {
            // The decrees dated in the month with a credit entry on a ficha of the entity, once per entity; a
            // decree without law takes the budget law. In date order, then by number: the PDF of a decree is
            // named after its row, so the same decrees must give the same names from one run to the next.
            return FragmentoSQL{
                       QStringLiteral(
                           "SELECT DISTINCT C.EMPRESA, A.DECRETO AS DECR_NUMERO, "
                           "EXTRACT(YEAR FROM A.DTLAN) AS ANODECRETO, "
                           "COALESCE(A.LEI, (SELECT FIRST 1 PARAMORC.LEI FROM PARAMORC)) AS LEI_NUMERO, "
                           "COALESCE(EXTRACT(YEAR FROM A.DTLEI), "
                           "  (SELECT FIRST 1 EXTRACT(YEAR FROM PARAMORC.DTLEI) FROM PARAMORC)) AS ANOLEI, "
                           "A.DTLAN AS DECR_DATA, A.DTLAN as DTPUBLICACAO, "
                           "Substring((SELECT FIRST 1 PARAMORC.LOCAL_PUBLICACAO "
                           "    FROM PARAMORC) from 1 for 255) as DECR_VeicComunicacao "
                           "FROM CADDECRETO A "
                           "INNER JOIN DESALD B ON B.DECRETO = A.DECRETO "
                           "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                           "WHERE EXTRACT(MONTH FROM A.DTLAN) = ? "
                           "AND EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI)"),
                       {CodigosOrcamento::mesCarga(c)}} +
                   c.daEntidade(QStringLiteral("C.EMPRESA")) +
                   QStringLiteral(" ORDER BY A.DTLAN ASCENDING, A.DECRETO");
        },
        [&](LinhaArquivo &l) {
            // The row number goes into the PDF name and into the log entry for the publication
            // place, so both point to the same record. A decree that touches two entities in the
            // result gives two rows, hence two numbers and two PDF names.
            const int registro = l.registro();
            // The entity and the law year are selected for this check; neither has a field of its
            // own in the record. The law text that comes back is what is written to LEI_Numero.
            const QString lei = m.VerificaLEI(
                QStringLiteral("ORCAMENTO"), l.coluna(QStringLiteral("LEI_NUMERO")), true, QString(),
                l.coluna(QStringLiteral("EMPRESA")), l.coluna(QStringLiteral("ANOLEI")));
            // Decree 45 of 2017 becomes "00045/2017": five digits, the slash and four digits of
            // year fill the ten characters of DECR_Numero exactly.
            const QString decreto = STRZERO(l.coluna(QStringLiteral("DECR_NUMERO")), 5) + QLatin1Char('/') +
                                    l.coluna(QStringLiteral("ANODECRETO"));
            const QString pdf = CodigosAplic::nomeArquivoPDF(QStringLiteral("DECR_"), c.parametros().ano(),
                                                             c.parametros().mes(), registro);
            // A missing PDF is only reported. The expected name is written to the record below
            // whether the file was found, was missing or was not looked for.
            if (procuraPDF)
                CodigosAplic::avisarPDFAusente(m, pdf,
                                               QStringLiteral("Arquivo ") + c.motor().caminhoExibido(pdf) +
                                                   QStringLiteral(" referente ao Decreto  ") + decreto +
                                                   QStringLiteral(" não encontrado"),
                                               QString(), m.codigo(1, ASSUNTO_DECRETO));
            // The alias is written in mixed case in the query but is not quoted, so the database
            // returns it in capitals, which is how it is read here.
            const QString veiculo = l.coluna(QStringLiteral("DECR_VEICCOMUNICACAO"));
            // A blank place is logged and the record is still written, with the blank value. The
            // trim serves the test alone; the text itself is sent as read.
            if (veiculo.trimmed().isEmpty())
                m.Log(QStringLiteral(
                          "O conteúdo do campo \"DECR_VeicComunicacao\" (\"\") é obrigatório e deve estar "
                          "preenchido com um valor válido"),
                      resolverVeiculo, registro, m.codigo(2, ASSUNTO_DECRETO));

            // The record is appended first because the calls below set fields on the row just
            // added.
            l.acrescentar();
            l.texto(QStringLiteral("DECR_Numero"), decreto, 10);
            l.texto(QStringLiteral("LEI_Numero"), lei, 10);
            l.data(QStringLiteral("DECR_Data"), l.coluna(QStringLiteral("DECR_DATA")));
            l.texto(QStringLiteral("DECR_NomeArqPDF"), pdf, 21);
            l.data(QStringLiteral("DECR_DataPublicacao"), l.coluna(QStringLiteral("DTPUBLICACAO")));
            l.texto(QStringLiteral("DECR_VeicComunicacao"), veiculo, 255);
        });
}

// Takes the first row of the budget parameters and yields at most one record. With a total budget
// of 1,000,000.00 and a percentage of 20, the query gives 1,000,000 * 20 * 0.01 = 200,000.00. No
// month or entity enters the query.
void AUTORIZACAO_ABERTURA_CREDITO_PLANEJ(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO.XML"), QStringLiteral("Autorizacao_Abertura_Credito")},
        [&] {
            // The budget law authorises supplementary credits up to its percentage of the whole approved
            // expenditure budget (every entity).
            return FragmentoSQL{
                QStringLiteral("select first 1 lei, extract(year from dtlei) as anolei, perce, "
                               "((( select sum( dotac ) from Desorc ) * perce ) * 0.01 ) as ValorAutorizado "
                               "from paramOrc "),
                {}};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            // The values follow the layout order: law, type, amount. The law is formatted here
            // directly, without VerificaLEI, so 123 of 2016 becomes "00123/2016". The type is
            // fixed at "1" because the budget law is the sole source of this record.
            t.acrescentar({m.Ret(S,
                                 STRZERO(l.coluna(QStringLiteral("LEI")), 5) + QLatin1Char('/') +
                                     l.coluna(QStringLiteral("ANOLEI")),
                                 10),
                           QStringLiteral("1"), m.Ret(V, l.coluna(QStringLiteral("VALORAUTORIZADO")), 2)});
        });
}

// The month and year tested are those of the law, not of the decree, so a decree of a later month
// still counts under its law. The sign is removed after summing: entries of -500 and -1500 give
// 2000, while +300 and -500 give 200.
void AUTORIZACAO_ABERTURA_CREDITO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO.XML"), QStringLiteral("Autorizacao_Abertura_Credito")},
        [&] {
            // Per entity and law dated in the month (by entity, law and its year), every credit entry on
            // special-credit fichas under the decrees that cite the law, as a positive amount; the budget law
            // is type 1, any other law type 2.
            const FragmentoSQL lancamentos{
                QStringLiteral(
                    "SELECT B.EMPRESA, C.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM C.DTLEI) AS ANOLEI, "
                    "CASE WHEN C.LEI = (SELECT PARAMORC.LEI FROM PARAMORC) THEN '1' ELSE '2' END ABC_TIPO, "
                    "CASE WHEN SUM(A.VALOR) < 0 THEN SUM(A.VALOR) * -1 ELSE SUM(A.VALOR) "
                    "END AS ABC_VALORAUTORIZADO "
                    "FROM DESALD A "
                    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA AND B.CREDITO = 'ES' "
                    "INNER JOIN CADDECRETO C ON C.DECRETO = A.DECRETO "
                    "WHERE EXTRACT(MONTH FROM c.dtlei) = ? "
                    "AND EXTRACT(YEAR FROM c.dtlei) = (SELECT CADCLI.MEXER FROM CADCLI) "),
                {CodigosOrcamento::mesCarga(c)}};
            // The entity condition has to stand between the WHERE conditions and GROUP BY. The
            // type is not grouped because it depends on the law number alone, which is.
            return lancamentos + c.daEntidade(QStringLiteral("B.EMPRESA")) +
                   QStringLiteral("GROUP BY 1,2,3 ORDER BY 1,2,3");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const QString lei = m.VerificaLEI(
                QStringLiteral("ORCAMENTO"), l.coluna(QStringLiteral("LEI_NUMERO")), true, QString(),
                l.coluna(QStringLiteral("EMPRESA")), l.coluna(QStringLiteral("ANOLEI")));
            // Appended by position in the order law, type, amount. The entity is not written, so
            // one law used by two entities gives two records told apart by their amounts at most.
            t.acrescentar({m.Ret(S, lei, 10), m.Ret(S, l.coluna(QStringLiteral("ABC_TIPO")), 1),
                           m.Ret(V, l.coluna(QStringLiteral("ABC_VALORAUTORIZADO")), 2)});
        });
}

void registrarGeradoresDecretos(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // DECRETO sets its fields by name, so their order here does not tie its code. It leaves
    // DECR_Tipo, LEI_NumeroDecrAlterado and DECR_NumeroAlterado unset.
    dados.definirCampos(QStringLiteral("Decreto"), {campoTexto(QStringLiteral("DECR_Numero"), 10),
                                                    campoTexto(QStringLiteral("LEI_Numero"), 10),
                                                    campoTexto(QStringLiteral("DECR_Data"), 10),
                                                    campoTexto(QStringLiteral("DECR_Tipo"), 1),
                                                    campoTexto(QStringLiteral("DECR_NomeArqPDF"), 21),
                                                    campoTexto(QStringLiteral("LEI_NumeroDecrAlterado"), 10),
                                                    campoTexto(QStringLiteral("DECR_NumeroAlterado"), 10),
                                                    campoTexto(QStringLiteral("DECR_DataPublicacao"), 10),
                                                    campoTexto(QStringLiteral("DECR_VeicComunicacao"), 255)});
    // Both authorisation generators append three values by position, so a field added or moved
    // here must be matched in each of them.
    dados.definirCampos(QStringLiteral("Autorizacao_Abertura_Credito"),
                        {campoTexto(QStringLiteral("LEI_Numero"), 10),
                         campoTexto(QStringLiteral("ABC_Tipo"), 1),
                         campoTexto(QStringLiteral("ABC_ValorAutorizado"), 17)});
    // The planning and monthly authorisations are bound under different names although they write
    // the same file, so the name chosen for a run decides which content the file gets.
    registro.registrarGerador(QStringLiteral("DECRETO"), DECRETO);
    registro.registrarGerador(QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO_PLANEJ"),
                              AUTORIZACAO_ABERTURA_CREDITO_PLANEJ);
    registro.registrarGerador(QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO"), AUTORIZACAO_ABERTURA_CREDITO);
}
