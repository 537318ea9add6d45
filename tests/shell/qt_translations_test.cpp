#include "shell/qt_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

using namespace tovmira;

TEST(QtTranslations, StandardDialogTextsReadInJapanese) {
    QTranslator* translator = InstallQtTranslations(*qApp);
    ASSERT_NE(translator, nullptr) << "Qt's Japanese catalogue is not installed";

    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    const QString save = buttons.button(QDialogButtonBox::Save)->text();
    const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
    // The file dialog's own label.
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");

    // The other tests see Qt's texts as before.
    QCoreApplication::removeTranslator(translator);
    delete translator;

    EXPECT_EQ(save, QStringLiteral("保存"));
    EXPECT_EQ(cancel, QStringLiteral("キャンセル"));
    EXPECT_NE(lookIn, QStringLiteral("Look in:"));
}
