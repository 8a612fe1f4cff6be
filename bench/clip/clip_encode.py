#!/usr/bin/env python3
"""How fast a replay becomes a clip: seconds of clip encoded per second of real time, at 1280x720 and
60 frames a second, as `tumble replay FILE --video OUT` makes it (start-up, the replay drawn frame by
frame, its sound mixed, H.264 and AAC encoded, the file written). A few recorded runs of different
levels and vehicles, each clip made one after another. Goal: 2 or more.

Prints `name: value unit` lines for bench/run: `clip.encode_speed` (MP4) and
`clip.encode_speed_webm` (VP9 and Opus, for comparison).

usage: clip_encode.py TUMBLE
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile
import time

# level, vehicle, power: a crash on a bicycle, a car on the hills, the doll alone down a ramp.
RUNS = [(0, 2, 0.9), (3, 3, 0.8), (5, -1, 1.0)]
SAVED = re.compile(r"Saved the clip to .* ([0-9.]+) s")


def make_clip(tumble: str, replay: pathlib.Path, out: pathlib.Path, data: pathlib.Path):
    """Seconds of clip and wall seconds of one clip."""
    command = [tumble, "replay", str(replay), "--video", str(out), "--size", "1280x720", "--fps", "60",
               "--data-dir", str(data)]
    start = time.perf_counter()
    result = subprocess.run(command, capture_output=True, text=True)
    wall = time.perf_counter() - start
    saved = SAVED.search(result.stdout)
    if result.returncode != 0 or not saved:
        raise RuntimeError(f"{' '.join(command)} failed ({result.returncode}): {result.stderr.strip()}")
    return float(saved.group(1)), wall


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("tumble")
    args = parser.parse_args()
    totals = {"mp4": [0.0, 0.0], "webm": [0.0, 0.0]}
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch)
        for level, vehicle, power in RUNS:
            data = folder / f"{level}.{vehicle}"
            replay = folder / f"{level}.{vehicle}.replay"
            record = subprocess.run([args.tumble, "play", "--headless", "--level", str(level), "--vehicle",
                                     str(vehicle), "--power", str(power), "--record", str(replay), "--data-dir",
                                     str(data)], capture_output=True, text=True)
            if record.returncode != 0:
                print(f"clip_encode: recording level {level} failed: {record.stderr.strip()}", file=sys.stderr)
                return 1
            for kind in totals:
                try:
                    clip, wall = make_clip(args.tumble, replay, folder / f"{level}.{vehicle}.{kind}", data)
                except RuntimeError as e:
                    print(f"clip_encode: {e}", file=sys.stderr)
                    return 1
                print(f"level {level} vehicle {vehicle} {kind}: {clip:.2f} s of clip in {wall:.2f} s")
                totals[kind][0] += clip
                totals[kind][1] += wall
    print(f"clip.encode_speed: {totals['mp4'][0] / totals['mp4'][1]:.2f} x")
    print(f"clip.encode_speed_webm: {totals['webm'][0] / totals['webm'][1]:.2f} x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
