#include "model/year_end.h"

#include <QDir>
#include <QFileInfo>

#include "forms/file_name_form.h"
#include "model/forms.h"
#include "platform/numeric_value.h"
#include "program_version.h"
#include "statements/statements_carry.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "yearend/account_edits.h"
#include "yearend/asset_register_carry.h"
#include "yearend/chart_conversion.h"
#include "yearend/opening_balances.h"
#include "yearend/tax_return_carry.h"

namespace tovmira {

namespace {

const QString kCarryTitle = QStringLiteral("次年度繰越処理");
const QString kStatementTitle = QStringLiteral("カドレ");

bool IsFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Names of assets in a message: the first few, then how many more.
QString NamesText(const QStringList& names) {
    constexpr qsizetype kNamesTold = 10;
    QString text = names.mid(0, kNamesTold).join(QStringLiteral("、"));
    if (names.size() > kNamesTold)
        text += QStringLiteral(" ほか%1件").arg(names.size() - kNamesTold);
    return text;
}

// File names are compared as the more forgiving file systems do, so that a next
// year can never land on this year's file under another spelling.
bool SameFileName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

class YearEnd::BusyScope {
public:
    explicit BusyScope(YearEnd& yearEnd) : yearEnd_(yearEnd) { yearEnd_.SetBusy(true); }
    ~BusyScope() { yearEnd_.SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    YearEnd& yearEnd_;
};

YearEnd::YearEnd(AppState& state, ProcessLauncher& launcher) : state_(state), launcher_(launcher) {}

void YearEnd::SetBusy(bool busy) {
    busy_ = busy;
    if (busyHandler_) busyHandler_(busy);
}

// --- carry-forward -----------------------------------------------------------------

void YearEnd::CarryForwardCommand() {
    const Message confirm{
        QStringLiteral("次年度繰越処理を行いますか？\r\n"
                       " 本年度（現在vuファイル）を保存し、次年度ファイルを作成または更新します"),
        MessageIcon::Question, MessageButtons::OkCancel, MessageAnswer::Ok, kCarryTitle};
    if (state_.dialogs().ShowMessage(confirm) == MessageAnswer::Ok) CarryForward();
}

std::optional<QString> YearEnd::ChooseNextYearName(const QString& closingName) {
    const Locations& locations = state_.document().locations();
    // This year's own file is refused like any existing one, also when it is not
    // on disk (deleted from the file panel): both years would be written to it.
    const QString closingFile = SafeFileName(closingName);
    FileNameForm form(
        FileNameForm::Mode::NextYear, state_.dialogs(),
        [&](const QString& candidate) {
            const QString path = AccountingFilePath(locations, candidate);
            return path.isEmpty() || QFileInfo::exists(path) ||
                   SameFileName(candidate, closingFile);
        },
        state_.system().Today().year());
    form.companyName = closingName.left(closingName.size() - 4);
    if (Forms* forms = state_.forms()) forms->RunFileNameForm(form);
    if (!form.accepted()) return std::nullopt;
    return form.FileName();
}

bool YearEnd::ReadsCleanly(const QString& name) const {
    // Read as the carry-forward reads it, keeping the chart in memory.
    Books scratch;
    ReadOptions options;
    options.keepOpeningBalances = true;
    options.chartFolder = state_.chartFolder();
    return ReadAccountingFile(AccountingFilePath(state_.document().locations(), name), scratch,
                              options)
        .ok;
}

void YearEnd::CarryForward() {
    BusyScope busyScope(*this);
    Dialogs& dialogs = state_.dialogs();
    BooksDocument& document = state_.document();
    const Books& books = state_.books();
    const Locations& locations = state_.document().locations();

    dialogs.ShowMessage(Notice(QStringLiteral("次年度ファイルの名称を決定します"), kCarryTitle));

    // A link to a file that is gone is dropped; so is a link back to this year's
    // own file, which updating would overwrite with the next year.
    QString closingName = state_.document().fileName();
    const QString savedName = SafeFileName(closingName.isEmpty() ? kUntitledFileName : closingName);
    const QString link = books.nextYearFileName;
    QString validLink = link;
    if (!link.isEmpty() &&
        (!IsFile(AccountingFilePath(locations, link)) || SameFileName(link, savedName)))
        validLink.clear();

    bool update = false;
    if (!validLink.isEmpty())
        update = dialogs.ShowMessage(Notice(
                     QStringLiteral("すでに次年度繰越処理が行われ次年度ファイルが作成"
                                    "されています\r\n\r\n"
                                    "[は　い]...すでに作成済みの次年度ファイルの繰越額"
                                    "を修正\r\n"
                                    "[いいえ]...新たに次年度ファイルを作成する"),
                     kCarryTitle, MessageIcon::None, MessageButtons::YesNo)) == MessageAnswer::Yes;

    QString nextName = validLink;
    if (!update) {
        // Room for the year: the name without its last four characters is the
        // company part the dialog proposes.
        if (closingName.size() < 4) closingName += QString(4, QChar(0x3000));
        const std::optional<QString> chosen = ChooseNextYearName(closingName);
        if (!chosen) {
            // Closed without an accepted name: nothing has been changed or written.
            return;
        }
        nextName = *chosen;
    }

    const BalanceSnapshot snapshot = TakeBalanceSnapshot(books.chart);
    if (closingName.isEmpty()) closingName = kUntitledFileName;

    // This year, saved with the link to its next year. When that fails the books
    // stay as they are: emptying them now would lose this year's changes.
    const QString previousName = state_.document().fileName();
    state_.document().setFileName(closingName);
    document.Apply(change::YearClosed{nextName});
    if (!state_.files().Save()) {
        document.Apply(change::YearReopened{link});
        state_.document().setFileName(previousName);
        state_.Refresh();
        return;
    }
    const QString closedName = state_.document().fileName();
    // The closed year's books, for the statements' settings of the next year and
    // the statements of the closed year.
    const Books closedBooks = books;

    document.Apply(
        change::NextYearOpened{NextYearOpeningBalances(books.chart, books.businessType)});
    const QStringList openingLines = OpeningBalanceLines(books.chart);
    state_.screens().ClearLedgerLines();
    state_.screens().ComputeTotals();
    state_.journalList().ClearUndo(
        QStringLiteral("次年度繰越処理を行ったため、それまでの操作は元に戻せません"));

    state_.document().setFileName(nextName);
    // The linked file may have gone since it was asked about: create it anew then.
    if (update && !IsFile(AccountingFilePath(locations, nextName))) update = false;
    if (update) {
        const bool readable = ReadsCleanly(nextName);
        document.BeginLoading();
        state_.files().OpenAccountingFile(true);
        state_.screens().ComputeTotals();
        document.FinishLoading();
        // A next year that could not be read, not even from its backup, is only
        // partly in memory: writing it would replace the file by that part.
        if (!readable && !ReadsCleanly(nextName)) {
            state_.Refresh();
            return;
        }
    }
    // Unsaved until written, so that a failed write leaves the save prompt armed.
    document.Apply(change::CarriedFrom{closedName, openingLines, !update});
    if (!state_.files().Save()) return;

    // The companion files go on: the return's settings, the asset register with the
    // year-end book values as the next year's opening values, the statements' settings
    // with the budget proposed from this year. Each failure is told as it happens and
    // named again in the completion message.
    QStringList failed;
    const auto warnIfFailed = [&](const Result& carried, const QString& what) {
        if (carried.ok) return;
        dialogs.ShowMessage(Notice(carried.error, kCarryTitle, MessageIcon::Warning));
        failed << QStringLiteral("　") + what + QStringLiteral("の引き継ぎ...失敗");
    };
    warnIfFailed(CarryTaxReturnSettings(locations, closedName, nextName, !update),
                 QStringLiteral("消費税申告の計算の設定"));
    const AssetRegisterCarry assets =
        CarryAssetRegister(locations, closedName, nextName, !update, state_.books().businessType);
    warnIfFailed(assets, QStringLiteral("固定資産台帳"));
    warnIfFailed(statements::CarryStatementsSettingsFile(locations, closedName, nextName, !update,
                                                         closedBooks.chart, closedBooks.journal),
                 QStringLiteral("決算書の設定"));

    QString text = (failed.isEmpty() ? QStringLiteral("次年度繰越処理が完了しました\r\n")
                                     : QStringLiteral("次年度繰越処理を終えましたが、"
                                                      "引き継げなかったものがあります\r\n")) +
                   QStringLiteral(
                       "　本年度のファイルを保存...完了\r\n"
                       "　次年度繰越処理...完了\r\n") +
                   (update ? QStringLiteral("　次年度ファイルの繰越額を更新保存...完了")
                           : QStringLiteral("　次年度ファイルを作成保存...完了"));
    for (const QString& line : failed) text += QStringLiteral("\r\n") + line;
    if (!assets.keptAsEntered.isEmpty())
        text += QStringLiteral(
                    "\r\n次年度の固定資産台帳で本年度と内容の異なる資産は、"
                    "期首帳簿価額だけを更新しました: ") +
                NamesText(assets.keptAsEntered);
    if (!assets.removed.isEmpty())
        text += QStringLiteral(
                    "\r\n本年度に売却・除却または償却を終えた資産を"
                    "次年度の固定資産台帳から除きました: ") +
                NamesText(assets.removed);
    dialogs.ShowMessage(
        Notice(text, kCarryTitle, failed.isEmpty() ? MessageIcon::None : MessageIcon::Warning));
    state_.Refresh();
    OfferStatementProgram(closedName, snapshot, closedBooks);
}

void YearEnd::OfferStatementProgram(const QString& closedName, const BalanceSnapshot& snapshot,
                                    const Books& closedBooks) {
    const Locations& locations = state_.document().locations();
    const QString program =
        QDir(locations.programFolder).filePath(CompanionProgramFileName(kStatementProgramBaseName));
    Dialogs& dialogs = state_.dialogs();
    const Message offer = Notice(QStringLiteral("決算報告書・次年度予算案を作成しますか？"),
                                 kStatementTitle, MessageIcon::None, MessageButtons::YesNo);
    // Without the companion program this program's own statements window shows the
    // closed year.
    if (locations.programFolder.isEmpty() || !IsFile(program)) {
        if (!statementsOpener_ || dialogs.ShowMessage(offer) != MessageAnswer::Yes) return;
        // The carry-forward is done: the window is worked in with the usual pointer.
        SetBusy(false);
        statementsOpener_(closedBooks, closedName);
        return;
    }
    if (!EndsInStatementYear(closedName)) return;
    if (dialogs.ShowMessage(offer) != MessageAnswer::Yes) return;

    // The program reads its figures from this file: without it, it would show the
    // figures of an earlier hand-off, so it is not started then.
    const QString handoff =
        locations.settingsFolder.isEmpty()
            ? QString()
            : QDir(locations.settingsFolder).filePath(kStatementHandoffFileName);
    const WriteResult written =
        handoff.isEmpty()
            ? WriteResult{Result::Failure(QStringLiteral("設定フォルダがありません")), 0}
            : WriteCp932LinesFile(handoff, StatementHandoffLines(kProgramMajorVersion, closedName,
                                                                 state_.books().chart, snapshot));
    if (!written.ok) {
        dialogs.ShowMessage(Notice(kStatementHandoffFileName +
                                       QStringLiteral(" を作成できませんでした\r\n") +
                                       written.error,
                                   kStatementTitle, MessageIcon::Critical));
        return;
    }
    if (!launcher_.StartDetached(program, {kStatementProgramArgument}, locations.programFolder))
        dialogs.ShowMessage(
            Notice(QDir::toNativeSeparators(program) + QStringLiteral(" を起動できませんでした"),
                   kStatementTitle, MessageIcon::Warning));
}

// --- business-type conversion ------------------------------------------------------

bool YearEnd::KeyDown(int keyCode, int shiftState) {
    if (keyCode != kConvertKeyCode || shiftState != kConvertShiftState ||
        state_.screens().screen() != Screen::TrialBalance)
        return false;
    ConvertBusinessType();
    return true;
}

void YearEnd::ConvertBusinessType() {
    Dialogs& dialogs = state_.dialogs();
    const Books& books = state_.books();
    const BusinessType type = books.businessType;
    const auto warn = [&dialogs](const QString& text) {
        dialogs.ShowMessage(Notice(text, kMainWindowCaption, MessageIcon::Warning));
    };
    if (type == kNonProfit) {
        warn(ConversionRefusalText(ConversionRefusal::NonProfit));
        return;
    }
    if (type != kCorporate && type != kIndividual) return;
    if (dialogs.ShowMessage({ConversionQuestion(type), MessageIcon::None, MessageButtons::YesNo,
                             MessageAnswer::No, kMainWindowCaption}) != MessageAnswer::Yes)
        return;
    if (const ConversionRefusal refusal = CheckConversion(books);
        refusal != ConversionRefusal::None) {
        warn(ConversionRefusalText(refusal));
        return;
    }
    Books converted = books;
    const ChartLoadResult loaded = ConvertChart(converted, state_.chartFolder());
    if (!loaded.ok) {
        dialogs.ShowMessage(Notice(loaded.error, kMainWindowCaption, MessageIcon::Critical));
        return;
    }
    state_.document().Apply(change::ChartConversion{std::move(converted)});
    // The lists follow the new chart at once, so that no entry can be posted to a
    // slot the new type does not offer (82-85 after a conversion to individual).
    state_.FollowChart();
    state_.journalList().ClearUndo(
        QStringLiteral("科目体系を変換したため、それまでの操作は元に戻せません"));
    warn(ConversionDoneText());
}

// --- account names and opening balances ----------------------------------------------

void YearEnd::RenameAccount(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    const Books& books = state_.books();
    const AccountSlot& account = books.chart.accounts[slot];
    if (!account.visible) return;
    Dialogs& dialogs = state_.dialogs();
    if (IsNameFixed(slot, books.businessType)) {
        dialogs.ShowMessage(
            Notice(RenameRefusalText(account), kMainWindowCaption, MessageIcon::Warning));
        return;
    }
    const RenameAnswer answer =
        InterpretRenameAnswer(dialogs.AskText(RenamePrompt(account), kRenameTitle, account.name));
    if (answer.kind == RenameAnswer::Kind::Unchanged) return;
    // Erasing is a change like any other: the lists show it and the save prompt
    // guards it.
    state_.document().Apply(change::AccountName{slot, answer.name});
    state_.FollowChart();
}

void YearEnd::EditOpeningBalance(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    const AccountSlot& account = state_.books().chart.accounts[slot];
    if (!account.visible) return;
    const std::optional<QString> opening = OpeningBalanceFromAnswer(state_.dialogs().AskText(
        OpeningBalancePrompt(account), kOpeningBalanceTitle, account.opening));
    if (!opening) return;
    state_.document().Apply(change::OpeningBalance{slot, *opening});
    state_.FollowChart();
}

}  // namespace tovmira
