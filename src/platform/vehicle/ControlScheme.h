// ControlScheme: which on-screen driving controls the player uses: left and right buttons, or a
// steering wheel. Both schemes share the pedal, handbrake and boost controls.
#pragma once

namespace pb {

enum class ControlScheme { TouchButtons, SteeringWheel };

} // namespace pb
