/*
 * Adds to the generic register form the list of impact types, loaded from a reference file at
 * showing, and a check box that mirrors the declaration column.
 */
#include "UEstimativa.h"

#include "AppException.h"
#include "CadastrosLRFBancos.h"
#include "CadeiaDados.h"
#include "EspelhoLista.h"
#include "FormEdicao.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>

TFrmEstimativa::TFrmEstimativa(QWidget *parent) : TFrmCadastro(descricaoEstimativa(), parent)
{
    DBLookupComboBox1 = qobject_cast<QComboBox *>(controle(QStringLiteral("TIPO")));
    DBCheckBox1 = espelharMarcacao(*this, QStringLiteral("DECLARACAO"), QStringLiteral("DBCheckBox1"),
                                   QStringLiteral("Existe declaração do Ordenador"), QStringLiteral("S"),
                                   QStringLiteral("N"));
}

void TFrmEstimativa::aoMostrar()
{
    DBLookupComboBox1->clear();
    if (pastaReferencia().isEmpty())
        return;
    // Each type shown by its description; its code is what the column keeps.
    const QString arquivo = SistemaArquivos::caminhoReal(
        SistemaArquivos::juntar(pastaReferencia(), QStringLiteral("TIPO_IMPACTO_LRF.XML")));
    // A missing table is an ordinary case and ends quietly with the list already cleared; a file
    // that exists but cannot be read shows its error.
    if (!QFileInfo(arquivo).isFile())
        return;
    try {
        const TabelaMemoria tipos = lerPacote(arquivo);
        for (int i = 0; i < tipos.quantidade(); ++i)
            DBLookupComboBox1->addItem(tipos.texto(i, QStringLiteral("TIMPLRF_DESCRICAO")),
                                       tipos.texto(i, QStringLiteral("TIMPLRF_CODIGO")));
    } catch (...) {
        AppException(std::current_exception());
    }
    // Adding to an empty combo box selects the first entry, so the choice is taken back here.
    DBLookupComboBox1->setCurrentIndex(-1);
}

void TFrmEstimativa::aoIncluir()
{
    // Gives the new row one of the two values the check box knows, so the column is not left null
    // when nobody touches the box.
    edicao()->definirCampo(&cadeia(), QStringLiteral("DECLARACAO"), QStringLiteral("N"));
}
