#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"

// Small components that put a text of the table into the text element on their object.

class SingleTextTran : public Component {
public:
    enum class TextIndex : int32_t {
        None = 0, OK = 1, Upgrade = 2, Paused = 3, Home = 4, Replay = 5, FreeCoin = 6, SaveMe = 7,
        YouAreDie = 8, BonusHP = 9, BonusEnergy = 10, HPTitle = 11, EnegryTitle = 12, Score = 13,
        Next = 14, BuyNow = 15, SpecialOffer1 = 16, SpecialOffer2 = 17, SpecialOffer3 = 18
    };
    TextIndex textIndex = TextIndex::None;
    void Start() override { Apply(); }
    void Apply();
    // The text for an index; false when the element keeps its own text.
    static bool TextFor(TextIndex index, std::string& out);
};

class BuyNowTran : public Component {
public:
    void Start() override { Apply(); }
    void Apply();
};

// Each time it is enabled.
class FirstOfferTran : public Component {
public:
    void OnEnable() override { Apply(); }
    void Apply();
};

// Shapes a literal configured on it with its own options.
class FixTextCS : public Component {
public:
    std::string text;
    bool tashkeel = true;
    bool hinduNumbers = true;
    void Start() override;
};
