#include "game/board/CBoardSettings.h"

CBoardSettings::~CBoardSettings() = default;
