#pragma once

#include <QDialog>

#include "import/import_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace tovmira {

// The statement layouts and the rules: the user maps a statement's columns once,
// names the layout and the account the statement belongs to, and keeps the rules
// that give statement lines their other account and tax category.
class ImportLayoutDialog : public QDialog {
    Q_OBJECT

public:
    ImportLayoutDialog(const ImportSettings& settings, const QStringList& accountItems,
                       const QString& layoutName, QWidget* parent = nullptr);

    // The layout as the fields show it, and every rule of the table.
    StatementLayout Layout() const;
    QList<ImportRule> Rules() const;
    // The settings with the layout shown put in under its name and the rules.
    ImportSettings Settings() const;

    QComboBox* nameBox() const { return name_; }
    QTableWidget* rulesTable() const { return rules_; }

    void accept() override;

private:
    void ShowLayout(const QString& name);
    void AddRule(const ImportRule& rule);
    void UpdateAmountMode();

    ImportSettings settings_;
    QComboBox* name_;
    QComboBox* account_;
    QComboBox* encoding_;
    QSpinBox* headerLines_;
    QSpinBox* date_;
    QSpinBox* description_;
    QRadioButton* twoColumns_;
    QRadioButton* signedColumn_;
    QSpinBox* out_;
    QSpinBox* in_;
    QSpinBox* amount_;
    QCheckBox* positiveIsOut_;
    QTableWidget* rules_;
    QLabel* problem_;
};

}  // namespace tovmira
