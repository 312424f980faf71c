// Constants of geometry that the standard library leaves out in strict C++17.
#pragma once

constexpr double kPi = 3.14159265358979323846;
