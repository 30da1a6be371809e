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

const QString ORDEM = QStringLiteral(" ORDER BY A.EMPRESA, A.CODIGOMUNICIPIO, A.DATAINICIO");

// The municipality and the entry date, the columns both files begin with.
void membro(MotorGeracao &m, TabelaMemoria &t, int r)
{
    const TabelaMemoria &g = m.CdsGeral();
    t.definir(r, QStringLiteral("CMI_CodigoMunicipio"),
              m.Ret(S, g.texto(QStringLiteral("CMI_CODIGOMUNICIPIO")), 6));
    t.definir(r, QStringLiteral("CMI_DataInicio"), m.Ret(D, g.texto(QStringLiteral("CMI_DATAINICIO")), 10));
}

} // namespace

void CONSORCIO_MUNICIPIOS_INICIO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("CONSORCIO_MUNICIPIOS_INICIO.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Consorcio_Municipios_Inicio"));
    const QString colunas =
        QStringLiteral("SELECT A.EMPRESA, A.CODIGOMUNICIPIO AS CMI_CODIGOMUNICIPIO, A.DATAINICIO "
                       "AS CMI_DATAINICIO FROM TCEMT_CONSORCIO A WHERE ");
    if (c.tipoCarga() == CargaInicial && m.politica().selecaoInicialDosConvenios) {
        m.SQL(colunas +
                  QStringLiteral("EXTRACT(YEAR FROM A.DATAINICIO) <= (SELECT CADCLI.MEXER FROM CADCLI) AND "
                                 "EXTRACT(YEAR FROM A.DATAFIM) = (SELECT CADCLI.MEXER FROM CADCLI)") +
                  ORDEM,
              true);
    } else {
        const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(QStringLiteral("A.DATAINICIO"), c);
        m.SQL(colunas + mes.texto + ORDEM, true, mes.parametros);
    }
    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        membro(m, t, t.acrescentar());
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void CONSORCIO_MUNICIPIOS_FIM(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.ArqXML = QStringLiteral("CONSORCIO_MUNICIPIOS_FIM.XML");
    c.VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Consorcio_Municipios_Fim"));
    const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(QStringLiteral("A.DATAFIM"), c);
    m.SQL(QStringLiteral("SELECT A.EMPRESA, A.CODIGOMUNICIPIO AS CMI_CODIGOMUNICIPIO, A.DATAINICIO AS "
                         "CMI_DATAINICIO, A.DATAFIM AS CMF_DATAFIM FROM TCEMT_CONSORCIO A WHERE ") +
              mes.texto + ORDEM,
          true, mes.parametros);
    TabelaMemoria &g = m.CdsGeral();
    while (!g.fim()) {
        const int r = t.acrescentar();
        membro(m, t, r);
        t.definir(r, QStringLiteral("CMF_DataFim"), m.Ret(D, g.texto(QStringLiteral("CMF_DATAFIM")), 10));
        m.Incrementar();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresConsorcios(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    const QList<DefCampo> inicio{campoTexto(QStringLiteral("CMI_CodigoMunicipio"), 6),
                                 campoTexto(QStringLiteral("CMI_DataInicio"), 10)};
    dados.definirCampos(QStringLiteral("Consorcio_Municipios_Inicio"), inicio);
    dados.definirCampos(QStringLiteral("Consorcio_Municipios_Fim"),
                        inicio + QList<DefCampo>{campoTexto(QStringLiteral("CMF_DataFim"), 10)});
    registro.registrarGerador(QStringLiteral("CONSORCIO_MUNICIPIOS_INICIO"), CONSORCIO_MUNICIPIOS_INICIO);
    registro.registrarGerador(QStringLiteral("CONSORCIO_MUNICIPIOS_FIM"), CONSORCIO_MUNICIPIOS_FIM);
}
