#pragma once
#include "ui/ClosablePopup.hpp"

// The coin shop window (its packs come with the store).
class AddCoinPopup : public ClosablePopup {};
