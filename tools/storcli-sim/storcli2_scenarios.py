"""StorCLI2 scenarios of the simulated StorCLI, written by make_scenarios.py.

The host is a MegaRAID 9660-16i Tri-Mode Storage Adapter as StorCLI2 008.0005 reported it in
the test data of scality/raidmgmt (Apache-2.0): pkg/implementation/controllergetter/testdata/
storcli2/c0.json (the controller report), .../physicaldrivegetter/testdata/storcli2/show/all.json
(the drive report) and .../controllergetter/testdata/storcli2/all.json (the system overview).
Its report blocks below are taken from those files; the devices are described anew from them and
rendered in StorCLI2's layout. The edits are said in every rendered report (its "_edited" member)
and in the NOTICE.md of every scenario folder:

- serial numbers, WWNs and SAS addresses of the drives are made up;
- every drive reports 10 C less than in the sample (29-38 C instead of 39-48 C), so that the
  healthy host passes the built-in drive thresholds of 40/45 C;
- the reports of single devices and of one enclosure's drives are rendered from the same
  description (the sample has those of all devices only).

Each variant edits the description further and says how.
"""

import copy
import json

from scenario_thresholds import STATE_THRESHOLDS

CLI_VERSION = "008.0005.0000.0010 Feb 22, 2023"
PERCCLI2_VERSION = "008.0004.0000.0022 Apr 28, 2023"
OS_NAME = "Linux4.18.0-553.115.1.el8_10.x86_64"
SOURCE = "scality/raidmgmt (Apache-2.0), pkg/implementation/*/testdata/storcli2/"
BASE_EDIT = ("drive serial numbers, WWNs and SAS addresses made up; drive temperatures 10 C "
             "lower; single-device reports rendered from the same devices")

# ---------------------------------------------------------------------------------------------
# Blocks of the controller and drive reports as the sample shows them.

BASICS = {
    "Product Name": "MegaRAID 9660-16i Tri-Mode Storage Adapter",
    "Board Name": "MR 9660-16i                     ",
    "Board Assembly": "03-50107-00004                  ",
    "Board Tracer Number": "SPE4912106                      ",
    "Board Revision": "00004   ",
    "Chip Name": "SAS4116                         ",
    "Chip Revision": "B0      ",
    "Board Mfg Date(yyyy/mm/dd)": "2024/12/12",
    "Board Rework Date(yyyy/mm/dd)": "0000/00/00",
    "Custom Serial Number": "                                ",
    "SAS Address": "0x500062b22066d540",
    "Serial Number": "SPE4912106",
    "Controller Time(LocalTime yyyy/mm/dd hh:mm:sec)": "2026/05/29 14:06:17",
    "System Time(LocalTime yyyy/mm/dd hh:mm:sec)": "2026/05/29 14:06:17",
    "OEM": "Broadcom",
    "SubOEMID": 0,
    "PCI Slot Number": 19
}

VERSION = {
    "Package Version": "8.12.1.0-00000-00003",
    "Firmware Version": "8.12.1.0-00000-00003",
    "Firmware Security Version Number": "00.00.00.00",
    "FMC Version": "8.12.1.0-00000-00003",
    "FMC Security Version Number": "00.00.00.00",
    "BSP Version": "8.12.1.0-00000-00003",
    "BSP Security Version Number": "00.00.00.00",
    "BIOS Version": "0x080C0400",
    "BIOS Security Version Number": "00.00.00.00",
    "HIIM Version": "08.12.04.00",
    "HIIM Security Version Number": "00.00.00.00",
    "HIIA Version": "08.12.04.00",
    "HIIA Security Version Number": "00.00.00.00",
    "PSOC Hardware Version": "6.64",
    "PSOC Firmware Version": "28.00",
    "PSOC Part Number": "25953-280-aaa",
    "NVDATA Version": "0C.0B.00.58",
    "Driver Name": "mpi3mr",
    "Driver Version": "8.5.0.0.50",
    "SL8 Library Version": "08.0507.0000"
}

HOST_INTERFACE = {
    "Max PCIe Link Rate": "0x08 (16GT/s)",
    "Max PCIe Port Width": 8,
    "PCI Address": "00:16:00:0",
    "PCIe Link Width": "X8 Lane(s)"
}

DEVICE_INTERFACE = {
    "SAS/SATA": "SAS/SATA-6G, SAS-12G, SAS-22.5G",
    "PCIe": "PCIE-2.5GT, PCIE-5GT, PCIE-8GT, PCIE-16GT",
    "PCI Vendor ID": "0x1000",
    "PCI Device ID": "0x00A5",
    "PCI Subsystem Vendor ID": "0x1000",
    "PCI Subsystem ID": "0x4620"
}

CONTROLLER_OPS = {
    "Support Enclosure Affinity": "Yes",
    "Support Foreign Config Import": "Yes",
    "Support Foreign Config Clear": "Yes",
    "Support Self Diagnostic Check": "Yes",
    "Support Diag Retention Test": "Yes",
    "Support Cache Offload Info": "Yes",
    "FW and Event Time in GMT": "Yes",
    "Support Abort CC on Error": "Yes",
    "Support Multipath": "Yes",
    "Support Security": "Yes",
    "Support Security Suggest": "Yes",
    "Support Portable Security Key": "No",
    "Support Security Key Per PD": "No",
    "Support LKM": "Yes, Supported using both in-band and out-of-band command",
    "Support EKM": "Yes, Supported using both in-band and out-of-band command",
    "Support LKM to EKM": "Yes",
    "Support EKM to LKM": "No",
    "Support PFK": "Yes",
    "Support Electronic PFK": "No",
    "Support Ldbbm": "Yes",
    "Support Shield State": "Yes",
    "Support SSD Ld Disk Cache Change": "Yes",
    "Support Operation Suspend Resume": "Yes",
    "Support Emergency Spares": "Yes",
    "Support Device Mgmt PEL": "Yes",
    "Support CC Schedule": "Yes",
    "Support PatrolRead": "Yes",
    "Support SSD PatrolRead": "Yes",
    "Support Resize Array": "Yes",
    "Support Drive Performance Monitoring": "Yes",
    "Support Emulated Drives": "Yes",
    "Support Limited Dedicated HotSpares": "Yes",
    "Support Factory Defaults set": "Yes",
    "Support Personality": "Yes",
    "Support NVCache Info Get": "Yes",
    "Support NVCache Erase": "Yes",
    "Support Cache Offload Encryption": "No",
    "Support CacheBypass Modes": "Yes",
    "Support Purge Cache During VD Delete": "Yes",
    "Support BoardLogic Update": "Yes",
    "Support Ibuttonless": "Yes",
    "Support Host Info": "Yes",
    "Support Cache-Vault Health Info": "Yes",
    "Support PCIe Devices": "Yes",
    "Support Extended MPB VPD pages": "Yes",
    "Support Snapdump": "Yes",
    "Support Energy Pack": "Yes",
    "Support Energy Pack VPD": "Yes",
    "Support Multiple Security keys(One Per PD)": "No",
    "Support Platform Security": "Yes",
    "Support SESCtrl In Multipath Config": "No",
    "Support R6 Individual PD Suspend/Resume": "No",
    "Support SAS Config": "Yes",
    "Support limiting of SAS Link speed": "Yes, Supports only max link speed limit control of a SAS Phy",
    "Support limiting of SAS Link speed per Phy": "Yes",
    "Support PCIe Config": "Yes",
    "Support limiting of PCIe Link Speed": "Yes",
    "Support limiting of PCIe Link Speed per Link": "Yes",
    "Support PCIe Config Lane Mapping": "Yes",
    "Support Immediate Auto-configure": "Yes",
    "Support NVMe Recover": "Yes",
    "Support NVMe Reconfigure": "No",
    "Support PCIe Clock mode": "Yes",
    "Support Enhanced Scheduling": "Yes"
}

KEY_MANAGEMENT = {
    "Capability": "Supported",
    "Boot Agent Status": "Not Available",
    "Configured": "No"
}

PD_OPS = {
    "Support Force Online": "Yes",
    "Support Make Offline": "Yes",
    "Support Make Failed": "No",
    "Support SpinDown Unconfigured": "Yes",
    "Support SpinDown HotSpare": "Yes",
    "Support SpinDown Configured": "No",
    "Support T10 Power State": "Yes",
    "Support Temperature Monitoring": "Yes",
    "Support WCE": "Yes",
    "Support Degraded Media Detection": "Yes",
    "Support PD Secure Erase": "Yes",
    "Support SSD Wear Gauge": "No",
    "Support Mark Missing": "Yes",
    "Support Replace Missing": "Yes",
    "Support Prepare For Removal": "Yes",
    "Support Drive Power State Change": "Yes, Supports only Spin-Up"
}

VD_OPS = {
    "Support Changing Read Policy": "Yes",
    "Support Changing Write Policy": "Yes",
    "Support Changing Disk Cache Policy": "Yes",
    "Support Online Capacity Expansion": "Yes, with VD Expansion and addition of Drives only",
    "Support LDBBM": "Yes",
    "Support Secure Erase": "Yes",
    "Support Unmap for single drive RAID 0 VDs": "Yes",
    "Support Unmap for RAID 0 VDs": "Yes",
    "Support Unmap for RAID 1/10 VDs": "Yes",
    "Support Unmap for RAID 5/50/6/60 VDs": "Yes",
    "Support Writesame Unmap for single drive RAID 0 VDs": "Yes",
    "Support Writesame Unmap for RAID 0 VDs": "Yes",
    "Support Writesame Unmap for RAID 1/10 VDs": "Yes",
    "Support Writesame Unmap for RAID 5/50/6/60 VDs": "Yes",
    "Support T10 Atomicity": "No"
}

MAX_CONFIG = {
    "Max Number of VDs": 240,
    "Max Number of Physical Drives": 240,
    "Max SAS/SATA Drives": 240,
    "Max NVMe Drives": 32,
    "Max Arrays": 240,
    "Max PD Per Array": 32,
    "Max Spans Per VD": 8,
    "Max Dedicated HSPs": 64,
    "Max Global HSPs": 64,
    "Max VDs Per Array": 16,
    "Max Phys": 16,
    "Max JBODs": 240,
    "Max RAID Configurable PDs": 240,
    "Max Complex RAID VDs": 64,
    "Max Data Transfer Size(Bytes)": 1048576,
    "Max Parallel Commands": 8192,
    "Max NS/LU per JBOD": 4,
    "Max NS/LU per RAID PDs": 1,
    "Max Supported LUNs for SAS PDs": 4,
    "Max Namespaces": 1,
    "Max Persistent Id": 1024,
    "Max VD's per Array in configuration": 16,
    "Max Key Id length": 256,
    "Max Security Key length": 32,
    "Max Secret Key length": 32
}

PROPERTIES = {
    "Patrol Read Rate(%)": 30,
    "BGI Rate(%)": 30,
    "Consistency Check Rate(%)": 30,
    "OCE Rate(%)": 30,
    "Drive Coercion Mode": "0 (None)",
    "Auto Rebuild": "Yes",
    "Energy Pack Warning": "No",
    "Data Loss Warning": "Yes",
    "Ecc Bucket Size(Entries)": 15,
    "ECC Bucket Leak Rate(minute(s))": 1440,
    "Expose Enclosure Devices": "Yes",
    "Maintain Drive Fail History": "Yes",
    "Maintain Drive Fail History - JBOD": "Yes",
    "All Online Controller Reset": "Yes",
    "Auto Online Controller Reset": "Yes",
    "Abort CC on Error": "No",
    "Replace Drive": "Yes",
    "HDD SMARTer Enabled": "Yes",
    "SSD SMARTer Enabled": "Yes",
    "PR Correct UnConfigured Areas": "Yes",
    "Support SSD Patrol Read": "Yes",
    "SpinDown Unconfigured Drive": "Yes",
    "Boot With Preserved Cache": "Yes",
    "SpinDown HotSpare": "No",
    "Emergency GHS": "Yes",
    "Emergency UG": "Yes",
    "Emergency SMARTer": "Yes",
    "Fail On SMARTer": "No",
    "LED management for JBOD": "Yes",
    "SES VPD Association": "TargetPort",
    "Base Enclosure Level": "Enclosure level enumeration start with Zero",
    "SMART/Temperature PollInterval-For External PDs only(second(s))": 300,
    "SMART/Temperature PollInterval-For Internal PDs only(second(s))": 300,
    "SpinDown Time(minute(s))": 30,
    "Spinup Drive Count": 2,
    "Spinup Delay(second(s))": 2,
    "Spinup Encl Drive Count": 4,
    "Spinup Enclosure Delay(second(s))": 12,
    "Drive Detection Type": "Disabled",
    "Drive Corrective Action": "Only Log Events",
    "Drive Error Threshold": "Every 8 Hours",
    "Boot Mode": "COE",
    "Name": "",
    "SmartPoll - RAID PDs": "Yes",
    "SmartPoll - JBOD PDs": "Yes",
    "PD Temperature Poll": "Yes",
    "Security on JBOD": "Yes",
    "Host Managed Security on JBOD": "No"
}

CAPABILITIES = {
    "Supported Drive Interfaces": "SAS, SATA, NVMe",
    "Supported RAID Levels": "RAID0, RAID1, RAID5, RAID6, RAID10, RAID50, RAID60",
    "Mix of SAS-HDD/SATA-HDD in VD": "Allowed",
    "Mix of SAS-SSD/SATA-SSD in VD": "Allowed",
    "Mix of SSD/HDD in VD": "Not Allowed",
    "Mix of SED type(Enterprise,OPAL,and RUBY) for Security Enabled Arrays": "Not Allowed",
    "Mix of different NS/LU count in a VD": "Not Allowed",
    "Mix of NVMe SGL and PRP in a VD": "Allowed"
}

NVCACHE = {
    "NVCache Flash Capacity(MiB)": 22170,
    "Bad Block Capacity(MiB)": 135,
    "Allowable bad blocks consumed(%)": 19
}

SCHEDULED_TASKS = {
    "Patrol Read Execution Frequency(hours)": "168",
    "Next Patrol Read Start time(LocalTime yyyy/mm/dd hh:mm:sec)": "2026/06/04 17:00:00"
}

SECURE_BOOT = {
    "Secure Boot State": "Enabled",
    "Secure Boot Mode": "Hard Secure",
    "Total Number Of Key Slots": 8,
    "Number Of Key Slots Used": 1,
    "Remaining Key Slots": 7,
    "Current Key Encryption Algorithm": "RSA2048",
    "Key Hash Size": "SHA256",
    "Key Hash Version": "SHA3",
    "Security Version Number": "00.00.00.00"
}

SECURITY_PROTOCOL = {
    "Security Protocol": "SPDM-1.2.0,1.1.0,1.0.0"
}

STATUS = {
    "Controller Status": "Optimal",
    "VD Count": 24,
    "VD Degraded Count": 0,
    "VD Offline Count": 0,
    "PD Count": 26,
    "PD Drive Count": 24,
    "Critical Predictive Failure PD Drive Count": 0,
    "Failed PD Drive Count": 0,
    "Memory Correctable Errors": 0,
    "Memory Uncorrectable Errors": 0,
    "ECC Bucket Count": 0,
    "Preserved Cache Present": "No",
    "System Reboot Required": "No",
    "System Shutdown Required": "No",
    "Controller Reset Required": "No",
    "Security Key Assigned": "No",
    "Security Type": "None",
    "Failed to get Security key on bootup": "No",
    "Bios was not detected during boot": "No",
    "Boot Time Secret Key Provider": "OOB,In-band",
    "EKM Key Provider": "OOB,In-band",
    "Controller must be rebooted to complete security operation": "No",
    "Controller has booted into safe mode": "No",
    "Controller has trial features enabled": "No",
    "Personality Change Pending": "No",
    "Security Key Rekey Pending": "No",
    "Reconfigure types": "Change the format option only for existing name-spaces",
    "Controller Personality": "RAID"
}

HWCFG = {
    "NVRAM": "Present",
    "NVRAM Size(KiB)": 128,
    "DDR Memory Size(MiB)": 4096,
    "Flash": "Present",
    "NOR Flash Size(MiB)": 32,
    "CacheVault Flash Size(MiB)": 22170,
    "OCM Memory": "Present",
    "OCM Memory Size(MiB)": 15,
    "Current Size of FW Cache(MiB)": 3877,
    "DDR Width": "72-bit",
    "Energy Pack": "Present",
    "Upgrade Key": "Absent",
    "Upgrade Key Slot": "Present",
    "On Board Expander": "Absent",
    "Temperature Sensor for Chip": "Present",
    "Temperature Sensor for Board": "Present",
    "Upgradable Board Logic": "Present",
    "PCI Switch": "Absent",
    "Serial Debugger": "Present",
    "Chip temperature(C)": 62,
    "Board temperature(C)": 46,
    "Controller Fan": "Absent"
}

DRIVE_DETAIL = {
    "Shield Counter": 0,
    "Temperature(C)": 40,
    "Serial Number": "WP00MLCA0000E2426EZU",
    "Vendor": "SEAGATE ",
    "Model": "ST10000NM018B   ",
    "WWN": "5000C500EF7DE7D4",
    "Firmware Revision Level": "E001",
    "Firmware Release Number": "01110618",
    "Logical Sector Size": "512B",
    "Physical Sector Size": "4 KiB",
    "Raw size": "9.095 TiB [0x48c400000 Sectors]",
    "Coerced size": "9.094 TiB [0x48c300000 Sectors]",
    "Capable Speed": "12.0Gb/s",
    "Capable Link Width": "x1",
    "Negotiated Link Width": "x1",
    "Drive position": "DriveGroup:0, Span:0, Row:0",
    "Sequence Number": 2,
    "Commissioned Spare": "No",
    "Emergency Spare": "No",
    "Successful Shield Diagnostics completed on(Localtime yyyy/mm/dd hh:mm:sec)": "NA",
    "SED Capable": "No",
    "ISE Capable": "No",
    "Unmap Capable for Single Drive RAID 0 VDs": "No",
    "Unmap Capable for RAID 0 VDs": "No",
    "Unmap Capable for RAID 1 VDs": "No",
    "Unmap Capable for RAID 5/6 VDs": "No",
    "Unmap Capable": "No",
    "Writesame Unmap Capable for Single Drive RAID 0 VDs": "No",
    "Writesame Unmap Capable for RAID 0 VDs": "No",
    "Writesame Unmap Capable for RAID 1 VDs": "No",
    "Writesame Unmap Capable for RAID 5/6 VDs": "No",
    "Writesame Unmap Capable": "No",
    "T10 Power Mode": "Yes",
    "Needs EKM Attention": "No",
    "Secured By EKM": "No",
    "Certified": "Yes",
    "Supported Data Format": "None",
    "Hard Disk Drive RPM": 7200,
    "Device port count": 1,
    "Path Information": [
        {
            "SASAddress": "0x5000c500ef7de7d5",
            "DevicePID": 293,
            "Path": "Primary",
            "ConnectorIndex": 1,
            "Negotiated Speed": "12.0Gb/s",
            "Num Phys/Lanes used": 1
        }
    ],
    "Connector Information": [
        {
            "ConnId": 1,
            "Name": "C0.0",
            "Location": "Internal",
            "Type": "SFF-8654 8I"
        },
        {
            "ConnId": 1,
            "Name": "C0.1",
            "Location": "Internal",
            "Type": "SFF-8654 8I"
        }
    ],
    "LU/NS Properties": {
        "Media Error Count": 0,
        "Other Error Count": 0,
        "Predictive Failure Count": 0,
        "Last Predictive Failure Event Sequence Number": 0,
        "Logical Sector Size": "512B",
        "Physical Sector Size": "4 KiB",
        "Raw size": "9.095 TiB [0x48c400000 Sectors]",
        "Coerced size": "9.094 TiB [0x48c300000 Sectors]",
        "FW managed drive security": "No",
        "Secured": "No",
        "Locked": "No",
        "PI Formatted": "No",
        "PI type": 1,
        "Number of bytes of user data in LBA": "512B",
        "Current Write Cache": "Off",
        "Default Write Cache": "On",
        "Write Cache Changeable": "Yes"
    },
    "Inquiry Data": "00 00 07 12 8b 01 10 02 53 45 41 47 41 54 45 20 53 54 31 30 30 30 30 4e 4d 30 31 38 42 20 20 20 45 30 30 31 57 50 30 30 4d 4c 43 41 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 a2 0c 60 20 e0 04 60 04 c0 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 43 6f 70 79 72 69 67 68 74 20 28 63 29 20 32 30 32 31 20 53 65 61 67 61 74 65 20 41 6c 6c 20 "
}


# ---------------------------------------------------------------------------------------------
# The host.

# The drive temperatures of the sample, by enclosure and slot.
SAMPLE_TEMPERATURES = {
    306: [40, 43, 45, 41, 40, 44, 45, 40, 40, 43, 45, 40],
    320: [41, 46, 46, 41, 39, 48, 46, 41, 39, 46, 45, 41],
}
DRIVE_SIZE = "9.094 TiB"


def host():
    drives = []
    for eid, first_pid in ((306, 293), (320, 307)):
        for slot in range(12):
            dg = len(drives)
            drives.append({
                "eid": eid, "slot": slot, "pid": first_pid + slot, "dg": dg, "row": 0,
                "state": "Conf", "status": "Online",
                "temp": SAMPLE_TEMPERATURES[eid][slot] - 10,
                "media": 0, "other": 0, "predictive": 0, "shield": 0,
                "seq": 6 if (eid, slot) == (320, 11) else 2,
            })
    # One single-drive RAID0 per drive group: drive group N holds virtual drive N + 1.
    groups = [{"dg": d["dg"], "vd": d["dg"] + 1, "type": "RAID0", "size": DRIVE_SIZE,
               "state": "Optl"} for d in drives]
    return {
        "cli": CLI_VERSION,
        "health": "Optimal",
        "chip": 62,
        "board": 46,
        "memCorrectable": 0,
        "memUncorrectable": 0,
        "preserved": "No",
        "pack": {"Type": "Supercap", "SubType": "FBU345", "Voltage(mV)": 9184,
                 "Temperature(C)": 38, "Status": "Optimal"},
        "groups": groups,
        "drives": drives,
        "edit": BASE_EDIT,
    }


# ---------------------------------------------------------------------------------------------
# Rendering.


def serial(d):
    return "ZVD%03d%02d0000E2426EZU" % (d["eid"], d["slot"])


def wwn(d):
    return "5000C500E0%03X%02X0" % (d["eid"], d["slot"])


def inquiry(d):
    # The sample's inquiry data with the first eight characters of the serial number (bytes
    # 36 to 43) replaced.
    parts = DRIVE_DETAIL["Inquiry Data"].split(" ")
    parts[36:44] = ["%02x" % ord(ch) for ch in serial(d)[:8]]
    return " ".join(parts)


def command_status(m, description="None"):
    return {"CLI Version": m["cli"], "Operating system": OS_NAME, "Controller": "0",
            "Status": "Success", "Description": description}


def pd_row(d):
    return {
        "EID:Slt": "%d:%d" % (d["eid"], d["slot"]), "PID": d["pid"], "State": d["state"],
        "Status": d["status"], "DG": d["dg"], "Size": DRIVE_SIZE, "Intf": "SAS", "Med": "HDD",
        "SED_Type": "-", "SeSz": "512B", "Model": "ST10000NM018B   ", "Sp": "U",
        "LU/NS Count": 1, "Alt-EID": "-",
    }


def lu_row(d):
    return {"PID": d["pid"], "LUN/NSID": "0/-", "Status": d["status"], "Size": DRIVE_SIZE}


def topology(m):
    rows = []
    for g in m["groups"]:
        group = {"DG": g["dg"], "Span": "-", "Row": "-", "EID:Slot": "-", "PID": "-",
                 "Type": g["type"], "State": "-", "Status": "-", "BT": "N", "Size": g["size"],
                 "PDC": "dsbl", "Secured": "N", "FSpace": "N"}
        rows.append(group)
        rows.append(dict(group, Span=0))
        for d in sorted((d for d in m["drives"] if d["dg"] == g["dg"]), key=lambda d: d["row"]):
            rows.append({"DG": g["dg"], "Span": 0, "Row": d["row"],
                         "EID:Slot": "%d:%d" % (d["eid"], d["slot"]), "PID": d["pid"],
                         "Type": "DRIVE", "State": d["state"], "Status": d["status"], "BT": "N",
                         "Size": DRIVE_SIZE, "PDC": "dsbl", "Secured": "N", "FSpace": "-"})
    return rows


def enclosure(eid):
    return {"EID": eid, "State": "OK", "DeviceType": "Enclosure", "Slots": 12, "PD": 12,
            "Partner-EID": "-", "Multipath": "No", "PS": 1, "Fans": 0, "TSs": 3, "Alms": 1,
            "SIM": 0, "ProdID": "380-23710-3001  "}


def controller_entry(m):
    groups, drives = m["groups"], m["drives"]
    status = dict(STATUS)
    status.update({
        "Controller Status": m["health"],
        "VD Count": len(groups),
        "VD Degraded Count": sum(1 for g in groups if g["state"] in ("Dgrd", "Pdgd")),
        "VD Offline Count": sum(1 for g in groups if g["state"] == "OfLn"),
        "Failed PD Drive Count": sum(1 for d in drives if d["status"] in ("Failed", "Offline")),
        "Memory Correctable Errors": m["memCorrectable"],
        "Memory Uncorrectable Errors": m["memUncorrectable"],
        "Preserved Cache Present": m["preserved"],
    })
    hwcfg = dict(HWCFG)
    hwcfg["Chip temperature(C)"] = m["chip"]
    hwcfg["Board temperature(C)"] = m["board"]
    data = {
        "Basics": BASICS, "Version": VERSION, "HostInterface": HOST_INTERFACE,
        "DeviceInterface": DEVICE_INTERFACE, "Status": status,
        "Supported Controller operations": CONTROLLER_OPS,
        "External Key Management": KEY_MANAGEMENT, "Supported PD operations": PD_OPS,
        "Supported VD operations": VD_OPS, "HwCfg": hwcfg, "Max. Supported Config": MAX_CONFIG,
        "Properties": PROPERTIES, "Capabilities": CAPABILITIES, "NVCache Information": NVCACHE,
        "Scheduled Tasks": SCHEDULED_TASKS, "Secure Boot Details": SECURE_BOOT,
        "Security Protocol Details": SECURITY_PROTOCOL,
        "Drive Groups": len(groups),
        "TOPOLOGY": topology(m),
        "Virtual Drives": len(groups),
        "VD LIST": [{"DG/VD": "%d/%d" % (g["dg"], g["vd"]), "TYPE": g["type"],
                     "State": g["state"], "Access": "RW", "CurrentCache": "NR,WB",
                     "DefaultCache": "NR,WB", "Size": g["size"], "Name": ""} for g in groups],
        "Physical Drives": len(drives),
        "PD LIST": [pd_row(d) for d in drives],
        "LU/NS LIST": [lu_row(d) for d in drives],
        "Enclosures": 2,
        "Enclosure List": [enclosure(306), enclosure(320)],
        "Energy Pack Info": [m["pack"]],
    }
    return {"Command Status": command_status(m), "Response Data": data}


def drive_entry(d):
    detail = copy.deepcopy(DRIVE_DETAIL)
    detail.update({
        "Shield Counter": d["shield"],
        "Temperature(C)": d["temp"],
        "Serial Number": serial(d),
        "WWN": wwn(d),
        "Drive position": "DriveGroup:%d, Span:0, Row:%d" % (d["dg"], d["row"]),
        "Sequence Number": d["seq"],
        "Inquiry Data": inquiry(d),
    })
    second = d["eid"] == 320
    detail["Path Information"][0].update({
        "SASAddress": "0x" + wwn(d)[:-1].lower() + "1", "DevicePID": d["pid"],
        "ConnectorIndex": 3 if second else 1})
    detail["Connector Information"] = [
        {"ConnId": 2 if second else 1, "Name": name, "Location": "Internal",
         "Type": "SFF-8654 8I"}
        for name in (("C1.0", "C1.1") if second else ("C0.0", "C0.1"))]
    detail["LU/NS Properties"].update({
        "Media Error Count": d["media"], "Other Error Count": d["other"],
        "Predictive Failure Count": d["predictive"]})
    return {"Drive Information": pd_row(d), "LU/NS Information": [lu_row(d)],
            "Drive Detailed Information": detail}


def drives_entry(m, drives):
    return {"Command Status": command_status(m, "Show Drive Information Succeeded."),
            "Response Data": {"Drives List": [drive_entry(d) for d in drives]}}


def system_entry(m):
    groups = m["groups"]
    return {
        "Command Status": {"CLI Version": m["cli"], "Operating system": OS_NAME,
                           "Status Code": 0, "Status": "Success", "Description": "None"},
        "Response Data": {
            "Number of Controllers": 1,
            "Host Name": "DEMO-STOR02",
            "Operating System ": OS_NAME,
            "SL8 Library Version": "08.0507.0000",
            "System Overview": [{
                "Ctrl": 0, "Product Name": "MegaRAID 9660-16i Tri-Mode Storage Adapter",
                "SASAddress": "0X500062B22066D540", "Personality": "RAID",
                "Status": m["health"], "PD(s)": len(m["drives"]), "VD(s)": len(groups),
                "VNOpt": sum(1 for g in groups if g["state"] != "Optl"),
                "EPack": m["pack"]["Status"]}],
            "ASO": [{"Ctrl": 0, "RP": "U", "R0/00": "U", "R1/10": "U", "R5/50": "U",
                     "R6/60": "U", "JBOD": "U"}],
        },
    }


def render(m, layout):
    """Every report of the host: {file name: content}."""
    def response(entry):
        members = ["\t" + json.dumps(k) + " : " + layout(v, 1) for k, v in entry.items()]
        return ("{\n\"_edited\": " + json.dumps("from " + SOURCE + ": " + m["edit"]) +
                ",\n\"Controllers\":[\n{\n" + ",\n".join(members) + "\n}\n]\n}\n")

    drives = m["drives"]
    f = {
        "show.json": response(system_entry(m)),
        "cALL.json": response(controller_entry(m)),
        "c0.json": response(controller_entry(m)),
        "cALL_eALL_sALL.json": response(drives_entry(m, drives)),
        "c0_eALL_sALL.json": response(drives_entry(m, drives)),
    }
    for eid in (306, 320):
        f["c0_e%d_sALL.json" % eid] = response(drives_entry(m, [d for d in drives
                                                                if d["eid"] == eid]))
    for d in drives:
        f["c0_e%d_s%d.json" % (d["eid"], d["slot"])] = response(drives_entry(m, [d]))
    return f


# ---------------------------------------------------------------------------------------------
# Variants.


def find_drive(m, eid, slot):
    for d in m["drives"]:
        if d["eid"] == eid and d["slot"] == slot:
            return d
    raise KeyError((eid, slot))


def degraded(m):
    # The first six drives of enclosure 306 form one RAID6 (drive group 0, virtual drive 1) in
    # place of six RAID0s. Slot 2 went offline and slot 1 rebuilds: no redundancy is left.
    six = [find_drive(m, 306, s) for s in range(6)]
    for row, d in enumerate(six):
        d["dg"], d["row"] = 0, row
    m["groups"] = [g for g in m["groups"] if g["dg"] not in range(1, 6)]
    m["groups"][0].update(type="RAID6", size="36.375 TiB", state="Dgrd")
    find_drive(m, 306, 1)["status"] = "Rebuild"
    find_drive(m, 306, 2)["status"] = "Offline"
    m["health"] = "Needs Attention"
    return ("drives /c0/e306/s0-s5 form one RAID6 /c0/v1 (drive group 0) instead of six RAID0; "
            "/c0/v1 \"Dgrd\", /c0/e306/s1 \"Rebuild\", /c0/e306/s2 \"Offline\"; controller "
            "status \"Needs Attention\"", {"thresholds.toml": STATE_THRESHOLDS})


def hot_chip(m):
    m["chip"] = 97
    return "\"Chip temperature(C)\" 97 (the sample: 62)", {}


def media_errors(m):
    d = find_drive(m, 320, 4)
    d["media"] = 12
    d["other"] = 3
    return ("/c0/e320/s4 \"Media Error Count\" 12 and \"Other Error Count\" 3 (the sample: 0)",
            {})


def perccli2_battery(m):
    m["cli"] = PERCCLI2_VERSION
    m["pack"] = {"Type": "Battery", "SubType": "None", "Voltage(mV)": 3891,
                 "Temperature(C)": 35, "Status": "Optimal"}
    return ("the controller reports answered by PercCli2 008.0004 (its version), with a "
            "battery in place of the supercap as a PERC H965i reports one",
            {"dialect": "perccli2\n"})


# Variant name, what it changes, and which files to keep when other files change as well.
VARIANTS = [
    ("storcli2-degraded", degraded, None),
    ("storcli2-hot-chip", hot_chip, None),
    ("storcli2-media-errors", media_errors, None),
    # The version and the pack matter in the controller report; the other reports stay the
    # base's.
    ("perccli2-battery", perccli2_battery, {"cALL.json", "c0.json"}),
]


def notice(edits):
    lines = [
        "# Where these reports come from",
        "",
        "The reports in this folder (and in its base folders) are edited from real StorCLI2 "
        "output of a MegaRAID 9660-16i host, published in the test data of scality/raidmgmt "
        "under the Apache License 2.0 (see ../LICENSE-Apache-2.0): "
        "pkg/implementation/controllergetter/testdata/storcli2/c0.json, "
        "pkg/implementation/physicaldrivegetter/testdata/storcli2/show/all.json and "
        "pkg/implementation/controllergetter/testdata/storcli2/all.json. "
        "tools/storcli-sim/storcli2_scenarios.py renders them.",
        "",
        "Changed:",
        "",
    ]
    lines += ["- " + e for e in edits]
    return "\n".join(lines) + "\n"


def scenarios(layout):
    """The StorCLI2 scenario folders: {folder name: {file name: content}}."""
    base_model = host()
    base = render(base_model, layout)
    out = {"storcli2": dict(base, **{"dialect": "storcli2\n", "NOTICE.md": notice([BASE_EDIT])})}
    for name, change, keep in VARIANTS:
        m = host()
        edit, extra = change(m)
        # A report the edit leaves as it was is the base's; the others say both edits.
        same = {k for k, v in render(m, layout).items() if base.get(k) == v}
        m["edit"] = BASE_EDIT + "; " + edit
        files = {k: v for k, v in render(m, layout).items()
                 if k not in same and (keep is None or k in keep)}
        files.update(extra)
        files["NOTICE.md"] = notice([BASE_EDIT, edit])
        files["base"] = "../storcli2\n"
        out[name] = files
    return out
