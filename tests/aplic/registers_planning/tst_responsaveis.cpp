// Arquivos dos responsáveis: RESPONSAVEL.XML, RESPONSAVEL_PERIODO_ATIVIDADE.XML com o seu companheiro
// RESP_PERIODO_ATIVIDADE_FIM.XML, RESPONSAVEL_SALDO_DIVIDA.XML, RESPONSAVEL_DECLARACAO_BEM.XML,
// DECLARACAO_BENS.XML e REMUNERACAO_RESPONSAVEL.XML: as linhas do mês, os valores gravados, as conferências
// e os PDFs esperados, e a execução sem tela com os textos codificados.
#include "ExecutorGerador.h"
#include "FixturaOrcamento.h"
#include "RegistroGeradores.h"
#include "Responsaveis.h"
#include "TextosGerador.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using namespace TextosGerador;

// As linhas dos casos são inicializadas por designadores, deixando os demais campos no seu padrão; o GCC 12
// avisa de cada campo omitido mesmo com padrão declarado.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

const QString SERVIDOR = QStringLiteral("1 - SERVIDOR");
const QString OUTROS = QStringLiteral("2 - OUTROS");
// The solution text is the last field of an expected log entry and is compared whole, so menu
// name, arrows and final full stop must match what the generators write. Every error case of
// RESPONSAVEL.XML expects it unless it passes another one.
const QString RESOLVER = QStringLiteral(
    "Entre no Menu Aplic > Lançamento Manual > Menu 11 - Responsável > Cadastro de Responsáveis.");
// Only the RG error carries this longer hint. It is built from RESOLVER, which must stay defined
// above it: namespace-scope objects of one source file are initialised in the order they are
// written.
const QString RESOLVER_RG =
    RESOLVER + QStringLiteral(" A formatação do campo \"RESP_RG\" deve ser formado como "
                              "\"999999999/AAA-AA\", ou seja, nº do RG + barra + órgão emissor + "
                              "traço + UF");

// Uma pessoa da TCEMT_RESP, completa e válida salvo o que o caso muda.
struct Pessoa {
    // The only field without a default, so each case names it. For a SERVIDOR it becomes the
    // record's identifier, padded to ten digits ("123" gives 0000000123); for OUTROS the record
    // uses the CPF field instead.
    QString matricula;
    QString tipo = SERVIDOR;
    // The columns a case may need to leave NULL are QVariant rather than QString: passing
    // QVariant() binds a NULL, which an empty text would not do. The field also takes a CNPJ, and
    // the checks must tell the two apart from the number itself.
    QVariant cpf = QStringLiteral("111.444.777-35");
    // Sixteen characters, the length the RG check accepts: nine digits, the slash, three letters,
    // the dash and two letters. The cases with 15 and 17 characters change only the count of
    // digits.
    QVariant rg = QStringLiteral("123456789/SSP-MT");
    QVariant fone = QStringLiteral("(65)3000-0001");
    QVariant celular = QStringLiteral("(65)99999-0001");
    QVariant email = QStringLiteral("resp@municipio.mt.gov.br");
    // Null by default, since only a person with a period of responsibility 6 needs it; the other
    // people pass without it.
    QVariant crc;
};

// Um período da TCEMT_RESPATIV.
struct Periodo {
    // Debts and goods point at a period through this number: their CODATIV column holds it, so a
    // test that inserts them must reuse the code given here.
    int codigo;
    QString matricula;
    // The value drives several rules: "6" or "06" asks for the CRC, "18" together with ordenador
    // SIM asks for an appointment PDF, and "14" asks for a work plan PDF. The default triggers
    // none of them.
    QString resp = QStringLiteral("01");
    // "1" is a start, "2" an end and "3" someone who stays. The companion file renumbers them: 1
    // gives status 1, 2 gives status 3 and 3 gives status 2, the last with an empty exit date.
    QString ativ = QStringLiteral("1");
    QDate data = QDate(2017, 1, 10);
    QString ordenador = QStringLiteral("NÃO");
    QString orgao = QStringLiteral("02");
};

using Pessoas = QList<Pessoa>;
using Periodos = QList<Periodo>;

using fixtura::jan;

// Leaves the five tables holding just the rows of the case, so that expected record lists can be
// complete. It stops at the first statement that fails and returns false; callers then print
// e.erro(). A period may name a matrícula with no person, which some tests do on purpose.
bool prepararResponsaveis(ExecutorGerador &e, const Pessoas &pessoas, const Periodos &periodos)
{
    // Tables that point at others come first: debts and goods refer to periods, and periods refer
    // to people. TCEMT_REMRESP stands apart and is emptied here too, so the remuneration test can
    // start by calling this with two empty lists.
    for (const char *tabela :
         {"TCEMT_RESPDIV", "TCEMT_RESPBEM", "TCEMT_RESPATIV", "TCEMT_RESP", "TCEMT_REMRESP"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QLatin1String(tabela)))
            return false;
    for (const Pessoa &p : pessoas)
        if (!e.executar(
                QStringLiteral("INSERT INTO TCEMT_RESP (PESS_MATRICULA, TIPO, CPF, RG, FONE, CELULAR, EMAIL, "
                               "CRC) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {p.matricula, p.tipo, p.cpf, p.rg, p.fone, p.celular, p.email, p.crc}))
            return false;
    // The values are bound by position, and the column list puts ORG_CODIGO before ORDENADOR, the
    // reverse of the struct's order. A column added to one list must be added at the same place in
    // the other.
    for (const Periodo &p : periodos)
        if (!e.executar(
                QStringLiteral("INSERT INTO TCEMT_RESPATIV (CODIGO, PESS_MATRICULA, TIPO_RESP, TIPO_ATIV, "
                               "DATA_REF, ORG_CODIGO, ORDENADOR) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {p.codigo, p.matricula, p.resp, p.ativ, p.data, p.orgao, p.ordenador}))
            return false;
    return true;
}

// Changes the month of the load and its display text, leaving the other load fields at their
// defaults. Tests that do not call it run with the fixture's own load, and their expected results
// are those of January 2017.
void mensal(ExecutorGerador &e, const QString &mes)
{
    ContextoGeracao &c = e.contexto();
    definirCarga(c, {.mes = mes, .textoMes = mes + QStringLiteral(" - MES")});
}

// Keeps the registry alive for as long as the test runs generators. Declare it after the executor,
// because it registers on e.dados() and locals are destroyed in reverse order. layouts() uses a
// bare RegistroGeradores instead, since it has to query the registry, which is private here.
class RegistroResponsaveis
{
  public:
    explicit RegistroResponsaveis(ExecutorGerador &e)
    {
        registrarGeradoresResponsaveis(e.dados(), m_registro);
    }

  private:
    RegistroGeradores m_registro;
};

// The load folder as the log entries show it (the host's separators).
QString pasta(ExecutorGerador &e)
{
    return e.motor().caminhoExibido(QString());
}

// Puts an empty file in the load folder: the cases depend on the PDF being there, not on its
// content. mkpath() comes first because QFile does not create missing folders, and the name is
// simply appended, so pastaCarga() has to end with a separator.
void criarPDF(ExecutorGerador &e, const QString &nome)
{
    QDir().mkpath(e.pastaCarga());
    QFile f(e.pastaCarga() + nome);
    if (f.open(QIODevice::WriteOnly))
        f.close();
}

} // namespace
// The macro specialises a Qt template and so cannot be used inside the unnamed namespace, which is
// closed here and reopened below. Without the declarations the two list types could not serve as
// columns of the data tables.
Q_DECLARE_METATYPE(Pessoas)
Q_DECLARE_METATYPE(Periodos)
namespace {

// Qt Test runs the private slots in the order declared and calls each _data slot to fill the table
// of the test with the same name, which then runs once per row. Every test function builds its own
// executor, so each row starts afresh and tests can be moved or run alone.
class TstResponsaveis : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void responsavel_data();
    void responsavel();
    void periodo_data();
    void periodo();
    void periodoComErroNaoGravaCompanheiro();
    void saldoDivida_data();
    void saldoDivida();
    void declaracaoBem_data();
    void declaracaoBem();
    void remuneracao_data();
    void remuneracao();
    void semTela();
};

void TstResponsaveis::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresResponsaveis(e.dados(), registro);
    // Six names are bound although seven layouts are checked below: RESP_PERIODO_ATIVIDADE_FIM has
    // no entry here because it is produced by the run of RESPONSAVEL_PERIODO_ATIVIDADE.
    for (const char *m : {"RESPONSAVEL", "RESPONSAVEL_PERIODO_ATIVIDADE", "RESPONSAVEL_SALDO_DIVIDA",
                          "RESPONSAVEL_DECLARACAO_BEM", "DECLARACAO_BENS", "REMUNERACAO_RESPONSAVEL"})
        QVERIFY2(registro.vinculado(QString::fromLatin1(m)), m);

    // Three files start with these same five fields, so they are written once and joined to each
    // file's own. Each text is name, type and size. The sizes matter beyond this test: the 23 and
    // 19 of the PDF name fields are what cuts the longer file names in later cases.
    const QStringList periodo{"RESP_IdentificResponsavel:S:20", "TRESP_Codigo:S:2", "RESPPA_Tipo:S:1",
                              "RESPPA_Data:S:10", "ORG_Codigo:S:2"};
    // clang-format off
    const QList<std::pair<QString, QStringList>> esperados{
        {"RESPONSAVEL.XML", {"RESP_IdentificResponsavel:S:20", "RESP_IdentificTipo:I:0", "RESP_NumCRC:S:16"}},
        {"RESPONSAVEL_PERIODO_ATIVIDADE.XML", {"RESP_IdentificResponsavel:S:20", "TRESP_Codigo:S:2", "RESPPA_Data:S:10", "ORG_Codigo:S:2", "RESPPA_OrdenadorDespesa:S:1", "RESPPA_NomeArqPDF:S:23", "RESPPA_PlanoTrabalh_NomeArqPDF:S:23"}},
        {"RESP_PERIODO_ATIVIDADE_FIM.XML", {"ORG_Codigo:S:2", "RESP_IdentificResponsavel:S:20", "RESPPA_Data:S:10", "TRESP_Codigo:S:2", "RESPPAFIM_MesCompetencia:S:2", "RESPPAFIM_Status:S:1", "RESPPAFIM_DataSaida:S:10"}},
        {"RESPONSAVEL_SALDO_DIVIDA.XML", periodo + QStringList{"RSD_NumSequencial:I:0", "RSD_DataSaldo:S:10", "RSD_DescricaoOrigemDivida:S:256", "RSD_Valor:S:17"}},
        {"RESPONSAVEL_DECLARACAO_BEM.XML", periodo + QStringList{"RDB_NumSequencial:I:0", "RDB_DataDeclaracao:S:10", "BEM_Codigo:I:0", "RDB_ComplementoBem:S:256", "RDB_NumRegistroCartorio:S:20", "RDB_Cartorio:S:50", "RDB_EnderecoCartorio:S:80", "RDB_DataAquisicao:S:10", "CG_Identificacao:S:20", "RDB_Valor:S:17"}},
        {"DECLARACAO_BENS.XML", periodo + QStringList{"TDD_Codigo:I:0", "DB_NomeArqPDF:S:19"}},
        {"REMUNERACAO_RESPONSAVEL.XML", {"LEI_Numero:S:10", "TRESP_Codigo:S:2", "RMRESP_Data:S:10", "RMRESP_ValSubsidio:S:17"}},
    };
    // clang-format on
    for (const auto &[arquivo, campos] : esperados)
        QCOMPARE(descreverLayout(e.dados().layout(arquivo)), campos);
}

// Each row gives the month, the people, their periods, the records, the log and whether the file
// is written. Records are listed even when an error stops the writing, so a failing case still
// shows which value was rejected. Log entries read kind, record number counted from 1, problem and
// solution.
void TstResponsaveis::responsavel_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<Pessoas>("pessoas");
    QTest::addColumn<Periodos>("periodos");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    const Pessoa servidor{.matricula = "123"};
    const Pessoa outro{.matricula = "900", .tipo = OUTROS, .cpf = "123.456.789-09"};
    // The two texts go into one arg() call, which replaces both markers in a single pass. With
    // chained calls, a percent sign and digit inside the first text would be taken for a marker by
    // the second.
    auto erro = [](int registro, const QString &texto, const QString &resolver = RESOLVER) {
        return QStringLiteral("ERRO|%1|%2|%3").arg(registro).arg(texto, resolver);
    };

    // clang-format off
    QTest::newRow("servidor com início no mês") << "01" << Pessoas{servidor} << Periodos{{.codigo = 1, .matricula = "123"}} << QStringList{"0000000123|1|"} << QStringList{} << true;
    // The matrícula 900 appears nowhere in the record: for type 2 the identifier is the CPF as
    // formatted text. Its check digits hold: the weighted sums are 210 and 255, with remainders 1
    // and 2 by 11, giving 0 and 9.
    QTest::newRow("CPF válido de quem não é servidor") << "01" << Pessoas{outro} << Periodos{{.codigo = 1, .matricula = "900"}} << QStringList{"123.456.789-09|2|"} << QStringList{} << true;
    // A matrícula of zero counts as empty: the identifier comes out blank instead of ten zeros,
    // and the error stops the writing.
    QTest::newRow("matrícula 0") << "01" << Pessoas{{.matricula = "0"}} << Periodos{{.codigo = 1, .matricula = "0"}} << QStringList{"|1|"} << QStringList{erro(1, "Matricula do Responsável não pode ser vazio.")} << false;
    // The digits are the same as in the valid case above, so it is the missing punctuation that is
    // refused. The message quotes the text as stored, while the record already carries the
    // formatted number.
    QTest::newRow("CPF só com dígitos: inválido, gravado formatado") << "01" << Pessoas{{.matricula = "900", .tipo = OUTROS, .cpf = "12345678909"}} << Periodos{{.codigo = 1, .matricula = "900"}} << QStringList{"123.456.789-09|2|"} << QStringList{erro(1, "CPF do Responsavel N.º: \"12345678909\" é Inválido")} << false;
    QTest::newRow("CPF com dígitos errados") << "01" << Pessoas{{.matricula = "900", .tipo = OUTROS, .cpf = "123.456.789-00"}} << Periodos{{.codigo = 1, .matricula = "900"}} << QStringList{"123.456.789-00|2|"} << QStringList{erro(1, "CPF do Responsavel N.º: \"123.456.789-00\" é Inválido")} << false;
    // The type is the same 2 used with a CPF, so the choice of check and of message comes from the
    // number. The base 11.222.333/0001 gives weighted sums of 102 and 120, remainders 3 and 10 by
    // 11, hence the digits 8 and 1; the next case ends in 82 and fails.
    QTest::newRow("CNPJ válido") << "01" << Pessoas{{.matricula = "900", .tipo = OUTROS, .cpf = "11.222.333/0001-81"}} << Periodos{{.codigo = 1, .matricula = "900"}} << QStringList{"11.222.333/0001-81|2|"} << QStringList{} << true;
    QTest::newRow("CNPJ inválido") << "01" << Pessoas{{.matricula = "900", .tipo = OUTROS, .cpf = "11.222.333/0001-82"}} << Periodos{{.codigo = 1, .matricula = "900"}} << QStringList{"11.222.333/0001-82|2|"} << QStringList{erro(1, "CNPJ do Responsavel N.º: \"11.222.333/0001-82\" é Inválido")} << false;
    QTest::newRow("sem CPF") << "01" << Pessoas{{.matricula = "900", .tipo = OUTROS, .cpf = QVariant()}} << Periodos{{.codigo = 1, .matricula = "900"}} << QStringList{"|2|"} << QStringList{erro(1, "CPF do Responsável não pode ser vazio.")} << false;
    // An empty type leaves the integer field null, which the listing shows as <nulo>. The person
    // is then treated like someone who is not a servant: the identifier is the CPF, and the
    // message labels it CPF rather than MAT.
    QTest::newRow("sem tipo") << "01" << Pessoas{{.matricula = "900", .tipo = "", .cpf = "123.456.789-09"}} << Periodos{{.codigo = 1, .matricula = "900"}} << QStringList{"123.456.789-09|<nulo>|"} << QStringList{erro(1, "O Tipo do Responsavel N.º: CPF123.456.789-09 não pode ser vazio")} << false;
    // The RG is checked but is not a field of the file, so the record looks the same as in a valid
    // case; only the log and the refusal to write show the problem.
    QTest::newRow("RG de 15 caracteres") << "01" << Pessoas{{.matricula = "123", .rg = "12345678/SSP-MT"}} << Periodos{{.codigo = 1, .matricula = "123"}} << QStringList{"0000000123|1|"} << QStringList{erro(1, "O RG do Responsavel N.º: MAT123 não pode ser vazio ou inválido", RESOLVER_RG)} << false;
    QTest::newRow("RG de 17 caracteres") << "01" << Pessoas{{.matricula = "123", .rg = "1234567890/SSP-MT"}} << Periodos{{.codigo = 1, .matricula = "123"}} << QStringList{"0000000123|1|"} << QStringList{erro(1, "O RG do Responsavel N.º: MAT123 não pode ser vazio ou inválido", RESOLVER_RG)} << false;
    // One person can raise several errors, all on the same record and in a fixed order: RG, fixed
    // phone, mobile, e-mail. A phone with punctuation but no digit, and an e-mail made of a space,
    // count as empty just as NULL does.
    QTest::newRow("sem RG, telefones sem dígito, sem e-mail") << "01" << Pessoas{{.matricula = "123", .rg = QVariant(), .fone = "( )", .celular = QVariant(), .email = " "}} << Periodos{{.codigo = 1, .matricula = "123"}} << QStringList{"0000000123|1|"} << QStringList{erro(1, "O RG do Responsavel N.º: MAT123 não pode ser vazio ou inválido", RESOLVER_RG), erro(1, "O Campo Telefone Fixo do Responsável N.º: MAT123 não pode ser vazio"), erro(1, "O Campo Telefone Celular do Responsável N.º: MAT123 não pode ser vazio"), erro(1, "O Campo E-Mail do Responsável N.º: MAT123 não pode ser vazio")} << false;
    // Responsibility "6" here and "06" in the next case must both be recognised as the accountant,
    // so the comparison cannot rest on the two-digit text alone.
    QTest::newRow("contador sem CRC") << "01" << Pessoas{servidor} << Periodos{{.codigo = 1, .matricula = "123", .resp = "6"}} << QStringList{"0000000123|1|"} << QStringList{erro(1, "O Campo Numero do CRC do Responsável N.º: MAT123 não pode ser vazio para o Tipo de Responsavelo = 6 (Contador)")} << false;
    QTest::newRow("contador com CRC") << "01" << Pessoas{{.matricula = "123", .crc = "MT-012345/O-0"}} << Periodos{{.codigo = 1, .matricula = "123", .resp = "06"}} << QStringList{"0000000123|1|MT-012345/O-0"} << QStringList{} << true;
    QTest::newRow("CRC de quem não é contador não vai") << "01" << Pessoas{{.matricula = "123", .crc = "MT-012345/O-0"}} << Periodos{{.codigo = 1, .matricula = "123", .resp = "01"}} << QStringList{"0000000123|1|"} << QStringList{} << true;
    // Sixteen characters is exactly the size of RESP_NumCRC, so this is the longest number that
    // goes out whole.
    QTest::newRow("CRC de 16 caracteres") << "01" << Pessoas{{.matricula = "123", .crc = "MT-0123456789/O0"}} << Periodos{{.codigo = 1, .matricula = "123", .resp = "6"}} << QStringList{"0000000123|1|MT-0123456789/O0"} << QStringList{} << true;
    QTest::newRow("início e fim no mesmo mês: um registro") << "01" << Pessoas{servidor} << Periodos{{.codigo = 1, .matricula = "123", .ativ = "1", .data = jan(2)}, {.codigo = 2, .matricula = "123", .ativ = "2", .data = jan(20)}} << QStringList{"0000000123|1|"} << QStringList{} << true;
    // The two periods yield a single record, and the CRC must be found even though the first
    // period is not the accountant's. Taking the responsibility from the first row alone would
    // lose it.
    QTest::newRow("um período de contador entre outros leva o CRC") << "02" << Pessoas{{.matricula = "123", .crc = "MT-1"}} << Periodos{{.codigo = 1, .matricula = "123", .resp = "01", .data = QDate(2017, 2, 1)}, {.codigo = 2, .matricula = "123", .resp = "6", .data = QDate(2017, 2, 3)}} << QStringList{"0000000123|1|MT-1"} << QStringList{} << true;
    QTest::newRow("conferências uma vez por pessoa") << "02" << Pessoas{{.matricula = "123", .email = QVariant()}} << Periodos{{.codigo = 1, .matricula = "123", .data = QDate(2017, 2, 1)}, {.codigo = 2, .matricula = "123", .ativ = "2", .data = QDate(2017, 2, 9)}} << QStringList{"0000000123|1|"} << QStringList{erro(1, "O Campo E-Mail do Responsável N.º: MAT123 não pode ser vazio")} << false;
    // January is wider than other months. The start of March 2017 and the end of June 2015 enter;
    // the start of 31 December 2016 is too early, the end of 1 February too late, and activity 3
    // is left out altogether. The end comes before the start in the result, so person 2 precedes
    // person 1.
    QTest::newRow("janeiro: inícios de janeiro em diante, fins até janeiro") << "01" << Pessoas{{.matricula = "1"}, {.matricula = "2"}, {.matricula = "3"}, {.matricula = "4"}, {.matricula = "5"}} << Periodos{{.codigo = 1, .matricula = "1", .ativ = "1", .data = QDate(2017, 3, 1)}, {.codigo = 2, .matricula = "2", .ativ = "2", .data = QDate(2015, 6, 1)}, {.codigo = 3, .matricula = "3", .ativ = "1", .data = QDate(2016, 12, 31)}, {.codigo = 4, .matricula = "4", .ativ = "2", .data = QDate(2017, 2, 1)}, {.codigo = 5, .matricula = "5", .ativ = "3", .data = jan(5)}} << QStringList{"0000000002|1|", "0000000001|1|"} << QStringList{} << true;
    // The same kind of rows outside January: the start of 1 March and that of 31 January both drop
    // out, and only the end of 28 February is left.
    QTest::newRow("fevereiro: só o mês") << "02" << Pessoas{{.matricula = "1"}, {.matricula = "2"}, {.matricula = "3"}} << Periodos{{.codigo = 1, .matricula = "1", .ativ = "1", .data = QDate(2017, 3, 1)}, {.codigo = 2, .matricula = "2", .ativ = "2", .data = QDate(2017, 2, 28)}, {.codigo = 3, .matricula = "3", .ativ = "1", .data = jan(31)}} << QStringList{"0000000002|1|"} << QStringList{} << true;
    // clang-format on
}

void TstResponsaveis::responsavel()
{
    QFETCH(QString, mes);
    QFETCH(Pessoas, pessoas);
    QFETCH(Periodos, periodos);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroResponsaveis reg(e);
    QVERIFY2(prepararResponsaveis(e, pessoas, periodos), qPrintable(e.erro()));
    mensal(e, mes);

    // The run returns both the records built in memory and those of the written file. The first
    // are compared in every row, the second only when something was written, and there they must
    // be identical.
    const ResultadoGerador r = e.rodar(QStringLiteral("RESPONSAVEL.XML"), RESPONSAVEL);
    QCOMPARE(linhas(r.registros), registros);
    QCOMPARE(textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
    if (gravado)
        QCOMPARE(linhas(r.gravados), registros);
}

void TstResponsaveis::periodo_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<Periodos>("periodos");
    QTest::addColumn<QStringList>("pdfs"); // postos na pasta da carga
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("fim");
    QTest::addColumn<QStringList>("log"); // as entradas do companheiro começam por "FIM|"

    const Pessoas pessoas{{.matricula = "123"}};
    // The chained arg() calls fill %1 and then %2; %PASTA% is left alone because no digit follows
    // its percent signs. It stands for the load folder, which differs per machine. The three
    // spaces before MAT123 belong to the message, and the last field is empty because this notice
    // has no solution text.
    auto aviso = [](int registro, const QString &nome, const QString &fim = {}) {
        return fim +
               QStringLiteral(
                   "ADVERTENCIA|%1|Arquivo %PASTA%%2 referente a Matricula n.º   MAT123 não encontrado|")
                   .arg(registro)
                   .arg(nome);
    };
    Q_UNUSED(pessoas);

    // clang-format off
    QTest::newRow("início sem PDF") << "01" << Periodos{{.codigo = 1, .matricula = "123"}} << QStringList{} << QStringList{"0000000123|01|10/01/2017|02|N||"} << QStringList{"02|0000000123|10/01/2017|01|01|1|10/01/2017"} << QStringList{};
    // The appointment PDF is expected for responsibility 18 with SIM. Its absence is logged twice,
    // once for each of the two files, though only the main one has a field for the name. These are
    // warnings, so both files are still written.
    QTest::newRow("ordenador SIM, responsabilidade 18: nomeação") << "01" << Periodos{{.codigo = 1, .matricula = "123", .resp = "18", .ativ = "1", .ordenador = "SIM"}} << QStringList{} << QStringList{"0000000123|18|10/01/2017|02|S|RESPPA_201701_00001.PDF|"} << QStringList{"02|0000000123|10/01/2017|18|01|1|10/01/2017"} << QStringList{aviso(1, "RESPPA_201701_00001.PDF"), aviso(1, "RESPPA_201701_00001.PDF", "FIM|")};
    QTest::newRow("nomeação no fim, PDF presente") << "03" << Periodos{{.codigo = 1, .matricula = "123", .resp = "18", .ativ = "2", .data = QDate(2017, 3, 5), .ordenador = "SIM"}} << QStringList{"RESPPA_201703_00001.PDF"} << QStringList{"0000000123|18|05/03/2017|02|S|RESPPA_201703_00001.PDF|"} << QStringList{"02|0000000123|05/03/2017|18|03|3|05/03/2017"} << QStringList{};
    // Each period misses one condition: the first is SIM but activity 3, the second is a start but
    // NÃO. Neither gets a PDF name, hence no warning. The companion also shows the stayer with
    // status 2 and no exit date.
    QTest::newRow("nomeação não vale para quem permanece nem para NÃO") << "01" << Periodos{{.codigo = 1, .matricula = "123", .resp = "18", .ativ = "3", .ordenador = "SIM"}, {.codigo = 2, .matricula = "123", .resp = "18", .ativ = "1", .data = jan(11), .ordenador = "NÃO"}} << QStringList{} << QStringList{"0000000123|18|10/01/2017|02|S||", "0000000123|18|11/01/2017|02|N||"} << QStringList{"02|0000000123|10/01/2017|18|01|2|", "02|0000000123|11/01/2017|18|01|1|11/01/2017"} << QStringList{};
    // The full name has 26 characters and the field holds 23, so ".PDF" loses its last three
    // letters in the record. The search and the warning must use the name before the cut. Unlike
    // the appointment, the work plan does not need ordenador SIM.
    QTest::newRow("plano de trabalho: nome cortado em 23, aviso pelo nome inteiro") << "03" << Periodos{{.codigo = 1, .matricula = "123", .resp = "14", .ativ = "1", .data = QDate(2017, 3, 2)}} << QStringList{} << QStringList{"0000000123|14|02/03/2017|02|N||RESPPA_PT_201703_00001."} << QStringList{"02|0000000123|02/03/2017|14|03|1|02/03/2017"} << QStringList{aviso(1, "RESPPA_PT_201703_00001.PDF"), aviso(1, "RESPPA_PT_201703_00001.PDF", "FIM|")};
    // The two files select differently in January. The start of May 2016 goes only to the
    // companion, that of 20 January to both, and the end of 1 February to neither. The companion's
    // month is 01 even for the 2016 row, since it is the month of the load and not of the period.
    QTest::newRow("janeiro: o período só do mês, o fim até janeiro") << "01" << Periodos{{.codigo = 1, .matricula = "123", .ativ = "1", .data = QDate(2016, 5, 1)}, {.codigo = 2, .matricula = "123", .ativ = "3", .data = jan(20)}, {.codigo = 3, .matricula = "123", .ativ = "2", .data = QDate(2017, 2, 1)}} << QStringList{} << QStringList{"0000000123|01|20/01/2017|02|N||"} << QStringList{"02|0000000123|01/05/2016|01|01|1|01/05/2016", "02|0000000123|20/01/2017|01|01|2|"} << QStringList{};
    QTest::newRow("fevereiro: o fim só do mês") << "02" << Periodos{{.codigo = 1, .matricula = "123", .ativ = "1", .data = jan(3)}, {.codigo = 2, .matricula = "123", .ativ = "2", .data = QDate(2017, 2, 14)}} << QStringList{} << QStringList{"0000000123|01|14/02/2017|02|N||"} << QStringList{"02|0000000123|14/02/2017|01|02|3|14/02/2017"} << QStringList{};
    // clang-format on
}

void TstResponsaveis::periodo()
{
    QFETCH(QString, mes);
    QFETCH(Periodos, periodos);
    QFETCH(QStringList, pdfs);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, fim);
    QFETCH(QStringList, log);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroResponsaveis reg(e);
    QVERIFY2(prepararResponsaveis(e, {{.matricula = "123"}}, periodos), qPrintable(e.erro()));
    mensal(e, mes);
    // The PDFs must be in place before the run, which is when they are looked for.
    for (const QString &pdf : pdfs)
        criarPDF(e, pdf);

    const ResultadoGerador r =
        e.rodar(QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE.XML"), RESPONSAVEL_PERIODO_ATIVIDADE);
    QCOMPARE(linhas(r.registros), registros);
    // The result of the run describes only the main file; the companion's records are read from
    // the table the same run leaves in e.dados().
    QCOMPARE(linhas(e.dados().tabela(QStringLiteral("Resp_Periodo_Atividade_Fim"))), fim);
    QStringList obtido;
    // One log serves both files, so entries are told apart by their file name and the companion's
    // get the FIM| prefix used in the expected lists.
    for (const EntradaLog &l : r.log)
        obtido << (l.arquivo == QLatin1String("RESP_PERIODO_ATIVIDADE_FIM.XML") ? QStringLiteral("FIM|")
                                                                                : QString()) +
                      textoEntrada(l, pasta(e));
    QCOMPARE(obtido, log);
    QVERIFY(r.gravado);
    QCOMPARE(linhas(r.gravados), registros);
    QVERIFY(QFile::exists(e.pastaCarga() + QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM.XML")));
    // O companheiro divide a linha da lista de arquivos do pai.
    QCOMPARE(e.motor().LstArqs().size(), 1);
}

// Um erro do arquivo dos períodos deixa os dois arquivos sem gravar.
void TstResponsaveis::periodoComErroNaoGravaCompanheiro()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroResponsaveis reg(e);
    // Matrícula sem pessoa: CPF0.
    QVERIFY2(prepararResponsaveis(e, {}, {{.codigo = 1, .matricula = "77"}}), qPrintable(e.erro()));
    const ResultadoGerador r =
        e.rodar(QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE.XML"), RESPONSAVEL_PERIODO_ATIVIDADE);
    // Uma entrada de cada arquivo.
    const QString erro = "ERRO|1|CPF do Responsável não pode ser vazio.|" + RESOLVER;
    // The same text appears twice, so the next check on the second entry's file name is what
    // proves that it belongs to the companion.
    QCOMPARE(textoLog(r.log), QStringList({erro, erro}));
    QCOMPARE(r.log.at(1).arquivo, QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM.XML"));
    QVERIFY(!r.gravado);
    QVERIFY(!QFile::exists(e.pastaCarga() + QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM.XML")));
    // The companion's record exists in memory with a blank identifier, although its file was not
    // created: the error blocks the writing, not the building of the records.
    QCOMPARE(linhas(e.dados().tabela(QStringLiteral("Resp_Periodo_Atividade_Fim"))),
             QStringList({"02||10/01/2017|01|01|1|10/01/2017"}));
}

void TstResponsaveis::saldoDivida_data()
{
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Períodos: 1 do servidor 123, 2 de matrícula sem pessoa. Dívidas: 1 e 2 de janeiro, 3 de fevereiro,
    // 4 de janeiro de 2016.
    // clang-format off
    QTest::newRow("dívidas do mês") << QStringList{"0000000123|01|1|10/01/2017|02|1|31/01/2017|FINANCIAMENTO|85000.50", "|01|1|12/01/2017|02|2|15/01/2017|EMPRÉSTIMO|0.00"} << QStringList{"ERRO|2|CPF do Responsável não pode ser vazio.|" + RESOLVER};
    // clang-format on
}

void TstResponsaveis::saldoDivida()
{
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroResponsaveis reg(e);
    QVERIFY2(prepararResponsaveis(
                 e, {{.matricula = "123"}},
                 {{.codigo = 1, .matricula = "123"}, {.codigo = 2, .matricula = "77", .data = jan(12)}}),
             qPrintable(e.erro()));
    const QString insert = QStringLiteral("INSERT INTO TCEMT_RESPDIV (CODIGO, CODATIV, DATASALDO, "
                                          "ORIGEM_DIVIDA, VALOR) VALUES (?, ?, ?, ?, ?)");
    QVERIFY2(e.executar(insert, {1, 1, jan(31), "FINANCIAMENTO", QStringLiteral("85000.50")}),
             qPrintable(e.erro()));
    // A NULL amount must come out as 0.00 rather than blank. This debt hangs from period 2, whose
    // matrícula 77 has no person, and so it is also the one that raises the CPF error.
    QVERIFY2(e.executar(insert, {2, 2, jan(15), "EMPRÉSTIMO", QVariant()}), qPrintable(e.erro()));
    // The selection must compare month and year: this row fails on the month, while the next one
    // falls in January but of 2016.
    QVERIFY2(e.executar(insert, {3, 1, QDate(2017, 2, 1), "FORA DO MÊS", 1}), qPrintable(e.erro()));
    QVERIFY2(e.executar(insert, {4, 1, QDate(2016, 1, 10), "OUTRO ANO", 1}), qPrintable(e.erro()));

    const ResultadoGerador r =
        e.rodar(QStringLiteral("RESPONSAVEL_SALDO_DIVIDA.XML"), RESPONSAVEL_SALDO_DIVIDA);
    QCOMPARE(linhas(r.registros), registros);
    QCOMPARE(textoLog(r.log), log);
    // The only entry this case can log is an error, so an empty log and a written file go together
    // here; that would not hold if a warning were added to the row.
    QCOMPARE(r.gravado, log.isEmpty());
}

void TstResponsaveis::declaracaoBem_data()
{
    QTest::addColumn<Pessoas>("pessoas");
    QTest::addColumn<QStringList>("bens");
    QTest::addColumn<QStringList>("declaracoes");
    QTest::addColumn<QStringList>("log"); // o log do formulário guarda uma vez o aviso repetido

    // The matrícula is padded to five digits in the file name, against ten in the record: 45 gives
    // 00045. The %1 left in the text is the record number, filled in by each row, and the wording
    // must match the generated message letter by letter.
    const QString avisoServidor = QStringLiteral(
        "ADVERTENCIA|%1|Indicativo: Crie ou altere Arquivo DB_201701_00045.PDF confome solicitado pelo Aplic|"
        "Matricula Responsável n.º MAT45");
    const QString avisoCPF = QStringLiteral(
        "ADVERTENCIA|%1|Indicativo: Crie ou altere Arquivo DB_201701_12345678909.PDF confome solicitado pelo "
        "Aplic|Matricula Responsável n.º CPF123.456.789-09");

    // Bens: 1, 2 e 3 no período de janeiro (fornecedores de 14 e de 11 dígitos, sem fornecedor); 4 declarado
    // em janeiro num período de fevereiro.
    // clang-format off
    QTest::newRow("servidor 45: três bens, três declarações com o mesmo PDF") << Pessoas{{.matricula = "45"}}
        << QStringList{"0000000045|01|1|10/01/2017|02|1|05/01/2017|11|CASA|MAT-1|1º OFÍCIO|RUA A, 1|20/05/2010|12.345.678/0001-95|250000.00", "0000000045|01|1|10/01/2017|02|2|05/01/2017|12|TERRENO||||00/00/0000|111.444.777-35|0.00", "0000000045|01|1|10/01/2017|02|3|05/01/2017|0|||||00/00/0000||10.10"}
        << QStringList{"0000000045|01|1|10/01/2017|02|14|DB_201701_00045.PDF", "0000000045|01|1|10/01/2017|02|14|DB_201701_00045.PDF", "0000000045|01|1|10/01/2017|02|14|DB_201701_00045.PDF"}
        << QStringList{avisoServidor.arg(1)};
    // With eleven digits the name has 25 characters and the field 19, so the record ends in
    // 123456789, while the notice quotes the whole name. There is one declaration per asset, all
    // three equal, yet the notice appears once, on record 1.
    QTest::newRow("CPF: o nome com os onze dígitos, cortado em 19") << Pessoas{{.matricula = "45", .tipo = OUTROS, .cpf = "123.456.789-09"}}
        << QStringList{"123.456.789-09|01|1|10/01/2017|02|1|05/01/2017|11|CASA|MAT-1|1º OFÍCIO|RUA A, 1|20/05/2010|12.345.678/0001-95|250000.00", "123.456.789-09|01|1|10/01/2017|02|2|05/01/2017|12|TERRENO||||00/00/0000|111.444.777-35|0.00", "123.456.789-09|01|1|10/01/2017|02|3|05/01/2017|0|||||00/00/0000||10.10"}
        << QStringList{"123.456.789-09|01|1|10/01/2017|02|14|DB_201701_123456789", "123.456.789-09|01|1|10/01/2017|02|14|DB_201701_123456789", "123.456.789-09|01|1|10/01/2017|02|14|DB_201701_123456789"}
        << QStringList{avisoCPF.arg(1)};
    // clang-format on
}

void TstResponsaveis::declaracaoBem()
{
    QFETCH(Pessoas, pessoas);
    QFETCH(QStringList, bens);
    QFETCH(QStringList, declaracoes);
    QFETCH(QStringList, log);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroResponsaveis reg(e);
    QVERIFY2(prepararResponsaveis(e, pessoas,
                                  {{.codigo = 1, .matricula = "45"},
                                   {.codigo = 2, .matricula = "45", .data = QDate(2017, 2, 3)}}),
             qPrintable(e.erro()));
    // DESFOR is not among the tables that prepararResponsaveis() empties, so the two supplier
    // codes are removed before being inserted. Their numbers are stored as bare digits, and the
    // length decides the format in the record: 14 digits become a CNPJ, 11 a CPF.
    QVERIFY2(e.executar(QStringLiteral("DELETE FROM DESFOR WHERE CODIF IN (901, 902)")) &&
                 e.executar(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (901, 'A', "
                                           "'12345678000195')")) &&
                 e.executar(QStringLiteral(
                     "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (902, 'B', '11144477735')")),
             qPrintable(e.erro()));
    const QString insert = QStringLiteral(
        "INSERT INTO TCEMT_RESPBEM (CODIGO, CODATIV, DATA_DECL, TIPO_BEM, COMPL_BEM, REG_CARTORIO, CARTORIO, "
        "ENDERECO, DTAQUISICAO, CODIF, VALOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariant nulo;
    QVERIFY2(e.executar(insert, {1, 1, jan(5), 11, "CASA", "MAT-1", "1º OFÍCIO", "RUA A, 1",
                                 QDate(2010, 5, 20), 901, QStringLiteral("250000")}),
             qPrintable(e.erro()));
    QVERIFY2(e.executar(insert, {2, 1, jan(5), 12, "TERRENO", nulo, nulo, nulo, nulo, 902, 0}),
             qPrintable(e.erro()));
    // The asset with almost everything missing fixes the defaults: code 0, blank texts, 00/00/0000
    // for the purchase date and a blank supplier, with 10.1 written as 10.10.
    QVERIFY2(
        e.executar(insert, {3, 1, jan(5), nulo, nulo, nulo, nulo, nulo, nulo, nulo, QStringLiteral("10.1")}),
        qPrintable(e.erro()));
    // Declared on 5 January but tied to period 2, which starts in February. It must stay out of
    // both files, which shows that the declaration date alone does not decide the selection.
    QVERIFY2(e.executar(insert, {4, 2, jan(5), 13, "FORA", nulo, nulo, nulo, nulo, nulo, 1}),
             qPrintable(e.erro()));
    e.marcar(QStringLiteral("RESPONSAVEL_DECLARACAO_BEM (Vetado)"));
    e.marcar(QStringLiteral("DECLARACAO_BENS (Vetado)"));

    const ResultadoGerador bem =
        e.rodar(QStringLiteral("RESPONSAVEL_DECLARACAO_BEM.XML"), RESPONSAVEL_DECLARACAO_BEM);
    QCOMPARE(linhas(bem.registros), bens);
    QVERIFY(bem.log.isEmpty());
    QVERIFY(bem.gravado);

    const ResultadoGerador db = e.rodar(QStringLiteral("DECLARACAO_BENS.XML"), DECLARACAO_BENS);
    QCOMPARE(linhas(db.registros), declaracoes);
    QCOMPARE(textoLog(db.log), log);
    QVERIFY(db.gravado);

    // Com o PDF na pasta, nenhum aviso.
    criarPDF(
        e, db.registros.texto(0, QStringLiteral("DB_NomeArqPDF")).startsWith(QLatin1String("DB_201701_00045"))
               ? QStringLiteral("DB_201701_00045.PDF")
               : QStringLiteral("DB_201701_12345678909.PDF"));
    // The PDF just created bears the full name, although the CPF record holds only its first 19
    // characters, so finding it depends on the uncut name. novaExecucao() separates this run from
    // the one that logged the notice.
    e.novaExecucao();
    QVERIFY(e.rodar(QStringLiteral("DECLARACAO_BENS.XML"), DECLARACAO_BENS).log.isEmpty());
}

void TstResponsaveis::remuneracao_data()
{
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // Remunerações: 1 da entidade 1 com lei cadastrada, 2 da entidade 1 sem lei, 3 da entidade 1 com lei não
    // cadastrada, 4 da entidade 2, 5 da entidade 1 em fevereiro.
    const QString semLei = QStringLiteral("ERRO|2|Lei/Ano não pode ser vazio|LANÇTO MANUAL > 11.00 - "
                                          "Responsáveis > 11.02 Remuneração > Campo Lei "
                                          "e Ano");
    // The law is quoted without padding, '808', while the record shows 00808/2016. Being a
    // warning, it does not stop the writing; in the row for entity 1 it is the missing law of
    // record 2 that does.
    const QString naoCadastrada =
        QStringLiteral("ADVERTENCIA|3|Lei não esta cadastrada na tabela de Leis (Lei: '808')|Configurações > "
                       "Lançamento Manual > "
                       "Lei (Verifique tambem a natureza da lei. Exemplo: 05 = LOA, 06 = LDO, 07 = PPA)");
    // clang-format off
    QTest::newRow("entidade 1") << "1" << QStringList{"00001/2017|01|01/01/2017|15000.00", "|02|01/01/2017|9000.50", "00808/2016|03|02/01/2017|0.00"} << QStringList{semLei, naoCadastrada} << false;
    // The same law 1 that passes for entity 1 is reported here, so the lookup takes the entity
    // into account. The file is still written.
    QTest::newRow("entidade 2") << "2" << QStringList{"00001/2017|01|01/01/2017|100.00"} << QStringList{"ADVERTENCIA|1|Lei não esta cadastrada na tabela de Leis (Lei: '1')|Configurações > Lançamento Manual > Lei (Verifique tambem a natureza da lei. Exemplo: 05 = LOA, 06 = LDO, 07 = PPA)"} << true;
    // clang-format on
}

void TstResponsaveis::remuneracao()
{
    QFETCH(QString, entidade);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroResponsaveis reg(e);
    QVERIFY2(prepararResponsaveis(e, {}, {}), qPrintable(e.erro()));
    const QString insert =
        QStringLiteral("INSERT INTO TCEMT_REMRESP (CODIGO, MES, ANO, LEI, DTLEI, EMPRESA, TIPO, "
                       "DTVIG, VALOR) VALUES (?, ?, '2017', ?, ?, ?, ?, ?, ?)");
    const QVariant nulo;
    // The test inserts no law, so law 1 of entity 1 must already be in the database. Row 3 shows
    // that the year in the record comes from the law's date, 2016, and not from ANO, which is
    // 2017. Row 5 takes effect in January but has MES 02 and is left out, so the month is chosen
    // by MES and not by DTVIG.
    QVERIFY2(e.executar(insert, {1, "01", "1", jan(5), 1, "01", jan(1), 15000}) &&
                 e.executar(insert, {2, "01", nulo, nulo, 1, "02", jan(1), QStringLiteral("9000.5")}) &&
                 e.executar(insert, {3, "01", "808", QDate(2016, 3, 1), 1, "03", jan(2), 0}) &&
                 e.executar(insert, {4, "01", "1", jan(5), 2, "01", jan(1), 100}) &&
                 e.executar(insert, {5, "02", "1", jan(5), 1, "01", jan(1), 1}),
             qPrintable(e.erro()));
    // The entity must be set before the run, since it decides which rows enter: 1, 2 and 3 for the
    // first entity, 4 for the second.
    definirEntidade(e.contexto(), entidade.toInt());

    const ResultadoGerador r =
        e.rodar(QStringLiteral("REMUNERACAO_RESPONSAVEL.XML"), REMUNERACAO_RESPONSAVEL);
    QCOMPARE(linhas(r.registros), registros);
    QCOMPARE(textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

// Sem tela: textos codificados (acentuados), códigos por arquivo, nenhum PDF procurado, erros não impedem.
void TstResponsaveis::semTela()
{
    // Under this policy errors are logged but do not block the file, so the same kind of data that
    // stops the writing in the earlier tests is expected to be written here.
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroResponsaveis reg(e);
    // Chosen to raise three errors in RESPONSAVEL.XML (matrícula 0, short RG, no e-mail) and to
    // call for an appointment PDF. That PDF is never created, and the log expected below has no
    // warning about it.
    QVERIFY2(prepararResponsaveis(e, {{.matricula = "0", .rg = "1/SSP", .email = QVariant()}},
                                  {{.codigo = 1, .matricula = "0", .resp = "18", .ordenador = "SIM"}}),
             qPrintable(e.erro()));

    const ResultadoGerador r = e.rodar(QStringLiteral("RESPONSAVEL.XML"), RESPONSAVEL);
    QVERIFY(r.gravado);
    const ResultadoGerador p =
        e.rodar(QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE.XML"), RESPONSAVEL_PERIODO_ATIVIDADE);
    QVERIFY(p.gravado);
    QCOMPARE(p.registros.texto(0, QStringLiteral("RESPPA_NomeArqPDF")),
             QStringLiteral("RESPPA_201701_00001.PDF"));

    QStringList codigos;
    // The log table keeps the entries of both runs, so it is read once, after the second.
    const TabelaMemoria &t = e.tabelaLog();
    for (int i = 0; i < t.quantidade(); ++i)
        codigos << t.texto(i, QStringLiteral("erro")) + QLatin1Char('|') +
                       t.texto(i, QStringLiteral("tipo")) + QLatin1Char('|') +
                       t.texto(i, QStringLiteral("problema"));
    // Each code is the file name plus a number, and the same message keeps its number, 00091,
    // under three file names. The texts also differ from those of the run with a screen:
    // "Matrícula" and "Responsável" carry their accents here.
    QCOMPARE(codigos,
             QStringList({
                 "RESPONSAVEL.00091|E|Matrícula do Responsável não pode ser vazio.",
                 "RESPONSAVEL.00003|E|O RG do Responsável N.º: MAT0 não pode ser vazio ou inválido",
                 "RESPONSAVEL.00006|E|O Campo E-Mail do Responsável N.º: MAT0 não pode ser vazio",
                 "RESPONSAVEL_PERIODO_ATIVIDADE.00091|E|Matrícula do Responsável não pode ser vazio.",
                 "RESP_PERIODO_ATIVIDADE_FIM.00091|E|Matrícula do Responsável não pode ser vazio.",
             }));
}

} // namespace

// Supplies a main() with a core application only, so no display is needed. The .moc include has to
// follow the class: Q_OBJECT is used in a source file, and the generated code needs the full
// definition in sight.
QTEST_GUILESS_MAIN(TstResponsaveis)
#include "tst_responsaveis.moc"
