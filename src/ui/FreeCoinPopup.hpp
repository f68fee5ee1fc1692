#pragma once
#include "ui/ClosablePopup.hpp"

// The free-coin window (its social and video rows come with the coin shop).
class FreeCoinPopup : public ClosablePopup {};
