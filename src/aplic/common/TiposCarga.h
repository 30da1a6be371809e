#pragma once

#include <QString>
#include <QStringList>

// The nine load kinds of an APLIC generation, by the index the generator form's box gives them.
enum TipoCarga : int {
    PecasPlanejamento = 0,
    CargaInicial = 1,
    CargaMensal = 2,
    CargaJulgamentoContas = 3,
    CargaContasGoverno = 4,
    CargaEspecialPPA = 5,
    CargaEspecialLDO = 6,
    CargaEspecialLOA = 7,
    CargaEnvioImediato = 8,
};

inline constexpr int QTD_TIPOS_CARGA = 9;

// One load kind: its text (also the load folder's name and the log's TIPOARQUIVO) and the period values
// the load's parameters give as month, day and bimester. The monthly and immediate-delivery loads take them
// from the month chosen or the sending date, so their values here are empty.
struct DadosTipoCarga {
    int indice;
    QString texto;
    QString mes;
    QString dia;
    QString bimestre;
};

bool tipoCargaValido(int tipo);
// The four kinds the headless run makes: planning, initial, monthly and immediate delivery.
inline constexpr bool tipoCargaEmLote(int tipo)
{
    return tipo == PecasPlanejamento || tipo == CargaInicial || tipo == CargaMensal ||
           tipo == CargaEnvioImediato;
}
// The kind's data; throws ErroAplicacao for an index outside 0..8.
const DadosTipoCarga &dadosTipoCarga(int tipo);
// The kind's text, empty for an index outside 0..8.
QString textoTipoCarga(int tipo);
// The index of a kind by its text (exact, as the system writes it); -1 when none.
int tipoCargaPorTexto(const QString &texto);
// The nine texts in index order, as the load-kind box lists them.
QStringList textosTiposCarga();
