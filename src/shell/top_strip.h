#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "shell/toolbar_button.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tovmira {

class AppState;
class HoverFrames;
class ImageButton;
class NoticeLabel;

// The image index of the monthly-table button.
inline constexpr int kMonthlyTableButton = IndexOf(ToolbarButton::MonthlyTable);

// The strip along the top of the window: the command buttons at their fixed
// places, the file name, the screen selector, the ledger account on the ledger
// screen and the period end on the trial-balance screen, and the version.
class TopStrip : public QWidget {
    Q_OBJECT

public:
    TopStrip(AppState& state, HoverFrames& hover, const QString& version,
             QWidget* parent = nullptr);

    void Refresh();
    void Relayout(int width);

    ImageButton* imageButton(int index) const;
    QLineEdit* fileNameBox() const { return fileName_; }
    QComboBox* screenSelector() const { return screen_; }
    QComboBox* ledgerAccount() const { return ledgerAccount_; }
    QLineEdit* periodEnd() const { return periodEnd_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* brandLabel() const { return brand_; }
    NoticeLabel* notice() const { return notice_; }

    // A short notice in the button row where no button stands: right of the last
    // button when the window leaves room there, else in the gap before the
    // delivery-slip button. Nothing of the strip moves for it.
    void ShowNotice(const QString& text);

signals:
    void imageClicked(int index);
    void fileNameClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildButtons(HoverFrames& hover);
    void BuildSelectors();

    AppState& state_;
    QList<ImageButton*> buttons_;
    QLabel* band_;
    QLabel* version_;
    QLabel* brand_;
    QLabel* fileNameCaption_;
    QLineEdit* fileName_;
    QComboBox* screen_;
    QComboBox* ledgerAccount_;
    QLabel* periodCaption_;
    QLineEdit* periodEnd_;
    NoticeLabel* notice_;
    QStringList shownItems_;
};

}  // namespace tovmira
