// tarvolt-cli convert: a BMP, JPEG or PNG picture to the panel's 16-bit image file.

#include "commands.h"
#include "base/terror.h"
#include "base/picturepixels.h"
#include "base/picturefile.h"
#include "base/urgb.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Every file named in a message or in the summary goes through here, in double quotes and with the
// platform's own separators.
QString Quoted(const QString& fileName)
{
    return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(fileName));
}

// The parsed command line. Image and Output stay empty until given, and ParseArgs refuses to
// return without both.
struct TConvertArgs
{
    QString Image;
    QString Output;
    QSize Size; // invalid: keep the picture's own size
    TDither Dither = TDither::None;
};

// An unknown mode throws with the accepted names listed, e.g. "bad --dither "x": expected none,
// ordered, diffusion" when DitherNames gives those three.
TDither ParseDither(const QString& text)
{
    const std::optional<TDither> mode = DitherFromName(text);
    if (!mode)
        throw TError(QStringLiteral("bad --dither \"%1\": expected %2")
                         .arg(text, DitherNames().join(QStringLiteral(", "))));
    return *mode;
}

// Throws TError with a one-line reason for anything the command cannot run with.
TConvertArgs ParseArgs(const QStringList& args)
{
    TConvertArgs parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Consumes the next argument as the option's value and moves i past it, so the loop does
        // not read it again; for {"a.png", "--size"} it throws "option --size needs a value".
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw TError(QStringLiteral("option %1 needs a value").arg(arg));
            return args[++i];
        };
        if (arg == QLatin1String("-o") || arg == QLatin1String("--output"))
            parsed.Output = value();
        else if (arg == QLatin1String("--size"))
            parsed.Size = ParseSizeOption(value());
        else if (arg == QLatin1String("--dither"))
            parsed.Dither = ParseDither(value());
        else if (arg.startsWith('-') && arg.size() > 1)
            throw TError(QStringLiteral("unknown option \"%1\"").arg(arg));
        else if (parsed.Image.isNull())
            parsed.Image = arg;
        else
            throw TError(QStringLiteral("unexpected argument \"%1\"").arg(arg));
    }
    // Both checks come after the loop, so options and IMAGE may come in any order.
    if (parsed.Image.isEmpty())
        throw TError(QStringLiteral("no IMAGE given (usage: convert IMAGE -o OUT.bin [--size WxH] [--dither MODE])"));
    if (parsed.Output.isEmpty())
        throw TError(
            QStringLiteral("no output file given for %1 (use -o OUT.bin)").arg(Quoted(parsed.Image)));
    return parsed;
}

int RunConvert(const QStringList& args)
{
    const TConvertArgs parsed = ParseArgs(args);
    if (!QFileInfo(parsed.Image).isFile())
        throw TError(QStringLiteral("%1: no such file").arg(Quoted(parsed.Image)));

    QImage picture;
    // The loader's own reason is kept and the file's name is put in front of it.
    try {
        picture = LoadPictureFile(parsed.Image);
    } catch (const TError& e) {
        throw TError(QStringLiteral("%1: %2").arg(Quoted(parsed.Image), e.Message()));
    }
    // A null picture without a throw means the file could not be read as a picture, which is
    // reported as a wrong format.
    if (picture.isNull())
        throw TError(
            QStringLiteral("%1: not a BMP, JPEG or PNG picture (.bmp, .jpg, .jpeg, .png)").arg(Quoted(parsed.Image)));
    // The picture is scaled before it is dithered, so the dither pattern is made at the final
    // pixel size.
    if (parsed.Size.isValid())
        picture = ScaledCopy(picture, parsed.Size.width(), parsed.Size.height());
    // A picture alone is its own bottom layer: transparency lies on black, as on the splash screen.
    picture = Dithered(OnColour(picture, qRgb(0, 0, 0)), parsed.Dither);

    // The file is replaced in one step: a failure leaves no partial file behind.
    SavePicture16(picture, parsed.Output);
    // The byte count is two per pixel, worked in 64 bits; a 320 x 240 picture prints 153600 bytes.
    Out() << Quoted(parsed.Output) << ": " << picture.width() << " x " << picture.height() << " pixels, "
          << qint64(picture.width()) * picture.height() * 2 << " bytes\n";
    return 0;
}

const char* const Help =
    "Options:\n"
    "  -o, --output FILE   the image file to write (replaced atomically)\n"
    "  --size WxH          stretch the picture to W x H pixels first\n"
    "  --dither MODE       how the picture goes to 16 bits: none (cut to 5, 6 and 5 bits, the\n"
    "                      default), ordered or diffusion\n"
    "\n"
    "The file holds the pixels row by row from the top, two bytes each (RGB565, low byte first).\n"
    "A picture with transparency lies on black.\n";

// The registration makes the command known under "convert", with its usage line, summary and Help
// text.
const CommandRegistrar registrar({"convert", "IMAGE -o OUT.bin [--size WxH] [--dither MODE]",
                                  "writes a BMP, JPEG or PNG picture as a 16-bit (RGB565) image file, "
                                  "stretched to WxH when given, dithered when asked",
                                  &RunConvert, Help});

} // namespace
