#!/usr/bin/env python3
"""Many autoplaying clients in one lottamo process (--clients N) against the local server, both
optionally pinned to the same cores (--cpus 0,1 runs them under taskset). The server gets one
game, starting after the crowd has had time to sign in, and no bots. Measured from outside: CPU
and resident memory of the client process and of the server (from /proc, sampled each second),
how many clients reached the lobby, entered the game and saw its every call, and the server's
picture requests (per distinct picture, and those for pictures it does not have).

  harness.py --client build/app/lottamo [--clients 100] [--cpus 0,1] [--lead 60]
             [--call-ms 1000] [--timeout 600]

Prints one JSON line with the figures and a short table. With --idle SECONDS no game is added:
once every client is in the lobby (or 20 s have passed with --quiet, which runs one headless
client without the autoplayer and its --events lines), the client's CPU share over that many
seconds is printed instead.
"""
import argparse
import collections
import json
import os
import resource
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
TICKS = os.sysconf("SC_CLK_TCK")
# Where the server's /images/ answers from.
IMAGES = [os.path.join(ROOT, "assets", "generated", "prizes"), os.path.join(ROOT, "server", "images")]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def pinned(cpus, command):
    return ["taskset", "-c", cpus, *command] if cpus else command


class Server:
    def __init__(self, folder, cpus):
        settings = os.path.join(folder, "server.json")
        with open(settings, "w") as f:
            json.dump({"bots_per_game": 0, "cadence": "fast",
                       "timing": {"classic_every_seconds": 86400, "real_every_seconds": 86400}},
                      f)
        self.config = os.path.join(folder, "client.json")
        self.process = subprocess.Popen(
            pinned(cpus, ["node", os.path.join(ROOT, "server", "src", "main.js"), "--settings",
                          settings, "--port", "0", "--data", os.path.join(folder, "server-data"),
                          "--bots", "0", "--control", "--write-client-config", self.config]),
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        listening = json.loads(self.process.stdout.readline())
        self.control_url = listening["control_url"]
        threading.Thread(target=self.process.stdout.read, daemon=True).start()

    def control(self, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.control_url + path, data=data,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=30) as answer:
            return json.loads(answer.read())

    def close(self):
        self.process.terminate()
        self.process.wait()


class Crowd:
    """The client process and what its --events lines say, per client."""

    def __init__(self, binary, config, data_dir, clients, cpus, quiet=False):
        # One client is the ordinary headless autoplayer; more share one process.
        crowd = ["--clients", str(clients)] if clients > 1 else ["--headless", "--autoplay"]
        play = ["--headless"] if quiet else [*crowd, "--games", "1", "--events"]
        self.process = subprocess.Popen(
            pinned(cpus, [binary, "--config", config, "--data-dir", data_dir, *play]),
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.lock = threading.Lock()
        self.lobby, self.entered, self.results = set(), set(), collections.Counter()
        self.calls = collections.defaultdict(int)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            try:
                e = json.loads(line)
            except ValueError:
                continue
            client, event = e.get("client", 0), e.get("event")
            with self.lock:
                if event == "lobby":
                    self.lobby.add(client)
                elif event == "game_entered":
                    self.entered.add(client)
                elif event == "call":
                    self.calls[client] = max(self.calls[client], e.get("count", 0))
                elif event == "result":
                    self.results[e.get("result", "")] += 1


def idle(args):
    with tempfile.TemporaryDirectory(prefix="lottamo-idle-") as folder:
        server = Server(folder, args.cpus)
        try:
            crowd = Crowd(args.client, server.config, os.path.join(folder, "crowd"),
                          args.clients, args.cpus, quiet=args.quiet)
            began = time.monotonic()
            while time.monotonic() - began < (20 if args.quiet else args.timeout):
                with crowd.lock:
                    if not args.quiet and len(crowd.lobby) == args.clients:
                        break
                time.sleep(0.5)
            time.sleep(2)
            pid = crowd.process.pid
            cpu0, t0 = cpu_seconds(pid), time.monotonic()
            time.sleep(args.idle)
            share = (cpu_seconds(pid) - cpu0) / (time.monotonic() - t0)
            memory = rss_mb(pid)
            crowd.process.kill()
            crowd.process.wait()
        finally:
            server.close()
    mode = "headless, no autoplayer" if args.quiet else "autoplaying with --events"
    print(json.dumps({"clients": args.clients, "mode": mode, "idle_s": args.idle,
                      "cpu_share": round(share, 4), "rss_mb": round(memory, 1)}))
    print(f"{args.clients} client(s) {mode}, idle in the lobby {args.idle} s: "
          f"{share * 100:.2f} % of a core, {memory:.1f} MB")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--clients", type=int, default=100)
    parser.add_argument("--cpus", default="", help="taskset core list for client and server")
    parser.add_argument("--lead", type=int, default=60, help="seconds until the game starts")
    parser.add_argument("--call-ms", type=int, default=1000)
    parser.add_argument("--timeout", type=int, default=600)
    parser.add_argument("--idle", type=int, default=0)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if args.idle:
        return idle(args)

    with tempfile.TemporaryDirectory(prefix="lottamo-crowd-") as folder:
        server = Server(folder, args.cpus)
        try:
            server.control("games", {"kind": 0, "in_seconds": args.lead, "bots": 0,
                                            "call_interval_ms": args.call_ms})
            began = time.monotonic()
            crowd = Crowd(args.client, server.config, os.path.join(folder, "crowd"),
                          args.clients, args.cpus)
            pids = {"client": crowd.process.pid, "server": server.process.pid}
            children_before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start_cpu = {k: cpu_seconds(p) for k, p in pids.items()}
            peak = {k: 0.0 for k in pids}
            all_in_lobby_s = None
            while crowd.process.poll() is None and time.monotonic() - began < args.timeout:
                for k, p in pids.items():
                    try:
                        peak[k] = max(peak[k], rss_mb(p))
                    except OSError:
                        pass
                with crowd.lock:
                    if all_in_lobby_s is None and len(crowd.lobby) == args.clients:
                        all_in_lobby_s = time.monotonic() - began
                time.sleep(1)
            wall = time.monotonic() - began
            used = {}
            for k, p in pids.items():
                try:
                    used[k] = cpu_seconds(p) - start_cpu[k]
                except OSError:
                    used[k] = None
            finished = crowd.process.poll() is not None
            if not finished:
                crowd.process.kill()
            crowd.process.wait()
            # The client is the only child reaped meanwhile: its whole life's CPU.
            children = resource.getrusage(resource.RUSAGE_CHILDREN)
            used["client"] = (children.ru_utime - children_before.ru_utime +
                              children.ru_stime - children_before.ru_stime)
            state = server.control("state")
            counts = server.control("hostile/counts")
        finally:
            server.close()

    # The one game there is: the calls the server made in it.
    called = max((g.get("calls", 0) for g in state.get("finished", [])), default=0)
    pictures = counts.get("images", {})
    missing = {p: n for p, n in pictures.items()
               if not any(os.path.isfile(os.path.join(folder, p)) for folder in IMAGES)}
    with crowd.lock:
        saw_every = sum(1 for c in crowd.calls.values() if called and c == called)
        report = {
            "clients": args.clients, "cpus": args.cpus or "all", "wall_s": round(wall, 1),
            "finished": finished, "exit": crowd.process.returncode,
            "in_lobby": len(crowd.lobby), "all_in_lobby_s": all_in_lobby_s,
            "entered_game": len(crowd.entered), "server_calls": called,
            "saw_every_call": saw_every, "results": dict(crowd.results),
            "client_cpu_s": used["client"], "server_cpu_s": used["server"],
            "client_peak_rss_mb": round(peak["client"], 1),
            "server_peak_rss_mb": round(peak["server"], 1),
            "picture_requests": sum(pictures.values()), "distinct_pictures": len(pictures),
            "max_requests_per_picture": max(pictures.values(), default=0),
            "requests_for_missing_pictures": sum(missing.values()),
            "missing_pictures": sorted(missing),
        }
    print(json.dumps(report))
    n = args.clients
    per = lambda v: f"{v / n:.3f}" if v is not None else "-"
    print(f"{n} clients ({report['cpus']} cores), {report['wall_s']} s: "
          f"{report['in_lobby']} in the lobby (all by {all_in_lobby_s} s), "
          f"{report['entered_game']} in the game, {saw_every} saw all {called} calls")
    print(f"client process: {report['client_cpu_s']} CPU s ({per(report['client_cpu_s'])} a "
          f"client), peak {report['client_peak_rss_mb']} MB "
          f"({report['client_peak_rss_mb'] / n:.2f} MB a client); server: "
          f"{report['server_cpu_s']} CPU s, peak {report['server_peak_rss_mb']} MB")
    print(f"pictures: {report['picture_requests']} requests for {len(pictures)} distinct "
          f"({report['picture_requests'] / max(1, len(pictures) * n):.2f} a client a picture), "
          f"{report['requests_for_missing_pictures']} for pictures the server does not have")
    return 0 if finished and crowd.process.returncode == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
