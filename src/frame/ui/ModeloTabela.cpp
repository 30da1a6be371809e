/*
 * Turns a TabelaMemoria into the rows and cells of a Qt view, and typed text back into field
 * values. Going out, data passes a cell through textoCelula to textoExibido, which writes numbers
 * after a picture. Coming in, setData asks recusa first, which reads the text, has the table
 * convert it and checks the column's limits before anything is stored. Access to the table goes
 * through viva(), as the table may be gone before the model is. m_colunas and m_indices run in
 * parallel and are rebuilt together inside a model reset.
 */
#include "ModeloTabela.h"

#include "CadeiaDados.h"
#include "Decimal.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "MensagemValor.h"
#include "ProvedorDados.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace
{

bool ehNumero(TipoCampo t)
{
    return t == TipoCampo::Inteiro || t == TipoCampo::Real || t == TipoCampo::Decimal;
}

// "1234567,5" → "1.234.567,5": thousands points in the integer digits.
QString agruparMilhares(const QString &texto)
{
    // The sign is set aside so that it does not count as a digit; otherwise -123 would come out as
    // -.123.
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    QString corpo = negativo ? texto.mid(1) : texto;
    const int virgula = corpo.indexOf(QLatin1Char(','));
    QString inteiro = virgula < 0 ? corpo : corpo.left(virgula);
    const QString resto = virgula < 0 ? QString() : corpo.mid(virgula);
    // Points go in from the right, so the places still to come do not shift: 1234567 gets one at
    // 4, then one at 1. Stopping before 0 keeps 123456 from starting with a point.
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + resto;
}

// A number written after a display picture: "0" a digit always written, "#" a digit written
// when significant, "," anywhere in the integer part asks for thousands separators, "." the decimal
// separator. Written with the regional separators: "." thousands and "," decimals.
QString aplicarFormato(const Decimal &valor, const QString &formato)
{
    const int ponto = formato.indexOf(QLatin1Char('.'));
    const QString parteInteira = ponto < 0 ? formato : formato.left(ponto);
    const QString parteDecimal = ponto < 0 ? QString() : formato.mid(ponto + 1);
    // Zeros count the decimals always written and # signs the ones that may follow: 0.00## gives 2
    // and 4.
    const int minimo = int(parteDecimal.count(QLatin1Char('0')));
    const int maximo = minimo + int(parteDecimal.count(QLatin1Char('#')));
    const bool milhares = parteInteira.contains(QLatin1Char(','));

    // Halves round away from zero: with two decimals 2.345 becomes 2,35 and -2.345 becomes -2,35.
    const Decimal arredondado = valor.arredondado(maximo, Decimal::Arredondamento::MetadeLongeDoZero);
    QString texto = arredondado.paraTexto(maximo, QLatin1Char(','));
    // Optional decimals ("#") that are zero are not written.
    if (maximo > minimo) {
        // The cap protects the forced decimals and the whole part: under #,##0.########## the text
        // 1000,0000000000 loses ten zeros, then the comma, and stays 1000.
        int corte = 0;
        while (corte < maximo - minimo && texto.endsWith(QLatin1Char('0'))) {
            texto.chop(1);
            ++corte;
        }
        if (texto.endsWith(QLatin1Char(',')))
            texto.chop(1);
    }
    // An integer part of "#" only writes no "0" before the comma.
    if (!parteInteira.contains(QLatin1Char('0'))) {
        // 0,50 becomes ,50 and -0,50 becomes -,50, while 10,50 is left alone; a bare 0 becomes an
        // empty text.
        if (texto.startsWith(QStringLiteral("0,")))
            texto.remove(0, 1);
        else if (texto.startsWith(QStringLiteral("-0,")))
            texto.remove(1, 1);
        else if (texto == QStringLiteral("0"))
            texto.clear();
    }
    return milhares ? agruparMilhares(texto) : texto;
}

// A number typed the Brazilian way as the number field's value (null for a blank text); nothing when the
// text is no number.
std::optional<QVariant> numeroDigitado(const DefCampo &campo, const QString &texto)
{
    QString s = texto;
    s.remove(QLatin1Char(' '));
    // A blank text is a successful reading whose value is null, unlike nullopt, which says the
    // text is no number.
    if (s.isEmpty())
        return QVariant();
    // Without a comma a point is ambiguous: 1.500 matches this and is read as 1500, while 1500.50
    // and 12.5 do not match and keep the point as decimal mark.
    static const QRegularExpression milhares(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    if (s.contains(QLatin1Char(','))) {
        // With a comma present the points are taken as thousands marks: 1.500,50 becomes 1500.50.
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (milhares.match(s).hasMatch()) {
        s.remove(QLatin1Char('.'));
    }
    // Takes 5, 5. and .5 with an optional minus; an exponent, a plus sign or a second decimal mark
    // is refused.
    static const QRegularExpression numero(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!numero.match(s).hasMatch())
        return std::nullopt;
    switch (campo.tipo) {
    case TipoCampo::Real:
        return QVariant(s.toDouble());
    case TipoCampo::Inteiro: {
        bool ok = false;
        // 1500.5 fails both this and the digits-only pattern below, so an integer field refuses it
        // instead of rounding it.
        const qlonglong n = s.toLongLong(&ok);
        if (ok)
            return QVariant(n);
        // More digits than 64 bits hold: a whole number all the same, which the column's range refuses.
        static const QRegularExpression inteiro(QStringLiteral("^-?\\d+$"));
        return inteiro.match(s).hasMatch() ? std::optional<QVariant>(QVariant(s)) : std::nullopt;
    }
    default:
        // An exact amount stays a text, so its digits do not pass through a double here.
        return QVariant(s);
    }
}

// A date, time or date and time typed in a cell as the cell shows it (dd/mm/yyyy, hh:mm:ss, both; a date
// and time whose time has no digit is the date at midnight); nothing when the text is none.
std::optional<QVariant> momentoDigitado(const DefCampo &campo, const QString &texto)
{
    const QString t = texto.trimmed();
    // Single letters take one or two digits, so 1/2/2017 and 01/02/2017 are the same day; minutes
    // and seconds need both digits.
    const QString formatoData = QStringLiteral("d/M/yyyy");
    const QString formatoHora = QStringLiteral("H:mm:ss");
    switch (campo.tipo) {
    case TipoCampo::Data: {
        // A day the calendar lacks, such as 31/02/2017, gives an invalid date and so no value.
        const QDate d = QDate::fromString(t, formatoData);
        return d.isValid() ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case TipoCampo::Hora: {
        const QTime h = QTime::fromString(t, formatoHora);
        return h.isValid() ? std::optional<QVariant>(QVariant(h)) : std::nullopt;
    }
    case TipoCampo::DataHora: {
        const qsizetype espaco = t.indexOf(QLatin1Char(' '));
        const QDate d = QDate::fromString(espaco < 0 ? t : t.left(espaco), formatoData);
        const QString resto = espaco < 0 ? QString() : t.mid(espaco + 1).trimmed();
        // none_of is also true for an empty text, so a lone date and a date followed only by
        // separators both mean midnight.
        const bool semHora = std::none_of(resto.cbegin(), resto.cend(), [](QChar c) { return c.isDigit(); });
        const QTime h = semHora ? QTime(0, 0) : QTime::fromString(resto, formatoHora);
        if (!d.isValid() || !h.isValid())
            return std::nullopt;
        return QVariant(QDateTime(d, h));
    }
    default:
        return QVariant(texto);
    }
}

// Fifteen significant digits hide the binary tail of a double: 0.1 + 0.2 reads 0.3, not
// 0.30000000000000004. The result can be empty, and textoExibido then falls back to the table's
// own text.
std::optional<Decimal> comoDecimal(const DefCampo &campo, const QVariant &valor)
{
    if (campo.tipo == TipoCampo::Real)
        return Decimal::lerTexto(QString::number(valor.toDouble(), 'g', 15));
    return Decimal::lerTexto(valor.toString());
}

} // namespace

ModeloTabela::ModeloTabela(QObject *parent) : QAbstractTableModel(parent) {}

ModeloTabela::ModeloTabela(TabelaMemoria *tabela, QObject *parent) : QAbstractTableModel(parent)
{
    definirTabela(tabela);
}

// Table, life flag and columns change inside one reset, so the view does not meet the new table
// with the old columns. Without a table the flag is a constant false, which gives viva() something
// to read in either case.
void ModeloTabela::definirTabela(TabelaMemoria *tabela, const QList<ColunaGrade> &colunas)
{
    beginResetModel();
    m_tabela = tabela;
    m_vida = tabela ? tabela->vigia() : std::make_shared<const bool>(false);
    m_cadeia = nullptr;
    m_colunasDadas = colunas;
    montarColunas();
    endResetModel();
}

void ModeloTabela::definirCadeia(CadeiaDados *cadeia, const QList<ColunaGrade> &colunas)
{
    definirTabela(cadeia ? &cadeia->tabela() : nullptr, colunas);
    // Set after definirTabela because that call clears the chain.
    m_cadeia = cadeia;
}

bool ModeloTabela::aberta() const
{
    // viva() comes first, so the chain pointer is not followed once the table is gone.
    return viva() && (!m_cadeia || m_cadeia->aberta());
}

void ModeloTabela::definirColunas(const QList<ColunaGrade> &colunas)
{
    beginResetModel();
    // The list is kept as given, so an empty one goes on meaning every visible field when the
    // table's fields change later.
    m_colunasDadas = colunas;
    montarColunas();
    endResetModel();
}

// Call it only between beginResetModel and endResetModel, since the number of columns may change.
void ModeloTabela::montarColunas()
{
    m_colunas.clear();
    m_indices.clear();
    if (!viva())
        return;
    if (m_colunasDadas.isEmpty()) {
        for (const DefCampo &c : m_tabela->campos()) {
            // Hidden fields are skipped only when no list was given; a list that names one still
            // shows it.
            if (c.oculto)
                continue;
            ColunaGrade col;
            col.campo = c.nome;
            m_colunas.append(col);
        }
    } else {
        m_colunas = m_colunasDadas;
    }
    // A field the table lacks gets index -1: its column keeps its place and title, and its cells
    // show no text.
    for (const ColunaGrade &c : std::as_const(m_colunas))
        m_indices.append(m_tabela->indiceCampo(c.campo));
}

QString ModeloTabela::campoDaColuna(int coluna) const
{
    if (coluna < 0 || coluna >= m_colunas.size() || !viva())
        return QString();
    const int i = m_indices[coluna];
    // A field that exists is named with the table's spelling, an absent one as the column list
    // wrote it.
    return i >= 0 ? m_tabela->campos()[i].nome : m_colunas[coluna].campo;
}

int ModeloTabela::colunaDoCampo(const QString &campo) const
{
    // When two columns show the same field, the first one answers.
    for (int i = 0; i < m_colunas.size(); ++i) {
        if (m_colunas[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ModeloTabela::definirFormato(const QString &campo, const QString &formato)
{
    // formatoDaColuna looks the name up in upper case too, so the caller's case does not matter.
    // The picture stays when the table or the columns change.
    m_formatos.insert(campo.toUpper(), formato);
    // With no rows or no columns the range would end at -1 and be invalid.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

void ModeloTabela::definirEditavel(bool editavel)
{
    // Setting the same value again emits nothing, so a slot that answers the signal by setting it
    // once more does not loop.
    if (m_editavel == editavel)
        return;
    m_editavel = editavel;
    emit editavelMudou(editavel);
}

void ModeloTabela::definirCores(const CoresGrade &cores)
{
    m_cores = cores;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

void ModeloTabela::recarregar()
{
    // The columns are rebuilt as well, because the change may have altered the table's fields and
    // not only its rows.
    beginResetModel();
    montarColunas();
    endResetModel();
}

void ModeloTabela::mudarMantendoLinhas(const std::function<void()> &mudanca)
{
    if (!viva()) {
        mudanca();
        return;
    }
    const int antes = m_tabela->quantidade();
    const QModelIndexList persistentes = persistentIndexList();
    // View rows shift with the sort and the filter, so each index is tied to its stored row. This
    // holds only if mudanca leaves the stored rows' numbers as they are.
    QList<int> fisicas;
    fisicas.reserve(persistentes.size());
    for (const QModelIndex &i : persistentes)
        fisicas.append(m_tabela->linhaFisicaDaVisao(i.row()));

    emit layoutAboutToBeChanged();
    // mudanca may fail halfway: layoutChanged closes the change already announced, the reset makes
    // the view read the table afresh, and the caller still gets the exception.
    try {
        mudanca();
    } catch (...) {
        emit layoutChanged();
        recarregar();
        throw;
    }
    if (m_tabela->quantidade() != antes) {
        // Rows came or went: a layout change cannot say so.
        emit layoutChanged();
        recarregar();
        return;
    }
    // Maps stored rows back to view rows: if stored row 7 is now shown second, looking up 7 gives
    // 1.
    std::unordered_map<int, int> visaoDaFisica;
    for (int r = 0; r < m_tabela->quantidade(); ++r)
        visaoDaFisica.emplace(m_tabela->linhaFisicaDaVisao(r), r);
    QModelIndexList novos;
    novos.reserve(persistentes.size());
    for (int k = 0; k < persistentes.size(); ++k) {
        const auto it = visaoDaFisica.find(fisicas[k]);
        // A stored row the filter now hides has no view row and its index becomes invalid; the
        // count can still match when another row came in.
        novos.append(it == visaoDaFisica.end() ? QModelIndex() : index(it->second, persistentes[k].column()));
    }
    changePersistentIndexList(persistentes, novos);
    emit layoutChanged();
}

void ModeloTabela::ordenar(const QStringList &campos, bool descendente)
{
    if (!viva())
        return;
    // Persistent indexes do not survive this reset, unlike a sort run through mudarMantendoLinhas.
    beginResetModel();
    m_tabela->ordenar(campos, descendente);
    endResetModel();
}

int ModeloTabela::acrescentarLinha()
{
    if (!viva())
        return -1;
    if (m_tabela->filtrada() || !m_tabela->camposOrdem().isEmpty()) {
        // Where the row lands depends on the sort and the filter.
        beginResetModel();
        const int linha = m_tabela->acrescentar();
        endResetModel();
        return linha;
    }
    // Without sort or filter the new row comes last: a table of five rows announces row 5 before
    // adding it, as Qt requires.
    const int n = m_tabela->quantidade();
    beginInsertRows(QModelIndex(), n, n);
    const int linha = m_tabela->acrescentar();
    endInsertRows();
    return linha;
}

int ModeloTabela::indiceCampo(int coluna) const
{
    // A table that is gone, a column out of range and an absent field all give -1, so callers have
    // one value to test.
    if (!viva() || coluna < 0 || coluna >= m_indices.size())
        return -1;
    return m_indices[coluna];
}

QString ModeloTabela::formatoDaColuna(int coluna) const
{
    if (coluna < 0 || coluna >= m_colunas.size())
        return QString();
    if (!m_colunas[coluna].formato.isEmpty())
        return m_colunas[coluna].formato;
    return m_formatos.value(m_colunas[coluna].campo.toUpper());
}

QString ModeloTabela::formatoPadrao(const DefCampo &campo)
{
    // Ten decimals keep what a float holds without the noise of its binary form (0.1 + 0.2).
    if (campo.tipo == TipoCampo::Decimal && campo.decimais > 0)
        return QStringLiteral("#,##0.") + QString(campo.decimais, QLatin1Char('0'));
    if (campo.tipo == TipoCampo::Decimal || campo.tipo == TipoCampo::Real)
        return QStringLiteral("#,##0.##########");
    return QString();
}

QVariant ModeloTabela::valorDigitado(const DefCampo &campo, const QString &texto)
{
    if (!ehNumero(campo.tipo))
        return texto;
    // Only nullopt falls back to the typed text; a blank text holds a null value and stays null.
    return numeroDigitado(campo, texto).value_or(QVariant(texto));
}

QString ModeloTabela::textoExibido(const DefCampo &campo, const QVariant &valor, const QString &formato)
{
    if (valor.isNull())
        return QString();
    switch (campo.tipo) {
    case TipoCampo::Inteiro:
    case TipoCampo::Real:
    case TipoCampo::Decimal: {
        // An integer without a picture gets none from formatoPadrao either, so 2017 is not written
        // 2.017.
        const QString figura = formato.isEmpty() ? formatoPadrao(campo) : formato;
        if (!figura.isEmpty()) {
            if (const auto d = comoDecimal(campo, valor))
                return aplicarFormato(*d, figura);
        }
        // Reached without a picture or when the value cannot be read as a decimal: the table's
        // text is used with only the decimal mark changed.
        QString s = TabelaMemoria::textoDoValor(campo, valor);
        if (campo.tipo != TipoCampo::Inteiro)
            s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    case TipoCampo::Binario:
        return QStringLiteral("(BLOB)");
    default:
        return TabelaMemoria::textoDoValor(campo, valor);
    }
}

QString ModeloTabela::textoCelula(int linha, int coluna) const
{
    const int c = indiceCampo(coluna);
    // rowCount() is 0 once the table is gone, so the table is not read below.
    if (c < 0 || linha < 0 || linha >= rowCount())
        return QString();
    return textoExibido(m_tabela->campos()[c], m_tabela->valor(linha, c), formatoDaColuna(coluna));
}

int ModeloTabela::larguraDeclarada(const DefCampo &campo, const QString &formato)
{
    // Numbers and memos declare no width of their own: these are the widths they are usually read at.
    constexpr int NUMERO = 10;
    constexpr int DECIMAL = 15;
    constexpr int MEMO = 40;
    // A picture decides the width whatever the field's type: ###,###,##0.00 gives 14.
    if (!formato.isEmpty())
        return int(formato.size());
    switch (campo.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo:
        return campo.largura > 0 ? campo.largura : 20;
    case TipoCampo::Memo:
        return MEMO;
    case TipoCampo::Inteiro:
        return NUMERO;
    case TipoCampo::Real:
        return DECIMAL;
    case TipoCampo::Decimal: {
        if (campo.largura <= 0)
            return DECIMAL;
        // The digits, the thousands points of the whole part, the comma and the sign.
        const int inteiros = std::max(1, campo.largura - campo.decimais);
        // With width 15 and 2 decimals there are 13 whole digits: 15 + 4 points + comma + sign =
        // 21.
        return campo.largura + (inteiros - 1) / 3 + (campo.decimais > 0 ? 1 : 0) + 1;
    }
    case TipoCampo::Data:
        return 10; // dd/mm/yyyy
    case TipoCampo::Hora:
        return 8; // hh:mm:ss
    case TipoCampo::DataHora:
        // Ten for the date, one for the space and eight for the time.
        return 19;
    case TipoCampo::Booleano:
        return 5;
    case TipoCampo::Binario:
        return 6; // (BLOB)
    }
    return 0;
}

int ModeloTabela::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows.
    if (parent.isValid() || !viva())
        return 0;
    return m_tabela->quantidade();
}

int ModeloTabela::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !viva())
        return 0;
    return int(m_colunas.size());
}

QVariant ModeloTabela::data(const QModelIndex &index, int role) const
{
    // An index may be older than a change in the table, so its row is checked against the current
    // count.
    if (!index.isValid() || !viva() || index.row() >= rowCount())
        return QVariant();
    const int c = indiceCampo(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return textoCelula(index.row(), index.column());
    case Qt::EditRole: {
        if (c < 0)
            return QVariant();
        // The text given for an amount is one that recusa can read back: 1.234,50 returns as
        // 1234.50.
        const DefCampo &campo = m_tabela->campos()[c];
        const QVariant v = m_tabela->valor(index.row(), c);
        // Numbers are edited as the cell shows them; the rest as their own kind.
        if (campo.tipo == TipoCampo::Real || campo.tipo == TipoCampo::Decimal)
            return textoExibido(campo, v, formatoDaColuna(index.column()));
        return v;
    }
    case Qt::TextAlignmentRole:
        if (c >= 0 && ehNumero(m_tabela->campos()[c].tipo))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // A column's own colour wins over the alternating row colours.
        if (m_colunas[index.column()].fundo.isValid())
            return QBrush(m_colunas[index.column()].fundo);
        // Record numbers start at 1: the first row is odd.
        return QBrush((index.row() + 1) % 2 == 1 ? m_cores.impar : m_cores.par);
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    default:
        return QVariant();
    }
}

QVariant ModeloTabela::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_colunas.size() && viva()) {
        if (role == Qt::DisplayRole)
            return m_colunas[section].titulo.isEmpty() ? m_colunas[section].campo : m_colunas[section].titulo;
        if (role == Qt::SizeHintRole && m_colunas[section].largura > 0)
            return QSize(m_colunas[section].largura, 0);
        if (role == Qt::TextAlignmentRole && m_colunas[section].tituloDestacado)
            return QVariant::fromValue(Qt::AlignCenter);
        if (role == Qt::FontRole && m_colunas[section].tituloDestacado) {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role == PapelLarguraDeclarada) {
            const int c = indiceCampo(section);
            return c >= 0 ? larguraDeclarada(m_tabela->campos()[c], formatoDaColuna(section)) : 0;
        }
        // A role left unanswered, such as the size of a column with width 0, gets an empty value
        // and the view uses its default.
        return QVariant();
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QVariant();
}

Qt::ItemFlags ModeloTabela::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !viva())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const int c = indiceCampo(index.column());
    // setData tests this flag too, so a read-only or absent field is closed to code as well as to
    // the user.
    if (m_editavel && c >= 0 && !m_tabela->campos()[c].somenteLeitura)
        f |= Qt::ItemIsEditable;
    return f;
}

// The order is: read the typed text, refuse an emptied mandatory field, convert, check the limits,
// and last report a failed conversion. *valor is written only on acceptance. A column without a
// field also answers empty, but leaves *valor untouched.
QString ModeloTabela::recusa(const QModelIndex &index, const QVariant &dado, QVariant *valor) const
{
    const int c = index.isValid() && viva() ? indiceCampo(index.column()) : -1;
    if (c < 0)
        return QString();
    const DefCampo &def = m_tabela->campos()[c];
    // Only a QString counts as typed; a date or number value goes straight to the conversion.
    const bool digitado = dado.typeId() == QMetaType::QString;
    const QString texto = digitado ? dado.toString() : QString();
    const auto titulo = [&] { return headerData(index.column(), Qt::Horizontal).toString(); };

    // A text typed in a cell of another kind is read as the cell shows that kind; a blank one empties it.
    QVariant v = dado;
    if (digitado && !def.ehTexto()) {
        // A null value inside the optional means an emptied cell, while an empty optional means an
        // unreadable text, such as 31/02/2017 in a date field.
        const std::optional<QVariant> lido = texto.trimmed().isEmpty() ? std::optional<QVariant>(QVariant())
                                             : ehNumero(def.tipo)      ? numeroDigitado(def, texto)
                                                                       : momentoDigitado(def, texto);
        if (!lido)
            return mensagemValorInvalido(titulo(), def, texto);
        v = *lido;
    }
    // A text of blanks is not null but still counts as empty for a mandatory field.
    if (def.obrigatorio && (v.isNull() || (def.ehTexto() && v.toString().trimmed().isEmpty())))
        return QStringLiteral("O campo \"%1\" deve ser preenchido.").arg(titulo());
    if (v.isNull()) {
        if (valor)
            *valor = QVariant();
        return QString();
    }
    std::optional<QVariant> convertido;
    // A failed conversion is not reported yet: convertido stays empty so that the limit check can
    // first give a more exact reason.
    try {
        convertido = TabelaMemoria::converter(def, v);
    } catch (const ErroAplicacao &) {
    }
    // The limits the field declares, as the database screens refuse what their columns cannot hold: one
    // check, by the column the field stands for, whatever its width. A text is measured as given, since the
    // table would cut it to its width on the way in; so is a typed integer, which may have more digits than
    // the table's 64 bits hold (the column's range tells it, not "inválido"); any other value as the table
    // keeps it.
    const bool comoDado = def.ehTexto() || (digitado && def.tipo == TipoCampo::Inteiro);
    // A value of another kind that failed to convert has nothing to measure and goes on to the
    // general message below.
    if (const QVariant *medido = comoDado ? &v : convertido ? &*convertido : nullptr) {
        if (const auto r = ColunaBanco::doCampo(def).recusa(*medido))
            return r->mensagem(titulo());
    }
    if (!convertido)
        return mensagemValorInvalido(titulo(), def, digitado ? texto : v.toString());
    if (valor)
        *valor = std::move(*convertido);
    return QString();
}

bool ModeloTabela::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Refused without a word: the grid that gave the value tells the user (DelegadoGrade), and code that
    // sets a cell reads the answer.
    QVariant v;
    if (!recusa(index, value, &v).isEmpty())
        return false;
    const int c = indiceCampo(index.column());
    const int linha = index.row();
    try {
        // In a sorted or filtered table the edit may move or hide the row, as when code 10 becomes
        // 99 in a list sorted by code, so announcing changed cells is not enough.
        const bool muda = m_tabela->filtrada() || !m_tabela->camposOrdem().isEmpty();
        if (muda) {
            mudarMantendoLinhas([&] { m_tabela->definir(linha, c, std::move(v)); });
        } else {
            m_tabela->definir(linha, c, std::move(v));
            emit dataChanged(this->index(linha, 0), this->index(linha, columnCount() - 1));
        }
    } catch (const ErroAplicacao &) {
        // If the change ran through mudarMantendoLinhas, the view was already reset before the
        // exception got here.
        return false;
    } catch (const ErroConversao &) {
        return false;
    }
    return true;
}

bool ModeloTabela::removeRows(int row, int count, const QModelIndex &parent)
{
    // The whole range is checked first, so a request running past the last row removes nothing.
    if (parent.isValid() || !viva() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    // The row number stays the same because the rows below move up: removing 3 from row 5 deletes
    // row 5 three times, which takes the old rows 5, 6 and 7.
    for (int i = 0; i < count; ++i)
        m_tabela->excluir(row);
    endRemoveRows();
    return true;
}
