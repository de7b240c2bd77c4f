#!/usr/bin/env bash
# The .debs as a packager gets them from cpack: the game's and the tools' packages hold what they
# should where Debian wants it, depend on what the programs link and on GL without a driver,
# pass lintian without an error or a warning, stay small, and the game unpacked from its package
# starts and finds its data.
# Usage: deb.sh TALLOWFEN_BINARY BUILD_DIR
set -u
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
max_game_bytes=$((8 * 1000 * 1000))

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1) ||
  { echo "FAIL: cpack failed: $(tail -5 "$work/cpack.log")"; exit 1; }
game=$(ls "$work"/deb/tallowfen_*.deb 2>/dev/null | head -n 1)
tools=$(ls "$work"/deb/tallowfen-tools_*.deb 2>/dev/null | head -n 1)
[ -n "$game" ] && [ -n "$tools" ] || { echo "FAIL: cpack made $(ls "$work/deb")"; exit 1; }

# --- what each package holds.
dpkg-deb -c "$game" | awk '{print $6}' >"$work/game.files"
dpkg-deb -c "$tools" | awk '{print $6}' >"$work/tools.files"
for f in ./usr/games/tallowfen ./usr/share/games/tallowfen/Raroder_config.sqlite ./usr/share/games/tallowfen/music/BG1.ogg \
         ./usr/share/applications/tallowfen.desktop ./usr/share/man/man6/tallowfen.6.gz \
         ./usr/share/doc/tallowfen/copyright ./usr/share/doc/tallowfen/changelog.gz; do
  grep -qx "$f" "$work/game.files" || fail "the game's package lacks $f"
done
for f in ./usr/bin/tallowfen-balance ./usr/bin/tallowfen-config ./usr/bin/tallowfen-configpack \
         ./usr/share/man/man1/tallowfen-config.1.gz ./usr/share/doc/tallowfen-tools/copyright; do
  grep -qx "$f" "$work/tools.files" || fail "the tools' package lacks $f"
done
grep -q "tallowfen-\(balance\|config\|prefabview\)" "$work/game.files" && fail "a tool is in the game's package"
grep -q '\.wav$' "$work/game.files" && fail "the game's package holds WAV files"

# --- dependencies: the linked libraries, GL by either name, no driver, the fonts.
depends=$(dpkg-deb -f "$game" Depends)
for dep in libsdl2-2.0-0 libsdl2-mixer libsqlite3 libcurl liblzma libvorbisfile3 libfontconfig1 "libgl1 | libopengl0" fonts-dejavu-core; do
  printf '%s' "$depends" | grep -qF "$dep" || fail "the game does not depend on $dep: $depends"
done
printf '%s' "$depends" | grep -q "mesa" && fail "the game depends on a GL driver: $depends"
printf '%s' "$depends" | grep -q "fonts-dejavu-extra" && fail "the game depends on the oblique faces it does not use"
dpkg-deb -f "$game" Recommends | grep -q "libgl1-mesa-dri" || fail "the game does not recommend Mesa's drivers"
dpkg-deb -f "$tools" Depends | grep -q "tallowfen (= " || fail "the tools do not depend on the game's data"

# --- lintian: no error, no warning.
lintian --info --display-info --no-tag-display-limit "$game" "$tools" >"$work/lintian" 2>&1
if grep -q '^[EW]: ' "$work/lintian"; then
  fail "lintian:"
  grep '^[EW]: ' "$work/lintian"
fi

# --- size: the game's package stays under 8 MB, its installed programs hardened.
size=$(stat -c %s "$game")
[ "$size" -le "$max_game_bytes" ] || fail "the game's package is $size bytes, over $max_game_bytes"
dpkg-deb -x "$game" "$work/root"
hardening=$(readelf -h -d "$work/root/usr/games/tallowfen")
printf '%s' "$hardening" | grep -q "Type:.*DYN" || fail "the game is not a position-independent executable"
printf '%s' "$hardening" | grep -q "BIND_NOW\|FLAGS.*NOW" || fail "the game is not linked with -z now"
nm -D "$work/root/usr/games/tallowfen" | grep -q "__[a-z]*_chk@" || fail "the game calls no fortified libc function"

# --- the game from the package finds its data in /usr/share/games.
out=$("$work/root/usr/games/tallowfen" --headless --seconds 1 --data-dir "$work/rdata" 2>"$work/err" | tail -n 1)
printf '%s' "$out" | grep -q '"view":"start"' || fail "the game unpacked from the .deb did not start: $out $(tail -3 "$work/err")"

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "deb: $(basename "$game") $size bytes, $(basename "$tools") $(stat -c %s "$tools") bytes; lintian: $(grep -c '^[IP]: ' "$work/lintian") info notes"
grep '^[IP]: ' "$work/lintian"
exit 0
