/*
 * Describes three entry screens, for municipal councils, their members and their meetings, as
 * data: fields, pickers, fixed lists and grid columns. Each description is built by a function of
 * the anonymous namespace when its accessor is first called, and is then kept. The remaining
 * functions query the database for the next council code, for records that depend on a council and
 * for a one-line summary of it. Those queries share the scratch chain dm.CdsAux, so a result has
 * to be read before the next query runs.
 */
#include "CadastrosConselhos.h"

#include "BaseDados.h"
#include "CadeiaDados.h"
#include "MontagemCadastro.h"

namespace
{

using T = TipoControleCadastro;

// The council code of a member or meeting: two typed characters at most, the picker of councils behind
// Loctipo, and the council shown in LabTipoConselho.
void comConselho(DescricaoCadastro &d)
{
    d.campos.append(campoAntigo("COD_CONSELHO", "TipoConselho", "Código do Conselho Municipal",
                                "Campo Código do Conselho Obrigatório!!!"));
    // last() is the field appended just above, so nothing may be appended between the two
    // statements.
    d.campos.last().largura = 2;
    PesquisaCadastro p;
    // This kind of picker gets no file and no column names here, unlike the reference-table picker
    // in montarConselho.
    p.tipo = TipoPesquisa::Propria;
    p.campo = QStringLiteral("COD_CONSELHO");
    p.nomeBotao = QStringLiteral("Loctipo");
    p.nomeRotulo = QStringLiteral("LabTipoConselho");
    p.titulo = QStringLiteral("Pesquisa Conselhos Municipais Cadastrados");
    d.pesquisas.append(p);
}

DescricaoCadastro montarConselho()
{
    DescricaoCadastro d = cadastroAntigo("TFrmConselho", "Lançamento de Conselhos Municipais", "CdsConselho");
    d.chave = PoliticaChave::CodigoDoBanco; // CODIGO 0 on a new row, replaced by the form at saving
    // Set up on its own before it joins the list below, because the list takes a copy. It has an
    // empty text where the other fields of this screen carry their "Obrigatório" message.
    CampoCadastro codigo = campoAntigo("CODIGO", "DBEdit3", "Código", "");
    codigo.somenteLeitura = true;
    codigo.largura = 6;
    d.campos << campoAntigo("TIPO_CONSELHO", "TipoConselho", "Tipo de Conselho",
                            "Campo Tipo de Conselho Obrigatório!!!")
             << campoAntigo("NATUREZA", "DBComboBox2", "Natureza", "Campo Natureza Obrigatório!!!", T::Lista,
                            itensLista({"01-Fiscal", "02-Curador", "03-Administrativo", "04-Deliberativo"}))
             << campoAntigo("DATAINICIO", "Data", "Data Inicio", "Campo Data Obrigatório!!!", T::Data)
             << campoAntigo("LEI_NUMERO", "DBEdit1", "Lei Número", "Campo Lei Número Obrigatório!!!")
             << campoAntigo("ANOLEI", "DBEdit2", "Ano Lei", "Campo Ano Lei Obrigatório!!!")
             // Never typed: given when a new council is saved.
             << codigo;

    PesquisaCadastro tipo;
    // A picker over a reference table needs three more values: the file, the column that gives the
    // code and the column that gives the description.
    tipo.tipo = TipoPesquisa::TabelaReferencia;
    tipo.campo = QStringLiteral("TIPO_CONSELHO");
    tipo.nomeBotao = QStringLiteral("Loctipo");
    tipo.nomeRotulo = QStringLiteral("LabTipoConselho");
    tipo.titulo = QStringLiteral("T.I. TIPO CONSELHO MUNICIPAL");
    tipo.arquivo = QStringLiteral("TIPO_CONSELHO_MUNICIPAL");
    tipo.campoCodigo = QStringLiteral("TCMUNIC_CODIGO");
    tipo.campoDescricao = QStringLiteral("TCMUNIC_DESCRICAO");
    d.pesquisas << tipo;
    comLeiVerificada(d, QStringLiteral("ANOLEI"));
    // The nature list keeps Enter and its arrows for itself.
    for (CampoCadastro &c : d.campos)
        c.foraDaNavegacao = c.campo == u"NATUREZA";
    // The grid has an order of its own: CODIGO comes first here although it is appended last to
    // the fields.
    d.grade = colunasGrade({{"CODIGO", ""},
                            {"EMPRESA", "Entidade"},
                            {"TIPO_CONSELHO", "Tipo"},
                            {"NATUREZA", "Natureza"},
                            {"DATAINICIO", "Data de Inicio"},
                            {"LEI_NUMERO", "Lei"},
                            {"ANOLEI", "Ano da Lei"}});
    // first() is CODIGO only because of the order just given; putting another column in front
    // would move the mark to it.
    d.grade.first().verde = true;
    d.titulosDestacados = true;
    return d;
}

DescricaoCadastro montarMembro()
{
    DescricaoCadastro d =
        cadastroAntigo("TFrmConselhomembro", "Lançamento de Membros do Conselho Municipal", "CdsMembro");
    // Called before the other fields are appended, so the council code comes ahead of them in the
    // form and, through the loop below, in the grid.
    comConselho(d);
    // The identification is a registration number or a CPF, by SERVIDOR; the form checks a CPF.
    CampoCadastro cpf = campoAntigo("CPF", "DBEdit2", "Matricula", "Campo CPF Obrigatório!!!");
    cpf.invalido = QStringLiteral("CPF Inválido!!!");
    cpf.regraAoSair = true;
    d.campos << campoAntigo("NUMDOCUMENTO", "DBEdit1", "Documento", "Campo Documento Obrigatório!!!") << cpf
             << campoAntigo("NOME", "DBEdit3", "Nome", "Campo Nome Obrigatório!!!")
             << campoAntigo("TIPO_MEMBRO", "DBComboBox3", "Tipo de Membro",
                            "Campo Tipo de Membro Obrigatório!!!", T::Lista,
                            itensLista({"1-Membro Designado", "2-Membro Representante", "3-Presidente"}))
             << campoAntigo("DATAVIGENCIA", "EvDBDateEdit1", "Data Vigência",
                            "Campo Data de Vigência Obrigatório!!!", T::Data)
             << campoAntigo("REPRESENTATIVIDADE", "DBEdit5", "Representatividade",
                            "Campo Representatividade Obrigatório!!!")
             << campoAntigo("TIPODOCUMENTO", "DBComboBox4", "Tipo Documento",
                            "Campo Tipo de Documento Obrigatório!!!", T::Lista,
                            itensLista({"1-Decreto", "2-Portaria", "3- Ata de Reunião"}))
             << campoAntigo("DATADOCUMENTO", "EvDBDateEdit2", "Data Documento",
                            "Campo Data do Documento Obrigatório!!!", T::Data)
             << campoAntigo("SERVIDOR", "RzDBComboBox1", "Servidor/Não Servidor", "", T::Lista,
                            {{QStringLiteral("SERVIDOR"), QStringLiteral("1")},
                             {QStringLiteral("NÃO SERVIDOR"), QStringLiteral("2")}});
    // One pass does two jobs: it takes SERVIDOR out of the navigation and builds the grid from all
    // the other fields, in field order. A field added above therefore becomes a grid column by
    // itself.
    for (CampoCadastro &c : d.campos) {
        c.foraDaNavegacao = c.campo == u"SERVIDOR";
        if (c.campo != u"SERVIDOR")
            d.grade.append({c.campo});
    }
    return d;
}

DescricaoCadastro montarReuniao()
{
    DescricaoCadastro d =
        cadastroAntigo("TFrmConselhoReuniao", "Lançamento de Reunião de Conselho", "CdsReuniao");
    comConselho(d);
    d.campos << campoAntigo("DATAREUNIAO", "EvDBDateEdit1", "Data da Reunião",
                            "Campo Data da Reunião Obrigatório!!!", T::Data)
             << campoAntigo("TIPOREUNIAO", "DBComboBox3", "Tipo Reunião",
                            "Campo Tipo da Reunião Obrigatório!!!", T::Lista,
                            itensLista({"1-Extraordinária", "2-Ordinárias"}))
             << campoAntigo("NUMSEQUENCIAL", "EvDBNumEdit1", "Nº Sequencial", "");
    // Meant for NUMSEQUENCIAL, the last field appended. A field added after it would receive the
    // flag in its place.
    d.campos.last().foraDaNavegacao = true;
    // Only NUMSEQUENCIAL gets a title of its own here; the other columns pass an empty one.
    d.grade = colunasGrade({{"EMPRESA", ""},
                            {"COD_CONSELHO", ""},
                            {"DATAREUNIAO", ""},
                            {"TIPOREUNIAO", ""},
                            {"NUMSEQUENCIAL", "SEQUENCIAL"}});
    d.titulosDestacados = true;
    return d;
}

// Runs a fixed SELECT with bound values on the scratch chain.
const TabelaMemoria &consultar(TDM &dm, const QString &sql, const QVariantList &valores = {})
{
    CadeiaDados &aux = dm.CdsAux;
    // The chain is shared, so it is closed before it takes a new command. The reference returned
    // is to the chain's own table: the next call changes what it shows, so callers read their
    // values first.
    aux.fechar();
    aux.definirComando(sql, valores);
    aux.abrir();
    return aux.tabela();
}

} // namespace

const DescricaoCadastro &descricaoConselho()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The same goes for the two accessors below.
    static const DescricaoCadastro d = montarConselho();
    return d;
}

const DescricaoCadastro &descricaoConselhoMembro()
{
    static const DescricaoCadastro d = montarMembro();
    return d;
}

const DescricaoCadastro &descricaoConselhoReuniao()
{
    static const DescricaoCadastro d = montarReuniao();
    return d;
}

// Gives the highest code plus one: 41 leads to 42. Codes freed by deletions below the highest are
// not used again.
int proximoCodigoConselho(TDM &dm)
{
    const TabelaMemoria &t =
        consultar(dm, QStringLiteral("Select Max(Codigo) as Codigo from TCEMT_CONSMUNIC"));
    // Max over an empty table still returns one row, with a null value, which toInt turns into 0;
    // the next line then gives 1.
    const int maior = t.vazia() ? 0 : t.valor(0, QStringLiteral("CODIGO")).toInt();
    return maior <= 0 ? 1 : maior + 1;
}

// Tells whether a council has members or meetings recorded under its code.
bool conselhoTemDependentes(TDM &dm, int codigo)
{
    // Both counts are added in one query. RDB$DATABASE has exactly one row in Firebird, so the sum
    // comes back once. The code is bound twice because each question mark takes its own value: 2
    // members and 1 meeting give 3, hence true.
    const TabelaMemoria &t = consultar(
        dm,
        QStringLiteral(
            "select (select count(*) from TCEMT_CONSMEMBRO where COD_CONSELHO = ?) + "
            "(select count(*) from TCEMT_CONSREUNIAO where COD_CONSELHO = ?) as QTDE from RDB$DATABASE"),
        {codigo, codigo});
    return !t.vazia() && t.valor(0, QStringLiteral("QTDE")).toInt() > 0;
}

// Makes the one-line description of a council from the code as typed. Without a value in return,
// either the text is not a whole number or no council has that code; the two cases are not told
// apart.
std::optional<QString> resumoConselho(TDM &dm, const QString &codigo)
{
    bool ok = false;
    // Surrounding spaces are dropped, so " 12 " is read as 12. Empty text or letters fail here,
    // before the database is asked.
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    const TabelaMemoria &t = consultar(
        dm,
        QStringLiteral("select tipo_conselho, natureza, datainicio from TCEMT_CONSMUNIC where codigo = ?"),
        {n});
    if (t.vazia())
        return std::nullopt;
    // A council without a valid start date still gets its summary, with nothing after the "Data
    // Inicio" label.
    const QDate inicio = t.data(0, QStringLiteral("DATAINICIO"));
    return QStringLiteral("Tipo Conselho: ") + t.texto(0, QStringLiteral("TIPO_CONSELHO")) +
           QStringLiteral(" - Natureza: ") + t.texto(0, QStringLiteral("NATUREZA")) +
           QStringLiteral(" - Data Inicio: ") +
           (inicio.isValid() ? inicio.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}
