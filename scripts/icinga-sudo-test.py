#!/usr/bin/env python3
"""Runs the built check as an administrator installs it on a Linux agent: a real Icinga 2
daemon as an unprivileged account, StorCLI run through a real sudo with the shipped sudoers
example, and a StorCLI that answers root alone.

As root, the test creates a system account of its own (removed afterwards), installs
contrib/sudoers/vornalt into /etc/sudoers.d under a test name with the account and the StorCLI
paths replaced by the test's (checked with visudo first, removed afterwards) and starts an
Icinga 2 daemon in the foreground as that account, with a private configuration that includes
contrib/icinga2/vornalt.conf unchanged. The StorCLI stand-ins run the simulator with a root-only
scenario at the three paths of the example: StorCLI answers for the demo system, StorCLI2 for a
degraded one, and PercCli2 never answers. Shown, from Icinga's PerfdataWriter and debug log:
through sudo the check gives the scenarios' states; without --sudo, and for a path the rule
does not list, it is UNKNOWN and says why; the StorCLI that hangs is ended by the check's own
limit, with the UNKNOWN line that names its command, no stand-in left, and no
"<Timeout exceeded.>" from Icinga. Takes 10 to 20 s; without root it is skipped.

Usage: scripts/icinga-sudo-test.py [VORNALT [STORCLI_SIM]]   (default: the programs of build/default)
"""

import os
import pwd
import re
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no cache beside the sources
from icinga_common import (POLL, REPO, Checks, Daemon, as_icinga_stores, ensure_icinga,
                           hanging_scenario, icinga_string, kill_left, perfdata_writer, programs,
                           raid_services, read_records, recorded_pids, storcli_stand_in,
                           wait_ended)

WHO = "icinga-sudo-test"
ACCOUNT = "vornalt-sudo-test"
TIME_LIMIT = 90  # seconds for the whole run, daemon start to clean-up
STOP_TIME = 20  # of which kept for stopping the daemon and reading the results
HANG_LIMIT = 3  # the check's own limit for the StorCLI that hangs, below Icinga's timeout
SUDO = "/usr/bin/sudo"

# The StorCLI paths of the sudoers example, each replaced by a stand-in of the test.
EXAMPLE_PATHS = {
    "storcli64": "/opt/MegaRAID/storcli/storcli64",
    "storcli2": "/opt/MegaRAID/storcli2/storcli2",
    "perccli2": "/opt/MegaRAID/perccli2/perccli2",
}


def run(*cmd):
    return subprocess.run(cmd, stdin=subprocess.DEVNULL, capture_output=True, text=True)


def root_only(folder, base):
    """A scenario folder that answers like base, to root alone."""
    folder.mkdir()
    (folder / "base").write_text(os.path.relpath(base, folder) + "\n")
    (folder / "root-only").write_text("\n")
    return folder


def sudoers_for_test(tmp):
    """The shipped example with the test's account and stand-in paths; fails when any of
    them is not in it, so that the rule tested is the one shipped."""
    text = (REPO / "contrib/sudoers/vornalt").read_text()
    for name, path in EXAMPLE_PATHS.items():
        if path not in text:
            sys.exit(f"{WHO}: contrib/sudoers/vornalt names no {path}")
        text = text.replace(path, str(tmp / name))
    if not re.search(r"^nagios ALL = \(root\) NOPASSWD:", text, re.M) or \
            "Defaults:nagios !requiretty" not in text:
        sys.exit(f"{WHO}: contrib/sudoers/vornalt has no rule for nagios")
    return re.sub(r"\bnagios\b", ACCOUNT, text)


def icinga_config(tmp, services):
    q = icinga_string
    text = f"""\
const PluginDir = {q(tmp / "plugins")}
include <itl>
include {q(REPO / "contrib/icinga2/vornalt.conf")}

object FileLogger "debug-log" {{
  severity = "debug"
  path = {q(tmp / "log/debug.log")}
}}
object CheckerComponent "checker" {{ }}
"""
    text += perfdata_writer(tmp / "perfdata")
    text += raid_services(services)
    return text


def account_processes(uid):
    """The processes that run with uid as one of their user IDs (sudo keeps the account as
    its real one): what userdel refuses to remove the account under."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            status = (entry / "status").read_text()
        except OSError:
            continue  # it ended while we looked
        ids = next((line.split()[1:] for line in status.splitlines()
                    if line.startswith("Uid:")), [])
        if str(uid) in ids:
            found.append(int(entry.name))
    return found


def remove_account():
    if run("getent", "passwd", ACCOUNT).returncode == 0:
        done = run("userdel", ACCOUNT)
        if done.returncode != 0:
            print(f"== {WHO}: userdel {ACCOUNT}: {done.stderr.strip()}")


def main():
    if os.geteuid() != 0:
        print(f"{WHO}: skipped (needs root to add an account and a sudoers file)")
        return 0
    vornalt, sim = programs(WHO)
    ensure_icinga(WHO)
    if not os.access(SUDO, os.X_OK):
        if subprocess.run([REPO / "scripts/apt-install", "sudo"]).returncode != 0:
            sys.exit(f"{WHO}: sudo could not be installed")
    checks = Checks()
    shipped = run("visudo", "-cf", str(REPO / "contrib/sudoers/vornalt"))
    checks.expect(shipped.returncode == 0, "visudo accepts the shipped sudoers example",
                  shipped.stdout + shipped.stderr)

    started = time.monotonic()
    # An account of a previous run that was killed is removed first.
    remove_account()
    added = run("useradd", "--system", "--no-create-home", "--user-group", "--home-dir",
                "/nonexistent", "--shell", "/usr/sbin/nologin", ACCOUNT)
    if added.returncode != 0:
        sys.exit(f"{WHO}: useradd {ACCOUNT}: {added.stderr.strip()}")
    account = pwd.getpwnam(ACCOUNT)
    tmp = Path(tempfile.mkdtemp(prefix="vornalt-icinga-sudo-"))
    tmp.chmod(0o755)
    rule = Path("/etc/sudoers.d") / f"vornalt-test-{os.getpid()}"
    daemon = None
    pids, hang_pids = tmp / "storcli.pids", tmp / "hang.pids"
    try:
        for d in ("perfdata", "plugins"):
            (tmp / d).mkdir()
        os.chown(tmp / "perfdata", account.pw_uid, account.pw_gid)
        (tmp / "plugins/vornalt").symlink_to(vornalt)
        # Every stand-in notes its PID in one of these, as root or as the account.
        for p in (pids, hang_pids):
            p.write_text("")
            p.chmod(0o666)
        scenarios = REPO / "testdata/scenarios"
        storcli_stand_in(tmp / "storcli64", sim, root_only(tmp / "demo", scenarios / "demo"),
                         pids)
        storcli_stand_in(tmp / "storcli2", sim,
                         root_only(tmp / "degraded", scenarios / "storcli2-degraded"), pids)
        hanging_scenario(tmp / "hang", scenarios / "demo")
        (tmp / "hang/root-only").write_text("\n")
        storcli_stand_in(tmp / "perccli2", sim, tmp / "hang", hang_pids)
        # Not in the rule.
        storcli_stand_in(tmp / "storcli64-elsewhere", sim, tmp / "demo", pids)

        text = sudoers_for_test(tmp)
        candidate = tmp / "sudoers"
        candidate.write_text(text)
        valid = run("visudo", "-cf", str(candidate))
        if valid.returncode != 0:
            sys.exit(f"{WHO}: visudo refuses the adjusted example: {valid.stdout}{valid.stderr}")
        # Written whole under a name sudo reads only once it is complete (no dot: sudo skips
        # names with one).
        partial = Path("/etc/sudoers.d") / f".vornalt-test-{os.getpid()}"
        partial.write_text(text)
        partial.chmod(0o440)
        partial.rename(rule)

        q = icinga_string
        services = {
            "sudo-demo": {"vars.vornalt_storcli": q(tmp / "storcli64"),
                          "vars.vornalt_sudo": "true"},
            "sudo-storcli2": {"vars.vornalt_storcli": q(tmp / "storcli2"),
                              "vars.vornalt_sudo": "true"},
            "without-sudo": {"vars.vornalt_storcli": q(tmp / "storcli64")},
            "not-in-the-rule": {"vars.vornalt_storcli": q(tmp / "storcli64-elsewhere"),
                                "vars.vornalt_sudo": "true"},
            "sudo-hang": {"vars.vornalt_storcli": q(tmp / "perccli2"), "vars.vornalt_sudo": "true",
                          "vars.vornalt_timeout": str(HANG_LIMIT),
                          "check_timeout": f"{HANG_LIMIT + 7}s"},
        }
        demo_status, demo_perf = as_icinga_stores("demo.txt")

        signal.signal(signal.SIGTERM, lambda *_: sys.exit(f"{WHO}: terminated"))
        daemon = Daemon(tmp, icinga_config(tmp, services), account)
        while time.monotonic() < started + TIME_LIMIT - STOP_TIME and daemon.running():
            if set(services) <= {r["name"] for r in read_records(tmp / "perfdata")}:
                break
            time.sleep(POLL)
        records = read_records(tmp / "perfdata")
        print(f"== {WHO}: daemon {daemon.pid} as {ACCOUNT}, {len(records)} check results")
        checks.expect(daemon.running(), "the daemon runs", f"it ended with {daemon.process.poll()}")
        first = checks.first_results(records, services)
        none = {"state": None, "output": "", "perfdata": ""}

        demo = first.get("sudo-demo", none)
        checks.expect(demo["state"] == 0 and demo["output"] == demo_status
                      and demo["perfdata"] == demo_perf,
                      "through sudo: StorCLI answers as root, the demo's output and state 0", demo)
        degraded = first.get("sudo-storcli2", none)
        lead = "CRITICAL: /c0 Controller operational health (Needs Attention) is not Optimal"
        checks.expect(degraded["state"] == 2 and degraded["output"].startswith(lead),
                      "through sudo: StorCLI2's degraded host, state 2", degraded)
        without = first.get("without-sudo", none)
        checks.expect(without["state"] == 3 and without["output"].startswith("UNKNOWN - "),
                      "without --sudo: StorCLI, not root, reaches no controller: UNKNOWN",
                      without)
        refused = first.get("not-in-the-rule", none)
        want = (f'UNKNOWN - sudo refused to run "{tmp}/storcli64-elsewhere /cALL show all nolog '
                f'J": sudo: a password is required |')
        checks.expect(refused["state"] == 3 and refused["output"] == want,
                      "a StorCLI path the rule does not list: UNKNOWN quoting sudo", refused)
        hang = first.get("sudo-hang", none)
        want = (f'UNKNOWN - StorCLI did not answer "/cALL show all nolog J" within {HANG_LIMIT} '
                f's |')
        checks.expect(hang["state"] == 3 and hang["output"] == want,
                      "a StorCLI that hangs under sudo: the check's own UNKNOWN line", hang)

        # Checks of one service never overlap and each hangs in its first StorCLI run, so the
        # first stand-ins belong to the checks that have ended; they ran as root.
        hang_results = sum(1 for r in records if r["name"] == "sudo-hang")
        ended = recorded_pids(hang_pids)[:hang_results]
        left = wait_ended(ended, 5)
        checks.expect(ended and not left,
                      f"the StorCLI that hangs: no stand-in left of the {len(ended)} checks "
                      f"ended by their limit", f"still running: {left}")
        left = wait_ended(recorded_pids(pids), 5)
        checks.expect(not left, "every other stand-in has ended", f"still running: {left}")
    finally:
        stopped = daemon.stop(STOP_TIME - 5) if daemon else None
        rule.unlink(missing_ok=True)
        # What a check in flight when the daemon stopped left behind.
        at_stop = wait_ended(recorded_pids(pids) + recorded_pids(hang_pids), 5)
        kill_left(recorded_pids(pids) + recorded_pids(hang_pids), WHO)
        # A check in flight when the daemon stopped runs on as the account, through sudo, until
        # its StorCLI has ended; userdel refuses an account that a process still runs as.
        left = wait_ended(account_processes(account.pw_uid), 10)
        kill_left(left, WHO)
        wait_ended(left, 5)
        remove_account()

    checks.expect(not at_stop, "no stand-in runs once the daemon has stopped",
                  f"still running: {at_stop}")
    checks.expect(stopped == 0, "the daemon ends on SIGTERM to its PID", f"exit status {stopped}")
    debug = daemon.log("debug.log")
    ran = [line for line in debug.splitlines() if "Running command" in line and "perccli2" in line]
    checks.expect(ran and all("'--sudo'" in line and f"'--timeout={HANG_LIMIT}'" in line
                              for line in ran),
                  "Icinga ran the hanging check with --sudo and its limit", "\n".join(ran[:3]))
    timeouts = [line for line in debug.splitlines() if "Timeout exceeded" in line]
    checks.expect(not timeouts, "no <Timeout exceeded.> in Icinga's debug log",
                  "\n".join(timeouts[:3]))
    checks.expect(not rule.exists() and run("getent", "passwd", ACCOUNT).returncode != 0,
                  "the sudoers file and the account are gone")

    return checks.finish(WHO, tmp, [daemon] if daemon else [], time.monotonic() - started,
                         TIME_LIMIT)


if __name__ == "__main__":
    sys.exit(main())
