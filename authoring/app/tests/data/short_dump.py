# qsddump's tree with every run of 1024 bytes or more shown as its length
# and digest, so that a presentation with pictures reads as its records.
import hashlib
import re
import sys

def shorten(match):
    data = bytes.fromhex(match.group(1))
    return "<%d bytes sha256 %s>" % (len(data), hashlib.sha256(data).hexdigest()[:16])

text = sys.stdin.read()
sys.stdout.write(re.sub(r"<((?:[0-9A-F]{2} ){1023,}[0-9A-F]{2})>", shorten, text))
