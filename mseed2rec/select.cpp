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

}  // namespace

std::string station_key(const std::string& option) {
    const auto dots = std::count(option.begin(), option.end(), '.');
    return dots == 1 ? option + "." : option;
}

choice choose(const store& st, const std::string& station,
              const std::vector<std::string>& channels) {
    const std::vector<bool> has = sampled_channels(st);
    std::set<std::string> stations;
    for (std::size_t c = 0; c < st.channels.size(); ++c)
        if (has[c]) stations.insert(st.channels[c].station());
    if (stations.empty())
        recordio::io_fail("the files hold no samples (only text or empty records)");

    choice ch;
    if (station.empty()) {
        if (stations.size() > 1)
            recordio::io_fail("the files hold " + std::to_string(stations.size()) +
                              " stations: " + joined(stations) + "; choose one with --station");
        ch.station = *stations.begin();
    } else {
        ch.station = station_key(station);
        if (stations.count(ch.station) == 0)
            recordio::io_fail("no station " + ch.station + " in the files; they hold " +
                              joined(stations));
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
        for (std::size_t k = 0; k < 3; ++k) {
            ch.channels[k] = find(channels[k]);
            if (ch.channels[k] < 0)
                recordio::io_fail("no channel " + channels[k] + " at " + ch.station + "; it has " +
                                  joined(codes));
        }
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
