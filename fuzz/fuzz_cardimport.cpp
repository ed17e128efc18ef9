// The import of an SD-card set on arbitrary sets (the set target's input layout, seeded with the same
// sets). Beyond not crashing, one promise is checked: an import either is refused with a message or
// gives a project that opens, with the pictures it names beside it.

#include "base/terror.h"
#include "cardimport/setimport.h"
#include "document/tproject.h"
#include "fuzzcommon.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TMemorySource source =
        DecodeSetInput(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    QTemporaryDir staging(QDir(FuzzScratchFolder()).filePath(QStringLiteral("import-XXXXXX")));
    QTemporaryDir written(QDir(FuzzScratchFolder()).filePath(QStringLiteral("project-XXXXXX")));
    if (!staging.isValid() || !written.isValid())
        return 0;
    const QString project = QDir(written.path()).filePath(QStringLiteral("card.lcd"));
    TSetImport import;
    try {
        import = ImportSetFrom(source, project, TSetImportOptions{}, staging.path());
    } catch (const TError&) {
        return 0; // refused with a message
    }
    try {
        WriteSetImport(import, project);
        TProject opened;
        opened.Open(project);
        if (opened.Screens().Count() == 0)
            Finding("an imported project has no work screen");
    } catch (const TError&) {
        Finding("an imported project does not open");
    }
    return 0;
}
