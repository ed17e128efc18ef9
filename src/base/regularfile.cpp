/*
 * Opens and reads regular files up to a byte limit, turning every failure into a TError with a
 * translated message that shows the path with native separators. OpenRegularFile asks
 * Platform::OpenRegular for one of four results and maps each failure to its own message.
 * ReadRegularFile opens through it, so any refusal has been thrown before a byte is read, and then
 * reads the bytes.
 */
#include "base/regularfile.h"

#include "base/terror.h"
#include "platform/regularopen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

QString Shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// The reason text comes from Platform::OpenRegular's out parameter and is put after the file name
// as it stands.
[[noreturn]] void CannotOpen(const QString& fileName, const QString& reason)
{
    throw TError(
        QCoreApplication::translate("output", "Cannot open file \"%1\". %2").arg(Shown(fileName), reason));
}

[[noreturn]] void NotRegular(const QString& fileName)
{
    throw TError(QCoreApplication::translate("output", "\"%1\" is not a regular file.").arg(Shown(fileName)));
}

// A caller's own message for an oversized file replaces the generic one; an empty one selects
// "larger than N bytes".
[[noreturn]] void TooLarge(const QString& fileName, qint64 maxBytes, const QString& tooLarge)
{
    if (!tooLarge.isEmpty())
        throw TError(tooLarge);
    throw TError(QCoreApplication::translate("output", "\"%1\" is larger than %2 bytes.")
                     .arg(Shown(fileName))
                     .arg(maxBytes));
}

} // namespace

void OpenRegularFile(QFile& file, const QString& fileName, qint64 maxBytes, const QString& tooLarge)
{
    QString why;
    // Every case ends in return or a [[noreturn]] throw, so no case falls through into the next.
    switch (Platform::OpenRegular(file, fileName, maxBytes, &why)) {
    case Platform::TOpenResult::Opened:
        return;
    case Platform::TOpenResult::CannotOpen:
        CannotOpen(fileName, why);
    case Platform::TOpenResult::NotRegular:
        NotRegular(fileName);
    case Platform::TOpenResult::TooLarge:
        TooLarge(fileName, maxBytes, tooLarge);
    }
}

QByteArray ReadRegularFile(const QString& fileName, qint64 maxBytes, const QString& tooLarge)
{
    QFile file;
    OpenRegularFile(file, fileName, maxBytes, tooLarge);
    // Reads at most maxBytes even when the size the file reports now is larger.
    const qint64 size = std::min(file.size(), maxBytes);
    QByteArray bytes = file.read(size);
    // A short read is not an error here; only a device error is turned into a TError.
    if (file.error() != QFileDevice::NoError)
        throw TError(QCoreApplication::translate("output", "Cannot read file \"%1\". %2")
                         .arg(Shown(fileName), file.errorString()));
    return bytes;
}
