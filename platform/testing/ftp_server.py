# A pyftpdlib server on 127.0.0.1 for tests. Prints its port, serves until
# its standard input closes (or ten minutes pass). Accounts: "good" with the
# password "secret" owns the root folder; the user "refused" is turned away
# at USER; a file named "undeletable.txt" cannot be deleted and one named
# "refused.bin" cannot be stored. Every command but a password's argument is
# logged, one a line. With a third argument "latin1" the server is one that
# knows nothing of RFC 2640: its FEAT lists no UTF8 and it reads every byte
# of a command as the Latin-1 character of that code.
import logging
import os
import sys
import threading

from pyftpdlib import handlers
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, log_path = sys.argv[1], sys.argv[2]
latin1 = len(sys.argv) > 3 and sys.argv[3] == "latin1"


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        with open(log_path, "a") as log:
            log.write((cmd if cmd == "PASS" else line) + "\n")
        return super().pre_process_command(line, cmd, arg)

    def ftp_USER(self, line):
        if line == "refused":
            self.respond("530 This user is not allowed here.")
            return
        return super().ftp_USER(line)

    def ftp_DELE(self, path):
        if os.path.basename(path) == "undeletable.txt":
            self.respond("550 Not allowed.")
            return
        return super().ftp_DELE(path)

    def decode(self, data):
        return data.decode("latin-1") if latin1 else super().decode(data)

    def push(self, text):
        if not latin1:
            return super().push(text)
        # The control channel below pyftpdlib's own push, which encodes UTF-8.
        handlers.asynchat.async_chat.push(self, text.encode("latin-1", "replace"))

    def ftp_FEAT(self, line):
        if not latin1:
            return super().ftp_FEAT(line)
        push = self.push
        self.push = lambda text: push(text.replace(" UTF8\r\n", ""))
        try:
            return super().ftp_FEAT(line)
        finally:
            del self.push

    def ftp_STOR(self, file, mode="w"):
        if os.path.basename(file) == "refused.bin":
            self.respond("550 Not allowed.")
            return
        return super().ftp_STOR(file, mode)


def watch_stdin():
    sys.stdin.read()
    os._exit(0)


authorizer = DummyAuthorizer()
authorizer.add_user("good", "secret", root, perm="elradfmwMT")
Handler.authorizer = authorizer
Handler.banner = "ready"
# A refused password is answered at once, not after pyftpdlib's pause.
Handler.auth_failed_timeout = 0
logging.basicConfig(level=logging.WARNING)
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
threading.Thread(target=watch_stdin, daemon=True).start()
threading.Timer(600, lambda: os._exit(0)).start()
server.serve_forever()
