"""The layering check on small trees: each rule caught where it is broken, a clean tree passes."""
import os
import shutil
import tempfile
import unittest

import check_layers


class LayeringTest(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp(prefix="layers-")
        self.addCleanup(shutil.rmtree, root)
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return root

    BASE = {
        "src/platform/io/http.h": '#include "textkit/fields.h"\n#include <string>\n',
        "src/platform/backend/curl/curl.cpp": '#include <curl/curl.h>\n#include "platform/io/http.h"\n',
        "src/course/cell.h": '#include "platform/io/http.h"\n',
        "src/explorer/orbit.h": '#include "platform/io/http.h"\n',
        "src/activities/quiz.h": '#include "course/cell.h"\n',
        "src/missions/mission.h": '#include "course/cell.h"\n',
        "lib/textkit/fields.h": "#include <string>\n",
        "lib/bankkit/bank_lines.h": '#include "textkit/fields.h"\n',
        "src/activities/banks.h": '#include "bankkit/bank_lines.h"\n',
        "server/grading/judge.cpp": '#include "bankkit/bank_lines.h"\n',
        "server/core/text.h": '#include "textkit/fields.h"\n',
        "server/http/router.cpp": '#include "core/text.h"\n',
    }

    def test_a_clean_tree_passes_and_draws_its_arrows(self):
        problems, arrows = check_layers.check(self.tree(self.BASE))
        self.assertEqual(problems, [])
        self.assertEqual(arrows[("course", "platform")], 1)
        self.assertEqual(arrows[("platform", "textkit")], 1)
        self.assertEqual(arrows[("server", "textkit")], 1)
        self.assertEqual(arrows[("server", "bankkit")], 1)
        self.assertEqual(arrows[("bankkit", "textkit")], 1)
        self.assertNotIn(("server", "server"), arrows)

    def test_each_broken_rule_is_named_with_its_line(self):
        cases = [
            ("src/platform/core/a.cpp", '#include <string>\n#include "course/cell.h"\n',
             "src/platform/core/a.cpp:2: platform includes course/"),
            ("src/explorer/b.cpp", '#include "course/cell.h"\n', "src/explorer/b.cpp:1: explorer includes course/"),
            ("src/explorer/b2.cpp", '#include <course/cell.h>\n', "src/explorer/b2.cpp:1: explorer includes course/"),
            ("src/activities/c.cpp", '#include "missions/mission.h"\n', "activities includes missions/"),
            ("src/course/d.cpp", '#include <SDL2/SDL.h>\n', "src/course/d.cpp:1: includes SDL"),
            ("src/shell/e.cpp", '#include <GL/gl.h>\n#include <EGL/egl.h>\n', "src/shell/e.cpp:2: includes EGL"),
            ("src/platform/io/f.cpp", '#include <curl/curl.h>\n', "src/platform/io/f.cpp:1: includes libcurl"),
            ("src/app/g.cpp", '#include <emscripten/emscripten.h>\n', "includes emscripten"),
            ("lib/textkit/h.cpp", '#include "platform/io/http.h"\n', "textkit includes platform/"),
            ("server/http/i.cpp", '#include "platform/io/http.h"\n', "server includes platform/"),
            ("lib/bankkit/j.cpp", '#include "platform/io/http.h"\n', "bankkit includes platform/"),
            ("lib/bankkit/k.cpp", '#include "activities/banks.h"\n', "bankkit includes activities/"),
            ("src/platform/io/l.cpp", '#include "bankkit/bank_lines.h"\n', "platform includes bankkit/"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                problems, _ = check_layers.check(self.tree({**self.BASE, path: text}))
                self.assertTrue(any(p.startswith(expected) or expected in p for p in problems), problems)

    def test_the_command_fails_on_a_broken_rule(self):
        root = self.tree({**self.BASE, "src/explorer/b.cpp": '#include "course/cell.h"\n'})
        self.assertEqual(check_layers.main([root]), 1)
        self.assertEqual(check_layers.main([self.tree(self.BASE), "--graph"]), 0)


if __name__ == "__main__":
    unittest.main()
