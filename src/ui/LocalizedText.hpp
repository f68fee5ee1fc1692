#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.hpp"

class Text;

// A text that follows the language: its words come from `source`, asked again whenever the
// player switches the language (and then in the face that language needs).
class LocalizedText : public Component {
public:
    std::function<std::string()> source;

    void Apply();
    // Shows `source` on `text` now and after every language switch; replaces an earlier source.
    static Text* Bind(Text* text, std::function<std::string()> source);
};
