#pragma once
// O plano do Tribunal (CONPLA_TCE) dos testes do movimento e do balancete, com as contas ancestrais.
#include "ExecutorGerador.h"

#include <QStringList>
#include <QVariantList>

// Its own namespace: the test files of a folder are linked into one executable, where two helpers of the
// same name and signature from two headers would silently become one.
namespace planoTeste
{
// Uma conta por texto: "conta" ou "conta=n1,n2,...": os ancestrais dados ocupam N1 em diante e os níveis
// que faltam repetem a própria conta. "conta=-" grava a conta sem nenhum nível (plano desatualizado).
inline bool inserirPlano(ExecutorGerador &e, const QStringList &contas)
{
    for (const QString &texto : contas) {
        const QString conta = texto.section(QLatin1Char('='), 0, 0);
        const QString niveis = texto.section(QLatin1Char('='), 1);
        QVariantList valores{conta};
        const QStringList ancestrais = niveis.isEmpty() ? QStringList() : niveis.split(QLatin1Char(','));
        for (int n = 0; n < 8; ++n)
            valores << (niveis == QLatin1String("-")
                            ? QVariant()
                            : QVariant(n < ancestrais.size() ? ancestrais[n] : conta));
        if (!e.executar(
                QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, N1, N2, N3, N4, N5, N6, N7, N8) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                valores))
            return false;
    }
    return true;
}

} // namespace planoTeste

using namespace planoTeste;
