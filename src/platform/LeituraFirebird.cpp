#include "LeituraFirebird.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlResult>

#include <ibase.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace LeituraFirebird
{

namespace
{

// Julian day of 1858-11-17, the day Firebird counts its dates from.
constexpr qint64 DIA_ZERO = 2400001;

struct Descritor {
    explicit Descritor(int n)
        : memoria(static_cast<char *>(std::calloc(1, XSQLDA_LENGTH(std::max(n, 1))))),
          da(reinterpret_cast<XSQLDA *>(memoria.get()))
    {
        da->version = SQLDA_VERSION1;
        da->sqln = short(std::max(n, 1));
    }
    struct Liberar {
        void operator()(char *p) const { std::free(p); }
    };
    std::unique_ptr<char, Liberar> memoria;
    XSQLDA *da;
};

// The status lines joined by " - ", as the driver gives them: ErroBanco takes the ISC code from the first
// line and shows one line each.
QSqlError erroDoStatus(const ISC_STATUS *status)
{
    QStringList partes;
    const ISC_STATUS *p = status;
    char texto[1024];
    while (fb_interpret(texto, sizeof texto, &p) > 0)
        partes.append(QString::fromUtf8(texto));
    const ISC_LONG codigo = isc_sqlcode(status);
    return QSqlError(QStringLiteral("Não foi possível ler o próximo registro"),
                     partes.join(QStringLiteral(" - ")), QSqlError::StatementError,
                     codigo != -1 ? QString::number(codigo) : QString());
}

// Whether the column described by the server can be read into a field of this kind.
bool suportada(const XSQLVAR &v, const Coluna &c)
{
    const int tipo = v.sqltype & ~1;
    switch (tipo) {
    case SQL_VARYING:
    case SQL_TEXT:
        return c.tipo == TipoCampo::Texto;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (tipo == SQL_LONG && v.sqllen != 4)
            return false;
        return v.sqlscale < 0 ? c.tipo == TipoCampo::Decimal && c.escala == -v.sqlscale
                              : c.tipo == TipoCampo::Inteiro;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return c.tipo == TipoCampo::Real;
    case SQL_TYPE_DATE:
        return c.tipo == TipoCampo::Data;
    case SQL_TYPE_TIME:
        return c.tipo == TipoCampo::Hora;
    case SQL_TIMESTAMP:
        return c.tipo == TipoCampo::DataHora;
    case SQL_BOOLEAN:
        return c.tipo == TipoCampo::Booleano;
    default:
        return false;
    }
}

QTime hora(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

QDate data(ISC_DATE d)
{
    return QDate::fromJulianDay(DIA_ZERO + d);
}

template <typename T> T ler(const char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The text a value keeps, made a string first when it held something else. A string the value already
// holds lends its buffer to the new text (resize keeps it when it is not shared and large enough), so
// that a table read again and again does not allocate a string per text anew. A buffer much larger than
// the text is given up, so that a row does not keep the memory of the longest text it ever held.
QString &textoEm(QVariant &v, qsizetype tamanho)
{
    if (v.metaType() != QMetaType::fromType<QString>())
        v = QVariant(QMetaType::fromType<QString>());
    QString &s = *static_cast<QString *>(v.data());
    if (s.capacity() > 2 * tamanho + 32)
        s = QString();
    return s;
}

// UTF-8 into s, at most `maximo` UTF-16 units when maximo is positive: what QString::fromUtf8 and then a
// cut to `maximo` give. Only well-formed sequences of one to three bytes are decoded here (every character
// of Windows-1252 is one of those); for anything else (four-byte sequences, malformed bytes, a leading
// byte-order mark) the answer is false and s is to be made by QString::fromUtf8.
bool decodificarUtf8(QString &s, const char *p, qsizetype n, qsizetype maximo)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    const qsizetype limite = maximo > 0 ? std::min(n, maximo) : n;
    if (n >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF)
        return false;
    s.resize(limite);
    char16_t *saida = reinterpret_cast<char16_t *>(s.data());
    qsizetype i = 0, k = 0;
    while (i < n && k < limite) {
        const uchar c = u[i];
        if (c < 0x80) {
            saida[k++] = c;
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (i + 1 >= n || (u[i + 1] & 0xC0) != 0x80)
                return false;
            saida[k++] = char16_t(((c & 0x1F) << 6) | (u[i + 1] & 0x3F));
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (i + 2 >= n || (u[i + 1] & 0xC0) != 0x80 || (u[i + 2] & 0xC0) != 0x80)
                return false;
            const char16_t x = char16_t(((c & 0x0F) << 12) | ((u[i + 1] & 0x3F) << 6) | (u[i + 2] & 0x3F));
            // Overlong, a surrogate, or past U+FDCF (noncharacters among them): left to Qt.
            if (x < 0x800 || (x >= 0xD800 && x <= 0xDFFF) || x >= 0xFDD0)
                return false;
            saida[k++] = x;
            i += 3;
        } else {
            return false;
        }
    }
    s.resize(k);
    return true;
}

// A text column's value: the bytes decoded and cut to the column's width. A CHAR arrives padded to its
// length in bytes (four per character): it keeps only its width, and no buffer four times its size.
void atribuirTexto(QVariant &destino, const char *p, qsizetype n, int largura, bool fixo)
{
    QString &s = textoEm(destino, largura > 0 ? std::min(n, qsizetype(largura)) : n);
    if (decodificarUtf8(s, p, n, largura))
        return;
    s = QString::fromUtf8(p, n);
    if (largura > 0 && s.size() > largura) {
        s.truncate(largura);
        if (fixo)
            s.squeeze();
    }
}

// The text of an amount held as a scaled integer, written into the value's string.
void atribuirDecimal(QVariant &destino, qint64 valor, int escala)
{
    // Digits of the magnitude, least significant first; at least one before the point.
    quint64 u = valor < 0 ? quint64(0) - quint64(valor) : quint64(valor);
    char digitos[24];
    int n = 0;
    do {
        digitos[n++] = char('0' + int(u % 10));
        u /= 10;
    } while (u != 0);
    const int total = std::max(n, escala + 1);
    const qsizetype tamanho = total + (escala > 0 ? 1 : 0) + (valor < 0 ? 1 : 0);
    QString &s = textoEm(destino, tamanho);
    s.resize(tamanho);
    char16_t *saida = reinterpret_cast<char16_t *>(s.data());
    if (valor < 0)
        *saida++ = u'-';
    for (int i = total - 1; i >= 0; --i) {
        *saida++ = char16_t(i < n ? digitos[i] : '0');
        if (i == escala && escala > 0)
            *saida++ = u'.';
    }
}

// The client library's handle of q when q is an executed SELECT of the QIBASE driver, else 0.
isc_stmt_handle comandoDoDriver(const QSqlQuery &q)
{
    if (!q.driver() || q.driver()->dbmsType() != QSqlDriver::Interbase || !q.result() || !q.isActive() ||
        !q.isSelect())
        return 0;
    const QVariant h = q.result()->handle();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_stmt_handle)))
        return 0;
    return *static_cast<const isc_stmt_handle *>(h.constData());
}

} // namespace

QString textoDecimal(qint64 valor, int escala)
{
    QVariant v;
    atribuirDecimal(v, valor, escala);
    return v.toString();
}

QStringList nomesDasColunas(const QSqlQuery &q, int n)
{
    isc_stmt_handle comando = comandoDoDriver(q);
    if (!comando)
        return {};
    ISC_STATUS_ARRAY status;
    Descritor d(n);
    if (isc_dsql_describe(status, &comando, SQLDA_VERSION1, d.da) || d.da->sqld != n)
        return {};
    QStringList nomes;
    nomes.reserve(n);
    for (int i = 0; i < n; ++i) {
        const XSQLVAR &v = d.da->sqlvar[i];
        const auto tamanho = std::clamp<qsizetype>(v.aliasname_length, 0, qsizetype(sizeof v.aliasname));
        // Blanks dealt with as the driver does, so that a plain name reads the same both ways.
        nomes.append(QString::fromUtf8(v.aliasname, tamanho).simplified());
    }
    return nomes;
}

Resultado lerLinhas(const QSqlQuery &q, const std::vector<Coluna> &colunas,
                    std::vector<TabelaMemoria::Linha> &linhas, QSqlError &erro, qsizetype maximo)
{
    isc_stmt_handle comando = comandoDoDriver(q);
    if (!comando)
        return Resultado::NaoSuportada;

    const int n = int(colunas.size());
    ISC_STATUS_ARRAY status;
    Descritor d(n);
    if (isc_dsql_describe(status, &comando, SQLDA_VERSION1, d.da) || d.da->sqld != n)
        return Resultado::NaoSuportada;

    // One buffer for the values of a row: each value aligned to 8 bytes, then the null indicators.
    std::vector<int> deslocamento(static_cast<size_t>(n));
    size_t tamanho = 0;
    for (int i = 0; i < n; ++i) {
        XSQLVAR &v = d.da->sqlvar[i];
        if (!suportada(v, colunas[size_t(i)]))
            return Resultado::NaoSuportada;
        deslocamento[size_t(i)] = int(tamanho);
        const size_t bytes = size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? sizeof(short) : 0);
        tamanho += (bytes + 7) & ~size_t(7);
    }
    std::vector<char> buffer(tamanho + size_t(n) * sizeof(short) + 8);
    short *nulos = reinterpret_cast<short *>(buffer.data() + tamanho);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &v = d.da->sqlvar[i];
        v.sqldata = buffer.data() + deslocamento[size_t(i)];
        v.sqlind = nulos + i;
        v.sqltype |= 1; // always ask for the null indicator
    }

    // The rows already in linhas are overwritten in order, their memory reused; those left over go.
    size_t usadas = 0;
    const auto terminar = [&](Resultado r) {
        linhas.resize(usadas);
        return r;
    };
    for (qsizetype lidas = 0;; ++lidas) {
        if (maximo > 0 && lidas == maximo)
            return terminar(Resultado::Parte);
        const ISC_STATUS r = isc_dsql_fetch(status, &comando, SQLDA_VERSION1, d.da);
        if (r == 100)
            break;
        if (r) {
            erro = erroDoStatus(status);
            return terminar(Resultado::Erro);
        }
        if (usadas == linhas.size())
            linhas.emplace_back();
        TabelaMemoria::Linha &linha = linhas[usadas++];
        linha.estado = EstadoLinha::Inalterada;
        linha.originais.reset();
        linha.posicao = -1;
        linha.valores.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            const XSQLVAR &v = d.da->sqlvar[i];
            QVariant &destino = linha.valores[size_t(i)];
            if (*v.sqlind == -1) {
                destino.clear();
                continue;
            }
            const char *p = v.sqldata;
            const Coluna &c = colunas[size_t(i)];
            switch (v.sqltype & ~1) {
            case SQL_VARYING:
                atribuirTexto(destino, p + sizeof(short), ler<short>(p), c.largura, false);
                break;
            case SQL_TEXT:
                atribuirTexto(destino, p, v.sqllen, c.largura, true);
                break;
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: {
                const qint64 x = (v.sqltype & ~1) == SQL_SHORT  ? ler<short>(p)
                                 : (v.sqltype & ~1) == SQL_LONG ? ler<qint32>(p)
                                                                : ler<qint64>(p);
                if (v.sqlscale < 0)
                    atribuirDecimal(destino, x, -v.sqlscale);
                else
                    destino = qlonglong(x);
                break;
            }
            case SQL_FLOAT:
                destino = double(ler<float>(p));
                break;
            case SQL_DOUBLE:
                destino = ler<double>(p);
                break;
            case SQL_TYPE_DATE:
                destino = data(ler<ISC_DATE>(p));
                break;
            case SQL_TYPE_TIME:
                destino = hora(ler<ISC_TIME>(p));
                break;
            case SQL_TIMESTAMP: {
                const auto t = ler<ISC_TIMESTAMP>(p);
                destino = QDateTime(data(t.timestamp_date), hora(t.timestamp_time));
                break;
            }
            case SQL_BOOLEAN:
                destino = ler<FB_BOOLEAN>(p) != 0;
                break;
            }
        }
    }
    return terminar(Resultado::Lida);
}

} // namespace LeituraFirebird
