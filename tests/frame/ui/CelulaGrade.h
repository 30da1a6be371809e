#pragma once

// A grid cell typed in as a user types in it: the cell made current and opened with F2 (its editor takes
// the focus), its text replaced key by key (Ctrl+A, Delete, Home, then the keys), so that a date mask fills
// as it does on screen.

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace celula_grade
{

// The open editor of the cell, or nullptr when F2 opened none.
inline QLineEdit *abrir(QAbstractItemView *grade, const QModelIndex &celula)
{
    grade->setFocus();
    grade->setCurrentIndex(celula);
    QTest::keyClick(grade, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return editor && grade->viewport()->isAncestorOf(editor) ? editor : nullptr;
}

inline void digitar(QLineEdit *editor, const QString &texto)
{
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClicks(editor, texto);
}

} // namespace celula_grade
