// recordio/arguments.cpp: the command line of a tool that takes options.
#include <string>

#include "recordio/recordio.h"

namespace recordio {

arguments::arguments(int argc, char** argv, const char* usage)
    : argc_(argc), argv_(argv), usage_(usage) {}

// Advances to the next item and returns false past the end; an item is an option when it starts
// with '-' and is longer than one character, so a lone "-" is an operand.
bool arguments::next() {
    for (;;) {
        if (++i_ >= argc_) return false;
        item_ = argv_[i_];
        option_ = !only_operands_ && item_.size() > 1 && item_[0] == '-';
        if (!option_) return true;
        // "--" is consumed itself, and every item after it is an operand, even one that starts
        // with '-'.
        if (item_ == "--") {
            only_operands_ = true;
            continue;
        }
        // --help and --version are answered wherever they stand; answer_info_args prints and stops
        // the process.
        if (item_ == "--help" || item_ == "--version") {
            char* info[] = {argv_[0], argv_[i_]};
            answer_info_args(2, info, usage_);
        }
        name_ = item_;
        value_ = {};
        has_value_ = false;
        // Only long options split at '=': "--taper=0.1" gives name "--taper" and value "0.1",
        // while "-t=1" stays one name.
        if (const auto eq = item_.find('=');
            item_.starts_with("--") && eq != std::string_view::npos) {
            name_ = item_.substr(0, eq);
            value_ = item_.substr(eq + 1);
            has_value_ = true;
        }
        return true;
    }
}

// Without an attached value, the next item is consumed as the value, even one that starts with
// '-'.
std::string_view arguments::value() {
    if (has_value_) return value_;
    if (i_ + 1 >= argc_) usage_fail(std::string(name_) + " wants a value");
    return argv_[++i_];
}

void arguments::flag() const {
    if (has_value_) usage_fail(std::string(name_) + " takes no value");
}

double arguments::real() {
    const std::string_view v = value();
    double x = 0.0;
    if (!parse_real(v, x))
        usage_fail(std::string(name_) + " wants a number, not " + quoted_name(v));
    return x;
}

std::int32_t arguments::whole() {
    const std::string_view v = value();
    std::int32_t k = 0;
    if (!parse_int(v, k)) {
        usage_fail(std::string(name_) + " wants a whole number, not " + quoted_name(v));
    }
    return k;
}

void arguments::unknown() const { usage_fail("unknown option " + quoted_name(name_)); }

}  // namespace recordio
