# Three stations of 1000 made-up samples at 100 Hz in one file: windows of 2.56 s.
for s in ST01 ST02 ST03; do mseedpack --generate 1000 --channels HHZ,HHN,HHE --sta $s --append all.mseed; done
