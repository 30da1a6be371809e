// Speed of the data-packet writer and reader on a large table: by default 1,000,000 rows of 20 columns
// (10 texts, 10 integers), the shape of the biggest APLIC files.
//
//   bench_pacote [pasta] [linhas]
//
// Prints MB/s, of the first run and of the best of three more, of: the UTF-8 packet built in memory; the
// packet saved to a file; the same bytes saved with one plain write (QSaveFile, so both sides pay the same
// sync and rename), and with a bare QFile write; reading the file back, and reading the bytes in memory.

#include "PacoteDados.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

} // namespace

int main(int argc, char **argv)
{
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
