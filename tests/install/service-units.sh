# SPDX-License-Identifier: MIT
# check_service PREFIX: the card service as an install or the package puts it
# under PREFIX, checked by systemd's own tools. This machine's systemd is not
# PID 1 and the tree is not installed at the prefix its unit names, so the
# units are verified as a copy whose ExecStart is the tree's program:
# systemd-analyze verify (directives, dependencies, the program), its offline
# rating of the sandbox, and, as root, the group and the socket's folder made
# in a scratch root by systemd-sysusers and systemd-tmpfiles.
check_service() {
  local prefix=$1
  [ -x "$prefix/sbin/brevantd" ] || fail "sbin/brevantd is missing"
  "$prefix/sbin/brevantd" --version | grep -q "^brevantd " || fail "the installed brevantd does not run"
  local file
  for file in sysusers.d/brevant.conf tmpfiles.d/brevant.conf; do
    [ -f "$prefix/lib/$file" ] || fail "lib/$file is missing"
  done
  # Under the prefix, or where the Debian packages put units, beside usr/.
  local unitdir="$prefix/lib/systemd/system"
  [ -f "$unitdir/brevantd.service" ] || unitdir="$prefix/../lib/systemd/system"
  for file in brevantd.service brevantd.socket; do
    [ -f "$unitdir/$file" ] || fail "the unit $file is missing"
  done
  command -v systemd-analyze >/dev/null || fail "systemd-analyze is not installed"

  local units="$scratch/units" exec
  mkdir -p "$units"
  exec=$(sed -n 's/^ExecStart=//p' "$unitdir/brevantd.service")
  [[ "$exec" == /*/sbin/brevantd ]] || fail "brevantd.service starts '$exec'"
  sed "s|^ExecStart=.*|ExecStart=$prefix/sbin/brevantd|" "$unitdir/brevantd.service" >"$units/brevantd.service"
  cp "$unitdir/brevantd.socket" "$units/"
  local said
  said=$(systemd-analyze verify --man=no "$units/brevantd.service" "$units/brevantd.socket" 2>&1) \
    || fail "systemd-analyze verify: $said"
  [ -z "$said" ] || fail "systemd-analyze verify: $said"
  grep -qx "ListenStream=/run/brevant/socket" "$units/brevantd.socket" || fail "brevantd.socket listens elsewhere"
  # An exposure of 2.5 or less: systemd's "OK".
  systemd-analyze security --offline=yes --threshold=25 "$units/brevantd.service" >"$scratch/security.log" 2>&1 \
    || { tail -2 "$scratch/security.log"; fail "brevantd.service is less confined than it was made"; }

  if [ "$(id -u)" -eq 0 ]; then
    local root="$scratch/sysroot"
    mkdir -p "$root/etc"
    systemd-sysusers --root="$root" "$prefix/lib/sysusers.d/brevant.conf" 2>/dev/null || fail "systemd-sysusers"
    local gid
    gid=$(sed -n 's/^brevant:x:\([0-9]*\):.*/\1/p' "$root/etc/group")
    [ -n "$gid" ] || fail "sysusers.d/brevant.conf made no group brevant"
    systemd-tmpfiles --root="$root" --create "$prefix/lib/tmpfiles.d/brevant.conf" || fail "systemd-tmpfiles"
    [ "$(stat -c '%a %u %g' "$root/run/brevant")" = "750 0 $gid" ] \
      || fail "tmpfiles.d/brevant.conf made /run/brevant $(stat -c '%a %u %g' "$root/run/brevant")"
  fi

  local man="$prefix/share/man/man8/brevantd.8.gz"
  [ -f "$man" ] || fail "man8/brevantd.8.gz is missing"
  local warnings
  warnings=$(zcat "$man" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "brevantd.8: $warnings"
}
