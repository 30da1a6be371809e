// The grid's model over an in-memory table, its colours, click-to-sort (ORDENA_GRID) and the keyboard
// moves of the edit fields.
#include "BaseDados.h"
#include "CaixasModais.h"
#include "CelulaGrade.h"
#include "DelegadoGrade.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "NavegacaoTeclado.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace
{

// The rows go in as BETA, ALFA, GAMA with codes 2, 1, 3, so the insertion order differs from the
// order by NOME and from the order by CODIGO, and a sort that did nothing would show. GAMA has no
// VALOR and no DATA, which gives the tests a null amount and a null date.
TabelaMemoria tabelaExemplo()
{
    TabelaMemoria t({DefCampo::inteiro(QStringLiteral("CODIGO")), DefCampo::texto(QStringLiteral("NOME"), 30),
                     DefCampo::decimal(QStringLiteral("VALOR"), 15, 2),
                     DefCampo::data(QStringLiteral("DATA"))});
    // The amount is handed over as text with a decimal point, the form in which the table gives it
    // back (see the "10.25" in edicao), and not as a double.
    t.acrescentar({2, QStringLiteral("BETA"), QStringLiteral("1234567.5"), QDate(2017, 3, 9)});
    t.acrescentar({1, QStringLiteral("ALFA"), QStringLiteral("-0.5"), QDate(2017, 1, 31)});
    t.acrescentar({3, QStringLiteral("GAMA"), QVariant(), QVariant()});
    // Merging leaves the sample with no pending changes, so a test that edits it counts its own
    // edits and not the three insertions.
    t.mesclarAlteracoes();
    return t;
}

// "texto:15", "memo", "inteiro", "inteiro:i4" (its packet type), "decimal:15" (two decimals), "real", "data",
// "hora", "datahora": a field named CAMPO of that kind; a "!" at the end: a field that must be filled.
DefCampo campoDoCaso(QString tipo)
{
    // The mark is cut off before the kind is compared, because several branches below test for
    // equality: "memo!" would match none of them with its mark still on.
    const bool obrigatorio = tipo.endsWith(QLatin1Char('!'));
    if (obrigatorio)
        tipo.chop(1);
    const QString nome = QStringLiteral("CAMPO");
    // This takes what follows the first colon, or an empty text when there is none: "decimal:15"
    // gives "15", "inteiro" gives "".
    const QString detalhe = tipo.section(QLatin1Char(':'), 1);
    // A date is the starting value, so "data" needs no branch of its own; a spelling that no
    // branch recognises also ends up as a date field.
    DefCampo c = DefCampo::data(nome);
    if (tipo.startsWith(QLatin1String("texto")))
        c = DefCampo::texto(nome, detalhe.toInt());
    else if (tipo == QLatin1String("memo"))
        c = DefCampo::memo(nome);
    else if (tipo.startsWith(QLatin1String("inteiro"))) {
        c = DefCampo::inteiro(nome);
        // Plain "inteiro" leaves the packet type empty, and the field then takes the 64-bit range;
        // "inteiro:i4" narrows it to 32 bits.
        c.tipoPacote = detalhe;
    } else if (tipo.startsWith(QLatin1String("decimal")))
        c = DefCampo::decimal(nome, detalhe.toInt(), 2);
    else if (tipo == QLatin1String("real"))
        c = DefCampo::real(nome);
    else if (tipo == QLatin1String("hora"))
        c = DefCampo::hora(nome);
    else if (tipo == QLatin1String("datahora"))
        c = DefCampo::dataHora(nome);
    // This is set last because the branches replace the whole definition, which would drop a flag
    // set earlier.
    c.obrigatorio = obrigatorio;
    return c;
}

// How the user (or the screen's code) leaves a grid cell after typing in it.
enum class Saida {
    // The values travel through the test data as int and are cast back to Saida in the switch of
    // celulaRecusadaFicaAberta, so a new way of leaving needs a case there as well as a data row.
    Enter,
    Tab,
    SetaAbaixo,
    OutraCelula,
    Titulo,
    OutroCampo,
    // The current cell is changed with setCurrentIndex, with no mouse or key event involved.
    PeloCodigo,
    EncerrarGravando,
    Escape,
    FechaJanela,
    // The table is deleted first and the window with the grid after it, while the cell is still
    // open.
    TabelaDestruida,
    TeclasSemSaida,
    // The same order of destruction as TabelaDestruida, but run from inside the message box that
    // the refusal opened.
    FormLiberadoComCaixa
};

// Reads a whole column through the display role, from the top row down, so comparing the list
// checks the order of the rows and their formatted text in one step. A null value comes out as an
// empty string.
QStringList coluna(const ModeloTabela &m, int c)
{
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i)
        r.append(m.index(i, c).data().toString());
    return r;
}

// Qt Test runs the private slots in the order of declaration, and a slot whose name ends in _data
// fills the rows for the slot of the same name without the suffix. The tests share no fields: they
// build their own table and model, so one can be changed without upsetting the next.
class TstModeloTabela : public QObject
{
    Q_OBJECT

  private slots:
    void colunasDosCampos();
    void colunasDadas();
    void textoExibido_data();
    void textoExibido();
    void valorDigitado_data();
    void valorDigitado();
    void coresDasLinhas();
    void corDaCelulaSelecionada();
    void edicao();
    void recusa_data();
    void recusa();
    void modeloSobreviveATabela();
    void edicaoEmTabelaOrdenadaAcompanhaALinha();
    void acrescentarEExcluir();
    void ordenaGrid_data();
    void ordenaGrid();
    void ordenaGridSemTabelaAberta();
    void ordenaPeloTituloDaGrade();
    void gradeSegueOCursorDaTabela();
    void gradeEncerraEdicao();
    void celulaRecusadaFicaAberta_data();
    void celulaRecusadaFicaAberta();
    void larguraDasColunas_data();
    void larguraDasColunas();
    void colunasAcompanhamAsLinhas();
    void dicaDoTextoCortado();
    void navegacaoTeclado();
    void enterPassaPelosBotoesDePesquisa();
};

// Without definirColunas the model takes its columns from the table's field definitions, with the
// field's name as title, and leaves hidden fields out. The table here has five fields and the
// model four columns.
void TstModeloTabela::colunasDosCampos()
{
    TabelaMemoria t = tabelaExemplo();
    DefCampo oculto = DefCampo::texto(QStringLiteral("SENHA"), 10);
    oculto.oculto = true;
    // The hidden field is added before the model is built, so the model meets it on its first
    // reading of the definitions.
    t.adicionarCampo(oculto);
    ModeloTabela m(&t);
    QCOMPARE(m.columnCount(), 4);
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    // A field without a column is reported as -1, which callers must check before building an
    // index from the result.
    QCOMPARE(m.colunaDoCampo(QStringLiteral("senha")), -1);
    // The vertical header numbers records from 1, while the model's rows count from 0.
    QCOMPARE(m.headerData(0, Qt::Vertical).toInt(), 1);
    QVERIFY(m.aberta());

    // A model with no table must answer with zero rows and columns and report itself closed.
    ModeloTabela vazio;
    QCOMPARE(vazio.rowCount(), 0);
    QCOMPARE(vazio.columnCount(), 0);
    QVERIFY(!vazio.aberta());
}

// Columns given by the caller replace the ones taken from the table: they choose the fields, their
// order, the titles and the format. VALOR is the third field of the table but column 1 here, so
// code that works with columns must go through campoDaColuna and not assume the field's position.
void TstModeloTabela::colunasDadas()
{
    TabelaMemoria t = tabelaExemplo();
    ModeloTabela m(&t);
    m.definirColunas(
        {{QStringLiteral("NOME"), QStringLiteral("Nome"), {}, 0},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), QStringLiteral("###,###,##0.00"), 0}});
    QCOMPARE(m.columnCount(), 2);
    QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    QCOMPARE(m.campoDaColuna(1), QStringLiteral("VALOR"));
    // The format pads to two decimals and writes Brazilian separators: 1234567.5 becomes
    // 1.234.567,50 and -0.5 becomes -0,50. GAMA's null amount stays blank and does not turn into
    // 0,00.
    QCOMPARE(coluna(m, 1), (QStringList{"1.234.567,50", "-0,50", ""}));
    // The alignment follows the kind of the field: the amount goes to the right and the name to
    // the left, both centred vertically.
    QCOMPARE(m.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(m.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignLeft | Qt::AlignVCenter);

    // A picture for a field also serves the columns taken from the table.
    ModeloTabela m2(&t);
    // The field is matched regardless of case, "valor" for VALOR. This second model has the
    // table's own columns, so the amount sits at column 2 and not at 1 as above.
    m2.definirFormato(QStringLiteral("valor"), QStringLiteral("###,###,##0.00"));
    QCOMPARE(m2.index(0, 2).data().toString(), QStringLiteral("1.234.567,50"));
}

void TstModeloTabela::textoExibido_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("decimais");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("esperado");

    // The enum values are cast to int because the data column was declared as int; the test casts
    // them back.
    const int dec = int(TipoCampo::Decimal), inte = int(TipoCampo::Inteiro), real = int(TipoCampo::Real);
    // clang-format off
    QTest::newRow("decimal sem formato")  << dec << 2 << QVariant("1234.50")   << ""               << "1.234,50";
    // With no format the field's own count of decimals rules, padding with zeros: 6 with four
    // decimals is shown as 6,0000.
    QTest::newRow("decimais do campo")    << dec << 4 << QVariant("6")         << ""               << "6,0000";
    QTest::newRow("milhões do campo")     << dec << 2 << QVariant("450000")    << ""               << "450.000,00";
    QTest::newRow("negativo do campo")    << dec << 2 << QVariant("-1500.5")   << ""               << "-1.500,50";
    // Zero decimals in the definition does not round to a whole number. The value keeps the
    // decimals it has, without trailing zeros: 1234.50 is shown as 1.234,5.
    QTest::newRow("campo sem decimais")   << dec << 0 << QVariant("1234.50")   << ""               << "1.234,5";
    QTest::newRow("decimal com milhares") << dec << 2 << QVariant("1234567.5") << "###,###,##0.00" << "1.234.567,50";
    QTest::newRow("decimal zero")         << dec << 2 << QVariant("0")         << "###,###,##0.00" << "0,00";
    QTest::newRow("decimal negativo")     << dec << 2 << QVariant("-1000")     << "###,###,##0.00" << "-1.000,00";
    // A half in the first dropped place rounds up: 2.345 with two decimals gives 2,35.
    QTest::newRow("decimal arredonda")    << dec << 2 << QVariant("2.345")     << "###,###,##0.00" << "2,35";
    // In a format, 0 is a place that is always written and # one written only when there is a
    // digit for it, so 2.5 under "0.0#" gives 2,5 and not 2,50.
    QTest::newRow("decimais opcionais")   << dec << 2 << QVariant("2.5")       << "0.0#"           << "2,5";
    // Thousands points depend on the comma in the format; "0.00" has none, so 1234567.5 comes out
    // ungrouped.
    QTest::newRow("sem milhares")         << dec << 2 << QVariant("1234567.5") << "0.00"           << "1234567,50";
    QTest::newRow("inteiro")              << inte << 0 << QVariant(qlonglong(120))  << ""          << "120";
    // Integers are not grouped unless a format asks for it. A year stored as an integer therefore
    // reads 2017 and not 2.017.
    QTest::newRow("inteiro sem milhares") << inte << 0 << QVariant(qlonglong(2017)) << ""          << "2017";
    QTest::newRow("inteiro com formato")  << inte << 0 << QVariant(qlonglong(8000)) << "###,###,##0.00" << "8.000,00";
    QTest::newRow("real")                 << real << 0 << QVariant(0.25)       << ""               << "0,25";
    // A real without a format is grouped, unlike an integer: 1500.0 gives 1.500.
    QTest::newRow("real com milhares")    << real << 0 << QVariant(1500.0)     << ""               << "1.500";
    // In binary floating point 0.1 + 0.2 is 0.30000000000000004; the text must drop that tail and
    // show 0,3.
    QTest::newRow("real sem ruído")       << real << 0 << QVariant(0.1 + 0.2)  << ""               << "0,3";
    // Null wins over the format: the cell is blank, so a missing amount can be told from a zero
    // one, which shows 0,00.
    QTest::newRow("nulo")                 << dec << 2 << QVariant()            << "###,###,##0.00" << "";
    QTest::newRow("data")                 << int(TipoCampo::Data) << 0 << QVariant(QDate(2017, 2, 1)) << "" << "01/02/2017";
    // A numeric format does not touch a text field, even when its content looks like a number.
    QTest::newRow("texto")                << int(TipoCampo::Texto) << 0 << QVariant("1.5") << "0.00" << "1.5";
    // clang-format on
}

// textoExibido is static and needs just the definition, the value and the format, so the case runs
// without a table or a model.
void TstModeloTabela::textoExibido()
{
    QFETCH(int, tipo);
    QFETCH(int, decimais);
    QFETCH(QVariant, valor);
    QFETCH(QString, formato);
    QFETCH(QString, esperado);
    DefCampo c;
    c.nome = QStringLiteral("X");
    c.tipo = TipoCampo(tipo);
    c.decimais = decimais;
    QCOMPARE(ModeloTabela::textoExibido(c, valor, formato), esperado);
}

// The way back from textoExibido: text typed in a cell becomes the value to store. What cannot be
// read as the field's kind comes back as the text typed, which lets the refusal message quote it.
void TstModeloTabela::valorDigitado_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QVariant>("esperado");

    const int dec = int(TipoCampo::Decimal), inte = int(TipoCampo::Inteiro), real = int(TipoCampo::Real);
    // clang-format off
    QTest::newRow("como mostrado")       << dec  << "1.500,50"     << QVariant("1500.50");
    QTest::newRow("vírgula")             << dec  << "1500,5"       << QVariant("1500.5");
    // A lone point is ambiguous and the digits after it decide. Followed by two digits, as in
    // 8400.00, it is the decimal separator; followed by three, as in the next row, 1.500 is
    // fifteen hundred.
    QTest::newRow("ponto decimal")       << dec  << "8400.00"      << QVariant("8400.00");
    QTest::newRow("ponto de milhar")     << dec  << "1.500"        << QVariant("1500");
    QTest::newRow("milhões")             << dec  << "1.234.567,89" << QVariant("1234567.89");
    QTest::newRow("negativo")            << dec  << "-2.000,10"    << QVariant("-2000.10");
    QTest::newRow("brancos")             << dec  << " 12 "         << QVariant("12");
    // Blanks alone mean no value, so emptying a cell stores null and not zero.
    QTest::newRow("vazio")               << dec  << "  "           << QVariant();
    // There is no partial reading: 12a is not cut down to 12 but returned whole, still as text.
    QTest::newRow("não é número")        << dec  << "12a"          << QVariant("12a");
    QTest::newRow("real")                << real << "1.500,25"     << QVariant(1500.25);
    QTest::newRow("inteiro")             << inte << "1.500"        << QVariant(qlonglong(1500));
    // An integer field does not round or truncate 15,5; the text is left for the rule that refuses
    // it.
    QTest::newRow("inteiro com vírgula") << inte << "15,5"         << QVariant("15,5");
    // Dates are passed on as text even when they are valid, so turning them into a date is not
    // this function's work.
    QTest::newRow("data")                << int(TipoCampo::Data) << "01/02/2017" << QVariant("01/02/2017");
    // clang-format on
}

void TstModeloTabela::valorDigitado()
{
    QFETCH(int, tipo);
    QFETCH(QString, digitado);
    QFETCH(QVariant, esperado);
    DefCampo c;
    c.nome = QStringLiteral("X");
    c.tipo = TipoCampo(tipo);
    c.decimais = 2;
    const QVariant v = ModeloTabela::valorDigitado(c, digitado);
    QCOMPARE(v.isNull(), esperado.isNull());
    // The type is compared on its own because QVariant treats numbers of different types as equal
    // when their values match: a qlonglong 1500 would pass for a double 1500.0. For an expected
    // null the type is left out by comparing it with itself.
    QCOMPARE(v.typeId(), esperado.isNull() ? v.typeId() : esperado.typeId());
    QCOMPARE(v, esperado);
}

// Rows alternate between two background colours by record number, whatever the column; the text
// colour checked here is black.
void TstModeloTabela::coresDasLinhas()
{
    TabelaMemoria t = tabelaExemplo();
    ModeloTabela m(&t);
    const CoresGrade c = CoresGrade::padrao();
    // Record numbers start at 1: the first row is odd.
    QCOMPARE(m.index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), c.impar);
    QCOMPARE(m.index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), c.par);
    QCOMPARE(m.index(2, 3).data(Qt::BackgroundRole).value<QBrush>().color(), c.impar);
    QCOMPARE(m.index(1, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));

    // The colours can be changed on a model already in use, and the next data call answers with
    // the new set.
    m.definirCores(CoresGrade::listaContas());
    QCOMPARE(m.index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), CoresGrade::listaContas().par);
}

// Asks the delegate's static function for the background with a hand-made style option, so the
// choice of colour is tested without painting a grid.
void TstModeloTabela::corDaCelulaSelecionada()
{
    TabelaMemoria t = tabelaExemplo();
    ModeloTabela m(&t);
    const CoresGrade c = CoresGrade::padrao();
    QStyleOptionViewItem opcao;
    opcao.state = QStyle::State_Enabled;
    QCOMPARE(DelegadoGrade::corDeFundo(opcao, m.index(1, 1)), c.par);
    opcao.state = QStyle::State_Enabled | QStyle::State_Selected;
    QCOMPARE(DelegadoGrade::corDeFundo(opcao, m.index(1, 1)), c.selecao);
    // Focus alone is enough for the selection colour. The current cell stands out even when it is
    // not part of the selection.
    opcao.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    QCOMPARE(DelegadoGrade::corDeFundo(opcao, m.index(0, 1)), c.selecao);
    opcao.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus;
    QCOMPARE(DelegadoGrade::corDeFundo(opcao, m.index(0, 1)), c.selecao);
}

// Editing through setData: a model starts read-only, valorDigitado turns the text into a value,
// and what the column refuses leaves the table untouched.
void TstModeloTabela::edicao()
{
    TabelaMemoria t = tabelaExemplo();
    ModeloTabela m(&t);
    // Both the flag and setData must refuse. The flag keeps a view from opening an editor, and
    // setData stops code that writes straight to the model.
    QVERIFY(!(m.flags(m.index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(!m.setData(m.index(0, 1), QStringLiteral("DELTA")));

    m.definirEditavel(true);
    QVERIFY(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    QVERIFY(m.setData(m.index(0, 1), QStringLiteral("DELTA")));
    QCOMPARE(t.texto(0, QStringLiteral("NOME")), QStringLiteral("DELTA"));
    // Amounts are edited as the cell shows them, typed with the decimal comma (and the thousands points,
    // when kept) and kept exact.
    QCOMPARE(m.index(0, 2).data(Qt::EditRole).toString(), m.index(0, 2).data().toString());
    QCOMPARE(m.index(0, 2).data(Qt::EditRole).toString(), QStringLiteral("1.234.567,50"));
    // Typed text goes in with the decimal comma and is stored with a point: 10,25 becomes 10.25.
    // In the next case the thousands point is dropped, so 2.010,25 becomes 2010.25.
    QVERIFY(m.setData(m.index(0, 2), QStringLiteral("10,25")));
    QCOMPARE(t.texto(0, QStringLiteral("VALOR")), QStringLiteral("10.25"));
    QVERIFY(m.setData(m.index(0, 2), QStringLiteral("2.010,25")));
    QCOMPARE(t.texto(0, QStringLiteral("VALOR")), QStringLiteral("2010.25"));
    QVERIFY(m.setData(m.index(0, 2), QStringLiteral(" ")));
    // A blank amount is stored as null, which nulo tells apart from a stored zero.
    QVERIFY(t.nulo(0, 2));
    // The name and the three amounts were written to the same row, so they count as one pending
    // change: the table counts changed rows, not edits.
    QCOMPARE(t.alteracoesPendentes(), 1);

    // A value the field refuses is refused without a word: the grid that gave it tells the user.
    NotificadorGravador gravador;
    // From here to the end of the function notices go to the recorder, which lets the test prove
    // that setData told the user nothing.
    NotificadorNoEscopo escopo(&gravador);
    // recusa gives the reason without changing the table. This model has no titles of its own, so
    // the message falls back on the field's name.
    QCOMPARE(m.recusa(m.index(0, 0), QStringLiteral("doze")),
             QStringLiteral("Número inválido no campo \"CODIGO\": doze"));
    QVERIFY(!m.setData(m.index(0, 0), QStringLiteral("doze")));
    QCOMPARE(gravador.registros.size(), 0);
    QCOMPARE(t.texto(0, QStringLiteral("CODIGO")), QStringLiteral("2"));

    DefCampo somenteLeitura = DefCampo::texto(QStringLiteral("OBS"), 10);
    somenteLeitura.somenteLeitura = true;
    t.adicionarCampo(somenteLeitura);
    // The model picks up the field added to the table behind its back when it is reloaded; column
    // 4 exists from here on.
    m.recarregar();
    // The model is editable as a whole, but a read-only field keeps its column closed.
    QVERIFY(!(m.flags(m.index(0, 4)) & Qt::ItemIsEditable));
}

// What a cell may hold, for every kind of field a grid edits: a text typed as the cell shows it, or a value
// of the field's kind; the refusals by the column's title, the limits worded as the database screens word
// them. Nothing is shown, and a refused value leaves the cell as it was.
void TstModeloTabela::recusa_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("dado");
    QTest::addColumn<QString>("mensagem"); // empty: taken
    QTest::addColumn<QString>("gravado");  // the value kept, as the table writes it

    const QString fim = QStringLiteral(" Nada foi gravado.");
    // The three places are the value, the lowest and the highest accepted number. The
    // three-argument arg call fills them in one pass, so digits in one argument cannot be taken
    // for a place to fill.
    const QString intervalo =
        QStringLiteral("O valor %1 do campo \"Campo\" está fora do intervalo aceito (de %2 a %3).") + fim;
    const QString vazio = QStringLiteral("O campo \"Campo\" deve ser preenchido.");
    // clang-format off
    QTest::newRow("data")                  << "data"       << QVariant("15/03/2017")          << ""                                                        << "15/03/2017";
    QTest::newRow("data que não existe")   << "data"       << QVariant("31/02/2017")          << "Data inválida no campo \"Campo\": 31/02/2017"              << "<null>";
    // A date left half typed is refused like one that does not exist; it is neither completed nor
    // treated as empty.
    QTest::newRow("data pela metade")      << "data"       << QVariant("31/02/")              << "Data inválida no campo \"Campo\": 31/02/"                  << "<null>";
    QTest::newRow("data apagada")          << "data"       << QVariant("")                    << ""                                                        << "<null>";
    QTest::newRow("data a preencher")      << "data!"      << QVariant("")                    << vazio                                                     << "<null>";
    // The cell also takes a value already of the field's kind, without passing through text.
    QTest::newRow("data do tipo")          << "data"       << QVariant(QDate(2017, 3, 1))     << ""                                                        << "01/03/2017";
    QTest::newRow("hora")                  << "hora"       << QVariant("08:30:00")            << ""                                                        << "08:30:00";
    QTest::newRow("hora que não existe")   << "hora"       << QVariant("25:99:00")            << "Hora inválida no campo \"Campo\": 25:99:00"                << "<null>";
    QTest::newRow("data e hora")           << "datahora"   << QVariant("01/02/2017 08:30:00") << ""                                                        << "01/02/2017 08:30:00";
    // A date-and-time field accepts a date alone, and the table then writes it back without a
    // time.
    QTest::newRow("data e hora sem hora")  << "datahora"   << QVariant("01/02/2017")          << ""                                                        << "01/02/2017";
    // Hour 24 is not read as midnight of the next day; the whole value is refused, with the
    // message for dates.
    QTest::newRow("data e hora errada")    << "datahora"   << QVariant("01/02/2017 24:00:00") << "Data inválida no campo \"Campo\": 01/02/2017 24:00:00"     << "<null>";
    QTest::newRow("i4 máximo")             << "inteiro:i4" << QVariant("2147483647")          << ""                                                        << "2147483647";
    QTest::newRow("i4 além")               << "inteiro:i4" << QVariant("3000000000")          << intervalo.arg("3000000000", "-2147483648", "2147483647") << "<null>";
    // The range applies to a number handed over by code just as it does to typed text, so a
    // qlonglong outside 32 bits is refused with the same message.
    QTest::newRow("i4 além, do tipo")      << "inteiro:i4" << QVariant(qlonglong(-3000000000LL)) << intervalo.arg("-3000000000", "-2147483648", "2147483647") << "<null>";
    QTest::newRow("i1 além")               << "inteiro:i1" << QVariant("128")                 << intervalo.arg("128", "-128", "127")                      << "<null>";
    // An unsigned packet type starts at zero, so -1 is out of range and not an invalid number.
    QTest::newRow("ui4 negativo")          << "inteiro:ui4" << QVariant("-1")                 << intervalo.arg("-1", "0", "4294967295")                   << "<null>";
    QTest::newRow("i2 além")               << "inteiro:i2" << QVariant("32768")               << intervalo.arg("32768", "-32768", "32767")                << "<null>";
    // One past the largest 64-bit integer. The value does not fit in a qlonglong, so the message
    // has to carry the digits as typed and not a converted number.
    QTest::newRow("i8 além")               << "inteiro:i8" << QVariant("9223372036854775808") << intervalo.arg("9223372036854775808", "-9223372036854775808", "9223372036854775807") << "<null>";
    QTest::newRow("i8 aquém")              << "inteiro:i8" << QVariant("-9223372036854775809") << intervalo.arg("-9223372036854775809", "-9223372036854775808", "9223372036854775807") << "<null>";
    // Without a packet type the limits are those of 64 bits: the number refused for i4 above is
    // taken here.
    QTest::newRow("inteiro de 64 bits")    << "inteiro"    << QVariant("3000000000")          << ""                                                        << "3000000000";
    QTest::newRow("inteiro além de 64 bits") << "inteiro"  << QVariant("99999999999999999999") << intervalo.arg("99999999999999999999", "-9223372036854775808", "9223372036854775807") << "<null>";
    QTest::newRow("inteiro com milhar")    << "inteiro:i4" << QVariant("1.500")               << ""                                                        << "1500";
    // With a comma the digits after it are a fraction, which an integer field refuses, while 1.500
    // in the row above is read as a thousands group.
    QTest::newRow("inteiro com fração")    << "inteiro:i4" << QVariant("1,5")                 << "Número inválido no campo \"Campo\": 1,5"                   << "<null>";
    QTest::newRow("inteiro apagado")       << "inteiro:i4" << QVariant(" ")                   << ""                                                        << "<null>";
    QTest::newRow("decimal")               << "decimal:14" << QVariant("1.234,5")             << ""                                                        << "1234.5";
    // Too many decimals are refused, not rounded. The comma makes 1,234 a number with three
    // decimals, one more than the field has.
    QTest::newRow("decimal casa a mais")   << "decimal:14" << QVariant("1,234")               << QStringLiteral("O campo \"Campo\" aceita no máximo 2 casas decimais (valor informado: 1,234).") + fim << "<null>";
    // Five digits in total with two of them decimals leave three before the comma, and 1000 needs
    // four. The message writes the value without its thousands point.
    QTest::newRow("decimal grande demais") << "decimal:5"  << QVariant("1.000,00")            << QStringLiteral("O valor 1000,00 do campo \"Campo\" é grande demais (no máximo 3 dígitos antes da vírgula).") + fim << "<null>";
    QTest::newRow("decimal em reais")      << "decimal:14" << QVariant("R$ 10")               << "Número inválido no campo \"Campo\": R$ 10"                 << "<null>";
    QTest::newRow("real")                  << "real"       << QVariant("1,5")                 << ""                                                        << "1.5";
    QTest::newRow("texto cheio")           << "texto:5"    << QVariant("ABCDE")               << ""                                                        << "ABCDE";
    // Five characters just fit, as the row above shows; the sixth makes the text refused whole
    // instead of being cut.
    QTest::newRow("texto longo")           << "texto:5"    << QVariant("ABCDEF")              << QStringLiteral("O campo \"Campo\" aceita no máximo 5 caracteres (foram informados 6).") + fim << "<null>";
    // Blanks do not count as filling a field that must be filled.
    QTest::newRow("texto a preencher")     << "texto:5!"   << QVariant("  ")                  << vazio                                                     << "<null>";
    // A memo has no declared length, so 300 characters go in.
    QTest::newRow("memo")                  << "memo"       << QVariant(QString(300, u'M'))    << ""                                                        << QString(300, u'M');
    // clang-format on
}

void TstModeloTabela::recusa()
{
    QFETCH(QString, campo);
    QFETCH(QVariant, dado);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    TabelaMemoria t({campoDoCaso(campo)});
    // The row is added empty, so the cell starts null; "<null>" after a refusal therefore means
    // that nothing was written.
    t.acrescentar();
    ModeloTabela m;
    // The title differs from the field's name in case, which shows that the messages speak of the
    // column's title and not of the field.
    m.definirTabela(&t, {{QStringLiteral("CAMPO"), QStringLiteral("Campo")}});
    m.definirEditavel(true);
    NotificadorGravador gravador;
    NotificadorNoEscopo escopo(&gravador);

    // The reason is asked for before the write and must agree with it: an empty reason and a true
    // setData go together. A caller can rely on recusa to explain a false.
    QCOMPARE(m.recusa(m.index(0, 0), dado), mensagem);
    QCOMPARE(m.setData(m.index(0, 0), dado), mensagem.isEmpty());
    // The stored value is read straight from the table and not through the model, so its display
    // format cannot hide a wrong value.
    QCOMPARE(t.nulo(0, 0) ? QStringLiteral("<null>")
                          : TabelaMemoria::textoDoValor(t.campos()[0], t.valor(0, 0)),
             gravado);
    QCOMPARE(gravador.registros.size(), 0);
}

// A model outlives its table when a form's destructor frees its members (the table among them) before the
// window that holds the grid: from the end of the table's life on, the model has no rows, no columns and no
// field, and never reads the table again. Another table made where the freed one was shows what reading it
// would do: its rows would appear in the grid.
void TstModeloTabela::modeloSobreviveATabela()
{
    // Raw storage of the right size and alignment lets a second table be built at exactly the
    // address of the first. A model that kept the old pointer would then read valid memory with
    // rows in it, and the test fails on wrong content instead of depending on a crash.
    alignas(TabelaMemoria) unsigned char lugar[sizeof(TabelaMemoria)];
    // Built with placement new, so its life is ended by calling the destructor and not by delete.
    auto *t = new (lugar) TabelaMemoria(tabelaExemplo());
    ModeloTabela m;
    m.definirTabela(t, {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                        {QStringLiteral("NOME"), QStringLiteral("Nome")}});
    m.definirEditavel(true);
    GradeDados grade;
    grade.definirModelo(&m);
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(m.textoCelula(0, 1), QStringLiteral("BETA"));

    // The table ends here while the model and the grid still refer to it, the state a form leaves
    // behind when its members go first.
    t->~TabelaMemoria();
    auto *outra = new (lugar) TabelaMemoria(
        {DefCampo::inteiro(QStringLiteral("CODIGO")), DefCampo::texto(QStringLiteral("NOME"), 10)});
    for (int i = 0; i < 5; ++i)
        outra->acrescentar({i, QStringLiteral("OUTRA")});

    QCOMPARE(m.rowCount(), 0);
    QCOMPARE(m.columnCount(), 0);
    // A cell outside the model gives an empty text and not an error; the grid may still ask for
    // rows it knew a moment ago.
    QCOMPARE(m.textoCelula(0, 1), QString());
    QCOMPARE(m.tabela(), nullptr);
    QVERIFY(!m.aberta());
    QCOMPARE(m.campoDaColuna(1), QString());
    QCOMPARE(m.headerData(1, Qt::Horizontal), QVariant());
    // With no table there is nowhere to add the row, and -1 says so, as in colunaDoCampo.
    QCOMPARE(m.acrescentarLinha(), -1);
    // The grid repaints and measures what the model shows: nothing.
    grade.resize(300, 200);
    grade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grade));
    // repaint paints at once, unlike update, so reading through a stale pointer would happen here
    // and not in a later test.
    grade.viewport()->repaint();
    // The new table still has its five rows, each counted as one pending insertion: neither the
    // model nor the grid wrote to it.
    QCOMPARE(outra->quantidade(), 5);
    QCOMPARE(outra->alteracoesPendentes(), 5);
    // The storage is a plain byte array, so leaving the function would not run this destructor.
    outra->~TabelaMemoria();
}

// An edit to the field the table is sorted by moves the row at once, and the model must tell its
// views where it went; otherwise the grid would stay on the old position, now held by another
// record.
void TstModeloTabela::edicaoEmTabelaOrdenadaAcompanhaALinha()
{
    TabelaMemoria t = tabelaExemplo();
    t.ordenar({QStringLiteral("NOME")});
    ModeloTabela m(&t);
    m.definirEditavel(true);
    QCOMPARE(coluna(m, 1), (QStringList{"ALFA", "BETA", "GAMA"}));
    // A persistent index is updated by the model when rows move. A plain QModelIndex would still
    // say row 0 after the edit, and that row is then BETA.
    QPersistentModelIndex alfa(m.index(0, 1));
    QVERIFY(m.setData(alfa, QStringLiteral("ZETA")));
    QCOMPARE(coluna(m, 1), (QStringList{"BETA", "GAMA", "ZETA"}));
    // ALFA became ZETA and went from the first place to the last, row 0 to row 2, and the index
    // went with it.
    QCOMPARE(alfa.row(), 2);
    QCOMPARE(alfa.data().toString(), QStringLiteral("ZETA"));
}

// Rows can be added and removed by code on a model that was not made editable; that setting
// governs the cells.
void TstModeloTabela::acrescentarEExcluir()
{
    TabelaMemoria t = tabelaExemplo();
    ModeloTabela m(&t);
    const int nova = m.acrescentarLinha();
    QCOMPARE(nova, 3);
    QCOMPARE(m.rowCount(), 4);
    // Removes BETA and ALFA, the first two rows as inserted. GAMA and the new blank row move up to
    // rows 0 and 1.
    QVERIFY(m.removeRows(0, 2));
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(coluna(m, 1), (QStringList{"GAMA", ""}));
    // Five rows from row 1 run past the end of a two-row model. The request is refused as a whole,
    // without removing the part that exists.
    QVERIFY(!m.removeRows(1, 5));
}

// The direction of a click depends on the table's present order: a title sorts ascending unless
// the table is already ascending by that field, in which case the click reverses it.
void TstModeloTabela::ordenaGrid_data()
{
    QTest::addColumn<QStringList>("ordemInicial"); // the table's sort before the clicks
    QTest::addColumn<QList<int>>("cliques");       // grid columns clicked
    QTest::addColumn<QList<QStringList>>("nomes"); // NOME column after each click

    const QStringList asc{"ALFA", "BETA", "GAMA"}, desc{"GAMA", "BETA", "ALFA"};
    // The codes 1, 2, 3 belong to ALFA, BETA, GAMA, so sorting by code gives the same names as
    // sorting by name. The separate list says which click it stands for.
    const QStringList porCodigo{"ALFA", "BETA", "GAMA"};
    QTest::newRow("três cliques no mesmo título")
        << QStringList{} << QList<int>{1, 1, 1} << QList<QStringList>{asc, desc, asc};
    // The descending order on NOME is forgotten once another title is clicked: the fourth click,
    // back on NOME, is ascending again.
    QTest::newRow("outro título volta a ascendente")
        << QStringList{} << QList<int>{1, 1, 0, 1} << QList<QStringList>{asc, desc, porCodigo, asc};
    // The table came sorted by NOME before any click, so the first click already counts as the
    // second and gives the descending order.
    QTest::newRow("tabela já ordenada pelo campo")
        << QStringList{"NOME"} << QList<int>{1, 1} << QList<QStringList>{desc, asc};
    QTest::newRow("tabela ordenada por outro campo")
        << QStringList{"CODIGO"} << QList<int>{1} << QList<QStringList>{asc};
}

void TstModeloTabela::ordenaGrid()
{
    QFETCH(QStringList, ordemInicial);
    QFETCH(QList<int>, cliques);
    QFETCH(QList<QStringList>, nomes);

    TabelaMemoria t = tabelaExemplo();
    if (!ordemInicial.isEmpty())
        t.ordenar(ordemInicial);
    ModeloTabela m(&t);
    for (int i = 0; i < cliques.size(); ++i) {
        // The cursor is put on the last row before each click, so finding it at 0 afterwards
        // proves that the sort brought it to the first row.
        t.irPara(2);
        ORDENA_GRID(&m, cliques[i]);
        QCOMPARE(coluna(m, 1), nomes[i]);
        QCOMPARE(t.atual(), 0);
    }
}

void TstModeloTabela::ordenaGridSemTabelaAberta()
{
    // No model, no table: nothing happens (and nothing breaks).
    ORDENA_GRID(static_cast<ModeloTabela *>(nullptr), 0);
    ModeloTabela semTabela;
    ORDENA_GRID(&semTabela, 0);

    // A chain that is not open: its rows stay in their order.
    TDM dm;
    // A reference to the table inside the chain: assigning the sample to it fills in rows while
    // the chain itself stays closed.
    TabelaMemoria &t = dm.CdsAux.tabela();
    t = tabelaExemplo();
    ModeloTabela m;
    // The model is bound to the chain and not to its table, so aberta answers for the chain. That
    // is why it is false here though the table has rows, while a model bound straight to a table
    // counts as open.
    m.definirCadeia(&dm.CdsAux);
    QVERIFY(!dm.CdsAux.aberta());
    QVERIFY(!m.aberta());
    // Any row other than the first will do: a sort would have moved the cursor to 0, as ordenaGrid
    // checks.
    t.irPara(1);
    ORDENA_GRID(&m, 1);
    QCOMPARE(coluna(m, 1), (QStringList{"BETA", "ALFA", "GAMA"}));
    // The order of the rows alone might hide a sort that was recorded but not applied, so the
    // table's list of sort fields is checked as well.
    QVERIFY(t.camposOrdem().isEmpty());
    QCOMPARE(t.atual(), 1);
}

void TstModeloTabela::ordenaPeloTituloDaGrade()
{
    TabelaMemoria t = tabelaExemplo();
    ModeloTabela m(&t);
    GradeDados grade;
    grade.definirModelo(&m);
    grade.definirOrdenarPeloTitulo(true);
    grade.resize(400, 200);
    grade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grade));
    // Start on the last row, so the checks after the clicks show that both the grid and the table
    // went to the first.
    grade.setCurrentIndex(m.index(2, 1));

    QHeaderView *titulo = grade.horizontalHeader();
    // The middle of the NOME title in the coordinates of the header's viewport. The click must be
    // sent to that viewport, since it is the widget that receives the mouse events.
    const QPoint centro(titulo->sectionViewportPosition(1) + titulo->sectionSize(1) / 2,
                        titulo->height() / 2);
    QTest::mouseClick(titulo->viewport(), Qt::LeftButton, {}, centro);
    QCOMPARE(coluna(m, 1), (QStringList{"ALFA", "BETA", "GAMA"}));
    QTest::mouseClick(titulo->viewport(), Qt::LeftButton, {}, centro);
    QCOMPARE(coluna(m, 1), (QStringList{"GAMA", "BETA", "ALFA"}));
    // The grid's current cell and the table's cursor must agree after a sort; an action on the
    // current record would otherwise hit a row the user does not see marked.
    QCOMPARE(grade.currentIndex().row(), 0);
    QCOMPARE(t.atual(), 0);

    // Without the option a title click sorts nothing.
    grade.definirOrdenarPeloTitulo(false);
    QTest::mouseClick(titulo->viewport(), Qt::LeftButton, {}, centro);
    // The order left by the second click remains. A sort would have turned it back to ascending.
    QCOMPARE(coluna(m, 1), (QStringList{"GAMA", "BETA", "ALFA"}));
}

void TstModeloTabela::larguraDasColunas_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QVariantList>("valores");
    // "conteudo": every value fits; "maximo": the widest column, the text cut; "N caracteres": the declared
    // width of an empty table (at least N digits); "titulo": the title's width.
    QTest::addColumn<QString>("esperado");
    // Long enough, repeated three times, to pass the maximum column width, which forces the text
    // to be cut.
    const QString longo =
        QStringLiteral("DESPESA LIQUIDADA SEM EMPENHO CORRESPONDENTE NO PERIODO INFORMADO ").repeated(3);
    // clang-format off
    QTest::newRow("código de receita") << "texto:15" << "ESPRC_CODIGO" << QVariantList{"1.1.1.2.02.00.00", "9.7.1.1"} << "conteudo";
    QTest::newRow("nome do cadastro") << "texto:50" << "Nome" << QVariantList{"CONSTRUTORA VALE DO ARAGUAIA LTDA", "ANA"} << "conteudo";
    QTest::newRow("inscrição") << "texto:18" << "Identificação" << QVariantList{"12.345.678/0001-90"} << "conteudo";
    QTest::newRow("inteiro") << "inteiro" << "N" << QVariantList{1234567890} << "conteudo";
    QTest::newRow("valor") << "decimal:15" << "VALOR" << QVariantList{"-1234567890123.45"} << "conteudo";
    // The one-letter titles keep the title from deciding the width, so the content does.
    QTest::newRow("data") << "data" << "D" << QVariantList{QDate(2017, 12, 31)} << "conteudo";
    QTest::newRow("descrição longa") << "texto:255" << "Descrição do Erro / Advertência" << QVariantList{longo} << "maximo";
    QTest::newRow("memo") << "memo" << "Histórico" << QVariantList{longo} << "maximo";
    // The reverse case: one-letter values under a long title, where the title sets the width.
    QTest::newRow("título mais largo") << "texto:1" << "Já Enviado para o Tribunal" << QVariantList{"S", "N"} << "titulo";
    QTest::newRow("vazia: largura declarada") << "texto:12" << "C" << QVariantList{} << "12 caracteres";
    // A date field declares no length, so an empty table reserves room for the ten characters of
    // dd/mm/yyyy.
    QTest::newRow("vazia: data") << "data" << "D" << QVariantList{} << "10 caracteres";
    // The declared length is a starting guess and obeys the same maximum as real content.
    QTest::newRow("vazia: declarada acima do máximo") << "texto:200" << "NOME" << QVariantList{} << "maximo";
    // clang-format on
}

void TstModeloTabela::larguraDasColunas()
{
    QFETCH(QString, tipo);
    QFETCH(QString, titulo);
    QFETCH(QVariantList, valores);
    QFETCH(QString, esperado);

    // The column under test and a last one, which stretches.
    TabelaMemoria t({campoDoCaso(tipo), DefCampo::texto(QStringLiteral("FIM"), 1)});
    for (const QVariant &v : valores)
        t.acrescentar({v, QStringLiteral("X")});
    t.mesclarAlteracoes();
    ModeloTabela m(&t, this);
    m.definirColunas({{QStringLiteral("CAMPO"), titulo}, {QStringLiteral("FIM")}});
    GradeDados grade;
    grade.resize(1600, 300);
    grade.definirModelo(&m);

    const QFontMetrics fm(grade.font());
    // Widths are counted in digits of the grid's own font, so the expectations hold whatever font
    // the machine uses.
    const int digito = fm.horizontalAdvance(QLatin1Char('0'));
    const int maximo = GradeDados::LARGURA_MAXIMA * digito;
    // The width is read although the grid was never shown: it has to be settled as soon as the
    // model is given.
    const int largura = grade.columnWidth(0);
    if (esperado == QLatin1String("conteudo")) {
        for (int r = 0; r < m.rowCount(); ++r) {
            const QString texto = m.textoCelula(r, 0);
            // The first check measures the text itself, the second asks the grid's own test for
            // cut text, the one that decides on a tip. Both must agree that the value fits.
            QVERIFY2(largura >= fm.horizontalAdvance(texto), qPrintable(texto));
            QVERIFY2(!GradeDados::textoCortado(&grade, m.index(r, 0)), qPrintable(texto));
        }
        QVERIFY(largura <= maximo);
    } else if (esperado == QLatin1String("maximo")) {
        QCOMPARE(largura, maximo);
        // An empty table has no cell to ask about; for it the width alone is checked.
        if (m.rowCount() > 0)
            QVERIFY(GradeDados::textoCortado(&grade, m.index(0, 0)));
    } else if (esperado == QLatin1String("titulo")) {
        // The width is the header's own size hint, which includes margins beyond the bare text
        // measured in the next line.
        QCOMPARE(largura, grade.horizontalHeader()->sectionSizeHint(0));
        QVERIFY(largura >= fm.horizontalAdvance(titulo));
    } else {
        // The number is the first word of the expectation: "12 caracteres" gives 12.
        const int caracteres = esperado.section(QLatin1Char(' '), 0, 0).toInt();
        QVERIFY2(largura >= caracteres * digito, qPrintable(QString::number(largura)));
        QVERIFY(largura < maximo);
    }
}

// Column widths over the life of a grid: they grow with wider content, a width set by the user is
// kept, and a different table starts them afresh.
void TstModeloTabela::colunasAcompanhamAsLinhas()
{
    TabelaMemoria t({DefCampo::texto(QStringLiteral("CODIGO"), 30),
                     DefCampo::texto(QStringLiteral("NOME"), 80), DefCampo::texto(QStringLiteral("FIM"), 1)});
    t.acrescentar({QStringLiteral("1"), QStringLiteral("ANA"), QStringLiteral("X")});
    t.mesclarAlteracoes();
    ModeloTabela m(&t, this);
    GradeDados grade;
    grade.resize(900, 300);
    grade.definirModelo(&m);
    grade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grade));
    const QFontMetrics fm(grade.font());

    // The last column fills what the others leave.
    QHeaderView *titulos = grade.horizontalHeader();
    // The sections together are exactly as wide as the visible area, so neither a gap nor a
    // horizontal scroll is left.
    QCOMPARE(titulos->length(), grade.viewport()->width());

    // A wider value arriving in the same table widens its column, and sorting keeps it.
    const QString largo = QStringLiteral("CÓDIGO 0001.0002.0003");
    // The table is changed directly and not through setData, so the change is wrapped to let the
    // model keep its indexes on the right rows; the reload then makes the grid measure again.
    m.mudarMantendoLinhas([&] { t.definir(0, 0, largo); });
    m.recarregar();
    QVERIFY(grade.columnWidth(0) >= fm.horizontalAdvance(largo));
    const int larguraCodigo = grade.columnWidth(0);

    // The user's width stays through a sort and new rows.
    titulos->resizeSection(1, 60);
    ORDENA_GRID(&m, 0);
    // The new name is far wider than 60 pixels, so automatic sizing would widen column 1 if the
    // width set by hand were not respected.
    t.acrescentar(
        {QStringLiteral("2"), QStringLiteral("NOME BEM MAIS COMPRIDO QUE O ANTERIOR"), QStringLiteral("X")});
    m.recarregar();
    QCOMPARE(grade.columnWidth(1), 60);
    QCOMPARE(grade.columnWidth(0), larguraCodigo);

    // Another table starts the widths again.
    TabelaMemoria outra({DefCampo::texto(QStringLiteral("CODIGO"), 2),
                         DefCampo::texto(QStringLiteral("NOME"), 80),
                         DefCampo::texto(QStringLiteral("FIM"), 1)});
    outra.acrescentar(
        {QStringLiteral("1"), QStringLiteral("NOME BEM MAIS COMPRIDO QUE O ANTERIOR"), QStringLiteral("X")});
    // With another table the width of 60 no longer binds, and column 0 shrinks again because the
    // long code is gone.
    m.definirTabela(&outra);
    QVERIFY(grade.columnWidth(1) >=
            fm.horizontalAdvance(QStringLiteral("NOME BEM MAIS COMPRIDO QUE O ANTERIOR")));
    QVERIFY(grade.columnWidth(0) < larguraCodigo);
    // The second table was declared after the model and the grid, so it is destroyed before them;
    // the model lets go of it first.
    m.definirTabela(nullptr);
}

void TstModeloTabela::dicaDoTextoCortado()
{
    // Repeating leaves a blank at the end. It is trimmed because the tip is compared with the
    // whole text, character by character.
    const QString longo = QStringLiteral("HISTÓRICO DO LANÇAMENTO ").repeated(10).trimmed();
    TabelaMemoria t({DefCampo::texto(QStringLiteral("CODIGO"), 10), DefCampo::memo(QStringLiteral("HISTO")),
                     DefCampo::texto(QStringLiteral("FIM"), 1)});
    t.acrescentar({QStringLiteral("001"), longo, QStringLiteral("X")});
    t.mesclarAlteracoes();
    ModeloTabela m(&t, this);
    GradeDados grade;
    grade.resize(1600, 200);
    grade.definirModelo(&m);
    grade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grade));

    // Sends the help event that Qt would send after the mouse rests on the cell, which spares the
    // wait. The event needs the position in the viewport, to find the cell, and on the screen, to
    // place the tip. An empty text means that no tip is shown.
    const auto dica = [&](int coluna) {
        const QRect r = grade.visualRect(m.index(0, coluna));
        QHelpEvent e(QEvent::ToolTip, r.center(), grade.viewport()->mapToGlobal(r.center()));
        QCoreApplication::sendEvent(grade.viewport(), &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // A text that fits needs no tip; the cut one is shown whole.
    QCOMPARE(dica(0), QString());
    // The cut cell comes second on purpose: the tip is shared by the whole application, so one
    // left over from it could be taken for a tip of the cell that fits.
    QCOMPARE(dica(1), longo);
    QToolTip::hideText();
}

// The current row of the grid and the cursor of the table follow each other, so code that reads
// the table's current record gets the row the user sees marked.
void TstModeloTabela::gradeSegueOCursorDaTabela()
{
    TabelaMemoria t = tabelaExemplo();
    ModeloTabela m(&t);
    GradeDados grade;
    grade.definirModelo(&m);
    int confirmacoes = 0;
    connect(&grade, &GradeDados::confirmado, this, [&] { ++confirmacoes; });
    // Giving the grid a model already makes the first row current.
    QCOMPARE(grade.currentIndex().row(), 0);

    grade.setCurrentIndex(m.index(2, 1));
    QCOMPARE(t.atual(), 2);
    // Without a row number, texto reads the record under the cursor.
    QCOMPARE(t.texto(QStringLiteral("NOME")), QStringLiteral("GAMA"));

    // The table filtered behind the grid: the grid goes to the first row, same column.
    t.definirFiltro([](const TabelaMemoria &tab, int fisica) {
        // The filter receives the physical row, the position before filtering and sorting. Codes
        // above 1 stay: BETA and GAMA remain and ALFA goes.
        return tab.linhaFisica(fisica).valores[0].toLongLong() > 1;
    });
    m.recarregar();
    QCOMPARE(grade.currentIndex(), m.index(0, 1));
    QCOMPARE(t.atual(), 0);

    grade.resize(400, 200);
    grade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grade));
    const QRect celula = grade.visualRect(m.index(1, 1));
    // With ALFA filtered out, row 1 is GAMA. The click selects it and the double click confirms
    // it, and the pair must count as a single confirmation.
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, celula.center());
    QCOMPARE(confirmacoes, 1);
    QCOMPARE(t.atual(), 1);

    // Enter confirms only when asked.
    grade.setFocus();
    QTest::keyClick(&grade, Qt::Key_Return);
    QCOMPARE(confirmacoes, 1);
    grade.definirConfirmarComEnter(true);
    QTest::keyClick(&grade, Qt::Key_Return);
    QCOMPARE(confirmacoes, 2);
}

// encerrarEdicao closes the open cell from code: false throws the text away, true stores it.
void TstModeloTabela::gradeEncerraEdicao()
{
    TabelaMemoria t = tabelaExemplo();
    ModeloTabela m(&t);
    m.definirEditavel(true);
    GradeDados grade;
    grade.definirModelo(&m);
    grade.resize(400, 200);
    grade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grade));

    // Opens the cell at NOME in the first row and puts the text in its editor, without leaving the
    // cell.
    auto editar = [&](const QString &texto) {
        grade.setCurrentIndex(m.index(0, 1));
        grade.edit(m.index(0, 1));
        QVERIFY(grade.editando());
        auto *editor = grade.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(texto);
    };
    editar(QStringLiteral("DELTA"));
    grade.encerrarEdicao(false);
    QVERIFY(!grade.editando());
    // A closed editor is deleted later, through the event loop. Flushing those deletions here
    // keeps the next search for a QLineEdit from finding the old editor instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(t.texto(0, QStringLiteral("NOME")), QStringLiteral("BETA"));

    editar(QStringLiteral("DELTA"));
    grade.encerrarEdicao(true);
    QVERIFY(!grade.editando());
    QCOMPARE(t.texto(0, QStringLiteral("NOME")), QStringLiteral("DELTA"));
    grade.encerrarEdicao(true); // nothing open: nothing happens
}

// A text typed in a grid cell that its column refuses (a date, time, number or text of any kind the model's
// rule refuses) stays in the open cell, with one message by the column's title shown in the program's own
// modal box, however the cell is left; Escape gives the value back; nothing reaches the table until the text
// is right. A cell emptied is stored empty, unless its field must be filled. The keys that do not leave the
// cell tell nothing. The screen's form going away with such a cell open (its table destroyed before the
// grid, as a form's members are), even while the message is on screen, ends nothing.
void TstModeloTabela::celulaRecusadaFicaAberta_data()
{
    // The columns are those of the model built in the test: 0 Código, 1 Nome, 2 Valor, 3 Data, 4
    // Hora, 5 Vencimento.
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("saida");
    QTest::addColumn<QString>("mensagem");    // empty: none
    QTest::addColumn<QString>("textoAberto"); // empty: the cell closed
    QTest::addColumn<QString>("celula");      // what the cell shows after

    // The refused amount is used with nearly every way of leaving, so the message is kept in one
    // place.
    const QString valor = QStringLiteral("Número inválido no campo \"Valor\": 12,3x");
    // clang-format off
    QTest::newRow("valor errado, Enter")         << 2 << "12,3x"    << int(Saida::Enter)            << valor << "12,3x" << "1.234.567,50";
    QTest::newRow("valor errado, outra célula")  << 2 << "12,3x"    << int(Saida::OutraCelula)      << valor << "12,3x" << "1.234.567,50";
    QTest::newRow("valor errado, outro campo")   << 2 << "12,3x"    << int(Saida::OutroCampo)       << valor << "12,3x" << "1.234.567,50";
    QTest::newRow("valor errado, pelo código")   << 2 << "12,3x"    << int(Saida::PeloCodigo)       << valor << "12,3x" << "1.234.567,50";
    QTest::newRow("valor errado, encerrar")      << 2 << "12,3x"    << int(Saida::EncerrarGravando) << valor << "12,3x" << "1.234.567,50";
    // Escape gives up the text, so nothing is judged, no message appears and the stored amount
    // shows again.
    QTest::newRow("valor errado, Escape")        << 2 << "12,3x"    << int(Saida::Escape)           << ""    << ""      << "1.234.567,50";
    QTest::newRow("valor errado, janela fechada")<< 2 << "12,3x"    << int(Saida::FechaJanela)      << valor << "12,3x" << "1.234.567,50";
    // Closing the window with a good value in the cell stores it, so the user does not have to
    // leave the cell first.
    QTest::newRow("valor certo, janela fechada") << 2 << "1.500,50" << int(Saida::FechaJanela)      << ""    << ""      << "1.500,50";
    // An integer field refuses 1.5, since a point followed by one digit is not a thousands group.
    QTest::newRow("código não inteiro, Tab")     << 0 << "1.5"      << int(Saida::Tab)              << "Número inválido no campo \"Código\": 1.5" << "1.5" << "2";
    // The date cell has a mask: the digits 3102 fill it as 31/02/ with the year missing, and that
    // is how both the message and the open cell show it.
    QTest::newRow("data parcial, seta abaixo")   << 3 << "3102"     << int(Saida::SetaAbaixo)       << "Data inválida no campo \"Data\": 31/02/" << "31/02/" << "09/03/2017";
    QTest::newRow("data errada, título")         << 3 << "31022017" << int(Saida::Titulo)           << "Data inválida no campo \"Data\": 31/02/2017" << "31/02/2017" << "09/03/2017";
    QTest::newRow("código errado, form desfeito")<< 0 << "doze"     << int(Saida::TabelaDestruida)  << ""    << ""      << "";
    QTest::newRow("valor certo, Enter")          << 2 << "1.500,50" << int(Saida::Enter)            << ""    << ""      << "1.500,50";
    QTest::newRow("código certo, outra célula")  << 0 << "7"        << int(Saida::OutraCelula)      << ""    << ""      << "7";
    QTest::newRow("data certa, título")          << 3 << "20012017" << int(Saida::Titulo)           << ""    << ""      << "20/01/2017";
    QTest::newRow("data apagada, Enter")         << 3 << ""         << int(Saida::Enter)            << ""    << ""      << "";
    QTest::newRow("data apagada, Tab")           << 3 << ""         << int(Saida::Tab)              << ""    << ""      << "";
    QTest::newRow("data apagada, outra célula")  << 3 << ""         << int(Saida::OutraCelula)      << ""    << ""      << "";
    QTest::newRow("código apagado, Enter")       << 0 << ""         << int(Saida::Enter)            << ""    << ""      << "";
    QTest::newRow("código apagado, Tab")         << 0 << ""         << int(Saida::Tab)              << ""    << ""      << "";
    QTest::newRow("código apagado, outra célula")<< 0 << ""         << int(Saida::OutraCelula)      << ""    << ""      << "";
    // Vencimento is the field that must be filled. Its emptied mask leaves just the two
    // separators, which is the text the open cell keeps.
    QTest::newRow("vencimento apagado, Enter")   << 5 << ""         << int(Saida::Enter)            << "O campo \"Vencimento\" deve ser preenchido." << "//" << "";
    QTest::newRow("hora errada, Enter")          << 4 << "259900"   << int(Saida::Enter)            << "Hora inválida no campo \"Hora\": 25:99:00" << "25:99:00" << "";
    QTest::newRow("hora certa, outra célula")    << 4 << "083000"   << int(Saida::OutraCelula)      << ""    << ""      << "08:30:00";
    // The text has 32 characters against the field's 30. It stays in the cell in full, so the user
    // can shorten it.
    QTest::newRow("nome longo, outro campo")     << 1 << "CONSTRUTORA VALE DO ARAGUAIA LTD" << int(Saida::OutroCampo) << "O campo \"Nome\" aceita no máximo 30 caracteres (foram informados 32). Nada foi gravado." << "CONSTRUTORA VALE DO ARAGUAIA LTD" << "BETA";
    QTest::newRow("data parcial, teclas que não saem") << 3 << "3102" << int(Saida::TeclasSemSaida) << ""  << "31/02/" << "09/03/2017";
    QTest::newRow("valor errado, teclas que não saem") << 2 << "12,3x" << int(Saida::TeclasSemSaida) << "" << "12,3x" << "1.234.567,50";
    // The message is expected because the box was already on screen when the form went; the open
    // text and the cell are empty because no grid is left to look at.
    QTest::newRow("valor errado, form liberado com a caixa") << 2 << "12,3x" << int(Saida::FormLiberadoComCaixa) << valor << "" << "";
    // clang-format on
}

void TstModeloTabela::celulaRecusadaFicaAberta()
{
    QFETCH(int, coluna);
    QFETCH(QString, digitado);
    QFETCH(int, saida);
    QFETCH(QString, mensagem);
    QFETCH(QString, textoAberto);
    QFETCH(QString, celula);
    NotificadorGravador gravador;
    NotificadorNoEscopo escopo(&gravador);
    CaixasModais caixas;
    // Connects the recorder to the modal boxes, so a message is both recorded and shown in a real
    // box that takes the focus away from the cell, as it happens in the program.
    caixas.instalar(gravador);

    // As a form holds them: the table a member, the model and the grid children of the window.
    auto *janela = new QWidget;
    // The table is on the heap, like the window, so that a case can destroy either one in the
    // middle of the test.
    auto *t = new TabelaMemoria(tabelaExemplo());
    t->adicionarCampo(DefCampo::hora(QStringLiteral("HORA")));
    DefCampo vencimento = DefCampo::data(QStringLiteral("VENCIMENTO"));
    vencimento.obrigatorio = true;
    // The two extra fields come after the four of the sample and are null in its three rows, so
    // the cells in columns 4 and 5 start blank.
    t->adicionarCampo(vencimento);
    auto *m = new ModeloTabela(janela);
    m->definirTabela(t, {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                         {QStringLiteral("NOME"), QStringLiteral("Nome")},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor")},
                         {QStringLiteral("DATA"), QStringLiteral("Data")},
                         {QStringLiteral("HORA"), QStringLiteral("Hora")},
                         {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento")}});
    m->definirEditavel(true);
    auto *layout = new QVBoxLayout(janela);
    auto *grade = new GradeDados(janela);
    grade->definirModelo(m);
    grade->definirOrdenarPeloTitulo(true);
    // The grid works cell by cell here, so that the current index can be compared with the edited
    // cell.
    grade->definirSelecaoPorLinha(false);
    auto *outro = new QLineEdit(janela);
    layout->addWidget(grade);
    layout->addWidget(outro);
    janela->resize(900, 300);
    janela->show();
    QApplication::setActiveWindow(janela);
    // Focus moves only inside an active window, and leaving a cell is detected through focus, so
    // the exits mean nothing before this.
    QVERIFY(QTest::qWaitForWindowActive(janela));

    const QModelIndex celulaEditada = m->index(0, coluna);
    // The editor may be deleted by the exit under test; QPointer turns null then, where a plain
    // pointer would dangle.
    QPointer<QLineEdit> editor = celula_grade::abrir(grade, celulaEditada);
    QVERIFY(editor);
    celula_grade::digitar(editor, digitado);

    const QModelIndex abaixo = m->index(1, coluna);
    QHeaderView *titulos = grade->horizontalHeader();
    switch (Saida(saida)) {
    case Saida::Enter:
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    case Saida::Tab:
        QTest::keyClick(editor, Qt::Key_Tab);
        break;
    case Saida::SetaAbaixo:
        QTest::keyClick(editor, Qt::Key_Down);
        break;
    case Saida::OutraCelula:
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(abaixo).center());
        break;
    case Saida::Titulo:
        // The click falls on the Nome title whatever column is being edited, so a sort that got
        // through would take BETA out of the first row.
        QTest::mouseClick(
            titulos->viewport(), Qt::LeftButton, {},
            QPoint(titulos->sectionViewportPosition(1) + titulos->sectionSize(1) / 2, titulos->height() / 2));
        break;
    case Saida::OutroCampo:
        QTest::mouseClick(outro, Qt::LeftButton);
        break;
    case Saida::PeloCodigo:
        grade->setCurrentIndex(abaixo);
        break;
    case Saida::EncerrarGravando:
        // The false tells the caller that the cell is still open and that the operation it was
        // about to start must not go on.
        QVERIFY(!grade->encerrarEdicao(true));
        break;
    case Saida::Escape:
        QTest::keyClick(editor, Qt::Key_Escape);
        break;
    case Saida::FechaJanela:
        // close answers whether the window agreed to close. It must refuse exactly in the cases
        // where the cell is expected to stay open.
        QCOMPARE(janela->close(), textoAberto.isEmpty());
        break;
    case Saida::TabelaDestruida:
        // The form's destructor: its members first, then the window with the grid and the open cell.
        delete t;
        // The pointers are cleared so that the checks after the switch can tell that the form is
        // gone.
        t = nullptr;
        delete janela;
        janela = nullptr;
        break;
    case Saida::TeclasSemSaida:
        celula_grade::teclasSemSaida(editor);
        break;
    case Saida::FormLiberadoComCaixa:
        // The form freed at once while its message is on screen (members first, then the window), as the
        // main window frees a work area it closes.
        caixas.comCaixaAberta = [&t, &janela] {
            delete t;
            t = nullptr;
            delete janela;
            janela = nullptr;
        };
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    }
    // The message may come after the event that caused it has returned, so the test waits for it
    // instead of looking at once.
    if (!mensagem.isEmpty())
        QTRY_COMPARE(gravador.registros.size(), 1);
    // A little more time in the event loop, so that a second message for the same refusal would
    // show up in the comparison below.
    QTest::qWait(50);
    QCOMPARE(gravador.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // Counts the boxes shown against those that had the keyboard focus; they must be the same.
    QCOMPARE(caixas.comFoco, caixas.mostradas);
    // In the two cases that destroy the form nothing remains to check or to free. Having got here
    // without a crash is the rest of the result.
    if (!janela)
        return;
    if (textoAberto.isEmpty()) {
        // The cell closed (Tab opens the next one).
        QVERIFY(!editor || editor->isHidden());
        // After Tab the grid may well be editing again, but in the next cell and with another
        // editor.
        QVERIFY(!grade->editando() || Saida(saida) == Saida::Tab);
    } else {
        QVERIFY(grade->editando() && editor && editor->isVisible());
        QCOMPARE(editor->text(), textoAberto);
        // The focus comes back to the cell once the box has closed, which can take a turn of the
        // event loop.
        QTRY_VERIFY(editor->hasFocus());
        // Moving by code has already changed the current index when the refusal happens, so that
        // case is left out; in the others the current cell must still be the edited one.
        if (Saida(saida) != Saida::PeloCodigo)
            QCOMPARE(grade->currentIndex(), celulaEditada);
        // A sort by the title would have moved the row.
        QCOMPARE(m->textoCelula(0, 1), QStringLiteral("BETA"));
        // Keys that do not leave the cell have recorded nothing so far, while other exits have one
        // message. The next refusal is therefore counted from the present number.
        const qsizetype contadas = gravador.registros.size();
        QVERIFY(!grade->encerrarEdicao(true)); // still refused, told once more
        QTRY_COMPARE(gravador.registros.size(), contadas + 1);
        // Discarding is the one request to close that succeeds with a refused text, and it leaves
        // the cell with its stored value for the check at the end.
        QVERIFY(grade->encerrarEdicao(false));
        QVERIFY(!grade->editando());
    }
    // A title click that was allowed through sorts by name, which puts BETA second, after ALFA.
    // The edited record is found again by its name; in the other cases it is still in the first
    // row.
    const int linha = Saida(saida) == Saida::Titulo && textoAberto.isEmpty()
                          ? m->tabela()->localizar(QStringLiteral("NOME"), QStringLiteral("BETA"))
                          : 0;
    QCOMPARE(m->textoCelula(linha, coluna), celula);
    // The ordinary end frees the window before the table, the opposite of the order tried in the
    // two cases above.
    delete janela;
    delete t;
}

// Enter and the down arrow go to the next field and the up arrow to the previous one, except in
// widgets that need those keys themselves. Focus follows the order in which the widgets were
// created.
void TstModeloTabela::navegacaoTeclado()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *a = new QLineEdit(&form);
    auto *b = new QLineEdit(&form);
    auto *spin = new QSpinBox(&form);
    auto *c = new QLineEdit(&form);
    auto *memo = new QPlainTextEdit(&form);
    for (QWidget *w : std::initializer_list<QWidget *>{a, b, spin, c, memo})
        layout->addWidget(w);
    NavegacaoTeclado::instalar(&form);
    // Installing twice on the same form gives back the existing object; a second one would handle
    // the same key again and could skip a field.
    QCOMPARE(NavegacaoTeclado::instalar(&form), form.findChild<NavegacaoTeclado *>());
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));

    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), b);
    QTest::keyClick(b, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), a);
    QTest::keyClick(a, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), b);
    // The Enter of the numeric keypad has a key code of its own, Key_Enter, and must be handled
    // along with Key_Return.
    QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), spin);
    // The arrows still step a spin box; Enter leaves it.
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), spin);
    // The up arrow took the spin box from 0 to 1 and did not move the focus back to the field
    // before it.
    QCOMPARE(spin->value(), 1);
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), c);
    QTest::keyClick(c, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), memo);
    // A memo keeps its keys.
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), memo);
    // Enter in the memo typed a line break instead of leaving it, so the text is that single
    // character.
    QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));

    // Fields of other windows are left alone.
    QWidget outra;
    // This window is not a child of the form and had nothing installed on it.
    auto *fora = new QLineEdit(&outra);
    auto *fora2 = new QLineEdit(&outra);
    new QVBoxLayout(&outra);
    outra.layout()->addWidget(fora);
    outra.layout()->addWidget(fora2);
    outra.show();
    QApplication::setActiveWindow(&outra);
    QVERIFY(QTest::qWaitForWindowActive(&outra));
    fora->setFocus();
    QTest::keyClick(fora, Qt::Key_Down);
    // A line edit has no use of its own for the down arrow, so the focus would have moved if the
    // navigation reached beyond its form.
    QCOMPARE(QApplication::focusWidget(), fora);
}

// Enter and the arrows go from field to field over the "..." of a lookup; Tab still stops on it.
void TstModeloTabela::enterPassaPelosBotoesDePesquisa()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *a = new QLineEdit(&form);
    auto *pesquisa = new QToolButton(&form);
    pesquisa->setText(QStringLiteral("..."));
    // The button takes focus from Tab and from clicks, which makes it a real stop in the focus
    // order. Without that, skipping it would prove nothing.
    pesquisa->setFocusPolicy(Qt::StrongFocus);
    auto *b = new QLineEdit(&form);
    for (QWidget *w : std::initializer_list<QWidget *>{a, pesquisa, b})
        layout->addWidget(w);
    NavegacaoTeclado::instalar(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));

    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), b);
    // The button is skipped on the way back as well.
    QTest::keyClick(b, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), a);
    QTest::keyClick(a, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), b);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Tab);
    // Tab keeps Qt's usual order, so the lookup can still be reached from the keyboard.
    QCOMPARE(QApplication::focusWidget(), pesquisa);
}

} // namespace

// Creates the QApplication that the widgets need and runs the tests. The moc file is included
// below because a class with Q_OBJECT defined in a source file needs its generated code in the
// same unit.
QTEST_MAIN(TstModeloTabela)
#include "tst_modelotabela.moc"
