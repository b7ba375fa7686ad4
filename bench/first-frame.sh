#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The time from starting a stub (a package with the full skin, about 1.1 MB of pictures,
# and a 100 KB file) to its
# window's first painted frame: on the headless host (window-bench, from main()) and as
# the real verlo-stub under Xvfb (first-frame-x, from the start of the process), beside an
# empty GTK window started and timed the same way (bench/EmptyGtkWindow.c).
#   bench/first-frame.sh [RUNS]     (default 10; needs a release build in build-release/, which scripts/test.sh makes)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build=${BUILD:-build-release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Incompressible filler, so that the package is about 200 KB.
head -c 100000 /dev/urandom >"$work/filler.bin"
printf '[Package]\nTitle=First frame\nDestinationKind=0\nDestinationFolder=%s\nSkin=%s\nFiles=filler.bin\n[Item1]\nId=1\nUrl=http://127.0.0.1:9/none.bin\n' \
    "$work" "$PWD/skins/full/skin.ini" >"$work/job.ini"
"$build/verlo-pack" build "$work/job.ini" -o "$work/stub" >/dev/null
stub_bytes=$(stat -c %s "$build/verlo-stub")
tail -c +$((stub_bytes + 1)) "$work/stub" >"$work/package"
echo "package: $(stat -c %s "$work/package") bytes"
echo "headless host, ms from main() to the first frame:"
for _ in $(seq "$runs"); do
    TMPDIR="$work" "$build/window-bench" first-frame "$work/package"
done | sort -n | tr '\n' ' '
echo
# The stub and an empty GTK window (bench/EmptyGtkWindow.c) in turn, each on a fresh Xvfb,
# timed the same way from the start of the process.
echo "under Xvfb, from the start of the process; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
first_frame() {
    TMPDIR="$work" XDG_RUNTIME_DIR="$work" xvfb-run -a -s "-screen 0 1024x768x24" \
        "$build/first-frame-x" "$@" | tee -a "$work/frames.log" | sed -n 's/.*first frame \([0-9.]*\) ms/\1/p'
}
stub_frames=""
empty_frames=""
for _ in $(seq "$runs"); do
    echo -n "  verlo-stub:   " >>"$work/frames.log"
    stub_frames="$stub_frames $(first_frame "$work/stub")"
    echo -n "  empty window: " >>"$work/frames.log"
    empty_frames="$empty_frames $(first_frame "$build/empty-gtk-window")"
done
cat "$work/frames.log"
python3 - "$stub_frames" "$empty_frames" <<'PY'
import statistics, sys
stub, empty = ([float(v) for v in arg.split()] for arg in sys.argv[1:3])
print(f"medians of {len(stub)} runs: verlo-stub {statistics.median(stub):.0f} ms, "
      f"empty window {statistics.median(empty):.0f} ms, "
      f"stub behind by {statistics.median(s - e for s, e in zip(stub, empty)):.0f} ms (median of the runs' differences)")
PY
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
