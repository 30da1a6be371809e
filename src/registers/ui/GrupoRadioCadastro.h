#pragma once

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QComboBox;
class QRadioButton;

// The radio group of a register field: a captioned box with one button per item of the field's list. The
// list itself (a hidden combo of the box) is what the form binds to the column, so the value is shown,
// posted and checked as any list's; the buttons only choose its item, and show none while it has none.
class GrupoRadioCadastro : public QGroupBox
{
    Q_OBJECT

  public:
    // Takes the bound list as its child and builds a button per item, in columns buttons per row.
    GrupoRadioCadastro(const QString &titulo, QComboBox *lista, int colunas, QWidget *parent = nullptr);

    QComboBox *lista() const { return m_lista; }
    const QList<QRadioButton *> &botoes() const { return m_botoes; }
    // The checked button, or the first one, gets the focus.
    void focar();

  private:
    void mostrarItem(int indice);

    QComboBox *m_lista;
    QButtonGroup *m_grupo;
    QList<QRadioButton *> m_botoes;
};
