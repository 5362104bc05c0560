# Shared by the reproduction scripts: the program, a scratch folder, and a
# decided race day made from the test fixture results-final (Ivan Král 30,
# Petr Novák 27, Jiří Dvořák 24, Tomáš Černý 21 after heat 6).
# Each script exits 0 when the program behaves soundly, 1 when it does not.

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
GPZ=${GPZ:-$ROOT/build/gp_zeva}
FIXTURE=$ROOT/tests/data/results-final
[ -x "$GPZ" ] || { echo "no program at $GPZ (set GPZ)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
export LANG=${LANG:-C.UTF-8}

SCRATCH=$(mktemp -d /tmp/gpz-repro.XXXXXX)
trap 'rm -rf "$SCRATCH"' EXIT

# make_day FOLDER [DATA_LINE]: a decided day in FOLDER, its data in
# FOLDER/data, its configuration naming that folder as DATA_LINE (default:
# the absolute path).
make_day() {
    mkdir -p "$1/data"
    cp "$FIXTURE"/* "$1/data/"
    printf '5\r\n%s\r\n1\r\n' "${2:-$1/data/}" > "$1/gp_zeva.dat"
}

# rename_riders FOLDER FROM TO: the same day with a rider named otherwise
# (ASCII names only: the files are Windows-1250).
rename_riders() {
    sed -i "s/$2/$3/g" "$1"/data/*.dat
}

verdict() {   # verdict OK|FAIL message
    if [ "$1" = OK ]; then echo "SOUND: $2"; exit 0; fi
    echo "FAULT: $2"; exit 1
}
