#include "CadastrosConsorcio.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

using T = TipoControleCadastro;

DescricaoCadastro consorcio()
{
    DescricaoCadastro d = cadastroAntigo(u"TFrmConsorcio"_s, u"Lançamento Manual de Consórcios"_s,
                                         u"CdsConsorcio"_s, PoliticaChave::SemChave);
    // A membership that lasts has no end date yet: the end date is not required.
    d.campos = {campoCadastro(u"EMPRESA"_s, u"DBEdit4"_s, u"Entidade"_s, T::Texto, {}, u"*"_s),
                campoCadastro(u"DATAINICIO"_s, u"datainicio"_s, u"Data Inicio"_s, T::Data, {},
                              u"Campo Data Inicio Obrigatório!!!"_s),
                campoCadastro(u"DATAFIM"_s, u"datafim"_s, u"Data Fim"_s, T::Data),
                campoCadastro(u"CODIGOMUNICIPIO"_s, u"DBEdit1"_s, u"Cód. Municipio"_s, T::Texto, {},
                              u"Campo Código do Municipio Obrigatório!!!"_s)};
    d.pesquisas = {pesquisaEntidade(u"EMPRESA"_s, u"locempresa"_s)};
    d.alterarNoDuploClique = false; // the grid has no double-click action
    return d;
}

} // namespace

const DescricaoCadastro &descricaoConsorcio()
{
    static const DescricaoCadastro d = consorcio();
    return d;
}
