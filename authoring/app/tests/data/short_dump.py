# qsddump's tree with every run of 1024 bytes or more shown as its length
# and digest, so that a presentation with pictures reads as its records;
# the file's save time (LOTS, the wall clock's seconds when it was written)
# is left out, so that saves made at different times read alike.
import hashlib
import re
import sys

def shorten(match):
    data = bytes.fromhex(match.group(1))
    return "<%d bytes sha256 %s>" % (len(data), hashlib.sha256(data).hexdigest()[:16])

text = re.sub(r"^LOTS [0-9]+\n", "", sys.stdin.read(), flags=re.M)
sys.stdout.write(re.sub(r"<((?:[0-9A-F]{2} ){1023,}[0-9A-F]{2})>", shorten, text))
