/*
 * Builds the two fiscal-responsibility publication files: the public hearings and the published
 * annexes. Both queries end in the fragment from deEntidadeNoMes, which limits them to the run's
 * entity and the load's month and fixes the row order. A callback then adds to each record what
 * the tables do not hold: the PDF name for a hearing, an empty field for an annex. The hearings
 * depend on the row order, since the record number is part of the PDF name.
 */
#include "PublicidadeLRF.h"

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

// clang-format off
const ArquivoPrevidencia AUDIENCIA{u"LRF_AUDIENCIA_PUBLICA.XML", u"LRF_AUDIENCIA_PUBLICA",
    u"LANÇTO MANUAL > 02.00 - LRF > 02.01 Audiência Pública", {
    {u"LRFAP_Data", 10, u"LRFAP_DATA", Marca::S, 10},
    {u"LRFAP_Exercicio", 4, u"LRFAP_EXERCICIO", Marca::S, 4},
    {u"LRFAP_Quadrimestre", 1, u"LRFAP_QUADRIMESTRE", Marca::S, 1},
    {u"LRFAP_NomeArqPDF", 22, u"DOCUMENTO", Marca::S, 22},
}};

// The query has no column for LRFPA_VersaoSimplificada; the callback in LRF_PUBLICACAO_ANEXOS
// supplies it through SEM_VALOR as empty text in each record.
const ArquivoPrevidencia ANEXOS{u"LRF_PUBLICACAO_ANEXOS.XML", u"LRF_PUBLICACAO_ANEXOS",
    u"LANÇTO MANUAL > 02.00 - LRF > 02.02 Publicação Anexos", {
    {u"LRFPA_Exercicio", 4, u"LRFPA_EXERCICIO", Marca::S, 4},
    {u"LRFPA_Tipo", 1, u"LRFPA_TIPO", Marca::S, 1},
    {u"LRFPA_Periodo", 1, u"LRFPA_PERIODO", Marca::S, 1},
    {u"LRFPA_Periodicidade", 1, u"LRFPA_PERIODICIDADE", Marca::S, 1},
    {u"LRFPA_Data", 10, u"LRFPA_DATA", Marca::D},
    {u"LRFPA_VeicComunicacao", 255, u"LRFPA_VEICCOMUNICACAO", Marca::S, 255},
    {u"LRFPA_VersaoSimplificada", 1, u"SEM_VALOR", Marca::S, 1},
}};
// clang-format on

// Rows of the run's entity, of type 1 or 2, dated in the load's month of the exercise (CADCLI.MEXER).
FragmentoSQL deEntidadeNoMes(const QString &coluna, const ContextoGeracao &c)
{
    // The text starts with a join, so it must directly follow a FROM whose table has the alias A.
    // Only the month is bound here, ahead of the parameters daEntidade may add; the year comes
    // from a scalar subquery, which needs CADCLI to yield a single row. A.CODIGO settles the order
    // of rows with the same date.
    return FragmentoSQL{
               QStringLiteral(" INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA WHERE EXTRACT(MONTH "
                              "FROM ") +
                   coluna + QStringLiteral(") = ? AND EXTRACT(YEAR FROM ") + coluna +
                   QStringLiteral(") = (SELECT CADCLI.MEXER FROM CADCLI) AND E.TIPO IN (1, 2) "),
               {c.parametros().numeroMes()}} +
           c.daEntidade(QStringLiteral("A.EMPRESA")) + QStringLiteral(" ORDER BY ") + coluna +
           QStringLiteral(", A.CODIGO");
}

} // namespace

void LRF_AUDIENCIA_PUBLICA(ContextoGeracao &c)
{
    gerar(c, AUDIENCIA,
          QStringLiteral("SELECT A.EMPRESA, A.LRFAP_DATA, A.LRFAP_EXERCICIO, A.LRFAP_QUADRIMESTRE "
                         "FROM TCEMT_LRF_AUDIENCIA A") +
              deEntidadeNoMes(QStringLiteral("A.LRFAP_DATA"), c),
          [&c](MotorGeracao &m, Calculados &calculados) {
              const TabelaMemoria &g = m.CdsGeral();
              // The record number follows the query's order by date and code. It goes into the PDF
              // name, so a changed sort would pair the hearings with other documents.
              const int registro = m.registroAtual();
              const QString nome = CodigosAplic::nomeArquivoPDF(
                  QStringLiteral("LRFAP_"), c.parametros().ano(), c.parametros().mes(), registro);
              calculados.insert(DOCUMENTO, nome);
              // The name is already in the record at this point, so a hearing whose PDF is not
              // found keeps the expected name. The date, exercise and four-month period tell the
              // user which hearing is meant.
              CodigosControle::avisarDocumentoAusente(
                  m, nome, QStringLiteral("Indicativo: Arquivo ") + nome + QStringLiteral(" não encontrado"),
                  QStringLiteral("Data: ") + g.texto(QStringLiteral("LRFAP_DATA")) +
                      QStringLiteral(" Exercicio: ") + g.texto(QStringLiteral("LRFAP_EXERCICIO")) +
                      QStringLiteral(" Quadrimestre: ") + g.texto(QStringLiteral("LRFAP_QUADRIMESTRE")),
                  m.codigo(1, QStringLiteral("Audiência Pública")));
          });
}

void LRF_PUBLICACAO_ANEXOS(ContextoGeracao &c)
{
    // The CASE expressions turn the stored words into codes: 'RREO' gives '1' and 'Quadrimestral'
    // gives '1'. Any other text, and null as well, falls to the ELSE and gives '2'.
    gerar(c, ANEXOS,
          QStringLiteral("SELECT A.EMPRESA, A.LRFPA_EXERCICIO, "
                         "CASE WHEN A.LRFPA_TIPO = 'RREO' THEN '1' ELSE '2' END AS LRFPA_TIPO, "
                         "A.LRFPA_PERIODO, "
                         "CASE WHEN A.LRFPA_PERIODICIDADE = 'Quadrimestral' THEN '1' ELSE '2' "
                         "END AS LRFPA_PERIODICIDADE, "
                         "A.LRFPA_DATA, A.LRFPA_VEICCOMUNICACAO "
                         "FROM TCEMT_LRF_ANEXOS A") +
              deEntidadeNoMes(QStringLiteral("A.LRFPA_DATA"), c),
          [](MotorGeracao &, Calculados &calculados) { calculados.insert(SEM_VALOR, QString()); });
}

void registrarGeradoresPublicidadeLRF(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Declares the layouts that the two generators below hand to gerar; a further file needs an
    // entry here and a registration.
    for (const ArquivoPrevidencia *a : {&AUDIENCIA, &ANEXOS})
        declarar(dados, *a);
    registro.registrarGerador(QStringLiteral("LRF_AUDIENCIA_PUBLICA"), LRF_AUDIENCIA_PUBLICA);
    registro.registrarGerador(QStringLiteral("LRF_PUBLICACAO_ANEXOS"), LRF_PUBLICACAO_ANEXOS);
}
