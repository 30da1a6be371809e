// What the watcher of the stop signals calls a cancelled write, on a real database (a copy of the template,
// embedded), each case in a child process of its own (the watcher lives to the end of its process). A stop
// is asked with no deadline and a write is still under way a second later, so the watcher cancels what its
// attachment runs; the case then tells what the watcher says of it:
//  - a write that ran no statement then (the engine has nothing to cancel) and commits: not cancelled, and
//    its row is saved (it used to be reported cancelled, "nothing of it kept", while its row read back);
//  - a roll-back that lasts past the bound (a roll-back trigger holds it): the engine takes the cancel, but
//    the roll-back does not fail by it: not cancelled, and the next statement of the connection runs (the
//    cancel taken is not left to fail it);
//  - a long statement, not waiting for any lock: cancelled, but not waiting for a record of another station;
//  - a statement waiting for a row that another connection changed and has not committed: cancelled while
//    waiting for a record.
#include "ApoioBanco.h"
#include "ProcessosTeste.h"
#include "ConsultaAvulsa.h"
#include "Excecoes.h"
#include "TransacaoGravacao.h"
#include "VigiaSinaisTermino.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

enum class CasoCancelamento { SemInstrucao, DesfazerDemorado, InstrucaoDemorada, RegistroEmUso };

const QString CONEXAO_GRAVACAO = QStringLiteral("gravacao");
const QString CONEXAO_OUTRA = QStringLiteral("outra_estacao");
const QString INSERIR =
    QStringLiteral("INSERT INTO TCEMT_INVEST (CODIGO, ENTIDADE, MES) VALUES (900, 1, '01')");

void escreverNoTubo(const QByteArray &texto)
{
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, texto.constData(), size_t(texto.size()));
}

// A stop asked of the watcher, as a signal does; returns once it is taken.
void pedirParada()
{
    ::kill(::getpid(), SIGTERM);
    while (!VigiaSinaisTermino::paradaSolicitada())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int linhasGravadas(const QSqlDatabase &db)
{
    try {
        QSqlQuery q =
            executarOuFalhar(db, QStringLiteral("SELECT COUNT(*) FROM TCEMT_INVEST WHERE CODIGO = 900"));
        return q.next() ? q.value(0).toInt() : -1;
    } catch (const ErroBanco &) {
        return -1; // the statement failed: a cancel left to it, say
    }
}

// The case in the child; says "cancelada=N registro=N gravadas=N" on standard error and ends.
[[noreturn]] void gravarNoFilho(CasoCancelamento caso, const QString &banco)
{
    if (!VigiaSinaisTermino::iniciar(QStringLiteral("mensagem imediata")))
        ::_exit(90);
    VigiaSinaisTermino::pedirParadaSemPrazo();
    {
        QSqlDatabase db = abrirBancoEmbutido(banco, CONEXAO_GRAVACAO);
        QSqlQuery ddl(db);
        if (!db.isOpen())
            ::_exit(91);
        bool pronto = true;
        switch (caso) {
        case CasoCancelamento::SemInstrucao:
            break;
        case CasoCancelamento::DesfazerDemorado:
            pronto = ddl.exec(QStringLiteral("CREATE TRIGGER DESFAZER_DEMORADO ON TRANSACTION ROLLBACK ") +
                              corpoGatilhoDemorado(3000, QStringLiteral("RDB$GET_CONTEXT('USER_TRANSACTION', "
                                                                        "'LENTO') = '1'")));
            break;
        case CasoCancelamento::InstrucaoDemorada:
            pronto =
                ddl.exec(QStringLiteral("CREATE TRIGGER INSERIR_DEMORADO FOR TCEMT_INVEST BEFORE INSERT ") +
                         corpoGatilhoDemorado(5000));
            break;
        case CasoCancelamento::RegistroEmUso:
            // The row, and another connection that changes it without committing.
            pronto =
                ddl.exec(INSERIR) &&
                segurarRegistros(banco, CONEXAO_OUTRA,
                                 QStringLiteral("UPDATE TCEMT_INVEST SET MES = '02' WHERE CODIGO = 900"));
            break;
        }
        if (!pronto)
            ::_exit(92);

        try {
            TransacaoGravacao transacao(db);
            switch (caso) {
            case CasoCancelamento::SemInstrucao:
                executarOuFalhar(db, INSERIR);
                pedirParada();
                // Past the bound with no statement running: the watcher's cancel finds nothing to cancel.
                std::this_thread::sleep_for(std::chrono::milliseconds(1600));
                transacao.confirmarOuFalhar();
                break;
            case CasoCancelamento::DesfazerDemorado:
                executarOuFalhar(db, INSERIR);
                executarOuFalhar(db,
                                 QStringLiteral("EXECUTE BLOCK AS BEGIN "
                                                "RDB$SET_CONTEXT('USER_TRANSACTION', 'LENTO', '1'); END"));
                pedirParada();
                transacao.desfazer(); // three seconds, past the bound
                break;
            case CasoCancelamento::InstrucaoDemorada:
                pedirParada();
                executarOuFalhar(db, INSERIR);
                transacao.confirmarOuFalhar();
                break;
            case CasoCancelamento::RegistroEmUso:
                pedirParada();
                executarOuFalhar(db, QStringLiteral("UPDATE TCEMT_INVEST SET MES = '03' WHERE CODIGO = 900"));
                transacao.confirmarOuFalhar();
                break;
            }
        } catch (const ErroBanco &) {
            // rolled back: what was kept is counted below
        }
        int gravadas = linhasGravadas(db);
        if (caso == CasoCancelamento::RegistroEmUso) {
            QSqlDatabase::database(CONEXAO_OUTRA).rollback();
            QSqlQuery q(db);
            gravadas =
                q.exec(QStringLiteral("SELECT COUNT(*) FROM TCEMT_INVEST WHERE MES = '03'")) && q.next()
                    ? q.value(0).toInt()
                    : -1;
        }
        escreverNoTubo(QStringLiteral("cancelada=%1 registro=%2 gravadas=%3\n")
                           .arg(int(VigiaSinaisTermino::gravacaoCancelada()))
                           .arg(int(VigiaSinaisTermino::canceladaAguardandoRegistro()))
                           .arg(gravadas)
                           .toUtf8());
    }
    ::_exit(0);
}

class TstCancelamentoGravacao : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;

  private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        prepararTravasFirebird();
    }

    void cancelamento_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QByteArray>("esperado");
        // clang-format off
        QTest::newRow("gravação sem instrução em curso, confirmada") << int(CasoCancelamento::SemInstrucao) << QByteArray("cancelada=0 registro=0 gravadas=1\n");
        QTest::newRow("desfazer demorado") << int(CasoCancelamento::DesfazerDemorado) << QByteArray("cancelada=0 registro=0 gravadas=0\n");
        QTest::newRow("instrução demorada") << int(CasoCancelamento::InstrucaoDemorada) << QByteArray("cancelada=1 registro=0 gravadas=0\n");
        QTest::newRow("registro em uso por outra conexão") << int(CasoCancelamento::RegistroEmUso) << QByteArray("cancelada=1 registro=1 gravadas=0\n");
        // clang-format on
    }

    void cancelamento()
    {
        QFETCH(int, caso);
        QFETCH(QByteArray, esperado);
        const QString banco = copiarBancoModelo(m_pasta.path(), QStringLiteral("CASO%1.FDB").arg(caso));
        QVERIFY(!banco.isEmpty());
        const FimDoFilho f = rodarNoFilho([&] { gravarNoFilho(CasoCancelamento(caso), banco); }, 30000);
        QVERIFY2(f.terminou, "o processo não terminou");
        QVERIFY2(WIFEXITED(f.estado), qPrintable(QString::number(WTERMSIG(f.estado))));
        QCOMPARE(WEXITSTATUS(f.estado), 0);
        QCOMPARE(f.saida, esperado);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstCancelamentoGravacao)
#include "tst_cancelamentogravacao.moc"
