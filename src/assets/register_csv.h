#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "assets/asset.h"

namespace tovmira::assets {

// The register as a spreadsheet gives it: CSV in UTF-8 (with or without its byte
// order mark) or CP932, a header line naming the columns
//   名称,数量,取得日,供用開始日,取得価額,償却方法,耐用年数,事業専用割合,期首帳簿価額,除却日
// in any order, optionally also 種類, 勘定科目 (a slot number 00-18) and 売却価額,
// then one asset per line. Methods are 定額法, 定率法, 旧定額法, 旧定率法, 一括償却,
// 少額, 即時償却; the business share is in percent; 期首帳簿価額 is empty for an asset
// acquired in the year. Empty 数量, 供用開始日 and 事業専用割合 mean 1, the date of
// acquisition and 100.
struct CsvProblem {
    qsizetype line = 0;  // 1 for the header
    QString reason;
};

struct CsvRegisterRead {
    std::vector<Asset> assets;         // the lines taken, numbered from 1 in their order
    std::vector<CsvProblem> problems;  // the lines refused
};

CsvRegisterRead ReadRegisterCsv(const QByteArray& bytes);

// A refused line in words: "3行目: 取得価額が数字ではありません".
QString ProblemText(const CsvProblem& problem);

// The checks of one asset the import makes, for an asset entered by other means
// too: its reason in words, empty when the asset can be taken.
QString AssetProblem(const Asset& asset);

}  // namespace tovmira::assets
