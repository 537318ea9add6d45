#include "model/app_state.h"

#include <QDir>

namespace tovmira {

AppState::AppState(Dialogs& dialogs, SystemServices& system, QString chartFolder)
    : dialogs_(dialogs), system_(system), chartFolder_(std::move(chartFolder)) {
    doc_.setViewKeeper(
        [this] { return entryPanel_.CaptureView(); },
        [this](const ViewState<EntryPanel>& view) { entryPanel_.RestoreView(view); });
    connect(&doc_, &BooksDocument::historyProblem, this,
            [this](const QString& problem) { files_.ReportHistoryProblem(problem); });
    connect(&doc_.recovery(), &RecoveryKeeper::failed, this,
            [this](const CompanionFailure& failure) { files_.ReportCompanionFailure(failure); });
    entryPanel_.RebuildAccountItems();
    entryPanel_.StartDay();
}

void AppState::RequestFocus(Field field) {
    lastFocus_ = field;
    emit focusRequested(field);
}

void AppState::NoticeFileWritten(const QString& path) {
    ShowNotice(QDir::toNativeSeparators(path) + QStringLiteral(" に書き出しました"));
}

void AppState::FollowChart() {
    entryPanel_.RebuildAccountItems();
    screens_.ComputeTotals();
    emit changed();
}

}  // namespace tovmira
