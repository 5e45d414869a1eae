// UiPath: finds scene objects by a "/"-separated path of names from a root object and taps the
// buttons found there through their real click handlers, for the scene tests that drive the
// menus the way a player does.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pb::test {

inline GameObject* objectAt(const Engine& engine, const std::string& path) {
    std::stringstream parts(path);
    std::string name;
    std::getline(parts, name, '/');
    GameObject* o = engine.findByName(name);
    while (o && std::getline(parts, name, '/'))
        o = o->findChild(name);
    return o;
}

// Clicks the button at `path`; fails when there is none, when it refuses taps, or (with
// `mustBeShown`) when it is hidden.
inline ::testing::AssertionResult clickAt(const Engine& engine, const std::string& path,
                                          bool mustBeShown) {
    GameObject* o = objectAt(engine, path);
    if (!o)
        return ::testing::AssertionFailure() << "no object at " << path;
    auto* b = o->getComponent<UiButton>();
    if (!b)
        return ::testing::AssertionFailure() << "no button at " << path;
    if (mustBeShown && !o->activeInHierarchy())
        return ::testing::AssertionFailure() << path << " is hidden";
    if (!b->interactable)
        return ::testing::AssertionFailure() << path << " refuses taps";
    b->click();
    return ::testing::AssertionSuccess();
}

} // namespace pb::test
