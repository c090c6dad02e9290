/*
 * Stamps each event from the clocks, writes it as a JSON line if a file is open, then stores it if
 * memory keeping is on; either output works without the other.
 */
#include "engine/trace/Trace.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

Trace::~Trace() { Close(); }

void Trace::Record(std::string_view event, nlohmann::json fields) {
    if (!on()) return;
    TraceEvent e{std::string(event), time_.frameCount(), time_.time(), time_.unscaledTime(),
                 fields.is_object() ? std::move(fields) : nlohmann::json::object()};
    if (file_) {
        nlohmann::json line = {{"event", e.event}, {"frame", e.frame}, {"time", e.gameTime}, {"realtime", e.realTime}};
        // Fields go in after the stamps, so one named like a stamp, such as "time", replaces it in
        // the file, while the event in memory keeps both.
        for (auto& [k, v] : e.fields.items()) line[k] = v;
        // Invalid UTF-8 is replaced here; the library's default handler would throw.
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), file_);
    }
    if (keep_) events_.push_back(std::move(e));
}

std::vector<TraceEvent> Trace::Of(std::string_view event) const {
    std::vector<TraceEvent> out;
    for (auto& e : events_)
        if (e.event == event) out.push_back(e);
    return out;
}

bool Trace::WriteTo(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) LogUserError("trace: cannot open ", path, " for writing");
    return file_ != nullptr;
}

void Trace::Flush() {
    if (file_) std::fflush(file_);
}

void Trace::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace engine
