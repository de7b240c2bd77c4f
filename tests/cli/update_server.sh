#!/usr/bin/env bash
# The configuration update end to end, as a publisher runs it: a newer database packed by
# tallowfen-configpack, served by scripts/update-server (nginx on the loopback interface), is
# installed by the game; a start that is up to date changes nothing; a feed whose database is
# broken is refused and leaves the installed one in use; the server stops cleanly on SIGTERM.
# Usage: update_server.sh TALLOWFEN_BINARY BUILD_DIR
set -u
bin=$1
build=$2
root="$(cd "$(dirname "$0")/../.." && pwd)"
pack="$build/tools/configpack/tallowfen-configpack"
work=$(mktemp -d)
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
    server_pid=""
  fi
}
trap 'stop_server; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/server.err" ] && tail -5 "$work/server.err"; exit 1; }
export no_proxy=127.0.0.1 NO_PROXY=127.0.0.1

coins_of_day_one() { sqlite3 "$1" "SELECT coin FROM signconfig WHERE day = 1;"; }

# Feed 101: the shipped database with day 1 of the sign-in worth 777 coins.
cp "$build/assets/Raroder_config.sqlite" "$work/v101.sqlite"
sqlite3 "$work/v101.sqlite" "UPDATE signconfig SET coin = 777 WHERE day = 1;" || fail "sqlite3 could not edit the database"
"$pack" "$work/v101.sqlite" "$work/feed" 101 || fail "tallowfen-configpack refused the database"
[ "$(cat "$work/feed/manifest.json")" = '{"dataversion":101}' ] || fail "unexpected manifest: $(cat "$work/feed/manifest.json")"

# A free port: another process may hold the one picked, so try a few.
port=""
for attempt in 1 2 3 4 5 6 7 8; do
  candidate=$((20000 + (RANDOM * 7 + attempt * 911) % 40000))
  "$root/scripts/update-server" "$work/feed" "$candidate" >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  for _ in $(seq 1 300); do
    kill -0 "$server_pid" 2>/dev/null || break  # nginx could not take the port
    # Ours answers with our feed (another server on the port would not, or would hold it).
    [ "$(curl -s "http://127.0.0.1:$candidate/request.php?dataversion=0")" = '{"dataversion":101}' ] &&
      grep -q "start worker process" "$work/server.err" && { port=$candidate; break; }
    sleep 0.1
  done
  [ -n "$port" ] && break
  stop_server
done
[ -n "$port" ] || fail "the update server did not come up"
url="http://127.0.0.1:$port"

# The two replies the game relies on, and the headers the web build needs.
[ "$(curl -sf "$url/request.php?name=tallowfen&dataversion=100")" = '{"dataversion":101}' ] || fail "the check did not answer the manifest"
curl -sf "$url/request.php?name=tallowfen&dataversion=101" -o "$work/got.db" || fail "the download failed"
cmp -s "$work/got.db" "$work/feed/Raroder_config.db" || fail "the download is not the packed database"
curl -sfI "$url/request.php?dataversion=100" | grep -qi '^Access-Control-Allow-Origin: \*' || fail "no CORS header"

start() {  # one headless start of the game on the data folder
  "$bin" --headless --frames 120 --data-dir "$work/data" "$@" >"$work/game.out" 2>&1 ||
    fail "the game exited $?: $(tail -3 "$work/game.out")"
}

start --update-server "$url"
[ "$(cat "$work/data/manifest.json")" = '{"dataversion":101}' ] || fail "the new version file was not installed: $(cat "$work/data/manifest.json" 2>&1)"
[ "$(coins_of_day_one "$work/data/Raroder_config.sqlite")" = 777 ] || fail "the new database was not installed"
grep -q "data version 101 installed" "$work/game.out" || fail "the game did not say it installed the update"

# Up to date: the server hands the database to the check (its version is the feed's), which
# the game does not take for a version reply; nothing changes.
before=$(md5sum <"$work/data/Raroder_config.sqlite")
start
[ "$(md5sum <"$work/data/Raroder_config.sqlite")" = "$before" ] || fail "an up-to-date start changed the database"
[ "$(cat "$work/data/manifest.json")" = '{"dataversion":101}' ] || fail "an up-to-date start changed the version file"

# Feed 102 with a database cut short, published while the server runs (SIGHUP reads it again).
cp "$build/assets/Raroder_config.sqlite" "$work/v102.sqlite"
"$pack" "$work/v102.sqlite" "$work/feed" 102 || fail "tallowfen-configpack refused the second database"
head -c 1000 "$work/feed/Raroder_config.db" >"$work/cut.db" && mv "$work/cut.db" "$work/feed/Raroder_config.db"
old_worker=$(sed -n 's/.*start worker process \([0-9]*\).*/\1/p' "$work/server.err" | tail -n 1)
kill -HUP "$server_pid"
# The reload is done once the worker of the old configuration has gone: until then it may still
# answer a request the old way.
for _ in $(seq 1 300); do
  grep -q "worker process $old_worker exited" "$work/server.err" && break
  sleep 0.1
done
[ "$(curl -sf "$url/request.php?dataversion=101")" = '{"dataversion":102}' ] || fail "the server did not take the new feed"
cmp -s <(curl -sf "$url/request.php?dataversion=102") "$work/feed/Raroder_config.db" || fail "the new feed's download is not its database"
start
grep -q "configuration update from the update server refused" "$work/game.out" || fail "the broken database was not refused: $(tail -3 "$work/game.out")"
[ "$(cat "$work/data/manifest.json")" = '{"dataversion":101}' ] || fail "a refused update changed the version file"
[ "$(coins_of_day_one "$work/data/Raroder_config.sqlite")" = 777 ] || fail "a refused update changed the database"

# SIGTERM: the server and its nginx go, and so does its folder.
kill -TERM "$server_pid"
wait "$server_pid"
rc=$?
server_pid=""
[ $rc -eq 0 ] || fail "the update server exited $rc on SIGTERM"
curl -sf -o /dev/null "$url/request.php" && fail "something still answers on port $port"
grep -q "update-server: stopped" "$work/server.err" || fail "the server did not say it stopped"
echo "update server: version 101 installed through nginx on port $port, broken 102 refused"
