// The handling report over the shipped cars, and its refusal of a broken data folder.
#include "CarTestData.h"
#include "content/tools/HandlingReport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace pb::test {
namespace {

// Runs printHandlingReport() on the shipped folder and on a broken one made for the test, checking
// the return code, the figures on one stream and the message on the other.
std::string dataDir() {
    return carDataDir();
}

TEST(CarHandlingReport, PrintsAFigureForEveryShippedCar) {
    std::ostringstream out, err;
    ASSERT_EQ(printHandlingReport(dataDir(), out, err), 0) << err.str();
    std::cout << out.str();
    // A figure that could not be measured would show up as "n/a", even though the code is 0.
    EXPECT_EQ(out.str().find("n/a"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Pip"), std::string::npos);
    for (const char* column :
         {"0-50 km/h", "stop from 50", "turning circle", "coast from 20", "full lock at 50"})
        EXPECT_NE(out.str().find(column), std::string::npos) << column;
}

TEST(CarHandlingReport, ABrokenFileGivesOneAndTheMessage) {
    const auto dir = std::filesystem::temp_directory_path() / "parkbay_bad_cars";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // report reads it. The car has only a name, which makes the price the first complaint.
    std::ofstream(dir / "cars.json") << R"({"cars": [{"name": "X"}]})";
    std::ostringstream out, err;
    EXPECT_EQ(printHandlingReport(dir.string(), out, err), 1);
    EXPECT_NE(err.str().find("cars.json: cars[0].price"), std::string::npos) << err.str();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace pb::test
