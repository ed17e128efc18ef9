#pragma once

// What a picture file is, told two ways: by its name's extension (how the program chooses a decoder)
// and by its first bytes (what it really holds). When they differ, the decoder's own complaint leads
// nowhere; MisnamedPictureText says what the file is and how to mend it.

#include <QByteArrayView>
#include <QList>
#include <QString>

// Every format the program reads, still pictures and animations alike.
enum class TPictureFormat { Unknown, Bmp, Jpeg, Png, Gif };

// By the name's extension, compared without case: ".bmp", ".jpg"/".jpeg", ".png", ".gif".
TPictureFormat PictureFormatOfName(const QString& fileName);
// By the signature at the start of the bytes; Unknown when none matches.
TPictureFormat PictureFormatOfBytes(QByteArrayView head);

// When the file's first bytes are a picture of another format than its name says: the message that
// names both and the fix, e.g. "\"a.jpg\" is a BMP picture with a .jpg name: rename it to .bmp". The
// fix is a rename when the place reads that format (`readHere`), otherwise saving it in one that it
// does. Empty when the name and the bytes agree, the name is of no format read here (such a file is
// no picture), the bytes are of no format known here, or the file cannot be read (never waits on a
// pipe or a device).
QString MisnamedPictureText(const QString& fileName, const QList<TPictureFormat>& readHere);
