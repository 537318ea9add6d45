#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tovmira {

class AssetRegisterForm;

// The asset register window: the register's year, first month and blue return,
// the list of assets, and the buttons to add, change, delete, dispose of and import
// assets, to post the year's depreciation and to open the schedule.
class AssetRegisterWindow : public QDialog {
    Q_OBJECT

public:
    AssetRegisterWindow(AssetRegisterForm& form, QWidget* parent = nullptr);

    QTableWidget* list() const { return list_; }
    // The edit and disposal dialogs are run through these, so that a test can fill
    // them in; by default they are shown modally.
    std::function<int(QDialog&)> runDialog = [](QDialog& dialog) { return dialog.exec(); };
    // The CSV file an import reads; by default chosen in a file dialog.
    std::function<QString()> chooseImportFile;

    void AddAsset();
    void EditAsset();
    void DeleteAsset();
    void DisposeAsset();
    void ImportCsv();

private:
    void Refresh();
    qsizetype Selected() const;

    AssetRegisterForm& form_;
    QSpinBox* year_;
    QSpinBox* firstMonth_;
    QCheckBox* blueReturn_;
    QTableWidget* list_;
    QLabel* status_;
};

}  // namespace tovmira
