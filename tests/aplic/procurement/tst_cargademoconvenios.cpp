// A carga mensal de janeiro de 2017 da entidade 1 sobre o banco de demonstração: os arquivos de convênios
// (convênio e aditivo, participantes, certidões, prestação de contas, publicação, rescisão) e de consórcios
// (entrada e saída) saem gravados, não vazios, sem nenhuma entrada no log, pela tela e sem tela; a planilha
// de itens do convênio não é gravada. A da entidade 2 (a câmara): o aditivo "01" do convênio 001/2017, sem
// data de encerramento, sai com o seu número, e não como um segundo original; o log diz o que falta.
#include "Consorcios.h"
#include "Convenios.h"
#include "ExecutorGerador.h"
#include "Licitacao.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"

#include <QSet>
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
    void janeiroDaCamara_data();
    void janeiroDaCamara();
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

void TstCargaDemoConvenios::janeiroDaCamara_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::newRow("formulário") << false;
    QTest::newRow("sem tela") << true;
}

void TstCargaDemoConvenios::janeiroDaCamara()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    definirEntidade(e.contexto(), 2);

    const ResultadoGerador r = e.rodar(QStringLiteral("CONVENIO.XML"), CONVENIO);
    QVERIFY(r.gravado || !semTela); // the form's run keeps a file with errors out
    const QStringList chaves = TextosGerador::projetar(
        r.registros, {QStringLiteral("CONV_Numero"), QStringLiteral("CONV_NumAditivo"),
                      QStringLiteral("CONV_Natureza"), QStringLiteral("CONV_DataVencimento")});
    // The agreement 001/2017, its amendment "01" of 31/01 (nature 5, which takes no due date) and the
    // agreement whose number has letters (no numbers, its error).
    QCOMPARE(chaves, (QStringList{"00000000001/2017|00000000000/2017|1|31/12/2017",
                                  "00000000001/2017|00000000001/2017|5|<nulo>", "||1|31/12/2017"}));
    const QStringList numeros = TextosGerador::projetar(
        r.registros, {QStringLiteral("CONV_Numero"), QStringLiteral("CONV_NumAditivo")});
    QCOMPARE(QSet<QString>(numeros.cbegin(), numeros.cend()).size(), numeros.size());

    const QString encerramento = QStringLiteral(
        "ERRO|2|Data de Encerramento não Informado (Convênio n.º 001/2017)|Módulo Contas > Cadastros "
        "Auxiliares > 8 - Convênios");
    const QStringList log = TextosGerador::textoLog(r.log);
    if (semTela)
        QCOMPARE(log,
                 (QStringList{encerramento,
                              "ERRO|3|O Número do Convênio deve conter apenas dígitos antes da barra "
                              "(Convênio: CV-02/2017)|Módulo Contas > Cadastros Auxiliares > Convênios"}));
    else
        QVERIFY2(log.count(encerramento) == 1, qPrintable(log.join(QLatin1Char('\n'))));
}

} // namespace

QTEST_GUILESS_MAIN(TstCargaDemoConvenios)
#include "tst_cargademoconvenios.moc"
