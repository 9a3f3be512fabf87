#!/usr/bin/env python3
"""Makes the short videos the missions' message panels offer, from the app's own scenes.

Usage: make_videos.py MORAVEL_BINARY OUT_DIR [MISSION...]   (no mission: all three)

For every video a mission's message panel names (content/missions/<lang>/missionN.json,
"video": "videos/NAME.mp4") and for mission 1's two tutorials of its timed games
("tutorials"), a scenario plays the mission to the view the video is about and takes a
screenshot every 0.2 s of game time while the camera moves there and stays or while the
game is played (mission 1's moves are tools/missions/mission1_play.py);
Debian's ffmpeg turns the frames into NAME.mp4 (H.264, 1280x720, 5 frames per second) with
the message's title and sentences as subtitles in English, Portuguese and Spanish, written
beside it as NAME.en.vtt, NAME.pt.vtt, NAME.es.vtt and carried in the MP4 as three subtitle
tracks. Rendering needs the desktop backend (offscreen EGL is enough).
"""

import json
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "missions"))
import mission1_play  # noqa: E402
LANGS = (("en", "eng"), ("pt", "por"), ("es", "spa"))
FPS = 5


def content(lang, mission):
    return json.loads((ROOT / "content" / "missions" / lang / f"mission{mission}.json").read_text(encoding="utf-8"))


# The right option of a quiz and the drags that fill a label board, as mission 1's moves make them.
right, board = mission1_play.right, mission1_play.board


def frames(prefix, seconds):
    return [line for i in range(int(seconds * FPS)) for line in ("wait 0.2", f"screenshot {prefix}_{i:03d}.png")]


def mission2_script(folder):
    c = content("en", 2)
    lines = ["set-pref language int 0", "restart", "wait 2.6", "load 8", "wait 0.5", "click ClickBtnBegin", "wait 0.1",
             f"choose quiz1 {right(c['quizzes']['quiz1'])}", "tap NUCLEO", "wait 4.2"]
    lines += board("minigameLegendas", c["boards"]["minigameLegendas"])
    lines += ["click panelsMessage[3].StartCurrentStep", "wait 4.2", f"choose quiz2 {right(c['quizzes']['quiz2'])}"]
    lines += frames(f"{folder}/Mission2_Replication", 5)            # the flight to the replication fork
    lines += ["tap laggingStrand", "click panelsMessage[5].StartCurrentStep"]
    lines += frames(f"{folder}/Mission2_Cycle", 3.8)                 # the flight to the cell in metaphase
    lines += ["wait 0.3"] + board("minigameCartas1", c["boards"]["minigameCartas1"]) + board("minigameCartas2", c["boards"]["minigameCartas2"])
    lines += ["click panelsMessage[7].StartCurrentStep"]
    lines += frames(f"{folder}/Mission2_Checkpoints", 2)             # the checkpoint board, then filled
    for line in board("minigameDrop4", c["boards"]["minigameDrop4"])[:2]:
        lines += [line] + frames(f"{folder}/Mission2_Checkpoints_more{len(lines)}", 0.4)
    return lines


def mission3_script(folder):
    c = content("en", 3)
    lines = ["set-pref language int 0", "restart", "wait 2.6", "load 9"]
    lines += frames(f"{folder}/Mission3_Traffic", 5)                 # the flight to the cell
    lines += ["tap RETICULO_RUGOSO", "wait 4.3", f"choose quiz1 {right(c['quizzes']['quiz1'])}",
              "click panelsMessage[2].StartCurrentStep", "wait 4.2", "tap MEMBRANA_PLASMATICA", "wait 0.1",
              f"choose quiz2 {right(c['quizzes']['quiz2'])}", "click panelsMessage[3].StartCurrentStep",
              "click panelsMessage[4].StartCurrentStep"]
    lines += frames(f"{folder}/Mission3_Membrane", 3)                # the membrane drawing
    labels = board("minigameDrop1", c["boards"]["minigameDrop1"])
    for i, line in enumerate(labels):
        lines += [line] + frames(f"{folder}/Mission3_Glycocalyx_{i}", 0.8)  # labelled one by one
    return lines


# Mission 1: which waits of the run become frames of which video, and for how long (the
# rest of each wait passes without frames, before the next panel opens).
MISSION1_FRAMES = {
    "translocon": ("Glicosilacao", 2.0), "toExitSites": ("Glicosilacao", 2.0),
    "signal": ("Tutorial1", 1.0), "signal1": ("Tutorial1", 1.0), "signal2": ("Tutorial1", 1.0),
    "signal3": ("Tutorial1", 1.0), "signal4": ("Tutorial1", 1.0),
    "enzyme": ("Tutorial2", 3.0), "enzyme2": ("Tutorial2", 3.0), "enzyme3": ("Tutorial2", 3.0),
}


def mission1_script(folder):
    def at(name, seconds):
        if name not in MISSION1_FRAMES:
            return mission1_play.wait(name, seconds)
        video, length = MISSION1_FRAMES[name]
        rest = round(max(seconds - length, 0.0), 2)
        order = list(MISSION1_FRAMES).index(name)  # frame files sort in the order of the run
        return frames(f"{folder}/{video}_{order:02d}", length) + ([f"wait {rest}"] if rest else [])
    return mission1_play.until_clathrin(0, at)


def timestamp(seconds):
    return f"00:{int(seconds) // 60:02d}:{seconds % 60:06.3f}"


def subtitle_parts(message):
    return [message["title"]] + [s for s in re.split(r"(?<=[.!?])\s+", message["text"]) if s]


def subtitles(message, duration):
    """WebVTT cues: the title, then each sentence, shared out evenly over the video."""
    parts = subtitle_parts(message)
    step = duration / len(parts)
    cues = [f"{timestamp(i * step)} --> {timestamp((i + 1) * step)}\n{part}" for i, part in enumerate(parts)]
    return "WEBVTT\n\n" + "\n\n".join(cues) + "\n"


def messages_by_video(missions=("1", "2", "3")):
    found = {}
    for mission in map(int, missions):
        for lang, _ in LANGS:
            for message in content(lang, mission)["messages"].values():
                if "video" in message:
                    found.setdefault(Path(message["video"]).stem, {})[lang] = message
            for name, tutorial in content(lang, mission).get("tutorials", {}).items():
                found.setdefault(name, {})[lang] = tutorial
    return found


def main(argv):
    if len(argv) < 3 or any(m not in ("1", "2", "3") for m in argv[3:]):
        print(__doc__)
        return 2
    moravel, out, missions = argv[1], Path(argv[2]), argv[3:] or ["1", "2", "3"]
    if not shutil.which("ffmpeg"):
        print("make_videos: ffmpeg is missing (Debian package ffmpeg)")
        return 1
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        shots = tmp / "shots"
        shots.mkdir()
        scripts = {"1": mission1_script, "2": mission2_script, "3": mission3_script}
        for name, lines in ((f"m{m}", scripts[m](shots)) for m in missions):
            script = tmp / f"{name}.scenario"
            script.write_text("\n".join(lines) + "\n", encoding="utf-8")
            settings = tmp / "settings.json"
            settings.write_text('{"serverURL": "http://127.0.0.1:9/Moravel/webservices/", "probeURL": "http://127.0.0.1:9/"}')
            run = subprocess.run([moravel, "--script", str(script), "--data-dir", str(tmp / f"data_{name}"),
                                  "--settings", str(settings), "--size", "1280x720"], capture_output=True, text=True)
            if run.returncode != 0:
                print(run.stdout[-2000:])
                print(f"make_videos: the {name} scenario failed")
                return 1
        for video, texts in sorted(messages_by_video(missions).items()):
            pictures = sorted(shots.glob(f"{video}_*.png")) + sorted(shots.glob(f"{video}_more*_*.png"))
            pictures = sorted(set(pictures), key=lambda p: p.name)
            if not pictures:
                print(f"make_videos: no frames for {video}")
                return 1
            # Long enough to read: at least 3 s per subtitle; the last frame holds the view.
            parts = max(len(subtitle_parts(texts[lang])) for lang, _ in LANGS)
            duration = max(len(pictures) / FPS, 3.0 * parts)
            hold = duration - (len(pictures) - 1) / FPS
            listing = tmp / f"{video}.txt"
            listing.write_text("".join(f"file '{p}'\nduration {1 / FPS}\n" for p in pictures[:-1]) +
                               f"file '{pictures[-1]}'\nduration {hold}\nfile '{pictures[-1]}'\n", encoding="utf-8")
            inputs, maps = ["-f", "concat", "-safe", "0", "-i", str(listing)], ["-map", "0:v"]
            for i, (lang, code) in enumerate(LANGS, start=1):
                vtt = out / f"{video}.{lang}.vtt"
                vtt.write_text(subtitles(texts[lang], duration), encoding="utf-8")
                inputs += ["-i", str(vtt)]
                maps += ["-map", f"{i}:s", f"-metadata:s:s:{i - 1}", f"language={code}"]
            command = ["ffmpeg", "-y", "-loglevel", "error"] + inputs + maps + [
                "-c:v", "libx264", "-pix_fmt", "yuv420p", "-r", str(FPS), "-fps_mode", "cfr", "-vf", "scale=1280:720",
                "-c:s", "mov_text", "-movflags", "+faststart", str(out / f"{video}.mp4")]
            subprocess.run(command, check=True)
            print(f"{out / video}.mp4: {len(pictures)} frames, {duration:.1f} s, subtitles en pt es")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
