#!/usr/bin/env python3
"""A small HTTP(S) server on loopback for the HTTP client's tests.

Binds 127.0.0.1 on a port the system picks, prints the port on the first line of stdout and serves
a few fixed paths. With --tls DIR it makes a self-signed certificate for 127.0.0.1 in DIR (cert.pem,
key.pem) and speaks HTTPS. It stops by itself when its stdin closes (the test ended or died) or
after two minutes.
"""
import argparse
import http.server
import os
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse

MIB = 1 << 20
LIFETIME_S = 120
SILENT_S = 60

ROUTES = {
    "/ok": (200, b'{"onopen": 1.9, "timeshow": 30}'),
    "/missing": (404, b"no such file"),
    "/exact": (200, b"a" * MIB),
    "/big": (200, b"b" * (MIB + 1)),
    "/binary": (200, bytes([0xFF, 0xFE, 0x00, 0x80, 0x61, 0xC3, 0x28, 0xED, 0xA0, 0x80])),
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        if self.path == "/silent":
            # Accepts the request and never answers; the socket closes when the client gives up.
            time.sleep(SILENT_S)
            return
        if self.path == "/redirect":
            self.send_response(302)
            self.send_header("Location", "/ok")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if self.path == "/big-unsized":
            # No length up front: the client only learns the size while reading.
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            try:
                for _ in range(4):
                    self.wfile.write(b"c" * (MIB // 2))
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        if self.path.startswith("/text?"):
            # Serves the URL-encoded "body" parameter as it stands: the tests' own bodies.
            query = urllib.parse.parse_qs(self.path[len("/text?"):], keep_blank_values=True)
            status, body = 200, query.get("body", [""])[0].encode()
        else:
            status, body = ROUTES.get(self.path, (404, b"unknown path"))
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass


class QuietServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # Clients that give up mid-transfer are what several tests do on purpose.
        pass


def make_certificate(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
         "-keyout", key, "-out", cert],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def stop_when_stdin_closes():
    sys.stdin.read()
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tls", metavar="DIR")
    args = parser.parse_args()

    server = QuietServer(("127.0.0.1", 0), Handler)
    if args.tls:
        cert, key = make_certificate(args.tls)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    threading.Timer(LIFETIME_S, lambda: os._exit(0)).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
