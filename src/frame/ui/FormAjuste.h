#pragma once

#include "ModeloTabela.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

class QLineEdit;

class CadeiaDados;
class FormEdicao;
class GradeDados;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
struct DescricaoCadeia;

// The command a fix-up screen reads its list with: fixed SQL fragments and the values bound to them.
struct ConsultaAjuste {
    QString sql;
    QVariantList parametros;
};

// What the fix-up screens over accounting data share: a modal dialog with a header, one grid over a chain
// of its own (query → provider → table, on the data module's connection) whose command is rebuilt from
// the screen's filters, "Gravar" and "Fechar", and a foot note. The grid is edited in place; "Gravar"
// saves every pending change in one transaction, rolls back with "Erro ao Gravar o Registro!" (the
// changes stay pending) or commits, says "Salvo com sucesso!" and reads the list again.
class TFrmAjuste : public QDialog
{
    Q_OBJECT

  public:
    ~TFrmAjuste() override;

    QLabel *LblTitulo;
    QLabel *LblRodape;
    GradeDados *DBGrid1;
    QProgressBar *Progresso;
    QPushButton *BtnConfirma;
    QPushButton *BtnFechar;

    CadeiaDados &cadeia() const { return *m_cadeia; }
    FormEdicao *edicao() const { return m_edicao; }
    ModeloTabela *modelo() const { return m_modelo; }

    // The command for the filters as they stand.
    virtual ConsultaAjuste montarConsulta() const = 0;

    void FormShow();
    // Reads the list again with the current filters. Throws ErroBanco when the database refuses it.
    void lerLista();
    // "Gravar".
    void BtnConfirmaClick();

    // The condition that a column contains a typed text, bound between "%" signs. The value is a text of
    // its own width: a pattern longer than the column (or than a number's digits) simply finds nothing,
    // and a fixed-width column does not pad it with blanks.
    static const QString CONTEM;
    // The longest filter text a user can type (the pattern adds the two "%").
    static constexpr int TAMANHO_FILTRO = 1022;

    // The items of the entity drop-down: "0001 - NAME" per row of TABEMPRESA, by number.
    static QStringList itensEntidade();
    // The entity number of the chosen item (its first four characters); -1 when none is chosen.
    static int entidadeEscolhida(const QComboBox *combo);

  protected:
    TFrmAjuste(QWidget *parent, const QString &nomeObjeto, const QString &titulo,
               const DescricaoCadeia &descricao);

    void showEvent(QShowEvent *event) override;

    // The grid's columns and the fields the user cannot change.
    virtual QList<ColunaGrade> colunas() const = 0;
    virtual QStringList camposSomenteLeitura() const { return {}; }
    // Fields that must hold a value (field, caption), checked before saving.
    virtual QList<QPair<QString, QString>> camposObrigatorios() const { return {}; }
    // Before the first read: fill the filters.
    virtual void prepararFiltros() {}

    // Saves as "Gravar" does; true after a commit (the list is then read again).
    bool gravar();
    // Runs acao on every row of the list (view row), with the progress bar, in the order the rows were
    // read, so that a change of a sorted column does not move the rows still to be seen; then the sort
    // comes back and the grid shows the rows again. A cell edit in progress is taken first.
    void percorrerLinhas(const std::function<void(TabelaMemoria &, int)> &acao);
    // A drop-down "Tipo de Entidade", disabled until prepararEntidades fills it; changing it reads the list.
    QComboBox *criarComboEntidade();
    void prepararEntidades(QComboBox *combo);
    // Reads the list, showing a database error through the global handler.
    void lerListaComTratamento();
    // The row "Filtrar por: [column] Filtro: [text] [Filtrar]" of the screens filtered by a typed text;
    // "Filtrar" reads the list again.
    struct FiltroTexto {
        QComboBox *coluna;
        QLineEdit *texto;
        QPushButton *botao;
    };
    FiltroTexto criarFiltroTexto(const QStringList &itens);
    // Filters and extra buttons go above and below the grid.
    QHBoxLayout *linhaFiltros() const { return m_filtros; }
    QHBoxLayout *linhaBotoes() const { return m_botoes; }

  private:
    std::unique_ptr<CadeiaDados> m_cadeia;
    FormEdicao *m_edicao;
    ModeloTabela *m_modelo;
    QHBoxLayout *m_filtros;
    QHBoxLayout *m_botoes;
    bool m_mostrada = false;
    bool m_preenchendo = false;
};
