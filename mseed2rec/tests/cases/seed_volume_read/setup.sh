# A full SEED volume as a data centre writes it: a volume header (blockette 010: SEED 2.4,
# logical records of 2^12 = 4096 bytes), an abbreviation and a station control header,
# each a logical record padded with blanks, then the data records (4096 bytes).
printf '%-4096s' '000001V 010005802.412~2026,060,00:00:00.0000~2026,060,00:00:01.0000~~~' > vol.seed
printf '%-4096s' '000002A 0300038Steim2 Integer Compression Format~0001500~' >> vol.seed
printf '%-4096s' '000003S 0500060ST01 +00.000000+000.000000+0000.0000030000Station~0001000XX' >> vol.seed
seq 0 9 | awk '{ print $1, -$1, 2 * $1 }' | mseedpack --channels HHZ,HHN,HHE --reclen 4096 --append vol.seed
