// The organ-type screen against a copy of the template database: the list of organs and codes, the F3 pick
// from the court's table, the save that reaches every TABORGAO row of the organ with the old code, and the
// refused save when no row matches any more.
#include "AmbienteTelas.h"
#include "CadeiaDados.h"
#include "FormEdicao.h"
#include "GradeDados.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "UTipoOrgao.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

TabelaMemoria tiposOrgao()
{
    TabelaMemoria t({DefCampo::inteiro(QStringLiteral("TORG_CODIGO")),
                     DefCampo::texto(QStringLiteral("TORG_DESCRICAO"), 100)});
    t.acrescentar({1, QStringLiteral("CÂMARA MUNICIPAL")});
    t.acrescentar({2, QStringLiteral("PREFEITURA MUNICIPAL")});
    t.acrescentar({4, QStringLiteral("AUTARQUIA")});
    t.mesclarAlteracoes();
    return t;
}

QStringList orgaos()
{
    return AmbienteTelas::linhas(QStringLiteral(
        "SELECT EMPRESA, PODER, ORGAO, CODAUDESP FROM TABORGAO ORDER BY EMPRESA, PODER, ORGAO"));
}

// The list as the grid shows it: power, organ, code, name.
QStringList lista(const TFrmTipoOrgao &f)
{
    QStringList r;
    const ModeloTabela *m = f.DBGrid1->modelo();
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList c;
        for (int j = 0; j < m->columnCount(); ++j)
            c << m->index(i, j).data().toString();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

class TstTipoOrgao : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia({{QStringLiteral("TIPO_ORGAO.XML"), tiposOrgao()}}));
        // Only the organs this test is about: other demo organs would change the lists below.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TABORGAO WHERE ORGAO NOT IN ('01', '02')")),
                 QVariant(true));
        // The prefecture's organ also in the other entity, and once more with another code.
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("INSERT INTO TABORGAO (EMPRESA, PODER, ORGAO, NOME, CODAUDESP) "
                                    "VALUES (2, '02', '02', 'PREFEITURA (CÂMARA)', 2)")),
                 QVariant(true));
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("INSERT INTO TABORGAO (EMPRESA, PODER, ORGAO, NOME, CODAUDESP) "
                                    "VALUES (3, '02', '02', 'PREFEITURA (FUNDO)', 5)")),
                 QVariant(true));
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("INSERT INTO TABORGAO (EMPRESA, PODER, ORGAO, NOME, CODAUDESP) "
                                    "VALUES (1, '99', '99', 'INTRA', 9)")),
                 QVariant(true));
    }

    void cleanup() { m_amb.liberar(); }

    void abreComALista()
    {
        TFrmTipoOrgao f;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("TCE - MT"));
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Tipo de Orgão"));
        QCOMPARE(f.LblRodape->text(), QStringLiteral("Recurso utilizado no XML ORGAO_TIPO"));
        // One row per power, organ and code; power 99 left out; the organ's name beside it.
        QCOMPARE(lista(f), QStringList({"01|01|1|CÂMARA MUNICIPAL", "02|02|2|PREFEITURA MUNICIPAL",
                                        "02|02|5|PREFEITURA MUNICIPAL"}));
        QCOMPARE(m_amb.notificador.avisosAguarde, QStringList({"Aguarde...", ""}));
        QCOMPARE(f.pastaReferencia(), m_amb.pastaReferencia());
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
        QVERIFY(!f.LblDica->isVisible());
        QVERIFY(!f.BtnConfirmar->isEnabled());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fecha&r"));
        QVERIFY(f.DBGrid1->isEnabled());
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    void f3EscolheOTipoEConfirmarGravaTodasAsLinhas()
    {
        TFrmTipoOrgao f;
        f.show();
        f.DBGrid1->irParaLinha(1); // 02|02|2
        f.BtnAlterar->click();
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Edicao);
        QVERIFY(f.LblDica->isVisible());
        QCOMPARE(f.LblDica->text(), QStringLiteral("Tecle F3 para Pesquisa"));
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancela&r"));
        QVERIFY(f.BtnConfirmar->isEnabled());
        QVERIFY(f.DBGrid1->isEnabled());

        QString titulo;
        AmbienteTelas::quandoAbrir<TFrmLocInterno>([&titulo](TFrmLocInterno *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsXml().localizar(QStringLiteral("TORG_CODIGO"), 4));
            d->confirmar();
        });
        QTest::keyClick(f.DBGrid1, Qt::Key_F3);
        QCOMPARE(titulo, QStringLiteral("T.I. TIPO DE ORGÃO"));
        QCOMPARE(f.cadeia()->texto(1, QStringLiteral("CODAUDESP")), QStringLiteral("4"));

        f.BtnConfirmar->click();
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto, QStringLiteral("Alteração efetuada com Sucesso!!!"));
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Informação"));
        m_amb.mensagens();
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
        QVERIFY(!f.LblDica->isVisible());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fecha&r"));
        // Both entities' rows of the organ with the old code; the row with another code stays.
        QCOMPARE(orgaos(), QStringList({"1|02|02|4", "1|99|99|9", "2|01|01|1", "2|02|02|4", "3|02|02|5"}));
    }

    void f3EmConsultaNaoFazNada()
    {
        TFrmTipoOrgao f;
        f.show();
        int aberturas = 0;
        AmbienteTelas::quandoAbrir<TFrmLocInterno>([&aberturas](TFrmLocInterno *d) {
            ++aberturas;
            d->reject();
        });
        QTest::keyClick(f.DBGrid1, Qt::Key_F3);
        QApplication::processEvents();
        QCOMPARE(aberturas, 0);
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 0);
    }

    void soOCodigoEEditavel()
    {
        TFrmTipoOrgao f;
        f.show();
        ModeloTabela *m = f.DBGrid1->modelo();
        const int codigo = m->colunaDoCampo(QStringLiteral("CODAUDESP"));
        QVERIFY(!m->setData(m->index(0, codigo), 7)); // browse state
        f.BtnAlterar->click();
        QVERIFY(m->setData(m->index(0, codigo), 7));
        QVERIFY(!m->setData(m->index(0, m->colunaDoCampo(QStringLiteral("ORGAO"))), QStringLiteral("77")));
        QVERIFY(!m->setData(m->index(0, m->colunaDoCampo(QStringLiteral("PODER"))), QStringLiteral("77")));
        f.BtnConfirmar->click();
        QCOMPARE(orgaos().at(2), QStringLiteral("2|01|01|7"));
    }

    // The code was changed by another user meanwhile: no row matches the old code, the save fails with the
    // screen's message and stays in the edit state with the change pending.
    void semLinhasCorrespondentesFalha()
    {
        TFrmTipoOrgao f;
        f.show();
        f.BtnAlterar->click();
        ModeloTabela *m = f.DBGrid1->modelo();
        QVERIFY(m->setData(m->index(0, m->colunaDoCampo(QStringLiteral("CODAUDESP"))), 3));
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("UPDATE TABORGAO SET CODAUDESP = 8 WHERE ORGAO = '01'")),
                 QVariant(true));
        const QStringList antes = orgaos();
        f.BtnConfirmar->click();
        QVERIFY(m_amb.notificador.textos().contains(QStringLiteral("Erro ao Efetuar a Alteração!!!")));
        for (const auto &r : m_amb.notificador.registros)
            if (r.texto == u"Erro ao Efetuar a Alteração!!!")
                QCOMPARE(r.titulo, QStringLiteral("Informação"));
        QVERIFY(!m_amb.notificador.textos().contains(QStringLiteral("Alteração efetuada com Sucesso!!!")));
        m_amb.mensagens();
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Edicao);
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 1);
        QCOMPARE(orgaos(), antes);
        QVERIFY(!m_amb.dm().emTransacao());

        // "Cancelar" drops the change and reads the list again.
        f.BtnFechar->click();
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
        QCOMPARE(lista(f).first(), QStringLiteral("01|01|8|CÂMARA MUNICIPAL"));
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 0);
    }

    void alterarSemRegistros()
    {
        QVERIFY(AmbienteTelas::outro(QStringLiteral("DELETE FROM TABORGAO WHERE PODER <> '99'")).toBool());
        TFrmTipoOrgao f;
        f.show();
        f.BtnAlterar->click();
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto,
                 QStringLiteral("Não existem registros para alterar!!!"));
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Informação"));
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);

        // The grid's double click is Alterar, also with no row to click on.
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 0);
        QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, f.DBGrid1->viewport()->rect().center());
        QCOMPARE(m_amb.notificador.registros.size(), 2);
        QCOMPARE(m_amb.notificador.registros[1].texto,
                 QStringLiteral("Não existem registros para alterar!!!"));
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
    }

    void duploCliqueAlteraEFecharFecha()
    {
        TFrmTipoOrgao f;
        f.show();
        emit f.DBGrid1->confirmado(); // what a double click on a row emits
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Edicao);
        f.BtnFechar->click();
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
        QVERIFY(f.isVisible());
        f.BtnFechar->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }
};

} // namespace

QTEST_MAIN(TstTipoOrgao)
#include "tst_tipoorgao.moc"
