// Os arquivos da execução dos contratos na carga mensal de janeiro de 2017 da entidade 1: apostilamentos
// (número, nome do PDF e o aviso do PDF ausente), dotações (do contrato e de cada aditamento do mês, cortes
// dos códigos e as opções de zero à direita), paralisação e rescisão (tipo, prazo e as suas verificações),
// empenhos dos contratos, os dois arquivos de caução que não gravam nada, e o que a execução sem tela faz de
// outro modo.
#include "ExecucaoContrato.h"
#include "ExecutorGerador.h"
#include "Licitacao.h"
#include "LinhasTeste.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QTest>

using linhasTeste::Linha;
using linhasTeste::Linhas;
using linhasTeste::nulo;
using linhasTeste::sql;

namespace
{

// The menu path forms the last field of both stoppage errors, after the bar that follows the
// message. Log texts are compared whole, so a change to this path fails the rows of paralisacoes
// and semTela that expect an error.
const QString MENU_ANULA =
    QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos > Botão Anula");

// O contrato 0012/17 da entidade 1, de tipo 02, assinado em 16/01/2017, sem anulação.
struct ContratoExecucao {
    // The code is stored short and comes out long: 0012/17 is expected as 00000000012/2017, eleven
    // digits, a bar and four digits of year, which fills the 16 characters of CONT_Numero.
    QString codigo = QStringLiteral("0012/17");
    QVariant ano = 2017;
    QVariant empresa = 1;
    QVariant assinatura = QStringLiteral("2017-01-16");
    QVariant vigencia = QStringLiteral("2017-12-31");
    // A null date means the contract was not annulled, and such a contract is expected to yield
    // nothing in PARALISACAO_RESCISAO_CONTRATO.XML.
    QVariant anulacao = nulo();
    QVariant tipoAnulacao = nulo();
    QVariant motivo = nulo();
    // Stored in DTPUBANU. The rows expect it in the output for a stoppage; a rescission of type 1
    // that carries 2017-03-31 still expects an empty last field.
    QVariant prazo = nulo();
};

// Nine values are bound to ten columns, because TIPOCO is fixed at '02' in the text of the
// statement. The binding is by position, so a new field must enter the column list, the markers
// and the value list at the same place.
Linha contratoExecucao(const ContratoExecucao &c)
{
    return sql(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, ANO, TIPOCO, EMPRESA, DTASSI, VIGENF, DTANULA, "
                              "TIPOANU, MOTIANU, DTPUBANU) VALUES (?, ?, '02', ?, ?, ?, ?, ?, ?, ?)"),
               {c.codigo, c.ano, c.empresa, c.assinatura, c.vigencia, c.anulacao, c.tipoAnulacao, c.motivo,
                c.prazo});
}

// The contract, the closing date and the zero value are fixed, so this helper serves 0012/17
// alone. The term may come as 00003/17, 01/2017 or 02; in the last form the expected year is that
// of the entry date.
Linha aditamento(const QString &termo, const QString &lancamento, const QString &historico)
{
    return sql(QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DATAENCERRAMENTO, "
                              "VALOR, TIPOHIST) VALUES ('0012/17', ?, ?, '2017-12-31', 0, ?)"),
               {termo, lancamento, historico});
}

// The default value of 150.5 is expected as 150.50 and a null one as 0.00. The term is a variant
// and goes in exactly as given, since its length and its bar are what the rows vary.
Linha apostilamento(const QVariant &termo, const QString &lancamento, const QVariant &valor = 150.5,
                    const QString &contrato = QStringLiteral("0012/17"))
{
    return sql(QStringLiteral(
                   "INSERT INTO CONTRATOSAPOSTILAMENTO (CONTRATO, TERMO, DTLAN, VALOR) VALUES (?, ?, ?, ?)"),
               {contrato, termo, lancamento, valor});
}

// A ficha da despesa: órgão 03, unidade 01, fonte 0.1.02 com a destinação 100.
struct Ficha {
    // The same 8901 is the default of Dotacao and is written into the statement of empenho(), so
    // the three meet without the rows naming it. Changing it here alone would leave the
    // commitments and allocations pointing at another number.
    int ficha = 8901;
    QVariant induso = QStringLiteral("0");
    QVariant grupo = QStringLiteral("1");
    QVariant codigo = QStringLiteral("02");
    QVariant destinacao = QStringLiteral("100");
};

// DESDIS is not in the list of tables that prepararExecucao hands over to be emptied, so these
// rows join whatever the copy already holds there.
Linha ficha(const Ficha &f)
{
    return sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FONINDUSO, FONGRUPO, "
                              "FONCODIGO, FONRO) VALUES (?, 1, '03', '01', ?, ?, ?, ?)"),
               {f.ficha, f.induso, f.grupo, f.codigo, f.destinacao});
}

// Uma dotação do contrato 0012/17 na ficha 8901 do exercício.
struct Dotacao {
    QString contrato = QStringLiteral("0012/17");
    int ficha = 8901;
    // Its four parts become four output fields: 04.122.0002.2003 gives 04, 122, 0002 and 02003.
    // The last one grows from four to five digits, and where the zero goes depends on the option
    // that dotacoes() sets.
    QVariant cfpro = QStringLiteral("04.122.0002.2003");
    QVariant catec = QStringLiteral("3.3.90.30.00");
    QVariant valor = 1000;
    // The year decides whether an amendment repeats the allocation: with 2017 it does, with 2016
    // the allocation appears under the contract alone.
    QVariant anoFicha = 2017;
};

// CODLO is fixed at 020301, which agrees with the 03 and 01 written by ficha(). A row that needs
// another body or unit has to change both statements together.
Linha dotacao(const Dotacao &d)
{
    return sql(QStringLiteral("INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CODLO, CFPRO, CATEC, VALOR, "
                              "ANO_FICHA) VALUES (?, ?, '020301', ?, ?, ?, ?)"),
               {d.contrato, d.ficha, d.cfpro, d.catec, d.valor, d.anoFicha});
}

// Um empenho ordinário do contrato 0012/17 na ficha 8901.
struct Empenho {
    // Separate from the FICHA, although both default to 8901. Rows with more than one commitment
    // give each its own PKEMP (8902, 8903) and leave the FICHA as it is.
    int pkemp = 8901;
    int numero = 101;
    QString data = QStringLiteral("2017-01-05");
    QString tipo = QStringLiteral("OR");
    QVariant contrato = QStringLiteral("0012/17");
};

// Each commitment is of entity 1, FICHA 8901 and value 100. Number 101 dated in 2017 is expected
// as 000101/2017, the 11 characters of EMP_Numero.
Linha empenho(const Empenho &e)
{
    return sql(
        QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, EMPRESA, DATAE, TPEM, VADEM, CONTRATO) "
                       "VALUES (?, ?, 8901, 1, ?, ?, 100, ?)"),
        {e.pkemp, e.numero, e.data, e.tipo, e.contrato});
}

// Esvazia os contratos e os empenhos da cópia (a demonstração tem os seus) e grava as linhas, com os
// geradores do grupo declarados.
bool prepararExecucao(ExecutorGerador &e, RegistroGeradores &registro, const Linhas &linhas)
{
    // Declaring the generators here spares the tests that write rows from doing it; layouts and
    // caucaoNaoGrava write none and call the registration themselves.
    registrarGeradoresLicitacao(e.dados(), registro);
    return linhasTeste::gravar(e,
                               {"CONTRATOSAPOSTILAMENTO", "CONTRATOS_DOTACAO", "CONTRATOSADITAMENTO",
                                "CONTRATOS", "DESPES", "CADCONV"},
                               linhas);
}

// Opening for writing creates the file but not its folder, so the caller makes the folder first.
// The eight bytes are only a header, enough for a test about whether the PDF is present.
bool criarArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4") > 0;
}

// The three fields that open every record of these files: contract, amendment and type. Without an
// amendment the number is eleven zeros with the year, and type '02' comes out as 2. The final bar
// lets the rows append the remaining fields directly.
const QString CONTRATO_SEM_ADITIVO = QStringLiteral("00000000012/2017|00000000000/2017|2|");

// Qt Test runs the slots in the order declared and calls each _data slot before its namesake, once
// per row. Every run builds its own ExecutorGerador and registry, so the rows do not lean on what
// an earlier one wrote.
class TstExecucaoContrato : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void apostilamentos_data();
    void apostilamentos();
    void dotacoes_data();
    void dotacoes();
    void paralisacoes_data();
    void paralisacoes();
    void empenhos_data();
    void empenhos();
    void caucaoNaoGrava();
    void semTela();
    void selecaoInicial_data();
    void selecaoInicial();
};

void TstExecucaoContrato::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    // The registry is keyed by the method name without .XML. The two caução names are checked here
    // too, although their layouts are not in the list below.
    for (const char *metodo : {"CONTRATO_APOSTILAMENTO", "CONTRATO_DOTACAO", "PARALISACAO_RESCISAO_CONTRATO",
                               "CONTRATO_EMPENHO", "CAUCAO_CONTRATO", "BAIXA_CAUCAO_CONTRATO"})
        QVERIFY2(registro.vinculado(QString::fromLatin1(metodo)), metodo);
    // The same three columns open the four layouts, which is why the expected records can share
    // one prefix. Each entry reads name, type and width.
    const QStringList contrato{"CONT_Numero:S:16", "CONT_NumAditivo:S:16", "CONT_Tipo:I:0"};
    const QList<std::pair<const char *, QStringList>> layouts{
        {"CONTRATO_APOSTILAMENTO.XML", contrato + QStringList{"CONTA_Numero:S:16", "CONTA_Data:S:10",
                                                              "CONTA_NomeArqPDF:S:22", "CONTA_Valor:S:17"}},
        {"CONTRATO_DOTACAO.XML",
         contrato + QStringList{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "FN_Codigo:S:2", "SFN_Codigo:S:3",
                                "PRG_Codigo:S:4", "PRAT_Numero:S:5", "CTEC_Codigo:S:1", "NDESP_Codigo:S:1",
                                "MDAP_Codigo:S:2", "ELDE_Codigo:S:2", "SELDE_Codigo:S:2",
                                "CONTD_NaturezaValor:S:1", "CONTD_Valor:S:17", "DRIDS_Codigo:S:1",
                                "DRGRP_Codigo:S:1", "DRESP_Codigo:S:2", "DESTREC_CODIGO:S:6"}},
        {"PARALISACAO_RESCISAO_CONTRATO.XML",
         contrato +
             QStringList{"PRCONT_Data:S:10", "PRCONT_Tipo:S:1", "PRCONT_Motivo:S:120", "PRCONT_Prazo:S:10"}},
        {"CONTRATO_EMPENHO.XML",
         contrato + QStringList{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11"}},
    };
    for (const auto &[arquivo, campos] : layouts) {
        // The lists are compared item by item, so the order of the columns counts as much as their
        // names and widths.
        QCOMPARE(descreverLayout(e.dados(), QString::fromLatin1(arquivo)), campos);
        QCOMPARE(colunasSemCorte(e.dados(), QString::fromLatin1(arquivo)), QStringList());
    }
}

void TstExecucaoContrato::apostilamentos_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("pdfNaPasta");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    // The %1 takes the PDF name. The text is compared letter by letter with the log, so any change
    // of wording has to be made on both sides.
    const QString aviso = QStringLiteral("ADVERTENCIA|1|Indicativo: Crie ou altere Arquivo %1 confome "
                                         "solicitado pelo Aplic|Contrato n.º 0012/17");
    // clang-format off
    QTest::newRow("termo 12 em março: número e PDF, aviso do PDF ausente") << Linhas{contratoExecucao({}), apostilamento("00012", "2017-03-10")} << "03" << "" << QStringList{CONTRATO_SEM_ADITIVO + "00000000012/2017|10/03/2017|CONTA_201703_00012.PDF|150.50"} << QStringList{aviso.arg("CONTA_201703_00012.PDF")};
    // The PDF name joins the year and month of the load with five characters of the term: January
    // 2017 and 00012 give CONTA_201701_00012.PDF. With that file in the folder the warning is gone
    // and the record is the same.
    QTest::newRow("PDF na pasta: sem aviso") << Linhas{contratoExecucao({}), apostilamento("00012", "2017-01-10")} << "01" << "CONTA_201701_00012.PDF" << QStringList{CONTRATO_SEM_ADITIVO + "00000000012/2017|10/01/2017|CONTA_201701_00012.PDF|150.50"} << QStringList{};
    // The cut comes before the number is built: 12345678 becomes 12345, which gives
    // 00000012345/2017 and the PDF ending in 12345.
    QTest::newRow("termo longo: só os cinco primeiros") << Linhas{contratoExecucao({}), apostilamento("12345678", "2017-01-10")} << "01" << "CONTA_201701_12345.PDF" << QStringList{CONTRATO_SEM_ADITIVO + "00000012345/2017|10/01/2017|CONTA_201701_12345.PDF|150.50"} << QStringList{};
    // The expected numbers are six zeros followed by the term: 00012 fills eleven digits, but 7
    // gives only 0000007. The PDF name instead pads the term to five, 00007.
    QTest::newRow("termo curto: número como está, PDF com zeros") << Linhas{contratoExecucao({}), apostilamento("7", "2017-01-10", nulo())} << "01" << "CONTA_201701_00007.PDF" << QStringList{CONTRATO_SEM_ADITIVO + "0000007/2017|10/01/2017|CONTA_201701_00007.PDF|0.00"} << QStringList{};
    // What follows the bar is dropped before either text is built: 01 gives 00000001/2017 in the
    // number and 00001 in the PDF. A bar left in the name would break the file path.
    QTest::newRow("termo 01/2017: o número antes da barra, no número e no PDF") << Linhas{contratoExecucao({}), apostilamento("01/2017", "2017-01-10")} << "01" << "CONTA_201701_00001.PDF" << QStringList{CONTRATO_SEM_ADITIVO + "00000001/2017|10/01/2017|CONTA_201701_00001.PDF|150.50"} << QStringList{};
    // The amendment 00003/17, entered on the 5th, replaces the zeros of the second field, while
    // the contract and the apostille keep their own numbers.
    QTest::newRow("aditivo em vigor no mês") << Linhas{contratoExecucao({}), aditamento("00003/17", "2017-01-05", "2"), apostilamento("00001", "2017-01-10")} << "01" << "CONTA_201701_00001.PDF" << QStringList{"00000000012/2017|00000000003/2017|2|00000000001/2017|10/01/2017|CONTA_201701_00001.PDF|150.50"} << QStringList{};
    // Each apostille fails one condition: 00001 falls in February, 00002 in January of 2016 and
    // 00003 belongs to a contract of entity 2. A filter on the month alone would let the second
    // one in.
    QTest::newRow("de outro mês, de outro ano, de outra entidade: fora") << Linhas{contratoExecucao({}), contratoExecucao({.codigo = "0013/17", .empresa = 2}), apostilamento("00001", "2017-02-01"), apostilamento("00002", "2016-01-10"), apostilamento("00003", "2017-01-10", 1, "0013/17")} << "01" << "" << QStringList{} << QStringList{};
    // clang-format on
}

void TstExecucaoContrato::apostilamentos()
{
    QFETCH(Linhas, linhas);
    QFETCH(QString, mes);
    QFETCH(QString, pdfNaPasta);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararExecucao(e, registro, linhas), qPrintable(e.erro()));
    definirCarga(e.contexto(), {.mes = mes});
    if (!pdfNaPasta.isEmpty()) {
        // The folder and the PDF must exist before the generator runs, because it looks for the
        // file while it writes the records.
        QVERIFY(QDir().mkpath(e.pastaCarga()));
        QVERIFY(criarArquivo(e.pastaCarga() + pdfNaPasta));
    }
    const ResultadoGerador r = e.rodar(QStringLiteral("CONTRATO_APOSTILAMENTO.XML"), CONTRATO_APOSTILAMENTO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // A warning does not hold back the file: the March row logs one and still expects it written.
    // Only the lack of records leaves it unwritten here.
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstExecucaoContrato::dotacoes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<bool>("zeroADireita");
    QTest::addColumn<QStringList>("registros");
    // Markers %1 and %2 stand for the expense element and the value. The tail 0, 1, 02, 000100
    // comes from the default Ficha, with the destination 100 padded to six digits.
    const QString codigos = QStringLiteral("03|001|04|122|0002|02003|3|3|90|%1|00|1|%2|0|1|02|000100");
    const QString linha = CONTRATO_SEM_ADITIVO + codigos.arg("30", "1000.00");
    const QString aditivo =
        QStringLiteral("00000000012/2017|00000000003/2017|2|") + codigos.arg("30", "1000.00");
    // The two fichas differ only in number, and the number is not an output column. Two
    // allocations on them can therefore produce identical records, which the row of equal
    // allocations relies on.
    const Linhas fichas{ficha({}), ficha({.ficha = 8902})};
    // clang-format off
    QTest::newRow("assinado no mês, duas dotações e um aditamento do mês: o aditamento só nas do exercício") << (fichas + Linhas{contratoExecucao({}), dotacao({}), dotacao({.ficha = 8902, .catec = "3.3.90.39.00", .valor = 500, .anoFicha = 2016}), aditamento("00003/17", "2017-01-20", "3")}) << false << QStringList{linha, CONTRATO_SEM_ADITIVO + codigos.arg("39", "500.00"), aditivo};
    // The contract of June 2016 does not enter by its signature, but the amendment of January 20
    // brings its allocation in, under the number of the amendment.
    QTest::newRow("assinado antes, aditamento do mês: só as do aditamento") << (fichas + Linhas{contratoExecucao({.assinatura = "2016-06-01"}), dotacao({}), aditamento("00003/17", "2017-01-20", "3")}) << false << QStringList{aditivo};
    QTest::newRow("assinado em outro mês, sem aditamento: fora") << (fichas + Linhas{contratoExecucao({.assinatura = "2017-02-01"}), dotacao({})}) << false << QStringList{};
    // The copies are needed because replace() changes the string in place and aditivo is const.
    // Term 01/2017 brings its own year; term 02 has none and takes 2017 from its date, January 25.
    QTest::newRow("aditamento do mês de termo 01/2017 e de termo 02, sem barra: o ano do termo, ou o da data") << (fichas + Linhas{contratoExecucao({.assinatura = "2016-06-01"}), dotacao({}), aditamento("01/2017", "2017-01-20", "3"), aditamento("02", "2017-01-25", "4")}) << false << QStringList{QString(aditivo).replace("00000000003/2017", "00000000001/2017"), QString(aditivo).replace("00000000003/2017", "00000000002/2017")};
    // Both codes gain a digit, in different places: unit 01 becomes 010, with the zero at the end,
    // while project 2001 becomes 20001, with the zero after the first digit and not 20010.
    QTest::newRow("zero à direita: unidade 010, projeto 20001") << (fichas + Linhas{contratoExecucao({}), dotacao({.cfpro = "04.122.0002.2001"})}) << true << QStringList{CONTRATO_SEM_ADITIVO + "03|010|04|122|0002|20001|3|3|90|30|00|1|1000.00|0|1|02|000100"};
    QTest::newRow("sem zero à direita: unidade 001, projeto 02001") << (fichas + Linhas{contratoExecucao({}), dotacao({.cfpro = "04.122.0002.2001"})}) << false << QStringList{CONTRATO_SEM_ADITIVO + "03|001|04|122|0002|02001|3|3|90|30|00|1|1000.00|0|1|02|000100"};
    // Nulls must still fill their columns: the value becomes 0.00 and the four source codes become
    // 0, 0, 00 and 000000, each at its usual width.
    QTest::newRow("sem valor e sem fonte: 0.00 e zeros") << Linhas{ficha({.ficha = 8903, .induso = nulo(), .grupo = nulo(), .codigo = nulo(), .destinacao = nulo()}), contratoExecucao({}), dotacao({.ficha = 8903, .valor = nulo()})} << false << QStringList{CONTRATO_SEM_ADITIVO + "03|001|04|122|0002|02003|3|3|90|30|00|1|0.00|0|0|00|000000"};
    // FICHA 8901 and 8902 yield the same codes and the same 1000.00. The expected result is a
    // single line of 1000.00, neither two lines nor a sum of 2000.00.
    QTest::newRow("duas dotações iguais em tudo: uma linha") << (fichas + Linhas{contratoExecucao({}), dotacao({}), dotacao({.ficha = 8902})}) << false << QStringList{linha};
    QTest::newRow("contrato de outra entidade: fora") << (fichas + Linhas{contratoExecucao({.empresa = 2}), dotacao({})}) << false << QStringList{};
    // clang-format on
}

void TstExecucaoContrato::dotacoes()
{
    QFETCH(Linhas, linhas);
    QFETCH(bool, zeroADireita);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararExecucao(e, registro, linhas), qPrintable(e.erro()));
    // One flag drives both options, so the rows cover both on or both off, never one without the
    // other.
    const QString opcao = zeroADireita ? QStringLiteral("S") : QStringLiteral("N");
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) {
        o.CkZeroADireitaNaUnidade = opcao;
        o.CkZeroADireitaNoProjetoAtividade = opcao;
    });
    const ResultadoGerador r = e.rodar(QStringLiteral("CONTRATO_DOTACAO.XML"), CONTRATO_DOTACAO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList());
}

void TstExecucaoContrato::paralisacoes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    // This is the wording expected with the form policy, where the message starts with "Data de
    // Prazo"; semTela expects a shorter one.
    const QString prazoVazio =
        QStringLiteral("ERRO|1|Data de Prazo do Contrato não pode ser vazia (Contrato: 00000000012/2017)|") +
        MENU_ANULA;
    const QString motivoVazio = QStringLiteral("ERRO|1|Motivo de Rescisão/Paralisação do Contrato não pode "
                                               "ser vazio (Contrato: 00000000012/2017)|") +
                                MENU_ANULA;
    // Ten characters more than the 120 of PRCONT_Motivo, so the row fails if the text is not cut
    // or is cut elsewhere.
    const QString longo = QString(130, QLatin1Char('M'));
    // clang-format off
    QTest::newRow("rescisão de tipo 1: tipo 2 e sem prazo") << Linhas{contratoExecucao({.anulacao = "2017-01-20", .tipoAnulacao = "1", .motivo = "RESCISÃO AMIGÁVEL", .prazo = "2017-03-31"})} << QStringList{CONTRATO_SEM_ADITIVO + "20/01/2017|2|RESCISÃO AMIGÁVEL|"} << QStringList{};
    QTest::newRow("rescisão de tipo 2: tipo 2") << Linhas{contratoExecucao({.anulacao = "2017-01-20", .tipoAnulacao = "2", .motivo = "INEXECUÇÃO"})} << QStringList{CONTRATO_SEM_ADITIVO + "20/01/2017|2|INEXECUÇÃO|"} << QStringList{};
    // The codes cross over: stored type 3 comes out as 1, while stored types 1 and 2 come out as
    // 2. Type 3 is also the one that carries the term, here 31/03/2017.
    QTest::newRow("paralisação de tipo 3: tipo 1 com o prazo") << Linhas{contratoExecucao({.anulacao = "2017-01-20", .tipoAnulacao = "3", .motivo = "OBRA EMBARGADA", .prazo = "2017-03-31"})} << QStringList{CONTRATO_SEM_ADITIVO + "20/01/2017|1|OBRA EMBARGADA|31/03/2017"} << QStringList{};
    // A null type is treated like type 3: output type 1 and a term required. The missing date is
    // written as 00/00/0000, and the record is produced along with the error.
    QTest::newRow("sem tipo e sem prazo: erro do prazo") << Linhas{contratoExecucao({.anulacao = "2017-01-20", .motivo = "OBRA EMBARGADA"})} << QStringList{CONTRATO_SEM_ADITIVO + "20/01/2017|1|OBRA EMBARGADA|00/00/0000"} << QStringList{prazoVazio};
    // The term is null here as well, yet the motive gives the only error, since a rescission
    // requires no term. The two bars at the end enclose the empty motive.
    QTest::newRow("rescisão sem motivo: erro do motivo") << Linhas{contratoExecucao({.anulacao = "2017-01-20", .tipoAnulacao = "1"})} << QStringList{CONTRATO_SEM_ADITIVO + "20/01/2017|2||"} << QStringList{motivoVazio};
    QTest::newRow("paralisação sem prazo nem motivo: os dois, nessa ordem") << Linhas{contratoExecucao({.anulacao = "2017-01-20", .tipoAnulacao = "3"})} << QStringList{CONTRATO_SEM_ADITIVO + "20/01/2017|1||00/00/0000"} << QStringList{prazoVazio, motivoVazio};
    QTest::newRow("motivo longo: os 120 primeiros") << Linhas{contratoExecucao({.anulacao = "2017-01-20", .tipoAnulacao = "1", .motivo = longo})} << QStringList{CONTRATO_SEM_ADITIVO + "20/01/2017|2|" + longo.left(120) + "|"} << QStringList{};
    // 0012/17 was annulled in February, outside the January load, and 0013/17 has no annulment
    // date.
    QTest::newRow("anulado em outro mês ou não anulado: fora") << Linhas{contratoExecucao({.anulacao = "2017-02-20", .tipoAnulacao = "1"}), contratoExecucao({.codigo = "0013/17"})} << QStringList{} << QStringList{};
    // clang-format on
}

void TstExecucaoContrato::paralisacoes()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararExecucao(e, registro, linhas), qPrintable(e.erro()));
    const ResultadoGerador r =
        e.rodar(QStringLiteral("PARALISACAO_RESCISAO_CONTRATO.XML"), PARALISACAO_RESCISAO_CONTRATO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Os erros impedem o arquivo.
    QCOMPARE(r.gravado, !registros.isEmpty() && log.isEmpty());
}

void TstExecucaoContrato::empenhos_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("carga");
    QTest::addColumn<bool>("zeroADireita");
    QTest::addColumn<QStringList>("registros");
    // The minimum for a commitment to appear: the ficha, the contract and one allocation. The row
    // without the allocation expects nothing.
    const Linhas base{ficha({}), contratoExecucao({}), dotacao({})};
    const QString linha = CONTRATO_SEM_ADITIVO + QStringLiteral("03|001|000101/2017");
    // clang-format off
    QTest::newRow("ordinário do mês") << (base + Linhas{empenho({})}) << "" << false << QStringList{linha};
    // Two commitments against three allocations would give six lines if they were simply joined;
    // two are expected. Number 7 is inserted last and comes out first, so the order is not that of
    // insertion. Type GL enters as OR does.
    QTest::newRow("três dotações: uma linha por empenho") << (base + Linhas{ficha({.ficha = 8902}), ficha({.ficha = 8903}), dotacao({.ficha = 8902}), dotacao({.ficha = 8903}), empenho({}), empenho({.pkemp = 8902, .numero = 7, .tipo = "GL"})}) << "" << false << QStringList{CONTRATO_SEM_ADITIVO + "03|001|000007/2017", linha};
    // One commitment per reason: type ES, a date in February, and a January date in 2016.
    QTest::newRow("estimativo, de outro mês, de outro ano: fora") << (base + Linhas{empenho({.tipo = "ES"}), empenho({.pkemp = 8902, .data = "2017-02-01"}), empenho({.pkemp = 8903, .data = "2016-01-05"})}) << "" << false << QStringList{};
    QTest::newRow("contrato sem dotação: fora") << Linhas{ficha({}), contratoExecucao({}), empenho({})} << "" << false << QStringList{};
    QTest::newRow("zero à direita: unidade 010") << (base + Linhas{empenho({})}) << "" << true << QStringList{CONTRATO_SEM_ADITIVO + "03|010|000101/2017"};
    QTest::newRow("carga inicial: mês 99, nada") << (base + Linhas{empenho({})}) << "inicial" << false << QStringList{};
    // Both agreements name 0012/17 in NUMERO, so a plain join with CADCONV would repeat the
    // commitment for each of them.
    QTest::newRow("contrato de dois convênios: uma linha por empenho") << (base + Linhas{empenho({}), sql("INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, NUMERO) VALUES (8, '8', 2016, '0012/17')"), sql("INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, NUMERO) VALUES (7, '7', 2016, '0012/17')")}) << "" << false << QStringList{linha};
    // clang-format on
}

void TstExecucaoContrato::empenhos()
{
    QFETCH(Linhas, linhas);
    QFETCH(QString, carga);
    QFETCH(bool, zeroADireita);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararExecucao(e, registro, linhas), qPrintable(e.erro()));
    // An empty text keeps the default load of the executor; the word in the row is a switch of
    // this test, not a value the generator sees.
    if (carga == QLatin1String("inicial")) {
        definirCarga(e.contexto(), {.tipo = CargaInicial});
    }
    // Only the option of the unit matters here, because CONTRATO_EMPENHO.XML has no column for the
    // project.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) {
        o.CkZeroADireitaNaUnidade = zeroADireita ? QStringLiteral("S") : QStringLiteral("N");
    });
    const ResultadoGerador r = e.rodar(QStringLiteral("CONTRATO_EMPENHO.XML"), CONTRATO_EMPENHO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    // The exact comparison above already excludes repeats as long as the expected list has none;
    // this line states the rule of one line per commitment by itself.
    QCOMPARE(TextosGerador::repetidas(TextosGerador::linhas(r.registros)), QStringList());
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

// Marcados na lista, os dois arquivos de caução só avançam o progresso: nenhum arquivo, nenhuma entrada no
// log, nenhuma linha na lista de arquivos.
void TstExecucaoContrato::caucaoNaoGrava()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    for (const char *metodo : {"CAUCAO_CONTRATO", "BAIXA_CAUCAO_CONTRATO"}) {
        const QString arquivo = QString::fromLatin1(metodo) + QStringLiteral(".XML");
        // The notifier keeps the progress of both turns of the loop, so the count is taken before
        // each run and only its growth is checked.
        const qsizetype antes = e.notificador().progressosTotais.size();
        // The function is fetched from the registry by name, unlike the other tests, which pass
        // the generator directly. This also exercises the link that layouts checks.
        const ResultadoGerador r = e.rodar(arquivo, *registro.funcao(QString::fromLatin1(metodo)));
        QVERIFY2(!r.gravado, metodo);
        QVERIFY2(r.log.isEmpty(), metodo);
        QVERIFY2(!r.linha, metodo);
        QVERIFY2(e.notificador().progressosTotais.size() > antes, metodo);
        QVERIFY2(!QFile::exists(e.pastaCarga() + arquivo), metodo);
    }
}

// Sem tela: o apostilamento também procura o PDF e avisa; a paralisação registra o prazo vazio com o texto e
// o código do formato codificado, e o motivo vazio com o seu código.
void TstExecucaoContrato::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    // One contract serves both generators: the apostille has no PDF in the folder, and the
    // stoppage of type 3 has neither term nor motive, which gives one warning and two errors.
    QVERIFY2(prepararExecucao(e, registro,
                              {contratoExecucao({.anulacao = "2017-01-20", .tipoAnulacao = "3"}),
                               apostilamento("00001", "2017-01-10")}),
             qPrintable(e.erro()));
    // The result is not kept because its warning is read later from the log of the executor. This
    // run must come first, since the codes and texts below are expected in that order.
    e.rodar(QStringLiteral("CONTRATO_APOSTILAMENTO.XML"), CONTRATO_APOSTILAMENTO);
    const ResultadoGerador r =
        e.rodar(QStringLiteral("PARALISACAO_RESCISAO_CONTRATO.XML"), PARALISACAO_RESCISAO_CONTRATO);
    // Without a screen the two errors do not stop the file, while paralisacoes, run with the
    // default policy, expects the same gaps to leave it unwritten.
    QVERIFY(r.gravado);
    QStringList codigos;
    for (int i = 0; i < e.tabelaLog().quantidade(); ++i)
        codigos << e.tabelaLog().texto(i, QStringLiteral("erro"));
    // Each code joins the method name and a five-digit number. The term has 00002 and the motive
    // 00003, so the two errors can be told apart without reading the text.
    QCOMPARE(codigos, (QStringList{"CONTRATO_APOSTILAMENTO.00001", "PARALISACAO_RESCISAO_CONTRATO.00002",
                                   "PARALISACAO_RESCISAO_CONTRATO.00003"}));
    // entradasLog gathers both runs, hence the warning of the first generator ahead of the errors
    // of the second.
    QCOMPARE(TextosGerador::textoLog(e.entradasLog()),
             (QStringList{
                 "ADVERTENCIA|1|Indicativo: Crie ou altere Arquivo CONTA_201701_00001.PDF confome solicitado "
                 "pelo Aplic|Contrato n.º 0012/17",
                 "ERRO|1|Prazo do Contrato não pode ser vazia (Contrato: 00000000012/2017)|" + MENU_ANULA,
                 "ERRO|1|Motivo de Rescisão/Paralisação do Contrato não pode ser vazio (Contrato: "
                 "00000000012/2017)|" +
                     MENU_ANULA}));
}

void TstExecucaoContrato::selecaoInicial_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::newRow("formulário") << false;
    QTest::newRow("sem tela: a seleção do mês, nada no mês 99") << true;
}

// A carga inicial, que não chama o apostilamento nem a dotação, mas eles têm a sua seleção: os apostilamentos
// e as dotações dos contratos assinados antes do exercício e vigentes nele, de qualquer data.
void TstExecucaoContrato::selecaoInicial()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    // Three contracts separate the conditions: 0012/16 was signed in 2016 and runs to the end of
    // 2017; 0013/16 ended on 2016-12-31; 0012/17 was signed within 2017. Only the first meets
    // both, and its apostille of May 2016 shows that the entry date does not count.
    QVERIFY2(
        prepararExecucao(
            e, registro,
            {ficha({}), contratoExecucao({.codigo = "0012/16", .ano = 2016, .assinatura = "2016-03-01"}),
             contratoExecucao(
                 {.codigo = "0013/16", .ano = 2016, .assinatura = "2016-03-01", .vigencia = "2016-12-31"}),
             contratoExecucao({}), apostilamento("00001", "2016-05-10", 10, "0012/16"),
             apostilamento("00002", "2016-05-10", 10, "0013/16"), apostilamento("00003", "2017-01-10"),
             dotacao({.contrato = "0012/16"}), dotacao({.contrato = "0013/16"}), dotacao({})}),
        qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = CargaInicial});
    const ResultadoGerador apostilamentos =
        e.rodar(QStringLiteral("CONTRATO_APOSTILAMENTO.XML"), CONTRATO_APOSTILAMENTO);
    const ResultadoGerador dotacoes = e.rodar(QStringLiteral("CONTRATO_DOTACAO.XML"), CONTRATO_DOTACAO);
    const QStringList campos{QStringLiteral("CONT_Numero"), QStringLiteral("CONT_NumAditivo")};
    // Without a screen the selection by month remains, and no date falls in month 99, so both
    // lists are empty. With the form, the zeros of the amendment carry the year of the contract,
    // 2016, not that of the load.
    const QStringList contratos =
        semTela ? QStringList() : QStringList{QStringLiteral("00000000012/2016|00000000000/2016")};
    // Only the two identifying columns are compared, because this test is about which contracts
    // are selected; the other fields are covered by the tests of the monthly load.
    QCOMPARE(TextosGerador::projetar(apostilamentos.registros, campos), contratos);
    QCOMPARE(TextosGerador::projetar(dotacoes.registros, campos), contratos);
}

} // namespace

// Starts the tests with a QCoreApplication, so they need no display. The .moc include after it is
// required because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstExecucaoContrato)
#include "tst_execucaocontrato.moc"
