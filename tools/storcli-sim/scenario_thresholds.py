"""What the scenarios of both StorCLI generations share, imported by both generators."""

# The thresholds the state scenarios bring along (scripts/demo.sh reads them over the built-in
# ones): the virtual drive and drive states judged at both levels. The simulator never reads
# this file: no response or sidecar ends in ".toml".
STATE_THRESHOLDS = """\
# Read over the built-in thresholds (-D): the virtual drive and drive states at both levels.
[Warning]
VirtualDriveState = true
PhysicalDriveState = true

[Critical]
VirtualDriveState = true
PhysicalDriveState = true
"""
