// gerar_municipio: builds the synthetic exercise database of a large municipality (MunicipioSintetico.h).
//
//   gerar_municipio <destino.fdb> [escala] [semente]
//
// escala 1 gives the sizes of a state capital for entity 1; 0.001 is a quick run. The database is built
// from db/ beside the destination and renamed over it only when complete.

#include "MunicipioSintetico.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>
#include <cstdlib>

#ifndef APLIC_SOURCE_DIR
#error "APLIC_SOURCE_DIR must name the source tree (db/criar_banco.sh)"
#endif

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: gerar_municipio <destino.fdb> [escala] [semente]\n");
        return 2;
    }
    const QString destino = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const double escala = argc > 2 ? std::atof(argv[2]) : 1.0;
    const int semente = argc > 3 ? std::atoi(argv[3]) : 1;
    if (escala <= 0) {
        std::fprintf(stderr, "escala inválida\n");
        return 2;
    }
    QElapsedTimer relogio;
    relogio.start();
    // Built beside the destination and renamed over it only when complete.
    const QString temporario = destino + QStringLiteral(".novo");
    QFile::remove(temporario);
    if (QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(APLIC_SOURCE_DIR "/db/criar_banco.sh"), temporario,
                           QStringLiteral("--demo"), QStringLiteral("--instalacao")}) != 0) {
        std::fprintf(stderr, "criar_banco.sh falhou\n");
        return 1;
    }
    std::printf("esquema e demonstração: %.1f s\n", double(relogio.elapsed()) / 1000.0);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("gerar"));
        db.setDatabaseName(temporario);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (!db.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
            return 1;
        }
        QString erro;
        ok = gerarMunicipioSintetico(db, escala, semente, &erro, [](const QString &linha) {
            std::printf("%s\n", qPrintable(linha));
            std::fflush(stdout);
        });
        if (!ok)
            std::fprintf(stderr, "%s\n", qPrintable(erro));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("gerar"));
    if (!ok) {
        QFile::remove(temporario);
        return 1;
    }
    QFile::remove(destino);
    if (!QFile::rename(temporario, destino)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(destino));
        return 1;
    }
    std::printf("total: %.1f s\n", double(relogio.elapsed()) / 1000.0);
    return 0;
}
