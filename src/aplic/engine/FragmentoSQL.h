#pragma once

#include <QString>
#include <QVariantList>

// A piece of a statement with the values its "?" take, in order, so that text and values travel together.
// Pieces join with +, values following their text.
struct FragmentoSQL {
    QString texto;
    QVariantList parametros;

    FragmentoSQL &operator+=(const FragmentoSQL &outro)
    {
        texto += outro.texto;
        parametros += outro.parametros;
        return *this;
    }
    FragmentoSQL &operator+=(const QString &mais)
    {
        texto += mais;
        return *this;
    }
};

inline FragmentoSQL operator+(FragmentoSQL a, const FragmentoSQL &b)
{
    a.texto += b.texto;
    a.parametros += b.parametros;
    return a;
}

inline FragmentoSQL operator+(FragmentoSQL a, const QString &texto)
{
    a.texto += texto;
    return a;
}

inline FragmentoSQL operator+(const QString &texto, const FragmentoSQL &b)
{
    return FragmentoSQL{texto + b.texto, b.parametros};
}
