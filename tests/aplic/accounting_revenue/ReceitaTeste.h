#pragma once
// O banco dos testes dos arquivos de receita: as tabelas de receita vazias, uma conta bancária (B1) e uma de
// caixa (CX), a tabela ESPECIFICACAO_RECEITA do Tribunal com os códigos dos casos, e as linhas de cada caso
// escritas como "TABELA|COLUNA=valor;COLUNA=valor" (valor vazio grava nulo).
#include "ContabilReceita.h"
#include "ExecutorGerador.h"
#include "PacoteDados.h"
#include "RegistroGeradores.h"

#include <QStringList>
#include <QVariantList>

inline bool inserirLinhas(ExecutorGerador &e, const QStringList &linhas)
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
    return inserirLinhas(e,
                         {"DESCON|CONTA=B1;BALCO=111111902;BANCO=001;AGENCIA=1234;CONTAC=12345-6;CLASSPI=1",
                          "DESCON|CONTA=CX;BALCO=311110100"});
}
