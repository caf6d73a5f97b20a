#!/usr/bin/env bash
# tools/install-deps on machines set up in different ways, each one faked in a scratch folder:
# a PATH that holds only the few commands the script needs, and stand-ins for Debian's package
# tools and npm that log how they were called. Nothing is installed and no network is used.
#
# bash InstallDeps.sh <project folder> <scratch folder>
set -uo pipefail

source_dir=$1
scratch=$2
bash_program=$(command -v bash)
failures=0

fail() {
    echo "FAIL: $case_name: $*"
    echo "--- stdout"; cat "$scratch/stdout"
    echo "--- stderr"; cat "$scratch/stderr"
    echo "--- calls"; cat "$scratch/calls"
    failures=$((failures + 1))
}

# A fresh machine: the script copied into a tree of its own, since it looks for the checker
# under build/tools beside itself, and a PATH with none of the package tools.
new_machine() {
    case_name=$1
    rm -rf "$scratch"
    mkdir -p "$scratch/tree/tools" "$scratch/bin"
    cp "$source_dir/tools/install-deps" "$scratch/tree/tools/install-deps"
    for tool in grep id dirname mkdir; do
        ln -s "$(command -v "$tool")" "$scratch/bin/$tool"
    done
    : >"$scratch/calls"
    : >"$scratch/absent"
}

# A stand-in that logs its name and arguments; sudo then runs what it was given.
logging_tool() {
    local name=$1
    {
        echo "#!$bash_program"
        echo "echo \"$name \$*\" >>'$scratch/calls'"
        if [ "$name" = sudo ]; then
            echo 'exec "$@"'
        fi
    } >"$scratch/bin/$name"
    chmod +x "$scratch/bin/$name"
}

# dpkg-query that reports every package installed except those listed in $scratch/absent.
with_dpkg_query() {
    {
        echo "#!$bash_program"
        echo "if grep -qxF -- \"\${@: -1}\" '$scratch/absent'; then exit 1; fi"
        echo "echo 'install ok installed'"
    } >"$scratch/bin/dpkg-query"
    chmod +x "$scratch/bin/dpkg-query"
    printf '%s\n' "$@" >"$scratch/absent"
}

with_apt_get() {
    logging_tool apt-get
    logging_tool sudo
}

with_checker() {
    mkdir -p "$scratch/tree/build/tools/node_modules/vnu-jar/build/dist"
    : >"$scratch/tree/build/tools/node_modules/vnu-jar/build/dist/vnu.jar"
}

run() {
    PATH="$scratch/bin" "$bash_program" "$scratch/tree/tools/install-deps" \
        >"$scratch/stdout" 2>"$scratch/stderr"
    status=$?
}

expect_success() {
    if [ "$status" -ne 0 ]; then
        fail "exit status $status, not 0"
    fi
}

expect_in() {  # file, fixed text
    if ! grep -qF -- "$2" "$scratch/$1"; then
        fail "$1 lacks: $2"
    fi
}

expect_empty() {  # file
    if [ -s "$scratch/$1" ]; then
        fail "$1 is not empty"
    fi
}

new_machine "everything installed: no package manager runs"
with_dpkg_query
with_apt_get
logging_tool npm
with_checker
run
expect_success
expect_empty calls
expect_empty stdout
expect_empty stderr

new_machine "no dpkg-query and no apt-get: every package named, the build goes on"
with_checker
run
expect_success
expect_in stderr "dpkg-query not found"
expect_in stderr "cmake"
expect_in stderr "qt6-base-dev"
expect_in stderr "libical-dev"
expect_empty calls

new_machine "packages missing and no apt-get: the missing ones named, the build goes on"
with_dpkg_query cmake clang-format
with_checker
run
expect_success
expect_in stderr "apt-get not found; install these packages by hand: cmake clang-format"
if [ "$(grep -c . "$scratch/stderr")" -ne 1 ]; then
    fail "more than the one warning"
fi

new_machine "packages missing with apt-get: only the missing ones installed"
with_dpkg_query cmake clang-format
with_apt_get
with_checker
run
expect_success
expect_in calls "apt-get update -qq"
expect_in calls "apt-get install -y -qq --no-install-recommends cmake clang-format"
expect_empty stderr

new_machine "checker missing: npm fetches it into build/tools"
with_dpkg_query
logging_tool npm
run
expect_success
expect_in calls "npm install --prefix $scratch/tree/build/tools"
expect_in calls "vnu-jar"

new_machine "checker missing, no npm and no apt-get: both named, the build goes on"
with_dpkg_query npm
run
expect_success
expect_in stderr "install these packages by hand: npm"
expect_in stderr "npm not found"
expect_in stderr "vnu-jar"
expect_empty calls

rm -rf "$scratch"
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "every machine as expected"
