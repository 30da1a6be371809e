#pragma once

#include "UdmRelatorios.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QToolButton;
class QTreeWidget;

// "Gerênciador de Relatórios - VORN 8.0": the stored variants of one form's report, listed with their name,
// date and whether they are the default; the selected one is loaded into the report and previewed. A
// variant can be added from the report's original design, copied, renamed, deleted, made the default,
// saved to and loaded from a layout file; "Original" goes back to the report's own design. A variant
// delivered with the system is only copied. Each action is saved as it is done.
class TFRelatorio : public QDialog
{
    Q_OBJECT

  public:
    TFRelatorio(TdmRelatorios &dm, const QString &formulario, const QString &arquivo,
                RelatorioComponente &original, RelatorioComponente &relatorio, QWidget *parent = nullptr);
    ~TFRelatorio() override;

    // What the user answers (tests replace them): a name asked with its question and the text shown at
    // first (nothing when cancelled); the file to save a layout to, suggested by name, and the file to load
    // one from (empty when cancelled); the help file opened.
    std::function<std::optional<QString>(const QString &pergunta, const QString &inicial)> perguntarNome;
    std::function<QString(const QString &sugerido)> arquivoParaSalvar;
    std::function<QString()> arquivoParaCarregar;
    std::function<void(const QString &arquivo)> abrirAjuda;

    QTreeWidget *ListaRelatorios; // "Selecione o Relatório Abaixo"
    QPrintPreviewWidget *Previa;
    QToolButton *BtnZoomMais;
    QToolButton *BtnZoomMenos;
    QPushButton *BtnIncluir;
    QPushButton *BtnExcluir;
    QPushButton *BtnOpcoes;
    QAction *ActRenomear;
    QAction *ActCopiar;
    QAction *ActSalvarArquivo;
    QAction *ActCarregarArquivo;
    QPushButton *BtnPadrao;
    QPushButton *BtnOriginal;
    QPushButton *BtnOk;
    QPushButton *BtnSair;
    QPushButton *BtnAjuda;

    // The key of the selected variant; 0 when none is selected.
    int codigoSelecionado() const;
    // The name a layout file of the variant is offered under: its name without the characters a file
    // name cannot hold, and ".RTM".
    static QString nomeDeArquivo(const QString &nome);

  public slots:
    void Incluir();
    void Excluir();
    void Padrao();
    void Original();
    void Renomear();
    void Copiar();
    void SalvarEmArquivo();
    void CarregarDeArquivo();
    void Ok();
    void Ajuda();

  private:
    void preencherLista(int selecionar = 0);
    void selecionou();
    void Abilita();
    void Desabilita();
    // A name asked until it is not blank; nothing (after telling the user) when the question is cancelled.
    std::optional<QString> pedirNome();
    // The variant selected, told to choose one when there is none.
    std::optional<LayoutGravado> selecionado(bool avisar = true) const;
    bool recusarEntregue(const LayoutGravado &l, const QString &primeiraLinha) const;
    void mostrarNoRelatorio(const LayoutRelatorio &layout);
    void atualizarPrevia();

    TdmRelatorios &m_dm;
    QString m_formulario;
    QString m_arquivo;
    RelatorioComponente &m_original;
    RelatorioComponente &m_relatorio;
    QList<LayoutGravado> m_variantes;
    std::unique_ptr<QPrinter> m_impressora;
};

// The manager shown modally over a form's report: what TdmRelatorios::mostrarGerenciador runs.
void mostrarGerenciadorLayout(TdmRelatorios &dm, const QString &formulario, const QString &arquivo,
                              RelatorioComponente &original, RelatorioComponente &relatorio);
