/*
 * Carries rows between a Firebird database and a TabelaMemoria, in both directions. A fill runs
 * the query, describes its columns, reads the rows through LeituraFirebird when that is supported
 * and through the Qt driver otherwise, and loads them into the table; it can also deliver them in
 * parts from a cursor kept open between calls. The column list remembered from the last fill then
 * decides which fields may go back to the update table. A save resolves that destination, checks
 * the pending rows against the column descriptions, and sends one INSERT, UPDATE or DELETE per
 * row, finding existing rows by their old values. Amounts travel as decimal text on the way in and
 * out, so that cents survive.
 */
#include "ProvedorDados.h"

#include "Decimal.h"
#include "Excecoes.h"
#include "GravadorConsultas.h"
#include "LeituraFirebird.h"
#include "VigiaSinaisTermino.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Types of a described column (XSQLVAR sqltype without its null bit).
enum : int {
    TIPO_SQL_VARYING = 448,
    TIPO_SQL_TEXT = 452,
    TIPO_SQL_DOUBLE = 480,
    TIPO_SQL_FLOAT = 482,
    TIPO_SQL_LONG = 496,
    TIPO_SQL_SHORT = 500,
    TIPO_SQL_TIMESTAMP = 510,
    TIPO_SQL_BLOB = 520,
    TIPO_SQL_D_FLOAT = 530,
    TIPO_SQL_TYPE_TIME = 560,
    TIPO_SQL_TYPE_DATE = 570,
    TIPO_SQL_INT64 = 580,
    TIPO_SQL_BOOLEAN = 32764,
};

// Character sets of the system tables.
enum : int { CS_NONE = 0, CS_OCTETS = 1, CS_UNICODE_FSS = 3, CS_UTF8 = 4 };

// The driver attaches with UTF8: a described text column takes up to four bytes per character.
constexpr int BYTES_POR_CARACTERE = 4;

// Below this magnitude (in units of the last decimal place) the driver's double holds the exact value.
constexpr double LIMITE_EXATO = 9.99e14;

// Quotes a name for use in SQL, doubling the quotes inside it: A"B becomes "A""B". A quoted name
// is case sensitive in Firebird, so callers must pass it as the database stores it; destino puts
// the table name in upper case and takes column names from the system tables for that reason.
QString aspas(const QString &identificador)
{
    QString s = identificador;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// A text BLOB of these character sets arrives transliterated to the connection's UTF-8; any other (NONE
// above all) arrives with the bytes as stored, which the suite writes in Windows-1252.
bool blobEmUtf8(int conjunto)
{
    return conjunto == CS_UTF8 || conjunto == CS_UNICODE_FSS;
}

// The Latin-1 fallback serves a Qt without the Windows-1252 codec. The two sets differ in the
// bytes 0x80 to 0x9F: 0x80 is the euro sign in the first and a control character in the second.
QString decodificarMemo(const QByteArray &bytes, int conjunto)
{
    if (blobEmUtf8(conjunto))
        return QString::fromUtf8(bytes);
    QStringDecoder dec("windows-1252");
    return dec.isValid() ? dec.decode(bytes) : QString::fromLatin1(bytes);
}

// The type StatementError is what makes isValid() true, and callers tell failure from success by
// that alone. The text goes in as the driver's text; the database text stays empty.
QSqlError erroDeLinha(const QString &texto)
{
    return QSqlError(texto, QString(), QSqlError::StatementError);
}

// Equality for deciding what to write. Two nulls are equal and a null differs from a value. The
// types must match too: an integer 5 and a text "5" count as different even when comparar returns
// 0, so a column whose value changed type is written rather than skipped.
bool mesmoValor(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return TabelaMemoria::comparar(a, b) == 0 && a.typeId() == b.typeId();
}

// The placeholder of a value of the column: amounts travel as text and the server converts them, so no
// double ever carries them.
QString marcadorDe(const ColunaBanco &m)
{
    // With escala 2 this gives CAST(CAST(? AS VARCHAR(40)) AS NUMERIC(18,2)). The inner cast makes
    // the parameter a text, so the bound value must be text as well; valorParametroDe formats
    // amounts to match.
    return m.ehDecimal() ? QStringLiteral("CAST(CAST(? AS VARCHAR(40)) AS NUMERIC(18,%1))").arg(m.escala)
                         : QStringLiteral("?");
}

// The value bound for a column; *falha is set when a text cannot be written in the column's character set.
QVariant valorParametroDe(const ColunaBanco &m, const DefCampo &campo, const QVariant &v, QString *falha)
{
    if (v.isNull())
        return QVariant();
    // A double is written with exactly the column's decimals, 12.5 with escala 2 becoming "12.50".
    // Anything else is taken as text that already holds the number, less the spaces around it.
    if (m.ehDecimal()) {
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'f', m.escala);
        return v.toString().trimmed();
    }
    // Binary BLOBs, and text that is already bytes, go as they are. Other text is encoded
    // according to the column's character set, the reverse of what decodificarMemo does on
    // reading.
    if (m.ehBlob()) {
        if (m.subtipo != 1 || v.typeId() == QMetaType::QByteArray)
            return v.toByteArray();
        const QString texto = v.toString();
        if (blobEmUtf8(m.conjunto) || (m.conjunto != CS_NONE && m.conjunto != CS_OCTETS))
            return texto.toUtf8(); // the server turns the connection's UTF-8 into the column's set
        // For NONE and OCTETS the server converts nothing, so the bytes stored are the ones made
        // here. A character with no place in Windows-1252 sets *falha, and the caller must look at
        // it before sending the statement, because bytes are returned in that case too.
        QStringEncoder enc("windows-1252");
        QByteArray bytes = enc.encode(texto);
        if (enc.hasError())
            *falha = QStringLiteral("O texto do campo %1 tem caracteres que não podem ser gravados.")
                         .arg(campo.nome);
        return bytes;
    }
    return v;
}

// Types of the system tables (RDB$FIELD_TYPE).
enum : int {
    RDB_SMALLINT = 7,
    RDB_INTEGER = 8,
    RDB_CHAR = 14,
    RDB_BIGINT = 16,
    RDB_VARCHAR = 37,
    RDB_CSTRING = 40,
};

// Returns 1 when n is zero or negative. For a column with no integer digits the ceiling in recusa
// is therefore 1, which leaves room for values between -1 and 1.
Decimal::Mantissa potenciaDe10(int n)
{
    Decimal::Mantissa p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// A value as the user reads it: a decimal comma.
QString textoParaUsuario(const QString &s)
{
    QString t = s.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Precision of a NUMERIC when the driver could not tell it (an expression): the most its storage holds.
int precisaoDecimal(const QSqlField &f, int tipoSql)
{
    // The reported length is believed when it falls in the range that belongs to the storage: 1 to
    // 4 digits for a SHORT, 5 to 9 for a LONG, 10 to 18 otherwise. A LONG that reports 7 keeps 7;
    // one that reports 0 or 12 gets 9.
    const int n = f.length();
    switch (tipoSql) {
    case TIPO_SQL_SHORT:
        return n >= 1 && n <= 4 ? n : 4;
    case TIPO_SQL_LONG:
        return n >= 5 && n <= 9 ? n : 9;
    default:
        return n >= 10 && n <= 18 ? n : 18;
    }
}

// What one pass over a cursor produced. The rows count as good when erro is invalid and inexato is
// false; with inexato set, preencher discards them and reads a second time.
struct Leitura {
    std::vector<TabelaMemoria::Linha> linhas;
    bool inexato = false; // some amount was too large for the driver's double
    QSqlError erro;
};

} // namespace

// The message for an UPDATE or DELETE that touched no row: the WHERE holds the values as they were
// read, so a row changed or removed since then is no longer found.
QString ProvedorDados::textoRegistroAlterado()
{
    return QStringLiteral("Registro não encontrado ou alterado por outro usuário.");
}

void ProvedorDados::definirBanco(const QSqlDatabase &banco)
{
    // The remembered descriptions belong to one database. Kept across a change of connection or
    // database, they would check and write values against the columns of another table of the same
    // name.
    if (banco.connectionName() != m_banco.connectionName() || banco.databaseName() != m_banco.databaseName())
        m_colunasConhecidas.clear();
    m_banco = banco;
}

// Reads a table's columns once and keeps them under the trimmed upper-case name, so " clientes "
// and "CLIENTES" share an entry. An empty result is not kept, which lets a failed query or a
// missing table be asked for again. While an entry stands, a change to the table's structure is
// not seen. On a hit erro is left untouched.
QList<ColunaBanco> ProvedorDados::colunasConhecidas(const QString &tabela, QSqlError *erro)
{
    const QString chave = tabela.trimmed().toUpper();
    const auto it = m_colunasConhecidas.constFind(chave);
    if (it != m_colunasConhecidas.cend())
        return *it;
    const QList<ColunaBanco> colunas = colunasDaTabela(tabela, erro);
    if (!colunas.isEmpty())
        m_colunasConhecidas.insert(chave, colunas);
    return colunas;
}

// Decides whether the column can hold the value exactly, and returns nothing when it can. With
// soArmazenamento the value is one used to find a row: the declared text length and precision are
// then waived, since the table may already hold such a value, while the range of the storage and
// the number of decimals still apply.
std::optional<AlteracaoRecusada> ColunaBanco::recusa(const QVariant &valor, bool soArmazenamento) const
{
    using Motivo = AlteracaoRecusada::Motivo;
    // A null is for the database to judge, a calculated column is not written, and a BLOB has no
    // declared size to check here.
    if (valor.isNull() || calculada || ehBlob())
        return std::nullopt;
    auto recusada = [&](Motivo motivo, const QString &texto) {
        AlteracaoRecusada r;
        r.motivo = motivo;
        r.valor = texto;
        return std::optional<AlteracaoRecusada>(r);
    };

    if (tipo == RDB_CHAR || tipo == RDB_VARCHAR || tipo == RDB_CSTRING) {
        // Bytes are counted for a byte array and UTF-16 units for a text, so a character outside
        // the basic plane counts as two. A column with caracteres at zero has no limit.
        const qsizetype n =
            valor.typeId() == QMetaType::QByteArray ? valor.toByteArray().size() : valor.toString().size();
        if (!soArmazenamento && caracteres > 0 && n > caracteres) {
            auto r = recusada(Motivo::TextoLongo, valor.toString());
            r->limite = caracteres;
            r->informado = int(n);
            return r;
        }
        return std::nullopt;
    }
    if (tipo != RDB_SMALLINT && tipo != RDB_INTEGER && tipo != RDB_BIGINT)
        return std::nullopt; // dates, times, floats and the rest are the driver's to convert

    // What the storage holds, in units of the last decimal place; a column declared narrower holds less.
    Decimal::Mantissa menor = tipo == RDB_SMALLINT  ? std::numeric_limits<qint16>::min()
                              : tipo == RDB_INTEGER ? std::numeric_limits<qint32>::min()
                                                    : std::numeric_limits<qint64>::min();
    Decimal::Mantissa maior = tipo == RDB_SMALLINT  ? std::numeric_limits<qint16>::max()
                              : tipo == RDB_INTEGER ? std::numeric_limits<qint32>::max()
                                                    : std::numeric_limits<qint64>::max();
    // Narrower limits come from doCampo, for instance 0 to 255 held in a SMALLINT. When both
    // members are zero the test fails and the storage's own range stays.
    if (this->maior > this->menor) {
        menor = this->menor;
        maior = this->maior;
    }

    // The value exactly, as a decimal: integers as they are, texts read as written, a binary float by the
    // shortest text that gives it back.
    std::optional<Decimal> numero;
    QString texto;
    switch (valor.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short:
        numero = Decimal(valor.toLongLong());
        texto = QString::number(valor.toLongLong());
        break;
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        numero = Decimal(valor.toULongLong());
        texto = QString::number(valor.toULongLong());
        break;
    case QMetaType::Bool:
        return std::nullopt;
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same double gives 0.1 as "0.1"; the full binary
        // expansion would show dozens of decimals and be refused for having too many.
        texto = QString::number(valor.toDouble(), 'g', QLocale::FloatingPointShortest);
        numero = Decimal::lerTexto(texto);
        break;
    default:
        texto = valor.toString().trimmed();
        numero = Decimal::lerTexto(texto);
        break;
    }
    if (!numero) {
        // Digits too many for any decimal are a number out of range, anything else no number at all.
        static const QRegularExpression numeroLongo(QStringLiteral("^[+-]?\\d+([.,]\\d*)?$"));
        // Tells a long run of digits, which deserves a message about size, from text such as
        // "abc". The limit quoted is the integer digits: precision 15 with escala 2 gives 13. A
        // plain integer column quotes its interval instead, having no declared digits.
        if (numeroLongo.match(texto).hasMatch()) {
            auto r = recusada(Motivo::DigitosInteiros, textoParaUsuario(texto));
            r->limite = (precisao > 0 ? precisao : 18) - escala;
            if (escala == 0 && precisao == 0) {
                r->motivo = Motivo::ForaDoIntervalo;
                r->minimo = Decimal::deMantissa(menor, 0).paraTextoCurto();
                r->maximo = Decimal::deMantissa(maior, 0).paraTextoCurto();
            }
            return r;
        }
        return recusada(Motivo::NaoNumerico, texto);
    }
    const QString lido = textoParaUsuario(texto);
    const Decimal exato = numero->normalizado();

    // A NUMERIC without decimals looks like an integer in the system tables except for its subtype
    // and precision. NUMERIC(9,0) must be limited to nine digits, whereas a plain INTEGER goes up
    // to 2147483647, so the two take different checks from here on.
    const bool numerico = escala > 0 || ((subtipo == 1 || subtipo == 2) && precisao > 0);
    if (!numerico) {
        if (exato.escala() > 0)
            return recusada(Motivo::NaoInteiro, lido);
        // Both ends of the interval are accepted; the message quotes the same two limits.
        if (exato < Decimal::deMantissa(menor, 0) || exato > Decimal::deMantissa(maior, 0)) {
            auto r = recusada(Motivo::ForaDoIntervalo, lido);
            r->minimo = Decimal::deMantissa(menor, 0).paraTextoCurto();
            r->maximo = Decimal::deMantissa(maior, 0).paraTextoCurto();
            return r;
        }
        return std::nullopt;
    }

    // Extra decimals are refused rather than rounded, so that what is saved is what the user
    // typed. This must come before the storage check, which counts on the value having no more
    // decimals than the column.
    if (exato.escala() > escala) {
        auto r = recusada(Motivo::CasasDecimais, lido);
        r->limite = escala;
        return r;
    }
    // The declared precision leaves precisao - escala integer digits; without one, the storage decides.
    const int digitos = (precisao > 0 ? precisao
                                      : (tipo == RDB_SMALLINT  ? 4
                                         : tipo == RDB_INTEGER ? 9
                                                               : 18)) -
                        escala;
    // The first magnitude that no longer fits. Precision 9 with escala 2 leaves 7 integer digits
    // and a ceiling of 10000000: 9999999.99 passes and 10000000 is refused.
    const Decimal teto = Decimal::deMantissa(potenciaDe10(std::max(digitos, 0)), 0);
    auto foraDoArmazenamento = [&] {
        // Rescales the value to the column's last decimal place: 12.5 is mantissa 125 with scale
        // 1, and for escala 2 that becomes 125 with scale -1, or 1250 units. The result is a whole
        // number that can be compared with the integer the storage holds.
        const Decimal emUnidades = Decimal::deMantissa(exato.mantissa(), exato.escala() - escala);
        return emUnidades < Decimal::deMantissa(menor, 0) || emUnidades > Decimal::deMantissa(maior, 0);
    };
    // An INTEGER declared with precision 9 and escala 2 can physically hold 20000000.00, which is
    // 2000000000 units. As a new value it is over the declared precision and refused; as a value
    // that finds a row it is accepted.
    if ((!soArmazenamento && (exato >= teto || exato <= -teto)) || foraDoArmazenamento()) {
        auto r = recusada(Motivo::DigitosInteiros, lido);
        r->limite = digitos;
        return r;
    }
    return std::nullopt;
}

// Builds a column description from a field in memory, so that recusa can judge a value without
// asking the database. A text without a width, and the kinds not handled below, keep the default
// description.
ColunaBanco ColunaBanco::doCampo(const DefCampo &campo)
{
    ColunaBanco c;
    c.nome = campo.nome;
    switch (campo.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo:
        if (campo.largura > 0) {
            c.tipo = RDB_VARCHAR;
            c.caracteres = campo.largura;
        }
        break;
    case TipoCampo::Inteiro: {
        struct Inteiro {
            const char *tipoPacote;
            int tipo;
            qint64 menor, maior; // both zero: the storage's range
        };
        // An unsigned type whose range exceeds the signed storage of its size moves to the next
        // one: ui2 reaches 65535, more than a SMALLINT holds, so it sits in an INTEGER with its
        // own limits.
        static const Inteiro inteiros[] = {
            {"i1", RDB_SMALLINT, -128, 127}, {"ui1", RDB_SMALLINT, 0, 255},
            {"i2", RDB_SMALLINT, 0, 0},      {"ui2", RDB_INTEGER, 0, 65535},
            {"i4", RDB_INTEGER, 0, 0},       {"ui4", RDB_BIGINT, 0, 4294967295LL},
            {"i8", RDB_BIGINT, 0, 0},
        };
        // The widest storage stands when the field's packet type is empty or not in the table.
        c.tipo = RDB_BIGINT;
        for (const Inteiro &i : inteiros) {
            if (campo.tipoPacote.compare(QLatin1String(i.tipoPacote), Qt::CaseInsensitive) == 0) {
                c.tipo = i.tipo;
                c.menor = i.menor;
                c.maior = i.maior;
            }
        }
        break;
    }
    case TipoCampo::Decimal:
        // A NUMERIC of the field's width and decimals.
        c.tipo = RDB_BIGINT;
        // The subtype marks the column as a NUMERIC for recusa even when it has no decimals,
        // provided the field has a width to serve as precision.
        c.subtipo = 1;
        c.escala = campo.decimais;
        c.precisao = campo.largura;
        break;
    default:
        break;
    }
    return c;
}

// Words the refusal for the user, naming the field by legenda or, when that is empty, by the
// field's own name. Each case fills the members of AlteracaoRecusada that its text needs, so code
// that sets a motivo must also set those: limite for sizes, minimo and maximo for intervals.
QString AlteracaoRecusada::mensagem(const QString &legenda) const
{
    const QString nome = QStringLiteral("\"%1\"").arg(legenda.isEmpty() ? campo : legenda);
    const QString fim = QStringLiteral(" Nada foi gravado.");
    switch (motivo) {
    case Motivo::ForaDoIntervalo:
        // The four texts go in through a single arg call, which replaces the markers in one pass.
        // A "%2" inside the value is then left as typed and not taken for a marker.
        return QStringLiteral("O valor %1 do campo %2 está fora do intervalo aceito (de %3 a %4).")
                   .arg(valor, nome, minimo, maximo) +
               fim;
    case Motivo::NaoInteiro:
        return QStringLiteral("O campo %1 aceita apenas números inteiros (valor informado: %2).")
                   .arg(nome, valor) +
               fim;
    case Motivo::NaoNumerico:
        return QStringLiteral("O campo %1 aceita apenas números (valor informado: %2).").arg(nome, valor) +
               fim;
    case Motivo::CasasDecimais:
        return (limite == 1
                    ? QStringLiteral("O campo %1 aceita no máximo 1 casa decimal (valor informado: %3).")
                    : QStringLiteral("O campo %1 aceita no máximo %2 casas decimais (valor informado: %3)."))
                   .arg(nome)
                   .arg(limite)
                   .arg(valor) +
               fim;
    case Motivo::DigitosInteiros:
        return QStringLiteral(
                   "O valor %1 do campo %2 é grande demais (no máximo %3 dígitos antes da vírgula).")
                   .arg(valor, nome)
                   .arg(limite) +
               fim;
    case Motivo::TextoLongo:
        return QStringLiteral("O campo %1 aceita no máximo %2 caracteres (foram informados %3).")
                   .arg(nome)
                   .arg(limite)
                   .arg(informado) +
               fim;
    case Motivo::RegistroRepetido:
        return QStringLiteral(
                   "Já existe um registro com exatamente os mesmos dados. Dois registros iguais não "
                   "poderiam depois ser alterados nem excluídos: mude algum campo ou cancele.") +
               fim;
    }
    return fim.trimmed();
}

// Describes a table from the system tables, in the order of its columns. The name is looked up in
// upper case. erro may be null, as when descrever calls it; the sign of trouble is then an empty
// list.
QList<ColunaBanco> ProvedorDados::colunasDaTabela(const QString &tabela, QSqlError *erro) const
{
    QList<ColunaBanco> r;
    QSqlQuery q(m_banco);
    q.setForwardOnly(true);
    const bool ok = q.prepare(QStringLiteral(
                        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
                        "F.RDB$FIELD_SCALE, F.RDB$CHARACTER_SET_ID, "
                        "CASE WHEN F.RDB$COMPUTED_BLR IS NULL THEN 0 ELSE 1 END, "
                        "F.RDB$FIELD_PRECISION, COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) "
                        "FROM RDB$RELATION_FIELDS RF "
                        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                        "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION")) &&
                    (q.addBindValue(tabela.trimmed().toUpper()), q.exec());
    if (!ok) {
        if (erro)
            *erro = q.lastError();
        return r;
    }
    while (q.next()) {
        ColunaBanco c;
        c.nome = q.value(0).toString();
        c.tipo = q.value(1).toInt();
        c.subtipo = q.value(2).toInt();
        // The system tables keep the scale negative: NUMERIC(15,2) has -2, which becomes 2 here.
        // The rest of the code counts decimals as a positive number.
        c.escala = std::abs(q.value(3).toInt());
        // Columns that have no character set hold a null here, which reads as 0, the same as
        // CS_NONE.
        c.conjunto = q.value(4).toInt();
        c.calculada = q.value(5).toInt() != 0;
        c.precisao = q.value(6).toInt();
        if (c.tipo == RDB_CHAR || c.tipo == RDB_VARCHAR || c.tipo == RDB_CSTRING)
            c.caracteres = q.value(7).toInt();
        r.append(c);
    }
    // An error in the reading takes precedence over the message for a table that was not found,
    // since a failed fetch can also leave the list empty.
    if (erro) {
        if (q.lastError().isValid())
            *erro = q.lastError();
        else if (r.isEmpty())
            *erro = QSqlError(QStringLiteral("Tabela %1 não encontrada no banco de dados.").arg(tabela),
                              QString(), QSqlError::StatementError);
    }
    return r;
}

// Translates the driver's record into two parallel lists: colunas, with what the reading and the
// save need, and defs, with the fields of the table in memory. Entry i of both belongs to column i
// of the result, and the reading loops index them together, so one append to each per column must
// be kept.
void ProvedorDados::descrever(const QSqlQuery &q, QList<ColunaLida> &colunas, QList<DefCampo> &defs) const
{
    const QSqlRecord rec = q.record();
    // The names as the statement gives them: the driver's record spells an accented alias wrong.
    const QStringList nomes = LeituraFirebird::nomesDasColunas(q, rec.count());
    QHash<QString, QList<ColunaBanco>> metadados; // per source table, only looked up for BLOBs
    QHash<QString, int> nomesUsados;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        // The low bit of the type says whether the column accepts null; with it cleared, both
        // variants meet the same case below.
        const int tipoSql = f.typeID() & ~1;
        ColunaLida c;
        c.nome = nomes.size() == rec.count() ? nomes.at(i) : f.name();
        c.origem = f.tableName().trimmed();
        DefCampo d;
        switch (tipoSql) {
        case TIPO_SQL_VARYING:
        case TIPO_SQL_TEXT:
            // The length is in bytes: 160 bytes of UTF-8 room are 40 characters. The minimum of 1
            // keeps a column of length zero from ending up without a width.
            d = DefCampo::texto(c.nome, std::max(1, f.length() / BYTES_POR_CARACTERE));
            break;
        case TIPO_SQL_SHORT:
        case TIPO_SQL_LONG:
        case TIPO_SQL_INT64:
            // The number of decimals is taken from the field's precision here; the digits come
            // from its length, through precisaoDecimal. With zero decimals the column is treated
            // as an integer.
            if (f.precision() > 0) {
                c.escala = f.precision();
                d = DefCampo::decimal(c.nome, precisaoDecimal(f, tipoSql), c.escala);
            } else {
                // The integer's storage, as a packet names it: a grid's cell then refuses what the
                // column cannot hold (ColunaBanco::doCampo), as the save would.
                d = DefCampo::inteiro(c.nome);
                d.tipoPacote = tipoSql == TIPO_SQL_SHORT  ? QStringLiteral("i2")
                               : tipoSql == TIPO_SQL_LONG ? QStringLiteral("i4")
                                                          : QStringLiteral("i8");
            }
            break;
        case TIPO_SQL_FLOAT:
        case TIPO_SQL_DOUBLE:
        case TIPO_SQL_D_FLOAT:
            d = DefCampo::real(c.nome);
            break;
        case TIPO_SQL_TYPE_DATE:
            d = DefCampo::data(c.nome);
            break;
        case TIPO_SQL_TYPE_TIME:
            d = DefCampo::hora(c.nome);
            break;
        case TIPO_SQL_TIMESTAMP:
            d = DefCampo::dataHora(c.nome);
            break;
        case TIPO_SQL_BOOLEAN:
            d.nome = c.nome;
            d.tipo = TipoCampo::Booleano;
            break;
        case TIPO_SQL_BLOB: {
            // For a text BLOB the description carries its character set; a BLOB of character set
            // NONE tells text from binary only through the table's own description.
            c.conjunto = f.precision();
            bool texto = c.conjunto != CS_NONE;
            if (!texto && !c.origem.isEmpty()) {
                // One description per source table is enough for this call, however many BLOBs of
                // set NONE the result takes from it.
                if (!metadados.contains(c.origem))
                    metadados.insert(c.origem, colunasDaTabela(c.origem));
                for (const auto &m : metadados.value(c.origem))
                    if (m.nome == c.nome)
                        texto = m.subtipo == 1;
            }
            if (texto) {
                d = DefCampo::memo(c.nome);
            } else {
                d.nome = c.nome;
                d.tipo = TipoCampo::Binario;
            }
            break;
        }
        default:
            d = DefCampo::texto(c.nome, std::max(1, f.length()));
            break;
        }
        c.tipo = d.tipo;
        // A name the result repeats (a join over "*") gets a suffix ("NOME_1"), so every column keeps a
        // name of its own.
        const QString chave = d.nome.toUpper();
        // Names are compared in upper case. A second NOME becomes NOME_1 and a third NOME_2; if
        // the result already had a column called NOME_1, the second NOME moves on to NOME_2. The
        // new name is recorded too, so that a later column really called NOME_1 is renamed in its
        // turn.
        const int vezes = nomesUsados.value(chave, 0);
        nomesUsados.insert(chave, vezes + 1);
        if (vezes > 0) {
            QString novo;
            int n = vezes;
            do
                novo = d.nome + QLatin1Char('_') + QString::number(n++);
            while (nomesUsados.contains(novo.toUpper()));
            nomesUsados.insert(novo.toUpper(), 1);
            d.nome = novo;
        }
        // campo is the name in the memory table and nome the one in the statement. They differ for
        // a column renamed above, and destino uses that difference to keep it out of the save.
        c.campo = d.nome;
        colunas.append(c);
        defs.append(d);
    }
}

// Runs the query and replaces the table's fields and rows with its result, returning false with
// the reason in m_erro. The table receives the new fields and rows after the reading has
// succeeded, so a failure does not leave half a result in it; with m_reaproveitarLinhas, though,
// its old rows have already been taken by then.
bool ProvedorDados::preencher(TabelaMemoria &tabela, const QString &sql, const QVariantList &parametros)
{
    m_erro = QSqlError();
    m_direta = false;
    if (GravadorConsultas *g = GravadorConsultas::instalado())
        g->consulta(sql, parametros);

    // Shared by the query and its exact repetition, so that both run with the same options and the
    // same parameters in the same order. The options are set before the statement is prepared and
    // executed.
    auto executar = [&](QSqlQuery &q, const QString &texto) {
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(texto))
            return false;
        for (const auto &p : parametros)
            q.addBindValue(p);
        return q.exec();
    };

    QList<ColunaLida> colunas;
    QList<DefCampo> defs;
    Leitura leitura;
    {
        QSqlQuery q(m_banco);
        if (!executar(q, sql)) {
            m_erro = q.lastError();
            return false;
        }
        if (!q.isSelect()) {
            m_erro = QSqlError(QStringLiteral("O comando não devolve registros."), QString(),
                               QSqlError::StatementError);
            return false;
        }
        descrever(q, colunas, defs);

        // Reads through the Qt driver and converts each value to the type its field declares. A
        // null leaves the default, null QVariant in place. decimaisComoTexto is for the repeated
        // query, whose amounts arrive as text made by the server and must not pass through a
        // double.
        auto lerLinhas = [&](QSqlQuery &cursor, bool decimaisComoTexto, Leitura &l) {
            const int n = int(colunas.size());
            while (cursor.next()) {
                TabelaMemoria::Linha linha;
                linha.valores.resize(size_t(n));
                for (int i = 0; i < n; ++i) {
                    if (cursor.isNull(i))
                        continue;
                    const QVariant v = cursor.value(i);
                    QVariant &destino = linha.valores[size_t(i)];
                    const ColunaLida &c = colunas[i];
                    switch (c.tipo) {
                    case TipoCampo::Decimal: {
                        if (decimaisComoTexto) {
                            destino = v.toString().trimmed();
                            break;
                        }
                        const double x = v.toString().toDouble();
                        // Compares the amount in units of its last decimal. With two decimals the
                        // limit is reached at 9990000000000.00, which is 9.99e14 hundredths;
                        // beyond it the double may no longer give back the right cents. One such
                        // value marks the whole reading for repetition.
                        if (std::abs(x) * std::pow(10.0, c.escala) >= LIMITE_EXATO)
                            l.inexato = true;
                        // Fixed notation with the column's decimals: 1234.5 with escala 2 is kept
                        // as "1234.50".
                        destino = QString::number(x, 'f', c.escala);
                        break;
                    }
                    case TipoCampo::Inteiro:
                        destino = v.toLongLong();
                        break;
                    case TipoCampo::Memo:
                        // Bytes still need the column's character set to become text; a value that
                        // is already a string was decoded by the driver.
                        destino = v.typeId() == QMetaType::QByteArray
                                      ? decodificarMemo(v.toByteArray(), c.conjunto)
                                      : v.toString();
                        break;
                    case TipoCampo::Texto: {
                        QString s = v.toString();
                        const int largura = defs[i].largura;
                        if (largura > 0 && s.size() > largura)
                            s.truncate(largura); // a CHAR arrives padded to its byte length
                        destino = s;
                        break;
                    }
                    case TipoCampo::Real:
                        destino = v.toDouble();
                        break;
                    case TipoCampo::Binario:
                        destino = v.toByteArray();
                        break;
                    default:
                        destino = v;
                        break;
                    }
                }
                l.linhas.push_back(std::move(linha));
            }
            if (cursor.lastError().isValid())
                l.erro = cursor.lastError();
        };

        std::vector<LeituraFirebird::Coluna> direto;
        direto.reserve(size_t(colunas.size()));
        for (int i = 0; i < colunas.size(); ++i)
            direto.push_back({colunas[i].tipo, defs[i].largura, colunas[i].escala});
        // Hands rows that already have memory to the reader. Of the table's own rows and the spare
        // ones, the larger set is used, and the spare list is left empty.
        if (m_reaproveitarLinhas) {
            leitura.linhas = tabela.retirarLinhas();
            if (leitura.linhas.size() < m_linhasLivres.size())
                leitura.linhas.swap(m_linhasLivres);
            m_linhasLivres = {};
        }
        const LeituraFirebird::Resultado lido =
            LeituraFirebird::lerLinhas(q, direto, leitura.linhas, leitura.erro);
        m_direta = lido != LeituraFirebird::Resultado::NaoSuportada;
        if (!m_direta) {
            // The rows handed in for reuse must go first: the driver's loop appends, so old rows
            // would remain in front of the new ones.
            leitura.linhas.clear();
            lerLinhas(q, false, leitura);
        }
        if (leitura.erro.isValid()) {
            m_erro = leitura.erro;
            return false;
        }
        if (leitura.inexato) {
            // Read the rows again with the amounts turned into text by the server, through a derived table
            // that keeps the query as it is (and its parameters in their order).
            QStringList lista;
            QSet<QString> vistos;
            bool podeEmbrulhar = true;
            for (const auto &c : colunas) {
                // The columns of a derived table need names, each of them different. A result with
                // an unnamed or repeated column cannot be wrapped, and the fill then fails with a
                // message rather than load amounts that may be wrong.
                if (c.nome.isEmpty() || vistos.contains(c.nome))
                    podeEmbrulhar = false;
                vistos.insert(c.nome);
                lista.append(c.tipo == TipoCampo::Decimal
                                 ? QStringLiteral("CAST(%1 AS VARCHAR(40))").arg(aspas(c.nome))
                                 : aspas(c.nome));
            }
            QSqlQuery exato(m_banco);
            Leitura segunda;
            if (podeEmbrulhar && executar(exato, QStringLiteral("SELECT %1 FROM (%2) VALORES_EXATOS")
                                                     .arg(lista.join(QStringLiteral(", ")), sql))) {
                lerLinhas(exato, true, segunda);
            }
            // Any of three things leaves the exact values out of reach: the query could not be
            // wrapped, the wrapped query did not run, or its reading stopped with an error.
            if (!podeEmbrulhar || !exato.isActive() || segunda.erro.isValid()) {
                m_erro = QSqlError(
                    QStringLiteral("A consulta devolve um valor com mais de 15 dígitos que não pôde "
                                   "ser lido com exatidão. Dê nomes únicos às colunas da consulta."),
                    exato.lastError().databaseText(), QSqlError::StatementError);
                return false;
            }
            // The second reading replaces the first completely, so rows of the two are not mixed.
            leitura = std::move(segunda);
        }
    } // the query ends here, and with it the transaction the driver opened for it when none was open

    tabela.definirCampos(defs);
    tabela.carregarLinhas(std::move(leitura.linhas));
    tabela.mesclarAlteracoes();
    // Kept for the save: destino learns from it which table each field came from. It is set on
    // success, along with the rows it describes.
    m_colunas = colunas;
    return true;
}

void ProvedorDados::preencherOuFalhar(TabelaMemoria &tabela, const QString &sql,
                                      const QVariantList &parametros)
{
    if (!preencher(tabela, sql, parametros))
        throw ErroBanco(m_erro);
}

// What a reading in parts keeps between calls. The query holds the cursor open; the statement and
// its parameters are there in case the first part shows that the direct reading is not supported
// and preencher has to run them again.
struct ProvedorDados::Partes {
    QSqlQuery consulta;
    QString sql;
    QVariantList parametros;
    QList<ColunaLida> colunas;
    QList<DefCampo> defs;
    std::vector<LeituraFirebird::Coluna> direto;
    bool primeira = true;
};

// Runs the query and gives the table its fields, without fetching rows; proximaParte brings those.
// A previous reading in parts is closed first. m_direta is assumed true here and corrected by
// preencher if the reading falls back on it.
bool ProvedorDados::abrirPorPartes(TabelaMemoria &tabela, const QString &sql, const QVariantList &parametros)
{
    fecharPartes();
    m_erro = QSqlError();
    if (GravadorConsultas *g = GravadorConsultas::instalado())
        g->consulta(sql, parametros);
    auto partes = std::make_shared<Partes>(Partes{QSqlQuery(m_banco), sql, parametros, {}, {}, {}, true});
    QSqlQuery &q = partes->consulta;
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok = q.prepare(sql);
    // Parameters are added even after a failed prepare; ok then keeps exec from running, and the
    // error reported is that of the prepare.
    for (const auto &p : parametros)
        q.addBindValue(p);
    ok = ok && q.exec();
    if (!ok) {
        m_erro = q.lastError();
        return false;
    }
    if (!q.isSelect()) {
        m_erro = erroDeLinha(QStringLiteral("O comando não devolve registros."));
        return false;
    }
    descrever(q, partes->colunas, partes->defs);
    for (int i = 0; i < partes->colunas.size(); ++i)
        partes->direto.push_back(
            {partes->colunas[i].tipo, partes->defs[i].largura, partes->colunas[i].escala});
    tabela.definirCampos(partes->defs);
    m_colunas = partes->colunas;
    m_direta = true;
    m_partes = std::move(partes);
    return true;
}

// Replaces the table's rows with the next ones, up to maximo. It returns false both at the end and
// on failure, so the caller has to look at the provider's error to tell the two apart:
// abrirPorPartes clears it and a failure here sets it.
bool ProvedorDados::proximaParte(TabelaMemoria &tabela, int maximo)
{
    // The part's rows take the memory of the last part's.
    std::vector<TabelaMemoria::Linha> linhas = tabela.retirarLinhas();
    // With nothing open the table's rows have still been taken out, so the call after the last
    // part finds the end with the previous part gone.
    if (!m_partes)
        return false;
    Partes &p = *m_partes;
    linhas.reserve(size_t(std::max(maximo, 0)));
    QSqlError erro;
    const LeituraFirebird::Resultado r =
        LeituraFirebird::lerLinhas(p.consulta, p.direto, linhas, erro, maximo);
    switch (r) {
    // Rows read in this part before the error are dropped, and the cursor is closed: the reading
    // cannot go on from here.
    case LeituraFirebird::Resultado::Erro:
        fecharPartes();
        m_erro = erro;
        return false;
    case LeituraFirebird::Resultado::NaoSuportada: {
        // Nothing was fetched: the driver reads the whole result the usual way.
        const bool primeira = p.primeira;
        // Copied before fecharPartes, which destroys the object p refers to.
        const QString sql = p.sql;
        const QVariantList parametros = p.parametros;
        fecharPartes();
        // Once a part has been delivered, running the query again from the start would bring its
        // rows a second time, so the reading is given up.
        if (!primeira) {
            m_erro = erroDeLinha(QStringLiteral("A leitura em partes da consulta foi interrompida."));
            return false;
        }
        if (!preencher(tabela, sql, parametros))
            return false;
        return tabela.quantidadeFisica() > 0;
    }
    // The result ended within this part. The cursor closes now, but the rows that came with it are
    // still delivered; the next call returns false.
    case LeituraFirebird::Resultado::Lida:
        fecharPartes();
        break;
    case LeituraFirebird::Resultado::Parte:
        p.primeira = false;
        break;
    }
    // A last part can come without rows, as when the earlier parts took the whole result.
    if (linhas.empty())
        return false;
    tabela.carregarLinhas(std::move(linhas));
    tabela.mesclarAlteracoes();
    return true;
}

void ProvedorDados::fecharPartes()
{
    // Destroying the query closes its cursor. Calling this with nothing open has no effect.
    m_partes.reset();
}

TabelaMemoria ProvedorDados::consultar(const QSqlDatabase &banco, const QString &sql,
                                       const QVariantList &parametros)
{
    TabelaMemoria t;
    // A provider made for this one query; the error, if there is one, leaves as an ErroBanco
    // exception.
    ProvedorDados(banco).preencherOuFalhar(t, sql, parametros);
    return t;
}

// Works out where a save goes: the table, the pairs of field index and column to write (mapa), and
// the subset that finds a row (chave). The check and the write both use it, so they agree on the
// columns. When erro is valid the rest may be incomplete and must not be used.
ProvedorDados::Destino ProvedorDados::destino(const TabelaMemoria &tabela, const OpcoesAtualizacao &opcoes)
{
    Destino d;
    QSqlError erroMeta;
    const QList<ColunaBanco> meta = colunasConhecidas(opcoes.tabela, &erroMeta);
    if (meta.isEmpty()) {
        d.erro = erroMeta;
        return d;
    }
    d.tabela = opcoes.tabela.trimmed().toUpper();

    // The columns of the in-memory table that go to the update table. When the table came from this
    // provider, a column taken from another table of a join (a look-up column) is left out even when its
    // name exists in the update table, and so is a field the caller added after the fill; a query
    // redirected as a whole to another table keeps every column whose name the update table has.
    const auto &campos = tabela.campos();
    // Keyed by the name in the memory table, not the one in the statement. The values point into
    // m_colunas, which must not change while they are in use.
    QHash<QString, const ColunaLida *> lidas;
    for (const auto &c : m_colunas)
        lidas.insert(c.campo.toUpper(), &c);
    bool algumaDaTabela = false;
    for (const auto &c : m_colunas)
        algumaDaTabela = algumaDaTabela || c.origem.compare(d.tabela, Qt::CaseInsensitive) == 0;

    for (int i = 0; i < campos.size(); ++i) {
        const QString &nome = campos[i].nome;
        const ColunaBanco *m = nullptr;
        for (const auto &c : meta)
            if (c.nome == nome || c.nome == nome.toUpper())
                m = &c;
        // A field with no column of its name in the update table is skipped without an error, and
        // so is a calculated column, which the server does not let anyone write.
        if (!m || m->calculada)
            continue;
        if (!opcoes.camposTabela.isEmpty() && !opcoes.camposTabela.contains(nome, Qt::CaseInsensitive))
            continue;
        if (!m_colunas.isEmpty()) {
            const ColunaLida *lida = lidas.value(nome.toUpper());
            if (!lida)
                continue;
            // In a join of PEDIDOS and CLIENTES saved to PEDIDOS, a NOME read from CLIENTES stays
            // out even if PEDIDOS has a NOME. A renamed repetition such as NOME_1 stays out as
            // well, since its name was made up by descrever and could match an unrelated column.
            if (algumaDaTabela &&
                (lida->origem.compare(d.tabela, Qt::CaseInsensitive) != 0 || lida->nome != lida->campo))
                continue;
        }
        d.mapa.append({i, *m});
    }
    if (d.mapa.isEmpty()) {
        d.erro = erroDeLinha(
            QStringLiteral("Nenhuma coluna da tabela %1 entre os campos a gravar.").arg(opcoes.tabela));
        return d;
    }

    // Each key field given must be among the columns to save. A missing one stops the save,
    // because a WHERE without it could reach more rows than the one intended.
    if (!opcoes.camposChave.isEmpty()) {
        for (const auto &k : opcoes.camposChave) {
            const auto it = std::find_if(d.mapa.begin(), d.mapa.end(), [&](const Mapa &m) {
                return campos[m.campo].nome.compare(k, Qt::CaseInsensitive) == 0;
            });
            if (it == d.mapa.end()) {
                d.erro = erroDeLinha(QStringLiteral("Campo chave %1 não encontrado.").arg(k));
                return d;
            }
            d.chave.append(*it);
        }
    } else {
        // Without a declared key, a row is found by its old values in the mapped columns other
        // than memos and binaries. A change made by another user to one of those columns then
        // makes the UPDATE or DELETE find nothing, and the conflict is noticed.
        for (const auto &m : d.mapa)
            if (!m.coluna.ehBlob() && campos[m.campo].tipo != TipoCampo::Memo &&
                campos[m.campo].tipo != TipoCampo::Binario)
                d.chave.append(m);
    }
    if (d.chave.isEmpty())
        d.erro = erroDeLinha(
            QStringLiteral("A tabela %1 não tem campos para localizar o registro.").arg(opcoes.tabela));
    return d;
}

// Looks for the first pending change that cannot be saved, writing nothing. Values are checked
// against their columns first, and twins are searched for afterwards, which costs a query per row.
std::optional<AlteracaoRecusada> ProvedorDados::verificarAlteracoes(const TabelaMemoria &tabela,
                                                                    const OpcoesAtualizacao &opcoes)
{
    QList<int> pendentes;
    for (int i = 0; i < tabela.quantidadeFisica(); ++i)
        if (tabela.linhaFisica(i).estado != EstadoLinha::Inalterada)
            pendentes.append(i);
    if (pendentes.isEmpty())
        return std::nullopt;
    // A destination that cannot be resolved is no refusal of a value; aplicarAlteracoes reports
    // that error itself.
    const Destino d = destino(tabela, opcoes);
    if (d.erro.isValid())
        return std::nullopt;
    const auto &campos = tabela.campos();

    // Adds to the refusal the row and the field, which the column does not know. localiza is true
    // for values that go in the WHERE and selects the looser check of recusa.
    auto conferir = [&](int fisica, const Mapa &m, const QVariant &v,
                        bool localiza = false) -> std::optional<AlteracaoRecusada> {
        std::optional<AlteracaoRecusada> r = m.coluna.recusa(v, localiza);
        if (r) {
            r->linhaFisica = fisica;
            r->campo = campos[m.campo].nome;
        }
        return r;
    };

    // The rows as they will stand in the table (inserted or changed), for the check of twins.
    QList<int> escritas;
    for (int fisica : pendentes) {
        const TabelaMemoria::Linha &linha = tabela.linhaFisica(fisica);
        // A row without saved originals is compared with itself and so shows no changed column.
        const std::vector<QVariant> &antes = linha.originais ? *linha.originais : linha.valores;
        switch (linha.estado) {
        case EstadoLinha::Inserida:
            for (const auto &m : d.mapa)
                if (auto r = conferir(fisica, m, linha.valores[size_t(m.campo)]))
                    return r;
            escritas.append(fisica);
            break;
        case EstadoLinha::Modificada: {
            // Values that did not change are not checked, so a row that already held something
            // unusual can still have its other fields corrected.
            for (const auto &m : d.mapa) {
                const QVariant &v = linha.valores[size_t(m.campo)];
                if (!mesmoValor(antes[size_t(m.campo)], v))
                    if (auto r = conferir(fisica, m, v))
                        return r;
            }
            // Without this test, editing a memo alone would make the count further down find the
            // row's own stored copy, and the save would be refused as a repetition.
            bool mudouChave = false;
            for (const auto &k : d.chave) {
                if (auto r = conferir(fisica, k, antes[size_t(k.campo)], true))
                    return r;
                mudouChave =
                    mudouChave || !mesmoValor(antes[size_t(k.campo)], linha.valores[size_t(k.campo)]);
            }
            // A change that leaves every column that finds the row as it was cannot make a new twin.
            if (mudouChave)
                escritas.append(fisica);
            break;
        }
        case EstadoLinha::Excluida:
            for (const auto &k : d.chave)
                if (auto r = conferir(fisica, k, linha.valores[size_t(k.campo)], true))
                    return r;
            break;
        case EstadoLinha::Inalterada:
            break;
        }
    }

    // Twins matter when a row is found by all its comparable columns, since a later UPDATE or
    // DELETE would then match both. With a declared key the search is skipped.
    if (!opcoes.recusarRepetidos || !opcoes.camposChave.isEmpty() || escritas.isEmpty())
        return std::nullopt;
    auto repetido = [&](int fisica) {
        AlteracaoRecusada r;
        r.motivo = AlteracaoRecusada::Motivo::RegistroRepetido;
        r.linhaFisica = fisica;
        return r;
    };
    // Two rows of this save alike.
    for (int a = 0; a < escritas.size(); ++a)
        for (int b = a + 1; b < escritas.size(); ++b) {
            // Compares each pair once, and names the later row of the two as the repeated one. The
            // cost grows with the square of the rows written.
            const auto &la = tabela.linhaFisica(escritas[a]).valores;
            const auto &lb = tabela.linhaFisica(escritas[b]).valores;
            if (std::all_of(d.chave.begin(), d.chave.end(), [&](const Mapa &k) {
                    return mesmoValor(la[size_t(k.campo)], lb[size_t(k.campo)]);
                }))
                return repetido(escritas[b]);
        }
    // A row of the table alike. A row this same save deletes still counts: the forms save one row at a
    // time, so that refuses only a delete and a new twin in one save, which no caller does.
    for (int fisica : escritas) {
        const auto &valores = tabela.linhaFisica(fisica).valores;
        QStringList partes;
        QVariantList parametros;
        for (const auto &k : d.chave) {
            const QVariant &v = valores[size_t(k.campo)];
            const QString coluna = aspas(k.coluna.nome);
            // In SQL a comparison with NULL is not true even for another NULL, so a null needs IS
            // NULL and binds no parameter.
            if (v.isNull()) {
                partes.append(coluna + QStringLiteral(" IS NULL"));
            } else {
                partes.append(coluna + QStringLiteral(" = ") + marcadorDe(k.coluna));
                // Stays empty here: only BLOB columns can set it, and a key chosen without
                // camposChave has none.
                QString falha;
                parametros.append(valorParametroDe(k.coluna, campos[k.campo], v, &falha));
            }
        }
        QSqlQuery q(m_banco);
        q.setForwardOnly(true);
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                .arg(aspas(d.tabela), partes.join(QStringLiteral(" AND ")));
        if (!q.prepare(sql))
            continue; // left to the write, which reports what the database says
        for (const auto &p : parametros)
            q.addBindValue(p);
        // A query that fails counts as no twin found, and the write goes on to meet the same
        // database.
        if (q.exec() && q.next() && q.value(0).toLongLong() > 0)
            return repetido(fisica);
    }
    return std::nullopt;
}

// Sends the pending rows in their physical order, one statement for each. A row that fails does
// not stop the ones after it; the result counts both and lists the failures. The table is not
// changed, so marking its rows as saved is left to the caller, as is any transaction around the
// whole.
ResultadoAtualizacao ProvedorDados::aplicarAlteracoes(const TabelaMemoria &tabela,
                                                      const OpcoesAtualizacao &opcoes)
{
    ResultadoAtualizacao r;
    QList<int> pendentes;
    for (int i = 0; i < tabela.quantidadeFisica(); ++i)
        if (tabela.linhaFisica(i).estado != EstadoLinha::Inalterada)
            pendentes.append(i);
    if (pendentes.isEmpty())
        return r;

    // For errors found before anything is sent: each pending row is listed with the same error, so
    // the caller sees that none was written.
    auto falharTodas = [&](const QSqlError &e) {
        for (int i : pendentes)
            r.falhas.append({i, tabela.linhaFisica(i).estado, e});
        r.erros = int(pendentes.size());
        return r;
    };

    const Destino d = destino(tabela, opcoes);
    if (d.erro.isValid())
        return falharTodas(d.erro);
    // A value its column cannot hold would reach the table as another (the driver cuts integers to their
    // storage, the server rounds extra decimals): nothing is sent then.
    if (const auto recusada = verificarAlteracoes(tabela, opcoes))
        return falharTodas(erroDeLinha(recusada->mensagem()));
    const QString &nomeTabela = d.tabela;
    const QList<Mapa> &mapa = d.mapa;
    const QList<Mapa> &chave = d.chave;
    const auto &campos = tabela.campos();

    auto marcador = [](const ColunaBanco &m) { return marcadorDe(m); };
    auto valorParametro = [&](const Mapa &m, const QVariant &v, QString *falha) {
        return valorParametroDe(m.coluna, campos[m.campo], v, falha);
    };

    // Outside a transaction each statement commits on its own: a stop from outside waits for the rows sent.
    const VigiaSinaisTermino::GravacaoEmCurso gravacao(m_banco);
    for (qsizetype n = 0; n < pendentes.size(); ++n) {
        const int fisica = pendentes[n];
        const TabelaMemoria::Linha &linha = tabela.linhaFisica(fisica);
        // Asked before each row, so a stop falls between statements. With 10 pending rows and a
        // stop at n = 4, erros grows by 6, the rows not sent, while a single failure is listed,
        // for the row where it stopped.
        if (opcoes.interromper && opcoes.interromper()) {
            r.interrompida = true;
            r.erros += int(pendentes.size() - n);
            r.falhas.append(
                {fisica, linha.estado, erroDeLinha(QStringLiteral("A gravação foi interrompida."))});
            break;
        }
        QString sql;
        QVariantList valores;
        QString falha;

        // Builds the WHERE and also appends its values to valores. Placeholders are positional, so
        // it has to be called after the values of the SET have been added.
        auto montarOnde = [&](const std::vector<QVariant> &base) {
            QStringList partes;
            for (const auto &k : chave) {
                const QVariant &v = base[size_t(k.campo)];
                const QString coluna = aspas(k.coluna.nome);
                if (v.isNull()) {
                    partes.append(coluna + QStringLiteral(" IS NULL"));
                } else {
                    partes.append(coluna + QStringLiteral(" = ") + marcador(k.coluna));
                    valores.append(valorParametro(k, v, &falha));
                }
            }
            return QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
        };

        switch (linha.estado) {
        case EstadoLinha::Inserida: {
            QStringList nomes, marcadores;
            for (const auto &m : mapa) {
                const QVariant &v = linha.valores[size_t(m.campo)];
                if (v.isNull())
                    continue; // left to the column's default and the table's triggers
                nomes.append(aspas(m.coluna.nome));
                marcadores.append(marcador(m.coluna));
                valores.append(valorParametro(m, v, &falha));
            }
            // A row with nothing but nulls has no column to list, and an empty list is not valid
            // SQL; DEFAULT VALUES inserts it all the same.
            sql = nomes.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(aspas(nomeTabela))
                                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(aspas(nomeTabela), nomes.join(QStringLiteral(", ")),
                                             marcadores.join(QStringLiteral(", ")));
            break;
        }
        case EstadoLinha::Modificada: {
            const std::vector<QVariant> &antes = linha.originais ? *linha.originais : linha.valores;
            QStringList atribuicoes;
            // Writes the changed columns alone, so that columns left as they were are not assigned
            // again.
            for (const auto &m : mapa) {
                const QVariant &v = linha.valores[size_t(m.campo)];
                if (mesmoValor(antes[size_t(m.campo)], v))
                    continue;
                atribuicoes.append(aspas(m.coluna.nome) + QStringLiteral(" = ") + marcador(m.coluna));
                valores.append(valorParametro(m, v, &falha));
            }
            // The change was in a field that does not go to this table, such as a look-up column.
            // The row counts neither as applied nor as an error.
            if (atribuicoes.isEmpty())
                continue; // nothing of the update table changed
            sql = QStringLiteral("UPDATE %1 SET %2")
                      .arg(aspas(nomeTabela), atribuicoes.join(QStringLiteral(", ")));
            // The WHERE takes the values from before the edit, since those are what the database
            // still holds.
            sql += montarOnde(antes);
            break;
        }
        case EstadoLinha::Excluida:
            sql = QStringLiteral("DELETE FROM %1").arg(aspas(nomeTabela)) + montarOnde(linha.valores);
            break;
        case EstadoLinha::Inalterada:
            continue;
        }

        QSqlError erro;
        // A text that could not be encoded stops its row here, before a damaged version of it is
        // sent.
        if (!falha.isEmpty()) {
            erro = erroDeLinha(falha);
        } else {
            QSqlQuery q(m_banco);
            if (!q.prepare(sql)) {
                erro = q.lastError();
            } else {
                for (const auto &v : valores)
                    q.addBindValue(v);
                if (!q.exec()) {
                    erro = q.lastError();
                } else if (linha.estado != EstadoLinha::Inserida) {
                    // The count tells whether the old values still found the row. Inserts have
                    // nothing to find and are not counted.
                    const int n = q.numRowsAffected();
                    if (n == 0)
                        erro = erroDeLinha(textoRegistroAlterado());
                    else if (n > 1 && !opcoes.permitirVariosRegistros)
                        erro = erroDeLinha(
                            QStringLiteral("A alteração atingiria %1 registros da tabela %2 em vez de um.")
                                .arg(n)
                                .arg(opcoes.tabela));
                }
            }
        }
        if (erro.isValid()) {
            // The failure is also passed to the termination watch, which was told of this save by
            // the object created before the loop.
            VigiaSinaisTermino::gravacaoFalhou(m_banco, erro);
            ++r.erros;
            r.falhas.append({fisica, linha.estado, erro});
        } else {
            ++r.aplicadas;
        }
    }
    return r;
}
