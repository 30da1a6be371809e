/*
 * Turns the text of a row filter into a function that says whether a row of a TabelaMemoria
 * passes. The text is cut into tokens, and a recursive-descent parser builds closures from them,
 * resolving column names to indices on the way, so syntax errors and unknown columns raise
 * ErroAplicacao before a row is read. When a row is tested, each closure gives a Valor, and null
 * travels through comparisons, LIKE, AND, OR and NOT as unknown. The last step reduces that to yes
 * or no: only a true result lets the row through.
 */
#include "ExpressaoFiltro.h"

#include "Decimal.h"
#include "ErroAplicacao.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace
{

// A value while the filter is evaluated. Comparisons give Logico, or Nulo when a side is null (unknown).
struct Valor {
    // tipo decides which of the fields below has a meaning; the others keep their defaults. A
    // Valor built with no arguments is therefore the null value, and the code returns Valor() or
    // {} for it.
    enum class Tipo { Nulo, Logico, Numero, Texto, Data, Hora, DataHora };
    Tipo tipo = Tipo::Nulo;
    bool logico = false;
    std::optional<Decimal> exato; // numbers that have an exact form
    // Read only when exato is empty; deDecimal leaves it at 0, so go through comoReal() instead of
    // reading it directly.
    double real = 0;
    QString texto;
    QDate data;
    QTime hora;
    QDateTime dataHora;

    static Valor deLogico(bool b)
    {
        Valor v;
        v.tipo = Tipo::Logico;
        v.logico = b;
        return v;
    }
    static Valor deTexto(const QString &s)
    {
        Valor v;
        v.tipo = Tipo::Texto;
        v.texto = s;
        return v;
    }
    static Valor deDecimal(const Decimal &d)
    {
        Valor v;
        v.tipo = Tipo::Numero;
        v.exato = d;
        return v;
    }
    static Valor deReal(double d)
    {
        Valor v;
        v.tipo = Tipo::Numero;
        v.real = d;
        // 15 significant digits: what the value was typed as (0.1 stays 0.1, not 0.1000000000000000055).
        // Only an infinity or NaN has no exact form.
        v.exato = Decimal::lerTexto(QString::number(d, 'g', 15));
        return v;
    }
    // The number as a double, for a comparison with one that has no exact form (taken only then: the
    // filter runs over every row).
    double comoReal() const { return exato ? exato->paraTextoCurto().toDouble() : real; }
    bool nulo() const { return tipo == Tipo::Nulo; }
};

std::optional<Decimal> numeroDeTexto(const QString &s)
{
    return Decimal::lerTexto(s);
}

// The text of a value: what LIKE, UPPER and the fall-back comparison work on.
QString textoDe(const Valor &v)
{
    switch (v.tipo) {
    case Valor::Tipo::Nulo:
        // An empty text here would look like a real value, so comparar, LIKE and the text
        // functions test for null before they ask for the text.
        return {};
    case Valor::Tipo::Logico:
        return v.logico ? QStringLiteral("True") : QStringLiteral("False");
    case Valor::Tipo::Numero:
        // The short form drops trailing zeros: a column value of 10.50 gives "10.5", which is what
        // a LIKE pattern has to match.
        return v.exato ? v.exato->paraTextoCurto() : QString::number(v.real, 'g', 15);
    case Valor::Tipo::Texto:
        return v.texto;
    case Valor::Tipo::Data:
        return TabelaMemoria::textoData(v.data);
    case Valor::Tipo::Hora:
        return v.hora.toString(QStringLiteral("HH:mm:ss"));
    case Valor::Tipo::DataHora:
        return v.dataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return {};
}

QDate dataDeTexto(const QString &s)
{
    const QString t = s.trimmed();
    // The formats are tried in order and the first valid date wins. The day comes first in the
    // slashed forms, so "05/03/2024" is 5 March; the last format also accepts "5/3/2024".
    for (const char *formato : {"dd/MM/yyyy", "yyyy-MM-dd", "yyyyMMdd", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

QDateTime dataHoraDeTexto(const QString &s)
{
    const QString t = s.trimmed();
    for (const char *formato :
         {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    // A date without a time stands for its midnight, the same rule comparar uses when it sets a
    // date column against a date and time.
    const QDate d = dataDeTexto(t);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QTime horaDeTexto(const QString &s)
{
    const QString t = s.trimmed();
    for (const char *formato : {"HH:mm:ss", "HH:mm", "H:mm:ss", "H:mm"}) {
        const QTime h = QTime::fromString(t, QLatin1String(formato));
        if (h.isValid())
            return h;
    }
    return {};
}

template <typename T> int ordem(const T &a, const T &b)
{
    // Needs only operator<. Callers also pass it the result of QString::compare with 0, which
    // reduces a difference of whatever size to -1, 0 or 1.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A text converted to the kind of the other side; nothing when it does not convert.
std::optional<Valor> converterTexto(const QString &s, Valor::Tipo tipo)
{
    Valor v;
    v.tipo = tipo;
    switch (tipo) {
    case Valor::Tipo::Numero: {
        // Decimal reads a comma or a point, so the filter text '1,5' equals a numeric column
        // holding 1.5.
        const auto d = numeroDeTexto(s);
        if (!d)
            return std::nullopt;
        return Valor::deDecimal(*d);
    }
    case Valor::Tipo::Data:
        v.data = dataDeTexto(s);
        return v.data.isValid() ? std::optional<Valor>(v) : std::nullopt;
    case Valor::Tipo::DataHora:
        v.dataHora = dataHoraDeTexto(s);
        return v.dataHora.isValid() ? std::optional<Valor>(v) : std::nullopt;
    case Valor::Tipo::Hora:
        v.hora = horaDeTexto(s);
        return v.hora.isValid() ? std::optional<Valor>(v) : std::nullopt;
    case Valor::Tipo::Logico: {
        const QString u = s.trimmed().toUpper();
        if (u == QLatin1String("TRUE"))
            return Valor::deLogico(true);
        if (u == QLatin1String("FALSE"))
            return Valor::deLogico(false);
        return std::nullopt;
    }
    // Texto and Nulo end here. comparar asks for neither: it has already returned for nulls and
    // converts only when the other side is not a text.
    default:
        return std::nullopt;
    }
}

// Order of two values; nothing when either is null.
std::optional<int> comparar(Valor a, Valor b)
{
    using T = Valor::Tipo;
    if (a.nulo() || b.nulo())
        return std::nullopt;
    // The text side is brought to the other side's kind, so CAMPO > '9' on a numeric column
    // compares 10 with 9 as numbers; as texts "10" would sort before "9". A text that does not
    // convert stays a text and falls to the comparison at the end.
    if (a.tipo == T::Texto && b.tipo != T::Texto) {
        if (auto c = converterTexto(a.texto, b.tipo))
            a = *c;
    } else if (b.tipo == T::Texto && a.tipo != T::Texto) {
        if (auto c = converterTexto(b.texto, a.tipo))
            b = *c;
    }
    // Runs after the text conversion and lifts the date to midnight: 05/03/2024 against 05/03/2024
    // 08:00:00 gives -1, so a date equals only a date and time at 00:00:00.
    if (a.tipo == T::Data && b.tipo == T::DataHora) {
        a.dataHora = QDateTime(a.data, QTime(0, 0));
        a.tipo = T::DataHora;
    } else if (b.tipo == T::Data && a.tipo == T::DataHora) {
        b.dataHora = QDateTime(b.data, QTime(0, 0));
        b.tipo = T::DataHora;
    }
    if (a.tipo == b.tipo) {
        switch (a.tipo) {
        case T::Numero:
            // The exact forms are preferred, so decimal amounts are not compared through binary
            // rounding. One side without an exact form, such as an infinity, brings both to
            // double.
            if (a.exato && b.exato)
                return ordem(*a.exato, *b.exato);
            return ordem(a.comoReal(), b.comoReal());
        case T::Texto:
            return ordem(QString::compare(a.texto, b.texto, Qt::CaseSensitive), 0);
        case T::Data:
            return ordem(a.data, b.data);
        case T::Hora:
            return ordem(a.hora, b.hora);
        case T::DataHora:
            return ordem(a.dataHora, b.dataHora);
        case T::Logico:
            return ordem(int(a.logico), int(b.logico));
        case T::Nulo:
            break;
        }
    }
    // Reached when the kinds still differ, for example a number and a text that is not numeric: 10
    // against 'abc' compares "10" with "abc", case-sensitively.
    return ordem(QString::compare(textoDe(a), textoDe(b), Qt::CaseSensitive), 0);
}

// Reads the cell by the column's declared type, not by the type the QVariant happens to hold. A
// null or invalid cell gives the null value for every column type.
Valor valorDoCampo(const DefCampo &campo, const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (campo.tipo) {
    case TipoCampo::Inteiro:
        return Valor::deDecimal(Decimal(v.toLongLong()));
    case TipoCampo::Real:
        return Valor::deReal(v.toDouble());
    case TipoCampo::Decimal: {
        const auto d = numeroDeTexto(v.toString());
        // A cell that does not read as a number is kept as its text instead of turning into null,
        // so it still takes part in comparisons and IS NULL stays false for it.
        return d ? Valor::deDecimal(*d) : Valor::deTexto(v.toString());
    }
    case TipoCampo::Data: {
        Valor r;
        r.tipo = Valor::Tipo::Data;
        r.data = v.toDate();
        return r;
    }
    case TipoCampo::Hora: {
        Valor r;
        r.tipo = Valor::Tipo::Hora;
        r.hora = v.toTime();
        return r;
    }
    case TipoCampo::DataHora: {
        Valor r;
        r.tipo = Valor::Tipo::DataHora;
        r.dataHora = v.toDateTime();
        return r;
    }
    case TipoCampo::Booleano:
        return Valor::deLogico(v.toBool());
    case TipoCampo::Binario:
        // Latin-1 maps each byte to one character, so no byte is lost or merged when a binary
        // column is compared or matched.
        return Valor::deTexto(QString::fromLatin1(v.toByteArray()));
    default:
        return Valor::deTexto(v.toString());
    }
}

// ---- tokens ---------------------------------------------------------------------------------------

struct Token {
    enum class Tipo { Fim, Nome, NomeEntreColchetes, Numero, Texto, Simbolo };
    Tipo tipo = Tipo::Fim;
    QString texto;
    int posicao = 0; // 0-based
};

// Positions are kept 0-based in tokens and nodes and become 1-based only here, in the message.
// Being noreturn, it lets callers go on without a return after an error.
[[noreturn]] void erro(int posicao, const QString &descricao)
{
    throw ErroAplicacao(QStringLiteral("Filtro inválido na posição %1: %2").arg(posicao + 1).arg(descricao));
}

// Cuts the whole text before parsing starts, so a malformed number or an unclosed text near the
// end is reported ahead of a grammar error near the beginning. The list ends with a Fim token,
// even for an empty text, and the parser relies on that.
std::vector<Token> separar(const QString &s)
{
    std::vector<Token> tokens;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.posicao = i;
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
                ++j;
            t.tipo = Token::Tipo::Nome;
            t.texto = s.mid(i, j - i);
            i = j;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            int j = i;
            bool ponto = false;
            // Takes at most one point. The sign is not part of the number: "-" becomes a symbol
            // and operando() joins the two.
            while (j < n && (s[j].isDigit() || (s[j] == QLatin1Char('.') && !ponto))) {
                ponto = ponto || s[j] == QLatin1Char('.');
                ++j;
            }
            // Refuses a letter glued to the digits, so "12abc" is an error at the "a" instead of a
            // number followed by a name. An exponent such as "1e5" is refused by the same test.
            if (j < n && (s[j].isLetter() || s[j] == QLatin1Char('_')))
                erro(j, QStringLiteral("número mal formado."));
            t.tipo = Token::Tipo::Numero;
            t.texto = s.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('\'')) {
            int j = i + 1;
            QString valor;
            for (;;) {
                if (j >= n)
                    erro(i, QStringLiteral("texto sem o apóstrofo (') de fechamento."));
                if (s[j] == QLatin1Char('\'')) {
                    // A doubled apostrophe stands for one inside the text: 'D''Agua' yields
                    // D'Agua. A single one closes it.
                    if (j + 1 < n && s[j + 1] == QLatin1Char('\'')) {
                        valor += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                valor += s[j++];
            }
            t.tipo = Token::Tipo::Texto;
            t.texto = valor;
            i = j;
        } else if (c == QLatin1Char('[')) {
            // Brackets let a column name hold blanks or be a reserved word. The first "]" closes
            // the name, so a name containing "]" cannot be written.
            const int fim = int(s.indexOf(QLatin1Char(']'), i + 1));
            if (fim < 0)
                erro(i, QStringLiteral("nome de coluna sem o \"]\" de fechamento."));
            t.tipo = Token::Tipo::NomeEntreColchetes;
            t.texto = s.mid(i + 1, fim - i - 1).trimmed();
            if (t.texto.isEmpty())
                erro(i, QStringLiteral("nome de coluna vazio."));
            i = fim + 1;
        } else {
            const QString dois = s.mid(i, 2);
            t.tipo = Token::Tipo::Simbolo;
            // The two-character operators are tried first; otherwise "<=" would be split into "<"
            // and "=".
            if (dois == QLatin1String("<>") || dois == QLatin1String("<=") || dois == QLatin1String(">=") ||
                dois == QLatin1String("!=")) {
                t.texto = dois;
                i += 2;
            } else if (QStringLiteral("()=<>-").contains(c)) {
                t.texto = c;
                ++i;
            } else {
                erro(i, QStringLiteral("caractere inesperado \"%1\".").arg(c));
            }
        }
        tokens.push_back(t);
    }
    Token fim;
    // Placed just past the last character, so an error about a filter that stops too early points
    // after its end.
    fim.posicao = n;
    tokens.push_back(fim);
    return tokens;
}

// ---- syntax tree, compiled into closures ----------------------------------------------------------

using Avaliar = std::function<Valor(const TabelaMemoria &, int)>;

// What a node gives, known while compiling, so that "A AND 5" is refused before any row is seen.
enum class Genero { Condicao, Valor, Nulo };

// A compiled piece of the filter: the closure to run per row, what it yields, and where it began
// in the text for messages raised while compiling.
struct No {
    Avaliar avaliar;
    Genero genero = Genero::Valor;
    int posicao = 0;
};

// One method per precedence level, loosest first: ou() calls e(), which calls nao(), then
// condicao(), then operando(), and parentheses lead back to ou(). So A = 1 OR B = 2 AND C = 3
// groups the AND first. Every method starts at the current token and leaves the cursor after what
// it consumed. The closures it builds hold copies, not references to the parser, so they outlive
// it.
class Analisador
{
  public:
    Analisador(const QString &texto, const QList<DefCampo> &campos)
        : m_tokens(separar(texto)), m_campos(campos)
    {
    }

    No analisarTudo()
    {
        if (atual().tipo == Token::Tipo::Fim)
            erro(atual().posicao, QStringLiteral("o filtro está vazio."));
        No r = ou();
        if (atual().tipo != Token::Tipo::Fim)
            erro(atual().posicao,
                 QStringLiteral("texto inesperado \"%1\" após o fim da expressão.").arg(descrever(atual())));
        exigirCondicao(r);
        return r;
    }

  private:
    // Limits the recursion of the parser and, with it, the nesting of the closures run for each
    // row. Level 200 is accepted and level 201 raises.
    static constexpr int PROFUNDIDADE_MAXIMA = 200;

    const Token &atual() const { return m_tokens[m_i]; }
    void avancar()
    {
        // The cursor stops on the final Fim token, so atual() stays within the list however often
        // this is called.
        if (m_i + 1 < m_tokens.size())
            ++m_i;
    }
    bool ehPalavra(const char *palavra) const
    {
        // Only a bare name counts as a keyword; [LIKE] in brackets has another token kind and
        // remains a column.
        return atual().tipo == Token::Tipo::Nome &&
               atual().texto.compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0;
    }
    bool ehSimbolo(const char *s) const
    {
        return atual().tipo == Token::Tipo::Simbolo && atual().texto == QLatin1String(s);
    }
    static QString descrever(const Token &t)
    {
        switch (t.tipo) {
        case Token::Tipo::Fim:
            return QStringLiteral("fim do filtro");
        case Token::Tipo::Texto:
            return QLatin1Char('\'') + t.texto + QLatin1Char('\'');
        case Token::Tipo::NomeEntreColchetes:
            return QLatin1Char('[') + t.texto + QLatin1Char(']');
        default:
            return t.texto;
        }
    }
    void esperarSimbolo(const char *s)
    {
        if (!ehSimbolo(s)) {
            if (atual().tipo == Token::Tipo::Fim)
                erro(atual().posicao,
                     QStringLiteral("esperado \"%1\" e o filtro terminou.").arg(QLatin1String(s)));
            erro(atual().posicao, QStringLiteral("esperado \"%1\" e encontrado \"%2\".")
                                      .arg(QLatin1String(s), descrever(atual())));
        }
        avancar();
    }
    static void exigirCondicao(const No &n)
    {
        if (n.genero != Genero::Condicao)
            erro(n.posicao, QStringLiteral("esperada uma condição (por exemplo CAMPO = 'valor')."));
    }

    // Counts one nesting level for the lifetime of a scope. It is created for each NOT,
    // parenthesis and function call, the places where the grammar calls itself; the destructor
    // gives the level back on return.
    struct Profundidade {
        explicit Profundidade(int &p, int posicao) : m_p(p)
        {
            if (++m_p > PROFUNDIDADE_MAXIMA)
                erro(posicao, QStringLiteral("expressão com parênteses ou NOT demais aninhados."));
        }
        ~Profundidade() { --m_p; }
        int &m_p;
    };

    No ou() { return cadeia("OR", &Analisador::e, true); }
    No e() { return cadeia("AND", &Analisador::nao, false); }

    // A chain of conditions joined by OR or AND, flat so that a long filter does not deepen the stack.
    // `decisivo` is the value that settles the chain (true for OR, false for AND); with a null among the
    // parts and no decisive one the result is null, as in SQL.
    No cadeia(const char *palavra, No (Analisador::*proximo)(), bool decisivo)
    {
        std::vector<No> partes{(this->*proximo)()};
        while (ehPalavra(palavra)) {
            avancar();
            partes.push_back((this->*proximo)());
        }
        // A single part passes through with its own genero, not forced to be a condition. That is
        // what allows a parenthesised value, as in (CAMPO) = 5, since the parentheses are parsed
        // by ou().
        if (partes.size() == 1)
            return partes.front();
        std::vector<Avaliar> f;
        for (const No &p : partes) {
            exigirCondicao(p);
            f.push_back(p.avaliar);
        }
        No r;
        r.genero = Genero::Condicao;
        r.posicao = partes.front().posicao;
        r.avaliar = [f = std::move(f), decisivo](const TabelaMemoria &t, int l) {
            bool desconhecido = false;
            for (const Avaliar &a : f) {
                // Parts run left to right and stop at the first decisive one. For OR, null then
                // true gives true, while null then false gives null. logico can be read without
                // testing tipo because exigirCondicao has accepted each part.
                const Valor v = a(t, l);
                if (v.nulo())
                    desconhecido = true;
                else if (v.logico == decisivo)
                    return Valor::deLogico(decisivo);
            }
            return desconhecido ? Valor() : Valor::deLogico(!decisivo);
        };
        return r;
    }

    No nao()
    {
        if (ehPalavra("NOT")) {
            const int posicao = atual().posicao;
            Profundidade p(m_profundidade, posicao);
            avancar();
            // Calls itself so that NOT NOT X is accepted, and reaches condicao() for the rest: NOT
            // A = 5 negates the whole comparison, not A.
            No dentro = nao();
            exigirCondicao(dentro);
            No r;
            r.genero = Genero::Condicao;
            r.posicao = posicao;
            r.avaliar = [a = dentro.avaliar](const TabelaMemoria &t, int l) {
                const Valor v = a(t, l);
                // The negation of unknown is unknown, so a row with a null column passes neither A
                // = 5 nor NOT A = 5.
                return v.nulo() ? v : Valor::deLogico(!v.logico);
            };
            return r;
        }
        return condicao();
    }

    // Parses one operand and an optional comparison, LIKE or IS after it. Without any of them the
    // operand is returned as it is, and the caller decides whether a bare value is acceptable
    // there.
    No condicao()
    {
        No esquerda = operando();
        // The symbols left after these three exclusions are the comparison operators. A ")" in
        // particular must stay unread, for the esperarSimbolo call that closes the group.
        if (atual().tipo == Token::Tipo::Simbolo && atual().texto != QLatin1String("(") &&
            atual().texto != QLatin1String(")") && atual().texto != QLatin1String("-")) {
            const QString op = atual().texto;
            avancar();
            No direita = operando();
            // The operator is resolved once, here, to a test on the sign given by comparar; the
            // closure does not compare operator texts for each row.
            std::function<bool(int)> teste;
            if (op == QLatin1String("="))
                teste = [](int c) { return c == 0; };
            else if (op == QLatin1String("<>") || op == QLatin1String("!="))
                teste = [](int c) { return c != 0; };
            else if (op == QLatin1String("<"))
                teste = [](int c) { return c < 0; };
            else if (op == QLatin1String(">"))
                teste = [](int c) { return c > 0; };
            else if (op == QLatin1String("<="))
                teste = [](int c) { return c <= 0; };
            else
                teste = [](int c) { return c >= 0; };
            No r;
            r.genero = Genero::Condicao;
            r.posicao = esquerda.posicao;
            r.avaliar = [a = esquerda.avaliar, b = direita.avaliar, teste](const TabelaMemoria &t, int l) {
                const auto c = comparar(a(t, l), b(t, l));
                // A null side gives null, not false. CAMPO = NULL therefore lets no row through;
                // IS NULL is the test for that.
                return c ? Valor::deLogico(teste(*c)) : Valor();
            };
            return r;
        }
        bool negado = false;
        if (ehPalavra("NOT")) {
            avancar();
            negado = true;
            // After an operand, NOT can only introduce LIKE. The NOT before a whole condition is
            // handled in nao().
            if (!ehPalavra("LIKE"))
                erro(atual().posicao, QStringLiteral("esperado LIKE depois de NOT."));
        }
        if (ehPalavra("LIKE")) {
            avancar();
            No padrao = operando();
            No r;
            r.genero = Genero::Condicao;
            r.posicao = esquerda.posicao;
            r.avaliar = [a = esquerda.avaliar, b = padrao.avaliar, negado](const TabelaMemoria &t, int l) {
                const Valor x = a(t, l);
                const Valor p = b(t, l);
                if (x.nulo() || p.nulo())
                    return Valor();
                // The inequality flips the match when negado is set: a match (true) with NOT LIKE
                // (true) gives false. Both sides go through textoDe, so LIKE also works on numbers
                // and dates.
                return Valor::deLogico(ExpressaoFiltro::casaPadrao(textoDe(x), textoDe(p)) != negado);
            };
            return r;
        }
        if (ehPalavra("IS")) {
            avancar();
            bool nao = false;
            if (ehPalavra("NOT")) {
                avancar();
                nao = true;
            }
            if (!ehPalavra("NULL"))
                erro(atual().posicao, QStringLiteral("esperado NULL depois de IS."));
            avancar();
            No r;
            r.genero = Genero::Condicao;
            r.posicao = esquerda.posicao;
            r.avaliar = [a = esquerda.avaliar, nao](const TabelaMemoria &t, int l) {
                // Gives true or false, never null. For a null value, IS NULL compares true with
                // false and yields true; IS NOT NULL compares true with true and yields false.
                return Valor::deLogico(a(t, l).nulo() != nao);
            };
            return r;
        }
        return esquerda;
    }

    No constante(const Valor &v, Genero g, int posicao)
    {
        No r;
        r.genero = g;
        r.posicao = posicao;
        r.avaliar = [v](const TabelaMemoria &, int) { return v; };
        return r;
    }

    // Parses a literal, a column, a parenthesised expression or a text function. Anything else
    // raises an error at the offending token.
    No operando()
    {
        const Token t = atual();
        switch (t.tipo) {
        case Token::Tipo::Fim:
            erro(t.posicao, QStringLiteral("o filtro terminou antes do fim da expressão."));
        case Token::Tipo::Numero: {
            avancar();
            const auto d = numeroDeTexto(t.texto);
            if (!d)
                erro(t.posicao, QStringLiteral("número inválido \"%1\".").arg(t.texto));
            return constante(Valor::deDecimal(*d), Genero::Valor, t.posicao);
        }
        case Token::Tipo::Texto:
            avancar();
            return constante(Valor::deTexto(t.texto), Genero::Valor, t.posicao);
        case Token::Tipo::NomeEntreColchetes:
            avancar();
            return campo(t);
        case Token::Tipo::Simbolo:
            if (t.texto == QLatin1String("-")) {
                avancar();
                // The sign belongs to a literal only: -5 is folded into a constant here, while
                // -CAMPO is refused because there is no arithmetic at run time.
                if (atual().tipo != Token::Tipo::Numero)
                    erro(atual().posicao, QStringLiteral("esperado um número depois do sinal \"-\"."));
                const auto d = numeroDeTexto(atual().texto);
                if (!d)
                    erro(atual().posicao, QStringLiteral("número inválido \"%1\".").arg(atual().texto));
                avancar();
                return constante(Valor::deDecimal(-*d), Genero::Valor, t.posicao);
            }
            if (t.texto == QLatin1String("(")) {
                Profundidade p(m_profundidade, t.posicao);
                avancar();
                No dentro = ou();
                esperarSimbolo(")");
                // The group takes the position of its "(", so a later complaint that it is not a
                // condition points at the parenthesis and not inside it.
                dentro.posicao = t.posicao;
                return dentro;
            }
            erro(t.posicao,
                 QStringLiteral("esperado um valor ou uma coluna e encontrado \"%1\".").arg(t.texto));
        case Token::Tipo::Nome:
            break;
        }
        const QString u = t.texto.toUpper();
        if (u == QLatin1String("TRUE") || u == QLatin1String("FALSE")) {
            avancar();
            // Marked as a condition, so TRUE may stand alone or be joined by AND and OR, and it
            // can also be compared, as in ATIVO = TRUE.
            return constante(Valor::deLogico(u == QLatin1String("TRUE")), Genero::Condicao, t.posicao);
        }
        if (u == QLatin1String("NULL")) {
            avancar();
            // Has a genero of its own: NULL is accepted as a side of a comparison but refused
            // where a condition is required, as in A = 1 AND NULL.
            return constante(Valor(), Genero::Nulo, t.posicao);
        }
        if (u == QLatin1String("UPPER") || u == QLatin1String("LOWER") || u == QLatin1String("TRIM")) {
            // These names are functions only when "(" follows. Otherwise they fall through to the
            // column lookup, so a column called TRIM needs no brackets.
            if (m_i + 1 < m_tokens.size() && m_tokens[m_i + 1].tipo == Token::Tipo::Simbolo &&
                m_tokens[m_i + 1].texto == QLatin1String("(")) {
                Profundidade p(m_profundidade, t.posicao);
                // Two steps: the function name and its "(".
                avancar();
                avancar();
                No dentro = ou();
                esperarSimbolo(")");
                No r;
                r.genero = Genero::Valor;
                r.posicao = t.posicao;
                // Settled while compiling, so the closure tests a small integer per row instead of
                // comparing names. The result is a text even when the argument is a number or a
                // date.
                const int qual = u == QLatin1String("UPPER") ? 0 : (u == QLatin1String("LOWER") ? 1 : 2);
                r.avaliar = [a = dentro.avaliar, qual](const TabelaMemoria &tab, int l) {
                    const Valor v = a(tab, l);
                    if (v.nulo())
                        return v;
                    const QString s = textoDe(v);
                    return Valor::deTexto(qual == 0 ? s.toUpper() : (qual == 1 ? s.toLower() : s.trimmed()));
                };
                return r;
            }
        }
        // A reserved word here means an operand is missing, as in A = AND. Naming it in the
        // message says more than reporting an unknown column called AND would.
        for (const char *reservada : {"AND", "OR", "NOT", "LIKE", "IS"}) {
            if (u == QLatin1String(reservada))
                erro(t.posicao,
                     QStringLiteral("esperado um valor ou uma coluna e encontrado \"%1\".").arg(t.texto));
        }
        avancar();
        return campo(t);
    }

    No campo(const Token &t)
    {
        int indice = -1;
        for (int i = 0; i < m_campos.size(); ++i) {
            // Ignores case, and the first column with the name wins.
            if (m_campos[i].nome.compare(t.texto, Qt::CaseInsensitive) == 0) {
                indice = i;
                break;
            }
        }
        if (indice < 0)
            erro(t.posicao, QStringLiteral("a coluna \"%1\" não existe neste arquivo.").arg(t.texto));
        const DefCampo def = m_campos[indice];
        No r;
        // A Booleano column counts as a condition and can stand alone: ATIVO AND VALOR > 0. Other
        // columns need a comparison, LIKE or IS.
        r.genero = def.tipo == TipoCampo::Booleano ? Genero::Condicao : Genero::Valor;
        r.posicao = t.posicao;
        // Captures the column's definition and index, so no name is searched per row. The index is
        // a position in the list given to compilar, which therefore has to follow the order of the
        // values in the table's rows.
        r.avaliar = [def, indice](const TabelaMemoria &tab, int linhaFisica) {
            // A physical row index outside the table reads as null, as does a row holding fewer
            // values than the column's index, so neither reads out of bounds.
            if (linhaFisica < 0 || linhaFisica >= tab.quantidadeFisica())
                return Valor();
            const auto &valores = tab.linhaFisica(linhaFisica).valores;
            if (size_t(indice) >= valores.size())
                return Valor();
            return valorDoCampo(def, valores[size_t(indice)]);
        };
        return r;
    }

    std::vector<Token> m_tokens;
    size_t m_i = 0;
    QList<DefCampo> m_campos;
    // Current nesting level, changed only through Profundidade.
    int m_profundidade = 0;
};

} // namespace

// Does all the parsing once; the function returned only runs closures and needs neither the text
// nor the column list to stay alive.
TabelaMemoria::Filtro ExpressaoFiltro::compilar(const QString &texto, const QList<DefCampo> &campos)
{
    Analisador analisador(texto, campos);
    const No raiz = analisador.analisarTudo();
    return [a = raiz.avaliar](const TabelaMemoria &t, int linhaFisica) {
        const Valor v = a(t, linhaFisica);
        // Unknown is treated as not passing. Without this test a null result would have to be read
        // as true or false by whoever applies the filter.
        return !v.nulo() && v.tipo == Valor::Tipo::Logico && v.logico;
    };
}

// "%" matches a run of characters, possibly empty, and "_" exactly one. Case counts, so a filter
// that should ignore it uses UPPER on the column. There is no escape character: a literal "%"
// cannot be asked for alone.
bool ExpressaoFiltro::casaPadrao(const QString &texto, const QString &padrao)
{
    // Greedy match with one back-track point (the last "%"): linear in practice, never exponential.
    qsizetype t = 0, p = 0, estrela = -1, retorno = 0;
    while (t < texto.size()) {
        if (p < padrao.size() &&
            (padrao[p] == QLatin1Char('_') || (padrao[p] != QLatin1Char('%') && padrao[p] == texto[t]))) {
            ++t;
            ++p;
        } else if (p < padrao.size() && padrao[p] == QLatin1Char('%')) {
            // Remembers the "%" and first lets it match nothing; retorno is where the text resumes
            // if that fails.
            estrela = p++;
            retorno = t;
        } else if (estrela >= 0) {
            // Makes the last "%" swallow one more character and retries after it. With "ABCBD" and
            // "A%BD", the B at 1 matches but C is not D, so t goes back to 2, then to 3, where
            // "BD" fits.
            p = estrela + 1;
            t = ++retorno;
        } else {
            return false;
        }
    }
    // The text is used up, so what remains of the pattern must be able to match nothing: "AB" fits
    // "AB%%" but not "AB%C".
    while (p < padrao.size() && padrao[p] == QLatin1Char('%'))
        ++p;
    return p == padrao.size();
}
