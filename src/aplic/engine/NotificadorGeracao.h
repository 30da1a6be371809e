#pragma once

#include "ContextoGeracao.h"
#include "Notificador.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What the generation engine tells the generator form while it runs: rows of the file list, the two
// progress labels and bars, the SQL echo of developer mode, the counters of the log tab and its XML
// filter box, messages, and whether the user asked to stop. The form implements it on its widgets; a
// headless run passes the silent default; tests pass the recording one below.
class NotificadorGeracao
{
  public:
    virtual ~NotificadorGeracao() = default;

    // File list: a row added at `indice` (state image "Sendo Preenchido") and the same row completed.
    virtual void linhaAdicionada(int indice, const LinhaListaArquivos &linha);
    virtual void linhaAtualizada(int indice, const LinhaListaArquivos &linha);
    virtual void listaLimpa() {}

    // Labels above the run's bar (ProgTotal) and the file's bar (ProgParcial).
    virtual void rotuloTotal(const QString &texto) { (void)texto; }
    virtual void rotuloParcial(const QString &texto) { (void)texto; }
    virtual void progressoParcial(const BarraProgresso &barra) { (void)barra; }
    virtual void progressoTotal(const BarraProgresso &barra) { (void)barra; }

    // Lines appended to the developer memo "SQL dos Arquivos".
    virtual void ecoSQL(const QStringList &linhas) { (void)linhas; }

    // Labels of the log tab (LabContaErros, LabErroIgnorado) and a file name added to the XML filter box.
    virtual void rotuloErrosEncontrados(const QString &texto) { (void)texto; }
    virtual void rotuloErrosIgnorados(const QString &texto) { (void)texto; }
    virtual void arquivoNoFiltro(const QString &arquivo) { (void)arquivo; }

    // Status labels of the generators that walk accounts: LabContaMov names the account being written,
    // LabContaDuplicada counts the rows whose key the file already held (the form shows it in developer
    // mode only). An empty text clears the label.
    virtual void rotuloContaMovimento(const QString &texto) { (void)texto; }
    virtual void rotuloContaDuplicada(const QString &texto) { (void)texto; }

    // A message box; by default through the program's notifier.
    virtual void mensagem(const QString &texto, TipoMensagem tipo = TipoMensagem::Aviso,
                          const QString &titulo = QString());

    // Opens the editor of the justifications of documents not sent on the output folder, on the kind of
    // sending given ("Mensal"), and returns when the user closes it. Nothing without a screen.
    virtual void editarJustificativas(const QString &pastaSaida, const QString &tipoEnvio)
    {
        (void)pastaSaida;
        (void)tipoEnvio;
    }

    // Whether the close button was pressed during the run.
    virtual bool pararSolicitado() { return false; }
    // Lets pending window events run (the engine calls it through its throttle).
    virtual void processarEventos() {}
};

// Records what the engine says, for tests.
class NotificadorGeracaoGravador : public NotificadorGeracao
{
  public:
    struct Mensagem {
        QString texto;
        TipoMensagem tipo;
        QString titulo;
    };

    QList<LinhaListaArquivos> linhas; // the file list as the screen would show it
    QStringList rotulosTotal;
    QStringList rotulosParcial;
    QList<BarraProgresso> progressosParciais;
    QList<BarraProgresso> progressosTotais;
    QStringList eco;
    QStringList rotulosErros;
    QStringList rotulosIgnorados;
    QStringList arquivosNoFiltro;
    QStringList rotulosContaMovimento;
    QStringList rotulosContaDuplicada;
    QList<Mensagem> mensagens;
    int eventosProcessados = 0;
    int perguntasParada = 0;

    // Answers "stop requested?"; empty: never.
    std::function<bool()> pedirParada;
    // Stands for the justification editor: called with the output folder and the kind of sending.
    std::function<void(const QString &, const QString &)> aoEditarJustificativas;
    QStringList justificativasEditadas; // "folder|kind" of every opening

    void linhaAdicionada(int indice, const LinhaListaArquivos &linha) override;
    void linhaAtualizada(int indice, const LinhaListaArquivos &linha) override;
    void listaLimpa() override { linhas.clear(); }
    void rotuloTotal(const QString &texto) override { rotulosTotal.append(texto); }
    void rotuloParcial(const QString &texto) override { rotulosParcial.append(texto); }
    void progressoParcial(const BarraProgresso &barra) override { progressosParciais.append(barra); }
    void progressoTotal(const BarraProgresso &barra) override { progressosTotais.append(barra); }
    void ecoSQL(const QStringList &l) override { eco.append(l); }
    void rotuloErrosEncontrados(const QString &texto) override { rotulosErros.append(texto); }
    void rotuloErrosIgnorados(const QString &texto) override { rotulosIgnorados.append(texto); }
    void arquivoNoFiltro(const QString &arquivo) override { arquivosNoFiltro.append(arquivo); }
    void rotuloContaMovimento(const QString &texto) override { rotulosContaMovimento.append(texto); }
    void rotuloContaDuplicada(const QString &texto) override { rotulosContaDuplicada.append(texto); }
    void mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo) override
    {
        mensagens.append({texto, tipo, titulo});
    }
    bool pararSolicitado() override;
    void processarEventos() override { ++eventosProcessados; }
    void editarJustificativas(const QString &pastaSaida, const QString &tipoEnvio) override
    {
        justificativasEditadas.append(pastaSaida + QLatin1Char('|') + tipoEnvio);
        if (aoEditarJustificativas)
            aoEditarJustificativas(pastaSaida, tipoEnvio);
    }
};
