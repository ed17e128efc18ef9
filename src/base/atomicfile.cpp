#include "base/atomicfile.h"

#include "base/terror.h"
#include "platform/filereplace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A copied file larger than this is not one of ours (the largest, a picture, is a few hundred KB).
constexpr qint64 kMaxCopySize = qint64(64) << 20;

QString CannotCreate(const QString& fileName, const QString& reason)
{
    return QCoreApplication::translate("output", "Cannot create file \"%1\". %2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

QString StageOrThrow(const QString& finalPath, const QByteArray& bytes)
{
    QString why;
    const QString staged = Platform::Stage(finalPath, bytes, false, &why);
    if (staged.isEmpty())
        throw TError(CannotCreate(finalPath, why));
    return staged;
}

bool IsStandardOutput(const QString& fileName)
{
    return fileName == QLatin1String("-") || fileName == QLatin1String("/dev/stdout");
}

// What a name to write stands for: the standard output, or the file its links lead to.
Platform::TTarget Resolve(const QString& fileName)
{
    if (IsStandardOutput(fileName)) {
        Platform::TTarget target;
        target.Kind = Platform::TTarget::TKind::Stream;
        return target;
    }
    return Platform::Resolve(FileSetKey(fileName));
}

} // namespace

bool IsTemporaryFileName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9]+-[0-9]+\\.tmp$"));
    return pattern.match(fileName).hasMatch();
}

QString FileSetKey(const QString& fileName)
{
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

bool WriteFileAtomic(const QString& fileName, const QByteArray& bytes, QString* why)
{
    const Platform::TTarget target = Resolve(fileName);
    if (target.Kind == Platform::TTarget::TKind::Refused) {
        *why = target.Why;
        return false;
    }
    if (target.Kind == Platform::TTarget::TKind::Stream)
        return Platform::WriteThrough(target.Path, bytes, why);
    const QString path = target.Path;
    const QString staged = Platform::Stage(path, bytes, true, why);
    if (staged.isEmpty() || !Platform::Replace(staged, path, why))
        return false;
    // The rename is only lasting once the folder that holds the name is flushed too.
    Platform::FlushFolders({QFileInfo(path).absolutePath()}, 1);
    return true;
}

void WriteFileAtomic(const QString& fileName, const QByteArray& bytes)
{
    QString why;
    if (!WriteFileAtomic(fileName, bytes, &why))
        throw TError(CannotCreate(fileName, why));
}

TFileSet::~TFileSet()
{
    if (!committed_)
        for (const QString& staged : std::as_const(staged_))
            Platform::Remove(staged);
}

bool TFileSet::Contains(const QString& fileName) const
{
    return members_.contains(FileSetKey(fileName));
}

void TFileSet::Write(const QString& fileName, const QByteArray& bytes)
{
    const QString path = FileSetKey(fileName);
    if (!members_.contains(path)) {
        members_.insert(path);
        order_.append(path);
    }
    if (const auto it = staged_.find(path); it != staged_.end()) {
        Platform::Remove(it.value());
        staged_.erase(it);
        written_.remove(path);
    }
    // A link keeps pointing where it did: the file it leads to gets the bytes.
    const Platform::TTarget target = Resolve(path);
    if (target.Kind == Platform::TTarget::TKind::Refused)
        throw TError(CannotCreate(fileName, target.Why));
    if (target.Kind == Platform::TTarget::TKind::Stream) {
        // Nothing to put in place later: a pipe or a device takes the bytes now.
        QString why;
        if (!Platform::WriteThrough(target.Path, bytes, &why))
            throw TError(CannotCreate(fileName, why));
        written_.insert(path);
        return;
    }
    if (Platform::HoldsBytes(target.Path, bytes))
        return;
    staged_.insert(path, StageOrThrow(target.Path, bytes));
    finalPath_.insert(path, target.Path);
    written_.insert(path);
}

void TFileSet::WriteIfPossible(const QString& fileName, const QByteArray& bytes)
{
    const QString path = FileSetKey(fileName);
    try {
        Write(path, bytes);
        optional_.insert(path);
    } catch (const TError&) {
        members_.remove(path);
        order_.removeAll(path);
    }
}

bool TFileSet::Copy(const QString& source, const QString& fileName, QString* why)
{
    QByteArray bytes;
    QString reason;
    if (!Platform::ReadRegular(source, kMaxCopySize, &bytes, &reason)) {
        if (why)
            *why = reason;
        return false;
    }
    Write(fileName, bytes);
    return true;
}

void TFileSet::Remove(const QString& fileName)
{
    removals_.append(FileSetKey(fileName));
}

void TFileSet::Commit()
{
    committed_ = true;
    QStringList folders;
    QSet<QString> seen;
    for (const QStringList* paths : {&order_, &removals_})
        for (const QString& path : *paths) {
            const QString folder = QFileInfo(finalPath_.value(path, path)).absolutePath();
            if (!seen.contains(folder)) {
                seen.insert(folder);
                folders.append(folder);
            }
        }
    const qsizetype stagedCount = staged_.size();

    // The new bytes reach the disk before any final name points at them, so that after a crash a
    // final name holds either its old or its new bytes, never a part of them.
    QString why;
    if (!Platform::FlushStaged(staged_.values(), folders, &why)) {
        for (const QString& staged : std::as_const(staged_))
            Platform::Remove(staged);
        const QString first = staged_.isEmpty() ? QString() : staged_.constBegin().key();
        staged_.clear();
        throw TError(CannotCreate(first, why));
    }

    // Published in the order the files were added.
    for (const QString& path : std::as_const(order_)) {
        const auto it = staged_.find(path);
        if (it == staged_.end())
            continue;
        const QString staged = it.value();
        staged_.erase(it);
        if (!Platform::Replace(staged, finalPath_.value(path, path), &why) && !optional_.contains(path)) {
            for (const QString& rest : std::as_const(staged_))
                Platform::Remove(rest);
            staged_.clear();
            throw TError(CannotCreate(path, why));
        }
    }
    for (const QString& path : std::as_const(removals_))
        if (!members_.contains(path))
            Platform::Remove(path);

    Platform::FlushFolders(folders, stagedCount);
}
