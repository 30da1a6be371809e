// Padrão de impressão dos anexos: período, filtro da entidade, formatos, a descrição montada das linhas
// (cabeçalho, colunas, totais, data, assinaturas) e o PDF gravado sem tela, conferido pelo texto extraído.
#include "ComparativoReceita.h"
#include "ErroAplicacao.h"
#include "ModeloAnexo.h"
#include "Relatorio.h"
#include "TermoVerificacao.h"
#include "TextoPdf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace
{

// The column widths add up to 100 (40 + 15 + 15 + 30), and only the Valor column carries the
// closing true that asks for a sum. The tests compare text built from these exact titles, widths
// and formats, so a change here moves the expected values of several of them.
DefinicaoAnexo anexoDeExemplo()
{
    DefinicaoAnexo a;
    a.classe = QStringLiteral("TFrmAnexoTeste");
    a.numero = QStringLiteral("XVIII");
    a.subtitulo = QStringLiteral("Demonstrativo Analítico de Teste");
    a.colunas = {{QStringLiteral("Contratado"), QStringLiteral("NOME"), FormatoColuna::Texto, 40},
                 {QStringLiteral("Empenho"), QStringLiteral("EMPENHO"), FormatoColuna::Numero6, 15},
                 {QStringLiteral("Data"), QStringLiteral("DATA"), FormatoColuna::Data, 15},
                 {QStringLiteral("Valor"), QStringLiteral("VALOR"), FormatoColuna::Valor, 30, true}};
    // The tests hand their rows straight to montar, so this query matters mainly to registrar,
    // which throws when the definition has none.
    a.consulta = [](const PeriodoAnexo &p) {
        // Parameters are bound by position: the month answers the first question mark, and the
        // entity filter is appended afterwards with its own text and value so the order still
        // matches.
        ConsultaAnexo q{QStringLiteral("SELECT * FROM T WHERE MES = ?"), {p.mes}};
        q += p.filtroEntidade(QStringLiteral("A.EMPRESA"));
        return q;
    };
    return a;
}

// The amounts are picked so that 1234000.39 + 567.50 - 0.00 gives 1234567.89, the total the tests
// look for. The first name holds <, > and &, which must reach the PDF as plain characters and not
// be read as markup.
TabelaMemoria linhasDeExemplo()
{
    // The field names must match the ones in the columns of anexoDeExemplo, since montar looks the
    // values up by them.
    TabelaMemoria t({DefCampo::texto(QStringLiteral("NOME"), 80),
                     DefCampo::inteiro(QStringLiteral("EMPENHO")), DefCampo::data(QStringLiteral("DATA")),
                     DefCampo::decimal(QStringLiteral("VALOR"), 15, 2)});
    t.acrescentar(
        {QStringLiteral("CONSTRUTORA <ALFA> & FILHOS"), 42, QDate(2017, 1, 5), QStringLiteral("1234000.39")});
    // Seven digits are one more than Numero6 pads to, so the number must come out whole.
    t.acrescentar({QStringLiteral("PAPELARIA BETA"), 1234567, QDate(2017, 1, 20), QStringLiteral("567.50")});
    // A negative zero must print as 0,00, without a minus sign.
    t.acrescentar({QStringLiteral("ESTORNO GAMA"), 7, QDate(2017, 1, 31), QStringLiteral("-0.00")});
    return t;
}

// The flags say which of the three signature blocks are printed, from left to right. Period
// (02/2016), row dates (January 2017) and printing time (March 2017) all differ, so a date taken
// from the wrong source shows up in the comparisons.
ContextoAnexo contextoDeExemplo(bool esquerda, bool centro, bool direita)
{
    ContextoAnexo c;
    c.periodo = {2, QStringLiteral("02"), QStringLiteral("2016")};
    c.nomeEntidade = QStringLiteral("CÂMARA MUNICIPAL  (Cód. TCE - 2222222)");
    // A fixed moment instead of the current time lets the closing date and the footer be compared
    // as exact text.
    c.impressao = QDateTime(QDate(2017, 3, 9), QTime(10, 11, 12));
    c.assinaturas = {{esquerda, QStringLiteral("ANA PREFEITA"), QStringLiteral("PREFEITA"),
                      QStringLiteral("111.111.111-11")},
                     {centro, QStringLiteral("BRUNO CONTADOR"), QStringLiteral("CONTADOR"),
                      QStringLiteral("222.222.222-22")},
                     {direita, QStringLiteral("CARLA TESOUREIRA"), QStringLiteral("TESOUREIRA"),
                      QStringLiteral("333.333.333-33")}};
    return c;
}

// Returns the text of the PDF that exportarPdf writes into the folder. If the file can't be opened
// the result is empty, and the checks for expected text then fail in the calling test.
QString pdfComoTexto(const Relatorio &r, QTemporaryDir &pasta)
{
    const QString arquivo = pasta.filePath(QStringLiteral("anexo.pdf"));
    r.exportarPdf(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return textoDoPdf(f.readAll());
}

// As linhas de assinar do PDF gravado: os traços horizontais mais curtos que meia página da última página,
// da esquerda para a direita.
QList<QLineF> linhasDeAssinar(const Relatorio &r, QTemporaryDir &pasta)
{
    const QString arquivo = pasta.filePath(QStringLiteral("assinaturas.pdf"));
    r.exportarPdf(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The strokes of all pages come in one list, with coordinates in millimetres.
    const QList<TracoPdf> tracos = tracosDoPdf(f.readAll());
    QList<QLineF> linhas;
    // The page of the last stroke counts as the last page. Calling last() needs a filled list,
    // which holds here because the loop body doesn't run for an empty one. A stroke drawn from
    // right to left has its ends swapped, so x1 is the left end in the result.
    for (const TracoPdf &t : tracos)
        if (t.pagina == tracos.last().pagina && qAbs(t.mm.dy()) < 0.01 && qAbs(t.mm.dx()) < 150)
            linhas.append(t.mm.x1() < t.mm.x2() ? t.mm : QLineF(t.mm.p2(), t.mm.p1()));
    // The caller compares line i with expected position i, so the order must come from the
    // position on the page and not from the order of drawing.
    std::sort(linhas.begin(), linhas.end(), [](const QLineF &a, const QLineF &b) { return a.x1() < b.x1(); });
    return linhas;
}

} // namespace

// Lets a whole description travel in a QVariant, which the data table of
// assinaturasNoLugarImpresso needs for its first column. The macro has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(DescricaoRelatorio)

class TstModeloAnexo : public QObject
{
    Q_OBJECT

  private slots:
    // QtTest runs the private slots in the order of declaration and calls a slot ending in _data
    // first, to get the rows for the test of the same name.
    void periodo_data();
    void periodo();
    void formatos_data();
    void formatos();
    void descricaoDasLinhas();
    void pdfTemTituloTotalEAssinaturas();
    void mesSemLinhasImprimeCabecalhoDataEAssinaturas();
    void gruposComSubtotal_data();
    void gruposComSubtotal();
    void registroRecusaRepetido();
    void somaCorridaNoRodapeDeCadaPagina_data();
    void somaCorridaNoRodapeDeCadaPagina();
    void totaisSoDasLinhasEscolhidas();
    void assinaturasNoLugarImpresso_data();
    void assinaturasNoLugarImpresso();
};

// Two results are packed into one column with a bar between them: the end of the month with
// slashes and with dots, and the filter's SQL text and its values. A lone bar means no filter at
// all.
void TstModeloAnexo::periodo_data()
{
    QTest::addColumn<QString>("codEmp");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("fimMes"); // dataFimMes('/') | dataFimMes('.')
    QTest::addColumn<QString>("mesAno");
    QTest::addColumn<QString>("filtro"); // texto | valores
    // clang-format off
    QTest::newRow("janeiro consolidado") << "0" << "01" << "2017" << "31/01/2017|31.01.2017" << "Mês/Ano: 01/2017" << "|";
    // 2016 is a leap year, so February ends on the 29th; the next row has the same month in 2017
    // and ends on the 28th.
    QTest::newRow("fevereiro bissexto") << "7" << "02" << "2016" << "29/02/2016|29.02.2016" << "Mês/Ano: 02/2016" << " AND A.EMPRESA = ? |7";
    // Leading zeros don't count: 007 binds the same value as 7 in the row above.
    QTest::newRow("fevereiro comum") << "007" << "02" << "2017" << "28/02/2017|28.02.2017" << "Mês/Ano: 02/2017" << " AND A.EMPRESA = ? |7";
    // Of 0012345 the last four digits remain, so the bound value is 2345.
    QTest::newRow("código longo fica nos quatro últimos") << "0012345" << "12" << "2017" << "31/12/2017|31.12.2017" << "Mês/Ano: 12/2017" << " AND A.EMPRESA = ? |2345";
    QTest::newRow("código vazio é o consolidado") << "" << "04" << "2017" << "30/04/2017|30.04.2017" << "Mês/Ano: 04/2017" << "|";
    // Only the digits of the typed text are left, 1, 1 and 1, and they go in as the bound value
    // 111. The SQL text is the same as for an ordinary code.
    QTest::newRow("texto com aspas não entra no SQL") << "1' OR '1'='1" << "01" << "2017" << "31/01/2017|31.01.2017" << "Mês/Ano: 01/2017" << " AND A.EMPRESA = ? |111";
    // clang-format on
}

void TstModeloAnexo::periodo()
{
    QFETCH(QString, codEmp);
    QFETCH(QString, mes);
    QFETCH(QString, ano);
    QFETCH(QString, fimMes);
    QFETCH(QString, mesAno);
    QFETCH(QString, filtro);
    EscolhaAnexo e;
    e.CodEMP = codEmp;
    e.MesATU = mes;
    // The year is passed on its own, because the choice made on the screen supplies just the
    // entity code and the month here.
    const PeriodoAnexo p = ModeloAnexo::periodo(e, ano);
    QCOMPARE(p.dataFimMes() + QLatin1Char('|') + p.dataFimMes(QLatin1Char('.')), fimMes);
    QCOMPARE(p.mesAno(), mesAno);
    const ConsultaAnexo f = p.filtroEntidade(QStringLiteral("A.EMPRESA"));
    QStringList valores;
    for (const QVariant &v : f.parametros)
        valores << v.toString();
    // Text and values are compared together, so a value that slipped into the SQL text would fail
    // as surely as a wrong parameter.
    QCOMPARE(f.texto + QLatin1Char('|') + valores.join(QLatin1Char(',')), filtro);
}

void TstModeloAnexo::formatos_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<int>("formato");
    QTest::addColumn<QString>("texto");
    // The format travels as an int, a type QtTest already knows, and formatos casts it back to the
    // enum.
    const int valor = int(FormatoColuna::Valor);
    // clang-format off
    QTest::newRow("milhões") << QVariant(QStringLiteral("1234567.891")) << valor << "1.234.567,89";
    QTest::newRow("negativo") << QVariant(QStringLiteral("-1234.5")) << valor << "-1.234,50";
    QTest::newRow("menos de mil") << QVariant(QStringLiteral("999.99")) << valor << "999,99";
    // Rounding -0.004 to two places leaves zero, and the sign must go with it.
    QTest::newRow("meio centavo negativo vira zero") << QVariant(QStringLiteral("-0.004")) << valor << "0,00";
    // An empty QVariant in a value column prints as zero and not as blank.
    QTest::newRow("valor nulo") << QVariant() << valor << "0,00";
    QTest::newRow("empenho com seis dígitos") << QVariant(42) << int(FormatoColuna::Numero6) << "000042";
    // Six digits is a minimum width: 42 is padded to 000042, but a longer number is not cut.
    QTest::newRow("empenho maior") << QVariant(1234567) << int(FormatoColuna::Numero6) << "1234567";
    QTest::newRow("data") << QVariant(QDate(2017, 1, 5)) << int(FormatoColuna::Data) << "05/01/2017";
    QTest::newRow("texto aparado") << QVariant(QStringLiteral("  NOME  ")) << int(FormatoColuna::Texto) << "NOME";
    // clang-format on
}

void TstModeloAnexo::formatos()
{
    QFETCH(QVariant, valor);
    QFETCH(int, formato);
    QFETCH(QString, texto);
    QCOMPARE(ModeloAnexo::formatar(valor, FormatoColuna(formato)), texto);
}

// Checks the description that montar builds before anything is drawn, so a failure here points to
// the content and not to the PDF.
void TstModeloAnexo::descricaoDasLinhas()
{
    const DescricaoRelatorio d =
        ModeloAnexo::montar(anexoDeExemplo(), linhasDeExemplo(), contextoDeExemplo(true, false, true));
    // Annex number and entity share the title, split by a line break; the two spaces inside the
    // entity name are kept.
    QCOMPARE(d.titulo, QStringLiteral("ANEXO XVIII\nCÂMARA MUNICIPAL  (Cód. TCE - 2222222)"));
    QCOMPARE(d.subtitulo, (QStringList{"Demonstrativo Analítico de Teste", "Mês/Ano: 02/2016"}));
    QCOMPARE(d.orientacao, QPageLayout::Landscape);
    QCOMPARE(d.margensMm, QMarginsF(6.35, 6.35, 6.35, 6.35));
    QStringList colunas;
    // Packs a column as title:width:alignment, so one comparison covers them all and a failure
    // shows which part differs. Only the amount column has another alignment than the rest.
    for (const ColunaRelatorio &c : d.colunas)
        colunas << QStringLiteral("%1:%2:%3").arg(c.titulo).arg(c.largura).arg(int(c.alinhamento));
    QCOMPARE(colunas, (QStringList{"Contratado:40:0", "Empenho:15:0", "Data:15:0", "Valor:30:2"}));
    QCOMPARE(d.grupos.size(), 1);
    QStringList linhas;
    for (const QStringList &l : d.grupos[0].linhas)
        linhas << l.join(QLatin1Char('|'));
    QCOMPARE(linhas, (QStringList{"CONSTRUTORA <ALFA> & FILHOS|000042|05/01/2017|1.234.000,39",
                                  "PAPELARIA BETA|1234567|20/01/2017|567,50",
                                  "ESTORNO GAMA|000007|31/01/2017|0,00"}));
    // The label takes the first cell, columns without a sum stay blank but keep their place, and
    // the last cell adds the three rows.
    QCOMPARE(d.totalGeral, (QStringList{"TOTAL", "", "", "1.234.567,89"}));
    // The closing date comes from the printing time, 9 March 2017, and not from the period, which
    // is February 2016.
    QCOMPARE(d.fechamento, QStringList{QStringLiteral("09 de março de 2017.")});
    QCOMPARE(d.rodape, QStringList{QStringLiteral("09/03/2017 10:11:12")});
    QCOMPARE(d.formatoPaginaRodape, QStringLiteral("Página %1 de %2"));
    // A block that isn't to be printed stays in the list with mostrar false, so the others keep
    // their places.
    QCOMPARE(d.assinaturas.size(), 3);
    QVERIFY(d.assinaturas[0].mostrar && !d.assinaturas[1].mostrar && d.assinaturas[2].mostrar);
}

void TstModeloAnexo::pdfTemTituloTotalEAssinaturas()
{
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const Relatorio r(
        ModeloAnexo::montar(anexoDeExemplo(), linhasDeExemplo(), contextoDeExemplo(false, true, true)));
    const QString texto = pdfComoTexto(r, pasta);
    // Setting ANEXO_PNG to a file path saves the first page there as an image and prints the
    // extracted text, for looking at the layout by eye. The checks below are the same either way.
    if (qEnvironmentVariableIsSet("ANEXO_PNG")) {
        r.imagens(72).first().save(qEnvironmentVariable("ANEXO_PNG"));
        qInfo().noquote() << texto;
    }
    // The texts are UTF-8 bytes, so they are converted with fromUtf8 before the search; the raw
    // text doubles as the failure message, naming what was not found.
    for (const char *esperado :
         {"ANEXO XVIII", "CÂMARA MUNICIPAL", "Demonstrativo Analítico de Teste", "Mês/Ano: 02/2016",
          "Contratado", "CONSTRUTORA <ALFA> & FILHOS", "TOTAL", "1.234.567,89", "09 de março de 2017.",
          "BRUNO CONTADOR", "CONTADOR", "222.222.222-22", "CARLA TESOUREIRA", "Página 1 de 1",
          "09/03/2017 10:11:12"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    // O bloco da esquerda não foi marcado para imprimir.
    QVERIFY(!texto.contains(QStringLiteral("ANA PREFEITA")));
}

void TstModeloAnexo::mesSemLinhasImprimeCabecalhoDataEAssinaturas()
{
    // Emptying the example table, instead of making a new one, starts from the same field
    // definitions that the columns of the annex refer to.
    TabelaMemoria vazia = linhasDeExemplo();
    vazia.esvaziar();
    const Relatorio r(ModeloAnexo::montar(anexoDeExemplo(), vazia, contextoDeExemplo(false, true, false)));
    // A month without rows still gives one page, neither none nor a second one for the closing.
    QCOMPARE(r.imagens(36).size(), 1);
    QTemporaryDir pasta;
    const QString texto = pdfComoTexto(r, pasta);
    // With no rows to print an amount, 0,00 has to come from the sum, which is zero here and not
    // blank.
    for (const char *esperado :
         {"ANEXO XVIII", "Mês/Ano: 02/2016", "0,00", "09 de março de 2017.", "BRUNO CONTADOR"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    QVERIFY(!texto.contains(QStringLiteral("CARLA TESOUREIRA")));
}

// A group is written as its title, its rows as name/amount, and its total between brackets.
// Without a grouping field there is still one group, with an empty title, which is why that row
// begins with a colon.
void TstModeloAnexo::gruposComSubtotal_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("subtotal");
    QTest::addColumn<QStringList>("grupos"); // título: linhas (nome/valor) [total]
    // clang-format off
    QTest::newRow("sem grupos") << "" << false << QStringList{": A/1,00; B/2,00; C/3,00 []"};
    QTest::newRow("por unidade com subtotal") << "UNIDADE" << true << QStringList{"Unidade: 01: A/1,00; B/2,00 [SUBTOTAL 3,00]", "Unidade: 02: C/3,00 [SUBTOTAL 3,00]"};
    QTest::newRow("por unidade sem subtotal") << "UNIDADE" << false << QStringList{"Unidade: 01: A/1,00; B/2,00 []", "Unidade: 02: C/3,00 []"};
    // clang-format on
}

void TstModeloAnexo::gruposComSubtotal()
{
    QFETCH(QString, campo);
    QFETCH(bool, subtotal);
    QFETCH(QStringList, grupos);
    DefinicaoAnexo a;
    a.numero = QStringLiteral("V");
    a.colunas = {{QStringLiteral("Nome"), QStringLiteral("NOME"), FormatoColuna::Texto, 70},
                 {QStringLiteral("Valor"), QStringLiteral("VALOR"), FormatoColuna::Valor, 30, true}};
    // The three values are the grouping field, the text put before its value in the group title,
    // and whether the group gets a subtotal. Unit 01 therefore gives the title "Unidade: 01".
    a.grupo = {campo, QStringLiteral("Unidade: "), subtotal};
    TabelaMemoria t({DefCampo::texto(QStringLiteral("UNIDADE"), 2),
                     DefCampo::texto(QStringLiteral("NOME"), 10),
                     DefCampo::decimal(QStringLiteral("VALOR"), 15, 2)});
    t.acrescentar({QStringLiteral("01"), QStringLiteral("A"), QStringLiteral("1")});
    t.acrescentar({QStringLiteral("01"), QStringLiteral("B"), QStringLiteral("2")});
    t.acrescentar({QStringLiteral("02"), QStringLiteral("C"), QStringLiteral("3")});
    const DescricaoRelatorio d = ModeloAnexo::montar(a, t, contextoDeExemplo(false, false, false));
    QStringList obtidos;
    for (const GrupoRelatorio &g : d.grupos) {
        QStringList l;
        for (const QStringList &x : g.linhas)
            l << x.join(QLatin1Char('/'));
        // The arg call with several strings fills all places in one pass, so a percent sign inside
        // a title or name would not be taken for another place. A group without subtotal has an
        // empty total, shown as [].
        obtidos << QStringLiteral("%1: %2 [%3]")
                       .arg(g.titulo, l.join(QStringLiteral("; ")), g.total.join(QLatin1Char(' ')));
    }
    QCOMPARE(obtidos, grupos);
    // The grand total is 1 + 2 + 3 = 6,00 in all three cases: subtotals must not be added to it a
    // second time.
    QCOMPARE(d.totalGeral, (QStringList{"TOTAL", "6,00"}));
}

void TstModeloAnexo::registroRecusaRepetido()
{
    RegistroAnexos r;
    r.registrar(anexoDeExemplo());
    QVERIFY(r.contem(QStringLiteral("TFrmAnexoTeste")));
    QCOMPARE(r.definicao(QStringLiteral("TFrmAnexoTeste"))->numero, QStringLiteral("XVIII"));
    // An unknown class gives a null result and no exception, so callers have to test it before
    // use.
    QVERIFY(!r.definicao(QStringLiteral("TFrmAnexoI")));
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, r.registrar(anexoDeExemplo()));
    DefinicaoAnexo semConsulta = anexoDeExemplo();
    // The class is renamed so that it doesn't clash with the one already registered; what makes
    // registrar throw is then the missing query and not the repeated name.
    semConsulta.classe = QStringLiteral("TFrmAnexoII");
    semConsulta.consulta = nullptr;
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, r.registrar(semConsulta));
}

void TstModeloAnexo::somaCorridaNoRodapeDeCadaPagina_data()
{
    QTest::addColumn<bool>("subTotais");
    QTest::newRow("com subtotais nas páginas") << true;
    QTest::newRow("sem subtotais") << false;
}

// Ninety rows of 1.00 make the running sum equal to the number of the last row printed. A page
// ending at LINHA 040, say, must show 40,00, wherever the page breaks fall.
void TstModeloAnexo::somaCorridaNoRodapeDeCadaPagina()
{
    QFETCH(bool, subTotais);
    DefinicaoAnexo a;
    a.numero = QStringLiteral("II");
    a.colunas = {{QStringLiteral("Conta"), QStringLiteral("CONTA"), FormatoColuna::Texto, 70},
                 {QStringLiteral("Devedor"), QStringLiteral("VALOR"), FormatoColuna::Valor, 30, true}};
    // The bands lie above the column titles, each with its text and the number of columns it
    // spans: a blank one over Conta and one over Devedor.
    a.faixas = {{QString(), 1}, {QStringLiteral("Saldo (R$)"), 1}};
    a.totais.rotulo = QStringLiteral("TOTAL GERAL:");
    a.totais.rotuloPagina = QStringLiteral("SOMA:");
    a.paginacaoNoCabecalho = true;
    TabelaMemoria t({DefCampo::texto(QStringLiteral("CONTA"), 20), DefCampo::decimal(QStringLiteral("VALOR"), 15, 2)});
    // The row number is padded to three digits after the six characters of "LINHA ", which is what
    // mid(6) relies on when it reads the number back.
    for (int i = 1; i <= 90; ++i)
        t.acrescentar({QStringLiteral("LINHA %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("1.00")});
    ContextoAnexo c = contextoDeExemplo(false, false, false);
    c.subTotais = subTotais;
    const Relatorio r(ModeloAnexo::montar(a, t, c));
    QTemporaryDir pasta;
    const QStringList texto = pdfComoTexto(r, pasta).split(QLatin1Char('\n'));
    // Cada página (o texto extraído traz as páginas em qualquer ordem, cada uma inteira): a data e "Página
    // n de m" na primeira linha do cabeçalho, a faixa sobre os títulos, as linhas e, no rodapé, a soma das
    // linhas impressas até ali, que é o número da última linha da página (as linhas valem 1,00 cada).
    int linhas = 0;
    int paginas = 0;
    // Zero means that no row has been seen since the page began; it is set back at the page number
    // line.
    int ultimaDaPagina = 0;
    QStringList somas;
    for (int i = 0; i < texto.size(); ++i) {
        // The order of the branches follows the kinds of line: a row moves the counter, a sum is
        // recorded against it, and a page number starts a new page.
        if (texto[i].startsWith(QStringLiteral("LINHA "))) {
            ++linhas;
            ultimaDaPagina = texto[i].mid(6).toInt();
        } else if (texto[i] == QStringLiteral("SOMA:")) {
            // A página só do fechamento repete a soma de todas as linhas.
            somas << QStringLiteral("%1=%2,00").arg(texto.value(i + 1)).arg(ultimaDaPagina ? ultimaDaPagina : 90);
        } else if (texto[i].startsWith(QStringLiteral("Página "))) {
            ++paginas;
            ultimaDaPagina = 0;
            // The lines next to the page number prove that it stands in the header, between the
            // printing time and the title. Using value() gives an empty string at the ends of the
            // list instead of reading outside it.
            QCOMPARE(texto.value(i - 1), QStringLiteral("09/03/2017 10:11:12"));
            QCOMPARE(texto.value(i + 1), QStringLiteral("ANEXO II"));
            QVERIFY(texto.mid(i, 8).contains(QStringLiteral("Saldo (R$)")));
        }
    }
    QCOMPARE(linhas, 90);
    // At least three pages, so that the sum is carried over more than one page break.
    QVERIFY(paginas >= 3);
    QVERIFY(texto.contains(QStringLiteral("TOTAL GERAL:")));
    QVERIFY(texto.contains(QStringLiteral("90,00")));
    if (!subTotais) {
        // Without page sums the grand total must still be there, which the checks above have
        // already confirmed.
        QVERIFY(somas.isEmpty());
        return;
    }
    QCOMPARE(somas.size(), paginas);
    for (const QString &s : somas) {
        const QStringList v = s.split(QLatin1Char('='));
        // An entry reads "printed=expected", such as 40,00=40,00, and the two halves must agree.
        QCOMPARE(v[0], v[1]);
    }
}

void TstModeloAnexo::totaisSoDasLinhasEscolhidas()
{
    DefinicaoAnexo a;
    a.numero = QStringLiteral("II");
    a.colunas = {{QStringLiteral("Conta"), QStringLiteral("CONTA"), FormatoColuna::Texto, 50},
                 {QStringLiteral("Valor"), QStringLiteral("VALOR"), FormatoColuna::Valor, 25, true},
                 {QStringLiteral("Qtde."), QStringLiteral("QTD"), FormatoColuna::Quantidade, 25}};
    a.totais.rotuloPagina = QStringLiteral("SOMA:");
    // Only accounts starting with 1 count. Rows 10 and 11 give 1.25 + 2.00 = 3.25, while the 5 and
    // the 7 of accounts 2 and 3 are printed but not added.
    a.totais.somar = [](const TabelaMemoria &t, int l) { return t.texto(l, QStringLiteral("CONTA")).startsWith('1'); };
    // Leaves the sum blank, instead of 0,00, as long as no chosen row has been reached.
    a.totais.brancoSemLinhas = true;
    TabelaMemoria t({DefCampo::texto(QStringLiteral("CONTA"), 10), DefCampo::decimal(QStringLiteral("VALOR"), 15, 2),
                     DefCampo::decimal(QStringLiteral("QTD"), 15, 2)});
    t.acrescentar({QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("2.50")});
    t.acrescentar({QStringLiteral("10"), QStringLiteral("1.25"), QStringLiteral("3.00")});
    t.acrescentar({QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("0")});
    t.acrescentar({QStringLiteral("11"), QStringLiteral("2"), QStringLiteral("10.10")});
    const DescricaoRelatorio d = ModeloAnexo::montar(a, t, contextoDeExemplo(false, false, false));
    QStringList linhas;
    for (const QStringList &l : d.grupos[0].linhas)
        linhas << l.join(QLatin1Char('|'));
    // The quantity format drops closing zeros (2.50 becomes 2,5 and 3.00 becomes 3), while amounts
    // keep two places.
    QCOMPARE(linhas, (QStringList{"2|5,00|2,5", "10|1,25|3", "3|7,00|0", "11|2,00|10,1"}));
    QStringList somas;
    // There is one running sum for each row, holding the total up to and including it, ready for
    // whichever row turns out to be the last on a page.
    for (const QStringList &l : d.grupos[0].acumulados)
        somas << l.join(QLatin1Char('|'));
    // Em branco até a primeira linha escolhida; depois, só as escolhidas.
    QCOMPARE(somas, (QStringList{"SOMA:||", "SOMA:|1,25|", "SOMA:|1,25|", "SOMA:|3,25|"}));
    // Only the page label was set, so the grand total keeps the default label TOTAL. The quantity
    // column isn't marked for summing and stays blank.
    QCOMPARE(d.totalGeral, (QStringList{"TOTAL", "3,25", ""}));
}

void TstModeloAnexo::assinaturasNoLugarImpresso_data()
{
    QTest::addColumn<DescricaoRelatorio>("descricao");
    QTest::addColumn<QList<qreal>>("inicios"); // mm da borda esquerda da página
    QTest::addColumn<qreal>("largura");
    // All three blocks are switched on, because the test expects exactly three signature lines.
    const ContextoAnexo c = contextoDeExemplo(true, true, true);
    // Paisagem, margens de 6,35 mm: blocos de 80 mm a 15, 102 e 188 mm da margem. Termo, retrato: blocos de
    // 56 mm lado a lado, com espaços iguais. Comparativo, margem esquerda de 11,35 mm: blocos de 57 mm nos
    // lugares dos anexos.
    // clang-format off
    QTest::newRow("anexo") << ModeloAnexo::montar(anexoDeExemplo(), linhasDeExemplo(), c) << QList<qreal>{21.35, 108.35, 194.35} << qreal(80);
    // With blocks of 56 mm the gap is 7.325 mm: 13.675 + 56 + 7.325 = 77, and the same step again
    // gives 140.325. An empty table is enough, since only the signatures are measured.
    QTest::newRow("termo") << termoVerificacaoSaldo().montar(TabelaMemoria(), c) << QList<qreal>{13.675, 77.0, 140.325} << qreal(56);
    // The block offsets are added to the wider left margin: 11.35 + 15 = 26.35, 11.35 + 102 =
    // 113.35 and 11.35 + 188 = 199.35.
    QTest::newRow("comparativo") << anexoXXXI().montar(TabelaMemoria(), c) << QList<qreal>{26.35, 113.35, 199.35} << qreal(57);
    // clang-format on
}

void TstModeloAnexo::assinaturasNoLugarImpresso()
{
    QFETCH(DescricaoRelatorio, descricao);
    QFETCH(QList<qreal>, inicios);
    QFETCH(qreal, largura);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QList<QLineF> linhas = linhasDeAssinar(Relatorio(descricao), pasta);
    // QCOMPARE leaves the test when the count differs, so the loop below can index three lines
    // without going past the end.
    QCOMPARE(linhas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString onde = QStringLiteral("bloco %1: de %2 a %3 mm")
                                 .arg(i + 1)
                                 .arg(linhas[i].x1(), 0, 'f', 2)
                                 .arg(linhas[i].x2(), 0, 'f', 2);
        // Half a millimetre of play is allowed at both ends. For the first block of the annex the
        // line must run from about 21.35 to 101.35 mm.
        QVERIFY2(qAbs(linhas[i].x1() - inicios[i]) <= 0.5, qPrintable(onde));
        QVERIFY2(qAbs(linhas[i].x2() - (inicios[i] + largura)) <= 0.5, qPrintable(onde));
    }
}

QTEST_MAIN(TstModeloAnexo)
#include "tst_modeloanexo.moc"
