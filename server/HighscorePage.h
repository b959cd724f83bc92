#pragma once

#include "core/Variant.h"
#include "server/ResultStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace brikkon::server {

using brikkon::VariantCount;

// Makes text safe to place in HTML, in element content and in quoted
// attribute values alike.
std::string EscapeHtml(std::string_view text);

// The world highscores of one variant as a whole HTML page, with links to the
// pages of the other variants. Every stored text is escaped.
std::string RenderHighscorePage(int type, const std::vector<StoredResult>& best);

} // namespace brikkon::server
