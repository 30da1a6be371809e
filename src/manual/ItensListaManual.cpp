/*
 * Holds the menu of the manual registers as one fixed list and finds an entry by its code. Small
 * builders make the entries: branches, forms named by their class, and notices that carry a
 * message. The list is built at the first access and then kept, and the lookup walks it from the
 * start and returns a pointer into it. Such a pointer therefore stays valid as long as the list
 * does, and the caller must not delete it.
 */
#include "ItensListaManual.h"

namespace
{

using A = ItemListaManual::Acao;

// A branch has neither class nor message. Nothing in the entry points to its items; only the
// numbering shows that 02.01 belongs under 02.00.
ItemListaManual ramo(const char *codigo, const QString &titulo)
{
    return {QLatin1String(codigo), titulo, A::Ramo, {}, {}};
}

// The values are given by position: code, title, action, class, message. A member added or moved
// in ItemListaManual would shift them here, in the other two builders and in the entry 11.06,
// which is written out by hand. The class is only a text, so a misspelt name still compiles.
ItemListaManual form(const char *codigo, const QString &titulo, const char *classe)
{
    return {QLatin1String(codigo), titulo, A::Formulario, QLatin1String(classe), {}};
}

// The class stays empty, as there is no form to open. Entry 11.06 does not come from here because
// its action is MensagemSimples, not Mensagem.
ItemListaManual aviso(const char *codigo, const QString &titulo, const QString &mensagem)
{
    return {QLatin1String(codigo), titulo, A::Mensagem, {}, mensagem};
}

QList<ItemListaManual> montar()
{
    // Shared wording: this text serves 02.01, 02.02 and 11.04, the next one 14.01. Entries 08.00
    // and 16.00 bring longer messages of their own.
    const QString vetado = QStringLiteral("Item de Menu foi Vetado.");
    const QString desativado = QStringLiteral("Item de Menu foi Desativado.");
    // clang-format off
    return {
        form("01.00", QStringLiteral("Lei"), "TFrmLeiManual"),
        ramo("02.00", QStringLiteral("LRF")),
        aviso("02.01", QStringLiteral("Audiência Pública"), vetado),
        aviso("02.02", QStringLiteral("Publicação de Anexos"), vetado),
        form("02.03", QStringLiteral("Estimativa de Impacto"), "TFrmEstimativa"),
        form("03.00", QStringLiteral("Banco não Oficial"), "TFrmBcoNOficial"),
        ramo("05.00", QStringLiteral("Conselho Municipal")),
        form("05.01", QStringLiteral("Cadastro"), "TFrmConselho"),
        form("05.02", QStringLiteral("Membros"), "TFrmConselhomembro"),
        form("05.03", QStringLiteral("Reunião"), "TFrmConselhoReuniao"),
        ramo("06.00", QStringLiteral("Previdência")),
        form("06.01", QStringLiteral("Benefício"), "TFrmPrevBeneficio"),
        form("06.02", QStringLiteral("Contribuição"), "TFrmPrevContribuicao"),
        form("06.03", QStringLiteral("Despesa Realizada"), "TFrmPrevDespesa"),
        form("06.04", QStringLiteral("Folha Segurado"), "TFrmPrevFolha"),
        form("06.05", QStringLiteral("Origem Recurso"), "TFrmPrevRecurso"),
        form("07.00", QStringLiteral("Unidade Orçamentária"), "TFrmUnidOrc"),
        aviso("08.00", QStringLiteral("Diária"), QStringLiteral("Item de Menu transferido para a tela de Liquidação do módulo de Contabilidade.")),
        ramo("09.00", QStringLiteral("Dívida Ativa")),
        form("09.01", QStringLiteral("Tributária (Inscrição - Baixa - Execução)"), "TFrmInscDivTrib"),
        form("09.02", QStringLiteral("NÃO Tributária (Inscrição - Baixa - Execução)"), "TFrmInscDivNTrib"),
        form("09.03", QStringLiteral("Integração ORV - Tributária"), "TFrmImportarORVTrib"),
        form("09.04", QStringLiteral("Integração ORV - Não Tributária"), "TFrmImportarORVNaoTrib"),
        ramo("10.00", QStringLiteral("Controle Interno")),
        form("10.01", QStringLiteral("SCI"), "TFrmSci"),
        form("10.02", QStringLiteral("Normas"), "TFrmCiNormas"),
        form("10.03", QStringLiteral("Plano"), "TFrmCiPlano"),
        ramo("11.00", QStringLiteral("Responsáveis")),
        form("11.01", QStringLiteral("Cadastro"), "TFrmCadResp"),
        form("11.02", QStringLiteral("Remuneração"), "TFrmRemResp"),
        form("11.03", QStringLiteral("Periodo Atividade"), "TFrmRespAtiv"),
        aviso("11.04", QStringLiteral("Declaração de Bens"), vetado),
        form("11.05", QStringLiteral("Saldo Dívida"), "TFrmRespDiv"),
        {QStringLiteral("11.06"), QStringLiteral("Fiscal de Contrato"), A::MensagemSimples, {}, QStringLiteral("Informações adaptadas diretamente do Cadastro de Contrato!")},
        ramo("12.00", QStringLiteral("Dívida Pública")),
        form("12.01", QStringLiteral("Inscrição"), "TFrmDividaPublica"),
        form("12.02", QStringLiteral("Saldo da Dívida"), "TFrmDividaSaldo"),
        form("13.00", QStringLiteral("LDO - Passivo/Riscos"), "TFrmLdoRisco"),
        ramo("14.00", QStringLiteral("Licitação")),
        aviso("14.01", QStringLiteral("Certidão de Participantes"), desativado),
        ramo("15.00", QStringLiteral("Documentos")),
        form("15.01", QStringLiteral("Parametrização para Licitação"), "TFrmParamDocumento"),
        form("15.02", QStringLiteral("Parametrização para Contrato"), "TFrmParamDocumentoContrato"),
        form("15.03", QStringLiteral("Documentos Diversos"), "TFrmDocumentosDiversos"),
        aviso("16.00", QStringLiteral("Receita Inexistentes"), QStringLiteral("Item de Menu foi Desativado por não ser mais obrigatório a utilização.")),
        ramo("17.00", QStringLiteral("PPA")),
        form("17.01", QStringLiteral("Percentual Atualizado"), "TFrmPPAExecucao"),
        ramo("18.00", QStringLiteral("RPPS (Investimento)")),
        form("18.01", QStringLiteral("Investimento"), "TFrmRPPSInvest"),
        form("18.02", QStringLiteral("Documento"), "TFrmRPPSInvestDoc"),
        form("18.03", QStringLiteral("Movimentação"), "TFrmRPPSInvestMov"),
        form("18.04", QStringLiteral("Politica Anual"), "TFrmRPPSPol"),
        form("18.05", QStringLiteral("Relatório de Avaliação"), "TFrmRPPSAval"),
        form("18.06", QStringLiteral("Responsável pela Gestão"), "TFrmRPPSResp"),
        form("18.07", QStringLiteral("Reservas Constituidas"), "TFrmRPPSReserva"),
        form("18.08", QStringLiteral("Despesas Administrativas ( Novo 2017 )"), "TFrmRPPSAdm"),
        form("18.09", QStringLiteral("Investimento e Rentabilidade ( Novo 2017 )"), "TFrmRPPSRentab"),
        form("18.10", QStringLiteral("Valor Devido ao RPPS"), "TFrmRPPSDevido"),
        form("18.11", QStringLiteral("Valor Pago"), "TFrmRPPSPago"),
        form("18.12", QStringLiteral("Resultado Atuarial"), "TFrmRPPSAtuarial"),
        form("18.13", QStringLiteral("Amortização"), "TFrmRPPSAmort"),
        form("18.14", QStringLiteral("Amortização Detalhe"), "TFrmRPPSAmortDetalhe"),
        ramo("19.00", QStringLiteral("RPPS (Titulos Públicos)")),
        form("19.01", QStringLiteral("Titulos Públicos"), "TFrmRPPSTitulo"),
        form("19.02", QStringLiteral("Custodiante"), "TFrmRPPSTitulo_Custodiante"),
        form("19.03", QStringLiteral("Documento"), "TFrmRPPSTitulo_Doc"),
        form("19.04", QStringLiteral("Movimentação"), "TFrmRPPSTitulo_Mov"),
        form("20.00", QStringLiteral("Tipo de Baixa"), "TFrmRelacionarBaixa"),
        form("21.00", QStringLiteral("Validar Chave NFe"), "TFrmValidaChaveNFe"),
        form("22.00", QStringLiteral("Decreto Legislativo"), "TFrmDecretoLegislativo"),
    };
    // clang-format on
}

} // namespace

const QList<ItemListaManual> &itensListaManual()
{
    // The list is constant and lives until the program ends, so its entries keep their addresses.
    // The lookup below depends on that when it returns one.
    static const QList<ItemListaManual> itens = montar();
    return itens;
}

// A branch or a notice is found just like a form, so a result that is not null does not yet mean
// that there is a form to open; the entry's action decides that.
const ItemListaManual *itemListaManual(const QString &texto)
{
    // Cutting the text lets the caller pass a whole menu line: "11.02 - Remuneração" and "11.02"
    // both lead to TFrmRemResp. A shorter text is kept whole and matches nothing, and a leading
    // blank shifts the code and spoils the match.
    const QString codigo = texto.left(5);
    // The loop variable must stay a reference: with a copy, the address returned would be that of
    // a local object that is gone after the return.
    for (const ItemListaManual &i : itensListaManual())
        if (i.codigo == codigo)
            return &i;
    // An unknown code gives null, so the caller has to test the result before using it.
    return nullptr;
}
