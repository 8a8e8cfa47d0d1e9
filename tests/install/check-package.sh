#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages that scripts/build-packages.sh built in a folder: their
# version, what each holds and needs, lintian, the hardening of every program
# and library, and their files unpacked together into a scratch root.
#   check-package.sh FOLDER
set -euo pipefail
out=$1
here=$(dirname "$0")
source "$here/common.sh"
source "$here/installed-tree.sh"

sources="$out/boardsetup"
version=$(sed -n 's/^project(boardsetup VERSION \([0-9.]*\) .*/\1/p' "$sources/CMakeLists.txt")
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
[ "$(dpkg-parsechangelog -l "$sources/debian/changelog" -S Version)" = "$version" ] \
  || fail "debian/changelog is not at the project's version $version"
architecture=$(dpkg --print-architecture)
libdir=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)

deb() { echo "$out/${1}_${version}_$architecture.deb"; }
packages=(libbrevant1 libbrevant-dev brevant-tools brevant-modbus boardsetup)
for package in "${packages[@]}"; do
  [ -f "$(deb "$package")" ] || fail "no package $(deb "$package")"
done

# Every .deb, the debug symbols' too, is clean at warnings. An override needs
# a comment above it that says why.
for overrides in "$sources"/debian/*.lintian-overrides; do
  [ -f "$overrides" ] || continue
  awk '/^[^#]/ && previous !~ /^#/ { exit 1 } { previous = $0 }' "$overrides" \
    || fail "$(basename "$overrides") holds an override without a comment giving its reason"
done
status=0
lintian --fail-on error,warning "$out"/*.deb >"$scratch/lintian" 2>&1 || status=$?
grep -v '^running with root privileges' "$scratch/lintian" || true
[ $status -eq 0 ] || fail "lintian"

# files PACKAGE: the files the package installs, without the folders.
files() { dpkg-deb -c "$(deb "$1")" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|'; }
# holds PACKAGE PATTERN...: each pattern matches a file of the package.
holds() {
  local package=$1 pattern
  shift
  for pattern in "$@"; do
    files "$package" | grep -qx "$pattern" || fail "$package does not hold $pattern"
  done
}
holds libbrevant1 "/usr/$libdir/libBrevant.so.1" "/usr/$libdir/libBrevant.so.$version"
holds libbrevant-dev /usr/include/Brevant.h "/usr/$libdir/libBrevant.so" "/usr/$libdir/pkgconfig/brevant.pc"
holds brevant-tools /usr/bin/brevant-card /usr/bin/brevant-sim /etc/brevant/cards.example \
  /usr/share/doc/brevant-tools/examples/99-brevant-cards.rules
holds brevant-modbus /usr/bin/brevant-modbus /lib/systemd/system/brevant-modbus.service \
  /usr/share/man/man1/brevant-modbus.1.gz
holds boardsetup /usr/bin/quarrow-settings /usr/bin/relvane '/usr/share/applications/.*\.desktop' \
  '/usr/share/metainfo/.*\.xml' '/usr/share/icons/hicolor/.*\.png'
# The library package holds the library and its documents only.
if files libbrevant1 | grep -v "^/usr/$libdir/libBrevant\.so\.\|^/usr/share/doc/libbrevant1/"; then
  fail "libbrevant1 holds more than the library"
fi
# Files go to /usr, the example cards file to /etc/brevant, services' units to /lib/systemd/system.
for package in "${packages[@]}"; do
  if files "$package" | grep -v '^/usr/\|^/etc/brevant/\|^/lib/systemd/system/'; then
    fail "$package installs the files above outside /usr, /etc/brevant and /lib/systemd/system"
  fi
done
# /etc/brevant/cards itself is the administrator's: with one, the simulated cards would be gone.
files brevant-tools | grep -qx /etc/brevant/cards && fail "brevant-tools installs /etc/brevant/cards"
dpkg-deb --ctrl-tarfile "$(deb brevant-tools)" | tar -xO ./conffiles | grep -qx /etc/brevant/cards.example \
  || fail "/etc/brevant/cards.example is not a conffile"

# The Modbus server serves a network only once its administrator starts it.
if dpkg-deb --ctrl-tarfile "$(deb brevant-modbus)" | tar -xO ./postinst 2>/dev/null | grep -q deb-systemd-invoke; then
  fail "installing brevant-modbus starts its service"
fi

# The library has its symbols file, and the loader cache is renewed by the
# ldconfig trigger rather than by maintainer scripts.
control=$(dpkg-deb --ctrl-tarfile "$(deb libbrevant1)" | tar -t)
grep -qx './symbols' <<<"$control" || fail "libbrevant1 has no symbols file"
dpkg-deb --ctrl-tarfile "$(deb libbrevant1)" | tar -xO ./triggers | grep -qx 'activate-noawait ldconfig' \
  || fail "libbrevant1 does not trigger ldconfig"
for package in "${packages[@]}"; do
  for script in postinst postrm; do
    if dpkg-deb --ctrl-tarfile "$(deb "$package")" | tar -xO "./$script" 2>/dev/null | grep -q ldconfig; then
      fail "$package's $script calls ldconfig"
    fi
  done
done

# depends PACKAGE FIELD NEEDED...: the package's field names each of them,
# with that version when one is given.
depends() {
  local package=$1 field=$2 entries needed
  shift 2
  entries=$(dpkg-deb -f "$(deb "$package")" "$field" | sed 's/, */\n/g')
  for needed in "$@"; do
    grep -qxF "$needed" <<<"$entries" || grep -qx "$needed ([^)]*)" <<<"$entries" \
      || fail "$package's $field lacks $needed: $entries"
  done
}
depends libbrevant-dev Depends "libbrevant1 (= $version)"
depends brevant-tools Depends libbrevant1
depends brevant-modbus Depends libbrevant1 libmodbus5
depends boardsetup Depends libbrevant1 libc6 libstdc++6 libsdl2-2.0-0 libjpeg62-turbo libfreetype6 libfontconfig1
depends boardsetup Recommends fonts-wine fonts-dejavu-core fonts-liberation2
for package in "${packages[@]}"; do
  [ "$(dpkg-deb -f "$(deb "$package")" Version)" = "$version" ] || fail "$package is not of version $version"
done

root="$scratch/root"
for package in "${packages[@]}"; do
  dpkg -x "$(deb "$package")" "$root"
done

# Hardening, for every ELF file: full RELRO with BIND_NOW, the stack
# protector, fortified libc calls, and programs built as PIE.
while IFS= read -r -d '' elf; do
  file "$elf" | grep -q ELF || continue
  name=${elf#"$root"}
  headers=$(readelf -d -l -h -W "$elf")
  symbols=$(readelf --dyn-syms -W "$elf")
  grep -q 'GNU_RELRO' <<<"$headers" || fail "$name has no RELRO segment"
  grep -q 'BIND_NOW' <<<"$headers" || fail "$name is not linked with BIND_NOW"
  grep -q 'UND __stack_chk_fail' <<<"$symbols" || fail "$name is not built with the stack protector"
  grep -q 'UND __[a-z]*_chk@' <<<"$symbols" || fail "$name calls no fortified libc function"
  if [[ "$name" == */bin/* ]]; then
    grep -q 'Flags:.*PIE' <<<"$headers" || fail "$name is not a position-independent executable"
  fi
done < <(find "$root" -type f \( -path '*/bin/*' -o -name '*.so*' \) -print0)

[ -f "$root/etc/brevant/cards.example" ] || fail "the example cards file is missing"
check_installed_tree "$root/usr" "$libdir" "$version"
echo "packages ${packages[*]} of version $version checked"
