// Regras de código compartilhadas pelos arquivos do APLIC: unidade orçamentária e projeto/atividade com as
// opções por entidade, fonte de recurso, referência de lei, nome do PDF esperado e seu aviso de ausência,
// CPF/CNPJ.
#include "CodigosAplic.h"
#include "ExecutorGerador.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using namespace CodigosAplic;

// Checks the code-formatting rules of CodigosAplic against tables of expected values, calling the
// plain text rules directly and the rest through an ExecutorGerador. Qt Test pairs a slot with its
// _data slot by name and runs it once per row; QFETCH finds columns by the name and type given to
// addColumn, so both sides must change together. The tests of the missing PDF and of the
// responsible identifier work inside rodar and read the log afterwards, while the bidding test
// inserts processes and then queries them. The class has no fields, so nothing passes from one
// test to another through it.
class TstCodigosAplic : public QObject
{
    Q_OBJECT

  private slots:
    void unidade_data();
    void unidade();
    void projetoAtividade_data();
    void projetoAtividade();
    void fonteRecurso_data();
    void fonteRecurso();
    void referenciaLei_data();
    void referenciaLei();
    void nomePDF();
    void contaBancaria_data();
    void contaBancaria();
    void identificacao_data();
    void identificacao();
    void pdfAusenteEAdvertenciaEAchadoSemCaixa();
    void identificadorResponsavel_data();
    void identificadorResponsavel();
    void licitacaoPorNumero_data();
    void licitacaoPorNumero();
};

// Option S puts the extra zero after the unit and N before it, so 02 becomes 020 or 002. The sql
// column states the same rule as a database expression, so that a code built in C++ and one built
// in a query agree.
void TstCodigosAplic::unidade_data()
{
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("sql");
    QTest::newRow("02 zero à esquerda") << "02"
                                        << "N"
                                        << "002"
                                        << "'0'||A.UNIDADE";
    QTest::newRow("02 zero à direita") << "02"
                                       << "S"
                                       << "020"
                                       << "A.UNIDADE||'0'";
    // One zero is added whatever the length, so 5 becomes 05 and not 005: this is no padding to a
    // fixed width.
    QTest::newRow("5 zero à esquerda") << "5"
                                       << "N"
                                       << "05"
                                       << "'0'||A.UNIDADE";
    QTest::newRow("5 zero à direita") << "5"
                                      << "S"
                                      << "50"
                                      << "A.UNIDADE||'0'";
    // Nada é cortado aqui: o corte é o da largura do campo no layout.
    QTest::newRow("três dígitos não corta") << "001"
                                            << "N"
                                            << "0001"
                                            << "'0'||A.UNIDADE";
    // An empty option has to take the left-zero side in both the C++ and the SQL form.
    QTest::newRow("opção vazia é N") << "02"
                                     << ""
                                     << "002"
                                     << "'0'||A.UNIDADE";
}

void TstCodigosAplic::unidade()
{
    QFETCH(QString, unidade);
    QFETCH(QString, opcao);
    QFETCH(QString, codigo);
    QFETCH(QString, sql);
    QCOMPARE(codigoUnidade(unidade, opcao), codigo);
    // The column expression passed in must come out untouched inside the concatenation, with the
    // zero as a quoted text literal; added as a number it would vanish from the code.
    QCOMPARE(codigoUnidadeSQL(QStringLiteral("A.UNIDADE"), opcao), sql);
}

// The result has five characters. N fills with zeros on the left, so 7 becomes 00007. S keeps the
// first digit in front and puts the zero inside the number: 1001 becomes 10001, neither 01001 nor
// 10010.
void TstCodigosAplic::projetoAtividade_data()
{
    QTest::addColumn<QString>("projativ");
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("numero");
    QTest::newRow("1001 à esquerda") << "1001"
                                     << "N"
                                     << "01001";
    QTest::newRow("1001 à direita") << "1001"
                                    << "S"
                                    << "10001";
    QTest::newRow("2001 à direita") << "2001"
                                    << "S"
                                    << "20001";
    QTest::newRow("7 à esquerda") << "7"
                                  << "N"
                                  << "00007";
    // Unlike the unit code, this one is cut: the first five characters stay and the final 6 is
    // dropped.
    QTest::newRow("longo é cortado a 5") << "123456"
                                         << "N"
                                         << "12345";
}

void TstCodigosAplic::projetoAtividade()
{
    QFETCH(QString, projativ);
    QFETCH(QString, opcao);
    QFETCH(QString, numero);
    QCOMPARE(numeroProjetoAtividade(projativ, opcao), numero);
}

// Each row gives the four parts as the suite holds them and as the court expects them, left-filled
// with zeros to widths 1, 1, 2 and 6. Thus 1 in the third part becomes 01 and 100 in the fourth
// becomes 000100.
void TstCodigosAplic::fonteRecurso_data()
{
    QTest::addColumn<QStringList>("suite");
    QTest::addColumn<QStringList>("tribunal");
    QTest::newRow("completa") << QStringList{"1", "1", "1", "100"} << QStringList{"1", "1", "01", "000100"};
    QTest::newRow("sem destinação") << QStringList{"0", "1", "00", ""}
                                    << QStringList{"0", "1", "00", "000000"};
    // Empty parts become zeros of the full width, never empty text.
    QTest::newRow("vazia") << QStringList{"", "", "", ""} << QStringList{"0", "0", "00", "000000"};
    QTest::newRow("outros") << QStringList{"2", "2", "99", "999999"} << QStringList{"2", "2", "99", "999999"};
}

void TstCodigosAplic::fonteRecurso()
{
    QFETCH(QStringList, suite);
    QFETCH(QStringList, tribunal);
    // The namespace must be written out: inside this class the bare name finds the test slot,
    // which hides the function of the same name.
    const FonteRecurso f = CodigosAplic::fonteRecurso(suite[0], suite[1], suite[2], suite[3]);
    // The extra parentheses are needed because QCOMPARE is a macro, and the commas between the
    // braces would otherwise split the list into several macro arguments.
    QCOMPARE((QStringList{f.DRIDS_Codigo, f.DRGRP_Codigo, f.DRESP_Codigo, f.DESTREC_Codigo}), tribunal);
    // The fourth part can also be asked for alone and must match the one inside the full
    // structure.
    QCOMPARE(destinacaoRecurso(suite[3]), tribunal[3]);
}

// A reference is the number filled to five digits, a slash and a four-digit year. When the number
// or the year is missing the whole reference is empty, not half filled.
void TstCodigosAplic::referenciaLei_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("7/2017") << "7"
                            << "2017"
                            << "00007/2017";
    QTest::newRow("ano de dois dígitos") << "123"
                                         << "17"
                                         << "00123/2017";
    // A two-digit year gets its century from its value: 17 gives 2017 and 95 gives 1995. The rows
    // fix these two points, not the year at which the century changes.
    QTest::newRow("século passado") << "45"
                                    << "95"
                                    << "00045/1995";
    // Zero counts as no number, so the result is empty and not 00000/2017.
    QTest::newRow("número zero") << "0"
                                 << "2017"
                                 << "";
    QTest::newRow("sem ano") << "7"
                             << ""
                             << "";
    QTest::newRow("número vazio") << ""
                                  << "2017"
                                  << "";
}

void TstCodigosAplic::referenciaLei()
{
    QFETCH(QString, numero);
    QFETCH(QString, ano);
    QFETCH(QString, referencia);
    QCOMPARE(CodigosAplic::referenciaLei(numero, ano), referencia);
}

void TstCodigosAplic::contaBancaria_data()
{
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("agencia");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("esperado");
    // clang-format off
    QTest::newRow("sem a opção, como dadas") << "N" << "12.34-5" << "12345-6" << "12.34-5|12345-6";
    // With S the agency is filled to 10 characters and the account to 16, counting the hyphen set
    // before its last character: 14 characters, hyphen, digit.
    QTest::newRow("zeros à esquerda, hífen antes do dígito") << "S" << "1234" << "12345-6" << "0000001234|00000000012345-6";
    // Dots and hyphens go first but letters stay, so 12.34-X becomes 1234X and then 000001234X. In
    // the account 9.876-X the hyphen is put back before the X.
    QTest::newRow("letras e dígitos, pontuação fora") << "S" << "12.34-X" << "9.876-X" << "000001234X|00000000009876-X";
    // clang-format on
}

// The one rule of the bank-account number: the revenue, payment, withholding, agreement and journal files
// write agency and account through it.
void TstCodigosAplic::contaBancaria()
{
    QFETCH(QString, opcao);
    QFETCH(QString, agencia);
    QFETCH(QString, conta);
    QFETCH(QString, esperado);
    // Agency and account are joined by a bar so that one expected column covers both.
    QCOMPARE(CodigosAplic::agenciaBancaria(agencia, opcao) + QLatin1Char('|') +
                 CodigosAplic::contaBancaria(conta, opcao),
             esperado);
    // The two accounts differ only in the fourth digit, 1 against 2, which is enough to stop the
    // second from being a cash account.
    QVERIFY(CodigosAplic::ehContaCaixa(QStringLiteral("311110100")));
    QVERIFY(!CodigosAplic::ehContaCaixa(QStringLiteral("311210100")));
}

void TstCodigosAplic::nomePDF()
{
    // The name is the prefix with its own underscore, year, month, underscore, the sequence number
    // filled to five digits, and an upper-case extension.
    QCOMPARE(nomeArquivoPDF(QStringLiteral("LEI_"), QStringLiteral("2017"), QStringLiteral("03"), 2),
             QStringLiteral("LEI_201703_00002.PDF"));
    // Month 00 passes through as text and is not rejected or replaced.
    QCOMPARE(nomeArquivoPDF(QStringLiteral("LRFEI_"), QStringLiteral("2018"), QStringLiteral("00"), 7),
             QStringLiteral("LRFEI_201800_00007.PDF"));
}

// The count of digits decides the type: 11 for a CPF, 14 for a CNPJ. The check digits decide only
// the validity, so an invalid number is still masked and typed. For 123456789 the weighted sums
// are 210 and 255, whose remainders by 11 are 1 and 2, giving the check digits 0 and 9.
void TstCodigosAplic::identificacao_data()
{
    QTest::addColumn<QString>("bruto");
    QTest::addColumn<QString>("mascarado");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("valida");
    QTest::newRow("CPF válido") << "12345678909"
                                << "123.456.789-09" << int(TipoIdentificacao::CPF) << true;
    // Masking a number that already has its punctuation must leave it as it is.
    QTest::newRow("CPF já pontuado") << "123.456.789-09"
                                     << "123.456.789-09" << int(TipoIdentificacao::CPF) << true;
    QTest::newRow("CPF inválido") << "12345678900"
                                  << "123.456.789-00" << int(TipoIdentificacao::CPF) << false;
    QTest::newRow("CNPJ válido") << "33444555000181"
                                 << "33.444.555/0001-81" << int(TipoIdentificacao::CNPJ) << true;
    QTest::newRow("CNPJ inválido") << "33444555000182"
                                   << "33.444.555/0001-82" << int(TipoIdentificacao::CNPJ) << false;
    QTest::newRow("CEI") << "123456789012"
                         << "12.345.67890/12" << int(TipoIdentificacao::Outra) << false;
    QTest::newRow("vazio") << ""
                           << "" << int(TipoIdentificacao::Vazia) << false;
    // Text without a digit counts as empty, so no stray punctuation survives the mask.
    QTest::newRow("só pontuação") << "./-"
                                  << "" << int(TipoIdentificacao::Vazia) << false;
}

void TstCodigosAplic::identificacao()
{
    QFETCH(QString, bruto);
    QFETCH(QString, mascarado);
    QFETCH(int, tipo);
    QFETCH(bool, valida);
    const QString m = mascaraIdentificacao(bruto);
    // For a number that is neither CPF nor CNPJ only the type and the validity are compared.
    if (tipo != int(TipoIdentificacao::Outra))
        QCOMPARE(m, mascarado);
    // Type and validity are asked of the masked text, so rows given as bare digits reach both
    // functions already punctuated.
    QCOMPARE(int(tipoIdentificacao(m)), tipo);
    QCOMPARE(identificacaoValida(m), valida);
}

void TstCodigosAplic::pdfAusenteEAdvertenciaEAchadoSemCaixa()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    const QString presente =
        nomeArquivoPDF(QStringLiteral("LEI_"), QStringLiteral("2017"), QStringLiteral("01"), 1);
    const QString ausente =
        nomeArquivoPDF(QStringLiteral("LEI_"), QStringLiteral("2017"), QStringLiteral("01"), 2);
    // Stays false if the lambda leaves early at CRIAR_ARQ, so the check after the run fails
    // instead of passing with nothing tested.
    bool achou = false;
    bool faltou = true;
    e.rodar(QStringLiteral("LEI.XML"), [&](ContextoGeracao &c) {
        MotorGeracao &m = c.motor();
        c.motor().arquivoAtual().ArqXML = QStringLiteral("LEI.XML");
        if (!m.CRIAR_ARQ())
            return;
        // O usuário deixou o documento com o nome em minúsculas; uma pasta com nome de documento não é um.
        QFile f(QDir(e.pastaCarga()).filePath(presente.toLower()));
        // A failing QVERIFY in here returns from the lambda only; the failure is recorded and the
        // test goes on after rodar.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString pasta = nomeArquivoPDF(QStringLiteral("LEI_"), QStringLiteral("2017"), QStringLiteral("01"), 3);
        // The lower-case name is already accepted for the file above, so it is being a folder, not
        // its case, that must keep this one from counting as a document.
        QVERIFY(QDir(e.pastaCarga()).mkdir(pasta.toLower()));
        // True means the PDF is there. This message must not reach the log, which the count of one
        // entry below confirms.
        achou = avisarPDFAusente(m, presente, QStringLiteral("Arquivo presente"), QString());
        faltou = !avisarPDFAusente(m, ausente,
                                   QStringLiteral("Arquivo ") + ausente + QStringLiteral(" não encontrado"),
                                   QStringLiteral("Coloque o PDF na pasta"));
        // existePDF only answers the question: its two negative results here add no log entry.
        QVERIFY(existePDF(c, presente));
        QVERIFY(!existePDF(c, ausente));
        QVERIFY(!existePDF(c, pasta));
    });
    QVERIFY(achou);
    QVERIFY(faltou);
    const QList<EntradaLog> log = e.entradasLog();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].status, QStringLiteral("ADVERTENCIA"));
    QCOMPARE(log[0].descricao, QStringLiteral("Arquivo LEI_201701_00002.PDF não encontrado"));
    QCOMPARE(log[0].resolver, QStringLiteral("Coloque o PDF na pasta"));
}

// The first three letters say what follows: MAT a registration number, filled to ten digits, and
// CPF a CPF or a CNPJ. Each expected log entry joins status, record number, description and advice
// with bars; the 7 is the record number the test passes in.
void TstCodigosAplic::identificadorResponsavel_data()
{
    QTest::addColumn<QString>("bruto");
    QTest::addColumn<QString>("tipoMensagem");
    QTest::addColumn<bool>("semTela");
    QTest::addColumn<QString>("formatado");
    QTest::addColumn<QStringList>("log"); // STATUS|REGISTRO|DESCRICAO|RESOLVER

    // The message type selects the advice: RESPONSAVEL gives this text and PATRIMONIO the next
    // one. Both are compared letter by letter, spelling included.
    const QString cadastro = QStringLiteral(
        "Entre no Menu Aplic > Lançamento Manual > Menu 11 - Responsável > Cadastro de Responsáveis.");
    const QString patrimonio = QStringLiteral("Entre no Módulo Patrimonio > Menu 02-Tabela > Menu 02.05 - "
                                              "Cadastro de Comissão. Veja qual matricula esta "
                                              "cadastrada. Vá agora no Gerador TCE > Configurações > Lanç. "
                                              "Manual > 11.00 Responsaveis > 11.01 Cadastro e "
                                              "veja se o mesmo código se encontra cadastrado.");
    // clang-format off
    QTest::newRow("MAT123") << "MAT123" << "RESPONSAVEL" << false << "0000000123" << QStringList{};
    QTest::newRow("MAT com brancos") << "MAT  45  " << "RESPONSAVEL" << false << "0000000045" << QStringList{};
    // A zero number counts as empty: the result is empty text, not ten zeros, and an error is
    // logged.
    QTest::newRow("MAT0") << "MAT0" << "RESPONSAVEL" << false << "" << QStringList{"ERRO|7|Matricula do Responsável não pode ser vazio.|" + cadastro};
    QTest::newRow("MAT sozinho, patrimônio") << "MAT" << "PATRIMONIO" << false << "" << QStringList{"ERRO|7|Matricula do Responsável não pode ser vazio.|" + patrimonio};
    // The policy changes the wording of the description, accented without a screen and unaccented
    // with the form; result and advice stay the same.
    QTest::newRow("MAT0 sem tela: texto acentuado") << "MAT0" << "RESPONSAVEL" << true << "" << QStringList{"ERRO|7|Matrícula do Responsável não pode ser vazio.|" + cadastro};
    QTest::newRow("CPF0") << "CPF0" << "RESPONSAVEL" << false << "" << QStringList{"ERRO|7|CPF do Responsável não pode ser vazio.|" + cadastro};
    QTest::newRow("CPF válido") << "CPF123.456.789-09" << "RESPONSAVEL" << false << "123.456.789-09" << QStringList{};
    // Validity is judged on the text as given, so bare digits are reported as invalid although the
    // same digits with punctuation pass in the row above. The result is formatted all the same,
    // while the message quotes the raw digits.
    QTest::newRow("CPF só dígitos: inválido, formatado") << "CPF12345678909" << "RESPONSAVEL" << false << "123.456.789-09" << QStringList{"ERRO|7|CPF do Responsavel N.º: \"12345678909\" é Inválido|" + cadastro};
    QTest::newRow("CPF com dígito errado, sem tela") << "CPF123.456.789-08" << "RESPONSAVEL" << true << "123.456.789-08" << QStringList{"ERRO|7|CPF do Responsável N.º: \"123.456.789-08\" é Inválido|" + cadastro};
    // A CNPJ comes under the CPF prefix too and is recognised by its content; the error in the
    // next row accordingly names a CNPJ.
    QTest::newRow("CNPJ válido") << "CPF11.222.333/0001-81" << "RESPONSAVEL" << false << "11.222.333/0001-81" << QStringList{};
    QTest::newRow("CNPJ inválido, patrimônio") << "CPF11.222.333/0001-80" << "PATRIMONIO" << false << "11.222.333/0001-80" << QStringList{"ERRO|7|CNPJ do Responsavel N.º: \"11.222.333/0001-80\" é Inválido|" + patrimonio};
    // MAT and 40 blanks fill the 43 characters that are read, so the 99 is cut off and the number
    // left is empty.
    QTest::newRow("código além do 43º caractere cortado") << "MAT" + QString(40, QLatin1Char(' ')) + "99" << "RESPONSAVEL" << false << "" << QStringList{"ERRO|7|Matricula do Responsável não pode ser vazio.|" + cadastro};
    // clang-format on
}

void TstCodigosAplic::identificadorResponsavel()
{
    QFETCH(QString, bruto);
    QFETCH(QString, tipoMensagem);
    QFETCH(bool, semTela);
    QFETCH(QString, formatado);
    QFETCH(QStringList, log);

    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QString resultado;
    e.rodar(QStringLiteral("RESPONSAVEL.XML"), [&](ContextoGeracao &c) {
        c.motor().arquivoAtual().ArqXML = QStringLiteral("RESPONSAVEL.XML");
        resultado = ValidarRESP_IdentificResponsavel(c.motor(), bruto, tipoMensagem, 7);
    });
    QCOMPARE(resultado, formatado);
    // The formatting function alone must give the same text as the validating one in every row,
    // including those that log an error.
    QCOMPARE(formatarIdentificador(bruto), formatado);
    QStringList obtido;
    for (const EntradaLog &l : e.entradasLog())
        obtido << QStringLiteral("%1|%2|%3|%4").arg(l.status).arg(l.registro).arg(l.descricao, l.resolver);
    // Comparing whole lists also fixes the number and order of the entries; an empty list demands
    // that nothing was logged.
    QCOMPARE(obtido, log);
}

// O processo de uma linha pelo número da licitação, que dois processos podem ter: cada processo como
// "NUMLIC|NLICITACAO|abertura" (abertura vazia: sem data; sem CADLIC quando "-"), a linha pelo seu número e a
// sua data, e o NUMLIC do processo escolhido (vazio: nenhum).
void TstCodigosAplic::licitacaoPorNumero_data()
{
    QTest::addColumn<QStringList>("processos");
    QTest::addColumn<QVariant>("numero");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("escolhido");
    // A QVariant built from a type alone is null yet typed, so it is bound as SQL NULL and still
    // fits the column.
    const QVariant nenhum(QMetaType(QMetaType::Int));
    const QVariant semData(QMetaType(QMetaType::QDate));
    const QVariant dia(QDate(2017, 1, 16));
    // clang-format off
    QTest::newRow("um processo do número") << QStringList{"70|7|2017-01-05"} << QVariant(7) << dia << "70";
    QTest::newRow("de 2016 e de 2017: o aberto por último até a data") << QStringList{"70|7|2016-05-02", "71|7|2017-01-05 10:00"} << QVariant(7) << dia << "71";
    QTest::newRow("a ordem dos NUMLIC não decide") << QStringList{"70|7|2017-01-05", "71|7|2016-05-02"} << QVariant(7) << dia << "70";
    // The opening is compared by day. Set against midnight of the 16th, 15:00 would count as later
    // and process 70 would win.
    QTest::newRow("aberto às 15h do dia da linha conta") << QStringList{"70|7|2016-05-02", "71|7|2017-01-16 15:00"} << QVariant(7) << dia << "71";
    QTest::newRow("aberto depois da linha não, se há um antes") << QStringList{"70|7|2016-05-02", "71|7|2017-01-17"} << QVariant(7) << dia << "70";
    // With none opened by the line's date the choice turns round: the earliest opening wins, 1
    // February before 1 March.
    QTest::newRow("todos abertos depois: o primeiro aberto") << QStringList{"70|7|2017-03-01", "71|7|2017-02-01"} << QVariant(7) << dia << "71";
    // A dated process beats the undated ones even when it opened after the line and has the
    // highest NUMLIC.
    QTest::newRow("sem data de abertura, ou sem processo, depois dos datados") << QStringList{"70|7|", "71|7|-", "72|7|2017-02-01"} << QVariant(7) << dia << "72";
    QTest::newRow("nenhum datado: o menor NUMLIC") << QStringList{"72|7|", "71|7|-"} << QVariant(7) << dia << "71";
    QTest::newRow("abertos no mesmo momento: o menor NUMLIC") << QStringList{"71|7|2017-01-05", "70|7|2017-01-05"} << QVariant(7) << dia << "70";
    // Without a date on the line there is no limit to compare with, so the earliest opening wins,
    // as when all are later.
    QTest::newRow("linha sem data: o primeiro aberto") << QStringList{"70|7|2016-05-02", "71|7|2017-01-05"} << QVariant(7) << semData << "70";
    QTest::newRow("outro número: não é deste") << QStringList{"70|7|2017-01-05", "71|8|2017-01-10"} << QVariant(7) << dia << "70";
    QTest::newRow("número de nenhum processo: nenhum") << QStringList{"70|7|2017-01-05"} << QVariant(9) << dia << "";
    QTest::newRow("linha sem número: nenhum") << QStringList{"70|7|2017-01-05"} << nenhum << dia << "";
    // clang-format on
}

void TstCodigosAplic::licitacaoPorNumero()
{
    QFETCH(QStringList, processos);
    QFETCH(QVariant, numero);
    QFETCH(QVariant, data);
    QFETCH(QString, escolhido);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    for (const QString &p : processos) {
        const QStringList c = p.split(QLatin1Char('|'));
        QVERIFY2(e.executar(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (?, ?)"),
                            {c[0].toInt(), c[1].toInt()}),
                 qPrintable(e.erro()));
        // A bar-separated "-" leaves the process without a CADLIC row, whereas an empty opening
        // inserts the row with a null date. The join has to cope with both.
        if (c[2] == QLatin1String("-"))
            continue;
        QVERIFY2(e.executar(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE) VALUES (?, 1, ?)"),
                            {c[0].toInt(), c[2].isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : c[2]}),
                 qPrintable(e.erro()));
    }
    // RDB$DATABASE is the Firebird system table with a single row, so R stands for exactly one
    // line. The casts give the two parameters a type, which Firebird cannot infer from a bare
    // parameter in a select list. The join text is appended straight after the alias R, on which
    // its number and date arguments depend.
    const TabelaMemoria t = ProvedorDados::consultar(
        e.banco(),
        QStringLiteral("SELECT I.NUMLIC FROM (SELECT CAST(? AS INTEGER) AS NUMERO, CAST(? AS DATE) AS DATA "
                       "FROM RDB$DATABASE) R") +
            juncaoLicitacaoPorNumero(QStringLiteral("I"), QStringLiteral("R.NUMERO"),
                                     QStringLiteral("R.DATA")),
        {numero, data});
    // The join must neither multiply the line when two processes share its number nor drop it when
    // none matches; in that case NUMLIC is null and reads as empty text.
    QCOMPARE(t.quantidade(), 1);
    QCOMPARE(t.texto(0, 0), escolhido);
}

} // namespace

// The guiless main creates a QCoreApplication, so the tests need no display. The moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TstCodigosAplic)
#include "tst_codigosaplic.moc"
