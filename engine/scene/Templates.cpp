#include "engine/scene/Templates.h"

namespace engine {

void Templates::Register(std::string path, TemplateBuilder builder) { builders_[std::move(path)] = std::move(builder); }

bool Templates::Has(std::string_view path) const { return Find(path) != nullptr; }

const TemplateBuilder* Templates::Find(std::string_view path) const {
    auto it = builders_.find(std::string(path));
    return it == builders_.end() ? nullptr : &it->second;
}

std::string_view Templates::NameOf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
