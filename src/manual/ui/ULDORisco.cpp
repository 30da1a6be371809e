/*
 * Fills the kind combo of the risk register from a reference package, while the base form does the
 * rest from its description. The constructor finds the combo once; aoMostrar empties and refills
 * it, so a missing folder or file leaves no kinds to choose.
 */
#include "ULDORisco.h"

#include "AppException.h"
#include "CadastrosLDODecreto.h"
#include "FormEdicao.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

#include <QComboBox>
#include <QFileInfo>

TFrmLdoRisco::TFrmLdoRisco(QWidget *parent) : TFrmCadastro(descricaoLdoRisco(), parent)
{
    DBLookupComboBox1 = qobject_cast<QComboBox *>(controle(QStringLiteral("TIPO")));
}

void TFrmLdoRisco::aoMostrar()
{
    DBLookupComboBox1->clear();
    if (pastaReferencia().isEmpty())
        return;
    const QString arquivo = SistemaArquivos::caminhoReal(
        SistemaArquivos::juntar(pastaReferencia(), QStringLiteral("TIPO_PASSIVO_CONTINGENTE.XML")));
    if (!QFileInfo(arquivo).isFile())
        return;
    try {
        const TabelaMemoria tipos = lerPacote(arquivo);
        for (int i = 0; i < tipos.quantidade(); ++i) {
            // The court writes the code as a number: the column keeps it as a whole number.
            const double codigo = tipos.valor(i, QStringLiteral("TPC_CODIGO")).toDouble();
            // The code goes through double, so a text such as 3.0 is kept as 3, where a
            // whole-number parse would refuse it.
            DBLookupComboBox1->addItem(tipos.texto(i, QStringLiteral("TPC_DESCRICAO")),
                                       QString::number(qlonglong(codigo)));
        }
    } catch (...) {
        AppException(std::current_exception());
    }
    // Adding to an empty combo selects its first entry; without this a kind would look chosen.
    DBLookupComboBox1->setCurrentIndex(-1);
}
