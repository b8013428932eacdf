// phasevel/array_file.h: the ARRAY file, which names the stations of a circular array and their
// places: each station's own distance from the centre and azimuth, as they were laid in the field.
//
// One item per line; `#` where a word would begin starts a comment to the end of the line; blank
// lines are skipped:
//     radius R            the radius of the circle in metres: a positive finite number, at most
//                         once; the radius of every circle station that gives none of its own
//                         (needed only when one gives none)
//     center FILE         the station at the centre, the origin of the places (optional, at most
//                         once)
//     circle FILE AZ [R]  a station on the circle: its azimuth AZ in degrees clockwise from
//                         north, 0 <= AZ < 360, and its own distance R from the centre in metres
//                         (positive, finite; the `radius` line when not given); at least
//                         min_circle of them
//     other FILE AZ R     a station off the circle (an inner station, say), its azimuth and its
//                         distance from the centre as for a circle station, R required: its records
//                         are read (its spectrum is in psd.txt, the station check compares it) but
//                         no method uses it: the ring methods average the circle's stations over
//                         azimuth, and SPAC averages their coherences with the centre
// No two stations stand at one place (the same azimuth and distance).
// FILE is one word, or a name in double quotes when it holds blanks or '#' ("my data/st01.txt").
// A name that is not absolute is looked for in the folder of the ARRAY file (so that an ARRAY file
// and its records may move together), then, when it is not there, in the working folder; a file
// found in neither is reported under its name in the ARRAY file's folder. No file may be named
// twice. The stations keep the order of their lines (the order of the spectra in psd.txt).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace phasevel {

constexpr int min_circle = 3;  // the fewest stations on the circle that resolve modes 0 and +-1

struct station {
    std::string file;      // the records file, relative names resolved
    bool centre = false;   // the station at the centre
    double azimuth = 0.0;  // degrees clockwise from north (0 at the centre)
    double radius = 0.0;   // the distance from the centre in metres (0 at the centre)
};

struct array_layout {
    std::string name;               // the ARRAY file, as given
    double radius = 0.0;            // the `radius` line, metres; 0 when the file has none
    std::vector<station> stations;  // in the order of the file
    int centre = -1;                // index of the centre station in `stations`, -1 for none
    std::vector<int> circle;        // indices of the circle stations, in the order of the file
    std::vector<int> others;        // indices of the stations off the circle, in that order
};

// The reference radius r of the array: the mean distance of its circle stations from the centre,
// so that kr (k the wavenumber) is k times it wherever phasevel speaks of kr. The mean, because
// a ratio that averages the stations at r_j = r (1 + d_j) (J0(k r_j), say) is then the same
// function of k r as on a circle of radius r up to terms in d_j^2: the first-order terms, in the
// sum of the d_j, vanish. With one radius for every station, that radius itself.
double reference_radius(const array_layout& a);

// read_array(name): reads and checks the ARRAY file. Ends the tool (recordio::io_fail, status 2)
// with a message naming the file and the line when the file cannot be opened, a line is not one
// of the four items or holds a value that is not as described, the radius is given twice or is
// missing where a circle station gives no radius of its own, the centre is given twice, two
// stations stand at one place, a file is repeated, or fewer than min_circle stations stand on
// the circle. Whether the records files exist is not checked here.
array_layout read_array(std::string_view name);

// note_others(a): a note on standard error for each station off the circle: no method uses it.
void note_others(const array_layout& a);

// open_records(a): opens each station's records file and closes it again, in the order of the
// stations; the first that cannot be opened ends the tool (status 2), before anything is written.
void open_records(const array_layout& a);

}  // namespace phasevel
