/*
 * Builds the investment form entirely from its description and keeps typed pointers to the
 * resulting fields, lookup buttons and labels.
 */
#include "URPPSInvest.h"

#include "CadastrosRPPS.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TFrmRPPSInvest::TFrmRPPSInvest(QWidget *parent) : TFrmCadastro(descricaoRPPSInvest(), parent)
{
    // The controls are found by column name, so these lines need the base constructor to have run
    // first. A cast gives null if the description assigns the column another kind of control.
    DBEdit2 = qobject_cast<QLineEdit *>(controle(QStringLiteral("ENTIDADE")));
    DBComboBox1 = qobject_cast<QComboBox *>(controle(QStringLiteral("MES")));
    cxDBMaskEdit1 = qobject_cast<QLineEdit *>(controle(QStringLiteral("NUM_INVEST")));
    DBEdit5 = qobject_cast<QLineEdit *>(controle(QStringLiteral("TIPO")));
    DBEdit1 = qobject_cast<QLineEdit *>(controle(QStringLiteral("CODIF_FUNDO")));
    DBEdit3 = qobject_cast<QLineEdit *>(controle(QStringLiteral("CODIF_FINAN")));
    LocEmpresa = botaoPesquisa(QStringLiteral("ENTIDADE"));
    btnPesqTipo = botaoPesquisa(QStringLiteral("TIPO"));
    btnPesqForFun = botaoPesquisa(QStringLiteral("CODIF_FUNDO"));
    btnPesqForFin = botaoPesquisa(QStringLiteral("CODIF_FINAN"));
    LabTipoInvest = rotuloPesquisa(QStringLiteral("TIPO"));
    LabForFun = rotuloPesquisa(QStringLiteral("CODIF_FUNDO"));
    LabForFin = rotuloPesquisa(QStringLiteral("CODIF_FINAN"));
}
