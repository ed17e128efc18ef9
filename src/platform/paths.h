#pragma once
// How the system names and treats files: whether names differ by case, which characters separate
// folders, what counts as a link, and the text files' line break.

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace Platform {

// Whether two spellings that differ only in case name different files.
Qt::CaseSensitivity FileNameCase();

// Whether a backslash separates folders in a path (else it is an ordinary character of a name).
bool BackslashSeparates();

// A symbolic link, or an NTFS junction: an entry that leads elsewhere and is never followed when a
// folder is cleared or walked.
bool IsLink(const QFileInfo& entry);

// Removes a file or a link (never what it leads to). A read-only file goes too, as on Linux, where
// only the folder's permission counts.
bool RemoveEntry(const QString& path);

// The line break of the system's own text files.
QByteArray LineBreak();

} // namespace Platform
