#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QBoxLayout;
class QDialog;

namespace tovmira {

// The parts the windows of the year's reports (the monthly table, the depreciation
// schedule) share below their tables.

// A note under the table (what the figures leave out), when there is one.
void AddReportNote(QDialog& window, QBoxLayout& layout, const QString& note,
                   const QString& objectName);

// The CSV, print and close buttons at the bottom right; none takes Enter.
void AddReportButtons(QDialog& window, QBoxLayout& layout, const QString& csvText,
                      const QString& printText, std::function<void()> pressCsv,
                      std::function<void()> pressPrint);

// The window at `preferred` size, or the screen's room if smaller, centred.
void PlaceReportWindow(QDialog& window, QSize preferred);

}  // namespace tovmira
