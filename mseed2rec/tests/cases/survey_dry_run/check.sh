# Nothing written: the folder holds the miniSEED files alone.
[ "$(ls | grep -v '\.mseed$')" = "" ] || { echo "files written: $(ls)"; exit 1; }
