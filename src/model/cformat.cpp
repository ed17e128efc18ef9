#include "model/cformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The one conversion of a checked format, and where it sits in the format.
struct Conversion
{
    qsizetype begin = 0; // index of its '%'
    qsizetype end = 0;   // one past its conversion letter
    bool left = false, plus = false, space = false, alternate = false, zeros = false; // "-+ #0"
    int width = 0;
    int precision = 6; // printf's default; "." alone is 0
    char letter = 'f';
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads up to two digits at i into `into` (0 when there are none); false if a third follows.
bool ReadAtMostTwoDigits(QByteArrayView format, qsizetype& i, int& into)
{
    qsizetype count = 0;
    into = 0;
    while (i < format.size() && IsDigit(format[i])) {
        if (++count > 2)
            return false;
        into = into * 10 + (format[i++] - '0');
    }
    return true;
}

// Parses the conversion that starts at the '%' at index i (not "%%"); std::nullopt if it is not
// a floating conversion of the accepted form.
std::optional<Conversion> ParseConversion(QByteArrayView format, qsizetype i)
{
    Conversion conv;
    conv.begin = i++;
    for (; i < format.size(); ++i) {
        switch (format[i]) {
        case '-': conv.left = true; continue;
        case '+': conv.plus = true; continue;
        case ' ': conv.space = true; continue;
        case '#': conv.alternate = true; continue;
        case '0': conv.zeros = true; continue;
        default: break;
        }
        break;
    }
    if (!ReadAtMostTwoDigits(format, i, conv.width))
        return std::nullopt;
    if (i < format.size() && format[i] == '.') {
        ++i;
        if (!ReadAtMostTwoDigits(format, i, conv.precision))
            return std::nullopt;
    }
    if (i >= format.size())
        return std::nullopt;
    switch (format[i]) {
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
        conv.letter = format[i];
        conv.end = i + 1;
        return conv;
    default:
        return std::nullopt;
    }
}

// Checks the whole format: its one conversion, or std::nullopt if the format is not valid.
std::optional<Conversion> CheckFormat(QByteArrayView format)
{
    std::optional<Conversion> found;
    for (qsizetype i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\0')
            return std::nullopt; // the panel's texts end at a zero byte: one inside is damage
        if (c != '%') {
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            i += 2;
            continue;
        }
        if (found)
            return std::nullopt;
        found = ParseConversion(format, i);
        if (!found)
            return std::nullopt;
        i = found->end;
    }
    return found;
}

// Appends literal text, each "%%" as one '%'.
void AppendLiteral(QByteArray& out, QByteArrayView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text[i]);
        if (text[i] == '%')
            ++i; // the checked format has '%' only in pairs here
    }
}

// The digits of a finite, non-negative value in one style, exactly as printf's: std::to_chars with a
// precision rounds as printf does in the C locale, and neither depends on any locale or C library.
std::string Digits(double value, std::chars_format style, int precision)
{
    char buffer[512]; // a float's 39 integer digits and a precision of 99 fit many times over
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, style, precision);
    return std::string(buffer, r.ptr);
}

// The decimal exponent of a finite, non-negative value once rounded to `precision` + 1 significant
// digits, as %e would print it.
int Exponent(double value, int precision)
{
    const std::string e = Digits(value, std::chars_format::scientific, precision);
    return std::stoi(e.substr(e.find('e') + 1));
}

// %g's digits: the style by the rounded exponent, trailing zeros (and a bare point) dropped unless
// '#' keeps them, as the C standard describes the conversion.
std::string GeneralDigits(double value, int precision, bool alternate)
{
    const int p = precision == 0 ? 1 : precision;
    const int x = Exponent(value, p - 1);
    std::string text = p > x && x >= -4 ? Digits(value, std::chars_format::fixed, p - 1 - x)
                                        : Digits(value, std::chars_format::scientific, p - 1);
    if (alternate) {
        if (text.find('.') == std::string::npos) {
            const size_t e = text.find('e');
            text.insert(e == std::string::npos ? text.size() : e, 1, '.');
        }
        return text;
    }
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return text;
    const size_t e = std::min(text.find('e'), text.size());
    size_t last = e;
    while (last > point + 1 && text[last - 1] == '0')
        --last;
    if (last == point + 1)
        last = point; // nothing after the point: the point goes too
    return text.substr(0, last) + text.substr(e);
}

// One double under a checked conversion, as the C library's printf prints it in the C locale: the
// panel's readouts must read the same whatever the machine's locale or C library.
QByteArray FormatNumber(const Conversion& conv, double value)
{
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    const bool upper = conv.letter == 'F' || conv.letter == 'E' || conv.letter == 'G';
    const bool finite = std::isfinite(value);
    std::string body;
    if (!finite) {
        body = std::isnan(value) ? "nan" : "inf";
    } else {
        switch (conv.letter) {
        case 'f':
        case 'F':
            body = Digits(magnitude, std::chars_format::fixed, conv.precision);
            if (conv.alternate && conv.precision == 0)
                body += '.';
            break;
        case 'e':
        case 'E':
            body = Digits(magnitude, std::chars_format::scientific, conv.precision);
            if (conv.alternate && conv.precision == 0)
                body.insert(body.find('e'), 1, '.');
            break;
        default:
            body = GeneralDigits(magnitude, conv.precision, conv.alternate);
            break;
        }
    }
    if (upper)
        for (char& c : body)
            c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const char* sign = negative ? "-" : conv.plus ? "+" : conv.space ? " " : "";
    QByteArray out(sign);
    const qsizetype length = out.size() + qsizetype(body.size());
    const qsizetype pad = std::max<qsizetype>(0, conv.width - length);
    if (conv.left) {
        out += QByteArray::fromStdString(body) + QByteArray(pad, ' ');
    } else if (conv.zeros && finite) {
        out += QByteArray(pad, '0') + QByteArray::fromStdString(body); // after the sign
    } else {
        out = QByteArray(pad, ' ') + out + QByteArray::fromStdString(body);
    }
    return out;
}

} // namespace

std::optional<QByteArray> CFormat(QByteArrayView format, float value)
{
    const std::optional<Conversion> conv = CheckFormat(format);
    if (!conv)
        return std::nullopt;
    const QByteArray number = FormatNumber(*conv, double(value));
    QByteArray out;
    out.reserve(format.size() + number.size());
    AppendLiteral(out, format.first(conv->begin));
    out.append(number);
    AppendLiteral(out, format.sliced(conv->end));
    return out;
}

bool IsValidDroFormat(QByteArrayView format)
{
    return format.size() <= MaxDroFormatLength && CheckFormat(format).has_value();
}

QByteArray DroText(QByteArrayView format, float value)
{
    return CFormat(format, value).value_or(QByteArray(DroFallbackText));
}
