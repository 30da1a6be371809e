/*
 * Maps column kinds to packet type names and back. tipoPacoteDe and subtipoDe give the pair of
 * names for a column, preferring the names it already carries; tipoDoPacote turns such a pair into
 * a kind. The default pairs must lead back to the kind they came from, so a change to a default
 * has to be matched in the reverse table.
 */
#include "PacoteComum.h"

QString tipoPacoteDe(const DefCampo &c)
{
    if (!c.tipoPacote.isEmpty())
        return c.tipoPacote;
    switch (c.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo:
        return QStringLiteral("string");
    case TipoCampo::Memo:
    // Memo and binary share this name; only the subtype, "Text" or "Binary" by default, tells them
    // apart.
    case TipoCampo::Binario:
        return QStringLiteral("bin.hex");
    case TipoCampo::Inteiro:
        return QStringLiteral("i4");
    case TipoCampo::Real:
        return QStringLiteral("r8");
    case TipoCampo::Decimal:
        return QStringLiteral("fixed");
    case TipoCampo::Data:
        return QStringLiteral("date");
    case TipoCampo::Hora:
        return QStringLiteral("time");
    case TipoCampo::DataHora:
        return QStringLiteral("dateTime");
    case TipoCampo::Booleano:
        return QStringLiteral("boolean");
    }
    return QStringLiteral("string");
}

QString subtipoDe(const DefCampo &c)
{
    if (!c.subtipo.isEmpty())
        return c.subtipo;
    switch (c.tipo) {
    case TipoCampo::TextoFixo:
        return QStringLiteral("FixedChar");
    case TipoCampo::Memo:
        return QStringLiteral("Text");
    case TipoCampo::Binario:
        // A column read from a packet keeps the subtype it had there, none included.
        return c.tipoPacote.isEmpty() ? QStringLiteral("Binary") : QString();
    // The other kinds are settled by the type name alone and need no subtype.
    default:
        return QString();
    }
}

std::optional<TipoCampo> tipoDoPacote(const QString &tipoPacote, const QString &subtipo)
{
    struct Tipo {
        const char *nome;
        TipoCampo tipo;
    };
    static const Tipo tipos[] = {
        {"string", TipoCampo::Texto},
        {"string.uni", TipoCampo::Texto},
        {"i1", TipoCampo::Inteiro},
        {"i2", TipoCampo::Inteiro},
        {"i4", TipoCampo::Inteiro},
        {"i8", TipoCampo::Inteiro},
        {"ui1", TipoCampo::Inteiro},
        {"ui2", TipoCampo::Inteiro},
        {"ui4", TipoCampo::Inteiro},
        {"r4", TipoCampo::Real},
        {"r8", TipoCampo::Real},
        {"boolean", TipoCampo::Booleano},
        {"fixed", TipoCampo::Decimal},
        {"fixedFMT", TipoCampo::Decimal},
        {"date", TipoCampo::Data},
        {"time", TipoCampo::Hora},
        {"dateTime", TipoCampo::DataHora},
        {"SQLdateTime", TipoCampo::DataHora},
        {"SQLdateTimeOffset", TipoCampo::DataHora},
        {"bin.hex", TipoCampo::Binario},
        {"nested", TipoCampo::Binario},
    };
    // Case is ignored, so "DATETIME" finds "dateTime".
    auto igual = [](const QString &a, const char *b) {
        return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    for (const Tipo &t : tipos) {
        if (!igual(tipoPacote, t.nome))
            continue;
        // The subtype refines the result only for the string names and "bin.hex". Elsewhere, or
        // with an unlisted subtype, the table's kind stands: "string" with an empty subtype is
        // Texto, "bin.hex" with "Binary" is Binario.
        if (t.tipo == TipoCampo::Texto && (igual(subtipo, "FixedChar") || igual(subtipo, "FixedWideChar")))
            return TipoCampo::TextoFixo;
        if (igual(tipoPacote, "bin.hex") && (igual(subtipo, "Text") || igual(subtipo, "WideText")))
            return TipoCampo::Memo;
        return t.tipo;
    }
    return std::nullopt;
}
