#include "platform/line_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <algorithm>
#include <cstring>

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

namespace {

// A device like /dev/zero: sequential, and far more bytes than any file holds,
// none of them a line end. It counts what was taken from it.
class EndlessDevice : public QIODevice {
public:
    explicit EndlessDevice(qint64 length) : length_(length) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 taken = 0;

protected:
    qint64 readData(char* data, qint64 size) override {
        const qint64 n = std::min(size, length_ - taken);
        std::memset(data, 'x', n);
        taken += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 length_;
};

}  // namespace

TEST(LineReader, LineLongerThanTheLimitStopsTheReadingInEveryChunkSize) {
    // A limit of 8 bytes: the 8-byte line passes, the 9-byte one stops the reading,
    // and nothing after it is read as a line.
    const QByteArray bytes = "short\r\n12345678\n123456789\r\nafter\r\n";
    for (qsizetype chunk : {1, 2, 3, 5, 64}) {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Cp932LineReader reader(buffer, chunk, 8);
        QStringList lines;
        QString line;
        while (reader.ReadLine(line)) lines.append(line);
        EXPECT_EQ(lines, (QStringList{"short", "12345678"})) << chunk;
        EXPECT_TRUE(reader.LineTooLong()) << chunk;
        EXPECT_EQ(reader.LineNumber(), 2);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_FALSE(reader.ReadLine(line));
    }
    // A last line without an ending counts the same.
    QByteArray last = "123456789";
    QBuffer buffer(&last);
    buffer.open(QIODevice::ReadOnly);
    Cp932LineReader reader(buffer, 4, 8);
    QString line;
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_TRUE(reader.LineTooLong());
}

TEST(LineReader, EndlessInputWithoutLineEndsIsGivenUpAfterTheLimit) {
    EndlessDevice device(qint64(64) << 20);
    Cp932LineReader reader(device);
    QString line;
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_TRUE(reader.LineTooLong());
    EXPECT_TRUE(line.isEmpty());
    // No more than the limit and one chunk was taken in.
    EXPECT_LE(device.taken, kMaxLineBytes + (1 << 20) + 1);
}
