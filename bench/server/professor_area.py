#!/usr/bin/env python3
"""Page times and sizes of the professor area for a class of N learners.

Seeds a fresh SQLite course database over HTTP (sign-up, login into the class, content,
challenges, fixing games, assessments, the final assessment, missions, essays and
reviews, spread so the class has every stage), then times each area page with the
given server binaries on that same database (median of --runs requests).

  professor_area.py BUILD/moravel-server [OTHER/moravel-server ...] [--learners 200] [--runs 20]
"""
import argparse
import hashlib
import http.cookiejar
import random
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

BASE = "/Moravel/webservices/"


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


class Session:
    def __init__(self, root):
        self.root = root
        self.opener = urllib.request.build_opener(urllib.request.HTTPCookieProcessor(http.cookiejar.CookieJar()))

    def post(self, script, fields):
        body = urllib.parse.urlencode(fields).encode()
        with self.opener.open(self.root + script, body) as r:
            return r.read().decode("utf-8-sig")

    def get(self, path):
        with self.opener.open(self.root + path) as r:
            return r.read()


def start(binary, db, port):
    proc = subprocess.Popen([binary, "serve", "--listen", f"127.0.0.1:{port}", "--db", db,
                             "--argon2-memory-mib", "19", "--quiet"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
            return proc
        except OSError:
            time.sleep(0.05)
    proc.kill()
    sys.exit(f"{binary} did not start")


CONTENT = __import__("pathlib").Path(__file__).resolve().parents[2] / "content" / "banks" / "en"


def bank_questions(module):
    """(kind, id, right answer) of the module's fixing statements and fill-in questions."""
    fixing, complete = [], []
    for line in (CONTENT / f"fixing_{module}.txt").read_text(encoding="utf-8").splitlines():
        f = line.split("#")
        if len(f) >= 4 and f[2] in ("(T)", "(F)"):
            fixing.append((f[0], "V" if f[2] == "(T)" else "F"))
    for line in (CONTENT / f"assessment_{module}.txt").read_text(encoding="utf-8").splitlines():
        f = line.split("#")
        if len(f) >= 4 and f[2] == "COMPLETE" and "@" in f[3]:
            complete.append((f[0], f[3].split("@")[1].split(" or ")[0]))
    return fixing, complete


def honest_record(questions, rng, wrong):
    entries = []
    for qid, answer in questions:
        right = rng.random() < 0.75
        entries.append(f"{qid}#{answer if right else wrong(answer)}#{int(right)}#0#3")
    return "@".join(entries)


def seed(root, code, learners, rng):
    banks = {m: bank_questions(m) for m in range(2, 14)}
    people = []
    for i in range(learners):
        s = Session(root)
        email = f"learner{i}@school.test"
        s.post("cadastrarUsuario.php", {"nome": f"Learner {i:03d} {'ÉZÁÓÑ'[i % 5]}", "email": email,
                                        "senha": "pass-123", "type": "3"})
        uid = s.post("checarLogin_v3.php", {"email": email, "senha": "pass-123", "codigoTurma": code}).split("#")[0]
        people.append((s, uid))
        reached = rng.randint(0, 12)
        for m in range(2, 2 + reached):
            s.post("alterarProgresso.php", {"idUsuario": uid, "idModulo": m, "submodulo": "c", "valor": "1.0"})
            s.post("alterarProgresso.php", {"idUsuario": uid, "idModulo": m, "submodulo": "d", "valor": "0.0"})
            fixing, complete = banks[m]
            s.post("cadastrarTentativa.php", {"idUsuario": uid, "idModulo": m, "submodulo": "j", "lang": "en",
                                              "tentativa": honest_record(fixing, rng, lambda a: "F" if a == "V" else "V")})
            s.post("cadastrarTentativa.php", {"idUsuario": uid, "idModulo": m, "submodulo": "a", "lang": "en",
                                              "tentativa": honest_record(complete, rng, lambda a: "not " + a)})
        if rng.random() < 0.5:
            s.post("cadastrarTentativaMissao.php", {"idUsuario": uid, "idMissao": 1, "progressoMissao": "1.00",
                                                    "respostasMissao": "0#12#passo||#1@", "respostasTabuleiro": "",
                                                    "lang": "pt"})
        if reached >= 6:
            s.post("cadastrarTentativaAvaliacao.php", {"idUsuario": uid, "tentativa": "0#resposta um#40@1#resposta dois#60"})
    for s, uid in people[: learners // 2]:
        for _ in range(2):
            head = s.post("pegarAvaliacaoFila.php", {"idUsuario": uid}).split("@")[0]
            if head == "0":
                break
            level = str(rng.randint(0, 2))
            s.post("cadastrarCorrecao.php", {"idCorretor": uid, "idAvaliacao": head,
                                             "correcao": f"0#{level}||1||2@1#{level}||2||1"})
    return people


def measure(binary, db, pages, runs):
    port = free_port()
    proc = start(binary, db, port)
    try:
        prof = Session(f"http://127.0.0.1:{port}{BASE}")
        prof.get("autenticarUsuario.php?idUsuario=1&senha=" + hashlib.md5(b"rosa-pass-1").hexdigest())
        out = {}
        for name, path in pages:
            times, size = [], 0
            try:
                prof.get(path)
            except urllib.error.HTTPError:
                continue  # a page this build does not have
            for _ in range(runs):
                t = time.perf_counter()
                size = len(prof.get(path))
                times.append(time.perf_counter() - t)
            out[name] = (statistics.median(times) * 1000, size)
        return out
    finally:
        proc.terminate()
        proc.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("servers", nargs="+")
    ap.add_argument("--learners", type=int, default=200)
    ap.add_argument("--runs", type=int, default=20)
    args = ap.parse_args()
    rng = random.Random(7)
    work = tempfile.mkdtemp(prefix="moravel-area-bench.")
    db = f"sqlite:{work}/course.sqlite"
    first = args.servers[-1]  # seed with the oldest schema given last
    subprocess.run([first, "create-professor", "--db", db, "--email", "rosa@school.test", "--name", "Prof. Rosa"],
                   input=b"rosa-pass-1\n", check=True, stdout=subprocess.DEVNULL)
    code = subprocess.run([first, "create-class", "--db", db, "--name", "Turma 200", "--professor", "rosa@school.test"],
                          check=True, capture_output=True).stdout.decode().strip()
    port = free_port()
    proc = start(first, db, port)
    t = time.perf_counter()
    try:
        people = seed(f"http://127.0.0.1:{port}{BASE}", code, args.learners, rng)
    finally:
        proc.terminate()
        proc.wait()
    print(f"seeded {args.learners} learners in {time.perf_counter() - t:.1f} s ({db})")
    learner = people[len(people) // 3][1]
    pages = [("classes", "professor/"), ("class", "professor/class?id=1"),
             ("module 2", "professor/module?class=1&m=2"), ("every module", "professor/class?id=1&view=detail"),
             ("class sorted by course %", "professor/class?id=1&sort=course&dir=desc"),
             ("CSV", "professor/class.csv?id=1"), ("learner", f"professor/learner?class=1&id={learner}")]
    for binary in reversed(args.servers):
        print(f"\n{binary}")
        for name, (ms, size) in measure(binary, db, pages, args.runs).items():
            print(f"  {name:26s} {ms:8.1f} ms median  {size / 1024:8.1f} KiB")


if __name__ == "__main__":
    main()
