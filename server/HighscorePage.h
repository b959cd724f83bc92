#pragma once

#include "core/Variant.h"
#include "server/ResultStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace brikkon::server {

// Makes text safe to place in HTML, in element content and in quoted
// attribute values alike.
std::string EscapeHtml(std::string_view text);

// Which results a page shows: all, with a link to the played ones only; the
// played ones only, with a link back; or the played ones only as the server
// shows no other (--played-only).
enum class PageView { All, PlayedOnly, PlayedAlways };

// The world highscores of one variant as a whole HTML page, with links to the
// pages of the other variants in the same view. A played result has a mark
// and a link to download its replay. Every stored text is escaped.
std::string RenderHighscorePage(Variant variant, const std::vector<StoredResult>& best, PageView view = PageView::All);

} // namespace brikkon::server
