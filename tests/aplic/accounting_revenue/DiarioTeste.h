#pragma once
// Linhas do diário do Tribunal (CONDIA_TCE) para os testes do grupo contábil.
#include "ExecutorGerador.h"
#include "TiposCarga.h"

#include <QStringList>
#include <QVariantList>

// Its own namespace: the test files of a folder are linked into one executable, where two helpers of the
// same name and signature from two headers would silently become one.
namespace diarioTeste
{
// Uma linha por texto: "sequência;ug;número;data;ie;conta;débito;crédito;histórico[;COLUNA=valor...]", um
// valor vazio gravado como nulo.
inline bool inserirLinhas(ExecutorGerador &e, const QStringList &linhas)
{
    const QStringList fixas{"SEQUENCIA", "UG",    "SEQ_SAGRES", "DATAE", "IE",
                            "BALCO",     "DEBIT", "CREDI",      "DISCRI"};
    for (const QString &linha : linhas) {
        const QStringList p = linha.split(QLatin1Char(';'));
        QStringList colunas;
        QVariantList valores;
        for (int i = 0; i < p.size(); ++i) {
            const bool extra = i >= fixas.size();
            colunas << (extra ? p[i].section(QLatin1Char('='), 0, 0) : fixas[i]);
            const QString v = extra ? p[i].section(QLatin1Char('='), 1) : p[i];
            valores << (v.isEmpty() ? QVariant() : QVariant(v));
        }
        const QString sql = QStringLiteral("INSERT INTO CONDIA_TCE (%1) VALUES (%2)")
                                .arg(colunas.join(QLatin1Char(',')),
                                     QStringList(colunas.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        if (!e.executar(sql, valores))
            return false;
    }
    return true;
}

// A carga do caso: "mensal" (janeiro), "dezembro", "planejamento", "inicial" (DATAMOVDIARIO INICIAL) ou
// "inicial-final" (DATAMOVDIARIO FINAL).
inline void configurarCarga(ContextoGeracao &c, const QString &carga)
{
    if (carga == QLatin1String("dezembro")) {
        definirCarga(c, {.mes = QStringLiteral("12"), .textoMes = QStringLiteral("12 - DEZEMBRO")});
        return;
    }
    if (carga == QLatin1String("mensal"))
        return;
    const int tipo = carga == QLatin1String("planejamento") ? PecasPlanejamento : CargaInicial;
    definirCarga(c, {.tipo = tipo});
    c.TipoDataMov =
        carga == QLatin1String("inicial-final") ? QStringLiteral("FINAL") : QStringLiteral("INICIAL");
}

} // namespace diarioTeste

using namespace diarioTeste;
