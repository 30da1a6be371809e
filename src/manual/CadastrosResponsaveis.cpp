/*
 * Builds the fixed descriptions of four registers about responsible persons, and words the refusal
 * of a wrong CPF or CNPJ. Each builder starts from cadastroAntigo and then fills in the fields and
 * whatever searches, grid columns, notes and period its register has. The public functions for the
 * descriptions build theirs on the first call and hand out the same constant object from then on,
 * so the reference a caller gets can be kept. The last function is separate: it maps the outcome
 * of the validation to a message.
 */
#include "CadastrosResponsaveis.h"

#include "Funcoes.h"
#include "IdentificacaoResponsavel.h"
#include "PeriodoRegistro.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

using T = TipoControleCadastro;

// CASADO and ORDENADOR share this list, so a changed word changes what both fields offer. The
// items carry a text only, with no value of their own.
QList<ItemLista> simNaoResponsavel()
{
    return {{u"SIM"_s}, {u"NÃO"_s}};
}

// Fills in what a plain text field leaves the same: the type and an empty item list. Callers that
// omit obrigatorio pass an empty string on, as the text fields of cadResp do.
CampoCadastro texto(const QString &coluna, const QString &controle, const QString &rotulo,
                    const QString &obrigatorio = {})
{
    return campoCadastro(coluna, controle, rotulo, T::Texto, {}, obrigatorio);
}

// SemChave is given only here; the other three builders leave the key policy at the default of
// cadastroAntigo. The rg and cpf fields need more than one call, so they are prepared first and
// then copied into the list at their place.
DescricaoCadastro cadResp()
{
    DescricaoCadastro d = cadastroAntigo(u"TFrmCadResp"_s, u"Cadastro de Responsáveis"_s, u"CdsCadResp"_s,
                                         PoliticaChave::SemChave);
    // Read as a Qt input mask, > turns the letters after it into capitals and N takes a letter or
    // a digit, so 123456789/ssp-mt is kept as 123456789/SSP-MT. The underscore after the semicolon
    // marks the empty places.
    CampoCadastro rg = campoMascara(u"RG"_s, u"DBEdit3"_s, u"RG"_s, u"000000000/>NNN-NN;_"_s);
    rg.dica = u"RG no formato (999999999/AAA-AA)\nou seja, nº do RG + barra + órgão emissor + traço + UF"_s;
    // The CPF or CNPJ is punctuated when the field is left; the form judges it at Confirmar.
    CampoCadastro cpf = texto(u"CPF"_s, u"DBEdit16"_s, u"CPF"_s);
    // The rule writes the punctuated text back through the reference and returns true in every
    // case, so it can change the value but not refuse it. A refusal comes from
    // identificacaoResponsavelInvalida, which answers with a message.
    cpf.regra = [](QString &t) {
        t = MascaraCnpjCpfCei(t);
        return true;
    };
    cpf.regraAoSair = true;
    d.campos = {texto(u"PESS_MATRICULA"_s, u"DBEdit4"_s, u"Matricula"_s),
                texto(u"NOME"_s, u"DBEdit2"_s, u"Nome"_s),
                rg,
                campoCadastro(u"CASADO"_s, u"DBComboBox1"_s, u"Casado"_s, T::Lista, simNaoResponsavel()),
                texto(u"CONJUGUE"_s, u"DBEdit1"_s, u"Conjuge"_s),
                campoMascara(u"CPFCONJUGUE"_s, u"DBEdit5"_s, u"CPF Conjuge"_s, u"000.000.000-00;_"_s),
                texto(u"NOMEPAI"_s, u"DBEdit6"_s, u"Pai"_s),
                texto(u"NOMEMAE"_s, u"DBEdit7"_s, u"Mãe"_s),
                texto(u"ENDERECO"_s, u"DBEdit8"_s, u"Endereço"_s),
                texto(u"COMPLEMENTO"_s, u"DBEdit9"_s, u"Complemento"_s),
                texto(u"BAIRRO"_s, u"DBEdit10"_s, u"Bairro"_s),
                campoMascara(u"CEP"_s, u"DBEdit11"_s, u"CEP"_s, u"00000-000;_"_s),
                campoMascara(u"FONE"_s, u"DBEdit12"_s, u"Telefone"_s, u"(00)0000-0000;_"_s),
                campoMascara(u"CELULAR"_s, u"DBEdit13"_s, u"Celular"_s, u"(00)0000-0000;_"_s),
                texto(u"EMAIL"_s, u"DBEdit14"_s, u"Email"_s),
                texto(u"CRC"_s, u"DBEdit15"_s, u"CRC"_s),
                cpf,
                campoCadastro(u"TIPO"_s, u"DBComboBox2"_s, u"Tipo"_s, T::Lista,
                              {{u"1 - SERVIDOR"_s}, {u"2 - NÃO SERVIDOR"_s}})};
    // The grid is a list of its own and does not follow from campos: CPF and TIPO are fields
    // without a column here. A new field appears in the grid only when it is added to both lists.
    d.grade = {{u"PESS_MATRICULA"_s, u"Matricula"_s},
               {u"NOME"_s, u"Nome"_s},
               {u"RG"_s, u"RG"_s},
               {u"CRC"_s, u"CRC"_s},
               {u"CASADO"_s, u"Casado"_s},
               {u"CONJUGUE"_s, u"Conjugue"_s},
               {u"CPFCONJUGUE"_s, u"CPF Conjugue"_s},
               {u"NOMEPAI"_s, u"Pai"_s},
               {u"NOMEMAE"_s, u"Mãe"_s},
               {u"ENDERECO"_s, u"Endereço"_s},
               {u"COMPLEMENTO"_s, u"Compl."_s},
               {u"BAIRRO"_s, u"Bairro"_s},
               {u"CEP"_s, u"CEP"_s},
               {u"FONE"_s, u"Telefone"_s},
               {u"CELULAR"_s, u"Celular"_s},
               {u"EMAIL"_s, u"Email"_s}};
    return d;
}

// The searches for the type of responsible person share one table and key; only the field, the
// button and the title differ. The field is TIPO in the pay register and TIPO_RESP in the activity
// register.
PesquisaCadastro tipoResponsavel(const QString &coluna, const QString &botao, const QString &titulo)
{
    return pesquisaReferencia(coluna, botao, titulo, u"TIPO_RESPONSAVEL"_s, u"TRESP_CODIGO"_s);
}

DescricaoCadastro remResp()
{
    DescricaoCadastro d = cadastroAntigo(u"TFrmRemResp"_s, u"Remuneração Responsável"_s, u"CdsRem"_s);
    // The mask sets the length, at most two digits, and not the range of the month.
    CampoCadastro mes =
        campoMascara(u"MES"_s, u"DBEdit2"_s, u"Mês"_s, u"00;_"_s, u"Campo Mês Obrigatório!!!"_s);
    d.campos = {
        texto(u"EMPRESA"_s, u"DBEdit4"_s, u"Entidade"_s, u"*"_s),
        texto(u"TIPO"_s, u"DBEdit1"_s, u"Tipo Resp."_s, u"Campo Tipo do Responsável Obrigatório!!!"_s),
        mes,
        campoMascara(u"ANO"_s, u"DBEdit3"_s, u"Ano"_s, u"0000;_"_s, u"Campo Ano Obrigatório!!!"_s),
        texto(u"LEI"_s, u"DBEdit5"_s, u"Lei"_s, u"Campo Lei Obrigatório!!!"_s),
        campoCadastro(u"DTLEI"_s, u"DataInsc"_s, u"Data Lei"_s, T::Data, {},
                      u"Campo Data da Lei Obrigatório!!!"_s),
        campoCadastro(u"DTVIG"_s, u"EvDBDateEdit1"_s, u"Vig.Subsidio"_s, T::Data, {},
                      u"Campo Data da Vigência Obrigatório!!!"_s),
        texto(u"VALOR"_s, u"DBEdit6"_s, u"Valor"_s, u"Campo Valor Obrigatório!!!"_s)};
    // A search is tied to its field by the column name, so EMPRESA and TIPO must stay spelled as
    // they are in campos.
    d.pesquisas = {pesquisaEntidade(u"EMPRESA"_s, u"Locempresa"_s),
                   tipoResponsavel(u"TIPO"_s, u"RzRapidFireButton1"_s, u"T.I. TIPO RESPONSÁVEL"_s)};
    // CODIGO is a column of the grid but not one of the fields, so the user sees it without being
    // able to type it.
    d.grade = {{u"CODIGO"_s, u"Código"_s}, {u"MES"_s, u"Mês"_s},        {u"ANO"_s, u"Ano"_s},
               {u"LEI"_s, u"Lei"_s},       {u"DTLEI"_s, u"Data Lei"_s}, {u"EMPRESA"_s, u"Empresa"_s},
               {u"TIPO"_s, u"Tipo"_s},     {u"DTVIG"_s, u"Vigência"_s}, {u"VALOR"_s, u"Valor"_s}};
    // Only the monthly load sends the file: the month of the row is that load's, 01 to 12.
    d.notas = {u"Mês/Ano: MÊS/ANO (Carga Mensal, mês de 01 a 12)"_s};
    // Ties the row's own MES and ANO to the file. Renaming either column in campos means changing
    // it here as well.
    d.periodo = periodoDoArquivo(u"REMUNERACAO_RESPONSAVEL.XML"_s, u"MES"_s, u"ANO"_s);
    return d;
}

DescricaoCadastro respAtiv()
{
    DescricaoCadastro d =
        cadastroAntigo(u"TFrmRespAtiv"_s, u"Responsável Período Atividade"_s, u"CdsRespAtiv"_s);
    // The kind of activity is chosen in the form's radio group, which writes this list.
    d.campos = {
        texto(u"PESS_MATRICULA"_s, u"DBEdit4"_s, u"Responsável"_s, u"Campo \"Responsável\" Obrigatório!!!"_s),
        texto(u"TIPO_RESP"_s, u"DBEdit2"_s, u"Tipo Resp."_s, u"Campo \"Tipo Responsável\" Obrigatório!!!"_s),
        campoCadastro(u"TIPO_ATIV"_s, u"CbTipoAtiv"_s, u"Tipo de Atividade"_s, T::Lista,
                      {{u"1"_s}, {u"2"_s}, {u"3"_s}}),
        campoCadastro(u"DATA_REF"_s, u"DataInsc"_s, u"Data Inicio/Fim"_s, T::Data, {},
                      u"Campo \"Data Inicio/Fim\" Obrigatório!!!"_s),
        texto(u"ORG_CODIGO"_s, u"DBEdit1"_s, u"Orgão"_s, u"Campo \"Orgão\" Obrigatório!!!"_s),
        campoCadastro(u"ORDENADOR"_s, u"DBComboBox1"_s, u"Ordenador"_s, T::Lista, simNaoResponsavel())};
    // Each query search has two statements: the first lists the rows to choose from, the second
    // finds one row by the code put in place of the question mark. The pair between them names the
    // result column first and the field second, so ORGAO of the chosen row goes to ORG_CODIGO.
    d.pesquisas = {pesquisaConsulta(u"PESS_MATRICULA"_s, u"locempresa"_s, u"Pesquisa Responsáveis"_s,
                                    u"SELECT * FROM TCEMT_RESP ORDER BY NOME"_s,
                                    {{u"PESS_MATRICULA"_s, u"PESS_MATRICULA"_s}},
                                    u"select * from TCEMT_RESP where PESS_MATRICULA = ?"_s),
                   tipoResponsavel(u"TIPO_RESP"_s, u"Loctipo"_s, u"T.I. TIPO DE RESPONSÁVEL"_s),
                   pesquisaConsulta(u"ORG_CODIGO"_s, u"LocOrgao"_s, u"Pesquisa Orgão"_s,
                                    u"SELECT DISTINCT ORGAO,NOME FROM TABORGAO ORDER BY ORGAO"_s,
                                    {{u"ORGAO"_s, u"ORG_CODIGO"_s}},
                                    u"select distinct ORGAO,nome from TABORGAO where ORGAO = ?"_s)};
    d.grade = {{u"CODIGO"_s, u"Código"_s},
               {u"PESS_MATRICULA"_s, u"Matricula"_s},
               {u"TIPO_RESP"_s, u"Tipo Resp."_s},
               {u"TIPO_ATIV"_s, u"Tipo Ativ."_s},
               {u"DATA_REF"_s, u"Data Inicio/Fim"_s},
               {u"ORG_CODIGO"_s, u"Orgão"_s},
               {u"ORDENADOR"_s, u"Ordenador"_s}};
    return d;
}

// No grade is set here, unlike in the other three builders. A balance reaches its person through
// an activity period, so the period has to be stored before the search can offer it.
DescricaoCadastro respDiv()
{
    DescricaoCadastro d = cadastroAntigo(u"TFrmRespDiv"_s, u"Responsável Saldo Dívida"_s, u"CdsRespDiv"_s);
    d.campos = {texto(u"CODATIV"_s, u"DBEdit4"_s, u"Resp.Ativ."_s, u"Campo \"Resp.Ativ.\" Obrigatório!!!"_s),
                campoCadastro(u"DATASALDO"_s, u"DataInsc"_s, u"Data Saldo"_s, T::Data, {},
                              u"Campo \"Data Saldo\" Obrigatório!!!"_s),
                texto(u"ORIGEM_DIVIDA"_s, u"DBEdit1"_s, u"Descrição da Origem da Dívida"_s,
                      u"Campo \"Origem da Dívida\" Obrigatório!!!"_s),
                texto(u"VALOR"_s, u"DBEdit2"_s, u"Valor"_s, u"Campo \"Valor\" Obrigatório!!!"_s)};
    // The CODIGO of the chosen period goes to CODATIV: choosing the row with CODIGO 12 puts 12 in
    // the field.
    d.pesquisas = {
        pesquisaConsulta(u"CODATIV"_s, u"locempresa"_s, u"Pesquisa Responsável Período Atividade"_s,
                         u"SELECT * FROM TCEMT_RESPATIV ORDER BY CODIGO"_s, {{u"CODIGO"_s, u"CODATIV"_s}},
                         u"select * FROM TCEMT_RESPATIV WHERE CODIGO = ?"_s, true)};
    return d;
}

} // namespace

const DescricaoCadastro &descricaoCadResp()
{
    // C++ builds a local static once, even when several threads make the first call together.
    static const DescricaoCadastro d = cadResp();
    return d;
}

const DescricaoCadastro &descricaoRemResp()
{
    static const DescricaoCadastro d = remResp();
    return d;
}

const DescricaoCadastro &descricaoRespAtiv()
{
    static const DescricaoCadastro d = respAtiv();
    return d;
}

const DescricaoCadastro &descricaoRespDiv()
{
    static const DescricaoCadastro d = respDiv();
    return d;
}

QString identificacaoResponsavelInvalida(const QString &texto)
{
    using F = CodigosAplic::ValidacaoResponsavel::Falha;
    // The typed text goes in with CPF in front, so 123 is passed as CPF123. The prefix is the same
    // for a CNPJ; the kind of failure, not the prefix, picks the message.
    switch (CodigosAplic::ValidarRESP_IdentificResponsavel(u"CPF"_s + texto).falha) {
    case F::CpfInvalido:
        return u"CPF do Responsavel Inválido"_s;
    case F::CnpjInvalido:
        return u"CNPJ do Responsavel Inválido"_s;
    case F::TamanhoInvalido:
        return u"CPF/CNPJ do Responsavel Inválido"_s;
    // Covers success and also any other value of Falha, so a new kind of failure gives no message
    // until it has a case here.
    default:
        return {};
    }
}
