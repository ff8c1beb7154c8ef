#pragma once
// Work that blocks for seconds (a device search, an address request) runs on a thread of its own
// while the window thread goes on repainting under the wait cursor; no key or click is taken
// until it ends.
#include <functional>

void RunBusy(const std::function<void()>& work);
