#!/usr/bin/env python3
"""A CUPS raw queue for the Windows tests under Wine: its device is a socket on 127.0.0.1
held by this process, and every connection the CUPS socket backend makes is one job.
Each job is kept in the jobs folder as NNNNNN.title (the job's title as CUPS lists it)
and NNNNNN.bin (its bytes, renamed into place once whole).

Usage: raw-queue.py QUEUE JOBS_FOLDER READY_FILE
Writes READY_FILE once the queue exists; on SIGTERM removes the queue and ends."""

import os
import re
import signal
import socket
import subprocess
import sys


def active_title(queue):
    # While the backend is still connected the job is the queue's active one.
    out = subprocess.run(["lpq", "-P", queue], capture_output=True, text=True, timeout=10).stdout
    for line in out.splitlines():
        m = re.match(r"^active\s+\S+\s+\d+\s+(.*?)\s+\d+ bytes$", line)
        if m:
            return m.group(1)
    return ""


def main():
    queue, folder, ready = sys.argv[1:4]
    os.makedirs(folder, exist_ok=True)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(8)
    port = server.getsockname()[1]
    subprocess.run(["lpadmin", "-p", queue, "-E", "-v", f"socket://127.0.0.1:{port}", "-m", "raw"],
                   check=True, capture_output=True, timeout=30)

    def stop(*_):
        subprocess.run(["lpadmin", "-x", queue], capture_output=True, timeout=30)
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    with open(ready, "w") as f:
        f.write(f"{port}\n")

    count = len([n for n in os.listdir(folder) if n.endswith(".bin")])
    while True:
        conn, _ = server.accept()
        data = bytearray()
        with conn:
            while chunk := conn.recv(65536):
                data += chunk
            title = active_title(queue)
        count += 1
        base = os.path.join(folder, f"{count:06d}")
        with open(base + ".title", "w") as f:
            f.write(title + "\n")
        with open(base + ".tmp", "wb") as f:
            f.write(data)
        os.rename(base + ".tmp", base + ".bin")


if __name__ == "__main__":
    main()
