#pragma once

#include "DialogoSelecao.h"

class QLineEdit;
class QPushButton;

// "Pesquisar Receitas TCE": pick of a code of the court's revenue specification (ESPECIFICACAO_RECEITA.xml of
// the reference folder). The opener sets the folder, the restriction and the first search text; after Ok it
// reads ESPRC_CODIGO of the current row. Enter and a double click take only analytic codes (those with an
// account type); the "Confirmar" button takes any row.
class TFrmPesqReceitasTCE : public DialogoSelecao
{
    Q_OBJECT

  public:
    explicit TFrmPesqReceitasTCE(QWidget *parent = nullptr);

    static inline const QString ARQUIVO = QStringLiteral("ESPECIFICACAO_RECEITA.xml");
    // The restriction of the deduction revenues: codes beginning with it.
    static inline const QString RESTRICAO_DEDUCAO = QStringLiteral("9.7");

    // Folder of the court's tables.
    QString PastaReferencia;
    // The list is restricted to the codes that begin with this text (empty: every code).
    QString FiltroRecDeduz;
    // Shown in the search field when the dialog opens, without searching.
    QString CodigoPesquisa;

    QLineEdit *EdtPesquisa;
    QPushButton *BtnPesquisar;
    QLabel *LblRodape;

    TabelaMemoria &CdsReceitas() { return tabela(); }

    // Reads the table again, sorted by code, without any filter. Throws ErroAplicacao naming the file when it
    // cannot be read.
    void carregar();
    // Whether a row of the table passes the search text (code contains it, or the upper-cased description
    // contains it upper-cased) and the restriction.
    static bool passa(const TabelaMemoria &t, int linhaFisica, const QString &texto,
                      const QString &restricao);
    // "Pesquisar": the table again, filtered by the search text and the restriction; an empty text shows
    // every row.
    void pesquisar();
    // Enter or a double click on the list.
    void escolher();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    bool m_mostrado = false;
};
