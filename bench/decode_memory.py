#!/usr/bin/env python3
"""Peak memory of one whole check against reports made to blow up the decoder.

Each case is the demo system with one report replaced by a generated one; the built program
runs against the simulated StorCLI, and its peak resident set (GNU time) is set against the
demo's and against the size of the generated report:

    ratio = (peak of the case - peak of the demo) / size of the report

Usage: bench/decode_memory.py [BUILD_DIR]   (default build/default, built beforehand)
"""

import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build" / "default")
PROG = BUILD / "cmd" / "vornalt" / "vornalt"
SIM = BUILD / "tools" / "storcli-sim" / "storcli-sim"
DEMO = ROOT / "testdata" / "scenarios" / "demo"
N = 250_000


def entries(element, n=N):
    return '{"Controllers":[' + ",".join([element] * n) + "]}"


def one_controller(data):
    return '{"Controllers":[{"Command Status":{"Controller":0},"Response Data":{' + data + "}}]}"


CASES = [
    ("controllers: 250,000 x 0", "cALL.json", entries("0")),
    ("controllers: 250,000 x {}", "cALL.json", entries("{}")),
    ("controllers: 50,000 x empty payload", "cALL.json",
     entries('{"Response Data":{}}', 50_000)),
    ("controllers: PD LIST of 250,000 x {}", "cALL.json",
     one_controller('"PD LIST":[' + ",".join(["{}"] * N) + "]")),
    ("controllers: 250,000 pending images", "cALL.json",
     one_controller('"Pending Images in Flash":{' +
                    ",".join(f'"{i}":0' for i in range(N)) + "}")),
    ("controllers: 250,000 unread keys", "cALL.json",
     one_controller(",".join(f'"k{i}":0' for i in range(N)))),
    ("controllers: 250,000 numbers beyond 64 bits", "cALL.json",
     one_controller('"x":[' + ",".join(["1e400"] * N) + "]")),
    ("controllers: nesting 1,000 deep, 500 times", "cALL.json",
     one_controller(",".join(f'"k{i}":' + "[" * 1000 + "]" * 1000 for i in range(500)))),
    ("slots: 100,000 drives", "cALL_eALL_sALL.json",
     '{"Controllers":[{"Response Data":{' +
     ",".join(f'"Drive /c0/e0/s{i}":[]' for i in range(100_000)) + "}}]}"),
    ("slots: 50,000 detailed drives", "cALL_eALL_sALL.json",
     '{"Controllers":[{"Response Data":{' +
     ",".join(f'"Drive /c0/e0/s{i} - Detailed Information":{{}}' for i in range(50_000)) +
     "}}]}"),
    ("enclosures: 100,000 enclosures", "cALL_eALL.json",
     '{"Controllers":[{"Response Data":{' +
     ",".join(f'"Enclosure /c0/e{i}":{{}}' for i in range(100_000)) + "}}]}"),
    ("system: 250,000 ASO rows of {}", "show.json",
     '{"Controllers":[{"Response Data":{"ASO":[' + ",".join(["{}"] * N) + "]}}]}"),
]


def peak_kb(scenario, workdir):
    env = dict(os.environ, STORCLI_SIM_SCENARIO=str(scenario))
    for name in ("VORNALT_DEBUG", "VORNALT_DEFAULTS", "VORNALT_STORCLI", "VORNALT_CFG"):
        env.pop(name, None)
    env["VORNALT_LOG"] = str(pathlib.Path(workdir) / "vornalt.log")
    r = subprocess.run(["/usr/bin/time", "-f", "%M", str(PROG), f"-s{SIM}"], env=env, cwd=workdir,
                       capture_output=True, text=True, errors="replace")
    lines = r.stderr.strip().splitlines()
    # The fatal path's line starts with the date and time (20 characters).
    fatal = [line[20:] for line in lines if line[:4].isdigit() and line[4:5] == "/"]
    outcome = f"exit {r.returncode}" + (f": {fatal[0][:70]}" if fatal else "")
    return int(lines[-1]), outcome


def main():
    with tempfile.TemporaryDirectory() as tmp:
        base, _ = peak_kb(DEMO, tmp)
        print(f"demo system: peak {base} KB\n")
        print(f"{'case':44} {'report':>9} {'peak':>9} {'ratio':>6}  outcome")
        for name, file, text in CASES:
            scenario = pathlib.Path(tmp) / "scenario"
            scenario.mkdir(exist_ok=True)
            (scenario / "base").write_text(str(DEMO) + "\n")
            (scenario / file).write_text(text)
            peak, outcome = peak_kb(scenario, tmp)
            ratio = (peak - base) * 1024 / len(text)
            print(f"{name:44} {len(text) // 1024:>6} KB {peak:>6} KB {ratio:>6.1f}  {outcome}")
            (scenario / file).unlink()


if __name__ == "__main__":
    main()
