#include <gtest/gtest.h>

#include "base/codepage.h"

#include <QStringDecoder>

TEST(CodePage, EncodesCyrillicAndReplacesWhatItCannotHold)
{
    struct Case { const char* utf8; QByteArray bytes; };
    const Case cases[] = {
        {"Status", "Status"},
        {"Экран 1", QByteArray("\xDD\xEA\xF0\xE0\xED\x20\x31")},
        {"абвгдеж", QByteArray("\xE0\xE1\xE2\xE3\xE4\xE5\xE6")},
        {"\xC2\xB0\xC2\xB1", QByteArray("\xB0\xB1")},                  // degree sign and plus-minus
        {"\xE4\xB8\xAD x", QByteArray("? x")},                         // CJK: not in the code page
        {"\xE2\x9C\x93 \xE2\x9C\x93\xE2\x98\xBA", QByteArray("? ??")}, // each one '?', not only the first
        {"\xF0\x9F\x98\x80!", QByteArray("?!")}, // outside the BMP: one '?' for the pair
        {"", QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToCodePage(QString::fromUtf8(c.utf8)), c.bytes) << c.utf8;
}

TEST(CodePage, EveryByteRoundTrips)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = FromCodePage(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCodePage(text), all);
    EXPECT_EQ(text.at(0xC0), QChar(0x0410)); // А, the first capital
    EXPECT_EQ(text.at(0xFF), QChar(0x044F)); // я, the last small letter
    // Any run of bytes reads as the same characters as within the whole.
    EXPECT_EQ(FromCodePage(QByteArrayView(all).sliced(0xBE, 5)), text.mid(0xBE, 5));
    EXPECT_TRUE(FromCodePage(QByteArrayView()).isEmpty());
}

// The code page is written out in the program, because not every build of Qt has it; where Qt has it
// (with ICU), the two must read every byte the same.
TEST(CodePage, ReadsEveryByteAsQtsConverterDoes)
{
    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        GTEST_SKIP() << "this build of Qt has no converter for windows-1251 to compare with";
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString want = decoder.decode(all);
    const QString got = FromCodePage(all);
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(got.at(i).unicode(), want.at(i).unicode()) << "byte " << i;
}

// The table is the program's own, so that a build without ICU (Windows) writes the same bytes; where
// the system's converter knows the code page, the two agree on every byte.
TEST(CodePage, TheOwnTableIsTheCodePage)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString chars = FromCodePage(all);
    ASSERT_EQ(chars.size(), 256);
    EXPECT_EQ(chars[0x41], QChar(u'A'));
    EXPECT_EQ(chars[0x88], QChar(u'\u20AC'));
    EXPECT_EQ(chars[0x98], QChar(u'\u0098'));
    EXPECT_EQ(chars[0xA8], QChar(u'\u0401')); // Ё
    EXPECT_EQ(chars[0xB9], QChar(u'\u2116')); // №
    EXPECT_EQ(chars[0xC0], QChar(u'\u0410'));
    EXPECT_EQ(chars[0xFF], QChar(u'\u044F'));
    QStringDecoder system("windows-1251", QStringConverter::Flag::Stateless);
    if (!system.isValid())
        GTEST_SKIP() << "Qt here has no windows-1251 converter of its own (no ICU) to compare with";
    EXPECT_EQ(chars, system.decode(all));
}

TEST(CodePage, NamesEachCharacterItCannotHoldOnce)
{
    struct Case
    {
        const char* utf8;
        const char* missing;
    };
    const Case cases[] = {
        {"Status ?", ""},
        {"Экран 1 \xE2\x82\xAC", ""},                                             // the euro sign is in it
        {"caf\xC3\xA9", "\xC3\xA9"},                                              // é is not
        {"\xE2\x9C\x93 a \xE2\x9C\x93 \xE2\x98\xBA", "\xE2\x9C\x93\xE2\x98\xBA"}, // each once, in order
        {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80"},                                // a pair is one character
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharactersNotInCodePage(QString::fromUtf8(c.utf8)), QString::fromUtf8(c.missing)) << c.utf8;
}
