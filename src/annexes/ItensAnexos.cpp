/*
 * Holds the fixed choices for picking an annex: the list of annexes with their form names and the
 * fields each one shows, the month names, and the entity code to use. Both lists are built on
 * first use and then shared as constant references. Visibility comes from a few named rows, so
 * annexes of one kind share a row and change together. codigoEmpresaAnexo depends on whether the
 * entity field is visible, not only on what was typed.
 */
#include "ItensAnexos.h"

#include "AssinaturasRelatorio.h"

#include <QStringList>

namespace
{

constexpr Visibilidade M = Visibilidade::Mostrar;
constexpr Visibilidade O = Visibilidade::Ocultar;
constexpr Visibilidade K = Visibilidade::Manter;

// Month, entity, subtotals, analytic only, data entry, note of annex IX.
constexpr VisibilidadeAnexo COMUM{M, M, O, O, O, O};
// Differs from BALANCETE_ORCAMENTARIO in the fourth place alone: annex II can be limited to
// analytic accounts, annex III has no such choice.
constexpr VisibilidadeAnexo BALANCETE_FINANCEIRO{M, M, M, M, O, O};
constexpr VisibilidadeAnexo BALANCETE_ORCAMENTARIO{M, M, M, O, O, O};
// Goes with data-entry forms: in the list below an item has this row exactly when its third value
// is not "". Keep the two in step when adding an annex.
constexpr VisibilidadeAnexo COM_DIGITACAO{M, M, O, O, M, O};
constexpr VisibilidadeAnexo ADIANTAMENTOS{M, M, O, O, O, M};
// Used by annex XVI alone, which hides the entity field; a caller that passes false for it gets
// "0" from codigoEmpresaAnexo.
constexpr VisibilidadeAnexo SEM_ENTIDADE{M, O, O, O, O, O};
constexpr VisibilidadeAnexo TERMO{M, M, O, O, K, K};
// Manter stands in all six places, so annex XXXI asks for no field to be shown or hidden, though
// its definition allows it only consolidated.
constexpr VisibilidadeAnexo COMPARATIVO{K, K, K, K, K, K};

} // namespace

// The order is not that of the annex numbers: XXXX and XXXI stand last, after XLII. The form name
// has to agree with the one in the annex's definition; for annex XXXI, "TFrmAnexo10" is the text
// that anexoXXXI passes to definicaoAnexo. Annex XXVI alone gives a fifth value,
// FormaImpressao::Dialogo; the others leave it to the type's default.
const QList<ItemAnexo> &itensAnexos()
{
    // clang-format off
    static const QList<ItemAnexo> itens = {
        {"Anexo I - Cadastro dos Responsáveis", "TFrmAnexoI", "", COMUM},
        {"Anexo II - Balancete de Verificação do Sistema Financeiro", "TFrmAnexoII", "", BALANCETE_FINANCEIRO},
        {"Anexo III - Balancete de Verificação do Sistema Orçamentário", "TFrmAnexoIII", "", BALANCETE_ORCAMENTARIO},
        {"Anexo IV - Identificação das Ocorrências Mensais Relativas aos Repasses Concedidos", "TFrmAnexoIV", "", COMUM},
        {"Anexo V - Demonstrativo Analítico dos Repasses Recebidos", "TFrmAnexoV", "", COMUM},
        {"Anexo VI - Demonstrativo Analítico das Ocorrências Mensais relativas as Receitas e Despesas Extra-Orçamentárias", "TFrmAnexoVI", "", COMUM},
        {"Anexo VII - Demonstrativo Analítico das Ocorrências Mensais relativas às Contribuições Previdenciárias ao RPPS", "TFrmAnexoVII", "TFrmDigVII", COM_DIGITACAO},
        {"Anexo VIII - Demonstrativo Analítico das Ocorrências Mensais relativas às Contribuições Previdenciárias ao RGPS - INSS", "TFrmAnexoVIII", "TFrmDigVIII", COM_DIGITACAO},
        {"Anexo IX - Demonstrativo Analítico das Ocorrências Mensais relativas a Adiantamentos Concedidos", "TFrmAnexoIX", "", ADIANTAMENTOS},
        {"Anexo X - Demonstrativo Analítico das Ocorrências Mensais Relativas a Diárias Concedidas", "TFrmAnexoX", DIGITACAO_DIARIAS, COM_DIGITACAO},
        {"Anexo XVI - Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios Abertos", "TFrmAnexoXVI", "", SEM_ENTIDADE},
        {"Anexo XVII - Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios Homologados", "TFrmAnexoXVII", "", COMUM},
        {"Anexo XVIII - Demonstrativo Analítico das Ocorrências Mensais relativas a Contratos e Instrumentos Congêneres", "TFrmAnexoXVIII", "", COMUM},
        {"Anexo XIX - Demonstrativo Analítico das Ocorrências Mensais relativas a Alterações Contratuais", "TFrmAnexoXIX", "", COMUM},
        {"Anexo XX - Demonstrativo Analítico das Ocorrências Mensais Relativas a Convênios", "TFrmAnexoXX", "", COMUM},
        {"Anexo XXI - Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações de Convênios", "TFrmAnexoXXI", "", COMUM},
        {"Anexo XXII - Demonstrativo Analítico das Ocorrências Mensais relativas a Transferências de Convênios - Recebidas e Concedidas", "TFrmAnexoXXII", "", COMUM},
        {"Anexo XXIII - Demonstrativo Analítico das Execuções Fiscais Iniciadas no Exercício", "TFrmAnexoXXIII", "TFrmDigXXIII", COM_DIGITACAO},
        {"Anexo XXIV - Demonstrativo Analítico das Ocorrências Mensais relativas a Benefícios Fiscais Concedidos", "TFrmAnexoXXIV", "TFrmDigXXIV", COM_DIGITACAO},
        {"Anexo XXV - Demonstrativo Analítico do Cadastro de Beneficiários de Benefícios Fiscais", "TFrmAnexoXXV", "TFrmDigXXV", COM_DIGITACAO},
        {"Anexo XXVI - Demonstrativo Analítico das Ocorrências Mensais relativas a Bens Móveis e Imóveis Adquiridos", "TFrmAnexoXXVI", "", COMUM, FormaImpressao::Dialogo},
        {"Anexo XXVII - Demonstrativo Analítico das Ocorrências Mensais relativas a Bens Móveis e Imóveis Baixados", "TFrmAnexoXXVII", "", COMUM},
        {"Anexo XXVIII - Demonstrativo Analítico das Contas Bancárias", "TFrmAnexoXXVIII", "", COMUM},
        {"Anexo XXIX - Demonstrativo dos Processos de Tomadas de Contas Especiais Iniciados no Mês", "TFrmAnexoXXIX", "TFrmDigXXIX", COM_DIGITACAO},
        {"Anexo XXX - Demonstrativo dos Processos de Tomadas de Contas Especiais Concluídos do Mês", "TFrmAnexoXXX", "TFrmDigXXX", COM_DIGITACAO},
        {"Anexo XXXII - Demonstrativo Analítico da Utilização dos Recursos", "TFrmAnexoXXXII", "TFrmDigXXXII", COM_DIGITACAO},
        {"Anexo XXXIII - Demonstrativo do Valor Total da Remuneração Utilizada como Base de Cálculo da Contribuição Previdenciária", "TFrmAnexoXXXIII", "TFrmDigXXXIII", COM_DIGITACAO},
        {"Anexo XXXIV - Demonstrativo das Alíquotas de Contribuição ao RPPS", "TFrmAnexoXXXIV", "TFrmDigXXXIV", COM_DIGITACAO},
        {"Anexo XLI - Demosntrativo das Despesas com Manutenção do RPPS no Exercício", "TFrmAnexoXLI", "TFrmDigXLI", COM_DIGITACAO},
        {"Anexo XLII - Justificativas para o não-envio dos Documentos/Informações", "TFrmAnexoXLII", "TFrmDigXLII", COM_DIGITACAO},
        {"Anexo XXXX - Termo de Verificação de Saldo", "TFrmTermo", "", TERMO},
        {"Anexo XXXI - Comparativo da Receita Orçada e a Receita Arrecadada - Por Bimestre", "TFrmAnexo10", "", COMPARATIVO},
    };
    // clang-format on
    return itens;
}

// Entries are in calendar order and start with the two-digit month, so the month is the index plus
// one: index 2 is "03 - MARÇO".
const QStringList &mesesAnexos()
{
    static const QStringList meses = {"01 - JANEIRO",  "02 - FEVEREIRO", "03 - MARÇO",    "04 - ABRIL",
                                      "05 - MAIO",     "06 - JUNHO",     "07 - JULHO",    "08 - AGOSTO",
                                      "09 - SETEMBRO", "10 - OUTUBRO",   "11 - NOVEMBRO", "12 - DEZEMBRO"};
    return meses;
}

// A hidden entity field gives "0", the consolidated code, even when text was left in it. A visible
// one is normalised as the signature records are, so "0012" finds the record kept as "12".
QString codigoEmpresaAnexo(const QString &digitado, bool entidadeVisivel)
{
    return entidadeVisivel ? AssinaturasRelatorio::normalizarCodigo(digitado) : QStringLiteral("0");
}
