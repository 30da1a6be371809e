/*
 * Fills a selection dialog from a reference table's file instead of a query.
 */
#include "LocInterno.h"

#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "SistemaArquivos.h"

namespace
{

DialogoSelecao::Configuracao configuracaoLocInterno()
{
    DialogoSelecao::Configuracao c;
    c.nomeObjeto = QStringLiteral("FrmLocInterno");
    c.nomeTabela = QStringLiteral("CdsXml");
    c.legendaCancelar = QStringLiteral("Fechar");
    c.escapeCancela = false;
    return c;
}

} // namespace

TFrmLocInterno::TFrmLocInterno(QWidget *parent) : DialogoSelecao(configuracaoLocInterno(), parent) {}

void TFrmLocInterno::carregarTabelaReferencia(const QString &pastaReferencia, const QString &nomeTabela)
{
    TabelaMemoria lida = lerTabelaReferencia(pastaReferencia, nomeTabela + QStringLiteral(".XML"));
    // The table takes the name given in the configuration, as the move below replaces the dialog's
    // whole table.
    lida.nome = QStringLiteral("CdsXml");
    CdsXml() = std::move(lida);
    // The table has no signals, so the dialog is told to reload.
    recarregar();
}
