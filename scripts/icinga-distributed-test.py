#!/usr/bin/env python3
"""Runs the built check as a distributed Icinga 2 runs it: a master schedules it, an agent runs
it through command_endpoint, and the CheckCommand reaches the agent from a global zone.

Two daemons in the foreground on the loopback address, each with a private configuration in a
temporary folder and the current user as RunAsUser: a master in zone "master" and an agent in
zone "agent" below it. Their certificates are made with icinga2 pki (a CA, a key and a request
per node, signed by the CA). The master's zones.d holds contrib/icinga2/vornalt.conf unchanged
in the global zone "global-templates", which the agent accepts (accept_config), and the
services in zone "master", which the agent runs on command (accept_commands) against the
simulated StorCLI: a healthy system, one with a failed drive, and a StorCLI that never answers
under a short check_timeout. The master's view is read from its REST API, a GraphiteWriter
sending values and thresholds to a listener of this script, and its debug log. No system
service is touched; each daemon is ended by its PID. Installs icinga2-bin when it is missing
(as root).

Usage: scripts/icinga-distributed-test.py [VORNALT [STORCLI_SIM]]   (default: build/default)
"""

import secrets
import shutil
import signal
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.dont_write_bytecode = True  # no cache beside the sources
from icinga_common import (REPO, Api, Checks, Daemon, Graphite, as_icinga_stores, ensure_icinga,
                           free_port, graphite_values, graphite_writer, hanging_scenario,
                           icinga_string, kill_left, lost_metrics, programs, recorded_pids,
                           run_icinga, storcli_stand_in, wait_ended, POLL)

WHO = "icinga-distributed"
TIME_LIMIT = 90  # seconds for the whole run, certificates to clean-up
STOP_TIME = 20  # of which kept for stopping the daemons and reading the results
MASTER, AGENT = "vornalt-master", "vornalt-agent"
USER = "vornalt-test"
HANG_TIMEOUT = 2  # the check_timeout of the service whose StorCLI never answers
SCENARIOS = REPO / "testdata/scenarios"


def zones(master_port):
    """The zone tree both nodes know: the agent connects to the master."""
    return f"""\
object Endpoint "{MASTER}" {{
  host = "127.0.0.1"
  port = "{master_port}"
}}
object Endpoint "{AGENT}" {{ }}
object Zone "master" {{ endpoints = [ "{MASTER}" ] }}
object Zone "agent" {{
  endpoints = [ "{AGENT}" ]
  parent = "master"
}}
object Zone "global-templates" {{ global = true }}
"""


def node_config(name, root, port, master_port, api_password, listener):
    """One node's icinga2.conf: its name, its PluginDir, an information log and a debug log, an
    API user for the test, its ApiListener on port with the listener settings, and the
    zones."""
    q = icinga_string
    return f"""\
const NodeName = {q(name)}
const PluginDir = {q(root / "plugins")}
include <itl>

object FileLogger "main-log" {{
  severity = "information"
  path = {q(root / "log/icinga2.log")}
}}
object FileLogger "debug-log" {{
  severity = "debug"
  path = {q(root / "log/debug.log")}
}}
object ApiUser "{USER}" {{
  password = {q(api_password)}
  permissions = [ "*" ]
}}
object ApiListener "api" {{
  bind_host = "127.0.0.1"
  bind_port = {port}
{listener}}}
""" + zones(master_port)


def master_services(stand_ins, failed_thresholds, program):
    """The agent's host and its services, all in the master's zone. They run every 5 minutes,
    the first time at a random point of the first minute: the test starts them itself once
    the agent is ready (a check sent while the agent restarts for new configuration is lost,
    and the master then waits the command's timeout and 30 s for its result)."""
    q = icinga_string
    services = {
        "raid-healthy": {"vars.vornalt_storcli": q(stand_ins["demo"])},
        "raid-failed-drive": {
            "vars.vornalt_storcli": q(stand_ins["failed-drive"]),
            "vars.vornalt_cfg": q(failed_thresholds),
            "vars.vornalt_defaults": "true",
            "vars.vornalt_program": q(program),
        },
        "raid-hang": {"vars.vornalt_storcli": q(stand_ins["hang"]),
                      "check_timeout": f"{HANG_TIMEOUT}s"},
    }
    text = f"""\
object Host "{AGENT}" {{
  check_command = "dummy"
  enable_active_checks = false
  vars.raid = "storcli"
}}
"""
    for name, attrs in services.items():
        text += f"""\
apply Service "{name}" {{
  check_command = "vornalt"
  command_endpoint = host.name
  check_interval = 5m
  retry_interval = 1m
  max_check_attempts = 1
"""
        text += "".join(f"  {key} = {value}\n" for key, value in attrs.items())
        text += '  assign where host.vars.raid == "storcli"\n}\n'
    return services, text


def make_certificates(master_root, agent_root):
    """As the manual way of Icinga's distributed monitoring chapter: a CA on the master, then
    per node a key and a signing request, signed by the CA; each node gets its pair and the
    CA's certificate in its certificate folder."""
    nodes = ((MASTER, master_root), (AGENT, agent_root))
    for _, root in nodes:
        (root / "data/certs").mkdir(parents=True)
    # The three keys are made at once: the longest step of the test.
    jobs = [(master_root, "pki", "new-ca")]
    for name, root in nodes:
        certs = root / "data/certs"
        jobs.append((root, "pki", "new-cert", "--cn", name, "--key", certs / f"{name}.key",
                     "--csr", certs / f"{name}.csr"))
    with ThreadPoolExecutor(len(jobs)) as pool:
        list(pool.map(lambda job: run_icinga(*job), jobs))
    for name, root in nodes:
        certs = root / "data/certs"
        run_icinga(master_root, "pki", "sign-csr", "--csr", certs / f"{name}.csr",
                   "--cert", certs / f"{name}.crt")
        shutil.copyfile(master_root / "data/ca/ca.crt", certs / "ca.crt")


def main():
    vornalt, sim = programs(WHO)
    ensure_icinga(WHO)
    started = time.monotonic()
    deadline = started + TIME_LIMIT - STOP_TIME
    tmp = Path(tempfile.mkdtemp(prefix="vornalt-icinga-distributed-"))
    master_root, agent_root = tmp / "master", tmp / "agent"
    for root in (master_root, agent_root):
        (root / "plugins").mkdir(parents=True)
    # Only the agent has the program, in its PluginDir and at a place of its own that one
    # service names: the master never runs the check itself.
    (agent_root / "plugins/vornalt").symlink_to(vornalt)
    elsewhere = agent_root / "elsewhere/vornalt"
    elsewhere.parent.mkdir()
    elsewhere.symlink_to(vornalt)
    programs_run = {"raid-healthy": agent_root / "plugins/vornalt", "raid-failed-drive": elsewhere,
                    "raid-hang": agent_root / "plugins/vornalt"}

    sim_pids, hang_pids = agent_root / "storcli.pids", agent_root / "hang.pids"
    stand_ins = {}
    for scenario in ("demo", "failed-drive"):
        stand_ins[scenario] = agent_root / f"storcli-{scenario}"
        storcli_stand_in(stand_ins[scenario], sim, SCENARIOS / scenario, sim_pids)
    hanging_scenario(agent_root / "hang", SCENARIOS / "demo")
    stand_ins["hang"] = agent_root / "storcli-hang"
    storcli_stand_in(stand_ins["hang"], sim, agent_root / "hang", hang_pids)

    make_certificates(master_root, agent_root)
    certified = time.monotonic()

    graphite = Graphite()
    password = secrets.token_hex(16)
    master_port, agent_port = free_port(), free_port()
    global_zone = master_root / "etc/zones.d/global-templates"
    master_zone = master_root / "etc/zones.d/master"
    global_zone.mkdir(parents=True)
    master_zone.mkdir(parents=True)
    shutil.copyfile(REPO / "contrib/icinga2/vornalt.conf", global_zone / "vornalt.conf")
    services, service_text = master_services(
        stand_ins, SCENARIOS / "failed-drive/thresholds.toml", elsewhere)
    (master_zone / "raid.conf").write_text(service_text)

    master_conf = node_config(MASTER, master_root, master_port, master_port, password,
                              '  accept_config = false\n  accept_commands = false\n')
    master_conf += 'object CheckerComponent "checker" { }\n' + graphite_writer(graphite.port)
    agent_conf = node_config(AGENT, agent_root, agent_port, master_port, password,
                             "  accept_config = true\n  accept_commands = true\n")
    daemons = {}
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(f"{WHO}: terminated"))
    checks = Checks()
    timings = {}
    try:
        daemons["master"] = master = Daemon(master_root, master_conf)
        master_api = Api(master_port, USER, password, master_root / "data/certs/ca.crt")
        agent_api = Api(agent_port, USER, password, agent_root / "data/certs/ca.crt")
        # The agent connects at its start and only every 10 s after that: start it once the
        # master answers.
        master_listens = False
        while time.monotonic() < deadline and master.running() and not master_listens:
            master_listens = bool(master_api.objects("endpoints", MASTER))
            time.sleep(0 if master_listens else POLL)
        daemons["agent"] = agent = Daemon(agent_root, agent_conf)

        # Ready when the agent runs with the synced CheckCommand and both ends see the other
        # connected.
        ready = False
        while master_listens and time.monotonic() < deadline and master.running() and agent.running():
            synced = agent_api.objects("checkcommands", "vornalt", ["zone"])
            to_master = agent_api.objects("endpoints", MASTER, ["connected"])
            to_agent = master_api.objects("endpoints", AGENT, ["connected"])
            if synced and to_master and to_master[0]["connected"] and to_agent and \
               to_agent[0]["connected"] and graphite.connections:
                ready = True
                break
            time.sleep(POLL)
        timings["ready"] = time.monotonic()

        print(f"== {WHO}: master {master.pid}, agent {agent.pid}")
        checks.expect(master_listens, "the master answers on its API port")
        checks.expect(ready, "the agent runs the CheckCommand synced from the global zone and "
                      "is connected to the master")
        synced_file = agent_root / "data/api/zones/global-templates/_etc/vornalt.conf"
        checks.expect(synced_file.exists() and synced_file.read_bytes() ==
                      (REPO / "contrib/icinga2/vornalt.conf").read_bytes(),
                      "the agent holds contrib/icinga2/vornalt.conf as the master's global zone "
                      "has it")

        # Start every check now: the master's checker sends each to the agent.
        asked = time.time()
        status, answer = master_api.call("POST", "actions/reschedule-check",
                                         {"type": "Service", "filter": f'host.name == "{AGENT}"',
                                          "next_check": asked, "force": True})
        checks.expect(status == 200 and len(answer["results"]) == len(services),
                      f"the master schedules the {len(services)} checks", answer)

        results = {}
        prefix = f"icinga2.{AGENT}.services."
        expected_metrics = {}
        want = {"raid-healthy": "demo.txt", "raid-failed-drive": "failed-drive.txt"}
        for name, golden in want.items():
            for k, v in graphite_values(as_icinga_stores(golden)[1]).items():
                expected_metrics[f"{name}.vornalt.perfdata.{k}"] = v
        while ready and time.monotonic() < deadline and master.running() and agent.running():
            results = {s["__name"].partition("!")[2]: s["last_check_result"]
                       for s in master_api.objects("services", attrs=["last_check_result"])
                       if s.get("last_check_result")
                       and s["last_check_result"]["execution_start"] >= asked}
            if set(services) <= results.keys():
                break
            time.sleep(POLL)
        timings["results"] = time.monotonic()
        # The writer sends what the master has processed: a moment more at most.
        metrics_deadline = min(deadline, time.monotonic() + 5)
        while time.monotonic() < metrics_deadline and \
                not expected_metrics.keys() <= graphite.metrics(prefix).keys():
            time.sleep(POLL)
        checks.expect(set(services) <= results.keys(), "every service has a result on the master",
                      f"none for {sorted(set(services) - results.keys())}")
        none = {"state": None, "output": "", "performance_data": [], "command": []}

        for name, golden in want.items():
            r = results.get(name, none)
            status_text, perf = as_icinga_stores(golden)
            want_state = 0 if name == "raid-healthy" else 2
            checks.expect(r["state"] == want_state, f"{name}: state {want_state}", r["state"])
            first = status_text.split("\n")[0]
            checks.expect(r["output"].split("\n")[0] == first, f"{name}: the first line is "
                          f"\"{first}\"", r["output"][:300])
            checks.expect(r["output"] == status_text, f"{name}: the whole status text", r["output"])
            got_perf = " ".join(r["performance_data"])
            checks.expect(got_perf == perf, f"{name}: the performance data", got_perf[:300])
        for name, program in programs_run.items():
            command = results.get(name, none)["command"] or [""]
            checks.expect(command[0] == str(program), f"{name}: the agent ran {program}", command)

        hang = results.get("raid-hang", none)
        checks.expect(hang["state"] == 3 and hang["output"].startswith("<Timeout exceeded.>"),
                      f"hanging StorCLI: UNKNOWN by the agent's timeout of {HANG_TIMEOUT} s", hang)
        hung = recorded_pids(hang_pids)
        left = wait_ended(hung, 5)
        checks.expect(hung and not left, f"hanging StorCLI: none of its {len(hung)} processes "
                      "outlives the timed-out check", f"still running: {left}")

        got = graphite.metrics(prefix)
        lost = lost_metrics(expected_metrics, got)
        checks.expect(expected_metrics and not lost,
                      f"Graphite receives every value and threshold of both systems "
                      f"({len(expected_metrics)} metrics)", "\n".join(lost[:10]))
        temperature = {k: v for k, v in expected_metrics.items()
                       if "temperature" in k and k.endswith((".warn", ".crit"))}
        counters = {k: v for k, v in expected_metrics.items()
                    if "errors" in k and k.endswith((".warn", ".crit"))}
        checks.expect(temperature and counters and not lost_metrics(temperature | counters, got),
                      f"temperature ({len(temperature)}) and counter ({len(counters)}) "
                      "thresholds among them")
    finally:
        stopped = {}
        for role in ("agent", "master"):
            if role in daemons:
                stopped[role] = daemons[role].stop(STOP_TIME / 2 - 2)
        graphite.shutdown()
        # Stand-ins of checks in flight when the agent stopped.
        kill_left(recorded_pids(sim_pids) + recorded_pids(hang_pids), WHO)

    for role, status in stopped.items():
        checks.expect(status == 0, f"the {role} ends on SIGTERM to its PID", f"exit status {status}")
    for role, daemon in daemons.items():
        bad = [line for line in daemon.log("debug.log").splitlines()
               if "Ignoring invalid perfdata" in line or "nsupported" in line]
        checks.expect(not bad, f"the {role}'s debug log has no 'Ignoring invalid perfdata' and "
                      "no 'unsupported'", "\n".join(bad[:5]))

    print(f"{WHO}: certificates {certified - started:.1f} s, agent ready "
          f"{timings.get('ready', certified) - certified:.1f} s, checks "
          f"{timings.get('results', certified) - timings.get('ready', certified):.1f} s")
    return checks.finish(WHO, tmp, daemons.values(), time.monotonic() - started, TIME_LIMIT)


if __name__ == "__main__":
    sys.exit(main())
