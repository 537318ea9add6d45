#pragma once

#include <QDialog>

#include "import/import_job.h"

class QCheckBox;
class QComboBox;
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
    QComboBox* encodingBox() const { return encoding_; }
    QLabel* fileLabel() const { return file_; }

private:
    void UpdateCounts();
    // The file's name with the encoding it was read in, or why it cannot be read.
    void UpdateFileLabel();
    void ChooseEncoding(int index);

    ImportJob& job_;
    ImportPreviewModel* model_;
    QString fileName_;
    QLabel* file_;
    QComboBox* encoding_;
    QLabel* counts_;
    QTableView* table_;
    QCheckBox* duplicates_;
    QPushButton* import_;
};

}  // namespace tovmira
