#!/usr/bin/env bash
# Builds the Debian package, checks its menu entry and its AppStream file, installs
# it into this machine and starts the installed program without a display: it must
# open a books file and paint its window. The package is removed again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages

build=${TOVMIRA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target tovmira tovmira-cli

work=$(mktemp -d)
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
installed=0
cleanup() {
  if ((installed)); then
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -qq tovmira >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(find "$work/out" -maxdepth 1 -name 'tovmira_*.deb' -print -quit)
[[ -n "$deb" ]] || { echo "package_test: no package was built" >&2; exit 1; }
echo "package_test: built $(basename "$deb")"

# What the package holds, checked as it will be installed.
dpkg-deb -x "$deb" "$work/tree"
for path in usr/bin/tovmira usr/bin/tovmira-cli usr/share/tovmira/kamo000.dat \
  usr/share/tovmira/tovmira.htm usr/share/icons/hicolor/scalable/apps/tovmira.svg; do
  [[ -f "$work/tree/$path" ]] || { echo "package_test: $path is missing" >&2; exit 1; }
done
desktop-file-validate "$work/tree/usr/share/applications/tovmira.desktop"
appstreamcli validate --no-net "$work/tree"/usr/share/metainfo/*.metainfo.xml
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 fonts-ipafont-gothic qt6-translations-l10n; do
  [[ "$depends" == *"$needed"* ]] || { echo "package_test: Depends lacks $needed: $depends" >&2; exit 1; }
done

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$deb" >/dev/null
installed=1

# A home of its own with one books file named in the settings, so that no
# first-start dialog waits for an answer.
home="$work/home"
mkdir -p "$home/vu_Data/Bak" "$home/config/tovmira" "$work/run"
chmod 700 "$work/run"
cp tests/fixtures/views_small.dat "$home/vu_Data/shop2024"
{
  printf 'shop2024\r\n\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n'
  for _ in $(seq 14); do printf '*****\r\n'; done
} >"$home/config/tovmira/tovmira.ini"

# The start measurement aid ends the program once the journal is painted.
status=0
env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen TOVMIRA_EXIT_AFTER_FIRST_PAINT=1 \
  timeout 60 tovmira || status=$?
if ((status != 0)); then
  echo "package_test: the installed tovmira did not start and paint (status $status)" >&2
  exit 1
fi
# Reading the books refreshes their backup copy: the program opened them.
if ! cmp -s tests/fixtures/views_small.dat "$home/vu_Data/Bak/shop2024"; then
  echo "package_test: the installed tovmira did not open the books" >&2
  exit 1
fi
echo "package_test: installed, opened the books and painted the window"
