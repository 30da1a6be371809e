/*
 * Describes the five registers of the pension scheme from a small set of shared parts. The helpers
 * at the top build the fields that several forms have in common, previdencia supplies the common
 * starting point, and each montar function adds its own lists and grid. The public functions build
 * a description on first use and keep it. Many list items begin with a code that other code reads
 * back from the stored text, so the items are data as well as labels.
 */
#include "CadastrosPrevidencia.h"

#include "MontagemCadastro.h"

namespace
{

using T = TipoControleCadastro;

CampoCadastro leiNumero()
{
    // Shared by the benefit and contribution forms. It sits on DBEdit1, the same control name that
    // valorPrevidencia uses, so a form that needed both would have to give one of them another
    // control.
    CampoCadastro c = campoAntigo("LEI_NUMERO", "DBEdit1", "Lei Número", "Campo Lei Número Obrigatório!!!");
    c.largura = 8;
    return c;
}

CampoCadastro anoLei()
{
    // Sits on DBEdit2, as ug does; no form here uses both. The mask is for a year of four digits,
    // such as 2024.
    CampoCadastro c = campoAntigo("ANOLEI", "DBEdit2", "Ano Lei", "Campo Ano Lei Obrigatório!!!", T::Mascara);
    c.mascara = QStringLiteral("9999;_");
    return c;
}

// The control is a parameter because the month box is DBComboBox2 on the expense form but
// DBComboBox3 on the payroll and resource forms, where two other lists come before it.
CampoCadastro mesPrevidencia(const char *controle)
{
    return campoAntigo("MES", controle, "Mês de Referência", "Campo Mês de Referência Obrigatório!!!",
                       T::Lista, mesesPrevidencia());
}

// Used by the expense, payroll and resource forms, so its message, which speaks of the expense,
// appears on all three.
CampoCadastro valorPrevidencia()
{
    return campoAntigo("VALOR", "DBEdit1", "Valor", "Campo Valor da Despesa Obrigatório!!!");
}

CampoCadastro ug()
{
    CampoCadastro c = campoAntigo("UGCODIGO", "DBEdit2", "Código da UG", "Campo Código da UG Obrigatório!!!");
    c.dica = QStringLiteral("Código da unidade gestora, até 7 caracteres");
    return c;
}

// Shared by the payroll and resource forms, which both keep the entity type in the first combo
// box.
CampoCadastro tipoEntidade()
{
    return campoAntigo("TIPOENTIDADE", "DBComboBox1", "Tipo Entidade",
                       "Campo Tipo de Entidade Obrigatório!!!", T::Lista, tiposEntidadePrevidencia());
}

// The pension registers: no double click on their grids.
DescricaoCadastro previdencia(const char *classe, const char *titulo, const char *cadeia)
{
    DescricaoCadastro d = cadastroAntigo(classe, titulo, cadeia);
    // All five builders start from this function, so a setting changed here reaches every pension
    // register.
    d.alterarNoDuploClique = false;
    return d;
}

DescricaoCadastro montarBeneficio()
{
    DescricaoCadastro d =
        previdencia("TFrmPrevBeneficio", "Lançamento da Tabela Previdência Beneficio", "CdsPBeneficio");
    // The codes jump from 04 to 36 and must not be renumbered: the stored text starts with the
    // code, and rows already saved carry it. New wording after the dash leaves the code intact.
    d.campos.append(
        {campoAntigo("TIPOBENEFICIO", "DBComboBox1", "Tipo de Beneficio",
                     "Campo Tipo de Benefício Obrigatório!!!", T::Lista,
                     itensLista({"01-Salário Família", "02-Salário Maternidade", "03-Auxilio Funderal",
                                 "04-Auxílio Doença", "36-Auxílio Natalidade", "37-Auxílio Reclusão",
                                 "38-Auxílio Creche", "39-Auxílio Invalidez", "40-Auxílio Acidente",
                                 "41-Assistência Pré - Escolar"})),
         leiNumero(), anoLei()});
    // The year column is passed by name because it is ANOLEI here, while the register of laws
    // calls it LEI_ANO. The call comes after the fields are in place, so LEI_NUMERO and ANOLEI are
    // already in the description.
    comLeiVerificada(d, QStringLiteral("ANOLEI"));
    d.grade = colunasGrade({{"EMPRESA", "Entidade"},
                            {"TIPOBENEFICIO", "Tipo Benefício"},
                            {"LEI_NUMERO", "Lei Número"},
                            {"ANOLEI", "Ano Lei"}});
    return d;
}

DescricaoCadastro montarContribuicao()
{
    DescricaoCadastro d =
        previdencia("TFrmPrevContribuicao", "Lançamento de Aliquota de Contribuição", "CdsPContribuicao");
    d.campos.append({campoAntigo("TIPOCONTRIBUICAO", "DBComboBox1", "Tipo Contribuição",
                                 "Campo Tipo de Contribuição Obrigatório!!!", T::Lista,
                                 itensLista({"1-Patronal", "2-Servidor", "3-Inativo", "4-Pensionista"})),
                     leiNumero(), anoLei(),
                     // Required only once the law is found: the form checks it after the law.
                     campoAntigo("ALIQUOTA", "DBEdit3", "Aliquota", "")});
    comLeiVerificada(d, QStringLiteral("ANOLEI"));
    d.grade = colunasGrade({{"EMPRESA", "Entidade"},
                            {"TIPOCONTRIBUICAO", "Tipo Contribuição"},
                            {"LEI_NUMERO", "Lei Número"},
                            {"ANOLEI", "Ano Lei"},
                            {"ALIQUOTA", "Aliquota"}});
    return d;
}

DescricaoCadastro montarDespesa()
{
    DescricaoCadastro d = previdencia("TFrmPrevDespesa", "Lançamento de Despesa Realizadas", "CdsPDespesa");
    d.campos.append(
        {campoAntigo("TIPODESPESA", "DBComboBox1", "Tipo Despesa", "Campo Tipo de Despesa Obrigatório!!!",
                     T::Lista,
                     itensLista({"01-Proventos", "02-Pensões", "03-Outros Benef. Previdênciarios",
                                 "04-Despesa Administrativa", "05-Despesa com Aplicações Financeiras",
                                 "06-Serviço de Calculo Atuarial", "07-Consultoria e Assessoria Técnica",
                                 "08-Alocação de Sistemas", "09-Contribuição de Reservas",
                                 "10-Pagto. Pessoal Vinculados ao RPPS"})),
         mesPrevidencia("DBComboBox2"), valorPrevidencia()});
    // The grid lists columns by name and may differ from the form: EMPRESA is shown here although
    // no field edits it.
    d.grade = colunasGrade({{"EMPRESA", "Entidade"},
                            {"TIPODESPESA", "Tipo Despesa"},
                            {"MES", "Mês Referência"},
                            {"VALOR", "Valor da Despesa"}});
    return d;
}

DescricaoCadastro montarFolha()
{
    // The heading is the menu item's words.
    DescricaoCadastro d = previdencia("TFrmPrevFolha", "Folha Segurado", "CdsPFolha");
    // The order of this list is the form's own, not that of the grid, which puts UGCODIGO before
    // the entity type.
    d.campos.append(
        {tipoEntidade(),
         campoAntigo("TIPORFOLHA", "DBComboBox2", "Tipo de Folha", "Campo Tipo de Folha Obrigatório!!!",
                     T::Lista, itensLista({"1-Servidor", "2-Inativo", "3-Pensionista"})),
         mesPrevidencia("DBComboBox3"), ug(), valorPrevidencia()});
    d.grade = colunasGrade({{"EMPRESA", "Entidade"},
                            {"UGCODIGO", "UG"},
                            {"TIPOENTIDADE", "Tipo Entidade"},
                            {"TIPORFOLHA", "Tipo Folha"},
                            {"MES", "Mês Referência"},
                            {"VALOR", "Valor"}});
    return d;
}

DescricaoCadastro montarRecurso()
{
    DescricaoCadastro d = previdencia("TFrmPrevRecurso", "Lançamento de Origem do Recurso", "CdsPRecurso");
    // A row carries both a reference month and a date. They are separate required fields, and
    // nothing in this description derives one from the other.
    d.campos.append(
        {tipoEntidade(),
         campoAntigo("TIPORECURSO", "DBComboBox2", "Tipo de Recurso", "Campo Tipo de Recurso Obrigatório!!!",
                     T::Lista,
                     itensLista({"1-Servidor", "2-Patronal", "3-Aplicação Financeira",
                                 "4-Recebimento Compensação Financeira",
                                 "5-Recebimento Multas e Juros de Mora", "6-Parcelamento de Dívida"})),
         mesPrevidencia("DBComboBox3"),
         campoAntigo("DATA", "Data", "Data", "Campo Data Obrigatório!!!", T::Data), valorPrevidencia(),
         ug()});
    d.grade = colunasGrade({{"EMPRESA", "Empresa"},
                            {"UGCODIGO", "UG"},
                            {"TIPOENTIDADE", "Tipo Entidade"},
                            {"TIPORECURSO", "Tipo Recurso"},
                            {"DATA", "Data"},
                            {"MES", "Mês Referência"},
                            {"VALOR", "Valor"}});
    return d;
}

} // namespace

// Months are written with two digits because the first two characters are read as the month:
// "03-Março" gives "03", where "3-Março" would give "3-".
QList<ItemLista> mesesPrevidencia()
{
    return itensLista({"01-Janeiro", "02-Fevereiro", "03-Março", "04-Abril", "05-Maio", "06-Junho",
                       "07-Julho", "08-Agosto", "09-Setembro", "10-Outubro", "11-Novembro", "12-Dezembro"});
}

QList<ItemLista> tiposEntidadePrevidencia()
{
    return itensLista({"1-Prefeitura", "2-Câmara", "3-Previdência Social", "4-Assistência Social",
                       "5-Educação/Ensino", "6-Saúde", "7-Água e Esgoto", "8-Consórcio", "9-Associação", ""});
}

const DescricaoCadastro &descricaoPrevBeneficio()
{
    // Built on the first call rather than at program start, and only once even if two threads ask
    // together. The lists come from functions, so no other global has to be initialised first.
    static const DescricaoCadastro d = montarBeneficio();
    return d;
}

const DescricaoCadastro &descricaoPrevContribuicao()
{
    static const DescricaoCadastro d = montarContribuicao();
    return d;
}

const DescricaoCadastro &descricaoPrevDespesa()
{
    static const DescricaoCadastro d = montarDespesa();
    return d;
}

const DescricaoCadastro &descricaoPrevFolha()
{
    static const DescricaoCadastro d = montarFolha();
    return d;
}

const DescricaoCadastro &descricaoPrevRecurso()
{
    static const DescricaoCadastro d = montarRecurso();
    return d;
}
