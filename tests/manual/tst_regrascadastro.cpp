// Regras dos cadastros de lançamento manual sem tela: número do investimento, teste de campo em branco,
// código inicial das listas, nome e cópia do anexo, itens do menu, a descrição do cadastro de investimentos
// e as verificações de saída contra uma cópia do banco modelo (valores sempre ligados).
#include "ApoioBanco.h"
#include "BaseDados.h"
#include "CadastrosRPPS.h"
#include "CadeiaDados.h"
#include "ItensListaManual.h"
#include "RegrasCadastro.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Creates the file or empties an existing one, then writes the bytes. The result is true only if
// the open worked and the whole content was accepted. The folder has to exist already.
bool gravar(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

// A file that cannot be opened reads as empty. Comparing the result with non-empty content
// therefore also proves that the file exists.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Here each kind of control has its own word, so the three list-like kinds (lista, listacodigo,
// radio) stay distinct in the expected texts.
QString tipoControleCadastro(TipoControleCadastro t)
{
    switch (t) {
    case TipoControleCadastro::Texto:
        return QStringLiteral("texto");
    case TipoControleCadastro::Mascara:
        return QStringLiteral("mascara");
    case TipoControleCadastro::Data:
        return QStringLiteral("data");
    case TipoControleCadastro::Lista:
        return QStringLiteral("lista");
    case TipoControleCadastro::ListaCodigo:
        return QStringLiteral("listacodigo");
    case TipoControleCadastro::Radio:
        return QStringLiteral("radio");
    case TipoControleCadastro::Memo:
        return QStringLiteral("memo");
    }
    // Reached only by a value outside the cases above. With no default in the switch, a compiler
    // can warn when a new kind has no case.
    return {};
}

class TstRegrasCadastro : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test calls this once before the first test, so the Firebird lock setup is done before
    // verificacoesComValoresLigados opens its database.
    void initTestCase() { prepararTravasFirebird(); }

    // The column gravado is the text after the call, because the function may rewrite what was
    // typed. In the refused rows the text stays as it was.
    void numeroInvestimento_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("gravado");
        // clang-format off
        QTest::newRow("completo")          << "00012/2017" << true  << "00012/2017";
        // Short numbers are not padded into shape: "12/2017" has seven characters instead of ten
        // and is refused.
        QTest::newRow("curto")             << "12/2017"    << false << "12/2017";
        QTest::newRow("brancos à esquerda") << "   12/2017" << false << "   12/2017";
        // The layout is right, but the number itself has to be greater than zero.
        QTest::newRow("número zero")       << "00000/2017" << false << "00000/2017";
        QTest::newRow("vazio")             << ""           << false << "";
        QTest::newRow("sem barra")         << "1234567890" << false << "1234567890";
        // The slash is one place early, yet the text is accepted and rewritten: number 1 is padded
        // to five digits and the year is 2017, which gives "00001/2017".
        QTest::newRow("barra deslocada")   << "0001/22017" << true  << "00001/2017";
        // The letters are dropped and the remaining 012 is padded again to five digits, so "ab012"
        // becomes "00012".
        QTest::newRow("letras no número")  << "ab012/2017" << true  << "00012/2017";
        // The text has the full ten characters, but nothing follows the slash, so there is no
        // year.
        QTest::newRow("ano vazio")         << "012345678/" << false << "012345678/";
        // clang-format on
    }
    void numeroInvestimento()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, valido);
        QFETCH(QString, gravado);
        // The call gets its own copy, as it can change its argument; digitado keeps the typed
        // text.
        QString texto = digitado;
        QCOMPARE(ValidaNumeroInvest(texto), valido);
        QCOMPARE(texto, gravado);
    }

    // The flag data says whether the text comes from a date field. It decides whether the slashes
    // and underscores of an empty mask count as content.
    void emBranco_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("data");
        QTest::addColumn<bool>("branco");
        // clang-format off
        QTest::newRow("vazio")                << ""           << false << true;
        QTest::newRow("brancos")              << "   "        << false << true;
        QTest::newRow("texto")                << " a "        << false << false;
        // Outside a date field the slashes are ordinary text. The next row has the same text with
        // the flag set and is blank.
        QTest::newRow("barras fora de data")  << "//"         << false << false;
        QTest::newRow("máscara vazia")        << "//"         << true  << true;
        QTest::newRow("máscara com brancos")  << "  /  /    " << true  << true;
        // The underscores are the mask's placeholders for digits not typed yet, so a date made
        // only of them is still blank.
        QTest::newRow("máscara sublinhada")   << "__/__/____" << true  << true;
        QTest::newRow("data")                 << "01/02/2017" << true  << false;
        QTest::newRow("data vazia")           << ""           << true  << true;
        // clang-format on
    }
    void emBranco()
    {
        QFETCH(QString, texto);
        QFETCH(bool, data);
        QFETCH(bool, branco);
        QCOMPARE(textoEmBranco(texto, data), branco);
    }

    // For masks other than dates, punctuation alone is blank: the separators of the mask remain
    // when nothing was typed.
    void mascaraVazia_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("branco");
        // clang-format off
        QTest::newRow("vazio")          << ""               << true;
        QTest::newRow("período")        << "/"              << true;
        QTest::newRow("cpf")            << "..-"            << true;
        QTest::newRow("telefone")       << "()-"            << true;
        QTest::newRow("rg")             << "/-"             << true;
        QTest::newRow("telefone cheio") << "(65)3000-0001"  << false;
        // Letters are content too. A test that looked only for digits would take this value for an
        // empty field.
        QTest::newRow("rg com letras")  << "/SSP-MT"        << false;
        // clang-format on
    }
    void mascaraVazia()
    {
        QFETCH(QString, texto);
        QFETCH(bool, branco);
        QCOMPARE(mascaraEmBranco(texto), branco);
    }

    // The code is the run of digits at the start of the item, of whatever length. "101 - Outros"
    // gives "101", and an item that starts with a letter gives an empty code.
    void codigoDaLista_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("codigo");
        // clang-format off
        QTest::newRow("um dígito")   << "1 - Saldo"        << "1";
        QTest::newRow("três dígitos") << "101 - Outros"    << "101";
        // The code ends at the first character that is not a digit, so no blank is needed before
        // the hyphen, and the leading zero is kept.
        QTest::newRow("hífen junto") << "01-Salário Família" << "01";
        QTest::newRow("sem código")  << "Sim"              << "";
        // clang-format on
    }
    void codigoDaLista()
    {
        QFETCH(QString, item);
        QFETCH(QString, codigo);
        QCOMPARE(codigoInicial(item), codigo);
    }

    // The name is the prefix, the year, the month in two digits, an underscore, the number and
    // ".PDF". So INV, 15/03/2017 and 12 give INV + 201703 + _ + 00012 + .PDF.
    void nomeDoAnexo_data()
    {
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        // clang-format off
        QTest::newRow("número curto")  << "INV" << "15/03/2017" << "12"     << "INV201703_00012.PDF";
        // Punctuation is removed before padding: "1.234" becomes 1234 and then 01234.
        QTest::newRow("com pontuação") << "DOC" << "01/12/2016" << "1.234"  << "DOC201612_01234.PDF";
        // Five digits is a minimum. A number of six digits is kept whole, not cut, so the name
        // grows by one character.
        QTest::newRow("número longo")  << "INV" << "15/03/2017" << "123456" << "INV201703_123456.PDF";
        // clang-format on
    }
    void nomeDoAnexo()
    {
        QFETCH(QString, prefixo);
        QFETCH(QString, data);
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        QCOMPARE(nomeAnexo(prefixo, anoDaData(data), mesDaData(data), numero), nome);
    }

    // The steps share one folder and build on each other: the first two leave two files in it, and
    // the later refusals are checked against that count.
    void copiaDoAnexo()
    {
        // The folder and what was copied into it are deleted when this object goes out of scope,
        // also when a check fails midway.
        QTemporaryDir pasta;
        const QString origem = pasta.filePath(QStringLiteral("escolhido.pdf"));
        QVERIFY(gravar(origem, "%PDF-novo"));
        const QString notas = pasta.filePath(QStringLiteral("NOTAS"));
        QString erro;

        // The folder is created when missing.
        QVERIFY2(copiarAnexo(origem, notas, QStringLiteral("INV201703_00012.PDF"), 23, &erro), qPrintable(erro));
        QCOMPARE(ler(notas + QStringLiteral("/INV201703_00012.PDF")), QByteArray("%PDF-novo"));

        // A copy in another letter case is replaced whole, not doubled.
        QVERIFY(gravar(notas + QStringLiteral("/inv201703_00013.pdf"), "%PDF-velho"));
        QVERIFY2(copiarAnexo(origem, notas, QStringLiteral("INV201703_00013.PDF"), 23, &erro), qPrintable(erro));
        // The content is read back under the old lower-case name, because the copy goes into the
        // file already there and its name stays.
        QCOMPARE(ler(notas + QStringLiteral("/inv201703_00013.pdf")), QByteArray("%PDF-novo"));
        // One file per number, 00012 and 00013. A third would mean that the other letter case had
        // been stored as a separate file.
        QCOMPARE(QDir(notas).entryList(QDir::Files).size(), 2);

        // Longer than the column: refused, nothing copied.
        QVERIFY(!copiarAnexo(origem, notas, QStringLiteral("INV201703_1234567890.PDF"), 23, &erro));
        // The name has 24 characters (3 + 6 + 1 + 10 + 4), one more than the limit of 23 passed
        // in, and the message tells the user that limit.
        QVERIFY(erro.contains(QStringLiteral("o máximo é 23")));
        // Not a plain name, or no source: refused.
        QVERIFY(!copiarAnexo(origem, notas, QStringLiteral("../fora.PDF"), 23, &erro));
        QVERIFY(!copiarAnexo(pasta.filePath(QStringLiteral("falta.pdf")), notas, QStringLiteral("A.PDF"), 23, &erro));
        QCOMPARE(QDir(notas).entryList(QDir::Files).size(), 2);
        // "../fora.PDF" taken from the NOTAS folder would land in its parent, so the parent is
        // where its absence is checked.
        QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("fora.PDF"))));
    }

    void itensDoMenu()
    {
        const auto &itens = itensListaManual();
        QStringList raizes, codigos;
        // The list is checked in one pass. An item is compared with the codes before it and only
        // then appended, so it is never compared with itself.
        for (const ItemListaManual &i : itens) {
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d$")).match(i.codigo).hasMatch(),
                     qPrintable(i.codigo));
            QVERIFY2(!codigos.contains(i.codigo), qPrintable(i.codigo));
            // The codes have to rise strictly. Comparing them as text is enough because the
            // pattern above fixes two digits on each side of the dot, so "09.01" sorts before
            // "10.00".
            QVERIFY2(codigos.isEmpty() || codigos.last() < i.codigo, qPrintable(i.codigo));
            codigos << i.codigo;
            if (i.raiz())
                raizes << i.codigo;
            // This holds in both directions: an item that opens a form has to name its class, and
            // an item with another action has to leave the class empty.
            QCOMPARE(i.acao == ItemListaManual::Acao::Formulario, !i.classe.isEmpty());
        }
        // The counts of roots and items pin the whole table, so adding or removing a menu item
        // means changing them here too.
        QCOMPARE(raizes.size(), 21);
        QVERIFY(!codigos.contains(QStringLiteral("04.00")));
        QCOMPARE(itens.size(), 70);
        // The lookup accepts the full caption as the menu shows it. Further down, "11.04" shows
        // that the bare code works as well.
        const ItemListaManual *invest = itemListaManual(QStringLiteral("18.01 - Investimento"));
        QVERIFY(invest);
        QCOMPARE(invest->classe, QStringLiteral("TFrmRPPSInvest"));
        QCOMPARE(itemListaManual(QStringLiteral("21.00 - Validar Chave NFe"))->classe,
                 QStringLiteral("TFrmValidaChaveNFe"));
        // A vetoed item stays in the list and carries a message instead of being removed.
        QCOMPARE(itemListaManual(QStringLiteral("11.04"))->mensagem, QStringLiteral("Item de Menu foi Vetado."));
        QCOMPARE(itemListaManual(QStringLiteral("18.00"))->acao, ItemListaManual::Acao::Ramo);
        // A code that is not in the list gives a null pointer, so a caller has to test the result
        // before using it.
        QVERIFY(!itemListaManual(QStringLiteral("04.00")));
    }

    // Campos do cadastro de investimentos: coluna:controle:tipo:mensagem de obrigatório.
    void descricaoInvestimento()
    {
        const DescricaoCadastro &d = descricaoRPPSInvest();
        QCOMPARE(d.titulo, QStringLiteral("Digitação do RPPS Investimento"));
        // The newer generation is why the messages below end in a single exclamation mark.
        QCOMPARE(d.geracao, GeracaoCadastro::Nova);
        QCOMPARE(d.chave, PoliticaChave::CodigoDoBanco);
        const DescricaoCadeia *cadeia = descricaoCadeia(d.cadeia);
        QVERIFY(cadeia);
        QCOMPARE(cadeia->tabelaAtualizacao, QStringLiteral("TCEMT_INVEST"));
        QCOMPARE(politicaDaCadeia(*cadeia), d.chave);
        QStringList campos;
        // Only fields with a requirement are collected. Six of the 22 have one, and their order in
        // the description is part of the check.
        for (const CampoCadastro &c : d.campos)
            if (!c.obrigatorio.isEmpty())
                campos << c.campo + ':' + c.nomeControle + ':' + tipoControleCadastro(c.controle) + ':' +
                              d.mensagemObrigatorio(c);
        // clang-format off
        QCOMPARE(campos, QStringList({
            "ENTIDADE:DBEdit2:texto:Campo Entidade Obrigatório!",
            "MES:DBComboBox1:lista:Campo Mês Obrigatório!",
            "NUM_INVEST:cxDBMaskEdit1:mascara:Campo Numero do Investimento Obrigatório!",
            "TIPO:DBEdit5:texto:Campo Tipo de Investimento Obrigatório!",
            "CODIF_FUNDO:DBEdit1:texto:Campo CNPJ Fundo Obrigatório!",
            "CODIF_FINAN:DBEdit3:texto:Campo CNPJ Instit. Financeira Obrigatório!"}));
        // clang-format on
        QCOMPARE(d.campos.size(), 22);
        // The texts of the month list are collected in the order the user sees them: 99 comes
        // first, then 01 to 12.
        QStringList meses;
        for (const ItemLista &i : d.campo(QStringLiteral("MES"))->itens)
            meses << i.texto;
        // The planning load ("00") sends no investment: its month is not offered.
        QCOMPARE(meses.join(','), QStringLiteral("99,01,02,03,04,05,06,07,08,09,10,11,12"));
        // This is a separate message from the required one: it is for a number that was filled in
        // but refused, not for a blank field.
        QCOMPARE(d.campo(QStringLiteral("NUM_INVEST"))->invalido, QStringLiteral("Campo Numero do Investimento Inválido!"));
    }

    // One field is put through both generations, so the difference in the message can come only
    // from geracao.
    void mensagemDaGeracaoAntiga()
    {
        DescricaoCadastro d;
        d.geracao = GeracaoCadastro::Antiga;
        CampoCadastro c;
        c.rotulo = QStringLiteral("Data");
        // The asterisk is not the message itself. It asks for the standard sentence built from the
        // label, here "Campo Data Obrigatório".
        c.obrigatorio = QStringLiteral("*");
        QCOMPARE(d.mensagemObrigatorio(c), QStringLiteral("Campo Data Obrigatório!!!"));
        d.geracao = GeracaoCadastro::Nova;
        QCOMPARE(d.mensagemObrigatorio(c), QStringLiteral("Campo Data Obrigatório!"));
    }

    void verificacoesComValoresLigados()
    {
        QTemporaryDir pasta;
        // The checks run on a copy of the model database in a temporary folder. An empty path
        // means the copy failed, and the test stops there.
        const QString banco = copiarBancoModelo(pasta.path(), QStringLiteral("REGRAS.FDB"));
        QVERIFY(!banco.isEmpty());
        // Declared after pasta, so it is destroyed first: the data module is gone before the
        // folder with the database file is removed.
        TDM dm;
        dm.definirConfiguracao(configuracaoPara(banco));
        QVERIFY(entidadeExiste(dm, QStringLiteral("1")));
        // Blanks around the typed code are ignored, so " 2 " finds entity 2.
        QVERIFY(entidadeExiste(dm, QStringLiteral(" 2 ")));
        QVERIFY(!entidadeExiste(dm, QStringLiteral("99")));
        // A quote typed in the field is a value like any other: no row, no error.
        QVERIFY(!entidadeExiste(dm, QStringLiteral("1' or '1'='1")));
        QVERIFY(!entidadeExiste(dm, QStringLiteral("'")));
        QString nome;
        // Besides the answer, the call hands back the supplier's name through the last argument.
        QVERIFY(fornecedorExiste(dm, QStringLiteral("300"), &nome));
        QCOMPARE(nome, QStringLiteral("DISTRIBUIDORA PANTANAL LTDA"));
        // The typed text is compared whole: the quote and the dashes are part of the value, so it
        // does not match supplier 300.
        QVERIFY(!fornecedorExiste(dm, QStringLiteral("300'--"), &nome));
        QVERIFY(leiExiste(dm, QStringLiteral("812"), QStringLiteral("2016")));
        // The year is held to the same rule as the number. The text after 2016 is not read as a
        // condition, and the law is not found.
        QVERIFY(!leiExiste(dm, QStringLiteral("812"), QStringLiteral("2016' or ''='")));
        QVERIFY(!leiExiste(dm, QStringLiteral("812'"), QStringLiteral("2016")));
        // The law with its approval date, the date bound as a date.
        QVERIFY(leiComDataExiste(dm, QStringLiteral("812"), QStringLiteral("30/11/2016")));
        // The same law one day after its approval is not found: number and date have to match
        // together.
        QVERIFY(!leiComDataExiste(dm, QStringLiteral("812"), QStringLiteral("01/12/2016")));
        QVERIFY(!leiComDataExiste(dm, QStringLiteral("812"), QStringLiteral("30/11/2016' or ''='")));
        // The text of an empty date mask holds no date, so the law is not found even though its
        // number exists.
        QVERIFY(!leiComDataExiste(dm, QStringLiteral("812"), QStringLiteral("  /  /    ")));
        QVERIFY(!leiComDataExiste(dm, QStringLiteral("81'2"), QStringLiteral("30/11/2016")));
        // The caller supplies the query with a single placeholder, and the typed code is bound to
        // it instead of being joined to the text.
        const QString responsavel = QStringLiteral("select * from TCEMT_RESP where PESS_MATRICULA = ?");
        QVERIFY(codigoExiste(dm, responsavel, QStringLiteral("1001"), false));
        // (the field takes the column's ten characters)
        QVERIFY(!codigoExiste(dm, responsavel, QStringLiteral("1' or ''='"), false));
        const QString periodo = QStringLiteral("select * FROM TCEMT_RESPATIV WHERE CODIGO = ?");
        // The last argument goes with the column: false for the registration, a text of ten
        // characters, and true for CODIGO. With true, " 1 " finds row 1, while "1'" is refused
        // without an error.
        QVERIFY(codigoExiste(dm, periodo, QStringLiteral(" 1 "), true));
        QVERIFY(!codigoExiste(dm, periodo, QStringLiteral("1'"), true));
        // None of the checks above, found or refused, may leave a transaction open on the data
        // module.
        QVERIFY(!dm.emTransacao());
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstRegrasCadastro)
#include "tst_regrascadastro.moc"
