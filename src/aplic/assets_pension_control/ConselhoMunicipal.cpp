/*
 * Writes the municipal councils, their members and their meetings for the load's month. Each file
 * is a constant description plus a query, both handed to CodigosPrevidencia::gerar, with a
 * function that runs before each record to work out what the query cannot give: the law reference,
 * the member's document number or the name of the minutes. The three queries share the council's
 * code columns and the month and entity filter, which is applied to the council's start for
 * councils and members and to the meeting's own date for meetings.
 */
#include "ConselhoMunicipal.h"

#include "CodigosAplic.h"
#include "CodigosControle.h"
#include "CodigosPrevidencia.h"
#include "ContextoGeracao.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

using namespace CodigosPrevidencia;

namespace
{

// Values worked out per row before its record.
const QString DOCUMENTO_MEMBRO = QStringLiteral("DOCUMENTO_MEMBRO");
// The text must equal the column named in the REUNIAO description, since that is how the
// worked-out value is found; the same holds for DOCUMENTO_MEMBRO and the member's description.
const QString ATA = QStringLiteral("ATA");

// Subject under which both messages about a meeting are coded: 1 for the missing minutes, 2 for
// the missing sequence number.
const QString ASSUNTO_REUNIAO = QStringLiteral("Reunião Conselho");

// clang-format off
const ArquivoPrevidencia CONSELHO{u"CONSELHO_MUNICIPAL.XML", u"Conselho_Municipal",
    u"LANÇTO MANUAL > 05.00 - Conselho Municipal > 05.01 Cadastro", {
    {u"TCMUNIC_Codigo", 2, u"TIPO_CONSELHO", Marca::S, 2},
    {u"CMUNIC_NaturezaCodigo", 2, u"NATUREZA", Marca::S, 2},
    {u"CMUNIC_DataInicio", 10, u"DATAINICIO", Marca::D},
    {u"LEI_Numero", 10, u"LEI_REFERENCIA", Marca::S, 10},
}};

// MCMUNIC_DataVigencia is marked S and not D, so its text is just cut to 10 characters and an
// empty one does not become "00/00/0000" as in the other dates. MCMUNIC_IdentificTipo is an
// integer with mark I, so an empty SERVIDOR is sent as 0.
const ArquivoPrevidencia MEMBRO{u"MEMBRO_CONSELHO_MUNICIPAL.XML", u"Membro_Conselho_Municipal",
    u"LANÇTO MANUAL > 05.00 - Conselho Municipal > 05.02 Membros", {
    {u"TCMUNIC_Codigo", 2, u"TIPO_CONSELHO", Marca::S, 2},
    {u"CMUNIC_DataInicio", 10, u"DATAINICIO", Marca::D},
    {u"CMUNIC_NaturezaCodigo", 2, u"NATUREZA", Marca::S, 2},
    {u"MCMUNIC_CPF", 14, u"CPF", Marca::S, 14},
    {u"MCMUNIC_NumDocumento", 16, u"DOCUMENTO_MEMBRO", Marca::S, 16},
    {u"MCMUNIC_TipoDocumento", 1, u"TIPODOCUMENTO", Marca::S, 1},
    {u"MCMUNIC_DataDocumento", 10, u"DATADOCUMENTO", Marca::D},
    {u"MCMUNIC_DataVigencia", 10, u"DATAVIGENCIA", Marca::S, 10},
    {u"MCMUNIC_IdentificTipo", 0, u"SERVIDOR", Marca::I},
    {u"MCMUNIC_Tipo", 1, u"TIPO_MEMBRO", Marca::S, 1},
    {u"MCMUNIC_Representatividade", 120, u"REPRESENTATIVIDADE", Marca::S, 120},
    {u"MCMUNIC_NomeArqPDF", 24, u"SEM_VALOR", Marca::S, 24},
}};

// The minutes' name comes from the generator and the remaining columns from the query.
const ArquivoPrevidencia REUNIAO{u"REUNIAO_CONSELHO_MUNICIPAL.XML", u"Reuniao_Conselho_Municipal",
    u"Lançto Manual > 05.00 Conselho Municipal > 05.03 Reunião", {
    {u"TCMUNIC_Codigo", 2, u"TIPO_CONSELHO", Marca::S, 2},
    {u"CMUNIC_NaturezaCodigo", 2, u"NATUREZA", Marca::S, 2},
    {u"CMUNIC_DataInicio", 10, u"DATAINICIO", Marca::D},
    {u"RCMUNIC_Data", 10, u"DATAREUNIAO", Marca::D},
    {u"RCMUNIC_TipoReuniao", 1, u"TIPOREUNIAO", Marca::S, 1},
    {u"RCMUNIC_NomeArqPDF", 24, u"ATA", Marca::S, 24},
    {u"RCMUNIC_NumSequencial", 0, u"NUMSEQUENCIAL", Marca::I},
}};
// clang-format on

// The council's codes as the court wants them: the first two characters of the texts the forms keep.
const QString CODIGOS_CONSELHO =
    QStringLiteral("SUBSTRING(B.TIPO_CONSELHO FROM 1 FOR 2) AS TIPO_CONSELHO, "
                   "SUBSTRING(B.NATUREZA FROM 1 FOR 2) AS NATUREZA, B.DATAINICIO");

// The load's month and the exercise year (CADCLI.MEXER) of a date column, and the run's entity (the column
// the rows' EMPRESA comes from).
FragmentoSQL noMes(const QString &coluna, const QString &empresa, const ContextoGeracao &c)
{
    // The text opens the WHERE clause, so it has to follow the joins, and the entity's condition
    // continues it with its parameters after the month. A row with a null date passes neither test
    // and is left out. The year comes from a scalar subquery, which requires CADCLI to hold no
    // more than one row.
    return FragmentoSQL{QStringLiteral(" WHERE EXTRACT(MONTH FROM ") + coluna +
                            QStringLiteral(") = ? AND EXTRACT(YEAR FROM ") + coluna +
                            QStringLiteral(") = (SELECT CADCLI.MEXER FROM CADCLI) "),
                        {c.parametros().numeroMes()}} +
           c.daEntidade(empresa);
}

} // namespace

void CONSELHO_MUNICIPAL(ContextoGeracao &c)
{
    // The inner join leaves out councils whose entity is not in TABEMPRESA, although no column of
    // that table is read.
    gerar(c, CONSELHO,
          QStringLiteral("SELECT B.EMPRESA, ") + CODIGOS_CONSELHO +
              QStringLiteral(", B.LEI_NUMERO, B.ANOLEI "
                             "FROM TCEMT_CONSMUNIC B "
                             "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA") +
              noMes(QStringLiteral("B.DATAINICIO"), QStringLiteral("B.EMPRESA"), c) +
              QStringLiteral(" ORDER BY B.DATAINICIO, B.CODIGO"),
          [](MotorGeracao &m, Calculados &calculados) {
              const TabelaMemoria &g = m.CdsGeral();
              // The law is checked before the record is appended, and the reference it returns
              // fills LEI_Numero, cut to 10 characters.
              calculados.insert(LEI_REFERENCIA, m.VerificaLEI(QStringLiteral("CONSELHO"),
                                                              g.texto(QStringLiteral("LEI_NUMERO")), true,
                                                              QString(), g.texto(QStringLiteral("EMPRESA")),
                                                              g.texto(QStringLiteral("ANOLEI"))));
          });
}

// Positions 8 to 14 in the ORDER BY run from NOME to DATADOCUMENTO. CODIGOS_CONSELHO supplies
// columns 2 to 4 of the select list, so a column added to it shifts these numbers, and also the 7
// that stands for the meeting's kind in the meetings query.
void MEMBRO_CONSELHO_MUNICIPAL(ContextoGeracao &c)
{
    // Members go with their council: only those of the councils started in the load's month (a member of a
    // council that no longer exists fails the month test and is not sent). A member registered twice with
    // one document follows the rest of the record's columns.
    gerar(c, MEMBRO,
          QStringLiteral("SELECT A.EMPRESA, ") + CODIGOS_CONSELHO +
              QStringLiteral(", EXTRACT(YEAR FROM B.DATAINICIO) AS ANOINICIO, A.NUMDOCUMENTO, A.CPF, "
                             "A.NOME, A.SERVIDOR, SUBSTRING(A.TIPO_MEMBRO FROM 1 FOR 1) AS TIPO_MEMBRO, "
                             "A.DATAVIGENCIA, A.REPRESENTATIVIDADE, "
                             "SUBSTRING(A.TIPODOCUMENTO FROM 1 FOR 1) AS TIPODOCUMENTO, A.DATADOCUMENTO "
                             "FROM TCEMT_CONSMEMBRO A "
                             "LEFT JOIN TCEMT_CONSMUNIC B ON B.CODIGO = A.COD_CONSELHO") +
              noMes(QStringLiteral("B.DATAINICIO"), QStringLiteral("A.EMPRESA"), c) +
              QStringLiteral(
                  " ORDER BY B.DATAINICIO, A.COD_CONSELHO, A.CPF, A.NUMDOCUMENTO, 8, 9, 10, 11, 12, "
                  "13, 14"),
          [](MotorGeracao &m, Calculados &calculados) {
              const TabelaMemoria &g = m.CdsGeral();
              // The year is that of the council's start, not of the document's date. Eleven
              // characters of number, the slash and a four-digit year make 16, exactly the width
              // of MCMUNIC_NumDocumento.
              calculados.insert(DOCUMENTO_MEMBRO, STRZERO(g.texto(QStringLiteral("NUMDOCUMENTO")), 11) +
                                                      QLatin1Char('/') +
                                                      g.texto(QStringLiteral("ANOINICIO")));
              // The empty entry is needed because the description names SEM_VALOR as a column:
              // without it the lookup would fall through to the query's row, which has no such
              // column.
              calculados.insert(SEM_VALOR, QString());
          });
}

// The month test is on the meeting, so a meeting held in March is sent in March even when its
// council started years before.
void REUNIAO_CONSELHO_MUNICIPAL(ContextoGeracao &c)
{
    // The minutes are named by the meeting's place in the file, so the meetings come in date and sequence
    // order (the council, then the meeting's kind, break a tie): the same meetings always get the same names.
    gerar(c, REUNIAO,
          QStringLiteral("SELECT A.EMPRESA, ") + CODIGOS_CONSELHO +
              QStringLiteral(", COALESCE(A.NUMSEQUENCIAL, 0) AS NUMSEQUENCIAL, A.DATAREUNIAO, "
                             "SUBSTRING(A.TIPOREUNIAO FROM 1 FOR 1) AS TIPOREUNIAO "
                             "FROM TCEMT_CONSREUNIAO A "
                             "LEFT JOIN TCEMT_CONSMUNIC B ON B.CODIGO = A.COD_CONSELHO") +
              noMes(QStringLiteral("A.DATAREUNIAO"), QStringLiteral("A.EMPRESA"), c) +
              QStringLiteral(" ORDER BY A.DATAREUNIAO, A.NUMSEQUENCIAL, A.COD_CONSELHO, 7"),
          [&c](MotorGeracao &m, Calculados &calculados) {
              const TabelaMemoria &g = m.CdsGeral();
              // The same number goes into the name of the minutes and into the log entry, so an
              // error can be matched to its meeting.
              const int registro = m.registroAtual();
              const QString ata = CodigosAplic::nomeArquivoPDF(
                  QStringLiteral("RCMUNIC_"), c.parametros().ano(), c.parametros().mes(), registro);
              // The name is stored whether or not the document is found; its absence only leads to
              // the notice below.
              calculados.insert(ATA, ata);
              const QString tipo = g.texto(QStringLiteral("TIPO_CONSELHO"));
              const QString natureza = g.texto(QStringLiteral("NATUREZA"));
              const QString inicio = g.texto(QStringLiteral("DATAINICIO"));
              CodigosControle::avisarDocumentoAusente(
                  m, ata, QStringLiteral("Indicativo: Arquivo ") + ata + QStringLiteral(" não encontrado"),
                  QStringLiteral("Tipo Conselho n.º: ") + tipo + QStringLiteral("Natureza Conselho n.º: ") +
                      natureza + QStringLiteral("Data Inicio Conselho n.º: ") + inicio,
                  m.codigo(1, ASSUNTO_REUNIAO));
              // COALESCE in the query makes a missing sequence number 0, so a null and a stored 0
              // are both logged here. The record is still written, with 0 in
              // RCMUNIC_NumSequencial. The sort uses the raw column instead, where nulls stay
              // apart from zeros.
              if (g.texto(QStringLiteral("NUMSEQUENCIAL")).toLongLong() == 0)
                  m.Log(QStringLiteral("Numero Sequencial não informado"),
                        QStringLiteral(
                            "Lançto Manual > 05.00 Conselho Municipal > 05.03 Reunião. Tipo Conselho n.º: ") +
                            tipo + QStringLiteral(" - Natureza Conselho n.º: ") + natureza +
                            QStringLiteral(" - Data Inicio Conselho n.º: ") + inicio,
                        registro, m.codigo(2, ASSUNTO_REUNIAO));
          });
}

void registrarGeradoresConselhoMunicipal(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // These descriptions are constants of the whole program, which satisfies registroDaLinha: the
    // function it returns keeps a reference to its description.
    for (const ArquivoPrevidencia *a : {&CONSELHO, &MEMBRO, &REUNIAO})
        declarar(dados, *a);
    // Generators are registered under upper-case names, while the layouts declared above are in
    // mixed case; each spelling has to be kept where it is used.
    registro.registrarGerador(QStringLiteral("CONSELHO_MUNICIPAL"), CONSELHO_MUNICIPAL);
    registro.registrarGerador(QStringLiteral("MEMBRO_CONSELHO_MUNICIPAL"), MEMBRO_CONSELHO_MUNICIPAL);
    registro.registrarGerador(QStringLiteral("REUNIAO_CONSELHO_MUNICIPAL"), REUNIAO_CONSELHO_MUNICIPAL);
}
