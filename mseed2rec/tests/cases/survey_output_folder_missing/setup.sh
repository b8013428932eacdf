# Neither the folder nor the input exists: the records files are made first.
