// Importação das planilhas de referência do TCE: leitura da primeira planilha (.xlsx montado aqui, .xls da
// pasta planilhas pelo leitor-xls), conversão de cada tabela, zeros à esquerda, parada na primeira linha em
// branco, arquivo unificado 2015 + 2017 com a reescrita do código da receita, planilhas hostis recusadas com
// a planilha, linha e coluna na mensagem e o arquivo antigo intacto quando nada foi lido.
#include "ErroAplicacao.h"
#include "ImportaXLS.h"
#include "LeitorPlanilha.h"
#include "PacoteDados.h"
#include "PastasTeste.h"
#include "PlanilhasTeste.h"
#include "ProcessosTeste.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace
{

QStringList campos(const QList<CampoReferencia> &lista)
{
    QStringList r;
    for (const CampoReferencia &c : lista)
        r << QStringLiteral("%1:%2:%3:%4").arg(c.nome).arg(c.largura).arg(c.coluna).arg(c.zeros);
    return r;
}

bool gravarPacote(const QString &arquivo, const QList<CampoReferencia> &lista, const QStringList &linhas)
{
    QList<DefCampo> defs;
    for (const CampoReferencia &c : lista)
        defs << DefCampo::texto(c.nome, c.largura);
    TabelaMemoria t(defs);
    for (const QString &l : linhas) {
        QVariantList valores;
        for (const QString &v : l.split(QLatin1Char('|')))
            valores << v;
        t.acrescentar(valores);
    }
    t.mesclarAlteracoes();
    salvarPacote(t, arquivo, FormaPacote::XmlAnsi);
    return QFile::exists(arquivo);
}

bool gravarBytes(const QString &arquivo, const QByteArray &dados)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

QByteArray arquivoTeste(const char *relativo)
{
    QFile f(aplicTeste(relativo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray lerBytes(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

const QString CABECALHO = QStringLiteral("EXERCICIO|CODIGO|DESCRICAO|TIPO|PAI");

quint64 lerLE(const QByteArray &b, qsizetype pos, int bytes)
{
    quint64 n = 0;
    for (int i = bytes - 1; i >= 0; --i)
        n = (n << 8) | quint8(b.at(pos + i));
    return n;
}

QByteArray numeroLE(quint64 n, int bytes)
{
    QByteArray b;
    for (int i = 0; i < bytes; ++i)
        b += char((n >> (8 * i)) & 0xFF);
    return b;
}

// The archive with a zip64 end record and its locator put between its list and its end record, as a writer
// of large archives puts them: the zip64 record counting `menos` entries fewer than the list holds, the end
// record's values at their maximum or the same as the zip64 record's, and the locator where it belongs
// (before the end record), in the end record's comment, or naming two disks.
QByteArray comZip64(const QByteArray &zip, bool maximo, quint64 menos = 0, const QString &localizador = {})
{
    const qsizetype e = zip.lastIndexOf("PK\x05\x06");
    const quint64 entradas = lerLE(zip, e + 10, 2);
    const QByteArray registro = "PK\x06\x06" + numeroLE(44, 8) + numeroLE(45, 2) + numeroLE(45, 2) +
                                numeroLE(0, 4) + numeroLE(0, 4) + numeroLE(entradas - menos, 8) +
                                numeroLE(entradas - menos, 8) + numeroLE(lerLE(zip, e + 12, 4), 8) +
                                numeroLE(lerLE(zip, e + 16, 4), 8);
    const QByteArray locador = "PK\x06\x07" + numeroLE(0, 4) + numeroLE(quint64(e), 8) +
                               numeroLE(localizador == "dois discos" ? 2 : 1, 4);
    QByteArray fim = zip.mid(e, 22);
    if (maximo)
        fim.replace(8, 12, QByteArray(12, '\xFF'));
    if (localizador == "no comentário")
        return zip.left(e) + registro + fim.replace(20, 2, numeroLE(20, 2)) + locador;
    return zip.left(e) + registro + locador + fim;
}

// The bytes a text gives, "\xNN" standing for the byte NN (hexadecimal), each other character in UTF-8.
QByteArray bytesDoTexto(const QString &texto)
{
    const QByteArray u = texto.toUtf8();
    QByteArray r;
    for (qsizetype i = 0; i < u.size(); ++i) {
        if (u.mid(i, 2) == "\\x" && i + 4 <= u.size()) {
            r += char(u.mid(i + 2, 2).toUInt(nullptr, 16));
            i += 3;
        } else {
            r += u.at(i);
        }
    }
    return r;
}

// The bytes of an archive written by criarZip, changed as a row of the tables says; empty when the change
// cannot be made.
QByteArray alterarArquivo(QByteArray zip, const QString &alteracao)
{
    const qsizetype e = zip.lastIndexOf("PK\x05\x06");
    const auto somar = [&](qsizetype pos, int bytes, qint64 n) {
        zip.replace(e + pos, bytes, numeroLE(lerLE(zip, e + pos, bytes) + quint64(n), bytes));
    };
    if (alteracao == "uma entrada a menos") {
        somar(8, 2, -1);  // on this disk
        somar(10, 2, -1); // in total
    } else if (alteracao == "uma entrada a menos no total") {
        somar(10, 2, -1);
    } else if (alteracao == "uma entrada a mais") {
        somar(8, 2, 1);
        somar(10, 2, 1);
    } else if (alteracao == "lista com um byte a menos") {
        somar(12, 4, -1);
    } else if (alteracao == "lista um byte antes") {
        somar(16, 4, -1);
    } else if (alteracao == "bytes antes") {
        zip.prepend(QByteArray(16, 'x'));
    } else if (alteracao == "bytes depois") {
        zip.append(QByteArray(16, 'x'));
    } else if (alteracao == "comentário") {
        somar(20, 2, 7);
        zip.append("remessa");
    } else if (alteracao == "comentário além do fim") {
        somar(20, 2, 7);
    } else if (alteracao == "zip64 no máximo") {
        zip = comZip64(zip, true);
    } else if (alteracao == "zip64 com os mesmos valores") {
        zip = comZip64(zip, false);
    } else if (alteracao == "zip64 com uma entrada a menos") {
        zip = comZip64(zip, true, 1);
    } else if (alteracao == "zip64 com outro tamanho da lista") {
        zip = comZip64(zip, false);
        zip.replace(zip.lastIndexOf("PK\x05\x06") + 12, 4, numeroLE(1, 4));
    } else if (alteracao == "localizador no comentário" || alteracao == "localizador de dois discos") {
        zip = comZip64(zip, false, 0,
                       alteracao == "localizador no comentário" ? "no comentário" : "dois discos");
    } else if (alteracao == "nomes locais de sheet1.xml e sheet2.xml trocados") {
        // Names of one length: only the local headers change, the list stays as written.
        const QByteArray um = "xl/worksheets/sheet1.xml", dois = "xl/worksheets/sheet2.xml";
        const qsizetype a = zip.indexOf(um), b = zip.indexOf(dois);
        zip.replace(a, um.size(), dois);
        zip.replace(b, dois.size(), um);
    } else if (const qsizetype de = alteracao.indexOf(QLatin1String(" local de ")); de > 0) {
        // A field of the local header of the entry named after " local de " (its first one in the file). The
        // CRC and the sizes count only without a data descriptor (flag bit 3, which the archives written
        // here have): it is taken off the entry's flags, in its local header and in the list, first.
        const QByteArray nome = alteracao.mid(de + 10).toUtf8();
        const qsizetype l = zip.indexOf(nome) - 30;
        const qsizetype c = zip.indexOf(nome, qsizetype(lerLE(zip, e + 16, 4))) - 46;
        const QString campo = alteracao.left(de);
        const auto mudar = [&](qsizetype pos, int bytes, quint64 n) {
            zip.replace(pos, bytes, numeroLE(n, bytes));
        };
        if (campo == "sem descritor" || campo == "CRC" || campo == "tamanho") {
            mudar(l + 6, 2, lerLE(zip, l + 6, 2) & ~quint64(0x8));
            mudar(c + 8, 2, lerLE(zip, c + 8, 2) & ~quint64(0x8));
        }
        if (campo == "método")
            mudar(l + 8, 2, lerLE(zip, l + 8, 2) == 0 ? 8 : 0);
        else if (campo == "indicador de descritor")
            mudar(l + 6, 2, lerLE(zip, l + 6, 2) ^ 0x8);
        else if (campo == "CRC")
            mudar(l + 14, 4, lerLE(zip, l + 14, 4) ^ 1);
        else if (campo == "tamanho")
            mudar(l + 18, 4, lerLE(zip, l + 18, 4) + 1);
    } else if (alteracao.startsWith(QStringLiteral("cabeçalho deslocado de "))) {
        // The entry of the list points one byte past its local header.
        const qsizetype c = zip.indexOf(alteracao.mid(23).toUtf8(), qsizetype(lerLE(zip, e + 16, 4))) - 46;
        zip.replace(c + 42, 4, numeroLE(lerLE(zip, c + 42, 4) + 1, 4));
    } else if (alteracao.startsWith(QLatin1String("NUL em "))) {
        // The name is written with "#" where the NUL goes: no writer puts a NUL in a name.
        const QByteArray nome = alteracao.mid(7).toUtf8();
        zip.replace(nome, QByteArray(nome).replace('#', '\0'));
    } else if (const qsizetype como = alteracao.indexOf(QLatin1String(" escrito como ")); como > 0) {
        // "NOME escrito como BYTES": the name NOME, in its local header and in the list, replaced with as
        // many bytes (bytesDoTexto), its UTF-8 flag left as criarZip set it (only for a name past ASCII).
        const QByteArray nome = alteracao.left(como).toUtf8();
        const QByteArray bytes = bytesDoTexto(alteracao.mid(como + 14));
        if (bytes.size() != nome.size() || zip.count(nome) != 2)
            return {};
        zip.replace(nome, bytes);
    }
    return zip;
}

// An Info-ZIP Unicode Path extra field (0x7075) for the entry named nome, naming it unicode: version 1 and
// the CRC-32 of nome, as a writer puts them, or another version or a CRC that is not nome's.
QByteArray campoNomeUnicode(const QString &nome, const QString &unicode, bool crcDoNome = true,
                            int versao = 1)
{
    const QByteArray n = nome.toUtf8();
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(n.constData()), uInt(n.size())));
    const QByteArray dados =
        QByteArray(1, char(versao)) + numeroLE(crcDoNome ? crc : crc ^ 1, 4) + unicode.toUtf8();
    return numeroLE(0x7075, 2) + numeroLE(quint64(dados.size()), 2) + dados;
}

// The extra fields a row of partesRepetidas gives its entry: "nome Unicode[ com CRC errado| local| de versão
// 2] NOME" puts a Unicode Path field naming NOME in the list (or only in the local header).
CamposExtras extrasDaAlteracao(const QString &nome, const QString &alteracao)
{
    const QRegularExpression r(QStringLiteral("^nome Unicode( com CRC errado| local| de versão 2)? (.*)$"));
    const QRegularExpressionMatch m = r.match(alteracao);
    if (!m.hasMatch())
        return {};
    const QString variante = m.captured(1);
    const QByteArray campo = campoNomeUnicode(nome, m.captured(2), variante != " com CRC errado",
                                              variante == " de versão 2" ? 2 : 1);
    return variante == " local" ? CamposExtras{campo, {}} : CamposExtras{{}, campo};
}

// A character no message may show as it is.
bool invisivel(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
           c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
}

// A figure of this process's memory from /proc/self/status ("VmRSS:", "VmHWM:"), in KB; -1 when unknown.
qint64 memoriaKb(const QByteArray &campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(campo.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts this process's peak resident size (VmHWM) anew from its present size.
bool zerarPicoDeMemoria()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The first sheet's part of the workbook partesXlsx(linhas) writes.
QString folhaDe(const QStringList &linhas)
{
    for (const auto &[nome, conteudo] : partesXlsx(linhas))
        if (nome == QLatin1String("xl/worksheets/sheet2.xml"))
            return conteudo;
    return {};
}

// A stand-in for leitor-xls in pasta: a script of that shell with these commands. Put in place, and taken
// back to the real reader when the returned guard goes.
auto leitorSubstituto(const QString &pasta, const QByteArray &comandos, const QByteArray &shell = "/bin/sh")
{
    const QString leitor = pasta + QStringLiteral("/leitor");
    const bool pronto = gravarBytes(leitor, "#!" + shell + "\n" + comandos + "\n") &&
                        QFile::setPermissions(leitor, QFile::ReadOwner | QFile::ExeOwner);
    Planilha::definirLeitorXls(pronto ? leitor : pasta + QStringLiteral("/ausente"));
    return qScopeGuard([] { Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls")); });
}

// The numbers a stand-in reader gave in the name of an empty file of its folder, "nome.1.2": it may write no
// byte under its limits. Empty until the file is there.
QList<qint64> numerosDe(const QString &pasta, const QString &nome)
{
    const QStringList arquivos = QDir(pasta).entryList({nome + QStringLiteral(".*")}, QDir::Files);
    QList<qint64> numeros;
    if (arquivos.size() != 1)
        return numeros;
    for (const QString &n : arquivos.first().split(QLatin1Char('.')).mid(1)) {
        bool ok = false;
        numeros << qint64(n.toULongLong(&ok, 0));
        if (!ok)
            return {};
    }
    return numeros;
}

// Waits up to 5 s for the process to end; false when it still runs.
bool terminado(qint64 pid)
{
    const QDeadlineTimer limite(5'000);
    while (processoVivo(pid) && !limite.hasExpired())
        QThread::msleep(20);
    return !processoVivo(pid);
}

// The child process ended: its end not yet taken (WNOWAIT), or taken already.
bool filhoTerminou(qint64 pid)
{
    siginfo_t estado{};
    const int r = waitid(P_PID, id_t(pid), &estado, WEXITED | WNOHANG | WNOWAIT | __WALL);
    return r == 0 ? estado.si_pid != 0 : errno == ECHILD;
}

class TstImportaXLS : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls")); }

    void layouts_data()
    {
        QTest::addColumn<QStringList>("obtido");
        QTest::addColumn<QStringList>("esperado");
        auto tabela = [](const char *p) { return campos(tabelaDaPlanilha(QLatin1String(p))->campos); };
        auto unificada = [](const char *p) { return campos(unificacaoDaPlanilha(QLatin1String(p))->campos); };
        // clang-format off
        QTest::newRow("DESTINACAO_RECURSO_2017") << tabela("DESTINACAO_RECURSO_2017.xlsx") << QStringList{"EXERCICIO:4:1:0", "DESTREC_CODIGO:6:2:6", "DESTREC_DESCRICAO:250:3:0"};
        QTest::newRow("DESTINACAO_RECURSO_IDUSO_2017") << tabela("DESTINACAO_RECURSO_IDUSO_2017.xlsx") << QStringList{"EXERCICIO:4:1:0", "DRIDS_CODIGO:1:2:0", "DRIDS_DESCRICAO:250:3:0"};
        QTest::newRow("DESTINACAO_RECURSO_GRUPO_2017") << tabela("DESTINACAO_RECURSO_GRUPO_2017.xlsx") << QStringList{"EXERCICIO:4:1:0", "DRGRP_CODIGO:1:2:0", "DRGRP_DESCRICAO:250:3:0"};
        QTest::newRow("DESTINACAO_RECURSO_ESPECIFIC_2017") << tabela("DESTINACAO_RECURSO_ESPECIFIC_2017.xlsx") << QStringList{"EXERCICIO:4:1:0", "DRESP_CODIGO:2:2:2", "DRESP_DESCRICAO:250:3:0", "DRESP_TIPO:1:4:0"};
        QTest::newRow("ESPECIFICACAO_RECURSO_2017") << tabela("ESPECIFICACAO_RECURSO_2017.xlsx") << QStringList{"EXERCICIO:4:1:0", "DRESP_CODIGO:2:2:2", "DRESP_DESCRICAO:250:3:0", "DRESP_TIPO:1:4:0"};
        QTest::newRow("ESPECIFICACAO_RECEITA_2017") << tabela("ESPECIFICACAO_RECEITA_2017.xlsx") << QStringList{"ECTCE_CODIGO:11:0:0", "ESPRC_CODIGO:16:2:0", "ESPRC_TIPO_CONTA:1:4:0", "ESPRC_CONTA_PAI:10:5:0", "ESPRC_DESCRICAO:250:3:0", "ECTCE_EXERCICIO:4:1:0"};
        QTest::newRow("DESTINACAO_RECURSO unificado") << unificada("DESTINACAO_RECURSO_2017.xlsx") << QStringList{"EXERCICIO:4:0:0", "DESTREC_CODIGO:6:0:0", "DESTREC_DESCRICAO:250:0:0"};
        QTest::newRow("DESTINACAO_RECURSO_IDUSO unificado") << unificada("DESTINACAO_RECURSO_IDUSO_2017.xlsx") << QStringList{"EXERCICIO:4:0:0", "DRIDS_CODIGO:1:0:0", "DRIDS_DESCRICAO:250:0:0"};
        QTest::newRow("DESTINACAO_RECURSO_GRUPO unificado") << unificada("DESTINACAO_RECURSO_GRUPO_2017.xlsx") << QStringList{"EXERCICIO:4:0:0", "DRGRP_CODIGO:1:0:0", "DRGRP_DESCRICAO:250:0:0"};
        QTest::newRow("ESPECIFICACAO_RECEITA unificado") << unificada("ESPECIFICACAO_RECEITA_2017.xlsx") << QStringList{"ECTCE_CODIGO:11:0:0", "ESPRC_CODIGO:16:0:0", "ESPRC_TIPO_CONTA:1:0:0", "ESPRC_CONTA_PAI:10:0:0", "ESPRC_DESCRICAO:250:0:0", "ECTCE_EXERCICIO:4:0:0"};
        // clang-format on
    }

    void layouts()
    {
        QFETCH(QStringList, obtido);
        QFETCH(QStringList, esperado);
        QCOMPARE(obtido, esperado);
    }

    void nomes()
    {
        QVERIFY(!tabelaDaPlanilha(QStringLiteral("destinacao_recurso_2017.xlsx")));
        QVERIFY(!unificacaoDaPlanilha(QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC_2017.xlsx")));
        QVERIFY(!unificacaoDaPlanilha(QStringLiteral("ESPECIFICACAO_RECURSO_2017.xlsx")));
        QCOMPARE(tabelaDaPlanilha(QStringLiteral("ESPECIFICACAO_RECEITA_2017.xlsx"))->arquivo(),
                 QStringLiteral("ESPECIFICACAO_RECEITA_2017.XML"));
        QCOMPARE(codigoReceitaUnificado(QStringLiteral("1112010000")), QStringLiteral("1.1.1.2.01.00.00"));
    }

    void leitorXlsx()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + QStringLiteral("/t.xlsx");
        QVERIFY(criarXlsx(arquivo, {"A|B", "#2017|#10101|!em linha", "|x", "", "a&b <c>|#2.5"}));
        const Planilha p = Planilha::ler(arquivo);
        QCOMPARE(p.linhas(), 5);
        QCOMPARE(p.celula(1, 2), QStringLiteral("B"));
        QCOMPARE(p.celula(2, 1), QStringLiteral("2017"));
        QCOMPARE(p.celula(2, 2), QStringLiteral("10101"));
        QCOMPARE(p.celula(2, 3), QStringLiteral("em linha"));
        QCOMPARE(p.celula(3, 1), QString());
        QCOMPARE(p.celula(3, 2), QStringLiteral("x"));
        QCOMPARE(p.celula(5, 1), QStringLiteral("a&b <c>"));
        QCOMPARE(p.celula(5, 2), QStringLiteral("2.5"));
        QCOMPARE(p.celula(9, 9), QString());
    }

    void leitorXls()
    {
        const Planilha p = Planilha::ler(aplicTeste("/planilhas/DESTINACAO_RECURSO_2017.xls"));
        QCOMPARE(p.linhas(), 6);
        QCOMPARE(p.celula(2, 2), QStringLiteral("10101"));
        QCOMPARE(p.celula(2, 3), QStringLiteral("Recursos ordinários"));
        QCOMPARE(p.celula(4, 2), QStringLiteral("100"));
        QCOMPARE(p.celula(5, 2), QString());
        QVERIFY(p.linhaEmBranco(5));
        QVERIFY(!p.linhaEmBranco(6));
        QCOMPARE(p.nome(), QStringLiteral("Tabela"));
    }

    // Memory follows the filled cells: a cell in the last column of every row keeps nothing of the
    // columns not read, yet its row is not blank; references past the sheet's limits refuse the file.
    void leitorLimites_data()
    {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("erro"); // empty: read
        const QString xfd = QStringLiteral("@<c r=\"XFD%1\"><v>1</v></c>");
        QStringList ultimaColuna{"A|B"};
        for (int l = 2; l <= 200; ++l)
            ultimaColuna << QStringLiteral("#%1|").arg(l) + xfd.arg(l);
        // clang-format off
        QTest::newRow("coluna XFD em cada linha") << ultimaColuna << QString();
        QTest::newRow("coluna além da XFD") << QStringList{"A", "@<c r=\"XFE2\"><v>1</v></c>"} << "Não foi possível ler a planilha \"t.xlsx\": a planilha \"Tabela\" tem a célula \"XFE2\", fora dos limites.";
        QTest::newRow("referência sem letras") << QStringList{"A", "@<c r=\"12\"><v>1</v></c>"} << "Não foi possível ler a planilha \"t.xlsx\": a planilha \"Tabela\" tem a célula \"12\", fora dos limites.";
        QTest::newRow("linha além da última") << QStringList{"A", "@</row><row r=\"1048577\"><c><v>1</v></c>"} << "Não foi possível ler a planilha \"t.xlsx\": a planilha \"Tabela\" tem a linha \"1048577\", fora dos limites.";
        QTest::newRow("texto longo demais") << QStringList{"A", "!" + QString(32768, u'x')} << "Não foi possível ler a planilha \"t.xlsx\": o texto da célula da planilha \"Tabela\", linha 2, coluna A tem mais de 32767 caracteres.";
        QTest::newRow("texto compartilhado inexistente") << QStringList{"A", "@<c r=\"%R\" t=\"s\"><v>7</v></c>"} << "Não foi possível ler a planilha \"t.xlsx\": a célula da planilha \"Tabela\", linha 2, coluna A aponta o texto compartilhado \"7\", que não existe (a pasta de trabalho está danificada).";
        QTest::newRow("folha malformada") << QStringList{"A", "@<c r=\"%R\"><v>1</c>"} << "Não foi possível ler a planilha \"t.xlsx\": a parte xl/worksheets/sheet2.xml está danificada";
        // Texts and attributes are decoded only when asked for: what is wrong in them is found then, and is
        // the part's damage as well.
        QTest::newRow("entidade desconhecida num texto") << QStringList{"A", "@<c r=\"%R\" t=\"inlineStr\"><is><t>&e;</t></is></c>"} << "Não foi possível ler a planilha \"t.xlsx\": a parte xl/worksheets/sheet2.xml está danificada (a entidade \"&e;\" não é conhecida, perto do byte ";
        QTest::newRow("entidade desconhecida num atributo") << QStringList{"A", "@<c r=\"%R\" t=\"&e;\"><v>1</v></c>"} << "Não foi possível ler a planilha \"t.xlsx\": a parte xl/worksheets/sheet2.xml está danificada (a entidade \"&e;\" não é conhecida, perto do byte ";
        QTest::newRow("DTD") << QStringList{"A", "@<!DOCTYPE x>"} << "Não foi possível ler a planilha \"t.xlsx\": a parte xl/worksheets/sheet2.xml está danificada (o documento declara um DTD, que não é aceito, perto do byte ";
        // clang-format on
    }

    void leitorLimites()
    {
        QFETCH(QStringList, linhas);
        QFETCH(QString, erro);
        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + QStringLiteral("/t.xlsx");
        QVERIFY(criarXlsx(arquivo, linhas));
        OpcoesPlanilha opcoes;
        opcoes.colunas = 5;
        qint64 ultimo = -1, total = -1;
        opcoes.progresso = [&](qint64 f, qint64 t) {
            QVERIFY(f > ultimo && f <= t);
            ultimo = f;
            total = t;
        };
        try {
            const Planilha p = Planilha::ler(arquivo, opcoes);
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
            QCOMPARE(p.linhas(), linhas.size());
            QCOMPARE(p.celula(200, 1), QStringLiteral("200"));
            QCOMPARE(p.celula(200, 16384), QString());
            QVERIFY(!p.linhaEmBranco(200));
            QCOMPARE(ultimo, total);
        } catch (const ErroAplicacao &e) {
            QVERIFY2(!erro.isEmpty() && e.mensagem().startsWith(erro), qPrintable(e.mensagem()));
        }
    }

    // The names of an archive are all compared before any part is looked for: the progress is told as they
    // are (so that a window paints and takes a click), and a stop asked meanwhile ends the reading there,
    // however many entries the archive holds.
    void leitorParaEntreOsNomes()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("t.xlsx"));
        QList<QPair<QString, QString>> partes;
        for (int i = 0; i < 2048; ++i)
            partes << qMakePair(QStringLiteral("docProps/p%1.xml").arg(i), QString());
        QVERIFY(criarZip(arquivo, partes, false));
        OpcoesPlanilha opcoes;
        QStringList ocorridos;
        opcoes.progresso = [&](qint64 feito, qint64 total) {
            ocorridos << QStringLiteral("%1 de %2").arg(feito).arg(total);
        };
        opcoes.parar = [&] {
            ocorridos << QStringLiteral("parar?");
            return ocorridos.size() > 2;
        };
        QVERIFY_THROWS_EXCEPTION(LeituraCancelada, Planilha::ler(arquivo, opcoes));
        QCOMPARE(ocorridos, QStringList({"1024 de 2048", "parar?", "2048 de 2048", "parar?"}));
    }

    // Names as long as an entry's name may be take long to check: the progress is told and a stop asked by
    // the bytes read as well, so that a stop asked during a list of a hundred such names ends the reading
    // well before the list's end (and its 1,024th entry).
    void leitorParaEntreNomesLongos()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("t.xlsx"));
        QList<QPair<QString, QString>> partes = partesXlsx({"A|B", "#2017|Da tabela"});
        for (int i = 0; i < 100; ++i) {
            const QString prefixo = QStringLiteral("docProps/%1").arg(i);
            partes << qMakePair(prefixo + QString(60'000 - prefixo.size(), u'x'), QString());
        }
        QVERIFY(criarZip(arquivo, partes, false));
        OpcoesPlanilha opcoes;
        QList<qint64> relatos;
        qint64 total = 0;
        opcoes.progresso = [&](qint64 feito, qint64 t) {
            relatos << feito;
            total = t;
        };
        opcoes.parar = [] { return true; };
        QVERIFY_THROWS_EXCEPTION(LeituraCancelada, Planilha::ler(arquivo, opcoes));
        QCOMPARE(total, qint64(partes.size()));
        QCOMPARE(relatos.size(), 1);
        QVERIFY2(relatos.first() < total / 4, qPrintable(QString::number(relatos.first())));
    }

    // The end records may declare a list far longer than the entries the file holds: a sparse file of
    // gigabytes (a few KB on disk), its real entries followed by zeros up to zip64 end records that count
    // as many entries as the list's size could hold. Nothing is set aside for the count declared: the list
    // is refused where its real entries end, at once, and the process grows by a few MB at most.
    void listaDeclaradaMaiorQueOArquivo_data()
    {
        QTest::addColumn<qint64>("tamanho");
        QTest::newRow("1 GiB") << (qint64(1) << 30);
        QTest::newRow("8 GiB") << (qint64(8) << 30);
    }

    void listaDeclaradaMaiorQueOArquivo()
    {
        QFETCH(qint64, tamanho);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("t.xlsx"));
        QVERIFY(criarXlsx(arquivo, {"A|B", "#2017|Da tabela"}));
        const QByteArray zip = lerBytes(arquivo);
        const qsizetype e = zip.lastIndexOf("PK\x05\x06");
        const quint64 inicio = lerLE(zip, e + 16, 4);
        const qint64 fim = tamanho - 98; // the zip64 end record (56), its locator (20), the end record (22)
        const quint64 lista = quint64(fim) - inicio;
        const quint64 entradas = lista / 46;
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(zip.left(e)), qint64(e));
        QVERIFY(f.resize(fim));
        QVERIFY(f.seek(fim));
        const QByteArray registros =
            "PK\x06\x06" + numeroLE(44, 8) + numeroLE(45, 2) + numeroLE(45, 2) + numeroLE(0, 4) +
            numeroLE(0, 4) + numeroLE(entradas, 8) + numeroLE(entradas, 8) + numeroLE(lista, 8) +
            numeroLE(inicio, 8) + "PK\x06\x07" + numeroLE(0, 4) + numeroLE(quint64(fim), 8) + numeroLE(1, 4) +
            "PK\x05\x06" + numeroLE(0, 4) + QByteArray(12, '\xFF') + numeroLE(0, 2);
        QCOMPARE(f.write(registros), qint64(registros.size()));
        f.close();
        QCOMPARE(QFileInfo(arquivo).size(), tamanho);

        const qint64 antes = memoriaKb("VmRSS:");
        const bool pico = zerarPicoDeMemoria();
        try {
            Planilha::ler(arquivo);
            QFAIL("lida");
        } catch (const ErroAplicacao &erro) {
            QCOMPARE(erro.mensagem(),
                     QStringLiteral("Não foi possível ler a planilha \"t.xlsx\": a lista das "
                                    "partes do arquivo está danificada."));
        }
        if (!pico || antes < 0)
            QSKIP("the process's peak memory cannot be measured here");
        const qint64 crescimento = memoriaKb("VmHWM:") - antes;
        QVERIFY2(crescimento < 8 * 1024, qPrintable(QStringLiteral("%1 KB").arg(crescimento)));
    }

    // The end records must place the list of parts as every reader would: where the archive library would
    // read it otherwise than other readers (a count short of the list, a list whose size or start does not
    // meet the end record, bytes before the archive that shift its offsets, a comment past the end, a zip64
    // record that disagrees with the end record or a locator only one kind of reader takes), the workbook
    // is refused before any part is read; what every reader reads alike (bytes after the archive, a
    // comment, a zip64 end record that agrees) is read.
    void fimDoArquivo_data()
    {
        QTest::addColumn<QString>("alteracao"); // alterarArquivo
        QTest::addColumn<QString>("erro");      // empty: read
        const QString diverge =
            QStringLiteral("Não foi possível ler a planilha \"t.xlsx\": o fim do arquivo não "
                           "confere com a lista das partes (a pasta de trabalho está danificada).");
        // clang-format off
        QTest::newRow("como escrito") << "" << QString();
        QTest::newRow("bytes depois do arquivo") << "bytes depois" << QString();
        QTest::newRow("comentário") << "comentário" << QString();
        QTest::newRow("zip64 com os valores do registro final no máximo") << "zip64 no máximo" << QString();
        QTest::newRow("zip64 com os mesmos valores do registro final") << "zip64 com os mesmos valores" << QString();
        QTest::newRow("uma entrada a menos no disco e no total") << "uma entrada a menos" << diverge;
        QTest::newRow("uma entrada a menos só no total") << "uma entrada a menos no total" << "Não foi possível ler a planilha \"t.xlsx\": o arquivo não é uma pasta de trabalho .xlsx.";
        QTest::newRow("uma entrada a mais") << "uma entrada a mais" << "Não foi possível ler a planilha \"t.xlsx\": a lista das partes do arquivo está danificada.";
        // The library takes a list that ends before the end record as one shifted by bytes before the
        // archive; other readers do not.
        QTest::newRow("lista com um byte a menos") << "lista com um byte a menos" << diverge;
        QTest::newRow("lista começando um byte antes") << "lista um byte antes" << diverge;
        QTest::newRow("bytes antes do arquivo") << "bytes antes" << diverge;
        QTest::newRow("comentário além do fim do arquivo") << "comentário além do fim" << diverge;
        QTest::newRow("zip64 com uma entrada a menos") << "zip64 com uma entrada a menos" << diverge;
        QTest::newRow("zip64 com outro tamanho da lista") << "zip64 com outro tamanho da lista" << diverge;
        QTest::newRow("localizador do zip64 no comentário") << "localizador no comentário" << diverge;
        QTest::newRow("localizador do zip64 de dois discos") << "localizador de dois discos" << diverge;
        // clang-format on
    }

    void fimDoArquivo()
    {
        QFETCH(QString, alteracao);
        QFETCH(QString, erro);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("t.xlsx"));
        QVERIFY(criarXlsx(arquivo, {"A|B", "#2017|Da tabela"}));
        QVERIFY(gravarBytes(arquivo, alterarArquivo(lerBytes(arquivo), alteracao)));
        try {
            const Planilha p = Planilha::ler(arquivo);
            QVERIFY2(erro.isEmpty(), "lida");
            QCOMPARE(p.celula(2, 2), QStringLiteral("Da tabela"));
        } catch (const ErroAplicacao &e) {
            QCOMPARE(e.mensagem(), erro);
        }
    }

    // The .xls reader runs apart; whatever it does (missing, killed, answering garbage or refusing the
    // file) the import gets a message and nothing else.
    void leitorXlsSeparado_data()
    {
        QTest::addColumn<QString>(
            "programa"); // a shell script standing in for leitor-xls; empty: the real one
        QTest::addColumn<QByteArray>("conteudo"); // the .xls given to it
        QTest::addColumn<QString>("erro");
        const QString prefixo = QStringLiteral("Não foi possível ler a planilha \"t.xls\": ");
        const QString interrompida =
            prefixo + QStringLiteral("o arquivo está danificado ou é grande demais para "
                                     "uma tabela de referência (a leitura do .xls foi "
                                     "interrompida).");
        // clang-format off
        QTest::newRow("não é .xls") << QString() << QByteArray("texto qualquer") << prefixo + "o arquivo não é uma pasta de trabalho .xls.";
        // Workbooks on which FreeXL reads out of bounds (a stack buffer through iconv, and a heap block),
        // found by fuzz/fuzz_planilha_xls: whatever the reader makes of them, the program gets a message...
        QTest::newRow("FreeXL lê fora da pilha") << QString() << arquivoTeste("/planilhas/leitura_fora_da_pilha.xls") << prefixo;
        QTest::newRow("FreeXL lê fora do bloco") << QString() << arquivoTeste("/planilhas/leitura_fora_do_bloco.xls") << prefixo;
        // ... and one on which it touches unmapped memory: in this process it would end the program.
        QTest::newRow("FreeXL derruba o leitor") << QString() << arquivoTeste("/planilhas/derruba_leitor.xls") << interrompida;
        QTest::newRow("leitor ausente") << "-" << QByteArray("x") << prefixo + "o leitor de arquivos .xls";
        QTest::newRow("leitor derrubado") << "kill -SEGV $$" << QByteArray("x") << interrompida;
        QTest::newRow("leitor sem memória") << "exit 1" << QByteArray("x") << interrompida;
        QTest::newRow("resposta malformada") << "printf 'APLICXLS1\\001\\000'" << QByteArray("x") << prefixo + "a resposta do leitor de arquivos .xls está malformada.";
        QTest::newRow("planilha grande demais") << "exit 4" << QByteArray("x") << prefixo + "A planilha passa do limite que uma tabela de referência poderia ter.";
        // clang-format on
    }

    void leitorXlsSeparado()
    {
        QFETCH(QString, programa);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, erro);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("t.xls"));
        QVERIFY(gravarBytes(arquivo, conteudo));
        const QString script = pasta.filePath(QStringLiteral("leitor"));
        struct Restaurar {
            ~Restaurar() { Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls")); }
        } restaurar;
        if (programa == QLatin1String("-")) {
            Planilha::definirLeitorXls(pasta.filePath(QStringLiteral("ausente")));
        } else if (!programa.isEmpty()) {
            QVERIFY(gravarBytes(script, "#!/bin/sh\n" + programa.toUtf8() + "\n"));
            QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner));
            Planilha::definirLeitorXls(script);
        }
        try {
            Planilha::ler(arquivo);
            QFAIL("lida");
        } catch (const ErroAplicacao &e) {
            QVERIFY2(e.mensagem().startsWith(erro), qPrintable(e.mensagem()));
        }
    }

    // The reader's end taken by the events a progress report runs (as the import screen's reports do) ends
    // the wait as well, with the whole answer. The stand-in reader (which may write no byte to a file under
    // its limits: it names an empty file after its process) starts the real one only once the report has
    // been called; the report then waits, running no events, until the reader has ended, and only then runs
    // the events, where Qt takes the end. A reading that still waits 10 s after the reader's end (it would go
    // on until its 120 s limit and refuse the workbook) is stopped through parar.
    void fimDoLeitorNosEventosDoRelato()
    {
        QTemporaryDir pasta;
        const QDir dir(pasta.path());
        const QByteArray caminho = QFile::encodeName(pasta.path());
        const QString leitor = dir.filePath(QStringLiteral("leitor"));
        QVERIFY(gravarBytes(leitor, "#!/bin/sh\n: > '" + caminho + "/processo.'$$\nwhile [ ! -e '" + caminho +
                                        "/vez' ]; do sleep 0.02; done\nexec '" +
                                        QFile::encodeName(aplicBinaria("/bin/leitor-xls")) + "' \"$@\"\n"));
        QVERIFY(QFile::setPermissions(leitor, QFile::ReadOwner | QFile::ExeOwner));
        struct Restaurar {
            ~Restaurar() { Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls")); }
        } restaurar;
        Planilha::definirLeitorXls(leitor);

        QElapsedTimer depoisDoFim;
        bool semFim = false;
        OpcoesPlanilha opcoes;
        opcoes.progresso = [&](qint64, qint64) {
            const QStringList processo = dir.entryList({QStringLiteral("processo.*")}, QDir::Files);
            if (depoisDoFim.isValid() || processo.isEmpty() ||
                !gravarBytes(dir.filePath(QStringLiteral("vez")), {}))
                return;
            // Ended and not reaped (WNOWAIT): Qt still has the reader's end to take.
            const id_t filho = processo.first().section(QLatin1Char('.'), 1).toUInt();
            const QDeadlineTimer limite(30'000);
            siginfo_t estado{};
            while (waitid(P_PID, filho, &estado, WEXITED | WNOHANG | WNOWAIT | __WALL) == 0 &&
                   estado.si_pid == 0 && !(semFim = limite.hasExpired()))
                QThread::msleep(10);
            depoisDoFim.start();
            QCoreApplication::processEvents();
        };
        opcoes.parar = [&] { return depoisDoFim.isValid() && depoisDoFim.elapsed() > 10'000; };
        try {
            const Planilha p = Planilha::ler(aplicTeste("/planilhas/DESTINACAO_RECURSO_2017.xls"), opcoes);
            QVERIFY2(depoisDoFim.isValid() && !semFim, "o relato não viu o leitor terminar");
            QCOMPARE(p.linhas(), 6);
            QCOMPARE(p.celula(2, 3), QStringLiteral("Recursos ordinários"));
            QCOMPARE(p.celula(6, 2), QStringLiteral("999999"));
        } catch (const ErroAplicacao &e) {
            QFAIL(qPrintable(QStringLiteral("%1 (%2 ms depois do fim do leitor)")
                                 .arg(e.mensagem())
                                 .arg(depoisDoFim.isValid() ? depoisDoFim.elapsed() : -1)));
        }
    }

    // The reader runs in a process group of its own, so that Ctrl+C in the terminal (SIGINT to the terminal's
    // foreground group, the program's) reaches only the program, which stops the reader itself; and with
    // SIGTERM, SIGINT and SIGHUP unblocked, which the program keeps blocked and a child inherits. The
    // stand-in (bash keeps the signal mask it is given) names its process, its group and its blocked signals.
    void leitorXlsEmGrupoProprio()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("t.xls"));
        QVERIFY(gravarBytes(arquivo, "x"));
        const auto restaurar =
            leitorSubstituto(pasta.path(),
                             "read -r estado < /proc/$$/stat\nset -- ${estado##*)}\n"
                             "while read -r nome valor; do [ \"$nome\" = SigBlk: ] && bloqueados=$valor; "
                             "done < /proc/$$/status\n"
                             ": > '" +
                                 QFile::encodeName(pasta.path()) + "/processo'.$$.$3.0x$bloqueados\nexit 2",
                             "/bin/bash");
        {
            const SinaisDeParadaBloqueados bloqueio;
            QVERIFY(bloqueio.bloqueados());
            try {
                Planilha::ler(arquivo);
                QFAIL("lida");
            } catch (const ErroAplicacao &e) {
                QVERIFY2(e.mensagem().endsWith(QStringLiteral("o arquivo não é uma pasta de trabalho .xls.")),
                         qPrintable(e.mensagem()));
            }
        }
        const QList<qint64> processo = numerosDe(pasta.path(), QStringLiteral("processo"));
        QCOMPARE(processo.size(), 3);
        QCOMPARE(processo[1], processo[0]);
        QVERIFY(processo[1] != ::getpgrp());
        QCOMPARE(quint64(processo[2]) & SINAIS_DE_PARADA, quint64(0));
    }

    // A stop asked by the time the reader ended is the answer, never what the reader said: the stop is
    // checked again at its end. A reader ended by SIGTERM, SIGINT or SIGHUP was sent it with the program,
    // whose own request may come a moment later (here 300 ms after the reader's end): it is waited for. A
    // reader ended by SIGINT with no stop asked is still a reading interrupted.
    void paradaNoFimDoLeitor_data()
    {
        QTest::addColumn<QByteArray>("comandos");
        QTest::addColumn<int>("paradaMs"); // after the reader's end; -1: none
        QTest::addColumn<bool>("cancelada");
        // clang-format off
        QTest::newRow("arquivo recusado, parada pedida no fim") << QByteArray("exit 5") << 0 << true;
        QTest::newRow("SIGINT, parada percebida depois")        << QByteArray("kill -INT $$") << 300 << true;
        QTest::newRow("SIGTERM, parada percebida depois")       << QByteArray("kill -TERM $$") << 300 << true;
        QTest::newRow("SIGHUP, parada percebida depois")        << QByteArray("kill -HUP $$") << 300 << true;
        QTest::newRow("SIGINT sem parada")                      << QByteArray("kill -INT $$") << -1 << false;
        // clang-format on
    }

    void paradaNoFimDoLeitor()
    {
        QFETCH(QByteArray, comandos);
        QFETCH(int, paradaMs);
        QFETCH(bool, cancelada);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("t.xls"));
        QVERIFY(gravarBytes(arquivo, "x"));
        const auto restaurar = leitorSubstituto(pasta.path(), ": > '" + QFile::encodeName(pasta.path()) +
                                                                  "/processo'.$$\nsleep 0.3\n" + comandos);
        QElapsedTimer fimVisto;
        OpcoesPlanilha opcoes;
        opcoes.parar = [&] {
            const QList<qint64> leitor = numerosDe(pasta.path(), QStringLiteral("processo"));
            if (!fimVisto.isValid() && leitor.size() == 1 && filhoTerminou(leitor[0]))
                fimVisto.start();
            return paradaMs >= 0 && fimVisto.isValid() && fimVisto.elapsed() >= paradaMs;
        };
        try {
            Planilha::ler(arquivo, opcoes);
            QFAIL("lida");
        } catch (const LeituraCancelada &) {
            QVERIFY2(cancelada, "cancelada");
        } catch (const ErroAplicacao &e) {
            QVERIFY2(!cancelada, qPrintable(e.mensagem()));
            QCOMPARE(e.mensagem(),
                     QStringLiteral("Não foi possível ler a planilha \"t.xls\": o arquivo está "
                                    "danificado ou é grande demais para uma tabela de referência "
                                    "(a leitura do .xls foi interrompida)."));
        }
    }

    // The reader is not left running: neither it nor what it started when the reading is stopped or the
    // progress report raises an error; nor the reader when the program itself ends by a signal it does not
    // take (the terminal's hang-up, SIGHUP to the program's group, which the reader is not in). That program
    // is this test in a process of its own, started here, which reads until the signal ends it.
    void leitorNaoFicaParaTras_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::newRow("parada") << "parada";
        QTest::newRow("erro no relato") << "erro no relato";
        QTest::newRow("programa encerrado") << "programa encerrado";
    }

    void leitorNaoFicaParaTras()
    {
        QFETCH(QString, saida);
        static constexpr char PASTA_DO_FILHO[] = "APLIC_TESTE_LEITOR_DO_FILHO";
        const bool noFilho = qEnvironmentVariableIsSet(PASTA_DO_FILHO);
        QTemporaryDir temporaria;
        const QString pasta = noFilho ? qEnvironmentVariable(PASTA_DO_FILHO) : temporaria.path();
        const QString arquivo = pasta + QStringLiteral("/t.xls");
        QVERIFY(gravarBytes(arquivo, "x"));
        const auto restaurar = leitorSubstituto(pasta, "sleep 30 &\n: > '" + QFile::encodeName(pasta) +
                                                           "/processos'.$$.$!\nwait\nexit 2");
        const auto processos = [&] { return numerosDe(pasta, QStringLiteral("processos")); };
        const bool encerrado = saida == QLatin1String("programa encerrado");
        OpcoesPlanilha opcoes;
        if (saida == QLatin1String("parada")) {
            opcoes.parar = [&] { return !processos().isEmpty(); };
        } else if (saida == QLatin1String("erro no relato")) {
            opcoes.progresso = [&](qint64, qint64) {
                if (!processos().isEmpty())
                    throw ErroAplicacao(QStringLiteral("relato falhou"));
            };
        } else if (noFilho) {
            // The program reading, until the hang-up ends it.
            try {
                Planilha::ler(arquivo, opcoes);
            } catch (const ErroAplicacao &) {
            }
            std::_Exit(0);
        }

        if (encerrado) {
            // The folder executable names the test and its file before the test function.
            const QStringList args = QCoreApplication::arguments();
            QStringList argumentos;
            if (QFileInfo(args.first()).fileName() !=
                QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                argumentos << QFileInfo(args.first()).fileName() << QStringLiteral("tst_importaxls");
            argumentos << QStringLiteral("-nocrashhandler")
                       << QStringLiteral("leitorNaoFicaParaTras:programa encerrado");
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QString::fromLatin1(PASTA_DO_FILHO), pasta);
            QProcess programa;
            programa.setProcessEnvironment(ambiente);
            programa.setProcessChannelMode(QProcess::MergedChannels);
            // A group of its own, as a program started from a terminal.
            programa.setChildProcessModifier([] { ::setpgid(0, 0); });
            programa.start(QCoreApplication::applicationFilePath(), argumentos);
            QVERIFY2(programa.waitForStarted(10'000), qPrintable(programa.errorString()));
            const QDeadlineTimer limite(60'000);
            while (processos().isEmpty() && !programa.waitForFinished(20) && !limite.hasExpired()) {
            }
            QVERIFY2(!processos().isEmpty(), programa.readAll().constData());
            QCOMPARE(::kill(-pid_t(programa.processId()), SIGHUP), 0);
            QVERIFY(programa.waitForFinished(10'000));
            QCOMPARE(programa.exitStatus(), QProcess::CrashExit);
        } else {
            try {
                Planilha::ler(arquivo, opcoes);
                QFAIL("lida");
            } catch (const LeituraCancelada &) {
                QCOMPARE(saida, QStringLiteral("parada"));
            } catch (const ErroAplicacao &e) {
                QCOMPARE(e.mensagem(), QStringLiteral("relato falhou"));
            }
        }
        const QList<qint64> leitor = processos();
        QCOMPARE(leitor.size(), 2);
        const auto limpar = qScopeGuard([&leitor] {
            for (const qint64 pid : leitor)
                if (processoVivo(pid))
                    ::kill(pid_t(pid), SIGKILL);
        });
        QVERIFY(terminado(leitor[0]));
        // Stopped by the program, the reader goes with what it started; a program ended by a signal stops
        // nothing, and only the reader itself is ended with it.
        if (!encerrado)
            QVERIFY(terminado(leitor[1]));
    }

    // What the .xls reader hands back goes through the same strict reading as any outside data.
    void dadosDoLeitorXls()
    {
        Planilha p(3);
        p.definirNome(QStringLiteral("Folha ç"));
        p.definir(QString(), 1, 1, QStringLiteral("EXERCICIO"));
        p.definir(QString(), 2, 2, QString(), QStringLiteral("a célula contém o erro #N/A"));
        p.definir(QString(), 4, 9, QStringLiteral("nota fora das colunas"));
        p.definir(QString(), 5, 3, QStringLiteral("  "));
        const QByteArray dados = p.paraDados();
        const Planilha q = Planilha::deDados(dados, QStringLiteral("t.xls"), 3);
        QCOMPARE(q.nome(), p.nome());
        QCOMPARE(q.linhas(), 4);
        QCOMPARE(q.celula(1, 1), QStringLiteral("EXERCICIO"));
        QCOMPARE(q.problema(2, 2), QStringLiteral("a célula contém o erro #N/A"));
        QVERIFY(!q.linhaEmBranco(4));
        QVERIFY(q.linhaEmBranco(3));
        QVERIFY(q.linhaEmBranco(5));
        QCOMPARE(q.paraDados(), dados);
        for (const QByteArray &ruim : {dados.left(dados.size() - 1), dados + "F", dados.mid(1),
                                       QByteArray(dados).replace(9, 4, "\xff\xff\xff\x7f")}) {
            try {
                Planilha::deDados(ruim, QStringLiteral("t.xls"));
                QFAIL(ruim.toHex().constData());
            } catch (const ErroAplicacao &e) {
                QVERIFY2(e.mensagem().contains(QStringLiteral("malformada")), qPrintable(e.mensagem()));
            }
        }
    }

    void conversao_data()
    {
        QTest::addColumn<QString>("selecao");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<bool>("gravado");
        QTest::addColumn<QString>("mensagem");
        const QString ok = QStringLiteral("Arquivos Gerados Com Sucesso!");
        // clang-format off
        QTest::newRow("código com zeros") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#10101|Recursos ordinários", "2017|123456|Código cheio"} << QStringList{"2017|010101|Recursos ordinários", "2017|123456|Código cheio"} << true << ok;
        QTest::newRow("títulos com acentos e nomes dos campos") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{"Exercício|Código da Destinação|DESTREC_DESCRICAO", "2017|1|A"} << QStringList{"2017|000001|A"} << true << ok;
        QTest::newRow("especificação com zeros") << "DESTINACAO_RECURSO_ESPECIFIC_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|Educação|A"} << QStringList{"2017|01|Educação|A"} << true << ok;
        QTest::newRow("especificação do recurso") << "ESPECIFICACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#2|Saúde|B"} << QStringList{"2017|02|Saúde|B"} << true << ok;
        QTest::newRow("identificador de uso") << "DESTINACAO_RECURSO_IDUSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|Uso"} << QStringList{"2017|1|Uso"} << true << ok;
        QTest::newRow("identificador de uso longo: recusado") << "DESTINACAO_RECURSO_IDUSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|Uso", "#2017|#12|Corte"} << QStringList{} << false << "Nenhum arquivo foi gerado: na planilha \"Tabela\", linha 3, coluna B (DRIDS_CODIGO), o valor \"12\" tem 2 caracteres e o campo aceita no máximo 1.";
        QTest::newRow("grupo") << "DESTINACAO_RECURSO_GRUPO_2017.xlsx" << QStringList{CABECALHO, "#2017|#2|Grupo"} << QStringList{"2017|2|Grupo"} << true << ok;
        QTest::newRow("especificação da receita") << "ESPECIFICACAO_RECEITA_2017.xlsx" << QStringList{CABECALHO, "#2017|1112010000|Impostos|A|1112000000"} << QStringList{"|1112010000|A|1112000000|Impostos|2017"} << true << ok;
        QTest::newRow("para na primeira linha em branco") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "2017|10|A", "", "2017|20|Depois"} << QStringList{"2017|000010|A"} << true << ok;
        QTest::newRow("células só de espaços: linha em branco") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "2017|10|A", "!  | |!   ", "Notas"} << QStringList{"2017|000010|A"} << true << ok;
        QTest::newRow("linha 2 em branco: nada gravado") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "", "2017|20|B"} << QStringList{} << false << "Nenhum arquivo foi gerado: a planilha";
        QTest::newRow("linha 2 sem código: recusada") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "2017||Sem código", "2017|20|B"} << QStringList{} << false << "Nenhum arquivo foi gerado: na planilha \"Tabela\", linha 2, coluna B (DESTREC_CODIGO), o código está em branco; somente uma linha inteiramente em branco encerra a tabela.";
        QTest::newRow("nome em outra caixa") << "destinacao_recurso_2017.xlsx" << QStringList{CABECALHO, "2017|10|A"} << QStringList{} << false << "Nenhum arquivo foi gerado: \"destinacao_recurso_2017.xlsx\" não é uma das planilhas de referência conhecidas.";
        // clang-format on
    }

    void conversao()
    {
        QFETCH(QString, selecao);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, esperados);
        QFETCH(bool, gravado);
        QFETCH(QString, mensagem);
        QTemporaryDir entrada, saida;
        const QString planilha = entrada.path() + QStringLiteral("/planilha.xlsx");
        QVERIFY(criarXlsx(planilha, linhas));
        const ResultadoImportacao r = converterPlanilha(selecao, planilha, saida.path());
        QVERIFY2(r.mensagem.startsWith(mensagem), qPrintable(r.mensagem));
        QCOMPARE(r.gravado, gravado);
        const QStringList arquivos = QDir(saida.path()).entryList(QDir::Files);
        if (!gravado) {
            QCOMPARE(arquivos, QStringList());
            return;
        }
        const QString destino = tabelaDaPlanilha(selecao)->arquivo();
        QCOMPARE(arquivos, QStringList{destino});
        QCOMPARE(reconhecerForma(lerBytes(saida.filePath(destino)).left(64)), FormaPacote::XmlAnsi);
        QCOMPARE(registros(saida.filePath(destino)), esperados);
    }

    void conversaoXls()
    {
        QTemporaryDir saida;
        const ResultadoImportacao r =
            converterPlanilha(QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"),
                              aplicTeste("/planilhas/DESTINACAO_RECURSO_2017.xls"), saida.path());
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QCOMPARE(registros(saida.filePath(QStringLiteral("DESTINACAO_RECURSO_2017.XML"))),
                 QStringList({"2017|010101|Recursos ordinários", "2017|000001|Código em texto",
                              "2017|000100|Número com ponto"}));
    }

    void falhaMantemArquivoAntigo_data()
    {
        QTest::addColumn<QByteArray>("planilha"); // empty: a workbook with a blank row 2; "-": no file;
                                                  // "xls": a workbook FreeXL reads out of bounds;
                                                  // "zip": a zip without a workbook; "indice": a workbook
                                                  // whose list of parts is damaged at its last entry
        QTest::addColumn<QString>("mensagem");
        // clang-format off
        QTest::newRow("sem linhas") << QByteArray() << "Nenhum arquivo foi gerado: a planilha";
        QTest::newRow("arquivo danificado") << QByteArray("não é zip") << "Nenhum arquivo foi gerado: Não foi possível ler a planilha \"planilha.xlsx\"";
        QTest::newRow("zip sem pasta de trabalho") << QByteArray("zip") << "Nenhum arquivo foi gerado: Não foi possível ler a planilha \"planilha.xlsx\": a pasta de trabalho não tem a lista de planilhas.";
        QTest::newRow("planilha ausente") << QByteArray("-") << "Arquivo Não Localizado, Importação Cancelada!!!";
        QTest::newRow("lista das partes danificada") << QByteArray("indice") << "Nenhum arquivo foi gerado: Não foi possível ler a planilha \"planilha.xlsx\": a lista das partes do arquivo está danificada.";
        QTest::newRow("xls que o FreeXL lê fora da pilha") << QByteArray("xls") << "Nenhum arquivo foi gerado: Não foi possível ler a planilha \"planilha.xls\"";
        // clang-format on
    }

    void falhaMantemArquivoAntigo()
    {
        QFETCH(QByteArray, planilha);
        QFETCH(QString, mensagem);
        QTemporaryDir entrada, saida;
        const QString arquivo = entrada.path() + (planilha == "xls" ? QStringLiteral("/planilha.xls")
                                                                    : QStringLiteral("/planilha.xlsx"));
        if (planilha == "xls")
            QVERIFY(gravarBytes(arquivo, arquivoTeste("/planilhas/leitura_fora_da_pilha.xls")));
        else if (planilha.isEmpty())
            QVERIFY(criarXlsx(arquivo, {CABECALHO, "", "2017|1|Depois da linha em branco"}));
        else if (planilha == "zip")
            QVERIFY(criarZip(arquivo, {{QStringLiteral("leia-me.txt"), QStringLiteral("não é planilha")}}));
        else if (planilha == "indice") {
            QVERIFY(criarXlsx(arquivo, {CABECALHO, "2017|1|A"}));
            QByteArray zip = lerBytes(arquivo);
            const qsizetype ultima = zip.lastIndexOf("PK\x01\x02"); // the last entry's header in the list
            QVERIFY(ultima > 0);
            zip[ultima + 3] = '\x09';
            QVERIFY(gravarBytes(arquivo, zip));
        } else if (planilha != "-")
            QVERIFY(gravarBytes(arquivo, planilha));
        const QString antigo = saida.filePath(QStringLiteral("DESTINACAO_RECURSO_2017.XML"));
        QVERIFY(gravarBytes(antigo, "antigo"));
        const ResultadoImportacao r =
            converterPlanilha(QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"), arquivo, saida.path());
        QVERIFY(!r.gravado);
        QVERIFY2(r.mensagem.startsWith(mensagem), qPrintable(r.mensagem));
        QCOMPARE(lerBytes(antigo), QByteArray("antigo"));
        QCOMPARE(QDir(saida.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("DESTINACAO_RECURSO_2017.XML")});
    }

    // Workbooks whose conversion as they stand would give a wrong reference file that passes for a good one:
    // each is refused with the sheet, row and column named, and the packet already in the folder stays byte
    // for byte.
    void planilhasHostis_data()
    {
        QTest::addColumn<QString>("selecao");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("mensagem");
        auto dez = [](int vazia) {
            QStringList l{CABECALHO};
            for (int i = 2; i <= 11; ++i)
                l << (i == vazia ? QStringLiteral("#2017||Sem código")
                                 : QStringLiteral("#2017|#%1|Linha %1").arg(i));
            return l;
        };
        const QString em = QStringLiteral("Nenhum arquivo foi gerado: na planilha \"Tabela\", ");
        const QString longa(300, u'd');
        // clang-format off
        QTest::newRow("fórmula sem valor calculado") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|A", "#2017|@<c r=\"%R\"><f>B2+1</f></c>|B", "#2017|#3|C"} << em + "linha 3, coluna B (DESTREC_CODIGO), a fórmula da célula não tem valor calculado (abra a pasta de trabalho no programa de planilhas e salve-a de novo).";
        QTest::newRow("fórmula com valor calculado") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|A", "#2017|@<c r=\"%R\"><f>B2+1</f><v>2</v></c>|@<c r=\"%R\"><f>B3</f><v>1</v></c>", "#2017|#3|C", "", "@<c r=\"%R\" t=\"e\"><v>#REF!</v></c>|#9|Depois da tabela"} << "";
        QTest::newRow("erro na descrição") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|A", "#2017|#2|@<c r=\"%R\" t=\"e\"><v>#N/A</v></c>"} << em + "linha 3, coluna C (DESTREC_DESCRICAO), a célula contém o erro #N/A.";
        QTest::newRow("erro no código") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|@<c r=\"%R\" t=\"e\"><v>#N/A</v></c>|A"} << em + "linha 2, coluna B (DESTREC_CODIGO), a célula contém o erro #N/A.";
        QTest::newRow("texto compartilhado inexistente") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|@<c r=\"%R\" t=\"s\"><v>99</v></c>"} << "Nenhum arquivo foi gerado: Não foi possível ler a planilha \"planilha.xlsx\": a célula da planilha \"Tabela\", linha 2, coluna C aponta o texto compartilhado \"99\", que não existe (a pasta de trabalho está danificada).";
        QTest::newRow("código em branco na linha 5 de 10") << "DESTINACAO_RECURSO_2017.xlsx" << dez(5) << em + "linha 5, coluna B (DESTREC_CODIGO), o código está em branco; somente uma linha inteiramente em branco encerra a tabela.";
        QTest::newRow("nota numa coluna não lida não é linha em branco") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|A", "|||||||Nota"} << em + "linha 3, coluna B (DESTREC_CODIGO), o código está em branco; somente uma linha inteiramente em branco encerra a tabela.";
        QTest::newRow("planilha de outra tabela") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{"CODIGO|EXERCICIO|DESCRICAO", "#2017|#1|A"} << em + "linha 1, coluna A (EXERCICIO), o título \"CODIGO\" não é o desta coluna na tabela DESTINACAO_RECURSO (esperado: EXERCICIO); confira se a planilha é desta tabela.";
        QTest::newRow("receita sem a conta pai") << "ESPECIFICACAO_RECEITA_2017.xlsx" << QStringList{"EXERCICIO|CODIGO|DESCRICAO|TIPO", "#2017|1112010000|Impostos|A"} << em + "linha 1, coluna E (ESPRC_CONTA_PAI), o título da coluna está em branco; a linha 1 deve trazer os títulos das colunas da tabela ESPECIFICACAO_RECEITA.";
        QTest::newRow("sem linha de títulos") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{"#2017|#1|A", "#2017|#2|B"} << em + "linha 1, coluna A (EXERCICIO), o título \"2017\" não é o desta coluna na tabela DESTINACAO_RECURSO (esperado: EXERCICIO); confira se a planilha é desta tabela.";
        QTest::newRow("código de 10 dígitos") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|A", "#2017|#1234567890|B"} << em + "linha 3, coluna B (DESTREC_CODIGO), o valor \"1234567890\" tem 10 caracteres e o campo aceita no máximo 6.";
        QTest::newRow("descrição de 300 caracteres") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|" + longa} << em + "linha 2, coluna C (DESTREC_DESCRICAO), o valor \"" + longa.left(40) + "...\" tem 300 caracteres e o campo aceita no máximo 250.";
        // What the message quotes from the sheet is shown without its control and format characters.
        QTest::newRow("descrição longa com inversão da direita para a esquerda") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|!" + QString::fromUtf8("\u202E") + longa.left(299)} << em + "linha 2, coluna C (DESTREC_DESCRICAO), o valor \"?" + longa.left(39) + "...\" tem 300 caracteres e o campo aceita no máximo 250.";
        QTest::newRow("descrição longa com separador de linha") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#2017|#1|!" + QString::fromUtf8("\u2028") + longa.left(299)} << em + "linha 2, coluna C (DESTREC_DESCRICAO), o valor \"?" + longa.left(39) + "...\" tem 300 caracteres e o campo aceita no máximo 250.";
        QTest::newRow("exercício longo demais") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{CABECALHO, "#20170|#1|A"} << em + "linha 2, coluna A (EXERCICIO), o valor \"20170\" tem 5 caracteres e o campo aceita no máximo 4.";
        // clang-format on
    }

    void planilhasHostis()
    {
        QFETCH(QString, selecao);
        QFETCH(QStringList, linhas);
        QFETCH(QString, mensagem);
        QTemporaryDir entrada, saida;
        const QString arquivo = entrada.path() + QStringLiteral("/planilha.xlsx");
        QVERIFY(criarXlsx(arquivo, linhas));
        const QString nome = tabelaDaPlanilha(selecao)->arquivo();
        const QString antigo = saida.filePath(nome);
        QVERIFY(gravarBytes(antigo, "antigo"));
        const ResultadoImportacao r = converterPlanilha(selecao, arquivo, saida.path());
        QCOMPARE(QDir(saida.path()).entryList(QDir::Files), QStringList{nome});
        if (mensagem.isEmpty()) {
            // A formula with its value is a value; an error cell after the blank row is not the table's.
            QVERIFY2(r.gravado, qPrintable(r.mensagem));
            QCOMPARE(registros(antigo), QStringList({"2017|000001|A", "2017|000002|1", "2017|000003|C"}));
            return;
        }
        QCOMPARE(r.mensagem, mensagem);
        QVERIFY(!r.gravado);
        QCOMPARE(lerBytes(antigo), QByteArray("antigo"));
    }

    // An archive holding one name twice: the archive library takes the first entry where other programs
    // take the last, so the table converted would not be the one a spreadsheet program shows. Any name
    // repeated refuses the workbook, read or not, also in another letter case, and the packet in the folder
    // stays byte for byte; a name only alike is no repetition. A name in any other form than a plain
    // relative path in NFC is refused as well, beside the plain name it stands for to other readers or
    // alone: they fold it onto that name as they unpack; so are a name whose bytes other readers read in
    // another encoding or with a byte-order mark, and a name beneath a part's, which no one can unpack
    // beside it. A folder entry of a plain name is read past.
    void partesRepetidas_data()
    {
        QTest::addColumn<QString>("nome");      // an entry added after the workbook's own parts
        QTest::addColumn<QString>("conteudo");  // its text
        QTest::addColumn<QString>("alteracao"); // then made to the archive's bytes (alterarArquivo); or
                                                // "depois de NOME": an entry NOME of the same text just
                                                // before it; several joined by "; "
        QTest::addColumn<QString>("mensagem");  // empty: converted from the workbook's own sheet
        const QString outraFolha = folhaDe({CABECALHO, "!2017|!999|!Outra tabela"});
        const QString outrosTextos = QStringLiteral("<sst><si><t>X</t></si></sst>");
        // A list whose first sheet is the one never to be read.
        const QString outraLista = QStringLiteral(
            "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
            "relationships\"><sheets><sheet name=\"Outra\" r:id=\"rId1\"/></sheets></workbook>");
        const QString prefixo = QStringLiteral("Nenhum arquivo foi gerado: Não foi possível ler a planilha "
                                               "\"planilha.xlsx\": o arquivo tem duas partes ");
        const QString danificada = QStringLiteral(" (a pasta de trabalho está danificada).");
        const QString outraForma =
            QStringLiteral(", nomes que só diferem em maiúsculas e minúsculas ou na forma do caminho");
        const QString semNada;
        const QString leitura =
            QStringLiteral("Nenhum arquivo foi gerado: Não foi possível ler a planilha \"planilha.xlsx\": ");
        const auto foraDaForma = [&](const QString &nome, const QString &motivo) {
            return leitura + QStringLiteral("o nome da parte \"%1\" não é um caminho relativo simples (%2; a "
                                            "pasta de trabalho está danificada).")
                                 .arg(nome, motivo);
        };
        const QString barra = QStringLiteral("tem uma barra invertida");
        const QString doisPontos = QStringLiteral("tem dois-pontos");
        const QString passo = QStringLiteral("tem um passo vazio, \".\" ou \"..\"");
        const QString nfc = QStringLiteral(
            "tem caracteres fora da forma NFC do Unicode, como um acento separado da sua letra");
        // Spellings that unzip, Python's extractall or bsdtar put where the plain name goes, each beside the
        // sheet read (sheet2.xml) and alone (sheet9.xml, no part of that name).
        const QList<std::pair<const char *, QString>> grafias{
            {"../xl/worksheets/%1", passo},       {"..\\xl\\worksheets\\%1", barra},
            {"../../../xl/worksheets/%1", passo}, {"C:/xl/worksheets/%1", doisPontos},
            {"C:\\xl\\worksheets\\%1", barra},    {"./xl/worksheets/%1", passo},
            {"xl//worksheets/%1", passo},         {"/xl/worksheets/%1", passo}};
        for (const auto &[grafia, motivo] : grafias)
            for (const char *folha : {"sheet2.xml", "sheet9.xml"}) {
                const QString nome = QString::fromUtf8(grafia).arg(QLatin1String(folha));
                QTest::newRow(qPrintable(nome))
                    << nome << outraFolha << QString() << foraDaForma(nome, motivo);
            }
        // An accented name: in NFC it is read; decomposed (NFD), it is refused beside its NFC spelling or
        // alone.
        const QString acentuado = QString::fromUtf8("xl/worksheets/a\u00e7\u00e3o.xml");
        const QString decomposto = acentuado.normalized(QString::NormalizationForm_D);
        QVERIFY(decomposto != acentuado);
        // clang-format off
        QTest::newRow("nome acentuado em NFC") << acentuado << outraFolha << semNada << QString();
        QTest::newRow("nome acentuado em NFD ao lado do NFC") << decomposto << outraFolha << "depois de " + acentuado << foraDaForma(decomposto, nfc);
        QTest::newRow("nome acentuado em NFD") << decomposto << outraFolha << semNada << foraDaForma(decomposto, nfc);
        // Without the UTF-8 flag, Python's zipfile reads a name's bytes in CP437: "pre\x87o.xml" is the
        // "preço.xml" beside it to Python, another name to this reader; an ASCII name needs no flag. A name
        // with the flag must be UTF-8 (Python and Java refuse it otherwise) and is shown by its bytes, where
        // a decoding shows two names of other invalid bytes as one, with replacement characters; an overlong
        // "/" (C0 AF) is a folder separator to a lax decoder.
        const QString semIndicador = leitura + "o nome da parte \"xl/worksheets/pre\\x87o.xml\" tem bytes fora do ASCII sem o indicador de UTF-8 (a pasta de trabalho está danificada).";
        const QString naoUtf8 = leitura + "o nome da parte \"%1\" não é UTF-8 válido (a pasta de trabalho está danificada).";
        QTest::newRow("nome fora do ASCII sem indicador de UTF-8") << "xl/worksheets/pre#o.xml" << outraFolha << "xl/worksheets/pre#o.xml escrito como xl/worksheets/pre\\x87o.xml" << semIndicador;
        QTest::newRow("nome em CP437 ao lado do mesmo em UTF-8") << "xl/worksheets/pre#o.xml" << outraFolha << "depois de xl/worksheets/pre\u00e7o.xml; xl/worksheets/pre#o.xml escrito como xl/worksheets/pre\\x87o.xml" << semIndicador;
        // A byte from 0xA0 to 0xFF is a letter in Latin-1 and no control character, so only the flag refuses
        // it: "pre\xE7o.xml" is "preço.xml" in Windows-1252, and "pre\xC3\xA7o.xml" the same in UTF-8
        // written without the flag, which Python reads in CP437 as "pre├ºo.xml".
        QTest::newRow("nome em Windows-1252 sem indicador de UTF-8") << "xl/worksheets/pre#o.xml" << outraFolha << "xl/worksheets/pre#o.xml escrito como xl/worksheets/pre\\xE7o.xml" << leitura + "o nome da parte \"xl/worksheets/pre\\xE7o.xml\" tem bytes fora do ASCII sem o indicador de UTF-8 (a pasta de trabalho está danificada).";
        QTest::newRow("nome em UTF-8 sem indicador de UTF-8") << "xl/worksheets/pre##o.xml" << outraFolha << "xl/worksheets/pre##o.xml escrito como xl/worksheets/pre\\xC3\\xA7o.xml" << leitura + "o nome da parte \"xl/worksheets/pre\\xC3\\xA7o.xml\" tem bytes fora do ASCII sem o indicador de UTF-8 (a pasta de trabalho está danificada).";
        QTest::newRow("nome ASCII sem indicador de UTF-8") << "xl/media/Imagem 1 (copia)_~!@$&'+,;=[]{}.png" << outraFolha << semNada << QString();
        QTest::newRow("nome que não é UTF-8") << "xl/media/a\u00e9.bin" << outraFolha << "xl/media/a\u00e9.bin escrito como xl/media/a\\xFF\\xFE.bin" << naoUtf8.arg("xl/media/a\\xFF\\xFE.bin");
        QTest::newRow("dois nomes que não são UTF-8") << "xl/media/a\u00ea.bin" << outraFolha << "depois de xl/media/a\u00e9.bin; xl/media/a\u00e9.bin escrito como xl/media/a\\xFF\\xFE.bin; xl/media/a\u00ea.bin escrito como xl/media/a\\xFE\\xFF.bin" << naoUtf8.arg("xl/media/a\\xFF\\xFE.bin");
        QTest::newRow("barra longa demais em UTF-8") << "xl/worksheets\u00e9sheet2.xml" << outraFolha << "xl/worksheets\u00e9sheet2.xml escrito como xl/worksheets\\xC0\\xAFsheet2.xml" << naoUtf8.arg("xl/worksheets\\xC0\\xAFsheet2.xml");
        // Folder entries, as an archive zipped again by hand holds them, are read past; one with the name of
        // a part is a second copy of it to whoever unpacks the archive.
        QTest::newRow("pasta xl/") << "xl/" << QString() << semNada << QString();
        QTest::newRow("pasta xl/worksheets/") << "xl/worksheets/" << QString() << semNada << QString();
        QTest::newRow("pasta com o nome da folha lida") << "xl/worksheets/sheet2.xml/" << QString() << semNada << prefixo + "\"xl/worksheets/sheet2.xml\" e \"xl/worksheets/sheet2.xml/\"" + outraForma + danificada;
        QTest::newRow("pasta com barra dupla") << "xl/worksheets//" << QString() << semNada << foraDaForma("xl/worksheets//", passo);
        // A name beneath a part's name, after it or before it (and with a name that the order of the characters
        // puts between them, "-" coming before "/"): no one can unpack a file and a folder of one name. A name
        // that only begins as a part's does is read.
        const QString dentro = leitura + "o arquivo tem a parte \"%1\" e, dentro dela como se fosse uma pasta, a parte \"%2\" (a pasta de trabalho está danificada).";
        QTest::newRow("entrada dentro da folha lida") << "xl/worksheets/sheet2.xml/x.xml" << outraFolha << semNada << dentro.arg("xl/worksheets/sheet2.xml", "xl/worksheets/sheet2.xml/x.xml");
        QTest::newRow("entrada dentro de uma parte, antes dela") << "xl/worksheets/sheet9.xml" << outraFolha << "depois de xl/worksheets/sheet9.xml/a/x.xml; depois de xl/worksheets/sheet9.xml-velha" << dentro.arg("xl/worksheets/sheet9.xml", "xl/worksheets/sheet9.xml/a/x.xml");
        QTest::newRow("pasta com o início do nome da folha lida") << "xl/worksheets/sheet2.xml.d/x.xml" << outraFolha << semNada << QString();
        QTest::newRow("folha lida") << "xl/worksheets/sheet2.xml" << outraFolha << semNada << prefixo + "\"xl/worksheets/sheet2.xml\"" + danificada;
        QTest::newRow("folha lida em outra caixa") << "XL/Worksheets/Sheet2.XML" << outraFolha << semNada << prefixo + "\"xl/worksheets/sheet2.xml\" e \"XL/Worksheets/Sheet2.XML\"" + outraForma + danificada;
        QTest::newRow("folha lida com barras invertidas") << "xl\\worksheets\\sheet2.xml" << outraFolha << semNada << foraDaForma("xl\\worksheets\\sheet2.xml", barra);
        QTest::newRow("folha lida com barra inicial, dupla e ./") << "/xl//./worksheets/sheet2.xml" << outraFolha << semNada << foraDaForma("/xl//./worksheets/sheet2.xml", passo);
        QTest::newRow("textos compartilhados") << "xl/sharedStrings.xml" << outrosTextos << semNada << prefixo + "\"xl/sharedStrings.xml\"" + danificada;
        QTest::newRow("lista de planilhas") << "xl/workbook.xml" << outraLista << semNada << prefixo + "\"xl/workbook.xml\"" + danificada;
        QTest::newRow("relações da lista") << "xl/_rels/workbook.xml.rels" << "<Relationships/>" << semNada << prefixo + "\"xl/_rels/workbook.xml.rels\"" + danificada;
        QTest::newRow("folha não lida") << "xl/worksheets/sheet1.xml" << outraFolha << semNada << prefixo + "\"xl/worksheets/sheet1.xml\"" + danificada;
        QTest::newRow("tipos de conteúdo") << "[Content_Types].xml" << "<Types/>" << semNada << prefixo + "\"[Content_Types].xml\"" + danificada;
        QTest::newRow("nome parecido") << "xl/worksheets/sheet2.xml.bak" << outraFolha << semNada << QString();
        QTest::newRow("outra pasta") << "xl/worksheets/velhas/sheet2.xml" << outraFolha << semNada << QString();
        // The end record counts one entry fewer than the list holds: the archive library, going by that
        // count, does not see the second copy of the sheet; readers that go by the list's size read it.
        QTest::newRow("folha lida fora da contagem do registro final") << "xl/worksheets/sheet2.xml" << outraFolha << "uma entrada a menos" << leitura + "o fim do arquivo não confere com a lista das partes (a pasta de trabalho está danificada).";
        // A reader that ends a name at its NUL takes the entry for the sheet.
        QTest::newRow("folha lida, um NUL e mais") << "xl/worksheets/sheet2.xml#.bak" << outraFolha << "NUL em sheet2.xml#.bak" << leitura + "o nome da parte \"xl/worksheets/sheet2.xml?.bak\" tem um caractere de controle (U+0000) (a pasta de trabalho está danificada).";
        // A right-to-left override would turn the rest of the message around.
        QTest::newRow("inversão da direita para a esquerda") << QString::fromUtf8("xl/worksheets/\u202Elmx.2teehs") << outraFolha << semNada << leitura + "o nome da parte \"xl/worksheets/?lmx.2teehs\" tem um caractere de formatação (U+202E) (a pasta de trabalho está danificada).";
        // A byte-order mark before a name: unzip and libarchive keep it in the name, a decoder that drops it
        // takes the entry for the part of the name after it.
        QTest::newRow("marca de ordem dos bytes no início do nome") << QChar(0xFEFF) + QStringLiteral("xl/worksheets/sheet9.xml") << outraFolha << semNada << leitura + "o nome da parte \"?xl/worksheets/sheet9.xml\" tem um caractere de formatação (U+FEFF) (a pasta de trabalho está danificada).";
        QTest::newRow("quebra de linha") << "xl/worksheets/sheet2.xml\nsheet3.xml" << outraFolha << semNada << leitura + "o nome da parte \"xl/worksheets/sheet2.xml?sheet3.xml\" tem um caractere de controle (U+000A) (a pasta de trabalho está danificada).";
        // Line and paragraph separators break the line of a message box.
        QTest::newRow("separador de linha") << QString::fromUtf8("xl/worksheets/sheet2.xml\u2028sheet3.xml") << outraFolha << semNada << leitura + "o nome da parte \"xl/worksheets/sheet2.xml?sheet3.xml\" tem um caractere separador de linha (U+2028) (a pasta de trabalho está danificada).";
        QTest::newRow("separador de parágrafo") << QString::fromUtf8("xl/worksheets/sheet2.xml\u2029sheet3.xml") << outraFolha << semNada << leitura + "o nome da parte \"xl/worksheets/sheet2.xml?sheet3.xml\" tem um caractere separador de parágrafo (U+2029) (a pasta de trabalho está danificada).";
        // Readers that go through the archive from its start take an entry's name, method, flags, CRC and
        // sizes from its local header: with the local names of the two sheets swapped, they read the other
        // copy of the table; an unread part's local header must agree as well.
        const QString cabecalho = leitura + "o cabeçalho da parte \"[Content_Types].xml\" não confere com a lista das partes (";
        QTest::newRow("nomes locais das folhas trocados") << "docProps/app.xml" << "<Properties/>" << "nomes locais de sheet1.xml e sheet2.xml trocados" << leitura + "o cabeçalho da parte \"xl/worksheets/sheet1.xml\" traz outro nome, \"xl/worksheets/sheet2.xml\" (a pasta de trabalho está danificada).";
        QTest::newRow("método local de outra parte") << "docProps/app.xml" << "<Properties/>" << "método local de [Content_Types].xml" << cabecalho + "outro método de compressão; a pasta de trabalho está danificada).";
        QTest::newRow("descritor só na lista") << "docProps/app.xml" << "<Properties/>" << "indicador de descritor local de [Content_Types].xml" << cabecalho + "outros indicadores; a pasta de trabalho está danificada).";
        QTest::newRow("CRC local de outra parte") << "docProps/app.xml" << "<Properties/>" << "CRC local de [Content_Types].xml" << cabecalho + "outro CRC; a pasta de trabalho está danificada).";
        QTest::newRow("tamanho local de outra parte") << "docProps/app.xml" << "<Properties/>" << "tamanho local de [Content_Types].xml" << cabecalho + "outros tamanhos; a pasta de trabalho está danificada).";
        QTest::newRow("sem descritor, cabeçalho local e lista iguais") << "docProps/app.xml" << "<Properties/>" << "sem descritor local de [Content_Types].xml" << QString();
        QTest::newRow("cabeçalho local fora do lugar") << "docProps/app.xml" << "<Properties/>" << "cabeçalho deslocado de [Content_Types].xml" << leitura + "o cabeçalho da parte \"[Content_Types].xml\" não está onde a lista das partes o põe (a pasta de trabalho está danificada).";
        // A Unicode Path field gives its entry another name for the readers that take it: sheet9.xml is a
        // second sheet2.xml to them, whatever its CRC (some check it, some do not).
        const QString unicode = leitura + "a parte \"xl/worksheets/sheet9.xml\" traz outro nome, \"xl/worksheets/sheet2.xml\", no campo de nome Unicode (a pasta de trabalho está danificada).";
        QTest::newRow("nome Unicode da folha lida") << "xl/worksheets/sheet9.xml" << outraFolha << "nome Unicode xl/worksheets/sheet2.xml" << unicode;
        QTest::newRow("nome Unicode da folha lida, CRC de outro nome") << "xl/worksheets/sheet9.xml" << outraFolha << "nome Unicode com CRC errado xl/worksheets/sheet2.xml" << unicode;
        QTest::newRow("nome Unicode da folha lida no cabeçalho local") << "xl/worksheets/sheet9.xml" << outraFolha << "nome Unicode local xl/worksheets/sheet2.xml" << unicode;
        QTest::newRow("nome Unicode de outra versão") << "xl/worksheets/sheet9.xml" << outraFolha << "nome Unicode de versão 2 xl/worksheets/sheet2.xml" << leitura + "a parte \"xl/worksheets/sheet9.xml\" tem um campo de nome Unicode danificado (a pasta de trabalho está danificada).";
        // A byte-order mark before the entry's own name is another name to unzip and libarchive.
        QTest::newRow("nome Unicode com marca de ordem dos bytes") << "xl/worksheets/sheet9.xml" << outraFolha << QString::fromUtf8("nome Unicode \uFEFFxl/worksheets/sheet9.xml") << leitura + "a parte \"xl/worksheets/sheet9.xml\" traz outro nome, \"?xl/worksheets/sheet9.xml\", no campo de nome Unicode (a pasta de trabalho está danificada).";
        QTest::newRow("nome Unicode igual ao nome") << "xl/worksheets/sheet9.xml" << outraFolha << "nome Unicode xl/worksheets/sheet9.xml" << QString();
        // clang-format on
    }

    void partesRepetidas()
    {
        QFETCH(QString, nome);
        QFETCH(QString, conteudo);
        QFETCH(QString, alteracao);
        QFETCH(QString, mensagem);
        QTemporaryDir entrada, saida;
        const QString arquivo = entrada.path() + QStringLiteral("/planilha.xlsx");
        QList<QPair<QString, QString>> partes = partesXlsx({CABECALHO, "#2017|#1|Da tabela", "#2017|#2|B"});
        const QStringList alteracoes = alteracao.split(QStringLiteral("; "));
        for (const QString &a : alteracoes)
            if (a.startsWith(QLatin1String("depois de ")))
                partes << qMakePair(a.mid(10), conteudo);
        QVERIFY(criarZip(arquivo, partes << qMakePair(nome, conteudo), true,
                         {{nome, extrasDaAlteracao(nome, alteracao)}}));
        QByteArray zip = lerBytes(arquivo);
        for (const QString &a : alteracoes)
            zip = alterarArquivo(zip, a);
        QVERIFY(!zip.isEmpty());
        QVERIFY(gravarBytes(arquivo, zip));
        const TabelaReferencia *tabela = tabelaDaPlanilha(QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"));
        const QString antigo = saida.filePath(tabela->arquivo());
        QVERIFY(gravarPacote(antigo, tabela->campos, {"2017|000007|Antiga"}));
        const QByteArray antes = lerBytes(antigo);
        const ResultadoImportacao r = converterPlanilha(tabela->planilha, arquivo, saida.path());
        QCOMPARE(QDir(saida.path()).entryList(QDir::Files), QStringList{tabela->arquivo()});
        if (mensagem.isEmpty()) {
            QVERIFY2(r.gravado, qPrintable(r.mensagem));
            QCOMPARE(registros(antigo), QStringList({"2017|000001|Da tabela", "2017|000002|B"}));
            return;
        }
        QCOMPARE(r.mensagem, mensagem);
        QVERIFY2(std::none_of(r.mensagem.cbegin(), r.mensagem.cend(), invisivel), qPrintable(r.mensagem));
        QVERIFY(!r.gravado);
        QCOMPARE(lerBytes(antigo), antes);
    }

    // A sheet whose archive is small but whose XML holds one huge piece (a comment, a run of blanks, a text
    // in one cell or in the shared strings, 16 MB each): what is around the piece is read as it is, the
    // piece is passed or refused a bit at a time, and a refusal keeps the packet in the folder.
    void partesEnormes_data()
    {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("mensagem"); // empty: converted
        const QString enorme(16 << 20, u'x');
        const QString brancos(16 << 20, u' ');
        const QString em = QStringLiteral(
            "Nenhum arquivo foi gerado: Não foi possível ler a planilha \"planilha.xlsx\": o texto da ");
        // clang-format off
        QTest::newRow("comentário") << QStringList{CABECALHO, "#2017|#1|A|@<!--" + enorme + "-->", "#2017|#2|B"} << QString();
        QTest::newRow("brancos entre células") << QStringList{CABECALHO, "#2017|#1|A|@" + brancos, "#2017|#2|B"} << QString();
        QTest::newRow("CDATA numa coluna não lida") << QStringList{CABECALHO, "#2017|#1|A|||@<c r=\"%R\" t=\"inlineStr\"><is><t><![CDATA[" + enorme + "]]></t></is></c>", "#2017|#2|B"} << em + "célula da planilha \"Tabela\", linha 2, coluna F tem mais de 32767 caracteres.";
        QTest::newRow("texto numa célula") << QStringList{CABECALHO, "#2017|#1|!" + enorme, "#2017|#2|B"} << em + "célula da planilha \"Tabela\", linha 2, coluna C tem mais de 32767 caracteres.";
        QTest::newRow("texto compartilhado") << QStringList{CABECALHO, "#2017|#1|" + enorme, "#2017|#2|B"} << em + "lista de textos (texto 6) tem mais de 32767 caracteres.";
        // clang-format on
    }

    void partesEnormes()
    {
        QFETCH(QStringList, linhas);
        QFETCH(QString, mensagem);
        QTemporaryDir entrada, saida;
        const QString arquivo = entrada.path() + QStringLiteral("/planilha.xlsx");
        QVERIFY(criarXlsx(arquivo, linhas));
        QVERIFY(QFileInfo(arquivo).size() < 256 * 1024);
        const QString antigo = saida.filePath(QStringLiteral("DESTINACAO_RECURSO_2017.XML"));
        QVERIFY(gravarBytes(antigo, "antigo"));
        const ResultadoImportacao r =
            converterPlanilha(QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"), arquivo, saida.path());
        if (mensagem.isEmpty()) {
            QVERIFY2(r.gravado, qPrintable(r.mensagem));
            QCOMPARE(registros(antigo), QStringList({"2017|000001|A", "2017|000002|B"}));
            return;
        }
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(lerBytes(antigo), QByteArray("antigo"));
    }

    void unificacao_data()
    {
        QTest::addColumn<QString>("selecao");
        QTest::addColumn<QStringList>("de2015");
        QTest::addColumn<QStringList>("de2017");
        QTest::addColumn<QStringList>("esperados");
        // clang-format off
        QTest::newRow("destinação: 2015 e depois 2017") << "DESTINACAO_RECURSO_2017.xlsx" << QStringList{"2015|000002|B", "2015|000001|A"} << QStringList{"2017|010101|C"} << QStringList{"2015|000002|B", "2015|000001|A", "2017|010101|C"};
        QTest::newRow("identificador de uso") << "DESTINACAO_RECURSO_IDUSO_2017.xlsx" << QStringList{"2015|1|U"} << QStringList{"2017|2|V"} << QStringList{"2015|1|U", "2017|2|V"};
        QTest::newRow("grupo") << "DESTINACAO_RECURSO_GRUPO_2017.xlsx" << QStringList{"2015|1|G"} << QStringList{} << QStringList{"2015|1|G"};
        QTest::newRow("receita: código de 2017 com pontos") << "ESPECIFICACAO_RECEITA_2017.xlsx" << QStringList{"|1.1.1.2.01.00.00|A|1.1.1.2|Impostos|2015"} << QStringList{"|1112010000|A|1112000000|Impostos|2017"} << QStringList{"|1.1.1.2.01.00.00|A|1.1.1.2|Impostos|2015", "|1.1.1.2.01.00.00|A|1112000000|Impostos|2017"};
        // clang-format on
    }

    void unificacao()
    {
        QFETCH(QString, selecao);
        QFETCH(QStringList, de2015);
        QFETCH(QStringList, de2017);
        QFETCH(QStringList, esperados);
        QTemporaryDir pasta;
        const Unificacao *u = unificacaoDaPlanilha(selecao);
        QVERIFY(u);
        QVERIFY(gravarPacote(pasta.filePath(u->tabela + QStringLiteral("_2015.XML")), u->campos, de2015));
        // The 2017 packet as the conversion names it, found whatever its letter case.
        QVERIFY(gravarPacote(pasta.filePath(u->tabela.toLower() + QStringLiteral("_2017.xml")), u->campos,
                             de2017));
        const ResultadoImportacao r = criarUnificado(selecao, pasta.path());
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QCOMPARE(r.mensagem, QStringLiteral("Processo Efetuado !"));
        QCOMPARE(registros(pasta.filePath(u->arquivo())), esperados);
    }

    void unificacaoSemArquivo2015()
    {
        QTemporaryDir pasta;
        const Unificacao *u = unificacaoDaPlanilha(QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"));
        QVERIFY(gravarPacote(pasta.filePath(QStringLiteral("DESTINACAO_RECURSO_2017.XML")), u->campos,
                             {"2017|1|A"}));
        const QString antigo = pasta.filePath(QStringLiteral("DESTINACAO_RECURSO.XML"));
        QVERIFY(gravarBytes(antigo, "antigo"));
        const ResultadoImportacao r =
            criarUnificado(QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"), pasta.path());
        QVERIFY(!r.gravado);
        QVERIFY2(r.mensagem.startsWith(QStringLiteral("Nenhum arquivo foi gerado: o arquivo "
                                                      "\"DESTINACAO_RECURSO_2015.XML\" não foi encontrado")),
                 qPrintable(r.mensagem));
        QCOMPARE(lerBytes(antigo), QByteArray("antigo"));
    }

    void unificacaoSemTabela()
    {
        QTemporaryDir pasta;
        const ResultadoImportacao r =
            criarUnificado(QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC_2017.xlsx"), pasta.path());
        QVERIFY(!r.gravado);
        QVERIFY(r.mensagem.startsWith(QStringLiteral("Nenhum arquivo foi gerado")));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList());
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstImportaXLS)
#include "tst_importaxls.moc"
