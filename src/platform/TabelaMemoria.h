#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// Kind of value a column holds. The packet type name written for it is in DefCampo::tipoPacote
// (see PacoteDados), so a table read from a file writes its columns back as they came.
enum class TipoCampo {
    Texto,     // "string": QString, cut to largura on assignment
    TextoFixo, // "string" SUBTYPE "FixedChar"
    Memo,      // "bin.hex" SUBTYPE "Text": QString of any length
    Inteiro,   // "i4" (and i1, i2, i8, ui1, ui2, ui4 when read): qlonglong
    Real,      // "r8" (and r4): double
    Decimal,   // "fixed" / "fixedFMT": exact decimal held as text with "." ("-1234.50")
    Data,      // "date": QDate
    Hora,      // "time": QTime
    DataHora,  // "dateTime", "SQLdateTime", "SQLdateTimeOffset": QDateTime
    Booleano,  // "boolean": bool
    Binario,   // "bin.hex" with any other subtype, and "nested": QByteArray
};

struct DefCampo {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto;
    int largura = 0;    // characters for text; bytes for binary; 0 when none
    int decimais = 0;   // Decimal columns
    QString subtipo;    // "FixedChar", "Text", "Binary", ... as written in SUBTYPE
    QString tipoPacote; // packet type name; empty: the default for tipo. An integer column read from the
                        // database names its storage: i2 (SMALLINT), i4 (INTEGER), i8 (BIGINT)
    bool somenteLeitura = false;
    bool obrigatorio = false;
    bool oculto = false;
    bool ligacao = false;

    static DefCampo texto(const QString &nome, int largura = 20);
    static DefCampo textoFixo(const QString &nome, int largura);
    static DefCampo inteiro(const QString &nome);
    static DefCampo real(const QString &nome);
    static DefCampo decimal(const QString &nome, int largura, int decimais);
    static DefCampo data(const QString &nome);
    static DefCampo hora(const QString &nome);
    static DefCampo dataHora(const QString &nome);
    static DefCampo memo(const QString &nome);

    bool ehTexto() const
    {
        return tipo == TipoCampo::Texto || tipo == TipoCampo::TextoFixo || tipo == TipoCampo::Memo;
    }
};

struct OpcoesLocalizar {
    bool semCaixa = false;
    bool parcial = false; // text columns: the value is a prefix
};

enum class FormaPacote { XmlUtf8, XmlAnsi, Binario };

// State of a row in the change log, with the numbers the packet's RowState carries.
enum class EstadoLinha { Inalterada = 0, Excluida = 2, Inserida = 4, Modificada = 8 };

// The in-memory table every form, generator and side file works on: ordered typed columns, rows kept in
// the order they were added, a null per value, a change log that can be merged or cancelled, an optional
// sort order, a predicate filter and a cursor. It is read from and written to data packets (PacoteDados).
//
// Row numbers ("linha") given to the accessors are positions in the current view: live rows, filtered and
// sorted. Physical rows, change-log states included, are reached through the *Fisica accessors.
class TabelaMemoria
{
  public:
    struct Linha {
        std::vector<QVariant> valores; // empty while the row still waits in its packet (posicao >= 0)
        EstadoLinha estado = EstadoLinha::Inalterada;
        std::shared_ptr<const std::vector<QVariant>> originais; // values before the first change (Modificada)
        qint64 posicao = -1; // where the row starts in the packet it was read from, until its values are read
    };
    // What reads the values of a row kept as its place in a packet (see carregarLinhas). A table read from a
    // large packet holds its bytes, checked whole when read, and one small record per row; a row's values
    // are made the first time one of them is asked for, so the table takes about the packet's size in
    // memory until its rows are visited. lerLinha is called from several threads at once (the writers).
    class OrigemLinhas
    {
      public:
        virtual ~OrigemLinhas() = default;
        // The values of the row at posicao, in the packet's column order.
        virtual void lerLinha(qint64 posicao, std::vector<QVariant> &valores) const = 0;
    };
    using Filtro = std::function<bool(const TabelaMemoria &, int linhaFisica)>;

    // Whether the table still exists, for what keeps a pointer to it and may outlive it (a grid's model,
    // whose view a form's destructor still repaints after the form's own members, the table among them, are
    // gone). True while the table lives, false from its destruction on. A copy is another table with a life
    // of its own; a table assigned or moved into is still the same table.
    class Vida
    {
      public:
        Vida() = default;
        Vida(const Vida &) {}
        Vida(Vida &&) noexcept {}
        Vida &operator=(const Vida &) { return *this; }
        Vida &operator=(Vida &&) noexcept { return *this; }
        ~Vida()
        {
            if (m_viva)
                *m_viva = false;
        }
        std::shared_ptr<const bool> vigia() const
        {
            if (!m_viva)
                m_viva = std::make_shared<bool>(true);
            return m_viva;
        }

      private:
        mutable std::shared_ptr<bool> m_viva; // made the first time someone watches
    };
    std::shared_ptr<const bool> vigia() const { return m_vida.vigia(); }

    TabelaMemoria() = default;
    explicit TabelaMemoria(QList<DefCampo> campos);
    TabelaMemoria(const TabelaMemoria &) = default;
    TabelaMemoria &operator=(const TabelaMemoria &) = default;
    TabelaMemoria(TabelaMemoria &&) noexcept = default; // a table returned by value is moved, not copied
    TabelaMemoria &operator=(TabelaMemoria &&) noexcept = default;

    // Structure -------------------------------------------------------------------------------------
    QString nome;
    void definirCampos(QList<DefCampo> campos); // drops every row
    // As definirCampos, but the memory of the rows it drops serves the rows acrescentar adds next: their
    // values go (a row added is all null, as always), their vectors of values and the table's list of rows
    // stay. A table made afresh for every file (TDMAplic2017::recriar) then allocates its rows once, and
    // what its values free is taken again by the next ones instead of going back to the system.
    void recomecar(QList<DefCampo> campos);
    void adicionarCampo(const DefCampo &campo); // existing rows get a null value
    const QList<DefCampo> &campos() const { return m_campos; }
    int quantidadeCampos() const { return int(m_campos.size()); }
    int indiceCampo(const QString &nome) const;      // without regard to case; -1 when absent
    int campoObrigatorio(const QString &nome) const; // as indiceCampo, throws ErroAplicacao when absent
    bool temCampo(const QString &nome) const { return indiceCampo(nome) >= 0; }

    // Rows ------------------------------------------------------------------------------------------
    void esvaziar();        // removes every row and the change log
    int quantidade() const; // rows in the view (filter applied)
    bool vazia() const { return quantidade() == 0; }

    // The value as the table keeps it, not a copy: valid until the table changes (a row added, changed or
    // dropped, a new filter or order). Copy it (QVariant v = ...) to keep it longer.
    const QVariant &valor(int linha, int campo) const;
    const QVariant &valor(int linha, const QString &campo) const
    {
        return valor(linha, campoObrigatorio(campo));
    }
    bool nulo(int linha, int campo) const { return valor(linha, campo).isNull(); }
    QString texto(int linha, int campo) const; // the value as text; "" for null
    QString texto(int linha, const QString &campo) const { return texto(linha, campoObrigatorio(campo)); }
    qlonglong inteiro(int linha, const QString &campo) const;
    double real(int linha, const QString &campo) const;
    QDate data(int linha, const QString &campo) const;

    // Changes go into the change log. The value is converted to the column's kind; text is cut to width.
    int acrescentar();                            // new row at the end, all null; returns its view row
    int acrescentar(const QVariantList &valores); // in column order
    void definir(int linha, int campo, const QVariant &v) { definir(linha, campo, QVariant(v)); }
    // A value made for the call (a formatted text, say) is moved in when it already has the column's kind.
    void definir(int linha, int campo, QVariant &&v);
    void definir(int linha, const QString &campo, const QVariant &v)
    {
        definir(linha, campoObrigatorio(campo), v);
    }
    void excluir(int linha);

    // Change log ------------------------------------------------------------------------------------
    int alteracoesPendentes() const; // rows inserted, modified or deleted since the last merge
    void mesclarAlteracoes();        // the current rows become the unchanged base
    void cancelarAlteracoes();       // back to the last merged state

    // Physical rows, in insertion order, deleted rows of the change log included (writer, provider).
    int quantidadeFisica() const { return int(m_linhas.size()); }
    const Linha &linhaFisica(int i) const { return linhaLida(size_t(i)); } // its values read and kept
    EstadoLinha estadoFisico(int i) const { return m_linhas[size_t(i)].estado; }
    // The values of a physical row without keeping them: a row still in its packet is read into rascunho,
    // which is then what comes back. For writers, which visit every row once (from several threads).
    const std::vector<QVariant> &valoresFisicos(int i, std::vector<QVariant> &rascunho) const;
    int linhaFisicaDaVisao(int linha) const;
    // A physical row's text in a column, for a caller that mends it in place and keeps its length (a
    // character a packet cannot carry replaced by a blank, say); nullptr when the value is not a text. The
    // change log is not told: the mended text stands as the value the row was given.
    QString *textoFisico(int i, int campo);
    // Bulk load for readers: rows are taken as they are (no conversion, no cutting). With an origem, rows
    // with a posicao keep their values in the packet until asked for.
    void carregarLinhas(std::vector<Linha> linhas);
    void carregarLinhas(std::vector<Linha> linhas, std::shared_ptr<const OrigemLinhas> origem);
    void reservar(int linhas) { m_linhas.reserve(size_t(linhas)); }
    // Hands the physical rows over and leaves the table without rows, as esvaziar does: a reader that
    // overwrites them (LeituraFirebird::lerLinhas) then reuses their memory, so that a table filled again
    // and again allocates its rows and texts only once.
    std::vector<Linha> retirarLinhas();

    // View: sort and filter -------------------------------------------------------------------------
    void ordenar(const QStringList &campos, bool descendente = false); // empty list: insertion order
    const QStringList &camposOrdem() const { return m_ordem; }
    bool ordemDescendente() const { return m_descendente; }
    void definirFiltro(Filtro filtro);
    void limparFiltro() { definirFiltro({}); }
    bool filtrada() const { return bool(m_filtro); }

    // Locate: first row of the view whose columns equal the values (exact, case-sensitive unless told).
    int localizar(const QStringList &campos, const QVariantList &valores, OpcoesLocalizar opcoes = {}) const;
    int localizar(const QString &campo, const QVariant &valor, OpcoesLocalizar opcoes = {}) const
    {
        return localizar(QStringList{campo}, QVariantList{valor}, opcoes);
    }

    // Cursor (current row of the view), for code that walks a table the way a form does.
    int atual() const { return m_atual; }
    void irPara(int linha) { m_atual = linha; }
    void primeiro() { m_atual = 0; }
    void proximo() { ++m_atual; }
    bool fim() const { return m_atual >= quantidade(); }
    bool localizarCursor(const QStringList &campos, const QVariantList &valores, OpcoesLocalizar o = {});
    QString texto(const QString &campo) const { return texto(m_atual, campo); }
    const QVariant &valor(const QString &campo) const { return valor(m_atual, campo); }

    // Value conversion shared by definir and the readers.
    static QVariant converter(const DefCampo &campo, const QVariant &v);
    // Whether v, not null, is kept by converter as it comes: it already has the column's kind.
    static bool jaConvertido(const DefCampo &campo, const QVariant &v);
    static QString textoDoValor(const DefCampo &campo, const QVariant &v);
    // A date as the tables print it: "dd/MM/yyyy" (empty for an invalid date).
    static QString textoData(const QDate &d);
    static int comparar(const QVariant &a, const QVariant &b, bool semCaixa = false);

  private:
    // Rows dropped by recomecar, their values null, for acrescentar to take in order. Not copied with the
    // table (a copy starts without them); dropped by definirCampos and esvaziar.
    struct LinhasLivres {
        std::vector<Linha> linhas;
        size_t proxima = 0;
        LinhasLivres() = default;
        LinhasLivres(const LinhasLivres &) {}
        LinhasLivres &operator=(const LinhasLivres &)
        {
            linhas.clear();
            proxima = 0;
            return *this;
        }
        LinhasLivres(LinhasLivres &&) noexcept = default;
        LinhasLivres &operator=(LinhasLivres &&) noexcept = default;
    };

    void marcarAlterada(Linha &l);
    void invalidarVisao() { m_visaoValida = false; }
    void montarVisao() const;
    const std::vector<int> &visao() const;

    Linha &linhaLida(size_t i) const;
    void lerDaOrigem(qint64 posicao, std::vector<QVariant> &valores) const;
    void recontarPorLer();

    QList<DefCampo> m_campos;
    QHash<QString, int> m_indicePorNome; // upper-case name → column
    QHash<QString, int> m_indiceExato;   // name as declared → column (same answers as the upper-case index)
    // Mutable: reading a value may first read its row from the packet (linhaLida), which changes nothing
    // the table shows.
    mutable std::vector<Linha> m_linhas;
    LinhasLivres m_livres;
    mutable std::shared_ptr<const OrigemLinhas> m_origem; // while rows wait in their packet
    mutable size_t m_porLer = 0;                          // rows that still do
    QStringList m_ordem;
    bool m_descendente = false;
    Filtro m_filtro;
    mutable std::vector<int> m_visao; // view row → physical row
    mutable bool m_visaoValida = false;
    int m_atual = 0;
    Vida m_vida;
};
