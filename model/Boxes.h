// The window's thirteen boxes by what they hold. Only the window knows
// which of its controls shows which.
#pragma once

#include <array>
#include <cstddef>

namespace model {

// In tab order.
enum class Box { A, B, YMin, YMax, Choice, XAtYMax, XAtYMin, P, Q, R, W, L, M };

inline constexpr std::array<Box, 13> kBoxes{Box::A,       Box::B,       Box::YMin, Box::YMax, Box::Choice,
                                            Box::XAtYMax, Box::XAtYMin, Box::P,    Box::Q,    Box::R,
                                            Box::W,       Box::L,       Box::M};

constexpr std::size_t IndexOf(Box box) { return static_cast<std::size_t>(box); }

// The boxes whose change has a rule: a and b (see WindowModel::SetText).
constexpr bool HasChangeRule(Box box) { return box == Box::A || box == Box::B; }

}  // namespace model
