// Speed of the per-file pipeline against a plain fetch of the same rows: a generator over a query of
// 200,000 rows (by default) on the embedded database, with the entity filter, a record mapped per row
// through the shared formatters, the file written as a UTF-8 packet and its MD5, against a forward-only
// QSqlQuery that reads every column of every row.
//
//   bench_pipeline [pasta] [linhas]
//
// The database is created in the folder (a temporary one by default) from db/esquema with
// db/criar_banco.sh. Prints the best of five runs of each side, wall clock and processor time, and their
// ratios.

#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "NotificadorGeracao.h"
#include "SistemaArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#ifndef APLIC_SOURCE_DIR
#error "APLIC_SOURCE_DIR must name the source tree (db/criar_banco.sh)"
#endif

namespace
{

const char *const CONSULTA =
    "SELECT EMPRESA, CODIGO, NOME, VALOR, DATA, QTD FROM BENCH_PIPELINE ORDER BY CODIGO";

// Seconds of processor time the process has used (the embedded engine's threads included).
double cpuS()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// Best wall-clock and processor time of each side over rounds that run the sides one after the other, so
// that a slow spell of the machine (the server's own threads, the disk writing back the last file) falls on
// every side alike. On a machine shared with other work the processor time moves less than the wall clock.
struct Tempo {
    double parede = 1e30, cpu = 1e30;
};
std::vector<Tempo> medir(const std::vector<std::function<void()>> &lados, int rodadas = 5)
{
    std::vector<Tempo> melhor(lados.size());
    for (int r = 0; r < rodadas; ++r)
        for (size_t i = 0; i < lados.size(); ++i) {
            const auto a = std::chrono::steady_clock::now();
            const double c = cpuS();
            lados[i]();
            const auto b = std::chrono::steady_clock::now();
            melhor[i].parede = std::min(melhor[i].parede, std::chrono::duration<double>(b - a).count());
            melhor[i].cpu = std::min(melhor[i].cpu, cpuS() - c);
        }
    return melhor;
}

bool executar(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// Seconds spent in each phase by the last run of the generator (printed as the phases of the last round).
struct Fases {
    double consulta = 0, linhas = 0, fechamento = 0;
};
Fases g_fases;

double desde(std::chrono::steady_clock::time_point &t)
{
    const auto agora = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(agora - t).count();
    t = agora;
    return s;
}

// The generator: the pattern every generator follows. With formatar off the values are copied as they
// come, which leaves the cost of the engine, the provider and the packet writer alone.
bool g_formatar = true;

void gerador(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    c.motor().arquivoAtual().ArqXML = QStringLiteral("AGENCIA.XML");
    if (!m.CRIAR_ARQ())
        return;
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("Agencia"));
    auto t0 = std::chrono::steady_clock::now();
    m.SQL(QString::fromLatin1(CONSULTA));
    g_fases.consulta = desde(t0);
    TabelaMemoria &g = m.CdsGeral();
    const int cCodigo = g.campoObrigatorio(QStringLiteral("CODIGO"));
    const int cNome = g.campoObrigatorio(QStringLiteral("NOME"));
    const int cValor = g.campoObrigatorio(QStringLiteral("VALOR"));
    const int cData = g.campoObrigatorio(QStringLiteral("DATA"));
    const int cQtd = g.campoObrigatorio(QStringLiteral("QTD"));
    t.reservar(g.quantidade());
    while (!g.fim()) {
        const int l = g.atual();
        const int r = t.acrescentar();
        if (!g_formatar) {
            t.definir(r, 0, g.valor(l, cCodigo));
            t.definir(r, 1, g.valor(l, cNome));
            t.definir(r, 2, g.valor(l, cValor));
            t.definir(r, 3, g.valor(l, cData));
            t.definir(r, 4, g.valor(l, cQtd));
            m.Incrementar();
            continue;
        }
        t.definir(r, 0, g.texto(l, cCodigo));
        t.definir(r, 1, Ret(QStringLiteral("S"), g.texto(l, cNome), 60));
        t.definir(r, 2, Ret(QStringLiteral("V"), g.texto(l, cValor), 2));
        t.definir(r, 3, Ret(QStringLiteral("D"), g.texto(l, cData), 10));
        t.definir(r, 4, g.valor(l, cQtd));
        m.Incrementar();
    }
    g_fases.linhas = desde(t0);
    m.Fecha_arq(t.quantidade(), t);
    g_fases.fechamento = desde(t0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaria.path();
    const int linhas = argc > 2 ? std::atoi(argv[2]) : 200000;
    QDir().mkpath(pasta);

    const QString banco = QDir(pasta).absoluteFilePath(QStringLiteral("BENCH.FDB"));
    QFile::remove(banco);
    if (QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(APLIC_SOURCE_DIR "/db/criar_banco.sh"), banco}) != 0) {
        std::fprintf(stderr, "criar_banco.sh falhou\n");
        return 1;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("bench"));
        db.setDatabaseName(banco);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1252"));
        if (!db.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
            return 1;
        }
        if (!executar(db,
                      QStringLiteral("CREATE TABLE BENCH_PIPELINE (EMPRESA INTEGER, CODIGO VARCHAR(20), NOME "
                                     "VARCHAR(60), VALOR NUMERIC(15,2), DATA DATE, QTD INTEGER)")) ||
            !executar(db,
                      QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                     "INSERT INTO BENCH_PIPELINE VALUES (1, LPAD(:I, 10, '0'), "
                                     "'CREDOR DE DEMONSTRAÇÃO ' || :I, :I * 1.25, "
                                     "DATEADD(MOD(:I, 365) DAY TO DATE '2017-01-01'), MOD(:I, 1000)); "
                                     "I = I + 1; END END")
                          .arg(linhas)))
            return 1;

        // Plain fetch: every column of every row, as fast as QSqlQuery goes.
        qint64 soma = 0;
        const auto simples = [&] {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.setNumericalPrecisionPolicy(QSql::HighPrecision);
            q.exec(QString::fromLatin1(CONSULTA));
            while (q.next())
                for (int c = 0; c < 6; ++c)
                    soma += q.value(c).isNull() ? 0 : 1;
        };

        // The pipeline, as a run of the generator form does it.
        ContextoGeracao ctx;
        TDMAplic2017 dados;
        dados.definirCampos(QStringLiteral("Agencia"), {campoTexto(QStringLiteral("AGN_Codigo"), 20),
                                                        campoTexto(QStringLiteral("AGN_Nome"), 60),
                                                        campoTexto(QStringLiteral("AGN_Valor"), 20),
                                                        campoTexto(QStringLiteral("AGN_Data"), 10),
                                                        campoInteiro(QStringLiteral("AGN_Qtd"))});
        TabelaMemoria log, hash;
        NotificadorGeracao silencioso;
        MotorGeracao motor(ctx, dados, db, log, hash, silencioso);
        ctx.definirParametros(
            ParametrosCarga::criar({.tipoCarga = CargaMensal,
                                    .entidade = 1,
                                    .ano = 2017,
                                    .mes = 1,
                                    .dataTempestivo = {},
                                    .textoMes = QStringLiteral("01 - JANEIRO"),
                                    .pastaSaida = QDir(pasta).absolutePath() + QLatin1Char('/')}));
        ctx.CheckXML = {{QStringLiteral("AGENCIA"), true, true}};
        SistemaArquivos::definirPastaPrograma(ctx.parametros().pastaSaida());
        qint64 tamanho = 0;
        Fases formatado, copiado;
        const auto pipeline = [&] {
            g_formatar = true;
            motor.iniciarExecucao();
            gerador(ctx);
            motor.FazHashArquivos();
            tamanho = QFileInfo(SistemaArquivos::caminhoReal(ctx.motor().caminhoArquivo())).size();
            formatado = g_fases;
        };
        const auto copia = [&] {
            g_formatar = false;
            motor.iniciarExecucao();
            gerador(ctx);
            motor.FazHashArquivos();
            copiado = g_fases;
        };
        const std::vector<Tempo> t = medir({simples, pipeline, copia});

        std::printf("linhas: %d (valores lidos na busca simples: %lld)\n", linhas, soma);
        std::printf("busca simples (QSqlQuery): %.3f s, CPU %.3f s\n", t[0].parede, t[0].cpu);
        std::printf("pipeline completo:         %.3f s, CPU %.3f s  (arquivo de %.1f MB, %d registros)\n",
                    t[1].parede, t[1].cpu, double(tamanho) / (1024.0 * 1024.0),
                    dados.tabela(QStringLiteral("Agencia")).quantidade());
        std::printf("razão pipeline / busca:    %.2f (CPU %.2f)\n", t[1].parede / t[0].parede,
                    t[1].cpu / t[0].cpu);
        std::printf("  fases: SQL em CdsGeral %.3f s, linhas %.3f s, Fecha_arq (pacote e MD5) %.3f s\n",
                    formatado.consulta, formatado.linhas, formatado.fechamento);
        std::printf("pipeline sem formatar:     %.3f s, CPU %.3f s  (razão %.2f, CPU %.2f)\n", t[2].parede,
                    t[2].cpu, t[2].parede / t[0].parede, t[2].cpu / t[0].cpu);
        std::printf("  fases: SQL em CdsGeral %.3f s, linhas %.3f s, Fecha_arq (pacote e MD5) %.3f s\n",
                    copiado.consulta, copiado.linhas, copiado.fechamento);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
