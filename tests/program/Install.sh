#!/usr/bin/env bash
# The set-up's install of missing packages (scripts/setup.sh), with stand-ins
# for apt-get, dpkg-query, id and sudo on a PATH of their own: what a user
# without sudo is told, that apt's side of sudo keeps debconf from asking, the
# progress lines and the log, and what a failing apt prints.
#   Install.sh SOURCE_DIR
set -uo pipefail
source_dir=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

bin=$scratch/bin
mkdir -p "$bin"
for tool in bash cat dirname env mkdir; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
# No package is installed; the user is not root.
printf '#!/bin/bash\nexit 1\n' >"$bin/dpkg-query"
cat >"$bin/id" <<'EOF'
#!/bin/bash
if [ "$1" = -un ]; then echo trial; else echo 1000; fi
EOF
# apt-get notes the debconf front end it was started with, then answers as the
# real one does: its output with the status lines between, from a file.
cat >"$bin/apt-get" <<EOF
#!/bin/bash
echo "\${DEBIAN_FRONTEND:-unset} \$*" >>"$scratch/apt-calls"
case " \$* " in *" update "*) exit 0 ;; esac
cat "$scratch/apt-output"
[ ! -e "$scratch/apt-fails" ]
EOF
chmod +x "$bin"/*

# sudo as Debian's: the command starts with an environment of its own, holding
# only what sudo's own command line sets.
add_sudo() {
    cat >"$bin/sudo" <<'EOF'
#!/bin/bash
[ "$1" = -v ] && exit 0
exec env -i PATH="$PATH" "$@"
EOF
    chmod +x "$bin/sudo"
}

# Runs drainage_install for two packages in a folder of its own, with
# DEBIAN_FRONTEND set in the caller's environment (which sudo must not be
# trusted to pass on).
run_install() {
    rm -rf "$scratch/run" "$scratch/apt-calls"
    mkdir "$scratch/run"
    (cd "$scratch/run" && PATH=$bin DEBIAN_FRONTEND=noninteractive bash -c \
        ". '$source_dir/scripts/setup.sh'; drainage_packages=''; drainage_install pkg-a pkg-b" \
        >"$scratch/out" 2>"$scratch/err")
}

# An install as apt writes it, a package set up ahead of the rest (as dpkg does
# with perl's), and a package name holding a colon.
cat >"$scratch/apt-output" <<'EOF'
Reading package lists...
1 upgraded, 2 newly installed, 0 to remove and 0 not upgraded.
dlstatus:1:0.0000:Retrieving file 1 of 3
Get:1 http://deb.debian.org/debian bookworm/main amd64 pkg-a amd64 1.0 [10 kB]
dlstatus:3:60.0000:Retrieving file 3 of 3
pmstatus:dpkg-exec:0.0000:Running dpkg
pmstatus:perl-base:5.0000:Unpacking perl-base (amd64)
pmstatus:perl-base:10.0000:Configuring perl-base (amd64)
pmstatus:libc6:amd64:20.0000:Unpacking libc6:amd64 (amd64)
pmstatus:pkg-a:30.0000:Unpacking pkg-a (amd64)
pmstatus:pkg-a:80.0000:Configuring pkg-a (amd64)
pmstatus:pkg-a:100.0000:Installed pkg-a (amd64)
Setting up pkg-a (1.0) ...
EOF

# Not root and no sudo: what to do instead, and apt never started.
run_install
rc=$?
[ "$rc" = 1 ] || fail "without sudo: exit status $rc, expected 1"
message=$(tr '\n' ' ' <"$scratch/err")
if [[ $message != *"once as root"* || $message != *"install sudo"* ]]; then
    fail "without sudo: the message does not say to run as root or install sudo: $message"
fi
[[ $message == *"adduser trial sudo"* ]] || fail "without sudo: the message does not name the user"
[ ! -e "$scratch/apt-calls" ] || fail "without sudo: apt-get was started"

# Through sudo: debconf is told on apt's side, and the screen shows one line for
# each phase, never one twice, each ending at 100 % as the phase is done.
add_sudo
run_install
rc=$?
[ "$rc" = 0 ] || fail "through sudo: exit status $rc: $(cat "$scratch/err")"
while read -r frontend command; do
    [ "$frontend" = noninteractive ] || fail "through sudo: apt-get $command started with DEBIAN_FRONTEND $frontend"
done <"$scratch/apt-calls"
[ "$(wc -l <"$scratch/apt-calls")" = 2 ] || fail "through sudo: apt-get ran $(wc -l <"$scratch/apt-calls") times, not twice"
log=$scratch/run/build/install.log
expected="Installing: pkg-a pkg-b (through sudo); apt's full output goes to $log
  Downloading 3 packages... 100%
  Unpacking... 100%
  Setting up... 100%
Installed: pkg-a pkg-b"
[ "$(cat "$scratch/out")" = "$expected" ] \
    || fail "through sudo: the screen shows
$(cat "$scratch/out")
and not
$expected"
# The log: apt's own lines, not the status lines.
if [ "$(cat "$log")" != "$(grep -v 'status:' "$scratch/apt-output")" ]; then
    fail "through sudo: the log holds
$(cat "$log")"
fi

# On a terminal each phase counts up in place to its own 100 %: unpacking by
# the packages unpacked (1, 2 and 3 of 3), setting up from where apt's overall
# figure stood as it began (80 %) to apt's end. (A figure drawn again unchanged
# is one line here.)
rm -rf "$scratch/run" && mkdir "$scratch/run"
(cd "$scratch/run" && PATH=$bin DEBIAN_FRONTEND=noninteractive "$(command -v script)" -qec \
    "bash -c \". '$source_dir/scripts/setup.sh'; drainage_packages=''; drainage_install pkg-a pkg-b\"" \
    /dev/null >"$scratch/tty-out" 2>&1)
shown=$(tr '\r' '\n' <"$scratch/tty-out" | sed 's/\x1b\[K//g; s/^ *//' | grep '\.\.\. ' | uniq | paste -sd '|')
expected_shown="Downloading 3 packages... 0%|Downloading 3 packages... 60%|Downloading 3 packages... 100%|Unpacking... 33%|Unpacking... 66%|Unpacking... 100%|Setting up... 0%|Setting up... 100%"
[ "$shown" = "$expected_shown" ] || fail "on a terminal: the progress shows $shown, not $expected_shown"

# apt fails: the log is printed whole, and named.
: >"$scratch/apt-fails"
echo "E: Unable to locate package pkg-b" >>"$scratch/apt-output"
run_install
rc=$?
[ "$rc" = 1 ] || fail "apt failing: exit status $rc, expected 1"
grep -qF "kept in $log" "$scratch/err" || fail "apt failing: the log is not named: $(cat "$scratch/err")"
if ! grep -qx "Get:1 .*" "$scratch/err" || ! grep -qx "E: Unable to locate package pkg-b" "$scratch/err"; then
    fail "apt failing: the log is not printed whole: $(cat "$scratch/err")"
fi

[ "$failures" = 0 ] || exit 1
echo "ok: the install's messages, progress lines, log and debconf setting"
