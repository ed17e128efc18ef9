// The reader of the project's text form on large texts, for its memory: a text must cost at most a
// small multiple of its size, accepted or refused (a text of ten million small numbers once took 120
// times its size before it was refused). The input is HEAD \0 UNIT \0 TAIL (fewer parts: the whole
// input is the unit), read as HEAD, then UNIT repeated to about a megabyte, then TAIL, so that a few
// bytes stand for a text of a hundred thousand values. The heap the reader holds at its peak is
// measured through the sanitizer's allocation hooks.

#include "base/terror.h"
#include "fuzzcommon.h"
#include "project/jsonproject.h"

#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sanitizer/allocator_interface.h>

namespace {

constexpr qsizetype TextBytes = 1 << 20;
// The tree's share: a few dozen bytes of heap per byte of text at worst, and a fixed allowance for
// the reader's own tables and the project file it makes.
constexpr qint64 BytesPerTextByte = 32;
constexpr qint64 FixedAllowance = qint64(16) << 20;

bool tracking = false;
qint64 current = 0;
qint64 peak = 0;

void OnMalloc(const volatile void*, size_t size)
{
    if (!tracking)
        return;
    current += qint64(size);
    peak = std::max(peak, current);
}

void OnFree(const volatile void* p)
{
    if (tracking && p)
        current -= qint64(__sanitizer_get_allocated_size(const_cast<const void*>(p)));
}

QByteArray Expand(const QByteArray& input)
{
    const QList<QByteArray> parts = input.split('\0');
    const bool whole = parts.size() < 3;
    const QByteArray head = whole ? QByteArray() : parts[0];
    const QByteArray unit = whole ? input : parts[1];
    const QByteArray tail = whole ? QByteArray() : parts.mid(2).join('\0');
    QByteArray text = head;
    if (!unit.isEmpty())
        text += unit.repeated(std::max<qsizetype>(1, TextBytes / unit.size()));
    return text + tail;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = Expand(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    current = peak = 0;
    tracking = true;
    try {
        const QByteArray bytes = ProjectBytesFromJson(text, QStringLiteral("fuzz.json"));
    } catch (const TError&) {
    }
    tracking = false;
    if (peak > BytesPerTextByte * text.size() + FixedAllowance)
        Finding("reading a text project took more than a small multiple of its size");
    return 0;
}
