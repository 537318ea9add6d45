#include "platform/text.h"

#include <algorithm>
#include <array>

namespace tovmira {

namespace {

// Half-width katakana U+FF61..U+FF9F and the full-width character each one stands for.
constexpr char16_t kHalfKanaToWide[] = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ',
    u'ョ', u'ッ', u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ',
    u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ',
    u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ',
    u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};
static_assert(std::size(kHalfKanaToWide) == 0xFF9F - 0xFF61 + 1);

constexpr char16_t kHalfVoicedMark = 0xFF9E;
constexpr char16_t kHalfSemiVoicedMark = 0xFF9F;

bool CanTakeVoicedMark(char16_t kana) {
    return kana == u'ウ' || (kana >= u'カ' && kana <= u'ト' && kana != u'ッ') ||
           (kana >= u'ハ' && kana <= u'ホ');
}

bool CanTakeSemiVoicedMark(char16_t kana) {
    return kana >= u'ハ' && kana <= u'ホ';
}

// Voiced forms sit one code point after their plain katakana (ガ = カ + 1), except
// ヴ; semi-voiced forms two after (パ = ハ + 2). The plain row of ハ steps by three.
char16_t Voiced(char16_t kana) {
    return kana == u'ウ' ? u'ヴ' : char16_t(kana + 1);
}
char16_t SemiVoiced(char16_t kana) {
    return char16_t(kana + 2);
}

bool IsHalfKana(char16_t c) {
    return c >= 0xFF61 && c <= 0xFF9F;
}

struct NarrowKanaTable {
    // For each code point U+30A0..U+30FF (and the few punctuation marks) the
    // half-width text: one or two characters, or none.
    std::array<std::array<char16_t, 2>, 0x60> kana{};
};

const NarrowKanaTable& NarrowKana() {
    static const NarrowKanaTable table = [] {
        NarrowKanaTable t;
        for (char16_t half = 0xFF66; half <= 0xFF9D; ++half) {
            const char16_t wide = kHalfKanaToWide[half - 0xFF61];
            if (wide < 0x30A0 || wide > 0x30FF) continue;
            t.kana[wide - 0x30A0] = {half, 0};
            if (CanTakeVoicedMark(wide)) t.kana[Voiced(wide) - 0x30A0] = {half, kHalfVoicedMark};
            if (CanTakeSemiVoicedMark(wide))
                t.kana[SemiVoiced(wide) - 0x30A0] = {half, kHalfSemiVoicedMark};
        }
        return t;
    }();
    return table;
}

}  // namespace

QString Trim(QStringView text) {
    return Trimmed(text).toString();
}

QStringView Trimmed(QStringView text) {
    while (!text.isEmpty() && IsBlank(text.front())) text = text.mid(1);
    while (!text.isEmpty() && IsBlank(text.back())) text.chop(1);
    return text;
}

QString TrimLeft(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.mid(i).toString();
}

QString TrimRight(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && IsBlank(text[n - 1])) --n;
    return text.left(n).toString();
}

QStringView Columns(QStringView line, qsizetype first, qsizetype last) {
    if (first < 1) first = 1;
    if (last > line.size()) last = line.size();
    if (first > last) return {};
    return line.mid(first - 1, last - first + 1);
}

QStringView ColumnsFrom(QStringView line, qsizetype first) {
    return Columns(line, first, line.size());
}

QString ToWide(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0x20) {
            out += kIdeographicSpace;
        } else if (c > 0x20 && c < 0x7F) {
            out += QChar(char16_t(c - 0x21 + 0xFF01));
        } else if (IsHalfKana(c)) {
            char16_t wide = kHalfKanaToWide[c - 0xFF61];
            const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
            if (next == kHalfVoicedMark && CanTakeVoicedMark(wide)) {
                wide = Voiced(wide);
                ++i;
            } else if (next == kHalfSemiVoicedMark && CanTakeSemiVoicedMark(wide)) {
                wide = SemiVoiced(wide);
                ++i;
            }
            out += QChar(wide);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString ToNarrow(QStringView text) {
    const NarrowKanaTable& kana = NarrowKana();
    QString out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == 0x3000) {
            out += QChar(0x20);
        } else if (c >= 0xFF01 && c <= 0xFF5E) {
            out += QChar(char16_t(c - 0xFF01 + 0x21));
        } else if (c >= 0x30A0 && c <= 0x30FF && kana.kana[c - 0x30A0][0] != 0) {
            out += QChar(kana.kana[c - 0x30A0][0]);
            if (kana.kana[c - 0x30A0][1] != 0) out += QChar(kana.kana[c - 0x30A0][1]);
        } else {
            // Punctuation that has a half-width form: 。「」、・゛゜
            char16_t half = 0;
            for (char16_t h = 0xFF61; h <= 0xFF65 && !half; ++h)
                if (kHalfKanaToWide[h - 0xFF61] == c) half = h;
            if (c == u'゛') half = kHalfVoicedMark;
            if (c == u'゜') half = kHalfSemiVoicedMark;
            out += half ? QChar(half) : qc;
        }
    }
    return out;
}

QString ToKatakana(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out)
        if ((c.unicode() >= 0x3041 && c.unicode() <= 0x3096) || c.unicode() == 0x309D ||
            c.unicode() == 0x309E)
            c = QChar(char16_t(c.unicode() + 0x60));
    return out;
}

QString ToHiragana(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out)
        if ((c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6) || c.unicode() == 0x30FD ||
            c.unicode() == 0x30FE)
            c = QChar(char16_t(c.unicode() - 0x60));
    return out;
}

int TextCells(QStringView text) {
    int cells = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        cells += (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
    }
    return cells;
}

QString PadCellsAfter(const QString& text, int cells) {
    return text + QString(std::max(0, cells - TextCells(text)), u' ');
}

QString PadCellsBefore(const QString& text, int cells) {
    return QString(std::max(0, cells - TextCells(text)), u' ') + text;
}

QString PadOrCut(QStringView text, qsizetype width, QChar pad) {
    QString out = text.left(width).toString();
    while (out.size() < width) out += pad;
    return out;
}

QString RightAligned10(QStringView text) {
    QString padded(10, QChar(0x20));
    padded += text;
    return padded.right(10);
}

}  // namespace tovmira
