// The ARRAY file: its items in any order, comments, names in double quotes, and where a name that
// is not absolute is looked for. (Its failures are program cases: tests/cases/array_*.)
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
    fs::remove_all(top);
}

}  // namespace
