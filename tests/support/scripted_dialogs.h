#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <variant>

#include "platform/dialogs.h"

namespace tovmira::test {

// Dialogs that check every box against the script, in order, and answer from it.
// A box that is not in the script, or a script line that is never reached, fails
// the test.
class ScriptedDialogs : public Dialogs {
public:
    struct ExpectedMessage {
        Message message;
        MessageAnswer answer;
        bool textIsPrefix = false;  // for texts that end in a system's error text
    };
    struct ExpectedInput {
        QString prompt;
        QString title;
        QString text;
        QString answer;
    };

    ~ScriptedDialogs() override {
        EXPECT_TRUE(script_.isEmpty()) << script_.size() << " box(es) never shown";
    }

    ScriptedDialogs& Expect(Message message, MessageAnswer answer = MessageAnswer::Ok) {
        script_.append(ExpectedMessage{std::move(message), answer});
        return *this;
    }
    ScriptedDialogs& ExpectStartingWith(Message message, MessageAnswer answer = MessageAnswer::Ok) {
        script_.append(ExpectedMessage{std::move(message), answer, true});
        return *this;
    }
    ScriptedDialogs& ExpectInput(QString prompt, QString title, QString text, QString answer) {
        script_.append(
            ExpectedInput{std::move(prompt), std::move(title), std::move(text), std::move(answer)});
        return *this;
    }
    bool Done() const { return script_.isEmpty(); }

    // The texts of the boxes shown so far, oldest first.
    const QStringList& Shown() const { return shown_; }

    MessageAnswer ShowMessage(const Message& message) override {
        shown_.append(message.text);
        if (script_.isEmpty() || !std::holds_alternative<ExpectedMessage>(script_.first())) {
            ADD_FAILURE() << "unexpected message: " << message.text.toStdString();
            return MessageAnswer::Cancel;
        }
        const ExpectedMessage expected = std::get<ExpectedMessage>(script_.takeFirst());
        if (expected.textIsPrefix)
            EXPECT_TRUE(message.text.startsWith(expected.message.text))
                << message.text.toStdString();
        else
            EXPECT_EQ(message.text.toStdString(), expected.message.text.toStdString());
        EXPECT_EQ(message.icon, expected.message.icon) << message.text.toStdString();
        EXPECT_EQ(message.buttons, expected.message.buttons) << message.text.toStdString();
        EXPECT_EQ(message.defaultButton, expected.message.defaultButton)
            << message.text.toStdString();
        EXPECT_EQ(message.title.toStdString(), expected.message.title.toStdString());
        return expected.answer;
    }

    QString AskText(const QString& prompt, const QString& title, const QString& text) override {
        if (script_.isEmpty() || !std::holds_alternative<ExpectedInput>(script_.first())) {
            ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
            return {};
        }
        const ExpectedInput expected = std::get<ExpectedInput>(script_.takeFirst());
        EXPECT_EQ(prompt.toStdString(), expected.prompt.toStdString());
        EXPECT_EQ(title.toStdString(), expected.title.toStdString());
        EXPECT_EQ(text.toStdString(), expected.text.toStdString());
        return expected.answer;
    }

private:
    QList<std::variant<ExpectedMessage, ExpectedInput>> script_;
    QStringList shown_;
};

}  // namespace tovmira::test
