// The names of the curve files: from the command line or from a list file.
#include "runmean/curve_list.h"

namespace runmean {

// Names from the command line are handed out by index, so each is given once and in order; names
// from a list file are read one line at a time only when asked for, and the loop skips lines that
// name nothing.
bool curve_list::next(std::string& name) {
    if (list_ == nullptr) {
        if (at_ == names_.size()) return false;
        name.assign(names_[at_++]);
        return true;
    }
    for (;;) {
        std::string_view line;
        switch (list_->next_line(line)) {
        case recordio::line_status::end: return false;
        case recordio::line_status::overlong:
            recordio::io_fail("line " + std::to_string(list_->line_no()) + " of " + list_->name() +
                              " is too long for a file name");
        case recordio::line_status::ok: break;
        }
        const std::string_view trimmed = recordio::trim_name(line);
        // A line of blanks trims to nothing and is passed over; reaching the end of the list after
        // such lines still returns false.
        if (trimmed.empty()) continue;
        name.assign(trimmed);
        return true;
    }
}

std::string curve_list::origin() const {
    return list_ == nullptr ? std::string("the command line") : list_->name();
}

}  // namespace runmean
