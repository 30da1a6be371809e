#pragma once
// O banco dos testes dos arquivos de receita: as tabelas de receita vazias, uma conta bancária (B1) e uma de
// caixa (CX), a tabela ESPECIFICACAO_RECEITA do Tribunal com os códigos dos casos, e as linhas de cada caso
// escritas como "TABELA|COLUNA=valor;COLUNA=valor" (valor vazio grava nulo).
#include "ContabilReceita.h"
#include "ExecutorGerador.h"
#include "PacoteDados.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"

#include <QStringList>
#include <QTest>
#include <QVariantList>

#include <functional>

// Its own namespace: the test files of a folder are linked into one executable, where two helpers of the
// same name and signature from two headers would silently become one.
namespace receitaTeste
{
inline bool inserirLinhasReceita(ExecutorGerador &e, const QStringList &linhas)
{
    for (const QString &linha : linhas) {
        const QString tabela = linha.section(QLatin1Char('|'), 0, 0);
        QStringList colunas;
        QVariantList valores;
        for (const QString &par : linha.section(QLatin1Char('|'), 1).split(QLatin1Char(';'))) {
            colunas << par.section(QLatin1Char('='), 0, 0);
            const QString v = par.section(QLatin1Char('='), 1);
            valores << (v.isEmpty() ? QVariant() : QVariant(v));
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabela, colunas.join(QLatin1Char(',')),
                                     QStringList(colunas.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        if (!e.executar(sql, valores))
            return false;
    }
    return true;
}

// Os códigos do Tribunal que os casos usam; um código fora da lista dá o erro de código não parametrizado.
inline const QStringList CODIGOS_TRIBUNAL{
    "1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.2.00.00.00", "1.1.1.2.02.00.00",
    "1.1.1.3.00.00.00", "1.1.1.3.05.00.00", "1.3.0.0.00.00.00", "1.3.2.0.00.00.00", "1.3.2.1.00.00.00",
    "1.3.2.1.00.11.00", "1.3.2.1.00.11.01", "1.3.2.8.00.00.00", "1.3.2.8.01.00.00", "9.0.0.0.00.00.00",
    "9.3.0.0.00.00.00", "9.3.2.0.00.00.00", "9.3.2.1.00.00.00", "9.3.2.1.01.00.00", "9.5.0.0.00.00.00",
    "9.5.1.0.00.00.00", "9.7.0.0.00.00.00", "9.7.2.0.00.00.00", "9.7.2.1.00.00.00", "9.7.2.1.01.00.00",
    "9.7.2.1.01.02.00", "1.9.1.1.99.00.00", "1.9.1.1.00.00.00", "1.9.1.0.00.00.00", "1.9.0.0.00.00.00",
    "1.1.1.0.50.00.00", "9.3.2.1.02.00.00"};

inline bool prepararReceitas(ExecutorGerador &e)
{
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    TabelaMemoria especificacao({DefCampo::texto(QStringLiteral("ESPRC_CODIGO"), 16)});
    for (const QString &codigo : CODIGOS_TRIBUNAL)
        especificacao.acrescentar({codigo});
    especificacao.mesclarAlteracoes();
    salvarPacote(especificacao, e.pastaReferencia() + QStringLiteral("ESPECIFICACAO_RECEITA.xml"),
                 FormaPacote::XmlUtf8);
    for (const char *t :
         {"RECTAB", "RECDIS", "RECEIT", "RECORC", "RECORC_DEDUCOES", "PREREC", "RECALP", "DESCON"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    return inserirLinhasReceita(
        e, {"DESCON|CONTA=B1;BALCO=111111902;BANCO=001;AGENCIA=1234;CONTAC=12345-6;CLASSPI=1",
            "DESCON|CONTA=CX;BALCO=311110100"});
}

// O ISSQN (origem 1113.05.00.00.00, níveis 3 e 4 distintos), a sua ficha de execução com a fonte 1.1.00.100 e
// os códigos do Tribunal dos seus níveis.
inline const QString ISS = QStringLiteral("RECTAB|CODRE=1113.05.00.00;CODRE_ORIGEM=1113.05.00.00.00;VALIDO=S;"
                                          "N3=1.1.1.0.00.00.00;N4=1.1.1.3.00.00.00");
inline const QString FICHA_ISS = QStringLiteral(
    "RECDIS|FICHA=1;EMPRESA=1;CODRE=1113.05.00.00;EXTRA=N;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100");
inline const QStringList NIVEIS_ISS{"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00",
                                    "1.1.1.3.00.00.00", "1.1.1.3.05.00.00"};

// Duas deduções da ficha 1 do ISSQN, com os códigos do Tribunal 9321.01.00.00 e 9321.02.00.00, e os níveis de
// arrecadação da primeira.
inline const QString DEDUCAO_9321_01 = QStringLiteral(
    "RECORC_DEDUCOES|FICHA=1;CODRE=1113.05.00.00;CODRE_REF=9321.01.00.00;COD_TCE=9321.01.00.00");
inline const QString DEDUCAO_9321_02 = QStringLiteral(
    "RECORC_DEDUCOES|FICHA=1;CODRE=1113.05.00.01;CODRE_REF=9321.02.00.00;COD_TCE=9321.02.00.00");
inline const QStringList NIVEIS_9321_01{"9.0.0.0.00.00.00", "9.3.0.0.00.00.00", "9.3.2.0.00.00.00",
                                        "9.3.2.1.00.00.00", "9.3.2.1.01.00.00"};
// A advertência da ficha com duas deduções que a receita do lançamento não escolhe.
inline const QString DEDUCAO_ESCOLHIDA = QStringLiteral(
    "ADVERTENCIA|0|A ficha de receita 1 tem mais de uma dedução configurada (1113.05.00.00: 9321.01.00.00; "
    "1113.05.00.01: 9321.02.00.00) e a receita dos lançamentos não diz qual: vão com a dedução 1113.05.00.00 "
    "(9321.01.00.00)|Configurações > Receitas > Aba Deduções");

// Um lançamento de receita: número, ficha, data, conta, valor, histórico "H<número>" e colunas a mais
// (";COLUNA=valor").
inline QString lancamento(int nlanc, int ficha, const QString &data, const QString &conta,
                          const QString &valor, const QString &extra = {})
{
    return QStringLiteral("RECEIT|NLANC=%1;FICHA=%2;DTLAN=%3;CONTA=%4;VAREC=%5;HISTO=H%1%6")
        .arg(nlanc)
        .arg(ficha)
        .arg(data, conta, valor, extra);
}

// A linha com um valor trocado.
inline QString com(QString linha, const QString &de, const QString &para)
{
    return linha.replace(de, para);
}

// Uma linha por código, cada uma com o mesmo resto.
inline QStringList porCodigo(const QStringList &codigos, const QString &resto)
{
    QStringList r;
    for (const QString &c : codigos)
        r << c + QLatin1Char('|') + resto;
    return r;
}

// As colunas comuns das tabelas de casos: as linhas do banco, os registros, o log e se o arquivo foi gravado.
inline void colunasDosCasos()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");
}

// Roda o gerador no caso corrente da tabela e compara o que ele fez. ajustar muda o contexto do caso;
// ordenar compara os registros em ordem alfabética (quando a consulta não fixa a ordem entre eles).
inline void rodarCaso(const QString &arquivo, void (*gerador)(ContextoGeracao &),
                      const std::function<void(ContextoGeracao &)> &ajustar = {}, bool ordenar = false)
{
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararReceitas(e) && inserirLinhasReceita(e, linhas), qPrintable(e.erro()));
    if (ajustar)
        ajustar(e.contexto());
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    QStringList obtidos = TextosGerador::linhas(r.registros);
    QStringList lidos = TextosGerador::linhas(r.gravados);
    if (ordenar) {
        obtidos.sort();
        lidos.sort();
    }
    QCOMPARE(obtidos, registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
    if (gravado)
        QCOMPARE(lidos, registros);
}

} // namespace receitaTeste

using namespace receitaTeste;
