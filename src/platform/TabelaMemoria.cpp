#include "TabelaMemoria.h"

#include "ErroAplicacao.h"
#include "PacoteComum.h"

#include <algorithm>
#include <utility>

DefCampo DefCampo::texto(const QString &nome, int largura)
{
    DefCampo c;
    c.nome = nome;
    c.tipo = TipoCampo::Texto;
    c.largura = largura;
    return c;
}

DefCampo DefCampo::textoFixo(const QString &nome, int largura)
{
    DefCampo c = texto(nome, largura);
    c.tipo = TipoCampo::TextoFixo;
    c.subtipo = QStringLiteral("FixedChar");
    return c;
}

DefCampo DefCampo::inteiro(const QString &nome)
{
    DefCampo c;
    c.nome = nome;
    c.tipo = TipoCampo::Inteiro;
    return c;
}

DefCampo DefCampo::real(const QString &nome)
{
    DefCampo c;
    c.nome = nome;
    c.tipo = TipoCampo::Real;
    return c;
}

DefCampo DefCampo::decimal(const QString &nome, int largura, int decimais)
{
    DefCampo c;
    c.nome = nome;
    c.tipo = TipoCampo::Decimal;
    c.largura = largura;
    c.decimais = decimais;
    return c;
}

DefCampo DefCampo::data(const QString &nome)
{
    DefCampo c;
    c.nome = nome;
    c.tipo = TipoCampo::Data;
    return c;
}

DefCampo DefCampo::hora(const QString &nome)
{
    DefCampo c;
    c.nome = nome;
    c.tipo = TipoCampo::Hora;
    return c;
}

DefCampo DefCampo::dataHora(const QString &nome)
{
    DefCampo c;
    c.nome = nome;
    c.tipo = TipoCampo::DataHora;
    return c;
}

DefCampo DefCampo::memo(const QString &nome)
{
    DefCampo c;
    c.nome = nome;
    c.tipo = TipoCampo::Memo;
    c.subtipo = QStringLiteral("Text");
    return c;
}

namespace
{

// Asks for the memory at p ahead of its use (to be written); a hint only.
inline void antecipar(const void *p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p, 1);
#else
    (void)p;
#endif
}

} // namespace

TabelaMemoria::TabelaMemoria(QList<DefCampo> campos)
{
    definirCampos(std::move(campos));
}

void TabelaMemoria::definirCampos(QList<DefCampo> campos)
{
    m_campos = std::move(campos);
    m_indicePorNome.clear();
    m_indiceExato.clear();
    for (int i = 0; i < m_campos.size(); ++i)
        m_indicePorNome.insert(m_campos[i].nome.toUpper(), i);
    // The names as declared, for the usual look-up by the same spelling; only those that the case-blind
    // index gives to the same column, so both look-ups always agree.
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_indicePorNome.value(m_campos[i].nome.toUpper()) == i)
            m_indiceExato.insert(m_campos[i].nome, i);
    m_linhas.clear();
    m_livres = {};
    m_origem.reset();
    m_porLer = 0;
    m_ordem.clear();
    m_descendente = false;
    m_filtro = {};
    m_atual = 0;
    invalidarVisao();
}

void TabelaMemoria::recomecar(QList<DefCampo> campos)
{
    std::vector<Linha> velhas = std::exchange(m_linhas, {});
    // The list the rows were taken from last time: its rows not taken go now; its room holds the next rows.
    std::vector<Linha> lista = std::move(m_livres.linhas);
    definirCampos(std::move(campos));
    lista.clear();
    m_linhas = std::move(lista);
    // Every value goes here, at once: a text the table shared with another (the query's row it was copied
    // from) is that table's alone again before it is read into once more. Letting a text go reads its
    // header, far from the row and from the next text's: the rows a few places ahead and then their texts'
    // headers are asked for early, so that those reads overlap instead of waiting one after the other.
    constexpr size_t adiante = 8;
    for (size_t i = 0; i < velhas.size(); ++i) {
        if (i + 2 * adiante < velhas.size())
            antecipar(velhas[i + 2 * adiante].valores.data());
        if (i + adiante < velhas.size())
            for (const QVariant &v : velhas[i + adiante].valores)
                if (v.metaType() == QMetaType::fromType<QString>())
                    antecipar(static_cast<const QString *>(v.constData())->constData());
        Linha &l = velhas[i];
        for (QVariant &v : l.valores)
            v = QVariant();
        l.originais.reset();
    }
    m_livres.linhas = std::move(velhas);
    m_livres.proxima = 0;
}

void TabelaMemoria::adicionarCampo(const DefCampo &campo)
{
    if (temCampo(campo.nome))
        throw ErroAplicacao(QStringLiteral("Campo duplicado: %1").arg(campo.nome));
    m_campos.append(campo);
    m_indicePorNome.insert(campo.nome.toUpper(), int(m_campos.size()) - 1);
    m_indiceExato.insert(campo.nome, int(m_campos.size()) - 1);
    for (auto &l : m_linhas) {
        if (l.posicao >= 0)
            continue; // read later, with a null for each column the packet does not have
        l.valores.emplace_back();
        if (l.originais) {
            auto o = std::make_shared<std::vector<QVariant>>(*l.originais);
            o->emplace_back();
            l.originais = std::move(o);
        }
    }
}

int TabelaMemoria::indiceCampo(const QString &nome) const
{
    // Generators look fields up by name on every row: the declared spelling needs no upper-case copy.
    const auto exato = m_indiceExato.constFind(nome);
    if (exato != m_indiceExato.constEnd())
        return *exato;
    return m_indicePorNome.value(nome.toUpper(), -1);
}

int TabelaMemoria::campoObrigatorio(const QString &nome) const
{
    const int i = indiceCampo(nome);
    if (i < 0)
        throw ErroAplicacao(QStringLiteral("Campo '%1' não encontrado%2.")
                                .arg(nome, nome.isEmpty() || this->nome.isEmpty()
                                               ? QString()
                                               : QStringLiteral(" em ") + this->nome));
    return i;
}

void TabelaMemoria::esvaziar()
{
    m_linhas.clear();
    m_livres = {};
    m_origem.reset();
    m_porLer = 0;
    m_atual = 0;
    invalidarVisao();
}

std::vector<TabelaMemoria::Linha> TabelaMemoria::retirarLinhas()
{
    std::vector<Linha> linhas;
    linhas.swap(m_linhas);
    esvaziar();
    return linhas;
}

// ---- view ----------------------------------------------------------------------------------------

void TabelaMemoria::montarVisao() const
{
    m_visao.clear();
    m_visao.reserve(m_linhas.size());
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        if (m_linhas[size_t(i)].estado == EstadoLinha::Excluida)
            continue;
        if (m_filtro && !m_filtro(*this, i))
            continue;
        m_visao.push_back(i);
    }
    if (!m_ordem.isEmpty()) {
        std::vector<int> cols;
        for (const auto &n : m_ordem)
            cols.push_back(campoObrigatorio(n));
        std::stable_sort(m_visao.begin(), m_visao.end(), [&](int a, int b) {
            for (int c : cols) {
                const int r = comparar(linhaLida(size_t(a)).valores[size_t(c)],
                                       linhaLida(size_t(b)).valores[size_t(c)]);
                if (r != 0)
                    return m_descendente ? r > 0 : r < 0;
            }
            return false;
        });
    }
    m_visaoValida = true;
}

const std::vector<int> &TabelaMemoria::visao() const
{
    if (!m_visaoValida)
        montarVisao();
    return m_visao;
}

int TabelaMemoria::quantidade() const
{
    return int(visao().size());
}

int TabelaMemoria::linhaFisicaDaVisao(int linha) const
{
    const auto &v = visao();
    if (linha < 0 || linha >= int(v.size()))
        throw ErroAplicacao(QStringLiteral("Registro %1 fora da tabela%2.")
                                .arg(linha + 1)
                                .arg(nome.isEmpty() ? QString() : QStringLiteral(" ") + nome));
    return v[size_t(linha)];
}

void TabelaMemoria::ordenar(const QStringList &campos, bool descendente)
{
    for (const auto &n : campos)
        campoObrigatorio(n);
    m_ordem = campos;
    m_descendente = descendente;
    invalidarVisao();
}

void TabelaMemoria::definirFiltro(Filtro filtro)
{
    m_filtro = std::move(filtro);
    m_atual = 0;
    invalidarVisao();
}

// ---- values --------------------------------------------------------------------------------------

const QVariant &TabelaMemoria::valor(int linha, int campo) const
{
    if (campo < 0 || campo >= quantidadeCampos())
        throw ErroAplicacao(QStringLiteral("Campo %1 inexistente.").arg(campo));
    return linhaLida(size_t(linhaFisicaDaVisao(linha))).valores[size_t(campo)];
}

QString TabelaMemoria::texto(int linha, int campo) const
{
    const QVariant &v = valor(linha, campo); // checks the column before it is used
    // Text, the common case, is handed over as it is kept (a shared copy).
    if (v.metaType() == QMetaType::fromType<QString>() &&
        (m_campos[campo].ehTexto() || m_campos[campo].tipo == TipoCampo::Decimal))
        return *static_cast<const QString *>(v.constData());
    return textoDoValor(m_campos[campo], v);
}

qlonglong TabelaMemoria::inteiro(int linha, const QString &campo) const
{
    const QVariant &v = valor(linha, campo);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw ErroAplicacao(QStringLiteral("'%1' não é um valor inteiro válido.").arg(v.toString()));
        return n;
    }
    return v.toLongLong();
}

double TabelaMemoria::real(int linha, const QString &campo) const
{
    const QVariant &v = valor(linha, campo);
    return v.isNull() ? 0.0 : v.toDouble();
}

QDate TabelaMemoria::data(int linha, const QString &campo) const
{
    const QVariant &v = valor(linha, campo);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QString TabelaMemoria::textoDoValor(const DefCampo &campo, const QVariant &v)
{
    if (v.isNull())
        return QString();
    switch (campo.tipo) {
    case TipoCampo::Data:
        return textoData(v.toDate());
    case TipoCampo::Hora:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case TipoCampo::DataHora: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return textoData(dt.date());
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case TipoCampo::Real:
        return QString::number(v.toDouble(), 'g', 15);
    case TipoCampo::Booleano:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TipoCampo::Binario:
        return QString::fromLatin1(v.toByteArray());
    default:
        if (v.metaType() == QMetaType::fromType<QString>())
            return *static_cast<const QString *>(v.constData());
        return v.toString();
    }
}

QString TabelaMemoria::textoData(const QDate &d)
{
    if (!d.isValid())
        return QString();
    // The calendar works the day, month and year out of the day number together: one call, not three.
    int y = 0, m = 0, dia = 0;
    d.getDate(&y, &m, &dia);
    if (y < 0 || y > 9999)
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t c[10] = {
        char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10),     u'/',
        char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'/',
        char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
        char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar *>(c), 10);
}

QVariant TabelaMemoria::converter(const DefCampo &campo, const QVariant &v)
{
    if (v.isNull())
        return QVariant();
    auto falha = [&]() {
        return ErroAplicacao(
            QStringLiteral("'%1' não é um valor válido para o campo %2.").arg(v.toString(), campo.nome));
    };
    // Values that already have the field's kind are kept as they come (the common case of a copy).
    if (jaConvertido(campo, v))
        return v;
    switch (campo.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo: {
        QString s = v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
        if (campo.largura > 0 && s.size() > campo.largura)
            s.truncate(campo.largura);
        return s;
    }
    case TipoCampo::Memo:
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    case TipoCampo::Inteiro: {
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const qlonglong n = v.toString().trimmed().toLongLong(&ok);
            if (!ok)
                throw falha();
            return QVariant(n);
        }
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok)
            throw falha();
        return QVariant(n);
    }
    case TipoCampo::Real: {
        bool ok = false;
        const double d =
            v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        if (!ok)
            throw falha();
        return QVariant(d);
    }
    case TipoCampo::Decimal: {
        // Exact decimal text with "." (a comma from the regional format is accepted too), in the form the
        // packets carry, so that a table always writes a packet it can read back.
        QString s = v.toString().trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        if (!decimalValido(s))
            throw falha();
        return QVariant(s);
    }
    case TipoCampo::Data:
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().date());
        if (v.typeId() == QMetaType::QString) {
            const QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("d/M/yyyy"));
            if (!d.isValid())
                throw falha();
            return QVariant(d);
        }
        if (!v.toDate().isValid())
            throw falha();
        return QVariant(v.toDate());
    case TipoCampo::Hora:
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().time());
        if (v.typeId() == QMetaType::QString) {
            const QTime t = QTime::fromString(v.toString().trimmed(), QStringLiteral("H:mm:ss"));
            if (!t.isValid())
                throw falha();
            return QVariant(t);
        }
        return QVariant(v.toTime());
    case TipoCampo::DataHora:
        if (v.typeId() == QMetaType::QDate)
            return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        return QVariant(v.toDateTime());
    case TipoCampo::Booleano:
        return QVariant(v.toBool());
    case TipoCampo::Binario:
        return QVariant(v.toByteArray());
    }
    return v;
}

bool TabelaMemoria::jaConvertido(const DefCampo &campo, const QVariant &v)
{
    if (v.isNull())
        return false;
    const QMetaType tipoValor = v.metaType();
    switch (campo.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo:
    case TipoCampo::Memo:
        return tipoValor == QMetaType::fromType<QString>() &&
               (campo.tipo == TipoCampo::Memo || campo.largura <= 0 ||
                static_cast<const QString *>(v.constData())->size() <= campo.largura);
    case TipoCampo::Inteiro:
        return tipoValor == QMetaType::fromType<qlonglong>();
    case TipoCampo::Real:
        return tipoValor == QMetaType::fromType<double>();
    case TipoCampo::Data:
        return tipoValor == QMetaType::fromType<QDate>() &&
               static_cast<const QDate *>(v.constData())->isValid();
    default:
        return false;
    }
}

int TabelaMemoria::comparar(const QVariant &a, const QVariant &b, bool semCaixa)
{
    // Nulls sort first: an absent value comes before any value.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    switch (a.typeId()) {
    case QMetaType::QString:
        return QString::compare(a.toString(), b.toString(),
                                semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default: {
        const auto r = QVariant::compare(a, b);
        if (r == QPartialOrdering::Less)
            return -1;
        if (r == QPartialOrdering::Greater)
            return 1;
        if (r == QPartialOrdering::Equivalent)
            return 0;
        return QString::compare(a.toString(), b.toString());
    }
    }
}

// ---- changes -------------------------------------------------------------------------------------

int TabelaMemoria::acrescentar()
{
    return acrescentar(QVariantList());
}

int TabelaMemoria::acrescentar(const QVariantList &valores)
{
    if (valores.size() > quantidadeCampos())
        throw ErroAplicacao(QStringLiteral("Valores demais para a tabela %1.").arg(nome));
    Linha l;
    if (m_livres.proxima < m_livres.linhas.size()) // its values are null: only its memory serves again
        l.valores = std::move(m_livres.linhas[m_livres.proxima++].valores);
    l.valores.resize(size_t(quantidadeCampos()));
    for (int c = 0; c < valores.size(); ++c)
        l.valores[size_t(c)] = converter(m_campos[c], valores[c]);
    l.estado = EstadoLinha::Inserida;
    m_linhas.push_back(std::move(l));
    const int fisica = int(m_linhas.size()) - 1;
    if (m_visaoValida && m_ordem.isEmpty() && !m_filtro) {
        m_visao.push_back(fisica);
        return int(m_visao.size()) - 1;
    }
    invalidarVisao();
    const auto &v = visao();
    const auto it = std::find(v.begin(), v.end(), fisica);
    // A row the filter hides is still added; its view position is then past the end.
    return it == v.end() ? int(v.size()) : int(it - v.begin());
}

void TabelaMemoria::marcarAlterada(Linha &l)
{
    if (l.estado == EstadoLinha::Inalterada) {
        l.originais = std::make_shared<const std::vector<QVariant>>(l.valores);
        l.estado = EstadoLinha::Modificada;
    }
}

void TabelaMemoria::definir(int linha, int campo, QVariant &&v)
{
    if (campo < 0 || campo >= quantidadeCampos())
        throw ErroAplicacao(QStringLiteral("Campo %1 inexistente.").arg(campo));
    const int fisica = linhaFisicaDaVisao(linha);
    Linha &l = linhaLida(size_t(fisica));
    const DefCampo &def = m_campos.at(campo);
    QVariant novo = jaConvertido(def, v) ? std::move(v) : converter(def, v);
    QVariant &atual = l.valores[size_t(campo)];
    if (atual.isNull() == novo.isNull() && (novo.isNull() || comparar(atual, novo) == 0) &&
        atual.typeId() == novo.typeId())
        return;
    marcarAlterada(l);
    atual = std::move(novo);
    if (!m_ordem.isEmpty() || m_filtro) {
        invalidarVisao();
        // The row may move in a sorted view: the cursor stays on it, so that the next column written
        // through the cursor goes to the same row.
        if (linha == m_atual) {
            const auto &vista = visao();
            const auto it = std::find(vista.begin(), vista.end(), fisica);
            if (it != vista.end())
                m_atual = int(it - vista.begin());
        }
    }
}

void TabelaMemoria::excluir(int linha)
{
    const int fisica = linhaFisicaDaVisao(linha);
    Linha &l = m_linhas[size_t(fisica)];
    if (l.estado == EstadoLinha::Inserida) {
        m_linhas.erase(m_linhas.begin() + fisica);
    } else {
        if (l.estado == EstadoLinha::Modificada && l.originais) {
            l.valores = *l.originais; // the log keeps the row as it was read
            l.originais.reset();
        }
        l.estado = EstadoLinha::Excluida;
    }
    invalidarVisao();
    if (m_atual >= quantidade() && m_atual > 0)
        m_atual = quantidade() - 1;
}

int TabelaMemoria::alteracoesPendentes() const
{
    int n = 0;
    for (const auto &l : m_linhas)
        n += l.estado != EstadoLinha::Inalterada;
    return n;
}

void TabelaMemoria::mesclarAlteracoes()
{
    std::erase_if(m_linhas, [](const Linha &l) { return l.estado == EstadoLinha::Excluida; });
    for (auto &l : m_linhas) {
        l.estado = EstadoLinha::Inalterada;
        l.originais.reset();
    }
    recontarPorLer();
    invalidarVisao();
}

void TabelaMemoria::cancelarAlteracoes()
{
    std::erase_if(m_linhas, [](const Linha &l) { return l.estado == EstadoLinha::Inserida; });
    for (auto &l : m_linhas) {
        if (l.estado == EstadoLinha::Modificada && l.originais)
            l.valores = *l.originais;
        l.estado = EstadoLinha::Inalterada;
        l.originais.reset();
    }
    invalidarVisao();
    if (m_atual >= quantidade())
        m_atual = 0;
}

void TabelaMemoria::carregarLinhas(std::vector<Linha> linhas)
{
    carregarLinhas(std::move(linhas), nullptr);
}

void TabelaMemoria::carregarLinhas(std::vector<Linha> linhas, std::shared_ptr<const OrigemLinhas> origem)
{
    for (const auto &l : linhas)
        if (l.posicao >= 0 ? !origem || !l.valores.empty() : int(l.valores.size()) != quantidadeCampos())
            throw ErroAplicacao(
                QStringLiteral("Linha com número de campos diferente da tabela %1.").arg(nome));
    m_linhas = std::move(linhas);
    m_origem = std::move(origem);
    recontarPorLer();
    m_atual = 0;
    invalidarVisao();
}

void TabelaMemoria::recontarPorLer()
{
    m_porLer = size_t(
        std::count_if(m_linhas.begin(), m_linhas.end(), [](const Linha &l) { return l.posicao >= 0; }));
    if (m_porLer == 0)
        m_origem.reset();
}

void TabelaMemoria::lerDaOrigem(qint64 posicao, std::vector<QVariant> &valores) const
{
    valores.clear();
    m_origem->lerLinha(posicao, valores);
    valores.resize(size_t(quantidadeCampos())); // a column added after the reading holds a null
}

TabelaMemoria::Linha &TabelaMemoria::linhaLida(size_t i) const
{
    Linha &l = m_linhas[i];
    if (l.posicao >= 0) {
        lerDaOrigem(l.posicao, l.valores);
        l.posicao = -1;
        // Once every row is read, the packet's bytes are no longer needed.
        if (--m_porLer == 0)
            m_origem.reset();
    }
    return l;
}

QString *TabelaMemoria::textoFisico(int i, int campo)
{
    if (campo < 0 || campo >= quantidadeCampos())
        throw ErroAplicacao(QStringLiteral("Campo %1 inexistente.").arg(campo));
    QVariant &v = linhaLida(size_t(i)).valores[size_t(campo)];
    if (v.typeId() != QMetaType::QString)
        return nullptr;
    if (!m_ordem.isEmpty() || m_filtro)
        invalidarVisao(); // the mended text may sort or filter otherwise
    return static_cast<QString *>(v.data());
}

const std::vector<QVariant> &TabelaMemoria::valoresFisicos(int i, std::vector<QVariant> &rascunho) const
{
    const Linha &l = m_linhas[size_t(i)];
    if (l.posicao < 0)
        return l.valores;
    lerDaOrigem(l.posicao, rascunho);
    return rascunho;
}

// ---- locate --------------------------------------------------------------------------------------

int TabelaMemoria::localizar(const QStringList &campos, const QVariantList &valores,
                             OpcoesLocalizar opcoes) const
{
    if (campos.size() != valores.size())
        throw ErroAplicacao(QStringLiteral("Localizar: campos e valores em número diferente."));
    std::vector<int> cols;
    QVariantList alvo;
    for (int i = 0; i < campos.size(); ++i) {
        const int c = campoObrigatorio(campos[i]);
        cols.push_back(c);
        alvo.append(valores[i].isNull() ? QVariant() : converter(m_campos[c], valores[i]));
    }
    const auto &v = visao();
    for (int r = 0; r < int(v.size()); ++r) {
        const Linha &l = linhaLida(size_t(v[size_t(r)]));
        bool igual = true;
        for (size_t i = 0; i < cols.size() && igual; ++i) {
            const QVariant &x = l.valores[size_t(cols[i])];
            const QVariant &y = alvo[int(i)];
            if (x.isNull() || y.isNull()) {
                igual = x.isNull() && y.isNull();
            } else if (opcoes.parcial && x.typeId() == QMetaType::QString) {
                igual = x.toString().startsWith(y.toString(),
                                                opcoes.semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
            } else {
                igual = comparar(x, y, opcoes.semCaixa) == 0;
            }
        }
        if (igual)
            return r;
    }
    return -1;
}

bool TabelaMemoria::localizarCursor(const QStringList &campos, const QVariantList &valores, OpcoesLocalizar o)
{
    const int r = localizar(campos, valores, o);
    if (r < 0)
        return false;
    m_atual = r;
    return true;
}
