// A carga de envio imediato de 31/01/2017 da entidade 1 sobre o banco de demonstração: o cadastro geral, as
// comissões e seus membros, o processo licitatório com dotação, situação, abertura e órgão demandante, os
// documentos (exportados para a pasta da carga), os convidados, os lotes e itens, os participantes, as suas
// certidões, os lances e as subcontratações saem gravados, não vazios, sem nenhuma
// entrada no log (com o PDF do convite que o usuário põe na pasta da carga), pela tela e sem tela
// (remessa-lote); a publicação, vetada, não grava nada.
#include "CadastroGeral.h"
#include "ComissaoLicitacao.h"
#include "DocumentoLicitacao.h"
#include "ExecutorGerador.h"
#include "LimitesSancao.h"
#include "Licitacao.h"
#include "LoteItemLicitacao.h"
#include "ParticipacaoLicitacao.h"
#include "PastasTeste.h"
#include "ProcessoLicitatorio.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

namespace {

class TstCargaDemoLicitacao : public QObject
{
    Q_OBJECT

  private slots:
    void envioDeJaneiro_data();
    void envioDeJaneiro();
    void mensalDeJaneiro_data();
    void mensalDeJaneiro();
};

void TstCargaDemoLicitacao::envioDeJaneiro_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::newRow("formulário") << false;
    QTest::newRow("sem tela") << true;
}

void TstCargaDemoLicitacao::envioDeJaneiro()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    registrarGeradoresLicitacao(e.dados(), registro);
    for (const QFileInfo &i :
         QDir(aplicFonte("/db/referencia")).entryInfoList(QDir::Files))
        QVERIFY(QFile::copy(i.absoluteFilePath(), e.pastaReferencia() + i.fileName()));

    ContextoGeracao &c = e.contexto();
    definirCarga(c,
                 {.tipo = CargaEnvioImediato, .mes = QStringLiteral("01"), .dataEnvio = QDate(2017, 1, 31)});
    // O PDF do convite esperado, que o usuário põe na pasta da carga.
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    QFile convite(e.pastaCarga() + QStringLiteral("CVLIC_201701_00001.PDF"));
    QVERIFY(convite.open(QIODevice::WriteOnly));
    convite.close();

    const QList<std::pair<QString, std::function<void(ContextoGeracao &)>>> geradores{
        {QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL},
        {QStringLiteral("COMISSAO_PROC_LICIT.XML"), COMISSAO_PROC_LICIT},
        {QStringLiteral("PROCESSO_LICITATORIO.XML"), PROCESSO_LICITATORIO},
        {QStringLiteral("PROCESSO_LICITATORIO_DOTACAO.XML"), PROCESSO_LICITATORIO_DOTACAO},
        {QStringLiteral("PROCESSO_LICITATORIO_SITUACAO.XML"), PROCESSO_LICITATORIO_SITUACAO},
        {QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC.XML"), PROC_LICIT_ABERTURA_RETIFIC},
        {QStringLiteral("PROC_LICIT_ORGAO_DEMANDANTE.XML"), PROC_LICIT_ORGAO_DEMANDANTE},
        {QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO.XML"), PROCESSO_LICITATORIO_DOCUMENTO},
        {QStringLiteral("CONVIDADO_PROC_LICIT.XML"), CONVIDADO_PROC_LICIT},
        {QStringLiteral("MEMBRO_COMISSAO_PROC_LICIT.XML"), MEMBRO_COMISSAO_PROC_LICIT},
        {QStringLiteral("PROC_LICIT_LOTE.XML"), PROC_LICIT_LOTE},
        {QStringLiteral("CANCELAMENTO_PROC_LICIT_LOTE.XML"), CANCELAMENTO_PROC_LICIT_LOTE},
        {QStringLiteral("ITEM_PROC_LICIT.XML"), ITEM_PROC_LICIT},
        {QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT.XML"), CANCELAMENTO_ITEM_PROC_LICIT},
        {QStringLiteral("PARTICIPANTE_PROC_LICIT.XML"), PARTICIPANTE_PROC_LICIT},
        {QStringLiteral("PARTICIPANTE_PROC_LICIT_CERTID.XML"), PARTICIPANTE_PROC_LICIT_CERTID},
        {QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM.XML"), PARTICIPACAO_PROC_LICIT_ITEM},
        {QStringLiteral("PARTICIPACAO_PROC_LICIT_LOTE.XML"), PARTICIPACAO_PROC_LICIT_LOTE},
        {QStringLiteral("SUBCONTRATACAO_PROC_LICIT.XML"), SUBCONTRATACAO_PROC_LICIT},
    };
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s | %s", qPrintable(arquivo), qPrintable(l.descricao), qPrintable(l.resolver));
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
    // Os dois documentos publicados foram exportados com os números dados.
    QFile aviso(e.pastaCarga() + QStringLiteral("PLICDOC_201701_00001.PDF"));
    QVERIFY(aviso.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(aviso.readAll()), QStringLiteral("%PDF-1.4 aviso de licitação"));
    QVERIFY(QFile::exists(e.pastaCarga() + QStringLiteral("PLICDOC_201701_00002.PDF")));

    const ResultadoGerador publicacao =
        e.rodar(QStringLiteral("PUBLICACAO_PROC_LICIT.XML"), PUBLICACAO_PROC_LICIT);
    QVERIFY(!publicacao.gravado && publicacao.log.isEmpty());
}

void TstCargaDemoLicitacao::mensalDeJaneiro_data()
{
    envioDeJaneiro_data();
}

// A carga mensal de janeiro de 2017 da entidade 1: a sanção do mês sai gravada e sem ocorrências (com o
// documento da sanção que o usuário põe na pasta da carga); os limites de licitação só saem sem tela, pois
// pela tela vão só a partir de maio.
void TstCargaDemoLicitacao::mensalDeJaneiro()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    registrarGeradoresLicitacao(e.dados(), registro);
    for (const QFileInfo &i :
         QDir(aplicFonte("/db/referencia")).entryInfoList(QDir::Files))
        QVERIFY(QFile::copy(i.absoluteFilePath(), e.pastaReferencia() + i.fileName()));
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    QFile documento(e.pastaCarga() + QStringLiteral("SANC_201701_00012.PDF"));
    QVERIFY(documento.open(QIODevice::WriteOnly));
    documento.close();

    const QList<std::pair<QString, std::function<void(ContextoGeracao &)>>> geradores{
        {QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL},
        {QStringLiteral("FORNECEDOR_SANCAO.XML"), FORNECEDOR_SANCAO},
        {QStringLiteral("PROCESSO_LICITATORIO_LIMITES.XML"), PROCESSO_LICITATORIO_LIMITES},
    };
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s | %s", qPrintable(arquivo), qPrintable(l.descricao), qPrintable(l.resolver));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
        const bool esperado = semTela || arquivo != QLatin1String("PROCESSO_LICITATORIO_LIMITES.XML");
        QCOMPARE(r.gravado, esperado);
        QCOMPARE(r.gravados.quantidade() > 0, esperado);
    }
}

} // namespace

QTEST_GUILESS_MAIN(TstCargaDemoLicitacao)
#include "tst_cargademolicitacao.moc"
