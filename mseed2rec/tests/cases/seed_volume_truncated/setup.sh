# A volume header of 4096 bytes (blockette 010) cut short at 3000 bytes.
printf '%-4096s' '000001V 010005802.412~2026,060,00:00:00.0000~2026,060,00:00:01.0000~~~' |
    head -c 3000 > vol.seed
