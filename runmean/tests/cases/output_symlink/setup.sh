# out.txt -> mid.txt -> results/real.txt: the output name is a link to a link to the file.
ln -s mid.txt out.txt
ln -s results/real.txt mid.txt
