#!/usr/bin/env python3
"""Tests of the content checker: the shipped content passes, and each kind of authoring
mistake, planted in a copy of the content, is reported.

Run: python3 -m unittest discover -s tools/content -p '*_test.py'
"""

import io
import json
import shutil
import struct
import sys
import tempfile
import unittest
import zlib
from contextlib import redirect_stdout
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(Path(__file__).resolve().parent))
import check  # noqa: E402

CONTENT = Path(__file__).resolve().parents[2] / "content"


def load(root, lang, name):
    return json.loads((root / "text" / lang / name).read_text(encoding="utf-8"))


def store(root, lang, name, data):
    (root / "text" / lang / name).write_text(json.dumps(data, ensure_ascii=False), encoding="utf-8")


def edit_mission(lang, name, change):
    """A mutation of one mission file."""
    def apply(root):
        path = root / "missions" / lang / name
        data = json.loads(path.read_text(encoding="utf-8"))
        change(data)
        path.write_text(json.dumps(data, ensure_ascii=False), encoding="utf-8")
    return apply


def edit(lang, name, change):
    """A mutation that loads one file, changes it in place and writes it back."""
    def apply(root):
        data = load(root, lang, name)
        change(data)
        store(root, lang, name, data)
    return apply


def every_language(name, change):
    def apply(root):
        for lang in check.LANGS:
            edit(lang, name, change)(root)
    return apply


def first_paragraph(data):
    return data["modules"]["5"]["sections"][0]["paragraphs"]


def set_first_paragraph(text):
    def change(data):
        first_paragraph(data)[0] = text
    return change


def png_of_width(width):
    def chunk(kind, payload):
        return (struct.pack(">I", len(payload)) + kind + payload
                + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, 1, 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"\x00" * (width + 1))) + chunk(b"IEND", b""))


def write_file(rel, data):
    def apply(root):
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        if isinstance(data, bytes):
            path.write_bytes(data)
        else:
            path.write_text(data, encoding="utf-8")
    return apply


def drop_module_paragraphs(data):
    module = data["modules"]["6"]
    module["sections"] = module["sections"][:1]
    module["sections"][0]["paragraphs"] = module["sections"][0]["paragraphs"][:2]
    module["pictures"] = []


def drop_organelle(data):
    del data["NUCLEOLO"]


def point_pictures_at(file):
    def change(data):
        data["modules"]["2"]["pictures"][0]["file"] = file
    return change


# (what is planted, mutation, text expected in one of the reported problems)
MISTAKES = [
    ("broken JSON", write_file("text/pt/help.json", '{"title": "x",'), "does not parse"),
    ("missing file", lambda root: (root / "text/es/credits.json").unlink(), "text/es/credits.json: missing"),
    ("key missing in one language", edit("pt", "modules.json", lambda d: d["modules"]["5"].pop("links")),
     "lacks key 'links'"),
    ("list shorter in one language", edit("es", "modules.json", lambda d: first_paragraph(d).pop()),
     "English has"),
    ("picture file differs between languages", edit("pt", "modules.json", point_pictures_at("pictures/centriole.png")),
     "English has 'pictures/membrane_bilayer.png'"),
    ("module number differs between languages", edit("es", "organelles.json", lambda d: d["NUCLEO"].update(module=6)),
     "English has 5"),
    ("study module with two paragraphs", every_language("modules.json", drop_module_paragraphs),
     "has 2 paragraph(s)"),
    ("study module missing", every_language("modules.json", lambda d: d["modules"].pop("13")),
     "needs exactly the study modules"),
    ("fifteen titles", every_language("modules.json", lambda d: d["titles"].pop()), "needs 16 strings"),
    ("unclosed colour tag", every_language("modules.json", set_first_paragraph("A <color=#1a5a96>nucleus.")),
     "unclosed tag"),
    ("closing tag without opening", every_language("modules.json", set_first_paragraph("A nucleus.</b>")),
     "</b> closes nothing open"),
    ("crossed tags", every_language("modules.json", set_first_paragraph("<b>A <color=#1a5a96>nucleus</b></color>")),
     "closes nothing open"),
    ("unknown tag", every_language("modules.json", set_first_paragraph("An <i>italic</i> nucleus.")),
     "unknown tag <i>"),
    ("colour that does not read on white", every_language("modules.json", set_first_paragraph("<color=#ffd54f>Pale</color> text.")),
     "below 4.5:1"),
    ("colour tag without a hex value", every_language("modules.json", set_first_paragraph("<color=blue>Blue</color> text.")),
     "needs a #rrggbb value"),
    ("stray angle bracket", every_language("modules.json", set_first_paragraph("The pH is < 5 inside.")),
     "stray '<' or '>'"),
    ("empty text", every_language("help.json", lambda d: d.update(title=" ")), "empty text"),
    ("plain http link", every_language("supplement.json", lambda d: d["links"][0].update(url="http://openstax.org/")),
     "absolute https address"),
    ("non-ASCII link", every_language("supplement.json", lambda d: d["links"][0].update(url="https://pt.wikipedia.org/wiki/Núcleo")),
     "plain ASCII"),
    ("relative link", every_language("supplement.json", lambda d: d["links"][0].update(url="openstax.org/books")),
     "absolute https address"),
    ("picture that does not exist", every_language("modules.json", point_pictures_at("pictures/nowhere.png")),
     "picture missing: pictures/nowhere.png"),
    ("picture that is not a PNG", write_file("pictures/membrane_bilayer.png", b"GIF89a not a png at all"),
     "not a PNG file"),
    ("picture wider than 1024 px", write_file("pictures/membrane_bilayer.png", png_of_width(2000)),
     "2000 px wide"),
    ("picture without its SVG source", lambda root: (root / "pictures/src/centriole.svg").unlink(),
     "SVG source missing"),
    ("words drawn into a picture", write_file("pictures/src/ribosome.svg",
                                              '<svg xmlns="http://www.w3.org/2000/svg"><text>A site</text></svg>'),
     "draws text"),
    ("bitmap embedded in a picture", write_file("pictures/src/ribosome.svg",
                                                '<svg xmlns="http://www.w3.org/2000/svg"><image href="labels.png"/></svg>'),
     "embeds a bitmap"),
    ("picture placed after a section that does not exist",
     every_language("modules.json", lambda d: d["modules"]["2"]["pictures"][0].update(after_section=9)),
     "after_section 9 names no section"),
    ("organelle missing", every_language("organelles.json", drop_organelle), "missing ['NUCLEOLO']"),
    ("measure without a unit", every_language("organelles.json", lambda d: d["NUCLEO"].update(measure="about 6")),
     "needs a number with nm or µm"),
    ("module index out of range", every_language("organelles.json", lambda d: d["NUCLEO"].update(module=16)),
     "16 is no module index"),
    ("too few concepts", every_language("supplement.json", lambda d: d.update(concepts=d["concepts"][:7])),
     "has 7 concepts"),
    ("repeated concept id", every_language("supplement.json", lambda d: d["concepts"][1].update(id=d["concepts"][0]["id"])),
     "concept ids repeat"),
    ("help item without its desktop text", every_language("help.json", lambda d: d["items"][0].pop("desktop")),
     "needs 'desktop'"),
    ("mission label with another id in one language",
     edit_mission("es", "mission2.json", lambda d: d["boards"]["minigameCartas1"]["labels"][0].update(id=3)),
     "is 3, English has 0"),
    ("mission board whose labels do not fill its slots",
     edit_mission("en", "mission3.json", lambda d: d["boards"]["minigameDrop1"]["labels"].pop()),
     "do not fill the slots"),
    ("mission quiz with two right options",
     edit_mission("pt", "mission2.json", lambda d: d["quizzes"]["quiz3"]["options"][1].update(correct=True)),
     "needs exactly one right answer"),
    ("mission step without its hint", edit_mission("en", "mission3.json", lambda d: d["dicas"].pop()),
     "needs one entry per step"),
    ("picture label missing in one language",
     edit("pt", "modules.json", lambda d: d["modules"]["11"]["pictures"][0]["labels"].pop()),
     "has 5 entries, English has 6"),
    ("picture label placed outside its picture",
     every_language("modules.json", lambda d: d["modules"]["11"]["pictures"][0]["labels"][0].update({"at": [1024, 10]})),
     "lies outside the 1024×560 picture"),
    ("picture without labels",
     every_language("modules.json", lambda d: d["modules"]["6"]["pictures"][0].update({"labels": []})),
     "needs at least one label"),
    ("sibling-app banner missing", every_language("credits.json", lambda d: d["banners"].pop("Fennor")),
     "needs 'Fennor'"),
]


class ShippedContent(unittest.TestCase):
    def test_the_shipped_content_passes(self):
        self.assertEqual(check.check(CONTENT), [])

    def test_main_exits_zero_and_reports_no_problem(self):
        out = io.StringIO()
        with redirect_stdout(out):
            code = check.main(["check.py", str(CONTENT)])
        self.assertEqual(code, 0)
        self.assertIn("0 problem(s)", out.getvalue())


class PlantedMistakes(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = Path(self.tmp.name) / "content"
        shutil.copytree(CONTENT / "text", self.root / "text")
        shutil.copytree(CONTENT / "pictures", self.root / "pictures")
        shutil.copytree(CONTENT / "missions", self.root / "missions")

    def tearDown(self):
        self.tmp.cleanup()

    def test_each_mistake_is_reported(self):
        for what, plant, expected in MISTAKES:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                plant(self.root)
                problems = check.check(self.root)
                self.assertTrue(any(expected in p for p in problems),
                                f"expected a problem containing {expected!r}, got {problems}")

    def test_main_exits_non_zero_on_a_problem(self):
        edit("pt", "modules.json", lambda d: d["modules"]["5"].pop("links"))(self.root)
        out = io.StringIO()
        with redirect_stdout(out):
            code = check.main(["check.py", str(self.root)])
        self.assertEqual(code, 1)
        self.assertIn("text/pt/modules.json.modules.5: lacks key 'links'", out.getvalue())


class Contrast(unittest.TestCase):
    def test_contrast_on_white_matches_known_values(self):
        # Black on white is 21:1, white on white 1:1, and #767676 is the usual 4.5:1 grey.
        for colour, ratio in (("#000000", 21.0), ("#ffffff", 1.0), ("#767676", 4.54)):
            with self.subTest(colour):
                self.assertAlmostEqual(check.contrast_on_white(colour), ratio, places=2)


if __name__ == "__main__":
    unittest.main()
