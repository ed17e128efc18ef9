// The translation file reader on arbitrary bytes. A TError is a correct refusal. Beyond not
// crashing, it keeps two promises checked here: every message it accepts is found again by its
// context and msgid, and written back as a template message it reads back to the same message.

#include "base/pofile.h"
#include "base/terror.h"
#include "fuzzcommon.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

const QString Name = QStringLiteral("fuzz.po");

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TPoCatalog po;
    try {
        po = ReadPo(bytes, Name);
    } catch (const TError&) {
        return 0;
    }
    for (const TPoMessage& m : po.Messages) {
        if (po.Find(m.Id, m.HasContext ? &m.Context : nullptr) != &m)
            Finding("an accepted message is not found by its context and msgid");
        TPoCatalog again;
        try {
            again = ReadPo(PotMessage(m), Name);
        } catch (const TError&) {
            Finding("a message written back is refused");
        }
        if (again.Messages.size() != 1)
            Finding("a message written back reads as another number of messages");
        const TPoMessage& r = again.Messages[0];
        if (r.Id != m.Id || r.HasContext != m.HasContext || r.Context != m.Context || r.Text != m.Text ||
            r.References != m.References || r.ExtractedComments != m.ExtractedComments ||
            r.TranslatorComments != m.TranslatorComments)
            Finding("a message written back reads as another message");
    }
    return 0;
}
