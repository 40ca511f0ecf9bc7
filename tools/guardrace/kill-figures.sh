#!/bin/sh
# kill -9 at random moments of the program's own saves (master log and Users1.csv, with the
# exchange and without it, with a short name and a 200-byte club member's, and with NFS's locks
# through the test seam and through the NFS shim preloaded) and of the installed program's start
# rewriting a CR LF master log, with and without the shim, on the file system of each folder
# given (default: the temporary folder). Run by hand:
#
#   tools/guardrace/kill-figures.sh <lanewise-guard-race> <installed lanewisepro> [count] [folder...]
set -eu
race=$1
program=$2
count=${3:-90}
shift 2
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- "${TMPDIR:-/tmp}"
shim=$(cd "$(dirname "$race")" && pwd)/liblanewise-nfs-shim.so
for folder in "$@"; do
    echo "== $(df -T "$folder" | awk 'NR == 2 { print $2 }') ($folder)"
    for what in masterlog users; do
        for way in "" copy; do
            for name in "" long; do
                TMPDIR=$folder "$race" own "$what" "$count" $way $name 2>/dev/null | grep -v '^kill '
            done
            TMPDIR=$folder "$race" own "$what" "$count" $way nfs 2>/dev/null | grep -v '^kill '
            TMPDIR=$folder "$race" own "$what" "$count" $way nfsshim "$shim" 2>/dev/null |
                grep -v '^kill '
        done
    done
    TMPDIR=$folder "$race" ownstart "$program" "$count" 2>/dev/null | grep -v '^kill '
    TMPDIR=$folder "$race" ownstart "$program" "$count" nfs "$shim" 2>/dev/null | grep -v '^kill '
done
