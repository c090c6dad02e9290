#pragma once
// Where the play scene's things stand and how its world looks (assets/looks/stage.json; scene units,
// degrees). The places follow from what the controller does with them:
//  - the end-of-level run puts the warrior at warrior.local turned 180 degrees inside "Stuff" and runs his
//    body 6.962 along his own +z; "Stuff" is turned 180 degrees too, so he faces +z, starts where he stood
//    (warrior.feet) and ends on the next island;
//  - the run's camera first pulls back 3.5 and then follows him only while its depth is above -2.67, so the
//    camera stands at a depth above 0.83.
#include <string>
#include <vector>

#include "engine/math/Math.h"

/// A camera's place and framing.
struct CameraLook {
    engine::Vec3 position{0.f};
    engine::Vec3 angles{0.f};
    template <class V>
    void Visit(V& v) {
        v("position", position);
        v("angles", angles);
    }
};

/// An island's shape beside where it floats.
struct IslandShapeLook {
    float depth = 3.f;  ///< from the top face down to the tip
    int seed = 1;       ///< the rim's and the rock's jags
    int bushes = 0;     ///< on the far half of the rim
    int stones = 0;     ///< on the near half of the rim
    template <class V>
    void Visit(V& v) {
        v("depth", depth);
        v("seed", seed);
        v("bushes", bushes);
        v("stones", stones);
    }
};

/// One band of an island's rock: how far below the top (a share of the depth) and how wide (of the rim's size).
struct RockBandLook {
    float down = 0.f, width = 1.f;
    template <class V>
    void Visit(V& v) {
        v("down", down);
        v("width", width);
    }
};

/// Where an island puts its bushes (on the far half of the rim) or stones (the near half): from `start` half
/// turns round the rim over `span`, each a `jag` radians astray, at `ring` of the radius; sized `size` give
/// or take `sizeJag`.
struct RimDressLook {
    float start = 0.f, span = 1.f, jag = 0.f, ring = 1.f, size = 1.f, sizeJag = 0.f;
    template <class V>
    void Visit(V& v) {
        v("start", start);
        v("span", span);
        v("jag", jag);
        v("ring", ring);
        v("size", size);
        v("sizeJag", sizeJag);
    }
};

/// Every island's shape, as shares of its top radius and depth; each island's seed fixes its jags.
struct IslandMakingLook {
    int corners = 3;                  ///< of the rim
    float angleJag = 0.f;             ///< radians a corner may stray from even spacing
    float rimJag = 0.f;               ///< share of the radius a rim corner may stray in or out
    float lipDrop = 0.f;              ///< the grass lip's height
    float lipOut = 1.f;               ///< and how far it bulges past the rim
    std::vector<RockBandLook> bands;  ///< the rock narrowing down
    float rockJag = 0.f;              ///< share of a band's size a corner may stray
    float shadeJag = 0.f;             ///< brightness spread between faces, so the facets read
    float topShade = 1.f;             ///< the lip is a little darker than the top
    RimDressLook bushes, stones;
    template <class V>
    void Visit(V& v) {
        v("corners", corners);
        v("angleJag", angleJag);
        v("rimJag", rimJag);
        v("lipDrop", lipDrop);
        v("lipOut", lipOut);
        v("bands", bands);
        v("rockJag", rockJag);
        v("shadeJag", shadeJag);
        v("topShade", topShade);
        v("bushes", bushes);
        v("stones", stones);
    }
};

/// One of the three islands play happens on: its top's half extents and shape (its centre follows the stage).
struct StageIslandLook {
    engine::Vec2 size{1.f};
    IslandShapeLook shape;
    template <class V>
    void Visit(V& v) {
        v("size", size);
        v("shape", shape);
    }
};

/// An island in the distance, anywhere.
struct FarIslandLook {
    engine::Vec3 top{0.f};
    engine::Vec2 size{1.f};
    IslandShapeLook shape;
    template <class V>
    void Visit(V& v) {
        v("top", top);
        v("size", size);
        v("shape", shape);
    }
};

/// An enemy figure on a small platform of its own, behind the squad and above it.
struct SetPieceSpotLook {
    engine::Vec3 top{0.f};  ///< centre of the platform's top face (world); the figure stands on it
    int type = 1;           ///< the figure's look, as the squad's templates
    float turn = 0.f;       ///< degrees about y from facing -z (towards the warrior); + turns its face to -x
    template <class V>
    void Visit(V& v) {
        v("top", top);
        v("type", type);
        v("turn", turn);
    }
};

struct CloudLook {
    engine::Vec3 at{0.f};
    float size = 1.f;   ///< width of the whole cloud
    float speed = 0.f;  ///< drift along +x, units per second
    template <class V>
    void Visit(V& v) {
        v("at", at);
        v("size", size);
        v("speed", speed);
    }
};

/// The bridge's boards and rails, in scene units.
struct BridgeMakingLook {
    float plankPitch = 1.f;  ///< from one plank to the next
    float plankDepth = 0.f, plankThickness = 0.f, railHeight = 0.f, railThickness = 0.f, postSize = 0.f;
    std::vector<float> shades = {1.f};  ///< plank to plank, so the boards read
    template <class V>
    void Visit(V& v) {
        v("plankPitch", plankPitch);
        v("plankDepth", plankDepth);
        v("plankThickness", plankThickness);
        v("railHeight", railHeight);
        v("railThickness", railThickness);
        v("postSize", postSize);
        v("shades", shades);
    }
};

/// A set-piece figure's platform and props, in scene units from its feet in its own frame (it faces +z).
struct SetPieceMakingLook {
    float platformDepth = 1.f;
    engine::Vec3 figureAt{0.f};  ///< towards the front, so that it falls back onto its platform
    engine::Vec3 shieldAt{0.f};  ///< stuck in the ground in front of the figure, leaning back
    engine::Vec3 shieldAngles{0.f};
    float shieldDiameter = 1.f;
    engine::Vec3 deadFxAt{0.f};
    float shadowRadius = 0.f, shadowOpacity = 0.f;
    template <class V>
    void Visit(V& v) {
        v("platformDepth", platformDepth);
        v("figureAt", figureAt);
        v("shieldAt", shieldAt);
        v("shieldAngles", shieldAngles);
        v("shieldDiameter", shieldDiameter);
        v("deadFxAt", deadFxAt);
        v("shadowRadius", shadowRadius);
        v("shadowOpacity", shadowOpacity);
    }
};

struct StageLook {
    // [SECTION] the camera: behind and above the warrior, looking along +z and slightly down
    CameraLook camera;
    float fieldOfView = 50.f;
    float framedAspect = 0.5625f;  ///< the shape the scene is framed for: a taller phone sees as far across
    float fogDensity = 0.f;
    CameraLook godCamera;  ///< the throw's overview ("godCameraPos"'s first child)

    // [SECTION] the warrior, "Stuff" and the squad
    engine::Vec3 warriorFeet{0.f};   ///< his feet at the start of a level (world)
    engine::Vec3 warriorLocal{0.f};  ///< his place inside "Stuff", as the end-of-level run sets it
    engine::Vec3 warriorLocalAngles{0.f};
    engine::Vec3 stuffAngles{0.f};
    engine::Vec3 squadPosition{0.f};
    float squadIslandAhead = 0.f;  ///< the squad stands from its anchor to twice this behind it

    // [SECTION] the islands and the bridge between the first two
    IslandMakingLook islandShape;
    StageIslandLook warriorIsland, nextIsland, squadIsland;
    std::vector<FarIslandLook> farIslands;
    float bridgeStartAhead = 0.f;  ///< from inside the warrior's island's rim ...
    float bridgeEndShort = 0.f;    ///< ... to inside the next island's, where the run crosses
    float bridgeWidth = 1.f;
    BridgeMakingLook bridge;

    // [SECTION] the throw line: this high above the squad's feet (within the straight part of every member's
    // trigger capsule, so that it bounces off level and stays level), its base this far behind the warrior
    // (from the throw's overview camera the line then leaves his hands)
    float throwLineAboveSquad = 0.f;
    float throwLineBehind = 0.f;

    // [SECTION] the set piece and the tour's stations
    std::vector<SetPieceSpotLook> setPiece;
    SetPieceMakingLook setPieceFigure;
    engine::Vec2 setPiecePlatformSize{1.f};
    engine::Vec3 tourStationOffset{0.f};  ///< each station looks at its figure from in front, above and aside
    engine::Vec3 tourLookAt{0.f};

    // [SECTION] the light, the haze ground and the clouds
    engine::Vec3 sunTravel{0.f, -1.f, 0.f};
    float sunIntensity = 1.f;
    float ambient = 0.f;
    float groundHeight = 0.f;
    float groundSize = 1.f;
    std::vector<CloudLook> clouds;
    float cloudWrap = 1.f;  ///< clouds drift between -this and +this along x

    template <class V>
    void Visit(V& v) {
        v("camera", camera);
        v("fieldOfView", fieldOfView);
        v("framedAspect", framedAspect);
        v("fogDensity", fogDensity);
        v("godCamera", godCamera);
        v("warriorFeet", warriorFeet);
        v("warriorLocal", warriorLocal);
        v("warriorLocalAngles", warriorLocalAngles);
        v("stuffAngles", stuffAngles);
        v("squadPosition", squadPosition);
        v("squadIslandAhead", squadIslandAhead);
        v("islandShape", islandShape);
        v("warriorIsland", warriorIsland);
        v("nextIsland", nextIsland);
        v("squadIsland", squadIsland);
        v("farIslands", farIslands);
        v("bridgeStartAhead", bridgeStartAhead);
        v("bridgeEndShort", bridgeEndShort);
        v("bridgeWidth", bridgeWidth);
        v("bridge", bridge);
        v("throwLineAboveSquad", throwLineAboveSquad);
        v("throwLineBehind", throwLineBehind);
        v("setPiece", setPiece);
        v("setPieceFigure", setPieceFigure);
        v("setPiecePlatformSize", setPiecePlatformSize);
        v("tourStationOffset", tourStationOffset);
        v("tourLookAt", tourLookAt);
        v("sunTravel", sunTravel);
        v("sunIntensity", sunIntensity);
        v("ambient", ambient);
        v("groundHeight", groundHeight);
        v("groundSize", groundSize);
        v("clouds", clouds);
        v("cloudWrap", cloudWrap);
    }
};
