#include "platform/numeric_value.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tovmira {

namespace {

bool IsSkipped(char16_t c) {
    return c == u' ' || c == 0x3000 || c == u'\t' || c == u'\n';
}

}  // namespace

bool ScannedNumber::IsZero() const {
    if (!integerDigits.empty()) return false;
    for (char c : fractionDigits)
        if (c != '0') return false;
    return true;
}

ScannedNumber ScanNumber(QStringView text) {
    ScannedNumber n;
    bool signSeen = false;
    bool digitSeen = false;
    bool pointSeen = false;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (IsSkipped(c)) continue;
        if ((c == u'-' || c == u'+') && !signSeen && !digitSeen && !pointSeen) {
            signSeen = true;
            n.negative = c == u'-';
        } else if (c >= u'0' && c <= u'9') {
            digitSeen = true;
            const char digit = static_cast<char>(c);
            if (pointSeen)
                n.fractionDigits += digit;
            else if (!(n.integerDigits.empty() && c == u'0'))
                n.integerDigits += digit;
        } else if (c == u'.' && !pointSeen) {
            pointSeen = true;
        } else {
            break;
        }
    }
    if (n.IsZero()) n.negative = false;
    return n;
}

bool IsNumberText(QStringView text) {
    // The characters that count, narrowed, blanks left out.
    std::u16string t;
    t.reserve(static_cast<std::size_t>(text.size()));
    for (QChar qc : text) {
        char16_t c = qc.unicode();
        if (IsSkipped(c)) continue;
        if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFEE0);
        t += c;
    }
    const auto digit = [&](std::size_t at) {
        return at < t.size() && t[at] >= u'0' && t[at] <= u'9';
    };
    std::size_t i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    bool digits = false;
    while (digit(i) || (digits && i < t.size() && t[i] == u',' && digit(i + 1))) {
        digits = true;
        ++i;
    }
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (digit(i)) {
            digits = true;
            ++i;
        }
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
    }
    return i == t.size();
}

double NumericValue(QStringView text) {
    const ScannedNumber n = ScanNumber(text);
    if (n.IsZero()) return 0.0;
    std::string digits = n.integerDigits.empty() ? "0" : n.integerDigits;
    if (!n.fractionDigits.empty()) digits += "." + n.fractionDigits;
    double value = 0.0;
    // from_chars ignores the process locale, unlike strtod.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return n.negative ? -value : value;
}

QString NumberText(double value) {
    if (value == 0.0 || !std::isfinite(value)) return QStringLiteral("0");
    // Round to 15 significant digits in scientific form, then lay the digits
    // out as a plain decimal.
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    std::string mantissa;
    for (char c : sci.substr(0, e))
        if (c != '.') mantissa += c;
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string intPart, fracPart;
    if (exponent >= 0) {
        if (static_cast<int>(mantissa.size()) <= exponent + 1) {
            intPart = mantissa + std::string(exponent + 1 - mantissa.size(), '0');
        } else {
            intPart = mantissa.substr(0, exponent + 1);
            fracPart = mantissa.substr(exponent + 1);
        }
    } else {
        intPart = "0";
        fracPart = std::string(-exponent - 1, '0') + mantissa;
    }
    while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
    std::string out = value < 0 ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) out += "." + fracPart;
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

}  // namespace tovmira
