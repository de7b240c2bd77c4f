#!/usr/bin/env bash
# The game as a desktop program: installed and packaged, its menu entry, clear failures, one copy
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
cmake --install "$build" --prefix "$work/prefix" --strip >"$work/install.log" 2>&1 || fail "cmake --install failed: $(tail -3 "$work/install.log")"
for f in bin/tallowfen bin/tallowfen-config bin/tallowfen-configpack share/tallowfen/Raroder_config.sqlite \
         share/tallowfen/prefab/ui/startPanel.json share/applications/tallowfen.desktop \
         share/icons/hicolor/scalable/apps/tallowfen.svg share/metainfo/com.brackwell.tallowfen.metainfo.xml \
         share/man/man6/tallowfen.6 share/man/man1/tallowfen-config.1; do
  [ -e "$work/prefix/$f" ] || fail "not installed: $f"
done
mkdir -p "$work/elsewhere"
out=$(cd "$work/elsewhere" && "$work/prefix/bin/tallowfen" --headless --seconds 1 --data-dir "$work/idata" 2>"$work/err" | tail -n 1)
printf '%s' "$out" | grep -q '"view":"start"' || fail "the installed game did not reach the start view: $out $(cat "$work/err")"
strings "$work/prefix/bin/tallowfen" | grep -qF "$build/assets" && fail "the installed program has the build folder's assets path compiled in"
mv "$work/prefix/share/tallowfen" "$work/prefix/share/gone"
"$work/prefix/bin/tallowfen" --headless --frames 1 --data-dir "$work/idata" >"$work/out" 2>&1
rc=$?
[ $rc -eq 2 ] && grep -q "assets are missing" "$work/out" || fail "missing assets: exit $rc, $(cat "$work/out")"
mv "$work/prefix/share/gone" "$work/prefix/share/tallowfen"

# --- the menu entry, the metainfo and the man page pass Debian's validators.
desktop-file-validate "$work/prefix/share/applications/tallowfen.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/prefix/share/metainfo/com.brackwell.tallowfen.metainfo.xml" >"$work/as" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/as")"
man -l "$work/prefix/share/man/man6/tallowfen.6" 2>/dev/null | grep -q -- "--data-dir" || fail "the man page lacks --data-dir"

# --- the .deb: its files and the libraries it depends on.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/deb/*.deb 2>/dev/null | head -n 1)
if [ -n "$deb" ]; then
  dpkg-deb -c "$deb" >"$work/contents"
  for f in ./usr/bin/tallowfen ./usr/share/tallowfen/Raroder_config.sqlite ./usr/share/applications/tallowfen.desktop; do
    grep -q " $f\$" "$work/contents" || fail "the .deb lacks $f"
  done
  depends=$(dpkg-deb -f "$deb" Depends)
  for lib in libsdl2 libsqlite3 libcurl liblzma fonts-dejavu-core; do
    printf '%s' "$depends" | grep -q "$lib" || fail "the .deb does not depend on $lib: $depends"
  done
  dpkg-deb -x "$deb" "$work/root"
  out=$("$work/root/usr/bin/tallowfen" --headless --seconds 1 --data-dir "$work/rdata" 2>/dev/null | tail -n 1)
  printf '%s' "$out" | grep -q '"view":"start"' || fail "the game unpacked from the .deb did not start: $out"
else
  fail "no .deb was made"
fi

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
for tool in tools/config/tallowfen-config tools/configpack/tallowfen-configpack tools/soundsynth/tallowfen-soundsynth; do
  out=$("$build/$tool" --help 2>/dev/null)
  rc=$?
  [ $rc -eq 0 ] && printf '%s' "$out" | grep -q "usage" || fail "$tool --help: exit $rc, stdout \"$out\""
done

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "desktop: all checks passed"
