/*
 * Describes two registers as plain data: the column each control edits, the texts for required
 * fields, the searches and the grid columns. Each private builder starts from cadastroAntigo and
 * then sets what is particular to its register. The matching public function keeps the finished
 * description and hands out a reference to it. The builders take no arguments and no data
 * connection, so the result is the same for every caller.
 */
#include "CadastrosLDODecreto.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

using T = TipoControleCadastro;

DescricaoCadastro ldoRisco()
{
    DescricaoCadastro d = cadastroAntigo(u"TFrmLdoRisco"_s, u"LDO Passivo/Riscos"_s, u"CdsRisco"_s);
    d.campos = {campoCadastro(u"LEI"_s, u"DBEdit1"_s, u"Lei"_s),
                campoCadastro(u"TIPO"_s, u"DBLookupComboBox1"_s, u"Tipo"_s, T::Lista),
                campoCadastro(u"VALOR"_s, u"DBEdit2"_s, u"Valor"_s),
                campoCadastro(u"PASSIVO"_s, u"DBEdit3"_s, u"Descrição Passivo"_s),
                campoCadastro(u"PROVIDENCIA"_s, u"DBEdit4"_s, u"Descrição Providências"_s)};
    // Grid titles are written apart from the field labels, so a new wording has to be changed in
    // both lists. The order differs too: PASSIVO stands before VALOR here.
    d.grade = {{u"LEI"_s, u"Lei"_s},
               {u"TIPO"_s, u"Tipo"_s},
               {u"PASSIVO"_s, u"Descrição Passivo"_s},
               {u"VALOR"_s, u"Valor"_s},
               {u"PROVIDENCIA"_s, u"Descrição Providência"_s}};
    d.alterarNoDuploClique = false;
    return d;
}

DescricaoCadastro decretoLegislativo()
{
    DescricaoCadastro d = cadastroAntigo(u"TFrmDecretoLegislativo"_s, u"Lançamento de Decreto Legislativo"_s,
                                         u"CdsDecLeg"_s, PoliticaChave::SemChave);
    // Checked in this order at Confirmar: entity, decision, judgement, exercise, date.
    d.campos = {
        campoCadastro(u"ENTIDADE"_s, u"CodEnt"_s, u"Entidade"_s, T::Texto, {}, u"*"_s),
        campoCadastro(u"COD_DECISAO"_s, u"CbDecisao"_s, u"Decisão da Camara"_s, T::ListaCodigo,
                      {{u"1 - Decisão contrária a decisão do TCE"_s}, {u"2 - Decisão favorável a decisão do TCE"_s}},
                      u"Campo Tipo de Decisão Obrigatório!!!"_s),
        campoCadastro(u"COD_JULGAMENTO"_s, u"CbJulgamento"_s, u"Julgamento Legislativo"_s, T::ListaCodigo,
                      {{u"1 - Contas Reprovadas"_s}, {u"2 - Contas Aprovadas"_s}},
                      u"Campo Julgamento Obrigatório!!!"_s),
        campoCadastro(u"ANO"_s, u"DBEdit1"_s, u"Exercicio"_s, T::Texto, {}, u"Campo Exercicio Obrigatório!!!"_s),
        campoCadastro(u"DATA"_s, u"Data"_s, u"Data"_s, T::Data, {}, u"*"_s)};
    // The search is tied to its field by the column name, so renaming ENTIDADE above means
    // renaming it here.
    d.pesquisas = {pesquisaEntidade(u"ENTIDADE"_s, u"Locempresa"_s)};
    d.grade = {{u"ENTIDADE"_s, u"Entidade"_s},
               {u"DATA"_s, u"Data Julgamento"_s},
               {u"COD_DECISAO"_s, u"Dec. Camara"_s},
               {u"COD_JULGAMENTO"_s, u"Julgam. Legislat."_s},
               {u"ANO"_s, u"Exercicio"_s}};
    d.alterarNoDuploClique = false;
    return d;
}

} // namespace

const DescricaoCadastro &descricaoLdoRisco()
{
    // Built once, on the first call. The object lives until the program ends, so callers may keep
    // the reference.
    static const DescricaoCadastro d = ldoRisco();
    return d;
}

const DescricaoCadastro &descricaoDecretoLegislativo()
{
    static const DescricaoCadastro d = decretoLegislativo();
    return d;
}
