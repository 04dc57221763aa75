#pragma once

#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Hollowmark::Game {

// A view class as a value: its type and its simple name, which names its resource ("Views/" + name). Each view
// class declares `static constexpr const char* TypeName`.
struct ViewType {
    std::type_index type = typeid(void);
    std::string_view name;

    template <typename TView> static ViewType Of() { return {typeid(TView), TView::TypeName}; }
    bool valid() const { return type != typeid(void); }
    bool operator==(const ViewType& other) const { return type == other.type; }
};

} // namespace Hollowmark::Game
