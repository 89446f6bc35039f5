#!/usr/bin/env python3
"""Runs the built check under a real Icinga 2 daemon and reads what Icinga made of it.

The daemon runs in the foreground with a private configuration in a temporary folder (its
own config, data, log, cache, spool and run folders; the current user as RunAsUser), includes
the shipped contrib/icinga2/vornalt.conf unchanged and runs services against the simulated
StorCLI. Results are read from Icinga's own outputs: a PerfdataWriter, its main log and a
GraphiteWriter that sends to a listener of this script on the loopback address. No system
service is touched. Installs icinga2-bin with apt-get when it is missing (as root).

Usage: scripts/icinga-test.py [VORNALT [STORCLI_SIM]]   (default: the programs of build/default)
"""

import grp
import os
import pwd
import re
import shutil
import signal
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
ICINGA = "/usr/sbin/icinga2"
TIME_LIMIT = 90  # seconds for the whole run, daemon start to clean-up
STOP_TIME = 20  # of which kept for stopping the daemon and reading the results
RECORD, END = "VORNALT-RECORD", "VORNALT-END"
TIMESTAMP = r"\d{4}/\d\d/\d\d \d\d:\d\d:\d\d "

def ensure_icinga():
    if os.access(ICINGA, os.X_OK):
        return
    if os.geteuid() != 0:
        sys.exit("icinga-test: icinga2 is missing; run as root to install icinga2-bin")
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    install = ["apt-get", "install", "-y", "-q", "--no-install-recommends", "icinga2-bin"]
    if subprocess.run(install, env=env).returncode != 0:
        subprocess.run(["apt-get", "update", "-q"], env=env, check=True)
        subprocess.run(install, env=env, check=True)


class Graphite(socketserver.ThreadingTCPServer):
    """A plaintext Graphite receiver: keeps the last value of every metric it is sent."""

    daemon_threads = True

    def __init__(self):
        self.values = {}
        self.lock = threading.Lock()
        super().__init__(("127.0.0.1", 0), GraphiteHandler)

    def metrics(self, prefix):
        """{rest of the name: value} of the metrics whose names start with prefix."""
        with self.lock:
            return {k[len(prefix) :]: v for k, v in self.values.items() if k.startswith(prefix)}


class GraphiteHandler(socketserver.StreamRequestHandler):
    def handle(self):
        for raw in self.rfile:
            parts = raw.decode("utf-8", "replace").split()
            if len(parts) == 3:
                with self.server.lock:
                    self.server.values[parts[0]] = parts[1]


def icinga_string(text):
    return '"' + str(text).replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_script(path, text):
    path.write_text(text)
    path.chmod(0o755)


def icinga_config(tmp, plugin_dir, graphite_port, services):
    q = icinga_string
    template = f"{RECORD}\\t$service.name$\\t$service.state_id$\\t$service.perfdata$"
    template += f"\\t$service.output$\\t{END}"
    text = f"""\
const PluginDir = {q(plugin_dir)}
include <itl>
include {q(REPO / "contrib/icinga2/vornalt.conf")}

object FileLogger "main-log" {{
  severity = "information"
  path = {q(tmp / "log/icinga2.log")}
}}
object CheckerComponent "checker" {{ }}
object PerfdataWriter "perfdata" {{
  service_temp_path = {q(tmp / "perfdata/service.tmp")}
  service_perfdata_path = {q(tmp / "perfdata/service")}
  host_temp_path = {q(tmp / "perfdata/host.tmp")}
  host_perfdata_path = {q(tmp / "perfdata/host")}
  service_format_template = "{template}"
  rotation_interval = 1s
}}
object GraphiteWriter "graphite" {{
  host = "127.0.0.1"
  port = "{graphite_port}"
}}
object Host "raid" {{
  check_command = "dummy"
  enable_active_checks = false
}}
// The first check of a service falls at a random point of its interval: keep it short.
template Service "vornalt-test" {{
  host_name = "raid"
  check_command = "vornalt"
  check_interval = 2s
  retry_interval = 2s
  max_check_attempts = 1
}}
"""
    for name, attrs in services.items():
        text += f'object Service "{name}" {{\n  import "vornalt-test"\n'
        text += "".join(f"  {key} = {value}\n" for key, value in attrs.items())
        text += "}\n"
    return text


def read_records(folder):
    """Every check result the PerfdataWriter wrote, rotated files and the open one, oldest
    first, as dicts of name, state, perfdata and output."""
    text = ""
    for f in sorted(folder.glob("service*"), key=lambda p: (p.stat().st_mtime, p.name)):
        text += f.read_text(errors="replace")
    records = []
    for chunk in text.split(RECORD + "\t")[1:]:
        if "\t" + END not in chunk:
            continue  # still being written
        name, state, perfdata, output = chunk[: chunk.index("\t" + END)].split("\t", 3)
        records.append({"name": name, "state": int(state), "perfdata": perfdata, "output": output})
    return records


def running(pid):
    """True while the process exists and is no zombie."""
    try:
        stat = Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return False
    return stat[stat.rindex(")") + 2] != "Z"


def processes_naming(text):
    """PIDs of running processes whose command line holds text."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit() or int(entry.name) == os.getpid():
            continue
        try:
            cmdline = (entry / "cmdline").read_bytes().replace(b"\0", b" ")
        except OSError:
            continue
        if text.encode() in cmdline and running(int(entry.name)):
            found.append(int(entry.name))
    return found


def as_icinga_stores(name):
    """An expected plugin output of testdata/e2e (status lines joined by LF there) as Icinga
    stores it: Icinga splits the output at CR and at LF alike, so the CR LF between two status
    lines becomes an empty line; the blank before the bar stays in the text; the performance
    fields keep their form, their labels lose the quotes."""
    text = (REPO / "testdata/e2e" / name).read_text()
    status, _, perf = text.rstrip("\n").partition(" |")
    return status.replace("\n", "\n\n") + " ", perf.strip().replace("'", "")


def graphite_values(perfdata):
    """{metric name below the service: value} that the GraphiteWriter sends for the fields."""
    values = {}
    for field in perfdata.split():
        label, _, rest = field.partition("=")
        for c in (" ", "\\", "/"):
            label = label.replace(c, "_")
        values[label.replace("::", ".") + ".value"] = re.match(r"-?[0-9]+", rest).group(0)
    return values


class Checks:
    def __init__(self):
        self.passed = self.failed = 0

    def expect(self, ok, what, detail=""):
        if ok:
            self.passed += 1
            print(f"  ok    {what}")
            return
        self.failed += 1
        print(f"  FAIL  {what}")
        if detail != "":
            print("        " + str(detail).replace("\n", "\n        "))


def log_tails(tmp):
    out = []
    for name in ("console.log", "icinga2.log"):
        p = tmp / "log" / name
        if p.exists():
            out.append(f"--- {p} (end)")
            out.extend(p.read_text(errors="replace").splitlines()[-40:])
    return "\n".join(out)


def main():
    build = REPO / "build/default"
    vornalt = Path(sys.argv[1] if len(sys.argv) > 1 else build / "cmd/vornalt/vornalt").resolve()
    sim = Path(sys.argv[2] if len(sys.argv) > 2 else build / "tools/storcli-sim/storcli-sim").resolve()
    for p in (vornalt, sim):
        if not os.access(p, os.X_OK):
            sys.exit(f"icinga-test: {p} is not a built program")
    ensure_icinga()

    started = time.monotonic()
    tmp = Path(tempfile.mkdtemp(prefix="vornalt-icinga-"))
    for d in ("etc", "data", "log", "cache", "spool", "run", "perfdata", "plugins"):
        (tmp / d).mkdir()
    # The CheckCommand runs PluginDir + "/vornalt".
    (tmp / "plugins/vornalt").symlink_to(vornalt)

    # StorCLI stand-ins: the simulator answering from one scenario each, and one that hangs
    # after noting its PID.
    for scenario in ("demo", "hot-drive"):
        write_script(
            tmp / f"storcli-{scenario}",
            f"#!/bin/sh\nSTORCLI_SIM_SCENARIO='{REPO}/testdata/scenarios/{scenario}'\n"
            f"export STORCLI_SIM_SCENARIO\nexec '{sim}' \"$@\"\n",
        )
    hang_pids = tmp / "hang.pids"
    write_script(tmp / "storcli-hang", f"#!/bin/sh\necho $$ >> '{hang_pids}'\nexec sleep 300\n")
    (tmp / "no-thresholds.json").write_text("{}\n")

    q = icinga_string
    services = {
        "demo": {"vars.vornalt_storcli": q(tmp / "storcli-demo")},
        "hot-drive": {"vars.vornalt_storcli": q(tmp / "storcli-hot-drive")},
        "missing-storcli": {"vars.vornalt_storcli": q(tmp / "no-such-storcli")},
        "no-thresholds": {
            "vars.vornalt_storcli": q(tmp / "storcli-demo"),
            "vars.vornalt_cfg": q(tmp / "no-thresholds.json"),
        },
        "defaults": {
            "vars.vornalt_storcli": q(tmp / "storcli-demo"),
            "vars.vornalt_cfg": q(tmp / "no-thresholds.json"),
            "vars.vornalt_defaults": "true",
        },
        "hang": {"vars.vornalt_storcli": q(tmp / "storcli-hang"), "check_timeout": "2s"},
    }
    demo_status, demo_perf = as_icinga_stores("demo.txt")
    demo_metrics = graphite_values(demo_perf)
    graphite_prefix = "icinga2.raid.services.demo.vornalt.perfdata."

    graphite = Graphite()
    threading.Thread(target=graphite.serve_forever, daemon=True).start()
    conf = tmp / "etc/icinga2.conf"
    conf.write_text(icinga_config(tmp, tmp / "plugins", graphite.server_address[1], services))
    defines = {
        "ConfigDir": tmp / "etc",
        "DataDir": tmp / "data",
        "LogDir": tmp / "log",
        "CacheDir": tmp / "cache",
        "SpoolDir": tmp / "spool",
        "InitRunDir": tmp / "run",
        "ZonesDir": tmp / "etc/zones.d",
        "RunAsUser": pwd.getpwuid(os.getuid()).pw_name,
        "RunAsGroup": grp.getgrgid(os.getgid()).gr_name,
    }
    cmd = [ICINGA, "daemon", "-c", str(conf)] + [f"-DConfiguration.{k}={v}" for k, v in defines.items()]
    console = open(tmp / "log/console.log", "w")
    # The working folder is the plugins' too: whatever they leave there goes with it.
    daemon = subprocess.Popen(cmd, cwd=tmp, stdin=subprocess.DEVNULL, stdout=console,
                              stderr=subprocess.STDOUT, start_new_session=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("icinga-test: terminated"))

    checks = Checks()
    try:
        # Until every service has a result and the demo's values have reached Graphite.
        while time.monotonic() < started + TIME_LIMIT - STOP_TIME and daemon.poll() is None:
            records = read_records(tmp / "perfdata")
            if set(services) <= {r["name"] for r in records} and \
               demo_metrics.keys() <= graphite.metrics(graphite_prefix).keys():
                break
            time.sleep(0.25)
        records = read_records(tmp / "perfdata")
        hang_results = sum(1 for r in records if r["name"] == "hang")
        hang_started = hang_pids.read_text().split() if hang_pids.exists() else []

        print(f"== icinga: daemon {daemon.pid}, {len(records)} check results")
        checks.expect(daemon.poll() is None, "the daemon runs", f"it ended with {daemon.poll()}")
        first = {}
        for r in records:
            first.setdefault(r["name"], r)
        checks.expect(set(services) <= first.keys(), "every service has a result",
                      f"none for {sorted(set(services) - first.keys())}")
        none = {"state": None, "output": "", "perfdata": ""}

        demo = first.get("demo", none)
        checks.expect(demo["state"] == 0, "demo: state 0", demo["state"])
        checks.expect(demo["output"] == demo_status, "demo: the status text as Icinga stores it",
                      demo["output"])
        checks.expect(demo["perfdata"] == demo_perf,
                      "demo: the performance data as Icinga stores it", demo["perfdata"])

        hot = first.get("hot-drive", none)
        checks.expect(hot["state"] == 2, "hot drive: state 2", hot["state"])
        lead = "CRITICAL: /c1/e64/s3 Disk temperature (47C) is greater than 45C\n"
        checks.expect(hot["output"].startswith(lead), "hot drive: its line leads",
                      hot["output"][:300])

        missing = first.get("missing-storcli", none)
        fatal = TIMESTAMP + re.escape(f"fork/exec {tmp}/no-such-storcli: no such file or directory")
        checks.expect(missing["state"] == 2, "missing StorCLI: state 2", missing["state"])
        checks.expect(re.fullmatch(fatal, missing["output"]) is not None,
                      "missing StorCLI: the fatal line is the output", missing["output"])

        unset = first.get("no-thresholds", none)
        checks.expect(unset["state"] == 3, "no thresholds: state 3", unset["state"])
        # Without a field after it the bar stays in the text.
        checks.expect(unset["output"] == "UNKNOWN - No thresholds configured! |"
                      and unset["perfdata"] == "",
                      "no thresholds: the fixed text and no performance data", unset)

        defaults = first.get("defaults", none)
        checks.expect(defaults["state"] == 0 and defaults["output"] == demo_status,
                      "no thresholds with vornalt_defaults: the demo's output", defaults)

        hang = first.get("hang", none)
        checks.expect(hang["state"] == 3 and hang["output"].startswith("<Timeout exceeded.>"),
                      "hanging StorCLI: UNKNOWN by Icinga's timeout", hang)
        # Checks of one service never overlap, so the first stand-ins belong to the checks
        # that Icinga has ended.
        ended = [int(p) for p in hang_started[:hang_results]]
        left = [p for p in ended if running(p)]
        checks.expect(ended and not left,
                      f"hanging StorCLI: no stand-in left of the {len(ended)} timed-out checks",
                      f"still running: {left}")

        log = (tmp / "log/icinga2.log").read_text(errors="replace")
        invalid = [line for line in log.splitlines() if "Ignoring invalid perfdata" in line]
        checks.expect(not invalid, "Icinga takes every performance field (no 'Ignoring invalid "
                      "perfdata' in its log)", "\n".join(invalid[:5]))

        got = graphite.metrics(graphite_prefix)
        lost = [f"{k}: sent {v}, received {got.get(k)}" for k, v in demo_metrics.items()
                if got.get(k) is None or float(got[k]) != float(v)]
        checks.expect(demo_metrics and not lost,
                      f"Graphite receives the value of each of the demo's {len(demo_metrics)} fields",
                      "\n".join(lost[:10]))
    finally:
        if daemon.poll() is None:
            daemon.terminate()
            try:
                daemon.wait(STOP_TIME - 5)
            except subprocess.TimeoutExpired:
                daemon.kill()
                daemon.wait()
        console.close()
        graphite.shutdown()
        # Stand-ins that outlived their checks, and checks in flight when the daemon stopped.
        leftovers = set(processes_naming(str(tmp)))
        if hang_pids.exists():
            leftovers |= {int(p) for p in hang_pids.read_text().split() if running(int(p))}
        for pid in sorted(leftovers):
            try:
                os.kill(pid, signal.SIGKILL)
                print(f"== icinga: ended leftover process {pid}")
            except ProcessLookupError:
                pass

    if checks.failed:
        print(f"== icinga: kept {tmp}\n{log_tails(tmp)}")
    else:
        shutil.rmtree(tmp, ignore_errors=True)
    took = time.monotonic() - started
    print(f"icinga: {checks.passed} passed, {checks.failed} failed ({took:.1f} s)")
    return 1 if checks.failed or took > TIME_LIMIT else 0


if __name__ == "__main__":
    sys.exit(main())
