# Prints the revision, author and last author of a compound file's summary
# information as "revision|author|last author", or "none" without one;
# property ids given after the file name are printed instead.
import sys

import olefile

ole = olefile.OleFileIO(sys.argv[1])
if not ole.exists("\x05SummaryInformation"):
    print("none")
    sys.exit(0)
props = ole.getproperties("\x05SummaryInformation")


def text(pid):
    value = props.get(pid, b"")
    return value.decode("cp1252") if isinstance(value, bytes) else str(value)


ids = [int(pid) for pid in sys.argv[2:]] or [9, 4, 8]
print("|".join(text(pid) for pid in ids))
