#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace tovmira {
namespace {

using namespace Qt::Literals::StringLiterals;

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

// Which block a double-byte code lies in, in the order Windows prefers when encoding.
int BlockRank(int code) {
    const int lead = code >> 8;
    if (lead == 0x87) return 1;                  // NEC row 13
    if (lead >= 0xFA && lead <= 0xFC) return 2;  // IBM extension
    if (lead >= 0xF0 && lead <= 0xF9) return 3;  // user-defined area
    if (lead == 0xED || lead == 0xEE) return 4;  // NEC-selected IBM extension
    return 0;                                    // JIS X 0208
}

struct DecodeCase {
    QByteArray bytes;
    QString text;
};

TEST(Cp932Decode, WindowsMappings) {
    const DecodeCase cases[] = {
        {"\x5C", u"\\"_s},
        {"\x7E", u"~"_s},
        {Bytes({0x81, 0x60}), u"\uFF5E"_s},  // ～
        {Bytes({0x81, 0x5F}), u"\uFF3C"_s},  // ＼
        {Bytes({0x81, 0x61}), u"\u2225"_s},  // ∥
        {Bytes({0x81, 0x7C}), u"\uFF0D"_s},  // －
        {Bytes({0x81, 0x5C}), u"\u2015"_s},  // ―
        {Bytes({0x81, 0xCA}), u"\uFFE2"_s},  // ￢
        {Bytes({0x87, 0x40}), u"①"_s},
        {Bytes({0x87, 0x54}), u"Ⅰ"_s},
        {Bytes({0x87, 0x8A}), u"㈱"_s},
        {Bytes({0xFA, 0x40}), u"ⅰ"_s},
        {Bytes({0xFA, 0x5C}), u"纊"_s},
        {Bytes({0xFC, 0x4B}), u"\u9ED1"_s},  // last IBM extension code
        {Bytes({0xED, 0x40}), u"纊"_s},
        {Bytes({0xF0, 0x40}), u"\uE000"_s},  // user-defined area, first and last
        {Bytes({0xF9, 0xFC}), u"\uE757"_s},
        {"\xA1\xDF", u"\uFF61\uFF9F"_s},
        {Bytes({0x82, 0xA0, 'A', 0x88, 0x9F, 0x0D, 0x0A}), u"あA亜\r\n"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeCp932(c.bytes), c.text) << c.bytes.toHex().constData();
    }
}

TEST(Cp932Decode, HalfWidthKatakana) {
    for (int b = 0xA1; b <= 0xDF; ++b) {
        const QString text = DecodeCp932(Bytes({b}));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), 0xFF61 + (b - 0xA1)) << b;
    }
}

TEST(Cp932Decode, BrokenInputBecomesReplacementWithoutEatingAscii) {
    const QString r = QString(QChar(0xFFFD));
    const DecodeCase cases[] = {
        {Bytes({0x81}), r},  // lead byte at the end
        {Bytes({0x82, 0xA0, 0x82}), u"あ"_s + r},
        {Bytes({0x81, 0x0D, 0x0A}), r + u"\r\n"_s},  // trail below 0x40 stays
        {Bytes({0x81, 0x20, 0x31}), r + u" 1"_s},
        {Bytes({0x81, 0x7F}), r + QChar(0x7F)},
        {Bytes({0x81, 0xFD}), r + u"\uF8F1"_s},  // not a trail byte either
        {Bytes({0x85, 0x40, 'x'}), r + u"x"_s},  // unassigned pair is one unit
        {Bytes({0x00, 'a'}), QString(QChar(0)) + u"a"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeCp932(c.bytes), c.text) << c.bytes.toHex().constData();
    }
    EXPECT_TRUE(DecodeCp932(QByteArrayView()).isEmpty());
}

// Every byte that is not a lead byte decodes to one character and encodes back to
// itself: the five bytes without a JIS character get the characters Windows gives them.
TEST(Cp932RoundTrip, EverySingleByte) {
    const DecodeCase windowsOnly[] = {
        {Bytes({0x80}), u"\u0080"_s}, {Bytes({0xA0}), u"\uF8F0"_s}, {Bytes({0xFD}), u"\uF8F1"_s},
        {Bytes({0xFE}), u"\uF8F2"_s}, {Bytes({0xFF}), u"\uF8F3"_s},
    };
    for (const auto& c : windowsOnly) EXPECT_EQ(DecodeCp932(c.bytes), c.text);
    int singles = 0;
    for (int b = 0; b <= 0xFF; ++b) {
        const QString text = DecodeCp932(Bytes({b}));
        if (text == QString(QChar(0xFFFD))) continue;  // a lead byte alone
        ++singles;
        ASSERT_EQ(text.size(), 1) << std::hex << b;
        EXPECT_EQ(EncodeCp932(text), Bytes({b})) << std::hex << b;
    }
    EXPECT_EQ(singles, 256 - 60);
}

// Every pair that decodes yields one character that encodes to a code of the same
// character, chosen by the Windows preference; the pairs that lose the choice are the
// NEC-selected copies and the duplicates of JIS X 0208 and NEC row 13 characters.
TEST(Cp932RoundTrip, EveryDoubleByteCode) {
    int decodable = 0;
    int roundTrips = 0;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const int code = (lead << 8) | trail;
            const QString text = DecodeCp932(Bytes({lead, trail}));
            if (text.size() != 1 || text[0] == QChar(0xFFFD)) continue;
            ++decodable;
            ASSERT_TRUE(IsCp932Encodable(text[0])) << std::hex << code;
            qsizetype replaced = -1;
            const QByteArray encoded = EncodeCp932(text, &replaced);
            EXPECT_EQ(replaced, 0);
            ASSERT_EQ(encoded.size(), 2) << std::hex << code;
            const int chosen =
                (static_cast<quint8>(encoded[0]) << 8) | static_cast<quint8>(encoded[1]);
            EXPECT_EQ(DecodeCp932(encoded), text) << std::hex << code;
            if (chosen == code) {
                ++roundTrips;
            } else {
                EXPECT_LT(BlockRank(chosen), BlockRank(code)) << std::hex << code;
            }
            EXPECT_NE(BlockRank(chosen), 4) << std::hex << code;
        }
    }
    EXPECT_EQ(decodable, 9604);
    EXPECT_EQ(roundTrips, 9206);
}

// Every BMP unit that encodes decodes back to itself, apart from the few characters
// that are written with the code of a look-alike.
TEST(Cp932RoundTrip, EveryEncodableUnit) {
    const QString oneWay = u"\u00A2\u00A3\u00A5\u00AC\u2014\u2016\u203E\u2212\u301C"_s;
    int encodable = 0;
    for (int u = 0; u <= 0xFFFF; ++u) {
        const QChar c(static_cast<char16_t>(u));
        qsizetype replaced = -1;
        const QByteArray encoded = EncodeCp932(QStringView(&c, 1), &replaced);
        EXPECT_EQ(replaced == 0, IsCp932Encodable(c)) << std::hex << u;
        if (replaced != 0) {
            EXPECT_EQ(encoded, "\x81\x48") << std::hex << u;
            continue;
        }
        ++encodable;
        const QString back = DecodeCp932(encoded);
        ASSERT_EQ(back.size(), 1) << std::hex << u;
        if (oneWay.contains(c)) {
            EXPECT_NE(back[0], c) << std::hex << u;
        } else {
            EXPECT_EQ(back[0], c) << std::hex << u;
        }
    }
    EXPECT_EQ(encodable, 9411);
}

TEST(Cp932Encode, PreferredCodes) {
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {u"¬"_s, Bytes({0x81, 0xCA})},
        {u"∵"_s, Bytes({0x81, 0xE6})},
        {u"≒"_s, Bytes({0x81, 0xE0})},
        {u"①"_s, Bytes({0x87, 0x40})},
        {u"ⅰ"_s, Bytes({0xFA, 0x40})},
        {u"Ⅰ"_s, Bytes({0x87, 0x54})},
        {u"㈱"_s, Bytes({0x87, 0x8A})},
        {u"～"_s, Bytes({0x81, 0x60})},
        {u"＼"_s, Bytes({0x81, 0x5F})},
        {u"￢"_s, Bytes({0x81, 0xCA})},
        {u"￤"_s, Bytes({0xFA, 0x55})},
        {u"＇"_s, Bytes({0xFA, 0x56})},
        {u"＂"_s, Bytes({0xFA, 0x57})},
        {u"纊"_s, Bytes({0xFA, 0x5C})},
        {u"¥"_s, Bytes({0x5C})},
        {u"\u2212"_s, Bytes({0x81, 0x7C})},
        {u"\uE757"_s, Bytes({0xF9, 0xFC})},
        {u"\\~ｱ"_s, Bytes({0x5C, 0x7E, 0xB1})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeCp932(c.text), c.bytes) << c.text.toStdString();
    }
}

TEST(Cp932Encode, UnencodableBecomesFullWidthQuestionMark) {
    const QString text = u"a\U0001F600é売"_s;  // the emoji is two units
    EXPECT_FALSE(IsCp932Encodable(QChar(0xE9)));
    EXPECT_FALSE(IsCp932Encodable(QChar(0xD83D)));

    QByteArray out = "x";
    EXPECT_EQ(EncodeCp932(text, out), 3);
    EXPECT_EQ(out, "xa" + Bytes({0x81, 0x48, 0x81, 0x48, 0x81, 0x48, 0x94, 0x84}));

    QString replaced = text;
    EXPECT_EQ(ReplaceUnencodable(replaced), 3);
    EXPECT_EQ(replaced, u"a？？？売"_s);
    EXPECT_EQ(replaced.size(), text.size());
    EXPECT_EQ(ReplaceUnencodable(replaced), 0);
}

}  // namespace
}  // namespace tovmira
