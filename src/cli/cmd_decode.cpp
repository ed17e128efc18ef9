// tarvolt-cli decode: one 16-bit picture file of a set as a PNG.

#include "base/terror.h"
#include "cardimport/setimport.h"
#include "commands.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace {

// Writes the message to the error stream behind the command's name and returns status 1, so each
// failing path can end with `return Fail(...)`.
int Fail(const QString& message)
{
    Err() << "tarvolt-cli decode: " << message << '\n';
    return 1;
}

int RunDecode(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption outOpt(QStringList{"o", "output"}, "the PNG file to write", "OUT.png");
    const QCommandLineOption sizeOpt("size", "the picture's width and height", "WxH");
    parser.addOptions({outOpt, sizeOpt});
    // The parser takes the first word as the program's name, so "decode" goes in front; without it
    // the first real argument would be lost. Usage is refused when parsing fails, when there is
    // not exactly one file, or when -o is missing.
    if (!parser.parse(QStringList{"decode"} + args) || parser.positionalArguments().size() != 1 ||
        !parser.isSet(outOpt))
        return Fail("usage: tarvolt-cli decode FILE.bin [--size WxH] -o OUT.png");
    const QString file = parser.positionalArguments().first();
    const QString shown = QDir::toNativeSeparators(file);
    QSize size;
    if (parser.isSet(sizeOpt)) {
        size = ParseSizeOption(parser.value(sizeOpt));
    } else {
        // Without --size, the size comes from the file's name and the files beside it; an invalid
        // size means the name is not one of the known ones.
        size = SetFileSize(file);
        if (!size.isValid())
            return Fail(QString("\"%1\": give its size with --size WxH (only logo.bin, pwrfail.bin, 01bkg.bin and "
                                "the frame files of a set are known by name)")
                            .arg(shown));
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(QString("\"%1\": %2").arg(shown, in.errorString()));
    const qint64 length = in.size();
    // Two bytes per pixel, computed in qint64 so that a large width times height cannot overflow
    // int. For example, 320 x 240 needs 153600 bytes.
    const qint64 want = qint64(size.width()) * size.height() * 2;
    // The length must match exactly. A file that is longer is refused just like one that is
    // shorter, so no trailing bytes are silently dropped.
    if (length != want)
        return Fail(QString("\"%1\" holds %2 bytes; a picture of %3 x %4 takes %5")
                        .arg(shown)
                        .arg(length)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(want));
    const QImage picture = DecodePicture16(in.readAll(), size.width(), size.height());
    // The format is given as "png", so the PNG is written whatever extension the output name has.
    QImageWriter writer(parser.value(outOpt), "png");
    if (!writer.write(picture))
        return Fail(QString("\"%1\": %2").arg(QDir::toNativeSeparators(parser.value(outOpt)), writer.errorString()));
    // On success the output file's name and the picture's size go to the standard output.
    Out() << '"' << QDir::toNativeSeparators(parser.value(outOpt)) << "\": " << size.width() << " x "
          << size.height() << " pixels\n";
    return 0;
}

const char* const Help =
    "Writes one 16-bit (RGB565) picture file as a PNG: each pixel's colour widened by repeating its\n"
    "top bits, so that cutting it to 16 bits again gives the file's value. A size that does not\n"
    "match the file's length is refused. Without --size, a set's logo.bin and pwrfail.bin (the size\n"
    "of its first screen), a screen's 01bkg.bin and the animation's frame files (anime.bin's frame\n"
    "size) are known by their names and the files beside them.\n"
    "Options:\n"
    "  --size WxH          the picture's width and height in pixels\n"
    "  -o, --output FILE   the PNG to write\n";

const CommandRegistrar registrar({"decode", "FILE.bin [--size WxH] -o OUT.png",
                                  "a 16-bit picture file of a set as a PNG", RunDecode, Help});

} // namespace
