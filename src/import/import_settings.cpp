#include "import/import_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/file_replacement.h"
#include "platform/regular_file.h"
#include "platform/text.h"

namespace tovmira {

namespace {

const QString kLayoutSection = QStringLiteral("[レイアウト]");
const QString kRuleSection = QStringLiteral("[規則]");
// Far more than any settings a person writes; a bigger file is not read.
constexpr qint64 kReadLimit = 4 * 1024 * 1024;
constexpr int kLargestColumn = 999;

struct IntKey {
    const char16_t* key;
    int StatementLayout::*member;
};
const IntKey kIntKeys[] = {
    {u"読み飛ばす行数", &StatementLayout::headerLines},
    {u"日付の列", &StatementLayout::dateColumn},
    {u"摘要の列", &StatementLayout::descriptionColumn},
    {u"出金の列", &StatementLayout::outColumn},
    {u"入金の列", &StatementLayout::inColumn},
    {u"金額の列", &StatementLayout::amountColumn},
};

// A value on one line: a line break inside would start a line of its own.
QString OneLine(QString text) {
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text;
}

}  // namespace

const StatementLayout* ImportSettings::Layout(const QString& name) const {
    for (const StatementLayout& layout : layouts)
        if (layout.name == name) return &layout;
    return nullptr;
}

void ImportSettings::PutLayout(const StatementLayout& layout) {
    for (StatementLayout& existing : layouts) {
        if (existing.name == layout.name) {
            existing = layout;
            return;
        }
    }
    layouts.append(layout);
}

QString ImportSettingsPath(const QString& settingsFolder) {
    return QDir(settingsFolder).filePath(kImportSettingsFileName);
}

const KeptKind& ImportSettingsKind() {
    // Lines not understood are passed over, so only what is not UTF-8 is damage.
    static const KeptKind kind{QStringLiteral("明細の取込設定"), kReadLimit, [](QStringView) {
                                   return LineFindings{{}, true};
                               }};
    return kind;
}

ImportSettingsRead ReadImportSettings(const QString& path) {
    ImportSettingsRead read;
    const KeptText text = ReadKeptText(path, ImportSettingsKind());
    switch (text.read.state) {
        case KeptState::Missing:
            read.ok = true;
            return read;
        case KeptState::Unreadable:
            read.error = text.read.error;
            return read;
        case KeptState::Partial:
            // Layouts and rules on a line that cannot be read would be lost by a
            // save of the rest: the file is not used until it is mended.
            read.error = QStringLiteral("UTF-8 として読めないバイト列があります（%1行目）")
                             .arg(text.read.damaged.first().number);
            return read;
        case KeptState::Whole:
            break;
    }
    read.ok = true;
    read.settings = ParseImportSettings(text.text);
    return read;
}

ImportSettings ParseImportSettings(QStringView text) {
    ImportSettings settings;

    StatementLayout* layout = nullptr;
    ImportRule* rule = nullptr;
    for (QStringView line : text.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line == kLayoutSection) {
            settings.layouts.append(StatementLayout{});
            layout = &settings.layouts.last();
            rule = nullptr;
            continue;
        }
        if (line == kRuleSection) {
            settings.rules.append(ImportRule{});
            rule = &settings.rules.last();
            layout = nullptr;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) continue;
        const QStringView key = line.left(equals);
        // A line break cannot stand in a value (a lone CR is written as a space).
        const QString value = line.mid(equals + 1).toString().replace(u'\r', u' ');
        if (layout) {
            if (key == u"名前") layout->name = value;
            if (key == u"勘定科目") layout->account = value;
            if (key == u"文字コード")
                layout->encoding = value == u"CP932"   ? TextEncoding::Cp932
                                   : value == u"UTF-8" ? TextEncoding::Utf8
                                                       : TextEncoding::Automatic;
            if (key == u"正の金額は出金") layout->positiveIsOut = value == u"1";
            for (const IntKey& entry : kIntKeys) {
                bool ok = false;
                const int number = value.toInt(&ok);
                if (key == QStringView(entry.key) && ok && number >= 0 && number <= kLargestColumn)
                    layout->*entry.member = number;
            }
        } else if (rule) {
            if (key == u"含む文字") rule->contains = value;
            if (key == u"相手科目") rule->account = value;
            if (key == u"消費税区分") rule->taxCode = value;
        }
    }
    // A layout without a name cannot be chosen; a rule without a text never applies.
    settings.layouts.removeIf([](const StatementLayout& l) { return Trim(l.name).isEmpty(); });
    settings.rules.removeIf([](const ImportRule& r) { return Trim(r.contains).isEmpty(); });
    return settings;
}

QString ImportSettingsText(const ImportSettings& settings) {
    QString text = QStringLiteral("# 明細の取込レイアウトと仕訳の規則\n");
    for (const StatementLayout& layout : settings.layouts) {
        text += u'\n' + kLayoutSection + u'\n';
        text += QStringLiteral("名前=") + OneLine(layout.name) + u'\n';
        text += QStringLiteral("勘定科目=") + OneLine(layout.account) + u'\n';
        text += QStringLiteral("文字コード=") + TextEncodingName(layout.encoding) + u'\n';
        for (const IntKey& entry : kIntKeys)
            text += QString::fromUtf16(entry.key) + u'=' + QString::number(layout.*entry.member) +
                    u'\n';
        text += QStringLiteral("正の金額は出金=") + (layout.positiveIsOut ? u'1' : u'0') + u'\n';
    }
    for (const ImportRule& rule : settings.rules) {
        text += u'\n' + kRuleSection + u'\n';
        text += QStringLiteral("含む文字=") + OneLine(rule.contains) + u'\n';
        text += QStringLiteral("相手科目=") + OneLine(rule.account) + u'\n';
        text += QStringLiteral("消費税区分=") + OneLine(rule.taxCode) + u'\n';
    }
    return text;
}

Result WriteImportSettings(const QString& path, const ImportSettings& settings) {
    return WriteKeptFile(path, ImportSettingsText(settings).toUtf8(), ImportSettingsKind(),
                         QDateTime::currentDateTime());
}

}  // namespace tovmira
