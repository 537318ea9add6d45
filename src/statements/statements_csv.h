#pragma once

#include <QString>
#include <QStringList>

#include "statements/statement.h"

namespace tovmira::csv {

// The statements as CSV, with the conventions of the other exports: the header
// "ページ,番号,項目,金額", then one record per amount: the page, the form's number
// (empty where it has none), the caption and the amount in whole yen. On a page
// with several columns the caption names the column after a full-width slash
// ("現金／期首"); a breakdown row's detail follows its name in brackets
// ("山田花子（12）").
QString StatementsHeader();
QStringList StatementsRecords(const statements::Statements& statements);

}  // namespace tovmira::csv
