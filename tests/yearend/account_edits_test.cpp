/*
 * Checks two account-editing rules: which slots keep a fixed name for each business type, and how
 * the text typed in answer to a rename is turned into an unchanged, erased or renamed account
 * name.
 */
#include "yearend/account_edits.h"

#include <gtest/gtest.h>

using namespace tovmira;

TEST(AccountEditRules, FixedNamesPerBusinessType) {
    for (BusinessType type : {kCorporate, kIndividual, kNonProfit}) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const bool owner = slot == 19 || slot == 38 || slot == 39;
            // Slots 79 and 85 are fixed for every type, while the three owner slots are fixed only
            // for individuals, so slot 19 is fixed under kIndividual but editable under
            // kCorporate.
            const bool fixed = slot == 79 || slot == 85 || (type == kIndividual && owner);
            EXPECT_EQ(IsNameFixed(slot, type), fixed) << type << " " << slot;
        }
    }
}

TEST(AccountEditRules, RenameAnswers) {
    using Kind = RenameAnswer::Kind;
    struct Case {
        QString answer;
        Kind kind;
        QString name;
    };
    // A null answer keeps the name, one blank of either width erases it, a nine-character name
    // keeps its first seven, quotes and commas are replaced, and line breaks are dropped, so an
    // answer of only a line break changes nothing.
    const Case cases[] = {
        {QString(), Kind::Unchanged, {}},
        {QStringLiteral(" "), Kind::Erase, {}},
        {QStringLiteral("　"), Kind::Erase, {}},
        {QStringLiteral("  "), Kind::Rename, QStringLiteral("  ")},  // two blanks are a name
        {QStringLiteral("広告宣伝費（販促）"), Kind::Rename, QStringLiteral("広告宣伝費（販")},
        {QStringLiteral("給料\""), Kind::Rename, QStringLiteral("給料’")},
        {QStringLiteral("a,b，c"), Kind::Rename, QStringLiteral("a、b、c")},
        // Not widened: the account lists do that.
        {QStringLiteral("abc"), Kind::Rename, QStringLiteral("abc")},
        // A line break would split the line of the data file that holds the name.
        {QStringLiteral("雑\r\n費"), Kind::Rename, QStringLiteral("雑費")},
        {QStringLiteral("\n"), Kind::Unchanged, {}},
    };
    for (const Case& c : cases) {
        const RenameAnswer answer = InterpretRenameAnswer(c.answer);
        EXPECT_EQ(answer.kind, c.kind) << c.answer.toStdString();
        EXPECT_EQ(answer.name, c.name) << c.answer.toStdString();
    }
}
