#pragma once
// Kept for the files that include it: the detail-panel procedures are in details.h.
#include "main_window/details.h"
