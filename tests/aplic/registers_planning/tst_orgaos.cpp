// ORGAO.XML, ORGAO_TIPO.XML e UNIDADE_ORCAMENTARIA.XML: seleção da carga mensal (órgãos e unidades que
// receberam crédito no mês fora do orçamento da entidade) e das demais cargas (o orçamento de todas as
// entidades), exclusão dos tipos 24 e 27 para a entidade de tipo 1, verificações e valores gravados, e o
// que muda na execução sem tela.
#include "ExecutorGerador.h"
#include "Orgaos.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

// Prepares the executor: the group's layouts, and tables emptied of the demo's organs and units.
bool prepararOrgaos(ExecutorGerador &e)
{
    // The registry is local and dropped on return. The call is made for the layouts it leaves in
    // e.dados(); the tests hand the generator functions straight to e.rodar.
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    // The laws are emptied along with the organs, units and budget tables, so a law found by a
    // test is one that the test registered.
    for (const char *t : {"DESALD", "DESDIS", "DESORC", "TABORGAO", "TABUNIDADE", "TCEMT_LEI"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    return true;
}

// The organ always belongs to entity 1; a test that needs one of another entity writes its own
// INSERT. The type goes into CODAUDESP, and a null QVariant leaves it null, which is the case of
// an organ without type.
bool novoOrgao(ExecutorGerador &e, const QString &codigo, const QVariant &nome, const QVariant &tipo,
               const QString &poder = QStringLiteral("02"))
{
    return e.executar(
        QStringLiteral(
            "INSERT INTO TABORGAO (EMPRESA, PODER, ORGAO, NOME, CODAUDESP) VALUES (1, ?, ?, ?, ?)"),
        {poder, codigo, nome, tipo});
}

// A credit on a new appropriation (DOTAC 0) of the entity, launched on the date.
bool credito(ExecutorGerador &e, int ficha, int empresa, const QString &orgao, const QString &unidade,
             const QDate &data, double dotac = 0)
{
    // The appropriation number also serves as the launch number, so each call needs a ficha not
    // used before in the test. The power is fixed at 02; a case with another power has to update
    // DESDIS afterwards.
    return e.executar(
               QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, PODER, DOTAC, EXTRA) "
                              "VALUES (?, ?, ?, ?, '02', ?, 'N')"),
               {ficha, empresa, orgao, unidade, dotac}) &&
           e.executar(QStringLiteral(
                          "INSERT INTO DESALD (NLANC, FICHA, IE, VALOR, DTLAN) VALUES (?, ?, 'I', 100, ?)"),
                      {ficha, ficha, data});
}

// A budget line without an amount: the organ and unit selections under test depend on the line
// existing, not on its value.
bool orcamento(ExecutorGerador &e, int ficha, int empresa, const QString &orgao, const QString &unidade,
               const QString &poder = QStringLiteral("02"))
{
    return e.executar(
        QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, ORGAO, UNIDADE, PODER) VALUES (?, ?, ?, ?, ?)"),
        {ficha, empresa, orgao, unidade, poder});
}

// A day inside the month of the executor's default load. Tests that never call definirCarga count
// on that match to have their credits selected.
const QDate JANEIRO(2017, 1, 20);

// Organs of every case: a good one, an "Extra" one, a blank name, two codes that agree in their first two
// characters, a type 24, one without type and one of power 99.
bool orgaosDosCasos(ExecutorGerador &e)
{
    // The codes carry the cases. 06 is missing from ORGAO.XML but present in ORGAO_TIPO.XML; 123
    // is cut to 12 by the two-character field and collides with the real 12; 08 depends on the
    // entity's type; 10 must never be listed.
    return novoOrgao(e, "05", "SECRETARIA DE OBRAS", 2) && novoOrgao(e, "06", "Extra-orçamentária", 2) &&
           novoOrgao(e, "07", "  ", 2) && novoOrgao(e, "12", "SECRETARIA DE SAÚDE", 2) &&
           novoOrgao(e, "123", "SECRETARIA DE EDUCAÇÃO", 2) && novoOrgao(e, "08", "CONSÓRCIO", 24) &&
           novoOrgao(e, "09", "SEM TIPO", QVariant()) && novoOrgao(e, "10", "INATIVO", 2, "99") &&
           novoOrgao(e, "11", "CRÉDITO DE FEVEREIRO", 2) && novoOrgao(e, "13", "NO ORÇAMENTO", 2) &&
           novoOrgao(e, "14", "DE OUTRA ENTIDADE", 2);
}

// Gives the same organs the kind of movement that the load under test reads, then adds rows that
// must not change the result. The mensal flag must agree with the load set later in the context,
// or the selection finds almost nothing.
bool movimentoDosCasos(ExecutorGerador &e, bool mensal)
{
    const QStringList casos{"05", "06", "07", "12", "123", "08", "09", "10"};
    // Incremented before use, so the cases take 101 to 108 and stay clear of 201 to 206 below.
    int ficha = 100;
    for (const QString &o : casos) {
        // The monthly load reads the month's credits of the entity; the others read every entity's budget.
        if (!(mensal ? credito(e, ++ficha, 1, o, "01", JANEIRO) : orcamento(e, ++ficha, 2, o, "01")))
            return false;
    }
    // In the monthly load 11, 13 and 14 must stay out. In the other loads the budget line makes 13
    // appear, while 11 and 14 have credits only and remain absent. Organs 05 and 12 are already
    // listed through the loop, so their extra rows must not repeat them; nor does the line of
    // entity 2 hide 05 from entity 1's monthly list.
    return credito(e, 201, 1, "11", "01", QDate(2017, 2, 3)) &&                           // another month
           credito(e, 202, 1, "13", "01", JANEIRO) && orcamento(e, 203, 1, "13", "01") && // in the budget
           credito(e, 204, 2, "14", "01", JANEIRO) &&                                     // another entity
           credito(e, 205, 1, "12", "01", JANEIRO, 5000.0) && // budgeted appropriation
           orcamento(e, 206, 2, "05", "01", "99");            // budget line of power 99
}

// Returns the values as stored in the record, after the cut to the field's width, in record order.
// A comparison therefore checks sorting and repetition as well as content.
QStringList coluna(const TabelaMemoria &t, const QString &campo)
{
    QStringList r;
    for (int i = 0; i < t.quantidade(); ++i)
        r << t.texto(i, campo);
    return r;
}

using TextosGerador::descricoes;

// The data slots vary the load, the entity's type or the registers, and the slot of the same name
// runs once per row. Apart from layouts, every test starts with prepararOrgaos on a new executor,
// then inserts its rows, sets the context and runs a generator.
class TstOrgaos : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void orgao_data();
    void orgao();
    void orgaoTipo_data();
    void orgaoTipo();
    void semErrosGrava();
    void unidade_data();
    void unidade();
    void unidadeSemCadastroForaDaCargaMensal();
    void semTelaGravaComErrosECodigos();
    void orgaoCadastradoDuasVezes_data();
    void orgaoCadastradoDuasVezes();
    void leiDaUnidade_data();
    void leiDaUnidade();
    void unidadeCadastradaDuasVezes_data();
    void unidadeCadastradaDuasVezes();
};

void TstOrgaos::layouts()
{
    // The layouts need no executor: the registration fills a plain TDMAplic2017.
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(dados, registro);
    // clang-format off
    QCOMPARE(descreverLayout(dados, "ORGAO.XML"), QStringList({"ORG_Codigo:S:2", "ORG_Nome:S:120"}));
    // ORG_Tipo is an integer field, which is why an organ without type is expected as "0" further
    // down and not as empty text.
    QCOMPARE(descreverLayout(dados, "ORGAO_TIPO.XML"), QStringList({"ORG_Codigo:S:2", "ORG_Tipo:I:0"}));
    QCOMPARE(descreverLayout(dados, "UNIDADE_ORCAMENTARIA.XML"), QStringList({"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "UNOR_Nome:S:120", "LEI_Numero:S:10"}));
    // clang-format on
    for (const char *arquivo : {"ORGAO.XML", "ORGAO_TIPO.XML", "UNIDADE_ORCAMENTARIA.XML"})
        QCOMPARE(colunasSemCorte(dados, QString::fromLatin1(arquivo)), QStringList());
}

void TstOrgaos::orgao_data()
{
    // The load is given by its text and converted with tipoCargaPorTexto, so these rows also
    // exercise that conversion.
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QString>("tipoEntidade");
    QTest::addColumn<QStringList>("codigos");
    // 06 is out for the "Extra" in its name, 08 for its type 24 and 10 for its power 99. The
    // second 12 is organ 123 cut to two characters.
    const QStringList tipo1{"05", "07", "09", "12", "12"};
    // The same list plus 08: an entity of type 2 keeps the organ of type 24.
    const QStringList tipo2{"05", "07", "08", "09", "12", "12"};
    QTest::newRow("mensal, entidade tipo 1") << "CARGA MENSAL"
                                             << "1" << tipo1;
    QTest::newRow("mensal, entidade tipo 2") << "CARGA MENSAL"
                                             << "2" << tipo2;
    // Outside the monthly load every entity's budget counts, the entity's own too.
    QTest::newRow("planejamento, tipo 1") << "PEÇAS DE PLANEJAMENTO"
                                          << "1" << (tipo1 + QStringList{"13"});
    QTest::newRow("inicial, tipo 2") << "CARGA INICIAL"
                                     << "2" << (tipo2 + QStringList{"13"});
}

void TstOrgaos::orgao()
{
    QFETCH(QString, carga);
    QFETCH(QString, tipoEntidade);
    QFETCH(QStringList, codigos);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The flag passed here and the load set in the context come from the same text, so the
    // movement inserted is the kind the generator will read.
    QVERIFY2(prepararOrgaos(e) && orgaosDosCasos(e) && movimentoDosCasos(e, carga == "CARGA MENSAL"),
             qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = tipoCargaPorTexto(carga)});
    // With the default policy the test supplies the entity's type itself;
    // semTelaGravaComErrosECodigos covers the run that looks it up.
    e.contexto().TIpoENT = tipoEntidade;

    const ResultadoGerador r = e.rodar(QStringLiteral("ORGAO.XML"), ORGAO);
    QCOMPARE(coluna(r.registros, "ORG_Codigo"), codigos);
    QCOMPARE(r.registros.texto(0, "ORG_Nome"), QStringLiteral("SECRETARIA DE OBRAS"));
    // Organ 123 draws two errors: it is longer than two characters, and its cut form repeats 12.
    // The messages quote the full code, so the user can find the row. Organ 09, without type,
    // draws nothing here; its error belongs to ORGAO_TIPO.XML.
    QCOMPARE(descricoes(r.log), (QStringList{"Nome do Orgão não pode ser vazio (Orgão:07)",
                                             "Código do Orgão não pode ser maior que 2 Digitos (Orgão:123)",
                                             "Código do Orgão em Duplicidade (Orgão: 123)"}));
    for (const EntradaLog &l : r.log)
        QVERIFY(l.resolver.startsWith(
            QStringLiteral("Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa")));
    // The records were built, but with errors in the log the default policy writes no file.
    QVERIFY(!r.gravado);
}

// The codes and types are parallel lists. Against orgao_data, 06 is present here, since the
// "Extra" name does not exclude an organ from this file.
void TstOrgaos::orgaoTipo_data()
{
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QString>("tipoEntidade");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("tipos");
    // The organ without type is listed for the type-1 entity too, and draws its error.
    QTest::newRow("mensal, tipo 1") << "CARGA MENSAL"
                                    << "1" << QStringList{"05", "06", "07", "09", "12", "12"}
                                    << QStringList{"2", "2", "2", "0", "2", "2"};
    // For the entity of type 2 organ 08 enters with its type 24, in code order between 07 and 09.
    QTest::newRow("mensal, tipo 2") << "CARGA MENSAL"
                                    << "2" << QStringList{"05", "06", "07", "08", "09", "12", "12"}
                                    << QStringList{"2", "2", "2", "24", "0", "2", "2"};
    QTest::newRow("planejamento, tipo 1") << "PEÇAS DE PLANEJAMENTO"
                                          << "1" << QStringList{"05", "06", "07", "09", "12", "12", "13"}
                                          << QStringList{"2", "2", "2", "0", "2", "2", "2"};
}

void TstOrgaos::orgaoTipo()
{
    QFETCH(QString, carga);
    QFETCH(QString, tipoEntidade);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, tipos);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararOrgaos(e) && orgaosDosCasos(e) && movimentoDosCasos(e, carga == "CARGA MENSAL"),
             qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = tipoCargaPorTexto(carga)});
    e.contexto().TIpoENT = tipoEntidade;

    const ResultadoGerador r = e.rodar(QStringLiteral("ORGAO_TIPO.XML"), ORGAO_TIPO);
    QCOMPARE(coluna(r.registros, "ORG_Codigo"), codigos);
    QCOMPARE(coluna(r.registros, "ORG_Tipo"), tipos);
    // Exactly one entry, although 12 appears twice: the repeated code is reported by ORGAO.XML and
    // not here. QCOMPARE leaves the function when it fails, so the indexing below is reached only
    // with one entry present.
    QCOMPARE(r.log.size(), 1);
    QCOMPARE(r.log[0].status, QStringLiteral("ERRO"));
    QCOMPARE(r.log[0].descricao, QStringLiteral("Tipo do Orgão não pode ser vazio (Orgao:09)"));
    QCOMPARE(r.log[0].resolver, QStringLiteral("Módulo Aplic > Configurações > Tipo de Orgão"));
    QVERIFY(!r.gravado);
}

// The counterpart of the two tests above: one organ with name and type, one credit in the month,
// and both files come out. It then reuses the same data for a month with nothing to list.
void TstOrgaos::semErrosGrava()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararOrgaos(e) && novoOrgao(e, "05", "SECRETARIA DE OBRAS", 2) &&
                 credito(e, 1, 1, "05", "01", JANEIRO),
             qPrintable(e.erro()));
    e.contexto().TIpoENT = QStringLiteral("1");
    // Both generators share one function signature, which lets the two pairs have the same type
    // and sit in one list.
    for (const auto &[arquivo, gerador] : {std::pair{QStringLiteral("ORGAO.XML"), &ORGAO},
                                           std::pair{QStringLiteral("ORGAO_TIPO.XML"), &ORGAO_TIPO}}) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QCOMPARE(r.log.size(), 0);
        QCOMPARE(r.gravados.quantidade(), 1);
        QCOMPARE(r.gravados.texto(0, "ORG_Codigo"), QStringLiteral("05"));
    }
    // A month without new credits: nothing listed, no file unless empty files are wanted.
    definirCarga(e.contexto(), {.mes = QStringLiteral("03")});
    // The January credit is still in the tables, so the empty result comes from the change of
    // month alone.
    QVERIFY(!e.rodar(QStringLiteral("ORGAO.XML"), ORGAO).gravado);
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = true; });
    // With CkReg set the same empty selection produces a file with no records, which is why both
    // the flag and the count are checked.
    const ResultadoGerador vazio = e.rodar(QStringLiteral("ORGAO.XML"), ORGAO);
    QVERIFY(vazio.gravado);
    QCOMPARE(vazio.gravados.quantidade(), 0);
}

void TstOrgaos::unidade_data()
{
    // The codes are listed in the order the units are registered in the test, 5, 2, 3, 4, 6, not
    // in output order.
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QStringList>("unidades");
    // One zero is added, not a filling up to the three positions of the field: 5 becomes 05 here,
    // and 50 with the option S. The unit 01 used in the later tests becomes 001 for the same
    // reason.
    QTest::newRow("zero à esquerda") << "N" << QStringList{"05", "02", "03", "04", "06"};
    QTest::newRow("zero à direita") << "S" << QStringList{"50", "20", "30", "40", "60"};
}

void TstOrgaos::unidade()
{
    QFETCH(QString, opcao);
    QFETCH(QStringList, unidades);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY(prepararOrgaos(e));
    // CODLO is organ and unit written together, so unit 5 of organ 2 gets 25. The register always
    // belongs to entity 1.
    auto unidadeCadastrada = [&](const QString &u, const QVariant &nome, const QVariant &lei) {
        return e.executar(
            QStringLiteral("INSERT INTO TABUNIDADE (CODLO, EMPRESA, ORGAO, UNIDADE, NOME, LEI_NUMERO, "
                           "PODER) VALUES (?, 1, '2', ?, ?, ?, '02')"),
            {QStringLiteral("2") + u, u, nome, lei});
    };
    // The parameters come as number, year, entity, while the table's columns start with the
    // entity; the list of bound values does the reordering.
    auto lei = [&](int numero, int ano, int empresa) {
        return e.executar(
            QStringLiteral("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO) VALUES (?, ?, ?)"),
            {empresa, numero, ano});
    };
    // Each unit has its own outcome. 5 passes, 2 has no law, 3 points to law 901, which no row
    // registers, 4 to a law that only entity 2 has, and 6 has a blank name. Units 7 and 8 must not
    // be listed: one is missing from the register, the other is already in the entity's budget.
    QVERIFY2(lei(900, 2016, 1) && lei(902, 2016, 2) &&
                 unidadeCadastrada("5", "FUNDO DE OBRAS", 900) &&       // everything in order
                 unidadeCadastrada("2", "FUNDO SEM LEI", QVariant()) && // no law
                 unidadeCadastrada("3", "FUNDO LEI SEM ANO", 901) &&    // law not registered at all
                 unidadeCadastrada("4", "FUNDO LEI DE OUTRA", 902) &&   // law of another entity
                 unidadeCadastrada("6", "   ", 900) &&                  // blank name
                 credito(e, 1, 1, "2", "5", JANEIRO) && credito(e, 2, 1, "2", "2", JANEIRO) &&
                 credito(e, 3, 1, "2", "3", JANEIRO) && credito(e, 4, 1, "2", "4", JANEIRO) &&
                 credito(e, 5, 1, "2", "6", JANEIRO) &&
                 credito(e, 6, 1, "2", "7", JANEIRO) &&                               // not in the register
                 credito(e, 7, 1, "2", "8", JANEIRO) && orcamento(e, 8, 1, "2", "8"), // in the budget
             qPrintable(e.erro()));
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkZeroADireitaNaUnidade = opcao; });

    const ResultadoGerador r = e.rodar(QStringLiteral("UNIDADE_ORCAMENTARIA.XML"), UNIDADE_ORCAMENTARIA);
    // Query order: by unit text "2" < "3" < "4" < "5" < "6".
    QStringList esperadas{unidades[1], unidades[2], unidades[3], unidades[0], unidades[4]};
    QCOMPARE(coluna(r.registros, "UNOR_Codigo"), esperadas);
    // The organ is not filled with zeros: it was stored as 2 and goes out as 2, five times.
    QCOMPARE(coluna(r.registros, "ORG_Codigo"), QStringList(5, "2"));
    // In the order 2, 3, 4, 5, 6. A law without a registered year leaves the field empty, while
    // the law of the other entity still supplies 2016 and gives 00902/2016 with a warning.
    QCOMPARE(coluna(r.registros, "LEI_Numero"),
             (QStringList{"", "", "00902/2016", "00900/2016", "00900/2016"}));
    // The messages write the unit with three digits, 2.002, and are the same for both options: the
    // zero to the right changes the record but not the log. The warning about law 902 is not in
    // this list and is fetched by status below.
    QCOMPARE(
        descricoes(r.log),
        (QStringList{"Lei da Unidade Orçamentária do Orgão não pode ser vazio (Orgão:2.002 - FUNDO SEM LEI)",
                     "Data da Lei 901 da Unidade Orçamentária do Orgão não pode ser vazio (Orgão:2.003)",
                     "Nome do Orgão não pode ser vazio (Orgão:2.006)"}));
    QCOMPARE(descricoes(r.log, "ADVERTENCIA"),
             QStringList{"Lei não esta cadastrada na tabela de Leis (Lei: '902')"});
    QCOMPARE(r.log[0].resolver, QStringLiteral("Menu Lanç. Manual > 07 - Unidade Orçamentária"));
    // The errors hold back the whole file, including the unit that had nothing wrong.
    QVERIFY(!r.gravado);
}

// Outside the monthly load the budget line alone is enough to list a unit, whereas the monthly
// load in unidade() drops unit 7 for lacking a register.
void TstOrgaos::unidadeSemCadastroForaDaCargaMensal()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Unit 8 is budgeted by entity 2 and must not appear. Organs behave differently: orgao()
    // expects the ones that only entity 2 has in its budget.
    QVERIFY2(prepararOrgaos(e) && orcamento(e, 1, 1, "05", "7") && orcamento(e, 2, 1, "05", "9", "99") &&
                 orcamento(e, 3, 2, "05", "8"),
             qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = PecasPlanejamento});
    const ResultadoGerador r = e.rodar(QStringLiteral("UNIDADE_ORCAMENTARIA.XML"), UNIDADE_ORCAMENTARIA);
    // The unit missing from the register is listed and draws its errors; power 99 and the other entity
    // are left out.
    QCOMPARE(coluna(r.registros, "UNOR_Codigo"), QStringList{"07"});
    // With no register row both the law and the name are empty, so one unit draws two errors, and
    // the first message ends in " - )" where the name would be.
    QCOMPARE(descricoes(r.log),
             (QStringList{"Lei da Unidade Orçamentária do Orgão não pode ser vazio (Orgão:05.007 - )",
                          "Nome do Orgão não pode ser vazio (Orgão:05.007)"}));
}

void TstOrgaos::semTelaGravaComErrosECodigos()
{
    // The policy is what sets this test apart: with semTela() an error is recorded but does not
    // stop the writing.
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Organ 07 serves two checks: its blank name draws the error, and its type 27 would exclude it
    // if the entity were taken as type 1. TABEMPRESA is set to type 2, so two records prove that
    // the type was read from there.
    QVERIFY2(prepararOrgaos(e) && novoOrgao(e, "05", "SECRETARIA DE OBRAS", 2) &&
                 novoOrgao(e, "07", "  ", 27) && credito(e, 1, 1, "05", "01", JANEIRO) &&
                 credito(e, 2, 1, "07", "01", JANEIRO) &&
                 e.executar(QStringLiteral("UPDATE TABEMPRESA SET TIPO = 2 WHERE EMPRESA = 1")),
             qPrintable(e.erro()));
    // The headless run reads the entity's type itself.
    e.contexto().TIpoENT.clear();
    const ResultadoGerador r = e.rodar(QStringLiteral("ORGAO.XML"), ORGAO);
    // The default policy refuses to write with a blank name in the log; here the file is written
    // with both organs, the faulty one included.
    QVERIFY(r.gravado);
    QCOMPARE(r.gravados.quantidade(), 2);
    // The headless log is read from its own table, where the entry carries a code made of the
    // file's name and a number, and the type shortened to E.
    const TabelaMemoria &log = e.tabelaLog();
    QCOMPARE(log.quantidade(), 1);
    QCOMPARE(log.texto(0, "erro"), QStringLiteral("ORGAO.00001"));
    QCOMPARE(log.texto(0, "descricao"), QStringLiteral("Orgão"));
    QCOMPARE(log.texto(0, "tipo"), QStringLiteral("E"));
}

// An organ code registered twice (TABORGAO's key is entity, power and organ): by another entity, or in
// another power under a name with "EXTRA", which the run's check of repeated organs leaves out. The budget
// line's organ is one register row, of its own entity and power, else of its entity, else the first; the
// file has one row per organ, and a warning names the rows when they disagree.
void TstOrgaos::orgaoCadastradoDuasVezes_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("carga");
    QTest::addColumn<int>("entidadeDaFicha");
    QTest::addColumn<QVariantList>("outroCadastro");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    const int M = CargaMensal, P = PecasPlanejamento;
    // Values in the order of the INSERT in the test: entity, power, name, type. The organ is 05 in
    // both registers, so entity and power are what tell them apart.
    const QVariantList camara{2, "01", "OBRAS DA CÂMARA", 1};
    const QVariantList extra{1, "03", "FUNDO EXTRA DE OBRAS", 3};
    // The warning lists both registers in the same order whichever one wins; %1 is the name that
    // went into the file.
    const QString nomes = QStringLiteral(
        "ADVERTENCIA|1|Orgão 05 cadastrado com mais de um nome (entidade 1, poder 02: SECRETARIA DE OBRAS; "
        "entidade 2, poder 01: OBRAS DA CÂMARA): vai no arquivo %1|Módulo Contas > Cadastros Auxiliares > 1 "
        "- "
        "Tabela da Despesa");
    // %1 is the second register and %2 the type chosen. With camara and a line of entity 2 the
    // text reads "entidade 2, poder 01: 1" and ends in "tipo 1".
    const QString tipos = QStringLiteral("ADVERTENCIA|1|Orgão 05 cadastrado com mais de um tipo (entidade 1, "
                                         "poder 02: 2; %1): vai no arquivo o "
                                         "tipo %2|Módulo Aplic > Configurações > Tipo de Orgão");
    // clang-format off
    QTest::newRow("ORGAO mensal: o nome da entidade da ficha") << "ORGAO.XML" << M << 1 << camara << QStringList{"05|SECRETARIA DE OBRAS"} << QStringList{nomes.arg("SECRETARIA DE OBRAS")};
    QTest::newRow("ORGAO mensal: ficha da outra entidade, o nome dela") << "ORGAO.XML" << M << 2 << camara << QStringList{"05|OBRAS DA CÂMARA"} << QStringList{nomes.arg("OBRAS DA CÂMARA")};
    QTest::newRow("ORGAO planejamento: o nome da entidade da ficha") << "ORGAO.XML" << P << 1 << camara << QStringList{"05|SECRETARIA DE OBRAS"} << QStringList{nomes.arg("SECRETARIA DE OBRAS")};
    // Entity 3 has no register for organ 05, so neither its own entity nor its power can decide,
    // and the first row, of entity 1, is used.
    QTest::newRow("ORGAO planejamento: entidade sem cadastro, o primeiro") << "ORGAO.XML" << P << 3 << camara << QStringList{"05|SECRETARIA DE OBRAS"} << QStringList{nomes.arg("SECRETARIA DE OBRAS")};
    QTest::newRow("ORGAO_TIPO mensal: o tipo da entidade da ficha") << "ORGAO_TIPO.XML" << M << 1 << camara << QStringList{"05|2"} << QStringList{tipos.arg("entidade 2, poder 01: 1", "2")};
    QTest::newRow("ORGAO_TIPO planejamento: ficha da outra entidade") << "ORGAO_TIPO.XML" << P << 2 << camara << QStringList{"05|1"} << QStringList{tipos.arg("entidade 2, poder 01: 1", "1")};
    // Both registers belong to entity 1, so the power decides: the line has 02, which gives type
    // 2, while the register under power 03 has type 3.
    QTest::newRow("ORGAO_TIPO planejamento: também extraorçamentário em outro poder") << "ORGAO_TIPO.XML" << P << 1 << extra << QStringList{"05|2"} << QStringList{tipos.arg("entidade 1, poder 03: 3", "2")};
    // clang-format on
}

void TstOrgaos::orgaoCadastradoDuasVezes()
{
    QFETCH(QString, arquivo);
    QFETCH(int, carga);
    QFETCH(int, entidadeDaFicha);
    QFETCH(QVariantList, outroCadastro);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    const QString orgao = QStringLiteral(
        "INSERT INTO TABORGAO (EMPRESA, PODER, ORGAO, NOME, CODAUDESP) VALUES (?, ?, '05', ?, ?)");
    // The line's power follows the register expected to win: entity 2 is registered under 01, the
    // others use 02.
    const QString poder = entidadeDaFicha == 2 ? QStringLiteral("01") : QStringLiteral("02");
    // credito() writes power 02, so the monthly branch corrects it afterwards. The UPDATE has no
    // WHERE because DESDIS holds a single row here.
    QVERIFY2(prepararOrgaos(e) && e.executar(orgao, {1, "02", "SECRETARIA DE OBRAS", 2}) &&
                 e.executar(orgao, outroCadastro) &&
                 (carga == CargaMensal
                      ? credito(e, 1, entidadeDaFicha, "05", "01", JANEIRO) &&
                            e.executar(QStringLiteral("UPDATE DESDIS SET PODER = ?"), {poder})
                      : orcamento(e, 1, entidadeDaFicha, "05", "01", poder)),
             qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = carga});
    // The chosen entity is also the line's, since the monthly load reads the credits of the chosen
    // entity only.
    definirEntidade(e.contexto(), entidadeDaFicha);
    // Type 2 keeps the exclusion of organ types out of the way, so the result depends on the
    // choice of register alone.
    e.contexto().TIpoENT = QStringLiteral("2");
    const ResultadoGerador r = e.rodar(arquivo, arquivo == QLatin1String("ORGAO.XML") ? &ORGAO : &ORGAO_TIPO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // A disagreement between registers is a warning, so the file is written even under the default
    // policy.
    QVERIFY(r.gravado);
}

// The unit's law (TCEMT_LEI has no key: a number may be registered for several years and entities): the
// law of the year of the unit's law date, of its entity; without that date, the latest year and a warning.
void TstOrgaos::leiDaUnidade_data()
{
    QTest::addColumn<int>("carga");
    QTest::addColumn<QVariant>("dataLei");
    QTest::addColumn<QList<QVariantList>>("leis");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    const int M = CargaMensal, P = PecasPlanejamento;
    // Entity, number and year, in the order the INSERT binds them. The same number in two years
    // leaves the choice to the unit's law date.
    const QList<QVariantList> doisAnos{{1, 812, 2015}, {1, 812, 2016}};
    // A null value that keeps the date type, bound as NULL in DT_LEI.
    const QVariant semData(QMetaType(QMetaType::QDate));
    // clang-format off
    QTest::newRow("mensal: número em dois anos, o da data da lei") << M << QVariant(QDate(2016, 11, 30)) << doisAnos << QStringList{"02|001|FUNDO DE SAÚDE|00812/2016"} << QStringList{};
    // The date points to 2015, the older year, so a generator that always took the latest would
    // give 00812/2016 and fail.
    QTest::newRow("planejamento: número em dois anos, o da data da lei") << P << QVariant(QDate(2015, 3, 2)) << doisAnos << QStringList{"02|001|FUNDO DE SAÚDE|00812/2015"} << QStringList{};
    // Both years appear in the warning in ascending order, and the file takes the last, 2016.
    QTest::newRow("mensal: sem data da lei, o ano mais recente, com advertência") << M << semData << doisAnos << QStringList{"02|001|FUNDO DE SAÚDE|00812/2016"} << QStringList{"ADVERTENCIA|1|Lei 812 da Unidade Orçamentária (Orgão:02.001) cadastrada em mais de um ano (2015, 2016) e a data da lei da unidade não diz qual: vai no arquivo a Lei 00812/2016|Menu Lanç. Manual > 07 - Unidade Orçamentária"};
    // Two rows match number and year. The unit must still come out once, since a plain join with
    // TCEMT_LEI would repeat it, and there is no warning because the year is not in doubt.
    QTest::newRow("planejamento: lei de duas entidades no mesmo ano") << P << QVariant(QDate(2016, 11, 30)) << QList<QVariantList>{{2, 812, 2016}, {1, 812, 2016}} << QStringList{"02|001|FUNDO DE SAÚDE|00812/2016"} << QStringList{};
    // clang-format on
}

void TstOrgaos::leiDaUnidade()
{
    QFETCH(int, carga);
    QFETCH(QVariant, dataLei);
    QFETCH(QList<QVariantList>, leis);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The unit is stored as 01 and goes out as 001. Its law date is the value under test; the laws
    // themselves are inserted afterwards, one by one, because their number varies by row.
    QVERIFY2(
        prepararOrgaos(e) &&
            e.executar(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, EMPRESA, ORGAO, UNIDADE, NOME, "
                                      "LEI_NUMERO, DT_LEI, PODER) VALUES ('02001', 1, '02', '01', "
                                      "'FUNDO DE SAÚDE', 812, ?, '02')"),
                       {dataLei}) &&
            (carga == CargaMensal ? credito(e, 1, 1, "02", "01", JANEIRO) : orcamento(e, 1, 1, "02", "01")),
        qPrintable(e.erro()));
    for (const QVariantList &l : leis)
        QVERIFY2(
            e.executar(
                QStringLiteral("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO) VALUES (?, ?, ?)"), l),
            qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = carga});
    const ResultadoGerador r = e.rodar(QStringLiteral("UNIDADE_ORCAMENTARIA.XML"), UNIDADE_ORCAMENTARIA);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QVERIFY(r.gravado);
}

// A unit registered twice (TABUNIDADE's key is CODLO, organ and unit written together, and two ways of
// writing them give two rows): the budget line's unit is one register row, of its own entity first, and a
// warning names the rows.
void TstOrgaos::unidadeCadastradaDuasVezes_data()
{
    QTest::addColumn<int>("carga");
    QTest::addColumn<int>("entidadeDaFicha");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    // The registers are identified by CODLO, 02001 and 0201, since organ and unit are the same in
    // both. %1 receives the name that went into the file.
    const QString cadastros = QStringLiteral(
        "ADVERTENCIA|1|Unidade Orçamentária 02.001 cadastrada mais de uma vez (02001: FUNDO DE SAÚDE, "
        "lei 812; 0201: FUNDO DA CÂMARA, lei 812): vai no arquivo %1|Menu Lanç. Manual > 07 - Unidade "
        "Orçamentária");
    // clang-format off
    QTest::newRow("mensal: o cadastro da entidade da ficha") << int(CargaMensal) << 1 << QStringList{"02|001|FUNDO DE SAÚDE|00812/2016"} << QStringList{cadastros.arg("FUNDO DE SAÚDE")};
    // The line of entity 2 picks the register 0201 even though 02001 was inserted first and comes
    // first in the message.
    QTest::newRow("mensal: ficha da outra entidade, o cadastro dela") << int(CargaMensal) << 2 << QStringList{"02|001|FUNDO DA CÂMARA|00812/2016"} << QStringList{cadastros.arg("FUNDO DA CÂMARA")};
    QTest::newRow("planejamento: o cadastro da entidade da ficha") << int(PecasPlanejamento) << 1 << QStringList{"02|001|FUNDO DE SAÚDE|00812/2016"} << QStringList{cadastros.arg("FUNDO DE SAÚDE")};
    // clang-format on
}

void TstOrgaos::unidadeCadastradaDuasVezes()
{
    QFETCH(int, carga);
    QFETCH(int, entidadeDaFicha);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Both registers carry law 812 and the same law date, so they differ in name, entity and
    // CODLO, and the law number in the file does not depend on the choice.
    const QString unidade = QStringLiteral("INSERT INTO TABUNIDADE (CODLO, EMPRESA, ORGAO, UNIDADE, NOME, "
                                           "LEI_NUMERO, DT_LEI, PODER) VALUES (?, ?, '02', '01', ?, 812, "
                                           "'2016-11-30', '02')");
    // The law is registered for the entity of the line. Registered for another one, it would add
    // the warning of an unregistered law seen in unidade() and blur the comparison of the log.
    QVERIFY2(
        prepararOrgaos(e) && e.executar(unidade, {"02001", 1, "FUNDO DE SAÚDE"}) &&
            e.executar(unidade, {"0201", 2, "FUNDO DA CÂMARA"}) &&
            e.executar(QStringLiteral("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO) VALUES (?, 812, "
                                      "2016)"),
                       {entidadeDaFicha}) &&
            (carga == CargaMensal ? credito(e, 1, entidadeDaFicha, "02", "01", JANEIRO)
                                  : orcamento(e, 1, entidadeDaFicha, "02", "01")),
        qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = carga});
    // The default entity would not see the credit of entity 2, so the choice has to follow the
    // line.
    definirEntidade(e.contexto(), entidadeDaFicha);
    const ResultadoGerador r = e.rodar(QStringLiteral("UNIDADE_ORCAMENTARIA.XML"), UNIDADE_ORCAMENTARIA);
    // One record in spite of two matching registers: the second contributes to the warning and not
    // to the file.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QVERIFY(r.gravado);
}

} // namespace

// As with any QObject class declared in a .cpp, the moc file is included below, after the class.
// The guiless main needs no display.
QTEST_GUILESS_MAIN(TstOrgaos)
#include "tst_orgaos.moc"
