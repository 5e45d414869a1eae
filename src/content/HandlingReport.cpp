/*
 * Prints one table line per car from test drives, or writes the loader's error to err and returns
 * 1 when the car data can't be loaded.
 */
#include "content/HandlingReport.h"

#include "content/CarDataLoader.h"
#include "content/CarTestDrive.h"

#include <cstdio>

namespace pb {
namespace {

std::string figure(float value, const char* unit) {
    // A negative value means there is no figure to show; 0 is still printed as a number.
    if (value < 0.0f)
        return "n/a";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f %s", value, unit);
    return buf;
}

std::string row(const std::string& a, const std::string& b, const std::string& c,
                const std::string& d) {
    char buf[160];
    // The widths are minimums: a longer name pushes the columns right, and text past 159
    // characters is cut.
    std::snprintf(buf, sizeof buf, "%-16s %12s %16s %16s", a.c_str(), b.c_str(), c.c_str(),
                  d.c_str());
    return buf;
}

} // namespace

int printHandlingReport(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto cars = CarDataLoader::load(dataDir + "/cars.json", error);
    if (!cars) {
        err << error << "\n";
        return 1;
    }
    out << row("car", "0-50 km/h", "stop from 50", "turning circle") << "\n";
    for (const CarData& car : *cars) {
        // Each figure starts from a new CarTestDrive, so one test's state doesn't carry over into
        // the next.
        const float accel = CarTestDrive(car).timeTo(50.0f);
        const float stop = CarTestDrive(car).stoppingDistance(50.0f);
        const float circle = CarTestDrive(car).turningCircle();
        out << row(car.name, figure(accel, "s"), figure(stop, "m"), figure(circle, "m")) << "\n";
    }
    return 0;
}

} // namespace pb
