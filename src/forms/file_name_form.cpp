#include "forms/file_name_form.h"

#include "platform/text.h"

namespace tovmira {

QStringList FileNameForm::Years() {
    QStringList years;
    for (int year = kFirstYear; year <= kLastYear; ++year) years << QString::number(year);
    return years;
}

FileNameForm::FileNameForm(Mode mode, Dialogs& dialogs,
                           std::function<bool(const QString&)> fileExists, int currentYear)
    : mode_(mode), dialogs_(dialogs), fileExists_(std::move(fileExists)) {
    // A current year outside the list selects its nearest end.
    yearIndex = qBound(0, currentYear - kFirstYear, kLastYear - kFirstYear);
}

QString FileNameForm::Year() const {
    return QString::number(kFirstYear + yearIndex);
}

QString CleanCompanyName(const QString& text) {
    QString name = ToNarrow(text);
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?<>|\"").contains(c)) c = u'□';
    return ToWide(name);
}

bool FileNameForm::PressOk() {
    if (companyName.isEmpty()) {
        dialogs_.ShowMessage({QStringLiteral("空白です"), MessageIcon::Warning, MessageButtons::Ok,
                              MessageAnswer::Ok, kCaption});
        return false;
    }
    companyName = CleanCompanyName(companyName);
    const QString name = FileName();
    if (fileExists_(name)) {
        if (mode_ == Mode::NextYear) {
            dialogs_.ShowMessage(
                {name + QStringLiteral(" は既に存在しています\r\n他のファイル名に変更して下さい"),
                 MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kCaption});
            return false;
        }
        // No is the default: Enter must never replace a file of other books.
        if (dialogs_.ShowMessage(
                {name + QStringLiteral(" は既に存在しています。上書き保存しますか？"),
                 MessageIcon::None, MessageButtons::YesNo, MessageAnswer::No, kCaption}) !=
            MessageAnswer::Yes)
            return false;
    }
    accepted_ = true;
    return true;
}

bool FileNameForm::PressCancel() {
    if (mode_ == Mode::NextYear) return false;
    accepted_ = false;
    return true;
}

void FileNameForm::Close() {
    accepted_ = false;
}

}  // namespace tovmira
