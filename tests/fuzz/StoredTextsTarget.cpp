#include <string>
#include <string_view>

#include "game/data/StoredTime.h"
#include "game/data/TransformDictionary.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

// A wallet that reads is written back to the same lists, and that text reads again.
void Wallet(std::string_view text) {
    TransformDictionary wallet;
    std::string why;
    if (!TransformDictionary::FromJson(text, wallet, why)) {
        Expect(!why.empty(), "a wallet that cannot be read says why");
        return;
    }
    Expect(text.find('\0') == std::string_view::npos, "a wallet holding a NUL byte is refused");
    const ItemDictionary items = wallet.ToDictionary();
    TransformDictionary again;
    Expect(TransformDictionary::FromJson(TransformDictionary(items).ToJson(), again, why),
           "a wallet written back reads again");
    Expect(again.keys == wallet.keys && again.values == wallet.values, "a wallet written back is the same wallet");
}

// A time that reads is stored back as the same time.
void Time(std::string_view text) {
    const auto when = StoredTime::Decode(text);
    if (!when) return;
    const auto again = StoredTime::Decode(StoredTime::Encode(*when));
    Expect(again && *again == *when, "a stored time written back is the same time");
    Expect(StoredTime::DaysBetween(*when, *when) == 0, "no days pass between a time and itself");
}

}  // namespace

int StoredTexts(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Wallet(text);
    Time(text);
    return 0;
}

}  // namespace fuzz
