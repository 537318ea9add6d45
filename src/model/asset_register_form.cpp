#include "model/asset_register_form.h"

#include <QDir>
#include <QFile>

#include "assets/register_carry.h"
#include "assets/register_csv.h"
#include "assets/register_file.h"
#include "model/app_state.h"
#include "platform/dates.h"
#include "platform/regular_file.h"

namespace tovmira {

using namespace tovmira::assets;

namespace {

// A spreadsheet's register larger than this is not one.
constexpr qint64 kCsvReadLimit = 256 * 1024 * 1024;

// The refused lines of an import the message lists; the rest are counted.
constexpr std::size_t kToldProblems = kShownDamagedLines;

QString OptionalYen(const std::optional<std::int64_t>& amount) {
    return amount ? QString::number(*amount) : QString();
}

}  // namespace

AssetRegisterForm::AssetRegisterForm(AppState& state)
    : state_(state),
      path_(RegisterPath(state.document().locations(), state.document().fileName())) {
    RegisterRead read = ReadRegister(path_);
    assets_ = std::move(read.assets);
    unreadable_ = read.read.state == KeptState::Unreadable;
    if (!read.read.whole())
        Tell(
            read.read.Describe() +
                (read.read.state == KeptState::Unreadable
                     ? QStringLiteral("\r\n変更を保存する前に、元のファイルを別の名前で残してよいか"
                                      "確かめます")
                     : QStringLiteral("\r\n読み取れた資産だけを表示します。変更を保存する前に、"
                                      "元のファイルを別の名前で残します")),
            MessageIcon::Warning);
}

int AssetRegisterForm::year() const {
    return RegisterYearOf(assets_, state_.books(), state_.system().Today());
}

BusinessType AssetRegisterForm::type() const {
    return state_.books().businessType;
}

const AccountChart& AssetRegisterForm::chart() const {
    return state_.books().chart;
}

const QString& AssetRegisterForm::fileName() const {
    return state_.document().fileName();
}

QStringList AssetRegisterForm::ListHeader() {
    return {QStringLiteral("名称"),         QStringLiteral("種類"),
            QStringLiteral("数量"),         QStringLiteral("取得日"),
            QStringLiteral("供用開始日"),   QStringLiteral("取得価額"),
            QStringLiteral("償却方法"),     QStringLiteral("耐用年数"),
            QStringLiteral("事業専用割合"), QStringLiteral("期首帳簿価額"),
            QStringLiteral("勘定科目"),     QStringLiteral("除却日"),
            QStringLiteral("売却価額")};
}

QStringList AssetRegisterForm::ListRow(qsizetype index) const {
    if (index < 0 || index >= qsizetype(assets_.assets.size())) return {};
    const Asset& asset = assets_.assets[std::size_t(index)];
    const auto& accounts = state_.books().chart.accounts;
    const QString slot =
        QStringLiteral("%1 %2")
            .arg(asset.slot, 2, 10, QChar(u'0'))
            .arg(IsAssetSlot(asset.slot) ? accounts[std::size_t(asset.slot)].name : QString());
    return {asset.name,
            asset.kind,
            QString::number(asset.quantity),
            FormatDate(asset.acquired),
            FormatDate(asset.inUse),
            QString::number(asset.cost),
            MethodName(asset.method),
            UsesLife(asset.method) ? QString::number(asset.life) : QString(),
            QStringLiteral("%1%").arg(asset.businessPercent),
            OptionalYen(asset.opening),
            slot,
            asset.disposal ? FormatDate(asset.disposal->date) : QString(),
            asset.disposal ? QString::number(asset.disposal->proceeds) : QString()};
}

void AssetRegisterForm::Tell(const QString& text, MessageIcon icon) {
    state_.dialogs().ShowMessage(Notice(text, kTitle, icon));
}

bool AssetRegisterForm::Check(const Asset& asset) {
    const QString problem = AssetProblem(asset);
    if (problem.isEmpty()) return true;
    Tell(QStringLiteral("この資産は登録できません: ") + problem, MessageIcon::Warning);
    return false;
}

bool AssetRegisterForm::Write(AssetRegister changed) {
    // A register written for the first time is for the year the books are in.
    if (changed.year == 0) changed.year = year();
    // A register that could not be read is replaced only when the user agrees; the
    // file as it is is then set aside, never lost.
    bool replace = false;
    if (unreadable_) {
        const Message question{
            QStringLiteral("固定資産台帳 %1 を読み込めません。\r\n"
                           "元のファイルを別の名前で残して、この画面の台帳で書き直しますか？")
                .arg(QDir::toNativeSeparators(path_)),
            MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No, kTitle};
        if (state_.dialogs().ShowMessage(question) != MessageAnswer::Yes) return false;
        replace = true;
    }
    const KeptWrite written = WriteRegister(path_, changed, state_.document().Now(), replace);
    if (!written.ok) {
        Tell(QStringLiteral("固定資産台帳を保存できませんでした\r\n") + written.error,
             MessageIcon::Critical);
        return false;
    }
    if (!written.notice.isEmpty()) Tell(written.notice, MessageIcon::Warning);
    unreadable_ = false;
    assets_ = std::move(changed);
    return true;
}

bool AssetRegisterForm::Add(Asset asset) {
    if (!Check(asset)) return false;
    AssetRegister changed = assets_;
    asset.id = NextAssetId(changed);
    changed.assets.push_back(std::move(asset));
    return Write(std::move(changed));
}

bool AssetRegisterForm::Replace(qsizetype index, Asset asset) {
    if (index < 0 || index >= qsizetype(assets_.assets.size()) || !Check(asset)) return false;
    AssetRegister changed = assets_;
    asset.id = changed.assets[std::size_t(index)].id;
    changed.assets[std::size_t(index)] = std::move(asset);
    return Write(std::move(changed));
}

bool AssetRegisterForm::Remove(qsizetype index) {
    if (index < 0 || index >= qsizetype(assets_.assets.size())) return false;
    const QString question =
        QStringLiteral("%1 を台帳から削除しますか？").arg(assets_.assets[std::size_t(index)].name);
    if (state_.dialogs().ShowMessage(Notice(question, kTitle, MessageIcon::Question,
                                            MessageButtons::YesNo)) != MessageAnswer::Yes)
        return false;
    AssetRegister changed = assets_;
    changed.assets.erase(changed.assets.begin() + index);
    return Write(std::move(changed));
}

bool AssetRegisterForm::SetHeading(int year, int firstMonth, bool blueReturn) {
    if (year < 1900 || year > 9999 || firstMonth < 1 || firstMonth > 12) {
        Tell(QStringLiteral("年度は西暦4桁、期首の月は1から12で入力して下さい"),
             MessageIcon::Warning);
        return false;
    }
    AssetRegister changed = assets_;
    changed.year = year;
    changed.firstMonth = firstMonth;
    changed.blueReturn = blueReturn;
    return Write(std::move(changed));
}

bool AssetRegisterForm::Dispose(qsizetype index, const Disposal& disposal, int proceedsSlot) {
    if (index < 0 || index >= qsizetype(assets_.assets.size())) return false;
    const FiscalPeriod period = PeriodOfYear(year(), assets_.firstMonth);
    if (!disposal.date.isValid() || disposal.date < period.first || disposal.date > period.last) {
        Tell(QStringLiteral("除却日は %1 から %2 の日付で入力して下さい")
                 .arg(FormatDate(period.first), FormatDate(period.last)),
             MessageIcon::Warning);
        return false;
    }
    if (disposal.proceeds < 0 || disposal.proceeds > kMaxYen) {
        Tell(QStringLiteral("売却価額は0以上12桁までの金額で入力して下さい"), MessageIcon::Warning);
        return false;
    }
    AssetRegister changed = assets_;
    Asset& asset = changed.assets[std::size_t(index)];
    asset.disposal = disposal;
    const int id = asset.id;
    if (!Check(asset) || !Write(std::move(changed))) return false;
    return PostAssetDisposal(state_, assets_, path_, year(), id, proceedsSlot) ==
           AssetPosting::Posted;
}

qsizetype AssetRegisterForm::Import(const QByteArray& bytes) {
    CsvRegisterRead read = ReadRegisterCsv(bytes);
    AssetRegister changed = assets_;
    for (Asset& asset : read.assets) {
        asset.id = NextAssetId(changed);
        changed.assets.push_back(std::move(asset));
    }
    const qsizetype added = qsizetype(read.assets.size());
    if (added > 0 && !Write(std::move(changed))) return 0;
    QString text = QStringLiteral("%1 件の資産を取り込みました").arg(added);
    if (!read.problems.empty()) {
        text += QStringLiteral("\r\n次の行は取り込みませんでした");
        for (std::size_t i = 0; i < read.problems.size() && i < kToldProblems; ++i)
            text += QStringLiteral("\r\n") + ProblemText(read.problems[i]);
        if (read.problems.size() > kToldProblems)
            text += QStringLiteral("\r\nほか %1 行").arg(read.problems.size() - kToldProblems);
    }
    Tell(text, read.problems.empty() ? MessageIcon::Information : MessageIcon::Warning);
    return added;
}

qsizetype AssetRegisterForm::ImportFile(const QString& path) {
    QFile file;
    QString problem = OpenRegularFileForReading(file, path);
    QByteArray bytes;
    if (problem.isEmpty()) {
        bytes = file.read(kCsvReadLimit + 1);
        if (bytes.size() > kCsvReadLimit)
            problem = QStringLiteral("ファイルが大きすぎます");
        else if (file.error() != QFileDevice::NoError)
            problem = file.errorString();
    }
    if (!problem.isEmpty()) {
        Tell(QStringLiteral("%1 を読み込めませんでした\r\n%2").arg(path, problem),
             MessageIcon::Warning);
        return 0;
    }
    return Import(bytes);
}

AssetPosting AssetRegisterForm::PostDepreciation() {
    return PostYearDepreciation(state_, assets_, path_, year());
}

Schedule AssetRegisterForm::YearSchedule() const {
    const int shown = year();
    QString problem;
    const AssetRegister atStart = RegisterForYear(assets_, type(), shown, &problem);
    return ComputeSchedule(atStart, type(), PeriodOfYear(shown, assets_.firstMonth));
}

}  // namespace tovmira
