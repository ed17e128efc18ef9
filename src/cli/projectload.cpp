/*
 * Shared project loading for headless commands. LoadCliProject creates the project and runs the
 * optional prepare step on it while it is still empty. It then opens the file and keeps the open
 * result beside the project. ProjectWarnings and PrintWarnings turn that result into stderr lines.
 * LoadProjectForConversion bypasses TProject and only re-serializes the loaded screens.
 */
#include "projectload.h"

#include "commands.h"
#include "model/fontcheck.h"

std::unique_ptr<TCliProject> LoadCliProject(const QString& fileName,
                                            const std::function<void(TProject&)>& prepare)
{
    auto p = std::make_unique<TCliProject>();
    // Runs before Open, so the settings it applies are in place while the file is read.
    if (prepare)
        prepare(p->Project);
    p->Result = p->Project.Open(fileName);
    return p;
}

QStringList ProjectWarnings(const TCliProject& project)
{
    // The warnings come in a fixed order: missing files, decoding warnings, the animation error,
    // then font-metric warnings.
    QStringList warnings = project.Result.Missing + project.Result.Warnings;
    if (!project.Result.AnimationError.isEmpty())
        warnings << QStringLiteral("%1 (used by the splash animation)").arg(project.Result.AnimationError);
    warnings += TextFontWarnings(project.Project.Screens(), project.Project.PowerFail());
    return warnings;
}

void PrintWarnings(const char* command, const QStringList& warnings)
{
    for (const QString& w : warnings)
        Err() << "tarvolt-cli " << command << ": warning: " << w << '\n';
    Err().flush();
}

TConvertedProject LoadProjectForConversion(const QString& fileName)
{
    TLCDList list;
    TLCD powerFail;
    // The splash settings as the file holds them: a GIF that is not at hand is kept all the same.
    const TLoadResult result = LoadProject(fileName, list, powerFail);
    // The form the file was read in is returned with the bytes, so the caller knows which of the
    // two forms it had.
    return {ProjectBytes(list, powerFail, result.Splash), result.Form};
}
