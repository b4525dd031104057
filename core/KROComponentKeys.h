// The standard component keys, the texts that name each kind of component.
#pragma once

#include <string>

// The standard component keys. Each translation unit gets its own copy: the
// texts, not the addresses of these constants, identify a component kind.
static const std::string KROComponentKey2DPosition = "2D Position";
static const std::string KROComponentKeyAI = "AI";
static const std::string KROComponentKeyDeleted = "Deleted";
static const std::string KROComponentKeyEulerRotation = "Euler Rotation";
static const std::string KROComponentKeyLifetime = "Lifetime";
static const std::string KROComponentKeyRotation = "Rotation";
static const std::string KROComponentKeySpeed = "Speed";
static const std::string KROComponentKeySprite = "Sprite";
