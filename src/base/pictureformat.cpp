#include "base/pictureformat.h"

#include "base/regularfile.h"
#include "base/terror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <limits>

namespace {

struct TFormatInfo
{
    TPictureFormat Format;
    const char* Name;      // as the messages name it
    const char* Extension; // the one a rename gives, without the dot
};

// One row per format: a new format joins here, in PictureFormatOfName and in PictureFormatOfBytes.
constexpr TFormatInfo kFormats[] = {
    {TPictureFormat::Bmp, "BMP", "bmp"},
    {TPictureFormat::Jpeg, "JPEG", "jpg"},
    {TPictureFormat::Gif, "GIF", "gif"},
};

const TFormatInfo* Info(TPictureFormat format)
{
    for (const TFormatInfo& info : kFormats)
        if (info.Format == format)
            return &info;
    return nullptr;
}

} // namespace

TPictureFormat PictureFormatOfName(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("bmp"))
        return TPictureFormat::Bmp;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return TPictureFormat::Jpeg;
    if (extension == QLatin1String("gif"))
        return TPictureFormat::Gif;
    return TPictureFormat::Unknown;
}

TPictureFormat PictureFormatOfBytes(QByteArrayView head)
{
    if (head.startsWith("BM") && head.size() >= 14)
        return TPictureFormat::Bmp;
    if (head.startsWith("\xFF\xD8\xFF"))
        return TPictureFormat::Jpeg;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return TPictureFormat::Gif;
    return TPictureFormat::Unknown;
}

QString MisnamedPictureText(const QString& fileName, const QList<TPictureFormat>& readHere)
{
    QByteArray head;
    try {
        QFile file;
        OpenRegularFile(file, fileName, std::numeric_limits<qint64>::max());
        head = file.read(16);
    } catch (const TError&) {
        return {};
    }
    const TPictureFormat is = PictureFormatOfBytes(head);
    const TFormatInfo* info = Info(is);
    if (!info || is == PictureFormatOfName(fileName))
        return {};
    const QString suffix = QFileInfo(fileName).suffix();
    const QString shown = QDir::toNativeSeparators(fileName);
    const QString kind = suffix.isEmpty()
                             ? QCoreApplication::translate("output", "\"%1\" is a %2 picture with no extension")
                                   .arg(shown, QLatin1String(info->Name))
                             : QCoreApplication::translate("output", "\"%1\" is a %2 picture with a .%3 name")
                                   .arg(shown, QLatin1String(info->Name), suffix);
    if (readHere.contains(is))
        return QCoreApplication::translate("output", "%1: rename it to .%2")
            .arg(kind, QLatin1String(info->Extension));
    QStringList names;
    for (const TPictureFormat f : readHere)
        if (const TFormatInfo* i = Info(f))
            names << QLatin1String(i->Name);
    return QCoreApplication::translate("output", "%1, which cannot be used here: save it as %2")
        .arg(kind, names.join(QCoreApplication::translate("output", " or ")));
}
