#pragma once

#include <QDialog>

#include "import/import_job.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tovmira {

class ImportPreviewModel;

// Every line of an imported file with its result, before anything of the books
// changes: the refused lines with their numbers and reasons, the duplicates, the
// statement lines whose fields the user may still change. Accepting it means
// importing the good lines; closing it imports nothing.
class ImportPreviewDialog : public QDialog {
    Q_OBJECT

public:
    ImportPreviewDialog(ImportJob& job, const QStringList& accountItems, const QString& fileName,
                        QWidget* parent = nullptr);

    bool includeDuplicates() const;
    // The rows the user chose to import.
    QList<QString> Rows() const;

    QTableView* table() const { return table_; }
    QPushButton* importButton() const { return import_; }
    QCheckBox* duplicatesBox() const { return duplicates_; }

private:
    void UpdateCounts();

    ImportJob& job_;
    ImportPreviewModel* model_;
    QLabel* counts_;
    QTableView* table_;
    QCheckBox* duplicates_;
    QPushButton* import_;
};

}  // namespace tovmira
