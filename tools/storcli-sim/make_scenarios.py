#!/usr/bin/env python3
"""Writes the scenario folders of the simulated StorCLI under testdata/scenarios.

The demo system is described once below (two controllers, their enclosures, drives, BBU and
CacheVault); every StorCLI report the check asks for, for "all" targets and for explicit
ones, is rendered from that description in StorCLI's own JSON layout. A variant changes a
copy of the description and keeps only the files that differ from the demo, naming the demo
as its base. Run it after changing the description:

    tools/storcli-sim/make_scenarios.py

It writes into another folder when given one (scripts/test.sh does, to find scenarios that no
longer match their description).
"""

import copy
import json
import os
import shutil
import sys

import storcli2_scenarios
from scenario_thresholds import STATE_THRESHOLDS

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testdata", "scenarios")

CLI_VERSION = "007.2705.0000.0000 Aug 24, 2023"
OS_NAME = "Windows Server 2022"
FAILURE_STATUS = 255  # StorCLI exits with the error code of a failed controller

# ---------------------------------------------------------------------------------------------
# The demo system.


def drive(eid, slot, did, dg, model, sn, wwn, fw, size, raw, intf, med, temp, port, **extra):
    d = {
        "eid": eid, "slot": slot, "did": did, "dg": dg, "state": "Onln", "model": model,
        "sn": sn, "wwn": wwn, "fw": fw, "size": size, "raw": raw, "intf": intf, "med": med,
        "temp": temp, "smart": "No", "media": 0, "other": 0, "predictive": 0, "shield": 0,
        "port": port, "seq": 2,
    }
    d.update(extra)
    return d


def demo():
    c0_drives = [
        drive(252, s, 10 + s, 0, "ST4000NM0035-1V4107", "ZC1%05d" % (4211 + 17 * s),
              "5000C500B%07X" % (0x1A2B3C0 + s), "TN03", "3.637 TB",
              "3.638 TB [0x1d1c0beb0 Sectors]", "SATA", "HDD", t, s)
        for s, t in enumerate([31, 33, 34, 35, 33, 32])
    ]
    c1_drives = [
        drive(64, 0, 20, 0, "MZILT960HBHQ0D3", "S4DUNX0R%06d" % 311840, "5002538B0120D4A0",
              "GD53", "893.750 GB", "894.252 GB [0x6fc81ab0 Sectors]", "SAS", "SSD", 29, 0),
        drive(64, 1, 21, 0, "MZILT960HBHQ0D3", "S4DUNX0R%06d" % 311857, "5002538B0120D4E8",
              "GD53", "893.750 GB", "894.252 GB [0x6fc81ab0 Sectors]", "SAS", "SSD", 30, 1),
    ] + [
        drive(64, s, 20 + s, 1, "ST8000NM0075", "ZA1%05d" % (8120 + 9 * s),
              "5000C500A%07X" % (0x5D6E7F0 + s), "E004", "7.276 TB",
              "7.277 TB [0x3a3812ab0 Sectors]", "SAS", "HDD", t, s)
        for s, t in [(2, 34), (3, 36), (4, 35), (5, 33)]
    ]
    # A drive's row is its place among the members of its drive group.
    for drives in (c0_drives, c1_drives):
        for dg in {d["dg"] for d in drives}:
            for row, d in enumerate(x for x in drives if x["dg"] == dg):
                d["row"] = row
    return {
        "cli": CLI_VERSION,
        "host": "DEMO-STOR01",
        "controllers": [
            {
                "id": 0, "model": "LSI MegaRAID SAS 9271-8i", "short": "LSIMegaRAIDSAS9271-8i",
                "serial": "SV40812345", "sas": "500605b00a1b2c30", "pci": "00:03:00:00",
                "mfg": "02/11/14", "revision": "03C", "package": "23.34.0-0019",
                "firmware": "3.460.115-6465", "nvdata": "2.1507.03-0162", "cbb": "",
                "bios": "5.50.03.0_4.17.08.00_0x06110200", "driver": "megasas2.sys",
                "driverVersion": "6.714.18.00", "deviceId": 91, "subDeviceId": 37257,
                "interface": "SAS-6G", "bus": 3, "chip": " D1", "memory": "1024MB",
                "cvFlash": "NA", "roc": 58, "fwCache": 873, "status": "Optimal",
                "health": "Opt", "bbuColumn": "Opt", "memCorrectable": 0,
                "memUncorrectable": 0, "unit": "bbu",
                "bbu": {"type": "iBBU09", "temp": "28 C", "voltage": "4045 mV",
                        "state": "Optimal", "mfgDate": "2014/04/11"},
                "enclosures": [
                    {"eid": 252, "type": "SGPIO", "slots": 8, "connector": "Unavailable",
                     "vendor": "LSI     ", "product": "SGPIO           ", "revision": "N/A ",
                     "sas": "N/A", "serial": "N/A", "logicalId": "N/A", "ps": 0, "fans": 0,
                     "tss": 0, "sim": 1, "port": "-", "vendorSpecific": " "},
                ],
                "groups": [{"dg": 0, "type": "RAID6", "size": "14.550 TB", "name": "data"}],
                "drives": c0_drives,
            },
            {
                "id": 1, "model": "AVAGO MegaRAID SAS 9361-8i", "short": "AVAGOMegaRAIDSAS9361-8i",
                "serial": "SK71934567", "sas": "500605b00c4d5e60", "pci": "00:04:00:00",
                "mfg": "05/14/19", "revision": "", "package": "24.21.0-0151",
                "firmware": "4.740.00-8452", "nvdata": "3.1705.01-0010", "cbb": "6.23.00-00",
                "bios": "6.36.00.3_4.19.08.00_0x06180203", "driver": "megasas35.sys",
                "driverVersion": "7.716.3.0", "deviceId": 93, "subDeviceId": 37736,
                "interface": "SAS-12G", "bus": 4, "chip": " C0", "memory": "1024MB",
                "cvFlash": "4.000 GB", "roc": 63, "fwCache": 875, "status": "Optimal",
                "health": "Opt", "bbuColumn": "Opt", "memCorrectable": 0,
                "memUncorrectable": 0, "unit": "cv",
                "cv": {"type": "CVPM02", "temp": "32 C", "state": "Optimal",
                       "mfgDate": "2019/04/22"},
                "enclosures": [
                    {"eid": 64, "type": "SES", "slots": 12, "connector": "C0 & C1 ",
                     "vendor": "BROADCOM", "product": "VirtualSES      ", "revision": "03",
                     "sas": "0x500304801e3a7f3d", "serial": "N/A",
                     "logicalId": "0x500304801e3a7f3f", "ps": 0, "fans": 0, "tss": 1, "sim": 1,
                     "port": "C0 & C1 x8", "vendorSpecific": "x28-66.16.11.0"},
                ],
                "groups": [{"dg": 0, "type": "RAID1", "size": "893.750 GB", "name": "system"},
                           {"dg": 1, "type": "RAID5", "size": "21.830 TB", "name": "archive"}],
                "drives": c1_drives,
            },
        ],
    }


# ---------------------------------------------------------------------------------------------
# StorCLI's JSON layout: tab indentation, " : " between key and value, entries of the
# "Controllers" array at the left margin.


def layout(value, depth):
    pad = "\t" * (depth + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [pad + json.dumps(k) + " : " + layout(v, depth + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + "\t" * depth + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        items = [pad + layout(v, depth + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + "\t" * depth + "]"
    return json.dumps(value)


def response(entries):
    parts = []
    for e in entries:
        members = ["\t" + json.dumps(k) + " : " + layout(v, 1) for k, v in e.items()]
        parts.append("{\n" + ",\n".join(members) + "\n}")
    return "{\n\"Controllers\":[\n" + ",\n".join(parts) + "\n]\n}\n"


# ---------------------------------------------------------------------------------------------
# Report pieces.


def command_status(m, ctrl, description="None", status="Success"):
    s = {"CLI Version": m["cli"], "Operating system": OS_NAME}
    if ctrl is not None:
        s["Controller"] = ctrl
    s["Status"] = status
    s["Description"] = description
    return s


def failure_entry(m, c, message):
    s = command_status(m, c["id"], status="Failure")
    s["Detailed Status"] = [
        {"Ctrl": c["id"], "Status": "Failed", "Property": "-", "ErrMsg": message,
         "ErrCd": FAILURE_STATUS}]
    return {"Command Status": s}


def yes_no(keys, yes):
    return {k: ("Yes" if k in yes else "No") for k in keys}


ADAPTER_OPS = [
    "Rebuild Rate", "CC Rate", "BGI Rate ", "Reconstruct Rate", "Patrol Read Rate",
    "Alarm Control", "Cluster Support", "BBU", "Spanning", "Dedicated Hot Spare",
    "Revertible Hot Spares", "Foreign Config Import", "Self Diagnostic",
    "Allow Mixed Redundancy on Array", "Global Hot Spares", "Deny SCSI Passthrough",
    "Deny SMP Passthrough", "Deny STP Passthrough", "Support more than 8 Phys",
    "FW and Event Time in GMT", "Support Enhanced Foreign Import",
    "Support Enclosure Enumeration", "Support Allowed Operations", "Abort CC on Error",
    "Support Multipath", "Support Odd & Even Drive count in RAID1E", "Support Security",
    "Support Config Page Model", "Support the OCE without adding drives", "Support EKM",
    "Snapshot Enabled", "Support PFK", "Support PI", "Support Ld BBM Info",
    "Support Shield State", "Block SSD Write Disk Cache Change", "Support Suspend Resume BG ops",
    "Support Emergency Spares", "Support Set Link Speed", "Support Boot Time PFK Change",
    "Support JBOD", "Disable Online PFK Change", "Support Perf Tuning", "Support SSD PatrolRead",
    "Real Time Scheduler", "Support Reset Now", "Support Emulated Drives", "Headless Mode",
    "Dedicated HotSpares Limited", "Point In Time Progress", "Extended LD",
    "Support Uneven span ", "Support Config Auto Balance", "Support Maintenance Mode",
    "Support Diagnostic results", "Support Ext Enclosure", "Support Sesmonitoring",
    "Support SecurityonJBOD", "Support ForceFlash", "Support DisableImmediateIO",
    "Support LargeIOSupport", "Support DrvActivityLEDSetting", "Support FlushWriteVerify",
    "Support CPLDUpdate", "Support ForceTo512e", "Support discardCacheDuringLDDelete",
    "Support JBOD Write cache", "Support Large QD Support", "Support Ctrl Info Extended",
    "Support IButton less", "Support AES Encryption Algorithm", "Support Encrypted MFC",
    "Support Snapdump", "Support Force Personality Change", "Support Dual Fw Image",
    "Support PSOC Update", "Support Secure Boot", "Support Debug Queue",
    "Support Least Latency Mode", "Support OnDemand Snapdump", "Support Clear Snapdump",
    "Support FW Triggered Snapdump", "Support PHY current speed", "Support Lane current speed",
    "Support NVMe Width", "Support Lane DeviceType",
    "Support Extended Drive performance Monitoring", "Support NVMe Repair",
    "Support Platform Security", "Support None Mode Params",
    "Support Extended Controller Property", "Support Smart Poll Interval for DirectAttached",
    "Support Write Journal Pinning", "Support SMP Passthru with Port Number",
    "Support SnapDump Preboot Trace Buffer Toggle", "Support Parity Read Cache Bypass",
    "Support NVMe Init Error Device ConnectorIndex",
]
ADAPTER_OPS_YES = set(ADAPTER_OPS[:13]) | {
    "Global Hot Spares", "Support more than 8 Phys", "Support Enhanced Foreign Import",
    "Support Enclosure Enumeration", "Support Allowed Operations", "Abort CC on Error",
    "Support Multipath", "Support Security", "Support Config Page Model",
    "Support the OCE without adding drives", "Support EKM", "Support PFK", "Support PI",
    "Support Shield State", "Block SSD Write Disk Cache Change", "Support Suspend Resume BG ops",
    "Support Emergency Spares", "Support Set Link Speed", "Support Boot Time PFK Change",
    "Support JBOD", "Disable Online PFK Change", "Support Perf Tuning", "Support SSD PatrolRead",
    "Real Time Scheduler", "Support Reset Now", "Support Emulated Drives", "Headless Mode",
    "Point In Time Progress", "Extended LD", "Support Ext Enclosure",
    "Support DrvActivityLEDSetting", "Support FlushWriteVerify", "Support ForceTo512e",
    "Support Least Latency Mode",
}
PD_OPS = [
    "Force Online", "Force Offline", "Force Rebuild", "Deny Force Failed", "Deny Force Good/Bad",
    "Deny Missing Replace", "Deny Clear", "Deny Locate", "Support Power State",
    "Set Power State For Cfg", "Support T10 Power State", "Support Temperature", "NCQ",
    "Support Max Rate SATA", "Support Degraded Media", "Support Parallel FW Update",
    "Support Drive Crypto Erase", "Support SSD Wear Gauge",
]
PD_OPS_YES = {"Force Online", "Force Offline", "Force Rebuild", "Support Temperature", "NCQ"}
VD_OPS = [
    "Read Policy", "Write Policy", "IO Policy", "Access Policy", "Disk Cache Policy",
    "Reconstruction", "Deny Locate", "Deny CC", "Allow Ctrl Encryption", "Enable LDBBM",
    "Support FastPath", "Performance Metrics", "Power Savings",
    "Support Powersave Max With Cache", "Support Breakmirror", "Support SSC WriteBack",
    "Support SSC Association", "Support VD Hide", "Support VD Cachebypass",
    "Support VD discardCacheDuringLDDelete", "Support VD Scsi Unmap",
]
VD_OPS_YES = set(VD_OPS[:6]) | {"Support FastPath", "Performance Metrics", "Power Savings"}


def controller_data(m, c):
    cid = c["id"]
    drives = c["drives"]
    cv = c.get("cv")
    status = {
        "Controller Status": c["status"],
        "Memory Correctable Errors": c["memCorrectable"],
        "Memory Uncorrectable Errors": c["memUncorrectable"],
        "ECC Bucket Count": 0,
        "Any Offline VD Cache Preserved": c.get("cachePreserved", "No"),
        "BBU Status": 0,
        "PD Firmware Download in progress": "No",
        "Support PD Firmware Download": "Yes",
        "Lock Key Assigned": "No",
        "Failed to get lock key on bootup": "No",
        "Lock key has not been backed up": "No",
        "Bios was not detected during boot": "No",
        "Controller must be rebooted to complete security operation": "No",
        "A rollback operation is in progress": "No",
        "At least one PFK exists in NVRAM": "No",
        "SSC Policy is WB": "No",
        "Controller has booted into safe mode": "No",
        "Controller shutdown required": "No",
        "Controller has booted into certificate provision mode": "No",
    }
    if cv:
        status["Current Personality"] = "RAID-Mode "
    version = {
        "Firmware Package Build": c["package"],
        "Firmware Version": c["firmware"],
        "NVDATA Version": c["nvdata"],
    }
    if c["cbb"]:
        version["CBB Version"] = c["cbb"]
    version.update({"Bios Version": c["bios"], "Driver Name": c["driver"],
                    "Driver Version": c["driverVersion"]})
    data = {
        "Basics": {
            "Controller": cid,
            "Model": c["model"],
            "Serial Number": c["serial"],
            "Current Controller Date/Time": "02/14/2024, 10:21:37",
            "Current System Date/time": "02/14/2024, 11:21:39",
            "SAS Address": c["sas"],
            "PCI Address": c["pci"],
            "Mfg Date": c["mfg"],
            "Rework Date": "00/00/00",
            "Revision No": c["revision"],
        },
        "Version": version,
        "Bus": {
            "Vendor Id": 4096, "Device Id": c["deviceId"], "SubVendor Id": 4096,
            "SubDevice Id": c["subDeviceId"], "Host Interface": "PCI-E",
            "Device Interface": c["interface"], "Bus Number": c["bus"], "Device Number": 0,
            "Function Number": 0, "Domain ID": 0,
        },
        "Pending Images in Flash": {"Image name": "No pending images"},
        "Status": status,
        "Supported Adapter Operations": yes_no(ADAPTER_OPS, ADAPTER_OPS_YES),
        "Enterprise Key management": {
            "Capability": "Supported", "Boot Agent": "Not Available", "Configured": "No"},
        "Supported PD Operations": yes_no(PD_OPS, PD_OPS_YES),
        "Supported VD Operations": yes_no(VD_OPS, VD_OPS_YES),
        "Advanced Software Option": [
            {"Adv S/W Opt": name, " Time Remaining": " Unlimited", " Mode": " -"}
            for name in ["MegaRAID FastPath", "MegaRAID SafeStore", "MegaRAID RAID6",
                         "MegaRAID RAID5"]
        ],
        "Safe ID": " K9QW2XFR7TNUVG4LKMD3HZ8PYEAJC5BS6R1MNTQX",
        "HwCfg": {
            "ChipRevision": c["chip"],
            "BatteryFRU": "N/A",
            "Front End Port Count": 0,
            "Backend Port Count": 8,
            "BBU": "Present",
            "Alarm": "Absent",
            "Serial Debugger": "Present",
            "NVRAM Size": "32KB",
            "Flash Size": "16MB",
            "On Board Memory Size": c["memory"],
            "CacheVault Flash Size": c["cvFlash"],
            "TPM": "Absent",
            "Upgrade Key": "Absent",
            "On Board Expander": "Absent",
            "Temperature Sensor for ROC": "Present",
            "Temperature Sensor for Controller": "Absent",
            "Upgradable CPLD": "Absent",
            "Upgradable PSOC": "Absent",
            "Current Size of CacheCade (GB)": 0,
            "Current Size of FW Cache (MB)": c["fwCache"],
            "ROC temperature(Degree Celsius)": c["roc"],
        },
        "Policies": {
            "Policies Table": [
                {"Policy": "Predictive Fail Poll Interval", "Current": "300 sec", "Default": ""},
                {"Policy": "Interrupt Throttle Active Count", "Current": "16", "Default": ""},
                {"Policy": "Interrupt Throttle Completion", "Current": "50 us", "Default": ""},
                {"Policy": "Rebuild Rate", "Current": "30 %", "Default": "30%"},
                {"Policy": "PR Rate", "Current": "30 %", "Default": "30%"},
                {"Policy": "BGI Rate", "Current": "30 %", "Default": "30%"},
                {"Policy": "Check Consistency Rate", "Current": "30 %", "Default": "30%"},
                {"Policy": "Reconstruction Rate", "Current": "30 %", "Default": "30%"},
                {"Policy": "Cache Flush Interval", "Current": "4s", "Default": ""},
            ],
            "Flush Time(Default)": "4s",
            "Drive Coercion Mode": "1GB",
            "Auto Rebuild": "On",
            "Battery Warning": "On",
            "ECC Bucket Size": 15,
            "ECC Bucket Leak Rate (hrs)": 24,
            "Restore Hot Spare on Insertion": "Off",
            "Expose Enclosure Devices": "On",
            "Maintain PD Fail History": "On",
            "Reorder Host Requests": "On",
            "Auto detect BackPlane": "SGPIO/i2c SEP",
            "Load Balance Mode": "Auto",
            "Security Key Assigned": "Off",
            "Disable Online Controller Reset": "Off",
            "Use drive activity for locate": "Off",
        },
        "Boot": {
            "BIOS Enumerate VDs": 1,
            "Stop BIOS on Error": "On",
            "Delay during POST": 0,
            "Spin Down Mode": "None",
            "Enable Ctrl-R": "Yes" if cv else "No",
            "Enable Web BIOS": "No" if cv else "Yes",
            "Enable PreBoot CLI": "Yes",
            "Enable BIOS": "Yes",
            "Max Drives to Spinup at One Time": 4,
            "Maximum number of direct attached drives to spin up in 1 min": 60,
            "Delay Among Spinup Groups (sec)": 2,
            "Allow Boot with Preserved Cache": "Off",
        },
        "High Availability": {
            "Topology Type": "None", "Cluster Permitted": "No", "Cluster Active": "No"},
        "Defaults": {
            "Phy Polarity": 0,
            "Phy PolaritySplit": 0,
            "Strip Size": "256 KB",
            "Write Policy": "WB",
            "Read Policy": "RA",
            "Cache When BBU Bad": "Off",
            "Cached IO": "Off",
            "VD PowerSave Policy": "Controller Defined",
            "Default spin down time (mins)": 30,
            "Coercion Mode": "1 GB",
            "ZCR Config": "Unknown",
            "Max Chained Enclosures": 16,
            "Direct PD Mapping": "No",
            "Restore Hot Spare on Insertion": "No",
            "Expose Enclosure Devices": "Yes",
            "Maintain PD Fail History": "Yes",
            "Zero Based Enclosure Enumeration": "No",
            "Disable Puncturing": "No",
            "EnableLDBBM": "No",
            "DisableHII": "No",
            "Un-Certified Hard Disk Drives": "Allow",
            "SMART Mode": "Mode 6",
            "Enable LED Header": "No",
            "LED Show Drive Activity": "Yes",
            "Dirty LED Shows Drive Activity": "No",
            "EnableCrashDump": "No",
            "Disable Online Controller Reset": "No",
            "Treat Single span R1E as R10": "No",
            "Power Saving option": "Enabled",
            "TTY Log In Flash": "No",
            "Auto Enhanced Import": "No",
            "BreakMirror RAID Support": "Yes",
            "Disable Join Mirror": "No",
            "Enable Shield State": "Yes",
            "Time taken to detect CME": "60 sec",
        },
        "Capabilities": {
            "Supported Drives": "SAS, SATA",
            "RAID Level Supported": "RAID0, RAID1(2 or more drives), RAID5, RAID6, RAID00, "
                                    "RAID10(2 or more drives per span), RAID50, RAID60",
            "Enable JBOD": "No",
            "Mix in Enclosure": "Allowed",
            "Mix of SAS/SATA of HDD type in VD": "Allowed",
            "Mix of SAS/SATA of SSD type in VD": "Not Allowed",
            "Mix of SSD/HDD in VD": "Not Allowed",
            "SAS Disable": "No",
            "Max Arms Per VD": 32,
            "Max Spans Per VD": 8,
            "Max Arrays": 128,
            "Max VD per array": 16,
            "Max Number of VDs": 64,
            "Max Parallel Commands": 928 if cv else 1008,
            "Max SGE Count": 60,
            "Max Data Transfer Size": "8192 sectors",
            "Max Strips PerIO": 42,
            "Max Configurable CacheCade Size(GB)": 0,
            "Max Transportable DGs": 0,
            "Enable Snapdump": "No",
            "Enable SCSI Unmap": "Yes",
            "Read cache bypass enabled for Parity RAID LDs": "No",
            "FDE Drive Mix Support": "No",
            "Min Strip Size": "64 KB",
            "Max Strip Size": "1.000 MB",
        },
        "Scheduled Tasks": {
            "Consistency Check Reoccurrence": "168 hrs",
            "Next Consistency check launch": "02/17/2024, 03:00:00",
            "Patrol Read Reoccurrence": "168 hrs",
            "Next Patrol Read launch": "02/17/2024, 03:00:00",
            "Battery learn Reoccurrence": "670 hrs",
            "Next Battery Learn": "03/02/2024, 03:14:05",
            "OEMID": "LSI" if not cv else "Broadcom",
        },
        "Security Protocol properties": {"Security Protocol": "None"},
        "Drive Groups": len(c["groups"]),
        "TOPOLOGY": topology(c),
        "Virtual Drives": len(c["groups"]),
        "VD LIST": [
            {"DG/VD": "%d/%d" % (g["dg"], g["dg"]), "TYPE": g["type"],
             "State": g.get("state", "Optl"), "Access": "RW", "Consist": "Yes",
             "Cache": g.get("cache", "RWBD"), "Cac": "-", "sCC": "ON", "Size": g["size"],
             "Name": g["name"]}
            for g in c["groups"]
        ],
        "Physical Drives": len(drives),
        "PD LIST": [pd_row(d) for d in drives],
        "Enclosures": len(c["enclosures"]),
        "Enclosure LIST": [
            {"EID": e["eid"], "State": "OK", "Slots": e["slots"],
             "PD": sum(1 for d in drives if d["eid"] == e["eid"]), "PS": e["ps"],
             "Fans": e["fans"], "TSs": e["tss"], "Alms": 0, "SIM": e["sim"], "Port#": e["port"],
             "ProdID": e["product"].strip(), "VendorSpecific": e["vendorSpecific"]}
            for e in c["enclosures"]
        ],
    }
    bbu = c.get("bbu")
    if bbu:
        # As the real reports of PERC and ServeRAID controllers list their battery.
        data["BBU_Info"] = [
            {"Model": bbu["type"], "State": bbu["state"], "RetentionTime": "48 hours +",
             "Temp": bbu["temp"].replace(" ", ""), "Mode": "4", "MfgDate": bbu["mfgDate"],
             "Next Learn": "2024/03/02  03:14:05"}]
    if cv:
        data["Cachevault_Info"] = [
            {"Model": cv["type"], "State": cv["state"], "Temp": cv["temp"].replace(" ", ""),
             "Mode": "-", "MfgDate": cv["mfgDate"]}]
    return data


def topology(c):
    rows = []
    for g in c["groups"]:
        state = g.get("state", "Optl")
        row = {"DG": g["dg"], "Arr": "-", "Row": "-", "EID:Slot": "-", "DID": "-",
               "Type": g["type"], "State": state, "BT": "N", "Size": g["size"], "PDC": "dsbl",
               "PI": "N", "SED": "N", "DS3": "none", "FSpace": "N", "TR": "N"}
        rows.append(row)
        rows.append(dict(row, Arr=0))
        members = [d for d in c["drives"] if d["dg"] == g["dg"]]
        for i, d in enumerate(members):
            rows.append(dict(row, Arr=0, Row=i, **{"EID:Slot": "%d:%d" % (d["eid"], d["slot"])},
                             DID=d["did"], Type="DRIVE", State=d["state"], Size=d["size"],
                             FSpace="-"))
    return rows


def pd_row(d):
    return {
        "EID:Slt": "%d:%d" % (d["eid"], d["slot"]), "DID": d["did"], "State": d["state"],
        "DG": d["dg"], "Size": d["size"], "Intf": d["intf"], "Med": d["med"], "SED": "N",
        "PI": "N", "SeSz": "512B", "Model": d["model"], "Sp": "U", "Type": "-",
    }


def controller_entry(m, c):
    return {"Command Status": command_status(m, c["id"]),
            "Response Data": controller_data(m, c)}


def enclosure_entry(m, c, enclosures):
    data = {}
    for e in enclosures:
        pds = sum(1 for d in c["drives"] if d["eid"] == e["eid"])
        data["Enclosure /c%d/e%d" % (c["id"], e["eid"])] = {
            "Information": {
                "Device ID": e["eid"], "Position": "1", "Connector Name": e["connector"],
                "Enclosure Type": e["type"], "Status": "OK", "FRU Part Number": "N/A",
                "Enclosure Serial Number": e["serial"], "Enclosure Zoning Mode": "N/A",
                "Partner Device ID": "Unavailable", "Device Type": "Enclosure",
                "EnclLogicalID": e["logicalId"],
            },
            "Inquiry Data": {
                "Vendor Identification": e["vendor"],
                "Product Identification": e["product"],
                "Product Revision Level": e["revision"],
            },
            "EnclSasAddress": [{"Index": 0, "SAS address": e["sas"]}],
            "Properties": [
                {"EID": e["eid"], "State": "OK", "Slots": e["slots"], "PD": pds, "PS": e["ps"],
                 "Fans": e["fans"], "TSs": e["tss"], "Alms": 0, "SIM": e["sim"],
                 "Port#": e["port"], "ProdID": e["product"].strip(),
                 "VendorSpecific": e["vendorSpecific"]}],
        }
    return {"Command Status": command_status(m, c["id"]), "Response Data": data}


def fahrenheit(c):
    return "%.2f" % (c * 9 / 5 + 32)


def inquiry(d):
    text = (d["sn"] + " " + d["model"] + " " + d["fw"]).ljust(96)
    return " ".join("%02x" % b for b in text.encode()) + " "


def drive_detail(d, name):
    sata = d["intf"] == "SATA"
    ports = [{"Port": 0, "Status": "Active", "Linkspeed": "6.0Gb/s" if sata else "12.0Gb/s",
              "SAS address": "0x4433221%d00000000" % (d["slot"] % 8) if sata
              else "0x%s" % (d["wwn"][:-1] + "1")}]
    if not sata:
        ports.append({"Port": 1, "Status": "Active", "Linkspeed": "12.0Gb/s",
                      "SAS address": "0x0"})
    return {
        name + " State": {
            "Shield Counter": d["shield"],
            "Media Error Count": d["media"],
            "Other Error Count": d["other"],
            "BBM Error Count": 0,
            "Drive Temperature": " %dC (%s F)" % (d["temp"], fahrenheit(d["temp"])),
            "Predictive Failure Count": d["predictive"],
            "S.M.A.R.T alert flagged by drive": d["smart"],
        },
        name + " Device attributes": {
            "SN": d["sn"].rjust(20) if sata else d["sn"],
            "Manufacturer Id": "ATA     " if sata else ("SAMSUNG " if d["med"] == "SSD"
                                                          else "SEAGATE "),
            "Model Number": d["model"],
            "NAND Vendor": "NA",
            "WWN": d["wwn"],
            "Firmware Revision": d["fw"],
            "Raw size": d["raw"],
            "Coerced size": "%s [%s Sectors]" % (d["size"], COERCED_SECTORS[d["model"]]),
            "Non Coerced size": d["raw"],
            "Device Speed": "6.0Gb/s" if sata else "12.0Gb/s",
            "Link Speed": "6.0Gb/s" if sata else "12.0Gb/s",
            "NCQ setting": "Enabled" if sata else "N/A",
            "Write Cache": "N/A",
            "Logical Sector Size": "512B",
            "Physical Sector Size": "4 KB" if d["med"] == "HDD" else "512B",
            "Connector Name": "Port 0 - 3 x1" if sata else "C0 & C1 ",
        },
        name + " Policies/Settings": {
            "Drive position": "DriveGroup:%d, Span:0, Row:%d" % (d["dg"], d["row"]),
            "Enclosure position": "1",
            "Connected Port Number": "%d(path0) " % d["port"],
            "Sequence Number": d["seq"],
            "Commissioned Spare": "No",
            "Emergency Spare": "No",
            "Last Predictive Failure Event Sequence Number": 0,
            "Successful diagnostics completion on": "N/A",
            "FDE Type": "None",
            "SED Capable": "No",
            "SED Enabled": "No",
            "Secured": "No",
            "Cryptographic Erase Capable": "No" if sata else "Yes",
            "Sanitize Support": "Not supported" if sata else "CryptoErase, OverWrite",
            "Locked": "No",
            "Needs EKM Attention": "No",
            "PI Eligible": "No",
            "Drive is formatted for PI": "No",
            "PI type": "No PI",
            "Number of bytes of user data in LBA": "0 KB",
            "Certified": "No",
            "Wide Port Capable": "No",
            "Unmap capable": "No" if d["med"] == "HDD" else "Yes",
            "Unmap capable for LDs": "No",
            "Multipath": "No",
            "Port Information": ports,
        },
        "Inquiry Data": inquiry(d),
    }


# Sectors a drive offers after the controller rounds its size down.
COERCED_SECTORS = {
    "ST4000NM0035-1V4107": "0x1d1c00000",
    "MZILT960HBHQ0D3": "0x6fc00000",
    "ST8000NM0075": "0x3a3800000",
}


def slot_entry(m, c, drives):
    data = {}
    for d in drives:
        if d.get("unreadable"):
            continue
        name = "Drive /c%d/e%d/s%d" % (c["id"], d["eid"], d["slot"])
        data[name] = [pd_row(d)]
        data[name + " - Detailed Information"] = drive_detail(d, name)
    if not any(d.get("unreadable") for d in drives):
        return {"Command Status": command_status(m, c["id"], "Show Drive Information Succeeded."),
                "Response Data": data}
    # A drive StorCLI cannot read fails the command for the whole entry: a "Detailed Status"
    # row per drive names the failed one, and the drives it could read still follow.
    s = command_status(m, c["id"], "Show Drive Information Failed.", status="Failure")
    s["Detailed Status"] = [
        {"Drive": "/c%d/e%d/s%d" % (c["id"], d["eid"], d["slot"]),
         "Status": "Failure" if d.get("unreadable") else "Success",
         "ErrCd": DRIVE_FAILURE_STATUS if d.get("unreadable") else 0, "ErrMsg": "-"}
        for d in drives]
    entry = {"Command Status": s}
    if data:
        entry["Response Data"] = data
    return entry


# StorCLI's exit status when it failed for a drive and reported the others.
DRIVE_FAILURE_STATUS = 46


def props(pairs):
    return [{"Property": k, "Value": v} for k, v in pairs]


def bbu_entry(m, c):
    b = c["bbu"]
    return {
        "Command Status": command_status(m, c["id"]),
        "Response Data": {
            "BBU_Info": props([
                ("Type", b["type"]), ("Voltage", b["voltage"]), ("Current", "0 mA"),
                ("Temperature", b["temp"]), ("Battery State", b["state"]),
                ("Design Mode", "48+ Hrs retention with a non-transparent learn cycle and "
                                "balanced service life.")]),
            "BBU_Firmware_Status": props([
                ("Charging Status", b.get("charging", "None")), ("Voltage", "OK"),
                ("Temperature", "OK"), ("Learn Cycle Requested", "No"),
                ("Learn Cycle Active", b.get("learning", "No")),
                ("Learn Cycle Status", "OK"), ("Learn Cycle Timeout", "No"),
                ("I2C Errors Detected", "No"), ("Battery Pack Missing", "No"),
                ("Replacement required", "No"), ("Remaining Capacity Low", "No"),
                ("Periodic Learn Required", "No"), ("Transparent Learn", "No"),
                ("No space to cache offload", "No"),
                ("Pack is about to fail & should be replaced", "No"),
                ("Cache Offload premium feature required", "No"),
                ("Module microcode update required", "No")]),
            "GasGaugeStatus": props([
                ("Fully Discharged", "No"), ("Fully Charged", "Yes"),
                ("Discharge Terminated", "No"), ("Over Temperature", "No"),
                ("Charging Terminated", "Yes"), ("Over Charged", "No"),
                ("Relative State of Charge", "100%"), ("Charger System State", "49168"),
                ("Charger System Ctrl", "0"), ("Charging current", "0 mA"),
                ("Absolute state of charge", "81%"), ("Max Error", "2%")]),
            "BBU_Capacity_Info": props([
                ("Relative State of Charge", "100%"), ("Absolute State of charge", "81%"),
                ("Remaining Capacity", "1396 mAh"), ("Full Charge Capacity", "1402 mAh"),
                ("Run time to empty", "Battery is not being discharged"),
                ("Average time to empty", "Battery is not being discharged"),
                ("Average Time to full", "Battery is not being charged"),
                ("Cycle Count", "37"), ("Max Error", "2%"),
                ("Remaining Capacity Alarm", "180 mAh"), ("Remaining Time Alarm", "10 Min")]),
            "BBU_Design_Info": props([
                ("Date of Manufacture", "04/11/2014"), ("Design Capacity", "1800 mAh"),
                ("Design Voltage", "3700 mV"),
                ("Serial Number", "9871"), ("Pack Stat Configuration", "0x6490"),
                ("Manufacture Name", "LS1121001A"), ("Device Name", "3150301"),
                ("Device Chemistry", "LION"), ("Battery FRU", "N/A"),
                ("Transparent Learn", "0"), ("App Data", "0"), ("Module Version", "-")]),
            "BBU_Properties": props([
                ("Auto Learn Period", "28d (2419200 seconds)"),
                ("Next Learn time", "2024/03/02  03:14:05 (762664445 seconds)"),
                ("Learn Delay Interval", "0 hour(s)"), ("Auto-Learn Mode", "Enabled")]),
        },
    }


def cv_entry(m, c):
    v = c["cv"]
    return {
        "Command Status": command_status(m, c["id"]),
        "Response Data": {
            "Cachevault_Info": props([
                ("Type", v["type"]), ("Temperature", v["temp"]), ("State", v["state"])]),
            "Firmware_Status": props([
                ("NVCache State", "OK"), ("Replacement required", v.get("replace", "No")),
                ("No space to cache offload", "No"), ("Module microcode update required", "No")]),
            "GasGaugeStatus": props([
                ("Pack Energy", "294 J"), ("Capacitance", "108 %"),
                ("Remaining Reserve Space", 0)]),
            "Design_Info": props([
                ("Date of Manufacture", "22/04/2019"), ("Serial Number", 14215),
                ("Manufacture Name", "LSI"), ("Design Capacity", "288 J"),
                ("Device Name", v["type"]), ("tmmFru", "N/A"),
                ("CacheVault Flash Size", "4.000 GB"), ("scapBatversionNo", "0x00"),
                ("scapSerialNo", "0x3787"), ("scap Date of Manufacture", "22/04/2019"),
                ("scapPcbAssmNo", "1700134483"), ("scapPCBversionNo", " B"),
                ("scapBatPackAssmNo", "49571-13A"), ("Module Version", "6635-02A")]),
            "Properties": props([
                ("Auto Learn Period", "27d (2412000 seconds)"),
                ("Next Learn time", "2024/03/01  22:40:13 (762648013 seconds)"),
                ("Learn Delay Interval", "0 hour(s)"), ("Auto-Learn Mode", "Transparent")]),
        },
    }


def system_entry(m):
    ctrls = m["controllers"]
    status = {"CLI Version": m["cli"], "Operating system": OS_NAME, "Status Code": 0,
              "Status": "Success", "Description": "None"}
    overview = []
    for c in ctrls:
        groups = c["groups"]
        overview.append({
            "Ctl": c["id"], "Model": c["short"], "Ports": 8, "PDs": len(c["drives"]),
            "DGs": len(groups), "DNOpt": sum(1 for g in groups if g.get("state", "Optl") != "Optl"),
            "VDs": len(groups),
            "VNOpt": sum(1 for g in groups if g.get("state", "Optl") != "Optl"),
            "BBU": c["bbuColumn"], "sPR": "On", "DS": "1&2", "EHS": "Y", "ASOs": 4,
            "Hlth": c["health"],
        })
    aso = [{"Ctl": c["id"], "Cl": "X", "SAS": "U", "MD": "X", "R6": "U", "WC": "U", "R5": "U",
            "SS": "U", "FP": "U", "Re": "X", "CR": "X", "RF": "X", "CO": "X", "CW": "X",
            "HA": "X", "SSHA": "X"} for c in ctrls]
    return {
        "Command Status": status,
        "Response Data": {
            "Number of Controllers": len(ctrls),
            "Host Name": m["host"],
            "Operating System ": OS_NAME,
            "System Overview": overview,
            "ASO": aso,
        },
    }


# ---------------------------------------------------------------------------------------------
# Files of one scenario: {file name: content}.


def unit_files(m, kind, entry, other):
    """BBU or CacheVault reports: a controller without the unit fails like StorCLI does."""
    files = {}
    ctrls = m["controllers"]
    message = "use /cx/%s" % other
    having = [c for c in ctrls if c["unit"] == kind]
    for c in ctrls:
        name = "c%d_%s" % (c["id"], kind)
        if c in having:
            files[name + ".json"] = response([entry(m, c)])
        else:
            files[name + ".json"] = response([failure_entry(m, c, message)])
            files[name + ".exit"] = "%d\n" % FAILURE_STATUS
    # On a system that mixes BBU and CacheVault controllers the "all" target lists the
    # controllers that have the unit; when none has it, it fails for every controller.
    if having:
        files["cALL_%s.json" % kind] = response([entry(m, c) for c in having])
    else:
        files["cALL_%s.json" % kind] = response([failure_entry(m, c, message) for c in ctrls])
        files["cALL_%s.exit" % kind] = "%d\n" % FAILURE_STATUS
    return files


def render(m):
    ctrls = m["controllers"]
    f = {"show.json": response([system_entry(m)])}
    f["cALL.json"] = response([controller_entry(m, c) for c in ctrls])
    f["cALL_eALL.json"] = response([enclosure_entry(m, c, c["enclosures"]) for c in ctrls])
    f["cALL_eALL_sALL.json"] = response([slot_entry(m, c, c["drives"]) for c in ctrls])
    for c in ctrls:
        p = "c%d" % c["id"]
        f[p + ".json"] = response([controller_entry(m, c)])
        f[p + "_eALL.json"] = response([enclosure_entry(m, c, c["enclosures"])])
        f[p + "_eALL_sALL.json"] = response([slot_entry(m, c, c["drives"])])
        for e in c["enclosures"]:
            pe = "%s_e%d" % (p, e["eid"])
            in_enclosure = [d for d in c["drives"] if d["eid"] == e["eid"]]
            f[pe + ".json"] = response([enclosure_entry(m, c, [e])])
            f[pe + "_sALL.json"] = response([slot_entry(m, c, in_enclosure)])
            for d in in_enclosure:
                f["%s_s%d.json" % (pe, d["slot"])] = response([slot_entry(m, c, [d])])
    f.update(unit_files(m, "bbu", bbu_entry, "cv"))
    f.update(unit_files(m, "cv", cv_entry, "bbu"))
    return f


# ---------------------------------------------------------------------------------------------
# Variants of the demo.


def find_drive(m, ctrl, eid, slot):
    for d in m["controllers"][ctrl]["drives"]:
        if d["eid"] == eid and d["slot"] == slot:
            return d
    raise KeyError((ctrl, eid, slot))


def hot_drive(m):
    find_drive(m, 0, 252, 2)["temp"] = 43  # above the default warning of 40
    find_drive(m, 1, 64, 3)["temp"] = 47  # above the default critical of 45
    return m, {}


def smart_flagged(m):
    find_drive(m, 1, 64, 4)["smart"] = "Yes"
    return m, {}


def health_degraded(m):
    c = m["controllers"][0]
    c["health"] = "Dgd"
    c["status"] = "Needs Attention"
    c["groups"][0]["state"] = "Dgrd"
    find_drive(m, 0, 252, 5)["state"] = "Offln"
    return m, {}


def degraded(m):
    # RAID6 loses one drive and rebuilds onto it: still redundant, so only partially degraded.
    # The overview health column stays "Opt" here, so the state rules alone raise the WARN.
    m["controllers"][0]["groups"][0]["state"] = "Pdgd"
    find_drive(m, 0, 252, 3)["state"] = "Rbld"
    return m, {"thresholds.toml": STATE_THRESHOLDS}


def failed_drive(m):
    # A drive of the RAID5 fails: the array runs without redundancy.
    c = m["controllers"][1]
    c["health"] = "Dgd"
    c["status"] = "Needs Attention"
    c["groups"][1]["state"] = "Dgrd"
    find_drive(m, 1, 64, 4)["state"] = "Failed"
    return m, {"thresholds.toml": STATE_THRESHOLDS}


def vd_offline(m):
    # Both drives of the RAID1 drop out: the virtual drive is offline.
    c = m["controllers"][1]
    c["health"] = "Dgd"
    c["status"] = "Needs Attention"
    c["groups"][0]["state"] = "OfLn"
    for slot in (0, 1):
        find_drive(m, 1, 64, slot)["state"] = "Offln"
    return m, {"thresholds.toml": STATE_THRESHOLDS}


def no_bbu(m):
    for c in m["controllers"]:
        if c["unit"] == "bbu":
            c["unit"] = None
            c["bbu"] = None  # nor does the controller report list one
    return m, {}


def old_storcli(m):
    m["cli"] = "007.1017.0000.0000 May 10, 2019"
    return m, {}


def enclosure_exit_1(m):
    return m, {"cALL_eALL.exit": "1\n"}


def malformed(m):
    # StorCLI cut off in the middle of its controller report, inside the first key of a line
    # (wherever the middle falls as the demo grows).
    full = render(m)["cALL.json"]
    cut = full.index('"', full.index("\n", len(full) // 2)) + 2
    return m, {"cALL.json": full[:cut]}


def storcli_crash(m):
    # StorCLI writes its whole controller report and then crashes.
    return m, {"cALL.crash": ""}


def empty_output(m):
    return m, {"cALL.json": ""}


def huge_output(m):
    # The controller report written over and over: some 9 MB of output.
    return m, {"cALL.repeat": "256\n"}


def nul_in_output(m):
    # A NUL byte inside a text value of the controller report.
    full = render(m)["cALL.json"]
    model = m["controllers"][0]["model"]
    return m, {"cALL.json": full.replace(model, model.replace(" ", "\0", 1), 1)}


def invalid_utf8(m):
    # Bytes that are not UTF-8 inside a text value of the controller report.
    full = render(m)["cALL.json"].encode()
    model = m["controllers"][0]["model"].encode()
    return m, {"cALL.json": full.replace(model, model + b"\xff\xfe", 1)}


def drive_report_failure(m):
    # A drive of the RAID6 fails so that StorCLI cannot read it: its drive report fails with
    # exit status 46 for that drive, lists the others, and the array runs partially degraded.
    c = m["controllers"][0]
    c["health"] = "Dgd"
    c["status"] = "Needs Attention"
    c["groups"][0]["state"] = "Pdgd"
    d = find_drive(m, 0, 252, 3)
    d["state"] = "Offln"
    d["unreadable"] = True
    extra = {"thresholds.toml": STATE_THRESHOLDS}
    for name, content in render(m).items():
        if name.endswith(".json") and "Show Drive Information Failed." in content:
            extra[name[:-len(".json")] + ".exit"] = "%d\n" % DRIVE_FAILURE_STATUS
    return m, extra


# The thresholds the cache scenarios bring along: the four cache switches at both levels.
CACHE_THRESHOLDS = """\
# Read over the built-in thresholds (-D): the cache protection switches at both levels.
[Warning]
BBUState = true
CacheVaultState = true
CachePreserved = true
WriteThrough = true

[Critical]
BBUState = true
CacheVaultState = true
CachePreserved = true
WriteThrough = true
"""


def cache(m):
    # The battery of controller 0 runs its learn cycle: it discharges, reads as degraded, and
    # the controller has switched the RAID6 from write-back to write-through meanwhile.
    c = m["controllers"][0]
    c["bbu"].update(state="Degraded", learning="Yes", charging="Discharging")
    c["groups"][0]["cache"] = "RWTD"
    return m, {"thresholds.toml": CACHE_THRESHOLDS}


def cv_replace(m):
    m["controllers"][1]["cv"]["replace"] = "Yes"
    return m, {"thresholds.toml": CACHE_THRESHOLDS}


def cache_preserved(m):
    # Controller 1 keeps the cache data of a virtual drive that went offline.
    m["controllers"][1]["cachePreserved"] = "Yes"
    return m, {"thresholds.toml": CACHE_THRESHOLDS}


def text_edits(m, edits):
    """The demo's reports with texts replaced: {file: [(from, to), ...]}; each must be there."""
    files = render(m)
    out = {}
    for name, pairs in edits.items():
        text = files[name]
        for old, new in pairs:
            assert old in text, (name, old)
            text = text.replace(old, new)
        out[name] = text
    return out


def perccli_bbu_numbers(m):
    # Dell's PercCli writes some values of a healthy battery's report as numbers.
    pairs = [('"Fully Discharged",\n\t\t\t\t"Value" : "No"', '"Fully Discharged",\n\t\t\t\t"Value" : 0'),
             ('"Fully Charged",\n\t\t\t\t"Value" : "Yes"', '"Fully Charged",\n\t\t\t\t"Value" : 1'),
             ('"Relative State of Charge",\n\t\t\t\t"Value" : "100%"',
              '"Relative State of Charge",\n\t\t\t\t"Value" : 404'),
             ('"Learn Cycle Requested",\n\t\t\t\t"Value" : "No"',
              '"Learn Cycle Requested",\n\t\t\t\t"Value" : 0'),
             ('"Learn Cycle Active",\n\t\t\t\t"Value" : "No"', '"Learn Cycle Active",\n\t\t\t\t"Value" : 0')]
    return m, text_edits(m, {"cALL_bbu.json": pairs, "c0_bbu.json": pairs})


def nytro_scheduled_tasks(m):
    # An old StorCLI on a Nytro MegaRAID writes "Scheduled Tasks" as a word, as IT-mode HBAs do.
    c0 = render(m)["cALL.json"]
    start = c0.index('\t\t"Scheduled Tasks" : {')
    end = c0.index("},", start) + 1
    block = c0[start:end]
    pairs = [(block, '\t\t"Scheduled Tasks" : "NA"')]
    return m, text_edits(m, {"cALL.json": pairs, "c0.json": pairs})


def warpdrive_direct_drives(m):
    # Controller 1 as a WarpDrive reports it: its drives sit on no enclosure ("Drive /c1/s4",
    # " :4") and its first virtual drive is the number 0 under "DG/VD".
    files = render(m)
    edits = {}
    for name in files:
        if not name.endswith(".json"):
            continue
        text = files[name]
        pairs = []
        if "Drive /c1/e64/s" in text:
            pairs.append(("Drive /c1/e64/s", "Drive /c1/s"))
        if '"EID:Slt" : "64:' in text and ('"Controller" : 1' in text):
            pairs.append(('"EID:Slt" : "64:', '"EID:Slt" : " :'))
        if '"DG/VD" : "0/0"' in text and name in ("c1.json",):
            pairs.append(('"DG/VD" : "0/0"', '"DG/VD" : 0'))
        if pairs:
            edits[name] = pairs
    # The "all" controller report holds both controllers: only the second one's rows change.
    call = files["cALL.json"]
    second = call.index('"Controller" : 1')
    head, tail = call[:second], call[second:]
    tail = tail.replace('"EID:Slt" : "64:', '"EID:Slt" : " :').replace('"DG/VD" : "0/0"',
                                                                       '"DG/VD" : 0', 1)
    out = text_edits(m, {k: v for k, v in edits.items() if k != "cALL.json"})
    out["cALL.json"] = head + tail
    return m, out


def bbu_listed_only(m):
    # A real MegaRAID 8708EM2 lists a degraded battery in its controller report, while its BBU
    # report has no unit for it (here: it fails as on a card without one).
    c = m["controllers"][0]
    c["unit"] = None
    c["bbu"].update(state="Dgd (Needs Attention)")
    return m, {"thresholds.toml": CACHE_THRESHOLDS}


def controllers_without_data(m):
    # StorCLI answers the controller report for both controllers with "Success" and no
    # "Response Data": controllers with nothing to judge, not "no controller".
    entries = [{"Command Status": command_status(m, c["id"])} for c in m["controllers"]]
    return m, {"cALL.json": response(entries)}


# Variants edited from the demo's reports, which are laid out as real samples of the shared
# fixtures, with where they come from and what was edited. Each edited report says so in a
# first member "_edited", which the check ignores, and the folder in EDITED.md.
EDITED_VARIANTS = [
    ("cache", cache,
     "the demo's controller report (its battery row as in the real controllers/perc-h740p.json "
     "and serveraid-m5015.json) and its BBU report (our own: no real one is published)",
     "controller 0: BBU_Info \"State\" and \"Battery State\" \"Optimal\" -> \"Degraded\", "
     "\"Learn Cycle Active\" \"No\" -> \"Yes\", \"Charging Status\" \"None\" -> "
     "\"Discharging\"; the \"Cache\" of /c0/v0 in VD LIST \"RWBD\" -> \"RWTD\""),
    ("cv-replace", cv_replace,
     "the demo's CacheVault report (laid out as the real cvs/9270cv-8i.json)",
     "controller 1: Firmware_Status \"Replacement required\" \"No\" -> \"Yes\""),
    ("drive-report-failure", drive_report_failure,
     "the demo's controller, drive and system reports; the failed drive report as users of "
     "another check published its text form (\"Show Drive Information Failed.\", a \"Detailed "
     "Status\" row per drive, ErrCd 46 for the failed one, exit status 46)",
     "controller 0: /c0/e252/s3 \"Onln\" -> \"Offln\" in PD LIST and left out of the drive "
     "report, whose entry for controller 0 becomes \"Failure\" with a \"Detailed Status\"; "
     "/c0/v0 \"Optl\" -> \"Pdgd\"; overview \"Hlth\" \"Opt\" -> \"Dgd\""),
    ("perccli-bbu-numbers", perccli_bbu_numbers,
     "the demo's BBU report, with values as numbers where a real PercCli 007.1910 BBU report "
     "of a PERC H730 Mini writes them",
     "controller 0: GasGaugeStatus \"Fully Discharged\" \"No\" -> 0, \"Fully Charged\" "
     "\"Yes\" -> 1, \"Relative State of Charge\" \"100%\" -> 404; BBU_Firmware_Status "
     "\"Learn Cycle Requested\" and \"Learn Cycle Active\" \"No\" -> 0"),
    ("nytro-scheduled-tasks", nytro_scheduled_tasks,
     "the demo's controller report, with \"Scheduled Tasks\" as a 2014 StorCLI on a Nytro "
     "MegaRAID and the real IT-mode HBA reports of the shared fixtures write it",
     "controller 0: the \"Scheduled Tasks\" block -> \"NA\""),
    ("warpdrive-direct-drives", warpdrive_direct_drives,
     "the demo's controller and drive reports, with drive keys and places as a WarpDrive "
     "writes them",
     "controller 1: \"Drive /c1/e64/sN\" -> \"Drive /c1/sN\" in the drive reports, "
     "\"EID:Slt\" \"64:N\" -> \" :N\" in PD LIST, \"DG/VD\" \"0/0\" -> 0 in VD LIST"),
    ("bbu-listed-only", bbu_listed_only,
     "the demo's controller report (its battery row as in the real controllers/perc-h740p.json) "
     "with the state a real MegaRAID 8708EM2 lists; the BBU reports fail as in no-bbu",
     "controller 0: BBU_Info \"State\" \"Optimal\" -> \"Dgd (Needs Attention)\"; every BBU "
     "target fails (\"use /cx/cv\", exit status 255)"),
    ("controllers-without-data", controllers_without_data,
     "the demo's controller report",
     "both entries of /cALL: \"Response Data\" left out; \"Status\" stays \"Success\""),
    ("cache-preserved", cache_preserved,
     "the demo's controller report (laid out as the real controllers/*.json)",
     "controller 1: Status \"Any Offline VD Cache Preserved\" \"No\" -> \"Yes\""),
]


# Variant name, what it changes, and which files to keep when other files change as well.
VARIANTS = [
    ("hot-drive", hot_drive, None),
    ("smart-flagged", smart_flagged, None),
    ("health-degraded", health_degraded, None),
    ("degraded", degraded, None),
    ("failed-drive", failed_drive, None),
    ("vd-offline", vd_offline, None),
    ("no-bbu", no_bbu, None),
    # The version matters in the controller report; the other reports stay those of the demo.
    ("old-storcli", old_storcli, {"cALL.json", "c0.json", "c1.json"}),
    ("enclosure-exit-1", enclosure_exit_1, None),
    ("malformed", malformed, None),
    ("storcli-crash", storcli_crash, None),
    ("empty-output", empty_output, None),
    ("huge-output", huge_output, None),
    ("nul-in-output", nul_in_output, None),
    ("invalid-utf8", invalid_utf8, None),
]


def write_folder(path, files):
    if os.path.isdir(path):
        shutil.rmtree(path)
    os.makedirs(path)
    for name, content in sorted(files.items()):
        # Bytes are written as they are: some scenarios hold output that is not UTF-8.
        if isinstance(content, bytes):
            with open(os.path.join(path, name), "wb") as out:
                out.write(content)
        else:
            with open(os.path.join(path, name), "w", newline="\n") as out:
                out.write(content)


def mark_edited(content, note):
    """A report with a first member "_edited" that says what was edited in it."""
    head = "{\n\"Controllers\":["
    assert content.startswith(head)
    return "{\n\"_edited\" : " + json.dumps(note) + ",\n" + content[2:]


def write_edited_variant(root, base, name, change, source, edit):
    model, extra = change(copy.deepcopy(demo()))
    note = "from %s: %s" % (source, edit)
    rendered = render(model)
    files = {k: mark_edited(v, note)
             for k, v in rendered.items() if k.endswith(".json") and base.get(k) != v}
    files.update({k: v for k, v in rendered.items() if k.endswith(".exit") and base.get(k) != v})
    files.update({k: mark_edited(v, note) if k.endswith(".json") else v for k, v in extra.items()})
    files["EDITED.md"] = (
        "# %s\n\nThe demo system edited; every report the edit changes says so in its first "
        "member \"_edited\", which the check ignores.\n\n- From: %s.\n- Edited: %s.\n"
        % (name, source, edit))
    files["base"] = "../demo\n"
    write_folder(os.path.join(root, name), files)


def main(args):
    root = args[0] if args else ROOT
    base = render(demo())
    write_folder(os.path.join(root, "demo"), base)
    for name, change, keep in VARIANTS:
        model, extra = change(copy.deepcopy(demo()))
        files = {k: v for k, v in render(model).items()
                 if base.get(k) != v and (keep is None or k in keep)}
        # A base sidecar the variant's own report no longer needs is undone explicitly.
        for k in list(files):
            stem = k[:-len(".json")] if k.endswith(".json") else None
            if stem and stem + ".exit" in base and stem + ".exit" not in files:
                files[stem + ".exit"] = "0\n"
        files.update(extra)
        files["base"] = "../demo\n"
        write_folder(os.path.join(root, name), files)
    for name, change, source, edit in EDITED_VARIANTS:
        write_edited_variant(root, base, name, change, source, edit)
    # The StorCLI2 host and its variants, edited from real StorCLI2 output.
    for name, files in storcli2_scenarios.scenarios(layout).items():
        write_folder(os.path.join(root, name), files)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
