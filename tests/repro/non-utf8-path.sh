#!/bin/bash
# A folder named in bytes that are not UTF-8 (Latin-2 "závod") reaches the
# file system as the bytes given, or is refused with a message and a
# non-zero exit; never another folder reported as made.
. "$(dirname "$0")/common.sh"
export LANG=C.UTF-8
cd "$SCRATCH"
name=$(printf 'z\xe1vod')
"$GPZ" --new-race "$name" > out 2> err
code=$?
ls > listing
if [ $code = 0 ]; then
    [ -f "$name/gp_zeva.dat" ] && verdict OK "made the folder named by the bytes given"
    verdict FAIL "exit 0, but what was made is: $(cat -v listing | tr '\n' ' ')"
fi
[ -s err ] || verdict FAIL "exit $code without a message"
[ "$(grep -vc '^\(out\|err\|listing\)$' listing)" = 0 ] || verdict FAIL "refused (exit $code) but made: $(cat -v listing | tr '\n' ' ')"
verdict OK "refused with exit $code: $(head -1 err)"
