#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The keyboard moves of the data-entry screens: in an edit field of the form, Enter and the down arrow
// go to the next control of the tab order and the up arrow to the previous one, passing over the "..."
// buttons of the lookups. Enter does the same in spin boxes, date edits and combo boxes, where the arrows keep stepping values and items; memos keep
// their keys, but for those a form marks with comoCampo(): they move like an edit field, and Shift+Enter
// breaks their line.
//
// NavegacaoTeclado::instalar(form) is enough: the object lives as a child of the form and also serves
// the fields created later. A form whose fields move on Enter only leaves the arrows to them with
// semSetas(): without a field for the whole form, with one for that field alone.
class NavegacaoTeclado : public QObject
{
    Q_OBJECT

  public:
    static NavegacaoTeclado *instalar(QWidget *formulario);

    void semSetas(QWidget *campo = nullptr);
    // A control out of the navigation: Enter and the arrows never move the focus out of it (a list that
    // the arrows step through, a number editor); Enter does nothing there.
    void foraDaNavegacao(QWidget *campo);
    // A memo whose Enter and arrows move between the fields like an edit field's.
    void comoCampo(QWidget *memo);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    explicit NavegacaoTeclado(QWidget *formulario);

    QPointer<QWidget> m_formulario;
    bool m_setas = true;
    QList<QPointer<QWidget>> m_camposSemSetas;
    QList<QPointer<QWidget>> m_memosComoCampo;
    QList<QPointer<QWidget>> m_foraDaNavegacao;
};
