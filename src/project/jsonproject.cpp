/*
 * Converts a project between its binary record bytes and a JSON text form. Writing walks the bytes
 * through tables of TField (key, byte offset, storage type) with a TRecordReader and emits
 * indented JSON through TWriter. Reading first parses the whole text into a TValue tree that
 * remembers where each value began (TParser), then checks that tree against the same tables
 * through TObject, rebuilding the bytes with TRecordWriter. Because both directions use the same
 * tables, the text lists keys in record order. Every reading error is a TFault with line and
 * column, which ProjectBytesFromJson turns into a TError naming the file.
 */
#include "project/jsonproject.h"

#include "base/atomicfile.h"
#include "base/bytes.h"
#include "base/codepage.h"
#include "base/terror.h"
#include "model/elementkind.h"
#include "project/lcdfile.h"
#include "project/lcdlayout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <tuple>

namespace {

using namespace lcdlayout;

QString Tr(const char* text)
{
    // Translates in the "jsonproject" context; Expect uses it for the names marked with
    // QT_TRANSLATE_NOOP.
    return QCoreApplication::translate("jsonproject", text);
}

// ---- The fields, in the order the text lists them --------------------------------------------

enum class TType { Bool, U8, U16, I16, I32, Color, Float, Text, Kind };

struct TField
{
    // One field of a fixed record: its key in the text, its byte offset in the record, how it is
    // stored there, and for texts the byte capacity handed to ShortText on both sides.
    const char* Key;
    qsizetype Offset;
    TType Type;
    qsizetype Capacity = 0; // texts
};

// The splash settings in the project header; writer and reader both use this order.
constexpr TField SplashFields[] = {
    {"GifLoaded", hGifLoaded, TType::Bool},
    {"GifLeft", hGifLeft, TType::I32},
    {"GifTop", hGifTop, TType::I32},
    {"GifFile", hGifFile, TType::Text, 255},
    {"ClockShown", hClockShown, TType::Bool},
    {"ClockTransparent", hClockTransparent, TType::Bool},
    {"HoursLeft", hHoursLeft, TType::I32},
    {"HoursTop", hHoursTop, TType::I32},
    {"MinutesLeft", hMinutesLeft, TType::I32},
    {"MinutesTop", hMinutesTop, TType::I32},
    {"DigitWidth", hDigitWidth, TType::I32},
    {"DigitHeight", hDigitHeight, TType::I32},
    {"ClockDigitColor", hDigitColor, TType::Color},
    {"ClockBackColor", hBackColor, TType::Color},
};

// A screen header's fields as the text names them. The element count and the displayed size are
// handled apart in WriteScreen and ReadScreen.
constexpr TField ScreenFields[] = {
    {"Landscape", sLandscape, TType::Bool},
    {"BackgroundColor", sBackColor, TType::Color},
    {"BackgroundFile", sBackFile, TType::Text, 255},
};

// The element's fields before and after its colours.
constexpr TField ElementFieldsBefore[] = {
    {"Kind", eKind, TType::Kind},    {"OrderNo", eOrderNo, TType::U8}, {"Reserved", eReserved, TType::I16},
    {"PanelX", eX, TType::U16},      {"PanelY", eY, TType::U16},       {"PanelW", eW, TType::U16},
    {"PanelH", eH, TType::U16},      {"MaxVal", eMaxVal, TType::U16},  {"ScaleW", eScaleW, TType::U8},
    {"ScaleH", eScaleH, TType::U8},  {"RedPct", eRedPct, TType::U8},   {"YellowPct", eYellowPct, TType::U8},
    {"Value", eValue, TType::Float},
};
// Both writer and reader take these fields after the kind-dependent colour keys.
constexpr TField ElementFieldsAfter[] = {
    {"ShapeType", eShapeType, TType::U8},
    {"ShowAsAxis", eShowAsAxis, TType::U8},
    {"AxisColor", eAxisColor, TType::Color},
    {"AxisNum", eAxisNum, TType::U8},
    {"Format", eFormat, TType::Text, 10},
    {"Text", eText, TType::Text, 254},
    {"LedMode", eLedMode, TType::U8},
    {"RedPicFile", eRedFile, TType::Text, 250},
    {"YellowPicFile", eYellowFile, TType::Text, 250},
    {"GreenPicFile", eGreenFile, TType::Text, 250},
    {"BkgPicFile", eBkgFile, TType::Text, 250},
    {"BlinkInterval", eBlinkInterval, TType::U16},
    {"FontName", eFontName, TType::Text, 30},
    {"FontSize", eFontSize, TType::I32},
    {"FontBold", eBold, TType::Bool},
    {"FontItalic", eItalic, TType::Bool},
};

// The record's first colour is the LED's on colour and the shape's pen; every other kind keeps its
// text colour there, which the writer also puts in the text-colour field, so the text names it once.
constexpr TField LedColors[] = {{"OnColor", eColor1, TType::Color},
                                {"OffColor", eColor2, TType::Color},
                                {"TextColor", eTextColor, TType::Color}};
constexpr TField ShapeColors[] = {{"PenColor", eColor1, TType::Color},
                                  {"BackColor", eColor2, TType::Color},
                                  {"TextColor", eTextColor, TType::Color}};
// No first-colour key here: ReadScreen copies TextColor into eColor1 for these kinds.
constexpr TField OtherColors[] = {{"TextColor", eTextColor, TType::Color},
                                  {"BackColor", eColor2, TType::Color}};

// The kind byte picks the colour keys. Every kind other than LED or Shape, unknown numbers
// included, gets OtherColors.
std::span<const TField> ColorFields(int kind)
{
    if (kind == ekLED)
        return LedColors;
    if (kind == ekShape)
        return ShapeColors;
    return OtherColors;
}

struct TKindName
{
    quint8 Kind;
    const char* Name;
};
// The names Kind is written with. A kind byte missing from this table is written and read as its
// plain number.
constexpr TKindName KindNames[] = {{ekDRO, "DRO"},     {ekLED, "LED"},       {ekBar, "Bar"},
                                   {ekShift, "Shift"}, {ekStatus, "Status"}, {ekText, "Text"},
                                   {ekImage, "Image"}, {ekShape, "Shape"},   {ekClock, "Clock"}};

// ---- Writing ----------------------------------------------------------------------------------

void AppendString(QByteArray& out, const QString& text)
{
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        // Compared unsigned, because a signed char would make every byte of 0x80 or more fall
        // below 0x20 and be escaped.
        const auto u = quint8(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

QByteArray HexBits(quint32 v)
{
    char buf[16];
    // A quoted "0x" and eight upper-case hex digits, e.g. 255 becomes "0x000000FF".
    std::snprintf(buf, sizeof buf, "\"0x%08X\"", v);
    return buf;
}

// The stored colour keeps red in its low byte: 0x00FF8040 is written "#4080FF". A value with any
// bit of its top byte set has no #RRGGBB form, so all its bits are written as hex, which ReadColor
// accepts back.
QByteArray ColorText(quint32 c)
{
    if ((c & 0xFF000000u) != 0)
        return HexBits(c);
    char buf[16];
    std::snprintf(buf, sizeof buf, "\"#%02X%02X%02X\"", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

QByteArray FloatText(float v)
{
    // Infinity and NaN have no JSON number, so their bits are written as hex; ReadFloat reads such
    // a string back as bits.
    if (!std::isfinite(v)) {
        quint32 bits;
        std::memcpy(&bits, &v, 4);
        return HexBits(bits);
    }
    char buf[64];
    // Without a format, to_chars gives the shortest text that reads back to the same float.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    Q_ASSERT(ec == std::errc());
    return QByteArray(buf, end - buf);
}

// Builds the indented text. depth_ is the nesting level and first_ says whether the current
// container has no entry yet. Key writes the comma, line break and indent in front of each entry.
// Open and Close must pair. The key is null for the root and for array items.
class TWriter
{
  public:
    void Open(const char* key, char bracket)
    {
        Key(key);
        out_ += bracket;
        ++depth_;
        first_ = true;
    }
    void Close(char bracket)
    {
        --depth_;
        // An empty container closes on its own line, as "{}" or "[]". first_ is then false, so the
        // next sibling gets its comma.
        if (!first_) {
            out_ += '\n';
            Indent();
        }
        out_ += bracket;
        first_ = false;
    }
    void Raw(const char* key, const QByteArray& value)
    {
        Key(key);
        out_ += value;
    }
    // Reads the field's bytes at its offset and writes them in the form ReadField accepts back for
    // the same type.
    void Field(const TRecordReader& r, const TField& f)
    {
        switch (f.Type) {
        case TType::Bool:
            Raw(f.Key, r.U8(f.Offset) ? "true" : "false");
            break;
        case TType::U8:
            Raw(f.Key, QByteArray::number(r.U8(f.Offset)));
            break;
        case TType::U16:
            Raw(f.Key, QByteArray::number(r.U16(f.Offset)));
            break;
        case TType::I16:
            Raw(f.Key, QByteArray::number(r.I16(f.Offset)));
            break;
        case TType::I32:
            Raw(f.Key, QByteArray::number(r.I32(f.Offset)));
            break;
        case TType::Color:
            Raw(f.Key, ColorText(r.U32(f.Offset)));
            break;
        case TType::Float:
            Raw(f.Key, FloatText(r.F32(f.Offset)));
            break;
        case TType::Text: {
            QByteArray s;
            AppendString(s, FromCodePage(r.ShortText(f.Offset, f.Capacity)));
            Raw(f.Key, s);
            break;
        }
        case TType::Kind: {
            const quint8 kind = r.U8(f.Offset);
            QByteArray s = QByteArray::number(kind);
            // The kind's name when the table has one, else the number.
            for (const TKindName& k : KindNames)
                if (k.Kind == kind)
                    s = QByteArray("\"") + k.Name + '"';
            Raw(f.Key, s);
            break;
        }
        }
    }
    QByteArray Finish() { return out_ + '\n'; }

  private:
    void Key(const char* key)
    {
        // The root at depth 0 gets no comma, line break or indent before it.
        if (depth_ > 0) {
            if (!first_)
                out_ += ',';
            out_ += '\n';
            Indent();
        }
        first_ = false;
        if (key) {
            AppendString(out_, QString::fromLatin1(key));
            out_ += ": ";
        }
    }
    // Two spaces for each level.
    void Indent() { out_ += QByteArray(2 * depth_, ' '); }

    QByteArray out_;
    int depth_ = 0;
    bool first_ = true;
};

// Writes the screen block at `pos` and returns the offset after it.
qsizetype WriteScreen(TWriter& w, const char* key, QByteArrayView lcd, qsizetype pos)
{
    // A header followed by sCount element records of ElementRecordSize bytes each. The offset
    // returned has moved past all of them, e.g. 3 elements give pos + ScreenHeaderSize +
    // 3·ElementRecordSize.
    const TRecordReader h(lcd.sliced(pos, ScreenHeaderSize));
    w.Open(key, '{');
    for (const TField& f : ScreenFields)
        w.Field(h, f);
    w.Open("elements", '[');
    const int count = h.U8(sCount);
    pos += ScreenHeaderSize;
    for (int i = 0; i < count; ++i, pos += ElementRecordSize) {
        const TRecordReader r(lcd.sliced(pos, ElementRecordSize));
        w.Open(nullptr, '{');
        for (const TField& f : ElementFieldsBefore)
            w.Field(r, f);
        // The kind byte of this very record picks the colour keys, as ReadScreen does when it
        // reads them back.
        for (const TField& f : ColorFields(r.U8(eKind)))
            w.Field(r, f);
        for (const TField& f : ElementFieldsAfter)
            w.Field(r, f);
        w.Close('}');
    }
    w.Close(']');
    w.Close('}');
    return pos;
}

// ---- Reading: a JSON value tree that remembers where each value began ----------------------------

struct TPos
{
    // Both count from 1. Columns count characters, not bytes.
    int Line = 1, Column = 1;
};

// One parsed value and the position where it began. Only the members for its Kind are filled: Flag
// for Bool, Token for Number, Text for String, Items for Array, and Members for Object, with each
// key's position in KeyAt at the same index.
struct TValue
{
    enum Type { Null, Bool, Number, String, Array, Object } Kind = Null;
    TPos At;
    bool Flag = false;
    // A view into the parsed text, so that text must outlive the tree.
    QByteArrayView Token; // a number as written, in the text being read
    QString Text;
    QList<TValue> Items;
    QList<std::pair<QString, TValue>> Members;
    QList<TPos> KeyAt;
};

class TFault : public std::exception
{
  public:
    // A position and a message. ProjectBytesFromJson formats it as "line L, column C: message".
    TFault(TPos at, QString what) : At(at), What(std::move(what)) {}
    TPos At;
    QString What;
};

// Far deeper than the schema goes; the limit keeps damaged input from taking the stack.
constexpr int MaxDepth = 32;
// No list of a project holds more values (screens, elements on a screen), and no object of it more
// keys than this. A longer one is refused as soon as it outgrows it, so that a file of millions of
// values costs no more than the few it takes to tell.
constexpr qsizetype MaxListValues = std::max(MaxScreens, MaxElementsPerScreen);
constexpr qsizetype MaxObjectKeys = 64;
// Every value of a project takes at least this many bytes of its text: a key of four letters or more
// with its quotes, colon and comma, or an object of such keys in a list. A text with more values than
// its size allows for is no project, and is refused before its tree outgrows a small multiple of it.
constexpr qsizetype MinBytesPerValue = 8;

// A recursive-descent JSON parser over bytes. i_ is the byte index and pos_ the line and column at
// i_. valuesLeft_ is a budget of values: an 800-byte text may hold 800 / 8 + 64 = 164 values
// before it is refused.
class TParser
{
  public:
    explicit TParser(QByteArrayView text) : s_(text), valuesLeft_(text.size() / MinBytesPerValue + 64)
    {
        if (s_.startsWith("\xEF\xBB\xBF"))
            i_ = 3;
    }

    TValue Document()
    {
        // The whole text must be a single value, with only whitespace around it.
        Space();
        TValue v = Value(0);
        Space();
        if (i_ < s_.size())
            throw TFault(pos_, QCoreApplication::translate("jsonproject", "unexpected text after the project"));
        return v;
    }

  private:
    [[noreturn]] void Fail(const QString& what) const { throw TFault(pos_, what); }

    // Keys and short texts come back thousands of times (every element has the same keys, colours
    // repeat): one copy of each is shared, which keeps a large project's tree a small multiple of
    // its text.
    QString Shared(QString text)
    {
        // A text longer than 16 keeps its own copy. Shorter ones are kept once in shared_, and
        // later equal texts return that copy, which QString's implicit sharing lets every holder
        // use.
        if (text.size() > 16)
            return text;
        const auto it = shared_.constFind(text);
        if (it != shared_.cend())
            return *it;
        // Spare capacity is dropped before the copy is kept for good.
        text.squeeze();
        shared_.insert(text);
        return text;
    }

    // Gives '\0' at the end, so callers that must tell the end from a NUL byte also ask AtEnd.
    char Peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    bool AtEnd() const { return i_ >= s_.size(); }

    // Moves past one byte; columns count characters, so continuation bytes do not count.
    void Step()
    {
        const auto c = quint8(s_[i_++]);
        if (c == '\n') {
            ++pos_.Line;
            pos_.Column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++pos_.Column;
        }
    }

    void Space()
    {
        // Only JSON's four whitespace bytes are skipped. The comment test comes after them, so a
        // comment is reported where it starts.
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            Step();
        // People add comments to JSON by habit; the text form has none, and saying so is what helps.
        if (Peek() == '/' && (s_.sliced(i_).startsWith("//") || s_.sliced(i_).startsWith("/*")))
            Fail(QCoreApplication::translate("jsonproject", "comments are not allowed in a text project"));
    }

    void Expect(char c, const char* what)
    {
        // Peek gives '\0' at the end, so AtEnd chooses between the two messages.
        if (Peek() != c || AtEnd()) {
            if (AtEnd())
                Fail(QCoreApplication::translate("jsonproject", "the file ends where %1 should be").arg(Tr(what)));
            Fail(QCoreApplication::translate("jsonproject", "expected %1").arg(Tr(what)));
        }
        Step();
    }

    TValue Value(int depth)
    {
        // The depth is checked before anything else, and one value of the budget is spent before
        // the value is read, so a deep or very long text fails early.
        if (depth > MaxDepth)
            Fail(QCoreApplication::translate("jsonproject", "values nested too deeply"));
        TValue v;
        // Recorded before any byte of the value is consumed, so the schema's messages point at its
        // first character.
        v.At = pos_;
        if (AtEnd())
            Fail(QCoreApplication::translate("jsonproject", "the file ends where a value should be"));
        if (--valuesLeft_ < 0)
            Fail(QCoreApplication::translate("jsonproject", "more values than a project of this size holds"));
        const char c = Peek();
        if (c == '{') {
            v.Kind = TValue::Object;
            Step();
            Space();
            if (Peek() == '}') {
                Step();
                return v;
            }
            for (;;) {
                Space();
                const TPos keyAt = pos_;
                if (Peek() != '"') {
                    if (AtEnd())
                        Fail(QCoreApplication::translate("jsonproject", "the file ends inside an object"));
                    Fail(QCoreApplication::translate("jsonproject", "expected a key in double quotes"));
                }
                // Checked before the key is read, so the key after the 64th fails at its own
                // position.
                if (v.Members.size() >= MaxObjectKeys)
                    Fail(QCoreApplication::translate("jsonproject", "more than %1 keys in one object; no object of a project has so many")
                             .arg(MaxObjectKeys));
                // The key's text is taken before ':' is expected; duplicates are left for TObject
                // to refuse.
                QString key = Shared(String());
                Space();
                Expect(':', QT_TRANSLATE_NOOP("jsonproject", "':'"));
                Space();
                TValue member = Value(depth + 1);
                v.Members.append({std::move(key), std::move(member)});
                v.KeyAt.append(keyAt);
                Space();
                if (Peek() == ',') {
                    Step();
                    continue;
                }
                Expect('}', QT_TRANSLATE_NOOP("jsonproject", "',' or '}'"));
                v.Members.squeeze();
                v.KeyAt.squeeze();
                return v;
            }
        }
        if (c == '[') {
            v.Kind = TValue::Array;
            Step();
            Space();
            if (Peek() == ']') {
                Step();
                return v;
            }
            for (;;) {
                Space();
                // One over the limit still reaches the schema, which names the list and its limit.
                if (v.Items.size() > MaxListValues)
                    Fail(QCoreApplication::translate("jsonproject", "more than %1 values in one list; no list of a project holds so many")
                             .arg(MaxListValues));
                v.Items.append(Value(depth + 1));
                Space();
                if (Peek() == ',') {
                    Step();
                    continue;
                }
                Expect(']', QT_TRANSLATE_NOOP("jsonproject", "',' or ']'"));
                v.Items.squeeze();
                return v;
            }
        }
        if (c == '"') {
            v.Kind = TValue::String;
            v.Text = Shared(String());
            return v;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            v.Kind = TValue::Number;
            v.Token = Number();
            return v;
        }
        // Matched by prefix: "trueish" takes "true" and leaves "ish", which the enclosing
        // container or Document then refuses.
        for (const auto& [word, kind, flag] :
             {std::tuple{"true", TValue::Bool, true}, std::tuple{"false", TValue::Bool, false},
              std::tuple{"null", TValue::Null, false}}) {
            if (s_.sliced(i_).startsWith(QByteArrayView(word))) {
                for (size_t k = 0; k < std::strlen(word); ++k)
                    Step();
                v.Kind = kind;
                v.Flag = flag;
                return v;
            }
        }
        Fail(QCoreApplication::translate("jsonproject", "expected a value"));
    }

    // JSON's number grammar: an optional minus, then 0 or digits that do not start with 0, an
    // optional fraction and an optional exponent. The text is returned as written and converted
    // only when the schema knows the field's type. For "01", the 0 ends the number and the
    // container refuses the 1.
    QByteArrayView Number()
    {
        const qsizetype start = i_;
        auto digits = [this] {
            const qsizetype from = i_;
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9')
                Step();
            return i_ - from;
        };
        if (Peek() == '-')
            Step();
        if (Peek() == '0') {
            Step();
        } else if (digits() == 0) {
            Fail(QCoreApplication::translate("jsonproject", "expected a digit"));
        }
        if (Peek() == '.') {
            Step();
            if (digits() == 0)
                Fail(QCoreApplication::translate("jsonproject", "expected a digit"));
        }
        if (Peek() == 'e' || Peek() == 'E') {
            Step();
            if (Peek() == '+' || Peek() == '-')
                Step();
            if (digits() == 0)
                Fail(QCoreApplication::translate("jsonproject", "expected a digit"));
        }
        return s_.sliced(start, i_ - start);
    }

    int Hex4()
    {
        int v = 0;
        // Four hex digits of either case make one 16-bit unit, e.g. "00e9" gives 233.
        for (int k = 0; k < 4; ++k) {
            const char h = Peek();
            int d;
            if (h >= '0' && h <= '9')
                d = h - '0';
            else if (h >= 'a' && h <= 'f')
                d = h - 'a' + 10;
            else if (h >= 'A' && h <= 'F')
                d = h - 'A' + 10;
            else if (AtEnd())
                Fail(QCoreApplication::translate("jsonproject", "the file ends inside a text"));
            else
                Fail(QCoreApplication::translate("jsonproject", "expected four hexadecimal digits after \\u"));
            v = v * 16 + d;
            Step();
        }
        return v;
    }

    // A text in double quotes, which must be UTF-8.
    QString String()
    {
        Step(); // the opening quote
        QString out;
        for (;;) {
            if (AtEnd())
                Fail(QCoreApplication::translate("jsonproject", "the file ends inside a text"));
            const auto c = quint8(Peek());
            if (c == '"') {
                Step();
                return out;
            }
            if (c < 0x20)
                Fail(QCoreApplication::translate("jsonproject", "a control character in a text must be written as an escape"));
            if (c == '\\') {
                Step();
                const char e = Peek();
                if (AtEnd())
                    Fail(QCoreApplication::translate("jsonproject", "the file ends inside a text"));
                switch (e) {
                case '"':
                    out += u'"';
                    break;
                case '\\':
                    out += u'\\';
                    break;
                case '/':
                    out += u'/';
                    break;
                case 'b':
                    out += u'\b';
                    break;
                case 'f':
                    out += u'\f';
                    break;
                case 'n':
                    out += u'\n';
                    break;
                case 'r':
                    out += u'\r';
                    break;
                case 't':
                    out += u'\t';
                    break;
                case 'u': {
                    Step();
                    // The position of the first hex digit, where surrogate faults are reported.
                    const TPos at = pos_;
                    const int u = Hex4();
                    if (QChar::isHighSurrogate(char16_t(u))) {
                        if (Peek() != '\\' || i_ + 1 >= s_.size() || s_[i_ + 1] != 'u')
                            throw TFault(at, QCoreApplication::translate("jsonproject", "a \\u escape of a first surrogate needs a second one"));
                        Step();
                        Step();
                        const int low = Hex4();
                        if (!QChar::isLowSurrogate(char16_t(low)))
                            throw TFault(at, QCoreApplication::translate("jsonproject", "a \\u escape of a first surrogate needs a second one"));
                        out += QChar(char16_t(u));
                        out += QChar(char16_t(low));
                    } else if (QChar::isLowSurrogate(char16_t(u))) {
                        throw TFault(at, QCoreApplication::translate("jsonproject", "a \\u escape of a second surrogate without a first"));
                    } else {
                        out += QChar(char16_t(u));
                    }
                    // continue rather than break: Hex4 has already moved past the digits, and the
                    // Step after the switch would skip a byte of the text.
                    continue;
                }
                default:
                    Fail(QCoreApplication::translate("jsonproject", "unknown escape in a text"));
                }
                // Moves past the single escape letter.
                Step();
                continue;
            }
            // One UTF-8 sequence, checked in full (no overlong forms, no surrogates).
            int len = c < 0x80             ? 1
                      : (c & 0xE0) == 0xC0 ? 2
                      : (c & 0xF0) == 0xE0 ? 3
                      : (c & 0xF8) == 0xF0 ? 4
                                           : 0;
            // The lead byte gives the length: 0xxxxxxx one, 110xxxxx two, 1110xxxx three, 11110xxx
            // four. A continuation byte or a byte of 0xF8 and up gets 0 and is refused, as is a
            // sequence cut off by the end of the text.
            if (len == 0 || i_ + len > s_.size())
                Fail(QCoreApplication::translate("jsonproject", "not UTF-8"));
            // The payload bits of the lead byte; each continuation byte then adds six.
            char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
            for (int k = 1; k < len; ++k) {
                const auto b = quint8(s_[i_ + k]);
                if ((b & 0xC0) != 0x80)
                    Fail(QCoreApplication::translate("jsonproject", "not UTF-8"));
                cp = (cp << 6) | (b & 0x3F);
            }
            constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            // Shortest forms only: C0 80 decodes to 0, but a two-byte sequence must reach at least
            // 0x80, so it is refused. Values above 0x10FFFF and the surrogate range are refused
            // too.
            if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                Fail(QCoreApplication::translate("jsonproject", "not UTF-8"));
            // A character beyond 0xFFFF becomes a surrogate pair.
            if (cp > 0xFFFF) {
                out += QChar(QChar::highSurrogate(cp));
                out += QChar(QChar::lowSurrogate(cp));
            } else {
                out += QChar(char16_t(cp));
            }
            // One Step for each byte, so only the lead byte counts as a column.
            for (int k = 0; k < len; ++k)
                Step();
        }
    }

    QSet<QString> shared_;
    QByteArrayView s_;
    qsizetype valuesLeft_;
    qsizetype i_ = 0;
    TPos pos_;
};

// ---- Reading: the schema ------------------------------------------------------------------------

class TObject
{
  public:
    // Wraps an object value together with its dotted path for messages. Non-objects and keys that
    // appear twice are refused at once, the repeat reported at its own key's position. Get records
    // each key it takes, so NoOthers can report whatever is left.
    TObject(const TValue& v, QString path) : v_(v), path_(std::move(path))
    {
        if (v.Kind != TValue::Object)
            throw TFault(v.At, Where() + QCoreApplication::translate("jsonproject", "expected an object"));
        QSet<QString> seen;
        for (qsizetype i = 0; i < v.Members.size(); ++i) {
            if (seen.contains(v.Members[i].first))
                throw TFault(v.KeyAt[i],
                             Where() + QCoreApplication::translate("jsonproject", "the key \"%1\" appears twice").arg(v.Members[i].first));
            seen.insert(v.Members[i].first);
        }
    }

    const QString& Path() const { return path_; }
    // The root has an empty path, so its messages get no prefix.
    QString Where() const { return path_.isEmpty() ? QString() : path_ + QStringLiteral(": "); }
    // E.g. "screens[0]" and "elements" give "screens[0].elements".
    QString PathOf(const QString& key) const { return path_.isEmpty() ? key : path_ + u'.' + key; }

    const TValue& Get(const QString& key)
    {
        for (qsizetype i = 0; i < v_.Members.size(); ++i)
            if (v_.Members[i].first == key) {
                used_ << key;
                return v_.Members[i].second;
            }
        // A missing key has no position of its own, so it is reported where the object begins.
        throw TFault(v_.At, Where() + QCoreApplication::translate("jsonproject", "the key \"%1\" is missing").arg(key));
    }
    // A key that may be left out: null when it is.
    const TValue* Find(const QString& key)
    {
        for (qsizetype i = 0; i < v_.Members.size(); ++i)
            if (v_.Members[i].first == key)
                return &Get(key);
        return nullptr;
    }

    // After every expected key was taken: any other key is a mistake that would otherwise be lost.
    void NoOthers() const
    {
        for (qsizetype i = 0; i < v_.Members.size(); ++i)
            if (!used_.contains(v_.Members[i].first))
                throw TFault(v_.KeyAt[i], Where() + QCoreApplication::translate("jsonproject", "unknown key \"%1\"").arg(v_.Members[i].first));
    }

  private:
    // A reference into the tree, which must outlive this object.
    const TValue& v_;
    QString path_;
    QStringList used_;
};

[[noreturn]] void Bad(const TValue& v, const QString& path, const QString& what)
{
    // E.g. "splash.GifLeft: expected an integer …", at the value's position.
    throw TFault(v.At, path + QStringLiteral(": ") + what);
}

qint64 Integer(const TValue& v, const QString& path, qint64 least, qint64 most)
{
    const QString want = QCoreApplication::translate("jsonproject", "expected an integer %1..%2").arg(least).arg(most);
    if (v.Kind != TValue::Number)
        Bad(v, path, want);
    qint64 n = 0;
    const char* b = v.Token.constData();
    const char* e = b + v.Token.size();
    // from_chars must consume the whole token: "1.0" and "1e3" stop early and are refused, as are
    // values beyond the range or beyond qint64. E.g. 256 for a U8 field fails, because most is
    // 255.
    const auto [end, ec] = std::from_chars(b, e, n);
    if (ec != std::errc() || end != e || n < least || n > most)
        Bad(v, path, want);
    return n;
}

// "0x" and eight hexadecimal digits: a 32-bit value as it is stored.
bool HexBitsValue(const QString& t, quint32& out)
{
    // Exactly ten characters. Each digit is checked as ASCII before isxdigit, which takes only
    // byte values, so a non-ASCII digit that toUInt might accept is refused.
    if (t.size() != 10 || !(t.startsWith(u"0x") || t.startsWith(u"0X")))
        return false;
    for (qsizetype i = 2; i < t.size(); ++i)
        if (t[i].unicode() >= 128 || !std::isxdigit(t[i].unicode()))
            return false;
    bool ok = false;
    out = QStringView(t).sliced(2).toUInt(&ok, 16);
    return ok;
}

quint32 ReadColor(const TValue& v, const QString& path)
{
    const QString want = QCoreApplication::translate("jsonproject", "expected a colour \"#RRGGBB\" or a colour value \"0xXXXXXXXX\"");
    if (v.Kind != TValue::String)
        Bad(v, path, want);
    const QString& t = v.Text;
    quint32 value = 0;
    if (t.size() == 7 && t[0] == u'#' && HexBitsValue(QStringLiteral("0x00") + t.sliced(1), value))
        return ((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16);
    if (HexBitsValue(t, value))
        return value;
    Bad(v, path, want);
}

float ReadFloat(const TValue& v, const QString& path)
{
    const QString want =
        QCoreApplication::translate("jsonproject", "expected a number within the range of a 32-bit float, or the bits of one as \"0xXXXXXXXX\"");
    // A string holds the float's raw bits, as FloatText writes them for infinity and NaN.
    if (v.Kind == TValue::String) {
        quint32 bits = 0;
        if (!HexBitsValue(v.Text, bits))
            Bad(v, path, want);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    if (v.Kind != TValue::Number)
        Bad(v, path, want);
    const char* b = v.Token.constData();
    const char* e = b + v.Token.size();
    // The number written for a value is the shortest that gives its float back when read as a float.
    float f = 0;
    const auto [fend, fec] = std::from_chars(b, e, f);
    if (fend == e && fec == std::errc())
        return f;
    // Any failure other than out-of-range, such as a token that does not parse to its end, is
    // refused.
    if (fec != std::errc::result_out_of_range)
        Bad(v, path, want);
    // Too large is refused; too small for a float rounds to zero (or the smallest float), as any
    // decimal number rounds to the nearest float.
    double d = 0;
    const auto [dend, dec] = std::from_chars(b, e, d);
    // For "1e-400" even the double is out of range, so the value becomes a signed zero. "1e-50"
    // parses as a double and rounds to the nearest float. "1e39" fits a double, but it exceeds the
    // largest float and is refused.
    if (dec == std::errc::result_out_of_range && (v.Token.contains("e-") || v.Token.contains("E-")))
        return v.Token.startsWith('-') ? -0.0f : 0.0f;
    if (dend != e || dec != std::errc() || std::fabs(d) > double(std::numeric_limits<float>::max()))
        Bad(v, path, want);
    return float(d);
}

QByteArray ReadText(const TValue& v, const QString& path, qsizetype capacity)
{
    if (v.Kind != TValue::String)
        Bad(v, path, QCoreApplication::translate("jsonproject", "expected a text in double quotes"));
    // Every character the code page lacks is named in the message before the length is checked.
    const QString missing = CharactersNotInCodePage(v.Text);
    if (!missing.isEmpty())
        Bad(v, path, QCoreApplication::translate("jsonproject", "the project file's code page cannot hold \"%1\"").arg(missing));
    const QByteArray bytes = ToCodePage(v.Text);
    // The capacity counts code-page bytes, the same count given to ShortText.
    if (bytes.size() > capacity)
        Bad(v, path, QCoreApplication::translate("jsonproject", "expected a text of at most %1 characters, not %2").arg(capacity).arg(bytes.size()));
    return bytes;
}

quint8 ReadKind(const TValue& v, const QString& path)
{
    // A name from KindNames or any integer 0..255, so the numbers the writer gives unknown kinds
    // read back.
    if (v.Kind == TValue::String)
        for (const TKindName& k : KindNames)
            if (v.Text == QLatin1String(k.Name))
                return k.Kind;
    if (v.Kind == TValue::Number) {
        qint64 n = 0;
        const auto [end, ec] = std::from_chars(v.Token.constData(), v.Token.constData() + v.Token.size(), n);
        if (ec == std::errc() && end == v.Token.constData() + v.Token.size() && n >= 0 && n <= 255)
            return quint8(n);
    }
    QStringList names;
    for (const TKindName& k : KindNames)
        names << QString::fromLatin1(k.Name);
    Bad(v, path, QCoreApplication::translate("jsonproject", "expected one of %1, or an integer 0..255").arg(names.join(QStringLiteral(", "))));
}

void ReadField(TObject& o, const TField& f, TRecordWriter& w)
{
    const QString key = QString::fromLatin1(f.Key);
    // Get marks the key as used and throws when it is missing. The switch mirrors TWriter::Field
    // type for type.
    const TValue& v = o.Get(key);
    const QString path = o.PathOf(key);
    switch (f.Type) {
    case TType::Bool:
        if (v.Kind != TValue::Bool)
            Bad(v, path, QCoreApplication::translate("jsonproject", "expected true or false"));
        w.U8(f.Offset, v.Flag ? 1 : 0);
        break;
    case TType::U8:
        w.U8(f.Offset, quint8(Integer(v, path, 0, 255)));
        break;
    case TType::U16:
        w.U16(f.Offset, quint16(Integer(v, path, 0, 65535)));
        break;
    case TType::I16:
        w.I16(f.Offset, qint16(Integer(v, path, -32768, 32767)));
        break;
    case TType::I32:
        w.I32(f.Offset, qint32(Integer(v, path, std::numeric_limits<qint32>::min(),
                                       std::numeric_limits<qint32>::max())));
        break;
    case TType::Color:
        w.U32(f.Offset, ReadColor(v, path));
        break;
    case TType::Float:
        w.F32(f.Offset, ReadFloat(v, path));
        break;
    case TType::Text:
        w.ShortText(f.Offset, ReadText(v, path, f.Capacity), f.Capacity);
        break;
    case TType::Kind:
        w.U8(f.Offset, ReadKind(v, path));
        break;
    }
}

const QList<TValue>& ReadArray(const TValue& v, const QString& path)
{
    if (v.Kind != TValue::Array)
        Bad(v, path, QCoreApplication::translate("jsonproject", "expected an array"));
    // The list returned stays in the tree; nothing is copied.
    return v.Items;
}

QByteArray ReadScreen(const TValue& value, const QString& path)
{
    TObject o(value, path);
    TRecordWriter h(ScreenHeaderSize);
    for (const TField& f : ScreenFields)
        ReadField(o, f, h);
    // Screen fields first, then the width and height set from the orientation, then the elements.
    // NoOthers on the screen runs before any element is read, so an unknown screen key is reported
    // first.
    const bool landscape = h.Bytes()[sLandscape] != 0;
    // The displayed size the writer records is never read back; a load and save records it at zoom 1.
    h.I32(sWidth, landscape ? 320 : 240);
    h.I32(sHeight, landscape ? 240 : 320);
    const QString elementsPath = o.PathOf(QStringLiteral("elements"));
    const TValue& elementsValue = o.Get(QStringLiteral("elements"));
    const QList<TValue>& elements = ReadArray(elementsValue, elementsPath);
    // The limit is checked before the count is stored in its single byte.
    if (elements.size() > MaxElementsPerScreen)
        Bad(elementsValue, elementsPath,
            QCoreApplication::translate("jsonproject", "a screen can hold at most %1 elements, not %2")
                .arg(MaxElementsPerScreen)
                .arg(elements.size()));
    o.NoOthers();
    h.U8(sCount, quint8(elements.size()));
    QByteArray out = h.Bytes();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        TObject e(elements[i], QStringLiteral("%1[%2]").arg(elementsPath).arg(i));
        TRecordWriter r(ElementRecordSize);
        for (const TField& f : ElementFieldsBefore)
            ReadField(e, f, r);
        // Read back from the record just written, so a kind given as a name or as a number yields
        // the same byte.
        const quint8 kind = quint8(r.Bytes()[eKind]);
        for (const TField& f : ColorFields(kind))
            ReadField(e, f, r);
        if (kind != ekLED && kind != ekShape)
            r.U32(eColor1, TRecordReader(r.Bytes()).U32(eTextColor));
        for (const TField& f : ElementFieldsAfter)
            ReadField(e, f, r);
        e.NoOthers();
        out += r.Bytes();
    }
    return out;
}

QByteArray ReadProject(const TValue& root)
{
    TObject o(root, {});
    const TValue& version = o.Get(QStringLiteral("version"));
    // The token is compared as text with the decimal number, so "1.0" or "1e0" is refused even
    // where its value is the same.
    if (version.Kind != TValue::Number || version.Token != QByteArrayView(QByteArray::number(ProjectJsonVersion)))
        Bad(version, QStringLiteral("version"),
            QCoreApplication::translate("jsonproject", "this designer reads version %1 of the project's text form").arg(ProjectJsonVersion));

    TRecordWriter h(ProjectHeaderSize);
    TObject splash(o.Get(QStringLiteral("splash")), QStringLiteral("splash"));
    for (const TField& f : SplashFields)
        ReadField(splash, f, h);
    splash.NoOthers();

    const TValue& screensValue = o.Get(QStringLiteral("screens"));
    const QList<TValue>& screens = ReadArray(screensValue, QStringLiteral("screens"));
    // A project without screens is refused like one with too many.
    if (screens.isEmpty() || screens.size() > MaxScreens)
        Bad(screensValue, QStringLiteral("screens"),
            QCoreApplication::translate("jsonproject", "a project holds 1..%1 work screens, not %2").arg(MaxScreens).arg(screens.size()));
    h.U8(hScreens, quint8(screens.size()));
    // The project's dithering; left out of the text when it is none, as older texts have it.
    if (const TValue* dither = o.Find(QStringLiteral("dither"))) {
        const std::optional<TDither> mode =
            dither->Kind == TValue::String ? DitherFromName(dither->Text) : std::nullopt;
        if (!mode)
            Bad(*dither, QStringLiteral("dither"), QCoreApplication::translate("jsonproject", "expected one of %1").arg(DitherNames().join(QStringLiteral(", "))));
        h.U8(hDither, quint8(*mode));
    }
    QByteArray out = h.Bytes();
    // The work screens and then the power-fail screen are appended in the order the writer reads
    // them.
    for (qsizetype i = 0; i < screens.size(); ++i)
        out += ReadScreen(screens[i], QStringLiteral("screens[%1]").arg(i));
    out += ReadScreen(o.Get(QStringLiteral("powerFail")), QStringLiteral("powerFail"));
    // Runs last, after every expected key has been taken, the optional dither included.
    o.NoOthers();
    return out;
}

} // namespace

bool LooksLikeProjectJson(QByteArrayView bytes)
{
    // A quick test, not a parse: after a byte order mark and whitespace, "{" or the start of a
    // comment. Empty or blank input gives false.
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    auto space = [&] {
        while (i < bytes.size() &&
               (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r'))
            ++i;
    };
    space();
    // A comment is no part of the text form, but only a text starts so: its reader says what is wrong.
    const QByteArrayView rest = bytes.sliced(i);
    return rest.startsWith("{") || rest.startsWith("//") || rest.startsWith("/*");
}

TProjectForm ProjectFormForName(const QString& fileName)
{
    // By extension alone, in any case: "screens.JSON" is Json, and every other name is Binary.
    return fileName.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? TProjectForm::Json
                                                                          : TProjectForm::Binary;
}

QByteArray ProjectJson(const QByteArray& lcd)
{
    // CheckProjectBytes runs before any field is read by offset.
    CheckProjectBytes(lcd, QStringLiteral("project"));
    TWriter w;
    w.Open(nullptr, '{');
    w.Raw("version", QByteArray::number(ProjectJsonVersion));
    const TRecordReader h(QByteArrayView(lcd).first(ProjectHeaderSize));
    // The dither is written only when it is not None; ReadProject treats the key as optional.
    if (const TDither dither = DitherFromByte(h.U8(hDither)); dither != TDither::None)
        w.Raw("dither", '"' + DitherName(dither).toLatin1() + '"');
    w.Open("splash", '{');
    for (const TField& f : SplashFields)
        w.Field(h, f);
    w.Close('}');
    const int screens = h.U8(hScreens);
    qsizetype pos = ProjectHeaderSize;
    w.Open("screens", '[');
    // Each call returns the offset of the next screen; the power-fail screen follows the last one.
    for (int i = 0; i < screens; ++i)
        pos = WriteScreen(w, nullptr, lcd, pos);
    w.Close(']');
    WriteScreen(w, "powerFail", lcd, pos);
    w.Close('}');
    return w.Finish();
}

QByteArray ProjectJson(const TLCDList& list, const TLCD& powerFail, const SplashSettings& splash)
{
    return ProjectJson(ProjectBytes(list, powerFail, splash));
}

QByteArray ProjectBytesFromJson(QByteArrayView json, const QString& name)
{
    try {
        // The tree holds views into json, and all of it is used before this call returns.
        return ReadProject(TParser(json).Document());
    } catch (const TFault& f) {
        const QString where = QCoreApplication::translate("jsonproject", "line %1, column %2").arg(f.At.Line).arg(f.At.Column);
        // A fault without a message gives only its line and column.
        throw TError(QCoreApplication::translate("jsonproject", "The project file \"%1\" cannot be read: %2.")
                         .arg(name, f.What.isEmpty() ? where : where + QStringLiteral(": ") + f.What));
    }
}

void SaveProjectJson(const QString& fileName, TLCDList& list, TLCD& powerFail, const SplashSettings& splash)
{
    const QByteArray text = ProjectJson(list, powerFail, splash);
    QString why;
    // The modified flags are cleared only after the atomic write succeeds; a failure throws TError
    // and leaves them set.
    if (!WriteFileAtomic(fileName, text, &why))
        throw TError(QCoreApplication::translate("lcdfile", "Cannot save the project to \"%1\": %2")
                         .arg(QFileInfo(fileName).absoluteFilePath(), why));
    list.SetModified(false);
    powerFail.SetModified(false);
}
