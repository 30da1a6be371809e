#pragma once

#include "MensagemValor.h"
#include "Notificador.h"
#include "TabelaMemoria.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CadeiaDados;
class GradeDados;
class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// What every edit screen of the system shares, attached to the screen's widget (a work area or a dialog):
//
// - the dataset chains the screen edits, saved together in one transaction (salvar): post the fields,
//   start a transaction when none is open, apply the pending changes of each chain in order, commit, or
//   roll back with the screen's message and keep every pending change so the user loses nothing;
// - fields bound to the current row of a chain (ligar): they show the row (mostrarRegistro) and, on
//   posting, write what the user changed into it (gravarCampos);
// - the browse and edit states (consultar / editar, through Desabilita and Abilita), with a close button
//   that works in both and reads "Fechar" or "Cancelar";
// - the grid colours and keyboard moves of the edit screens (GradeDados and NavegacaoTeclado, installed
//   on the screen here), the cursor of masked fields (CursorMascara) and Escape, which asks before it
//   discards a row being edited.
//
//     m_edicao = new FormEdicao(this);
//     m_edicao->adicionarCadeia(&cadeia);
//     m_edicao->acompanharGrade(grade);
//     m_edicao->ligar(EdtNome, &cadeia, "NOME");
//     m_edicao->definirBotaoFechar(BtnFechar, "Fechar", "Cancelar");
//     m_edicao->consultar();
//     ...
//     if (m_edicao->salvar("Erro ao Gravar o Registro!") != FormEdicao::Gravacao::Falhou)
//         m_edicao->consultar();
// The message of a value a field does not take (MensagemValor.h), naming the field by the caption the user
// sees beside it (its buddy label), or by its column when none names it.
QString mensagemValorInvalido(const QWidget *campo, const DefCampo &def, const QString &valor);

class FormEdicao : public QObject
{
    Q_OBJECT

  public:
    enum class Estado { Consulta, Edicao };
    enum class Gravacao {
        Gravado,       // changes applied and committed
        SemAlteracoes, // nothing was pending: an empty transaction was committed
        Falhou,        // rolled back, message shown, changes still pending
    };

    // Lives as a child of the screen; installs the keyboard moves on it.
    explicit FormEdicao(QWidget *formulario);

    QWidget *formulario() const { return m_formulario; }

    // ---- chains ---------------------------------------------------------------------------------------
    // The chains saved together, in the order their changes are applied (not owned).
    void adicionarCadeia(CadeiaDados *cadeia);
    const QList<CadeiaDados *> &cadeias() const { return m_cadeias; }
    // Some chain has changes not yet applied (fields not posted are not counted).
    bool temAlteracoes() const;

    // ---- grids ----------------------------------------------------------------------------------------
    // A grid over one of the chains: its current row is the one the bound fields show, and the base keeps
    // it in step when rows are written, cancelled or read again.
    void acompanharGrade(GradeDados *grade);
    // A cell editor is open in the grid.
    static bool editandoCelula(const QAbstractItemView *grade);
    // Closes the cell editors open in the screen's grids, keeping what was typed (part of posting). False
    // when a cell holds a text its column refuses: that cell stays open and the user is told why.
    bool encerrarEdicaoGrades();
    // The grids show their tables again, each staying on its row.
    void atualizarGrades();

    // ---- fields bound to the current row ------------------------------------------------------------
    // The field shows the column of the chain's current row and writes into it when posted. The widget is
    // marked as a data field, so the state switch treats it as one; a read-only field gets tag 99, which
    // keeps it closed in the edit state. A line edit without an input mask takes the column's width.
    void ligar(QLineEdit *edit, CadeiaDados *cadeia, const QString &campo, bool somenteLeitura = false);
    // The line edits without an input mask take the widths of their text columns again (after the chains
    // were read: a chain not yet open when the field was bound had no widths to give).
    void ajustarLarguras();
    // A list of fixed choices: the text of the chosen item is the value, or the item's data when it has
    // one (an item "1 - Sim em %" storing "1"); none chosen when the column is empty. A value that none of
    // the items stands for ("MUNICIPAL" against "3-Municipal") is shown as stored in an item added at the
    // end for that row (marked with PAPEL_VALOR_FORA_DA_LISTA, removed when another row is shown); left
    // chosen, it is posted unchanged.
    void ligar(QComboBox *combo, CadeiaDados *cadeia, const QString &campo);
    // The item role that marks the item added for a value outside the list.
    static constexpr int PAPEL_VALOR_FORA_DA_LISTA = Qt::UserRole + 0x100;
    // The same for a list a screen keeps itself: the item of an earlier value outside the list goes; a
    // value outside it gets its item at the end, chosen; whether that item is the chosen one (the value
    // left as it was shown).
    static void retirarValorForaDaLista(QComboBox *combo);
    static void mostrarValorForaDaLista(QComboBox *combo, const QString &valor);
    static bool valorForaDaListaEscolhido(const QComboBox *combo);
    // A memo: the column's text, line breaks included; Tab leaves it instead of being typed into it.
    void ligar(QPlainTextEdit *memo, CadeiaDados *cadeia, const QString &campo, bool somenteLeitura = false);
    // The bound fields show the current rows of their chains (cleared when there is none).
    void mostrarRegistro();
    // Sets a column of the chain's current row from code (a picker's choice, a key) and repaints it in the
    // grids. False when the chain has no current row.
    bool definirCampo(CadeiaDados *cadeia, const QString &campo, const QVariant &valor);
    // What the field shows now counts as shown: posting leaves its column as it is until the user changes
    // the field (a list the screen refilled, showing no item while its column keeps the value).
    void manterValor(QWidget *widget);
    // Posting: the values the user changed go into the current rows; fields left as they were shown are
    // not written. Also closes the grids' cell editors. Throws ErroAplicacao, naming the field by its
    // caption and with the focus put on it, for a value the column does not take (a text longer than the
    // column typed in an edit or memo, a number that is none).
    void gravarCampos();
    // The caption of a column's field: the text of the label whose buddy its widget is, else the column.
    QString legenda(const CadeiaDados *cadeia, const QString &campo) const;

    // ---- states -------------------------------------------------------------------------------------
    Estado estado() const { return m_estado; }
    // Browse state (Desabilita): the fields show the current row, read-only.
    void consultar();
    // Edit state (Abilita).
    void editar();
    // A close button working in both states, with its caption in each ("Fechar", "Cancelar").
    void definirBotaoFechar(QPushButton *botao, const QString &legendaConsulta, const QString &legendaEdicao);

    // ---- saving -------------------------------------------------------------------------------------
    // Posts the fields and saves every chain in one transaction (started unless one is open). On a failed
    // row or commit it rolls back, shows the message (nothing when empty) and keeps all pending changes;
    // after a commit the change logs are merged and the chains whose database assigns the key are read
    // again. Sets the module's Erros. Database or connection errors that are not a refused row (the
    // transaction could not start) are shown the same way. Throws ErroAplicacao, before anything is
    // written and with the focus on the field, when a field does not take its value or its column could
    // not hold it (an integer beyond the column's range, more digits or decimals than a NUMERIC has, a
    // text too long: CadeiaDados::verificarAlteracoes), and when a row would be the twin of another in a
    // chain that refuses them; the message names the field by its caption. Throws ErroConjuntoDados, with
    // the dataset's required-value error and the focus on the field, when a row leaves empty a column its
    // chain requires (CadeiaDados::requisitoEmBranco).
    Gravacao salvar(const QString &mensagemErro, TipoMensagem tipo = TipoMensagem::Erro,
                    const QString &titulo = QStringLiteral("Erro"));
    // Drops the pending changes of every chain, rolls back an open transaction and shows the rows again.
    void cancelar();
    // While a row is edited, asks whether what was typed may be discarded (Sim/Não, Não the default);
    // true when it may, and always while browsing. It is the question of the screen's close (below), and the
    // one the main window asks of every edit screen on screen at the desktop session's save request, which
    // closes nothing (TFrmPrincipalMT8::atenderPedidoDaSessao).
    bool confirmarDescarte();

    // ---- helpers for the screens --------------------------------------------------------------------
    // Calls acao when the user leaves the widget (focus going to another control of the window; not when
    // the window itself loses the focus, nor while acao or another leave action of the window runs, nor
    // when voltarAoCampo moves the focus: the program moves it then, not the user).
    static void aoSairDoCampo(QWidget *campo, std::function<void()> acao);
    // Gives the focus back to a field refused when it was left, once the focus change that led there is
    // over. The control the focus leaves on the way back was only passed through: its own leave action
    // does not run then.
    static void voltarAoCampo(QWidget *campo);
    // Marks fields of a table read-only (or open again) without touching its rows or change log.
    static void definirSomenteLeitura(TabelaMemoria &tabela, const QStringList &campos,
                                      bool somenteLeitura = true);
    // Adds a look-up field: for each row, campoFonte of the first row of fonte whose chavesFonte equal
    // the row's chaves (null when none). The field is the caller's, so the chain never writes it; the
    // rows keep their change-log state.
    static void acrescentarConsulta(TabelaMemoria &tabela, const DefCampo &campo, const QStringList &chaves,
                                    const TabelaMemoria &fonte, const QStringList &chavesFonte,
                                    const QString &campoFonte);

    // Escape while a row is edited asks before it discards the row (and then cancels as the close
    // button does); closing the window while a row is edited asks too, unless the program was asked to
    // end (solicitarEncerramento), which it does whatever the answer.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

  signals:
    void estadoMudou(FormEdicao::Estado estado);
    // A chain was read again after a save that inserted rows (its look-up fields must be added again).
    void cadeiaReaberta(CadeiaDados *cadeia);

  private:
    struct Ligacao {
        QPointer<QWidget> widget;
        CadeiaDados *cadeia = nullptr;
        QString campo;
        QString mostrado; // what mostrarRegistro put in the widget
        QString vazio;    // the widget's text with nothing typed (a masked edit keeps its separators)
    };
    // The binding of a widget to a column, the column's name set on the widget.
    static Ligacao novaLigacao(QWidget *widget, CadeiaDados *cadeia, const QString &campo);
    QString valorDoWidget(const Ligacao &l) const;
    const Ligacao *ligacaoDe(const CadeiaDados *cadeia, const QString &campo) const;
    // Focuses the field (when it can take the focus) and throws the message.
    [[noreturn]] void recusar(const Ligacao *l, const QString &mensagem) const;
    // The picture of the grid column that shows the field's column; empty when no grid has one.
    QString formatoDe(const Ligacao &l) const;
    void mostrarNoWidget(Ligacao &l, const QString &valor);
    void ajustarLargura(const Ligacao &l);
    void aplicarLegendaFechar();
    // The grids over the chain repaint one of its rows.
    void repintarLinha(const CadeiaDados *cadeia, int linha);

    QPointer<QWidget> m_formulario;
    QList<CadeiaDados *> m_cadeias;
    QList<QPointer<GradeDados>> m_grades;
    QList<Ligacao> m_ligacoes;
    Estado m_estado = Estado::Consulta;
    QPointer<QPushButton> m_botaoFechar;
    QString m_legendaFecharConsulta;
    QString m_legendaFecharEdicao;
};
