#pragma once

// The clock settings record the panel reads for the splash clock.

#include <QByteArray>
#include <QString>

class TSplash;

// The clock settings record "tm.bin" (17 bytes, little-endian, packed): both field positions, the
// digit size, the transparency and both colours as RGB565. Positions are cut into 0..65535.
QByteArray ClockSettingsRecord(const TSplash& splash);
// Writes that record, replacing any file of that name. Throws TError "Cannot create file "%s". %s"
// when the file cannot be written.
void WriteClockSettings(const TSplash& splash, const QString& fileName);
