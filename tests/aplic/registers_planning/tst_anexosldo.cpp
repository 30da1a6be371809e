// Anexos da LDO e estimativas de impacto: LDO_ARF_PASSIVO_RISCOS.XML, LRF_ESTIMATIVA_IMPACTO.XML,
// LDO_AMF_META_FISCAL.XML, LDO_AMF_RENUNCIA_REC_AUMEN_DES.XML e LDO_AMF_COMPENSACAO.XML: a lei da LDO nas
// suas duas formas, os tipos de risco exigidos, as estimativas por tipo de carga, as metas sem linha e com
// linha, as renúncias do LDORENUNCIA.XML da pasta do banco e a compensação conferida com o arquivo pai.
#include "AnexosLDO.h"
#include "ExecutorGerador.h"
#include "PacoteDados.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using namespace TextosGerador;

// As linhas dos casos são inicializadas por designadores, deixando os demais campos no seu padrão; o GCC 12
// avisa de cada campo omitido mesmo com padrão declarado.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

const QString RESOLVER_RISCOS =
    QStringLiteral("Menu Configurações > Lançto. Manual > 13.00 LDO - Passivo/Riscos");

// Um risco da TCEMT_LDORISCO: tipo (nulo quando vazio), passivo, valor, providência.
struct Risco {
    // A default QVariant is null and is bound as SQL NULL, which is how a case leaves the type
    // empty. An int could not tell that from type 0.
    QVariant tipo;
    QString passivo = QStringLiteral("PASSIVO");
    // Given with one decimal on purpose: the records show 10.50. A null value comes out as 0.00.
    QVariant valor = QStringLiteral("10.5");
    QString providencia = QStringLiteral("PROVIDÊNCIA");
};
using Riscos = QList<Risco>;

// Uma renúncia do LDORENUNCIA.XML.
struct Renuncia {
    QString tributo;
    double vano1 = 0;
    // Free text as typed by the user; the amount of the compensation is parsed out of it.
    QString compe;
};
using Renuncias = QList<Renuncia>;

// Keeps the registry alive for as long as the test runs. Declare it after the executor, so that it
// is destroyed before the data it was registered with.
class RegistroAnexosLDO
{
  public:
    explicit RegistroAnexosLDO(ExecutorGerador &e) { registrarGeradoresAnexosLDO(e.dados(), m_registro); }

  private:
    RegistroGeradores m_registro;
};

// A lei da LDO no cadastro do PPA/LDO (nenhuma quando lei é nulo), ao lado de uma lei do PPA.
bool leiLDO(ExecutorGerador &e, const QVariant &lei, const QDate &data = QDate(2016, 7, 15))
{
    // The PPA law 55 is a decoy. The expected records carry 123 or an empty law, so a generator
    // that took the first law of the table without looking at the module would fail.
    if (!e.executar(QStringLiteral("DELETE FROM PPA_CADASTRO")) ||
        !e.executar(QStringLiteral(
            "INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, MODULO, TIPO_LANC) VALUES (1, '55', "
            "'2013-06-01', 'PPA', 'NV')")))
        return false;
    if (lei.isNull())
        return true;
    // The year of this date is the one that ends up after the slash, as in 00123/2016, and not the
    // year of the load, which is 2017.
    return e.executar(
        QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, MODULO, TIPO_LANC) VALUES (2, ?, ?, "
                       "'LDO', 'NV')"),
        {lei, data});
}

void planejamento(ExecutorGerador &e)
{
    // Switches the executor's context to the planning load, so it must run before rodar.
    definirCarga(e.contexto(), {.tipo = PecasPlanejamento});
}

// A pasta do banco do exercício (CaminhoDB "D") aponta para `dados` pelo VORN.INI da pasta do programa.
bool pastaBanco(const QString &dados)
{
    QFile ini(SistemaArquivos::pastaPrograma() + QStringLiteral("VORN.INI"));
    // WriteOnly truncates the file, so the path left by a previous test is replaced and not added
    // to.
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + dados.toUtf8() + "/\r\n");
    ini.close();
    // Creates the year folder under the data path. It must exist before gravarRenuncias is called
    // with it.
    return QDir().mkpath(dados + QStringLiteral("/ARQ2017"));
}

// O LDORENUNCIA.XML que o módulo de PPA/LDO grava, na pasta dada.
void gravarRenuncias(const QString &pasta, const Renuncias &renuncias)
{
    // TRIBUTO is wider than the 255 characters of the output field, so a text of 300 reaches the
    // generator whole and the cut is made there.
    TabelaMemoria t({DefCampo::texto(QStringLiteral("TRIBUTO"), 400), DefCampo::real(QStringLiteral("vano1")),
                     DefCampo::texto(QStringLiteral("COMPE"), 60)});
    for (const Renuncia &r : renuncias)
        t.acrescentar({r.tributo, r.vano1, r.compe});
    t.mesclarAlteracoes();
    // The name is appended directly to pasta, so the folder passed in has to end with a slash.
    salvarPacote(t, pasta + QStringLiteral("LDORENUNCIA.XML"), FormaPacote::Binario);
}

} // namespace
// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace is closed here and opened again below. Without it the two list types could not be test
// data columns.
Q_DECLARE_METATYPE(Riscos)
Q_DECLARE_METATYPE(Renuncias)
namespace {

// The class holds no state. Each test that needs a database builds its own executor, so the order
// of the slots does not matter.
class TstAnexosLDO : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void textoLei_data();
    void textoLei();
    void compensacaoValor_data();
    void compensacaoValor();
    void riscos_data();
    void riscos();
    void amostraTemOsTiposExigidos();
    void estimativa_data();
    void estimativa();
    void metaFiscal_data();
    void metaFiscal();
    void renunciaECompensacao_data();
    void renunciaECompensacao();
    void compensacaoSemArquivoPai();
    void semTelaLeRenunciaDaPastaDeSaida();
};

// Checks two things: that each of the five generators is bound, and that each layout has the
// expected fields. A field is described as name, type letter and size, with size 0 for integers.
// The order counts too, because the record texts compared in the other tests follow it.
void TstAnexosLDO::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresAnexosLDO(e.dados(), registro);
    for (const char *m : {"LDO_ARF_PASSIVO_RISCOS", "LRF_ESTIMATIVA_IMPACTO", "LDO_AMF_META_FISCAL",
                          "LDO_AMF_RENUNCIA_REC_AUMEN_DES", "LDO_AMF_COMPENSACAO"})
        QVERIFY2(registro.vinculado(QString::fromLatin1(m)), m);
    // clang-format off
    const QList<std::pair<QString, QStringList>> esperados{
        {"LDO_ARF_PASSIVO_RISCOS.XML", {"LEI_Numero:S:10", "TPC_Codigo:I:0", "LARFPR_DescricaoPassivo:S:255", "LARFPR_Valor:S:17", "LARFPR_DescricaoProvidencias:S:255"}},
        {"LRF_ESTIMATIVA_IMPACTO.XML", {"LRFEI_NumSequencial:I:0", "LRFEI_Data:S:10", "TIMPLRF_Codigo:I:0", "LRFEI_ExisteDeclaracao:S:1", "LRFEI_NomeArqPDF:S:22", "LRFEI_Ato:S:255"}},
        {"LDO_AMF_META_FISCAL.XML", {"LEI_Numero:S:10", "TMF_Codigo:I:0", "TVMF_Codigo:I:0", "LAMF_Valor:S:17"}},
        {"LDO_AMF_RENUNCIA_REC_AUMEN_DES.XML", {"LEI_Numero:S:10", "LAMFRRAD_Tipo:I:0", "LAMFRRAD_NumSequencial:I:0", "LAMFRRAD_Valor:S:17", "LAMFRRAD_Descricao:S:255"}},
        {"LDO_AMF_COMPENSACAO.XML", {"LEI_Numero:S:10", "LAMFRRAD_Tipo:I:0", "LAMFRRAD_NumSequencial:I:0", "LAMFC_NumSequencial:I:0", "LAMFC_Valor:S:17", "LAMFC_Descricao:S:255"}},
    };
    // clang-format on
    for (const auto &[arquivo, campos] : esperados)
        QCOMPARE(descreverLayout(e.dados().layout(arquivo)), campos);
}

// Pins down the two ways of writing the law. IntZero keeps only the digits, takes the last five
// and pads with zeros; StrZero pads the text as it stands and does not cut it. Both append the
// year, and both give an empty text when nothing is left to write.
void TstAnexosLDO::textoLei_data()
{
    QTest::addColumn<QString>("lei");
    QTest::addColumn<int>("forma");
    QTest::addColumn<QString>("texto");
    // The enum travels as int, which needs no metatype declaration; textoLei converts it back.
    const int I = int(FormaLeiLDO::IntZero);
    const int Z = int(FormaLeiLDO::StrZero);
    // clang-format off
    QTest::newRow("123, metas") << "123" << I << "00123/2016";
    QTest::newRow("123, renúncias") << "123" << Z << "00123/2016";
    QTest::newRow("1234567, metas: os últimos cinco") << "1234567" << I << "34567/2016";
    QTest::newRow("1234567, renúncias: inteira") << "1234567" << Z << "1234567/2016";
    // The digits of 12/2016 are 122016, and the last five are 22016. The year inside the text is
    // taken as part of the number, and the real year is added after it.
    QTest::newRow("12/2016, metas: os dígitos") << "12/2016" << I << "22016/2016";
    QTest::newRow("sem dígito, metas: vazia") << "LDO" << I << "";
    QTest::newRow("sem dígito, renúncias") << "LDO" << Z << "00LDO/2016";
    QTest::newRow("vazia") << "" << I << "";
    // Blanks count as empty here. Padding them would have given zeros, two blanks and a year.
    QTest::newRow("em branco, renúncias") << "  " << Z << "";
    // clang-format on
}

void TstAnexosLDO::textoLei()
{
    QFETCH(QString, lei);
    QFETCH(int, forma);
    QFETCH(QString, texto);
    QCOMPARE(textoLeiLDO(lei, QStringLiteral("2016"), FormaLeiLDO(forma)), texto);
}

// The comma is the decimal mark and dots are dropped as thousands separators, along with letters
// and symbols. Decimals are kept as typed and not padded, so the result is text with a dot, ready
// to be converted, or empty when there is no digit.
void TstAnexosLDO::compensacaoValor_data()
{
    QTest::addColumn<QString>("compe");
    QTest::addColumn<QString>("valor");
    // clang-format off
    QTest::newRow("1.500,00") << "1.500,00" << "1500.00";
    QTest::newRow("1500: unidades") << "1500" << "1500";
    QTest::newRow("R$ 2.000,5") << "R$ 2.000,5" << "2000.5";
    QTest::newRow(",75") << ",75" << "0.75";
    // Only the last comma separates the decimals; the earlier one is dropped, which gives 1500 and
    // 25.
    QTest::newRow("1,500,25: a última vírgula") << "1,500,25" << "1500.25";
    QTest::newRow("texto sem dígito") << "AUMENTO DE ALÍQUOTA" << "";
    QTest::newRow("vazio") << "" << "";
    // Empty and not 0, so the caller can tell a missing amount from a typed zero.
    QTest::newRow("só vírgula") << "," << "";
    // clang-format on
}

void TstAnexosLDO::compensacaoValor()
{
    QFETCH(QString, compe);
    QFETCH(QString, valor);
    QCOMPARE(valorCompensacao(compe), valor);
}

void TstAnexosLDO::riscos_data()
{
    QTest::addColumn<QVariant>("lei");
    QTest::addColumn<Riscos>("riscos");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The record number is 0 because a missing type belongs to no row.
    auto falta = [](int tipo) {
        return QStringLiteral("ERRO|0|LDO Passivo Riscos esta sem lançamento de TIPO \"%1\" e é necessário.|")
                   .arg(tipo) +
               RESOLVER_RISCOS;
    };
    Riscos todos;
    QStringList gravados;
    for (int tipo : {1, 2, 3, 4, 5, 6, 7, 8, 99}) {
        todos << Risco{.tipo = tipo};
        gravados << QStringLiteral("00123/2016|%1|PASSIVO|10.50|PROVIDÊNCIA").arg(tipo);
    }
    // Type 10 begins with the digit 1, so a check that searched for the text 1 among the types
    // found would take it for type 1. The case expects type 1 to be reported as missing.
    Riscos sem1{{.tipo = 10}};
    QStringList sem1Gravados{"00123/2016|10|PASSIVO|10.50|PROVIDÊNCIA"};
    for (int tipo : {2, 3, 4, 5, 6, 7, 8, 99}) {
        sem1 << Risco{.tipo = tipo};
        sem1Gravados << QStringLiteral("00123/2016|%1|PASSIVO|10.50|PROVIDÊNCIA").arg(tipo);
    }
    // An empty table logs one general line and then one line for each of the nine required types,
    // ten in all.
    QStringList todasFaltas{"ERRO|0|LDO Passivo Riscos esta sem lançamento e é necessário.|" +
                            RESOLVER_RISCOS};
    for (int tipo : {1, 2, 3, 4, 5, 6, 7, 8, 99})
        todasFaltas << falta(tipo);
    QStringList semTipo{"00123/2016|<nulo>|P|0.00|"};
    // The row has a description, so only its type is reported. A row without a type fills none of
    // the nine, so all of them are reported as missing as well.
    QStringList faltasSemTipo{"ERRO|1|Tipo do Passivo/Risco não pode ser vazio (Código: 1)|" +
                              RESOLVER_RISCOS};
    for (int tipo : {1, 2, 3, 4, 5, 6, 7, 8, 99})
        faltasSemTipo << falta(tipo);
    // Uma linha salva vazia ao lado dos nove tipos: o erro é só dela, que é gravada sem tipo nem textos.
    const Riscos comVazia =
        todos + Riscos{{.tipo = QVariant(), .passivo = "", .valor = 0, .providencia = ""}};
    // The nine types take codes 1 to 9, so the extra row is number 10 in the record list and in
    // both messages.
    const QStringList vaziaGravada = gravados + QStringList{"00123/2016|<nulo>||0.00|"};
    const QStringList erroVazia{
        "ERRO|10|Tipo do Passivo/Risco não pode ser vazio (Código: 10)|" + RESOLVER_RISCOS,
        "ERRO|10|Descrição do Passivo/Risco não pode ser vazia (Código: 10)|" + RESOLVER_RISCOS};
    // The description made of three blanks is recorded unchanged but still counts as empty for the
    // check. Repeating type 3 is no error.
    const Riscos semDescricao = todos + Riscos{{.tipo = 3, .passivo = "   ", .valor = 500}};
    const QStringList semDescricaoGravada = gravados + QStringList{"00123/2016|3|   |500.00|PROVIDÊNCIA"};

    // clang-format off
    QTest::newRow("todos os tipos") << QVariant("123") << todos << gravados << QStringList{};
    QTest::newRow("tipo 10 não vale pelo tipo 1") << QVariant("123") << sem1 << sem1Gravados << QStringList{falta(1)};
    QTest::newRow("tabela vazia: a falta e os nove tipos") << QVariant("123") << Riscos{} << QStringList{} << todasFaltas;
    QTest::newRow("sem tipo: campo vazio, erro na linha, não conta") << QVariant("123") << Riscos{{.tipo = QVariant(), .passivo = "P", .valor = QVariant(), .providencia = ""}} << semTipo << faltasSemTipo;
    QTest::newRow("linha salva vazia: erro do tipo e da descrição") << QVariant("123") << comVazia << vaziaGravada << erroVazia;
    QTest::newRow("descrição em branco: erro na linha") << QVariant("123") << semDescricao << semDescricaoGravada << QStringList{"ERRO|10|Descrição do Passivo/Risco não pode ser vazia (Código: 10)|" + RESOLVER_RISCOS};
    // replaceInStrings changes the list it is called on, so it works on a copy and leaves gravados
    // as it was. The records keep their bar after the empty law.
    QTest::newRow("sem lei da LDO: lei vazia, sem erro dela") << QVariant() << todos << QStringList(gravados).replaceInStrings("00123/2016", "") << QStringList{};
    // clang-format on
}

void TstAnexosLDO::riscos()
{
    QFETCH(QVariant, lei);
    QFETCH(Riscos, riscos);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroAnexosLDO reg(e);
    planejamento(e);
    QVERIFY2(leiLDO(e, lei) && e.executar(QStringLiteral("DELETE FROM TCEMT_LDORISCO")),
             qPrintable(e.erro()));
    int codigo = 0;
    // Codes run from 1 in list order, which is what the messages quote. The rows carry law 999,
    // and no expected record shows it: the law comes from PPA_CADASTRO.
    for (const Risco &r : riscos)
        QVERIFY2(e.executar(QStringLiteral("INSERT INTO TCEMT_LDORISCO (CODIGO, LEI, TIPO, PASSIVO, VALOR, "
                                           "PROVIDENCIA) VALUES (?, '999', ?, ?, ?, ?)"),
                            {++codigo, r.tipo, r.passivo, r.valor, r.providencia}),
                 qPrintable(e.erro()));

    const ResultadoGerador r = e.rodar(QStringLiteral("LDO_ARF_PASSIVO_RISCOS.XML"), LDO_ARF_PASSIVO_RISCOS);
    QCOMPARE(linhas(r.registros), registros);
    QCOMPARE(textoLog(r.log), log);
    // The messages in these cases are all errors, so any log line means that no file is written.
    QCOMPARE(r.gravado, log.isEmpty());
}

// A tabela de amostra da instalação de demonstração, que a lista de tipos do cadastro 13.00 lê, tem todos os
// tipos que a carga exige: um usuário da demonstração pode lançar cada um.
void TstAnexosLDO::amostraTemOsTiposExigidos()
{
    const TabelaMemoria amostra = lerPacote(aplicFonte("/db/referencia/TIPO_PASSIVO_CONTINGENTE.xml"));
    QSet<int> codigos;
    for (int i = 0; i < amostra.quantidade(); ++i)
        codigos.insert(amostra.texto(i, QStringLiteral("TPC_CODIGO")).toInt());
    // The check goes one way only: the sample may hold more types than the load requires, but it
    // must not lack one.
    for (const int tipo : tiposPassivoExigidos())
        QVERIFY2(codigos.contains(tipo), qPrintable(QString::number(tipo)));
}

void TstAnexosLDO::estimativa_data()
{
    QTest::addColumn<int>("carga");
    QTest::addColumn<int>("codigo"); // o da estimativa de janeiro da entidade 1
    QTest::addColumn<QVariant>("tipo"); // o tipo de impacto dela
    QTest::addColumn<QStringList>("pdfs");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // A missing PDF is a warning, so the file is still written. The name joins year, month and the
    // code padded to five digits, with month 00 for the planning load: code 7 gives
    // LRFEI_201700_00007.PDF.
    auto aviso = [](int registro, const QString &nome) {
        return QStringLiteral(
                   "ADVERTENCIA|%1|Indicativo: Crie ou altere Arquivo %2 confome solicitado pelo Aplic|")
            .arg(registro)
            .arg(nome);
    };
    // Estimativas: 7 de 2016 e 8 (ou a do código dado) de janeiro de 2017 da entidade 1, 9 de janeiro da
    // entidade 2, 10 de fevereiro.
    const QVariant semTipo;
    // clang-format off
    QTest::newRow("planejamento: as de antes do exercício") << int(PecasPlanejamento) << 8 << QVariant(3) << QStringList{} << QStringList{"7|10/08/2016|2|S|LRFEI_201700_00007.PDF|AMPLIAÇÃO DO PROGRAMA"} << QStringList{aviso(1, "LRFEI_201700_00007.PDF")};
    QTest::newRow("mensal: as do mês, da entidade") << int(CargaMensal) << 8 << QVariant(3) << QStringList{} << QStringList{"8|16/01/2017|3|N|LRFEI_201701_00008.PDF|"} << QStringList{aviso(1, "LRFEI_201701_00008.PDF")};
    // The file on disk is in lower case and still counts as found, so the warning disappears.
    QTest::newRow("mensal com o PDF") << int(CargaMensal) << 8 << QVariant(3) << QStringList{"lrfei_201701_00008.pdf"} << QStringList{"8|16/01/2017|3|N|LRFEI_201701_00008.PDF|"} << QStringList{};
    // The empty type is recorded as 0, unlike in the risks, where it stays null.
    QTest::newRow("sem tipo de impacto: erro na linha") << int(CargaMensal) << 8 << semTipo << QStringList{"lrfei_201701_00008.pdf"} << QStringList{"8|16/01/2017|0|N|LRFEI_201701_00008.PDF|"} << QStringList{"ERRO|1|Tipo de Impacto da Estimativa de Impacto 8 não pode ser vazio|Menu Configurações > Lançto. Manual > 02.03 Estimativa de Impacto"};
    // LRFEI_201701_00008.PDF has exactly 22 characters, the size of the field. A sixth digit makes
    // 23, so the recorded name loses its final F. The PDF exists under its full name, so the error
    // about the length is the only message.
    QTest::newRow("código 100000: nome maior que o campo, erro") << int(CargaMensal) << 100000 << QVariant(3) << QStringList{"LRFEI_201701_100000.PDF"} << QStringList{"100000|16/01/2017|3|N|LRFEI_201701_100000.PD|"} << QStringList{"ERRO|1|Código da Estimativa de Impacto 100000 longo demais: o nome do arquivo LRFEI_201701_100000.PDF tem 23 caracteres, e o campo do TCE para o nome do arquivo aceita 22|Menu Configurações > Lançto. Manual > 02.03 Estimativa de Impacto: o código da estimativa cabe no nome do arquivo com até 5 dígitos."};
    // clang-format on
}

void TstAnexosLDO::estimativa()
{
    QFETCH(int, carga);
    QFETCH(int, codigo);
    QFETCH(QVariant, tipo);
    QFETCH(QStringList, pdfs);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroAnexosLDO reg(e);
    // The monthly cases use the load the executor starts with, so nothing is set for them.
    if (carga == PecasPlanejamento)
        planejamento(e);
    const QString insert = QStringLiteral("INSERT INTO TCEMT_LRF_ESTIMATIVA (CODIGO, ENTIDADE, DATA, TIPO, "
                                          "DECLARACAO, ATO) VALUES (?, ?, ?, ?, ?, ?)");
    const QVariant nulo;
    // The rows are chosen so that each load matches one of them: planning takes the 2016 row, and
    // the monthly load takes the January row of entity 1. The null ATO becomes an empty last
    // field.
    QVERIFY2(e.executar(QStringLiteral("DELETE FROM TCEMT_LRF_ESTIMATIVA")) &&
                 e.executar(insert, {7, 1, QDate(2016, 8, 10), 2, "S", "AMPLIAÇÃO DO PROGRAMA"}) &&
                 e.executar(insert, {codigo, 1, QDate(2017, 1, 16), tipo, "N", nulo}) &&
                 e.executar(insert, {9, 2, QDate(2017, 1, 16), 1, "S", "OUTRA ENTIDADE"}) &&
                 e.executar(insert, {10, 1, QDate(2017, 2, 1), 1, "S", "FEVEREIRO"}),
             qPrintable(e.erro()));
    // QFile creates a file but not its folder, so the load folder has to exist first. Empty files
    // are enough, as these cases depend on the name and not on the content.
    QDir().mkpath(e.pastaCarga());
    for (const QString &pdf : pdfs) {
        QFile f(e.pastaCarga() + pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    const ResultadoGerador r = e.rodar(QStringLiteral("LRF_ESTIMATIVA_IMPACTO.XML"), LRF_ESTIMATIVA_IMPACTO);
    QCOMPARE(linhas(r.registros), registros);
    QCOMPARE(textoLog(r.log), log);
    // Warnings do not stop the file, so only the lines starting with ERRO count here.
    QCOMPARE(r.gravado, log.filter(QRegularExpression(QStringLiteral("^ERRO"))).isEmpty());
}

void TstAnexosLDO::metaFiscal_data()
{
    QTest::addColumn<QVariant>("lei");
    QTest::addColumn<bool>("metas");
    QTest::addColumn<QString>("leiGravada");
    QTest::addColumn<QStringList>("valores"); // por TMF 1: TVMF 1 a 9 (os cinco tipos recebem os mesmos)

    const QStringList zeros(9, QStringLiteral("0.00"));
    // The first six follow the LDO_META columns in the order of the INSERT. The last three come
    // from LDO_COMPARADA in reverse: VANO3 with 3.33 is type 7, VANO2 with 2.22 is type 8 and
    // VANO1 with 1.11 is type 9.
    const QStringList valores{"100.00", "200.50", "300.00", "400.00", "500.00",
                              "600.00", "3.33",   "2.22",   "1.11"};
    // clang-format off
    QTest::newRow("sem metas nem comparação: 45 zeros") << QVariant("123") << false << "00123/2016" << zeros;
    QTest::newRow("com metas") << QVariant("123") << true << "00123/2016" << valores;
    QTest::newRow("lei longa: os últimos cinco") << QVariant("1234567") << true << "34567/2016" << valores;
    QTest::newRow("lei sem dígito: vazia, sem interromper") << QVariant("LDO") << true << "" << valores;
    QTest::newRow("sem lei da LDO") << QVariant() << false << "" << zeros;
    // clang-format on
}

void TstAnexosLDO::metaFiscal()
{
    QFETCH(QVariant, lei);
    QFETCH(bool, metas);
    QFETCH(QString, leiGravada);
    QFETCH(QStringList, valores);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroAnexosLDO reg(e);
    planejamento(e);
    QVERIFY2(leiLDO(e, lei) && e.executar(QStringLiteral("DELETE FROM LDO_META")) &&
                 e.executar(QStringLiteral("DELETE FROM LDO_COMPARADA")),
             qPrintable(e.erro()));
    if (metas) {
        // Só a linha COD 1 do ano vale.
        QVERIFY2(
            e.executar(
                QStringLiteral("INSERT INTO LDO_META (ANO, COD, VCRRA, VCSTA, VCRRB, VCSTB, VCRRC, VCSTC) "
                               "VALUES (2017, 1, 100, 200.5, 300, 400, 500, 600)")) &&
                e.executar(QStringLiteral("INSERT INTO LDO_META (ANO, COD, VCRRA) VALUES (2017, 2, 9)")) &&
                e.executar(QStringLiteral("INSERT INTO LDO_META (ANO, COD, VCRRA) VALUES (2016, 1, 9)")) &&
                e.executar(QStringLiteral("INSERT INTO LDO_COMPARADA (ANO, COD, VANO1, VANO2, VANO3) VALUES "
                                          "(2017, 1, 1.11, 2.22, 3.33)")),
            qPrintable(e.erro()));
    }

    const ResultadoGerador r = e.rodar(QStringLiteral("LDO_AMF_META_FISCAL.XML"), LDO_AMF_META_FISCAL);
    // Holds for all the cases, including the ones with no law or no figures: the generator writes
    // an empty law or zeros and reports nothing.
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
    QStringList esperados;
    // Types 1 to 6 come first for all five groups, 30 records, and the comparison types follow
    // with 15 more, which makes the 45 of the first case.
    for (int tmf = 1; tmf <= 5; ++tmf)
        for (int tvmf = 1; tvmf <= 6; ++tvmf)
            esperados
                << QStringLiteral("%1|%2|%3|%4").arg(leiGravada).arg(tmf).arg(tvmf).arg(valores.at(tvmf - 1));
    if (metas) {
        // With comparison data the records advance by type within each group: 1/7, 1/8, 1/9, then
        // 2/7.
        for (int tmf = 1; tmf <= 5; ++tmf)
            for (int tvmf = 7; tvmf <= 9; ++tvmf)
                esperados << QStringLiteral("%1|%2|%3|%4")
                                 .arg(leiGravada)
                                 .arg(tmf)
                                 .arg(tvmf)
                                 .arg(valores.at(tvmf - 1));
    } else {
        // Without comparison data the loops are the other way round: 1/7, 2/7, up to 5/7, then
        // 1/8. The lists are compared in order, so the two branches cannot be merged.
        for (int tvmf = 7; tvmf <= 9; ++tvmf)
            for (int tmf = 1; tmf <= 5; ++tmf)
                esperados << QStringLiteral("%1|%2|%3|0.00").arg(leiGravada).arg(tmf).arg(tvmf);
    }
    QCOMPARE(linhas(r.gravados), esperados);
}

void TstAnexosLDO::renunciaECompensacao_data()
{
    QTest::addColumn<bool>("arquivo");
    QTest::addColumn<Renuncias>("renuncias");
    QTest::addColumn<QStringList>("renunciasGravadas");
    QTest::addColumn<QStringList>("compensacoes");
    QTest::addColumn<QStringList>("log");

    // Each expected list of this test ends with this placeholder: the table feeds type 1 only, and
    // type 2 gets one zero record of its own.
    const QString tipo2 = QStringLiteral("00123/2016|2|1|0.00|SEM INFORMAÇÃO");
    // The log gives record 1 although the row at fault is the second renunciation in its case.
    const QString semCompe = QStringLiteral(
        "ERRO|1|O conteúdo do campo \"COMPENSAÇÃO\" deve ser preenchido ou maior que zero|Módulo PPA/LDO > "
        "Programas LDO > Dig. Anexos > Aba Renuncia Receitas > Campo Compensação");
    // clang-format off
    QTest::newRow("sem LDORENUNCIA.XML: dois marcadores, compensação vazia") << false << Renuncias{} << QStringList{"00123/2016|1|1|0.00|SEM INFORMAÇÃO", tipo2} << QStringList{} << QStringList{};
    QTest::newRow("LDORENUNCIA.XML sem linhas") << true << Renuncias{} << QStringList{"00123/2016|1|1|0.00|SEM INFORMAÇÃO", tipo2} << QStringList{} << QStringList{};
    // The compensation repeats the sequence of its renunciation as its own, hence 2|2 for ISS. The
    // type 2 placeholder gets no compensation.
    QTest::newRow("três renúncias") << true << Renuncias{{"IPTU", 1500.5, "1.500,00"}, {"ISS", 200, "200"}, {"ITBI", 0.25, "R$ 0,25"}} << QStringList{"00123/2016|1|1|1500.50|IPTU", "00123/2016|1|2|200.00|ISS", "00123/2016|1|3|0.25|ITBI", tipo2} << QStringList{"00123/2016|1|1|1|1500.00|IPTU", "00123/2016|1|2|2|200.00|ISS", "00123/2016|1|3|3|0.25|ITBI"} << QStringList{};
    // The first row leaves 300.00 behind; the second has no digit and must give 0.00, not inherit
    // that amount.
    QTest::newRow("compensação sem dígito: erro e zero, não o valor anterior") << true << Renuncias{{"IPTU", 10, "300,00"}, {"ISS", 20, "A DEFINIR"}} << QStringList{"00123/2016|1|1|10.00|IPTU", "00123/2016|1|2|20.00|ISS", tipo2} << QStringList{"00123/2016|1|1|1|300.00|IPTU", "00123/2016|1|2|2|0.00|ISS"} << QStringList{semCompe};
    QTest::newRow("tributo longo cortado em 255") << true << Renuncias{{QString(300, 'T'), 1, "1"}} << QStringList{"00123/2016|1|1|1.00|" + QString(255, 'T'), tipo2} << QStringList{"00123/2016|1|1|1|1.00|" + QString(255, 'T')} << QStringList{};
    // clang-format on
}

void TstAnexosLDO::renunciaECompensacao()
{
    QFETCH(bool, arquivo);
    QFETCH(Renuncias, renuncias);
    QFETCH(QStringList, renunciasGravadas);
    QFETCH(QStringList, compensacoes);
    QFETCH(QStringList, log);

    // Declared first so that the folder is deleted last, after the executor that reads from it is
    // gone.
    QTemporaryDir dados;
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroAnexosLDO reg(e);
    planejamento(e);
    // Must come before gravarRenuncias, since it creates the ARQ2017 folder the file is written
    // to.
    QVERIFY(pastaBanco(dados.path()));
    QVERIFY2(leiLDO(e, "123"), qPrintable(e.erro()));
    if (arquivo)
        gravarRenuncias(dados.path() + QStringLiteral("/ARQ2017/"), renuncias);

    // The renunciations have to be generated first: the compensation looks up each of its rows in
    // the file this run leaves in the load folder.
    const ResultadoGerador r =
        e.rodar(QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES.XML"), LDO_AMF_RENUNCIA_REC_AUMEN_DES);
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
    QCOMPARE(linhas(r.gravados), renunciasGravadas);

    const ResultadoGerador c = e.rodar(QStringLiteral("LDO_AMF_COMPENSACAO.XML"), LDO_AMF_COMPENSACAO);
    QCOMPARE(linhas(c.registros), compensacoes);
    QCOMPARE(textoLog(c.log), log);
    QCOMPARE(c.gravado, !compensacoes.isEmpty() && log.isEmpty());
}

// A compensação sem o arquivo das renúncias na pasta da carga: um erro, nenhum registro, a execução segue; e
// um arquivo pai de outra versão do LDORENUNCIA.XML: um erro por renúncia não achada.
void TstAnexosLDO::compensacaoSemArquivoPai()
{
    QTemporaryDir dados;
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroAnexosLDO reg(e);
    planejamento(e);
    QVERIFY(pastaBanco(dados.path()));
    QVERIFY2(leiLDO(e, "123"), qPrintable(e.erro()));
    const QString pasta = dados.path() + QStringLiteral("/ARQ2017/");
    gravarRenuncias(pasta, {{"IPTU", 1, "1"}});

    // The source file exists but the parent XML was not generated, so the check fails before the
    // first record is built.
    const ResultadoGerador c = e.rodar(QStringLiteral("LDO_AMF_COMPENSACAO.XML"), LDO_AMF_COMPENSACAO);
    QCOMPARE(
        textoLog(c.log),
        QStringList(
            {"ERRO|1|Arquivo XML \"LDO_AMF_RENUNCIA_REC_AUMEN_DES\" não encontrado e é necessário para "
             "validar a integridade dos dados deste XML Filho \"LDO_AMF_COMPENSACAO.XML\"|Gere os 2 XMLS "
             "juntos para tentar resolver o problema."}));
    QVERIFY(c.registros.vazia());
    QVERIFY(!c.gravado);

    // Second scenario: the parent is generated while the source has one renunciation, and then the
    // source is rewritten with two, so ISS with sequence 2 has no parent row.
    e.novaExecucao();
    QVERIFY(e.rodar(QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES.XML"), LDO_AMF_RENUNCIA_REC_AUMEN_DES)
                .gravado);
    gravarRenuncias(pasta, {{"IPTU", 1, "1"}, {"ISS", 2, "2"}});
    const ResultadoGerador outra = e.rodar(QStringLiteral("LDO_AMF_COMPENSACAO.XML"), LDO_AMF_COMPENSACAO);
    // The row that has a parent is still recorded; the other is left out and reported by its key
    // of law, type and sequence, 00123/2016/1/2. One such error is enough to keep the file from
    // being written.
    QCOMPARE(linhas(outra.registros), QStringList({"00123/2016|1|1|1|1.00|IPTU"}));
    QCOMPARE(
        textoLog(outra.log),
        QStringList(
            {"ERRO|1|Lançamento não encontrado no XML LDO_AMF_RENUNCIA_REC_AUMEN_DES (Lei/Tipo/NºSeq.: "
             "00123/2016/1/2)|Gere os 2 XMLS juntos para tentar resolver o problema. Verifique tambem se "
             "foi lançado os registros no sistema de PPA/LDO."}));
    QVERIFY(!outra.gravado);
}

// Sem tela, o LDORENUNCIA.XML é lido da pasta de saída, não da pasta do banco.
void TstAnexosLDO::semTelaLeRenunciaDaPastaDeSaida()
{
    QTemporaryDir dados;
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroAnexosLDO reg(e);
    planejamento(e);
    QVERIFY(pastaBanco(dados.path()));
    QVERIFY2(leiLDO(e, "123"), qPrintable(e.erro()));
    // The two files differ in text and in amount, so the output shows which one was read.
    gravarRenuncias(dados.path() + QStringLiteral("/ARQ2017/"), {{"NA PASTA DO BANCO", 1, "1"}});
    gravarRenuncias(e.pastaSaida(), {{"NA PASTA DE SAÍDA", 2, "2"}});

    const ResultadoGerador r =
        e.rodar(QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES.XML"), LDO_AMF_RENUNCIA_REC_AUMEN_DES);
    QCOMPARE(linhas(r.gravados),
             QStringList({"00123/2016|1|1|2.00|NA PASTA DE SAÍDA", "00123/2016|2|1|0.00|SEM INFORMAÇÃO"}));
    // Same execution and no regeneration in between, so the parent file is the one just written.
    // It also shows that the compensation reads the same source folder as the renunciations, since
    // both carry the text and the 2.00 from there.
    const ResultadoGerador c = e.rodar(QStringLiteral("LDO_AMF_COMPENSACAO.XML"), LDO_AMF_COMPENSACAO);
    QCOMPARE(linhas(c.gravados), QStringList({"00123/2016|1|1|1|2.00|NA PASTA DE SAÍDA"}));
}

} // namespace

// No window is created, in this test or in the one without a screen; the policy given to the
// executor is what makes that one different.
QTEST_GUILESS_MAIN(TstAnexosLDO)
#include "tst_anexosldo.moc"
