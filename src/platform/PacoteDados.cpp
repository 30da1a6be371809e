/*
 * Turns in-memory tables into data packets and back, choosing between the two XML forms and the
 * binary one and leaving the layouts themselves to the format classes. Writing goes through a
 * BufferSaida, whose chunks are checked, hashed and passed to a QSaveFile, so the target changes
 * only at the commit. Reading first examines the head of the bytes to learn the form, then hands
 * the whole content to the matching reader. Internal failures travel as FalhaPacote and leave here
 * as ErroAplicacao, or as PacoteDanificado when the bytes read are at fault. GravacaoEmPartes
 * spreads the same writing over several calls: head, blocks of rows, tail.
 */
#include "PacoteDados.h"

#include "BufferSaida.h"
#include "ErroAplicacao.h"
#include "PacoteBinario.h"
#include "PacoteComum.h"
#include "PacoteXmlGravacao.h"
#include "PacoteXmlLeitura.h"
#include "SistemaArquivos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <cstring>
#if defined(__linux__)
#include <fcntl.h>
#endif
#include <new>
#include <string_view>

namespace
{

// What examinar learned. For the binary form inicio is 0, because that reader takes the buffer
// from its signature on.
struct Cabecalho {
    FormaPacote forma;
    qsizetype inicio; // XML: first byte after the declaration
};

bool iguaisSemCaixa(std::string_view a, const char *b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (QChar::toLower(char16_t(a[i])) != QChar::toLower(char16_t(b[i])))
            return false;
    return true;
}

// The form by the head of the bytes; motivo says why when there is none.
std::optional<Cabecalho> examinar(const char *d, qsizetype n, QString *motivo = nullptr)
{
    // Lets every refusal be a single return; the reason is stored only for callers that asked for
    // it, and reconhecerForma does not.
    auto recusar = [&](const QString &m) -> std::optional<Cabecalho> {
        if (motivo)
            *motivo = m;
        return std::nullopt;
    };
    const QString naoPacote = QStringLiteral("o conteúdo não é um pacote de dados (XML ou binário)");
    static const unsigned char assinatura[4] = {0x96, 0x19, 0xE0, 0xBD};
    if (n >= 4 && std::memcmp(d, assinatura, 4) == 0) {
        // The signature is followed by two 16-bit numbers, so 4 to 7 bytes are a packet cut short,
        // not some other kind of file.
        if (n < 8)
            return recusar(QStringLiteral("o arquivo termina antes do fim do pacote"));
        // Low byte first: bytes 03 00 give 3. The casts keep a byte of 0x80 or more from turning
        // negative before the shift.
        const unsigned versao = static_cast<unsigned char>(d[4]) | (static_cast<unsigned char>(d[5]) << 8);
        const unsigned revisao = static_cast<unsigned char>(d[6]) | (static_cast<unsigned char>(d[7]) << 8);
        // The two numbers are limited separately: 3.3 is accepted, while 4.0 and 0.4 are refused.
        if (versao > 3 || revisao > 3)
            return recusar(QStringLiteral("pacote binário na versão %1.%2, que este programa não lê")
                               .arg(versao)
                               .arg(revisao));
        return Cabecalho{FormaPacote::Binario, 0};
    }
    qsizetype i = 0;
    const bool bom = n >= 3 && std::memcmp(d, "\xEF\xBB\xBF", 3) == 0;
    if (bom)
        i = 3;
    // Six bytes are needed: the five of "<?xml" and the blank after them, without which a longer
    // name such as "<?xmlabc" would pass.
    if (n - i < 6 || std::memcmp(d + i, "<?xml", 5) != 0 || !espacoXml(d[i + 5]))
        return recusar(naoPacote);
    const std::string_view resto(d + i, size_t(n - i));
    const size_t fimDeclaracao = resto.find("?>");
    if (fimDeclaracao == std::string_view::npos)
        return recusar(QStringLiteral("a declaração XML do pacote está incompleta"));
    // The test above puts "?>" at offset 6 or later, so the subtraction cannot wrap. For <?xml
    // version="1.0"?> it is found at 19 and the view holds the 14 characters from the blank to the
    // closing quote.
    const std::string_view declaracao = resto.substr(5, fimDeclaracao - 5);

    // Pseudo-attributes of the declaration: only the encoding matters.
    std::string_view codificacao;
    bool temCodificacao = false;
    size_t k = 0;
    // Each turn consumes one name, "=" and quoted value, with blanks allowed around the "=". k
    // only moves forward, so the loop ends at the end of the view or at a refusal.
    for (;;) {
        while (k < declaracao.size() && espacoXml(declaracao[k]))
            ++k;
        if (k == declaracao.size())
            break;
        const size_t inicioNome = k;
        while (k < declaracao.size() && !espacoXml(declaracao[k]) && declaracao[k] != '=')
            ++k;
        const std::string_view nome = declaracao.substr(inicioNome, k - inicioNome);
        while (k < declaracao.size() && espacoXml(declaracao[k]))
            ++k;
        if (nome.empty() || k == declaracao.size() || declaracao[k] != '=')
            return recusar(QStringLiteral("declaração XML malformada"));
        ++k;
        while (k < declaracao.size() && espacoXml(declaracao[k]))
            ++k;
        if (k == declaracao.size() || (declaracao[k] != '"' && declaracao[k] != '\''))
            return recusar(QStringLiteral("declaração XML malformada"));
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const size_t fimValor = declaracao.find(declaracao[k], k + 1);
        if (fimValor == std::string_view::npos)
            return recusar(QStringLiteral("declaração XML malformada"));
        if (nome == "encoding") {
            // Kept apart from the text so that an encoding declared with nothing between its
            // quotes is refused below instead of getting the default.
            temCodificacao = true;
            codificacao = declaracao.substr(k + 1, fimValor - k - 1);
        }
        k = fimValor + 1;
    }
    // Without a declared encoding the byte-order mark decides. The ANSI writer declares none, so
    // its packets depend on this default to be read back as ANSI.
    FormaPacote forma = bom ? FormaPacote::XmlUtf8 : FormaPacote::XmlAnsi;
    if (temCodificacao) {
        if (iguaisSemCaixa(codificacao, "UTF-8") || iguaisSemCaixa(codificacao, "UTF8")) {
            forma = FormaPacote::XmlUtf8;
        } else if (!bom &&
                   (iguaisSemCaixa(codificacao, "windows-1252") || iguaisSemCaixa(codificacao, "cp1252") ||
                    iguaisSemCaixa(codificacao, "ISO-8859-1"))) {
            forma = FormaPacote::XmlAnsi;
        } else {
            return recusar(QStringLiteral("codificação \"%1\" não aceita")
                               .arg(QString::fromLatin1(codificacao.data(), qsizetype(codificacao.size()))));
        }
    }
    // fimDeclaracao counts from the "<", so the mark's length is added back. In the 21-byte
    // declaration <?xml version="1.0"?> inicio is 21, or 24 after a byte-order mark.
    return Cabecalho{forma, i + qsizetype(fimDeclaracao) + 2};
}

QString nomeNaMensagem(const QString &arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

// posicao counts from 0 and is shown from 1; the default -1 leaves it out. An empty nome means the
// bytes came without a source to name.
QString mensagemLeitura(const QString &nome, const QString &detalhe, qsizetype posicao = -1)
{
    const QString onde = posicao >= 0 ? QStringLiteral(" (posição %1)").arg(posicao + 1) : QString();
    if (nome.isEmpty())
        return QStringLiteral("Não foi possível ler o pacote de dados: %1%2.").arg(detalhe, onde);
    // One arg call with all the texts replaces them in a single pass, so a "%2" inside a file name
    // is not taken for a placeholder.
    return QStringLiteral("Não foi possível ler o arquivo \"%1\": %2%3.")
        .arg(nomeNaMensagem(nome), detalhe, onde);
}

QString mensagemGravacao(const QString &arquivo, const QString &detalhe)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
        .arg(nomeNaMensagem(arquivo), detalhe);
}

void gravarEm(const TabelaMemoria &t, FormaPacote forma, BufferSaida &b)
{
    switch (forma) {
    case FormaPacote::XmlUtf8:
        PacoteXmlGravacao::gravar(t, false, b);
        break;
    case FormaPacote::XmlAnsi:
        PacoteXmlGravacao::gravar(t, true, b);
        break;
    case FormaPacote::Binario:
        PacoteBinario::gravar(t, b);
        break;
    }
}

const QString kSemMemoria = QStringLiteral("memória insuficiente");

// The last guard of the XML forms: bytes of the packet that XML forbids stop the writing (the file is then
// not replaced). inicio is where the bytes fall in the packet, for the message.
void conferirXml(const char *dados, qsizetype n, qint64 inicio)
{
    // byteProibido gives an index within this chunk. With inicio 1000 and index 5 the message says
    // position 1006, counted from 1 over the whole packet.
    const qsizetype i = PacoteXmlGravacao::byteProibido(dados, n);
    if (i >= 0)
        throw FalhaPacote{QStringLiteral("o pacote teria o caractere de controle de código %1, que o XML não "
                                         "permite (posição %2); nada foi gravado")
                              .arg(int(static_cast<unsigned char>(dados[i])))
                              .arg(inicio + i + 1)};
}

} // namespace

QByteArray gerarPacote(const TabelaMemoria &t, FormaPacote forma)
{
    auto mensagem = [&](const QString &detalhe) {
        return QStringLiteral("Não foi possível gerar o pacote de dados%1: %2.")
            .arg(t.nome.isEmpty() ? QString() : QStringLiteral(" da tabela ") + t.nome, detalhe);
    };
    try {
        BufferSaida b;
        gravarEm(t, forma, b);
        QByteArray dados = b.tomarDados();
        // A binary packet may hold any byte value, so only the XML forms are checked.
        if (forma != FormaPacote::Binario)
            conferirXml(dados.constData(), dados.size(), 0);
        return dados;
    } catch (const FalhaPacote &f) {
        throw ErroAplicacao(mensagem(f.detalhe));
    } catch (const ErroAplicacao &e) {
        throw ErroAplicacao(mensagem(e.mensagem()));
    } catch (const std::bad_alloc &) {
        throw ErroAplicacao(mensagem(kSemMemoria));
    }
}

namespace
{

void abrirGravacao(QSaveFile &f, const QString &arquivo)
{
    if (f.open(QIODevice::WriteOnly))
        return;
    const QFileInfo info(arquivo);
    // These tests run only after the open has failed and just pick the clearest message; the last
    // one falls back on the system's own reason.
    if (!info.absoluteDir().exists())
        throw ErroAplicacao(mensagemGravacao(
            arquivo, QStringLiteral("a pasta \"%1\" não existe").arg(nomeNaMensagem(info.absolutePath()))));
    if (info.isDir())
        throw ErroAplicacao(mensagemGravacao(arquivo, QStringLiteral("já existe uma pasta com esse nome")));
    throw ErroAplicacao(mensagemGravacao(arquivo, QStringLiteral("não foi possível criar o arquivo: %1")
                                                      .arg(SistemaArquivos::motivoFalha(f.errorString()))));
}

// Writes the bytes to the packet's file; a failure becomes FalhaPacote with its cause.
void escreverNoArquivo(QSaveFile &f, const char *dados, qsizetype n)
{
    QString motivo;
    if (!SistemaArquivos::escreverTudo(f, dados, n, &motivo))
        throw FalhaPacote{QStringLiteral("falha ao gravar os dados: %1").arg(motivo)};
}

// Writes the packet's bytes to its file. The commit's sync (QSaveFile) waits until the whole file is on the
// disk; on Linux the disk is asked to start on what the file holds every few megabytes, without waiting, so
// that the sync finds most of a large packet written already and waits for its end only. The sync still
// decides: the request is a hint, and nothing else about the file changes. enviados counts the bytes handed
// to the file, pedidos those the disk was asked to start on.
void escreverAdiantando(QSaveFile &f, const char *dados, qsizetype n, qint64 &enviados, qint64 &pedidos)
{
    escreverNoArquivo(f, dados, n);
    // Advanced only once the write has succeeded. The XML check uses this count as the position of
    // the next chunk's first byte.
    enviados += n;
#if defined(__linux__)
    constexpr qint64 adiantar = 4 * 1024 * 1024;
    // With chunks of 1 MiB the fourth one triggers a request for bytes 0 to 4 MiB, and the next
    // request comes at 8 MiB. A tail below the limit is left to the sync.
    if (enviados - pedidos >= adiantar && f.handle() >= 0) {
        // Bytes still in the file object's buffer are not in the range yet: the sync takes them.
        ::sync_file_range(f.handle(), pedidos, enviados - pedidos, SYNC_FILE_RANGE_WRITE);
        pedidos = enviados;
    }
#else
    (void)pedidos;
#endif
}

// Raises FalhaPacote, so it must be called where that is translated: inside salvarPacote's try or
// a step of proteger.
void descarregarArquivo(QSaveFile &f)
{
    QString motivo;
    if (!SistemaArquivos::descarregar(f, &motivo))
        throw FalhaPacote{QStringLiteral("falha ao gravar os dados: %1").arg(motivo)};
}

} // namespace

void salvarPacote(const TabelaMemoria &t, const QString &arquivo, FormaPacote forma, QByteArray *md5,
                  qsizetype *trocados)
{
    // QSaveFile writes a temporary file beside the target and renames it over the target on commit; until
    // then, and on any failure, the old file stays untouched.
    QSaveFile f(arquivo);
    // Outside the try because its errors already name the file; caught below, they would be
    // wrapped in a second message.
    abrirGravacao(f, arquivo);
    QCryptographicHash hash(QCryptographicHash::Md5);
    qint64 enviados = 0, pedidos = 0;
    const bool xml = forma != FormaPacote::Binario;
    try {
        // Runs for every chunk the buffer lets go. The check comes first, so a forbidden byte
        // stops its chunk before it reaches the file, and while enviados still marks where that
        // chunk starts.
        BufferSaida b([&f, &hash, md5, &enviados, &pedidos, xml](const char *dados, qsizetype n) {
            if (xml)
                conferirXml(dados, n, enviados);
            if (md5)
                hash.addData(QByteArrayView(dados, n));
            escreverAdiantando(f, dados, n, enviados, pedidos);
        });
        gravarEm(t, forma, b);
        // Sends what is left in the buffer through the function above. It must come before the
        // file's own flush, which knows nothing of these bytes.
        b.descarregar();
        if (trocados)
            *trocados = b.caracteresTrocados;
        // Qt 6.4's commit() does not look at the result of its own last flush: a disk that fills up on
        // the last buffered bytes would rename a cut file over the target. Flushing here catches it.
        descarregarArquivo(f);
    } catch (const FalhaPacote &x) {
        f.cancelWriting();
        throw ErroAplicacao(mensagemGravacao(arquivo, x.detalhe));
    } catch (const ErroAplicacao &e) {
        f.cancelWriting();
        throw ErroAplicacao(mensagemGravacao(arquivo, e.mensagem()));
    } catch (const std::bad_alloc &) {
        f.cancelWriting();
        throw ErroAplicacao(mensagemGravacao(arquivo, kSemMemoria));
    }
    if (!f.commit())
        throw ErroAplicacao(
            mensagemGravacao(arquivo, QStringLiteral("falha ao substituir o arquivo: %1")
                                          .arg(SistemaArquivos::motivoFalha(f.errorString()))));
    // Set only after the commit, so a caller never gets a digest for a file that was not replaced.
    // trocados, by contrast, is already filled in if the commit fails.
    if (md5)
        *md5 = hash.result();
}

// Everything an open writing needs; a null m_estado means it is over. b is declared after f and
// hash, so it is destroyed before the objects its output function uses.
struct GravacaoEmPartes::Estado {
    explicit Estado(const QString &arquivo) : arquivo(arquivo), f(arquivo) {}
    QString arquivo;
    QSaveFile f;
    qint64 enviados = 0, pedidos = 0; // escreverAdiantando
    QCryptographicHash hash{QCryptographicHash::Md5};
    std::unique_ptr<BufferSaida> b;
    bool ansi = false;
};

GravacaoEmPartes::GravacaoEmPartes(const TabelaMemoria &t, const QString &arquivo, FormaPacote forma)
    : m_estado(std::make_unique<Estado>(arquivo))
{
    // Refused before the file is opened, so no temporary file is created.
    if (forma == FormaPacote::Binario)
        throw ErroAplicacao(mensagemGravacao(arquivo, QStringLiteral("forma de pacote não gravável em partes")));
    Estado &e = *m_estado;
    e.ansi = forma == FormaPacote::XmlAnsi;
    abrirGravacao(e.f, arquivo);
    // The output function keeps this pointer rather than the GravacaoEmPartes. It stays valid
    // because Estado lives on the heap and owns the buffer that holds the function.
    Estado *estado = m_estado.get();
    e.b = std::make_unique<BufferSaida>([estado](const char *dados, qsizetype n) {
        conferirXml(dados, n, estado->enviados);
        estado->hash.addData(QByteArrayView(dados, n));
        escreverAdiantando(estado->f, dados, n, estado->enviados, estado->pedidos);
    });
    proteger([&] { PacoteXmlGravacao::gravarInicio(t, e.ansi, *e.b); });
}

GravacaoEmPartes::~GravacaoEmPartes()
{
    // Reached with a state only when neither concluir nor cancelar ran and no step failed: the
    // writing was abandoned.
    if (m_estado)
        m_estado->f.cancelWriting();
}

// The columns are prepared again from the table of each call and not compared with the head, so
// the caller must pass the same fields every time. After the end of the writing it does nothing
// and returns 0.
qsizetype GravacaoEmPartes::acrescentar(const TabelaMemoria &t)
{
    if (!m_estado)
        return 0;
    // The buffer counts over the whole file, so the block's share is the difference: 5 before and
    // 8 after give 3.
    const qsizetype antes = m_estado->b->caracteresTrocados;
    proteger([&] { PacoteXmlGravacao::gravarLinhas(t, m_estado->ansi, *m_estado->b); });
    return m_estado->b->caracteresTrocados - antes;
}

QByteArray GravacaoEmPartes::concluir()
{
    if (!m_estado)
        return {};
    Estado &e = *m_estado;
    proteger([&] {
        PacoteXmlGravacao::gravarFim(*e.b);
        e.b->descarregar();
        // As in salvarPacote: a failed last flush must not rename a cut file over the target.
        descarregarArquivo(e.f);
    });
    // Name, error and digest are copied out first, because e dangles once the state is reset.
    const QString arquivo = e.arquivo;
    const bool ok = e.f.commit();
    const QString erro = e.f.errorString();
    const QByteArray md5 = e.hash.result();
    // Done before the result is looked at, so a failed commit also closes the object and later
    // calls do nothing.
    m_estado.reset();
    if (!ok)
        throw ErroAplicacao(mensagemGravacao(
            arquivo,
            QStringLiteral("falha ao substituir o arquivo: %1").arg(SistemaArquivos::motivoFalha(erro))));
    return md5;
}

void GravacaoEmPartes::cancelar()
{
    if (m_estado)
        m_estado->f.cancelWriting();
    m_estado.reset();
}

// Runs one step of the writing and returns only if it succeeded; any failure it catches ends the
// whole writing. Callers must have checked that m_estado is set.
void GravacaoEmPartes::proteger(const std::function<void()> &passo)
{
    // A copy, since cancelar destroys the state that holds the name before the message is built.
    const QString arquivo = m_estado->arquivo;
    auto falhar = [&](const QString &detalhe) {
        cancelar();
        throw ErroAplicacao(mensagemGravacao(arquivo, detalhe));
    };
    try {
        passo();
    } catch (const FalhaPacote &x) {
        falhar(x.detalhe);
    } catch (const ErroAplicacao &e) {
        falhar(e.mensagem());
    } catch (const std::bad_alloc &) {
        falhar(kSemMemoria);
    }
}

TabelaMemoria lerPacoteBytes(const QByteArray &dados, const QString &nomeParaMensagens)
{
    QString motivo;
    const auto cabecalho = examinar(dados.constData(), dados.size(), &motivo);
    if (!cabecalho)
        throw PacoteDanificado(mensagemLeitura(nomeParaMensagens, motivo));
    try {
        // The XML reader gets the whole buffer and the offset just past the declaration, not a cut
        // copy.
        TabelaMemoria t =
            cabecalho->forma == FormaPacote::Binario
                ? PacoteBinario::ler(dados.constData(), dados.size())
                : PacoteXmlLeitura::ler(dados, cabecalho->inicio, cabecalho->forma == FormaPacote::XmlAnsi);
        if (!nomeParaMensagens.isEmpty())
            t.nome = QFileInfo(nomeParaMensagens).fileName();
        return t;
    } catch (const FalhaPacote &f) {
        throw PacoteDanificado(mensagemLeitura(nomeParaMensagens, f.detalhe, f.posicao));
    } catch (const ErroAplicacao &e) {
        throw PacoteDanificado(mensagemLeitura(nomeParaMensagens, e.mensagem()));
    } catch (const std::bad_alloc &) {
        // Running out of memory says nothing about the bytes, so it is not reported as a damaged
        // packet.
        throw ErroAplicacao(mensagemLeitura(nomeParaMensagens, kSemMemoria));
    }
}

TabelaMemoria lerPacote(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroAplicacao(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                .arg(nomeNaMensagem(arquivo),
                     QFileInfo::exists(arquivo)
                         ? QStringLiteral("o arquivo não pode ser lido (%1)").arg(f.errorString())
                         : QStringLiteral("o arquivo não existe")));
    const QByteArray dados = f.readAll();
    // readAll returns whatever it got before an error. Without this test a failed read would be
    // reported as a packet cut short.
    if (f.error() != QFileDevice::NoError)
        throw ErroAplicacao(mensagemLeitura(arquivo, f.errorString()));
    return lerPacoteBytes(dados, arquivo);
}

// Looks at the head only, so a recognised form does not mean the rest can be read. inicio must
// reach the "?>" of an XML packet or the eighth byte of a binary one.
std::optional<FormaPacote> reconhecerForma(const QByteArray &inicio)
{
    const auto c = examinar(inicio.constData(), inicio.size());
    if (!c)
        return std::nullopt;
    return c->forma;
}

QByteArray textoReal(double valor)
{
    // escreverReal looks for the exponent in the number's text, which infinity and NaN do not
    // have, so they must be stopped here.
    if (!std::isfinite(valor))
        throw ErroAplicacao(QStringLiteral("O valor real %1 não pode ser gravado em um pacote.").arg(valor));
    char t[40];
    // The text has no terminating zero, so its length is passed along: 100 gives the four bytes
    // "100." and 0.5 gives "0.5".
    return QByteArray(t, PacoteXmlGravacao::escreverReal(t, valor));
}
