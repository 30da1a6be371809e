#pragma once

#include "CoresTela.h"
#include "ModeloTabela.h"
#include "TabelaMemoria.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

class GradeDados;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The pick dialog every picker of the system is made of: a header, a grid over one in-memory table, a
// confirm button (result Ok) and a close or cancel button. The caller creates the dialog through
// DialogoLocal (its window may go while the dialog runs), prepares it (title, rows), shows it modally (exec,
// or FormBackShowModal), and reads the fields of the current row when the result is Ok. A double click on
// a row presses the confirm button.
//
//     DialogoLocal<TFrmLocEmpresa> dlg(this);
//     dlg->abrir();
//     if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
//         empresa = dlg->campo("EMPRESA").toInt();
//
// Rows come from a SELECT of the caller's code (abrirConsulta, values always bound) or are put into
// tabela() by the caller, who then calls recarregar().
class DialogoSelecao : public QDialog
{
    Q_OBJECT

  public:
    struct Configuracao {
        QString nomeObjeto; // the dialog's object name ("FrmLocEmpresa")
        QString nomeTabela; // the table's name ("CdsLocEmpresa")
        QString titulo;     // the header's text and the window title
        QString legendaConfirmar = QStringLiteral("Confirmar");
        QString legendaCancelar = QStringLiteral("Cancelar");
        bool escapeCancela = true;   // Escape presses the cancel button
        bool caixaFechar = true;     // the window has a close box
        bool selecaoPorLinha = true; // false: the grid selects cells
        bool enterConfirma = true;   // Enter in the grid confirms the chosen row
        CoresGrade cores = CoresGrade::padrao();
    };

    explicit DialogoSelecao(const Configuracao &configuracao, QWidget *parent = nullptr);
    ~DialogoSelecao() override;

    // ---- preparing -----------------------------------------------------------------------------------
    void definirTitulo(const QString &titulo);
    QString titulo() const;
    TabelaMemoria &tabela() { return m_tabela; }
    const TabelaMemoria &tabela() const { return m_tabela; }
    // The grid starts again from tabela() (after the caller filled it).
    void recarregar();
    // Columns shown (empty: every field of the table) and number pictures per field.
    void definirColunas(const QList<ColunaGrade> &colunas);
    void definirFormato(const QString &campo, const QString &formato);
    // The database the queries run on; by default the data module's connection.
    void definirBanco(const QSqlDatabase &banco);
    // Runs a SELECT written by code with its values bound in order, and fills tabela() with the result.
    // Throws ErroBanco when the database refuses it (tabela() is then empty).
    void abrirConsulta(const QString &sql, const QVariantList &parametros = {});

    // ---- reading the choice ------------------------------------------------------------------------
    bool temLinhaAtual() const;
    int linhaAtual() const; // view row, -1 when there is none
    // A field of the current row; null when there is no current row.
    QVariant campo(const QString &nome) const;
    QString texto(const QString &nome) const;

    // ---- parts -----------------------------------------------------------------------------------------
    QLabel *rotuloTitulo() const { return m_titulo; }
    GradeDados *grade() const { return m_grade; }
    ModeloTabela *modelo() const { return m_modelo; }
    QPushButton *botaoConfirmar() const { return m_confirmar; }
    QPushButton *botaoCancelar() const { return m_cancelar; }

  public slots:
    // What the confirm button, a double click (and Enter, when configured) do: accept with Ok.
    void confirmar();

  protected:
    // Runs just before the dialog closes with Ok; subclasses take what they return here.
    virtual void aoConfirmar() {}
    // The area above the grid, where subclasses add their own controls.
    QVBoxLayout *areaSuperior() const { return m_areaSuperior; }
    // The area below the grid, left of the buttons.
    QVBoxLayout *areaInferior() const { return m_areaInferior; }
    void keyPressEvent(QKeyEvent *event) override;

  private:
    Configuracao m_config;
    TabelaMemoria m_tabela;
    ModeloTabela *m_modelo;
    GradeDados *m_grade;
    QLabel *m_titulo;
    QPushButton *m_confirmar;
    QPushButton *m_cancelar;
    QVBoxLayout *m_areaSuperior;
    QVBoxLayout *m_areaInferior;
    QSqlDatabase m_banco;
    bool m_temBanco = false;
};
