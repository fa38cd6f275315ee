# The notes pages (SLNT) of qsddump's tree, each followed by the text its
# text record holds (its "tdtx" entry), so that a saved presentation's
# speaker notes read as their records and their words.
import re
import sys

lines = sys.stdin.read().splitlines()
out = []
depth = None
block = []
for line in lines:
    stripped = line.lstrip()
    indent = len(line) - len(stripped)
    if depth is None and stripped.startswith("SLNT {"):
        depth = indent
        block = [line[depth:]]
        continue
    if depth is not None:
        block.append(line[depth:])
        if indent == depth and stripped == "}":
            out.extend(block)
            for payload in re.findall(r"<((?:[0-9A-F]{2} ?)+)>", "\n".join(block)):
                data = bytes.fromhex(payload)
                at = data.find(b"tdtx")
                if at >= 0:
                    length = int.from_bytes(data[at + 4:at + 8], "little")
                    out.append("text: " + data[at + 8:at + 8 + length].rstrip(b"\0").decode("latin-1"))
            depth = None
sys.stdout.write("\n".join(out) + ("\n" if out else ""))
