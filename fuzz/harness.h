#pragma once

// Shared pieces of the libFuzzer targets: a check that turns a broken promise into a finding,
// and the heap bytes a call takes at its peak.

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vornalt::fuzz {

// A promise of the code under test that the input broke: reported and ended like a crash.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
  std::abort();
}

// The heap bytes taken by what runs while it lives, at their peak, counted through the
// sanitizer's allocation hooks (one window at a time, one thread).
class HeapPeak {
 public:
  HeapPeak() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    require(installed, "the allocation hooks are installed");
    live_ = 0;
    peak_ = 0;
    active_ = true;
  }
  ~HeapPeak() { active_ = false; }
  HeapPeak(const HeapPeak&) = delete;
  HeapPeak& operator=(const HeapPeak&) = delete;

  std::size_t bytes() const { return peak_ > 0 ? static_cast<std::size_t>(peak_) : 0; }

 private:
  static void onMalloc(const volatile void*, std::size_t size) {
    if (!active_) return;
    live_ += static_cast<std::ptrdiff_t>(size);
    if (live_ > peak_) peak_ = live_;
  }
  static void onFree(const volatile void* p) {
    if (!active_ || p == nullptr) return;
    live_ -= static_cast<std::ptrdiff_t>(__sanitizer_get_allocated_size(p));
  }
  static inline bool active_ = false;
  static inline std::ptrdiff_t live_ = 0;
  static inline std::ptrdiff_t peak_ = 0;
};

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vornalt::fuzz
