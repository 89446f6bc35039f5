"""What the tests that run the built check under real Icinga 2 daemons share: the daemon in the
foreground with a private configuration, a Graphite listener, the records of a PerfdataWriter,
the StorCLI stand-ins, waiting on processes by PID and the list of passed and failed checks.
"""

import grp
import json
import os
import pwd
import re
import select
import shlex
import shutil
import signal
import socket
import socketserver
import ssl
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.request
from base64 import b64encode
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
ICINGA = "/usr/sbin/icinga2"
RECORD, END = "VORNALT-RECORD", "VORNALT-END"
TIMESTAMP = r"\d{4}/\d\d/\d\d \d\d:\d\d:\d\d "
POLL = 0.1  # seconds between two looks at something awaited


def ensure_icinga(who):
    if os.access(ICINGA, os.X_OK):
        return
    if subprocess.run([REPO / "scripts/apt-install", "icinga2-bin"]).returncode != 0:
        sys.exit(f"{who}: icinga2-bin could not be installed")


def programs(who):
    """The check and the simulated StorCLI: the arguments, else the programs of build/default."""
    build = REPO / "build/default"
    found = []
    for i, default in ((1, build / "cmd/vornalt/vornalt"), (2, build / "tools/storcli-sim/storcli-sim")):
        p = Path(sys.argv[i] if len(sys.argv) > i else default).resolve()
        if not os.access(p, os.X_OK):
            sys.exit(f"{who}: {p} is not a built program")
        found.append(p)
    return found


def icinga_string(text):
    return '"' + str(text).replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_script(path, text):
    path.write_text(text)
    path.chmod(0o755)


def storcli_stand_in(path, sim, scenario, pids):
    """A StorCLI for the check: the simulator answering from the scenario folder, each of its
    processes noting its PID in the file pids."""
    write_script(
        path,
        f"#!/bin/sh\nSTORCLI_SIM_SCENARIO={shlex.quote(str(scenario))}\n"
        f"STORCLI_SIM_PIDS={shlex.quote(str(pids))}\n"
        f"export STORCLI_SIM_SCENARIO STORCLI_SIM_PIDS\nexec {shlex.quote(str(sim))} \"$@\"\n",
    )


def hanging_scenario(folder, base):
    """A scenario folder that answers like base except that no report ever comes."""
    folder.mkdir()
    (folder / "base").write_text(os.path.relpath(base, folder) + "\n")
    for report in base.glob("*.json"):
        (folder / (report.stem + ".hang")).write_text("\n")


def recorded_pids(path):
    return [int(p) for p in path.read_text().split()] if path.exists() else []


def wait_ended(pids, seconds):
    """Waits until each process has ended or the time is up; returns those still running."""
    fds = {}
    for pid in pids:
        try:
            fds[pid] = os.pidfd_open(pid)
        except ProcessLookupError:
            pass
    try:
        deadline = time.monotonic() + seconds
        while fds:
            ended, _, _ = select.select(list(fds.values()), [], [], max(0, deadline - time.monotonic()))
            if not ended:
                break
            for pid in [p for p, fd in fds.items() if fd in ended]:
                os.close(fds.pop(pid))
        return sorted(fds)
    finally:
        for fd in fds.values():
            os.close(fd)


def kill_left(pids, who):
    """Ends the processes of pids that still run (a zombie has ended)."""
    for pid in pids:
        try:
            fd = os.pidfd_open(pid)
        except ProcessLookupError:
            continue
        try:
            if not select.select([fd], [], [], 0)[0]:
                signal.pidfd_send_signal(fd, signal.SIGKILL)
                print(f"== {who}: ended leftover process {pid}")
        except ProcessLookupError:
            pass
        finally:
            os.close(fd)


def free_port():
    """A TCP port on the loopback address that nothing listens on now."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Graphite(socketserver.ThreadingTCPServer):
    """A plaintext Graphite receiver: keeps the last value of every metric it is sent."""

    daemon_threads = True

    def __init__(self):
        self.values = {}
        self.connections = 0
        self.lock = threading.Lock()
        super().__init__(("127.0.0.1", 0), GraphiteHandler)
        threading.Thread(target=self.serve_forever, daemon=True).start()

    @property
    def port(self):
        return self.server_address[1]

    def metrics(self, prefix):
        """{rest of the name: value} of the metrics whose names start with prefix."""
        with self.lock:
            return {k[len(prefix) :]: v for k, v in self.values.items() if k.startswith(prefix)}


class GraphiteHandler(socketserver.StreamRequestHandler):
    def handle(self):
        with self.server.lock:
            self.server.connections += 1
        for raw in self.rfile:
            parts = raw.decode("utf-8", "replace").split()
            if len(parts) == 3:
                with self.server.lock:
                    self.server.values[parts[0]] = parts[1]


def graphite_writer(port):
    """A GraphiteWriter that sends values and thresholds to the listener on port. It may
    connect only when its reconnect timer first fires, 10 s after its start."""
    return f"""\
object GraphiteWriter "graphite" {{
  host = "127.0.0.1"
  port = "{port}"
  enable_send_thresholds = true
}}
"""


def perfdata_writer(folder):
    """A PerfdataWriter that writes one record per service check result into folder."""
    q = icinga_string
    template = f"{RECORD}\\t$service.name$\\t$service.state_id$\\t$service.perfdata$"
    template += f"\\t$service.output$\\t{END}"
    return f"""\
object PerfdataWriter "perfdata" {{
  service_temp_path = {q(folder / "service.tmp")}
  service_perfdata_path = {q(folder / "service")}
  host_temp_path = {q(folder / "host.tmp")}
  host_perfdata_path = {q(folder / "host")}
  service_format_template = "{template}"
  rotation_interval = 1s
}}
"""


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


def as_icinga_stores(name):
    """An expected plugin output of testdata/e2e (status lines joined by LF there) as Icinga
    stores it: Icinga splits the output at CR and at LF alike, so the CR LF between two status
    lines becomes an empty line; the blank before the bar stays in the text; the performance
    fields keep their form, their labels lose the quotes."""
    text = (REPO / "testdata/e2e" / name).read_text()
    status, _, perf = text.rstrip("\n").partition(" |")
    return status.replace("\n", "\n\n") + " ", perf.strip().replace("'", "")


def graphite_values(perfdata):
    """{metric name below the service: value} that a GraphiteWriter with thresholds sends for
    the fields: the value without its unit, and each threshold that is set."""
    values = {}
    for field in perfdata.split():
        label, _, rest = field.partition("=")
        for c in (" ", "\\", "/"):
            label = label.replace(c, "_")
        label = label.replace("::", ".")
        value, warn, crit, low, high = rest.split(";")
        values[label + ".value"] = re.match(r"-?[0-9]+", value).group(0)
        for name, text in (("warn", warn), ("crit", crit), ("min", low), ("max", high)):
            if text != "":
                values[f"{label}.{name}"] = text
    return values


def lost_metrics(expected, got):
    """The expected metrics that did not arrive with their value, as lines of text."""
    return [f"{k}: sent {v}, received {got.get(k)}" for k, v in expected.items()
            if got.get(k) is None or float(got[k]) != float(v)]


def raid_services(services):
    """The host "raid" and one vornalt service per entry of services (name: attributes)."""
    text = """\
object Host "raid" {
  check_command = "dummy"
  enable_active_checks = false
}
// The first check of a service falls at a random point of its interval: keep it short.
template Service "vornalt-test" {
  host_name = "raid"
  check_command = "vornalt"
  check_interval = 2s
  retry_interval = 2s
  max_check_attempts = 1
}
"""
    for name, attrs in services.items():
        text += f'object Service "{name}" {{\n  import "vornalt-test"\n'
        text += "".join(f"  {key} = {value}\n" for key, value in attrs.items())
        text += "}\n"
    return text


def private_folders(root, account=None):
    """The folders of one daemon under root and the -DConfiguration.* values that point it there,
    with the current user as the user it runs as, or account (a pwd entry), who then owns them."""
    folders = {
        "ConfigDir": root / "etc",
        "DataDir": root / "data",
        "LogDir": root / "log",
        "CacheDir": root / "cache",
        "SpoolDir": root / "spool",
        "InitRunDir": root / "run",
        "ZonesDir": root / "etc/zones.d",
    }
    for d in folders.values():
        d.mkdir(parents=True, exist_ok=True)
        if account is not None:
            os.chown(d, account.pw_uid, account.pw_gid)
    defines = dict(folders)
    uid, gid = (account.pw_uid, account.pw_gid) if account is not None else (os.getuid(), os.getgid())
    defines["RunAsUser"] = pwd.getpwuid(uid).pw_name
    defines["RunAsGroup"] = grp.getgrgid(gid).gr_name
    return [f"-DConfiguration.{k}={v}" for k, v in defines.items()]


def run_icinga(root, *args):
    """An icinga2 command (pki, ...) with the private folders of root; fails the test on error."""
    cmd = [ICINGA, *args, *private_folders(root)]
    try:
        done = subprocess.run(cmd, cwd=root, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, timeout=60)
    except subprocess.TimeoutExpired:
        sys.exit(f"{' '.join(map(str, cmd))}: no end within 60 s")
    if done.returncode != 0:
        sys.exit(f"{' '.join(map(str, cmd))}: exit {done.returncode}\n{done.stdout}{done.stderr}")


class Daemon:
    """An Icinga 2 daemon in the foreground with a private configuration under root; the
    working folder is root, so whatever the plugins leave there goes with it."""

    def __init__(self, root, config, account=None):
        """account: a pwd entry to run the daemon as, started as that account (no group but
        its own) rather than dropping privileges itself; None: the current user."""
        self.root = root
        conf = root / "etc/icinga2.conf"
        defines = private_folders(root, account)
        conf.write_text(config)
        self.console = open(root / "log/console.log", "w")
        as_account = {} if account is None else {
            "user": account.pw_uid, "group": account.pw_gid, "extra_groups": []}
        self.process = subprocess.Popen([ICINGA, "daemon", "-c", str(conf), *defines], cwd=root,
                                        stdin=subprocess.DEVNULL, stdout=self.console,
                                        stderr=subprocess.STDOUT, start_new_session=True,
                                        **as_account)
        self.pid = self.process.pid

    def running(self):
        return self.process.poll() is None

    def stop(self, seconds):
        """SIGTERM to the daemon's PID, then waits for it; SIGKILL when it has not ended in
        time. Returns its exit status, None when it had to be killed."""
        status = None
        if self.running():
            self.process.terminate()
            try:
                status = self.process.wait(seconds)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        else:
            status = self.process.returncode
        self.console.close()
        return status

    def log(self, name):
        p = self.root / "log" / name
        return p.read_text(errors="replace") if p.exists() else ""

    def tails(self):
        out = []
        for p in sorted((self.root / "log").glob("*.log")):
            out.append(f"--- {p} (end)")
            out.extend(p.read_text(errors="replace").splitlines()[-40:])
        return "\n".join(out)


class Api:
    """Icinga 2's REST API on a loopback port, as an ApiUser with a password; the server's
    certificate is checked against the CA (it names the node, not the address)."""

    def __init__(self, port, user, password, ca):
        self.base = f"https://127.0.0.1:{port}/v1/"
        self.auth = "Basic " + b64encode(f"{user}:{password}".encode()).decode()
        self.context = ssl.create_default_context(cafile=str(ca))
        self.context.check_hostname = False

    def call(self, method, path, body=None):
        """(HTTP status, decoded JSON answer); (None, reason) when no answer came."""
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Accept": "application/json",
                                              "Authorization": self.auth})
        try:
            with urllib.request.urlopen(req, context=self.context, timeout=5) as answer:
                return answer.status, json.load(answer)
        except urllib.error.HTTPError as e:
            return e.code, e.read().decode(errors="replace")
        except (OSError, ValueError) as e:
            return None, str(e)

    def objects(self, kind, name=None, attrs=()):
        """The attributes of the objects of a kind (all, or the one named); [] on any failure."""
        query = "&".join(f"attrs={a}" for a in attrs)
        status, got = self.call("GET", f"objects/{kind}" + (f"/{name}" if name else "") +
                                (f"?{query}" if query else ""))
        if status != 200:
            return []
        return [r["attrs"] | {"__name": r["name"]} for r in got["results"]]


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

    def finish(self, who, tmp, daemons, took, limit):
        """The run's last lines: on a failure tmp is kept and the daemons' log tails shown, else
        tmp goes. The exit status: 1 when a check failed or the run took longer than limit."""
        if self.failed:
            print(f"== {who}: kept {tmp}")
            for daemon in daemons:
                print(daemon.tails())
        else:
            shutil.rmtree(tmp, ignore_errors=True)
        print(f"{who}: {self.passed} passed, {self.failed} failed ({took:.1f} s)")
        return 1 if self.failed or took > limit else 0

    def first_results(self, records, services):
        """Each service's first result by name, from PerfdataWriter records; expects one for
        every service."""
        first = {}
        for r in records:
            first.setdefault(r["name"], r)
        self.expect(set(services) <= first.keys(), "every service has a result",
                    f"none for {sorted(set(services) - first.keys())}")
        return first
