/*
 * Lists the year's budget alterations, narrowed by entity and month. prepararFiltros puts both
 * combos on their stored positions, and montarConsulta turns whatever they then show into SQL and
 * bound values. A change of month reads the list again through the base class. The column names in
 * colunas and the select list of montarConsulta have to agree.
 */
#include "UDotacao.h"

#include "ArquivoIni.h"
#include "CadeiaDados.h"
#include "CaminhoDB.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace
{

DescricaoCadeia descricaoDotacao()
{
    DescricaoCadeia d;
    d.nome = QStringLiteral("CdsDotacao");
    return d; // read only: no update table
}

// A drop-down position kept in the INI; one the list does not have chooses nothing.
void escolherPosicao(QComboBox *combo, int posicao)
{
    // With the twelve months, 11 picks December, while 12 or -1 gives -1, which montarConsulta
    // takes as no month.
    combo->setCurrentIndex(posicao >= 0 && posicao < combo->count() ? posicao : -1);
}

} // namespace

TFrmDotacao::TFrmDotacao(QWidget *parent)
    : TFrmAjuste(parent, QStringLiteral("FrmDotacao"),
                 QStringLiteral("Parametrizar Tipo de Alteração Orçamentária para Dotação"),
                 descricaoDotacao())
{
    CbTipoEntidade = criarComboEntidade();
    CbMes = new QComboBox(this);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    CbMes->addItems(meses());
    // A combo selects its first item when items are added to it, so the choice is cleared here.
    // The connection comes later, so this does not read the list.
    CbMes->setCurrentIndex(-1);
    linhaFiltros()->addWidget(new QLabel(QStringLiteral("Periodo"), this));
    linhaFiltros()->addWidget(CbMes);
    connect(CbMes, &QComboBox::currentIndexChanged, this, [this] { lerListaComTratamento(); });

    LblRodape->setText(QStringLiteral("Esta correlação é referente ao XML Alteracao_LOA"));
    LblRodape->setVisible(true);
    BtnConfirma->setEnabled(false);
}

QStringList TFrmDotacao::meses()
{
    // montarConsulta takes the month number from the first two characters, so each item must keep
    // its two leading digits.
    return {
        QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"),   QStringLiteral("05 - MAIO"),      QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"),   QStringLiteral("08 - AGOSTO"),    QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"),  QStringLiteral("12 - DEZEMBRO")};
}

void TFrmDotacao::prepararFiltros()
{
    prepararEntidades(CbTipoEntidade);
    const ArquivoIni ini(CaminhoDB(QStringLiteral("D")) + QStringLiteral("TCEMSPARAM.INI"));
    // Both blockers last to the end of the method. Without the second, restoring the month would
    // already run the list query from here.
    const QSignalBlocker b1(CbTipoEntidade);
    const QSignalBlocker b2(CbMes);
    escolherPosicao(CbTipoEntidade,
                    ini.lerInteiro(QStringLiteral("TCEMS"), QStringLiteral("COMBOTIPOENT"), 0));
    escolherPosicao(CbMes, ini.lerInteiro(QStringLiteral("TCEMS"), QStringLiteral("COMBOMES"), 0));
}

ConsultaAjuste TFrmDotacao::montarConsulta() const
{
    ConsultaAjuste c;
    c.sql = QStringLiteral(
        "SELECT A.NLANC, A.FICHA, A.DECRETO, A.IE, Coalesce(b.reabertura, 'N') as reabertura, "
        "Coalesce(b.credito, '') as credito, B.DOTAC, A.VALOR, A.DTLAN, A.TIPO_MS, A.TIPO_RECURSO "
        "FROM DESALD A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = "
        "B.EMPRESA "
        "WHERE EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI)");
    // Without a month the list is the whole exercise of every entity.
    if (CbMes->currentIndex() >= 0) {
        // The entity counts only once a month is chosen. Values bind by position, so each one is
        // appended together with its condition, entity first. "03 - MARÇO" binds 3.
        const int entidade = entidadeEscolhida(CbTipoEntidade);
        if (entidade >= 0) {
            c.sql += QStringLiteral(" AND C.EMPRESA = ?");
            c.parametros << entidade;
        }
        c.sql += QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) = ?");
        c.parametros << CbMes->currentText().left(2).toInt();
    }
    // The numbers are positions in the select list (NLANC, FICHA, DECRETO, IE), so reordering that
    // list changes the sort.
    c.sql += QStringLiteral(" ORDER BY  1,2,3,4 ");
    return c;
}

QList<ColunaGrade> TFrmDotacao::colunas() const
{
    const QString valor = QStringLiteral("###,###,##0.00");
    return {{QStringLiteral("NLANC"), QStringLiteral("Lançamento")},
            {QStringLiteral("FICHA"), QStringLiteral("Ficha")},
            {QStringLiteral("DECRETO"), QStringLiteral("Decreto")},
            {QStringLiteral("IE"), QStringLiteral("I/E")},
            {QStringLiteral("REABERTURA"), QStringLiteral("Reabertura")},
            {QStringLiteral("CREDITO"), QStringLiteral("Crédito")},
            {QStringLiteral("DOTAC"), QStringLiteral("Dotação"), valor},
            {QStringLiteral("VALOR"), QStringLiteral("Valor"), valor},
            {QStringLiteral("DTLAN"), QStringLiteral("Data")},
            {QStringLiteral("TIPO_MS"), QStringLiteral("Tipo Alteração")},
            {QStringLiteral("TIPO_RECURSO"), QStringLiteral("Tipo Recurso")}};
}
