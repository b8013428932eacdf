# Three stations in one file, 300 samples each at 100 Hz.
for s in ST01 ST02 ST03; do mseedpack --generate 300 --channels HHZ,HHN,HHE --sta $s --append all.mseed; done
