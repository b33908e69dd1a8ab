"""Drives the real pdv window as a person would: X key and mouse events (xdotool,
through the XTest extension) and reads what the window shows through the
accessibility tree (AT-SPI), the way a screen reader sees it."""

import os
import re
import subprocess
import time

import pyatspi


class StepFailed(Exception):
    pass


def _matches(value, wanted):
    if wanted is None:
        return True
    if isinstance(wanted, re.Pattern):
        return wanted.search(value or "") is not None
    return (value or "") == wanted


def showing(obj):
    try:
        st = obj.getState()
        return st.contains(pyatspi.STATE_SHOWING) and st.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def text_of(obj):
    """The text a field holds (or the name for anything without text)."""
    try:
        t = obj.queryText()
        return t.getText(0, -1)
    except Exception:
        return obj.name or ""


def extents(obj):
    e = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


class Window:
    def __init__(self, app_name, timeout=30):
        self.app = None
        deadline = time.time() + timeout
        while time.time() < deadline:
            for a in pyatspi.Registry.getDesktop(0):
                if a is not None and a.name == app_name:
                    self.app = a
            if self.app is not None and self.app.childCount > 0:
                # What a window manager does for a new window: give it the keyboard.
                subprocess.run(["xdotool", "search", "--sync", "--name", f"^{app_name}$", "windowfocus", "--sync"],
                               check=True, capture_output=True)
                return
            time.sleep(0.3)
        raise StepFailed(f"a janela '{app_name}' não apareceu")

    # --- reading -------------------------------------------------------
    def all(self, role=None, name=None, description=None, root=None, only_showing=True):
        out = []
        stack = [root or self.app]
        while stack:
            o = stack.pop()
            if o is None:
                continue
            if only_showing and o is not self.app and o is not root and not showing(o):
                continue
            try:
                r = o.getRoleName()
                if _matches(r, role) and _matches(o.name, name) and _matches(o.description, description):
                    out.append(o)
                stack.extend(reversed([c for c in o]))
            except Exception:
                continue
        return out

    def find(self, role=None, name=None, description=None, root=None, timeout=10):
        deadline = time.time() + timeout
        while True:
            found = self.all(role, name, description, root)
            if found:
                return found[0]
            if time.time() > deadline:
                raise StepFailed(f"não achei {role or ''} '{name or description}' na tela")
            time.sleep(0.15)

    def gone(self, role=None, name=None, timeout=10):
        deadline = time.time() + timeout
        while self.all(role, name):
            if time.time() > deadline:
                raise StepFailed(f"{role or ''} '{name}' não sumiu da tela")
            time.sleep(0.15)

    def focused(self):
        """The innermost focused object (Qt also marks the panel that holds it)."""
        found = None
        for o in self.all():
            try:
                if o.getState().contains(pyatspi.STATE_FOCUSED):
                    found = o
            except Exception:
                pass
        return found

    def wait_focus(self, role=None, name=None, timeout=10):
        deadline = time.time() + timeout
        while True:
            f, got = None, "nada"
            try:
                f = self.focused()
                # A multi-line field keeps the focus on its viewport, a child of the field.
                for o in (f, f.parent if f is not None else None):
                    if o is not None and _matches(o.getRoleName(), role) and _matches(o.name, name):
                        return o
                if f is not None:
                    got = f"{f.getRoleName()} '{f.name}'"
            except Exception:
                pass  # the object went away while being read: look again
            if time.time() > deadline:
                raise StepFailed(f"o foco devia estar em {role or ''} '{name}', está em {got}")
            time.sleep(0.15)

    def texts(self, root=None):
        return [o.name for o in self.all(role=re.compile("label"), root=root) if o.name]

    def dump(self, root=None, depth=0, out=None):
        out = [] if out is None else out
        root = root or self.app
        for c in root:
            if c is None or not showing(c):
                continue
            extra = ""
            if c.getRoleName() in ("text", "password text", "spin button"):
                extra = " = " + repr(text_of(c))
            states = c.getState()
            st = " *" if states.contains(pyatspi.STATE_FOCUSED) else ""
            st += " [x]" if states.contains(pyatspi.STATE_CHECKED) else ""
            out.append("  " * depth + f"{c.getRoleName()} {c.name!r} {c.description!r}{extra}{st}")
            self.dump(c, depth + 1, out)
        return out

    # --- acting ----------------------------------------------------------
    def frame_extents(self):
        return extents(self.find("frame", None))

    def scroll_into_view(self, obj):
        """Turns the mouse wheel over the page's margin until obj is inside the window."""
        fx, fy, fw, fh = self.frame_extents()
        for _ in range(60):
            x, y, w, h = extents(obj)
            if y >= fy and y + h <= fy + fh:
                return
            _move(fx + fw - 30, fy + fh // 2)
            _xdo("click", "5" if y + h > fy + fh else "4")
            time.sleep(0.05)
        raise StepFailed(f"'{obj.name}' não entra na janela rolando a página")

    def click(self, obj):
        self.scroll_into_view(obj)
        x, y, w, h = extents(obj)
        if w <= 0 or h <= 0:
            raise StepFailed(f"'{obj.name}' não está visível para clicar")
        _move(x + w // 2, y + h // 2)
        _xdo("click", "1")
        time.sleep(0.15)

    def press(self, role, name, **kw):
        self.click(self.find(role, name, **kw))

    def fill(self, obj, text):
        """Clicks a field, selects what it holds and types over it."""
        self.click(obj)
        key("ctrl+a")
        type_text(text)


def _xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def _move(x, y):
    # Not --sync: xdotool then waits for a motion event, and there is none when the
    # pointer already stands there.
    _xdo("mousemove", str(x), str(y))
    time.sleep(0.05)


def key(*keys):
    for k in keys:
        _xdo("key", "--clearmodifiers", k)
        time.sleep(0.12)


def type_text(text):
    _xdo("type", "--delay", "15", "--", text)
    time.sleep(0.12)
