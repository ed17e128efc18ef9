// The designer: tarvolt-designer [--splash IMAGE] [PROJECT.lcd]

#include "base/terror.h"
#include "base/picturefile.h"
#include "dialogs/propmessages.h"
#include "model/fontcheck.h"
#include "platform/fonts.h"
#include "platform/windowconsole.h"
#include "ui/appicon.h"
#include "ui/umain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

static int PrintVersion()
{
    std::printf("tarvolt-designer %s\n", TARVOLT_VERSION);
    std::fflush(stdout);
    return 0;
}

int main(int argc, char** argv)
{
    Platform::UseParentConsole();
    // Answered before the window system is needed, so that it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--version") == 0)
            return PrintVersion();
    }
    Platform::ChooseFontEngine();
    QApplication app(argc, argv);
    UseProgramFonts();
    QApplication::setApplicationName(QStringLiteral("tarvolt-designer"));
    QApplication::setApplicationVersion(QStringLiteral(TARVOLT_VERSION));
    // The desktop entry's name: the desktop matches the running window to it (and to its icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("tarvolt-designer"));
    QApplication::setWindowIcon(ApplicationIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Screen designer for Tarvolt RU"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption splashOpt(QStringLiteral("splash"),
                                       QStringLiteral("Show IMAGE (BMP, JPEG or PNG) as the splash picture."),
                                       QStringLiteral("IMAGE"));
    parser.addOption(splashOpt);
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("The project (*.lcd) to open."),
                                 QStringLiteral("[PROJECT.lcd]"));
    // Printed here rather than by the parser, which on Windows puts them in a message box whenever the
    // program has no console window of its own, even when it was started from one or into a file.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "tarvolt-designer: %s\n", qPrintable(parser.errorText()));
        return 1;
    }
    if (parser.isSet(QStringLiteral("version")))
        return PrintVersion();
    const bool help = parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
    if (help || parser.positionalArguments().size() > 1) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        std::fflush(stdout);
        return help ? 0 : 2;
    }

    TMForm form;
    // Shown first: what the project and the picture bring up (questions, notices) then stands over the
    // window, in the language the window speaks.
    form.show();
    if (parser.isSet(splashOpt)) {
        const QString file = QFileInfo(parser.value(splashOpt)).absoluteFilePath();
        try {
            const QImage picture = LoadPictureFile(file);
            if (picture.isNull())
                throw TError(propmsg::NoPicture(file));
            form.SetSplashPicture(picture, file);
        } catch (const TError& e) {
            QMessageBox::critical(&form, TMForm::ProgramName(), e.Message());
        }
    }
    // The last project may have come back modified (a picture had to be found again).
    if (!parser.positionalArguments().isEmpty() && form.AskSaveAndGoOn())
        form.OpenProjectFile(QFileInfo(parser.positionalArguments().first()).absoluteFilePath());
    return app.exec();
}
