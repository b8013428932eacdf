# The records of the example case: two stations of 12288 lines, three components of a
# normal law (the sum of twelve uniform draws of a fixed Lehmer generator, less 6), a spike of 40
# in record 6001 of st02.txt.
class Normal:
    def __init__(self, seed):
        self.x = seed
    def uniform(self):
        self.x = (48271 * self.x) % 2147483647
        return self.x / 2147483647
    def __call__(self):
        return sum(self.uniform() for _ in range(12)) - 6.0
for name, seed in (("st01.txt", 11), ("st02.txt", 12)):
    g = Normal(seed)
    with open(name, "w") as f:
        for k in range(12288):
            v = ["%.4f" % g() for _ in range(3)]
            if name == "st02.txt" and k == 6000:
                v[1] = "40.0"
            f.write("%.2f %s\n" % (k * 0.01, " ".join(v)))
