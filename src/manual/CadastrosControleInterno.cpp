/*
 * Builds the descriptions of three internal-control registers: the SCI system, the norms and the
 * plan. Each builder starts from cadastroAntigo with a form class, a title and a data chain, then
 * adds the fields, grid columns, note, period rule and lookups. The exported functions run a
 * builder on their first call and hand out the same constant object afterwards. Column names tie
 * the parts together, so renaming a column means changing it in the fields, the grid, the period
 * rule and the lookups alike.
 */
#include "CadastrosControleInterno.h"

#include "PeriodoRegistro.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

using T = TipoControleCadastro;

// These texts are namespace-level objects set up at program start and read by the builders. A
// description must not be requested from another file's static initialiser, where they may not
// exist yet.
const QString MES = u"Campo Mês Obrigatório!!!"_s;
const QString ANO = u"Campo Ano Obrigatório!!!"_s;
const QString SISTEMA = u"Campo Sistema Administrativo Obrigatório!!!"_s;

// The three registers share this entity field, so a change of its column, control or label reaches
// them all.
CampoCadastro campoEntidade()
{
    return campoCadastro(u"EMPRESA"_s, u"DBEdit4"_s, u"Entidade"_s, T::Texto, {}, u"*"_s);
}

// Goes with the SADM field, which the norms and the plan have and the SCI register does not.
PesquisaCadastro sistemaAdministrativo()
{
    return pesquisaReferencia(u"SADM"_s, u"RzRapidFireButton1"_s, u"T.I. SISTEMA ADMINISTRATIVO"_s,
                              u"SISTEMA_ADMINISTRATIVO"_s, u"SADMIN_CODIGO"_s);
}

DescricaoCadastro sci()
{
    DescricaoCadastro d = cadastroAntigo(u"TFrmSci"_s, u"Controle Interno SCI"_s, u"CdsSci"_s);
    // The central organ is chosen in the form's radio group, which writes this list; the law, its date
    // and the law check are required only of an implanted system (the form's own step).
    d.campos = {
        campoEntidade(),
        campoMascara(u"MES"_s, u"DBEdit1"_s, u"Mês"_s, u"00;_"_s, MES),
        campoMascara(u"ANO"_s, u"DBEdit5"_s, u"Ano"_s, u"0000;_"_s, ANO),
        campoCadastro(u"IMPLANTADO"_s, u"DBComboBox1"_s, u"Implantado"_s, T::Lista, {{u"SIM"_s}, {u"NÃO"_s}},
                      u"Campo Implantado Obrigatório!!!"_s),
        campoCadastro(u"ORGAO"_s, u"CbOrgao"_s, u"Orgão Central"_s, T::Lista, {{u"1"_s}, {u"2"_s}, {u"3"_s}}),
        campoCadastro(u"LEI"_s, u"DBEdit2"_s, u"Lei"_s),
        campoCadastro(u"DTLEI"_s, u"DataInsc"_s, u"Data Lei"_s, T::Data)};
    // CODIGO is shown in the grid only; it is not among the entry fields above.
    d.grade = {{u"CODIGO"_s, u"Código"_s}, {u"IMPLANTADO"_s, u"Implant."_s}, {u"MES"_s, u"Mês"_s},
               {u"ANO"_s, u"Ano"_s},       {u"ORGAO"_s, u"Orgão"_s},         {u"LEI"_s, u"Lei"_s},
               {u"DTLEI"_s, u"Dt.Lei"_s},  {u"EMPRESA"_s, u"Entidade"_s}};
    // Only the monthly load sends the file: the month of the row is that load's, 01 to 12.
    d.notas = {u"Mês/Ano: MÊS/ANO (Carga Mensal, mês de 01 a 12)"_s};
    // The month and year of the load are read from these two columns: MES 03 with ANO 2024 puts
    // the row in the load of March 2024. Both are required above, since a row lacking either would
    // have no load to go in.
    d.periodo = periodoDoArquivo(u"CONTROLE_INTERNO_SCI.XML"_s, u"MES"_s, u"ANO"_s);
    // The law lookup pairs query columns with the register's own, LEI_NUMERO with LEI and
    // DATAAPROVACAO with DTLEI, so number and date come from the same law. The query must keep
    // returning both columns.
    d.pesquisas = {pesquisaEntidade(u"EMPRESA"_s, u"Locempresa"_s),
                   pesquisaConsulta(u"LEI"_s, u"LocLEI"_s, u"Pesquisar Leis"_s,
                                    u"SELECT * FROM TCEMT_LEI ORDER BY EMPRESA, lei_ano,LEI_NUMERO"_s,
                                    {{u"LEI_NUMERO"_s, u"LEI"_s}, {u"DATAAPROVACAO"_s, u"DTLEI"_s}})};
    return d;
}

DescricaoCadastro normas()
{
    DescricaoCadastro d =
        cadastroAntigo(u"TFrmCiNormas"_s, u"Cadatro de Controle Interno Normas"_s, u"CdsCiNormas"_s);
    d.campos = {campoEntidade(),
                campoCadastro(u"DATA_CADASTRO"_s, u"DataInsc"_s, u"Data Referência"_s, T::Data, {},
                              u"Campo Data de Cadastro Obrigatório!!!"_s),
                campoCadastro(u"SADM"_s, u"DBEdit1"_s, u"Sist.Administ."_s, T::Texto, {}, SISTEMA),
                campoCadastro(u"ASSUNTO"_s, u"DBEdit2"_s, u"Assunto/Norma"_s, T::Texto, {},
                              u"Campo Assunto/Norma Obrigatório!!!"_s)};
    d.grade = {{u"CODIGO"_s, u"Código"_s},
               {u"SADM"_s, u"Sist.Adm."_s},
               {u"ASSUNTO"_s, u"Assunto"_s},
               {u"DATA_CADASTRO"_s, u"Dt.Cadastro"_s},
               {u"EMPRESA"_s, u"Entidade"_s}};
    // The monthly load of the norm's month sends it (a norm of 01/01 in January's): the initial load has no
    // internal-control file.
    d.notas = {u"O registro é enviado na Carga Mensal\ndo mês da Data Referência"_s};
    // The two empty strings hold the places of the month and year columns, which this register
    // lacks; the fourth argument names a date column instead. A DATA_CADASTRO of 15/03/2024 stands
    // for month 03 of 2024.
    d.periodo = periodoDoArquivo(u"CONTROLE_INTERNO_NORMAS.XML"_s, QString(), QString(), u"DATA_CADASTRO"_s);
    d.pesquisas = {pesquisaEntidade(u"EMPRESA"_s, u"Locempresa"_s), sistemaAdministrativo()};
    return d;
}

DescricaoCadastro plano()
{
    DescricaoCadastro d = cadastroAntigo(u"TFrmCiPlano"_s, u"Controle Interno Plano"_s, u"CdsCiPlano"_s);
    // PERC is plain text here: the description asks for it to be filled but sets no mask and no
    // range.
    d.campos = {campoEntidade(),
                campoCadastro(u"SADM"_s, u"DBEdit1"_s, u"Sist.Administ."_s, T::Texto, {}, SISTEMA),
                campoMascara(u"MES"_s, u"DBEdit2"_s, u"Mês"_s, u"00;_"_s, MES),
                campoMascara(u"ANO"_s, u"DBEdit3"_s, u"Ano"_s, u"0000;_"_s, ANO),
                campoCadastro(u"PERC"_s, u"DBEdit5"_s, u"Perc. Conclusão"_s, T::Texto, {},
                              u"Campo Percentual Conclusão Obrigatório!!!"_s)};
    d.grade = {{u"CODIGO"_s, u"Código"_s}, {u"SADM"_s, u"Sist.Adm."_s}, {u"MES"_s, u"Mês"_s},
               {u"ANO"_s, u"Ano"_s},       {u"PERC"_s, u"Perc."_s},     {u"EMPRESA"_s, u"Entidade"_s}};
    d.notas = {u"Mês/Ano: MÊS/ANO (Carga Mensal, mês de 01 a 12)"_s};
    d.periodo = periodoDoArquivo(u"CONTROLE_INTERNO_PLANO.XML"_s, u"MES"_s, u"ANO"_s);
    d.pesquisas = {pesquisaEntidade(u"EMPRESA"_s, u"Locempresa"_s), sistemaAdministrativo()};
    return d;
}

} // namespace

const DescricaoCadastro &descricaoSci()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The language guarantees a single construction even when threads make the first call
    // together.
    static const DescricaoCadastro d = sci();
    return d;
}

const DescricaoCadastro &descricaoCiNormas()
{
    static const DescricaoCadastro d = normas();
    return d;
}

const DescricaoCadastro &descricaoCiPlano()
{
    static const DescricaoCadastro d = plano();
    return d;
}
