#pragma once

#include "DialogoSelecao.h"

#include <functional>

class QGroupBox;
class QRadioButton;

// Pick of an asset write-off modality from the court's tables MODALIDADE_BAIXA_BENS_MOVEIS.xml and
// MODALIDADE_BAIXA_BENS_IMOVEIS.xml of the reference folder, by the choice "Tipo de Bens" ("Móveis", the
// default, or "Imóveis"). Confirming (double click, Enter in the grid or "&OK") puts the current row's
// MBXMOV_CODIGO or MBXIMOV_CODIGO into CODIGO_BAIXA and closes with Ok; the caller stores it when the
// list is not empty. "&Voltar" and Escape close with no result; the window has no close box.
class TFrmListaContas : public DialogoSelecao
{
    Q_OBJECT

  public:
    explicit TFrmListaContas(QWidget *parent = nullptr);

    static inline const QString ARQUIVO_MOVEIS = QStringLiteral("MODALIDADE_BAIXA_BENS_MOVEIS.xml");
    static inline const QString ARQUIVO_IMOVEIS = QStringLiteral("MODALIDADE_BAIXA_BENS_IMOVEIS.xml");

    // The reference folder; when empty at showing, the program's lookup fills it.
    QString PastaReferencia;
    QString CODIGO_BAIXA;

    TabelaMemoria &cdsXML() { return tabela(); }
    QLabel *lblTitulo() const { return rotuloTitulo(); }
    QLabel *lblStatus;
    QGroupBox *rgTipoBens;
    QRadioButton *rbMoveis;
    QRadioButton *rbImoveis;

    bool imoveis() const;
    // Loads the table of the current choice, sorted by its code. A missing or unreadable table is told
    // to the user and leaves the list empty.
    void carregar();

    // The program's lookup of the reference folder (the main window sets it).
    static std::function<QString()> &localizadorPastaReferencia();

  protected:
    void showEvent(QShowEvent *event) override;
    void aoConfirmar() override;

  private:
    QString campoCodigo() const;
    bool m_carregada = false;
};
