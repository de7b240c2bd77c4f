#!/usr/bin/env bash
# The game as a desktop program: installed under any prefix, its menu entry and man pages, clear failures, one copy
# per data folder, the base-directory rules and the log switches.
# Usage: desktop.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
build=$2
work=$(mktemp -d)
trap 'kill $holder 2>/dev/null; rm -rf "$work"' EXIT
holder=
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
src=$(cd "$(dirname "$0")/../.." && pwd)

# --- installed into a prefix, run from another folder: it finds its own assets there.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(tail -3 "$work/install.log")"
for f in bin/tallowfen bin/tallowfen-config bin/tallowfen-configpack bin/tallowfen-balance \
         share/tallowfen/Raroder_config.sqlite share/tallowfen/music/BG1.ogg \
         share/tallowfen/prefab/ui/startPanel.json share/applications/tallowfen.desktop \
         share/icons/hicolor/scalable/apps/tallowfen.svg share/metainfo/com.brackwell.tallowfen.metainfo.xml \
         share/doc/tallowfen/copyright share/doc/tallowfen/changelog.gz share/doc/tallowfen-tools/copyright \
         share/man/man6/tallowfen.6.gz share/man/man1/tallowfen-config.1.gz share/man/man1/tallowfen-configpack.1.gz \
         share/man/man1/tallowfen-balance.1.gz; do
  [ -e "$work/prefix/$f" ] || fail "not installed: $f"
done
ls "$work/prefix/share/tallowfen/music/"*.wav >/dev/null 2>&1 && fail "WAV files installed beside the Ogg clips"
file "$work/prefix/bin/tallowfen" | grep -q ", stripped" || fail "cmake --install did not strip the game: $(file "$work/prefix/bin/tallowfen")"
mkdir -p "$work/elsewhere"
out=$(cd "$work/elsewhere" && "$work/prefix/bin/tallowfen" --headless --seconds 1 --data-dir "$work/idata" 2>"$work/err" | tail -n 1)
printf '%s' "$out" | grep -q '"view":"start"' || fail "the installed game did not reach the start view: $out $(cat "$work/err")"
strings "$work/prefix/bin/tallowfen" | grep -qF "$build/assets" && fail "the installed program has the build folder's assets path compiled in"
mv "$work/prefix/share/tallowfen" "$work/prefix/share/gone"
"$work/prefix/bin/tallowfen" --headless --frames 1 --data-dir "$work/idata" >"$work/out" 2>&1
rc=$?
[ $rc -eq 2 ] && grep -q "assets are missing" "$work/out" || fail "missing assets: exit $rc, $(cat "$work/out")"
mv "$work/prefix/share/gone" "$work/prefix/share/tallowfen"

# --- under a /usr prefix, as a distribution lays out games: /usr/games and /usr/share/games.
cmake --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 || fail "cmake --install to usr failed: $(tail -3 "$work/install.log")"
for f in games/tallowfen bin/tallowfen-config share/games/tallowfen/Raroder_config.sqlite share/man/man6/tallowfen.6.gz; do
  [ -e "$work/usr/$f" ] || fail "not installed under usr: $f"
done
[ -e "$work/usr/share/tallowfen" ] && fail "the data went to share/tallowfen under a /usr prefix"
out=$(cd "$work/elsewhere" && "$work/usr/games/tallowfen" --headless --seconds 1 --data-dir "$work/udata" 2>"$work/err" | tail -n 1)
printf '%s' "$out" | grep -q '"view":"start"' || fail "the game in usr/games did not find its data: $out $(cat "$work/err")"

# --- the menu entry, the metainfo and the man pages pass Debian's validators.
desktop-file-validate "$work/prefix/share/applications/tallowfen.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/prefix/share/metainfo/com.brackwell.tallowfen.metainfo.xml" >"$work/as" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/as")"
man -l "$work/prefix/share/man/man6/tallowfen.6.gz" 2>/dev/null >"$work/man"
for text in --data-dir --update-server ENVIRONMENT FILES "EXIT STATUS" XDG_DATA_HOME; do
  grep -q -- "$text" "$work/man" || fail "the game's man page lacks $text"
done
for page in "$work/prefix/share/man/man1/"*.1.gz; do
  man -l "$page" 2>/dev/null | grep -q "EXIT STATUS" || fail "$(basename "$page") has no EXIT STATUS"
done

# --- no display: a message and exit 3 at once (never an invisible window).
start=$(date +%s%N)
# SDL leaves a small allocation of the system's D-Bus library behind when it finds no display: not ours.
env ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" DISPLAY=:97 WAYLAND_DISPLAY= SDL_VIDEODRIVER= "$bin" --data-dir "$work/d1" --frames 5 >"$work/out" 2>&1
rc=$?
took=$((($(date +%s%N) - start) / 1000000))
[ $rc -eq 3 ] || fail "no display: exit $rc, $(cat "$work/out")"
grep -q "cannot open a window" "$work/out" || fail "no display: no message"
[ $took -lt 1000 ] || fail "no display: took ${took} ms"

# --- one copy per data folder: the second says so, exits 1 and touches nothing.
"$bin" --headless --seconds 100000 --data-dir "$work/shared" -q >/dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do [ -f "$work/shared/userdata.data" ] && break; sleep 0.1; done
sleep 0.2
(cd "$work/shared" && md5sum -- * >"$work/before")
"$bin" --headless --frames 3 --data-dir "$work/shared" >"$work/out" 2>&1
rc=$?
[ $rc -eq 1 ] && grep -q "already running" "$work/out" || fail "second copy: exit $rc, $(cat "$work/out")"
(cd "$work/shared" && md5sum -- * | diff -q - "$work/before" >/dev/null) || fail "the second copy changed the first one's files"
kill $holder
wait $holder 2>/dev/null
holder=

# --- folders: no HOME and no XDG is an error; relative XDG values are ignored.
env -u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME "$bin" --headless --frames 1 >"$work/out" 2>&1
rc=$?
[ $rc -eq 2 ] && grep -q "neither HOME" "$work/out" || fail "HOME unset: exit $rc, $(cat "$work/out")"
mkdir -p "$work/cwd"
(cd "$work/cwd" && env HOME="$work/home" XDG_DATA_HOME=rel XDG_CONFIG_HOME=rel "$bin" --headless --frames 1 >/dev/null 2>&1)
[ -e "$work/cwd/rel" ] && fail "a relative XDG value was used"
[ -f "$work/home/.local/share/tallowfen/userdata.data" ] || fail "with relative XDG values the data did not go under HOME"

# --- output: -q hides the info lines, --log-level error hides warnings; refusals.
"$bin" --headless --frames 30 --data-dir "$work/q" -q 2>"$work/err" >/dev/null
grep -q '^\[info\]' "$work/err" && fail "-q still prints info lines"
"$bin" --headless --frames 30 --data-dir "$work/q2" --log-level debug 2>"$work/err" >/dev/null || fail "--log-level debug refused"
"$bin" --headless --frames 1 --log-level loud >/dev/null 2>&1
[ $? -eq 2 ] || fail "--log-level loud accepted"
"$bin" --headless --screenshot "$work/x.png" --frames 1 --data-dir "$work/s" >"$work/out" 2>&1
rc=$?
[ $rc -eq 2 ] && grep -q "headless run draws no picture" "$work/out" || fail "--headless --screenshot: exit $rc"
# --- every tool like the game: --help and --version on stdout with exit 0, a bad flag exit 2.
for tool in tallowfen tools/config/tallowfen-config tools/configpack/tallowfen-configpack tallowfen-balance \
            tools/prefabview/tallowfen-prefabview; do
  [ -x "$build/$tool" ] || { [ "$tool" = tools/prefabview/tallowfen-prefabview ] && continue; fail "$tool was not built"; continue; }
  name=$(basename "$tool")
  out=$("$build/$tool" --help 2>/dev/null)
  rc=$?
  [ $rc -eq 0 ] && printf '%s' "$out" | grep -qi "usage" || fail "$name --help: exit $rc, stdout \"$out\""
  out=$("$build/$tool" --version 2>/dev/null)
  rc=$?
  [ $rc -eq 0 ] && [ "$out" = "$name $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] ||
    fail "$name --version: exit $rc, stdout \"$out\""
  "$build/$tool" --bogus >/dev/null 2>"$work/err"
  rc=$?
  [ $rc -eq 2 ] && [ -s "$work/err" ] || fail "$name --bogus: exit $rc"
done
out=$("$build/tools/soundsynth/tallowfen-soundsynth" --help 2>/dev/null)
[ $? -eq 0 ] && printf '%s' "$out" | grep -qi "usage" || fail "tallowfen-soundsynth --help: stdout \"$out\""

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "desktop: all checks passed"
