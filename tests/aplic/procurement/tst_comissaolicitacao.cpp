// As comissões, os membros e os convidados da carga de envio imediato de 31/01/2017: a chave da comissão
// pelos dígitos da portaria, as comissões e os membros de todas as entidades da data (os membros só das
// comissões do exercício), a função do membro, os convites da entidade pelo centro de custo com o PDF
// esperado na pasta da carga (não procurado sem tela) e os pais; a publicação vetada não grava nada.
#include "CadastroGeral.h"
#include "ComissaoLicitacao.h"
#include "ExecutorGerador.h"
#include "FixturaLicitacao.h"
#include "ProcessoLicitatorio.h"
#include "RegistrosPlanejamento.h"
#include "TextosGerador.h"

#include <QFile>
#include <QTest>

using namespace fixturaLicitacao;

namespace
{

// Runs the committee, member, guest and publication generators over rows made for each case and
// compares the records, the log and whether the file was saved. The builders before the class
// return rows, and preparar loads them before any generator runs. Generators of parent files go
// first in the same executor, because later ones look up their keys in what those produced. A
// missing parent or PDF leaves a warning in the log but does not remove the record.
const QString CONVIDADO = QStringLiteral("CONVIDADO_PROC_LICIT.XML");
// This text ends every expected ordinance warning, so any change in the generator's wording must
// be repeated here.
const QString PORTARIA = QStringLiteral(
    "Módulo Compras, no cadastro da Comissão de Licitação: informe o número da portaria de nomeação, com 1 a "
    "11 dígitos, e gere o arquivo novamente.");

// In the guest cases, this row is what brings a supplier into the general register: supplier 300
// has one and is found there, while supplier 2 has none and causes a missing parent warning.
Linha prolic(int numlic, int codif)
{
    return sql(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (?, ?)"), {numlic, codif});
}

// The entity given here, not the one on the bid, decides whether an invitation of that cost centre
// belongs to the load.
Linha centroCusto(int codigo, int empresa)
{
    return sql(
        QStringLiteral("INSERT INTO CENTROCUSTO (CODCCUSTO, DESCRICAO, EMPRESA) VALUES (?, 'CENTRO', ?)"),
        {codigo, empresa});
}

// O convite (modelo 103, tipo 6 do Tribunal) da licitação 1 ao fornecedor codif.
Linha convite(int codigo, int codif, int modelo = 103)
{
    // The date is fixed, and the expected guest records show it as 11/01/2017. Passing another
    // model lets a case change the document type without touching the rest.
    return documento({.codigo = codigo, .modelo = modelo, .data = "2017-01-11", .codif = codif});
}

// An empty file is enough, since the cases depend on its presence and not on its content. If the
// folder could not be made, open fails and the false result reaches the caller's QVERIFY. The file
// closes when f goes out of scope.
bool criarPDF(ExecutorGerador &e, const QString &nome)
{
    QDir().mkpath(e.pastaCarga());
    QFile f(e.pastaCarga() + nome);
    return f.open(QIODevice::WriteOnly);
}

class TstComissaoLicitacao : public QObject
{
    Q_OBJECT

  private slots:
    void comissoes_data();
    void comissoes();
    void comissaoSemTela();
    void membros_data();
    void membros();
    void convidados_data();
    void convidados();
    void convidadosSemTela();
    void publicacaoVetada();
};

void TstComissaoLicitacao::comissoes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    // Bid 1 is already linked to committee 1 here, so each case adds only the committee and varies
    // its ordinance and date.
    const Linhas da1{licitacao({}), licitComiss(1, 1)};
    // A chave fica como é formada (os membros e a abertura da licitação procuram a comissão por ela), com um
    // aviso quando a portaria não cabe nela.
    const QString aviso =
        QStringLiteral(
            "ADVERTENCIA|%1|Número da portaria \"%2\" da comissão de %3 %4: a chave da comissão ficou %5.|") +
        PORTARIA;
    // clang-format off
    QTest::newRow("portaria 007") << (da1 + Linhas{comissao(1, "007", "2017-01-02")}) << QStringList{"00000000007/2017|02/01/2017|"} << QStringList{};
    // The first arg fills %1, and the call with four strings then fills %2 to %5 in a single pass,
    // so the order of those strings must follow the message.
    QTest::newRow("portaria s/n: onze zeros, aviso") << (da1 + Linhas{comissao(1, "s/n", "2017-01-02")}) << QStringList{"00000000000/2017|02/01/2017|"} << QStringList{aviso.arg(1).arg("s/n", "02/01/2017", "sem dígitos", "00000000000/2017")};
    QTest::newRow("portaria vazia: onze zeros, aviso") << (da1 + Linhas{comissao(1, "", "2017-01-02")}) << QStringList{"00000000000/2017|02/01/2017|"} << QStringList{aviso.arg(1).arg("", "02/01/2017", "sem dígitos", "00000000000/2017")};
    // The warning depends on the count of digits, not on the presence of letters: 152017 has six,
    // which fits, so nothing is logged.
    QTest::newRow("portaria com texto: só os dígitos, sem aviso") << (da1 + Linhas{comissao(1, "Port. 15/2017", "2017-01-02")}) << QStringList{"00000152017/2017|02/01/2017|"} << QStringList{};
    // Eleven digits is the last length that fits without a warning; the next row, with twelve,
    // loses its first digit and is reported.
    QTest::newRow("portaria de 11 dígitos: inteira, sem aviso") << (da1 + Linhas{comissao(1, "12345678901", "2017-01-02")}) << QStringList{"12345678901/2017|02/01/2017|"} << QStringList{};
    QTest::newRow("portaria de 12 dígitos: os 11 últimos, aviso") << (da1 + Linhas{comissao(1, "123456789012", "2017-01-02")}) << QStringList{"23456789012/2017|02/01/2017|"} << QStringList{aviso.arg(1).arg("123456789012", "02/01/2017", "com mais de 11 dígitos", "23456789012/2017 (só os 11 últimos dígitos)")};
    // Records with equal keys are neither merged nor reported. Both committees come out, told
    // apart only by their dates.
    QTest::newRow("007 e 7 do mesmo ano: a mesma chave em duas linhas") << (da1 + Linhas{comissao(1, "007", "2017-01-02"), comissao(2, "7", "2017-01-05"), licitComiss(1, 2)}) << QStringList{"00000000007/2017|02/01/2017|", "00000000007/2017|05/01/2017|"} << QStringList{};
    // The year in the key comes from the committee's own date, so 2016-12-01 gives /2016 even in a
    // load of January 2017.
    QTest::newRow("comissão de outra entidade na mesma data: também") << (da1 + Linhas{comissao(1, "007", "2017-01-02"), licitacao({.numlic = 2, .empresa = 2}), comissao(2, "3", "2016-12-01"), licitComiss(2, 2)}) << QStringList{"00000000007/2017|02/01/2017|", "00000000003/2016|01/12/2016|"} << QStringList{};
    // The bid was sent one day earlier, on the 30th, which leaves out its committee although the
    // committee's own date would do.
    QTest::newRow("outra data: fora") << Linhas{licitacao({.envio = "2017-01-30"}), licitComiss(1, 1), comissao(1, "007", "2017-01-02")} << QStringList{} << QStringList{};
    // clang-format on
}

void TstComissaoLicitacao::comissoes()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("COMISSAO_PROC_LICIT.XML"), COMISSAO_PROC_LICIT);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Saving depends only on there being records: the cases with warnings are still saved, and the
    // one with no records is not.
    QCOMPARE(r.gravado, !registros.isEmpty());
}

// Sem tela, o aviso da portaria leva o código do arquivo e o título, como advertência.
void TstComissaoLicitacao::comissaoSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, Linhas{licitacao({}), licitComiss(1, 1), comissao(1, "s/n", "2017-01-02")}),
             qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("COMISSAO_PROC_LICIT.XML"), COMISSAO_PROC_LICIT);
    QVERIFY(r.gravado);
    // The count is confirmed before row 0 is read, and it also shows that the bad ordinance is
    // reported only once.
    QCOMPARE(e.tabelaLog().quantidade(), 1);
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("erro")) + QLatin1Char('|') +
                 e.tabelaLog().texto(0, QStringLiteral("descricao")) + QLatin1Char('|') +
                 e.tabelaLog().texto(0, QStringLiteral("tipo")),
             QStringLiteral("COMISSAO_PROC_LICIT.00001|Número da Portaria|A"));
}

void TstComissaoLicitacao::membros_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    // The committee date falls in the year of the load, which the members need; the case of the
    // earlier year builds its own rows instead.
    const Linhas base{licitacao({}), licitComiss(1, 1),
                      comissao(1, QStringLiteral("007"), QStringLiteral("2017-01-02"))};
    // clang-format off
    QTest::newRow("funções pelo cargo, pela ordem do código") << (base + Linhas{membro(1, 4, "MEMBRO", "111.444.777-35"), membro(1, 1, "PREGOEIRO", "123.456.789-09"), membro(1, 2, "SECRETARIA", "12345678909"), membro(1, 3, "PRESIDENTE", "123.456.789-09")}) << QStringList{"00000000007/2017|1|1|2|123.456.789-09", "00000000007/2017|1|2|3|123.456.789-09", "00000000007/2017|1|3|2|123.456.789-09", "00000000007/2017|1|4|1|111.444.777-35"};
    // Capitals matter: PREGOEIRO gives function 2 in the row above, but in lower case it falls to
    // 1, the same as MEMBRO.
    QTest::newRow("cargo em minúsculas: outro") << (base + Linhas{membro(1, 1, "pregoeiro", "123.456.789-09")}) << QStringList{"00000000007/2017|1|1|1|123.456.789-09"};
    // The committee itself would still be written, as the 2016 one is in the committee cases, but
    // its members are left out.
    QTest::newRow("comissão de ano anterior: sem membros") << Linhas{licitacao({}), licitComiss(1, 1), comissao(1, "007", "2016-12-20"), membro(1, 1, "PREGOEIRO", "123.456.789-09")} << QStringList{};
    // Members are chosen by the sending date alone, so the committee of entity 2 brings its member
    // too, under its own key.
    QTest::newRow("membros de outra entidade na mesma data: também") << (base + Linhas{membro(1, 1, "PREGOEIRO", "123.456.789-09"), licitacao({.numlic = 2, .empresa = 2}), comissao(2, "8", "2017-01-03"), licitComiss(2, 2), membro(2, 5, "MEMBRO", "111.444.777-35")}) << QStringList{"00000000007/2017|1|1|2|123.456.789-09", "00000000008/2017|1|5|1|111.444.777-35"};
    // clang-format on
}

void TstComissaoLicitacao::membros()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // The committees must be generated first, because members look up their committee by key; the
    // empty log expected below relies on finding it.
    e.rodar(QStringLiteral("COMISSAO_PROC_LICIT.XML"), COMISSAO_PROC_LICIT);
    const ResultadoGerador r =
        e.rodar(QStringLiteral("MEMBRO_COMISSAO_PROC_LICIT.XML"), MEMBRO_COMISSAO_PROC_LICIT);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstComissaoLicitacao::convidados_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("pdfs"); // postos na pasta da carga
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // A complete case for the main entity: bid, cost centre, model 103 with type 6 and supplier
    // 300. Each row then adds the invitation or changes one of these parts.
    const Linhas base{licitacao({.codccusto = 1}), centroCusto(1, 1), modelo(103, 6, nulo()), prolic(1, 300)};
    // The name is made of the year and month of the load, 201701, and the guest's position in five
    // digits, so the first guest expects 00001.
    const QString pdf1 = QStringLiteral("CVLIC_201701_00001.PDF");
    const QString registro =
        QStringLiteral("00000000012/2017|12|33.444.555/0001-81|11/01/2017|CVLIC_201701_00001.PDF");
    // The marker %1 appears twice, so arg(2) gives both record 2 and file 00002; the fixed zeros
    // before it suit only positions of one digit. %PASTA% stands for the load folder, which varies
    // from run to run.
    const QString ausente =
        QStringLiteral("ADVERTENCIA|%1|Arquivo %PASTA%CVLIC_201701_0000%1.PDF referente ao Convite "
                       "da Licitação n.º \"00000000012/2017\" não encontrado|");
    // clang-format off
    QTest::newRow("convite com o PDF na pasta") << (base + Linhas{convite(3, 300)}) << QStringList{pdf1} << QStringList{registro} << QStringList{};
    // The record is the same as with the PDF present, file name included; only the warning
    // differs.
    QTest::newRow("PDF ausente: aviso") << (base + Linhas{convite(3, 300)}) << QStringList{} << QStringList{registro} << QStringList{ausente.arg(1)};
    QTest::newRow("recibo do convite (7) também") << (base + Linhas{modelo(104, 7, nulo()), convite(3, 300, 104)}) << QStringList{pdf1} << QStringList{registro} << QStringList{};
    // Type 2 is not an invitation, so there is no record, and no PDF is looked for either, which
    // keeps the log empty.
    QTest::newRow("outro tipo de documento: fora") << (base + Linhas{modelo(104, 2, nulo()), convite(3, 300, 104)}) << QStringList{} << QStringList{} << QStringList{};
    // The number is the position in the output and not the document code: documents 3 and 4 give
    // 00001 and 00002. Only the first PDF is created, so the warning names the second.
    QTest::newRow("dois convidados: numerados pela posição") << (base + Linhas{prolic(1, 301), convite(3, 300), convite(4, 301)}) << QStringList{pdf1} << QStringList{registro, "00000000012/2017|12|123.456.789-09|11/01/2017|CVLIC_201701_00002.PDF"} << QStringList{ausente.arg(2)};
    // Compared with the base, only the entity of the cost centre changes, from 1 to 2, and that
    // alone removes the invitation.
    QTest::newRow("centro de custo de outra entidade: fora") << Linhas{licitacao({.codccusto = 1}), centroCusto(1, 2), modelo(103, 6, nulo()), prolic(1, 300), convite(3, 300)} << QStringList{} << QStringList{} << QStringList{};
    // A licitação da entidade 2 sem centro de custo é convite da principal; o seu processo não é desta carga.
    QTest::newRow("sem centro de custo: a entidade principal") << Linhas{licitacao({.empresa = 2}), modelo(103, 6, nulo()), prolic(1, 300), convite(3, 300)} << QStringList{pdf1} << QStringList{registro} << QStringList{semPai(1, CONVIDADO, "PROCESSO_LICITATORIO", "PLIC_Numero;MLIC_Codigo", "00000000012/2017;12")};
    // Supplier 2 has no PROLIC row, so the register lacks its CPF. The guest is written all the
    // same and the log names the key that was not found.
    QTest::newRow("fornecedor fora do cadastro geral: aviso do pai") << (base + Linhas{convite(3, 2)}) << QStringList{pdf1} << QStringList{"00000000012/2017|12|111.444.777-35|11/01/2017|CVLIC_201701_00001.PDF"} << QStringList{semPai(1, CONVIDADO, "CADASTRO_GERAL", "CG_Identificacao", "111.444.777-35")};
    // clang-format on
}

void TstComissaoLicitacao::convidados()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, pdfs);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // The PDFs must be in the folder before the guests run below, since that is when they are
    // looked for.
    for (const QString &pdf : pdfs)
        QVERIFY(criarPDF(e, pdf));
    // Both parents of a guest, the register and the bidding process, have to be generated before
    // it; otherwise each guest would add a missing parent warning to the log.
    e.rodar(QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL);
    e.rodar(QStringLiteral("PROCESSO_LICITATORIO.XML"), PROCESSO_LICITATORIO);
    const ResultadoGerador r = e.rodar(CONVIDADO, CONVIDADO_PROC_LICIT);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    // The folder shown in the messages is passed along so that the log text can be compared with
    // the %PASTA% form used in the expected rows.
    QCOMPARE(TextosGerador::textoLog(r.log, e.motor().caminhoExibido(QString())), log);
    QCOMPARE(r.gravado, !registros.isEmpty());
}

// Sem tela o PDF do convite não é procurado.
void TstComissaoLicitacao::convidadosSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // No PDF is created on purpose: with a screen, this same invitation would add a warning about
    // the missing file.
    QVERIFY2(preparar(e, Linhas{licitacao({}), modelo(103, 6, nulo()), convite(3, 300)}),
             qPrintable(e.erro()));
    e.rodar(QStringLiteral("PROCESSO_LICITATORIO.XML"), PROCESSO_LICITATORIO);
    const ResultadoGerador r = e.rodar(CONVIDADO, CONVIDADO_PROC_LICIT);
    QCOMPARE(r.registros.quantidade(), 1);
    // Só o aviso do cadastro geral, que esta carga não gravou.
    QCOMPARE(r.log.size(), 1);
    // Together with the count of one, this rules out a PDF warning, which would have been a second
    // entry.
    QVERIFY(r.log.at(0).descricao.contains(QStringLiteral("CADASTRO_GERAL")));
}

void TstComissaoLicitacao::publicacaoVetada()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, Linhas{licitacao({})}), qPrintable(e.erro()));
    // The bid is loaded, so the lack of output comes from the veto and not from an empty database.
    const ResultadoGerador r = e.rodar(QStringLiteral("PUBLICACAO_PROC_LICIT.XML"), PUBLICACAO_PROC_LICIT);
    QVERIFY(!r.gravado);
    // The veto is silent: the generator stops without leaving a warning or an error for the user.
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.registros.quantidade(), 0);
}

} // namespace

QTEST_GUILESS_MAIN(TstComissaoLicitacao)
#include "tst_comissaolicitacao.moc"
