// The scoped transaction of a save against a copy of the template database: committed only when asked,
// rolled back when the scope ends unfinished (a return or an exception), taking over a transaction that
// was already open or leaving it to its owner, on the data module or on a connection given by the caller.
#include "ApoioBanco.h"
#include "BaseDados.h"
#include "Excecoes.h"
#include "TransacaoGravacao.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

class TstTransacaoGravacao : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    std::unique_ptr<TDM> m_dm;

    bool inserir(int codigo)
    {
        QSqlQuery q(m_dm->Conexao());
        q.prepare(QStringLiteral("INSERT INTO TCEMT_INVEST (CODIGO, ENTIDADE, MES) VALUES (?, 1, '01')"));
        q.addBindValue(codigo);
        return q.exec();
    }

    int quantos()
    {
        QSqlQuery q(m_dm->Conexao());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM TCEMT_INVEST WHERE CODIGO >= 900"));
        return q.next() ? q.value(0).toInt() : -1;
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        const QString banco = copiarBancoModelo(m_pasta.path(), QStringLiteral("GUARDA.FDB"));
        QVERIFY(!banco.isEmpty());
        m_dm = std::make_unique<TDM>();
        m_dm->definirConfiguracao(configuracaoPara(banco));
        m_dm->conectar();
    }

    void cleanup() { m_dm.reset(); }

    void confirmarGrava()
    {
        {
            TransacaoGravacao t(*m_dm);
            QVERIFY(t.ativa());
            QVERIFY(t.iniciada());
            QVERIFY(inserir(900));
            QVERIFY(t.confirmar());
            QVERIFY(!m_dm->emTransacao());
        }
        QCOMPARE(quantos(), 1);
    }

    void saidaSemConfirmarDesfaz()
    {
        {
            TransacaoGravacao t(*m_dm);
            QVERIFY(inserir(901));
        }
        QVERIFY(!m_dm->emTransacao());
        QCOMPARE(quantos(), 0);
    }

    void excecaoDesfaz()
    {
        try {
            TransacaoGravacao t(*m_dm);
            QVERIFY(inserir(902));
            throw std::runtime_error("falha no meio da gravação");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!m_dm->emTransacao());
        QCOMPARE(quantos(), 0);
    }

    void assumeTransacaoAberta()
    {
        QVERIFY(m_dm->iniciarTransacao());
        QVERIFY(inserir(903));
        {
            TransacaoGravacao t(*m_dm);
            QVERIFY(t.ativa());
            QVERIFY(!t.iniciada());
        }
        // The save that found it open ends it: unfinished, it rolls back what was in it too.
        QVERIFY(!m_dm->emTransacao());
        QCOMPARE(quantos(), 0);
    }

    void desfazerExplicitoEDepoisNadaMais()
    {
        TransacaoGravacao t(*m_dm);
        QVERIFY(inserir(904));
        t.desfazer();
        QVERIFY(!m_dm->emTransacao());
        QVERIFY(!t.confirmar());
        QCOMPARE(quantos(), 0);
    }

    void manterDeixaATransacaoAoDono()
    {
        QVERIFY(m_dm->iniciarTransacao());
        QVERIFY(inserir(905));
        {
            TransacaoGravacao t(*m_dm, TransacaoGravacao::Aberta::Manter);
            QVERIFY(t.ativa());
            QVERIFY(!t.iniciada());
            QVERIFY(inserir(906));
            QVERIFY(t.confirmar());
            QVERIFY(m_dm->emTransacao());
        }
        {
            // Unfinished, it leaves the owner's transaction open as well.
            TransacaoGravacao t(*m_dm, TransacaoGravacao::Aberta::Manter);
            QVERIFY(inserir(907));
        }
        QVERIFY(m_dm->emTransacao());
        QVERIFY(m_dm->confirmarTransacao());
        QCOMPARE(quantos(), 3);
    }

    void manterSemTransacaoAbertaIniciaEConfirma()
    {
        {
            TransacaoGravacao t(*m_dm, TransacaoGravacao::Aberta::Manter);
            QVERIFY(t.iniciada());
            QVERIFY(inserir(908));
            t.confirmarOuFalhar();
        }
        QVERIFY(!m_dm->emTransacao());
        QCOMPARE(quantos(), 1);
    }

    void numaConexaoDada()
    {
        QSqlDatabase banco = m_dm->Conexao();
        {
            TransacaoGravacao t(banco);
            QVERIFY(t.ativa());
            QVERIFY(inserir(909));
            t.confirmarOuFalhar();
        }
        try {
            TransacaoGravacao t(banco);
            QVERIFY(inserir(910));
            throw std::runtime_error("falha no meio do reparo");
        } catch (const std::runtime_error &) {
        }
        QCOMPARE(quantos(), 1);
        // A connection that already has a transaction refuses another: the start throws, nothing is lost.
        QVERIFY(banco.transaction());
        QVERIFY_THROWS_EXCEPTION(ErroBanco, TransacaoGravacao{banco});
        QVERIFY(banco.rollback());
        QCOMPARE(quantos(), 1);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstTransacaoGravacao)
#include "tst_transacaogravacao.moc"
