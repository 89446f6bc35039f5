#!/usr/bin/env python3
"""Runs the built check under a real Icinga 2 daemon and reads what Icinga made of it.

The daemon runs in the foreground with a private configuration in a temporary folder (its
own config, data, log, cache, spool and run folders; the current user as RunAsUser), includes
the shipped contrib/icinga2/vornalt.conf unchanged and runs services against the simulated
StorCLI. Results are read from Icinga's own outputs: a PerfdataWriter, its debug log and a
GraphiteWriter that sends values and thresholds to a listener of this script on the loopback
address. No system service is touched; the daemon is ended by its PID. Installs icinga2-bin
with scripts/apt-install when it is missing (as root).

Usage: scripts/icinga-test.py [VORNALT [STORCLI_SIM]]   (default: the programs of build/default)
"""

import re
import signal
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no cache beside the sources
from icinga_common import (POLL, REPO, TIMESTAMP, Checks, Daemon, Graphite, as_icinga_stores,
                           ensure_icinga, graphite_values, graphite_writer, hanging_scenario,
                           icinga_string, kill_left, lost_metrics, perfdata_writer, programs,
                           raid_services, read_records, recorded_pids, storcli_stand_in,
                           wait_ended)

WHO = "icinga-test"
TIME_LIMIT = 90  # seconds for the whole run, daemon start to clean-up
STOP_TIME = 20  # of which kept for stopping the daemon and reading the results


def icinga_config(tmp, graphite_port, services):
    q = icinga_string
    text = f"""\
const PluginDir = {q(tmp / "plugins")}
include <itl>
include {q(REPO / "contrib/icinga2/vornalt.conf")}

object FileLogger "main-log" {{
  severity = "information"
  path = {q(tmp / "log/icinga2.log")}
}}
object FileLogger "debug-log" {{
  severity = "debug"
  path = {q(tmp / "log/debug.log")}
}}
object CheckerComponent "checker" {{ }}
"""
    text += perfdata_writer(tmp / "perfdata") + graphite_writer(graphite_port)
    text += raid_services(services)
    return text


def main():
    vornalt, sim = programs(WHO)
    ensure_icinga(WHO)

    started = time.monotonic()
    tmp = Path(tempfile.mkdtemp(prefix="vornalt-icinga-"))
    for d in ("perfdata", "plugins"):
        (tmp / d).mkdir()
    # The CheckCommand runs PluginDir + "/vornalt".
    (tmp / "plugins/vornalt").symlink_to(vornalt)

    # StorCLI stand-ins: the simulator answering from one scenario each, and from a scenario
    # that never answers; each process of them notes its PID.
    sim_pids, hang_pids = tmp / "storcli.pids", tmp / "hang.pids"
    for scenario in ("demo", "hot-drive"):
        storcli_stand_in(tmp / f"storcli-{scenario}", sim, REPO / "testdata/scenarios" / scenario,
                         sim_pids)
    hanging_scenario(tmp / "hang", REPO / "testdata/scenarios/demo")
    storcli_stand_in(tmp / "storcli-hang", sim, tmp / "hang", hang_pids)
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
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(f"{WHO}: terminated"))
    daemon = None
    checks = Checks()
    try:
        daemon = Daemon(tmp, icinga_config(tmp, graphite.port, services))
        # Until every service has a result and the demo's values have reached Graphite.
        while time.monotonic() < started + TIME_LIMIT - STOP_TIME and daemon.running():
            records = read_records(tmp / "perfdata")
            if set(services) <= {r["name"] for r in records} and \
               demo_metrics.keys() <= graphite.metrics(graphite_prefix).keys():
                break
            time.sleep(POLL)
        records = read_records(tmp / "perfdata")
        hang_results = sum(1 for r in records if r["name"] == "hang")
        hang_started = recorded_pids(hang_pids)

        print(f"== {WHO}: daemon {daemon.pid}, {len(records)} check results")
        checks.expect(daemon.running(), "the daemon runs", f"it ended with {daemon.process.poll()}")
        first = checks.first_results(records, services)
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
        # Checks of one service never overlap and each hangs in its first StorCLI run, so the
        # first stand-ins belong to the checks that Icinga has ended.
        ended = hang_started[:hang_results]
        left = wait_ended(ended, 2)
        checks.expect(ended and not left,
                      f"hanging StorCLI: no stand-in left of the {len(ended)} timed-out checks",
                      f"still running: {left}")

        got = graphite.metrics(graphite_prefix)
        lost = lost_metrics(demo_metrics, got)
        checks.expect(demo_metrics and not lost,
                      f"Graphite receives the value and the thresholds of each of the demo's "
                      f"fields ({len(demo_metrics)} metrics)", "\n".join(lost[:10]))
        temperature = [k for k in demo_metrics if "temperature" in k and k.endswith(".warn")]
        checks.expect(temperature and all(k in got for k in temperature),
                      f"the warning thresholds of the {len(temperature)} temperatures among them")
    finally:
        stopped = daemon.stop(STOP_TIME - 5) if daemon else None
        graphite.shutdown()
        # Stand-ins of checks in flight when the daemon stopped.
        kill_left(recorded_pids(sim_pids) + recorded_pids(hang_pids), WHO)

    checks.expect(stopped == 0, "the daemon ends on SIGTERM to its PID", f"exit status {stopped}")
    bad = [line for line in daemon.log("debug.log").splitlines()
           if "Ignoring invalid perfdata" in line or "nsupported" in line]
    checks.expect(not bad, "Icinga takes every performance field and threshold (no 'Ignoring "
                  "invalid perfdata' and no 'unsupported' in its debug log)", "\n".join(bad[:5]))

    return checks.finish(WHO, tmp, [daemon], time.monotonic() - started, TIME_LIMIT)


if __name__ == "__main__":
    sys.exit(main())
