// Os arquivos de dívida ativa (inscrição, baixa e execução, tributária e não tributária) sobre as tabelas de
// dívida do próprio sistema: a abertura de cada valor nos níveis do código da receita, a tradução para o
// código do Tribunal (código ausente da tabela: erro uma vez por arquivo, registro gravado assim mesmo), a
// seleção por carga (mês da carga; na inicial, as inscrições dos anos anteriores e todas as execuções), o
// agrupamento, a lei, o motivo e os encargos pela modalidade da baixa, o processo do Tribunal, e os erros
// do devedor e da inscrição dos arquivos não tributários; sem tela, os códigos das mensagens.
#include "CodigosDespesa.h"
#include "DividaAtiva.h"
#include "ExecutorGerador.h"
#include "FixturaDespesa.h"
#include "PastasTeste.h"
#include "ProvedorDados.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QFile>
#include <QTest>

#include <functional>

using namespace fixturaDespesa;

namespace
{

// Uma inscrição de janeiro de 2017 da entidade 1, do IPTU (1112.02.00.00), tipo 2, de 100,00; não tributária
// quando tributaria é falso (sem tipo, com processo, descrição e devedor 1).
struct Inscricao {
    // The cases fill these structs with designated initializers such as {.codigo = 2, .codre =
    // "1113.05.00.00"}, which C++20 accepts just in declaration order. Moving a field therefore
    // breaks calls that name it together with its neighbours, and a new field needs a default so
    // that inscricao({}) still compiles.
    int codigo = 1;
    bool tributaria = true;
    int empresa = 1;
    QString data = QStringLiteral("2017-01-10");
    // The reference year is independent of the year in data: the default row has to come out as
    // 2017|01|2016, registration year and month first, then this value.
    QString anoref = QStringLiteral("2016");
    QString codre = QStringLiteral("1112.02.00.00");
    QString tipo = QStringLiteral("2");
    // Kept as text and cast to NUMERIC by the insert, so no binary floating point comes in
    // between: "0.5" is stored as 0.50.
    QString valor = QStringLiteral("100");
    QVariant processo = nulo();
    QVariant descricao = QStringLiteral("MULTA");
    // Debtor code, written for non-tax registrations alone. Cases swap it to get another document
    // (301), a debtor without one (900, inserted beforehand through SEM_DOCUMENTO) or a code with
    // no debtor at all (12345).
    QVariant codif = 1;
};

// Builds the statement and its values without running them; prepararDivida executes them later.
// The placeholders are positional, so each value list must keep the order of the column list
// beside it.
Linha inscricao(const Inscricao &i)
{
    // The two tables have different columns, and a field that the chosen table lacks is dropped
    // silently: tipo has no effect on a non-tax row, and processo, descricao and codif have none
    // on a tax row.
    if (i.tributaria)
        return sql(
            QStringLiteral("INSERT INTO TCEMT_INSCDIVTRIB (CODIGO, EMPRESA, DATAINSCRICAO, ANOREF, CODRE, "
                           "TIPO, VALOR) VALUES (?, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)))"),
            {i.codigo, i.empresa, i.data, i.anoref, i.codre, i.tipo, i.valor});
    return sql(QStringLiteral(
                   "INSERT INTO TCEMT_INSCDIVNTRIB (CODIGO, EMPRESA, DATAINSCRICAO, ANOREF, CODRE, VALOR, "
                   "PROCESSOTCE, DESCRICAO, CODIF) VALUES (?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), ?, ?, "
                   "?)"),
               {i.codigo, i.empresa, i.data, i.anoref, i.codre, i.valor, i.processo, i.descricao, i.codif});
}

// Uma baixa de 20/01/2017 da inscrição 1, modalidade 4, principal 30,00 e encargos 5,00.
struct Baixa {
    int codigo = 1;
    bool tributaria = true;
    // CODIGO of the registration being written off. Each kind has its own tables, so the
    // registration must be created with the same tributaria value as the write-off. It is a
    // QVariant so that a case can pass nulo() and leave the write-off without a registration.
    QVariant codinsc = 1;
    // Text, since one case stores "05" and expects 5 in the file. With the default 4, charges, law
    // and reason are expected to come out empty even when the row has them.
    QString modalidade = QStringLiteral("4");
    QString data = QStringLiteral("2017-01-20");
    QString principal = QStringLiteral("30");
    QString encargos = QStringLiteral("5");
    // Number and year are stored apart and expected joined, the number padded to five digits: 812
    // and "2016" become 00812/2016.
    QVariant lei = nulo();
    QVariant anolei = nulo();
    QVariant motivo = nulo();
};

// Both write-off tables take the same columns, so just the table name varies. It goes in through
// arg because an identifier cannot be a bound parameter; the values stay as placeholders.
Linha baixa(const Baixa &b)
{
    return sql(
        QStringLiteral("INSERT INTO %1 (CODIGO, CODINSC, MODALIDADE, DTBAIXA, VLRPRINCIPAL, VLRENCARGOS, "
                       "LEI_NUMERO, ANOLEI, MOTIVO) VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(18,2)), CAST(? AS "
                       "NUMERIC(18,2)), ?, ?, ?)")
            .arg(b.tributaria ? "TCEMT_BXDIVTRIB" : "TCEMT_BXDIVNTRIB"),
        {b.codigo, b.codinsc, b.modalidade, b.data, b.principal, b.encargos, b.lei, b.anolei, b.motivo});
}

// Uma execução judicial de 25/01/2017 da inscrição 1, de 70,00; a tributária contra o contribuinte 2.
struct Execucao {
    int codigo = 1;
    bool tributaria = true;
    QVariant codinsc = 1;
    // Written for tax executions alone. A non-tax execution has no such column in its insert, and
    // its debtor is expected to come from the registration it points to.
    QVariant codif = 2;
    QString protocolo = QStringLiteral("2017/000123");
    QString data = QStringLiteral("2017-01-25");
    QString situacao = QStringLiteral("1");
    QString valor = QStringLiteral("70");
};

// As with the registrations, the kind picks both table and column list. The tax insert has one
// value more, codif in third place, so the two value lists are not interchangeable.
Linha execucao(const Execucao &x)
{
    if (x.tributaria)
        return sql(
            QStringLiteral("INSERT INTO TCEMT_EXECDIVTRIB (CODIGO, CODINSC, CODIF, NUMPROTOC, DATAEXEC, "
                           "SITUACAO, VALOREXEC) VALUES (?, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(18,2)))"),
            {x.codigo, x.codinsc, x.codif, x.protocolo, x.data, x.situacao, x.valor});
    return sql(
        QStringLiteral("INSERT INTO TCEMT_EXECDIVNTRIB (CODIGO, CODINSC, NUMPROTOC, DATAEXEC, SITUACAO, "
                       "VALOREXEC) VALUES (?, ?, ?, ?, ?, CAST(? AS NUMERIC(18,2)))"),
        {x.codigo, x.codinsc, x.protocolo, x.data, x.situacao, x.valor});
}

// Os códigos do Tribunal dos níveis de 1112.02.00.00, do mais grosso ao mais fino (a ordem do arquivo).
const QStringList IPTU{"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.2.00.00.00",
                       "1.1.1.2.02.00.00"};

// Um registro por nível: o texto com %1 trocado pelo código de cada nível de codigos.
QStringList porNivel(const QString &modelo, const QStringList &codigos = IPTU)
{
    QStringList r;
    // QString(modelo) makes a copy because replace changes the string in place. It swaps every %1,
    // which a model holding two records separated by a line break relies on: both records of a
    // level get the same code, and the caller then splits the joined text back into single
    // records.
    for (const QString &c : codigos)
        r << QString(modelo).replace(QStringLiteral("%1"), c);
    return r;
}

// Expected text of the unknown revenue code message. The double space after the closing quote
// belongs to the text and must stay. Callers pass the code as stored, such as 1112.09.00.00, or
// VAZIO in the cases whose code starts with 0 or whose write-off has no registration.
QString receitaAusente(const QString &codigo)
{
    return QStringLiteral("ERRO|0|Cód. Receita \"") + codigo +
           QStringLiteral(
               "\"  não foi parametrizado ou não é valido de acordo com os padrões do APLIC.|Tente "
               "parametriza-la em Configurações > Receitas > Aba Deduções. Verifique as contas de "
               "dedução desta tela, ou verifique o código de receita no contas.");
}

// Shared by the debtor error of the registration file with screen messages and by the one in
// semTela, so a change here moves both expectations.
const QString MENU_NAO_TRIBUTARIA =
    QStringLiteral("Módulo TCE - MT > Lançamento Manual > Dívida Ativa > NÃO Tributária");

// Esvazia as tabelas da dívida ativa da cópia, grava as linhas e a tabela de especificação da receita na
// pasta de referência.
bool prepararDivida(ExecutorGerador &e, const Linhas &linhas)
{
    // Write-offs and executions go before registrations because their CODINSC points to them; in
    // this order no row is ever left pointing to a deleted registration. Starting from empty
    // tables also keeps rows of an earlier case out of the sums.
    for (const char *tabela : {"TCEMT_BXDIVTRIB", "TCEMT_EXECDIVTRIB", "TCEMT_INSCDIVTRIB",
                               "TCEMT_BXDIVNTRIB", "TCEMT_EXECDIVNTRIB", "TCEMT_INSCDIVNTRIB"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela)))
            return false;
    // Rows are inserted in list order, so a case has to put a debtor before the registration that
    // uses it, and the registration before its write-offs or executions. The first failure ends
    // the preparation with false.
    for (const Linha &l : linhas)
        if (!e.executar(l.sql, l.valores))
            return false;
    // The file name is appended with no separator, so pastaReferencia() has to end in one.
    // QFile::copy refuses to overwrite and returns false when the target exists, hence the exists
    // test first: without it a second preparation in the same folder would fail.
    const QString destino = e.pastaReferencia() + QStringLiteral("ESPECIFICACAO_RECEITA.xml");
    return QFile::exists(destino) ||
           QFile::copy(aplicFonte("/db/referencia/ESPECIFICACAO_RECEITA.xml"), destino);
}


// Qt Test pairs slots by name: X_data supplies the rows and X then runs once for each. Six pairs
// hand a file name, its generator and prepararDivida to rodarCasoDivida; niveis checks the SQL
// fragments for the code levels directly, layouts checks the field descriptions, and semTela is a
// single run with no rows.
class TstDividaAtiva : public QObject
{
    Q_OBJECT

  private slots:
    void inscricaoTributaria_data();
    void inscricaoTributaria()
    {
        rodarCasoDivida(QStringLiteral("INSCRICAO_DIV_ATIVA_TRIBUT.XML"), INSCRICAO_DIV_ATIVA_TRIBUT,
                        prepararDivida);
    }
    void inscricaoNaoTributaria_data();
    void inscricaoNaoTributaria()
    {
        rodarCasoDivida(QStringLiteral("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML"), INSCRICAO_DIV_ATIVA_NAO_TRIBUT,
                        prepararDivida);
    }
    void baixaTributaria_data();
    void baixaTributaria()
    {
        // The preparation is passed as a function instead of being called here, because the rows
        // to insert belong to the current data row.
        rodarCasoDivida(QStringLiteral("BAIXA_DIV_ATIVA_TRIBUT.XML"), BAIXA_DIV_ATIVA_TRIBUT, prepararDivida);
    }
    void baixaNaoTributaria_data();
    void baixaNaoTributaria()
    {
        rodarCasoDivida(QStringLiteral("BAIXA_DIV_ATIVA_NAO_TRIBUT.XML"), BAIXA_DIV_ATIVA_NAO_TRIBUT,
                        prepararDivida);
    }
    void execucaoTributaria_data();
    void execucaoTributaria()
    {
        rodarCasoDivida(QStringLiteral("EXECUCAO_DIV_ATIVA_TRIBUTARIA.XML"), EXECUCAO_DIV_ATIVA_TRIBUTARIA,
                        prepararDivida);
    }
    void execucaoNaoTributaria_data();
    void execucaoNaoTributaria()
    {
        rodarCasoDivida(QStringLiteral("EXECUCAO_DIV_ATIVA_NAO_TRIBUT.XML"), EXECUCAO_DIV_ATIVA_NAO_TRIBUT,
                        prepararDivida);
    }
    void niveis_data();
    void niveis();
    void semTela();
    void layouts_data();
    void layouts();
};

// Each row gives, in order, the lines to insert, the load, the expected records and the expected
// errors. A record is year and month of registration, reference year, code, type and amount;
// registrations equal in all but the amount are added up.
void TstDividaAtiva::inscricaoTributaria_data()
{
    colunasDivida();
    const QStringList iptuEIss{
        "2017|01|2016|1.0.0.0.00.00.00|2|150.00", "2017|01|2016|1.1.0.0.00.00.00|2|150.00",
        "2017|01|2016|1.1.1.0.00.00.00|2|150.00", "2017|01|2016|1.1.1.2.00.00.00|2|100.00",
        "2017|01|2016|1.1.1.2.02.00.00|2|100.00", "2017|01|2016|1.1.1.3.00.00.00|2|50.00",
        "2017|01|2016|1.1.1.3.05.00.00|2|50.00"};
    // 0112.02.00.00 gives four records instead of five: its first digit is zero, so a registration
    // has no record for that level. baixaTributaria_data expects the opposite for the same code.
    const QStringList comZero{
        "2017|01|2016|0.1.0.0.00.00.00|2|100.00", "2017|01|2016|0.1.1.0.00.00.00|2|100.00",
        "2017|01|2016|0.1.1.2.00.00.00|2|100.00", "2017|01|2016|0.1.1.2.02.00.00|2|100.00"};
    // clang-format off
    QTest::newRow("IPTU de 100,00: o código e os quatro níveis acima") << Linhas{inscricao({})} << "mensal" << porNivel("2017|01|2016|%1|2|100.00") << QStringList{};
    QTest::newRow("segunda inscrição do mês: níveis comuns somados") << Linhas{inscricao({}), inscricao({.codigo = 2, .codre = "1113.05.00.00", .valor = "50"})} << "mensal" << iptuEIss << QStringList{};
    // The day plays no part in the grouping: 10 and 31 January fall into one month, and 100 + 0.5
    // is written as 100.50.
    QTest::newRow("duas do mesmo código somadas") << Linhas{inscricao({}), inscricao({.codigo = 2, .data = "2017-01-31", .valor = "0.5"})} << "mensal" << porNivel("2017|01|2016|%1|2|100.50") << QStringList{};
    // Three registrations of the same code that differ in type or reference year give three groups
    // of two levels, six records, with the code varying fastest inside each group.
    QTest::newRow("tipo e ano de referência separam") << Linhas{inscricao({.codre = "1100.00.00.00"}), inscricao({.codigo = 2, .codre = "1100.00.00.00", .tipo = "3"}), inscricao({.codigo = 3, .anoref = "2015", .codre = "1100.00.00.00"})} << "mensal" << QStringList{"2017|01|2015|1.0.0.0.00.00.00|2|100.00", "2017|01|2015|1.1.0.0.00.00.00|2|100.00", "2017|01|2016|1.0.0.0.00.00.00|2|100.00", "2017|01|2016|1.1.0.0.00.00.00|2|100.00", "2017|01|2016|1.0.0.0.00.00.00|3|100.00", "2017|01|2016|1.1.0.0.00.00.00|3|100.00"} << QStringList{};
    // Two registrations with different types reach the unknown code twice and give ten records,
    // yet one error is expected. The last level is still written, as 1.1.1.2.09.00.00, the stored
    // code in the dotted form of the others.
    QTest::newRow("código ausente do Tribunal: erro uma vez, gravado o código") << Linhas{inscricao({.codre = "1112.09.00.00"}), inscricao({.codigo = 2, .data = "2017-01-11", .codre = "1112.09.00.00", .tipo = "3"})} << "mensal" << QStringList{"2017|01|2016|1.0.0.0.00.00.00|2|100.00", "2017|01|2016|1.1.0.0.00.00.00|2|100.00", "2017|01|2016|1.1.1.0.00.00.00|2|100.00", "2017|01|2016|1.1.1.2.00.00.00|2|100.00", "2017|01|2016|1.1.1.2.09.00.00|2|100.00", "2017|01|2016|1.0.0.0.00.00.00|3|100.00", "2017|01|2016|1.1.0.0.00.00.00|3|100.00", "2017|01|2016|1.1.1.0.00.00.00|3|100.00", "2017|01|2016|1.1.1.2.00.00.00|3|100.00", "2017|01|2016|1.1.1.2.09.00.00|3|100.00"} << QStringList{receitaAusente("1112.09.00.00")};
    QTest::newRow("código que começa por 0: sem o nível todo zero, VAZIO") << Linhas{inscricao({.codre = "0112.02.00.00"})} << "mensal" << comZero << QStringList{receitaAusente("VAZIO")};
    // Each row fails a single condition: the month, the year with the month still January, and the
    // entity. A filter that compared the month without the year would let the second one through.
    QTest::newRow("outro mês, outro ano, outra entidade: fora") << Linhas{inscricao({.data = "2017-02-01"}), inscricao({.codigo = 2, .data = "2016-01-10"}), inscricao({.codigo = 3, .empresa = 2})} << "mensal" << QStringList{} << QStringList{};
    // The load belongs to 2017, so the default January 2017 row stays out while December 2016 and
    // June 2015 come in, each with its own year and month. The short code 1100 opens into just two
    // levels.
    QTest::newRow("carga inicial: os anos anteriores, não o exercício") << Linhas{inscricao({.codre = "1100.00.00.00"}), inscricao({.codigo = 2, .data = "2016-12-31", .codre = "1100.00.00.00"}), inscricao({.codigo = 3, .data = "2015-06-02", .codre = "1100.00.00.00"})} << "inicial" << QStringList{"2015|06|2016|1.0.0.0.00.00.00|2|100.00", "2015|06|2016|1.1.0.0.00.00.00|2|100.00", "2016|12|2016|1.0.0.0.00.00.00|2|100.00", "2016|12|2016|1.1.0.0.00.00.00|2|100.00"} << QStringList{};
    // clang-format on
}

// Here the record carries the registration's own number and debtor, so two registrations of the
// same code are never added up: each one gives its own record at every level.
void TstDividaAtiva::inscricaoNaoTributaria_data()
{
    colunasDivida();
    // The six levels above 1932.99.51.01. The code itself is added by hand in the case that uses
    // this list, because it alone is expected to carry the case number.
    const QStringList multa{"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.3.0.00.00.00",
                            "1.9.3.2.00.00.00", "1.9.3.2.99.00.00", "1.9.3.2.99.51.00"};
    // The 7 is the CODIGO of the registration, not of the debtor, so the cases that expect this
    // message must create their registration with .codigo = 7.
    const QString devedor =
        QStringLiteral("ERRO|1|Código do Devedor não pode ser vazio (Código Cadastro:7)|") +
        MENU_NAO_TRIBUTARIA;
    // clang-format off
    QTest::newRow("duas inscrições do mesmo código: um registro por inscrição e nível") << Linhas{inscricao({.tributaria = false}), inscricao({.codigo = 2, .tributaria = false, .valor = "40"})} << "mensal" << porNivel("2017|01|2016|%1|12.345.678/0001-95|1|100.00||MULTA\n2017|01|2016|%1|12.345.678/0001-95|2|40.00||MULTA").join("\n").split("\n") << QStringList{};
    // The number has 14 characters, the full width the layout gives IDVATN_NumProcessoTCE. The
    // upper six levels leave the field empty and the seventh fills it.
    QTest::newRow("multa do Tribunal: o processo só no próprio código") << Linhas{inscricao({.tributaria = false, .codre = "1932.99.51.01", .processo = "123456/2016-00", .codif = 301})} << "mensal" << (porNivel("2017|01|2016|%1|123.456.789-09|1|100.00||MULTA", multa) + QStringList{"2017|01|2016|1.9.3.2.99.51.01|123.456.789-09|1|100.00|123456/2016-00|MULTA"}) << QStringList{};
    // The row does store a case number, so the empty field shows that the revenue code decides,
    // not the absence of data.
    QTest::newRow("outra receita: nunca o processo") << Linhas{inscricao({.tributaria = false, .processo = "123456/2016"})} << "mensal" << porNivel("2017|01|2016|%1|12.345.678/0001-95|1|100.00||MULTA") << QStringList{};
    // All five levels of the registration lack the document, yet a single error is expected, and
    // the records are written with that field empty.
    QTest::newRow("devedor sem CPF/CNPJ: erro uma vez, gravado vazio") << Linhas{SEM_DOCUMENTO, inscricao({.codigo = 7, .tributaria = false, .codif = 900})} << "mensal" << porNivel("2017|01|2016|%1||7|100.00||MULTA") << QStringList{devedor};
    QTest::newRow("devedor ausente de DESFOR: o mesmo erro") << Linhas{inscricao({.codigo = 7, .tributaria = false, .codif = 12345})} << "mensal" << porNivel("2017|01|2016|%1||7|100.00||MULTA") << QStringList{devedor};
    QTest::newRow("carga inicial: só os anos anteriores") << Linhas{inscricao({.tributaria = false, .codre = "1000.00.00.00"}), inscricao({.codigo = 2, .tributaria = false, .data = "2016-11-03", .codre = "1000.00.00.00"})} << "inicial" << QStringList{"2016|11|2016|1.0.0.0.00.00.00|12.345.678/0001-95|2|100.00||MULTA"} << QStringList{};
    // clang-format on
}

// Year, month, reference year, code and type come from the registration; modality, month, date,
// amounts, law and reason come from the write-off. The number after the date counts write-offs
// that are otherwise alike.
void TstDividaAtiva::baixaTributaria_data()
{
    colunasDivida();
    // Code 10 keeps the registration apart from the write-off, whose own code is 1 by default: a
    // join on the wrong key would find nothing and the case would fail.
    const Linhas iptu{inscricao({.codigo = 10})};
    // Unlike the registration file, this one includes the all-zero level for a code that starts
    // with 0, so there are five records instead of four.
    const QStringList comZero{"0.0.0.0.00.00.00", "0.1.0.0.00.00.00", "0.1.1.0.00.00.00", "0.1.1.2.00.00.00",
                              "0.1.1.2.02.00.00"};
    // clang-format off
    QTest::newRow("modalidade 4: sem encargos, lei nem motivo") << (iptu + Linhas{baixa({.codinsc = 10, .lei = 812, .anolei = "2016", .motivo = "PAGO"})}) << "mensal" << porNivel("2017|01|2016|%1|2|4|01|20/01/2017|1|30.00|||") << QStringList{};
    QTest::newRow("modalidade 1: lei, motivo e encargos") << (iptu + Linhas{baixa({.codinsc = 10, .modalidade = "1", .lei = 812, .anolei = "2016", .motivo = "REMISSÃO"})}) << "mensal" << porNivel("2017|01|2016|%1|2|1|01|20/01/2017|1|30.00|5.00|00812/2016|REMISSÃO") << QStringList{};
    // Law 812/2016 is stored but has to disappear, while reason and charges stay. With modality 1,
    // the case above, the same data keeps all three.
    QTest::newRow("modalidade 7: motivo sem lei") << (iptu + Linhas{baixa({.codinsc = 10, .modalidade = "7", .lei = 812, .anolei = "2016", .motivo = "PRESCRIÇÃO"})}) << "mensal" << porNivel("2017|01|2016|%1|2|7|01|20/01/2017|1|30.00|5.00||PRESCRIÇÃO") << QStringList{};
    QTest::newRow("modalidade 5: nem lei nem motivo") << (iptu + Linhas{baixa({.codinsc = 10, .modalidade = "05", .lei = 812, .anolei = "2016", .motivo = "X"})}) << "mensal" << porNivel("2017|01|2016|%1|2|5|01|20/01/2017|1|30.00|5.00||") << QStringList{};
    QTest::newRow("duas baixas iguais da inscrição: duas") << (iptu + Linhas{baixa({.codinsc = 10, .modalidade = "7", .motivo = "X"}), baixa({.codigo = 2, .codinsc = 10, .modalidade = "7", .motivo = "X"})}) << "mensal" << QStringList{"2017|01|2016|1.0.0.0.00.00.00|2|7|01|20/01/2017|1|30.00|5.00||X", "2017|01|2016|1.0.0.0.00.00.00|2|7|01|20/01/2017|2|30.00|5.00||X", "2017|01|2016|1.1.0.0.00.00.00|2|7|01|20/01/2017|1|30.00|5.00||X", "2017|01|2016|1.1.0.0.00.00.00|2|7|01|20/01/2017|2|30.00|5.00||X", "2017|01|2016|1.1.1.0.00.00.00|2|7|01|20/01/2017|1|30.00|5.00||X", "2017|01|2016|1.1.1.0.00.00.00|2|7|01|20/01/2017|2|30.00|5.00||X", "2017|01|2016|1.1.1.2.00.00.00|2|7|01|20/01/2017|1|30.00|5.00||X", "2017|01|2016|1.1.1.2.00.00.00|2|7|01|20/01/2017|2|30.00|5.00||X", "2017|01|2016|1.1.1.2.02.00.00|2|7|01|20/01/2017|1|30.00|5.00||X", "2017|01|2016|1.1.1.2.02.00.00|2|7|01|20/01/2017|2|30.00|5.00||X"} << QStringList{};
    // Selection goes by the date of the write-off, so a registration from May 2015 appears in the
    // January 2017 load, keeping 2015|05|2014 and type 1 in the front fields.
    QTest::newRow("inscrição de 2015 baixada no mês: os dados da inscrição") << Linhas{inscricao({.codigo = 10, .data = "2015-05-04", .anoref = "2014", .codre = "1100.00.00.00", .tipo = "1"}), baixa({.codinsc = 10})} << "mensal" << QStringList{"2015|05|2014|1.0.0.0.00.00.00|1|4|01|20/01/2017|1|30.00|||", "2015|05|2014|1.1.0.0.00.00.00|1|4|01|20/01/2017|1|30.00|||"} << QStringList{};
    QTest::newRow("código que começa por 0: com o nível todo zero") << Linhas{inscricao({.codigo = 10, .codre = "0112.02.00.00"}), baixa({.codinsc = 10})} << "mensal" << porNivel("2017|01|2016|%1|2|4|01|20/01/2017|1|30.00|||", comZero) << QStringList{receitaAusente("VAZIO")};
    // Three separate reasons to stay out: the registration belongs to entity 2, the write-off is
    // from February, or there is no registration to supply an entity.
    QTest::newRow("outro mês, outra entidade, sem inscrição: fora") << Linhas{inscricao({.codigo = 10, .empresa = 2}), baixa({.codinsc = 10}), inscricao({.codigo = 11}), baixa({.codigo = 2, .codinsc = 11, .data = "2017-02-01"}), baixa({.codigo = 3, .codinsc = nulo()})} << "mensal" << QStringList{} << QStringList{};
    // clang-format on
}

// There is no counter here, so write-offs alike in registration, date, modality, law and reason
// are added up: 30 + 12.5 gives 42.50 and 5 + 1 gives 6.00. The number after the debtor is the
// registration's code, 10 in these cases.
void TstDividaAtiva::baixaNaoTributaria_data()
{
    colunasDivida();
    const Linhas multa{inscricao({.codigo = 10, .tributaria = false, .codre = "1100.00.00.00"})};
    // Without the trailing blank that semTela expects for the same path, so the two constants
    // cannot be merged.
    const QString resolver = QStringLiteral(
        "Módulo TCE - MT > Lançamento Manual > Dívida Ativa > NÃO Tributária > Aba Lançamento de Baixa");
    // clang-format off
    QTest::newRow("duas baixas iguais da inscrição: somadas") << (multa + Linhas{baixa({.tributaria = false, .codinsc = 10, .modalidade = "7", .motivo = "X"}), baixa({.codigo = 2, .tributaria = false, .codinsc = 10, .modalidade = "7", .principal = "12.5", .encargos = "1", .motivo = "X"})}) << "mensal" << QStringList{"2017|01|2016|1.0.0.0.00.00.00|20/01/2017|12.345.678/0001-95|10|7|42.50|6.00||X", "2017|01|2016|1.1.0.0.00.00.00|20/01/2017|12.345.678/0001-95|10|7|42.50|6.00||X"} << QStringList{};
    // A different reason alone is enough to split the sum, which gives two records at each of the
    // two levels. Modality 2 keeps law, reason and charges, and law 5 is padded to 00005/2017.
    QTest::newRow("motivos diferentes: separadas") << (multa + Linhas{baixa({.tributaria = false, .codinsc = 10, .modalidade = "2", .lei = 5, .anolei = "2017", .motivo = "A"}), baixa({.codigo = 2, .tributaria = false, .codinsc = 10, .modalidade = "2", .lei = 5, .anolei = "2017", .motivo = "B"})}) << "mensal" << QStringList{"2017|01|2016|1.0.0.0.00.00.00|20/01/2017|12.345.678/0001-95|10|2|30.00|5.00|00005/2017|A", "2017|01|2016|1.0.0.0.00.00.00|20/01/2017|12.345.678/0001-95|10|2|30.00|5.00|00005/2017|B", "2017|01|2016|1.1.0.0.00.00.00|20/01/2017|12.345.678/0001-95|10|2|30.00|5.00|00005/2017|A", "2017|01|2016|1.1.0.0.00.00.00|20/01/2017|12.345.678/0001-95|10|2|30.00|5.00|00005/2017|B"} << QStringList{};
    QTest::newRow("modalidade 4: sem encargos") << (multa + Linhas{baixa({.tributaria = false, .codinsc = 10})}) << "mensal" << QStringList{"2017|01|2016|1.0.0.0.00.00.00|20/01/2017|12.345.678/0001-95|10|4|30.00|||", "2017|01|2016|1.1.0.0.00.00.00|20/01/2017|12.345.678/0001-95|10|4|30.00|||"} << QStringList{};
    QTest::newRow("devedor da inscrição sem CPF/CNPJ: erro") << Linhas{SEM_DOCUMENTO, inscricao({.codigo = 10, .tributaria = false, .codre = "1000.00.00.00", .codif = 900}), baixa({.tributaria = false, .codinsc = 10})} << "mensal" << QStringList{"2017|01|2016|1.0.0.0.00.00.00|20/01/2017||10|4|30.00|||"} << QStringList{"ERRO|1|Código do Devedpr não pode ser vazio|" + resolver};
    // With no registration to read from, the years come out empty, the month as 00, the code as
    // zeros and the number as 0. The record is still written, and code, debtor and registration
    // each raise their own error.
    QTest::newRow("sem inscrição, todas as entidades: os três erros") << Linhas{baixa({.tributaria = false, .codinsc = nulo()})} << "todas" << QStringList{"|00||0.0.0.0.00.00.00|20/01/2017||0|4|30.00|||"} << QStringList{receitaAusente("VAZIO"), "ERRO|1|Código do Devedpr não pode ser vazio|" + resolver, "ERRO|1|Código do Inscrição não pode ser vazio|Módulo TCE - MT > Lançamento Manual > Dívida Ativa > Não Tributária > Aba Lançamento de Baixa"};
    // The same row as above. A write-off stores no entity of its own, so once the load is limited
    // to one entity, a row without a registration can no longer match.
    QTest::newRow("sem inscrição, com a entidade: fora") << Linhas{baixa({.tributaria = false, .codinsc = nulo()})} << "mensal" << QStringList{} << QStringList{};
    // clang-format on
}

void TstDividaAtiva::execucaoTributaria_data()
{
    colunasDivida();
    const Linhas iptu{inscricao({.codigo = 10})};
    // clang-format off
    QTest::newRow("execução do mês: o contribuinte da execução") << (iptu + Linhas{execucao({.codinsc = 10})}) << "mensal" << porNivel("2017|01|2016|%1|2|111.444.777-35|2017/000123|25/01/2017|1|70.00") << QStringList{};
    // Protocol, date, status and taxpayer are equal, so 70 + 30 becomes one record of 100.00 per
    // level.
    QTest::newRow("duas do mesmo protocolo e data: somadas") << (iptu + Linhas{execucao({.codinsc = 10}), execucao({.codigo = 2, .codinsc = 10, .valor = "30"})}) << "mensal" << porNivel("2017|01|2016|%1|2|111.444.777-35|2017/000123|25/01/2017|1|100.00") << QStringList{};
    QTest::newRow("outro mês: fora") << (iptu + Linhas{execucao({.codinsc = 10, .data = "2017-02-25"})}) << "mensal" << QStringList{} << QStringList{};
    // The registration is from January 2017 and the executions from March 2015 and May 2017,
    // before and after the load month; both are expected. The registration file, by contrast,
    // drops rows of the current year in the initial load.
    QTest::newRow("carga inicial: todas, de qualquer data") << Linhas{inscricao({.codigo = 10, .codre = "1000.00.00.00"}), execucao({.codinsc = 10, .data = "2015-03-02"}), execucao({.codigo = 2, .codinsc = 10, .protocolo = "P2", .data = "2017-05-01", .situacao = "2"})} << "inicial" << QStringList{"2017|01|2016|1.0.0.0.00.00.00|2|111.444.777-35|2017/000123|02/03/2015|1|70.00", "2017|01|2016|1.0.0.0.00.00.00|2|111.444.777-35|P2|01/05/2017|2|70.00"} << QStringList{};
    // clang-format on
}

void TstDividaAtiva::execucaoNaoTributaria_data()
{
    colunasDivida();
    // Debtor 301 differs from the default of both structs, so the expected document can come from
    // this registration alone.
    const Linhas multa{
        inscricao({.codigo = 10, .tributaria = false, .codre = "1100.00.00.00", .codif = 301})};
    // clang-format off
    QTest::newRow("execução do mês: o devedor da inscrição") << (multa + Linhas{execucao({.tributaria = false, .codinsc = 10})}) << "mensal" << QStringList{"2017|01|2016|1.0.0.0.00.00.00|123.456.789-09|2017/000123|10|25/01/2017|1|70.00", "2017|01|2016|1.1.0.0.00.00.00|123.456.789-09|2017/000123|10|25/01/2017|1|70.00"} << QStringList{};
    // January again, but of 2016: the year has to be compared along with the month. The next case
    // loads the very same row and expects it in the initial load.
    QTest::newRow("outro mês: fora") << (multa + Linhas{execucao({.tributaria = false, .codinsc = 10, .data = "2016-01-25"})}) << "mensal" << QStringList{} << QStringList{};
    QTest::newRow("carga inicial: todas") << (multa + Linhas{execucao({.tributaria = false, .codinsc = 10, .data = "2016-01-25"})}) << "inicial" << QStringList{"2017|01|2016|1.0.0.0.00.00.00|123.456.789-09|2017/000123|10|25/01/2016|1|70.00", "2017|01|2016|1.1.0.0.00.00.00|123.456.789-09|2017/000123|10|25/01/2016|1|70.00"} << QStringList{};
    // clang-format on
}

// Os níveis do código da receita como o banco os calcula: os da inscrição, do mais fino ao mais grosso, só
// com os próprios dígitos diferentes de zero; os da baixa e da execução, do mais grosso ao mais fino, cada um
// quando difere do seguinte, o código inteiro sempre.
void TstDividaAtiva::niveis_data()
{
    // The column names must be the variable names used by QFETCH in niveis(), which looks them up
    // by name at run time.
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("inscricao");
    QTest::addColumn<QStringList>("referido");
    // clang-format off
    QTest::newRow("1112.02.00.00") << "1112.02.00.00" << QStringList{"1112.02.00.00", "1112.00.00.00", "1110.00.00.00", "1100.00.00.00", "1000.00.00.00"} << QStringList{"1000.00.00.00", "1100.00.00.00", "1110.00.00.00", "1112.00.00.00", "1112.02.00.00"};
    // No digit or pair is zero, so all seven levels exist and the two lists are exact mirrors of
    // each other.
    QTest::newRow("1932.99.51.01: os sete") << "1932.99.51.01" << QStringList{"1932.99.51.01", "1932.99.51.00", "1932.99.00.00", "1932.00.00.00", "1930.00.00.00", "1900.00.00.00", "1000.00.00.00"} << QStringList{"1000.00.00.00", "1900.00.00.00", "1930.00.00.00", "1932.00.00.00", "1932.99.00.00", "1932.99.51.00", "1932.99.51.01"};
    // The fourth digit is zero, so levels 3 and 4 would both be 1110.00.00.00. The registration
    // side skips level 4 for its zero digit, the other side drops one of two equal neighbours;
    // either way the code appears once and its amount is not counted twice.
    QTest::newRow("1110.50.00.00: sem o nível 4 repetido") << "1110.50.00.00" << QStringList{"1110.50.00.00", "1110.00.00.00", "1100.00.00.00", "1000.00.00.00"} << QStringList{"1000.00.00.00", "1100.00.00.00", "1110.00.00.00", "1110.50.00.00"};
    // 0000.00.00.00 differs from the next level, 0100.00.00.00, so the comparison rule keeps it,
    // while the own-digit rule rejects it for its zero.
    QTest::newRow("0112.02.00.00: o nível zero só na baixa") << "0112.02.00.00" << QStringList{"0112.02.00.00", "0112.00.00.00", "0110.00.00.00", "0100.00.00.00"} << QStringList{"0000.00.00.00", "0100.00.00.00", "0110.00.00.00", "0112.00.00.00", "0112.02.00.00"};
    // All levels are equal here, so the comparison rule drops every upper one; the result is not
    // empty because the full code is always kept.
    QTest::newRow("1000.00.00.00: só ele") << "1000.00.00.00" << QStringList{"1000.00.00.00"} << QStringList{"1000.00.00.00"};
    // clang-format on
}

void TstDividaAtiva::niveis()
{
    QFETCH(QString, codigo);
    QFETCH(QStringList, inscricao);
    QFETCH(QStringList, referido);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Cada nível sobre uma linha só, a do código dado: o nível sai quando a sua condição a mantém.
    const auto calcular = [&](const QList<CodigosDespesa::DividaAtiva::NivelReceita> &niveis) {
        QStringList r;
        for (const auto &n : niveis) {
            // n.codigo and n.condicao are SQL fragments over X.CODRE, so the derived table must
            // keep the alias X and the column CODRE. RDB$DATABASE is Firebird's one-row system
            // table, the CAST gives the parameter a type, and WHERE 1 = 1 lets a condition that
            // starts with AND, or an empty one, be appended.
            const TabelaMemoria t =
                ProvedorDados::consultar(e.banco(),
                                         QStringLiteral("SELECT ") + n.codigo +
                                             QStringLiteral(" AS C FROM (SELECT CAST(? AS VARCHAR(16)) AS "
                                                            "CODRE FROM RDB$DATABASE) X WHERE 1 = 1 ") +
                                             n.condicao,
                                         {codigo});
            // No row means the condition rejected this level for the code, so it is skipped
            // instead of being listed as an empty text.
            if (t.quantidade() > 0)
                r << t.texto(0, QStringLiteral("C"));
        }
        return r;
    };
    // The lists are compared element by element, so the order of the levels is checked too: finest
    // first here, coarsest first in the next comparison.
    QCOMPARE(calcular(CodigosDespesa::DividaAtiva::niveisInscricao(QStringLiteral("X.CODRE"))), inscricao);
    QCOMPARE(calcular(CodigosDespesa::DividaAtiva::niveisReferidos(QStringLiteral("X.CODRE"))), referido);
}

// Sem tela: as mensagens com código e assunto; a baixa não tributária com os textos corrigidos e o
// onde-corrigir com o branco final nas duas.
void TstDividaAtiva::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // One set of rows serves both runs: registration 7 with debtor 900, who has no document,
    // causes the message of the first file, and the write-off without a registration causes those
    // of the second.
    QVERIFY2(
        prepararDivida(
            e, Linhas{SEM_DOCUMENTO,
                      inscricao({.codigo = 7, .tributaria = false, .codre = "1000.00.00.00", .codif = 900}),
                      baixa({.tributaria = false, .codinsc = nulo()})}),
        qPrintable(e.erro()));
    // Entity 0 stands for all entities here. It is what lets the write-off without a registration
    // into the second file; limited to one entity, that row stays out.
    definirEntidade(e.contexto(), 0);
    // The log columns to project, in the order the expected texts below join them with a vertical
    // bar; changing this list means rewriting those texts.
    const QStringList campos{"erro", "descricao", "tipo", "linha", "problema", "solucao"};
    // From here on this name hides the function baixa(), which the prepararDivida call above uses.
    // Moving the constant above that call would stop it from compiling.
    const QString baixa = QStringLiteral(
        "Módulo TCE - MT > Lançamento Manual > Dívida Ativa > NÃO Tributária > Aba Lançamento de Baixa ");

    const ResultadoGerador r =
        e.rodar(QStringLiteral("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML"), INSCRICAO_DIV_ATIVA_NAO_TRIBUT);
    // An error in the log does not stop the file: it has to be written even with the debtor
    // missing, and so does the second one below.
    QVERIFY(r.gravado);
    QCOMPARE(projetar(e.tabelaLog(), campos),
             QStringList{
                 "INSCRICAO_DIV_ATIVA_NAO_TRIBUT.0001|Código do Devedor|E|1|Código do Devedor não pode ser "
                 "vazio (Código Cadastro:7)|" +
                 MENU_NAO_TRIBUTARIA});

    // Separates the two runs. The comparison below expects the messages of the write-off file
    // alone, so the debtor message of the first run must no longer be in the log.
    e.novaExecucao();
    const ResultadoGerador b =
        e.rodar(QStringLiteral("BAIXA_DIV_ATIVA_NAO_TRIBUT.XML"), BAIXA_DIV_ATIVA_NAO_TRIBUT);
    QVERIFY(b.gravado);
    // The extra parentheses around the expected list are required: the preprocessor does not treat
    // braces as grouping, so the commas between the texts would otherwise be read as further macro
    // arguments. The list above has a single element and does without them.
    QCOMPARE(
        projetar(e.tabelaLog(), campos),
        (QStringList{"RECEITA|Localizar Receita|E|0|Cód. Receita \"VAZIO\"  não foi parametrizado ou não é "
                     "valido de acordo com os padrões do APLIC.|Tente parametriza-la em Configurações > "
                     "Receitas > Aba Deduções. Verifique as contas de dedução desta tela, ou verifique o "
                     "código de receita no contas.",
                     "BAIXA_DIV_ATIVA_NAO_TRIBUT.00001|Código do Devedor|E|1|Código do Devedor não pode ser "
                     "vazio|" +
                         baixa,
                     "BAIXA_DIV_ATIVA_NAO_TRIBUT.00002|Código da Inscrição|E|1|Código da Inscrição não pode "
                     "ser vazio|" +
                         baixa}));
}

void TstDividaAtiva::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("campos");
    // The four fields that open every tax layout. ESPRC_Codigo needs 16 characters for the dotted
    // code: 1.1.1.2.02.00.00 fills them exactly.
    const QStringList inscricao{"IDVAT_AnoInscricao:S:4", "IDVAT_MesInscricao:S:2", "IDVAT_AnoReferencia:S:4",
                                "ESPRC_Codigo:S:16"};
    // Same structure under the IDVATN prefix, while ESPRC_Codigo keeps its name in both kinds.
    const QStringList inscricaoN{"IDVATN_AnoInscricao:S:4", "IDVATN_MesInscricao:S:2",
                                 "IDVATN_AnoReferencia:S:4", "ESPRC_Codigo:S:16"};
    // clang-format off
    QTest::newRow("inscrição tributária") << "INSCRICAO_DIV_ATIVA_TRIBUT" << inscricao + QStringList{"IDVAT_TipoInscricao:S:1", "IDVAT_Valor:S:17"};
    QTest::newRow("inscrição não tributária") << "INSCRICAO_DIV_ATIVA_NAO_TRIBUT" << inscricaoN + QStringList{"CG_Identificacao:S:20", "IDVATN_NumSequencial:I:0", "IDVATN_Valor:S:17", "IDVATN_NumProcessoTCE:S:14", "IDVATN_Descricao:S:100"};
    // LEI_Numero has 10 characters, just enough for the padded form 00812/2016.
    // BXDVAT_NumSequencial is the counter of like write-offs; the non-tax layout has the
    // registration's number instead.
    QTest::newRow("baixa tributária") << "Baixa_Div_Ativa_Tribut" << inscricao + QStringList{"IDVAT_TipoInscricao:S:1", "BXDVAT_ModalidadeBaixa:I:0", "BXDVAT_MesReferencia:S:2", "BXDVAT_Data:S:10", "BXDVAT_NumSequencial:I:0", "BXDVAT_ValorPrincipal:S:17", "BXDVAT_ValorEncargos:S:17", "LEI_Numero:S:10", "BXDVAT_Motivo:S:120"};
    QTest::newRow("baixa não tributária") << "Baixa_Div_Ativa_Nao_Tribut" << inscricaoN + QStringList{"BXDVATN_Data:S:10", "CG_Identificacao:S:20", "IDVATN_NumSequencial:I:0", "BXDVATN_ModalidadeBaixa:I:0", "BXDVATN_ValorPrincipal:S:17", "BXDVATN_ValorEncargos:S:17", "LEI_Numero:S:10", "BXDVATN_Motivo:S:120"};
    QTest::newRow("execução tributária") << "EXECUCAO_DIV_ATIVA_TRIBUTARIA" << inscricao + QStringList{"IDVAT_TipoInscricao:S:1", "CG_Identificacao:S:20", "EDAT_NumProtocolo:S:16", "EDAT_Data:S:10", "EDAT_Situacao:S:1", "EDAT_Valor:S:17"};
    QTest::newRow("execução não tributária") << "EXECUCAO_DIV_ATIVA_NAO_TRIBUT" << inscricaoN + QStringList{"CG_Identificacao:S:20", "EDANT_NumProtocolo:S:16", "IDVATN_NumSequencial:I:0", "EDANT_Data:S:10", "EDANT_Situacao:S:1", "EDANT_Valor:S:17"};
    // clang-format on
}

void TstDividaAtiva::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    RegistroGeradores registro;
    // Must come before the layout lookups: this call receives dados and registro, and the checks
    // below then read from dados. No database is opened, so this test runs without an
    // ExecutorGerador.
    registrarGeradoresDespesaDivida(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(layout)), campos);
    QCOMPARE(colunasSemCorte(dados, layout), QStringList{});
}

} // namespace

// Creates a QCoreApplication instead of a GUI one, so the program runs without a display. The moc
// file has to be included after the class because Q_OBJECT is used in a source file, not in a
// header.
QTEST_GUILESS_MAIN(TstDividaAtiva)
#include "tst_dividaativa.moc"
