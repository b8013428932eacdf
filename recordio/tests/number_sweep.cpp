// A sweep of 200 000 random decimals: the conversion of reals against the C library.
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "recordio/recordio.h"

namespace {

// The short-decimal fast path must give the correctly rounded value that the C library gives,
// on decimals of every length around its limits (19 digits, 2^53, 10^22).
TEST(ParseReal, FastPathAgreesWithTheCLibrary) {
    std::mt19937_64 rng(20261213);
    const char* letters[] = {"e", "E", "d", "D", "q", "", "e+", "d-"};
    for (int k = 0; k < 200000; ++k) {
        std::string mant;
        const int int_digits = static_cast<int>(rng() % 21);
        const int frac_digits = static_cast<int>(rng() % 21);
        for (int i = 0; i < int_digits; ++i) mant.push_back(static_cast<char>('0' + rng() % 10));
        if (rng() % 2 != 0 || int_digits == 0) {
            mant.push_back('.');
            for (int i = 0; i < frac_digits; ++i)
                mant.push_back(static_cast<char>('0' + rng() % 10));
        }
        if (mant == ".") mant = "0.";
        std::string tok = (rng() % 3 == 0 ? "-" : "") + mant;
        std::string c_form = tok;
        if (rng() % 2 != 0) {
            const int ex = static_cast<int>(rng() % 61) - 30;
            std::string letter = letters[rng() % 8];
            std::string digits = std::to_string(std::abs(ex));
            std::string sign = ex < 0 ? "-" : (letter.empty() ? "+" : "");
            if (letter.size() == 2) {  // the letter carries its own sign
                sign = "";
                digits = std::to_string(std::abs(ex));
                if ((letter[1] == '-') != (ex < 0))
                    letter = letter.substr(0, 1) + (ex < 0 ? "-" : "+");
            }
            tok += letter + sign + digits;
            c_form += "e" + std::string(ex < 0 ? "-" : "+") + std::to_string(std::abs(ex));
        }
        double have = 0;
        ASSERT_TRUE(recordio::parse_real(tok, have)) << tok;
        const double want = std::strtod(c_form.c_str(), nullptr);
        ASSERT_EQ(have, want) << tok;
        ASSERT_EQ(std::signbit(have), std::signbit(want)) << tok;
    }
}

}  // namespace
