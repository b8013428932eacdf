# Neither the output's folder nor the input exists: the output is made first.
