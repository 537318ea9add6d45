#include "shell/reports/tax_return_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/reports/fixed_pitch_font.h"
#include "shell/reports/tax_return_refinements.h"
#include "taxreturn/tax_return_form.h"

namespace tovmira {

using taxreturn::TaxReturnForm;
using taxreturn::TaxReturnLine;
using taxreturn::TaxReturnMethod;

namespace {

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLineEdit* Field(const char* name, int cells, const QFont& font, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFont(font);
    field->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QString(cells, u'0')));
    return field;
}

}  // namespace

TaxReturnDialog::TaxReturnDialog(TaxReturnForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setWindowTitle(TaxReturnForm::kCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QFont font = FixedPitchJapaneseFont(9);

    from_ = Field("TaxReturnFrom", 12, font, this);
    to_ = Field("TaxReturnTo", 12, font, this);
    method_ = new QComboBox(this);
    method_->setObjectName(QStringLiteral("TaxReturnMethod"));
    for (TaxReturnMethod method : taxreturn::kAllMethods)
        method_->addItem(taxreturn::MethodName(method), static_cast<int>(method));
    class_ = new QComboBox(this);
    class_->setObjectName(QStringLiteral("TaxReturnClass"));
    class_->addItem(QStringLiteral("（選択なし）"));
    for (int businessClass = 1; businessClass <= 6; ++businessClass)
        class_->addItem(QStringLiteral("第%1種事業（%2%）")
                            .arg(businessClass)
                            .arg(taxreturn::DeemedPurchasePercent(businessClass)));
    interimNational_ = Field("InterimNational", 12, font, this);
    interimLocal_ = Field("InterimLocal", 12, font, this);
    interimNational_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    interimLocal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("期間"), this), 0, 0);
    auto* period = new QHBoxLayout;
    period->addWidget(from_);
    period->addWidget(new QLabel(QStringLiteral("～"), this));
    period->addWidget(to_);
    period->addStretch();
    fields->addLayout(period, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("計算の方法"), this), 1, 0);
    fields->addWidget(method_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("簡易課税の事業区分"), this), 1, 2);
    fields->addWidget(class_, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("中間納付税額"), this), 2, 0);
    fields->addWidget(interimNational_, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("中間納付譲渡割額"), this), 2, 2);
    fields->addWidget(interimLocal_, 2, 3);
    refinements_ = new TaxReturnRefinements(font, this);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("TaxReturnTitle"));
    lines_ = new QTableWidget(0, 2, this);
    lines_->setObjectName(QStringLiteral("TaxReturnLines"));
    lines_->setFont(font);
    lines_->setHorizontalHeaderLabels({QStringLiteral("項目"), QStringLiteral("金額")});
    lines_->verticalHeader()->hide();
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines_->setSelectionMode(QAbstractItemView::NoSelection);
    lines_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    const QFontMetrics metrics(font);
    lines_->setColumnWidth(1, metrics.horizontalAdvance(QString(16, u'0')));
    lines_->setWordWrap(false);
    lines_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lines_->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    lines_->setMinimumSize(metrics.horizontalAdvance(QString(72, u'0')), metrics.height() * 20);
    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("TaxReturnNotes"));
    notes_->setWordWrap(true);
    notes_->setStyleSheet(QStringLiteral("color: #0000c0;"));

    auto* compute = Button(TaxReturnForm::kComputeButton, "TaxReturnCompute", this);
    auto* print = Button(TaxReturnForm::kPrintButton, "TaxReturnPrint", this);
    auto* csv = Button(TaxReturnForm::kCsvButton, "TaxReturnCsv", this);
    auto* close = Button(TaxReturnForm::kCloseButton, "TaxReturnClose", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(compute);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(csv);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(refinements_);
    layout->addWidget(title_);
    layout->addWidget(lines_, 1);
    layout->addWidget(notes_);
    layout->addLayout(buttons);

    connect(compute, &QPushButton::clicked, this, &TaxReturnDialog::Compute);
    connect(method_, &QComboBox::activated, this, [this] {
        // The class list follows the method at once, before any warning the
        // computation shows, so that the user sees what the warning is about.
        class_->setEnabled(method_->currentData().toInt() ==
                           static_cast<int>(TaxReturnMethod::Simplified));
        Compute();
    });
    connect(class_, &QComboBox::activated, this, [this] {
        if (form_.method == TaxReturnMethod::Simplified ||
            method_->currentData().toInt() == static_cast<int>(TaxReturnMethod::Simplified))
            Compute();
    });
    // The sheet printed and exported is the one shown, computed from the fields.
    connect(print, &QPushButton::clicked, this, [this] { form_.PressPrint(); });
    connect(csv, &QPushButton::clicked, this, [this] { form_.PressCsv(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    ShowForm();
    // Tall enough for most of the sheet, within the screen.
    QSize size(sizeHint().width(), metrics.height() * 60);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        size.setHeight(std::min(size.height(), available.height() * 9 / 10));
        resize(size);
        move(available.center() - rect().center());
    } else {
        resize(size);
    }
}

void TaxReturnDialog::Compute() {
    form_.fromText = from_->text();
    form_.toText = to_->text();
    form_.method = static_cast<TaxReturnMethod>(method_->currentData().toInt());
    form_.businessClass = class_->currentIndex();
    form_.interimNationalText = interimNational_->text();
    form_.interimLocalText = interimLocal_->text();
    refinements_->Apply(form_);
    form_.PressCompute();
    ShowForm();
}

void TaxReturnDialog::ShowForm() {
    from_->setText(form_.fromText);
    to_->setText(form_.toText);
    method_->setCurrentIndex(method_->findData(static_cast<int>(form_.method)));
    class_->setCurrentIndex(form_.businessClass);
    class_->setEnabled(form_.method == TaxReturnMethod::Simplified);
    interimNational_->setText(form_.interimNationalText);
    interimLocal_->setText(form_.interimLocalText);
    refinements_->Show(form_);

    const taxreturn::TaxReturnSheet& sheet = form_.sheet();
    title_->setText(sheet.title);
    lines_->clearSpans();
    lines_->setRowCount(static_cast<int>(sheet.lines.size()));
    QFont bold = lines_->font();
    bold.setBold(true);
    for (int row = 0; row < sheet.lines.size(); ++row) {
        const TaxReturnLine& line = sheet.lines[row];
        auto* label = new QTableWidgetItem(line.label);
        auto* value = new QTableWidgetItem(line.value);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (line.kind == TaxReturnLine::Kind::Heading) {
            label->setText(QStringLiteral("■") + line.label);
            label->setFont(bold);
        } else {
            label->setText(QStringLiteral("　") + line.label);
        }
        lines_->setItem(row, 0, label);
        lines_->setItem(row, 1, value);
        if (line.kind == TaxReturnLine::Kind::Heading) lines_->setSpan(row, 0, 1, 2);
    }
    QStringList notes;
    for (const QString& warning : sheet.warnings) notes << QStringLiteral("注意：") + warning;
    for (const QString& limit : sheet.limits) notes << QStringLiteral("※") + limit;
    notes_->setText(notes.join(u'\n'));
}

}  // namespace tovmira
