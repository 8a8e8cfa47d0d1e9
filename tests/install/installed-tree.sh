# check_installed_tree PREFIX LIBDIR VERSION: the files an install or the
# package puts under PREFIX, and that they work from there.
source "$(dirname "${BASH_SOURCE[0]}")/service-units.sh"
check_installed_tree() {
  local prefix=$1 libdir=$2 version=$3
  local major=${version%%.*}

  for program in settings relvane brevant-sim brevant-card; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
  done

  local library="$prefix/$libdir/libBrevant.so.$version"
  [ -f "$library" ] || fail "$libdir/libBrevant.so.$version is missing"
  readelf -d "$library" | grep -q "Library soname: \[libBrevant.so.$major\]" || fail "libBrevant has not the soname libBrevant.so.$major"
  [ "$(readlink "$prefix/$libdir/libBrevant.so.$major")" = "libBrevant.so.$version" ] || fail "libBrevant.so.$major does not lead to the library"

  # The programs find the library without LD_LIBRARY_PATH, from any working directory.
  for program in relvane settings; do
    readelf -d "$prefix/bin/$program" | grep -q "RUNPATH.*\[\$ORIGIN/../$libdir\]" || fail "$program has no run path to $libdir"
  done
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
    [ -f "$prefix/share/metainfo/$(basename "$entry" .desktop).metainfo.xml" ] || fail "no metainfo for $entry"
  done
  appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$scratch/appstream.log" \
    || { cat "$scratch/appstream.log"; fail "appstreamcli validate"; }

  # Manual pages: compressed, of this version, and clean to groff.
  for page in settings relvane brevant-sim brevant-card; do
    local man="$prefix/share/man/man1/$page.1.gz"
    [ -f "$man" ] || fail "man1/$page.1.gz is missing"
    zcat "$man" | grep -q "^\.TH .*$version" || fail "$page.1 does not name version $version"
    local warnings
    warnings=$(zcat "$man" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
  done

  check_service "$prefix"
}
