#pragma once
// Former name of main_window/button_hover.h, for the files that still include it.
#include "main_window/button_hover.h"
