// mseed2rec/select.h: choosing the station and its three components.
//
// The station is NET.STA.LOC. Without --station the files must hold one station only (channels
// of text or without samples are not counted). Without --channels the components are the three
// channels of one band and instrument code whose orientation codes are Z, N and E (HHZ, HHN,
// HHE); there must be exactly one such trio at the station.
//
// What ends the tool (status 2): more than one station and none named (the message lists them);
// a named station or channel that the files do not hold (the message lists what they hold); no
// Z/N/E trio, or more than one, when the channels are not named.
#pragma once

#include "mseed2rec/records.h"

#include <array>
#include <string>
#include <vector>

namespace mseed2rec {

struct choice {
    std::string station;          // NET.STA.LOC
    std::array<int, 3> channels;  // indices into store::channels: vertical, north, east
};

// `station` is the --station value (empty when not given; "NET.STA" names an empty location);
// `channels` the --channels codes (empty when not given, else three).
choice choose(const store& st, const std::string& station,
              const std::vector<std::string>& channels);

// For the listing: ends the tool as choose() does when a named station, or a named channel,
// is not in the files (a channel at the named station, or at any station when none is named).
void check_named(const store& st, const std::string& station,
                 const std::vector<std::string>& channels);

// "NET.STA" or "NET.STA.LOC" as the station's key NET.STA.LOC.
std::string station_key(const std::string& option);

}  // namespace mseed2rec
