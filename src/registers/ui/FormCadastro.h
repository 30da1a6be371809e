#pragma once

#include "CadeiaDados.h"
#include "DescricaoCadastro.h"
#include "Notificador.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>

class FormEdicao;
class GradeDados;
class ModeloTabela;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

// The data-entry register: one form class for every register described by a DescricaoCadastro, of
// either generation. From top to bottom: the title band (the title in white bold on a gradient),
// Incluir/Alterar/Excluir, the panel of fields (with their lookup buttons and description labels),
// Confirmar/Fechar, and the grid of all rows, sorted by a click on a title where the register asks for it.
//
// Browse look (Desabilita) and editing look (Abilita) come from FormEdicao, which also posts the fields
// and saves the chain in one guarded transaction. A change the database refused is never applied again:
// Cancelar after a failed save, and a refused delete, drop the chain's pending changes and read the table
// again. Exit checks and lookups bind the typed text; nothing typed is written into SQL.
class TFrmCadastro : public QDialog
{
    Q_OBJECT

  public:
    explicit TFrmCadastro(const DescricaoCadastro &descricao, QWidget *parent = nullptr);
    ~TFrmCadastro() override;

    const DescricaoCadastro &descricao() const { return m_descricao; }
    // The columns in which the panel's own fields stand: two, or one where the screen is too narrow.
    int colunasCampos() const { return m_colunasCampos; }
    CadeiaDados &cadeia() const { return *m_cadeia; }
    FormEdicao *edicao() const { return m_edicao; }
    bool editando() const;
    const QString &pastaReferencia() const { return m_pastaReferencia; }
    const QString &pastaNotas() const { return m_pastaNotas; }

    QLabel *LblTitulo;
    QPushButton *BtnIncluir; // named by the generation (BtnIncluir or RzBitBtn1)
    QPushButton *BtnAlterar; // BtnAlterar or RzBitBtn4
    QPushButton *BtnExcluir; // BtnExcluir or RzBitBtn3
    QPushButton *BtnConfirma;
    QPushButton *BtnFechar;
    QPushButton *BtnArq = nullptr; // the attach button of registers with an attachment
    GradeDados *DBGrid1;

    // The control of a column (a QLineEdit, QComboBox or QPlainTextEdit); nullptr when the register has none.
    QWidget *controle(const QString &coluna) const;
    // The text a control shows (a list: the chosen item's text).
    QString textoControle(const QString &coluna) const;
    QToolButton *botaoPesquisa(const QString &coluna) const;
    QLabel *rotuloPesquisa(const QString &coluna) const;

    // Puts w on the row of a column's control, over its caption and lookup button too; the control and
    // its caption stay, hidden, as the keepers of the value.
    void colocarNoLugar(const QString &coluna, QWidget *w);
    // Puts w beside a column's control, where a lookup button stands.
    void colocarAoLado(const QString &coluna, QWidget *w);
    // A field of the form's own after the described ones: its caption and its control, as wide as a
    // control, its button and its description together.
    void acrescentarCampo(QLabel *rotulo, QWidget *controle);

    void FormShow();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnConfirmaClick();
    void BtnFecharClick();
    // A click on a grid title: sorts by that column where the register asks for it.
    void DBGrid1TitleClick(int coluna);
    // The lookup of a column, as its button does.
    void pesquisar(const QString &coluna);
    // The check when the focus leaves a column's control; false when it opened the lookup or refused.
    bool verificarSaida(const QString &coluna);
    // Attaches a PDF; with an empty arquivo the file dialog (or escolherArquivo, when set) asks for it.
    void anexarArquivo(const QString &arquivo = QString());
    std::function<QString()> escolherArquivo;

  public slots:
    void reject() override;

  protected:
    // The register's own checks at Confirmar, after the required fields; false stops the save.
    virtual bool verificarRegistro() { return true; }
    // The register's defaults of a new row.
    virtual void aoIncluir() {}
    // After Alterar put the current row into editing (and focused the first field).
    virtual void aoAlterar() {}
    // At the end of the showing, with the reference folder known and before the row is shown.
    virtual void aoMostrar() {}
    // While browsing, the grid moved to another row or the table was read again (the description labels
    // were just emptied).
    virtual void aoMudarRegistro() {}
    // Before Excluir asks; false refuses the delete (the register tells why).
    virtual bool podeExcluir() { return true; }
    // The lookup of a TipoPesquisa::Propria column, and its check when the focus leaves the column (false
    // when it refused or opened the lookup).
    virtual void pesquisarPropria(const QString &coluna) { Q_UNUSED(coluna); }
    virtual bool verificarSaidaPropria(const QString &coluna)
    {
        Q_UNUSED(coluna);
        return true;
    }
    // A button of the register's own after Excluir, working in the browse look.
    void adicionarBotaoBarra(QPushButton *botao);
    // A message box, and the focus to a column's control when it is enabled.
    void mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo);
    void focarCampo(const QString &coluna);
    void showEvent(QShowEvent *event) override;

  private:
    // The widgets of a field of the panel's own grid, as they are placed on one row.
    struct CampoNoPainel {
        QWidget *rotulo = nullptr;
        QWidget *controle = nullptr; // the control, or the box of a radio group
        QWidget *botao = nullptr;    // lookup or attach button
        QWidget *descricao = nullptr;
        QWidget *substituto = nullptr; // shown in place of caption, control and button (colocarNoLugar)
        bool largo = false;            // the control takes the room of the button and description too
    };
    void montarCampos(QWidget *painel);
    // A field's caption, control, lookup button and description label in a row of a grid, from a column.
    CampoNoPainel colocarCampo(const CampoCadastro &c, QGridLayout *grade, int linha, int coluna);
    // The panel's own fields in so many columns, the first half (or all) in the first.
    void posicionarCampos(int colunas);
    // Reads the table again; after a save, with the row saved as the current one.
    void lerTabela(const CadeiaDados::LinhaMarcada *gravada = nullptr);
    void voltarConsulta();
    void limparRotulos();
    const PesquisaCadastro *pesquisaDe(const QString &coluna) const;
    bool verificarReferencia(const PesquisaCadastro &p);
    bool verificarRegra(const CampoCadastro &c, bool aoSair);
    void definirTexto(const QString &coluna, const QString &texto);

    DescricaoCadastro m_descricao;
    const TextosGeracao &m_textos;
    CadeiaDados *m_cadeia;
    FormEdicao *m_edicao;
    ModeloTabela *m_modelo;
    QHBoxLayout *m_barra;
    QHash<QString, QWidget *> m_controles;
    QHash<QString, QToolButton *> m_botoes;
    QHash<QString, QLabel *> m_rotulos;
    QWidget *m_painel = nullptr;
    QGridLayout *m_gradeCampos = nullptr;
    QList<CampoNoPainel> m_camposProprios;
    int m_colunasCampos = 2;
    QString m_pastaReferencia;
    QString m_pastaNotas;
    bool m_mostrada = false;
    // The grid's sort chosen by title clicks, kept when the table is read again.
    QStringList m_ordem;
    bool m_ordemDescendente = false;
};
