// The demo installation's loads compared byte for byte with the files kept under tests/esperados/: every
// load that remessa-lote can run on the demo (tests/esperados/cargas.txt), each on a fresh copy of the demo
// database, with its MD5 list and what the run prints; and the generator form's run of the monthly load of
// January 2017 of entity 1, with the form's default ticks and options, with LOG_ERROS.XML and its messages.
// Whatever changes a byte of what a load writes shows here; when the change is wanted,
// tests/esperados/regenerar.sh writes the new files over the expected ones and shows the differences.
//
// The installation is laid out by db/instalar_demo.sh, as a user gets it, over the demo database that the
// banco_demo fixture builds (db/criar_banco.sh --demo --instalacao). The headless loads run the real
// remessa-lote beside the installation's VORN.INI. In the environment: APLIC_ESPERADOS_GRUPO, a prefix of
// the loads' names, runs only those loads (ctest runs the groups in parallel); APLIC_ESPERADOS_REGENERAR=1
// writes what the loads wrote over the expected files instead of comparing.
#include "ApoioBanco.h"
#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "ExecucaoCarga.h"
#include "GruposGeradores.h"
#include "InicioSistema.h"
#include "Notificador.h"
#include "NotificadorGeracao.h"
#include "PacoteDados.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>

#include <unistd.h>

namespace
{

// The entity whose loads are the demo of the generation log, and the list of what they log: one line per
// occurrence, "<load> <E|A> <file> <code>", in the order of each load's log. The generator form's run of one
// of its loads belongs to the demo too: only the form looks for the publication proofs and checks the
// miscellaneous documents.
const QString CARGAS_DO_LOG = QStringLiteral("e2-");
const QString LISTA_DO_LOG = QStringLiteral("log-e2.txt");
const QString FORMULARIO_DO_LOG = QStringLiteral("formulario-e2-mensal-03");

bool regenerar()
{
    return qEnvironmentVariableIntValue("APLIC_ESPERADOS_REGENERAR") == 1;
}

QString pastaEsperados()
{
    return aplicFonte("/tests/esperados/");
}

// Name → bytes of every file of a folder (none when the folder does not exist).
std::map<QString, QByteArray> arquivosDa(const QString &pasta)
{
    std::map<QString, QByteArray> r;
    for (const QFileInfo &i : QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile f(i.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly))
            r.emplace(i.fileName(), f.readAll());
    }
    return r;
}

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool gravarArquivo(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Where two texts first differ, with a little of each around that place.
QString primeiraDiferenca(const QByteArray &esperado, const QByteArray &obtido)
{
    qsizetype i = 0;
    while (i < esperado.size() && i < obtido.size() && esperado.at(i) == obtido.at(i))
        ++i;
    const qsizetype inicio = qMax<qsizetype>(0, i - 60);
    return QStringLiteral("byte %1: esperado \"%2\", obtido \"%3\"")
        .arg(i)
        .arg(QString::fromLatin1(esperado.mid(inicio, 160)), QString::fromLatin1(obtido.mid(inicio, 160)));
}

// What differs between the expected files and those written: missing, extra and different files, the
// first difference of each. Empty when they are the same.
QStringList diferencas(const std::map<QString, QByteArray> &esperados,
                       const std::map<QString, QByteArray> &obtidos)
{
    QStringList r;
    for (const auto &[nome, bytes] : esperados) {
        const auto o = obtidos.find(nome);
        if (o == obtidos.end())
            r << QStringLiteral("não gravado: ") + nome;
        else if (o->second != bytes)
            r << nome + QStringLiteral(" difere no ") + primeiraDiferenca(bytes, o->second);
    }
    for (const auto &[nome, bytes] : obtidos)
        if (!esperados.count(nome))
            r << QStringLiteral("gravado e não esperado: ") + nome;
    return r;
}

// The expected folder of a load replaced by what it wrote, and its printed text by what it printed.
bool substituirEsperados(const QString &nome, const std::map<QString, QByteArray> &arquivos,
                         const QByteArray &texto)
{
    QDir pasta(pastaEsperados() + nome);
    if (pasta.exists() && !pasta.removeRecursively())
        return false;
    if (!QDir().mkpath(pasta.path()))
        return false;
    for (const auto &[arquivo, bytes] : arquivos)
        if (!gravarArquivo(pasta.filePath(arquivo), bytes))
            return false;
    return gravarArquivo(pastaEsperados() + nome + QStringLiteral(".txt"), texto);
}

// Compares (or, when regenerating, replaces) the expected files and text of a load.
void conferir(const QString &nome, const std::map<QString, QByteArray> &arquivos, const QByteArray &texto)
{
    if (regenerar()) {
        QVERIFY2(substituirEsperados(nome, arquivos, texto), qPrintable(nome));
        return;
    }
    QStringList d = diferencas(arquivosDa(pastaEsperados() + nome), arquivos);
    const QByteArray textoEsperado = lerArquivo(pastaEsperados() + nome + QStringLiteral(".txt"));
    if (texto != textoEsperado)
        d << nome + QStringLiteral(".txt difere no ") + primeiraDiferenca(textoEsperado, texto);
    if (!d.isEmpty())
        d << QStringLiteral("(se a mudança é desejada: tests/esperados/regenerar.sh)");
    QVERIFY2(d.isEmpty(), qPrintable(d.join(QLatin1Char('\n'))));
}

// The occurrences of a load's log, as remessa-lote prints them ("  [E] FILE CODE linha N: ..."), one line
// "<load> <E|A> <file> <code>" each.
QStringList ocorrenciasDoLog(const QString &carga, const QByteArray &texto)
{
    // An entry whose check gives no code (the agreement's number, for one) is listed with "-".
    static const QRegularExpression linha(QStringLiteral("^  \\[([EA])\\] (\\S+) (\\S*) linha "),
                                          QRegularExpression::MultilineOption);
    QStringList r;
    for (QRegularExpressionMatchIterator i = linha.globalMatch(QString::fromUtf8(texto)); i.hasNext();) {
        const QRegularExpressionMatch m = i.next();
        const QString codigo = m.captured(3).isEmpty() ? QStringLiteral("-") : m.captured(3);
        r << QStringList{carga, m.captured(1), m.captured(2), codigo}.join(QLatin1Char(' '));
    }
    return r;
}

// The lines of the log list that belong to a load.
QStringList listaDoLog(const QString &carga)
{
    QStringList r;
    for (const QByteArray &l : lerArquivo(pastaEsperados() + LISTA_DO_LOG).split('\n'))
        if (l.startsWith((carga + QLatin1Char(' ')).toUtf8()))
            r << QString::fromUtf8(l);
    return r;
}

// The log list with a load's lines replaced (the lines of the other loads kept, every load in the list's
// order by name).
bool substituirListaDoLog(const QString &carga, const QStringList &ocorrencias)
{
    QStringList cabecalho, linhas;
    for (const QByteArray &l : lerArquivo(pastaEsperados() + LISTA_DO_LOG).split('\n')) {
        const QString t = QString::fromUtf8(l);
        if (t.startsWith(QLatin1Char('#')))
            cabecalho << t;
        else if (!t.isEmpty() && !t.startsWith(carga + QLatin1Char(' ')))
            linhas << t;
    }
    linhas += ocorrencias;
    // Stable by load name: each load's own order stays.
    std::stable_sort(linhas.begin(), linhas.end(), [](const QString &a, const QString &b) {
        return a.section(QLatin1Char(' '), 0, 0) < b.section(QLatin1Char(' '), 0, 0);
    });
    return gravarArquivo(pastaEsperados() + LISTA_DO_LOG,
                         ((cabecalho + linhas).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// The demo installation laid out by db/instalar_demo.sh in a temporary folder, with remessa-lote in the
// program's folder beside VORN.INI.
class Instalacao
{
  public:
    QTemporaryDir pasta;
    QString raiz, programa, banco;

    QString preparar()
    {
        prepararTravasFirebird();
        if (!pasta.isValid())
            return QStringLiteral("pasta temporária");
        raiz = pasta.path() + QLatin1Char('/');
        programa = raiz + QStringLiteral("programa/");
        banco = raiz + QStringLiteral("base/VORN_8/ARQ2017/VORN2017.FDB");
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"),
                {aplicFonte("/db/instalar_demo.sh"), programa, QStringLiteral("--base"),
                 raiz + QStringLiteral("base"), QStringLiteral("--ferramenta"),
                 aplicBinaria("/bin/instalacao_demo"), QStringLiteral("--banco-modelo"), bancoDemo()});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QStringLiteral("instalar_demo.sh: ") + QString::fromLocal8Bit(p.readAll());
        // The program beside its INI, as in the installed program's folder: a hard link when the folders
        // share a file system, a copy otherwise.
        const QString lote = programa + QStringLiteral("remessa-lote");
        if (::link(QFile::encodeName(aplicBinaria("/bin/remessa-lote")).constData(),
                   QFile::encodeName(lote).constData()) != 0 &&
            (!QFile::copy(aplicBinaria("/bin/remessa-lote"), lote) ||
             !QFile::setPermissions(lote, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)))
            return QStringLiteral("remessa-lote não copiado");
        return {};
    }

    // A fresh copy of the demo database in the installation: every load starts from the demo as installed.
    bool bancoNovo() const
    {
        QFile::remove(banco);
        return QFile::copy(bancoDemo(), banco) &&
               QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    }

    // A text with the installation's temporary folder written as "<RAIZ>/", so that it does not depend on
    // where the test ran.
    QByteArray semRaiz(QByteArray texto) const
    {
        return texto.replace(QFile::encodeName(raiz), QByteArrayLiteral("<RAIZ>/"));
    }

    // remessa-lote run with the arguments and the output folder: its exit code (-1 when it did not end
    // normally) and what it printed, standard output and error together, with the temporary folder as
    // "<RAIZ>/".
    std::pair<int, QByteArray> rodarLote(QStringList argumentos, const QString &saida,
                                         const QString &pastaAtual = {}) const
    {
        QProcess p;
        if (!pastaAtual.isEmpty())
            p.setWorkingDirectory(pastaAtual);
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.remove(QStringLiteral("APPDATA")); // the suite INI beside the program, not a per-user copy
        p.setProcessEnvironment(amb);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programa + QStringLiteral("remessa-lote"), argumentos << QStringLiteral("--saida") << saida);
        const bool terminou = p.waitForFinished(300000);
        const QByteArray texto = semRaiz(p.readAll());
        return {terminou && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, texto};
    }

    // Every row of the revenue table with its level codes ("CODRE N1 ... N8"), read once no program holds
    // the database; empty when it cannot be read.
    QStringList receitas() const
    {
        const QString conexao = QStringLiteral("receitas");
        QStringList r;
        {
            QSqlDatabase db = abrirBancoEmbutido(banco, conexao);
            QSqlQuery q(db);
            if (db.isOpen() &&
                q.exec(QStringLiteral("SELECT CODRE, N1, N2, N3, N4, N5, N6, N7, N8 FROM RECTAB "
                                      "ORDER BY CODRE")))
                while (q.next()) {
                    QStringList linha;
                    for (int c = 0; c < 9; ++c)
                        linha << q.value(c).toString();
                    r << linha.join(QLatin1Char(' '));
                }
        }
        fecharConexao(conexao);
        return r;
    }

    // The reference folder the installation's PARAM_TCEMT_PCASP.XML names.
    QString referencia() const { return raiz + QStringLiteral("base/VORN_8/TOLVEX/MT/"); }

    // The exercise folder, beside the database.
    QString exercicio() const { return QFileInfo(banco).absolutePath() + QLatin1Char('/'); }

    static QString bancoDemo() { return aplicBinaria("/db/demo.fdb"); }
};

class TstCargasEsperadas : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void cargas_data();
    void cargas();
    void niveisDaReceita_data();
    void niveisDaReceita();
    void formulario_data();
    void formulario();
    void arquivosComLinhas();
    void layouts();
    void cargasLimpas();
    void logDaDemonstracao_data();
    void logDaDemonstracao();

  private:
    Instalacao m_inst;
};

void TstCargasEsperadas::initTestCase()
{
    const QString erro = m_inst.preparar();
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

void TstCargasEsperadas::cargas_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QFile lista(pastaEsperados() + QStringLiteral("cargas.txt"));
    QVERIFY2(lista.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(lista.fileName()));
    const QString grupo = qEnvironmentVariable("APLIC_ESPERADOS_GRUPO");
    for (const QByteArray &l : lista.readAll().split('\n')) {
        const QString linha = QString::fromUtf8(l).trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        QStringList partes = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString nome = partes.takeFirst();
        if (nome.startsWith(grupo))
            QTest::newRow(qPrintable(nome)) << partes;
    }
}

// One headless load on a fresh copy of the demo database: it runs, and writes the expected files and text.
void TstCargasEsperadas::cargas()
{
    QFETCH(QStringList, argumentos);
    const QString nome = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(m_inst.bancoNovo());
    const QString saida = m_inst.raiz + QStringLiteral("saida/") + nome + QLatin1Char('/');
    // "+NAME": a file of the exercise folder that the user puts in the output folder before the run (the
    // headless run reads the LDO's revenue waivers, LDORENUNCIA.XML, there).
    for (qsizetype i = argumentos.size() - 1; i >= 0; --i) {
        if (!argumentos.at(i).startsWith(QLatin1Char('+')))
            continue;
        const QString arquivo = argumentos.takeAt(i).mid(1);
        QVERIFY(QDir().mkpath(saida));
        QVERIFY2(QFile::copy(m_inst.exercicio() + arquivo, saida + arquivo), qPrintable(arquivo));
    }

    const auto [codigo, texto] = m_inst.rodarLote(argumentos, saida);
    QVERIFY2(codigo == 0, texto.constData());

    conferir(nome, arquivosDa(saida), texto);

    // The demo of the log: what it logs is also kept as a list of codes, which logDaDemonstracao reads.
    if (nome.startsWith(CARGAS_DO_LOG)) {
        const QStringList ocorrencias = ocorrenciasDoLog(nome, texto);
        if (regenerar())
            QVERIFY(substituirListaDoLog(nome, ocorrencias));
        else
            QCOMPARE(ocorrencias, listaDoLog(nome));
    }
}

// The headless run on a database the program with windows never opened: it makes the start-up's adjustments
// first, as the program does, so that the revenue codes 1931.11 and 1932.99.51.01, whose level codes the demo
// database leaves empty, bring their level-4 rows into the collected revenue. Every check that can refuse the
// run comes before them: a run refused (the reference folder not there, another year, an entity that is not
// registered, an output folder that cannot be made) or whose adjustments cannot be made (the revenue
// specification missing) ends with exit code 1 and the reason, writes no file, leaves no output folder and
// the revenue table as it was. A reference folder left empty in the parameter file is refused as such, and a
// relative one is the program folder's: the revenue specification is never taken from the current folder.
// An older installation's parameter file (only PARAM_TCEMT.XML, or a folder ending in "APLIC_XML\" that
// TOLVEX's MT folder replaces) is made right once the run is accepted, before the adjustments, which read the
// folder the checks found: its first run loads as one with the current file does. What is said reads on a
// terminal.
void TstCargasEsperadas::niveisDaReceita_data()
{
    QTest::addColumn<QString>("caso");       // what is changed in the installation for the run
    QTest::addColumn<QStringList>("outros"); // arguments of the run besides the output folder
    QTest::addColumn<QString>("motivo");     // what the refusal says (empty: the load runs)
    const QStringList janeiro{QStringLiteral("--carga"),    QStringLiteral("2"),
                              QStringLiteral("--entidade"), QStringLiteral("1"),
                              QStringLiteral("--mes"),      QStringLiteral("01"),
                              QStringLiteral("--arquivos"), QStringLiteral("RECEITA_ARRECADADA_BCO")};
    QStringList outroAno = janeiro;
    outroAno << QStringLiteral("--ano") << QStringLiteral("2016");
    QStringList outraEntidade = janeiro;
    outraEntidade[3] = QStringLiteral("99");
    // clang-format off
    QTest::newRow("banco da demonstração") << QString() << janeiro << QString();
    QTest::newRow("só o PARAM_TCEMT.XML de uma instalação antiga") << QStringLiteral("parametros_antigos") << janeiro << QString();
    QTest::newRow("pasta das tabelas APLIC_XML de uma instalação antiga") << QStringLiteral("aplic_xml") << janeiro << QString();
    QTest::newRow("sem a especificação da receita") << QStringLiteral("sem_especificacao") << janeiro << QStringLiteral("Os ajustes que a abertura do programa faz no banco de dados (níveis de códigos da tabela de receitas, RECTAB) não puderam ser feitos: A tabela de referência \"ESPECIFICACAO_RECEITA\" (arquivo ESPECIFICACAO_RECEITA.xml) não foi encontrada.\nPasta: \"<RAIZ>/base/VORN_8/TOLVEX/MT/\".\n\nInstale os arquivos auxiliares do TCE-MT nessa pasta ou converta a planilha da tabela com \"Importar XLS\".\nA carga não foi executada e nenhum arquivo foi gravado.\n");
    QTest::newRow("sem o arquivo de parâmetros") << QStringLiteral("sem_parametros") << janeiro << QStringLiteral("Erro na Geração dos Arquivos! A pasta das tabelas do TCE (Aplic) não foi encontrada: \"\".\nInforme o local das tabelas em Configurações > Gerais.\n");
    QTest::newRow("pasta das tabelas vazia, especificação na pasta atual") << QStringLiteral("local=") << janeiro << QStringLiteral("Erro na Geração dos Arquivos! A pasta das tabelas do TCE (Aplic) não foi encontrada: \"\".\nInforme o local das tabelas em Configurações > Gerais.\n");
    QTest::newRow("pasta das tabelas \".\", especificação na pasta atual") << QStringLiteral("local=.") << janeiro << QStringLiteral("Erro na Geração dos Arquivos! A pasta das tabelas do TCE (Aplic) não foi encontrada: \"<RAIZ>/programa/\".\nInforme o local das tabelas em Configurações > Gerais.\n");
    QTest::newRow("pasta das tabelas \"aplic\", especificação em aplic/ da pasta atual") << QStringLiteral("local=aplic") << janeiro << QStringLiteral("Erro na Geração dos Arquivos! A pasta das tabelas do TCE (Aplic) não foi encontrada: \"\".\nInforme o local das tabelas em Configurações > Gerais.\n");
    QTest::newRow("outro ano") << QString() << outroAno << QStringLiteral("Erro na Geração dos Arquivos! A carga pedida é do ano 2016, mas o banco de dados aberto é do exercício 2017. Gere a carga de 2016 no banco desse exercício.\n");
    QTest::newRow("entidade não cadastrada") << QString() << outraEntidade << QStringLiteral("Erro na Geração dos Arquivos! Entidade 99 não cadastrada.\n");
    QTest::newRow("pasta de saída impossível") << QStringLiteral("saida_sob_arquivo") << janeiro << QStringLiteral("Erro na Geração dos Arquivos! Não foi possível criar a pasta \"<RAIZ>/saida/niveis/arquivo/pasta de saída impossível/\".\njá existe um arquivo com o nome \"<RAIZ>/saida/niveis/arquivo\" no lugar da pasta\n");
    // clang-format on
}

void TstCargasEsperadas::niveisDaReceita()
{
    QFETCH(QString, caso);
    QFETCH(QStringList, outros);
    QFETCH(QString, motivo);
    QVERIFY(m_inst.bancoNovo());
    QString saida = m_inst.raiz + QStringLiteral("saida/niveis/") +
                    QString::fromUtf8(QTest::currentDataTag()) + QLatin1Char('/');
    QString pastaAtual;
    QTemporaryDir atual;
    // What the case takes away or changes, put back as it was when the case ends.
    QString fora;
    QByteArray parametros;
    const QString arquivoParametros = m_inst.programa + QStringLiteral("PARAM_TCEMT_PCASP.XML");
    const auto devolver = qScopeGuard([&] {
        if (!fora.isEmpty())
            QFile::rename(fora + QStringLiteral(".fora"), fora);
        if (!parametros.isEmpty())
            gravarArquivo(arquivoParametros, parametros);
        QFile::remove(m_inst.programa + QStringLiteral("PARAM_TCEMT.XML"));
    });
    if (caso == QLatin1String("sem_especificacao") || caso == QLatin1String("sem_parametros")) {
        fora = caso == QLatin1String("sem_parametros")
                   ? arquivoParametros
                   : m_inst.referencia() + QStringLiteral("ESPECIFICACAO_RECEITA.xml");
        QVERIFY(QFile::rename(fora, fora + QStringLiteral(".fora")));
    } else if (caso.startsWith(QLatin1String("local="))) {
        // The parameter file naming the folder after "local=" (empty, or relative), and a reference folder
        // with a revenue specification of other parents where the run starts, and in the folder of that
        // name there: what such a file says must never reach the database. A relative folder is the
        // program's, which holds no tables.
        const QString local = caso.mid(6);
        parametros = lerArquivo(arquivoParametros);
        QVERIFY(!parametros.isEmpty());
        TabelaMemoria relativo({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
        relativo.acrescentar({local});
        relativo.mesclarAlteracoes();
        salvarPacote(relativo, arquivoParametros, FormaPacote::XmlUtf8);
        QVERIFY(atual.isValid());
        pastaAtual = atual.path();
        TabelaMemoria espec({DefCampo::texto(QStringLiteral("ESPRC_CODIGO"), 20),
                             DefCampo::texto(QStringLiteral("ESPRC_CONTA_PAI"), 20)});
        for (const char *codigo : {"1.9.3.1.11.00.00", "1.9.3.2.99.51.01", "1.9.3.2.99.51.00",
                                   "1.9.3.2.99.00.00", "1.9.3.2.00.00.00", "1.9.3.1.00.00.00"})
            espec.acrescentar({QString::fromLatin1(codigo), QStringLiteral("9.9.9.9.00.00.00")});
        espec.mesclarAlteracoes();
        for (const QString &pasta : {pastaAtual, pastaAtual + QLatin1Char('/') + local}) {
            QVERIFY(QDir().mkpath(pasta));
            salvarPacote(espec, pasta + QStringLiteral("/ESPECIFICACAO_RECEITA.xml"), FormaPacote::XmlUtf8);
            QFile::remove(pasta + QStringLiteral("/VERSAO.XML"));
            QVERIFY(QFile::copy(m_inst.referencia() + QStringLiteral("VERSAO.XML"),
                                pasta + QStringLiteral("/VERSAO.XML")));
        }
    } else if (caso == QLatin1String("parametros_antigos") || caso == QLatin1String("aplic_xml")) {
        // An older installation: only PARAM_TCEMT.XML beside the program, or a folder of its own for the
        // tables ending in "APLIC_XML\", which TOLVEX's MT folder (here the demo's tables) replaces.
        parametros = lerArquivo(arquivoParametros);
        QVERIFY(!parametros.isEmpty());
        if (caso == QLatin1String("parametros_antigos")) {
            QVERIFY(QFile::rename(arquivoParametros, m_inst.programa + QStringLiteral("PARAM_TCEMT.XML")));
        } else {
            TabelaMemoria antigo({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
            antigo.acrescentar({QStringLiteral("C:\\VORN_8\\APLIC_XML\\")});
            antigo.mesclarAlteracoes();
            salvarPacote(antigo, arquivoParametros, FormaPacote::XmlUtf8);
        }
    } else if (caso == QLatin1String("saida_sob_arquivo")) {
        const QString arquivo = m_inst.raiz + QStringLiteral("saida/niveis/arquivo");
        QVERIFY(QDir().mkpath(QFileInfo(arquivo).path()));
        QVERIFY(gravarArquivo(arquivo, "um arquivo no lugar da pasta"));
        saida = arquivo + QLatin1Char('/') + QString::fromUtf8(QTest::currentDataTag()) + QLatin1Char('/');
    }
    const QStringList antes = m_inst.receitas();
    QVERIFY(!antes.isEmpty());

    const auto [codigo, texto] = m_inst.rodarLote(outros, saida, pastaAtual);
    const QStringList depois = m_inst.receitas();
    // Readable on a terminal, what the installation's checks say on the way included: no lone CR.
    QVERIFY2(!texto.contains('\r'), texto.constData());

    if (!motivo.isEmpty()) {
        QVERIFY2(codigo == 1, texto.constData());
        QVERIFY2(texto.endsWith(motivo.toUtf8()), texto.constData());
        QVERIFY2(!QFileInfo::exists(saida), "pasta de saída criada");
        QCOMPARE(depois, antes);
        return;
    }
    QVERIFY2(codigo == 0, texto.constData());
    QVERIFY(depois != antes);
    // The parameter file as the program's start-up leaves it: the current name, naming the tables read.
    const TabelaMemoria guardado = lerPacote(arquivoParametros);
    QCOMPARE(QDir::cleanPath(SistemaArquivos::caminhoReal(guardado.texto(0, QStringLiteral("LOCAL_APLIC")))),
             QDir::cleanPath(m_inst.referencia()));
    const TabelaMemoria receita =
        lerPacote(SistemaArquivos::caminhoReal(saida + QStringLiteral("RECEITA_ARRECADADA_BCO.XML")));
    QStringList nivel4;
    for (int r = 0; r < receita.quantidade(); ++r)
        if (receita.texto(r, QStringLiteral("ESPRC_Codigo")).startsWith(QLatin1String("1.9.3.")) &&
            receita.texto(r, QStringLiteral("ESPRC_Codigo")).endsWith(QLatin1String(".00.00.00")))
            nivel4 << receita.texto(r, QStringLiteral("ESPRC_Codigo")) + QLatin1Char('|') +
                          receita.texto(r, QStringLiteral("RCARB_Data")) + QLatin1Char('|') +
                          receita.texto(r, QStringLiteral("RCARB_ValBanco"));
    QCOMPARE(nivel4,
             QStringList({"1.9.3.0.00.00.00|11/01/2017|420.00", "1.9.3.0.00.00.00|19/01/2017|250.00",
                          "1.9.3.1.00.00.00|11/01/2017|420.00", "1.9.3.2.00.00.00|19/01/2017|250.00"}));
    QCOMPARE(receita.quantidade(), 17);
}

// The generator form's runs (ExecucaoCarga) of a monthly load as a user starts it on the demo installation:
// every item the form ticks by default, the form's default options. Its load folder, LOG_ERROS.XML and the
// messages it showed are compared.
void TstCargasEsperadas::formulario_data()
{
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("mes");
    // clang-format off
    QTest::newRow("formulario-e1-mensal-01") << QStringLiteral("0001 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO") << QStringLiteral("01 - JANEIRO");
    QTest::newRow(qPrintable(FORMULARIO_DO_LOG)) << QStringLiteral("0002 - CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO") << QStringLiteral("03 - MARÇO");
    // clang-format on
}

void TstCargasEsperadas::formulario()
{
    QFETCH(QString, entidade);
    QFETCH(QString, mes);
    const QString nome = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(m_inst.bancoNovo());
    SistemaArquivos::definirPastaPrograma(m_inst.programa);
    NotificadorGravador programa;
    NotificadorNoEscopo escopo(&programa);
    ResultadoExecucao r;
    NotificadorGeracaoGravador notificador;
    {
        TDM dm;
        dm.conectar();
        // The form runs after the program's start-up, which adjusts the database first.
        QVERIFY(ajustarBancoNaAbertura(dm).fim == AjusteBanco::Fim::Feito);
        TDMAplic2017 dados;
        RegistroGeradores registro;
        registrarTodosGeradores(dados, registro);

        ContextoGeracao ctx;
        // The form ticks every item but the payroll and vetoed ones ("Marcar/Desmarcar Todos." is on).
        for (const ItemListaArquivos &i : registro.listaArquivos(CargaMensal, true)) {
            const bool marcado = !RegistroGeradores::itemIgnorado(i.texto);
            ctx.CheckXML.append({i.texto, marcado, marcado});
        }
        ctx.relogio = [] { return QDateTime(QDate(2017, 2, 10), QTime(9, 30)); };
        ExecucaoCarga execucao(ctx, dm, dados, registro, notificador);
        EscolhasCarga escolhas;
        escolhas.tipoCarga = CargaMensal;
        escolhas.entidade = entidade;
        escolhas.textoMes = mes;
        escolhas.local = m_inst.raiz + QStringLiteral("formulario/");
        QVERIFY(QDir().mkpath(escolhas.local)); // the form's folder box names a folder that exists
        r = execucao.BtnConfirmaClick(escolhas);
    }
    SistemaArquivos::definirPastaPrograma(QString());
    QVERIFY2(r.fim != FimExecucao::Interrompida && r.fim != FimExecucao::ErroGeracao, qPrintable(r.mensagem));

    auto arquivos = arquivosDa(SistemaArquivos::caminhoReal(r.pastaCarga));
    QVERIFY2(!arquivos.count(QStringLiteral("LOG_ERROS.XML")), "LOG_ERROS.XML na pasta da carga");
    arquivos.emplace(QStringLiteral("LOG_ERROS.XML"),
                     m_inst.semRaiz(lerArquivo(
                         SistemaArquivos::caminhoReal(m_inst.programa + QStringLiteral("LOG_ERROS.XML")))));
    QByteArray texto;
    for (const NotificadorGravador::Registro &m : programa.registros)
        texto += (m.titulo + QStringLiteral(": ") + m.texto).toUtf8() + '\n';
    for (const NotificadorGeracaoGravador::Mensagem &m : notificador.mensagens)
        texto += (m.titulo + QStringLiteral(": ") + m.texto).toUtf8() + '\n';
    conferir(nome, arquivos, m_inst.semRaiz(texto));
}

// Every file the headless run writes for some load kind has rows in the expected files of some load of the
// demo: a change to the demo data that empties a file fails here, not only as a changed byte. Left out: the
// files whose generators write no row at all.
void TstCargasEsperadas::arquivosComLinhas()
{
    static const QStringList SEM_LINHAS{QStringLiteral("PESSOAL_CONTRATO_EFETIVADO.XML")};
    RegistroGeradores registro;
    QStringList arquivos;
    for (int tipo = 0; tipo < QTD_TIPOS_CARGA; ++tipo)
        if (tipoCargaEmLote(tipo))
            for (const GeradorRegistrado *g : registro.ordemLote(tipo))
                if (!g->semEscrita && !arquivos.contains(g->arquivo) && !SEM_LINHAS.contains(g->arquivo))
                    arquivos << g->arquivo;
    QVERIFY(arquivos.size() > 150);

    QSet<QString> comLinhas;
    const QDir esperados(pastaEsperados());
    for (const QString &carga : esperados.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const auto &[nome, bytes] : arquivosDa(esperados.filePath(carga)))
            if (bytes.contains("<ROW "))
                comLinhas.insert(nome.toUpper());
    QStringList semLinhas;
    for (const QString &arquivo : arquivos)
        if (!comLinhas.contains(arquivo.toUpper()))
            semLinhas << arquivo;
    QVERIFY2(semLinhas.isEmpty(), qPrintable(QStringLiteral("sem linhas em nenhuma carga: ") +
                                             semLinhas.join(QStringLiteral(", "))));
}

// Every packet of every load's expected files has the columns of its file's layout, in the layout's order,
// with its types and widths: a packet written with another file's layout (or an old one) fails here, even
// after its bytes were regenerated.
void TstCargasEsperadas::layouts()
{
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarTodosGeradores(dados, registro);
    const auto descricao = [](const QList<DefCampo> &campos) {
        QStringList r;
        for (const DefCampo &c : campos)
            r << QStringLiteral("%1:%2:%3").arg(c.nome).arg(int(c.tipo)).arg(c.ehTexto() ? c.largura : 0);
        return r.join(QLatin1Char(' '));
    };
    QStringList diferentes;
    int conferidos = 0;
    const QDir esperados(pastaEsperados());
    for (const QString &carga : esperados.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const auto &[nome, bytes] : arquivosDa(esperados.filePath(carga))) {
            const LayoutArquivo *layout = dados.layout(nome);
            if (!nome.endsWith(QStringLiteral(".XML"), Qt::CaseInsensitive) || !layout ||
                layout->campos.isEmpty() || layout->arquivo.compare(nome, Qt::CaseInsensitive) != 0)
                continue;
            ++conferidos;
            const QString escrito = descricao(lerPacoteBytes(bytes, nome).campos());
            const QString esperado = descricao(layout->campos);
            if (escrito != esperado)
                diferentes << carga + QLatin1Char('/') + nome + QStringLiteral(": ") + escrito +
                                  QStringLiteral(" (layout: ") + esperado + QLatin1Char(')');
        }
    }
    QVERIFY(conferidos > 1000);
    QVERIFY2(diferentes.isEmpty(), qPrintable(diferentes.join(QLatin1Char('\n'))));
}

// The loads that must stay clean log no error: every load of the city hall (entity 1) but March's, whose
// annulment of revenue without the collection it annuls is left there on purpose (the revenue configuration
// shows how to mend it). A change to the demo data that brings an error into them fails here, even after
// the expected files were regenerated.
void TstCargasEsperadas::cargasLimpas()
{
    static const QStringList COM_ERRO_DE_PROPOSITO{QStringLiteral("e1-mensal-03")};
    QFile lista(pastaEsperados() + QStringLiteral("cargas.txt"));
    QVERIFY2(lista.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(lista.fileName()));
    const QRegularExpression resumo(QStringLiteral("^Log \\((\\d+) ocorrências, (\\d+) erros\\):$"),
                                    QRegularExpression::MultilineOption);
    QStringList limpas, comErros;
    for (const QByteArray &l : lista.readAll().split('\n')) {
        const QString nome = QString::fromUtf8(l).trimmed().section(QLatin1Char(' '), 0, 0);
        if (!nome.startsWith(QStringLiteral("e1-")) || COM_ERRO_DE_PROPOSITO.contains(nome))
            continue;
        limpas << nome;
        const QString texto = QString::fromUtf8(lerArquivo(pastaEsperados() + nome + QStringLiteral(".txt")));
        const QRegularExpressionMatch m = resumo.match(texto);
        if (!m.hasMatch() || m.captured(2) != QLatin1String("0"))
            comErros << nome + QStringLiteral(": ") +
                            (m.hasMatch() ? m.captured(0) : QStringLiteral("sem o resumo do log"));
    }
    QCOMPARE(limpas.size(), 14); // planning, initial, twelve months and immediate delivery, but March
    QVERIFY2(comErros.isEmpty(), qPrintable(comErros.join(QLatin1Char('\n'))));
}

// The demo of the log (the chamber's loads) shows the checks a user meets most: for each group of files, at
// least one occurrence on a row of one of its files, and the missing side files. The miscellaneous documents
// and the publication proofs are checked by the generator form's run only: those rows look in the log of
// the chamber's form run.
void TstCargasEsperadas::logDaDemonstracao_data()
{
    QTest::addColumn<QStringList>("arquivos"); // an occurrence of one of these files
    QTest::addColumn<QString>("codigo");       // and a code that begins so (empty: any)
    QTest::addColumn<bool>("formulario");      // in the form run's log, whose description holds codigo
    // clang-format off
    QTest::newRow("cadastros e planejamento") << QStringList{"LEI.XML", "LDO.XML", "PROJETO_ATIVIDADE.XML", "PPA_EXECUCAO.XML"} << "" << false;
    QTest::newRow("contabilidade e receita") << QStringList{"PREVISAO_RECEITA.XML", "MOVIMENTO_CONTA_CONTABIL_TCEMT"} << "" << false;
    QTest::newRow("tesouraria") << QStringList{"TRANSFERENCIA_FINANCEIRA_RLZD."} << "" << false;
    QTest::newRow("despesa") << QStringList{"EMPENHO.XML"} << "" << false;
    QTest::newRow("dívida") << QStringList{"DIVIDA_PUBLICA.XML"} << "DIVIDA_PUBLICA." << false;
    QTest::newRow("licitação") << QStringList{"PROC_LICIT_ABERTURA_RETIFIC.XM"} << "PROC_LICIT_ABERTURA_RETIFIC.00002" << false;
    QTest::newRow("contratos") << QStringList{"CONTRATO.XML", "CONTRATADO.XML"} << "" << false;
    QTest::newRow("convênios") << QStringList{"CONVENIO.XML"} << "" << false;
    QTest::newRow("patrimônio") << QStringList{"BENS_MOVEIS.XML", "BENS_IMOVEIS.XML", "BAIXA_BENS_MOVEIS.XML", "COMODATO_BENS.XML", "DEPRECIACAO_BENS_MOVEIS.XML"} << "" << false;
    QTest::newRow("almoxarifado e frota") << QStringList{"MOVIMENTO_MATERIAL.XML", "VEICULO.XML", "SEGURO_OBRIGATORIO_VEICULO.XML"} << "" << false;
    QTest::newRow("previdência") << QStringList{"PREVIDENCIA_CONTRIBUICAO.XML", "PREVIDENCIA_BENEFICIO.XML"} << "" << false;
    QTest::newRow("conselhos") << QStringList{"REUNIAO_CONSELHO_MUNICIPAL.XML"} << "REUNIAO_CONSELHO_MUNICIPAL.00002" << false;
    QTest::newRow("controle interno") << QStringList{"CONTROLE_INTERNO_NORMAS.XML"} << "" << false;
    QTest::newRow("documentos") << QStringList{"DOCUMENTO_DIVERSO.XML", "DOCUMENTO_DIVERSO_PUBLICACAO.XML"} << "" << true;
    QTest::newRow("PDF ausente") << QStringList{"CONTRATO.XML"} << "CONTRATOS." << false;
    QTest::newRow("comprovante de publicação ausente") << QStringList{"DOCUMENTO_DIVERSO_PUBLICACAO.XML"} << "referente a Documento de Publicação não encontrado" << true;
    QTest::newRow("ata ausente") << QStringList{"REUNIAO_CONSELHO_MUNICIPAL.XML"} << "REUNIAO_CONSELHO_MUNICIPAL.00001" << false;
    // clang-format on
}

void TstCargasEsperadas::logDaDemonstracao()
{
    QFETCH(QStringList, arquivos);
    QFETCH(QString, codigo);
    QFETCH(bool, formulario);
    if (formulario) {
        const QString log = pastaEsperados() + FORMULARIO_DO_LOG + QStringLiteral("/LOG_ERROS.XML");
        // The expected file names the temporary folder "<RAIZ>", which a packet cannot hold as it is.
        const QByteArray bytes = lerArquivo(log).replace("<RAIZ>", "RAIZ");
        const TabelaMemoria t = lerPacoteBytes(bytes, QStringLiteral("LOG_ERROS.XML"));
        QVERIFY2(t.quantidade() > 0, qPrintable(log));
        bool achou = false;
        for (int r = 0; r < t.quantidade() && !achou; ++r)
            achou = arquivos.contains(t.texto(r, QStringLiteral("ARQUIVO")).trimmed()) &&
                    t.texto(r, QStringLiteral("REGISTRO")).toInt() > 0 &&
                    t.texto(r, QStringLiteral("DESCRICAO")).contains(codigo);
        QVERIFY2(achou, qPrintable(arquivos.join(QLatin1Char(' '))));
        return;
    }
    QStringList lista;
    for (const QByteArray &l : lerArquivo(pastaEsperados() + LISTA_DO_LOG).split('\n'))
        if (!l.isEmpty() && !l.startsWith('#'))
            lista << QString::fromUtf8(l);
    QVERIFY2(!lista.isEmpty(), qPrintable(LISTA_DO_LOG));
    const bool achou = std::any_of(lista.begin(), lista.end(), [&](const QString &l) {
        const QStringList partes = l.split(QLatin1Char(' '));
        return partes.size() == 4 && partes.at(0).startsWith(CARGAS_DO_LOG) &&
               arquivos.contains(partes.at(2)) && partes.at(3).startsWith(codigo);
    });
    QVERIFY2(achou, qPrintable(arquivos.join(QLatin1Char(' '))));
}

} // namespace

QTEST_GUILESS_MAIN(TstCargasEsperadas)
#include "tst_cargasesperadas.moc"
