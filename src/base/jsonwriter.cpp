/*
 * Writes JSON text into the Text buffer and hands it to Sink in pieces. Levels is a stack with one
 * entry per open object or array; it records whether anything has been written there yet and the
 * last key used. Every value first calls Next, which writes the comma, the new line, the
 * indentation and the key. Spill runs only when a container ends. Finish must come last, after
 * every container is closed.
 */
#include "base/jsonwriter.h"

#include <QLocale>
#include <charconv>
#include <iterator>
#include <cmath>
#include <cstring>

TJsonWriter::TJsonWriter(std::function<void(QByteArrayView)> sink, qsizetype chunk)
    : Sink(std::move(sink)), Chunk(chunk)
{
    // The buffer can grow past Chunk with the values written since the last End, so it gets some
    // room beyond a chunk.
    Text.reserve(size_t(Chunk) + 4096);
}

void TJsonWriter::Indent(qsizetype levels)
{
    Text.append(size_t(levels) * 4, ' ');
}

void TJsonWriter::Next(const char* key)
{
    if (Levels.empty())
        return; // the document itself
    TLevel& level = Levels.back();
    Q_ASSERT(level.Object == (key != nullptr));
    // QJsonObject keeps its keys sorted; given in that order here, they come out as it writes them.
    Q_ASSERT(!key || !level.LastKey || std::strcmp(level.LastKey, key) < 0);
    // The first member follows its bracket on a new line; each later one needs a comma first. For
    // example, {a:1, b:2} becomes "{\n    \"a\": 1,\n    \"b\": 2\n}".
    Text.append(level.Empty ? "\n" : ",\n");
    level.Empty = false;
    level.LastKey = key;
    // A member sits inside the innermost open level, so it is indented by the full depth, four
    // spaces a level.
    Indent(qsizetype(Levels.size()));
    if (key) {
        // Keys are the program's own names, which need no escapes.
        Text.push_back('"');
        Text.append(key);
        Text.append("\": ");
    }
}

void TJsonWriter::Begin(const char* key, bool object)
{
    Next(key);
    Text.push_back(object ? '{' : '[');
    // The level is pushed after its bracket is written, so the bracket itself is placed at the
    // parent's depth.
    Levels.push_back({object});
}

void TJsonWriter::End(bool object)
{
    Q_ASSERT(!Levels.empty() && Levels.back().Object == object);
    // An empty container is written with its brackets on two lines, as QJsonDocument does.
    Levels.pop_back();
    Text.push_back('\n');
    Indent(qsizetype(Levels.size()));
    Text.push_back(object ? '}' : ']');
    if (Levels.empty())
        Text.push_back('\n');
    // Only closing a container flushes, so a long run of values can push Text well past Chunk
    // before it is sent.
    Spill();
}

void TJsonWriter::BeginObject(const char* key)
{
    Begin(key, true);
}

void TJsonWriter::EndObject()
{
    End(true);
}

void TJsonWriter::BeginArray(const char* key)
{
    Begin(key, false);
}

void TJsonWriter::EndArray()
{
    End(false);
}

void TJsonWriter::Value(const char* key, bool value)
{
    Next(key);
    Text.append(value ? "true" : "false");
}

void TJsonWriter::Integer(const char* key, qint64 value)
{
    Next(key);
    // A qint64 needs at most 20 characters including the sign, so the conversion never runs out of
    // room.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    Text.append(digits, size_t(end - digits));
}

void TJsonWriter::Value(const char* key, double value)
{
    Next(key);
    if (std::isfinite(value)) {
        // The shortest digits that read back as the same double; NaN and infinity have no JSON
        // form, so they become null.
        const QByteArray number = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
        Text.append(number.constData(), size_t(number.size()));
    } else {
        Text.append("null");
    }
}

void TJsonWriter::Value(const char* key, const QString& value)
{
    Next(key);
    Text.push_back('"');
    String(value);
    Text.push_back('"');
}

void TJsonWriter::String(const QString& text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    const auto escape = [this](char16_t u) {
        const char bytes[] = {'\\', 'u', Hex[(u >> 12) & 0xF], Hex[(u >> 8) & 0xF], Hex[(u >> 4) & 0xF], Hex[u & 0xF]};
        Text.append(bytes, sizeof bytes);
    };
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = s + text.size();
    while (s != end) {
        const char16_t u = *s++;
        if (u < 0x80) {
            switch (u) {
            case '"': Text.append("\\\""); break;
            case '\\': Text.append("\\\\"); break;
            case '\b': Text.append("\\b"); break;
            case '\f': Text.append("\\f"); break;
            case '\n': Text.append("\\n"); break;
            case '\r': Text.append("\\r"); break;
            case '\t': Text.append("\\t"); break;
            default:
                if (u < 0x20)
                    escape(u);
                else
                    Text.push_back(char(u));
            }
        } else if (u < 0x800) {
            // Two-byte UTF-8: 0x044F becomes 0xD1 0x8F.
            Text.push_back(char(0xC0 | (u >> 6)));
            Text.push_back(char(0x80 | (u & 0x3F)));
        } else if (u < 0xD800 || u > 0xDFFF) {
            Text.push_back(char(0xE0 | (u >> 12)));
            Text.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            Text.push_back(char(0x80 | (u & 0x3F)));
        } else if (u < 0xDC00 && s != end && *s >= 0xDC00 && *s <= 0xDFFF) {
            // A high and low surrogate pair combine into one code point: D83D DE00 gives 0x1F600,
            // written as four bytes.
            const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(*s++) - 0xDC00);
            Text.push_back(char(0xF0 | (c >> 18)));
            Text.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            Text.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            Text.push_back(char(0x80 | (c & 0x3F)));
        } else {
            escape(u); // a surrogate without its other half: no UTF-8 for it
        }
    }
}

void TJsonWriter::Spill()
{
    // Once a chunk's worth has built up, everything in Text is sent, and clear() keeps its
    // capacity for the next chunk.
    if (qsizetype(Text.size()) >= Chunk) {
        Sink(QByteArrayView(Text.data(), qsizetype(Text.size())));
        Text.clear(); // keeps the room
    }
}

void TJsonWriter::Finish()
{
    Q_ASSERT(Levels.empty());
    // An empty buffer is not sent. Text is cleared afterwards, so a second Finish sends nothing.
    if (!Text.empty())
        Sink(QByteArrayView(Text.data(), qsizetype(Text.size())));
    Text.clear();
}
