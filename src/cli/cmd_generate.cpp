/*
 * Runs the "generate" command. It checks the options and then loads the project with the command
 * line's animation speed and splash picture applied during loading. It collects warnings from the
 * splash decoder, from the project and from an optional translation, and prints them all before
 * --strict may stop the run without writing anything. Last, it fills a TGenerateJob from the
 * project, the digit folder, the output folder and the options, and passes it to Generate. A
 * --language run changes the texts only in this run's copy and writes to a folder named after the
 * language unless --output is given.
 */
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include "commands.h"
#include "base/terror.h"
#include "output/animation.h"
#include "base/datafolders.h"
#include "output/generate.h"
#include "output/splash.h"
#include "document/screentexts.h"
#include "projectload.h"

#include <memory>

namespace {

// Error line behind the command's name; returns status 1.
int Fail(const QString& message)
{
    Err() << "tarvolt-cli generate: " << message << '\n';
    return 1;
}

int RunGenerate(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption splashOpt("splash", "splash picture (BMP, JPEG or PNG)", "IMAGE");
    // The default "100" means the value is always present, so the number check below also covers a
    // run without --gif-speed.
    const QCommandLineOption speedOpt("gif-speed", "milliseconds per animation frame", "MS", "100");
    const QCommandLineOption resOpt("res", "folder with the clock's digit files", "DIR");
    const QCommandLineOption outOpt("output", "output folder", "DIR");
    const QCommandLineOption forceOpt("force", "empty an --output folder that holds no earlier output");
    const QCommandLineOption strictOpt("strict", "a warning is an error: write nothing");
    const QCommandLineOption progressOpt("progress", "print a line as each screen is written");
    const QCommandLineOption ditherOpt("dither", "dithering of pictures, instead of the project's", "MODE");
    const QCommandLineOption languageOpt("language", "the screens' texts in LANG, from PROJECT.LANG.po", "LANG");
    parser.addOptions({splashOpt, speedOpt, resOpt, outOpt, forceOpt, strictOpt, progressOpt, ditherOpt, languageOpt});
    // On a parse error the parser's own message is shown, such as an unknown option or a missing
    // value.
    if (!parser.parse(QStringList{"generate"} + args))
        return Fail(parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return Fail("usage: tarvolt-cli generate PROJECT.lcd [--splash IMAGE] [--gif-speed MS] [--res DIR] "
                    "[--output DIR [--force]] [--strict] [--progress] [--dither MODE] [--language LANG]");
    bool ok = false;
    const int speed = parser.value(speedOpt).toInt(&ok);
    // A value that is not a number leaves ok false; a number must lie from 0 to MaxAnimationSpeed.
    if (!ok || speed < 0 || speed > MaxAnimationSpeed)
        return Fail(QString("--gif-speed takes a whole number from 0 to %1").arg(MaxAnimationSpeed));
    // Left empty when --dither is absent, and then the job keeps the project's own setting.
    std::optional<TDither> dither;
    if (parser.isSet(ditherOpt)) {
        dither = DitherFromName(parser.value(ditherOpt));
        if (!dither)
            return Fail(QString("--dither takes one of %1").arg(DitherNames().join(", ")));
    }

    // This absolute path is what every later step gets: the loader, the translation lookup and the
    // language folder.
    const QString projectFile = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    QImage splashPicture;
    QString splashFile;
    QStringList warnings;
    if (parser.isSet(splashOpt)) {
        splashFile = parser.value(splashOpt);
        // Existence is checked first, so a missing file gets a different message from one that
        // cannot be decoded.
        if (!QFileInfo::exists(splashFile))
            return Fail(QString("\"%1\": no such file").arg(splashFile));
        QStringList decoder;
        // decoder collects the decoder's warnings; each one is then credited to the splash file.
        splashPicture = LoadPictureFile(splashFile, &decoder);
        if (splashPicture.isNull())
            return Fail(QString("\"%1\": not a BMP, JPEG or PNG picture").arg(splashFile));
        for (const QString& w : std::as_const(decoder))
            warnings << QString("\"%1\": %2 (used by the splash picture)").arg(splashFile, w);
    }
    // The splash picture and the speed are program settings: in place before the project's splash
    // settings are applied, as in the designer.
    const auto p = LoadCliProject(projectFile, [&](TProject& project) {
        project.Animation().SetSpeed(speed);
        if (!splashPicture.isNull())
            project.Splash().SetPicture(splashPicture, splashFile);
    });
    // A GIF that cannot be decoded leaves the animation out, as in the designer: a warning.
    warnings += ProjectWarnings(*p);

    // The texts are replaced in this run's copy of the project only; the project file is not written.
    const QString language = parser.value(languageOpt);
    // Non-null only with --language. It later chooses the output folder and the line with the
    // translated count.
    std::unique_ptr<TScreenLanguage> translated;
    if (parser.isSet(languageOpt)) {
        const TPoCatalog catalog = ReadTranslation(projectFile, language);
        // Notes go straight to the error stream and are not added to warnings, so --strict does
        // not stop on them.
        for (const QString& note : catalog.Notes)
            Err() << "tarvolt-cli generate: note: " << TranslationFile(projectFile, language) << ": " << note << '\n';
        translated = std::make_unique<TScreenLanguage>(p->Project.Screens(), p->Project.PowerFail(), catalog,
                                                       language);
        warnings += translated->Warnings();
    }
    // The warnings are printed before the --strict check, so the user sees what caused the
    // refusal.
    PrintWarnings("generate", warnings);
    if (parser.isSet(strictOpt) && !warnings.isEmpty())
        return Fail("--strict: nothing written because of the warnings above");

    // With --language and no --output, the output goes to the language folder beside the project;
    // in every other case the --output value is passed on as it stands.
    const QString output = parser.isSet(outOpt) || !translated
                               ? parser.value(outOpt)
                               : LanguageOutputFolder(projectFile, language);
    // The digit files come from --res when it is given, otherwise from the program's res folder.
    TGenerateJob job = p->Project.GenerateJob(
        parser.isSet(resOpt) ? parser.value(resOpt) : ProgramResFolder(), output);
    // The language's folder is held to what an --output folder is: new, empty or an earlier output.
    job.Force = parser.isSet(forceOpt);
    if (dither)
        job.Dither = *dither;
    // The callback gets a zero-based index: index 0 of 5 prints "Screen 1 of 5". The flush makes
    // each line appear as its screen is finished.
    if (parser.isSet(progressOpt))
        job.OnScreen = [](int index, int count) {
            Out() << "Screen " << index + 1 << " of " << count << '\n';
            Out().flush();
        };
    // Generate returns the folder it wrote, and that folder is what gets reported.
    const QString out = Generate(job);
    Out() << "Files for SD-card prepared in " << QDir::toNativeSeparators(out) << '\n';
    // The translated count is printed only for a --language run.
    if (translated)
        Out() << language << ": " << translated->TranslatedCount() << " of " << translated->TextCount()
              << " texts translated\n";
    return 0;
}

const char* const Help =
    "Options:\n"
    "  --splash IMAGE   the splash picture (BMP, JPEG or PNG); the built-in one when not given\n"
    "  --gif-speed MS   milliseconds per animation frame (default 100)\n"
    "  --res DIR        the clock's digit files (default: \"res\" beside the program)\n"
    "  --output DIR     write into DIR instead of the folder named after the project (its path\n"
    "                   without the extension). DIR must be new, empty or an earlier output (one\n"
    "                   that holds \"lcdconfig\"); Generate deletes every file in it.\n"
    "  --force          empty an --output folder that is none of these all the same\n"
    "  --strict         a warning (a picture or GIF that is missing, cannot be decoded or decodes\n"
    "                   with a warning) is an error: nothing is written, the status is 1\n"
    "  --progress       print a line as each screen's files are written\n"
    "  --dither MODE    how pictures go to 16 bits: none, ordered or diffusion (default: the\n"
    "                   project's setting)\n"
    "  --language LANG  put the translations of PROJECTNAME.LANG.po (beside the project) in place of\n"
    "                   the screens' texts and write into PROJECTNAME-LANG beside the project\n"
    "                   (or --output). Untranslated, empty and fuzzy messages keep the project's\n"
    "                   text. Warned of (errors with --strict): a character of a status line or\n"
    "                   clock the panel's font cannot show, one a free text's font lacks, and a\n"
    "                   translation larger than its element or past the screen's edge. The project\n"
    "                   file is not changed.\n"
    "\n"
    "Never emptied, whatever the options: the project's folder or any folder above it, the home\n"
    "folder or any folder above it, a root folder, a folder that is a link, and a folder that holds\n"
    "the project file, a picture or GIF it uses, the splash picture or the digit files.\n";

const CommandRegistrar registrar(
    {"generate",
     "PROJECT.lcd [--splash IMAGE] [--gif-speed MS] [--res DIR] [--output DIR [--force]] [--strict] "
     "[--progress] [--dither MODE] [--language LANG]",
     "write the SD-card file set of a project", RunGenerate, Help});

} // namespace
