/*
 * Turns the text of a car list into checked CarData values, or into one message naming the file,
 * the field and the problem. load reads the file and hands it to parse, which walks the cars
 * through readCar and its helpers. They pull values through Fields, which knows its own path and
 * throws FieldError at the first bad value. parse catches that, so callers see a full list or
 * nothing, never part of one.
 */
#include "content/CarDataLoader.h"

#include "engine/services/HtmlColor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace pb {
namespace {

using nlohmann::json;

// Thrown inside the parser with the field path and what is wrong with it.
struct FieldError : std::runtime_error {
    FieldError(const std::string& field, const std::string& what)
        : std::runtime_error(field + ": " + what) {}
};

// Stream formatting keeps limits short in messages: 0.05 rather than the 0.050000 of
// std::to_string.
std::string fmt(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Reads the fields of one JSON object, naming each by its path in errors.
class Fields {
  public:
    // Only a reference to the object is kept, so the parsed JSON must outlive this reader.
    Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object())
            throw FieldError(path_, "must be an object");
    }

    std::string at(const std::string& key) const { return path_ + "." + key; }
    bool has(const std::string& key) const { return object_.contains(key); }

    // Returns whatever value the key holds, of any type: the caller checks it, either by wrapping
    // it in another Fields or, for lists such as gears, with is_array().
    const json& object(const std::string& key) const {
        if (!has(key))
            throw FieldError(at(key), "is missing");
        return object_.at(key);
    }

    // Both limits are inclusive. The fallback stands in only for a missing key and is not checked
    // against them; a key that is present with a wrong value is an error even where a fallback
    // exists.
    float number(const std::string& key, float min, float max,
                 std::optional<float> fallback = std::nullopt) const {
        if (!has(key)) {
            if (fallback)
                return *fallback;
            throw FieldError(at(key), "is missing");
        }
        const json& v = object_.at(key);
        if (!v.is_number())
            throw FieldError(at(key), "must be a number");
        const float f = v.get<float>();
        if (!std::isfinite(f) || f < min || f > max)
            throw FieldError(at(key), "must be between " + fmt(min) + " and " + fmt(max));
        return f;
    }

    // Takes no fallback, and refuses 5.0 because JSON stores it as a floating-point number.
    int integer(const std::string& key, int min, int max) const {
        if (!has(key))
            throw FieldError(at(key), "is missing");
        const json& v = object_.at(key);
        if (!v.is_number_integer())
            throw FieldError(at(key), "must be a whole number");
        // Read wide and compared before narrowing, so a price of 3000000000 is reported as out of
        // range instead of wrapping into some other int.
        const long long i = v.get<long long>();
        if (i < min || i > max)
            throw FieldError(at(key), "must be between " + std::to_string(min) + " and " +
                                          std::to_string(max));
        return static_cast<int>(i);
    }

    std::string text(const std::string& key, std::optional<std::string> fallback = {}) const {
        if (!has(key)) {
            if (fallback)
                return *fallback;
            throw FieldError(at(key), "is missing");
        }
        const json& v = object_.at(key);
        if (!v.is_string() || v.get<std::string>().empty())
            throw FieldError(at(key), "must be a non-empty text");
        return v.get<std::string>();
    }

    // The fallback goes through the same list check as a written value, so it must itself be one
    // of the allowed words.
    std::string choice(const std::string& key, const std::vector<std::string>& allowed,
                       const std::string& fallback) const {
        const std::string t = text(key, fallback);
        if (std::find(allowed.begin(), allowed.end(), t) == allowed.end()) {
            std::string list;
            for (const auto& a : allowed)
                list += (list.empty() ? "" : ", ") + a;
            throw FieldError(at(key), "must be one of " + list);
        }
        return t;
    }

    glm::vec4 color(const std::string& key, std::optional<glm::vec4> fallback = {}) const {
        // Without a fallback a missing key falls through to text(), which reports it.
        if (!has(key) && fallback)
            return *fallback;
        const std::string t = text(key);
        auto c = parseHtmlColor(t);
        if (!c)
            throw FieldError(at(key), "'" + t + "' is not a colour code");
        return *c;
    }

  private:
    const json& object_;
    std::string path_;
};

CarData::Stats readStats(const Fields& f) {
    CarData::Stats s;
    s.speed = f.integer("speed", 1, 10);
    s.acceleration = f.integer("acceleration", 1, 10);
    s.handling = f.integer("handling", 1, 10);
    s.braking = f.integer("braking", 1, 10);
    return s;
}

// Every field of the look is assigned here, so for loaded cars the defaults in these calls count,
// not those in the struct. A cabinHeight of 0 is allowed and means a car without cabin or glass,
// as CarMeshes builds neither then.
CarData::Look readLook(const Fields& f) {
    CarData::Look l;
    l.style =
        f.choice("style", {"hatchback", "sedan", "sports", "suv", "pickup", "van", "bus"}, "sedan");
    l.width = f.number("width", 0.8f, 4.0f);
    l.length = f.number("length", 1.5f, 15.0f);
    l.bodyHeight = f.number("bodyHeight", 0.2f, 3.0f);
    l.cabinHeight = f.number("cabinHeight", 0.0f, 2.5f, 0.6f);
    l.cabinLength = f.number("cabinLength", 0.1f, 1.0f, 0.5f);
    l.cabinOffset = f.number("cabinOffset", -0.5f, 0.5f, 0.0f);
    l.groundClearance = f.number("groundClearance", 0.05f, 1.0f, 0.2f);
    l.color = f.color("color");
    l.candyColor = f.color("candyColor", glm::vec4(1.0f));
    return l;
}

// Needs the finished look, because wheel base and track are limited by the body's length and
// width.
CarSettings readHandling(const Fields& f, const CarData::Look& look) {
    CarSettings s;
    s.mass = f.number("mass", 100.0f, 50000.0f);
    s.engineForce = f.number("engineForce", 100.0f, 200000.0f);
    s.brakeForce = f.number("brakeForce", 100.0f, 400000.0f);
    // The default follows the car's own brakes, so brakeForce must be read first: 10000 gives a
    // handbrake of 8000.
    s.handbrakeForce = f.number("handbrakeForce", 0.0f, 400000.0f, s.brakeForce * 0.8f);
    s.maxSteerAngle = f.number("maxSteerAngle", 5.0f, 60.0f);
    s.steerSpeed = f.number("steerSpeed", 0.2f, 20.0f, 2.5f);
    s.maxSpeedKmh = f.number("maxSpeedKmh", 10.0f, 400.0f);
    s.maxReverseKmh = f.number("maxReverseKmh", 1.0f, 100.0f, 25.0f);
    s.boostFactor = f.number("boost", 0.0f, 3.0f, 0.6f);
    s.boostSpeedKmh = f.number("boostSpeedKmh", 0.0f, 200.0f, 30.0f);
    const std::string drive = f.choice("drive", {"front", "rear", "all"}, "front");
    // choice() has let through just three words, so the last branch can only mean "front".
    s.drive = drive == "rear"  ? CarSettings::Drive::Rear
              : drive == "all" ? CarSettings::Drive::All
                               : CarSettings::Drive::Front;
    s.wheelRadius = f.number("wheelRadius", 0.15f, 1.0f);
    s.wheelWidth = f.number("wheelWidth", 0.08f, 0.8f, 0.22f);
    const float wheelBase = f.number("wheelBase", 1.0f, 12.0f);
    if (wheelBase >= look.length)
        throw FieldError(f.at("wheelBase"), "must be shorter than look.length");
    const float axleShift = f.number("axleOffset", -2.0f, 2.0f, 0.0f);
    // The file gives a distance and a shift, the settings want positions along the car with + to
    // the front. A wheelBase of 2.6 with an axleOffset of 0.1 puts the axles at 1.4 and -1.2.
    s.frontAxleZ = wheelBase * 0.5f + axleShift;
    s.rearAxleZ = -wheelBase * 0.5f + axleShift;
    const float track = f.number("track", 0.5f, 3.5f);
    if (track > look.width)
        throw FieldError(f.at("track"), "must not be wider than look.width");
    s.halfTrack = track * 0.5f;
    s.suspensionRestLength = f.number("suspensionRestLength", 0.05f, 1.0f, 0.25f);
    s.suspension.stiffness = f.number("suspensionStiffness", 5.0f, 300.0f, 30.0f);
    const float damping = f.number("suspensionDamping", 0.05f, 3.0f, 0.5f);
    // Damping in the file is relative to the spring: scaling by the root of the stiffness keeps
    // its feel when the spring changes, so stiffness is read first. Stiffness 30 and damping 0.5
    // give about 2.74 for relaxation and 1.92 for compression.
    s.suspension.compressionDamping = damping * std::sqrt(s.suspension.stiffness) * 0.7f;
    s.suspension.relaxationDamping = damping * std::sqrt(s.suspension.stiffness);
    s.suspension.maxTravel = f.number("suspensionTravel", 0.02f, 1.0f, 0.2f);
    s.suspension.frictionSlip = f.number("grip", 0.2f, 5.0f, 1.3f);
    s.suspension.rollInfluence = f.number("rollInfluence", 0.0f, 1.0f, 0.1f);
    // Shifted along with the axles, the centre of mass stays midway between them and axleOffset
    // does not change the front and rear load.
    s.centerOfMass = {0.0f, f.number("centerOfMassHeight", 0.0f, 3.0f, 0.3f), axleShift};
    // Without this key the ratios that CarSettings starts with stay in place.
    if (f.has("gears")) {
        const json& gears = f.object("gears");
        if (!gears.is_array() || gears.empty() || gears.size() > 10)
            throw FieldError(f.at("gears"), "must be a list of 1 to 10 ratios");
        // The defaults must go first, since the loop appends and compares each ratio with the last
        // one stored.
        s.gearRatios.clear();
        for (std::size_t i = 0; i < gears.size(); ++i) {
            const std::string at = f.at("gears") + "[" + std::to_string(i) + "]";
            if (!gears[i].is_number() || gears[i].get<float>() <= 0.0f)
                throw FieldError(at, "must be a number greater than 0");
            // Ratios must fall strictly: 3.5, 2.1, 1.4 passes, while 3.5, 3.5 fails at gears[1].
            if (i > 0 && gears[i].get<float>() >= s.gearRatios.back())
                throw FieldError(at, "must be lower than the gear before it");
            s.gearRatios.push_back(gears[i].get<float>());
        }
    }
    return s;
}

CarData readCar(const json& node, const std::string& path) {
    Fields f(node, path);
    CarData car;
    car.name = f.text("name");
    car.price = f.integer("price", 0, 100000000);
    car.stats = readStats(Fields(f.object("stats"), f.at("stats")));
    // Look comes before handling, which is checked against it.
    car.look = readLook(Fields(f.object("look"), f.at("look")));
    car.handling = readHandling(Fields(f.object("handling"), f.at("handling")), car.look);
    return car;
}

} // namespace

std::optional<std::vector<CarData>> CarDataLoader::load(const std::string& path,
                                                        std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

std::optional<std::vector<CarData>>
CarDataLoader::parse(const std::string& text, const std::string& fileName, std::string& error) {
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = fileName + ": is not valid JSON";
        return std::nullopt;
    }
    try {
        Fields top(root, "file");
        const json& cars = top.object("cars");
        if (!cars.is_array() || cars.empty())
            throw FieldError("cars", "must be a list of at least one car");
        std::vector<CarData> out;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const std::string path = "cars[" + std::to_string(i) + "]";
            out.push_back(readCar(cars[i], path));
            // The new car is already in the list, so the bound leaves it out of its own
            // comparison; for the first car the loop does not run.
            for (std::size_t k = 0; k + 1 < out.size(); ++k)
                if (out[k].name == out.back().name)
                    throw FieldError(path + ".name", "'" + out.back().name + "' is used twice");
        }
        return out;
    } catch (const FieldError& e) {
        std::string what = e.what();
        // Drops the made-up name of the root: "file.cars: is missing" becomes "cars: is missing".
        // A root that is no object reads "file: must be an object" and keeps it, having no dot.
        if (what.rfind("file.", 0) == 0)
            what = what.substr(5);
        error = fileName + ": " + what;
    } catch (const json::exception& e) {
        error = fileName + ": " + e.what();
    }
    return std::nullopt;
}

} // namespace pb
