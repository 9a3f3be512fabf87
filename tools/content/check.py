#!/usr/bin/env python3
"""Checks the authored course texts and pictures under content/.

Usage: check.py [CONTENT_DIR]   (default: the content/ folder of this repository)

What it checks, for every file of content/text/<lang>/:
  - the JSON parses and has the fields the cell scene's builder reads (messages.json: the
    messages the course code writes, each a non-empty text);
  - English, Portuguese and Spanish have the same keys and the same list lengths, and the
    language-independent values (picture files, ids, module numbers) are identical;
  - every study module 2..13 has at least three paragraphs;
  - every picture named exists as a PNG at most 1024 px wide, next to its SVG source,
    and the source holds no text and no embedded bitmap (captions carry the words);
  - every module picture has labels (the names laid over it as live text), each a text and
    a point inside the picture, the same points in the three languages;
  - rich-text tags are known (<color=#rrggbb>, <b>) and balanced, and every highlight
    colour reads on a white panel (contrast at least 4.5:1);
  - every URL is an absolute https address in plain ASCII;
  - the peer review has ten essay questions of 1 to 3 answer fields and a rubric of three
    criteria with three levels each.
And for every file of content/missions/<lang>/ (missions_ui.json, mission1.json, mission2.json,
mission3.json): the same shape in the three languages with the same names, ids and video
addresses; a step text for every step and the final one, a hint and a hint flag per step;
one right option per quiz and per board question; on every label board, the labels' ids
are exactly the ids its slots expect.
Prints one line per problem and a summary; exits 1 when anything is wrong.
"""

import json
import re
import struct
import sys
from pathlib import Path
from urllib.parse import urlsplit

LANGS = ("en", "pt", "es")
FILES = ("modules.json", "organelles.json", "supplement.json", "help.json", "credits.json", "messages.json", "peer_review.json")
STUDY_MODULES = [str(m) for m in range(2, 14)]
MODULE_COUNT = 16
ESSAY_QUESTIONS = 10  # the course server's --essay-questions default
ORGANELLES = ("MITOCONDRIA", "COMPLEXO_GOLGI", "RETICULO_LISO", "RETICULO_RUGOSO",
              "CENTRIOLO", "RIBOSSOMO", "LISSOSOMO", "PEROXISSOMO", "CITOESQUELETO",
              "MEMBRANA_PLASMATICA", "NUCLEO", "NUCLEOLO", "CROMOSSOMO")
# Values that name things rather than say things: the same in every language.
INVARIANT_KEYS = {"file", "icon", "image", "id", "module", "after_section"}
PICTURE_KEYS = {"file", "icon", "image"}
MAX_PICTURE_WIDTH = 1024
MIN_CONTRAST = 4.5
TAG = re.compile(r"<(/?)([a-zA-Z]+)(?:=([^<>]*))?>")
HEX_COLOUR = re.compile(r"#[0-9a-fA-F]{6}")


class Report:
    def __init__(self):
        self.errors = []

    def error(self, where, message):
        self.errors.append(f"{where}: {message}")


# ----------------------------------------------------------------------------- leaves

def relative_luminance(hex_colour):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast_on_white(hex_colour):
    return 1.05 / (relative_luminance(hex_colour) + 0.05)


def check_rich_text(report, where, text):
    stack = []
    for match in TAG.finditer(text):
        closing, name, value = match.group(1), match.group(2), match.group(3)
        if name not in ("color", "b"):
            report.error(where, f"unknown tag <{closing}{name}>")
            continue
        if closing:
            if value is not None:
                report.error(where, f"closing tag </{name}> carries a value")
            if not stack or stack[-1] != name:
                report.error(where, f"</{name}> closes nothing open")
            else:
                stack.pop()
            continue
        if name == "color":
            if value is None or not HEX_COLOUR.fullmatch(value):
                report.error(where, f"<color={value}> needs a #rrggbb value")
            elif contrast_on_white(value) < MIN_CONTRAST:
                report.error(where, f"colour {value} has contrast "
                                    f"{contrast_on_white(value):.2f}:1 on white, below {MIN_CONTRAST}:1")
        elif value is not None:
            report.error(where, f"<{name}> takes no value")
        stack.append(name)
    if stack:
        report.error(where, f"unclosed tag(s): {', '.join('<' + n + '>' for n in stack)}")
    stray = TAG.sub("", text)
    if "<" in stray or ">" in stray:
        report.error(where, "stray '<' or '>' (write the words, or use a known tag)")


def check_url(report, where, url):
    if not isinstance(url, str):
        report.error(where, "URL must be a string")
        return
    if not url.isascii() or any(c.isspace() for c in url):
        report.error(where, f"URL must be plain ASCII without spaces (percent-encode): {url}")
    parts = urlsplit(url)
    if parts.scheme != "https" or not parts.netloc or "." not in parts.netloc:
        report.error(where, f"URL must be an absolute https address: {url}")


def png_size(path):
    """(width, height) from the PNG header, or None for a file that is not a PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_picture(report, where, root, rel):
    if not isinstance(rel, str) or not rel.startswith("pictures/") or not rel.endswith(".png"):
        report.error(where, f"picture must be a pictures/....png path: {rel}")
        return
    path = root / rel
    if not path.is_file():
        report.error(where, f"picture missing: {rel}")
        return
    size = png_size(path)
    width = size[0] if size else None
    if width is None:
        report.error(where, f"not a PNG file: {rel}")
    elif width > MAX_PICTURE_WIDTH:
        report.error(where, f"{rel} is {width} px wide, more than {MAX_PICTURE_WIDTH}")
    source = root / "pictures" / "src" / Path(rel).relative_to("pictures").with_suffix(".svg")
    if not source.is_file():
        report.error(where, f"SVG source missing: {source.relative_to(root)}")
    else:
        svg = source.read_text(encoding="utf-8")
        if re.search(r"<(text|tspan|textPath)\b", svg):
            report.error(where, f"{source.relative_to(root)} draws text; captions carry the words")
        # an embedded bitmap may carry words no translation reaches
        if re.search(r"<image\b", svg):
            report.error(where, f"{source.relative_to(root)} embeds a bitmap; draw it as shapes")


def walk_leaves(report, where, node, root, fragments=False):
    """Checks every string leaf: non-empty, tidy, rich text, URLs and picture paths.
    Fragments (texts joined to a name or a number at run time) may start or end with a space."""
    if isinstance(node, dict):
        for key, value in node.items():
            path = f"{where}.{key}"
            if key == "url":
                check_url(report, path, value)
            elif key in PICTURE_KEYS:
                check_picture(report, path, root, value)
            else:
                walk_leaves(report, path, value, root, fragments)
    elif isinstance(node, list):
        for i, value in enumerate(node):
            walk_leaves(report, f"{where}[{i}]", value, root, fragments)
    elif isinstance(node, str):
        if not node.strip():
            report.error(where, "empty text")
        elif (node != node.strip() and not fragments) or "  " in node:
            report.error(where, "stray spaces at an end or doubled inside")
        check_rich_text(report, where, node)


# ----------------------------------------------------------------------------- shape

def compare_shape(report, where, ref, other, key=None, invariant=INVARIANT_KEYS):
    if type(ref) is not type(other):
        report.error(where, f"is {type(other).__name__} here but {type(ref).__name__} in English")
    elif isinstance(ref, dict):
        for k in ref.keys() - other.keys():
            report.error(where, f"lacks key '{k}' that English has")
        for k in other.keys() - ref.keys():
            report.error(where, f"has key '{k}' that English lacks")
        for k in ref.keys() & other.keys():
            compare_shape(report, f"{where}.{k}", ref[k], other[k], k, invariant)
    elif isinstance(ref, list):
        if len(ref) != len(other):
            report.error(where, f"has {len(other)} entries, English has {len(ref)}")
        for i, (a, b) in enumerate(zip(ref, other)):
            compare_shape(report, f"{where}[{i}]", a, b, key, invariant)
    elif (key in invariant or not isinstance(ref, str)) and ref != other:
        report.error(where, f"is {other!r}, English has {ref!r}")


# ----------------------------------------------------------------------------- per file

def need(report, where, node, key, kind):
    value = node.get(key) if isinstance(node, dict) else None
    if not isinstance(value, kind) or isinstance(value, bool):
        report.error(where, f"needs '{key}' ({kind.__name__})")
        return None
    return value


def check_links(report, where, node):
    for i, link in enumerate(need(report, where, node, "links", list) or []):
        need(report, f"{where}.links[{i}]", link, "label", str)
        need(report, f"{where}.links[{i}]", link, "url", str)


def check_picture_labels(report, where, data, root):
    modules = data.get("modules") if isinstance(data, dict) else None
    for key, module in (modules.items() if isinstance(modules, dict) else []):
        pictures = module.get("pictures") if isinstance(module, dict) else None
        for i, picture in enumerate(pictures if isinstance(pictures, list) else []):
            if isinstance(picture, dict):
                check_labels(report, f"{where}.modules.{key}.pictures[{i}]", picture, root)


def check_labels(report, where, picture, root):
    """The names laid over a diagram: live text, so one picture serves every language. Their
    points are in picture pixels; that they match across languages is the shape comparison's job."""
    labels = need(report, where, picture, "labels", list)
    if not labels:
        if labels is not None:
            report.error(where, "needs at least one label")
        return
    file = picture.get("file")
    size = png_size(root / file) if isinstance(file, str) and (root / file).is_file() else None
    for j, label in enumerate(labels):
        at = f"{where}.labels[{j}]"
        need(report, at, label, "text", str)
        point = label.get("at") if isinstance(label, dict) else None
        if not (isinstance(point, list) and len(point) == 2 and all(type(v) is int for v in point)):
            report.error(at, "needs 'at' as [x, y] in picture pixels")
        elif size and not (0 <= point[0] < size[0] and 0 <= point[1] < size[1]):
            report.error(at, f"point {point} lies outside the {size[0]}×{size[1]} picture")


def check_modules(report, where, data):
    titles = need(report, where, data, "titles", list)
    if titles is not None and (len(titles) != MODULE_COUNT
                               or not all(isinstance(t, str) for t in titles)):
        report.error(f"{where}.titles", f"needs {MODULE_COUNT} strings, one per module index")
    modules = need(report, where, data, "modules", dict) or {}
    if set(modules) != set(STUDY_MODULES):
        report.error(f"{where}.modules", f"needs exactly the study modules {STUDY_MODULES[0]}..{STUDY_MODULES[-1]}")
    for key, module in modules.items():
        at = f"{where}.modules.{key}"
        need(report, at, module, "title", str)
        sections = need(report, at, module, "sections", list) or []
        paragraphs = 0
        for i, section in enumerate(sections):
            need(report, f"{at}.sections[{i}]", section, "heading", str)
            paragraphs += len(need(report, f"{at}.sections[{i}]", section, "paragraphs", list) or [])
        if paragraphs < 3:
            report.error(at, f"has {paragraphs} paragraph(s); a study module needs at least 3")
        for i, picture in enumerate(need(report, at, module, "pictures", list) or []):
            need(report, f"{at}.pictures[{i}]", picture, "file", str)
            need(report, f"{at}.pictures[{i}]", picture, "caption", str)
            after = need(report, f"{at}.pictures[{i}]", picture, "after_section", int)
            if after is not None and not 0 <= after < len(sections):
                report.error(f"{at}.pictures[{i}]", f"after_section {after} names no section")
        check_links(report, at, module)


def check_organelles(report, where, data):
    if not isinstance(data, dict):
        report.error(where, "must be an object keyed by organelle name")
        return
    if set(data) != set(ORGANELLES):
        missing = sorted(set(ORGANELLES) - set(data))
        extra = sorted(set(data) - set(ORGANELLES))
        report.error(where, f"organelle keys differ: missing {missing}, unknown {extra}")
    for name, entry in data.items():
        at = f"{where}.{name}"
        for key in ("name", "description", "measure", "number", "abundant", "parts"):
            need(report, at, entry, key, str)
        measure = entry.get("measure") if isinstance(entry, dict) else None
        if isinstance(measure, str) and not re.search(r"\d\s?(nm|µm)", measure):
            report.error(f"{at}.measure", f"needs a number with nm or µm: {measure}")
        module = need(report, at, entry, "module", int)
        if module is not None and not 0 <= module < MODULE_COUNT:
            report.error(f"{at}.module", f"{module} is no module index")


def check_supplement(report, where, data):
    concepts = need(report, where, data, "concepts", list) or []
    if not 8 <= len(concepts) <= 12:
        report.error(f"{where}.concepts", f"has {len(concepts)} concepts; the supplement holds 8 to 12")
    ids = [need(report, f"{where}.concepts[{i}]", c, "id", str) for i, c in enumerate(concepts)]
    if len(set(ids)) != len(ids):
        report.error(f"{where}.concepts", "concept ids repeat")
    for i, concept in enumerate(concepts):
        need(report, f"{where}.concepts[{i}]", concept, "title", str)
        need(report, f"{where}.concepts[{i}]", concept, "text", str)
    check_links(report, where, data)


def check_help(report, where, data):
    need(report, where, data, "title", str)
    for i, item in enumerate(need(report, where, data, "items", list) or []):
        for key in ("id", "icon", "title", "touch", "desktop"):
            need(report, f"{where}.items[{i}]", item, key, str)


def check_credits(report, where, data):
    need(report, where, data, "title", str)
    banners = need(report, where, data, "banners", dict) or {}
    for app in ("Talvex", "Fennor"):
        banner = need(report, f"{where}.banners", banners, app, dict)
        if banner is not None:
            for key in ("title", "text", "image"):
                need(report, f"{where}.banners.{app}", banner, key, str)


def check_messages(report, where, data):
    if not isinstance(data, dict):
        report.error(where, "not an object")
        return
    for key, value in data.items():
        if not isinstance(value, str):
            report.error(f"{where}.{key}", "not a text")


def check_peer_review(report, where, data):
    questions = need(report, where, data, "questions", list) or []
    if len(questions) != ESSAY_QUESTIONS:
        report.error(f"{where}.questions", f"has {len(questions)} questions; the course server draws from {ESSAY_QUESTIONS}")
    for i, question in enumerate(questions):
        at = f"{where}.questions[{i}]"
        need(report, at, question, "text", str)
        fields = need(report, at, question, "fields", list) or []
        if not 1 <= len(fields) <= 3 or not all(isinstance(f, str) for f in fields):
            report.error(f"{at}.fields", "needs 1 to 3 field hints (strings), one per part of the answer")
    rubric = need(report, where, data, "rubric", list) or []
    if len(rubric) != 3:
        report.error(f"{where}.rubric", "needs exactly three criteria")
    for i, criterion in enumerate(rubric):
        at = f"{where}.rubric[{i}]"
        need(report, at, criterion, "criterion", str)
        need(report, at, criterion, "description", str)
        levels = need(report, at, criterion, "levels", list) or []
        if len(levels) != 3 or not all(isinstance(l, str) for l in levels):
            report.error(f"{at}.levels", "needs three level texts, lowest first")


CHECKS = {"modules.json": check_modules, "organelles.json": check_organelles,
          "supplement.json": check_supplement, "help.json": check_help,
          "credits.json": check_credits, "messages.json": check_messages,
          "peer_review.json": check_peer_review}


# ----------------------------------------------------------------------------- missions

MISSION_FILES = ("missions_ui.json", "mission1.json", "mission2.json", "mission3.json")
MISSION_INVARIANT_KEYS = INVARIANT_KEYS | {"name", "expects", "video", "quizId"}
# Board help that a question may lack.
MISSION_OPTIONAL = {"dicaQuestao", "urlDicaQuestao"}


def walk_mission(report, where, node, key=None):
    if isinstance(node, dict):
        for k, value in node.items():
            walk_mission(report, f"{where}.{k}", value, k)
    elif isinstance(node, list):
        for i, value in enumerate(node):
            walk_mission(report, f"{where}[{i}]", value, key)
    elif isinstance(node, str):
        if key in MISSION_OPTIONAL and node == "":
            return
        if key is not None and key.lower().startswith("url"):
            check_url(report, where, node)
        elif key == "video":
            if not re.fullmatch(r"videos/[A-Za-z0-9_]+\.mp4", node):
                report.error(where, f"video must be a videos/NAME.mp4 address below the base URL: {node}")
        elif not node.strip():
            report.error(where, "empty text")
        elif node != node.strip() or "  " in node:
            report.error(where, "stray spaces at an end or doubled inside")
        else:
            check_rich_text(report, where, node)


def one_right(report, where, options, flag):
    if sum(1 for o in options if isinstance(o, dict) and o.get(flag) is True) != 1:
        report.error(where, "needs exactly one right answer")


def check_mission(report, where, data):
    steps = need(report, where, data, "stepTxts", list) or []
    for key in ("dicas", "thereIsTip"):
        if len(need(report, where, data, key, list) or []) != len(steps) - 1:
            report.error(f"{where}.{key}", f"needs one entry per step ({len(steps) - 1})")
    for name, quiz in (need(report, where, data, "quizzes", dict) or {}).items():
        one_right(report, f"{where}.quizzes.{name}", quiz.get("options", []), "correct")
    for name, board in (need(report, where, data, "boards", dict) or {}).items():
        expects = sorted(slot.get("expects") for slot in board.get("slots", []))
        ids = sorted(label.get("id") for label in board.get("labels", []))
        if expects != ids:
            report.error(f"{where}.boards.{name}", f"labels {ids} do not fill the slots {expects}")
    paths = (need(report, where, data, "tabuleiro", dict) or {}).get("paths", [])
    if len(paths) != 3:
        report.error(f"{where}.tabuleiro", "needs three paths")
    for p, path in enumerate(paths):
        questions = path.get("questions", [])
        if len(questions) != 3:
            report.error(f"{where}.tabuleiro.paths[{p}]", "needs three question squares")
        for c, q in enumerate(questions):
            one_right(report, f"{where}.tabuleiro.paths[{p}].questions[{c}]", q.get("answers", []), "isCorrect")


def check_missions(report, root):
    loaded = {}
    for lang in LANGS:
        for name in MISSION_FILES:
            path = root / "missions" / lang / name
            where = f"missions/{lang}/{name}"
            if not path.is_file():
                report.error(where, "missing")
                continue
            try:
                data = json.loads(path.read_text(encoding="utf-8"))
            except (UnicodeDecodeError, json.JSONDecodeError) as e:
                report.error(where, f"does not parse: {e}")
                continue
            loaded[(lang, name)] = data
            if name != "missions_ui.json":
                check_mission(report, where, data)
            walk_mission(report, where, data)
    for name in MISSION_FILES:
        ref = loaded.get((LANGS[0], name))
        for lang in LANGS[1:]:
            if ref is not None and (lang, name) in loaded:
                compare_shape(report, f"missions/{lang}/{name}", ref, loaded[(lang, name)], invariant=MISSION_INVARIANT_KEYS)


def check(root):
    """Returns the list of problems found under the content folder `root`."""
    report = Report()
    root = Path(root)
    loaded = {}
    for lang in LANGS:
        for name in FILES:
            path = root / "text" / lang / name
            where = f"text/{lang}/{name}"
            if not path.is_file():
                report.error(where, "missing")
                continue
            try:
                data = json.loads(path.read_text(encoding="utf-8"))
            except (UnicodeDecodeError, json.JSONDecodeError) as e:
                report.error(where, f"does not parse: {e}")
                continue
            loaded[(lang, name)] = data
            CHECKS[name](report, where, data)
            if name == "modules.json":
                check_picture_labels(report, where, data, root)
            walk_leaves(report, where, data, root, fragments=name == "messages.json")
    for name in FILES:
        ref = loaded.get((LANGS[0], name))
        for lang in LANGS[1:]:
            if ref is not None and (lang, name) in loaded:
                compare_shape(report, f"text/{lang}/{name}", ref, loaded[(lang, name)])
    check_missions(report, root)
    return report.errors


def main(argv):
    root = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parents[2] / "content"
    errors = check(root)
    for line in errors:
        print(line)
    print(f"content check: {len(LANGS) * (len(FILES) + len(MISSION_FILES))} files, {len(errors)} problem(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
