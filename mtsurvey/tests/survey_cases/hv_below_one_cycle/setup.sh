# Windows of 2.56 s hold no cycle of 0.1 Hz: hvratio, asked before gausspick runs, refuses the
# H/V settings for the windows laid (its own limit, 1/T = 0.39 Hz), and nothing is screened.
for s in ST01 ST02 ST03; do mseedpack --generate 300 --channels HHZ,HHN,HHE --sta $s --append all.mseed; done
