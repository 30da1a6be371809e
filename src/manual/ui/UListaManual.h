#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class QDialog;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// Makes the modal form of a menu item, owned by the menu while it is shown.
using FabricaFormManual = std::function<QDialog *(QWidget *pai)>;

// "Lista de Itens para Lançamentos de Registros Manuais Referente ao APLIC": the tree of the manual-entry
// items (itensListaManual). A double click, or Enter, opens the item's form as a modal dialog, freed when
// it closes, or shows the item's message; on a branch both open or close it. An item whose form this
// program does not have yet is shown disabled.
class TFrmListaManual : public QWidget
{
    Q_OBJECT

  public:
    explicit TFrmListaManual(QHash<QString, FabricaFormManual> forms, QWidget *parent = nullptr);

    QLabel *LblTitulo;
    QTreeWidget *ListaManual;
    QLabel *LblDica;

    // The tree item of a code ("18.01"); nullptr when none.
    QTreeWidgetItem *item(const QString &codigo) const;
    void ListaManualDblClick();

  protected:
    // Enter on the tree does what a double click does.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    QHash<QString, FabricaFormManual> m_forms;
};

// The forms the menu opens, by class name: those the program has.
QHash<QString, FabricaFormManual> formsManuais();
