#include "platform/line_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace tovmira;

namespace {

QStringList ReadAll(QByteArray bytes, qsizetype chunk) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Cp932LineReader reader(buffer, chunk);
    QStringList lines;
    QString line;
    while (reader.ReadLine(line)) lines.append(line);
    EXPECT_TRUE(reader.AtEnd());
    return lines;
}

}  // namespace

TEST(LineReader, EveryLineEndingAndEveryChunkSizeGiveTheSameLines) {
    // "現金" in CP932, then the three kinds of line end and a last line without one.
    const char raw[] = "\x8c\xbb\x8b\xe0\r\nb\nc\rd\r\n\r\ne";
    const QByteArray bytes(raw, sizeof raw - 1);
    const QStringList expected = {QStringLiteral("現金"), "b", "c", "d", "", "e"};
    for (qsizetype chunk : {1, 2, 3, 5, 7, 1 << 20})
        EXPECT_EQ(ReadAll(bytes, chunk), expected) << chunk;
}

TEST(LineReader, TrailingLineEndMakesNoExtraLine) {
    EXPECT_EQ(ReadAll("a\r\n", 1), QStringList{"a"});
    // A lone CR as the very last byte, read in every chunk size.
    for (qsizetype chunk : {1, 2, 3, 64}) {
        EXPECT_EQ(ReadAll("a\r", chunk), QStringList{"a"}) << chunk;
        EXPECT_EQ(ReadAll("ab\n\r", chunk), (QStringList{"ab", ""})) << chunk;
    }
    EXPECT_EQ(ReadAll("\r\n", 1), QStringList{""});
    EXPECT_TRUE(ReadAll("", 4).isEmpty());
    EXPECT_EQ(SplitLines(u"a\r\nb\rc\n"), (QStringList{"a", "b", "c"}));
}
