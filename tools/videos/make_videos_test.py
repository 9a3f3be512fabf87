#!/usr/bin/env python3
"""Tests of the videos tool's subtitles and of the content's video list (no rendering).

Run: python3 -m unittest discover -s tools/videos -p '*_test.py'
"""

import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_videos  # noqa: E402


class Subtitles(unittest.TestCase):
    def test_the_title_then_each_sentence_share_the_video_out(self):
        vtt = make_videos.subtitles({"title": "Copying the DNA", "text": "One. Two? Three!"}, 12.0)
        self.assertTrue(vtt.startswith("WEBVTT\n\n"))
        cues = vtt.strip().split("\n\n")[1:]
        self.assertEqual([c.split("\n")[1] for c in cues], ["Copying the DNA", "One.", "Two?", "Three!"])
        self.assertEqual(cues[0].split("\n")[0], "00:00:00.000 --> 00:00:03.000")
        self.assertEqual(cues[-1].split("\n")[0], "00:00:09.000 --> 00:00:12.000")

    def test_every_video_the_missions_name_has_its_three_languages_and_frames(self):
        videos = make_videos.messages_by_video()
        self.assertEqual(len(videos), 9)
        for name in ("Glicosilacao", "Tutorial1", "Tutorial2"):
            self.assertIn(name, videos)
        scripts = "\n".join(make_videos.mission1_script(Path("s")) + make_videos.mission2_script(Path("s")) +
                             make_videos.mission3_script(Path("s")))
        for name, texts in videos.items():
            self.assertEqual(sorted(texts), ["en", "es", "pt"], name)
            self.assertIn(f"screenshot s/{name}_", scripts, name)


if __name__ == "__main__":
    unittest.main()
