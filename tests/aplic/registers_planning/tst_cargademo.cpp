// A carga mensal de janeiro de 2017 da entidade 1 sobre o banco de demonstração: órgãos, unidades,
// cadastro geral, PPA, LDO, alterações do PPA e da LDO e plano estratégico saem gravados, não vazios, sem
// nenhuma entrada no log; na carga de planejamento, os arquivos do PPA, da LDO e do plano estratégico.
#include "CadastroGeral.h"
#include "DiretrizesOrcamentarias.h"
#include "ExecutorGerador.h"
#include "Orgaos.h"
#include "PlanoEstrategico.h"
#include "PlanoPlurianual.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"
#include "TiposCarga.h"

#include <QFile>
#include <QtTest>

namespace
{

using Gerador = std::function<void(ContextoGeracao &)>;

Gerador estrategico(const char *metodo)
{
    return [metodo](ContextoGeracao &c) { geradorPlanoEstrategico(c, QLatin1String(metodo)); };
}

// Runs each generator and checks that its file is written, not empty, with no log entry.
void gravadosSemLog(ExecutorGerador &e, const QList<std::pair<QString, Gerador>> &geradores)
{
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
    }
}

} // namespace

class TstCargaDemo : public QObject
{
    Q_OBJECT

  private slots:
    void janeiroDaPrefeitura();
    void planoPlurianualEmJaneiro();
    void planoPlurianualNoPlanejamento();
};

void TstCargaDemo::janeiroDaPrefeitura()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    QVERIFY(QFile::copy(QStringLiteral(APLIC_SOURCE_DIR "/db/referencia/MUNICIPIO.xml"),
                        e.pastaReferencia() + QStringLiteral("MUNICIPIO.xml")));
    e.contexto().TIpoENT = QStringLiteral("1");

    const QList<std::pair<QString, void (*)(ContextoGeracao &)>> geradores{
        {QStringLiteral("ORGAO.XML"), ORGAO},
        {QStringLiteral("ORGAO_TIPO.XML"), ORGAO_TIPO},
        {QStringLiteral("UNIDADE_ORCAMENTARIA.XML"), UNIDADE_ORCAMENTARIA},
        {QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL},
        {QStringLiteral("CADASTRO_GERAL_SOCIO.XML"), CADASTRO_GERAL_SOCIO},
    };
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
}

void TstCargaDemo::planoPlurianualEmJaneiro()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    gravadosSemLog(e, {{"PPA.XML", PPA},
                       {"PRODUTO_UNIDADE_MEDIDA.XML", PRODUTO_UNIDADE_MEDIDA},
                       {"PROGRAMA.XML", PROGRAMA},
                       {"PROJETO_ATIVIDADE.XML", PROJETO_ATIVIDADE},
                       {"LDO.XML", LDO},
                       {"ALTERACAO_PPA.XML", ALTERACAO_PPA},
                       {"ALTERACAO_LDO.XML", ALTERACAO_LDO},
                       {"PLANO_ESTRAT_INDIC_INIC.XML", estrategico("PLANO_ESTRAT_INDIC_INIC")},
                       {"PLANO_ESTRATEGICO_INICIATIVA.XML", estrategico("PLANO_ESTRATEGICO_INICIATIVA")},
                       {"INICIATIVA_PROJETO_ATIVIDADE.XML", estrategico("INICIATIVA_PROJETO_ATIVIDADE")},
                       {"PLANO_ESTRATEGICO_OBJETIVO.XML", estrategico("PLANO_ESTRATEGICO_OBJETIVO")},
                       {"PLANO_ESTRATEGICO_INDICADOR.XML", estrategico("PLANO_ESTRATEGICO_INDICADOR")},
                       {"PLANO_ESTRAT_OBJET_ORGAO.XML", estrategico("PLANO_ESTRAT_OBJET_ORGAO")},
                       {"PROGRAMA_CATEGORIA_ECONOMICA.XML", estrategico("PROGRAMA_CATEGORIA_ECONOMICA")},
                       {"PLANO_ESTRATEGICO_META.XML", estrategico("PLANO_ESTRATEGICO_META")}});
}

void TstCargaDemo::planoPlurianualNoPlanejamento()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    e.contexto().TipoPasta = textoTipoCarga(PecasPlanejamento);
    e.contexto().Mes = dadosTipoCarga(PecasPlanejamento).mes;
    gravadosSemLog(e, {{"LDO.XML", LDO},
                       {"PPA.XML", PPA},
                       {"PRODUTO_UNIDADE_MEDIDA.XML", PRODUTO_UNIDADE_MEDIDA},
                       {"PROGRAMA.XML", PROGRAMA},
                       {"PROJETO_ATIVIDADE.XML", PROJETO_ATIVIDADE},
                       {"PLANO_ESTRATEGICO_PPA.XML", estrategico("PLANO_ESTRATEGICO_PPA")},
                       {"PLANO_ESTRATEGICO_INICIATIVA.XML", estrategico("PLANO_ESTRATEGICO_INICIATIVA")},
                       {"PLANO_ESTRATEGICO_META.XML", estrategico("PLANO_ESTRATEGICO_META")},
                       {"PLANO_ESTRATEGICO_OBJETIVO.XML", estrategico("PLANO_ESTRATEGICO_OBJETIVO")},
                       {"PLANO_ESTRAT_OBJET_ORGAO.XML", estrategico("PLANO_ESTRAT_OBJET_ORGAO")},
                       {"INICIATIVA_PROJETO_ATIVIDADE.XML", estrategico("INICIATIVA_PROJETO_ATIVIDADE")},
                       {"PROGRAMA_CATEGORIA_ECONOMICA.XML", estrategico("PROGRAMA_CATEGORIA_ECONOMICA")},
                       {"PLANO_ESTRATEGICO_INDICADOR.XML", estrategico("PLANO_ESTRATEGICO_INDICADOR")},
                       {"PLANO_ESTRAT_INDIC_INIC.XML", estrategico("PLANO_ESTRAT_INDIC_INIC")}});
}

QTEST_GUILESS_MAIN(TstCargaDemo)
#include "tst_cargademo.moc"
