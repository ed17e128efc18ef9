/*
 * Plans and writes a project's whole output: the splash, the screen count, a folder per work
 * screen, the clock, the animation and the power-fail screen. PlanGenerate first refuses unsafe
 * output folders through CheckOutputFolder. It then builds every file in memory and records where
 * each screen's files begin. WriteGeneratePlan adds them all to one file set, removes what the
 * folder held before, and commits. A refusal during planning, such as no screen or an animation
 * off the screen, throws before WriteGeneratePlan runs.
 */
#include "output/generate.h"

#include "base/atomicfile.h"
#include "model/cformat.h"
#include "base/terror.h"
#include "model/tlcdlist.h"
#include "model/render.h"
#include "output/animation.h"
#include "output/clockrecord.h"
#include "output/digits.h"
#include "output/folders.h"
#include "output/screenfiles.h"
#include "output/splash.h"
#include "base/picturepixels.h"
#include "platform/paths.h"
#include "base/urgb.h"
#include "base/bytes.h"
#include "base/codepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A full-screen picture (the splash, the power-fail screen's background) laid on `beneath` where it
// is transparent, then dithered as asked.
TOutputFile Stretched(const QImage& picture, QSize size, const QString& fileName, TDither dither,
                      QRgb beneath = qRgb(0, 0, 0))
{
    return TOutputFile::Picture16File(fileName, ScreenPicture(picture, size, dither, beneath));
}

QString Refusal(const QString& folder, const QString& reason)
{
    return QCoreApplication::translate("output", "Generate will not empty the output folder \"%1\": %2")
        .arg(QDir::toNativeSeparators(folder), reason);
}

// The path with every link resolved; for a path that does not exist yet, its existing parent's
// resolved path followed by its own name (the output folder is created one level deep).
QString Resolved(const QString& cleanAbsolute)
{
    const QFileInfo info(cleanAbsolute);
    // canonicalFilePath resolves every link along an existing path.
    if (info.exists())
        return info.canonicalFilePath();
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    // If the parent does not exist either, its canonical path is empty, and the clean path is
    // returned unresolved.
    return parent.isEmpty() ? cleanAbsolute : QDir(parent).filePath(info.fileName());
}

// Whether `folder` is `path` or lies above it. Both are resolved absolute paths.
bool SameOrAbove(const QString& folder, const QString& path)
{
    if (folder.compare(path, Platform::FileNameCase()) == 0)
        return true;
    // The trailing slash keeps "/data/out" from being taken as above "/data/outer".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix, Platform::FileNameCase());
}

// Every file the job reads or names, as it may be found: a relative name beside the project and
// from the working folder, as the project reader looks for it.
QStringList FilesOfTheProject(const TGenerateJob& job)
{
    const QDir projectDir = QFileInfo(job.ProjectFile).absoluteDir();
    // The project file itself is included, so a folder holding it is refused.
    QStringList names{job.ProjectFile};
    auto screenNames = [&names](const TLCD& screen) {
        names << screen.BackgroundFile;
        for (const auto& e : screen.Elements()) {
            if (e->Kind == ekImage)
                names << FromCodePage(e->Text);
            if (e->Kind == ekBar)
                names << e->RedPicFile << e->YellowPicFile << e->GreenPicFile << e->BkgPicFile;
        }
    };
    for (int i = 0; i < job.Screens->Count(); ++i)
        screenNames(*job.Screens->Items(i));
    screenNames(*job.PowerFail);
    names << job.Splash->ImageFile() << job.Animation->FileName();
    const QDir res(job.ResFolder);
    if (!job.ResFolder.isEmpty())
        for (const QString& digit : DigitFileNames())
            names << res.filePath(digit);

    QStringList files;
    for (const QString& name : std::as_const(names)) {
        if (name.isEmpty())
            continue;
        // Each name is listed as found from the working folder. A relative name is listed as found
        // beside the project as well.
        files << QDir::cleanPath(QFileInfo(name).absoluteFilePath());
        if (QDir::isRelativePath(name))
            files << QDir::cleanPath(projectDir.absoluteFilePath(name));
    }
    return files;
}

} // namespace

void CheckOutputFolder(const TGenerateJob& job, const QString& folder)
{
    if (job.OutputFolder.isEmpty()) {
        // "..lcd" would name the project's own folder, "...lcd" the one above it.
        const QString name = QFileInfo(job.ProjectFile).fileName();
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot < 0 ? name : name.left(dot);
        // The stem is refused when it is empty or all dots. ".lcd" has an empty stem, and "..lcd"
        // has the stem ".".
        if (stem.isEmpty() || stem.count(QLatin1Char('.')) == stem.size())
            throw TError(QCoreApplication::translate(
                             "output", "The project file name \"%1\" has no name before its extension, so "
                                       "it names no output folder. Rename the project.")
                             .arg(name));
    }

    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The check is made on the clean, unresolved path, because resolving would turn a link into
    // its target and hide it.
    if (Platform::IsLink(QFileInfo(clean)))
        throw TError(Refusal(clean, QCoreApplication::translate(
                                        "output", "it is a link to another folder, whose files are not "
                                                  "this project's.")));
    const QString target = Resolved(clean);

    const QString projectFolder = Resolved(QDir::cleanPath(QFileInfo(job.ProjectFile).absolutePath()));
    // A target equal to or above the resolved project folder is refused, whichever links lead to
    // either.
    if (SameOrAbove(target, projectFolder))
        throw TError(Refusal(clean, QCoreApplication::translate(
                                        "output", "it is the project's own folder or a folder above it.")));
    const QString home = Resolved(QDir::cleanPath(QDir::homePath()));
    if (SameOrAbove(target, home))
        throw TError(Refusal(
            clean, QCoreApplication::translate("output", "it is the home folder or a folder above it.")));
    // The target is compared with each drive root, resolved the same way. On a Unix system this is
    // just "/".
    for (const QFileInfo& root : QDir::drives())
        if (target.compare(Resolved(QDir::cleanPath(root.absoluteFilePath())), Platform::FileNameCase()) == 0)
            throw TError(Refusal(clean, QCoreApplication::translate("output", "it is a root folder.")));

    for (const QString& file : FilesOfTheProject(job)) {
        const QFileInfo info(file);
        // A dangling link does not exist but is still a link, so it is checked too.
        if (!info.exists() && !info.isSymLink())
            continue;
        // A link is one of ours to keep where it stands; what it points to is never deleted.
        const QString where = info.isSymLink() ? QDir(Resolved(info.absolutePath())).filePath(info.fileName())
                                               : info.canonicalFilePath();
        // Only a project file strictly below the target refuses it. A path equal to the target
        // itself is let through here.
        if (where.compare(target, Platform::FileNameCase()) != 0 && SameOrAbove(target, where))
            throw TError(Refusal(
                clean, QCoreApplication::translate("output", "it holds \"%1\", which the project uses.")
                           .arg(QDir::toNativeSeparators(file))));
    }

    // The emptiness check applies only to a folder named explicitly, without --force. An existing
    // folder holding "lcdconfig" passes as earlier output.
    if (!job.OutputFolder.isEmpty() && !job.Force && QFileInfo(target).isDir()) {
        const QDir dir(target);
        const bool empty =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
        if (!empty && !QFileInfo(dir.filePath(QStringLiteral("lcdconfig"))).isFile())
            throw TError(Refusal(
                clean, QCoreApplication::translate(
                           "output", "it is not empty and holds no \"lcdconfig\", so it is no earlier "
                                     "output of Generate. Choose an empty folder, or add --force to empty "
                                     "it all the same.")));
    }
}

QString OutputFolderFor(const QString& projectFile)
{
    const QFileInfo info(projectFile);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf('.');
    // "/p/demo.lcd" gives "/p/demo". A name starting with its only dot, such as ".lcd", is kept
    // whole because dot must be above 0.
    return info.dir().absoluteFilePath(dot > 0 ? name.left(dot) : name);
}

QByteArray PowerFailRecord(const TElement& e)
{
    TRecordWriter r(ElementTableRecordSize);
    r.U8(0, ekDRO);
    r.U8(1, quint8(e.OrderNo));
    r.U16(2, quint16(e.PanelX));
    r.U16(4, quint16(e.PanelY));
    // The width is 8 × ScaleW per character of Text, and the height is 14 × ScaleH. For example, 5
    // characters at ScaleW 2 give 80.
    r.U16(6, quint16(8 * e.ScaleW * e.Text.size()));
    r.U16(8, quint16(14 * e.ScaleH));
    r.U8(12, e.ScaleW);
    r.U8(13, e.ScaleH);
    r.U16(16, ColorTo16bit(e.TextColor));
    r.U16(18, ColorTo16bit(e.BackColor));
    // The format's bytes go from offset 28, up to RecordFormatCapacity of them.
    r.Bytes(28, e.Format, RecordFormatCapacity);
    return r.Bytes();
}

TGeneratePlan PlanGenerate(const TGenerateJob& job)
{
    // All four pointers are dereferenced below without further checks.
    Q_ASSERT(job.Screens && job.PowerFail && job.Splash && job.Animation);
    const TLCDList& list = *job.Screens;
    if (list.Count() == 0)
        throw TError(QCoreApplication::translate("output", "The project has no work screen."));
    const QString out = job.OutputFolder.isEmpty() ? OutputFolderFor(job.ProjectFile) : job.OutputFolder;
    CheckOutputFolder(job, out);
    const QDir dir(out);

    TGeneratePlan plan;
    plan.OutputFolder = out;
    plan.ScreenCount = list.Count();
    TOutputFiles& files = plan.Files;

    // The first screen's orientation alone sets the size of the splash and power-fail pictures.
    const QSize splashSize = list.Items(0)->Landscape ? QSize(320, 240) : QSize(240, 320);
    // This has to come before the splash picture, clock record and animation files are built,
    // because they read the splash screen's size.
    job.Splash->SetScreenSize(splashSize);
    files.push_back(Stretched(job.Splash->Picture(), splashSize, dir.filePath("logo.bin"), job.Dither));
    // "lcdconfig" holds the screen count in one byte. A folder holding this file passes the
    // emptiness check on the next run.
    files.push_back(TOutputFile::Raw(dir.filePath("lcdconfig"), QByteArray(1, char(quint8(list.Count())))));

    for (int i = 0; i < list.Count(); ++i) {
        // The screens go into "00", "01", and so on, beneath the output folder.
        const QString folder = dir.filePath(QString::asprintf("%.02d", i));
        // ScreenStart records the index of each screen's first file. WriteGeneratePlan uses it to
        // report progress and to create that screen's folder before its files.
        plan.ScreenStart.push_back(files.size());
        plan.ScreenFolder.append(folder);
        TOutputFiles screen = ScreenFiles(*list.Items(i), folder, job.Dither);
        // Each screen's listing replaces the one before, so only the last screen's need be written.
        if (i + 1 < list.Count())
            std::erase_if(screen, [](const TOutputFile& f) { return f.Optional; });
        std::move(screen.begin(), screen.end(), std::back_inserter(files));
    }

    if (job.Splash->ClockShown()) {
        // The clock record and the digit copies are planned only while the splash shows the clock.
        files.push_back(TOutputFile::Raw(dir.filePath("tm.bin"), ClockSettingsRecord(*job.Splash)));
        // The digit files are the firmware's, copied as they are; a missing one is left out.
        const QDir res(job.ResFolder);
        for (const QString& name : DigitFileNames())
            files.push_back(TOutputFile::CopyOf(res.filePath(name), dir.filePath(name)));
    }

    // This throws when the animation does not lie on the splash screen, so the plan is never
    // returned.
    TOutputFiles animation = job.Animation->AnimationFiles(out, *job.Splash, job.Dither);
    std::move(animation.begin(), animation.end(), std::back_inserter(files));

    const TLCD& pf = *job.PowerFail;
    if (pf.Count() > 0) {
        const std::unique_ptr<TLCD> copy = PanelCopy(pf);
        // Only the first element of the panel copy goes into pwr.bin.
        files.push_back(TOutputFile::Raw(dir.filePath("pwr.bin"), PowerFailRecord(*copy->Item(0))));
    }
    // Without a background of its own, the built-in picture is used. The background colour lies
    // beneath wherever the picture is transparent.
    files.push_back(Stretched(pf.Background.isNull() ? BuiltInPowerFailPicture() : pf.Background, splashSize,
                              dir.filePath("pwrfail.bin"), job.Dither, ToQColor(pf.BackgroundColor).rgb()));
    return plan;
}

void WriteGeneratePlan(const TGeneratePlan& plan, const std::function<void(int index, int count)>& onScreen)
{
    const QString& out = plan.OutputFolder;
    try {
        // QDir::mkdir creates one level only, so the output folder's parent must already exist.
        QDir().mkdir(out);
        // Whatever an earlier Generate, or anybody else, left in the folder goes once the new set is in
        // place; a file of the new set that already holds its bytes simply stays.
        const QStringList before = FolderFiles(out);
        TFileSet set;
        size_t next = 0;
        for (size_t i = 0; i < plan.Files.size(); ++i) {
            // When i reaches a screen's first file, progress is reported and that screen's folder
            // is created before its files join the set.
            if (next < plan.ScreenStart.size() && i == plan.ScreenStart[next]) {
                if (onScreen)
                    onScreen(int(next), plan.ScreenCount);
                QDir().mkdir(plan.ScreenFolder[int(next)]);
                ++next;
            }
            AddOutputFile(set, plan.Files[i]);
        }
        // Old files are handed to the set for removal, and the set is committed only after all
        // additions and removals.
        for (const QString& file : before)
            set.Remove(file);
        set.Commit();
    } catch (const TError& e) {
        // Any TError raised while building or committing the set is rethrown with a note that the
        // folder's set is incomplete.
        throw TError(e.Message() + QLatin1Char(' ') +
                     QCoreApplication::translate("output", "The file set in \"%1\" is incomplete.")
                         .arg(QDir::toNativeSeparators(out)));
    }
}

QString Generate(const TGenerateJob& job)
{
    // Planning runs first, so every refusal is thrown before the output folder is touched.
    const TGeneratePlan plan = PlanGenerate(job);
    WriteGeneratePlan(plan, job.OnScreen);
    return plan.OutputFolder;
}
