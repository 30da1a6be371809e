#include "DiretrizesOrcamentarias.h"

#include "CodigosAplic.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "FuncoesPPA.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"

#include <QHash>

void LDO(ContextoGeracao &c)
{
    // Its own loop: the rows are the entity's actions as the plan routines build them, not a query's rows.
    MotorGeracao &m = c.motor();
    c.motor().arquivoAtual().ArqXML = QStringLiteral("LDO.XML");
    c.motor().arquivoAtual().VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("LDO"));
    const QString S = QStringLiteral("S");
    const QString V = QStringLiteral("V");

    // Planning load: the plan as first passed. Monthly load: what is in force at the month's last day.
    QString data;
    QString tipo = QStringLiteral("NOVO");
    if (c.cargaMensal()) {
        data = ultimoDiaCarga(c).toString(QStringLiteral("dd.MM.yyyy"));
        if (c.parametros().mes() != QLatin1String("01"))
            tipo = QStringLiteral("ALTERA");
    }
    const AnoLDO anoLdo = lerAnoLDO(m.banco());
    TabelaMemoria &programas = m.dados().CdsXMLProg;
    TabelaMemoria &acoes = m.dados().CdsXmlAcao;
    Programa_ppa(m.banco(), data, QStringLiteral("LDO"), tipo, programas);
    m.dados().filtrarXMLProg();
    Acoes_ppa(m.banco(), data, QStringLiteral("LDO"), tipo, acoes, anoLdo, c.parametros().entidade());
    acoes.primeiro();
    m.iniciarProgressoParcial(acoes.quantidade() + 1);

    // The LDO law, once per file; checked also in a database that never used the multi-year plan module
    // (neither a plan law nor an LDO law, so no goals to send): the missing law is logged there too.
    m.SQL(
        QStringLiteral("SELECT LEI AS LEI_NUMERO, EXTRACT(YEAR FROM DTLEI) AS ANOLEI FROM PPA_CADASTRO WHERE "
                       "MODULO = 'LDO' AND TIPO_LANC = 'NV'"));
    const TabelaMemoria &lei = m.CdsGeral();
    const QString VarLeiNumero = m.VerificaLEI(
        QStringLiteral("LDO"), lei.vazia() ? QString() : lei.texto(0, QStringLiteral("LEI_NUMERO")), true,
        QStringLiteral("06"), QString::number(c.parametros().entidade()),
        lei.vazia() ? QString() : lei.texto(0, QStringLiteral("ANOLEI")));

    // Without a plan year equal to the LDO year the actions have no goal column to read: an error as soon
    // as the entity has an action, and nothing to write.
    if (anoLdo.coluna == 0) {
        if (!acoes.vazia())
            m.Log(QStringLiteral("O ano da LDO (%1) não é um dos anos do PPA").arg(anoLdo.ano),
                  QStringLiteral("Módulo PPA/LDO > Cadastro de Leis do PPA e da LDO > Ano Inicial"), 0,
                  m.codigo(1, QStringLiteral("LDO")));
        m.Fecha_arq(t.quantidade(), t);
        return;
    }

    // The program code of each action's program, by its internal key.
    QHash<qlonglong, QString> codigoPrograma;
    const TabelaMemoria cadastro =
        ProvedorDados::consultar(m.banco(), QStringLiteral("SELECT CODPROG, PROGRAMA FROM PPA_PROGRAMA"));
    for (int i = 0; i < cadastro.quantidade(); ++i)
        codigoPrograma.insert(cadastro.inteiro(i, QStringLiteral("CODPROG")),
                              cadastro.texto(i, QStringLiteral("PROGRAMA")));

    const QString financeira = LDO_CAMPO(anoLdo, QStringLiteral("CAMPO")) + QStringLiteral("_FIM");
    const QString fisica = LDO_CAMPO(anoLdo, QStringLiteral("META")) + QStringLiteral("_FIM");
    for (; !acoes.fim(); acoes.proximo()) {
        t.acrescentar(
            {m.Ret(S, codigoPrograma.value(acoes.inteiro(acoes.atual(), QStringLiteral("CODPROG"))), 4),
             m.Ret(S, acoes.texto(QStringLiteral("FUNCAO")), 2),
             m.Ret(S, acoes.texto(QStringLiteral("SUBFUNCAO")), 3),
             CodigosAplic::numeroProjetoAtividade(acoes.texto(QStringLiteral("PROJATIV")).trimmed(),
                                                  c.opcoes().CkZeroADireitaNoProjetoAtividade),
             m.Ret(V, acoes.texto(financeira), 17), m.Ret(V, acoes.texto(fisica), 17),
             m.Ret(S, VarLeiNumero, 10)});
        m.avancarParcial();
        m.processarEventos();
    }
    m.Fecha_arq(t.quantidade(), t);
}

void registrarGeradoresDiretrizesOrcamentarias(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("LDO"), {campoTexto(QStringLiteral("PRG_Codigo"), 4),
                                                campoTexto(QStringLiteral("FN_Codigo"), 2),
                                                campoTexto(QStringLiteral("SFN_Codigo"), 3),
                                                campoTexto(QStringLiteral("PRAT_Numero"), 5),
                                                campoTexto(QStringLiteral("LDO_ValorMetaFinanceira"), 17),
                                                campoTexto(QStringLiteral("LDO_ValorMetaFisica"), 17),
                                                campoTexto(QStringLiteral("LEI_Numero"), 10)});
    registro.registrarGerador(QStringLiteral("LDO"), LDO);
}
