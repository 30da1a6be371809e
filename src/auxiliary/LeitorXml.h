#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <exception>
#include <functional>

// Why a document is not XML this reader takes (in Portuguese, for the user), with the byte where it was
// seen.
class ErroXml : public std::exception
{
  public:
    explicit ErroXml(QString motivo) : m_motivo(std::move(motivo)) {}
    const QString &motivo() const noexcept { return m_motivo; }
    const char *what() const noexcept override { return "XML malformado"; }

  private:
    QString m_motivo;
};

// A pull reader of one XML document that arrives a piece at a time, for the parts of a workbook, which may
// be as large as their archive allows and may be made to hurt. Whatever the document holds, the reader
// keeps at most one piece of it and one tag: a comment, a text or a run of blanks of any length passes a
// piece at a time, and every byte is looked at a bounded number of times, so the work follows the size.
//
// It reads what the parts of a workbook are made of: elements with attributes; text with the five named
// entities and character references; CDATA sections; comments and processing instructions, skipped; an XML
// declaration naming UTF-8 or an 8-bit encoding. A document type declaration is refused: the entities it
// declares are how a small document turns into a huge one. The document must be well formed (one root,
// tags closed in order); element names are compared without their prefix, and what a prefix stands for is
// asked of espacoDoPrefixo.
class LeitorXml
{
  public:
    enum Item { Inicio, Fim, Texto, FimDoDocumento };

    // Copies up to `maximo` bytes of the document to `destino` and returns how many; 0 at its end. It may
    // throw (a damaged archive, a limit, a cancelled reading): the exception goes through the reader.
    using Fonte = std::function<qint64(char *destino, qint64 maximo)>;

    static constexpr qsizetype PEDACO = 64 * 1024;     // bytes asked of the source at a time
    static constexpr qsizetype MARCA_MAXIMA = 1 << 20; // bytes of one tag, and of the open elements' names
    static constexpr int NIVEIS_MAXIMOS = 256;         // elements open at once

    explicit LeitorXml(Fonte fonte);

    // The next item; FimDoDocumento after the root element's end, and from then on. Throws ErroXml when
    // the document is not well formed, and whatever the source throws.
    Item proximo();
    Item item() const { return m_item; }

    // Inicio and Fim: the element's name without its prefix, and as written.
    QByteArrayView nome() const;
    QByteArrayView nomeQualificado() const;

    // Inicio: the attributes in the order written, their names as written.
    qsizetype atributos() const { return m_atributos.size(); }
    QByteArrayView nomeAtributo(qsizetype i) const;
    QString valorAtributo(qsizetype i) const;
    // The value of the attribute of that name (as written) in UTF-8, empty when there is none. When the
    // value had to be decoded it is kept in `guarda`; otherwise the view points into the reader. Either way
    // it lasts until the next proximo().
    QByteArrayView atributo(QByteArrayView nome, QByteArray &guarda) const;
    // The namespace that a prefix stands for at the current element; empty when none is declared.
    QString espacoDoPrefixo(QByteArrayView prefixo) const;

    // Texto: a piece of character data or of a CDATA section; a long text comes in several pieces.
    QStringView texto();

    // Bytes of the document read before the current item.
    qint64 posicao() const { return m_descartados + m_ini; }
    // Bytes the reader holds, whatever the document (for checking its bound).
    qsizetype memoriaRetida() const { return m_buffer.capacity() + m_texto.capacity() * 2; }

  private:
    struct Atributo {
        qsizetype nome = 0, fimNome = 0; // in m_buffer
        qsizetype valor = 0, fimValor = 0;
    };
    struct Espaco {
        int nivel = 0;
        QByteArray prefixo;
        QString uri;
    };

    [[noreturn]] void erro(const QString &motivo) const;
    bool encher();
    // More bytes for the tag whose byte k is not read yet.
    void trazerMaisDaMarca(qsizetype k);
    bool garantir(qsizetype n);
    bool comecaCom(QByteArrayView marca);
    void lerDeclaracao();
    void pularAte(QByteArrayView fim, const QString &semFim);
    bool pedacoDeTexto();
    void inicioDeElemento();
    void fimDeElemento();
    void desempilhar();
    void decodificar(const char *p, qsizetype n, bool cdata, bool atributo, QString &saida) const;
    void acrescentarBruto(const char *p, qsizetype n, bool atributo, QString &saida) const;

    Fonte m_fonte;
    QByteArray m_buffer;
    qsizetype m_ini = 0, m_fim = 0; // what is still to read of m_buffer
    qint64 m_descartados = 0;       // bytes of the document before m_buffer
    bool m_acabou = false;          // the source has no more

    Item m_item = FimDoDocumento;
    bool m_comeco = true;
    bool m_raizVista = false;
    bool m_emCdata = false;
    bool m_fimPendente = false; // an empty element: its end comes next
    bool m_desempilhar = false; // the element just ended leaves the stack at the next item
    bool m_fimDoDocumento = false;

    // The open elements' names, one after another, and where each starts.
    QByteArray m_nomes;
    QList<qsizetype> m_inicioNomes;
    QList<Espaco> m_espacos;
    qsizetype m_tamanhoEspacos = 0;

    QList<Atributo> m_atributos;
    qsizetype m_texto0 = 0, m_texto1 = 0; // the current piece of text, in m_buffer
    bool m_textoCdata = false;
    bool m_textoPronto = false;
    QString m_texto;

    bool m_utf8 = true;
    mutable QStringDecoder m_decodificador;
};
