#!/bin/sh
# The lobby against the reference server: five runners headless, each with
# its own script and its own loopback address, as seats differ by host, on
# one loopback server. The host of a room invites the other three: one
# accepts and joins, one declines, one keeps the pop-up open. Checks what
# the server and the runners saw and that the screenshots were written.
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

# Long enough to be cut by the server (32 bytes), inside a character.
long=Ève-Marie_Þórunn_Åsa_Lindqvé-Côté
cut=Ève-Marie_Þórunn_Åsa_Lindqv
pids=
seat=2
for who in host:Ann guest:Bob owner:Cleo keeper:$long visitor:Dev; do
    role=${who%%:*} name=${who##*:}
    timeout 180 "$runner" --headless --handset --lobby "127.0.0.1:$port" --player "$name" \
        --bind "127.0.0.$seat" --script "$scripts/lobby-$role.txt" > "$role.log" 2>&1 &
    pids="$pids $!"
    seat=$((seat + 1))
done
for pid in $pids; do wait "$pid" || fail "a runner exited with $?"; done
kill "$server_pid"
wait "$server_pid" 2>/dev/null
server_pid=

for text in "'Ann' opened room" "'Bob' joined room" "'Cleo' opened room" "'$cut' opened room" "'Dev' joined room"; do
    grep -q "$text" server.log || fail "the server never logged \"$text\""
done
seats=$(grep -o "in seat [0-9A-Z]*" server.log | sort -u | wc -l)
[ "$seats" -eq 5 ] || fail "five seats wanted, the server gave $seats"
for role in host guest owner keeper visitor; do
    grep -q "lobby: client started" "$role.log" || fail "the $role's client did not start"
done
for role in owner keeper visitor; do
    grep -q "lobby: invitation from 'Ann' to a room" "$role.log" || fail "the $role saw no invitation"
done
grep -q "invitation from 'Ann' accepted" visitor.log || fail "Dev did not accept"
grep -q "invitation from 'Ann' declined" owner.log || fail "Cleo did not decline"
for shot in lobby-host.png lobby-visitor.png lobby-invited.png lobby-joined.png; do
    [ -f "$shot" ] && [ "$(wc -c < "$shot")" -gt 1000 ] || fail "no $shot"
done
echo "lobby run passed"
