// Assinaturas dos relatórios: o arquivo ASSINATURA_RELATORIO.XML (criado quando falta, nunca substituído
// quando ilegível, um registro por entidade), o preenchimento pelo cadastro da entidade com o código
// ligado, a pergunta antes da impressão e os passos de impressão de um anexo sobre o banco.
#include "AmbienteTelas.h"
#include "AssinaturasRelatorio.h"
#include "CaminhoDB.h"
#include "ErroAplicacao.h"
#include "ModeloAnexo.h"

#include <QFile>
#include <QTest>

namespace
{

// Flattens a block to "S|name|post|cpf" so that cases can compare one string. A missing block
// gives "<nenhum>", which keeps it apart from a block with empty fields, "S|||".
QString descrever(const std::optional<BlocoAssinatura> &b)
{
    if (!b)
        return QStringLiteral("<nenhum>");
    return QStringList{b->mostrar ? "S" : "N", b->nome, b->cargo, b->cpf}.join(QLatin1Char('|'));
}

// Builds a record whose three blocks differ in flag, texts and type (1, 2, 0), so a swap between
// blocks would show. The code is stored as received, which lets callers pass "007" or an empty
// text and leave normalising to gravar().
RegistroAssinatura registroDeExemplo(const QString &codigo)
{
    RegistroAssinatura r;
    r.codigo = codigo;
    r.blocos[0] = {{true, QStringLiteral("ANA"), QStringLiteral("PREFEITA"), QStringLiteral("111")}, 1};
    r.blocos[1] = {{false, QStringLiteral("BRUNO"), QStringLiteral("CONTADOR"), QStringLiteral("222")}, 2};
    r.blocos[2] = {{true, QStringLiteral("CARLA"), QStringLiteral("TESOUREIRA"), QStringLiteral("333")}, 0};
    return r;
}

// Returns the raw bytes for comparison. A file that cannot be opened and an empty one both give an
// empty array.
QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Unlike a suite that shares one fixture, this one prepares and releases the environment around
// every case and data row, because the cases write the signature file and would otherwise see each
// other's records.
class TstAssinaturasRelatorio : public QObject
{
    Q_OBJECT

  private slots:
    void init() { QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo)); }
    void cleanup() { m_amb.liberar(); }

    void normalizarCodigo_data();
    void normalizarCodigo();
    void camposDoArquivo();
    void arquivoAusenteECriadoVazio();
    void confirmarDuasVezesMantemUmRegistro();
    void arquivoIlegivelNaoESubstituido();
    void gravacaoQueFalhaMantemOArquivo();
    void doCadastro_data();
    void doCadastro();
    void verificaAssinatura_data();
    void verificaAssinatura();
    void imprimirAnexoSobreOBanco_data();
    void imprimirAnexoSobreOBanco();

  private:
    // Gives the cases a database connection through dm(), a folder through pasta(), and a
    // notificador whose answers they set beforehand.
    AmbienteTelas m_amb;
};

// The result is the key under which records are kept, so different spellings of one code must
// meet: an empty code becomes "0", the consolidated entity.
void TstAssinaturasRelatorio::normalizarCodigo_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("codigo");
    // clang-format off
    QTest::newRow("vazio") << "" << "0";
    QTest::newRow("zeros à esquerda") << "007" << "7";
    // Of 0012345 the last four digits remain, 2345.
    QTest::newRow("só os quatro últimos") << "0012345" << "2345";
    // Characters other than digits are dropped and the rest closes up: 1'2a3 becomes 123.
    QTest::newRow("letras e aspas fora") << "1'2a3" << "123";
    // clang-format on
}

void TstAssinaturasRelatorio::normalizarCodigo()
{
    QFETCH(QString, digitado);
    QFETCH(QString, codigo);
    QCOMPARE(AssinaturasRelatorio::normalizarCodigo(digitado), codigo);
}

// Pins name, type, width and order of the file's fields: the code, four fields for each of three
// blocks, then three types, 1 + 12 + 3 = 16. A change in any of these alters the layout of the
// stored records.
void TstAssinaturasRelatorio::camposDoArquivo()
{
    QStringList campos;
    for (const DefCampo &c : AssinaturasRelatorio::campos())
        campos << QStringLiteral("%1:%2:%3").arg(c.nome).arg(int(c.tipo)).arg(c.largura);
    const auto t = [](TipoCampo tipo) { return QString::number(int(tipo)); };
    const QString txt = t(TipoCampo::Texto), bol = t(TipoCampo::Booleano), in = t(TipoCampo::Inteiro);
    QStringList esperado{"COD_EMPRESA:" + txt + ":6"};
    for (const char *p : {"ESQUERDA", "CENTRO", "DIREITA"})
        esperado << QStringLiteral("FAZ_%1:%2:0").arg(p, bol) << QStringLiteral("NOME_%1:%2:200").arg(p, txt)
                 << QStringLiteral("CARGO_%1:%2:200").arg(p, txt)
                 << QStringLiteral("CPF_%1:%2:20").arg(p, txt);
    // A loop of its own is needed because the TIPO fields come after the fields of all three
    // blocks, not next to their own block.
    for (const char *p : {"ESQUERDA", "CENTRO", "DIREITA"})
        esperado << QStringLiteral("TIPO_%1:%2:0").arg(p, in);
    QCOMPARE(campos, esperado);
}

// Constructing the object only settles the path; the file must appear with abrir(), which the
// existence checks before and after it show.
void TstAssinaturasRelatorio::arquivoAusenteECriadoVazio()
{
    AssinaturasRelatorio a;
    QCOMPARE(a.arquivo(), SistemaArquivos::caminhoReal(CaminhoDB(QStringLiteral("D"))) +
                              QStringLiteral("ASSINATURA_RELATORIO.XML"));
    QVERIFY(!QFile::exists(a.arquivo()));
    a.abrir();
    QVERIFY(QFile::exists(a.arquivo()));
    QVERIFY(conteudo(a.arquivo()).startsWith("\x96\x19\xE0\xBD")); // pacote binário
    QVERIFY(a.tabela().vazia());
    QVERIFY(!a.registro(QStringLiteral("0")));
}

// "007" and "7" normalise to the same key, so the second gravar() must replace the first record.
// The empty code is stored as "0", which leaves two records in all.
void TstAssinaturasRelatorio::confirmarDuasVezesMantemUmRegistro()
{
    AssinaturasRelatorio a;
    a.abrir();
    a.gravar(registroDeExemplo(QStringLiteral("007")));
    RegistroAssinatura outro = registroDeExemplo(QStringLiteral("7"));
    outro.blocos[2].bloco.mostrar = false;
    outro.blocos[2].bloco.nome = QStringLiteral("CARLA NOVA");
    a.gravar(outro);
    a.gravar(registroDeExemplo(QString())); // consolidado

    // A second object reads the file again, so the checks below see what reached the disk and not
    // what the first object kept in memory.
    AssinaturasRelatorio lido;
    lido.abrir();
    QCOMPARE(lido.tabela().quantidade(), 2);
    // The lookup normalises too: "0007" finds the record stored as "7".
    const auto r = lido.registro(QStringLiteral("0007"));
    QVERIFY(r);
    QCOMPARE(r->codigo, QStringLiteral("7"));
    QStringList blocos;
    for (const AssinaturaGravada &b : r->blocos)
        blocos << descrever(b.bloco) + QLatin1Char('|') + QString::number(b.tipo);
    QCOMPARE(blocos, (QStringList{"S|ANA|PREFEITA|111|1", "N|BRUNO|CONTADOR|222|2",
                                  "N|CARLA NOVA|TESOUREIRA|333|0"}));
    QVERIFY(lido.registro(QStringLiteral("0")));
}

// Puts plain text where the binary package should be, then checks that neither opening nor saving
// overwrites it.
void TstAssinaturasRelatorio::arquivoIlegivelNaoESubstituido()
{
    AssinaturasRelatorio a;
    QFile f(a.arquivo());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("isto não é um pacote");
    // Closing flushes the text to disk before abrir() reads the file.
    f.close();
    try {
        a.abrir();
        // Reached only if abrir() did not throw. The try block is used here, and not
        // QVERIFY_THROWS_EXCEPTION, because the message itself is checked as well.
        QFAIL("um arquivo ilegível é erro");
    } catch (const ErroAplicacao &e) {
        QVERIFY2(e.mensagem().startsWith(QStringLiteral("Não foi possível ler o arquivo de assinaturas")),
                 qPrintable(e.mensagem()));
    }
    // Nem a gravação de um registro substitui o arquivo que não pôde ser lido.
    AssinaturasRelatorio b;
    // This object never called abrir(), so gravar() itself must fail on the unreadable file before
    // writing anything.
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, b.gravar(registroDeExemplo(QStringLiteral("1"))));
    QCOMPARE(conteudo(a.arquivo()), QByteArray("isto não é um pacote"));
}

void TstAssinaturasRelatorio::gravacaoQueFalhaMantemOArquivo()
{
    // The folder sem_pasta is not created by this test, so abrir() has nowhere to create the
    // missing file and must throw.
    AssinaturasRelatorio a(m_amb.pasta() + QStringLiteral("sem_pasta/ASSINATURA_RELATORIO.XML"));
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, a.abrir());

    AssinaturasRelatorio b;
    b.abrir();
    b.gravar(registroDeExemplo(QStringLiteral("1")));
    const QByteArray antes = conteudo(b.arquivo());
    // A pasta some: a gravação falha e o registro em memória fica como estava.
    AssinaturasRelatorio c(m_amb.pasta() + QStringLiteral("sem_pasta/ASSINATURA_RELATORIO.XML"));
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, c.gravar(registroDeExemplo(QStringLiteral("2"))));
    // After the failed write the new record must not be found in memory either, or the object
    // would offer signatures that were never saved.
    QVERIFY(!c.registro(QStringLiteral("2")));
    QCOMPARE(conteudo(b.arquivo()), antes);
}

// As the rows show, role 1 is the authority, 2 the accountant, 3 the treasurer and 0 no role.
// "<nenhum>" means no block at all.
void TstAssinaturasRelatorio::doCadastro_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("papel");
    QTest::addColumn<QString>("bloco");
    // clang-format off
    QTest::newRow("autoridade") << "1" << 1 << "S|JOÃO DA SILVA|PREFEITO MUNICIPAL|111.444.777-35";
    QTest::newRow("contador sem coluna de cargo") << "0001" << 2 << "S|MARIA APARECIDA SOUZA|CONTADOR|529.982.247-25";
    // The entity exists but has no treasurer, so the result is a block marked to print with empty
    // texts, not a missing block.
    QTest::newRow("tesoureiro vazio") << "1" << 3 << "S|||";
    QTest::newRow("câmara") << "2" << 1 << "S|JOSÉ PEREIRA LIMA|PRESIDENTE DA CÂMARA|123.456.789-09";
    QTest::newRow("consolidado não tem cadastro") << "" << 1 << "<nenhum>";
    QTest::newRow("entidade inexistente") << "99" << 1 << "<nenhum>";
    // The whole text is taken as one code value. No entity has it, so nothing comes back, not even
    // entity 1, whose number opens the text.
    QTest::newRow("texto com aspas é só um código") << "1' OR '1'='1" << 1 << "<nenhum>";
    QTest::newRow("papel em branco") << "1" << 0 << "<nenhum>";
    // clang-format on
}

void TstAssinaturasRelatorio::doCadastro()
{
    QFETCH(QString, codigo);
    QFETCH(int, papel);
    QFETCH(QString, bloco);
    QCOMPARE(descrever(AssinaturasRelatorio::doCadastro(m_amb.dm().Conexao(), codigo, papel)), bloco);
}

// The column imprime is the expected return value: answering Sim stops the printing so that
// signatures can be defined first, and Nao lets it go on without them.
void TstAssinaturasRelatorio::verificaAssinatura_data()
{
    QTest::addColumn<bool>("comRegistro");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("imprime");
    QTest::addColumn<bool>("pergunta");
    // clang-format off
    QTest::newRow("com registro não pergunta") << true << int(Botao::Sim) << true << false;
    QTest::newRow("sem registro, Sim: define antes") << false << int(Botao::Sim) << false << true;
    QTest::newRow("sem registro, Não: imprime sem blocos") << false << int(Botao::Nao) << true << true;
    // clang-format on
}

void TstAssinaturasRelatorio::verificaAssinatura()
{
    QFETCH(bool, comRegistro);
    QFETCH(int, resposta);
    QFETCH(bool, imprime);
    QFETCH(bool, pergunta);
    AssinaturasRelatorio a;
    // Without a record the object is passed on unopened; the later check that the file exists
    // shows that VerificaAssinatura opens and creates it by itself.
    if (comRegistro) {
        a.abrir();
        a.gravar(registroDeExemplo(QStringLiteral("7")));
    }
    // The answer must be queued before the call. It is set even where no question is expected, and
    // the empty message list then proves that none was asked.
    m_amb.notificador.respostas = {Botao(resposta)};
    std::optional<RegistroAssinatura> r;
    QCOMPARE(VerificaAssinatura(a, QStringLiteral("007"), r), imprime);
    QCOMPARE(r.has_value(), comRegistro);
    QVERIFY(QFile::exists(a.arquivo()));
    const QStringList m = m_amb.mensagens();
    if (pergunta)
        QCOMPARE(
            m, QStringList{QStringLiteral(
                   "Relatório sem Assinatura definida para a Entidade: \"7\"\nDeseja definir as assinaturas "
                   "agora?\n\nObs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas.")});
    else
        QVERIFY(m.isEmpty());
}

// The only stored record belongs to entity 2. The consolidated case therefore prints no blocks,
// and "002" prints the first and third, as the middle one is marked not to show.
void TstAssinaturasRelatorio::imprimirAnexoSobreOBanco_data()
{
    QTest::addColumn<QString>("codEmp");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("assinaturas"); // blocos que imprimem
    // clang-format off
    QTest::newRow("consolidado") << "0" << "MUNICÍPIO DE DEMONSTRAÇÃO - MT  (Cód. TCE - 1111111)" << QStringList{"1|CÂMARA MUNICIPAL", "1|GABINETE DO PREFEITO"} << "";
    QTest::newRow("câmara") << "002" << "CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO  (Cód. TCE - 2222222)" << QStringList{"1|CÂMARA MUNICIPAL"} << "ANA,CARLA";
    // clang-format on
}

// Takes a small annex defined here through the printing steps: signature check, choice of entity
// and month, then preparation of the report from the database.
void TstAssinaturasRelatorio::imprimirAnexoSobreOBanco()
{
    QFETCH(QString, codEmp);
    QFETCH(QString, entidade);
    QFETCH(QStringList, linhas);
    QFETCH(QString, assinaturas);
    DefinicaoAnexo anexo;
    anexo.classe = QStringLiteral("TFrmAnexoTeste");
    anexo.numero = QStringLiteral("T");
    anexo.colunas = {{QStringLiteral("Qtde"), QStringLiteral("QTDE"), FormatoColuna::Inteiro, 10},
                     {QStringLiteral("Unidade"), QStringLiteral("NOME"), FormatoColuna::Texto, 90}};
    anexo.consulta = [](const PeriodoAnexo &p) {
        // The values are bound by position: end of month first, month number second. For "02" the
        // date falls in month 2 and the condition holds; a date from another month would leave the
        // report without rows.
        ConsultaAnexo q{QStringLiteral("SELECT 1 AS QTDE, U.NOME FROM TABUNIDADE U WHERE U.UNIDADE = '001' "
                                       "AND EXTRACT(MONTH FROM CAST(? AS DATE)) = ?"),
                        {p.fimMes(), p.mes.toInt()}};
        // Adds the entity condition to the query, so it must come before the ORDER BY, which has
        // to close the statement.
        q += p.filtroEntidade(QStringLiteral("U.EMPRESA"));
        q.texto += QStringLiteral(" ORDER BY U.NOME");
        return q;
    };
    AssinaturasRelatorio a;
    a.abrir();
    a.gravar(registroDeExemplo(QStringLiteral("2")));
    std::optional<RegistroAssinatura> r;
    m_amb.notificador.respostas = {Botao::Nao};
    // The return value is not used; what matters is r, which stays empty in the consolidated case
    // after the answer Nao.
    VerificaAssinatura(a, codEmp, r);

    EscolhaAnexo e;
    e.CodEMP = AssinaturasRelatorio::normalizarCodigo(codEmp);
    e.MesATU = QStringLiteral("02");
    // All three regions start as on or off with the existence of a record. The centre is then
    // corrected from the record's own flag, which is false in the example; the other two flags are
    // true already.
    e.RegiaoESQ = e.RegiaoCEN = e.RegiaoDIR = r.has_value();
    if (r) {
        e.RegiaoCEN = r->blocos[1].bloco.mostrar;
    }
    // The print date and time are fixed, so the report does not depend on the clock of the
    // machine.
    const DescricaoRelatorio d =
        ModeloAnexo::preparar(anexo, e, m_amb.dm(), r, QDateTime(QDate(2017, 3, 1), QTime(8, 0)));
    QCOMPARE(d.titulo, QStringLiteral("ANEXO T\n") + entidade);
    QCOMPARE(d.subtitulo.last(), QStringLiteral("Mês/Ano: 02/2017"));
    QStringList obtidas;
    for (const QStringList &l : d.grupos.first().linhas)
        obtidas << l.join(QLatin1Char('|'));
    QCOMPARE(obtidas, linhas);
    QStringList nomes;
    for (const BlocoAssinatura &b : d.assinaturas)
        if (b.mostrar)
            nomes << b.nome;
    QCOMPARE(nomes.join(QLatin1Char(',')), assinaturas);
}

QTEST_MAIN(TstAssinaturasRelatorio)
#include "tst_assinaturasrelatorio.moc"
