/*
 * Sets up a selection dialog for councils: the configuration names it, the constructor fixes the
 * grid columns and abrir runs the query. The caller must call abrir before showing the dialog,
 * since nothing here loads rows by itself.
 */
#include "ULocConselho.h"

namespace
{

DialogoSelecao::Configuracao configuracaoLocConselho()
{
    DialogoSelecao::Configuracao c;
    c.nomeObjeto = QStringLiteral("FrmLocConselho");
    c.nomeTabela = QStringLiteral("CdsLocCons");
    c.titulo = QStringLiteral("Pesquisa Conselhos Municipais Cadastrados");
    return c;
}

} // namespace

TFrmLocConselho::TFrmLocConselho(QWidget *parent) : DialogoSelecao(configuracaoLocConselho(), parent)
{
    setWindowTitle(QStringLiteral("TCE - MT"));
    QList<ColunaGrade> colunas;
    for (const char *campo :
         {"CODIGO", "TIPO_CONSELHO", "NATUREZA", "DATAINICIO", "LEI_NUMERO", "ANOLEI", "EMPRESA"})
        colunas.append({QLatin1String(campo)});
    // The grid takes the columns in the order of the list above.
    definirColunas(colunas);
}

void TFrmLocConselho::abrir()
{
    abrirConsulta(QStringLiteral("SELECT * FROM TCEMT_CONSMUNIC ORDER BY codigo"));
}
