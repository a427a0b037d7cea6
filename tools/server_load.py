#!/usr/bin/env python3
"""Load on the loopback game server: many players at once, then a few idle sockets.

Starts its own pikorin-server on a free loopback port (tables in memory), sends a fixed number of
requests from many connections at once, then holds idle connections open while it times normal
requests, prints the figures and stops the server. It never talks to any other address, and every
phase has a time limit, so it always ends by itself.

  tools/server_load.py [--server build/pikorin-server] [--connections 500] [--requests 20000]
                       [--idle 50] [--time-limit 120]

Exit status 0 when no request failed and every request beside the idle sockets was answered
within 100 ms; 1 otherwise.
"""

import argparse
import asyncio
import itertools
import os
import signal
import statistics
import subprocess
import sys
import time
import urllib.parse

LOOPBACK = "127.0.0.1"
IDLE_LATENCY_LIMIT_MS = 100


def form_request(path, fields):
    body = urllib.parse.urlencode(fields).encode()
    head = (f"POST /pikorin/{path} HTTP/1.1\r\nHost: {LOOPBACK}\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\n"
            f"Content-Length: {len(body)}\r\nConnection: close\r\n\r\n")
    return head.encode() + body


def get_request(path):
    return f"GET /pikorin/{path} HTTP/1.1\r\nHost: {LOOPBACK}\r\nConnection: close\r\n\r\n".encode()


# What a room of players sends: logins, server times, backups saved and read back.
def request_mix():
    backup = "\n".join(f"zukan{i}=1" for i in range(200))
    for n in itertools.count():
        player = f"load{n % 1000}"
        kind = n % 4
        if kind == 0:
            yield get_request("api/login.php")
        elif kind == 1:
            yield form_request("api/time.php", {"uid": player, "check_hoten": "true"})
        elif kind == 2:
            yield form_request("api/backup/saveBackup.php", {"dev_key": player, "uid": player, "allData": backup})
        else:
            yield form_request("api/backup/loadBackup.php", {"dev_key": player})


async def one_request(port, request):
    """Latency in ms of one request on its own connection; None when it failed."""
    started = time.perf_counter()
    try:
        reader, writer = await asyncio.open_connection(LOOPBACK, port)
        writer.write(request)
        await writer.drain()
        reply = await reader.read()
        writer.close()
        await writer.wait_closed()
    except OSError:
        return None
    if not reply.startswith(b"HTTP/1.1 200"):
        return None
    return (time.perf_counter() - started) * 1000


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


async def load_phase(port, pid, connections, total):
    requests = request_mix()
    latencies, failures, memory = [], 0, []
    sent = 0

    async def player():
        nonlocal sent, failures
        while sent < total:
            sent += 1
            ms = await one_request(port, next(requests))
            if ms is None:
                failures += 1
            else:
                latencies.append(ms)
            if (len(latencies) + failures) % 1000 == 0:
                memory.append(resident_kb(pid))

    started = time.perf_counter()
    await asyncio.gather(*(player() for _ in range(connections)))
    return latencies, failures, memory, time.perf_counter() - started


async def idle_phase(port, idle, probes):
    held = []
    for _ in range(idle):
        held.append(await asyncio.open_connection(LOOPBACK, port))
    await asyncio.sleep(0.2)  # every idle socket is with a worker by now
    latencies = []
    for _ in range(probes):
        ms = await one_request(port, get_request("api/login.php"))
        latencies.append(ms if ms is not None else float("inf"))
    for _, writer in held:
        writer.close()
    return latencies


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * p))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--server", default=os.path.join(os.path.dirname(__file__), "..", "build", "pikorin-server"))
    parser.add_argument("--connections", type=int, default=500)
    parser.add_argument("--requests", type=int, default=20000)
    parser.add_argument("--idle", type=int, default=50)
    parser.add_argument("--time-limit", type=float, default=120)
    args = parser.parse_args()

    server = subprocess.Popen([args.server, "--host", LOOPBACK, "--port", "0"], stdout=subprocess.PIPE, text=True)
    try:
        base = server.stdout.readline().strip()
        address = urllib.parse.urlparse(base)
        if address.hostname != LOOPBACK:
            sys.exit(f"server_load: the server did not start on {LOOPBACK} (said {base!r})")
        port = address.port
        start_kb = resident_kb(server.pid)

        async def everything():
            load = await load_phase(port, server.pid, args.connections, args.requests)
            idle = await idle_phase(port, args.idle, 20)
            return load, idle

        (latencies, failures, memory, seconds), idle = asyncio.run(
            asyncio.wait_for(everything(), timeout=args.time_limit))
        end_kb = resident_kb(server.pid)
    finally:
        server.send_signal(signal.SIGTERM)
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()

    answered = len(latencies)
    print(f"requests: {answered + failures} from {args.connections} connections at once, {failures} failed")
    if answered:
        print(f"throughput: {answered / seconds:.0f} requests/s over {seconds:.1f} s")
        print(f"latency: p50 {statistics.median(latencies):.1f} ms, p99 {percentile(latencies, 0.99):.1f} ms, "
              f"max {max(latencies):.1f} ms")
    samples = ", ".join(f"{kb / 1024:.1f}" for kb in memory)
    print(f"server memory (MB): at start {start_kb / 1024:.1f}; every 1000 requests {samples}; "
          f"at the end {end_kb / 1024:.1f}")
    print(f"with {args.idle} idle sockets open: normal requests p50 {statistics.median(idle):.1f} ms, "
          f"max {max(idle):.1f} ms")
    ok = failures == 0 and max(idle) <= IDLE_LATENCY_LIMIT_MS
    print("server load: ok" if ok else "server load: FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
