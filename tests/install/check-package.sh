#!/usr/bin/env bash
# The Debian package made by `cpack -G DEB` in a build folder configured for
# /usr: its dependencies, and its files unpacked into a scratch root.
#   check-package.sh BUILD-FOLDER
set -euo pipefail
build=$1
here=$(dirname "$0")
source "$here/common.sh"
source "$here/installed-tree.sh"

cache="$build/CMakeCache.txt"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cache")
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$cache")
package="$build/boardsetup_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || fail "no package $package"

[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package is not of version $version"
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0 libjpeg62-turbo libfreetype6 libfontconfig1 libx11-6; do
  [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
if dpkg-deb -c "$package" | grep -qv ' \./usr/'; then
  fail "the package installs outside /usr"
fi

root="$scratch/root"
dpkg -x "$package" "$root"
check_installed_tree "$root/usr" "$libdir" "$version"
echo "package $(basename "$package") checked"
