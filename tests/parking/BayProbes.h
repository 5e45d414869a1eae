// BayProbes: stand-ins for the car's colliders (one per sensor tag, "PlayerCar" and an
// untagged one), far from every volume, for feeding a bay's trigger callbacks by hand in
// exact sequences. Create them inside a scene build.
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "parking/ParkingHandler.h"

#include <map>
#include <string>

namespace pb::test {

enum class Ev { Enter, Stay, Exit };

class BayProbes {
  public:
    void create(Engine& engine) {
        for (const char* tag : {"Front", "Back", "Left", "Right", "PlayerCar", "Untagged"}) {
            GameObject& o = engine.createObject(std::string("Probe ") + tag);
            o.tag = tag;
            o.transform().setLocalPosition({-300, 50, -300});
            o.addComponent<BoxCollider>(glm::vec3(0.1f)).setTrigger(true);
            colliders_[tag] = &o;
        }
    }

    void send(GameObject& bay, Ev kind, const std::string& tag, int times = 1) const {
        auto* handler = bay.getComponent<ParkingHandler>();
        Collider& other = *colliders_.at(tag)->getComponent<BoxCollider>();
        for (int k = 0; k < times; ++k) {
            if (kind == Ev::Enter)
                handler->onTriggerEnter(other);
            else if (kind == Ev::Stay)
                handler->onTriggerStay(other);
            else
                handler->onTriggerExit(other);
        }
    }
    void enterAll(GameObject& bay) const {
        for (const char* tag : {"Front", "Back", "Left", "Right"})
            send(bay, Ev::Enter, tag);
    }
    // Stands the car in `bay` until its gauge is full and one step more.
    void park(GameObject& bay) const {
        enterAll(bay);
        send(bay, Ev::Stay, "PlayerCar", 335);
    }

  private:
    std::map<std::string, GameObject*> colliders_;
};

} // namespace pb::test
