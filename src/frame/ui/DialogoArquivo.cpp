/*
 * Shows Qt's own file dialog with Portuguese captions and hands back one path, or an empty string.
 * The constructor sets it up for a folder or an existing file; accept() decides whether a typed
 * folder is taken as it stands or Qt handles the choice, and escolhido() reads whichever applied.
 * The two free functions run it modally.
 */
#include "DialogoArquivo.h"

#include "DialogoLocal.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLineEdit>

namespace
{

// Qt's names of the kinds of entries ("Folder", "xls File") come in English where its translation lacks
// them: the chooser names them itself.
class TiposEmPortugues : public QFileIconProvider
{
  public:
    QString type(const QFileInfo &info) const override
    {
        // A root is a directory too, so it is tested before isDir(), or drives would be named
        // "Pasta".
        if (info.isRoot())
            return QStringLiteral("Unidade");
        if (info.isDir())
            return QStringLiteral("Pasta");
        // suffix() takes what follows the last dot: "dados.tar.gz" is shown as "Arquivo gz".
        const QString sufixo = info.suffix();
        return sufixo.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo %1").arg(sufixo);
    }
};

} // namespace

DialogoArquivo::DialogoArquivo(QWidget *parent, const QString &titulo, const QString &inicial, bool pasta,
                               const QString &filtro)
    : QFileDialog(parent, titulo, inicial), m_pasta(pasta)
{
    // The icon provider and the "fileNameEdit" field that accept() looks up belong to Qt's widget
    // dialog; a native one would have neither.
    setOption(QFileDialog::DontUseNativeDialog);
    // The dialog does not own its icon provider, so a static one serves every chooser and outlives
    // them.
    static TiposEmPortugues tipos;
    setIconProvider(&tipos);
    if (pasta) {
        setFileMode(QFileDialog::Directory);
        setOption(QFileDialog::ShowDirsOnly);
    } else {
        setFileMode(QFileDialog::ExistingFile);
        if (!filtro.isEmpty())
            setNameFilter(filtro);
    }
    setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
    setLabelText(QFileDialog::FileName,
                 pasta ? QStringLiteral("Pasta:") : QStringLiteral("Nome do arquivo:"));
    setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    setLabelText(QFileDialog::Accept, pasta ? QStringLiteral("&Selecionar") : QStringLiteral("&Abrir"));
    setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
}

void DialogoArquivo::accept()
{
    // A path left from an earlier accept must not answer for this one.
    m_digitada.clear();
    if (m_pasta) {
        // A folder typed in the name field is the answer, not a folder to go into.
        const auto *campo = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString texto = campo ? campo->text().trimmed() : QString();
        if (!texto.isEmpty()) {
            // With /dados shown, "notas" becomes /dados/notas, and "../notas" becomes /notas.
            const QString caminho =
                QDir::cleanPath(QDir::isAbsolutePath(texto) ? texto : directory().absoluteFilePath(texto));
            if (QFileInfo(caminho).isDir()) {
                m_digitada = caminho;
                QDialog::accept();
                return;
            }
        }
    }
    // In folder mode this is reached when the field is empty or names no existing folder.
    QFileDialog::accept();
}

QString DialogoArquivo::escolhido() const
{
    if (result() != QDialog::Accepted)
        return QString();
    if (!m_digitada.isEmpty())
        return m_digitada;
    // value(0) gives an empty string if the list is empty.
    return selectedFiles().value(0);
}

QString escolherPasta(QWidget *pai, const QString &titulo, const QString &inicial)
{
    DialogoLocal<DialogoArquivo> d(pai, titulo, inicial, true);
    return d.exec() == QDialog::Accepted ? d->escolhido() : QString();
}

QString escolherArquivo(QWidget *pai, const QString &titulo, const QString &inicial, const QString &filtro)
{
    DialogoLocal<DialogoArquivo> d(pai, titulo, inicial, false, filtro);
    return d.exec() == QDialog::Accepted ? d->escolhido() : QString();
}
