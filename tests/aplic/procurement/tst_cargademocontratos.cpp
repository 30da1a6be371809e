// A carga mensal de janeiro de 2017 da entidade 1 sobre o banco de demonstração: os arquivos de contratos
// (contrato, publicação, acompanhamento, fiscal, contratado e certidões, apostilamento, dotação, empenho,
// paralisação e rescisão) saem gravados, não vazios, sem nenhuma entrada no log, pela tela e sem tela, com
// os documentos do contrato 0001/17 exportados para a pasta da carga e o PDF do apostilamento, que o usuário
// põe nela.
#include "AcompanhamentoContrato.h"
#include "Contratado.h"
#include "Contrato.h"
#include "ExecucaoContrato.h"
#include "ExecutorGerador.h"
#include "Licitacao.h"
#include "RegistroGeradores.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

namespace
{

class TstCargaDemoContratos : public QObject
{
    Q_OBJECT

  private slots:
    void janeiroDaPrefeitura_data();
    void janeiroDaPrefeitura();
};

void TstCargaDemoContratos::janeiroDaPrefeitura_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::newRow("formulário") << false;
    QTest::newRow("sem tela") << true;
}

void TstCargaDemoContratos::janeiroDaPrefeitura()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);

    const QList<std::pair<QString, std::function<void(ContextoGeracao &)>>> geradores{
        {QStringLiteral("CONTRATADO.XML"), CONTRATADO},
        {QStringLiteral("CONTRATADO_CERTIDAO.XML"), CONTRATADO_CERTIDAO},
        {QStringLiteral("CONTRATO.XML"), CONTRATO},
        {QStringLiteral("CONTRATO_FISCAL.XML"), CONTRATO_FISCAL},
        {QStringLiteral("PUBLICACAO_CONTRATO.XML"), PUBLICACAO_CONTRATO},
        {QStringLiteral("CONTRATO_ACOMPANHAMENTO.XML"), CONTRATO_ACOMPANHAMENTO},
        {QStringLiteral("CONTRATO_APOSTILAMENTO.XML"), CONTRATO_APOSTILAMENTO},
        {QStringLiteral("CONTRATO_DOTACAO.XML"), CONTRATO_DOTACAO},
        {QStringLiteral("CONTRATO_EMPENHO.XML"), CONTRATO_EMPENHO},
        {QStringLiteral("PARALISACAO_RESCISAO_CONTRATO.XML"), PARALISACAO_RESCISAO_CONTRATO},
    };
    // O PDF do apostilamento de janeiro, que o usuário põe na pasta da carga.
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    QFile apostilamento(e.pastaCarga() + QStringLiteral("CONTA_201701_00001.PDF"));
    QVERIFY(apostilamento.open(QIODevice::WriteOnly) && apostilamento.write("%PDF-1.4 apostilamento") > 0);
    apostilamento.close();
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
    // O contrato e o parecer pelo contador "Contrato.xml" (12), a publicação pelo seu (3), o acompanhamento e
    // o fiscal, sem contador, pelo número do contrato.
    QCOMPARE(QDir(e.pastaCarga()).entryList({QStringLiteral("*.PDF")}, QDir::Files, QDir::Name),
             (QStringList{"CONTAC_201701_00001.PDF", "CONTA_201701_00001.PDF", "CONTF_201701_00001.PDF",
                          "CONT_201701_00013.PDF", "CONT_201701_00014.PDF", "PCONT_201701_00004.PDF"}));
}

} // namespace

QTEST_GUILESS_MAIN(TstCargaDemoContratos)
#include "tst_cargademocontratos.moc"
