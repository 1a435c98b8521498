#include "chai/BoxPool.h"

#include <new>

namespace chai {

namespace {

// Free blocks kept per thread at most (96 KB): enough for the temporaries
// of running code; a large container freed goes back to the allocator.
constexpr std::size_t kMaxFree = 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    FreeBlock* head = nullptr;
    std::size_t count = 0;
    ~Pool();
};

// Set once the thread's pool is gone: blocks freed later (by destructors of
// other thread-local or static objects) go straight back to the allocator.
thread_local bool t_pool_gone = false;
thread_local Pool t_pool;

Pool::~Pool() {
    t_pool_gone = true;
    while (head) {
        FreeBlock* next = head->next;
        ::operator delete(static_cast<void*>(head));
        head = next;
    }
    count = 0;
}

} // namespace

// Sanitizer builds keep every block apart, so that a use after free is seen.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

void* take_box_block() {
    if (kPooled && !t_pool_gone) {
        Pool& pool = t_pool;
        if (FreeBlock* b = pool.head) {
            pool.head = b->next;
            --pool.count;
            return b;
        }
    }
    return ::operator new(kBoxBlock);
}

void give_box_block(void* p) noexcept {
    if (kPooled && !t_pool_gone) {
        Pool& pool = t_pool;
        if (pool.count < kMaxFree) {
            auto* b = static_cast<FreeBlock*>(p);
            b->next = pool.head;
            pool.head = b;
            ++pool.count;
            return;
        }
    }
    ::operator delete(p);
}

} // namespace chai
