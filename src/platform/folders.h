#pragma once
// Where a user's files go that cannot live beside the program, and which program folders are no
// place for them.

#include <QString>

namespace Platform {

// The folder for the user's settings file of a program installed for every user: the desktop's
// configuration folder (~/.config/<program>), or on Windows %APPDATA%\tarvolt-designer, which
// roams with the user.
QString UserSettingsFolder();

// Whether the system keeps programs for every user in this folder or below it (Windows' Program
// Files); such a folder is shared even where this user may write to it.
bool IsSharedProgramFolder(const QString& folder);

// Whether this user can create a file in the folder: what the folder's permissions say, and on
// Windows what creating one shows, since the permission bits Qt reads there tell little.
bool CanCreateFilesIn(const QString& folder);

} // namespace Platform
