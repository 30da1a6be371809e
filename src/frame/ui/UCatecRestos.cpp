/*
 * Lists commitments from years before the current exercise and lets the user give them a new
 * expense category, by hand in the grid or in bulk with a button. montarConsulta selects the
 * DESPES rows, optionally for one entity, and colunas and camposSomenteLeitura decide what is
 * shown and what is locked. The bulk action runs through the loaded rows and asks categoriaZerada
 * for the new value of CATEC_ANT2. It changes the rows on screen, and the user still has to save
 * them with Gravar.
 */
#include "UCatecRestos.h"

#include "CadeiaDados.h"
#include "InicioSistema.h"
#include "Notificador.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace
{

DescricaoCadeia descricaoCatecRestos()
{
    DescricaoCadeia d;
    d.nome = QStringLiteral("CdsCatecRestos");
    d.tabelaAtualizacao = QStringLiteral("DESPES");
    return d;
}

} // namespace

TFrmCatecRestos::TFrmCatecRestos(QWidget *parent)
    : TFrmAjuste(parent, QStringLiteral("FrmCatecRestos"),
                 QStringLiteral("Correlação da Categoria da Despesa de  Empenhos de Restos a Pagar "),
                 descricaoCatecRestos())
{
    CbTipoEntidade = criarComboEntidade();
    BtnZerar = new QPushButton(QStringLiteral("Zerar Sub Elementos"), this);
    BtnZerar->setObjectName(QStringLiteral("BtnZerar"));
    BtnZerar->setAutoDefault(false);
    // The position counts from zero, so the button becomes the third item of the button row.
    linhaBotoes()->insertWidget(2, BtnZerar);
    connect(BtnZerar, &QPushButton::clicked, this, &TFrmCatecRestos::BtnZerarClick);

    LblRodape->setText(QStringLiteral(
        "Esta correlação tem como referência o erro na validação do site \"Não existe mais subelemento 99 "
        "para os elementos 05, 30, 32, 36, 39 52 e 92\". Algumas das categorias econômicas utilizadas no "
        "Exercício anterior foram substituidas por serem inválidas para o Plano Atual (PCASP). Portanto é "
        "necessário fazer este relacionamento para validar com a dotação informada no empenho daquele "
        "período."));
    LblRodape->setVisible(true);
    modelo()->definirEditavel(true);
}

void TFrmCatecRestos::prepararFiltros()
{
    prepararEntidades(CbTipoEntidade);
}

ConsultaAjuste TFrmCatecRestos::montarConsulta() const
{
    ConsultaAjuste c;
    c.sql = QStringLiteral(
        "SELECT DP.NEMPG, DP.PKEMP, DP.FICHA, DP.DATAE, DP.CATEC_ANT, DP.CATEC_ANT2, DP.CODUNI_MS, DP.FRG, "
        "DP.FRC, DP.FONRO, DP.VAORIGINAL, DP.TPEM_RESTO, DP.ANO_RESTO FROM DESPES DP "
        "INNER JOIN DESDIS C ON C.FICHA = DP.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
        "WHERE EXTRACT(YEAR FROM DP.DATAE) < ? "
        "  AND C.BALCO LIKE '3211%' "
        "  AND CAST(DP.VADEM AS NUMERIC(14,2)) > 0 ");
    // Values are bound by position, so the year must be added before the entity. With exercise
    // 2024, commitments dated up to the end of 2023 qualify.
    c.parametros << anoExercicio(); // payables are the commitments of the years before the exercise
    const int entidade = entidadeEscolhida(CbTipoEntidade);
    // A negative result means that no single entity was chosen, and the list then covers them all.
    if (entidade >= 0) {
        c.sql += QStringLiteral(" and d.empresa = ? ");
        c.parametros << entidade;
    }
    // The text starts without a blank and relies on the one that ends both possible preceding
    // pieces. The numbers are select positions: NEMPG, PKEMP, FICHA.
    c.sql += QStringLiteral("order by   1, 2, 3");
    return c;
}

QList<ColunaGrade> TFrmCatecRestos::colunas() const
{
    return {
        {QStringLiteral("NEMPG"), QStringLiteral("Empenho")},
        {QStringLiteral("PKEMP"), QStringLiteral("PKEMP")},
        {QStringLiteral("FICHA"), QStringLiteral("Ficha")},
        {QStringLiteral("DATAE"), QStringLiteral("Data")},
        {QStringLiteral("CATEC_ANT"), QStringLiteral("Categoria Anterior")},
        {QStringLiteral("CATEC_ANT2"), QStringLiteral("Categoria Atual")},
        {QStringLiteral("CODUNI_MS"), QStringLiteral("Unidade")},
        {QStringLiteral("FRG"), QStringLiteral("FRG")},
        {QStringLiteral("FRC"), QStringLiteral("FRC")},
        {QStringLiteral("FONRO"), QStringLiteral("Fonte")},
        {QStringLiteral("VAORIGINAL"), QStringLiteral("Valor Original"), QStringLiteral("###,###,##0.00")},
        {QStringLiteral("TPEM_RESTO"), QStringLiteral("Tipo Resto")},
        {QStringLiteral("ANO_RESTO"), QStringLiteral("Ano Resto")}};
}

QStringList TFrmCatecRestos::camposSomenteLeitura() const
{
    // CATEC_ANT is locked because categoriaZerada derives the new category from it; CATEC_ANT2
    // stays open for the user.
    return {QStringLiteral("NEMPG"), QStringLiteral("DATAE"), QStringLiteral("PKEMP"),
            QStringLiteral("FICHA"), QStringLiteral("CATEC_ANT")};
}

QString TFrmCatecRestos::categoriaZerada(const QString &catecAnt, const QString &catecAnt2)
{
    // Two-character texts, compared as text, so "05" needs its leading zero.
    static const QStringList elementos = {QStringLiteral("05"), QStringLiteral("30"), QStringLiteral("32"),
                                          QStringLiteral("36"), QStringLiteral("39"), QStringLiteral("52"),
                                          QStringLiteral("92")};
    // "d.d.dd.ee.ss": the element is at 8-9, the sub-element at 11-12.
    if (!elementos.contains(catecAnt.mid(7, 2)) || catecAnt.mid(10, 2) != u"99")
        return {};
    // A CATEC_ANT2 that is empty or has another sub-element gets replaced. Because the result ends
    // in 00, a second run finds nothing more to change.
    if (!catecAnt2.isEmpty() && catecAnt2.mid(10, 2) == u"00")
        return {};
    // The first ten characters include the last dot: "3.3.90.30.99" gives "3.3.90.30." and then
    // "3.3.90.30.00". A text too short to hold both parts has already returned empty above.
    return catecAnt.left(10) + QStringLiteral("00");
}

void TFrmCatecRestos::BtnZerarClick()
{
    // Any answer but Sim leaves before a row is touched.
    if (notificador().pergunta(
            QStringLiteral("Zerar Subelementos da Categoria da Despesa do subelemento 99 e elementos 05, 30, "
                           "32, 36, 39, 52 e 92!\rConfirma início do processo ?"),
            TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, QString(), {}, Botao::Sim) != Botao::Sim)
        return;
    percorrerLinhas([](TabelaMemoria &t, int i) {
        const QString nova = categoriaZerada(t.texto(i, QStringLiteral("CATEC_ANT")),
                                             t.texto(i, QStringLiteral("CATEC_ANT2")));
        // An empty result means "leave the row", so it must not be written, or it would wipe the
        // category already there.
        if (!nova.isEmpty())
            t.definir(i, QStringLiteral("CATEC_ANT2"), nova);
    });
    notificador().mensagem(QStringLiteral("Processo Efetuado ! Indique Gravar para confirmar alterações!"),
                           TipoMensagem::Informacao, QString());
}
