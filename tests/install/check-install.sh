#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix, checks the tree, and starts the
# installed programs on an X server of their own.
#   check-install.sh BUILD-FOLDER VERSION
set -euo pipefail
build=$1 version=$2
here=$(dirname "$0")
source "$here/common.sh"
source "$here/installed-tree.sh"

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; fail "cmake --install"; }
check_installed_tree "$prefix" "$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")" "$version"

# The README's section on installing names every installed program, and the
# manual pages it shows before installing are configured ones.
readme="$here/../../README.md"
installing=$(sed -n '/^## Installing/,/^## [^I]/p' "$readme")
for program in "$prefix"/bin/* "$prefix"/sbin/*; do
  [ -x "$program" ] || continue
  grep -qF "\`$(basename "$program")\`" <<<"$installing" || fail "the README's Installing section does not name $(basename "$program")"
done
{ grep -o 'man -l [^` ]*' "$readme" || true; } | while read -r _ _ page; do
  page="$build/${page#build/}"
  [ -f "$page" ] || fail "the README shows $page, which the build does not make"
  ! grep -q '@[A-Z_]*@' "$page" || fail "the README shows $page, which holds unconfigured values"
done

# The installed programs open real X11 windows whatever SDL_VIDEODRIVER asks
# for, with the window class their desktop entries name.
start_xvfb
export BREVANT_SIM="$scratch/cards"
cd "$scratch"
for run in "relvane dummy" "quarrow-settings wayland"; do
  set -- $run
  env -u LD_LIBRARY_PATH SDL_VIDEODRIVER="$2" "$prefix/bin/$1" 2>"$scratch/$1.err" &
  program_pids+=($!)
  window=$(window_of $!)
  [ -n "$window" ] || { cat "$scratch/$1.err"; fail "the installed $1 showed no window with SDL_VIDEODRIVER=$2"; }
  [ "$(window_class "$window")" = "$1" ] || fail "$1's window class is '$(window_class "$window")'"
done

# The README's way to uninstall: the manifest lists every file the install wrote.
xargs -d '\n' rm -f -- <"$build/install_manifest.txt"
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "files left after removing those of install_manifest.txt: $left"
echo "installed tree checked"
