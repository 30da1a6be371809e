// Speed and peak memory of the accounting journal file (LANCAMENTO_CONTABIL_DIARIO_TCE.XML) for one entity
// against a plain fetch of the same rows: the journal generator, repairs included, over CONDIA_TCE lines of
// one month on the embedded database, against a forward-only QSqlQuery running the generator's own query
// (captured from its SQL echo) and reading every column of every row.
//
//   bench_diario [pasta] [linhas] [rodadas]
//
// The database is created in the folder (a temporary one by default) from db/esquema. The lines come in
// balanced entries of two, spread over January, on accounts whose tags need no look-up (bank account,
// supplier, destination, appropriation, commitment, none). The two sides alternate for `rodadas` rounds
// (3 by default); prints the best wall-clock and CPU time of each, their ratios and the peak resident memory
// of the process after the first generator round. The journal repairs the generator runs first
// (ReparosDiario) are also timed on their own, on lines they leave as they are, so that the reading of the
// file can be told from them: the generator less the repairs is compared with the fetch as well.

#include "ContabilReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "LancamentoContabilDiario.h"
#include "MotorGeracao.h"
#include "NotificadorGeracao.h"
#include "RegistroGeradores.h"
#include "ReparosDiario.h"
#include "SistemaArquivos.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#ifndef APLIC_SOURCE_DIR
#error "APLIC_SOURCE_DIR must name the source tree (db/criar_banco.sh)"
#endif

namespace
{

bool executar(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

double cpuS()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

double picoMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// The records of a data packet, counted in its bytes: the file is written a part at a time and never held
// whole in memory.
int contarRegistros(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int n = 0;
    QByteArray resto;
    while (!f.atEnd()) {
        const QByteArray bloco = resto + f.read(1 << 20);
        n += int(bloco.count("<ROW "));
        resto = bloco.right(4);
    }
    return n;
}

// Keeps the text of the generator's query from its echo.
class Eco : public NotificadorGeracao
{
  public:
    void ecoSQL(const QStringList &linhas) override { consulta = linhas.last(); }
    QString consulta;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaria.path();
    const int linhas = argc > 2 ? std::atoi(argv[2]) : 1000000;
    const int rodadas = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    QDir().mkpath(pasta + QStringLiteral("/referencia"));
    QFile::copy(QStringLiteral(APLIC_SOURCE_DIR "/db/referencia/ESPECIFICACAO_RECEITA.xml"),
                pasta + QStringLiteral("/referencia/ESPECIFICACAO_RECEITA.xml"));

    const QString banco = QDir(pasta).absoluteFilePath(QStringLiteral("BENCH_DIARIO.FDB"));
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
        const bool ok =
            executar(db, QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, COD_TCE) VALUES (1, "
                                        "'PREFEITURA', 1, '1111111')")) &&
            executar(db, QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TAG) VALUES ('111111902', '1')")) &&
            executar(db, QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TAG) VALUES ('213110100', '4')")) &&
            executar(db, QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TAG) VALUES ('822110000', '8')")) &&
            executar(db, QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TAG) VALUES ('522110100', '11')")) &&
            executar(db, QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TAG) VALUES ('631100000', '12')")) &&
            executar(db, QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TAG) VALUES ('237110100', NULL)")) &&
            executar(
                db,
                QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(20); BEGIN WHILE (I < %1) DO "
                    "BEGIN C = DECODE(MOD(I / 2, 6), 0, '111111902', 1, '213110100', 2, '822110000', 3, "
                    "'522110100', 4, '631100000', '237110100'); INSERT INTO CONDIA_TCE (SEQUENCIA, UG, "
                    "SEQ_SAGRES, DATAE, EVENTO, BALCO, IE, DEBIT, CREDI, DISCRI, CODLO, CDFUNCAO, "
                    "CDSUBFUNCAO, "
                    "CDPROGRAMA, CDPROJATIV, CDCATEC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FORN_TIPO, "
                    "FORN_IDENT, BANCO, AGENCIA, CONTA_XML, CONTA_TIPO, NDOC, ANO_DOC) VALUES (:I + 1, 1, :I "
                    "/ 2 "
                    "+ 1, DATEADD(MOD(:I / 2, 31) DAY TO DATE '2017-01-01'), '01.D.01.01', :C, '10', "
                    "IIF(MOD(:I, 2) = 0, 125.50, 0), IIF(MOD(:I, 2) = 1, 125.50, 0), 'LANCAMENTO DE "
                    "DEMONSTRACAO ' || :I, '0102010', '04', '122', '0001', '1001', '3.3.90.30.16', '1', '1', "
                    "'00', '100', '1', '11444777000161', '001', '1234', '12345-6', '1', MOD(:I, 5000) + 1, "
                    "'2017'); I = I + 1; END END")
                    .arg(linhas));
        if (!ok)
            return 1;

        ContextoGeracao ctx;
        TDMAplic2017 dados;
        RegistroGeradores registro;
        registrarGeradoresContabilReceita(dados, registro);
        TabelaMemoria log, hash;
        Eco eco;
        MotorGeracao motor(ctx, dados, db, log, hash, eco);
        ctx.definirParametros(
            ParametrosCarga::criar({.tipoCarga = CargaMensal,
                                    .entidade = 1,
                                    .ano = 2017,
                                    .mes = 1,
                                    .dataTempestivo = {},
                                    .textoMes = QStringLiteral("01 - JANEIRO"),
                                    .pastaSaida = QDir(pasta).absolutePath() + QLatin1Char('/')}));
        OpcoesCarga opcoes;
        opcoes.PathAplic = QDir(pasta).absolutePath() + QStringLiteral("/referencia/");
        opcoes.CheckData31 = false;
        ctx.definirOpcoes(opcoes);
        ctx.CheckXML = {{QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE"), true, true}};
        SistemaArquivos::definirPastaPrograma(ctx.parametros().pastaSaida());

        // The two sides alternate, the generator first (its echo gives the plain fetch the same query),
        // and each keeps its best round: a machine busy with other work slows single rounds, not the
        // ratio of the best ones. The peak memory is read after the first generator round, before any
        // plain fetch.
        struct Tempo {
            double parede = 1e300, cpu = 1e300;
            void guardar(double p, double c)
            {
                parede = std::min(parede, p);
                cpu = std::min(cpu, c);
            }
        };
        Tempo gerador, simples, reparos;
        double picoGerador = 0;
        qint64 tamanho = 0, valores = 0;
        int registros = 0, entradasLog = 0;
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            motor.iniciarExecucao();
            auto a = std::chrono::steady_clock::now();
            double cpu = cpuS();
            LANCAMENTO_CONTABIL_DIARIO_TCE(ctx);
            gerador.guardar(std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count(),
                            cpuS() - cpu);
            if (rodada == 0)
                picoGerador = picoMB();
            const QString arquivo = SistemaArquivos::caminhoReal(ctx.motor().caminhoArquivo());
            tamanho = QFileInfo(arquivo).size();
            registros = contarRegistros(arquivo);
            entradasLog = log.quantidade();
            dados.recriar(QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE"));
            dados.CdsGeral = TabelaMemoria();

            valores = 0;
            a = std::chrono::steady_clock::now();
            cpu = cpuS();
            {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                q.setNumericalPrecisionPolicy(QSql::HighPrecision);
                q.prepare(eco.consulta);
                q.addBindValue(QDate(2017, 1, 1));
                q.addBindValue(QDate(2017, 1, 31));
                q.addBindValue(1);
                if (!q.exec()) {
                    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
                    return 1;
                }
                const int colunas = q.record().count();
                while (q.next())
                    for (int c = 0; c < colunas; ++c)
                        valores += q.value(c).isNull() ? 0 : 1;
            }
            simples.guardar(std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count(),
                            cpuS() - cpu);

            // The repairs alone, as the generator runs them (the lines are already numbered and balanced:
            // every pass reads and changes nothing, as at a load of a sound journal).
            a = std::chrono::steady_clock::now();
            cpu = cpuS();
            {
                const PoliticaGeracao &politica = motor.politica();
                ReparosDiario(db, CodigosContabilReceita::escopoDiario(ctx, politica.diarioSegueOpcoesDeData),
                              ctx.tipoCarga(), 1,
                              !(politica.diarioSegueOpcoesDeData && ctx.opcoes().CheckData31))
                    .executar();
            }
            reparos.guardar(std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count(),
                            cpuS() - cpu);
        }

        std::printf("linhas do diário: %d (registros gravados %d, entradas no log %d, arquivo de %.1f MB)\n",
                    linhas, registros, entradasLog, double(tamanho) / (1024.0 * 1024.0));
        std::printf("melhor de %d rodadas alternadas\n", rodadas);
        std::printf("busca simples (QSqlQuery): %.3f s, CPU %.3f s  (%lld valores não nulos)\n", simples.parede,
                    simples.cpu, valores);
        std::printf("gerador do diário:         %.3f s, CPU %.3f s  (pico de memória %.0f MB)\n",
                    gerador.parede, gerador.cpu, picoGerador);
        std::printf("razão gerador / busca:     %.2f (CPU %.2f)\n", gerador.parede / simples.parede,
                    gerador.cpu / simples.cpu);
        std::printf("reparos do diário:         %.3f s, CPU %.3f s  (%.0f%% do gerador)\n", reparos.parede,
                    reparos.cpu, 100.0 * reparos.parede / gerador.parede);
        std::printf("gerador sem os reparos:    %.3f s, CPU %.3f s  (razão %.2f, CPU %.2f)\n",
                    gerador.parede - reparos.parede, gerador.cpu - reparos.cpu,
                    (gerador.parede - reparos.parede) / simples.parede, (gerador.cpu - reparos.cpu) / simples.cpu);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
