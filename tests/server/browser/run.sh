#!/usr/bin/env bash
# Browser test of the professor area: a real server on a fresh SQLite file, a professor and
# a class made with the admin commands, two learners with progress made over HTTP, then
# professor_area.mjs drives Debian's Chromium through the app's link.
#   run.sh PATH/TO/moravel-server
set -euo pipefail
server_bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../support/start_server.sh"
source "$here/browser_env.sh"

find_chromium || { echo "SKIPPED: no chromium on PATH (set MORAVEL_CHROMIUM)"; exit 77; }
install_playwright
make_work_dir moravel-browser

db="sqlite:$work/course.sqlite"
printf 'rosa-pass-1\n' | "$server_bin" create-professor --db "$db" --email rosa@school.test --name "Prof. Rosa" >/dev/null
code=$("$server_bin" create-class --db "$db" --name "Turma A" --professor rosa@school.test)

start_server "$server_bin" "$work/server.log" --db "$db" --argon2-memory-mib 19 --quiet || exit 1
base="http://127.0.0.1:$port/Moravel/webservices/"

post() { curl -s -b "$work/$1.jar" -c "$work/$1.jar" --data "$3" "$base$2"; }
learner() {  # name email password -> id (logged in to the class)
  post "$2" cadastrarUsuario.php "nome=$1&email=$2&senha=$3&type=3" >/dev/null
  post "$2" checarLogin_v3.php "email=$2&senha=$3&codigoTurma=$code" | cut -d'#' -f1
}
ana=$(learner Ana ana@school.test ana-pass-1)
bia=$(learner Bia bia@school.test bia-pass-1)
zoe=$(learner "Zo%C3%AB" zoe@school.test zoe-pass-1)
erica=$(learner "%C3%89rica" erica@school.test erica-pass-1)
caio=$(learner Caio caio@school.test caio-pass-1)
for m in 2 3 4; do post ana@school.test alterarProgresso.php "idUsuario=$ana&idModulo=$m&submodulo=c&valor=1.0" >/dev/null; done
post ana@school.test cadastrarTentativa.php "idUsuario=$ana&idModulo=2&submodulo=a&tentativa=1%23x%231%230%231" >/dev/null
post bia@school.test alterarProgresso.php "idUsuario=$bia&idModulo=2&submodulo=c&valor=1.0" >/dev/null
for m in 2 3 4 5 6 7 8 9 10 11; do post zoe@school.test alterarProgresso.php "idUsuario=$zoe&idModulo=$m&submodulo=c&valor=1.0" >/dev/null; done
post zoe@school.test cadastrarTentativa.php "idUsuario=$zoe&idModulo=14&submodulo=a&tentativa=1%23x%231%230%231%402%23y%230%230%231" >/dev/null
post erica@school.test cadastrarTentativa.php "idUsuario=$erica&idModulo=3&submodulo=j&tentativa=1%23x%231%230%231" >/dev/null
# Module 2 assessment answered from its bank: the first question (complete the sentence)
# right with the key's first answer, the others wrong; each took a few seconds more.
bank=$(dirname "$here")/../../content/banks/en/assessment_2.txt
rec=$(awk -F'#' 'NF >= 3 && $1 ~ /^m[0-9]/ {
  n++; split($4, key, "@"); sub(/ or .*/, "", key[2]); gsub(/ /, "+", key[2])
  printf "%s%s%%23%s%%23%s%%230%%23%d", (n > 1 ? "%40" : ""), $1, (n == 1 ? key[2] : "nope"), (n == 1 ? 1 : 0), 5 * n + 3
} n == 4 {exit}' "$bank")
for who in "ana@school.test $ana" "bia@school.test $bia" "caio@school.test $caio"; do
  set -- $who; post "$1" cadastrarTentativa.php "idUsuario=$2&idModulo=2&submodulo=a&lang=en&tentativa=$rec" >/dev/null
done
# Ana's essays get two low reviews (a grade below 70); Bia's wait for their reviews.
essays() { post "$1" cadastrarTentativaAvaliacao.php "idUsuario=$2&tentativa=0%23A+membrana+plasm%C3%A1tica+%C3%A9+uma+bicamada+lip%C3%ADdica%2310%401%23Os+ribossomos+fazem+prote%C3%ADnas%2320" >/dev/null; }
review() {  # email id level
  local head; head=$(post "$1" pegarAvaliacaoFila.php "idUsuario=$2" | cut -d'@' -f1)
  post "$1" cadastrarCorrecao.php "idCorretor=$2&idAvaliacao=$head&correcao=0%23$3%7C%7C$3%7C%7C$3%401%23$3%7C%7C$3%7C%7C$3" >/dev/null
}
essays ana@school.test "$ana"
review zoe@school.test "$zoe" 1
review erica@school.test "$erica" 0
essays zoe@school.test "$zoe"
essays erica@school.test "$erica"
essays bia@school.test "$bia"
export CAIO_ID="$caio" BIA_ID="$bia"

md5() { printf '%s' "$1" | md5sum | cut -d' ' -f1; }
export MORAVEL_CHROMIUM="$chromium_bin"
export PROFESSOR_LINK="${base}autenticarUsuario.php?idUsuario=1&senha=$(md5 rosa-pass-1)"
export LEARNER_LINK="${base}autenticarUsuario.php?idUsuario=$ana&senha=$(md5 ana-pass-1)"
export CLASS_CODE="$code" BASE_URL="$base"
export SCREENSHOT_DIR="${MORAVEL_SCREENSHOT_DIR:-$work}"
node "$here/professor_area.mjs"
