/*
 * Builds three internal-control files from manual entries, each by pairing a constant layout with
 * an SQL query and a callback that runs for each row. The queries narrow the rows to the load's
 * period and the entity; the callback then puts into the calculated values whatever the layout
 * needs and the query does not select. The norms and the plan share one callback builder, which
 * names the PDF and warns when it is absent, while the third file asks the engine to check a law.
 * The registration function declares the layouts and ties the generators to their names.
 */
#include "ControleInterno.h"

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
const QString CODIGO_NORMA = QStringLiteral("CODIGO_NORMA");

// clang-format off
const ArquivoPrevidencia NORMAS{u"CONTROLE_INTERNO_NORMAS.XML", u"Controle_Interno_Normas",
    u"LANÇTO MANUAL > 10.00 - Controle Interno > 10.02 Normas", {
    {u"CIN_Codigo", 10, u"CODIGO_NORMA", Marca::S, 10},
    {u"CIN_SistemaAdministrativo", 0, u"SADM", Marca::I},
    {u"CIN_AssuntoNorma", 255, u"ASSUNTO", Marca::S, 255},
    {u"CIN_NomeArqPDF", 20, u"DOCUMENTO", Marca::S, 20},
}};

// DOCUMENTO is not a column of the plan's query: the callback supplies it under that name, as it
// does for the norms.
const ArquivoPrevidencia PLANO{u"CONTROLE_INTERNO_PLANO.XML", u"Controle_Interno_Plano",
    u"LANÇTO MANUAL > 10.00 - Controle Interno > 10.03 Plano", {
    {u"CIP_SistemaAdministrativo", 0, u"SADM", Marca::I},
    {u"CIP_MesReferencia", 2, u"MES", Marca::S, 2},
    {u"CIP_PercentualConclusao", 6, u"PERC", Marca::V},
    {u"CIP_NomeArqPDF", 20, u"DOCUMENTO", Marca::S, 20},
}};

// LEI_REFERENCIA comes from the callback, not from the query, which selects the raw LEI.
// IMPLANTADO holds one character, matching the SUBSTRING in the query.
const ArquivoPrevidencia SCI{u"CONTROLE_INTERNO_SCI.XML", u"Controle_Interno_Sci",
    u"LANÇTO MANUAL > 10.00 - Controle Interno > 10.01 SCI", {
    {u"CIS_Mes", 2, u"MES", Marca::S, 2},
    {u"CIS_SCIImplantadoLei", 1, u"IMPLANTADO", Marca::S, 1},
    {u"CIS_UCIOrgaoCentral", 1, u"ORGAO", Marca::S, 1},
    {u"LEI_Numero", 10, u"LEI_REFERENCIA", Marca::S, 10},
}};
// clang-format on

// The document of a norm or plan row: prefix, load year and month, the key in five digits. It is expected in
// the load folder; when missing, the warning names its full path and the row ("Controle Interno Normas n.º
// 12").
AntesDoRegistro documento(ContextoGeracao &c, const QString &prefixo, const QString &coluna,
                          const QString &texto)
{
    // The texts are captured by copy because callers pass temporaries; the context is captured by
    // reference, so the callback must not outlive it.
    return [&c, prefixo, coluna, texto](MotorGeracao &m, Calculados &calculados) {
        // The key is kept as text for the warning and turned into a number for the file name. A
        // key that is empty or not numeric becomes 0 there.
        const QString chave = m.CdsGeral().texto(coluna);
        const QString nome = CodigosAplic::nomeArquivoPDF(prefixo, c.parametros().ano(), c.parametros().mes(),
                                                          chave.toLongLong());
        // The name goes into the record whether or not the file is found. Norm 12 in March 2017
        // gives CIN_201703_00012.PDF, exactly the 20 characters of the field.
        calculados.insert(DOCUMENTO, nome);
        CodigosControle::avisarDocumentoAusente(m, nome,
                                                QStringLiteral("Arquivo ") + c.motor().caminhoExibido(nome) +
                                                    QStringLiteral(" referente ao texto de ") + texto +
                                                    QStringLiteral(" não encontrado (") + texto +
                                                    QStringLiteral(" n.º ") + chave + QLatin1Char(')'),
                                                QString(), m.codigo(1, texto));
    };
}

// The rows kept under the load's month and the exercise year, as the forms store them ("03", "2017").
QVariantList mesAno(const ContextoGeracao &c)
{
    // The order, month then year, must follow the two placeholders of the queries that use it.
    return {c.parametros().mes(), c.parametros().ano()};
}

} // namespace

// Norms have no reference month of their own, so the registration date decides the load. EXTRACT
// yields numbers, hence the numeric parameters instead of mesAno.
void CONTROLE_INTERNO_NORMAS(ContextoGeracao &c)
{
    // Kept in a local because the callback below holds it by reference and calls it as its second
    // step.
    const AntesDoRegistro doc = documento(c, QStringLiteral("CIN_"), QStringLiteral("CODIGO"),
                                          QStringLiteral("Controle Interno Normas"));
    gerar(c, NORMAS,
          FragmentoSQL{QStringLiteral("SELECT A.EMPRESA, A.CODIGO, A.SADM, A.ASSUNTO "
                                      "FROM TCEMT_CINORMAS A "
                                      "WHERE EXTRACT(MONTH FROM A.DATA_CADASTRO) = ? "
                                      "AND EXTRACT(YEAR FROM A.DATA_CADASTRO) = ? "),
                       {c.parametros().numeroMes(), c.parametros().numeroAno()}} +
              c.daEntidade(QStringLiteral("A.EMPRESA")) + QStringLiteral("ORDER BY A.CODIGO"),
          [&doc](MotorGeracao &m, Calculados &calculados) {
              // Code 12 becomes SCI-000012, which fills the 10 characters of CIN_Codigo. The key
              // must stay equal to the name written in the layout.
              calculados.insert(CODIGO_NORMA, QStringLiteral("SCI-") +
                                                  STRZERO(m.CdsGeral().texto(QStringLiteral("CODIGO")), 6));
              doc(m, calculados);
          });
}

// The PDF is keyed by the administrative system, SADM; the plan's own CODIGO serves only to order
// the rows.
void CONTROLE_INTERNO_PLANO(ContextoGeracao &c)
{
    gerar(c, PLANO,
          FragmentoSQL{QStringLiteral("SELECT A.EMPRESA, A.SADM, A.MES, A.PERC "
                                      "FROM TCEMT_CIPLANO A "
                                      "WHERE A.MES = ? AND A.ANO = ? "),
                       mesAno(c)} +
              c.daEntidade(QStringLiteral("A.EMPRESA")) + QStringLiteral("ORDER BY A.SADM, A.CODIGO"),
          documento(c, QStringLiteral("CIP_"), QStringLiteral("SADM"),
                    QStringLiteral("Controle Interno Plano")));
}

// EMPRESA and ANOLEI are selected for the law check alone; the layout does not send them.
void CONTROLE_INTERNO_SCI(ContextoGeracao &c)
{
    gerar(c, SCI,
          FragmentoSQL{QStringLiteral("SELECT A.EMPRESA, A.MES, SUBSTRING(A.IMPLANTADO FROM 1 FOR 1) AS "
                                      "IMPLANTADO, A.ORGAO, A.LEI, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI "
                                      "FROM TCEMT_SCI A "
                                      "WHERE A.MES = ? AND A.ANO = ? "),
                       mesAno(c)} +
              c.daEntidade(QStringLiteral("A.EMPRESA")) + QStringLiteral("ORDER BY A.CODIGO"),
          [](MotorGeracao &m, Calculados &calculados) {
              // The law is asked for only of an established system ("SIM").
              const TabelaMemoria &g = m.CdsGeral();
              // Stays empty when the system is not established, and is inserted all the same, so
              // LEI_Numero goes blank for that row.
              QString lei;
              if (g.texto(QStringLiteral("IMPLANTADO")) == QLatin1String("S"))
                  lei = m.VerificaLEI(QStringLiteral("SCI"), g.texto(QStringLiteral("LEI")), true, QString(),
                                      g.texto(QStringLiteral("EMPRESA")), g.texto(QStringLiteral("ANOLEI")));
              calculados.insert(LEI_REFERENCIA, lei);
          });
}

void registrarGeradoresControleInterno(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Looping over pointers avoids copying the layouts, which a list of values would do.
    for (const ArquivoPrevidencia *a : {&NORMAS, &PLANO, &SCI})
        declarar(dados, *a);
    registro.registrarGerador(QStringLiteral("CONTROLE_INTERNO_NORMAS"), CONTROLE_INTERNO_NORMAS);
    registro.registrarGerador(QStringLiteral("CONTROLE_INTERNO_PLANO"), CONTROLE_INTERNO_PLANO);
    registro.registrarGerador(QStringLiteral("CONTROLE_INTERNO_SCI"), CONTROLE_INTERNO_SCI);
}
