# A reader on a FIFO named as the output file.
mkfifo out.fifo
cat out.fifo > got.txt &
echo $! > reader.pid
