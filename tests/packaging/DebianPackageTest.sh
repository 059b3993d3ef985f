#!/usr/bin/env bash
# DebianPackageTest.sh BUILD_DIR VERSION SAMPLES_DIR
# The Debian package of the native build, unpacked into a scratch root (the
# machine stays as it is): its fields, its files, the installed tolvexc
# converting a sample both ways, and its manual page rendering without a
# warning.
set -euo pipefail
build=$1 version=$2 samples=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/packages" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$scratch/cpack.log")"
package=$scratch/packages/tolvexc_${version}_amd64.deb
[ -f "$package" ] || fail "no package $package: $(ls "$scratch/packages")"
[ "$(dpkg-deb -f "$package" Package)" = tolvexc ] || fail "the package is not named tolvexc"
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6; do
  [[ $depends == *"$library ("* ]] || fail "the package does not depend on $library: $depends"
done

root=$scratch/root
dpkg -x "$package" "$root"
files=$(cd "$root" && find . -type f | sort | tr '\n' ' ')
expected="./usr/bin/tolvexc ./usr/share/bash-completion/completions/tolvexc ./usr/share/doc/tolvexc/copyright ./usr/share/man/man1/tolvexc.1.gz "
[ "$files" = "$expected" ] || fail "the package holds: $files"
grep -q 'MIT License' "$root/usr/share/doc/tolvexc/copyright" || fail "the copyright file holds no licence"
grep -q 'CLI11' "$root/usr/share/doc/tolvexc/copyright" || fail "the copyright file lacks CLI11's notice"

tolvexc=$root/usr/bin/tolvexc
cd "$scratch"
[ "$("$tolvexc" --version)" = "tolvexc $version" ] || fail "tolvexc --version shows $("$tolvexc" --version)"
"$tolvexc" to-text "$samples/binary/MainForm.dfm" -o Main.txt
cmp -s Main.txt "$samples/text/MainForm.dfm" || fail "to-text converted the sample wrongly"
"$tolvexc" to-binary Main.txt -o Main.dfm
cmp -s Main.dfm "$samples/binary/MainForm.dfm" || fail "to-binary converted the sample wrongly"

LC_ALL=C MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/tolvexc.1.gz" >manual.txt 2>warnings.txt
[ ! -s warnings.txt ] || fail "the manual page renders with warnings: $(cat warnings.txt)"
grep -q "^SYNOPSIS" manual.txt || fail "the manual page renders no synopsis"
echo "The Debian package installs tolvexc $version with its manual page; the installed tolvexc converts both ways"
