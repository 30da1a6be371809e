/*
 * Describes the register of impact estimates and the one of non-official banks as constant data,
 * built on first use. The estimate needs only fields, an entity search and a grid. The bank
 * register adds more: its own wording for three messages, a search over the registered laws, a
 * link between its rows and the period of a load, and the names of the columns that hold its law.
 */
#include "CadastrosLRFBancos.h"

#include "PeriodoRegistro.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

using T = TipoControleCadastro;

DescricaoCadastro estimativa()
{
    DescricaoCadastro d =
        cadastroAntigo(u"TFrmEstimativa"_s, u"Lançamento de Estimativa de Impacto"_s, u"CdsEstimativa"_s);
    // The impact types are the court's table, read when the form is shown; the declaration's list is
    // the stored value behind the check box.
    d.campos = {campoCadastro(u"ENTIDADE"_s, u"DBEdit4"_s, u"Entidade"_s, T::Texto, {}, u"*"_s),
                campoCadastro(u"DATA"_s, u"Data"_s, u"Data"_s, T::Data, {}, u"*"_s),
                campoCadastro(u"TIPO"_s, u"DBLookupComboBox1"_s, u"Tipo de Impacto"_s, T::Lista),
                campoCadastro(u"DECLARACAO"_s, u"CbDeclaracao"_s, u"Existe declaração do Ordenador"_s,
                              T::Lista, {{u"S"_s}, {u"N"_s}}),
                campoCadastro(u"ATO"_s, u"DBEdit1"_s, u"Informar o(s) ato(s) administrativo(s)"_s, T::Texto,
                              {}, u"Campo Ato Administrativo Obrigatório!!!"_s)};
    d.pesquisas = {pesquisaEntidade(u"ENTIDADE"_s, u"Locempresa"_s)};
    d.alterarNoDuploClique = false; // the grid has no double-click action
    // CODIGO is shown although no field above edits it, and DECLARACAO is edited but has no grid
    // column.
    d.grade = {{u"CODIGO"_s, u"Código"_s},
               {u"ENTIDADE"_s, u"Entidade"_s},
               {u"DATA"_s, u"Data"_s},
               {u"TIPO"_s, u"Tipo"_s},
               {u"ATO"_s, u"Ato"_s}};
    return d;
}

// The bank register's messages: the set of the older generation with three texts replaced. Texts
// not named here stay as TextosGeracao::de returns them, so a change to the older set reaches this
// register too.
const TextosGeracao &textosBanco()
{
    // The lambda lets the set be changed while it is built and constant afterwards. It has to be
    // static because a description keeps only its address.
    static const TextosGeracao t = [] {
        TextosGeracao t = TextosGeracao::de(GeracaoCadastro::Antiga);
        t.erroGravar = u"Erro ao Gravar o Registro!!!"_s;
        t.erroExcluir = u"Erro ao Excluir o Registro!!!"_s;
        t.sucessoExcluir = u"Registro Excluido com Sucesso!!!"_s;
        return t;
    }();
    return t;
}

DescricaoCadastro banco()
{
    DescricaoCadastro d = cadastroAntigo(u"TFrmBcoNOficial"_s, u"Lançamento Manual de Banco não Oficial"_s,
                                         u"CdsBco"_s, PoliticaChave::SemChave);
    // Only a pointer is stored, and copying the description copies that pointer, so textosBanco
    // must return something that outlives every copy.
    d.textos = &textosBanco();
    d.alterarNoDuploClique = false; // no Alterar at all (TFrmBcoNOficial)
    // Month and year share one column, so a March reference is typed as 03/2024 and the budget one
    // as 00/2024.
    CampoCadastro mesAno = campoMascara(u"MESANO"_s, u"DBEdit1"_s, u"Mês/Ano"_s, u"99/9999;_"_s,
                                        u"Informe o Mês e o Ano de Refêrencia!!!"_s);
    // The entity is checked last, after the law (the form's own step): it is not required here.
    d.campos = {
        mesAno,
        campoMascara(u"CODIGO_BANCO"_s, u"DBEdit2"_s, u"Banco"_s, u"999;_"_s,
                     u"Informe o número do Banco!!!"_s),
        campoCadastro(u"LEI_NUMERO"_s, u"DBEdit3"_s, u"Lei"_s, T::Texto, {}, u"Informe o número da Lei!!!"_s),
        campoMascara(u"ANOLEI"_s, u"DBEdit5"_s, u"Ano Lei"_s, u"9999;_"_s, u"Informe o Ano da Lei!!!"_s),
        campoCadastro(u"EMPRESA"_s, u"DBEdit4"_s, u"Entidade"_s)};
    // The pairs lead from a column of the chosen law to a field of this register. The year needs
    // its own pair because TCEMT_LEI calls it LEI_ANO and this register calls it ANOLEI.
    const PesquisaCadastro lei =
        pesquisaConsulta(u"LEI_NUMERO"_s, u"LocLEI"_s, u"Pesquisar Leis"_s,
                         u"SELECT * FROM TCEMT_LEI ORDER BY EMPRESA, lei_ano,LEI_NUMERO"_s,
                         {{u"LEI_NUMERO"_s, u"LEI_NUMERO"_s}, {u"LEI_ANO"_s, u"ANOLEI"_s}});
    d.pesquisas = {lei, pesquisaEntidade(u"EMPRESA"_s, u"Locempresa"_s)};
    d.grade = {{u"EMPRESA"_s, u"EMPRESA"_s},
               {u"CODIGO_BANCO"_s, u"CODIGO_BANCO"_s},
               {u"LEI_NUMERO"_s, u"LEI_NUMERO"_s},
               {u"ANOLEI"_s, u"ANOLEI"_s},
               {u"MESANO"_s, u"MESANO"_s}};
    // The planning load ("00") and the monthly loads send the file; the initial load does not.
    d.notas = {u"Mês/Ano: 00/ANO (Orçamento)"_s, u"Mês/Ano: MÊS/ANO (Mensal)"_s};
    d.periodo = periodoMesAnoDoArquivo(u"BANCO_NAO_OFICIAL.XML"_s, u"MESANO"_s);
    // Number and year are named together because a law is known by both: the same number comes
    // back in other years.
    d.campoLeiNumero = u"LEI_NUMERO"_s;
    d.campoLeiAno = u"ANOLEI"_s;
    return d;
}

} // namespace

const DescricaoCadastro &descricaoEstimativa()
{
    static const DescricaoCadastro d = estimativa();
    return d;
}

const DescricaoCadastro &descricaoBcoNOficial()
{
    static const DescricaoCadastro d = banco();
    return d;
}
