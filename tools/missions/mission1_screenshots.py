#!/usr/bin/env python3
"""Screenshots of mission 1's minigames and protein-synthesis steps, drawn offscreen.

Usage: mission1_screenshots.py MORAVEL_BINARY OUT_DIR

Plays mission 1 (tools/missions/mission1_play.py) in English, Portuguese and Spanish at
1280x720 and 720x1280 on the desktop backend and writes OUT_DIR/<lang>_<size>_<moment>.png
at each moment below. A headless run at each size first prints the clathrin game's seeded
turn order.
"""

import concurrent.futures
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import mission1_play as play  # noqa: E402

SIZES = ("1280x720", "720x1280")
MOMENTS = ("tfeb", "board1", "board2", "rna", "ribosome", "synthesis0", "synthesis1", "synthesis2", "synthesis3",
           "synthesis4", "synthesis5", "synthesis6", "toER", "startPanel", "signal", "quiz1", "golgi", "enzyme",
           "enzyme2", "clathrin", "boardGame", "boardName2", "end")  # each taken at the end of its wait
SETTINGS = '{"serverURL": "http://127.0.0.1:9/Moravel/webservices/", "probeURL": "http://127.0.0.1:9/"}'


def run(moravel, lines, tmp, name, size, headless=False):
    script, settings = tmp / f"{name}.scenario", tmp / "settings.json"
    script.write_text("\n".join(lines) + "\n", encoding="utf-8")
    settings.write_text(SETTINGS)
    command = [moravel, "--script", str(script), "--data-dir", str(tmp / f"data_{name}"), "--settings", str(settings),
               "--size", size] + (["--headless"] if headless else [])
    return subprocess.run(command, capture_output=True, text=True)


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    moravel, out = argv[1], Path(argv[2]).resolve()
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        jobs = []
        for lang, folder in enumerate(play.FOLDERS):
            for size in SIZES:
                # The draw depends on the run's frames, and those on the screen: one per size.
                first = run(moravel, play.until_clathrin(lang), tmp, f"turns_{folder}_{size}", size, headless=True)
                turns = play.turns_in(first.stdout)
                if first.returncode != 0 or len(turns) != 8:
                    print(first.stdout[-2000:])
                    print(f"mission1_screenshots: the {folder} {size} run did not reach the clathrin game")
                    return 1
                def at(name, seconds, folder=folder, size=size):
                    shot = [f"screenshot {out}/{folder}_{size}_{name}.png"] if name in MOMENTS else []
                    return play.wait(name, seconds) + shot
                jobs.append((f"{folder}_{size}", play.to_the_end(lang, turns, at), size))
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            results = list(pool.map(lambda j: (j[0], run(moravel, j[1], tmp, j[0], j[2])), jobs))
        failed = [name for name, r in results if r.returncode != 0]
        for name, r in results:
            if r.returncode != 0:
                print(name, r.stdout[-1500:])
        print(f"mission1_screenshots: {len(list(out.glob('*.png')))} pictures in {out}")
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
