#pragma once

// The way back from the card: an SD-card set read with the panel's own reader and turned into a
// project (and the pictures it names) whose Generate writes the same set. What the set cannot say
// comes from how Generate makes each file: a work screen's background elements (texts, shapes,
// images) are one picture on the card, so they come back as the screen's background picture; the
// panel-drawn elements come back field for field from the element tables.
//
// Every import is checked by doing what the user will do next: the project is opened as a project
// file is opened, generated in memory and compared with the set file by file. Whatever does not come
// back byte for byte is named with the reason where it is known.

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class TSetSource;

class TSetImportText
{
    Q_DECLARE_TR_FUNCTIONS(TSetImportText)
};

// One file of the set that Generate of the imported project will not write as the set holds it.
struct TSetDifference
{
    QString File;    // as named in the set ("00/01.elm")
    QString Problem; // what differs and, where known, why

    QString Text() const { return File + QStringLiteral(": ") + Problem; }
};

struct TSetImportOptions
{
    // The clock's digit files Generate will copy (the program's "res" folder). When the set's own
    // digit files differ from them, they are imported too and Generate must be given them (ResFolder).
    QString ResFolder;
};

struct TSetImport
{
    // Files to write, by path relative to the project's folder: the project file (ProjectName) and
    // the pictures under "<project name>-pictures/".
    std::map<QString, QByteArray> Files;
    QString ProjectName;    // "lathe.lcd"
    QString PicturesFolder; // "lathe-pictures", relative to the project's folder
    QString SplashFile;     // "lathe-pictures/splash.bmp": Generate's --splash
    QImage SplashPicture;   // its picture
    int Speed = 100;        // the animation's milliseconds per frame (--gif-speed), from anime.bin
    // Relative to the project's folder when the set's digit files are imported, else the options'.
    QString ResFolder;
    bool OwnDigitFiles = false; // the digit files are the set's own, in "<pictures>/res"

    QStringList Refused;                    // the set reader's findings, as "check" names them
    std::vector<TSetDifference> Differences; // what Generate of the project will not write as it was
    QStringList Notes;                       // what the project holds differently from the design
};

// Reads the set in `folder` (which is only read) and makes the project `projectFile` (binary, or the
// text form for a name ending in ".json") and its pictures, without writing them; then checks them
// as described above in a temporary folder. Throws TError for a folder that holds no set (no
// lcdconfig and no screen folder) or a set whose files do not say even one work screen.
TSetImport ImportSet(const QString& folder, const QString& projectFile, const TSetImportOptions& options);

// The same from any source; `staging` is an existing empty folder the check may write into.
TSetImport ImportSetFrom(const TSetSource& source, const QString& projectFile, const TSetImportOptions& options,
                         const QString& staging);

// Writes the import's files beside `projectFile` (its folder must exist), all put in place together;
// with `withProject` false only the pictures (the designer opens the project unsaved). Throws TError
// "Cannot create file ..." for the first file that cannot be written.
void WriteSetImport(const TSetImport& import, const QString& projectFile, bool withProject = true);

// The project file's bytes of an import.
QByteArray ImportedProjectBytes(const TSetImport& import);

// The arguments of the generate command that writes the set again from the written project
// (without the program's name), e.g. {"generate", "/w/lathe.lcd", "--splash", "/w/lathe-pictures/splash.bmp"}.
QStringList GenerateArguments(const TSetImport& import, const QString& projectFile);

// A 16-bit picture file as a picture: each RGB565 pixel widened by bit replication (so RGB565 of the
// result is the file's value again). TError when the bytes are not exactly width x height pixels.
QImage DecodePicture16(const QByteArray& bytes, int width, int height);

// The size a set's screen file has by its name alone: "logo.bin" and "pwrfail.bin" (the first work
// screen's size, read from the set's "00/01.elm" beside it), "01bkg.bin" (its own screen's table),
// "aNN.bin" (anime.bin's frame size). An invalid size when the name is none of these or the set
// beside it does not say.
QSize SetFileSize(const QString& file);
