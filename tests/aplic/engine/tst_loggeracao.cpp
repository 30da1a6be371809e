// Log da geração: marca de advertência, regra de duplicados, contadores e rótulos, lista de arquivos com
// entradas, LOG_ERROS.XML byte a byte, filtros da aba de log e o limitador de eventos.
#include "ContextoGeracao.h"
#include "ExecutorGerador.h"
#include "LimitadorEventos.h"
#include "LogGeracao.h"
#include "NotificadorGeracao.h"
#include "PacoteDados.h"
#include "PoliticaGeracao.h"
#include "SistemaArquivos.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Um log pronto para uso: contexto de uma carga mensal, tabela recriada, relógio fixo.
struct Bancada {
    // The order of these members matters: log is built from the five others, so it must stay
    // declared last, which also makes it the first destroyed. The tests keep changing arquivo and
    // ctx after construction and expect the log to see the new values.
    ContextoGeracao ctx;
    EstadoArquivo arquivo;
    TabelaMemoria tabela;
    NotificadorGeracaoGravador notificador;
    PoliticaGeracao politica;
    LogGeracao log;

    explicit Bancada(PoliticaGeracao p = PoliticaGeracao::formulario())
        : politica(p), log(ctx, arquivo, tabela, notificador, politica)
    {
        // The load type set here is what later appears as CARGA MENSAL in TIPOARQUIVO.
        definirCarga(ctx, {.tipo = CargaMensal});
        arquivo.ArqXML = QStringLiteral("EMPENHO.XML");
        // A fixed clock makes DATA and HORA predictable, down to the 120 milliseconds that the
        // byte comparison expects in the saved file.
        ctx.relogio = [] { return QDateTime(QDate(2017, 3, 31), QTime(14, 5, 9, 120)); };
        log.reiniciar();
    }

    // Advertencia lasts for a single call, because Log clears it. It is therefore set again before
    // each warning, while erro simply relies on finding it off.
    void aviso(const QString &d, const QString &r = QStringLiteral("Corrigir"), int reg = 1)
    {
        arquivo.Advertencia = true;
        log.Log(d, r, reg);
    }
    void erro(const QString &d, const QString &r = QStringLiteral("Corrigir"), int reg = 1)
    {
        log.Log(d, r, reg);
    }
};

// Qt Test runs the private slots in declaration order and feeds each _data slot to the slot of the
// same name. Every test that needs a log builds its own Bancada, so entries and counters don't
// carry over. The program folder is the exception: it is set outside the bench, and the two file
// tests put it back themselves.
class TstLogGeracao : public QObject
{
    Q_OBJECT

  private slots:
    void duplicados_data();
    void duplicados();
    void dezLinhasComOMesmoErro();
    void advertenciaNaoBloqueiaEMarcaSoUmaEntrada();
    void rotulosNoSingularENoPlural();
    void textosCortadosNaLarguraContamComoIguais();
    void quinhentosArquivosNoFiltro();
    void semTelaGuardaTudoComCodigo();
    void arquivoLogErrosByteAByte();
    void arquivoLogErrosVazioNoInicio();
    void filtros_data();
    void filtros();
    void limitador();
};

void TstLogGeracao::duplicados_data()
{
    // Only "A" changes what is logged. "E" and "-" both leave the warning mark alone, and "-" also
    // asks duplicados to check that the second entry came out as ERRO.
    QTest::addColumn<QStringList>("chamadas"); // "E|arquivo|texto" ou "A|arquivo|texto"
    QTest::addColumn<int>("entradas");
    QTest::addColumn<int>("errosGeral");
    QTest::addColumn<int>("ignorados");

    // The repeat adds no entry and no error; it only raises the ignored counter, hence 1, 1, 1.
    QTest::newRow("mesmo erro duas vezes")
        << QStringList{"E|EMPENHO.XML|x", "E|EMPENHO.XML|x"} << 1 << 1 << 1;
    // Status is part of what makes two entries equal, so both are kept, but only the error counts
    // in ErrosGeral.
    QTest::newRow("advertência e erro com o mesmo texto")
        << QStringList{"A|EMPENHO.XML|x", "E|EMPENHO.XML|x"} << 2 << 1 << 0;
    QTest::newRow("mesmo texto em dois arquivos")
        << QStringList{"E|EMPENHO.XML|x", "E|LEI.XML|x"} << 2 << 2 << 0;
    QTest::newRow("apóstrofo na descrição")
        << QStringList{"E|EMPENHO.XML|Credor D'Ávila sem CPF", "E|EMPENHO.XML|Credor D'Ávila sem CPF"} << 1
        << 1 << 1;
    QTest::newRow("caixa diferente não é repetição")
        << QStringList{"E|EMPENHO.XML|abc", "E|EMPENHO.XML|ABC"} << 2 << 2 << 0;
    // A dropped warning also counts as ignored, although neither call touches ErrosGeral.
    QTest::newRow("advertência repetida") << QStringList{"A|EMPENHO.XML|x", "A|EMPENHO.XML|x"} << 1 << 0 << 1;
    QTest::newRow("depois de advertência o próximo é erro")
        << QStringList{"A|EMPENHO.XML|x", "-|EMPENHO.XML|y"} << 2 << 1 << 0;
}

void TstLogGeracao::duplicados()
{
    QFETCH(QStringList, chamadas);
    QFETCH(int, entradas);
    QFETCH(int, errosGeral);
    QFETCH(int, ignorados);

    Bancada b;
    for (const QString &c : chamadas) {
        // The parts are mark, file and text, so a description in the data rows can't contain the
        // separator itself.
        const QStringList p = c.split(QLatin1Char('|'));
        b.arquivo.ArqXML = p[1];
        if (p[0] == QLatin1String("A"))
            b.arquivo.Advertencia = true;
        b.log.Log(p[2], QStringLiteral("Corrigir"), 1);
        // Checked after every call, so the mark must also be cleared when the entry is dropped as
        // a duplicate, as in the repeated warning row.
        QVERIFY(!b.arquivo.Advertencia);
    }
    QCOMPARE(b.tabela.quantidade(), entradas);
    QCOMPARE(b.ctx.ErrosGeral, errosGeral);
    QCOMPARE(b.ctx.ErroIgnorado, ignorados);
    if (chamadas.last().startsWith(QLatin1String("-")))
        QCOMPARE(b.tabela.texto(1, QStringLiteral("STATUS")), QStringLiteral("ERRO"));
}

void TstLogGeracao::dezLinhasComOMesmoErro()
{
    Bancada b;
    // The record number changes from 1 to 10 but doesn't take part in the duplicate rule. The
    // first call is stored with REGISTRO 1 and the other nine are only counted as ignored.
    for (int i = 1; i <= 10; ++i)
        b.erro(QStringLiteral("Credor sem CPF"), QStringLiteral("Cadastro > Credores"), i);
    QCOMPARE(b.tabela.quantidade(), 1);
    QCOMPARE(b.tabela.inteiro(0, QStringLiteral("REGISTRO")), 1);
    QCOMPARE(b.arquivo.QtdErros, 1);
    QCOMPARE(b.ctx.ErrosGeral, 1);
    QCOMPARE(b.ctx.ErroIgnorado, 9);
    QVERIFY(b.arquivo.ComErros);
    QCOMPARE(b.notificador.rotulosIgnorados.last(), QStringLiteral("9 Erros Ignorados Duplicados."));
    QCOMPARE(b.notificador.rotulosErros.last(), QStringLiteral("1 Erro Encontrado."));
}

void TstLogGeracao::advertenciaNaoBloqueiaEMarcaSoUmaEntrada()
{
    Bancada b;
    b.aviso(QStringLiteral("Parece estranho"));
    QVERIFY(!b.arquivo.ComErros);
    QCOMPARE(b.arquivo.QtdErros, 0);
    QCOMPARE(b.ctx.ErrosGeral, 0);
    // TipoERRO keeps the status of the last call even though the Advertencia mark has already been
    // cleared.
    QCOMPARE(b.arquivo.TipoERRO, QStringLiteral("ADVERTENCIA"));
    QCOMPARE(b.tabela.texto(0, QStringLiteral("STATUS")), QStringLiteral("ADVERTENCIA"));
    QCOMPARE(b.tabela.texto(0, QStringLiteral("TIPOARQUIVO")), QStringLiteral("CARGA MENSAL"));
    QCOMPARE(b.tabela.valor(0, QStringLiteral("DATA")).toDate(), QDate(2017, 3, 31));
    QCOMPARE(b.tabela.valor(0, QStringLiteral("HORA")).toTime(), QTime(14, 5, 9, 120));
    QVERIFY(b.notificador.rotulosErros.size() == 1); // só o "..." do início
}

void TstLogGeracao::rotulosNoSingularENoPlural()
{
    QCOMPARE(LogGeracao::textoErrosEncontrados(1), QStringLiteral("1 Erro Encontrado."));
    QCOMPARE(LogGeracao::textoErrosEncontrados(2), QStringLiteral("2 Erros Encontrados."));
    QCOMPARE(LogGeracao::textoErrosIgnorados(1), QStringLiteral("1 Erro Ignorados Duplicados."));
    QCOMPARE(LogGeracao::textoErrosIgnorados(3), QStringLiteral("3 Erros Ignorados Duplicados."));
}

void TstLogGeracao::textosCortadosNaLarguraContamComoIguais()
{
    // Duas descrições que só diferem depois do caractere 5000 ficam iguais na tabela: uma entrada só.
    Bancada b;
    // The base fills the 5000 character width of DESCRICAO exactly, so the A and the B are
    // character 5001. The test passes only if the text is cut before it is compared with the
    // stored entries.
    const QString base(5000, QLatin1Char('x'));
    b.erro(base + QStringLiteral("A"));
    b.erro(base + QStringLiteral("B"));
    QCOMPARE(b.tabela.quantidade(), 1);
    QCOMPARE(b.ctx.ErroIgnorado, 1);
}

void TstLogGeracao::quinhentosArquivosNoFiltro()
{
    Bancada b;
    // 501 names, ARQ0 to ARQ500, go one past the limit of the filter list, so the last one is left
    // out.
    for (int i = 0; i < 501; ++i) {
        b.arquivo.ArqXML = QStringLiteral("ARQ%1.XML").arg(i);
        b.erro(QStringLiteral("x"));
    }
    // Going back to a listed file with a new text adds entry 502 without repeating ARQ0.XML in the
    // list.
    b.arquivo.ArqXML = QStringLiteral("ARQ0.XML");
    b.erro(QStringLiteral("y"));
    QCOMPARE(b.log.ErrosTabelas().size(), 500);
    QVERIFY(!b.log.ErrosTabelas().contains(QStringLiteral("ARQ500.XML")));
    QCOMPARE(b.notificador.arquivosNoFiltro.size(), 500);
    QCOMPARE(b.notificador.arquivosNoFiltro, b.log.ErrosTabelas());
    QCOMPARE(b.tabela.quantidade(), 502); // o nome fora da lista não impede a entrada
}

void TstLogGeracao::semTelaGuardaTudoComCodigo()
{
    // Under this policy repeats are stored too: three calls give three entries, two of them
    // errors. The table also has other field names, with a one-letter code in tipo instead of the
    // word in STATUS.
    Bancada b(PoliticaGeracao::semTela());
    b.erro(QStringLiteral("x"));
    b.erro(QStringLiteral("x"));
    b.aviso(QStringLiteral("x"));
    QCOMPARE(b.tabela.quantidade(), 3);
    QCOMPARE(b.ctx.ErrosGeral, 2);
    QCOMPARE(b.tabela.campos().at(0).nome, QStringLiteral("erro"));
    QCOMPARE(b.tabela.texto(2, QStringLiteral("tipo")), QStringLiteral("A"));
    QCOMPARE(b.tabela.texto(0, QStringLiteral("tipo")), QStringLiteral("E"));
    QCOMPARE(b.tabela.texto(0, QStringLiteral("problema")), QStringLiteral("x"));
    QCOMPARE(b.tabela.texto(0, QStringLiteral("Arquivo")), QStringLiteral("EMPENHO.XML"));
    // Not even the initial label from reiniciar is sent here, unlike with the form policy.
    QVERIFY(b.notificador.rotulosErros.isEmpty());
}

void TstLogGeracao::arquivoLogErrosByteAByte()
{
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    // Must come before salvar and caminhoArquivo so that both work inside the temporary folder.
    SistemaArquivos::definirPastaPrograma(pasta.path() + QLatin1Char('/'));
    Bancada b;
    b.arquivo.ArqXML = QStringLiteral("LEI.XML");
    b.erro(QStringLiteral("Lei/Ano não pode ser vazio"),
           QStringLiteral("LANÇTO MANUAL > 01.00 - Lei > Cadastre a Lei por completo"), 3);
    b.arquivo.ArqXML = QStringLiteral("AGENCIA.XML");
    // Covers the five characters that are escaped in the XML, plus trailing spaces, which are
    // expected to be gone from both texts in the file.
    b.aviso(QStringLiteral("Texto com \"aspas\", <sinais> & D'Ávila  "), QStringLiteral("Ver  "), 12);
    b.log.salvar();

    QFile f(LogGeracao::caminhoArquivo());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Accented letters are written as UTF-8 bytes. A \x escape takes in every hex digit that
    // follows, so if the text after one is changed to start with a digit or a letter from A to F,
    // split the literal there. CHANGE_LOG has three numbers per row, "1 0 4" and "2 0 4" for the
    // two entries, and HORA has no separator between seconds and milliseconds.
    const QByteArray esperado =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET "
        "Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"STATUS\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"11\"/>"
        "<FIELD attrname=\"TIPOARQUIVO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"50\"/>"
        "<FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"50\"/>"
        "<FIELD attrname=\"REGISTRO\" fieldtype=\"i4\"/>"
        "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"5000\"/>"
        "<FIELD attrname=\"RESOLVER\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"5000\"/>"
        "<FIELD attrname=\"DATA\" fieldtype=\"date\"/><FIELD attrname=\"HORA\" fieldtype=\"time\"/></FIELDS>"
        "<PARAMS CHANGE_LOG=\"1 0 4 2 0 4\"/></METADATA><ROWDATA>"
        "<ROW RowState=\"4\" STATUS=\"ERRO\" TIPOARQUIVO=\"CARGA MENSAL\" ARQUIVO=\"LEI.XML\" REGISTRO=\"3\" "
        "DESCRICAO=\"Lei/Ano n\xC3\xA3o pode ser vazio\" "
        "RESOLVER=\"LAN\xC3\x87TO MANUAL &gt; 01.00 - Lei &gt; Cadastre a Lei por completo\" "
        "DATA=\"20170331\" "
        "HORA=\"14:05:09120\"/>"
        "<ROW RowState=\"4\" STATUS=\"ADVERTENCIA\" TIPOARQUIVO=\"CARGA MENSAL\" ARQUIVO=\"AGENCIA.XML\" "
        "REGISTRO=\"12\" "
        "DESCRICAO=\"Texto com &quot;aspas&quot;, &lt;sinais&gt; &amp; D&apos;\xC3\x81vila\" "
        "RESOLVER=\"Ver\" "
        "DATA=\"20170331\" HORA=\"14:05:09120\"/>"
        "</ROWDATA></DATAPACKET>";
    const QByteArray lido = f.readAll();
    // Comparing the prefix first shows the differing content on failure; the size check then
    // limits what may follow it.
    QCOMPARE(lido.left(esperado.size()), esperado);
    QVERIFY(lido.size() <= esperado.size() + 2); // no máximo uma quebra de linha no fim
    // The temporary folder is deleted when pasta goes out of scope, so the program folder must
    // stop pointing to it.
    SistemaArquivos::definirPastaPrograma(QString());
}

void TstLogGeracao::arquivoLogErrosVazioNoInicio()
{
    QTemporaryDir pasta;
    SistemaArquivos::definirPastaPrograma(pasta.path() + QLatin1Char('/'));
    Bancada b;
    // Saving with no entries still has to write a readable packet with its field definitions, the
    // same eight listed in the byte test.
    b.log.salvar();
    const TabelaMemoria lida = lerPacote(LogGeracao::caminhoArquivo());
    QCOMPARE(lida.quantidade(), 0);
    QCOMPARE(lida.quantidadeCampos(), 8);
    LogGeracao::apagarArquivo();
    QVERIFY(!QFile::exists(LogGeracao::caminhoArquivo()));
    LogGeracao::apagarArquivo(); // sem o arquivo não é falha
    SistemaArquivos::definirPastaPrograma(QString());
}

void TstLogGeracao::filtros_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("visiveis"); // descrições que ficam

    QTest::newRow("tudo") << "Erros e Advertências"
                          << "TODOS" << QStringList{"e1", "a1", "e2"};
    QTest::newRow("vazio") << ""
                           << "TODOS" << QStringList{"e1", "a1", "e2"};
    QTest::newRow("erros") << "Erros"
                           << "TODOS" << QStringList{"e1", "e2"};
    QTest::newRow("advertências") << "Advertências"
                                  << "TODOS" << QStringList{"a1"};
    // Status and file conditions are combined: here only the file restricts, and in the rows below
    // both must match.
    QTest::newRow("só arquivo") << "Erros e Advertências"
                                << "LEI.XML" << QStringList{"e2"};
    QTest::newRow("erros do arquivo") << "Erros"
                                      << "EMPENHO.XML" << QStringList{"e1"};
    QTest::newRow("advertências do arquivo sem nenhuma") << "Advertências"
                                                         << "LEI.XML" << QStringList{};
}

void TstLogGeracao::filtros()
{
    QFETCH(QString, status);
    QFETCH(QString, xml);
    QFETCH(QStringList, visiveis);

    Bancada b;
    b.erro(QStringLiteral("e1"));
    b.aviso(QStringLiteral("a1"));
    b.arquivo.ArqXML = QStringLiteral("LEI.XML");
    b.erro(QStringLiteral("e2"));
    // Ties the rows to the texts the status filter really offers, so renaming an option there
    // fails here.
    QVERIFY(LogGeracao::itensFiltroStatus().contains(status));
    b.tabela.definirFiltro(LogGeracao::filtro(status, xml));
    // With a filter set, quantidade and texto see only the visible rows, so the loop collects just
    // what passes, in insertion order.
    QStringList r;
    for (int i = 0; i < b.tabela.quantidade(); ++i)
        r.append(b.tabela.texto(i, QStringLiteral("DESCRICAO")));
    QCOMPARE(r, visiveis);
}

void TstLogGeracao::limitador()
{
    qint64 agora = 1000;
    // The clock lambda captures agora by reference, so changing the variable moves the limiter's
    // time.
    LimitadorEventos l(200, [&] { return agora; });
    QVERIFY(l.liberar());
    QVERIFY(!l.liberar());
    // 199 after the release at 1000 is still refused and 200 passes, so the limit is inclusive.
    // The refusal at 1199 must not restart the interval, or 1200 would be refused too.
    agora += 199;
    QVERIFY(!l.liberar());
    agora += 1;
    QVERIFY(l.liberar());
    QVERIFY(!l.liberar());
    // reiniciar forgets the last release, so the next call passes although the clock hasn't moved.
    l.reiniciar();
    QVERIFY(l.liberar());
}

} // namespace

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstLogGeracao)
#include "tst_loggeracao.moc"
