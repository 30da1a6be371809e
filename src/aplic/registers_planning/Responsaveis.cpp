/*
 * Builds the XML files about the persons responsible for the entity: who they are, their activity
 * periods, debts, declared assets and pay. The set-up routine at the end declares the layouts and
 * binds the generators, so it must run before a generator does. A generator hands the engine a
 * query and a callback that turns the current query row into a record; RESPONSAVEL instead drives
 * the engine itself. The helpers in the anonymous namespace share the SQL pieces, checks and
 * copying, and read the engine's current query row, so they work only while that row is being
 * handled.
 */
#include "Responsaveis.h"

#include "CodigosAplic.h"
#include "CodigosOrcamento.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

#include <QHash>
#include <QSet>

#include <functional>

using CodigosOrcamento::temDigito;
using namespace TiposRet;

namespace
{

// Given to the identifier validation by each generator here that writes a person, so they all
// report under the same name.
const QString RESPONSAVEL_MSG = QStringLiteral("RESPONSAVEL");
const QString RESOLVER_CADASTRO = QStringLiteral(
    "Entre no Menu Aplic > Lançamento Manual > Menu 11 - Responsável > Cadastro de Responsáveis.");
// Combined with a check's number by the engine's codigo() to make the code of a log entry.
const QString ASSUNTO_RESPONSAVEL = QStringLiteral("Responsável");

// The raw identifier of the person of alias `pessoa` (TCEMT_RESP): "MAT" + registration number for a
// servant (TIPO beginning with "1"), "CPF" + the stored CPF or CNPJ otherwise, "0" standing for a missing
// value (a period whose registration number matches no person gives "CPF0").
QString identificadorSQL(const QString &pessoa)
{
    // The text carries its own column alias, so it fits only in a SELECT list, not in a WHERE or
    // ORDER BY. A null TIPO does not equal '1' and falls to the CPF branch. A servant with
    // registration 123 gives "MAT123".
    return QStringLiteral("case when SUBSTRING(%1.TIPO FROM 1 FOR 1) = '1' then "
                          "'MAT'||Coalesce(%1.PESS_MATRICULA, "
                          "    '0') "
                          "else 'CPF'||Coalesce(%1.CPF, '0') end as RESP_IdentificResponsavel")
        .arg(pessoa);
}

// The period of the load as the queries compare it with the year and zero-padded month of a date.
QString periodoCarga(const ContextoGeracao &c)
{
    // Year and month are joined as text, March 2017 giving "201703". Because the month is
    // zero-padded, both sides have six characters, and comparing them as text with >= or <=
    // follows the order of time.
    return c.parametros().ano() + c.parametros().mes();
}

// The month as a number, for the queries that compare it with EXTRACT(MONTH ...) alone and take
// the year from CADCLI. Use periodoCarga where year and month are compared together.
int mesCargaResponsaveis(const ContextoGeracao &c)
{
    return c.parametros().numeroMes();
}

// A responsibility or activity type as the two-digit code the rules compare ("6" and "06" alike).
QString tipo2(const QString &tipo)
{
    // The blanks go first, so that " 6" is padded as "6" and gives "06".
    return STRZERO(tipo.trimmed(), 2);
}

// ---- RESPONSAVEL.XML -----------------------------------------------------------------------------------

// One check of a person's row: the number of its code, its text before and after the raw identifier (the
// form's spelling and the coded one's), its fix, and when it fails.
struct ConferenciaPessoa {
    // The number that goes into the log code. It is not the position in the list: the numbers go
    // from 1 to 3, so the second item has number 3.
    int numero;
    // The three texts point to string literals, which live as long as the program, so nobody has
    // to free them.
    const char16_t *antes;
    const char16_t *antesCodificado;
    // Starts with a blank, since it is joined straight to the identifier.
    const char16_t *depois;
    bool rgResolver; // the fix that explains the RG's form
    // Returns true when the row is wrong. It reads the current row of the table it is given; the
    // second argument tells whether the person is an accountant in this load, which a single row
    // cannot show.
    std::function<bool(const TabelaMemoria &, bool contador)> falha;
};

// The checks of a person as a table, built on the first call and shared by later ones. The order
// matters: conferirPessoa runs the first item before it validates the identifier and the others
// after it, in list order. A new check belongs after the first item.
const QList<ConferenciaPessoa> &conferenciasPessoa()
{
    static const QList<ConferenciaPessoa> lista{
        {1, u"O Tipo do Responsavel N.º: ", u"O Tipo do Responsável N.º: ", u" não pode ser vazio", false,
         [](const TabelaMemoria &g, bool) {
             return g.texto(QStringLiteral("RESP_IDENTIFICTIPO")).isEmpty();
         }},
        // The RG is written as "999999999/AAA-AA": number, slash, issuing body, dash, state.
        {3, u"O RG do Responsavel N.º: ", u"O RG do Responsável N.º: ", u" não pode ser vazio ou inválido",
         true,
         [](const TabelaMemoria &g, bool) {
             // Only the length decides: nine digits, slash, three letters, dash and two letters
             // make 9 + 1 + 3 + 1 + 2 = 16. An RG with an eight-digit number has 15 characters and
             // is reported, as is an empty one.
             return g.texto(QStringLiteral("RESP_RG")).trimmed().size() != 16;
         }},
        {4, u"O Campo Telefone Fixo do Responsável N.º: ", u"O Campo Telefone Fixo do Responsável N.º: ",
         u" não pode ser vazio", false,
         [](const TabelaMemoria &g, bool) { return !temDigito(g.texto(QStringLiteral("RESP_FONE"))); }},
        {5, u"O Campo Telefone Celular do Responsável N.º: ",
         u"O Campo Telefone Celular do Responsável N.º: ", u" não pode ser vazio", false,
         [](const TabelaMemoria &g, bool) { return !temDigito(g.texto(QStringLiteral("RESP_CELFONE"))); }},
        {6, u"O Campo E-Mail do Responsável N.º: ", u"O Campo E-Mail do Responsável N.º: ",
         u" não pode ser vazio", false,
         [](const TabelaMemoria &g, bool) {
             return g.texto(QStringLiteral("RESP_EMAIL")).trimmed().isEmpty();
         }},
        {7, u"O Campo Numero do CRC do Responsável N.º: ", u"O Campo Numero do CRC do Responsável N.º: ",
         u" não pode ser vazio para o Tipo de Responsavelo = 6 (Contador)", false,
         [](const TabelaMemoria &g, bool contador) {
             // The CRC is demanded of accountants alone; for anyone else an empty one is no error.
             return contador && !temDigito(g.texto(QStringLiteral("RESP_NUMCRC")));
         }},
    };
    return lista;
}

// Shown in place of the general fix for the checks with rgResolver set, because the user has to
// know the expected form and not just the menu.
const QString RESOLVER_RG = QStringLiteral(
    "Entre no Menu Aplic > Lançamento Manual > Menu 11 - Responsável > Cadastro de Responsáveis. A "
    "formatação "
    "do campo \"RESP_RG\" deve ser formado como \"999999999/AAA-AA\", ou seja, nº do RG + barra + órgão "
    "emissor + traço + UF");

// Logs what is wrong with the person of the current query row and returns the validated identifier
// through `formatado`. The checks only log; none of them stops the record from being written. The
// caller calls this once per raw identifier and keeps the result, otherwise a person with three
// periods would have the same errors logged three times.
void conferirPessoa(MotorGeracao &m, const QString &bruto, bool contador, int registro, QString &formatado)
{
    const TabelaMemoria &g = m.CdsGeral();
    const QList<ConferenciaPessoa> &lista = conferenciasPessoa();
    // Runs one check and logs it on failure. The message holds the raw identifier, as in "O Tipo
    // do Responsavel N.º: MAT123 não pode ser vazio", so it shows the value as stored and not the
    // formatted one.
    auto registrar = [&](const ConferenciaPessoa &c) {
        if (!c.falha(g, contador))
            return;
        // The policy picks one of two spellings of the same message. They differ only in the first
        // two checks, in the accent of "Responsável".
        const char16_t *antes = m.politica().textosCodificados ? c.antesCodificado : c.antes;
        m.Log(QString::fromUtf16(antes) + bruto + QString::fromUtf16(c.depois),
              c.rgResolver ? RESOLVER_RG : RESOLVER_CADASTRO, registro,
              m.codigo(c.numero, ASSUNTO_RESPONSAVEL));
    };
    // The type check comes before the identifier validation and the rest after it, which fixes the
    // order in which the messages of one person are logged.
    registrar(lista.at(0));
    formatado = CodigosAplic::ValidarRESP_IdentificResponsavel(m, bruto, RESPONSAVEL_MSG, registro);
    for (int i = 1; i < lista.size(); ++i)
        registrar(lista.at(i));
}

// ---- activity periods ------------------------------------------------------------------------------------

const QString SELECT_PERIODO = QStringLiteral("SELECT %1, A.TIPO_RESP AS TRESP_CODIGO, "
                                              "A.TIPO_ATIV AS RESPPA_TIPO, A.DATA_REF AS RESPPA_DATA, "
                                              "A.ORG_CODIGO, A.ORDENADOR AS RESPPA_ORDENADORDESPESA "
                                              "FROM TCEMT_RESPATIV A "
                                              "LEFT JOIN TCEMT_RESP TR on TR.PESS_MATRICULA = "
                                              "A.PESS_MATRICULA "
                                              "WHERE ");
// In date order: the PDF names follow the row numbers, so the same periods give the same names from one
// run to the next.
const QString ORDEM_PERIODO = QStringLiteral(" ORDER BY A.DATA_REF, A.CODIGO");

// The names of the PDFs one period row asks for. An empty name means that the row does not need
// that document.
struct PDFsPeriodo {
    QString nomeacao; // the appointment of an expense authoriser
    QString planoTrabalho;
};

// The PDFs a period row asks for, with a warning for each one missing from the load folder. The
// appointment of an expense authoriser (responsibility 18) is expected at its start or end; the work plan
// (responsibility 14) at its start. ORDENADOR is stored "SIM" or "NÃO": its first character decides.
PDFsPeriodo pdfsDoPeriodo(MotorGeracao &m, const QString &bruto, int registro)
{
    // The values are read from the engine's current query row, not from a parameter, so this must
    // be called before the engine moves on.
    ContextoGeracao &c = m.ctx();
    const TabelaMemoria &g = m.CdsGeral();
    const QString ativ = g.texto(QStringLiteral("RESPPA_TIPO")).trimmed();
    const QString resp = tipo2(g.texto(QStringLiteral("TRESP_CODIGO")));
    const bool ordenador = g.texto(QStringLiteral("RESPPA_ORDENADORDESPESA")).startsWith(QLatin1Char('S'));

    PDFsPeriodo r;
    // All three conditions must hold. A row with ORDENADOR "SIM", activity 1 and responsibility 18
    // asks for an appointment named with the year, the month and the row number; the same row with
    // activity 3 asks for none.
    if (ordenador && (tipo2(ativ) == QLatin1String("01") || tipo2(ativ) == QLatin1String("02")) &&
        resp == QLatin1String("18"))
        r.nomeacao = CodigosAplic::nomeArquivoPDF(QStringLiteral("RESPPA_"), c.parametros().ano(),
                                                  c.parametros().mes(), registro);
    // Being an expense authoriser plays no part here. As this needs responsibility 14 and the
    // appointment needs 18, a row asks for at most one of the two documents.
    if (ativ == QLatin1String("1") && resp == QLatin1String("14"))
        r.planoTrabalho = CodigosAplic::nomeArquivoPDF(QStringLiteral("RESPPA_PT_"), c.parametros().ano(),
                                                       c.parametros().mes(), registro);

    // The policy governs only the search and its warnings; the names are returned either way, so
    // the records do not change with it.
    if (m.politica().procuraPDF) {
        // The number belongs to the kind of document: 1 for the appointment, 2 for the work plan.
        // It is raised even when a name is empty, so a missing work plan is still logged with 2 on
        // a row that needs no appointment.
        int numero = 1;
        for (const QString &nome : {r.nomeacao, r.planoTrabalho}) {
            if (!nome.isEmpty())
                CodigosAplic::avisarPDFAusente(m, nome,
                                               QStringLiteral("Arquivo ") + c.motor().caminhoExibido(nome) +
                                                   QStringLiteral(" referente a Matricula n.º   ") + bruto +
                                                   QStringLiteral(" não encontrado"),
                                               QString(), m.codigo(numero, ASSUNTO_RESPONSAVEL));
            ++numero;
        }
    }
    return r;
}

// ---- debts and declarations ------------------------------------------------------------------------------

// The identifier and the period a debt or asset row points to (alias B), as the three files write them.
QString colunasPeriodoSQL()
{
    // The query that takes these columns must give the alias TR to the person and B to the period.
    // The text ends without a comma, so what a caller adds begins with one.
    return identificadorSQL(QStringLiteral("TR")) +
           QStringLiteral(",   B.TIPO_RESP AS TRESP_CODIGO,   B.TIPO_ATIV AS RESPPA_TIPO,   B.DATA_REF AS "
                          "RESPPA_DATA,   B.ORG_CODIGO");
}

// The FROM, WHERE and ORDER BY shared by the two asset files, which therefore read the same assets
// in the same order. It takes one parameter, the month. The conditions on B drop an asset whose
// period is not found, in spite of the LEFT JOIN; a missing supplier only leaves its columns null.
// The subquery for the year stands for a single value, so CADCLI may hold no more than one row.
const QString BENS_DO_MES = QStringLiteral(" FROM TCEMT_RESPBEM A "
                                           "LEFT JOIN TCEMT_RESPATIV B ON B.CODIGO = A.CODATIV "
                                           "LEFT JOIN TCEMT_RESP TR on TR.PESS_MATRICULA = B.PESS_MATRICULA "
                                           "LEFT JOIN DESFOR C ON C.CODIF = A.CODIF "
                                           "WHERE EXTRACT(MONTH FROM B.DATA_REF) = ? "
                                           "AND EXTRACT(YEAR FROM B.DATA_REF) = (SELECT CADCLI.MEXER "
                                           "  FROM CADCLI) "
                                           "ORDER BY A.CODIGO");

// An integer field from Ret "I" ("0" when empty); a text that is no whole number is logged as an error of
// the row and leaves the field empty.
void definirInteiro(MotorGeracao &m, TabelaMemoria &t, int r, const QString &campo, const QString &valor,
                    const QString &resolver)
{
    if (const auto n = m.inteiroOuErro(m.Ret(QStringLiteral("I"), valor.trimmed(), 0), campo, resolver))
        t.definir(r, campo, *n);
}

// A field of the record taken from a column of the query row by one of the formatters: "I" an integer,
// "D" a date, "V" an amount, "S" a text cut to its width.
struct CampoDaColuna {
    // The name as the layout declares it. Both names are converted from Latin-1, so they should be
    // kept to plain ASCII.
    const char *campo;
    // The alias the query gives the column, which need not match the field: RMRESP_VALORSUBSIDIO
    // goes to RMRESP_ValSubsidio.
    const char *coluna;
    char tipo;
    // The width of the field in its layout. It is not used for "I", where the lists below give 0.
    int tamanho;
};

// Fills several fields of record `r` from the current query row, so that a generator can state its
// columns as a table. The source is always the engine's row and the target the table passed in;
// the record must have been added before the call.
void copiarCampos(MotorGeracao &m, TabelaMemoria &t, int r, std::initializer_list<CampoDaColuna> campos)
{
    const TabelaMemoria &g = m.CdsGeral();
    for (const CampoDaColuna &c : campos) {
        const QString campo = QString::fromLatin1(c.campo);
        const QString valor = g.texto(QString::fromLatin1(c.coluna));
        // Integers take their own path because their text may fail to convert, which is logged and
        // leaves the field unset. The other types go straight to Ret, with the letter as the type
        // code.
        if (c.tipo == 'I')
            definirInteiro(m, t, r, campo, valor, RESOLVER_CADASTRO);
        else
            t.definir(r, campo, m.Ret(QString(QLatin1Char(c.tipo)), valor, c.tamanho));
    }
}

// The identifier and the columns of the period a debt or asset row points to.
void definirPeriodo(MotorGeracao &m, TabelaMemoria &t, int r, const QString &identificador)
{
    // The identifier arrives already validated by the caller and is not read from the row, where
    // it is still raw.
    t.definir(r, QStringLiteral("RESP_IdentificResponsavel"), m.Ret(S, identificador, 20));
    copiarCampos(m, t, r,
                 {{"TRESP_Codigo", "TRESP_CODIGO", 'S', 2},
                  {"RESPPA_Tipo", "RESPPA_TIPO", 'S', 1},
                  {"RESPPA_Data", "RESPPA_DATA", 'D', 10},
                  {"ORG_Codigo", "ORG_CODIGO", 'S', 2}});
}

} // namespace

// Writes one record per person who starts or ends an activity in the load. It reads the query
// result twice: first by index, to find the accountants, then with the engine's cursor, to check
// the persons and write them. RG, telephones and e-mail are queried only for the checks and have
// no field in the file.
void RESPONSAVEL(ContextoGeracao &c)
{
    // Its own loop: the accountants are known once every row is read; a person's rows make one record.
    MotorGeracao &m = c.motor();
    // CRIAR_ARQ takes no arguments and works on the current file, so the name has to be set first.
    // When it returns false, nothing is queried or written.
    c.motor().arquivoAtual().ArqXML = QStringLiteral("RESPONSAVEL.XML");
    c.motor().arquivoAtual().VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    // The name must be the one under which the set-up routine declares the layout.
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Responsavel"));

    // January lists every start from January on and every end up to January; other months, the month's.
    const bool janeiro = c.parametros().mes() == QLatin1String("01");
    // For January 2017 the conditions are >= "201701" for starts and <= "201701" for ends; for
    // March both are = "201703".
    const QString inicio = janeiro ? QStringLiteral(" >= ") : QStringLiteral(" = ");
    const QString fim = janeiro ? QStringLiteral(" <= ") : QStringLiteral(" = ");
    // Opens a parenthesis that the text after each parameter closes. The parentheses keep each
    // date condition with its own activity type on either side of the OR.
    const QString periodo =
        QStringLiteral("(EXTRACT(YEAR FROM b.DATA_REF) || LPAD(EXTRACT(MONTH FROM b.DATA_REF), 2, '0') ");
    // The same period is passed twice, once for the starts and once for the ends. The conditions
    // on B leave out persons without a period, and a row of activity 3 brings nobody in. Sorting
    // by date and code makes a person's earliest selected period the row that is checked and
    // creates the record.
    m.SQL(
        QStringLiteral("SELECT   ") + identificadorSQL(QStringLiteral("A")) +
            QStringLiteral(", B.TIPO_RESP, A.RG AS RESP_RG, A.FONE AS RESP_FONE, A.CELULAR AS RESP_CELFONE, "
                           "A.EMAIL AS RESP_EMAIL, A.CRC AS RESP_NumCRC, "
                           "SUBSTRING(A.TIPO FROM 1 FOR 1) as RESP_IdentificTipo "
                           "FROM TCEMT_RESP A "
                           "LEFT JOIN TCEMT_RESPATIV B ON B.PESS_MATRICULA = A.PESS_MATRICULA "
                           "WHERE ") +
            periodo + inicio + QStringLiteral("?  AND b.TIPO_ATIV = '1')   or ") + periodo + fim +
            QStringLiteral("? AND b.TIPO_ATIV = '2') "
                           "ORDER BY B.DATA_REF, B.CODIGO"),
        {periodoCarga(c), periodoCarga(c)});

    // A person with several periods in the month is one record: the accountant's CRC goes with it when any
    // of those periods is of type 6, and the person's checks run once, on its first row.
    TabelaMemoria &g = m.CdsGeral();
    // Filled before any record is written. If a person's rows have the types 01 and then 6, the
    // first row must already know of the second, or its CRC check would be skipped. Reading by
    // index leaves the cursor on the first row for the loop below.
    QSet<QString> contadores;
    for (int i = 0; i < g.quantidade(); ++i)
        if (tipo2(g.texto(i, QStringLiteral("TIPO_RESP"))) == QLatin1String("06"))
            contadores.insert(g.texto(i, QStringLiteral("RESP_IDENTIFICRESPONSAVEL")));

    QHash<QString, QString> formatados; // raw identifier → formatted, for the persons already checked
    while (!g.fim()) {
        // Counts query rows, not records: a person with rows 1 and 4 has the errors logged under
        // row 1.
        const int registro = m.registroAtual();
        const QString bruto = g.texto(QStringLiteral("RESP_IDENTIFICRESPONSAVEL"));
        const bool contador = contadores.contains(bruto);
        // Searching by the raw identifier avoids a second validation, whose messages would
        // otherwise be repeated for each further period.
        auto achado = formatados.constFind(bruto);
        QString formatado;
        if (achado == formatados.constEnd()) {
            conferirPessoa(m, bruto, contador, registro, formatado);
            formatados.insert(bruto, formatado);
        } else {
            formatado = *achado;
        }

        // Cut to the field's width before the search, since it is compared with what an earlier
        // row stored in that same field.
        const QString identificador = m.Ret(S, formatado, 20);
        // Stays empty for anyone who is not an accountant, even if the person's registration holds
        // a CRC.
        const QString crc = contador ? m.Ret(S, g.texto(QStringLiteral("RESP_NUMCRC")), 16) : QString();
        // The search is by the formatted identifier, so two raw identifiers that are formatted
        // alike share one record.
        int r = t.localizar(QStringLiteral("RESP_IdentificResponsavel"), identificador);
        if (r < 0) {
            r = t.acrescentar();
            t.definir(r, QStringLiteral("RESP_IdentificResponsavel"), identificador);
            // An empty type is left out here because the integer conversion would turn it into 0.
            // Check 1 has already logged it.
            const QString tipo = m.Ret(S, g.texto(QStringLiteral("RESP_IDENTIFICTIPO")), 1);
            if (!tipo.isEmpty())
                definirInteiro(m, t, r, QStringLiteral("RESP_IdentificTipo"), tipo, RESOLVER_CADASTRO);
            t.definir(r, QStringLiteral("RESP_NumCRC"), crc);
        } else if (!crc.isEmpty() && t.texto(r, QStringLiteral("RESP_NumCRC")).isEmpty()) {
            t.definir(r, QStringLiteral("RESP_NumCRC"), crc);
        }
        // Each pass must come through here, whether the person is new or repeated: this moves the
        // loop to the next row, and without it fim() would never become true.
        m.Incrementar();
    }
    // The count given is that of the persons written, which is lower than the number of query rows
    // when someone has several periods.
    m.Fecha_arq(t.quantidade(), t);
}

// Writes one record per activity period dated in the month of the load and then starts the
// end-of-activity file. That second file has no generator of its own in the registry, so it
// depends on the call at the end.
void RESPONSAVEL_PERIODO_ATIVIDADE(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The end-of-activity file follows only when this one is wanted.
    if (!m.gerarArquivo(
            {QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE.XML"),
             QStringLiteral("Responsavel_Periodo_Atividade")},
            [&] {
                // Every period row of the month, of every kind; January keeps the month alone.
                return FragmentoSQL{
                    SELECT_PERIODO.arg(identificadorSQL(QStringLiteral("TR"))) +
                        QStringLiteral(
                            "EXTRACT(Year FROM A.DATA_REF)||Lpad(EXTRACT(MONTH FROM A.DATA_REF),2,'0') = ?") +
                        ORDEM_PERIODO,
                    {periodoCarga(c)}};
            },
            [&](LinhaArquivo &l) {
                // This row number goes into the PDF names, which is why the query needs a fixed
                // order.
                const int registro = l.registro();
                // The raw form goes into the warnings about PDFs; the validated one goes into the
                // file.
                const QString bruto = l.coluna(QStringLiteral("RESP_IDENTIFICRESPONSAVEL"));
                const QString identificador =
                    CodigosAplic::ValidarRESP_IdentificResponsavel(m, bruto, RESPONSAVEL_MSG, registro);
                const PDFsPeriodo pdf = pdfsDoPeriodo(m, bruto, registro);

                // Adds the record that the calls below fill, so it has to come before them.
                l.acrescentar();
                l.texto(QStringLiteral("RESP_IdentificResponsavel"), identificador, 20);
                l.texto(QStringLiteral("TRESP_Codigo"), l.coluna(QStringLiteral("TRESP_CODIGO")), 2);
                l.data(QStringLiteral("RESPPA_Data"), l.coluna(QStringLiteral("RESPPA_DATA")));
                l.texto(QStringLiteral("ORG_Codigo"), l.coluna(QStringLiteral("ORG_CODIGO")), 2);
                // Width 1 leaves the first letter of the stored word: "SIM" is written as "S" and
                // "NÃO" as "N".
                l.texto(QStringLiteral("RESPPA_OrdenadorDespesa"),
                        l.coluna(QStringLiteral("RESPPA_ORDENADORDESPESA")), 1);
                // The work-plan name has 26 characters and its field 23: the file carries its first 23, while
                // the warning above looks for the whole name.
                l.texto(QStringLiteral("RESPPA_NomeArqPDF"), pdf.nomeacao, 23);
                l.texto(QStringLiteral("RESPPA_PlanoTrabalh_NomeArqPDF"), pdf.planoTrabalho, 23);
            }))
        return;
    RESP_PERIODO_ATIVIDADE_FIM(c);
}

// Writes the end-of-activity file as the companion of RESPONSAVEL_PERIODO_ATIVIDADE, from the same
// SELECT with its own period condition. Outside January both queries match the same rows in the
// same order, so a given row number stands for the same period in both files.
void RESP_PERIODO_ATIVIDADE_FIM(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        // January closes every period row up to January; other months, the month's rows.
        const QString comparacao =
            c.parametros().mes() == QLatin1String("01") ? QStringLiteral(" <= ") : QStringLiteral(" = ");
        return FragmentoSQL{
            SELECT_PERIODO.arg(identificadorSQL(QStringLiteral("TR"))) +
                QStringLiteral(
                    "(EXTRACT(Year FROM A.DATA_REF)||Lpad(EXTRACT(MONTH FROM A.DATA_REF),2,'0') ") +
                comparacao + QStringLiteral("?  ) ") + ORDEM_PERIODO,
            {periodoCarga(c)}};
    };
    m.gerarArquivoCompanheiro(
        {QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM.XML"), QStringLiteral("Resp_Periodo_Atividade_Fim")},
        consulta, [&](LinhaArquivo &l) {
            const int registro = l.registro();
            const QString bruto = l.coluna(QStringLiteral("RESP_IDENTIFICRESPONSAVEL"));
            const QString identificador =
                CodigosAplic::ValidarRESP_IdentificResponsavel(m, bruto, RESPONSAVEL_MSG, registro);
            pdfsDoPeriodo(m, bruto,
                          registro); // this file names no PDF, but warns of the missing ones all the same

            // Activity 1 (start) closes as status 1, 3 (continues) as 2, 2 (end) as 3; only a period that
            // continues has no leaving date.
            const QString ativ = l.coluna(QStringLiteral("RESPPA_TIPO")).trimmed();
            // Stays empty for any other activity type. An activity 3 row gets status 2 and an
            // empty leaving date; an activity 2 row gets status 3 and its own date as the leaving
            // date. An empty status also gets the date, since only status 2 is excluded below.
            QString status;
            if (ativ == QLatin1String("1"))
                status = QStringLiteral("1");
            else if (ativ == QLatin1String("3"))
                status = QStringLiteral("2");
            else if (ativ == QLatin1String("2"))
                status = QStringLiteral("3");

            l.acrescentar();
            l.texto(QStringLiteral("ORG_Codigo"), l.coluna(QStringLiteral("ORG_CODIGO")), 2);
            l.texto(QStringLiteral("RESP_IdentificResponsavel"), identificador, 20);
            l.data(QStringLiteral("RESPPA_Data"), l.coluna(QStringLiteral("RESPPA_DATA")));
            l.texto(QStringLiteral("TRESP_Codigo"), l.coluna(QStringLiteral("TRESP_CODIGO")), 2);
            // The month of the load, not of the period: a period of November 2016 that the January
            // load picks up is written with "01".
            l.texto(QStringLiteral("RESPPAFIM_MesCompetencia"), c.parametros().mes(), 2);
            l.definir(QStringLiteral("RESPPAFIM_Status"), status);
            if (status == QLatin1String("2"))
                l.definir(QStringLiteral("RESPPAFIM_DataSaida"), QString());
            else
                l.data(QStringLiteral("RESPPAFIM_DataSaida"), l.coluna(QStringLiteral("RESPPA_DATA")));
        });
}

// Writes one record per debt whose balance date falls in the month of the load. Each record also
// names the period the debt hangs on, through the columns shared with the asset files.
void RESPONSAVEL_SALDO_DIVIDA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("RESPONSAVEL_SALDO_DIVIDA.XML"), QStringLiteral("Responsavel_Saldo_Divida")},
        [&] {
            // The date of the balance decides here, while the asset files go by the date of the
            // period. The inner join drops a debt without a period, but a period whose person is
            // not found keeps its debt, with the identifier "CPF0".
            return FragmentoSQL{
                QStringLiteral("SELECT   ") + colunasPeriodoSQL() +
                    QStringLiteral(", A.CODIGO AS RSD_NUMSEQUENCIAL, A.DATASALDO AS RSD_DATASALDO, "
                                   "A.ORIGEM_DIVIDA AS RSD_DESCRICAOORIGEMDIVIDA, A.VALOR AS RSD_VALOR "
                                   "FROM TCEMT_RESPDIV A "
                                   "INNER JOIN TCEMT_RESPATIV B ON B.CODIGO = A.CODATIV "
                                   "LEFT JOIN TCEMT_RESP TR on TR.PESS_MATRICULA = B.PESS_MATRICULA "
                                   "WHERE EXTRACT(MONTH FROM A.DATASALDO) = ? "
                                   "AND EXTRACT(YEAR FROM A.DATASALDO) = (SELECT CADCLI.MEXER FROM CADCLI) "
                                   "ORDER BY A.CODIGO"),
                {mesCargaResponsaveis(c)}};
        },
        [&](LinhaArquivo &l) {
            // The same table that `l` fills, so the helpers can write to it by record index.
            TabelaMemoria &t = l.registros();
            const QString identificador = CodigosAplic::ValidarRESP_IdentificResponsavel(
                m, l.coluna(QStringLiteral("RESP_IDENTIFICRESPONSAVEL")), RESPONSAVEL_MSG, l.registro());
            const int r = l.acrescentar();
            // The period columns come first in each of the layouts that carry them, and this call
            // fills all five.
            definirPeriodo(m, t, r, identificador);
            copiarCampos(m, t, r,
                         {{"RSD_NumSequencial", "RSD_NUMSEQUENCIAL", 'I', 0},
                          {"RSD_DataSaldo", "RSD_DATASALDO", 'D', 10},
                          {"RSD_DescricaoOrigemDivida", "RSD_DESCRICAOORIGEMDIVIDA", 'S', 256},
                          {"RSD_Valor", "RSD_VALOR", 'V', 17}});
        });
}

// Writes one record per declared asset, with the period it belongs to and the supplier's
// identification. Rows come from the clause shared with DECLARACAO_BENS.
void RESPONSAVEL_DECLARACAO_BEM(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("RESPONSAVEL_DECLARACAO_BEM.XML"), QStringLiteral("Responsavel_Declaracao_Bem")},
        [&] {
            // The date of the period decides, not that of the declaration.
            return FragmentoSQL{
                QStringLiteral("SELECT   ") + colunasPeriodoSQL() +
                    QStringLiteral(
                        ",   A.CODIGO AS RDB_NUMSEQUENCIAL,   A.DATA_DECL AS RDB_DATADECLARACAO,   "
                        "A.TIPO_BEM AS BEM_CODIGO,   A.COMPL_BEM AS RDB_COMPLEMENTOBEM,   A.REG_CARTORIO AS "
                        "RDB_NUMREGISTROCARTORIO,   A.CARTORIO AS RDB_CARTORIO,   A.ENDERECO AS "
                        "RDB_ENDERECOCARTORIO,   A.DTAQUISICAO AS RDB_DATAAQUISICAO,   C.INSMF AS "
                        "CG_IDENTIFICACAO,   A.VALOR AS RDB_VALOR") +
                    BENS_DO_MES,
                {mesCargaResponsaveis(c)}};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            // The supplier's number needs a mask before it is written, so it cannot go through
            // copiarCampos, which copies columns as they are. That is why the copying below is
            // split in two around it.
            const QString fornecedor =
                CodigosAplic::mascaraIdentificacao(l.coluna(QStringLiteral("CG_IDENTIFICACAO")));
            const QString identificador = CodigosAplic::ValidarRESP_IdentificResponsavel(
                m, l.coluna(QStringLiteral("RESP_IDENTIFICRESPONSAVEL")), RESPONSAVEL_MSG, l.registro());
            const int r = l.acrescentar();
            definirPeriodo(m, t, r, identificador);
            copiarCampos(m, t, r,
                         {{"RDB_NumSequencial", "RDB_NUMSEQUENCIAL", 'I', 0},
                          {"RDB_DataDeclaracao", "RDB_DATADECLARACAO", 'D', 10},
                          {"BEM_Codigo", "BEM_CODIGO", 'I', 0},
                          {"RDB_ComplementoBem", "RDB_COMPLEMENTOBEM", 'S', 256},
                          {"RDB_NumRegistroCartorio", "RDB_NUMREGISTROCARTORIO", 'S', 20},
                          {"RDB_Cartorio", "RDB_CARTORIO", 'S', 50},
                          {"RDB_EnderecoCartorio", "RDB_ENDERECOCARTORIO", 'S', 80},
                          {"RDB_DataAquisicao", "RDB_DATAAQUISICAO", 'D', 10}});
            l.texto(QStringLiteral("CG_Identificacao"), fornecedor, 20);
            copiarCampos(m, t, r, {{"RDB_Valor", "RDB_VALOR", 'V', 17}});
        });
}

// Writes, for each asset row of the month, the name of the PDF with the person's declaration. The
// name depends only on the load and the person, so someone with three assets gets three records
// with the same name.
void DECLARACAO_BENS(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("DECLARACAO_BENS.XML"), QStringLiteral("DECLARACAO_BENS")},
        [&] {
            return FragmentoSQL{QStringLiteral("SELECT   ") + colunasPeriodoSQL() +
                                    QStringLiteral(",   '14' AS TDD_Codigo,   '' AS DB_NomeArqPDF") +
                                    BENS_DO_MES,
                                {mesCargaResponsaveis(c)}};
        },
        [&](LinhaArquivo &l) {
            // Records are written here both through this table and through `l`; both reach the
            // record that acrescentar() adds.
            TabelaMemoria &t = l.registros();
            const int registro = l.registro();
            const QString bruto = l.coluna(QStringLiteral("RESP_IDENTIFICRESPONSAVEL"));
            // Named after the person: the digits of the raw identifier, at least five, never cut here.
            const QString pdf = QStringLiteral("DB_") + c.parametros().ano() + c.parametros().mes() +
                                QLatin1Char('_') + STRZERO(OnlyDigit(bruto), 5) + QStringLiteral(".PDF");
            // Only the search depends on the policy. The name is written to the record in any
            // case.
            if (m.politica().procuraPDF)
                CodigosAplic::avisarPDFAusente(m, pdf,
                                               QStringLiteral("Indicativo: Crie ou altere Arquivo ") + pdf +
                                                   QStringLiteral(" confome solicitado pelo Aplic"),
                                               QStringLiteral("Matricula Responsável n.º ") + bruto,
                                               m.codigo(1, ASSUNTO_RESPONSAVEL));
            const QString identificador =
                CodigosAplic::ValidarRESP_IdentificResponsavel(m, bruto, RESPONSAVEL_MSG, registro);

            const int r = l.acrescentar();
            definirPeriodo(m, t, r, identificador);
            // The code is a constant in the query, the same for every row, but it passes through
            // the integer conversion because its field is an integer.
            definirInteiro(m, t, r, QStringLiteral("TDD_Codigo"), l.coluna(QStringLiteral("TDD_CODIGO")),
                           RESOLVER_CADASTRO);
            // The name fills the field exactly when the number has five digits: "MAT123" in March
            // 2017 gives "DB_201703_00123.PDF", which is 3 + 6 + 1 + 5 + 4 = 19 characters.
            l.texto(QStringLiteral("DB_NomeArqPDF"), pdf, 19);
        });
}

// Writes the pay set for each type of responsibility and the law that sets it. The records name no
// person, so neither the identifier validation nor the period helpers are used.
void REMUNERACAO_RESPONSAVEL(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("REMUNERACAO_RESPONSAVEL.XML"), QStringLiteral("Remuneracao_Responsavel")},
        [&] {
            // Month and year are compared here with the row's own mes and ano columns, and the
            // month is passed zero-padded. The entity's filter has to stand between the WHERE
            // conditions and the ORDER BY, so the sorting is joined on last.
            return FragmentoSQL{QStringLiteral("select a.empresa, a.lei as lei_numero, "
                                               "extract(year from a.dtlei) as anolei, "
                                               "a.tipo as TResp_Codigo, a.dtvig as RMRESP_Data, "
                                               "a.valor as RMRESP_ValorSubsidio "
                                               "from tcemt_remresp a "
                                               "where a.mes = ? and a.ano = ?"),
                                {c.parametros().mes(), c.parametros().ano()}} +
                   c.daEntidade(QStringLiteral("a.empresa")) + QStringLiteral(" order by a.codigo");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            // The law is looked up by number, entity and year, the year being taken from the law's
            // date in the query. What goes into the file is the text returned, not the stored
            // number.
            const QString lei = m.VerificaLEI(
                QStringLiteral("REMUNERACAO"), l.coluna(QStringLiteral("LEI_NUMERO")), true, QString(),
                l.coluna(QStringLiteral("EMPRESA")), l.coluna(QStringLiteral("ANOLEI")));
            const int r = l.acrescentar();
            l.texto(QStringLiteral("LEI_Numero"), lei, 10);
            copiarCampos(m, t, r,
                         {{"TRESP_Codigo", "TRESP_CODIGO", 'S', 2},
                          {"RMRESP_Data", "RMRESP_DATA", 'D', 10},
                          {"RMRESP_ValSubsidio", "RMRESP_VALORSUBSIDIO", 'V', 17}});
        });
}

// Declares the layouts first and then binds the generators. The table names must match those the
// generators use, letter for letter, and the widths should follow those passed when the fields are
// written, so a change on one side needs the same change on the other. Dates and amounts are
// declared as text because they are stored already formatted.
void registrarGeradoresResponsaveis(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The five period fields that begin the debt layout and both asset layouts, in step with
    // definirPeriodo. Each call returns a new list, to which the layout adds its own fields.
    const auto periodo = [] {
        return QList<DefCampo>{
            campoTexto(QStringLiteral("RESP_IdentificResponsavel"), 20),
            campoTexto(QStringLiteral("TRESP_Codigo"), 2), campoTexto(QStringLiteral("RESPPA_Tipo"), 1),
            campoTexto(QStringLiteral("RESPPA_Data"), 10), campoTexto(QStringLiteral("ORG_Codigo"), 2)};
    };
    dados.definirCampos(QStringLiteral("Responsavel"),
                        {campoTexto(QStringLiteral("RESP_IdentificResponsavel"), 20),
                         campoInteiro(QStringLiteral("RESP_IdentificTipo")),
                         campoTexto(QStringLiteral("RESP_NumCRC"), 16)});
    // The activity type is not a field here, although the query reads it: it only serves to decide
    // which PDFs a row needs.
    dados.definirCampos(QStringLiteral("Responsavel_Periodo_Atividade"),
                        {campoTexto(QStringLiteral("RESP_IdentificResponsavel"), 20),
                         campoTexto(QStringLiteral("TRESP_Codigo"), 2),
                         campoTexto(QStringLiteral("RESPPA_Data"), 10),
                         campoTexto(QStringLiteral("ORG_Codigo"), 2),
                         campoTexto(QStringLiteral("RESPPA_OrdenadorDespesa"), 1),
                         campoTexto(QStringLiteral("RESPPA_NomeArqPDF"), 23),
                         campoTexto(QStringLiteral("RESPPA_PlanoTrabalh_NomeArqPDF"), 23)});
    dados.definirCampos(QStringLiteral("Resp_Periodo_Atividade_Fim"),
                        {campoTexto(QStringLiteral("ORG_Codigo"), 2),
                         campoTexto(QStringLiteral("RESP_IdentificResponsavel"), 20),
                         campoTexto(QStringLiteral("RESPPA_Data"), 10),
                         campoTexto(QStringLiteral("TRESP_Codigo"), 2),
                         campoTexto(QStringLiteral("RESPPAFIM_MesCompetencia"), 2),
                         campoTexto(QStringLiteral("RESPPAFIM_Status"), 1),
                         campoTexto(QStringLiteral("RESPPAFIM_DataSaida"), 10)});
    dados.definirCampos(QStringLiteral("Responsavel_Saldo_Divida"),
                        periodo() +
                            QList<DefCampo>{campoInteiro(QStringLiteral("RSD_NumSequencial")),
                                            campoTexto(QStringLiteral("RSD_DataSaldo"), 10),
                                            campoTexto(QStringLiteral("RSD_DescricaoOrigemDivida"), 256),
                                            campoTexto(QStringLiteral("RSD_Valor"), 17)});
    dados.definirCampos(QStringLiteral("Responsavel_Declaracao_Bem"),
                        periodo() + QList<DefCampo>{campoInteiro(QStringLiteral("RDB_NumSequencial")),
                                                    campoTexto(QStringLiteral("RDB_DataDeclaracao"), 10),
                                                    campoInteiro(QStringLiteral("BEM_Codigo")),
                                                    campoTexto(QStringLiteral("RDB_ComplementoBem"), 256),
                                                    campoTexto(QStringLiteral("RDB_NumRegistroCartorio"), 20),
                                                    campoTexto(QStringLiteral("RDB_Cartorio"), 50),
                                                    campoTexto(QStringLiteral("RDB_EnderecoCartorio"), 80),
                                                    campoTexto(QStringLiteral("RDB_DataAquisicao"), 10),
                                                    campoTexto(QStringLiteral("CG_Identificacao"), 20),
                                                    campoTexto(QStringLiteral("RDB_Valor"), 17)});
    dados.definirCampos(QStringLiteral("DECLARACAO_BENS"),
                        periodo() + QList<DefCampo>{campoInteiro(QStringLiteral("TDD_Codigo")),
                                                    campoTexto(QStringLiteral("DB_NomeArqPDF"), 19)});
    dados.definirCampos(QStringLiteral("Remuneracao_Responsavel"),
                        {campoTexto(QStringLiteral("LEI_Numero"), 10),
                         campoTexto(QStringLiteral("TRESP_Codigo"), 2),
                         campoTexto(QStringLiteral("RMRESP_Data"), 10),
                         campoTexto(QStringLiteral("RMRESP_ValSubsidio"), 17)});

    // The end-of-activity file is not bound here: it is written through
    // RESPONSAVEL_PERIODO_ATIVIDADE. Binding it as well would let it run outside that sequence.
    registro.registrarGerador(QStringLiteral("RESPONSAVEL"), RESPONSAVEL);
    registro.registrarGerador(QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE"), RESPONSAVEL_PERIODO_ATIVIDADE);
    registro.registrarGerador(QStringLiteral("RESPONSAVEL_SALDO_DIVIDA"), RESPONSAVEL_SALDO_DIVIDA);
    registro.registrarGerador(QStringLiteral("RESPONSAVEL_DECLARACAO_BEM"), RESPONSAVEL_DECLARACAO_BEM);
    registro.registrarGerador(QStringLiteral("DECLARACAO_BENS"), DECLARACAO_BENS);
    registro.registrarGerador(QStringLiteral("REMUNERACAO_RESPONSAVEL"), REMUNERACAO_RESPONSAVEL);
}
