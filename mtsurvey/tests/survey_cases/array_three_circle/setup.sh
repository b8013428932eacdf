# A centred array of three stations on the circle at uneven azimuths. The records are mseedpack's
# random walk at every station (the phase velocities themselves are not the subject here, the
# methods run are); gausspick accepts its 3 windows.
for s in ST01 ST02 ST03 ST04; do mseedpack --generate 1000 --channels HHZ,HHN,HHE --sta $s $s.mseed; done
