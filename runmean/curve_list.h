// runmean/curve_list.h: the names of the curve files that meancurve averages, one at a time, in
// their order: the names of the command line, or the lines of a list file.
//
// A list file holds one name per line; the blanks at the end of a line are not part of its name
// (as in runmean's name fields), and a line of blanks only names nothing and is passed over. The
// list is read as the names are asked for, so that a list of any length costs the memory of one
// name. A line longer than the record layer holds (16 MiB) ends the tool.
#pragma once

#include "recordio/recordio.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace runmean {

class curve_list {
public:
    // The names given on the command line; the texts must outlive the list.
    explicit curve_list(std::vector<std::string_view> names) : names_(std::move(names)) {}
    // The lines of a list file opened on `list`, which must outlive the list.
    explicit curve_list(recordio::source& list) : list_(&list) {}

    // Puts the next name in `name`; false when there is none left.
    bool next(std::string& name);

    // Where the names come from, as reports show it: "the command line" or "'list.txt'".
    std::string origin() const;

private:
    std::vector<std::string_view> names_;
    std::size_t at_ = 0;
    recordio::source* list_ = nullptr;
};

}  // namespace runmean
