#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// How the layers below the screens talk to the user: a message box, a question, a wait notice.
// The main window installs the one that shows real dialogs; tests install a recording one; with none
// installed the messages go to standard error and questions take their default answer.
enum class TipoMensagem { Aviso, Erro, Informacao, Confirmacao, Personalizada };

// Buttons of a question, as the message dialogs of the system offer them.
enum class Botao {
    Nenhum = 0,
    Ok,
    Cancelar,
    Sim,
    Nao,
    Abortar,
    Repetir,
    Ignorar,
    Todos,
    NaoParaTodos,
    SimParaTodos
};

// Titles that screens and services give their message boxes by name, the same in every file.
namespace TitulosMensagem
{
inline const QString ATENCAO = QStringLiteral("Atenção");
inline const QString INFORMACAO = QStringLiteral("Informação");
} // namespace TitulosMensagem

class Notificador
{
  public:
    virtual ~Notificador() = default;

    // A message box with one OK button. An empty title takes the one of the type ("Atenção", "Erro",
    // "Informação", "Confirmação").
    virtual void mensagem(const QString &texto, TipoMensagem tipo = TipoMensagem::Aviso,
                          const QString &titulo = QString()) = 0;

    // A question with the given buttons; legendas, when given, replace the captions of the first buttons
    // in order. Returns the button pressed (padrao when nobody can answer).
    virtual Botao pergunta(const QString &texto, TipoMensagem tipo, const QList<Botao> &botoes,
                           const QString &titulo = QString(), const QStringList &legendas = {},
                           Botao padrao = Botao::Nenhum) = 0;

    // The wait notice ("aguarde") shown while something long runs; an empty text hides it.
    virtual void aguarde(const QString &texto) { (void)texto; }

    // Lets pending window events run during long work.
    virtual void processarEventos() {}

    static QString tituloDoTipo(TipoMensagem tipo);
};

// A message of the system as a console shows it: the message boxes' line breaks (CR, or CR LF) become
// line feeds, since a lone CR on a terminal sends the cursor back and the next line overwrites the first.
QString textoParaConsole(const QString &texto);

// The program-wide notifier. Never null: falls back to one that writes to standard error (textoParaConsole).
Notificador &notificador();
// Installs n (not owned; nullptr restores the fallback). Returns the previous one.
Notificador *definirNotificador(Notificador *n);

// Records everything it is told, for tests; answers questions from a queue (else the default button).
class NotificadorGravador : public Notificador
{
  public:
    struct Registro {
        QString texto;
        TipoMensagem tipo;
        QString titulo;
        bool pergunta = false;
        // A question's buttons, the captions that replace theirs and its default button, as asked.
        QList<Botao> botoes;
        QStringList legendas;
        Botao padrao = Botao::Nenhum;
    };
    QList<Registro> registros;
    QList<Botao> respostas;
    QStringList avisosAguarde;
    // Runs after each message or question is recorded, before it returns. A screen test shows a real modal
    // box here, so that the screen meets the focus change and the event loop of the box a user would see.
    std::function<void(const Registro &)> aoRegistrar;

    void mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo) override;
    Botao pergunta(const QString &texto, TipoMensagem tipo, const QList<Botao> &botoes, const QString &titulo,
                   const QStringList &legendas, Botao padrao) override;
    void aguarde(const QString &texto) override { avisosAguarde.append(texto); }
    QStringList textos() const;

  private:
    void registrar(const Registro &r);
};

// Installs a notifier for the lifetime of a scope (tests).
class NotificadorNoEscopo
{
  public:
    explicit NotificadorNoEscopo(Notificador *n) : m_anterior(definirNotificador(n)) {}
    ~NotificadorNoEscopo() { definirNotificador(m_anterior); }
    NotificadorNoEscopo(const NotificadorNoEscopo &) = delete;
    NotificadorNoEscopo &operator=(const NotificadorNoEscopo &) = delete;

  private:
    Notificador *m_anterior;
};
