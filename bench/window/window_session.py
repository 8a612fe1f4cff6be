#!/usr/bin/env python3
"""The game in its real window at 1280x720 on a private Xvfb display (Mesa's software OpenGL),
played as a player plays it: a session of runs of level 0, each launched with Space (the bar
swings, then launches), counted up on the end screen and played again with Enter.

Prints `name: value unit` lines for bench/run:
  render.window_frame_720p   median processor time of a frame while a run is in flight, vsync off
                             (every thread of the process, the software renderer's too)
  render.window_overdraw     screens' worth of pixels the game's triangles cover in such a frame
                             (median; 1: each pixel filled once), as the game's renderer counts them
  render.window_draw_calls   batches handed to the driver in such a frame (median)
  ...end_screen, ...menu     the same three on the end screen of those runs, and in the menu (a
                             session of its own that opens on the menu and stays a few seconds)
  ...worst_level             the highest of each over one run of every other level
  memory.peak_session_mb     peak resident memory of the whole session
  memory.peak_session_private_mb
                             the peak of the process's own pages (anonymous memory: its heap,
                             the drivers' buffers, the libraries' written data; sampled four times
                             a second), without the pages of the shared libraries' files. Those
                             are counted as private too while no other process maps them (the
                             software OpenGL driver's compiler, libLLVM, 8 to 20 MB here), so the
                             old figure, with them, is printed beside it on a line of its own
or one `skipped: ...` line when the window cannot be had here (no Xvfb, no xdotool).

usage: window_session.py TUMBLE [--runs N] [--levels all|none|N,N...]
"""
import argparse
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time


def skip(why: str) -> int:
    print(f"skipped: the window figures (render.window_frame_720p, memory.peak_session_mb): {why}")
    return 0


def wait_for(done, seconds: float, every: float = 0.05) -> bool:
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if done():
            return True
        time.sleep(every)
    return done()


class Xvfb:
    """A private X server on a free display number (the server picks it and tells it back)."""

    def __init__(self, width: int, height: int):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        self.display = f":{number}" if number else None

    def x(self, *command: str) -> str:
        env = dict(os.environ, DISPLAY=self.display)
        return subprocess.run(command, env=env, capture_output=True, text=True).stdout

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(5)
        except subprocess.TimeoutExpired:
            self.server.kill()


class Session:
    def __init__(self, tumble: str, x: Xvfb, folder: pathlib.Path, command=("play", "--level", "0")):
        self.x = x
        self.log = folder / "tumble.log"
        self.terminal = folder / "terminal.txt"
        env = dict(os.environ, DISPLAY=x.display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
                   ALSOFT_DRIVERS="null")
        # This player answered the rate question long ago: it does not stop the tenth run's end.
        subprocess.run([tumble, "prefs", "set", "RateTheGame", "1", "--data-dir", str(folder / "data")],
                       capture_output=True, check=True)
        with open(self.terminal, "w") as out:
            self.game = subprocess.Popen(
                [tumble, *command, "--size", "1280x720", "--no-vsync", "--stats", "--data-dir",
                 str(folder / "data"), "--log", str(self.log)], env=env, stdout=out, stderr=subprocess.STDOUT)
        self.window = ""
        self.peak_private_kb = 0
        self.peak_private_with_files_kb = 0
        self.sampler = threading.Thread(target=self.sample_private, daemon=True)
        self.sampler.start()

    def sample_private(self):
        while self.game.poll() is None:
            try:
                rollup = pathlib.Path(f"/proc/{self.game.pid}/smaps_rollup").read_text()
                anonymous = int(re.search(r"^Anonymous:\s+(\d+) kB", rollup, re.M).group(1))
                private = sum(int(m) for m in re.findall(r"^Private_(?:Clean|Dirty):\s+(\d+) kB", rollup, re.M))
                self.peak_private_kb = max(self.peak_private_kb, anonymous)
                self.peak_private_with_files_kb = max(self.peak_private_with_files_kb, private)
            except (OSError, ValueError, AttributeError):
                pass
            time.sleep(0.25)

    def count(self, text: str) -> int:
        try:
            return self.log.read_text(errors="replace").count(text)
        except FileNotFoundError:
            return 0

    def key(self, name: str):
        self.x.x("xdotool", "key", "--window", self.window, name)

    def click(self, x: int, y: int):
        self.x.x("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def open(self) -> bool:
        def found():
            ids = self.x.x("xdotool", "search", "--pid", str(self.game.pid), "--name", "^Tumble$").split()
            self.window = ids[0] if ids else ""
            return bool(self.window)
        if not wait_for(found, 60):
            return False
        self.x.x("xdotool", "windowfocus", "--sync", self.window)
        return wait_for(lambda: self.count("changeState") > 0, 60)

    def play(self, runs: int) -> int:
        """Plays up to `runs` runs; returns how many ended on the end screen."""
        played = 0
        for run in range(runs):
            # Space swings the bar once the run is ready (after the first run, once Enter has
            # played again from the end screen); the second Space launches.
            swings = self.count("down true")
            attempts = [0]

            def swinging():
                # Play again with a click on the end screen's button: a key pressed while the end
                # screen is up shows the keyboard focus, and the next would press the focused button.
                if run > 0 and attempts[0] % 5 == 0:
                    time.sleep(1.5)
                    self.click(640, 601)
                    time.sleep(1.2)
                attempts[0] += 1
                self.key("space")
                return wait_for(lambda: self.count("down true") > swings, 1)
            if not wait_for(swinging, 60, 0.2):
                break
            time.sleep(0.4)
            launches = self.count("down false")
            if not wait_for(lambda: (self.key("space"), self.count("down false") > launches)[1], 10, 0.5):
                break
            paid = self.count("coin gain")
            if not wait_for(lambda: self.count("coin gain") > paid, 150, 0.2):
                break
            played += 1
        return played

    def close(self) -> str:
        self.game.send_signal(signal.SIGTERM)
        try:
            self.game.wait(30)
        except subprocess.TimeoutExpired:
            self.game.kill()
            self.game.wait()
        return self.terminal.read_text(errors="replace")


FIGURES = {"processor": r"frame processor time median in {}: ([0-9.]+) ms \(([0-9]+) frames\)",
           "overdraw": r"overdraw median in {}: ([0-9.]+) screens",
           "calls": r"draw calls median in {}: ([0-9]+)"}


def figures(stats: str, screen: str):
    """The processor time, overdraw and draw calls of `screen`'s frames, or none."""
    found = {k: re.search(v.format(screen), stats) for k, v in FIGURES.items()}
    if not all(found.values()) or int(found["processor"].group(2)) == 0:
        return None
    return float(found["processor"].group(1)), float(found["overdraw"].group(1)), int(found["calls"].group(1))


def print_figures(values, suffix: str):
    ms, overdraw, calls = values
    print(f"render.window_frame_720p{suffix}: {ms:.2f} ms")
    print(f"render.window_overdraw{suffix}: {overdraw:.2f} screens")
    print(f"render.window_draw_calls{suffix}: {calls}")


def menu_figures(tumble: str, x: Xvfb):
    """A session that opens on the menu (no start-up advisory) and shows it for a few seconds."""
    with tempfile.TemporaryDirectory() as scratch:
        session = Session(tumble, x, pathlib.Path(scratch), ("--channel", "none"))
        opened = session.open()
        time.sleep(4)
        return figures(session.close(), "the menu") if opened else None


def level_figures(tumble: str, x: Xvfb, level: int):
    with tempfile.TemporaryDirectory() as scratch:
        session = Session(tumble, x, pathlib.Path(scratch), ("play", "--level", str(level)))
        played = session.play(1) if session.open() else 0
        stats = session.close()
        return figures(stats, "a run") if played else None


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("tumble")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--levels", default="all", help="other levels to play one run of: all, none or N,N...")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            return skip(f"{tool} is not installed (scripts/install-deps installs it)")
    x = Xvfb(1280, 720)
    if not x.display:
        x.close()
        return skip("Xvfb cannot start here")
    try:
        with tempfile.TemporaryDirectory() as scratch:
            session = Session(args.tumble, x, pathlib.Path(scratch))
            if not session.open():
                session.close()
                print("window_session: the game's window did not open or get ready", file=sys.stderr)
                return 1
            started = time.monotonic()
            played = session.play(args.runs)
            seconds = time.monotonic() - started
            stats = session.close()
        menu = menu_figures(args.tumble, x)
        if args.levels == "all":
            content = pathlib.Path(__file__).resolve().parents[2] / "content" / "catalogue.json"
            import json
            others = [e["levelID"] for e in json.loads(content.read_text())["levels"] if e["levelID"] != 0]
        else:
            others = [] if args.levels == "none" else [int(n) for n in args.levels.split(",")]
        levels = {}
        for level in others:
            levels[level] = level_figures(args.tumble, x, level)
    finally:
        x.close()
    run_ms = re.search(r"frame processor time median in a run: ([0-9.]+) ms \(([0-9]+) frames\)", stats)
    peak = re.search(r"peak memory: ([0-9.]+) MB", stats)
    if played < args.runs or not run_ms or not peak:
        print(f"window_session: {played} of {args.runs} runs played; the game said:\n{stats}", file=sys.stderr)
        return 1
    print(f"{played} runs of level 0 in the window in {seconds:.0f} s, {run_ms.group(2)} frames in flight")
    print_figures(figures(stats, "a run"), "")
    end = figures(stats, "the end screen")
    if end:
        print_figures(end, ".end_screen")
    if menu:
        print_figures(menu, ".menu")
    else:
        print("window_session: the menu did not open", file=sys.stderr)
    for level, values in levels.items():
        if values:
            print(f"level {level}: {values[0]:.2f} ms, overdraw {values[1]:.2f}, {values[2]} draw calls")
        else:
            print(f"window_session: the run of level {level} did not end on the end screen", file=sys.stderr)
    shown = [v for v in levels.values() if v]
    if shown:
        print_figures((max(v[0] for v in shown), max(v[1] for v in shown), max(v[2] for v in shown)), ".worst_level")
    print(f"memory.peak_session_mb: {float(peak.group(1)):.1f} MB")
    if session.peak_private_kb:
        print(f"memory.peak_session_private_mb: {session.peak_private_kb / 1024:.1f} MB")
        print(f"peak private with the library pages no other process maps: "
              f"{session.peak_private_with_files_kb / 1024:.1f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
