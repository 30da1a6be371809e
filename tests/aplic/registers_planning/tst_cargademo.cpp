// A carga mensal de janeiro de 2017 da entidade 1 sobre o banco de demonstração: órgãos, unidades, cadastro
// geral, responsáveis, estimativas de impacto, PPA, LDO, alterações do PPA e da LDO, plano estratégico, o
// diário do Tribunal, o movimento das contas, o ressarcimento e as consignações saem gravados, não vazios,
// sem nenhuma entrada no log (com os PDFs esperados na pasta da carga); e as peças de planejamento da
// entidade 1 gravam os anexos da LDO, o movimento das contas e os arquivos do PPA, da LDO e do plano
// estratégico. O orçamento, suas alterações, os decretos e o cronograma também, pela tela e sem tela
// (remessa-lote).
#include "AlteracoesOrcamento.h"
#include "AnexosLDO.h"
#include "AnulacaoReceitaArrecadada.h"
#include "CadastroGeral.h"
#include "Consignacao.h"
#include "ContabilReceita.h"
#include "Decretos.h"
#include "DiretrizesOrcamentarias.h"
#include "ExecucaoOrcamentaria.h"
#include "ExecutorGerador.h"
#include "LancamentoContabilDiario.h"
#include "MetaArrecadacao.h"
#include "MovimentoContaContabil.h"
#include "Orcamento.h"
#include "Orgaos.h"
#include "PastasTeste.h"
#include "PlanoEstrategico.h"
#include "PlanoPlurianual.h"
#include "PrevisaoReceita.h"
#include "ReceitaArrecadada.h"
#include "ReceitaRessarcimento.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"
#include "Responsaveis.h"
#include "SistemaArquivos.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace
{

// Creates each named file as zero bytes in the load folder, so only names count, never content.
// Names are appended straight to pastaCarga(), which therefore has to end in a separator. A file
// that can't be opened is skipped without failing the test here.
void criarPDFs(ExecutorGerador &e, const QStringList &nomes)
{
    // QFile creates the file but not its parent folders, so the folder must exist before the loop;
    // mkpath also succeeds when it is already there.
    QDir().mkpath(e.pastaCarga());
    for (const QString &nome : nomes) {
        QFile f(e.pastaCarga() + nome);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
}

using Gerador = std::function<void(ContextoGeracao &)>;

// Adapts geradorPlanoEstrategico, which needs a method name besides the context, to the
// one-argument Gerador signature. The lambda keeps only the pointer, not a copy of the text, so
// callers must pass strings that outlive it, as the literals used below do.
Gerador estrategico(const char *metodo)
{
    return [metodo](ContextoGeracao &c) { geradorPlanoEstrategico(c, QLatin1String(metodo)); };
}

// Runs each generator and checks that its file is written, not empty, with no log entry.
void rodarTodos(ExecutorGerador &e, const QList<std::pair<QString, Gerador>> &geradores)
{
    // The generators run in list order on the same executor, so they share its context and
    // folders. QVERIFY2 returns only from this helper: the first failure ends the loop and marks
    // the test as failed, but the calling slot goes on with its next statement.
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        // Every log description is printed before the emptiness check, because that check stops at
        // once and would report just the file name.
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
}

// Each slot builds its own ExecutorGerador, registers the generators, prepares the files and
// context they need and then calls rodarTodos, so no state passes from one slot to another. The
// slots split by load: the January ones keep the executor's initial load, and the planning ones
// switch to PecasPlanejamento through definirCarga before generating.
class TstCargaDemo : public QObject
{
    Q_OBJECT

  private slots:
    void janeiroDaPrefeitura();
    void planejamentoDaPrefeitura();
    void planoPlurianualEmJaneiro();
    void planoPlurianualNoPlanejamento();
    void orcamentoEmJaneiro_data();
    void orcamentoEmJaneiro();
    // Qt Test finds the rows of a test by its name plus "_data", so this forwarder is what gives
    // the planning test the same two rows as the January one.
    void orcamentoNoPlanejamento_data() { orcamentoEmJaneiro_data(); }
    void orcamentoNoPlanejamento();
};

// Broadest of the January runs. It needs both registration calls, because the list mixes files of
// the planning and the revenue/accounting groups, and it needs the two reference tables and the
// PDFs in place before rodarTodos, since a single log entry fails it.
void TstCargaDemo::janeiroDaPrefeitura()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    registrarGeradoresContabilReceita(e.dados(), registro);
    // QFile::copy never overwrites: it returns false when the target exists, so this check also
    // demands a reference folder that doesn't yet hold the table.
    QVERIFY(QFile::copy(aplicFonte("/db/referencia/MUNICIPIO.xml"),
                        e.pastaReferencia() + QStringLiteral("MUNICIPIO.xml")));
    QVERIFY(QFile::copy(aplicFonte("/db/referencia/ESPECIFICACAO_RECEITA.xml"),
                        e.pastaReferencia() + QStringLiteral("ESPECIFICACAO_RECEITA.xml")));
    e.contexto().TIpoENT = QStringLiteral("1");

    // Os documentos que o usuário deixa na pasta: a declaração de bens do prefeito e a estimativa de impacto.
    criarPDFs(e, {QStringLiteral("DB_201701_01001.PDF"), QStringLiteral("LRFEI_201701_00001.PDF"),
                  QStringLiteral("RR_201701_00000.PDF")});
    // The " (Vetado)" suffix belongs to the string that is marked, although the files generated
    // below are listed without it. Both marks are set before rodarTodos runs the matching
    // generators.
    e.marcar(QStringLiteral("RESPONSAVEL_DECLARACAO_BEM (Vetado)"));
    e.marcar(QStringLiteral("DECLARACAO_BENS (Vetado)"));

    // File name and function are paired by hand and don't always match: PREVISAO_RECEITA.XML, for
    // example, is produced by PREVISAO_RECEITA_NOVO, and LANCAMENTO_CONTABIL_DIARIO_TCE.XML by the
    // function of the same name.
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
                      {QStringLiteral("PREVISAO_RECEITA.XML"), PREVISAO_RECEITA_NOVO},
                      {QStringLiteral("RECEITA_ARRECADADA_BCO.XML"), RECEITA_ARRECADADA_BCO},
                      {QStringLiteral("RECEITA_ARRECADADA_OUTROS.XML"), RECEITA_ARRECADADA_OUTROS},
                      {QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_BCO.XML"), ANULACAO_ESTORNO_REC_ARREC_BCO},
                      {QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR.XML"), ANULACAO_ESTORNO_REC_ARREC_OTR},
                      {QStringLiteral("LRF_META_ARRECADACAO.XML"), LRF_META_ARRECADACAO},
                      {"MOVIMENTO_CONTA_CONTABIL_TCEMT.XML", MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO},
                      {QStringLiteral("RECEITA_RESSARCIMENTO.XML"), RECEITA_RESSARCIMENTO},
                      {QStringLiteral("CONSIGNACAO.XML"), CONSIGNACAO},
                  });
    // No entry of the list names this file, so it has to appear on disk as a side product of the
    // run. Only its presence is checked, not its records.
    QVERIFY(QFile::exists(e.pastaCarga() + QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM.XML")));
}

// Peças de planejamento: os riscos fiscais, a estimativa de 2016 e os três arquivos do anexo de metas, com o
// LDORENUNCIA.XML que o módulo de PPA/LDO deixa na pasta do banco.
void TstCargaDemo::planejamentoDaPrefeitura()
{
    // Declared before the executor so that it is destroyed after it: the folder that VORN.INI
    // points to stays on disk for the executor's whole life.
    QTemporaryDir dados;
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    registrarGeradoresContabilReceita(e.dados(), registro);
    QVERIFY(QFile::copy(aplicFonte("/db/referencia/ESPECIFICACAO_RECEITA.xml"),
                        e.pastaReferencia() + QStringLiteral("ESPECIFICACAO_RECEITA.xml")));
    // The load type has to be set before the generators run, as they read it from the context. The
    // expected PDF name changes with it: the impact estimate is 201701 in the January test and
    // 201700 here.
    definirCarga(e.contexto(), {.tipo = PecasPlanejamento});

    // The INI leads to the LDORENUNCIA.XML copied below. Its base path ends in a slash and its
    // year is 2017, which must agree with the ARQ2017 folder created under the same temporary
    // directory; changing the year in one place means changing it in the other.
    QFile ini(SistemaArquivos::pastaPrograma() + QStringLiteral("VORN.INI"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + dados.path().toUtf8() + "/\r\n");
    // Closing flushes the buffered text, so whoever opens the INI during the generation finds it
    // complete.
    ini.close();
    // The copy that follows doesn't create folders, so ARQ2017 has to exist first.
    QVERIFY(QDir().mkpath(dados.path() + QStringLiteral("/ARQ2017")));
    QVERIFY(QFile::copy(aplicFonte("/db/dados/LDORENUNCIA.XML"),
                        dados.path() + QStringLiteral("/ARQ2017/LDORENUNCIA.XML")));
    criarPDFs(e, {QStringLiteral("LRFEI_201700_00002.PDF")});

    // The last three entries pass the same functions as the January test. What they write
    // differently here comes from the executor's context and files, not from another generator.
    rodarTodos(e, {
                      {QStringLiteral("LDO_AMF_META_FISCAL.XML"), LDO_AMF_META_FISCAL},
                      {QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES.XML"), LDO_AMF_RENUNCIA_REC_AUMEN_DES},
                      {QStringLiteral("LDO_AMF_COMPENSACAO.XML"), LDO_AMF_COMPENSACAO},
                      {QStringLiteral("LDO_ARF_PASSIVO_RISCOS.XML"), LDO_ARF_PASSIVO_RISCOS},
                      {QStringLiteral("LRF_ESTIMATIVA_IMPACTO.XML"), LRF_ESTIMATIVA_IMPACTO},
                      {QStringLiteral("PREVISAO_RECEITA.XML"), PREVISAO_RECEITA_NOVO},
                      {"MOVIMENTO_CONTA_CONTABIL_TCEMT.XML", MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO},
                  });
}

// Needs neither PDFs nor reference tables: the files below must come out with an empty log from
// the demonstration database alone.
void TstCargaDemo::planoPlurianualEmJaneiro()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    // Each strategic plan entry carries its name twice, with .XML for the output and without it
    // for the method, as in PLANO_ESTRAT_INDIC_INIC. Nothing here compares the two, so a new entry
    // must keep them in step.
    rodarTodos(e, {{"PPA.XML", PPA},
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
    definirCarga(e.contexto(), {.tipo = PecasPlanejamento});
    // The list isn't the January one under another load: the two ALTERACAO files are absent, and
    // PLANO_ESTRATEGICO_PPA.XML is generated only here.
    rodarTodos(e, {{"LDO.XML", LDO},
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

void TstCargaDemo::orcamentoEmJaneiro_data()
{
    // The column name is the key that QFETCH uses in both budget tests, so it must stay equal to
    // the variable name there.
    QTest::addColumn<bool>("semTela");
    QTest::newRow("formulário") << false;
    QTest::newRow("sem tela") << true;
}

void TstCargaDemo::orcamentoEmJaneiro()
{
    QFETCH(bool, semTela);
    // The policy is a constructor argument, so each row needs a fresh executor; it can't be
    // switched on one already built.
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    // Os PDFs dos dois decretos de janeiro já na pasta da carga.
    criarPDFs(e, {QStringLiteral("DECR_201701_00001.PDF"), QStringLiteral("DECR_201701_00002.PDF")});
    rodarTodos(e, {{"LOA.XML", LOA},
                   {"DOTACAO.XML", DOTACAO},
                   {"ALTERACAO_LOA.XML", ALTERACAO_LOA},
                   {"DECRETO.XML", DECRETO},
                   {"AUTORIZACAO_ABERTURA_CREDITO.XML", AUTORIZACAO_ABERTURA_CREDITO},
                   {"LRF_CRONOGRAMA_DESEMBOLSO.XML", LRF_CRONOGRAMA_DESEMBOLSO}});
    // The demo's managing unit (entity 6, type 9): its January liquidation, without log entries.
    const ResultadoGerador ug = e.rodar(QStringLiteral("UG_DESPESA.XML"), UG_DESPESA);
    // Compared field by field, unlike the files above, which only have to be non-empty. The last
    // field joins the first seven with dots: 6666666, 08, 244, 3, 3, 90 and 30 give
    // 6666666.08.244.3.3.90.30.
    QCOMPARE(TextosGerador::linhas(ug.registros),
             QStringList{QStringLiteral("6666666|08|244|3|3|90|30|1|640.00|6666666.08.244.3.3.90.30")});
    QVERIFY(ug.log.isEmpty());
}

// Runs once per policy with the rows of orcamentoEmJaneiro_data, and every file must come out
// without log entries in both cases.
void TstCargaDemo::orcamentoNoPlanejamento()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    definirCarga(e.contexto(), {.tipo = PecasPlanejamento});
    // A preparação da carga da tela lê o código da entidade; sem tela, o gerador o lê.
    e.contexto().Codtce = semTela ? QString() : QStringLiteral("1111111");
    // The same AUTORIZACAO_ABERTURA_CREDITO.XML has one function per load: the _PLANEJ one here
    // and the plain one in January. LOA_UG_DETALHE.XML and TRANSFERENCIA_FINANCEIRA_PRVST.XML are
    // generated only in this test.
    rodarTodos(e, {{"AUTORIZACAO_ABERTURA_CREDITO.XML", AUTORIZACAO_ABERTURA_CREDITO_PLANEJ},
                   {"DOTACAO.XML", DOTACAO},
                   {"LOA.XML", LOA},
                   {"LOA_UG_DETALHE.XML", LOA_UG_DETALHE},
                   {"TRANSFERENCIA_FINANCEIRA_PRVST.XML", TRANSFERENCIA_FINANCEIRA_PRVST}});
}

} // namespace

// Builds a main() around QCoreApplication, so even the "formulário" rows run without a display.
// The .moc include after it is required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstCargaDemo)
#include "tst_cargademo.moc"
