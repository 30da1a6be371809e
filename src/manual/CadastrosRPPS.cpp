/*
 * Describes the register of pension fund investments. Unlike a description that starts from
 * cadastroAntigo, this one is filled in from an empty object, and its generation is Nova. The six
 * identifying fields are prepared one by one because they need messages, widths, hints or a rule;
 * the fee and deadline fields are plain and go straight into the list. Four searches are then tied
 * to fields by column name, and the finished description is kept for the life of the program.
 */
#include "CadastrosRPPS.h"

#include "PeriodoRegistro.h"
#include "RegrasCadastro.h"

namespace
{

using T = TipoControleCadastro;

// Each item pairs the text the user sees with the value stored, so "2 - Sim em R$" is kept as "2".
// The wording may change freely, the second part may not. Three fees share the list: entry, exit
// and performance.
QList<ItemLista> taxa()
{
    return {{QStringLiteral("1 - Sim em %"), QStringLiteral("1")},
            {QStringLiteral("2 - Sim em R$"), QStringLiteral("2")},
            {QStringLiteral("3 - Não"), QStringLiteral("3")}};
}

QList<ItemLista> simNao()
{
    return {{QStringLiteral("Sim"), QStringLiteral("S")}, {QStringLiteral("Não"), QStringLiteral("N")}};
}

// Column and control names are read as Latin-1, which suits plain ASCII names. Labels are passed
// as QString because they have accents: the two UTF-8 bytes of "ê" would otherwise turn into two
// characters.
CampoCadastro campoRPPS(const char *coluna, const char *controle, const QString &rotulo,
                        TipoControleCadastro tipo = T::Texto, QList<ItemLista> itens = {})
{
    return campoCadastro(QLatin1String(coluna), QLatin1String(controle), rotulo, tipo, std::move(itens));
}

DescricaoCadastro montarRPPSInvest()
{
    // Class, object, title, data set, generation and key policy are all set by hand, since no
    // common starting point supplies them here.
    DescricaoCadastro d;
    d.classe = QStringLiteral("TFrmRPPSInvest");
    d.objeto = QStringLiteral("FrmRPPSInvest");
    d.titulo = QStringLiteral("Digitação do RPPS Investimento");
    d.cadeia = QStringLiteral("CDSInvest");
    d.geracao = GeracaoCadastro::Nova;
    d.chave = PoliticaChave::CodigoDoBanco;

    CampoCadastro entidade = campoRPPS("ENTIDADE", "DBEdit2", QStringLiteral("Entidade"));
    entidade.obrigatorio = QStringLiteral("Campo Entidade Obrigatório!");
    entidade.largura = 6;

    // Only the months under which a load sends the investments (the initial and the monthly loads).
    const QString arquivo = QStringLiteral("RPPS_INVESTIMENTO.XML");
    // The month list and the period below are both drawn from the same file name, so the months
    // offered and the loads the rows belong to stay in step.
    CampoCadastro mes =
        campoRPPS("MES", "DBComboBox1", QStringLiteral("Mês"), T::Lista, mesesDoArquivo(arquivo));
    mes.obrigatorio = QStringLiteral("Campo Mês Obrigatório!");
    mes.dica = QStringLiteral("99 Carga Inicial, 01 a 12 Mês da Carga");
    // The investments have no year: every month's row goes in that month's load.
    d.periodo = periodoDoArquivo(arquivo, QStringLiteral("MES"), QString());

    CampoCadastro numero =
        campoRPPS("NUM_INVEST", "cxDBMaskEdit1", QStringLiteral("Numero do Investimento"), T::Mascara);
    // In this mask "#" marks a place that may stay blank, so a short entry such as 12/2024 gets
    // past it. The rule below has to judge the number.
    numero.mascara = QStringLiteral("#####/####;_");
    numero.obrigatorio = QStringLiteral("Campo Numero do Investimento Obrigatório!");
    // The rule is attached as a function, with invalido as its message and regraAoSair asking for
    // it when the user leaves the field. By the hint, 12/2024 is completed to 00012/2024.
    numero.regra = ValidaNumeroInvest;
    numero.invalido = QStringLiteral("Campo Numero do Investimento Inválido!");
    numero.regraAoSair = true;
    numero.dica = QStringLiteral("Número / Ano com quatro dígitos, completado com zeros à esquerda (99999/AAAA)");

    CampoCadastro tipo = campoRPPS("TIPO", "DBEdit5", QStringLiteral("Tipo de Investimento"));
    tipo.obrigatorio = QStringLiteral("Campo Tipo de Investimento Obrigatório!");
    tipo.largura = 4;
    tipo.dica = QStringLiteral("Código da tabela TIPO_INVESTIMENTO do Tribunal");

    // Holds a supplier code, not the CNPJ that the label names, which is why the width is 8 and
    // the search below is one for suppliers.
    CampoCadastro fundo = campoRPPS("CODIF_FUNDO", "DBEdit1", QStringLiteral("CNPJ Fundo"));
    fundo.obrigatorio = QStringLiteral("Campo CNPJ Fundo Obrigatório!");
    fundo.largura = 8;
    fundo.dica = QStringLiteral("Código do fornecedor com o CNPJ do fundo (na poupança, o da instituição)");

    CampoCadastro financeira = campoRPPS("CODIF_FINAN", "DBEdit3", QStringLiteral("CNPJ Instit. Financeira"));
    financeira.obrigatorio = QStringLiteral("Campo CNPJ Instit. Financeira Obrigatório!");
    financeira.largura = 8;
    financeira.dica = QStringLiteral("Código do fornecedor com o CNPJ da instituição que administra o fundo");

    // The named fields come first and are the only ones given a message for an empty value. Below
    // them, a choice and its amount are separate fields, such as POSSUITAXAINGRESSO and
    // TAXAINGRESSO, and nothing in this description makes the amount depend on the choice.
    // TIPOTAXAADM has its own list because it offers only percent or reais, without the "3 - Não"
    // of taxa.
    d.campos = {
        entidade,
        mes,
        numero,
        tipo,
        fundo,
        financeira,
        campoRPPS("POSSUITAXAINGRESSO", "DBComboBox2", QStringLiteral("Taxa de Ingresso"), T::Lista, taxa()),
        campoRPPS("TAXAINGRESSO", "DBEdit6", QStringLiteral("Valor Taxa de Ingresso")),
        campoRPPS("POSSUITAXASAIDA", "DBComboBox3", QStringLiteral("Taxa de Saída"), T::Lista, taxa()),
        campoRPPS("TAXASAIDA", "DBEdit7", QStringLiteral("Valor Taxa de Saída")),
        campoRPPS("POSSUITAXAPERFORMANCE", "DBComboBox4", QStringLiteral("Taxa de Performance"), T::Lista,
                  taxa()),
        campoRPPS("TAXAPERFORMANCE", "DBEdit8", QStringLiteral("Valor Taxa de Performance")),
        campoRPPS("TIPOTAXAADM", "DBComboBox5", QStringLiteral("Taxa de Administração"), T::Lista,
                  {{QStringLiteral("1 - Em percentual"), QStringLiteral("1")},
                   {QStringLiteral("2 - Em Reais"), QStringLiteral("2")}}),
        campoRPPS("TAXAADM", "DBEdit9", QStringLiteral("Valor Taxa de Administração")),
        campoRPPS("ATIVOEXTERIOR", "DBComboBox6", QStringLiteral("Ativos no Exterior"), T::Lista, simNao()),
        campoRPPS("INVESTIDORESQUALIFICADOS", "DBComboBox7", QStringLiteral("Investidores Qualificados"),
                  T::Lista, simNao()),
        campoRPPS("POSSUIPRAZOCARENCIA", "DBComboBox8", QStringLiteral("Prazo de Carência"), T::Lista,
                  simNao()),
        campoRPPS("PRAZOCARENCIA", "DBEdit10", QStringLiteral("Dias de Carência")),
        campoRPPS("OBSERVACAOCARENCIA", "DBEdit11", QStringLiteral("Observação da Carência")),
        campoRPPS("POSSUIPRAZOCOTIZACAO", "DBComboBox9", QStringLiteral("Prazo de Cotização"), T::Lista,
                  simNao()),
        campoRPPS("PRAZOCOTIZACAO", "DBEdit12", QStringLiteral("Dias de Cotização")),
        campoRPPS("OBSERVACAOCOTIZACAO", "DBEdit13", QStringLiteral("Observação da Cotização"))};

    PesquisaCadastro empresa = pesquisaEntidade(QStringLiteral("ENTIDADE"), QStringLiteral("LocEmpresa"));
    empresa.titulo = QStringLiteral("Pesquisar Entidades");

    // Looks the code up in a reference table: TINV_CODIGO is the code column and TINV_DESCRICAO
    // the text beside it. The focus then moves to CODIF_FUNDO, the field that follows TIPO in the
    // list above, so a new field between them would call for a change here.
    PesquisaCadastro tipoInvest;
    tipoInvest.tipo = TipoPesquisa::TabelaReferencia;
    tipoInvest.campo = QStringLiteral("TIPO");
    tipoInvest.nomeBotao = QStringLiteral("btnPesqTipo");
    tipoInvest.nomeRotulo = QStringLiteral("LabTipoInvest");
    tipoInvest.titulo = QStringLiteral("T.I. TIPO DE INVESTIMENTO");
    tipoInvest.arquivo = QStringLiteral("TIPO_INVESTIMENTO");
    tipoInvest.campoCodigo = QStringLiteral("TINV_CODIGO");
    tipoInvest.campoDescricao = QStringLiteral("TINV_DESCRICAO");
    tipoInvest.focoDepois = QStringLiteral("CODIF_FUNDO");

    PesquisaCadastro forFun;
    forFun.tipo = TipoPesquisa::Fornecedor;
    forFun.campo = QStringLiteral("CODIF_FUNDO");
    forFun.nomeBotao = QStringLiteral("btnPesqForFun");
    forFun.nomeRotulo = QStringLiteral("LabForFun");
    forFun.titulo = QStringLiteral("Pesquisar Fornecedor ");

    // Copied once forFun is complete, so both supplier searches share type and title. Field,
    // button and label must each be replaced, or the second search would act on the fund's
    // controls.
    PesquisaCadastro forFin = forFun;
    forFin.campo = QStringLiteral("CODIF_FINAN");
    forFin.nomeBotao = QStringLiteral("btnPesqForFin");
    forFin.nomeRotulo = QStringLiteral("LabForFin");

    d.pesquisas = {empresa, tipoInvest, forFun, forFin};
    return d;
}

} // namespace

const DescricaoCadastro &descricaoRPPSInvest()
{
    // Built on the first call and shared afterwards. The month list is therefore worked out once,
    // and later calls do not ask mesesDoArquivo again.
    static const DescricaoCadastro d = montarRPPSInvest();
    return d;
}
