// The handling report: every car of <dataDir>/cars.json driven alone on a flat test pad, with
// its 0-50 km/h time, stopping distance from 50 km/h, turning circle, the distance it coasts
// from 20 km/h with no pedal pressed, and its turn over one second of full lock at 50 km/h
// (heading change and peak yaw rate). The app prints it for
// --car-report; returns 0, or 1 after writing the loader's message to `err` for a bad file.
#pragma once

#include <ostream>
#include <string>

namespace pb {

int printHandlingReport(const std::string& dataDir, std::ostream& out, std::ostream& err);

} // namespace pb
