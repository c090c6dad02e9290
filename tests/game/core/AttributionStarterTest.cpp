// The attribution start: once, at application start, on a node that survives scene loads; only a well-formed
// developer key starts it, and the key never reaches the log, the trace or the store.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "game/core/AttributionStarter.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

// The lookup runs afresh on each call, so two results compared across a scene load show whether
// the same component survived. It gives null when the node or the component is absent.
AttributionStarter* Starter(GameWorld& g) {
    engine::Node* n = g.world->Find("AttributionStarter");
    return n ? n->GetComponent<AttributionStarter>() : nullptr;
}

// Everything the game said and stored, in one text.
std::string Everything(GameWorld& g) {
    std::string all;
    for (const auto& line : engine::Log::Recent()) all += line.text + "\n";
    for (const auto& e : g.world->trace().events()) all += e.fields.dump() + "\n";
    // The store is read back as its file, so a key written there under any name would be found.
    return all + testkit::ReadFile(g.prefs().file());
}

}  // namespace

TEST(AttributionStart, ItsNodeLivesAcrossSceneLoadsAndThisBuildHasNoKey) {
    GameWorld g;
    engine::Log::Clear();
    g.Boot();
    g.Frames(2);
    AttributionStarter* starter = Starter(g);
    ASSERT_NE(starter, nullptr);
    // Compared with whether a key is built in, not with a fixed value, so the test holds with or
    // without one.
    EXPECT_EQ(starter->started, !AttributionStarter::DeveloperKey().empty());
    g.world->LoadScene("PlayScene");
    g.Frames(2);
    EXPECT_EQ(Starter(g), starter) << "the same starter, not a new one";
    EXPECT_EQ(g.world->FindComponents<AttributionStarter>().size(), 1u);
}

TEST(AttributionStart, OnlyAWellFormedKeyStartsTheServiceAndTheKeyIsNeverSaid) {
    struct Case {
        std::string key;
        bool starts;
    };
    // The accepted key is 22 letters and digits. The last case is 20 ASCII characters plus one
    // two-byte character: 22 bytes, so its length passes and only the check on the characters can
    // refuse it.
    const Case cases[] = {{"", false},
                          {"Ab3dEf7hIj1lMn0pQr5tUv", true},
                          {"Ab3dEf7hIj1lMn0pQr5tU", false},    // 21
                          {"Ab3dEf7hIj1lMn0pQr5tUvW", false},  // 23
                          {"Ab3dEf7hIj1lMn0pQr5t-v", false},
                          {"Ab3dEf7hIj1lMn0pQr5t\xc3\xa9", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GameWorld g;
        g.Boot();
        g.Frames(2);
        AttributionStarter* starter = Starter(g);
        // The boot may already have started the service. Resetting the flag and emptying the log
        // and trace leaves only what this call does.
        starter->started = false;
        engine::Log::Clear();
        g.world->trace().Clear();
        starter->StartService(c.key);
        EXPECT_EQ(starter->started, c.starts);
        EXPECT_EQ(AttributionStarter::IsWellFormedKey(c.key), c.starts);
        const auto events = g.world->trace().Of("attribution");
        ASSERT_EQ(events.size(), c.starts ? 1u : 0u);
        if (c.starts) {
            EXPECT_EQ(events[0].fields["receiver"], "AttributionStarter");
        }
        // An empty string is found at position 0 of any text, so the search would fail for the
        // empty key.
        if (!c.key.empty()) {
            EXPECT_EQ(Everything(g).find(c.key), std::string::npos);
        }
    }
}
