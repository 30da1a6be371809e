// A carga mensal de janeiro de 2017 da entidade 1 sobre o banco de demonstração: os arquivos dos conselhos
// municipais, do controle interno e, com os seus itens vetados marcados, da publicidade da LRF saem gravados,
// não vazios, sem nenhuma entrada no log (com os documentos esperados na pasta da carga), pela tela e sem
// tela.
#include "ConselhoMunicipal.h"
#include "ControleInterno.h"
#include "ExecutorGerador.h"
#include "PatrimonioPrevidenciaControle.h"
#include "PublicidadeLRF.h"
#include "RegistroGeradores.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

namespace
{

using ListaGeradores = QList<std::pair<QString, std::function<void(ContextoGeracao &)>>>;

class TstCargaDemoControle : public QObject
{
    Q_OBJECT

  private slots:
    void janeiro_data();
    void janeiro();
};

void TstCargaDemoControle::janeiro_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::newRow("formulário") << false;
    QTest::newRow("sem tela") << true;
}

void TstCargaDemoControle::janeiro()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);

    QVERIFY(QDir().mkpath(e.pastaCarga()));
    for (const char *nome : {"RCMUNIC_201701_00001.PDF", "CIN_201701_00001.PDF", "CIN_201701_00002.PDF",
                             "CIP_201701_00001.PDF", "LRFAP_201701_00001.PDF"}) {
        QFile f(e.pastaCarga() + QString::fromLatin1(nome));
        QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(f.errorString()));
    }
    e.marcar(QStringLiteral("LRF_AUDIENCIA_PUBLICA (Vetado)"));
    e.marcar(QStringLiteral("LRF_PUBLICACAO_ANEXOS (Vetado)"));

    const ListaGeradores mensal{
        {QStringLiteral("CONSELHO_MUNICIPAL.XML"), CONSELHO_MUNICIPAL},
        {QStringLiteral("MEMBRO_CONSELHO_MUNICIPAL.XML"), MEMBRO_CONSELHO_MUNICIPAL},
        {QStringLiteral("REUNIAO_CONSELHO_MUNICIPAL.XML"), REUNIAO_CONSELHO_MUNICIPAL},
        {QStringLiteral("CONTROLE_INTERNO_NORMAS.XML"), CONTROLE_INTERNO_NORMAS},
        {QStringLiteral("CONTROLE_INTERNO_PLANO.XML"), CONTROLE_INTERNO_PLANO},
        {QStringLiteral("CONTROLE_INTERNO_SCI.XML"), CONTROLE_INTERNO_SCI},
        {QStringLiteral("LRF_AUDIENCIA_PUBLICA.XML"), LRF_AUDIENCIA_PUBLICA},
        {QStringLiteral("LRF_PUBLICACAO_ANEXOS.XML"), LRF_PUBLICACAO_ANEXOS},
    };
    for (const auto &[arquivo, gerador] : mensal) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
}

} // namespace

QTEST_GUILESS_MAIN(TstCargaDemoControle)
#include "tst_cargademocontrole.moc"
