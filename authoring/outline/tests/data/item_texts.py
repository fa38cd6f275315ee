# The text of every text item in qsddump's tree (read on standard input),
# one item a line, in the file's order.
import re
import sys

for match in re.finditer(r"TXIT <([0-9A-F ]+)>", sys.stdin.read()):
    data = bytes.fromhex(match.group(1))
    at = data.find(b"tdtx")
    if at < 0:
        continue
    length = int.from_bytes(data[at + 4:at + 8], "little")
    text = data[at + 8:at + 8 + length].rstrip(b"\0").decode("latin-1")
    print(text)
