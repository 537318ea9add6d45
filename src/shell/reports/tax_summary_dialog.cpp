#include "shell/reports/tax_summary_dialog.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "output/tax_summary_form.h"
#include "shell/reports/fixed_pitch_font.h"

namespace tovmira {

TaxSummaryDialog::TaxSummaryDialog(TaxSummaryForm& form, QWidget* parent) : QDialog(parent) {
    setWindowTitle(TaxSummaryForm::kCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const QFont font = FixedPitchJapaneseFont(9);
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    const int count = form.ShownCount();
    for (int i = 0; i < count; ++i) {
        auto* caption = new QLabel(form.Caption(i), this);
        caption->setFont(font);
        caption->setObjectName(QStringLiteral("Label1(%1)").arg(form.figures()[i].number));
        auto* figure = new QLineEdit(form.FigureText(i), this);
        figure->setFont(font);
        figure->setReadOnly(true);
        figure->setObjectName(QStringLiteral("Text1(%1)").arg(form.figures()[i].number));
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figure->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QString(16, u'0')));
        grid->addWidget(caption, i, 0);
        grid->addWidget(figure, i, 1);
    }
    auto* print = new QPushButton(TaxSummaryForm::kPrintButton, this);
    print->setAutoDefault(false);
    print->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(print, count, 1, Qt::AlignRight);
    connect(print, &QPushButton::clicked, this, [&form] { form.PressPrint(); });
    if (form.OffersReturn()) {
        auto* worksheet = new QPushButton(TaxSummaryForm::kReturnButton, this);
        worksheet->setAutoDefault(false);
        worksheet->setObjectName(QStringLiteral("TaxReturnButton"));
        grid->addWidget(worksheet, count, 0, Qt::AlignLeft);
        connect(worksheet, &QPushButton::clicked, this, [&form] { form.PressReturn(); });
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() -
             QPoint(sizeHint().width(), sizeHint().height()) / 2);
}

}  // namespace tovmira
