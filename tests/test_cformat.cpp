#include "model/cformat.h"
#include "testutil.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <vector>
#include <locale.h>

namespace {

struct Good
{
    QByteArray format;
    float value;
    QByteArray text;
};

} // namespace

TEST(CFormat, FormatsOneFloatWithTheUsersFormat)
{
    const float inf = std::numeric_limits<float>::infinity();
    const Good cases[] = {
        {"%.4f", 400.5278f, "400.5278"},
        {"%3.0f", 0.0f, "  0"},
        {"X=%+08.2f mm", 12.5f, "X=+0012.50 mm"},
        {"X=%+08.2f mm", -3.25f, "X=-0003.25 mm"},
        {"%%%.1f%%", 42.5f, "%42.5%"},
        {"%e", 400.5278f, "4.005278e+02"},
        {"%E", -0.5f, "-5.000000E-01"},
        {"%G", 0.0001f, "0.0001"},
        {"%G", 1e-5f, "1E-05"},
        {"%g", 1234567.0f, "1.23457e+06"},
        {"%-8.3f|", 3.14159f, "3.142   |"},
        {"% .2f", 1.0f, " 1.00"},
        {"%#.0f", 3.0f, "3."},
        {"%#g", 1.0f, "1.00000"},
        {"%.f", 7.0f, "7"},
        {"%.0e", 12345.0f, "1e+04"},
        {"%--+5.1f|", 1.5f, "+1.5 |"}, // a repeated flag means it once
        {"%f", 0.1f, "0.100000"},      // promoted to double first, as printf does
        {"%.10f", 0.1f, "0.1000000015"},
        {"%F", inf, "INF"},
        {"%f", -inf, "-inf"},
        {"%05.1f", inf, "  inf"},            // no zero padding of an infinity
        {"t=%.1f\xB0", 21.5f, "t=21.5\xB0"}, // code page bytes are copied
        {"\xC8\xEA\xF1 %.0f", 5.0f, "\xC8\xEA\xF1 5"},
        {"%f", std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const Good& c : cases) {
        const std::optional<QByteArray> text = CFormat(c.format, c.value);
        ASSERT_TRUE(text.has_value()) << c.format.constData();
        EXPECT_EQ(*text, c.text) << c.format.constData();
    }
}

TEST(CFormat, RefusesFormatsThatAreNotOneFloatConversion)
{
    // clang-format off
    const char* const cases[] = {
        "%n", "%s", "%d", "%x", "%c", "%p", "%a", "%A",   // other conversions
        "%*f", "%.*f", "%1$f",                             // arguments printf would take or pick
        "%lf", "%Lf", "%hf", "%llf", "%qf",                // length modifiers
        "%'f", "%I64f",                                    // extensions
        "%f%f", "%f %e", "X=%.1f Y=%.1f",                  // a second conversion
        "%", "abc%", "%f%", "%5", "%.2", "%-", "% %f",     // lone, trailing or cut-off '%'
        "%5%", "%.1%",                                     // "%%" only without anything between
        "", "%%", "no conversion", "100%%",                // no conversion at all
        "%100f", "%.100f", "%1.123f", "%123.1f",           // width or precision of three digits
    };
    // clang-format on
    for (const char* format : cases)
        EXPECT_FALSE(CFormat(format, 1.0f).has_value()) << format;
    EXPECT_FALSE(CFormat(QByteArray("%.1f\0x", 6), 1.0f).has_value()) << "zero byte inside";
    EXPECT_FALSE(CFormat(QByteArray("\0%.1f", 5), 1.0f).has_value()) << "zero byte first";
}

// The largest width and precision are accepted, and the text is exactly as long as they make it.
TEST(CFormat, TwoDigitWidthAndPrecisionAreTheLimit)
{
    const std::optional<QByteArray> wide = CFormat("%99f", 1.0f);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(*wide, QByteArray(91, ' ') + "1.000000");

    // The longest a number can get: FLT_MAX has 39 integer digits; sign, point and 99 decimals.
    const std::optional<QByteArray> longest = CFormat("[%+99.99f]", -FLT_MAX);
    ASSERT_TRUE(longest.has_value());
    EXPECT_EQ(longest->size(), 1 + 140 + 1);
    EXPECT_TRUE(longest->startsWith("[-340282346638528859811704183484516925440.000"));
    EXPECT_TRUE(longest->endsWith("0]"));

    const std::optional<QByteArray> tiny = CFormat("%.99e", FLT_TRUE_MIN);
    ASSERT_TRUE(tiny.has_value());
    EXPECT_TRUE(tiny->startsWith("1.401298464324817070923729583289916131280")) << tiny->constData();
    EXPECT_TRUE(tiny->endsWith("e-45"));
    EXPECT_EQ(tiny->size(), 1 + 1 + 99 + 4);

    EXPECT_FALSE(CFormat("%100.1f", 1.0f).has_value());
    EXPECT_FALSE(CFormat("%1.100f", 1.0f).has_value());
}

// Literal text of any length is copied around the number, far beyond any fixed buffer.
TEST(CFormat, LongLiteralTextIsCopiedWhole)
{
    const QByteArray before(300, 'a'), after(500, 'b');
    const std::optional<QByteArray> text = CFormat(before + "%%%.2f%%" + after, 2.5f);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, before + "%2.50%" + after);
}

TEST(CFormat, DroFormatsMustFitThePanelsRecord)
{
    EXPECT_TRUE(IsValidDroFormat("%.4f"));
    EXPECT_TRUE(IsValidDroFormat("abcdef%.4f"));   // 10 bytes: what the project file keeps
    EXPECT_FALSE(IsValidDroFormat("abcdefg%.4f")); // 11 bytes
    EXPECT_FALSE(IsValidDroFormat("%d"));
    EXPECT_FALSE(IsValidDroFormat(""));
    EXPECT_TRUE(CFormat("abcdefghijkl%.4f", 1.0f).has_value()) << "only the DRO check limits length";
}

TEST(CFormat, DroShowsFallbackWhenTheFormatFails)
{
    EXPECT_EQ(DroText("%.2f", 1.5f), QByteArray("1.50"));
    EXPECT_EQ(DroText("%s", 1.5f), QByteArray("0.0"));
    EXPECT_EQ(DroText("%", 1.5f), QByteArray("0.0"));
    EXPECT_EQ(DroText("", 1.5f), QByteArray("0.0"));
}

// Under a locale whose decimal separator is a comma, the text still has a point, and neither the
// process's nor the thread's locale is changed by formatting.
class CFormatCommaLocale : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "ru_RU.UTF-8", "fr_FR.UTF-8",
                                 "German_Germany.1252", "de-DE"}) {
            if (std::setlocale(LC_NUMERIC, name) && PrintfText() == "1,5") {
                name_ = name;
                return;
            }
        }
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP()
            << "no locale with a decimal comma is installed (scripts/deps.sh test makes de_DE.UTF-8)";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }

    // What the C library prints under the locale in force on this thread.
    static std::string PrintfText()
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        return buf;
    }

    const char* name_ = nullptr;
};

TEST_F(CFormatCommaLocale, ProcessLocaleDoesNotChangeTheSeparator)
{
    EXPECT_EQ(CFormat("%.4f", 400.5278f).value_or("failed"), QByteArray("400.5278"));
    EXPECT_EQ(CFormat("X=%+08.2f", -3.25f).value_or("failed"), QByteArray("X=-0003.25"));
    EXPECT_EQ(CFormat("%e", 400.5278f).value_or("failed"), QByteArray("4.005278e+02"));
    EXPECT_EQ(CFormat("%#.0f", 3.0f).value_or("failed"), QByteArray("3."));
    EXPECT_EQ(PrintfText(), "1,5") << "the process locale was changed";
}

TEST_F(CFormatCommaLocale, ThreadLocaleDoesNotChangeTheSeparatorAndIsKept)
{
    TARVOLT_LINUX_ONLY("a thread's own locale is set with POSIX uselocale()");
#ifndef _WIN32
    std::setlocale(LC_NUMERIC, "C");
    const locale_t comma = newlocale(LC_NUMERIC_MASK, name_, locale_t(0));
    ASSERT_NE(comma, locale_t(0));
    const locale_t before = uselocale(comma);
    ASSERT_EQ(PrintfText(), "1,5");

    EXPECT_EQ(DroText("%.2f", 1.25f), QByteArray("1.25"));
    EXPECT_EQ(uselocale(locale_t(0)), comma) << "the thread's locale was not put back";
    EXPECT_EQ(PrintfText(), "1,5");

    uselocale(before);
    freelocale(comma);
#endif
}

// The numbers are our own code's, not the C library's: on every system they must be what glibc's
// printf prints in the C locale. These rows hold that where glibc is not there to ask (ties that
// round to even, signed zeros, the '#' and '0' flags with each letter, the largest float).
TEST(CFormat, NumbersAreThoseOfPrintfInTheCLocale)
{
    const float inf = std::numeric_limits<float>::infinity();
    const Good cases[] = {
        {"%.2f", 0.125f, "0.12"},
        {"%.0f", 2.5f, "2"},
        {"%.0f", 3.5f, "4"},
        {"%.0f", 0.5f, "0"},
        {"%f", -0.0f, "-0.000000"},
        {"%+.1f", 0.0f, "+0.0"},
        {"% .1f", 2.0f, " 2.0"},
        {"%08.3f", -1.5f, "-001.500"},
        {"%-8.1fmm", 2.25f, "2.2     mm"},
        {"%#.0e", 12345.0f, "1.e+04"},
        {"%.3E", 0.000123456f, "1.235E-04"},
        {"%e", 1e-40f, "9.999946e-41"},
        {"%g", 100000.0f, "100000"},
        {"%g", 1000000.0f, "1e+06"},
        {"%g", 0.0001f, "0.0001"},
        {"%g", 0.00001f, "1e-05"},
        {"%.3g", 0.0f, "0"},
        {"%#g", 1.5f, "1.50000"},
        {"%#.3g", 100.0f, "100."},
        {"%G", 1.5e-10f, "1.5E-10"},
        {"%.0g", 25.0f, "2e+01"},
        {"%.99f", 1.0f, "1." + QByteArray(99, '0')},
        {"%.0f", FLT_MAX, "340282346638528859811704183484516925440"},
        {"%08f", inf, "     inf"},
        {"%-6F|", -inf, "-INF  |"},
        {"%+e", std::nanf(""), "+nan"},
    };
    for (const Good& c : cases)
        EXPECT_EQ(CFormat(c.format, c.value).value_or("failed"), c.text) << c.format.toStdString();
}

#ifdef __GLIBC__
// Every flag set, width and precision with every letter, on values across the float's range,
// against glibc's own printf in the C locale.
TEST(CFormat, AgreesWithGlibcsPrintfOnEveryFormOfConversion)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    ASSERT_NE(c, locale_t(0));
    const locale_t before = uselocale(c);
    std::vector<float> values{0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 9.5f, 99.95f, 0.05f, 123456789.0f, 1e-7f,
                              3.14159274f, -2.71828f, FLT_MAX, FLT_MIN, 1e-45f, 65504.0f, 0.1f, 1e10f};
    unsigned seed = 12345;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned bits = seed & 0x7F7FFFFFu; // finite, both signs through the next draw
        float v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back((seed >> 31) ? -v : v);
    }
    int checked = 0;
    for (const char* flags : {"", "-", "+", " ", "#", "0", "-+", "+0", " #0", "-+ #0"})
        for (const char* width : {"", "1", "12", "40"})
            for (const char* precision : {"", ".", ".0", ".1", ".3", ".17", ".60"})
                for (const char letter : {'f', 'F', 'e', 'E', 'g', 'G'}) {
                    const std::string format = std::string("%") + flags + width + precision + letter;
                    for (const float v : values) {
                        char expected[1024];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
                        std::snprintf(expected, sizeof expected, format.c_str(), double(v));
#pragma GCC diagnostic pop
                        const QByteArray got = CFormat(QByteArray::fromStdString(format), v).value_or("failed");
                        ASSERT_EQ(got.toStdString(), std::string(expected)) << format << " of " << v;
                        ++checked;
                    }
                }
    uselocale(before);
    freelocale(c);
    EXPECT_GT(checked, 300000);
}
#endif
