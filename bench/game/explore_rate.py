#!/usr/bin/env python3
"""How many runs a second `tumble explore` plays: the level-0 grid (every vehicle and none, powers
0 to 1 by 0.05, 3 seeds: 756 runs) on every core of this machine, start to end of the command.

Prints `explore.runs_per_second: value runs/s` for bench/run.

usage: explore_rate.py TUMBLE
"""
import pathlib
import re
import subprocess
import sys
import tempfile
import time


def main() -> int:
    tumble = sys.argv[1]
    with tempfile.TemporaryDirectory() as scratch:
        csv = pathlib.Path(scratch) / "grid.csv"
        start = time.perf_counter()
        result = subprocess.run([tumble, "explore", "--level", "0", "--seeds", "3", "--csv", str(csv)],
                                capture_output=True, text=True)
        seconds = time.perf_counter() - start
    runs = re.search(r"(\d+) runs \(", result.stdout)
    if result.returncode != 0 or not runs:
        print(f"explore_rate: the explorer failed ({result.returncode}): {result.stderr.strip()}", file=sys.stderr)
        return 1
    count = int(runs.group(1))
    print(f"{count} runs of level 0 in {seconds:.2f} s")
    print(f"explore.runs_per_second: {count / seconds:.0f} runs/s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
