#pragma once
// The fake eBay site lives in fake_ebay/; this path is kept for the benchmarks.
#include "fake_ebay/fake_ebay.h"
