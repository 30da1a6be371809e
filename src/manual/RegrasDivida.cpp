/*
 * Answers the debt registers' questions, some from fixed code lists and some from the database.
 * The database checks run through temLinha, which leaves its rows on the data module's shared
 * chain CdsAux, so a caller that wants them must read them before another check reloads the chain.
 * codigoNaReferencia loads CDSXML of the same module instead.
 */
#include "RegrasDivida.h"

#include "BaseDados.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "SistemaArquivos.h"

#include <optional>

namespace
{

// Empty text, "12a" and a number too large for int all give nullopt, which lets the callers answer
// no without running a query.
std::optional<int> inteiro(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Runs a fixed SELECT with bound values on the scratch chain; the chain keeps the rows for the caller.
bool temLinha(TDM &dm, const QString &sql, const QVariantList &valores)
{
    CadeiaDados &aux = dm.CdsAux;
    // The chain may still hold the rows of an earlier check, so it is closed before it gets a new
    // command.
    aux.fechar();
    aux.definirComando(sql, valores);
    aux.abrir();
    return !aux.tabela().vazia();
}

bool entre(const QString &codigo, std::initializer_list<const char *> lista)
{
    for (const char *c : lista)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

} // namespace

RegrasTipoDivida regrasTipoDivida(const QString &tipo)
{
    const QString t = tipo.trimmed();
    // Padding only lengthens: "1" becomes "01", which sets documento and banco besides lei, while
    // "110" stays as it is and is in none of the lists.
    const QString dois = t.rightJustified(2, QLatin1Char('0'));
    RegrasTipoDivida r;
    r.lei = t != u"11";
    r.precatorio = t == u"11";
    r.outroTipo = t == u"99";
    r.documento = entre(dois, {"01", "06", "07", "08", "09", "10", "11", "12"});
    r.credor = entre(dois, {"02", "11", "16", "17"});
    r.banco = entre(dois, {"01", "08", "09"});
    return r;
}

bool modalidadeExigeLei(const QString &modalidade)
{
    return entre(modalidade.trimmed(), {"1", "2", "3"});
}

bool modalidadeExigeMotivo(const QString &modalidade)
{
    return entre(modalidade.trimmed(), {"1", "2", "3", "7"});
}

bool receitaExigeProcesso(const QString &codre)
{
    // Longer codes count by their beginning: "1921.06.51.00.01" is cut to "1921.06.51.00" and
    // needs the process.
    return entre(codre.left(13), {"1921.06.51.00", "1932.99.51.01"});
}

bool receitaExiste(TDM &dm, const QString &codre, QString *nome)
{
    if (!temLinha(dm, QStringLiteral("SELECT A.* FROM RECTAB A WHERE A.codre = ?"), {codre}))
        return false;
    // Reads the row that temLinha left on CdsAux. When the code is not found, nome keeps its
    // former value.
    if (nome)
        *nome = dm.CdsAux.tabela().texto(0, QStringLiteral("NOMRE"));
    return true;
}

bool dividaExiste(TDM &dm, const QString &texto)
{
    const auto codigo = inteiro(texto);
    // The number is tested first, so text that is not a whole number never reaches the query.
    return codigo &&
           temLinha(dm, QStringLiteral("select * from TCEMT_DIVIDAPUBLICA where CODIGO = ?"), {*codigo});
}

bool contratoExiste(TDM &dm, const QString &codigo)
{
    return temLinha(dm, QStringLiteral("select * FROM CONTRATOS where CODIGO = ?"), {codigo});
}

bool saldoExiste(TDM &dm, const QString &codigo, const QDate &data)
{
    const auto n = inteiro(codigo);
    return n && data.isValid() &&
           temLinha(dm, QStringLiteral("SELECT * FROM TCEMT_DIVIDASALDO WHERE CODDIVIDA = ? AND DATAREF = ?"),
                    {*n, data});
}

bool codigoNaReferencia(TDM &dm, const QString &pastaReferencia, const QString &arquivo, const QString &campo,
                        const QString &texto)
{
    // The file is read again at each call and replaces what CDSXML held.
    dm.CDSXML = lerTabelaReferencia(pastaReferencia, arquivo + QStringLiteral(".XML"));
    dm.CDSXML.nome = QStringLiteral("CDSXML");
    const QString t = texto.trimmed();
    const int linha = t.isEmpty() ? -1 : dm.CDSXML.localizar(campo, t);
    // The row found is compared once more with the typed text, so a looser match by localizar does
    // not count. Blank text is not searched at all.
    return linha >= 0 && dm.CDSXML.texto(linha, campo) == t;
}

const TabelasDividaAtiva &TabelasDividaAtiva::tributaria()
{
    // Built once, at the first call, and kept for the rest of the program, so the reference
    // returned stays valid.
    static const TabelasDividaAtiva t{QStringLiteral("TCEMT_INSCDIVTRIB"), QStringLiteral("TCEMT_BXDIVTRIB"),
                                      QStringLiteral("TCEMT_EXECDIVTRIB")};
    return t;
}

const TabelasDividaAtiva &TabelasDividaAtiva::naoTributaria()
{
    static const TabelasDividaAtiva t{QStringLiteral("TCEMT_INSCDIVNTRIB"),
                                      QStringLiteral("TCEMT_BXDIVNTRIB"),
                                      QStringLiteral("TCEMT_EXECDIVNTRIB")};
    return t;
}

int filhosDaInscricao(TDM &dm, const TabelasDividaAtiva &tabelas, qlonglong codigo)
{
    int total = 0;
    // The table names come from the two fixed sets above, never from input.
    for (const QString &tabela : {tabelas.baixa, tabelas.execucao}) {
        temLinha(dm,
                 QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabela + QStringLiteral(" WHERE CODINSC = ?"),
                 {codigo});
        // COUNT gives one row even when nothing matches, so row 0 can be read without a test. Two
        // write-offs and one execution add up to 3.
        total += int(dm.CdsAux.tabela().inteiro(0, QStringLiteral("N")));
    }
    return total;
}
