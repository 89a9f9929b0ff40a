#!/usr/bin/env python3
"""Serves a built site folder on 127.0.0.1 (port as given, 0 for any free one), .wasm as
application/wasm; prints the address once it listens. With --policy, every response carries the
content security policy a careful host sends (or the one given as --policy=POLICY).

    serve_site.py [--policy[=POLICY]] FOLDER [PORT]
"""
import errno
import functools
import http.server
import socket
import sys

# What a careful host allows: the site's own files, and WebAssembly compiled from them.
CAREFUL_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # Keeps connections open between requests, as any web host does.
    protocol_version = "HTTP/1.1"
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".svg": "image/svg+xml",
        ".woff2": "font/woff2",
        ".webmanifest": "application/manifest+json",
    }
    policy = None

    def end_headers(self):
        if self.policy:
            self.send_header("Content-Security-Policy", self.policy)
        super().end_headers()

    def setup(self):
        super().setup()
        # Headers and body leave in separate writes: without this the body of a kept-open
        # connection waits for the client's delayed acknowledgement, some 40 ms.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def log_message(self, format, *args):
        pass


def main():
    # Problems are said in the words of scripts/web.sh, whose PORT comes here.
    arguments = sys.argv[1:]
    policy = None
    if arguments and arguments[0].startswith("--policy"):
        option = arguments.pop(0)
        policy = option.partition("=")[2] if "=" in option else CAREFUL_POLICY
    if not arguments:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder, port = arguments[0], arguments[1] if len(arguments) > 1 else "8080"
    if not port.isdigit() or int(port) > 65535:
        print(f"web: PORT must be a port number from 0 to 65535, not {port!r}", file=sys.stderr)
        return 2
    port = int(port)
    handler = functools.partial(type("PolicyHandler", (SiteHandler,), {"policy": policy}), directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        why = "is busy: another program listens on it" if error.errno == errno.EADDRINUSE else f"cannot be used: {error.strerror}"
        print(f"web: port {port} {why}; choose another with PORT, for example PORT={port % 65535 + 1} bash scripts/web.sh",
              file=sys.stderr)
        return 1
    with server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    sys.exit(main())
