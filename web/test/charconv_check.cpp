// Prints std::to_chars and std::from_chars results for a table of values and texts. Built natively
// (the C++ library's own conversions) and for the browser (web/include/charconv), the two outputs must
// be the same: scripts/web-test.sh compares them.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Fixed words, because the library's own error messages may differ between the two builds.
const char* Ec(std::errc ec) {
    if (ec == std::errc()) return "ok";
    if (ec == std::errc::invalid_argument) return "invalid";
    if (ec == std::errc::result_out_of_range) return "range";
    if (ec == std::errc::value_too_large) return "too_large";
    return "other";
}

template <class T>
void Write(const char* kind, T v) {
    // Room for the longest fixed form here: 5e-324 written out takes 326 characters.
    char buf[1200];
    auto show = [&](const char* how, std::to_chars_result r) {
        // On failure the buffer's contents are unspecified, so a length of 0 leaves the brackets
        // empty and only the error word is compared.
        std::printf("%s %s %s [%.*s]\n", kind, how, Ec(r.ec), r.ec == std::errc() ? int(r.ptr - buf) : 0, buf);
    };
    // With no format given, the shorter of the fixed and scientific forms wins, and fixed wins a
    // tie: 1e7 prints as 1e+07, 100 as 100.
    show("plain", std::to_chars(buf, buf + sizeof buf, v));
    show("fixed", std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed));
    show("sci", std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific));
    show("general", std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general));
    show("fixed3", std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3));
    show("sci2", std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 2));
    show("general4", std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 4));
    // Three characters make the overflow path run: 2.5 just fits, while 1.05 ends in too_large.
    show("short", std::to_chars(buf, buf + 3, v, std::chars_format::fixed));
}

// Parses the same text under each format, as the format decides what is accepted: "1e5" is 100000
// in general, 1 with one character used in fixed, and "1.5" is invalid in sci for want of an
// exponent.
template <class T>
void Read(const char* kind, const char* text) {
    const std::pair<const char*, std::chars_format> formats[] = {{"general", std::chars_format::general},
                                                                 {"fixed", std::chars_format::fixed},
                                                                 {"sci", std::chars_format::scientific}};
    for (auto [name, fmt] : formats) {
        // A failed parse leaves its target alone, so a value of -7 in the output shows that
        // nothing was stored; none of the texts reads as -7.
        T v = T(-7);
        auto r = std::from_chars(text, text + std::strlen(text), v, fmt);
        char out[64];
        auto w = std::to_chars(out, out + sizeof out, v);
        // `used` shows where parsing stopped: 3 for "1.5xyz" in general, and also 3 for "2.5e",
        // whose unfinished exponent is not consumed.
        std::printf("%s read %s [%s] %s used=%d value=%.*s\n", kind, name, text, Ec(r.ec), int(r.ptr - text),
                    int(w.ptr - out), out);
    }
}

}  // namespace

int main() {
    std::vector<float> floats = {0.f,
                                 -0.f,
                                 1.f,
                                 1.05f,
                                 0.1f,
                                 2.5f,
                                 100.f,
                                 1e7f,
                                 1.5e10f,
                                 3.14159f,
                                 1e-5f,
                                 123456.7f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min()};
    std::vector<double> doubles = {0.0, 1.0 / 3, 1e22, 1e-7, 5e-324, 123.456, 1e300, 0.3};
    std::mt19937 rng(12345);
    for (int i = 0; i < 200; ++i) {
        // Random bits taken as a float reach all exponents and both signs, which a uniform range
        // would hardly do.
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Keeps finite values only: NaN differs from itself, and infinity minus infinity is NaN,
        // which fails the second test.
        if (f == f && f - f == 0.f) floats.push_back(f);
        floats.push_back(std::uniform_real_distribution<float>(-1000.f, 1000.f)(rng));
        doubles.push_back(std::uniform_real_distribution<double>(-1e6, 1e6)(rng));
    }
    for (float f : floats) Write("float", f);
    for (double d : doubles) Write("double", d);
    // Besides plain numbers, these probe the grammar's edges: a leading plus or space is invalid,
    // and "0x1p3" in general reads as 0 and stops at the x.
    const char* texts[] = {"0",     "1.5",  "-2.25", "+1",           " 1",    "1e5",
                           "1E-3",  "2.5e", "2.5e+", ".5",           "5.",    ".",
                           "-",     "",     "abc",   "1.5xyz",       "inf",   "-Infinity",
                           "nan",   "1e40", "1e-50", "3.4028235e38", "0.016", "123456789012345678901234567890",
                           "1.1.1", "0x1p3"};
    // Both types read the same texts because their limits differ: 1e40 is out of range for a float
    // but an ordinary double.
    for (const char* t : texts) Read<float>("float", t);
    for (const char* t : texts) Read<double>("double", t);
    return 0;
}
