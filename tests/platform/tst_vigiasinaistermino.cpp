// SIGTERM, SIGINT and SIGHUP in a program without an event loop, each case in a child process of its own (the
// watcher lives to the end of its process and ends it): at once with the phase's message, or as a request the
// program takes within the deadline (or with no deadline at all), or, past it, ended with the message, but
// never in the middle of a database write, which ends first; by the exit code 128 + signal,
// never by the signal itself. A handler installed afterwards (the client library's) never runs, also with a
// thread started later; SIGINT ignored from the start stays ignored. Handed on (the program with windows),
// each signal reaches the function given and the process goes on, until the function is taken back.

#include "ProcessosTeste.h"
#include "VigiaSinaisTermino.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

void escrever(const char *texto)
{
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, texto, strlen(texto));
}

extern "C" void manipuladorAlheio(int)
{
    escrever("manipulador alheio\n");
}

// The client library's way at its first attach: a handler of its own for both signals.
void instalarManipuladorAlheio()
{
    struct sigaction acao {
    };
    acao.sa_handler = manipuladorAlheio;
    sigemptyset(&acao.sa_mask);
    ::sigaction(SIGTERM, &acao, nullptr);
    ::sigaction(SIGINT, &acao, nullptr);
}

// What the child does after iniciar; it never returns into the test.
enum class Caso {
    Imediata,
    AdiadaSemConcluir,
    AdiadaConcluida,
    DepoisDeConcluir,
    ManipuladorAlheio,
    IgnoradoNoInicio,
    Encaminhada,
    SemPrazoConcluida,
    SemPrazoDepoisComPrazo,
    GravacaoAlemDoPrazo,
    GravacaoNaImediata,
    SegundoSinalAoConcluir
};

[[noreturn]] void filho(Caso caso, int sinal)
{
    if (caso == Caso::IgnoradoNoInicio)
        std::signal(SIGINT, SIG_IGN);
    if (!VigiaSinaisTermino::iniciar(QStringLiteral("mensagem imediata")))
        ::_exit(90);
    switch (caso) {
    case Caso::Imediata:
        break;
    case Caso::AdiadaSemConcluir:
        VigiaSinaisTermino::pedirParadaAoSinal(100ms, QStringLiteral("prazo vencido"));
        break;
    case Caso::AdiadaConcluida: {
        VigiaSinaisTermino::pedirParadaAoSinal(60s, QStringLiteral("prazo vencido"));
        ::kill(::getpid(), sinal);
        while (!VigiaSinaisTermino::paradaSolicitada())
            std::this_thread::sleep_for(1ms);
        const int recebido = VigiaSinaisTermino::concluir(QStringLiteral("depois do fim"));
        escrever(recebido == sinal ? "parou\n" : "outro sinal\n");
        ::_exit(42);
    }
    case Caso::SemPrazoConcluida: {
        // Long past any deadline the program still ends on its own.
        VigiaSinaisTermino::pedirParadaSemPrazo();
        ::kill(::getpid(), sinal);
        while (!VigiaSinaisTermino::paradaSolicitada())
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(300ms);
        const int recebido = VigiaSinaisTermino::concluir(QStringLiteral("depois do fim"));
        escrever(recebido == sinal ? "parou\n" : "outro sinal\n");
        ::_exit(42);
    }
    case Caso::SemPrazoDepoisComPrazo:
        // A stop asked while the program had no deadline: the deadline of the phase that follows runs from
        // its start.
        VigiaSinaisTermino::pedirParadaSemPrazo();
        ::kill(::getpid(), sinal);
        while (!VigiaSinaisTermino::paradaSolicitada())
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(200ms);
        escrever("vivo\n");
        VigiaSinaisTermino::pedirParadaAoSinal(100ms, QStringLiteral("prazo vencido"));
        for (;;)
            std::this_thread::sleep_for(1s);
    case Caso::GravacaoAlemDoPrazo:
    case Caso::GravacaoNaImediata: {
        // A database write under way when the process would end: it ends first.
        if (caso == Caso::GravacaoAlemDoPrazo)
            VigiaSinaisTermino::pedirParadaAoSinal(50ms, QStringLiteral("prazo vencido"));
        {
            const VigiaSinaisTermino::GravacaoEmCurso gravacao;
            ::kill(::getpid(), sinal);
            while (!VigiaSinaisTermino::paradaSolicitada())
                std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(300ms);
            escrever("gravação concluída\n");
        }
        for (;;)
            std::this_thread::sleep_for(1s);
    }
    case Caso::SegundoSinalAoConcluir:
        // A second signal while the program ends on its own after the first: the stop's message, said when
        // the program concludes, is said once and not replaced by the message of the end.
        VigiaSinaisTermino::pedirParadaSemPrazo();
        ::kill(::getpid(), sinal);
        while (!VigiaSinaisTermino::paradaSolicitada())
            std::this_thread::sleep_for(1ms);
        ::kill(::getpid(), sinal);
        std::this_thread::sleep_for(100ms);
        VigiaSinaisTermino::concluir(QStringLiteral("depois do fim"), QStringLiteral("mensagem da parada"));
        std::this_thread::sleep_for(300ms);
        ::_exit(42);
    case Caso::DepoisDeConcluir:
        VigiaSinaisTermino::concluir(QStringLiteral("depois do fim"));
        break;
    case Caso::ManipuladorAlheio:
        instalarManipuladorAlheio();
        std::thread([] {
            for (;;)
                std::this_thread::sleep_for(1s);
        }).detach();
        break;
    case Caso::IgnoradoNoInicio:
        instalarManipuladorAlheio(); // as the client library does, over the ignored SIGINT too
        ::kill(::getpid(), SIGINT);
        std::this_thread::sleep_for(200ms);
        escrever("vivo\n");
        break;
    case Caso::Encaminhada: {
        std::atomic<int> recebidos{0};
        VigiaSinaisTermino::encaminharAoSinal([&recebidos](int s) {
            escrever(s == SIGTERM  ? "encaminhado SIGTERM\n"
                     : s == SIGINT ? "encaminhado SIGINT\n"
                                   : "outro\n");
            ++recebidos;
        });
        instalarManipuladorAlheio();
        std::thread([] {
            for (;;)
                std::this_thread::sleep_for(1s);
        }).detach();
        ::kill(::getpid(), sinal);
        while (recebidos == 0)
            std::this_thread::sleep_for(1ms);
        // Taken back: the phase before (immediate) again.
        VigiaSinaisTermino::encaminharAoSinal({});
        break;
    }
    }
    ::kill(::getpid(), sinal);
    for (;;)
        std::this_thread::sleep_for(1s);
}

class TstVigiaSinaisTermino : public QObject
{
    Q_OBJECT

  private slots:
    void sinal_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("sinal");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QByteArray>("mensagens"); // standard error of the child
        // clang-format off
        QTest::newRow("imediata SIGTERM") << int(Caso::Imediata) << int(SIGTERM) << 143 << QByteArray("mensagem imediata\n");
        QTest::newRow("imediata SIGINT") << int(Caso::Imediata) << int(SIGINT) << 130 << QByteArray("mensagem imediata\n");
        QTest::newRow("imediata SIGHUP") << int(Caso::Imediata) << int(SIGHUP) << 129 << QByteArray("mensagem imediata\n");
        QTest::newRow("sem prazo, atendida pelo programa, SIGHUP") << int(Caso::SemPrazoConcluida) << int(SIGHUP) << 42 << QByteArray("parou\n");
        QTest::newRow("segundo sinal ao concluir") << int(Caso::SegundoSinalAoConcluir) << int(SIGTERM) << 143 << QByteArray("mensagem da parada\n");
        QTest::newRow("adiada, prazo vencido") << int(Caso::AdiadaSemConcluir) << int(SIGTERM) << 143 << QByteArray("prazo vencido\n");
        QTest::newRow("adiada, atendida pelo programa") << int(Caso::AdiadaConcluida) << int(SIGINT) << 42 << QByteArray("parou\n");
        QTest::newRow("depois de concluir") << int(Caso::DepoisDeConcluir) << int(SIGTERM) << 143 << QByteArray("depois do fim\n");
        QTest::newRow("manipulador alheio, SIGTERM") << int(Caso::ManipuladorAlheio) << int(SIGTERM) << 143 << QByteArray("mensagem imediata\n");
        QTest::newRow("manipulador alheio, SIGINT") << int(Caso::ManipuladorAlheio) << int(SIGINT) << 130 << QByteArray("mensagem imediata\n");
        QTest::newRow("SIGINT ignorado no início") << int(Caso::IgnoradoNoInicio) << int(SIGTERM) << 143 << QByteArray("vivo\nmensagem imediata\n");
        QTest::newRow("encaminhado SIGTERM") << int(Caso::Encaminhada) << int(SIGTERM) << 143 << QByteArray("encaminhado SIGTERM\nmensagem imediata\n");
        QTest::newRow("sem prazo, atendida pelo programa") << int(Caso::SemPrazoConcluida) << int(SIGTERM) << 42 << QByteArray("parou\n");
        QTest::newRow("sem prazo, depois com prazo") << int(Caso::SemPrazoDepoisComPrazo) << int(SIGINT) << 130 << QByteArray("vivo\nprazo vencido\n");
        QTest::newRow("gravação além do prazo") << int(Caso::GravacaoAlemDoPrazo) << int(SIGTERM) << 143 << QByteArray("gravação concluída\nprazo vencido\n");
        QTest::newRow("gravação na fase imediata") << int(Caso::GravacaoNaImediata) << int(SIGINT) << 130 << QByteArray("gravação concluída\nmensagem imediata\n");
        QTest::newRow("encaminhado SIGINT") << int(Caso::Encaminhada) << int(SIGINT) << 130 << QByteArray("encaminhado SIGINT\nmensagem imediata\n");
        // clang-format on
    }

    void sinal()
    {
        QFETCH(int, caso);
        QFETCH(int, sinal);
        QFETCH(int, codigo);
        QFETCH(QByteArray, mensagens);
        // A child that lives on past the bound is ended, and the case fails.
        const FimDoFilho f = rodarNoFilho([&] { filho(Caso(caso), sinal); }, 5000);
        QVERIFY2(f.terminou, "o processo não terminou");
        QVERIFY2(WIFEXITED(f.estado), qPrintable(QString::number(WTERMSIG(f.estado))));
        QCOMPARE(WEXITSTATUS(f.estado), codigo);
        QCOMPARE(f.saida, mensagens);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstVigiaSinaisTermino)
#include "tst_vigiasinaistermino.moc"
