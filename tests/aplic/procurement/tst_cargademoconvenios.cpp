// A carga mensal de janeiro de 2017 da entidade 1 sobre o banco de demonstração: os arquivos de convênios
// (convênio e aditivo, participantes, certidões, prestação de contas, publicação, rescisão) e de consórcios
// (entrada e saída) saem gravados, não vazios, sem nenhuma entrada no log, pela tela e sem tela; a planilha
// de itens do convênio não é gravada.
#include "Consorcios.h"
#include "Convenios.h"
#include "ExecutorGerador.h"
#include "Licitacao.h"
#include "RegistroGeradores.h"

#include <QTest>

#include <functional>

namespace
{

class TstCargaDemoConvenios : public QObject
{
    Q_OBJECT

  private slots:
    void janeiroDaPrefeitura_data();
    void janeiroDaPrefeitura();
};

void TstCargaDemoConvenios::janeiroDaPrefeitura_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::newRow("formulário") << false;
    QTest::newRow("sem tela") << true;
}

void TstCargaDemoConvenios::janeiroDaPrefeitura()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);

    const QList<std::pair<QString, std::function<void(ContextoGeracao &)>>> geradores{
        {QStringLiteral("CONSORCIO_MUNICIPIOS_FIM.XML"), CONSORCIO_MUNICIPIOS_FIM},
        {QStringLiteral("CONSORCIO_MUNICIPIOS_INICIO.XML"), CONSORCIO_MUNICIPIOS_INICIO},
        {QStringLiteral("CONVENIO.XML"), CONVENIO},
        {QStringLiteral("PARTICIPANTE_CONVENIO.XML"), PARTICIPANTE_CONVENIO},
        {QStringLiteral("PARTICIPANTE_CONVENIO_CERTIDAO.XML"), PARTICIPANTE_CONVENIO_CERTIDAO},
        {QStringLiteral("PRESTACAO_CONTAS_CONVENIO.XML"), PRESTACAO_CONTAS_CONVENIO},
        {QStringLiteral("PUBLICACAO_CONVENIO.XML"), PUBLICACAO_CONVENIO},
        {QStringLiteral("RESCISAO_CONVENIO.XML"), RESCISAO_CONVENIO},
    };
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
    const ResultadoGerador planilha =
        e.rodar(QStringLiteral("CONVENIO_PLANILHA_ITEM.XML"), CONVENIO_PLANILHA_ITEM);
    QVERIFY(!planilha.gravado);
}

} // namespace

QTEST_GUILESS_MAIN(TstCargaDemoConvenios)
#include "tst_cargademoconvenios.moc"
