# A centred array of four stations on the circle with skip = 1. The records are mseedpack's random
# walk at every station (the phase velocities themselves are not the subject here, the methods
# run are); gausspick accepts its 3 windows.
for s in ST01 ST02 ST03 ST04 ST05; do mseedpack --generate 1000 --channels HHZ,HHN,HHE --sta $s $s.mseed; done
