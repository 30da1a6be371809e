/*
 * Writes the two XML files on consortium memberships from TCEMT_CONSORCIO, one for memberships
 * that begin and one for those that end. Each generator builds a query for the period and the
 * entity and hands it to MotorGeracao with a row writer. Both writers go through membro, which
 * opens the output row and fills the shared columns. registrarGeradoresConsorcios declares the
 * layouts those rows fill and ties each generator to its name.
 */
#include "Consorcios.h"

#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

using namespace TiposRet;

namespace
{

// Starts with a space because it is glued straight onto the entity filter, and needs
// TCEMT_CONSORCIO under the alias A in both queries.
const QString ORDEM = QStringLiteral(" ORDER BY A.EMPRESA, A.CODIGOMUNICIPIO, A.DATAINICIO");

// The municipality and the entry date, the columns both files begin with.
void membro(LinhaArquivo &l)
{
    l.acrescentar();
    l.texto(QStringLiteral("CMI_CodigoMunicipio"), l.coluna(QStringLiteral("CMI_CODIGOMUNICIPIO")), 6);
    l.data(QStringLiteral("CMI_DataInicio"), l.coluna(QStringLiteral("CMI_DATAINICIO")));
}

} // namespace

void CONSORCIO_MUNICIPIOS_INICIO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        const QString colunas = QStringLiteral("SELECT A.EMPRESA, A.CODIGOMUNICIPIO AS CMI_CODIGOMUNICIPIO, "
                                               "A.DATAINICIO AS CMI_DATAINICIO "
                                               "FROM TCEMT_CONSORCIO A "
                                               "WHERE ");
        // In the initial load of exercise 2017 a membership from 2015 to 2017 is taken and one
        // running to 2018 is not; a null end date also fails the comparison. Without the policy
        // the initial load falls back to the month filter.
        const FragmentoSQL periodo =
            c.tipoCarga() == CargaInicial && m.politica().selecaoInicialDosConvenios
                ? FragmentoSQL{QStringLiteral("EXTRACT(YEAR FROM A.DATAINICIO) <= (SELECT CADCLI.MEXER "
                                              "  FROM CADCLI) "
                                              "AND EXTRACT(YEAR FROM A.DATAFIM) = (SELECT CADCLI.MEXER "
                                              "  FROM CADCLI)")}
                : CodigosDespesa::mesDoExercicio(QStringLiteral("A.DATAINICIO"), c);
        return colunas + periodo + c.daEntidade(QStringLiteral("A.EMPRESA")) + ORDEM;
    };
    m.gerarArquivo(
        {QStringLiteral("CONSORCIO_MUNICIPIOS_INICIO.XML"), QStringLiteral("Consorcio_Municipios_Inicio")},
        consulta, membro);
}

void CONSORCIO_MUNICIPIOS_FIM(ContextoGeracao &c)
{
    const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(QStringLiteral("A.DATAFIM"), c);
    c.motor().gerarArquivo(
        {QStringLiteral("CONSORCIO_MUNICIPIOS_FIM.XML"), QStringLiteral("Consorcio_Municipios_Fim")},
        QStringLiteral("SELECT A.EMPRESA, A.CODIGOMUNICIPIO AS CMI_CODIGOMUNICIPIO, "
                       "A.DATAINICIO AS CMI_DATAINICIO, A.DATAFIM AS CMF_DATAFIM "
                       "FROM TCEMT_CONSORCIO A "
                       "WHERE ") +
            mes + c.daEntidade(QStringLiteral("A.EMPRESA")) + ORDEM,
        [](LinhaArquivo &l) {
            // Must come first: membro opens the row to which the end date is then added.
            membro(l);
            l.data(QStringLiteral("CMF_DataFim"), l.coluna(QStringLiteral("CMF_DATAFIM")));
        });
}

void registrarGeradoresConsorcios(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    const QList<DefCampo> inicio{campoTexto(QStringLiteral("CMI_CodigoMunicipio"), 6),
                                 campoTexto(QStringLiteral("CMI_DataInicio"), 10)};
    // The layout name must equal the second name given to gerarArquivo.
    dados.definirCampos(QStringLiteral("Consorcio_Municipios_Inicio"), inicio);
    dados.definirCampos(QStringLiteral("Consorcio_Municipios_Fim"),
                        inicio + QList<DefCampo>{campoTexto(QStringLiteral("CMF_DataFim"), 10)});
    registro.registrarGerador(QStringLiteral("CONSORCIO_MUNICIPIOS_INICIO"), CONSORCIO_MUNICIPIOS_INICIO);
    registro.registrarGerador(QStringLiteral("CONSORCIO_MUNICIPIOS_FIM"), CONSORCIO_MUNICIPIOS_FIM);
}
