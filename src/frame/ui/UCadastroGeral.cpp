/*
 * Lists the DESFOR records in an editable grid, with a text filter over one chosen column. The
 * constructor builds the filter controls and the pick list, montarConsulta turns the filter's
 * state into SQL with a bound parameter, and colunas and camposObrigatorios give the captions and
 * the required field. These parts are tied by position and name: the filter items follow the order
 * of the conditions, and the grid's columns use the field names of the SELECT.
 */
#include "UCadastroGeral.h"

#include "CadeiaDados.h"
#include "DelegadoGrade.h"
#include "GradeDados.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

DescricaoCadeia descricaoCadastroGeral()
{
    DescricaoCadeia d;
    d.nome = QStringLiteral("CdsCadastroGeral");
    // The same table montarConsulta reads from, so edits go back to where the rows came from.
    d.tabelaAtualizacao = QStringLiteral("DESFOR");
    return d;
}

// "Já Enviado" is chosen from its pick list.
class DelegadoEnviado : public DelegadoGrade
{
  public:
    using DelegadoGrade::DelegadoGrade;

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(pai);
        combo->setObjectName(QStringLiteral("CbEnviado"));
        combo->addItems({QStringLiteral("S"), QStringLiteral("N")});
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // A stored value other than S or N is not found (-1) and leaves the combo without a
        // selection; setModelData then writes nothing, so opening and closing the editor keeps
        // that value.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString().trimmed()));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        if (combo->currentIndex() >= 0)
            modelo->setData(index, combo->currentText(), Qt::EditRole);
    }
};

} // namespace

TFrmCadastroGeral::TFrmCadastroGeral(QWidget *parent)
    : TFrmAjuste(parent, QStringLiteral("FrmCadastroGeral"), QStringLiteral("Cadastro Geral"),
                 descricaoCadastroGeral())
{
    const FiltroTexto filtro = criarFiltroTexto(itensFiltro());
    CbFiltro = filtro.coluna;
    EdtFiltro = filtro.texto;
    BtnFiltrar = filtro.botao;

    modelo()->definirEditavel(true);
    auto *delegado = new DelegadoEnviado(DBGrid1);
    // Column 3, counted from 0, is ENVIADO_TCE in colunas(); if the columns are reordered, this
    // index must follow. The grid is the delegate's parent and frees it, since
    // setItemDelegateForColumn takes no ownership.
    DBGrid1->setItemDelegateForColumn(3, delegado);
}

QStringList TFrmCadastroGeral::itensFiltro()
{
    // The order must match condicoes in montarConsulta, which is indexed by the position chosen
    // here.
    return {QStringLiteral("Nome"), QStringLiteral("Codigo"), QStringLiteral("Identificacao"),
            QStringLiteral("Situacao")};
}

ConsultaAjuste TFrmCadastroGeral::montarConsulta() const
{
    ConsultaAjuste c;
    c.sql =
        QStringLiteral("SELECT NOME,         CODIF,                INSMF,        ENVIADO_TCE   FROM DESFOR ");
    // The typed text is bound as a value: a quote in it is searched for, and its own % and _ still work
    // as wildcards. The code is a number, compared as text.
    static const QStringList condicoes = {QStringLiteral(" WHERE Nome") + TFrmAjuste::CONTEM,
                                          QStringLiteral(" WHERE CAST(Codif AS VARCHAR(11))") +
                                              TFrmAjuste::CONTEM,
                                          QStringLiteral(" WHERE InsMF") + TFrmAjuste::CONTEM,
                                          QStringLiteral(" WHERE ENVIADO_TCE") + TFrmAjuste::CONTEM};
    const int item = CbFiltro->currentIndex();
    // No chosen item or an empty text leaves out the WHERE, and the query brings the whole table.
    // With item 2 and "123" typed, the InsMF condition is added and "%123%" is bound to it.
    if (item >= 0 && item < condicoes.size() && !EdtFiltro->text().isEmpty()) {
        c.sql += condicoes[item];
        c.parametros << QStringLiteral("%") + EdtFiltro->text() + QStringLiteral("%");
    }
    // Sorts by the first column of the SELECT, NOME; putting another field first would change the
    // order of the rows.
    c.sql += QStringLiteral(" ORDER BY 1 ");
    return c;
}

QList<ColunaGrade> TFrmCadastroGeral::colunas() const
{
    return {{QStringLiteral("NOME"), QStringLiteral("Nome")},
            {QStringLiteral("CODIF"), QStringLiteral("Código")},
            {QStringLiteral("INSMF"), QStringLiteral("Identificação")},
            {QStringLiteral("ENVIADO_TCE"), QStringLiteral("Já Enviado")}};
}

QList<QPair<QString, QString>> TFrmCadastroGeral::camposObrigatorios() const
{
    return {{QStringLiteral("CODIF"), QStringLiteral("Código")}};
}
