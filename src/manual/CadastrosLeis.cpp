/*
 * Describes the register of laws and brings in laws that the budget tables already name. For the
 * import, leisDoOrcamento reads the candidate laws from four tables into a plain list, and
 * importarLeis then turns each text into a number and appends the laws that the register's table
 * lacks. The two steps share only that list, so the second needs no database connection. The
 * nature list is built apart from the description, because it depends on the rows of a table.
 */
#include "CadastrosLeis.h"

#include "BaseDados.h"
#include "CadeiaDados.h"
#include "Funcoes.h"
#include "MontagemCadastro.h"

#include <algorithm>

namespace
{

using T = TipoControleCadastro;

DescricaoCadastro montarLeis()
{
    DescricaoCadastro d = cadastroAntigo("TFrmLeiManual", "Lançamento Manual de Leis", "CdsLei");
    d.ordenarPeloTitulo = true;

    // Held in a variable so that its width can be set. The field list below takes a copy, so a
    // change to limite after the append would not reach the description.
    CampoCadastro limite =
        campoAntigo("LIMLIC_COD", "DbLimLic_Cod",
                    "Limites de Licitação para Lei Específica do município ou à Lei 8.666/93");
    limite.largura = 5;
    // Only the first four are required by the description: the form checks the others in its own order
    // (the place of publication of a municipal law comes right after the sphere).
    d.campos.append(
        {campoAntigo("LEI_NUMERO", "DBEdit1", "Lei", "Campo Lei Obrigatório!!!"),
         campoAntigo("LEI_ANO", "dbanolei", "Ano Lei", "Campo Ano da Lei Obrigatório!!!"),
         campoAntigo("ESFERA", "DBComboBox1", "Esfera", "Campo Esfera Obrigatório!!!", T::Lista,
                     itensLista({"1-Federal", "2-Estadual", "3-Municipal"})),
         campoAntigo("NATUREZA", "DBComboBox2", "Natureza", "", T::Lista),
         campoAntigo("DATAAPROVACAO", "Data", "Data da Lei", "", T::Data),
         campoAntigo("LEI_ALTERA", "DBComboBox4", "Altera Lei", "", T::Lista, itensLista({"S", "N"})),
         campoAntigo("LEI_NUMEROALT", "DBEdit2", "Lei Alterada"),
         campoAntigo("LEI_ANOALT", "dbanoalt", "Lei Ano Alt."),
         campoAntigo("LEI_TIPOALTERA", "DBComboBox3", "Tipo Alteração", "", T::Lista,
                     itensLista({"1-Revogada", "2-Alterada"})),
         campoAntigo("LEI_DATAPUBLICACAO", "EvDBDateEdit1", "Data de Publicação", "", T::Data),
         campoAntigo("LEI_VEICCOMUNICACAO", "DBEdit3", "Local de Publicação"),
         campoAntigo("DATACADASTRO", "EvDBDateEdit2", "Data do Cadastro", "", T::Data), limite});

    // Marked Propria and given only a field, a button name and a title: it carries no query or
    // reference table, unlike the searches that name their source.
    PesquisaCadastro limites;
    limites.tipo = TipoPesquisa::Propria;
    limites.campo = QStringLiteral("LIMLIC_COD");
    limites.nomeBotao = QStringLiteral("RzRapidFireButton1");
    limites.titulo = QStringLiteral("Pesquisa de Limites para Licitação");
    d.pesquisas.append(limites);

    d.grade = colunasGrade({{"EMPRESA", ""},
                            {"LEI_NUMERO", "LEI Nº"},
                            {"LEI_ANO", "ANO LEI"},
                            {"ESFERA", ""},
                            {"NATUREZA", ""},
                            {"DATAAPROVACAO", ""},
                            {"LEI_ALTERA", ""},
                            {"LEI_NUMEROALT", ""},
                            {"LEI_ANOALT", "ANO LEI ALT."},
                            {"LEI_TIPOALTERA", ""}});
    return d;
}

} // namespace

const DescricaoCadastro &descricaoLeiManual()
{
    static const DescricaoCadastro d = montarLeis();
    return d;
}

// Pads the codes before sorting because the sort compares text: without the zero, "10-" would come
// before "2-", while "02-" and "10-" fall in numeric order. Two digits, the dash and 27 characters
// make the limit of 30. An empty table gives an empty list.
QList<ItemLista> itensNaturezaLei(const TabelaMemoria &natureza)
{
    QStringList textos;
    for (int i = 0; i < natureza.quantidade(); ++i)
        textos << StrZero1(natureza.texto(i, QStringLiteral("NLEI_CODIGO")), 2) + QLatin1Char('-') +
                      natureza.texto(i, QStringLiteral("NLEI_DESCRICAO")).left(27);
    textos.sort();
    QList<ItemLista> itens;
    for (const QString &t : std::as_const(textos))
        itens.append({t});
    return itens;
}

// With ateBarra, "123/2014" gives 123; without it the same text gives nothing, because the slash
// is not part of a number. A text that starts with the slash leaves an empty string and gives
// nothing as well.
std::optional<int> numeroLeiImportada(const QString &texto, bool ateBarra)
{
    QString numero = texto;
    const qsizetype barra = numero.indexOf(QLatin1Char('/'));
    if (ateBarra && barra >= 0)
        numero = numero.left(barra);
    bool ok = false;
    // toInt takes the whole text or fails, so "12A" and a number too large for an int are refused
    // rather than cut short. Leading zeros are dropped: "0045" gives 45.
    const int n = numero.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Each branch of the union removes its own repeats, but a law named by two tables comes back once
// per table, with a different ORIGEM. importarLeis sorts that out. CADCLI is joined without a
// condition and supplies the entity, so no rows there means no laws at all.
QList<LeiOrcamento> leisDoOrcamento(TDM &dm)
{
    // The texts come as the tables hold them, so one that is not a number is told, not the whole import
    // refused.
    CadeiaDados &aux = dm.CdsAux;
    // CdsAux is shared through the data module, so whatever it held before is given up here. The
    // four values below fill the question marks by position and must stay in the order of the
    // SELECTs.
    aux.fechar();
    aux.definirComando(
        QStringLiteral(
            "select distinct c.EMPRESA, cast(p.LEI as varchar(20)) as LEI, coalesce(p.DTAPROV, p.DTLEI) as "
            "DATA, "
            "cast(? as varchar(20)) as ORIGEM from PPA_CADASTRO p, CADCLI c where coalesce(trim(p.LEI), '') "
            "<> '' "
            "union all "
            "select distinct c.EMPRESA, cast(d.LEI as varchar(20)), d.DTLEI, cast(? as varchar(20)) "
            "from CADDECRETO d, CADCLI c where d.DTLEI is not null "
            "union all "
            "select distinct c.EMPRESA, cast(o.LEI as varchar(20)), o.DTLEI, cast(? as varchar(20)) "
            "from PARAMORC o, CADCLI c "
            "union all "
            "select distinct c.EMPRESA, cast(u.LEI_NUMERO as varchar(20)), u.DT_LEI, cast(? as varchar(20)) "
            "from TABUNIDADE u, CADCLI c where u.LEI_NUMERO is not null and u.DT_LEI is not null"),
        {QStringLiteral("PPA_CADASTRO"), QStringLiteral("CADDECRETO"), QStringLiteral("PARAMORC"),
         QStringLiteral("TABUNIDADE")});
    aux.abrir();
    const TabelaMemoria &t = aux.tabela();
    QList<LeiOrcamento> leis;
    // The rows are copied into a list of their own, since t refers to the table inside CdsAux and
    // its next user would replace the contents.
    for (int i = 0; i < t.quantidade(); ++i)
        leis.append({t.valor(i, QStringLiteral("EMPRESA")).toInt(), t.texto(i, QStringLiteral("LEI")),
                     t.data(i, QStringLiteral("DATA")), t.texto(i, QStringLiteral("ORIGEM")).trimmed()});
    return leis;
}

// Compares each source with the rows as they stand at that moment, including those added earlier
// in the same run. Law 50 of 2014 named by both PPA_CADASTRO and CADDECRETO is therefore appended
// once, and the second source is passed over without being listed in ignoradas.
ImportacaoLeis importarLeis(const QList<LeiOrcamento> &fontes, TabelaMemoria &leis)
{
    ImportacaoLeis r;
    for (const LeiOrcamento &f : fontes) {
        // Only the plan and the budget parameters write "number/year"; a decree's law is the whole text.
        const bool ateBarra = f.origem == u"PPA_CADASTRO" || f.origem == u"PARAMORC";
        // The slash rule depends on the source: "50/2014" from PARAMORC is law 50, while the same
        // text from CADDECRETO is refused and listed.
        const std::optional<int> numero = numeroLeiImportada(f.texto, ateBarra);
        if (!numero) {
            r.ignoradas << f.texto.trimmed() + QStringLiteral(" (") + f.origem + QLatin1Char(')');
            continue;
        }
        // The year comes from the date, not from the part after the slash. Undated sources share
        // year 0, so two of them with the same number give one row.
        const int ano = f.data.isValid() ? f.data.year() : 0;
        bool existe = false;
        // Null is tested before the value, so that a row without a number or year is not taken for
        // law 0 or year 0. The loop stops at the first match.
        for (int i = 0; i < leis.quantidade() && !existe; ++i)
            existe = !leis.nulo(i, leis.indiceCampo(QStringLiteral("LEI_NUMERO"))) &&
                     leis.valor(i, QStringLiteral("LEI_NUMERO")).toInt() == *numero &&
                     !leis.nulo(i, leis.indiceCampo(QStringLiteral("LEI_ANO"))) &&
                     leis.valor(i, QStringLiteral("LEI_ANO")).toInt() == ano;
        if (existe)
            continue;
        const int linha = leis.acrescentar();
        leis.definir(linha, QStringLiteral("EMPRESA"), f.empresa);
        leis.definir(linha, QStringLiteral("LEI_NUMERO"), *numero);
        leis.definir(linha, QStringLiteral("LEI_ANO"), ano);
        leis.definir(linha, QStringLiteral("ESFERA"), QStringLiteral("3-Municipal"));
        leis.definir(linha, QStringLiteral("NATUREZA"), QStringLiteral("5-Outros"));
        leis.definir(linha, QStringLiteral("LEI_ALTERA"), QStringLiteral("N"));
        // Without a valid date the column is left unset; the row then shows year 0 and no approval
        // date.
        if (f.data.isValid())
            leis.definir(linha, QStringLiteral("DATAAPROVACAO"), f.data);
        ++r.acrescentadas;
    }
    return r;
}
