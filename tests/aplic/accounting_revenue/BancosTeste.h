#pragma once
// O banco dos testes dos arquivos de bancos e tesouraria: contas, agências, lançamentos da tesouraria,
// transferências e itens da conciliação vazios, a tabela banco do Tribunal na pasta de referência, e as
// linhas de cada caso escritas como "TABELA|COLUNA=valor;..." (valor vazio grava nulo) ou como um UPDATE.
#include "ContabilReceita.h"
#include "DiarioTeste.h"
#include "ExecutorGerador.h"
#include "PacoteDados.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariantList>
#include <QTest>

#include <functional>

// Its own namespace: the test files of a folder are linked into one executable, where two helpers of the
// same name and signature from two headers would silently become one.
namespace bancosTeste
{
// Where the log sends the user to fix a bank account.
inline const QString RESOLVER_CONTA_CORRENTE = QStringLiteral("Módulo Contas > Conta Corrente > Manutenção");

inline bool inserirTabelas(ExecutorGerador &e, const QStringList &linhas)
{
    for (const QString &linha : linhas) {
        if (linha.startsWith(QLatin1String("UPDATE "))) {
            if (!e.executar(linha))
                return false;
            continue;
        }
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

inline bool prepararBancos(ExecutorGerador &e)
{
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    const QString banco = e.pastaReferencia() + QStringLiteral("banco.xml");
    if (!QFile::exists(banco) &&
        !QFile::copy(aplicFonte("/db/referencia/banco.xml"), banco))
        return false;
    for (const char *t : {"DESCON", "AGENCIA", "ORDCAI", "TRANSFERENCIA", "TRANSFENTIDADE", "CONCILIA_ITEM",
                          "TCEMT_BCONOF", "CONDIA_TCE"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    return inserirTabelas(e, {QStringLiteral("AGENCIA|AGENCIA=1234;NOMEAGENCIA=CENTRO")});
}

// Uma conta bancária da entidade 1 no Banco do Brasil, agência 1234, tipo 1, aberta em 2016, e colunas a mais
// ou trocadas (";COLUNA=valor", a última vale).
inline QString conta(const QString &codigo, const QString &numero, const QString &extra = {})
{
    QStringList pares{QStringLiteral("CONTA=") + codigo,  QStringLiteral("BALCO=3112101"),
                      QStringLiteral("BANCO=001"),        QStringLiteral("AGENCIA=1234"),
                      QStringLiteral("CONTAC=") + numero, QStringLiteral("CLASSPI=1"),
                      QStringLiteral("EMPRESA=1"),        QStringLiteral("BALCO_TCE=11111190201"),
                      QStringLiteral("DTLAN=2016-03-01")};
    for (const QString &par : extra.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nome = par.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        for (int i = 0; i < pares.size(); ++i)
            if (pares[i].startsWith(nome))
                pares.removeAt(i--);
        pares << par;
    }
    return QStringLiteral("DESCON|") + pares.join(QLatin1Char(';'));
}

// A carga do caso: as de configurarCarga e "marco" (março).
inline void cargaDoCaso(ContextoGeracao &c, const QString &carga)
{
    if (carga == QLatin1String("marco") || carga == QLatin1String("fevereiro")) {
        const bool marco = carga == QLatin1String("marco");
        definirCarga(c,
                     {.mes = marco ? QStringLiteral("03") : QStringLiteral("02"),
                      .textoMes = marco ? QStringLiteral("03 - MARÇO") : QStringLiteral("02 - FEVEREIRO")});
        return;
    }
    configurarCarga(c, carga);
}

// As colunas comuns das tabelas de casos.
inline void colunasBancos()
{
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");
}

// Roda o gerador no caso corrente da tabela e compara o que ele fez; antes, antesDeRodar prepara a pasta.
// Com qualquerOrdem, os registros são comparados ordenados: a consulta do gerador não tem ORDER BY e o
// banco pode devolver as linhas em outra ordem.
inline void rodarBancos(const QString &arquivo, void (*gerador)(ContextoGeracao &),
                        const std::function<void(ExecutorGerador &)> &antesDeRodar = {},
                        bool qualquerOrdem = false)
{
    QFETCH(QString, carga);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararBancos(e) && inserirTabelas(e, linhas), qPrintable(e.erro()));
    const QStringList partes = carga.split(QLatin1Char(' '));
    cargaDoCaso(e.contexto(), partes.first());
    if (partes.contains(QStringLiteral("zeros")))
        alterarOpcoes(e.contexto(),
                      [&](OpcoesCarga &o) { o.CkZeroAEsquerdaNaContaBancaria = QStringLiteral("S"); });
    if (antesDeRodar)
        antesDeRodar(e);
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    QStringList obtidos = TextosGerador::linhas(r.registros);
    if (qualquerOrdem) {
        obtidos.sort();
        registros.sort();
    }
    QCOMPARE(obtidos, registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
    if (gravado)
        QCOMPARE(TextosGerador::linhas(r.gravados), TextosGerador::linhas(r.registros));
}

} // namespace bancosTeste

using namespace bancosTeste;
