#!/usr/bin/env python3
"""Live-channel ingest: one socket.io server sends COUNT small events (about 150 bytes of JSON each)
as fast as it can, once to our client and once to the Node socket.io-client. Each client runs as a
child process and is measured around its whole life with wait4 (user + system CPU, peak RSS); the
events per second come from each client's own clock, from asking for the flood to its end.

  harness.py --client PATH/live_ingest_client [--count 200000] [--rounds 1]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))


def make_certificates(folder):
    """A throw-away CA and a server certificate for 127.0.0.1, made with the openssl tool."""
    def run(*args):
        subprocess.run(["openssl", *args], cwd=folder, check=True, capture_output=True)

    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"]
    run("req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "1",
        "-subj", "/CN=live-ingest-ca")
    run("req", *ec, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1")
    with open(os.path.join(folder, "ext.cnf"), "w") as ext:
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n")
    run("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
        "-CAcreateserial", "-out", "server.pem", "-days", "1", "-extfile", "ext.cnf")
    return (os.path.join(folder, n) for n in ("ca.pem", "server.pem", "server.key"))


def measure(name, command):
    child = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    output = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit(f"{name} failed (status {status}): {output.strip()}")
    report = json.loads(output.strip().splitlines()[-1])
    cpu = usage.ru_utime + usage.ru_stime
    return {
        "name": name,
        "events": report["events"],
        "cpu_s": cpu,
        "cpu_us_per_event": cpu / report["events"] * 1e6,
        "events_per_s": report["events"] / report["seconds"],
        "peak_rss_mb": usage.ru_maxrss / 1024.0,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--count", type=int, default=200000)
    parser.add_argument("--rounds", type=int, default=1)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="live-ingest-") as folder:
        ca, cert, key = make_certificates(folder)
        server = subprocess.Popen(
            ["node", os.path.join(ROOT, "tests/peers/live/server.js"), "--cert", cert, "--key",
             key, "--quiet"], stdout=subprocess.PIPE, text=True)
        try:
            port = json.loads(server.stdout.readline())["port"]
            url = (f"wss://127.0.0.1:{port}/lottamo/socket.io/?EIO=4&transport=websocket"
                   "&accesstoken=bench")
            count = str(args.count)
            results = []
            for _ in range(args.rounds):
                results.append(measure("C++ SocketIoClient", [args.client, url, ca, count]))
                results.append(measure("Node socket.io-client",
                                       ["node", os.path.join(HERE, "node_client.js"), url, ca,
                                        count]))
        finally:
            server.terminate()
            server.wait()

    print(f"{args.count} events of ~150 bytes from one socket.io server over TLS, "
          "whole client process measured")
    print(f"{'client':24} {'CPU s':>7} {'CPU us/event':>13} {'events/s':>10} {'peak RSS MB':>12}")
    for r in results:
        print(f"{r['name']:24} {r['cpu_s']:7.3f} {r['cpu_us_per_event']:13.2f} "
              f"{r['events_per_s']:10.0f} {r['peak_rss_mb']:12.1f}")
    ours = [r for r in results if r["name"].startswith("C++")]
    node = [r for r in results if r["name"].startswith("Node")]
    best = lambda rows, key: min(r[key] for r in rows)
    fastest = lambda rows: max(r["events_per_s"] for r in rows)
    print("ratios Node / C++ (best of rounds): "
          f"CPU per event {best(node, 'cpu_us_per_event') / best(ours, 'cpu_us_per_event'):.2f}, "
          f"events/s {fastest(node) / fastest(ours):.2f}, "
          f"peak memory {best(node, 'peak_rss_mb') / best(ours, 'peak_rss_mb'):.2f}")


if __name__ == "__main__":
    main()
