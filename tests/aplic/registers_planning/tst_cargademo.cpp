// A carga mensal de janeiro de 2017 da entidade 1 sobre o banco de demonstração: órgãos, unidades, cadastro
// geral, responsáveis, estimativas de impacto e o diário do Tribunal saem gravados, não vazios, sem nenhuma
// entrada no log (com os PDFs esperados na pasta da carga); e as peças de planejamento da entidade 1 gravam
// os anexos da LDO.
#include "AnexosLDO.h"
#include "CadastroGeral.h"
#include "ContabilReceita.h"
#include "ExecutorGerador.h"
#include "LancamentoContabilDiario.h"
#include "Orgaos.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"
#include "Responsaveis.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

void criarPDFs(ExecutorGerador &e, const QStringList &nomes)
{
    QDir().mkpath(e.pastaCarga());
    for (const QString &nome : nomes) {
        QFile f(e.pastaCarga() + nome);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
}

using Gerador = std::pair<QString, void (*)(ContextoGeracao &)>;

void rodarTodos(ExecutorGerador &e, const QList<Gerador> &geradores)
{
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
}

} // namespace

class TstCargaDemo : public QObject
{
    Q_OBJECT

  private slots:
    void janeiroDaPrefeitura();
    void planejamentoDaPrefeitura();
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

    // Os documentos que o usuário deixa na pasta: a declaração de bens do prefeito e a estimativa de impacto.
    criarPDFs(e, {QStringLiteral("DB_201701_01001.PDF"), QStringLiteral("LRFEI_201701_00001.PDF")});
    e.marcar(QStringLiteral("RESPONSAVEL_DECLARACAO_BEM (Vetado)"));
    e.marcar(QStringLiteral("DECLARACAO_BENS (Vetado)"));

    rodarTodos(e, {
                      {QStringLiteral("ORGAO.XML"), ORGAO},
                      {QStringLiteral("ORGAO_TIPO.XML"), ORGAO_TIPO},
                      {QStringLiteral("UNIDADE_ORCAMENTARIA.XML"), UNIDADE_ORCAMENTARIA},
                      {QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL},
                      {QStringLiteral("CADASTRO_GERAL_SOCIO.XML"), CADASTRO_GERAL_SOCIO},
                      {QStringLiteral("LRF_ESTIMATIVA_IMPACTO.XML"), LRF_ESTIMATIVA_IMPACTO},
                      {QStringLiteral("REMUNERACAO_RESPONSAVEL.XML"), REMUNERACAO_RESPONSAVEL},
                      {QStringLiteral("RESPONSAVEL.XML"), RESPONSAVEL},
                      {QStringLiteral("RESPONSAVEL_DECLARACAO_BEM.XML"), RESPONSAVEL_DECLARACAO_BEM},
                      {QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE.XML"), RESPONSAVEL_PERIODO_ATIVIDADE},
                      {QStringLiteral("RESPONSAVEL_SALDO_DIVIDA.XML"), RESPONSAVEL_SALDO_DIVIDA},
                      {QStringLiteral("DECLARACAO_BENS.XML"), DECLARACAO_BENS},
                      {QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE.XML"), LANCAMENTO_CONTABIL_DIARIO_TCE},
                  });
    QVERIFY(QFile::exists(e.pastaCarga() + QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM.XML")));
}

// Peças de planejamento: os riscos fiscais, a estimativa de 2016 e os três arquivos do anexo de metas, com o
// LDORENUNCIA.XML que o módulo de PPA/LDO deixa na pasta do banco.
void TstCargaDemo::planejamentoDaPrefeitura()
{
    QTemporaryDir dados;
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    e.contexto().TipoPasta = textoTipoCarga(PecasPlanejamento);
    e.contexto().Mes = dadosTipoCarga(PecasPlanejamento).mes;

    QFile ini(SistemaArquivos::pastaPrograma() + QStringLiteral("VORN.INI"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + dados.path().toUtf8() + "/\r\n");
    ini.close();
    QVERIFY(QDir().mkpath(dados.path() + QStringLiteral("/ARQ2017")));
    QVERIFY(QFile::copy(QStringLiteral(APLIC_SOURCE_DIR "/db/dados/LDORENUNCIA.XML"),
                        dados.path() + QStringLiteral("/ARQ2017/LDORENUNCIA.XML")));
    criarPDFs(e, {QStringLiteral("LRFEI_201700_00002.PDF")});

    rodarTodos(e, {
                      {QStringLiteral("LDO_AMF_META_FISCAL.XML"), LDO_AMF_META_FISCAL},
                      {QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES.XML"), LDO_AMF_RENUNCIA_REC_AUMEN_DES},
                      {QStringLiteral("LDO_AMF_COMPENSACAO.XML"), LDO_AMF_COMPENSACAO},
                      {QStringLiteral("LDO_ARF_PASSIVO_RISCOS.XML"), LDO_ARF_PASSIVO_RISCOS},
                      {QStringLiteral("LRF_ESTIMATIVA_IMPACTO.XML"), LRF_ESTIMATIVA_IMPACTO},
                  });
}

QTEST_GUILESS_MAIN(TstCargaDemo)
#include "tst_cargademo.moc"
