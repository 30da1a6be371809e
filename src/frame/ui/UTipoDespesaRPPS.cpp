/*
 * Builds a grid over the commitments of the entities of type 8, where one column, the expenditure
 * type, can be typed in. The base form TFrmAjuste receives the update target through the
 * constructor and takes the query, the columns and the read-only fields from the overrides here.
 * The user can fill the types by hand or let the button fill the empty ones, which runs the rules
 * of tipoPadrao on each row's account category, function and subfunction and then saves. The rules
 * are a static function of three strings, so they need neither the form nor the database.
 */
#include "UTipoDespesaRPPS.h"

#include "CadeiaDados.h"
#include "Notificador.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace
{

// The query joins three tables, so the target of the update is named apart: changes go to DESPES,
// with PKEMP identifying the row.
DescricaoCadeia descricaoTipoDespesaRPPS()
{
    DescricaoCadeia d;
    d.nome = QStringLiteral("CdsTipoDespesaRPPS");
    d.tabelaAtualizacao = QStringLiteral("DESPES");
    d.camposChave = {QStringLiteral("PKEMP")};
    return d;
}

} // namespace

TFrmTipoDespesaRPPS::TFrmTipoDespesaRPPS(QWidget *parent)
    : TFrmAjuste(parent, QStringLiteral("FrmTipoDespesaRPPS"),
                 QStringLiteral("Correlação do Tipo de Despesa do RPPS"), descricaoTipoDespesaRPPS())
{
    CbTipoEntidade = criarComboEntidade();
    BtnAtualizar = new QPushButton(QStringLiteral("Atualizar Padrão"), this);
    BtnAtualizar->setObjectName(QStringLiteral("BtnAtualizar"));
    BtnAtualizar->setAutoDefault(false);
    linhaBotoes()->insertWidget(2, BtnAtualizar);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmTipoDespesaRPPS::BtnAtualizarClick);
    // There is no separate edit state here: the grid accepts typing from the start, and
    // camposSomenteLeitura holds back the other columns.
    modelo()->definirEditavel(true);
}

void TFrmTipoDespesaRPPS::prepararFiltros()
{
    prepararEntidades(CbTipoEntidade);
}

ConsultaAjuste TFrmTipoDespesaRPPS::montarConsulta() const
{
    ConsultaAjuste c;
    c.sql = QStringLiteral("SELECT dp.pkemp, dp.nempg, dp.datae, c.catec, c.funcao, c.subfuncao, dp.vadem, "
                           "dp.Tipo_Despesa_RPPS FROM DESPES DP INNER JOIN DESDIS C ON C.FICHA = DP.FICHA "
                           "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE D.TIPO = '8' ");
    // A negative choice adds no condition, so the commitments of every type 8 entity are listed.
    // Otherwise the condition and its parameter are added together, to keep the placeholders and
    // the values in step.
    const int entidade = entidadeEscolhida(CbTipoEntidade);
    if (entidade >= 0) {
        c.sql += QStringLiteral(" and c.empresa = ? ");
        c.parametros << entidade;
    }
    // Added last, because the entity condition has to stay inside the WHERE clause.
    c.sql += QStringLiteral("order by   1, 2 ");
    return c;
}

QList<ColunaGrade> TFrmTipoDespesaRPPS::colunas() const
{
    return {{QStringLiteral("PKEMP"), QStringLiteral("PKEMP")},
            {QStringLiteral("NEMPG"), QStringLiteral("Empenho")},
            {QStringLiteral("DATAE"), QStringLiteral("Data")},
            {QStringLiteral("CATEC"), QStringLiteral("Categoria")},
            {QStringLiteral("FUNCAO"), QStringLiteral("Função")},
            {QStringLiteral("SUBFUNCAO"), QStringLiteral("Subfunção")},
            {QStringLiteral("VADEM"), QStringLiteral("Valor"), QStringLiteral("###,###,##0.00")},
            {QStringLiteral("TIPO_DESPESA_RPPS"), QStringLiteral("Tipo Despesa RPPS")}};
}

QStringList TFrmTipoDespesaRPPS::camposSomenteLeitura() const
{
    return {QStringLiteral("PKEMP"), QStringLiteral("NEMPG"),  QStringLiteral("DATAE"),
            QStringLiteral("CATEC"), QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO"),
            QStringLiteral("VADEM")};
}

// Compares prefixes of the dotted category and the start of the two codes. The order of the tests
// is part of the result: category 3.3.90.39.11 with subfunction 122 is set to 4, then 6, and ends
// as 8.
int TFrmTipoDespesaRPPS::tipoPadrao(const QString &catec, const QString &funcao, const QString &subfuncao)
{
    static const QStringList subelementos11 = {
        QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("07"),
        QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("13"),
        QStringLiteral("14"), QStringLiteral("28"), QStringLiteral("30"), QStringLiteral("31"),
        QStringLiteral("33"), QStringLiteral("35"), QStringLiteral("37"), QStringLiteral("40"),
        QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43"), QStringLiteral("44"),
        QStringLiteral("45"), QStringLiteral("46"), QStringLiteral("49"), QStringLiteral("71"),
        QStringLiteral("73"), QStringLiteral("74"), QStringLiteral("75"), QStringLiteral("77"),
        QStringLiteral("87"), QStringLiteral("96"), QStringLiteral("99")};
    const QString c9 = catec.left(9);
    const QString c12 = catec.left(12);
    // Every rule that matches sets the type, so the last one wins; type 5 is left to the user.
    int tipo = 0;
    if (c9 == u"3.1.90.01")
        tipo = 1;
    if (c9 == u"3.1.90.03")
        tipo = 2;
    if (c9 == u"3.1.90.05")
        tipo = 3;
    // Replaces a type 1, 2 or 3 found above, and is itself replaced by any match below.
    if (subfuncao.startsWith(u"122"))
        tipo = 4;
    if (c9 == u"3.3.90.36" || c9 == u"3.3.90.39")
        tipo = 6;
    if (c12 == u"3.3.90.35.01" || c12 == u"3.3.90.35.03")
        tipo = 7;
    if (c12 == u"3.3.90.39.11")
        tipo = 8;
    if (funcao.startsWith(u"99") && subfuncao.startsWith(u"997"))
        tipo = 9;
    // For 3.1.90.11.01 the first ten characters match and the two after them, 01, are in the list,
    // giving 10 whatever was set before.
    if (c12.left(10) == u"3.1.90.11." && subelementos11.contains(c12.mid(10, 2)) && c12.size() == 12)
        tipo = 10;
    return tipo;
}

void TFrmTipoDespesaRPPS::BtnAtualizarClick()
{
    if (notificador().pergunta(
            QStringLiteral("Atualizar Tipos da Despesa do RPPS!\rConfirma início do processo ?"),
            TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, QString(), {}, Botao::Sim) != Botao::Sim)
        return;
    percorrerLinhas([](TabelaMemoria &t, int i) {
        // A type already filled in, by hand or by an earlier run, is kept; only null ones get a
        // suggestion.
        if (!t.nulo(i, t.campoObrigatorio(QStringLiteral("TIPO_DESPESA_RPPS"))))
            return;
        const int tipo = tipoPadrao(t.texto(i, QStringLiteral("CATEC")), t.texto(i, QStringLiteral("FUNCAO")),
                                    t.texto(i, QStringLiteral("SUBFUNCAO")));
        // With no matching rule the field stays null, so a later run tries the row again.
        if (tipo > 0)
            t.definir(i, QStringLiteral("TIPO_DESPESA_RPPS"), tipo);
    });
    if (gravar())
        notificador().mensagem(QStringLiteral("Processo Efetuado !"), TipoMensagem::Informacao, QString());
}
