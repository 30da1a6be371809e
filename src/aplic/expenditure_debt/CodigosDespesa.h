#pragma once

#include "CodigosAplic.h"
#include "LinhaArquivo.h"
#include "NumerosAditivos.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>

class ContextoGeracao;
class MotorGeracao;
class TabelaMemoria;

// The value formats that the expenditure files share (commitments, liquidations, payments, withholdings,
// payables, procurement and contract links): the commitment number and the other "sequence/year" numbers,
// the budget-unit code, the project/activity number, the funding-source codes, the engineering-service
// rule and the month of the load as the expenditure queries select it.
namespace CodigosDespesa
{

// EMP_Numero: NEMPG zero-padded to 6, "/", the four-digit year of the commitment's date (commitment 123 of
// 2017 is "000123/2017").
QString numeroEmpenho(const QString &nempg, const QString &ano);
// The liquidation, annulment-note and payment numbers have the same shape: a sequence zero-padded to 6,
// "/" and a four-digit year.
QString numeroSequencia(const QString &sequencia, const QString &ano);

// PGTO_Numero: the payment-order number zero-padded to 11, "/" and the four-digit year of the payment
// (order 45 paid in 2017 is "00000000045/2017").
QString numeroPagamento(const QString &ordem, const QString &ano);

// Whether a file name read from the database names a file of the folder it is looked for in: not empty,
// no folder part ("/", "\\", a drive ":") and no "..".
bool nomeArquivoSimples(const QString &nome);

// Whether a text is empty or only blanks.
inline bool vazio(const QString &s)
{
    return s.trimmed().isEmpty();
}

// UNOR_Codigo: the allocation line's two-character UNIDADE with "0" behind it when
// CkZeroADireitaNaUnidade is "S", in front of it otherwise, kept to its first three characters ("01" gives
// "010" or "001").
QString codigoUnidade(const QString &unidade, const QString &CkZeroADireitaNaUnidade);

// ORG_Codigo, UNOR_Codigo and EMP_Numero of row `linha`, the fields by which every expenditure file names
// its commitment: the allocation line's organ cut to 2, its budget-unit code and the commitment number
// as built by numeroEmpenho.
void definirEmpenho(TabelaMemoria &t, int linha, const ContextoGeracao &c, const QString &orgao,
                    const QString &unidade, const QString &empenho);

// PRAT_Numero (5 characters): with CkZeroADireitaNoProjetoAtividade "S" the first character of PROJATIV,
// "0" and characters 2 to 4 (2001 gives 20001); otherwise PROJATIV zero-padded on the left (02001).
using CodigosAplic::numeroProjetoAtividade;

// DRIDS_Codigo and DRGRP_Codigo zero-padded to 1, DRESP_Codigo to 2, DESTREC_Codigo to 6 ("000000" when
// the line has none), from FONINDUSO, FONGRUPO, FONCODIGO and FONRO.
using CodigosAplic::FonteRecurso;
using CodigosAplic::fonteRecurso;

// Whether the engineering-service type belongs in a record: element "51", or element and sub-element
// (as the file writes them, two characters each) one of 3606, 3622, 3905, 3916, 3921.
bool exigeTipoServicoEngenharia(const QString &elemento, const QString &subelemento);

// The rows of the load's month in the exercise year: "EXTRACT(MONTH FROM <coluna>) = ? AND
// EXTRACT(YEAR FROM <coluna>) = (SELECT CADCLI.MEXER FROM CADCLI)", the month bound as a number.
FragmentoSQL mesDoExercicio(const QString &colunaData, const ContextoGeracao &c);
// The same, then the run's entity on the column `empresa` (nothing when the run is of every entity).
FragmentoSQL mesEEntidade(const QString &colunaData, const QString &empresa, const ContextoGeracao &c);
// The entity of the allocation line `ficha` (its EMPRESA), for a query that reaches the line from the
// commitment `empenho`, written against both: on the line alone the condition makes the optimizer read the
// entity's lines first and then every commitment of theirs, where the rows of the month are far fewer.
QString empresaDaFicha(const QString &ficha, const QString &empenho);
// The same for any entity column `empresa` (a payment split's, say) of a query that also joins the
// commitment `empenho`: the condition on the column alone can make the optimizer read that table whole first.
QString empresaComEmpenho(const QString &empresa, const QString &empenho);

// The public work of the commitment `empenho` (DESPES) as the condition that joins CADOBRA under the alias
// `obra`. Works are numbered per year (CADOBRA's key is NUMERO and ANO) and a commitment keeps only the
// number (CODOBRA), so the number alone would join a commitment to every year's work of that number and
// repeat it. The commitment's work is the one of that number of the commitment's year, else of the latest
// earlier year, else of the earliest later year: one work whenever the number has any, so that an inner
// join keeps the commitment. The years are compared as CADOBRA keeps them, four-digit text.
QString obraDoEmpenho(const QString &obra, const QString &empenho);

// One check of an expenditure file: the engine's description of a check.
using Mensagem = Verificacao;
// The commitment's history, empty, in the commitment and advance files.
inline const Mensagem HISTORICO_EMPENHO{1, u"Histórico do Empenho", u"Módulo Contas > Despesa > 1 - Empenho"};
// Logs the check for the current row of CdsGeral (MotorGeracao::registrar).
void registrar(MotorGeracao &m, const Mensagem &msg, const QString &descricao,
               const QString &descricaoCodificada = {}, const QString &resolver = {});

// A look-up that many rows of a generator run with their own values: its fixed text is prepared on the
// first call and kept, each call binds the row's values. Amounts come back exact, dates as QDate.
class ConsultaPreparada
{
  public:
    ConsultaPreparada(const QSqlDatabase &banco, const QString &texto);
    // The values of the first row, nothing when there is none. Throws ErroBanco when the database refuses
    // the statement.
    std::optional<QVariantList> primeiraLinha(const QVariantList &valores);

  private:
    QSqlDatabase m_banco;
    QString m_texto;
    std::optional<QSqlQuery> m_consulta;
    int m_colunas = -1; // columns of the statement, once it has run
};

// SOLIC_NumProcesso of the advance and daily-allowance files: NEMPG zero-padded to 11, "/", the year as
// given (commitment 7 of 2017 is "00000000007/2017").
QString numeroProcesso(const QString &nempg, const QString &ano);
// The same of the current row of CdsGeral, from its NEMPG and ANOEMPENHO.
QString numeroProcesso(const TabelaMemoria &g);
// PESS_Matricula of the advance files: the first 10 characters of the servant's registration zero-padded
// to 10 ("123" gives "0000000123"); empty when there is none.
QString matriculaServidor(const QString &matricula);

// The active-debt files report every amount under the revenue code of its inscription and under each
// coarser level of that code. Revenue codes are the suite's dotted 13-character form "dddd.dd.dd.dd":
// characters 1 to 4 the four one-digit levels, 6-7, 9-10 and 12-13 the three two-digit ones.
namespace DividaAtiva
{

// One level of a revenue code in a query: the expression of its level code (13 characters, the coarser
// digits kept and the finer zeroed) and the condition, beginning with " AND ", under which a row takes part
// in it. Fixed SQL text only.
struct NivelReceita {
    QString codigo;
    QString condicao;
};

// The seven levels of an inscription's own code `coluna`, finest first: a level takes part only when its
// own digits are not zero, so an inscription gives its code and each coarser code once (1112.02.00.00 gives
// itself, 1112, 1110, 1100 and 1000), and a code beginning with "0" never gives the all-zero code.
QList<NivelReceita> niveisInscricao(const QString &coluna);
// The seven levels of the code of the inscription that a write-off or execution points to, coarsest
// first: the finest takes the stored code whole and always takes part; a coarser level takes part only when
// its code differs from the next finer one (compared as text), so each distinct code comes once.
QList<NivelReceita> niveisReferidos(const QString &coluna);

// The write-off modality (MODALIDADE, a code of the court's MODALIDADE_BAIXA_DIVIDA_ATIVA) decides what a
// write-off reports: the law of modalities 1, 2 and 3 as STRZERO(number, 5) + "/" + year; the reason of
// modalities 1, 2, 3 and 7; the charges except for modality 4. A modality that is not a number is none of
// these.
int modalidade(const QString &texto);
QString leiDaBaixa(const QString &modalidade, const QString &numero, const QString &ano);
bool baixaTemMotivo(const QString &modalidade);
bool baixaTemEncargos(const QString &modalidade);

// IDVATN_NumProcessoTCE: the court process that originated a non-tax debt is reported only in the records
// of the revenue codes of the court's fines (1921.06.51.00, 1932.99.51.01), cut to 14 characters.
QString processoTCE(const QString &nivel, const QString &processo);

} // namespace DividaAtiva

// DIAR_IdentificTipo and DIAR_IdentificBeneficiado of a trip's beneficiary (TCMCE_DIARIA.Tipo_Identif,
// MATRICULA, CPF). Type "1", a servant: the registration's digits zero-padded to 10 ("4567" gives
// "0000004567"). Type "2": the CPF, punctuated in DIARIA.XML ("111.444.777-35"), as its bare digits in
// PRESTACAO_CONTAS_DIARIA.XML. Any other type: no identification. A servant whose registration holds no
// digit: in DIARIA.XML the type turns "2" and the CPF rule runs on the (empty) registration digits, so
// the identification stays empty; in PRESTACAO_CONTAS_DIARIA.XML the identification is simply empty.
enum class FormaBeneficiado { Diaria, PrestacaoContas };
struct Beneficiado {
    QString tipo;
    QString identificacao;
};
Beneficiado beneficiadoDiaria(const QString &tipo, const QString &matricula, const QString &cpf,
                              FormaBeneficiado forma);
// CFPESS_Codigo: the digits of the position code; a code of exactly six digits is written with a point
// before its last two ("123456" gives "1234.56", "12345" stays "12345").
QString codigoCargo(const QString &cargo);
} // namespace CodigosDespesa
