#include "CadastrosPrevidencia.h"

namespace
{

using T = TipoControleCadastro;

QList<ItemLista> itens(std::initializer_list<const char *> textos)
{
    QList<ItemLista> l;
    for (const char *t : textos)
        l.append({QString::fromUtf8(t)});
    return l;
}

CampoCadastro campo(const char *coluna, const char *controle, const char *rotulo, const char *obrigatorio,
                    TipoControleCadastro tipo = T::Texto, QList<ItemLista> lista = {})
{
    return campoCadastro(QLatin1String(coluna), QLatin1String(controle), QString::fromUtf8(rotulo), tipo,
                         std::move(lista), QString::fromUtf8(obrigatorio));
}

CampoCadastro entidade()
{
    CampoCadastro c = campo("EMPRESA", "DBEdit4", "Entidade", "Campo Entidade Obrigatório!!!");
    c.largura = 6;
    return c;
}

CampoCadastro leiNumero()
{
    CampoCadastro c = campo("LEI_NUMERO", "DBEdit1", "Lei Número", "Campo Lei Número Obrigatório!!!");
    c.largura = 8;
    return c;
}

CampoCadastro anoLei()
{
    CampoCadastro c = campo("ANOLEI", "DBEdit2", "Ano Lei", "Campo Ano Lei Obrigatório!!!", T::Mascara);
    c.mascara = QStringLiteral("0000;_");
    return c;
}

CampoCadastro mes(const char *controle)
{
    return campo("MES", controle, "Mês de Referência", "Campo Mês de Referência Obrigatório!!!", T::Lista,
                 mesesPrevidencia());
}

CampoCadastro valor(const char *obrigatorio = "Campo Valor da Despesa Obrigatório!!!")
{
    return campo("VALOR", "DBEdit1", "Valor", obrigatorio);
}

CampoCadastro ug()
{
    CampoCadastro c = campo("UGCODIGO", "DBEdit2", "Código da UG", "Campo Código da UG Obrigatório!!!");
    c.dica = QStringLiteral("Código da unidade gestora, até 7 caracteres");
    return c;
}

CampoCadastro tipoEntidade()
{
    return campo("TIPOENTIDADE", "DBComboBox1", "Tipo Entidade", "Campo Tipo de Entidade Obrigatório!!!",
                 T::Lista, tiposEntidadePrevidencia());
}

DescricaoCadastro base(const char *classe, const char *titulo, const char *cadeia)
{
    DescricaoCadastro d;
    d.classe = QLatin1String(classe);
    d.objeto = d.classe.mid(1);
    d.titulo = QString::fromUtf8(titulo);
    d.cadeia = QLatin1String(cadeia);
    d.geracao = GeracaoCadastro::Antiga;
    d.chave = PoliticaChave::SemChave;
    d.alterarNoDuploClique = false;
    PesquisaCadastro empresa = pesquisaEntidade(QStringLiteral("EMPRESA"), QStringLiteral("Locempresa"));
    d.pesquisas = {empresa};
    return d;
}

// The law of a benefit or contribution: looked up in TCEMT_LEI and checked there at Confirmar.
void comLei(DescricaoCadastro &d)
{
    PesquisaCadastro lei;
    lei.tipo = TipoPesquisa::Lei;
    lei.campo = QStringLiteral("LEI_NUMERO");
    lei.nomeBotao = QStringLiteral("LocLEI");
    lei.titulo = QStringLiteral("Pesquisar Leis");
    d.pesquisas.append(lei);
    d.campoLeiNumero = QStringLiteral("LEI_NUMERO");
    d.campoLeiAno = QStringLiteral("ANOLEI");
}

QList<ColunaCadastro> grade(std::initializer_list<std::pair<const char *, const char *>> colunas)
{
    QList<ColunaCadastro> g;
    for (const auto &[campo, titulo] : colunas)
        g.append({QLatin1String(campo), QString::fromUtf8(titulo)});
    return g;
}

DescricaoCadastro montarBeneficio()
{
    DescricaoCadastro d =
        base("TFrmPrevBeneficio", "Lançamento da Tabela Previdência Beneficio", "CdsPBeneficio");
    d.campos = {
        entidade(),
        campo("TIPOBENEFICIO", "DBComboBox1", "Tipo de Beneficio", "Campo Tipo de Benefício Obrigatório!!!",
              T::Lista,
              itens({"01-Salário Família", "02-Salário Maternidade", "03-Auxilio Funderal",
                     "04-Auxílio Doença", "36-Auxílio Natalidade", "37-Auxílio Reclusão", "38-Auxílio Creche",
                     "39-Auxílio Invalidez", "40-Auxílio Acidente", "41-Assistência Pré - Escolar"})),
        leiNumero(), anoLei()};
    comLei(d);
    d.grade = grade({{"EMPRESA", "Entidade"},
                     {"TIPOBENEFICIO", "Tipo Benefício"},
                     {"LEI_NUMERO", "Lei Número"},
                     {"ANOLEI", "Ano Lei"}});
    return d;
}

DescricaoCadastro montarContribuicao()
{
    DescricaoCadastro d =
        base("TFrmPrevContribuicao", "Lançamento de Aliquota de Contribuição", "CdsPContribuicao");
    d.campos = {entidade(),
                campo("TIPOCONTRIBUICAO", "DBComboBox1", "Tipo Contribuição",
                      "Campo Tipo de Contribuição Obrigatório!!!", T::Lista,
                      itens({"1-Patronal", "2-Servidor", "3-Inativo", "4-Pensionista"})),
                leiNumero(), anoLei(),
                // Required only once the law is found: the form checks it after the law.
                campo("ALIQUOTA", "DBEdit3", "Aliquota", "")};
    comLei(d);
    d.grade = grade({{"EMPRESA", "Entidade"},
                     {"TIPOCONTRIBUICAO", "Tipo Contribuição"},
                     {"LEI_NUMERO", "Lei Número"},
                     {"ANOLEI", "Ano Lei"},
                     {"ALIQUOTA", "Aliquota"}});
    return d;
}

DescricaoCadastro montarDespesa()
{
    DescricaoCadastro d = base("TFrmPrevDespesa", "Lançamento de Despesa Realizadas", "CdsPDespesa");
    d.campos = {entidade(),
                campo("TIPODESPESA", "DBComboBox1", "Tipo Despesa", "Campo Tipo de Despesa Obrigatório!!!",
                      T::Lista,
                      itens({"01-Proventos", "02-Pensões", "03-Outros Benef. Previdênciarios",
                             "04-Despesa Administrativa", "05-Despesa com Aplicações Financeiras",
                             "06-Serviço de Calculo Atuarial", "07-Consultoria e Assessoria Técnica",
                             "08-Alocação de Sistemas", "09-Contribuição de Reservas",
                             "10-Pagto. Pessoal Vinculados ao RPPS"})),
                mes("DBComboBox2"), valor()};
    d.grade = grade({{"EMPRESA", "Entidade"},
                     {"TIPODESPESA", "Tipo Despesa"},
                     {"MES", "Mês Referência"},
                     {"VALOR", "Valor da Despesa"}});
    return d;
}

DescricaoCadastro montarFolha()
{
    // The heading is the menu item's words.
    DescricaoCadastro d = base("TFrmPrevFolha", "Folha Segurado", "CdsPFolha");
    d.campos = {entidade(),
                tipoEntidade(),
                campo("TIPORFOLHA", "DBComboBox2", "Tipo de Folha", "Campo Tipo de Folha Obrigatório!!!",
                      T::Lista, itens({"1-Servidor", "2-Inativo", "3-Pensionista"})),
                mes("DBComboBox3"),
                ug(),
                valor()};
    d.grade = grade({{"EMPRESA", "Entidade"},
                     {"UGCODIGO", "UG"},
                     {"TIPOENTIDADE", "Tipo Entidade"},
                     {"TIPORFOLHA", "Tipo Folha"},
                     {"MES", "Mês Referência"},
                     {"VALOR", "Valor"}});
    return d;
}

DescricaoCadastro montarRecurso()
{
    DescricaoCadastro d = base("TFrmPrevRecurso", "Lançamento de Origem do Recurso", "CdsPRecurso");
    d.campos = {entidade(),
                tipoEntidade(),
                campo("TIPORECURSO", "DBComboBox2", "Tipo de Recurso", "Campo Tipo de Recurso Obrigatório!!!",
                      T::Lista,
                      itens({"1-Servidor", "2-Patronal", "3-Aplicação Financeira",
                             "4-Recebimento Compensação Financeira", "5-Recebimento Multas e Juros de Mora",
                             "6-Parcelamento de Dívida"})),
                mes("DBComboBox3"),
                campo("DATA", "Data", "Data", "Campo Data Obrigatório!!!", T::Data),
                valor(),
                ug()};
    d.grade = grade({{"EMPRESA", "Empresa"},
                     {"UGCODIGO", "UG"},
                     {"TIPOENTIDADE", "Tipo Entidade"},
                     {"TIPORECURSO", "Tipo Recurso"},
                     {"DATA", "Data"},
                     {"MES", "Mês Referência"},
                     {"VALOR", "Valor"}});
    return d;
}

} // namespace

QList<ItemLista> mesesPrevidencia()
{
    return itens({"01-Janeiro", "02-Fevereiro", "03-Março", "04-Abril", "05-Maio", "06-Junho", "07-Julho",
                  "08-Agosto", "09-Setembro", "10-Outubro", "11-Novembro", "12-Dezembro"});
}

QList<ItemLista> tiposEntidadePrevidencia()
{
    return itens({"1-Prefeitura", "2-Câmara", "3-Previdência Social", "4-Assistência Social",
                  "5-Educação/Ensino", "6-Saúde", "7-Água e Esgoto", "8-Consórcio", "9-Associação", ""});
}

const DescricaoCadastro &descricaoPrevBeneficio()
{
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
