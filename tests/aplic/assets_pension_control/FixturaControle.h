#pragma once

// Linhas das tabelas de conselhos, controle interno e publicidade da LRF para os testes desses arquivos: a
// cópia do banco modelo com essas tabelas e a de leis esvaziadas, os documentos dados já na pasta da carga,
// a carga mensal (mês dado) e a política da execução (tela ou sem tela).
#include "ExecutorGerador.h"
#include "FixturaPrevidencia.h"
#include "LinhasTeste.h"
#include "PatrimonioPrevidenciaControle.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

namespace fixturaControle
{

using fixturaPrevidencia::Carga;
using fixturaPrevidencia::lei;
using fixturaPrevidencia::RESOLVER_LEI;
using linhasTeste::Linha;
using linhasTeste::Linhas;
using linhasTeste::nulo;
using linhasTeste::sql;

// O que o gerador deixou: os registros, o log (a pasta da carga como %PASTA%) e se o arquivo foi gravado.
using fixturaPrevidencia::Rodada;

// Esvazia as tabelas, grava as linhas, põe os documentos na pasta da carga e roda o gerador na carga.
inline Rodada rodarControle(const QString &arquivo, const std::function<void(ContextoGeracao &)> &gerador,
                    const Linhas &linhas, const Carga &carga = {}, const QStringList &documentos = {})
{
    ExecutorGerador e(fixturaPrevidencia::politica(carga));
    RegistroGeradores registro;
    if (e.pronto())
        registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    if (!e.pronto() ||
        !linhasTeste::gravar(e,
                             {"TCEMT_LEI", "TCEMT_CONSMEMBRO", "TCEMT_CONSREUNIAO", "TCEMT_CONSMUNIC", "TCEMT_CINORMAS",
                              "TCEMT_CIPLANO", "TCEMT_SCI", "TCEMT_LRF_AUDIENCIA", "TCEMT_LRF_ANEXOS"},
                             linhas))
        qFatal("%s", qPrintable(e.erro()));
    ContextoGeracao &c = e.contexto();
    definirEntidade(c, carga.entidade.toInt());
    alterarOpcoes(c, [&](OpcoesCarga &o) {
        o.CheckFazComErros = carga.comErros;
        o.CkReg = carga.semRegistros;
    });
    definirCarga(c, {.mes = carga.mes});
    QDir().mkpath(e.pastaCarga());
    for (const QString &nome : documentos) {
        QFile f(e.pastaCarga() + nome);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("%s", qPrintable(f.errorString()));
    }
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    return {TextosGerador::linhas(r.registros), TextosGerador::textoLog(r.log, e.pastaCarga()), r.gravado};
}

} // namespace fixturaControle
