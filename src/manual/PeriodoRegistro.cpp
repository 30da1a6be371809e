/*
 * Ties a register's period checks and month list to the loads that send its file. The month checks
 * are stored as function objects, so each lambda holds its own copy of the file name.
 */
#include "PeriodoRegistro.h"

#include "PeriodosCarga.h"

PeriodoCadastro periodoDoArquivo(const QString &arquivo, const QString &campoMes, const QString &campoAno,
                                 const QString &campoData)
{
    PeriodoCadastro p;
    p.campoMes = campoMes;
    if (!campoMes.isEmpty())
        p.motivoMes = [arquivo](const QString &mes) { return motivoMesSemCarga(arquivo, mes); };
    p.campoAno = campoAno;
    p.campoData = campoData;
    p.motivoAno = motivoAnoForaDoExercicio;
    return p;
}

PeriodoCadastro periodoMesAnoDoArquivo(const QString &arquivo, const QString &campoMesAno)
{
    PeriodoCadastro p = periodoDoArquivo(arquivo, QString(), QString());
    p.campoMesAno = campoMesAno;
    // The call above passed no month column and so set no month check.
    p.motivoMes = [arquivo](const QString &mes) { return motivoMesSemCarga(arquivo, mes); };
    return p;
}

QList<ItemLista> mesesDoArquivo(const QString &arquivo)
{
    QList<ItemLista> meses;
    for (const QString &m : mesesEnviados(arquivo))
        meses.append({m});
    return meses;
}
