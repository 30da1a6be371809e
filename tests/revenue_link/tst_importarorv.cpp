// A importação da dívida ativa baixada: os totais das marcas (clique e ficha), as verificações da
// importação, as datas do período, e a importação pela tela contra o servidor ORV de teste e contra as
// receitas pagas do banco modelo, que acrescenta uma baixa só, ou nenhuma quando o banco a recusa.
#include "AmbienteTelas.h"
#include "ErroAplicacao.h"
#include "GradeDados.h"
#include "ImportarORV.h"
#include "ServidorORVTeste.h"
#include "UImportarORV.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace
{

// Three receipts: A and B of ficha 3 (B charges, code 1913), C of ficha 4.
TabelaMemoria tresReceitas()
{
    // Rows are filled by position, so a column added or moved here must be added or moved in each
    // acrescentar call below too. The tests expect a code starting with 1913 to count as charges
    // and the 1931 codes as principal.
    TabelaMemoria t(
        {DefCampo::data(QStringLiteral("DATAMOVIM")), DefCampo::inteiro(QStringLiteral("INSCRICAO_DIV")),
         DefCampo::inteiro(QStringLiteral("ANODIVIDA")), DefCampo::inteiro(QStringLiteral("FICHA")),
         DefCampo::texto(QStringLiteral("CODREC"), 20), DefCampo::texto(QStringLiteral("NOMEREC"), 50),
         DefCampo::texto(QStringLiteral("CONTA"), 20), DefCampo::real(QStringLiteral("TOTALBRUTO"))});
    // The amount is a real and not a decimal text: 100.1 must still come out as 100.10 once summed
    // and written with two places.
    t.acrescentar({QDate(2017, 1, 10), 1, 2015, 3, QStringLiteral("1931.11.00.00"), QStringLiteral("A"),
                   QStringLiteral("1111"), 100.1});
    t.acrescentar({QDate(2017, 1, 12), 1, 2015, 3, QStringLiteral("1913.11.00.00"), QStringLiteral("B"),
                   QStringLiteral("1111"), 20.05});
    t.acrescentar({QDate(2017, 1, 15), 2, 2016, 4, QStringLiteral("1931.11.00.00"), QStringLiteral("C"),
                   QStringLiteral("1111"), 300.0});
    t.mesclarAlteracoes();
    return t;
}

// One letter per receipt, S for ticked and N for not, in the order the grid has at the moment of
// the call: after a sort the same ticks can give another string.
QString marcas(const ReceitasORV &r)
{
    QString s;
    for (int l = 0; l < r.grade().quantidade(); ++l)
        s += r.marcada(l) ? QLatin1Char('S') : QLatin1Char('N');
    return s;
}

// An invalid date becomes "-", so that an expected text can say that there is no write-off date.
QString data(const QDate &d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("-");
}

// Indexed by the number of the focus in a failed check, so the order here must follow the order of
// that enumeration; a new focus needs its name in the same place.
const char *const FOCOS[] = {"Inscricao", "Modalidade", "Motivo", "Lei", "AnoLei"};

class TstImportarORV : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }
    // The cases on the database prepare it themselves; whatever they left goes here, even after a failure.
    void cleanup() { m_amb.liberar(); }

    // View rows 0, 1 and 2 are the receipts A, B and C. Each action string runs from left to right
    // on freshly loaded receipts, and the two dates depend on that order.
    void totais_data()
    {
        QTest::addColumn<QString>("acoes");    // tN toggles view row N, mF / dF (un)ticks ficha F
        QTest::addColumn<QString>("esperado"); // principal|charges|write-off date|last ticked date|ticks

        // clang-format off
        QTest::newRow("principal") << "t0" << "100.10|0.00|2017-01-10|2017-01-10|SNN";
        QTest::newRow("encargos 1913") << "t1" << "0.00|20.05|2017-01-12|2017-01-12|NSN";
        // Unticking the last ticked receipt takes the write-off date away, while the last ticked
        // date stays at A's: the two are kept apart.
        QTest::newRow("marca e desmarca") << "t0 t0" << "0.00|0.00|-|2017-01-10|NNN";
        // Row 2 is receipt C, of 15/01. Ticking A and then C moves both dates to 15/01; unticking
        // C takes the write-off date back to A's 10/01 and leaves the last ticked date at 15/01.
        QTest::newRow("A, B, desmarca B: data de A") << "t0 t2 t2" << "100.10|0.00|2017-01-10|2017-01-15|SNN";
        // The receipt unticked here is not the last one ticked: B leaves, 20.05 goes out of the
        // charges, and the date remains that of A.
        QTest::newRow("B, A, desmarca B: data de A") << "t1 t0 t1" << "100.10|0.00|2017-01-10|2017-01-10|SNN";
        QTest::newRow("ficha") << "m3" << "100.10|20.05|2017-01-12|2017-01-12|SSN";
        // Ticking a ficha twice must not add its amounts again: 100.10 and 20.05, not 200.20 and
        // 40.10.
        QTest::newRow("ficha duas vezes") << "m3 m3" << "100.10|20.05|2017-01-12|2017-01-12|SSN";
        // B is ticked already, so the ficha adds A alone. The dates become A's 10/01 although B's
        // 12/01 is later: they follow the order of ticking, not the greatest date.
        QTest::newRow("ficha com uma já marcada") << "t1 m3" << "100.10|20.05|2017-01-10|2017-01-10|SSN";
        // Unticking a ficha with no ticks must subtract nothing; C, of ficha 4, keeps its 300.00.
        QTest::newRow("desmarca ficha sem marcas") << "t2 d3" << "300.00|0.00|2017-01-15|2017-01-15|NNS";
        // After m3 and t2 the sums are 400.10 and 20.05; d3 takes off 100.10 and 20.05, which
        // leaves C's 300.00 and C's date.
        QTest::newRow("marca e desmarca ficha") << "m3 t2 d3" << "300.00|0.00|2017-01-15|2017-01-15|NNS";
        // With no number after the letter the ficha is an empty text: no receipt is ticked or
        // unticked, and it is no error, unlike a text that isn't a number.
        QTest::newRow("ficha vazia") << "t0 m d" << "100.10|0.00|2017-01-10|2017-01-10|SNN";
        // clang-format on
    }

    // Plays the actions on the receipts without a form or a database and compares sums, dates and
    // ticks as one text, so that a failure shows the whole state at once.
    void totais()
    {
        QFETCH(QString, acoes);
        QFETCH(QString, esperado);
        ReceitasORV r;
        r.carregar(tresReceitas());
        for (const QString &a : acoes.split(QLatin1Char(' '))) {
            // After a t comes a view row; after m or d comes the ficha as text, passed on
            // unconverted because the empty one is a case too.
            if (a.startsWith(QLatin1Char('t')))
                r.alternar(a.mid(1).toInt());
            else
                r.marcarFicha(a.mid(1), a.startsWith(QLatin1Char('m')));
        }
        // The order of the parts must be that of the expected column: principal, charges,
        // write-off date, last ticked date, ticks.
        QCOMPARE(QStringList({r.totalBruto().paraTexto(2), r.totalEncargos().paraTexto(2),
                              data(r.dataBaixa()), data(r.dataMovim()), marcas(r)})
                     .join(QLatin1Char('|')),
                 esperado);
    }

    void totaisSobrevivemAOrdem()
    {
        ReceitasORV r;
        r.carregar(tresReceitas());
        r.alternar(0); // A
        // Descending by amount the view becomes C (300.00), A (100.10), B (20.05), so row 0 is now
        // another receipt than the one ticked before the sort.
        r.grade().ordenar({QStringLiteral("TOTALBRUTO")}, true);
        r.alternar(0); // C, first once sorted descending
        r.alternar(0); // C again
        // C came in and went out again, so A's values must be back although A has moved to row 1.
        // A tick kept by row number would have mixed up the two.
        QCOMPARE(r.totalBruto().paraTexto(2), QStringLiteral("100.10"));
        QCOMPARE(r.dataBaixa(), QDate(2017, 1, 10));
        QCOMPARE(r.codRec(), QStringLiteral("1931.11.00.00"));
        // The reference year is that of the receipt's date, 10/01/2017, and not the debt year,
        // which is 2015 for A.
        QCOMPARE(r.anoRef(), QStringLiteral("2017"));
    }

    void fichaQueNaoENumero()
    {
        ReceitasORV r;
        r.carregar(tresReceitas());
        // The text must be refused as a whole. Read as far as its digits go, "3a" would be ficha 3
        // and would tick A and B.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, r.marcarFicha(QStringLiteral("3a"), true));
        QCOMPARE(marcas(r), QStringLiteral("NNN"));
    }

    // The rules behind the rows: modalities 1, 2 and 3 ask for motive, law and law year, and the
    // law must be registered; 7 asks for the motive and accepts an empty law; 4 and 5 stand for
    // the others, which must leave those fields empty.
    void verificacoes_data()
    {
        QTest::addColumn<QString>("dados"); // inscription|modality|motive|law|law year|law registered (S/N)
        QTest::addColumn<QString>("esperado"); // focus|message, or empty when the import may go on

        // clang-format off
        QTest::newRow("sem inscrição") << "|4||||N" << "Inscricao|Indique a referência da Inscrição da Dívida Ativa que deseja importar os dados !";
        QTest::newRow("sem modalidade") << "1|||||N" << "Modalidade|Campo Modalidade é Obrigatório !";
        // The motive is a single space, which counts as empty. Law, year and registration are
        // filled in properly, so the motive is the one thing that can fail.
        QTest::newRow("1 sem motivo") << "1|1| |10|2017|S" << "Motivo|Campo Motivo Obrigatório!!!";
        QTest::newRow("7 sem motivo") << "1|7||||N" << "Motivo|Campo Motivo Obrigatório!!!";
        QTest::newRow("5 com motivo") << "1|5|PAGO|||N" << "Motivo|Campo Motivo não deve ser preenchido quando a Modalidade da Baixar for diferente de 1, 2, 3 e 7!!!";
        // The modality is compared as text: "01" isn't "1", so a motive is refused with it instead
        // of being required.
        QTest::newRow("01 é outra modalidade") << "1|01|PAGO|||N" << "Motivo|Campo Motivo não deve ser preenchido quando a Modalidade da Baixar for diferente de 1, 2, 3 e 7!!!";
        QTest::newRow("2 sem lei") << "1|2|REMISSÃO| |2017|S" << "Lei|Campo Lei Obrigatório, quando a Modalidade da Baixa igual a 1, 2 ou 3 !";
        QTest::newRow("2 sem ano") << "1|2|REMISSÃO|10| |S" << "AnoLei|Campo Ano Lei Obrigatório, quando a Modalidade da Baixa igual a 1, 2 ou 3 !";
        // Both fields are filled in, yet the pair isn't registered; the focus goes to the law and
        // not to the year.
        QTest::newRow("2 lei não cadastrada") << "1|2|REMISSÃO|10|2017|N" << "Lei|Campo de LEI e Ano da Lei não existem no cadastro de LEIS !";
        QTest::newRow("2 lei cadastrada") << "1|2|REMISSÃO|10|2017|S" << "";
        QTest::newRow("7 com motivo sem lei") << "1|7|PRESCRIÇÃO|||N" << "";
        // The law isn't registered either, but the message is about a field that must be empty:
        // for modality 4 that rule is the one that answers.
        QTest::newRow("4 com lei") << "1|4||10||N" << "Lei|Campo Lei não deve ser preenchido quando as Modalidade da Baixa for diferente de 1, 2 e 3!!!";
        QTest::newRow("4 com ano") << "1|4|||2017|N" << "AnoLei|Campo Ano Lei não deve ser preenchido quando as Modalidade da Baixa for diferente de 1, 2 e 3!!!";
        QTest::newRow("4 limpa") << "1|4||||N" << "";
        // clang-format on
    }

    void verificacoes()
    {
        QFETCH(QString, dados);
        QFETCH(QString, esperado);
        // Each data row needs its five bars, even with empty fields, because c[5] is read below
        // without a check of the size.
        const QStringList c = dados.split(QLatin1Char('|'));
        DadosImportacao d;
        // The code is left unset when the text is empty: having no inscription is a state of its
        // own, not the code zero.
        if (!c[0].isEmpty())
            d.codigoInscricao = c[0].toInt();
        d.modalidade = c[1];
        d.motivo = c[2];
        d.lei = c[3];
        d.anoLei = c[4];
        // The search for the law is passed in as a function, so the S or N of the data row can
        // answer in place of the registry and the checks run without a database.
        const auto falha =
            verificarImportacao(d, [&](const QString &, const QString &) { return c[5] == u"S"; });
        // A check that passes gives no failure object, which is turned into the empty text that
        // the data rows use for it.
        QCOMPARE(falha ? QLatin1String(FOCOS[int(falha->foco)]) + QLatin1Char('|') + falha->mensagem
                       : QString(),
                 esperado);
        // Only the unregistered law is an error box; the others are warnings.
        if (falha)
            QCOMPARE(falha->tipo, falha->mensagem.contains(QStringLiteral("cadastro de LEIS"))
                                      ? TipoMensagem::Erro
                                      : TipoMensagem::Aviso);
    }

    // A blank period is valid and a half typed date isn't. The difference matters because an
    // incomplete period doesn't filter the search, so a typing error taken as blank would bring
    // every date.
    void periodo_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("esperado"); // sent start|sent end|complete, or ERRO

        // clang-format off
        QTest::newRow("em branco") << "  /  /    " << "//" << "  /  /    |  /  /    |N";
        QTest::newRow("completo") << "01/01/2017" << "31/01/2017" << "01/01/2017|31/01/2017|S";
        // One date alone is accepted and sent as typed, but the period doesn't count as complete.
        QTest::newRow("só a primeira") << "01/01/2017" << "  /  /    " << "01/01/2017|  /  /    |N";
        QTest::newRow("meio digitada") << "01/01/    " << "31/01/2017" << "ERRO";
        // It has the digits in the right places but is no day of the calendar; the good second
        // date doesn't save the period.
        QTest::newRow("data impossível") << "31/02/2017" << "31/03/2017" << "ERRO";
        // clang-format on
    }

    void periodo()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, esperado);
        QString erro;
        const auto p = lerPeriodo(inicio, fim, &erro);
        QCOMPARE(p ? QStringList({p->textoInicio, p->textoFim,
                                  p->completo() ? QStringLiteral("S") : QStringLiteral("N")})
                         .join(QLatin1Char('|'))
                   : QStringLiteral("ERRO"),
                 esperado);
        // The error text and the result exclude each other: a period comes with no message, a
        // refusal with one.
        QCOMPARE(erro.isEmpty(), bool(p));
    }

    // Through the form, against the stand-in server: one row with the ticked sums; a refused row leaves
    // nothing and a retry writes one row.
    void importacaoCancelada()
    {
        QVERIFY2(m_amb.preparar() && m_amb.criarReferencia(), qPrintable(m_amb.motivo));
        ServidorORVTeste orv;
        // The server must be started before apontarServidor, which writes its port to the INI
        // file, and the form is created after both.
        QVERIFY2(orv.iniciar(), qPrintable(orv.erro()));
        QVERIFY(apontarServidor(orv));
        QVERIFY2(recusarModalidade5(), qPrintable(m_amb.motivo));
        {
            // The inner block destroys the form while the server still exists and before cleanup()
            // releases the environment.
            TFrmImportarORVTrib f;
            f.show();
            // The import writes to the inscription shown, so this confirms that the queries on
            // code 2 further down look in the right place.
            QCOMPARE(f.inscricoes().texto(f.inscricoes().atual(), QStringLiteral("CODIGO")),
                     QStringLiteral("2"));
            // Index 1 is the cancelled situation, whose receipts come from the ORV server; index 0
            // reads the paid ones from the database.
            f.comboSituacao->setCurrentIndex(1);
            f.mkMovimento1->setText(QStringLiteral("01/01/2017"));
            f.mkMovimento2->setText(QStringLiteral("31/01/2017"));
            f.btnPesquisar->click();
            // Reading the messages also empties the list: each comparison below expects just what
            // was shown since the one before it. Leaving one out would make the next fail.
            QCOMPARE(m_amb.mensagens(), QStringList());
            // The company is asked for first and the receipts after it, so that a server of
            // another municipality can be refused before any receipt is fetched.
            QCOMPARE(orv.chamadas(), QStringList({QStringLiteral("_CarregaEmpresa|1"),
                                                  QStringLiteral("_ConsultaDividaAtivaManual|1||||01/01/2017|"
                                                                 "31/01/2017|TRIB|C")}));
            QCOMPARE(f.receitas().grade().quantidade(), 3);
            f.GradeCellClick(0, 0);
            f.GradeCellClick(1, 0);
            f.GradeCellClick(2, 1); // not the tick column: nothing
            QCOMPARE(f.LbTotalBruto->text(), QStringLiteral("Total Bruto para Importar: 350,25"));
            QCOMPARE(f.LbTotalEncargos->text(), QStringLiteral("Total Encargos para Importar: 42,10"));
            // Modality 4 takes no motive and no law, so these fields stay empty and reach the
            // table as nulls.
            f.EdModalidade->setText(QStringLiteral("4"));
            f.btnImportar->click();
            QCOMPARE(m_amb.mensagens(), QStringList({QStringLiteral("Importação realizada com Sucesso !")}));
            // Two ticked receipts make one row: 350.25 of principal and 42.10 of charges. The
            // order of the fields is that of the query in baixasDe.
            QCOMPARE(baixasDe(2),
                     QStringList({QStringLiteral("4|2017-01-12|350.25|42.10|<null>|<null>|<null>")}));
            QCOMPARE(f.LbTotalBruto->text(), QStringLiteral("Total Bruto para Importar: 0,00"));
            QCOMPARE(f.receitas().grade().quantidade(), 3);

            // The third receipt, refused by the database: nothing stays; then accepted once.
            f.GradeCellClick(2, 0);
            // Modality 5 passes the checks of the form, so the refusal comes from the trigger
            // during the insert, which is the path under test.
            f.EdModalidade->setText(QStringLiteral("5"));
            f.btnImportar->click();
            QCOMPARE(m_amb.mensagens(), QStringList({QStringLiteral("Erro ao Importar os Registros !")}));
            QCOMPARE(baixasDe(2).size(), 1);
            // The failed insert must also end its transaction; one left open would hold the
            // connection for the next import.
            QVERIFY(!m_amb.dm().emTransacao());
            QCOMPARE(f.LbTotalBruto->text(), QStringLiteral("Total Bruto para Importar: 1.200,00"));
            // Nothing is ticked again between the two tries: the 1,200.00 kept after the refusal
            // is what the second one writes.
            f.EdModalidade->setText(QStringLiteral("6"));
            f.btnImportar->click();
            QCOMPARE(m_amb.mensagens(), QStringList({QStringLiteral("Importação realizada com Sucesso !")}));
            QCOMPARE(baixasDe(2),
                     QStringList({QStringLiteral("4|2017-01-12|350.25|42.10|<null>|<null>|<null>"),
                                  QStringLiteral("6|2017-01-18|1200.00|0.00|<null>|<null>|<null>")}));
            // Right after, the principal is zero: nothing is written and the user is told so.
            f.btnImportar->click();
            QCOMPARE(m_amb.mensagens(),
                     QStringList({QStringLiteral("Nenhum valor principal marcado: nada foi importado.")}));
            // The message alone would not prove it: the count shows that no third row with zero
            // values was written.
            QCOMPARE(baixasDe(2).size(), 2);
            QVERIFY(!m_amb.dm().emTransacao());
        }
    }

    void importacaoNaoTributaria()
    {
        QVERIFY2(m_amb.preparar() && m_amb.criarReferencia(), qPrintable(m_amb.motivo));
        ServidorORVTeste orv;
        QVERIFY2(orv.iniciar(), qPrintable(orv.erro()));
        QVERIFY(apontarServidor(orv));
        {
            TFrmImportarORVNaoTrib f;
            f.show();
            QCOMPARE(f.LblTitulo->text(),
                     QStringLiteral("Integração de Dados - RECEITA NÃO TRIBUTÁRIA - ORV"));
            f.comboSituacao->setCurrentIndex(1);
            f.btnPesquisar->click();
            // value(1) gives an empty text when there is no second call, so a missing query fails
            // the comparison instead of stopping the program. The untouched date fields are sent
            // as blank masks, and NTRIB takes the place of TRIB.
            QCOMPARE(orv.chamadas().value(1),
                     QStringLiteral("_ConsultaDividaAtivaManual|1||||  /  /    |  /  /    |NTRIB|C"));
            // Double click copies the receipt's ficha, date and revenue; "Marcar Opções" ticks its ficha.
            f.GradeDblClick(0);
            QCOMPARE(f.EdFicha->text(), QStringLiteral("5"));
            QCOMPARE(f.EdDataMovim->text(), QStringLiteral("15/01/2017"));
            QCOMPARE(f.EdCodRec->text(), QStringLiteral("1932.99.51.01"));
            // Uses the ficha 5 that the double click has just put in the field, so it depends on
            // the steps above.
            f.btMarcar->click();
            f.GradeCellClick(1, 0);
            // Modality 7 needs a motive and no law, the one combination of its kind in the checks.
            f.EdModalidade->setText(QStringLiteral("7"));
            f.EdMotivo->setText(QStringLiteral("PRESCRIÇÃO"));
            f.btnImportar->click();
            QCOMPARE(m_amb.mensagens(), QStringList({QStringLiteral("Importação realizada com Sucesso !")}));
            // The date and the revenue written are 16/01 and 1913.99.00.00, not the 15/01 and
            // 1932.99.51.01 of the receipt double-clicked: what the edit fields show isn't what is
            // written. The casts make the amounts texts with their two decimals.
            QCOMPARE(
                AmbienteTelas::linhas(QStringLiteral("SELECT TRIM(MODALIDADE), DTBAIXA, CAST(VLRPRINCIPAL AS "
                                                     "VARCHAR(20)), CAST(VLRENCARGOS AS VARCHAR(20)), "
                                                     "MOTIVO, EMPRESA, DTINSC, ANOREF, "
                                                     "CODRE FROM TCEMT_BXDIVNTRIB WHERE CODINSC = 2")),
                QStringList({QStringLiteral("7|2017-01-16|800.00|40.50|PRESCRIÇÃO|1|2017-01-16|2017|"
                                            "1913.99.00.00")}));
        }
    }

    void pesquisaPaga_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QStringList>("receitas"); // DATAMOVIM|ANODIVIDA|FICHA|CODREC|TOTALBRUTO

        // The lists below are in order of date and then ficha, as the test sorts the result. The
        // receipt of 99.00 that receitasPagas also inserts has debt year 2017 and is in none of
        // them.
        const QString a = QStringLiteral("2017-01-09|2015|8701|1931.11.00.00|480.00");
        const QString b = QStringLiteral("2017-01-19|2016|8701|1931.11.00.00|620.40");
        const QString c = QStringLiteral("2017-01-19|2016|8702|1913.11.00.00|55.10");
        const QString demo = QStringLiteral("2017-01-11|2015|9703|1931.11.00.00|420.00"); // the demo's own
        // clang-format off
        QTest::newRow("sem datas") << "" << "" << QStringList{a, demo, b, c};
        QTest::newRow("período") << "01/01/2017" << "10/01/2017" << QStringList{a};
        // A single date doesn't make a period, so the result is the same as with no dates, not
        // what came from that day on.
        QTest::newRow("uma data só: todos") << "01/01/2017" << "" << QStringList{a, demo, b, c};
        QTest::newRow("período da demonstração") << "11/01/2017" << "12/01/2017" << QStringList{demo};
        // clang-format on
    }

    void pesquisaPaga()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QStringList, receitas);
        QVERIFY2(m_amb.preparar() && m_amb.criarReferencia(), qPrintable(m_amb.motivo));
        // No server is started here: the situation stays at the one the form opens with, and the
        // paid receipts come from the database.
        QVERIFY(receitasPagas());
        {
            TFrmImportarORVTrib f;
            f.show();
            f.mkMovimento1->setText(inicio);
            f.mkMovimento2->setText(fim);
            f.btnPesquisar->click();
            QCOMPARE(m_amb.mensagens(), QStringList());
            TabelaMemoria &g = f.receitas().grade();
            // Makes the order certain before comparing: two receipts are of 19/01, and the ficha,
            // 8701 before 8702, decides between them.
            g.ordenar({QStringLiteral("DATAMOVIM"), QStringLiteral("FICHA")});
            QStringList lidas;
            for (int l = 0; l < g.quantidade(); ++l)
                lidas << QStringList(
                             {g.data(l, QStringLiteral("DATAMOVIM")).toString(Qt::ISODate),
                              g.texto(l, QStringLiteral("ANODIVIDA")), g.texto(l, QStringLiteral("FICHA")),
                              g.texto(l, QStringLiteral("CODREC")), g.texto(l, QStringLiteral("TOTALBRUTO"))})
                             .join(QLatin1Char('|'));
            QCOMPARE(lidas, receitas);
        }
    }

    // On the demonstration's data alone, each form and each search of January finds receipts and imports
    // one write-off of the inscription shown first (code 2) with their sums: the paid ones from the accounting
    // database, the cancelled ones from the stand-in server.
    void importacaoDaDemonstracao_data()
    {
        QTest::addColumn<bool>("naoTributaria");
        QTest::addColumn<int>("situacao"); // 0 "Baixada", 1 "Cancelada"
        QTest::addColumn<QString>("baixa"); // date|principal|charges of the write-off appended
        // clang-format off
        QTest::newRow("tributária baixada") << false << 0 << "2017-01-11|420.00|0.00";
        // All three cancelled receipts together: 350.25 + 1200.00 = 1550.25 of principal and 42.10
        // of charges, with the date of the last one ticked, 18/01.
        QTest::newRow("tributária cancelada") << false << 1 << "2017-01-18|1550.25|42.10";
        QTest::newRow("não tributária baixada") << true << 0 << "2017-01-19|250.00|0.00";
        QTest::newRow("não tributária cancelada") << true << 1 << "2017-01-16|800.00|40.50";
        // clang-format on
    }

    void importacaoDaDemonstracao()
    {
        QFETCH(bool, naoTributaria);
        QFETCH(int, situacao);
        QFETCH(QString, baixa);
        QVERIFY2(m_amb.preparar() && m_amb.criarReferencia(), qPrintable(m_amb.motivo));
        ServidorORVTeste orv;
        QVERIFY2(orv.iniciar(), qPrintable(orv.erro()));
        QVERIFY(apontarServidor(orv));
        const QString tabela =
            naoTributaria ? QStringLiteral("TCEMT_BXDIVNTRIB") : QStringLiteral("TCEMT_BXDIVTRIB");
        // The table name is joined to the text because SQL takes no parameter for it; it is one of
        // the two constants above.
        const QString consulta = QStringLiteral("SELECT DTBAIXA, CAST(VLRPRINCIPAL AS VARCHAR(20)), "
                                                "CAST(VLRENCARGOS AS VARCHAR(20)) FROM ") +
                                 tabela + QStringLiteral(" WHERE CODINSC = 2 ORDER BY CODIGO");
        // Read before the import, so that write-offs already in the table don't matter: the test
        // asks for the same rows plus one at the end.
        const QStringList antes = AmbienteTelas::linhas(consulta);
        {
            // The form is chosen at run time and used through the base class, which is enough for
            // the fields and clicks the two have in common.
            std::unique_ptr<TFrmImportarORV> f;
            if (naoTributaria)
                f = std::make_unique<TFrmImportarORVNaoTrib>();
            else
                f = std::make_unique<TFrmImportarORVTrib>();
            f->show();
            QCOMPARE(f->inscricoes().texto(f->inscricoes().atual(), QStringLiteral("CODIGO")),
                     QStringLiteral("2"));
            f->comboSituacao->setCurrentIndex(situacao);
            f->mkMovimento1->setText(QStringLiteral("01/01/2017"));
            f->mkMovimento2->setText(QStringLiteral("31/01/2017"));
            f->btnPesquisar->click();
            QCOMPARE(m_amb.mensagens(), QStringList());
            const int n = f->receitas().grade().quantidade();
            // Without this an empty search would tick nothing, and the failure would show up later
            // as a wrong message instead of here.
            QVERIFY(n > 0);
            for (int l = 0; l < n; ++l)
                f->GradeCellClick(l, 0);
            f->EdModalidade->setText(QStringLiteral("4"));
            f->btnImportar->click();
            QCOMPARE(m_amb.mensagens(), QStringList({QStringLiteral("Importação realizada com Sucesso !")}));
        }
        // Ordering by CODIGO puts the new row last, so a changed or lost older row fails here as
        // well as a second new one.
        QCOMPARE(AmbienteTelas::linhas(consulta), antes + QStringList{baixa});
    }

    // After an import the receipts are ticked no more, with the totals at zero: a click ticks a receipt
    // again (its amount alone), never unticks one already imported into a negative total. A refused import
    // keeps the ticks for the retry.
    void importacaoDesmarcaReceitas()
    {
        QVERIFY2(m_amb.preparar() && m_amb.criarReferencia(), qPrintable(m_amb.motivo));
        QVERIFY(receitasPagas());
        QVERIFY2(recusarModalidade5(), qPrintable(m_amb.motivo));
        {
            TFrmImportarORVTrib f;
            f.show();
            // The clicks below go to real positions on the screen, so the window must be shown and
            // laid out first.
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.mkMovimento1->setText(QStringLiteral("01/01/2017"));
            f.mkMovimento2->setText(QStringLiteral("10/01/2017"));
            f.btnPesquisar->click();
            QCOMPARE(m_amb.mensagens(), QStringList());
            QCOMPARE(f.receitas().grade().quantidade(), 1); // 480,00 of 09/01
            clicarMarca(f, 0);
            f.EdModalidade->setText(QStringLiteral("5"));
            f.btnImportar->click();
            QCOMPARE(m_amb.mensagens(), QStringList({QStringLiteral("Erro ao Importar os Registros !")}));
            // Ticks and total are checked apart, because the retry needs the two to agree: a tick
            // without its amount would be taken off the total on the next click.
            QCOMPARE(marcas(f.receitas()), QStringLiteral("S"));
            QCOMPARE(f.LbTotalBruto->text(), QStringLiteral("Total Bruto para Importar: 480,00"));

            f.EdModalidade->setText(QStringLiteral("4"));
            f.btnImportar->click();
            QCOMPARE(m_amb.mensagens(), QStringList({QStringLiteral("Importação realizada com Sucesso !")}));
            QCOMPARE(marcas(f.receitas()), QStringLiteral("N"));
            // The grid's own model is asked too: the receipts could be unticked while the screen
            // still showed S.
            QCOMPARE(f.Grade->model()->index(0, 0).data().toString(), QStringLiteral("N"));
            QCOMPARE(f.LbTotalBruto->text(), QStringLiteral("Total Bruto para Importar: 0,00"));
            QCOMPARE(f.LbTotalEncargos->text(), QStringLiteral("Total Encargos para Importar: 0,00"));

            clicarMarca(f, 0);
            QCOMPARE(marcas(f.receitas()), QStringLiteral("S"));
            QCOMPARE(f.LbTotalBruto->text(), QStringLiteral("Total Bruto para Importar: 480,00"));

            // Every receipt of the month ticked by ficha and the result sorted by the tick column: each one
            // unticked moves in the sort, and all are unticked all the same.
            f.mkMovimento1->clear();
            // With both dates empty the search brings the four receipts: three from receitasPagas
            // and the one of the demonstration.
            f.mkMovimento2->clear();
            f.btnPesquisar->click();
            QCOMPARE(f.receitas().grade().quantidade(), 4);
            // The three fichas cover the four receipts, as 8701 has two. The order counts: 9703 is
            // ticked last, and its date, 11/01, becomes that of the write-off.
            for (const char *ficha : {"8701", "8702", "9703"}) {
                f.EdFicha->setText(QLatin1String(ficha));
                f.btMarcar->click();
            }
            QCOMPARE(marcas(f.receitas()), QStringLiteral("SSSS"));
            // Twice: descending, the ticked first, so that an unticked one goes to the end.
            QHeaderView *titulos = f.Grade->horizontalHeader();
            // The click lands five pixels inside the title of column 0, half way down, to sort by
            // it and not to resize the column.
            for (int vez = 0; vez < 2; ++vez)
                QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                                  QPoint(titulos->sectionViewportPosition(0) + 5, titulos->height() / 2));
            // The modality is still the 4 typed for the first import; neither that import nor the
            // new search has cleared it.
            f.btnImportar->click();
            QCOMPARE(m_amb.mensagens(), QStringList({QStringLiteral("Importação realizada com Sucesso !")}));
            QCOMPARE(marcas(f.receitas()), QStringLiteral("NNNN"));
            QCOMPARE(f.LbTotalBruto->text(), QStringLiteral("Total Bruto para Importar: 0,00"));
        }
        // The second row adds 480.00 + 420.00 + 620.40 = 1520.40, with the 55.10 of code 1913 as
        // charges. The receipt of 09/01 is in both rows because it was ticked for both imports.
        QCOMPARE(baixasDe(2), QStringList({QStringLiteral("4|2017-01-09|480.00|0.00|<null>|<null>|<null>"),
                                           QStringLiteral("4|2017-01-11|1520.40|55.10|<null>|<null>|<null>")}));
    }

    // A search that fails (a date that is no date, a server of another municipality) leaves no receipt of
    // the search before it on the screen, and the totals at zero.
    void pesquisaQueFalhaLimpaResultado_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::newRow("data inválida") << "data";
        QTest::newRow("servidor de outro município") << "servidor";
    }
    void pesquisaQueFalhaLimpaResultado()
    {
        QFETCH(QString, falha);
        QVERIFY2(m_amb.preparar() && m_amb.criarReferencia(), qPrintable(m_amb.motivo));
        QVERIFY(receitasPagas());
        ServidorORVTeste orv;
        // The server is prepared in both cases, but the first search reads paid receipts from the
        // database and so succeeds all the same.
        QVERIFY2(servidorDeOutroMunicipio(orv), qPrintable(orv.erro()));
        {
            TFrmImportarORVTrib f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.btnPesquisar->click();
            QCOMPARE(m_amb.mensagens(), QStringList());
            QVERIFY(f.receitas().grade().quantidade() > 0);
            clicarMarca(f, 0);
            // The order of the result isn't fixed here, so row 0 may be principal or charges; one
            // of the totals above zero is enough to show that there is something to clear.
            QVERIFY(f.LbTotalBruto->text() != QStringLiteral("Total Bruto para Importar: 0,00") ||
                    f.LbTotalEncargos->text() != QStringLiteral("Total Encargos para Importar: 0,00"));

            if (falha == QLatin1String("data"))
                f.mkMovimento1->setText(QStringLiteral("31/02/2017"));
            else
                f.comboSituacao->setCurrentIndex(1);
            f.btnPesquisar->click();
            // The count is enough, since the text differs between the two failures and has tests
            // of its own below.
            QCOMPARE(m_amb.mensagens().size(), 1);
            QCOMPARE(f.receitas().grade().quantidade(), 0);
            // The receipts and what the grid shows are checked apart: an emptied table with the
            // view not told of it would leave old rows on the screen.
            QCOMPARE(f.Grade->model()->rowCount(), 0);
            QCOMPARE(f.LbTotalBruto->text(), QStringLiteral("Total Bruto para Importar: 0,00"));
            QCOMPARE(f.LbTotalEncargos->text(), QStringLiteral("Total Encargos para Importar: 0,00"));
        }
    }

    void pesquisaComDataInvalida()
    {
        QVERIFY2(m_amb.preparar() && m_amb.criarReferencia(), qPrintable(m_amb.motivo));
        {
            TFrmImportarORVTrib f;
            f.show();
            f.mkMovimento1->setText(QStringLiteral("31/02/2017"));
            f.btnPesquisar->click();
            // A mistyped date stops the search with a message instead of being treated as no date,
            // which would have listed every receipt.
            QCOMPARE(m_amb.mensagens(),
                     QStringList({QStringLiteral(
                         "Data de Movimento inválida! Informe as datas no formato dd/mm/aaaa.")}));
            QCOMPARE(f.receitas().grade().quantidade(), 0);
        }
    }

    void servidorDeOutroMunicipio()
    {
        QVERIFY2(m_amb.preparar() && m_amb.criarReferencia(), qPrintable(m_amb.motivo));
        ServidorORVTeste orv;
        // This calls the private helper that takes a server; the test slot has the same name and
        // no parameter.
        QVERIFY2(servidorDeOutroMunicipio(orv), qPrintable(orv.erro()));
        {
            TFrmImportarORVTrib f;
            f.show();
            f.comboSituacao->setCurrentIndex(1);
            f.btnPesquisar->click();
            // Kept in a variable because it is used twice and a second call would find the list
            // already emptied.
            const QStringList m = m_amb.mensagens();
            QCOMPARE(m.size(), 1);
            QVERIFY(m.first().startsWith(QStringLiteral("Integração CANCELADA!\r")));
            // The search must stop after the company's data: a second entry would mean that
            // receipts were asked of the wrong municipality.
            QCOMPARE(orv.chamadas(), QStringList({QStringLiteral("_CarregaEmpresa|1")}));
            QCOMPARE(f.receitas().grade().quantidade(), 0);
        }
    }

  private:
    // A click on the tick column of a receipt, as the user does it.
    static void clicarMarca(TFrmImportarORV &f, int linha)
    {
        // visualRect gives the cell in coordinates of the viewport, so the click is sent to the
        // viewport and not to the table around it.
        const QRect celula = f.Grade->visualRect(f.Grade->model()->index(linha, 0));
        QTest::mouseClick(f.Grade->viewport(), Qt::LeftButton, {}, celula.center());
    }

    // Debt receipts paid in January 2017 (IPTU of 2015 and 2016, and their charges), on fichas of an
    // entity of their own, plus one of the exercise's year, which the search leaves out.
    // The database refuses a write-off of modality 5, as a trigger of the installation could.
    bool recusarModalidade5()
    {
        // The order matters: the exception must exist before the grant and the trigger that name
        // it. The trigger is on TCEMT_BXDIVTRIB alone, so the non-tax form isn't affected.
        return m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Baixa recusada'"),
                          QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                          QStringLiteral("CREATE TRIGGER TBI_BX_RECUSA FOR TCEMT_BXDIVTRIB BEFORE INSERT AS BEGIN "
                                         "IF (NEW.MODALIDADE = '5') THEN EXCEPTION E_RECUSA; END")});
    }

    static bool receitasPagas()
    {
        // The five parameters are entry number, ficha, date, amount and debt year. The amounts are
        // passed as texts, so that no binary rounding touches the cents.
        const QString receita =
            QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, HISTO, VAREC, ANO_DIVIDA) "
                           "VALUES (?, ?, ?, '2001', 'RECEBIMENTO', ?, ?)");
        // The revenue comes first, then the fichas that use it, then the receipts on those fichas.
        // The chain stops at the first statement that fails, and the result is false.
        return executar(
                   QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('1913.11.00.00', "
                                  "'MULTAS E JUROS DA DÍVIDA ATIVA DO IPTU', 'A', 'S')")) &&
               executar(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (8701, 9, "
                                       "'1931.11.00.00', 'N')")) &&
               executar(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (8702, 9, "
                                       "'1913.11.00.00', 'N')")) &&
               executar(receita,
                        {8701, 8701, QDate(2017, 1, 9), QStringLiteral("480.00"), QStringLiteral("2015")}) &&
               executar(receita,
                        {8702, 8701, QDate(2017, 1, 19), QStringLiteral("620.40"), QStringLiteral("2016")}) &&
               executar(receita,
                        {8703, 8702, QDate(2017, 1, 19), QStringLiteral("55.10"), QStringLiteral("2016")}) &&
               executar(receita,
                        {8704, 8701, QDate(2017, 1, 20), QStringLiteral("99.00"), QStringLiteral("2017")});
    }

    static bool executar(const QString &sql, const QVariantList &valores = {})
    {
        // An answer that begins with "<" is taken as a failure; an empty one, as from an insert
        // that returns nothing, counts as success.
        return !AmbienteTelas::outro(sql, valores).toString().startsWith(QLatin1Char('<'));
    }

    // The stand-in server started as another municipality's, and the installation pointed at it.
    bool servidorDeOutroMunicipio(ServidorORVTeste &orv)
    {
        // The company is changed on a server already running, and the INI file is written last,
        // when the port is known. A failure at any step skips the rest.
        return orv.iniciar() &&
               orv.definirEmpresa(QStringLiteral("99888777000166"), QStringLiteral("OUTRO MUNICÍPIO")) &&
               apontarServidor(orv);
    }

    bool apontarServidor(const ServidorORVTeste &orv)
    {
        // Opened to append, so what the file already has stays and the ORV section goes after it.
        // The file is closed on return, before a form is created.
        QFile ini(m_amb.pasta() + QStringLiteral("VORN.INI"));
        if (!ini.open(QIODevice::Append))
            return false;
        // The port goes in first and the authentication text last, so a percent sign in the latter
        // isn't taken for a place to fill.
        ini.write(QStringLiteral("[ORV]\r\nServidor=127.0.0.1\r\nPORTACON=%1\r\nDSAutentica=%2\r\n")
                      .arg(orv.porta())
                      .arg(ServidorORVTeste::autenticacao())
                      .toUtf8());
        return true;
    }

    static QStringList baixasDe(int inscricao)
    {
        // Gives one text per write-off, in the order modality, date, principal, charges, law, law
        // year, motive, with <null> for a null. Sorting by CODIGO lets the tests expect the rows
        // in the order they were written.
        return AmbienteTelas::linhas(
            QStringLiteral("SELECT TRIM(MODALIDADE), DTBAIXA, CAST(VLRPRINCIPAL AS VARCHAR(20)), "
                           "CAST(VLRENCARGOS AS VARCHAR(20)), LEI_NUMERO, ANOLEI, MOTIVO FROM "
                           "TCEMT_BXDIVTRIB WHERE CODINSC = ? "
                           "ORDER BY CODIGO"),
            {inscricao});
    }
};

} // namespace

// Creates the application object that the widgets need and runs the slots. The moc file is
// included below because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TstImportarORV)
#include "tst_importarorv.moc"
