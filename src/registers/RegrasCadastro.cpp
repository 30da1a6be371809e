/*
 * Checks and normalises what is typed in a register before it is stored, and copies attached files
 * into their folder. The text rules work on the string alone, some of them rewriting it in place.
 * The database checks first turn the typed code into a bound value, then run their query on the
 * one scratch chain, CdsAux, so each query replaces the rows of the one before. The period check
 * reads the fields through a function it is given and asks the register's own rules why a month or
 * a year is refused.
 */
#include "RegrasCadastro.h"

#include "BaseDados.h"
#include "Funcoes.h"
#include "SistemaArquivos.h"

#include <QDate>
#include <QFileInfo>

#include <optional>

namespace
{

// The digits of a part, zero-padded on the left and cut to their last casas characters; empty stays empty.
QString parte(const QString &texto, int casas)
{
    // Without this test an empty part would be padded to zeros and pass for a typed one;
    // ValidaNumeroInvest relies on the empty result to refuse a missing year.
    if (texto.isEmpty())
        return QString();
    return OnlyDigit(texto).rightJustified(casas, QLatin1Char('0')).right(casas);
}

// A whole number typed in a code field, or nothing.
std::optional<int> inteiroDigitado(const QString &texto)
{
    // Blank text, text with other characters ("12a") and a number beyond the range of int all give
    // nothing, so the callers answer "not found" without a query. Zero and negative numbers do
    // pass.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Runs a fixed SELECT with bound values on the scratch chain and tells whether it found a row.
bool achou(TDM &dm, const QString &sql, const QVariantList &valores)
{
    // The chain is left open on the result, so a caller can read the row found, as
    // fornecedorExiste does, until the next query on it.
    CadeiaDados &aux = dm.CdsAux;
    aux.fechar();
    aux.definirComando(sql, valores);
    aux.abrir();
    return !aux.tabela().vazia();
}

} // namespace

bool ValidaNumeroInvest(QString &texto)
{
    const QString t = AllTrim(texto);
    // The length is measured before any padding, so "12/2024" is refused, while "12   /2024", ten
    // characters long, becomes "00012/2024".
    if (t.size() != 10)
        return false;
    const qsizetype barra = t.indexOf(QLatin1Char('/'));
    const QString numero = parte(barra < 0 ? t : t.left(barra), 5);
    const QString ano = parte(barra < 0 ? QString() : t.mid(barra + 1), 4);
    if (numero.isEmpty() || ano.isEmpty() || numero == u"00000")
        return false;
    // The caller's text is rewritten only once everything has passed; a refused one stays as
    // typed.
    texto = numero + QLatin1Char('/') + ano;
    return true;
}

bool NormalizaNumeroReserva(QString &texto)
{
    // A text without a slash is accepted unchanged, and no text is refused here: the function only
    // pads.
    const qsizetype barra = texto.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return true;
    // Unlike the file's own parte, which this name hides, it keeps characters that are not digits
    // and never cuts a longer part. "123/2024" becomes "00000000123/2024".
    auto parte = [](const QString &t, int casas) {
        QString s = t.trimmed();
        s.remove(QLatin1Char(' '));
        return s.rightJustified(casas, QLatin1Char('0'));
    };
    texto = parte(texto.left(barra), 11) + QLatin1Char('/') + parte(texto.mid(barra + 1), 4);
    return true;
}

bool textoEmBranco(const QString &texto, bool data)
{
    if (texto.trimmed().isEmpty())
        return true;
    if (!data)
        return false;
    // An unfilled date mask leaves just these characters, so "  /  /    " is blank, while one
    // typed digit makes it filled.
    for (const QChar c : texto)
        if (c != QLatin1Char(' ') && c != QLatin1Char('/') && c != QLatin1Char('_'))
            return false;
    return true;
}

bool mascaraEmBranco(const QString &texto)
{
    // Punctuation, blanks and underscores of whatever mask count as nothing typed; an empty text
    // is blank too.
    for (const QChar c : texto)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

QString codigoInicial(const QString &item)
{
    qsizetype n = 0;
    // isDigit also accepts the digits of other scripts, hence the bound that keeps to ASCII. "12 -
    // Outros" gives "12"; an item that begins with anything else gives an empty code.
    while (n < item.size() && item[n].isDigit() && item[n].unicode() < 128)
        ++n;
    return item.left(n);
}

QString nomeAnexo(const QString &prefixo, const QString &ano, const QString &mes, const QString &numero)
{
    // Only the digits of the number go in, so a slash typed in it cannot end up in the file name,
    // which copiarAnexo would refuse.
    return prefixo + ano + mes + QLatin1Char('_') + STRZERO(OnlyDigit(numero), 5) + QStringLiteral(".PDF");
}

QString anoDaData(const QString &data)
{
    // Goes by position in "dd/mm/yyyy": "15/03/2024" gives "2024" here and "03" in mesDaData. A
    // text too short gives a shorter or empty part, not an error.
    return data.mid(6, 4);
}

QString mesDaData(const QString &data)
{
    return data.mid(3, 2);
}

bool copiarAnexo(const QString &origem, const QString &pastaNotas, const QString &nome, int larguraMaxima,
                 QString *erro)
{
    // The reason is written only on failure and only when the caller gave a place for it.
    auto falha = [erro](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    // The name must be a single path component; a separator or ".." would lead the copy out of
    // pastaNotas. This and the next two checks come before the folder is created, so a refusal
    // leaves nothing on disk.
    const bool simples = !nome.isEmpty() && !nome.contains(QLatin1Char('/')) &&
                         !nome.contains(QLatin1Char('\\')) && nome != u"." && nome != u"..";
    if (!simples)
        return falha(QStringLiteral("Nome de arquivo inválido: \"%1\".").arg(nome));
    // A limit of zero or less means no limit.
    if (larguraMaxima > 0 && nome.size() > larguraMaxima)
        return falha(QStringLiteral("O nome do arquivo \"%1\" tem %2 caracteres; o máximo é %3. "
                                    "Verifique o Numero do Documento.")
                         .arg(nome)
                         .arg(nome.size())
                         .arg(larguraMaxima));
    if (!QFileInfo(origem).isFile())
        return falha(QStringLiteral("Arquivo não encontrado: \"%1\".").arg(origem));
    if (!SistemaArquivos::criarPastas(pastaNotas))
        return falha(QStringLiteral("Não é possível criar a pasta \"%1\".").arg(pastaNotas));
    // A file of that name in another letter case is the one replaced, so no second copy appears.
    const QString destino = SistemaArquivos::caminhoReal(SistemaArquivos::juntar(pastaNotas, nome));
    if (!CopiandoArquivo(origem, destino, false))
        return falha(QStringLiteral("Não foi possível copiar o arquivo para \"%1\".").arg(destino));
    return true;
}

bool entidadeExiste(TDM &dm, const QString &texto)
{
    const auto codigo = inteiroDigitado(texto);
    return codigo &&
           achou(dm, QStringLiteral("select empresa,nome from TABEMPRESA where empresa = ?"), {*codigo});
}

bool fornecedorExiste(TDM &dm, const QString &texto, QString *nome)
{
    const auto codigo = inteiroDigitado(texto);
    if (!codigo || !achou(dm, QStringLiteral("select INSMF, NOME FROM DESFOR where Codif = ?"), {*codigo}))
        return false;
    // Read straight after the query, while CdsAux still holds the supplier's row. When none is
    // found, nome keeps what it had.
    if (nome)
        *nome = dm.CdsAux.tabela().texto(0, QStringLiteral("NOME"));
    return true;
}

bool leiExiste(TDM &dm, const QString &numero, const QString &ano)
{
    // The number is bound as an integer, the year as trimmed text.
    const auto n = inteiroDigitado(numero);
    return n && achou(dm, QStringLiteral("Select LEI_NUMERO from TCEMT_LEI where LEI_Numero = ? and lei_ano = ?"),
                      {*n, ano.trimmed()});
}

int exercicioAberto(TDM &dm)
{
    CadeiaDados &aux = dm.CdsAux;
    aux.fechar();
    aux.definirComando(QStringLiteral("select * from cadcli"));
    aux.abrir();
    // Zero stands for no open exercise, whether the table is empty or the value is no number;
    // periodoRecusado then leaves the year checks out.
    return aux.tabela().vazia() ? 0 : aux.tabela().valor(0, QStringLiteral("MEXER")).toInt();
}

bool codigoExiste(TDM &dm, const QString &sql, const QString &texto, bool inteiro)
{
    // The value is bound with the type the query's column expects: text such as "A1" can only be
    // looked up when inteiro is false.
    if (!inteiro)
        return achou(dm, sql, {texto.trimmed()});
    const auto codigo = inteiroDigitado(texto);
    return codigo && achou(dm, sql, {*codigo});
}

bool leiComDataExiste(TDM &dm, const QString &numero, const QString &data)
{
    const auto n = inteiroDigitado(numero);
    // A date that does not exist, such as "31/02/2024", parses as invalid and ends the check
    // before the query.
    const QDate d = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return n && d.isValid() &&
           achou(
               dm,
               QStringLiteral("Select LEI_NUMERO from TCEMT_LEI where LEI_Numero = ? and DATAAPROVACAO = ?"),
               {*n, d});
}

// Returns the first refusal met, months before years, with the column it concerns; no value means
// nothing was refused. Blank fields are passed over.
std::optional<PeriodoRecusado> periodoRecusado(const DescricaoCadastro &d,
                                               const std::function<QString(const QString &coluna)> &texto,
                                               int exercicio)
{
    const PeriodoCadastro &p = d.periodo;
    auto recusa = [&d](const QString &coluna, const QString &motivo) {
        // A column the register has no field for is named by itself in the message, in place of a
        // caption.
        const CampoCadastro *c = d.campo(coluna);
        return PeriodoRecusado{
            coluna, QStringLiteral("Campo ") + (c ? c->rotulo : coluna) + QStringLiteral(" Inválido") +
                        TextosGeracao::de(d.geracao).sufixoObrigatorio + QLatin1Char('\r') + motivo};
    };
    if (!p.campoMes.isEmpty() && p.motivoMes) {
        const QString mes = texto(p.campoMes).trimmed();
        if (!mes.isEmpty())
            if (const QString motivo = p.motivoMes(mes); !motivo.isEmpty())
                return recusa(p.campoMes, motivo);
    }
    // "MM/AAAA" in one column: its month, then its year.
    const QString mesAno = p.campoMesAno.isEmpty() ? QString() : texto(p.campoMesAno).trimmed();
    // The mask's own slash keeps an untouched field from being empty, so it is tested as a mask
    // too.
    const bool comMesAno = !mesAno.isEmpty() && !mascaraEmBranco(mesAno);
    if (comMesAno && p.motivoMes)
        if (const QString motivo = p.motivoMes(mesAno.section(QLatin1Char('/'), 0, 0)); !motivo.isEmpty())
            return recusa(p.campoMesAno, motivo);
    // The year rules compare with the open exercise, so without one the check ends here, after the
    // month rules have run.
    if (exercicio <= 0 || !p.motivoAno)
        return std::nullopt;
    if (comMesAno) {
        // "03/2024" gave "03" to the month rule above and gives "2024" here.
        const QString motivo = p.motivoAno(mesAno.section(QLatin1Char('/'), 1), exercicio);
        if (!motivo.isEmpty())
            return recusa(p.campoMesAno, motivo);
    }
    if (!p.campoAno.isEmpty()) {
        const QString ano = texto(p.campoAno).trimmed();
        if (!ano.isEmpty())
            if (const QString motivo = p.motivoAno(ano, exercicio); !motivo.isEmpty())
                return recusa(p.campoAno, motivo);
    }
    if (!p.campoData.isEmpty()) {
        const QString data = texto(p.campoData);
        if (!textoEmBranco(data, true))
            if (const QString motivo = p.motivoAno(anoDaData(data), exercicio); !motivo.isEmpty())
                return recusa(p.campoData, motivo);
    }
    return std::nullopt;
}
