"""A CUPS raw queue whose device is a socket on 127.0.0.1 held by this process:
every connection the CUPS socket backend makes is one print job, its bytes kept."""

import fcntl
import os
import socket
import subprocess
import threading
import time

# Printing tests of the C++ suites take the same lock shared; one that needs the
# scheduler to itself takes it exclusive.
LOCK_PATH = "/tmp/pdv-cups-tests.lock"


class RawQueue:
    def __init__(self, name):
        self.name = name
        self.jobs = []
        self._lock = threading.Lock()
        self._lockfile = open(LOCK_PATH, "a")
        fcntl.flock(self._lockfile, fcntl.LOCK_SH)
        self._server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._server.bind(("127.0.0.1", 0))
        self._server.listen(8)
        port = self._server.getsockname()[1]
        threading.Thread(target=self._serve, daemon=True).start()
        subprocess.run(["lpadmin", "-p", name, "-E", "-v", f"socket://127.0.0.1:{port}", "-m", "raw"],
                       check=True, capture_output=True)

    def _serve(self):
        while True:
            try:
                conn, _ = self._server.accept()
            except OSError:
                return
            data = b""
            with conn:
                while chunk := conn.recv(4096):
                    data += chunk
            with self._lock:
                self.jobs.append(data)

    def wait_jobs(self, count, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            with self._lock:
                if len(self.jobs) >= count:
                    return list(self.jobs)
            time.sleep(0.1)
        with self._lock:
            return list(self.jobs)

    def close(self):
        subprocess.run(["lpadmin", "-x", self.name], capture_output=True)
        self._server.close()
        self._lockfile.close()


def render(data, width):
    """Lays the ESC/POS bytes out as the paper shows them: code page 850, a full line
    wrapped, alignment applied, other commands dropped, a barcode as "<CODE128 data>", the cut
    as a line "<CORTE>"."""
    lines, cur, align, i = [], "", 0, 0

    def close_line():
        nonlocal cur
        room = width - len(cur) if cur else 0
        if align == 1 and room > 0:
            cur = " " * (room // 2) + cur
        elif align == 2 and room > 0:
            cur = " " * room + cur
        lines.append(cur)
        cur = ""

    while i < len(data):
        b = data[i]
        if b == 0x1B and i + 1 < len(data):
            cmd = chr(data[i + 1])
            if cmd == "@":
                i += 2
                continue
            if cmd in "tMEa" and i + 2 < len(data):
                if cmd == "a":
                    align = data[i + 2]
                i += 3
                continue
            cur += f"<ESC {cmd}>"
            i += 2
            continue
        if b == 0x1D and i + 2 < len(data) and chr(data[i + 1]) in "!hwHf":
            i += 3
            continue
        if b == 0x1D and i + 3 < len(data) and data[i + 1] == ord("k") and data[i + 2] == 73:
            # CODE128: its data after the code set, as the text printed below it.
            n = data[i + 3]
            cur += "<CODE128 " + data[i + 6:i + 4 + n].decode("ascii") + ">"
            i += 4 + n
            continue
        if b == 0x1D and i + 3 < len(data) and data[i + 1] == ord("V"):
            if cur:
                close_line()
            lines.append("<CORTE>")
            i += 4
            continue
        if b == 0x0A:
            close_line()
        elif b < 0x20:
            cur += f"<{b:02x}>"
        else:
            if len(cur) == width:  # the printer wraps a full line
                close_line()
            cur += bytes([b]).decode("cp850")
        i += 1
    if cur:
        close_line()
    return lines
