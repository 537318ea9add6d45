#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, default 60, for the data-file reader and the small readers; half
# of it for the import and for the settings and history readers).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages

seconds=${FUZZ_SECONDS:-60}
short=$(( (seconds + 1) / 2 ))
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTOVMIRA_BUILD_FUZZ=ON -DTOVMIRA_BUILD_TESTS=OFF -DTOVMIRA_BUILD_BENCH=OFF -DTOVMIRA_BUILD_GUI=OFF
cmake --build "$build" -j"$(nproc)" --target accounting_file_fuzz small_readers_fuzz import_fuzz \
  settings_history_fuzz asset_register_fuzz companion_files_fuzz

# The data-file reader starts from the test fixtures; the small readers from a few
# texts of the kinds they read.
mkdir -p "$build/corpus" "$build/corpus-small" "$build/corpus-import" "$build/corpus-settings"
cp tests/fixtures/* "$build/corpus/" 2>/dev/null || true
cp932() { iconv -f UTF-8 -t CP932 >"$build/corpus-small/$1"; }
printf '2024/5/3\r\n61\r\n1\r\n品代#$%%&送料\r\n1#$%%&200\r\n' | cp932 handoff
printf '令和6年4月5日' | cp932 date
printf '１，５００' | cp932 amount
cp data/kamo000.dat "$build/corpus-small/chart"
# The asset register's readers start from a register file and a register CSV.
mkdir -p "$build/corpus-assets"
printf 'year=2025\nblue_return=yes\nposted=depreciation 2024 2025-01-10T09:30:00\n[asset]\nid=1\nname=机\nacquired=2024/07/01\ncost=480000\nmethod=定額法\nlife=4\nopening=420000\n' \
  >"$build/corpus-assets/register"
printf '名称,数量,取得日,供用開始日,取得価額,償却方法,耐用年数,事業専用割合,期首帳簿価額,除却日\n乗用車,1,2023/4/1,,2400000,定率法,6,60,1000000,2025/7/20\n' \
  >"$build/corpus-assets/csv"

# The import: the first byte chooses the kind (0 a journal CSV, 3 a statement with
# one amount column, 6 one with two), the rest is the file.
{ printf '\000'; printf '日付,借方金額,借方科目,摘要,貸方科目,貸方金額\r\n2026/04/05,500,00現金,売上,40売上高１,500,課売10\r\n' | iconv -f UTF-8 -t CP932; } >"$build/corpus-import/journal"
printf '\0032026/04/01,ﾃﾞﾝｷﾀﾞｲ,"-5,500",9\n2026/04/02,ｱ,5500-,9\n' >"$build/corpus-import/signed"
printf '\006日,x,出,入\n20260405,ﾌﾘｺﾐ,"1,100",,9\n' >"$build/corpus-import/two-columns"
# The settings and the history: the length modulo 3 chooses the reader.
printf '[レイアウト]\n名前=銀行\n勘定科目=01\n金額の列=3\n\n[規則]\n含む文字=でんき\n相手科目=62\n' >"$build/corpus-settings/import"
printf 'method=general\nclass=1\ninterim_national=100\n' >"$build/corpus-settings/tax-return"

# The files kept beside the books: the first byte chooses the reader (0 the keeper,
# 1 the statements' settings, 2 the waiting history, 3 the recovery origin, 4 the
# window geometry and the options).
mkdir -p "$build/corpus-kept"
printf '\000a=1\n!bad\nb=2\n' >"$build/corpus-kept/keeper"
printf '\001company=山田商店\ndeduction=65\nmove=62:8\nwage=山田\t店員\t120000\nbudget=40:100000\n' \
  >"$build/corpus-kept/statements"
printf '\002# 修正履歴の書き込み待ち tovmira-history-pending 1\n位置 120\n' >"$build/corpus-kept/pending"
printf '\003\r\n[tovmiraRecovery]\r\nbooks=abc\r\nfile=山田2026\r\nsize=100\r\nmodified=1700000000000\r\n' \
  >"$build/corpus-kept/origin"
printf '\0040 1200 800 10 20\nAdnQywADAAAAAA==\nhomepage=https://example.invalid/\n' >"$build/corpus-kept/geometry"

for target in accounting_file_fuzz:corpus:$seconds small_readers_fuzz:corpus-small:$seconds \
  import_fuzz:corpus-import:$short settings_history_fuzz:corpus-settings:$short \
  asset_register_fuzz:corpus-assets:$short companion_files_fuzz:corpus-kept:$short; do
  name=${target%%:*}
  rest=${target#*:}
  corpus=${rest%%:*}
  time=${rest#*:}
  ASAN_OPTIONS=detect_leaks=0 "$build/bin/$name" "$build/$corpus" \
    -max_total_time="$time" -max_len=65536 -print_final_stats=1
  echo "fuzz: $name ran ${time}s without a crash"
done
