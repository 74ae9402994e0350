"""Serves the browser build for play: serve.py SITE_DIR PORT."""
import os
import sys
import threading

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webserver  # noqa: E402

site, port = sys.argv[1], int(sys.argv[2])
server, _ = webserver.start(site, os.path.dirname(os.path.abspath(__file__)), port)
print("web: Forest Hunt is served at http://127.0.0.1:%d/ (Ctrl-C stops it)" % server.server_address[1], flush=True)
try:
    threading.Event().wait()
except KeyboardInterrupt:
    server.shutdown()
