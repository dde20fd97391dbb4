#!/usr/bin/env bash
# The prediction's figures, the program against the program before, each
# figure from one run side by side with its floor measured in the same run,
# the two programs started alternately, the load beside every figure:
#
#   1. 10k without the PDF: N pairs of runs (which program goes first turns
#      every pair); each run's CPU time without its PDF and its read-once floor;
#      per program the median run, the median of the runs' own ratios and the
#      ratio of the median run to the least read-once floor of all runs;
#   2. the peak memory of the 100k run (a few runs of each program);
#   3. the PDF stage against a bare Qt program drawing the same pages
#      (pdf_floor --program, nine pairs in one process, for each program);
#   4. the cost a position without the PDF at 100k and at 1m (the program
#      after; 1m takes about half a GB and a minute of setup).
#
# The program before is a git revision built in a folder of its own, with this
# tree's benchmark sources (bench/qlist_prediction.cpp, benchsupport.h,
# pdf_floor.cpp), so that both programs are measured by the same benchmark,
# and built as the program after was (the build type, compiler and flags of
# its CMake cache); --before takes a folder built already instead, refused
# when it was built otherwise. Each benchmark run is a
# process of its own on its own copy of its build's installation; a run that
# is incomplete (see bench/qlist_prediction.cpp) stops the comparison.
#
#   bench/compare.sh [--after <build>] [--pairs <n>] [--peak-runs <n>]
#                    [--no-1m] [--work <dir>] (<revision> | --before <build>)
#
# --after: the build folder of the program after (default: build of this tree,
# built already with its benchmarks and installation). --work: where the
# revision's files are unpacked and built and the runs keep their files (default: a
# folder below /tmp, kept, so that a second comparison builds nothing again).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
after="$here/build"
before=""
revision=""
pairs=9
peakRuns=3
withMillion=1
work=""
while [ $# -gt 0 ]; do
  case "$1" in
    --after) after=$(cd "$2" && pwd); shift 2 ;;
    --before) before=$(cd "$2" && pwd); shift 2 ;;
    --pairs) pairs=$2; shift 2 ;;
    --peak-runs) peakRuns=$2; shift 2 ;;
    --no-1m) withMillion=0; shift ;;
    --work) work=$2; shift 2 ;;
    -h|--help) sed -n '2,30p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) revision=$1; shift ;;
  esac
done
if [ -z "$before" ] && [ -z "$revision" ]; then
  echo "usage: bench/compare.sh [options] (<revision> | --before <build>)" >&2
  exit 2
fi
for f in bench/qlist_prediction bench/pdf_floor dist/tarn; do
  [ -x "$after/$f" ] || { echo "no $after/$f: build the program after first (targets qlist_prediction pdf_floor tarn_install)" >&2; exit 2; }
done

# What decides the code a build makes, from its CMake cache: build type,
# compiler and flags, one "NAME:TYPE=value" a line. Both programs are built
# the same way, or their figures compare the builds.
settingsOf() { # build folder
  grep -E '^CMAKE_(BUILD_TYPE|CXX_COMPILER|CXX_FLAGS|CXX_FLAGS_(RELWITHDEBINFO|RELEASE|DEBUG|MINSIZEREL)|EXE_LINKER_FLAGS):' \
    "$1/CMakeCache.txt" | sort
}
# The same without the types: a setting given on the command line is kept
# under another type than CMake gives it itself (the compiler's path as
# STRING, not FILEPATH), with the same value.
valuesOf() { # build folder
  settingsOf "$1" | sed -E 's/^([^:=]*):[A-Z]+=/\1=/'
}
[ -f "$after/CMakeCache.txt" ] || { echo "no $after/CMakeCache.txt: the program after must be a CMake build" >&2; exit 2; }

# 0. The program before, built from the revision with this tree's benchmark.
if [ -z "$before" ]; then
  commit=$(git -C "$here" rev-parse --verify "$revision^{commit}")
  work=${work:-/tmp/tarn-compare-${commit:0:12}}
  mkdir -p "$work"
  # The revision's files as they stand, without a worktree of the repository.
  if [ ! -f "$work/src/CMakeLists.txt" ]; then
    mkdir -p "$work/src"
    git -C "$here" archive "$commit" | tar -x -C "$work/src"
  fi
  for f in qlist_prediction.cpp benchsupport.h pdf_floor.cpp; do
    cp "$here/bench/$f" "$work/src/bench/$f"
  done
  # Built as the program after was: its build type, compiler and flags.
  configured=$(valuesOf "$after")
  if [ -f "$work/build/CMakeCache.txt" ] && [ "$(valuesOf "$work/build")" != "$configured" ]; then
    rm -rf "$work/build"
  fi
  if [ ! -f "$work/build/CMakeCache.txt" ]; then
    mapfile -t settings < <(settingsOf "$after" | sed 's/^/-D/')
    cmake -S "$work/src" -B "$work/build" -G Ninja "${settings[@]}" -DTARN_BUILD_TESTS=OFF >/dev/null
  fi
  echo "building the program before ($commit) in $work/build ..."
  cmake --build "$work/build" --parallel "${TARN_BUILD_JOBS:-4}" --target qlist_prediction pdf_floor tarn_install >/dev/null
  before="$work/build"
else
  if [ ! -f "$before/CMakeCache.txt" ] || [ "$(valuesOf "$before")" != "$(valuesOf "$after")" ]; then
    echo "$before is not built as $after is (build type, compiler, flags):" >&2
    diff <(valuesOf "$before" 2>/dev/null) <(valuesOf "$after") >&2 || true
    exit 2
  fi
  work=${work:-$(mktemp -d /tmp/tarn-compare-XXXXXX)}
  mkdir -p "$work"
fi
runs="$work/runs-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$runs"
echo "program before: $before"
echo "program after:  $after"
echo "runs kept in:   $runs"

load() { cut -d' ' -f1 /proc/loadavg; }

# One benchmark run as a process of its own: its output and the load as it began.
# Fails (and stops the comparison) when the run fails or is incomplete.
run() { # build, size, output file, further arguments
  local build=$1 size=$2 out=$3
  shift 3
  echo "load $(load)" >"$out"
  if ! "$build/bench/qlist_prediction" "$size" --child "$@" >>"$out" 2>&1; then
    cat "$out" >&2
    echo "a run of $build ($size) failed or was incomplete: the comparison stops" >&2
    exit 1
  fi
}

# 1. 10k without the PDF, alternated.
for i in $(seq 1 "$pairs"); do
  if [ $((i % 2)) -eq 1 ]; then order="before after"; else order="after before"; fi
  for who in $order; do
    if [ "$who" = before ]; then build=$before; else build=$after; fi
    run "$build" 10k "$runs/10k-$who-$i.txt"
  done
  echo "10k pair $i of $pairs done (load $(load))"
done

# 2. The 100k peak, alternated.
for i in $(seq 1 "$peakRuns"); do
  run "$before" 100k "$runs/100k-before-$i.txt"
  run "$after" 100k "$runs/100k-after-$i.txt"
  echo "100k pair $i of $peakRuns done (load $(load))"
done

# 3. The PDF stage against the bare Qt writer, for each program.
for who in before after; do
  if [ "$who" = before ]; then build=$before; else build=$after; fi
  keep="$runs/keep-$who"
  run "$build" 10k "$runs/keep-$who.txt" --keep "$keep"
  if ! { echo "load $(load)"; QT_QPA_PLATFORM=offscreen "$build/bench/pdf_floor" "$keep/pages" 9 --program; } \
      >"$runs/pdf-$who.txt" 2>&1; then
    cat "$runs/pdf-$who.txt" >&2
    echo "the PDF floor of $build failed: the comparison stops" >&2
    exit 1
  fi
done
if cmp -s "$runs/keep-before/qlist_prediction-10000.slk" "$runs/keep-after/qlist_prediction-10000.slk"; then
  echo "10k result files of the two programs: byte-identical" >"$runs/same.txt"
else
  echo "10k result files of the two programs: DIFFERENT" >"$runs/same.txt"
fi

# 4. The cost a position at 100k (the runs above) and at 1m.
if [ "$withMillion" = 1 ]; then
  run "$after" 1m "$runs/1m-after-1.txt"
fi

python3 - "$runs" <<'EOF'
import glob, os, re, statistics, sys

runs = sys.argv[1]

def figures(path):
    """The load as the run began and the figures of its @figures line (ms, KiB)."""
    text = open(path, encoding="latin-1").read()
    load = float(re.search(r"^load (\S+)", text, re.M).group(1))
    m = re.search(r"^@figures (\d+) (\d+) (\d+) (\d+) (\d+) (\S+) (\d+)", text, re.M)
    work, look, raw, whole, peak, digest, back = m.groups()
    positions = int(re.search(r"(\d+) positions", text).group(1))
    return dict(load=load, work=int(work) / 1e6, raw=int(raw) / 1e6, peak=int(peak), digest=digest,
                positions=positions)

def of(pattern):
    return [figures(p) for p in sorted(glob.glob(os.path.join(runs, pattern)))]

def span(values, fmt="%.1f"):
    return (fmt + " / " + fmt + " / " + fmt) % (min(values), statistics.median(values), max(values))

print()
print("== 10k without the PDF, %d pairs alternated ==" % len(of("10k-after-*.txt")))
all10k = of("10k-*.txt")
least = min(f["raw"] for f in all10k)
print("least read-once floor of all runs: %.2f ms CPU" % least)
medians = {}
for who in ("before", "after"):
    fs = of("10k-%s-*.txt" % who)
    work = [f["work"] for f in fs]
    own = [f["work"] / f["raw"] for f in fs]
    medians[who] = statistics.median(work)
    print("%-6s run w/o PDF ms CPU min/median/max %s; ratio of the median run to the least floor %.1f; "
          "own ratios min/median/max %s; load %.1f-%.1f; result files %s" %
          (who, span(work), statistics.median(work) / least, span(own), min(f["load"] for f in fs),
           max(f["load"] for f in fs), "the same" if len({f["digest"] for f in fs}) == 1 else "DIFFERENT"))
print("after / before, medians of the runs: %.3f" % (medians["after"] / medians["before"]))

print()
print("== 100k peak resident memory ==")
for who in ("before", "after"):
    fs = of("100k-%s-*.txt" % who)
    peaks = [f["peak"] for f in fs]
    print("%-6s min/median/max %s KiB, the largest %.1f MB (under 95 MB, 95,000,000 bytes, in every run: %s); "
          "load %.1f-%.1f" % (who, span(peaks, "%.0f"), max(peaks) * 1024 / 1e6,
                               "yes" if max(peaks) * 1024 < 95e6 else "NO", min(f["load"] for f in fs),
                               max(f["load"] for f in fs)))

print()
print("== PDF stage against the bare Qt writer (pdf_floor --program, 9 pairs) ==")
for who in ("before", "after"):
    text = open(os.path.join(runs, "pdf-%s.txt" % who), encoding="latin-1").read()
    load = re.search(r"^load (\S+)", text, re.M).group(1)
    m = re.search(r"median wall ([\d.]+), CPU ([\d.]+)", text)
    print("%-6s median CPU ratio %s (wall %s); load %s" % (who, m.group(2), m.group(1), load))
print(open(os.path.join(runs, "same.txt")).read().strip())

print()
print("== cost a position without the PDF (the program after) ==")
for size in ("10k", "100k", "1m"):
    fs = of("%s-after-*.txt" % size)
    if not fs:
        continue
    per = [f["work"] * 1000 / f["positions"] for f in fs]
    print("%-5s %s us CPU a position (min/median/max of %d runs); load %.1f-%.1f" %
          (size, span(per, "%.2f"), len(fs), min(f["load"] for f in fs), max(f["load"] for f in fs)))
hundred = of("100k-after-*.txt")
million = of("1m-after-*.txt")
if hundred and million:
    a = statistics.median([f["work"] / f["positions"] for f in hundred])
    b = statistics.median([f["work"] / f["positions"] for f in million])
    print("1m / 100k a position: %.2f" % (b / a))
EOF
