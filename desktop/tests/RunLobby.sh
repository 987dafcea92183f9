#!/bin/sh
# The lobby against the reference server: five runners headless, each with
# its own script, on one loopback server; checks what the server saw and
# the screenshots the host of a room and a player in no room wrote.
#   RunLobby.sh RUNNER SERVER SCRIPTS OUT
runner=$1 server=$2 scripts=$3 out=$4
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1

fail() {
    echo "FAIL: $*"
    for log in *.log; do echo "--- $log"; tail -n 40 "$log"; done
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    exit 1
}

# A free port: the server gives up at once when it cannot bind.
server_pid=
for try in 1 2 3 4 5 6 7 8; do
    port=$((20000 + ($$ * 7 + try * 811) % 9000))
    "$server" --port "$port" > server.log 2>&1 &
    server_pid=$!
    sleep 0.5
    kill -0 "$server_pid" 2>/dev/null && break
    server_pid=
done
[ -n "$server_pid" ] || fail "the server did not start"

pids=
for who in host:Ann guest:Bob owner:Cleo owner:Eve visitor:Dev; do
    role=${who%%:*} name=${who##*:}
    timeout 60 "$runner" --headless --lobby "127.0.0.1:$port" --player "$name" \
        --script "$scripts/lobby-$role.txt" > "$name.log" 2>&1 &
    pids="$pids $!"
done
for pid in $pids; do wait "$pid" || fail "a runner exited with $?"; done
kill "$server_pid"
wait "$server_pid" 2>/dev/null
server_pid=

for text in "'Ann' opened room" "'Bob' joined room" "'Cleo' opened room" "'Eve' opened room"; do
    grep -q "$text" server.log || fail "the server never logged \"$text\""
done
for name in Ann Bob Cleo Eve Dev; do
    grep -q "lobby: client started" "$name.log" || fail "$name's client did not start"
done
grep -q "lobby: button btninvite01" Dev.log || fail "Dev never invited"
for shot in lobby-host.png lobby-visitor.png; do
    [ -f "$shot" ] && [ "$(wc -c < "$shot")" -gt 1000 ] || fail "no $shot"
done
echo "lobby run passed"
