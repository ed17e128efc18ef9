// File > Import SD-card set: a set's files back into a project.

#include "base/datafolders.h"
#include "cardimport/setimport.h"
#include "project/jsonproject.h"
#include "ui/umain.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

void TMForm::CreateImportCommands()
{
    if (!hooks_.ImportSetFolder)
        hooks_.ImportSetFolder = [this] {
            const QString folder = QFileDialog::getExistingDirectory(this, tr("Import SD-card set"), DialogFolder());
            // The project is not to go onto the card: the next dialog opens beside the set's folder.
            if (!folder.isEmpty())
                RememberFolder(QDir::cleanPath(folder));
            return folder;
        };
    if (!hooks_.ImportReport)
        hooks_.ImportReport = [this](const QString& text) {
            QMessageBox::information(this, tr("Import SD-card set"), text);
        };
    connect(acImportSet, &QAction::triggered, this, [this] { ImportSetCommand(); });
}

void TMForm::ImportSetCommand()
{
    if (!AskSaveAndGoOn())
        return;
    const QString folder = hooks_.ImportSetFolder();
    if (folder.isEmpty())
        return;
    const QString project = hooks_.SaveProjectName();
    if (project.isEmpty())
        return;
    Guard([&] {
        TSetImportOptions options;
        options.ResFolder = ProgramResFolder();
        const TSetImport import = ImportSet(folder, project, options);
        // The pictures are the project's from now on; the project itself waits for Save.
        WriteSetImport(import, project, false);
        // The splash picture and the speed are the program's: in place before the project's splash
        // settings are applied, as Generate's command line has them.
        project_.Splash().SetPicture(import.SplashPicture,
                                     QFileInfo(project).absoluteDir().filePath(import.SplashFile));
        project_.Animation().SetSpeed(import.Speed);
        const QByteArray bytes = ImportedProjectBytes(import);
        const bool opened = LoadIntoWindow(project, [&] {
            return project_.OpenRecovered(bytes, project, ProjectFormForName(project));
        });
        if (!opened)
            return;
        project_.SetModified(true);
        if (TLCD* s = ActiveScreen()) {
            s->SelectElement(nullptr);
            s->Invalidate();
        }
        StatusLine(nullptr);

        QStringList lines{tr("The SD-card set \"%1\" is open as the unsaved project \"%2\"; its pictures are in "
                             "\"%3\".")
                              .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(project),
                                   QDir::toNativeSeparators(QFileInfo(project).absoluteDir().filePath(
                                       import.PicturesFolder)))};
        lines << import.Notes;
        if (import.Differences.empty())
            lines << tr("Generate writes the same files as the card holds.");
        else
            lines << tr("Generate will not write these files as the card holds them:");
        for (const TSetDifference& d : import.Differences)
            lines << QStringLiteral("  ") + d.Text();
        if (!import.Refused.isEmpty())
            lines << tr("The panel refuses these files of the set:");
        for (const QString& r : import.Refused)
            lines << QStringLiteral("  ") + r;
        if (import.OwnDigitFiles)
            lines << tr("The set's clock digits are not the program's; they are in \"%1\".")
                         .arg(QDir::toNativeSeparators(QFileInfo(project).absoluteDir().filePath(import.ResFolder)));
        hooks_.ImportReport(lines.join(QLatin1Char('\n')));
    });
}
