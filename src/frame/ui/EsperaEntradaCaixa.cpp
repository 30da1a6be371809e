#include "EsperaEntradaCaixa.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace
{

// The box's dynamic property while its clicks and keys are held.
constexpr const char *PROPRIEDADE_ESPERA = "esperaEntrada";

// ---- the X server's clock -------------------------------------------------------------------------------
// On X11 every click, key and window-manager request carries the moment the server took it, on the server's
// clock. A program busy when the input was made reads it later; measured by that stamp, an input made in
// the box's first moment is one whenever it is read.

// The program's connection to its X server; none on the other platforms (offscreen, Wayland).
xcb_connection_t *conexaoServidorX()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// What is looked up once on the connection: the SYNC extension's SERVERTIME counter (the server's clock,
// read by a request that answers) and the atoms of the window manager's close request.
struct ConhecidoDoServidorX {
    xcb_connection_t *conexao = nullptr;
    xcb_sync_counter_t relogio = XCB_NONE;
    xcb_atom_t protocolos = XCB_NONE;
    xcb_atom_t fecharJanela = XCB_NONE;
};

xcb_atom_t atomoX(xcb_connection_t *c, const QByteArray &nome)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(nome.size()), nome.constData()), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
}

// The SERVERTIME counter among the server's system counters. Read as the server writes the list: each
// counter is its id (4 bytes), its resolution (8), the length of its name (2) and the name, padded to a
// multiple of 4 bytes; libxcb's own walk of it takes the fixed part as 16 bytes and misreads the names.
xcb_sync_counter_t contadorServertime(const xcb_sync_list_system_counters_reply_t *lista)
{
    const auto *dados = reinterpret_cast<const char *>(lista + 1);
    const qsizetype tamanho = qsizetype(lista->length) * 4;
    qsizetype p = 0;
    for (uint32_t i = 0; i < lista->counters_len && p + 14 <= tamanho; ++i) {
        xcb_sync_counter_t contador;
        uint16_t comprimento;
        std::memcpy(&contador, dados + p, sizeof contador);
        std::memcpy(&comprimento, dados + p + 12, sizeof comprimento);
        if (p + 14 + comprimento > tamanho)
            break;
        if (QByteArray::fromRawData(dados + p + 14, comprimento) == "SERVERTIME")
            return contador;
        p += (14 + comprimento + 3) & ~qsizetype(3);
    }
    return XCB_NONE;
}

const ConhecidoDoServidorX &conhecidoDoServidorX(xcb_connection_t *c)
{
    static ConhecidoDoServidorX conhecido;
    if (conhecido.conexao == c)
        return conhecido;
    conhecido = {};
    conhecido.conexao = c;
    const xcb_query_extension_reply_t *sync = xcb_get_extension_data(c, &xcb_sync_id);
    if (sync && sync->present) {
        xcb_sync_list_system_counters_reply_t *lista =
            xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr);
        if (lista) {
            conhecido.relogio = contadorServertime(lista);
            std::free(lista);
        }
    }
    conhecido.protocolos = atomoX(c, QByteArrayLiteral("WM_PROTOCOLS"));
    conhecido.fecharJanela = atomoX(c, QByteArrayLiteral("WM_DELETE_WINDOW"));
    return conhecido;
}

// The server's clock now, in the milliseconds (modulo 2^32) it stamps inputs with; none when it cannot be
// read (a server without the counter, a connection gone).
std::optional<quint32> horaDoServidorX(xcb_connection_t *c)
{
    const xcb_sync_counter_t relogio = conhecidoDoServidorX(c).relogio;
    if (relogio == XCB_NONE)
        return std::nullopt;
    xcb_generic_error_t *erro = nullptr;
    xcb_sync_query_counter_reply_t *r =
        xcb_sync_query_counter_reply(c, xcb_sync_query_counter(c, relogio), &erro);
    std::free(erro);
    if (!r)
        return std::nullopt;
    const quint32 hora = r->counter_value.lo;
    std::free(r);
    return hora;
}

// ---- the hold -----------------------------------------------------------------------------------------

// Watches every event of the program while the box lives: a click goes to the widget under the pointer and a
// key to the focused one, the box's buttons, before the box sees them; the window manager's close request
// (the title bar's close button, Alt+F4) comes to the box as a close event, and on X11 first as a message of
// the server's, which bears the moment of the click or key that asked for it.
class EsperaEntrada : public QObject, public QAbstractNativeEventFilter
{
  public:
    explicit EsperaEntrada(QWidget *caixa) : QObject(caixa), m_caixa(caixa), m_conexao(conexaoServidorX())
    {
        m_caixa->setProperty(PROPRIEDADE_ESPERA, true);
        m_relogio.setSingleShot(true);
        m_relogio.setInterval(ESPERA_ENTRADA_CAIXA_MS);
        QObject::connect(&m_relogio, &QTimer::timeout, this, [this] {
            m_momentoPassou = true;
            m_caixa->setProperty(PROPRIEDADE_ESPERA, QVariant());
        });
        QCoreApplication::instance()->installEventFilter(this);
        if (m_conexao)
            QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~EsperaEntrada() override
    {
        if (QCoreApplication *programa = QCoreApplication::instance()) {
            programa->removeEventFilter(this);
            programa->removeNativeEventFilter(this);
        }
    }
    EsperaEntrada(const EsperaEntrada &) = delete;
    EsperaEntrada &operator=(const EsperaEntrada &) = delete;

  protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == m_caixa) {
            // Counted from the moment the box is on screen, the moment the user can first see it.
            if (evento->type() == QEvent::Show) {
                abrir();
                return false;
            }
            // The close the window manager asks for at the user's request; the program's own close() is not
            // the user's.
            if (evento->type() == QEvent::Close && evento->spontaneous()) {
                const std::optional<bool> julgado = std::exchange(m_fechamentoJulgado, std::nullopt);
                if (julgado.value_or(!m_momentoPassou)) {
                    evento->ignore();
                    return true;
                }
                return false;
            }
        }
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::ShortcutOverride && !entradaDoUsuario(evento))
            return false;
        if (!objeto->isWidgetType())
            return false;
        const auto *w = static_cast<const QWidget *>(objeto);
        if (w != m_caixa && !m_caixa->isAncestorOf(w))
            return false;
        switch (tipo) {
        case QEvent::ShortcutOverride:
            // Asked of the focused button before a key is taken as a button's Alt shortcut: the shortcut that
            // follows has no time of its own and goes as its key does.
            m_teclaRetida = retida(evento);
            return false;
        case QEvent::Shortcut:
            return std::exchange(m_teclaRetida, std::nullopt).value_or(!m_momentoPassou);
        default:
            return retida(evento);
        }
    }

    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
    {
        if (!m_abertura || tipo != QByteArrayLiteral("xcb_generic_event_t"))
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(mensagem);
        if ((e->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *m = static_cast<const xcb_client_message_event_t *>(mensagem);
        const ConhecidoDoServidorX &x = conhecidoDoServidorX(m_conexao);
        if (m->window != m_janela || m->format != 32 || m->type != x.protocolos ||
            m->data.data32[0] != x.fecharJanela)
            return false;
        // The window manager stamps the request with the moment of the click or key that made it (none, at
        // times: then it goes by the moment it is read, as elsewhere).
        const quint32 hora = m->data.data32[1];
        const bool reter = hora != XCB_CURRENT_TIME ? dentroDoMomento(hora) : !m_momentoPassou;
        if (reter)
            return true; // never reaches the box
        m_fechamentoJulgado = false;
        return false;
    }

  private:
    void abrir()
    {
        m_relogio.start();
        m_momentoPassou = false;
        m_abertura.reset();
        if (m_conexao) {
            m_janela = m_caixa->winId();
            m_abertura = horaDoServidorX(m_conexao);
        }
    }

    // An input made from the moment the box opened until ESPERA_ENTRADA_CAIXA_MS later, or before it opened:
    // meant for what was there before.
    bool dentroDoMomento(quint32 hora) const { return qint32(hora - *m_abertura) < ESPERA_ENTRADA_CAIXA_MS; }

    // Whether a click or key goes nowhere: by the moment it was made where the platform tells it, otherwise
    // by the moment it is read.
    bool retida(const QEvent *evento) const
    {
        if (m_abertura) {
            const ulong hora = static_cast<const QInputEvent *>(evento)->timestamp();
            if (hora != 0)
                return dentroDoMomento(quint32(hora));
        }
        return !m_momentoPassou;
    }

    QWidget *m_caixa;
    xcb_connection_t *m_conexao;
    QTimer m_relogio;
    bool m_momentoPassou = false;
    // The box's window and the server's clock when it opened (X11).
    WId m_janela = 0;
    std::optional<quint32> m_abertura;
    // What became of the last key taken as a shortcut, and of the window manager's last close request.
    std::optional<bool> m_teclaRetida;
    std::optional<bool> m_fechamentoJulgado;
};

} // namespace

void esperarAntesDaEntrada(QWidget *caixa)
{
    new EsperaEntrada(caixa);
}

bool entradaDoUsuario(const QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

bool caixaAceitaEntrada(const QWidget *caixa)
{
    return !caixa->property(PROPRIEDADE_ESPERA).toBool();
}
