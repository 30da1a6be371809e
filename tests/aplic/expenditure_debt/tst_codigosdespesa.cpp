// Os formatos de valor que os arquivos da despesa compartilham: número do empenho e das outras sequências,
// código da unidade orçamentária, número do projeto/atividade, códigos da fonte de recurso, a exigência do
// tipo de serviço de engenharia e o mês da carga nas consultas.
#include "CodigosDespesa.h"
#include "ContextoGeracao.h"

#include <QTest>

namespace {

class TstCodigosDespesa : public QObject
{
    Q_OBJECT

  private slots:
    void numeros_data();
    void numeros();
    void unidade_data();
    void unidade();
    void projetoAtividade_data();
    void projetoAtividade();
    void fonte_data();
    void fonte();
    void engenharia_data();
    void engenharia();
    void mesDoExercicio();
    void processoEMatricula_data();
    void processoEMatricula();
};

void TstCodigosDespesa::numeros_data()
{
    QTest::addColumn<QString>("sequencia");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("numero");
    // clang-format off
    QTest::newRow("empenho 123 de 2017") << "123" << "2017" << "000123/2017";
    QTest::newRow("seis dígitos") << "654321" << "2016" << "654321/2016";
    QTest::newRow("mais de seis dígitos ficam") << "1234567" << "2017" << "1234567/2017";
    QTest::newRow("vazio") << "" << "" << "000000/0000";
    // clang-format on
}

void TstCodigosDespesa::numeros()
{
    QFETCH(QString, sequencia);
    QFETCH(QString, ano);
    QFETCH(QString, numero);
    QCOMPARE(CodigosDespesa::numeroEmpenho(sequencia, ano), numero);
    QCOMPARE(CodigosDespesa::numeroSequencia(sequencia, ano), numero);
}

void TstCodigosDespesa::unidade_data()
{
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("codigo");
    // clang-format off
    QTest::newRow("01 com zero à direita") << "01" << "S" << "010";
    QTest::newRow("01 com zero à esquerda") << "01" << "N" << "001";
    QTest::newRow("três caracteres: os três primeiros (direita)") << "123" << "S" << "123";
    QTest::newRow("três caracteres: os três primeiros (esquerda)") << "123" << "N" << "012";
    QTest::newRow("um caractere") << "5" << "N" << "05";
    QTest::newRow("vazio") << "" << "S" << "0";
    // clang-format on
}

void TstCodigosDespesa::unidade()
{
    QFETCH(QString, unidade);
    QFETCH(QString, opcao);
    QFETCH(QString, codigo);
    QCOMPARE(CodigosDespesa::codigoUnidade(unidade, opcao), codigo);
}

void TstCodigosDespesa::projetoAtividade_data()
{
    QTest::addColumn<QString>("projativ");
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("numero");
    // clang-format off
    QTest::newRow("2001 com zero à direita") << "2001" << "S" << "20001";
    QTest::newRow("2001 com zero à esquerda") << "2001" << "N" << "02001";
    QTest::newRow("12345 com zero à direita perde o quinto") << "12345" << "S" << "10234";
    QTest::newRow("12345 com zero à esquerda") << "12345" << "N" << "12345";
    // clang-format on
}

void TstCodigosDespesa::projetoAtividade()
{
    QFETCH(QString, projativ);
    QFETCH(QString, opcao);
    QFETCH(QString, numero);
    QCOMPARE(CodigosDespesa::numeroProjetoAtividade(projativ, opcao), numero);
}

void TstCodigosDespesa::fonte_data()
{
    QTest::addColumn<QStringList>("colunas"); // FONINDUSO, FONGRUPO, FONCODIGO, FONRO
    QTest::addColumn<QString>("codigos");     // DRIDS|DRGRP|DRESP|DESTREC
    // clang-format off
    QTest::newRow("completa") << QStringList{"1", "0", "1", "100"} << "1|0|01|000100";
    QTest::newRow("destinação de seis") << QStringList{"0", "1", "02", "123456"} << "0|1|02|123456";
    QTest::newRow("vazias") << QStringList{"", "", "", ""} << "0|0|00|000000";
    // clang-format on
}

void TstCodigosDespesa::fonte()
{
    QFETCH(QStringList, colunas);
    QFETCH(QString, codigos);
    const CodigosDespesa::FonteRecurso f =
        CodigosDespesa::fonteRecurso(colunas.at(0), colunas.at(1), colunas.at(2), colunas.at(3));
    QCOMPARE(QStringList({f.DRIDS_Codigo, f.DRGRP_Codigo, f.DRESP_Codigo, f.DESTREC_Codigo})
                 .join(QLatin1Char('|')),
             codigos);
}

void TstCodigosDespesa::engenharia_data()
{
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("subelemento");
    QTest::addColumn<bool>("exige");
    // clang-format off
    QTest::newRow("51, qualquer subelemento") << "51" << "91" << true;
    QTest::newRow("36.06") << "36" << "06" << true;
    QTest::newRow("36.22") << "36" << "22" << true;
    QTest::newRow("39.05") << "39" << "05" << true;
    QTest::newRow("39.16") << "39" << "16" << true;
    QTest::newRow("39.21") << "39" << "21" << true;
    QTest::newRow("39.01") << "39" << "01" << false;
    QTest::newRow("33.05") << "33" << "05" << false;
    QTest::newRow("vazio") << "" << "" << false;
    // clang-format on
}

void TstCodigosDespesa::engenharia()
{
    QFETCH(QString, elemento);
    QFETCH(QString, subelemento);
    QFETCH(bool, exige);
    QCOMPARE(CodigosDespesa::exigeTipoServicoEngenharia(elemento, subelemento), exige);
}

void TstCodigosDespesa::mesDoExercicio()
{
    ContextoGeracao c;
    c.Mes = QStringLiteral("03");
    const FragmentoSQL f = CodigosDespesa::mesDoExercicio(QStringLiteral("A.DATAE"), c);
    QCOMPARE(f.texto,
             QStringLiteral(" EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = (SELECT "
                            "CADCLI.MEXER FROM CADCLI) "));
    QCOMPARE(f.parametros, QVariantList{3});
}

void TstCodigosDespesa::processoEMatricula_data()
{
    QTest::addColumn<QString>("nempg");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("processo");
    QTest::addColumn<QString>("matricula");
    QTest::addColumn<QString>("pessoa");
    // clang-format off
    QTest::newRow("empenho 7 de 2017; matrícula 123") << "7" << "2017" << "00000000007/2017" << "123" << "0000000123";
    QTest::newRow("empenho de doze dígitos fica; matrícula de 12 caracteres: os 10 primeiros") << "123456789012" << "2016" << "123456789012/2016" << "123456789012" << "1234567890";
    QTest::newRow("vazios: matrícula vazia") << "" << "" << "00000000000/" << " " << "";
    // clang-format on
}

void TstCodigosDespesa::processoEMatricula()
{
    QFETCH(QString, nempg);
    QFETCH(QString, ano);
    QFETCH(QString, processo);
    QFETCH(QString, matricula);
    QFETCH(QString, pessoa);
    QCOMPARE(CodigosDespesa::numeroProcesso(nempg, ano), processo);
    QCOMPARE(CodigosDespesa::matriculaServidor(matricula), pessoa);
}

} // namespace

QTEST_GUILESS_MAIN(TstCodigosDespesa)
#include "tst_codigosdespesa.moc"
