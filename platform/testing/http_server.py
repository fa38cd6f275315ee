# A python HTTP server on 127.0.0.1 for tests: serves the folder given as
# its first argument, prints its port and serves until its standard input
# closes (or ten minutes pass). With a second argument, HTML files are sent
# as "text/html; charset=" that name (else as plain "text/html"). Every
# request's path and status is logged, one a line, into the third argument.
import http.server
import os
import sys
import threading

root, charset, log_path = sys.argv[1], sys.argv[2], sys.argv[3]


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)

    def guess_type(self, path):
        kind = super().guess_type(path)
        if kind == "text/html" and charset:
            return "text/html; charset=" + charset
        return kind

    def log_request(self, code="-", size="-"):
        with open(log_path, "a", encoding="utf-8", errors="backslashreplace") as log:
            log.write("%s %s\n" % (code, self.path))

    def log_message(self, format, *args):
        pass


def watch_stdin():
    sys.stdin.read()
    os._exit(0)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
threading.Thread(target=watch_stdin, daemon=True).start()
threading.Timer(600, lambda: os._exit(0)).start()
server.serve_forever()
