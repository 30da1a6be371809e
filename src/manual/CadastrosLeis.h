#pragma once

#include "DescricaoCadastro.h"

#include <QDate>
#include <QStringList>

#include <optional>

class TDM;
class TabelaMemoria;

// The system's own register of the laws of every entity (menu item "01.00 - Lei"): TCEMT_LEI through
// CdsLei, keyless, read in the order of entity, year and number. Every other register and many generators
// check laws against it.
const DescricaoCadastro &descricaoLeiManual();

// The nature list from the court's table NATUREZA_LEI: per row the code zero-padded to two digits, "-" and
// the first 27 characters of the description (30 at most, the width of NATUREZA), sorted by text.
QList<ItemLista> itensNaturezaLei(const TabelaMemoria &natureza);

// A law named by the budget tables, as the import reads it.
struct LeiOrcamento {
    int empresa = 0;
    QString texto;  // the law as the source table writes it
    QDate data;     // approval date; null when the source has none
    QString origem; // the source table ("PPA_CADASTRO", "CADDECRETO", "PARAMORC", "TABUNIDADE")
};

// The law number of a source text: the whole number before the first "/" when ateBarra and the text holds
// one, else the whole text; blanks around it do not count. Nothing when it is not a whole number.
std::optional<int> numeroLeiImportada(const QString &texto, bool ateBarra);

// The laws that PPA_CADASTRO (LEI not empty; DTAPROV, else DTLEI), CADDECRETO (DTLEI not null), PARAMORC
// (every row) and TABUNIDADE (LEI_NUMERO and DT_LEI not null) name, each for the installation's entity,
// one statement with every value bound.
QList<LeiOrcamento> leisDoOrcamento(TDM &dm);

struct ImportacaoLeis {
    int acrescentadas = 0;
    // The source texts that are not a law number ("LC 5/2017 (PPA_CADASTRO)"): left out, nothing else is.
    QStringList ignoradas;
};

// Appends to the register's table (CdsLei) each law whose number and year it does not hold yet for any
// entity, rows appended here included: sphere "3-Municipal", nature "5-Outros", Altera Lei "N", the
// approval date when the source has one; the year is the date's, 0 without a date. A text that is not a
// law number is left out and listed.
ImportacaoLeis importarLeis(const QList<LeiOrcamento> &fontes, TabelaMemoria &leis);
