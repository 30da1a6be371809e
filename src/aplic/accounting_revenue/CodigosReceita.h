#pragma once

#include "Decimal.h"
#include "NumerosAditivos.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class ContextoGeracao;
class MotorGeracao;
class TabelaMemoria;

// What the revenue files (forecast, collection, annulments, collection targets) share: the expansion of a
// revenue code into its classification levels as pieces of SQL, the rule a file follows when a row's key
// is already in it, the bank-account form, the source-of-funds fields and the amount text of the
// warnings.
namespace CodigosReceita
{

// One classification level of a code in a query: the expression of the level's code and the condition
// (starting with AND, empty when none) under which a row takes part in the level. Fixed SQL text only.
struct NivelSQL {
    QString codigo;
    QString condicao;
};

// Forecast levels from the heading's court codes RT.N1 to RT.N7. A level takes part only when the digits
// it adds are not zero: levels 2, 3 and 4 test their own digit of RT.N2, RT.N3, RT.N4 (characters 3, 5,
// 7), levels 5 to 7 their group, so a heading never repeats a shorter level's code under a longer one.
QList<NivelSQL> niveisPrevisaoCabecalho();
// Forecast levels of a deduction's court code RD.COD_TCE (dddd.dd.dd.dd): its first 1, 2, 3, 4, 7, 10 and
// 13 characters, each when the digits it adds are not zero.
QList<NivelSQL> niveisPrevisaoDeducao();

// Collection levels 1 to 7 of the code expression x (dddd.dd.dd.dd, or an origin code with one group
// more): the code itself, then the code with its last one, two, ... groups zeroed. Each level is taken
// only when the code is more detailed than it, and levels 4, 5 and 6 only when their own digit (character
// 4, 3, 2 of x) is not zero, so that a code such as 1110.50.00.00 never gives the same level code twice.
QList<NivelSQL> niveisArrecadacao(const QString &x);

// Bimonthly-target levels of the code expression x: its first 1, 2, 3, 4, 7, 10 and 13 characters, each
// when the digits it adds are not zero.
QList<NivelSQL> niveisBimestrais(const QString &x);

// What a file does with a row whose key is already in it.
enum class PoliticaChave {
    SomaValor,      // the row's amount is added to the record that holds the key
    MantemPrimeiro, // the row is dropped: the first row of the key stays as it is
    Nenhuma,        // no key: every row becomes a record
};

// The records of a revenue file by key, under the file's rule for repeated keys. The amount column holds
// amounts as written ("150.00"); a merge rewrites it with the sum, through the run's formatter.
class RegistrosPorChave
{
  public:
    RegistrosPorChave(TabelaMemoria &tabela, PoliticaChave politica, const QString &campoValor);

    // The row of a new record (appended, empty, for the caller to fill), or -1 when the key was already
    // there and the row was merged into its record (valor added) or dropped.
    int acrescentar(const QStringList &chave, const Decimal &valor, const MotorGeracao &m);
    // Rows merged or dropped so far.
    int repetidas() const { return m_repetidas; }

  private:
    TabelaMemoria &m_tabela;
    PoliticaChave m_politica;
    int m_campoValor;
    QHash<QString, int> m_linhas;
    int m_repetidas = 0;
};

// The amount of a row as a number (an empty value is zero).
Decimal valorDe(const QString &texto);
// An amount as the warnings show it: thousands point, decimal comma, two decimals, at least
// digitosInteiros integer digits ("#,#00.00" is 2, "#,##0.00" is 1), its sign kept.
QString valorExibido(const Decimal &valor, int digitosInteiros);

// Source-of-funds fields of a record, as the revenue files write them from the query's columns
// DRIDS_CODIGO, DRGRP_CODIGO, DRESP_CODIGO and DESTREC_CODIGO of row l: use indicator and group zero-padded
// to 1, specification to 2, destination to 6, each cut to its size.
struct Fonte {
    QString iduso;
    QString grupo;
    QString especificacao;
    QString destinacao;
};
Fonte fonteDe(const TabelaMemoria &consulta, int l, const MotorGeracao &m);
// The four fields into record r (DRIDS_Codigo, DRGRP_Codigo, DRESP_Codigo, DESTREC_Codigo, whatever their
// case in the layout).
void definirFonte(TabelaMemoria &t, int r, const Fonte &f);

// A heading the court takes no collection or annulment of: its level code gives no record.
extern const QString RECEITA_EXCLUIDA;

// Bank, agency and account of a bank-side record: bank cut to 3, agency to 10, account to 16; under the
// entity's option "zero on the left of the bank account" the agency becomes its digits and letters padded
// to 10 and the account its padded 16 characters written as characters 2 to 15, "-" and the last one.
struct ContaBancaria {
    QString banco;
    QString agencia;
    QString conta;
};
ContaBancaria contaBancaria(const QString &banco, const QString &agencia, const QString &conta,
                            const ContextoGeracao &c, const MotorGeracao &m);

// The code the levels of a collection entry come from: the heading's origin code, else the budget line's.
extern const QString CODIGO_ARRECADADO;
// Source-of-funds columns of the execution line B (RECDIS) as the collection and annulment files select
// them: DRIDS_CODIGO, DRGRP_CODIGO, DRESP_CODIGO, DESTREC_CODIGO (zero-padded to 6).
extern const QString FONTE_EXECUCAO;
// DESTREC_OUTRO of line B: the description of source "999999" ("OUTROS" without one), else empty.
extern const QString OUTRA_DESTINACAO;
// The budget lines (RECORC, alias RO) of a heading (RT) grouped by entity and source of funds, their
// budgeted totals (TOTOR) summed: a forecast joins each source of its code once, however many lines the
// source has.
extern const QString LINHAS_ORCAMENTO_AGRUPADAS;
// The same lines as an inner join, with FONTES, the count of the code's sources in the entity.
extern const QString LINHAS_ORCAMENTO_POR_FONTE;

// An amount split in proportion to the weights: each part rounded to the cent (halves away from zero) but
// the last, which takes what the others leave, so that the parts add up to the amount exactly. Weights that
// add up to zero split it in equal parts. Throws ErroAplicacao when a value has more than two decimals.
QList<Decimal> repartir(const Decimal &valor, const QList<Decimal> &pesos);

// The forecasts a query counts whole under each of their parts, and what each row of the query must change
// to count each part's share instead. PREREC has one forecast per revenue code and no source of funds, so
// the forecast queries join it to every source its code is budgeted in (the grouped lines above) and to
// every budget line a deduction is configured on; where there is more than one, each part takes its share
// of the budget (the parts' TOTOR), so that a code's rows summed over its parts equal its forecast. The
// parts of a forecast are ordered as the database orders them, and repartir gives the rounding to the
// last. `linhas` holds one row per level code, part and forecast, with the columns: the key of the query's
// row the part is in (colunasChave), the forecast (colunaGrupo), the part (colunasParte), its weight
// (colunaPeso) and the forecast's amounts (colunasValor, the same on every row of a forecast; null counts as
// zero). A row repeated (the same key, forecast and part) counts once, as the union of the query's levels
// counts it.
class RepartoPrevisao
{
  public:
    RepartoPrevisao() = default;
    RepartoPrevisao(const TabelaMemoria &linhas, const QStringList &colunasChave, const QString &colunaGrupo,
                    const QStringList &colunasParte, const QString &colunaPeso,
                    const QStringList &colunasValor);
    // What amount `valor` of the query's row of that key (its texts, blanks trimmed) changes by: the sum of
    // its parts' shares less the forecasts it counted whole; zero when no split forecast is in it.
    Decimal ajuste(const QStringList &chave, int valor = 0) const;
    // The key of row l of a query, from its columns of those names.
    static QStringList chaveDe(const TabelaMemoria &t, int l, const QStringList &colunas);

  private:
    QHash<QString, QList<Decimal>> m_ajustes;
};
// The key of the forecast files' rows a part is in: the level code and the source of funds, as the queries
// name the columns (ESPRC_CODIGO, DRIDS_CODIGO, DRGRP_CODIGO, DRESP_CODIGO, DESTREC_CODIGO).
extern const QStringList NIVEL_E_FONTE;

// The deduction an entry (RECEIT, alias A) posted to a deduction line (A.FICHADEDUZ) counts under, as
// "INNER JOIN RECORC_DEDUCOES RD ...". The table's key is the line and the deducted code, and a line may
// carry more than one deduction; the entry takes one: the deduction whose own code (CODRE_REF) is the code
// of the entry's revenue line (A.FICHA), else the one that deducts the line's own code, else the first by
// deducted code.
QString deducaoDoLancamento();
// Warns of each deduction line of the entries `lancamentos` reads ("FROM RECEIT A ... WHERE ...", the
// deduction join above among its joins) whose deductions give different court codes, where the entry's
// revenue line names none of them: its deductions and the one the entries go under. numero and assunto:
// the log code of the warning.
void avisarDeducoesDaFicha(MotorGeracao &m, const FragmentoSQL &lancamentos, int numero,
                           const QString &assunto);
// Two values as the database orders them: nulls first, texts without their trailing blanks (the database
// compares texts padded with blanks). The grouped passes read in one statement put their rows back in the
// order the database gave them.
int compararComoBanco(const QVariant &a, const QVariant &b);
// Entries (A.DTLAN) of the load's month in the exercise year, the month bound (and the same month as a
// range of dates, so that the entries are read through the index of their date).
FragmentoSQL mesDoLancamento(const ContextoGeracao &c);
// The selects joined by separador, followed by fim.
FragmentoSQL unir(const QList<FragmentoSQL> &selecoes, const QString &separador, const QString &fim);

// One grouped select of a union of selects per classification level, worked out from the rows of one grouped
// pass over the entries (`linhas`), so that the entries are read once instead of once per select. A row of
// the pass takes part when `participa` says so; each column of the union but the last comes from the pass's
// column `colunas[k]`, or is `fixos[k]` where that is -1; the last column is the sum of the pass's column
// `soma`.
struct SelecaoNivel {
    const TabelaMemoria *linhas = nullptr;
    std::function<bool(const TabelaMemoria &, int)> participa;
    std::vector<int> colunas;
    std::vector<QVariant> fixos;
    int soma = -1;
};

// The rows "sel1 UNION ALL sel2 ... ORDER BY ordem" gives, each select "GROUP BY" every column of the
// union but the last, that one "SUM(...)" (null when it summed no value): per select, the rows of the same
// values summed and ordered by those values as the database orders them (nulls first, texts without their
// trailing blanks); the selects one after the other; then the whole ordered by the union's columns `ordem`,
// rows whose columns of `ordem` are equal keeping the union's order. `colunas`: the union's columns.
TabelaMemoria uniaoDeNiveis(const QList<DefCampo> &colunas, const std::vector<SelecaoNivel> &selecoes,
                            const std::vector<int> &ordem);

} // namespace CodigosReceita
