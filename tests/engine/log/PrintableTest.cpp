// Text from files and the store is escaped before it reaches a log line.
#include <gtest/gtest.h>

#include "engine/log/Printable.h"

namespace engine {
namespace {

TEST(Printable, ControlBytesAreEscapedAndLettersKept) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain text", "plain text"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"line\nbreak\r\ttab\x7f", "line\\x0abreak\\x0d\\x09tab\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},  // CSI written as UTF-8
        {"ünïcödé 盾牌 \xc2\xa0", "ünïcödé 盾牌 \xc2\xa0"},
        {"\xc2", "\xc2"},  // a lone lead byte at the end is no control
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace engine
