#pragma once
// The coin flight's scene data: the flying coin's template ("FlyCoin", made under the "Canvas") and the
// coin counter's animator, whose default state and trigger "Blow" swell the counter once as coins land.
namespace engine {
class Animator;
class Node;
}  // namespace engine

class CoinFlightBuilder {
public:
    CoinFlightBuilder() = delete;
    /// The template path of one flying coin.
    static constexpr const char* kFlyCoin = "FlyCoin";
    /// Builds one flying coin under `root`: a FlyCoin and a round coin picture.
    static void BuildFlyCoin(engine::Node& root);
    /// Gives the coin counter its animator, disabled until the first coins land (enabling it plays the
    /// blow once).
    static engine::Animator* AnimateCounter(engine::Node& counter);
};
