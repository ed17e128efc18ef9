#include "fonts.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <iterator>
#include <windows.h>

namespace Platform {

namespace {

// The program's folder, known before the application object exists (which is when the platform
// plugin has to be chosen).
QString ProgramFolder()
{
    wchar_t path[32768];
    const DWORD n = ::GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    if (n == 0 || n >= std::size(path))
        return {};
    return QFileInfo(QString::fromWCharArray(path, int(n))).absolutePath();
}

} // namespace

void ChooseFontEngine()
{
    // The windows plugin draws with the system's engine unless told otherwise; the system's hinting
    // and smoothing settings would then decide the pixels of every text. The headless plugin always
    // draws with FreeType; it finds no fonts of its own, only those the program loads.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    else if ((platform == "windows" || platform.startsWith("windows:")) && !platform.contains("fontengine="))
        qputenv("QT_QPA_PLATFORM", platform + (platform.contains(':') ? ",fontengine=freetype" : ":fontengine=freetype"));
}

QString OwnFontFolder()
{
    const QString folder = ProgramFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("fonts"));
}

} // namespace Platform
