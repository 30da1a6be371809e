/*
 * Builds an editable grid over CADEST whose SQL depends on the filter combo and the text beside
 * it. The constructor creates the filter widgets, and montarConsulta turns their current state
 * into SQL plus bound values. colunas gives the grid its titles, while the two field lists mark
 * what stays locked and what must be filled in. Combo positions tie the parts together:
 * itensFiltro sets the order that montarConsulta relies on.
 */
#include "UCadastroMaterial.h"

#include "CadeiaDados.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

DescricaoCadeia descricaoCadastroMaterial()
{
    DescricaoCadeia d;
    d.nome = QStringLiteral("CdsCadastroMaterial");
    d.tabelaAtualizacao = QStringLiteral("CADEST");
    return d;
}

// Position of "Licitação" in itensFiltro, counted from zero. Inserting or moving an item there
// means changing this number as well.
const int ITEM_LICITACAO = 4;

} // namespace

TFrmCadastroMaterial::TFrmCadastroMaterial(QWidget *parent)
    : TFrmAjuste(parent, QStringLiteral("FrmCadastroMaterial"), QStringLiteral("Cadastro de Materiais"),
                 descricaoCadastroMaterial())
{
    // montarConsulta reads these widgets through the pointers, so they must be assigned before it
    // runs.
    const FiltroTexto filtro = criarFiltroTexto(itensFiltro());
    CbFiltro = filtro.coluna;
    EdtFiltro = filtro.texto;
    BtnFiltrar = filtro.botao;

    modelo()->definirEditavel(true);
}

QStringList TFrmCadastroMaterial::itensFiltro()
{
    // The first four items line up with the condicoes list in montarConsulta, so item 1,
    // "Descrição", selects the DISC1 condition.
    return {QStringLiteral("Cód.Material"), QStringLiteral("Descrição"), QStringLiteral("UN"),
            QStringLiteral("Cód.Tribunal"), QStringLiteral("Licitação")};
}

ConsultaAjuste TFrmCadastroMaterial::montarConsulta() const
{
    ConsultaAjuste c;
    c.sql = QStringLiteral("SELECT CADEST.CADPRO, CADEST.DISC1, CADEST.UNID1, CADEST.CADPROTCE, "
                           "cadunimedida.tcemt_cod, CADEST.UNIDTCEFORNEC FROM CADEST "
                           "INNER JOIN cadunimedida ON cadunimedida.sigla = CADEST.unid1");
    const int item = CbFiltro->currentIndex();
    const QString texto = EdtFiltro->text();
    // The typed text is bound as a value, between the "%" wildcards.
    const QString padrao = QStringLiteral("%") + texto + QStringLiteral("%");
    // This branch replaces the procurement-item restriction instead of adding to it, so with an
    // empty text the statement gets no WHERE at all.
    if (item == ITEM_LICITACAO) {
        if (!texto.isEmpty()) {
            c.sql += QStringLiteral(" WHERE EXISTS (SELECT FIRST 1 CADPROLIC.CADPRO FROM CADPROLIC "
                                    "INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPROLIC.NUMLIC "
                                    "WHERE CADPROLIC.CADPRO = CADEST.CADPRO "
                                    "                  AND CADLIC.PROCLIC") +
                     TFrmAjuste::CONTEM + QStringLiteral(") ");
            c.parametros << padrao;
        }
    } else {
        // Only materials that some procurement item uses.
        c.sql += QStringLiteral(" WHERE EXISTS (SELECT FIRST 1 CADPROLIC.CADPRO FROM CADPROLIC "
                                "                WHERE CADPROLIC.CADPRO = CADEST.CADPRO) ");
        static const QStringList condicoes = {QStringLiteral(" AND CADEST.CADPRO") + TFrmAjuste::CONTEM,
                                              QStringLiteral(" AND CADEST.DISC1") + TFrmAjuste::CONTEM,
                                              QStringLiteral(" AND CADEST.UNID1") + TFrmAjuste::CONTEM,
                                              QStringLiteral(" AND CADEST.CADPROTCE") + TFrmAjuste::CONTEM};
        // An empty text or an index of -1 (nothing chosen) adds no condition. The SQL piece and
        // its value are appended together, so the bound values stay in step with the statement.
        if (item >= 0 && item < condicoes.size() && !texto.isEmpty()) {
            c.sql += condicoes[item];
            c.parametros << padrao;
        }
    }
    c.sql += QStringLiteral(" ORDER BY CADEST.DISC1 ");
    return c;
}

QList<ColunaGrade> TFrmCadastroMaterial::colunas() const
{
    return {{QStringLiteral("CADPRO"), QStringLiteral("Cód.Material")},
            {QStringLiteral("DISC1"), QStringLiteral("Descrição")},
            {QStringLiteral("UNID1"), QStringLiteral("UN")},
            {QStringLiteral("CADPROTCE"), QStringLiteral("Cód.Tribunal")},
            {QStringLiteral("TCEMT_COD"), QStringLiteral("UN Tribunal")},
            {QStringLiteral("UNIDTCEFORNEC"), QStringLiteral("UN Fornec. Tribunal")}};
}

QStringList TFrmCadastroMaterial::camposSomenteLeitura() const
{
    // TCEMT_COD comes from the joined cadunimedida, while this form's updates go to CADEST.
    return {QStringLiteral("TCEMT_COD")};
}

QList<QPair<QString, QString>> TFrmCadastroMaterial::camposObrigatorios() const
{
    return {{QStringLiteral("CADPRO"), QStringLiteral("Cód.Material")}};
}
