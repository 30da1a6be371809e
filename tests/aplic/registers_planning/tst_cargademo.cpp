// A carga mensal de janeiro de 2017 da entidade 1 sobre o banco de demonstração: órgãos, unidades,
// cadastro geral, orçamento, alterações, decretos e cronograma saem gravados, não vazios, sem nenhuma
// entrada no log; as peças de planejamento também, nos arquivos do orçamento.
#include "AlteracoesOrcamento.h"
#include "CadastroGeral.h"
#include "Decretos.h"
#include "ExecucaoOrcamentaria.h"
#include "ExecutorGerador.h"
#include "Orcamento.h"
#include "Orgaos.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using Geradores = QList<std::pair<QString, void (*)(ContextoGeracao &)>>;

namespace
{

// Roda os geradores em ordem; o que falhou ("" quando cada arquivo saiu gravado, não vazio e sem nenhuma
// entrada no log).
QString semEntradas(ExecutorGerador &e, const Geradores &geradores)
{
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        if (!r.gravado || r.gravados.quantidade() == 0)
            return arquivo + QStringLiteral(": não gravado ou vazio");
        if (!r.log.isEmpty())
            return arquivo + QStringLiteral(": ") + r.log.first().descricao;
    }
    return {};
}

PoliticaGeracao politica(bool semTela)
{
    return semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario();
}

} // namespace

class TstCargaDemo : public QObject
{
    Q_OBJECT

  private slots:
    void janeiroDaPrefeitura_data();
    void janeiroDaPrefeitura();
    void planejamentoDaPrefeitura_data() { janeiroDaPrefeitura_data(); }
    void planejamentoDaPrefeitura();
};

// Pela tela do gerador (com o que a preparação da carga deixa no contexto) e sem tela (remessa-lote).
void TstCargaDemo::janeiroDaPrefeitura_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::newRow("formulário") << false;
    QTest::newRow("sem tela") << true;
}

void TstCargaDemo::janeiroDaPrefeitura()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(politica(semTela));
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    QVERIFY(QFile::copy(QStringLiteral(APLIC_SOURCE_DIR "/db/referencia/MUNICIPIO.xml"),
                        e.pastaReferencia() + QStringLiteral("MUNICIPIO.xml")));
    e.contexto().TIpoENT = QStringLiteral("1");

    // Os PDFs dos dois decretos de janeiro já na pasta da carga.
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    for (const char *pdf : {"DECR_201701_00001.PDF", "DECR_201701_00002.PDF"}) {
        QFile f(e.pastaCarga() + QString::fromLatin1(pdf));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString erro =
        semEntradas(e, {{QStringLiteral("ORGAO.XML"), ORGAO},
                        {QStringLiteral("ORGAO_TIPO.XML"), ORGAO_TIPO},
                        {QStringLiteral("UNIDADE_ORCAMENTARIA.XML"), UNIDADE_ORCAMENTARIA},
                        {QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL},
                        {QStringLiteral("CADASTRO_GERAL_SOCIO.XML"), CADASTRO_GERAL_SOCIO},
                        {QStringLiteral("LOA.XML"), LOA},
                        {QStringLiteral("DOTACAO.XML"), DOTACAO},
                        {QStringLiteral("ALTERACAO_LOA.XML"), ALTERACAO_LOA},
                        {QStringLiteral("DECRETO.XML"), DECRETO},
                        {QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO.XML"), AUTORIZACAO_ABERTURA_CREDITO},
                        {QStringLiteral("LRF_CRONOGRAMA_DESEMBOLSO.XML"), LRF_CRONOGRAMA_DESEMBOLSO}});
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // A demonstração não tem entidade dos tipos 7 e 9: UG_DESPESA.XML fica vazio, sem entradas no log.
    const ResultadoGerador ug = e.rodar(QStringLiteral("UG_DESPESA.XML"), UG_DESPESA);
    QVERIFY(ug.registros.vazia());
    QVERIFY(ug.log.isEmpty());
}

void TstCargaDemo::planejamentoDaPrefeitura()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(politica(semTela));
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    e.contexto().TipoPasta = textoTipoCarga(PecasPlanejamento);
    e.contexto().Mes = dadosTipoCarga(PecasPlanejamento).mes;
    // A preparação da carga da tela lê o código da entidade; sem tela, o gerador o lê.
    e.contexto().Codtce = semTela ? QString() : QStringLiteral("1111111");

    const QString erro = semEntradas(
        e, {{QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO.XML"), AUTORIZACAO_ABERTURA_CREDITO_PLANEJ},
            {QStringLiteral("DOTACAO.XML"), DOTACAO},
            {QStringLiteral("LOA.XML"), LOA},
            {QStringLiteral("LOA_UG_DETALHE.XML"), LOA_UG_DETALHE},
            {QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST.XML"), TRANSFERENCIA_FINANCEIRA_PRVST}});
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

QTEST_GUILESS_MAIN(TstCargaDemo)
#include "tst_cargademo.moc"
