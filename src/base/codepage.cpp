#include "codepage.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace {

constexpr const char* CodePageName = "windows-1251";

// The character of each byte: the code page decoded once. A converter is costly to make (a project of
// thousands of texts would make one per text), and the code page has one character per byte.
const std::array<char16_t, 256>& CharOf()
{
    static const std::array<char16_t, 256> table = [] {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        QStringDecoder decoder(CodePageName, QStringConverter::Flag::Stateless);
        Q_ASSERT(decoder.isValid());
        const QString chars = decoder.decode(all);
        Q_ASSERT(chars.size() == 256);
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = chars[i].unicode();
        return t;
    }();
    return table;
}

// Each character the code page holds, with its byte. Looking characters up here rather than asking an
// encoder one at a time also keeps clear of the converter's error state, which does not survive a
// converter being replaced.
const QHash<char16_t, char>& ByteOf()
{
    static const QHash<char16_t, char> table = [] {
        const std::array<char16_t, 256>& chars = CharOf();
        QHash<char16_t, char> t;
        for (int i = 0; i < 256; ++i)
            t.insert(chars[size_t(i)], char(i));
        return t;
    }();
    return table;
}

} // namespace

QByteArray ToCodePage(QStringView text)
{
    const QHash<char16_t, char>& byteOf = ByteOf();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the 16-bit range (a surrogate pair) is one '?', as is every other one
        // the code page does not hold.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        const auto found = byteOf.constFind(text[i].unicode());
        out.append(found != byteOf.constEnd() ? *found : '?');
    }
    return out;
}

QString FromCodePage(QByteArrayView bytes)
{
    const std::array<char16_t, 256>& charOf = CharOf();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = charOf[quint8(bytes[i])];
    return text;
}

QString CharactersNotInCodePage(QStringView text)
{
    QString missing;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView one = text.mid(i, n);
        if (one != u"?" && ToCodePage(one) == "?" && !missing.contains(one))
            missing += one;
        i += n;
    }
    return missing;
}

QList<std::pair<QString, QString>> SameNamesOnCard(const QStringList& paths)
{
    QList<std::pair<QString, QString>> pairs;
    QHash<QString, QString> first; // folded path -> its first spelling
    for (const QString& path : paths) {
        QString key = path.toCaseFolded();
        if (key.endsWith(QLatin1Char('/')))
            key.chop(1);
        const auto it = first.constFind(key);
        if (it == first.cend())
            first.insert(key, path);
        else if (*it != path)
            pairs.append({*it, path});
    }
    return pairs;
}
