#include "LeituraFirebird.h"

#include "Decimal.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlResult>

#include <ibase.h>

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

} // namespace

QString textoDecimal(qint64 valor, int escala)
{
    return Decimal::deMantissa(valor, escala).paraTexto(escala);
}

Resultado lerLinhas(const QSqlQuery &q, const std::vector<Coluna> &colunas,
                    std::vector<TabelaMemoria::Linha> &linhas, QSqlError &erro, qsizetype maximo)
{
    if (!q.driver() || q.driver()->dbmsType() != QSqlDriver::Interbase || !q.result() || !q.isActive() ||
        !q.isSelect())
        return Resultado::NaoSuportada;
    const QVariant h = q.result()->handle();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_stmt_handle)))
        return Resultado::NaoSuportada;
    isc_stmt_handle comando = *static_cast<const isc_stmt_handle *>(h.constData());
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

    for (qsizetype lidas = 0;; ++lidas) {
        if (maximo > 0 && lidas == maximo)
            return Resultado::Parte;
        const ISC_STATUS r = isc_dsql_fetch(status, &comando, SQLDA_VERSION1, d.da);
        if (r == 100)
            break;
        if (r) {
            erro = erroDoStatus(status);
            return Resultado::Erro;
        }
        TabelaMemoria::Linha linha;
        linha.valores.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            const XSQLVAR &v = d.da->sqlvar[i];
            if (*v.sqlind == -1)
                continue;
            const char *p = v.sqldata;
            QVariant &destino = linha.valores[size_t(i)];
            const Coluna &c = colunas[size_t(i)];
            switch (v.sqltype & ~1) {
            case SQL_VARYING: {
                QString s = QString::fromUtf8(p + sizeof(short), ler<short>(p));
                if (c.largura > 0 && s.size() > c.largura)
                    s.truncate(c.largura);
                destino = std::move(s);
                break;
            }
            case SQL_TEXT: {
                // A CHAR arrives padded to its length in bytes (four per character): the value keeps
                // only its width, and no buffer four times its size.
                QString s = QString::fromUtf8(p, v.sqllen);
                if (c.largura > 0 && s.size() > c.largura) {
                    s.truncate(c.largura);
                    s.squeeze();
                }
                destino = std::move(s);
                break;
            }
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: {
                const qint64 x = (v.sqltype & ~1) == SQL_SHORT  ? ler<short>(p)
                                 : (v.sqltype & ~1) == SQL_LONG ? ler<qint32>(p)
                                                                : ler<qint64>(p);
                if (v.sqlscale < 0)
                    destino = textoDecimal(x, -v.sqlscale);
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
        linhas.push_back(std::move(linha));
    }
    return Resultado::Lida;
}

} // namespace LeituraFirebird
