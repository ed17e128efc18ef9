#pragma once

// The program's one-byte code page (Windows-1251, Cyrillic). Texts that the panel or the project file
// see (element texts, formats, file names in the project) are held in it; these two helpers are the
// only place where they meet Unicode.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QList>
#include <QStringList>
#include <QStringView>
#include <utility>

// Each character the code page holds becomes its byte; any other character becomes '?'.
QByteArray ToCodePage(QStringView text);

// Every byte decodes to one character.
QString FromCodePage(QByteArrayView bytes);

// The characters of `text` that the code page cannot hold (and ToCodePage turns into '?'), each once,
// in the order they first appear; empty when it holds them all.
QString CharactersNotInCodePage(QStringView text);

// The panel's card is FAT, where names that differ only in case are one file. Of the given relative
// paths ("00/01.elm", '/' between folders), each pair that would be one file or folder on the card,
// in the order they first occur.
QList<std::pair<QString, QString>> SameNamesOnCard(const QStringList& paths);
