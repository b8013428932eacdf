// phasevel/array_file.h: the ARRAY file, which names the stations of a circular array, their
// places on it and the radius.
//
// One item per line; `#` where a word would begin starts a comment to the end of the line; blank
// lines are skipped:
//     radius R          the radius of the circle in metres: a positive finite number, once
//     center FILE       the station at the centre (optional, at most once)
//     circle FILE AZ    a station on the circle and its azimuth AZ in degrees clockwise from
//                       north, 0 <= AZ < 360; at least min_circle of them, no azimuth twice
// FILE is one word, or a name in double quotes when it holds blanks or '#' ("my data/st01.txt").
// A name that is not absolute is looked for in the folder of the ARRAY file (so that an ARRAY file
// and its records may move together), then, when it is not there, in the working folder; a file
// found in neither is reported under its name in the ARRAY file's folder. No file may be named
// twice. The stations keep
// the order of their lines (the order of the spectra in psd.txt).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace phasevel {

constexpr int min_circle = 3;  // the fewest stations on the circle that resolve modes 0 and +-1

struct station {
    std::string file;      // the records file, relative names resolved
    bool centre = false;   // the station at the centre
    double azimuth = 0.0;  // on the circle: degrees clockwise from north
};

struct array_layout {
    std::string name;               // the ARRAY file, as given
    double radius = 0.0;            // metres
    std::vector<station> stations;  // in the order of the file
    int centre = -1;                // index of the centre station in `stations`, -1 for none
    std::vector<int> circle;        // indices of the circle stations, in the order of the file
};

// read_array(name): reads and checks the ARRAY file. Ends the tool (recordio::io_fail, status 2)
// with a message naming the file and the line when the file cannot be opened, a line is not one
// of the three items or holds a value that is not as described, the radius is missing or given
// twice, the centre is given twice, an azimuth or a file is repeated, or fewer than min_circle
// stations stand on the circle. Whether the records files exist is not checked here.
array_layout read_array(std::string_view name);

// open_records(a): opens each station's records file and closes it again, in the order of the
// stations; the first that cannot be opened ends the tool (status 2), before anything is written.
void open_records(const array_layout& a);

}  // namespace phasevel
