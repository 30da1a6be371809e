/*
 * Turns the chosen columns of a table into a set of text keys, so that a look-up is one hash probe
 * instead of a walk over the rows. The constructor and contem() both build keys through
 * chaveDosValores(), which is what makes a stored value and a searched one comparable. The set is
 * a snapshot: later changes to the table do not reach it.
 */
#include "IndiceChaves.h"

namespace
{

// Keeps neighbouring columns apart: without it ("1", "23") and ("12", "3") would give the same
// key.
const QChar SEPARADOR(0x1F);
const QString NULO = QStringLiteral("\x01nulo");

bool numerico(TipoCampo t)
{
    return t == TipoCampo::Inteiro || t == TipoCampo::Real || t == TipoCampo::Decimal;
}

// A value in the form every copy of it takes in a key: numbers by value, texts as they are.
QString formaDoValor(TipoCampo tipo, const QVariant &v, bool *valida)
{
    if (v.isNull())
        return NULO;
    if (tipo == TipoCampo::Inteiro) {
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            // The text " 007 " becomes 7 and so the key "7"; "7.0" is no whole number and yields
            // no key.
            const qlonglong n = v.toString().trimmed().toLongLong(&ok);
            if (!ok) {
                *valida = false;
                return {};
            }
            return QString::number(n);
        }
        return QString::number(v.toLongLong());
    }
    if (numerico(tipo)) {
        // Exact decimal text of the table ("-12.50"); a value given as text with a comma is read the same.
        QString s = v.toString().trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok) {
            *valida = false;
            return {};
        }
        // 17 significant digits tell any two different doubles apart; "12,50" and "12.5" both end
        // as "12.5".
        return QString::number(d, 'g', 17);
    }
    if (tipo == TipoCampo::Data)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

} // namespace

IndiceChaves::IndiceChaves(const TabelaMemoria &tabela, const QStringList &campos) : m_campos(campos)
{
    QList<int> colunas;
    for (const QString &c : campos) {
        const int i = tabela.campoObrigatorio(c);
        colunas.append(i);
        m_tipos.append(tabela.campos().at(i).tipo);
    }
    const int n = tabela.quantidade();
    m_chaves.reserve(n);
    QVariantList valores;
    for (int r = 0; r < n; ++r) {
        valores.clear();
        for (int c : colunas)
            valores.append(tabela.valor(r, c));
        bool valida = true;
        const QString k = chaveDosValores(valores, &valida);
        // A row with an unreadable number is left out, so no look-up can match it.
        if (valida)
            m_chaves.insert(k);
    }
}

QString IndiceChaves::chaveDosValores(const QVariantList &valores, bool *valida) const
{
    QString k;
    for (int i = 0; i < valores.size(); ++i) {
        if (i > 0)
            k += SEPARADOR;
        // formaDoValor() only ever sets valida to false, so the caller must start it at true.
        k += formaDoValor(m_tipos.at(i), valores.at(i), valida);
    }
    return k;
}

bool IndiceChaves::contem(const QVariantList &valores) const
{
    // Must come before the key is built, since m_tipos is indexed by the position of each value.
    if (valores.size() != m_campos.size() || m_campos.isEmpty())
        return false;
    bool valida = true;
    const QString k = chaveDosValores(valores, &valida);
    return valida && m_chaves.contains(k);
}

bool IndiceChaves::contem(const QStringList &valores) const
{
    QVariantList v;
    v.reserve(valores.size());
    for (const QString &s : valores)
        v.append(s);
    return contem(v);
}
