// As cargas de 2017 da entidade 1 sobre o banco de demonstração: os documentos diversos saem gravados, não
// vazios, sem nenhuma entrada no log, pela tela e sem tela, nas peças de planejamento, na mensal de janeiro
// (com a publicação) e no envio imediato de 31/01/2017; o decreto legislativo, na carga de julgamento das
// contas (que só a tela faz).
#include "DocumentosDiversos.h"
#include "ExecutorGerador.h"
#include "PatrimonioPrevidenciaControle.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

#include <QTest>

#include <functional>

namespace
{

using ListaGeradores = QList<std::pair<QString, std::function<void(ContextoGeracao &)>>>;

class TstCargaDemoDocumentos : public QObject
{
    Q_OBJECT

  private slots:
    void cargas_data();
    void cargas();
};

void TstCargaDemoDocumentos::cargas_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("semTela");
    for (const int tipo : {int(PecasPlanejamento), int(CargaMensal), int(CargaEnvioImediato), int(CargaJulgamentoContas)})
        for (const bool semTela : {false, true})
            if (!semTela || tipoCargaEmLote(tipo))
                QTest::addRow("%s, %s", qPrintable(textoTipoCarga(tipo)), semTela ? "sem tela" : "formulário")
                    << tipo << semTela;
}

void TstCargaDemoDocumentos::cargas()
{
    QFETCH(int, tipo);
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);

    definirCarga(e.contexto(),
                 {.tipo = tipo, .dataEnvio = tipo == CargaEnvioImediato ? QDate(2017, 1, 31) : QDate()});
    ListaGeradores geradores{{QStringLiteral("DOCUMENTO_DIVERSO.XML"), DOCUMENTO_DIVERSO}};
    if (tipo == CargaMensal)
        geradores.append({QStringLiteral("DOCUMENTO_DIVERSO_PUBLICACAO.XML"), DOCUMENTO_DIVERSO_PUBLICACAO});
    if (tipo == CargaJulgamentoContas)
        geradores = {{QStringLiteral("DECRETO_LEGISLATIVO.XML"), DECRETO_LEGISLATIVO}};
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
}

} // namespace

QTEST_GUILESS_MAIN(TstCargaDemoDocumentos)
#include "tst_cargademodocumentos.moc"
