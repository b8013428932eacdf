// mseed2rec/select.cpp: choosing the station and its three components.
#include "mseed2rec/select.h"

#include "recordio/recordio.h"

#include <algorithm>
#include <set>

namespace mseed2rec {

namespace {

// The channels that hold samples: at least one record with a rate and samples, not text.
std::vector<bool> sampled_channels(const store& st) {
    std::vector<bool> has(st.channels.size(), false);
    for (const record& r : st.records)
        if (has_samples(r)) has[static_cast<std::size_t>(r.channel)] = true;
    return has;
}

std::string joined(const std::set<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

// The stations (NET.STA.LOC) of the channels that hold samples.
std::set<std::string> stations_of(const store& st, const std::vector<bool>& has) {
    std::set<std::string> stations;
    for (std::size_t c = 0; c < st.channels.size(); ++c)
        if (has[c]) stations.insert(st.channels[c].station());
    return stations;
}

// The station named by the option, as its key; ends the tool when the files do not hold it.
std::string named_station(const std::set<std::string>& stations, const std::string& option) {
    const std::string key = station_key(option);
    if (stations.count(key) == 0)
        recordio::io_fail(
            "no station " + key + " in the files; they hold " +
            (stations.empty() ? "no samples (only text or empty records)" : joined(stations)));
    return key;
}

// Ends the tool when a channel named is not among the codes at the station (at any station when
// `station` is empty).
void check_channels(const std::set<std::string>& codes, const std::string& station,
                    const std::vector<std::string>& channels) {
    for (const std::string& code : channels)
        if (codes.count(code) == 0)
            recordio::io_fail(
                "no channel " + code +
                (station.empty() ? " in the files; they hold " : " at " + station + "; it has ") +
                joined(codes));
}

std::set<std::string> codes_at(const store& st, const std::vector<bool>& has,
                               const std::string& station) {
    std::set<std::string> codes;
    for (std::size_t c = 0; c < st.channels.size(); ++c)
        if (has[c] && (station.empty() || st.channels[c].station() == station))
            codes.insert(st.channels[c].cha);
    return codes;
}

}  // namespace

void check_named(const store& st, const std::string& station,
                 const std::vector<std::string>& channels) {
    const std::vector<bool> has = sampled_channels(st);
    const std::string key = station.empty() ? "" : named_station(stations_of(st, has), station);
    check_channels(codes_at(st, has, key), key, channels);
}

std::string station_key(const std::string& option) {
    const auto dots = std::count(option.begin(), option.end(), '.');
    return dots == 1 ? option + "." : option;
}

choice choose(const store& st, const std::string& station,
              const std::vector<std::string>& channels) {
    const std::vector<bool> has = sampled_channels(st);
    const std::set<std::string> stations = stations_of(st, has);
    if (stations.empty())
        recordio::io_fail("the files hold no samples (only text or empty records)");

    choice ch;
    if (station.empty()) {
        if (stations.size() > 1)
            recordio::io_fail("the files hold " + std::to_string(stations.size()) +
                              " stations: " + joined(stations) + "; choose one with --station");
        ch.station = *stations.begin();
    } else {
        ch.station = named_station(stations, station);
    }

    // The station's channels with samples, by code.
    std::vector<int> mine;
    std::set<std::string> codes;
    for (std::size_t c = 0; c < st.channels.size(); ++c) {
        if (has[c] && st.channels[c].station() == ch.station) {
            mine.push_back(static_cast<int>(c));
            codes.insert(st.channels[c].cha);
        }
    }
    auto find = [&](const std::string& code) {
        for (const int c : mine)
            if (st.channels[static_cast<std::size_t>(c)].cha == code) return c;
        return -1;
    };

    if (!channels.empty()) {
        check_channels(codes, ch.station, channels);
        for (std::size_t k = 0; k < 3; ++k) ch.channels[k] = find(channels[k]);
        return ch;
    }

    // Trios of one band and instrument code with orientations Z, N and E.
    std::set<std::string> trios;
    for (const std::string& code : codes) {
        if (code.size() != 3) continue;
        const std::string bi = code.substr(0, 2);
        if (codes.count(bi + "Z") && codes.count(bi + "N") && codes.count(bi + "E"))
            trios.insert(bi + "Z/" + bi + "N/" + bi + "E");
    }
    if (trios.size() != 1)
        recordio::io_fail(std::string(trios.empty() ? "no" : "more than one") +
                          " trio of channels ..Z, ..N, ..E of one band and instrument at " +
                          ch.station + " (" + (trios.empty() ? joined(codes) : joined(trios)) +
                          "); name them with --channels Z,N,E");
    const std::string bi = trios.begin()->substr(0, 2);
    ch.channels = {find(bi + "Z"), find(bi + "N"), find(bi + "E")};
    return ch;
}

}  // namespace mseed2rec
