// The checks of the module's arguments: a value outside its range is a ValueError that names the
// argument as Python code names it.
#pragma once

#include <cstdint>
#include <string_view>

void RequireWithin(std::string_view name, std::int64_t value, std::int64_t min, std::int64_t max);
