#pragma once
// Text from files and the store (keys, values, paths) may hold control bytes; written raw into a log line they
// would reach the terminal as escape sequences or garble the on-screen viewer.
#include <string>
#include <string_view>

namespace engine {

/// `text` with every control byte (below 0x20, 0x7f) and every UTF-8-encoded C1 control (U+0080 to U+009F)
/// written as \xNN. Other bytes, UTF-8 letters included, are kept as they are.
std::string Printable(std::string_view text);

}  // namespace engine
