#pragma once
// Reads a look file (assets/looks/*.json) into a look record. A record lists its fields in a member template
//
//   template <class V> void Visit(V& v) { v("face", face); v("edge", edge); }
//
// and the reader walks it over the JSON: every field is required, a field the record does not list is
// refused, and each problem is one line with the file and the JSON path ("looks/hud.json: coinBar.size:
// expected [x, y]"). What could not be read keeps the value it had.
//
// Values: numbers; true/false; texts; [x, y] and [x, y, z]; colours as "#RRGGBB", "#RRGGBB 0.32" (an alpha
// after a space) or a palette name in place of the hex ("coins", "ink 0.18"); placements as objects of
// "anchor" (anchorMin, anchorMax and the pivot at once; or "anchorMin" and "anchorMax"), "pivot", "position"
// and "size", each optional, or {"fill": [left, bottom, right, top]}; lists of any of these, and records.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UiBuilders.h"

/// One field of a record's Visit, named as the member: LOOK(coinBar) is v("coinBar", coinBar).
#define LOOK(member) v(#member, member)

class LookReader {
public:
    using Json = nlohmann::json;

    LookReader(std::string file, std::vector<std::string>& problems) : file_(std::move(file)), problems_(problems) {}

    /// Reads the whole of `root` into `record`.
    template <class T>
    void Read(const Json& root, T& record) {
        Value(root, "", record);
    }

    /// One field of the record being read (called from its Visit).
    template <class T>
    void operator()(const char* key, T& out) {
        Frame& f = frames_.back();
        f.seen.push_back(key);
        const std::string path = f.path.empty() ? std::string(key) : f.path + "." + key;
        auto it = f.object->find(key);
        if (it == f.object->end())
            Problem(path, "missing");
        else
            Value(*it, path, out);
    }

    /// A field that may be left out, keeping the record's value then.
    template <class T>
    void Optional(const char* key, T& out) {
        if (frames_.back().object->contains(key))
            (*this)(key, out);
        else
            frames_.back().seen.push_back(key);
    }

    /// A field that names one of `names`' values ("Round", "Kite"); left out, with `optional`, keeps `out`.
    template <class E, size_t N>
    void Named(const char* key, E& out, const std::pair<const char*, E> (&names)[N], bool optional = false) {
        Frame& f = frames_.back();
        f.seen.push_back(key);
        const std::string path = f.path.empty() ? std::string(key) : f.path + "." + key;
        auto it = f.object->find(key);
        if (it == f.object->end()) {
            if (!optional) Problem(path, "missing");
            return;
        }
        std::string list;
        for (const auto& [name, value] : names) {
            if (it->is_string() && it->template get<std::string>() == name) {
                out = value;
                return;
            }
            list += list.empty() ? name : std::string(", ") + name;
        }
        Problem(path, "expected one of " + list);
    }

    /// A list field that the code reads by index: it must hold exactly `count` items.
    template <class T>
    void Sized(const char* key, std::vector<T>& out, size_t count) {
        (*this)(key, out);
        const Frame& f = frames_.back();
        auto it = f.object->find(key);
        if (it != f.object->end() && it->is_array() && it->size() != count)
            Problem(f.path.empty() ? std::string(key) : f.path + "." + key,
                    "expected " + std::to_string(count) + " items, found " + std::to_string(it->size()));
        out.resize(count, out.empty() ? T{} : out.back());
    }

    void Problem(const std::string& path, const std::string& what);

private:
    struct Frame {
        const Json* object;
        std::string path;
        std::vector<std::string> seen;
    };

    void Value(const Json& j, const std::string& path, float& out);
    void Value(const Json& j, const std::string& path, int& out);
    void Value(const Json& j, const std::string& path, bool& out);
    void Value(const Json& j, const std::string& path, std::string& out);
    void Value(const Json& j, const std::string& path, engine::Vec2& out);
    void Value(const Json& j, const std::string& path, engine::Vec3& out);
    /// Vec4 in a look is always a colour.
    void Value(const Json& j, const std::string& path, engine::Vec4& out);
    void Value(const Json& j, const std::string& path, engine::ui::Placement& out);

    template <class T>
    void Value(const Json& j, const std::string& path, std::vector<T>& out) {
        if (!j.is_array()) return Problem(path, "expected a list");
        std::vector<T> items(j.size(), out.empty() ? T{} : out.front());
        for (size_t i = 0; i < j.size(); ++i) Value(j[i], path + "[" + std::to_string(i) + "]", items[i]);
        out = std::move(items);
    }

    template <class T>
    requires requires(T t, LookReader& r) { t.Visit(r); }
    void Value(const Json& j, const std::string& path, T& out) {
        if (!j.is_object()) return Problem(path.empty() ? "/" : path, "expected an object");
        frames_.push_back({&j, path, {}});
        out.Visit(*this);
        RefuseUnknown();
        frames_.pop_back();
    }

    bool Numbers(const Json& j, const std::string& path, float* out, size_t n);
    void RefuseUnknown();

    std::string file_;
    std::vector<std::string>& problems_;
    std::vector<Frame> frames_;
};
