#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "books/books.h"
#include "model/books_document.h"
#include "model/entry_fields.h"
#include "model/entry_panel_controller.h"
#include "model/files_controller.h"
#include "model/journal_list_controller.h"
#include "model/screens_controller.h"
#include "model/user_actions.h"
#include "platform/dialogs.h"
#include "platform/system_services.h"

namespace tovmira {

class Forms;

// The application without widgets: the books document with the controllers over
// it that hold what the main window shows, each user action an operation of one
// of them. The desktop shell only shows this state and forwards events; tests
// drive it directly. Every change of the books goes through document().Apply.
class AppState : public QObject {
    Q_OBJECT

public:
    AppState(Dialogs& dialogs, SystemServices& system, QString chartFolder);

    const Books& books() const { return doc_.books(); }
    // The books with their undo list, history, modified state and file name.
    BooksDocument& document() { return doc_; }
    const BooksDocument& document() const { return doc_; }

    EntryPanelController& entryPanel() { return entryPanel_; }
    const EntryPanelController& entryPanel() const { return entryPanel_; }
    // The entry panel's fields, as they stand.
    const EntryPanel& entry() const { return entryPanel_.fields(); }
    JournalListController& journalList() { return journalList_; }
    const JournalListController& journalList() const { return journalList_; }
    ScreensController& screens() { return screens_; }
    const ScreensController& screens() const { return screens_; }
    FilesController& files() { return files_; }
    const FilesController& files() const { return files_; }

    const QString& chartFolder() const { return chartFolder_; }
    // Without forms every form counts as cancelled.
    void setForms(Forms* forms) { forms_ = forms; }
    Forms* forms() const { return forms_; }
    Dialogs& dialogs() const { return dialogs_; }
    const SystemServices& system() const { return system_; }

    // Asks the window to move the focus; the last request is kept (Field::None
    // when none yet).
    void RequestFocus(Field field);
    Field lastFocusRequest() const { return lastFocus_; }
    // A short notice that asks for no answer and goes away by itself: what was just
    // done (a copy), where a written file went.
    void ShowNotice(const QString& text) { emit noticeRequested(text); }
    // Where an output command has written a file.
    void NoticeFileWritten(const QString& path);
    // After a change of the chart (a name, an opening balance, a conversion) made
    // through the document: the account lists and the totals follow, and the
    // window shows them.
    void FollowChart();
    // The window shows the books and the controllers as they now stand: for an
    // operation made of several steps (the carry-forward), where it ends.
    void Refresh() { emit changed(); }

signals:
    void focusRequested(tovmira::Field field);
    // Something the window shows has changed; the shell refreshes its view.
    void changed();
    // The work of leaving a field starts (true) or has ended (false); a message it
    // shows may let events in meanwhile, and other actions wait for its end.
    void fieldEditFinishing(bool running);
    // A notice to show for a few seconds (ShowNotice).
    void noticeRequested(const QString& text);
    // The text of an account field fits several accounts: these items are offered
    // for the user to choose from.
    void accountChoicesOffered(tovmira::Field field, const QStringList& items);

private:
    Dialogs& dialogs_;
    SystemServices& system_;
    QString chartFolder_;
    Forms* forms_ = nullptr;
    Field lastFocus_ = Field::None;

    BooksDocument doc_;
    EntryPanelController entryPanel_{*this, doc_, dialogs_, system_};
    JournalListController journalList_{*this, doc_, dialogs_, system_};
    ScreensController screens_{*this, doc_};
    FilesController files_{*this, doc_, dialogs_, system_};
};

}  // namespace tovmira
