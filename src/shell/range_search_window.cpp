#include "shell/range_search_window.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "books/journal_row.h"
#include "model/app_state.h"
#include "output/screen_texts.h"
#include "search/range_search_form.h"
#include "shell/line_list_view.h"
#include "shell/list_font.h"
#include "shell/main_window.h"
#include "shell/window_layout.h"

namespace tovmira {

namespace {

const QString kTitle = QStringLiteral("範囲を指定して検索");
constexpr int kListPoints = 10;

QLineEdit* NewField(const QString& placeholder, int width, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setFixedWidth(width);
    return field;
}

}  // namespace

RangeSearchWindow::RangeSearchWindow(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setWindowTitle(kTitle);
    setObjectName(QStringLiteral("RangeSearch"));
    setModal(false);

    // The date examples are those of the books open, set at each opening.
    from_ = NewField(QString(), 110, this);
    to_ = NewField(QString(), 110, this);
    min_ = NewField(QStringLiteral("下限"), 110, this);
    max_ = NewField(QStringLiteral("上限"), 110, this);
    account_ = new QComboBox(this);
    account_->setMinimumWidth(200);
    text_ = NewField(QStringLiteral("摘要・科目名など"), 240, this);
    search_ = new QPushButton(QStringLiteral("検　索"), this);
    search_->setDefault(true);

    auto* fields = new QGridLayout;
    const auto add = [fields](int row, const QString& caption, QWidget* first,
                              QWidget* second = nullptr) {
        fields->addWidget(new QLabel(caption), row, 0);
        auto* line = new QHBoxLayout;
        line->addWidget(first);
        if (second) {
            line->addWidget(new QLabel(QStringLiteral("～")));
            line->addWidget(second);
        }
        line->addStretch();
        fields->addLayout(line, row, 1);
    };
    add(0, QStringLiteral("日　　付"), from_, to_);
    add(1, QStringLiteral("金　　額"), min_, max_);
    add(2, QStringLiteral("勘定科目"), account_);
    add(3, QStringLiteral("文　　字"), text_);
    fields->addWidget(search_, 3, 2, Qt::AlignRight);
    fields->setColumnStretch(1, 1);

    heading_ = new QLabel(JournalHeading(), this);
    heading_->setFont(ListFont(kListPoints));
    list_ = new LineListView(this);
    list_->setObjectName(QStringLiteral("RangeMatches"));
    list_->SetListFont(ListFont(kListPoints));
    list_->SetItemHeight(layout::ListItemHeight(kListPoints, 0));
    summary_ = new QLabel(this);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* hint = new QLabel(QStringLiteral("ダブルクリックで仕訳帳のその行へ移ります"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(heading_);
    layout->addWidget(list_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(summary_, 1);
    bottom->addWidget(hint);
    layout->addLayout(bottom);
    // Wide enough for a whole row with its tax code (118 half-width cells), measured
    // on the heading as it is drawn: a full-width character takes two cells.
    qsizetype headingCells = 0;
    for (QChar c : heading_->text()) headingCells += c.unicode() < 0x80 ? 1 : 2;
    resize(int(heading_->sizeHint().width() * 118 / qMax<qsizetype>(1, headingCells)) + 60, 560);

    connect(search_, &QPushButton::clicked, this, &RangeSearchWindow::Search);
    // Enter in any field presses the search button, the window's default.
    connect(list_, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { JumpTo(index.row()); });
}

void RangeSearchWindow::FillAccounts() {
    const int slot = account_->currentData().isValid() ? account_->currentData().toInt() : -1;
    account_->clear();
    account_->addItem(QStringLiteral("（指定なし）"));
    for (const QString& item : state_.entryPanel().accountLists().items)
        if (const std::optional<int> itemSlot =
                journal_row::SlotFromText(QStringView(item).left(2)))
            account_->addItem(item, *itemSlot);
    const int index = slot < 0 ? 0 : account_->findData(slot);
    account_->setCurrentIndex(index < 0 ? 0 : index);
}

void RangeSearchWindow::Open() {
    FillAccounts();
    const RangeSearchDateExamples examples =
        DateExamplesOf(state_.books().journal, state_.system().Today());
    from_->setPlaceholderText(examples.from);
    to_->setPlaceholderText(examples.to);
    show();
    raise();
    activateWindow();
    from_->setFocus();
}

void RangeSearchWindow::Search() {
    RangeSearchInputs inputs;
    inputs.from = from_->text();
    inputs.to = to_->text();
    inputs.min = min_->text();
    inputs.max = max_->text();
    inputs.account = account_->currentData().isValid() ? account_->currentData().toInt() : -1;
    inputs.text = text_->text();
    const RangeSearchRequest request = ReadRangeSearch(inputs, state_.system().Today());
    if (!request.filter) {
        state_.dialogs().ShowMessage(Notice(request.problem, kTitle, MessageIcon::Warning));
        return;
    }
    const Journal& journal = state_.books().journal;
    RangeSearchResult found = SearchJournalByRange(journal, *request.filter);
    QList<QString> lines;
    lines.reserve(qsizetype(found.rows.size()));
    for (qsizetype row : found.rows) lines.append(journal.At(row));
    searchedStamp_ = journal.Stamp();
    summary_->setText(RangeSearchSummary(found, request.filter->account.has_value()));
    rows_ = std::move(found.rows);
    list_->lines().SetLines(lines);
    list_->SelectQuietly(rows_.empty() ? -1 : 0);
}

void RangeSearchWindow::JumpTo(int line) {
    if (state_.books().journal.Stamp() != searchedStamp_) {
        Search();
        summary_->setText(summary_->text() +
                          QStringLiteral("　※仕訳帳が変わったため検索し直しました"));
        return;
    }
    if (line < 0 || line >= std::ssize(rows_)) return;
    const qsizetype row = rows_[line];
    state_.entryPanel().FinishFieldEdit();
    if (state_.screens().screen() != Screen::Journal)
        state_.screens().SelectScreen(Screen::Journal);
    state_.journalList().SelectRow(row);
    if (QWidget* main = parentWidget()) main->activateWindow();
}

RangeSearchWindow* InstallRangeSearch(MainWindow& window, AppState& state) {
    auto* search = new RangeSearchWindow(state, &window);
    const auto open = [search] { search->Open(); };
    window.listMenu()->addAction(kTitle + QStringLiteral("…"), search, open);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, search, open);
    return search;
}

}  // namespace tovmira
