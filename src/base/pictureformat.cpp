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
    {TPictureFormat::Png, "PNG", "png"},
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
    if (extension == QLatin1String("png"))
        return TPictureFormat::Png;
    if (extension == QLatin1String("gif"))
        return TPictureFormat::Gif;
    return TPictureFormat::Unknown;
}

TPictureFormat PictureFormatOfBytes(QByteArrayView head)
{
    // Two letters are too little to call a file a BMP: its info header's size is one of a few.
    if (head.startsWith("BM") && head.size() >= 18) {
        const auto at = [&](int i) { return quint32(quint8(head[i])); };
        const quint32 infoSize = at(14) | at(15) << 8 | at(16) << 16 | at(17) << 24;
        for (const quint32 known : {12u, 40u, 52u, 56u, 64u, 108u, 124u})
            if (infoSize == known)
                return TPictureFormat::Bmp;
    }
    // The start-of-image marker, then another marker.
    if (head.startsWith("\xFF\xD8\xFF") && head.size() >= 4 && quint8(head[3]) >= 0xC0 && quint8(head[3]) < 0xFF)
        return TPictureFormat::Jpeg;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return TPictureFormat::Png;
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
        head = file.read(32);
    } catch (const TError&) {
        return {};
    }
    // Only a name of a format read here chose a decoder whose complaint would mislead; other names
    // are no picture's, whatever they hold.
    const TPictureFormat named = PictureFormatOfName(fileName);
    const TPictureFormat is = PictureFormatOfBytes(head);
    const TFormatInfo* info = Info(is);
    if (!info || named == TPictureFormat::Unknown || is == named)
        return {};
    const QString suffix = QFileInfo(fileName).suffix();
    const QString shown = QDir::toNativeSeparators(fileName);
    const QString kind = QCoreApplication::translate("output", "\"%1\" is a %2 picture with a .%3 name")
                             .arg(shown, QLatin1String(info->Name), suffix);
    if (readHere.contains(is))
        return QCoreApplication::translate("output", "%1: rename it to .%2")
            .arg(kind, QLatin1String(info->Extension));
    QStringList names;
    for (const TPictureFormat f : readHere)
        if (const TFormatInfo* i = Info(f))
            names << QLatin1String(i->Name);
    // "BMP", "BMP or JPEG", "BMP, JPEG or PNG"
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    const QString listed = names.isEmpty()
                               ? last
                               : names.join(QLatin1String(", ")) + QCoreApplication::translate("output", " or ") + last;
    return QCoreApplication::translate("output", "%1, which cannot be used here: save it as %2").arg(kind, listed);
}
