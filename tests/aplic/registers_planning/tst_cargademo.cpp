// A carga mensal de janeiro de 2017 da entidade 1 sobre o banco de demonstração: órgãos, unidades,
// cadastro geral e o diário do Tribunal saem gravados, não vazios, sem nenhuma entrada no log.
#include "CadastroGeral.h"
#include "ContabilReceita.h"
#include "ExecutorGerador.h"
#include "LancamentoContabilDiario.h"
#include "Orgaos.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"

#include <QFile>
#include <QtTest>

class TstCargaDemo : public QObject
{
    Q_OBJECT

  private slots:
    void janeiroDaPrefeitura();
};

void TstCargaDemo::janeiroDaPrefeitura()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    registrarGeradoresContabilReceita(e.dados(), registro);
    QVERIFY(QFile::copy(QStringLiteral(APLIC_SOURCE_DIR "/db/referencia/MUNICIPIO.xml"),
                        e.pastaReferencia() + QStringLiteral("MUNICIPIO.xml")));
    QVERIFY(QFile::copy(QStringLiteral(APLIC_SOURCE_DIR "/db/referencia/ESPECIFICACAO_RECEITA.xml"),
                        e.pastaReferencia() + QStringLiteral("ESPECIFICACAO_RECEITA.xml")));
    e.contexto().TIpoENT = QStringLiteral("1");

    const QList<std::pair<QString, void (*)(ContextoGeracao &)>> geradores{
        {QStringLiteral("ORGAO.XML"), ORGAO},
        {QStringLiteral("ORGAO_TIPO.XML"), ORGAO_TIPO},
        {QStringLiteral("UNIDADE_ORCAMENTARIA.XML"), UNIDADE_ORCAMENTARIA},
        {QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL},
        {QStringLiteral("CADASTRO_GERAL_SOCIO.XML"), CADASTRO_GERAL_SOCIO},
        {QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE.XML"), LANCAMENTO_CONTABIL_DIARIO_TCE},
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

QTEST_GUILESS_MAIN(TstCargaDemo)
#include "tst_cargademo.moc"
