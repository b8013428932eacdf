# The records came through the FIFO, which is still a FIFO.
pid=$(cat reader.pid)
n=0
while kill -0 "$pid" 2>/dev/null && [ $n -lt 50 ]; do sleep 0.1; n=$((n + 1)); done
kill "$pid" 2>/dev/null
test -p out.fifo && cmp got.txt want.txt
