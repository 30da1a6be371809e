// Speed of the data-packet writer and reader on a large table: by default 1,000,000 rows of 20 columns
// (10 texts, 10 integers), the shape of the biggest APLIC files.
//
//   bench_pacote [pasta] [linhas]
//
// Prints MB/s, of the first run and of the best of three more, of: the UTF-8 packet built in memory; the
// packet saved to a file; the same bytes saved with one plain write (QSaveFile, so both sides pay the same
// sync and rename), and with a bare QFile write; reading the file back, and reading the bytes in memory.
//
//   bench_pacote gerar <arquivo> [linhas]
//   bench_pacote ler <arquivo> [vezes]
//
// gerar writes that packet to a file and nothing else; ler only reads a packet file (as the viewer of loads
// opens one: the file read, the first rows shown), by default four times, and prints the MB/s of the first
// read and of the best of the others, and the process's peak resident memory against the file's size, so a
// process that runs ler alone measures what reading costs.

#include "PacoteDados.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

namespace
{

TabelaMemoria montarTabela(int linhas)
{
    QList<DefCampo> campos;
    for (int c = 0; c < 10; ++c)
        campos.append(DefCampo::texto(QStringLiteral("TEXTO_%1").arg(c, 2, 10, QLatin1Char('0')), 40));
    for (int c = 0; c < 10; ++c)
        campos.append(DefCampo::inteiro(QStringLiteral("NUMERO_%1").arg(c, 2, 10, QLatin1Char('0'))));
    TabelaMemoria t(campos);
    const QString textos[] = {QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"),
                              QStringLiteral("FUNDO MUNICIPAL"),
                              QStringLiteral("ORÇAMENTÁRIO"),
                              QStringLiteral("1.1.2.3.01.00"),
                              QStringLiteral("PREFEITURA DE CUIABÁ"),
                              QStringLiteral("Rua \"A\" & Cia")};
    std::vector<TabelaMemoria::Linha> ls(static_cast<size_t>(linhas));
    for (int r = 0; r < linhas; ++r) {
        auto &v = ls[size_t(r)].valores;
        v.resize(20);
        for (int c = 0; c < 10; ++c)
            v[size_t(c)] = QVariant(textos[(r + c) % 6] + QString::number(r));
        for (int c = 0; c < 10; ++c)
            v[size_t(10 + c)] = QVariant(qlonglong(r) * (c + 1) - 5000 * c);
    }
    t.carregarLinhas(std::move(ls));
    return t;
}

struct Tempo {
    double primeira; // first run, memory still fresh to the process
    double melhor;   // best of the three runs after it
};

// limpar runs after each timed run, untimed (a table read is freed there: freeing is not reading).
Tempo medir(const std::function<void()> &f, const std::function<void()> &limpar = {})
{
    Tempo t{0, 1e30};
    for (int i = 0; i < 4; ++i) {
        const auto a = std::chrono::steady_clock::now();
        f();
        const auto b = std::chrono::steady_clock::now();
        if (limpar)
            limpar();
        const double s = std::chrono::duration<double>(b - a).count();
        if (i == 0)
            t.primeira = s;
        else
            t.melhor = std::min(t.melhor, s);
    }
    return t;
}

void linha(const char *nome, double bytes, Tempo t)
{
    std::printf("%-44s %8.1f MB/s %8.1f MB/s\n", nome, bytes / t.primeira / 1e6, bytes / t.melhor / 1e6);
}

double picoMemoria()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) * 1024; // kB on Linux
}

int gerar(const QString &arquivo, int linhas)
{
    salvarPacote(montarTabela(linhas), arquivo, FormaPacote::XmlUtf8);
    std::printf("%s: %.1f MB\n", qPrintable(arquivo), double(QFile(arquivo).size()) / 1e6);
    return 0;
}

int ler(const QString &arquivo, int vezes)
{
    const double mb = double(QFile(arquivo).size());
    double primeira = 0, melhor = 1e30;
    qsizetype linhas = 0;
    QString amostra;
    for (int i = 0; i < vezes; ++i) {
        const auto a = std::chrono::steady_clock::now();
        {
            TabelaMemoria t = lerPacote(arquivo);
            // What the viewer shows at once: the first rows, every column.
            for (int r = 0; r < std::min(t.quantidade(), 40); ++r)
                for (int c = 0; c < t.quantidadeCampos(); ++c)
                    amostra = t.texto(r, c);
            linhas = t.quantidade();
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        if (i == 0)
            primeira = s;
        else
            melhor = std::min(melhor, s);
    }
    const double pico = picoMemoria();
    std::printf("%s: %.1f MB, %lld linhas\n", qPrintable(arquivo), mb / 1e6, static_cast<long long>(linhas));
    std::printf("ler (lerPacote): 1a %.1f MB/s", mb / primeira / 1e6);
    if (vezes > 1)
        std::printf(", melhor das outras %d %.1f MB/s", vezes - 1, mb / melhor / 1e6);
    std::printf("\npico de memória do processo: %.1f MB (%.2f vezes o arquivo)\n", pico / 1e6, pico / mb);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::strcmp(argv[1], "gerar") == 0)
        return gerar(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 1000000);
    if (argc > 2 && std::strcmp(argv[1], "ler") == 0)
        return ler(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::max(1, std::atoi(argv[3])) : 4);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const int linhas = argc > 2 ? std::atoi(argv[2]) : 1000000;
    const QString arquivo = pasta + QStringLiteral("/bench_pacote.xml");
    const QString simples = pasta + QStringLiteral("/bench_simples.xml");

    std::printf("montando %d linhas de 20 campos...\n", linhas);
    const TabelaMemoria t = montarTabela(linhas);
    QByteArray pacote;
    const Tempo tGerar = medir([&] { pacote = gerarPacote(t, FormaPacote::XmlUtf8); });
    const double mb = double(pacote.size());
    std::printf("pacote UTF-8: %.1f MB\n", mb / 1e6);
    std::printf("%-44s %13s %13s\n", "", "1a execução", "melhor de 3");
    linha("gerar em memória (gerarPacote)", mb, tGerar);

    const Tempo tSalvar = medir([&] { salvarPacote(t, arquivo, FormaPacote::XmlUtf8); });
    linha("salvar em arquivo (salvarPacote)", mb, tSalvar);
    const Tempo tSimples = medir([&] {
        QSaveFile f(simples);
        if (!f.open(QIODevice::WriteOnly) || f.write(pacote) != pacote.size() || !f.commit())
            std::abort();
    });
    linha("mesmos bytes, uma escrita (QSaveFile)", mb, tSimples);
    const Tempo tCru = medir([&] {
        QFile f(simples);
        if (!f.open(QIODevice::WriteOnly) || f.write(pacote) != pacote.size())
            std::abort();
    });
    linha("mesmos bytes, uma escrita (QFile, sem sync)", mb, tCru);
    std::printf("salvarPacote / uma escrita (QSaveFile): %.2f da velocidade (melhor de 3)\n",
                tSimples.melhor / tSalvar.melhor);
    std::printf("salvarPacote / uma escrita (QFile, sem sync): %.2f da velocidade (melhor de 3)\n",
                tCru.melhor / tSalvar.melhor);

    std::optional<TabelaMemoria> lida;
    qsizetype lidas = 0;
    auto liberar = [&] {
        lidas = lida->quantidade();
        lida.reset();
    };
    const Tempo tLer = medir([&] { lida = lerPacote(arquivo); }, liberar);
    linha("ler arquivo (lerPacote)", mb, tLer);
    const Tempo tLerMem = medir([&] { lida = lerPacoteBytes(pacote); }, liberar);
    linha("ler da memória (lerPacoteBytes)", mb, tLerMem);
    if (lidas != linhas)
        std::abort();

    QFile::remove(arquivo);
    QFile::remove(simples);
    return 0;
}
