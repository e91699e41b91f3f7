#pragma once
// Free lists of fixed-size blocks for what the engine makes and drops by the
// thousand (scene objects and their life tokens): taking and giving back a
// block is a pointer swap, blocks made together sit together, and dropping a
// whole tree leaves the general allocator nothing to merge. Blocks are kept
// for reuse, never returned. Sanitizer builds use the general allocator, so
// that a use after free is still caught.
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HOST_BLOCK_POOLS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOST_BLOCK_POOLS_OFF 1
#endif
#endif

namespace host::detail {

template <std::size_t Size>
class BlockPool {
  static_assert(Size >= sizeof(void*));

 public:
  static void* Take() {
#ifdef HOST_BLOCK_POOLS_OFF
    return ::operator new(Size);
#else
    Free*& head = Head();
    if (!head) Refill(head);
    Free* block = head;
    head = block->next;
    return block;
#endif
  }
  static void Give(void* p) noexcept {
#ifdef HOST_BLOCK_POOLS_OFF
    ::operator delete(p);
#else
    Free*& head = Head();
    head = new (p) Free{head};
#endif
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kStride = (Size + __STDCPP_DEFAULT_NEW_ALIGNMENT__ - 1) /
                                         __STDCPP_DEFAULT_NEW_ALIGNMENT__ *
                                         __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  static constexpr std::size_t kPerSlab = 64;
  // Each thread has its own list: a block given back on another thread than
  // the one that took it is simply reused there.
  static Free*& Head() {
    thread_local Free* head = nullptr;
    return head;
  }
  static void Refill(Free*& head) {
    auto* slab = static_cast<unsigned char*>(::operator new(kStride* kPerSlab));
    for (std::size_t i = kPerSlab; i-- > 0;) head = new (slab + i * kStride) Free{head};
  }
};

// An allocator of single objects from the pool of their size (larger
// requests go to the general allocator); for std::allocate_shared.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding
  T* allocate(std::size_t n) {
    if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(BlockPool<sizeof(T)>::Take());
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) {
      ::operator delete(p);
      return;
    }
    BlockPool<sizeof(T)>::Give(p);
  }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace host::detail
