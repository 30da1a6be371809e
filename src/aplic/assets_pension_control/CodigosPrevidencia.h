#pragma once

#include "LinhaArquivo.h"
#include "NumerosAditivos.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class ContextoGeracao;
class MotorGeracao;
class TDMAplic2017;

// What the pension-fund and social-security files share: each file is a description (file, layout, where
// its rows are kept, and per field its kind, width, source column and formatting), and one routine walks
// the file's query and fills one record per row from that description. No pension-fund file has a
// primary-key or foreign-key check, and none checks its rows, but for the law of the social-security
// registers, which their generators do before each record.
namespace CodigosPrevidencia
{

// How a value reaches its field: S n the first n characters; I the value as it is ("0" when empty); V an
// amount with two decimals ("0.00" when empty); D a date DD/MM/YYYY ("00/00/0000" when empty); VNA n an
// amount cut to n decimals without trailing zeros (the headless run writes two decimals). Every value goes
// through the run's formatter.
enum class Marca { S, I, V, D, VNA };

// A field left null when a text equals valor: a column of the query's row (coluna) or a field the record
// already holds (campo). Neither named: the field is always filled.
struct Vazio {
    const char16_t *coluna = nullptr;
    const char16_t *campo = nullptr;
    const char16_t *valor = nullptr;
};

struct Campo {
    const char16_t *nome;   // the field of the file, as the layout names it
    int largura;            // width of a text field; 0 for an integer field
    const char16_t *coluna; // the query's column, or a value the generator works out for the row
    Marca marca;
    int n = 0; // the n of S n and VNA n
    Vazio vazio = {};
};

struct ArquivoPrevidencia {
    const char16_t *arquivo;  // "RPPS_INVESTIMENTO.XML"
    const char16_t *layout;   // "RPPS_INVESTIMENTO"
    const char16_t *resolver; // where the user keeps the rows (a value that is not an integer points there)
    QList<Campo> campos;      // in file order
};

// The value of a field by its mark, through the run's formatter.
QString formatar(const MotorGeracao &m, Marca marca, const QString &valor, int n);

// The layout of a file from its description.
void declarar(TDMAplic2017 &dados, const ArquivoPrevidencia &arquivo);

// Values a generator works out for the current row before its record (a law reference), by the name its
// fields give as column.
using Calculados = QHash<QString, QString>;
using AntesDoRegistro = std::function<void(MotorGeracao &, Calculados &)>;
// The names of the values that several generators work out: the row's law reference, the name of the
// row's PDF document, and the empty value of a field always sent blank.
inline const QString LEI_REFERENCIA = QStringLiteral("LEI_REFERENCIA");
inline const QString DOCUMENTO = QStringLiteral("DOCUMENTO");
inline const QString SEM_VALOR = QStringLiteral("SEM_VALOR");

// What a row of the file becomes: the values the generator works out (antes, when given), then one record
// from the description. An integer field whose text is not a whole number is logged as an error of the row
// (pointing at the file's register) and left null, so the run goes on; an empty text leaves it null.
RegistroDaLinha registroDaLinha(const ArquivoPrevidencia &arquivo, const AntesDoRegistro &antes = {});
// The file on the engine's loop: its query (an empty text: the file goes without rows) and a record per
// row. The query chooses the entity's rows itself (ContextoGeracao::daEntidade).
void gerar(ContextoGeracao &c, const ArquivoPrevidencia &arquivo, const ConsultaArquivo &consulta,
           const AntesDoRegistro &antes = {});
void gerar(ContextoGeracao &c, const ArquivoPrevidencia &arquivo, const FragmentoSQL &consulta,
           const AntesDoRegistro &antes = {});

// The load's month in a query ("01".."12", "99" in the initial load) and the exercise year, both as the
// tables keep them, after the entity code: {entity, year, month}.
QVariantList entidadeAnoMes(const ContextoGeracao &c);

} // namespace CodigosPrevidencia
