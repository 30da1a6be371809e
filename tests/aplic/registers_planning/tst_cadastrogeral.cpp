// CADASTRO_GERAL.XML e CADASTRO_GERAL_SOCIO.XML: seleção da carga mensal (cadastrados no mês, não enviados)
// e da carga de envio imediato (participantes e órgão de adesão das licitações da data de envio), tipo de
// pessoa e dados da empresa, registros, município, CEP, verificações, e a verificação dos sócios contra o
// arquivo de fornecedores gravado na mesma pasta.
#include "CadastroGeral.h"
#include "ExecutorGerador.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"
#include "TextosGerador.h"

#include <QFile>
#include <QTest>

namespace {

// Runs the supplier and partner generators against a seeded database and compares the rows and log
// entries they return with hand-worked values. Each scenario clears the tables with
// prepararCadastro, inserts Fornecedor rows, sets the load if it is not the monthly one, and then
// calls rodar with the file name and the generator. Fornecedor is filled by position, so the order
// of its members is part of every initialiser below, and members left out take the defaults of a
// valid address in Cuiabá registered on 12 January 2017. The value tests share a single run made
// in initTestCase, while the other scenarios build an executor of their own. The partner scenarios
// run the supplier file first.
struct Fornecedor {
    int codif;
    QVariant insmf;
    QVariant codtip;
    QVariant tipoEmpresaTce;
    QVariant tipoEmpresa;
    QVariant simples;
    QVariant inscim;
    QVariant inest;
    QString nome;
    QString ender = QStringLiteral("RUA A");
    QString numero = QStringLiteral("10");
    QString bairro = QStringLiteral("CENTRO");
    QString cidade = QStringLiteral("CUIABÁ");
    QVariant codcidade = QStringLiteral("5103403");
    QString uf = QStringLiteral("MT");
    QString cep = QStringLiteral("78050000");
    QVariant enviado = QVariant();
    QDate cadastro = QDate(2017, 1, 12);
};

// Must run after pronto() and before any insert or run. It defines the datasets in the executor's
// data module, empties the tables the scenarios fill and puts the municipality reference file in
// place. False means a step failed and the scenario has to stop.
bool prepararCadastro(ExecutorGerador &e)
{
    // Needed only as the target of the registration call and dropped on return, because rodar
    // receives the generator function directly.
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    // Table names cannot be bound as SQL parameters, so they are joined into the text. The links
    // to partners go before the suppliers they point to.
    for (const char *t : {"DESFOR_SOCIOS", "DESFOR", "TABMUNICIPIO", "PROLIC"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    // QFile::copy refuses to overwrite an existing file, so a copy already in the folder has to go
    // first or the next step would return false.
    QFile::remove(e.pastaReferencia() + QStringLiteral("MUNICIPIO.xml"));
    return QFile::copy(aplicFonte("/db/referencia/MUNICIPIO.xml"),
                       e.pastaReferencia() + QStringLiteral("MUNICIPIO.xml")) &&
           e.executar(
               QStringLiteral("INSERT INTO TABMUNICIPIO (CODIGO, UF, NOMECIDADE) VALUES ('5108402', 'MT', "
                              "'VÁRZEA GRANDE')"));
}

// Binds the 18 members in the order of the column list, and the last two columns are literals: a
// fixed telephone and a null fax. A new member needs its column, its placeholder and its value at
// the same position. The city name goes to CEPCI, not to a column named after the city.
bool inserirFornecedor(ExecutorGerador &e, const Fornecedor &f)
{
    return e.executar(
        QStringLiteral(
            "INSERT INTO DESFOR (CODIF, INSMF, CODTIP, TIPO_EMPRESA_TCE, TIPO_EMPRESA, SIMPLESNACIONAL, "
            "INSCIM, INEST, NOME, ENDER, NUMERO, BAIRRO, CEPCI, CODCIDADE, UF, CEP, ENVIADO_TCE, DTCAD, "
            "TELEF, FAX) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '6533221100', NULL)"),
        {f.codif, f.insmf, f.codtip, f.tipoEmpresaTce, f.tipoEmpresa, f.simples, f.inscim, f.inest, f.nome,
         f.ender, f.numero, f.bairro, f.cidade, f.codcidade, f.uf, f.cep, f.enviado, f.cadastro});
}

// Links two supplier codes, company first and partner second. The partner is an ordinary DESFOR
// row, so its name and document come from there. Leaving out junta stores a null date.
bool socio(ExecutorGerador &e, int empresa, int socio, const QVariant &junta = QVariant())
{
    return e.executar(
        QStringLiteral("INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, DT_JUNTACOMER) VALUES (?, ?, ?)"),
        {empresa, socio, junta});
}

// The row of the written dataset with the name.
int linha(const TabelaMemoria &t, const QString &nome)
{
    // Gives -1 when no row has the name, which sociosContraOArquivoPai uses to prove an absence.
    // Names must therefore be unique within a scenario, since documents are repeated on purpose.
    return t.localizar(QStringLiteral("CG_Nome"), nome);
}

// Sorts a copy, so that two lists can be compared as sets with duplicates kept: a missing or an
// extra entry still fails, a different order does not.
QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

using TextosGerador::descricoes;

using TextosGerador::NULO;

// Qt Test calls initTestCase before the other slots and skips them if it fails, so valores can
// rely on the stored result. valores runs once per row of valores_data, the slot paired with it by
// the _data suffix.
class TstCadastroGeral : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void layouts();
    void valores_data();
    void valores();
    void verificacoes();
    void envioImediato();
    void sociosContraOArquivoPai();
    void semTela();

  private:
    // Built in initTestCase and kept for the life of the test object. The other scenarios use
    // local executors, so their inserts do not go through this one.
    std::unique_ptr<ExecutorGerador> m_e;
    // Result of the single supplier run, filled by initTestCase and only read afterwards.
    ResultadoGerador m_r;
};

// Each column is described as name, type and size, such as CG_Nome:S:60 for a text of 60, and
// integer columns show size 0. The order of the list counts too, so moving a column fails the test
// as much as resizing it.
void TstCadastroGeral::layouts()
{
    // The registration alone defines the columns, so a bare data module is enough here and no
    // executor or supplier is needed.
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(dados, registro);
    // clang-format off
    QCOMPARE(descreverLayout(dados, "CADASTRO_GERAL.XML"),
             QStringList({"CG_Identificacao:S:20", "CG_TipoPessoa:S:1", "CG_TipoEmpresa:I:0", "CG_Nacionalidade:S:1", "CG_Nome:S:60", "CG_Endereco:S:50", "CG_Complemento:S:20", "CG_Bairro:S:30", "CG_CEP:S:9", "CG_Fone:S:20", "CG_CelFone:S:20", "CG_Email:S:70", "CG_MicroPequenaEmpresa:I:0", "CG_OptanteSimplesNacional:S:1", "CG_CodMunicipio:S:6", "CG_InscricaoMunicipal:S:20", "CG_InscricaoEstadual:S:20"}));
    QCOMPARE(descreverLayout(dados, "CADASTRO_GERAL_SOCIO.XML"),
             QStringList({"CG_Identificacao:S:20", "CGS_Identificacao:S:20", "CGS_DataJuntaComercial:S:10", "CGS_Nome:S:50", "CGS_Nacionalidade:S:1"}));
    // clang-format on
    QCOMPARE(colunasSemCorte(dados, QStringLiteral("CADASTRO_GERAL.XML")), QStringList());
    // An empty list is expected for both files: a column reported by colunasSemCorte fails the
    // test.
    QCOMPARE(colunasSemCorte(dados, QStringLiteral("CADASTRO_GERAL_SOCIO.XML")), QStringList());
}

// One run over a table of suppliers, one per rule; valores() reads what each became.
void TstCadastroGeral::initTestCase()
{
    m_e = std::make_unique<ExecutorGerador>();
    ExecutorGerador &e = *m_e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararCadastro(e), qPrintable(e.erro()));
    // Every supplier needs its own name, because valores finds rows by it. One more supplier that
    // passes the selection also changes the count checked at the end of this method.
    const QList<Fornecedor> fornecedores{
        // CPF without supplier type: person; company data and registrations dropped.
        {1, "12345678909", {}, {}, "ME", "S", "111", "222", "PESSOA FISICA"},
        // CNPJ without type, company type 1, "ME", no Simples answer: flag 1, option N, registrations
        // "NÃO POSSUI"; no city code: taken from TABMUNICIPIO by city and state.
        {2,
         "33.444.555/0001-81",
         {},
         "1",
         "ME",
         {},
         {},
         {},
         "EMPRESA ME",
         "AV B",
         "",
         "PORTO",
         "VÁRZEA GRANDE",
         {}},
        // Company type 10: no flag, no option, whatever DESFOR holds.
        {3, "55666777000181", "01", "10", "EPP", "S", "9", "8", "EMPRESA TIPO 10"},
        // Company type 2 of another size: flag 3 and no option.
        {4, "55666777000181", "01", "2", "XX", "S", "9", "8", "EMPRESA PORTE XX"},
        // Company type out of the court's list: the suite's type decides (01: 2); EPP with option " S ".
        {5, "33444555000181", "01", "77", "EPP", "S", {}, "8", "EMPRESA EPP"},
        // Old municipality code, replaced.
        {6,
         "12345678909",
         "02",
         {},
         {},
         {},
         {},
         {},
         "MUNICIPIO ANTIGO",
         "RUA C",
         "1",
         "CENTRO",
         "ÁGUA BOA",
         "510452"},
        // Already sent, and registered in another month: left out.
        {7,
         "12345678909",
         "02",
         {},
         {},
         {},
         {},
         {},
         "JA ENVIADO",
         "RUA",
         "1",
         "B",
         "C",
         "5103403",
         "MT",
         "78050000",
         "S"},
        {8,
         "12345678909",
         "02",
         {},
         {},
         {},
         {},
         {},
         "FEVEREIRO",
         "RUA",
         "1",
         "B",
         "C",
         "5103403",
         "MT",
         "78050000",
         {},
         QDate(2017, 2, 1)},
    };
    // Stops at the first insert that fails, since a missing supplier would otherwise show up only
    // later as a wrong count.
    for (const Fornecedor &f : fornecedores)
        QVERIFY2(inserirFornecedor(e, f), qPrintable(e.erro()));
    // No load is set before this call, so the run uses the executor's default, which selects the
    // suppliers registered in January 2017.
    m_r = e.rodar(QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL);
    // The log must be empty, so the six selected suppliers also prove that none of these odd but
    // valid cases raises an error or a warning.
    QCOMPARE(m_r.log.size(), 0);
    QVERIFY(m_r.gravado);
    // Eight suppliers go in; number 7 is marked as sent and number 8 is dated 1 February, which
    // leaves six.
    QCOMPARE(m_r.gravados.quantidade(), 6);
}

// Each row names a supplier, the columns to read and the expected text of each, matched by
// position. Numbers are written as text, and NULO stands for a null field, as distinct from an
// empty one.
void TstCadastroGeral::valores_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QStringList>("valores");
    const QStringList campos{"CG_Identificacao",
                             "CG_TipoPessoa",
                             "CG_TipoEmpresa",
                             "CG_MicroPequenaEmpresa",
                             "CG_OptanteSimplesNacional",
                             "CG_InscricaoMunicipal",
                             "CG_InscricaoEstadual",
                             "CG_CodMunicipio",
                             "CG_CEP",
                             "CG_Endereco",
                             "CG_Email",
                             "CG_Nacionalidade"};
    // The 11 digits 12345678909 come out punctuated and give person type 1 although CODTIP is
    // null. The city code 5103403 loses its last digit and becomes 510340, and street and number
    // are joined with a comma.
    QTest::newRow("CPF sem tipo") << "PESSOA FISICA" << campos
                                  << QStringList{"123.456.789-09", "1",         NULO,       NULO, "", "", "",
                                                 "510340",         "78050-000", "RUA A,10", "",   "1"};
    // The document was stored with punctuation and comes out the same as one stored as digits. The
    // empty number still leaves the comma, giving "AV B,". The looked-up code 5108402 is cut to
    // 510840.
    QTest::newRow("CNPJ sem tipo, ME")
        << "EMPRESA ME" << campos
        << QStringList{"33.444.555/0001-81", "2",      "1",         "1",     "N", "NÃO POSSUI",
                       "NÃO POSSUI",         "510840", "78050-000", "AV B,", "",  "1"};
    QTest::newRow("tipo de empresa 10")
        << "EMPRESA TIPO 10" << campos
        << QStringList{"55.666.777/0001-81", "2",        "10", NULO, "", "9", "8", "510340",
                       "78050-000",          "RUA A,10", "",   "1"};
    // Flag 3 is the value for a size that is neither ME (1) nor EPP (2). With it the stored "S"
    // for the Simples option is dropped, while the registrations 9 and 8 are kept.
    QTest::newRow("porte XX") << "EMPRESA PORTE XX" << campos
                              << QStringList{
                                     "55.666.777/0001-81", "2",        "2", "3", "", "9", "8", "510340",
                                     "78050-000",          "RUA A,10", "",  "1"};
    // The two registrations are handled apart: the null municipal one becomes "NÃO POSSUI" and the
    // state one keeps its 8. For a person, as in the first row, both stay blank instead.
    QTest::newRow("EPP") << "EMPRESA EPP" << campos
                         << QStringList{
                                "33.444.555/0001-81", "2",        "2", "2", "S", "NÃO POSSUI", "8", "510340",
                                "78050-000",          "RUA A,10", "",  "1"};
    // A row may list fewer columns, because valores loops over the row's own list. The stored
    // 510452 has six digits already and comes out as 510002.
    QTest::newRow("município antigo") << "MUNICIPIO ANTIGO" << QStringList{"CG_TipoPessoa", "CG_CodMunicipio"}
                                      << QStringList{"1", "510002"};
}

void TstCadastroGeral::valores()
{
    QFETCH(QString, nome);
    QFETCH(QStringList, campos);
    QFETCH(QStringList, valores);
    const TabelaMemoria &t = m_r.gravados;
    const int l = linha(t, nome);
    // The index must be checked before it is used, as -1 is no valid row for the reads below.
    QVERIFY2(l >= 0, qPrintable(nome));
    for (int i = 0; i < campos.size(); ++i) {
        // Nullness is tested first, so that a null integer such as CG_TipoEmpresa of a person
        // cannot pass for an empty text or the other way round.
        const QString obtido = t.nulo(l, t.indiceCampo(campos[i])) ? NULO : t.texto(l, campos[i]);
        QVERIFY2(obtido == valores[i], qPrintable(campos[i] + ": " + obtido + " <> " + valores[i]));
    }
}

// Gives each supplier its own kind of bad data and checks the whole set of messages, so an
// unexpected extra error fails as well. The suppliers keep the default registration date, which
// puts them in the monthly load.
void TstCadastroGeral::verificacoes()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararCadastro(e), qPrintable(e.erro()));
    // Twelve digits fit neither a CPF (11) nor a CNPJ (14). With no supplier type to go by, this
    // gives two errors: the document and the type.
    Fornecedor cei{11, "123456789012", {}, {}, {}, {}, {}, {}, "CEI"};
    // The check digits are 00 where this number needs 09, so only the CPF message is expected; the
    // length alone still settles the type.
    Fornecedor cpfInvalido{12, "12345678900", {}, {}, {}, {}, {}, {}, "CPF INVALIDO"};
    Fornecedor cnpjInvalido{13, "33444555000182", {}, {}, {}, {}, {}, {}, "CNPJ INVALIDO"};
    // Everything is blank, and nine messages are expected. The house number is blank too but has
    // no message, so it is optional.
    Fornecedor vazio{14, {}, {}, {}, {}, {}, {}, {}, "", "", "", "", "", {}, "", ""};
    Fornecedor cepCurto{15, "12345678909", {}, {}, {}, {}, {}, {}, "CEP CURTO"};
    // Seven digits instead of eight.
    cepCurto.cep = QStringLiteral("7805000");
    Fornecedor municipio{16, "12345678909", {}, {}, {}, {}, {}, {}, "MUNICIPIO"};
    // The message quotes 999999, the code after its last digit is cut, not the 9999999 stored
    // here.
    municipio.codcidade = QStringLiteral("9999999");
    for (const Fornecedor &f : {cei, cpfInvalido, cnpjInvalido, vazio, cepCurto, municipio})
        QVERIFY2(inserirFornecedor(e, f), qPrintable(e.erro()));

    const ResultadoGerador r = e.rodar(QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL);
    // Both sides are sorted, so the order in which the generator makes its checks is free to
    // change.
    QCOMPARE(
        ordenadas(descricoes(r.log, "ERRO")),
        ordenadas({"CPF/CNPJ do Fornecedor n.º 11 Inválido", "Tipo do Fornecedor n.º 11 Inválido",
                   "CPF do Fornecedor n.º 12 Inválido", "CNPJ do Fornecedor n.º 13 Inválido",
                   "CPF/CNPJ do Fornecedor n.º 14 não pode ser vazio", "Tipo do Fornecedor n.º 14 Inválido",
                   "Nome do Fornecedor n.º 14 não pode ser vazio",
                   "Endereco do Fornecedor n.º 14 não pode ser vazio",
                   "Bairro do Endereço do Fornecedor n.º 14 não pode ser vazio",
                   "Cidade do Fornecedor n.º 14 não pode ser vazio",
                   "Código do Municipio do Fornecedor n.º 14 não pode ser vazio",
                   "CEP da Cidade do Fornecedor n.º 14 não pode ser vazio",
                   "UF da Cidade do Fornecedor n.º 14 não pode ser vazio",
                   "CEP da Cidade do Fornecedor n.º 15 inválido (7805000)",
                   "O Código do Municipio \"CUIABÁ\" do Fornecedor n.º \"16\" é inválido. Código Inválido => "
                   "\"999999\""}));
    // The hint for the user depends on the kind of error: type errors add what to fill in, and the
    // rest point only to the supplier screen.
    for (const EntradaLog &l : r.log) {
        if (l.descricao.startsWith(QStringLiteral("Tipo do Fornecedor")))
            QCOMPARE(l.resolver, QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores - "
                                                "Informar(1 para Pessoa Juridica ou 2 para Pessoa Fisica)"));
        else
            QCOMPARE(l.resolver, QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores"));
    }
    // Rows with errors are appended all the same; the errors keep the file from being written.
    QCOMPARE(r.registros.quantidade(), 6);
    // A CEP of the wrong length is kept as typed, without the hyphen that turns 78050000 into
    // 78050-000.
    QCOMPARE(r.registros.texto(linha(r.registros, "CEP CURTO"), "CG_CEP"), QStringLiteral("7805000"));
    // No type could be worked out from the 12 digits, so the column stays without a value rather
    // than taking a default.
    QCOMPARE(r.registros.texto(linha(r.registros, "CEI"), "CG_TipoPessoa"), QString());
    QVERIFY(!r.gravado);
}

// In this load a supplier is chosen through the biddings sent on the given date and not through
// its own registration date. The three suppliers cover entry as a participant, entry as the
// adhering body, and exclusion.
void TstCadastroGeral::envioImediato()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararCadastro(e), qPrintable(e.erro()));
    Fornecedor participante{30, "12345678909", {}, {}, {}, {}, {}, {}, "PARTICIPANTE"};
    // Registered well before the month of the load, so its presence in the result shows that the
    // registration date does not limit this selection.
    participante.cadastro = QDate(2016, 5, 1);
    Fornecedor carona{31, "33444555000181", {}, {}, {}, {}, {}, {}, "CARONA"};
    // Takes part only in bidding 902, which was sent a day later, so it must be left out.
    Fornecedor outraData{32, "12345678909", {}, {}, {}, {}, {}, {}, "OUTRA DATA"};
    for (const Fornecedor &f : {participante, carona, outraData})
        QVERIFY2(inserirFornecedor(e, f), qPrintable(e.erro()));
    // Bidding 901 carries the date of the load. It brings in supplier 30 through PROLIC and
    // supplier 31 through CODIF_ORGAO_CARONA, with no PROLIC row for the latter.
    QVERIFY2(
        e.executar(
            QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, DTENVIO_TCE, CODIF_ORGAO_CARONA) VALUES "
                           "(901, 1, '2017-03-15', 31)")) &&
            e.executar(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, DTENVIO_TCE) VALUES (902, 1, "
                                      "'2017-03-16')")) &&
            e.executar(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (901, 30)")) &&
            e.executar(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (902, 32)")),
        qPrintable(e.erro()));
    ContextoGeracao &c = e.contexto();
    // Has to come before rodar, which works from this context; without it the default load would
    // be run.
    definirCarga(c,
                 {.tipo = CargaEnvioImediato, .mes = QStringLiteral("03"), .dataEnvio = QDate(2017, 3, 15)});
    const ResultadoGerador r = e.rodar(QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL);
    QStringList nomes;
    for (int i = 0; i < r.registros.quantidade(); ++i)
        nomes << r.registros.texto(i, "CG_Nome");
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments. The expected names are already in sorted order.
    QCOMPARE(ordenadas(nomes), (QStringList{"CARONA", "PARTICIPANTE"}));
}

// Three links are seeded: a sent company with an unsent partner, and a new company with one sent
// and one unsent partner. Together they show that the partner's own mark decides the selection,
// not the company's.
void TstCadastroGeral::sociosContraOArquivoPai()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararCadastro(e), qPrintable(e.erro()));
    Fornecedor enviada{20, "33444555000181", "01", {}, {}, {}, {}, {}, "EMPRESA JA ENVIADA"};
    enviada.enviado = QStringLiteral("S");
    Fornecedor socioA{21, "12345678909", "02", {}, {}, {}, {}, {}, "SOCIO DA ENVIADA"};
    // An explicit "N" counts as not sent, just like the null mark of the other new suppliers.
    socioA.enviado = QStringLiteral("N");
    Fornecedor nova{22, "55666777000181", "01", {}, {}, {}, {}, {}, "EMPRESA NOVA"};
    Fornecedor socioEnviado{23, "98765432100", "02", {}, {}, {}, {}, {}, "SOCIO JA ENVIADO"};
    socioEnviado.enviado = QStringLiteral("S");
    // Has the same CPF as SOCIO DA ENVIADA, so the two partner rows can be told apart only by name
    // or by company.
    Fornecedor socioB{24, "12345678909", "02", {}, {}, {}, {}, {}, "SOCIO DA NOVA"};
    for (const Fornecedor &f : {enviada, socioA, nova, socioEnviado, socioB})
        QVERIFY2(inserirFornecedor(e, f), qPrintable(e.erro()));
    QVERIFY2(socio(e, 20, 21, QDate(2015, 3, 10)) && socio(e, 22, 23) && socio(e, 22, 24),
             qPrintable(e.erro()));

    // Must come before the partner run, which checks its companies against the supplier file
    // written here.
    const ResultadoGerador pai = e.rodar(QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL);
    QVERIFY(pai.gravado);
    // The sent company is missing from the parent file, which is the condition for the warning
    // expected below.
    QCOMPARE(linha(pai.gravados, "EMPRESA JA ENVIADA"), -1);

    const ResultadoGerador r = e.rodar(QStringLiteral("CADASTRO_GERAL_SOCIO.XML"), CADASTRO_GERAL_SOCIO);
    // The partner marked as sent is left out even though its company is listed; the partner of the company
    // already sent is written, with the integrity warning.
    QVERIFY(r.gravado);
    // Of the three links, only the one from company 22 to the sent partner 23 is dropped.
    QCOMPARE(r.gravados.quantidade(), 2);
    const int a = r.gravados.localizar(QStringLiteral("CGS_Nome"), QStringLiteral("SOCIO DA ENVIADA"));
    QVERIFY(a >= 0);
    QCOMPARE(r.gravados.texto(a, "CG_Identificacao"), QStringLiteral("33.444.555/0001-81"));
    QCOMPARE(r.gravados.texto(a, "CGS_Identificacao"), QStringLiteral("123.456.789-09"));
    // The date is written as day, month and year, so 2015-03-10 becomes 10/03/2015; a null date
    // gives an empty text, as the other partner shows.
    QCOMPARE(r.gravados.texto(a, "CGS_DataJuntaComercial"), QStringLiteral("10/03/2015"));
    const int b = r.gravados.localizar(QStringLiteral("CGS_Nome"), QStringLiteral("SOCIO DA NOVA"));
    QVERIFY(b >= 0);
    QCOMPARE(r.gravados.texto(b, "CGS_DataJuntaComercial"), QString());
    // One entry only: company 22 is in the parent file, so its partner raises nothing. The entry
    // is a warning, and the file was still written.
    QCOMPARE(r.log.size(), 1);
    QCOMPARE(r.log[0].status, QStringLiteral("ADVERTENCIA"));
    QCOMPARE(
        r.log[0].descricao,
        QStringLiteral("Advertência de Integridade Referencial - Lançamento feito no XML "
                       "\"CADASTRO_GERAL_SOCIO.XML\" não encontrado no XML Pai \"CADASTRO_GERAL\". Campos: "
                       "\"CG_Identificacao\" - Resultado Procurado: \"33.444.555/0001-81\""));
    // r.linha may be unset, so it is tested before its status is read.
    QVERIFY(r.linha && r.linha->status == QStringLiteral("COM ADVERTÊNCIA!"));
}

// Covers the policy without a screen, where log entries carry a numbered code per cause and a
// field name as subject. Both files are run on one executor, and the log is read once at the end.
void TstCadastroGeral::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararCadastro(e), qPrintable(e.erro()));
    Fornecedor semEndereco{40, "33444555000181", "01", {}, {}, {}, {}, {}, "SEM ENDERECO", ""};
    // Type "02" is given, yet a type error is still expected: with an empty document, the stored
    // type does not make up for it.
    Fornecedor semDocumento{41, {}, "02", {}, {}, {}, {}, {}, ""};
    Fornecedor cei{42, "123456789012", {}, {}, {}, {}, {}, {}, "CEI"};
    for (const Fornecedor &f : {semEndereco, semDocumento, cei})
        QVERIFY2(inserirFornecedor(e, f), qPrintable(e.erro()));
    // Company 99 has no supplier row. Partner 41 is thus linked twice, but the expected list holds
    // its two messages only once.
    QVERIFY2(socio(e, 40, 41) && socio(e, 99, 41), qPrintable(e.erro()));

    const ResultadoGerador r = e.rodar(QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL);
    QVERIFY(r.gravado); // errors never stop a file in the headless run
    const ResultadoGerador s = e.rodar(QStringLiteral("CADASTRO_GERAL_SOCIO.XML"), CADASTRO_GERAL_SOCIO);
    QVERIFY(s.gravado);
    QStringList codigos;
    // Holds the entries of both runs, supplier file first, because the second run adds to it.
    const TabelaMemoria &log = e.tabelaLog();
    // The entries are compared unsorted, so here the order counts: suppliers 40, 41 and 42, the
    // checks within each, then the partner.
    for (int i = 0; i < log.quantidade(); ++i)
        codigos << log.texto(i, "erro") + "|" + log.texto(i, "descricao") + "|" + log.texto(i, "problema");
    // Código, nome do campo como assunto e texto; o tipo ausente tem um código por causa (documento
    // vazio, 5; de outro tamanho, 15). A cópia sem tela dos sócios não verifica o arquivo pai.
    // clang-format off
    const QStringList esperado{
        "CADASTRO_GERAL.00007|Endereço|Endereço do Fornecedor n.º 40 não pode ser vazio",
        "CADASTRO_GERAL.00001|CPF/CNPJ|CPF/CNPJ do Fornecedor n.º 41 não pode ser vazio",
        "CADASTRO_GERAL.00005|Tipo|Tipo do Fornecedor n.º 41 Inválido",
        "CADASTRO_GERAL.00006|Nome|Nome do Fornecedor n.º 41 não pode ser vazio",
        "CADASTRO_GERAL.00004|CPF/CNPJ|CPF/CNPJ do Fornecedor n.º 42 Inválido",
        "CADASTRO_GERAL.00015|Tipo|Tipo do Fornecedor n.º 42 Inválido",
        "CADASTRO_GERAL_SOCIO.00002|CPF/CNPJ do Sócio|CPF/CNPJ do Fornecedor (Código: 41) não pode ser vazio",
        "CADASTRO_GERAL_SOCIO.00003|Nome do Sócio|Nome do Fornecedor (Código: 41) não pode ser vazio",
    };
    // clang-format on
    QCOMPARE(codigos, esperado);
}

} // namespace

// Supplies a main without a graphical application, so the tests can run where there is no display.
// The moc file is included after it because the class with Q_OBJECT is declared in a source file
// and not in a header.
QTEST_GUILESS_MAIN(TstCadastroGeral)
#include "tst_cadastrogeral.moc"
