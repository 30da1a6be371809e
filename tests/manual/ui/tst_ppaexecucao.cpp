// A execução do PPA por quadrimestre contra uma cópia do banco modelo, com o plano 2014-2017 (lei de
// 20/11/2013), uma lei de junho de 2017 e um plano antigo de 2010: as ações de cada entidade e período
// calculadas (o ano do plano que o exercício é, 'IN' e 'NV' somados numa linha com os valores 'NV', o
// programa fora do PPA de fora, a lei posterior ao fim do período de fora) e gravadas em PPAExecucao.XML;
// os percentuais digitados guardados e mostrados de novo sem consulta, na ordem da chave e não na do
// arquivo; o refazer que tira só as linhas da entidade e do período escolhidos, e a pergunta que o diz; as
// mensagens sem linha; a exclusão de uma linha.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "ArquivoPPAExecucao.h"
#include "CaixasModais.h"
#include "GradeDados.h"
#include "PPAExecucao.h"
#include "UPPAExecucao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

namespace A = ArquivoPPAExecucao;

const QStringList PLANO = {
    "DELETE FROM PPA_ACOES", "DELETE FROM PPA_PROGRAMA", "DELETE FROM PPA_CADASTRO",
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, ANOINI, ANOFIM) VALUES (1, 'PPA', 'NV', '850', '2013-11-20', '2014', '2017')",
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, ANOINI, ANOFIM) VALUES (2, 'PPA', 'AL', '900', '2017-06-10', '2014', '2017')",
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, ANOINI, ANOFIM) VALUES (3, 'PPA', 'NV', '700', '2009-11-01', '2010', '2013')",
    "INSERT INTO PPA_PROGRAMA (CODPROG, CODLEI, PROGRAMA, PPA) VALUES (1, 1, '0010', 'S')",
    "INSERT INTO PPA_PROGRAMA (CODPROG, CODLEI, PROGRAMA, PPA) VALUES (2, 1, '0020', 'N')",
};

QString acao(int codigo, int programa, int lei, int empresa, const char *funcao, const char *subfuncao,
             const char *projativ, const char *tipo, const char *ano4, const char *meta4)
{
    return QStringLiteral("INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, FUNCAO, SUBFUNCAO, PROJATIV, "
                          "TIPO_LANC, ANO1, ANO2, ANO3, ANO4, META1, META2, META3, META4) VALUES (%1, %2, %3, %4, "
                          "'%5', '%6', '%7', '%8', 1, 2, 3, %9, 1, 2, 3, %10)")
        .arg(codigo)
        .arg(programa)
        .arg(lei)
        .arg(empresa)
        .arg(QLatin1String(funcao), QLatin1String(subfuncao), QLatin1String(projativ), QLatin1String(tipo),
             QLatin1String(ano4), QLatin1String(meta4));
}

QStringList acoes()
{
    return {acao(1, 1, 1, 1, "10", "301", "2001", "NV", "400.5", "40"),
            acao(2, 1, 1, 1, "10", "301", "2001", "IN", "9", "9"),   // the same action included: 'NV' wins
            acao(3, 1, 2, 1, "12", "361", "2002", "NV", "50", "5"),  // law of June
            acao(4, 2, 1, 1, "10", "302", "2003", "NV", "8", "8"),   // program outside the plan
            acao(5, 1, 3, 1, "04", "122", "2004", "NV", "6", "6"),   // plan of 2010: outside its four years
            acao(6, 1, 1, 2, "10", "301", "2001", "NV", "70", "8")}; // another entity
}

// The rows as "entity|function|subfunction|program|action|exercise|period|value|goal|%fin|%phys".
QStringList linhas(const TabelaMemoria &t)
{
    QStringList r;
    for (int i = 0; i < t.quantidade(); ++i) {
        QStringList c;
        for (int j = 0; j < t.quantidadeCampos(); ++j)
            c << t.texto(i, j).trimmed();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// The grid's rows as the user sees them: "function|subfunction|program|action".
QStringList naGrade(const TFrmPPAExecucao &f)
{
    const QAbstractItemModel *m = f.DBGrid1->model();
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList c;
        for (int j = 0; j < 4; ++j)
            c << m->index(i, j).data().toString().trimmed();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

void escolher(TFrmPPAExecucao &f, const QString &entidade, int periodo)
{
    f.Entidade->setText(entidade);
    f.ComboPERI->setCurrentIndex(periodo);
    f.ComboPERIChange();
}

class TstPPAExecucao : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }
    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        for (const QString &c : PLANO + acoes())
            QCOMPARE(AmbienteTelas::outro(c), QVariant(true));
    }
    void cleanup() { m_amb.liberar(); }

    void periodo_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<int>("periodo");
        QTest::addColumn<QStringList>("esperadas");
        // clang-format off
        QTest::newRow("1 abril: lei de junho de fora")   << "1" << 0 << QStringList{"1|04|122|0010|2004|2017|04|0|0|0|0", "1|10|301|0010|2001|2017|04|400.5|40|0|0"};
        QTest::newRow("1 agosto: com a lei de junho")    << "1" << 1 << QStringList{"1|04|122|0010|2004|2017|08|0|0|0|0", "1|10|301|0010|2001|2017|08|400.5|40|0|0", "1|12|361|0010|2002|2017|08|50|5|0|0"};
        QTest::newRow("2 dezembro")                      << "2" << 2 << QStringList{"2|10|301|0010|2001|2017|12|70|8|0|0"};
        QTest::newRow("entidade sem plano")              << "3" << 0 << QStringList{};
        // clang-format on
    }
    void periodo()
    {
        QFETCH(QString, entidade);
        QFETCH(int, periodo);
        QFETCH(QStringList, esperadas);
        TFrmPPAExecucao f;
        mostrar(f);
        QVERIFY(QFile::exists(A::caminho()));
        QCOMPARE(PPAExecucao::ler().quantidade(), 0);
        escolher(f, entidade, periodo);
        QCOMPARE(m_amb.mensagens(), QStringList());
        QCOMPARE(linhas(f.CdsPPAExec()), esperadas);
        QCOMPARE(linhas(PPAExecucao::ler()), esperadas);
        QCOMPARE(f.DBGrid1->model()->rowCount(), esperadas.size());
    }

    void semEntidade()
    {
        TFrmPPAExecucao f;
        mostrar(f);
        escolher(f, QString(), 0);
        QCOMPARE(m_amb.mensagens(), QStringList({"Escolha a Entidade!"}));
        QCOMPARE(focado(), QStringLiteral("Entidade"));
        QCOMPARE(PPAExecucao::ler().quantidade(), 0);
    }

    // The typed percentages are kept; the same entity and period later show them and run no query.
    void percentuaisGuardados()
    {
        TFrmPPAExecucao f;
        mostrar(f);
        escolher(f, QStringLiteral("1"), 0);
        f.DBGrid1->irParaLinha(1);
        f.BtnAltera->click();
        QVERIFY(f.editando());
        QCOMPARE(focado(), QStringLiteral("EdtPercFinanceira"));
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancela&r"));
        digitar(f.EdtPercFinanceira, QStringLiteral("12,5"));
        digitar(f.EdtPercFisica, QStringLiteral("1.100,25"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Gravação efetuada com Sucesso!"}));
        QVERIFY(!f.editando());
        QCOMPARE(f.Entidade->text(), QStringLiteral("1"));
        QCOMPARE(f.ComboPERI->currentIndex(), 0);
        QVERIFY(!f.CkRefazer->isEnabled());
        const QString guardada = QStringLiteral("1|10|301|0010|2001|2017|04|400.5|40|12.5|1100.25");
        QCOMPARE(linhas(PPAExecucao::ler()).last(), guardada);

        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM PPA_ACOES")), QVariant(true));
        TFrmPPAExecucao outra;
        mostrar(outra);
        escolher(outra, QStringLiteral("1"), 0);
        QCOMPARE(linhas(outra.CdsPPAExec()).last(), guardada);
    }

    // Stored rows are shown in key order (entity, function, subfunction, program, action...), not in the
    // order the file keeps them; the row edited stays the current one.
    void ordemDaChave()
    {
        TabelaMemoria t = PPAExecucao::tabelaVazia();
        // clang-format off
        const QList<QStringList> arquivo = {
            {"1", "12", "361", "0010", "2002", "2017", "04"},
            {"2", "04", "122", "0010", "2001", "2017", "04"},
            {"1", "10", "302", "0010", "2001", "2017", "04"},
            {"1", "10", "301", "0020", "2001", "2017", "04"},
            {"1", "10", "301", "0010", "2003", "2017", "04"},
            {"1", "04", "122", "0010", "2001", "2017", "08"},
            {"1", "10", "301", "0010", "2001", "2017", "04"},
        };
        // clang-format on
        for (const QStringList &l : arquivo) {
            const int i = t.acrescentar();
            const QStringList campos = {A::EMPRESA,  A::FUNCAO,    A::SUBFUNCAO,  A::PROGRAMA,
                                        A::PROJATIV, A::EXERCICIO, A::COMPETENCIA};
            for (int j = 0; j < campos.size(); ++j)
                t.definir(i, campos[j], l[j]);
            t.definir(i, A::VALOR, 1);
        }
        PPAExecucao::gravar(t);

        TFrmPPAExecucao f;
        mostrar(f);
        escolher(f, QStringLiteral("1"), 0);
        const QStringList ordem = {"10|301|0010|2001", "10|301|0010|2003", "10|301|0020|2001",
                                   "10|302|0010|2001", "12|361|0010|2002"};
        QCOMPARE(naGrade(f), ordem);
        QCOMPARE(f.EdtFuncao->text(), QStringLiteral("10"));
        QCOMPARE(f.EdtProjAtiv->text(), QStringLiteral("2001"));

        // The action code of the first row changed: it moves to its place in the key and stays current.
        f.BtnAltera->click();
        digitar(f.EdtProjAtiv, QStringLiteral("2005"));
        f.BtnConfirma->click();
        QCOMPARE(naGrade(f), QStringList({"10|301|0010|2003", "10|301|0010|2005", "10|301|0020|2001",
                                          "10|302|0010|2001", "12|361|0010|2002"}));
        QCOMPARE(f.EdtProjAtiv->text(), QStringLiteral("2005"));
        // The file keeps its own order.
        QCOMPARE(PPAExecucao::ler().texto(6, A::PROJATIV).trimmed(), QStringLiteral("2005"));
    }

    void valorInvalido()
    {
        TFrmPPAExecucao f;
        mostrar(f);
        escolher(f, QStringLiteral("1"), 0);
        f.BtnAltera->click();
        digitar(f.EdtPercFisica, QStringLiteral("doze'"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"\"doze'\" não é um valor válido."}));
        QVERIFY(f.editando());
        QCOMPARE(focado(), QStringLiteral("EdtPercFisica"));
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        QCOMPARE(linhas(PPAExecucao::ler()).last(), QStringLiteral("1|10|301|0010|2001|2017|04|400.5|40|0|0"));
    }

    // Recalculating removes only the chosen entity's rows of the chosen period; answering "&Não" keeps them.
    void refazer_data()
    {
        QTest::addColumn<Botao>("resposta");
        QTest::addColumn<QString>("percentual"); // of entity 1, April, after the recalculation
        QTest::newRow("sim") << Botao::Sim << "0";
        QTest::newRow("não") << Botao::Nao << "7";
    }
    void refazer()
    {
        QFETCH(Botao, resposta);
        QFETCH(QString, percentual);
        {
            TFrmPPAExecucao f;
            mostrar(f);
            for (const char *e : {"1", "2"})
                for (int p : {0, 1})
                    escolher(f, QLatin1String(e), p);
        }
        TabelaMemoria t = PPAExecucao::ler();
        QCOMPARE(t.quantidade(), 7);
        for (int i = 0; i < t.quantidade(); ++i)
            t.definir(i, A::PERC_FINANCEIRA, 7);
        PPAExecucao::gravar(t);

        TFrmPPAExecucao f;
        mostrar(f);
        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        f.CkRefazer->setChecked(true);
        m_amb.notificador.respostas = {resposta};
        escolher(f, QStringLiteral("1"), 0);
        // The question names what goes: this entity's rows of this period, not the whole file.
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja Realmente Eliminar os Registros da Entidade 1 no "
                                                 "Periodo \"04 - ABRIL\" e Refazer os Calculos?"}));
        QCOMPARE(caixas.comFoco, 1);
        QCOMPARE(f.CdsPPAExec().quantidade(), 2);
        t = PPAExecucao::ler();
        QCOMPARE(t.quantidade(), 7);
        for (int i = 0; i < t.quantidade(); ++i) {
            const bool escolhido = t.inteiro(i, A::EMPRESA) == 1 && t.texto(i, A::COMPETENCIA) == u"04";
            QCOMPARE(t.texto(i, A::PERC_FINANCEIRA), escolhido ? percentual : QStringLiteral("7"));
        }
    }

    void semLinhas()
    {
        TFrmPPAExecucao f;
        mostrar(f);
        escolher(f, QStringLiteral("3"), 0);
        f.BtnAltera->click();
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Não existem registros para alterar!!!", "Não existem registros para excluir!!!"}));
        QVERIFY(!f.editando());
    }

    void excluir()
    {
        TFrmPPAExecucao f;
        mostrar(f);
        escolher(f, QStringLiteral("2"), 0);
        escolher(f, QStringLiteral("1"), 0);
        f.DBGrid1->irParaLinha(0);
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Confirma Excluir registro indicado ?"}));
        QCOMPARE(linhas(f.CdsPPAExec()), QStringList({"1|10|301|0010|2001|2017|04|400.5|40|0|0"}));
        QCOMPARE(linhas(PPAExecucao::ler()),
                 QStringList({"2|10|301|0010|2001|2017|04|70|8|0|0", "1|10|301|0010|2001|2017|04|400.5|40|0|0"}));
    }
};

} // namespace

QTEST_MAIN(TstPPAExecucao)
#include "tst_ppaexecucao.moc"
