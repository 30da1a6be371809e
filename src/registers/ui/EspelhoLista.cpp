/*
 * Shows a check box or a radio group over a field whose value stays in a hidden drop-down list. A
 * click selects the matching item in the list, and a change of the list, from a click or from a
 * row being shown, marks the box or button again. The exchange ends there because setChecked
 * raises neither clicked nor idClicked. The column has to be a list field the form has already
 * built.
 */
#include "EspelhoLista.h"

#include "FormCadastro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace
{

// Keeps the shown widget's enabled state equal to the hidden list's.
class SeguirHabilitado : public QObject
{
  public:
    SeguirHabilitado(QComboBox *lista, QWidget *alvo) : QObject(alvo), m_alvo(alvo)
    {
        lista->installEventFilter(this);
        m_alvo->setEnabled(lista->isEnabled());
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::EnabledChange)
            m_alvo->setEnabled(static_cast<QWidget *>(objeto)->isEnabled());
        // False lets the list handle the event as usual; the filter just watches.
        return false;
    }

  private:
    QWidget *m_alvo;
};

// Hides the list and its caption and puts w in the list's place.
QComboBox *substituir(TFrmCadastro &f, const QString &coluna, QWidget *w)
{
    auto *lista = qobject_cast<QComboBox *>(f.controle(coluna));
    Q_ASSERT(lista);
    f.colocarNoLugar(coluna, w);
    // Owned by w, the follower goes with it, and Qt then drops the filter from the list.
    new SeguirHabilitado(lista, w);
    return lista;
}

} // namespace

QCheckBox *espelharMarcacao(TFrmCadastro &f, const QString &coluna, const QString &nome,
                            const QString &legenda, const QString &marcado, const QString &desmarcado)
{
    auto *caixa = new QCheckBox(legenda);
    caixa->setObjectName(nome);
    QComboBox *lista = substituir(f, coluna, caixa);
    // A text the list does not hold gives index -1, which leaves the list without a choice.
    QObject::connect(caixa, &QCheckBox::clicked, lista, [lista, marcado, desmarcado](bool sim) {
        lista->setCurrentIndex(lista->findText(sim ? marcado : desmarcado));
    });
    QObject::connect(lista, &QComboBox::currentIndexChanged, caixa,
                     [caixa, lista, marcado] { caixa->setChecked(lista->currentText() == marcado); });
    return caixa;
}

QGroupBox *espelharOpcoes(TFrmCadastro &f, const QString &coluna, const QString &nome, const QString &titulo,
                          const QList<ItemLista> &opcoes, int colunas)
{
    auto *grupo = new QGroupBox(titulo);
    grupo->setObjectName(nome);
    auto *botoes = new QButtonGroup(grupo);
    auto *grade = new QGridLayout(grupo);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes[i].texto, grupo);
        botoes->addButton(b, i);
        grade->addWidget(b, i / colunas, i % colunas);
    }
    QComboBox *lista = substituir(f, coluna, grupo);
    QObject::connect(botoes, &QButtonGroup::idClicked, lista,
                     [lista, opcoes](int i) { lista->setCurrentIndex(lista->findText(opcoes[i].valor)); });
    // An exclusive group refuses to unmark its checked button, so exclusivity is lifted while the
    // marks are rewritten.
    QObject::connect(lista, &QComboBox::currentIndexChanged, grupo, [botoes, lista, opcoes] {
        // No value (or one of no button): no button is marked.
        botoes->setExclusive(false);
        for (int i = 0; i < opcoes.size(); ++i)
            botoes->button(i)->setChecked(opcoes[i].valor == lista->currentText());
        botoes->setExclusive(true);
    });
    return grupo;
}
