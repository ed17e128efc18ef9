/*
 * Checks TJsonWriter byte for byte against QJsonDocument's indented output. Write drives the
 * writer call by call while building the matching QJsonObject tree. A callback collects the
 * writer's output by appending each piece it is handed. The test runs Write twice: once with a
 * chunk large enough to take the whole document in one piece, and once with a chunk of one byte.
 */
#include <gtest/gtest.h>

#include "base/jsonwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

namespace {

// The same document written by TJsonWriter (in pieces of `chunk` bytes) and by QJsonDocument.
struct TBoth
{
    // Everything the writer's callback received, concatenated in order.
    QByteArray Written;
    QByteArray Qt;
};

// Builds a QString from raw UTF-16 code units. This lets lone surrogate halves and control
// characters go into a test string, which a UTF-8 literal could not carry.
QString Chars(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar*>(units.begin()), qsizetype(units.size()));
}

const double Doubles[] = {0.0, -0.0, 1.0, 90.0, 0.1, 400.5278015136719, -3.25e-7, 1e21, 1e300, 123456789012.0,
                          double(std::numeric_limits<float>::max()), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
const qint64 Integers[] = {0, 1, -1, 255, 65535, 4294967295LL, std::numeric_limits<qint64>::min(),
                           std::numeric_limits<qint64>::max()};

const QString Strings[] = {
    QString(),
    QStringLiteral(""),
    QStringLiteral("Text"),
    QStringLiteral("quote \" backslash \\ slash /"),
    Chars({'\b', '\f', '\n', '\r', '\t', 0x01, 0x1F, 0x7F}),
    QString::fromUtf8("Экран \xC2\xB0 \xE2\x82\xAC"), // two- and three-byte characters
    Chars({'a', 0xD83D, 0xDE00, 'b'}),                   // a pair: four bytes
    Chars({'a', 0xD800, 'b', 0xDC00}),                   // halves on their own
};

// Keys are written in alphabetical order (doubles, empty, emptyObject, integers, nested, strings)
// because QJsonObject prints its keys sorted. Any other order would make the byte comparison
// differ.
TBoth Write(qsizetype chunk)
{
    QByteArray written;
    TJsonWriter w([&](QByteArrayView piece) { written.append(piece); }, chunk);
    QJsonObject root;

    w.BeginObject();
    w.BeginArray("doubles");
    QJsonArray doubles;
    for (double d : Doubles) {
        w.Value(nullptr, d);
        doubles.append(d);
    }
    w.EndArray();
    root.insert("doubles", doubles);

    w.BeginArray("empty");
    w.EndArray();
    root.insert("empty", QJsonArray());

    w.BeginObject("emptyObject");
    w.EndObject();
    root.insert("emptyObject", QJsonObject());

    w.BeginArray("integers");
    QJsonArray integers;
    for (qint64 i : Integers) {
        w.Value(nullptr, i);
        integers.append(i);
    }
    w.Value(nullptr, quint8(200));
    // QJsonArray is given an int, so the expected text is the plain integer 200 that the writer
    // produces from a quint8.
    integers.append(int(quint8(200)));
    w.Value(nullptr, qint16(-300));
    integers.append(int(qint16(-300)));
    w.EndArray();
    root.insert("integers", integers);

    w.BeginArray("nested");
    QJsonArray nested;
    for (int i = 0; i < 3; ++i) {
        w.BeginObject();
        // A, B, C are written in sorted order. The QJsonObject initializer below lists C first and
        // still prints A, B, C.
        w.Value("A", i % 2 == 0);
        w.BeginArray("B");
        w.BeginArray();
        w.Value(nullptr, i);
        w.EndArray();
        w.EndArray();
        w.Value("C", QStringLiteral("c"));
        w.EndObject();
        nested.append(QJsonObject{{"C", "c"}, {"A", i % 2 == 0}, {"B", QJsonArray{QJsonArray{i}}}});
    }
    w.EndArray();
    root.insert("nested", nested);

    w.BeginArray("strings");
    QJsonArray strings;
    for (const QString& s : Strings) {
        w.Value(nullptr, s);
        strings.append(s);
    }
    w.EndArray();
    root.insert("strings", strings);

    w.EndObject();
    w.Finish();
    return {written, QJsonDocument(root).toJson(QJsonDocument::Indented)};
}

} // namespace

// Numbers, strings of every escape, empty and nested containers: the bytes QJsonDocument writes, whether
// the text is handed over in one piece or in many.
TEST(JsonWriter, WritesWhatQJsonDocumentWrites)
{
    // With 1 << 20 the whole document arrives in one piece. With 1 every byte is a separate call,
    // so the output must not depend on where pieces are cut.
    for (qsizetype chunk : {qsizetype(1) << 20, qsizetype(1)}) {
        const TBoth both = Write(chunk);
        EXPECT_EQ(both.Written, both.Qt) << "chunk " << chunk;
    }
}

TEST(JsonWriter, AnEmptyDocumentIsAnEmptyObject)
{
    QByteArray written;
    TJsonWriter w([&](QByteArrayView piece) { written.append(piece); });
    w.BeginObject();
    w.EndObject();
    w.Finish();
    EXPECT_EQ(written, QJsonDocument(QJsonObject()).toJson(QJsonDocument::Indented));
}
