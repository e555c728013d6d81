#!/usr/bin/env bash
# Builds the Debian package with CPack, checks it with lintian (no error and
# no warning: the maintainer's address, the changelog, the copyright file,
# manual pages, hardening, desktop entries), unpacks it into a scratch root
# with dpkg -x, and runs the installed talbrix-cli on an example. When the
# browser page is built, the package must hold it unchanged.
#   package_test.sh CPACK BUILD_DIR EXAMPLES_DIR VERSION PAGE
set -euo pipefail
cpack=$1 build=$2 examples=$3 version=$4 page=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack did not build the package"; }
deb=$work/out/talbrix_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb") among: $(ls "$work/out")"

# Debian's own checker. Its notes are shown but pass: one of them,
# hardening-no-fortify-functions, depends on the optimiser (a program whose
# every fortifiable call is checked at compile time calls no __*_chk
# function, which the check takes for an unhardened build).
lintian --info --fail-on error,warning --tag-display-limit 0 "$deb" > "$work/lintian" 2>&1 ||
  { grep -v 'running with root privileges' "$work/lintian" >&2; fail "lintian found faults in the package"; }
grep '^[IP]:' "$work/lintian" || true

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6svg6 libxlsxwriter4 fonts-arphic-uming fonts-wqy-zenhei \
              qt6-translations-l10n; do
  [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed"
done

dpkg -x "$deb" "$work/root"
for file in usr/bin/talbrix usr/bin/talbrix-cli usr/share/applications/talbrix.desktop \
            usr/share/man/man1/talbrix.1.gz usr/share/man/man1/talbrix-cli.1.gz \
            usr/share/man/man1/talbrix-assess.1.gz usr/share/doc/talbrix/copyright \
            usr/share/icons/hicolor/128x128/apps/talbrix.png \
            usr/share/icons/hicolor/scalable/apps/talbrix.svg \
            usr/bin/talbrix-assess usr/share/applications/talbrix-assess.desktop \
            usr/share/icons/hicolor/128x128/apps/talbrix-assess.png \
            usr/share/icons/hicolor/scalable/apps/talbrix-assess.svg \
            usr/share/mime/packages/talbrix-assess.xml usr/share/doc/talbrix/workbench.md; do
  [[ -f $work/root/$file ]] || fail "the package lacks /$file"
done
grep -qx 'Exec=talbrix' "$work/root/usr/share/applications/talbrix.desktop" ||
  fail "the desktop entry does not start talbrix"
# A double click on a project file opens the workbench with it.
assess_entry=$work/root/usr/share/applications/talbrix-assess.desktop
grep -qx 'Exec=talbrix-assess %f' "$assess_entry" ||
  fail "the workbench's desktop entry does not pass it the file"
mime=$(sed -n 's/^MimeType=\([^;]*\);.*/\1/p' "$assess_entry")
grep -q "type=\"$mime\"" "$work/root/usr/share/mime/packages/talbrix-assess.xml" ||
  fail "the workbench's desktop entry names a file type ($mime) the package does not define"

if [[ -f $page ]]; then
  cmp "$page" "$work/root/usr/share/talbrix/talbrix.html" ||
    fail "the package does not hold the built page as /usr/share/talbrix/talbrix.html"
else
  echo "The browser page is not built ($page); ./dev web builds it. Not checked."
fi

# talbrix-cli's manual page holds every subcommand's help.
zcat "$work/root/usr/share/man/man1/talbrix-cli.1.gz" > "$work/talbrix-cli.1"
for command in run profile compliance receptors barrier map; do
  grep -qx "\.SS $command" "$work/talbrix-cli.1" ||
    fail "talbrix-cli's manual page has no section on $command"
done

installed=$work/root/usr/bin/talbrix-cli
export LC_ALL= LC_MESSAGES=
# The example's last road carries 300 veh/h by day: exit 1, every row written.
status=0
LANG=C "$installed" run "$examples/roads.csv" > "$work/installed.csv" 2> "$work/err" || status=$?
[[ $status == 1 ]] || { cat "$work/err" >&2; fail "installed talbrix-cli run exited $status"; }
LANG=C "$build/tools/talbrix-cli" run "$examples/roads.csv" > "$work/built.csv" 2> /dev/null || true
cmp "$work/installed.csv" "$work/built.csv" || fail "the installed program gives other results"

LANG=C "$installed" profile --near 5.25 --far 5.25 --format xlsx --output "$work/years.xlsx" \
  "$examples/years.csv" || fail "installed talbrix-cli wrote no workbook"
[[ $(head -c 2 "$work/years.xlsx") == PK ]] || fail "the workbook is not a zip container"

LANG=zh_CN.UTF-8 "$installed" run --help > "$work/help" || fail "no help from the installed talbrix-cli"
[[ $(head -1 "$work/help") == "用法：talbrix-cli run "* ]] ||
  fail "the installed talbrix-cli does not speak Chinese"
echo "OK: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
