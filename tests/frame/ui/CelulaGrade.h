#pragma once

// A grid cell typed in as a user types in it: the cell made current and opened with F2 (its editor takes
// the focus), its text replaced key by key (Ctrl+A, Delete, Home, then the keys, Shift alone before the
// characters it types), so that a date mask fills as it does on screen; and the keys a user presses on the
// way that do not leave the cell.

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

// A capital letter or a symbol the keyboard types with Shift: Shift is pressed alone before it, as it is.
inline void digitar(QLineEdit *editor, const QString &texto)
{
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Home);
    for (const QChar c : texto) {
        if (c.isUpper() || QStringLiteral("!@#$%&*()_+{}^:<>?|\"").contains(c))
            QTest::keyClick(editor, Qt::Key_Shift);
        QTest::keyClicks(editor, QString(c));
    }
}

// Keys that do not leave the cell, pressed as a user presses them while typing: each modifier alone, the
// selection keys, the editing shortcuts (the whole text copied and pasted back over itself, the paste undone)
// and, where the cell has a mask, a letter it has no place for. The text is left as it was.
inline void teclasSemSaida(QLineEdit *editor)
{
    for (const Qt::Key modificador : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
        QTest::keyClick(editor, modificador);
    QTest::keyClick(editor, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
    for (const Qt::Key atalho : {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_Z})
        QTest::keyClick(editor, atalho, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_End);
    if (!editor->inputMask().isEmpty())
        QTest::keyClick(editor, Qt::Key_X);
}

} // namespace celula_grade
