// Os itens de pessoal, folha e obras: os geradores que só nomeiam o arquivo (sem arquivo, sem linha na lista,
// sem log), PESSOAL_CONTRATO_EFETIVADO.XML (o layout sem registros, só com "Gerar Arquivos sem Registros") e a
// correção dos arquivos da folha achados na pasta da carga no exercício de 2016.
#include "ExecutorGerador.h"
#include "PacoteDados.h"
#include "PatrimonioPrevidenciaControle.h"
#include "Pessoal.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QFile>
#include <QTest>

namespace
{

// Both suffixes open with a space because they are appended straight to the method name to form
// the item text, so "OBRA" + VETADO gives "OBRA (Vetado)". Without that space neither the expected
// item text nor the item being marked would match the list.
const QString FOLHA = QStringLiteral(" (Folha Pagto.)");
const QString VETADO = QStringLiteral(" (Vetado)");

// Um arquivo da folha com o campo dado e um registro por valor (nulo: campo vazio).
QByteArray arquivoFolha(const QString &campo, const QStringList &valores)
{
    // Column 0 receives a running number from 1, which lets a test point at a record after the
    // file is read back; column 1 is the field under test.
    TabelaMemoria t({DefCampo::texto(QStringLiteral("CONTP_Numero"), 16), DefCampo::texto(campo, 30)});
    for (int i = 0; i < valores.size(); ++i) {
        const int r = t.acrescentar();
        t.definir(r, 0, QString::number(i + 1));
        // An empty string leaves the column undefined instead of storing empty text. That is how
        // the second contract of trocaData_data comes back as "2|<nulo>".
        if (!valores[i].isEmpty())
            t.definir(r, 1, valores[i]);
    }
    t.mesclarAlteracoes();
    return gerarPacote(t, FormaPacote::XmlUtf8);
}

// The tests fall into three groups: generators that leave nothing behind, the one that writes an
// empty layout, and those that correct a file already in the folder. Each test builds its own
// registry, so no state passes from one to the next.
class TstPessoal : public QObject
{
    Q_OBJECT

  private slots:
    void vazios_data();
    void vazios();
    void ordemEnvioImediato();
    void contratoEfetivado_data();
    void contratoEfetivado();
    void trocaData_data();
    void trocaData();
    void layout();
};

void TstPessoal::vazios_data()
{
    // The order inside this list matters: vazios() runs the generator in the first load, so the
    // rows with two loads run as CargaMensal and CargaInicial. The other load is checked through
    // the registry alone.
    QTest::addColumn<QList<int>>("cargas");
    QTest::addColumn<QString>("observacao");
    QTest::addColumn<QStringList>("metodos");
    // clang-format off
    QTest::newRow("envio imediato, folha") << QList<int>{CargaEnvioImediato} << FOLHA << QStringList{"PESSOAL", "PESSOAL_APROVADO_CONCURSO", "PESSOAL_CONTRATO_PTEMPORARIO", "PESSOAL_DEPENDENTE", "PESSOAL_DESCONTO_FOLHA_PAGTO", "PESSOAL_DOCUMENTO", "PESSOAL_EM_DISPOSICAO", "PESSOAL_FOLHA_PAGAMENTO", "PESSOAL_PREVIDENCIA", "APROVADO_CONCURSO", "APROVADO_CONCURSO_SEM_POSSE", "COMISSAO_CONCURSO", "CONCURSO_ABERTURA_RETIFIC", "CONCURSO_ABERTURA_RETIFIC_FASE", "CONCURSO_DOCUMENTO", "CONCURSO_SITUACAO", "CONCURSO_VAGA", "CARGO_FUNCAO_PESSOAL_UG_PERFIL", "PROC_BENEFICIO_CERTIDAO", "PROC_BENEFICIO_PESSOA", "PROC_BENEFICIO_PREVIDENCIARIO", "PROC_BENEF_DESCONTO_TEMPO", "PROC_BENEF_MEDIA_CONTRIBUTIVA", "PROC_BENEF_PERIODO", "PROC_BENEF_PESSOA_REPRESENTADO", "PROC_BENEF_PREVID_DOCUMENTO", "PROC_BENEF_REMUNERAC_PROVENTO", "PROC_BENEF_VIDA_FUNCIONAL"};
    // The names are used as registry key, item text and file name at once, so the accented
    // spelling of UG_REMUNERAÇÃO has to be kept exactly. The six rows hold 28 + 6 + 13 + 11 + 4 +
    // 1 = 63 distinct methods, the total that layout() expects from geradoresPessoalVazios(). A
    // new empty generator needs a name here and a new total there.
    QTest::newRow("mensal e envio imediato, folha") << QList<int>{CargaMensal, CargaEnvioImediato} << FOLHA << QStringList{"CONCURSO", "CARGO_FUNCAO_PESSOAL_DIARIA", "CARGO_FUNCAO_PESSOAL_UG", "CARGO_FUNC_PESSOAL_VAGA", "CARGO_FUNC_PESS_UG_REMUNERAÇÃO", "CARGO_FUNC_PESS_UG_TABELA"};
    QTest::newRow("mensal, folha") << QList<int>{CargaMensal} << FOLHA << QStringList{"ALTERACAO_CARGO_FUNCAO_PESSOAL", "ATO_PESSOAL", "BENEF_ASSISTENCIA_SOCIAL", "BENEF_ASSISTENCIA_SOCIAL_EMP", "CADASTRO_GERAL_SAD", "CARGA_HORARIA_FUNCAO_PESSOAL", "CONTRATO_PESSOAL_TEMPORARIO", "FOLHA_PAGAMENTO_INSS", "PUBLICACAO_ATO_PESSOAL", "PUBLICACAO_CONTRATO_PESSOAL", "RECIBO_PAGTO", "RETORNO_PESSOAL_CEDIDO", "RETORNO_PESSOAL_RECEBIDO"};
    QTest::newRow("mensal, vetados") << QList<int>{CargaMensal} << VETADO << QStringList{"ENGENHEIRO", "OBRA", "OBRA_ENGENHEIRO_INICIO", "OBRA_ENGENHEIRO_FIM", "OBRA_HISTORICO", "OBRA_ITEM", "OBRA_MEDICAO", "OBRA_MEDICAO_ITEM", "OBRA_MEDICAO_LIQUIDACAO", "OBRA_PLANILHA", "OBRA_PLANILHA_ITEM"};
    QTest::newRow("mensal, sem observação") << QList<int>{CargaMensal} << QString() << QStringList{"PREVIDENCIA_SEGURADO_CONTRIB", "RESCISAO_CONTRATO_PTEMPORARIO", "TOMADA_CONTAS_ESPECIAL_FIM", "TOMADA_CONTAS_ESPECIAL_INICIO"};
    QTest::newRow("inicial e mensal, sem observação") << QList<int>{CargaInicial, CargaMensal} << QString() << QStringList{"LEI_ALTERACAO_PCCS"};
    // clang-format on
}

// Cada um é chamado pelas cargas dadas, com o item e a observação dados, e marcado não faz arquivo, linha
// na lista nem entrada no log.
void TstPessoal::vazios()
{
    QFETCH(QList<int>, cargas);
    QFETCH(QString, observacao);
    QFETCH(QStringList, metodos);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    // This is the option that makes PESSOAL_CONTRATO_EFETIVADO write a file with no records. With
    // it on, a missing file shows that the generator writes nothing, not merely that it had no
    // records.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = true; });
    for (const QString &metodo : metodos) {
        QVERIFY2(geradoresPessoalVazios().contains(metodo), qPrintable(metodo));
        const GeradorRegistrado *g = registro.porMetodo(metodo);
        // g is tested first, so an unknown method fails here with its name instead of being
        // dereferenced. The check that the method is bound also comes before the run below, which
        // dereferences the pointer from registro.funcao().
        QVERIFY2(g && g->semEscrita && registro.vinculado(metodo), qPrintable(metodo));
        // Every load type is visited, not just the expected ones, so a method called in one load
        // too many fails as well as one that is missing.
        for (int tipo = 0; tipo < QTD_TIPOS_CARGA; ++tipo) {
            QCOMPARE(g->chamadoEm(tipo), cargas.contains(tipo));
            if (cargas.contains(tipo))
                QCOMPARE(g->textoItem(tipo), metodo + observacao);
        }
        definirCarga(e.contexto(), {.tipo = cargas.first(), .dataEnvio = QDate(2017, 1, 31)});
        // The item has to be marked, otherwise the absence of a file could come from an unselected
        // item rather than from the generator itself.
        e.marcar(metodo + observacao);
        const ResultadoGerador r = e.rodar(metodo + QStringLiteral(".XML"), *registro.funcao(metodo));
        QVERIFY2(!r.gravado && !r.linha && r.log.isEmpty(), qPrintable(metodo));
        // The one trace left by the run is the engine's current file name, which must have changed
        // to this method's even though nothing was written.
        QCOMPARE(e.motor().arquivoAtual().ArqXML, metodo + QStringLiteral(".XML"));
    }
}

// No envio imediato os 34 da folha vão juntos, depois das licitações e antes de DOCUMENTO_DIVERSO.
void TstPessoal::ordemEnvioImediato()
{
    // No generator is registered here: the call order is already available from a newly built
    // registry.
    RegistroGeradores registro;
    QStringList ordem;
    for (const GeradorRegistrado *g : registro.ordemChamada(CargaEnvioImediato))
        ordem << g->metodo;
    // The sequence is part of the expectation and is not alphabetical: COMISSAO_CONCURSO comes
    // before PESSOAL, and CONCURSO after the CARGO_FUNC group. These are the 28 + 6 methods that
    // vazios_data() gives to the immediate load.
    const QStringList folha{"COMISSAO_CONCURSO", "PESSOAL", "PESSOAL_APROVADO_CONCURSO",
                            "PESSOAL_CONTRATO_PTEMPORARIO", "PESSOAL_DEPENDENTE", "PESSOAL_DESCONTO_FOLHA_PAGTO",
                            "PESSOAL_DOCUMENTO", "PESSOAL_EM_DISPOSICAO", "PESSOAL_FOLHA_PAGAMENTO",
                            "PESSOAL_PREVIDENCIA", "APROVADO_CONCURSO", "APROVADO_CONCURSO_SEM_POSSE",
                            "CARGO_FUNC_PESS_UG_REMUNERAÇÃO", "CARGO_FUNC_PESS_UG_TABELA", "CARGO_FUNC_PESSOAL_VAGA",
                            "CARGO_FUNCAO_PESSOAL_DIARIA", "CARGO_FUNCAO_PESSOAL_UG", "CARGO_FUNCAO_PESSOAL_UG_PERFIL",
                            "CONCURSO", "CONCURSO_ABERTURA_RETIFIC", "CONCURSO_ABERTURA_RETIFIC_FASE",
                            "CONCURSO_DOCUMENTO", "CONCURSO_SITUACAO", "CONCURSO_VAGA", "PROC_BENEF_DESCONTO_TEMPO",
                            "PROC_BENEF_MEDIA_CONTRIBUTIVA", "PROC_BENEF_PERIODO", "PROC_BENEF_PESSOA_REPRESENTADO",
                            "PROC_BENEF_PREVID_DOCUMENTO", "PROC_BENEF_REMUNERAC_PROVENTO", "PROC_BENEF_VIDA_FUNCIONAL",
                            "PROC_BENEFICIO_CERTIDAO", "PROC_BENEFICIO_PESSOA", "PROC_BENEFICIO_PREVIDENCIARIO"};
    // indexOf gives -1 when the first name is absent and 0 when nothing precedes it; both fail the
    // next check, so mid() below starts from a real position.
    const qsizetype inicio = ordem.indexOf(folha.first());
    QVERIFY(inicio > 0);
    // Comparing one slice of 34 names proves that the block is contiguous as well as ordered; a
    // foreign method in the middle would shift the rest and fail.
    QCOMPARE(ordem.mid(inicio, folha.size()), folha);
    QCOMPARE(ordem.at(inicio + folha.size()), QStringLiteral("DOCUMENTO_DIVERSO"));
    QCOMPARE(ordem.last(), QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"));
}

void TstPessoal::contratoEfetivado_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("semRegistros"); // "Gerar Arquivos sem Registros"
    QTest::addColumn<bool>("semTela");
    // clang-format off
    QTest::newRow("inicial, marcado: o layout sem registros") << int(CargaInicial) << true << false;
    QTest::newRow("inicial, desmarcado: só a linha da lista") << int(CargaInicial) << false << false;
    QTest::newRow("mensal, marcado") << int(CargaMensal) << true << false;
    // Same load and same option as the row above; only the policy differs, which shows that
    // running without a screen overrides the marked option.
    QTest::newRow("sem tela: nunca") << int(CargaMensal) << true << true;
    // clang-format on
}

void TstPessoal::contratoEfetivado()
{
    QFETCH(int, tipo);
    QFETCH(bool, semRegistros);
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    definirCarga(e.contexto(), {.tipo = tipo});
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = semRegistros; });
    const ResultadoGerador r =
        e.rodar(QStringLiteral("PESSOAL_CONTRATO_EFETIVADO.XML"), PESSOAL_CONTRATO_EFETIVADO);
    // Both conditions are needed. Option on with the form policy gives true, in the initial and in
    // the monthly load; option off, or no screen, gives false.
    const bool gravado = semRegistros && !semTela;
    QCOMPARE(r.gravado, gravado);
    // The list line does not depend on the file: with the option off under the form policy the
    // line is still there although nothing is written. Without a screen there is no line at all.
    QCOMPARE(bool(r.linha), !semTela);
    QVERIFY(r.log.isEmpty());
    if (gravado) {
        // The file carries structure only: zero records, but the seven fields that layout() lists
        // one by one.
        QCOMPARE(r.gravados.quantidade(), 0);
        QCOMPARE(r.gravados.quantidadeCampos(), 7);
    }
}

void TstPessoal::trocaData_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QByteArray>("conteudo"); // vazio: nenhum arquivo
    // An empty list selects the byte comparison, so it also serves the cases where the file must
    // not be rewritten and the case without a file.
    QTest::addColumn<QStringList>("esperados"); // os nomes depois; vazio: o arquivo fica byte a byte
    QTest::addColumn<QStringList>("log");

    const QString contp = QStringLiteral("CONTP_NomeArqPDF");
    const QString cfpessd = QStringLiteral("CFPESSD_NomeArqPDF");
    // The same content serves the 2016 and the 2017 rows, so only the year of the load can explain
    // the different results. It mixes a name to correct, an empty field and a name that is already
    // right.
    const QByteArray contratos = arquivoFolha(contp, {"CONTP_2015_2015.pdf", "", "CONTP_2016_00001.pdf"});
    // %1 takes the reason for the failure through arg(), while %PASTA% stays as text, matching
    // what textoLog() puts in place of the load folder, which differs between runs.
    const QString ilegivel = QStringLiteral("ADVERTENCIA|0|O arquivo da folha de pagamento \"%PASTA%CONTRATO_PESSOAL_TEMPORARIO.XML\" não pôde ser atualizado e ficou como estava: %1|Verifique o arquivo da folha de pagamento na pasta da carga e gere novamente.");
    // clang-format off
    QTest::newRow("2016: 2015 vira 2016, vazio fica") << "2016" << "CONTRATO_PESSOAL_TEMPORARIO" << contp << contratos << QStringList{"1|CONTP_2016_2016.pdf", "2|<nulo>", "3|CONTP_2016_00001.pdf"} << QStringList{};
    // The year is replaced inside a longer run of digits too: 201512 becomes 201612, with the
    // month and the sequence number untouched.
    QTest::newRow("diárias de 2016") << "2016" << "CARGO_FUNCAO_PESSOAL_DIARIA" << cfpessd << arquivoFolha(cfpessd, {"CFPESSD_201512_00001.PDF"}) << QStringList{"1|CFPESSD_201612_00001.PDF"} << QStringList{};
    QTest::newRow("2017: CONTP_2015_2015.pdf fica") << "2017" << "CONTRATO_PESSOAL_TEMPORARIO" << contp << contratos << QStringList{} << QStringList{};
    QTest::newRow("2016 sem nenhum 2015: o arquivo não é reescrito") << "2016" << "CONTRATO_PESSOAL_TEMPORARIO" << contp << arquivoFolha(contp, {"CONTP_2016_00001.pdf"}) << QStringList{} << QStringList{};
    // The XML is cut in the middle of a ROW tag. "ilegível" is not the expected message but a
    // marker that trocaData() recognises, so that only the start of the text is compared.
    QTest::newRow("ilegível: aviso, fica como estava") << "2016" << "CONTRATO_PESSOAL_TEMPORARIO" << contp << QByteArray("<?xml version=\"1.0\"?><DATAPACKET><ROWDATA><ROW") << QStringList{} << QStringList{"ilegível"};
    // The file is readable but was built with the diárias field, so the contract field is not
    // found. Its value contains 2015 and must still survive unchanged.
    QTest::newRow("sem o campo: aviso, fica como estava") << "2016" << "CONTRATO_PESSOAL_TEMPORARIO" << contp << arquivoFolha(cfpessd, {"X_2015.pdf"}) << QStringList{} << QStringList{ilegivel.arg("O arquivo não tem o campo CONTP_NomeArqPDF.")};
    QTest::newRow("sem arquivo: nada") << "2016" << "CONTRATO_PESSOAL_TEMPORARIO" << contp << QByteArray() << QStringList{} << QStringList{};
    // clang-format on
}

void TstPessoal::trocaData()
{
    QFETCH(QString, ano);
    QFETCH(QString, arquivo);
    QFETCH(QString, campo);
    QFETCH(QByteArray, conteudo);
    QFETCH(QStringList, esperados);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    definirCarga(e.contexto(), {.ano = ano.toInt()});
    // A pasta da carga é a que os geradores anteriores da execução prepararam.
    e.rodar(QStringLiteral("PESSOAL_CONTRATO_EFETIVADO.XML"), PESSOAL_CONTRATO_EFETIVADO);
    // This has to come after the run above, because pastaCarga() is read from the engine that the
    // run prepared. The folder is joined to the name with no separator, so it must already end in
    // one.
    const QString caminho =
        SistemaArquivos::caminhoReal(e.motor().pastaCarga() + arquivo + QStringLiteral(".XML"));
    if (!conteudo.isEmpty()) {
        // f closes at the end of this block, which flushes the content to disk before the
        // generator opens the same path.
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size());
    }
    const ResultadoGerador r = e.rodar(arquivo + QStringLiteral(".XML"), *registro.funcao(arquivo));
    QVERIFY(!r.linha);
    // gravado is expected in each case that has a file, even when the file stays byte for byte the
    // same. Here it tells that the file is present after the run, not that it was corrected.
    QCOMPARE(r.gravado, !conteudo.isEmpty());
    if (esperados.isEmpty())
        QCOMPARE(r.bytes, conteudo);
    else
        QCOMPARE(TextosGerador::projetar(lerPacote(caminho), {QStringLiteral("CONTP_Numero"), campo}), esperados);
    QStringList textos = TextosGerador::textoLog(r.log, e.motor().pastaCarga());
    if (log == QStringList{"ilegível"}) {
        // The size is checked first because first() requires a list that is not empty.
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos.first().startsWith(QStringLiteral("ADVERTENCIA|0|O arquivo da folha de pagamento \"%PASTA%CONTRATO_PESSOAL_TEMPORARIO.XML\" não pôde ser atualizado e ficou como estava: ")), qPrintable(textos.first()));
    } else {
        QCOMPARE(textos, log);
    }
}

void TstPessoal::layout()
{
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    const QString arquivo = QStringLiteral("PESSOAL_CONTRATO_EFETIVADO");
    // Each entry reads name, type and size. The order counts as well as the content, since the
    // lists are compared position by position.
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)),
             QStringList({"PESS_Matricula:S:10", "CONTP_Numero:S:16", "CONTP_NumAditivo:S:16", "CONTE_DataEfetivacao:S:10",
                          "CONTE_NumProtocoloTCE:S:16", "CONTE_RegimePrevidencia:I:0", "CONTE_NomeArqPDF:S:22"}));
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList());
    QCOMPARE(geradoresPessoalVazios().size(), 63);
}

} // namespace

// The guiless main runs the tests without a graphical application. The moc include under it is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstPessoal)
#include "tst_pessoal.moc"
