# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's figures, measured from outside the program (run by tools/measure_window.sh).

First frame: the program is started in a fresh folder (no setup file: the default sky) and the
X server's DAMAGE extension reports every change to the screen. Once the screen has been still
for 40 ms (reading it sooner would hold up the X server while the program draws) the window's
picture is read back and sorted into "title" (the title screen's cyan letters and green line)
or "sky" (anything else drawn). A time is the X server's own timestamp of the last change
before the picture was read, counted from just before the program was started (taken in the
child process just before it runs the program), so it holds the program's start, its drawing
and the X server's work, and never less. With "key waiting" a space is typed (XTEST) the
moment the window is mapped, which skips the title hold; a run whose key the window lost (it
came while SDL set the window's keyboard focus) is made again and counted.

Snapshot: `zodique --snapshot sky.png` of the default sky in a fresh folder, from the start of
the program to its end.

Idle: the program runs in a folder whose setup file asks for clock mode (or a moving chart) on
the EGA screen; after it settles, its processor time (every thread, from /proc/PID/task/*/
schedstat) and its wakeups (voluntary context switches) are counted over the given seconds.
"""

import os
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

from Xlib import X, display
from Xlib.ext import damage, xtest  # noqa: F401  (registers the extensions' requests)

CLOCK_MODE = "start=now\ntime-zone= 0\nautorepeat=on\ninterval= {interval}\nega\n"
MOVING = "start=on 1990 3 15 21 0 0\ntime-zone= 0\nautorepeat=on 0 0 1\ninterval= 0\nega\n"


def now_ms():
    return time.monotonic() * 1000.0


class Screen:
    def __init__(self):
        self.d = display.Display()
        if not self.d.has_extension("DAMAGE") or not self.d.has_extension("XTEST"):
            sys.exit("the X server has no DAMAGE or XTEST extension")
        self.d.damage_query_version()
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.PropertyChangeMask)
        self.root.damage_create(damage.DamageReportRawRectangles)
        self.damage_event = self.d.extension_event.DamageNotify
        self.space = self.d.keysym_to_keycode(0x20)
        self.offset = self.server_offset()

    def server_offset(self):
        """X server time less this clock, in ms (the server counts the monotonic clock in ms)."""
        atom = self.d.intern_atom("_ZQ_MEASURE")
        offsets = []
        for _ in range(5):
            before = now_ms()
            self.root.change_property(atom, atom, 8, b"x")
            self.d.sync()
            after = now_ms()
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.PropertyNotify and e.atom == atom:
                    offsets.append(((e.time - (before + after) / 2 + 2**31) % 2**32) - 2**31)
        return statistics.median(offsets)

    def drain(self):
        while self.d.pending_events():
            self.d.next_event()

    def classify(self, window):
        g = window.get_geometry()
        pos = window.translate_coords(self.root, 0, 0)
        image = self.root.get_image(-pos.x, -pos.y, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        cyan = data.count(b"\xff\xff\x55")
        green = data.count(b"\x00\xaa\x00")
        black = data.count(b"\x00\x00\x00\x00")
        if cyan > 2000 and green > 2000:
            return "title"
        if len(data) // 4 - black < 200:
            return "empty"
        return "sky"

    def first_frames(self, binary, folder, key, want_sky, limit_ms=6000):
        """Times from the start to the first title and the first sky picture (None: not seen)."""
        # The X server takes some tens of milliseconds after a client has gone (the run before)
        # before it answers a new one: the program is started on a server at rest.
        time.sleep(0.3)
        self.d.sync()
        self.drain()
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"))
        # The start is taken in the child, just before it runs the program.
        read_end, write_end = os.pipe()
        process = subprocess.Popen(
            [binary], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=lambda: os.write(write_end, struct.pack("d", now_ms())))
        os.close(write_end)
        start = struct.unpack("d", os.read(read_end, 8))[0]
        os.close(read_end)
        window = None
        times = {"title": None, "sky": None, "empty": None}
        last_damage = None
        # The picture is read back only once the screen has been still for a while, so that
        # reading it (megabytes the X server copies) never holds up the program's drawing; its
        # time is the last change before it.
        still_ms = 40
        unread_since = None
        try:
            while now_ms() - start < limit_ms:
                select.select([self.d.fileno()], [], [], 0.005)
                while self.d.pending_events():
                    e = self.d.next_event()
                    if e.type == X.MapNotify and window is None and not e.override:
                        window = e.window
                        if key:
                            xtest.fake_input(self.d, X.KeyPress, self.space)
                            xtest.fake_input(self.d, X.KeyRelease, self.space)
                            self.d.flush()
                    elif e.type == self.damage_event:
                        last_damage = e.timestamp
                        unread_since = now_ms()
                if window is None or unread_since is None or now_ms() - unread_since < still_ms:
                    continue
                kind = self.classify(window)
                unread_since = None
                at = ((last_damage - self.offset - start + 2**31) % 2**32) - 2**31
                if times[kind] is None:
                    times[kind] = at
                if times["sky"] is not None and (want_sky or times["title"] is not None):
                    break
                if not want_sky and times["title"] is not None:
                    break
        finally:
            process.send_signal(signal.SIGTERM)
            process.wait()
        return times


def task_figures(pid):
    """Processor nanoseconds and voluntary context switches of every thread of `pid`."""
    cpu, switches = 0, 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                cpu += int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        switches += int(line.split()[1])
        except OSError:
            pass
    return cpu, switches


def idle(binary, setup, seconds, settle=5):
    folder = tempfile.mkdtemp(prefix="zq-idle-")
    try:
        with open(os.path.join(folder, "setup.zdq"), "w") as f:
            f.write(setup)
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"))
        process = subprocess.Popen([binary], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            time.sleep(settle)
            if process.poll() is not None:
                sys.exit("the program ended before the measurement")
            cpu0, sw0 = task_figures(process.pid)
            t0 = time.monotonic()
            time.sleep(seconds)
            cpu1, sw1 = task_figures(process.pid)
            elapsed = time.monotonic() - t0
        finally:
            process.send_signal(signal.SIGTERM)
            process.wait()
        return 100.0 * (cpu1 - cpu0) / 1e9 / elapsed, (sw1 - sw0) / elapsed
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def snapshot_time(binary):
    """Exec to the end of `zodique --snapshot` of the default sky, in ms."""
    folder = tempfile.mkdtemp(prefix="zq-snapshot-")
    try:
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"))
        read_end, write_end = os.pipe()
        process = subprocess.Popen(
            [binary, "--snapshot", "sky.png"], cwd=folder, env=env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            preexec_fn=lambda: os.write(write_end, struct.pack("d", now_ms())))
        os.close(write_end)
        start = struct.unpack("d", os.read(read_end, 8))[0]
        os.close(read_end)
        process.wait()
        end = now_ms()
        if process.returncode != 0 or not os.path.exists(os.path.join(folder, "sky.png")):
            sys.exit("the snapshot was not written")
        return end - start
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def spread(values):
    values = [v for v in values if v is not None]
    if not values:
        return "not seen"
    return (f"median {statistics.median(values):6.1f} ms  (min {min(values):.1f}, "
            f"max {max(values):.1f}, {len(values)} runs)")


def main():
    binary = os.path.realpath(sys.argv[1])
    rounds = int(sys.argv[2])
    seconds = float(sys.argv[3])
    screen = Screen()
    print(f"zodique window figures ({binary}), X server clock offset {screen.offset:.1f} ms")
    with_key, title_first, title_sky = [], [], []
    lost = 0
    for _ in range(rounds):
        # Interleaved, each in a fresh folder (the default settings).
        for key in (True, False):
            for _attempt in range(4 if key else 1):
                folder = tempfile.mkdtemp(prefix="zq-first-")
                try:
                    times = screen.first_frames(binary, folder, key, want_sky=True)
                finally:
                    shutil.rmtree(folder, ignore_errors=True)
                # SDL drops the text of a key that reaches the window while it takes the
                # keyboard focus (which it sets itself on a display without a window manager):
                # the title is then held as if no key came. Such a run is made again.
                if not key or times["sky"] is None or times["sky"] < 1000:
                    break
                lost += 1
            if key:
                with_key.append(times["sky"])
                if times["title"] is not None:
                    print(f"  (a run with a key waiting showed the title at "
                          f"{times['title']:.1f} ms)")
            else:
                title_first.append(times["title"])
                title_sky.append(times["sky"])
    if lost:
        print(f"  ({lost} runs with a key waiting made again: the window lost the key)")
    print(f"exec to the sky shown, a key waiting   : {spread(with_key)}   budget 40 ms")
    print(f"exec to the title's first picture      : {spread(title_first)}   budget 25 ms")
    print(f"exec to the sky after the title hold   : {spread(title_sky)}")
    snapshots = [snapshot_time(binary) for _ in range(4 * rounds)]
    print(f"exec to the default sky's PNG written  : {spread(snapshots)}   budget 15 ms")
    if seconds > 0:
        for label, setup, budget in (
                ("idle, clock mode, a chart a second  ", CLOCK_MODE.format(interval=1),
                 "budget 0.25 %, 2 wakeups/s"),
                ("clock mode, interval 0              ", CLOCK_MODE.format(interval=0),
                 "budget 10 %"),
                ("moving a minute a chart, interval 0 ", MOVING, "budget 10 %")):
            cpu, wakeups = idle(binary, setup, seconds)
            print(f"{label}: {cpu:6.2f} % of one core, {wakeups:6.1f} wakeups/s over "
                  f"{seconds:.0f} s   {budget}")


if __name__ == "__main__":
    main()
