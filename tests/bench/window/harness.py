#!/usr/bin/env python3
"""The client's window as a person runs it: a real X display (Xvfb, drawn by the CPU), the local
game server, and the lottamo executable. Two scenes are measured from outside the process, by
its own accounting in /proc (user + system CPU over a span, resident memory, threads):

  lobby  signed in, the lobby showing and nobody touching it (countdowns tick, tiles update)
  game   playing by itself (--autoplay) on the game page while numbers are called, one a second

  harness.py --client build/app/lottamo [--scene lobby|game] [--screen 1280x720]
             [--seconds 20] [--runs 3] [--vs OTHER/lottamo]

With --vs the two executables run in turn (A B A B ...) and the ratio A/B is taken pair by pair.
Prints one JSON line per run and a summary of medians.
"""
import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
TICKS = os.sysconf("SC_CLK_TCK")

# Games every 30 s, a number a second: the game page is reached quickly and stays busy.
SERVER_SETTINGS = {
    "cadence": "fast",
    "timing": {"classic_every_seconds": 30, "real_every_seconds": 90, "call_interval_ms": 1000,
               "notice_lead_seconds": 12, "claim_grace_seconds": 5},
}


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def status_of(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            values[key] = value.strip()
    return {"rss_mb": int(values["VmRSS"].split()[0]) / 1024,
            "peak_rss_mb": int(values["VmHWM"].split()[0]) / 1024,
            "threads": int(values["Threads"])}


class Display:
    """Xvfb on a free display number, large enough for every screen size measured."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "2048x1536x24", "-nolisten", "tcp"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.name = ":" + f.readline().strip()

    def close(self):
        self.process.terminate()
        self.process.wait()


class Server:
    def __init__(self, folder):
        settings = os.path.join(folder, "server.json")
        with open(settings, "w") as f:
            json.dump(SERVER_SETTINGS, f)
        self.config = os.path.join(folder, "client.json")
        self.process = subprocess.Popen(
            ["node", os.path.join(ROOT, "server", "src", "main.js"), "--settings", settings,
             "--port", "0", "--data", os.path.join(folder, "server-data"),
             "--write-client-config", self.config],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.process.stdout.readline()  # "listening"
        if not os.path.exists(self.config):
            sys.exit("the local server did not start")

    def close(self):
        self.process.terminate()
        self.process.wait()


class Client:
    """One lottamo process with --events; its milestone lines are collected as they come."""

    def __init__(self, binary, display, config, data_dir, screen, extra):
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(
            [binary, "--config", config, "--data-dir", data_dir, "--screen", screen, "--events",
             *extra], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.events = []
        self.lock = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            try:
                event = json.loads(line)
            except ValueError:
                continue
            with self.lock:
                self.events.append(event)
                self.lock.notify_all()

    def wait_for(self, test, timeout):
        deadline = time.monotonic() + timeout
        with self.lock:
            while True:
                for event in self.events:
                    if test(event):
                        return event
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    return None
                self.lock.wait(min(left, 0.5))

    def calls(self):
        with self.lock:
            return sum(1 for e in self.events if e.get("event") == "call")

    def stop(self):
        self.process.send_signal(signal.SIGINT)
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def sample(client, seconds, until=None):
    """CPU share and memory over `seconds` (or until `until()` is true, whichever is first)."""
    pid = client.process.pid
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    while time.monotonic() - start < seconds and not (until and until()):
        time.sleep(0.2)
    cpu, span = cpu_seconds(pid) - start_cpu, time.monotonic() - start
    return dict(core_share=cpu / span, seconds=round(span, 1), **status_of(pid))


def sign_in(binary, display, config, data_dir, screen):
    """A guest session in `data_dir`, so the measured runs open straight into the lobby."""
    client = Client(binary, display, config, data_dir, screen, ["--autoplay"])
    seen = client.wait_for(lambda e: e.get("event") == "signed_in", 60)
    client.stop()
    if not seen:
        sys.exit("the client did not sign in")


def run_lobby(binary, display, config, data_dir, screen, seconds):
    client = Client(binary, display, config, data_dir, screen, [])
    try:
        if not client.wait_for(lambda e: e.get("event") == "lobby", 60):
            sys.exit("the lobby did not show")
        time.sleep(5)  # pictures arrive, the first countdowns tick
        return sample(client, seconds)
    finally:
        client.stop()


def run_game(binary, display, config, data_dir, screen, seconds):
    client = Client(binary, display, config, data_dir, screen, ["--autoplay"])
    try:
        if not client.wait_for(lambda e: e.get("event") == "call" and e.get("count", 0) >= 3, 240):
            sys.exit(f"{binary}: no game with calls was reached; it saw {client.events[-5:]}")
        calls = client.calls()
        over = lambda: client.wait_for(lambda e: e.get("event") in ("result", "game_over"), 0)
        result = sample(client, seconds, until=over)
        result["calls"] = client.calls() - calls
        return result
    finally:
        client.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--vs")
    parser.add_argument("--scene", choices=["lobby", "game"], default="lobby")
    parser.add_argument("--screen", default="1280x720")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    for tool in ("Xvfb", "node"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: run scripts/setup")

    folder = tempfile.mkdtemp(prefix="lottamo-window-bench-")
    display, server = Display(), Server(folder)
    run = run_lobby if args.scene == "lobby" else run_game
    binaries = [("A", args.client)] + ([("B", args.vs)] if args.vs else [])
    results = {name: [] for name, _ in binaries}
    try:
        for name, binary in binaries:
            sign_in(binary, display.name, server.config, os.path.join(folder, name), args.screen)
        for i in range(args.runs):
            for name, binary in binaries:
                r = run(binary, display.name, server.config, os.path.join(folder, name),
                        args.screen, args.seconds)
                r.update(client=name, run=i, scene=args.scene, screen=args.screen)
                results[name].append(r)
                print(json.dumps(r), flush=True)
    finally:
        server.close()
        display.close()
        shutil.rmtree(folder, ignore_errors=True)

    for name, binary in binaries:
        rs = results[name]
        print(f"{name} {binary}: core share {statistics.median(r['core_share'] for r in rs):.3f}, "
              f"rss {statistics.median(r['rss_mb'] for r in rs):.0f} MB, "
              f"threads {statistics.median(r['threads'] for r in rs):.0f}")
    if args.vs:
        ratios = [a["core_share"] / b["core_share"] for a, b in zip(results["A"], results["B"])
                  if b["core_share"] > 0]
        rss = [a["rss_mb"] / b["rss_mb"] for a, b in zip(results["A"], results["B"])]
        print(f"A/B: core share {statistics.median(ratios):.3f}, rss {statistics.median(rss):.3f}")


if __name__ == "__main__":
    main()
