#pragma once

#include <string>

namespace engine {

// A random version-4 GUID as lower-case text: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewGuid();

} // namespace engine
