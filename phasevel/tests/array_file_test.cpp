// The ARRAY file: its items in any order, comments, names in double quotes, where a name that is
// not absolute is looked for, and each station's own place. (Its failures are program cases:
// tests/cases/array_*.)
#include "phasevel/array_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ArrayFile, ItemsCommentsQuotesAndWhereNamesAreLookedFor) {
    const fs::path top = fs::path(::testing::TempDir()) / "phasevel_array_file_test";
    fs::remove_all(top);
    fs::create_directories(top / "sim" / "my data");
    std::ofstream(top / "sim" / "st01.txt") << "0 1\n";  // beside the ARRAY file
    std::ofstream(top / "sim" / "my data" / "st02.txt") << "0 1\n";
    fs::create_directories(top / "work");
    std::ofstream(top / "work" / "st03.txt") << "0 1\n";  // in the working folder alone
    std::ofstream(top / "sim" / "array.txt") << "# a centre and three stations\n"
                                             << "\n"
                                             << "circle st01.txt 0     # north\r\n"
                                             << "center \"my data/st02.txt\"\n"
                                             << "  circle\tst03.txt  120.5\n"
                                             << "radius 2.5e1\n"
                                             << "circle st04.txt 240 # in neither folder\n";
    const fs::path here = fs::current_path();
    fs::current_path(top / "work");
    const phasevel::array_layout a = phasevel::read_array("../sim/array.txt");
    fs::current_path(here);

    EXPECT_EQ(a.radius, 25.0);
    ASSERT_EQ(a.stations.size(), 4u);
    EXPECT_EQ(a.centre, 1);
    EXPECT_EQ(a.circle, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(a.stations[0].file, (fs::path("../sim") / "st01.txt").string());
    EXPECT_EQ(a.stations[1].file, (fs::path("../sim") / "my data/st02.txt").string());
    EXPECT_TRUE(a.stations[1].centre);
    EXPECT_EQ(a.stations[2].file, "st03.txt");  // found in the working folder
    EXPECT_EQ(a.stations[2].azimuth, 120.5);
    EXPECT_EQ(a.stations[3].file, (fs::path("../sim") / "st04.txt").string());
    EXPECT_EQ(a.stations[3].azimuth, 240.0);
    EXPECT_EQ(a.stations[3].radius, 25.0);  // the radius line's
    EXPECT_TRUE(a.others.empty());
    EXPECT_EQ(phasevel::reference_radius(a), 25.0);
    fs::remove_all(top);
}

TEST(ArrayFile, EachStationAtItsOwnPlace) {
    const fs::path top = fs::path(::testing::TempDir()) / "phasevel_array_places_test";
    fs::create_directories(top);
    // Circle stations at their own distances, one at the radius line's; two at one azimuth and
    // different distances; an inner station. The reference radius: the mean of the circle's,
    // (24.3 + 26.1 + 25 + 25.6 + 24) / 5 = 25 (by hand).
    std::ofstream(top / "array.txt") << "center c.txt\n"
                                     << "circle s1.txt 0 24.3\n"
                                     << "circle s2.txt 72 26.1\n"
                                     << "circle s3.txt 144\n"
                                     << "other s4.txt 144 9   # inside, behind s3\n"
                                     << "circle s5.txt 216 25.6\n"
                                     << "radius 25\n"
                                     << "circle s6.txt 288 24\n";
    const phasevel::array_layout a = phasevel::read_array((top / "array.txt").string());
    EXPECT_EQ(a.circle, (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(a.others, (std::vector<int>{4}));
    const double want[] = {0.0, 24.3, 26.1, 25.0, 9.0, 25.6, 24.0};
    for (std::size_t s = 0; s < 7; ++s) EXPECT_EQ(a.stations[s].radius, want[s]) << s;
    EXPECT_EQ(a.stations[4].azimuth, 144.0);
    EXPECT_FALSE(a.stations[4].centre);
    EXPECT_NEAR(phasevel::reference_radius(a), 25.0, 1e-14);

    // With every circle station's own distance, no radius line is needed.
    std::ofstream(top / "own.txt") << "circle s1.txt 0 10\ncircle s2.txt 120 11\n"
                                   << "circle s3.txt 240 12\n";
    const phasevel::array_layout b = phasevel::read_array((top / "own.txt").string());
    EXPECT_EQ(b.radius, 0.0);
    EXPECT_EQ(phasevel::reference_radius(b), 11.0);
    fs::remove_all(top);
}

}  // namespace
