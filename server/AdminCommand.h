#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace brikkon::server {

// `brikkon-server admin ...`: the operator's look at the stored results and
// the banned addresses, with the arguments after "admin". Returns the exit
// status: 0 done, 1 nothing to do (an unknown id, no such ban), 2 unusable
// arguments or an unusable database.
int RunAdmin(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err, std::int64_t now);

} // namespace brikkon::server
