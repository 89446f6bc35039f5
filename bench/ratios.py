#!/usr/bin/env python3
"""Prints the plugin's cost against its lower bounds, every figure a ratio measured side by side
in one run, so that a busy machine slows both sides alike.

    bench/ratios.py [--runs N]

In memory (Google Benchmark, the bench preset): decoding the slot report and the controller
report of an 8 x 240 drive system against simdjson's parse of the same bytes, and the whole
check (decode, evaluate, render) against the parse of all six reports.

As processes, against the simulated StorCLI serving a generated system: the plugin's own CPU
time (perf stat --no-inherit: its StorCLI children are not counted) against a process that
only reads and parses the same six reports, at 8 x 240 and at 1 x 8 drives, and, as a floor for
a plugin that must ask StorCLI six times, against a process that runs the simulator with the
same six argument vectors and parses what it writes; its peak memory against the largest
report; and `vornalt -v` against a static program that does nothing.
Each process pair runs in turn, A B A B ..., and the median of the pair ratios is shown.

Rows marked "floor" are not the plugin's: each measures, by the same ratio, a program that does
only the least any plugin built this way must do, so that a goal below its floor shows as one.
Reading every value of the slot report with simdjson On-Demand (what a streaming decoder would
pay before it fills a record), and the same keeping a copy of every string (what it pays when
its records own their texts); the parse-only process's peak memory with the DOM parse and with
On-Demand, and the latter plus the heap that the slot report's records take (a streaming
decoder holds the text and all of them at its end); the do-nothing program linked as the plugin
is, with glibc loaded at run time, and the same with the C++ stream set-up that yaml-cpp runs
before main.

Needs perf (Debian's linux-perf) and GNU time (time).
"""

import argparse
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = ROOT / "build" / "bench"
REPORTS = ["cALL.json", "cALL_eALL.json", "cALL_eALL_sALL.json", "cALL_bbu.json", "cALL_cv.json",
           "show.json"]


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def build():
    run(["cmake", "--preset", "bench"], cwd=ROOT, stdout=subprocess.DEVNULL)
    run(["cmake", "--build", "--preset", "bench"], cwd=ROOT, stdout=subprocess.DEVNULL)


def cpu_ms(cmd, env=None):
    """CPU time of cmd's own process in milliseconds, children excluded."""
    out = subprocess.run(["perf", "stat", "--no-inherit", "-x,", "-e", "task-clock", "--"] + cmd,
                         env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for line in out.stderr.splitlines():
        fields = line.split(",")
        if len(fields) > 2 and fields[2].startswith("task-clock"):
            return float(fields[0])
    sys.exit(f"ratios: perf gave no task-clock for {cmd[0]}:\n{out.stderr}")


def peak_kib(cmd, env=None):
    """Peak resident memory of cmd (and of any child larger than it) in KiB."""
    out = subprocess.run(["/usr/bin/time", "-f", "%M", "--"] + cmd, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return int(out.stderr.strip().splitlines()[-1])


def paired(a, b, runs):
    """Medians of a and b and of the pair ratios a/b over alternating runs after a warm-up."""
    a(), b()
    xs, ys = [], []
    for _ in range(runs):
        xs.append(a())
        ys.append(b())
    return statistics.median(xs), statistics.median(ys), statistics.median(
        x / y for x, y in zip(xs, ys))


def google_benchmarks():
    out = run([str(BUILD / "bench" / "vornalt_bench"), "--benchmark_format=json",
               "--benchmark_repetitions=9", "--benchmark_min_time=0.2",
               # Each figure is a ratio of two benchmarks: their repetitions interleaved, a
               # spell of load on the machine falls on both sides alike.
               "--benchmark_enable_random_interleaving=true",
               "--benchmark_report_aggregates_only=true"],
              stdout=subprocess.PIPE, text=True).stdout
    # CPU time rather than wall time: the benchmarks run on one thread, and on a machine shared
    # with other work the wall time also counts the time spent waiting for a processor.
    medians = {b["run_name"]: b for b in json.loads(out)["benchmarks"]
               if b.get("aggregate_name") == "median"}
    med = {name: b["cpu_time"] for name, b in medians.items()}
    record_bytes = medians["BM_DecodeSlots"]["record_bytes"]
    return record_bytes, [
        ("decode of the slot report / raw parse", med["BM_DecodeSlots"] / med["BM_RawParse"],
         2.0),
        ("  the same, freeing the records", med["BM_DecodeAndFreeSlots"] / med["BM_RawParse"],
         None),
        ("  floor: every value read with On-Demand, nothing kept / raw parse",
         med["BM_OnDemandWalk"] / med["BM_RawParse"], None),
        ("  floor: the same keeping a copy of every string / raw parse",
         med["BM_OnDemandKeepStrings"] / med["BM_RawParse"], None),
        ("decode of the controller report / raw parse",
         med["BM_DecodeControllers"] / med["BM_RawParseControllers"], 2.0),
        ("whole check in memory / raw parse of the six reports",
         med["BM_WholeCheck"] / med["BM_RawParseAllReports"], 3.0),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20, help="pairs per process figure")
    runs = parser.parse_args().runs
    for tool in ("perf", "/usr/bin/time"):
        if not shutil.which(tool):
            sys.exit(f"ratios: {tool} is missing (apt-get install linux-perf time)")
    build()
    vornalt = str(BUILD / "cmd" / "vornalt" / "vornalt")
    sim = str(BUILD / "tools" / "storcli-sim" / "storcli-sim")
    parse_only = str(BUILD / "bench" / "parse-only")
    do_nothing = str(BUILD / "bench" / "do-nothing")
    do_nothing_dynamic = str(BUILD / "bench" / "do-nothing-dynamic")
    do_nothing_streams = str(BUILD / "bench" / "do-nothing-streams")
    spawn_parse = str(BUILD / "bench" / "spawn-parse")

    record_bytes, rows = google_benchmarks()
    with tempfile.TemporaryDirectory() as tmp:
        for name, size in (("8 x 240", (8, 10, 24)), ("1 x 8", (1, 1, 8))):
            system = pathlib.Path(tmp) / name.replace(" ", "")
            run([sys.executable, str(ROOT / "bench" / "make_system.py"), str(system)] +
                [str(n) for n in size])
            env = dict(os.environ, STORCLI_SIM_SCENARIO=str(system))
            check = [vornalt, "-s" + sim]
            files = [str(system / r) for r in REPORTS]
            mine, lower, ratio = paired(lambda: cpu_ms(check, env), lambda: cpu_ms(
                [parse_only] + files), runs)
            rows.append((f"own CPU at {name} / parse-only process "
                         f"({mine:.1f} ms / {lower:.1f} ms)", ratio, 1.5))
            mine, floor, ratio = paired(lambda: cpu_ms(check, env), lambda: cpu_ms(
                [spawn_parse, sim], env), runs)
            rows.append((f"  the same / a process that runs StorCLI six times and parses "
                         f"({mine:.1f} ms / {floor:.1f} ms)", ratio, None))
            if size[0] == 8:
                largest = max(os.path.getsize(f) for f in files)
                peak = statistics.median(peak_kib(check, env) for _ in range(5))
                sim_peak = peak_kib([sim, "/cALL/eALL/sALL", "show", "all", "nolog", "J"], env)
                rows.append((f"peak RSS at {name} / largest report ({peak / 1024:.1f} MiB / "
                             f"{largest / 2**20:.1f} MiB; the simulator alone "
                             f"{sim_peak / 1024:.1f} MiB)", peak * 1024 / largest, 2.5))
                floors = {}
                for how, flag in (("parse-only process", []),
                                  ("the same reading every value with On-Demand",
                                   ["--on-demand"])):
                    floor = statistics.median(peak_kib([parse_only] + flag + files)
                                              for _ in range(5))
                    floors[tuple(flag)] = floor
                    rows.append((f"  floor: {how} ({floor / 1024:.1f} MiB)",
                                 floor * 1024 / largest, None))
                # A decoder that streams must still hold the text, its index and, by the end,
                # every record the text becomes: the slot report's, measured in memory.
                floor = floors[("--on-demand",)] * 1024 + record_bytes
                rows.append((f"  floor: the same and the slot report's records "
                             f"({floor / 2**20:.1f} MiB)", floor / largest, None))
        mine, lower, ratio = paired(lambda: cpu_ms([vornalt, "-v"]),
                                    lambda: cpu_ms([do_nothing]), max(runs, 100))
        rows.append((f"`vornalt -v` CPU / static do-nothing ({mine:.2f} ms / {lower:.2f} ms)",
                     ratio, 1.5))
        mine, lower, ratio = paired(lambda: cpu_ms([do_nothing_dynamic]),
                                    lambda: cpu_ms([do_nothing]), max(runs, 100))
        rows.append((f"  floor: do-nothing linked as the plugin is ({mine:.2f} ms / "
                     f"{lower:.2f} ms)", ratio, None))
        mine, lower, ratio = paired(lambda: cpu_ms([do_nothing_streams]),
                                    lambda: cpu_ms([do_nothing]), max(runs, 100))
        rows.append((f"  floor: the same with the C++ stream set-up yaml-cpp runs "
                     f"({mine:.2f} ms / {lower:.2f} ms)", ratio, None))

    width = max(len(r[0]) for r in rows)
    print(f"{'figure'.ljust(width)}  ratio  goal")
    for what, ratio, goal in rows:
        print(f"{what.ljust(width)}  {ratio:5.2f}  {'' if goal is None else f'<= {goal}'}")


if __name__ == "__main__":
    main()
