# Prints the title and author olefile reads from a compound file's summary
# information property set.
import sys

import olefile

meta = olefile.OleFileIO(sys.argv[1]).get_metadata()
print("%s|%s" % (meta.title.decode("latin-1"), meta.author.decode("latin-1")))
