/*
 * Exchanges query text with the page, freeing each text it reads.
 */
#include "PageAddress.h"

#include "Page.h"
#include "WebElement.h"

std::string PageQuery() { return TakePageText(nerim_page_query()); }

void ReplacePageQuery(const std::string& query) { nerim_page_replace_query(query.c_str()); }
