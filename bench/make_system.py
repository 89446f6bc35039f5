#!/usr/bin/env python3
"""Writes the StorCLI answers of a large system as a scenario folder of the simulated StorCLI.

    bench/make_system.py OUT CONTROLLERS ENCLOSURES SLOTS

Every controller gets ENCLOSURES enclosures of SLOTS drives each, one drive group and one
virtual drive per enclosure, a BBU and a CacheVault. The entries are made from those of the demo
system (testdata/scenarios/demo), so they carry every block a real report has; the controller
report holds a full TOPOLOGY, VD LIST and PD LIST. The files are written the way StorCLI
writes them (tab indents, " : " between key and value).
"""

import copy
import json
import pathlib
import sys

DEMO = pathlib.Path(__file__).resolve().parent.parent / "testdata" / "scenarios" / "demo"


def load(name):
    return json.loads((DEMO / name).read_text())


def dump(obj):
    return json.dumps(obj, indent="\t", separators=(",", " : "), ensure_ascii=False) + "\n"


def first_entry(name):
    return load(name)["Controllers"][0]


def with_controller(entry, ctl):
    entry = copy.deepcopy(entry)
    entry["Command Status"]["Controller"] = ctl
    return entry


def renamed(value, old, new):
    """value with every occurrence of the address text old replaced by new."""
    return json.loads(json.dumps(value).replace(old, new))


def enclosure_ids(enclosures):
    return [64 + e for e in range(enclosures)]


def controller_entry(template, ctl, enclosures, slots):
    entry = with_controller(template, ctl)
    data = entry["Response Data"]
    pd_row = data["PD LIST"][0]
    vd_row = data["VD LIST"][0]
    topo = data["TOPOLOGY"]
    group_row, array_row, drive_row = topo[0], topo[1], next(r for r in topo if r["Type"] == "DRIVE")
    pds, vds, topology = [], [], []
    for dg, eid in enumerate(enclosure_ids(enclosures)):
        for row in (group_row, array_row):
            r = dict(row, DG=dg)
            topology.append(r)
        vds.append(dict(vd_row, **{"DG/VD": f"{dg}/{dg}", "Name": f"vd{dg}"}))
        for s in range(slots):
            did = dg * slots + s
            pds.append(dict(pd_row, **{"EID:Slt": f"{eid}:{s}", "DID": did, "DG": dg}))
            topology.append(dict(drive_row, **{"DG": dg, "Arr": 0, "Row": s,
                                               "EID:Slot": f"{eid}:{s}", "DID": did}))
    data["TOPOLOGY"] = topology
    data["VD LIST"] = vds
    data["PD LIST"] = pds
    data["Virtual Drives"] = len(vds)
    data["Physical Drives"] = len(pds)
    if "Enclosure LIST" in data:
        enc_row = data["Enclosure LIST"][0]
        data["Enclosure LIST"] = [dict(enc_row, EID=eid, Slots=slots, PD=slots)
                                  for eid in enclosure_ids(enclosures)]
        data["Enclosures"] = enclosures
    return entry


def enclosure_entry(template, ctl, enclosures, slots):
    entry = with_controller(template, ctl)
    (key, value), = entry["Response Data"].items()
    old = key.split(" ", 1)[1]  # "/c0/e252"
    data = {}
    for eid in enclosure_ids(enclosures):
        v = renamed(value, old, f"/c{ctl}/e{eid}")
        v["Information"]["Device ID"] = eid
        v["Properties"][0].update(EID=eid, Slots=slots, PD=slots)
        data[f"Enclosure /c{ctl}/e{eid}"] = v
    entry["Response Data"] = data
    return entry


def slot_entry(template, ctl, enclosures, slots):
    entry = with_controller(template, ctl)
    data = entry["Response Data"]
    row_key = next(k for k in data if k.startswith("Drive ") and not k.endswith("Information"))
    old = row_key.split(" ", 1)[1]  # "/c0/e252/s0"
    old_eid, old_slot = data[row_key][0]["EID:Slt"].split(":")
    rows, detail = data[row_key], data[row_key + " - Detailed Information"]
    out = {}
    for eid in enclosure_ids(enclosures):
        for s in range(slots):
            new = f"/c{ctl}/e{eid}/s{s}"
            r = renamed(rows, old, new)
            r[0]["EID:Slt"] = f"{eid}:{s}"
            out[f"Drive {new}"] = r
            out[f"Drive {new} - Detailed Information"] = renamed(detail, old, new)
    entry["Response Data"] = out
    return entry


def system_report(controllers):
    report = load("show.json")
    data = report["Controllers"][0]["Response Data"]
    data["Number of Controllers"] = controllers
    for key in ("System Overview", "ASO"):
        row = data[key][0]
        data[key] = [dict(row, Ctl=c) for c in range(controllers)]
    return report


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    out = pathlib.Path(sys.argv[1])
    controllers, enclosures, slots = (int(a) for a in sys.argv[2:])
    out.mkdir(parents=True, exist_ok=True)
    templates = {
        "cALL.json": (first_entry("cALL.json"), controller_entry),
        "cALL_eALL.json": (first_entry("cALL_eALL.json"), enclosure_entry),
        "cALL_eALL_sALL.json": (first_entry("cALL_eALL_sALL.json"), slot_entry),
        "cALL_bbu.json": (first_entry("cALL_bbu.json"), None),
        "cALL_cv.json": (next(e for e in load("cALL_cv.json")["Controllers"]
                              if "Response Data" in e), None),
    }
    for name, (template, make) in templates.items():
        entries = [make(template, c, enclosures, slots) if make else with_controller(template, c)
                   for c in range(controllers)]
        (out / name).write_text(dump({"Controllers": entries}))
    (out / "show.json").write_text(dump(system_report(controllers)))


if __name__ == "__main__":
    main()
