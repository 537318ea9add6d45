#pragma once

#include <QList>
#include <QString>

#include "import/statement_layout.h"
#include "platform/result.h"
#include "storage/companion_keeper.h"

namespace tovmira {

// The statement layouts, remembered by name, and the rules for statement lines:
// one readable UTF-8 file of their own in the settings folder, a section per
// layout and per rule, one "key=value" line per setting.
struct ImportSettings {
    QList<StatementLayout> layouts;
    QList<ImportRule> rules;

    // The layout of that name; none when there is none.
    const StatementLayout* Layout(const QString& name) const;
    // Adds the layout, or replaces the one of the same name.
    void PutLayout(const StatementLayout& layout);

    friend bool operator==(const ImportSettings&, const ImportSettings&) = default;
};

inline const QString kImportSettingsFileName = QStringLiteral("import-settings.txt");
QString ImportSettingsPath(const QString& settingsFolder);

// Reads the file; a missing file gives no layouts and no rules. A file that is
// there but cannot be read whole (no permission, not a regular file, larger than
// any settings, not UTF-8) gives the reason, and must then not be written over:
// its layouts and rules are not known; ok is then false. Inside a readable file a
// line that is not understood is passed over.
struct [[nodiscard]] ImportSettingsRead : Result {
    ImportSettings settings;
};
ImportSettingsRead ReadImportSettings(const QString& path);
// The settings in a file's text; what ReadImportSettings takes once the file is
// read. The text of the settings given back is parsed into the same settings.
ImportSettings ParseImportSettings(QStringView text);
QString ImportSettingsText(const ImportSettings& settings);

// The settings as a kind of kept file.
const KeptKind& ImportSettingsKind();

// Replaces the file in one step through the keeper; a failure leaves the old file
// as it was, and a file that cannot be read is not replaced.
Result WriteImportSettings(const QString& path, const ImportSettings& settings);

}  // namespace tovmira
