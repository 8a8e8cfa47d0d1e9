# SPDX-License-Identifier: MIT
# check_installed_tree PREFIX LIBDIR VERSION: the files an install or the
# packages put under PREFIX, and that they work from there.
source "$(dirname "${BASH_SOURCE[0]}")/service-units.sh"
check_installed_tree() {
  local prefix=$1 libdir=$2 version=$3
  local major=${version%%.*}

  # The set-up assistant is installed under a name no desktop claims for its own settings tool.
  for program in quarrow-settings relvane brevant-sim brevant-card brevant-modbus; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
  done
  [ ! -e "$prefix/bin/settings" ] || fail "bin/settings is installed"

  local library="$prefix/$libdir/libBrevant.so.$version"
  [ -f "$library" ] || fail "$libdir/libBrevant.so.$version is missing"
  readelf -d "$library" | grep -q "Library soname: \[libBrevant.so.$major\]" || fail "libBrevant has not the soname libBrevant.so.$major"
  [ "$(readlink "$prefix/$libdir/libBrevant.so.$major")" = "libBrevant.so.$version" ] || fail "libBrevant.so.$major does not lead to the library"

  check_installed_programs "$prefix" "$libdir" "$version"
  local found
  found=$(cd "$scratch" && env -u LD_LIBRARY_PATH ldd "$prefix/bin/relvane" | sed -n 's/.*libBrevant.so.[0-9]* => \([^ ]*\).*/\1/p')
  [ "$(realpath -m "$found")" = "$(realpath "$prefix/$libdir/libBrevant.so.$major")" ] || fail "relvane finds libBrevant at '$found'"

  # A program written against the library builds from the header and the pkg-config file.
  [ -f "$prefix/include/Brevant.h" ] || fail "include/Brevant.h is missing"
  printf '#include <Brevant.h>\nint main(void) { return GetNumCards() < 0; }\n' >"$scratch/client.c"
  PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --modversion brevant | grep -qx "$version" || fail "brevant.pc has not version $version"
  # shellcheck disable=SC2046
  cc "$scratch/client.c" -o "$scratch/client" $(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs brevant) \
    || fail "a client of the library does not build with pkg-config"

  # Desktop entries: valid, starting an installed program, with its icon at every size.
  local entries=("$prefix"/share/applications/*.desktop)
  [ ${#entries[@]} -eq 2 ] || fail "expected 2 desktop entries, found ${#entries[@]}"
  desktop-file-validate "${entries[@]}" || fail "desktop-file-validate"
  for entry in "${entries[@]}"; do
    local exec icon
    exec=$(sed -n 's/^Exec=//p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -x "$prefix/bin/$exec" ] || fail "$entry starts '$exec', which is not installed"
    grep -qx "StartupWMClass=$exec" "$entry" || fail "$entry: StartupWMClass is not the program's window class '$exec'"
    for size in 16 32 48 64 128 256; do
      local png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
      file "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $png is not a $size-pixel RGBA PNG"
    done
    local metainfo
    metainfo="$prefix/share/metainfo/$(basename "$entry" .desktop).metainfo.xml"
    [ -f "$metainfo" ] || fail "no metainfo for $entry"
    grep -q "<binary>$exec</binary>" "$metainfo" || fail "$metainfo does not provide the binary $exec"
    grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "$metainfo names no project licence"
  done
  appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$scratch/appstream.log" \
    || { cat "$scratch/appstream.log"; fail "appstreamcli validate"; }

  check_manual_pages "$prefix" "$version"
  check_modbus_unit "$prefix"
  check_service "$prefix"
}

# Every program installed in bin/ or sbin/, found by listing them: its run
# path leads to the library folder, and --version, --help and -h answer from
# any working directory without LD_LIBRARY_PATH.
check_installed_programs() {
  local prefix=$1 libdir=$2 version=$3
  local program name count=0
  for program in "$prefix"/bin/* "$prefix"/sbin/*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=$(basename "$program")
    count=$((count + 1))
    readelf -d "$program" 2>/dev/null | grep -q "RUNPATH.*\[\$ORIGIN/../$libdir\]" || fail "$name has no run path to $libdir"
    (cd "$scratch" && env -u LD_LIBRARY_PATH timeout 30 "$program" --version >"$scratch/out" 2>"$scratch/err") \
      || fail "$name --version: $(cat "$scratch/err")"
    grep -qx "$name $version" "$scratch/out" || fail "$name --version printed '$(cat "$scratch/out")'"
    (cd "$scratch" && env -u LD_LIBRARY_PATH timeout 30 "$program" --help >"$scratch/help" 2>&1) || fail "$name --help failed"
    (cd "$scratch" && env -u LD_LIBRARY_PATH timeout 30 "$program" -h >"$scratch/h" 2>&1) || fail "$name -h failed"
    cmp -s "$scratch/help" "$scratch/h" || fail "$name -h does not print what --help prints"
  done
  [ $count -ge 4 ] || fail "only $count programs installed"
}

# Every program has a manual page: compressed, of this version, clean to groff,
# with nothing left unconfigured. Its SEE ALSO names commands that exist. The
# page of a program linked against the card library says where the library
# finds the cards, and leads to the tools that show them.
check_manual_pages() {
  local prefix=$1 version=$2
  local program name man text warnings
  for program in "$prefix"/bin/* "$prefix"/sbin/*; do
    [ -x "$program" ] || continue
    name=$(basename "$program")
    man=$(ls "$prefix"/share/man/man[18]/"$name".[18].gz 2>/dev/null | head -1)
    [ -n "$man" ] || fail "$name has no manual page"
    text=$(zcat "$man")
    grep -q "^\.TH .*$version" <<<"$text" || fail "$name's manual page does not name version $version"
    ! grep -q '@[A-Z_]*@' <<<"$text" || fail "$name's manual page holds unconfigured values"
    warnings=$(groff -man -ww -z 2>&1 <<<"$text")
    [ -z "$warnings" ] || fail "$name's manual page: $warnings"
    local reference page section references=()
    for reference in $(sed -n '/^\.SH SEE ALSO/,/^\.SH/p' <<<"$text" | sed -n 's/^\.BR \([^ ]*\) (\([18]\)).*/\1.\2/p'); do
      page=${reference%.*} section=${reference##*.}
      page=${page//\\-/-}
      references+=("$page")
      [ -f "$prefix/share/man/man$section/$page.$section.gz" ] || man -w "$section" "$page" >/dev/null 2>&1 \
        || fail "$name's manual page refers to $page($section), which is not installed"
    done
    if readelf -d "$program" | grep -q 'NEEDED.*libBrevant\.so'; then
      for needed in 'BREVANT_CARDS' '/etc/brevant/cards'; do
        grep -qF "$needed" <<<"$text" || fail "$name's manual page does not mention $needed"
      done
      for tool in brevant-card brevant-sim; do
        [ "$name" = "$tool" ] || [[ " ${references[*]} " == *" $tool "* ]] || fail "$name's manual page does not refer to $tool(1)"
      done
    fi
  done
}

# The Modbus server's unit: it starts the installed program, systemd finds
# nothing to object to, and its hardening rates as exposed at most 2.0 of 10.
check_modbus_unit() {
  local prefix=$1
  # Under the prefix, or where the Debian packages put units, beside usr/.
  local unit="$prefix/lib/systemd/system/brevant-modbus.service"
  [ -f "$unit" ] || unit="$prefix/../lib/systemd/system/brevant-modbus.service"
  [ -f "$unit" ] || fail "the unit brevant-modbus.service is missing"
  local exec
  exec=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$unit")
  [[ "$exec" == */bin/brevant-modbus ]] || fail "the unit starts '$exec'"
  # The unit names the program where the tree was configured to go; the
  # check looks at the copy installed here.
  mkdir -p "$scratch/unit"
  sed "s#^ExecStart=[^ ]*#ExecStart=$prefix/bin/brevant-modbus#" "$unit" >"$scratch/unit/brevant-modbus.service"
  local complaints
  complaints=$(systemd-analyze verify --man=no "$scratch/unit/brevant-modbus.service" 2>&1) \
    || fail "systemd-analyze verify: $complaints"
  [ -z "$complaints" ] || fail "systemd-analyze verify: $complaints"
  systemd-analyze security --offline=yes --threshold=20 "$scratch/unit/brevant-modbus.service" >"$scratch/security.log" 2>&1 \
    || { cat "$scratch/security.log"; fail "brevant-modbus.service is exposed more than 2.0"; }
  grep -q '^CapabilityBoundingSet=$' "$unit" || fail "brevant-modbus.service may keep capabilities"
}
