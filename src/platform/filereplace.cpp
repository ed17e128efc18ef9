#include "filereplace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <atomic>

namespace Platform {

QString StageName(const QString& finalPath)
{
    static std::atomic<unsigned> counter{0};
    const QFileInfo info(finalPath);
    // The final name's start keeps the file recognisable; its length keeps within the longest name.
    const QString stem = info.fileName().left(64);
    return info.absolutePath() + QLatin1Char('/') +
           QStringLiteral(".%1.%2-%3.tmp")
               .arg(stem)
               .arg(QCoreApplication::applicationPid())
               .arg(counter.fetch_add(1, std::memory_order_relaxed));
}

bool HoldsBytes(const QString& path, const QByteArray& bytes)
{
    if (RegularFileSize(path) != bytes.size())
        return false;
    QByteArray existing;
    QString why;
    return ReadRegular(path, bytes.size(), &existing, &why) && existing == bytes;
}

} // namespace Platform
