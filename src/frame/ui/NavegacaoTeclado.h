#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The keyboard moves of the data-entry screens: in an edit field of the form, Enter and the down arrow
// go to the next control of the tab order and the up arrow to the previous one. Enter does the same in
// spin boxes, date edits and combo boxes, where the arrows keep stepping values and items; memos keep
// their keys.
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

    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    explicit NavegacaoTeclado(QWidget *formulario);

    QPointer<QWidget> m_formulario;
    bool m_setas = true;
    QList<QPointer<QWidget>> m_camposSemSetas;
};
