// The query of the page's address ("a=1&b=2", without "?"), read and replaced without reloading.
#pragma once

#include <string>

std::string PageQuery();
void ReplacePageQuery(const std::string& query);
