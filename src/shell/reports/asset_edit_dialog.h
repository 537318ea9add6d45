#pragma once

#include <QDialog>

#include "assets/asset.h"
#include "books/account_chart.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

namespace tovmira {

// The fields of one asset of the register, every one the register keeps: name,
// kind, quantity, acquisition, start of use, cost, method, useful life, business
// share, opening book value, revised base, asset slot and disposal.
class AssetEditDialog : public QDialog {
    Q_OBJECT

public:
    AssetEditDialog(const assets::Asset& asset, const AccountChart& chart,
                    QWidget* parent = nullptr);

    // The asset as the fields give it (its id as it came in).
    assets::Asset asset() const;

    QLineEdit* nameField() const { return name_; }
    QLineEdit* costField() const { return cost_; }
    QComboBox* methodField() const { return method_; }
    QSpinBox* lifeField() const { return life_; }
    QDateEdit* acquiredField() const { return acquired_; }
    QDateEdit* inUseField() const { return inUse_; }

private:
    int id_;
    QLineEdit* name_;
    QLineEdit* kind_;
    QSpinBox* quantity_;
    QDateEdit* acquired_;
    QDateEdit* inUse_;
    QLineEdit* cost_;
    QComboBox* method_;
    QSpinBox* life_;
    QSpinBox* percent_;
    QLineEdit* opening_;
    QLineEdit* revisedBase_;
    QComboBox* slot_;
    QCheckBox* disposed_;
    QDateEdit* disposedOn_;
    QLineEdit* proceeds_;
};

// The sale or scrapping of an asset: its date, the proceeds and the account they
// are received into.
class AssetDisposalDialog : public QDialog {
    Q_OBJECT

public:
    AssetDisposalDialog(const QString& assetName, const QDate& suggested, const AccountChart& chart,
                        QWidget* parent = nullptr);

    assets::Disposal disposal() const;
    int proceedsSlot() const;

    QDateEdit* dateField() const { return date_; }
    QLineEdit* proceedsField() const { return proceeds_; }

private:
    QDateEdit* date_;
    QLineEdit* proceeds_;
    QComboBox* account_;
};

}  // namespace tovmira
