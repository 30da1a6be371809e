/*
 * Keeps radio buttons and a hidden combo box in step: a click sets the combo's index, and an index
 * change rechecks the buttons. They are built once, so the list must be filled beforehand.
 */
#include "GrupoRadioCadastro.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

GrupoRadioCadastro::GrupoRadioCadastro(const QString &titulo, QComboBox *lista, int colunas, QWidget *parent)
    : QGroupBox(titulo, parent), m_lista(lista)
{
    m_lista->setParent(this);
    m_lista->hide();
    auto *grupo = new QButtonGroup(this);
    m_grupo = grupo;
    auto *layout = new QGridLayout(this);
    for (int i = 0; i < m_lista->count(); ++i) {
        auto *b = new QRadioButton(m_lista->itemText(i), this);
        grupo->addButton(b, i);
        // With 2 columns, item 3 lands in row 1, column 1; max keeps a zero count from dividing.
        layout->addWidget(b, i / std::max(1, colunas), i % std::max(1, colunas));
        m_botoes.append(b);
    }
    // idClicked answers user clicks, not setChecked, so mostrarItem cannot loop back.
    connect(grupo, &QButtonGroup::idClicked, m_lista, &QComboBox::setCurrentIndex);
    connect(m_lista, &QComboBox::currentIndexChanged, this, &GrupoRadioCadastro::mostrarItem);
    mostrarItem(m_lista->currentIndex());
}

// Index -1 matches no button, so all end unchecked.
void GrupoRadioCadastro::mostrarItem(int indice)
{
    // An exclusive group cannot uncheck its last button: lift the rule while the buttons are set.
    m_grupo->setExclusive(false);
    for (int i = 0; i < m_botoes.size(); ++i)
        m_botoes[i]->setChecked(i == indice);
    m_grupo->setExclusive(true);
}

void GrupoRadioCadastro::focar()
{
    // An empty list leaves no button for first() to return.
    if (m_botoes.isEmpty())
        return;
    QRadioButton *alvo = m_botoes.first();
    for (QRadioButton *b : std::as_const(m_botoes))
        if (b->isChecked())
            alvo = b;
    alvo->setFocus(Qt::OtherFocusReason);
}
