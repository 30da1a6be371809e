#pragma once

#include "ErroAplicacao.h"
#include "TabelaMemoria.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Data packets: the file form of an in-memory table. Every APLIC file, the court's reference tables and the
// system's side files are packets in one of three forms:
//   - XML in UTF-8 (what the court's loader reads),
//   - XML in Windows-1252 ("ANSI", the reference tables the spreadsheet import writes),
//   - binary (our own layout, for the side files only this program reads).
// The XML forms are written byte for byte as the court's loader expects them: one line, fixed attribute
// order, a fixed list of escapes and the number formats the loader reads. Every failure raises
// ErroAplicacao with a message naming the file (or the table, for a packet built in memory).
//
// Every XML packet is well-formed XML: a character XML cannot hold (a control character other than tab, line
// feed and carriage return, U+FFFE, U+FFFF, half a surrogate pair; CaracteresXml) goes as a blank in its
// place, a column name that is no XML name is refused, and bytes that would still make the packet malformed
// stop the writing with an error (the file is then not replaced).
//
// A table with pending changes (alteracoesPendentes() > 0) is written with its change log: RowState on the
// changed rows and CHANGE_LOG in PARAMS. Merge the log first to write a plain packet.

// The packet of the table, in memory.
QByteArray gerarPacote(const TabelaMemoria &t, FormaPacote forma);

// Writes the packet to a file. The file is replaced whole: the bytes go to a temporary file in the same
// folder that is renamed over the target only when complete, so on any failure the old file stays as it was.
// With md5 given, it receives the MD5 digest of the bytes written (computed as they go, so the file need
// not be read again); with trocados given, how many characters of the texts went as a blank because XML
// cannot hold them (0 for the binary form, which keeps every character).
void salvarPacote(const TabelaMemoria &t, const QString &arquivo, FormaPacote forma,
                  QByteArray *md5 = nullptr, qsizetype *trocados = nullptr);

// An XML packet written to a file a block of rows at a time, for a table too large to hold whole: the
// constructor writes the head (the table gives the fields), acrescentar the rows the table holds then
// (every row as unchanged, so the caller may empty the table after each block), concluir the tail. The
// bytes are those salvarPacote writes for all the rows with their change log merged. The file is replaced
// whole as with salvarPacote: nothing reaches the target until concluir, which renames the temporary over
// it and returns the MD5 digest of the bytes; cancelar, the destructor or any failure leaves the old file
// as it was. Failures raise ErroAplicacao naming the file.
class GravacaoEmPartes
{
  public:
    GravacaoEmPartes(const TabelaMemoria &t, const QString &arquivo, FormaPacote forma);
    ~GravacaoEmPartes();
    GravacaoEmPartes(const GravacaoEmPartes &) = delete;
    GravacaoEmPartes &operator=(const GravacaoEmPartes &) = delete;

    // Returns how many characters of the rows' texts went as a blank (salvarPacote's trocados).
    qsizetype acrescentar(const TabelaMemoria &t);
    QByteArray concluir();
    void cancelar();

  private:
    struct Estado;
    void proteger(const std::function<void()> &passo);
    std::unique_ptr<Estado> m_estado;
};

// Bytes that do not make a whole packet (not a packet, cut short, malformed): the file was read, its content
// is damaged, and only a sound copy of it will do. lerPacote and lerPacoteBytes raise it with the reader's
// words and where the reading stopped; a file that cannot be opened or read, or too little memory, raises a
// plain ErroAplicacao.
class PacoteDanificado : public ErroAplicacao
{
  public:
    using ErroAplicacao::ErroAplicacao;
};

// Reads a packet of any form, recognised by its first bytes. Columns come from the packet; a table that was
// written with its change log comes back with it (current rows in the view, deleted and original rows kept
// in the log), so writing it again gives the same bytes. nomeParaMensagens names the source in messages and
// becomes the table's nome (file name only).
TabelaMemoria lerPacoteBytes(const QByteArray &dados, const QString &nomeParaMensagens = {});
TabelaMemoria lerPacote(const QString &arquivo);

// The form of a packet by its first bytes: the XML declaration (whole) or the binary signature. A UTF-8
// byte-order mark before "<?xml" is accepted. Anything else gives nullopt.
std::optional<FormaPacote> reconhecerForma(const QByteArray &inicio);

// Text of an "r8" value as the packets carry it (exposed for the tests of the number format).
QByteArray textoReal(double valor);
