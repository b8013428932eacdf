# A miniSEED 3 record's fixed header: "MS", format version 3, flags, nanoseconds, year 2026,
# day 60, 00:00:00, encoding 11 (Steim-2), 100 Hz, 10 samples, CRC, publication version 1,
# then the lengths of its identifier (FDSN:XX_ST01_00_H_H_Z), extra headers and data.
ms3() {
    printf 'MS\003\000\000\000\000\000\352\007\074\000\000\000\000\013'
    printf '\000\000\000\000\000\000\131\100\012\000\000\000\000\000\000\000\001\025\000\000\100\000\000\000'
    printf 'FDSN:XX_ST01_00_H_H_Z'
    head -c 64 /dev/zero
}
ms3 > st.mseed
