#pragma once

// The installation the load tests run in: a small synthetic municipality (gerarMunicipioSintetico)
// installed as the demo installation is (the program's folder with VORN.INI, PARAM_TCEMT_PCASP.XML and the
// program, the exercise database under Caminho_Base_Dados, the reference tables), with the program that
// runs the load: the headless one (remessa-lote) or the generator form's run (carga-formulario, a small
// program around the form). The output folder, the MD5 list and the journal lock are looked at from here.
//
// So that the suite stays quick, the load is that of the largest files (the journal with its repairs, the
// commitments, liquidations and payments); with APLIC_FALHA_CARGA_INTEIRA=1 in the environment it is the
// whole monthly load, and APLIC_FALHA_ESCALA gives another size (docs/carga-grande.md).
#include "ApoioBanco.h"
#include "ArquivoIni.h"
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
#include <QSet>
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

// Which program runs the load.
enum class ProgramaCarga { SemTelas, Formulario };

struct Instalacao {
    explicit Instalacao(ProgramaCarga p = ProgramaCarga::SemTelas) : tipo(p) {}

    ProgramaCarga tipo;
    QTemporaryDir pasta;
    // saida: the folder the program is given; arquivos: where the packets go (the form puts them in the
    // load kind's folder inside it).
    QString raiz, programa, exercicio, saida, arquivos;

    QString nomePrograma() const
    {
        return tipo == ProgramaCarga::SemTelas ? QStringLiteral("remessa-lote")
                                               : QStringLiteral("carga-formulario");
    }

    bool preparar(QString &erro)
    {
        prepararTravasFirebird();
        raiz = pasta.path() + QLatin1Char('/');
        programa = raiz + QStringLiteral("programa/");
        exercicio = raiz + QStringLiteral("base/ARQ2017/");
        saida = raiz + QStringLiteral("saida/");
        arquivos =
            tipo == ProgramaCarga::SemTelas ? saida : saida + QStringLiteral("CARGA MENSAL (12 - DEZEMBRO)/");
        for (const QString &p : {programa, exercicio, saida, raiz + QStringLiteral("ref/")})
            if (!QDir().mkpath(p)) {
                erro = p;
                return false;
            }
        // The program beside its INI, as the demo installation has it.
        const QString lote = programa + nomePrograma();
        const QString origem = tipo == ProgramaCarga::SemTelas
                                   ? aplicBinaria("/bin/remessa-lote")
                                   : aplicBinaria("/tests/aplic/carga/carga-formulario");
        if (!QFile::copy(origem, lote) ||
            !QFile::setPermissions(lote, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            erro = nomePrograma() + QStringLiteral(" não copiado");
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
        for (const QFileInfo &i : QDir(aplicFonte("/db/referencia")).entryInfoList(QDir::Files))
            QFile::copy(i.absoluteFilePath(), raiz + QStringLiteral("ref/") + i.fileName());
        for (const QFileInfo &i : QDir(aplicFonte("/db/dados")).entryInfoList(QDir::Files))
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
            // The form's pre-checks want the deduction revenues tied to the court's code, as the revenue
            // configuration leaves them, the carried-over commitments with their earlier classification,
            // and no cheque of several commitments left unsplit.
            if (ok && tipo == ProgramaCarga::Formulario)
                ok =
                    q.exec(QStringLiteral("UPDATE RECORC_DEDUCOES SET COD_TCE = '9721.01.02.00' "
                                          "WHERE COD_TCE IS NULL OR COD_TCE = ''")) &&
                    q.exec(QStringLiteral("UPDATE DESPES SET CODLO_ANT = COALESCE(CODLO_ANT, '0201001'), "
                                          "CFPRO_ANT = COALESCE(CFPRO_ANT, '04122'), "
                                          "CATEC_ANT = COALESCE(CATEC_ANT, '3.3.90.30.99')")) &&
                    q.exec(QStringLiteral("UPDATE ORDPAG SET COMP = 'N' WHERE COMP = 'S' AND NOT EXISTS "
                                          "(SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = ORDPAG.ORDPG)"));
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
        if (tipo == ProgramaCarga::Formulario) {
            // The form's run: the monthly load of December of entity 1 into saida, as the user starts it.
            amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            p.setProcessEnvironment(amb);
            QStringList argumentos{saida};
            if (!cargaInteira())
                argumentos << QLatin1String(ARQUIVOS);
            p.start(programa + nomePrograma(), argumentos);
            return;
        }
        QStringList argumentos = {QStringLiteral("--carga"),    QStringLiteral("2"),
                                  QStringLiteral("--entidade"), QStringLiteral("1"),
                                  QStringLiteral("--mes"),      QStringLiteral("12"),
                                  QStringLiteral("--saida"),    saida};
        if (!cargaInteira())
            argumentos << QStringLiteral("--arquivos") << QLatin1String(ARQUIVOS);
        p.start(programa + nomePrograma(), argumentos);
    }

    // The form's settings (TCEMTPARAM.INI in the exercise's folder, written at every run): absent or whole,
    // naming the output folder.
    QStringList problemasConfiguracao() const
    {
        const QString arquivo = exercicio + QStringLiteral("TCEMTPARAM.INI");
        if (tipo != ProgramaCarga::Formulario || !QFile::exists(arquivo))
            return {};
        try {
            const ArquivoIni ini(arquivo);
            const QString caminho = ini.lerTexto(QStringLiteral("TCEMT"), QStringLiteral("CAMINHO"));
            if (caminho != saida)
                return {QStringLiteral("CAMINHO de TCEMTPARAM.INI: \"%1\"").arg(caminho)};
        } catch (const std::exception &e) {
            return {QStringLiteral("TCEMTPARAM.INI ilegível: ") + QString::fromUtf8(e.what())};
        }
        return {};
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
        for (const QFileInfo &i : QDir(arquivos).entryInfoList(QDir::Files | QDir::Hidden)) {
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
        QFile lista(arquivos + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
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
            QFile f(arquivos + nome);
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

// The load killed (SIGKILL) at ten points of its run. After each kill: every packet in the output folder
// reads back whole, the MD5 list is absent or matches the files it names, and the journal lock of the
// entity is as it was before the load; then a second load completes and leaves a complete folder.
inline void cargaInterrompidaDezVezes(ProgramaCarga programa)
{
    Instalacao inst(programa);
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
    // The load wrote its files (a run that wrote nothing would prove nothing). The form's run leaves out a
    // file with row errors (the synthetic liquidations have some), the headless run does not.
    const QStringList escritos = QDir(inst.arquivos).entryList({QStringLiteral("*.XML")}, QDir::Files);
    QVERIFY2(escritos.size() >= (cargaInteira() ? 10 : 3), qPrintable(escritos.join(u", ")));
    QCOMPARE(inst.trava(), TRAVA);

    // A file of the user's in the output folder: no load touches it.
    const QString alheio = inst.arquivos + QStringLiteral("LEIAME.TXT");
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
        QCOMPARE(inst.problemasConfiguracao(), QStringList());
        // Where the file system has unnamed temporaries a kill leaves none with a name; the one a kill leaves
        // elsewhere (written as the packet writer names it) must be gone after the second load.
        {
            QFile f(inst.arquivos + QStringLiteral("EMPENHO.XML.AbcXyz"));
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
