// The monthly load of December killed (SIGKILL) at ten points of its run, on a small synthetic municipality
// (gerarMunicipioSintetico) installed as the demo installation is (the program's folder with VORN.INI and
// remessa-lote, the exercise database under Caminho_Base_Dados). After each kill: every packet in the
// output folder reads back whole, the MD5 list is absent or matches the files it names, and the journal
// lock of the entity is as it was before the load; then a second load completes and leaves a complete
// folder.
//
// So that the suite stays quick, the load is that of the largest files (the journal with its repairs, the
// commitments, liquidations and payments); with APLIC_FALHA_CARGA_INTEIRA=1 in
// the environment it is the whole monthly load, and APLIC_FALHA_ESCALA gives another size
// (docs/carga-grande.md).
#include "ApoioBanco.h"
#include "MunicipioSintetico.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "PastasTeste.h"
#include "TabelaMemoria.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <exception>

namespace
{

const char *const CONEXAO = "falha_carga";
// Small enough for a quick run, large enough for a run of a few seconds with thousands of journal lines.
const double ESCALA = 0.002;
const char *const ARQUIVOS = "LANCAMENTO_CONTABIL_DIARIO_TCE,EMPENHO,LIQUIDACAO_EMPENHO,PAGAMENTO_EMPENHO";

bool cargaInteira()
{
    return qEnvironmentVariableIntValue("APLIC_FALHA_CARGA_INTEIRA") == 1;
}

double escala()
{
    bool ok = false;
    const double e = qEnvironmentVariable("APLIC_FALHA_ESCALA").toDouble(&ok);
    return ok && e > 0 ? e : ESCALA;
}
const QString TRAVA = QStringLiteral("2017-11-30");

struct Instalacao {
    QTemporaryDir pasta;
    QString raiz, programa, exercicio, saida;

    bool preparar(QString &erro)
    {
        prepararTravasFirebird();
        raiz = pasta.path() + QLatin1Char('/');
        programa = raiz + QStringLiteral("programa/");
        exercicio = raiz + QStringLiteral("base/ARQ2017/");
        saida = raiz + QStringLiteral("saida/");
        for (const QString &p : {programa, exercicio, saida, raiz + QStringLiteral("ref/")})
            if (!QDir().mkpath(p)) {
                erro = p;
                return false;
            }
        // The headless program beside its INI, as the demo installation has it.
        const QString lote = programa + QStringLiteral("remessa-lote");
        if (!QFile::copy(aplicBinaria("/bin/remessa-lote"), lote) ||
            !QFile::setPermissions(lote, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            erro = QStringLiteral("remessa-lote não copiado");
            return false;
        }
        QFile ini(programa + QStringLiteral("VORN.INI"));
        if (!ini.open(QIODevice::WriteOnly) ||
            ini.write(
                QStringLiteral("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=%1base/\r\nTERMINAL_SERVICES=N\r\n")
                    .arg(raiz)
                    .toUtf8()) < 0) {
            erro = ini.fileName();
            return false;
        }
        ini.close();
        for (const QFileInfo &i :
             QDir(aplicFonte("/db/referencia")).entryInfoList(QDir::Files))
            QFile::copy(i.absoluteFilePath(), raiz + QStringLiteral("ref/") + i.fileName());
        for (const QFileInfo &i :
             QDir(aplicFonte("/db/dados")).entryInfoList(QDir::Files))
            QFile::copy(i.absoluteFilePath(), exercicio + i.fileName());
        TabelaMemoria parametros({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
        parametros.acrescentar({raiz + QStringLiteral("ref/")});
        parametros.mesclarAlteracoes();
        salvarPacote(parametros, programa + ARQUIVO_PARAMETROS_APLIC, FormaPacote::XmlUtf8);

        if (copiarBancoModelo(exercicio, QStringLiteral("VORN2017.FDB")).isEmpty()) {
            erro = QStringLiteral("banco modelo");
            return false;
        }
        bool ok = false;
        {
            QSqlDatabase db =
                abrirBancoEmbutido(exercicio + QStringLiteral("VORN2017.FDB"), QLatin1String(CONEXAO));
            ok = db.isOpen() && gerarMunicipioSintetico(db, escala(), 7, &erro);
            QSqlQuery q(db);
            ok =
                ok && q.exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = DATE '%1' WHERE EMPRESA = 1")
                                 .arg(TRAVA));
            if (!ok && erro.isEmpty())
                erro = q.lastError().text();
        }
        fecharConexao(QLatin1String(CONEXAO));
        return ok;
    }

    void iniciar(QProcess &p) const
    {
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.remove(QStringLiteral("APPDATA"));
        p.setProcessEnvironment(amb);
        p.setProcessChannelMode(QProcess::MergedChannels);
        QStringList argumentos = {QStringLiteral("--carga"),    QStringLiteral("2"),
                                  QStringLiteral("--entidade"), QStringLiteral("1"),
                                  QStringLiteral("--mes"),      QStringLiteral("12"),
                                  QStringLiteral("--saida"),    saida};
        if (!cargaInteira())
            argumentos << QStringLiteral("--arquivos") << QLatin1String(ARQUIVOS);
        p.start(programa + QStringLiteral("remessa-lote"), argumentos);
    }

    // The entity's journal lock as the database holds it now.
    QString trava() const
    {
        QString r;
        {
            QSqlDatabase db =
                abrirBancoEmbutido(exercicio + QStringLiteral("VORN2017.FDB"), QLatin1String(CONEXAO));
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")) && q.next())
                r = q.value(0).toDate().toString(Qt::ISODate);
            else
                r = QStringLiteral("erro: ") + q.lastError().text();
        }
        fecharConexao(QLatin1String(CONEXAO));
        return r;
    }

    // What is wrong with the output folder: a packet that does not read back, a line of the MD5 list that
    // does not match its file; with completo, also a missing list, a packet the list does not name or a
    // packet's temporary ("<name>.XML.<letters>") left beside it.
    QStringList problemas(bool completo) const
    {
        QStringList r;
        QSet<QString> pacotes;
        for (const QFileInfo &i : QDir(saida).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (completo && i.fileName().contains(QLatin1String(".XML."), Qt::CaseInsensitive))
                r << QStringLiteral("temporário abandonado: ") + i.fileName();
            if (!i.fileName().endsWith(QLatin1String(".XML"), Qt::CaseInsensitive) ||
                i.fileName().compare(QLatin1String("LOG_ERROS.XML"), Qt::CaseInsensitive) == 0)
                continue;
            pacotes.insert(i.fileName().toUpper());
            try {
                lerPacote(i.absoluteFilePath());
            } catch (const std::exception &) {
                r << QStringLiteral("pacote ilegível: ") + i.fileName();
            } catch (...) {
                r << QStringLiteral("pacote ilegível: ") + i.fileName();
            }
        }
        QFile lista(saida + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
        if (!lista.open(QIODevice::ReadOnly)) {
            if (completo)
                r << QStringLiteral("sem lista MD5");
            return r;
        }
        QSet<QString> listados;
        for (const QByteArray &l : lista.readAll().split('\n')) {
            const QString linha = QString::fromLatin1(l.trimmed());
            if (linha.isEmpty())
                continue;
            const QString nome = linha.section(QLatin1Char(';'), 0, 0);
            listados.insert(nome.toUpper());
            QFile f(saida + nome);
            if (!f.open(QIODevice::ReadOnly)) {
                r << QStringLiteral("listado e ausente: ") + nome;
                continue;
            }
            const QString md5 =
                QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
            if (md5.compare(linha.section(QLatin1Char(';'), 1, 1), Qt::CaseInsensitive) != 0)
                r << QStringLiteral("MD5 diferente: ") + nome;
        }
        if (completo)
            for (const QString &p : pacotes)
                if (!listados.contains(p))
                    r << QStringLiteral("fora da lista: ") + p;
        return r;
    }
};

class TstFalhaCarga : public QObject
{
    Q_OBJECT

  private slots:
    void cargaInterrompidaDezVezes();
};

void TstFalhaCarga::cargaInterrompidaDezVezes()
{
    Instalacao inst;
    QString erro;
    QVERIFY2(inst.preparar(erro), qPrintable(erro));

    // A whole load first: it fills the folder (the old files of the kills) and gives the run's length.
    QElapsedTimer relogio;
    relogio.start();
    {
        QProcess p;
        inst.iniciar(p);
        QVERIFY(p.waitForFinished(600000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());
    }
    qint64 duracao = relogio.elapsed();
    QCOMPARE(inst.problemas(true), QStringList());
    QCOMPARE(inst.trava(), TRAVA);

    // A file of the user's in the output folder: no load touches it.
    const QString alheio = inst.saida + QStringLiteral("LEIAME.TXT");
    {
        QFile f(alheio);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("notas") == 5);
    }

    int mortas = 0;
    for (int ponto = 0; ponto < 10; ++ponto) {
        {
            QProcess p;
            inst.iniciar(p);
            QVERIFY(p.waitForStarted());
            if (!p.waitForFinished(int(duracao * (2 * ponto + 1) / 20))) {
                p.kill();
                QVERIFY(p.waitForFinished());
                ++mortas;
            }
        }
        const QStringList depois = inst.problemas(false);
        QVERIFY2(depois.isEmpty(),
                 qPrintable(QStringLiteral("ponto %1: %2").arg(ponto).arg(depois.join(u", "))));
        QCOMPARE(inst.trava(), TRAVA);
        // Where the file system has unnamed temporaries a kill leaves none with a name; the one a kill leaves
        // elsewhere (written as the packet writer names it) must be gone after the second load.
        {
            QFile f(inst.saida + QStringLiteral("EMPENHO.XML.AbcXyz"));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("<?xml") == 5);
        }

        // The kill points follow the shortest whole run so far: under a varying load (tests run in parallel)
        // the first run can take much longer than the later ones, which would put the points after their end.
        QProcess segunda;
        relogio.restart();
        inst.iniciar(segunda);
        QVERIFY(segunda.waitForFinished(600000));
        duracao = std::min(duracao, relogio.elapsed());
        QVERIFY2(segunda.exitStatus() == QProcess::NormalExit && segunda.exitCode() == 0,
                 segunda.readAll().constData());
        QCOMPARE(inst.problemas(true), QStringList());
        QCOMPARE(inst.trava(), TRAVA);
        QVERIFY(QFile::exists(alheio));
    }
    // Most points fall inside the run (a loaded machine may end an early run before its point).
    QVERIFY2(mortas >= 5, qPrintable(QString::number(mortas)));
}

} // namespace

QTEST_GUILESS_MAIN(TstFalhaCarga)
#include "tst_falhacarga.moc"
