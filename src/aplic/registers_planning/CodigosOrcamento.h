#pragma once

#include <QString>
#include <QVariant>

#include <QList>
#include <utility>

class ContextoGeracao;
class MotorGeracao;
class TabelaMemoria;

// What the budget files of the group share: the load's month as the queries bind it, the budget
// classification of a ficha as the select list names it and as the record writes it, and the first row of
// the budget parameters.
namespace CodigosOrcamento
{

// The month of the load as the number the queries compare with EXTRACT(MONTH ...).
QVariant mesCarga(const ContextoGeracao &c);

// Whether a text is empty or only blanks.
inline bool vazio(const QString &s)
{
    return s.trimmed().isEmpty();
}
// Whether a text has a digit anywhere.
inline bool temDigito(const QString &s)
{
    for (const QChar ch : s)
        if (ch.isDigit())
            return true;
    return false;
}

// The classification of a ficha of table alias a under the layout names, in the order of the budget
// files (organ, unit, function, sub-function, program, project/activity, category, group, modality,
// element, sub-element), each followed by ", ".
QString colunasClassificacao(const QString &a);

// How the classification and source codes reach the record.
enum class Preenchimento {
    // Codes cut to the field width as they come (Ret S), the sources zero-padded.
    Cortado,
    // Every code zero-padded to the field width first, then cut.
    ComZeros,
};

// Field name and value of the classification and source fields of the current row of the query
// (columns ORG_CODIGO ... SELDE_CODIGO, DRIDS_CODIGO, DRGRP_CODIGO, DRESP_CODIGO, DESTREC_CODIGO): the
// unit and the project/activity number under the entity's options, the other codes as preenchimento says.
QList<std::pair<QString, QVariant>> classificacao(MotorGeracao &m, Preenchimento preenchimento);

// Sets the pairs into row r of the record.
void definir(TabelaMemoria &t, int r, const QList<std::pair<QString, QVariant>> &campos);

// The budget law of the first row of PARAMORC: its number and the year of its date; both empty when the
// table has no row. Throws ErroBanco when the database refuses the query.
struct LeiOrcamento {
    QString numero;
    QString ano;
};
LeiOrcamento leiOrcamento(MotorGeracao &m);

// The court code of the chosen entity (TABEMPRESA.COD_TCE, "0" when it has none). The run driver sets it
// before the run; a run that did not (the headless run) has it read here.
QString codigoTceEntidade(MotorGeracao &m);

} // namespace CodigosOrcamento
