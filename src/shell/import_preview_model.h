#pragma once

#include <QAbstractTableModel>

#include "import/import_job.h"

namespace tovmira {

// The preview's table over the lines of an import: the line's number, its result,
// the fields of the row it becomes, and why a line is refused or where its other
// account came from. The fields of a statement line can be edited; each edit
// checks the line again.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Number, Status, Date, Debit, Credit, Description, Amount, TaxCode, Note, Count };

    explicit ImportPreviewModel(ImportJob& job, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    ImportJob& job() { return job_; }
    // Reads the whole file again in another encoding; every line is shown anew.
    void ReadAgain(TextEncoding encoding);

signals:
    // A line's result changed by an edit: the counts shown change with it.
    void linesEdited();

private:
    ImportJob& job_;
};

}  // namespace tovmira
