#pragma once

#include "CodigosDespesa.h"
#include "Decimal.h"

#include <QString>
#include <QVariant>

#include <optional>

class ContextoGeracao;
class MotorGeracao;
class TabelaMemoria;

// The rules every procurement file of the immediate-delivery load shares: which procurements a load
// sends, how their number, year, key and modality are formed, the committee key, the parent check on the
// procurement key, the procurement's situation, and the item grouping and lot lookup that the process,
// lot, item and bid files use.
namespace CodigosLicitacao
{

using CodigosDespesa::Mensagem;

// ---- selection -------------------------------------------------------------------------------------
// The sending date of the load (parametros().dataEnvio()) as the date the queries bind against
// CADLIC.DTENVIO_TCE; a null date (no procurement) when the load has no sending date.
QVariant dataEnvio(const ContextoGeracao &c);

// The select items of a procurement over the CADLIC alias given: its number (PLIC_NUMERO: COALESCE of
// ESPECIETCE_NRO and NUMPRO when CADCLI.TCEMT_NUMLIC is "M", else the first six characters of PROCLIC),
// its year (ANOLICITACAO: "20" and characters 8 and 9 of PROCLIC) and the two columns its modality is
// formed from (ESPECIETCE, LICIT). Ends without a comma.
QString colunasLicitacao(const QString &alias);

// ---- key and modality ------------------------------------------------------------------------------
// PLIC_Numero: the number zero-padded to 11, "/" and the year (123 of 2017 is "00000000123/2017").
QString numeroLicitacao(const QString &numero, const QString &ano);
// MLIC_Codigo: ESPECIETCE zero-padded to 2 when it is not null; otherwise from the modality text LICIT
// (whole-text matches, case included, and the prefixes "LEIL", "DISPENSA", "INEX"); "08" for any other
// text or none.
QString codigoModalidade(const QVariant &especietce, const QString &licit);

// The procurement key of the current row of CdsGeral, from the columns of colunasLicitacao.
struct ChaveLicitacao {
    QString PLIC_Numero;
    QString MLIC_Codigo;
};
ChaveLicitacao chaveDaLinha(const TabelaMemoria &g);

// The parent check of a procurement file against the parent's "PLIC_Numero;MLIC_Codigo", made only when
// neither value is empty.
void verificarPai(MotorGeracao &m, const QString &arquivoPai, const ChaveLicitacao &chave);

// Lists of modality codes and situations are searched as texts: the code occurs in "07,14,20,21". An
// empty code is found nowhere.
bool naLista(const QString &codigo, const QString &lista);

// CMPLIC_NumPortaria: the digits of the ordinance number, zero-padded to DIGITOS_PORTARIA (the last ones
// when there are more), "/" and the year of the committee's date. Formed from the digits as text, so that
// "007" and "7" give the same key, an ordinance without digits gives eleven zeros and a long one never
// stops the run.
inline constexpr int DIGITOS_PORTARIA = 11;
QString chaveComissao(const QString &portaria, const QString &ano);

// ---- situation --------------------------------------------------------------------------------------
// The situation conditions a caller may add to AchaSituacaoPublic.
enum class CriterioSituacao {
    Qualquer,              // any document whose model has a situation
    AberturaOuRetificacao, // only the opening (1) or rectification (2)
};
// AchaSituacaoPublic: the court situation (MODELO_RTF.SITUACAOTCE) of the first document of procurement
// numlic (by ID_DOC) whose model has one and meets the criterion. None: the error "Situação da Licitação
// Nº.: \"<proclic>\" não Informado e é necessário." is logged for the current row under the caller's
// message and the result is empty.
QString AchaSituacaoPublic(MotorGeracao &m, const QVariant &numlic, const QString &proclic,
                           CriterioSituacao criterio, const Mensagem &mensagem);

// ---- item grouping and lot lookup ----------------------------------------------------------------------
// FazAgrupamentoItens: whether the items of the load are numbered by grouped item (CADPROLIC.ITEM_AG,
// true) or singly (CADPROLIC.ITEM, false), decided once for the whole load by its first procurement (by
// NUMLIC): grouping asked by PARAMCOPRAS.AGRUPACAO (a null value counts as "1", a missing row does not)
// and a procurement that is not judged globally; a global one is grouped only when all its items are in
// lots. Sets the banner text LicitacaoTIPO.
bool FazAgrupamentoItens(MotorGeracao &m);

// What BuscaLoteLicitacao tells of a row: PLIC_LoteItem "1" (by lot) or "2" (by item) and LOTE_NumeroLote,
// the row's lot number in decimal ("0" when the procurement is not by lot; empty after the error of a lot
// number too large to be one).
struct LoteLicitacao {
    QString PLIC_LoteItem;
    QString LOTE_NumeroLote;
};

// BuscaLoteLicitacao: one prepared look-up per generator, asked for every query row. A procurement is by
// lot unless its first item (by ITEM) has no lot or lot 0; the row's lot number is then formed by the
// digits of its lot text ("007", "Lote 7" and "7" give "7"; no digit gives "0"). A number above
// 2147483647 is no lot number: the error "Numero do Lote da Licitação Nº.: <proclic> com caracteres
// inválidos." is logged for the current row under the caller's message and the lot number stays empty.
class BuscaLoteLicitacao
{
  public:
    explicit BuscaLoteLicitacao(MotorGeracao &m);
    LoteLicitacao buscar(const QVariant &numlic, const QString &proclic, const QString &numeroLote,
                         const Mensagem &erroLote);

  private:
    MotorGeracao &m_m;
    CodigosDespesa::ConsultaPreparada m_primeiroItem;
};

// The lot number a lot text gives: its digits (the last 20) read as a decimal number; 0 without digits;
// nothing when the number does not fit a signed 32-bit integer.
std::optional<qint64> numeroLote(const QString &texto);

// The estimated value of procurement numlic of the load: the sum of its items' values, each rounded to
// three decimals; an item's value is, by grouped item, the sum of VATOMED1 and, by single item, the sum of
// quantity times unit price of its rows.
Decimal valorEstimado(MotorGeracao &m, const QVariant &numlic, bool agrupado);

// Where-to-fix texts of the two checks every lot and item file makes through the shared look-ups: a
// procurement without a situation document, and a lot number that is no number.
inline constexpr char16_t RESOLVER_SITUACAO[] =
    u"Complete informação em Lcto Manual > Documentos > Parametrização";
inline constexpr char16_t RESOLVER_LOTE[] =
    u"Informar somente Números no Lote nos itens em Compras > 04-Licitações > 04.03-Itens do Lote > Coluna "
    u"Lote (Caso não tenha lote cadastrado, será necessário cadastrar um antes)";

// The situation and lot messages of a lot, item or bid file, numbered after the file's own checks.
Mensagem situacaoAusente(int numero);
Mensagem loteInvalido(int numero);

} // namespace CodigosLicitacao
