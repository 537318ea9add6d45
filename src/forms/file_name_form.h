#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/dialogs.h"

namespace tovmira {

// The file-name dialog as a model: company name and year make the file name. The
// shell shows its widgets and forwards the buttons; the button logic lives here.
class FileNameForm {
public:
    enum class Mode {
        Ordinary,  // an existing file may be overwritten after a question; Cancel works
        NextYear,  // an existing file may not be chosen; Cancel does nothing
    };
    static inline const QString kCaption = QStringLiteral("ファイル名 -ミルダ");
    static constexpr int kFirstYear = 2000;
    static constexpr int kLastYear = 2050;
    // "2000" to "2050".
    static QStringList Years();

    FileNameForm(Mode mode, Dialogs& dialogs, std::function<bool(const QString&)> fileExists,
                 int currentYear);

    Mode mode() const { return mode_; }
    bool cancelEnabled() const { return mode_ == Mode::Ordinary; }
    QString companyName;  // the company name box
    int yearIndex = 0;    // the year list, index 0 for 2000

    QString Year() const;
    QString FileName() const { return companyName + Year(); }

    // Each returns true when the dialog closes.
    bool PressOk();
    bool PressCancel();
    // Closing the window is always a cancel, whatever the mode.
    void Close();

    bool accepted() const { return accepted_; }

private:
    Mode mode_;
    Dialogs& dialogs_;
    std::function<bool(const QString&)> fileExists_;
    bool accepted_ = false;
};

// The company name as the dialog stores it: characters that file names cannot hold
// become "□", and the whole is full-width.
QString CleanCompanyName(const QString& text);

}  // namespace tovmira
