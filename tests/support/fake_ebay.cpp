// The fake eBay site lives in fake_ebay/; the benchmarks still build it from this path.
#include "fake_ebay/fake_ebay.cpp"  // NOLINT(bugprone-suspicious-include)
