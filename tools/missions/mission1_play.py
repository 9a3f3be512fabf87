#!/usr/bin/env python3
"""Scenario lines that play mission 1 from its scene to the end through the pointer paths.

The moves are the learner's: TFEB dragged into the nucleus and onto the chromosome, each
label to its slot, the messenger RNA through its pore, the ribosome tapped and assembled,
each carrier to its site, the ribosome to the rough ER, the signal-recognition particles
on the ribosomes that carry their strand, the animation and both quizzes, the Golgi
tapped, phosphates and receptors in the enzyme game, the coats named, the board game.
`at(name, seconds)` gives the lines that let `seconds` of the mission pass where it shows
something worth a picture: by default a plain wait; a screenshot tool adds a picture at its
end, a video tool takes frames all along.

The clathrin game draws its turn order at random: `turns` are the eight turns a first,
seeded run printed (`print minigameClatrina.randomAnswers`, see `until_clathrin`).
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FOLDERS = ("en", "pt", "es")
SCENES = (7, 10, 13)
SEED = 11


def content(lang):
    return json.loads((ROOT / "content" / "missions" / FOLDERS[lang] / "mission1.json").read_text(encoding="utf-8"))


def right(quiz):
    return next(o["text"] for o in quiz["options"] if o["correct"])


def board(name, j):
    used, lines = [False] * len(j["labels"]), []
    for s, slot in enumerate(j["slots"]):
        for i, label in enumerate(j["labels"]):
            if not used[i] and label["id"] == slot["expects"]:
                used[i] = True
                lines.append(f"drag {label['name']} {name}.slotPlaces[{s}]")
                break
    return lines


def wait(name, seconds):
    return [f"wait {seconds}"] if seconds else []


def until_clathrin(lang, at=wait):
    c = content(lang)
    lines = [f"set-pref language int {lang}", "restart", "wait 2.6", f"seed {SEED}", f"load {SCENES[lang]}"]
    lines += at("tfeb", 5.2) + ["drag tfeb nucleusZone", "wait 2.5", "drag tfeb chromosomeZone"] + at("board1", 2.5)
    lines += board("dragAndDrop1", c["boards"]["dragAndDrop1"]) + at("board2", 1.2)
    lines += board("dragAndDrop2", c["boards"]["dragAndDrop2"]) + at("message1", 0)
    lines += ["click panelMessage.StartCurrentStep"] + at("rna", 3.5)
    lines += ["drag RNA poreZone"] + at("ribosome", 3.5)
    lines += ["tap RIBOSSOMO"] + at("synthesis0", 4.2)
    lines += ["drag subunidadeMenor DragAreaSubunidade"] + at("synthesis1", 2.2)
    lines += ["drag aaMET METSite"] + at("synthesis2", 0.5)
    lines += ["drag subunidadeMaior DragAreaSubunidadeMaior"] + at("synthesis3", 1.2)
    lines += ["drag aaLYS LYSSite"] + at("synthesis4", 3.5)
    lines += ["drag aaPRO PROSite"] + at("synthesis5", 3.5)
    lines += ["drag aaSER SERSite"] + at("synthesis6", 3.5)
    lines += ["click panelMessage2.StartCurrentStep"] + at("toER", 3.2)
    lines += ["drag subunidadeMaior trailREG.zone"] + at("translocon", 2.2)
    lines += ["click panelMessage3.StartCurrentStep"] + at("startPanel", 0)
    lines += ["click PauseGame(false)", "wait-for ribossomo1 5", "drag PRS[0] ribossomo1"] + at("signal", 0.5)
    for i in range(1, 5):
        lines += ["wait-for ribossomo 30", f"drag PRS[{i}] ribossomo"] + at(f"signal{i}", 0.5)
    lines += at("message4", 2.0)
    lines += ["click panelMessage4.WatchVideo", "click closeButton4"] + at("quiz1", 0)
    lines += [f"choose panelQuiz1 {right(c['quizzes']['panelQuiz1'])}"] + at("toExitSites", 2.2)
    lines += ["click panelMessage5.StartCurrentStep"] + at("quiz2", 2.2)
    lines += [f"choose panelQuiz2 {right(c['quizzes']['panelQuiz2'])}"] + at("golgi", 2.2)
    lines += ["tap COMPLEXO_GOLGI", "wait 2.2", "click panelsMessage[5].StartCurrentStep", "click PauseGame(false)"]
    lines += at("enzyme", 3) + ["drag P[0] enzyme", "drag receptor TransZone"] + at("enzyme2", 6.5)
    lines += ["drag P[1] enzyme", "wait-for receptor 5", "drag receptor TransZone"] + at("enzyme3", 6.5)
    lines += ["drag P[2] enzyme", "wait-for receptor 5", "drag receptor TransZone"] + at("message6", 0.2)
    lines += ["click panelsMessage[6].StartCurrentStep", "wait 0.1", "print minigameClatrina.randomAnswers"]
    return lines


def to_the_end(lang, turns, at=wait):
    c = content(lang)
    lines = until_clathrin(lang, at) + at("clathrin", 1.1)
    for turn in turns:
        lines += [f"click AnswerMinigameClatrina({min(turn, 2)})", "wait 0.6"]
    lines += at("vesicles", 3.2) + ["click panelsMessage[7].StartCurrentStep"] + at("boardGame", 0.2)
    for p, path in enumerate(c["tabuleiro"]["paths"]):
        for q, question in enumerate(path["questions"]):
            lines.append(f"tap path{p}objs[{q}]")
            lines += [f"choose panelQuizVesiculas {a['answer']}" for a in question["answers"] if a["isCorrect"]]
        lines += [f"tap path{p}objs[3]", f"type answersVesiculas[{p}] {path['finalAnswer'].lower()}"]
        lines += at(f"boardName{p}", 0) + [f"click AnswerVesicula({p})"] + at(f"boardFlight{p}", 3.2)
    lines += at("end", 1.2)
    return lines


def turns_in(output):
    """The clathrin turns from a run of `until_clathrin`'s lines."""
    for line in output.splitlines():
        if line.startswith("minigameClatrina.randomAnswers: "):
            return [int(t) for t in line.split(": ", 1)[1].split()]
    return []
