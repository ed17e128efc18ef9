#include "download.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/regularfile.h"
#include "base/terror.h"
#include "device/panellink.h"
#include "device/panelprotocol.h"
#include "device/virtualpanel.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <climits>
#include <limits>

namespace {

constexpr int kRussian = 1049;

void ProcessEvents()
{
    QCoreApplication::processEvents();
}

bool EndsWithSeparator(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) || (Platform::BackslashSeparates() && path.endsWith(QLatin1Char('\\')));
}

} // namespace

TDownload::TDownload(TPanelLink* link, QObject* parent) : QObject(parent), link_(link) {}

QString TDownload::RelativeName(const QString& folder, const QString& path)
{
    const QString d = QDir::fromNativeSeparators(folder);
    const QString f = QDir::fromNativeSeparators(path);
    const qsizetype at = f.indexOf(d, 0, Platform::FileNameCase());
    return at < 0 ? f : f.mid(at + d.size());
}

QByteArray TDownload::PanelName(const QString& relativeName, int maxBytes, QString* why)
{
    // Where a backslash is an ordinary character of a name, on the panel it would split the name.
    if (!Platform::BackslashSeparates() && relativeName.contains(QLatin1Char('\\'))) {
        *why = tr("the name holds a backslash, which the panel takes as a folder separator");
        return {};
    }
    QString name = relativeName;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QByteArray bytes = ToCodePage(name);
    if (bytes.isEmpty() || bytes.contains('\0')) {
        *why = tr("the name is empty or holds a zero character");
        return {};
    }
    if (FromCodePage(bytes) != name) {
        *why = tr("the name has characters that the panel's code page (Windows-1251) lacks");
        return {};
    }
    if (bytes.size() > maxBytes) {
        *why = tr("the name takes %1 bytes, a report holds at most %2").arg(bytes.size()).arg(maxBytes);
        return {};
    }
    return bytes;
}

void TDownload::Fail(const QString& text, bool warn)
{
    lastError_ = text;
    stopped_ = true;
    if (warn)
        emit Warning(text);
    else
        emit LogLine(text, true);
}

bool TDownload::Exchange(bool awaitReply)
{
    QString error;
    if (!link_->SendCommand(link_->ReportBuffer(), &error)) {
        // The panel did not get the report, so no answer will come: the command ends here.
        Fail(error, true);
        return false;
    }
    if (!awaitReply)
        return true;
    switch (link_->AwaitReply()) {
    case TPanelLink::TReply::Answered:
        return true;
    case TPanelLink::TReply::TimedOut:
        Fail(linktext::NoAnswer(), false);
        return false;
    case TPanelLink::TReply::Removed:
        Fail(linktext::NoAnswerRemoved(), false);
        return false;
    }
    return false;
}

bool TDownload::SendName(quint8 code, const QByteArray& name)
{
    link_->ClearReportBuffer();
    QByteArray& buf = link_->ReportBuffer();
    buf[0] = panel::kReportId;
    buf[1] = char(code);
    // PanelName has kept the name within the report, its terminating zero included.
    std::copy(name.begin(), name.end(), buf.begin() + panel::kNameOffset);
    return Exchange(true);
}

bool TDownload::Start()
{
    QString why;
    if (!link_->BeginCommand(&why)) {
        lastError_ = why;
        emit LogLine(why, true);
        return false;
    }
    lastError_.clear();
    problems_ = 0;
    stopped_ = false;
    running_ = true;
    cancelRequested_ = false;
    cancelled_ = false;
    touched_.clear();
    marked_ = false;
    fullWrite_ = false;
    panel_.reset();
    if (const THIDDevice* d = link_->CurrentDevice())
        panel_ = d->Info();
    LoadRecord();
    return true;
}

void TDownload::Cancel()
{
    if (running_)
        cancelRequested_ = true;
}

bool TDownload::Begin()
{
    emit ProgressVisible(true);
    ProcessEvents();
    link_->ClearReportBuffer();
    QByteArray& buf = link_->ReportBuffer();
    buf[0] = panel::kReportId;
    buf[1] = char(panel::cmdBeginTransfer);
    clock_.start();
    return Exchange(true);
}

void TDownload::End()
{
    QByteArray& buf = link_->ReportBuffer();
    buf[0] = panel::kReportId;
    buf[1] = char(panel::cmdEndTransfer);
    if (!Exchange(true))
        return;
    buf[1] = char(panel::cmdFinish);
    Exchange(false);
}

void TDownload::Finish(TOutcome* outcome)
{
    if (stopped_) {
        *outcome = TOutcome::Failed;
        emit ProgressVisible(false);
    } else if (cancelled_) {
        *outcome = TOutcome::Cancelled;
    }
    UpdateRecord(*outcome);
    running_ = false;
    cancelRequested_ = false;
    link_->EndCommand();
}

TDownload::TOutcome TDownload::WriteAll(const QString& folder)
{
    return WriteFolder(folder, false);
}

TDownload::TOutcome TDownload::WriteChanged(const QString& folder)
{
    return WriteFolder(folder, true);
}

TDownload::TOutcome TDownload::WriteFolder(const QString& folder, bool changedOnly)
{
    if (folder.isEmpty()) {
        lastError_ = languageId_ == kRussian
                         ? QStringLiteral("Выберите папку с загружаемыми файлами")
                         : QStringLiteral("Please select a directory with downloading files");
        emit Warning(lastError_);
        return TOutcome::Refused;
    }
    if (!Start())
        return TOutcome::Refused;
    folder_ = folder;
    TOutcome outcome = TOutcome::Done;
    std::vector<TStep> steps;
    QString p = folder;
    if (!p.isEmpty() && EndsWithSeparator(p))
        p.chop(1);
    Collect(p, steps);
    if (const QString why = Refusal(steps); !why.isEmpty()) {
        // Before anything is sent: the card must not get half of a set that cannot work.
        lastError_ = why;
        emit Warning(why);
        running_ = false;
        link_->EndCommand();
        return TOutcome::Refused;
    }
    int unchanged = 0;
    fullWrite_ = !changedOnly || !KeepChanged(steps, &unchanged);
    MarkUnfinished(steps);
    if (Begin() && Run(steps)) {
        emit ProgressVisible(false);
        ProcessEvents();
        emit LogLine(tr("Done"), true);
        End();
        if (!fullWrite_)
            emit LogLine(tr("%1 file(s) unchanged and skipped").arg(unchanged), true);
    }
    Finish(&outcome);
    return outcome;
}

QString TDownload::SentIntoItself(const QString& folder, const QString& card)
{
    // A virtual panel whose card is the folder being sent, or inside it, would write into what it
    // reads (and find its own files again on the next look).
    const QString c = CanonicalPath(card);
    const QString f = CanonicalPath(folder);
    if (c != f && !c.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/')))
        return {};
    return tr("The folder \"%1\" cannot be sent to the virtual panel whose card is the folder \"%2\": a "
              "folder cannot be sent into itself")
        .arg(QDir::toNativeSeparators(f), QDir::toNativeSeparators(c));
}

QString TDownload::Refusal(const std::vector<TStep>& steps) const
{
    if (panel_ && panel_->Path.startsWith(QLatin1String(TVirtualPanel::kPathPrefix))) {
        const QString why =
            SentIntoItself(folder_, panel_->Path.mid(qsizetype(qstrlen(TVirtualPanel::kPathPrefix))));
        if (!why.isEmpty())
            return why;
    }
    QStringList names;
    for (const TStep& step : steps)
        if (step.Kind == TStep::TKind::File || step.Kind == TStep::TKind::Folder)
            names << RecordKey(step.Path);
    const auto same = SameNamesOnCard(names);
    if (!same.isEmpty())
        return tr("\"%1\" and \"%2\" would be one file on the panel's card, where names that differ only in "
                  "case are the same: rename one of them")
            .arg(QDir::toNativeSeparators(same.first().first), QDir::toNativeSeparators(same.first().second));
    return {};
}

QString TDownload::RecordKey(const QString& path) const
{
    const QString key = QDir(folder_).relativeFilePath(path);
    if (key.isEmpty() || key.startsWith(QLatin1String("../")) || key == QLatin1String("..") ||
        QDir::isAbsolutePath(key))
        return {};
    return key;
}

void TDownload::LoadRecord()
{
    record_ = TSentRecord();
    recordWhy_.clear();
    recordLoad_ = panel_ ? record_.Load(TSentRecord::FileFor(recordFolder_, *panel_), *panel_, &recordWhy_)
                         : TSentRecord::TLoad::Missing;
}

void TDownload::MarkUnfinished(const std::vector<TStep>& steps)
{
    if (!panel_)
        return;
    TSentRecord record = record_;
    bool any = false;
    for (const TStep& step : steps) {
        const QString key = step.Kind == TStep::TKind::File ? RecordKey(step.Path) : QString();
        if (!key.isEmpty()) {
            record.Set(key, TSentFile{0, {}, false});
            any = true;
        }
    }
    if (!any)
        return;
    marked_ = true;
    try {
        record.Save(TSentRecord::FileFor(recordFolder_, *panel_), *panel_);
    } catch (const TError& e) {
        emit LogLine(tr("The record of what was sent could not be written: %1").arg(e.Message()), true);
    }
}

bool TDownload::KeepChanged(std::vector<TStep>& steps, int* unchanged)
{
    if (!panel_)
        return false;
    const TSentRecord& record = record_;
    switch (recordLoad_) {
    case TSentRecord::TLoad::Missing:
        emit LogLine(tr("No record of an earlier download to this panel: writing every file"), true);
        return false;
    case TSentRecord::TLoad::Damaged:
        emit LogLine(tr("Warning: the record of earlier downloads \"%1\" is not usable (%2): writing every "
                        "file")
                         .arg(QDir::toNativeSeparators(TSentRecord::FileFor(recordFolder_, *panel_)), recordWhy_),
                     true);
        return false;
    case TSentRecord::TLoad::Loaded:
        break;
    }
    if (panel_->SerialNumber.isEmpty()) {
        // Another panel of the same kind would have the same record: say whose record this is.
        emit LogLine(tr("This panel reports no serial number, so it cannot be told from another %1:%2: "
                        "assuming it is the panel last written with these ids, on %3 from \"%4\"")
                         .arg(panel_->VendorId, 4, 16, QLatin1Char('0'))
                         .arg(panel_->ProductId, 4, 16, QLatin1Char('0'))
                         .arg(QLocale::system().toString(record.Written.toLocalTime(), QLocale::ShortFormat),
                              QDir::toNativeSeparators(record.Folder)),
                     true);
    }

    QSet<QString> present; // folded: the card ignores case
    std::vector<TStep> kept;
    for (const TStep& step : steps) {
        if (step.Kind != TStep::TKind::File) {
            kept.push_back(step);
            continue;
        }
        const QString key = RecordKey(step.Path);
        present.insert(key.toCaseFolded());
        TSentFile now;
        // Only a file whose size and SHA-256 both equal what was sent whole is left out.
        const TSentFile* sent = key.isEmpty() ? nullptr : record.Find(key);
        if (sent && HashFile(step.Path, &now) && now == *sent) {
            ++*unchanged;
            continue;
        }
        kept.push_back(step);
    }
    // A folder is made when a file of it is sent, or when the record knows nothing below it (new).
    std::vector<TStep> result;
    for (size_t i = 0; i < kept.size(); ++i) {
        const TStep& step = kept[i];
        if (step.Kind == TStep::TKind::Folder) {
            const QString below = step.Path + QLatin1Char('/');
            const QString keyBelow = RecordKey(step.Path) + QLatin1Char('/');
            bool needed = std::any_of(kept.begin() + qsizetype(i) + 1, kept.end(), [&](const TStep& s) {
                return s.Kind == TStep::TKind::File && s.Path.startsWith(below);
            });
            needed = needed || std::none_of(record.Files.keyBegin(), record.Files.keyEnd(), [&](const QString& k) {
                         return k.startsWith(keyBelow, Qt::CaseInsensitive);
                     });
            if (!needed)
                continue;
        }
        result.push_back(step);
    }
    steps = std::move(result);
    for (auto it = record.Files.cbegin(); it != record.Files.cend(); ++it) {
        if (present.contains(it.key().toCaseFolded()))
            continue;
        // Named as the panel knows it, like the log's "Save file: " lines.
        QString shown = QLatin1Char('/') + it.key();
        shown.replace(QLatin1Char('/'), QLatin1Char('\\'));
        emit LogLine(tr("Not on the PC any more, still on the card: %1").arg(shown), true);
    }
    return true;
}

void TDownload::UpdateRecord(TOutcome outcome)
{
    const bool clean = outcome == TOutcome::Done && problems_ == 0;
    if (!panel_ || folder_.isEmpty() || (touched_.isEmpty() && !(clean && fullWrite_) && !marked_))
        return;
    // What the command found, and what it did since: the files it marked unfinished and never began
    // to send hold what they held. A damaged record is replaced by what this command knows.
    TSentRecord record = record_;
    bool allWhole = true;
    for (auto it = touched_.cbegin(); it != touched_.cend(); ++it) {
        record.Set(it.key(), it->value_or(TSentFile{0, {}, false}));
        allWhole = allWhole && it->has_value();
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString folder = CanonicalPath(folder_);
    if (!touched_.isEmpty()) {
        record.Written = now;
        record.Folder = folder;
    }
    if (clean && fullWrite_) {
        record.WrittenInFull = now;
        record.FullFolder = folder;
    } else if (!touched_.isEmpty() && (record.FullFolder != folder || !allWhole)) {
        // The card no longer holds that folder as it was written whole.
        record.WrittenInFull = QDateTime();
        record.FullFolder.clear();
    }
    try {
        record.Save(TSentRecord::FileFor(recordFolder_, *panel_), *panel_);
    } catch (const TError& e) {
        emit LogLine(tr("The record of what was sent could not be written: %1").arg(e.Message()), true);
    }
}

QDateTime TDownload::WrittenInFull(const QString& folder) const
{
    const THIDDevice* d = link_->CurrentDevice();
    if (!d || folder.isEmpty())
        return {};
    TSentRecord record;
    QString why;
    const QString file = TSentRecord::FileFor(recordFolder_, d->Info());
    if (record.Load(file, d->Info(), &why) != TSentRecord::TLoad::Loaded ||
        record.FullFolder != CanonicalPath(folder))
        return {};
    return record.WrittenInFull;
}

TDownload::TOutcome TDownload::WriteSelected(const QString& folder, const QStringList& files)
{
    if (!Start())
        return TOutcome::Refused;
    folder_ = folder;
    TOutcome outcome = TOutcome::Done;
    std::vector<TStep> steps;
    for (const QString& file : files)
        steps.push_back(FileStep(file));
    MarkUnfinished(steps);
    if (Begin() && Run(steps)) {
        emit LogLine(tr("Done"), true);
        End();
        emit ProgressVisible(false);
    }
    Finish(&outcome);
    return outcome;
}

TDownload::TStep TDownload::FileStep(const QString& path) const
{
    const QFileInfo info(path);
    return {TStep::TKind::File, path, {}, {}, info.isFile() ? info.size() : 0};
}

void TDownload::Collect(const QString& p, std::vector<TStep>& steps)
{
    // Sorted by name so that a download always runs in the same order; the panel does not care.
    const QFileInfoList entries =
        QDir(p.isEmpty() ? QStringLiteral("/") : p)
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString path = p + QLatin1Char('/') + entry.fileName();
        if (!entry.isDir()) {
            if (IsTemporaryFileName(entry.fileName()))
                steps.push_back({TStep::TKind::Note, {}, {},
                                 tr("Skipped a temporary file that an interrupted save left: %1")
                                     .arg(RelativeName(folder_, path).replace(QLatin1Char('/'), QLatin1Char('\\')))});
            else
                steps.push_back(FileStep(path));
            continue;
        }
        if (Platform::IsLink(entry)) {
            // A link may lead back up the tree; its folder is not walked.
            steps.push_back(
                {TStep::TKind::Skip, {}, {}, tr("Skipped folder link: %1").arg(entry.fileName())});
            continue;
        }
        QString why;
        const QByteArray name =
            PanelName(entry.fileName(), panel::MaxNameLength(link_->OutputLength()), &why);
        if (name.isEmpty()) {
            steps.push_back(
                {TStep::TKind::Skip, {}, {}, tr("Skipped folder \"%1\": %2").arg(entry.fileName(), why)});
            continue;
        }
        steps.push_back({TStep::TKind::Folder, path, name, entry.fileName()});
        Collect(path, steps);
    }
}

bool TDownload::Run(const std::vector<TStep>& steps)
{
    progress_ = {};
    for (const TStep& step : steps) {
        if (step.Kind == TStep::TKind::File) {
            progress_.Total += step.Size;
            ++progress_.FilesTotal;
        }
    }
    for (const TStep& step : steps) {
        if (cancelRequested_) {
            // Between two files: what the card holds is whole. The transfer is ended properly.
            cancelled_ = true;
            emit ProgressVisible(false);
            emit LogLine(tr("Cancelled"), true);
            End();
            return false;
        }
        switch (step.Kind) {
        case TStep::TKind::Skip:
            ++problems_;
            emit LogLine(step.Text, true);
            break;
        case TStep::TKind::Note:
            emit LogLine(step.Text, true);
            break;
        case TStep::TKind::Folder:
            emit LogLine(tr("Create dir: ") + step.Text, true);
            if (!SendName(panel::cmdMakeDir, step.Name))
                return false;
            break;
        case TStep::TKind::File:
            if (!SendFile(step))
                return false;
            break;
        }
    }
    return !stopped_;
}

void TDownload::Report(bool fileFinished)
{
    const double seconds = double(clock_.nsecsElapsed()) * 1e-9;
    // A rate needs a little time and some bytes behind it to mean anything.
    if (seconds >= 0.5 && progress_.Done > 0) {
        progress_.BytesPerSecond = double(progress_.Done) / seconds;
        progress_.SecondsLeft = qint64((progress_.Total - progress_.Done) / progress_.BytesPerSecond + 0.5);
    }
    progress_.FileFinished = fileFinished;
    emit Progress(progress_);
}

bool TDownload::SendFile(const TStep& step)
{
    const QString& path = step.Path;
    const QString relative = RelativeName(folder_, path);
    QString why;
    const QByteArray name = PanelName(relative, panel::MaxNameLength(link_->OutputLength()), &why);
    QString shown = relative;
    shown.replace(QLatin1Char('/'), QLatin1Char('\\'));
    progress_.File = shown;
    if (name.isEmpty()) {
        ++problems_;
        emit LogLine(tr("Skipped file \"%1\": %2").arg(shown, why), true);
        progress_.Total -= step.Size;
        --progress_.FilesTotal;
        return true;
    }
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        // Pipes, sockets and device nodes could block a read for ever or never end.
        ++problems_;
        emit LogLine(tr("Skipped file \"%1\": not a regular file").arg(shown), true);
        --progress_.FilesTotal;
        return true;
    }
    // The file is opened before the panel is told to open its copy, so that a file that cannot be read
    // leaves the panel's copy as it was and the transfer can still be ended properly.
    // Opened without waiting and checked once open: a file swapped for a pipe since the folder was
    // looked at cannot hold the transfer up.
    QFile file;
    try {
        OpenRegularFile(file, path, std::numeric_limits<qint64>::max());
    } catch (const TError& e) {
        End();
        Fail(e.Message(), true);
        return false;
    }
    emit LogLine(tr("Save file: ") + shown, true);
    // From here the panel's copy is being replaced: until it is closed whole, the record must not
    // count it as sent.
    const QString key = RecordKey(path);
    if (!key.isEmpty())
        touched_.insert(key, std::nullopt);
    if (!SendName(panel::cmdOpenFile, name))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const int problemsBefore = problems_;

    const qint64 size = file.size();
    // The set's total counted the size seen when the folder was listed; the file may have changed.
    progress_.Total += size - step.Size;
    const qint64 full = size / panel::kDataChunk;
    const int rest = int(size - full * panel::kDataChunk);
    emit ProgressRange(int(std::min<qint64>(full, INT_MAX)));
    Report(false);
    for (qint64 i = 0; i < full; ++i) {
        if (!SendData(file, panel::kDataChunk, hash))
            return false;
        emit ProgressStep();
        ProcessEvents();
    }
    if (rest > 0 && !SendData(file, rest, hash))
        return false;
    ProcessEvents();
    file.close();
    QByteArray& buf = link_->ReportBuffer();
    buf[0] = panel::kReportId;
    buf[1] = char(panel::cmdCloseFile);
    if (!Exchange(true))
        return false;
    // The record keeps what was sent, read by the same reads: a file changed since the folder was
    // looked at is recorded as it went.
    if (!key.isEmpty() && problems_ == problemsBefore)
        touched_.insert(key, TSentFile{size, hash.result()});
    ++progress_.FilesDone;
    Report(true);
    return true;
}

bool TDownload::SendData(QFile& file, int count, QCryptographicHash& hash)
{
    QByteArray& buf = link_->ReportBuffer();
    buf[0] = panel::kReportId;
    buf[1] = char(panel::cmdFileData);
    buf[2] = char(count);
    if (file.read(buf.data() + 3, count) != count) {
        // The file changed or failed under us: close the panel's copy and end the transfer.
        const QString text = tr("Cannot read file \"%1\". %2")
                                 .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
        buf[1] = char(panel::cmdCloseFile);
        if (Exchange(true))
            End();
        Fail(text, true);
        return false;
    }
    hash.addData(QByteArrayView(buf.constData() + 3, count));
    if (!Exchange(true))
        return false;
    if (link_->ReplyStatus() == 0) {
        ++problems_;
        emit LogLine(tr("write error"), false);
    }
    progress_.Done += count;
    Report(false);
    return true;
}

QString DownloadProgressText(const TDownloadProgress& p)
{
    const QLocale locale;
    const auto size = [&locale](qint64 bytes) {
        return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    };
    QString text =
        QCoreApplication::translate("TDownload", "%1: %2 of %3").arg(p.File, size(p.Done), size(p.Total));
    if (p.BytesPerSecond > 0) {
        const qint64 s = std::max<qint64>(p.SecondsLeft, 0);
        const QString left = s >= 3600
                                 ? QString::asprintf("%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60)
                                 : QString::asprintf("%lld:%02lld", s / 60, s % 60);
        text += QCoreApplication::translate("TDownload", ", %1/s, %2 left")
                    .arg(size(qint64(p.BytesPerSecond)), left);
    }
    return text;
}
