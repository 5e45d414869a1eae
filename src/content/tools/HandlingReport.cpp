/*
 * Builds the handling table: a heading row, then a row per car in the loader's order. Each figure
 * comes from a newly made CarTestDrive, so no measurement starts from the state the last one left
 * the car in. Small formatters turn the numbers into text, with "n/a" for a missing result, and
 * one row function lays out heading and cars alike.
 */
#include "content/tools/HandlingReport.h"

#include "content/data/CarDataLoader.h"
#include "content/tools/CarTestDrive.h"

#include <cmath>
#include <cstdio>

namespace pb {
namespace {

std::string figure(float value, const char* unit) {
    // The negated test turns away NaN as well as negative values; `value < 0` would let NaN
    // through to the table.
    if (!(value >= 0.0f))
        return "n/a";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f %s", value, unit);
    return buf;
}

// The turn on full lock at 50 km/h: heading change over one second, and the peak yaw rate.
std::string turn(const CarTestDrive::Turn& t) {
    if (std::isnan(t.headingDegrees))
        return "n/a";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f deg, %.0f deg/s", t.headingDegrees, t.peakYawRate);
    return buf;
}

// The heading changes of a 0.1 s and a 0.3 s tap on the steering keys at 5 km/h.
std::string taps(float shortTap, float longTap) {
    if (std::isnan(shortTap) || std::isnan(longTap))
        return "n/a";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f, %.1f deg", shortTap, longTap);
    return buf;
}

std::string row(const std::string& a, const std::string& b, const std::string& c,
                const std::string& d, const std::string& e, const std::string& f,
                const std::string& g) {
    // The widths and the spaces between them come to 114 characters, well inside the buffer. They
    // are minimum widths: a longer car name pushes its row to the right, and snprintf cuts text
    // that would overrun the buffer.
    char buf[240];
    std::snprintf(buf, sizeof buf, "%-14s %10s %13s %15s %14s %20s %22s", a.c_str(), b.c_str(),
                  c.c_str(), d.c_str(), e.c_str(), f.c_str(), g.c_str());
    return buf;
}

} // namespace

int printHandlingReport(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto cars = CarDataLoader::load(dataDir + "/cars.json", error);
    // A failed load returns before the heading is written, so `out` stays empty.
    if (!cars) {
        err << error << "\n";
        return 1;
    }
    out << row("car", "0-50 km/h", "stop from 50", "turning circle", "coast from 20",
               "1 s full lock at 50", "tap 0.1 s, 0.3 s at 5")
        << "\n";
    for (const CarData& car : *cars) {
        const float accel = CarTestDrive(car).timeTo(50.0f);
        const float stop = CarTestDrive(car).stoppingDistance(50.0f);
        const float circle = CarTestDrive(car).turningCircle();
        const float coast = CarTestDrive(car).coastingDistance(20.0f);
        const CarTestDrive::Turn fast = CarTestDrive(car).turnAt(50.0f);
        const float shortTap = CarTestDrive(car).tapTurn(5.0f, 0.1f);
        const float longTap = CarTestDrive(car).tapTurn(5.0f, 0.3f);
        out << row(car.name, figure(accel, "s"), figure(stop, "m"), figure(circle, "m"),
                   figure(coast, "m"), turn(fast), taps(shortTap, longTap))
            << "\n";
    }
    return 0;
}

} // namespace pb
