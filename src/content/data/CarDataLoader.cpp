/*
 * Turns the text of a car file into a list of CarData, checking each field as it is read. load()
 * fetches the text and hands it to parse(), which builds the JSON document and runs readCar on
 * each item of "cars"; readCar in turn passes the nested objects to the readers for stats, look
 * and handling. A check that fails throws JsonFields::Error with the field's path, so no partly
 * read car reaches the list. The look is read before the handling, because the wheel positions are
 * checked against the body size.
 */
#include "content/data/CarDataLoader.h"

#include "content/data/JsonDocument.h"
#include "engine/services/HtmlColor.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

namespace pb {
namespace {

using nlohmann::json;
constexpr double kMaxGearRatio = 50.0;
constexpr float kMaxStat = 100000.0f;

CarData::Stats readStats(const JsonFields& f) {
    CarData::Stats s;
    s.engine = f.number("engine", 0.0f, kMaxStat);
    s.grip = f.number("grip", 0.0f, kMaxStat);
    s.nitro = f.number("nitro", 0.0f, kMaxStat);
    f.warnUnknown();
    return s;
}

// A colour code kept as the file writes it; the garage hands the text on to the paint shop.
std::string readColorCode(const JsonFields& f, const std::string& key) {
    std::string code = f.text(key);
    // The parsed colour is not kept; the call just proves that the text can be parsed, so that a
    // bad code is reported here with its field path.
    if (!parseHtmlColor(code))
        throw JsonFields::Error(f.at(key), JsonFields::quote(code) + " is not an HTML colour code");
    return code;
}

std::vector<CarData::Paint> readPaints(const JsonFields& f) {
    const json& list = f.value("paints");
    const std::string at = f.at("paints");
    if (!list.is_array())
        throw JsonFields::Error(at, "must be a list of " + std::to_string(CarData::kPaints) +
                                        " paints");
    // Other code can count on exactly kPaints entries, so a shorter or longer list is refused, not
    // padded or cut.
    if (list.size() != CarData::kPaints)
        throw JsonFields::Error(at, "must hold exactly " + std::to_string(CarData::kPaints) +
                                        " paints, not " + std::to_string(list.size()));
    std::vector<CarData::Paint> paints;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonFields paint = f.element(list[i], "paints", i);
        CarData::Paint p;
        p.color = readColorCode(paint, "color");
        p.candyColor = readColorCode(paint, "candyColor");
        paint.warnUnknown();
        paints.push_back(std::move(p));
    }
    return paints;
}

// The fallbacks passed here decide what a missing field becomes, not the defaults in
// CarData::Look: a look without cabinOffset gets 0, not -0.05. Fields read without a fallback,
// such as width and color, must be in the file.
CarData::Look readLook(const JsonFields& f) {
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
    f.warnUnknown();
    return l;
}

// Needs a `look` that is already filled in. Several fallbacks and results are worked out from
// fields read earlier in this method, so the order of the reads matters.
CarSettings readHandling(const JsonFields& f, const CarData::Look& look) {
    CarSettings s;
    s.mass = f.number("mass", 100.0f, 50000.0f);
    s.engineForce = f.number("engineForce", 100.0f, 200000.0f);
    s.brakeForce = f.number("brakeForce", 100.0f, 400000.0f);
    // Without its own entry the handbrake gets 80% of the foot brake, so brakeForce must be set
    // first: 10000 gives 8000.
    s.handbrakeForce = f.number("handbrakeForce", 0.0f, 400000.0f, s.brakeForce * 0.8f);
    // Here and for engineBraking the fallback is the value CarSettings starts with.
    s.rollingResistance = f.number("rollingResistance", 0.0f, 0.5f, s.rollingResistance);
    s.engineBraking = f.number("engineBraking", 0.0f, 1.0f, s.engineBraking);
    s.maxSteerAngle = f.number("maxSteerAngle", 5.0f, 60.0f);
    s.steerSpeed = f.number("steerSpeed", 0.2f, 20.0f, 2.5f);
    s.maxSpeedKmh = f.number("maxSpeedKmh", 10.0f, 400.0f);
    s.maxReverseKmh = f.number("maxReverseKmh", 1.0f, 100.0f, 25.0f);
    s.boostFactor = f.number("boost", 0.0f, 3.0f, 0.6f);
    s.boostSpeedKmh = f.number("boostSpeedKmh", 0.0f, 200.0f, 30.0f);
    const std::string drive = f.choice("drive", {"front", "rear", "all"}, "front");
    // choice() lets just three names through, so the last branch stands for "front".
    s.drive = drive == "rear"  ? CarSettings::Drive::Rear
              : drive == "all" ? CarSettings::Drive::All
                               : CarSettings::Drive::Front;
    s.wheelRadius = f.number("wheelRadius", 0.15f, 1.0f);
    s.wheelWidth = f.number("wheelWidth", 0.08f, 0.8f, 0.22f);
    const float wheelBase = f.number("wheelBase", 1.0f, 12.0f);
    // Equal lengths are refused as well, while a track exactly as wide as the body is accepted
    // below.
    if (wheelBase >= look.length)
        throw JsonFields::Error(f.at("wheelBase"), "must be shorter than look.length");
    const float axleShift = f.number("axleOffset", -2.0f, 2.0f, 0.0f);
    // The shift moves both axles alike and leaves the wheelbase unchanged: a wheelBase of 2.6 with
    // an axleOffset of 0.1 puts the front axle at 1.4 and the rear at -1.2.
    s.frontAxleZ = wheelBase * 0.5f + axleShift;
    s.rearAxleZ = -wheelBase * 0.5f + axleShift;
    const float track = f.number("track", 0.5f, 3.5f);
    if (track > look.width)
        throw JsonFields::Error(f.at("track"), "must not be wider than look.width");
    s.halfTrack = track * 0.5f;
    s.suspensionRestLength = f.number("suspensionRestLength", 0.05f, 1.0f, 0.25f);
    s.suspension.stiffness = f.number("suspensionStiffness", 5.0f, 300.0f, 30.0f);
    const float damping = f.number("suspensionDamping", 0.05f, 3.0f, 0.5f);
    // The file gives damping as a factor that is scaled by the root of the stiffness, so the
    // stiffness must be set before this. With the fallbacks 30 and 0.5, relaxation comes to about
    // 2.74 and compression, at 70% of it, to about 1.92.
    s.suspension.compressionDamping = damping * std::sqrt(s.suspension.stiffness) * 0.7f;
    s.suspension.relaxationDamping = damping * std::sqrt(s.suspension.stiffness);
    s.suspension.maxTravel = f.number("suspensionTravel", 0.02f, 1.0f, 0.2f);
    s.suspension.frictionSlip = f.number("grip", 0.2f, 5.0f, 1.3f);
    s.suspension.rollInfluence = f.number("rollInfluence", 0.0f, 1.0f, 0.1f);
    // Using the same shift keeps the centre of mass midway between the axles: (1.4 - 1.2) / 2 =
    // 0.1.
    s.centerOfMass = {0.0f, f.number("centerOfMassHeight", 0.0f, 3.0f, 0.3f), axleShift};
    if (f.has("gears")) {
        const json& gears = f.value("gears");
        if (!gears.is_array() || gears.empty() || gears.size() > 10)
            throw JsonFields::Error(f.at("gears"), "must be a list of 1 to 10 ratios");
        // CarSettings may start with ratios of its own. They stay in use when the file has no
        // "gears", and have to go before the file's list is added.
        s.gearRatios.clear();
        for (std::size_t i = 0; i < gears.size(); ++i) {
            const std::string at = f.at("gears") + "[" + std::to_string(i) + "]";
            const double ratio = JsonFields::numberAt(gears[i], at, 0.0, kMaxGearRatio);
            // Zero needs its own check, since 0.0 is the lower bound handed to numberAt.
            if (ratio <= 0.0)
                throw JsonFields::Error(at, "must be a number greater than 0");
            if (i > 0 && ratio >= s.gearRatios.back())
                throw JsonFields::Error(at, "must be lower than the gear before it");
            s.gearRatios.push_back(static_cast<float>(ratio));
        }
    }
    f.warnUnknown();
    return s;
}

// Paints sit directly in the car object, so readPaints gets `f` itself, while the other readers
// get a nested object.
CarData readCar(const JsonFields& f) {
    CarData car;
    car.name = f.text("name");
    car.price = f.integer("price", 0, 100000000);
    car.stats = readStats(f.object("stats"));
    car.paints = readPaints(f);
    car.look = readLook(f.object("look"));
    car.handling = readHandling(f.object("handling"), car.look);
    f.warnUnknown();
    return car;
}

} // namespace

std::optional<std::vector<CarData>> CarDataLoader::load(const std::string& path, std::string& error,
                                                        JsonFields::Warnings* warnings) {
    const auto text = JsonDocument::readFile(path, error);
    if (!text)
        return std::nullopt;
    // The path serves as the file name in messages from here on.
    return parse(*text, path, error, warnings);
}

std::optional<std::vector<CarData>> CarDataLoader::parse(const std::string& text,
                                                         const std::string& fileName,
                                                         std::string& error,
                                                         JsonFields::Warnings* warnings) {
    const auto document = JsonDocument::parse(text, fileName, error);
    if (!document)
        return std::nullopt;
    // The lambda's JSON references point into `document`, which stays alive until the call
    // returns.
    return JsonFields::readTop(*document, fileName, error, warnings, [](const JsonFields& top) {
        const json& cars = top.list("cars", kMaxCars, false);
        // An empty list is within the limit given above, so it has to be refused separately.
        if (cars.empty())
            throw JsonFields::Error("cars", "must be a list of at least one car");
        std::vector<CarData> out;
        std::map<std::string, std::size_t> seen; // name -> index of the car that has it
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const std::string path = "cars[" + std::to_string(i) + "]";
            out.push_back(readCar(top.nested(cars[i], path)));
            // emplace leaves an existing entry alone and returns it, so `first` holds the index of
            // the earlier car. If cars[0] and cars[3] share a name, the error is placed at
            // cars[3].name and points back to cars[0]. Names are compared exactly, including case.
            const auto [first, added] = seen.emplace(out.back().name, i);
            if (!added)
                throw JsonFields::Error(path + ".name", JsonFields::quote(out.back().name) +
                                                            " is used twice (also cars[" +
                                                            std::to_string(first->second) + "])");
        }
        return out;
    });
}

} // namespace pb
