#pragma once
#include "ui/ClosablePopup.hpp"

// The HP and energy upgrade window (its rows come with the upgrade screens).
class UpgradePopup : public ClosablePopup {};
