/*
 * Asks which acquisition kinds annex XXVI should list and shows the report for them. The check
 * boxes are built from formasAquisicao(), the ticked ones are turned into a string of codes, and
 * the button passes that string with the launcher's choice to the report model and hands the
 * result to visualizar. The catalogue creates the dialog through a factory.
 */
#include "UAnexoXXVI.h"

#include "AnexosBensBancos.h"
#include "AppException.h"
#include "AssinaturasRelatorio.h"
#include "BaseDados.h"
#include "UAnexos.h"
#include "VisualizarRelatorio.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAnexoXXVI::TFrmAnexoXXVI(const EscolhaAnexo &escolha, QWidget *parent)
    : QDialog(parent),
      visualizar([](const DescricaoRelatorio &d, QWidget *pai) { visualizarRelatorio(d, pai); }),
      m_escolha(escolha)
{
    setObjectName(QStringLiteral("FrmAnexoXXVI"));
    setWindowTitle(QStringLiteral("TCE - MT"));
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Anexo XXVI"), this);
    raiz->addWidget(titulo);
    GroupBox1 = new QGroupBox(QStringLiteral(" Indicar Tipos de  Movimentos para Impressão "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *caixas = new QVBoxLayout(GroupBox1);
    for (const FormaAquisicao &f : formasAquisicao()) {
        auto *c = new QCheckBox(f.rotulo, GroupBox1);
        c->setObjectName(QStringLiteral("Check") + f.codigo);
        c->setChecked(f.codigo == QLatin1Char('C'));
        caixas->addWidget(c);
        // checks follows the order of formasAquisicao(); codigos() pairs the two by position, so
        // nothing may be inserted or reordered here alone.
        checks.append(c);
    }
    raiz->addWidget(GroupBox1);
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    raiz->addWidget(btnImprimir);
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmAnexoXXVI::btnImprimirClick);
}

QString TFrmAnexoXXVI::codigos() const
{
    QString r;
    for (int i = 0; i < checks.size(); ++i)
        if (checks[i]->isChecked())
            r += formasAquisicao()[i].codigo;
    return r;
}

void TFrmAnexoXXVI::btnImprimirClick()
{
    try {
        // The launcher has already asked about a missing signatory record: without one, no blocks.
        AssinaturasRelatorio assinaturas;
        assinaturas.abrir();
        // The entity code is normalised before the lookup. The result is optional and is passed on
        // even when it holds no record.
        const std::optional<RegistroAssinatura> registro =
            assinaturas.registro(AssinaturasRelatorio::normalizarCodigo(m_escolha.CodEMP));
        visualizar(ModeloAnexo::preparar(anexoXXVI(codigos()), m_escolha, *DM, registro), this);
    } catch (...) {
        AppException(std::current_exception());
    }
    // Outside the try block, so the dialog also closes after an error that AppException has
    // handled and returned from.
    accept();
}

void registrarDialogosAnexos(CatalogoAnexos &catalogo)
{
    // The factory returns a new dialog whose parent is pai, so Qt deletes it with that parent if
    // nobody does so earlier.
    catalogo.dialogos.insert(QStringLiteral("TFrmAnexoXXVI"), [](QWidget *pai, const EscolhaAnexo &escolha) {
        return new TFrmAnexoXXVI(escolha, pai);
    });
}
