#pragma once

// JSON text written as it goes, in the indented form QJsonDocument writes (four spaces a level, the same
// escapes and numbers), so that a large document is never held whole: tarvolt-cli info of the largest
// project prints 60 MB of text, which as a QJsonObject tree took ten times that in memory and most of
// the command's time. The caller gives each object's keys in ascending order, as QJsonObject keeps
// them; the bytes are then the same as QJsonDocument(...).toJson(QJsonDocument::Indented).

#include <QByteArrayView>
#include <QString>
#include <concepts>
#include <functional>
#include <string>
#include <vector>

class TJsonWriter
{
public:
    // `sink` receives the text in pieces of about `chunk` bytes, and the rest at Finish().
    explicit TJsonWriter(std::function<void(QByteArrayView)> sink, qsizetype chunk = 1 << 16);

    // key: inside an object (a plain name, written as it is); none inside an array or at the top.
    void BeginObject(const char* key = nullptr);
    void EndObject();
    void BeginArray(const char* key = nullptr);
    void EndArray();

    void Value(const char* key, bool value);
    void Value(const char* key, double value); // not finite: null
    void Value(const char* key, const QString& value);
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    void Value(const char* key, T value)
    {
        Integer(key, qint64(value));
    }

    // Writes what is left; the document must be closed.
    void Finish();

private:
    struct TLevel
    {
        bool Object;
        bool Empty = true;
        const char* LastKey = nullptr;
    };

    void Integer(const char* key, qint64 value);
    void Begin(const char* key, bool object);
    void End(bool object);
    void Next(const char* key); // the comma, new line, indentation and key before a value
    void Indent(qsizetype levels);
    void String(const QString& text);
    void Spill();

    std::function<void(QByteArrayView)> Sink;
    qsizetype Chunk;
    std::string Text; // appends here are inline, where QByteArray's cost a call and a check each
    std::vector<TLevel> Levels;
};
