#!/usr/bin/env python3
"""Keeps COUNT connections open to 127.0.0.1:PORT, each sending a request one byte every
INTERVAL seconds (a slow or hostile client); a connection the server closes is opened again
at once. Runs for SECONDS, then prints how many were open on average and how many the server
closed.
    slow_clients.py PORT COUNT INTERVAL SECONDS"""
import selectors
import socket
import sys
import time

port, count, interval, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
request = b"POST /Moravel/webservices/pegarProgresso.php HTTP/1.1\r\nHost: x\r\n" + b"X-Pad: " + b"a" * 100000
sel = selectors.DefaultSelector()
state = {}  # socket -> [next byte, next send time]
closed = 0


def open_one(at):
    s = socket.socket()
    s.setblocking(False)
    s.connect_ex(("127.0.0.1", port))
    state[s] = [0, at]
    sel.register(s, selectors.EVENT_READ)


start = time.monotonic()
for i in range(count):
    open_one(start + interval * i / count)  # spread, so the bytes do not all come at once
samples = []
while time.monotonic() - start < seconds:
    now = time.monotonic()
    for s, st in list(state.items()):
        if st[1] <= now:
            try:
                s.send(request[st[0]:st[0] + 1])
                st[0], st[1] = (st[0] + 1) % len(request), now + interval
            except (BlockingIOError, InterruptedError):
                st[1] = now + interval
            except OSError:
                pass
    for key, _ in sel.select(timeout=0.05):
        s = key.fileobj
        try:
            data = s.recv(4096)
        except (BlockingIOError, InterruptedError):
            continue
        except OSError:
            data = b""
        if not data:  # closed by the server: come back at once
            sel.unregister(s)
            s.close()
            del state[s]
            closed += 1
            open_one(time.monotonic())
    samples.append(len(state))
print(f"slow connections: {count} kept open (average {sum(samples) / len(samples):.0f}), {closed} closed by the server")
