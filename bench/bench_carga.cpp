// The whole monthly load of one entity through the headless run (executarRemessaLote, what remessa-lote
// runs), against a plain fetch of the same statements: while the load runs, every SELECT the data provider
// runs is recorded with its bound values and the file it belongs to; then each is replayed as a
// forward-only QSqlQuery that reads every column of every row. Prints the ratio of the whole load, a table
// per file (load time, statements, rows, fetch time, ratio) and the peak resident memory of the load.
//
//   bench_carga <banco.fdb> [entidade] [mes] [rodadas]
//
// The database is used as it is (bench/gerar_municipio builds a large one); entity 1, month 12 and two
// rounds by default. The two sides alternate per round and each keeps its best time, per file and whole.
// A file's load time runs from its start to the start of the next file; the end of the run (the MD5 list,
// the log) has a row of its own. With BENCH_CARGA_SAIDA naming a folder, the files of the last load are
// copied there, with what the run printed (saida-remessa-lote.txt, its log entries among it), so that the
// output of two builds can be compared; with BENCH_CARGA_CONSULTAS naming a
// file, the recorded statements are written there, each after its file's name and before its bound values.
// BENCH_CARGA_ARQUIVOS=A,B,... loads only those files (names without ".XML", as remessa-lote --arquivos),
// to profile one generator on a large database. BENCH_CARGA_MARCAS=1 prints "MARCA <seconds> <file>" on
// stderr when each file starts, on the monotonic clock, to pick a file's samples out of a profile taken
// with `perf record -k CLOCK_MONOTONIC`. Processor time (the process's, the embedded engine's threads
// included) is printed beside the wall clock, whole and per file: on a machine shared with other work it
// moves much less. BENCH_CARGA_SEM_BUSCA=1 skips the plain fetch (only the load is timed).

#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "GravadorConsultas.h"
#include "GruposGeradores.h"
#include "InicioSistema.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "RegistroGeradores.h"
#include "RemessaLote.h"
#include "SistemaArquivos.h"
#include "VigiaSinaisTermino.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#ifndef APLIC_SOURCE_DIR
#error "APLIC_SOURCE_DIR must name the source tree (db/referencia)"
#endif

namespace
{

using Relogio = std::chrono::steady_clock;

double segundos(Relogio::time_point a, Relogio::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Seconds of processor time the process has used so far, user and system.
double cpuS()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

struct Consulta {
    QString sql;
    QVariantList parametros;
};

struct Arquivo {
    QString nome;
    std::vector<Consulta> consultas;
    double carga = 1e30; // best load time
    double cpu = 1e30;   // best processor time of the load
    double busca = 1e30; // best plain-fetch time
    qint64 linhas = 0;   // rows the plain fetch read
};

// Records the statements of one load, per file, and when each file starts.
class Gravador : public GravadorConsultas
{
  public:
    std::vector<Arquivo> arquivos;
    std::vector<Relogio::time_point> inicios;
    std::vector<double> iniciosCpu;
    bool gravarConsultas = true;
    const bool marcas = qEnvironmentVariableIsSet("BENCH_CARGA_MARCAS");

    void consulta(const QString &sql, const QVariantList &parametros) override
    {
        if (!gravarConsultas)
            return;
        if (arquivos.empty())
            arquivos.push_back({QStringLiteral("(antes do primeiro arquivo)"), {}});
        arquivos.back().consultas.push_back({sql, parametros});
    }
    void arquivo(const QString &nome) override
    {
        inicios.push_back(Relogio::now());
        iniciosCpu.push_back(cpuS());
        if (marcas) {
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            std::fprintf(stderr, "MARCA %ld.%09ld %s\n", long(t.tv_sec), long(t.tv_nsec), qPrintable(nome));
        }
        if (gravarConsultas)
            arquivos.push_back({nome, {}});
    }
    // The end of the run (MD5 list, log) is its own row rather than part of the last file.
    void fimArquivos() override { arquivo(QStringLiteral("(depois do último arquivo)")); }
};

// A benchmark stopped from outside: said once the database is detached, ended by the signal's exit code.
int interrompido()
{
    std::fflush(stderr);
    const int sinal = VigiaSinaisTermino::concluir(
        {},
        QStringLiteral("bench_carga interrompido (sinal de término recebido): o banco de dados foi fechado "
                       "em ordem."));
    return VigiaSinaisTermino::codigoSaida(sinal ? sinal : SIGTERM);
}

long picoKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    // SIGTERM and Ctrl+C, blocked before any thread exists (VigiaSinaisTermino.h), end the benchmark at once
    // only until the database is attached; then they ask it to stop, which it does in order.
    VigiaSinaisTermino::iniciar(QStringLiteral("bench_carga interrompido (sinal de término recebido)."));
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_carga <banco.fdb> [entidade] [mes] [rodadas]\n");
        return 2;
    }
    const QString banco = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString entidade = QString::fromLatin1(argc > 2 ? argv[2] : "1");
    const QString mes = QString::fromLatin1(argc > 3 ? argv[3] : "12");
    const int rodadas = argc > 4 ? std::max(1, std::atoi(argv[4])) : 2;

    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK") && QFileInfo::exists(QStringLiteral("/tmp/firebird")) &&
        ::access("/tmp/firebird", W_OK) != 0) {
        const QString propria = QDir::temp().absoluteFilePath(QStringLiteral("firebird-%1").arg(::getuid()));
        QDir().mkpath(propria);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(propria));
    }

    // The program's folder naming the reference folder, as an installation has it.
    QTemporaryDir pasta;
    const QString raiz = pasta.path() + QLatin1Char('/');
    for (const char *sub : {"programa", "lote", "ref"})
        QDir().mkpath(raiz + QLatin1String(sub));
    SistemaArquivos::definirPastaPrograma(raiz + QStringLiteral("programa/"));
    for (const QFileInfo &i :
         QDir(QStringLiteral(APLIC_SOURCE_DIR "/db/referencia")).entryInfoList(QDir::Files))
        QFile::copy(i.absoluteFilePath(), raiz + QStringLiteral("ref/") + i.fileName());
    TabelaMemoria param({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
    param.acrescentar({raiz + QStringLiteral("ref/")});
    param.mesclarAlteracoes();
    salvarPacote(param, raiz + QStringLiteral("programa/") + ARQUIVO_PARAMETROS_APLIC, FormaPacote::XmlUtf8);

    Gravador gravador;
    double cargaTotal = 1e30, buscaTotal = 1e30, cpuTotal = 1e30;
    const bool semBusca = qEnvironmentVariableIsSet("BENCH_CARGA_SEM_BUSCA");
    long pico = 0;
    QString saidaTexto;
    bool parado = false; // a stop from outside ended the rounds
    {
        TDM dm;
        dm.definirConfiguracao(configuracaoPara(banco));
        dm.conectar();
        // Attached: a stop is now asked of the benchmark, which rolls back the write under way (the
        // adjustments), ends the file it is loading and detaches the database before it ends.
        VigiaSinaisTermino::pedirParadaSemPrazo();
        // What the program's start-up adjusts, before the first round: every round reads the same data. The
        // reference folder as a run's checks find it, the parameter file made right as an accepted run
        // makes it.
        {
            QTextStream erro(stderr);
            const QString referencia = localizarPastaReferencia();
            arrumarPastaReferencia();
            if (const int codigo = ajustarBancoAntesDaCarga(dm, erro, referencia); codigo != 0) {
                if (codigo != REMESSA_LOTE_AJUSTES_INTERROMPIDOS)
                    return codigo;
                parado = true;
            }
        }
        TDMAplic2017 dados;
        RegistroGeradores registro;
        registrarTodosGeradores(dados, registro);
        QStringList argumentos{QStringLiteral("--carga"),    QStringLiteral("2"),
                               QStringLiteral("--entidade"), entidade,
                               QStringLiteral("--mes"),      mes,
                               QStringLiteral("--saida"),    raiz + QStringLiteral("lote/")};
        if (const QString arquivos = qEnvironmentVariable("BENCH_CARGA_ARQUIVOS"); !arquivos.isEmpty())
            argumentos << QStringLiteral("--arquivos") << arquivos;
        const ArgumentosRemessaLote args = lerArgumentosRemessaLote(argumentos, QStringLiteral("2017"));
        if (!args.erro.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(args.erro));
            return 2;
        }

        for (int r = 0; r < rodadas && !parado; ++r) {
            // The load.
            gravador.inicios.clear();
            gravador.iniciosCpu.clear();
            gravador.gravarConsultas = r == 0;
            GravadorConsultas::instalar(&gravador);
            saidaTexto.clear();
            QTextStream saida(&saidaTexto);
            const double ca = cpuS();
            const auto a = Relogio::now();
            const int rc = executarRemessaLote(args.parametros, dm, dados, registro, saida,
                                               &VigiaSinaisTermino::paradaSolicitada);
            if (rc == REMESSA_LOTE_INTERROMPIDA || VigiaSinaisTermino::paradaSolicitada()) {
                GravadorConsultas::instalar(nullptr);
                parado = true;
                break;
            }
            const auto b = Relogio::now();
            const double cb = cpuS();
            GravadorConsultas::instalar(nullptr);
            if (r == 0)
                pico = picoKb();
            if (rc != 0) {
                std::fprintf(stderr, "%s\n", qPrintable(saidaTexto));
                return 1;
            }
            cargaTotal = std::min(cargaTotal, segundos(a, b));
            cpuTotal = std::min(cpuTotal, cb - ca);
            // The first "file" holds what ran before the first file started (the run's own checks).
            const size_t deslocamento = gravador.arquivos.size() - gravador.inicios.size();
            for (size_t i = 0; i < gravador.inicios.size(); ++i) {
                const auto fim = i + 1 < gravador.inicios.size() ? gravador.inicios[i + 1] : b;
                Arquivo &arq = gravador.arquivos[i + deslocamento];
                arq.carga = std::min(arq.carga, segundos(gravador.inicios[i], fim));
                const double fimCpu = i + 1 < gravador.iniciosCpu.size() ? gravador.iniciosCpu[i + 1] : cb;
                arq.cpu = std::min(arq.cpu, fimCpu - gravador.iniciosCpu[i]);
            }
            if (deslocamento == 1) {
                gravador.arquivos[0].carga =
                    std::min(gravador.arquivos[0].carga,
                             segundos(a, gravador.inicios.empty() ? b : gravador.inicios.front()));
                gravador.arquivos[0].cpu =
                    std::min(gravador.arquivos[0].cpu,
                             (gravador.iniciosCpu.empty() ? cb : gravador.iniciosCpu.front()) - ca);
            }
            if (semBusca) {
                buscaTotal = 0;
                std::fprintf(stderr, "rodada %d: carga %.2f s (CPU %.2f s)\n", r + 1, segundos(a, b),
                             cb - ca);
                continue;
            }

            // The plain fetch of the same statements.
            double soma = 0;
            for (Arquivo &arq : gravador.arquivos) {
                const auto c = Relogio::now();
                qint64 linhas = 0;
                // A statement a file runs for many rows (a look-up) is prepared once, as the file does.
                std::map<QString, QSqlQuery> preparadas;
                for (const Consulta &k : arq.consultas) {
                    auto [it, nova] = preparadas.try_emplace(k.sql, dm.Conexao());
                    QSqlQuery &q = it->second;
                    if (nova) {
                        q.setForwardOnly(true);
                        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
                        if (!q.prepare(k.sql)) {
                            std::fprintf(stderr, "%s\n%s\n", qPrintable(k.sql),
                                         qPrintable(q.lastError().text()));
                            return 1;
                        }
                    }
                    for (int i = 0; i < k.parametros.size(); ++i)
                        q.bindValue(i, k.parametros.at(i));
                    if (!q.exec()) {
                        std::fprintf(stderr, "%s\n%s\n", qPrintable(k.sql), qPrintable(q.lastError().text()));
                        return 1;
                    }
                    const int colunas = q.record().count();
                    qint64 lidos = 0;
                    while (q.next()) {
                        for (int col = 0; col < colunas; ++col)
                            lidos += q.value(col).isNull() ? 0 : 1;
                        ++linhas;
                    }
                    (void)lidos;
                    q.finish();
                }
                const double t = segundos(c, Relogio::now());
                arq.busca = std::min(arq.busca, t);
                arq.linhas = linhas;
                soma += t;
            }
            buscaTotal = std::min(buscaTotal, soma);
            std::fprintf(stderr, "rodada %d: carga %.2f s (CPU %.2f s), busca simples %.2f s\n", r + 1,
                         segundos(a, b), cb - ca, soma);
        }
    }
    // The database is detached by now.
    if (parado)
        return interrompido();

    const QString copia = qEnvironmentVariable("BENCH_CARGA_SAIDA");
    if (!copia.isEmpty()) {
        // What the run printed (its log entries among it), beside the files.
        QDir().mkpath(copia);
        QFile texto(QDir(copia).filePath(QStringLiteral("saida-remessa-lote.txt")));
        if (texto.open(QIODevice::WriteOnly | QIODevice::Truncate))
            texto.write(saidaTexto.toUtf8());
        const QDir lote(raiz + QStringLiteral("lote/"));
        QDirIterator it(lote.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString origem = it.next();
            const QString destino = QDir(copia).filePath(lote.relativeFilePath(origem));
            QDir().mkpath(QFileInfo(destino).path());
            QFile::remove(destino);
            QFile::copy(origem, destino);
        }
    }

    const QString consultas = qEnvironmentVariable("BENCH_CARGA_CONSULTAS");
    if (!consultas.isEmpty()) {
        QFile f(consultas);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream out(&f);
            for (const Arquivo &a : gravador.arquivos)
                for (const Consulta &k : a.consultas) {
                    QStringList valores;
                    for (const QVariant &v : k.parametros)
                        valores << v.toString();
                    out << "-- " << a.nome << "\n"
                        << k.sql << "\n-- " << valores.join(QStringLiteral(" | ")) << "\n\n";
                }
        }
    }

    // The per-file table, the slowest load first.
    std::vector<const Arquivo *> ordem;
    for (const Arquivo &a : gravador.arquivos)
        ordem.push_back(&a);
    std::sort(ordem.begin(), ordem.end(),
              [](const Arquivo *x, const Arquivo *y) { return x->carga > y->carga; });
    int logs = 0;
    for (const QString &l : saidaTexto.split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("  [")))
            ++logs;
    int gravados = 0;
    for (const QString &l : saidaTexto.split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Arquivos gravados (")))
            gravados = l.mid(19).section(QLatin1Char(')'), 0, 0).toInt();

    std::printf("banco: %s, entidade %s, carga mensal do mês %s, %d rodada(s)\n", qPrintable(banco),
                qPrintable(entidade), qPrintable(mes), rodadas);
    std::printf("arquivos gravados: %d, ocorrências no log: %d\n", gravados, logs);
    std::printf(
        "carga inteira: %.2f s (CPU %.2f s); busca simples das mesmas consultas: %.2f s; razão %.2f\n",
        cargaTotal, cpuTotal, buscaTotal, buscaTotal > 0 ? cargaTotal / buscaTotal : 0.0);
    std::printf("pico de memória residente da carga: %.1f MB\n", double(pico) / 1024.0);
    std::printf("\n%-44s %9s %9s %7s %9s %9s %7s\n", "arquivo", "carga s", "CPU s", "consult", "linhas",
                "busca s", "razão");
    // A file that runs no statement has no ratio.
    for (const Arquivo *a : ordem) {
        std::printf("%-44s %9.4f %9.4f %7zu %9lld %9.4f ", qPrintable(a->nome.left(44)), a->carga, a->cpu,
                    a->consultas.size(), a->linhas, semBusca ? 0.0 : a->busca);
        if (a->consultas.empty() || a->busca <= 0 || semBusca)
            std::printf("%7s\n", "-");
        else
            std::printf("%7.2f\n", a->carga / a->busca);
    }
    return 0;
}
