#include "TemporariosPacote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QStringList removerTemporariosAbandonados(const QString &pasta)
{
    // The packet writer's QSaveFile names its temporary after the target with a dot and six letters (A-Z,
    // a-z); where the file system offers unnamed temporaries the name exists only for the instant of the
    // rename, elsewhere for the whole write.
    static const QRegularExpression temporario(QStringLiteral("^.+\\.XML\\.[A-Za-z]{6}$"),
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList removidos;
    if (pasta.isEmpty()) // QDir would take the working folder
        return removidos;
    const QFileInfoList itens =
        QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &i : itens) {
        const QString nome = i.fileName();
        if (temporario.match(nome).hasMatch() && QFile::remove(i.absoluteFilePath()))
            removidos << nome;
    }
    return removidos;
}
