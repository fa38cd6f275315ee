# Lists a compound file as olefile sees it: "D path" for storages and
# "S path size crc32" for streams, sorted. Any defect olefile counts as
# incorrect makes it fail.
import sys
import zlib

import olefile

ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
lines = []
for entry in ole.listdir(streams=True, storages=True):
    path = "/".join(entry)
    if ole.get_type(entry) == olefile.STGTY_STREAM:
        data = ole.openstream(entry).read()
        lines.append("S %s %d %08x" % (path, len(data), zlib.crc32(data) & 0xFFFFFFFF))
    else:
        lines.append("D %s" % path)
for line in sorted(lines):
    print(line)
