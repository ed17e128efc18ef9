#pragma once

// Included by a test program whose results depend on fonts: before main() (so before the application
// and its font database exist) the program, and every program it starts, is given a fontconfig
// configuration that holds only the fonts the package depends on and the package's own font rule.
// What the tests draw then depends on those fonts alone, not on what else the machine has.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

struct TPackagedFontsOnly
{
    QTemporaryDir dir;
    QString conf;
    TPackagedFontsOnly()
    {
        conf = dir.filePath(QStringLiteral("fonts.conf"));
        const QByteArray text = QByteArrayLiteral(
                                    "<?xml version=\"1.0\"?>\n"
                                    "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                    "<fontconfig>\n"
                                    "  <dir>/usr/share/fonts/truetype/liberation2</dir>\n"
                                    "  <dir>/usr/share/fonts/truetype/crosextra</dir>\n"
                                    "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                                    "  <cachedir>")
                                + dir.filePath(QStringLiteral("cache")).toUtf8()
                                + QByteArrayLiteral("</cachedir>\n  <include>")
                                + QByteArray(TARVOLT_FIXTURES "/../../packaging/fonts/29-tarvolt-designer-fonts.conf")
                                + QByteArrayLiteral("</include>\n"
                                                    // The machine's rules for drawing (hinting, ...),
                                                    // which choose among these fonts only.
                                                    "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                                    "</fontconfig>\n");
        QFile f(conf);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
        qputenv("FONTCONFIG_FILE", conf.toLocal8Bit());
    }
};

inline const TPackagedFontsOnly PackagedFontsOnly;
