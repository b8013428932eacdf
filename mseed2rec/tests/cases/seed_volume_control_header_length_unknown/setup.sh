# Control headers of 512 bytes without a volume header that gives their length (one
# continued into a second logical record), then 512-byte data records: each control header
# reaches to the next header found on a 128-byte step.
printf '%-512s' '000001A 0300038Steim2 Integer Compression Format~0001500~' > vol.seed
printf '%-512s' '000002S 0500060ST01 +00.000000+000.000000+0000.0000030000Station~00' >> vol.seed
printf '%-512s' '000003S*01000XX' >> vol.seed
seq 0 9 | awk '{ print $1, -$1, 2 * $1 }' | mseedpack --channels HHZ,HHN,HHE --append vol.seed
