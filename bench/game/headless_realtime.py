#!/usr/bin/env python3
"""How fast `tumble play --headless` plays the game: game seconds simulated per second of real time,
over every level of the catalogue, each without a vehicle and with every vehicle.

Each level and vehicle is one session of a few runs in a fresh data folder, as a player's script
would run it: start-up, the runs, the end screen's tally and the saves all count. Sessions run one
after another, so each has a core to itself. Prints `name: value unit` lines for bench/run, and
`prefs.syncs_per_run`: the commits (each one sync of the disk) the store makes for each run after
the first, from a session of 1 run and one of 21.

usage: headless_realtime.py TUMBLE [--runs N] [--seed S]
"""
import argparse
import json
import pathlib
import resource
import subprocess
import sys
import tempfile
import time


def catalogue_ids(content: pathlib.Path):
    catalogue = json.loads((content / "catalogue.json").read_text())
    levels = [entry["levelID"] for entry in catalogue["levels"]]
    vehicles = [entry["id"] for entry in catalogue["vehicles"]]
    return levels, vehicles


def children_cpu() -> float:
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("tumble")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    content = pathlib.Path(__file__).resolve().parents[2] / "content"
    levels, vehicles = catalogue_ids(content)

    totals = {"none": [0.0, 0.0], "vehicle": [0.0, 0.0]}  # game seconds, wall seconds
    cpu = 0.0
    with tempfile.TemporaryDirectory() as scratch:
        for level in levels:
            for vehicle in [-1] + vehicles:
                data = pathlib.Path(scratch) / f"{level}.{vehicle}"
                command = [args.tumble, "play", "--headless", "--json", "--level", str(level), "--vehicle",
                           str(vehicle), "--runs", str(args.runs), "--seed", str(args.seed), "--data-dir", str(data)]
                cpu_before, start = children_cpu(), time.perf_counter()
                result = subprocess.run(command, capture_output=True, text=True)
                wall = time.perf_counter() - start
                cpu += children_cpu() - cpu_before
                if result.returncode != 0:
                    print(f"headless_realtime: level {level} vehicle {vehicle} failed ({result.returncode}): "
                          f"{result.stderr.strip()}", file=sys.stderr)
                    return 1
                game = sum(json.loads(line)["gameSeconds"] for line in result.stdout.splitlines() if line.strip())
                kind = totals["none" if vehicle == -1 else "vehicle"]
                kind[0] += game
                kind[1] += wall

    syncs = []
    with tempfile.TemporaryDirectory() as scratch:
        for runs in (1, 21):
            result = subprocess.run([args.tumble, "play", "--headless", "--level", "0", "--runs", str(runs), "--seed",
                                     str(args.seed), "--stats", "--data-dir", str(pathlib.Path(scratch) / str(runs))],
                                    capture_output=True, text=True)
            found = [line for line in result.stderr.splitlines() if line.startswith("store syncs: ")]
            if result.returncode != 0 or not found:
                print(f"headless_realtime: the store's syncs were not told ({result.returncode})", file=sys.stderr)
                return 1
            syncs.append(int(found[0].split()[2]))

    game = totals["none"][0] + totals["vehicle"][0]
    wall = totals["none"][1] + totals["vehicle"][1]
    print(f"{len(levels)} levels x {len(vehicles) + 1} choices x {args.runs} runs: {game:.0f} game s "
          f"in {wall:.1f} s ({cpu:.1f} s of processor time)")
    print(f"game.headless_realtime_factor: {game / wall:.0f} x")
    print(f"game.headless_realtime_factor.no_vehicle: {totals['none'][0] / totals['none'][1]:.0f} x")
    print(f"game.headless_realtime_factor.vehicle: {totals['vehicle'][0] / totals['vehicle'][1]:.0f} x")
    print(f"game.headless_realtime_factor.processor: {game / cpu:.0f} x")
    print(f"prefs.syncs_per_run: {(syncs[1] - syncs[0]) / 20:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
