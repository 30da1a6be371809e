// BENS_IMOVEIS.XML e BENS_MOVEIS.XML da carga mensal de janeiro de 2017 da entidade 1: quais bens entram
// (mês de aquisição, conta, baixa, comodato recebido, entidade), os valores de cada campo (matrícula e
// número do bem móvel, valor das aquisições, tipo de aquisição, doador, lei, nota fiscal, motivo), as
// verificações com os textos do log e se o arquivo é gravado; o log codificado da remessa sem tela.
#include "Bens.h"
#include "ExecutorGerador.h"
#include "FixturaPatrimonio.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

using namespace fixturaPatrimonio;

// Start of the resolution text shared by the movable asset errors; the donor errors append group
// and plate to it.
const QString CADASTRO_BENS = QStringLiteral("Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens");

// Um terreno (grupo 12, chapa 000001) comprado em 10/01/2017, na conta de bens imóveis: o bem padrão com
// estes valores onde o caso não deu outros.
Bem imovel(Bem b)
{
    // A field equal to the fixture default is taken as not given and replaced. A case therefore
    // cannot ask for a default value here: to test a movable account it has to pass one that
    // differs from the default, as the case with 123119999 does.
    const Bem padrao;
    if (b.grupo == padrao.grupo)
        b.grupo = QStringLiteral("12");
    if (b.chapa == padrao.chapa)
        b.chapa = QStringLiteral("000001");
    if (b.descricao == padrao.descricao)
        b.descricao = QStringLiteral("TERRENO");
    if (b.conta == padrao.conta)
        b.conta = QStringLiteral("123210101");
    return b;
}

Linha aquisicao(int bem, const QString &valor = QStringLiteral("100"), const QString &conta = QStringLiteral("123210101"))
{
    // The account defaults to real estate, 123210101, so the cases can vary the account of the
    // asset while the movement stays the same.
    return movimento({.bem = bem, .valor = valor, .conta = conta});
}

// O terreno padrão, com os campos que mudam em cada caso: cartório, valor, data, tipo, doador, lei, motivo.
QString terreno(const QString &cartorio, const QString &valor, const QString &tipo, const QString &doador,
                const QString &lei, const QString &motivo)
{
    // The doador argument covers two fields, document and name, so "no donor" is written "|". The
    // multi-argument arg() replaces the markers in one pass, so a '%' inside a value, as in the
    // registry name with "100%", is not read as a marker.
    return QStringLiteral("00000000000012000001|%1|TERRENO|RUA A, 10|%2|10/01/2017|%3|%4|%5|%6|<nulo>")
        .arg(cartorio, valor, tipo, doador, lei, motivo);
}

// O computador padrão: número, valor, tipo, nota, motivo e doador.
QString computador(const QString &numero, const QString &tipo, const QString &nota, const QString &motivo,
                   const QString &doador)
{
    // The two blank fields after the type are the inventory ordinance and its date. As in
    // terreno(), doador holds document and name, which brings the line to the 12 fields of the
    // layout.
    return QStringLiteral("%1|COMPUTADOR|10/01/2017|100.00|%2|||%3|%4|%5|<nulo>").arg(numero, tipo, nota, motivo, doador);
}

class TstBens : public QObject
{
    Q_OBJECT

  private slots:
    void imoveis_data();
    void imoveis();
    void moveis_data();
    void moveis();
    void moveisSemTela();
    void layouts_data();
    void layouts();
};

void TstBens::imoveis_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // In the messages, 12000001 is group 12 and plate 000001 joined without a separator.
    const QString erroLocalizacao = QStringLiteral("ERRO|1|Localização do Bem não pode ser vazio (Grupo/Chapa: 12000001)|Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens > Aba Bens Imoveis > Campo Propriedade.");
    const QString erroMotivo = QStringLiteral("ERRO|1|Motivo da Incorporação do Bem não pode ser vazio (Grupo/Chapa: 12000001)|Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens > Aba Dados Cadastrais > Campo Observaçoes Complementares.");
    // clang-format off
    QTest::newRow("compra com cartório e lei") << Linhas{bem(imovel({.cartorio = 15, .lei = "00012/2015"})), aquisicao(1)} << QStringList{terreno("CONSTRUTORA 100% OBRAS LTDA", "100.00", "1", "|", "00012/2015", "")} << QStringList{} << true;
    // 100 plus 50.5 gives 150.50; the -10 has movement type R and does not enter the sum.
    QTest::newRow("valor: soma das aquisições, não da reavaliação") << Linhas{bem(imovel({})), aquisicao(1, "100"), aquisicao(1, "50.5"), movimento({.tipo = "R", .valor = "-10"})} << QStringList{terreno("", "150.50", "1", "|", "", "")} << QStringList{} << true;
    // Any movement is enough for the property to appear: asset 1 has just a revaluation and comes
    // out with 0.00. Asset 2 has no movement and is left out.
    QTest::newRow("sem aquisição: 0.00; sem movimento: fora") << Linhas{bem(imovel({})), movimento({.tipo = "R", .valor = "-10"}), bem(imovel({.codigo = 2, .chapa = "000002"}))} << QStringList{terreno("", "0.00", "1", "|", "", "")} << QStringList{} << true;
    // The year 15 becomes 2015 and 95 becomes 1995. terreno() has a fixed registration, so
    // replace() adapts the expected text for the second property.
    QTest::newRow("lei com ano de dois dígitos") << Linhas{bem(imovel({.lei = "00012/15"})), aquisicao(1), bem(imovel({.codigo = 2, .chapa = "000002", .lei = "00012/95"})), aquisicao(2)} << QStringList{terreno("", "100.00", "1", "|", "00012/2015", ""), terreno("", "100.00", "1", "|", "00012/1995", "").replace("12000001", "12000002")} << QStringList{} << true;
    // Origin F gives acquisition type 3. Origin D, which gives 2, is covered by the donation rows
    // and X by the next one.
    QTest::newRow("origens D, F, X") << Linhas{bem(imovel({.origem = "F"})), aquisicao(1)} << QStringList{terreno("", "100.00", "3", "|", "", "")} << QStringList{} << true;
    // An unknown origin falls back to type 1, the same as a purchase, without a message.
    QTest::newRow("outra origem: 1") << Linhas{bem(imovel({.origem = "X"})), aquisicao(1)} << QStringList{terreno("", "100.00", "1", "|", "", "")} << QStringList{} << true;
    // Origin P gives type 4, and the complementary remarks of the asset supply the reason.
    QTest::newRow("incorporação P com motivo") << Linhas{bem(imovel({.origem = "P", .observacao = "BALANÇO DE ABERTURA"})), aquisicao(1)} << QStringList{terreno("", "100.00", "4", "|", "", "BALANÇO DE ABERTURA")} << QStringList{} << true;
    QTest::newRow("incorporação I sem motivo: erro") << Linhas{bem(imovel({.origem = "I"})), aquisicao(1)} << QStringList{terreno("", "100.00", "4", "|", "", "")} << QStringList{erroMotivo} << false;
    // Two spaces count as empty for the check, yet they are written to the record as they are. The
    // line is spelled out because terreno() fixes the address.
    QTest::newRow("localização vazia: erro") << Linhas{bem(imovel({.propriedade = "  "})), aquisicao(1)} << QStringList{"00000000000012000001||TERRENO|  |100.00|10/01/2017|1|||||<nulo>"} << QStringList{erroLocalizacao} << false;
    // The 11 digits are stored without punctuation and come out in the CPF mask.
    QTest::newRow("doação com nome") << Linhas{bem(imovel({.origem = "D", .cpfDoacao = "11144477735", .nomeDoacao = "JOSÉ DOADOR"})), aquisicao(1)} << QStringList{terreno("", "100.00", "2", "111.444.777-35|JOSÉ DOADOR", "", "")} << QStringList{} << true;
    // With 14 digits the CNPJ mask is used, and the missing name is looked up in the supplier with
    // that document.
    QTest::newRow("doação sem nome: o do fornecedor do CNPJ") << Linhas{bem(imovel({.origem = "D", .cpfDoacao = "12345678000195"})), aquisicao(1)} << QStringList{terreno("", "100.00", "2", "12.345.678/0001-95|PAPELARIA CENTRAL LTDA", "", "")} << QStringList{} << true;
    // Real estate accepts a donation without donor data, while BENS_MOVEIS.XML reports two errors
    // for the same gap.
    QTest::newRow("doação sem documento nem nome: sem mensagem") << Linhas{bem(imovel({.origem = "D"})), aquisicao(1)} << QStringList{terreno("", "100.00", "2", "|", "", "")} << QStringList{} << true;
    // Donor data belongs to origin D: here it is filled in the asset but both fields come out
    // blank.
    QTest::newRow("compra não leva doador") << Linhas{bem(imovel({.cpfDoacao = "11144477735", .nomeDoacao = "JOSÉ"})), aquisicao(1)} << QStringList{terreno("", "100.00", "1", "|", "", "")} << QStringList{} << true;
    // A write-off does not exclude the asset if it falls in the month of the load (20/01/2017), in
    // a later year (05/01/2018), or has a date but no write-off type (20/12/2016).
    QTest::newRow("baixado no mês, em ano seguinte ou sem tipo de baixa: dentro") << Linhas{bem(imovel({.dataBaixa = "2017-01-20", .tipoBaixa = 1})), aquisicao(1), bem(imovel({.codigo = 2, .chapa = "000002", .dataBaixa = "2018-01-05", .tipoBaixa = 1})), aquisicao(2), bem(imovel({.codigo = 3, .chapa = "000003", .dataBaixa = "2016-12-20"})), aquisicao(3)} << QStringList{terreno("", "100.00", "1", "|", "", ""), terreno("", "100.00", "1", "|", "", "").replace("12000001", "12000002"), terreno("", "100.00", "1", "|", "", "").replace("12000001", "12000003")} << QStringList{} << true;
    // The dates complement the row above: February of the same year and December of the previous
    // one, both with a write-off type, exclude the asset. The December date is the same one that
    // passed there without a type.
    QTest::newRow("baixado em outro mês: fora") << Linhas{bem(imovel({.dataBaixa = "2017-02-01", .tipoBaixa = 1})), aquisicao(1), bem(imovel({.codigo = 2, .chapa = "000002", .dataBaixa = "2016-12-20", .tipoBaixa = 1})), aquisicao(2)} << QStringList{} << QStringList{} << false;
    // "Recebido" is excluded whatever its letter case. "CEDIDO" and a missing subtype remain, and
    // origin O gives type 1.
    QTest::newRow("comodato recebido fora em qualquer caixa; cedido e sem subtipo dentro") << Linhas{bem(imovel({.origem = "O", .origemTipo = "Recebido"})), aquisicao(1), bem(imovel({.codigo = 2, .chapa = "000002", .origem = "O", .origemTipo = "CEDIDO"})), aquisicao(2), bem(imovel({.codigo = 3, .chapa = "000003", .origem = "O"})), aquisicao(3)} << QStringList{terreno("", "100.00", "1", "|", "", "").replace("12000001", "12000002"), terreno("", "100.00", "1", "|", "", "").replace("12000001", "12000003")} << QStringList{} << true;
    // One asset per reason. Asset 4 has an acquisition on account 123210101 but its own account is
    // 123119999, so for real estate the account of the asset decides, not that of the movement.
    QTest::newRow("fora: outro mês, outro ano, outra entidade, conta de móveis") << Linhas{bem(imovel({.data = "2017-02-10"})), aquisicao(1), bem(imovel({.codigo = 2, .data = "2016-01-10"})), aquisicao(2), bem(imovel({.codigo = 3, .empresa = 2})), aquisicao(3), bem(imovel({.codigo = 4, .conta = "123119999"})), aquisicao(4)} << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstBens::imoveis()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("BENS_IMOVEIS.XML"), BENS_IMOVEIS);
    // Records are compared in the order produced, so the cases with several properties also check
    // their sequence by registration.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

void TstBens::moveis_data()
{
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // The default movement is an acquisition of asset 1; other assets need their own movement with
    // the matching code.
    const Linha compra = movimento({});
    const QString resolverDoador = CADASTRO_BENS + QStringLiteral(" (GRUPO: 01 - CHAPA: 000123)");
    const QString erroDocumento = QStringLiteral("ERRO|1|Número do CPF/CPNJ do Doador do Bem não pode ser vazio|") + resolverDoador;
    const QString erroNome = QStringLiteral("ERRO|1|Nome do Doador do Bem não pode ser vazio|") + resolverDoador;
    // clang-format off
    QTest::newRow("compra com nota") << "" << Linhas{bem({}), compra} << QStringList{computador(NUMERO_BEM, "1", "NF-1", "", "|")} << QStringList{} << true;
    // A purchase in 2017 needs an invoice. The field is written blank, and the error keeps the
    // file from being saved.
    QTest::newRow("nota de 2017 vazia: erro") << "" << Linhas{bem({.nota = ""}), compra} << QStringList{computador(NUMERO_BEM, "1", "", "", "|")} << QStringList{"ERRO|1|Campo Nota Fiscal não pode ser vazio (GRUPO: 01 - CHAPA: 000123)|" + CADASTRO_BENS} << false;
    // A null description becomes an empty text in the record, not <nulo>, and is reported as an
    // error.
    QTest::newRow("descrição vazia: erro") << "" << Linhas{bem({.descricao = nulo()}), compra} << QStringList{NUMERO_BEM + "||10/01/2017|100.00|1|||NF-1||||<nulo>"} << QStringList{"ERRO|1|Descrição do Bem não pode ser vazio (GRUPO: 01 - CHAPA: 000123)|" + CADASTRO_BENS} << false;
    // The document already has punctuation and still finds the supplier. The default invoice NF-1
    // is dropped because the asset was donated.
    QTest::newRow("doação: nome do fornecedor pelo CNPJ mascarado, sem nota") << "" << Linhas{bem({.origem = "D", .cpfDoacao = "12.345.678/0001-95"}), compra} << QStringList{computador(NUMERO_BEM, "2", "", "", "12.345.678/0001-95|PAPELARIA CENTRAL LTDA")} << QStringList{} << true;
    // Two donated assets lack both document and name, yet the log has one line per kind of error,
    // carrying the group and plate of the first asset, 000123.
    QTest::newRow("doações sem doador: cada falta uma vez") << "" << Linhas{bem({.origem = "D"}), compra, bem({.codigo = 2, .chapa = "000124", .origem = "D"}), movimento({.bem = 2})} << QStringList{computador(NUMERO_BEM, "2", "", "", "|"), computador("00000000000001000124", "2", "", "", "|")} << QStringList{erroDocumento, erroNome} << false;
    // The reason is a fixed text here, so missing remarks are no error, unlike real estate with
    // the same origin.
    QTest::newRow("incorporação: motivo de balanço, sem nota") << "" << Linhas{bem({.origem = "I"}), compra} << QStringList{computador(NUMERO_BEM, "4", "", "Incorporação de Balanço", "|")} << QStringList{} << true;
    // The default asset has invoice NF-1, but it is written for purchases and not for type 3.
    QTest::newRow("fabricação: tipo 3, sem nota") << "" << Linhas{bem({.origem = "F"}), compra} << QStringList{computador(NUMERO_BEM, "3", "", "", "|")} << QStringList{} << true;
    // With the option on, the number depends on the type of the asset: type 1 gives 1030000123 and
    // type 3 gives 1010000124, both padded to 20 characters. Type 5 has no number and comes out
    // blank without a message.
    QTest::newRow("número diferenciado por tipo") << "movel" << Linhas{bem({.tipo = 1}), compra, bem({.codigo = 2, .chapa = "000124", .tipo = 3}), movimento({.bem = 2}), bem({.codigo = 3, .chapa = "000125", .tipo = 5}), movimento({.bem = 3})} << QStringList{computador("00000000001030000123", "1", "NF-1", "", "|"), computador("00000000001010000124", "1", "NF-1", "", "|"), computador("", "1", "NF-1", "", "|")} << QStringList{} << true;
    // The reverse of the real estate rule: asset 1 has a 1232 account but its movement does not,
    // so it enters; asset 2 is left out because its movement is on a 1232 account.
    QTest::newRow("conta da aquisição: 1231 no movimento vale, 1232 não") << "" << Linhas{bem({.conta = "123210101"}), compra, bem({.codigo = 2, .chapa = "000124"}), movimento({.bem = 2, .conta = "123210101"})} << QStringList{computador(NUMERO_BEM, "1", "NF-1", "", "|")} << QStringList{} << true;
    // Asset 4 has just a type R movement and is left out, whereas real estate in that situation
    // appears with the value 0.00.
    QTest::newRow("fora: comodato recebido, outro mês, outra entidade, movimento não é aquisição") << "" << Linhas{bem({.origem = "O", .origemTipo = "recebido"}), compra, bem({.codigo = 2, .data = "2017-03-01"}), movimento({.bem = 2}), bem({.codigo = 3, .empresa = 2}), movimento({.bem = 3}), bem({.codigo = 4}), movimento({.bem = 4, .tipo = "R"})} << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstBens::moveis()
{
    QFETCH(QString, opcoes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // The options must be in the context before rodar(), as the number of the asset depends on
    // them.
    aplicarOpcoes(e.contexto(), opcoes);
    const ResultadoGerador r = e.rodar(QStringLiteral("BENS_MOVEIS.XML"), BENS_MOVEIS);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

// A nota fiscal só é exigida a partir de 2006: num exercício de 2005 a compra sem nota passa; sem tela as
// faltas saem com o código e o assunto, e o arquivo é gravado assim mesmo.
void TstBens::moveisSemTela()
{
    {
        // The block ends the life of this executor, its generators and its data before the one
        // without a screen is created below.
        ExecutorGerador e;
        QVERIFY2(e.pronto(), qPrintable(e.erro()));
        Geradores geradores(e);
        // The fiscal year, the asset date and the movement date must move to 2005 together;
        // otherwise the asset would fall outside the load and the written flag would fail.
        QVERIFY2(preparar(e, {sql("UPDATE CADCLI SET MEXER = '2005'"), bem({.data = "2005-12-31", .nota = nulo()}),
                              movimento({.data = "2005-12-31"})}),
                 qPrintable(e.erro()));
        // The month has to match December, the month of the acquisition.
        definirCarga(e.contexto(), {.mes = QStringLiteral("12")});
        const ResultadoGerador r = e.rodar(QStringLiteral("BENS_MOVEIS.XML"), BENS_MOVEIS);
        QVERIFY(r.log.isEmpty());
        QVERIFY(r.gravado);
    }
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // Asset 1 lacks description and invoice, asset 2 is a donation without donor, so the run
    // produces the four errors of this file.
    QVERIFY2(preparar(e, {bem({.descricao = "", .nota = ""}), movimento({}), bem({.codigo = 2, .chapa = "000124", .origem = "D"}),
                          movimento({.bem = 2})}),
             qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("BENS_MOVEIS.XML"), BENS_MOVEIS);
    QVERIFY(r.gravado);
    // The last projected field ties an error to its record: 1 for the first asset and 2 for the
    // second. Codes 00001 to 00004 follow the order description, invoice, document, name.
    QCOMPARE(TextosGerador::projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha"}),
             (QStringList{"BENS_MOVEIS.00001|Descrição do Bem|E|1", "BENS_MOVEIS.00002|Nota Fiscal|E|1",
                          "BENS_MOVEIS.00003|CPF/CNPJ do Doador|E|2", "BENS_MOVEIS.00004|Nome do Doador|E|2"}));
}

void TstBens::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    // Changing a name, type, size or position here means a change in the file delivered, since the
    // whole list is compared in order.
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Bens_Imoveis") << "Bens_Imoveis" << QStringList{"IMOV_Matricula:S:20", "IMOV_Cartorio:S:50", "IMOV_Descricao:S:120", "IMOV_Localizacao:S:120", "IMOV_Valor:S:17", "IMOV_DataAquisicao:S:10", "IMOV_TipoAquisicao:I:0", "IMOV_CPF_CNPJPessoa:S:20", "IMOV_NomePessoa:S:60", "LEI_Numero:S:10", "IMOV_Motivo:S:120", "DVPB_NumSequencial:I:0"};
    QTest::newRow("Bens_Moveis") << "Bens_Moveis" << QStringList{"MOV_NumRP:S:20", "MOV_Descricao:S:120", "MOV_DataAquisicao:S:10", "MOV_ValAquisicao:S:17", "MOV_TipoAquisicao:I:0", "INV_NumPortaria:S:16", "INV_DataInicio:S:10", "MOV_NumNF:S:10", "MOV_Motivo:S:120", "MOV_CPF_CNPJPessoa:S:20", "MOV_NomePessoa:S:60", "DVPB_NumSequencial:I:0"};
    // clang-format on
}

void TstBens::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    RegistroGeradores registro;
    // Registering the generators is what fills the layouts in dados, so it has to come before
    // dados.layout().
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList());
}

} // namespace

// Runs the slots of the class without a graphical application; the .moc below must follow the
// class definition.
QTEST_GUILESS_MAIN(TstBens)
#include "tst_bens.moc"
