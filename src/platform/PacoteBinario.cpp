/*
 * Turns an in-memory table into a compact byte stream and back. Writing goes through Escritor,
 * which appends to a BufferSaida; reading goes through Leitor, which moves one cursor over the
 * caller's bytes and throws FalhaPacote at the first thing it cannot accept, so no half-read table
 * is returned. The stream has no field markers: both sides must handle header, columns, rows and
 * values in the same order and with the same sizes, and a change to one side needs the matching
 * change in the other. The column definitions come first because they decide how each value is
 * decoded.
 */
#include "PacoteBinario.h"

#include "PacoteComum.h"

#include <QSet>

#include <cstring>
#include <memory>

namespace
{

constexpr unsigned char kAssinatura[4] = {0x96, 0x19, 0xE0, 0xBD};
constexpr quint16 kVersao = 1;
constexpr quint16 kRevisao = 0;

// Kind codes of the file, fixed here so that reordering TipoCampo never changes the layout.
struct CodigoTipo {
    TipoCampo tipo;
    unsigned char codigo;
};
// Used in both directions: gravar looks up the code by kind, ler the kind by code. A code already
// in files must keep its meaning, and a new kind needs a row here, or gravar writes code 0, which
// ler refuses.
constexpr CodigoTipo kCodigos[] = {
    {TipoCampo::Texto, 1},    {TipoCampo::TextoFixo, 2}, {TipoCampo::Memo, 3},     {TipoCampo::Inteiro, 4},
    {TipoCampo::Real, 5},     {TipoCampo::Decimal, 6},   {TipoCampo::Data, 7},     {TipoCampo::Hora, 8},
    {TipoCampo::DataHora, 9}, {TipoCampo::Booleano, 10}, {TipoCampo::Binario, 11},
};

// ---- writing -------------------------------------------------------------------------------------

struct Escritor {
    BufferSaida &b;

    // Writes the low byte first by shifting, so the result does not depend on the machine's byte
    // order: a quint16 of 0x0102 goes out as 02 01. Negative numbers go out in two's complement,
    // cut to the size of T. The room is requested before the loop because the writes through b.p
    // check nothing.
    template <typename T> void inteiro(T v)
    {
        b.garantir(sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i)
            *b.p++ = char((quint64(v) >> (8 * i)) & 0xFF);
    }
    void u8(unsigned v) { inteiro<quint8>(quint8(v)); }
    void texto(QStringView s)
    {
        // The count is in UTF-16 units, not characters: a character outside the basic plane counts
        // as two and takes four bytes.
        inteiro<quint32>(quint32(s.size()));
        b.garantir(2 * s.size());
        for (const QChar c : s) {
            *b.p++ = char(c.unicode() & 0xFF);
            *b.p++ = char(c.unicode() >> 8);
        }
    }
    // Writes one marker byte, 0 for null or 1, and then the payload that Leitor::valor expects for
    // the same kind. The marker of a date or time waits until the value has proved valid, so an
    // invalid one is stored as a null instead of a payload the reader would refuse.
    void valor(const DefCampo &d, const QVariant &v)
    {
        if (v.isNull()) {
            u8(0);
            return;
        }
        switch (d.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::TextoFixo:
        case TipoCampo::Memo:
        case TipoCampo::Decimal:
            u8(1);
            texto(v.toString());
            return;
        case TipoCampo::Inteiro:
            u8(1);
            inteiro<qint64>(v.toLongLong());
            return;
        case TipoCampo::Real: {
            const double x = v.toDouble();
            quint64 bits;
            // Copying the bit pattern keeps the double exact, with no rounding through text.
            std::memcpy(&bits, &x, sizeof bits);
            u8(1);
            inteiro<quint64>(bits);
            return;
        }
        case TipoCampo::Data: {
            const QDate dt = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            if (!dt.isValid())
                return u8(0);
            u8(1);
            inteiro<qint64>(dt.toJulianDay());
            return;
        }
        case TipoCampo::Hora: {
            const QTime h = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
            if (!h.isValid())
                return u8(0);
            u8(1);
            inteiro<qint32>(h.msecsSinceStartOfDay());
            return;
        }
        case TipoCampo::DataHora: {
            // A plain date in a date-and-time column is taken as midnight local time.
            const QDateTime dt =
                v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
            if (!dt.isValid())
                return u8(0);
            u8(1);
            inteiro<qint64>(dt.date().toJulianDay());
            inteiro<qint32>(dt.time().msecsSinceStartOfDay());
            switch (dt.timeSpec()) {
            case Qt::LocalTime:
                u8(0);
                // The offset is written even where it means nothing, so that this kind has a fixed
                // payload of 17 bytes (8 + 4 + 1 + 4) for the reader.
                inteiro<qint32>(0);
                break;
            case Qt::UTC:
                u8(1);
                inteiro<qint32>(0);
                break;
            default: // a fixed offset or a named zone: the offset of that moment keeps it exact
                u8(2);
                inteiro<qint32>(dt.offsetFromUtc());
                break;
            }
            return;
        }
        case TipoCampo::Booleano:
            u8(1);
            u8(v.toBool() ? 1 : 0);
            return;
        case TipoCampo::Binario: {
            const QByteArray x = v.toByteArray();
            u8(1);
            inteiro<quint32>(quint32(x.size()));
            b.acrescentar(x.constData(), x.size());
            return;
        }
        }
    }
    // vs must hold at least one value per column, in column order; the index is not checked.
    void valores(const QList<DefCampo> &campos, const std::vector<QVariant> &vs)
    {
        for (int i = 0; i < campos.size(); ++i)
            valor(campos[i], vs[size_t(i)]);
    }
};

// ---- reading -------------------------------------------------------------------------------------

class Leitor
{
  public:
    Leitor(const char *dados, qsizetype tamanho) : m_ini(dados), m_p(dados), m_fim(dados + tamanho) {}

    [[noreturn]] void falhar(const QString &detalhe) const { throw FalhaPacote{detalhe, m_p - m_ini}; }
    // Reports the end of the data as the position, whereas falhar reports where the cursor stands.
    [[noreturn]] void truncado() const
    {
        throw FalhaPacote{QStringLiteral("o arquivo termina antes do fim do pacote"), m_fim - m_ini};
    }
    qsizetype resta() const { return m_fim - m_p; }
    void exigir(qsizetype n) const
    {
        // Comparing with the bytes left, rather than advancing m_p by n first, avoids forming a
        // pointer beyond the buffer.
        if (n < 0 || resta() < n)
            truncado();
    }
    // Reverses Escritor::inteiro. The conversion to T brings the sign back: four FF bytes read as
    // qint32 give -1. The cursor moves only after the length check.
    template <typename T> T inteiro()
    {
        exigir(sizeof(T));
        quint64 v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= quint64(static_cast<unsigned char>(m_p[i])) << (8 * i);
        m_p += sizeof(T);
        return T(v);
    }
    unsigned u8() { return inteiro<quint8>(); }
    bool logico()
    {
        const unsigned v = u8();
        // Only 0 and 1 are accepted, which also catches a cursor that has lost its place in the
        // stream.
        if (v > 1)
            falhar(QStringLiteral("marca %1 inválida no pacote binário").arg(v));
        return v == 1;
    }
    QString texto()
    {
        const quint32 n = inteiro<quint32>();
        // Checked before the string is allocated, so a false length cannot ask for more memory
        // than the data justifies.
        exigir(2 * qsizetype(n));
        QString s(qsizetype(n), Qt::Uninitialized);
        char16_t *d = reinterpret_cast<char16_t *>(s.data());
        for (quint32 i = 0; i < n; ++i)
            d[i] = char16_t(static_cast<unsigned char>(m_p[2 * i]) |
                            (static_cast<unsigned char>(m_p[2 * i + 1]) << 8));
        m_p += 2 * qsizetype(n);
        return s;
    }
    // Mirrors Escritor::valor kind by kind. A null comes back as an invalid QVariant and has no
    // payload to skip.
    QVariant valor(const DefCampo &d)
    {
        if (!logico())
            return QVariant();
        switch (d.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::TextoFixo: {
            QString s = texto();
            // A width of 0 means no limit. With a width of 10, an 11-unit text is refused rather
            // than cut.
            if (d.largura > 0 && s.size() > d.largura)
                falhar(QStringLiteral("valor \"%1\" com %2 caracteres no campo %3, de largura %4")
                           .arg(s.left(60))
                           .arg(s.size())
                           .arg(d.nome)
                           .arg(d.largura));
            return QVariant(std::move(s));
        }
        case TipoCampo::Memo:
            return QVariant(texto());
        case TipoCampo::Decimal: {
            const QString s = texto();
            // An empty text passes although decimalValido rejects it, because the writer stores a
            // non-null empty value that way.
            if (!s.isEmpty() && !decimalValido(s))
                falhar(QStringLiteral("valor \"%1\" inválido para o campo %2").arg(s.left(60), d.nome));
            return QVariant(s);
        }
        case TipoCampo::Inteiro:
            return QVariant(qlonglong(inteiro<qint64>()));
        case TipoCampo::Real: {
            const quint64 bits = inteiro<quint64>();
            double x;
            std::memcpy(&x, &bits, sizeof x);
            return QVariant(x);
        }
        case TipoCampo::Data: {
            const QDate dt = QDate::fromJulianDay(inteiro<qint64>());
            if (!dt.isValid())
                falhar(QStringLiteral("data inválida no campo %1").arg(d.nome));
            return QVariant(dt);
        }
        case TipoCampo::Hora: {
            const qint32 ms = inteiro<qint32>();
            // A day has 86,400,000 milliseconds, so the last valid value is 86,399,999.
            if (ms < 0 || ms >= 86400000)
                falhar(QStringLiteral("hora inválida no campo %1").arg(d.nome));
            return QVariant(QTime::fromMSecsSinceStartOfDay(ms));
        }
        case TipoCampo::DataHora: {
            const QDate dt = QDate::fromJulianDay(inteiro<qint64>());
            const qint32 ms = inteiro<qint32>();
            const unsigned zona = u8();
            const qint32 deslocamento = inteiro<qint32>();
            // All four parts are read before being judged. The offset may be at most one day
            // (86,400 seconds) either way.
            if (!dt.isValid() || ms < 0 || ms >= 86400000 || zona > 2 || deslocamento < -86400 ||
                deslocamento > 86400)
                falhar(QStringLiteral("data e hora inválidas no campo %1").arg(d.nome));
            const QTime h = QTime::fromMSecsSinceStartOfDay(ms);
            if (zona == 1)
                return QVariant(QDateTime(dt, h, Qt::UTC));
            if (zona == 2)
                return QVariant(QDateTime(dt, h, Qt::OffsetFromUTC, deslocamento));
            return QVariant(QDateTime(dt, h));
        }
        case TipoCampo::Booleano:
            return QVariant(logico());
        case TipoCampo::Binario: {
            const quint32 n = inteiro<quint32>();
            exigir(qsizetype(n));
            // This constructor copies the bytes, so the value does not depend on the caller's
            // buffer afterwards.
            const QByteArray x(m_p, qsizetype(n));
            m_p += n;
            return QVariant(x);
        }
        }
        return QVariant();
    }
    std::vector<QVariant> valores(const QList<DefCampo> &campos)
    {
        std::vector<QVariant> vs(size_t(campos.size()));
        for (int i = 0; i < campos.size(); ++i)
            vs[size_t(i)] = valor(campos[i]);
        return vs;
    }

    TabelaMemoria ler();

  private:
    const char *m_ini;
    const char *m_p;
    const char *m_fim;
};

// Reads signature, version, columns and rows in that order, and builds the table only when
// everything has been accepted.
TabelaMemoria Leitor::ler()
{
    exigir(8);
    if (std::memcmp(m_p, kAssinatura, 4) != 0)
        falhar(QStringLiteral("o arquivo não é um pacote binário"));
    m_p += 4;
    const quint16 versao = inteiro<quint16>();
    const quint16 revisao = inteiro<quint16>();
    if (versao != kVersao || revisao > 3)
        falhar(QStringLiteral("pacote binário na versão %1.%2, que este programa não lê")
                   .arg(versao)
                   .arg(revisao));

    // Every count is checked against the bytes left, so a damaged file never makes us reserve much.
    const quint32 nCampos = inteiro<quint32>();
    // Even a column with empty texts takes 22 bytes (4 + 1 + 4 + 4 + 4 + 4 + 1), so a bound of 15
    // per column never refuses a complete file.
    if (qsizetype(nCampos) > resta() / 15)
        truncado();
    QList<DefCampo> campos;
    QSet<QString> nomes;
    for (quint32 i = 0; i < nCampos; ++i) {
        DefCampo d;
        d.nome = texto();
        const unsigned codigo = u8();
        bool conhecido = false;
        for (const CodigoTipo &c : kCodigos)
            if (c.codigo == codigo) {
                d.tipo = c.tipo;
                conhecido = true;
            }
        if (!conhecido)
            falhar(QStringLiteral("tipo %1 do campo %2 não reconhecido").arg(codigo).arg(d.nome));
        d.largura = inteiro<qint32>();
        d.decimais = inteiro<qint32>();
        d.subtipo = texto();
        d.tipoPacote = texto();
        const unsigned marcas = u8();
        // The four flags add up to 15 (1 + 2 + 4 + 8); a higher value has a bit with no meaning
        // here.
        if (marcas > 15)
            falhar(QStringLiteral("marcas inválidas no campo %1").arg(d.nome));
        d.somenteLeitura = marcas & 1;
        d.obrigatorio = marcas & 2;
        d.oculto = marcas & 4;
        d.ligacao = marcas & 8;
        // The same type names the XML forms carry, each standing for its own kind.
        if (tipoDoPacote(tipoPacoteDe(d), subtipoDe(d)) != d.tipo)
            falhar(QStringLiteral("tipo \"%1\" (subtipo \"%2\") não corresponde ao campo %3")
                       .arg(tipoPacoteDe(d), subtipoDe(d), d.nome));
        if (d.largura < 0 || d.largura > kLarguraMaxima || d.decimais < 0 || d.decimais > kLarguraMaxima)
            falhar(QStringLiteral("largura inválida no campo %1").arg(d.nome));
        // Names are compared in upper case, so "Valor" and "VALOR" count as the same column.
        if (nomes.contains(d.nome.toUpper()))
            falhar(QStringLiteral("campo %1 repetido").arg(d.nome));
        nomes.insert(d.nome.toUpper());
        campos.append(d);
    }

    const quint32 nLinhas = inteiro<quint32>();
    // A row takes at least its state byte and one marker per column. With 3 columns and 40 bytes
    // left, at most 10 rows can follow. This must come before the reserve below.
    if (qsizetype(nLinhas) > resta() / (1 + qsizetype(nCampos)))
        truncado();
    std::vector<TabelaMemoria::Linha> linhas;
    linhas.reserve(nLinhas);
    for (quint32 i = 0; i < nLinhas; ++i) {
        TabelaMemoria::Linha l;
        const unsigned estado = u8();
        // gravar writes the numeric value of EstadoLinha itself, so renumbering that enum would
        // break the match with these cases.
        switch (estado) {
        case 0:
            l.estado = EstadoLinha::Inalterada;
            break;
        case 2:
            l.estado = EstadoLinha::Excluida;
            break;
        case 4:
            l.estado = EstadoLinha::Inserida;
            break;
        case 8:
            l.estado = EstadoLinha::Modificada;
            // The original values stand before the current ones, in the same column layout. A
            // marker of 0 leaves originais null.
            if (logico())
                l.originais = std::make_shared<const std::vector<QVariant>>(valores(campos));
            break;
        default:
            falhar(QStringLiteral("estado de linha %1 não reconhecido").arg(estado));
        }
        l.valores = valores(campos);
        linhas.push_back(std::move(l));
    }
    // The rows must end exactly at the last byte; leftovers mean that the counts and the content
    // disagree.
    if (m_p != m_fim)
        falhar(QStringLiteral("bytes a mais depois do fim do pacote"));
    TabelaMemoria t(campos);
    t.carregarLinhas(std::move(linhas));
    return t;
}

} // namespace

void PacoteBinario::gravar(const TabelaMemoria &t, BufferSaida &b)
{
    Escritor e{b};
    b.acrescentar(reinterpret_cast<const char *>(kAssinatura), 4);
    e.inteiro<quint16>(kVersao);
    e.inteiro<quint16>(kRevisao);
    const QList<DefCampo> &campos = t.campos();
    e.inteiro<quint32>(quint32(campos.size()));
    for (const DefCampo &d : campos) {
        e.texto(d.nome);
        unsigned char codigo = 0;
        for (const CodigoTipo &c : kCodigos)
            if (c.tipo == d.tipo)
                codigo = c.codigo;
        e.u8(codigo);
        e.inteiro<qint32>(d.largura);
        e.inteiro<qint32>(d.decimais);
        // Subtype and packet type go out as they are held, empty included, not as the defaults of
        // subtipoDe and tipoPacoteDe. Thus a column without them reads back without them; ler
        // applies the defaults only for its consistency check.
        e.texto(d.subtipo);
        e.texto(d.tipoPacote);
        e.u8((d.somenteLeitura ? 1 : 0) | (d.obrigatorio ? 2 : 0) | (d.oculto ? 4 : 0) | (d.ligacao ? 8 : 0));
    }
    const int n = t.quantidadeFisica();
    e.inteiro<quint32>(quint32(n));
    std::vector<QVariant> rascunho; // a row still in the packet the table was read from
    for (int i = 0; i < n; ++i) {
        const EstadoLinha estado = t.estadoFisico(i);
        // The state must precede the values, since it tells the reader whether a set of originals
        // comes first.
        e.u8(unsigned(estado));
        if (estado == EstadoLinha::Modificada) {
            const auto &originais = t.linhaFisica(i).originais; // a changed row is always read
            e.u8(originais ? 1 : 0);
            if (originais)
                e.valores(campos, *originais);
        }
        e.valores(campos, t.valoresFisicos(i, rascunho));
    }
}

// dados is needed only during the call: texts and binary values are copied out of it.
TabelaMemoria PacoteBinario::ler(const char *dados, qsizetype tamanho)
{
    Leitor leitor(dados, tamanho);
    return leitor.ler();
}
