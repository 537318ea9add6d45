#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace tovmira {

// Decodes CP932 bytes to text. Every byte sequence decodes: a byte or pair without a
// character becomes one U+FFFD. A lead byte at the end of the input or before a byte
// that cannot follow a lead byte (such as ASCII below 0x40) becomes U+FFFD on its own,
// and the following byte is decoded normally.
QString DecodeCp932(QByteArrayView bytes);
// The same into out, which must have room for bytes.size() units; returns the
// number of units written.
qsizetype DecodeCp932(QByteArrayView bytes, char16_t* out);

// Appends the CP932 encoding of text to out. Each UTF-16 unit without a code (each half
// of a surrogate pair too) is written as "？" (0x81 0x48), so the number of characters
// does not change. Returns how many units were replaced. Nine characters are written with
// the code of a look-alike and read back as that one: U+00A5 as 0x5C (the backslash),
// U+2212 as 0x817C "－", U+301C as 0x8160 "～", U+00AC as 0x81CA "￢", and so on.
qsizetype EncodeCp932(QStringView text, QByteArray& out);
QByteArray EncodeCp932(QStringView text, qsizetype* replaced = nullptr);

// True when c has a CP932 code.
bool IsCp932Encodable(QChar c);

// Replaces every unit without a CP932 code by "？"; returns the count replaced.
qsizetype ReplaceUnencodable(QString& text);

}  // namespace tovmira
