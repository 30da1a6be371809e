#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

// The program's file and folder choosers: Qt's own dialog (the same on every desktop), every caption and
// every type name in Portuguese ("Pasta", "Arquivo pdf"), and, when a folder is chosen, a path typed in the
// name field (whole or relative to the folder shown) is the folder chosen instead of one to open.
class DialogoArquivo : public QFileDialog
{
    Q_OBJECT

  public:
    // pasta: choose a folder; otherwise an existing file matching filtro ("Arquivos PDF (*.PDF *.pdf)").
    DialogoArquivo(QWidget *parent, const QString &titulo, const QString &inicial, bool pasta,
                   const QString &filtro = QString());

    // The folder or file chosen; empty when the user gave up.
    QString escolhido() const;

    void accept() override;

  private:
    bool m_pasta;
    QString m_digitada;
};

// A folder, from inicial; empty when the user gives up.
QString escolherPasta(QWidget *pai, const QString &titulo, const QString &inicial);
// An existing file, from inicial, with the given filter; empty when the user gives up.
QString escolherArquivo(QWidget *pai, const QString &titulo, const QString &inicial, const QString &filtro);
