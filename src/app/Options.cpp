#include "app/Options.hpp"
